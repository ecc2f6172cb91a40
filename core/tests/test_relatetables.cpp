// Relating a project's target tables to the source tables of the same name, end to end on a
// real repository, an SQLite source and a PostgreSQL target.
#include "datamodule/dmtolvaren.h"
#include "db/connectionfactory.h"
#include "settings/configtable.h"
#include "repositoryfixture.h"
#include "tablemap/relatetablesjob.h"
#include "tablemap/relatetablesrunner.h"
#include "tablemap/tablelist.h"
#include "tablemap/tablenames.h"

#include <QSignalSpy>
#include <QThreadPool>
#include <QUuid>

#include <ostream>

// Checks the relate job's lines, counters and written rows against expectations worked out from
// one small model of the test tables. SetUp() prepares a private repository copy, the source file,
// a target schema and both table lists; request() packs these and runJob() runs the job directly
// and masks driver text. outcomeOf() says how a target item should end, and expectedLines() and
// expectedRows() are built on it, so a table added to SetUp() needs its outcome there too.
// rowsOf() and fieldsOf() read the results back through the fixture's own repository connection.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The first failing statement ends the list and is reported with its text and the driver's
// message. ASSERT_TRUE returns from this function alone, so the caller carries on with its next
// line.
void runAll(QSqlDatabase &db, const QStringList &statements)
{
    for (const QString &sql : statements) {
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec(sql)) << sql.toStdString() << ": "
                                     << query.lastError().text().toStdString();
    }
}

// One table row as "target | source | order".
struct Row
{
    // Key of the row in ZARN_CONVERSAO_TABELAS, used to find its fields. The repository hands it
    // out, so shown() leaves it out of the comparisons.
    int id = 0;
    QString target;
    QString source;
    int order = 0;
};

// What happens to each item of the target list in a run that relates every table.
enum class Outcome { Related, NoSource, InsertFails, FieldsFail, NoData };

