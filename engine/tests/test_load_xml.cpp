// XML folders read through LOAD statements: table nodes, namespaces, attributes in
// predicates, repeat groups, "||" joins, encodings, and what malformed or hostile files do.

#include "common/error.h"
#include "load/xmlsource.h"
#include "memtable/memtable.h"
#include "loadfixture.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace tolvaren;
using namespace tolvaren::test;

// GoogleTest finds PrintTo through the namespace of the argument's type, so it has to be declared
// where QString lives. These macros open that namespace if Qt was built with one and expand to
// nothing otherwise. Without the overload, failed comparisons would not show the strings as plain
// text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// A failed open is recorded as a fatal failure but ends just this helper; the calling test goes
// on.
void write(const QString &path, const QByteArray &bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The three items differ on purpose. The first has quotes, an entity and a decimal comma, the
// second has two tax nodes, and the third has CDATA, an empty qCom, a zero price and no NF. Most
// expected rows in this suite are derived from this text, so changing it changes them. The %1 is
// filled with the invoice number.
const QByteArray Invoice = R"(<?xml version="1.0" encoding="UTF-8"?>
<nfeProc xmlns="http://www.portalfiscal.inf.br/nfe" versao="4.00">
  <NFe>
    <infNFe Id="NFe1">
      <ide><nNF>%1</nNF><natOp>Venda de mercadoria</natOp></ide>
      <det nItem="1"><prod code="A"><xProd>Café "especial" &amp; torrado</xProd><qCom>1.5000</qCom><vProd>10,50</vProd></prod><NF>d1</NF></det>
      <det nItem="2"><prod code="B"><xProd>Açúcar</xProd><qCom>2</qCom><vProd>3,25</vProd></prod><NF>d2</NF>
        <imposto><tax><v>1</v></tax><tax><v>2</v></tax></imposto></det>
      <det nItem="3"><prod code="C"><xProd><![CDATA[a <b> c]]></xProd><qCom></qCom><vProd>0</vProd></prod></det>
    </infNFe>
  </NFe>
</nfeProc>
)";

QByteArray invoice(int number)
{
    // The bytes are decoded before the number is put in and encoded again afterwards, so the
    // accented letters match the declared UTF-8.
    return QString::fromUtf8(Invoice).arg(number).toUtf8();
}



class LoadXml : public ::testing::Test
{
protected:
    // The folder name has a space, the two invoices end in .xml and .XML, and the text file is not
    // XML. A file mask that ignored case wrongly would miss an invoice, and one that let the text
    // file through would make parsing fail.
    void SetUp() override
    {
        folder = dir.filePath(QStringLiteral("Notas Fiscais"));
        ASSERT_TRUE(QDir().mkpath(folder));
        write(folder + QStringLiteral("/nota1.xml"), invoice(101));
        write(folder + QStringLiteral("/nota2.XML"), invoice(102));
        write(folder + QStringLiteral("/leia-me.txt"), "not xml");
    }
    // Loads into the fixture's one table. A test may call it repeatedly, and the rows compared
    // afterwards are those of the latest statement.
    void load(const QString &statement)
    {
        OpenXmlLoadQuery(statement, table, TLoadContext());
    }
    TempDir dir;
    QString folder;
    TMemTable table;
};

} // namespace

