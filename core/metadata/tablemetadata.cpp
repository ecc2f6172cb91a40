/*
 * Lists the tables of a connection, counts their rows and describes the columns of a table or
 * query, choosing the SQL by engine and connection family. The Build functions are pure text
 * builders, and the Get functions run what they return and turn a blank statement into an empty
 * result or another way of listing. Column reading goes from RowLimitKeyword to BuildFieldListSql,
 * then the caller's filter, then one execution that is rolled back where the driver allows it. The
 * settings travel as a MetadataSettings value, while the reader for document sources is shared
 * process state behind a mutex.
 */
#include "metadata/tablemetadata.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "db/transactionguard.h"
#include "dialect/identifiers.h"
#include "documents/couchconnection.h"
#include "documents/xmlconnection.h"
#include "files/filesql.h"
#include "metadata/fielddescribe.h"
#include "settings/configtable.h"

#include <QCoreApplication>
#include <QDir>
#include <QMutex>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tolvaren {
namespace {

// Shown when a query window has nothing to run.
struct TableMetadata
{
    Q_DECLARE_TR_FUNCTIONS(TableMetadata)
};

const QLatin1String kFirebirdTables(
    "SELECT RB.RDB$RELATION_NAME AS TABELAS FROM RDB$RELATIONS RB WHERE RB.RDB$SYSTEM_FLAG = 0 "
    "ORDER BY 1");
const QLatin1String kInterbaseTables(
    "SELECT RB.RDB$RELATION_NAME TABELAS FROM RDB$RELATIONS RB WHERE RB.RDB$SYSTEM_FLAG = 0 "
    "ORDER BY 1");
const QLatin1String kSqlServerTables(
    "select rtrim(ltrim(sc.[name])) + '.' + rtrim(ltrim(tb.[name])) as tabelas from "
    "sys.[tables] tb left join sys.[schemas] sc ON sc.[schema_id] = tb.[schema_id] ");
const QLatin1String kOracleUserTables("SELECT US.TABLE_NAME AS TABELAS FROM USER_TABLES US ");
const QLatin1String kOracleAllTables(
    "SELECT T.OWNER||'.'||T.TABLE_NAME AS TABELAS FROM DBA_TABLES T WHERE T.OWNER IN (SELECT "
    "W.USERNAME                   FROM DBA_USERS W                    WHERE W.USERNAME = "
    "T.OWNER                     AND W.DEFAULT_TABLESPACE <> 'SYSTEM'                     AND "
    "W.DEFAULT_TABLESPACE <> 'SYS'                     AND W.DEFAULT_TABLESPACE <> 'SYSAUX'   "
    "                  AND W.USERNAME <> 'AUDSYS')");
const QLatin1String
    kInformixTables("SELECT tabname FROM systables WHERE tabtype IN ('T', 'V')  AND tabid >= 100");
// quote_ident quotes exactly the names PostgreSQL would otherwise fold or misread.
const QLatin1String kPostgresTables(
    "SELECT QUOTE_IDENT(SCHEMANAME)||'.'||QUOTE_IDENT(TABLENAME) AS TABELAS FROM "
    "PG_CATALOG.PG_TABLES WHERE SCHEMANAME NOT IN ('pg_catalog', 'information_schema', "
    "'pg_toast') ORDER BY SCHEMANAME, TABLENAME");
const QLatin1String kSqliteTables("SELECT TBL_NAME AS TABELAS FROM SQLITE_MASTER WHERE TYPE = "
                                  "'table'");
const QLatin1String kSybaseTables(
    "SELECT SYSUSERPERM.USER_NAME||'.'||SYSTABLE.TABLE_NAME AS TABELAS FROM SYSTABLE JOIN "
    "SYSUSERPERM ON (SYSTABLE.CREATOR = SYSUSERPERM.USER_ID) ");

// Looks at the opening character alone, after trimming, so a closing quote is not checked.
bool isQuoted(const QString &name)
{
    const QString n = name.trimmed();
    return n.startsWith(QLatin1Char('"')) || n.startsWith(QLatin1Char('[')) ||
           n.startsWith(QLatin1Char('`'));
}

// File, Excel and bracket-setting sources: the name in square brackets unless it is quoted.
QString bracketed(const QString &name)
{
    if (isQuoted(name))
        return name.trimmed();
    return quoteIdentifierAlways(QStringLiteral("Access"), name.trimmed());
}

// A catalogue listing line written so that it names the stored object; the lines of SQL
// Server, Oracle and SyBase are "owner.table", each part written on its own.
QString storedQualifiedName(const QString &engine, const QString &line)
{
    // With SQL Server, \"dbo.Clientes\" has its dot at 3 and is written as the parts \"dbo\" and
    // \"Clientes\". The first dot splits, so \"dbo.a.b\" gives the table \"a.b\". For the
    // remaining engines a dot belongs to the name and the line is written whole.
    const bool owned = engine == QLatin1String("SQLServer") || engine == QLatin1String("Oracle") ||
                       engine.startsWith(QLatin1String("SyBase"));
    const int dot = owned ? line.indexOf(QLatin1Char('.')) : -1;
    if (dot < 0)
        return storedIdentifierSql(engine, line);
    return storedIdentifierSql(engine, line.left(dot)) + QLatin1Char('.') +
           storedIdentifierSql(engine, line.mid(dot + 1));
}

// Keeps the first column of each row, so a listing statement must select the name first. The trim
// matters for Firebird and Interbase, whose catalogue pads names with blanks.
QStringList runList(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql))
        throw Error(query.lastError().text());
    QStringList names;
    while (query.next())
        names.append(query.value(0).toString().trimmed());
    return names;
}

