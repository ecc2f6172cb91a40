// Every tricky column from each engine to each engine (itself included) through the core's
// own pieces, as a run meets them: the source table listed and described, CREATE TABLE and
// its key built from that description (with and without a table prefix), the target's
// columns described, the row statements of modes 2 and 3 bound per row and mode 1 as literal
// text, the rows streamed by the row reader. Tables and columns carry awkward names: blanks,
// accents, mixed case, reserved words and the dialects' quote characters. A value arrives
// identical, or its row fails with a message and nothing is stored: never a changed value.
#include "common/error.h"
#include "db/firebirdclient.h"
#include "db/rowreader.h"
#include "ddl/createtable.h"
#include "dialect/identifiers.h"
#include "dml/rowstatement.h"
#include "dml/sourcestatement.h"
#include "format/exactdecimal.h"
#include "metadata/primarykeys.h"
#include "metadata/tablemetadata.h"
#include "testsupport/testsupport.h"

#include <QDateTime>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <charconv>
#include <cmath>
#include <ostream>

static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

enum EngineIndex { PG, MY, FB, SL, EngineCount };
const char *const engineNames[EngineCount] = {"PostgreSQL", "MySQL", "Firebird", "SQLite"};
const char *const engineVersions[EngineCount] = {"12", "8", "3.0", ""};

QString engineName(int e)
{
    return QLatin1String(engineNames[e]);
}

using Kind = ValueKind;

struct Case
{
    const char *name;
    Kind kind;
    const char *expected; // canonical form (bytes in hex)
    // Column type and value literal per source engine; nullptr where the engine has no such
    // column (or cannot hold the value itself).
    const char *type[EngineCount];
    const char *literal[EngineCount];
    // Targets that may refuse the value (with a message), because they cannot hold it: a
    // mask of 1 << EngineIndex.
    int mayRefuse = 0;
    // Targets that hold the value but have no literal for it (scripts refuse it).
    int noLiteral = 0;
};

