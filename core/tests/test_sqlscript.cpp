/*
 * Runs SQL scripts through ExecSQLScript and RunScriptWithLog, as one text or split into
 * statements, and checks three things: the return value, the rows left in the database, and the
 * exact log lines or dialogs. The transaction cases run on four engines, each with a scratch
 * table; cases that need no server use SQLite, and the last ones cover what is peculiar to
 * Firebird, PostgreSQL and MariaDB. The engine name is passed apart from the connection, which
 * lets SQLite stand in where Oracle's rules are tested. A recording message sink takes the place
 * of the dialogs during a test, and its queued answers must be set before the script runs. The
 * Portuguese messages are compared literally, so a changed wording must be changed here too.
 */
#include "common/error.h"
#include "common/messagesink.h"
#include "sql/sqlscript.h"
#include "testsupport/testsupport.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

using namespace tolvaren;
using namespace tolvaren::test;

// GoogleTest looks for PrintTo in the namespace of the argument, which is the global one for
// QString in a Qt without its own namespace. Inside the anonymous namespace below it would not be
// found.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Standard streams, and so GoogleTest's failure messages, have no output operator for QString.
std::string s(const QString &text)
{
    return text.toStdString();
}

// A failing query returns an empty list but also records a failure, so a test that expects no rows
// can't pass because its SELECT broke.
QStringList firstColumn(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    EXPECT_TRUE(query.exec(sql)) << s(sql) << ": " << s(query.lastError().text());
    QStringList result;
    while (query.next())
        result.append(query.value(0).toString());
    return result;
}

// One reachable engine with a scratch table T (ID INTEGER, NOME VARCHAR(20)) of its own.
class ScriptEngine : public ::testing::TestWithParam<const char *>
{
protected:
    void SetUp() override
    {
        engine = QString::fromUtf8(GetParam());
        static int counter = 0;
        // The counter separates the tests of one process and the process id separates processes
        // sharing a server, for example TSQL_4711_3.
        table = QStringLiteral("TSQL_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
        if (engine == u"PostgreSQL"_qs) {
            TOLVAREN_REQUIRE_SERVER(postgresServer().has_value(), "PostgreSQL");
            db = openPostgres(*postgresServer());
        } else if (engine == u"MySQL"_qs) {
            TOLVAREN_REQUIRE_SERVER(mariadbServer().has_value(), "MariaDB");
            db = openMariaDb(*mariadbServer());
        } else if (engine == u"SQLite"_qs) {
            db = openSqlite(dir.filePath(u"test.sqlite"_qs));
        } else {
            db = openFirebird(createFirebirdDatabase(dir.path()));
        }
        // A failed ASSERT here makes GoogleTest skip the test body but still call TearDown, which
        // is why that checks for an open connection.
        ASSERT_TRUE(db.isOpen()) << s(db.lastError().text());
        run(QStringLiteral("CREATE TABLE %1 (ID INTEGER, NOME VARCHAR(20))").arg(table));
        // Messages from the preparation are dropped, so the entries a test sees come from its
        // script.
        sink.clear();
        previousSink = setMessageSink(&sink);
    }
    void TearDown() override
    {
        // The sink is a member of the fixture, so the previous one must be back before the fixture
        // is destroyed. It is restored first, ahead of the early return.
        setMessageSink(previousSink);
        if (!db.isOpen())
            return;
        // The _NOVA table exists when the DDL test ran on an engine that kept it. The comparison
        // ignores case because PostgreSQL folds unquoted names to lower case and Firebird to upper
        // case.
        for (const QString &name : {table, table + u"_NOVA"_qs}) {
            if (db.tables().contains(name, Qt::CaseInsensitive))
                run(QStringLiteral("DROP TABLE %1").arg(name));
        }
        removeConnection(db);
    }

    // Commits after the statement, because Firebird doesn't let later statements use a new table
    // until its creation is committed.
    void run(const QString &text)
    {
        db.transaction();
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(text)) << s(text) << ": " << s(query.lastError().text());
        db.commit();
    }
    QStringList names()
    {
        return firstColumn(db, QStringLiteral("SELECT NOME FROM %1 ORDER BY ID").arg(table));
    }
    // The statement is well formed but names a table that no test creates, so it fails on each
    // engine for the same reason.
    QString badInsert() const
    {
        return QStringLiteral("INSERT INTO %1_NADA VALUES (2)").arg(table);
    }

