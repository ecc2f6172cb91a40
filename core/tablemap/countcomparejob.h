#pragma once

#include "db/connectiondescription.h"
#include "tablemap/countcontrol.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace tolvaren {

class TTableNameRules;

// One target table and the source table it is compared with, as SQL of their sides.
struct CountComparePair
{
    QString source;
    QString target;
    QString shown; // the target as the user knows it, for the lines
};

struct CountCompareRequest
{
    QString sourceEngine;
    QString sourceVersion;
    QString targetEngine;
    QString targetVersion;
    std::optional<ConnectionDescription> source;
    std::optional<ConnectionDescription> target;
    std::optional<ConnectionDescription> repository; // for the thread list's stamps
    QList<CountComparePair> pairs;
};

struct CountCompareResult
{
    int started = 0; // pairs taken up (all of them unless stopped)
    int divergent = 0;
    int failed = 0; // pairs with a side that could not be counted
    QStringList divergences;
    bool stopped = false;
};

// The pairs of a comparison for the target list's items: the source table found by the rules
// that relate tables by name, and the item itself; each item without a source table adds its
// line to `notFound`.
QList<CountComparePair> countComparePairs(const TTableNameRules &rules,
                                          const QStringList &targetItems,
                                          const QString &targetEngine, QStringList &notFound);

// The request for the connected source and target (the pairs are the caller's). Main thread.
CountCompareRequest currentCountCompareRequest();

// Compares the row counts of table pairs, one pair after the other, on the calling thread (a
// worker) with a connection of its own per side, closed before run() returns; registered in
// the thread list ("TContCompare") meanwhile. Every pair writes its line through the writer
// on the worker's thread: equal, divergent, or that it could not be counted (with the side's
// error) — a failed count is never taken for a number. Between pairs the worker pauses while
// suspended and ends when asked to stop.
class TCountCompareJob
{
public:
    using LineWriter = std::function<void(const QString &line)>;

    TCountCompareJob(CountCompareRequest request, LineWriter writeLine);

    CountCompareResult run();
    const std::shared_ptr<TCountControl> &control() const { return m_control; }

    // The closing lines of a comparison, up to "Aguarde Finalizando Processo (n)".
    static QStringList summaryLines(const CountCompareResult &result);

private:
    void write(const QString &line) const;

    CountCompareRequest m_request;
    LineWriter m_writeLine;
    std::shared_ptr<TCountControl> m_control = std::make_shared<TCountControl>();
};

} // namespace tolvaren
