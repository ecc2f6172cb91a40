/*
 * Checks the keyword lists word for word: size, order, letter case and uniqueness, then lookup in
 * them and the choice of list for an engine name. Most tests walk a table of cases whose builder
 * is a plain function pointer, called afresh inside the loop, so one loop body serves lists from
 * 47 to 1832 entries. The expected counts, first and last entries and mixed-case words are written
 * out by hand, so a word added, dropped, moved or recased in a list has to be matched here. Lookup
 * is checked through both IsKeywordMember and KeywordSet, which must give the same answers.
 */
#include "keywords/reservedwords.h"

#include "dialect/identifiers.h"

#include <gtest/gtest.h>

#include <QMap>
#include <QRegularExpression>

#include <ostream>

// Readable failure messages for the lists (found by argument lookup, hence global).
static void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

using namespace tolvaren;

namespace {

using ListBuilder = QStringList (*)();

// What one list must look like. Only its two ends and its entries not in upper case are spelled
// out; the count guards the middle against a lost or extra word.
struct ListCase
{
    // Label for failure traces only. It is not an engine name: "SQL Server" here is "SQLServer"
    // for GetKeywordsForEngine.
    const char *name;
    ListBuilder build;
    qsizetype count;
    QStringList head;     // the first entries, in order
    QStringList tail;     // the last entries, in order
    QStringList notUpper; // every entry not in upper case, in order
};

// Closing entries shared by several lists, in this exact order: the two # directives, then the
// five words of templateWords. Lists without the directives end in templateWords or spell out
// their own tail.
const QStringList directiveAndTemplate = {"#LOADONDEMAND", "#INITDEMAND", "_INITJSON",   "_rev",
                                          "MAIN",          "_ENDJSON",    "_attachments"};
const QStringList templateWords = {"_INITJSON", "_rev", "MAIN", "_ENDJSON", "_attachments"};

// Oracle's tail is written out because MAIN is not between _rev and _ENDJSON there: the word is in
// that list, but further up. Informix ends in plain words and has no entry outside upper case,
// hence its empty last field.
std::vector<ListCase> listCases()
{
    return {
        {"XML LOAD",
         GetLoadWordsXml,
         47,
         {"LOAD", "FROM", "AS", "XmlSimple"},
         {"GetDate", "Date", "Time", "Like", "In", "_attachments"},
         {"XmlSimple", "default", "table", "Integer", "_rev", "TrimLeft", "TrimRight", "Year",
          "Month", "Day", "Hour", "Minute", "Second", "GetDate", "Date", "Time", "Like", "In",
          "_attachments"}},
        {"SQL Server",
         GetReservedWordsSQLServer,
         192,
         {"ADD", "EXTERNAL", "PROCEDURE"},
         QStringList{"WITHIN GROUP", "EXISTS", "PRINT", "WRITETEXT", "EXIT", "PROC"} +
             directiveAndTemplate,
         {"public", "as", "is", "Para", "_rev", "_attachments"}},
        {"MySQL",
         GetReservedWordsMySQL,
         220,
         {"ADD", "ALL", "ALTER"},
         QStringList{"XOR", "YEAR_MONTH", "ZEROFILL"} + directiveAndTemplate,
         {"_rev", "_attachments"}},
        {"Generic",
         GetReservedWordsGeneric,
         301,
         {"ABSOLUTE", "ACTION", "ADD"},
         QStringList{"YESNO", "ZONE"} + templateWords + QStringList{"MID", "INSTR", "IIF", "LEN"},
         {"_rev", "_attachments"}},
        {"PostgreSQL",
         GetReservedWordsPostgreSQL,
         620,
         {"A", "ABORT", "ABS"},
         QStringList{"ZONE", "$$"} + directiveAndTemplate,
         {"_rev", "_attachments"}},
        {"Oracle",
         GetReservedWordsOracle,
         1832,
         {"}", "FAILED", "CONCAT", "GLOBAL"},
         {"QUOTA", "NOLOGGING", "_INITJSON", "_rev", "_ENDJSON", "_attachments"},
         {"_rev", "_attachments"}},
        {"SQLite",
         GetReservedWordsSQLite,
         131,
         {"ABORT", "ACTION", "ADD"},
         QStringList{"VIRTUAL", "WHEN", "WHERE", "WITH", "WITHOUT"} + directiveAndTemplate,
         {"_rev", "_attachments"}},
        {"Firebird",
         GetReservedWordsFirebird,
         325,
         {"ACTION", "ACTIVE", "ADD"},
         QStringList{"YEAR", "YEARDAY"} + templateWords,
         {"_rev", "_attachments"}},
        {"JSON LOAD",
         GetLoadWordsJson,
         51,
         {"LOAD", "FROM", "ROOT", "MAIN", "ALLDOCS"},
         {"In", "_attachments", "GetAttachmentByte", "->", "BLOB"},
         {"JSonSimple", "GetNameChildNode", "_Find", "TrimLeft", "TrimRight", "Year", "Month",
          "Day", "Hour", "Minute", "Second", "GetDate", "Date", "Time", "Like", "In",
          "_attachments", "GetAttachmentByte"}},
        {"Informix",
         GetReservedWordsInformix,
         774,
         {"AAO", "ABS", "ABSOLUTE"},
         {"XUNLOAD", "YEAR"},
         {}},
    };
}

} // namespace

