#include "tablemap/tablenames.h"

#include "dialect/identifiers.h"

#include <QStringList>

namespace tolvaren {
namespace {

QStringList unquotedParts(const QString &engine, const QString &name)
{
    QStringList parts = identifierParts(engine, name);
    for (QString &part : parts)
        part = unquoteIdentifier(part);
    return parts;
}

} // namespace

QString listItemTableName(const QString &item)
{
    const QString text = item.trimmed();
    if (!text.endsWith(QLatin1Char(')')))
        return text;
    const int open = text.lastIndexOf(QLatin1Char('('));
    if (open < 0 || open + 2 >= text.size())
        return text;
    if (text.mid(open) == QLatin1String("(?)"))
        return text.left(open).trimmed(); // a count that failed
    for (int i = open + 1; i < text.size() - 1; ++i) {
        if (!text.at(i).isDigit())
            return text;
    }
    return text.left(open).trimmed();
}

QString displayTableName(const QString &engine, const QString &sqlName)
{
    return unquotedParts(engine, sqlName).join(QLatin1Char('.'));
}

QString tableNameKey(const QString &engine, const QString &name)
{
    // Parts joined by a character no name holds, so that the table "public.a" is not the
    // table a of the schema public. Upper case on both sides: a letter whose upper form is
    // longer (ß) still meets it.
    return unquotedParts(engine, name).join(QChar(0)).toUpper();
}

bool sameTableName(const QString &engine, const QString &a, const QString &b)
{
    return tableNameKey(engine, a) == tableNameKey(engine, b);
}

} // namespace tolvaren
