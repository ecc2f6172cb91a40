/*
 * Checks the conversions around field types: from a field kind and an engine to a type text, from
 * a text back to a kind, and from either to the short classes used for values. Input that cannot
 * be converted raises no exception; it gives an empty text, 0 or ftUnknown, and in general a
 * message goes to the global message sink. The fixture puts a recording sink in its place, so a
 * test can require silence for known input and an exact message for the rest.
 */
#include "common/messagesink.h"
#include "dialect/fieldtypes.h"

#include <gtest/gtest.h>

using namespace tolvaren;

namespace {

// setMessageSink returns the sink that was active, and TearDown puts it back. This must happen
// before m_sink is destroyed, or the global pointer would refer to a dead object in the next test.
class FieldTypes : public ::testing::Test
{
protected:
    void SetUp() override { m_previous = setMessageSink(&m_sink); }
    void TearDown() override { setMessageSink(m_previous); }

    // size has two meanings: the length of a text, but the number of decimals of an exact number.
    // A precision of 0 stands for one that is not known.
    TFieldInfo field(TFieldType kind, int size = 0, int precision = 0)
    {
        TFieldInfo f;
        f.name = QStringLiteral("F");
        f.dataType = kind;
        f.size = size;
        f.precision = precision;
        return f;
    }

    RecordingMessageSink m_sink;
    MessageSink *m_previous = nullptr;
};

} // namespace

