/*
 * Builds the Brazilian conventions and keeps one process-wide settings record behind a read-write
 * lock. The record is created from those defaults on first access, and the two workstation
 * functions then copy it out or replace it whole.
 */
#include "format/formatsettings.h"

#include <QReadWriteLock>

namespace tolvaren {
namespace {

QReadWriteLock s_lock;

// The caller must hold s_lock, because the reference is to the shared record itself; the language
// makes only its first construction thread-safe.
TFormatSettings &storedSettings()
{
    static TFormatSettings settings = brazilianFormatSettings();
    return settings;
}

} // namespace

TFormatSettings brazilianFormatSettings()
{
    TFormatSettings s;
    s.DecimalSeparator = QLatin1Char(',');
    s.ThousandSeparator = QLatin1Char('.');
    s.DateSeparator = QLatin1Char('/');
    s.TimeSeparator = QLatin1Char(':');
    s.ShortDateFormat = QStringLiteral("dd/mm/yyyy");
    s.LongDateFormat = QStringLiteral("dddd, d' de 'mmmm' de 'yyyy");
    s.ShortTimeFormat = QStringLiteral("hh:mm");
    s.LongTimeFormat = QStringLiteral("hh:mm:ss");
    s.CurrencyString = QStringLiteral("R$");
    // Format's "%m" reads 2 as symbol, blank, amount: "R$ 1.234,50".
    s.CurrencyFormat = 2;
    s.CurrencyDecimals = 2;
    s.TimeAMString = QStringLiteral("AM");
    s.TimePMString = QStringLiteral("PM");
    s.ShortMonthNames = {"jan", "fev", "mar", "abr", "mai", "jun",
                         "jul", "ago", "set", "out", "nov", "dez"};
    s.LongMonthNames = {"janeiro", "fevereiro", "março",    "abril",   "maio",     "junho",
                        "julho",   "agosto",    "setembro", "outubro", "novembro", "dezembro"};
    s.ShortDayNames = {"dom", "seg", "ter", "qua", "qui", "sex", "sáb"};
    s.LongDayNames = {"domingo",      "segunda-feira", "terça-feira", "quarta-feira",
                      "quinta-feira", "sexta-feira",   "sábado"};
    s.TwoDigitYearCenturyWindow = 50;
    return s;
}

TFormatSettings workstationFormatSettings()
{
    QReadLocker locker(&s_lock);
    // The copy is made before the locker releases the lock, so a concurrent write can't leave it
    // half old and half new.
    return storedSettings();
}

void setWorkstationFormatSettings(const TFormatSettings &settings)
{
    QWriteLocker locker(&s_lock);
    storedSettings() = settings;
}

} // namespace tolvaren
