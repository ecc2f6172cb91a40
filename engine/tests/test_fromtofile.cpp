// The value-mapping file: the document the mapping window writes, the files of existing
// installations (version 8) and our earlier data-packet files all read to the same links;
// names, NULLs, dates and texts survive; a failed save keeps the old file; linked files stay
// inside the value-mapping folder.
#include "common/error.h"
#include "fromto/adbsdocument.h"
#include "fromto/fromto.h"
#include "fromto/fromtofile.h"
#include "memtable/datapacket.h"
#include "memtable/memtable.h"
#include "usercodefixture.h"

#include <QBuffer>
#include <QFile>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The path starts at the source folder, so the fixtures are found whatever the working directory
// of the test run is.
QString fixture(const QString &name)
{
    return sourceDir() + QStringLiteral("/engine/tests/fromto/") + name;
}

// A file that can't be opened reads as empty and raises nothing, so a missing fixture shows up as
// a difference in the comparison that uses it.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The mapping table as the window builds it, with a target field named with a blank and one
// with an accent; keys that differ only in case are two rows.
void fillMappingTable(TMemTable &t)
{
    // The fixed columns have to come first: they take the positions 0 to 7, with the change date
    // at 7, and the two target fields follow at 8 and 9. The tests below address them by these
    // numbers.
    AddFromToFixedColumns(t);
    t.AddFieldDef(QStringLiteral("UF DESTINO"), ftString, 1000);
    t.AddFieldDef(QStringLiteral("Região"), ftString, 1000);
    t.CreateDataSet();
    const QString table = QStringLiteral("CLIENTES");
    // The 700 milliseconds are there to be lost: the document keeps whole seconds, and the reading
    // test checks that they come back as 0.
    t.AppendRecord({QStringLiteral("S-P"), QStringLiteral("SP"), 10, QStringLiteral("São Paulo"),
                    QStringLiteral("S"), table, 3,
                    QDateTime(QDate(2024, 1, 31), QTime(23, 59, 58, 700), Qt::UTC),
                    QStringLiteral("35"), QStringLiteral("Sudeste")});
    // The two targets differ on purpose: the first is NULL and the second an empty text, which a
    // layout has to keep apart.
    t.AppendRecord({QStringLiteral("R-J"), QStringLiteral("RJ"), 4, QVariant(), QStringLiteral("N"),
                    table, 3, QVariant(), QVariant(), QString()});
    // The description holds the characters that XML reserves, and the targets hold a trailing
    // blank and a line break. An XML reader turns a raw line break inside an attribute into a
    // blank, so it has to be written as a character reference to survive.
    t.AppendRecord({QStringLiteral("sp"), QStringLiteral("sp"), 1, QStringLiteral("x<&\"'"),
                    QStringLiteral("N"), table, 3,
                    QDateTime(QDate(2020, 2, 29), QTime(0, 0), Qt::UTC), QStringLiteral("35 "),
                    QStringLiteral("Sul\nnovo")});
}

TEST(FromToFile, theWindowsTableIsWrittenAsTheFixedDocument)
{
    TMemTable t;
    fillMappingTable(t);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    WriteAdbsDocument(t, buffer);
    // The comparison covers the whole text, so the order of the attributes and the layout of the
    // lines are fixed along with the values.
    EXPECT_EQ(QString::fromUtf8(bytes), QString::fromUtf8(readAll(fixture(QStringLiteral("adbs_v9.xml")))));
}

