// A project whose target tables the program made, keys and all, run again and again: tables
// created from a source with foreign keys ("Criar Tabelas", then the keys), related by name,
// run twice emptying the targets first (mode 1), created again and run once more. The
// target holds the source's rows after every run, on every server target we reach.

#include "orderfixture.h"

#include "common/error.h"
#include "ddl/targetddljob.h"
#include "dialect/identifiers.h"
#include "metadata/tablereferences.h"
#include "tablemap/relatetablesjob.h"
#include "tablemap/tablelist.h"
#include "tablemap/tablenames.h"

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Northwind's shape: every table is named before the tables it references when sorted by
// name, and one has a blank in its name.
struct SourceTable
{
    // Name without the suffix; name() adds it, so the tables of one test can be told from others
    // on the same server.
    const char *stem;
    // Column definitions in which %1 stands for the suffix inside a referenced name. The first
    // word must be the first key column, because expectTargetEqualsSource cuts it out to sort by.
    const char *columns;
    // The VALUES part of one INSERT, in the order of the columns.
    const char *rows;
};
// In this order Order Details comes before Orders and Products, and Products before Suppliers, so
// loading the tables as listed would put children ahead of their parents. Employees refers to
// itself, which no order of tables can settle; there the order of the rows matters.
const SourceTable kTables[] = {
    {"Categories", "CategoryID INTEGER PRIMARY KEY, CategoryName VARCHAR(30) NOT NULL",
     "(1, 'Bebidas'), (2, 'Condimentos'), (3, 'Laticínios')"},
    {"Customers", "CustomerID VARCHAR(5) PRIMARY KEY, CompanyName VARCHAR(40) NOT NULL",
     "('ALFKI', 'Alfreds Futterkiste'), ('ANATR', 'Ana Trujillo'), ('BONAP', 'Bon app''')"},
    // Who reports to whom: each manager comes before the people who report to them.
    {"Employees",
     "EmployeeID INTEGER PRIMARY KEY, LastName VARCHAR(20) NOT NULL, ReportsTo INTEGER "
     "REFERENCES \"Employees%1\" (EmployeeID)",
     "(1, 'Fuller', NULL), (2, 'Davolio', 1), (3, 'Leverling', 1), (4, 'Peacock', 2)"},
    {"Order Details",
     "OrderID INTEGER NOT NULL REFERENCES \"Orders%1\" (OrderID), ProductID INTEGER NOT NULL "
     "REFERENCES \"Products%1\" (ProductID), Quantity INTEGER NOT NULL, PRIMARY KEY (OrderID, "
     "ProductID)",
     "(10248, 11, 12), (10248, 42, 10), (10249, 14, 9), (10250, 11, 35)"},
    {"Orders",
     "OrderID INTEGER PRIMARY KEY, CustomerID VARCHAR(5) REFERENCES \"Customers%1\" "
     "(CustomerID), EmployeeID INTEGER REFERENCES \"Employees%1\" (EmployeeID)",
     "(10248, 'ALFKI', 1), (10249, 'ANATR', 2), (10250, 'BONAP', 1), (10251, NULL, NULL)"},
    {"Products",
     "ProductID INTEGER PRIMARY KEY, ProductName VARCHAR(40) NOT NULL, SupplierID INTEGER "
     "REFERENCES \"Suppliers%1\" (SupplierID), CategoryID INTEGER REFERENCES \"Categories%1\" "
     "(CategoryID)",
     "(11, 'Queso Cabrales', 1, 3), (14, 'Tofu', 2, NULL), (42, 'Mee', 2, 2)"},
    {"Suppliers", "SupplierID INTEGER PRIMARY KEY, CompanyName VARCHAR(40) NOT NULL",
     "(1, 'Exotic Liquids'), (2, 'Tokyo Traders')"},
};

