/*
 * Checks how connection settings are written to an INI file and read back, with user and password
 * sealed under a key kept in a separate file. SetIni seals the credentials, GetIni returns them as
 * stored, and GetConversionConnectionSettings opens them and picks the values that suit the
 * engine. The key file is found through TOLVAREN_KEY_FILE and its content is cached for the
 * process, so a test that changes the variable or the key file calls resetSecretKeyCache before
 * the next seal or open. Other tests cover the permissions of both files, and the last two use
 * IniFile directly, without any key.
 */
#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "settings/inifile.h"
#include "settings/secrets.h"
#include "settings/settingsfile.h"
#include "testsupport/testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <sys/stat.h>
#include <unistd.h>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Gives each test its own folder, settings file and key path, so no test reads or changes the real
// settings of the machine.
class SettingsFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("TOLVAREN_KEY_FILE", dir.filePath(QStringLiteral("Tolvaren.key")).toLocal8Bit());
        // Drops a key cached by an earlier test; the next seal or open then goes to the path set
        // above.
        resetSecretKeyCache();
    }
    void TearDown() override
    {
        qunsetenv("TOLVAREN_KEY_FILE");
        // The cached key belongs to a folder that goes away with this test, so it must not outlive
        // it.
        resetSecretKeyCache();
    }
    // Returns the raw bytes, so tests can check line ends and sealing without going through the
    // code under test. A file that cannot be opened gives an empty array.
    QByteArray fileBytes() const
    {
        QFile f(file.path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Must stay declared before file: members are initialised in declaration order, and file
    // builds its path from dir.
    TempDir dir;
    SettingsFile file{dir.filePath(QStringLiteral("Tolvaren.cfg"))};
};

// Builds a full row whose values are easy to recognise in the file. The values are positional, so
// their order has to follow IniConnection. The spaces around the host are deliberate: the file
// must hold "Host=servidor".
IniConnection sample(const QString &engine)
{
    return {engine, QStringLiteral(" servidor "), QStringLiteral("/dados/base.fdb"),
            QStringLiteral("usuario.secreto"), QStringLiteral("senha-muito-secreta"),
            QStringLiteral("WIN1252"), QStringLiteral("3"), QStringLiteral("True"),
            QStringLiteral("3.0"), QStringLiteral("libfbclient.so.2")};
}

} // namespace

TEST_F(SettingsFileTest, RoundTripKeepsLayoutAndSealsCredentials)
{
    file.writeValue(QStringLiteral("StyleTolvaren"), QStringLiteral("Style"), QStringLiteral("Fusion"));
    // The padded section name has to end up as [BaseTolvaren], which the lookup below uses without
    // spaces.
    file.SetIni(QStringLiteral(" BaseTolvaren "), sample(QStringLiteral("Firebird")));

    const QByteArray bytes = fileBytes();
    EXPECT_FALSE(bytes.contains("usuario.secreto"));
    EXPECT_FALSE(bytes.contains("senha-muito-secreta"));
    EXPECT_TRUE(bytes.startsWith("[StyleTolvaren]\r\nStyle=Fusion\r\n[BaseTolvaren]\r\nDriverName=Firebird\r\nHost=servidor\r\n"))
        << bytes.toStdString();
    // Every line feed must belong to a CR LF pair: the two counts differ as soon as one bare LF
    // gets into the file.
    EXPECT_FALSE(bytes.contains('\n') && bytes.count('\n') != bytes.count("\r\n"));

    const QStringList lines = file.GetIni(QStringLiteral("BaseTolvaren")).split(QStringLiteral("\r\n"));
    ASSERT_EQ(lines.size(), 11); // ten lines, each ended by CR LF
    EXPECT_EQ(lines[0], QStringLiteral("Firebird"));
    EXPECT_EQ(lines[1], QStringLiteral("servidor"));
    EXPECT_NE(lines[3], QStringLiteral("usuario.secreto")); // as stored: sealed
    EXPECT_EQ(UnscrambleText(lines[3]), QStringLiteral("usuario.secreto"));
    EXPECT_EQ(UnscrambleText(lines[4]), QStringLiteral("senha-muito-secreta"));
    EXPECT_EQ(lines[9], QStringLiteral("libfbclient.so.2"));

    // Rewriting a section replaces values in place; other sections stay where they are.
    file.SetIni(QStringLiteral("BaseTolvaren"), sample(QStringLiteral("PostgreSQL")));
    const QByteArray again = fileBytes();
    EXPECT_EQ(again.count("[BaseTolvaren]"), 1);
    EXPECT_TRUE(again.startsWith("[StyleTolvaren]"));
    EXPECT_EQ(file.ReadStyleSetting(), QStringLiteral("Fusion\r\n"));
}

