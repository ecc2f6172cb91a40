#pragma once

#include <QString>

namespace tolvaren {

class SettingsFile;
struct FirebirdCreateOptions;

// The arguments of CreateRepositoryDatabase as texts, the way the project browser passes them.
struct RepositoryCreateArguments
{
    QString Database;
    QString UserName;
    QString Password;
    QString PageSize;
    QString CharSet;
    QString Dialect;
};

// The engine's default administrator password; a setting of the settings file (section
// "CriacaoBaseTolvaren", key "SenhaAdministrador") so that a site can change it.
QString defaultAdministratorPassword(const SettingsFile &settings);

// What the project browser passes when its path field is empty: Dados/Tolvaren.GDB in the
// home folder (the folder is created), no host when our Firebird root serves the home
// folder (embedded engine) and "127.0.0.1" otherwise, user "SYSDBA", the default
// administrator password, "ISO8859_1", dialect "3" and page size "8192".
RepositoryCreateArguments defaultRepositoryCreateArguments(const SettingsFile &settings);

// Makes a new, empty repository: the database file through the client API, then the base
// schema. A local file is also brought through every upgrade step before it takes its name,
// so that no kill can leave a half-made repository there; a server's database gets its steps
// at the first connection. Every failure has been shown (through the message sink) when it
// returns false: a missing argument, an existing file, a missing client library or a failing
// statement.
bool CreateRepositoryDatabase(const QString &Database, const QString &UserName,
                              const QString &Password, const QString &PageSize,
                              const QString &CharSet, const QString &Dialect);
bool CreateRepositoryDatabase(const RepositoryCreateArguments &arguments);

// The database with the base schema alone, the schema that the upgrade steps start from (a
// server's new repository, or one that an earlier version left). Raises Error.
void createBaseRepository(const FirebirdCreateOptions &options);

} // namespace tolvaren