// GoogleTest builds a new fixture object for each test, so each one works on its own folder,
// repository copy and schema, and rows of an earlier test cannot disturb the numbering.
class RelateTables : public ::testing::Test
{
protected:
    // The order matters: the server check comes first because nothing else is useful without it,
    // and the table lists come last because they are read from the databases filled before.
    void SetUp() override
    {
        pg = postgresServer();
        if (!pg) {
            // A missing server skips the tests on a developer's machine but fails them under CI,
            // where a skipped run would look like a passed one.
            if (underCi())
                FAIL() << "test server missing under CI: PostgreSQL";
            GTEST_SKIP() << "test server not running: PostgreSQL";
        }
        ASSERT_TRUE(UpgradedRepository::instance().created);
        const QString copy = dir.filePath("repo.gdb");
        // The upgraded repository is built once and shared, so the test writes to a copy of the
        // file.
        ASSERT_TRUE(QFile::copy(UpgradedRepository::instance().path, copy));
        ConnectionArguments repoArgs;
        repoArgs.kind = tcFirebird;
        repoArgs.database = copy;
        repoArgs.user = QStringLiteral("SYSDBA");
        repoArgs.charSet = QStringLiteral("UTF8");
        repoArgs.dialectOrPort = QStringLiteral("3");
        repoArgs.version = QStringLiteral("3.0");
        repository = describeConnection(repoArgs);
        repositoryArguments = repoArgs;
        // The connection character set is UTF-8 so that accented names such as "Ação" compare
        // equal to the literals in this source.
        repo = openFirebird(copy, QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        ASSERT_TRUE(repo.isOpen());
        // Projects 1 to 5 are the ids the tests relate. Both %1 markers take the same number, so
        // project 3 is inserted as (3, 'P3', 'N'). Project 0 is left out on purpose of the run
        // without a project.
        for (int project = 1; project <= 5; ++project)
            exec(repo, QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO_ID, "
                                      "ZARN_CONVERSAO, ZARN_BLOQUEADO) VALUES (%1, 'P%1', 'N')")
                           .arg(project));

        ConnectionArguments sourceArgs;
        sourceArgs.kind = tcSQLite;
        sourceArgs.database = dir.filePath("origem.db");
        {
            // This handle fills the source file and is removed inside the block, before the source
            // is described and its tables are listed.
            QSqlDatabase db = openSqlite(sourceArgs.database);
            // Each table stands for one case: clientes is the plain one, two names need quotes or
            // accents, vazia has no rows, "Preço €" has a name the repository cannot hold,
            // fantasma has no table on the target, and so_origem is missing from the target list.
            runAll(db, {"CREATE TABLE clientes (id INTEGER PRIMARY KEY, nome VARCHAR(40))",
                        "INSERT INTO clientes VALUES (1, 'Ana'), (2, 'João')",
                        "CREATE TABLE \"Detalhes do Pedido\" (pedido INTEGER, \"Preço Unitário\" "
                        "NUMERIC)",
                        "INSERT INTO \"Detalhes do Pedido\" VALUES (1, 2.5)",
                        "CREATE TABLE \"Ação\" (id INTEGER)", "INSERT INTO \"Ação\" VALUES (1)",
                        "CREATE TABLE vazia (id INTEGER)",
                        "CREATE TABLE \"Preço €\" (id INTEGER)",
                        "INSERT INTO \"Preço €\" VALUES (1)",
                        "CREATE TABLE fantasma (id INTEGER)", "INSERT INTO fantasma VALUES (1)",
                        "CREATE TABLE so_origem (id INTEGER)"});
            removeConnection(db);
        }
        source = describeConnection(sourceArgs);
        sourceArguments = sourceArgs;

        // "rt_" and ten hexadecimal digits of a new UUID give a 13 character name that runs
        // sharing the server do not collide on. It is lower case, so PostgreSQL keeps it unchanged
        // without quotes.
        schema = "rt_" + QUuid::createUuid().toString(QUuid::Id128).left(10);
        target = openPostgres(*pg);
        // The column extra has no source field and so_destino has no source table. fantasma is
        // left out here, though it is put on the target list further down.
        runAll(target,
               {"CREATE SCHEMA " + schema,
                "CREATE TABLE " + schema +
                    ".clientes (id int primary key, nome varchar(40), extra int)",
                "CREATE TABLE " + schema +
                    ".\"Detalhes do Pedido\" (pedido int, \"Preço Unitário\" numeric(10,2))",
                "CREATE TABLE " + schema + ".\"Ação\" (id int)",
                "CREATE TABLE " + schema + ".vazia (id int)",
                "CREATE TABLE " + schema + ".\"Preço €\" (id int)",
                "CREATE TABLE " + schema + ".so_destino (id int)"});
        ConnectionArguments targetArgs;
        targetArgs.kind = tcPostgreSQL;
        targetArgs.server = pg->host;
        targetArgs.database = pg->database;
        targetArgs.user = pg->user;
        targetArgs.password = pg->password;
        // The same member carries the SQL dialect for Firebird, "3" above, and the port for
        // PostgreSQL.
        targetArgs.dialectOrPort = QString::number(pg->port);
        targetDescription = describeConnection(targetArgs);
        targetArguments = targetArgs;

        // The lists as the window reads them; the target list still shows a table that was
        // dropped since.
        TableListRequest sourceList;
        sourceList.engine = QStringLiteral("SQLite");
        sourceList.connection = source;
        sourceTables = readTableNames(sourceList);
        TableListRequest targetList;
        // Side 1 asks for the target; the source request above keeps the default side.
        targetList.side = 1;
        targetList.engine = QStringLiteral("PostgreSQL");
        targetList.version = QStringLiteral("12");
        targetList.connection = targetDescription;
        for (const QString &name : readTableNames(targetList)) {
            // The server may hold tables of other schemas, so the list is cut down to the names
            // that begin with this test's schema and a dot.
            if (name.startsWith(schema + "."))
                targetTables.append(name);
        }
        targetTables.append(schema + ".fantasma");
        // Six created tables and the dropped fantasma make seven. The expected counts in the tests
        // rest on this number.
        ASSERT_EQ(targetTables.size(), 7);
    }

