// CouchDB documents read through LOAD statements on the CouchDB-compatible test server, the
// order-preserving JSON reader, and documents built from a table that read back the same.

#include "load/jsonsource.h"
#include "load/jsonvalue.h"
#include "loadfixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

using namespace tolvaren;
using namespace tolvaren::test;

// GoogleTest finds PrintTo by looking in the namespace of the argument's type, so the function has
// to stand in the one Qt was built with. Without it a failed comparison wouldn't show the string
// as readable text.
QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

// The raw string passes backslashes on untouched, so the JSON parser sees the escapes. The price
// with 18 digits wouldn't survive a double. The third item has no obs at all while the second has
// null, and each item ends with ok, which the test below relies on.
const QByteArray Order = R"({"cliente": {"nome": "Zoë \"Z\" O'Neil", "cidade": "São Paulo"},
  "numero": 1042, "total": "10.50",
  "items": [
    {"code": "A1", "qty": 2, "price": "1.10", "obs": "linha 1\nlinha 2", "ok": true},
    {"code": "B\\2", "qty": 1, "price": "123456789012.345678", "obs": null, "ok": false},
    {"code": "C\u00e73", "qty": 3, "price": 0.5, "ok": null}
  ]})";

// Each test gets its own database object and an empty table; a test may load several times into
// that table.
class LoadCouch : public ::testing::Test
{
protected:
    void SetUp() override
    {
        db = std::make_unique<CouchDatabase>(QStringLiteral("load"));
        TOLVAREN_REQUIRE_SERVER(db->available(), "CouchDB-compatible server");
    }
    void load(const QString &statement, int rowLimit = 0)
    {
        // A row limit of 0 means no limit. A second load replaces the fields and rows of the one
        // before.
        OpenDataSetParseJSON(statement, table, db->couch.get(), TLoadContext(), rowLimit);
    }
    std::unique_ptr<CouchDatabase> db;
    TMemTable table;
};

} // namespace

TEST(JsonReader, KeepsOrderNumbersAndReportsWhere)
{
    // The name b stands twice and both members stay, in their written order, so the reader isn't a
    // map by name.
    const TJsonValue v = parseJson(QStringLiteral(R"({"b": 1.10, "a": [1e3, -0.0], "b": "x\u00e9\n"})"));
    ASSERT_EQ(v.members().size(), 3u);
    EXPECT_EQ(v.members()[0].first, "b");
    // Numbers are kept as their text, so 1.10 keeps its last zero and 1e3 isn't turned into 1000.
    EXPECT_EQ(v.members()[0].second.text(), "1.10");
    EXPECT_EQ(v.members()[1].second.items()[0].text(), "1e3");
    EXPECT_EQ(v.members()[2].second.text(), QString::fromUtf8("xé\n"));
    // Writing drops the blanks between the tokens and puts é in place of its escape, but the line
    // break has to stay escaped, since JSON doesn't allow it raw inside a string.
    EXPECT_EQ(v.toJson(), QStringLiteral(R"({"b":1.10,"a":[1e3,-0.0],"b":"xé\n"})"));
    // Lines and columns count from 1. On the second line two blanks, the three characters of the
    // name and another blank take the columns 1 to 6, so the 2 found in place of the colon is at
    // 7.
    EXPECT_EQ(errorText([] { parseJson(QStringLiteral("{\"a\": 1,\n  \"b\" 2}"), QStringLiteral("doc1")); }),
              "Error: JSON malformed in \"doc1\" line 2 column 7: \":\" expected");
    // A hundred thousand open brackets have to end in an error; a parser that called itself once
    // for each of them could run out of stack first.
    EXPECT_FALSE(errorText([] { parseJson(QString(100000, QLatin1Char('['))); }).isEmpty());
    // Among these are a comma with nothing after it, a number with a leading zero, an unknown
    // escape and a second value after the first; a lenient parser would let them pass.
    for (const char *bad : {"", "{", "[1,]", "01x", "\"\\q\"", "{\"a\":tru}", "1 2"})
        EXPECT_FALSE(errorText([&] { parseJson(QString::fromUtf8(bad)); }).isEmpty()) << bad;
}

