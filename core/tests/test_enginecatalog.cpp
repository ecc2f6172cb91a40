/*
 * Checks the lookups that turn an engine name into an enum value, a connection class, a version
 * list, a PostgreSQL level and a schema flag, and the text names of thread priorities. Engine
 * names are compared with exact case. A name that is not known makes GetTypeConnectionDB throw,
 * while the other lookups answer with a neutral value such as None, an empty list or false. The
 * expected tables are therefore a contract on spelling and order as well as on values.
 */
#include "catalog/enginecatalog.h"
#include "common/error.h"

#include <QThread>
#include <gtest/gtest.h>

using namespace tolvaren;

TEST(EngineCatalog, EngineNamesConvertBothWays)
{
    // The position in this array is the enum value: Firebird must be 0 and MySQL 3. Moving an
    // entry in the enum or in engineNames() without the other breaks the cast in the loop.
    const char *expected[] = {"Firebird", "SQLServer", "Interbase", "MySQL", "PostgreSQL",
                              "Oracle", "Access", "CSV", "SQLite", "ODBC", "Excel",
                              "SyBase90", "Paradox", "XML", "CouchDB", "HFSQL", "Informix"};
    // An engine added to the enum or to the name list alone stops the test here, before names are
    // compared one by one.
    ASSERT_EQ(engineNames().size(), EngineKindCount);
    for (int i = 0; i < EngineKindCount; ++i) {
        const auto kind = TTypeConnectionDB(i);
        EXPECT_EQ(engineName(kind), QString::fromLatin1(expected[i]));
        EXPECT_EQ(GetTypeConnectionDB(QString::fromLatin1(expected[i])), kind);
    }
}

TEST(EngineCatalog, UnknownOrMiscasedNameIsNoEngine)
{
    // Four ways to miss: wrong case, empty text, only the start of SyBase90, and a short form of
    // PostgreSQL.
    for (const char *name : {"firebird", "", "SyBase", "Postgres"}) {
        try {
            GetTypeConnectionDB(QString::fromLatin1(name));
            ADD_FAILURE() << name;
        } catch (const Error &e) {
            // The message ends with the name exactly as it was passed, so the empty name leaves
            // just the prefix and its trailing blank.
            EXPECT_EQ(e.message(), QStringLiteral("Error Return GetTypeConnectionDB: ") + QString::fromLatin1(name));
        }
        // The same names do not throw here; callers of GetConnectionClass have to test for None
        // instead.
        EXPECT_EQ(GetConnectionClass(QString::fromLatin1(name), {}), ConnectionClass::None);
    }
}

TEST(EngineCatalog, ConnectionClassPerEngineAndVersion)
{
    struct Case
    {
        const char *engine;
        const char *version;
        ConnectionClass expected;
    };
    // Firebird is the engine listed with several versions because its class depends on them: empty
    // and 2.5 give SQLConnection, while 3.0, 5.0 and Lib give ZConnection.
    const Case cases[] = {
        {"Firebird", "", ConnectionClass::SQLConnection},
        {"Firebird", "2.5", ConnectionClass::SQLConnection},
        {"Firebird", "3.0", ConnectionClass::ZConnection},
        {"Firebird", "Lib", ConnectionClass::ZConnection},
        {"Firebird", "5.0", ConnectionClass::ZConnection},
        {"SQLServer", "2019", ConnectionClass::SQLConnection},
        {"Interbase", "", ConnectionClass::SQLConnection},
        {"MySQL", "8", ConnectionClass::SQLConnection},
        {"PostgreSQL", "12", ConnectionClass::ZConnection},
        {"Oracle", "19", ConnectionClass::SQLConnection},
        {"Access", "MDB", ConnectionClass::ADOConnection},
        {"CSV", "", ConnectionClass::ADOConnection},
        {"SQLite", "", ConnectionClass::ZConnection},
        {"ODBC", "", ConnectionClass::ADOConnection},
        {"Excel", "XLSX", ConnectionClass::ADOConnection},
        {"SyBase90", "", ConnectionClass::ADOConnection},
        {"Paradox", "7.X", ConnectionClass::ADOConnection},
        {"XML", "", ConnectionClass::XmlConnection},
        {"CouchDB", "", ConnectionClass::CouchConnection},
        {"HFSQL", "", ConnectionClass::ADOConnection},
        {"Informix", "", ConnectionClass::SQLConnection},
    };
    for (const Case &c : cases) {
        EXPECT_EQ(GetConnectionClass(QString::fromLatin1(c.engine), QString::fromLatin1(c.version)),
                  c.expected)
            << c.engine << " " << c.version;
    }
}

