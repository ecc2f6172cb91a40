#pragma once

#include <QString>
#include <QStringList>

namespace tolvaren {

// The system's library folders, where client libraries are looked for (and the only places
// they are ever loaded from).
QStringList systemLibraryFolders();

// The folder of the system's Firebird installation, or empty when none is installed.
QString GetFirebirdDefaultInstance();

// The file of the system's Firebird client library (libfbclient.so.2), or empty.
QString firebirdClientLibrary();

// The warning shown when the Firebird client library is missing.
QString missingFbClientMessage(const QString &searchedFolder);

// True when the system's Firebird client library is installed; otherwise shows a warning
// that names the Debian package to install and returns false.
bool LocateFbClient();

// Bit 0 of the flags selects the user data sources, bit 1 the system ones.
enum OdbcSourceFlag { OdbcUserSources = 1, OdbcSystemSources = 2 };

struct OdbcDataSource
{
    QString name;
    QString driver; // the driver description
};

// The data sources unixODBC knows, user ones then system ones, unsorted.
QList<OdbcDataSource> odbcDataSources(int flags);

// The names of the selected data sources whose driver description contains `driverFilter`
// (all when it is empty), sorted without regard to letter case.
QStringList GetOdbcDataSources(int flags, const QString &driverFilter = {});
QStringList filterOdbcDataSources(const QList<OdbcDataSource> &sources,
                                  const QString &driverFilter);

// The ODBC drivers installed in unixODBC (odbcinst.ini section names).
QStringList odbcDrivers();

// The installed driver to use for `wanted`: itself when installed, else the first installed
// driver whose name contains it (any case), else `wanted` unchanged.
QString resolveOdbcDriver(const QString &wanted, const QStringList &installed);

} // namespace tolvaren
