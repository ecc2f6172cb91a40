#pragma once

#include <QString>

namespace tolvaren {

struct FirebirdCreateOptions
{
    QString database;  // "path" (embedded) or "host:path" / "host/port:path"
    QString user = QStringLiteral("SYSDBA");
    QString password;
    QString characterSet = QStringLiteral("ISO8859_1");
    int pageSize = 8192;
    int dialect = 3;
};

// Creates an empty database through the Firebird client library (the Qt driver cannot
// create one). Raises tolvaren::Error with the server's message on failure. The client
// library is loaded on first use so that FIREBIRD can be set before it reads its root.
void createFirebirdDatabase(const FirebirdCreateOptions &options);

// The statement that createFirebirdDatabase() runs, with every text quoted; the password
// is left out unless `withPassword` (texts shown to the user never carry it).
QString firebirdCreateStatement(const FirebirdCreateOptions &options, bool withPassword);

} // namespace tolvaren
