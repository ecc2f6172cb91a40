// Per-table and per-record scripts: how texts are cut and run, their parameters, the
// script-file mode, run-once scripts and what a failing script ends.
#include "runfixture.h"

#include "run/tabletriggers.h"

#include <QTextStream>

using namespace tolvaren;
using namespace tolvaren::test;

// The formats are filled in place, so the preset texts show which members an engine leaves as the
// caller gave them.
TEST(TableTriggers, EngineDateFormats)
{
    TempDir dir;
    Project project;
    TEngineDateFormats formats;
    formats.date = QStringLiteral("given");
    formats.time = QStringLiteral("given time");
    // For this engine the given date survives, while the terminator still comes out as a
    // semicolon.
    GetEngineDateFormats(QStringLiteral("Informix"), project.repo, formats);
    EXPECT_EQ(formats.date, QStringLiteral("given"));
    EXPECT_EQ(formats.terminator, QStringLiteral(";"));

    // The same object is passed again, so the date given above has to be overwritten and not
    // merely filled when empty.
    GetEngineDateFormats(QStringLiteral("PostgreSQL"), project.repo, formats);
    EXPECT_EQ(formats.date, QStringLiteral("yyyy-mm-dd"));
    EXPECT_EQ(formats.timestamp, QStringLiteral("yyyy-mm-dd hh:mm:ss"));
    EXPECT_EQ(formats.dateTime, formats.timestamp);

    TEngineDateFormats oracle;
    oracle.time = QStringLiteral("given time");
    GetEngineDateFormats(QStringLiteral("Oracle"), project.repo, oracle);
    EXPECT_EQ(oracle.time, QStringLiteral("given time"));
    EXPECT_EQ(oracle.oracleTimestamp, QStringLiteral("YYYY-MM-DD HH24:MI:SS.FF"));
    // An empty terminator is a real result and not a missing one: TriggerStatements takes it to
    // mean that statements carry no ending, as the Oracle case in the next test shows.
    EXPECT_TRUE(oracle.terminator.isEmpty());
}

TEST(TableTriggers, ParameterNamesAndStatements)
{
    // The list already holds ID, so :id is not added a second time: names are compared without
    // regard to case and the first spelling stays. The quoted ':texto' and the cast x::int are no
    // parameters, which leaves Nome and nome_2 to be appended in the order they appear.
    QStringList names{QStringLiteral("ID")};
    AddSqlParamNames(QStringLiteral("UPDATE t SET a = :Nome, b = ':texto', c = x::int WHERE "
                                    "id = :id AND d = :nome_2"),
                     names);
    EXPECT_EQ(names, (QStringList{"ID", "Nome", "nome_2"}));

    // The second statement has no semicolon in the text. With the terminator ";" it still gets
    // one, and with an empty terminator the first loses its own.
    const QString two = QStringLiteral("UPDATE A SET X = 1; UPDATE B SET Y = 2");
    EXPECT_EQ(TriggerStatements(two, QStringLiteral(";"), QStringLiteral("Firebird")),
              (QStringList{"UPDATE A SET X = 1;", "UPDATE B SET Y = 2;"}));
    EXPECT_EQ(TriggerStatements(two, QString(), QStringLiteral("Oracle")),
              (QStringList{"UPDATE A SET X = 1", "UPDATE B SET Y = 2"}));
    // The semicolons inside BEGIN and END belong to the block, so the whole text comes back as one
    // statement. Cutting it there would send three broken pieces to the server.
    const QString block =
        QStringLiteral("EXECUTE BLOCK AS BEGIN UPDATE A SET X = 1; UPDATE B SET Y = 2; END");
    EXPECT_EQ(TriggerStatements(block, QStringLiteral(";"), QStringLiteral("Firebird")),
              QStringList{block});
}

namespace {

// A table itens copied between two SQLite files, with scripts of several kinds around it. The
// scripts write to the target's log table, so the order in which they ran can be read back from
// its rows.
struct ScriptProject
{
    // Declared first and so destroyed last, after the two sides whose files lie in it.
    TempDir dir;
    Project project;
    Side source;
    Side target;
    int tableId = 0;
    // Id of the run-once script, kept so that a test can look up its active flag after a run.
    int afterOnce = 0;

