#pragma once

#include "catalog/enginecatalog.h"

#include <QString>
#include <QStringList>

namespace tolvaren {

struct ConnectionDescription;

// The first line of a failure report for a kind (it ends with a blank).
QString connectionFailureHeader(TTypeConnectionDB kind);

// The numbered causes of a kind, in order; `service` adds the lines only the daemon shows.
QStringList connectionFailureCauses(TTypeConnectionDB kind, const QString &version, bool service,
                                    bool osAuthentication);

// The report: header, the driver's message, "Possiveis Causa." and the causes, joined by a
// carriage return. Kinds without causes give the header and the message only. The message
// is shown with `password` and every connection-string password removed.
QString connectionFailureReport(TTypeConnectionDB kind, const QString &version, bool service,
                                bool osAuthentication, const QString &message,
                                const QString &password = {});
QString connectionFailureReport(const ConnectionDescription &description, bool service,
                                const QString &message);

// The Debian package whose absence `message` reports for this connection (a Qt SQL driver
// or an ODBC driver that is not installed); empty when the failure has another cause.
QString missingDriverPackage(const ConnectionDescription &description, const QString &message);

// What the desktop shows instead of the cause list when a driver package is missing.
QString missingDriverReport(const ConnectionDescription &description, const QString &message,
                            const QString &package);

} // namespace tolvaren
