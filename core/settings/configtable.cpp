/*
 * Reads and writes settings as name and value rows of one database table, and supplies defaults
 * for names that have no row. Two constant tables list the known keys; configDefaults joins them
 * once, and configDefaultValue and InitDefaultConfig both work from that list. GetConfigValue
 * looks a name up through readValue and turns a miss into an insert, so reading a setting can
 * write to the database. SetConfigValue replaces or creates a row in one statement. Each commit is
 * explicit through a TransactionGuard, and leaving by an exception skips it. The overloads without
 * a connection use the one registered under the data module's name.
 */
#include "settings/configtable.h"

#include "common/error.h"
#include "common/homefolder.h"
#include "datamodule/dmtolvaren.h"
#include "db/transactionguard.h"

#include <QCoreApplication>
#include <QDir>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <optional>

namespace tolvaren {

namespace {

// Told to the user about the settings table.
struct Settings
{
    // Supplies a static tr() with the context "Settings" without a QObject base, so the free
    // functions below can translate their messages.
    Q_DECLARE_TR_FUNCTIONS(Settings)
};

// Plain pointers rather than QString let both tables be constexpr; configDefaults converts them to
// QString on first use.
struct Row
{
    const char *key;
    const char *value;
    // When set, `value` is ignored and the folder is worked out at the moment of use, since it is
    // not known at compile time.
    bool programFolder;
};

// Keys that InitDefaultConfig creates, in its order; `programFolder` rows take the folder.
constexpr Row initRows[] = {
    {"FORMATDATE_FIREBIRD", "mm/dd/yyyy", false},
    {"FORMATTIME_FIREBIRD", "hh:mm:ss", false},
    {"FORMATTIMESTAMP_FIREBIRD", "mm/dd/yyyy hh:mm:ss", false},
    {"BLKINS_CAMARQ_FISICO_FB", "", true},
    {"BLKINS_CAMARQ_MAPEADO_FB", "", true},
    {"FORMATDATE_INTERBASE", "mm/dd/yyyy", false},
    {"FORMATTIME_INTERBASE", "hh:mm:ss", false},
    {"FORMATTIMESTAMP_INTERBASE", "mm/dd/yyyy hh:mm:ss", false},
    {"DEFAULT_COLCHET_ODBC_ORG", "N", false},
    {"DEFAULT_COLCHET_GERAL_DEST", "N", false},
    {"DEFAULT_REGIST_VALID", "0", false},
    {"DEFAULT_OWNER_SYBASE_OR", "S", false},
    {"PREFIXO_TABELAS_DEST", "", false},
    {"EXPORT_VALUES_BLOB_STRING", "N", false},
    {"CONVERT_STRING_LOWER_UPPER", "Normal", false},
    {"ATIVA_CONTROLE_USUARIO", "N", false},
    {"ATIVAR_SERVICE", "N", false},
    {"ATIVAR_FORM_VARIAVEIS", "N", false},
    {"TRUNCATE_FIELD_STRING", "N", false},
    {"NUMERO_MAX_LOGS", "10", false},
    {"TRIM_FIELD_STRING", "S", false},
    {"CONVERT_TABLE_LOWER_UPPER", "Normal", false},
    {"FORMATDATETIME_SQLSERVER", "mm/dd/yyyy hh:mm:ss", false},
    {"FORMATTIME_SQLSERVER", "hh:mm:ss", false},
    {"FORMATDATE_SQLSERVER", "mm/dd/yyyy", false},
    {"SCHEMA_CREATE_TABLE_SQLSERVER", "dbo", false},
    {"BLKINS_CAMARQ_FISICO_SQLSVR", "", true},
    {"BLKINS_CAMARQ_MAPEADO_SQLSVR", "", true},
    {"BLKINS_REMOV_ARQCSV_SQLSVR", "S", false},
    {"BLKINS_CODEPAGE_SQLSERVER", "", false},
    {"FORMATDATE_POSTGRESQL", "yyyy-mm-dd", false},
    {"FORMATTIME_POSTGRESQL", "hh:mm:ss", false},
    {"FORMATTIMESTAMP_POSTGRESQL", "yyyy-mm-dd hh:mm:ss", false},
    {"SCHEMA_CREATE_TABLE_POSTGRESQL", "public", false},
    {"BLKINS_CAMARQ_FISICO_POSTGRES", "", true},
    {"BLKINS_CAMARQ_MAPEADO_POSTGRES", "", true},
    {"BLKINS_DELIMINITADOR_POSTGRES", ";", false},
    {"BLKINS_REMOV_ARQCSV_POSTGRES", "S", false},
    {"FORMATDATE_ORACLE", "yyyy-mm-dd hh:mm:ss", false},
    {"FORMATTIMESTAMP_ORACLE", "yyyy-mm-dd hh:mm:ss.zzz", false},
    {"FORMATTODATE_ORACLE", "YYYY-MM-DD HH24:MI:SS", false},
    {"FORMATTOTIMESTAMP_ORACLE", "YYYY-MM-DD HH24:MI:SS.FF", false},
    {"SCHEMA_CREATE_TABLE_ORACLE", "system", false},
    {"OWNER_TABLE_ORACLE", "N", false},
    {"BLKINS_CAMARQ_FISICO_ORACLE", "", true},
    {"BLKINS_CAMARQ_MAPEADO_ORACLE", "", true},
    {"BLKINS_DELIMINITADOR_ORACLE", "|", false},
    {"BLKINS_REMOV_ARQCSV_ORACLE", "S", false},
    {"FORMATDATE_ACCESS", "mm/dd/yyyy", false},
    {"FORMATTIME_ACCESS", "hh:mm:ss", false},
    {"FORMATTIMESTAMP_ACCESS", "mm/dd/yyyy hh:mm:ss", false},
    {"FORMATDATE_SQLITE", "mm/dd/yyyy", false},
    {"FORMATTIME_SQLITE", "hh:mm:ss", false},
    {"FORMATDATETIME_SQLITE", "mm/dd/yyyy hh:mm:ss", false},
    {"FORMATDATE_CSV", "YYYY-MM-DD", false},
    {"FORMATTIME_CSV", "HH:NN:SS", false},
    {"FORMATDATETIME_CSV", "YYYY-MM-DD HH:NN:SS", false},
    {"FORMATNUMERIC_CSV", "0.00", false},
    {"DECIMALSEPARATOR_CSV", ".", false},
    {"FORMATDATE_ODBC", "mm/dd/yyyy", false},
    {"FORMATTIME_ODBC", "hh:mm:ss", false},
    {"FORMATDATETIME_ODBC", "yyyy-mm-dd hh:nn:ss", false},
    {"FORMATDATE_MYSQL", "yyyy-mm-dd", false},
    {"FORMATTIME_MYSQL", "hh:mm:ss", false},
    {"FORMATTIMESTAMP_MYSQL", "yyyy-mm-dd hh:mm:ss", false},
    {"BLKINS_CAMARQ_FISICO_MYSQL", "", true},
    {"BLKINS_CAMARQ_MAPEADO_MYSQL", "", true},
    {"BLKINS_DELIMINITADOR_MYSQL", "||", false},
    {"BLKINS_REMOV_ARQCSV_MYSQL", "S", false},
    {"CHARACTER_ESCAPE_MYSQL", "", false},
    {"FORMATDATE_EXCEL", "YYYY-MM-DD", false},
    {"FORMATTIME_EXCEL", "HH:NN:SS", false},
    {"FORMATDATETIME_EXCEL", "YYYY-MM-DD HH:NN:SS", false},
    {"FORMATNUMERIC_EXCEL", "0.00", false},
    {"DECIMALSEPARATOR_EXCEL", ".", false},
    {"USE_PROXY_SERVER", "N", false},
    {"PROXY_SERVER", "192.168.0.1", false},
    {"PROXY_PORT", "3128", false},
    {"USE_AUTHENTIC_PROXY_SERVER", "N", false},
    {"USERNAME_PROXY_SERVER", "", false},
    {"PASSWORD_PROXY_SERVER", "", false}, // sealed with ScrambleText when set
    {"FORMATDATE_HFSQL", "YYYYMMDD", false},
    {"FORMATTIME_HFSQL", "HHMMSS", false},
    {"FORMATDATETIME_HFSQL", "YYYYMMDDHHmmSS", false},
};

// Keys that come into being when a reader first asks for them.
constexpr Row readerRows[] = {
    {"BLKINS_DELIMINITADOR_SQLSVR", ";", false},
    {"OWNER_TABLE_SYBASE_OR", "", false},
    {"FORMATDATE_COUCHDB", "YYYY-MM-DD", false},
    {"FORMATTIME_COUCHDB", "HH:NN:SS", false},
    {"FORMATDATETIME_COUCHDB", "YYYY-MM-DD HH:NN:SS", false},
    {"FORMATNUMERIC_COUCHDB", "0.00", false},
    {"DECIMALSEPARATOR_COUCHDB", ".", false},
    {"EXPORT_VALUE_NULL_COUCHDB", "S", false},
    // The most that one answer of a CouchDB server (a document, a list, an attachment) may
    // hold, in MB.
    {"COUCHDB_TAMANHO_MAXIMO_MB", "128", false},
};

// absolutePath() normally leaves off the last separator, so it is added here: "/opt/app" becomes
// "/opt/app/", and a file name can be appended directly.
QString programFolder()
{
    return QDir(homeFolder()).absolutePath() + QLatin1Char('/');
}

// The false argument keeps Qt from opening a closed connection as a side effect: the caller gets
// the connection in whatever state it is in.
QSqlDatabase repository()
{
    return QSqlDatabase::database(TDMTolvaren::SQLConectionBaseTolvar, false);
}

// Tells a missing row (nullopt) from a row with an empty value. GetConfigValue depends on the
// difference: only a missing row leads to an insert. The text is returned untrimmed, and database
// errors are thrown, never reported as a missing row.
std::optional<QString> readValue(const QSqlDatabase &db, const QString &name)
{
    QSqlQuery query(db);
    // Has to be set before the query runs. One row is read once, so the driver need not keep
    // results for moving backwards.
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("SELECT ZARN_CONFIGURACAO_VALOR FROM ZARN_CONFIGURACAO "
                                      "WHERE ZARN_CONFIGURACAO_NOME = ?"))) {
        throw Error(query.lastError().text());
    }
    query.addBindValue(name);
    if (!query.exec())
        throw Error(query.lastError().text());
    if (!query.next())
        return std::nullopt;
    // A NULL column turns into an empty string here, so the row still counts as stored and the
    // default does not replace it.
    return query.value(0).toString();
}

} // namespace

