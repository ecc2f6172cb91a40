// Scripts made by each engine's own dump tool (core/tests/data/dumps, made by make-dumps.sh)
// run through RunScriptWithLog into one database and through the engine's own client into
// another; both must end with the same objects and the same rows.

#include "common/messagesink.h"
#include "db/firebirdclient.h"
#include "sql/sqlscript.h"
#include "testsupport/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardPaths>
#include <gtest/gtest.h>
#include <memory>

using namespace tolvaren;
using namespace tolvaren::test;

// Readable QStrings in failure messages.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace {

// Test messages are streamed as std::string, so this conversion wraps the QStrings put into them.
std::string s(const QString &text)
{
    return text.toStdString();
}

QString fixture(const char *name)
{
    return sourceDir() + u"/core/tests/data/dumps/"_qs + QString::fromUtf8(name);
}

// Gives a value together with its type name, so that a number 1 and a text '1' never compare as
// equal. A text abc becomes QString:abc. A null is the bare word NULL, which differs from the text
// 'NULL' because that reads QString:NULL. Engine::snapshot cuts the prefix off again, and the
// exact texts of the cases are written in this form.
QString cell(const QVariant &value)
{
    if (value.isNull())
        return u"NULL"_qs;
    if (value.typeId() == QMetaType::QByteArray) {
        // Text blobs read as text; anything else as hex.
        const QByteArray bytes = value.toByteArray();
        // Bytes that are not valid UTF-8 decode to replacement characters, which encode back to
        // other bytes, so the round trip fails and the value falls through to hex: a single byte
        // FF gives x'ff'. A zero byte is valid UTF-8 and survives the round trip, hence its
        // separate test.
        const QString text = QString::fromUtf8(bytes);
        if (text.toUtf8() == bytes && !bytes.contains('\0'))
            return u"bytes:"_qs + text;
        return u"x'"_qs + QString::fromLatin1(bytes.toHex()) + u'\'';
    }
    return QString::fromLatin1(value.typeName()) + u':' + value.toString();
}

// Every row of `sql`, as text lines of its cells.
QStringList rows(QSqlDatabase &db, const QString &sql)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.setNumericalPrecisionPolicy(QSql::HighPrecision); // decimals as written
    // A failing query is a non-fatal test failure. The loop below then finds no row, and the
    // caller goes on with an empty list.
    EXPECT_TRUE(query.exec(sql)) << s(sql) << ": " << s(query.lastError().text());
    QStringList lines;
    while (query.next()) {
        QStringList cells;
        for (int i = 0; i < query.record().count(); ++i)
            cells.append(cell(query.value(i)));
        lines.append(cells.join(u" | "_qs));
    }
    return lines;
}

// The lines that only one side has, for a readable failure.
std::string differences(const QStringList &mine, const QStringList &reference)
{
    QString text;
    // Runs only when the comparison has failed, since gtest evaluates streamed operands only then.
    // The quadratic search therefore costs a passing test nothing.
    for (const QString &line : mine) {
        if (!reference.contains(line))
            text += u"\n  runner only: "_qs + line;
    }
    for (const QString &line : reference) {
        if (!mine.contains(line))
            text += u"\n  client only: "_qs + line;
    }
    return s(text.isEmpty() ? u"\n  same lines, other order"_qs : text);
}

