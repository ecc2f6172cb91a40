/*
 * Runs previews against real databases and reads the result back through the grid's model and the
 * visibility of the grid and the memo. Each engine test builds a table with the same 5000 rows and
 * hands it to one shared check, which reuses a single set of widgets for four previews in a row,
 * so that state left by one would show in the next. The blank text is tested apart, without a
 * connection.
 */
#include "querygrid.h"
#include "testsupport/testsupport.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QSqlQuery>
#include <QTableView>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The window is declared first because the initialisers of grid and memo take it as their parent;
// it also deletes them.
struct PreviewWidgets
{
    QWidget window;
    QTableView *grid = new QTableView(&window);
    QPlainTextEdit *memo = new QPlainTextEdit(&window);
    PreviewWidgets()
    {
        // Hidden explicitly before the window shows, so that showing the parent does not bring the
        // memo up too.
        memo->hide();
        window.show();
    }
    QString cell(int row, int column) const
    {
        return grid->model()->data(grid->model()->index(row, column)).toString();
    }
    QString header(int column) const
    {
        return grid->model()->headerData(column, Qt::Horizontal).toString();
    }
};

// A failed statement ends this helper and skips the ones after it, but the calling test goes on.
void execAll(QSqlDatabase &db, const QStringList &statements)
{
    for (const QString &sql : statements) {
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(sql)) << sql.toStdString();
    }
}

// Both sides get the same engine, so the check does not depend on which side is asked.
PreviewContext contextFor(const QString &engine)
{
    PreviewContext context;
    context.SourceEngine = engine;
    context.TargetEngine = engine;
    return context;
}

// The rows of each engine we reach: a bare name, then a query; then a bad query.
void checkPreview(QSqlDatabase &db, const QString &engine, const QString &table)
{
    const PreviewContext context = contextFor(engine);
    PreviewWidgets w;
    ShowQueryInGrid(table, 3, 0, db, context, w.grid, w.memo);
    ASSERT_EQ(w.grid->model()->rowCount(), 3) << "only the first rows are read";
    ASSERT_EQ(w.grid->model()->columnCount(), 3);
    // Engines may report column names in different case, so only the letters are compared.
    EXPECT_EQ(w.header(1).toUpper(), QStringLiteral("NOME"));
    EXPECT_TRUE(w.grid->isVisible());
    EXPECT_FALSE(w.memo->isVisible());

    ShowQueryInGrid(QStringLiteral("SELECT id, nome, valor FROM %1 WHERE id = 2").arg(table), 10, 0,
                    db, context, w.grid, w.memo);
    ASSERT_EQ(w.grid->model()->rowCount(), 1);
    // Accents, both kinds of quote, a backslash and a line break must all arrive unchanged.
    EXPECT_EQ(w.cell(0, 1), QStringLiteral("José \"Zé\" d'Ávila\\\nlinha"));
    // The number has 18 significant digits, more than a double can be relied on to hold, so a
    // detour through floating point could change the last ones.
    EXPECT_EQ(w.cell(0, 2), QStringLiteral("12345678901234.5678")) << "exact decimals as text";

    ShowQueryInGrid(QStringLiteral("SELECT nada FROM tabela_que_nao_existe"), 10, 0, db, context,
                    w.grid, w.memo);
    EXPECT_FALSE(w.grid->isVisible());
    EXPECT_TRUE(w.memo->isVisible());
    EXPECT_TRUE(w.memo->toPlainText().contains(QStringLiteral("tabela_que_nao_existe"), Qt::CaseInsensitive))
        << w.memo->toPlainText().toStdString();
    // After a failure the grid still has a model, but an empty one, so the rows of the previous
    // query are not left behind.
    EXPECT_EQ(w.grid->model()->columnCount(), 0);

    // Back to a good query: the grid returns in place of the memo.
    ShowQueryInGrid(table, 1, 0, db, context, w.grid, w.memo);
    EXPECT_TRUE(w.grid->isVisible());
    EXPECT_FALSE(w.memo->isVisible());
}

} // namespace

TEST(QueryGrid, SqliteRowsAndErrorInTheMemo)
{
    TempDir dir;
    QSqlDatabase db = openSqlite(dir.filePath(QStringLiteral("preview.db")));
    ASSERT_TRUE(db.isOpen());
    // The recursion adds ids 3 to 5000, that is 4998 rows, to the two inserted by hand.
    execAll(db, {QStringLiteral("CREATE TABLE clientes (id INTEGER, nome TEXT, valor TEXT)"),
                 QStringLiteral("INSERT INTO clientes VALUES (1, 'Ana', '1.5')"),
                 QStringLiteral("INSERT INTO clientes VALUES (2, 'José \"Zé\" d''Ávila\\' || char(10) || 'linha', "
                                "'12345678901234.5678')"),
                 QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 3 UNION ALL SELECT i + 1 FROM n "
                                "WHERE i < 5000) INSERT INTO clientes SELECT i, 'x', NULL FROM n")});
    checkPreview(db, QStringLiteral("SQLite"), QStringLiteral("clientes"));
    removeConnection(db);
}

TEST(QueryGrid, PostgresRowsAndErrorInTheMemo)
{
    const auto server = postgresServer();
    TOLVAREN_REQUIRE_SERVER(server.has_value(), "PostgreSQL");
    QSqlDatabase db = openPostgres(*server);
    ASSERT_TRUE(db.isOpen());
    // The process id keeps test runs that share a server apart; the DROP below clears a table left
    // under a reused id.
    const QString table = QStringLiteral("preview_%1").arg(QCoreApplication::applicationPid());
    execAll(db, {QStringLiteral("DROP TABLE IF EXISTS %1").arg(table),
                 QStringLiteral("CREATE TABLE %1 (id integer, nome text, valor numeric(30,4))").arg(table),
                 QStringLiteral("INSERT INTO %1 VALUES (1, 'Ana', 1.5), (2, E'José \"Zé\" d''Ávila\\\\\\nlinha', "
                                "12345678901234.5678)").arg(table),
                 QStringLiteral("INSERT INTO %1 SELECT g, 'x', NULL FROM generate_series(3, 5000) g").arg(table)});
    checkPreview(db, QStringLiteral("PostgreSQL"), table);
    // Reached even when a fatal assertion fails inside checkPreview, since that only leaves the
    // helper, so the table does not stay on the server.
    execAll(db, {QStringLiteral("DROP TABLE %1").arg(table)});
    removeConnection(db);
}

TEST(QueryGrid, BlankTextOnlyWarns)
{
    ScopedRecordingSink guard;
    PreviewWidgets w;
    // An invalid connection is enough, because the blank text must be caught before the database
    // is used.
    QSqlDatabase none;
    ShowQueryInGrid(QStringLiteral("  "), 10, 0, none, contextFor(QStringLiteral("SQLite")), w.grid, w.memo);
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_EQ(guard.sink.entries().first().text, QStringLiteral("Não há SQL a ser executado."));
    EXPECT_EQ(w.grid->model()->columnCount(), 0);
}
