#pragma once

#include "common/messagesink.h"

#include <QList>
#include <QSqlDatabase>
#include <QVariantList>
#include <QString>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

namespace tolvaren::test {

// Under CI=true a missing server is a failure; by hand the test is skipped with a clear
// message. Use as the first statement of a test that needs a server.
bool underCi();
#define TOLVAREN_REQUIRE_SERVER(available, what)                                             \
    do {                                                                                     \
        if (!(available)) {                                                                  \
            if (::tolvaren::test::underCi())                                                 \
                FAIL() << "test server missing under CI: " << (what);                        \
            GTEST_SKIP() << "test server not running: " << (what)                            \
                         << " (start it with: source scripts/test-servers.sh start)";        \
        }                                                                                    \
    } while (0)

QString sourceDir();
// ../shared/fixtures beside the project (or $TOLVAREN_FIXTURES_DIR); tests copy what they
// open from there.
QString fixturesDir();
// Copies a fixture (relative to fixturesDir()) into `folder` and returns the copy's path.
QString copyFixture(const QString &relative, const QString &folder);

// Installs a recording message sink for the life of the object, then puts back the one
// that was there.
class ScopedRecordingSink
{
public:
    ScopedRecordingSink() : m_previous(setMessageSink(&sink)) {}
    ~ScopedRecordingSink() { setMessageSink(m_previous); }
    ScopedRecordingSink(const ScopedRecordingSink &) = delete;
    ScopedRecordingSink &operator=(const ScopedRecordingSink &) = delete;

    RecordingMessageSink sink;

private:
    MessageSink *m_previous;
};

// A temporary folder that is removed with the object; fails the test when it cannot be made.
class TempDir
{
public:
    TempDir();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
};

struct ServerInfo
{
    QString host;
    int port = 0;
    QString user;
    QString password;
    QString database;
};

// How to reach each test server, from the environment that scripts/test-servers.sh
// exports; nullopt when it is not running.
std::optional<ServerInfo> postgresServer();
std::optional<ServerInfo> mariadbServer();
QString couchDbUrl(); // base address such as http://127.0.0.1:5984, empty when absent

// ODBC data source names written by the script, empty when absent.
enum class OdbcSource { PostgreSQL, MariaDB, SQLite };
QString odbcDsn(OdbcSource source);

// Unique connection names so that parallel tests and threads never share one.
QString uniqueConnectionName(const QString &prefix);

// Every row of a forward-only query, each value as the driver read it; a query that fails
// fails the test.
QList<QVariantList> queryRows(QSqlDatabase &db, const QString &sql);

// Opened connections (the test fails through the returned database being closed; check
// isOpen()). Callers remove them with removeConnection() when done.
QSqlDatabase openPostgres(const ServerInfo &server);
QSqlDatabase openMariaDb(const ServerInfo &server);
QSqlDatabase openSqlite(const QString &path);
// The Qt driver takes a bare DSN name (it puts "DSN=" in front of anything that names
// neither a driver nor a server) and adds the user and password itself.
QSqlDatabase openOdbc(const QString &dsn, const QString &user = {}, const QString &password = {});
// `connectOptions` as the program sets them ("ISC_DPB_LC_CTYPE=UTF8").
QSqlDatabase openFirebird(const QString &path, const QString &connectOptions = {});
void removeConnection(QSqlDatabase &db);

// A new repository as the program makes it, Dados/Tolvaren.GDB in the home folder, created,
// opened as the data module's repository connection and upgraded to the last step; the
// returned connection is closed when anything failed.
QSqlDatabase openNewRepository(const QString &homeFolder);
// The repository that openNewRepository copies: made and upgraded once per build of the core
// library and day, shared by every test program. Copy it, never open it; empty when it could
// not be made.
QString upgradedRepositoryTemplate();

// A new empty embedded Firebird database in `folder`; returns its path.
QString createFirebirdDatabase(const QString &folder, const QString &name = QStringLiteral("test.fdb"));

// How a value read back from any engine is compared: its canonical text by kind (exact
// decimals without an exponent, floats as the shortest text of their precision, bytes in
// hexadecimal, dates and times in ISO form without trailing zeros of the fraction).
enum class ValueKind { Text, Decimal, Float, Single, Bytes, Bool, Date, Time, DateTime };
QString canonicalValue(ValueKind kind, const QVariant &value);

} // namespace tolvaren::test