// Order is compared as well as content, so sorting a list breaks this test even if no word is
// lost.
TEST(ReservedWords, ListsHaveTheirCountOrderAndLetterCase)
{
    for (const ListCase &c : listCases()) {
        SCOPED_TRACE(c.name);
        const QStringList list = c.build();
        // Must be an ASSERT: the tail below is cut at size minus tail length, which is only a
        // sensible position once the size is right. For MySQL that is 220 - 10, so the comparison
        // starts at index 210. A wrong count ends the whole test, leaving the later lists
        // unchecked.
        ASSERT_EQ(list.size(), c.count);
        EXPECT_EQ(list.mid(0, c.head.size()), c.head);
        EXPECT_EQ(list.mid(list.size() - c.tail.size()), c.tail);

        QStringList notUpper;
        for (const QString &entry : list) {
            // Entries without letters, such as "$$" or "->", equal their own upper case and so
            // never appear in notUpper.
            if (entry != entry.toUpper())
                notUpper.append(entry);
        }
        EXPECT_EQ(notUpper, c.notUpper);
    }
}

// Words are counted by their case-folded form, so "DATE" and "Date" fall on one key with count 2.
TEST(ReservedWords, EntriesAreUniqueExceptTheLoadCasePairs)
{
    for (const ListCase &c : listCases()) {
        SCOPED_TRACE(c.name);
        const QStringList list = c.build();
        QMap<QString, int> seen;
        for (const QString &entry : list)
            ++seen[entry.toCaseFolded()];
        QStringList repeated;
        // QMap iterates in key order, not list order, which is why the expected pair below is
        // alphabetical.
        for (auto it = seen.cbegin(); it != seen.cend(); ++it) {
            EXPECT_LE(it.value(), 2) << it.key().toStdString();
            if (it.value() > 1)
                repeated.append(it.key());
        }
        const bool isLoad = c.build == GetLoadWordsXml || c.build == GetLoadWordsJson;
        const QStringList expected = isLoad ? QStringList{"date", "time"} : QStringList{};
        EXPECT_EQ(repeated, expected);
        // Exact spellings must be unique in the load lists too: their two repeated words may
        // differ in letter case only.
        EXPECT_EQ(QSet<QString>(list.cbegin(), list.cend()).size(), list.size());
    }
}