    // The test parameter, which also serves as the engine name handed to the script functions.
    QString engine;
    QString table;
    TempDir dir;
    QSqlDatabase db;
    RecordingMessageSink sink;
    MessageSink *previousSink = nullptr;
};

} // namespace

TEST_P(ScriptEngine, SplitScriptRunsEachStatementAndKeepsCommentsInTheirPlace)
{
    QStringList log;
    SqlScriptOptions options;
    options.splitStatements = true;
    options.log = &log;
    // The blanks around the name are deliberate: the log lines below expect it trimmed.
    options.objectName = u" CLIENTES "_qs;
    // A ";" in a text or a comment never splits, and the comment never swallows the WHERE.
    const QString script =
        QStringLiteral("INSERT INTO %1 (ID, NOME) VALUES (1, 'a;b'); -- primeiro; segundo\r\n"
                       "INSERT INTO %1 (ID, NOME) VALUES (2, ':NOME');\r\n"
                       "UPDATE %1 SET NOME = 'z' -- só o dois; cuidado\r\nWHERE ID = 2;\r\n")
            .arg(table);
    EXPECT_TRUE(ExecSQLScript(script, db, engine, options)) << s(log.join(u'\n'));
    // Row 1 keeps its ";" and row 2 alone becomes "z". The text ':NOME' inserted before must not
    // be taken for a parameter, as no values are given.
    EXPECT_EQ(names(), (QStringList{u"a;b"_qs, u"z"_qs}));
    // A successful ExecSQLScript logs no line per statement; RunScriptWithLog does.
    const QStringList expected = {u"-- Iniciando Processo CLIENTES..."_qs,
                                  u"-- Start Transaction..."_qs,
                                  u"-- Script Executado com Sucesso... CLIENTES"_qs};
    EXPECT_EQ(log, expected);
}

TEST_P(ScriptEngine, FailingSecondStatementLeavesNothingOfTheFirst)
{
    // Both modes must undo the first insert, so the table is still empty when the second pass
    // begins.
    for (const bool split : {true, false}) {
        QStringList log;
        SqlScriptOptions options;
        options.splitStatements = split;
        options.log = &log;
        options.objectName = u"CLIENTES"_qs;
        // Whole mode sends both as one text; every engine refuses that or the bad table.
        const QString script =
            QStringLiteral("INSERT INTO %1 VALUES (1, 'um');\r\n%2;").arg(table, badInsert());
        EXPECT_FALSE(ExecSQLScript(script, db, engine, options));
        EXPECT_TRUE(names().isEmpty()) << "split " << split;

        ASSERT_EQ(log.size(), 8) << s(log.join(u'\n'));
        EXPECT_EQ(log[0], u"-- Iniciando Processo CLIENTES..."_qs);
        EXPECT_EQ(log[1], u"-- Start Transaction..."_qs);
        EXPECT_EQ(log[2], ScriptLogSeparator);
        EXPECT_TRUE(log[3].startsWith(u"-- Ocorreu o Seguinte erro ao Processar Script: "_qs));
        // The fixed prefix has 48 characters, so more than 50 means that the engine's own message
        // follows it.
        EXPECT_GT(log[3].size(), 50);
        // Split mode logs the script with its line breaks turned into blanks, whole mode logs it
        // unchanged.
        EXPECT_EQ(log[4], split ? QString(script).replace(u"\r\n"_qs, u" "_qs) : script);
        EXPECT_EQ(log[5], u""_qs);
        EXPECT_EQ(log[6], u"-- Operação Cancelada. CLIENTES"_qs);
        EXPECT_EQ(log[7], ScriptLogSeparator);
    }
    // When a log is given, errors go there and no dialog is shown.
    EXPECT_TRUE(sink.entries().isEmpty());
    EXPECT_EQ(ScriptLogSeparator, QString(67, u'-'));
}

