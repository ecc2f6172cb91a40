#include "sql/sqltext.h"

#include "common/error.h"
#include "sql/sqltokenizer.h"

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
    if (!fileSources.contains(engineName))
        return text;
    SqlLexicalRules rules;
    rules.braceComments = true;
    QString result;
    result.reserve(text.size());
    SqlTokenizer tokenizer(text, rules);
    while (!tokenizer.atEnd()) {
        const SqlToken token = tokenizer.next();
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
    return text.left(start) + text.mid(end + endMarker.size());
}

QString GetCommandSql(const QString &dump)
{
    const qsizetype open = dump.indexOf(u'[');
    QString statement = dump.mid(open + 1);
    statement.chop(1);
    if (dump.toUpper().contains(QLatin1String("<EXECUTE>"))) {
        const QString upper = statement.toUpper();
        if (!upper.contains(QLatin1String("EXECUTE")) && upper.contains(QLatin1String("PROCEDURE")))
            return QStringLiteral("EXECUTE ") + statement.trimmed();
    }
    return statement;
}

} // namespace tolvaren