TEST(FromToFile, theThreeLayoutsReadToTheSameTable)
{
    ScopedFromToHome home;
    TMemTable written;
    fillMappingTable(written);
    // The version 9 document and the data packet are written here from one table; the version 8
    // file comes from the fixtures, as this test writes none.
    SaveFromToTable(written, home.filePath(QStringLiteral("v9.xml")));
    SaveToDataPacketFile(written, home.filePath(QStringLiteral("packet.xml")));

    for (const QString &path : {home.filePath(QStringLiteral("v9.xml")), fixture(QStringLiteral("adbs_v8.xml")),
                                home.filePath(QStringLiteral("packet.xml"))}) {
        SCOPED_TRACE(path.toStdString());
        TMemTable t;
        LoadFromToTable(path, t);
        // This has to stop the test on a difference, because the loops below use the field count
        // of one table to index the other.
        ASSERT_EQ(t.FieldCount(), written.FieldCount());
        for (int f = 0; f < t.FieldCount(); ++f) {
            EXPECT_EQ(t.Field(f).name, written.Field(f).name);
            EXPECT_EQ(t.Field(f).size, written.Field(f).size) << f;
        }
        ASSERT_EQ(t.RecordCount(), 3); // the deleted row of the older file is no row
        for (int r = 0; r < 3; ++r) {
            for (int f = 0; f < t.FieldCount(); ++f) {
                const QVariant a = written.valueAt(r, f);
                const QVariant b = t.valueAt(r, f);
                // NULL is compared on its own, since NULL and an empty text both turn into an
                // empty string and the text comparison below couldn't tell them apart.
                EXPECT_EQ(a.isNull(), b.isNull()) << r << "," << f;
                if (f == 7 && !a.isNull()) // the document keeps no milliseconds
                    EXPECT_EQ(b.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")),
                              a.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
                else if (!a.isNull())
                    EXPECT_EQ(b.toString(), a.toString()) << r << "," << f;
            }
        }
        // The data packet is left out because just the two document layouts are held to whole
        // seconds: 23:59:58.700 reads back as 23:59:58.000, cut and not rounded up.
        if (!path.endsWith(QLatin1String("packet.xml")))
            EXPECT_EQ(t.valueAt(0, 7).toDateTime().time().msec(), 0);
        EXPECT_EQ(t.valueAt(1, 9), QVariant(QString())); // an empty text is not NULL
        EXPECT_TRUE(t.valueAt(1, 8).isNull());
    }
}

// Follows the path of the engine: a setting in the repository names the file and the target
// fields, and loading by the setting's number returns the links.
TEST(FromToFile, theEngineReadsTheSameLinksFromEveryLayout)
{
    ScopedFromToHome home;
    TempDir dir;
    QSqlDatabase repo = openUserCodeRepository(dir.path());
    TMemTable written;
    fillMappingTable(written);
    SaveFromToTable(written, home.filePath(QStringLiteral("v9.xml")));
    SaveToDataPacketFile(written, home.filePath(QStringLiteral("packet.xml")));
    QFile::copy(fixture(QStringLiteral("adbs_v8.xml")), home.filePath(QStringLiteral("v8.xml")));
    // The blanks around Região have to be trimmed, while the one inside UF DESTINO belongs to the
    // name. The expected links show both.
    const QString fields = QStringLiteral("UF DESTINO|| Região ");
    // The first two settings store a bare file name and the third a full path, so both ways of
    // naming a file in the folder are covered.
    addFromToSetting(repo, 1, 1, 10, fields, QStringLiteral("v9.xml"));
    addFromToSetting(repo, 2, 1, 20, fields, QStringLiteral("v8.xml"));
    addFromToSetting(repo, 3, 1, 30, fields, home.filePath(QStringLiteral("packet.xml")));

    // Turns each link into one line, the key followed by its field and value pairs, so that the
    // three layouts can be compared with one expected list.
    const auto links = [&](int settingId) {
        QStringList out;
        for (const TDataFromTo &row : LoadFromToFile(settingId, repo, {}, 1)) {
            QStringList values;
            for (const TValueFromTo &v : row.Values)
                values.append(v.Campo + u'=' + v.Value);
            out.append(row.Key + u':' + values.join(u';'));
        }
        return out;
    };
    // RJ holds a NULL and an empty text with no change date: never linked, so no entry.
    const QStringList expected{QStringLiteral("SP:UF DESTINO=35;Região=Sudeste"),
                               QStringLiteral("sp:UF DESTINO=35 ;Região=Sul\nnovo")};
    // The key is the joined text SP and not the display S-P. The first row has S in its fifth
    // column and the third has N, and both are links; SP and sp stay two keys, and the blank after
    // 35 is kept.
    EXPECT_EQ(links(1), expected);
    EXPECT_EQ(links(2), expected);
    EXPECT_EQ(links(3), expected);
    removeConnection(repo);
}

TEST(FromToFile, namesAreEscapedAndReadBack)
{
    // A character that can't stand in the name is written as _0x, four hex digits and _. A digit
    // or a hyphen is escaped just at the start, where XML forbids it. A name that already looks
    // like an escape gets its first underscore escaped: without that, A_0x0020_B would read back
    // as A B. A_0x00 is too short to be taken for one and stays.
    const QList<QPair<QString, QString>> cases{
        {QStringLiteral("FCV_SOURCE"), QStringLiteral("FCV_SOURCE")},
        {QStringLiteral("UF DESTINO"), QStringLiteral("UF_0x0020_DESTINO")},
        {QStringLiteral("1CAMPO"), QStringLiteral("_0x0031_CAMPO")},
        {QStringLiteral("A1-b.c"), QStringLiteral("A1-b.c")},
        {QStringLiteral("-x"), QStringLiteral("_0x002d_x")},
        {QStringLiteral("Região"), QStringLiteral("Regi_0x00e3_o")},
        {QStringLiteral("a:b"), QStringLiteral("a_0x003a_b")},
        {QStringLiteral("A_0x0020_B"), QStringLiteral("A_0x005f_0x0020_B")}, // not a blank
        {QStringLiteral("A_0x00"), QStringLiteral("A_0x00")},
    };
    for (const auto &[name, encoded] : cases) {
        // Both directions are checked for each pair, since an encoding that two names shared would
        // lose one of them on reading.
        EXPECT_EQ(EncodeAdbsName(name), encoded);
        EXPECT_EQ(DecodeAdbsName(encoded), name);
    }
    // Files from elsewhere may write the hex digits in capitals.
    EXPECT_EQ(DecodeAdbsName(QStringLiteral("Regi_0x00E3_o")), QStringLiteral("Região"));
}

TEST(FromToFile, otherKindsOfValuesSurvive)
{
    TMemTable t;
    t.AddFieldDef(QStringLiteral("I"), ftLargeint);
    t.AddFieldDef(QStringLiteral("F"), ftFloat);
    t.AddFieldDef(QStringLiteral("B"), ftBoolean);
    t.AddFieldDef(QStringLiteral("D"), ftDate);
    t.AddFieldDef(QStringLiteral("T"), ftTime);
    t.AddFieldDef(QStringLiteral("M"), ftMemo);
    t.AddFieldDef(QStringLiteral("W"), ftWideMemo);
    t.AddFieldDef(QStringLiteral("X"), ftBlob);
    t.CreateDataSet();
    // Each value breaks under a careless conversion: the integer lies past 2^53, so a double would
    // change its last digit; 0.1 + 0.2 needs 17 significant digits; the memo holds a carriage
    // return that XML would normalise. The blob has a zero byte, hence its explicit length of 2.
    t.AppendRecord({qint64(-9007199254740993LL), 0.1 + 0.2, false, QDate(1850, 3, 1), QTime(23, 59, 58),
                    QStringLiteral("linha 1\r\nação"), QStringLiteral("ω\tz"), QByteArray("\x00\xff", 2)});
    // The memo is an empty text among NULLs and must not come back as one of them.
    t.AppendRecord({QVariant(), QVariant(), true, QVariant(), QVariant(), QString(), QVariant(), QVariant()});
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    WriteAdbsDocument(t, out);
    QBuffer in(&bytes);
    in.open(QIODevice::ReadOnly);
    QList<QVariantList> rows;
    // The reader hands over the fields through the first callback and the rows through the second,
    // one at a time. The fields aren't needed here, so the first does nothing.
    ReadAdbsDocument(in, [](const QList<TFieldDef> &) {}, [&](QVariantList &v) { rows.append(v); });
    ASSERT_EQ(rows.size(), 2);
    for (int f = 0; f < t.FieldCount(); ++f) {
        EXPECT_EQ(rows.at(0).at(f).toString(), t.valueAt(0, f).toString()) << f;
        EXPECT_EQ(rows.at(1).at(f).isNull(), t.valueAt(1, f).isNull()) << f;
    }
    // The blob is compared as bytes because its text form could hide a difference: 0xFF isn't
    // valid UTF-8.
    EXPECT_EQ(rows.at(0).at(7).toByteArray(), QByteArray("\x00\xff", 2));
    // Exact equality is meant here: the written digits have to lead back to the very same double.
    EXPECT_EQ(rows.at(0).at(1).toDouble(), 0.1 + 0.2);
}

TEST(FromToFile, damagedFilesFailNamingTheFileAndAFailedSaveKeepsTheOldOne)
{
    ScopedFromToHome home;
    const QString path = home.filePath(QStringLiteral("a.xml"));
    TMemTable good;
    fillMappingTable(good);
    SaveFromToTable(good, path);
    // The bytes of the good file are kept so that the failed save can be shown to have changed
    // none of them.
    const QByteArray before = readAll(path);

    TMemTable bad;
    bad.AddFieldDef(QStringLiteral("FCV_SOURCE"), ftString, 10);
    bad.CreateDataSet();
    // XML 1.0 has no way to write the character 1, not even as a reference, so this save fails on
    // its content.
    bad.AppendRecord({QStringLiteral("a\x01")});
    EXPECT_THROW(SaveFromToTable(bad, path), Error);
    EXPECT_EQ(readAll(path), before);
    // The folder falta doesn't exist, and saving reports that as an error and doesn't create it.
    EXPECT_THROW(SaveFromToTable(good, home.filePath(QStringLiteral("falta/a.xml"))), Error);

    // The damage goes from the outside in: a foreign root, a document cut off in the middle, a
    // text in an integer column and a thirteenth month, then content that isn't XML at all.
    const QList<QByteArray> damaged{
        "<memtable/>", "<ADBS Version=\"9\"><Manager><TableList><Table>",
        "<ADBS Version=\"9\"><Manager><TableList><Table><ColumnList><Column Name=\"N\" "
        "DataType=\"Int32\"/></ColumnList><TableRowList><Row><Original N=\"x\"/></Row>"
        "</TableRowList></Table></TableList></Manager></ADBS>",
        "<ADBS><Manager><TableList><Table><ColumnList><Column Name=\"D\" DataType=\"DateTime\"/>"
        "</ColumnList><TableRowList><Row><Original D=\"2024-13-01\"/></Row></TableRowList>"
        "</Table></TableList></Manager></ADBS>",
        "not xml",
        // A type that no reader knows, a size below zero.
        "<ADBS><Manager><TableList><Table><ColumnList><Column Name=\"Q\" DataType=\"Quantum\"/>"
        "</ColumnList><TableRowList><Row><Original Q=\"1\"/></Row></TableRowList>"
        "</Table></TableList></Manager></ADBS>",
        "<ADBS><Manager><TableList><Table><ColumnList><Column Name=\"S\" DataType=\"AnsiString\" "
        "Size=\"-5\"/></ColumnList><TableRowList><Row><Original S=\"a\"/></Row></TableRowList>"
        "</Table></TableList></Manager></ADBS>"};
    for (const QByteArray &content : damaged) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(content);
        // Closed before loading, so that the written bytes are in the file when the reader opens
        // it.
        file.close();
        // The table already holds a row of another layout. A load that fails has to leave it
        // alone, so the reader can't clear the table before the file has proved readable.
        TMemTable keep;
        keep.AddFieldDef(QStringLiteral("K"), ftInteger);
        keep.CreateDataSet();
        keep.AppendRecord({1});
        try {
            LoadFromToTable(path, keep);
            // Reached just when the load didn't throw; it prints the content that was wrongly
            // accepted.
            ADD_FAILURE() << content.constData();
        } catch (const Error &e) {
            EXPECT_TRUE(e.message().contains(path)) << e.message().toStdString();
        }
        EXPECT_EQ(keep.RecordCount(), 1);
    }

    // A file past the limit is refused before it is read.
    {
        // The file grows to one byte past the limit without its content being written out. It
        // still begins with the last damaged document, so the message has to be checked to tell
        // the refusal by size from a parse error.
        QFile file(path);
        ASSERT_TRUE(file.resize(FromToFileLimit + 1));
    }
    try {
        ReadFromToFile(path, [](const QList<TFieldDef> &) {}, [](QVariantList &) {});
        ADD_FAILURE() << "a file past the limit was read";
    } catch (const Error &e) {
        EXPECT_TRUE(e.message().contains(QStringLiteral("o limite é 128 MB")))
            << e.message().toStdString();
    }
}