// Sets up a small source database with foreign keys and one target per engine, and gives the test
// its steps: create, read the project's rows, run, compare. The random-looking suffix ties it
// together, since listing, key counting and cleaning up all pick out this test's tables by it.
class OrderRerun : public ::testing::TestWithParam<TargetEngine>
{
protected:
    void SetUp() override
    {
        bool available = false;
        target = makeTargetSide(GetParam(), m_dir.path(), available);
        if (!available) {
            // With CI set to "true" a missing server is a failure, so the coverage cannot vanish
            // unnoticed; elsewhere the test is skipped. TearDown still runs in both cases.
            if (qEnvironmentVariable("CI") == QLatin1String("true"))
                FAIL() << targetName(GetParam()) << " test server missing";
            GTEST_SKIP() << targetName(GetParam()) << " test server missing";
        }
        // An underscore and the last eight characters of a unique name, short enough to be added
        // to each stem.
        m_suffix = QLatin1Char('_') + uniqueTable(QStringLiteral("o")).right(8);
        const QString path = m_dir.filePath(QStringLiteral("northwind.db"));
        source = {QStringLiteral("SQLite"), QString(), sqliteDescription(path), openSqlite(path)};
        for (const SourceTable &t : kTables) {
            // The suffix goes into the column text before arg() is called, because the two-value
            // arg() does not look for markers inside the text it inserts. SQLite accepts a
            // reference to a table that does not exist yet. The inserts rely on its default of not
            // enforcing foreign keys, as Order Details gets its rows before Orders.
            run(source.db, {QStringLiteral("CREATE TABLE \"%1\" (%2)")
                                .arg(name(t.stem), QString::fromUtf8(t.columns).replace(QStringLiteral("%1"), m_suffix)),
                            QStringLiteral("INSERT INTO \"%1\" VALUES %2")
                                .arg(name(t.stem), QString::fromUtf8(t.rows))});
        }
    }

    void TearDown() override
    {
        // After a skipped or failed SetUp the target may not be open, and then there is nothing to
        // drop.
        if (target.db.isOpen()) {
            // The keys first, then the tables: nothing is left on a shared server.
            try {
                // A table that others reference cannot simply be dropped, so this test's keys go
                // first. An Error here is swallowed to let the table drops below still be tried.
                for (const TableReference &r : GetTableReferences(target.db, target.engine))
                    if (r.table.endsWith(m_suffix, Qt::CaseInsensitive))
                        run(target.db, {DropTableReferenceSql(target.engine, r)});
            } catch (const Error &) {
            }
            for (const QString &table : targetTables())
                run(target.db, {QStringLiteral("DROP TABLE ") + table});
        }
        removeConnection(target.db);
        removeConnection(source.db);
    }

    QString name(const char *stem) const { return QString::fromUtf8(stem) + m_suffix; }

    // The side number goes into the request as it is: 0 for the source, 1 for the target. The
    // tables are read through the side's description, not its open connection. The suffix is
    // looked for in the display name, without case, since a listed name may carry quotes or be
    // folded by the engine.
    QStringList listOf(const Side &side, int which) const
    {
        TableListRequest request;
        request.side = which;
        request.engine = side.engine;
        request.version = side.version;
        request.connection = side.description;
        QStringList mine;
        for (const QString &table : readTableNames(request))
            if (displayTableName(side.engine, table).endsWith(m_suffix, Qt::CaseInsensitive))
                mine.append(table);
        return mine;
    }
    QStringList targetTables() const { return listOf(target, 1); }

    // The target's tables are listed afresh on each call: the first CreateTables gets an empty
    // list, the second the seven tables already there.
    TargetDdlResult ddl(TargetDdlCommand command)
    {
        return runDdl(command, listOf(source, 0), source, target, project, m_lines, targetTables());
    }

    // The project's rows in run order, as (target, id).
    QList<QPair<QString, int>> projectRows()
    {
        // The id goes along with the name because the run lines and the log totals are looked up
        // by it. ORDER BY ZARN_CONVERSAO_ORDEM makes this the order in which runProject hands over
        // the tables.
        QList<QPair<QString, int>> rows;
        QSqlQuery q(project.repo);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT TRIM(ZARN_CONVERSAO_TABELA_DESTINO), "
                                          "ZARN_CONVERSAO_TABELAS_ID FROM ZARN_CONVERSAO_TABELAS "
                                          "WHERE ZARN_CONVERSAO_ID = %1 ORDER BY ZARN_CONVERSAO_ORDEM")
                                   .arg(project.id)));
        while (q.next())
            rows.append({q.value(0).toString(), q.value(1).toInt()});
        return rows;
    }

    // Reads the project's rows again for each run and turns each into one line, so a run follows
    // the order stored when the tables were related.
    void runProject()
    {
        QStringList lines;
        for (const auto &[table, id] : projectRows())
            lines.append(Project::line(table, id));
        RunConversion(project.params(source, target, lines));
    }

    // Every table of the target holds what its source table holds, row by row.
    void expectTargetEqualsSource(const char *when)
    {
        for (const SourceTable &t : kTables) {
            const QString table = name(t.stem);
            // Both queries need the same settled order. The first word of the definition serves
            // for most tables, as in CategoryID; Order Details also needs ProductID, because order
            // 10248 has two rows, 11 and 42. QByteArray compares the text of the stem, where two
            // plain pointers would compare addresses.
            const QString columns =
                QString::fromUtf8(t.columns).section(u' ', 0, 0) +
                (QByteArray(t.stem) == "Order Details" ? QStringLiteral(", ProductID") : QString());
            const QString order = QStringLiteral(" ORDER BY ") + columns;
            QString stored = table;
            // The statement needs the name as the target lists it, which matters for Order Details
            // with its blank; the source's name is quoted by hand instead.
            for (const QString &listed : targetTables())
                if (catalogTableName(target.engine, listed).table.compare(table, Qt::CaseInsensitive) == 0)
                    stored = listed;
            // On a mismatch the last 3000 characters of the run's messages are printed, enough to
            // see how it ended.
            EXPECT_EQ(queryRowTexts(target.db, QStringLiteral("SELECT * FROM ") + stored + order),
                      queryRowTexts(source.db, QStringLiteral("SELECT * FROM \"") + table + u'"' + order))
                << when << ": " << table.toStdString() << "\n"
                << project.observer.text().right(3000).toStdString();
        }
    }

    // Counts the keys held by this test's tables, leaving out those of other tables on the same
    // server.
    int keysOfMine()
    {
        int keys = 0;
        for (const TableReference &r : GetTableReferences(target.db, target.engine))
            keys += r.table.endsWith(m_suffix, Qt::CaseInsensitive) ? 1 : 0;
        return keys;
    }

    // Declared first and so destroyed last, after the sides whose database files lie in it.
    TempDir m_dir;
    QString m_suffix;
    Side source;
    Side target;
    Project project;
    // Shared by the ddl() calls, so that a failed check can print what they reported.
    QStringList m_lines;
};

} // namespace