TEST_F(LoadXml, RowsPerTableNodeRelativeAndAbsoluteFields)
{
    // The first path starts at the document root and is found although the row stands on a det
    // node; the others are relative to that node. The predicate on code lets so_b have a value for
    // the second item and null for the other two.
    load(QStringLiteral("LOAD [nfeProc/NFe/infNFe/ide/nNF] TYPE INTEGER AS nota, [prod/xProd] AS "
                        "produto, [prod/qCom] TYPE FLOAT AS qtd, [prod/vProd] TYPE FLOAT AS valor,\n"
                        "[NF] AS nf, [prod<@code=\"B\">/xProd] AS so_b\n"
                        "FROM '%1/*.XML' (XMLSIMPLE, TABLE IS [nfeProc/NFe/infNFe/det<*>])")
             .arg(folder));
    // Rows follow the files and, within a file, the order of the nodes. An empty qCom and a
    // missing NF both become null, while the price 0 stays 0.
    EXPECT_EQ(tableRows(table),
              QStringList({"101|Café \"especial\" & torrado|1.5|10.5|d1|<null>",
                           "101|Açúcar|2|3.25|d2|Açúcar", "101|a <b> c|<null>|0|<null>|<null>",
                           "102|Café \"especial\" & torrado|1.5|10.5|d1|<null>",
                           "102|Açúcar|2|3.25|d2|Açúcar", "102|a <b> c|<null>|0|<null>|<null>"}));
}

TEST_F(LoadXml, FilterOrderAndJoinedSources)
{
    const QString single = dir.filePath(QStringLiteral("única.xml"));
    write(single, invoice(7));
    // The first source is a path joined from two parts, and the semicolon adds a second one.
    // Joined fields get a blank between them, as in "Açúcar d2". Three files give nine items, and
    // the filter drops the third of each because its price is 0, which leaves six rows.
    load(QStringLiteral("LOAD [nfeProc/NFe/infNFe/ide/nNF] TYPE INTEGER AS nota, [prod/xProd] || "
                        "[NF] AS texto, [prod/vProd] TYPE FLOAT AS valor\n"
                        "FROM @P || '/*.XML'; %1 (XMLSIMPLE, TABLE IS [nfeProc/NFe/infNFe/det<*>])\n"
                        "WHERE valor > 1 ORDER BY nota DESC, valor ASC")
             .replace(QStringLiteral("@P"), folder)
             .arg(single));
    EXPECT_EQ(tableRows(table), QStringList({"102|Açúcar d2|3.25", "102|Café \"especial\" & torrado d1|10.5",
                                          "101|Açúcar d2|3.25", "101|Café \"especial\" & torrado d1|10.5",
                                          "7|Açúcar d2|3.25", "7|Café \"especial\" & torrado d1|10.5"}));
}

TEST_F(LoadXml, WithoutTableOneRowPerFileAndDefaults)
{
    // With empty parentheses there is no table node, so paths start at the root and a file gives
    // one row. The path nfeProc/nada finds nothing and takes its default, and det<2> picks the
    // second item. The lower-case mask also matches nota2.XML.
    load(QStringLiteral("LOAD [nfeProc/NFe/infNFe/ide/nNF] AS nota, [nfeProc/nada] AS x DEFAULT "
                        "'vazio', [nfeProc/NFe/infNFe/det<2>/prod/xProd] AS segundo FROM %1/*.xml ()")
             .arg(folder));
    EXPECT_EQ(tableRows(table), QStringList({"101|vazio|Açúcar", "102|vazio|Açúcar"}));
}

