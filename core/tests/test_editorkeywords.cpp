#include "sql/editorkeywords.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "keywords/reservedwords.h"
#include "testsupport/printqstring.h"

#include <gtest/gtest.h>

using namespace tolvaren;

namespace {

// Tables of the side as the reader finds them; anything else fails as a missing table does.
QStringList fieldsOf(int, const QString &table)
{
    if (table == QLatin1String("CUSTOMERS"))
        return {QStringLiteral("ID"), QStringLiteral("NAME")};
    if (table == QLatin1String("T"))
        return {QStringLiteral("A")};
    if (table == QLatin1String("ORDERS"))
        return {QStringLiteral("NUM")};
    throw Error(QStringLiteral("no such table: ") + table);
}

QStringList completionAfter(const QString &text, bool plain = false)
{
    TSqlStyler styler;
    ExtractSqlTables(styler, text, 0, QStringLiteral("SQLite"), plain, QString(), fieldsOf);
    return styler.completion;
}

} // namespace

TEST(EditorKeywords, WordsAfterAKeyword)
{
    EXPECT_EQ(PadRightBlanks(QStringLiteral("ab"), 5), QStringLiteral("ab   "));
    EXPECT_EQ(PadRightBlanks(QStringLiteral("abcdef"), 3), QStringLiteral("abcdef"));
    const QString text = QStringLiteral("select *\r\nfrom   CUSTOMERS   C join ORDERS O on 1=1 From x");
    EXPECT_EQ(ExtractWordsAfterKeyword(text, QStringLiteral("FROM "), 1),
              (QStringList{QStringLiteral("CUSTOMERS"), QStringLiteral("x")}));
    EXPECT_EQ(ExtractWordsAfterKeyword(text, QStringLiteral("FROM CUSTOMERS "), 2),
              QStringList{QStringLiteral("FROM<-CUSTOMERS->C")});
    EXPECT_EQ(ExtractWordsAfterKeyword(text, QStringLiteral("JOIN "), 3), QStringList());
    // A tab or a lone line feed after the keyword hides the word; a longer word ending in it
    // does not.
    EXPECT_TRUE(ExtractWordsAfterKeyword(QStringLiteral("FROM\tA FROM\nB"), QStringLiteral("FROM "), 1).isEmpty());
    EXPECT_EQ(ExtractWordsAfterKeyword(QStringLiteral("XFROM A"), QStringLiteral("FROM "), 1), QStringList{QStringLiteral("A")});
}

TEST(EditorKeywords, TablesAfterFromAndJoinGiveTheirAliasedFields)
{
    struct Case
    {
        QString text;
        QStringList completion;
    };
    const QList<Case> cases{
        {QStringLiteral("SELECT * FROM CUSTOMERS C WHERE C.ID = 1"), {QStringLiteral("C.ID"), QStringLiteral("C.NAME")}},
        {QStringLiteral("SELECT * FROM CUSTOMERS WHERE ID = 1"), {QStringLiteral("WHERE.ID"), QStringLiteral("WHERE.NAME")}},
        {QStringLiteral("SELECT * FROM CUSTOMERS"), {QStringLiteral("ID"), QStringLiteral("NAME")}},
        {QStringLiteral("SELECT * FROM CUSTOMERS "), {QStringLiteral("CUSTOMERS.ID"), QStringLiteral("CUSTOMERS.NAME")}},
        {QStringLiteral("select * from CUSTOMERS c left join ORDERS o on o.NUM = c.ID"),
         {QStringLiteral("c.ID"), QStringLiteral("c.NAME"), QStringLiteral("o.NUM")}},
        {QStringLiteral("SELECT * FROM T X JOIN T Y"), {QStringLiteral("X.A"), QStringLiteral("Y.A")}},
        // The word after FROM with its comma is no table; the second table is not found.
        {QStringLiteral("SELECT * FROM CUSTOMERS, ORDERS"), {}},
        {QStringLiteral("UPDATE ORDERS SET NUM = 1"), {QStringLiteral("SET.NUM")}},
    };
    for (const Case &c : cases)
        EXPECT_EQ(completionAfter(c.text), c.completion) << c.text.toStdString();
    EXPECT_EQ(completionAfter(QStringLiteral("SELECT * FROM CUSTOMERS C "), true),
              (QStringList{QStringLiteral("ID"), QStringLiteral("NAME")}));
}

