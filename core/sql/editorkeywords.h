#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace tolvaren {

// The word lists that every SQL editor of the desktop shares: the completion entries, the
// words highlighted as keywords and the table names highlighted as tables. The routines
// below fill them; the desktop's editors show them. Lists may hold an entry twice (the
// editors show it once). Main thread only.
struct TSqlStyler
{
    QStringList completion;
    QStringList keywords;
    QStringList tables;
    // Aliases (or table names) whose fields ExtractSqlTables added as "alias.field"; unique
    // without regard to letter case. The mapping step empties it with its query.
    QStringList knownAliases;
};

// The program's one styler.
TSqlStyler &sqlStyler();

// The text followed by blanks up to `length`; a text that long or longer as it is.
QString PadRightBlanks(const QString &text, int length);

// The word after each occurrence of `keyword` (found in any letter case of a to z, after
// CR LF pairs became blanks and blank runs one blank): mode 1 the words, mode 2 the alias
// entries "KEYWORD<-TABLE->word" (the keyword's blanks become "<-"); other modes nothing.
QStringList ExtractWordsAfterKeyword(const QString &text, const QString &keyword, int mode);

// The fields of a table (kind 1 the names) on a connection of the engine's family, or
// nothing for a family without SQL connections. Failures raise Error.
QStringList GetSqlFieldList(const QString &engineName, const QString &tableName, int kind,
                            QSqlDatabase db, const QString &version);

// Reads the field names of a table of a side (0 source, 1 target); raises Error when it
// cannot. The default reads through the data module's connection of the side.
using SqlTableFieldReader = std::function<QStringList(int side, const QString &table)>;

// Loads the styler for one side (0 source, 1 target, other values no engine): optionally
// empties the completion list first; when that list is not empty and `appendMode` is off,
// changes nothing. Otherwise adds the engine's keyword list (replacing, or in append mode
// after, the completion entries and the keywords), the project's variable names, the lines
// of `tableList` (which also become the highlighted table names) and the fields of
// `tableName`, and sorts the completion entries and keywords without regard to case.
void SetHighlighterKeywords(TSqlStyler &styler, int side, const QString &tableName,
                            const QString &tableList, int projectId, bool clearCompletion,
                            bool appendMode, bool addEngineWords, const QString &version,
                            const SqlTableFieldReader &reader = {});

// Before an editor shows its completion list: the tables named after FROM, JOIN and UPDATE
// give their fields as entries, prefixed with the alias that follows each table in the text
// (bare with `plainFields` or without alias). A new alias first removes the entries of every
// known alias. Tables whose fields cannot be read add nothing. True when the completion
// list changed.
bool ExtractSqlTables(TSqlStyler &styler, const QString &sqlText, int side,
                      const QString &engineName, bool plainFields, const QString &version,
                      const SqlTableFieldReader &reader = {});

} // namespace tolvaren
