/*
 * Picks the text form of a variant by its field type: the switch in FieldValueAsText routes the
 * value to integer, Boolean, float, currency or date formatting. Null and unassigned values leave
 * before the switch, so the helpers work on actual values. Number and date kinds first try the
 * fixed notation of database drivers on texts, then fall back to the Var conversions with the
 * caller's settings. The two-argument overload differs only in taking the workstation settings.
 */
#include "format/fieldtext.h"

#include "format/formatdatetime.h"
#include "format/formatfloat.h"
#include "format/variant.h"

#include <QLocale>
#include <QRegularExpression>

namespace tolvaren {
namespace {

bool isText(const QVariant &v)
{
    const int id = v.metaType().id();
    return id == QMetaType::QString || id == QMetaType::QByteArray;
}

// Drivers hand numbers over as C-locale texts; the settings' form is read as a second chance.
double numberOf(const QVariant &v, const TFormatSettings &settings)
{
    if (isText(v)) {
        bool ok = false;
        // The C locale has to come first: "1.234" is then read as 1.234 even where the settings
        // use the point to group thousands.
        const double d = QLocale::c().toDouble(v.toString().trimmed(), &ok);
        if (ok)
            return d;
    }
    return VarToDouble(v, settings);
}

// Drivers hand dates over as ISO texts; the settings' form is read as a second chance.
TDateTime dateTimeOf(const QVariant &v, const TFormatSettings &settings)
{
    if (isText(v)) {
        const QString text = v.toString().trimmed();
        const QDateTime dt = QDateTime::fromString(text, Qt::ISODateWithMs);
        if (dt.isValid())
            return toTDateTime(dt);
        const QDate d = QDate::fromString(text, Qt::ISODate);
        if (d.isValid())
            return toTDateTime(d);
        // Serves texts with no date part, such as "10:00:00".
        const QTime t = QTime::fromString(text, Qt::ISODateWithMs);
        if (t.isValid())
            return toTDateTime(t);
    }
    return VarToDateTime(v, settings);
}

// "00123.4500" as "123,45": every significant digit of an exact decimal kept.
QString decimalText(const QString &text, const TFormatSettings &settings)
{
    static const QRegularExpression plain(QStringLiteral("^([+-]?)(\\d*)(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch m = plain.match(text.trimmed());
    // Both digit groups are optional in the expression, so "-", "." and an empty text match too
    // and are turned away here. The empty result tells the caller to take another route.
    if (!m.hasMatch() || (m.captured(2).isEmpty() && m.captured(3).isEmpty()))
        return {};
    QString integral = m.captured(2);
    QString fraction = m.captured(3);
    while (integral.size() > 1 && integral.startsWith(QLatin1Char('0')))
        integral.remove(0, 1);
    // "-.50" has no integral digits; it becomes "-0,5" when the separator is a comma.
    if (integral.isEmpty())
        integral = QStringLiteral("0");
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    // Tested after the zeros are trimmed, so "-0.00" gives "0" without a sign.
    const bool zero = integral == QLatin1String("0") && fraction.isEmpty();
    QString out = m.captured(1) == QLatin1String("-") && !zero ? QStringLiteral("-") : QString();
    out += integral;
    if (!fraction.isEmpty())
        out += settings.DecimalSeparator + fraction;
    return out;
}

} // namespace

QString FieldValueAsText(const QVariant &value, TFieldType type, const TFormatSettings &settings)
{
    if (VarIsNull(value) || VarIsEmpty(value))
        return {};
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftAutoInc:
    case ftLargeint:
    case ftLongWord:
    case ftShortint:
    case ftByte:
        // Handled apart because unsigned values above 9223372036854775807 do not fit the signed
        // 64-bit route below.
        if (value.metaType().id() == QMetaType::ULongLong)
            return QString::number(value.toULongLong());
        if (isText(value)) {
            bool ok = false;
            const qint64 n = value.toString().trimmed().toLongLong(&ok);
            if (ok)
                return QString::number(n);
        }
        return QString::number(VarToInt64(value, settings));
    case ftBoolean:
        return VarToBool(value, settings) ? QStringLiteral("True") : QStringLiteral("False");
    case ftFloat:
    case ftCurrency:
    case ftExtended:
        return FloatToStr(numberOf(value, settings), settings);
    case ftSingle:
        // Narrowed to float before rounding, so the seven digits are those of the single value.
        return FloatToStrGeneral(float(numberOf(value, settings)), 7, settings);
    case ftBCD:
        return CurrToStr(numberOf(value, settings), settings);
    case ftFMTBcd:
        if (isText(value)) {
            // A double holds only 15 to 17 significant digits, so longer decimals are reworked as
            // text. A form that decimalText does not take, such as "1.5E3", goes on to numberOf.
            const QString exact = decimalText(value.toString(), settings);
            if (!exact.isEmpty())
                return exact;
        }
        return FloatToStr(numberOf(value, settings), settings);
    case ftDate:
        return DateToStr(dateTimeOf(value, settings), settings);
    case ftTime:
        return TimeToStr(dateTimeOf(value, settings), settings);
    case ftDateTime:
    case ftTimeStamp:
    case ftOraTimeStamp:
    case ftTimeStampOffset:
        return DateTimeToStr(dateTimeOf(value, settings), settings);
    default:
        return VarToStr(value, settings);
    }
}

QString FieldValueAsText(const QVariant &value, TFieldType type)
{
    return FieldValueAsText(value, type, workstationFormatSettings());
}

} // namespace tolvaren