// The phases build on one state: tables, keys, relations, two runs, then the tables made again and
// a third run. The early checks are ASSERTs because nothing later means much without the tables,
// their keys and the project's rows.
TEST_P(OrderRerun, CreatedRelatedAndRunAgainGivesTheSourceEveryTime)
{
    // The tables, then their keys, as the user makes them.
    ASSERT_EQ(ddl(TargetDdlCommand::CreateTables).failed, 0) << m_lines.join(u'\n').toStdString();
    ASSERT_EQ(ddl(TargetDdlCommand::ForeignKeys).failed, 0) << m_lines.join(u'\n').toStdString();
    // Seven keys: one in Employees and two each in Order Details, Orders and Products.
    ASSERT_EQ(keysOfMine(), 7);

    RelateTablesRequest relate;
    relate.projectId = project.id;
    relate.sourceTables = listOf(source, 0);
    // These are the names as the target lists them, which may differ in case or quoting from the
    // source's, so the job has to pair them itself.
    relate.targetTables = targetTables();
    relate.sourceEngine = source.engine;
    relate.targetEngine = target.engine;
    relate.targetVersion = target.version;
    relate.repository = firebirdDescription(project.repoPath);
    relate.source = source.description;
    relate.target = target.description;
    QStringList relating;
    const RelateTablesResult related =
        TRelateTablesJob(relate, [&](const QString &line) { relating << line; }).run();
    // One project row for each of the seven tables; a missed pair would leave a table out of the
    // runs below.
    ASSERT_EQ(related.rowsInserted, 7) << relating.join(u'\n').toStdString();

    // Referenced tables come first in the run order.
    QStringList order;
    // Names are brought to the lower-case stem, so that "Order Details" with its suffix becomes
    // "order details" on each engine and can be looked up from the stem.
    for (const auto &[table, id] : projectRows())
        order << catalogTableName(target.engine, table).table.toLower().chopped(m_suffix.size());
    const auto before = [&](const char *parent, const char *child) {
        return order.indexOf(QString::fromUtf8(parent).toLower()) <
               order.indexOf(QString::fromUtf8(child).toLower());
    };
    // Three of these four pairs stand the other way round in name order, so an order merely sorted
    // by name would fail; Customers comes before Orders either way.
    EXPECT_TRUE(before("Orders", "Order Details")) << order.join(u',').toStdString();
    EXPECT_TRUE(before("Products", "Order Details")) << order.join(u',').toStdString();
    EXPECT_TRUE(before("Customers", "Orders")) << order.join(u',').toStdString();
    EXPECT_TRUE(before("Suppliers", "Products")) << order.join(u',').toStdString();

    runProject();
    expectTargetEqualsSource("first run");
    // The second run empties tables that others reference: it must not stop at their keys.
    runProject();
    // The tables were full when this run began. Equal contents show that the old rows were
    // replaced and not added to.
    expectTargetEqualsSource("second run");
    // section(u'|', 2) takes all from the third field on, so the first entry must end in a third
    // field of exactly 0. A missing entry gives an empty text and fails too.
    for (const auto &[table, id] : projectRows())
        EXPECT_EQ(tableLogTotals(project.repo, id).value(0).section(u'|', 2), QStringLiteral("0"))
            << table.toStdString();

    // Made again over the tables it made and their keys; the keys come back.
    const TargetDdlResult again = ddl(TargetDdlCommand::CreateTables);
    EXPECT_EQ(again.failed, 0) << m_lines.join(u'\n').toStdString();
    // ForeignKeys is not called again, so making the tables anew has to bring back all seven keys
    // by itself.
    EXPECT_EQ(keysOfMine(), 7) << m_lines.join(u'\n').toStdString();
    // The relations are not made again either: the field maps stored before must still fit the new
    // tables.
    runProject();
    expectTargetEqualsSource("after the tables were made again");
}

