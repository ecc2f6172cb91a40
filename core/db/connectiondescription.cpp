/*
 * Turns the loose texts a caller gives for a connection into a ConnectionDescription, without
 * opening anything. describeConnection copies and trims the arguments, finds their family, then
 * switches on the kind to fill in target, driver, login, options and isolation; describeFirebird
 * and describeTds serve the kinds that share a layout. ODBC kinds with a fixed driver get one
 * connection string, built from left to right, in which the caller's values pass through
 * odbcAttributeValue so that none can end its own attribute. Settings that cannot work raise Error
 * on the way. scrubSecrets masks passwords in texts meant for people.
 */
#include "db/connectiondescription.h"

#include "common/error.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace tolvaren {
namespace {

// Refusals of connection settings, shown in the connection failure report.
struct ConnectionDescriptionText
{
    Q_DECLARE_TR_FUNCTIONS(ConnectionDescriptionText)
};

const QString Odbc = QStringLiteral("QODBC");
const QString FreeTds = QStringLiteral("FreeTDS");

// The message the conversion of a port text gives, as the users know it.
int portNumber(const QString &text)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok)
        throw Error(QStringLiteral("'%1' is not a valid integer value").arg(text));
    return value;
}

// An empty port leaves the driver's default.
int optionalPort(const QString &text)
{
    // Qt reads -1 as no port set. A text that is not empty still has to be a number, so "33x6"
    // raises the error of portNumber.
    return text.isEmpty() ? -1 : portNumber(text);
}

// The ';' is added only when something already stands in the string: "DRIVER={FreeTDS}" with
// SERVER and db1 becomes "DRIVER={FreeTDS};SERVER=db1". Only the value is escaped; the name goes
// in as it stands, so it has to be a fixed text and not user input.
void appendAttribute(QString &connection, const QString &name, const QString &value)
{
    if (!connection.isEmpty())
        connection += QLatin1Char(';');
    connection += name + QLatin1Char('=') + odbcAttributeValue(value);
}

QString odbcConnection(const QString &driverName)
{
    // The driver is always braced: its name may hold blanks.
    return QStringLiteral("DRIVER={%1}")
        .arg(QString(driverName).replace(u'}', QStringLiteral("}}")));
}

void appendCredentials(QString &connection, const QString &user, const QString &password)
{
    appendAttribute(connection, QStringLiteral("UID"), user);
    appendAttribute(connection, QStringLiteral("PWD"), password);
}

// Character-set names are bare words; anything else could add options to the driver's list.
void checkCharacterSet(const QString &charSet)
{
    // The star lets an empty name through; describeFirebird then adds no character-set option.
    static const QRegularExpression word(QStringLiteral("^[A-Za-z0-9_]*$"));
    if (!word.match(charSet).hasMatch())
        throw Error(
            ConnectionDescriptionText::tr("Conjunto de caracteres inválido: \"%1\".").arg(charSet));
}

// Names that the ODBC administrator refuses for a data source; with them a name could turn
// into more attributes of the connection string.
void checkDataSourceName(const QString &name)
{
    static const QRegularExpression invalid(QStringLiteral("[\\[\\]{}(),;?*=!@\\\\]"));
    if (invalid.match(name).hasMatch())
        throw Error(ConnectionDescriptionText::tr("Nome de fonte de dados ODBC inválido: \"%1\".")
                        .arg(name));
}

void describeFirebird(ConnectionDescription &d, const QString &familyName)
{
    const ConnectionArguments &a = d.arguments;
    checkCharacterSet(a.charSet);
    d.driver = QStringLiteral("QIBASE");
    d.familyConnectionName = familyName;
    // The client resolves "server:path"; an empty server opens the file with the embedded engine.
    d.databaseName = a.server.isEmpty() ? a.database : a.server + QLatin1Char(':') + a.database;
    d.userName = a.user;
    d.password = a.password;
    if (!a.charSet.isEmpty())
        d.connectOptions = QStringLiteral("ISC_DPB_LC_CTYPE=") + a.charSet;
    d.isolation = IsolationLevel::ReadCommitted;
    d.driverPackage = QStringLiteral("libqt6sql6-ibase");
}

