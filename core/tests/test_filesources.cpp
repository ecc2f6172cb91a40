/*
 * Opens CSV text, Excel workbooks, Paradox tables and Access databases as SQL connections and
 * checks what comes back through queries. A test writes or copies its input into a TempDir and
 * constructs a Source, which calls openFileSource under a fresh connection name; tables, columns
 * and rows are then compared with literal values. The TempDir is declared before the Source, so
 * the connection is gone before the directory object is destroyed. Bad input goes through
 * expectError, which wants an Error whose message holds given fragments. Workbooks and damaged
 * tables are forged from XML or patched bytes, and input that could exhaust memory is opened in a
 * child process with a capped address space.
 */
#include "common/error.h"
#include "files/csvlayout.h"
#include "files/csvreader.h"
#include "files/filesource.h"
#include "text/textutils.h"
#include "testsupport/testsupport.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringEncoder>
#include <quazip.h>
#include <quazipfile.h>
extern "C" {
#include <paradox.h>
// The library's own stream functions: exported, though its header leaves them out.
size_t px_fread(pxdoc_t *p, pxstream_t *stream, size_t numbytes, void *buffer);
int px_fseek(pxdoc_t *p, pxstream_t *stream, long offset, int whence);
long px_ftell(pxdoc_t *p, pxstream_t *stream);
}

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Failure messages are streamed into standard streams, which take std::string but not QString.
std::string s(const QString &text)
{
    return text.toStdString();
}

// An open file source, removed again when the test ends.
class Source
{
public:
    // The name is made unique because Qt keeps its connections in one table for the process, and a
    // test may open several sources one after another.
    Source(TTypeConnectionDB kind, const QString &path, const FileSourceOptions &options = {})
        : m_name(uniqueConnectionName(QStringLiteral("files")))
    {
        // When this throws, the object was never constructed and the destructor does not run. That
        // lets the error tests write a bare temporary Source inside a lambda and see the Error
        // itself.
        m_db = openFileSource(kind, path, options, m_name);
    }
    ~Source()
    {
        // The order matters: Qt complains of a connection still in use if removeDatabase is called
        // while a QSqlDatabase copy is alive. The member is therefore closed, then overwritten
        // with an empty handle, and the name is dropped last.
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_name);
    }
    QSqlDatabase &db() { return m_db; }

    QList<QVariantList> rows(const QString &sql) { return queryRows(m_db, sql); }
    // Asks the driver for the table's record instead of running a query, so the names come in
    // table order even when the table has no rows. An unknown table gives an empty list.
    QStringList columns(const QString &table)
    {
        QStringList names;
        const QSqlRecord record = m_db.record(table);
        for (int i = 0; i < record.count(); ++i)
            names << record.fieldName(i);
        return names;
    }

private:
    QString m_name;
    QSqlDatabase m_db;
};

// Opening with WriteOnly truncates, so a test can reuse one path for a series of contents. The
// function must return void because ASSERT_TRUE returns from it on failure; the calling test
// carries on. The QFile destructor flushes and closes, so the bytes are on disk when the caller
// opens the path.
void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Uses EXPECT_TRUE because the ASSERT macros cannot stand in a function that returns a value. If
// the file does not open, the failure is recorded and an empty array comes back.
QByteArray readFile(const QString &path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
    return file.readAll();
}

QByteArray cp850(const QString &text)
{
    return QStringEncoder("IBM850").encode(text);
}

// Throws, and the message names every given part.
template <typename F> void expectError(F &&action, std::initializer_list<const char *> parts)
{
    // Catches Error alone. An exception of another type leaves the function and reaches the test
    // framework as a failure, so a stray bad_alloc cannot pass for a proper refusal.
    try {
        action();
        ADD_FAILURE() << "no error raised";
    } catch (const Error &error) {
        // The fragments are decoded as UTF-8 because several hold accented Portuguese, such as
        // "não existe". Each is looked for by itself, so the order and the wording between them
        // may change.
        for (const char *part : parts)
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(part))) << s(error.message());
    }
}

TEST(CsvSource, SchemaIniDescribesHeaderDelimiterDecimalAndCharset)
{
    TempDir dir;
    // Written in code page 850 to match CharacterSet=OEM below; the accented header and names come
    // out right only if that setting is applied. The rows also cover a delimiter inside quotes, an
    // empty date and an empty last field.
    writeFile(dir.filePath("clientes.csv"),
              cp850(QStringLiteral("Código;Nome;Saldo;Desde;Cod. Antigo\r\n"
                                   "1;José Conceição;1.234,50;15/03/2021;\r\n"
                                   "2;\"Ana; Maria\";-7,25;01/12/2020;A1\r\n"
                                   "3;Zoë;0,5;;B2\r\n")));
    // The section's semicolon must win over the comma given in the options below. The comma is
    // left for outro.txt, which has no section of its own.
    writeFile(dir.filePath("Schema.ini"), "[clientes.csv]\r\nColNameHeader=True\r\n"
                                          "Format=Delimited(;)\r\nDecimalSymbol=,\r\n"
                                          "MaxScanRows=0\r\nCharacterSet=OEM\r\n");
    // A thousands separator is not part of a number: "1.234,50" makes Saldo text.
    writeFile(dir.filePath("outro.txt"), "a,b\n1,2\n");
    Source source(tcCSV, dir.path(), {.csvDelimiter = QStringLiteral(",")});

    // A dot cannot stand in these table names, so "clientes.csv" is listed as "clientes#csv". The
    // same change turns the header "Cod. Antigo" into "Cod# Antigo".
    EXPECT_EQ(source.db().tables(), QStringList({"clientes#csv", "outro#txt"}));
    EXPECT_EQ(source.columns("clientes#csv"),
              QStringList({"Código", "Nome", "Saldo", "Desde", "Cod# Antigo"}));

    // The comparison with 2 drops the first record and works as a number because the column was
    // typed as integer. ORDER BY 1 then puts code 2 in rows[0] and code 3 in rows[1].
    const auto rows = source.rows("SELECT [Código], Nome, Saldo, Desde, [Cod# Antigo] "
                                  "FROM [clientes#csv] WHERE [Código] >= 2 ORDER BY 1");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][0].typeId(), QMetaType::LongLong);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("Ana; Maria"));
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("-7,25")); // text column, text kept
    // Dates are read day first: "01/12/2020" is the first of December, not the twelfth of January.
    EXPECT_EQ(rows[0][3].toString(), QStringLiteral("2020-12-01 00:00:00"));
    EXPECT_EQ(rows[1][1].toString(), QStringLiteral("Zoë"));
    EXPECT_TRUE(rows[1][3].isNull());

    // Through the dotted name too, and the header-less .txt gets F1, F2.
    EXPECT_EQ(source.rows("SELECT Nome FROM [clientes.csv] WHERE [Código] = 1")[0][0].toString(),
              QStringLiteral("José Conceição"));
    EXPECT_EQ(source.columns("outro#txt"), QStringList({"F1", "F2"}));
    // With no header line declared, "a,b" counts as data, so the two lines give two rows.
    EXPECT_EQ(source.rows("SELECT COUNT(*) FROM [outro#txt]")[0][0].toInt(), 2);
}

