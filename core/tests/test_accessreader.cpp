// Access databases read through libmdb: values as the file stores them, the file's own
// column types and required flags, and its keys through the metadata routines.
#include "files/accessvalue.h"
#include "files/filesource.h"
#include "metadata/foreignkeys.h"
#include "metadata/primarykeys.h"
#include "metadata/tablemetadata.h"
#include "testsupport/testsupport.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QtEndian>
#include <cmath>
#include <limits>

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
inline void PrintTo(const QByteArray &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

TEST(AccessValues, DatesAreWallClockTextsOverTheWholeRange)
{
    const struct
    {
        double stored;
        const char *text;
    } cases[] = {
        {0.0, "1899-12-30 00:00:00"},
        {44532.0, "2021-12-02 00:00:00"},
        {43408.0, "2018-11-04 00:00:00"}, // midnight that a daylight-saving gap skips
        {44532.75, "2021-12-02 18:00:00"},
        // Before 1899 the day counts back and the time still forward.
        {-1.25, "1899-12-29 06:00:00"},
        {-0.5, "1899-12-30 12:00:00"},
        {-657434.0, "0100-01-01 00:00:00"},
        {2958465.0 + 86399.0 / 86400.0, "9999-12-31 23:59:59"},
        {1.0 + 1.5 / 86400.0, "1899-12-31 00:00:01.500"},
        {0.9999999999999, "1899-12-31 00:00:00"}, // rounds to the next midnight
        // Outside what Access stores: no text, never some other date.
        {2958466.0, ""},
        {-657435.0, ""},
        {-693592.0, ""}, // 02/01/0001
        {std::numeric_limits<double>::quiet_NaN(), ""},
    };
    for (const auto &c : cases)
        EXPECT_EQ(accessDateTimeText(c.stored), QByteArray(c.text)) << c.stored;
}

TEST(AccessValues, CurrencyAndDecimalAreExactTexts)
{
    EXPECT_EQ(accessCurrencyText(19955000), "1995.5000");
    EXPECT_EQ(accessCurrencyText(-1), "-0.0001");
    EXPECT_EQ(accessCurrencyText(0), "0.0000");
    EXPECT_EQ(accessCurrencyText(std::numeric_limits<qint64>::max()), "922337203685477.5807");
    EXPECT_EQ(accessCurrencyText(std::numeric_limits<qint64>::min()), "-922337203685477.5808");

    // Sign byte, then four little-endian words, the most significant first.
    const auto decimal = [](bool negative, unsigned __int128 magnitude, int scale) {
        unsigned char bytes[17] = {negative ? (unsigned char)0x80 : (unsigned char)0};
        for (int word = 0; word < 4; ++word)
            qToLittleEndian<quint32>(quint32(magnitude >> (32 * (3 - word))), bytes + 1 + word * 4);
        return accessDecimalText(bytes, scale);
    };
    EXPECT_EQ(decimal(false, 12345, 2), "123.45");
    EXPECT_EQ(decimal(true, 12345, 2), "-123.45");
    EXPECT_EQ(decimal(false, 5, 3), "0.005");
    EXPECT_EQ(decimal(true, 0, 2), "0.00");
    unsigned __int128 nines = 1;
    for (int i = 0; i < 28; ++i)
        nines *= 10;
    EXPECT_EQ(decimal(false, nines - 1, 10), "999999999999999999.9999999999");
    EXPECT_EQ(decimal(false, (unsigned __int128)1 << 64, 0), "18446744073709551616");
}

TEST(AccessValues, TextsInBothStoredForms)
{
    // Plain UTF-16LE.
    const QString accented = QStringLiteral("São \"José\"\\\r\n");
    const QByteArray plain(reinterpret_cast<const char *>(accented.utf16()), accented.size() * 2);
    EXPECT_EQ(accessUnicodeText(plain.constData(), plain.size()), accented);
    // Compressed: one byte a character until a zero byte switches to UTF-16 and back.
    const char compressed[] = "\xFF\xFE"
                              "Ab\xE3"
                              "\x00\x2D\x4E"
                              "\x00z";
    EXPECT_EQ(accessUnicodeText(compressed, sizeof compressed - 1), QStringLiteral("Abã中z"));
    EXPECT_EQ(accessUnicodeText("", 0), QString());

    const unsigned char guid[16] = {0x78, 0x56, 0x34, 0x12, 0x34, 0x12, 0x78, 0x56,
                                    0x9A, 0xBC, 0xDE, 0xF0, 0x01, 0x23, 0x45, 0x67};
    EXPECT_EQ(accessGuidText(guid), "{12345678-1234-5678-9ABC-DEF001234567}");
}

// An open Access source, removed again when the test ends.
class AccessSource : public ::testing::Test
{
protected:
    QSqlDatabase &open(const QString &path)
    {
        m_name = uniqueConnectionName(QStringLiteral("access"));
        m_db = openFileSource(tcAccess, path, {}, m_name);
        return m_db;
    }
    void TearDown() override
    {
        m_db = QSqlDatabase();
        if (!m_name.isEmpty())
            QSqlDatabase::removeDatabase(m_name);
    }
    QList<QVariantList> rows(const QString &sql) { return queryRows(m_db, sql); }
    // "NAME TYPE REQUIRED" per field, as the metadata routines report them.
    QStringList describe(const QString &table)
    {
        const QStringList names = GetFieldList(table, "Access", m_db, 1, "ACCDB", {});
        const QStringList types = GetFieldList(table, "Access", m_db, 2, "ACCDB", {});
        const QStringList required = GetFieldList(table, "Access", m_db, 3, "ACCDB", {});
        QStringList fields;
        for (int i = 0; i < names.size() && i < types.size() && i < required.size(); ++i)
            fields << names.at(i) + u' ' + types.at(i) + u' ' + required.at(i);
        return fields;
    }

    TempDir m_dir;
    QString m_name;
    QSqlDatabase m_db;
};

TEST_F(AccessSource, DatesOutsideTheOldToolsRangeArriveExact)
{
    open(copyFixture("access/DateTestDatabase.mdb", m_dir.path()));
    // The export tool printed the dates of rows 2 to 4 as "1900-01-00".
    const auto read = rows("SELECT IDCol, DateTimeCol, DateCol, TimeCol, LongTextCol, "
                           "ShortTextCol FROM [DateTest] ORDER BY IDCol");
    ASSERT_EQ(read.size(), 6);
    const QStringList expected[] = {
        {"2021-12-02 00:00:00", "2021-12-02 00:00:00", "2021-12-02 00:00:00"},
        {"9999-01-01 00:00:00", "9999-01-01 00:00:00", "9999-01-01 00:00:00"},
        {"1898-01-01 00:00:00", "1899-01-01 00:00:00", "1900-01-01 00:00:00"},
        {"0632-01-01 00:00:00", "0633-01-01 00:00:00", "0634-01-01 00:00:00"},
    };
    for (int row = 0; row < 4; ++row) {
        EXPECT_EQ(read[row][0].toLongLong(), row + 1);
        for (int column = 0; column < 3; ++column)
            EXPECT_EQ(read[row][column + 1].toString(), expected[row].at(column)) << row + 1;
    }
    EXPECT_EQ(read[1][4].toString(), "Year 9999");
    EXPECT_EQ(read[4][4].toString(), "Escaped new line \\r\\n in field");
    EXPECT_EQ(read[5][4].toString(), "New line\r\nin field");
    EXPECT_EQ(read[5][5].toString(), "No new line");

    EXPECT_EQ(describe("DateTest"),
              QStringList({"IDCol INTEGER N", "DateTimeCol DATETIME N", "DateCol DATETIME N",
                           "TimeCol DATETIME N", "LongTextCol BLOB N",
                           "ShortTextCol STRING(255) N"}));
}

TEST_F(AccessSource, DeclaredTypesKeysAndExactValues)
{
    open(copyFixture("access/ASampleDatabase.accdb", m_dir.path()));
    EXPECT_EQ(GetTableNames(m_db, "Access", 0, "ACCDB", {}), QStringList({"Asset Items"}));
    EXPECT_EQ(describe("Asset Items"),
              QStringList({"Asset No STRING(5) N", "Asset Category STRING(20) N",
                           "Make STRING(25) N", "Model STRING(25) N",
                           "Description STRING(40) N", "Owner STRING(20) N",
                           "Serial No STRING(15) N", "Acquired DATETIME N",
                           "Cost CURRENCY N", "Warranty INTEGER N", "Tax Scale STRING(1) N",
                           "Supplier No STRING(5) N", "Comments BLOB N"}));

    // Values as the export tool shows them; Currency as exact text, never a double.
    const auto read = rows("SELECT [Asset No], Acquired, Cost, Warranty, [Tax Scale], Comments "
                           "FROM [Asset Items] WHERE [Asset No] IN ('30050', '30118') "
                           "ORDER BY 1");
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0][1].toString(), "1997-09-02 00:00:00");
    EXPECT_EQ(read[0][2].typeId(), QMetaType::QString);
    EXPECT_EQ(read[0][2].toString(), "1995.5000");
    EXPECT_EQ(read[0][3], QVariant(qlonglong(12)));
    EXPECT_EQ(read[1][2].toString(), "3425.5000");
    EXPECT_TRUE(read[1][4].isNull());
    EXPECT_TRUE(read[1][5].isNull());
    // Comparisons still see the numbers behind the texts.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM [Asset Items] WHERE Cost > 5000")[0][0].toInt(), 4);
    EXPECT_EQ(rows("SELECT COUNT(*) FROM [Asset Items]")[0][0].toInt(), 65);

    const PrimaryKeyInfo key = GetPrimaryKeyFields(m_db, "Access", "[Asset Items]", {}, {}, {});
    EXPECT_EQ(key.fields, "Asset No");
    EXPECT_EQ(key.name, "PrimaryKey");
    EXPECT_TRUE(GetForeignKeys(m_db, "Asset Items", "Access", {}, {}, {})->IsEmpty());
}

