#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace tolvaren {

// The shared settings of ZARN_CONFIGURACAO: one row per name with a text value, read by
// every station and both programs. No cache: every call reads the table again.

struct ConfigDefault
{
    QString key;
    QString value;              // the default; ignored when programFolder is set
    bool programFolder = false; // the default is the program's folder at the moment of creation
    bool createdByInit = true;  // false for the keys that only their first reader creates
};

// Every key with its default, the keys that InitDefaultConfig creates first, in their order.
const QList<ConfigDefault> &configDefaults();
// The default of a key as the table gives it (the program folder filled in); empty for a
// key the table does not hold.
QString configDefaultValue(const QString &key);

// The stored value of the key, trimmed. A missing key is inserted with the trimmed default
// and the default is returned unchanged; when another station inserts the same key at the
// same moment, the value it stored is returned. With `ownTransaction` the read and the
// insert run in a transaction of their own that is committed before returning (and rolled
// back on failure). Failures raise tolvaren::Error with the database's message.
QString GetConfigValue(const QString &key, const QString &defaultValue, QSqlDatabase db,
                       bool ownTransaction = false);

// Writes the trimmed value of the key, creating the key when it does not exist yet, in a
// transaction of its own. On failure the transaction is rolled back and tolvaren::Error
// raised, so that a save is never lost silently.
void SetConfigValue(const QString &key, const QString &value, QSqlDatabase db);
// The same on the data module's repository connection.
void SetConfigValue(const QString &key, const QString &value);

// Creates, in one transaction, every key of configDefaults() marked createdByInit that is
// missing, with its default; existing keys keep their values. Rolls back and raises
// tolvaren::Error on failure.
void InitDefaultConfig(QSqlDatabase db);
void InitDefaultConfig();

} // namespace tolvaren
