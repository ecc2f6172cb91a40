// The DDL commands run as the mapping step runs them, on every target we can reach: tables
// with their keys, then foreign keys and indexes, read back; the copy form; the drops; a
// target without a connection that runs SQL.

#include "common/error.h"
#include "db/connectiondescription.h"
#include "ddl/indexes.h"
#include "ddl/targetddljob.h"
#include "dialect/identifiers.h"
#include "files/filesource.h"
#include "metadata/foreignkeys.h"
#include "metadata/primarykeys.h"

#include "ddltargets.h"
#include "repositoryfixture.h"
#include "testsupport/sqlhelpers.h"

#include <QFile>
#include <gtest/gtest.h>
#include <iostream>

#include <ostream>

// GoogleTest looks this printer up by argument-dependent lookup, so it has to stand in the global
// namespace beside QString and not in the unnamed one below. Without it a failed comparison would
// show a QString as a list of single characters, as for any container.
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Each test works on its own copy of the repository and its own SQLite source file, while the
// targets come from the base fixture in m_dbs. A test names a command and some tables, runCommand
// turns them into a full request, and the result is then read back through the connection in
// m_dbs, not taken from the job's word alone. The log lines of the latest run stay in m_lines.
class TargetDdlJob : public DdlEngines
{
protected:
    void SetUp() override
    {
        DdlEngines::SetUp();
        // A fatal failure here ends SetUp and GoogleTest skips the test body, but TearDown still
        // runs.
        ASSERT_TRUE(UpgradedRepository::instance().created);
        const QString copy = m_dir.filePath("repo.gdb");
        // The tests write project settings into the repository, so they get a copy and the shared
        // one stays as it was for the next test.
        ASSERT_TRUE(QFile::copy(UpgradedRepository::instance().path, copy));
        ConnectionArguments repo;
        repo.kind = tcFirebird;
        repo.database = copy;
        repo.user = QStringLiteral("SYSDBA");
        repo.version = QStringLiteral("3.0");
        // The same file is reached in two ways: the job gets this description and connects by
        // itself, while m_repo is the test's own connection for putting in rows the job should
        // find.
        m_repository = describeConnection(repo);
        m_repo = openFirebird(copy);
        // Project 1 is the id that runCommand and the hand-built requests put in projectId, and
        // the settings rows of the tests refer to it.
        QSqlQuery(m_repo).exec("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO_ID, ZARN_CONVERSAO, "
                               "ZARN_BLOQUEADO) VALUES (1, 'P1', 'N')");

        // The shapes cover one case each: a single-column key with a UNIQUE column, a two-column
        // key with a foreign key and a two-column index, and a table to be created without its
        // key. That last one does have a key here in the source; only settings stored by a test
        // keep it out of the target.
        m_sourceFile = m_dir.filePath("source.db");
        QSqlDatabase source = openSqlite(m_sourceFile);
        for (const QString &sql :
             {QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY, NOME VARCHAR(40) "
                             "NOT NULL, EMAIL VARCHAR(80) UNIQUE)")
                  .arg(parent()),
              QStringLiteral("CREATE TABLE %1 (PEDIDO INTEGER NOT NULL, LINHA INTEGER NOT NULL, "
                             "CLIENTE INTEGER REFERENCES %2 (ID), PRIMARY KEY (PEDIDO, LINHA))")
                  .arg(child(), parent()),
              QStringLiteral("CREATE INDEX IX_%1 ON %1 (CLIENTE, PEDIDO)").arg(child()),
              QStringLiteral("CREATE TABLE %1 (ID INTEGER NOT NULL PRIMARY KEY)").arg(keyless()),
              QStringLiteral("INSERT INTO %1 VALUES (1, 'Ana', 'a@x')").arg(parent())})
            EXPECT_TRUE(QSqlQuery(source).exec(sql)) << sql.toStdString();
        // Closed before any command runs, since the job opens the file again from its description.
        removeConnection(source);
    }
    void TearDown() override
    {
        // The reverse of SetUp: the connection to the repository copy goes first, then the base
        // fixture clears up its own.
        removeConnection(m_repo);
        DdlEngines::TearDown();
    }

    // These names are built again on each call, so unique() has to give the same answer throughout
    // a test. They are plain upper-case names, which PostgreSQL folds to lower case when unquoted;
    // the checks on a target therefore go through storedTableName.
    QString parent() const { return unique("JCLI"); }
    QString child() const { return unique("JITE"); }
    QString keyless() const { return unique("JSEM"); }

    // Turns an open target back into connection arguments, so that the job makes its own
    // connection as it would in use. A file engine lends the path of its open database; a server
    // engine takes host, port and login from the server settings.
    ConnectionDescription describe(const DdlDb &d) const
    {
        ConnectionArguments a;
        a.version = d.version;
        if (d.name == QLatin1String("Firebird")) {
            a.kind = tcFirebird;
            a.database = d.db.databaseName();
            a.user = QStringLiteral("SYSDBA");
        } else if (d.name == QLatin1String("SQLite")) {
            a.kind = tcSQLite;
            a.database = d.db.databaseName();
        } else {
            // The settings are dereferenced without a check, so a server target may be described
            // only when that server is configured. A name that is none of Firebird, SQLite and
            // PostgreSQL ends here as MySQL, with the MariaDB server behind it.
            const ServerInfo s =
                *(d.name == QLatin1String("PostgreSQL") ? postgresServer() : mariadbServer());
            a.kind = d.name == QLatin1String("PostgreSQL") ? tcPostgreSQL : tcMySQL;
            a.server = s.host;
            a.dialectOrPort = QString::number(s.port);
            a.database = s.database;
            a.user = s.user;
            a.password = s.password;
        }
        return describeConnection(a);
    }

    // Runs one command from the SQLite source to the given target and returns the job's counts.
    // Creating commands take table names as the source has them; the dropping and deleting ones
    // are given names as the target stores them. With copyOnly the statements are only collected
    // in the result's script.
    TargetDdlResult runCommand(DdlDb &target, TargetDdlCommand command, const QStringList &tables,
                               bool copyOnly = false)
    {
        TargetDdlRequest r;
        r.command = command;
        r.copyOnly = copyOnly;
        r.tables = tables;
        r.projectId = 1;
        r.sourceEngine = QStringLiteral("SQLite");
        r.targetEngine = target.name;
        r.targetVersion = target.version;
        r.repository = m_repository;
        ConnectionArguments source;
        source.kind = tcSQLite;
        source.database = m_sourceFile;
        r.source = describeConnection(source);
        r.target = describe(target);
        // Empty unless a test sets it; the test of the long table list uses it to count the calls.
        r.trimWorkingSet = m_trim;
        // Makes log() cover this run alone, which the checks on how the log starts and ends depend
        // on.
        m_lines.clear();
        TTargetDdlJob job(r, [this](const QString &line) { m_lines.append(line); });
        return job.run();
    }
    QString log() const { return m_lines.join('\n'); }

    ConnectionDescription m_repository;
    QSqlDatabase m_repo;
    QString m_sourceFile;
    QStringList m_lines;
    std::function<void()> m_trim;
};

} // namespace