// Server, database and login all travel inside the connection string, so hostName, userName and
// password of the description stay empty. With switchValue set the login is left to
// Trusted_Connection, and neither UID nor PWD is written.
void describeTds(ConnectionDescription &d, const QString &tdsVersion, bool includeMars)
{
    const ConnectionArguments &a = d.arguments;
    d.driver = Odbc;
    // The same name has to stand here and in the DRIVER part: the connection factory cuts that
    // part off by the length of this name when it puts an installed driver in its place.
    d.odbcDriver = FreeTds;
    QString connection = odbcConnection(FreeTds);
    appendAttribute(connection, QStringLiteral("SERVER"), a.server);
    appendAttribute(connection, QStringLiteral("DATABASE"), a.database);
    if (a.switchValue)
        connection += QStringLiteral(";Trusted_Connection=Yes");
    else
        appendCredentials(connection, a.user, a.password);
    connection += QStringLiteral(";TDS_Version=") + tdsVersion;
    if (includeMars)
        connection += QStringLiteral(";MARS_Connection=Yes");
    d.databaseName = connection;
    d.driverPackage = QStringLiteral("tdsodbc");
}

} // namespace

// For example, "a;b}c" becomes "{a;b}}c}": the doubled brace is read as one, and the ';' no longer
// ends the value. Blanks at either end also call for braces. An empty value stays bare, giving
// "PWD=" and not "PWD={}".
QString odbcAttributeValue(const QString &value)
{
    const bool plain = !value.isEmpty() && value == value.trimmed() &&
                       !value.contains(QRegularExpression(QStringLiteral("[;{}=]")));
    if (plain || value.isEmpty())
        return value;
    return QLatin1Char('{') + QString(value).replace(u'}', QStringLiteral("}}")) + QLatin1Char('}');
}

QString redactedConnectionString(const QString &connectionString)
{
    return scrubSecrets(connectionString, {});
}

QString scrubSecrets(const QString &text, const QString &password)
{
    // Takes a braced value up to its real end, with "}}" as part of it, or a bare value up to the
    // next ';' or blank. "PWD={a}}b};UID=x" becomes "PWD=****;UID=x". The word boundary keeps
    // longer names that merely end in PWD out of the match.
    static const QRegularExpression attribute(
        QStringLiteral("\\b(PWD|PASSWORD)(\\s*=\\s*)(\\{(?:[^}]|\\}\\})*\\}|[^;\\s]*)"),
        QRegularExpression::CaseInsensitiveOption);
    QString result = text;
    // This pass also covers what the plain replacement below misses: a password holding '}' has it
    // doubled inside a connection string and no longer equals the typed text.
    result.replace(attribute, QStringLiteral("\\1\\2****"));
    // Very short passwords are left: replacing every such letter pair would garble the text
    // without hiding anything recognisable.
    if (password.size() >= 3)
        result.replace(password, QStringLiteral("****"));
    return result;
}

