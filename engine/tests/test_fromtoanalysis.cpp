// The value-mapping analysis: the query texts per engine, the automatic match by equality and
// by containment, the condition filter and the keys that several values form.
#include "db/connectionfactory.h"
#include "fromto/fromtoanalysis.h"
#include "memtable/memtable.h"
#include "runfixture.h"
#include "testsupport/testsupport.h"

#include <QUuid>

#include <gtest/gtest.h>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The texts are compared whole, so a blank or a carriage return that the builder moves fails here
// even where a database would read both queries alike.
TEST(FromToAnalysis, queryTextsPerEngine)
{
    struct Case
    {
        // Context 1 wraps the source in a subquery named A and puts A. before the field; context 2
        // reads the table directly and leaves the field names bare.
        int context;
        const char *engine;
        const char *fields;
        QString expected;
    };
    // The builder parts its lines with a lone carriage return, not a line feed, and the expected
    // texts have to do the same.
    const QString cr = QStringLiteral("\r");
    // One field is taken as it is, while two fields are cast and wrapped in COALESCE, so that a
    // NULL part doesn't make the whole key NULL. The display puts a hyphen between the parts: SP
    // and Santos give the key SPSantos and the display SP-Santos. Oracle gets no comparison with
    // '' because it takes an empty text for NULL, and such a comparison would hold for no row.
    const QList<Case> cases{
        {1, "SQLite", "UF", QStringLiteral("SELECT A.UF, A.UF AS FDCONCAT, A.UF AS FDCONCATDISPLAY, "
                                           "COUNT(1) AS FCV_QTDE ") + cr +
                                "FROM (SELECT * FROM clientes) A" + cr + "WHERE A.UF IS NOT NULL" + cr +
                                " AND A.UF <> '' " + cr + "GROUP BY A.UF"},
        {2, "PostgreSQL", "uf||cidade",
         QStringLiteral("SELECT uf, cidade, COALESCE(CAST(uf AS TEXT), '')||COALESCE(CAST(cidade AS "
                        "TEXT), '') AS FDCONCAT, COALESCE(CAST(uf AS TEXT), '')||'-'||COALESCE(CAST("
                        "cidade AS TEXT), '') AS FDCONCATDISPLAY, COUNT(1) AS FCV_QTDE ") + cr +
             "FROM clientes" + cr +
             "WHERE COALESCE(CAST(uf AS TEXT), '')||COALESCE(CAST(cidade AS TEXT), '') IS NOT NULL" + cr +
             " AND TRIM(CAST(COALESCE(CAST(uf AS TEXT), '')||COALESCE(CAST(cidade AS TEXT), '') AS TEXT)) <> '' " +
             cr + "GROUP BY uf, cidade"},
        {2, "Oracle", "UF", QStringLiteral("SELECT UF, UF AS FDCONCAT, UF AS FDCONCATDISPLAY, COUNT(1) AS "
                                           "FCV_QTDE ") + cr + "FROM clientes" + cr + "WHERE UF IS NOT NULL" + cr +
                                "GROUP BY UF"},
    };
    // The empty fourth argument is the place of the computed columns. The bare name clientes
    // becomes SELECT * FROM clientes in context 1, unlike the full statement in the Firebird check
    // below.
    for (const Case &c : cases)
        EXPECT_EQ(BuildDistinctValuesSql(c.context, QLatin1String(c.engine), QStringLiteral("||"), QString(),
                                         QLatin1String(c.fields), QStringLiteral("clientes"),
                                         QStringLiteral("clientes")),
                  c.expected)
            << c.engine;
    // Computed columns lose their brackets; a statement is taken as it is.
    EXPECT_TRUE(BuildDistinctValuesSql(1, QStringLiteral("Firebird"), QStringLiteral("||"),
                                       QStringLiteral("SUM(V) AS [TOTAL]"), QStringLiteral("UF"),
                                       QStringLiteral("select uf, v from t"), QString())
                    .contains(QStringLiteral("COUNT(1) AS FCV_QTDE \r, SUM(V) AS TOTAL\rFROM (select uf, v from t) A")));
    // The field list is parted by || whatever the engine, while the operator written into the
    // query comes from the caller: A||B with & gives COALESCE(A, '') & COALESCE(B, '').
    EXPECT_EQ(BuildLookupSql(QStringLiteral("SELECT * FROM e"), QStringLiteral("A||B"), QStringLiteral("&"),
                             QStringLiteral("ODBC")),
              QStringLiteral("SELECT A.*, COALESCE(A, '') & COALESCE(B, '') AS FDCONCAT\rFROM (SELECT * FROM e) A"));
    // A single field needs no joining, so neither the operator nor COALESCE appears and a NULL
    // stays NULL in FDCONCAT.
    EXPECT_EQ(BuildLookupSql(QStringLiteral("SELECT * FROM e"), QStringLiteral("A"), QStringLiteral("||"),
                             QStringLiteral("SQLServer")),
              QStringLiteral("SELECT A.*, A AS FDCONCAT\rFROM (SELECT * FROM e) A"));
    // The cast to text comes before TRIM, so the same filter also works on a key that isn't text;
    // the length is part of the expected Firebird text.
    EXPECT_EQ(BuildNotEmptyFilter(QStringLiteral("K"), QStringLiteral("Firebird")),
              QStringLiteral(" AND TRIM(CAST(K AS VARCHAR(8191))) <> '' "));
}