    ScriptProject()
    {
        const QString s = dir.filePath(QStringLiteral("source.db"));
        const QString t = dir.filePath(QStringLiteral("target.db"));
        source = {QStringLiteral("SQLite"), QString(), sqliteDescription(s), openSqlite(s)};
        target = {QStringLiteral("SQLite"), QString(), sqliteDescription(t), openSqlite(t)};
        // The name O'Hara needs its quote doubled when it is written into a statement as text, and
        // 1.5 has to appear there without quotes.
        run(source.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, nome TEXT, "
                                       "preco REAL)"),
                        QStringLiteral("INSERT INTO itens VALUES (1, 'O''Hara', 1.5), "
                                       "(2, 'b', 2)")});
        // The growing seq records the order of execution. The log table is not part of the
        // project, so only the scripts write to it.
        run(target.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, nome TEXT, "
                                       "preco REAL)"),
                        QStringLiteral("CREATE TABLE log (seq INTEGER PRIMARY KEY AUTOINCREMENT, "
                                       "txt TEXT)")});
        tableId =
            project.addTable(QStringLiteral("itens"), QStringLiteral("itens"), 1, source, target);
        // Setting nome to itself changes no value, and the script leaves no row in the log table.
        project.addScript(tableId, QStringLiteral("marca origem"), 1,
                          QStringLiteral("UPDATE itens SET nome = nome"));
        // Kind 3 runs before the copy. The second statement has a semicolon inside its quotes, so
        // a cut at each semicolon would break it; the row 'antes;2' shows that it stayed whole.
        project.addScript(tableId, QStringLiteral("antes"), 3,
                          QStringLiteral("INSERT INTO log (txt) VALUES ('antes'); "
                                         "INSERT INTO log (txt) VALUES ('antes;2')"));
        // Kind 4 runs after the copy. The last argument marks the script as run once, and the 1
        // before it is its place in the order.
        afterOnce = project.addScript(tableId, QStringLiteral("depois"), 4,
                                      QStringLiteral("INSERT INTO log (txt) VALUES ('depois')"),
                                      false, 1, true);
        // The true makes this a script for each record, with :NOME filled from the current row. It
        // is added before "registro A" but has place 2, so the place and not the insertion order
        // has to decide.
        project.addScript(tableId, QStringLiteral("registro B"), 3,
                          QStringLiteral("INSERT INTO log (txt) VALUES ('B ' || :NOME)"), true, 2);
        // The parameters are written as :nome and :PRECO while the columns are lower case, so
        // names have to match without regard to case.
        project.addScript(tableId, QStringLiteral("registro A"), 3,
                          QStringLiteral("INSERT INTO log (txt) VALUES ('A ' || :nome || ' ' || "
                                         ":PRECO)"),
                          true, 1);
    }
    QString line() const { return Project::line(QStringLiteral("itens"), tableId); }
};

} // namespace

