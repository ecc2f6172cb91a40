/*
 * Prepares what a conversion run reads and packs it into the run's parameters. Project copies the
 * upgraded repository, adds a project row and then stores tables, field maps, scripts and settings
 * in it by direct SQL. A Side joins the description the run connects with to an open connection
 * the test uses itself, and makeTargetSide builds one for each target engine. The tables must
 * exist on both sides before addTable, which reads their metadata; setField and addScript need the
 * id it returns, and params() comes last. Changes are committed as they are made, so the run sees
 * them over its own repository connection.
 */
#pragma once

// A repository with stored projects, and the connections a run is given, for the tests of
// the conversion run. The repository is created and upgraded once per test program; every
// test works on its own copy.

#include "catalog/enginecatalog.h"
#include "db/connectiondescription.h"
#include "dml/fieldmapping.h"
#include "repository/repositorycreation.h"
#include "repository/repositoryupgrade.h"
#include "run/runconversion.h"
#include "run/runobserver.h"
#include "testsupport/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <ostream>

#ifndef TOLVAREN_TEST_QSTRING_PRINTTO
#define TOLVAREN_TEST_QSTRING_PRINTTO
// googletest finds this function through QString's own namespace, the global one, and then shows
// readable text in failed comparisons. The macro around it lets another header bring the same
// function without a second definition.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
#endif

namespace tolvaren::test {

// Makes values from different engines comparable as text. Byte arrays are read as UTF-8, and
// trimming removes the padding of fixed-width columns: "ab" from a CHAR(5) arrives as "ab" and
// three blanks and comes out as "ab". Outer blanks that belong to the data are lost too. Null
// gives "<null>", an empty text stays empty.
inline QString cellText(const QVariant &value)
{
    if (value.isNull())
        return QStringLiteral("<null>");
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray()).trimmed();
    return value.toString().trimmed();
}

// Rows of a query, each as its cells' texts joined by "|".
inline QStringList queryRowTexts(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    // A failed query marks the test as failed but does not end it; the loop then finds no rows and
    // the list comes back empty.
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells.append(cellText(q.value(i)));
        out.append(cells.join(u'|'));
    }
    return out;
}

// Reads the first column of the first row. No row and a NULL in that column both give a variant
// whose isNull() is true, so use queryRowTexts where the two must be told apart.
inline QVariant queryValue(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    return q.next() ? q.value(0) : QVariant();
}

// The totals of a table's run-log row: "to convert|converted|failed".
inline QStringList tableLogTotals(QSqlDatabase repo, int tableId)
{
    // The list has one text per log row of the table, so it is empty as long as the table has
    // none.
    return queryRowTexts(repo, QStringLiteral("SELECT ZARN_LOG_TOT_REG_A_CONV, "
                                              "ZARN_LOG_TOT_REG_CONV, ZARN_LOG_TOT_REG_ERRO FROM "
                                              "ZARN_LOG WHERE ZARN_CONVERSAO_TABELAS_ID = %1")
                                   .arg(tableId));
}

// Runs statements, each committed (Firebird needs DDL committed before use).
inline void run(QSqlDatabase db, const QStringList &statements)
{
    for (const QString &sql : statements) {
        db.transaction();
        QSqlQuery q(db);
        // A failing statement is reported with its text, and the ones after it still run.
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
        // Ends the statement before the commit, since some drivers refuse to commit or keep locks
        // while a query is still active.
        q.finish();
        db.commit();
    }
}

