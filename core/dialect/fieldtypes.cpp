/*
 * Turns field descriptions into generic type texts such as "STRING(40)", and turns such texts back
 * into numeric codes, field kinds, sizes and precisions. On the way out, GetFieldType finds the
 * engine with mapEngine and takes the text from genericType. On the way back, GetFieldTypeRes and
 * GetFieldDataType first shorten the text with baseWord, while the two Extract functions read the
 * numbers in its brackets. valueClass takes a shorter path and gives letter codes straight from
 * the field kind. Lookups that find no entry for a kind or text report it through showError and
 * return a fallback value.
 */
#include "dialect/fieldtypes.h"

#include "common/messagesink.h"

#include <optional>

#include <QCoreApplication>

namespace tolvaren {
namespace {

// The unknown field type reports, shown in a message box.
struct FieldTypes
{
    // Gives the free functions below a tr() with the translation context "FieldTypes", without a
    // QObject.
    Q_DECLARE_TR_FUNCTIONS(FieldTypes)
};

// The engines whose tables differ, in the order the names are tried.
enum class MapEngine {
    Firebird,
    Interbase,
    SQLServer,
    Excel,
    Access,
    ODBC,
    SyBase,
    MySQL,
    PostgreSQL,
    CSV,
    Oracle,
    SQLite,
    XML,
    Paradox,
    CouchDB,
    HFSQL,
    Informix
};

// Names must match exactly, including letter case and blanks, except for SyBase, where the first
// six characters decide and any ending is accepted.
std::optional<MapEngine> mapEngine(const QString &engine)
{
    static const QList<QPair<QLatin1String, MapEngine>> names = {
        {QLatin1String("Firebird"), MapEngine::Firebird},
        {QLatin1String("Interbase"), MapEngine::Interbase},
        {QLatin1String("SQLServer"), MapEngine::SQLServer},
        {QLatin1String("Excel"), MapEngine::Excel},
        {QLatin1String("Access"), MapEngine::Access},
        {QLatin1String("ODBC"), MapEngine::ODBC},
        {QLatin1String("MySQL"), MapEngine::MySQL},
        {QLatin1String("PostgreSQL"), MapEngine::PostgreSQL},
        {QLatin1String("CSV"), MapEngine::CSV},
        {QLatin1String("Oracle"), MapEngine::Oracle},
        {QLatin1String("SQLite"), MapEngine::SQLite},
        {QLatin1String("XML"), MapEngine::XML},
        {QLatin1String("Paradox"), MapEngine::Paradox},
        {QLatin1String("CouchDB"), MapEngine::CouchDB},
        {QLatin1String("HFSQL"), MapEngine::HFSQL},
        {QLatin1String("Informix"), MapEngine::Informix},
    };
    if (engine.left(6) == QLatin1String("SyBase"))
        return MapEngine::SyBase;
    for (const auto &entry : names) {
        if (engine == entry.first)
            return entry.second;
    }
    return std::nullopt;
}

// Engines whose data layer spelled exact decimals "BCD" and SQL Server-like timestamps.
bool usesBcdWord(MapEngine e)
{
    switch (e) {
    case MapEngine::Interbase:
    case MapEngine::SQLServer:
    case MapEngine::Excel:
    case MapEngine::Access:
    case MapEngine::ODBC:
    case MapEngine::SyBase:
    case MapEngine::CSV:
    case MapEngine::Paradox:
        return true;
    default:
        return false;
    }
}

// The field's size serves as the scale: precision 15 and size 2 turn "DECIMAL" into
// "DECIMAL(15,2)". Without a positive precision the bare word is returned, which GetFieldDataType
// reads as currency for "DECIMAL" but as ftBCD for "BCD".
QString withPrecision(const QString &word, const TFieldInfo &field)
{
    if (field.precision <= 0)
        return word;
    return QStringLiteral("%1(%2,%3)").arg(word).arg(field.precision).arg(field.size);
}

// The one table of generic type texts: the common text per kind with the engines that
// differ. nullopt: the engine's table has no entry for the kind.
std::optional<QString> genericType(const TFieldInfo &field, MapEngine e)
{
    const auto str = [&] { return QStringLiteral("STRING(%1)").arg(field.size); };
    switch (field.dataType) {
    case ftString:
        return str();
    case ftWideString:
        if (e == MapEngine::Informix)
            return std::nullopt;
        return str();
    case ftSmallint:
        return QStringLiteral("SMALLINT");
    case ftInteger:
    // An auto-increment field becomes a plain "INTEGER", so the text alone no longer tells that
    // the column counts by itself.
    case ftAutoInc:
        return QStringLiteral("INTEGER");
    case ftByte:
        if (e == MapEngine::Informix)
            return std::nullopt;
        return QStringLiteral("INTEGER");
    case ftShortint:
        // Only MySQL has an entry for this kind; for other engines GetFieldType reports an error
        // and returns an empty text.
        if (e == MapEngine::MySQL)
            return QStringLiteral("TINYINT");
        return std::nullopt;
    case ftWord:
        // The choice carries on to the codes: GetFieldTypeRes gives 1 for "TINYINT", with the
        // integers, and 2 for "WORD", with the decimals.
        return e == MapEngine::SQLServer ? QStringLiteral("TINYINT") : QStringLiteral("WORD");
    case ftLargeint:
        return QStringLiteral("BIGINT");
    case ftBoolean:
        return QStringLiteral("BOOLEAN");
    case ftFloat:
        return QStringLiteral("FLOAT");
    case ftSingle:
        if (e == MapEngine::SyBase)
            return std::nullopt;
        return QStringLiteral("FLOAT");
    case ftCurrency:
        return QStringLiteral("CURRENCY");
    case ftFMTBcd:
        return e == MapEngine::Oracle ? QStringLiteral("NUMBER") : QStringLiteral("CURRENCY");
    case ftBCD:
        // Precision and scale travel with the text so that the target column keeps them.
        return withPrecision(usesBcdWord(e) ? QStringLiteral("BCD") : QStringLiteral("DECIMAL"),
                             field);
    case ftExtended:
        // This "DECIMAL" carries no precision, so GetFieldDataType reads it back as ftCurrency and
        // not as ftBCD.
        if (e == MapEngine::Firebird)
            return QStringLiteral("DECIMAL");
        if (e == MapEngine::SQLServer)
            return QStringLiteral("CURRENCY");
        return std::nullopt;
    case ftDate:
        return QStringLiteral("DATE");
    case ftTime:
        return QStringLiteral("TIME");
    case ftDateTime:
        // On Oracle a date with time therefore gets code 6 from GetFieldTypeRes, where the other
        // engines get 5.
        return e == MapEngine::Oracle ? QStringLiteral("TIMESTAMP") : QStringLiteral("DATETIME");
    case ftTimeStamp:
        // These four engines give the same text for ftTimeStamp as for ftDateTime, so the two
        // kinds cannot be told apart from the text afterwards.
        switch (e) {
        case MapEngine::SQLServer:
        case MapEngine::ODBC:
        case MapEngine::SyBase:
        case MapEngine::Paradox:
            return QStringLiteral("DATETIME");
        default:
            return QStringLiteral("TIMESTAMP");
        }
    case ftTimeStampOffset:
        if (e == MapEngine::SQLServer)
            return QStringLiteral("DATETIME");
        return std::nullopt;
    case ftBytes:
    case ftVarBytes:
        // Binary values stay binary on every engine.
        return QStringLiteral("BLOB");
    case ftBlob:
        return QStringLiteral("BLOB");
    case ftMemo:
    case ftFmtMemo:
        // The word differs but the code does not: GetFieldTypeRes gives 8 for both "CLOB" and
        // "BLOB".
        return e == MapEngine::Oracle ? QStringLiteral("CLOB") : QStringLiteral("BLOB");
    case ftWideMemo:
        if (e == MapEngine::Informix)
            return std::nullopt;
        return e == MapEngine::Oracle ? QStringLiteral("CLOB") : QStringLiteral("BLOB");
    case ftOraBlob:
        if (e == MapEngine::Oracle || e == MapEngine::Informix)
            return QStringLiteral("BLOB");
        return std::nullopt;
    case ftOraClob:
        if (e == MapEngine::Oracle)
            return QStringLiteral("CLOB");
        return std::nullopt;
    case ftGuid:
        switch (e) {
        case MapEngine::SQLServer:
            return QStringLiteral("UNIQUEIDENTIFIER");
        case MapEngine::PostgreSQL:
            return QStringLiteral("UUID");
        case MapEngine::ODBC:
        case MapEngine::Paradox:
            return QStringLiteral("GUID");
        default:
            return std::nullopt;
        }
    default:
        return std::nullopt;
    }
}

QString notFound(const QString &what, const char *routine)
{
    return FieldTypes::tr("Tipo de campo: [%1]. Não encontrado %2. ")
        .arg(what, QLatin1String(routine));
}

// Value class shared by both code routines; nullopt for kinds without one.
std::optional<QString> valueClass(TFieldType kind, bool largeObjects)
{
    switch (kind) {
    case ftString:
    case ftWideString:
    case ftBytes:
    case ftVarBytes:
    case ftGuid:
        return QStringLiteral("S");
    case ftBlob:
    case ftMemo:
    case ftFmtMemo:
    case ftWideMemo:
        // The flag affects only these four kinds: F_GetFieldType passes false and gets "S" for a
        // memo, F_GetFieldTypeSimple passes true and gets "BL".
        return largeObjects ? QStringLiteral("BL") : QStringLiteral("S");
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
    case ftLargeint:
    case ftByte:
        return QStringLiteral("I");
    case ftWord:
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
    case ftSingle:
        return QStringLiteral("N");
    case ftBoolean:
        return QStringLiteral("B");
    case ftDate:
        return QStringLiteral("D");
    case ftTime:
        return QStringLiteral("T");
    case ftDateTime:
        return QStringLiteral("DT");
    case ftTimeStamp:
        return QStringLiteral("TS");
    default:
        return std::nullopt;
    }
}

// "DECIMAL(15,2)" and "BCD(15,2)" hash and convert as their bare word.
QString baseWord(const QString &typeText)
{
    // "STRING(40)" becomes "STRING" whatever follows the word. Below, only DECIMAL and BCD lose
    // their brackets; other texts come back whole and must match an entry as they stand.
    if (typeText.left(6) == QLatin1String("STRING"))
        return QStringLiteral("STRING");
    const int paren = typeText.indexOf(QLatin1Char('('));
    if (paren > 0) {
        const QString word = typeText.left(paren);
        if (word == QLatin1String("DECIMAL") || word == QLatin1String("BCD"))
            return word;
    }
    return typeText;
}

} // namespace

QString GetFieldType(const TFieldInfos &fields, int index, const QString &engine)
{
    // An index outside the list gives an empty text without a message.
    if (index < 0 || index >= fields.size())
        return {};
    return GetFieldType(fields.at(index), engine);
}

QString GetFieldType(const TFieldInfo &field, const QString &engine)
{
    const auto e = mapEngine(engine);
    // An unknown engine is answered silently with an empty text; the messages below appear only
    // for a known engine whose table lacks the kind.
    if (!e)
        return {};
    if (auto text = genericType(field, *e))
        return *text;
    if (*e == MapEngine::Informix)
        showError(FieldTypes::tr("Tipo de campo [%1] não encontrado.")
                      .arg(fieldTypeName(field.dataType)));
    else
        showError(FieldTypes::tr("Tipo de campo: [%1]. Não encontrado (GetFieldType). ")
                      .arg(fieldTypeName(field.dataType)));
    return {};
}

QString F_GetFieldType(TFieldType kind)
{
    if (auto code = valueClass(kind, false))
        return *code;
    showError(notFound(fieldTypeName(kind), "[F_GetFieldType]"));
    return {};
}

QString F_GetFieldTypeSimple(const TFieldInfos &fields, int index)
{
    // A bad index is treated as ftUnknown, which has no value class, so unlike in GetFieldType it
    // ends in an error message.
    const TFieldType kind =
        (index >= 0 && index < fields.size()) ? fields.at(index).dataType : ftUnknown;
    if (auto code = valueClass(kind, true))
        return *code;
    showError(notFound(fieldTypeName(kind), "[F_GetFieldTypeSimple]"));
    return {};
}

// Rotates the 32-bit value left by two bits and XORs in the next character. "BCD" runs 66, then
// 264 ^ 67 = 331, then 1324 ^ 68 = 1384, the case value in GetFieldTypeRes. Those case values
// depend on this exact formula, so a change here means working out each of them again.
quint32 HashText(const QString &text)
{
    quint32 hash = 0;
    for (const QChar c : text)
        hash = ((hash << 2) | (hash >> 30)) ^ c.unicode();
    return hash;
}

int GetFieldTypeRes(const QString &typeText)
{
    QString word = baseWord(typeText);
    // Both words share the code of STRING, so they are replaced before hashing and need no case of
    // their own.
    if (word == QLatin1String("GUID") || word == QLatin1String("UUID"))
        word = QStringLiteral("STRING");
    // Keyed by hash as the stored mappings were; the texts are listed for the reader.
    switch (HashText(word)) {
    case 67951: // STRING
        return 0;
    case 1134332: // SMALLINT
    case 387190:  // INTEGER
    case 87356:   // BIGINT
    case 276924:  // TINYINT
        return 1;
    case 20640:   // FLOAT
    case 1351413: // CURRENCY
    case 1384:    // BCD
    case 4156:    // WORD
    case 327896:  // DECIMAL
    case 97062:   // NUMBER
        return 2;
    case 345370: // BOOLEAN
        return 3;
    case 5125: // DATE
        return 4;
    case 1316321: // DATETIME
        return 5;
    case 4441972: // TIMESTAMP
        return 6;
    case 4321: // TIME
        return 7;
    case 5438: // BLOB
    case 5502: // CLOB
        return 8;
    default:
        showError(notFound(typeText, "[GetFieldTypeRes]"));
        // The fallback equals the code of STRING, so a caller cannot tell an unknown text from a
        // string by the result alone.
        return 0;
    }
}

TFieldType GetFieldDataType(const QString &typeText)
{
    // Comparing the word with the full text shows whether brackets came off. "STRING(40)" is
    // shortened as well, which is why the test below also names the two decimal words.
    const QString word = baseWord(typeText);
    // An exact decimal with its precision keeps its kind; the bare word of older mappings
    // still means currency.
    if (word != typeText && (word == QLatin1String("DECIMAL") || word == QLatin1String("BCD")))
        return ftBCD;
    static const QList<QPair<QLatin1String, TFieldType>> words = {
        {QLatin1String("BLOB"), ftBlob},           {QLatin1String("STRING"), ftString},
        {QLatin1String("SMALLINT"), ftSmallint},   {QLatin1String("INTEGER"), ftInteger},
        {QLatin1String("BIGINT"), ftLargeint},     {QLatin1String("FLOAT"), ftFloat},
        {QLatin1String("CURRENCY"), ftCurrency},   {QLatin1String("BCD"), ftBCD},
        {QLatin1String("WORD"), ftWord},           {QLatin1String("DECIMAL"), ftCurrency},
        {QLatin1String("BOOLEAN"), ftBoolean},     {QLatin1String("DATETIME"), ftDateTime},
        {QLatin1String("DATE"), ftDate},           {QLatin1String("TIME"), ftTime},
        {QLatin1String("TIMESTAMP"), ftTimeStamp}, {QLatin1String("TINYINT"), ftShortint},
        {QLatin1String("NUMBER"), ftFMTBcd},
    };
    for (const auto &entry : words) {
        if (word == entry.first)
            return entry.second;
    }
    showError(notFound(typeText, "[GetFieldDataType]"));
    return ftUnknown;
}

// Accepts a full type text or a bare number: "STRING(40)" and "40" both give 40. Text that is not
// one whole number gives 0, so "DECIMAL(15,2)", which leaves "15,2", gives 0 as well;
// ExtractFieldPrecision reads that form.
int ExtractFieldSize(const QString &typeText)
{
    QString text = typeText.trimmed();
    const int paren = text.indexOf(QLatin1Char('('));
    if (paren >= 0)
        text = text.mid(paren + 1);
    text.remove(QLatin1Char(')'));
    bool ok = false;
    const int size = text.trimmed().toInt(&ok);
    return ok ? size : 0;
}

bool ExtractFieldPrecision(const QString &typeText, int *precision, int *scale)
{
    const QString text = typeText.trimmed();
    const int open = text.indexOf(QLatin1Char('('));
    // The search starts after the opening bracket, so a closing bracket in front of it is not
    // taken for its partner. Text behind the closing one is ignored.
    const int close = text.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return false;
    const QStringList parts = text.mid(open + 1, close - open - 1).split(QLatin1Char(','));
    bool okP = false;
    // Starts as true because the scale may be missing: "DECIMAL(15)" gives precision 15 and scale
    // 0, while "DECIMAL(15,)" fails on its empty second part.
    bool okS = true;
    const int p = parts.value(0).trimmed().toInt(&okP);
    const int s = parts.size() > 1 ? parts.at(1).trimmed().toInt(&okS) : 0;
    if (!okP || !okS || parts.size() > 2)
        return false;
    // The results are written only after all checks have passed, so the caller's values stay
    // untouched when the function returns false. Either pointer may be null if that number is not
    // wanted.
    if (precision)
        *precision = p;
    if (scale)
        *scale = s;
    return true;
}

} // namespace tolvaren