// One engine: how to make a scratch database, run the client on it and read it back.
class Engine
{
public:
    // engineFor hands out the subclasses through a pointer to this base, so their name maps and
    // temporary directories are destroyed properly only with a virtual destructor.
    virtual ~Engine() = default;
    // Also the engine name given to RunScriptWithLog, so it has to be a name which the runner
    // knows, not just a label for messages.
    virtual QString name() const = 0;
    // Engines that work on local files keep this default. Those that need a server override it,
    // and their other methods dereference the server settings, so this has to be checked before
    // them.
    virtual bool available() const { return true; }
    // A new empty database, open.
    virtual QSqlDatabase create(const QString &label) = 0;
    // The client's program, its arguments for the database of `label` and the script, and
    // whether the script goes to its standard input.
    virtual QStringList clientCommand(const QString &label, const QString &script,
                                      bool &viaStdin) const = 0;
    virtual QProcessEnvironment clientEnvironment() const
    {
        return QProcessEnvironment::systemEnvironment();
    }
    // Queries whose rows describe the schema. Snapshot keeps their rows in the order received, so
    // each query needs its own ORDER BY, and none may return something that differs between two
    // scratch databases, such as the database name.
    virtual QStringList catalogue() const = 0;
    // Must return one column with the bare table name, because snapshot takes everything after the
    // type prefix as the name and passes it to selectAll.
    virtual QString tablesQuery() const = 0;
    virtual QString selectAll(const QString &table) const = 0;
    virtual QStringList extra(QSqlDatabase &) const { return {}; }
    // Session settings that the reading queries depend on.
    virtual void prepareReading(QSqlDatabase &) const {}
    // Engines with local files have nothing to remove on a server and keep this empty version.
    virtual void drop(const QString &) {}

    // Objects and rows of the database, in a stable order.
    QStringList snapshot(QSqlDatabase &db) const
    {
        // Has to come before the first catalogue query, as the session settings can change how
        // definitions are printed.
        prepareReading(db);
        QStringList lines;
        for (const QString &sql : catalogue()) {
            // The first 40 characters of the query lead each line, so a difference shows which
            // catalogue query it came from.
            for (const QString &row : rows(db, sql))
                lines.append(sql.left(40) + u" => "_qs + row);
        }
        lines += extra(db);
        for (const QString &table : rows(db, tablesQuery())) {
            // Strips the prefix that cell() added: QString:orders becomes orders. Only the first
            // colon counts, so a name that contains a colon itself stays whole.
            const QString bare = table.mid(table.indexOf(u':') + 1);
            QStringList tableRows = rows(db, selectAll(bare));
            // selectAll has no ORDER BY, and an engine may return rows in any order it likes.
            // Sorting the text lines removes that freedom, while repeated rows stay in the list
            // and still count in the comparison.
            tableRows.sort();
            for (const QString &row : tableRows)
                lines.append(bare + u" => "_qs + row);
        }
        return lines;
    }
};

// The process id keeps test processes that share a server apart, and the counter keeps the
// databases within one process apart: process 4711 gets tvd_4711_1, then tvd_4711_2. Only lower
// case letters, digits and underscores occur, so the name needs no quoting in CREATE DATABASE.
QString uniqueName()
{
    static int counter = 0;
    return QStringLiteral("tvd_%1_%2").arg(QCoreApplication::applicationPid()).arg(++counter);
}