TEST_F(TargetDdlJob, TablesKeysForeignKeysAndIndexesOnEveryTarget)
{
    TOLVAREN_REQUIRE_SERVER(!serversMissing(), "PostgreSQL and MariaDB");
    // One table keeps its key out through its stored creation settings.
    QSqlQuery(m_repo).exec(QStringLiteral("INSERT INTO ZARN_TMP_CONFIG_TABELAS VALUES (1, '%1', "
                                          "'N', 'N')")
                               .arg(keyless()));
    // Both settings rows carry project 1 and the table's unique name, so the other two tables keep
    // their source definition. Their effect shows further down, where this table has no primary
    // key on the target although the source declares one.
    QSqlQuery(m_repo).exec(QStringLiteral("INSERT INTO ZARN_TMP_CONFIG_CAMPOS (ZARN_CONVERSAO_ID, "
                                          "ZARN_TMP_CONFIG_TABELA, ZARN_TMP_CONFIG_CAMPOS_FLAG, "
                                          "ZARN_TMP_CONFIG_CAMPOS_CP, ZARN_TMP_CONFIG_CAMPOS_TIPO) "
                                          "VALUES (1, '%1', 'S', 'ID', 'INTEGER NOT NULL')")
                               .arg(keyless()));
    MetadataSettings metadata;
    for (DdlDb &t : m_dbs) {
        SCOPED_TRACE(t.name.toStdString());
        const TargetDdlResult tables =
            runCommand(t, TargetDdlCommand::CreateTables, {parent(), child(), keyless()});
        for (const QString &table : {keyless(), child(), parent()})
            created(t, storedTableName(t, table));
        EXPECT_EQ(tables.failed, 0) << log().toStdString();
        // The closing line has to be the last one: log() joins the lines without a trailing break.
        EXPECT_TRUE(log().endsWith("PROCESSO FINALIZADO...")) << log().toStdString();
        // Compared in upper case because PostgreSQL reports "pedido, linha". The order of the
        // columns counts, as it is part of the key.
        EXPECT_EQ(
            GetPrimaryKeyFields(t.db, t.name, storedTableName(t, child()), {}, t.version, metadata)
                .fields.toUpper(),
            "PEDIDO, LINHA");
        if (t.name != QLatin1String("MySQL")) // MySQL names every key PRIMARY
            EXPECT_TRUE(GetPrimaryKeyFields(t.db, t.name, storedTableName(t, keyless()), {},
                                            t.version, metadata)
                            .fields.isEmpty());

        // Run after the tables, since a foreign key needs both of its tables and the key it points
        // to.
        const TargetDdlResult foreign =
            runCommand(t, TargetDdlCommand::ForeignKeys, {child(), parent()});
        // SQLite has no ALTER TABLE that adds a foreign key to an existing table, so there the
        // command only reports that it is not available and runs no statement.
        if (t.name == QLatin1String("SQLite")) {
            EXPECT_EQ(foreign.statements, 0);
            EXPECT_TRUE(
                log().startsWith("Rotina Indisponivel para Base de Dados de Destino (SQLite)"));
        } else {
            EXPECT_EQ(foreign.failed, 0) << log().toStdString();
            auto keys = GetForeignKeys(t.db, storedTableName(t, child()), t.name, t.version,
                                       t.db.databaseName(), {});
            EXPECT_EQ(keys->RecordCount(), 1) << log().toStdString();
            // The parent has none: its line says so and nothing runs for it.
            EXPECT_TRUE(log().contains("-- Não à Foreign Key para a Tabela: (" + parent() + ")"));
        }

        const TargetDdlResult indexes =
            runCommand(t, TargetDdlCommand::Indexes, {child(), parent()});
        EXPECT_EQ(indexes.failed, 0) << log().toStdString();
        // The list is expected to leave out the primary key's own index: (PEDIDO, LINHA) has two
        // columns, would pass the filter below and make the count 2.
        IndexInfos made = GetTableIndexes(t.db, t.name, storedTableName(t, child()), {});
        // MySQL's own index behind the foreign key is the key's.
        made.removeIf([](const IndexInfo &i) { return i.columns.size() == 1; });
        // Fatal on purpose, because first() on an empty list is not allowed.
        ASSERT_EQ(made.size(), 1) << log().toStdString();
        EXPECT_EQ(made.first().columns.join(", ").toUpper(), "CLIENTE, PEDIDO");

        // Dropping them again through the target's own catalogue, foreign keys first (MySQL
        // keeps an index while a key needs it).
        if (t.name != QLatin1String("SQLite"))
            EXPECT_EQ(
                runCommand(t, TargetDdlCommand::DropForeignKeys, {storedTableName(t, child())})
                    .failed,
                0)
                << log().toStdString();
        // The drop commands read what to drop from the target, so they get the stored table name,
        // for example the lower-case one on PostgreSQL.
        EXPECT_EQ(
            runCommand(t, TargetDdlCommand::DropIndexes, {storedTableName(t, child())}).failed, 0)
            << log().toStdString();
        // No filter this time: on MySQL the single-column index left behind by the dropped foreign
        // key has to be gone too.
        EXPECT_TRUE(GetTableIndexes(t.db, t.name, storedTableName(t, child()), {}).isEmpty());
        // Gives the delete command a row to remove; on an empty table the count of 0 below would
        // prove nothing. EMAIL can be left out because it accepts null.
        EXPECT_TRUE(execDdl(t, QStringLiteral("INSERT INTO %1 (ID, NOME) VALUES (7, 'x')")
                                   .arg(storedTableName(t, parent()))));
        EXPECT_EQ(
            runCommand(t, TargetDdlCommand::DeleteData, {storedTableName(t, parent())}).failed, 0)
            << log().toStdString();
        // The query also shows that the table itself is still there, with only its rows gone.
        EXPECT_EQ(queryRows(t.db, "SELECT COUNT(*) FROM " + storedTableName(t, parent()))[0][0], 0);
    }
}

