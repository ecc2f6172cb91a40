// Target value formatting: a field's user-code result as a literal or a bound value, binary
// results as parameters, row placeholders, the previous-record list, pictures, identity
// switches, opening the source and the first page of a paged query.
#include "code/codeimplement.h"
#include "code/coderecord.h"
#include "common/error.h"
#include "db/rowreader.h"
#include "format/fieldformat.h"
#include "format/variant.h"
#include "memtable/memtable.h"
#include "usercodefixture.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Wraps one Pascal expression as the body of a field's fMain. The expression lands on the third
// line of the generated code, after the header and begin, which is the line number the runtime
// error test expects. Since a semicolon is added after it, an expression may carry further
// statements, as "1; Skip := True" does.
QString fMainOf(const QString &expr)
{
    return QStringLiteral("function fMain(_AValue: Variant): Variant;\nbegin\n  Result := %1;\nend;")
        .arg(expr);
}

// Shared setup for most field tests: a code host, a row with one text, one integer, one blob and
// one date-time column, and a context tying them together. The context keeps raw pointers to this
// object's own members, so a copied Fixture would still point at the original's host and row.
struct Fixture
{
    TCodeImplement host{{}, 0, 0, {}, 701, true};
    TVariantRecord row{{QStringLiteral("ID"), QStringLiteral("NOME"), QStringLiteral("FOTO"),
                        QStringLiteral("QUANDO")},
                       {ftInteger, ftWideString, ftBlob, ftDateTime}};
    TFieldCodeContext context;
    Fixture()
    {
        // Values follow the order of the column names above. The byte array is given its length
        // because it holds raw bytes rather than text.
        row.setValues({5, QStringLiteral("Ana"), QByteArray("\x01\x02", 2),
                       QDateTime(QDate(1989, 10, 15), QTime(0, 0), Qt::UTC)});
        context.host = &host;
        context.row = &row;
        context.targetEngine = QStringLiteral("PostgreSQL");
    }
    // Runs one expression through FormatFieldValue and returns the literal it leaves in the in/out
    // argument. An empty engine keeps the PostgreSQL target set by the constructor, and the skip
    // flag, has flag and parameters are dropped because the callers compare text only.
    QString literal(const QString &expr, int type, int mode = 0, const QString &engine = {},
                    const QString &source = QStringLiteral("NOME"))
    {
        TFieldCode field{QStringLiteral("S"), fMainOf(expr), QStringLiteral("ALVO"), source, type};
        // Work on a copy, so the mode and engine of one case do not leak into the next call on the
        // same fixture.
        TFieldCodeContext c = context;
        c.literalMode = mode;
        if (!engine.isEmpty())
            c.targetEngine = engine;
        // Start from a recognisable old literal: if the call left its argument alone, 'antes'
        // would come back and the comparison would fail instead of passing by luck.
        QString out = QStringLiteral("'antes'");
        bool skip = false, has = false;
        TParamDictionary params;
        FormatFieldValue(field, c, {}, false, out, skip, has, params);
        return out;
    }
};

