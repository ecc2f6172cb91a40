// A date variable in a source query selects the rows its date says, on every source engine
// the tests reach: it is written as that engine's own date literal. A variable written inside
// quotes is named with the reason it was not replaced.
#include "db/connectionfactory.h"
#include "sql/variables.h"
#include "testsupport/printqstring.h"
#include "testsupport/sqlhelpers.h"
#include "testsupport/testsupport.h"

#include <QDate>
#include <QFile>
#include <QSqlQuery>

#include <functional>
#include <optional>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The dates of the orders, a day before 1900 among them; the variable holds 02/01/1998 as
// the workstation writes it (day first), so the rows from 1998-01-02 on are the ones asked.
const QList<QPair<int, QString>> kOrders{{1, QStringLiteral("1899-12-31")}, {2, QStringLiteral("1996-07-04")},
                                         {3, QStringLiteral("1998-01-01")}, {4, QStringLiteral("1998-01-02")},
                                         {5, QStringLiteral("1998-05-06")}, {6, QStringLiteral("2003-11-20")}};
// Order 4 falls exactly on the limit, so it shows that >= includes the day itself. It also guards
// the day-first reading: taken as 1 February, 02/01/1998 would leave only 5 and 6. The ids are
// text in ascending order because the list is compared item by item with the rows returned.
const QStringList kAsked{QStringLiteral("4"), QStringLiteral("5"), QStringLiteral("6")};

ConnectionDescription describe(TTypeConnectionDB kind, const QString &database, const ServerInfo *server = nullptr,
                               const QString &portOrDelimiter = {})
{
    ConnectionArguments a;
    a.kind = kind;
    a.database = database;
    a.side = tcOrigem;
    a.dialectOrPort = portOrDelimiter;
    // With a server, its port in decimal text takes the place of portOrDelimiter, since both
    // travel in dialectOrPort.
    if (server) {
        a.server = server->host;
        a.dialectOrPort = QString::number(server->port);
        a.user = server->user;
        a.password = server->password;
    }
    return describeConnection(a);
}

// Each test gets a new repository holding one project and its DATA_INI variable. selected() joins
// the two halves of a check: the variable is looked up in the repository, and the resulting text
// runs on the connection under test.
class KeepsDateVariables : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The environment belongs to the whole process, so TearDown unsets the variable for the
        // tests that follow.
        qputenv("TOLVAREN_HOME", home.path().toUtf8());
        repository = openNewRepository(home.path());
        ASSERT_TRUE(repository.isOpen());
        execSql(repository, QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO, ZARN_BLOQUEADO) VALUES "
                                           "('Datas', 'N')"));
        // The repository is new, so the highest id is that of the project just inserted. A missing
        // or non-numeric result becomes 0, which the assertion below rejects.
        projectId = sqlRows(repository, QStringLiteral("SELECT MAX(ZARN_CONVERSAO_ID) FROM ZARN_CONVERSAO")).value(0).toInt();
        ASSERT_NE(projectId, 0);
        execSql(repository, QStringLiteral("INSERT INTO ZARN_VARIAVEIS (ZARN_VARIAVEIS_TIPO, ZARN_CONVERSAO_ID, "
                                           "ZARN_VARIAVEIS_VAR, ZARN_VARIAVEIS_TYPE, ZARN_VARIAVEIS_VALOR) VALUES "
                                           "(2, %1, 'DATA_INI', 'D', '02/01/1998')")
                                .arg(projectId));
    }
    void TearDown() override
    {
        removeConnection(repository);
        qunsetenv("TOLVAREN_HOME");
    }

    // The ids the query selects once its variables are replaced for `engine`.
    QStringList selected(QSqlDatabase db, const QString &engine, const QString &sql, QStringList *log = nullptr)
    {
        // The literal is chosen from the engine name alone, not from db, so callers must pass a
        // name that matches the connection. Without a log the messages have nowhere to go.
        const QString text = ReplaceAtVariables(sql, projectId, repository, QString(), nullptr, 0, 0, log,
                                                SqlTextTarget{engine});
        return sqlRows(db, text);
    }

    TempDir home;
    TempDir data;
    QSqlDatabase repository;
    int projectId = 0;
};