// clang-format off
const QList<Case> &cases()
{
    static const QList<Case> list = {
        {"dec38", Kind::Decimal, "1234567890123456789012345678.0123456789",
         {"NUMERIC(38,10)", "DECIMAL(38,10)", nullptr, nullptr},
         {"1234567890123456789012345678.0123456789", "1234567890123456789012345678.0123456789"}},
        {"numfree", Kind::Decimal, "3.14159", {"NUMERIC", nullptr, nullptr, "NUMERIC"},
         {"3.14159", nullptr, nullptr, "3.14159"}},
        {"num184", Kind::Decimal, "-12345678901234.5678",
         {"NUMERIC(18,4)", "DECIMAL(18,4)", "NUMERIC(18,4)", nullptr},
         {"-12345678901234.5678", "-12345678901234.5678", "-12345678901234.5678"}},
        {"tinyu", Kind::Decimal, "255", {"SMALLINT", "TINYINT UNSIGNED", "SMALLINT", "INTEGER"},
         {"255", "255", "255", "255"}},
        {"smallu", Kind::Decimal, "65535",
         {"INTEGER", "SMALLINT UNSIGNED", "INTEGER", "INTEGER"}, {"65535", "65535", "65535", "65535"}},
        {"intu", Kind::Decimal, "4294967295", {"BIGINT", "INT UNSIGNED", "BIGINT", "INTEGER"},
         {"4294967295", "4294967295", "4294967295", "4294967295"}},
        {"bigu", Kind::Decimal, "18446744073709551615",
         {"NUMERIC(20,0)", "BIGINT UNSIGNED", nullptr, nullptr},
         {"18446744073709551615", "18446744073709551615"}},
        // SQLite's integers hold 64 bits whatever their declared name.
        {"big64", Kind::Decimal, "-9223372036854775808", {"BIGINT", "BIGINT", "BIGINT", "INT"},
         {"-9223372036854775808", "-9223372036854775808", "-9223372036854775808",
          "-9223372036854775808"}},
        {"negzero", Kind::Float, "-0", {"DOUBLE PRECISION", nullptr, nullptr, nullptr},
         {"'-0'::float8"}, (1 << MY) | (1 << SL)},
        {"nan", Kind::Float, "nan", {"DOUBLE PRECISION", nullptr, nullptr, nullptr},
         {"'NaN'::float8"}, (1 << MY) | (1 << SL), 1 << FB},
        {"inf", Kind::Float, "inf", {"DOUBLE PRECISION", nullptr, nullptr, "REAL"},
         {"'Infinity'::float8", nullptr, nullptr, "9e999"}, 1 << MY, 1 << FB},
        {"real", Kind::Single, "0.1", {"REAL", "FLOAT", "FLOAT", nullptr}, {"0.1", "0.1", "0.1"}},
        {"varbin", Kind::Bytes, "00ff004100",
         {"BYTEA", "VARBINARY(16)", "VARCHAR(16) CHARACTER SET OCTETS", "BLOB"},
         {"decode('00ff004100', 'hex')", "x'00ff004100'", "x'00ff004100'", "x'00ff004100'"}},
        {"blob", Kind::Bytes, "000102ff00", {"BYTEA", "LONGBLOB", "BLOB SUB_TYPE 0", "BLOB"},
         {"decode('000102ff00', 'hex')", "x'000102ff00'", "x'000102ff00'", "x'000102ff00'"}},
        {"memo", Kind::Text, "ação 😀 Ünïcode", {"TEXT", "LONGTEXT", "BLOB SUB_TYPE 1", "TEXT"},
         {"'ação 😀 Ünïcode'", "'ação 😀 Ünïcode'", "'ação 😀 Ünïcode'", "'ação 😀 Ünïcode'"}},
        {"timefrac", Kind::Time, "13:45:07.123", {"TIME(3)", "TIME(3)", "TIME", "TIME"},
         {"'13:45:07.123'", "'13:45:07.123'", "'13:45:07.123'", "'13:45:07.123'"}},
        {"tsfrac", Kind::DateTime, "2020-06-01 10:20:30.123",
         {"TIMESTAMP(3)", "DATETIME(3)", "TIMESTAMP", "DATETIME"},
         {"'2020-06-01 10:20:30.123'", "'2020-06-01 10:20:30.123'", "'2020-06-01 10:20:30.123'",
          "'2020-06-01 10:20:30.123'"}},
        {"tsmicro", Kind::DateTime, "2020-06-01 10:20:30.123456",
         {"TIMESTAMP", "DATETIME(6)", nullptr, nullptr},
         {"'2020-06-01 10:20:30.123456'", "'2020-06-01 10:20:30.123456'"}, 1 << FB},
        {"timelong", Kind::Time, "100:00:00", {nullptr, "TIME", nullptr, nullptr},
         {nullptr, "'100:00:00'"}, (1 << PG) | (1 << FB) | (1 << SL)},
        {"json", Kind::Text, "{\"a\": [1, \"é\"]}", {"JSON", "JSON", nullptr, "TEXT"},
         {"'{\"a\": [1, \"é\"]}'", "'{\"a\": [1, \"é\"]}'", nullptr, "'{\"a\": [1, \"é\"]}'"}},
        {"bits", Kind::Decimal, "170", {nullptr, "BIT(8)", nullptr, nullptr}, {nullptr, "b'10101010'"}},
        {"timetz", Kind::Text, "12:34:56.789+02", {"TIMETZ", nullptr, nullptr, nullptr},
         {"'12:34:56.789+02'"}},
        {"uuid", Kind::Text, "a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11",
         {"UUID", "UUID", "CHAR(36)", "TEXT"},
         {"'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'",
          "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'", "'a0eebc99-9c0b-4ef8-bb6d-6bb9bd380a11'"}},
        // MySQL's BOOLEAN is a TINYINT and SQLite's an integer: 1 arrives as true.
        {"flag", Kind::Bool, "true", {"BOOLEAN", "BOOLEAN", "BOOLEAN", "BOOLEAN"},
         {"TRUE", "1", "TRUE", "1"}},
        {"olddate", Kind::Date, "1850-03-01", {"DATE", "DATE", "DATE", "DATE"},
         {"DATE '1850-03-01'", "'1850-03-01'", "DATE '1850-03-01'", "'1850-03-01'"}},
        // Dates that only their own engine holds: never NULL in their place elsewhere.
        {"infdate", Kind::Text, "infinity", {"DATE", nullptr, nullptr, nullptr}, {"'infinity'"},
         (1 << MY) | (1 << FB) | (1 << SL)},
        {"zerodate", Kind::Text, "0000-00-00", {nullptr, "DATE", nullptr, nullptr},
         {nullptr, "'0000-00-00'"}, (1 << PG) | (1 << FB) | (1 << SL)},
        // Midnight that does not exist in São Paulo's clocks (run under that zone too).
        {"dstgap", Kind::DateTime, "2018-11-04 00:30:00",
         {"TIMESTAMP", "DATETIME", "TIMESTAMP", "DATETIME"},
         {"TIMESTAMP '2018-11-04 00:30:00'", "'2018-11-04 00:30:00'",
          "TIMESTAMP '2018-11-04 00:30:00'", "'2018-11-04 00:30:00'"}},
        {"quotes", Kind::Text, "it's a \\ back\\slash\r\nnew \"line\"",
         {"VARCHAR(60)", "VARCHAR(60)", "VARCHAR(60)", "VARCHAR(60)"},
         {"'it''s a \\ back\\slash' || chr(13) || chr(10) || 'new \"line\"'",
          "'it''s a \\\\ back\\\\slash\\r\\nnew \"line\"'",
          "'it''s a \\ back\\slash' || ascii_char(13) || ascii_char(10) || 'new \"line\"'",
          "'it''s a \\ back\\slash' || char(13) || char(10) || 'new \"line\"'"}},
    };
    return list;
}
// clang-format on

