#pragma once

#include <QString>

namespace tolvaren {

// The date and time patterns with which a run writes literals for its target engine (read
// from the settings per engine), and Oracle's conversion masks for TO_DATE and TO_TIMESTAMP.
struct TLiteralFormats
{
    QString date = QStringLiteral("yyyy-mm-dd");
    QString time = QStringLiteral("hh:nn:ss");
    QString dateTime = QStringLiteral("yyyy-mm-dd hh:nn:ss");
    QString timestamp = QStringLiteral("yyyy-mm-dd hh:nn:ss.zzz");
    QString oracleDate = QStringLiteral("YYYY-MM-DD");
    QString oracleTimestamp = QStringLiteral("YYYY-MM-DD HH24:MI:SS.FF");
};

} // namespace tolvaren
