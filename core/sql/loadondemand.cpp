/*
 * Expands a #LoadOnDemand directive in a query into a paged query. ExpandLoadOnDemand reads the
 * page size, derives a count query, appends the engine's paging clause and, given an open
 * connection, counts the rows to list the page offsets. The clause carries the two markers until
 * RemoveOffMarkers puts numbers in their place; with no rows or no count that happens at once for
 * the first page. Syntax errors and failed counts are raised as Error.
 */
#include "sql/loadondemand.h"

#include "common/error.h"
#include "dialect/identifiers.h"
#include "files/filesql.h"
#include "sql/sqltokenizer.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

// Both texts are repeated literally inside the clauses of pagingClause, so a change here has to be
// made there too, or RemoveOffMarkers finds nothing to replace.
const QString OffsetMarker = QStringLiteral("<:OFF:>");
const QString PageSizeMarker = QStringLiteral("<:OFFDEMAND>");

namespace {

const QLatin1String LoadKeyword("#LOADONDEMAND");
const QLatin1String InitKeyword("#INITDEMAND");
const QString SyntaxPrefix = QStringLiteral("Error Syntax #LoadOnDemand: ");

QString removeInitDemand(const QString &text)
{
    QString result = text;
    result.remove(QRegularExpression(QStringLiteral("#INITDEMAND"),
                                     QRegularExpression::CaseInsensitiveOption));
    return result;
}

QString chopTrailingBlanks(const QString &text)
{
    qsizetype end = text.size();
    while (end > 0 && text.at(end - 1).isSpace())
        --end;
    return text.left(end);
}

// Where the ORDER BY of the query itself starts (not one inside parentheses, a quoted text
// or a column named ORDER_ID), or -1.
qsizetype topLevelOrderBy(const QString &text, const QString &engineName)
{
    const QList<SqlToken> tokens = tokenizeSql(text, sqlLexicalRules(engineName));
    int depth = 0;
    for (qsizetype i = 0; i < tokens.size(); ++i) {
        const SqlToken &t = tokens.at(i);
        if (t.kind == SqlTokenKind::Symbol) {
            // Depth does not go below 0, so a stray closing parenthesis does not hide a later
            // ORDER BY.
            if (text.at(t.start) == u'(')
                ++depth;
            else if (text.at(t.start) == u')' && depth > 0)
                --depth;
            continue;
        }
        if (depth != 0 || t.kind != SqlTokenKind::Word ||
            text.mid(t.start, t.length).compare(QLatin1String("ORDER"), Qt::CaseInsensitive) != 0)
            continue;
        for (qsizetype j = i + 1; j < tokens.size(); ++j) {
            const SqlToken &n = tokens.at(j);
            // Tokens that are not code are passed over; the first code token decides, so ORDER
            // without BY next to it is not taken.
            if (!n.isCode())
                continue;
            if (n.kind == SqlTokenKind::Word &&
                text.mid(n.start, n.length).compare(QLatin1String("BY"), Qt::CaseInsensitive) == 0)
                return t.start;
            break;
        }
    }
    return -1;
}

// The paging clause of a source engine; raises for engines that have none here.
QString pagingClause(const QString &engineName, const QString &engineVersion,
                     const QString &pageQuery)
{
    if (engineName == QLatin1String("PostgreSQL"))
        return QStringLiteral("OFFSET <:OFF:> LIMIT <:OFFDEMAND>");
    if (engineName == QLatin1String("MySQL"))
        return QStringLiteral("LIMIT <:OFF:>, <:OFFDEMAND>");
    if (engineName == QLatin1String("SQLServer")) {
        if (engineVersion == QLatin1String("2008")) {
            throw Error(QStringLiteral("Função #LoadOnDemand não disponível para SQL Server 2008. "
                                       "Somente para SQL Server 2012 ou superior."));
        }
        // SQL Server accepts OFFSET and FETCH only after an ORDER BY.
        if (!pageQuery.toUpper().contains(QLatin1String("ORDER"))) {
            throw Error(QStringLiteral("Para se utilizar a função #LoadOnDemand deverá informar a "
                                       "sentença \"ORDER BY\"."));
        }
        return QStringLiteral("OFFSET <:OFF:> ROWS FETCH NEXT <:OFFDEMAND> ROWS ONLY");
    }
    // The file sources are queried through SQLite.
    if (engineName == QLatin1String("SQLite") || isSqliteFileEngine(engineName))
        return QStringLiteral("LIMIT <:OFFDEMAND> OFFSET <:OFF:>");
    throw Error(QStringLiteral("Função não disponível para: ") + engineName);
}

qint64 countRows(QSqlDatabase &connection, const QString &countQuery)
{
    QSqlQuery query(connection);
    query.setForwardOnly(true);
    // The user's own query, sent as written: a ":name" in it is no placeholder.
    if (!query.exec(countQuery))
        throw Error(query.lastError().text());
    if (!query.next())
        return 0;
    return query.value(0).toLongLong();
}

} // namespace

