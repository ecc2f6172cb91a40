#include "common/error.h"
#include "log/servicelog.h"
#include "testsupport/testsupport.h"

#include <QDir>
#include <QFile>
#include <QtConcurrent/QtConcurrent>
#include <sys/stat.h>

using namespace tolvaren;
using namespace tolvaren::test;

TEST(ServiceLog, FileNameAndLineFormat)
{
    TempDir home;
    qputenv("TOLVAREN_HOME", home.path().toLocal8Bit());
    setServiceLogProgramName(QStringLiteral("TolvarenService"));
    const QDateTime when(QDate(2026, 3, 5), QTime(7, 4, 9));
    EXPECT_EQ(serviceLogFilePath(when), home.filePath(QStringLiteral("Logs/TolvarenService05-03-2026.log")));
    EXPECT_EQ(serviceLogLine(when, QStringLiteral("Serviço iniciado")),
              QStringLiteral("05/03/2026 07:04:09 - Serviço iniciado"));
    // Each line of a report is stamped, whatever ends it; a final break adds no line.
    EXPECT_EQ(serviceLogLine(when, QStringLiteral("Erro:\rPossíveis Causa.\r\n1 - a\n\n2 - b\r")),
              QStringLiteral("05/03/2026 07:04:09 - Erro:\n"
                             "05/03/2026 07:04:09 - Possíveis Causa.\n"
                             "05/03/2026 07:04:09 - 1 - a\n"
                             "05/03/2026 07:04:09 - \n"
                             "05/03/2026 07:04:09 - 2 - b"));

    // Concurrent writers: every line arrives whole, folder created on demand.
    QList<int> ids;
    for (int i = 0; i < 200; ++i)
        ids << i;
    QtConcurrent::blockingMap(ids, [](int i) {
        WriteServiceLog(QStringLiteral("linha %1\rlinha %1").arg(i));
    });
    QFile file(serviceLogFilePath(QDateTime::currentDateTime()));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    EXPECT_FALSE(bytes.contains('\r'));
    const QList<QByteArray> lines = bytes.split('\n');
    ASSERT_EQ(lines.size(), 401);
    const QRegularExpression shape(QStringLiteral(R"(^\d\d/\d\d/\d{4} \d\d:\d\d:\d\d - linha (\d+)$)"));
    for (int i = 0; i < 400; i += 2) {
        const auto first = shape.match(QString::fromUtf8(lines[i]));
        const auto second = shape.match(QString::fromUtf8(lines[i + 1]));
        ASSERT_TRUE(first.hasMatch() && second.hasMatch()) << lines[i].toStdString();
        // The two lines of one report stay together.
        EXPECT_EQ(first.captured(1), second.captured(1));
    }

    // The daemon's sink turns dialogs into log lines.
    ServiceLogSink sink;
    sink.show(MessageSink::Kind::Error, QStringLiteral("Ocorreu o Seguinte Erro: x"));
    EXPECT_TRUE(sink.ask(QStringLiteral("Confirma?"), true));

    // A folder that cannot be created is an I/O error for the caller.
    QFile blocker(home.filePath(QStringLiteral("blocked")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("TOLVAREN_HOME", home.filePath(QStringLiteral("blocked")).toLocal8Bit());
    EXPECT_THROW(WriteServiceLog(QStringLiteral("x")), Error);
    qunsetenv("TOLVAREN_HOME");
}

// The day log names tables, files and servers: its owner and the daemon's group read it,
// nobody else, whatever the umask or an older version left.
TEST(ServiceLog, TheDayLogIsReadByOwnerAndGroupOnly)
{
    TempDir home;
    qputenv("TOLVAREN_HOME", home.path().toLocal8Bit());
    const auto mode = [] {
        struct stat info = {};
        ::stat(QFile::encodeName(serviceLogFilePath(QDateTime::currentDateTime())).constData(),
                &info);
        return info.st_mode & 0777;
    };
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(0)}) {
        SCOPED_TRACE(mask);
        QFile::remove(serviceLogFilePath(QDateTime::currentDateTime()));
        const mode_t previous = ::umask(mask);
        WriteServiceLog(QStringLiteral("primeira"));
        ::umask(previous);
        EXPECT_EQ(mode(), 0640u);
    }
    ASSERT_EQ(::chmod(QFile::encodeName(serviceLogFilePath(QDateTime::currentDateTime())).constData(),
                      0644),
              0);
    WriteServiceLog(QStringLiteral("segunda"));
    EXPECT_EQ(mode(), 0640u);
    qunsetenv("TOLVAREN_HOME");
}