// Each case runs one value against the same lookup table and reads back the code it was given,
// where an empty code means that no row matched.
TEST(FromToAnalysis, matchingByEqualityAndByContainment)
{
    TMemTable lookup;
    lookup.AddFieldDef(QStringLiteral("NOME"), ftString, 50);
    lookup.AddFieldDef(QStringLiteral("COD"), ftString, 10);
    lookup.AddFieldDef(QStringLiteral("FDCONCAT"), ftString, 10);
    lookup.CreateDataSet();
    // This row comes first on purpose of the containment cases: every text contains the empty one,
    // so if empty lookup keys weren't skipped, 0123 would get the code 0 instead of 12.
    lookup.AppendRecord({QStringLiteral("vazio"), QStringLiteral("0"), QString()});
    lookup.AppendRecord({QStringLiteral("doze"), QStringLiteral("12"), QStringLiteral("12")});
    // The key 12 is there twice with different codes. The first row wins, so the expected code is
    // 12 and not 99.
    lookup.AppendRecord({QStringLiteral("outro doze"), QStringLiteral("99"), QStringLiteral("12")});
    lookup.AppendRecord({QStringLiteral("sp"), QStringLiteral("35"), QStringLiteral("sp")});
    struct Case
    {
        const char *key;
        bool contains;
        const char *code;
    };
    // Containment means that the value holds the lookup key, not the reverse: 0123 contains 12 and
    // matches, but by equality it doesn't. Case counts in both modes, so SP never finds sp.
    const QList<Case> cases{{"12", false, "12"},   {"0123", false, ""},  {"0123", true, "12"},
                            {"SP", false, ""},     {"SP", true, ""},     {"sp", false, "35"},
                            {"", true, ""}};
    for (const Case &c : cases) {
        // The value starts with one empty target because one target field is asked for; the match
        // writes the code into that place.
        QList<TFromToValue> values{{QLatin1String(c.key), QString(), 1, QString(), {QString()}, {}}};
        MatchFromToValues(values, lookup, {QStringLiteral("COD")}, {QStringLiteral("COD")}, c.contains);
        EXPECT_EQ(values.first().targets.first(), QLatin1String(c.code)) << c.key << " " << c.contains;
    }
    // A target field without a return field of its name stays empty.
    QList<TFromToValue> values{{QStringLiteral("12"), QString(), 1, QString(), {QString()}, {}}};
    // COD and cod differ in case and so aren't the same field. The row itself still matches, which
    // shows in the description doze taken from it, while the target stays empty.
    MatchFromToValues(values, lookup, {QStringLiteral("COD")}, {QStringLiteral("cod")}, false);
    EXPECT_EQ(values.first().targets.first(), QString());
    EXPECT_EQ(values.first().descricao, QStringLiteral("doze"));
    // A matched value keeps its own display, whether it was its key or not.
    QList<TFromToValue> shown{{QStringLiteral("12"), QStringLiteral("12"), 1, QString(), {QString()}, {}},
                              {QStringLiteral("12"), QStringLiteral("1-2"), 1, QString(), {QString()}, {}}};
    // Both values have the key 12 and find the same row, so the display is the one thing in which
    // they differ before and after.
    MatchFromToValues(shown, lookup, {QStringLiteral("COD")}, {QStringLiteral("COD")}, false);
    EXPECT_EQ(shown.at(0).display, QStringLiteral("12"));
    EXPECT_EQ(shown.at(1).display, QStringLiteral("1-2"));
    EXPECT_EQ(shown.at(1).key, QStringLiteral("12"));
}