    // GoogleTest calls this even when SetUp() skipped or failed halfway, so the connections are
    // checked before they are used.
    void TearDown() override
    {
        // A worker may still be using the schema or the repository, so the pool has to be idle
        // before either is taken away.
        QThreadPool::globalInstance()->waitForDone();
        if (target.isOpen()) {
            QSqlQuery(target).exec("DROP SCHEMA " + schema + " CASCADE");
            removeConnection(target);
        }
        if (repo.isValid())
            removeConnection(repo);
    }

    // Both lists go in whole whatever the mode is; which items are related is left to the job. A
    // test that needs something else changes the returned request.
    RelateTablesRequest request(int project, RelateMode mode, bool onlyWithData = false) const
    {
        RelateTablesRequest r;
        r.projectId = project;
        r.mode = mode;
        r.onlyWithData = onlyWithData;
        r.sourceTables = sourceTables;
        r.targetTables = targetTables;
        r.sourceEngine = QStringLiteral("SQLite");
        r.targetEngine = QStringLiteral("PostgreSQL");
        r.targetVersion = QStringLiteral("12");
        // The schema new tables go to. Written rows carry it in front of the target name, as in
        // "rt_0123456789.clientes".
        r.metadata.Names.SchemaPostgreSql = schema;
        r.repository = repository;
        r.source = source;
        r.target = targetDescription;
        return r;
    }

    // The run's lines, with driver messages replaced by <msg>.
    QStringList runJob(const RelateTablesRequest &r, RelateTablesResult *result = nullptr,
                       const std::function<void(TRelateTablesJob &, const QString &)> &onLine = {})
    {
        QStringList lines;
        // The line callback is handed to the constructor before the job's address is known, so the
        // pointer is filled in right after. An onLine handler can use the job from the first line
        // of run() on.
        TRelateTablesJob *self = nullptr;
        TRelateTablesJob job(r, [&](const QString &line) {
            lines.append(line);
            if (onLine)
                onLine(*self, line);
        });
        self = &job;
        const RelateTablesResult done = job.run();
        if (result)
            *result = done;
        return masked(lines);
    }

    // Driver texts differ between versions and languages, so two shapes are reduced to a fixed
    // form: a line "Erro (...)", and the line after "Erro ao Relacionar Tabela (". An empty text
    // in the second place becomes "<empty message>", which does not equal "<msg>" and so fails the
    // comparison.
    static QStringList masked(QStringList lines)
    {
        for (int i = 0; i < lines.size(); ++i) {
            if (lines[i].startsWith("Erro (") && lines[i] != "Erro (<msg>)")
                lines[i] = "Erro (<msg>)";
            else if (i > 0 && lines[i - 1].startsWith("Erro ao Relacionar Tabela ("))
                lines[i] = lines[i].isEmpty() ? "<empty message>" : "<msg>";
        }
        return lines;
    }

    // The name a target item is looked up by: without its schema.
    QString bare(const QString &item) const { return item.mid(schema.size() + 1); }

    // The name is compared in its display form, so a quoted item such as "Preço €" is matched
    // without its quotes. A name not listed here counts as related, which covers clientes,
    // "Detalhes do Pedido" and "Ação", and vazia when empty tables are allowed.
    Outcome outcomeOf(const QString &item, bool onlyWithData) const
    {
        const QString name = displayTableName("PostgreSQL", bare(item));
        if (name == "so_destino")
            return Outcome::NoSource;
        if (name == "Preço €")
            return Outcome::InsertFails;
        // The source has this table, so its row is written; the failure comes later, when the
        // fields of the lost target table are read.
        if (name == "fantasma")
            return Outcome::FieldsFail;
        if (name == "vazia" && onlyWithData)
            return Outcome::NoData;
        return Outcome::Related;
    }