TEST_F(AccessSource, RelationshipsReadAsForeignKeys)
{
    // The only relationships the fixtures hold are between the engine's own tables.
    open(copyFixture("access/DateTestDatabase.mdb", m_dir.path()));
    auto keys = GetForeignKeys(m_db, "MSysNavPaneGroups", "Access", {}, {}, {});
    ASSERT_EQ(keys->RecordCount(), 1);
    keys->First();
    EXPECT_EQ(keys->FieldValue("TABELAATUAL").toString(), "MSysNavPaneGroups");
    EXPECT_EQ(keys->FieldValue("CAMPOATUAL").toString(), "GroupCategoryID");
    EXPECT_EQ(keys->FieldValue("NOMEFKATUAL").toString(),
              "MSysNavPaneGroupCategoriesMSysNavPaneGroups");
    EXPECT_EQ(keys->FieldValue("NOMETABORGFK").toString(), "MSysNavPaneGroupCategories");
    EXPECT_EQ(keys->FieldValue("NOMECAMPORGFK").toString(), "Id");
    EXPECT_EQ(keys->FieldValue("CASCADEUPDATE").toString(), "CASCADE");
    EXPECT_EQ(keys->FieldValue("CASCADEDELETE").toString(), "CASCADE");
    EXPECT_EQ(BuildForeignKeyScript(*keys, "PostgreSQL", "MSysNavPaneGroups", "Access", "Normal",
                                    {})
                  .count(QStringLiteral("FOREIGN KEY")),
              1);
}