TEST_F(TargetDdlJob, TheCopyFormChangesNothingAndATargetWithoutSqlIsRefused)
{
    // The first target is Firebird; the check for a missing table below names that engine and
    // version outright.
    DdlDb &fb = m_dbs.front();
    const TargetDdlResult copy =
        runCommand(fb, TargetDdlCommand::CreateTables, {parent(), child()}, true);
    EXPECT_EQ(copy.failed, 0) << log().toStdString();
    // The keys are separate ALTER TABLE statements, so 2 + 2 = 4. The UNIQUE on EMAIL adds no
    // statement of its own to this script.
    ASSERT_EQ(copy.script.size(), 4) << log().toStdString(); // two tables, two keys
    EXPECT_TRUE(copy.script.first().startsWith("CREATE TABLE " + parent()));
    EXPECT_TRUE(log().contains("ALTER TABLE " + child() + " ADD CONSTRAINT PK_" + child() +
                               " PRIMARY KEY (PEDIDO, LINHA);"))
        << log().toStdString();
    // Looks in the database itself, since a script that was filled and also run would pass the
    // checks above.
    EXPECT_FALSE(TableExists(fb.db, parent(), "Firebird", "3.0"));

    // An Access file as the target: statements would run nowhere, so the command refuses.
    DdlDb access{QStringLiteral("Access"), {}, {}};
    // Only the command, table and target are filled in. With no source or repository described and
    // no such Access file created, the refusal has to rest on the kind of target.
    TargetDdlRequest r;
    r.command = TargetDdlCommand::DeleteData;
    r.tables = {QStringLiteral("T")};
    r.targetEngine = access.name;
    ConnectionArguments file;
    file.kind = tcAccess;
    file.database = m_dir.filePath("x.accdb");
    r.target = describeConnection(file);
    m_lines.clear();
    const TargetDdlResult refused =
        TTargetDdlJob(r, [this](const QString &line) { m_lines.append(line); }).run();
    // Nothing may be counted as run, and the refusal has to be the first line of the log, ahead of
    // any other output.
    EXPECT_EQ(refused.statements, 0);
    EXPECT_TRUE(log().startsWith("Atenção: o destino (Access) não tem conexão que execute "
                                 "comandos SQL"))
        << log().toStdString();
}