TEST_F(SettingsFileTest, MissingSectionAndRemoval)
{
    // A missing section still yields ten line ends, one per field, so callers can split the text
    // and index it as usual. Absence shows only in the text being blank once trimmed.
    EXPECT_EQ(file.GetIni(QStringLiteral("Nada")), QString(QStringLiteral("\r\n")).repeated(10));
    EXPECT_TRUE(file.GetIni(QStringLiteral("Nada")).trimmed().isEmpty());
    EXPECT_EQ(file.ReadStyleSetting(), QStringLiteral("\r\n"));

    // Source and target rows of the same number live in separate sections, so removing one must
    // leave the other. The checks use literal section names, which pins the spelling found in
    // existing files.
    file.SetIni(sourceSection(12), sample(QStringLiteral("MySQL")));
    file.SetIni(targetSection(12), sample(QStringLiteral("MySQL")));
    file.RemoveIni(sourceSection(12));
    EXPECT_TRUE(file.GetIni(QStringLiteral("BaseTolvarenOrg12")).trimmed().isEmpty());
    EXPECT_FALSE(file.GetIni(QStringLiteral("BaseTolvarenDest12")).trimmed().isEmpty());
}

TEST_F(SettingsFileTest, SecretsSurviveAndFailLoudly)
{
    EXPECT_EQ(ScrambleText({}), QString());
    EXPECT_EQ(UnscrambleText({}), QString());
    const QString sealed = ScrambleText(QStringLiteral("çñ senha"));
    // Sealed texts therefore cannot be compared to see whether two secrets are equal; they have to
    // be opened first.
    EXPECT_NE(ScrambleText(QStringLiteral("çñ senha")), sealed); // a fresh nonce each time
    EXPECT_EQ(UnscrambleText(sealed), QStringLiteral("çñ senha"));

    // A value sealed under another machine's key is an error naming the setting.
    qputenv("TOLVAREN_KEY_FILE", dir.filePath(QStringLiteral("other.key")).toLocal8Bit());
    resetSecretKeyCache();
    // Called for its side effect: sealing creates the key file, opening does not. Without this
    // line the next call would fail for a missing key instead of a wrong one.
    ScrambleText(QStringLiteral("makes the other key"));
    try {
        // The second argument is only a label for the error, telling the user which setting to
        // enter again.
        UnscrambleText(sealed, QStringLiteral("[BaseTolvaren] Password"));
        FAIL() << "a foreign value must not open";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QLatin1String("[BaseTolvaren] Password")));
    }
    EXPECT_THROW(UnscrambleText(QStringLiteral("not base64 !!")), Error);
}

