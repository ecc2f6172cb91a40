/*
 * Runs BuildFieldMapping against real databases and reads back the field rows it stores in the
 * repository. Fixture supplies a Firebird repository holding one table entry and a SQLite source,
 * while each test creates its own target and closes it again. The tests follow a mapping through
 * repeated builds, through the taking of source names, across target engines and on a worker
 * thread. Connections have to be closed before the temporary directory that holds their files is
 * removed.
 */
#include "common/error.h"
#include "dml/fieldmapping.h"

#include "testsupport/testsupport.h"
#include "zarnfixture.h"

#include <QSqlQuery>
#include <gtest/gtest.h>

#include <ostream>
#include <thread>

// GoogleTest finds PrintTo by argument-dependent lookup, so it stands in the global namespace next
// to QString and makes failed comparisons print readable text.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// One field row as "FIELD pos converte origem pk match".
QStringList fieldRows(QSqlDatabase &repo, int tableId)
{
    QSqlQuery q(repo);
    // COALESCE makes a NULL visible as <null>, so it cannot be mistaken for an empty text. A
    // seventh cell follows the match flag: S for a target column that must have a value, such as a
    // NOT NULL one. Ordering by position lets the tests compare whole lists.
    q.prepare("SELECT ZARN_CONVERSAO_CAMPO_DESTINO, ZARN_CONVERSAO_CAMPO_DEST_POSI, "
              "ZARN_CONVERSAO_CONVERTE, COALESCE(ZARN_CONVERSAO_CAMPO_ORIGEM, '<null>'), "
              "ZARN_CONVERSAO_CAMPO_PK, COALESCE(ZARN_CONVERSAO_CAMPOS_MATCH, '<null>'), "
              "ZARN_CONVERSAO_CAMPO_DEST_OBRI FROM ZARN_CONVERSAO_CAMPOS "
              "WHERE ZARN_CONVERSAO_TABELAS_ID = ? ORDER BY ZARN_CONVERSAO_CAMPO_DEST_POSI");
    q.addBindValue(tableId);
    // This has to be EXPECT and not ASSERT, because an ASSERT macro returns without a value and
    // does not compile in a function that returns a list.
    EXPECT_TRUE(q.exec());
    QStringList rows;
    while (q.next()) {
        QStringList cells;
        // Firebird pads CHAR values with blanks, and trimming keeps these out of the joined text.
        for (int i = 0; i < 7; ++i)
            cells.append(q.value(i).toString().trimmed());
        rows.append(cells.join(' '));
    }
    return rows;
}

// The directory is declared first and so destroyed last, after the destructor body has closed both
// connections to the files inside it.
struct Fixture
{
    TempDir dir;
    QSqlDatabase repo;
    QSqlDatabase source;

    Fixture()
    {
        repo = openFirebird(createFirebirdDatabase(dir.path(), "repo.fdb"));
        createFieldMapTables(repo);
        // The table entry is committed at once, so that a second connection to the same
        // repository, such as the worker thread's, can see it.
        repo.transaction();
        execOrFail(
            repo, "INSERT INTO ZARN_CONVERSAO_TABELAS VALUES (1, 1, 'PEDIDO', 'pedido_origem', 3)");
        repo.commit();
        source = openSqlite(dir.filePath("source.db"));
        // The source is chosen to overlap the target only in part: id and nome match ID and NOME
        // apart from case, extra has no target column, and the target's DATA has no source column.
        QSqlQuery(source).exec(
            "CREATE TABLE pedido_origem (id INTEGER, nome VARCHAR(40), extra INTEGER)");
    }
    ~Fixture()
    {
        removeConnection(source);
        removeConnection(repo);
    }

    // The id, target table and source text repeat the entry inserted by the constructor.
    // withSource and updateExisting are left at their defaults, and a test that needs one sets it
    // on the returned copy.
    FieldMappingRequest request(const QString &targetEngine, const QString &version = {})
    {
        FieldMappingRequest r;
        r.tableId = 1;
        r.targetTable = QStringLiteral("PEDIDO");
        r.sourceText = QStringLiteral("pedido_origem");
        r.targetEngine = targetEngine;
        r.targetVersion = version;
        r.sourceEngine = QStringLiteral("SQLite");
        return r;
    }
};

// Replaces the target table, both for a first creation and to change its columns between two
// builds. The result of DROP is ignored because on the first call there is no table yet.
void createPedido(QSqlDatabase &db, const QString &columns)
{
    const bool fb = db.driverName() == QLatin1String("QIBASE");
    if (fb)
        db.transaction();
    QSqlQuery(db).exec("DROP TABLE PEDIDO");
    // Firebird runs DDL inside transactions. The DROP is committed by itself before the name is
    // used again, and the CREATE is committed below so that later transactions see the table.
    if (fb) {
        db.commit();
        db.transaction();
    }
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec("CREATE TABLE PEDIDO (" + columns + ")"))
        << q.lastError().text().toStdString();
    if (fb)
        db.commit();
}