TEST(CsvSource, DecimalCommaAndColumnDefinitions)
{
    TempDir dir;
    // The sample puts one misfit or gap in the typed columns: "x" under a currency, an empty
    // currency, three spellings of a date and "True" beside 1 and 0.
    writeFile(dir.filePath("valores.csv"), "id|valor|quando|ativo\n"
                                           "1|10,5|2021-01-02 03:04:05|1\n"
                                           "2|x|31/12/1999|0\n"
                                           "3||2021-06-30|True\n");
    // The ColN entries replace the names in the header line, so "valor" becomes "Valor Pago",
    // quoted there because of its space. The header still has to be skipped as data, which the
    // count of three rows checks. The file name is in capitals here and in other cases elsewhere,
    // so its lookup must not depend on case.
    writeFile(dir.filePath("SCHEMA.INI"),
              "[valores.csv]\nColNameHeader=True\nFormat=Delimited(|)\nDecimalSymbol=,\n"
              "Col1=Id Long\nCol2=\"Valor Pago\" Currency\nCol3=Quando DateTime\n"
              "Col4=Ativo Bit\n");
    Source source(tcCSV, dir.path());
    EXPECT_EQ(source.columns("valores#csv"), QStringList({"Id", "Valor Pago", "Quando", "Ativo"}));
    const auto rows = source.rows("SELECT * FROM \"valores#csv\" ORDER BY Id");
    ASSERT_EQ(rows.size(), 3);
    EXPECT_DOUBLE_EQ(rows[0][1].toDouble(), 10.5);
    EXPECT_EQ(rows[0][1].typeId(), QMetaType::Double);
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("2021-01-02 03:04:05"));
    EXPECT_EQ(rows[0][3].toInt(), 1);
    // A value that does not fit its declared type is handed over as it stands.
    EXPECT_EQ(rows[1][1].toString(), QStringLiteral("x"));
    // The day-first date without a time lands in the same form as the ISO values of the column,
    // with midnight filled in.
    EXPECT_EQ(rows[1][2].toString(), QStringLiteral("1999-12-31 00:00:00"));
    EXPECT_TRUE(rows[2][1].isNull());
    // The word "True" in a Bit column becomes 1, just as the digit does.
    EXPECT_EQ(rows[2][3].toInt(), 1);
}

// The section the CSV settings write, in its key order, is what the reader then honours:
// a delimiter of several characters and a decimal comma.
TEST(CsvSource, WrittenSchemaSectionIsReadBack)
{
    TempDir dir;
    // The third field holds a single bar, which is data when the delimiter is two bars:
    // "1||10,25||a|b" has three fields, not four. The byte E9 is "é" in windows-1252, the encoding
    // that ANSI selects.
    writeFile(dir.filePath("vendas.csv"), "id||valor||nome\r\n1||10,25||a|b\r\n2||-0,5||Z\xE9\r\n");
    writeFile(dir.filePath("Schema.ini"), "[outro.csv]\r\nColNameHeader=False\r\n");
    // The decimal symbol goes in with blanks around it and must be written trimmed, as
    // "DecimalSymbol=,". No scan count is given, and MaxScanRows=0 is what has to appear. The
    // section for outro.csv, put there beforehand, has to survive the update.
    WriteCsvSchemaIni(QStringLiteral("vendas.csv"), dir.path(), QStringLiteral("True"),
                      QStringLiteral("||"), QStringLiteral(" , "), QString(), QStringLiteral("ANSI"));
    QFile ini(dir.filePath("Schema.ini"));
    ASSERT_TRUE(ini.open(QIODevice::ReadOnly));
    const QString text = QString::fromLatin1(ini.readAll());
    EXPECT_TRUE(text.contains(QStringLiteral("[outro.csv]")));
    // Matched as one block, so the order of the keys and the CRLF line ends are checked along with
    // the values.
    EXPECT_TRUE(text.contains(QStringLiteral("[vendas.csv]\r\nColNameHeader=True\r\n"
                                             "Format=Delimited(||)\r\nDecimalSymbol=,\r\n"
                                             "MaxScanRows=0\r\nCharacterSet=ANSI\r\n")))
        << s(text);

    Source source(tcCSV, dir.path());
    EXPECT_EQ(source.columns("vendas#csv"), QStringList({"id", "valor", "nome"}));
    const auto rows = source.rows("SELECT id, valor, nome FROM [vendas#csv] ORDER BY id");
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0][1].typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(rows[0][1].toDouble(), 10.25);
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("a|b"));
    EXPECT_DOUBLE_EQ(rows[1][1].toDouble(), -0.5);
    EXPECT_EQ(rows[1][2].toString(), QStringLiteral("Zé"));
}

TEST(CsvSource, QuotedFieldsWithLineBreaksAndGuessedTypes)
{
    TempDir dir;
    // The first record runs over two lines because its quoted field holds a line break, and the
    // doubled quotes inside stand for one. The blank line is no record, and the comma that ends
    // the last line leaves a third field that is empty.
    writeFile(dir.filePath("notas.csv"), "1,\"primeira linha\r\nsegunda \"\"citada\"\"\",2.5\r\n"
                                         "2,simples,3\r\n"
                                         "\r\n"
                                         "3,\"a,b\",\r\n");
    Source source(tcCSV, dir.path(), {.csvDelimiter = QStringLiteral(",")});
    // Without Schema.ini the decimal symbol is the workstation's (a comma), so 2.5 is text.
    const auto rows = source.rows("SELECT F1, F2, F3 FROM [notas#csv]");
    // Three rows from five physical lines: the quoted break does not split a record and the blank
    // line adds none.
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[0][0].typeId(), QMetaType::LongLong);
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("primeira linha\r\nsegunda \"citada\""));
    EXPECT_EQ(rows[2][1].toString(), QStringLiteral("a,b"));
    EXPECT_TRUE(rows[2][2].isNull());
}

TEST(CsvSource, TabDelimitedUtf8WithByteOrderMark)
{
    TempDir dir;
    // The three leading bytes are the UTF-8 byte order mark. The section names no character set,
    // so the mark has to settle the encoding, and it must not stick to the first header, or the
    // column "nome" would not be found.
    writeFile(dir.filePath("t.tab"), "\xEF\xBB\xBFnome\tcidade\nJoão\tSão Paulo\n");
    writeFile(dir.filePath("schema.ini"), "[t.tab]\nColNameHeader=True\nFormat=TabDelimited\n");
    Source source(tcCSV, dir.path());
    const auto rows = source.rows("SELECT nome, cidade FROM [t#tab]");
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("João"));
    EXPECT_EQ(rows[0][1].toString(), QStringLiteral("São Paulo"));
}

TEST(CsvReader, RecordsAndLines)
{
    const struct
    {
        QByteArray bytes;
        QByteArray delimiter;
        QList<QByteArrayList> records;
        // The line on which each record starts, counted from 1, not the line on which it ends;
        // error messages need this when a field spans lines.
        QList<qint64> lines;
    } cases[] = {
        {"a,b\r\nc,d", ",", {{"a", "b"}, {"c", "d"}}, {1, 2}},
        {"a,b\rc,\r\r\n", ",", {{"a", "b"}, {"c", ""}}, {1, 2}},
        {"\"x\ny\",1\n\n2,\"\"\n", ",", {{"x\ny", "1"}, {"2", ""}}, {1, 4}},
        {"\"q\"\"q\"tail;z\n", ";", {{"q\"qtail", "z"}}, {1}},
        {"a||b|c||", "||", {{"a", "b|c", ""}}, {1}},
    };
    TempDir dir;
    for (const auto &c : cases) {
        const QString path = dir.filePath("r.csv");
        writeFile(path, c.bytes);
        CsvReader reader(path, c.delimiter);
        reader.open();
        QList<QByteArrayList> records;
        QList<qint64> lines;
        // next() moves to a record and returns false at the end. The field count, fields and line
        // number describe the current record, so they are copied before the next step.
        while (reader.next()) {
            QByteArrayList fields;
            for (int i = 0; i < reader.fieldCount(); ++i)
                fields << reader.field(i);
            records << fields;
            lines << reader.recordLine();
        }
        EXPECT_EQ(records, c.records) << c.bytes.toStdString();
        EXPECT_EQ(lines, c.lines) << c.bytes.toStdString();
    }
}