TEST(EngineCatalog, VersionChoicesInOfferOrder)
{
    // Lists compare element by element, so order and case both count: 7.X has a capital X, unlike
    // the three before it.
    EXPECT_EQ(engineVersions(QStringLiteral("Paradox")),
              QStringList({"3.x", "4.x", "5.x", "7.X"}));
    EXPECT_EQ(engineVersions(QStringLiteral("Firebird")).last(), QStringLiteral("Lib"));
    EXPECT_EQ(engineVersions(QStringLiteral("MySQL")).last(), QStringLiteral("AZ"));
    EXPECT_EQ(engineVersions(QStringLiteral("PostgreSQL")).size(), 11);
    // An engine without versions and a miscased engine name both give an empty list, so the result
    // alone cannot tell them apart.
    EXPECT_TRUE(engineVersions(QStringLiteral("CSV")).isEmpty());
    EXPECT_TRUE(engineVersions(QStringLiteral("oracle")).isEmpty());
}

TEST(EngineCatalog, PostgreSQLLevelAndSchemas)
{
    // The level does not rise with the version: 12 is level 2, but both 9.4 and 13 are level 1.
    // Another engine gives 0 even when its version text is 12.
    EXPECT_EQ(GetPostgreSQLLevel(QStringLiteral("PostgreSQL"), QStringLiteral("9.4")), 1);
    EXPECT_EQ(GetPostgreSQLLevel(QStringLiteral("PostgreSQL"), QStringLiteral("12")), 2);
    EXPECT_EQ(GetPostgreSQLLevel(QStringLiteral("PostgreSQL"), QStringLiteral("13")), 1);
    EXPECT_EQ(GetPostgreSQLLevel(QStringLiteral("MySQL"), QStringLiteral("12")), 0);
    EXPECT_TRUE(TargetHasSchemas(QStringLiteral("PostgreSQL")));
    EXPECT_TRUE(TargetHasSchemas(QStringLiteral("SQLServer")));
    EXPECT_FALSE(TargetHasSchemas(QStringLiteral("Oracle")));
    EXPECT_FALSE(TargetHasSchemas(QStringLiteral("postgresql")));
}

TEST(EngineCatalog, ThreadPriorityNames)
{
    QThread thread;
    QString name = QStringLiteral("unchanged");
    ThreadPriorityName(&thread, name); // not running: no priority to name
    EXPECT_EQ(name, QStringLiteral("unchanged"));

    // The priority is passed to start() because QThread ignores setPriority() on a thread that is
    // not running.
    thread.start(QThread::TimeCriticalPriority);
    ThreadPriorityName(&thread, name);
    EXPECT_EQ(name, QStringLiteral("tpTimeCritical"));
    // The default run() sits in an event loop that quit() ends. wait() must return before the
    // object leaves scope, since destroying a running QThread aborts the program.
    thread.quit();
    thread.wait();

    EXPECT_EQ(threadPriorityName(QThread::IdlePriority), QStringLiteral("tpIdle"));
    EXPECT_EQ(threadPriorityName(QThread::LowPriority), QStringLiteral("tpLower"));
    // NormalPriority, the second argument, differs from the expected result, so a name that was
    // not recognised could not pass by returning it.
    EXPECT_EQ(threadPriorityFromName(QStringLiteral("tpHigher"), QThread::NormalPriority),
              QThread::HighPriority);
}
