/*
 * Decides what names the objects created on a target may have and keeps them within the engine's
 * length, character set and rules for telling names apart. Names of keys, indexes and the like are
 * made to fit: CreatedObjectNames numbers repeats, shortens long names and notes each change.
 * Column names are never altered to fit: PlanColumnNames either writes the whole list as SQL or
 * refuses the table with a reason. Both compare names through sameNameKey.
 */
#include "ddl/objectnames.h"

#include "ddl/targetnames.h"
#include "dialect/identifiers.h"

#include <QCryptographicHash>
#include <QHash>

namespace tolvaren {
namespace {

// "Preço" counts 5 in characters and 6 in UTF-8 bytes. The character count is in UTF-16 units, so
// a character beyond U+FFFF counts as two.
int lengthIn(const IdentifierLimit &limit, const QString &name)
{
    return limit.bytes ? int(name.toUtf8().size()) : int(name.size());
}

// Engines that keep quoted names apart by letter case; the others take "Nome" and "NOME"
// for one column.
bool keepsCaseApart(const QString &engine)
{
    return engine == QLatin1String("PostgreSQL") || engine == QLatin1String("Firebird") ||
           engine == QLatin1String("Interbase") || engine == QLatin1String("Oracle");
}

// Two names clash on the engine when their keys are equal. `engine` must come trimmed and `stored`
// in the form the engine keeps: "Nome" and "NOME" share the key "nome" on MySQL and stay apart on
// PostgreSQL.
QString sameNameKey(const QString &engine, const QString &stored)
{
    if (keepsCaseApart(engine))
        return stored;
    // SQLite folds ASCII letters only: "Preço" and "PREÇO" are two names there.
    if (engine == QLatin1String("SQLite")) {
        QString key = stored;
        for (QChar &c : key)
            if (c >= u'A' && c <= u'Z')
                c = QChar(c.unicode() + 32);
        return key;
    }
    return stored.toCaseFolded();
}

} // namespace

IdentifierLimit identifierLimit(const QString &engine)
{
    const QString e = engine.trimmed();
    if (e == QLatin1String("Firebird") || e == QLatin1String("Interbase"))
        return {31, true};
    if (e == QLatin1String("PostgreSQL"))
        return {63, true};
    if (e == QLatin1String("Oracle"))
        return {30, true};
    if (e == QLatin1String("MySQL"))
        return {64, false};
    if (e == QLatin1String("SQLServer"))
        return {128, false};
    return {};
}

// An engine without a known limit has 0 units, and then any length fits.
bool fitsIdentifierLimit(const QString &engine, const QString &name)
{
    const IdentifierLimit limit = identifierLimit(engine);
    return limit.units <= 0 || lengthIn(limit, name) <= limit.units;
}

namespace {

// The code is padded to four digits: "ç" gives "ç (U+00E7)". A NUL has nothing to show and is
// written as a word.
QString describedCharacter(char32_t c)
{
    const QString shown = c == 0 ? QStringLiteral("NUL") : QString::fromUcs4(&c, 1);
    return QStringLiteral("%1 (U+%2)")
        .arg(shown, QString::number(uint(c), 16).toUpper().rightJustified(4, QLatin1Char('0')));
}

} // namespace

QString unholdableNameCharacter(const QString &engine, const QString &name)
{
    const QString e = engine.trimmed();
    const bool basicPlaneOnly = e == QLatin1String("MySQL") || e == QLatin1String("Firebird") ||
                                e == QLatin1String("Interbase");
    // Reading by code point joins surrogate pairs. Taken as UTF-16 units, an emoji would be two
    // values below 0x10000 and pass the test.
    for (const char32_t c : name.toUcs4())
        if (c == 0 || (basicPlaneOnly && c > 0xFFFF))
            return describedCharacter(c);
    return {};
}

QString unstorableRepositoryCharacter(const QString &name)
{
    // "ç" (U+00E7) passes, "€" (U+20AC) is reported.
    for (const char32_t c : name.toUcs4())
        if (c == 0 || c > 0xFF)
            return describedCharacter(c);
    return {};
}

QString shortenIdentifier(const QString &engine, const QString &name)
{
    if (fitsIdentifierLimit(engine, name))
        return name;
    const IdentifierLimit limit = identifierLimit(engine);
    // The hash is taken over the whole name before any cut. The suffix is nine characters, so on
    // Oracle a 40-letter ASCII name keeps its first 21 letters and comes to exactly 30.
    const QString suffix =
        QLatin1Char('_') +
        QString::fromLatin1(
            QCryptographicHash::hash(name.toUtf8(), QCryptographicHash::Sha1).toHex().left(8))
            .toUpper();
    QString head = name;
    // The length is measured again after each cut because a character may take several bytes. A
    // surrogate pair goes as a whole; half of one would not be valid text.
    while (!head.isEmpty() && lengthIn(limit, head + suffix) > limit.units)
        head.chop(head.size() >= 2 && head.at(head.size() - 1).isLowSurrogate() ? 2 : 1);
    while (head.endsWith(QLatin1Char('_')) || head.endsWith(QLatin1Char(' ')))
        head.chop(1);
    return head + suffix;
}

CreatedObjectNames::CreatedObjectNames(const QString &targetEngine, const QString &caseMode)
    : m_target(targetEngine.trimmed()), m_caseMode(caseMode)
{
}

// Each call reserves the name it returns, so asking again with the same arguments gives a numbered
// one, not the first name again.
QString CreatedObjectNames::name(const QString &kind, const QString &table,
                                 const QStringList &columns)
{
    QString full = kind + QLatin1Char('_') + unquoteIdentifier(table);
    for (const QString &column : columns)
        full += QLatin1Char('_') + unquoteIdentifier(column);
    full = recaseName(full, m_caseMode);
    QString candidate = full;
    // The first repeat gets "_2", the next "_3". The number is added before shortening, so it
    // enters the hash and the shortened forms differ too.
    for (int n = 2; m_used.contains(sameNameKey(m_target, candidate)); ++n)
        candidate = full + QLatin1Char('_') + QString::number(n);
    QString shortened = shortenIdentifier(m_target, candidate);
    m_used.insert(sameNameKey(m_target, candidate));
    if (shortened != candidate)
        m_notes.append(QStringLiteral("-- Nome %1 maior que o permitido em %2: criado como %3")
                           .arg(candidate, m_target, shortened));
    return shortened;
}

PlannedColumnNames PlanColumnNames(const QString &targetEngine, const QStringList &names,
                                   const QString &caseMode, const QString &table)
{
    const QString target = targetEngine.trimmed();
    PlannedColumnNames plan;
    // Clears the SQL gathered so far, so that a caller never sees part of a column list beside an
    // error.
    const auto refuse = [&](const QString &why) {
        plan.sql.clear();
        plan.error = QStringLiteral("Atenção: a tabela %1 não foi criada: %2").arg(table, why);
        return plan;
    };

    QStringList recased;
    for (const QString &name : names) {
        if (name.trimmed().isEmpty())
            return refuse(QStringLiteral("uma coluna da origem não tem nome."));
        if (name != name.trimmed())
            return refuse(QStringLiteral("o nome da coluna [%1] tem espaços no início ou no fim, "
                                         "que os comandos de linha não conservam.")
                              .arg(name));
        // A name that changes when unquoted would lose those marks wherever it is unquoted later,
        // and then mean another column.
        if (unquoteIdentifier(name) != name)
            return refuse(QStringLiteral("o nome da coluna [%1] vem entre aspas ou colchetes "
                                         "e seria lido como outro nome.")
                              .arg(name));
        if (const QString c = unholdableNameCharacter(target, name); !c.isEmpty())
            return refuse(QStringLiteral("o nome da coluna [%1] tem o caractere %2, que %3 não "
                                         "aceita em nomes.")
                              .arg(name, c, target));
        recased.append(recaseName(name, caseMode));
    }

    // Names that fold onto one another keep their exact case where the engine can hold it.
    QHash<QString, int> foldedCount;
    // The count needs all names before the first is written: whether a name must be quoted can
    // depend on one further down the list.
    for (const QString &name : recased)
        ++foldedCount[catalogIdentifier(target, name)];
    QStringList stored;
    for (const QString &name : recased) {
        const QString folded = catalogIdentifier(target, name);
        // If "Nome" and "NOME" both fold to NOME on Firebird, "Nome" is quoted exactly and "NOME",
        // equal to its folded form, is written as usual. A name that shares its fold with no other
        // is not forced into quotes.
        const bool quoteExactly =
            keepsCaseApart(target) && foldedCount.value(folded) > 1 && folded != name;
        plan.sql.append(quoteExactly ? quoteIdentifierAlways(target, name)
                                     : sqlIdentifier(target, name));
        stored.append(quoteExactly ? name : folded);
    }

    // Maps each key to its position, so that the refusal can show both names as the source has
    // them. Length and clashes are tested on the stored form, without the quotes of the SQL.
    QHash<QString, int> seen;
    for (int i = 0; i < stored.size(); ++i) {
        if (!fitsIdentifierLimit(target, stored.at(i)))
            return refuse(QStringLiteral("o nome da coluna [%1] passa do tamanho que %2 "
                                         "permite (%3 %4).")
                              .arg(names.at(i), target)
                              .arg(identifierLimit(target).units)
                              .arg(identifierLimit(target).bytes ? QStringLiteral("bytes")
                                                                 : QStringLiteral("caracteres")));
        const QString key = sameNameKey(target, stored.at(i));
        if (seen.contains(key))
            return refuse(QStringLiteral("as colunas [%1] e [%2] seriam uma só coluna em %3.")
                              .arg(names.at(seen.value(key)), names.at(i), target));
        seen.insert(key, i);
    }
    return plan;
}

} // namespace tolvaren