// Names rotate over the cases. Tables: blanks, accents, mixed case; the first case's tables
// are reserved words themselves. Columns: besides those, reserved words and the quote
// characters of the dialects.
const QStringList tableStems{"Tab Ação", "Line Items", "MixedCase", "Größe", "Av. Brasil"};
const char *const reservedTables[EngineCount] = {"order", "select", "user", "table"};
const QStringList keyNames{"Nº Linha", "order", "Código", "Id"};
const QStringList valueNames{"Valor Único", "select", "say \"hi\"", "MixedCase",
                             "b`tick",      "user",   "Größe",      "Default"};

QString sourceTableName(int caseIndex, int source)
{
    if (caseIndex == 0)
        return QLatin1String(reservedTables[source]);
    return tableStems.at(caseIndex % tableStems.size()) + QLatin1Char(' ') +
           QLatin1String(cases().at(caseIndex).name) + QLatin1Char(' ') + QString::number(source);
}

// Quoted as each engine's own dump tool writes names: independent of the module under test.
QString quotedName(int engine, const QString &name)
{
    if (engine == MY)
        return QLatin1Char('`') + QString(name).replace(QLatin1Char('`'), QLatin1String("``")) +
               QLatin1Char('`');
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), QLatin1String("\"\"")) +
           QLatin1Char('"');
}

// One side of an engine: where source tables live, or where targets are created.
struct Place
{
    QSqlDatabase db;
    QString schema; // PostgreSQL: the schema of the tables
};