// Values handed on to a table arrive all, in order, across the chunks the list is freed by.
TEST(FromToAnalysis, takenValuesArriveInOrderAndLeaveTheList)
{
    // The count and the key both carry the position, so a value that is lost, repeated, swapped or
    // half moved breaks the comparison below.
    QList<TFromToValue> values;
    for (int i = 0; i < 20000; ++i)
        values.append({QString::number(i), QString::number(i), i, QString(), {QString()}, {}});
    qint64 expected = 0;
    bool inOrder = true;
    TakeFromToValues(values, [&](TFromToValue &v) {
        // Once false, the flag stays false, yet the counter goes on, so the final count still
        // tells whether all 20000 values arrived.
        inOrder = inOrder && v.count == expected && v.key == QString::number(expected);
        ++expected;
    });
    EXPECT_TRUE(inOrder);
    EXPECT_EQ(expected, 20000);
    EXPECT_TRUE(values.isEmpty());
}

TEST(FromToAnalysis, conditionsAndCollidingKeys)
{
    // Builds a fresh list of A, B and C for each call, since the filter changes the list in place,
    // and returns the remaining keys as one text.
    const auto keep = [](int type, const QStringList &keys) {
        QList<TFromToValue> values;
        for (const char *k : {"A", "B", "C"})
            values.append({QLatin1String(k), QLatin1String(k), 1, {}, {}, {}});
        FilterFromToValues(values, type, keys);
        QStringList out;
        for (const TFromToValue &v : values)
            out << v.key;
        return out.join(u',');
    };
    // Type 2 keeps just the listed keys, so an empty list leaves nothing. Type 1 drops the listed
    // keys, so an empty list drops nothing. Type 0 doesn't filter.
    EXPECT_EQ(keep(2, {}), QString());
    EXPECT_EQ(keep(2, {QStringLiteral("B")}), QStringLiteral("B"));
    EXPECT_EQ(keep(1, {}), QStringLiteral("A,B,C"));
    EXPECT_EQ(keep(1, {QStringLiteral("B")}), QStringLiteral("A,C"));
    EXPECT_EQ(keep(0, {}), QStringLiteral("A,B,C"));

    // 1 with 23 and 12 with 3 both run together to 123, and only their displays tell them apart.
    // Ab and aB would count as a second collision if case were ignored.
    const QList<TFromToValue> values{{QStringLiteral("123"), QStringLiteral("1-23"), 1, {}, {}, {}},
                                     {QStringLiteral("123"), QStringLiteral("12-3"), 1, {}, {}, {}},
                                     {QStringLiteral("Ab"), QStringLiteral("Ab"), 1, {}, {}, {}},
                                     {QStringLiteral("aB"), QStringLiteral("aB"), 1, {}, {}, {}}};
    const QStringList found = FindCollidingKeys(values);
    ASSERT_EQ(found.size(), 1); // keys differing in case are different keys
    EXPECT_TRUE(found.first().contains(QStringLiteral("[1-23] e [12-3]")));
}

// The distinct values of two fields on every engine we can reach: values that run together
// form one key (and are reported), and a NULL part counts as an empty text.
class FromToEngines : public ::testing::TestWithParam<const char *>
{
};