QStringList filesIn(const QString &folder, const QStringList &patterns)
{
    // QDir takes an empty path as the working directory, so without this test an unset folder
    // would list unrelated files.
    if (folder.trimmed().isEmpty())
        return {};
    return QDir(folder).entryList(patterns, QDir::Files, QDir::Name | QDir::IgnoreCase);
}

// Position of the SELECT that heads the statement: the first SELECT outside parentheses,
// quotes and comments, so that the WITH part of a query stays in front of it.
int mainSelectPosition(const QString &text)
{
    // In \"WITH A AS (SELECT 1) SELECT * FROM A\" the SELECT at 11 is met at depth 1 and passed
    // over; the one at 21 is at depth 0 and is returned. Quoted text and comments are jumped over
    // so that a bracket or a SELECT inside them does not count.
    int depth = 0;
    const int n = text.size();
    for (int i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
            // A doubled quote needs no case of its own: 'it''s' reads as two literals side by
            // side, and the scan ends up behind both.
            const int end = text.indexOf(c, i + 1);
            if (end < 0)
                break;
            i = end;
        } else if (c == QLatin1Char('-') && i + 1 < n && text.at(i + 1) == QLatin1Char('-')) {
            const int end = text.indexOf(QLatin1Char('\n'), i);
            if (end < 0)
                break;
            i = end;
        } else if (c == QLatin1Char('/') && i + 1 < n && text.at(i + 1) == QLatin1Char('*')) {
            const int end = text.indexOf(QLatin1String("*/"), i + 2);
            if (end < 0)
                break;
            // Lands on the closing slash, and the loop's own step then moves past it.
            i = end + 1;
        } else if (c == QLatin1Char('(')) {
            ++depth;
        } else if (c == QLatin1Char(')')) {
            --depth;
        } else if (depth == 0 &&
                   text.mid(i, 6).compare(QLatin1String("SELECT"), Qt::CaseInsensitive) == 0 &&
                   (i == 0 || !text.at(i - 1).isLetterOrNumber()) &&
                   (i + 6 >= n || !text.at(i + 6).isLetterOrNumber())) {
            return i;
        }
    }
    // Reached when no SELECT stands outside parentheses, as in \"(SELECT 1)\", which gives 1, or
    // when a quote or comment is never closed. The result is -1 if the text has no SELECT.
    return text.toUpper().indexOf(QLatin1String("SELECT"));
}

// True means that a transaction is now open and the caller owes it a rollback. False means that
// the driver has no transactions or refused to begin one; the statement then still runs, but its
// caller undoes nothing.
bool runsInRollback(QSqlDatabase &db)
{
    return db.driver() && db.driver()->hasFeature(QSqlDriver::Transactions) && db.transaction();
}

} // namespace