TEST_P(ScriptEngine, FailedDdlScriptSaysWhatStayed)
{
    QStringList log;
    SqlScriptOptions options;
    options.splitStatements = true;
    options.log = &log;
    options.objectName = u"NOVA"_qs;
    const QString script =
        QStringLiteral("CREATE TABLE %1_NOVA (X INTEGER);\n%2;").arg(table, badInsert());
    EXPECT_FALSE(ExecSQLScript(script, db, engine, options));
    // The "Criando" line is there because this script creates a table; the insert-only scripts
    // above don't get it.
    EXPECT_EQ(log.mid(0, 3),
              (QStringList{u"-- Iniciando Processo NOVA..."_qs, u"-- Criando NOVA..."_qs,
                           u"-- Start Transaction..."_qs}));
    // MySQL commits DDL by itself; Firebird must commit it before anything uses it. Neither
    // may be reported as undone.
    const bool stays = engine == u"MySQL"_qs || engine == u"Firebird"_qs;
    // PostgreSQL and SQLite undo DDL with the transaction, so there the new table must be gone.
    EXPECT_EQ(db.tables().contains(table + u"_NOVA"_qs, Qt::CaseInsensitive), stays);
    // The error log has the eight lines of the insert-only case plus "Criando". Where the table
    // stays, the warning is a tenth line, placed before the closing separator.
    ASSERT_EQ(log.size(), stays ? 10 : 9) << s(log.join(u'\n'));
    EXPECT_EQ(log[8], stays
                          ? u"-- Atenção: o que o script fez até o comando da linha 1 já estava "
                            "confirmado ("_qs +
                                (engine == u"MySQL"_qs
                                     ? u"o MySQL confirma sozinho os comandos de estrutura (DDL)"_qs
                                     : u"o Firebird só enxerga objetos novos depois de "
                                       "confirmados"_qs) +
                                u") e não foi desfeito."_qs
                          : ScriptLogSeparator);
}

TEST_P(ScriptEngine, ScriptsOwnTransactionStatementsActOnTheRun)
{
    // Each engine's own words: BEGIN is the run's transaction already, COMMIT ends it and
    // starts the next, ROLLBACK undoes what came since.
    QString begin, commit, rollback;
    // Firebird gets no opening statement, so begin stays empty and the line numbers below move up
    // by one.
    if (engine == u"Firebird"_qs) {
        commit = u"COMMIT WORK"_qs;
        rollback = u"ROLLBACK WORK"_qs;
    } else if (engine == u"PostgreSQL"_qs) {
        // In PostgreSQL, END is another word for COMMIT and ABORT for ROLLBACK; using them checks
        // that the synonyms are recognised.
        begin = u"BEGIN;\n"_qs;
        commit = u"END"_qs;
        rollback = u"ABORT"_qs;
    } else if (engine == u"MySQL"_qs) {
        begin = u"START TRANSACTION;\n"_qs;
        commit = u"COMMIT"_qs;
        rollback = u"ROLLBACK WORK"_qs;
    } else {
        begin = u"BEGIN TRANSACTION;\n"_qs;
        commit = u"COMMIT TRANSACTION"_qs;
        rollback = u"ROLLBACK"_qs;
    }
    // QString::arg fills the lowest marker left: the table name replaces %1 here, and later arg(1)
    // fills %2 and the text fills %3.
    const QString insert = QStringLiteral("INSERT INTO %1 VALUES (%2, '%3');\n").arg(table);
    const QString script = begin + insert.arg(1).arg(u"um"_qs) + commit + u";\n"_qs +
                           insert.arg(2).arg(u"dois"_qs) + rollback + u";\n"_qs +
                           insert.arg(3).arg(u"três"_qs);
    QStringList log;
    SqlScriptOptions options;
    options.splitStatements = true;
    options.log = &log;
    options.objectName = u"T"_qs;
    EXPECT_TRUE(RunScriptWithLog(script, db, engine, options)) << s(log.join(u'\n'));
    // "um" was committed by the script, "dois" fell to its rollback, and "três" was committed at
    // the end of the run.
    EXPECT_EQ(names(), (QStringList{u"um"_qs, u"três"_qs}));

    // Whole mode goes statement by statement too; a failure keeps what COMMIT committed.
    run(QStringLiteral("DELETE FROM %1").arg(table));
    log.clear();
    options.splitStatements = false;
    // The appended insert fails after "três", which was still uncommitted and is undone this time;
    // "um" is kept by the script's COMMIT.
    EXPECT_FALSE(ExecSQLScript(script + badInsert() + u";"_qs, db, engine, options));
    EXPECT_EQ(names(), QStringList{u"um"_qs});
    const int commitLine = begin.isEmpty() ? 2 : 3;
    EXPECT_TRUE(log.contains(QStringLiteral("-- Atenção: o que o script fez até o comando da linha "
                                            "%1 já estava confirmado (pelo COMMIT do próprio "
                                            "script) e não foi desfeito.")
                                 .arg(commitLine)))
        << s(log.join(u'\n'));
}

