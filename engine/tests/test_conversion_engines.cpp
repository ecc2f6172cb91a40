// Projects stored in a repository, run end to end between real engines: what arrives in
// the target, the lines of the run and the log rows it leaves.
#include "runfixture.h"

#include "db/connectionfactory.h"
#include "db/firebirdclient.h"

#include <QDate>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// A Side joins the description of a database with an open connection to that same database. The
// tests use the connection to create tables and to read back the results.
Side sqliteSide(const QString &path)
{
    Side s{QStringLiteral("SQLite"), QString(), sqliteDescription(path), openSqlite(path)};
    return s;
}

Side postgresSide(const ServerInfo &server)
{
    return {QStringLiteral("PostgreSQL"), QStringLiteral("12"), postgresDescription(server),
            openPostgres(server)};
}

// MariaDB goes under the name MySQL with version 8, so these runs take the path of that engine
// name.
Side mariadbSide(const ServerInfo &server)
{
    return {QStringLiteral("MySQL"), QStringLiteral("8"), mariadbDescription(server),
            openMariaDb(server)};
}

// A source of people whose values are the awkward ones users bring.
void createPeople(QSqlDatabase db, const QString &table)
{
    // `valor` is TEXT on purpose. SQLite would turn a decimal in a numeric column into a double,
    // which holds about 15 to 17 digits, and the 20 digits of the first row would be rounded
    // before the run even began.
    run(db, {QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, nome VARCHAR(60), "
                            "valor TEXT, nascido DATE, criado TIMESTAMP, nota TEXT)")
                 .arg(table)});
    // The rows mix a quote, a line break, a backslash, accents, dates before 1900, a tiny negative
    // number and nulls. Row 3 has an empty `nota` where row 2 has a null one, so a run that
    // confuses the two is caught.
    insertRows(db, QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?, ?)").arg(table),
               {{1, QStringLiteral("Ana O'Brien"), QStringLiteral("12345678901234.123456"),
                 QDate(1890, 2, 28), QStringLiteral("2020-01-02 03:04:05"),
                 QStringLiteral("linha 1\nlinha 2 \\ fim")},
                // A wall-clock time inside a daylight-saving gap (America/Sao_Paulo).
                {2, QStringLiteral("João Ação"), QStringLiteral("-0.000001"), QVariant(),
                 QStringLiteral("2018-11-04 00:30:00"), QVariant()},
                {3, QVariant(), QStringLiteral("0"), QDate(2000, 1, 1),
                 QStringLiteral("1899-12-30 00:00:00"), QStringLiteral("")}});
}

} // namespace