// Names are matched without regard to case and with blanks trimmed, and code page numbers are
// accepted as well. An empty setting means the same as ANSI.
TEST(CsvSource, CharacterSetNames)
{
    const struct
    {
        const char *value;
        QByteArray encoding;
    } cases[] = {{"ANSI", "windows-1252"}, {"", "windows-1252"}, {"oem", "IBM850"},
                 {"UTF-8", "UTF-8"},       {"65001", "UTF-8"},   {"1252", "windows-1252"},
                 {" 850 ", "IBM850"},      {"437", "IBM437"},    {"28591", "ISO-8859-1"},
                 {"KLINGON", ""}};
    // An unknown name gives an empty result, which callers can tell from an encoding. QByteArray
    // treats null and empty as equal, so either form of "nothing" passes.
    for (const auto &c : cases)
        EXPECT_EQ(csvEncodingName(QString::fromLatin1(c.value)), c.encoding) << c.value;
}

TEST(CsvSource, Errors)
{
    TempDir dir;
    // The Source here is an unnamed temporary; if it opened after all, it would be closed again at
    // once and expectError would report that no error was raised.
    expectError([&] { Source(tcCSV, dir.filePath("nao-existe")); }, {"nao-existe", "não existe"});

    writeFile(dir.filePath("ruim.csv"), "1,ok\n2,\"sem fim\n3,x\n");
    expectError([&] { Source(tcCSV, dir.path()); }, {"ruim.csv", "linha 2", "aspas"});

    // Past the rows scanned at open, the fault surfaces in the query that reaches it.
    writeFile(dir.filePath("Schema.ini"), "[ruim.csv]\nMaxScanRows=1\n");
    {
        // One row is scanned for types, and the first line is sound, so opening succeeds with the
        // same file that was refused above.
        Source source(tcCSV, dir.path());
        QSqlQuery query(source.db());
        // The chain stops at the first step that fails, so the fault may show in exec or in either
        // next. The first row is readable; the second is the one that cannot be completed.
        EXPECT_FALSE(query.exec("SELECT * FROM [ruim#csv]") && query.next() && query.next());
        EXPECT_TRUE(query.lastError().text().contains("linha 2")) << s(query.lastError().text());
    }

    // The data is made sound again so that the unknown character set is the sole reason left for a
    // refusal.
    writeFile(dir.filePath("ruim.csv"), "1,ok\n");
    writeFile(dir.filePath("Schema.ini"), "[ruim.csv]\nCharacterSet=KLINGON\n");
    expectError([&] { Source(tcCSV, dir.path()); }, {"KLINGON"});
}

TEST(ExcelSource, XlsSheetsAsTables)
{
    TempDir dir;
    {
        // Each workbook gets its own block, so one connection is closed before the next is opened.
        Source source(tcExcel, copyFixture("excel/profiles.xls", dir.path()),
                      {.version = QStringLiteral("XLS")});
        EXPECT_TRUE(source.db().tables().contains("PROFILEDEF$"));
        const auto rows = source.rows("SELECT PROFIL, a, l FROM [PROFILEDEF$] WHERE a = 112");
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0].toString(), QStringLiteral("P8.3"));
        EXPECT_DOUBLE_EQ(rows[0][2].toDouble(), 123);
        // A header cell holding a dot is shown with "#"; a blank header becomes F1.
        EXPECT_EQ(source.columns("TRAVERSALCHAINAGE$").value(0), QStringLiteral("F1"));
        EXPECT_TRUE(source.columns("PROFILELEVELS$").contains(QStringLiteral("Quergefälle")));
    }
    {
        // Opened without a version in the options, unlike the workbook above, so the reader has to
        // manage from the file alone. The rows differ in length: the fourth column has no header
        // and becomes F4, and cells a short row lacks are null.
        Source source(tcExcel, copyFixture("excel/ragged.xls", dir.path()));
        EXPECT_EQ(source.columns("Sheet1$"), QStringList({"a", "b", "c", "F4"}));
        const auto rows = source.rows("SELECT a, b, c, F4 FROM [Sheet1$]");
        ASSERT_EQ(rows.size(), 4);
        EXPECT_EQ(rows[1][0].toString(), QStringLiteral("f"));
        EXPECT_TRUE(rows[1][1].isNull());
        EXPECT_EQ(rows[3][3].toString(), QStringLiteral("l"));
    }
    {
        Source source(tcExcel, copyFixture("excel/namesdemo.xls", dir.path()));
        EXPECT_TRUE(source.db().tables().contains(QStringLiteral("Seamus O'Reilly$")));
        // The rows are not looked at. What counts is that a sheet name with an apostrophe can be
        // used in a query between brackets.
        source.rows("SELECT * FROM [Seamus O'Reilly$]");
    }
}

// The archive must already be open for creation. A zip takes one entry at a time, so the entry is
// closed here before the next call can add another. The function returns void for the sake of
// ASSERT_TRUE.
void addEntry(QuaZip &zip, const QString &name, const QByteArray &bytes)
{
    QuaZipFile file(&zip);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly, QuaZipNewInfo(name)));
    file.write(bytes);
    file.close();
}

TEST(ExcelSource, XlsxCellKinds)
{
    TempDir dir;
    const QString path = dir.filePath("dados.xlsx");
    {
        QuaZip zip(path);
        ASSERT_TRUE(zip.open(QuaZip::mdCreate));
        addEntry(zip, "xl/workbook.xml",
                 R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" )"
                 R"(xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
                 R"(<sheets><sheet name="Vendas" sheetId="1" r:id="rId1"/></sheets></workbook>)");
        // Ties the r:id of the sheet to its part. The target is relative to the xl folder here,
        // while writeXlsx gives an absolute one, so both forms are covered.
        addEntry(
            zip, "xl/_rels/workbook.xml.rels",
            R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml" )"
            R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/>)"
            R"(</Relationships>)");
        // Cells with t="s" hold a position in this list, counted from 0: 4 is "Ativo" and 3 is
        // "Café". The latter is split into two formatted runs that have to be joined.
        addEntry(zip, "xl/sharedStrings.xml",
                 "<sst><si><t>Produto</t></si><si><t>Preço</t></si><si><t>Data</t></si>"
                 "<si><r><t>Ca</t></r><r><t>fé</t></r></si><si><t>Ativo</t></si>"
                 "<si><t>Misto</t></si></sst>");
        // The s attribute of a cell is a position in cellXfs, not a format number. So s="1" leads
        // to format 14, a built-in date, and s="2" to the custom format 164, which shows date and
        // time.
        addEntry(zip, "xl/styles.xml",
                 R"(<styleSheet><numFmts><numFmt numFmtId="164" formatCode="dd/mm/yyyy\ hh:mm"/>)"
                 R"(</numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="14"/><xf numFmtId="164"/>)"
                 R"(</cellXfs></styleSheet>)");
        // Row 3 is left out, as are cells B4 and D4, so the reader must place values by their
        // references and not by counting elements. The serial 44197 is 2021-01-01, and the
        // fraction .75 adds 18 hours.
        addEntry(
            zip, "xl/worksheets/sheet1.xml",
            "<worksheet><sheetData>"
            R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1" t="s"><v>1</v></c>)"
            R"(<c r="C1" t="s"><v>2</v></c><c r="D1" t="s"><v>4</v></c><c r="E1" t="s"><v>5</v></c></row>)"
            R"(<row r="2"><c r="A2" t="s"><v>3</v></c><c r="B2"><v>12.5</v></c>)"
            R"(<c r="C2" s="1"><v>44197</v></c><c r="D2" t="b"><v>1</v></c><c r="E2"><v>7</v></c></row>)"
            R"(<row r="4"><c r="A4" t="inlineStr"><is><t>Chá</t></is></c>)"
            R"(<c r="C4" s="2"><v>44197.75</v></c><c r="E4" t="inlineStr"><is><t>sete</t></is></c></row>)"
            "</sheetData></worksheet>");
        // Closing writes the zip's central directory; without it the archive could not be opened
        // below.
        zip.close();
    }
    Source source(tcExcel, path, {.version = QStringLiteral("XLSX")});
    EXPECT_EQ(source.db().tables(), QStringList({"Vendas$"}));
    const auto rows = source.rows("SELECT Produto, [Preço], Data, Ativo, Misto FROM [Vendas$]");
    ASSERT_EQ(rows.size(), 3); // the empty third row stays a row of nulls
    EXPECT_EQ(rows[0][0].toString(), QStringLiteral("Café"));
    EXPECT_DOUBLE_EQ(rows[0][1].toDouble(), 12.5);
    EXPECT_EQ(rows[0][2].toString(), QStringLiteral("2021-01-01 00:00:00"));
    EXPECT_EQ(rows[0][3].toInt(), 1);
    EXPECT_TRUE(rows[1][0].isNull());
    EXPECT_EQ(rows[2][0].toString(), QStringLiteral("Chá"));
    EXPECT_TRUE(rows[2][1].isNull());
    EXPECT_EQ(rows[2][2].toString(), QStringLiteral("2021-01-01 18:00:00"));
    // A column of numbers and texts keeps both, as text.
    EXPECT_EQ(rows[0][4].toString(), QStringLiteral("7"));
    EXPECT_EQ(rows[2][4].toString(), QStringLiteral("sete"));
}