TEST(TableTriggers, ScriptsOfEachKindRunAroundTheCopy)
{
    ScriptProject f;
    // The script "antes" writes two rows, then each of the two records runs A before B, then
    // "depois" writes one: 2 + 2 * 2 + 1 = 7 log rows. The price 2 shows as 2.0 because the column
    // is REAL and SQLite keeps the decimal point when it joins the number to a text.
    RunConversion(f.project.params(f.source, f.target, {f.line()}));
    EXPECT_EQ(
        queryRowTexts(f.target.db, QStringLiteral("SELECT txt FROM log ORDER BY seq")),
        (QStringList{"antes", "antes;2", "A O'Hara 1.5", "B O'Hara", "A b 2.0", "B b", "depois"}))
        << f.project.observer.text().toStdString();
    // The scripts ran around the copy without adding to it or losing one of the two source rows.
    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT COUNT(*) FROM itens")),
              QStringList{QStringLiteral("2")});
    const QString text = f.project.observer.text();
    const QString thread = QString::number(1000);
    // The expected lines stop at the opening bracket, so the comparison does not depend on the
    // thread number that follows.
    EXPECT_TRUE(text.contains(QStringLiteral("Executando Gatilhos Base de Dados Destino (Antes de "
                                             "Converter) Thread (")));
    EXPECT_TRUE(text.contains(QStringLiteral("Executando Gatilho: antes")));
    EXPECT_TRUE(text.contains(QStringLiteral("Gatilho: depois Executado Com Sucesso. Thread (")));
    // Run once: inactive afterwards.
    EXPECT_EQ(queryRowTexts(f.project.repo,
                        QStringLiteral("SELECT ZARN_CONVERSAO_GATILHOS_ATIVO FROM "
                                       "ZARN_CONVERSAO_GATILHOS WHERE ZARN_CONVERSAO_GATILHOS_ID "
                                       "= %1")
                            .arg(f.afterOnce)),
              QStringList{QStringLiteral("N")});
}

TEST(TableTriggers, ScriptFileModeWritesStatementsAndLeavesTheTargetAlone)
{
    ScriptProject f;
    const QString path = f.dir.filePath(QStringLiteral("script.sql"));
    TRunConversionParams p = f.project.params(f.source, f.target, {f.line()});
    // With a file name set as well, the statements go to that file and are not run on the target.
    p.Previa = true;
    p.ExportaArqText = path;
    RunConversion(p);
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The stored script is written statement by statement, each with its terminator and a line
    // break, under a heading that names the target.
    EXPECT_TRUE(text.contains(QStringLiteral("--Script à ser executado banco de dados Destino\n"
                                             "INSERT INTO log (txt) VALUES ('antes');\n")))
        << text.toStdString();
    // The statement that empties the target table is written out like the others.
    EXPECT_TRUE(text.contains(QStringLiteral("DELETE FROM itens;\n")));
    // A file has no bound parameters, so each one is replaced by a literal of its kind: :nome
    // becomes 'O''Hara' with its quote doubled, and :PRECO becomes 1.5 without quotes.
    EXPECT_TRUE(text.contains(QStringLiteral("INSERT INTO log (txt) VALUES ('A ' || 'O''Hara' || "
                                             "' ' || 1.5);")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("VALUES (1, 'O''Hara', 1.5);")));
    // Run on the target, the script "antes" alone would have left two rows here.
    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT COUNT(*) FROM log")),
              QStringList{QStringLiteral("0")});
    // Nothing of the run reached the run logs either.
    EXPECT_EQ(queryRowTexts(f.project.repo, QStringLiteral("SELECT COUNT(*) FROM ZARN_LOG")),
              QStringList{QStringLiteral("0")});
    // A run-once script counts as run although it was only written.
    EXPECT_EQ(queryRowTexts(f.project.repo,
                        QStringLiteral("SELECT ZARN_CONVERSAO_GATILHOS_ATIVO FROM "
                                       "ZARN_CONVERSAO_GATILHOS WHERE ZARN_CONVERSAO_GATILHOS_ID "
                                       "= %1")
                            .arg(f.afterOnce)),
              QStringList{QStringLiteral("N")});

    // An existing file stops the next run before any table is touched.
    TRecordingRunObserver second;
    // The parameters are reused with the same path, and the first run has just created that file.
    // The fresh observer holds only the lines of this second run.
    p.observer = &second;
    RunConversion(p);
    EXPECT_TRUE(
        second.text().contains(QStringLiteral("Atenção Arquivo já Existe Verifique! Thread(")));
    // The line about loading records is absent, so the run stopped before it read the source.
    EXPECT_FALSE(second.text().contains(QStringLiteral("Carregando Registros")));
}