TEST(ConversionEngines, SqliteToPostgresInsertsExactValuesAndLogsTheRun)
{
    const auto server = postgresServer();
    // This check has to come before `*server` is used below, since the result may hold no server.
    TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
    TempDir dir;
    Project project;
    Side source = sqliteSide(dir.filePath(QStringLiteral("source.db")));
    Side target = postgresSide(*server);
    const QString table = uniqueTable(QStringLiteral("pessoas"));
    createPeople(source.db, QStringLiteral("pessoas"));
    // NUMERIC(20,6) leaves 14 digits before the point and 6 after it, exactly what
    // 12345678901234.123456 needs, so any lost digit comes from the conversion and not from the
    // column.
    run(target.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, nome VARCHAR(60), "
                                   "valor NUMERIC(20,6), nascido DATE, criado TIMESTAMP, "
                                   "nota TEXT)")
                        .arg(table)});
    // Rows that mode 1 must clear first.
    run(target.db, {QStringLiteral("INSERT INTO %1 (id, nome) VALUES (99, 'velho')").arg(table)});
    // The 1 is the execution mode, which clears the target first. The returned id ties the table's
    // line in the run to its log rows.
    const int tableId = project.addTable(table, QStringLiteral("SELECT * FROM pessoas ORDER BY id"),
                                         1, source, target);

    RunConversion(project.params(source, target, {Project::line(table, tableId)}));

    // The casts to text are done by the server, so the driver cannot hide a rounded decimal or a
    // shifted time. Source value "0" reads 0.000000 because of the column's six decimals, the
    // empty `nota` leaves nothing after the last bar, and row 99 must be gone.
    EXPECT_EQ(
        queryRowTexts(target.db, QStringLiteral("SELECT id, nome, valor::text, nascido, "
                                            "criado::text, nota FROM %1 ORDER BY id")
                                 .arg(table)),
        (QStringList{QStringLiteral("1|Ana O'Brien|12345678901234.123456|1890-02-28|"
                                    "2020-01-02 03:04:05|linha 1\nlinha 2 \\ fim"),
                     QStringLiteral("2|João Ação|-0.000001|<null>|2018-11-04 00:30:00|<null>"),
                     QStringLiteral("3|<null>|0.000000|2000-01-01|1899-12-30 00:00:00|")}))
        << project.observer.text().toStdString();
    const QString text = project.observer.text();
    EXPECT_TRUE(text.contains(QStringLiteral("Removendo Registros Tabela ") + table));
    // The text is compared literally, including its unusual accent mark, so a change to the
    // wording of the run's messages has to be made here too. The 3 is one script for each source
    // row.
    EXPECT_TRUE(text.contains(QStringLiteral("Total de Script´s Geradas 3 Para Tabela ") + table));
    EXPECT_TRUE(text.contains(QStringLiteral("TÉRMINO CONVERSÃO/MIGRAÇÃO TABELA(") + table));

    EXPECT_EQ(tableLogTotals(project.repo, tableId), QStringList{QStringLiteral("3|3|0")});
    // `value(0)` gives an empty string when no log row was written, so a missing row fails the
    // comparison instead of reading past the end of the list.
    EXPECT_EQ(queryRowTexts(project.repo, QStringLiteral("SELECT ZARN_LOG_REC_ERRO, "
                                                     "ZARN_AGENDAMENTO_ID FROM ZARN_LOG_REC"))
                  .value(0),
              QStringLiteral("N|<null>"));
    // The server outlives the test, unlike the files in the temporary folder, so the table is
    // dropped by hand. The checks above use EXPECT, which lets the test go on to this line after a
    // failure.
    run(target.db, {QStringLiteral("DROP TABLE %1").arg(table)});
}

namespace {

// One execution mode with the rows it has to leave in the target.
struct ModeCase
{
    int mode;
    QStringList expected; // id|nome after the run, by id
};

} // namespace

// Each execution mode against rows already in the target, on every target: 1 clears them,
// 2 keeps them (the key already there fails its row, the others land), 3 updates the
// matching key and inserts the others, 4 only updates.
TEST(ConversionEngines, ExecutionModesOnEveryTarget)
{
    // The source holds 1 'um' and 2 'dois', the target 2 'antigo dois' and 7 'antigo sete'. Row 7
    // therefore tells whether the target was cleared, row 2 whether an existing key was updated,
    // and row 1 whether a new key was inserted. In mode 4 row 1 is missing because there is
    // nothing to update.
    const ModeCase cases[] = {
        {1, {"1|um", "2|dois"}},
        {2, {"1|um", "2|antigo dois", "7|antigo sete"}},
        {3, {"1|um", "2|dois", "7|antigo sete"}},
        {4, {"2|dois", "7|antigo sete"}},
    };
    for (TargetEngine engine : {TargetEngine::PostgreSQL, TargetEngine::MariaDB,
                                TargetEngine::SQLite, TargetEngine::Firebird}) {
        for (const ModeCase &c : cases) {
            // The same checks run for sixteen pairs of engine and mode; the trace tells which pair
            // failed.
            SCOPED_TRACE(std::string(targetName(engine)) + " mode " + std::to_string(c.mode));
            TempDir dir;
            bool available = false;
            // `available` is an output: the call tells through it whether the engine can be used,
            // and it must be read before `target.db` is touched.
            Side target = makeTargetSide(engine, dir.path(), available);
            TOLVAREN_REQUIRE_SERVER(available, targetName(engine));
            Side source = sqliteSide(dir.filePath(QStringLiteral("source.db")));
            run(source.db,
                {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, nome TEXT)"),
                 QStringLiteral("INSERT INTO itens VALUES (1, 'um'), (2, 'dois')")});
            // A new project for each pair starts with empty observer text, which the exact error
            // count below depends on.
            Project project;
            // Firebird folds unquoted names to upper case, so the name is given that way. It can
            // be a fixed one because the database lies in this turn's temporary folder, while the
            // servers are shared between runs and need a unique name.
            const QString table = engine == TargetEngine::Firebird
                                      ? QStringLiteral("ITENS")
                                      : uniqueTable(QStringLiteral("itens"));
            run(target.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, "
                                           "nome VARCHAR(20))")
                                .arg(table)});
            // The rows go in with two statements because Firebird does not take several rows in
            // one VALUES list. The source can use one, being SQLite.
            run(target.db, {QStringLiteral("INSERT INTO %1 VALUES (2, 'antigo dois')").arg(table),
                            QStringLiteral("INSERT INTO %1 VALUES (7, 'antigo sete')").arg(table)});
            // The source is given here as a bare table name instead of a query; both forms are
            // accepted.
            const int tableId =
                project.addTable(table, QStringLiteral("itens"), c.mode, source, target);
            RunConversion(project.params(source, target, {Project::line(table, tableId)}));
            EXPECT_EQ(queryRowTexts(target.db,
                                QStringLiteral("SELECT id, nome FROM %1 ORDER BY id").arg(table)),
                      c.expected)
                << project.observer.text().toStdString();
            // Mode 2 tries to insert key 2 again and fails once. In the other modes that key was
            // either cleared first or is updated, so no script may fail.
            EXPECT_EQ(project.observer.text().count(QStringLiteral("Erro Ao Executar Script: ")),
                      c.mode == 2 ? 1 : 0);
            // The verb in the progress line follows the mode: modes 1 and 2 share the plain insert
            // wording, 3 names both actions and 4 the update.
            const QString word = c.mode == 3
                                     ? QStringLiteral("Inserindo/Atualizando Registros Tabela ")
                                 : c.mode == 4 ? QStringLiteral("Atualizando Registros Tabela ")
                                               : QStringLiteral("Inserindo Registros Tabela ");
            EXPECT_TRUE(
                project.observer.text().contains(word + table + QStringLiteral("(Base Destino)")));
            if (engine == TargetEngine::PostgreSQL || engine == TargetEngine::MariaDB)
                run(target.db, {QStringLiteral("DROP TABLE %1").arg(table)});
            // Qt keeps a named connection in its own registry, so it would stay open after
            // `target` goes out of scope. It is removed before the temporary folder, and with it a
            // file database, is deleted.
            removeConnection(target.db);
        }
    }
}