QString ExpandLoadOnDemand(const QString &text, const QString &engineName,
                           const QString &engineVersion, QSqlDatabase connection,
                           LoadOnDemandPlan &plan, bool listOffsets, bool stripOnly)
{
    // Reset first, so a text without the directive, or one just stripped, leaves no plan of an
    // earlier call.
    plan = LoadOnDemandPlan();
    const QString upper = text.toUpper();
    const qsizetype load = upper.indexOf(LoadKeyword);
    if (load < 0)
        return text;
    if (stripOnly)
        return removeInitDemand(text.left(load)).trimmed();

    const bool hasInit = upper.contains(InitKeyword);
    // Without #InitDemand the count is taken from the bare table, where a WHERE would not apply
    // and the total could be too high.
    if (!hasInit && upper.contains(QLatin1String("WHERE"))) {
        throw Error(SyntaxPrefix + QStringLiteral("Necessário a utilização do #InitDemand antes "
                                                  "da clausula \"FROM\""));
    }
    plan.found = true;

    const QString directive = text.mid(load);
    // For (CLIENTES, 100) the table is CLIENTES and read is 100. For (50) there is no comma,
    // pageSize stays 0 and the second attempt below reads 50.
    const qsizetype open = directive.indexOf(u'(');
    const qsizetype comma = directive.indexOf(u',');
    const QString tableName = (open >= 0 && comma > open)
                                  ? directive.mid(open + 1, comma - open - 1).trimmed()
                                  : QString();
    QString read;
    int pageSize = 0;
    if (comma >= 0) {
        // A missing closing parenthesis takes the rest of the text; toInt gives 0 for anything but
        // a whole number, which ends in the error below.
        const qsizetype close = directive.indexOf(u')', comma);
        read = directive.mid(comma + 1, close < 0 ? -1 : close - comma - 1).trimmed();
        pageSize = read.toInt();
    }
    if (pageSize == 0 && open >= 0) {
        const qsizetype close = directive.indexOf(u')', open);
        read = directive.mid(open + 1, close < 0 ? -1 : close - open - 1).trimmed();
        pageSize = read.toInt();
    }
    // A negative size would give meaningless offsets.
    if (pageSize <= 0)
        throw Error(SyntaxPrefix + read);

    QString page = text.left(load);
    QString countQuery;
    const qsizetype init = page.toUpper().indexOf(InitKeyword);
    if (init >= 0) {
        QString countPart = page.mid(init + InitKeyword.size());
        // Sorting is useless to a count, and engines such as PostgreSQL refuse to order it by a
        // column outside an aggregate. A text with the word GROUP is left whole.
        if (!countPart.toUpper().contains(QLatin1String("GROUP"))) {
            const qsizetype order = topLevelOrderBy(countPart, engineName);
            if (order >= 0)
                countPart = countPart.left(order);
        }
        countQuery = QStringLiteral("SELECT COUNT(*) AS QTDTOTAL ") + countPart.trimmed();
        // Done after the count part was cut, as the marker shows where that part starts; the page
        // keeps the columns before it.
        page = removeInitDemand(page);
    } else {
        if (tableName.isEmpty()) {
            throw Error(SyntaxPrefix + QStringLiteral("Tabela não informada. Esperado "
                                                      "#LoadOnDemand(TABLENAME, TOTDEMAND)"));
        }
        // A file source's table as its table list shows it (clientes#csv, Plan1$) is
        // bracketed for SQLite; other engines take the name as written.
        countQuery =
            QStringLiteral("SELECT COUNT(*) AS QTDTOTAL FROM ") +
            (isSqliteFileEngine(engineName) ? sqlTableName(engineName, tableName) : tableName);
    }
    page = chopTrailingBlanks(page);
    // The page is passed on still without its clause, for the ORDER BY check of SQL Server.
    page += u'\r' + pagingClause(engineName, engineVersion, page);

    // -1 stands for not counted and is what plan.total keeps without an open connection.
    qint64 total = -1;
    if (connection.isValid() && connection.isOpen())
        total = countRows(connection, countQuery);
    plan.pageSize = pageSize;
    // Not counted or no rows: the query comes back ready to run for the first page. Otherwise the
    // markers stay in for the caller to fill.
    if (total <= 0) {
        page = RemoveOffMarkers(page, QStringLiteral("0"), QString::number(pageSize));
    } else if (listOffsets) {
        if (pageSize >= total) {
            // The whole table fits in one page.
            plan.offsets = {QStringLiteral("0")};
            plan.lastPageRows = total;
        } else {
            // With 250 rows and pages of 100 the offsets are 0, 100 and 200; at 200 the sum 300
            // exceeds 250 and lastPageRows is 50.
            for (qint64 offset = 0;; offset += pageSize) {
                plan.offsets.append(QString::number(offset));
                if (offset + pageSize > total) {
                    plan.lastPageRows = total - offset;
                    break;
                }
            }
        }
    }
    plan.total = total;
    return page;
}

QString RemoveOffMarkers(const QString &pageQuery, const QString &offset, const QString &pageSize)
{
    QString result = pageQuery;
    result.replace(OffsetMarker, offset);
    result.replace(PageSizeMarker, pageSize);
    return result;
}

} // namespace tolvaren
