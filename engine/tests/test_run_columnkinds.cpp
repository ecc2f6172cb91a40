// Values whose source kind differs from the target column's: each arrives as the column
// takes it, or its row fails with a message naming the value, while the other rows land.
#include "runfixture.h"

#include "db/connectionfactory.h"

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The source: one awkward value per row, the other columns NULL.
void createValues(QSqlDatabase db)
{
    // SQLite gives total TEXT affinity, so the 20-digit decimal stays exact as a string. In a REAL
    // column it would already be rounded in the source, and the test could not tell whether the
    // run had changed it.
    run(db, {QStringLiteral("CREATE TABLE valores (id INTEGER PRIMARY KEY, preco REAL, "
                            "ativo INTEGER, total TEXT, pequeno INTEGER)")});
    // The ids tie each value to its outcome below. Ids 1, 3, 4 and 7 land on every engine, 2 and 6
    // are refused on every engine, and 5 depends on the target's decimal width. Row 7 holds the
    // lowest SMALLINT, -32768, which must still pass, while 40000 in row 6 exceeds the upper limit
    // of 32767.
    insertRows(db, QStringLiteral("INSERT INTO valores VALUES (?, ?, ?, ?, ?)"),
               {{1, 1.25, QVariant(), QVariant(), QVariant()},
                {2, 1.005, QVariant(), QVariant(), QVariant()},
                {3, QVariant(), 0, QVariant(), QVariant()},
                {4, QVariant(), 1, QVariant(), QVariant()},
                {5, QVariant(), QVariant(), QStringLiteral("12345678901234.123456"), QVariant()},
                {6, QVariant(), QVariant(), QVariant(), 40000},
                {7, QVariant(), QVariant(), QVariant(), -32768}});
}

// The cast makes the target engine itself render the value, so the comparison does not depend on
// how a database driver hands decimals and booleans to Qt. The longest value here,
// 12345678901234.123456, has 21 characters and fits in the 40.
QString asText(TargetEngine engine, const QString &column)
{
    return (engine == TargetEngine::MariaDB ? QStringLiteral("CAST(%1 AS CHAR)")
                                            : QStringLiteral("CAST(%1 AS VARCHAR(40))"))
        .arg(column);
}

// Gives the spelling that asText yields for a stored boolean. The comparison of rows is case
// sensitive, so PostgreSQL's lower case and Firebird's upper case need separate branches.
QString booleanText(TargetEngine engine, bool b)
{
    switch (engine) {
    case TargetEngine::PostgreSQL:
        return b ? QStringLiteral("true") : QStringLiteral("false");
    case TargetEngine::Firebird:
        return b ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    default: // MariaDB's BOOLEAN is TINYINT(1); SQLite keeps the integer
        return b ? QStringLiteral("1") : QStringLiteral("0");
    }
}

} // namespace