// Mode 3 with the flags a table needs to be marked finished on each target: the key
// finds the row and the non-key Match fields are what changes.
TEST(ConversionEngines, UpsertWithTheFlagsOfAFinishedTable)
{
    for (TargetEngine engine : {TargetEngine::PostgreSQL, TargetEngine::MariaDB,
                                TargetEngine::SQLite, TargetEngine::Firebird}) {
        SCOPED_TRACE(targetName(engine));
        TempDir dir;
        bool available = false;
        Side target = makeTargetSide(engine, dir.path(), available);
        TOLVAREN_REQUIRE_SERVER(available, targetName(engine));
        Side source = sqliteSide(dir.filePath(QStringLiteral("source.db")));
        run(source.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, nome TEXT, "
                                       "valor INTEGER)"),
                        QStringLiteral("INSERT INTO itens VALUES (1, 'um', 10), (2, 'dois', 20)")});
        Project project;
        const QString table = engine == TargetEngine::Firebird
                                  ? QStringLiteral("ITENS")
                                  : uniqueTable(QStringLiteral("itens"));
        // Row 2 starts with both non-key columns different from the source, so an upsert that
        // changes just one of them is noticed. Row 1 does not exist yet and has to be inserted.
        run(target.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, "
                                       "nome VARCHAR(20), valor INTEGER)")
                            .arg(table),
                        QStringLiteral("INSERT INTO %1 VALUES (2, 'antigo', 0)").arg(table)});
        const int tableId = project.addTable(table, QStringLiteral("itens"), 3, source, target);
        // PostgreSQL gets the Match flag on the two non-key fields, while the other engines keep
        // what addTable stored. The flag must not make these fields part of the search: 'antigo'
        // and 0 do not equal 'dois' and 20, so row 2 would not be found and inserting it would
        // break the primary key.
        if (engine == TargetEngine::PostgreSQL) {
            project.setField(tableId, QStringLiteral("nome"),
                             QStringLiteral("ZARN_CONVERSAO_CAMPOS_MATCH"), QStringLiteral("S"));
            project.setField(tableId, QStringLiteral("valor"),
                             QStringLiteral("ZARN_CONVERSAO_CAMPOS_MATCH"), QStringLiteral("S"));
        }
        RunConversion(project.params(source, target, {Project::line(table, tableId)}));
        EXPECT_EQ(queryRowTexts(target.db,
                                QStringLiteral("SELECT id, nome, valor FROM %1 ORDER BY id")
                                    .arg(table)),
                  (QStringList{QStringLiteral("1|um|10"), QStringLiteral("2|dois|20")}))
            << project.observer.text().toStdString();
        // The updated row and the inserted one count alike, so two source rows give the same
        // totals as two plain inserts.
        EXPECT_EQ(tableLogTotals(project.repo, tableId), QStringList{QStringLiteral("2|2|0")});
        if (engine == TargetEngine::PostgreSQL || engine == TargetEngine::MariaDB)
            run(target.db, {QStringLiteral("DROP TABLE %1").arg(table)});
        removeConnection(target.db);
    }
}

