/*
 * Translates between names as users write them and names as the catalogue stores them.
 * splitCatalogName finds the separating dot with separator and passes each side to storedPart,
 * which strips quotes or folds case. scriptName goes the other way, adding quotes only where a
 * name needs them.
 */
#include "metadata/catalognames.h"

#include "ddl/targetnames.h"

#include <QRegularExpression>
#include <QStringList>

namespace tolvaren {
namespace {

// For an engine not listed a dot is part of the table name, so "Av. Brasil" stays whole. The
// SyBase test accepts whatever follows those six letters.
bool hasSchemas(const QString &engine)
{
    return engine == QLatin1String("SQLServer") || engine.left(6) == QLatin1String("SyBase") ||
           engine == QLatin1String("PostgreSQL") || engine == QLatin1String("Oracle") ||
           engine == QLatin1String("ODBC") || engine == QLatin1String("MySQL");
}

QString storedPart(const QString &engine, const QString &part)
{
    const QString p = part.trimmed();
    // A lone quote character would otherwise count as both opening and closing.
    if (p.size() >= 2) {
        const QChar open = p.front();
        const QChar close = p.back();
        // Quoted names skip the case folding below. [a]]b] becomes a]b, and "Item" keeps its
        // capital on Oracle.
        if ((open == QLatin1Char('"') && close == QLatin1Char('"')) ||
            (open == QLatin1Char('`') && close == QLatin1Char('`')) ||
            (open == QLatin1Char('[') && close == QLatin1Char(']')))
            return p.mid(1, p.size() - 2).replace(QString(close) + close, QString(close));
    }
    if (engine == QLatin1String("Firebird") || engine == QLatin1String("Interbase") ||
        engine == QLatin1String("Oracle"))
        return p.toUpper();
    if (engine == QLatin1String("PostgreSQL"))
        return p.toLower();
    return p;
}

// The first "." outside quotes and brackets; -1 when there is none.
int separator(const QString &name)
{
    QChar closing;
    for (int i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (!closing.isNull()) {
            // A doubled quote closes and reopens at once, so a dot after it is still inside: in
            // "a"".b".c the result is 7, not 4.
            if (c == closing)
                closing = QChar();
        } else if (c == QLatin1Char('"') || c == QLatin1Char('`')) {
            closing = c;
        } else if (c == QLatin1Char('[')) {
            closing = QLatin1Char(']');
        } else if (c == QLatin1Char('.')) {
            return i;
        }
    }
    return -1;
}

} // namespace

CatalogName splitCatalogName(const QString &engine, const QString &name)
{
    const QString n = name.trimmed();
    const int dot = hasSchemas(engine) ? separator(n) : -1;
    if (dot < 0)
        return {QString(), storedPart(engine, n)};
    // On PostgreSQL, "Vendas".Item splits at 8 into Vendas and item.
    return {storedPart(engine, n.left(dot)), storedPart(engine, n.mid(dot + 1))};
}

QString scriptName(const QString &engine, const QString &name)
{
    static const QRegularExpression plain(QStringLiteral("^[\\p{L}_][\\p{L}\\p{N}_$]*$"));
    const QString n = name.trimmed();
    if (n.isEmpty() || plain.match(n).hasMatch())
        return n;
    // Only the first character is tested; a name that starts with a quote is taken as already
    // quoted.
    const QChar first = n.front();
    if (first == QLatin1Char('"') || first == QLatin1Char('[') || first == QLatin1Char('`'))
        return n;
    return quoteSqlName(engine, n);
}

QString scriptNameList(const QString &engine, const QString &names)
{
    if (names.trimmed().isEmpty())
        return names.trimmed();
    // The separator is a comma and a space: in "A, B C" the A stays plain and B C is quoted.
    QStringList parts = names.split(QStringLiteral(", "));
    for (QString &part : parts)
        part = scriptName(engine, part);
    return parts.join(QStringLiteral(", "));
}

} // namespace tolvaren