// Guards entries with blanks, punctuation or accents against being split, trimmed or lost. The
// count is by exact spelling and must be 1.
TEST(ReservedWords, EntriesThatAreNotPlainWordsStayWhole)
{
    struct Case
    {
        ListBuilder build;
        const char *entry;
    };
    const Case cases[] = {
        {GetReservedWordsSQLServer, "WITHIN GROUP"},
        {GetReservedWordsSQLServer, "OPÇÃO"},
        {GetReservedWordsGeneric, "END-EXEC"},
        {GetReservedWordsFirebird, "RDB$DB_KEY"},
        {GetReservedWordsPostgreSQL, "$$"},
        {GetReservedWordsOracle, ","},
        {GetReservedWordsOracle, "=>"},
        {GetReservedWordsOracle, "TBL$OR$IDX$PART$NUM"},
        {GetReservedWordsOracle, "SYS_OP_ENFORCE_NOT_NULL$"},
        {GetLoadWordsJson, "->"},
        {GetLoadWordsJson, "_Find"},
        {GetReservedWordsInformix, "W - Z"},
        {GetReservedWordsInformix, "IFX_*"},
        {GetReservedWordsInformix, "NOTEQUAL|"},
        {GetReservedWordsInformix, "SYS*"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.entry);
        EXPECT_EQ(c.build().count(QString::fromUtf8(c.entry)), 1);
    }
    // The halves of multi-word entries are no entries of their own.
    EXPECT_FALSE(IsKeywordMember(GetReservedWordsSQLServer(), "WITHIN"));
    EXPECT_TRUE(IsKeywordMember(GetReservedWordsSQLServer(), "GROUP"));
    EXPECT_FALSE(IsKeywordMember(GetReservedWordsInformix(), "W"));
    // The asterisk in "IFX_*" is an ordinary character of the entry, not a wildcard, so a name
    // that begins with IFX_ does not match it.
    EXPECT_FALSE(IsKeywordMember(GetReservedWordsInformix(), "IFX_ROWID"));
}

TEST(ReservedWords, OracleSymbolsKeepTheirOrder)
{
    // The 27 entries of the Oracle list that hold no letter, digit or underscore, in list order
    // though scattered among the words.
    const QStringList expected = {"}", "&",  "<<", ",", "<", "|", ">=", ".", "=>",
                                  "(", "!=", "*",  "^", "!", "@", "/",  "=", "{",
                                  "]", ">",  "<=", ";", "+", "-", "[",  ")", ":"};
    QStringList symbols;
    QStringList dollarNames;
    for (const QString &entry : GetReservedWordsOracle()) {
        if (!entry.contains(QRegularExpression("\\w")))
            symbols.append(entry);
        else if (entry.contains('$'))
            dollarNames.append(entry);
    }
    EXPECT_EQ(symbols, expected);
    // Counts entries, not dollar signs: TBL$OR$IDX$PART$NUM adds one.
    EXPECT_EQ(dollarNames.size(), 5);
}