TEST_F(LoadXml, RepeatGroups)
{
    // The second item has two tax nodes, so there are two repeat positions of three rows each
    // after the three main rows, nine together. Items without tax keep their product and get a
    // null value.
    load(QStringLiteral("LOAD [prod/xProd] AS produto, UNTIL(-> imp)[v] TYPE INTEGER AS imposto\n"
                        "FROM %1/nota1.xml (XMLSIMPLE, TABLE IS [nfeProc/NFe/infNFe/det<*>])\n"
                        "REPEAT [imposto/tax<*>] -> imp")
             .arg(folder));
    // The main rows, then per repeat position one row per table node; the count is taken
    // under the first element the group's path finds.
    EXPECT_EQ(tableRows(table),
              QStringList({"Café \"especial\" & torrado|<null>", "Açúcar|<null>", "a <b> c|<null>",
                           "Café \"especial\" & torrado|<null>", "Açúcar|1", "a <b> c|<null>",
                           "Café \"especial\" & torrado|<null>", "Açúcar|2", "a <b> c|<null>"}));

    // With the table fixed on the second item, one main row and two repeat rows remain.
    load(QStringLiteral("LOAD [prod/xProd] AS produto, UNTIL(-> imp)[v] TYPE INTEGER AS imposto\n"
                        "FROM %1/nota1.xml (XMLSIMPLE, TABLE IS [nfeProc/NFe/infNFe/det<2>])\n"
                        "REPEAT [imposto/tax<*>] -> imp")
             .arg(folder));
    EXPECT_EQ(tableRows(table), QStringList({"Açúcar|<null>", "Açúcar|1", "Açúcar|2"}));

    // REPEAT and UNTIL must pair up by alias, and a missing partner is reported from either side.
    // The table path x is not in the file either, yet the pairing error is the one that comes out.
    EXPECT_EQ(errorText([&] {
                  load(QStringLiteral("LOAD [a] AS a FROM %1/nota1.xml (XMLSIMPLE, TABLE IS [x]) "
                                      "REPEAT [b<*>] -> g")
                           .arg(folder));
              }),
              "Error Syntax: [b<*>] -> g Not Found Field \"UNTIL\" alias -> \"g\"");
    EXPECT_EQ(errorText([&] {
                  load(QStringLiteral("LOAD UNTIL(-> g)[v] AS v FROM %1/nota1.xml (XMLSIMPLE, "
                                      "TABLE IS [x])")
                           .arg(folder));
              }),
              "Error Syntax: UNTIL(-> g)[v] AS v Not Found \"REPEAT\" alias -> \"g\"");
}

TEST_F(LoadXml, PrefixedNamespacesAndLatin1)
{
    // The bytes are put together in pieces so that the accented name is really stored as Latin-1,
    // as the XML declaration says. Decoding them as UTF-8 would spoil the name. The path writes
    // the prefix n: just as the document does.
    QByteArray latin1 = "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>\n"
                        "<n:lista xmlns:n=\"urn:teste\"><n:item><n:nome>";
    latin1 += QString::fromUtf8("João Ação").toLatin1();
    latin1 += "</n:nome></n:item><n:item><n:nome>Z\\x</n:nome></n:item></n:lista>";
    const QString file = dir.filePath(QStringLiteral("latin.xml"));
    write(file, latin1);
    load(QStringLiteral("LOAD [n:nome] AS nome FROM %1 (XMLSIMPLE, TABLE IS [n:lista/n:item<*>])")
             .arg(file));
    EXPECT_EQ(tableRows(table), QStringList({"João Ação", "Z\\x"}));
}

