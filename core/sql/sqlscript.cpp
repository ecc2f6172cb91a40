#include "sql/sqlscript.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "db/transactionguard.h"
#include "format/formatdatetime.h"
#include "sql/sqlsplitter.h"
#include "sql/sqltext.h"
#include "sql/sqltokenizer.h"
#include "sql/variables.h"

#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

const QString ScriptLogSeparator = QString(67, u'-');

namespace {

const QString ErrorPrefix = QStringLiteral("Ocorreu o Seguinte erro ao Processar Script:");
const QString Cancelled = QStringLiteral("Operação Cancelada.");

QString substituted(const QString &sql, const SqlScriptOptions &options)
{
    if (!options.substituteVariables)
        return sql;
    const QSqlDatabase repository =
        options.repository.isValid()
            ? options.repository
            : QSqlDatabase::database(TDMTolvaren::SQLConectionBaseTolvar, false);
    const int project = options.projectId.value_or(currentConnections().CurrentProjectId);
    return ReplaceVariables(sql, project, repository, options.sourcePath);
}

QString now(const QString &pattern)
{
    return FormatDateTime(pattern, toTDateTime(QDateTime::currentDateTime()));
}

// A driver that runs several statements of one text reports a failure of a later one only
// when its result is fetched: walk them all so that none is lost.
void checkAllResults(QSqlQuery &query)
{
    while (query.nextResult()) {
    }
    if (query.lastError().isValid())
        throw Error(query.lastError().text());
}

void execText(QSqlDatabase &db, const QString &text)
{
    QSqlQuery query(db);
    // exec(text) sends the text as it is: a colon in it is never a placeholder.
    if (!query.exec(text))
        throw Error(query.lastError().text());
    checkAllResults(query);
}

void execWithParameters(QSqlDatabase &db, const QString &text, const SqlScriptOptions &options)
{
    if (options.paramValues.isEmpty()) {
        execText(db, text);
        return;
    }
    QSqlQuery query(db);
    if (!query.prepare(text))
        throw Error(query.lastError().text());
    for (qsizetype i = 0; i < options.paramValues.size(); ++i) {
        QVariant value = options.paramValues.at(i);
        const QString type = options.paramTypes.value(i);
        if (!value.isNull()) {
            if (type == QLatin1String("ftString") || type == QLatin1String("ftMemo"))
                value = value.toString();
            else if (type == QLatin1String("ftInteger"))
                value = value.toInt();
        }
        query.bindValue(int(i), value);
    }
    if (!query.exec())
        throw Error(query.lastError().text());
    checkAllResults(query);
}

// Reports a transaction that could not begin, then stops the caller's flow.
[[noreturn]] void failedToBegin(const QSqlDatabase &db, QStringList *log, bool framed)
{
    const QString text =
        QStringLiteral("Erro ao Iniciar Transação: Erro(") + db.lastError().text() + u')';
    if (log) {
        if (framed)
            log->append(ScriptLogSeparator);
        log->append(framed ? QStringLiteral("-- ") + text : text);
        if (framed)
            log->append(ScriptLogSeparator);
    } else {
        showError(text);
    }
    throw Abort();
}

// The commit of a finished run: asks first with showWait. False when the user refused.
bool finish(TransactionGuard &transaction, const SqlScriptOptions &options)
{
    if (options.showWait) {
        if (askQuestion(QStringLiteral("Confirma Transação?"), true)) {
            transaction.commit();
            showInformation(QStringLiteral("Transação Confirmada."));
            return true;
        }
        transaction.rollback();
        showInformation(QStringLiteral("Transação Abortada."));
        return false;
    }
    transaction.commit();
    return true;
}

void appendProgress(QStringList &log, const QString &sql, const QString &name, bool transaction)
{
    const QString upper = sql.toUpper();
    const auto has = [&](const char *word) { return sql.contains(QLatin1String(word)); };
    const auto up = [&](const char *word) { return upper.contains(QLatin1String(word)); };
    const auto line = [&](const char *text) {
        log.append(QLatin1String("-- ") + QString::fromUtf8(text) + u' ' + name +
                   QLatin1String("..."));
    };
    if (transaction)
        line("Iniciando Processo");
    if (has("CREATE"))
        line("Criando");
    if (has("PRIMARY"))
        line("Criando");
    if (has("DROP"))
        line("Removendo");
    if (has("DELETE"))
        line("Excluindo Dados");
    if (has("TRUNCATE"))
        line("Excluindo Dados");
    if (up("TRIGGER") && up("ENABLE"))
        line("Ativando Triggers");
    else if (up("TRIGGER") && up("DISABLE"))
        line("Desativando Triggers");
    if (up("IDENTITY_INSERT") && up("ON"))
        line("Desativando Identity");
    else if (up("IDENTITY_INSERT") && up("OFF"))
        line("Ativando Identity");
    if (up("CONSTRAINT") && up("NOCHECK"))
        line("Desativando Foreign Key");
    else if (up("CONSTRAINT") && up("CHECK"))
        line("Ativando  Foreign Key");
}

bool usable(const QSqlDatabase &db)
{
    return db.isValid() && db.isOpen();
}

QString noConnectionMessage()
{
    return QStringLiteral("Conexão não informada ou fechada.");
}

} // namespace

