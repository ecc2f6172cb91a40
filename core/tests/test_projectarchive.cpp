#include "common/childprocess.h"
#include "common/error.h"
#include "repository/projectarchive.h"
#include "repositoryfixture.h"
#include "testsupport/testsupport.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <cstdio>
#include <quazip.h>
#include <quazipfile.h>
#include <sys/resource.h>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The peak memory of this process so far, in MB.
qint64 peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss / 1024;
}

// A zip archive with the given entries; `fill` bytes of blanks go in the middle of the entry
// named `filled`, written a piece at a time so that the test itself stays small.
void writeArchive(const QString &path, const QList<QPair<QString, QByteArray>> &entries,
                  const QString &filled = {}, qint64 fill = 0)
{
    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    for (const auto &[name, text] : entries) {
        QuaZipFile out(&zip);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
        if (name == filled) {
            const qsizetype split = text.indexOf('>') + 1;
            out.write(text.left(split));
            const QByteArray blanks(1024 * 1024, ' ');
            for (qint64 written = 0; written < fill; written += blanks.size())
                out.write(blanks);
            out.write(text.mid(split));
        } else {
            out.write(text);
        }
        out.close();
        ASSERT_EQ(out.getZipError(), 0);
    }
    zip.close();
    ASSERT_EQ(zip.getZipError(), 0);
}

const QByteArray EmptyProjectFile =
    "<?xml version=\"1.0\"?><ZARN_TABELA NOME=\"ZARN_CONVERSAO\">"
    "<CAMPO NOME=\"ZARN_CONVERSAO_ID\" TIPO=\"I\"/></ZARN_TABELA>";

class ProjectArchiveImport : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(UpgradedRepository::instance().created);
        db = UpgradedRepository::instance().openCopy(dir.path());
        ASSERT_TRUE(db.isOpen());
        projects = scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO"));
    }
    void TearDown() override { removeConnection(db); }

    // The import's error text; the test fails when the import goes through.
    QString refusal(const QString &archive)
    {
        try {
            const int id = ImportProjectArchive(archive, 0, db);
            ADD_FAILURE() << "imported as project " << id;
        } catch (const Error &error) {
            return error.message();
        }
        return {};
    }

    TempDir dir;
    QSqlDatabase db;
    int projects = 0;
};

// 1 MB on disk that would take a gigabyte once inflated: refused from the entry's size, in
// bounded memory, and nothing is imported.
TEST_F(ProjectArchiveImport, AnEntryLargerThanTheLimitIsRefusedInBoundedMemory)
{
    const QString archive = dir.filePath(QStringLiteral("bomba.zarn"));
    const qint64 fill = 4 * ArchiveEntryLimit;
    writeArchive(archive, {{QStringLiteral("ZARN_CONVERSAO.xml"), EmptyProjectFile}},
                 QStringLiteral("ZARN_CONVERSAO.xml"), fill);
    ASSERT_LT(QFileInfo(archive).size(), 4 * 1024 * 1024);

    const qint64 before = peakMegabytes();
    const QString message = refusal(archive);
    EXPECT_TRUE(message.contains(QStringLiteral("ZARN_CONVERSAO.xml passa de 64 MB")))
        << message.toStdString();
    EXPECT_LT(peakMegabytes() - before, ArchiveEntryLimit / (1024 * 1024))
        << "the entry was held in memory";
    EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO")), projects);
}

// Archives that hold no project row: nothing is imported, and the user reads why.
TEST_F(ProjectArchiveImport, AnArchiveWithoutAProjectIsRefused)
{
    const QList<QList<QPair<QString, QByteArray>>> archives = {
        {},
        {{QStringLiteral("leia-me.txt"), "não é um projeto"}},
        {{QStringLiteral("ZARN_CONVERSAO.xml"), EmptyProjectFile}},
    };
    for (int i = 0; i < archives.size(); ++i) {
        SCOPED_TRACE(i);
        const QString archive = dir.filePath(QStringLiteral("vazio %1.zarn").arg(i));
        writeArchive(archive, archives[i]);
        const QString message = refusal(archive);
        EXPECT_TRUE(message.contains(QStringLiteral("o arquivo não contém um projeto")))
            << message.toStdString();
        EXPECT_EQ(scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO")), projects);
    }
}

} // namespace