// Mode 3 on a table without a key cannot find the rows it would update: every target
// refuses it before writing, so a second run never doubles the rows.
TEST(ConversionEngines, UpsertRefusesATableWithoutKey)
{
    for (TargetEngine engine : {TargetEngine::PostgreSQL, TargetEngine::MariaDB,
                                TargetEngine::SQLite, TargetEngine::Firebird}) {
        SCOPED_TRACE(targetName(engine));
        TempDir dir;
        bool available = false;
        Side target = makeTargetSide(engine, dir.path(), available);
        TOLVAREN_REQUIRE_SERVER(available, targetName(engine));
        Side source = sqliteSide(dir.filePath(QStringLiteral("source.db")));
        // Neither the source table nor the target one has a primary key, so there is no key that
        // addTable could pick up from either side.
        run(source.db, {QStringLiteral("CREATE TABLE itens (id INTEGER, nome TEXT)"),
                        QStringLiteral("INSERT INTO itens VALUES (1, 'um'), (2, 'dois')")});
        Project project;
        const QString table = engine == TargetEngine::Firebird
                                  ? QStringLiteral("ITENS")
                                  : uniqueTable(QStringLiteral("itens"));
        run(target.db,
            {QStringLiteral("CREATE TABLE %1 (id INTEGER, nome VARCHAR(20))").arg(table)});
        const int tableId = project.addTable(table, QStringLiteral("itens"), 3, source, target);
        // The second pass guards against doubling. If the run fell back to plain inserts, the
        // table would hold two rows after the first pass and four after the second; the refusal
        // leaves it at zero.
        for (int pass = 0; pass < 2; ++pass)
            RunConversion(project.params(source, target, {Project::line(table, tableId)}));
        EXPECT_EQ(queryValue(target.db, QStringLiteral("SELECT COUNT(*) FROM %1").arg(table))
                      .toInt(),
                  0);
        EXPECT_TRUE(project.observer.text().contains(QStringLiteral("não tem campo chave")))
            << project.observer.text().toStdString();
        // Both passes write to the log. DISTINCT folds equal values into one, so the single 'S'
        // means that no log row was stored as a success.
        EXPECT_EQ(queryRowTexts(project.repo, QStringLiteral("SELECT DISTINCT ZARN_LOG_REC_ERRO "
                                                             "FROM ZARN_LOG_REC")),
                  QStringList{QStringLiteral("S")});
        if (engine == TargetEngine::PostgreSQL || engine == TargetEngine::MariaDB)
            run(target.db, {QStringLiteral("DROP TABLE %1").arg(table)});
        removeConnection(target.db);
    }
}

