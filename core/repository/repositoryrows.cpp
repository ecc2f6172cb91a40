/*
 * Reads and writes single facts of the repository database: conversion tables, dictionary entries,
 * mapping settings, generator values, the server's clock and history rows. Table lookups go
 * through run() to runRepositoryQuery, which throws Error, and turn a missing row into 0, false or
 * an empty text. Changes to rows are handed as a list to runInTransaction, which shows the error
 * and answers false instead of throwing. Several lookups take no project id and use the one in
 * currentConnections(), so they follow whichever project is current at the call.
 */
#include "repository/repositoryrows.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/homefolder.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "db/sqlerrortext.h"
#include "db/transactionguard.h"
#include "repository/projectcopy.h"
#include "text/textutils.h"

#include <QCoreApplication>
#include <QDir>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {
namespace {

// Messages of the repository's shared routines.
struct RepositoryRows
{
    Q_DECLARE_TR_FUNCTIONS(RepositoryRows)
};

QSqlDatabase orDefault(QSqlDatabase db)
{
    return db.isValid() ? db : repositoryConnection();
}

QString textOf(const QVariant &value)
{
    // A text that the driver delivers as bytes is decoded as UTF-8; any other type goes through
    // QVariant's own conversion.
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

QSqlQuery run(QSqlDatabase db, const QString &sql, const QVariantList &params = {})
{
    return runRepositoryQuery(db, sql, params);
}

// Generator names come from our own code, never from users; anything else is refused
// because a name cannot be bound as a parameter.
QString checkedGenerator(const QString &name)
{
    // One letter and up to 62 more characters make 63 at most. GEN_CAMPOS_ID_7 passes; an empty
    // name, a leading digit, a blank or a quote does not.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z][A-Za-z0-9_$]{0,62}$"));
    if (!plain.match(name).hasMatch())
        throw Error(QStringLiteral("Nome de generator inválido: %1").arg(name));
    return name;
}

// Runs statements in one transaction; a failure is shown as an error dialog and rolled back.
bool runInTransaction(QSqlDatabase db, const QList<QPair<QString, QVariantList>> &statements)
{
    try {
        // The guard lives inside the try block, so it is gone before the handler opens the dialog,
        // and its transaction does not stay open while the user reads the message.
        TransactionGuard transaction(db, false);
        if (!transaction.begin())
            throw Error(sqlErrorText(db.lastError()));
        for (const auto &statement : statements) {
            QSqlQuery query(db);
            if (!query.prepare(statement.first))
                throw Error(sqlErrorText(query.lastError()));
            // Values are positional: their order in the list must be that of the question marks in
            // the statement.
            for (const QVariant &value : statement.second)
                query.addBindValue(value);
            if (!query.exec())
                throw Error(sqlErrorText(query.lastError()));
        }
        transaction.commit();
    } catch (const Error &error) {
        showError(error.message());
        return false;
    }
    return true;
}

} // namespace

QSqlDatabase repositoryConnection()
{
    return QSqlDatabase::database(TDMTolvaren::SQLConectionBaseTolvar, false);
}

QSqlQuery runRepositoryQuery(QSqlDatabase db, const QString &sql, const QVariantList &params)
{
    QSqlQuery query(db.isValid() ? db : repositoryConnection());
    query.setForwardOnly(true);
    if (!query.prepare(sql))
        throw Error(sqlErrorText(query.lastError()));
    for (const QVariant &value : params)
        query.addBindValue(value);
    if (!query.exec())
        throw Error(sqlErrorText(query.lastError()));
    return query;
}

// A row with CLIENTES and 12 gives CLIENTES(12) plus a carriage return. The return also follows
// the last entry, so splitting the text yields one empty piece at the end.
QString GetVerifiedTables(QSqlDatabase db)
{
    QSqlQuery query = run(orDefault(db),
                          QStringLiteral("SELECT ZARN_CONVERSAO_TABELA_DESTINO, "
                                         "ZARN_CONVERSAO_TABELAS_ID FROM ZARN_CONVERSAO_TABELAS "
                                         "WHERE ZARN_CONVERSAO_ID = ? AND "
                                         "ZARN_CONVERSAO_VERIFICADO = 'S' AND "
                                         "ZARN_CONVERSAO_TABELA_ORIGEM IS NOT NULL "
                                         "ORDER BY ZARN_CONVERSAO_ORDEM"),
                          {currentConnections().CurrentProjectId});
    QString out;
    while (query.next())
        out += (query.value(0).toString() + QLatin1Char('(') + query.value(1).toString() +
                QLatin1Char(')'))
                   .trimmed() +
               QLatin1Char('\r');
    return out;
}

QString GetDestinationTables(QSqlDatabase db)
{
    QSqlQuery query = run(orDefault(db),
                          QStringLiteral("SELECT ZARN_CONVERSAO_TABELA_DESTINO FROM "
                                         "ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_ID = ? "
                                         "ORDER BY ZARN_CONVERSAO_ORDEM"),
                          {currentConnections().CurrentProjectId});
    QStringList names;
    while (query.next())
        names << query.value(0).toString().trimmed();
    return names.join(QLatin1Char('\r'));
}

// 0 stands for no match, so callers must test for it before using the result as a key. When
// several tables share the target name, the first row delivered decides, as the query sets no
// order.
int FindConversionTableId(const QString &tableName, QSqlDatabase db)
{
    QSqlQuery query = run(orDefault(db),
                          QStringLiteral("SELECT ZARN_CONVERSAO_TABELAS_ID FROM "
                                         "ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_ID = ? AND "
                                         "ZARN_CONVERSAO_TABELA_DESTINO = ?"),
                          {currentConnections().CurrentProjectId, tableName.trimmed()});
    return query.next() ? query.value(0).toInt() : 0;
}

QString GetConversionName(int projectId, int selector, QSqlDatabase db)
{
    if (selector != 1)
        return {};
    QSqlQuery query = run(orDefault(db),
                          QStringLiteral("SELECT ZARN_CONVERSAO FROM ZARN_CONVERSAO WHERE "
                                         "ZARN_CONVERSAO_ID = ?"),
                          {projectId});
    return query.next() ? query.value(0).toString().trimmed() : QString();
}

QString GetIgnoredExceptions(int projectId, QSqlDatabase db)
{
    QSqlQuery query = run(orDefault(db),
                          QStringLiteral("SELECT ZARN_EXCEPTION_IGNORE_MESSAGE FROM "
                                         "ZARN_EXCEPTION_IGNORE WHERE ZARN_CONVERSAO_ID = ? AND "
                                         "ZARN_EXCEPTION_IGNORE_ACTIVE = 'S'"),
                          {projectId});
    QString out;
    while (query.next())
        out += query.value(0).toString().trimmed() + QStringLiteral("\r\n");
    return out;
}

int GetDictionaryId(const QString &tableName, QSqlDatabase db)
{
    QSqlQuery query = run(orDefault(db),
                          QStringLiteral("SELECT ZARN_DICIONARIO_ID FROM ZARN_DICIONARIO WHERE "
                                         "ZARN_DICIONARIO_TABELA = ?"),
                          {tableName.trimmed()});
    return query.next() ? query.value(0).toInt() : 0;
}

bool DictionaryItemExists(int dictionaryId, const QString &fieldName, QSqlDatabase db)
{
    QSqlQuery query =
        run(orDefault(db),
            QStringLiteral("SELECT COUNT(*) FROM ZARN_DICIONARIO_ITEM WHERE "
                           "ZARN_DICIONARIO_ID = ? AND ZARN_DICIONARIO_ITEM_CAMPO = ?"),
            {dictionaryId, fieldName.trimmed()});
    // COUNT(*) delivers a row even when nothing matches, so the number decides, not the presence
    // of a row.
    return query.next() && query.value(0).toInt() > 0;
}

// Joins item and dictionary so that the caller needs no dictionary id. The description passes
// through textOf, which also copes with a value that arrives as bytes.
QString GetDictionaryFieldDescription(const QString &tableName, const QString &fieldName,
                                      QSqlDatabase db)
{
    QSqlQuery query = run(orDefault(db),
                          QStringLiteral("SELECT I.ZARN_DICIONARIO_ITEM_DESCRICAO FROM "
                                         "ZARN_DICIONARIO_ITEM I JOIN ZARN_DICIONARIO D ON "
                                         "D.ZARN_DICIONARIO_ID = I.ZARN_DICIONARIO_ID WHERE "
                                         "D.ZARN_DICIONARIO_TABELA = ? AND "
                                         "I.ZARN_DICIONARIO_ITEM_CAMPO = ?"),
                          {tableName.trimmed(), fieldName.trimmed()});
    return query.next() ? textOf(query.value(0)) : QString();
}

QString GetFromToSettingValue(int settingId, int selector, QSqlDatabase db)
{
    // The position is the contract: selector 1 reads the first entry and 6 the last, through
    // columns[selector - 1]. A new column belongs at the end, and the range test below has to grow
    // with it.
    static const char *const columns[] = {"ZARN_FROMTO_SETTINGS_TABLE_T",
                                          "ZARN_CONVERSAO_TABELAS_ID",
                                          "ZARN_CONVERSAO_ID",
                                          "ZARN_FROMTO_SETTINGS_FIELD_T_GT",
                                          "ZARN_FROMTO_SETTINGS_ALIAS",
                                          "ZARN_FROMTO_SETTINGS_PATHFILE"};
    if (selector < 1 || selector > 6)
        return {};
    // A column name cannot be bound, so it is put into the text; it comes from the fixed list
    // above, never from the caller.
    QSqlQuery query = run(orDefault(db),
                          QStringLiteral("SELECT %1 FROM ZARN_FROMTO_SETTINGS WHERE "
                                         "ZARN_FROMTO_SETTINGS_ID = ?")
                              .arg(QLatin1String(columns[selector - 1])),
                          {settingId});
    return query.next() ? query.value(0).toString() : QString();
}

QString GetFromToSettingPathFile(int settingId, QSqlDatabase db)
{
    return GetFromToSettingValue(settingId, 6, db);
}

QString GetFromToFolder()
{
    QString folder = homeFolder().trimmed();
    // The separator is added only when missing: /srv/data and /srv/data/ both give
    // /srv/data/Depara/. The folder is not created here.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder + QStringLiteral("Depara/");
}

// Each successful read moves the generator on by one. Generators stand outside transactions in
// Firebird, so a number drawn before a later failure is not given back and gaps are normal.
int NextGeneratorValue(int number, QSqlDatabase db, QStringList *log, const QString &flag,
                       const QString &generatorName)
{
    if (flag == QLatin1String("N"))
        return 0;
    try {
        // With number 7 and a blank name the generator is GEN_CAMPOS_ID_7. A given name is put
        // into the SQL text, hence the check.
        const QString name = generatorName.trimmed().isEmpty()
                                 ? QStringLiteral("GEN_CAMPOS_ID_%1").arg(number)
                                 : checkedGenerator(generatorName.trimmed());
        TransactionGuard transaction(db, false);
        if (!transaction.begin())
            throw Error(sqlErrorText(db.lastError()));
        int value = 0;
        {
            // This block ends the query before the commit, so it leaves no open cursor on the
            // transaction. RDB$DATABASE has a single row, so GEN_ID advances once.
            QSqlQuery query(db);
            if (!query.exec(QStringLiteral("SELECT GEN_ID(%1, 1) SEQ_CAMPO_ID FROM RDB$DATABASE")
                                .arg(name)) ||
                !query.next())
                throw Error(sqlErrorText(query.lastError()));
            value = query.value(0).toInt();
        }
        transaction.commit();
        return value;
    } catch (const Error &error) {
        const QString line =
            QStringLiteral("Ocorreu o Seguinte erro ao Retornar Seq. Tabela Conv: ") +
            error.message();
        if (log)
            log->append(line);
        throw Error(line);
    }
}

// A blank name is refused by checkedGenerator, as no name is derived here. The handle is used as
// passed, without falling back to the repository connection.
int GetNewId(const QString &generatorName, QSqlDatabase db)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT GEN_ID(%1, 1) SEQ_CAMPO_ID FROM RDB$DATABASE")
                        .arg(checkedGenerator(generatorName.trimmed()))) ||
        !query.next())
        throw Error(sqlErrorText(query.lastError()));
    return query.value(0).toInt();
}

