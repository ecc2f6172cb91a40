/*
 * Checks how a single statement of an SQL script is classified: executed, skipped, refused or
 * taken as the script's own transaction control, and what it means for commits. Both tests walk a
 * table, build an SqlStatement from each row, pass it with an engine name to
 * classifyScriptStatement and compare the returned action. The first takes SQL text for several
 * engines and also compares the commit effect; the second takes psql's backslash commands.
 */
#include "sql/scriptstatement.h"

#include <gtest/gtest.h>

using namespace tolvaren;

using Action = ScriptStatementInfo::Action;
using Commit = ScriptStatementInfo::Commit;

// The answer depends on engine and text together. Table DDL gives Implicit on MySQL, DdlBeforeUse
// on Firebird and None on PostgreSQL, so a rule changed for one engine must not leak into another.
TEST(ScriptStatements, EachEngineDecidesWhatAStatementMeansForTheRun)
{
    struct Case
    {
        const char *engine;
        const char *text;
        Action action;
        Commit commit;
    };
    // Neighbouring rows often differ in the one detail that decides. ROLLBACK TO SAVEPOINT leaves
    // the transaction open, so it is executed like any statement, while PostgreSQL's ABORT ends it
    // and counts as a rollback. COMMIT PREPARED finishes a transaction prepared earlier, not the
    // current one.
    const Case cases[] = {
        // The script's own transaction words, whatever the engine.
        {"SQLite", "BEGIN TRANSACTION", Action::BeginTransaction, Commit::None},
        {"SQLite", "END TRANSACTION", Action::Commit, Commit::None},
        {"Firebird", "COMMIT WORK RETAIN", Action::Commit, Commit::None},
        {"Firebird", "END", Action::Execute, Commit::None},
        {"MySQL", "START TRANSACTION", Action::BeginTransaction, Commit::None},
        {"PostgreSQL", "ROLLBACK TO SAVEPOINT s", Action::Execute, Commit::None},
        {"SQLite", "ROLLBACK TRANSACTION TO SAVEPOINT s", Action::Execute, Commit::None},
        {"PostgreSQL", "COMMIT PREPARED 'x'", Action::Execute, Commit::None},
        {"PostgreSQL", "ABORT", Action::Rollback, Commit::None},
        // MySQL commits around DDL by itself, versioned comments included; not for
        // temporary tables.
        {"MySQL", "/*!40000 ALTER TABLE `t` DISABLE KEYS */", Action::Execute, Commit::Implicit},
        {"MySQL", "DROP TABLE IF EXISTS `t`", Action::Execute, Commit::Implicit},
        {"MySQL", "CREATE TEMPORARY TABLE t (x INT)", Action::Execute, Commit::None},
        {"MySQL", "LOCK TABLES `t` WRITE", Action::Execute, Commit::LockTables},
        {"MySQL", "UNLOCK TABLES", Action::Execute, Commit::UnlockTables},
        {"MySQL", "INSERT INTO t VALUES ('CREATE')", Action::Execute, Commit::None},
        // Character set switches that would make the server misread the driver's UTF-8.
        {"MySQL", "/*!40101 SET NAMES latin1 */", Action::Skip, Commit::None},
        {"MySQL", "/*!40101 SET NAMES utf8mb4 */", Action::Execute, Commit::None},
        {"MySQL", "SET character_set_client = @saved_cs_client", Action::Execute, Commit::None},
        {"MySQL", "SET CHARACTER SET cp1250", Action::Skip, Commit::None},
        {"PostgreSQL", "SET client_encoding TO 'WIN1252'", Action::Skip, Commit::None},
        {"PostgreSQL", "SET client_encoding = 'UTF8'", Action::Execute, Commit::None},
        // isql: settings of its own are skipped, DDL waits for a commit before use.
        {"Firebird", "SET SQL DIALECT 3", Action::Skip, Commit::None},
        {"Firebird", "SET SQL DIALECT 1", Action::Refuse, Commit::None},
        {"Firebird", "SET AUTODDL OFF", Action::Skip, Commit::None},
        {"Firebird", "SET NAMES WIN1252", Action::Skip, Commit::None},
        {"Interbase", "SET GENERATOR G TO 5", Action::Execute, Commit::DdlBeforeUse},
        {"Firebird", "RECREATE TABLE t (x INTEGER)", Action::Execute, Commit::DdlBeforeUse},
        {"Firebird", "EXECUTE BLOCK AS BEGIN END", Action::Execute, Commit::None},
        {"Firebird", "CONNECT 'outro.fdb'", Action::Refuse, Commit::None},
        {"Firebird", "CREATE DATABASE 'outro.fdb'", Action::Refuse, Commit::None},
        {"PostgreSQL", "CREATE TABLE t (x int)", Action::Execute, Commit::None},
    };
    for (const Case &c : cases) {
        // Only the text is filled in; kind and line keep their defaults, which stand for ordinary
        // SQL here.
        SqlStatement statement;
        statement.text = QString::fromUtf8(c.text);
        const ScriptStatementInfo info =
            classifyScriptStatement(statement, QString::fromUtf8(c.engine));
        // EXPECT lets the loop go on after a mismatch, and the streamed engine and text tell which
        // row failed.
        EXPECT_EQ(info.action, c.action) << c.engine << ": " << c.text;
        EXPECT_EQ(info.commit, c.commit) << c.engine << ": " << c.text;
        // Holds in both directions: a refusal without a message fails, and so does a message on a
        // statement that is executed or skipped.
        EXPECT_EQ(info.action == Action::Refuse, !info.message.isEmpty()) << c.text;
    }
}

TEST(ScriptStatements, PsqlLinesAreSkippedOnlyWhenTheyChangeNothing)
{
    // The command word alone does not decide: \set is skipped for ON_ERROR_STOP but refused for
    // the variable pasta, whose value later lines could use.
    const std::pair<const char *, Action> cases[] = {
        {"\\restrict Xyz", Action::Skip},
        {"\\unrestrict Xyz", Action::Skip},
        {"\\set ON_ERROR_STOP on", Action::Skip},
        {"\\encoding LATIN1", Action::Skip},
        {"\\set pasta /tmp", Action::Refuse},
        {"\\connect outro", Action::Refuse},
        {"\\c outro", Action::Refuse},
        {"\\i outro.sql", Action::Refuse},
        {"\\copy t from 'f.csv'", Action::Refuse},
        {"\\! rm -rf /", Action::Refuse},
        {"\\if :x", Action::Refuse},
    };
    for (const auto &[text, action] : cases) {
        SqlStatement statement;
        // The kind has to be set by hand, since the statement is built here without a script
        // parser to mark it as a client command.
        statement.kind = SqlStatement::Kind::ClientCommand;
        statement.text = QString::fromUtf8(text);
        // An arbitrary line number that a refusal has to repeat, as "(linha 7)", so the user can
        // find the command in the script.
        statement.line = 7;
        const ScriptStatementInfo info = classifyScriptStatement(statement, u"PostgreSQL"_qs);
        EXPECT_EQ(info.action, action) << text;
        if (action == Action::Refuse)
            EXPECT_TRUE(info.message.contains(u"(linha 7)"_qs)) << info.message.toStdString();
    }
}