// Column names that quoting and trimming would change arrive under their own names.
TEST(ConversionEngines, ColumnNamesWithBracketsAndTrailingBlanks)
{
    for (TargetEngine engine : {TargetEngine::PostgreSQL, TargetEngine::SQLite}) {
        SCOPED_TRACE(targetName(engine));
        TempDir dir;
        bool available = false;
        Side target = makeTargetSide(engine, dir.path(), available);
        TOLVAREN_REQUIRE_SERVER(available, targetName(engine));
        Side source = sqliteSide(dir.filePath(QStringLiteral("source.db")));
        // SQLite also reads square brackets as quotes, so a name that is unquoted once too often
        // becomes `e`, and a trimmed one becomes `cod`. The target has neither column, so such a
        // slip cannot go unnoticed.
        run(source.db, {QStringLiteral("CREATE TABLE itens (id INTEGER, \"[e]\" TEXT, "
                                       "\"cod \" TEXT)"),
                        QStringLiteral("INSERT INTO itens VALUES (1, 'colchete', 'branco')")});
        Project project;
        const QString table = uniqueTable(QStringLiteral("nomes"));
        run(target.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER, \"[e]\" VARCHAR(20), "
                                       "\"cod \" VARCHAR(20))")
                            .arg(table)});
        // Mode 2 is enough here because the target table is new and has nothing to clear.
        const int tableId = project.addTable(table, QStringLiteral("itens"), 2, source, target);
        RunConversion(project.params(source, target, {Project::line(table, tableId)}));
        EXPECT_EQ(queryRowTexts(target.db,
                                QStringLiteral("SELECT id, \"[e]\", \"cod \" FROM %1").arg(table)),
                  QStringList{QStringLiteral("1|colchete|branco")})
            << project.observer.text().toStdString();
        if (engine == TargetEngine::PostgreSQL)
            run(target.db, {QStringLiteral("DROP TABLE %1").arg(table)});
        removeConnection(target.db);
    }
}

// A clear condition deletes only the rows it selects before the copy.
TEST(ConversionEngines, ClearConditionDeletesOnlyTheRowsItNames)
{
    TempDir dir;
    Project project;
    Side source = sqliteSide(dir.filePath(QStringLiteral("source.db")));
    Side target = sqliteSide(dir.filePath(QStringLiteral("target.db")));
    run(source.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, nome TEXT)"),
                    QStringLiteral("INSERT INTO itens VALUES (1, 'um')")});
    // Neither old id occurs in the source, so the copied row cannot collide with the one that
    // stays.
    run(target.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, nome TEXT)"),
                    QStringLiteral("INSERT INTO itens VALUES (5, 'fica'), (6, 'sai')")});
    const int tableId =
        project.addTable(QStringLiteral("itens"), QStringLiteral("itens"), 1, source, target);
    // Mode 1 would empty the table without this. The condition names the target table by the alias
    // T, so the delete statement has to declare that alias.
    project.setTable(tableId, QStringLiteral("ZARN_CONVERSAO_TP_EXEC_CONDICA"),
                     QStringLiteral("T.id = 6"));
    RunConversion(
        project.params(source, target, {Project::line(QStringLiteral("itens"), tableId)}));
    // Row 6 meets the condition and goes, row 5 stays and row 1 is copied. A full clear would
    // leave just row 1, and an ignored condition without a clear would leave three rows.
    EXPECT_EQ(queryRowTexts(target.db, QStringLiteral("SELECT id, nome FROM itens ORDER BY id")),
              (QStringList{"1|um", "5|fica"}))
        << project.observer.text().toStdString();
}

TEST(ConversionEngines, MariaDbToPostgresKeepsUnsignedBinaryAndDecimals)
{
    const auto pg = postgresServer();
    const auto my = mariadbServer();
    // Both servers are checked before any table is created, so a missing second server leaves
    // nothing behind on the first.
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    TOLVAREN_REQUIRE_SERVER(my, "MariaDB");
    Project project;
    Side source = mariadbSide(*my);
    Side target = postgresSide(*pg);
    const QString src = uniqueTable(QStringLiteral("origem"));
    const QString dst = uniqueTable(QStringLiteral("destino"));
    run(source.db, {QStringLiteral("CREATE TABLE %1 (id BIGINT UNSIGNED PRIMARY KEY, "
                                   "dados VARBINARY(16), preco DECIMAL(30,10), quando DATETIME, "
                                   "texto VARCHAR(50))")
                        .arg(src)});
    // The id is the largest unsigned 64-bit value and would overflow or turn negative if it passed
    // through a signed integer. The byte array needs its explicit length of 5 because it starts
    // with a zero byte, at which a plain C string would end.
    insertRows(
        source.db, QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?, ?)").arg(src),
        {{QVariant::fromValue<qulonglong>(18446744073709551615ull),
          QByteArray("\x00\x01\xff'\\", 5), QStringLiteral("12345678901234567890.0123456789"),
          QStringLiteral("1850-06-30 23:59:59"), QStringLiteral("aspas ' e \\ barra")},
         {QVariant::fromValue<qulonglong>(1), QVariant(), QVariant(), QVariant(), QVariant()}});
    // PostgreSQL has no unsigned BIGINT, so the id goes into NUMERIC(20,0), which holds its 20
    // digits. `preco` keeps the source's 30 digits, 20 before the point and 10 after it, far more
    // than a double can carry.
    run(target.db, {QStringLiteral("CREATE TABLE %1 (id NUMERIC(20,0) PRIMARY KEY, dados BYTEA, "
                                   "preco NUMERIC(30,10), quando TIMESTAMP, texto VARCHAR(50))")
                        .arg(dst)});
    const int tableId =
        project.addTable(dst, QStringLiteral("SELECT * FROM %1").arg(src), 1, source, target);
    RunConversion(project.params(source, target, {Project::line(dst, tableId)}));
    // Showing the bytes in hex makes each of them visible: 27 is the quote and 5c the backslash,
    // the two that wrong escaping would double or drop. The same pair occurs in `texto`, since
    // MariaDB by default reads a backslash in a literal as an escape and PostgreSQL does not.
    EXPECT_EQ(queryRowTexts(target.db, QStringLiteral("SELECT id::text, encode(dados, 'hex'), "
                                                  "preco::text, quando::text, texto FROM %1 "
                                                  "ORDER BY id")
                                       .arg(dst)),
              (QStringList{"1|<null>|<null>|<null>|<null>",
                           "18446744073709551615|0001ff275c|12345678901234567890.0123456789|"
                           "1850-06-30 23:59:59|aspas ' e \\ barra"}))
        << project.observer.text().toStdString();
    run(source.db, {QStringLiteral("DROP TABLE %1").arg(src)});
    run(target.db, {QStringLiteral("DROP TABLE %1").arg(dst)});
}

