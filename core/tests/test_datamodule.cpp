/*
 * Checks the life of the data module and the file list of the XML connection. The module reads its
 * style from a settings file and passes a real one to a callback, can be reached through
 * DMTolvaren() while it exists, and opens its thread lists empty. Its destructor works through the
 * global ScheduleTimers() list, so timers put there by a test are gone once the module is. The XML
 * connection is tested on its own against a temporary folder.
 */
#include "datamodule/dmtolvaren.h"
#include "documents/xmlconnection.h"
#include "testsupport/testsupport.h"

#include <QFile>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

struct StyleCase
{
    const char *stored; // nullptr: no key at all
    const char *applied;
};

// Records each call in a list owned by the test, which must outlive the timer because even the
// destructor writes to it.
class FakeTimer : public ScheduleTimer
{
public:
    explicit FakeTimer(QStringList &log, QString name) : m_log(log), m_name(std::move(name)) {}
    ~FakeTimer() override { m_log << m_name + QStringLiteral(" freed"); }
    void disable() override { m_log << m_name + QStringLiteral(" disabled"); }
    void stopRun() override { m_log << m_name + QStringLiteral(" stop asked"); }

private:
    QStringList &m_log;
    QString m_name;
};

} // namespace

TEST(DataModule, CreationAppliesOnlyRealStyles)
{
    // Windows, Dark and plain blanks must not reach the callback as a style, just like a missing
    // key; Fusion arrives without its blanks.
    const StyleCase cases[] = {{nullptr, ""}, {"Windows", ""}, {"Dark", ""}, {"  ", ""},
                               {" Fusion ", "Fusion"}};
    for (const StyleCase &c : cases) {
        TempDir dir;
        SettingsFile settings(dir.filePath(QStringLiteral("Tolvaren.cfg")));
        if (c.stored)
            settings.writeValue(QStringLiteral("StyleTolvaren"), QStringLiteral("Style"),
                                QString::fromLatin1(c.stored));
        QString applied;
        TDMTolvaren::Options options{settings, [&](const QString &s) { applied = s; }};
        TDMTolvaren dm(std::move(options));
        EXPECT_EQ(applied, QString::fromLatin1(c.applied)) << (c.stored ? c.stored : "(none)");
        EXPECT_EQ(DMTolvaren(), &dm);
    }
    EXPECT_EQ(DMTolvaren(), nullptr);
}

TEST(DataModule, ListsOpenEmptyAndProcessObjectsReady)
{
    TempDir dir;
    TDMTolvaren dm({SettingsFile(dir.filePath(QStringLiteral("Tolvaren.cfg"))), {}});
    for (TMemTable *table : {&dm.RxMemGerencThreads(), &dm.RxMemGerencThreadsItem()}) {
        EXPECT_TRUE(table->Active());
        EXPECT_EQ(table->RecordCount(), 0);
        EXPECT_EQ(table->FieldCount(), 9);
    }
    EXPECT_EQ(dm.RxMemGerencThreads().FieldByName(QStringLiteral("STATUS")).size, 20);
    EXPECT_EQ(dm.RxMemGerencThreadsItem().FieldByName(QStringLiteral("LOG")).dataType, ftMemo);
    ASSERT_NE(dm.XMLConnectionOrigem(), nullptr);
    EXPECT_TRUE(ScheduleTimers().empty());
    EXPECT_EQ(DateFormatSettings().ShortDateFormat, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(DateFormatSettings().DateSeparator, QLatin1Char('/'));
}

TEST(DataModule, DestructionStopsRunsBeforeFreeingTimers)
{
    TempDir dir;
    QStringList log;
    {
        TDMTolvaren dm({SettingsFile(dir.filePath(QStringLiteral("Tolvaren.cfg"))), {}});
        ScheduleTimers().push_back(std::make_unique<FakeTimer>(log, QStringLiteral("A")));
        ScheduleTimers().push_back(std::make_unique<FakeTimer>(log, QStringLiteral("B")));
    }
    // Two passes, each from the last timer to the first: every run is disabled and asked to stop
    // before any timer is freed, so no run is still unasked while another is being waited for.
    EXPECT_EQ(log, QStringList({"B disabled", "B stop asked", "A disabled", "A stop asked",
                                "B disabled", "B freed", "A disabled", "A freed"}));
}

TEST(XmlConnection, ListsXmlFilesOfTheFolder)
{
    TempDir dir;
    for (const char *name : {"b.xml", "A.XML", "notas.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A folder whose name ends in .xml must not be listed as a file.
    QDir(dir.path()).mkdir(QStringLiteral("pasta.xml"));
    TXmlConnection xml;
    // Without a folder the list is empty, not that of the current directory.
    EXPECT_EQ(xml.ListFiles(), QString());
    xml.PathFiles = dir.path();
    EXPECT_EQ(xml.ListFiles(), QStringLiteral("A.XML\r\nb.xml\r\n"));
}
