#pragma once

#include "dml/sourcestatement.h"
#include "run/runparams.h"
#include "run/runsource.h"
#include "run/runtablelist.h"
#include "run/tabletriggers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace tolvaren {

class TCodeImplement;
class TConnection;

// The run-level frame that the conversion, bulk insert and export runs share: the run's own
// connections, its table list, the busy check and the reservation of its tables in the
// thread list, the table rows' state and stamps, the trigger context, the schedule log, and
// the end that closes every table row the run reserved, whatever ended it.
//
// A run kind derives from it, writes its own start and end lines and does its table work
// between readTableList/reserveTables and closeRun. closeRun must be reached on every path
// (the kinds call it from their execute, also when an exception leaves it).
class TRunFrame
{
public:
    TRunFrame(const TRunParams &p, const QString &connectionPrefix);
    virtual ~TRunFrame();
    TRunFrame(const TRunFrame &) = delete;
    TRunFrame &operator=(const TRunFrame &) = delete;

    // --- lines ------------------------------------------------------------------------------
    void memo(const QString &line) const;
    // Kept for the schedule log of a scheduled run; nothing otherwise.
    void schedule(const QString &line);
    QString tableSuffix() const { return QStringLiteral(" Thread (") + m_suffix + u')'; }
    QString runSuffix() const { return QStringLiteral(" Thread(") + m_suffix + u')'; }

protected:
    // --- connections ------------------------------------------------------------------------
    // The repository: the description given, else the data module's. Raises Error.
    void openRepository();
    // The source: the description given, else the data module's connection of the source
    // engine (its XML folder or CouchDB source for those families). With `raise` false a
    // failure is written as "Erro ao Conectar Base" and leaves the run without a source.
    void openSource(bool raise);
    // The target: the description given, else the data module's; none when neither.
    void openTarget();

    // --- tables -----------------------------------------------------------------------------
    // The selected tables in project order into m_tables. A selection of more than
    // m_maxTables lines (when set), without ids, or that the repository cannot list is
    // refused with the run's lines; false then.
    bool readTableList();
    // Whether other runs have any of the selected tables; their answer is written.
    bool refuseBusyTables();
    // Lists m_tables under this run's thread as "Waiting", checking again in the same step so
    // that two runs never both pass; false (after the busy lines) when one is taken.
    bool reserveTables();
    void reportBusyTables(const QString &answer);
    // A change of the data module's thread lists, retried while another thread holds them.
    void updateThreadList(const std::function<void()> &update);
    // The table's row "Running" and its start stamp; raises Error when it cannot be stamped.
    void tableRunning(const TRunTableLine &table);
    // The table's row "Terminated" with its log and log state (3 failed, -1 unchanged), and
    // its end stamp.
    void tableTerminated(const TRunTableLine &table, const QString &log, int logState);
    // The run's totals of the previous run go; their errors are written.
    void clearRunLogs();

    // --- scripts and user code --------------------------------------------------------------
    // The run's connections and names for the per-table scripts; the kinds add their log.
    TTriggerContext triggerContext() const;
    // What the table's source query is made with.
    SourceTextContext sourceTextContext() const;
    // The table's active per-record scripts of the kinds 1 to 4, in the order they run, with
    // the project's variables replaced, and the names of their parameters. Raises Error.
    void readRecordTriggers(int tableId, TRecordTriggers &triggers, QStringList &params) const;
    // The run's user-code host, made when a table first needs it.
    TCodeImplement *codeHost();

    // --- end --------------------------------------------------------------------------------
    // Runs `body`; the silent abort ends it quietly. `end` runs once whatever ended it, and a
    // failure goes on up after it.
    static void runGuarded(const std::function<void()> &body, const std::function<void()> &end);
    // Writes the run's last line, hands the schedule log over, closes every table row the run
    // reserved (the tables an early end never reached would stay "Waiting" and look busy to
    // every later run), keeps the last run logs when m_purgeRunLogs, and closes the
    // connections. What a kind holds on them must be released before.
    void closeRun(const QString &lastLine);

    const TRunParams &m_p;
    QString m_suffix;
    bool m_scheduled = false;
    bool m_preview = false; // a conversion preview: no thread list, stamps or reservation
    QStringList m_scheduleLog;
    QString m_busyLine;     // first line of the busy refusal
    QString m_noTablesLine; // set: a selection without ids is refused with it alone
    int m_maxTables = 0;    // 0: any number
    bool m_purgeRunLogs = false;

    std::unique_ptr<TConnection> m_repository;
    std::unique_ptr<TConnection> m_target;
    // A database, or an XML folder or CouchDB database read through its LOAD statements.
    std::unique_ptr<TRunSource> m_source;
    std::unique_ptr<TCodeImplement> m_host;
    QList<TRunTableLine> m_tables;

private:
    QString m_connectionPrefix;
    bool m_reserved = false;
};

} // namespace tolvaren