TEST_P(ScriptEngine, RunScriptWithLogWritesItsDatedLog)
{
    QStringList log;
    SqlScriptOptions options;
    options.splitStatements = true;
    options.log = &log;
    options.objectName = u"CARGA"_qs;
    const QString first = QStringLiteral("INSERT INTO %1 VALUES (1, 'um')").arg(table);
    const QString script = first + u";\n"_qs + badInsert() + u";\n"_qs;
    EXPECT_FALSE(RunScriptWithLog(script, db, engine, options));
    EXPECT_TRUE(names().isEmpty());

    // This log differs from that of ExecSQLScript: dated first and last lines, a line per
    // statement, no separators, and no "--" before the error and the cancellation.
    ASSERT_EQ(log.size(), 13) << s(log.join(u'\n'));
    static const QRegularExpression start(QStringLiteral(
        "^Data/Hora Início Execução Script \\d\\d/\\d\\d/\\d{4} \\d\\d:\\d\\d:\\d\\d$"));
    // The closing line puts a colon between date and time where the opening line has a blank.
    static const QRegularExpression end(QStringLiteral(
        "^Data/Hora Término Execução Scripts: \\d\\d/\\d\\d/\\d{4}:\\d\\d:\\d\\d:\\d\\d$"));
    EXPECT_TRUE(start.match(log[0]).hasMatch()) << s(log[0]);
    EXPECT_EQ(log[1], u"-- Iniciando Processo CARGA..."_qs);
    // The statement is logged with its ";" and then three dots.
    EXPECT_EQ(log[2], u"Executando Script: "_qs + first + u";..."_qs);
    EXPECT_EQ(log[3], u"Executando Script: "_qs + badInsert() + u";..."_qs);
    EXPECT_TRUE(log[4].startsWith(u"Ocorreu o Seguinte erro ao Processar Script: "_qs));
    // The script is logged with its line breaks even though it was split, unlike in ExecSQLScript.
    EXPECT_EQ(log[5], script);
    EXPECT_EQ(log[6], u""_qs);
    EXPECT_EQ(log[7], u"Operação Cancelada. CARGA"_qs);
    EXPECT_EQ(log[8], u""_qs);
    EXPECT_TRUE(end.match(log[9]).hasMatch()) << s(log[9]);
    EXPECT_EQ(log.mid(10), (QStringList{u""_qs, u"TÉRMINO EXECUÇÃO SCRIPT."_qs, u""_qs}));

    log.clear();
    // The same insert can run again because the failed run left no row; one "um" below confirms
    // both.
    EXPECT_TRUE(RunScriptWithLog(first + u";"_qs, db, engine, options));
    EXPECT_EQ(names(), QStringList{u"um"_qs});
    // The sixth line from the end is where the failed run had its cancellation, index 7 of 13; the
    // dated line and the closing text follow it.
    EXPECT_EQ(log[log.size() - 6], u"Script Executado com Sucesso... CARGA"_qs);
}

// The last argument names each case after its engine. GoogleTest accepts just letters, digits and
// underscores there, so a new engine name must keep to that.
INSTANTIATE_TEST_SUITE_P(Engines, ScriptEngine,
                         ::testing::Values("Firebird", "PostgreSQL", "MySQL", "SQLite"),
                         [](const auto &info) { return std::string(info.param); });

namespace {

// Holds a fresh SQLite file with table T and a recording sink, for cases that need no server.
class ScriptOnSqlite : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = openSqlite(dir.filePath(u"t.sqlite"_qs));
        // The table is created before the sink is installed and outside a transaction, so a script
        // starts with nothing pending.
        QSqlQuery(db).exec(u"CREATE TABLE T (ID INTEGER, NOME VARCHAR(20))"_qs);
        previous = setMessageSink(&sink);
    }
    void TearDown() override
    {
        setMessageSink(previous);
        removeConnection(db);
    }
    QStringList names() { return firstColumn(db, u"SELECT NOME FROM T ORDER BY ID"_qs); }

    TempDir dir;
    QSqlDatabase db;
    RecordingMessageSink sink;
    MessageSink *previous = nullptr;
};

} // namespace