TEST(ConversionEngines, PostgresToFirebirdWithReservedColumnAndAccents)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    TempDir dir;
    Project project;
    Side source = postgresSide(*pg);
    const QString fdb = dir.filePath(QStringLiteral("target.fdb"));
    {
        FirebirdCreateOptions options;
        options.database = fdb;
        options.characterSet = QStringLiteral("UTF8");
        createFirebirdDatabase(options);
    }
    Side target{QStringLiteral("Firebird"), QStringLiteral("3.0"),
                firebirdDescription(fdb, QStringLiteral("UTF8")), QSqlDatabase()};
    // The test opens its own connection so that it can ask for UTF8; without it the accents could
    // come back changed even when they were stored correctly.
    target.db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"),
                                          uniqueConnectionName(QStringLiteral("fbtarget")));
    target.db.setDatabaseName(fdb);
    target.db.setUserName(QStringLiteral("SYSDBA"));
    target.db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
    ASSERT_TRUE(target.db.open()) << target.db.lastError().text().toStdString();
    const QString src = uniqueTable(QStringLiteral("produtos"));
    // VALUE is a reserved word in Firebird. PostgreSQL holds the column in lower case and Firebird
    // in upper case, so the run has to match the names regardless of case and still quote the
    // target's name.
    run(source.db, {QStringLiteral("CREATE TABLE %1 (codigo INTEGER PRIMARY KEY, descricao "
                                   "VARCHAR(40), \"value\" NUMERIC(15,4), criado TIMESTAMP)")
                        .arg(src)});
    // The long dash lies outside Latin-1, so this text would not survive a detour through a
    // single-byte Latin-1 string. The second row checks that nulls arrive as nulls in columns of
    // text, number and time.
    insertRows(source.db, QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, ?)").arg(src),
               {{1, QStringLiteral("Pão de Açúcar — ümlaut"), QStringLiteral("1234567890.1234"),
                 QStringLiteral("2018-11-04 00:30:00")},
                {2, QVariant(), QVariant(), QVariant()}});
    run(target.db, {QStringLiteral("CREATE TABLE PRODUTOS (CODIGO INTEGER NOT NULL PRIMARY KEY, "
                                   "DESCRICAO VARCHAR(40), \"VALUE\" NUMERIC(15,4), CRIADO "
                                   "TIMESTAMP)")});
    // The query lists its columns and quotes "value" itself, so here the source's SQL comes from
    // the user and not from a table name.
    const int tableId = project.addTable(
        QStringLiteral("PRODUTOS"),
        QStringLiteral("SELECT codigo, descricao, \"value\", criado FROM %1").arg(src), 1, source,
        target);
    RunConversion(
        project.params(source, target, {Project::line(QStringLiteral("PRODUTOS"), tableId)}));
    // The server turns the number and the time into text, which keeps the driver's own conversions
    // out of the check. Firebird writes four decimals of a second, hence the .0000 at the end.
    EXPECT_EQ(queryRowTexts(target.db,
                        QStringLiteral("SELECT CODIGO, DESCRICAO, CAST(\"VALUE\" AS VARCHAR(30)), "
                                       "CAST(CRIADO AS VARCHAR(30)) FROM PRODUTOS ORDER BY 1")),
              (QStringList{"1|Pão de Açúcar — ümlaut|1234567890.1234|2018-11-04 00:30:00.0000",
                           "2|<null>|<null>|<null>"}))
        << project.observer.text().toStdString();
    // The connection is closed before the temporary folder with the database file is deleted.
    removeConnection(target.db);
    run(source.db, {QStringLiteral("DROP TABLE %1").arg(src)});
}