TEST_F(LoadXml, FailuresAreClear)
{
    const QString broken = dir.filePath(QStringLiteral("broken.xml"));
    write(broken, "<r>\n  <a>1</a>\n  <b>2</a>\n</r>");
    const QString message = errorText([&] {
        load(QStringLiteral("LOAD [a] AS a FROM %1 (XMLSIMPLE, TABLE IS [r])").arg(broken));
    });
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error: XML malformed in file \"%1\" line 3 column")
                                       .arg(broken)))
        << message.toStdString();

    const QString empty = dir.filePath(QStringLiteral("vazia"));
    QDir().mkpath(empty);
    // A mask without matches reports the folder with its closing slash, while a single missing
    // file is reported with its full path.
    EXPECT_EQ(errorText([&] { load(QStringLiteral("LOAD [a] AS a FROM %1/*.XML ()").arg(empty)); }),
              QStringLiteral("Error: Files not found: %1/").arg(empty));
    EXPECT_EQ(errorText([&] { load(QStringLiteral("LOAD [a] AS a FROM /x/y.xml ()")); }),
              "File not found: /x/y.xml");
    // This file does not exist either, but the extension is checked first, so that is the error
    // shown.
    EXPECT_EQ(errorText([&] { load(QStringLiteral("LOAD [a] AS a FROM /x/y.json ()")); }),
              QStringLiteral("Error: not found extension \".XML\"  /x/y.json  Check: Is not allowed "
                             "\"(\" in the xml file name"));
    EXPECT_EQ(errorText([&] { load(QStringLiteral("LOAD [a] AS a FROM %1/nota1.xml (CSV)").arg(folder)); }),
              "XML type not found: CSV");
    // A node with child elements has no value of its own.
    EXPECT_TRUE(errorText([&] {
                    load(QStringLiteral("LOAD [prod] AS p FROM %1/nota1.xml (XMLSIMPLE, TABLE IS "
                                        "[nfeProc/NFe/infNFe/det<*>])")
                             .arg(folder));
                }).contains("There might be another level of tag."));
    // A missing field path gives null or its default, but a missing table node is an error. It
    // quotes the path as written in the statement and the file name without its folder.
    EXPECT_TRUE(errorText([&] {
                    load(QStringLiteral("LOAD [a] AS a FROM %1/nota1.xml (XMLSIMPLE, TABLE IS "
                                        "[nfeProc/nada/x<*>])")
                             .arg(folder));
                }).startsWith("Error: Not found node: nfeProc/nada/x<*> File: \"nota1.xml\""));
}

TEST_F(LoadXml, EntitiesAndDtdsAreNeverFetchedOrExpanded)
{
    const QString secret = dir.filePath(QStringLiteral("secret.txt"));
    write(secret, "TOP-SECRET");
    const QString hostile = dir.filePath(QStringLiteral("hostile.xml"));
    // The document names an external DTD, an entity that points to the file written above and an
    // inline entity. The element c uses none of them.
    write(hostile, QStringLiteral("<?xml version=\"1.0\"?>\n"
                                  "<!DOCTYPE r SYSTEM \"http://127.0.0.1:9/evil.dtd\" [\n"
                                  "  <!ENTITY x SYSTEM \"file://%1\">\n"
                                  "  <!ENTITY y \"inner\">\n]>\n"
                                  "<r><a>&x;</a><b>&y;</b><c>plain</c></r>")
                       .arg(secret)
                       .toUtf8());
    // Declaring entities does not make the file unreadable: a field whose element holds plain text
    // still loads.
    load(QStringLiteral("LOAD [c] AS c FROM %1 (XMLSIMPLE, TABLE IS [r])").arg(hostile));
    EXPECT_EQ(tableRows(table), QStringList({"plain"}));
    // Reading the element that refers to the entity fails, and the message names the reference.
    // The content of the file behind it must not appear in the text.
    const QString message = errorText([&] {
        load(QStringLiteral("LOAD [a] AS a FROM %1 (XMLSIMPLE, TABLE IS [r])").arg(hostile));
    });
    EXPECT_TRUE(message.contains("&x; is not expanded")) << message.toStdString();
    EXPECT_FALSE(message.contains("TOP-SECRET"));
}

TEST(LoadXmlPath, Translation)
{
    // Steps compare name() instead of using plain names, because a plain name in XPath does not
    // match an element in a default namespace like that of the invoice. Angle brackets become
    // square ones, so <2> selects by position and <*>, as [*], keeps elements that have a child
    // element.
    EXPECT_EQ(TranslateXmlPath(QStringLiteral("nfeProc/NFe/infNFe/det<*>")),
              "/*[name()=\"nfeProc\"]/*[name()=\"NFe\"]/*[name()=\"infNFe\"]/*[name()=\"det\"][*]");
    EXPECT_EQ(TranslateXmlPath(QStringLiteral("a<2>/b<@k='x'>")),
              "/*[name()=\"a\"][2]/*[name()=\"b\"][@k='x']");
    // An angle bracket left open is refused instead of being passed on as part of an element name.
    EXPECT_THROW(TranslateXmlPath(QStringLiteral("a<2/b")), Error);
}