TEST_F(TargetDdlJob, ALongListOfTablesTrimsMemoryAfterEveryFiveHundredTables)
{
    QSqlDatabase source = openSqlite(m_sourceFile);
    QStringList tables;
    // One transaction for all the tables: otherwise SQLite would commit to disk once for each of
    // the 502 statements.
    source.transaction();
    for (int i = 1; i <= 502; ++i) {
        // The number is padded to three digits, so 7 gives T007 and the last table is T502.
        tables << unique(QStringLiteral("T%1").arg(i, 3, 10, QLatin1Char('0')));
        execSql(source, QStringLiteral("CREATE TABLE %1 (ID INTEGER)").arg(tables.last()));
    }
    // Committed and closed before the job opens the file through its own connection, which would
    // not see uncommitted tables.
    source.commit();
    removeConnection(source);
    // Taken by position, so the next line makes sure that the order of the targets has not
    // changed.
    DdlDb &sqlite = m_dbs.at(1);
    ASSERT_EQ(sqlite.name, "SQLite");
    int trims = 0;
    // The callback holds a reference to a local variable, so it may be called only while this test
    // body runs.
    m_trim = [&trims] { ++trims; };
    // The copy form is enough here: the tables still pass through the job's loop, but none is made
    // in the target.
    const TargetDdlResult made = runCommand(sqlite, TargetDdlCommand::CreateTables, tables, true);
    EXPECT_EQ(made.failed, 0) << log().toStdString();
    EXPECT_EQ(trims, 1);
    // Once, after the 502nd table: more than 500 made since the start.
    const qsizetype clear = m_lines.indexOf("-- Clear Cache");
    // Fatal because the position is used to cut the list below. With -1 the first cut would return
    // the whole list and its check would pass without any marker.
    ASSERT_GE(clear, 0);
    EXPECT_EQ(m_lines.lastIndexOf("-- Clear Cache"), clear);
    // Together these two checks place the marker: the last table's lines come before it and no
    // CREATE TABLE follows.
    EXPECT_TRUE(m_lines.mid(0, clear).join('\n').contains(tables.last())) << log().toStdString();
    EXPECT_FALSE(m_lines.mid(clear).join('\n').contains("CREATE TABLE")) << log().toStdString();
}