TEST(ConversionEngines, FirebirdToSqlite)
{
    TempDir dir;
    Project project;
    // This helper creates the file and returns its path, which both the description and the open
    // connection then use.
    const QString fdb = createFirebirdDatabase(dir.path(), QStringLiteral("source.fdb"));
    Side source{QStringLiteral("Firebird"), QStringLiteral("3.0"), firebirdDescription(fdb),
                openFirebird(fdb)};
    Side target = sqliteSide(dir.filePath(QStringLiteral("target.db")));
    // The date lies just before 1900 and the time stands alone in its column, so a conversion that
    // joins them into one timestamp would show up. The second row has nulls in all columns but the
    // key.
    run(source.db, {QStringLiteral("CREATE TABLE CLIENTES (ID INTEGER NOT NULL PRIMARY KEY, "
                                   "NOME VARCHAR(30), DATA DATE, HORA TIME, VALOR NUMERIC(18,2))"),
                    QStringLiteral("INSERT INTO CLIENTES VALUES (1, 'Zé', '1899-12-31', "
                                   "'13:14:15', 10.25)"),
                    QStringLiteral("INSERT INTO CLIENTES VALUES (2, NULL, NULL, NULL, NULL)")});
    // SQLite does not enforce the declared types, so the rows read back show the form in which the
    // run wrote the date and the time.
    run(target.db, {QStringLiteral("CREATE TABLE CLIENTES (ID INTEGER PRIMARY KEY, NOME "
                                   "VARCHAR(30), DATA DATE, HORA TIME, VALOR NUMERIC(18,2))")});
    const int tableId =
        project.addTable(QStringLiteral("CLIENTES"), QStringLiteral("CLIENTES"), 1, source, target);
    RunConversion(
        project.params(source, target, {Project::line(QStringLiteral("CLIENTES"), tableId)}));
    // The date must come back without a time and the time without a date. 10.25 has an exact
    // binary form, so it can be compared as text even though SQLite may keep it as a double.
    EXPECT_EQ(queryRowTexts(target.db, QStringLiteral("SELECT ID, NOME, DATA, HORA, VALOR FROM "
                                                  "CLIENTES ORDER BY ID")),
              (QStringList{"1|Zé|1899-12-31|13:14:15|10.25", "2|<null>|<null>|<null>|<null>"}))
        << project.observer.text().toStdString();
    removeConnection(source.db);
}

TEST(ConversionEngines, AccessFixtureToMariaDb)
{
    const auto my = mariadbServer();
    TOLVAREN_REQUIRE_SERVER(my, "MariaDB");
    TempDir dir;
    Project project;
    // The run works on a copy in the temporary folder, so the shared fixture file is not opened by
    // it.
    const QString mdb = copyFixture(QStringLiteral("access/DateTestDatabase.mdb"), dir.path());
    Side source{QStringLiteral("Access"), QStringLiteral("MDB"),
                fileSourceDescription(tcAccess, mdb), QSqlDatabase()};
    // The test's connection is opened from the same description that the Side carries, so a
    // description that cannot be opened shows up before the run.
    source.db =
        openDescribedConnection(source.description, uniqueConnectionName(QStringLiteral("access")));
    Side target = mariadbSide(*my);
    const QString dst = uniqueTable(QStringLiteral("datetest"));
    run(target.db, {QStringLiteral("CREATE TABLE %1 (IDCol INT PRIMARY KEY, LongTextCol TEXT, "
                                   "ShortTextCol VARCHAR(255))")
                        .arg(dst)});
    const int tableId = project.addTable(
        dst, QStringLiteral("SELECT IDCol, LongTextCol, ShortTextCol FROM DateTest"), 1, source,
        target);
    RunConversion(project.params(source, target, {Project::line(dst, tableId)}));
    // The two text columns are read in the opposite order to the source query, so the short text
    // comes before the long one in the expected rows.
    const QStringList rows = queryRowTexts(
        target.db,
        QStringLiteral("SELECT IDCol, ShortTextCol, LongTextCol FROM %1 ORDER BY IDCol").arg(dst));
    // This is an ASSERT because `first()` and `last()` below need a list that is not empty.
    ASSERT_EQ(rows.size(), 6) << project.observer.text().toStdString();
    EXPECT_EQ(rows.first(), QStringLiteral("1|Hello|Hello"));
    // The line break inside the field has to arrive as the same two characters, carriage return
    // and line feed, and not be shortened to one.
    EXPECT_EQ(rows.last(), QStringLiteral("6|No new line|New line\r\nin field"));
    run(target.db, {QStringLiteral("DROP TABLE %1").arg(dst)});
}