TEST_F(KeepsDateVariables, aDateVariableSelectsItsRowsOnEverySourceEngine)
{
    // The suffix keeps this run's table apart from others on the shared servers. Lower case
    // matters because PostgreSQL folds unquoted names to lower case, so the name reads the same
    // everywhere.
    const QString suffix = uniqueSuffix().toLower();
    const QString table = QStringLiteral("pedidos_") + suffix;
    const auto pg = postgresServer();
    const auto my = mariadbServer();
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    TOLVAREN_REQUIRE_SERVER(my, "MariaDB");

    // A server table of the orders, made through a native connection.
    const auto serverTable = [&](QSqlDatabase db) {
        execSql(db, QStringLiteral("CREATE TABLE %1 (id INTEGER, data DATE)").arg(table));
        for (const auto &[id, date] : kOrders)
            execSql(db, QStringLiteral("INSERT INTO %1 VALUES (%2, DATE '%3')").arg(table).arg(id).arg(date));
    };
    // Opening is deferred to a function so that each source is built only when the loop reaches
    // it.
    struct Engine
    {
        QString name;
        std::function<QSqlDatabase()> open;
        QString from; // the table as the engine names it, when not by its name
    };
    QList<QSqlDatabase> opened;
    // The order matters: ODBC reads the table that the PostgreSQL entry creates, and the clean-up
    // finds PostgreSQL and MySQL at positions 1 and 2. Insert new engines after those.
    const QList<Engine> engines{
        {QStringLiteral("SQLite"),
         [&] {
             // SQLite has no DATE '...' literal, so serverTable does not fit here. The dates are
             // stored as ISO text, whose alphabetical order is also date order: '1998-01-01' sorts
             // before '1998-01-02'.
             QSqlDatabase db = openSqlite(data.filePath(QStringLiteral("pedidos.db")));
             execSql(db, QStringLiteral("CREATE TABLE %1 (id INTEGER, data DATE)").arg(table));
             for (const auto &[id, date] : kOrders)
                 execSql(db, QStringLiteral("INSERT INTO %1 VALUES (%2, '%3')").arg(table).arg(id).arg(date));
             return db;
         }},
        {QStringLiteral("PostgreSQL"),
         [&] {
             QSqlDatabase db = openPostgres(*pg);
             serverTable(db);
             return db;
         }},
        {QStringLiteral("MySQL"),
         [&] {
             QSqlDatabase db = openMariaDb(*my);
             serverTable(db);
             return db;
         }},
        {QStringLiteral("Firebird"),
         [&] {
             QSqlDatabase db = openFirebird(createFirebirdDatabase(data.path(), QStringLiteral("pedidos.fdb")));
             serverTable(db);
             return db;
         }},
        {QStringLiteral("ODBC"),
         [&] {
             // The PostgreSQL table of above, reached through the ODBC data source.
             return openOdbc(odbcDsn(OdbcSource::PostgreSQL), pg->user, pg->password);
         }},
        {QStringLiteral("CSV"),
         [&] {
             QFile csv(data.filePath(table + QStringLiteral(".csv")));
             EXPECT_TRUE(csv.open(QIODevice::WriteOnly));
             // The query names id and data, so the file needs this heading line, and
             // ColNameHeader=True in Schema.ini declares it.
             csv.write("id;data\r\n");
             for (const auto &[id, date] : kOrders)
                 csv.write(QStringLiteral("%1;%2\r\n").arg(id).arg(date).toUtf8());
             // Both files are closed before the connection opens, so their buffered content is on
             // disk when it is read.
             csv.close();
             QFile ini(data.filePath(QStringLiteral("Schema.ini")));
             EXPECT_TRUE(ini.open(QIODevice::WriteOnly));
             ini.write(QStringLiteral("[%1.csv]\r\nColNameHeader=True\r\nFormat=Delimited(;)\r\n").arg(table).toUtf8());
             ini.close();
             // The semicolon agrees with Format=Delimited(;) and with the rows written above.
             return openDescribedConnection(describe(tcCSV, data.path(), nullptr, QStringLiteral(";")),
                                            uniqueConnectionName(QStringLiteral("csv")));
         },
         QStringLiteral("[%1#csv]").arg(table)},
    };
    for (const Engine &engine : engines) {
        // The trace adds the engine's name to failures inside the loop, including those raised
        // within selected().
        SCOPED_TRACE(engine.name.toStdString());
        QSqlDatabase db = engine.open();
        ASSERT_TRUE(db.isOpen()) << engine.name.toStdString();
        opened << db;
        QStringList log;
        EXPECT_EQ(selected(db, engine.name,
                           QStringLiteral("SELECT id FROM %1 WHERE data >= @DATA_INI ORDER BY id")
                               .arg(engine.from.isEmpty() ? table : engine.from),
                           &log),
                  kAsked);
        // An empty log shows that the variable was replaced without complaint, which the rows
        // alone would not tell.
        EXPECT_TRUE(log.isEmpty()) << log.join(u'\n').toStdString();
    }
    // Only the two server tables live outside the temporary folder. They are dropped after the
    // loop, when ODBC has finished with the PostgreSQL one, and while their connections still
    // exist.
    QSqlQuery(opened.at(1)).exec(QStringLiteral("DROP TABLE %1").arg(table));
    QSqlQuery(opened.at(2)).exec(QStringLiteral("DROP TABLE %1").arg(table));
    for (QSqlDatabase &db : opened)
        removeConnection(db);
}