    // The lines of a run that relates every item of `items` (in list order) from scratch.
    QStringList expectedLines(const QStringList &items, bool onlyWithData) const
    {
        QStringList lines{"Aguarde Relacionando Tabelas..."};
        if (onlyWithData)
            lines << "Relacionando Somente Tabelas com Dados...";
        QStringList related;
        // Walking the target list, not `items`, keeps the expected lines in the order of the job's
        // walk even when the caller gathered the items differently.
        for (const QString &item : targetTables) {
            if (!items.contains(item))
                continue;
            const QString t = displayTableName(QStringLiteral("PostgreSQL"), bare(item));
            switch (outcomeOf(item, onlyWithData)) {
            // An item without a source table is passed over without a line, not even the analysing
            // one.
            case Outcome::NoSource:
                break;
            // Here the driver text is a line of its own under the heading, while a field error
            // further down is wrapped as "Erro (...)".
            case Outcome::InsertFails:
                lines << "Analisando Tabela (" + t + ")..."
                      << "Erro ao Relacionar Tabela (" + t + ")..." << "<msg>";
                break;
            case Outcome::NoData:
                lines << "Analisando Tabela (" + t + ")..." << "Não à dados Tabela (" + t + ")...";
                break;
            // A table whose fields will fail has its row by then, so it enters the field phase
            // like the others.
            case Outcome::Related:
            case Outcome::FieldsFail:
                lines << "Analisando Tabela (" + t + ")..." << "Relacionando Tabela (" + t + ")...";
                related << item;
                break;
            }
        }
        // Fields are built in a second phase, after the last table was looked at, so their lines
        // never mix with the table lines.
        lines << "" << "Inicio Processo Relacionar Campos...";
        for (const QString &item : related) {
            // The field phase shows the name made from the whole item, schema included; the table
            // phase above uses the bare name.
            const QString shown = displayTableName(QStringLiteral("PostgreSQL"), item);
            lines << "Relacionando Campos Tabela (" + shown + ")...";
            if (outcomeOf(item, onlyWithData) == Outcome::FieldsFail)
                lines << "Erro ao Relacionar Campos Tabela (" + shown + ")..." << "Erro (<msg>)";
        }
        lines << "" << "PROCESSO FINALIZADO...";
        return lines;
    }

    // Rows come in run order, with the id deciding between equal orders, so last() is the row with
    // the highest order. A project without rows gives an empty list.
    QList<Row> rowsOf(int project)
    {
        QList<Row> out;
        for (const auto &r :
             rows(repo,
                  "SELECT ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_TABELA_DESTINO, "
                  "ZARN_CONVERSAO_TABELA_ORIGEM, ZARN_CONVERSAO_ORDEM FROM ZARN_CONVERSAO_TABELAS "
                  "WHERE ZARN_CONVERSAO_ID = ? ORDER BY ZARN_CONVERSAO_ORDEM, "
                  "ZARN_CONVERSAO_TABELAS_ID",
                  {project}))
            out.append({r[0].toInt(), text(r[1]), text(r[2]), r[3].toInt()});
        return out;
    }

    // One entry per field as "target source converts", in the position order of the target table.
    // A field without a source shows "-", so the extra column of clientes reads "extra - N".
    QStringList fieldsOf(int tableId)
    {
        QStringList out;
        for (const auto &r : rows(repo,
                                  "SELECT ZARN_CONVERSAO_CAMPO_DESTINO, "
                                  "COALESCE(ZARN_CONVERSAO_CAMPO_ORIGEM, '-'), "
                                  "ZARN_CONVERSAO_CONVERTE FROM ZARN_CONVERSAO_CAMPOS WHERE "
                                  "ZARN_CONVERSAO_TABELAS_ID = ? ORDER BY "
                                  "ZARN_CONVERSAO_CAMPO_DEST_POSI",
                                  {tableId}))
            out.append(text(r[0]) + " " + text(r[1]) + " " + text(r[2]));
        return out;
    }