// The fallbacks decide what an unconfigured repository gets: Oracle lists the user's own tables,
// SyBase is read from its catalogue, no owner prefix is set and ODBC names stay without brackets.
MetadataSettings MetadataSettings::read(const TargetNameSettings::ConfigReader &getConfigValue)
{
    MetadataSettings s;
    s.OwnerTableOracle = getConfigValue(QStringLiteral("OWNER_TABLE_ORACLE"), QStringLiteral("N"));
    s.DefaultOwnerSybase =
        getConfigValue(QStringLiteral("DEFAULT_OWNER_SYBASE_OR"), QStringLiteral("S"));
    s.OwnerTableSybase = getConfigValue(QStringLiteral("OWNER_TABLE_SYBASE_OR"), QString());
    s.BracketsOdbcSource =
        getConfigValue(QStringLiteral("DEFAULT_COLCHET_ODBC_ORG"), QStringLiteral("N"));
    s.Names = TargetNameSettings::read(getConfigValue);
    return s;
}

MetadataSettings MetadataSettings::readFrom(QSqlDatabase repository)
{
    // All the keys in one transaction: every transaction of an embedded repository costs
    // synchronous page writes, and windows read these on their own thread. A transaction the
    // caller has open already serves instead (begin() is then refused).
    TransactionGuard transaction(repository, false);
    transaction.begin();
    const MetadataSettings settings = read([&](const QString &key, const QString &value) {
        return GetConfigValue(key, value, repository);
    });
    transaction.commit();
    return settings;
}

// An empty result is a normal answer, and GetTableNames reads it by family: no tables for the SQL
// and Z families, the driver's own listing for ADO.
QString BuildTableListSql(const QString &engine, const QString &version,
                          const MetadataSettings &settings)
{
    switch (GetConnectionClass(engine, version)) {
    case ConnectionClass::SQLConnection:
    case ConnectionClass::ZConnection:
        if (engine == QLatin1String("Firebird"))
            return kFirebirdTables;
        if (engine == QLatin1String("Interbase"))
            return kInterbaseTables;
        if (engine == QLatin1String("SQLServer"))
            return kSqlServerTables;
        if (engine == QLatin1String("MySQL"))
            return QStringLiteral("SHOW TABLES");
        if (engine == QLatin1String("Oracle"))
            return settings.OwnerTableOracle == QLatin1String("S") ? kOracleAllTables
                                                                   : kOracleUserTables;
        if (engine == QLatin1String("Informix"))
            return kInformixTables;
        if (engine == QLatin1String("PostgreSQL"))
            return kPostgresTables;
        if (engine == QLatin1String("SQLite"))
            return kSqliteTables;
        return {};
    case ConnectionClass::ADOConnection:
        // The six-letter prefix covers names such as SyBase90. Any setting other than \"N\", even
        // a blank one, selects the catalogue statement.
        if (engine.trimmed().left(6) == QLatin1String("SyBase") &&
            settings.DefaultOwnerSybase != QLatin1String("N"))
            return kSybaseTables;
        return {};
    default:
        return {};
    }
}

TableListPlaces TableListPlaces::current()
{
    const CurrentConnections &current = currentConnections();
    return {current.SourceFileFolder, current.TargetFileFolder, current.SourceOdbcSchema};
}

QStringList GetTableNames(QSqlDatabase &db, const QString &engine, int side, const QString &version,
                          const MetadataSettings &settings)
{
    return GetTableNames(db, engine, side, version, settings, TableListPlaces::current());
}