class Postgres : public Engine
{
public:
    QString name() const override { return u"PostgreSQL"_qs; }
    bool available() const override { return postgresServer().has_value(); }
    QSqlDatabase create(const QString &label) override
    {
        // A copy, because its database field is changed below to connect to the new database. The
        // first connection uses the settings as they come, since a database cannot be entered
        // before it exists.
        ServerInfo server = *postgresServer();
        QSqlDatabase admin = openPostgres(server);
        m_names[label] = uniqueName();
        QSqlQuery(admin).exec(u"CREATE DATABASE "_qs + m_names[label]);
        removeConnection(admin);
        server.database = m_names[label];
        return openPostgres(server);
    }
    QStringList clientCommand(const QString &label, const QString &script,
                              bool &viaStdin) const override
    {
        const ServerInfo server = *postgresServer();
        viaStdin = false;
        // Without ON_ERROR_STOP psql carries on after a failed statement and still exits with 0,
        // so the exit code check of the test would prove nothing. -X keeps a personal psqlrc from
        // changing the session.
        return {u"psql"_qs,
                u"-X"_qs,
                u"-q"_qs,
                u"-v"_qs,
                u"ON_ERROR_STOP=1"_qs,
                u"-h"_qs,
                server.host,
                u"-p"_qs,
                QString::number(server.port),
                u"-U"_qs,
                server.user,
                u"-d"_qs,
                m_names.value(label),
                u"-f"_qs,
                script};
    }
    QProcessEnvironment clientEnvironment() const override
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // psql takes no password on its command line and would otherwise prompt for one. The
        // variable goes into a copy of the environment, so only the client process sees it.
        env.insert(u"PGPASSWORD"_qs, postgresServer()->password);
        return env;
    }
    QStringList catalogue() const override
    {
        // Internal triggers are left out because PostgreSQL builds the names of foreign key
        // triggers from object ids, which differ between the two databases. pg_get_functiondef
        // raises an error for aggregates, so a fixture that defines one in public would make that
        // query fail.
        return {
            u"SELECT table_name, column_name, data_type, character_maximum_length, "
            "numeric_precision, numeric_scale, is_nullable, column_default FROM "
            "information_schema.columns WHERE table_schema = 'public' ORDER BY 1, ordinal_position"_qs,
            u"SELECT p.proname, pg_get_functiondef(p.oid) FROM pg_proc p JOIN pg_namespace n "
            "ON n.oid = p.pronamespace WHERE n.nspname = 'public' ORDER BY 1"_qs,
            u"SELECT tgname, pg_get_triggerdef(oid) FROM pg_trigger WHERE NOT tgisinternal "
            "ORDER BY 1"_qs,
            u"SELECT rulename, definition FROM pg_rules WHERE schemaname = 'public' ORDER BY 1"_qs,
            u"SELECT viewname, definition FROM pg_views WHERE schemaname = 'public' ORDER BY 1"_qs,
            u"SELECT conname, pg_get_constraintdef(c.oid) FROM pg_constraint c JOIN pg_namespace n "
            "ON n.oid = c.connamespace WHERE n.nspname = 'public' ORDER BY 1"_qs,
            u"SELECT indexname, indexdef FROM pg_indexes WHERE schemaname = 'public' ORDER BY 1"_qs,
            u"SELECT sequencename, last_value FROM pg_sequences WHERE schemaname = 'public' "
            "ORDER BY 1"_qs};
    }
    QString tablesQuery() const override
    {
        // Kind 'r' means ordinary tables. Views are compared by their definition in the catalogue,
        // not by their rows.
        return u"SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
               "WHERE n.nspname = 'public' AND c.relkind = 'r' ORDER BY 1"_qs;
    }
    // A pg_dump script empties the search path of the session that runs it; definitions are
    // read back through the same path on both sides.
    void prepareReading(QSqlDatabase &db) const override
    {
        // The runner's database is read through the very connection that ran the script, while
        // psql ran it in a session of its own. With an empty path a view definition would say
        // public.orders on one side and orders on the other. The last argument, false, makes the
        // setting last for the session instead of one transaction.
        QSqlQuery(db).exec(u"SELECT pg_catalog.set_config('search_path', 'public', false)"_qs);
    }
    QString selectAll(const QString &table) const override
    {
        return u"SELECT * FROM public.\""_qs + table + u'"';
    }
    void drop(const QString &label) override
    {
        // A database cannot be dropped from a connection to itself, so this opens a separate one.
        // FORCE ends sessions that are still connected, which would otherwise make the drop fail.
        QSqlDatabase admin = openPostgres(*postgresServer());
        QSqlQuery(admin).exec(u"DROP DATABASE IF EXISTS "_qs + m_names.value(label) +
                              u" WITH (FORCE)"_qs);
        removeConnection(admin);
    }

private:
    QHash<QString, QString> m_names;
};