TEST(EditorKeywords, KnownAliasesAreNotAddedTwiceAndANewOneReplacesThem)
{
    TSqlStyler styler;
    styler.completion = {QStringLiteral("SELECT"), QStringLiteral("Z.OLD")};
    styler.knownAliases = {QStringLiteral("Z")};
    ExtractSqlTables(styler, QStringLiteral("SELECT * FROM CUSTOMERS C"), 0, {}, false, {}, fieldsOf);
    EXPECT_EQ(styler.completion, (QStringList{QStringLiteral("SELECT"), QStringLiteral("C.ID"), QStringLiteral("C.NAME")}));
    EXPECT_EQ(styler.knownAliases, (QStringList{QStringLiteral("Z"), QStringLiteral("C")}));
    // Asked again: the alias is known, nothing is removed or added twice.
    ExtractSqlTables(styler, QStringLiteral("SELECT * FROM CUSTOMERS C"), 0, {}, false, {}, fieldsOf);
    EXPECT_EQ(styler.completion.size(), 3);
    // Side 2 reads no fields.
    TSqlStyler none;
    ExtractSqlTables(none, QStringLiteral("SELECT * FROM CUSTOMERS C"), 2, {}, false, {}, fieldsOf);
    EXPECT_TRUE(none.completion.isEmpty());
}

TEST(EditorKeywords, HighlighterListsForASide)
{
    CurrentConnections saved = currentConnections();
    currentConnections().SourceEngineName = QStringLiteral("SQLite");
    currentConnections().TargetEngineName = QStringLiteral("PostgreSQL");
    const QStringList sqlite = GetKeywordsForEngine(QStringLiteral("SQLite"));
    ASSERT_FALSE(sqlite.isEmpty());

    // The target's table fields and the source tables, then the source engine's words.
    TSqlStyler styler;
    auto target = [](int side, const QString &table) {
        EXPECT_EQ(side, 1);
        EXPECT_EQ(table, QStringLiteral("destino"));
        return QStringList{QStringLiteral("codigo")};
    };
    SetHighlighterKeywords(styler, 1, QStringLiteral(" destino "), QStringLiteral("origem_b\rOrigem_a\r"), 0, false, false,
                           false, {}, target);
    EXPECT_EQ(styler.completion, (QStringList{QStringLiteral("codigo"), QStringLiteral("Origem_a"), QStringLiteral("origem_b")}));
    EXPECT_EQ(styler.tables, (QStringList{QStringLiteral("origem_b"), QStringLiteral("Origem_a")}));
    EXPECT_TRUE(styler.keywords.isEmpty());
    SetHighlighterKeywords(styler, 0, {}, {}, 0, false, true, true, {});
    EXPECT_EQ(styler.completion.size(), sqlite.size() + 3);
    EXPECT_EQ(styler.keywords.size(), sqlite.size());
    EXPECT_EQ(styler.tables.size(), 2) << "an empty table list keeps the table names";

    // Without clearing and in replace mode, a filled list stays as it is.
    const QStringList before = styler.completion;
    SetHighlighterKeywords(styler, 1, {}, QStringLiteral("x"), 0, false, false, true, {});
    EXPECT_EQ(styler.completion, before);
    // Appending the same engine twice holds its words twice, side by side.
    SetHighlighterKeywords(styler, 0, {}, {}, 0, false, true, true, {});
    EXPECT_EQ(styler.keywords.size(), 2 * sqlite.size());
    EXPECT_EQ(styler.keywords.at(0).compare(styler.keywords.at(1), Qt::CaseInsensitive), 0);
    // An engine without a list adds no words; a cleared list is filled again.
    currentConnections().TargetEngineName = QStringLiteral("HFSQL");
    SetHighlighterKeywords(styler, 1, {}, {}, 0, true, false, true, {});
    EXPECT_TRUE(styler.completion.isEmpty());
    EXPECT_EQ(styler.keywords.size(), 2 * sqlite.size());
    currentConnections() = saved;
}