TEST(ExcelSource, Errors)
{
    TempDir dir;
    expectError([&] { Source(tcExcel, dir.filePath("falta.xls")); }, {"falta.xls", "não existe"});
    writeFile(dir.filePath("lixo.xls"), QByteArray(4096, 'x'));
    // One file has no structure at all and the other starts with the zip signature and then breaks
    // off, so a look at the first bytes is not enough to accept it.
    expectError([&] { Source(tcExcel, dir.filePath("lixo.xls")); }, {"lixo.xls"});
    writeFile(dir.filePath("lixo.xlsx"), "PK\x03\x04 not really a zip");
    expectError([&] { Source(tcExcel, dir.filePath("lixo.xlsx")); }, {"lixo.xlsx"});
}

// Runs `work` in a child process whose address space may grow by at most `extra` bytes;
// true when it returned true there. A reader that allocates for what a file declares
// rather than for what it holds fails here instead of slowing the machine down.
bool succeedsWithinMemory(qint64 extra, const std::function<bool()> &work)
{
    // The first figure in statm is the total virtual size in pages, the same quantity that
    // RLIMIT_AS limits. It is taken before the fork, so the child's limit is its starting size
    // plus the allowance.
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = statm.readAll().split(' ').value(0).toLongLong() * sysconf(_SC_PAGESIZE);
    const pid_t pid = fork();
    if (pid == 0) {
        // Set in the child because a lowered hard limit could not be raised again by an ordinary
        // process, and the remaining tests would have to live with it.
        const rlimit limit{rlim_t(size + extra), rlim_t(size + extra)};
        setrlimit(RLIMIT_AS, &limit);
        bool ok = false;
        // An allocation that hits the limit usually arrives as bad_alloc. Swallowing every
        // exception turns it into exit status 1, which the parent reads as false.
        try {
            ok = work();
        } catch (...) {
        }
        // _exit skips the exit handlers and buffered output inherited from the parent, which would
        // otherwise run twice. The exit status is the one thing that gets back: a test failure
        // recorded in the child is lost, so the work must report through its return value.
        _exit(ok ? 0 : 1);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    // A child killed by a signal did not exit normally and counts as a failure too.
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// A workbook of one sheet "Plan1"; the sheet is the content of its <sheetData>, and
// shared strings and styles are left out unless given.
struct XlsxParts
{
    QByteArray sheetData;
    QByteArray sharedStrings;
    QByteArray styles;
    // Selects the workbook's date system: with it serial 0 is 1904-01-01, without it serial 1 is
    // 1900-01-01.
    bool date1904 = false;
};

// The parts are kept to the minimum a reader needs, so the tests also show what it can do without.
void writeXlsx(const QString &path, const XlsxParts &parts)
{
    QuaZip zip(path);
    ASSERT_TRUE(zip.open(QuaZip::mdCreate));
    addEntry(zip, "xl/workbook.xml",
             QByteArray(R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)") +
                 (parts.date1904 ? R"(<workbookPr date1904="1"/>)" : "") +
                 R"(<sheets><sheet name="Plan1" sheetId="1" r:id="rId1"/></sheets></workbook>)");
    QByteArray relations = R"(<Relationships><Relationship Id="rId1" Target="/xl/worksheets/sheet1.xml" )"
                           R"(Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet"/>)";
    // The relationship and the part are written together or not at all, so the package does not
    // point at a part that is absent.
    if (!parts.sharedStrings.isEmpty()) {
        relations += R"(<Relationship Id="rId2" Target="sharedStrings.xml" Type="x/sharedStrings"/>)";
        addEntry(zip, "xl/sharedStrings.xml", parts.sharedStrings);
    }
    if (!parts.styles.isEmpty()) {
        relations += R"(<Relationship Id="rId3" Target="styles.xml" Type="x/styles"/>)";
        addEntry(zip, "xl/styles.xml", parts.styles);
    }
    addEntry(zip, "xl/_rels/workbook.xml.rels", relations + "</Relationships>");
    // The sheet has to stay the last entry: the damaged-archive test finds its compressed data by
    // counting back from the end of the file.
    addEntry(zip, "xl/worksheets/sheet1.xml",
             "<worksheet><sheetData>" + parts.sheetData + "</sheetData></worksheet>");
    zip.close();
}

QStringList declaredTypes(Source &source, const QString &table)
{
    QStringList types;
    for (const QVariantList &row :
         source.rows(QStringLiteral("SELECT type FROM pragma_table_info('%1')").arg(table)))
        types << row[0].toString();
    return types;
}

TEST(ExcelSource, XlsxWithoutSharedStringsOrStyles)
{
    TempDir dir;
    // Written in the writer's constant-memory mode, which puts every text inline.
    const QString written = dir.filePath("escrita.xlsx");
    // The sample writer is built beside the test programs.
    const QString writer = QCoreApplication::applicationDirPath() + QStringLiteral("/xlsxwritersample");
    // A nonzero exit status, or the negative value Qt returns when the program cannot start, ends
    // the test here, since nothing below makes sense without the file.
    ASSERT_EQ(QProcess::execute(writer, {written}), 0);
    {
        QuaZip zip(written);
        ASSERT_TRUE(zip.open(QuaZip::mdUnzip));
        // Guards the premise: with a shared string table present, the test would pass without
        // touching inline text.
        ASSERT_FALSE(zip.getFileNameList().contains("xl/sharedStrings.xml"));
    }
    {
        Source source(tcExcel, written, {.version = QStringLiteral("XLSX")});
        EXPECT_EQ(source.columns("Preço Médio$"),
                  QStringList({"Código", "Nome com \"aspas\"", "Valor", "Ativo"}));
        const auto rows = source.rows("SELECT * FROM [Preço Médio$] ORDER BY [Código]");
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0][1].toString(), QStringLiteral("Ana\\Maria\nsegunda linha"));
        // Compared exactly and not with a tolerance, because the number must survive the trip
        // through the file bit for bit.
        EXPECT_EQ(rows[0][2].toDouble(), 1234567.891);
        EXPECT_EQ(rows[0][3].toInt(), 1);
        EXPECT_EQ(rows[1][1].toString(), QStringLiteral("Zoë"));
        EXPECT_EQ(rows[1][2].toDouble(), -2.5e-7);
        EXPECT_EQ(rows[1][3].toInt(), 0);
    }
    // Neither part at all: a style index then points at nothing and the number stays one.
    const QString bare = dir.filePath("nua.xlsx");
    // The cell asks for style 3 although there is no style part. The value 44197 would be a date
    // under a date style; here it must come back as 44197.0.
    writeXlsx(bare, {.sheetData = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>n</t></is></c></row>)"
                                  R"(<row r="2"><c r="A2" s="3"><v>44197</v></c></row>)"});
    Source source(tcExcel, bare);
    EXPECT_EQ(source.rows("SELECT n FROM [Plan1$]"), QList<QVariantList>({{44197.0}}));
}