class MariaDb : public Engine
{
public:
    QString name() const override { return u"MySQL"_qs; }
    bool available() const override { return mariadbServer().has_value(); }
    QSqlDatabase create(const QString &label) override
    {
        ServerInfo server = *mariadbServer();
        QSqlDatabase admin = openMariaDb(server);
        m_names[label] = uniqueName();
        // The character set is the default for tables that name none, and it shows up in the
        // catalogue's CHARACTER_SET_NAME, so both databases must start with the same one.
        QSqlQuery(admin).exec(u"CREATE DATABASE "_qs + m_names[label] +
                              u" CHARACTER SET utf8mb4"_qs);
        removeConnection(admin);
        server.database = m_names[label];
        return openMariaDb(server);
    }
    QStringList clientCommand(const QString &label, const QString &, bool &viaStdin) const override
    {
        const ServerInfo server = *mariadbServer();
        viaStdin = true;
        // The client accepts --no-defaults only as its first argument. The password is joined to
        // -p because a separate word after it would be taken as the database name.
        return {u"mariadb"_qs,
                u"--no-defaults"_qs,
                u"--default-character-set=utf8mb4"_qs,
                u"-h"_qs,
                server.host,
                u"-P"_qs,
                QString::number(server.port),
                u"-u"_qs,
                server.user,
                u"-p"_qs + server.password,
                m_names.value(label)};
    }
    QStringList catalogue() const override
    {
        // The server stores view definitions with the database name in them, and the two scratch
        // names differ, so REPLACE turns `tvd_4711_1`.`orders` into `orders`. SQL_MODE is saved
        // with each routine and trigger when it is created, so comparing it shows whether the
        // script's SET statements took effect before them.
        return {
            u"SELECT TABLE_NAME, COLUMN_NAME, COLUMN_TYPE, IS_NULLABLE, COLUMN_DEFAULT, EXTRA, "
            "COLUMN_KEY, CHARACTER_SET_NAME FROM information_schema.COLUMNS WHERE TABLE_SCHEMA = "
            "DATABASE() ORDER BY 1, ORDINAL_POSITION"_qs,
            u"SELECT ROUTINE_NAME, ROUTINE_TYPE, ROUTINE_DEFINITION, SQL_MODE FROM "
            "information_schema.ROUTINES WHERE ROUTINE_SCHEMA = DATABASE() ORDER BY 1"_qs,
            u"SELECT TRIGGER_NAME, EVENT_MANIPULATION, EVENT_OBJECT_TABLE, ACTION_TIMING, "
            "ACTION_STATEMENT, SQL_MODE FROM information_schema.TRIGGERS WHERE TRIGGER_SCHEMA = "
            "DATABASE() ORDER BY 1"_qs,
            u"SELECT TABLE_NAME, REPLACE(VIEW_DEFINITION, CONCAT('`', DATABASE(), '`.'), '') "
            "FROM information_schema.VIEWS WHERE TABLE_SCHEMA = DATABASE() ORDER BY 1"_qs,
            u"SELECT TABLE_NAME, TABLE_TYPE, AUTO_INCREMENT FROM information_schema.TABLES "
            "WHERE TABLE_SCHEMA = DATABASE() ORDER BY 1"_qs};
    }
    QString tablesQuery() const override
    {
        return u"SELECT TABLE_NAME FROM information_schema.TABLES WHERE TABLE_SCHEMA = "
               "DATABASE() AND TABLE_TYPE = 'BASE TABLE' ORDER BY 1"_qs;
    }
    QString selectAll(const QString &table) const override
    {
        return u"SELECT * FROM `"_qs + table + u'`';
    }
    void drop(const QString &label) override
    {
        QSqlDatabase admin = openMariaDb(*mariadbServer());
        QSqlQuery(admin).exec(u"DROP DATABASE IF EXISTS "_qs + m_names.value(label));
        removeConnection(admin);
    }

private:
    QHash<QString, QString> m_names;
};