TEST(JsonReader, FindPairPrefersNested)
{
    const TJsonValue v = parseJson(QStringLiteral(R"({"x": {"x": 2, "y": [{"z": 3}]}, "Z": 4})"));
    // Names are compared without regard to case, and a pair further in wins over the one that
    // holds it: X finds the inner x with 2, not the outer x with the object.
    const TJsonValue::Member *x = FindJsonPair(v, QStringLiteral("X"));
    ASSERT_TRUE(x);
    EXPECT_EQ(x->second.text(), "2");
    // The search goes down through the object and the array and finds 3 before it comes to the Z
    // with 4 on the top level.
    const TJsonValue::Member *z = FindJsonPair(v, QStringLiteral("z"));
    ASSERT_TRUE(z);
    EXPECT_EQ(z->second.text(), "3");
    // A name that is nowhere gives a null pointer, so callers have to check before they use the
    // pair.
    EXPECT_FALSE(FindJsonPair(v, QStringLiteral("w")));
}

TEST_F(LoadCouch, MainRootClosesRowsByMemberOrder)
{
    db->put(QStringLiteral("ab"), R"({"a": "1", "b": "2"})");
    load(QStringLiteral("LOAD [a] AS a, [b] AS b FROM ab (JSONSIMPLE, TABLE IS ROOT(MAIN))"));
    // The last field of the LOAD closes the row. The document gives a and then b, and b is last,
    // so both values land in one row.
    EXPECT_EQ(tableRows(table), QStringList({"1|2"}));
    load(QStringLiteral("LOAD [b] AS b, [a] AS a FROM ab (JSONSIMPLE, TABLE IS ROOT(MAIN))"));
    // Now a is the last field but comes first in the document: it closes a row in which b is still
    // NULL. The b that follows starts another row, which is written at the end without an a.
    EXPECT_EQ(tableRows(table), QStringList({"<null>|1", "2|<null>"}));
}

TEST_F(LoadCouch, ArrayRootValuesAsWrittenAndDocumentFields)
{
    db->put(QStringLiteral("pedido 1"), Order);
    // The last field closes each row, so it names each item's last member.
    load(QStringLiteral("LOAD [_id] AS id, [numero] TYPE INTEGER AS numero, [total] AS total, "
                        "[code] AS code, [qty] TYPE BIGINT AS qty, [price] AS price, "
                        "[obs] TYPE TEXT AS obs, [ok] AS ok\n"
                        "FROM pedido 1 (JSONSIMPLE, TABLE IS ROOT(items))"));
    // The fields outside the root, such as numero and total, are repeated on each item's row. A
    // missing obs and a null one both become NULL. The null ok of the third item still closes its
    // row, as the member is there.
    EXPECT_EQ(tableRows(table),
              QStringList({"pedido 1|1042|10.50|A1|2|1.10|linha 1\nlinha 2|true",
                           "pedido 1|1042|10.50|B\\2|1|123456789012.345678|<null>|false",
                           "pedido 1|1042|10.50|Cç3|3|0.5|<null>|<null>"}));
    // A nested object as the root; its pairs are found at any depth.
    load(QStringLiteral("LOAD [nome] AS nome, [cidade] AS cidade FROM pedido 1 (JSONSIMPLE, "
                        "TABLE IS ROOT(cliente))"));
    // An object as the root gives one row here, closed by cidade. The quotes arrive without their
    // escapes.
    EXPECT_EQ(tableRows(table), QStringList({"Zoë \"Z\" O'Neil|São Paulo"}));
}

