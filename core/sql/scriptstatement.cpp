/*
 * Decides from the kind and the first words of a statement what the script runner does with it,
 * without running anything or keeping any state. Commands of psql are judged by name. Other
 * statements are cut into upper-cased tokens, which are checked for transaction control first,
 * then for a change of the client's character set, and last against the rules of Firebird or
 * MySQL. The result pairs an action with the way the statement affects the run's transaction,
 * which the runner follows before and after sending it.
 */
#include "sql/scriptstatement.h"

#include <QRegularExpression>

namespace tolvaren {

namespace {

using Action = ScriptStatementInfo::Action;
using Commit = ScriptStatementInfo::Commit;

// The first code tokens of a statement, upper-cased, comments left out. MySQL's versioned
// comments ("/*!40101 SET NAMES utf8mb4 */") are read for what they hold, as the server does.
QStringList leadingTokens(const QString &text, const QString &engine, int count)
{
    // The first words stand near the start; a long INSERT is not read to its end.
    QString code = text.left(4096);
    if (engine == QLatin1String("MySQL")) {
        static const QRegularExpression markers(QStringLiteral("/\\*M?!\\d*|\\*/"));
        code.replace(markers, QStringLiteral(" "));
    }
    QStringList tokens;
    SqlTokenizer tokenizer(code, sqlLexicalRules(engine));
    while (!tokenizer.atEnd() && tokens.size() < count) {
        const SqlToken token = tokenizer.next();
        if (token.isCode())
            tokens.append(code.mid(token.start, token.length).toUpper());
    }
    return tokens;
}

ScriptStatementInfo make(Action action, Commit commit = Commit::None)
{
    ScriptStatementInfo info;
    info.action = action;
    info.commit = commit;
    return info;
}

// The message reaches the user as the error that ends the script, so it should name the command
// and its line.
ScriptStatementInfo refuse(const QString &message)
{
    ScriptStatementInfo info = make(Action::Refuse);
    info.message = message;
    return info;
}

ScriptStatementInfo psqlCommand(const SqlStatement &statement)
{
    // mid(1) drops the backslash. "\set ON_ERROR_STOP on" gives "set", "ON_ERROR_STOP", "on" and
    // is skipped, while "\set schema x" is refused because later SQL could use that variable.
    // Names are compared with their case, since psql tells \t from \T and \c from \C.
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    const QStringList parts = statement.text.mid(1).split(blanks, Qt::SkipEmptyParts);
    const QString name = parts.value(0);
    // Output, display and error-handling settings of psql, and the guard lines that pg_dump
    // writes around a dump: none changes what the statements do. The text has been decoded
    // already, so the client encoding is none of the script's business either.
    static const QStringList harmless = {
        QStringLiteral("restrict"), QStringLiteral("unrestrict"), QStringLiteral("echo"),
        QStringLiteral("qecho"),    QStringLiteral("warn"),       QStringLiteral("timing"),
        QStringLiteral("pset"),     QStringLiteral("a"),          QStringLiteral("t"),
        QStringLiteral("x"),        QStringLiteral("H"),          QStringLiteral("T"),
        QStringLiteral("C"),        QStringLiteral("o"),          QStringLiteral("out"),
        QStringLiteral("encoding")};
    // These variables steer psql itself. One that is missing here makes its \set a refusal, which
    // ends the script instead of silently changing its meaning.
    static const QStringList displayVariables = {
        QStringLiteral("ON_ERROR_STOP"), QStringLiteral("ON_ERROR_ROLLBACK"),
        QStringLiteral("ECHO"),          QStringLiteral("ECHO_HIDDEN"),
        QStringLiteral("QUIET"),         QStringLiteral("VERBOSITY"),
        QStringLiteral("SHOW_CONTEXT"),  QStringLiteral("FETCH_COUNT")};
    if (harmless.contains(name) ||
        (name == QLatin1String("set") && displayVariables.contains(parts.value(1))))
        return make(Action::Skip);
    return refuse(QStringLiteral("O script usa o comando do psql \"%1\" (linha %2), que não pode "
                                 "ser reproduzido aqui; retire essa linha ou rode o script "
                                 "com o psql.")
                      .arg(statement.text)
                      .arg(statement.line));
}

bool isUtf8Name(QString name)
{
    // The name must be upper-cased already, as leadingTokens leaves it. Quotes and hyphens are
    // dropped, so 'UTF-8' and UTF8 compare equal.
    name.remove(u'\'').remove(u'"').remove(u'`').remove(u'-');
    static const QStringList utf8 = {QStringLiteral("UTF8"), QStringLiteral("UTF8MB3"),
                                     QStringLiteral("UTF8MB4"), QStringLiteral("UNICODE")};
    return utf8.contains(name);
}

// A change of the connection's character set to anything but UTF-8: the driver keeps
// sending UTF-8, which the server would then read as another character set and store
// changed. The script's text has been decoded already, so leaving it out keeps the values.
bool changesClientEncoding(const QStringList &w, const QString &engine)
{
    // A SET with a comma assigns several settings at once. Leaving it out would lose the others
    // too, so it is not treated as a change of encoding.
    if (w.value(0) != QLatin1String("SET") || w.contains(QStringLiteral(",")))
        return false;
    QString value;
    if (w.value(1) == QLatin1String("NAMES")) {
        value = w.value(2);
    } else if (engine == QLatin1String("MySQL") && w.value(1) == QLatin1String("CHARACTER") &&
               w.value(2) == QLatin1String("SET")) {
        value = w.value(3);
    } else {
        static const QStringList settings = {
            QStringLiteral("CLIENT_ENCODING"), QStringLiteral("CHARACTER_SET_CLIENT"),
            QStringLiteral("CHARACTER_SET_CONNECTION"), QStringLiteral("CHARACTER_SET_RESULTS")};
        if (!settings.contains(w.value(1)))
            return false;
        // "SET client_encoding = 'LATIN1'" gives the value 'LATIN1' and is left out; with 'UTF8'
        // it is sent. Any other word in place of "=" or TO leaves the value empty, which counts as
        // no change.
        value = w.value(2) == QLatin1String("=") || w.value(2) == QLatin1String("TO") ? w.value(3)
                                                                                      : QString();
    }
    // A saved value put back ("= @saved_cs_client") restores what the driver had set.
    return !value.isEmpty() && !value.startsWith(u'@') && !isUtf8Name(value);
}

ScriptStatementInfo firebird(const QStringList &w, const SqlStatement &statement)
{
    // Settings of isql that change nothing on a connection that is already open and runs
    // one statement at a time; SET NAMES names the character set of a connection to come.
    static const QStringList isqlSettings = {
        QStringLiteral("AUTODDL"),       QStringLiteral("AUTO"),
        QStringLiteral("BAIL"),          QStringLiteral("ECHO"),
        QStringLiteral("LIST"),          QStringLiteral("STATS"),
        QStringLiteral("STAT"),          QStringLiteral("COUNT"),
        QStringLiteral("HEADING"),       QStringLiteral("HEAD"),
        QStringLiteral("PLAN"),          QStringLiteral("PLANONLY"),
        QStringLiteral("WARNINGS"),      QStringLiteral("WNG"),
        QStringLiteral("BLOB"),          QStringLiteral("BLOBDISPLAY"),
        QStringLiteral("SQLDA_DISPLAY"), QStringLiteral("ROWCOUNT"),
        QStringLiteral("MAXROWS"),       QStringLiteral("WIDTH"),
        QStringLiteral("NAMES"),         QStringLiteral("PER_TABLE_STATS"),
        QStringLiteral("EXPLAIN")};
    const QString &first = w.value(0);
    if (first == QLatin1String("SET")) {
        // Dialect 3 is what the connection uses already, so the line can be dropped. Another
        // dialect would change how the statements are read, so the script is refused.
        if (w.value(1) == QLatin1String("SQL") && w.value(2) == QLatin1String("DIALECT")) {
            if (w.value(3) == QLatin1String("3"))
                return make(Action::Skip);
            return refuse(QStringLiteral("O script pede o dialeto SQL %1 (linha %2); a conexão "
                                         "usa o dialeto 3.")
                              .arg(w.value(3))
                              .arg(statement.line));
        }
        // TIME alone is a display switch of isql, but SET TIME ZONE is a statement for the server.
        // So "SET TIME ON" is skipped and "SET TIME ZONE LOCAL" goes on to be executed.
        if (isqlSettings.contains(w.value(1)) ||
            (w.value(1) == QLatin1String("TIME") && w.value(2) != QLatin1String("ZONE")))
            return make(Action::Skip);
    }
    // These only print something in isql, so the script can go on without them.
    if (first == QLatin1String("SHOW") || first == QLatin1String("HELP"))
        return make(Action::Skip);
    static const QStringList sessionCommands = {QStringLiteral("CONNECT"), QStringLiteral("INPUT"),
                                                QStringLiteral("OUTPUT"),  QStringLiteral("SHELL"),
                                                QStringLiteral("EDIT"),    QStringLiteral("QUIT"),
                                                QStringLiteral("EXIT")};
    // In Firebird CREATE SCHEMA is another way to write CREATE DATABASE. Both would need a
    // connection other than the one the script was given.
    const bool database =
        (first == QLatin1String("CREATE") &&
         (w.value(1) == QLatin1String("DATABASE") || w.value(1) == QLatin1String("SCHEMA"))) ||
        (first == QLatin1String("DROP") && w.value(1) == QLatin1String("DATABASE"));
    if (sessionCommands.contains(first) || database) {
        return refuse(QStringLiteral("O comando do isql \"%1\" (linha %2) não roda aqui: o "
                                     "script roda na conexão escolhida.")
                          .arg(statement.text.left(100))
                          .arg(statement.line));
    }
    static const QStringList ddl = {QStringLiteral("CREATE"),   QStringLiteral("ALTER"),
                                    QStringLiteral("RECREATE"), QStringLiteral("DROP"),
                                    QStringLiteral("DECLARE"),  QStringLiteral("COMMENT"),
                                    QStringLiteral("GRANT"),    QStringLiteral("REVOKE")};
    // SET GENERATOR and SET STATISTICS are grouped with the DDL, so the runner commits them too
    // before the next statement that is no DDL. The other SET statements that get this far are
    // ordinary ones.
    const bool setsMetadata =
        first == QLatin1String("SET") &&
        (w.value(1) == QLatin1String("GENERATOR") || w.value(1) == QLatin1String("STATISTICS"));
    if (ddl.contains(first) || setsMetadata)
        return make(Action::Execute, Commit::DdlBeforeUse);
    // Commit::None is not neutral on Firebird: it makes the runner commit pending DDL before this
    // statement is sent.
    return make(Action::Execute);
}

Commit mysqlCommit(const QStringList &w)
{
    const QString &first = w.value(0);
    const QString &second = w.value(1);
    const bool tables = second == QLatin1String("TABLES") || second == QLatin1String("TABLE");
    if (first == QLatin1String("LOCK") && tables)
        return Commit::LockTables;
    if (first == QLatin1String("UNLOCK") && tables)
        return Commit::UnlockTables;
    static const QStringList implicit = {
        QStringLiteral("ALTER"),    QStringLiteral("CREATE"),   QStringLiteral("DROP"),
        QStringLiteral("RENAME"),   QStringLiteral("TRUNCATE"), QStringLiteral("GRANT"),
        QStringLiteral("REVOKE"),   QStringLiteral("ANALYZE"),  QStringLiteral("OPTIMIZE"),
        QStringLiteral("REPAIR"),   QStringLiteral("FLUSH"),    QStringLiteral("INSTALL"),
        QStringLiteral("UNINSTALL")};
    // MySQL does not commit the transaction for CREATE TEMPORARY TABLE or DROP TEMPORARY TABLE.
    // Without this exception the runner would commit the work before them needlessly, and a later
    // failure could no longer undo it.
    const bool temporary = (first == QLatin1String("CREATE") || first == QLatin1String("DROP")) &&
                           second == QLatin1String("TEMPORARY");
    // CHECK, LOAD, CACHE and SET are decided by their second word, because their other forms, such
    // as an ordinary SET of a variable, leave the transaction open.
    if ((implicit.contains(first) && !temporary) ||
        (first == QLatin1String("CHECK") && second == QLatin1String("TABLE")) ||
        ((first == QLatin1String("LOAD") || first == QLatin1String("CACHE")) &&
         second == QLatin1String("INDEX")) ||
        (first == QLatin1String("SET") && second == QLatin1String("PASSWORD")))
        return Commit::Implicit;
    return Commit::None;
}

// BEGIN, COMMIT and ROLLBACK of the script itself, which the runner carries out on the
// run's transaction instead of sending them behind the driver's back.
Action transactionControl(const QStringList &w, const SqlStatement &statement,
                          const QString &engine)
{
    static const QStringList beginWords = {
        QStringLiteral("TRANSACTION"), QStringLiteral("TRAN"),      QStringLiteral("WORK"),
        QStringLiteral("DEFERRED"),    QStringLiteral("IMMEDIATE"), QStringLiteral("EXCLUSIVE"),
        QStringLiteral("ISOLATION"),   QStringLiteral("READ")};
    static const QStringList endWords = {QStringLiteral("WORK"), QStringLiteral("TRANSACTION"),
                                         QStringLiteral("TRAN"), QStringLiteral("RETAIN")};
    const QString &first = w.value(0);
    const bool bare = w.size() == 1;
    const bool endsTransaction = bare || endWords.contains(w.value(1));
    // BEGIN also opens procedural blocks, so it counts only in a plain statement, standing alone
    // or followed by a transaction word. "BEGIN IMMEDIATE" begins a transaction; a block that
    // starts with BEGIN goes to the server.
    if ((first == QLatin1String("BEGIN") && statement.kind == SqlStatement::Kind::Plain &&
         (bare || beginWords.contains(w.value(1)))) ||
        (first == QLatin1String("START") && w.value(1) == QLatin1String("TRANSACTION")))
        return Action::BeginTransaction;
    // Elsewhere END closes a block and does not commit.
    const bool endIsCommit =
        engine == QLatin1String("PostgreSQL") || engine == QLatin1String("SQLite");
    // The second word keeps other commands out: "COMMIT WORK" is carried out by the runner, while
    // "COMMIT PREPARED 'x'" is sent to the server.
    if ((first == QLatin1String("COMMIT") || (first == QLatin1String("END") && endIsCommit)) &&
        endsTransaction)
        return Action::Commit;
    // A return to a savepoint must not undo the whole run. "ROLLBACK TO a" already fails
    // endsTransaction, but "ROLLBACK WORK TO a" passes it and is held back by the search for TO.
    if ((first == QLatin1String("ROLLBACK") && endsTransaction &&
         !w.contains(QStringLiteral("TO"))) ||
        (first == QLatin1String("ABORT") && engine == QLatin1String("PostgreSQL") && bare))
        return Action::Rollback;
    // Execute means only that this is no transaction control; the caller then goes on to the
    // remaining rules.
    return Action::Execute;
}

} // namespace

ScriptStatementInfo classifyScriptStatement(const SqlStatement &statement,
                                            const QString &engineName)
{
    // The splitter's kind settles the first three cases. The word rules below apply to plain
    // statements and blocks.
    switch (statement.kind) {
    case SqlStatement::Kind::Batch:
        return make(Action::Execute);
    case SqlStatement::Kind::CopyIn:
        return make(Action::CopyIn);
    case SqlStatement::Kind::ClientCommand:
        return psqlCommand(statement);
    case SqlStatement::Kind::Plain:
    case SqlStatement::Kind::Block:
        break;
    }
    // No rule looks past the fourth word by position. The eight tokens leave room for the searches
    // for a comma and for TO.
    const QStringList w = leadingTokens(statement.text, engineName, 8);
    if (const Action action = transactionControl(w, statement, engineName);
        action != Action::Execute)
        return make(action);
    // This stands before the engine rules because SET NAMES is a server statement on MySQL and
    // would otherwise be executed there.
    if (changesClientEncoding(w, engineName))
        return make(Action::Skip);
    if (engineName == QLatin1String("Firebird") || engineName == QLatin1String("Interbase"))
        return firebird(w, statement);
    if (engineName == QLatin1String("MySQL"))
        return make(Action::Execute, mysqlCommit(w));
    return make(Action::Execute);
}

} // namespace tolvaren
