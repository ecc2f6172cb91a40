/*
 * Opens, tests, closes and copies connections from their descriptions. ConectarBase describes the
 * arguments, picks the component name for the family and hands both to openDescribedConnection, or
 * goes to openDocumentConnection for XML and CouchDB; an Error on this path ends in
 * reportConnectionFailure. Descriptions are kept by connection name in a registry behind a mutex,
 * where transactionsDisabled and the clone functions later find how a name was opened. A
 * TConnection owns one connection under a unique name, and its destructor removes both the
 * connection and its registry entry.
 */
#include "db/connectionfactory.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "db/clientlibraries.h"
#include "db/connectionfailure.h"
#include "documents/couchconnection.h"
#include "documents/xmlconnection.h"
#include "files/filesource.h"
#include "log/servicelog.h"

#include <QAtomicInteger>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSqlDriver>
#include <QSqlError>

#include <cerrno>
#include <sql.h>
#include <sqlext.h>

namespace tolvaren {
namespace {

// What opening a connection tells the user.
struct ConnectionFactory
{
    Q_DECLARE_TR_FUNCTIONS(ConnectionFactory)
};

// Guards s_registry. It is not recursive, so code that holds it must not call
// connectionDescription, registerDescription or forgetDescription.
QMutex s_registryMutex;
// Holds the last description used for each name. An entry outlives a close and a failed open; only
// the destructor of TConnection takes one out.
QHash<QString, ConnectionDescription> s_registry;

void registerDescription(const QString &name, const ConnectionDescription &description)
{
    QMutexLocker lock(&s_registryMutex);
    s_registry.insert(name, description);
}

void forgetDescription(const QString &name)
{
    QMutexLocker lock(&s_registryMutex);
    s_registry.remove(name);
}

// For Access the general arguments take on special roles: switchValue asks for workgroup security
// and server holds the workgroup file. Other kinds pass on just the version and the delimiter.
FileSourceOptions fileSourceOptions(const ConnectionDescription &d)
{
    const ConnectionArguments &a = d.arguments;
    FileSourceOptions options;
    options.version = a.version;
    options.csvDelimiter = d.csvDelimiter;
    if (a.kind == tcAccess) {
        options.password = a.password;
        options.workgroup = a.switchValue;
        options.workgroupFile = d.arguments.server;
        options.user = a.user;
    }
    return options;
}

// The isolation the connection asked for, where the driver has no option for it.
void applyIsolation(QSqlDatabase &db, const ConnectionDescription &d)
{
    if (!d.isOdbc() || d.isolation == IsolationLevel::Default)
        return;
    // Qt hands out the driver's raw connection handle inside a QVariant. The type name is checked
    // before the cast, because the content is then read as an SQLHANDLE whatever it really is.
    const QVariant handle = db.driver()->handle();
    if (!handle.isValid() || qstrcmp(handle.typeName(), "SQLHANDLE") != 0)
        return;
    SQLHANDLE hdbc = *static_cast<const SQLHANDLE *>(handle.constData());
    if (!hdbc)
        return;
    // ODBC takes this attribute as an integer passed in the pointer argument itself, hence the
    // SQLULEN and the cast below.
    const SQLULEN level =
        d.isolation == IsolationLevel::Serializable ? SQL_TXN_SERIALIZABLE : SQL_TXN_READ_COMMITTED;
    // Drivers that do not offer the level keep their own; nothing else depends on it.
    SQLSetConnectAttr(hdbc, SQL_ATTR_TXN_ISOLATION, reinterpret_cast<SQLPOINTER>(level), 0);
}

// Swaps the short driver name for the installed one. If "Oracle" resolves to "Oracle 19 ODBC", the
// 15 characters of "DRIVER={Oracle}" are cut off and the new part is put before the rest,
// ";DBQ=...". This relies on describeConnection starting the string with exactly that prefix. A
// data source has no odbcDriver, so its name passes through unchanged.
QString withResolvedDriver(const ConnectionDescription &d)
{
    if (d.odbcDriver.isEmpty())
        return d.databaseName;
    const QString driver = resolveOdbcDriver(d.odbcDriver, odbcDrivers());
    if (driver == d.odbcDriver)
        return d.databaseName;
    const QString prefix = QStringLiteral("DRIVER={%1}").arg(d.odbcDriver);
    return QStringLiteral("DRIVER={%1}").arg(QString(driver).replace(u'}', QStringLiteral("}}"))) +
           d.databaseName.mid(prefix.size());
}

// An empty result means either a family without a component or a component the caller did not
// name; ConectarBase turns both into an error.
QString componentName(const ConnectionDescription &d, const ConnectionComponents &components)
{
    switch (d.family) {
    case ConnectionClass::SQLConnection:
        return components.sqlConnection;
    case ConnectionClass::ZConnection:
        return components.zConnection;
    case ConnectionClass::ADOConnection:
        return components.adoConnection;
    default:
        return {};
    }
}

bool isOpenConnection(const QString &name)
{
    // The false keeps database() from opening a closed connection just because it was asked for.
    return QSqlDatabase::contains(name) && QSqlDatabase::database(name, false).isOpen();
}

QString uniqueName(const QString &base)
{
    // One counter serves all base names and threads, so equal bases still give different names,
    // such as "FBConnection2#1" and "FBConnection2#2". Relaxed ordering is enough, as only the
    // number has to be unique.
    static QAtomicInteger<int> counter;
    return QStringLiteral("%1#%2").arg(base).arg(counter.fetchAndAddRelaxed(1) + 1);
}

void openDocumentConnection(const ConnectionDescription &d, const ConnectionComponents &components,
                            bool test)
{
    const ConnectionArguments &a = d.arguments;
    if (d.target == ConnectionTarget::XmlFolder) {
        TXmlConnection *xml = components.xmlConnection;
        if (!xml && DMTolvaren())
            xml = DMTolvaren()->XMLConnectionOrigem();
        // The trimmed path is tested, so one made of blanks is refused, while the component gets
        // the untrimmed databaseName.
        if (a.database.isEmpty())
            throw Error(QStringLiteral("Error Path Invalid."));
        if (!xml)
            throw Error(ConnectionFactory::tr("Nenhuma conexão XML foi informada."));
        xml->PathFiles = d.databaseName;
        xml->Connected = !test;
        return;
    }
    TCouchConnection *couch = components.couchConnection;
    if (!couch)
        throw Error(ConnectionFactory::tr("Nenhuma conexão CouchDB foi informada."));
    // Disconnects first, so that the settings are not changed under a live connection. For CouchDB
    // charSet carries the protocol and switchValue chooses basic authentication.
    couch->SetConnected(false);
    couch->Protocolo = a.charSet;
    couch->ServerAddress = a.server;
    couch->DataBaseName = a.database;
    couch->ServerPort = d.port;
    couch->BasicAuthentication = a.switchValue;
    couch->UserName = a.user;
    couch->Password = a.password;
    couch->SetConnected(true);
    if (test)
        couch->SetConnected(false);
}

} // namespace

// Taking the handle by value is enough: copies of a QSqlDatabase share one connection, so closing
// this one closes it for the caller too.
void closeConnection(QSqlDatabase db)
{
    if (!db.isOpen())
        return;
    errno = 0;
    db.close();
}

void removeNamedConnection(const QString &name)
{
    if (!QSqlDatabase::contains(name))
        return;
    // The temporary handle is gone when this statement ends. Qt regards a connection as still in
    // use if a handle is held while removeDatabase runs.
    closeConnection(QSqlDatabase::database(name, false));
    QSqlDatabase::removeDatabase(name);
}

// Outside a service, a failure put down to a missing driver package gets its own report and ends
// in Abort, so the caller does not get control back in the normal way. In a service the package is
// not looked up, and the function returns after the ordinary report.
void reportConnectionFailure(const ConnectionDescription &d, const QString &message)
{
    const bool service = isServiceProcess();
    const QString package = service ? QString() : missingDriverPackage(d, message);
    if (!package.isEmpty()) {
        showError(missingDriverReport(d, message, package));
        throw Abort();
    }
    showError(connectionFailureReport(d, service, message));
}

bool isServiceProcess()
{
    return dynamic_cast<ServiceLogSink *>(&messageSink()) != nullptr;
}

// Replaces whatever the name held before and raises Error on failure. A folder is only checked for
// existence and gives an invalid QSqlDatabase, so callers have to test isValid() before using the
// result.
QSqlDatabase openDescribedConnection(const ConnectionDescription &d, const QString &connectionName)
{
    // Taken from the arguments because d.password is empty when the login sits in a connection
    // string, and may be braced for a data source.
    const QString password = d.arguments.password;
    switch (d.target) {
    case ConnectionTarget::SqlDriver: {
        // SQLite makes a new empty database of a path that is not there: a mistyped path would
        // connect, and a test succeed, on an empty file made in passing.
        if (d.arguments.kind == tcSQLite && d.databaseName != QLatin1String(":memory:") &&
            !QFileInfo(d.databaseName).isFile())
            throw Error(ConnectionFactory::tr("O arquivo SQLite \"%1\" não existe.")
                            .arg(QDir::toNativeSeparators(d.databaseName)));
        QSqlDatabase db;
        if (QSqlDatabase::contains(connectionName)) {
            db = QSqlDatabase::database(connectionName, false);
            if (db.driverName() != d.driver) {
                // An existing connection cannot change its driver, so it is removed and added
                // anew. The local handle is let go first, or the connection would still count as
                // in use.
                db = QSqlDatabase();
                removeNamedConnection(connectionName);
            } else {
                // With the same driver the connection is reused, but closed, since new settings
                // take effect only at the next open.
                closeConnection(db);
            }
        }
        if (!db.isValid())
            db = QSqlDatabase::addDatabase(d.driver, connectionName);
        // addDatabase raises nothing when the driver plugin is missing; it returns a handle that
        // is not valid.
        if (!db.isValid() || !db.driver() || db.driverName() != d.driver)
            throw Error(QStringLiteral("Driver not loaded: %1").arg(d.driver));
        db.setHostName(d.hostName);
        db.setDatabaseName(d.isOdbc() ? withResolvedDriver(d) : d.databaseName);
        db.setPort(d.port);
        db.setUserName(d.userName);
        db.setPassword(d.password);
        db.setConnectOptions(d.connectOptions);
        // Registered before opening, so the name has its description even when open() fails.
        registerDescription(connectionName, d);
        if (!db.open()) {
            QString message = db.lastError().text().trimmed();
            if (message.isEmpty())
                message = QStringLiteral("Driver not loaded: %1").arg(d.driver);
            throw Error(scrubSecrets(message, password));
        }
        applyIsolation(db, d);
        return db;
    }
    case ConnectionTarget::FileSource: {
        removeNamedConnection(connectionName);
        registerDescription(connectionName, d);
        try {
            return openFileSource(d.arguments.kind, d.databaseName, fileSourceOptions(d),
                                  connectionName);
        } catch (const Error &error) {
            // Clears what the failed open may have left under the name; the description stays
            // registered.
            removeNamedConnection(connectionName);
            throw Error(scrubSecrets(error.message(), password));
        }
    }
    case ConnectionTarget::Folder:
        removeNamedConnection(connectionName);
        registerDescription(connectionName, d);
        if (d.databaseName.isEmpty() || !QDir(d.databaseName).exists())
            throw Error(ConnectionFactory::tr("A pasta \"%1\" não existe.")
                            .arg(QDir::toNativeSeparators(d.databaseName)));
        return {};
    case ConnectionTarget::XmlFolder:
    case ConnectionTarget::Couch:
        break;
    }
    // Reached for XML and CouchDB, which ConectarBase sends to openDocumentConnection. A
    // TConnection made from such a description gets this error when it connects.
    throw Error(
        ConnectionFactory::tr("Esta conexão não é aberta por um driver de banco de dados."));
}

std::optional<ConnectionDescription> connectionDescription(const QString &connectionName)
{
    QMutexLocker lock(&s_registryMutex);
    const auto found = s_registry.constFind(connectionName);
    if (found == s_registry.constEnd())
        return std::nullopt;
    // The copy is made while the lock is still held, so the caller may keep it after the entry
    // changes.
    return *found;
}

bool transactionsDisabled(const QString &connectionName)
{
    const auto description = connectionDescription(connectionName);
    // A name without a registered description counts as allowing transactions.
    return description && description->noTransactions;
}

bool transactionsDisabled(const QSqlDatabase &db)
{
    return transactionsDisabled(db.connectionName());
}

// Gives true when the connection opened, even if a test closed it again. An Error is reported and
// gives false, with its text in failureText when that is set; an Abort raised by the report goes
// on to the caller.
bool ConectarBase(const ConnectionArguments &arguments, const ConnectionComponents &components,
                  bool test, bool publish, QString *failureText)
{
    // Published before anything is tried, so the names change even if the connection then fails.
    if (publish) {
        const QString database = arguments.database.trimmed();
        if (arguments.side == tcOrigem)
            currentConnections().SourceDatabaseName = database;
        else if (arguments.side == tcDestino)
            currentConnections().TargetDatabaseName = database;
    }

    // What the report needs when the arguments cannot even be described.
    ConnectionDescription description;
    description.arguments = arguments;
    description.arguments.version = arguments.version.trimmed();
    try {
        description = describeConnection(arguments);
        switch (description.target) {
        case ConnectionTarget::XmlFolder:
        case ConnectionTarget::Couch:
            openDocumentConnection(description, components, test);
            return true;
        case ConnectionTarget::SqlDriver:
        case ConnectionTarget::FileSource:
        case ConnectionTarget::Folder:
            break;
        }
        const QString name = componentName(description, components);
        if (name.isEmpty())
            throw Error(ConnectionFactory::tr("Nenhuma conexão foi informada para %1.")
                            .arg(engineName(arguments.kind)));
        // Only this family refuses a name that is already open, and it does so without a report.
        // For other families openDescribedConnection replaces the open connection.
        if (description.family == ConnectionClass::SQLConnection && isOpenConnection(name)) {
            if (failureText)
                *failureText = ConnectionFactory::tr("A conexão %1 já está aberta.").arg(name);
            return false;
        }
        QSqlDatabase db = openDescribedConnection(description, name);
        if (test && db.isValid())
            closeConnection(db);
        return true;
    } catch (const Error &error) {
        if (failureText)
            *failureText = error.message();
        reportConnectionFailure(description, error.message());
        return false;
    }
}

bool ConectarBase(TTypeConnectionDB kind, const QString &server, const QString &database,
                  const QString &user, const QString &password, const QString &charSet,
                  const QString &dialectOrPort, const QString &sqlConnection, bool test,
                  bool switchValue, const QString &version, const QString &zConnection,
                  const QString &adoConnection, TTypeConnection side,
                  TCouchConnection *couchConnection, bool publish, const QString &clientLibrary)
{
    ConnectionArguments arguments;
    arguments.kind = kind;
    arguments.server = server;
    arguments.database = database;
    arguments.user = user;
    arguments.password = password;
    arguments.charSet = charSet;
    arguments.dialectOrPort = dialectOrPort;
    arguments.switchValue = switchValue;
    arguments.version = version;
    arguments.side = side;
    arguments.clientLibrary = clientLibrary;
    ConnectionComponents components;
    components.sqlConnection = sqlConnection;
    components.zConnection = zConnection;
    components.adoConnection = adoConnection;
    components.couchConnection = couchConnection;
    return ConectarBase(arguments, components, test, publish);
}

TConnection::TConnection(ConnectionDescription description, QString name)
    : m_description(std::move(description)), m_name(std::move(name))
{
}

std::unique_ptr<TConnection> TConnection::open(const ConnectionDescription &description,
                                               const QString &baseName, bool connect)
{
    // If connect() throws, the destructor of this object removes the name and its description
    // again. Without connect nothing is added to Qt yet, which matters because Qt ties a
    // connection to the thread that adds it: connect() can then be called on the thread that will
    // use it.
    std::unique_ptr<TConnection> connection(new TConnection(description, uniqueName(baseName)));
    if (connect)
        connection->connect();
    return connection;
}

TConnection::~TConnection()
{
    // Has to run on the thread that connected, as Qt does not let another thread use the
    // connection.
    removeNamedConnection(m_name);
    forgetDescription(m_name);
}

QSqlDatabase TConnection::database() const
{
    return QSqlDatabase::contains(m_name) ? QSqlDatabase::database(m_name, false) : QSqlDatabase();
}

bool TConnection::isOpen() const
{
    // A folder has no QSqlDatabase to ask, so a flag stands in for its state.
    if (m_description.target == ConnectionTarget::Folder)
        return m_folderOpen;
    return database().isOpen();
}

void TConnection::connect()
{
    if (m_description.target == ConnectionTarget::FileSource && QSqlDatabase::contains(m_name)) {
        // A file source keeps its tables in its private database: reopening it as it is
        // would find them gone.
        removeNamedConnection(m_name);
    }
    openDescribedConnection(m_description, m_name);
    // Comes after the open, so a folder that was refused is not marked as open.
    m_folderOpen = m_description.target == ConnectionTarget::Folder;
}

void TConnection::close()
{
    m_folderOpen = false;
    // The name and its settings stay in place, so connect() can open it again.
    if (QSqlDatabase::contains(m_name))
        closeConnection(QSqlDatabase::database(m_name, false));
}

namespace {

// Gives null for a name without a description or of a family outside the list, while a failed open
// raises Error. The base is the family name plus the number, so "FBConnection" and 2 give
// "FBConnection2", to which uniqueName adds its counter.
std::unique_ptr<TConnection> cloneOf(const QString &connectionName, int number, bool connect,
                                     std::initializer_list<ConnectionClass> families)
{
    const auto description = connectionDescription(connectionName);
    if (!description)
        return nullptr;
    if (std::find(families.begin(), families.end(), description->family) == families.end())
        return nullptr;
    const QString base = description->familyConnectionName.isEmpty()
                             ? connectionName
                             : description->familyConnectionName;
    return TConnection::open(*description, base + QString::number(number), connect);
}

} // namespace

std::unique_ptr<TConnection> CloneSqlConnection(const QString &connectionName, int number,
                                                bool connect)
{
    return cloneOf(connectionName, number, connect,
                   {ConnectionClass::SQLConnection, ConnectionClass::ADOConnection});
}

std::unique_ptr<TConnection> CloneZeosConnection(const QString &connectionName, int number,
                                                 bool connect)
{
    return cloneOf(connectionName, number, connect, {ConnectionClass::ZConnection});
}

} // namespace tolvaren
