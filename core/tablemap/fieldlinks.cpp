#include "tablemap/fieldlinks.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <optional>
#include <utility>

namespace tolvaren {

namespace {

// The findings of the link check, listed in the mapping step.
struct FieldLinks
{
    Q_DECLARE_TR_FUNCTIONS(FieldLinks)
};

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
    // The target folds as the source does: a DATETIME or TINYINT column made from a source
    // column of the same type is no mismatch.
    if (type == QLatin1String("DATETIME"))
        return QStringLiteral("TIMESTAMP");
    if (type == QLatin1String("TINYINT"))
        return QStringLiteral("INTEGER");
    return foldSourceLinkType(type);
}

namespace {

// Links that differ in type text but hold every value: a Boolean in MySQL's TINYINT, and an
// exact decimal in a text long enough for all its digits, its sign and its point (the column
// a target gets for a precision it cannot hold).
// The precision and scale of an exact number's type text (CURRENCY is the desktop databases'
// money, 19 digits with 4 decimals); nullopt for any other type.
std::optional<std::pair<int, int>> exactNumber(const QString &type)
{
    if (type == QLatin1String("CURRENCY"))
        return std::pair{19, 4};
    static const QRegularExpression exact(
        QStringLiteral("^(?:DECIMAL|BCD|FMTBCD|NUMERIC)\\((\\d+)(?:,\\s*(\\d+))?\\)$"));
    const QRegularExpressionMatch match = exact.match(type);
    if (!match.hasMatch())
        return std::nullopt;
    return std::pair{match.captured(1).toInt(), match.captured(2).toInt()};
}

bool holdsEveryValue(const QString &sourceType, const QString &targetType)
{
    if (sourceType == QLatin1String("BOOLEAN") && targetType == QLatin1String("TINYINT"))
        return true;
    const auto source = exactNumber(sourceType);
    if (!source)
        return false;
    if (targetType.startsWith(QLatin1String("STRING(")))
        return stringSize(targetType) >= source->first + 2;
    const auto target = exactNumber(targetType);
    return target && target->second >= source->second &&
           target->first - target->second >= source->first - source->second;
}

} // namespace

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
                findings << FieldLinks::tr("Campo Origem não encontrado.: %1 (Campo Destino.: %2)")
                                .arg(source, target);
                continue;
            }
            if (holdsEveryValue(sourceTypes.value(at).trimmed(), targetType))
                continue;
            const QString sourceType = foldSourceLinkType(sourceTypes.value(at).trimmed());
            targetType = foldTargetLinkType(targetType);
            if (sourceType.startsWith(QLatin1String("STRING")) &&
                targetType.startsWith(QLatin1String("STRING"))) {
                if (stringSize(sourceType) > stringSize(targetType) && !truncateAllowed)
                    findings << FieldLinks::tr("Tamanho do Campo Destino.: %1(%2) menor que o "
                                               "Campo Origem.: %3(%4)")
                                    .arg(target, targetType, source, sourceType);
            } else if (sourceType != targetType) {
                findings << FieldLinks::tr("Campo Destino.: %1(%2) Campo Origem.: %3(%4)")
                                .arg(target, targetType, source, sourceType);
            }
        } else if (convert == QLatin1String("N") && source.isEmpty() &&
                   row.required.trimmed() == QLatin1String("S")) {
            findings << FieldLinks::tr("Campo Obrigatório.: %1. Verifique.").arg(target);
        }
    }
    return findings;
}

} // namespace tolvaren