// A copy of the sample file changed in two bytes: the column descriptor of "Tax Scale"
// retyped from Text to Yes/No (whose values live in the row's null mask), and the
// "Required" property of "Description" set.
QString patchedSample(const QString &folder)
{
    const QString path = copyFixture("access/ASampleDatabase.accdb", folder);
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return {};
    QByteArray bytes = file.readAll();
    const qsizetype typeByte = 0x2a145;
    const qsizetype requiredValue = 0x6aba8;
    // Guard against another file under the same name: type Text, column 10, two bytes long;
    // a Boolean property value "no".
    if (bytes.mid(typeByte, 7) != QByteArray::fromHex("0a590600000a00") ||
        bytes.mid(typeByte + 23, 2) != QByteArray::fromHex("0200") ||
        bytes.at(requiredValue) != 0 || bytes.at(requiredValue - 6) != 1)
        return {};
    bytes[typeByte] = 0x01;
    bytes[requiredValue] = 0x01;
    file.seek(0);
    file.write(bytes);
    return path;
}

TEST_F(AccessSource, YesNoAndRequiredColumns)
{
    const QString path = patchedSample(m_dir.path());
    ASSERT_FALSE(path.isEmpty()) << "the sample fixture is not the expected file";
    open(path);
    const QStringList fields = describe("Asset Items");
    ASSERT_EQ(fields.size(), 13);
    EXPECT_EQ(fields[4], "Description STRING(40) S");
    EXPECT_EQ(fields[10], "Tax Scale BOOLEAN S");
    EXPECT_EQ(fields[0], "Asset No STRING(5) N");

    const auto read = rows("SELECT [Asset No], [Tax Scale] FROM [Asset Items] "
                           "WHERE [Asset No] IN ('30050', '30118') ORDER BY 1");
    ASSERT_EQ(read.size(), 2);
    EXPECT_EQ(read[0][1], QVariant(qlonglong(1)));
    EXPECT_EQ(read[1][1], QVariant(qlonglong(0)));
}

TEST_F(AccessSource, ScansOfOneTableMayRunTogether)
{
    open(copyFixture("access/DateTestDatabase.mdb", m_dir.path()));
    // Each scan reads through its own handle: a self-join pairs every row with every row.
    EXPECT_EQ(rows("SELECT COUNT(*) FROM DateTest a, DateTest b WHERE a.IDCol <= b.IDCol")[0][0]
                  .toInt(),
              21);
    EXPECT_EQ(rows("SELECT a.ShortTextCol FROM DateTest a JOIN DateTest b ON b.IDCol = "
                   "a.IDCol + 1 WHERE b.IDCol = 2")[0][0]
                  .toString(),
              "Hello");
}

} // namespace
