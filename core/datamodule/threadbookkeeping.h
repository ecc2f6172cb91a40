#pragma once

#include <QDateTime>
#include <QMutex>
#include <QSqlDatabase>
#include <QString>
#include <QWaitCondition>
#include <functional>

namespace tolvaren {

class TMemTable;

// The five locks of the thread lists, one set per process (both programs), made on first
// use and kept until the process ends. Order: threadRows, tableRows, then closing or
// tableStatus, filter last; a holder never takes a lock that comes earlier.
struct ThreadListLocks
{
    QMutex tableRows;
    QMutex filter;
    QMutex closing;
    QMutex threadRows;
    QMutex tableStatus;
    // Signalled when a list leaves edit or insert state (with its lock held).
    QWaitCondition threadsBrowsing;
    QWaitCondition itemsBrowsing;
};
ThreadListLocks &threadListLocks();

// The bookkeeping of worker threads and of the tables each one works on, over the data
// module's two in-memory lists. Safe to call from any thread: every operation takes its
// locks in the fixed order, waits (without spinning) while its list is being edited, and
// leaves the list browsing also when it fails. Start and end stamps come from the server
// clock of the connection passed in; when that cannot be read the local clock is used, so
// that a status change is never lost.
class TThreadBookkeeping
{
public:
    TThreadBookkeeping(TMemTable &threads, TMemTable &items);
    ~TThreadBookkeeping();

    void SetThreads(int _AThread, qint64 _AThreadData, const QString &_ADescThread,
                    const QString &_AStatus, const QString &_AClassThread,
                    QSqlDatabase _ASQLConnection, const QString &_APrioridade);
    // The status of the thread's unfinished row, as SetThreads sets it, but never a new row:
    // false when the thread has none (it ended meanwhile), so that steering a thread that
    // is just ending leaves no row behind it.
    bool UpdateThreadStatus(int _AThread, const QString &_AStatus, QSqlDatabase _ASQLConnection);
    void SetTabelasThreads(int _AThread, int _AOrdem, const QString &_ATabelaThread,
                           const QString &_AStatus, QSqlDatabase _ASQLConnection,
                           const QString &_ALogTabela, int _ALogIndex);
    void SetFinTabelasThreads(int _AThread, const QString &_AStatus, QSqlDatabase _ASQLConnection);

    // The busy-table report for a selection ("name(id)" per line): one line per row whose
    // table is selected and whose status is "Running" or "Waiting", joined by CR LF. Rows of
    // `_AOwnThread` (when not 0) are not counted: a run is never busy with itself.
    QString GetValidaCnvTabela(const QString &_ATabelasSel, int _AOwnThread = 0);
    // The same report for one table over a private copy of the table list.
    QString GetVerExTabThreads(const QString &_ATableName, TMemTable &_AClientDataSetTable,
                               int _AOwnThread = 0);
    // The busy check and the registration of a run's tables as one step: when no selected
    // table is busy, every one is listed as "Waiting" under `_AThread` (in selection order)
    // and the empty text is returned; otherwise nothing is registered and the report is.
    QString ReserveTabelasThreads(int _AThread, const QString &_ATabelasSel,
                                  QSqlDatabase _ASQLConnection);

    void LimparThreadsFinalizadas();
    bool AnyThreadRunning();

    QString FiltroStatusThreads() const;
    void SetFiltroStatusThreads(const QString &filter);

    // The filter handlers of the two lists.
    bool RxMemGerencThreadsFilterRecord(const TMemTable &table);
    bool RxMemGerencThreadsItemFilterRecord(const TMemTable &table);

    // For code that edits a list itself (the thread manager's grids): call with the list's
    // lock held after it leaves edit state, so that waiting operations go on.
    void listBrowsing();

private:
    bool setThreadRow(int thread, const QString &status, QSqlDatabase clock,
                      const std::function<void(const QDateTime &)> &append);
    QString busyReport(const QStringList &names, int ownThread);

    TMemTable &m_threads;
    TMemTable &m_items;
    QString m_filter;
};

// True when the data module's thread list has a row whose status is "Running".
bool AnyThreadRunning();

} // namespace tolvaren