TEST(FromToFile, linkedFilesStayInsideTheValueMappingFolder)
{
    ScopedFromToHome home;
    const QString folder = home.path() + QStringLiteral("/Depara");
    // Blanks around a name are cut and a relative name is taken from the folder, with any ..
    // resolved before the place is judged: sub/../b.xml ends inside and is accepted.
    EXPECT_EQ(FromToFilePath(QStringLiteral(" a.xml ")), folder + QStringLiteral("/a.xml"));
    EXPECT_EQ(FromToFilePath(QStringLiteral("sub/../b.xml")), folder + QStringLiteral("/b.xml"));
    EXPECT_EQ(FromToFilePath(folder + QStringLiteral("/c.xml")), folder + QStringLiteral("/c.xml"));
    // The reverse way: a full path inside the folder is stored relative to it, so the setting
    // doesn't depend on where the home folder lies.
    EXPECT_EQ(FromToStoredName(folder + QStringLiteral("/sub/d.xml")), QStringLiteral("sub/d.xml"));
    // Depara2 begins with the same letters as Depara, so a plain comparison of the beginnings
    // would let it pass. The single dot is the folder itself and not a file in it.
    for (const QString &outside : {QStringLiteral("../Tolvaren.key"), QStringLiteral("/etc/passwd"),
                                   home.path() + QStringLiteral("/Depara2/x.xml"), QStringLiteral(".")}) {
        EXPECT_THROW(FromToFilePath(outside), Error) << outside.toStdString();
        EXPECT_THROW(FromToStoredName(outside), Error) << outside.toStdString();
    }
    // A link inside the folder that leads out of it.
    TempDir elsewhere;
    // Opening for writing creates the empty file, so the link made next has a target that exists.
    QFile(elsewhere.filePath(QStringLiteral("x.xml"))).open(QIODevice::WriteOnly);
    ASSERT_TRUE(QFile::link(elsewhere.filePath(QStringLiteral("x.xml")), folder + QStringLiteral("/link.xml")));
    ASSERT_TRUE(QFile::link(elsewhere.path(), folder + QStringLiteral("/dir")));
    EXPECT_THROW(FromToFilePath(QStringLiteral("link.xml")), Error);
    // The file new.xml doesn't exist, so resolving the full path alone can't reveal where it
    // leads; the folder above it has to be resolved too.
    EXPECT_THROW(FromToFilePath(QStringLiteral("dir/new.xml")), Error);
}

} // namespace
