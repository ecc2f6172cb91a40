#pragma once

#include <QString>
#include <array>

namespace tolvaren {

// The workstation's number and date conventions, field for field as the formatting and
// parsing routines of this module read them. Day names start on Sunday (index 0).
struct TFormatSettings
{
    QChar DecimalSeparator = QLatin1Char(',');
    QChar ThousandSeparator = QLatin1Char('.');
    QChar DateSeparator = QLatin1Char('/');
    QChar TimeSeparator = QLatin1Char(':');
    QString ShortDateFormat;
    QString LongDateFormat;
    QString ShortTimeFormat;
    QString LongTimeFormat;
    QString CurrencyString;
    int CurrencyFormat = 2;
    int CurrencyDecimals = 2;
    QString TimeAMString;
    QString TimePMString;
    std::array<QString, 12> ShortMonthNames;
    std::array<QString, 12> LongMonthNames;
    std::array<QString, 7> ShortDayNames;
    std::array<QString, 7> LongDayNames;
    // Two-digit years are read into the hundred years that start this many years ago.
    int TwoDigitYearCenturyWindow = 50;
};

// Brazilian Portuguese conventions: decimal comma, thousands dot, "dd/mm/yyyy", "hh:mm:ss",
// "R$" and Portuguese month and day names.
TFormatSettings brazilianFormatSettings();

// The process-wide settings every routine uses when none are passed. Starts as
// brazilianFormatSettings(); reads and writes are thread-safe (a copy is returned).
TFormatSettings workstationFormatSettings();
void setWorkstationFormatSettings(const TFormatSettings &settings);

} // namespace tolvaren