TEST_F(LoadCouch, AllDocsFindLimitFilterAndOrder)
{
    // Document 1 holds 10 and 11, document 2 holds 20 and 21, document 3 holds 30 and 31. The
    // second is of kind b, the others of kind a.
    for (int i = 1; i <= 3; ++i)
        db->put(QStringLiteral("doc%1").arg(i),
                QStringLiteral(R"({"kind": "%1", "items": [{"n": %2}, {"n": %3}]})")
                    .arg(i == 2 ? "b" : "a")
                    .arg(i * 10)
                    .arg(i * 10 + 1)
                    .toUtf8());
    load(QStringLiteral("LOAD [n] TYPE INTEGER AS n FROM ALLDOCS (JSONSIMPLE, TABLE IS ROOT(items)) "
                        "WHERE n > 10 ORDER BY n DESC"));
    // The filter and the order work on the rows of all the documents together: 10 drops out of the
    // six values and the rest come in falling order.
    EXPECT_EQ(tableRows(table), QStringList({"31", "30", "21", "20", "11"}));
    load(QStringLiteral("LOAD [n] TYPE INTEGER AS n FROM ALLDOCS (JSONSIMPLE, TABLE IS ROOT(items))"),
         1);
    // The limit counts for each document and not for the whole result: 1 gives the first item of
    // each of the three, not a single row.
    EXPECT_EQ(tableRows(table), QStringList({"10", "20", "30"}));
    load(QStringLiteral(
        "LOAD [kind] AS kind, [_id] AS id FROM _FIND({\"selector\": {\"kind\": \"a\"}}) "
        "(JSONSIMPLE, TABLE IS ROOT(docs)) ORDER BY id"));
    // CouchDB returns the matches of a query in an array named docs, which is why that is the
    // root. Each element carries its own _id, so the id differs from row to row.
    EXPECT_EQ(tableRows(table), QStringList({"a|doc1", "a|doc3"}));
}

TEST_F(LoadCouch, ChildNamesAndAttachments)
{
    // The root is an object whose members are objects too: g1 and g2 each give a row, and
    // GetNameChildNode returns the member's name.
    db->put(QStringLiteral("tabelas"),
            R"({"arquivo": "foto.bin", "grupos": {"g1": {"v": "x"}, "g2": {"v": "y"}}})");
    QByteArray bytes;
    // All 256 byte values are used, zero among them, so a step that treated the attachment as text
    // would change it or cut it short.
    for (int i = 0; i < 256; ++i)
        bytes.append(char(i));
    db->attach(QStringLiteral("tabelas"), QStringLiteral("foto.bin"), bytes,
               QStringLiteral("application/octet-stream"));
    // The name after the arrow is a field of the document, not a file: arquivo holds foto.bin, and
    // that is the attachment fetched. The field v stands last because it closes each row.
    load(QStringLiteral("LOAD [GetNameChildNode] AS grupo, [arquivo] AS arquivo, "
                        "[GetAttachmentByte -> arquivo] TYPE BLOB AS conteudo, [v] AS v "
                        "FROM tabelas (JSONSIMPLE, TABLE IS ROOT(grupos))"));
    ASSERT_EQ(table.RecordCount(), 2);
    table.First();
    EXPECT_EQ(table.FieldValue(QStringLiteral("grupo")).toString(), "g1");
    EXPECT_EQ(table.FieldValue(QStringLiteral("v")).toString(), "x");
    EXPECT_EQ(table.FieldValue(QStringLiteral("conteudo")).toByteArray(), bytes);
    table.Next();
    EXPECT_EQ(table.FieldValue(QStringLiteral("grupo")).toString(), "g2");
    EXPECT_EQ(table.FieldValue(QStringLiteral("v")).toString(), "y");
}