TEST_F(ScriptOnSqlite, CommitQuestionDecides)
{
    SqlScriptOptions options;
    // With showWait the run asks before it commits; the queued answer stands for the user's
    // choice.
    options.showWait = true;
    sink.queueAnswer(false);
    // A refusal counts as failure: the call returns false and the insert is rolled back.
    EXPECT_FALSE(ExecSQLScript(u"INSERT INTO T VALUES (1, 'a')"_qs, db, u"SQLite"_qs, options));
    EXPECT_TRUE(names().isEmpty());
    sink.queueAnswer(true);
    EXPECT_TRUE(ExecSQLScript(u"INSERT INTO T VALUES (1, 'b')"_qs, db, u"SQLite"_qs, options));
    EXPECT_EQ(names(), QStringList{u"b"_qs});
    // Questions are recorded apart from the entries, which hold just the two outcome messages.
    EXPECT_EQ(sink.questions(),
              (QStringList{u"Confirma Transação?"_qs, u"Confirma Transação?"_qs}));
    ASSERT_EQ(sink.entries().size(), 2);
    EXPECT_EQ(sink.entries()[0].text, u"Transação Abortada."_qs);
    EXPECT_EQ(sink.entries()[1].text, u"Transação Confirmada."_qs);

    // A refusal cannot take back what the script's own COMMIT committed, and says so.
    sink.clear();
    sink.queueAnswer(false);
    EXPECT_FALSE(RunScriptWithLog(u"INSERT INTO T VALUES (2, 'c');\nCOMMIT;\n"
                                  "INSERT INTO T VALUES (3, 'd');"_qs,
                                  db, u"SQLite"_qs, options));
    EXPECT_EQ(names(), (QStringList{u"b"_qs, u"c"_qs}));
    ASSERT_EQ(sink.entries().size(), 2);
    EXPECT_EQ(sink.entries()[0].text, u"Transação Abortada."_qs);
    EXPECT_EQ(sink.entries()[1].text,
              u"Atenção: o que o script fez até o comando da linha 2 já estava confirmado (pelo "
              "COMMIT do próprio script) e não foi desfeito."_qs);
}

TEST_F(ScriptOnSqlite, ErrorsWithoutLogAreDialogsAndNoConnectionIsNoSuccess)
{
    // Without options there is no log, so the error must reach the user as a single dialog that
    // also carries the cancellation.
    EXPECT_FALSE(ExecSQLScript(u"INSERT INTO NADA VALUES (1)"_qs, db, u"SQLite"_qs));
    ASSERT_EQ(sink.entries().size(), 1);
    EXPECT_EQ(sink.entries()[0].kind, MessageSink::Kind::Error);
    EXPECT_TRUE(
        sink.entries()[0].text.startsWith(u"Ocorreu o Seguinte erro ao Processar Script: "_qs));
    EXPECT_TRUE(sink.entries()[0].text.endsWith(u"\nOperação Cancelada."_qs));

    QStringList log;
    SqlScriptOptions options;
    options.log = &log;
    // A default-constructed QSqlDatabase is an invalid connection. The run must return false and
    // log the reason.
    EXPECT_FALSE(
        ExecSQLScript(u"INSERT INTO T VALUES (1, 'a')"_qs, QSqlDatabase(), u"SQLite"_qs, options));
    EXPECT_TRUE(log.contains(
        u"-- Ocorreu o Seguinte erro ao Processar Script: Conexão não informada ou fechada."_qs))
        << s(log.join(u'\n'));
}

TEST_F(ScriptOnSqlite, TransactionThatCannotBeginIsReportedAndAborts)
{
    ASSERT_TRUE(db.transaction()); // a second BEGIN is refused
    // Failing to begin is not reported by a false return as a failing statement is: the message is
    // shown and Abort leaves the call.
    EXPECT_THROW(ExecSQLScript(u"INSERT INTO T VALUES (1, 'a')"_qs, db, u"SQLite"_qs), Abort);
    ASSERT_EQ(sink.entries().size(), 1);
    EXPECT_TRUE(sink.entries()[0].text.startsWith(u"Erro ao Iniciar Transação: Erro("_qs));
    QStringList log;
    SqlScriptOptions options;
    options.log = &log;
    EXPECT_THROW(RunScriptWithLog(u"SELECT 1"_qs, db, u"SQLite"_qs, options), Abort);
    // The closing lines are written even though the exception leaves the function.
    EXPECT_TRUE(log.contains(u"TÉRMINO EXECUÇÃO SCRIPT."_qs));
    // Ends the transaction opened by the test itself, before TearDown removes the connection.
    db.rollback();
}