const QList<ConfigDefault> &configDefaults()
{
    // Built by the first call and kept for the life of the program, so the returned reference
    // stays valid. The initialization of a local static is thread-safe.
    static const QList<ConfigDefault> defaults = [] {
        QList<ConfigDefault> list;
        for (const Row &row : initRows)
            list.append({QString::fromUtf8(row.key), QString::fromUtf8(row.value),
                         row.programFolder, true});
        for (const Row &row : readerRows)
            list.append({QString::fromUtf8(row.key), QString::fromUtf8(row.value),
                         row.programFolder, false});
        return list;
    }();
    return defaults;
}

// The search is an exact, case-sensitive match without trimming: "NUMERO_MAX_LOGS" gives "10",
// while " NUMERO_MAX_LOGS" gives an empty string. It never touches the database, so the result may
// differ from what is stored.
QString configDefaultValue(const QString &key)
{
    for (const ConfigDefault &entry : configDefaults()) {
        if (entry.key == key)
            return entry.programFolder ? programFolder() : entry.value;
    }
    return {};
}

// Three outcomes: the stored value, the default after a successful insert, or the value found by a
// second read after a failed insert. Only the stored forms are trimmed on return. With the default
// " N ", the call that creates the key returns " N " and later calls return "N".
QString GetConfigValue(const QString &key, const QString &defaultValue, QSqlDatabase db,
                       bool ownTransaction)
{
    const QString name = key.trimmed();
    TransactionGuard transaction(db, ownTransaction);
    if (const std::optional<QString> stored = readValue(db, name)) {
        transaction.commit();
        return stored->trimmed();
    }
    QSqlQuery insert(db);
    // The && skips binding and execution when prepare fails. The comma expression binds the name,
    // then the value, in the order of the placeholders, and yields the result of exec().
    const bool inserted =
        insert.prepare(QStringLiteral("INSERT INTO ZARN_CONFIGURACAO (ZARN_CONFIGURACAO_NOME, "
                                      "ZARN_CONFIGURACAO_VALOR) VALUES (?, ?)")) &&
        (insert.addBindValue(name), insert.addBindValue(defaultValue.trimmed()), insert.exec());
    if (inserted) {
        transaction.commit();
        return defaultValue;
    }
    // Another station may have created the key at the same moment: its value wins.
    const QString message = insert.lastError().text();
    // The message was copied first so that it still describes the failed insert. With
    // ownTransaction, the rollback also ends the transaction whose view may predate the other
    // station's row, letting the next read find it.
    transaction.rollback();
    if (const std::optional<QString> stored = readValue(db, name))
        return stored->trimmed();
    // Reached only when the insert failed and the key is still absent, so the cause was not a
    // competing insert. The two-argument arg() fills both places in one pass; a "%2" inside the
    // name would not be replaced.
    throw Error(Settings::tr("Erro ao gravar a configuração %1: %2").arg(name, message));
}