class Firebird : public Engine
{
public:
    QString name() const override { return u"Firebird"_qs; }
    QSqlDatabase create(const QString &label) override
    {
        FirebirdCreateOptions options;
        // clientCommand builds the same path from the label, so the two expressions must stay
        // alike or the client would work on another file.
        options.database = m_dir.filePath(label + u".fdb"_qs);
        options.characterSet = u"UTF8"_qs;
        createFirebirdDatabase(options);
        return openFirebird(options.database);
    }
    QStringList clientCommand(const QString &label, const QString &script,
                              bool &viaStdin) const override
    {
        viaStdin = false;
        return {u"isql-fb"_qs, u"-q"_qs,
                u"-bail"_qs,   u"-ch"_qs,
                u"UTF8"_qs,    u"-user"_qs,
                u"SYSDBA"_qs,  u"-i"_qs,
                script,        m_dir.filePath(label + u".fdb"_qs)};
    }
    QStringList catalogue() const override
    {
        // Columns without a named domain get a generated one such as RDB$5, whose number depends
        // on the order of creation, so it is blanked while real domain names are kept. Constraint
        // names are not selected, as Firebird numbers unnamed ones itself. The LEFT JOIN keeps
        // constraints that have no index, such as CHECK. TRIM removes the padding of the
        // fixed-length system names.
        return {
            u"SELECT TRIM(RF.RDB$RELATION_NAME), TRIM(RF.RDB$FIELD_NAME), RF.RDB$FIELD_POSITION, "
            "F.RDB$FIELD_TYPE, F.RDB$FIELD_SUB_TYPE, F.RDB$FIELD_LENGTH, F.RDB$FIELD_PRECISION, "
            "F.RDB$FIELD_SCALE, F.RDB$CHARACTER_SET_ID, RF.RDB$NULL_FLAG, CASE WHEN "
            "RF.RDB$FIELD_SOURCE STARTING WITH 'RDB$' THEN '' ELSE TRIM(RF.RDB$FIELD_SOURCE) END "
            "FROM RDB$RELATION_FIELDS RF JOIN RDB$FIELDS F ON F.RDB$FIELD_NAME = "
            "RF.RDB$FIELD_SOURCE "
            "WHERE COALESCE(RF.RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1, 3"_qs,
            u"SELECT TRIM(RDB$RELATION_NAME), RDB$VIEW_SOURCE FROM RDB$RELATIONS WHERE "
            "RDB$SYSTEM_FLAG = 0 AND RDB$VIEW_BLR IS NOT NULL ORDER BY 1"_qs,
            u"SELECT TRIM(RDB$PROCEDURE_NAME), RDB$PROCEDURE_SOURCE FROM RDB$PROCEDURES WHERE "
            "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"_qs,
            u"SELECT TRIM(RDB$TRIGGER_NAME), TRIM(RDB$RELATION_NAME), RDB$TRIGGER_TYPE, "
            "RDB$TRIGGER_SEQUENCE, RDB$TRIGGER_INACTIVE, RDB$TRIGGER_SOURCE FROM RDB$TRIGGERS "
            "WHERE COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"_qs,
            u"SELECT TRIM(RDB$EXCEPTION_NAME), RDB$MESSAGE FROM RDB$EXCEPTIONS WHERE "
            "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"_qs,
            u"SELECT TRIM(RC.RDB$RELATION_NAME), TRIM(RC.RDB$CONSTRAINT_TYPE), "
            "TRIM(S.RDB$FIELD_NAME) FROM RDB$RELATION_CONSTRAINTS RC JOIN RDB$RELATIONS R ON "
            "R.RDB$RELATION_NAME = RC.RDB$RELATION_NAME LEFT JOIN RDB$INDEX_SEGMENTS S ON "
            "S.RDB$INDEX_NAME = RC.RDB$INDEX_NAME WHERE R.RDB$SYSTEM_FLAG = 0 ORDER BY 1, 2, 3"_qs};
    }
    // Generator values cannot be read as a column of a system table, so each generator gets a
    // query of its own with its name written into the text. GEN_ID with a step of 0 returns the
    // current value without advancing it, and RDB$DATABASE serves as a table with exactly one row.
    QStringList extra(QSqlDatabase &db) const override
    {
        QStringList lines;
        for (const QString &generator :
             rows(db, u"SELECT TRIM(RDB$GENERATOR_NAME) FROM RDB$GENERATORS WHERE "
                      "COALESCE(RDB$SYSTEM_FLAG, 0) = 0 ORDER BY 1"_qs)) {
            const QString bare = generator.mid(generator.indexOf(u':') + 1);
            lines +=
                bare + u" = "_qs +
                rows(db, u"SELECT GEN_ID(\""_qs + bare + u"\", 0) FROM RDB$DATABASE"_qs).join(u' ');
        }
        return lines;
    }
    QString tablesQuery() const override
    {
        return u"SELECT TRIM(RDB$RELATION_NAME) FROM RDB$RELATIONS WHERE RDB$SYSTEM_FLAG = 0 "
               "AND RDB$VIEW_BLR IS NULL ORDER BY 1"_qs;
    }
    QString selectAll(const QString &table) const override
    {
        return u"SELECT * FROM \""_qs + table + u'"';
    }

private:
    TempDir m_dir;
};