TEST_F(LoadCouch, Failures)
{
    db->put(QStringLiteral("d"), R"({"a": "1", "n": "abc"})");
    // The message goes on with the document itself after the fixed beginning, so just the
    // beginning and one member are compared.
    const QString rootError =
        errorText([&] { load(QStringLiteral("LOAD [a] AS a FROM d (JSONSIMPLE, TABLE IS ROOT(zz))")); });
    EXPECT_TRUE(rootError.startsWith("Error: Root (zz) not found. Doc.: {")) << rootError.toStdString();
    EXPECT_TRUE(rootError.contains("\"a\":\"1\""));
    EXPECT_TRUE(errorText([&] { load(QStringLiteral("LOAD [a] AS a FROM nada (JSONSIMPLE, TABLE IS ROOT(MAIN))")); })
                    .startsWith("Document: "));
    EXPECT_EQ(errorText([&] { load(QStringLiteral("LOAD [a] AS a FROM d (XMLSIMPLE, TABLE IS ROOT(MAIN))")); }),
              "JSON type not found: XMLSIMPLE");
    EXPECT_EQ(errorText([&] { load(QStringLiteral("LOAD [a] AS a FROM d (JSONSIMPLE, TABLE IS MAIN)")); }),
              "Error: not found clause ROOT.");
    // The value abc can't become an integer, and the message names the field, the value and the
    // row, counted from 1.
    EXPECT_EQ(errorText([&] { load(QStringLiteral("LOAD [n] TYPE INTEGER AS n FROM d (JSONSIMPLE, TABLE IS ROOT(MAIN))")); }),
              "Error: Value Inválid Field n: Value -> abc Error: 'abc' is not a valid integer value Row: 1");
    // This connection was never opened. The load has to report that in its own words before it can
    // ask for a document.
    TCouchConnection closed;
    EXPECT_EQ(errorText([&] {
                  OpenDataSetParseJSON(QStringLiteral("LOAD [a] AS a FROM d (JSONSIMPLE, TABLE IS ROOT(MAIN))"),
                                       table, &closed, TLoadContext(), 0);
              }),
              "Error: Connetion error.");
}

TEST_F(LoadCouch, BuiltDocumentsReadBackTheSame)
{
    TMemTable source;
    source.AddFieldDef(QStringLiteral("code"), ftString, 20);
    source.AddFieldDef(QStringLiteral("name"), ftString, 50);
    source.AddFieldDef(QStringLiteral("qty"), ftInteger);
    source.AddFieldDef(QStringLiteral("obs"), ftString, 50);
    source.CreateDataSet();
    // The two rows hold what is easily lost on the way: quotes, a line break and a backslash, a
    // quantity of 0, and a NULL obs beside an empty one.
    source.AppendRecord({QStringLiteral("P1"), QString::fromUtf8("Pão \"francês\"\nquente"), 3, QVariant()});
    source.AppendRecord({QStringLiteral("P2"), QStringLiteral("C:\\pasta"), 0, QStringLiteral("")});
    TCouchDocumentFormats formats;
    const QString templ = QStringLiteral(
        "SELECT * FROM X _INITJSON = [MAIN -> (_REV)], [items -> MAIN(code; name; qty; obs)] _ENDJSON");
    // No document of this name is stored yet, so _REV in the template adds nothing and the
    // expected text has no _rev.
    TJsonValue doc = BuildCouchDocument(source, templ, QStringLiteral("doc-1"), nullptr,
                                        db->couch.get(), {}, formats);
    EXPECT_EQ(doc.toJson(),
              QStringLiteral(R"({"_id":"doc-1","items":[)"
                             R"({"code":"P1","name":"Pão \"francês\"\nquente","qty":3,"obs":null},)"
                             R"({"code":"P2","name":"C:\\pasta","qty":0,"obs":""}]})"));
    db->put(QStringLiteral("doc-1"), doc.toJson().toUtf8());
    load(QStringLiteral("LOAD [code] AS code, [name] AS name, [qty] TYPE INTEGER AS qty, [obs] AS obs "
                        "FROM doc-1 (JSONSIMPLE, TABLE IS ROOT(items))"));
    // Both tables are compared as text rows, so the NULL and the empty obs have to come back as
    // different values.
    EXPECT_EQ(tableRows(table), tableRows(source));

    // A second build carries the stored revision, so the document replaces the first.
    doc = BuildCouchDocument(source, templ, QStringLiteral("doc-1"), nullptr, db->couch.get(), {},
                             formats);
    // CouchDB refuses to replace a document unless the current revision comes with it, so without
    // this member the next put would be a conflict.
    ASSERT_TRUE(doc.member(QStringLiteral("_rev")));
    db->put(QStringLiteral("doc-1"), doc.toJson().toUtf8());

    // MAIN pairs come from the first row.
    doc = BuildCouchDocument(source, QStringLiteral("_INITJSON = [MAIN -> (code; qty)] _ENDJSON"),
                             QStringLiteral("m"), nullptr, nullptr, {}, formats);
    // No connection is passed: this template asks for no revision, so nothing has to be read from
    // a server.
    EXPECT_EQ(doc.toJson(), QStringLiteral(R"({"_id":"m","code":"P1","qty":3})"));

    // Without a template: the rows under the document's name; NULL as text when asked.
    formats.nullAsJsonNull = false;
    // Counts the calls of the callback that come with the index -1; for a source of two rows there
    // are two.
    int calls = 0;
    doc = BuildCouchDocument(source, QStringLiteral("SELECT * FROM X"), QStringLiteral("tab"), nullptr,
                             nullptr, [&](int, int index, TMemTable &) { calls += index == -1; },
                             formats);
    EXPECT_EQ(calls, 2);
    // With the setting off, the NULL obs of P1 is written as an empty text and can't be told from
    // the empty obs of P2 any more.
    EXPECT_EQ(doc.toJson(),
              QStringLiteral(R"({"_id":"tab","tab":[{"code":"P1","name":"Pão \"francês\"\nquente","qty":3,"obs":""},)"
                             R"({"code":"P2","name":"C:\\pasta","qty":0,"obs":""}]})"));

    // Both errors are about the template's syntax: the first lacks its end mark, the second the
    // arrow after MAIN, and that message quotes the faulty part.
    EXPECT_EQ(errorText([&] { BuildCouchDocument(source, QStringLiteral("_INITJSON = [MAIN -> (code)]"), QStringLiteral("x"), nullptr, nullptr, {}, formats); }),
              "Error Syntax: Not found _EndJson");
    EXPECT_EQ(errorText([&] { BuildCouchDocument(source, QStringLiteral("_INITJSON = [MAIN (code)] _ENDJSON"), QStringLiteral("x"), nullptr, nullptr, {}, formats); }),
              "Error Syntax: Not found -> Next: [MAIN (code)]");
}