void SetConfigValue(const QString &key, const QString &value, QSqlDatabase db)
{
    const QString name = key.trimmed();
    // Every throw below leaves before commit(), so the guard goes out of scope uncommitted and the
    // old value stays.
    TransactionGuard transaction(db);
    QSqlQuery query(db);
    // A key that nobody has read yet is created, so that a save is never dropped.
    if (!query.prepare(QStringLiteral(
            "UPDATE OR INSERT INTO ZARN_CONFIGURACAO (ZARN_CONFIGURACAO_NOME, "
            "ZARN_CONFIGURACAO_VALOR) VALUES (?, ?) MATCHING (ZARN_CONFIGURACAO_NOME)"))) {
        throw Error(Settings::tr("Erro ao gravar a configuração %1: %2")
                        .arg(name, query.lastError().text()));
    }
    query.addBindValue(name);
    // Trimmed like the default in GetConfigValue, so both ways of writing store the same form. A
    // value of blanks only is stored as empty; the row is not removed.
    query.addBindValue(value.trimmed());
    if (!query.exec()) {
        throw Error(Settings::tr("Erro ao gravar a configuração %1: %2")
                        .arg(name, query.lastError().text()));
    }
    transaction.commit();
}

void SetConfigValue(const QString &key, const QString &value)
{
    SetConfigValue(key, value, repository());
}