TEST_F(SettingsFileTest, KeyFileIsReadableByTheGroupOnlyAndNeverMadeByAReader)
{
    // The key takes the group of its folder, which the installer gives the daemon's account.
    const QString folder = dir.filePath(QStringLiteral("home"));
    ASSERT_TRUE(QDir().mkpath(folder));
    const gid_t daemonGroup = 65534;
    // A uid of -1 leaves the owner alone. An ordinary user usually may not give a folder to this
    // group, so the outcome is remembered and the group is checked only where the change worked.
    const bool canChangeGroup = ::chown(QFile::encodeName(folder).constData(), uid_t(-1),
                                        daemonGroup) == 0;
    const QString keyPath = QDir(folder).filePath(QStringLiteral("Tolvaren.key"));
    qputenv("TOLVAREN_KEY_FILE", keyPath.toLocal8Bit());
    resetSecretKeyCache();
    ::umask(077);
    // The first seal creates the key under umask 077, which would cut a requested 0640 down to
    // 0600. Finding 0640 below shows that the mode does not depend on the umask.
    const QString sealed = ScrambleText(QStringLiteral("segredo"));
    ::umask(022);
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(keyPath).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    if (canChangeGroup)
        EXPECT_EQ(info.st_gid, daemonGroup);

    // Only the owner may change the key, and others may not read it: anything more is
    // refused, with the command that fixes it.
    for (const mode_t mode : {0644, 0604, 0660, 0620, 0650}) {
        // Each mode has a bit within 0037, the part the quoted chmod command clears: 0644 and 0604
        // let others read, 0660 and 0620 let the group write, 0650 lets it execute.
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(keyPath).constData(), mode), 0);
        // A key still in the cache could be used without looking at the file's new mode.
        resetSecretKeyCache();
        try {
            UnscrambleText(sealed);
            // ADD_FAILURE records the error and goes on to the next mode, where FAIL would leave
            // the test.
            ADD_FAILURE() << "a key that others can read or change must be refused";
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("chmod g-wx,o-rwx ") + keyPath))
                << e.message().toStdString();
        }
        // Sealing is refused as well, so no new secret is stored under a key that others may know.
        EXPECT_THROW(ScrambleText(QStringLiteral("x")), Error);
    }
    // None of these has a bit within 0037. Even 0400 is enough, because opening a value only reads
    // the key.
    for (const mode_t mode : {0640, 0600, 0400}) {
        SCOPED_TRACE(mode);
        ASSERT_EQ(::chmod(QFile::encodeName(keyPath).constData(), mode), 0);
        resetSecretKeyCache();
        EXPECT_EQ(UnscrambleText(sealed), QStringLiteral("segredo"));
    }

    // A reader that finds no key says so and makes none: a new key could not open the value.
    ASSERT_TRUE(QFile::remove(keyPath));
    resetSecretKeyCache();
    try {
        UnscrambleText(sealed, QStringLiteral("[BaseTolvaren] Password"));
        FAIL() << "a missing key must be an error";
    } catch (const Error &e) {
        // The error has to name both the key path and the setting, since either may be what the
        // user must correct.
        EXPECT_TRUE(e.message().contains(keyPath)) << e.message().toStdString();
        EXPECT_TRUE(e.message().contains(QStringLiteral("[BaseTolvaren] Password")));
    }
    EXPECT_FALSE(QFileInfo::exists(keyPath));
}