// Names come back ready to be put into a statement where the engine's catalogue was read: quoted
// by PostgreSQL itself or by storedQualifiedName. XML and CSV give file names as they stand, and
// CouchDB gives nothing here because its documents are listed by GetCouchTableNames.
QStringList GetTableNames(QSqlDatabase &db, const QString &engine, int side, const QString &version,
                          const MetadataSettings &settings, const TableListPlaces &places)
{
    switch (GetConnectionClass(engine, version)) {
    case ConnectionClass::SQLConnection:
    case ConnectionClass::ZConnection: {
        const QString sql = BuildTableListSql(engine, version, settings);
        if (sql.isEmpty())
            return {};
        QStringList names = runList(db, sql);
        // PostgreSQL's statement quotes its names itself; the others list stored names.
        if (engine != QLatin1String("PostgreSQL")) {
            for (QString &name : names)
                name = storedQualifiedName(engine, name);
        }
        return names;
    }
    case ConnectionClass::ADOConnection: {
        const QString sql = BuildTableListSql(engine, version, settings);
        if (!sql.isEmpty()) {
            QStringList names = runList(db, sql);
            for (QString &name : names)
                name = storedQualifiedName(engine, name);
            return names;
        }
        // An Excel target is listed as the workbooks in its folder; the same engine on the source
        // side goes on to the connection's listing below.
        if (engine == QLatin1String("Excel") && side == 1)
            return filesIn(places.targetFileFolder,
                           {QStringLiteral("*.xls"), QStringLiteral("*.xlsx")});
        // The connection's own listing; a driver that cannot list gives no names.
        const bool fileSource = isSqliteFileEngine(engine);
        // File sources ask for plain tables alone, because SQLite would add its own schema table
        // to a listing with system tables. The cast is needed since joining two enum values with |
        // yields an int.
        QStringList names = db.tables(
            fileSource ? QSql::Tables : QSql::TableType(QSql::Tables | QSql::SystemTables));
        QString owner;
        // SyBase gets this far when DefaultOwnerSybase is \"N\", as otherwise the catalogue
        // statement has already answered with owners included.
        if (engine.left(6) == QLatin1String("SyBase"))
            owner = settings.OwnerTableSybase.trimmed();
        else if (engine == QLatin1String("ODBC") && side == 0)
            owner = places.sourceOdbcSchema.trimmed();
        // An owner \"dba\" becomes \"dba.\" and is put before each name. A value that already
        // holds a dot is used as it was entered.
        if (!owner.isEmpty() && !owner.contains(QLatin1Char('.')))
            owner += QLatin1Char('.');
        if (engine == QLatin1String("CSV")) {
            QStringList csv;
            for (QString name : std::as_const(names)) {
                // The listing writes \"clientes#csv\" for clientes.csv, so the # has to be turned
                // back before the extension is tested. Names without the extension are left out,
                // and neither owner nor quotes are added.
                name.replace(QLatin1Char('#'), QLatin1Char('.'));
                if (name.toUpper().contains(QLatin1String(".CSV")))
                    csv.append(name.trimmed());
            }
            return csv;
        }
        for (QString &name : names)
            name =
                owner + (fileSource ? name.trimmed() : storedIdentifierSql(engine, name.trimmed()));
        return names;
    }
    case ConnectionClass::XmlConnection: {
        TXmlConnection xml;
        xml.PathFiles = places.sourceFileFolder;
        return xml.ListFiles().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")),
                                     Qt::SkipEmptyParts);
    }
    case ConnectionClass::CouchConnection:
    case ConnectionClass::None:
        return {};
    }
    return {};
}

QStringList GetCouchTableNames(TCouchConnection &couch)
{
    return couch.ListDocs().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")),
                                  Qt::SkipEmptyParts);
}

// Each name is followed by a carriage return, the last one too, so \"A\" and \"B\" give
// \"A\\rB\\r\". Splitting the text therefore leaves an empty part at the end unless it is skipped.
QString GetTableList(QSqlDatabase &db, const QString &engine, int side, const QString &version,
                     const MetadataSettings &settings)
{
    QString text;
    for (const QString &name : GetTableNames(db, engine, side, version, settings))
        text += name + QLatin1Char('\r');
    return text;
}

// Each branch names its count QTD, because GetRecordCount reads the value by that name; a new
// branch must do the same. An empty text comes back for XML, CouchDB and unknown families.
QString BuildRecordCountSql(const QString &table, const QString &engine, const QString &where,
                            bool brackets, bool firstTen, const QString &version)
{
    QString name = table.trimmed();
    QStringList lines;
    switch (GetConnectionClass(engine, version)) {
    case ConnectionClass::SQLConnection:
    case ConnectionClass::ZConnection:
        name = sqlTableName(engine, name);
        // The inner select stops at ten rows, so a table of 5000 gives 10. A `where` is added
        // after the closing parenthesis and so filters those ten rows, not the table. Other
        // engines ignore `firstTen`.
        if (engine == QLatin1String("Firebird") && firstTen) {
            lines << QStringLiteral("SELECT COUNT(*) AS QTD") << QStringLiteral("FROM (")
                  << QStringLiteral("      SELECT FIRST 10 *")
                  << QStringLiteral("      FROM ") + name << QStringLiteral(")");
        } else {
            lines << QStringLiteral("SELECT COUNT(1) QTD") << QStringLiteral("FROM ") + name;
        }
        break;
    case ConnectionClass::ADOConnection:
        lines << QStringLiteral("SELECT COUNT(1) AS QTD");
        // Tested before `brackets`, so the bracket setting has no effect on this engine. Apart
        // from the bracketed and file sources, ADO names go into the statement as the caller wrote
        // them.
        if (engine == QLatin1String("SyBase90"))
            lines << QStringLiteral("FROM ") + name;
        else if (brackets || engine == QLatin1String("Excel"))
            lines << QStringLiteral("FROM ") + bracketed(name);
        else if (isSqliteFileEngine(engine))
            lines << QStringLiteral("FROM ") + sqlTableName(engine, name);
        else
            lines << QStringLiteral("FROM ") + name;
        break;
    default:
        return {};
    }
    // The condition must come without the word WHERE, which is added here.
    if (!where.trimmed().isEmpty())
        lines << QStringLiteral("WHERE ") + where;
    return lines.join(QLatin1Char('\n'));
}