TEST(ExcelSource, XlsxReferencesBeyondASheetAreRefused)
{
    // A sheet ends at column XFD (16384) and row 1048576, so XFE1 and A1048577 are each one step
    // too far. The long row number would overflow a 64-bit integer if it were simply accumulated.
    // An unnumbered row takes the number after its predecessor, so the one that follows row
    // 1048576 becomes 1048577. A0, 1A and -5 are malformed rather than too large, and B1 points at
    // shared text number 7 in a workbook that has none.
    const struct
    {
        const char *sheetData;
        std::initializer_list<const char *> message;
    } cases[] = {
        {R"(<row r="1"><c r="ZZZZZZZZ1"><v>1</v></c></row>)", {"ZZZZZZZZ1", "limites"}},
        {R"(<row r="20000000"><c><v>1</v></c></row>)", {"20000000", "limites"}},
        {R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)", {"XFE1", "limites"}},
        {R"(<row r="1"><c r="A1048577"><v>1</v></c></row>)", {"A1048577", "limites"}},
        {R"(<row r="1"><c r="A99999999999999999999999"><v>1</v></c></row>)", {"A9999", "limites"}},
        {R"(<row r="1048576"/><row><c><v>1</v></c></row>)", {"1048577", "limites"}},
        {R"(<row r="1"><c r="A0"><v>1</v></c></row>)", {"A0", "inválida"}},
        {R"(<row r="1"><c r="1A"><v>1</v></c></row>)", {"1A", "inválida"}},
        {R"(<row r="-5"><c><v>1</v></c></row>)", {"-5", "inválida"}},
        {R"(<row r="1"><c r="B1" t="s"><v>7</v></c></row>)", {"B1", "texto compartilhado"}},
    };
    TempDir dir;
    const QString path = dir.filePath("forjada.xlsx");
    for (const auto &c : cases) {
        // Each case starts from no file, so a refusal cannot come from what the previous case left
        // behind.
        QFile::remove(path);
        writeXlsx(path, {.sheetData = c.sheetData});
        auto parts = c.message;
        SCOPED_TRACE(c.sheetData);
        // Checked in two openings: first that the message says which file and sheet are concerned,
        // then that it names the offending reference and the reason.
        expectError([&] { Source(tcExcel, path); }, {"forjada.xlsx", "Plan1"});
        expectError([&] { Source(tcExcel, path); }, parts);
    }
}

TEST(ExcelSource, XlsxSparseRowsInBoundedMemory)
{
    // A header at A1 and BXX1 (column 2000, the widest a table may be) and one row at the
    // last row of a sheet: more than a million empty rows in between, which cost nothing.
    TempDir dir;
    const QString path = dir.filePath("esparsa.xlsx");
    // The column letters work out as 2 * 676 + 24 * 26 + 24 = 2000. A reader that laid out a full
    // grid would need over two billion cells.
    writeXlsx(path, {.sheetData = R"(<row r="1"><c r="A1" t="inlineStr"><is><t>a</t></is></c>)"
                                  R"(<c r="BXX1" t="inlineStr"><is><t>b</t></is></c></row>)"
                                  R"(<row r="1048576"><c r="A1048576"><v>1</v></c>)"
                                  R"(<c r="BXX1048576"><v>2</v></c></row>)"});
    // The allowance is 256 MiB. Both the opening and the queries run in the child, and an Error
    // thrown there also makes the result false.
    EXPECT_TRUE(succeedsWithinMemory(256 << 20, [&] {
        Source source(tcExcel, path);
        // Row 1 is the header, so 1048576 - 1 = 1048575 rows remain, the empty ones included. The
        // second query must then find the single filled row at the far end.
        return source.rows("SELECT COUNT(*) FROM [Plan1$]") == QList<QVariantList>({{1048575}}) &&
               source.rows("SELECT a, b FROM [Plan1$] WHERE a IS NOT NULL") ==
                   QList<QVariantList>({{1.0, 2.0}});
    }));

    // One column more than a table can hold is refused by name.
    writeXlsx(path, {.sheetData = R"(<row r="1"><c r="A1"><v>1</v></c><c r="BXY1"><v>2</v></c></row>)"});
    expectError([&] { Source(tcExcel, path); }, {"esparsa.xlsx", "Plan1", "2001 colunas"});
}

TEST(ExcelSource, XlsxNumbersAsWritten)
{
    TempDir dir;
    const QString path = dir.filePath("numeros.xlsx");
    // Both helpers leave out the cell reference, so a cell's column is its position in the row.
    auto text = [](const char *t) {
        return QByteArray(R"(<c t="inlineStr"><is><t>)") + t + "</t></is></c>";
    };
    auto number = [](const char *n) { return QByteArray("<c><v>") + n + "</v></c>"; };
    // Each column tests one rule. In the first, 8.3000000000000007 is just a longer spelling of
    // the double 8.3. The second holds 19 digits, 9 of them after the point, more than a double
    // keeps, hence DECIMAL(19,9). The third mixes numbers with text. The fourth holds 1E400,
    // beyond the range of a double, and its last row has no cell.
    writeXlsx(path, {.sheetData = "<row>" + text("dobro") + text("exato") + text("misto") +
                                  text("enorme") + "</row><row>" + number("0.1") +
                                  number("1234567890.123456789") + number("12345678901234567") +
                                  number("1E400") + "</row><row>" + number("8.3000000000000007") +
                                  number("-0.5") + text("texto") + number("2") + "</row><row>" +
                                  number("1E3") + number("7") + number("0.30000000000000004") +
                                  "</row>"});
    Source source(tcExcel, path);
    // Doubles where a double holds what was written; exact text where it would not.
    EXPECT_EQ(declaredTypes(source, "Plan1$"),
              QStringList({"DOUBLE", "DECIMAL(19,9)", "VARCHAR(255)", "VARCHAR(255)"}));
    // Strings mark values that must arrive exactly as written, and the empty QVariant stands for
    // null. One value that needs text makes its whole column text, so "7" and "2" are strings
    // here.
    const QList<QVariantList> expected = {
        {0.1, "1234567890.123456789", "12345678901234567", "1E400"},
        {8.3, "-0.5", "texto", "2"},
        {1000.0, "7", "0.30000000000000004", QVariant()},
    };
    const auto rows = source.rows("SELECT * FROM [Plan1$]");
    ASSERT_EQ(rows.size(), expected.size());
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < 4; ++c) {
            if (!expected[r][c].isValid()) {
                EXPECT_TRUE(rows[r][c].isNull()) << r << "," << c;
                continue;
            }
            // The type is compared as well because QVariant finds numbers of different types equal
            // when their values are.
            EXPECT_EQ(rows[r][c].typeId(), expected[r][c].typeId()) << r << "," << c;
            EXPECT_EQ(rows[r][c], expected[r][c]) << r << "," << c;
        }
    }
}