namespace {

// A tally of what a database holds for a list of tables. One is taken from each source and one
// from each target after the commands, and the two are compared field by field.
struct ObjectCounts
{
    int tables = 0;
    int keys = 0;
    int foreignKeys = 0;
    int indexes = 0;
    QString text() const
    {
        return QStringLiteral("%1 tabelas, %2 chaves, %3 chaves estrangeiras, %4 índices")
            .arg(tables)
            .arg(keys)
            .arg(foreignKeys)
            .arg(indexes);
    }
};

// Sources and targets are counted with the same metadata functions, so a difference comes from the
// objects and not from the way of counting. A table that can't be read adds nothing to any of the
// counts.
ObjectCounts countObjects(QSqlDatabase &db, const QString &engine, const QString &version,
                          const QStringList &tables)
{
    ObjectCounts counts;
    MetadataSettings metadata;
    for (const QString &table : tables) {
        // A table that was not created is not there to read.
        try {
            // A missing table shows as an empty field list or as an Error, and both mean the same
            // here. If the error got out, the first refused table would end the whole test.
            if (GetFieldInfos(table, engine, db, version, metadata).isEmpty())
                continue;
        } catch (const Error &) {
            continue;
        }
        ++counts.tables;
        // One for each table that has a key, however many columns it spans: (pedido, linha) counts
        // as 1.
        if (!GetPrimaryKeyFields(db, engine, table, {}, version, metadata).fields.isEmpty())
            ++counts.keys;
        counts.foreignKeys +=
            GetForeignKeys(db, table, engine, version, db.databaseName(), {})->RecordCount();
        IndexInfos indexes = GetTableIndexes(db, engine, table, {});
        // MySQL makes an index for each foreign key that has none: not one of the source's.
        if (engine == QLatin1String("MySQL"))
            indexes.removeIf([](const IndexInfo &i) { return i.name.startsWith("FK_"); });
        counts.indexes += indexes.size();
    }
    return counts;
}

} // namespace