// Fields that a case leaves alone keep their defaults, such as port -1 or isolation Default. The
// meaning of an argument changes with the kind: charSet is a character set for Firebird, an
// authentication mode for Oracle and a transaction switch for tcODBC. Check the other cases before
// giving such a field a new use.
ConnectionDescription describeConnection(const ConnectionArguments &arguments)
{
    ConnectionDescription d;
    ConnectionArguments &a = d.arguments;
    a = arguments;
    // Both raw texts are kept because the loop below trims the copies: a CSV delimiter may itself
    // be a blank or a tab, and the XML folder is passed on untrimmed.
    const QString rawDelimiter = arguments.dialectOrPort;
    const QString rawDatabase = arguments.database;
    for (QString *text : {&a.server, &a.database, &a.user, &a.password, &a.charSet,
                          &a.dialectOrPort, &a.version, &a.clientLibrary})
        *text = text->trimmed();
    d.family = GetConnectionClass(engineName(a.kind), a.version);

    switch (a.kind) {
    case tcFirebird:
        // Outside the SQLConnection family the name stays empty, and copies are then named after
        // the connection they are made from.
        describeFirebird(d, d.family == ConnectionClass::SQLConnection
                                ? QStringLiteral("FBConnection")
                                : QString());
        break;
    case tcInterbase:
        describeFirebird(d, QStringLiteral("IBConnection"));
        break;
    case tcSQLServer:
        d.familyConnectionName = QStringLiteral("MSSQLConnection");
        // The client generation the version chose becomes the protocol version it spoke.
        describeTds(
            d, a.version == QLatin1String("2008") ? QStringLiteral("7.3") : QStringLiteral("7.4"),
            true);
        d.connectOptions = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=60");
        d.isolation = IsolationLevel::ReadCommitted;
        break;
    case tcSyBase90:
        describeTds(d, QStringLiteral("5.0"), false);
        d.isolation = IsolationLevel::Serializable;
        break;
    case tcMySQL:
        d.familyConnectionName = a.version == QLatin1String("AZ")
                                     ? QStringLiteral("Devart MySQL")
                                     : QStringLiteral("MySQLConnection");
        d.driver = QStringLiteral("QMARIADB");
        d.hostName = a.server;
        d.databaseName = a.database;
        d.userName = a.user;
        d.password = a.password;
        d.port = optionalPort(a.dialectOrPort);
        d.connectOptions = QStringLiteral("MYSQL_OPT_CONNECT_TIMEOUT=60");
        d.driverPackage = QStringLiteral("libqt6sql6-mysql");
        break;
    case tcPostgreSQL:
        d.driver = QStringLiteral("QPSQL");
        d.hostName = a.server;
        // Unlike for MySQL, the port is required: an empty text raises the error of portNumber.
        d.port = portNumber(a.dialectOrPort);
        d.databaseName = a.database;
        d.userName = a.user;
        d.password = a.password;
        // A server that accepts and never answers fails the connect instead of holding it.
        d.connectOptions = QStringLiteral("connect_timeout=30");
        d.driverPackage = QStringLiteral("libqt6sql6-psql");
        break;
    case tcOracle: {
        d.familyConnectionName = QStringLiteral("OracleConnection");
        // Empty and "Normal" pass. Other modes are refused because the string built below has no
        // attribute for them.
        if (!a.charSet.isEmpty() && a.charSet != QLatin1String("Normal"))
            throw Error(ConnectionDescriptionText::tr(
                            "O modo de autenticação \"%1\" do Oracle não é suportado "
                            "pelo driver ODBC.")
                            .arg(a.charSet));
        d.driver = Odbc;
        d.odbcDriver = QStringLiteral("Oracle");
        QString dbq = a.database;
        // With the switch on, DBQ names the server directly: "ora1", port "1521" and database "XE"
        // give "ora1:1521/XE", or "ora1/XE" without a port. With it off, the database text goes in
        // alone.
        if (a.switchValue) {
            dbq = a.server +
                  (a.dialectOrPort.isEmpty() ? QString() : QLatin1Char(':') + a.dialectOrPort) +
                  QLatin1Char('/') + a.database;
        }
        QString connection = odbcConnection(d.odbcDriver);
        appendAttribute(connection, QStringLiteral("DBQ"), dbq);
        appendCredentials(connection, a.user, a.password);
        d.databaseName = connection;
        break;
    }
    case tcInformix: {
        d.familyConnectionName = QStringLiteral("InformixConnection");
        d.driver = Odbc;
        d.odbcDriver = QStringLiteral("Informix");
        QString connection = odbcConnection(d.odbcDriver);
        appendAttribute(connection, QStringLiteral("SERVER"), a.server);
        appendAttribute(connection, QStringLiteral("DATABASE"), a.database);
        appendCredentials(connection, a.user, a.password);
        d.databaseName = connection;
        d.isolation = IsolationLevel::ReadCommitted;
        break;
    }
    case tcHFSQL: {
        d.driver = Odbc;
        d.odbcDriver = QStringLiteral("HFSQL");
        QString connection = odbcConnection(d.odbcDriver);
        appendAttribute(connection, QStringLiteral("Server Name"), a.server);
        appendAttribute(connection, QStringLiteral("Server Port"), a.dialectOrPort);
        appendAttribute(connection, QStringLiteral("Database"), a.database);
        appendCredentials(connection, a.user, a.password);
        d.databaseName = connection;
        d.isolation = IsolationLevel::ReadCommitted;
        break;
    }
    case tcODBC:
        // Checked first, since the name is handed on as databaseName without braces or escaping.
        checkDataSourceName(a.database);
        d.driver = Odbc;
        d.databaseName = a.database;
        if (!a.switchValue) {
            // The driver appends these as they stand; braces keep them one value each.
            d.userName = odbcAttributeValue(a.user);
            d.password = odbcAttributeValue(a.password);
        }
        d.isolation = IsolationLevel::ReadCommitted;
        // Only the exact text "False" forbids transactions; an empty or different text leaves them
        // allowed.
        d.noTransactions = a.charSet == QLatin1String("False");
        d.driverPackage = QStringLiteral("libqt6sql6-odbc");
        break;
    case tcSQLite:
        d.driver = QStringLiteral("QSQLITE");
        d.databaseName = a.database;
        d.password = a.password;
        d.driverPackage = QStringLiteral("libqt6sql6-sqlite");
        break;
    case tcAccess:
        if (a.switchValue && a.version == QLatin1String("ACCDB"))
            throw Error(ConnectionDescriptionText::tr(
                "A segurança de grupo de trabalho (arquivo de sistema) só "
                "se aplica a bancos MDB: desmarque a opção para abrir um "
                "banco ACCDB."));
        // User, password and workgroup file are not copied into the description's own fields; the
        // file-source options are filled from the arguments.
        d.target = ConnectionTarget::FileSource;
        d.databaseName = a.database;
        d.isolation = IsolationLevel::ReadCommitted;
        d.driverPackage = QStringLiteral("odbc-mdbtools");
        break;
    case tcCSV:
        // A blank or a tab is a delimiter in its own right.
        d.csvDelimiter = a.dialectOrPort.isEmpty() ? rawDelimiter : a.dialectOrPort;
        // Only tcDestino makes this a folder to write into; the other sides, tcNone included, are
        // treated as a source to read.
        d.target = a.side == tcDestino ? ConnectionTarget::Folder : ConnectionTarget::FileSource;
        d.databaseName = a.database;
        break;
    case tcExcel:
        d.target = a.side == tcDestino ? ConnectionTarget::Folder : ConnectionTarget::FileSource;
        d.databaseName = a.database;
        d.noTransactions = true;
        break;
    case tcParadox:
        d.target = ConnectionTarget::FileSource;
        d.databaseName = a.database;
        d.noTransactions = true;
        break;
    case tcXML:
        d.target = ConnectionTarget::XmlFolder;
        d.databaseName = rawDatabase; // used as given
        break;
    case tcCouchDB: {
        d.target = ConnectionTarget::Couch;
        bool ok = false;
        d.port = a.dialectOrPort.toInt(&ok);
        // A port that is missing or not a number becomes 0 here and raises no error, unlike for
        // PostgreSQL.
        if (!ok)
            d.port = 0;
        d.hostName = a.server;
        d.databaseName = a.database;
        d.userName = a.user;
        d.password = a.password;
        break;
    }
    }
    // A server that accepts and never answers fails the login instead of holding it.
    if (d.driver == Odbc && d.connectOptions.isEmpty())
        d.connectOptions = QStringLiteral("SQL_ATTR_LOGIN_TIMEOUT=60");
    return d;
}

} // namespace tolvaren