// Zero has two meanings: an empty table, or a family for which no count statement exists. A failed
// statement raises Error instead.
qint64 GetRecordCount(const QString &table, const QString &engine, QSqlDatabase &db,
                      const QString &where, bool brackets, bool firstTen, const QString &version)
{
    const QString sql = BuildRecordCountSql(table, engine, where, brackets, firstTen, version);
    if (sql.isEmpty())
        return 0;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(sql) || !query.next())
        throw Error(query.lastError().text());
    return query.value(QStringLiteral("QTD")).toLongLong();
}

// Reads tables of the connected user, in column order, and gives an empty list both for an unknown
// table and when the statement fails. TableExists, by contrast, raises on failure.
QStringList GetOracleColumns(const QString &table, QSqlDatabase &db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(
        QStringLiteral("SELECT\n"
                       "    COLUNAS.COLUMN_NAME AS COLUNA,\n"
                       "    COLUNAS.DATA_TYPE AS TIPO,\n"
                       "    DECODE(COLUNAS.DATA_PRECISION, NULL, "
                       "COLUNAS.CHAR_COL_DECL_LENGTH, COLUNAS.DATA_PRECISION)  AS TAMANHO\n"
                       "FROM\n"
                       "    USER_TABLES TABELA,\n"
                       "    USER_TAB_COLUMNS COLUNAS\n"
                       "WHERE TABELA.TABLE_NAME = COLUNAS.TABLE_NAME\n"
                       "  AND TABELA.TABLE_NAME = ?\n"
                       "ORDER BY COLUMN_ID"));
    // Just the table part is bound; an owner written before the name plays no part in the search.
    query.addBindValue(catalogTableName(QStringLiteral("Oracle"), table).table);
    QStringList columns;
    if (!query.exec())
        return columns;
    while (query.next())
        columns.append(query.value(QStringLiteral("COLUNA")).toString().trimmed());
    return columns;
}

// False is also the answer for engines and families without a statement here, so it does not prove
// that the table is absent. Views do not count: the Firebird text asks for relations without a
// view definition, and Oracle's USER_TABLES holds none.
bool TableExists(QSqlDatabase &db, const QString &table, const QString &engine,
                 const QString &version)
{
    QString sql;
    const ConnectionClass family = GetConnectionClass(engine, version);
    if (engine == QLatin1String("Firebird") &&
        (family == ConnectionClass::SQLConnection || family == ConnectionClass::ZConnection)) {
        sql = QStringLiteral("SELECT R.RDB$RELATION_NAME\n"
                             "FROM RDB$RELATIONS R\n"
                             "WHERE R.RDB$RELATION_NAME = ?\n"
                             " AND  R.RDB$VIEW_BLR IS NULL\n"
                             " AND  COALESCE(R.RDB$SYSTEM_FLAG, 0) = 0");
    } else if (engine == QLatin1String("Oracle") && family == ConnectionClass::SQLConnection) {
        sql = QStringLiteral("SELECT US.TABLE_NAME AS TABELAS\n"
                             "FROM USER_TABLES US\n"
                             "WHERE US.TABLE_NAME = ?");
    } else {
        return false;
    }
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(sql);
    // The name as the catalogue stores it: quoted names exactly, plain ones folded.
    query.addBindValue(catalogTableName(engine, table).table);
    if (!query.exec())
        throw Error(query.lastError().text());
    return query.next();
}

