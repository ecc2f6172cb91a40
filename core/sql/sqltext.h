#pragma once

#include <QString>

namespace tolvaren {

// True when the text must run whole: its upper-cased form holds "BLOCK", "CREATE OR ALTER",
// "CREATE OR REPLACE" or "DECLARE", or both "BEGIN" and "END;". Plain substring tests, so a
// table named BLOCKED counts too. The script runners do not use it: the splitter decides.
bool IsBlockStatement(const QString &text);

// For the file sources ("CSV", "Excel", "Access", "XML", "JSON", "CouchDB") the text without
// its "{ }" and "/* */" comments outside quoted texts, trimmed; "--" comments stay. Any
// other engine name gets the text back unchanged. A file mask after a folder ("/dados/*.XML")
// and the JSON selector of "_FIND(...)" are not comments.
QString StripSqlComments(const QString &text, const QString &engineName);

// The text without its JSON template block, from "_INITJSON" through "_ENDJSON" (letter case
// ignored). Raises tolvaren::Error "Syntax Error: Not Found _ENDJSON" when the end marker is
// missing or stands before the start marker.
QString RemoveJsonTemplate(const QString &text);

// The statement of a parsed command's dump "<kind> [statement]": the text after the first
// "[" without the last character; an "<execute>" dump of "PROCEDURE ..." gets its
// "EXECUTE " back.
QString GetCommandSql(const QString &dump);

} // namespace tolvaren
