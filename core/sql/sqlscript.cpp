/*
 * Runs a user's script against one connection inside a transaction and reports the outcome.
 * ExecSQLScript and RunScriptWithLog share one path: replace variables, begin, split the text,
 * send it whole or let ScriptRun send it statement by statement, then commit through finish(). An
 * Error rolls back and is written to the log, or shown in a window when there is no log; a
 * transaction that cannot begin leaves as Abort instead. ScriptRun remembers the last line
 * committed before the end, so the failure report can say what was not undone.
 */
#include "sql/sqlscript.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "db/postgrescopy.h"
#include "db/transactionguard.h"
#include "format/formatdatetime.h"
#include "sql/scriptstatement.h"
#include "sql/sqlsession.h"
#include "sql/sqlsplitter.h"
#include "sql/sqltext.h"
#include "sql/sqltokenizer.h"
#include "sql/variables.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {

const QString ScriptLogSeparator = QString(67, u'-');

namespace {

// What a script run shows in a window; the run log keeps the Portuguese texts.
struct SqlScript
{
    // The context named here must equal the first argument of the QT_TRANSLATE_NOOP entries below,
    // or tr() finds no translation for them.
    Q_DECLARE_TR_FUNCTIONS(SqlScript)
};

const char *const ErrorPrefixText =
    QT_TRANSLATE_NOOP("SqlScript", "Ocorreu o Seguinte erro ao Processar Script:");
const char *const CancelledText = QT_TRANSLATE_NOOP("SqlScript", "Operação Cancelada.");
const char *const BeginFailureText =
    QT_TRANSLATE_NOOP("SqlScript", "Erro ao Iniciar Transação: Erro(%1)");
// %1 is the last committed line and %2 one of the reasons defined after ScriptRun.
const char *const CommittedNoteText =
    QT_TRANSLATE_NOOP("SqlScript", "Atenção: o que o script fez até o comando da linha %1 já "
                                   "estava confirmado (%2) e não foi desfeito.");
const QString ErrorPrefix = QString::fromUtf8(ErrorPrefixText);
const QString Cancelled = QString::fromUtf8(CancelledText);

// The report of a failed script as a window shows it.
QString shownFailure(const QString &message, const QString &note)
{
    return SqlScript::tr(ErrorPrefixText) + u' ' + message + u'\n' + SqlScript::tr(CancelledText) +
           (note.isEmpty() ? QString() : u'\n' + note);
}

QString substituted(const QString &sql, const SqlScriptOptions &options,
                    const SqlTextTarget &target)
{
    if (!options.substituteVariables)
        return sql;
    // Without a repository of its own a run uses the application's named connection; the `false`
    // keeps the lookup from opening it. Qt allows a connection only in the thread that created it,
    // so a worker must pass its own.
    const QSqlDatabase repository =
        options.repository.isValid()
            ? options.repository
            : QSqlDatabase::database(TDMTolvaren::SQLConectionBaseTolvar, false);
    const int project = options.projectId.value_or(currentConnections().CurrentProjectId);
    return ReplaceVariables(sql, project, repository, options.sourcePath, target);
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
    // nextResult() also returns false when a later statement fails, so only the error tells a
    // normal end from a failure.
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

// Values are bound by position from 0, and a null is bound unchanged. A type missing from
// paramTypes reads as an empty string, so that value is bound as it came. For ftInteger the text
// "12" becomes 12, and text that is no number becomes 0.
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

// Read this before the connection is used again, because the text comes from the connection's last
// error.
QString beginFailure(const QSqlDatabase &db, bool shown = false)
{
    const QString text = db.lastError().text();
    return shown ? SqlScript::tr(BeginFailureText).arg(text)
                 : QString::fromUtf8(BeginFailureText).arg(text);
}

// Reports a transaction that could not begin, then stops the caller's flow.
[[noreturn]] void failedToBegin(const QSqlDatabase &db, QStringList *log, bool framed)
{
    const QString text = beginFailure(db);
    if (log) {
        if (framed)
            log->append(ScriptLogSeparator);
        log->append(framed ? QStringLiteral("-- ") + text : text);
        if (framed)
            log->append(ScriptLogSeparator);
    } else {
        showError(beginFailure(db, true));
    }
    // Both callers get here before their try block, so Abort passes them without a rollback or a
    // second report.
    throw Abort();
}

// Runs a script's statements on one connection and keeps the run's transaction the way the
// engine needs it: the script's own BEGIN, COMMIT and ROLLBACK act on that transaction,
// Firebird commits DDL before a statement uses it, MySQL's own commits around DDL and LOCK
// TABLES are followed, and every commit that happens before the end is remembered so that
// a failure never claims to have undone it.
class ScriptRun
{
public:
    // `transactional` means that the run opens a transaction itself and opens a new one after each
    // early commit. `noTransactions` is stricter and also ignores a BEGIN in the script. With both
    // false, only the script's own BEGIN opens one.
    ScriptRun(QSqlDatabase db, const QString &engineName, bool transactional, bool noTransactions)
        : m_db(db), m_engine(engineName), m_transaction(db, false), m_transactional(transactional),
          m_noTransactions(noTransactions)
    {
    }

    bool transactional() const { return m_transactional; }
    // The statement running when a failure came, as it was sent.
    const QString &currentStatement() const { return m_current; }
    bool begin() { return m_transaction.begin(); }
    void rollback()
    {
        // The rollback has to come first: in MySQL, UNLOCK TABLES commits an active transaction
        // while table locks are held.
        m_transaction.rollback();
        releaseTableLocks();
    }

    // Each statement alone, followed by `terminator`; with `statementLog` each one is logged.
    void runStatements(const QList<SqlStatement> &statements, const QString &terminator,
                       QStringList *statementLog);
    // The hook runs before each statement and once after the last; it ends the run by throwing.
    void setBeforeStatement(std::function<void()> hook) { m_beforeStatement = std::move(hook); }

    // The commit at the end, asked first with showWait; false when the user refused. Log
    // lines it writes begin with `logPrefix`.
    bool finish(const SqlScriptOptions &options, const QString &logPrefix);

    // What a failure or a refused commit must add to its report: empty unless part of the
    // work had been committed already. `shown`: in the interface language, for a window.
    QString committedNote(bool shown = false) const
    {
        // A run without its own transaction gives no note, as it never promised to undo anything.
        if (!m_transactional || m_committedLine <= 0)
            return {};
        const auto text = [shown](const char *source) {
            return shown ? SqlScript::tr(source) : QString::fromUtf8(source);
        };
        return text(CommittedNoteText).arg(m_committedLine).arg(text(m_commitReason));
    }

private:
    void beginAgain()
    {
        // This throws Error, not Abort, so a failure in the middle of a script takes the callers'
        // usual path of rollback, report and note.
        if (!m_transaction.begin())
            throw Error(beginFailure(m_db));
    }
    void committed(int line, const char *reason)
    {
        // m_lastLine is 0 until a statement has finished. A commit made before the first one holds
        // no work of the script and must not produce a note.
        if (line <= 0)
            return;
        m_committedLine = line;
        m_commitReason = reason;
    }
    // Ends the transaction and leaves none open; whoever needs one afterwards calls beginAgain().
    void commitHere(int line, const char *reason)
    {
        m_transaction.commit();
        m_ddlPending = false;
        committed(line, reason);
    }
    void execute(const SqlStatement &statement, const ScriptStatementInfo &info,
                 const QString &text);
    // Table locks of a script never outlive its run, as they end with the client's session.
    void releaseTableLocks()
    {
        // The flag is cleared below, so a second call, as when a commit fails after finish() has
        // unlocked, sends nothing.
        if (m_tablesLocked)
            QSqlQuery(m_db).exec(QStringLiteral("UNLOCK TABLES"));
        m_tablesLocked = false;
    }

    QSqlDatabase m_db;
    QString m_engine;
    TransactionGuard m_transaction;
    const bool m_transactional;
    const bool m_noTransactions;
    bool m_ddlPending = false;   // Firebird: DDL not yet committed
    bool m_tablesLocked = false; // MySQL: between LOCK TABLES and UNLOCK TABLES
    // Line of the last statement that finished. Skipped statements do not move it, and a failing
    // one leaves it at its predecessor.
    int m_lastLine = 0;
    // Empty until a statement is about to be sent; until then a failure is reported with the whole
    // script.
    QString m_current;
    int m_committedLine = 0;
    // Kept as the untranslated source, so that committedNote can give it in Portuguese for the log
    // or translated for a window.
    const char *m_commitReason = "";
    std::function<void()> m_beforeStatement;
};

const char *const ScriptCommitReason =
    QT_TRANSLATE_NOOP("SqlScript", "pelo COMMIT do próprio script");
const char *const FirebirdDdlReason =
    QT_TRANSLATE_NOOP("SqlScript", "o Firebird só enxerga objetos novos depois de confirmados");
const char *const MysqlDdlReason =
    QT_TRANSLATE_NOOP("SqlScript", "o MySQL confirma sozinho os comandos de estrutura (DDL)");
const char *const MysqlLockReason = QT_TRANSLATE_NOOP(
    "SqlScript", "o MySQL confirma cada comando entre LOCK TABLES e UNLOCK TABLES");

void ScriptRun::execute(const SqlStatement &statement, const ScriptStatementInfo &info,
                        const QString &text)
{
    using Commit = ScriptStatementInfo::Commit;
    if (m_ddlPending && info.commit != Commit::DdlBeforeUse && m_transaction.active()) {
        commitHere(m_lastLine, FirebirdDdlReason);
        beginAgain();
    }
    // The server commits before these by itself; doing it here makes that certain.
    if ((info.commit == Commit::Implicit || info.commit == Commit::LockTables) &&
        m_transaction.active())
        commitHere(m_lastLine, MysqlDdlReason);

    if (info.action == ScriptStatementInfo::Action::CopyIn)
        postgresCopyIn(m_db, statement.text, statement.data);
    else
        execText(m_db, text);

    // Reached only when the server accepted the statement, so a failed one is never recorded as
    // committed.
    switch (info.commit) {
    case Commit::DdlBeforeUse:
        // Outside a transaction the server has already committed the DDL, and nothing is pending.
        m_ddlPending = m_transaction.active();
        break;
    case Commit::Implicit:
        committed(statement.line, m_tablesLocked ? MysqlLockReason : MysqlDdlReason);
        // Beginning a transaction in MySQL releases the table locks, so under LOCK TABLES the run
        // stays without one until UNLOCK TABLES.
        if (m_transactional && !m_tablesLocked)
            beginAgain();
        break;
    case Commit::LockTables:
        committed(statement.line, MysqlLockReason);
        // No transaction is begun here, for the same reason; each statement from now on is
        // committed by itself.
        m_tablesLocked = true;
        break;
    case Commit::UnlockTables:
        // An UNLOCK TABLES without a preceding LOCK TABLES is sent, but changes nothing in the
        // state of the run.
        if (m_tablesLocked) {
            committed(statement.line, MysqlLockReason);
            m_tablesLocked = false;
            if (m_transactional && !m_transaction.active())
                beginAgain();
        }
        break;
    case Commit::None:
        // Under table locks every ordinary statement is final once it succeeds, so the committed
        // line moves with each one.
        if (m_tablesLocked)
            committed(statement.line, MysqlLockReason);
        break;
    }
}

void ScriptRun::runStatements(const QList<SqlStatement> &statements, const QString &terminator,
                              QStringList *statementLog)
{
    using Action = ScriptStatementInfo::Action;
    for (const SqlStatement &statement : statements) {
        if (m_beforeStatement)
            m_beforeStatement();
        const ScriptStatementInfo info = classifyScriptStatement(statement, m_engine);
        // A skipped statement is not logged and does not become the current one.
        if (info.action == Action::Skip)
            continue;
        if (info.action == Action::Refuse)
            throw Error(info.message);
        // COPY goes through its own path together with its data, so its text gets no terminator.
        const QString text =
            info.action == Action::CopyIn ? statement.text : statement.text + terminator;
        m_current = text;
        if (statementLog) {
            statementLog->append(QStringLiteral("Executando Script: ") + text.left(100) +
                                 QLatin1String("..."));
        }
        switch (info.action) {
        case Action::BeginTransaction:
            // Inside the run's own transaction there is nothing to begin.
            if (!m_transaction.active() && !m_noTransactions) {
                // The server drops table locks when a transaction begins; a flag left set would
                // make the run take later statements for committed ones.
                m_tablesLocked = false;
                beginAgain();
            }
            break;
        case Action::Commit:
            if (m_transaction.active()) {
                // The line of the COMMIT itself is recorded. The new transaction covers what
                // follows, so a later failure undoes only the statements after this line.
                commitHere(statement.line, ScriptCommitReason);
                if (m_transactional)
                    beginAgain();
            }
            break;
        case Action::Rollback:
            if (m_transaction.active()) {
                m_transaction.rollback();
                // The pending DDL was undone with the rest, so there is nothing left to commit
                // before the next statement. Earlier commits stay recorded.
                m_ddlPending = false;
                if (m_transactional)
                    beginAgain();
            }
            break;
        default:
            execute(statement, info, text);
            break;
        }
        m_lastLine = statement.line;
    }
    // The last call comes before the commit: a hook can still stop the run here, or send its log
    // lines ahead of the commit question.
    if (m_beforeStatement)
        m_beforeStatement();
}

bool ScriptRun::finish(const SqlScriptOptions &options, const QString &logPrefix)
{
    // Locks are released before the question, so other sessions do not wait for them while the
    // user decides.
    releaseTableLocks();
    if (options.showWait) {
        // With confirmCommit the caller does the asking and answering, so no message box may
        // appear here; the run may be on a worker thread.
        const bool asked = bool(options.confirmCommit);
        if (asked ? options.confirmCommit() : askQuestion(SqlScript::tr("Confirma Transação?"), true)) {
            m_transaction.commit();
            if (!asked)
                showInformation(SqlScript::tr("Transação Confirmada."));
            return true;
        }
        m_transaction.rollback();
        if (!asked)
            showInformation(SqlScript::tr("Transação Abortada."));
        // Refusing the commit undoes only the open transaction. When part of the script was
        // committed earlier, the user has to be told.
        if (const QString note = committedNote(); !note.isEmpty()) {
            if (options.log)
                options.log->append(logPrefix + note);
            else
                showInformation(committedNote(true));
        }
        // A refusal is no Error: the callers return false without a failure report.
        return false;
    }
    m_transaction.commit();
    return true;
}

// A text runs whole when it holds one ordinary statement and the caller did not ask for
// statements one by one, or when it carries parameters; anything else goes statement by
// statement, so that no driver is handed several statements at once.
struct ScriptPlan
{
    bool whole = false;
    QList<SqlStatement> statements;
};

ScriptPlan planScript(const QString &sql, const QString &engineName, const SqlLexicalRules &rules,
                      const SqlScriptOptions &options)
{
    // Positions of parameters count over the whole text, so it is not split and no statement list
    // is made.
    if (!options.paramValues.isEmpty())
        return {true, {}};
    ScriptPlan plan;
    plan.statements = SplitSqlScript(sql, engineName, rules);
    if (!options.splitStatements && plan.statements.size() == 1) {
        const ScriptStatementInfo info =
            classifyScriptStatement(plan.statements.first(), engineName);
        using Commit = ScriptStatementInfo::Commit;
        // A single DDL statement on Firebird can go whole because nothing follows that needs it
        // committed. One that MySQL commits by itself has to pass through ScriptRun::execute, as
        // do BEGIN, COPY and client commands through runStatements. A text without statements
        // gives an empty list, and only the final commit is left.
        plan.whole = info.action == ScriptStatementInfo::Action::Execute &&
                     (info.commit == Commit::None || info.commit == Commit::DdlBeforeUse);
    }
    return plan;
}

// The text after variable substitution, with the lexical rules of the session it runs on.
struct PreparedScript
{
    QString sql;
    SqlLexicalRules rules;
};

PreparedScript prepareScript(const QString &sql, QSqlDatabase db, const QString &engineName,
                             const SqlScriptOptions &options)
{
    // The session is asked once, and the same answer serves substitution and splitting, so both
    // agree on where a string ends. Both callers do this outside their try block: an Error raised
    // here goes on to their own caller.
    const BackslashInText backslashes = sessionBackslashes(db, engineName);
    return {substituted(sql, options, {engineName, backslashes}),
            sessionLexicalRules(engineName, backslashes)};
}

// Writes log lines from words found anywhere in the text; it does not affect what runs. "CREATE
// TABLE T (ID INT PRIMARY KEY)" with the name T logs "-- Criando T..." twice, once for CREATE and
// once for PRIMARY. `has` respects case, `up` does not.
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
    // NOCHECK contains CHECK, so it must be tested first or disabling would be logged as enabling.
    if (up("CONSTRAINT") && up("NOCHECK"))
        line("Desativando Foreign Key");
    else if (up("CONSTRAINT") && up("CHECK"))
        line("Ativando  Foreign Key");
}

void reportFailure(const SqlScriptOptions &options, const Error &error, const QString &statement)
{
    // Each output is optional; a null pointer means that the caller does not want it.
    if (options.failureMessage)
        *options.failureMessage = error.message();
    if (options.failedStatement)
        *options.failedStatement = statement;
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

// Returns true only after the commit. A refused commit and a failure both give false, and a
// transaction that cannot begin throws Abort.
bool ExecSQLScript(const QString &sqlIn, QSqlDatabase db, const QString &engineName,
                   const SqlScriptOptions &options)
{
    const PreparedScript prepared = prepareScript(sqlIn, db, engineName, options);
    const QString &sql = prepared.sql;
    const QString name = options.objectName.trimmed();
    QStringList *log = options.log;
    // Oracle refuses a ";" after a plain statement but needs it inside a PL/SQL block.
    const bool terminate =
        engineName != QLatin1String("Oracle") || sql.toUpper().contains(QLatin1String("DECLARE"));
    if (log)
        appendProgress(*log, sql, name, options.useTransaction);
    if (log && options.useTransaction)
        log->append(QStringLiteral("-- Start Transaction..."));

    ScriptRun run(db, engineName, options.useTransaction && !options.noTransactions,
                  options.noTransactions);
    run.setBeforeStatement(options.beforeStatement);
    // A closed connection is passed over here and raised as an Error inside the try, so it is
    // reported like any other failure and not as Abort.
    if (usable(db) && run.transactional() && !run.begin())
        failedToBegin(db, log, true);

    try {
        if (!usable(db))
            throw Error(noConnectionMessage());
        const ScriptPlan plan = planScript(sql, engineName, prepared.rules, options);
        if (plan.whole) {
            // For Oracle "DELETE FROM T;" is sent without its ";", while a text with a DECLARE
            // block is sent unchanged.
            const QString text = terminate ? sql : removeSqlTerminators(sql, prepared.rules);
            execWithParameters(db, text, options);
        } else {
            run.runStatements(plan.statements, terminate ? QStringLiteral(";") : QString(),
                              nullptr);
        }
        const bool committed = run.finish(options, QStringLiteral("-- "));
        // A question asked in a dialog has its answer shown there; one a worker asked is logged.
        if (committed && log && options.useTransaction && (!options.showWait || options.confirmCommit))
            log->append(QStringLiteral("-- Script Executado com Sucesso... ") + name);
        return committed;
    } catch (const Error &error) {
        // The rollback comes before the report, so no transaction or lock stays open while the
        // user reads the message.
        run.rollback();
        reportFailure(options, error, run.currentStatement().isEmpty() ? sql
                                                                       : run.currentStatement());
        const QString note = run.committedNote();
        if (options.committedNote)
            *options.committedNote = note;
        if (log) {
            QString shown = sql;
            // In this mode the failed script is logged with its Windows line ends turned into
            // spaces. `shown` is a copy, so the text itself stays intact.
            if (options.splitStatements)
                shown.replace(QLatin1String("\r\n"), QLatin1String(" "));
            log->append(ScriptLogSeparator);
            log->append(QStringLiteral("-- ") + ErrorPrefix + u' ' + error.message());
            log->append(shown);
            log->append(QString());
            log->append(QStringLiteral("-- Operação Cancelada. ") + name);
            if (!note.isEmpty())
                log->append(QStringLiteral("-- ") + note);
            log->append(ScriptLogSeparator);
        } else {
            showError(shownFailure(error.message(), run.committedNote(true)));
        }
        return false;
    }
}

// Unlike ExecSQLScript this does not look at useTransaction: a transaction is opened unless
// noTransactions is set. It also logs the statements it sends one by one.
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

    const PreparedScript prepared = prepareScript(sqlIn, db, engineName, options);
    const QString &sql = prepared.sql;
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

    ScriptRun run(db, engineName, !options.noTransactions, options.noTransactions);
    run.setBeforeStatement(options.beforeStatement);
    if (usable(db) && run.transactional() && !run.begin())
        failedToBegin(db, log, false);

    try {
        if (!usable(db))
            throw Error(noConnectionMessage());
        const ScriptPlan plan = planScript(sql, engineName, prepared.rules, options);
        if (plan.whole) {
            execWithParameters(db, sql, options);
        } else {
            // A single statement that could not run whole, such as a lone CREATE TABLE on MySQL,
            // gets no line of its own unless the caller asked for splitting.
            const bool logEach = options.splitStatements || plan.statements.size() > 1;
            run.runStatements(plan.statements, terminator, logEach ? log : nullptr);
        }
        const bool committed = run.finish(options, QString());
        // When a window asked the question, finish() has already shown the answer there, so the
        // log gets no success line.
        if (committed && log && (!options.showWait || options.confirmCommit))
            log->append(QStringLiteral("Script Executado com Sucesso... ") + name);
        return committed;
    } catch (const Error &error) {
        run.rollback();
        reportFailure(options, error, run.currentStatement().isEmpty() ? sql
                                                                       : run.currentStatement());
        const QString note = run.committedNote();
        // Callers get the note in Portuguese, as in the log; only the window below uses the
        // interface language.
        if (options.committedNote)
            *options.committedNote = note;
        if (log) {
            log->append(ErrorPrefix + u' ' + error.message());
            log->append(sql);
            log->append(QString());
            log->append(Cancelled + u' ' + name);
            if (!note.isEmpty())
                log->append(note);
        } else {
            showError(shownFailure(error.message(), run.committedNote(true)));
        }
        return false;
    }
}

} // namespace tolvaren