// Builds a statement whose columns are wanted and whose rows are kept few. A text with neither
// SELECT nor EXECUTE is taken as a table name, EXECUTE goes through untouched, and a query is
// limited by the keyword, by LIMIT or by ROWNUM. `keyword` should come from RowLimitKeyword for
// the same engine.
QString BuildFieldListSql(const QString &text, const QString &engine, const QString &version,
                          const QString &keyword, bool brackets)
{
    const QString upper = text.toUpper();
    const ConnectionClass family = GetConnectionClass(engine, version);
    if (!holdsSqlWord(text, QLatin1String("SELECT")) &&
        !holdsSqlWord(text, QLatin1String("EXECUTE"))) {
        QString sql;
        // A table name: written as the engine's SQL, whatever quotes it came with.
        const QString name =
            family == ConnectionClass::ADOConnection ? text : sqlTableName(engine, text);
        if (family == ConnectionClass::ADOConnection) {
            // The file sources are queried through SQLite: their names in its brackets
            // (clientes#csv, clientes.csv), the row limit its LIMIT.
            if (brackets || engine == QLatin1String("Excel"))
                sql = QStringLiteral("SELECT * FROM ") + bracketed(text) + QLatin1Char(' ');
            else if (engine == QLatin1String("CSV"))
                sql = QStringLiteral("SELECT * FROM ") + sqlTableName(engine, text) +
                      QStringLiteral(" LIMIT 1");
            else if (isSqliteFileEngine(engine))
                sql = QStringLiteral("SELECT * FROM ") + sqlTableName(engine, text);
            else
                sql = QStringLiteral("SELECT * FROM ") + text;
        } else if (engine == QLatin1String("Firebird") &&
                   family == ConnectionClass::SQLConnection) {
            // Gives \"SELECT FIRST 1 * FROM CLIENTES\", so this branch counts on the keyword being
            // filled.
            sql = QStringLiteral("SELECT ") + keyword + QStringLiteral(" 1 * FROM ") + name;
        } else {
            sql = QStringLiteral("SELECT * FROM ") + name;
        }
        // A condition that is never true makes the server send the columns and no rows. A CSV
        // select may already end in LIMIT 1, after which a WHERE would not parse.
        if (!sql.toUpper().contains(QLatin1String("#LOADONDEMAND")) &&
            engine != QLatin1String("Firebird") && engine != QLatin1String("CSV"))
            sql += QStringLiteral(" WHERE 0 = 1");
        return sql;
    }
    // Checked before the limits because a row limit cannot be put into a procedure call; this
    // holds even if the text also contains a SELECT.
    if (holdsSqlWord(text, QLatin1String("EXECUTE")))
        return text;
    if (isSqliteFileEngine(engine)) {
        // A TOP of the user's own becomes LIMIT, which then stands for the row limit.
        const QString query = fileSourceSql(text);
        if (!query.toUpper().contains(QLatin1String("LIMIT")))
            return query + QStringLiteral(" LIMIT 1");
        return query;
    }

    if (!keyword.isEmpty()) {
        // With TOP, \"SELECT ID, NOME FROM T\" splits into an empty head and the rest \" ID, NOME
        // FROM T\", and becomes \"SELECT TOP 1  ID, NOME FROM T\". A WITH part stays in the head,
        // so the limit falls on the main query.
        const int at = mainSelectPosition(text);
        const QString head = text.left(at);
        const QString rest = text.mid(at + 6);
        const int comma = rest.indexOf(QLatin1Char(','));
        // A limit of the user's own stands before the first column, so the text up to the first
        // comma is searched: \"SELECT TOP 5 ID, NOME\" comes back unchanged. Without a comma the
        // whole rest is searched.
        QString first = comma >= 0 ? rest.left(comma + 1) : QString();
        if (first.trimmed().isEmpty())
            first = rest;
        if (first.toUpper().contains(keyword.toUpper()))
            return text;
        // SQL Server and Access want DISTINCT ahead of TOP, whereas Firebird wants FIRST ahead of
        // DISTINCT and so takes the general path below.
        const bool distinctFirst = engine == QLatin1String("SQLServer") ||
                                   engine == QLatin1String("Access") ||
                                   engine == QLatin1String("CSV");
        const QString trimmedRest = rest.trimmed();
        // The ninth character is checked so that a column such as DISTINCTCODE is not cut in two.
        // \" DISTINCT NOME FROM T\" ends as \"SELECT DISTINCT TOP 1 NOME FROM T\".
        if (distinctFirst && trimmedRest.left(8).toUpper() == QLatin1String("DISTINCT") &&
            (trimmedRest.size() == 8 || !trimmedRest.at(8).isLetterOrNumber())) {
            const int distinctAt = rest.toUpper().indexOf(QLatin1String("DISTINCT"));
            QString after = rest.mid(distinctAt + 8);
            if (after.startsWith(QLatin1Char(' ')))
                after.remove(0, 1);
            return head + QStringLiteral("SELECT DISTINCT ") + keyword + QStringLiteral(" 1 ") +
                   after;
        }
        return head + QStringLiteral("SELECT ") + keyword + QStringLiteral(" 1 ") + rest;
    }
    if (engine == QLatin1String("MySQL") || engine == QLatin1String("PostgreSQL") ||
        engine == QLatin1String("SQLite")) {
        if (!upper.contains(QLatin1String("LIMIT")))
            return text + QStringLiteral(" LIMIT 1");
        return text;
    }
    // ROWNUM is tested outside the query, so the user's own WHERE, GROUP BY and ORDER BY need no
    // change.
    if (engine == QLatin1String("Oracle"))
        return QStringLiteral("SELECT * FROM (") + text + QStringLiteral(") WHERE ROWNUM <= 1");
    return text;
}

