/*
 * Small text operations on SQL, each a function that shares no state with the others and can be
 * called on its own. Comment stripping reads the text through SqlTokenizer, so braces inside
 * quoted texts survive; the other functions look for fixed words in an upper-cased copy, which
 * ignores letter case but also sees words inside quotes and comments.
 */
#include "sql/sqltext.h"

#include "common/error.h"
#include "sql/sqltokenizer.h"

#include <QRegularExpression>

namespace tolvaren {

bool IsBlockStatement(const QString &text)
{
    const QString upper = text.toUpper();
    return upper.contains(QLatin1String("BLOCK")) ||
           upper.contains(QLatin1String("CREATE OR ALTER")) ||
           upper.contains(QLatin1String("CREATE OR REPLACE")) ||
           upper.contains(QLatin1String("DECLARE")) ||
           (upper.contains(QLatin1String("BEGIN")) && upper.contains(QLatin1String("END;")));
}

QString StripSqlComments(const QString &text, const QString &engineName)
{
    static const QStringList fileSources = {QStringLiteral("CSV"),    QStringLiteral("Excel"),
                                            QStringLiteral("Access"), QStringLiteral("XML"),
                                            QStringLiteral("JSON"),   QStringLiteral("CouchDB")};
    // The comparison is exact, so "excel" is returned unchanged like an unknown name.
    if (!fileSources.contains(engineName))
        return text;
    // Spans that look like comments but are not: a file mask after a folder
    // ("/dados/*.XML") and the JSON selector of a document query ("_FIND({...})").
    QList<QPair<qsizetype, qsizetype>> kept;
    static const QRegularExpression fileMask(QStringLiteral("/\\*\\."));
    static const QRegularExpression findSelector(QStringLiteral("_FIND\\s*\\(([^)]*)\\)"),
                                                 QRegularExpression::CaseInsensitiveOption);
    for (auto it = fileMask.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        kept.append({m.capturedStart(), m.capturedLength()});
    }
    for (auto it = findSelector.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        kept.append({m.capturedStart(1), m.capturedLength(1)});
    }
    QString masked = text;
    for (const auto &span : std::as_const(kept))
        for (qsizetype i = span.first; i < span.first + span.second; ++i)
            masked[i] = QLatin1Char('x');

    SqlLexicalRules rules;
    rules.braceComments = true;
    QString result;
    result.reserve(text.size());
    SqlTokenizer tokenizer(masked, rules);
    while (!tokenizer.atEnd()) {
        const SqlToken token = tokenizer.next();
        // Copying from the original, not from the mask, brings the masked spans back. An unclosed
        // comment is one token up to the end of the text, so all that follows its opener is
        // dropped.
        if (token.kind != SqlTokenKind::BlockComment)
            result += QStringView(text).mid(token.start, token.length);
    }
    return result.trimmed();
}

QString RemoveJsonTemplate(const QString &text)
{
    const QString upper = text.toUpper();
    const qsizetype start = upper.indexOf(QLatin1String("_INITJSON"));
    if (start < 0)
        return text;
    const QLatin1String endMarker("_ENDJSON");
    // The end marker must follow the start marker; one standing before it closes nothing.
    const qsizetype end = upper.indexOf(endMarker, start);
    if (end < 0)
        throw Error(QStringLiteral("Syntax Error: Not Found _ENDJSON"));
    // In "A _INITJSON{}_ENDJSON B" start is 2 and end is 13, so the tail begins at 21. Only the
    // first block is cut.
    return text.left(start) + text.mid(end + endMarker.size());
}

QString GetCommandSql(const QString &dump)
{
    const qsizetype open = dump.indexOf(u'[');
    QString statement = dump.mid(open + 1);
    statement.chop(1);
    if (dump.toUpper().contains(QLatin1String("<EXECUTE>"))) {
        const QString upper = statement.toUpper();
        // "<execute> [PROCEDURE P]" gives "EXECUTE PROCEDURE P"; the first test keeps the word
        // from being doubled.
        if (!upper.contains(QLatin1String("EXECUTE")) && upper.contains(QLatin1String("PROCEDURE")))
            return QStringLiteral("EXECUTE ") + statement.trimmed();
    }
    return statement;
}

} // namespace tolvaren