// The run converts every value to its target column's kind on every writer path: the
// engines' own many-row writers (mode 1), their upsert forms (mode 3) and a statement rebuilt
// around an expression default. Firebird 3 keeps at most 18 digits and SQLite 15, so there
// the 20-digit decimal fails its row instead of arriving changed.
TEST(RunColumnKinds, ValuesTakeTheTargetColumnsKindOrTheirRowFails)
{
    struct Variant
    {
        int mode;
        bool expression; // a field fed by "[<:id:>]": the statement gets parameters of its own
    };
    for (TargetEngine engine : {TargetEngine::PostgreSQL, TargetEngine::MariaDB,
                                TargetEngine::SQLite, TargetEngine::Firebird}) {
        for (const Variant variant : {Variant{1, false}, Variant{3, false}, Variant{1, true}}) {
            SCOPED_TRACE(std::string(targetName(engine)) + " mode " +
                         std::to_string(variant.mode) +
                         (variant.expression ? " with an expression" : ""));
            // A new directory for each variant keeps database files from carrying rows over. It is
            // declared before both sides, so it is destroyed after them.
            TempDir dir;
            bool available = false;
            Side target = makeTargetSide(engine, dir.path(), available);
            // makeTargetSide sets this flag, so the check has to come after that call and before
            // the first use of target.db.
            TOLVAREN_REQUIRE_SERVER(available, targetName(engine));
            Side source{QStringLiteral("SQLite"), QString(),
                        sqliteDescription(dir.filePath(QStringLiteral("source.db"))),
                        openSqlite(dir.filePath(QStringLiteral("source.db")))};
            createValues(source.db);

            const bool firebird = engine == TargetEngine::Firebird;
            // Decides four expectations below: whether row 5 lands, the number of errors, the
            // extra message and the log totals. The value has 14 digits before the point and 6
            // after; NUMERIC(20,6) holds it, but NUMERIC(18,6) leaves room for only 12 before the
            // point.
            const bool wideDecimal = engine == TargetEngine::PostgreSQL ||
                                     engine == TargetEngine::MariaDB;
            const QString table =
                firebird ? QStringLiteral("VALORES") : uniqueTable(QStringLiteral("valores"));
            // The table starts empty, so mode 3 meets no existing key and its upsert only inserts.
            // The source has no copia column, which leaves copia NULL unless the field map
            // supplies a value.
            run(target.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER NOT NULL PRIMARY KEY, "
                                           "preco NUMERIC(10,2), ativo BOOLEAN, total %2, "
                                           "pequeno SMALLINT, copia INTEGER)")
                                .arg(table, firebird ? QStringLiteral("NUMERIC(18,6)")
                                                     : QStringLiteral("NUMERIC(20,6)"))});
            Project project;
            const int tableId =
                project.addTable(table, QStringLiteral("valores"), variant.mode, source, target);
            if (variant.expression) {
                // The default refers to the source row's id, so copia must repeat it: row 7 ends
                // with copia 7. A value that slipped to another parameter or row would show up as
                // a mismatch.
                project.setField(tableId, QStringLiteral("copia"),
                                 QStringLiteral("ZARN_CONVERSAO_CAMPO_DEFAULT"),
                                 QStringLiteral("[<:id:>]"));
                project.setField(tableId, QStringLiteral("copia"),
                                 QStringLiteral("ZARN_CONVERSAO_CONVERTE"), QStringLiteral("S"));
            }
            RunConversion(project.params(source, target, {Project::line(table, tableId)}));

            const auto copy = [&variant](int id) {
                return variant.expression ? QString::number(id) : QStringLiteral("<null>");
            };
            // Rows follow the query's ORDER BY id, and the gaps at 2, 5 and 6 are the refused
            // rows. For example, row 3 on Firebird without an expression reads
            // 3|<null>|FALSE|<null>|<null>|<null>.
            QStringList expected{
                QStringLiteral("1|1.25|<null>|<null>|<null>|") + copy(1),
                QStringLiteral("3|<null>|%1|<null>|<null>|").arg(booleanText(engine, false)) +
                    copy(3),
                QStringLiteral("4|<null>|%1|<null>|<null>|").arg(booleanText(engine, true)) +
                    copy(4),
                QStringLiteral("7|<null>|<null>|<null>|-32768|") + copy(7)};
            // Index 3 puts row 5 between ids 4 and 7, where the ordered query returns it.
            if (wideDecimal)
                expected.insert(3, QStringLiteral("5|<null>|<null>|12345678901234.123456|<null>|") +
                                       copy(5));
            const QString text = project.observer.text();
            EXPECT_EQ(queryRowTexts(target.db,
                                    QStringLiteral("SELECT id, %1, %2, %3, pequeno, copia FROM %4 "
                                                   "ORDER BY id")
                                        .arg(asText(engine, QStringLiteral("preco")),
                                             asText(engine, QStringLiteral("ativo")),
                                             asText(engine, QStringLiteral("total")), table)),
                      expected)
                << text.toStdString();

            // Each refused value is named with its column and the reason, once per row.
            EXPECT_EQ(text.count(QStringLiteral("Erro Ao Executar Script: ")),
                      wideDecimal ? 2 : 3)
                << text.toStdString();
            // Case is ignored because Firebird folds the unquoted column name to PRECO, so the
            // message may spell it in capitals.
            EXPECT_TRUE(text.contains(QStringLiteral("Valor \"1.005\" não pode ser gravado no "
                                                     "campo preco: tem mais de 2 casas decimais "
                                                     "(seria arredondado)"),
                                      Qt::CaseInsensitive))
                << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("Valor \"40000\" não pode ser gravado no "
                                                     "campo pequeno: fora do intervalo do campo"),
                                      Qt::CaseInsensitive))
                << text.toStdString();
            // Only the value and the column are checked here; the reason that follows them is left
            // open.
            if (!wideDecimal)
                EXPECT_TRUE(text.contains(QStringLiteral("Valor \"12345678901234.123456\" não "
                                                         "pode ser gravado no campo total"),
                                          Qt::CaseInsensitive))
                    << text.toStdString();
            // Seven source rows split into landed and refused: 5 and 2 where the decimal fits, 4
            // and 3 where row 5 fails as well.
            EXPECT_EQ(tableLogTotals(project.repo, tableId),
                      QStringList{wideDecimal ? QStringLiteral("7|5|2") : QStringLiteral("7|4|3")});

            // PostgreSQL and MariaDB tables live on a server that outlasts the loop, so they are
            // dropped while the connection is still open.
            if (!firebird && engine != TargetEngine::SQLite)
                run(target.db, {QStringLiteral("DROP TABLE %1").arg(table)});
            removeConnection(target.db);
            removeConnection(source.db);
        }
    }
}