// Finds the keyword by trial: for \"SELECT ID FROM T\" it runs the text with FIRST 1, then with
// TOP 1, and returns the first one the server accepts. Empty means that the text has no SELECT,
// already carries a limit, or that neither form ran. The SELECT must be the first six characters,
// as they are cut off by position.
QString LimitSelectRows(const QString &text, QSqlDatabase &db)
{
    if (!text.toUpper().contains(QLatin1String("SELECT")))
        return {};
    const QString rest = text.mid(6);
    const int comma = rest.indexOf(QLatin1Char(','));
    QString first = comma >= 0 ? rest.left(comma) : QString();
    if (first.trimmed().isEmpty())
        first = rest;
    if (first.contains(QLatin1String("FIRST")) || first.contains(QLatin1String("TOP")))
        return {};
    // Each candidate in a transaction of its own: a failed statement may spoil the
    // transaction it ran in for the next one.
    for (const QString &candidate : {QStringLiteral("FIRST"), QStringLiteral("TOP")}) {
        const bool rollback = runsInRollback(db);
        bool accepted = false;
        {
            // The inner block destroys the query before the rollback, since a statement still open
            // can hinder it.
            QSqlQuery query(db);
            query.setForwardOnly(true);
            accepted = query.exec(QStringLiteral("SELECT %1 1 ").arg(candidate) + rest);
        }
        if (rollback)
            db.rollback();
        if (accepted)
            return candidate;
    }
    return {};
}

// ODBC is the one case that sends statements to the server, because the engine behind it is
// unknown. An empty answer makes BuildFieldListSql fall back on LIMIT or ROWNUM where the engine
// has them.
QString RowLimitKeyword(const QString &engine, QSqlDatabase &db, const QString &text)
{
    if (engine == QLatin1String("Firebird") || engine == QLatin1String("Interbase"))
        return QStringLiteral("FIRST");
    // The file sources limit with SQLite's LIMIT.
    if (engine == QLatin1String("SQLServer") || engine == QLatin1String("HFSQL") ||
        engine.left(6) == QLatin1String("SyBase"))
        return QStringLiteral("TOP");
    if (engine == QLatin1String("ODBC"))
        return LimitSelectRows(text, db);
    return {};
}

namespace {
// Guards the reader below, because columns are also read on TQueryRunner's worker threads through
// ListQueryColumns.
QMutex s_documentFieldsMutex;
DocumentFieldReader s_documentFields;
} // namespace

// Replaces the reader for the whole process. An empty function removes it, and XML and CouchDB
// texts then give no fields.
void setDocumentFieldReader(DocumentFieldReader reader)
{
    QMutexLocker lock(&s_documentFieldsMutex);
    s_documentFields = std::move(reader);
}