TEST_F(ScriptOnSqlite, ConnectionsWithoutTransactionsKeepWhatRan)
{
    SqlScriptOptions options;
    options.splitStatements = true;
    options.noTransactions = true;
    EXPECT_FALSE(ExecSQLScript(u"INSERT INTO T VALUES (1, 'a'); INSERT INTO NADA VALUES (1);"_qs,
                               db, u"SQLite"_qs, options));
    // With noTransactions each statement stands on its own, so the first insert stays although the
    // second fails and the call returns false.
    EXPECT_EQ(names(), QStringList{u"a"_qs});
}

// Applies Oracle's rules without an Oracle server: the name passed is "Oracle", the connection is
// SQLite.
TEST_F(ScriptOnSqlite, OracleWholeModeDropsTerminatorsOutsideTextsOnly)
{
    // The engine name decides the rules: without DECLARE, Oracle gets no ";".
    EXPECT_TRUE(ExecSQLScript(u"INSERT INTO T VALUES (1, 'x;y');"_qs, db, u"Oracle"_qs));
    EXPECT_EQ(names(), QStringList{u"x;y"_qs});
}

TEST_F(ScriptOnSqlite, TypedParametersAreBoundByPosition)
{
    SqlScriptOptions options;
    // Types and values pair up by position with :ID and :NOME. The text "7" is converted to an
    // integer and the number 42 to a text.
    options.paramTypes = {u"ftInteger"_qs, u"ftString"_qs};
    options.paramValues = {u"7"_qs, 42};
    EXPECT_TRUE(ExecSQLScript(u"INSERT INTO T (ID, NOME) VALUES (:ID, :NOME)"_qs, db, u"SQLite"_qs,
                              options));
    QSqlQuery query(db);
    // typeof reports how SQLite stored each value, which reading through toInt or toString would
    // hide.
    query.exec(u"SELECT ID, NOME, typeof(ID), typeof(NOME) FROM T"_qs);
    ASSERT_TRUE(query.next());
    EXPECT_EQ(query.value(0).toInt(), 7);
    EXPECT_EQ(query.value(1).toString(), u"42"_qs);
    EXPECT_EQ(query.value(2).toString(), u"integer"_qs);
    EXPECT_EQ(query.value(3).toString(), u"text"_qs);
}

TEST_F(ScriptOnSqlite, RunScriptWithLogCutsLongStatementsAndHonoursTheOracleTerminator)
{
    // Long enough to push the UPDATE past the 100 characters that the log shows of a statement.
    const QString longValue(120, u'x');
    // The condition is never true, so the UPDATE leaves the rows alone and the final check still
    // finds "a".
    const QString script = u"INSERT INTO T VALUES (1, 'a');\nUPDATE T SET NOME = '"_qs + longValue +
                           u"' WHERE 1 = 0;"_qs;
    for (const QString engine : {u"SQLite"_qs, u"Oracle"_qs}) {
        QStringList log;
        SqlScriptOptions options;
        options.splitStatements = true;
        options.log = &log;
        EXPECT_TRUE(RunScriptWithLog(script, db, engine, options));
        // Statements run under the Oracle name are logged without ";", the others with it.
        const QString terminator = engine == u"Oracle"_qs ? QString() : u";"_qs;
        const QString update =
            u"UPDATE T SET NOME = '"_qs + longValue + u"' WHERE 1 = 0"_qs + terminator;
        EXPECT_EQ(log[2],
                  u"Executando Script: INSERT INTO T VALUES (1, 'a')"_qs + terminator + u"..."_qs);
        // The text before the value has 21 characters, so the cut leaves 79 of the 120 "x" and the
        // dots follow at once.
        EXPECT_EQ(log[3], u"Executando Script: "_qs + update.left(100) + u"..."_qs);
    }
    // One row from each pass of the loop; both passes committed.
    EXPECT_EQ(names(), (QStringList{u"a"_qs, u"a"_qs}));
}