TEST_F(KeepsDateVariables, anAccessFileFiltersByTheDateItHolds)
{
    // The test opens a copy, so the fixture itself stays untouched.
    const QString mdb = copyFixture(QStringLiteral("access/DateTestDatabase.mdb"), data.path());
    QSqlDatabase db = openDescribedConnection(describe(tcAccess, mdb), uniqueConnectionName(QStringLiteral("mdb")));
    ASSERT_TRUE(db.isOpen());
    // The file's own dates, compared as dates here: the filter must ask the same rows.
    QStringList expected;
    for (const QString &row : sqlRows(db, QStringLiteral("SELECT IDCol, DateTimeCol FROM [DateTest] ORDER BY IDCol"))) {
        const QStringList cells = row.split(u'|');
        // Null dates are left out, as SQL leaves them out of a >= comparison. The first ten
        // characters are the ISO day, so '1998-01-02T10:30:00' counts as 1998-01-02 and is kept.
        if (cells.value(1) != QLatin1String("<null>") &&
            QDate::fromString(cells.value(1).left(10), Qt::ISODate) >= QDate(1998, 1, 2))
            expected << cells.value(0);
    }
    // Without this, a filter that selects nothing would agree with an empty expectation and pass.
    EXPECT_FALSE(expected.isEmpty());
    EXPECT_EQ(selected(db, QStringLiteral("Access"),
                       QStringLiteral("SELECT IDCol FROM [DateTest] WHERE DateTimeCol >= @DATA_INI ORDER BY IDCol")),
              expected);
    removeConnection(db);
}

TEST_F(KeepsDateVariables, aVariableInQuotesIsNamedWithTheReason)
{
    QSqlDatabase db = openSqlite(data.filePath(QStringLiteral("aspas.db")));
    execSql(db, QStringLiteral("CREATE TABLE t (id INTEGER, data TEXT)"));
    QStringList log;
    // The two names fail for different reasons: DATA_INI exists but stands inside quotes, while
    // NENHUMA was never stored in the repository.
    const QString text = ReplaceAtVariables(QStringLiteral("SELECT id FROM t WHERE data >= '@DATA_INI' AND x = @NENHUMA"),
                                            projectId, repository, QString(), nullptr, 0, 0, &log,
                                            SqlTextTarget{QStringLiteral("SQLite")});
    // Neither name is replaced, so the text comes back exactly as it went in.
    EXPECT_EQ(text, QStringLiteral("SELECT id FROM t WHERE data >= '@DATA_INI' AND x = @NENHUMA"));
    // This has to be an assertion, since the checks below index entries 0 and 1. Further messages
    // are allowed.
    ASSERT_GE(log.size(), 2);
    // The messages follow the order checked here, the quoted variable before the unknown one. Only
    // their beginnings are compared, which leaves the rest of the wording free.
    EXPECT_TRUE(log.at(0).startsWith(QStringLiteral("A variável @DATA_INI existe, mas não foi substituída em "
                                                     "'@DATA_INI'")))
        << log.join(u'\n').toStdString();
    EXPECT_TRUE(log.at(1).startsWith(QStringLiteral("Variável não encontrada "))) << log.join(u'\n').toStdString();
    removeConnection(db);
}

} // namespace