    // The rows a run that relates every table writes, in list order from `firstOrder`.
    QStringList expectedRows(bool onlyWithData, int firstOrder = 1) const
    {
        QStringList out;
        int order = firstOrder;
        for (const QString &item : targetTables) {
            const Outcome o = outcomeOf(item, onlyWithData);
            // The number goes up only for items that get a row, so a skipped one leaves no gap:
            // five rows of the seven items are numbered 1 to 5.
            if (o == Outcome::Related || o == Outcome::FieldsFail)
                out << item + " | " + bare(item) + " | " + QString::number(order++);
        }
        return out;
    }

    // Uses the same text form as expectedRows(), so a failed comparison prints both lists in the
    // same shape.
    static QStringList shown(const QList<Row> &rows)
    {
        QStringList out;
        for (const Row &r : rows)
            out << r.target + " | " + r.source + " | " + QString::number(r.order);
        return out;
    }

    // The result points into `rows`, so that list must stay alive and unchanged while the pointer
    // is used. It is null when no row has the name.
    const Row *rowNamed(const QList<Row> &rows, const QString &display) const
    {
        for (const Row &r : rows) {
            if (displayTableName("PostgreSQL", bare(r.target)) == display)
                return &r;
        }
        return nullptr;
    }

    // Declared before the database handles, so it is destroyed after them.
    TempDir dir;
    std::optional<ServerInfo> pg;
    QString schema;
    // The arguments are kept beside the descriptions because the data module connects from
    // arguments, while a request carries descriptions.
    ConnectionArguments repositoryArguments;
    ConnectionArguments sourceArguments;
    ConnectionArguments targetArguments;
    ConnectionDescription repository;
    ConnectionDescription source;
    ConnectionDescription targetDescription;
    // The fixture's own connection, for preparing rows and reading results; the job gets
    // `repository` instead.
    QSqlDatabase repo;
    QSqlDatabase target;
    QStringList sourceTables;
    QStringList targetTables;
};

} // namespace

TEST_F(RelateTables, RelatesEveryTableAndBuildsTheFieldsOfEachNewRow)
{
    RelateTablesResult result;
    EXPECT_EQ(runJob(request(1, RelateMode::NoRows), &result), expectedLines(targetTables, false));
    // Seven items less so_destino, which has no source, and "Preço €", which cannot be stored,
    // leave five rows. fantasma then loses its fields, so four tables have them.
    EXPECT_EQ(result.rowsInserted, 5);
    EXPECT_EQ(result.fieldTables, 4);
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.errors.size(), 2); // the name the repository cannot hold, the lost table

    const QList<Row> written = rowsOf(1);
    // Target names as the target list writes them, source names as the source list does.
    EXPECT_EQ(shown(written), expectedRows(false));
    // A NULL id would read as 0 here.
    for (const Row &r : written)
        EXPECT_GT(r.id, 0);
    // These columns are not part of Row. One count over all conditions is enough, since a single
    // row with another value would bring it below 5.
    EXPECT_EQ(scalar(repo, "SELECT COUNT(*) FROM ZARN_CONVERSAO_TABELAS WHERE "
                           "ZARN_CONVERSAO_ID = 1 AND ZARN_CONVERSAO_VERIFICADO = 'N' AND "
                           "ZARN_CONVERSAO_TP_EXEC = 1 AND ZARN_CONVERSAO_DATA_FINCV IS NOT NULL"),
              5);
    // New field rows take the source field of the same name.
    EXPECT_EQ(fieldsOf(rowNamed(written, "clientes")->id),
              (QStringList{"id id S", "nome nome S", "extra - N"}));
    EXPECT_EQ(fieldsOf(rowNamed(written, "Detalhes do Pedido")->id),
              (QStringList{"pedido pedido S", "Preço Unitário Preço Unitário S"}));
    // The row stays even though building its fields failed.
    EXPECT_TRUE(fieldsOf(rowNamed(written, "fantasma")->id).isEmpty());
}

