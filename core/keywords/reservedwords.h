#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace tolvaren {

// The ten keyword lists. Each call builds a new list from constants, in its fixed order and
// with the entries' own letter case; the caller owns it, and changing it affects no other
// call. They share no state and may be called from any thread.
QStringList GetLoadWordsXml(); // LOAD language over XML files
QStringList GetReservedWordsSQLServer();
QStringList GetReservedWordsMySQL();
QStringList GetReservedWordsGeneric(); // file, desktop and ODBC engines
QStringList GetReservedWordsPostgreSQL();
QStringList GetReservedWordsOracle();
QStringList GetReservedWordsSQLite();
QStringList GetReservedWordsFirebird(); // Firebird and Interbase
QStringList GetLoadWordsJson();         // LOAD language over JSON files and CouchDB
QStringList GetReservedWordsInformix();

// True when `text` equals an entry of `list` ignoring letter case, as the string lists of
// the editors compare. Prefer a KeywordSet when many texts are looked up.
bool IsKeywordMember(const QStringList &list, const QString &text);

// The list the SQL editors use for a side of this engine; engine names compare exactly,
// letter case included. "HFSQL", an empty name and unknown names give an empty list.
QStringList GetKeywordsForEngine(const QString &engineName);

// A keyword list made ready for many case-insensitive lookups.
class KeywordSet
{
public:
    KeywordSet() = default;
    explicit KeywordSet(const QStringList &entries);

    bool contains(const QString &text) const;
    bool isEmpty() const { return m_folded.isEmpty(); }

private:
    QSet<QString> m_folded;
};

} // namespace tolvaren