TEST(ExcelSource, XlsxDatesByTheWorkbooksDateSystem)
{
    // Style 1 shows a date and time, style 2 a time alone.
    const QByteArray styles =
        R"(<styleSheet><numFmts><numFmt numFmtId="164" formatCode="yyyy\-mm\-dd\ hh:mm:ss"/>)"
        R"(</numFmts><cellXfs><xf numFmtId="0"/><xf numFmtId="164"/><xf numFmtId="20"/>)"
        R"(</cellXfs></styleSheet>)";
    // The 1900 system counts a 29 February 1900 that never existed, as serial 60. Serials below it
    // therefore run from 1899-12-31 and those above from 1899-12-30: 59 is 28 February and 61 is 1
    // March. A time alone is put on 1899-12-30. Cells with t="d" hold ISO text, whose final Z must
    // not shift the hour.
    const struct
    {
        bool date1904;
        const char *cell;
        const char *expected;
    } cases[] = {
        {false, R"(<c s="1"><v>1</v></c>)", "1900-01-01 00:00:00"},
        {false, R"(<c s="1"><v>59</v></c>)", "1900-02-28 00:00:00"},
        {false, R"(<c s="1"><v>61</v></c>)", "1900-03-01 00:00:00"},
        {false, R"(<c s="2"><v>0.75</v></c>)", "1899-12-30 18:00:00"},
        // Midnight of a daylight-saving change in São Paulo, which the clock there skips.
        {false, R"(<c s="1"><v>43408.020833333336</v></c>)", "2018-11-04 00:30:00"},
        {false, R"(<c t="d"><v>2018-11-04T00:30:00Z</v></c>)", "2018-11-04 00:30:00"},
        {false, R"(<c t="d"><v>1850-03-01T10:00:00.250</v></c>)", "1850-03-01 10:00:00.250"},
        {false, R"(<c t="d"><v>2021-06-30</v></c>)", "2021-06-30 00:00:00"},
        {true, R"(<c s="1"><v>0</v></c>)", "1904-01-01 00:00:00"},
        {true, R"(<c s="1"><v>1.5</v></c>)", "1904-01-02 12:00:00"},
    };
    TempDir dir;
    const QString path = dir.filePath("datas.xlsx");
    for (const auto &c : cases) {
        QFile::remove(path);
        writeXlsx(path, {.sheetData = QByteArray(R"(<row><c t="inlineStr"><is><t>quando</t></is></c></row><row>)") +
                                      c.cell + "</row>",
                         .styles = styles,
                         .date1904 = c.date1904});
        Source source(tcExcel, path);
        // The declared type is checked apart from the value, since a date passed on as plain text
        // could look the same in a query.
        EXPECT_EQ(declaredTypes(source, "Plan1$"), QStringList({"DATETIME"})) << c.cell;
        EXPECT_EQ(source.rows("SELECT quando FROM [Plan1$]"),
                  QList<QVariantList>({{QString::fromLatin1(c.expected)}}))
            << c.cell;
    }
    // A serial past the last date a workbook can show stays the number it is.
    writeXlsx(path, {.sheetData = R"(<row><c t="inlineStr"><is><t>n</t></is></c></row>)"
                                  R"(<row><c s="1"><v>2958466</v></c></row>)",
                     .styles = styles});
    Source source(tcExcel, path);
    EXPECT_EQ(source.rows("SELECT n FROM [Plan1$]"), QList<QVariantList>({{2958466.0}}));
}

TEST(ExcelSource, XlsxDamagedArchiveIsRefused)
{
    TempDir dir;
    const QString path = dir.filePath("danificada.xlsx");
    // The multiplication scatters the values, which keeps the rows from compressing too well: the
    // sheet's compressed data has to be longer than the 4000 bytes stepped back below.
    QByteArray rows;
    for (int r = 1; r <= 3000; ++r)
        rows += QStringLiteral(R"(<row r="%1"><c r="A%1"><v>%2</v></c></row>)")
                    .arg(r)
                    .arg(r * 7919 % 100003)
                    .toLatin1();
    writeXlsx(path, {.sheetData = rows});
    QFile file(path);
    // ReadWrite leaves the contents in place, where WriteOnly would truncate the archive.
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    // Garbage in the middle of the sheet's compressed data, which comes last.
    file.seek(file.size() - 4000);
    // Overwrites 64 bytes without changing the file's length, so the central directory stays valid
    // and the damage shows only when the sheet is unpacked. The message has to name that part.
    file.write(QByteArray(64, '\x5A'));
    file.close();
    expectError([&] { Source(tcExcel, path); }, {"danificada.xlsx", "sheet1.xml"});
}

TEST(ParadoxSource, TablesFieldTypesAndMemos)
{
    TempDir dir;
    copyFixture("paradox/country.db", dir.path());
    // The memo texts lie in the .MB file beside the table and are found by its name, so the two
    // must be copied together.
    copyFixture("paradox/TypSammlung.DB", dir.path());
    copyFixture("paradox/TypSammlung.MB", dir.path());
    Source source(tcParadox, dir.path(), {.version = QStringLiteral("5.x")});
    // The order is by character code, which puts capitals before small letters, so "TypSammlung"
    // comes ahead of "country".
    EXPECT_EQ(source.db().tables(), QStringList({"TypSammlung", "country"}));

    const auto countries = source.rows("SELECT Name, Capital, Population FROM country "
                                       "WHERE Continent = 'South America' AND Area > 2000000");
    ASSERT_EQ(countries.size(), 2);
    EXPECT_EQ(countries[0][0].toString(), QStringLiteral("Argentina"));
    EXPECT_EQ(countries[1][1].toString(), QStringLiteral("Brasilia"));
    EXPECT_EQ(countries[1][2].typeId(), QMetaType::Double);

    const auto typed = source.rows("SELECT Alpha, [Integer kurz], Memo, Zeit, [Datum/Zeit], Datum "
                                   "FROM TypSammlung WHERE [Zähler] IN (2, 5) ORDER BY [Zähler]");
    ASSERT_EQ(typed.size(), 2);
    EXPECT_EQ(typed[0][0].toString(), QStringLiteral("Zweite Zeile"));
    EXPECT_EQ(typed[0][1].toLongLong(), -40);
    // A field that holds a time without a date is put on 1899-12-30, the same day the Excel source
    // uses.
    EXPECT_EQ(typed[0][3].toString(), QStringLiteral("1899-12-30 11:11:11"));
    EXPECT_EQ(typed[0][4].toString(), QStringLiteral("2003-06-10 11:11:11"));
    EXPECT_EQ(typed[0][5].toString(), QStringLiteral("1999-09-09 00:00:00"));
    EXPECT_EQ(typed[1][0].toString(), QStringLiteral("Fünfter Datensatz"));
    EXPECT_TRUE(typed[1][1].isNull());
    // Empty numbers are null, not the library's -2147483648.
    EXPECT_EQ(
        source.rows("SELECT COUNT(*) FROM TypSammlung WHERE [Integer lang] IS NULL")[0][0].toInt(),
        2);
    EXPECT_EQ(typed[1][2].toString(), QStringLiteral("Dies ist eine Memo im 'Fünften Datensat'"));
}