TEST(TableTriggers, FailingBeforeScriptEndsTheRunAfterScriptFailureEndsOnlyTheTable)
{
    ScriptProject f;
    // A second table with place 2, fed from the same source, shows whether the run goes on once
    // itens has failed.
    run(f.target.db, {QStringLiteral("CREATE TABLE copia (id INTEGER, nome TEXT)")});
    const int second =
        f.project.addTable(QStringLiteral("copia"), QStringLiteral("itens"), 2, f.source, f.target);
    {
        // A failing "after" script: the table ends with an internal error, the next one runs.
        const int bad = f.project.addScript(f.tableId, QStringLiteral("quebrado"), 4,
                                            QStringLiteral("INSERT INTO nao_existe VALUES (1)"));
        RunConversion(f.project.params(f.source, f.target,
                                       {f.line(), Project::line(QStringLiteral("copia"), second)}));
        const QString text = f.project.observer.text();
        EXPECT_TRUE(text.contains(QStringLiteral("Erro Interno Tabela itens Thread (")));
        // The closing line of copia shows that the failure stayed with itens and the run went on
        // to the next table.
        EXPECT_TRUE(text.contains(QStringLiteral("TÉRMINO CONVERSÃO/MIGRAÇÃO TABELA(copia)")))
            << text.toStdString();
        // The scripts are stored in the project's repository and not on the target, so the row is
        // removed there.
        run(f.project.repo, {QStringLiteral("DELETE FROM ZARN_CONVERSAO_GATILHOS WHERE "
                                            "ZARN_CONVERSAO_GATILHOS_ID = %1")
                                 .arg(bad)});
    }
    {
        // A failing "before" script ends the run silently; nothing is copied.
        run(f.target.db, {QStringLiteral("DELETE FROM itens")});
        f.project.addScript(f.tableId, QStringLiteral("falha"), 3,
                            QStringLiteral("INSERT INTO nao_existe VALUES (1)"), false, 0);
        // A new observer is needed because the project's own still holds the closing line of copia
        // from the first run, and that line must be absent here.
        TRecordingRunObserver observer;
        TRunConversionParams p = f.project.params(
            f.source, f.target, {f.line(), Project::line(QStringLiteral("copia"), second)});
        p.observer = &observer;
        RunConversion(p);
        const QString text = observer.text();
        // The logged statement ends with a semicolon although it was stored without one, because
        // the engine's terminator was added when the script was cut.
        EXPECT_TRUE(text.contains(QStringLiteral("Erro ao Executar Script: INSERT INTO nao_existe "
                                                 "VALUES (1); Thread (")))
            << text.toStdString();
        EXPECT_TRUE(text.contains(QStringLiteral(") Operação Abortada Thread (")));
        // copia has no failing script of its own, so the missing line means that the whole run
        // ended. The closing line of the process is still written.
        EXPECT_FALSE(text.contains(QStringLiteral("TÉRMINO CONVERSÃO/MIGRAÇÃO TABELA(copia)")));
        EXPECT_TRUE(text.contains(QStringLiteral("TÉRMINO PROCESSO DATA/HORA(")));
        EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT COUNT(*) FROM itens")),
                  QStringList{QStringLiteral("0")});
    }
}

namespace {

// A table copied from SQLite into a server target, with one "before" script on the target.
struct ServerScript
{
    TempDir dir;
    Project project;
    Side source;
    Side target;
    QString table;
    int tableId = 0;
    // Has to be checked first in each test: when it is false the constructor stopped early, and
    // neither the table nor the source exists.
    bool available = false;