const char *const pedidoColumns = "ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40), DATA DATE";

} // namespace

TEST(BuildFieldMapping, FirstBuildSecondBuildAndTargetChanges)
{
    Fixture f;
    QSqlDatabase target = openSqlite(f.dir.filePath("target.db"));
    createPedido(target, pedidoColumns);

    // Without withSource a first build only lists the target columns: convert is N and the source
    // is NULL for all three.
    BuildFieldMapping(f.request("SQLite"), f.source, target, f.repo);
    EXPECT_EQ(fieldRows(f.repo, 1), (QStringList{"ID 0 N <null> S N S", "NOME 1 N <null> N N N",
                                                 "DATA 2 N <null> N N N"}));

    // The user maps DATA by hand, gives it a default and flags it for the match.
    execOrFail(f.repo,
               "UPDATE ZARN_CONVERSAO_CAMPOS SET ZARN_CONVERSAO_CAMPO_ORIGEM = 'nome', "
               "ZARN_CONVERSAO_CONVERTE = 'S', ZARN_CONVERSAO_CAMPO_DEFAULT = '01/01/2000', "
               "ZARN_CONVERSAO_CAMPOS_MATCH = 'S' WHERE ZARN_CONVERSAO_CAMPO_DESTINO = 'DATA'");
    // A plain second build must not touch what the user entered: DATA keeps its source nome, its
    // convert flag and its match flag.
    BuildFieldMapping(f.request("SQLite"), f.source, target, f.repo);
    EXPECT_EQ(fieldRows(f.repo, 1).last(), "DATA 2 S nome N S N");

    // Re-reading with update-existing recomputes the source fields; the default keeps DATA
    // converted.
    FieldMappingRequest reread = f.request("SQLite");
    // DATA has no source column of its own name, so its hand-made source nome is replaced by NULL,
    // while its match flag stays S. ID and NOME now find id and nome and become converted.
    reread.updateExisting = true;
    BuildFieldMapping(reread, f.source, target, f.repo);
    EXPECT_EQ(fieldRows(f.repo, 1),
              (QStringList{"ID 0 S id S N S", "NOME 1 S nome N N N", "DATA 2 S <null> N S N"}));

    // The target changes: DATA goes, VALOR comes in the middle.
    createPedido(target,
                 "ID INTEGER NOT NULL PRIMARY KEY, VALOR NUMERIC(15,2) NOT NULL, NOME VARCHAR(40)");
    // This build has updateExisting off again. The row of DATA is removed, VALOR enters unmapped,
    // and NOME moves from position 1 to 2 but keeps its source.
    BuildFieldMapping(f.request("SQLite"), f.source, target, f.repo);
    EXPECT_EQ(fieldRows(f.repo, 1),
              (QStringList{"ID 0 S id S N S", "VALOR 1 N <null> N N S", "NOME 2 S nome N N N"}));

    // A target that cannot be read leaves the rows as they were.
    const QStringList before = fieldRows(f.repo, 1);
    // Dropping the table makes reading the target columns fail. The build must then throw without
    // having deleted or changed rows, otherwise a passing connection problem would cost the user
    // the mapping.
    QSqlQuery(target).exec("DROP TABLE PEDIDO");
    EXPECT_THROW(BuildFieldMapping(f.request("SQLite"), f.source, target, f.repo), Error);
    EXPECT_EQ(fieldRows(f.repo, 1), before);
    // The fixture does not know this connection, so it is closed here, before the fixture removes
    // the directory with its file.
    removeConnection(target);
}

TEST(BuildFieldMapping, WithSourceTakesTheSourceNamesInTheirCase)
{
    Fixture f;
    QSqlDatabase target = openSqlite(f.dir.filePath("target.db"));
    createPedido(target, pedidoColumns);
    FieldMappingRequest r = f.request("SQLite");
    // With withSource the very first build already maps by name. The stored source is id, as the
    // source spells it, not ID as in the target.
    r.withSource = true;
    BuildFieldMapping(r, f.source, target, f.repo);
    EXPECT_EQ(fieldRows(f.repo, 1),
              (QStringList{"ID 0 S id S N S", "NOME 1 S nome N N N", "DATA 2 N <null> N N N"}));
    removeConnection(target);
}

// Two fields apart only in the case of an accented letter: each takes its own spelling,
// whatever comes first in the source.
TEST(BuildFieldMapping, WithSourceTakesTheFieldOfTheSameSpellingFirst)
{
    Fixture f;
    execOrFail(f.source, "DROP TABLE pedido_origem");
    // SQLite folds only ASCII letters when it compares column names, so ç and Ç make two distinct
    // columns in one table. The target below lists them in the opposite order: a lookup that
    // ignored case and took the first hit would give Preço to PREÇO.
    execOrFail(f.source, "CREATE TABLE pedido_origem (id INTEGER, \"Preço\" NUMERIC(10,2), "
                         "\"PREÇO\" NUMERIC(10,2))");
    QSqlDatabase target = openSqlite(f.dir.filePath("target.db"));
    createPedido(target, "ID INTEGER NOT NULL PRIMARY KEY, \"PREÇO\" NUMERIC(10,2), "
                         "\"Preço\" NUMERIC(10,2)");
    FieldMappingRequest r = f.request("SQLite");
    r.withSource = true;
    BuildFieldMapping(r, f.source, target, f.repo);
    EXPECT_EQ(fieldRows(f.repo, 1), (QStringList{"ID 0 S id S N S", "PREÇO 1 S PREÇO N N N",
                                                 "Preço 2 S Preço N N N"}));
    removeConnection(target);
}

