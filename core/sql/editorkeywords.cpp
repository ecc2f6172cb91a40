/*
 * Builds the word lists for the SQL editors' completion and highlighting. SetHighlighterKeywords
 * loads a styler with engine words, variable names, tables and fields; ExtractSqlTables reads a
 * statement and adds the fields of the tables it names, prefixed by their aliases. Statements are
 * handled as text, not parsed: normalized evens out the blanks and wordsAfter cuts out what
 * follows a keyword. Alias entries travel between the helpers as strings like FROM<-CLIENTES->C.
 * The styler's knownAliases lasts between calls and decides when old entries are removed.
 */
#include "sql/editorkeywords.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "datamodule/sideconnections.h"
#include "keywords/reservedwords.h"
#include "metadata/tablemetadata.h"
#include "repository/repositoryrows.h"
#include "sql/variables.h"

#include <QSet>
#include <algorithm>

namespace tolvaren {

namespace {

// The trailing blank belongs to the search text and ends the keyword, so FROMX is not a match.
// ExtractSqlTables looks up entries by index 0 to 2 and in three tries, so a fourth keyword needs
// changes there.
const char *const kTableKeywords[] = {"FROM ", "JOIN ", "UPDATE "};

// Upper case of the letters a to z only, so that positions in both texts agree.
QString asciiUpper(const QString &text)
{
    QString out = text;
    for (QChar &ch : out) {
        // A full toUpper can lengthen a text, as it turns ß into SS, and every later position
        // would then be off by one.
        if (ch >= QLatin1Char('a') && ch <= QLatin1Char('z'))
            ch = QChar(ch.unicode() - 32);
    }
    return out;
}

bool containsNoCase(const QStringList &list, const QString &text)
{
    return std::any_of(list.cbegin(), list.cend(),
                       [&text](const QString &s) { return s.compare(text, Qt::CaseInsensitive) == 0; });
}

void sortNoCase(QStringList &list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
}

QStringList lines(const QString &text)
{
    QString joined = text;
    joined.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    // Only one final break goes: "A\r\nB\r\n" gives A and B, while "A\n\n" gives A and an empty
    // line. An empty text gives no lines, where split alone would give one empty string.
    if (joined.endsWith(QLatin1Char('\n')))
        joined.chop(1);
    return joined.isEmpty() ? QStringList() : joined.split(QLatin1Char('\n'));
}

QStringList readThroughDataModule(int side, const QString &table)
{
    const CurrentConnections &c = currentConnections();
    // Every side but 0 is taken as the target here, so the caller has to filter other values
    // first.
    const QString engine = side == 0 ? c.SourceEngineName : c.TargetEngineName;
    const QString version = side == 0 ? c.SourceEngineVersion : c.TargetEngineVersion;
    QSqlDatabase db = sideConnection(side, engine, version);
    const MetadataSettings settings = MetadataSettings::readFrom(repositoryConnection());
    if (side == 0)
        return GetFieldListByKind(engine, table, 1, db, version, settings);
    return GetSqlFieldList(engine, table, 1, db, version);
}

// A text with every CR LF pair a blank and every run of blanks one blank, and its upper
// case, where keywords are looked for.
struct NormalizedText
{
    QString text;
    QString upper;
};

NormalizedText normalized(const QString &text)
{
    QStringList runs;
    for (int length = 2; length <= 8; ++length)
        runs << PadRightBlanks(QStringLiteral(" "), length);
    QString rest = text;
    rest.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    // Each pass goes from the shortest run to the longest: 20 blanks become 10 by pairs, 4 by
    // threes, then 1 by fours. The repeated passes take care of much longer runs.
    for (int pass = 0; pass < 8; ++pass) {
        for (const QString &run : std::as_const(runs))
            rest.replace(run, QStringLiteral(" "));
    }
    return {rest, asciiUpper(rest)};
}

QStringList wordsAfter(const NormalizedText &source, const QString &keyword, int mode)
{
    QStringList result;
    const QString wanted = asciiUpper(keyword);
    // An empty keyword has to be refused, since it would be found at each position without moving
    // at, and the loop would not end.
    if ((mode != 1 && mode != 2) || wanted.isEmpty())
        return result;
    const QString &text = source.text;
    // The search runs on the upper case copy but the word is cut from text, which works because
    // both have the same length. For "from clientes c " the keyword "FROM " gives at = 5, the
    // blank is at 13 and the word is clientes.
    for (qsizetype at = source.upper.indexOf(wanted); at >= 0; at = source.upper.indexOf(wanted, at)) {
        at += wanted.size();
        const qsizetype blank = text.indexOf(QLatin1Char(' '), at);
        const QString word = (blank < 0 ? text.mid(at) : text.mid(at, blank + 1 - at)).trimmed();
        // With the keyword "FROM clientes " and the word c this builds FROM<-clientes->c, the form
        // tablePart takes apart.
        if (mode == 1)
            result << word;
        else
            result << keyword.trimmed().replace(QLatin1Char(' '), QStringLiteral("<-")) + QStringLiteral("->") + word;
    }
    return result;
}

// The table part of an alias entry (between the first "<-" and the first "->").
QString tablePart(const QString &entry)
{
    const qsizetype from = entry.indexOf(QStringLiteral("<-"));
    const qsizetype to = entry.indexOf(QStringLiteral("->"));
    if (from < 0 || to < 0 || to < from)
        return {};
    return entry.mid(from + 2, to - from - 2).trimmed();
}

} // namespace

TSqlStyler &sqlStyler()
{
    // Built on the first call and kept until the program ends, so all callers share and change the
    // same lists.
    static TSqlStyler styler;
    return styler;
}

QString PadRightBlanks(const QString &text, int length)
{
    return text.size() >= length ? text : text + QString(length - text.size(), QLatin1Char(' '));
}

QStringList ExtractWordsAfterKeyword(const QString &text, const QString &keyword, int mode)
{
    return wordsAfter(normalized(text), keyword, mode);
}

QStringList GetSqlFieldList(const QString &engineName, const QString &tableName, int kind,
                            QSqlDatabase db, const QString &version)
{
    // db is used only by the three SQL families; for others the caller gets an empty list, not an
    // error.
    switch (GetConnectionClass(engineName, version)) {
    case ConnectionClass::SQLConnection:
    case ConnectionClass::ADOConnection:
    case ConnectionClass::ZConnection:
        return GetFieldList(tableName, engineName, db, kind, version,
                            MetadataSettings::readFrom(repositoryConnection()));
    default:
        return {};
    }
}

void SetHighlighterKeywords(TSqlStyler &styler, int side, const QString &tableName,
                            const QString &tableList, int projectId, bool clearCompletion,
                            bool appendMode, bool addEngineWords, const QString &version,
                            const SqlTableFieldReader &reader)
{
    const CurrentConnections &c = currentConnections();
    const QString engine = side == 0 ? c.SourceEngineName : side == 1 ? c.TargetEngineName : QString();
    if (clearCompletion)
        styler.completion.clear();
    if (!styler.completion.join(QLatin1Char('\n')).trimmed().isEmpty() && !appendMode)
        return;
    if (addEngineWords) {
        const QStringList words = GetKeywordsForEngine(engine);
        // When no words come back, both lists stay as they are, even without appendMode.
        if (!words.isEmpty()) {
            if (appendMode) {
                styler.completion += words;
                styler.keywords += words;
            } else {
                styler.completion = words;
                styler.keywords = words;
            }
        }
    }
    if (projectId != 0) {
        const QStringList names = GetVariableNameList(projectId, repositoryConnection(), c.SourceFileFolder);
        if (!names.join(QLatin1Char('\n')).trimmed().isEmpty()) {
            styler.completion += names;
            styler.keywords += names;
        }
    }
    const QStringList listed = lines(tableList);
    styler.completion += listed;
    if (!tableName.trimmed().isEmpty()) {
        QStringList fields;
        if (reader) {
            fields = reader(side, tableName.trimmed());
        } else {
            const QString targetVersion = version;
            fields = GetSqlFieldList(engine, tableName.trimmed(), 1,
                                     sideConnection(1, engine, targetVersion), targetVersion);
        }
        styler.completion += fields;
    }
    // Without a table list the table names set by an earlier call stay highlighted.
    if (!listed.isEmpty())
        styler.tables = listed;
    // Sorting comes last because each step above appends at the end.
    sortNoCase(styler.completion);
    sortNoCase(styler.keywords);
}

bool ExtractSqlTables(TSqlStyler &styler, const QString &sqlText, int side,
                      const QString &engineName, bool plainFields, const QString &version,
                      const SqlTableFieldReader &reader)
{
    // These two have no effect: the engine and version come from the current connections, or from
    // the reader given.
    Q_UNUSED(engineName);
    Q_UNUSED(version);
    const NormalizedText text = normalized(sqlText);
    // Tables come out in keyword order, all after FROM, then JOIN, then UPDATE, and a table named
    // twice stays in twice so that each mention can take its own alias.
    QStringList tables;
    for (const char *keyword : kTableKeywords)
        tables += wordsAfter(text, QLatin1String(keyword), 1);

    QStringList aliases;
    for (const char *keyword : kTableKeywords) {
        for (const QString &table : std::as_const(tables)) {
            const QStringList entries =
                wordsAfter(text, QLatin1String(keyword) + table.trimmed() + QLatin1Char(' '), 2);
            for (const QString &entry : entries) {
                if (!entry.trimmed().isEmpty() && !containsNoCase(aliases, entry))
                    aliases << entry;
            }
        }
    }

    QStringList &known = styler.knownAliases;
    // New entries are gathered here and added after the loop, because a later new alias removes
    // the entries of all known aliases from the completion list. In FROM EMP E JOIN EMP M, meeting
    // M would otherwise drop the E fields just added.
    QStringList items;
    const qsizetype before = styler.completion.size();
    bool removed = false;
    for (const QString &table : std::as_const(tables)) {
        const QString name = table.trimmed();
        QStringList fields;
        if (side == 0 || side == 1) {
            try {
                fields = reader ? reader(side, name) : readThroughDataModule(side, name);
            } catch (const Error &) {
                // A word that is no table (a parenthesis, a name with its comma) adds nothing.
            }
        }
        QString alias;
        QString part;
        for (const QString &entry : std::as_const(aliases)) {
            if (tablePart(entry) != name)
                continue;
            part = tablePart(entry);
            alias = entry.mid(entry.indexOf(QStringLiteral("->")) + 2).trimmed();
            // The word after the table is empty when the statement ends in a blank right behind
            // the name; the table name then serves as prefix.
            if (alias.isEmpty())
                alias = part;
            if (!containsNoCase(known, alias)) {
                // The alias joins known before the loop, so entries under its own prefix are
                // cleared as well.
                known << alias;
                // A new alias takes the place of what the known ones offered.
                for (const QString &old : std::as_const(known)) {
                    const QString prefix = old.trimmed() + QLatin1Char('.');
                    const auto gone = std::remove_if(styler.completion.begin(), styler.completion.end(),
                                                     [&prefix](const QString &e) { return e.startsWith(prefix); });
                    removed = removed || gone != styler.completion.end();
                    styler.completion.erase(gone, styler.completion.end());
                }
            }
            break;
        }
        for (const QString &field : std::as_const(fields)) {
            if (plainFields || alias.isEmpty())
                items << field.trimmed();
            else
                items << alias + QLatin1Char('.') + field.trimmed();
        }
        if (!alias.isEmpty()) {
            // The entry is used up: a table named again takes the alias of its next occurrence.
            int keyword = 0;
            // Three tries are enough to reach each keyword: for an entry under UPDATE, keyword
            // goes 0, 1, 2 and the third try finds it. With EMP aliased as E and then M, deleting
            // FROM<-EMP->E lets the second EMP meet JOIN<-EMP->M.
            for (int lookup = 0; lookup < 3; ++lookup) {
                const QString entry = QLatin1String(kTableKeywords[keyword]).trimmed() + QStringLiteral("<-") +
                                      part + QStringLiteral("->") + alias;
                const qsizetype found = std::find_if(aliases.cbegin(), aliases.cend(),
                                                     [&entry](const QString &e) {
                                                         return e.compare(entry, Qt::CaseInsensitive) == 0;
                                                     }) -
                                        aliases.cbegin();
                if (found < aliases.size()) {
                    aliases.removeAt(found);
                    keyword = 0;
                } else {
                    keyword = qMin(keyword + 1, 2);
                }
            }
        }
    }
    // Entries compared without regard to case, looked up rather than searched: the list can
    // hold every table name of a large source.
    if (items.isEmpty())
        return removed;
    QSet<QString> present;
    present.reserve(styler.completion.size() + items.size());
    for (const QString &entry : std::as_const(styler.completion))
        present.insert(entry.toCaseFolded());
    // Entries go to the end, unsorted, and each is put into present too, so a field repeated
    // within items is added once.
    for (const QString &item : std::as_const(items)) {
        const QString trimmed = item.trimmed();
        if (!present.contains(trimmed.toCaseFolded())) {
            present.insert(trimmed.toCaseFolded());
            styler.completion << trimmed;
        }
    }
    return removed || styler.completion.size() != before;
}

} // namespace tolvaren