// Counts the objects of both sources, runs the three creating commands into each target, and
// compares the counts there with those of the source, less what the target is known to refuse.
TEST_F(TargetDdlJob, ObjectsOfADesktopDatabaseAndAnSqliteFileOnEveryTarget)
{
    TOLVAREN_REQUIRE_SERVER(!serversMissing(), "PostgreSQL and MariaDB");
    // Names with blanks, accents, a reserved word, a trailing blank and two that differ only
    // in the case of an accented letter (apart in SQLite, one column for MySQL).
    const QString parent = unique("Clientes Ação");
    const QString child = unique("itens");
    const QString blank = unique("ruim");
    const QString accents = unique("precos");
    QSqlDatabase source = openSqlite(m_sourceFile);
    for (const QString &sql :
         {QStringLiteral("CREATE TABLE \"%1\" (id INTEGER NOT NULL PRIMARY KEY, \"Nome Completo\" "
                         "VARCHAR(60) NOT NULL, email VARCHAR(80) UNIQUE, \"order\" INTEGER)")
              .arg(parent),
          QStringLiteral("CREATE TABLE %1 (pedido INTEGER NOT NULL, linha INTEGER NOT NULL, "
                         "cliente INTEGER REFERENCES \"%2\" (id) ON DELETE CASCADE, \"preço\" "
                         "NUMERIC(12,2), PRIMARY KEY (pedido, linha))")
              .arg(child, parent),
          QStringLiteral("CREATE INDEX ix_%1 ON %1 (cliente, pedido)").arg(child),
          QStringLiteral("CREATE UNIQUE INDEX ux_%1 ON %1 (\"preço\", linha)").arg(child),
          QStringLiteral("CREATE TABLE %1 (id INTEGER, \"cod \" TEXT)").arg(blank),
          QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, \"Preço\" NUMERIC(10,2), "
                         "\"PREÇO\" NUMERIC(10,2))")
              .arg(accents)})
        ASSERT_TRUE(QSqlQuery(source).exec(sql)) << sql.toStdString();
    const QStringList sqliteTables{parent, child, blank, accents};
    // Counted while the source is still open. Of the four tables three declare a key, and one
    // foreign key is declared.
    const ObjectCounts sqliteSource = countObjects(source, "SQLite", {}, sqliteTables);
    removeConnection(source);

    // Works on a copy in the temporary folder, so the fixture file itself is not touched.
    const QString accessFile = copyFixture("access/ASampleDatabase.accdb", m_dir.path());
    QSqlDatabase access = openFileSource(tcAccess, accessFile, {}, uniqueConnectionName("a"));
    const ObjectCounts accessSource = countObjects(access, "Access", "ACCDB", {"Asset Items"});
    QSqlDatabase::removeDatabase(access.connectionName());
    ConnectionArguments accessArguments;
    accessArguments.kind = tcAccess;
    accessArguments.database = accessFile;
    accessArguments.side = tcOrigem;
    accessArguments.version = QStringLiteral("ACCDB");

    std::cout << "SQLite source: " << sqliteSource.text().toStdString() << "\n"
              << "Access source: " << accessSource.text().toStdString() << "\n";
    for (DdlDb &t : m_dbs) {
        SCOPED_TRACE(t.name.toStdString());
        // Both sources go into each target one after the other, which is why the request is built
        // here: runCommand knows only the SQLite source.
        for (const bool fromAccess : {false, true}) {
            const QStringList tables = fromAccess ? QStringList{"Asset Items"} : sqliteTables;
            TargetDdlRequest r;
            r.projectId = 1;
            r.sourceEngine = fromAccess ? QStringLiteral("Access") : QStringLiteral("SQLite");
            r.sourceVersion = fromAccess ? QStringLiteral("ACCDB") : QString();
            r.targetEngine = t.name;
            r.targetVersion = t.version;
            r.repository = m_repository;
            ConnectionArguments sqliteArguments;
            sqliteArguments.kind = tcSQLite;
            sqliteArguments.database = m_sourceFile;
            r.source = describeConnection(fromAccess ? accessArguments : sqliteArguments);
            r.target = describe(t);
            r.tables = tables;
            // Unlike m_lines in runCommand, this list is not cleared between commands, so the log
            // checked below covers all three.
            QStringList lines;
            // The order matters: foreign keys and indexes need tables that already exist. Only the
            // command changes between runs; the rest of the request is reused.
            for (const TargetDdlCommand command :
                 {TargetDdlCommand::CreateTables, TargetDdlCommand::ForeignKeys,
                  TargetDdlCommand::Indexes}) {
                r.command = command;
                TTargetDdlJob(r, [&](const QString &line) { lines.append(line); }).run();
            }
            QStringList made;
            for (const QString &table : tables) {
                // As the target list shows it: plain names folded by the target.
                made.append(storedIdentifierSql(t.name, catalogIdentifier(t.name, table)));
                created(t, made.last());
            }
            const ObjectCounts target = countObjects(t.db, t.name, t.version, made);
            std::cout << (fromAccess ? "Access -> " : "SQLite -> ") << t.name.toStdString() << ": "
                      << target.text().toStdString() << "\n";
            const ObjectCounts &from = fromAccess ? accessSource : sqliteSource;
            // What is not created is named in the log; the rest is there.
            const QString log = lines.join('\n');
            if (!fromAccess) {
                // The table whose column name ends in a blank is refused on all targets, and the
                // log has to name the column with its blank.
                EXPECT_TRUE(log.contains("[cod ]")) << log.toStdString();
                if (t.name == QLatin1String("MySQL"))
                    EXPECT_TRUE(log.contains("[Preço] e [PREÇO]")) << log.toStdString();
            }
            // From SQLite, MySQL refuses the trailing blank and the two names that differ only in
            // case, leaving 4 - 2 = 2 tables; the other targets refuse only the first, leaving 3.
            const int refusedTables = fromAccess ? 0 : (t.name == QLatin1String("MySQL") ? 2 : 1);
            EXPECT_EQ(target.tables, from.tables - refusedTables) << log.toStdString();
            // The table with the trailing blank has no key, so losing it costs none. The one with
            // the accented pair has one, so MySQL ends with 3 - 1 = 2 keys.
            EXPECT_EQ(target.keys, from.keys - (refusedTables == 2 ? 1 : 0)) << log.toStdString();
            // An SQLite target gets no foreign keys, as the command is not available there.
            EXPECT_EQ(target.foreignKeys, t.name == QLatin1String("SQLite") ? 0 : from.foreignKeys)
                << log.toStdString();
            // Nothing is taken off here because the refused tables declare no index of their own.
            EXPECT_EQ(target.indexes, from.indexes) << log.toStdString();
        }
    }
}

