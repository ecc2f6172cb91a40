#pragma once

#include "catalog/enginecatalog.h"
#include "ddl/targetnames.h"
#include "dialect/fieldtypes.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace tolvaren {

class TCouchConnection;

// Settings the metadata readers depend on. Callers read them from the settings table and
// pass them in, so that the readers run on any thread with any connection.
struct MetadataSettings
{
    QString OwnerTableOracle = QStringLiteral("N");   // OWNER_TABLE_ORACLE
    QString DefaultOwnerSybase = QStringLiteral("S"); // DEFAULT_OWNER_SYBASE_OR
    QString OwnerTableSybase;                         // OWNER_TABLE_SYBASE_OR
    QString BracketsOdbcSource = QStringLiteral("N"); // DEFAULT_COLCHET_ODBC_ORG
    TargetNameSettings Names;

    static MetadataSettings read(const TargetNameSettings::ConfigReader &getConfigValue);
    // Read with GetConfigValue on the repository connection given (missing keys are created).
    static MetadataSettings readFrom(QSqlDatabase repository);
};

// Turns a source query into the text that runs: variables, comments and load directives.
// Identity when not given.
using QueryTextFilter = std::function<QString(const QString &text)>;

// Table names of a connection, one per line, each followed by a carriage return. Side 0 is
// the source, 1 the target. Catalogue names that are no plain identifiers come quoted the way
// the engine reads them, so that every line can follow FROM as it stands. XML lists the
// .xml files of the source folder; CouchDB lists through GetCouchTableNames; engines without
// a listing give nothing. Failures raise Error.
// The catalogue statement of the table list; empty where the connection lists its tables
// itself (files, ODBC) or the engine has no listing.
QString BuildTableListSql(const QString &engine, const QString &version,
                          const MetadataSettings &settings);
QStringList GetTableNames(QSqlDatabase &db, const QString &engine, int side, const QString &version,
                          const MetadataSettings &settings);
// The folders and the ODBC owner that some listings read. The form above takes them from
// currentConnections(), which only the main thread may read; a worker passes its copy.
struct TableListPlaces
{
    QString sourceFileFolder; // XML source files
    QString targetFileFolder; // Excel target workbooks
    QString sourceOdbcSchema; // the owner put before ODBC source names
    static TableListPlaces current();
};
QStringList GetTableNames(QSqlDatabase &db, const QString &engine, int side, const QString &version,
                          const MetadataSettings &settings, const TableListPlaces &places);
QString GetTableList(QSqlDatabase &db, const QString &engine, int side, const QString &version,
                     const MetadataSettings &settings);
// The document ids of the side's CouchDB database.
QStringList GetCouchTableNames(TCouchConnection &couch);

// The counting statement of GetRecordCount.
QString BuildRecordCountSql(const QString &table, const QString &engine, const QString &where,
                            bool brackets, bool firstTen, const QString &version);
// Rows of a table (any text that may follow FROM); the where-condition is appended as the
// caller built it. XML and CouchDB count 0. Failures raise Error with the driver's message.
qint64 GetRecordCount(const QString &table, const QString &engine, QSqlDatabase &db,
                      const QString &where, bool brackets, bool firstTen, const QString &version);

// Column names of an Oracle table of the connected user in column order; empty on failure.
QStringList GetOracleColumns(const QString &table, QSqlDatabase &db);

// Whether a user table of that name exists (Firebird and Oracle; false for other engines).
bool TableExists(QSqlDatabase &db, const QString &table, const QString &engine,
                 const QString &version);

// The statement GetFieldList runs for a table name or a query. `keyword` is the row-limit
// word ("FIRST", "TOP" or empty) and `brackets` the ODBC bracket setting.
QString BuildFieldListSql(const QString &text, const QString &engine, const QString &version,
                          const QString &keyword, bool brackets);
// The row-limit keyword of an engine; ODBC asks the connection (LimitSelectRows).
QString RowLimitKeyword(const QString &engine, QSqlDatabase &db, const QString &text);
// Which of "SELECT FIRST 1" and "SELECT TOP 1" the ODBC source accepts for the query.
QString LimitSelectRows(const QString &text, QSqlDatabase &db);

// The fields of a document source's LOAD statement (XML, CouchDB), installed by the
// conversion engine, which owns the LOAD readers. Errors of the statement raise Error.
using DocumentFieldReader = std::function<TFieldInfos(const QString &text, ConnectionClass family)>;
void setDocumentFieldReader(DocumentFieldReader reader);

// The typed fields of a table or a source query, read from a statement that returns at most
// one row and is rolled back afterwards; required flags of tables come from the catalogue.
// A query that fails raises Error with the driver's message. Document sources (XML,
// CouchDB) give the fields of their LOAD statement, none without a reader installed.
TFieldInfos GetFieldInfos(const QString &text, const QString &engine, QSqlDatabase &db,
                          const QString &version, const MetadataSettings &settings,
                          const QueryTextFilter &filter = {});

// Kind 1 the names, 2 the generic type texts, 3 the required flags "S"/"N", paired by position.
QStringList fieldListOf(const TFieldInfos &fields, int kind, const QString &engine);
QStringList GetFieldList(const QString &text, const QString &engine, QSqlDatabase &db, int kind,
                         const QString &version, const MetadataSettings &settings,
                         const QueryTextFilter &filter = {});
QStringList GetFieldListByKind(const QString &engine, const QString &text, int kind,
                               QSqlDatabase &db, const QString &version,
                               const MetadataSettings &settings,
                               const QueryTextFilter &filter = {});

// The memo lines that list a query's columns: "Campos Tabela Origem..." (side 0) or
// "... Destino...", an empty line, then "0 - NAME (TYPE)" per field. A blank query warns
// "Não há SQL a ser executado." and gives no lines.
QStringList ListQueryColumns(const QString &text, int side, const QString &engine, QSqlDatabase &db,
                             const QString &version, const MetadataSettings &settings,
                             const QueryTextFilter &filter = {});

} // namespace tolvaren