TEST_F(FieldTypes, GenericTextFollowsTheEngineTable)
{
    struct Case
    {
        TFieldType kind;
        const char *engine;
        const char *expected;
    };
    // The same kind often has another text on another engine: ftWord is TINYINT on SQLServer but
    // WORD on Firebird. Each field gets size 40 and no precision, so only the text kinds show the
    // 40, and ftBCD gives a bare DECIMAL or BCD.
    const Case cases[] = {
        {ftWideString, "SyBase90", "STRING(40)"},
        {ftString, "Firebird", "STRING(40)"},
        {ftShortint, "MySQL", "TINYINT"},
        {ftWord, "SQLServer", "TINYINT"},
        {ftWord, "Firebird", "WORD"},
        {ftFMTBcd, "Oracle", "NUMBER"},
        {ftFMTBcd, "PostgreSQL", "CURRENCY"},
        {ftBCD, "Firebird", "DECIMAL"},
        {ftBCD, "ODBC", "BCD"},
        {ftExtended, "Firebird", "DECIMAL"},
        {ftExtended, "SQLServer", "CURRENCY"},
        {ftDateTime, "Oracle", "TIMESTAMP"},
        {ftDateTime, "SQLite", "DATETIME"},
        {ftTimeStamp, "Paradox", "DATETIME"},
        {ftTimeStamp, "PostgreSQL", "TIMESTAMP"},
        {ftTimeStampOffset, "SQLServer", "DATETIME"},
        {ftMemo, "Oracle", "CLOB"},
        {ftMemo, "MySQL", "BLOB"},
        {ftOraBlob, "Informix", "BLOB"},
        {ftGuid, "PostgreSQL", "UUID"},
        {ftGuid, "SQLServer", "UNIQUEIDENTIFIER"},
        {ftGuid, "Paradox", "GUID"},
        {ftLargeint, "CouchDB", "BIGINT"},
        // Binary kinds stay binary on every engine.
        {ftBytes, "SQLServer", "BLOB"},
        {ftBytes, "Firebird", "BLOB"},
        {ftVarBytes, "PostgreSQL", "BLOB"},
        {ftVarBytes, "Excel", "BLOB"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(GetFieldType(field(c.kind, 40), QLatin1String(c.engine)),
                  QLatin1String(c.expected))
            << fieldTypeName(c.kind).toStdString() << " on " << c.engine;
    // Known pairs must be converted in silence; a single entry here would mean that one of them
    // took the path for missing types.
    EXPECT_TRUE(m_sink.entries().isEmpty());
}

TEST_F(FieldTypes, ExactDecimalsCarryPrecisionAndScale)
{
    // The arguments are size 2 and precision 15, so the order turns round in the text
    // DECIMAL(15,2). A known precision adds the digits, and a scale of 0 is then written too, as
    // in BCD(9,0).
    EXPECT_EQ(GetFieldType(field(ftBCD, 2, 15), QStringLiteral("PostgreSQL")), "DECIMAL(15,2)");
    EXPECT_EQ(GetFieldType(field(ftBCD, 0, 9), QStringLiteral("SQLServer")), "BCD(9,0)");
    EXPECT_EQ(GetFieldDataType(QStringLiteral("DECIMAL(15,2)")), ftBCD);
    EXPECT_EQ(GetFieldDataType(QStringLiteral("BCD(9,0)")), ftBCD);
    // Class 2 is the numeric class, the same as for NUMBER and WORD, so the digits in parentheses
    // do not disturb the classification.
    EXPECT_EQ(GetFieldTypeRes(QStringLiteral("DECIMAL(15,2)")), 2);
    int precision = 0;
    int scale = 0;
    // An ASSERT, because precision and scale would still hold their initial zeros if nothing was
    // extracted.
    ASSERT_TRUE(ExtractFieldPrecision(QStringLiteral("DECIMAL(15,2)"), &precision, &scale));
    EXPECT_EQ(precision, 15);
    EXPECT_EQ(scale, 2);
    EXPECT_FALSE(ExtractFieldPrecision(QStringLiteral("INTEGER"), &precision, &scale));
    // Stored mappings that say DECIMAL alone keep their old meaning.
    EXPECT_EQ(GetFieldDataType(QStringLiteral("DECIMAL")), ftCurrency);
    EXPECT_TRUE(m_sink.entries().isEmpty());
}

TEST_F(FieldTypes, UnmappedKindsAndEnginesGiveEmptyTexts)
{
    // Informix has no entry for this kind although other engines do. The result is empty and the
    // message names the kind; ftVariant below is reported with another wording.
    EXPECT_EQ(GetFieldType(field(ftWideString, 40), QStringLiteral("Informix")), QString());
    // The size is asserted first because at(0) on an empty list is not allowed.
    ASSERT_EQ(m_sink.entries().size(), 1);
    EXPECT_EQ(m_sink.entries().at(0).text, "Tipo de campo [ftWideString] não encontrado.");
    // The recorder keeps collecting during a test, so it is cleared before the next count.
    m_sink.clear();

    EXPECT_EQ(GetFieldType(field(ftVariant), QStringLiteral("Firebird")), QString());
    ASSERT_EQ(m_sink.entries().size(), 1);
    EXPECT_EQ(m_sink.entries().at(0).kind, MessageSink::Kind::Error);
    EXPECT_EQ(m_sink.entries().at(0).text,
              "Tipo de campo: [ftVariant]. Não encontrado (GetFieldType). ");
    m_sink.clear();

    // Engine names compare exactly: no table, no message.
    EXPECT_EQ(GetFieldType(field(ftInteger), QStringLiteral("firebird")), QString());
    EXPECT_EQ(GetFieldType(field(ftInteger), QStringLiteral(" Firebird")), QString());
    EXPECT_TRUE(m_sink.entries().isEmpty());
}

TEST_F(FieldTypes, ValueClasses)
{
    // For values, memos and binary kinds count as text, S. F_GetFieldTypeSimple looks up a field
    // by its zero-based index and puts memos and blobs in a class of their own, BL.
    EXPECT_EQ(F_GetFieldType(ftMemo), "S");
    EXPECT_EQ(F_GetFieldType(ftBytes), "S");
    EXPECT_EQ(F_GetFieldType(ftVarBytes), "S");
    EXPECT_EQ(F_GetFieldType(ftLargeint), "I");
    EXPECT_EQ(F_GetFieldType(ftWord), "N");
    EXPECT_EQ(F_GetFieldType(ftTimeStamp), "TS");
    EXPECT_EQ(F_GetFieldType(ftDateTime), "DT");
    TFieldInfos fields = {field(ftMemo), field(ftString, 10), field(ftBlob)};
    EXPECT_EQ(F_GetFieldTypeSimple(fields, 0), "BL");
    EXPECT_EQ(F_GetFieldTypeSimple(fields, 1), "S");
    EXPECT_EQ(F_GetFieldTypeSimple(fields, 2), "BL");
    EXPECT_TRUE(m_sink.entries().isEmpty());

    // ftExtended has a type text on some engines but no value class, so the two conversions do not
    // cover the same kinds.
    EXPECT_EQ(F_GetFieldType(ftExtended), QString());
    ASSERT_EQ(m_sink.entries().size(), 1);
    EXPECT_EQ(m_sink.entries().at(0).text,
              "Tipo de campo: [ftExtended]. Não encontrado [F_GetFieldType]. ");
}

TEST_F(FieldTypes, HashAndTypeClasses)
{
    // The expected numbers follow from shifting the hash left by two bits and XORing the next
    // character. For DATE: 68, then 272 xor 65 = 337, 1348 xor 84 = 1296 and 5184 xor 69 = 5125.
    // The empty text stays at 0.
    EXPECT_EQ(HashText(QString()), 0u);
    EXPECT_EQ(HashText(QStringLiteral("DATE")), 5125u);
    EXPECT_EQ(HashText(QStringLiteral("TIME")), 4321u);
    EXPECT_EQ(HashText(QStringLiteral("TIMESTAMP")), 4441972u);
    EXPECT_EQ(HashText(QStringLiteral("CURRENCY")), 1351413u);

    struct Case
    {
        const char *text;
        int expected;
    };
    // The classes group texts under 0, whole numbers under 1, other numbers under 2 and large
    // objects under 8. DATE, DATETIME, TIMESTAMP and TIME each have a separate number, so a type
    // must not be recognised merely by how it begins.
    const Case cases[] = {{"STRING(80)", 0}, {"GUID", 0},     {"UUID", 0},      {"TINYINT", 1},
                          {"BIGINT", 1},     {"NUMBER", 2},   {"WORD", 2},      {"BOOLEAN", 3},
                          {"DATE", 4},       {"DATETIME", 5}, {"TIMESTAMP", 6}, {"TIME", 7},
                          {"CLOB", 8},       {"BLOB", 8}};
    for (const Case &c : cases)
        EXPECT_EQ(GetFieldTypeRes(QLatin1String(c.text)), c.expected) << c.text;
    EXPECT_TRUE(m_sink.entries().isEmpty());

    // 0 is both the text class and the answer for an unknown type, so only the message tells them
    // apart. The lower-case string(10) is unknown because the comparison respects case.
    EXPECT_EQ(GetFieldTypeRes(QStringLiteral("UNIQUEIDENTIFIER")), 0);
    EXPECT_EQ(GetFieldTypeRes(QStringLiteral("string(10)")), 0);
    ASSERT_EQ(m_sink.entries().size(), 2);
    EXPECT_EQ(m_sink.entries().at(1).text,
              "Tipo de campo: [string(10)]. Não encontrado [GetFieldTypeRes]. ");
}

TEST_F(FieldTypes, TypeTextsBackToKinds)
{
    // The way back is not an exact inverse: ftWord becomes TINYINT on SQLServer, but TINYINT
    // always comes back as ftShortint.
    EXPECT_EQ(GetFieldDataType(QStringLiteral("STRING(20)")), ftString);
    EXPECT_EQ(GetFieldDataType(QStringLiteral("DATETIME")), ftDateTime);
    EXPECT_EQ(GetFieldDataType(QStringLiteral("DATE")), ftDate);
    EXPECT_EQ(GetFieldDataType(QStringLiteral("TINYINT")), ftShortint);
    EXPECT_EQ(GetFieldDataType(QStringLiteral("NUMBER")), ftFMTBcd);
    EXPECT_TRUE(m_sink.entries().isEmpty());
    // CLOB and GUID are texts that GetFieldType itself produces, yet they have no kind to return
    // to and are reported.
    EXPECT_EQ(GetFieldDataType(QStringLiteral("CLOB")), ftUnknown);
    EXPECT_EQ(GetFieldDataType(QStringLiteral("GUID")), ftUnknown);
    ASSERT_EQ(m_sink.entries().size(), 2);
    EXPECT_EQ(m_sink.entries().at(0).text,
              "Tipo de campo: [CLOB]. Não encontrado [GetFieldDataType]. ");
}

TEST_F(FieldTypes, ExtractFieldSize)
{
    // Blanks around the text do not matter, and the number after the opening parenthesis is
    // enough: (12 gives 12 without a closing one. Two numbers, as in NUMERIC(15,2), give 0, since
    // that form belongs to ExtractFieldPrecision.
    EXPECT_EQ(ExtractFieldSize(QStringLiteral("  VARCHAR(255) ")), 255);
    EXPECT_EQ(ExtractFieldSize(QStringLiteral("STRING(10)")), 10);
    EXPECT_EQ(ExtractFieldSize(QStringLiteral("(12")), 12);
    EXPECT_EQ(ExtractFieldSize(QStringLiteral("INTEGER")), 0);
    EXPECT_EQ(ExtractFieldSize(QStringLiteral("NUMERIC(15,2)")), 0);
    EXPECT_EQ(ExtractFieldSize(QString()), 0);
}