namespace {

// Run by the test below in a mount namespace of its own, where $TOLVAREN_TEST_FULL_DIR is a
// small disk already full and $TOLVAREN_TEST_READONLY_DIR a read-only one: exports a project
// into each and prints what the user reads.
TEST(ProjectArchiveExport, DISABLED_IntoFullAndReadOnlyDisks)
{
    TempDir dir;
    ASSERT_TRUE(UpgradedRepository::instance().created);
    QSqlDatabase db = UpgradedRepository::instance().openCopy(dir.path());
    exec(db, QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO_ID, ZARN_CONVERSAO, "
                            "ZARN_BLOQUEADO) VALUES (1, 'P', 'N')"));
    const QString full = qEnvironmentVariable("TOLVAREN_TEST_FULL_DIR");
    {
        // Every block taken: the archive's file can be made, not written.
        QFile filler(full + QStringLiteral("/enchimento"));
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
        const QByteArray block(4096, 'x');
        while (filler.write(block) == block.size()) {
        }
    }
    for (const auto &[label, folder] :
         {std::pair{"full", full},
          std::pair{"readonly", qEnvironmentVariable("TOLVAREN_TEST_READONLY_DIR")}}) {
        try {
            ExportProjectArchive(1, folder + QStringLiteral("/projeto.ZARN"), db);
            std::printf("%s: exported\n", label);
        } catch (const Error &error) {
            std::printf("%s: %s\n", label, error.what());
        }
    }
    std::fflush(stdout);
    removeConnection(db);
}

// The export's failure says why and where, not a bare code of the zip library.
TEST(ProjectArchiveExport, AFullOrReadOnlyDiskIsNamedWithThePath)
{
    TempDir dir;
    const QString full = dir.filePath(QStringLiteral("cheio"));
    const QString readOnly = dir.filePath(QStringLiteral("somente-leitura"));
    QDir().mkpath(full);
    QDir().mkpath(readOnly);
    QProcess child;
    startsClean(child);
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("TOLVAREN_TEST_FULL_DIR"), full);
    env.insert(QStringLiteral("TOLVAREN_TEST_READONLY_DIR"), readOnly);
    // The engine's lock files of this program belong to accounts the namespace does not know.
    QDir().mkpath(dir.filePath(QStringLiteral("lock")));
    env.insert(QStringLiteral("FIREBIRD_LOCK"), dir.filePath(QStringLiteral("lock")));
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // Small disks of its own need a mount namespace; a user namespace gives one without rights.
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("-Urm"), QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("mount -t tmpfs -o size=64k tmpfs \"$1\" && "
                                "mount -t tmpfs -o ro,size=64k tmpfs \"$2\" && shift 2 && "
                                "exec \"$@\""),
                 QStringLiteral("sh"), full, readOnly, QCoreApplication::applicationFilePath(),
                 QStringLiteral("--gtest_also_run_disabled_tests"),
                 QStringLiteral("--gtest_filter=ProjectArchiveExport.DISABLED_IntoFullAndReadOnlyDisks")});
    ASSERT_TRUE(child.waitForFinished(300000));
    const QString output = QString::fromUtf8(child.readAll());
    if (!output.contains(QStringLiteral("full: ")))
        GTEST_SKIP() << "no mount namespace here: " << output.right(1500).toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("full: Erro ao Compactar: não há espaço livre no "
                                               "disco ao gravar %1/projeto.ZARN")
                                    .arg(full)))
        << output.toStdString();
    EXPECT_TRUE(output.contains(QStringLiteral("readonly: Erro ao Compactar: o disco é somente "
                                               "leitura ao gravar %1/projeto.ZARN")
                                    .arg(readOnly)))
        << output.toStdString();
}

} // namespace
