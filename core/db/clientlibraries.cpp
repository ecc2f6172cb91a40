/*
 * Finds the client software that database connections need. For Firebird it searches fixed system
 * folders for the client library and warns the user when none has it. For ODBC it asks the driver
 * manager for data sources and drivers, each listing using a short-lived environment of its own,
 * and then filters the names or matches a wanted driver to an installed one.
 */
#include "db/clientlibraries.h"

#include "common/messagesink.h"
#include "db/firebirdroot.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <sql.h>
#include <sqlext.h>

namespace tolvaren {
namespace {

// Shown when the desktop starts without the Firebird client.
struct ClientLibraries
{
    Q_DECLARE_TR_FUNCTIONS(ClientLibraries)
};

// One ODBC environment for a listing, freed on every path.
class OdbcEnvironment
{
public:
    OdbcEnvironment()
    {
        // A failed allocation leaves a null handle, which the listings answer with an empty list
        // and the destructor does not free.
        if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_ENV, SQL_NULL_HANDLE, &m_env))) {
            m_env = SQL_NULL_HENV;
            return;
        }
        // ODBC requires the version to be declared before the environment is used; without it the
        // listing calls fail with a sequence error.
        SQLSetEnvAttr(m_env, SQL_ATTR_ODBC_VERSION, reinterpret_cast<SQLPOINTER>(SQL_OV_ODBC3), 0);
    }
    ~OdbcEnvironment()
    {
        if (m_env != SQL_NULL_HENV)
            SQLFreeHandle(SQL_HANDLE_ENV, m_env);
    }
    SQLHENV handle() const { return m_env; }

private:
    SQLHENV m_env = SQL_NULL_HENV;
};

QString fromOdbc(const SQLCHAR *text)
{
    return QString::fromLocal8Bit(reinterpret_cast<const char *>(text));
}

void appendSources(SQLHENV env, SQLUSMALLINT first, QList<OdbcDataSource> &out)
{
    SQLCHAR name[SQL_MAX_DSN_LENGTH + 1];
    SQLCHAR description[1024];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT descriptionLength = 0;
    SQLUSMALLINT direction = first;
    // The first call picks the user or system set, and SQL_FETCH_NEXT then stays within it. An
    // over-long description is cut but still counts as success, so its source is listed. The loop
    // ends at the end of the data and on an error alike.
    while (SQL_SUCCEEDED(SQLDataSources(env, direction, name, sizeof name, &nameLength, description,
                                        sizeof description, &descriptionLength))) {
        out.append({fromOdbc(name), fromOdbc(description)});
        direction = SQL_FETCH_NEXT;
    }
}

} // namespace

QStringList systemLibraryFolders()
{
    // The order matters: firebirdClientLibrary returns the first match, and LocateFbClient names
    // the first folder in its warning.
    return {QStringLiteral("/usr/lib/x86_64-linux-gnu"),
            QStringLiteral("/lib/x86_64-linux-gnu"),
            QStringLiteral("/usr/lib/aarch64-linux-gnu"),
            QStringLiteral("/lib/aarch64-linux-gnu"),
            QStringLiteral("/usr/lib64"),
            QStringLiteral("/usr/lib"),
            QStringLiteral("/lib")};
}

QString GetFirebirdDefaultInstance()
{
    return systemFirebirdFolder();
}

QString firebirdClientLibrary()
{
    for (const QString &folder : systemLibraryFolders()) {
        const QFileInfo file(QDir(folder).filePath(QStringLiteral("libfbclient.so.2")));
        if (file.exists())
            return file.filePath();
    }
    return {};
}

QString missingFbClientMessage(const QString &searchedFolder)
{
    // The folder is filled in after translation, so a translated text has to keep the %1 marker.
    return ClientLibraries::tr(
               "Atenção não foi encontrado a (libfbclient.so.2) em: (%1). Por favor "
               "instale o pacote Debian (libfbclient2) com o comando \"apt-get install "
               "libfbclient2\". Após instalar feche o Tolvaren e inicie novamente.")
        .arg(searchedFolder);
}

bool LocateFbClient()
{
    if (!firebirdClientLibrary().isEmpty())
        return true;
    showWarning(missingFbClientMessage(systemLibraryFolders().constFirst()));
    return false;
}

QList<OdbcDataSource> odbcDataSources(int flags)
{
    QList<OdbcDataSource> sources;
    OdbcEnvironment env;
    if (env.handle() == SQL_NULL_HENV)
        return sources;
    // The flags are independent bits. With both set, user sources come first, and a name defined
    // in both sets appears twice.
    if (flags & OdbcUserSources)
        appendSources(env.handle(), SQL_FETCH_FIRST_USER, sources);
    if (flags & OdbcSystemSources)
        appendSources(env.handle(), SQL_FETCH_FIRST_SYSTEM, sources);
    return sources;
}

QStringList filterOdbcDataSources(const QList<OdbcDataSource> &sources, const QString &driverFilter)
{
    QStringList names;
    for (const OdbcDataSource &source : sources) {
        // An empty filter keeps every source. Otherwise the driver text must contain the filter
        // with the same case, although the sorting below ignores case.
        if (driverFilter.isEmpty() || source.driver.contains(driverFilter))
            names.append(source.name);
    }
    names.sort(Qt::CaseInsensitive);
    return names;
}

QStringList GetOdbcDataSources(int flags, const QString &driverFilter)
{
    return filterOdbcDataSources(odbcDataSources(flags), driverFilter);
}

QStringList odbcDrivers()
{
    QStringList drivers;
    OdbcEnvironment env;
    if (env.handle() == SQL_NULL_HENV)
        return drivers;
    SQLCHAR name[512];
    SQLCHAR attributes[2048];
    SQLSMALLINT nameLength = 0;
    SQLSMALLINT attributesLength = 0;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    while (SQL_SUCCEEDED(SQLDrivers(env.handle(), direction, name, sizeof name, &nameLength,
                                    attributes, sizeof attributes, &attributesLength))) {
        // Only the name is kept; the attributes buffer just receives what SQLDrivers reports
        // beside it.
        drivers.append(fromOdbc(name));
        direction = SQL_FETCH_NEXT;
    }
    return drivers;
}

QString resolveOdbcDriver(const QString &wanted, const QStringList &installed)
{
    // An exact name wins over a partial one found earlier in the list. Failing that, the first
    // driver containing the text in any case is taken, so "firebird" finds "Firebird ODBC".
    if (installed.contains(wanted))
        return wanted;
    for (const QString &driver : installed) {
        if (driver.contains(wanted, Qt::CaseInsensitive))
            return driver;
    }
    // With no match the wanted name is returned unchanged, so a result does not prove that the
    // driver is installed.
    return wanted;
}

} // namespace tolvaren