TEST_F(RelateTables, TwoItemsLeadingToOneTargetTableGiveItOneRow)
{
    // The same table name in another schema is stripped to the table of the schema new
    // tables go to, which the walk relates already.
    RelateTablesRequest r = request(1, RelateMode::NoRows);
    // Put in front, the item of the other schema is met before the schema's own clientes, so the
    // second one has to be recognised as already related.
    r.targetTables.prepend(QStringLiteral("public.clientes"));
    runJob(r);
    int clientes = 0;
    for (const Row &row : rowsOf(1))
        clientes += row.target.endsWith(QStringLiteral(".clientes"));
    EXPECT_EQ(clientes, 1);
}

TEST_F(RelateTables, RedoReplacesTheRowsAndWhatHangsOffThem)
{
    runJob(request(1, RelateMode::NoRows));
    const QList<Row> first = rowsOf(1);
    const int oldClientes = rowNamed(first, "clientes")->id;
    // Moves the orders from 1 to 5 up to 41 to 45. A redo that numbered on from the old rows would
    // start at 46, while expectedRows() wants 1 again.
    exec(repo, "UPDATE ZARN_CONVERSAO_TABELAS SET ZARN_CONVERSAO_ORDEM = 40 + "
               "ZARN_CONVERSAO_ORDEM WHERE ZARN_CONVERSAO_ID = 1");

    EXPECT_EQ(runJob(request(1, RelateMode::Redo)), expectedLines(targetTables, false));
    const QList<Row> second = rowsOf(1);
    EXPECT_EQ(shown(second), expectedRows(false));
    // New ids show that the rows were replaced and not updated in place.
    for (const Row &r : second) {
        for (const Row &old : first)
            EXPECT_NE(r.id, old.id);
    }
    // The old row's fields are looked up by its old id, so leftovers would show here even though
    // the row itself is gone.
    EXPECT_TRUE(fieldsOf(oldClientes).isEmpty());
    EXPECT_EQ(fieldsOf(rowNamed(second, "clientes")->id).size(), 3);
}

TEST_F(RelateTables, NotRelatedAddsOnlyMissingTablesAfterTheLastOrder)
{
    runJob(request(1, RelateMode::NoRows));
    QList<Row> kept = rowsOf(1);
    // The name and the id are copied out because `kept` is read again below, which ends the use of
    // pointers into the old list.
    const QString clientes = rowNamed(kept, "clientes")->target;
    const int acao = rowNamed(kept, "Ação")->id;
    exec(repo, QStringLiteral("DELETE FROM ZARN_CONVERSAO_TABELAS WHERE "
                              "ZARN_CONVERSAO_TABELAS_ID = %1")
                   .arg(rowNamed(kept, "clientes")->id));
    // "Ação" keeps its row but loses its fields, so that the run has the chance to rebuild them
    // and can be seen not to.
    exec(repo, QStringLiteral("DELETE FROM ZARN_CONVERSAO_CAMPOS WHERE "
                              "ZARN_CONVERSAO_TABELAS_ID = %1")
                   .arg(acao));
    // Sets the last order to 7, so the new row must get 8. A number taken from the count of rows
    // would be 5.
    exec(repo, "UPDATE ZARN_CONVERSAO_TABELAS SET ZARN_CONVERSAO_ORDEM = 7 WHERE "
               "ZARN_CONVERSAO_ID = 1 AND ZARN_CONVERSAO_ORDEM = (SELECT MAX(ZARN_CONVERSAO_ORDEM) "
               "FROM ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_ID = 1)");
    kept = rowsOf(1);

    // Only the tables without a row are looked at; the one the repository cannot hold is
    // tried again.
    QStringList missing;
    // This gathers clientes, so_destino and "Preço €". Of these only clientes ends with a new row,
    // hence the size one larger below.
    for (const QString &item : targetTables) {
        if (!rowNamed(kept, displayTableName("PostgreSQL", bare(item))))
            missing << item;
    }
    EXPECT_EQ(runJob(request(1, RelateMode::NotRelated)), expectedLines(missing, false));
    const QList<Row> after = rowsOf(1);
    ASSERT_EQ(after.size(), kept.size() + 1);
    EXPECT_EQ(after.last().target, clientes);
    EXPECT_EQ(after.last().order, 8);
    EXPECT_EQ(fieldsOf(after.last().id).size(), 3);
    EXPECT_TRUE(fieldsOf(acao).isEmpty()); // rows from before get no new field mapping

    // When the last order is 0 the numbering starts again at 1.
    exec(repo, QStringLiteral("DELETE FROM ZARN_CONVERSAO_TABELAS WHERE "
                              "ZARN_CONVERSAO_TABELAS_ID = %1")
                   .arg(after.last().id));
    exec(repo, "UPDATE ZARN_CONVERSAO_TABELAS SET ZARN_CONVERSAO_ORDEM = 0 WHERE "
               "ZARN_CONVERSAO_ID = 1");
    runJob(request(1, RelateMode::NotRelated));
    const QList<Row> last = rowsOf(1);
    const Row *again = rowNamed(last, "clientes");
    // Stops the test here if the row is missing, since the next line uses the pointer.
    ASSERT_TRUE(again);
    EXPECT_EQ(again->order, 1);
}

