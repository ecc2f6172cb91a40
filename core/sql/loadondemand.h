#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tolvaren {

// What ExpandLoadOnDemand found and planned.
struct LoadOnDemandPlan
{
    bool found = false; // the query carries #LoadOnDemand
    qint64 total = 0;   // rows the query returns; -1 when there was no connection to count
    int pageSize = 0;   // TOTDEMAND
    qint64 lastPageRows = 0;
    QStringList offsets; // the offset of every page, "0" first
};

// Page markers of a page query, filled by RemoveOffMarkers.
extern const QString OffsetMarker;   // "<:OFF:>"
extern const QString PageSizeMarker; // "<:OFFDEMAND>"

// Turns a source query that ends with "#LoadOnDemand(TABLENAME, TOTDEMAND)" (optionally with
// "#InitDemand" before its FROM) into a page query in the paging syntax of the engine, counts
// its rows on `connection` and lists the page offsets in `plan`. A text without the
// directive comes back unchanged. With `stripOnly` the directives are just removed. Without
// `listOffsets` (or without rows) the markers stay in the query for RemoveOffMarkers; with
// no connection (or no rows) they are filled at once for one page from offset 0. Syntax and
// engine errors raise tolvaren::Error with their message; so does a failing count.
QString ExpandLoadOnDemand(const QString &text, const QString &engineName,
                           const QString &engineVersion, QSqlDatabase connection,
                           LoadOnDemandPlan &plan, bool listOffsets = true, bool stripOnly = false);

// The page query with every "<:OFF:>" replaced by `offset` and every "<:OFFDEMAND>" by
// `pageSize`.
QString RemoveOffMarkers(const QString &pageQuery, const QString &offset, const QString &pageSize);

} // namespace tolvaren