// Inserts rows through bound values.
inline void insertRows(QSqlDatabase db, const QString &sql, const QList<QVariantList> &rows)
{
    // All the rows share one transaction, which is much faster than a commit for each.
    db.transaction();
    QSqlQuery q(db);
    EXPECT_TRUE(q.prepare(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    for (const QVariantList &row : rows) {
        // Values are bound by position, so each row needs as many values as the statement has
        // placeholders, in the same order.
        for (int i = 0; i < row.size(); ++i)
            q.bindValue(i, row.at(i));
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    q.finish();
    db.commit();
}

// Holds the path of the one upgraded repository of the test program. It is made at the first call
// of instance(), and C++ runs that initialisation once even when threads race for it. Tests must
// leave the file at path unchanged, because later Project objects are copied from it.
class RunRepository
{
public:
    static RunRepository &instance()
    {
        static RunRepository repository;
        return repository;
    }
    QString path;

private:
    RunRepository()
    {
        ScopedRecordingSink quiet;
        path = upgradedRepositoryTemplate();
        EXPECT_FALSE(path.isEmpty()) << "no upgraded repository to copy";
    }
};

// The database is named by its file path alone, with no server set. The version is a fixed text,
// and makeTargetSide repeats the same "3.0" in its Side.
inline ConnectionDescription firebirdDescription(const QString &path,
                                                 const QString &charSet = QString())
{
    ConnectionArguments a;
    a.kind = tcFirebird;
    a.database = path;
    a.user = QStringLiteral("SYSDBA");
    a.charSet = charSet;
    a.version = QStringLiteral("3.0");
    return describeConnection(a);
}

inline ConnectionDescription sqliteDescription(const QString &path)
{
    ConnectionArguments a;
    a.kind = tcSQLite;
    a.database = path;
    return describeConnection(a);
}

// The port travels as text in dialectOrPort. The version is fixed rather than asked from the
// server; makeTargetSide gives its Side the same "12", and the two should be changed together.
inline ConnectionDescription postgresDescription(const ServerInfo &s)
{
    ConnectionArguments a;
    a.kind = tcPostgreSQL;
    a.server = s.host;
    a.dialectOrPort = QString::number(s.port);
    a.database = s.database;
    a.user = s.user;
    a.password = s.password;
    a.version = QStringLiteral("12");
    return describeConnection(a);
}

// MariaDB is described as MySQL, version "8", and makeTargetSide uses the same pair for its Side.
inline ConnectionDescription mariadbDescription(const ServerInfo &s)
{
    ConnectionArguments a;
    a.kind = tcMySQL;
    a.server = s.host;
    a.dialectOrPort = QString::number(s.port);
    a.database = s.database;
    a.user = s.user;
    a.password = s.password;
    a.version = QStringLiteral("8");
    return describeConnection(a);
}

// Here dialectOrPort carries the column delimiter instead of a port, and database is the path of
// the source file. The side is set to tcOrigem, as the description is meant for the source.
inline ConnectionDescription fileSourceDescription(TTypeConnectionDB kind, const QString &path,
                                                   const QString &delimiter = QString())
{
    ConnectionArguments a;
    a.kind = kind;
    a.database = path;
    a.side = tcOrigem;
    a.dialectOrPort = delimiter;
    return describeConnection(a);
}

// One side of a run: how the run reaches it and a connection of the test's own.
struct Side
{
    // The engine's name as the run and the field mapping receive it, which for MariaDB is "MySQL".
    QString engine;
    QString version;
    ConnectionDescription description;
    // Side does not close this connection, and neither does Project; that is left to the test.
    QSqlDatabase db;
};

// A project in a private copy of the repository, with the run's parameters around it.
class Project
{
public:
    // Leaves an open connection to the private copy in repo and the new project's key in id, which
    // the later inserts and params() use.
    explicit Project(const QString &name = QStringLiteral("Projeto"))
    {
        const QString copy = m_dir.filePath(QStringLiteral("repo.gdb"));
        EXPECT_TRUE(QFile::copy(RunRepository::instance().path, copy));
        // QFile::copy also copies the permissions, so a read-only template would give a repository
        // that cannot be written.
        QFile::setPermissions(copy, QFile::permissions(copy) | QFile::WriteOwner);
        repoPath = copy;
        repo = openFirebird(copy);
        repo.transaction();
        QSqlQuery q(repo);
        EXPECT_TRUE(q.prepare(QStringLiteral(
            "INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO, ZARN_BLOQUEADO) VALUES (?, 'N') "
            "RETURNING ZARN_CONVERSAO_ID")));
        q.addBindValue(name);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next());
        // RETURNING delivers the new key as a result row. It has to be read before finish(), which
        // discards that row.
        id = q.value(0).toInt();
        q.finish();
        repo.commit();
    }
    // Runs before the members are destroyed, so the connection is gone before m_dir and the
    // database file in it.
    ~Project() { removeConnection(repo); }

    // A target table fed by `sourceText`, its field map built from both sides' metadata
    // with the source fields matched by name. Returns the table id.
    int addTable(const QString &target, const QString &sourceText, int mode, Side &source,
                 Side &destination, int order = 0)
    {
        repo.transaction();
        QSqlQuery q(repo);
        EXPECT_TRUE(q.prepare(QStringLiteral(
            "INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELA_DESTINO, "
            "ZARN_CONVERSAO_TABELA_ORIGEM, ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_TP_EXEC) "
            "VALUES (?, ?, ?, ?, ?) RETURNING ZARN_CONVERSAO_TABELAS_ID")));
        q.addBindValue(id);
        q.addBindValue(target);
        q.addBindValue(sourceText);
        // Order 0 takes the next number of this project: two tables added without an order get 1
        // and 2. An explicit order does not move the counter, so after a table with order 5 the
        // next default is still 1 if no other came before. Mixing both ways can give two tables
        // the same number.
        q.addBindValue(order == 0 ? ++m_order : order);
        q.addBindValue(mode);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next());
        const int tableId = q.value(0).toInt();
        q.finish();
        repo.commit();

        FieldMappingRequest r;
        r.tableId = tableId;
        r.targetTable = target;
        r.sourceText = sourceText;
        r.targetEngine = destination.engine;
        r.sourceEngine = source.engine;
        r.targetVersion = destination.version;
        r.sourceVersion = source.version;
        r.withSource = true;
        // Copies of a QSqlDatabase are handles to the same connection, so the mapping reads the
        // test's own connections and sees what was created through them.
        QSqlDatabase s = source.db, t = destination.db;
        BuildFieldMapping(r, s, t, repo);
        return tableId;
    }

    // Changes one column of a mapped field (by target field name).
    void setField(int tableId, const QString &targetField, const QString &column,
                  const QVariant &value)
    {
        repo.transaction();
        QSqlQuery q(repo);
        // A column name cannot be bound as a value, so it is put into the SQL text and must be a
        // real column of the table. Field names are compared in capitals: "nome" also finds NOME.
        EXPECT_TRUE(q.prepare(QStringLiteral("UPDATE ZARN_CONVERSAO_CAMPOS SET %1 = ? WHERE "
                                             "ZARN_CONVERSAO_TABELAS_ID = ? AND "
                                             "UPPER(ZARN_CONVERSAO_CAMPO_DESTINO) = UPPER(?)")
                                  .arg(column)));
        q.addBindValue(value);
        q.addBindValue(tableId);
        q.addBindValue(targetField);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        // An UPDATE that matches no row is no SQL error. Without this check a misspelt field name
        // would leave the map unchanged and the test would run on wrong assumptions.
        EXPECT_GT(q.numRowsAffected(), 0) << targetField.toStdString();
        q.finish();
        repo.commit();
    }

    // Changes one column of the table's own row, where setField changes a row of its field map.
    // The column name becomes part of the SQL text, and tableId is the one returned by addTable.
    void setTable(int tableId, const QString &column, const QVariant &value)
    {
        repo.transaction();
        QSqlQuery q(repo);
        EXPECT_TRUE(q.prepare(QStringLiteral("UPDATE ZARN_CONVERSAO_TABELAS SET %1 = ? WHERE "
                                             "ZARN_CONVERSAO_TABELAS_ID = ?")
                                  .arg(column)));
        q.addBindValue(value);
        q.addBindValue(tableId);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        q.finish();
        repo.commit();
    }

    // A per-table (or per-record) script of a kind (1..4).
    int addScript(int tableId, const QString &name, int kind, const QString &text,
                  bool perRecord = false, int order = 1, bool runOnce = false)
    {
        repo.transaction();
        QSqlQuery q(repo);
        EXPECT_TRUE(q.prepare(QStringLiteral(
            "INSERT INTO ZARN_CONVERSAO_GATILHOS (ZARN_CONVERSAO_TABELAS_ID, "
            "ZARN_CONVERSAO_GATILHOS_NOME, ZARN_CONVERSAO_GATILHOS_EX_BAS, "
            "ZARN_CONVERSAO_GATILHOS_TIPO, ZARN_CONVERSAO_GATILHOS_ORDEM, "
            "ZARN_CONVERSAO_GATILHOS_SCRIPT, ZARN_CONVERSAO_GATILHOS_ATIVO, "
            "ZARN_CONVERSAO_GATILHOS_INPEX, ZARN_CONVERSAO_GATILHOS_REC) "
            "VALUES (?, ?, ?, ?, ?, ?, 'S', ?, ?) RETURNING ZARN_CONVERSAO_GATILHOS_ID")));
        q.addBindValue(tableId);
        q.addBindValue(name);
        // Derived from the kind: 1 and 2 store 1, 3 and 4 store 2. A script of kind 3 is thus
        // saved with 2 here and 3 in the next column.
        q.addBindValue(kind <= 2 ? 1 : 2);
        q.addBindValue(kind);
        q.addBindValue(order);
        q.addBindValue(text);
        // The last two values follow the column order of the INSERT, not that of the parameters:
        // runOnce goes to ZARN_CONVERSAO_GATILHOS_INPEX and perRecord to
        // ZARN_CONVERSAO_GATILHOS_REC.
        q.addBindValue(runOnce ? QStringLiteral("S") : QStringLiteral("N"));
        q.addBindValue(perRecord ? QStringLiteral("S") : QStringLiteral("N"));
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next());
        const int scriptId = q.value(0).toInt();
        q.finish();
        repo.commit();
        return scriptId;
    }

    // Stores the text under this project's id and marks it active with 'S'.
    void ignoreError(const QString &text)
    {
        repo.transaction();
        QSqlQuery q(repo);
        EXPECT_TRUE(q.prepare(QStringLiteral(
            "INSERT INTO ZARN_EXCEPTION_IGNORE (ZARN_CONVERSAO_ID, ZARN_EXCEPTION_IGNORE_MESSAGE, "
            "ZARN_EXCEPTION_IGNORE_ACTIVE) VALUES (?, ?, 'S')")));
        q.addBindValue(id);
        q.addBindValue(text);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        q.finish();
        repo.commit();
    }

    // Deleting first leaves exactly one row for the key, whether or not the repository already had
    // it. Key and value are written into the SQL text between single quotes, so neither may
    // contain one.
    void setConfig(const QString &key, const QString &value)
    {
        run(repo,
            {QStringLiteral("DELETE FROM ZARN_CONFIGURACAO WHERE ZARN_CONFIGURACAO_NOME = '%1'")
                 .arg(key),
             QStringLiteral("INSERT INTO ZARN_CONFIGURACAO (ZARN_CONFIGURACAO_NOME, "
                            "ZARN_CONFIGURACAO_VALOR) VALUES ('%1', '%2')")
                 .arg(key, value)});
    }

    // Parameters of a run of the given tables ("NAME(id)" lines) between two sides.
    TRunConversionParams params(const Side &source, const Side &destination,
                                const QStringList &tables, qint64 threadId = 0)
    {
        TRunConversionParams p;
        // The run gets its tables as lines parted by CR LF, each in the form that line() builds.
        p.ListTabelasConverter = tables.join(QLatin1String("\r\n"));
        p.TpBaseOrg = source.engine;
        p.DriverVersaoOrig = source.version;
        p.TpBaseDest = destination.engine;
        p.DriverVersaoDest = destination.version;
        p.source = source.description;
        p.target = destination.description;
        // Describes the private copy, so the run opens a connection of its own and sees only what
        // has been committed through repo.
        p.repository = firebirdDescription(repoPath);
        p.ConversaoId = id;
        // This and the error limit below are starting values; a test that needs others changes
        // them in the returned object.
        p.CommitarCadaRegt = 1000;
        p.NumMaxErros = 100;
        // Zero stands for "no id given" and takes a fresh one.
        p.threadId = threadId ? threadId : nextThreadId();
        // The run gets a pointer to a member, so the Project must outlive the run.
        p.observer = &observer;
        return p;
    }

    // For example, line("CLIENTE", 7) gives "CLIENTE(7)".
    static QString line(const QString &table, int tableId)
    {
        return table + u'(' + QString::number(tableId) + u')';
    }

    // Hands out 1000, 1001 and so on, shared by all projects of the test program. The atomic
    // counter keeps the ids distinct when several threads ask at once. An id passed to params() by
    // hand should stay below 1000 to avoid a clash.
    static qint64 nextThreadId()
    {
        static std::atomic<qint64> next{1000};
        return next++;
    }

    QSqlDatabase repo;
    QString repoPath;
    int id = 0;
    TRecordingRunObserver observer;

private:
    TempDir m_dir;
    int m_order = 0;
};