TEST(ConversionEngines, CsvFolderToPostgres)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    TempDir dir;
    Project project;
    {
        QFile csv(dir.filePath(QStringLiteral("pedidos.csv")));
        ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
        // The first customer has the delimiter inside a quoted field and must not be split there.
        // The second has quotes in the middle of an unquoted field, which belong to the value.
        csv.write("numero;cliente;total\r\n1;\"Ana; filial\";10.50\r\n2;Bruno \"B\";0\r\n");
        QFile ini(dir.filePath(QStringLiteral("Schema.ini")));
        ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
        // The section name has to match the file's name for its settings to apply. It gives the
        // same semicolon as the description below and a point as the decimal sign, so 10.50 is
        // read alike under any regional setting.
        ini.write("[pedidos.csv]\r\nColNameHeader=True\r\nFormat=Delimited(;)\r\n"
                  "DecimalSymbol=.\r\nMaxScanRows=0\r\nCharacterSet=ANSI\r\n");
    }
    Side source{QStringLiteral("CSV"), QString(),
                fileSourceDescription(tcCSV, dir.path(), QStringLiteral(";")), QSqlDatabase()};
    source.db =
        openDescribedConnection(source.description, uniqueConnectionName(QStringLiteral("csv")));
    Side target = postgresSide(*pg);
    const QString dst = uniqueTable(QStringLiteral("pedidos"));
    const QString last = uniqueTable(QStringLiteral("ultimo"));
    // Two targets with the same columns allow one run to be checked with both kinds of source, a
    // table name and a query.
    for (const QString &table : {dst, last})
        run(target.db, {QStringLiteral("CREATE TABLE %1 (numero INTEGER PRIMARY KEY, cliente "
                                       "VARCHAR(30), total NUMERIC(10,2))")
                            .arg(table)});
    // The table as the user picks it from the list, and a query in the dialect such file
    // sources are known by.
    const int tableId = project.addTable(dst, QStringLiteral("pedidos#csv"), 1, source, target);
    // The line break after the comment has to survive. If it were replaced by a blank, ORDER BY
    // would become part of the comment and TOP 1 could return order 1 instead of order 2, the
    // highest number.
    const int lastId = project.addTable(
        last, QStringLiteral("SELECT TOP 1 * FROM [pedidos#csv] -- o último\nORDER BY numero DESC"),
        1, source, target);
    // Both tables go into the same run, so the second one also shows that the source can be read
    // again after the first is done.
    RunConversion(
        project.params(source, target, {Project::line(dst, tableId), Project::line(last, lastId)}));
    const QString rows =
        QStringLiteral("SELECT numero, cliente, total::text FROM %1 ORDER BY numero");
    // The quotes around the first customer are gone and those inside the second remain. The total
    // 0 reads 0.00 because the target column has two decimals.
    EXPECT_EQ(queryRowTexts(target.db, rows.arg(dst)),
              (QStringList{"1|Ana; filial|10.50", "2|Bruno \"B\"|0.00"}))
        << project.observer.text().toStdString();
    EXPECT_EQ(queryRowTexts(target.db, rows.arg(last)), QStringList{"2|Bruno \"B\"|0.00"})
        << project.observer.text().toStdString();
    run(target.db,
        {QStringLiteral("DROP TABLE %1").arg(dst), QStringLiteral("DROP TABLE %1").arg(last)});
}