bool ExecSQLScript(const QString &sqlIn, QSqlDatabase db, const QString &engineName,
                   const SqlScriptOptions &options)
{
    const QString sql = substituted(sqlIn, options);
    const QString name = options.objectName.trimmed();
    QStringList *log = options.log;
    // Oracle refuses a ";" after a plain statement but needs it inside a PL/SQL block.
    const bool terminate =
        engineName != QLatin1String("Oracle") || sql.toUpper().contains(QLatin1String("DECLARE"));
    if (log)
        appendProgress(*log, sql, name, options.useTransaction);
    if (log && options.useTransaction)
        log->append(QStringLiteral("-- Start Transaction..."));

    TransactionGuard transaction(db, false);
    if (usable(db) && options.useTransaction && !options.noTransactions && !transaction.begin())
        failedToBegin(db, log, true);

    const bool split = options.splitStatements && !IsBlockStatement(sql);
    try {
        if (!usable(db))
            throw Error(noConnectionMessage());
        if (split) {
            for (const QString &statement : SplitSqlStatements(sql, engineName))
                execText(db, terminate ? statement + u';' : statement);
        } else {
            const QString text =
                terminate ? sql : removeSqlTerminators(sql, sqlLexicalRules(engineName));
            execWithParameters(db, text, options);
        }
        const bool committed = finish(transaction, options);
        if (committed && log && options.useTransaction && !options.showWait)
            log->append(QStringLiteral("-- Script Executado com Sucesso... ") + name);
        return committed;
    } catch (const Error &error) {
        transaction.rollback();
        if (log) {
            QString shown = sql;
            if (split)
                shown.replace(QLatin1String("\r\n"), QLatin1String(" "));
            log->append(ScriptLogSeparator);
            log->append(QStringLiteral("-- ") + ErrorPrefix + u' ' + error.message());
            log->append(shown);
            log->append(QString());
            log->append(QStringLiteral("-- Operação Cancelada. ") + name);
            log->append(ScriptLogSeparator);
        } else {
            showError(ErrorPrefix + u' ' + error.message() + u'\n' + Cancelled);
        }
        return false;
    }
}

bool RunScriptWithLog(const QString &sqlIn, QSqlDatabase db, const QString &engineName,
                      const SqlScriptOptions &options)
{
    QStringList *log = options.log;
    if (log)
        log->append(QStringLiteral("Data/Hora Início Execução Script ") +
                    now(QStringLiteral("dd/mm/yyyy hh:mm:ss")));
    // The end block is written however the run ends.
    struct EndBlock
    {
        QStringList *log;
        ~EndBlock()
        {
            if (!log)
                return;
            log->append(QString());
            log->append(QStringLiteral("Data/Hora Término Execução Scripts: ") +
                        now(QStringLiteral("dd/mm/yyyy:hh:mm:ss")));
            log->append(QString());
            log->append(QStringLiteral("TÉRMINO EXECUÇÃO SCRIPT."));
            log->append(QString());
        }
    } endBlock{log};

    const QString sql = substituted(sqlIn, options);
    const QString name = options.objectName.trimmed();
    const QString terminator =
        engineName.trimmed() == QLatin1String("Oracle") ? QString() : QStringLiteral(";");
    if (log) {
        log->append(QStringLiteral("-- Iniciando Processo ") + name + QLatin1String("..."));
        const auto line = [&](const char *word, const char *text) {
            if (sql.contains(QLatin1String(word))) {
                log->append(QString());
                log->append(QLatin1String("-- ") + QString::fromUtf8(text) + u' ' + name +
                            QLatin1String("..."));
            }
        };
        line("CREATE", "Criando");
        line("PRIMARY", "Criando");
        line("DROP", "Removendo");
        line("DELETE", "Excluindo Dados");
    }

    TransactionGuard transaction(db, false);
    if (usable(db) && !options.noTransactions && !transaction.begin())
        failedToBegin(db, log, false);

    try {
        if (!usable(db))
            throw Error(noConnectionMessage());
        if (options.splitStatements && !IsBlockStatement(sql)) {
            for (const QString &text : SplitSqlStatements(sql, engineName)) {
                const QString statement = text + terminator;
                if (log) {
                    log->append(QStringLiteral("Executando Script: ") + statement.left(100) +
                                QLatin1String("..."));
                }
                execText(db, statement);
            }
        } else {
            execWithParameters(db, sql, options);
        }
        const bool committed = finish(transaction, options);
        if (committed && log && !options.showWait)
            log->append(QStringLiteral("Script Executado com Sucesso... ") + name);
        return committed;
    } catch (const Error &error) {
        transaction.rollback();
        if (log) {
            log->append(ErrorPrefix + u' ' + error.message());
            log->append(sql);
            log->append(QString());
            log->append(Cancelled + u' ' + name);
        } else {
            showError(ErrorPrefix + u' ' + error.message() + u'\n' + Cancelled);
        }
        return false;
    }
}

} // namespace tolvaren