// Each statement depends on the ones before, so structure changes must be committed within the
// run. SET TERM belongs to Firebird's client tools and not to the server, so the runner has to act
// on it; with "^" as terminator the ";" inside the procedure splits nothing. The EXECUTE BLOCK
// comes under the normal ";" and must still be kept whole.
TEST(ScriptOnFirebird, NewObjectsAreUsableInTheSameRun)
{
    TempDir dir;
    QSqlDatabase db = openFirebird(createFirebirdDatabase(dir.path()));
    ASSERT_TRUE(db.isOpen());
    // Whole mode, as the per-table scripts of a run pass it.
    const QString script = u"CREATE TABLE NOVA (A INTEGER);\n"
                           "INSERT INTO NOVA VALUES (1);\n"
                           "ALTER TABLE NOVA ADD B INTEGER;\n"
                           "UPDATE NOVA SET B = 2;\n"
                           "SET TERM ^ ;\n"
                           "CREATE PROCEDURE P AS BEGIN INSERT INTO NOVA VALUES (3, 4); END^\n"
                           "SET TERM ; ^\n"
                           "EXECUTE PROCEDURE P;\n"
                           "EXECUTE BLOCK AS BEGIN INSERT INTO NOVA VALUES (5, 6); END;\n"_qs;
    QStringList log;
    SqlScriptOptions options;
    options.log = &log;
    EXPECT_TRUE(ExecSQLScript(script, db, u"Firebird"_qs, options)) << s(log.join(u'\n'));
    // Joining with a NULL gives NULL, so "1/2" proves that the UPDATE reached the column added by
    // the ALTER. "3/4" comes from the procedure and "5/6" from the block.
    EXPECT_EQ(firstColumn(db, u"SELECT A || '/' || B FROM NOVA ORDER BY A"_qs),
              (QStringList{u"1/2"_qs, u"3/4"_qs, u"5/6"_qs}));
    removeConnection(db);
}

TEST(ScriptOnPostgres, ClientLinesCopyDataAndEncodingSettings)
{
    TOLVAREN_REQUIRE_SERVER(postgresServer().has_value(), "PostgreSQL");
    QSqlDatabase db = openPostgres(*postgresServer());
    ASSERT_TRUE(db.isOpen());
    ScopedRecordingSink sink;
    const QString table = QStringLiteral("tcopy_%1").arg(QCoreApplication::applicationPid());
    QSqlQuery(db).exec(QStringLiteral("CREATE TABLE %1 (id integer, nome text)").arg(table));
    const auto names = [&] {
        return firstColumn(db, QStringLiteral("SELECT nome FROM %1 ORDER BY id").arg(table));
    };
    QStringList log;
    SqlScriptOptions options;
    options.log = &log;

    // A psql line that would change what the script does stops it before anything stays.
    EXPECT_FALSE(ExecSQLScript(
        QStringLiteral("INSERT INTO %1 VALUES (1, 'um');\n\\connect outro\n").arg(table), db,
        u"PostgreSQL"_qs, options));
    EXPECT_TRUE(names().isEmpty());
    EXPECT_TRUE(log.contains(u"-- Ocorreu o Seguinte erro ao Processar Script: O script usa o "
                             "comando do psql \"\\connect outro\" (linha 2), que não pode ser "
                             "reproduzido aqui; retire essa linha ou rode o script com o psql."_qs))
        << s(log.join(u'\n'));

    // COPY data goes through the copy path exactly; a LATIN1 client setting would make the
    // server read the driver's UTF-8 as LATIN1, so it is left out.
    log.clear();
    // The C++ escape \t is a real tab between the columns. In row 2 the data reads x\ty\\z, which
    // COPY decodes to x, a tab, y, a backslash and z. The line "\." ends the data, and the ";" in
    // row 1 must not split it.
    const QString copy = QStringLiteral("\\restrict k\nSET client_encoding = 'LATIN1';\n"
                                        "COPY %1 (id, nome) FROM stdin;\n"
                                        "1\tação; ÿ 😀\n2\tx\\ty\\\\z\n\\.\n"
                                        "INSERT INTO %1 VALUES (3, 'três');\n")
                             .arg(table);
    // Gives an empty string when the query fails.
    const auto clientEncoding = [&] {
        QSqlQuery query(db);
        return query.exec(u"SHOW client_encoding"_qs) && query.next() ? query.value(0).toString()
                                                                      : QString();
    };
    // Read before the run, so the comparison doesn't depend on the server's default.
    const QString before = clientEncoding();
    EXPECT_TRUE(ExecSQLScript(copy, db, u"PostgreSQL"_qs, options)) << s(log.join(u'\n'));
    EXPECT_EQ(clientEncoding(), before); // so that reading back is honest
    EXPECT_EQ(names(), (QStringList{u"ação; ÿ 😀"_qs, u"x\ty\\z"_qs, u"três"_qs}));

    // A row the server refuses fails the run with the server's words, and the connection
    // goes on working.
    log.clear();
    EXPECT_FALSE(ExecSQLScript(
        QStringLiteral("COPY %1 (id, nome) FROM stdin;\n4\tok\nnão-é-número\tx\n\\.\n").arg(table),
        db, u"PostgreSQL"_qs, options));
    // Not an ASSERT, so the next line reads with value(), which gives an empty string for a
    // missing index.
    EXPECT_EQ(log.size(), 8);
    EXPECT_TRUE(log.value(3).contains(u"não-é-número"_qs)) << s(log.join(u'\n'));
    EXPECT_TRUE(ExecSQLScript(QStringLiteral("INSERT INTO %1 VALUES (5, 'cinco')").arg(table), db,
                              u"PostgreSQL"_qs));
    // Three rows from the first COPY plus "cinco". The valid row 4 went with the refused one, as
    // the COPY fails as a whole.
    EXPECT_EQ(names().size(), 4);

    QSqlQuery(db).exec(QStringLiteral("DROP TABLE %1").arg(table));
    removeConnection(db);
}