TFieldInfos GetFieldInfos(const QString &text, const QString &engine, QSqlDatabase &db,
                          const QString &version, const MetadataSettings &settings,
                          const QueryTextFilter &filter)
{
    const ConnectionClass family = GetConnectionClass(engine, version);
    if (family == ConnectionClass::XmlConnection || family == ConnectionClass::CouchConnection) {
        DocumentFieldReader reader;
        {
            QMutexLocker lock(&s_documentFieldsMutex);
            // The reader is copied under the lock and called after it is released, so a slow
            // reader blocks nobody and one that sets a new reader does not deadlock.
            reader = s_documentFields;
        }
        return reader ? reader(text, family) : TFieldInfos();
    }
    if (family != ConnectionClass::SQLConnection && family != ConnectionClass::ZConnection &&
        family != ConnectionClass::ADOConnection)
        return {};
    // The same test as in BuildFieldListSql, made on the text before the filter; the two must stay
    // alike, or a table would be refined as a query.
    const bool isTable = !holdsSqlWord(text, QLatin1String("SELECT")) &&
                         !holdsSqlWord(text, QLatin1String("EXECUTE"));
    const bool brackets = family == ConnectionClass::ADOConnection &&
                          settings.BracketsOdbcSource == QLatin1String("S");
    // RowLimitKeyword may open and roll back transactions of its own for ODBC, so it has to finish
    // before the transaction below begins.
    QString sql =
        BuildFieldListSql(text, engine, version, RowLimitKeyword(engine, db, text), brackets);
    if (filter)
        sql = filter(sql);

    // Whatever the text does is undone: only its columns are wanted.
    const bool rollback = runsInRollback(db);
    TFieldInfos fields;
    QList<QPair<quint32, int>> origins;
    {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(sql)) {
            // The message is copied first because finish() and the rollback may reset it. The
            // query is still in scope here, hence the explicit finish().
            const QString message = query.lastError().text();
            query.finish();
            if (rollback)
                db.rollback();
            throw Error(message);
        }
        fields = describeQueryFields(db, query);
        // Read while the result is still open, since the origins belong to this query; they are
        // used after the rollback.
        origins = postgresColumnOrigins(db, query);
    }
    if (rollback)
        db.rollback();
    // A table can be looked up by name for exact types and required flags. A query has no single
    // table, so its required flags are worked out from the column origins, where there are any.
    if (isTable)
        refineFromTable(db, engine, text, fields);
    else
        markPostgresRequired(db, origins, sql, fields);
    return fields;
}

// Kind 1 gives names, 2 gives types as the engine writes them and 3 gives \"S\" or \"N\" for
// required. Any other kind gives an empty list, not one of blanks, so positions match the fields
// for these three alone.
QStringList fieldListOf(const TFieldInfos &fields, int kind, const QString &engine)
{
    QStringList list;
    for (int i = 0; i < fields.size(); ++i) {
        switch (kind) {
        case 1:
            list.append(fields.at(i).name);
            break;
        case 2:
            list.append(GetFieldType(fields, i, engine));
            break;
        case 3:
            list.append(fields.at(i).required ? QStringLiteral("S") : QStringLiteral("N"));
            break;
        default:
            break;
        }
    }
    return list;
}

QStringList GetFieldList(const QString &text, const QString &engine, QSqlDatabase &db, int kind,
                         const QString &version, const MetadataSettings &settings,
                         const QueryTextFilter &filter)
{
    return fieldListOf(GetFieldInfos(text, engine, db, version, settings, filter), kind, engine);
}

QStringList GetFieldListByKind(const QString &engine, const QString &text, int kind,
                               QSqlDatabase &db, const QString &version,
                               const MetadataSettings &settings, const QueryTextFilter &filter)
{
    // XML and CouchDB field lists come from their LOAD statements, read elsewhere.
    return GetFieldList(text, engine, db, kind, version, settings, filter);
}

// Gives a heading, a blank line and one line per column, numbered from 0, such as \"0 - ID
// (INTEGER)\" when the type reads INTEGER. Errors from GetFieldInfos pass through to the caller.
QStringList ListQueryColumns(const QString &text, int side, const QString &engine, QSqlDatabase &db,
                             const QString &version, const MetadataSettings &settings,
                             const QueryTextFilter &filter)
{
    if (text.trimmed().isEmpty()) {
        showWarning(TableMetadata::tr("Não há SQL a ser executado."));
        return {};
    }
    const TFieldInfos fields = GetFieldInfos(text, engine, db, version, settings, filter);
    QStringList lines;
    // Name and type go into one arg() call, which fills both places at once; in separate calls a
    // column name containing \"%3\" would itself be replaced.
    for (int i = 0; i < fields.size(); ++i)
        lines.append(
            QStringLiteral("%1 - %2 (%3)")
                .arg(i)
                .arg(fields.at(i).name.trimmed(), GetFieldType(fields, i, engine).trimmed()));
    if (lines.isEmpty())
        return {};
    // Prepended in reverse: the blank line first, then the heading, which ends up on top. With no
    // columns the function has already returned, so a heading never stands alone.
    lines.prepend(QString());
    lines.prepend(QStringLiteral("Campos Tabela ") +
                  (side == 0 ? QStringLiteral("Origem") : QStringLiteral("Destino")) +
                  QStringLiteral("..."));
    return lines;
}

} // namespace tolvaren
