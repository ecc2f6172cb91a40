#include "dml/sqlliteral.h"

#include "common/error.h"

#include <QDate>
#include <QDateTime>
#include <QTime>
#include <charconv>
#include <cmath>

namespace tolvaren {

namespace {

QString quoted(const QString &engine, const QString &text)
{
    return SqlTextLiteral(engine, text);
}

QString hexLiteral(const QString &engine, const QByteArray &bytes)
{
    const QString hex = QString::fromLatin1(bytes.toHex().toUpper());
    if (engine == QLatin1String("PostgreSQL"))
        return QStringLiteral("E'\\\\x%1'::bytea").arg(hex);
    if (engine == QLatin1String("SQLServer") || engine.startsWith(QLatin1String("SyBase")) ||
        engine == QLatin1String("Access"))
        return QStringLiteral("0x") + hex;
    if (engine == QLatin1String("Oracle"))
        return QStringLiteral("HEXTORAW('%1')").arg(hex);
    return QStringLiteral("X'%1'").arg(hex);
}

// NaN and the infinities where the engine has a way to write them; never NULL in their place.
QString nonFiniteLiteral(const QString &engine, double d)
{
    const QString word = std::isnan(d) ? QStringLiteral("NaN")
                         : d > 0       ? QStringLiteral("Infinity")
                                       : QStringLiteral("-Infinity");
    if (engine == QLatin1String("PostgreSQL"))
        return QLatin1Char('\'') + word + QStringLiteral("'::float8");
    if (engine == QLatin1String("SQLite") && !std::isnan(d))
        return d > 0 ? QStringLiteral("9e999") : QStringLiteral("-9e999");
    throw Error(QStringLiteral("O valor %1 não tem forma literal no %2").arg(word, engine));
}

QString booleanLiteral(const QString &engine, bool value)
{
    if (engine == QLatin1String("PostgreSQL") || engine == QLatin1String("MySQL") ||
        engine == QLatin1String("Firebird"))
        return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    return value ? QStringLiteral("1") : QStringLiteral("0");
}

QString dateTimeLiteral(const QString &engine, const QString &iso, const char *oracleKeyword)
{
    if (engine == QLatin1String("Oracle"))
        return QLatin1String(oracleKeyword) + QLatin1Char(' ') + quoted(engine, iso);
    return quoted(engine, iso);
}

} // namespace

QString SqlTextLiteral(const QString &targetEngine, const QString &text, BackslashInText backslash)
{
    const QString engine = targetEngine.trimmed();
    if (backslash == BackslashInText::EngineDefault) {
        // PostgreSQL's E'' reads a doubled backslash as itself whatever
        // standard_conforming_strings says, so it is the safe form when the session is unknown.
        backslash = engine == QLatin1String("MySQL") || engine == QLatin1String("PostgreSQL")
                        ? BackslashInText::Escape
                        : BackslashInText::Literal;
    }
    QString escaped = text;
    const bool escapes = backslash == BackslashInText::Escape && escaped.contains(u'\\');
    if (escapes)
        escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\''), QLatin1String("''"));
    // E'...' reads backslashes as escapes whatever standard_conforming_strings says.
    const QLatin1String open(escapes && engine == QLatin1String("PostgreSQL") ? "E'" : "'");
    return open + escaped + QLatin1Char('\'');
}

QString SqlLiteral(const QString &targetEngine, const QVariant &value)
{
    const QString engine = targetEngine.trimmed();
    if (!value.isValid() || value.isNull())
        return QStringLiteral("NULL");

    switch (value.metaType().id()) {
    case QMetaType::Bool:
        return booleanLiteral(engine, value.toBool());
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
        return QString::number(value.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong:
        return QString::number(value.toULongLong());
    case QMetaType::Float:
    case QMetaType::Double: {
        const double d = value.toDouble();
        if (!std::isfinite(d))
            return nonFiniteLiteral(engine, d);
        // "-0" would be the integer 0 negated, which is 0.
        if (d == 0 && std::signbit(d))
            return engine == QLatin1String("PostgreSQL") ? QStringLiteral("'-0'::float8")
                                                         : QStringLiteral("-0e0");
        // The shortest text that reads back as the same number (1234.56, not 1234.5599999999999);
        // a single-precision value as the float it is, not the double it widens to.
        if (value.metaType().id() == QMetaType::Float) {
            char buffer[32];
            const auto end = std::to_chars(buffer, buffer + sizeof buffer, value.toFloat()).ptr;
            return QString::fromLatin1(buffer, int(end - buffer));
        }
        return QString::number(d, 'g', QLocale::FloatingPointShortest);
    }
    case QMetaType::QDate: {
        const QDate date = value.toDate();
        // Informix reads a quoted date by its DBDATE setting; MDY() reads the same everywhere.
        if (engine == QLatin1String("Informix"))
            return QStringLiteral("MDY(%1, %2, %3)").arg(date.month()).arg(date.day()).arg(date.year());
        return dateTimeLiteral(engine, date.toString(Qt::ISODate), "DATE");
    }
    case QMetaType::QTime: {
        const QString time = value.toTime().toString(QStringLiteral("HH:mm:ss.zzz"));
        // Oracle has no time type: a time of day lives on the zero date.
        if (engine == QLatin1String("Oracle"))
            return dateTimeLiteral(engine, QStringLiteral("1899-12-30 ") + time, "TIMESTAMP");
        return quoted(engine, time);
    }
    case QMetaType::QDateTime: {
        const QDateTime dt = value.toDateTime();
        // The T form is read the same way whatever the server's date format setting is.
        const QString sep =
            engine == QLatin1String("SQLServer") ? QStringLiteral("T") : QStringLiteral(" ");
        const QString iso = dt.date().toString(Qt::ISODate) + sep +
                            dt.time().toString(QStringLiteral("HH:mm:ss.zzz"));
        return dateTimeLiteral(engine, iso, "TIMESTAMP");
    }
    case QMetaType::QByteArray:
        return hexLiteral(engine, value.toByteArray());
    default:
        return quoted(engine, value.toString());
    }
}

} // namespace tolvaren