    // A constructor cannot end the test that builds it, so an unavailable server only leaves the
    // flag false and the test decides with TOLVAREN_REQUIRE_SERVER.
    explicit ServerScript(TargetEngine engine)
    {
        target = makeTargetSide(engine, dir.path(), available);
        if (!available)
            return;
        const QString s = dir.filePath(QStringLiteral("source.db"));
        source = {QStringLiteral("SQLite"), QString(), sqliteDescription(s), openSqlite(s)};
        run(source.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY)"),
                        QStringLiteral("INSERT INTO itens VALUES (1)")});
        // A SQLite target is a file of its own, so a plain name will do. On a shared server the
        // name has to be unique to keep runs apart.
        table = engine == TargetEngine::SQLite ? QStringLiteral("itens")
                                               : uniqueTable(QStringLiteral("itens"));
        run(target.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY)").arg(table)});
        tableId = project.addTable(table, QStringLiteral("itens"), 1, source, target);
    }
    // The table is dropped while the connection is still there, and only if the server was
    // reached, since otherwise the table name is empty.
    ~ServerScript()
    {
        if (available && target.engine != QLatin1String("SQLite"))
            QSqlQuery(target.db).exec(QStringLiteral("DROP TABLE %1").arg(table));
        removeConnection(target.db);
    }
    // Scripts have to be added before this call, since the run takes them from the repository.
    void runIt() { RunConversion(project.params(source, target, {Project::line(table, tableId)})); }
};

} // namespace

// A dump's COPY ... FROM stdin stored as a table script loads its rows as psql would.
TEST(TableTriggers, StoredScriptWithCopyFromStdinRunsThroughTheScriptRunner)
{
    ServerScript f(TargetEngine::PostgreSQL);
    TOLVAREN_REQUIRE_SERVER(f.available, "PostgreSQL");
    const QString extra = uniqueTable(QStringLiteral("ator"));
    // Declared after f, so it runs before f's destructor removes the connection. IF EXISTS covers
    // a script that failed before it created the table.
    const auto drop = qScopeGuard(
        [&] { QSqlQuery(f.target.db).exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(extra)); });
    // The lines between COPY and the closing backslash and dot are data and not SQL: a plain cut
    // at semicolons would join them to the UPDATE. The tab parts the two columns. The comment at
    // the top holds the word DECLARE, which must not change how the script is run.
    f.project.addScript(f.tableId, QStringLiteral("dump"), 3,
                        QStringLiteral("-- Dumped by a DECLARE-free client\n"
                                       "CREATE TABLE %1 (id integer, nome text);\n"
                                       "COPY %1 (id, nome) FROM stdin;\n"
                                       "1\tPENELOPE\n2\tNICK\n\\.\n\n"
                                       "UPDATE %1 SET nome = lower(nome);\n")
                            .arg(extra));
    f.runIt();
    // The names arrive in lower case, so the UPDATE after the data ran too, and on rows that were
    // already loaded.
    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT id, nome FROM %1 ORDER BY id")
                                             .arg(extra)),
              (QStringList{QStringLiteral("1|penelope"), QStringLiteral("2|nick")}))
        << f.project.observer.text().toStdString();
    EXPECT_TRUE(f.project.observer.text().contains(QStringLiteral("Gatilho: dump Executado Com "
                                                                  "Sucesso.")));
}

// A MariaDB script with DELIMITER and a routine runs whole, as the mariadb client runs it.
TEST(TableTriggers, StoredScriptWithDelimiterRunsEveryStatement)
{
    ServerScript f(TargetEngine::MariaDB);
    TOLVAREN_REQUIRE_SERVER(f.available, "MariaDB");
    const QString extra = uniqueTable(QStringLiteral("marca"));
    const QString routine = uniqueTable(QStringLiteral("marcar"));
    // The routine is an object of its own and does not go away with the table, so both are
    // dropped.
    const auto drop = qScopeGuard([&] {
        QSqlQuery(f.target.db).exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(extra));
        QSqlQuery(f.target.db).exec(QStringLiteral("DROP PROCEDURE IF EXISTS %1").arg(routine));
    });
    // DELIMITER is a command of the client and not of the server, so it has to be handled before
    // anything is sent. While ;; is in force, the semicolons inside the routine end nothing; after
    // the switch back, the CALL ends with a plain one.
    f.project.addScript(f.tableId, QStringLiteral("rotina"), 3,
                        QStringLiteral("CREATE TABLE %1 (id INT);\n"
                                       "DELIMITER ;;\n"
                                       "CREATE PROCEDURE %2() BEGIN\n"
                                       "  DECLARE n INT DEFAULT 1;\n"
                                       "  INSERT INTO %1 VALUES (n);\n"
                                       "  INSERT INTO %1 VALUES (2);\n"
                                       "END ;;\n"
                                       "DELIMITER ;\n"
                                       "CALL %2();\n")
                            .arg(extra, routine));
    f.runIt();
    // Row 1 comes from the variable n and row 2 from the constant, so the table, the routine and
    // the CALL after it all took effect.
    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT id FROM %1 ORDER BY id").arg(extra)),
              (QStringList{QStringLiteral("1"), QStringLiteral("2")}))
        << f.project.observer.text().toStdString();
}