TEST_P(FromToEngines, distinctValuesOfTwoFieldsWithNulls)
{
    const QString engine = QLatin1String(GetParam());
    // Declared before the connection, so it is destroyed after it: the database files of SQLite
    // and Firebird are removed once nothing holds them open.
    TempDir dir;
    ConnectionDescription description;
    if (engine == QLatin1String("PostgreSQL")) {
        const auto server = postgresServer();
        // The check has to stand before the next line, which dereferences the server.
        TOLVAREN_REQUIRE_SERVER(server, "PostgreSQL");
        description = postgresDescription(*server);
    } else if (engine == QLatin1String("MySQL")) {
        const auto server = mariadbServer();
        TOLVAREN_REQUIRE_SERVER(server, "MariaDB");
        description = mariadbDescription(*server);
    } else if (engine == QLatin1String("Firebird")) {
        description = firebirdDescription(createFirebirdDatabase(dir.path()));
    } else {
        description = sqliteDescription(dir.filePath(QStringLiteral("t.db")));
        // SQLite takes an empty file for an empty database, so creating the file is all the
        // preparation it needs.
        QFile(dir.filePath(QStringLiteral("t.db"))).open(QIODevice::WriteOnly);
    }
    // The random ending keeps runs that share a server from meeting in one table. This format has
    // no braces or hyphens, so the name can stand unquoted in the statements.
    const QString table = QStringLiteral("fromto_") + QUuid::createUuid().toString(QUuid::Id128).left(8);
    auto connection = TConnection::open(description, QStringLiteral("fromto_test"), true);
    QSqlDatabase db = connection->database();
    run(db, {QStringLiteral("CREATE TABLE %1 (a VARCHAR(10), b VARCHAR(10))").arg(table)});
    // Drops the table on leaving the test, also by an exception. It is declared after the
    // connection and so destroyed before it, while the statement can still run.
    struct Drop
    {
        QSqlDatabase db;
        QString table;
        ~Drop() { run(db, {QStringLiteral("DROP TABLE %1").arg(table)}); }
    } drop{db, table};
    // The first two rows run together to 123. The third gives the key 4 and the display 4-, as its
    // NULL counts as empty. The fourth gives an empty key, which the filter of the query removes.
    insertRows(db, QStringLiteral("INSERT INTO %1 VALUES (?, ?)").arg(table),
               {{QStringLiteral("1"), QStringLiteral("23")},
                {QStringLiteral("12"), QStringLiteral("3")},
                {QStringLiteral("4"), QVariant(QMetaType::fromType<QString>())},
                {QVariant(QMetaType::fromType<QString>()), QVariant(QMetaType::fromType<QString>())}});

    // The context and the lookup side are both 2 and just the second engine and connection are
    // filled, so both queries go to the one database under test.
    TFromToQueries queries;
    queries.setting.context = 2;
    queries.setting.lookupSide = 2;
    queries.setting.targetFields = QStringLiteral("x");
    queries.engines[1] = engine;
    queries.connections[1] = description;
    queries.distinctSql = BuildDistinctValuesSql(2, engine, QStringLiteral("||"), QString(),
                                                 QStringLiteral("a||b"), QString(), table);
    queries.lookupSql = BuildLookupSql(QStringLiteral("SELECT a FROM %1").arg(table), QStringLiteral("a"),
                                       QStringLiteral("||"), engine);
    const TFromToAnalysis analysis = RunFromToQueries(queries, true, false, false);
    // The query has no ORDER BY and engines may return the groups in different orders, so the
    // lines are sorted before they are compared.
    QStringList found;
    for (const TFromToValue &v : analysis.values)
        found << v.key + u'=' + v.display + u'=' + QString::number(v.count);
    found.sort();
    EXPECT_EQ(found, (QStringList{QStringLiteral("123=1-23=1"), QStringLiteral("123=12-3=1"),
                                  QStringLiteral("4=4-=1")}));
    EXPECT_EQ(analysis.collisions.size(), 1);
    // The lookup query neither groups nor filters, so all four rows arrive, including the one
    // whose key is NULL.
    EXPECT_EQ(analysis.lookup->RecordCount(), 4);
}

// The engine name becomes the end of the test name, where GoogleTest accepts just letters, digits
// and underscores. The MySQL case runs on the MariaDB server.
INSTANTIATE_TEST_SUITE_P(Engines, FromToEngines,
                         ::testing::Values("SQLite", "Firebird", "PostgreSQL", "MySQL"),
                         [](const auto &info) { return std::string(info.param); });

} // namespace