QDateTime GetServerDateTime(QSqlDatabase db, int kind)
{
    if (kind != 1 && kind != 2)
        return {};
    if (!db.isValid() || !db.isOpen())
        throw Error(RepositoryRows::tr("Conexão com a Base de Conhecimento não está aberta."));
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT CAST('NOW' AS TIMESTAMP) DATA_HORA_SERVER FROM "
                                   "RDB$DATABASE")) ||
        !query.next())
        throw Error(sqlErrorText(query.lastError()));
    const QDateTime value = query.value(0).toDateTime();
    // For kind 1 the time is cut off: 14:30 becomes 00:00 of the same day.
    return kind == 2 ? value : QDateTime(value.date(), QTime(0, 0));
}

// Failures are shown by runInTransaction and its result is dropped, so the caller does not learn
// of them. Starting again clears the earlier end stamp, so a table under way has a start and no
// end; other kinds change nothing.
void StampConversionTable(QSqlDatabase db, int tableId, int kind)
{
    if (kind == 1)
        runInTransaction(db, {{QStringLiteral("UPDATE ZARN_CONVERSAO_TABELAS SET "
                                              "ZARN_CONVERSAO_TABELAS_INI_CNV = "
                                              "CAST('NOW' AS TIMESTAMP), "
                                              "ZARN_CONVERSAO_TABELAS_TER_CNV = NULL WHERE "
                                              "ZARN_CONVERSAO_TABELAS_ID = ?"),
                               {tableId}}});
    else if (kind == 2)
        runInTransaction(db, {{QStringLiteral("UPDATE ZARN_CONVERSAO_TABELAS SET "
                                              "ZARN_CONVERSAO_TABELAS_TER_CNV = "
                                              "CAST('NOW' AS TIMESTAMP) WHERE "
                                              "ZARN_CONVERSAO_TABELAS_ID = ?"),
                               {tableId}}});
}