// vazia exists on both sides but has no source rows, so it is analysed, reported as having no data
// and left without a row. The others are numbered without a gap.
TEST_F(RelateTables, OnlyWithDataLeavesEmptySourcesOut)
{
    RelateTablesResult result;
    EXPECT_EQ(runJob(request(2, RelateMode::NoRows, true), &result),
              expectedLines(targetTables, true));
    const QList<Row> written = rowsOf(2);
    EXPECT_EQ(shown(written), expectedRows(true));
    EXPECT_FALSE(rowNamed(written, "vazia"));
}

TEST_F(RelateTables, StopsBeforeTheNextTable)
{
    RelateTablesResult result;
    const QStringList lines =
        runJob(request(3, RelateMode::NoRows), &result, [](TRelateTablesJob &job, const QString &line) {
            // The stop is asked for from inside the job's own callback, while the first table is
            // being related. That table is still finished, so one row is expected, and the field
            // phase does not start.
            if (line.startsWith("Relacionando Tabela ("))
                job.stop();
        });
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(result.rowsInserted, 1);
    EXPECT_EQ(rowsOf(3).size(), 1);
    EXPECT_FALSE(lines.contains("Inicio Processo Relacionar Campos..."));
    // A stopped run still closes with the blank line and the final message.
    EXPECT_EQ(lines.mid(lines.size() - 2), (QStringList{"", "PROCESSO FINALIZADO..."}));
}

TEST_F(RelateTables, WithoutAProjectOrARepositoryTheRunEndsAtOnce)
{
    EXPECT_EQ(runJob(request(0, RelateMode::Redo)),
              (QStringList{"Aguarde Relacionando Tabelas...", "Erro (<msg>)", "",
                           "PROCESSO FINALIZADO..."}));
    EXPECT_TRUE(rowsOf(0).isEmpty());

    RelateTablesRequest r = request(1, RelateMode::Redo);
    // Only the repository is pointed at a file that does not exist; project, lists and the other
    // two connections stay usable, so the single error comes from opening it.
    r.repository.databaseName = dir.filePath("nao-existe.gdb");
    RelateTablesResult result;
    EXPECT_EQ(runJob(r, &result), (QStringList{"Aguarde Relacionando Tabelas...", "Erro (<msg>)", "",
                                               "PROCESSO FINALIZADO..."}));
    EXPECT_EQ(result.errors.size(), 1);
}

