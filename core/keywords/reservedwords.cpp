/*
 * Copies constant word tables into Qt string lists, finds the list for an engine name, and tests
 * words for membership without regard to case. Every getter hands its own table to one shared
 * builder, and the engine table holds pointers to those getters, so a list is built only once a
 * name has matched. A plain list is searched entry by entry, while the set class folds its entries
 * once and then answers by hash.
 */
#include "keywords/reservedwords.h"

#include "keywords/reservedwords_data.h"

namespace tolvaren {

namespace {

// The entries are read as UTF-8 and copied, so the result does not depend on the table afterwards.
QStringList buildList(std::span<const char *const> table)
{
    QStringList list;
    list.reserve(qsizetype(table.size()));
    for (const char *entry : table)
        list.append(QString::fromUtf8(entry));
    return list;
}

using ListBuilder = QStringList (*)();

struct EngineKeywords
{
    const char *engineName;
    ListBuilder build;
};

// Several names may share one builder: "Firebird" and "Interbase" give the same words. The names
// are unique, so the order of the rows does not affect the result.
constexpr EngineKeywords editorKeywords[] = {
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
};

} // namespace

QStringList GetLoadWordsXml()
{
    return buildList(keywords_data::xmlLoadWordsTable());
}
QStringList GetReservedWordsSQLServer()
{
    return buildList(keywords_data::sqlServerWordsTable());
}
QStringList GetReservedWordsMySQL()
{
    return buildList(keywords_data::mySqlWordsTable());
}
QStringList GetReservedWordsGeneric()
{
    return buildList(keywords_data::genericWordsTable());
}
QStringList GetReservedWordsPostgreSQL()
{
    return buildList(keywords_data::postgreSqlWordsTable());
}
QStringList GetReservedWordsOracle()
{
    return buildList(keywords_data::oracleWordsTable());
}
QStringList GetReservedWordsSQLite()
{
    return buildList(keywords_data::sqliteWordsTable());
}
QStringList GetReservedWordsFirebird()
{
    return buildList(keywords_data::firebirdWordsTable());
}
QStringList GetLoadWordsJson()
{
    return buildList(keywords_data::jsonLoadWordsTable());
}
QStringList GetReservedWordsInformix()
{
    return buildList(keywords_data::informixWordsTable());
}

bool IsKeywordMember(const QStringList &list, const QString &text)
{
    for (const QString &entry : list) {
        if (QString::compare(entry, text, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

QStringList GetKeywordsForEngine(const QString &engineName)
{
    for (const EngineKeywords &row : editorKeywords) {
        if (engineName == QLatin1String(row.engineName))
            return row.build();
    }
    return {};
}

// Entries are kept case-folded, the same rule QString::compare uses without case, so a
// set and IsKeywordMember agree on every text.
KeywordSet::KeywordSet(const QStringList &entries)
{
    m_folded.reserve(entries.size());
    for (const QString &entry : entries)
        m_folded.insert(entry.toCaseFolded());
}

// Folds the text as the constructor folded the entries: "Select" and "SELECT" both become
// "select". A default-constructed set contains nothing.
bool KeywordSet::contains(const QString &text) const
{
    return m_folded.contains(text.toCaseFolded());
}

} // namespace tolvaren
