/*
 * Translates between the names used for database engines and thread priorities and their enum
 * values, and answers from an engine's name and version which connection class, version list and
 * PostgreSQL level apply. Engine kinds and names meet in one table indexed by the enum value, and
 * GetTypeConnectionDB and GetConnectionClass both go through engineKindFromName. Names are
 * compared exactly, case included. Apart from the tables, the only state is the connection record
 * shared by the whole process.
 */
#include "catalog/enginecatalog.h"

#include "common/error.h"

#include <array>

namespace tolvaren {
namespace {

// The position is the TTypeConnectionDB value, so the order must follow the enum. Too few names
// would still compile and leave null pointers at the end.
constexpr std::array<const char *, EngineKindCount> s_engineNames = {
    "Firebird", "SQLServer", "Interbase", "MySQL", "PostgreSQL", "Oracle",
    "Access", "CSV", "SQLite", "ODBC", "Excel", "SyBase90",
    "Paradox", "XML", "CouchDB", "HFSQL", "Informix"};

struct PriorityName
{
    QThread::Priority priority;
    const char *name;
};

// QThread::InheritPriority has no entry, so looking it up gives an empty name.
constexpr std::array<PriorityName, 7> s_priorities = {{
    {QThread::IdlePriority, "tpIdle"},
    {QThread::LowestPriority, "tpLowest"},
    {QThread::LowPriority, "tpLower"},
    {QThread::NormalPriority, "tpNormal"},
    {QThread::HighPriority, "tpHigher"},
    {QThread::HighestPriority, "tpHighest"},
    {QThread::TimeCriticalPriority, "tpTimeCritical"},
}};

} // namespace

// A value outside the table gives a null string instead of reading past its end.
QString engineName(TTypeConnectionDB kind)
{
    if (kind < 0 || kind >= EngineKindCount)
        return {};
    return QString::fromLatin1(s_engineNames[kind]);
}

QStringList engineNames()
{
    QStringList names;
    for (const char *n : s_engineNames)
        names << QString::fromLatin1(n);
    return names;
}

std::optional<TTypeConnectionDB> engineKindFromName(const QString &name)
{
    for (int i = 0; i < EngineKindCount; ++i) {
        if (name == QLatin1String(s_engineNames[i]))
            return TTypeConnectionDB(i);
    }
    return std::nullopt;
}

// For callers that cannot go on without a kind: an unknown name raises Error, where
// engineKindFromName returns nullopt.
TTypeConnectionDB GetTypeConnectionDB(const QString &name)
{
    if (auto kind = engineKindFromName(name))
        return *kind;
    throw Error(QStringLiteral("Error Return GetTypeConnectionDB: ") + name);
}

// The version counts for Firebird alone: "3.0" gives ZConnection, while "2.5", "None" or an empty
// version gives SQLConnection. An unknown engine gives None without raising.
ConnectionClass GetConnectionClass(const QString &engine, const QString &version)
{
    const auto kind = engineKindFromName(engine);
    if (!kind)
        return ConnectionClass::None;
    // There is no default, so a compiler can warn when a new kind lacks a case; such a kind would
    // fall through to None.
    switch (*kind) {
    case tcFirebird:
        return (version == QLatin1String("3.0") || version == QLatin1String("Lib")
                || version == QLatin1String("4.0") || version == QLatin1String("5.0"))
                   ? ConnectionClass::ZConnection
                   : ConnectionClass::SQLConnection;
    case tcSQLServer:
    case tcInterbase:
    case tcMySQL:
    case tcOracle:
    case tcInformix:
        return ConnectionClass::SQLConnection;
    case tcPostgreSQL:
    case tcSQLite:
        return ConnectionClass::ZConnection;
    case tcAccess:
    case tcCSV:
    case tcODBC:
    case tcExcel:
    case tcSyBase90:
    case tcParadox:
    case tcHFSQL:
        return ConnectionClass::ADOConnection;
    case tcXML:
        return ConnectionClass::XmlConnection;
    case tcCouchDB:
        return ConnectionClass::CouchConnection;
    }
    return ConnectionClass::None;
}

// GetConnectionClass and GetPostgreSQLLevel compare these same spellings, so a version added or
// renamed here may need the same change there. Engines without a list, such as SQLite, give an
// empty one.
QStringList engineVersions(const QString &engine)
{
    if (engine == QLatin1String("SQLServer"))
        return {"2008", "2012", "2014", "2016", "2017", "2019"};
    if (engine == QLatin1String("Excel"))
        return {"XLS", "XLSX"};
    if (engine == QLatin1String("Paradox"))
        return {"3.x", "4.x", "5.x", "7.X"};
    if (engine == QLatin1String("Access"))
        return {"MDB", "ACCDB"};
    if (engine == QLatin1String("MySQL"))
        return {"4", "5.0", "5.1", "5.5", "5.6", "5.7", "7", "8", "AZ"};
    if (engine == QLatin1String("PostgreSQL"))
        return {"8.*", "9.0", "9.1", "9.2", "9.3", "9.4", "9.5", "9.6", "10", "11", "12"};
    if (engine == QLatin1String("Oracle"))
        return {"None", "8", "9", "10", "11", "12", "18", "19"};
    if (engine == QLatin1String("Firebird"))
        return {"None", "1.5", "2.0", "2.5", "3.0", "4.0", "5.0", "Lib"};
    return {};
}

// Gives 0 for other engines, 2 for a version in the list and 1 for any other PostgreSQL version:
// "9.4" gives 1, "9.5" gives 2. Matching is by text, not by number.
int GetPostgreSQLLevel(const QString &engine, const QString &version)
{
    if (engine != QLatin1String("PostgreSQL"))
        return 0;
    static const QStringList upsertVersions = {"9.5", "9.6", "10", "11", "12"};
    return upsertVersions.contains(version) ? 2 : 1;
}

bool TargetHasSchemas(const QString &engine)
{
    return engine == QLatin1String("PostgreSQL") || engine == QLatin1String("SQLServer");
}

QString threadPriorityName(QThread::Priority priority)
{
    for (const PriorityName &p : s_priorities) {
        if (p.priority == priority)
            return QString::fromLatin1(p.name);
    }
    return {};
}

QThread::Priority threadPriorityFromName(const QString &name, QThread::Priority fallback)
{
    for (const PriorityName &p : s_priorities) {
        if (name == QLatin1String(p.name))
            return p.priority;
    }
    return fallback;
}

// The name keeps the caller's value when there is no thread or its priority has no name, as with a
// thread that is not running, for which Qt reports InheritPriority.
void ThreadPriorityName(const QThread *thread, QString &name)
{
    if (!thread)
        return;
    const QString found = threadPriorityName(thread->priority());
    if (!found.isEmpty())
        name = found;
}

// Built on the first call and then the same object for every caller, so a change made through the
// reference is seen everywhere. The language guards only its construction against concurrent
// threads.
CurrentConnections &currentConnections()
{
    static CurrentConnections state;
    return state;
}

} // namespace tolvaren