class RoundTrip : public testing::Test
{
protected:
    void SetUp() override
    {
        const auto pg = postgresServer();
        const auto my = mariadbServer();
        TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
        TOLVAREN_REQUIRE_SERVER(my, "MariaDB");
        // Each run has its own schemas and databases: tables may have fixed names.
        const QString tag = QStringLiteral("rt%1_").arg(QRandomGenerator::global()->generate());
        const QString origin = tag + QStringLiteral("orig"),
                      destination = tag + QStringLiteral("dest");

        m_admin[PG] = openPostgres(*pg);
        m_admin[MY] = openMariaDb(*my);
        for (const QString &name : {origin, destination}) {
            ASSERT_TRUE(exec(m_admin[PG], QStringLiteral("CREATE SCHEMA ") + name));
            m_pgSchemas.append(name);
            ASSERT_TRUE(exec(m_admin[MY],
                             QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(name)));
            m_myDatabases.append(name);
        }
        m_source[PG] = {openPostgres(*pg), origin};
        m_target[PG] = {openPostgres(*pg), destination};
        ServerInfo server = *my;
        server.database = origin;
        m_source[MY] = {openMariaDb(server), {}};
        server.database = destination;
        m_target[MY] = {openMariaDb(server), {}};
        for (const char *role : {"origem", "destino"}) {
            FirebirdCreateOptions options;
            options.database = m_dir.filePath(QStringLiteral("%1.fdb").arg(QLatin1String(role)));
            options.characterSet = QStringLiteral("UTF8");
            createFirebirdDatabase(options);
            // As the program connects: texts and names travel in UTF-8.
            (QLatin1String(role) == QLatin1String("origem") ? m_source : m_target)[FB].db =
                openFirebird(options.database, QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        }
        m_source[SL].db = openSqlite(m_dir.filePath(QStringLiteral("origem.db")));
        m_target[SL].db = openSqlite(m_dir.filePath(QStringLiteral("destino.db")));
        for (int e = 0; e < EngineCount; ++e) {
            ASSERT_TRUE(m_source[e].db.isOpen()) << engineNames[e];
            ASSERT_TRUE(m_target[e].db.isOpen()) << engineNames[e];
        }
    }

    void TearDown() override
    {
        for (Place *places : {m_source, m_target})
            for (int e = 0; e < EngineCount; ++e)
                if (places[e].db.isValid())
                    removeConnection(places[e].db);
        for (const QString &schema : std::as_const(m_pgSchemas))
            QSqlQuery(m_admin[PG]).exec(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(schema));
        for (const QString &database : std::as_const(m_myDatabases))
            QSqlQuery(m_admin[MY]).exec(QStringLiteral("DROP DATABASE %1").arg(database));
        for (QSqlDatabase &db : m_admin)
            if (db.isValid())
                removeConnection(db);
    }

    static bool exec(QSqlDatabase &db, QString sql)
    {
        sql = sql.trimmed();
        if (sql.endsWith(QLatin1Char(';')))
            sql.chop(1);
        QSqlQuery query(db);
        if (query.exec(sql))
            return true;
        ADD_FAILURE() << db.driverName().toStdString() << ": " << sql.toStdString() << ": "
                      << query.lastError().text().toStdString();
        return false;
    }

    // The source table with its key column and the value column, filled by hand in the
    // engine's own SQL: row 1 holds the value, row 2 NULL.
    bool createSource(int caseIndex, int source)
    {
        const Case &c = cases().at(caseIndex);
        const QString key = quotedName(source, keyNames.at(caseIndex % keyNames.size()));
        const QString value = quotedName(source, valueNames.at(caseIndex % valueNames.size()));
        QString table = quotedName(source, sourceTableName(caseIndex, source));
        if (source == PG)
            table = m_source[PG].schema + QLatin1Char('.') + table;
        QSqlDatabase &db = m_source[source].db;
        return exec(db, QStringLiteral("CREATE TABLE %1 (%2 INTEGER NOT NULL PRIMARY KEY, %3 %4)")
                            .arg(table, key, value, QString::fromUtf8(c.type[source]))) &&
               exec(db, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (1, %4)")
                            .arg(table, key, value, QString::fromUtf8(c.literal[source]))) &&
               exec(db, QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (2, NULL)")
                            .arg(table, key, value));
    }

    // A table as the engine's listing names it (what a project stores).
    QString listed(int engine, Place &place, const QString &stored)
    {
        MetadataSettings metadata;
        const QString name = engineName(engine);
        for (const QString &line :
             GetTableNames(place.db, name, 0, QLatin1String(engineVersions[engine]), metadata)) {
            const CatalogName split = catalogTableName(name, line);
            if (split.table == stored && split.schema == place.schema)
                return line;
        }
        ADD_FAILURE() << engineNames[engine] << " does not list " << stored.toStdString();
        return {};
    }

    // Rows by key value, read through the row reader over the statement a run would build.
    // `valueName`: the value column's name as the reader gives it.
    QMap<int, QVariant> readRows(int engine, Place &place, const QString &table, bool *ok = nullptr,
                                 QString *valueName = nullptr)
    {
        ConnectionClass family = ConnectionClass::None;
        const QString sql = BuildPreviewSelect(
            table, 0, family, engineName(engine), engineName(engine), QStringLiteral("N"), 0,
            QLatin1String(engineVersions[engine]), QLatin1String(engineVersions[engine]));
        QMap<int, QVariant> values;
        try {
            TRowReader reader(place.db, sql);
            if (valueName)
                *valueName = reader.columnName(1);
            while (reader.next())
                values.insert(reader.value(0).toInt(), reader.value(1));
            if (ok)
                *ok = true;
        } catch (const Error &error) {
            ADD_FAILURE() << sql.toStdString() << ": " << error.message().toStdString();
        }
        return values;
    }

    struct Copy
    {
        QMap<int, QString> failures; // by key value: the message of each row not written
        QMap<int, QVariant> arrived;
        QString valueName;     // as the row reader names the value column
        QString catalogueName; // as the target's description names it
        bool done = false;
    };

    // Copies the listed source table to `target` as a run does: create the table and its key
    // from the source's description, then write rows with modes 2 and 3 (bound) and 1 (as
    // literal text); on PostgreSQL also the level-1 upsert block.
    Copy copy(int source, const QString &from, int target, const QString &prefix)
    {
        Copy result;
        const QString sourceEngine = engineName(source), targetEngine = engineName(target);
        const QString sourceVersion = QLatin1String(engineVersions[source]);
        Place &to = m_target[target];
        CreateTableSettings settings;
        settings.names.TablePrefix = prefix;
        if (target == PG)
            settings.names.SchemaPostgreSql = to.schema;
        MetadataSettings metadata;
        metadata.Names = settings.names;

        CreateTableRequest request;
        request.sourceEngine = sourceEngine;
        request.targetEngine = targetEngine;
        request.targetTable = from;
        request.sourceText = from;
        request.kind = 1;
        request.sourceVersion = sourceVersion;
        const CreateTableResult created =
            BuildCreateTableScript(request, m_source[source].db, nullptr, settings);
        if (!created.ok() || !exec(to.db, created.script)) {
            ADD_FAILURE() << created.error.toStdString();
            return result;
        }
        if (target != SL &&
            !exec(to.db, BuildPrimaryKeyScript(m_source[source].db, sourceEngine, targetEngine,
                                               from, {}, sourceVersion, {}, metadata)))
            return result;
        const QString stored = catalogIdentifier(
            targetEngine,
            DeriveCreatedTable(sourceEngine, targetEngine, from, {}, settings.names).name);
        const QString table = listed(target, to, stored);
        if (table.isEmpty())
            return result;

        // The field map names the target's columns as its catalogue gives them.
        RowStatementPlan plan;
        plan.tableName = table;
        plan.targetEngine = targetEngine;
        const TFieldInfos columns = GetFieldInfos(table, targetEngine, to.db,
                                                  QLatin1String(engineVersions[target]), metadata);
        if (columns.size() != 2) {
            ADD_FAILURE() << "columns of " << table.toStdString() << ": " << columns.size();
            return result;
        }
        plan.fields = {{columns.at(0).name, columns.at(0).name, true, false},
                       {columns.at(1).name, columns.at(1).name}};
        try {
            DescribeTargetColumns(to.db, plan);
        } catch (const Error &error) {
            ADD_FAILURE() << "DescribeTargetColumns: " << error.message().toStdString();
            return result;
        }

        QMap<int, QVariant> rows;
        {
            bool read = false;
            rows = readRows(source, m_source[source], from, &read);
            if (!read)
                return result;
        }
        const QVariant value = rows.value(1), null = rows.value(2);
        const auto write = [&](int mode, int level, bool literal, const QList<int> &keys,
                               const QList<QVariant> &values) {
            plan.mode = mode;
            plan.postgresLevel = level;
            const RowStatement statement = BuildRowStatement(plan);
            QSqlQuery query(to.db);
            if (statement.isBindable() && !literal && !query.prepare(statement.preparedSql())) {
                ADD_FAILURE() << statement.preparedSql().toStdString() << ": "
                              << query.lastError().text().toStdString();
                return;
            }
            for (int i = 0; i < keys.size(); ++i) {
                const QVariantList row{keys.at(i), values.at(i)};
                try {
                    if (literal) {
                        const QString text = statement.literalText(row);
                        if (!query.exec(text))
                            throw Error(query.lastError().text() + QLatin1Char('\r') + text);
                    } else {
                        statement.execute(query, row);
                    }
                } catch (const Error &error) {
                    result.failures.insert(keys.at(i), error.message());
                }
            }
        };
        write(2, 2, false, {1, 2}, {value, null});
        write(3, 2, false, {2, 3}, {value, null});
        write(1, 2, true, {4}, {value});
        if (target == PG)
            write(3, 1, false, {3, 5}, {value, null});
        bool read = false;
        result.arrived = readRows(target, to, table, &read, &result.valueName);
        result.catalogueName = columns.at(1).name;
        result.done = read;
        return result;
    }

    TempDir m_dir;
    QSqlDatabase m_admin[EngineCount];
    Place m_source[EngineCount];
    Place m_target[EngineCount];
    QStringList m_pgSchemas;
    QStringList m_myDatabases;
};

TEST_F(RoundTrip, EveryValueArrivesIdenticalOrItsRowFailsWithAMessage)
{
    for (int i = 0; i < cases().size(); ++i) {
        const Case &c = cases().at(i);
        for (int source = 0; source < EngineCount; ++source) {
            if (!c.type[source])
                continue;
            ASSERT_TRUE(createSource(i, source)) << c.name;
            const QString from =
                listed(source, m_source[source],
                       catalogIdentifier(engineName(source), sourceTableName(i, source)));
            ASSERT_FALSE(from.isEmpty());
            const QMap<int, QVariant> stored = readRows(source, m_source[source], from);
            ASSERT_EQ(canonicalValue(c.kind, stored.value(1)), QString::fromUtf8(c.expected))
                << c.name << " as stored in " << engineNames[source];

            for (int target = 0; target < EngineCount; ++target) {
                const QString prefix = (i + target) % 2 ? QStringLiteral("T_") : QString();
                SCOPED_TRACE(std::string(c.name) + ": " + engineNames[source] + " to " +
                             engineNames[target] + " as " + prefix.toStdString() +
                             from.toStdString());
                const Copy copied = copy(source, from, target, prefix);
                if (!copied.done)
                    continue;
                EXPECT_EQ(copied.valueName, copied.catalogueName);
                // Rows written with the value: 1 (mode 2), 2 (mode 3 over a NULL row),
                // 4 (mode 1 as literal text) and on PostgreSQL 3 (level-1 block over a NULL
                // row); with NULL: 2 (mode 2), 3 (mode 3), 5 (level-1 block).
                const QList<int> withValue =
                    target == PG ? QList<int>{1, 2, 3, 4} : QList<int>{1, 2, 4};
                const QList<int> keys =
                    target == PG ? QList<int>{1, 2, 3, 4, 5} : QList<int>{1, 2, 3, 4};
                if (!copied.failures.isEmpty()) {
                    const QList<int> allowed = (c.mayRefuse & (1 << target))   ? withValue
                                               : (c.noLiteral & (1 << target)) ? QList<int>{4}
                                                                               : QList<int>{};
                    EXPECT_FALSE(allowed.isEmpty())
                        << "refused: " << copied.failures.first().toStdString();
                    EXPECT_EQ(copied.failures.keys(), allowed)
                        << "refused in one statement and not in another: "
                        << copied.failures.first().toStdString();
                }
                for (int key : keys) {
                    SCOPED_TRACE(key);
                    if (copied.failures.contains(key)) {
                        EXPECT_FALSE(copied.failures.value(key).trimmed().isEmpty());
                        if (key == 1 || key == 4)
                            EXPECT_FALSE(copied.arrived.contains(key))
                                << "a refused row was stored";
                        else
                            EXPECT_EQ(canonicalValue(c.kind, copied.arrived.value(key)), "NULL")
                                << "a refused row changed a stored one";
                        continue;
                    }
                    ASSERT_TRUE(copied.arrived.contains(key));
                    EXPECT_EQ(canonicalValue(c.kind, copied.arrived.value(key)),
                              withValue.contains(key) ? QString::fromUtf8(c.expected)
                                                      : QStringLiteral("NULL"));
                }
            }
        }
    }
}

} // namespace