class Sqlite : public Engine
{
public:
    QString name() const override { return u"SQLite"_qs; }
    QSqlDatabase create(const QString &label) override
    {
        // SQLite creates a missing file on opening, so there is no separate create step as with
        // Firebird.
        return openSqlite(m_dir.filePath(label + u".sqlite"_qs));
    }
    QStringList clientCommand(const QString &label, const QString &, bool &viaStdin) const override
    {
        viaStdin = true;
        return {u"sqlite3"_qs, u"-bail"_qs, m_dir.filePath(label + u".sqlite"_qs)};
    }
    QStringList catalogue() const override
    {
        // sqlite_master keeps the text of the CREATE statements, so a comment or line break lost
        // inside a trigger body shows up as a difference. Indexes made by SQLite itself have no
        // text there and read as NULL.
        return {u"SELECT type, name, tbl_name, sql FROM sqlite_master ORDER BY type, name"_qs};
    }
    QString tablesQuery() const override
    {
        // This includes sqlite_sequence when the dump has AUTOINCREMENT tables, so their counters
        // are compared like any other rows.
        return u"SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY 1"_qs;
    }
    QString selectAll(const QString &table) const override
    {
        return u"SELECT * FROM \""_qs + table + u'"';
    }

private:
    TempDir m_dir;
};

struct DumpCase
{
    const char *engine;
    const char *fixture;
    // Searched for in the snapshot text, so it may start with the type prefix of cell(), as in
    // QString:BEGIN; END; COMMIT;.
    const char *exactText; // a value that must arrive exactly
};

// Expects the strings that the name() methods return. Any other name ends up as SQLite, so a new
// engine needs its branch before the last return.
std::unique_ptr<Engine> engineFor(const QString &name)
{
    if (name == u"PostgreSQL"_qs)
        return std::make_unique<Postgres>();
    if (name == u"MySQL"_qs)
        return std::make_unique<MariaDb>();
    if (name == u"Firebird"_qs)
        return std::make_unique<Firebird>();
    return std::make_unique<Sqlite>();
}

class RealDumps : public ::testing::TestWithParam<DumpCase>
{
};

} // namespace