// A script whose middle statement fails is reported as failed with the server's message,
// and what it did before is undone.
TEST(TableTriggers, StoredScriptFailingHalfwayIsAFailure)
{
    // SQLite goes first because it needs no server.
    for (TargetEngine engine : {TargetEngine::SQLite, TargetEngine::PostgreSQL}) {
        SCOPED_TRACE(targetName(engine));
        ServerScript f(engine);
        TOLVAREN_REQUIRE_SERVER(f.available, targetName(engine));
        // Rows 7 and 8 stand on either side of the failing statement. One shows whether earlier
        // work is undone, the other whether the script went on after the error.
        f.project.addScript(f.tableId, QStringLiteral("meio"), 3,
                            QStringLiteral("-- DECLARE nothing here\n"
                                           "INSERT INTO %1 VALUES (7);\n"
                                           "INSERT INTO nao_existe VALUES (1);\n"
                                           "INSERT INTO %1 VALUES (8);\n")
                                .arg(f.table));
        f.runIt();
        const QString text = f.project.observer.text();
        EXPECT_FALSE(text.contains(QStringLiteral("Gatilho: meio Executado Com Sucesso")))
            << text.toStdString();
        // The log names the statement that failed and not the whole script.
        EXPECT_TRUE(text.contains(QStringLiteral("Erro ao Executar Script: INSERT INTO nao_existe "
                                                 "VALUES (1);")))
            << text.toStdString();
        EXPECT_FALSE(text.contains(QStringLiteral("Erro(()")));
        EXPECT_TRUE(text.contains(QStringLiteral("nao_existe"), Qt::CaseInsensitive));
        // Only the script's own ids are counted, so the copied row with id 1 cannot disturb the
        // result. 7 was inserted and rolled back, and 8 was never reached.
        EXPECT_EQ(queryValue(f.target.db,
                             QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id IN (7, 8)")
                                 .arg(f.table))
                      .toInt(),
                  0);
    }
}

// MariaDB commits by itself around DDL: a script that fails after its CREATE TABLE keeps what
// came before it, and the run's log says so as the script runner does.
TEST(TableTriggers, StoredScriptFailingAfterCommittedDdlSaysWhatStays)
{
    ServerScript f(TargetEngine::MariaDB);
    TOLVAREN_REQUIRE_SERVER(f.available, "MariaDB");
    const QString extra = uniqueTable(QStringLiteral("novo"));
    // The script's CREATE TABLE is expected to stay after the failure, so this guard is what
    // removes the table.
    const auto drop = qScopeGuard(
        [&] { QSqlQuery(f.target.db).exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(extra)); });
    f.project.addScript(f.tableId, QStringLiteral("ddl"), 3,
                        QStringLiteral("INSERT INTO %1 VALUES (7);\n"
                                       "CREATE TABLE %2 (id INT);\n"
                                       "INSERT INTO nao_existe VALUES (1);\n")
                            .arg(f.table, extra));
    f.runIt();
    const QString text = f.project.observer.text();
    EXPECT_TRUE(text.contains(QStringLiteral("o que o script fez até o comando da linha 2 já "
                                             "estava confirmado")))
        << text.toStdString();
    // The reverse of the previous test: row 7 has to be there, because a rollback cannot reach
    // behind the commit.
    EXPECT_EQ(queryValue(f.target.db, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE id = 7")
                                          .arg(f.table))
                  .toInt(),
              1);
}