// Letter case is folded, accented letters included, but nothing else is: a leading blank or a
// missing accent makes a different word.
TEST(ReservedWords, MembershipIgnoresLetterCaseOnly)
{
    struct Case
    {
        ListBuilder build;
        const char *text;
        bool member;
    };
    const Case cases[] = {
        {GetReservedWordsSQLServer, "Public", true},
        {GetReservedWordsSQLServer, "opção", true},
        {GetReservedWordsSQLServer, "within group", true},
        {GetReservedWordsSQLServer, "OPCAO", false},
        {GetReservedWordsSQLServer, " PUBLIC", false},
        {GetReservedWordsPostgreSQL, "a", true},
        {GetReservedWordsPostgreSQL, "k", true},
        {GetReservedWordsPostgreSQL, "b", false},
        {GetReservedWordsOracle, ",", true},
        {GetReservedWordsOracle, "=>", true},
        {GetReservedWordsOracle, "tbl$or$idx$part$num", true},
        {GetReservedWordsOracle, "#LOADONDEMAND", false},
        {GetReservedWordsOracle, "MAIN", true},
        {GetReservedWordsInformix, "#LOADONDEMAND", false},
        {GetReservedWordsInformix, "w - z", true},
        {GetReservedWordsMySQL, "#loadondemand", true},
        {GetReservedWordsFirebird, "rdb$db_key", true},
        {GetLoadWordsXml, "xmlsimple", true},
        {GetLoadWordsJson, "jsonsimple", true},
        {GetLoadWordsJson, "XmlSimple", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        // The table holds accented text as UTF-8 bytes, which must be decoded as such before
        // "opção" can match "OPÇÃO".
        const QString text = QString::fromUtf8(c.text);
        const QStringList list = c.build();
        EXPECT_EQ(IsKeywordMember(list, text), c.member);
        EXPECT_EQ(KeywordSet(list).contains(text), c.member);
    }
}

// Tries both the lower and upper case of each entry, so mixed-case ones such as "XmlSimple" are
// looked up in spellings the list may not contain.
TEST(ReservedWords, KeywordSetAgreesWithTheListOnEveryEntry)
{
    for (const ListCase &c : listCases()) {
        SCOPED_TRACE(c.name);
        const QStringList list = c.build();
        const KeywordSet set(list);
        for (const QString &entry : list) {
            EXPECT_TRUE(set.contains(entry.toLower())) << entry.toStdString();
            EXPECT_TRUE(set.contains(entry.toUpper())) << entry.toStdString();
        }
    }
    EXPECT_TRUE(KeywordSet().isEmpty());
    // An empty set must not take the empty string for a member.
    EXPECT_FALSE(KeywordSet().contains(""));
}

// Unlike word lookup, the engine name is matched exactly: "firebird" and "Oracle " with its
// trailing blank get an empty list, as an unknown engine does. Several engines share one list,
// such as Interbase with Firebird.
TEST(ReservedWords, EditorsSelectTheListByExactEngineName)
{
    struct Case
    {
        const char *engine;
        ListBuilder build; // nullptr: no list
    };
    const Case cases[] = {
        {"XML", GetLoadWordsXml},
        {"SQLServer", GetReservedWordsSQLServer},
        {"MySQL", GetReservedWordsMySQL},
        {"CSV", GetReservedWordsGeneric},
        {"Excel", GetReservedWordsGeneric},
        {"Access", GetReservedWordsGeneric},
        {"ODBC", GetReservedWordsGeneric},
        {"Paradox", GetReservedWordsGeneric},
        {"SyBase90", GetReservedWordsGeneric},
        {"PostgreSQL", GetReservedWordsPostgreSQL},
        {"Oracle", GetReservedWordsOracle},
        {"SQLite", GetReservedWordsSQLite},
        {"Firebird", GetReservedWordsFirebird},
        {"Interbase", GetReservedWordsFirebird},
        {"CouchDB", GetLoadWordsJson},
        {"Informix", GetReservedWordsInformix},
        {"HFSQL", nullptr},
        {"", nullptr},
        {"firebird", nullptr},
        {"SQLSERVER", nullptr},
        {"Oracle ", nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.engine);
        const QStringList expected = c.build ? c.build() : QStringList{};
        EXPECT_EQ(GetKeywordsForEngine(QString::fromUtf8(c.engine)), expected);
    }
}

// A caller may edit the list it receives without changing what later calls return.
TEST(ReservedWords, EveryCallReturnsAnIndependentList)
{
    QStringList first = GetReservedWordsSQLServer();
    first[0] = "CHANGED";
    first.removeLast();
    // Removing one entry and adding another leaves the size at 192, so the size check alone would
    // miss a shared list; the checks of the first, last and extra entries catch it.
    first.append("EXTRA");
    const QStringList second = GetReservedWordsSQLServer();
    EXPECT_EQ(second.size(), 192);
    EXPECT_EQ(second.first(), "ADD");
    EXPECT_EQ(second.last(), "_attachments");
    EXPECT_FALSE(second.contains("EXTRA"));

    QStringList editorWords = GetKeywordsForEngine("Firebird");
    editorWords.clear();
    // The identifier check must still know USER after the caller has emptied its own copy of the
    // Firebird list.
    EXPECT_TRUE(isReservedIdentifier("Firebird", "USER"));
    EXPECT_EQ(GetKeywordsForEngine("Firebird").size(), 325);
}