// The engine's name becomes part of the test name, and each instance runs its own SetUp with its
// own suffix.
INSTANTIATE_TEST_SUITE_P(Targets, OrderRerun,
                         ::testing::Values(TargetEngine::PostgreSQL, TargetEngine::MariaDB,
                                           TargetEngine::Firebird),
                         [](const auto &info) { return std::string(targetName(info.param)); });

// Checks the ordering on plain lists, without a database: which names wait, how ties are settled
// and what happens when no name is free.
TEST(ReferencedFirst, ParentsBeforeChildrenOtherwiseTheGivenOrder)
{
    // Names are compared through this function, so "Itens" in the list meets "itens" in the edges
    // while the result keeps the list's spelling.
    const auto same = [](const QString &name) { return name.toUpper(); };
    // Each pair is a table and the table it references. The last pair names two tables outside the
    // list and must change nothing.
    const QList<QPair<QString, QString>> edges{{"itens", "pedidos"}, {"itens", "produtos"},
                                              {"pedidos", "clientes"}, {"ignorada", "fora"}};
    // Taking each time the first name whose parents are already placed: Itens waits for Pedidos
    // and produtos, so avulsa goes first; Pedidos waits for clientes; then come Pedidos, produtos
    // and at last Itens.
    EXPECT_EQ(ReferencedFirst({"Itens", "avulsa", "Pedidos", "clientes", "produtos"}, edges, same),
              (QStringList{"avulsa", "clientes", "Pedidos", "produtos", "Itens"}));
    // A cycle is broken where the given order puts its first table; the rest still waits.
    const QList<QPair<QString, QString>> cycle{{"a", "b"}, {"b", "a"}, {"c", "a"}};
    // All three wait at the start. c is not part of the cycle, so b, the cycle's first name in the
    // list, is placed; that frees a, and a frees c.
    EXPECT_EQ(ReferencedFirst({"c", "b", "a"}, cycle, same), (QStringList{"b", "a", "c"}));
    EXPECT_TRUE(ReferencedFirst({}, cycle, same).isEmpty());
}

// A keyed Paradox table (country.db is keyed on its first field) made on the target keeps
// its key.
TEST(OrderParadoxKeys, AKeyedParadoxTableGetsItsPrimaryKeyOnTheTarget)
{
    TempDir dir;
    const QString folder = dir.filePath(QStringLiteral("paradox"));
    // The folder is itself the Paradox source and country is a table in it, so it must exist
    // before the fixture is copied in.
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_FALSE(copyFixture(QStringLiteral("paradox/country.db"), folder).isEmpty());
    bool available = false;
    Side target = makeTargetSide(TargetEngine::Firebird, dir.path(), available);
    Project project;
    // This side has no open connection; the job gets the folder's description alone.
    const Side paradox{QStringLiteral("Paradox"), QString(), fileSourceDescription(tcParadox, folder), {}};
    QStringList lines;
    const TargetDdlResult result =
        runDdl(TargetDdlCommand::CreateTables, {QStringLiteral("country")}, paradox, target, project, lines);
    EXPECT_EQ(result.failed, 0) << lines.join(u'\n').toStdString();
    EXPECT_TRUE(lines.join(u'\n').contains(QStringLiteral("Chave Primária Tabela: country"))) << lines.join(u'\n').toStdString();
    // Lists the key columns of all primary keys in the target database, so the one expected row
    // holds as long as country is the sole table there with such a key. TRIM takes off the blanks
    // that pad Firebird's system names.
    EXPECT_EQ(queryRowTexts(target.db, QStringLiteral(
                                           "SELECT TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS C JOIN "
                                           "RDB$INDEX_SEGMENTS S ON S.RDB$INDEX_NAME = C.RDB$INDEX_NAME WHERE "
                                           "C.RDB$CONSTRAINT_TYPE = 'PRIMARY KEY' ORDER BY S.RDB$FIELD_POSITION")),
              QStringList{QStringLiteral("NAME")});
    removeConnection(target.db);
}
