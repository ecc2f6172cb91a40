#include "common/error.h"
#include "db/firebirdclient.h"
#include "db/firebirdroot.h"
#include "testsupport/testsupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>

using namespace tolvaren;
using namespace tolvaren::test;

TEST(FirebirdRoot, RootHoldsClassicConfigAndSystemLinks)
{
    TempDir home;
    EXPECT_FALSE(hasFirebirdRoot(home.path()));
    ensureFirebirdRoot(home.path());
    ensureFirebirdRoot(home.path()); // a second start finds it ready
    EXPECT_TRUE(hasFirebirdRoot(home.path()));
    QFile conf(home.filePath(QStringLiteral("firebird.conf")));
    ASSERT_TRUE(conf.open(QIODevice::ReadOnly));
    const QByteArray text = conf.readAll();
    EXPECT_TRUE(text.contains("ServerMode = Classic"));
    // External tables read only from the bulk folder, never the whole disk.
    EXPECT_TRUE(text.contains("ExternalFileAccess = Restrict " +
                              QFile::encodeName(firebirdBulkFolder(home.path()))));
    EXPECT_FALSE(text.contains("Full"));
    for (const char *entry : {"plugins", "firebird.msg"}) {
        const QFileInfo info(home.filePath(QString::fromLatin1(entry)));
        EXPECT_TRUE(info.isSymLink() && info.exists()) << entry;
    }
    const QFileInfo intl(home.filePath(QStringLiteral("intl/libfbintl.so")));
    EXPECT_TRUE(intl.isFile() && !intl.isSymLink());
}

// The desktop program and the daemon open one embedded repository at once.
TEST(FirebirdRoot, TwoProcessesOpenOneEmbeddedDatabase)
{
    TempDir dir;
    const QString path = createFirebirdDatabase(dir.path());
    {
        QSqlDatabase db = openFirebird(path);
        QSqlQuery q(db);
        ASSERT_TRUE(db.transaction());
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE T (ORIGEM VARCHAR(20))")))
            << q.lastError().text().toStdString();
        db.commit();
        removeConnection(db);
    }
    QSqlDatabase mine = openFirebird(path); // held open while the other process works

    QProcess other;
    other.start(QCoreApplication::applicationDirPath() + QStringLiteral("/fbhold"),
                {qEnvironmentVariable("FIREBIRD"), path});
    ASSERT_TRUE(other.waitForStarted());
    ASSERT_TRUE(other.waitForReadyRead(30000)) << other.readAllStandardError().toStdString();
    const QByteArray answer = other.readAllStandardOutput();
    ASSERT_TRUE(answer.startsWith("ready")) << answer.toStdString();

    QSqlQuery q(mine);
    ASSERT_TRUE(mine.transaction());
    ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO T (ORIGEM) VALUES ('teste')")))
        << q.lastError().text().toStdString();
    mine.commit();
    ASSERT_TRUE(q.exec(QStringLiteral("SELECT COUNT(*) FROM T")));
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(0).toInt(), 2);
    q.finish();

    other.closeWriteChannel();
    EXPECT_TRUE(other.waitForFinished(30000));
    EXPECT_EQ(other.exitCode(), 0);
    removeConnection(mine);
}

TEST(FirebirdClient, CreateStatementQuotesTextsAndHidesPassword)
{
    FirebirdCreateOptions options;
    options.database = QStringLiteral("/tmp/o'brien.gdb");
    options.password = QStringLiteral("segredo");
    const QString shown = firebirdCreateStatement(options, false);
    EXPECT_EQ(shown, QStringLiteral("CREATE DATABASE '/tmp/o''brien.gdb' USER 'SYSDBA' "
                                    "PAGE_SIZE 8192 DEFAULT CHARACTER SET ISO8859_1"));
    EXPECT_FALSE(shown.contains(QLatin1String("segredo")));
}

TEST(FirebirdClient, CreateFailureCarriesTheEngineMessage)
{
    TempDir dir;
    const QString path = createFirebirdDatabase(dir.path());
    FirebirdCreateOptions options;
    options.database = path; // exists already
    try {
        createFirebirdDatabase(options);
        FAIL() << "creating over an existing file must fail";
    } catch (const Error &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}