// The flag is stored as passed apart from trimming, and only S selects the first message. One
// UPDATE covers all tables of the project through the subquery, and no success message follows a
// failure.
void SetAllTriggersActive(const QString &flag, int projectId, QSqlDatabase db)
{
    const QString value = flag.trimmed();
    if (!runInTransaction(orDefault(db),
                          {{QStringLiteral("UPDATE ZARN_CONVERSAO_GATILHOS SET "
                                           "ZARN_CONVERSAO_GATILHOS_ATIVO = ? WHERE "
                                           "ZARN_CONVERSAO_TABELAS_ID IN (SELECT "
                                           "ZARN_CONVERSAO_TABELAS_ID FROM "
                                           "ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_ID = ?)"),
                            {value, projectId}}}))
        return;
    showInformation(value == QLatin1String("S")
                        ? RepositoryRows::tr("Gatilhos Ativados com Sucesso.")
                        : RepositoryRows::tr("Gatilhos Inativados com Sucesso."));
}

// Works in two phases: the copy statements are first built and collected, then run in list order
// in one transaction. The table's row comes first because its new id is the parent of the other
// rows.
int InsertConversionTable(int targetProjectId, int sourceTableId, QSqlDatabase db)
{
    db = orDefault(db);
    // Every column is copied, read from the tables themselves, so that no flag of the table,
    // its fields, scripts or value mappings is left behind, also those later upgrades add.
    const QString tableColumn = QStringLiteral("ZARN_CONVERSAO_TABELAS_ID");
    const QString ofTable = QStringLiteral("ZARN_CONVERSAO_TABELAS_ID = %1").arg(sourceTableId);
    int newId = 0;
    QList<QPair<QString, QVariantList>> statements;
    try {
        int rowId = 0;
        QString unused;
        // Appends one copy statement and returns the id that BuildRowCopySql leaves in rowId. The
        // statement needs no bound values, so its list stays empty. The returned id is used only
        // for the table's own row.
        const auto copy = [&](const QString &table, const QString &key,
                              const QString &parentColumn, int parentValue, bool takeNow,
                              const QString &second = {}, int secondValue = 0) {
            statements.append({BuildRowCopySql(table, key, QStringLiteral("GEN_") + key, ofTable,
                                               db, rowId, parentColumn, parentValue, takeNow, 1,
                                               unused, second, secondValue),
                               {}});
            return rowId;
        };
        newId = copy(QStringLiteral("ZARN_CONVERSAO_TABELAS"), tableColumn,
                     QStringLiteral("ZARN_CONVERSAO_ID"), targetProjectId, true);
        // The clone has taken over the source's position, so it moves one on: copied from position
        // 4, it ends at 5. Other tables keep theirs.
        statements.append({QStringLiteral("UPDATE ZARN_CONVERSAO_TABELAS SET ZARN_CONVERSAO_ORDEM = "
                                          "ZARN_CONVERSAO_ORDEM + 1 WHERE "
                                          "ZARN_CONVERSAO_TABELAS_ID = ?"),
                           {newId}});
        copy(QStringLiteral("ZARN_CONVERSAO_CAMPOS"), QStringLiteral("ZARN_CONVERSAO_CAMPOS_ID"),
             tableColumn, newId, false);
        copy(QStringLiteral("ZARN_CONVERSAO_GATILHOS"),
             QStringLiteral("ZARN_CONVERSAO_GATILHOS_ID"), tableColumn, newId, false);
        // Mappings carry the project's id as well as the table's, so both parents are replaced;
        // with one of them left out, the copies would still point to the source's.
        copy(QStringLiteral("ZARN_FROMTO_SETTINGS"), QStringLiteral("ZARN_FROMTO_SETTINGS_ID"),
             QStringLiteral("ZARN_CONVERSAO_ID"), targetProjectId, false, tableColumn, newId);
    } catch (const Error &error) {
        showError(error.message());
        return 0;
    }
    // The id is known before the rows exist, so it is returned only when the transaction
    // succeeded.
    return runInTransaction(db, statements) ? newId : 0;
}