TEST_F(RelateTables, RunsOnAWorkerAndReportsInOrder)
{
    TRelateTablesRunner runner;
    QStringList lines;
    QObject::connect(&runner, &TRelateTablesRunner::line,
                     [&](const QString &line) { lines.append(line); });
    // The spy is set up before the start so that it cannot miss the signal.
    QSignalSpy finished(&runner, &TRelateTablesRunner::finished);
    ASSERT_TRUE(runner.start(request(4, RelateMode::NoRows)));
    EXPECT_TRUE(runner.isRunning());
    EXPECT_FALSE(runner.start(request(4, RelateMode::NoRows))); // a second click starts nothing
    // wait() runs the event loop for up to two minutes, which lets queued signals arrive, and
    // returns false when the time is over.
    ASSERT_TRUE(finished.wait(120000));
    EXPECT_FALSE(runner.isRunning());
    EXPECT_EQ(masked(lines), expectedLines(targetTables, false));
    // The result travels as the first argument of the signal, inside a QVariant.
    EXPECT_EQ(finished.first().at(0).value<RelateTablesResult>().rowsInserted, 5);
    EXPECT_EQ(shown(rowsOf(4)), expectedRows(false));
}

// The window builds its requests from the connected sides of the data module and the
// settings table.
TEST_F(RelateTables, RequestsComeFromTheDataModulesConnections)
{
    TDMTolvaren dm({SettingsFile(dir.filePath("Tolvaren.cfg")), {}});
    ConnectionComponents components;
    components.sqlConnection = TDMTolvaren::SQLConectionBaseTolvar;
    components.zConnection = TDMTolvaren::SQLConectionBaseTolvar;
    ASSERT_TRUE(ConectarBase(repositoryArguments, components, false, false));
    // The schema setting is stored in the repository itself; the request built below is expected
    // to pick it up from there.
    SetConfigValue("SCHEMA_CREATE_TABLE_POSTGRESQL", schema,
                   QSqlDatabase::database(TDMTolvaren::SQLConectionBaseTolvar, false));
    sourceArguments.side = tcOrigem;
    components.zConnection = TDMTolvaren::ZConnectionOrigem;
    ASSERT_TRUE(ConectarBase(sourceArguments, components, false, false));
    targetArguments.side = tcDestino;
    components.zConnection = TDMTolvaren::ZConnectionDestino;
    ASSERT_TRUE(ConectarBase(targetArguments, components, false, false));
    // A reference to state shared by the whole process, so what is set here is seen by the
    // functions that build the requests.
    CurrentConnections &current = currentConnections();
    current.SourceEngineName = "SQLite";
    current.TargetEngineName = "PostgreSQL";
    current.TargetEngineVersion = "12";
    current.CurrentProjectId = 5;

    const TableListRequest sourceList = currentTableListRequest(0);
    EXPECT_EQ(readTableNames(sourceList), sourceTables);
    const TableListRequest targetList = currentTableListRequest(1);
    // The data module's list covers more than this test's schema, so one name is looked for
    // instead of comparing the whole list.
    EXPECT_TRUE(readTableNames(targetList).contains(schema + ".\"Detalhes do Pedido\""));

    RelateTablesRequest r = currentRelateTablesRequest();
    EXPECT_EQ(r.projectId, 5);
    EXPECT_EQ(r.metadata.Names.SchemaPostgreSql, schema);
    // The lists come from the fixture, so that they hold just this schema's tables and the dropped
    // fantasma.
    r.sourceTables = sourceTables;
    r.targetTables = targetTables;
    RelateTablesResult result;
    runJob(r, &result);
    EXPECT_EQ(shown(rowsOf(5)), expectedRows(false));

    // Assigning through the reference clears the shared state, and the named connections are
    // removed after it, so later tests start without them.
    current = CurrentConnections();
    for (const QString &name : {TDMTolvaren::SQLConectionBaseTolvar, TDMTolvaren::ZConnectionOrigem,
                                TDMTolvaren::ZConnectionDestino})
        QSqlDatabase::removeDatabase(name);
}