TEST_P(RealDumps, RunAsTheEnginesOwnClientRunsThem)
{
    const DumpCase c = GetParam();
    const std::unique_ptr<Engine> engine = engineFor(QString::fromUtf8(c.engine));
    // Must stay ahead of create(), which dereferences the server settings.
    TOLVAREN_REQUIRE_SERVER(engine->available(), c.engine);
    const QString script = fixture(c.fixture);
    QFile file(script);
    // Opened without QIODevice::Text, so the line ends stay as they are in the file. One case
    // expects a value that mixes \n and \r\n, and translation would change it.
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << s(script);
    const QString text = QString::fromUtf8(file.readAll());

    ScopedRecordingSink sink;
    // The labels tie the calls together: the client command and the drops below find their
    // database by the same word.
    QSqlDatabase ours = engine->create(u"runner"_qs);
    QSqlDatabase theirs = engine->create(u"client"_qs);
    ASSERT_TRUE(ours.isOpen() && theirs.isOpen());

    QStringList log;
    SqlScriptOptions options;
    options.splitStatements = true;
    options.log = &log;
    // The name comes back in the success line that is looked up in the log below.
    options.objectName = QString::fromUtf8(c.fixture);
    EXPECT_TRUE(RunScriptWithLog(text, ours, engine->name(), options)) << s(log.join(u'\n'));
    EXPECT_TRUE(log.contains(u"Script Executado com Sucesso... "_qs + options.objectName));

    bool viaStdin = false;
    const QStringList command = engine->clientCommand(u"client"_qs, script, viaStdin);
    const QString program = QStandardPaths::findExecutable(command.first());
    // A missing client is a failure and not a skip, because without the reference database there
    // is nothing to compare with.
    ASSERT_FALSE(program.isEmpty()) << "the engine's own client is missing: " << s(command.first());
    QProcess client;
    client.setProcessEnvironment(engine->clientEnvironment());
    // Input, environment and channel mode only take effect when set before start().
    if (viaStdin)
        client.setStandardInputFile(script);
    client.setProcessChannelMode(QProcess::MergedChannels);
    client.start(program, command.mid(1));
    // Waits up to two minutes. It also returns false when the program could not be started at all.
    ASSERT_TRUE(client.waitForFinished(120000));
    EXPECT_EQ(client.exitCode(), 0) << client.readAll().toStdString();

    const QStringList mine = engine->snapshot(ours);
    const QStringList reference = engine->snapshot(theirs);
    EXPECT_EQ(mine, reference) << differences(mine, reference);
    // Equal snapshots could still both lack a value that was damaged the same way on each side.
    // This looks for the known text itself, and searching one side is enough once the two are
    // equal.
    const QString exact = QString::fromUtf8(c.exactText);
    EXPECT_TRUE(mine.join(u'\n').contains(exact)) << s(exact) << "\n" << s(mine.join(u'\n'));

    // Connections are closed before the drops, so that none of the test's own sessions is still
    // using a database that is about to go.
    removeConnection(ours);
    removeConnection(theirs);
    engine->drop(u"runner"_qs);
    engine->drop(u"client"_qs);
}

// The texts hold what a statement splitter easily trips over: backslashes before a closing quote,
// mixed line ends, and semicolons, comment marks and keywords inside a string. Each must arrive as
// data and not end or start a statement.
INSTANTIATE_TEST_SUITE_P(
    Dumps, RealDumps,
    ::testing::Values(
        DumpCase{"PostgreSQL", "postgresql-copy.sql", "QString:caminho C:\\dados\\ e barra \\"},
        DumpCase{"PostgreSQL", "postgresql-inserts.sql", "QString:linha 1\nlinha 2\r\nlinha 3"},
        DumpCase{"MySQL", "mariadb-routines.sql", "QString:\\'; DELETE FROM log_cliente; --"},
        DumpCase{"Firebird", "firebird-extract.sql", "caminho C:\\dados\\ e barra \\"},
        DumpCase{"SQLite", "sqlite-dump.sql", "QString:BEGIN; END; COMMIT;"}),
    [](const auto &info) {
        QString name = QString::fromUtf8(info.param.fixture);
        // Removes the four characters of .sql, so every fixture name needs that ending. gtest
        // allows only letters, digits and underscores in these names and requires them to be
        // unique: postgresql-copy.sql becomes postgresql_copy.
        name.chop(4);
        return name.replace(u'-', u'_').toStdString();
    });
