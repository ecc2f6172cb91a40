#include "tablemap/fieldlinks.h"

namespace tolvaren {

namespace {

// The size of a "STRING(n)" text; 0 when it has none or it is not a whole number.
int stringSize(const QString &type)
{
    const qsizetype open = type.indexOf(QLatin1Char('('));
    if (open < 0)
        return 0;
    bool ok = false;
    const int size = type.mid(open + 1).trimmed().remove(QLatin1Char(')')).toInt(&ok);
    return ok ? size : 0;
}

} // namespace

QString foldSourceLinkType(const QString &type)
{
    if (type == QLatin1String("BCD") || type == QLatin1String("CURRENCY"))
        return QStringLiteral("FLOAT");
    if (type == QLatin1String("DATETIME"))
        return QStringLiteral("TIMESTAMP");
    if (type == QLatin1String("TINYINT"))
        return QStringLiteral("INTEGER");
    return type;
}

QString foldTargetLinkType(const QString &type)
{
    if (type == QLatin1String("BCD") || type == QLatin1String("CURRENCY"))
        return QStringLiteral("FLOAT");
    return type;
}

QStringList ValidateFieldLinkRows(const QList<FieldLinkRow> &rows, const QStringList &sourceNames,
                                  const QStringList &sourceTypes, bool truncateAllowed)
{
    QStringList findings;
    for (const FieldLinkRow &row : rows) {
        const QString target = row.target.trimmed();
        const QString source = row.source.trimmed();
        QString targetType = row.targetType.trimmed();
        const QString convert = row.convert.trimmed();
        if (convert == QLatin1String("S") && !source.isEmpty()) {
            qsizetype at = -1;
            for (qsizetype i = 0; i < sourceNames.size() && at < 0; ++i) {
                if (sourceNames.at(i).trimmed().compare(source, Qt::CaseInsensitive) == 0)
                    at = i;
            }
            if (at < 0) {
                // A renamed or dropped source column is a finding of its own; the rows after
                // it are still examined.
                findings << QStringLiteral("Campo Origem não encontrado.: ") + source +
                                QStringLiteral(" (Campo Destino.: ") + target + QLatin1Char(')');
                continue;
            }
            const QString sourceType = foldSourceLinkType(sourceTypes.value(at).trimmed());
            targetType = foldTargetLinkType(targetType);
            if (sourceType.startsWith(QLatin1String("STRING")) &&
                targetType.startsWith(QLatin1String("STRING"))) {
                if (stringSize(sourceType) > stringSize(targetType) && !truncateAllowed)
                    findings << QStringLiteral("Tamanho do Campo Destino.: ") + target +
                                    QLatin1Char('(') + targetType +
                                    QStringLiteral(") menor que o Campo Origem.: ") + source +
                                    QLatin1Char('(') + sourceType + QLatin1Char(')');
            } else if (sourceType != targetType) {
                findings << QStringLiteral("Campo Destino.: ") + target + QLatin1Char('(') +
                                targetType + QStringLiteral(") Campo Origem.: ") + source +
                                QLatin1Char('(') + sourceType + QLatin1Char(')');
            }
        } else if (convert == QLatin1String("N") && source.isEmpty() &&
                   row.required.trimmed() == QLatin1String("S")) {
            findings << QStringLiteral("Campo Obrigatório.: ") + target +
                            QStringLiteral(". Verifique.");
        }
    }
    return findings;
}

} // namespace tolvaren
