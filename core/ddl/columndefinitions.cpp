#include "ddl/columndefinitions.h"

#include "common/messagesink.h"
#include "ddl/objectnames.h"
#include "ddl/targetnames.h"
#include "dialect/identifiers.h"

#include <algorithm>
#include <limits>
#include <optional>

#include <QCoreApplication>

namespace tolvaren {

namespace {

// The unknown field type report, shown in a message box.
struct ColumnDefinitions
{
    Q_DECLARE_TR_FUNCTIONS(ColumnDefinitions)
};

enum class Dialect {
    Firebird,
    SQLServer,
    MySQL,
    Interbase,
    PostgreSQL,
    Oracle,
    SQLite,
    ODBC,
    HFSQL
};

std::optional<Dialect> dialectOf(const QString &engine)
{
    static const struct
    {
        const char *name;
        Dialect dialect;
    } names[] = {
        {"Firebird", Dialect::Firebird},     {"SQLServer", Dialect::SQLServer},
        {"MySQL", Dialect::MySQL},           {"Interbase", Dialect::Interbase},
        {"PostgreSQL", Dialect::PostgreSQL}, {"Oracle", Dialect::Oracle},
        {"SQLite", Dialect::SQLite},         {"ODBC", Dialect::ODBC},
        {"HFSQL", Dialect::HFSQL},
    };
    for (const auto &n : names)
        if (engine == QLatin1String(n.name))
            return n.dialect;
    return std::nullopt;
}

QString longText(Dialect d)
{
    switch (d) {
    case Dialect::Firebird:
    case Dialect::Interbase:
        return QStringLiteral("BLOB SUB_TYPE 1 SEGMENT SIZE 80");
    case Dialect::SQLServer:
        return QStringLiteral("VARCHAR(MAX)");
    case Dialect::MySQL:
        return QStringLiteral("LONGTEXT");
    case Dialect::Oracle:
    case Dialect::HFSQL:
        return QStringLiteral("CLOB");
    default:
        return QStringLiteral("TEXT");
    }
}

QString binary(Dialect d)
{
    switch (d) {
    case Dialect::Firebird:
    case Dialect::Interbase:
        return QStringLiteral("BLOB SUB_TYPE 0 SEGMENT SIZE 80");
    case Dialect::SQLServer:
        return QStringLiteral("VARBINARY(MAX)");
    case Dialect::MySQL:
        return QStringLiteral("LONGBLOB");
    case Dialect::PostgreSQL:
        return QStringLiteral("BYTEA");
    default:
        return QStringLiteral("BLOB");
    }
}

// Texts longer than the engine's VARCHAR limit, or of unknown length, take its long text type.
QString varchar(Dialect d, int n)
{
    int limit = 0;
    switch (d) {
    case Dialect::Firebird:
    case Dialect::Interbase:
        // 32765 bytes; the column's character set is the target database's, which may take
        // four bytes a character.
        limit = 32765 / 4;
        break;
    case Dialect::SQLServer:
        limit = 8000;
        break;
    case Dialect::Oracle:
        limit = 4000;
        break;
    case Dialect::MySQL:
        limit = 16383; // 65535 bytes of a row in four-byte characters
        break;
    case Dialect::PostgreSQL:
        limit = 10485760;
        break;
    default:
        limit = std::numeric_limits<int>::max();
        break;
    }
    if (n <= 0 || n > limit)
        return longText(d);
    return (d == Dialect::Oracle ? QStringLiteral("VARCHAR2(%1)") : QStringLiteral("VARCHAR(%1)"))
        .arg(n);
}

// The note that a widened column carries, so the DDL says why its type differs.
QString widenedNote(const QString &sourceType, const QString &why)
{
    return QStringLiteral(" /* %1 da origem: %2 */").arg(sourceType, why);
}

// An exact number keeps the source's precision and scale. Where the target's exact type
// cannot hold them (Firebird's 18 digits, SQLite's REAL storage of more than 15 digits, a
// source that states no precision on an engine without an unbounded decimal) the column is
// a text wide enough for every value, and the note says so: a rounded or wrapped number
// would be a changed value.
QString exactNumber(Dialect d, const QString &word, const TFieldInfo &f)
{
    const int scale = std::max(0, f.size);
    // Currency and the extended kind have 18 digits when the source does not say.
    const int stated = f.precision > 0 ? f.precision
                       : (f.dataType == ftCurrency || f.dataType == ftExtended) ? 18
                                                                                 : 0;
    int precision = stated > 0 ? std::max(stated, scale) : 0;
    int maxPrecision = 38;
    switch (d) {
    case Dialect::Firebird:
    case Dialect::Interbase:
        maxPrecision = 18;
        // A currency value is a 64-bit integer of its smallest units (19 digits), and so is
        // NUMERIC(18,s) there: every value fits, and sums and sorting stay numeric.
        if (f.dataType == ftCurrency && precision == 19)
            precision = 18;
        break;
    case Dialect::MySQL:
        maxPrecision = 65;
        break;
    case Dialect::PostgreSQL:
    case Dialect::ODBC:
        maxPrecision = 1000;
        break;
    case Dialect::SQLite:
        // NUMERIC affinity stores a double, exact to 15 digits; currency keeps its usual
        // NUMERIC(18, n) and a value beyond 15 digits fails its row instead.
        maxPrecision = f.dataType == ftCurrency ? 18 : 15;
        break;
    default:
        break;
    }
    const QString separator =
        (d == Dialect::SQLite || d == Dialect::ODBC) ? QStringLiteral(", ") : QStringLiteral(",");
    if (precision > 0 && precision <= maxPrecision)
        return QStringLiteral("%1(%2%3%4)").arg(word).arg(precision).arg(separator).arg(scale);
    if (precision == 0) {
        switch (d) {
        case Dialect::PostgreSQL:
            return QStringLiteral("NUMERIC");
        case Dialect::Oracle:
            return QStringLiteral("NUMBER");
        case Dialect::MySQL:
            return QStringLiteral("DECIMAL(65,30)");
        default:
            break;
        }
    }
    // Sign, every digit, the point and a zero before it when every digit is a decimal
    // ("-0.000...01"); 64 digits where the source does not say.
    const int length = precision > 0
                           ? 1 + std::max(precision - scale, 1) + (scale > 0 ? 1 + scale : 0)
                           : 66;
    const QString sourceType = precision > 0
                                   ? QStringLiteral("%1(%2,%3)").arg(word).arg(precision).arg(scale)
                                   : word;
    return (d == Dialect::Oracle ? QStringLiteral("VARCHAR2(%1)") : QStringLiteral("VARCHAR(%1)"))
               .arg(length) +
           widenedNote(sourceType, QStringLiteral("precisão maior que a do destino, gravado como "
                                                  "texto exato"));
}

// Fixed (ftBytes) and variable (ftVarBytes) binary strings of `n` bytes stay binary.
QString binaryString(Dialect d, int n, bool fixed)
{
    switch (d) {
    case Dialect::Firebird:
    case Dialect::Interbase:
        if (n > 0 && n <= 32765)
            return QStringLiteral("%1(%2) CHARACTER SET OCTETS")
                .arg(fixed ? QStringLiteral("CHAR") : QStringLiteral("VARCHAR"))
                .arg(n);
        break;
    case Dialect::MySQL:
        if (n > 0 && n <= (fixed ? 255 : 65532))
            return QStringLiteral("%1(%2)")
                .arg(fixed ? QStringLiteral("BINARY") : QStringLiteral("VARBINARY"))
                .arg(n);
        break;
    case Dialect::SQLServer:
        if (n > 0 && n <= 8000)
            return QStringLiteral("%1(%2)")
                .arg(fixed ? QStringLiteral("BINARY") : QStringLiteral("VARBINARY"))
                .arg(n);
        break;
    case Dialect::Oracle:
        if (n > 0 && n <= 2000)
            return QStringLiteral("RAW(%1)").arg(n);
        break;
    default:
        break;
    }
    return binary(d);
}

// What a column of a source type that the target has not says about the values it keeps;
// the text types (enums, arrays) carry theirs with the type itself.
QString sourceTypeNote(Dialect d, const TFieldInfo &f)
{
    if (f.sourceTypeName.startsWith(QLatin1String("bit(")) && d != Dialect::MySQL)
        return widenedNote(f.sourceTypeName,
                           QStringLiteral("sem tipo igual no destino, gravado como o número "
                                          "que os bits formam"));
    if (f.sourceTypeName == QLatin1String("timestamp with time zone"))
        return widenedNote(f.sourceTypeName,
                           QStringLiteral("gravado como data e hora em UTC, sem o fuso de "
                                          "origem"));
    return {};
}

std::optional<QString> columnType(Dialect d, const TFieldInfo &f)
{
    // A bit string keeps its type where the engine has it.
    if (d == Dialect::MySQL && f.sourceTypeName.startsWith(QLatin1String("bit(")))
        return f.sourceTypeName.toUpper();
    const bool fb = d == Dialect::Firebird || d == Dialect::Interbase;
    switch (f.dataType) {
    case ftString:
    case ftWideString:
        return varchar(d, f.size);
    case ftSmallint:
        return QStringLiteral("SMALLINT");
    case ftInteger:
    case ftAutoInc:
        return d == Dialect::SQLServer ? QStringLiteral("INT") : QStringLiteral("INTEGER");
    case ftShortint:
        if (d == Dialect::SQLServer)
            return QStringLiteral("INT");
        if (d == Dialect::MySQL)
            return f.size > 0 ? QStringLiteral("TINYINT(%1)").arg(f.size)
                              : QStringLiteral("TINYINT");
        return QStringLiteral("INTEGER");
    case ftByte:
        return d == Dialect::SQLServer ? QStringLiteral("TINYINT") : QStringLiteral("INTEGER");
    case ftWord: // unsigned 16 bits: no engine has a WORD type
        if (d == Dialect::SQLServer)
            return QStringLiteral("TINYINT");
        if (d == Dialect::MySQL)
            return QStringLiteral("SMALLINT UNSIGNED");
        if (d == Dialect::Oracle)
            return QStringLiteral("NUMBER(5)");
        return QStringLiteral("INTEGER");
    case ftLargeint:
        if (d == Dialect::Interbase)
            return QStringLiteral("NUMERIC(18,0)");
        if (d == Dialect::Oracle)
            return QStringLiteral("NUMBER(*,0)");
        return QStringLiteral("BIGINT");
    case ftBoolean:
        if (d == Dialect::SQLServer)
            return QStringLiteral("BIT");
        if (d == Dialect::Oracle)
            return QStringLiteral("NUMBER(1)");
        return QStringLiteral("BOOLEAN");
    case ftFloat:
        if (fb)
            return QStringLiteral("DOUBLE PRECISION");
        if (d == Dialect::MySQL)
            return QStringLiteral("DOUBLE");
        return (d == Dialect::SQLite || d == Dialect::ODBC) ? QStringLiteral("REAL")
                                                            : QStringLiteral("FLOAT");
    case ftSingle:
        return (d == Dialect::SQLite || d == Dialect::ODBC) ? QStringLiteral("REAL")
                                                            : QStringLiteral("FLOAT");
    case ftCurrency:
        return exactNumber(
            d, d == Dialect::HFSQL ? QStringLiteral("NUMBER") : QStringLiteral("NUMERIC"), f);
    case ftExtended:
        if (d == Dialect::Firebird || d == Dialect::SQLServer)
            return exactNumber(d, QStringLiteral("NUMERIC"), f);
        return std::nullopt;
    case ftBCD:
        return exactNumber(d, QStringLiteral("DECIMAL"), f);
    case ftFMTBcd:
        return exactNumber(
            d, d == Dialect::SQLServer ? QStringLiteral("NUMERIC") : QStringLiteral("DECIMAL"), f);
    case ftDate:
        return QStringLiteral("DATE");
    case ftTime:
        if (d == Dialect::MySQL) // without a precision MySQL drops the fraction of a second
            return QStringLiteral("TIME(6)");
        return d == Dialect::Oracle ? QStringLiteral("TIMESTAMP") : QStringLiteral("TIME");
    case ftVarBytes:
        return binaryString(d, f.size, false);
    case ftDateTime:
    case ftTimeStamp:
        switch (d) {
        case Dialect::SQLServer:
            return QStringLiteral("DATETIME2");
        case Dialect::MySQL: // TIMESTAMP there stops at 2038 and updates itself
            return QStringLiteral("DATETIME(6)");
        case Dialect::SQLite:
        case Dialect::ODBC:
        case Dialect::HFSQL:
            return QStringLiteral("DATETIME");
        default:
            return QStringLiteral("TIMESTAMP");
        }
    case ftTimeStampOffset:
        if (d == Dialect::SQLServer)
            return QStringLiteral("DATETIME2");
        return std::nullopt;
    case ftBytes:
        return binaryString(d, f.size, true);
    case ftBlob:
    case ftOraBlob:
        return binary(d);
    case ftMemo:
    case ftFmtMemo:
    case ftWideMemo:
    case ftOraClob:
        if (!f.sourceTypeName.isEmpty())
            return longText(d) + widenedNote(f.sourceTypeName,
                                             QStringLiteral("sem tipo igual no destino, gravado "
                                                            "como texto"));
        return longText(d);
    case ftGuid:
        if (d == Dialect::SQLServer)
            return QStringLiteral("UNIQUEIDENTIFIER");
        if (d == Dialect::PostgreSQL)
            return QStringLiteral("UUID");
        return QStringLiteral("CHAR(36)"); // the text form of a UUID where there is no type
    default:
        return std::nullopt;
    }
}

} // namespace

QString TargetColumnType(const QString &targetEngine, const TFieldInfo &field, bool *known)
{
    if (known)
        *known = true;
    const std::optional<Dialect> d = dialectOf(targetEngine);
    if (!d)
        return {};
    const std::optional<QString> type = columnType(*d, field);
    if (!type) {
        if (known)
            *known = false;
        return {};
    }
    return *type + sourceTypeNote(*d, field);
}

QString GetFieldsTipoCampoSQL(const TFieldInfos &fields, int mode, const QString &targetEngine,
                              const QString &caseOption)
{
    if (mode < 1 || mode > 3)
        return {};
    // Mode 1 writes names as the create-table statement does, names differing only by case
    // kept apart where the target can; names it refuses are written one by one, as before.
    QStringList planned;
    if (mode == 1) {
        QStringList names;
        for (const TFieldInfo &f : fields)
            names.append(f.name);
        planned = PlanColumnNames(targetEngine, names, caseOption, QString()).sql;
    }
    QString result;
    for (qsizetype i = 0; i < fields.size(); ++i) {
        const TFieldInfo &f = fields.at(i);
        // Mode 1 re-cases the name before it is quoted, so a quoted name keeps the new case.
        const QString name =
            i < planned.size()
                ? planned.at(i)
                : sqlIdentifier(targetEngine, mode == 1 ? recaseName(f.name.trimmed(), caseOption)
                                                        : f.name.trimmed());

        bool known = true;
        QString type = TargetColumnType(targetEngine, f, &known);
        if (!known) {
            showError(ColumnDefinitions::tr(
                          "Tipo de campo: [%1]. Não encontrado (GetFieldsTipoCampoSQL). ")
                          .arg(fieldTypeName(f.dataType)));
        } else if (f.required && dialectOf(targetEngine)) {
            const qsizetype note = type.indexOf(QLatin1String(" /* "));
            type.insert(note < 0 ? type.size() : note, QStringLiteral(" NOT NULL"));
        }

        switch (mode) {
        case 1:
            if (!result.isEmpty())
                result += QStringLiteral(",\r");
            result += name + QLatin1Char(' ') + type;
            break;
        case 2:
            if (!result.isEmpty())
                result += QLatin1Char('\r');
            result += name;
            break;
        default:
            if (!result.isEmpty())
                result += QLatin1Char('\r');
            result += type;
            break;
        }
    }
    return result;
}

} // namespace tolvaren