// The targets every writer is tried on.
enum class TargetEngine { PostgreSQL, MariaDB, SQLite, Firebird };

inline const char *targetName(TargetEngine e)
{
    switch (e) {
    case TargetEngine::PostgreSQL:
        return "PostgreSQL";
    case TargetEngine::MariaDB:
        return "MariaDB";
    case TargetEngine::SQLite:
        return "SQLite";
    case TargetEngine::Firebird:
        return "Firebird";
    }
    // Reached only by a value outside the enum. The switch has no default, so compilers can warn
    // when a new engine is not handled.
    return "";
}

// A target side of the engine (a new file in `folder` for the embedded ones); `available`
// is false when the engine's test server is not running.
inline Side makeTargetSide(TargetEngine engine, const QString &folder, bool &available)
{
    // The embedded engines need no server, so this stays true for them; the two server cases
    // overwrite it. When it ends up false the returned Side is empty and must not be used.
    available = true;
    switch (engine) {
    case TargetEngine::PostgreSQL: {
        const auto s = postgresServer();
        available = s.has_value();
        if (!s)
            return {};
        return {QStringLiteral("PostgreSQL"), QStringLiteral("12"), postgresDescription(*s),
                openPostgres(*s)};
    }
    case TargetEngine::MariaDB: {
        const auto s = mariadbServer();
        available = s.has_value();
        if (!s)
            return {};
        return {QStringLiteral("MySQL"), QStringLiteral("8"), mariadbDescription(*s),
                openMariaDb(*s)};
    }
    case TargetEngine::SQLite: {
        // The file name is fixed, so two SQLite targets in one test need different folders. The
        // same holds for the Firebird target below.
        const QString path = QDir(folder).filePath(QStringLiteral("target.db"));
        return {QStringLiteral("SQLite"), QString(), sqliteDescription(path), openSqlite(path)};
    }
    case TargetEngine::Firebird: {
        // The Firebird database has to be created before it can be opened, whereas SQLite makes
        // its file by itself.
        const QString path = createFirebirdDatabase(folder, QStringLiteral("target.fdb"));
        // The connection needs a name of its own, because addDatabase replaces an existing
        // connection of the same name.
        QSqlDatabase db = QSqlDatabase::addDatabase(
            QStringLiteral("QIBASE"), uniqueConnectionName(QStringLiteral("fbtarget")));
        db.setDatabaseName(path);
        db.setUserName(QStringLiteral("SYSDBA"));
        db.open();
        return {QStringLiteral("Firebird"), QStringLiteral("3.0"), firebirdDescription(path), db};
    }
    }
    return {};
}

// A unique name for tables on the shared servers.
inline QString uniqueTable(const QString &stem)
{
    // The process id keeps apart test programs that use the shared servers at the same time. Lower
    // case suits PostgreSQL, which folds unquoted names that way, and replacing other characters
    // lets the name stand in SQL without quotes: "Itens-Nota" in process 812 begins with
    // "itens_nota_812_".
    return (stem + QLatin1Char('_') + QString::number(QCoreApplication::applicationPid()) +
            QLatin1Char('_') + uniqueConnectionName(QStringLiteral("t")))
        .toLower()
        .replace(QRegularExpression(QStringLiteral("[^a-z0-9_]")), QStringLiteral("_"));
}

} // namespace tolvaren::test
