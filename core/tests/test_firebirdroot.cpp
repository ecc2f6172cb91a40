/*
 * Checks how a Firebird home folder is prepared, how two processes share one embedded database,
 * where the engine's lock files land, and how databases are created. The tests that open a
 * database work on one made in a temporary folder. Two of them start the fbhold helper from the
 * folder of the test binary, wait for its "ready", look at the shared state while it still holds
 * the database, then close its input and wait for its end. That order matters, because the checks
 * mean nothing once the helper is gone.
 */
#include "common/childprocess.h"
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
    // Asked on an empty folder first, so the later true must come from ensureFirebirdRoot and not
    // from a check that answers true for anything.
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
    // The search covers the whole file and is case-sensitive, so even a remark in the
    // configuration that holds this word fails the test.
    EXPECT_FALSE(text.contains("Full"));
    for (const char *entry : {"plugins", "firebird.msg"}) {
        const QFileInfo info(home.filePath(QString::fromLatin1(entry)));
        // exists() follows the link, so a link with a missing target fails here although
        // isSymLink() is true.
        EXPECT_TRUE(info.isSymLink() && info.exists()) << entry;
    }
    const QFileInfo intl(home.filePath(QStringLiteral("intl/libfbintl.so")));
    // isFile() follows links too, so only the second half proves that the library is a real file
    // in the home.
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
        // The other process sees the table only once this transaction is committed.
        db.commit();
        removeConnection(db);
    }
    QSqlDatabase mine = openFirebird(path); // held open while the other process works

    QProcess other;
    startsClean(other);
    // The helper gets the home this process takes from FIREBIRD, then the database path, so both
    // engines work from one home.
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
    // T starts empty and this process adds one row, so 2 also needs a row committed by the helper
    // before this count.
    EXPECT_EQ(q.value(0).toInt(), 2);
    q.finish();

    // The helper sees the end of its input and has to leave by itself with code 0; nothing here
    // kills it.
    other.closeWriteChannel();
    EXPECT_TRUE(other.waitForFinished(30000));
    EXPECT_EQ(other.exitCode(), 0);
    removeConnection(mine);
}

// Each home keeps the engine's lock files in a folder of its own: a process that holds them
// too long stalls the users of its own home, never every Firebird process of the machine.
TEST(FirebirdRoot, EachRootKeepsTheEngineLockFilesInItsOwnFolder)
{
    TempDir dir;
    const QString path = createFirebirdDatabase(dir.path());
    {
        QSqlDatabase db = openFirebird(path);
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE T (ORIGEM VARCHAR(20))")));
        db.commit();
        q.finish();
        removeConnection(db);
    }
    // Both homes use the same database, one after the other, and their names hold a space, so
    // paths with spaces are covered as well.
    for (const QString &home : {dir.filePath(QStringLiteral("casa um")),
                                dir.filePath(QStringLiteral("casa dois"))}) {
        SCOPED_TRACE(home.toStdString());
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // An inherited FIREBIRD_LOCK would decide the lock folder in place of the home under test.
        env.remove(QStringLiteral("FIREBIRD_LOCK"));
        QProcess holder;
        holder.setProcessEnvironment(env);
        startsClean(holder);
        holder.start(QCoreApplication::applicationDirPath() + QStringLiteral("/fbhold"),
                     {home, path});
        ASSERT_TRUE(holder.waitForStarted());
        ASSERT_TRUE(holder.waitForReadyRead(30000));
        ASSERT_TRUE(holder.readAllStandardOutput().startsWith("ready"));

        const QString lock = firebirdLockFolder(home);
        EXPECT_EQ(lock, QDir(home).filePath(QStringLiteral("lock")));
        QStringList engineFiles;
        // Each entry in this folder is a link to something the helper has open, so it must be read
        // while the helper runs.
        for (const QFileInfo &fd : QDir(QStringLiteral("/proc/%1/fd").arg(holder.processId()))
                                       .entryInfoList(QDir::AllEntries | QDir::System |
                                                      QDir::NoDotAndDotDot))
            if (fd.symLinkTarget().contains(QLatin1String("/fb_")))
                engineFiles << fd.symLinkTarget();
        // Without this check an empty list would let the loop below pass with nothing tested.
        EXPECT_FALSE(engineFiles.isEmpty());
        // The added slash keeps a neighbour such as "lock2" from counting as a match.
        for (const QString &file : engineFiles)
            EXPECT_TRUE(file.startsWith(lock + u'/')) << file.toStdString();
        // The daemon's account writes there too, through the group of the home folder.
        const QFileInfo info(lock);
        EXPECT_TRUE(info.permissions().testFlag(QFile::WriteGroup));
        EXPECT_FALSE(info.permissions().testFlag(QFile::ReadOther));

        holder.closeWriteChannel();
        EXPECT_TRUE(holder.waitForFinished(30000));
    }
}

TEST(FirebirdClient, CreateStatementQuotesTextsAndHidesPassword)
{
    FirebirdCreateOptions options;
    options.database = QStringLiteral("/tmp/o'brien.gdb");
    options.password = QStringLiteral("segredo");
    const QString shown = firebirdCreateStatement(options, false);
    // The apostrophe in the path is doubled. With false as second argument the text goes from the
    // user straight to the page size, with no password clause. User, page size and character set
    // were not set above, so they are the defaults of the options.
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
        // Reached only when nothing was raised. An exception of another type than Error is not
        // caught and fails the test as well.
        FAIL() << "creating over an existing file must fail";
    } catch (const Error &e) {
        EXPECT_FALSE(e.message().isEmpty());
    }
}
