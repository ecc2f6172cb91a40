#pragma once

#include <QString>
#include <QStringView>
#include <optional>

namespace tolvaren {

// An exact decimal as digits: how exact numbers travel between engines, never as a double.
struct ExactDecimal
{
    bool negative = false;
    QString integer;  // digits without leading zeros ("" for zero)
    QString fraction; // digits without trailing zeros
    int givenScale = 0; // fraction digits as written, trailing zeros included ("1.50": 2)

    bool isZero() const { return integer.isEmpty() && fraction.isEmpty(); }
    int integerDigits() const { return int(integer.size()); }
    int scale() const { return int(fraction.size()); }
    // "-12.5", "0", "0.001"; never an exponent, never "-0".
    QString toString() const;
    // The text with exactly `scale` fraction digits (padded with zeros; never cut).
    QString toString(int scale) const;
};

// Reads "[+-]digits[.digits][e[+-]digits]" (blanks around it allowed); nullopt for anything
// else, NaN and Infinity included.
std::optional<ExactDecimal> parseExactDecimal(QStringView text);

// A scaled integer (the stored form of NUMERIC(p,s)) as decimal text with `scale` digits
// after the point: 123456 with scale 4 gives "12.3456".
QString scaledIntegerText(qint64 value, int scale);

} // namespace tolvaren
