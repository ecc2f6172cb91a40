#include "run/runtablelist.h"

#include "common/error.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace tolvaren {

namespace {

const int IdsPerList = 1000;

} // namespace

QList<int> RunTableIds(const QString &selection)
{
    QList<int> ids;
    static const QRegularExpression separator(QStringLiteral("[\r\n]+"));
    for (const QString &raw : selection.split(separator, Qt::SkipEmptyParts)) {
        const QString line = raw.trimmed();
        const qsizetype open = line.lastIndexOf(u'(');
        const qsizetype close = line.lastIndexOf(u')');
        if (open < 0 || close <= open)
            continue;
        bool ok = false;
        const int id = line.mid(open + 1, close - open - 1).trimmed().toInt(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

QList<TRunTableLine> ReadRunTables(QSqlDatabase repository, const QList<int> &ids)
{
    if (ids.isEmpty())
        return {};
    QStringList lists;
    for (qsizetype from = 0; from < ids.size(); from += IdsPerList) {
        QStringList numbers;
        for (int id : ids.mid(from, IdsPerList))
            numbers.append(QString::number(id));
        lists.append(QStringLiteral("FC.ZARN_CONVERSAO_TABELAS_ID IN (") +
                     numbers.join(QLatin1String(", ")) + u')');
    }
    const QString sql =
        QStringLiteral("SELECT TRIM(FC.ZARN_CONVERSAO_TABELA_DESTINO)||'('||"
                       "FC.ZARN_CONVERSAO_TABELAS_ID||')' TABELA,\n"
                       "       TRIM(FC.ZARN_CONVERSAO_TABELA_DESTINO) AS TABELA2, "
                       "FC.ZARN_CONVERSAO_ORDEM, FC.ZARN_CONVERSAO_TABELAS_ID\n"
                       "FROM ZARN_CONVERSAO_TABELAS FC\nWHERE ") +
        lists.join(QLatin1String("\n OR ")) + QStringLiteral("\nORDER BY FC.ZARN_CONVERSAO_ORDEM");
    QSqlQuery q(repository);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw Error(q.lastError().text().trimmed());
    QList<TRunTableLine> tables;
    while (q.next()) {
        TRunTableLine t;
        t.text = q.value(0).toString().trimmed();
        t.name = q.value(1).toString().trimmed();
        t.order = q.value(2).toInt();
        t.id = q.value(3).toInt();
        tables.append(t);
    }
    return tables;
}

} // namespace tolvaren