TEST(ParadoxSource, DamagedTablesAreRefused)
{
    TempDir dir;
    QFile original(copyFixture("paradox/TypSammlung.DB", dir.path()));
    ASSERT_TRUE(original.open(QIODevice::ReadOnly));
    const QByteArray table = original.readAll();
    original.close();
    copyFixture("paradox/TypSammlung.MB", dir.path());
    // The table's records start after its 2048-byte header and the 6-byte head of its one
    // data block, 366 bytes each; the offsets below are those of its fields.
    auto patched = [&](int at, const QByteArray &bytes) {
        // Replaces bytes without inserting any, so the offsets of everything behind them still
        // hold.
        return table.left(at) + bytes + table.mid(at + bytes.size());
    };
    // Records and field offsets both count from 0, and 2054 is 2048 + 6. The second record thus
    // starts at 2054 + 366 = 2420. Messages count records from 1, so record 4 here is "registro
    // 5".
    auto recordField = [](int record, int offset) { return 2054 + record * 366 + offset; };
    const struct
    {
        const char *what;
        // Numbers in the header are stored low byte first: 00 E7 reads as 0xE700 = 59136 fields,
        // and 70 01 as 0x0170 = 368 bytes. Each field has a type byte and a length byte from 0x78
        // on, so the fifth field's length is at 0x80 + 1. The sole block, number 1, is made its
        // own successor. Time is stored high byte first with the top bit flipped: 85 26 5C 00
        // gives 86400000 milliseconds, exactly 24 hours.
        QByteArray bytes;
        std::initializer_list<const char *> message;
    } cases[] = {
        {"cut short", table.left(1265), {"blocos"}},
        {"encrypted", patched(0x25, QByteArray("\x01\x00\x00\x00", 4)), {"senha"}},
        {"blocks in a circle", patched(2048, QByteArray("\x01\x00", 2)), {"cadeia de blocos"}},
        {"more fields than a header holds", patched(0x21, QByteArray("\x00\xE7", 2)),
         {"59136 campos"}},
        {"a long of eight bytes", patched(0x80 + 1, "\x08"), {"campo 5", "inválida"}},
        {"records longer than their fields", patched(0, QByteArray("\x70\x01", 2)),
         {"368 bytes", "366 bytes"}},
        // A version-3.5 header over the fields of a newer table.
        {"fields where the version puts none",
         patched(0x39, "\x04").replace(0x25, 4, QByteArray(4, '\0')), {"campo"}},
        // The library reads that version's header in part and takes its unread memory for a
        // key: the blocks it decrypts with it lead nowhere, for good.
        {"a version the library does not know", patched(0x39, "\x0D"), {"versão", "0x0d"}},
        {"a second key that the version does not have", patched(0x39, "\x04"),
         {"segunda chave"}},
        {"found by the fuzzer", readFile(sourceDir() + "/fuzz/seeds/paradox/blockchain-loop.db"),
         {"versão", "desconhecida"}},
        {"an index, not a table", patched(0x04, "\x01"), {"não é uma tabela"}},
        {"a digit that is none", patched(recordField(0, 52 + 16), "\xAA"), {"BCD", "registro 1"}},
        {"a time past midnight", patched(recordField(0, 73), QByteArray("\x85\x26\x5C\x00", 4)),
         {"Zeit", "registro 1", "hora"}},
    };
    const QString path = dir.filePath("TypSammlung.DB");
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Replaces the table and leaves the sound memo file beside it, so the patched bytes are
        // the cause of the refusal.
        writeFile(path, c.bytes);
        expectError([&] { Source(tcParadox, dir.path()); }, {"TypSammlung.DB"});
        expectError([&] { Source(tcParadox, dir.path()); }, c.message);
    }

    // A memo whose pointer gives a length far past the end of the .mb file.
    writeFile(path, patched(recordField(4, 85 + 1 + 4), QByteArray("\xF0\xFF\xFF\x7F", 4)));
    EXPECT_TRUE(succeedsWithinMemory(256 << 20, [&] {
        try {
            Source source(tcParadox, dir.path());
        } catch (const Error &error) {
            // Being refused is not enough; the message must name the field and the record. A
            // bad_alloc is no Error, passes this handler and ends as false in
            // succeedsWithinMemory.
            return error.message().contains(QStringLiteral("\"Memo\" do registro 5"));
        }
        return false;
    }));
}

// What the Paradox library's graphic reader gives for field `field` of each record (null where
// it gives nothing). The library cannot open the .mb file itself (its header reader overruns
// its stack on it), so the file reaches the graphic reader as an open stream.
QList<QByteArray> libraryGraphics(const QString &table, const QString &blobs, int field)
{
    QList<QByteArray> pictures;
    pxdoc_t *px = PX_new();
    if (PX_open_file(px, QFile::encodeName(table).constData()) < 0) {
        ADD_FAILURE() << "the library does not open " << s(table);
        PX_delete(px);
        return pictures;
    }
    // Zeroed first, then filled in by hand as a plain file open for reading. With close set to
    // px_false the library leaves the FILE alone, and it is closed below.
    pxstream_t stream{};
    stream.type = pxfIOFile;
    stream.mode = pxfFileRead;
    stream.close = px_false;
    stream.s.fp = std::fopen(QFile::encodeName(blobs).constData(), "rb");
    pxblob_t *blob = PX_new_blob(px);
    blob->mb_stream = &stream;
    // The casts fit the library's own functions to the pointer types of the blob structure, so
    // reading goes through the stream set above.
    blob->read = reinterpret_cast<decltype(blob->read)>(&px_fread);
    blob->seek = reinterpret_cast<decltype(blob->seek)>(&px_fseek);
    blob->tell = reinterpret_cast<decltype(blob->tell)>(&px_ftell);

    pxfield_t *fields = PX_get_fields(px);
    // A record is a run of fields without gaps, so the field starts at the sum of the lengths of
    // those before it.
    int offset = 0;
    for (int i = 0; i < field; ++i)
        offset += fields[i].px_flen;
    QByteArray record(PX_get_recordsize(px), '\0');
    for (int r = 0; r < PX_get_num_records(px); ++r) {
        QByteArray picture;
        char *value = nullptr;
        int modification = 0, size = 0;
        // The buffer is reused for each record and filled before the field is decoded. A positive
        // result together with a pointer means there is a picture; otherwise the entry stays a
        // null array, and the list keeps one entry per record.
        if (PX_get_record(px, r, record.data()) &&
            PX_get_data_graphic(px, record.data() + offset, fields[field].px_flen, &modification,
                                &size, &value) > 0 &&
            value) {
            // The bytes are copied before the library's buffer is released, and it is released
            // with the document's own free function, which matches how it was allocated.
            picture = QByteArray(value, size);
            px->free(px, value);
        }
        pictures << picture;
    }
    // The stream lives on this function's stack, so the blob gives it up before the file and the
    // document are closed.
    blob->mb_stream = nullptr;
    std::fclose(stream.s.fp);
    PX_close(px);
    PX_delete(px);
    return pictures;
}

