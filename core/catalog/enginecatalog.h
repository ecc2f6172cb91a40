#pragma once

#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <QVector>
#include <optional>

namespace tolvaren {

// Kind of a database connection on either side, in stored ordinal order.
enum TTypeConnectionDB {
    tcFirebird, tcSQLServer, tcInterbase, tcMySQL, tcPostgreSQL, tcOracle, tcAccess, tcCSV,
    tcSQLite, tcODBC, tcExcel, tcSyBase90, tcParadox, tcXML, tcCouchDB, tcHFSQL, tcInformix
};
constexpr int EngineKindCount = tcInformix + 1;

// The side a connection, a setting or a routine serves.
enum TTypeConnection { tcOrigem, tcDestino, tcAll, tcNone };

// Groups of settings of the options window; its order differs from TTypeConnectionDB and
// the two are never converted by ordinal.
enum TTypeBaseTarget {
    tbFirebird, tbSQLServer, tbInterbase, tbMySQL, tbPostgreSQL, tbOracle, tbAccess, tbGeral,
    tbCSV, tbSQLite, tbNone, tbODBC, tbExcel, tbProxy, tbCouchDB, tbHFSQL
};

using TfStringArray = QVector<QString>;
using TfVariantArray = QVector<QVariant>;

// The access family that serves an engine at a version. Engine-dependent routines branch
// on it; on Linux each family maps to Qt SQL drivers or to our own document connections.
enum class ConnectionClass {
    None,
    SQLConnection, // the general driver family
    ZConnection,   // the family of PostgreSQL, SQLite and the newer Firebird versions
    ADOConnection, // file providers and ODBC
    XmlConnection,
    CouchConnection
};

// The engine name: the exact, case-sensitive text form of a kind.
QString engineName(TTypeConnectionDB kind);
QStringList engineNames();

// Raises "Error Return GetTypeConnectionDB: " + name for a text that is no engine name.
TTypeConnectionDB GetTypeConnectionDB(const QString &name);
std::optional<TTypeConnectionDB> engineKindFromName(const QString &name);

ConnectionClass GetConnectionClass(const QString &engine, const QString &version);

// The version choices a user may pick for an engine, in offer order.
QStringList engineVersions(const QString &engine);

int GetPostgreSQLLevel(const QString &engine, const QString &version);
bool TargetHasSchemas(const QString &engine);

// "tpIdle" .. "tpTimeCritical" for a thread's priority; `name` is left unchanged for any
// other value (a thread that is not running has no priority to name).
void ThreadPriorityName(const QThread *thread, QString &name);
QString threadPriorityName(QThread::Priority priority); // empty for other values
QThread::Priority threadPriorityFromName(const QString &name, QThread::Priority fallback);

// The engine names, versions, names and folders of the connected source and target,
// shared by every subsystem. Written on the main thread; runs copy what they need.
struct CurrentConnections
{
    QString SourceEngineName;
    QString SourceEngineVersion;
    QString TargetEngineName;
    QString TargetEngineVersion;
    QString SourceDatabaseName;
    QString TargetDatabaseName;
    QString SourceFileFolder;
    QString SourceOdbcSchema;
    QString TargetFileFolder;
    QString TargetCsvDelimiter;
    bool TargetExportFieldNames = false;
    int CurrentProjectId = 0;
};

CurrentConnections &currentConnections();

} // namespace tolvaren
