#pragma once

#include "catalog/enginecatalog.h"

#include <QString>
#include <QStringList>

namespace tolvaren {

// The texts and switches a caller hands to the connection factory. One text carries
// different settings for different kinds (see describeConnection).
struct ConnectionArguments
{
    TTypeConnectionDB kind = tcFirebird;
    QString server;
    QString database;
    QString user;
    QString password;
    QString charSet;
    QString dialectOrPort;
    bool switchValue = false;
    QString version;
    TTypeConnection side = tcNone;
    QString clientLibrary;
};

// How a description is opened.
enum class ConnectionTarget {
    SqlDriver,  // a Qt SQL driver
    FileSource, // the file-source layer (a private SQLite database)
    Folder,     // a folder of target files; nothing is opened
    XmlFolder,  // the data module's TXmlConnection
    Couch       // a TCouchConnection
};

enum class IsolationLevel { Default, ReadCommitted, Serializable };

// Everything needed to open (or re-open, on another thread) one connection: the trimmed
// arguments and what they resolve to for the driver. Building it never touches a driver,
// so copies for threads are "open your own connection from this description".
struct ConnectionDescription
{
    ConnectionArguments arguments;
    ConnectionTarget target = ConnectionTarget::SqlDriver;
    ConnectionClass family = ConnectionClass::None;
    // The name the connection had in the family it replaces ("FBConnection", ...);
    // copies derive their names from it.
    QString familyConnectionName;

    QString driver; // "QIBASE", "QPSQL", "QMARIADB", "QSQLITE", "QODBC"
    QString hostName;
    QString databaseName; // for QODBC a DSN name or a whole connection string
    int port = -1;
    // Given to the driver's own fields; empty where the ODBC connection string carries them.
    // For ODBC data sources they are already in attribute form (the driver appends them).
    QString userName;
    QString password;
    QString connectOptions;
    IsolationLevel isolation = IsolationLevel::Default;
    // Set when no transaction may be started, committed or rolled back on the connection.
    bool noTransactions = false;
    // The Debian package that holds the driver this connection needs.
    QString driverPackage;
    // The ODBC driver named in the connection string, when the factory picks one.
    QString odbcDriver;

    // File sources: the kind and options for the file-source layer.
    QString csvDelimiter;

    bool isOdbc() const { return driver == QLatin1String("QODBC"); }
};

// Resolves the arguments for their kind. Texts are trimmed except where a value is used as
// given. Raises tolvaren::Error for arguments that cannot make a connection (a port that is
// not a number, Access workgroup security on an ACCDB file, an ODBC data source name that
// is not a valid name).
ConnectionDescription describeConnection(const ConnectionArguments &arguments);

// An ODBC attribute value as it goes into a connection string: wrapped in braces, with
// closing braces doubled, whenever it could otherwise end or change the string.
QString odbcAttributeValue(const QString &value);

// The ODBC connection string with its password replaced, for texts shown to people.
QString redactedConnectionString(const QString &connectionString);

// Removes the password (and every PWD= or Password= value) from a driver's message.
QString scrubSecrets(const QString &text, const QString &password);

} // namespace tolvaren
