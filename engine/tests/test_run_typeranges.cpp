// Every mapped type at its own minimum and maximum, through a real run on every target: the
// target table created from the source's description as the mapping step creates it, the
// rows copied by the run, and each value read back equal. One value per row, so that a value
// a target cannot hold fails its own row with a message while the others arrive.
#include "runfixture.h"

#include "db/firebirdclient.h"
#include "db/rowreader.h"
#include "ddl/createtable.h"
#include "dialect/identifiers.h"


using namespace tolvaren;
using namespace tolvaren::test;

namespace {

using Kind = ValueKind;

struct Column
{
    const char *name;
    const char *type; // in the source's own SQL
    Kind kind;
    const char *minimum; // literals in the source's own SQL
    const char *maximum;
};

const QString nines38 = QString(38, u'9');

// The types of each source engine, at the ends of their own ranges (dates and times at the
// ends every target keeps: 0001-01-01 to 9999-12-31 within one day).
QList<Column> sourceColumns(TargetEngine source)
{
    static const QByteArray n3838 = "0." + nines38.toLatin1();
    static const QByteArray n3838Negative = "-" + n3838;
    switch (source) {
    case TargetEngine::PostgreSQL:
        return {
            {"i2", "SMALLINT", Kind::Decimal, "-32768", "32767"},
            {"i4", "INTEGER", Kind::Decimal, "-2147483648", "2147483647"},
            {"i8", "BIGINT", Kind::Decimal, "-9223372036854775808", "9223372036854775807"},
            {"n3838", "NUMERIC(38,38)", Kind::Decimal, n3838Negative.constData(), n3838.constData()},
            {"n200", "NUMERIC(20,0)", Kind::Decimal, "-99999999999999999999",
             "99999999999999999999"},
            {"n104", "NUMERIC(10,4)", Kind::Decimal, "-999999.9999", "999999.9999"},
            {"r4", "REAL", Kind::Single, "'-3.4028235e38'", "'3.4028235e38'"},
            {"r8", "DOUBLE PRECISION", Kind::Float, "'-1.7976931348623157e308'",
             "'1.7976931348623157e308'"},
            {"dinheiro", "MONEY", Kind::Decimal, "'-92233720368547758.08'::money",
             "'92233720368547758.07'::money"},
            {"flag", "BOOLEAN", Kind::Bool, "FALSE", "TRUE"},
            {"dia", "DATE", Kind::Date, "'0001-01-01'", "'9999-12-31'"},
            {"hora", "TIME(6)", Kind::Time, "'00:00:00'", "'23:59:59.999999'"},
            {"momento", "TIMESTAMP(6)", Kind::DateTime, "'0001-01-01 00:00:00'",
             "'9999-12-31 23:59:59.999999'"},
            {"texto", "VARCHAR(10)", Kind::Text, "''", "'ÿação😀xyzw'"},
            {"bytes", "BYTEA", Kind::Bytes, "''::bytea", "'\\x00ff7f80'::bytea"},
        };
    case TargetEngine::MariaDB:
        return {
            {"i1", "TINYINT", Kind::Decimal, "-128", "127"},
            {"u1", "TINYINT UNSIGNED", Kind::Decimal, "0", "255"},
            {"i2", "SMALLINT", Kind::Decimal, "-32768", "32767"},
            {"u2", "SMALLINT UNSIGNED", Kind::Decimal, "0", "65535"},
            {"i3", "MEDIUMINT", Kind::Decimal, "-8388608", "8388607"},
            {"i4", "INT", Kind::Decimal, "-2147483648", "2147483647"},
            {"u4", "INT UNSIGNED", Kind::Decimal, "0", "4294967295"},
            {"i8", "BIGINT", Kind::Decimal, "-9223372036854775808", "9223372036854775807"},
            {"u8", "BIGINT UNSIGNED", Kind::Decimal, "0", "18446744073709551615"},
            {"d3838", "DECIMAL(38,38)", Kind::Decimal, n3838Negative.constData(),
             n3838.constData()},
            {"d6530", "DECIMAL(65,30)", Kind::Decimal,
             "-99999999999999999999999999999999999.999999999999999999999999999999",
             "99999999999999999999999999999999999.999999999999999999999999999999"},
            {"r4", "FLOAT", Kind::Single, "-3.40282e38", "3.40282e38"},
            {"r8", "DOUBLE", Kind::Float, "-1.7976931348623157e308", "1.7976931348623157e308"},
            {"b1", "BIT(1)", Kind::Bool, "b'0'", "b'1'"},
            {"b8", "BIT(8)", Kind::Decimal, "b'0'", "b'11111111'"},
            {"b64", "BIT(64)", Kind::Decimal, "0", "18446744073709551615"},
            {"ano", "YEAR", Kind::Decimal, "1901", "2155"},
            {"dia", "DATE", Kind::Date, "'1000-01-01'", "'9999-12-31'"},
            {"hora", "TIME(6)", Kind::Time, "'00:00:00'", "'23:59:59.999999'"},
            {"momento", "DATETIME(6)", Kind::DateTime, "'1000-01-01 00:00:00'",
             "'9999-12-31 23:59:59.999999'"},
            {"texto", "VARCHAR(10)", Kind::Text, "''", "'ÿação😀xyzw'"},
            {"bytes", "VARBINARY(8)", Kind::Bytes, "x''", "x'00ff7f80'"},
        };
    case TargetEngine::SQLite:
        return {
            {"inteiro", "INTEGER", Kind::Decimal, "-9223372036854775808", "9223372036854775807"},
            {"real", "REAL", Kind::Float, "-1.7976931348623157e308", "1.7976931348623157e308"},
            {"flag", "BOOLEAN", Kind::Bool, "0", "1"},
            {"dia", "DATE", Kind::Date, "'0001-01-01'", "'9999-12-31'"},
            {"momento", "DATETIME", Kind::DateTime, "'0001-01-01 00:00:00'",
             "'9999-12-31 23:59:59.999'"},
            {"texto", "VARCHAR(10)", Kind::Text, "''", "'ÿação😀xyzw'"},
            {"bytes", "BLOB", Kind::Bytes, "x''", "x'00ff7f80'"},
        };
    case TargetEngine::Firebird:
        return {
            {"i2", "SMALLINT", Kind::Decimal, "-32768", "32767"},
            {"i4", "INTEGER", Kind::Decimal, "-2147483648", "2147483647"},
            {"i8", "BIGINT", Kind::Decimal, "-9223372036854775808", "9223372036854775807"},
            {"n184", "NUMERIC(18,4)", Kind::Decimal, "-99999999999999.9999",
             "99999999999999.9999"},
            {"r4", "FLOAT", Kind::Single, "-3.4e38", "3.4e38"}, // the engine refuses more
            {"r8", "DOUBLE PRECISION", Kind::Float, "-1.7976931348623157e308",
             "1.7976931348623157e308"},
            {"flag", "BOOLEAN", Kind::Bool, "FALSE", "TRUE"},
            {"dia", "DATE", Kind::Date, "'0001-01-01'", "'9999-12-31'"},
            {"hora", "TIME", Kind::Time, "'00:00:00'", "'23:59:59.9999'"},
            {"momento", "TIMESTAMP", Kind::DateTime, "'0001-01-01 00:00:00'",
             "'9999-12-31 23:59:59.9999'"},
            {"texto", "VARCHAR(10)", Kind::Text, "''", "'ÿação😀xyzw'"},
        };
    }
    return {};
}

// Values a target cannot hold, refused by their row with the reason: "column:end" by target.
QStringList refusedOn(TargetEngine source, TargetEngine target)
{
    // Firebird keeps four digits of a second; SQLite's exact numbers stop at 15 digits but
    // wider ones arrive as text.
    if (target == TargetEngine::Firebird && source != TargetEngine::Firebird &&
        source != TargetEngine::SQLite)
        return {QStringLiteral("hora:max"), QStringLiteral("momento:max")};
    return {};
}

// Rows by id, each value in its canonical form.
QMap<int, QStringList> readCanonical(QSqlDatabase db, const QString &sql,
                                     const QList<Column> &columns)
{
    QMap<int, QStringList> rows;
    TRowReader reader(db, sql);
    while (reader.next()) {
        QStringList values;
        for (int i = 0; i < columns.size(); ++i)
            values.append(canonicalValue(columns.at(i).kind, reader.value(i + 1)));
        rows.insert(reader.value(0).toInt(), values);
    }
    return rows;
}

// Every column by id. MariaDB writes a FLOAT as text with six digits: the stored number is
// read through a DOUBLE.
QString selectAll(const Side &side, const QString &table, const QList<Column> &columns)
{
    QStringList names{QStringLiteral("id")};
    for (const Column &c : columns) {
        const QString name = sqlIdentifier(side.engine, QLatin1String(c.name));
        names.append(side.engine == QLatin1String("MySQL") && c.kind == Kind::Single
                         ? QStringLiteral("CAST(%1 AS DOUBLE)").arg(name)
                         : name);
    }
    return QStringLiteral("SELECT %1 FROM %2 ORDER BY id")
        .arg(names.join(QLatin1String(", ")), table);
}

// A side of the engine; the embedded ones in a new file of `folder`, Firebird's in UTF8 as the
// program connects to it.
Side side(TargetEngine engine, const QString &folder, bool &available)
{
    if (engine == TargetEngine::Firebird) {
        available = true;
        FirebirdCreateOptions options;
        options.database = QDir(folder).filePath(QStringLiteral("faixas.fdb"));
        options.characterSet = QStringLiteral("UTF8");
        createFirebirdDatabase(options);
        QSqlDatabase db = openFirebird(options.database, QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        return {QStringLiteral("Firebird"), QStringLiteral("3.0"),
                firebirdDescription(options.database, QStringLiteral("UTF8")), db};
    }
    return makeTargetSide(engine, folder, available);
}

} // namespace

TEST(RunTypeRanges, EveryTypesMinimumAndMaximumArriveOnEveryTarget)
{
    const TargetEngine engines[] = {TargetEngine::PostgreSQL, TargetEngine::MariaDB,
                                    TargetEngine::SQLite, TargetEngine::Firebird};
    for (TargetEngine from : engines) {
        TempDir sourceDir;
        bool available = false;
        Side source = side(from, sourceDir.path(), available);
        TOLVAREN_REQUIRE_SERVER(available, targetName(from));
        const QList<Column> columns = sourceColumns(from);
        const QString sourceTable = from == TargetEngine::Firebird
                                        ? QStringLiteral("FAIXAS")
                                        : uniqueTable(QStringLiteral("faixas"));
        QStringList definitions{QStringLiteral("id INTEGER NOT NULL PRIMARY KEY")};
        for (const Column &c : columns)
            definitions.append(QLatin1String(c.name) + u' ' + QString::fromUtf8(c.type));
        run(source.db, {QStringLiteral("CREATE TABLE %1 (%2)")
                            .arg(sourceTable, definitions.join(QLatin1String(", ")))});
        // Row 2i+1 holds column i's minimum, row 2i+2 its maximum; the last row only NULLs.
        QStringList inserts;
        for (int i = 0; i < columns.size(); ++i)
            for (int end = 0; end < 2; ++end)
                inserts.append(
                    QStringLiteral("INSERT INTO %1 (id, %2) VALUES (%3, %4)")
                        .arg(sourceTable, QLatin1String(columns.at(i).name))
                        .arg(2 * i + 1 + end)
                        .arg(QString::fromUtf8(end ? columns.at(i).maximum : columns.at(i).minimum)));
        inserts.append(QStringLiteral("INSERT INTO %1 (id) VALUES (%2)")
                           .arg(sourceTable)
                           .arg(2 * columns.size() + 1));
        run(source.db, inserts);
        const QMap<int, QStringList> expected =
            readCanonical(source.db, selectAll(source, sourceTable, columns), columns);
        ASSERT_EQ(expected.size(), 2 * columns.size() + 1) << targetName(from);

        for (TargetEngine to : engines) {
            SCOPED_TRACE(std::string(targetName(from)) + " -> " + targetName(to));
            TempDir dir;
            Side target = side(to, dir.path(), available);
            TOLVAREN_REQUIRE_SERVER(available, targetName(to));
            const QString table = to == TargetEngine::Firebird
                                      ? QStringLiteral("FAIXAS")
                                      : uniqueTable(QStringLiteral("faixas_destino"));

            CreateTableRequest request;
            request.sourceEngine = source.engine;
            request.targetEngine = target.engine;
            request.targetTable = table;
            request.sourceText = sourceTable;
            request.sourceVersion = source.version;
            CreateTableSettings settings;
            const CreateTableResult created =
                BuildCreateTableScript(request, source.db, nullptr, settings);
            ASSERT_TRUE(created.ok()) << created.error.toStdString();
            run(target.db, {created.script});

            Project project;
            const int tableId = project.addTable(table, sourceTable, 1, source, target);
            RunConversion(project.params(source, target, {Project::line(table, tableId)}));
            const QString text = project.observer.text();

            const QStringList refused = refusedOn(from, to);
            const QMap<int, QStringList> arrived =
                readCanonical(target.db, selectAll(target, table, columns), columns);
            for (int i = 0; i < columns.size(); ++i) {
                for (int end = 0; end < 2; ++end) {
                    const int id = 2 * i + 1 + end;
                    const QString which = QLatin1String(columns.at(i).name) +
                                          (end ? QStringLiteral(":max") : QStringLiteral(":min"));
                    if (refused.contains(which)) {
                        EXPECT_FALSE(arrived.contains(id)) << which.toStdString();
                        EXPECT_TRUE(text.contains(QStringLiteral("campo %1")
                                                      .arg(QLatin1String(columns.at(i).name)),
                                                  Qt::CaseInsensitive))
                            << which.toStdString() << "\n"
                            << text.toStdString();
                        continue;
                    }
                    EXPECT_EQ(arrived.value(id).value(i), expected.value(id).value(i))
                        << which.toStdString() << " as " << created.script.toStdString();
                }
            }
            // No value that arrived is reported as failed on its way.
            EXPECT_FALSE(text.contains(QStringLiteral("Ocorreu o Seguinte erro"),
                                       Qt::CaseInsensitive))
                << text.toStdString();
            EXPECT_EQ(arrived.value(2 * columns.size() + 1),
                      QStringList(columns.size(), QStringLiteral("NULL")));
            const int rows = 2 * int(columns.size()) + 1;
            EXPECT_EQ(tableLogTotals(project.repo, tableId),
                      QStringList{QStringLiteral("%1|%2|%3")
                                      .arg(rows)
                                      .arg(rows - refused.size())
                                      .arg(refused.size())})
                << text.toStdString();

            if (to == TargetEngine::PostgreSQL || to == TargetEngine::MariaDB)
                run(target.db, {QStringLiteral("DROP TABLE %1").arg(table)});
            removeConnection(target.db);
        }
        if (from == TargetEngine::PostgreSQL || from == TargetEngine::MariaDB)
            run(source.db, {QStringLiteral("DROP TABLE %1").arg(sourceTable)});
        removeConnection(source.db);
    }
}