TEST(BuildFieldMapping, MatchFlagsFollowTheTarget)
{
    Fixture f;
    // One engine with its open connection and the field rows expected from a first build on it.
    struct Target
    {
        QString engine;
        QString version;
        QSqlDatabase db;
        QStringList rows;
    };
    std::vector<Target> targets;
    // The match flag, the next to last cell, is what differs: Firebird sets it on the key,
    // PostgreSQL on no column, MySQL on the columns outside the key. The two server engines join
    // only if a server is available.
    targets.push_back({"Firebird",
                       "3.0",
                       openFirebird(createFirebirdDatabase(f.dir.path(), "t.fdb")),
                       {"ID 0 N <null> S S S", "NOME 1 N <null> N N N", "DATA 2 N <null> N N N"}});
    if (const auto pg = postgresServer())
        targets.push_back(
            {"PostgreSQL",
             "12",
             openPostgres(*pg),
             {"id 0 N <null> S N S", "nome 1 N <null> N N N", "data 2 N <null> N N N"}});
    if (const auto my = mariadbServer())
        targets.push_back(
            {"MySQL",
             "8",
             openMariaDb(*my),
             {"ID 0 N <null> S N S", "NOME 1 N <null> N S N", "DATA 2 N <null> N S N"}});
    // A developer without the servers tests Firebird alone, but under CI a missing server must
    // fail the test instead of quietly shrinking it.
    if (underCi())
        ASSERT_EQ(targets.size(), 3u);
    for (Target &t : targets) {
        SCOPED_TRACE(t.engine.toStdString());
        createPedido(t.db, pedidoColumns);
        FieldMappingRequest r = f.request(t.engine, t.version);
        // PostgreSQL folds unquoted names to lower case, so CREATE TABLE PEDIDO makes pedido, and
        // its columns come back in lower case too.
        if (t.engine == QLatin1String("PostgreSQL"))
            r.targetTable = QStringLiteral("pedido");
        ASSERT_NO_THROW(BuildFieldMapping(r, f.source, t.db, f.repo));
        EXPECT_EQ(fieldRows(f.repo, 1), t.rows);
        // The targets share table id 1 in one repository. Without this the next engine would meet
        // the rows of the previous one and no longer be a first build.
        execOrFail(f.repo, "DELETE FROM ZARN_CONVERSAO_CAMPOS");
        // The Firebird file goes with the temporary directory, but a table on a server has to be
        // dropped by hand.
        if (t.engine != QLatin1String("Firebird"))
            QSqlQuery(t.db).exec("DROP TABLE PEDIDO");
        removeConnection(t.db);
    }
}

TEST(BuildFieldMapping, RunsOnAWorkerThreadWithItsOwnConnections)
{
    Fixture f;
    const QString targetPath = f.dir.filePath("target.db");
    {
        QSqlDatabase target = openSqlite(targetPath);
        createPedido(target, pedidoColumns);
        // The target is created and closed in its own block, so the main thread holds no
        // connection to the file when the worker opens it.
        removeConnection(target);
    }
    // Only the file paths cross over to the worker: Qt allows a connection to be used only in the
    // thread that created it.
    const QString repoPath = f.repo.databaseName();
    const QString sourcePath = f.source.databaseName();
    FieldMappingRequest r = f.request("SQLite");
    r.withSource = true;

    // The thread opens and closes its own copies, as a run does.
    QString failure;
    std::thread worker([&] {
        QSqlDatabase repo = openFirebird(repoPath);
        QSqlDatabase source = openSqlite(sourcePath);
        QSqlDatabase target = openSqlite(targetPath);
        // An exception leaving the thread function would end the whole program, so its message is
        // carried out in failure and checked after the join.
        try {
            BuildFieldMapping(r, source, target, repo);
        } catch (const Error &e) {
            failure = e.message();
        }
        // The connections are removed in the thread that opened them, also after a caught Error.
        removeConnection(target);
        removeConnection(source);
        removeConnection(repo);
    });
    worker.join();
    EXPECT_TRUE(failure.isEmpty()) << failure.toStdString();
    // The rows are read through the main thread's own connection, so this also shows that the
    // build committed its work.
    EXPECT_EQ(fieldRows(f.repo, 1),
              (QStringList{"ID 0 S id S N S", "NOME 1 S nome N N N", "DATA 2 N <null> N N N"}));
}