// Creates one table through ODBC and then looks for it over a direct PostgreSQL connection, so the
// check does not depend on the driver that ran the statement.
TEST_F(TargetDdlJob, AnOdbcTargetRunsTheStatementsOverItsDataSource)
{
    const auto pg = postgresServer();
    // Two things are needed: the server for the check and a data source that leads to it.
    TOLVAREN_REQUIRE_SERVER(pg.has_value() && !odbcDsn(OdbcSource::PostgreSQL).isEmpty(),
                            "PostgreSQL through ODBC");
    ConnectionArguments dsn;
    dsn.kind = tcODBC;
    // For ODBC the database field carries the name of the data source; host and port are not
    // given.
    dsn.database = odbcDsn(OdbcSource::PostgreSQL);
    dsn.charSet = QStringLiteral("True");
    dsn.user = pg->user;
    dsn.password = pg->password;
    TargetDdlRequest r;
    r.command = TargetDdlCommand::CreateTables;
    r.tables = {parent()};
    r.projectId = 1;
    r.sourceEngine = QStringLiteral("SQLite");
    r.targetEngine = QStringLiteral("ODBC");
    r.repository = m_repository;
    ConnectionArguments source;
    source.kind = tcSQLite;
    source.database = m_sourceFile;
    r.source = describeConnection(source);
    r.target = describeConnection(dsn);
    const TargetDdlResult result =
        TTargetDdlJob(r, [this](const QString &line) { m_lines.append(line); }).run();
    QSqlDatabase server = openPostgres(*pg);
    // PostgreSQL stores an unquoted name in lower case, and the comparison with table_name below
    // is case-sensitive.
    const QString table = parent().toLower();
    EXPECT_EQ(result.failed, 0) << log().toStdString();
    EXPECT_EQ(queryRows(server, "SELECT COUNT(*) FROM information_schema.tables WHERE "
                                "table_name = '" +
                                    table + "'")[0][0]
                  .toInt(),
              1)
        << log().toStdString();
    // Dropped by hand, since this table was not passed to created() as those of the other tests
    // are.
    QSqlQuery(server).exec("DROP TABLE IF EXISTS " + table);
    removeConnection(server);
}