TEST(CouchDocument, AttachmentEntries)
{
    TempDir dir;
    QDir().mkpath(dir.filePath(QStringLiteral("sub")));
    // Empty files are enough, as the test looks at the names and types and not at the content.
    // Each one is closed at the end of its pass.
    for (const char *name : {"a.png", "sub/b.png", "c.txt"}) {
        QFile f(dir.filePath(QString::fromLatin1(name)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    TMemTable source;
    source.AddFieldDef(QStringLiteral("code"), ftString, 20);
    source.CreateDataSet();
    source.AppendRecord({QStringLiteral("P1")});
    QStringList attachments;
    // The built document is dropped, since the result looked at is the list passed by pointer.
    // Without a connection the files can just be listed, not sent.
    BuildCouchDocument(source,
                       QStringLiteral("_INITJSON = [_ATTACHMENTS -> (%1/*.png -> CONTENT_TYPE: image/png; "
                                      "%1/c.txt -> CONTENT_TYPE: text/plain)] _ENDJSON")
                           .arg(dir.path()),
                       QStringLiteral("d"), &attachments, nullptr, {}, TCouchDocumentFormats());
    // The pattern *.png also reaches into subfolders, so sub/b.png is found although the template
    // doesn't name sub. The entries follow the order of the template, each with the content type
    // of its pattern.
    EXPECT_EQ(attachments,
              QStringList({dir.filePath(QStringLiteral("a.png")) + " -> CONTENT_TYPE: image/png",
                           dir.filePath(QStringLiteral("sub/b.png")) + " -> CONTENT_TYPE: image/png",
                           dir.filePath(QStringLiteral("c.txt")) + " -> CONTENT_TYPE: text/plain"}));
}