// No fixture holds a picture: the binary field of a copy of TypSammlung is retyped as graphic
// and one record is given a bitmap, stored with the 8 bytes that Paradox puts before it in a
// block of its own at the end of the .mb file.
TEST(ParadoxSource, GraphicsArriveAsThePictureAlone)
{
    TempDir dir;
    QFile tableFile(copyFixture("paradox/TypSammlung.DB", dir.path()));
    const QString blobPath = copyFixture("paradox/TypSammlung.MB", dir.path());
    ASSERT_TRUE(tableFile.open(QIODevice::ReadOnly));
    QByteArray table = tableFile.readAll();
    tableFile.close();
    QFile blobFile(blobPath);
    ASSERT_TRUE(blobFile.open(QIODevice::ReadOnly));
    QByteArray blobs = blobFile.readAll();
    blobFile.close();

    // The colours change with both coordinates, so a shifted, cut or swapped stretch of bytes
    // would show in the comparison. The products stay within 0 to 255: at most 47 * 5 = 235 and 31
    // * 7 = 217.
    QImage image(48, 32, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 5, y * 7, (x * y) % 256));
    QByteArray bitmap;
    QBuffer buffer(&bitmap);
    ASSERT_TRUE(buffer.open(QIODevice::WriteOnly));
    ASSERT_TRUE(image.save(&buffer, "BMP"));
    ASSERT_TRUE(bitmap.startsWith("BM"));

    // Writes the low byte first: 366, which is 0x16E, becomes 6E 01 00 00.
    auto le32 = [](quint32 value) {
        QByteArray bytes(4, '\0');
        for (int i = 0; i < 4; ++i)
            bytes[i] = char(value >> (8 * i));
        return bytes;
    };
    const QByteArray stored = QByteArray("\x01\x00\x00\x01", 4) + le32(bitmap.size()) + bitmap;
    const quint32 block = quint32(blobs.size());
    // The new block must begin on a 4096-byte boundary. The pointer built below also gives its low
    // byte to the marker 0xFF, which loses nothing only if the offset's low byte is zero.
    ASSERT_EQ(block % 4096, 0u);
    // Rounds up to whole blocks, counting the 9-byte head. For 5000 stored bytes it gives (9 +
    // 5000 + 4095) / 4096 = 2.
    const int blockCount = int((9 + stored.size() + 4095) / 4096);
    // The head comes to 1 + 2 + 4 + 2 = 9 bytes: the type, the block count, the stored length and
    // the modification number, with the low byte first in each number.
    QByteArray head("\x02", 1);
    head += char(blockCount & 0xFF);
    head += char(blockCount >> 8);
    head += le32(stored.size());
    head += QByteArray("\x01\x00", 2); // modification number
    blobs += head + stored;
    // Pads up to the end of the last block, so it has to come after the head and the picture have
    // been appended.
    blobs += QByteArray(int(block) + blockCount * 4096 - blobs.size(), '\0');
    writeFile(blobPath, blobs);

    // The fields' types follow the header at 0x78, two bytes each; "Binär" is the 13th. Its
    // record part is 10 bytes at 101: a block pointer (0xFF: a block of its own), the stored
    // length and the modification number.
    ASSERT_EQ(table[0x78 + 12 * 2], char(pxfBLOb));
    table[0x78 + 12 * 2] = char(pxfGraphic);
    // The second record, index 1: 2054 + 366 + 101 = 2521. The ten bytes replaced there are 4 + 4
    // + 2, so the table keeps its length.
    const int field = 2054 + 1 * 366 + 101;
    table.replace(field, 10, le32(block | 0xFF) + le32(stored.size()) + QByteArray("\x01\x00", 2));
    const QString tablePath = dir.filePath("TypSammlung.DB");
    writeFile(tablePath, table);

    // The field index counts from 0, so 12 is the thirteenth field.
    const QList<QByteArray> library = libraryGraphics(tablePath, blobPath, 12);
    ASSERT_EQ(library.size(), 5);
    // Makes sure that the forged files are valid in the library's eyes before its results serve as
    // the yardstick for the source. The 8 bytes ahead of the bitmap must already be gone.
    EXPECT_EQ(library[1], bitmap);

    Source source(tcParadox, dir.path());
    // Rows in the order of the file, as the library numbers them.
    const auto rows = source.rows("SELECT [Binär] FROM TypSammlung");
    ASSERT_EQ(rows.size(), 5);
    for (int r = 0; r < 5; ++r) {
        SCOPED_TRACE(r);
        // Null is compared by itself because a null and an empty QByteArray count as equal in the
        // comparison that follows.
        EXPECT_EQ(rows[r][0].isNull(), library[r].isNull());
        EXPECT_EQ(rows[r][0].toByteArray(), library[r]);
    }
}

TEST(ParadoxSource, Errors)
{
    TempDir dir;
    expectError([&] { Source(tcParadox, dir.filePath("sem")); }, {"sem", "não existe"});
    // The file has the right extension but is a mere 100 bytes of one value, too short for a table
    // header.
    writeFile(dir.filePath("quebrada.db"), QByteArray(100, '\x01'));
    expectError([&] { Source(tcParadox, dir.path()); }, {"quebrada.db", "Paradox"});
}

TEST(AccessSource, MdbAndAccdbTables)
{
    TempDir dir;
    {
        // Inner blocks close one database before the other is opened.
        Source source(tcAccess, copyFixture("access/DateTestDatabase.mdb", dir.path()),
                      {.version = QStringLiteral("MDB")});
        EXPECT_EQ(source.db().tables(), QStringList({"DateTest"}));
        const auto rows = source.rows("SELECT IDCol, DateTimeCol, LongTextCol FROM [DateTest] "
                                      "WHERE IDCol IN (1, 6) ORDER BY IDCol");
        ASSERT_EQ(rows.size(), 2);
        EXPECT_EQ(rows[0][0].typeId(), QMetaType::LongLong);
        EXPECT_EQ(rows[0][1].toString(), QStringLiteral("2021-12-02 00:00:00"));
        // The line break inside the field must come through as CR and LF, although records are
        // separated by line breaks in many text forms of a table.
        EXPECT_EQ(rows[1][2].toString(), QStringLiteral("New line\r\nin field"));
    }
    {
        Source source(tcAccess, copyFixture("access/ASampleDatabase.accdb", dir.path()),
                      {.version = QStringLiteral("ACCDB")});
        // Table and column names with spaces go in brackets. The price filter and the serial
        // number together leave one row, whose empty comment must be null and not an empty string.
        const auto rows =
            source.rows("SELECT [Asset No], Cost, Acquired, Comments FROM "
                        "[Asset Items] WHERE Cost > 5000 AND [Serial No] = '665-344-55'");
        ASSERT_EQ(rows.size(), 1);
        EXPECT_EQ(rows[0][0].toString(), QStringLiteral("30055"));
        EXPECT_DOUBLE_EQ(rows[0][1].toDouble(), 5433);
        EXPECT_EQ(rows[0][2].toString(), QStringLiteral("1998-12-12 00:00:00"));
        EXPECT_TRUE(rows[0][3].isNull());
    }
}

TEST(AccessSource, Errors)
{
    TempDir dir;
    const QString accdb = copyFixture("access/ASampleDatabase.accdb", dir.path());
    // The file itself is sound, so the refusal comes from the options: a workgroup cannot be
    // combined with the ACCDB version.
    expectError([&] { Source(tcAccess, accdb, {.version = "ACCDB", .workgroup = true}); },
                {"ACCDB", "grupo de trabalho"});
    // Two 4096-byte stretches of zeros, so the size is plausible and the missing signature must be
    // what gives the file away.
    writeFile(dir.filePath("lixo.mdb"), QByteArray(8192, '\0'));
    expectError([&] { Source(tcAccess, dir.filePath("lixo.mdb")); }, {"lixo.mdb"});
}

TEST(AccessSource, FileNameThatLooksLikeAnOption)
{
    TempDir dir;
    // The name starts with a dash and holds a semicolon, characters that command lines and
    // connection strings give a meaning of their own. The path must still be taken as one plain
    // file name.
    const QString odd = dir.filePath("-H;x.mdb");
    ASSERT_TRUE(QFile::copy(copyFixture("access/DateTestDatabase.mdb", dir.path()), odd));
    Source source(tcAccess, odd);
    // Reading the six rows proves that the right file was reached, which a successful opening
    // alone would not.
    EXPECT_EQ(source.rows("SELECT COUNT(*) FROM DateTest")[0][0].toInt(), 6);
}

} // namespace