TEST(ScriptOnMariaDb, LockedTablesAndEncodingSettings)
{
    TOLVAREN_REQUIRE_SERVER(mariadbServer().has_value(), "MariaDB");
    QSqlDatabase db = openMariaDb(*mariadbServer());
    ASSERT_TRUE(db.isOpen());
    ScopedRecordingSink sink;
    const QString table = QStringLiteral("tlock_%1").arg(QCoreApplication::applicationPid());
    // InnoDB undoes uncommitted rows, so a row that stays was truly committed. The emoji needs
    // four bytes in UTF-8, which takes utf8mb4.
    QSqlQuery(db).exec(QStringLiteral("CREATE TABLE %1 (id INT, nome TEXT) ENGINE=InnoDB "
                                      "CHARACTER SET utf8mb4")
                           .arg(table));
    const auto names = [&] {
        return firstColumn(db, QStringLiteral("SELECT nome FROM %1 ORDER BY id").arg(table));
    };
    QStringList log;
    SqlScriptOptions options;
    options.splitStatements = true;
    options.log = &log;
    // Between LOCK TABLES and UNLOCK TABLES the server commits every statement: a failure
    // there keeps them and says so, and the lock does not outlive the run.
    EXPECT_FALSE(RunScriptWithLog(QStringLiteral("/*!40101 SET NAMES latin1 */;\n"
                                                 "LOCK TABLES %1 WRITE;\n"
                                                 "INSERT INTO %1 VALUES (1, 'ação 😀');\n"
                                                 "INSERT INTO %1_nada VALUES (2);\n"
                                                 "UNLOCK TABLES;\n")
                                      .arg(table),
                                  db, u"MySQL"_qs, options));
    QSqlQuery encoding(db);
    ASSERT_TRUE(encoding.exec(u"SELECT @@character_set_client"_qs) && encoding.next());
    EXPECT_EQ(encoding.value(0).toString(), u"utf8mb4"_qs); // so that reading back is honest
    // Assigning an empty query releases the result before the connection is used again.
    encoding = QSqlQuery();
    EXPECT_EQ(names(), QStringList{u"ação 😀"_qs});
    EXPECT_TRUE(log.contains(u"Atenção: o que o script fez até o comando da linha 3 já estava "
                             "confirmado (o MySQL confirma cada comando entre LOCK TABLES e "
                             "UNLOCK TABLES) e não foi desfeito."_qs))
        << s(log.join(u'\n'));
    QSqlQuery other(db);
    EXPECT_TRUE(other.exec(u"SELECT COUNT(*) FROM information_schema.TABLES"_qs))
        << s(other.lastError().text());
    other = QSqlQuery();

    QSqlQuery(db).exec(QStringLiteral("DROP TABLE %1").arg(table));
    removeConnection(db);
}