TEST_F(SettingsFileTest, SettingsFileIsPrivateToItsOwner)
{
    ::umask(022);
    file.SetIni(QStringLiteral("BaseTolvaren"), sample(QStringLiteral("Firebird")));
    struct stat info = {};
    ASSERT_EQ(::stat(QFile::encodeName(file.path()).constData(), &info), 0);
    // Under umask 022 a file created with the usual 0666 would come out as 0644, so 0600 has to be
    // set on purpose.
    EXPECT_EQ(info.st_mode & 0777, 0600u);
    // Saving again replaces the file and keeps its mode.
    file.writeValue(QStringLiteral("StyleTolvaren"), QStringLiteral("Style"), QStringLiteral("x"));
    ASSERT_EQ(::stat(QFile::encodeName(file.path()).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0600u);
}

// A settings file that others could read (written by hand, or by an older version) is made
// private before secrets go into it, and the user is told.
TEST_F(SettingsFileTest, ASettingsFileOthersCanReadIsMadePrivateOnSave)
{
    const QByteArray path = QFile::encodeName(file.path());
    for (const mode_t mode : {0644, 0666, 0604}) {
        SCOPED_TRACE(mode);
        {
            // The inner block closes the file, so its bytes are on disk before the mode is changed
            // and the save reads them.
            QFile f(file.path());
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write("[StyleTolvaren]\r\nStyle=Fusion\r\n");
        }
        // Set explicitly in each round, because the save in the round before left the file at
        // 0600.
        ASSERT_EQ(::chmod(path.constData(), mode), 0);
        // Captures the messages shown to the user. A new one per round keeps the count below to
        // this save alone.
        ScopedRecordingSink recording;
        file.SetIni(QStringLiteral("BaseTolvaren"), sample(QStringLiteral("Firebird")));
        struct stat info = {};
        ASSERT_EQ(::stat(path.constData(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        // ASSERT, because the lines below index the first entry.
        ASSERT_EQ(recording.sink.entries().size(), 1);
        EXPECT_TRUE(recording.sink.entries()[0].text.contains(file.path()));
        EXPECT_TRUE(recording.sink.entries()[0].text.contains(QStringLiteral("0600")));
        EXPECT_TRUE(fileBytes().contains("Style=Fusion"));

        // Once private it stays so, without a word.
        recording.sink.clear();
        file.writeValue(QStringLiteral("StyleTolvaren"), QStringLiteral("Style"), QStringLiteral("x"));
        EXPECT_TRUE(recording.sink.entries().isEmpty());
    }
    // The group the daemon reads it through keeps its read right.
    ASSERT_EQ(::chmod(path.constData(), 0640), 0);
    ScopedRecordingSink recording;
    file.writeValue(QStringLiteral("StyleTolvaren"), QStringLiteral("Style"), QStringLiteral("y"));
    struct stat info = {};
    ASSERT_EQ(::stat(path.constData(), &info), 0);
    // Group read alone is accepted: 0640 is neither tightened to 0600 nor reported, unlike the
    // modes above that let others in.
    EXPECT_EQ(info.st_mode & 0777, 0640u);
    EXPECT_TRUE(recording.sink.entries().isEmpty());
}

TEST_F(SettingsFileTest, ConversionSettingsPerEngine)
{
    // Stores a row for connection 5 and reads it back into a fresh result; side 0 is the source, 1
    // the target. Without a row of its own, marked by an empty DriverName, the engine's sample is
    // used.
    auto read = [&](const QString &engine, int side, IniConnection stored = {}) {
        if (stored.DriverName.isEmpty())
            stored = sample(engine);
        file.SetIni(side == 0 ? sourceSection(5) : targetSection(5), stored);
        ConversionConnectionSettings out;
        GetConversionConnectionSettings(file, 5, side, out);
        return out;
    };

    const auto fb = read(QStringLiteral("Firebird"), 0);
    EXPECT_EQ(fb.engine, QStringLiteral("Firebird"));
    EXPECT_EQ(fb.user, QStringLiteral("usuario.secreto"));
    EXPECT_EQ(fb.password, QStringLiteral("senha-muito-secreta"));
    EXPECT_EQ(fb.charSet, QStringLiteral("WIN1252"));
    EXPECT_EQ(fb.clientLibrary, QStringLiteral("libfbclient.so.2"));
    // The sample row says "True", yet Firebird reports false, while Access below reports true from
    // the same values: the switch counts only for some engines.
    EXPECT_FALSE(fb.switchValue);

    const auto sqlite = read(QStringLiteral("SQLite"), 1);
    // Stored values that do not apply are replaced: the row holds "3", a server and a user, but
    // SQLite gets "0" and two empty texts. The password is kept.
    EXPECT_EQ(sqlite.dialectOrPort, QStringLiteral("0"));
    EXPECT_TRUE(sqlite.server.isEmpty());
    EXPECT_TRUE(sqlite.user.isEmpty());
    EXPECT_EQ(sqlite.password, QStringLiteral("senha-muito-secreta"));

    // CouchDB's switch is inverted: "True" means basic authentication stays on.
    EXPECT_FALSE(read(QStringLiteral("CouchDB"), 0).switchValue);

    // Settings a scheduled run needs to connect as the user saved them.
    EXPECT_EQ(read(QStringLiteral("MySQL"), 1).version, QStringLiteral("3.0"));
    EXPECT_TRUE(read(QStringLiteral("Access"), 0).switchValue);
    const auto hfsql = read(QStringLiteral("HFSQL"), 1);
    EXPECT_EQ(hfsql.server, QStringLiteral("servidor"));
    EXPECT_EQ(hfsql.password, QStringLiteral("senha-muito-secreta"));

    // A CSV target also sets the current target's file settings.
    IniConnection csv = sample(QStringLiteral("CSV"));
    csv.Dialeto = QStringLiteral(";");
    csv.Database = QStringLiteral("/saida");
    const auto csvOut = read(QStringLiteral("CSV"), 1, csv);
    EXPECT_EQ(csvOut.dialectOrPort, QStringLiteral(";"));
    EXPECT_TRUE(csvOut.user.isEmpty()); // not a credential-bearing row
    // Reading a CSV target also writes to the process-wide current connections: the delimiter
    // comes from Dialeto, the folder from Database. Reading settings is therefore not free of side
    // effects.
    EXPECT_EQ(currentConnections().TargetCsvDelimiter, QStringLiteral(";"));
    EXPECT_EQ(currentConnections().TargetFileFolder, QStringLiteral("/saida"));
    EXPECT_TRUE(currentConnections().TargetExportFieldNames);

    // Other sides read nothing; texts the row does not mention keep the caller's value.
    ConversionConnectionSettings untouched;
    untouched.engine = QStringLiteral("keep");
    // Side 2 is neither source nor target, so the result stays untouched although connection 5 has
    // stored rows.
    GetConversionConnectionSettings(file, 5, 2, untouched);
    EXPECT_EQ(untouched.engine, QStringLiteral("keep"));
    ConversionConnectionSettings xml;
    xml.charSet = QStringLiteral("caller");
    file.SetIni(sourceSection(6), sample(QStringLiteral("XML")));
    GetConversionConnectionSettings(file, 6, 0, xml);
    // The stored row does hold WIN1252, but it is not used for XML, so the text set by the caller
    // survives while the database is filled in.
    EXPECT_EQ(xml.charSet, QStringLiteral("caller"));
    EXPECT_EQ(xml.database, QStringLiteral("/dados/base.fdb"));
}

TEST(IniFile, KeepsForeignLinesAndMatchesNamesWithoutCase)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("x.ini"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Written with bare line feeds on purpose; the expected result below has CR LF throughout, in
    // lines that were not edited too.
    f.write("; comentario\n[Secao]\nChave=valor com = sinal\n\n[Outra]\nA=1\n");
    f.close();

    IniFile ini(path);
    // Only the first equals sign separates name from value, so "valor com = sinal" comes back
    // whole.
    EXPECT_EQ(ini.readString(QStringLiteral("SECAO"), QStringLiteral("chave")),
              QStringLiteral("valor com = sinal"));
    // The line break in the value must become a space, or "linha2" would turn into a line of its
    // own in the file. The new key goes after the last key of its section, before the blank line,
    // and the header keeps its spelling.
    ini.writeString(QStringLiteral("secao"), QStringLiteral("Nova"), QStringLiteral("linha1\nlinha2"));
    ini.save();
    QFile g(path);
    ASSERT_TRUE(g.open(QIODevice::ReadOnly));
    EXPECT_EQ(g.readAll(), QByteArray("; comentario\r\n[Secao]\r\nChave=valor com = sinal\r\n"
                                      "Nova=linha1 linha2\r\n\r\n[Outra]\r\nA=1\r\n"));
}

TEST(IniFile, AFileThatCannotBeReadIsAnErrorNotAnEmptyFile)
{
    TempDir dir;
    // A folder in the file's place cannot be opened even by root, unlike a mode of 0000.
    const QString path = dir.filePath(QStringLiteral("Tolvaren.cfg"));
    ASSERT_TRUE(QDir().mkdir(path));
    try {
        // The constructor does the reading, so the error has to come from here. Taken as empty,
        // the file could lose its existing settings at the next save.
        IniFile ini(path);
        FAIL() << "an unreadable settings file was read as empty";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("Tolvaren.cfg"))) << e.message().toStdString();
    }
}