// The server copies the text as it is stored at the call, so whether the old or the new text is
// kept depends on calling before or after the change. A table without a source text adds no row
// and raises no error.
void LogSourceSQLChange(int tableId, QSqlDatabase db)
{
    runInTransaction(orDefault(db),
                     {{QStringLiteral("INSERT INTO ZARN_CONVERSAO_TABELA_LOG_SQL "
                                      "(ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_TAB_ORIG_SQL, "
                                      "ZARN_ESTACAO_ALTERACAO) SELECT ZARN_CONVERSAO_TABELAS_ID, "
                                      "ZARN_CONVERSAO_TABELA_ORIGEM, CAST(? AS VARCHAR(200)) FROM "
                                      "ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_TABELAS_ID = ? "
                                      "AND ZARN_CONVERSAO_TABELA_ORIGEM IS NOT NULL"),
                       {GetStationIdentity().left(200), tableId}}});
}

void LogSqlEditorChange(int sqlEditorId, QSqlDatabase db)
{
    // The identity is cut to 200 characters to fit the cast, and the cast gives the parameter a
    // type that a bare question mark in a select list lacks.
    runInTransaction(orDefault(db),
                     {{QStringLiteral("INSERT INTO ZARN_SQL_EDITOR_LOG (ZARN_SQL_EDITOR_ID, "
                                      "ZARN_SQL_EDITOR_LOG_SQL, ZARN_SQL_EDITOR_LOG_ESTACAO) "
                                      "SELECT ZARN_SQL_EDITOR_ID, ZARN_SQL_EDITOR_SQL, "
                                      "CAST(? AS VARCHAR(200)) FROM ZARN_SQL_EDITOR WHERE "
                                      "ZARN_SQL_EDITOR_ID = ? AND ZARN_SQL_EDITOR_SQL IS NOT NULL"),
                       {GetStationIdentity().left(200), sqlEditorId}}});
}

} // namespace tolvaren