// Table of conversions from what the code returns to the text written into the target's SQL. The
// same result can give different text depending on the field type, the literal mode and the
// engine, so each case names all of them.
TEST(FormatFieldValue, theResultBecomesTheLiteralOfTheFieldsType)
{
    Fixture f;
    struct Case
    {
        const char *expr;
        int type;
        int mode;
        // An empty string means the fixture's own target, PostgreSQL.
        const char *engine;
        const char *literal;
    };
    // Mode 1 drops the surrounding quotes: 'texto' comes out as texto. The Oracle date case shows
    // the exception, where the function call is the same in modes 0 and 1. Decimal commas become
    // points, so '3,14' gives 3.14, and type 7 keeps only the time part, so '15/10/1989 10:20:30'
    // gives '10:20:30'.
    const Case cases[] = {
        // PostgreSQL (the fixture's target): E'' reads the doubled backslash as itself
        // whatever standard_conforming_strings says.
        {"'O''Brien \\ ok'", 0, 0, "", "E'O''Brien \\\\ ok'"},
        {"'O''Brien \\ ok'", 0, 0, "MySQL", "'O''Brien \\\\ ok'"},
        {"'texto'", 0, 1, "", "texto"},
        {"''", 0, 0, "", "''"},          // an empty text is written, not NULL
        {"Null", 0, 0, "", "NULL"},
        {"Unassigned", 4, 0, "", "NULL"},
        {"0", 1, 0, "", "0"},             // 0 is written, not NULL
        {"'42'", 1, 0, "", "42"},
        {"'3,14'", 2, 0, "", "3.14"},
        {"0.0", 2, 0, "", "0"},
        {"False", 3, 0, "", "False"},
        {"'15/10/1989 10:00:00'", 5, 0, "", "'15/10/1989 10:00:00'"},
        {"'15/10/1989'", 6, 0, "Oracle", "TO_DATE('15/10/1989', 'YYYY-MM-DD')"},
        {"'15/10/1989 10:00'", 6, 0, "Oracle",
         "TO_TIMESTAMP('15/10/1989 10:00', 'YYYY-MM-DD HH24:MI:SS.FF')"},
        {"'15/10/1989 10:00'", 6, 1, "Oracle",
         "TO_TIMESTAMP('15/10/1989 10:00', 'YYYY-MM-DD HH24:MI:SS.FF')"},
        {"'15/10/1989 10:00'", 6, 1, "", "15/10/1989 10:00"},
        {"'10:20'", 7, 0, "", "'10:20'"},
        {"'15/10/1989 10:20:30'", 7, 0, "", "'10:20:30'"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(f.literal(QString::fromUtf8(c.expr), c.type, c.mode, QString::fromUtf8(c.engine)),
                  QString::fromUtf8(c.literal))
            << c.expr << " type " << c.type;

    // A text that is no number cannot be an integer or decimal literal.
    EXPECT_THROW(f.literal(QStringLiteral("'1); DROP TABLE X; --'"), 1), Error);
    // The same rule for type 2: a text that cannot be read as a number raises an error rather than
    // being quoted or passed through, since the literal goes into the statement without quotes.
    EXPECT_THROW(f.literal(QStringLiteral("'abc'"), 2), Error);
    // A Boolean field given a text gets it quoted.
    EXPECT_EQ(f.literal(QStringLiteral("'S'"), 3), QStringLiteral("'S'"));
}

// Currency is a 64-bit integer counting ten-thousandths, so its largest value is
// 922337203685477.5807. A double has 53 bits of precision and cannot hold these amounts exactly,
// so a detour through floating point anywhere between column, script and literal would break the
// first cases.
TEST(FormatFieldValue, anExactDecimalColumnReadIntoACurrencyComesBackExact)
{
    Fixture f;
    TVariantRecord row{{QStringLiteral("VALOR")}, {ftFMTBcd}};
    // Redirect the context to this one-column row before anything runs. It stores a pointer, so
    // the values set later inside the lambda are seen without touching the context again.
    f.context.row = &row;
    struct Case
    {
        const char *column;
        const char *expr;
        int type;
        const char *literal;
    };
    // Both ends of the range are covered. 12.34565 is 123456.5 ten-thousandths, and the tie goes
    // to the even 123456, giving 12.3456. For type 0 the same amount is written as quoted text
    // with a decimal comma, while type 2 uses a point. Trailing zeros are dropped, as in
    // 922337203685477.58.
    const Case cases[] = {
        {"922337203685477.5806", "c + 0.0001", 2, "922337203685477.5807"},
        {"-922337203685477.5808", "c", 2, "-922337203685477.5808"},
        {"-922337203685477.5808", "c", 0, "'-922337203685477,5808'"},
        {"0.1", "c * 3", 2, "0.3"},
        {"12.34565", "c", 2, "12.3456"}, // a fifth decimal rounds half to even
        {"92233720368547.7580", "c * 10", 2, "922337203685477.58"},
    };
    // Loads the column text into the row, then runs code that assigns it to a Currency variable
    // before evaluating the expression. The assignment is what puts the value through the
    // fixed-point conversion, which fMainOf alone would not do.
    auto run = [&](const char *column, const char *expr, int type) {
        row.setValues({QString::fromLatin1(column)});
        const QString code = QStringLiteral(
            "function fMain(_AValue: Variant): Variant;\nvar c: Currency;\nbegin\n"
            "  c := _AValue;\n  Result := %1;\nend;").arg(QString::fromLatin1(expr));
        TFieldCode field{QStringLiteral("S"), code, QStringLiteral("ALVO"), QStringLiteral("VALOR"),
                         type};
        QString out;
        bool skip = false, has = false;
        TParamDictionary params;
        FormatFieldValue(field, f.context, {}, false, out, skip, has, params);
        return out;
    };
    for (const Case &c : cases)
        EXPECT_EQ(run(c.column, c.expr, c.type), QString::fromLatin1(c.literal)) << c.column << " " << c.expr;
    // Past the range the code fails instead of writing a wrapped value.
    EXPECT_THROW(run("922337203685477.5807", "c + 0.0001", 2), Error);
}

// Covers which value reaches _AValue. A plain default wins over the row, a mapped field receives
// the mapped value, a default built from row placeholders hands over the literal already computed,
// and with no default the source column is read.
TEST(FormatFieldValue, whatFMainReceivesFollowsTheDefaultAndTheMapping)
{
    Fixture f;
    // The code wraps its argument in angle brackets, so the result shows exactly what was
    // received. The argument current plays the literal already built for the field, passed in
    // through the in/out parameter.
    auto run = [&](const QVariant &def, bool mapped, const QString &current) {
        TFieldCode field{QStringLiteral("S"), fMainOf(QStringLiteral("'<' + VarToStr(_AValue) + '>'")),
                         QStringLiteral("ALVO"), QStringLiteral("NOME"), 0, def};
        QString out = current;
        bool skip = false, has = false;
        TParamDictionary params;
        FormatFieldValue(field, f.context, QStringLiteral("mapeado"), mapped, out, skip, has, params);
        return out;
    };
    EXPECT_EQ(run(QStringLiteral("fixo"), false, QStringLiteral("'x'")), QStringLiteral("'<fixo>'"));
    EXPECT_EQ(run(QStringLiteral("{<NOME>}"), true, QStringLiteral("'x'")), QStringLiteral("'<mapeado>'"));
    // Here the default contains a row placeholder, so the code gets the current literal, atual,
    // and not the default's own text.
    EXPECT_EQ(run(QStringLiteral("[<:ID:> || 'a']"), false, QStringLiteral("atual")),
              QStringLiteral("'<atual>'"));
    EXPECT_EQ(run(QVariant(), false, QStringLiteral("'x'")), QStringLiteral("'<Ana>'"));
    // An inactive code leaves the literal alone.
    TFieldCode off{QStringLiteral("N"), fMainOf(QStringLiteral("1")), QStringLiteral("ALVO")};
    // The first member of the field is "N" here, against "S" in the active ones. The text must
    // survive even though the code would return 1.
    QString out = QStringLiteral("igual");
    bool skip = false, has = false;
    TParamDictionary params;
    FormatFieldValue(off, f.context, {}, false, out, skip, has, params);
    EXPECT_EQ(out, QStringLiteral("igual"));
}

// Type 8 results leave a parameter name in the literal and put the content in the dictionary. The
// steps share one dictionary and depend on their order, because the repeated key is only
// meaningful once the earlier call has filled it.
TEST(FormatFieldValue, binaryResultsBecomeParametersAndTheFirstTextOfAKeyStays)
{
    Fixture f;
    TParamDictionary params;
    bool skip = false, has = false;
    QString out;
    // Code over a blob source receives its Base64 and hands Base64 back.
    TFieldCode blob{QStringLiteral("S"), fMainOf(QStringLiteral("_AValue")), QStringLiteral("ALVO"),
                    QStringLiteral("FOTO"), 8};
    FormatFieldValue(blob, f.context, {}, false, out, skip, has, params);
    EXPECT_TRUE(has);
    EXPECT_EQ(out, QStringLiteral(":_B64_FOTO"));
    // The row's two bytes, 01 02, are AQI= in Base64. FOTO is a blob column, so the code's result
    // is taken as Base64 without any marker in front.
    EXPECT_EQ(params.value(QStringLiteral(":_B64_FOTO")), QStringLiteral("AQI="));

    // ARQ is not a blob column of the row, so the marker at the start of the text is what declares
    // the rest to be Base64. It is removed before the value is stored, and the parameter name
    // gains the _B64_ prefix.
    TFieldCode marked{QStringLiteral("S"), fMainOf(QStringLiteral("'_@BINARYZARN@_QUJD'")),
                      QStringLiteral("ALVO"), QStringLiteral("ARQ"), 8};
    FormatFieldValue(marked, f.context, {}, false, out, skip, has, params);
    EXPECT_EQ(out, QStringLiteral(":_B64_ARQ"));
    EXPECT_EQ(params.value(QStringLiteral(":_B64_ARQ")), QStringLiteral("QUJD"));
    // Same source name as before with different content, so it maps to the same key. The entry
    // already there is kept and the new text is discarded.
    TFieldCode again{QStringLiteral("S"), fMainOf(QStringLiteral("'_@BINARYZARN@_WFla'")),
                     QStringLiteral("ALVO"), QStringLiteral("ARQ"), 8};
    FormatFieldValue(again, f.context, {}, false, out, skip, has, params);
    EXPECT_EQ(params.value(QStringLiteral(":_B64_ARQ")), QStringLiteral("QUJD"));

    // With neither a blob source nor the marker, the result is ordinary text: the parameter is
    // named after the source without the _B64_ prefix, and the text is stored as it is.
    TFieldCode text{QStringLiteral("S"), fMainOf(QStringLiteral("'texto longo'")), QStringLiteral("ALVO"),
                    QStringLiteral("OBS"), 8};
    FormatFieldValue(text, f.context, {}, false, out, skip, has, params);
    EXPECT_EQ(out, QStringLiteral(":OBS"));
    EXPECT_EQ(params.value(QStringLiteral(":OBS")), QStringLiteral("texto longo"));
    // Binary values exported as texts stay texts.
    TFieldCodeContext asText = f.context;
    // Set on a copy, so the shared context keeps producing parameters. The same field that just
    // gave :OBS now gives a quoted literal.
    asText.blobAsText = true;
    FormatFieldValue(text, asText, {}, false, out, skip, has, params);
    EXPECT_EQ(out, QStringLiteral("'texto longo'"));
}

// FieldCodeValue is the counterpart for bound parameters: it returns a variant instead of SQL
// text, so numbers stay numbers, Null stays distinct from an empty text, and Base64 is decoded to
// bytes.
TEST(FieldCodeValue, boundValuesKeepTheirKindAndBinaryComesBackAsBytes)
{
    Fixture f;
    bool skip = false;
    // The lambda captures skip by reference, so all the calls share one flag just as the fields of
    // one row would. The later checks on skip rely on that.
    auto bound = [&](const QString &expr, int type, const QVariant &value) {
        TFieldCode field{QStringLiteral("S"), fMainOf(expr), QStringLiteral("ALVO"), QStringLiteral("FOTO"), type};
        return FieldCodeValue(field, f.context, value, skip);
    };
    // The length is passed explicitly because the first byte is zero: without it the array would
    // be built as a C string and end up empty.
    EXPECT_EQ(bound(QStringLiteral("_AValue"), 8, QByteArray("\x00\xFF", 2)), QVariant(QByteArray("\x00\xFF", 2)));
    EXPECT_EQ(bound(QStringLiteral("fLoadFileBinary('x') + '_@BINARYZARN@_QUJD'"), 8, QVariant()),
              QVariant(QByteArray("ABC")));
    // Zero and the empty text are real values and must not turn into null. Only the explicit Null
    // below does.
    EXPECT_EQ(bound(QStringLiteral("0"), 1, 7), QVariant(0));
    EXPECT_EQ(bound(QStringLiteral("''"), 0, 7), QVariant(QString()));
    EXPECT_TRUE(VarIsNull(bound(QStringLiteral("Null"), 0, 7)));
    // A decimal written with a comma, as the literal path takes it; the text given to the
    // code and returned by it stays as the caller holds it.
    const QVariant given(QStringLiteral(" 3,14 "));
    // The text is trimmed and its comma becomes a point, but it stays a text rather than becoming
    // a double, so no digits are lost to binary rounding.
    EXPECT_EQ(bound(QStringLiteral("_AValue"), 2, given), QVariant(QStringLiteral("3.14")));
    EXPECT_EQ(given, QVariant(QStringLiteral(" 3,14 ")));
    // The trailing zero written by the format survives, which shows the text was not converted to
    // a number and back.
    EXPECT_EQ(bound(QStringLiteral("FormatFloat('0.00', 1234.5)"), 2, 1),
              QVariant(QStringLiteral("1234.50")));
    // The result for a blob source has to be valid Base64. Text that cannot be decoded raises an
    // error instead of being bound as raw characters.
    EXPECT_THROW(bound(QStringLiteral("'não é base64!'"), 8, QByteArray("a")), Error);
    // Skip set by any field of the row stays set.
    EXPECT_FALSE(skip);
    // The generated line reads "Result := 1; Skip := True;", so the code sets the flag itself. The
    // next field does not touch it, and the flag must still be true afterwards.
    bound(QStringLiteral("1; Skip := True"), 1, 1);
    EXPECT_TRUE(skip);
    bound(QStringLiteral("1"), 1, 1);
    EXPECT_TRUE(skip);
    // A runtime error names the field, the line and the column in the field's code.
    try {
        // The divisor is 3 - 3 = 0 and depends on the argument, so the failure comes while the
        // code runs. Without the exception, the FAIL below ends the test.
        bound(QStringLiteral("1 div (_AValue - _AValue)"), 1, 3);
        FAIL();
    } catch (const TUserCodeError &e) {
        EXPECT_EQ(e.field(), QStringLiteral("ALVO"));
        EXPECT_EQ(e.line(), 3);
        EXPECT_TRUE(e.message().contains(QStringLiteral("campo ALVO, linha 3")));
    }
}

// Covers substitution of row values: texts and dates are quoted, numbers are not, and a quote
// inside a text is doubled. Blanks inside the markers are ignored, and brackets around a
// placeholder disappear with it.
TEST(FillRowPlaceholders, rowValuesReplaceTheirPlaceholdersAsLiterals)
{
    TVariantRecord row({QStringLiteral("ID"), QStringLiteral("NAME"), QStringLiteral("VAL"),
                        QStringLiteral("D"), QStringLiteral("EMPTY"), QStringLiteral("NID"), QStringLiteral("ND")},
                       {ftInteger, ftWideString, ftFloat, ftDate, ftWideString, ftInteger, ftDate});
    // The name itself contains a placeholder. It must come out untouched, which proves that
    // inserted values are not scanned again; otherwise the 5 would appear inside the quoted name.
    row.setValues({5, QStringLiteral("Ana <:ID:> d'Ávila"), 2.5, QDate(1850, 3, 1), QVariant(), QVariant(), QVariant()});
    TPlaceholderContext c;
    c.row = &row;
    c.targetEngine = QStringLiteral("PostgreSQL");
    EXPECT_EQ(FillRowPlaceholders(QStringLiteral("[<:ID:>] || <:NAME:> || <: ID :> || <:VAL:> || <:D:>"), c),
              QStringLiteral("5 || 'Ana <:ID:> d''Ávila' || 5 || 2.5 || '1850-03-01'"));
    // Nulls depend on the column type: the empty text gives '', the integer gives nothing at all,
    // and the date gives '1899-12-30'. That is why two bars stand side by side in the expected
    // string.
    EXPECT_EQ(FillRowPlaceholders(QStringLiteral("<:EMPTY:>|<:NID:>|<:ND:>"), c),
              QStringLiteral("''||'1899-12-30'"));
    EXPECT_EQ(FillRowPlaceholders(QString(), c), QString());
    // A name that is not a column of the row is an error, unlike an unknown @ variable, which is
    // left in the text and only logged.
    EXPECT_THROW(FillRowPlaceholders(QStringLiteral("<:NADA:>"), c), Error);
}

// Variables written as @NAME are looked up in a repository table, which the test creates with a
// single entry, LOJA. Row placeholders and variables are resolved in the same call.
TEST(FillRowPlaceholders, variablesAreReplacedAndAnUnknownOneIsReported)
{
    TempDir dir;
    QSqlDatabase repo = openFirebird(createFirebirdDatabase(dir.path()));
    execSql(repo, QStringLiteral(
        "CREATE TABLE ZARN_VARIAVEIS (ZARN_VARIAVEIS_ID INTEGER NOT NULL, ZARN_VARIAVEIS_TIPO INTEGER NOT NULL, "
        "ZARN_VARIAVEIS_VAR VARCHAR(100) NOT NULL, ZARN_VARIAVEIS_DESC VARCHAR(500), ZARN_VARIAVEIS_TYPE CHAR(1) NOT NULL, "
        "ZARN_VARIAVEIS_VALOR VARCHAR(10000) NOT NULL, ZARN_CONVERSAO_ID INTEGER)"));
    execSql(repo, QStringLiteral("INSERT INTO ZARN_VARIAVEIS VALUES (1, 1, 'LOJA', '', 'C', 'Centro', NULL)"));
    TVariantRecord row({QStringLiteral("ID")}, {ftInteger});
    row.setValues({3});
    QStringList memo, schedule;
    TPlaceholderContext c;
    c.row = &row;
    c.replaceVariables = true;
    c.repository = repo;
    c.projectId = 1;
    c.threadId = 44;
    // The callback and the list are two separate log outputs, captured apart because they receive
    // the same message in a different order.
    c.memo = [&](const QString &l) { memo << l; };
    c.scheduleLog = &schedule;
    c.scheduled = true;
    EXPECT_EQ(FillRowPlaceholders(QStringLiteral("ID = <:ID:> AND LOJA = @LOJA"), c),
              QStringLiteral("ID = 3 AND LOJA = 'Centro'"));
    // Nothing may be logged while every variable is known. This also guarantees that the exact
    // comparison of memo below sees only the second call's lines.
    EXPECT_TRUE(memo.isEmpty());
    EXPECT_EQ(FillRowPlaceholders(QStringLiteral("ID = @NADA"), c), QStringLiteral("ID = @NADA"));
    const QString line = QStringLiteral("Existem Variáveis não encontrada na sintax informada Thread (44)");
    // The message carries the thread id from the context. The memo gets the line followed by a
    // blank one, while the schedule log gets the blank one first.
    EXPECT_EQ(memo, (QStringList{line, QString()}));
    EXPECT_EQ(schedule, (QStringList{QString(), line}));
    removeConnection(repo);
}

// Code of one row can read what a field held in the row before. The number 702 in the script is
// the one the host was created with, so the lookup reaches this host's list.
TEST(PriorValues, theCodeReadsThePreviousRecordsTexts)
{
    TCodeImplement host({}, 0, 0, {}, 702, true);
    TTableFieldCode table(host, QStringLiteral("PostgreSQL"));
    TVariantRecord row({QStringLiteral("ID"), QStringLiteral("NOME")}, {ftInteger, ftWideString});
    TFieldCode field{QStringLiteral("S"),
                     QStringLiteral("function fMain(_AValue: Variant): Variant;\nbegin\n"
                                    "  Result := VarToStr(_AValue) + '/' + fGetValueFieldPrior('NOME', 702);\nend;"),
                     QStringLiteral("ALVO"), QStringLiteral("NOME"), 0};
    // This field is recorded but not evaluated. Its entry comes from the default, " 9 ", stored
    // without the blanks.
    TFieldCode fixed{QStringLiteral("S"), fMainOf(QStringLiteral("1")), QStringLiteral("FIXO"), QString(), 1,
                     QStringLiteral(" 9 ")};
    QStringList seen;
    const QVariantList names{QStringLiteral("Ana"), QStringLiteral("O'Neil"), QVariant()};
    for (const QVariant &name : names) {
        // The order inside the loop matters: the value is computed before recordPrior overwrites
        // the entry, so the code still sees the previous row. Recording first would make each row
        // read itself.
        row.setValues({1, name});
        table.beginRow(row);
        bool skip = false;
        seen << table.value(field, name, skip).toString();
        table.recordPrior(field);
        table.recordPrior(fixed);
        table.endRow();
    }
    // The first row has no predecessor, so nothing follows the slash. The second reads Ana, and
    // the third, whose own name is null, reads O'Neil with its single quote, not the doubled form
    // of a SQL literal.
    EXPECT_EQ(seen, (QStringList{QStringLiteral("Ana/"), QStringLiteral("O'Neil/Ana"), QStringLiteral("/O'Neil")}));
    // Three rows and two fields leave two entries, not six: recording replaces a field's entry.
    // The first therefore holds the last row's null, kept as the word NULL.
    EXPECT_EQ(table.priorList().size(), 2);
    EXPECT_EQ(table.priorList().at(0).Value, QStringLiteral("NULL"));
    EXPECT_EQ(table.priorList().at(1).Campo, QStringLiteral("FIXO"));
    EXPECT_EQ(table.priorList().at(1).Value, QStringLiteral("9"));
}

// Conversion keeps the picture's dimensions. An absent value gives a null pointer, while bytes
// that are not a picture raise an error, so callers can tell an empty field from a damaged one.
TEST(Pictures, aJpegFieldBecomesAPngStream)
{
    auto png = JpegFieldToPngStream(pictureBytes(5, 4));
    ASSERT_TRUE(png);
    // The stream must be rewound after writing, or a reader starting at the current position would
    // get no bytes.
    EXPECT_EQ(png->pos(), 0);
    EXPECT_EQ(QImage::fromData(png->readAll(), "PNG").size(), QSize(5, 4));
    EXPECT_EQ(JpegFieldToPngStream(QVariant()), nullptr);
    EXPECT_THROW(JpegFieldToPngStream(QByteArray("not a picture")), Error);
}

// Separates three outcomes: a file under the folder gives its bytes, a missing one gives nullopt,
// and a name leading outside the folder raises an error.
TEST(Pictures, aFileNamedByARowIsReadOnlyUnderTheAllowedFolder)
{
    TempDir dir;
    QFile f(dir.filePath(QStringLiteral("foto.jpg")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("abc");
    // Close before reading back, because QFile buffers its writes and the bytes might not be on
    // disk yet.
    f.close();
    // Blanks around the name are removed before the path is built, so padded column values still
    // find their file.
    EXPECT_EQ(FlbFileBytes(QStringLiteral(" foto.jpg "), dir.path()), QByteArray("abc"));
    EXPECT_EQ(FlbFileBytes(QStringLiteral("falta.jpg"), dir.path()), std::nullopt);
    EXPECT_THROW(FlbFileBytes(QStringLiteral("../x.jpg"), dir.path()), Error);
    EXPECT_THROW(FlbFileBytes(QStringLiteral("/etc/hostname"), dir.path()), Error);
}

// PK selects the switch for explicit identity values and FK the one for constraint checking. Each
// has an on and an off form, and for FK, on means that checking is suspended.
TEST(IdentityInsert, onlySqlServerTablesAreSwitched)
{
    struct Case
    {
        const char *kind;
        bool on;
        const char *sql;
    };
    const Case cases[] = {
        {"PK", true, "SET IDENTITY_INSERT dbo.CLIENTES ON;"},
        {"PK", false, "SET IDENTITY_INSERT dbo.CLIENTES OFF;"},
        {"FK", true, "ALTER TABLE dbo.CLIENTES NOCHECK CONSTRAINT ALL;"},
        {"FK", false, "ALTER TABLE dbo.CLIENTES CHECK CONSTRAINT ALL;"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(IdentityInsertStatement(QStringLiteral("dbo.CLIENTES"), QStringLiteral("SQLServer"),
                                          QString::fromLatin1(c.kind), c.on),
                  QString::fromLatin1(c.sql));
    // A name with a space is put in brackets, whereas dbo.CLIENTES stays bare, so the dot keeps
    // separating schema and table.
    EXPECT_EQ(IdentityInsertStatement(QStringLiteral("Meus Clientes"), QStringLiteral("SQLServer"),
                                      QStringLiteral("PK"), true),
              QStringLiteral("SET IDENTITY_INSERT [Meus Clientes] ON;"));
    QStringList log;
    // For another engine the call reports success without needing a connection: the database
    // passed here is a default-constructed, invalid one, and nothing is logged.
    EXPECT_TRUE(SetIdentityInsert(QStringLiteral("T"), QStringLiteral("PostgreSQL"), QStringLiteral("PK"),
                                  &log, QSqlDatabase(), true));
    EXPECT_TRUE(log.isEmpty());
}

// On success the caller's state is left alone and a reader is returned. On failure the message
// goes to the log targets, the state becomes 3 and Abort is thrown, so the caller has nothing more
// to report.
TEST(SourceQuery, aFailingSourceLogsItsErrorAndHintsThenEndsSilently)
{
    TempDir dir;
    QSqlDatabase db = openSqlite(dir.filePath(QStringLiteral("s.db")));
    execSql(db, QStringLiteral("CREATE TABLE T (A INTEGER)"));
    execSql(db, QStringLiteral("INSERT INTO T VALUES (1)"));
    QStringList memo, table, schedule;
    TRunLogTargets log{[&](const QString &l) { memo << l; }, &table, &schedule, true};
    int state = 1;
    // The part between _INITJSON and _ENDJSON is not SQL and SQLite would reject it, so a returned
    // row proves that it was removed before execution.
    auto reader = OpenSourceQuery(db, ConnectionClass::ZConnection,
                                  QStringLiteral("SELECT A FROM T _INITJSON {\"x\": 1} _ENDJSON"),
                                  QStringLiteral("SQLite"), log, state);
    ASSERT_TRUE(reader);
    ASSERT_TRUE(reader->next());
    EXPECT_EQ(reader->value(0).toInt(), 1);
    // Release the reader, and with it the open statement, before the connection is used again.
    reader.reset();
    EXPECT_EQ(state, 1);

    EXPECT_THROW(OpenSourceQuery(db, ConnectionClass::ZConnection, QStringLiteral("SELECT * FROM NADA"),
                                 QStringLiteral("MySQL"), log, state),
                 Abort);
    EXPECT_EQ(state, 3);
    // One failure gives exactly one line, and the table and schedule lists must hold the same line
    // as the memo. The shared lists also show that the successful query before it logged nothing.
    ASSERT_EQ(memo.size(), 1);
    EXPECT_TRUE(memo.first().startsWith(QStringLiteral("Ocorreu o Seguinte Erro ao executar SQL Origem: ")));
    EXPECT_EQ(table, memo);
    EXPECT_EQ(schedule, memo);
    // Documents need their reader; without one the failure is logged the same way.
    TMemTable docs;
    EXPECT_THROW(OpenSourceQuery(db, ConnectionClass::XmlConnection, QStringLiteral("LOAD X"),
                                 QStringLiteral("XML"), log, state, &docs),
                 Abort);
    removeConnection(db);
}

// The #LoadOnDemand mark gives a table and a page size. The expansion counts the rows, lists the
// offset of each page and returns both a reusable page query and one ready for the first page.
TEST(SourceQuery, aPagedQueryStartsAtItsFirstPage)
{
    TempDir dir;
    QSqlDatabase db = openSqlite(dir.filePath(QStringLiteral("s.db")));
    execSql(db, QStringLiteral("CREATE TABLE T (A INTEGER)"));
    // Generates the values 1 to 25, a count that is not a multiple of the page size, so the last
    // page is only partly filled.
    execSql(db, QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 25) "
                               "INSERT INTO T SELECT i FROM n"));
    const TLoadOnDemandQuery paged = ExpandLoadOnDemandSql(
        ConnectionClass::ZConnection, QStringLiteral("SELECT A FROM T ORDER BY A #LoadOnDemand(T, 10)"),
        QStringLiteral("SQLite"), {}, db);
    EXPECT_TRUE(paged.onDemand);
    EXPECT_EQ(paged.total, 25);
    // 25 rows in pages of 10 start at 0, 10 and 20, and the last page holds 5 rows. The page query
    // keeps its <:OFF:> placeholder for these offsets, while in the first page it is already
    // filled in.
    EXPECT_EQ(paged.offsets, (QStringList{QStringLiteral("0"), QStringLiteral("10"), QStringLiteral("20")}));
    EXPECT_TRUE(paged.pageQuery.contains(QStringLiteral("<:OFF:>")));
    EXPECT_FALSE(paged.firstPage.contains(QStringLiteral("<:OFF")));
    int rows = 0;
    {
        // The inner block destroys the reader before the connection is removed at the end of the
        // test.
        TRowReader reader(db, paged.firstPage);
        while (reader.next())
            ++rows;
    }
    EXPECT_EQ(rows, 10);

    // A query without the mark comes back unchanged, and its offset list holds one marker word
    // instead of being empty.
    const TLoadOnDemandQuery plain = ExpandLoadOnDemandSql(ConnectionClass::ZConnection,
                                                           QStringLiteral("SELECT A FROM T"),
                                                           QStringLiteral("SQLite"), {}, db);
    EXPECT_EQ(plain.firstPage, QStringLiteral("SELECT A FROM T"));
    EXPECT_EQ(plain.offsets, QStringList{QStringLiteral("NOLOADDEMAND")});
    removeConnection(db);
}

} // namespace