void InitDefaultConfig(QSqlDatabase db)
{
    // One transaction for the whole set; when another station fills the table at the same
    // time, the key-by-key path takes over and keeps what it stored.
    try {
        TransactionGuard transaction(db);
        QSqlQuery existing(db);
        existing.setForwardOnly(true);
        if (!existing.exec(QStringLiteral("SELECT ZARN_CONFIGURACAO_NOME FROM ZARN_CONFIGURACAO")))
            throw Error(existing.lastError().text());
        // The names are collected up front so that presence is tested in memory, without one query
        // per key. Trimming makes a name stored with padding blanks count as present; the
        // comparison is case-sensitive.
        QSet<QString> names;
        while (existing.next())
            names.insert(existing.value(0).toString().trimmed());
        QSqlQuery insert(db);
        if (!insert.prepare(QStringLiteral("INSERT INTO ZARN_CONFIGURACAO (ZARN_CONFIGURACAO_NOME, "
                                           "ZARN_CONFIGURACAO_VALOR) VALUES (?, ?)")))
            throw Error(insert.lastError().text());
        for (const ConfigDefault &entry : configDefaults()) {
            // Reader keys are passed over even when absent; GetConfigValue creates those with the
            // default its caller passes.
            if (!entry.createdByInit || names.contains(entry.key))
                continue;
            // The statement is prepared once and filled again for each key, so the values are set
            // by position: 0 is the name, 1 the value.
            insert.bindValue(0, entry.key);
            insert.bindValue(1, entry.programFolder ? programFolder() : entry.value);
            if (!insert.exec())
                throw Error(insert.lastError().text());
        }
        // Assigning an empty query releases the prepared insert before the transaction ends.
        insert = QSqlQuery();
        transaction.commit();
        return;
    } catch (const Error &) {
    }
    // Runs after any Error above, by which time the guard has left its scope and the batch is
    // undone. Each key now gets its own transaction, and GetConfigValue accepts a row that
    // appeared meanwhile. An Error here reaches the caller, and keys committed before it stay in
    // the table.
    for (const ConfigDefault &entry : configDefaults()) {
        if (entry.createdByInit)
            GetConfigValue(entry.key, entry.programFolder ? programFolder() : entry.value, db,
                           true);
    }
}

void InitDefaultConfig()
{
    InitDefaultConfig(repository());
}

} // namespace tolvaren
