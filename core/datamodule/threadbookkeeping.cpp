/*
 * Keeps the list of worker threads and the list of their tables current while several threads use
 * both. A change locks its list, waits until the list is out of edit state, finds or appends the
 * row and posts it; hooks on AfterPost and AfterCancel then wake the waiters. Tables are claimed
 * as Waiting by ReserveTabelasThreads, moved on one by one by SetTabelasThreads and changed in
 * bulk by SetFinTabelasThreads. The filter handlers hide rows, so code that needs every row
 * switches filtering off or reads a copy.
 */
#include "datamodule/threadbookkeeping.h"

#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QThread>

namespace tolvaren {
namespace {

// These texts are stored in the STATUS fields and compared exactly, case included, so changing one
// also changes what existing rows and the status filter match.
const QString kRunning = QStringLiteral("Running");
const QString kWaiting = QStringLiteral("Waiting");
const QString kTerminated = QStringLiteral("Terminated");
const QString kSuspended = QStringLiteral("Suspended");

bool editing(const TMemTable &table)
{
    return table.GetState() == TMemTable::State::Edit ||
           table.GetState() == TMemTable::State::Insert;
}

bool onMainThread()
{
    return QCoreApplication::instance() &&
           QThread::currentThread() == QCoreApplication::instance()->thread();
}

// Waits with `lock` held until the list is browsing. On the main thread the edit can only
// be the main thread's own (a grid), which cannot finish while we wait, so it is posted.
void waitForBrowse(TMemTable &table, QMutex &lock, QWaitCondition &browsing)
{
    // The state is tested again after each wake-up, because another waiter may have started an
    // edit first or the wake-up may be spurious.
    while (editing(table)) {
        if (onMainThread()) {
            table.Post();
            return;
        }
        // wait() releases the lock while sleeping and holds it again on return, so the caller must
        // have locked it exactly once.
        browsing.wait(&lock);
    }
}

QDateTime serverNow(QSqlDatabase db)
{
    try {
        return GetServerDateTime(db, 2);
    } catch (const Error &) {
        // A lost repository connection must not leave a row "Running" for ever.
        return QDateTime::currentDateTime();
    }
}

// Leaves the row browsing when the body fails between starting and posting it.
void cancelPending(TMemTable &table)
{
    if (editing(table))
        table.Cancel();
}

// Every row visible for the length of a walk; the filter and the current row come back.
class AllRows
{
public:
    explicit AllRows(TMemTable &table) : m_table(table), m_filtered(table.Filtered())
    {
        m_bookmark = table.GetBookmark();
        table.SetFiltered(false);
    }
    ~AllRows()
    {
        if (!m_filtered)
            return;
        // Filtering is switched on before the bookmark is tried, and the bookmark is checked
        // because the walk may have deleted its row, as LimparThreadsFinalizadas does.
        m_table.SetFiltered(true);
        if (m_bookmark && m_table.BookmarkValid(m_bookmark))
            m_table.GotoBookmark(m_bookmark);
    }

private:
    TMemTable &m_table;
    bool m_filtered;
    TBookmark m_bookmark = 0;
};

// Cuts each line at its first bracket and drops lines without one: "A(1)", "B", "C(3)" gives A and
// C. The pattern tries CR LF first, so a Windows line end counts as one break.
QStringList selectedNames(const QString &selection)
{
    QStringList names;
    const QStringList lines = selection.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString &line : lines) {
        const QString trimmed = line.trimmed();
        const int open = trimmed.indexOf(QLatin1Char('('));
        if (open < 0)
            continue;
        names << trimmed.left(open);
    }
    return names;
}

// Wraps the handler already set instead of replacing it: the earlier one runs first, then the
// extra step. Assigning the event directly afterwards would drop the wake-up, and threads waiting
// in waitForBrowse could sleep on.
void chainAfter(TMemTable::Event &event, std::function<void()> extra)
{
    TMemTable::Event previous = event;
    event = [previous, extra](TMemTable &table) {
        if (previous)
            previous(table);
        extra();
    };
}

} // namespace

ThreadListLocks &threadListLocks()
{
    // A function-local static is initialised once even when several threads make the first call
    // together.
    static ThreadListLocks locks;
    return locks;
}

TThreadBookkeeping::TThreadBookkeeping(TMemTable &threads, TMemTable &items)
    : m_threads(threads), m_items(items)
{
    // The hooks capture only the process-wide locks, not this object, so they may stay on the
    // lists after it is destroyed. The filter handlers below capture `this` and have to be removed
    // by the destructor.
    ThreadListLocks &locks = threadListLocks();
    for (TMemTable::Event *event : {&m_threads.AfterPost, &m_threads.AfterCancel})
        chainAfter(*event, [&locks] { locks.threadsBrowsing.wakeAll(); });
    for (TMemTable::Event *event : {&m_items.AfterPost, &m_items.AfterCancel})
        chainAfter(*event, [&locks] { locks.itemsBrowsing.wakeAll(); });
    m_threads.OnFilterRecord = [this](const TMemTable &t) {
        return RxMemGerencThreadsFilterRecord(t);
    };
    m_items.OnFilterRecord = [this](const TMemTable &t) {
        return RxMemGerencThreadsItemFilterRecord(t);
    };
}

TThreadBookkeeping::~TThreadBookkeeping()
{
    m_threads.OnFilterRecord = nullptr;
    m_items.OnFilterRecord = nullptr;
}

void TThreadBookkeeping::listBrowsing()
{
    threadListLocks().threadsBrowsing.wakeAll();
    threadListLocks().itemsBrowsing.wakeAll();
}

void TThreadBookkeeping::SetThreads(int _AThread, qint64 _AThreadData, const QString &_ADescThread,
                                    const QString &_AStatus, const QString &_AClassThread,
                                    QSqlDatabase _ASQLConnection, const QString &_APrioridade)
{
    // The callback runs only when the thread has no unfinished row. Otherwise just the status and
    // end stamp change, and the description, class, priority and start stamp passed in are
    // ignored.
    setThreadRow(_AThread, _AStatus, _ASQLConnection, [&](const QDateTime &now) {
        m_threads.Append();
        m_threads.SetFieldValue(QStringLiteral("THREAD"), _AThread);
        m_threads.SetFieldValue(QStringLiteral("THREAD_DATA"), _AThreadData);
        m_threads.SetFieldValue(QStringLiteral("DESCRICAO"), _ADescThread.trimmed());
        m_threads.SetFieldValue(QStringLiteral("STATUS"), _AStatus.trimmed());
        m_threads.SetFieldValue(QStringLiteral("CLASS_THREAD"), _AClassThread);
        m_threads.SetFieldValue(QStringLiteral("PRIORIDADE"), _APrioridade);
        m_threads.SetFieldValue(QStringLiteral("DATEINITHREAD"), now);
    });
}

bool TThreadBookkeeping::UpdateThreadStatus(int _AThread, const QString &_AStatus,
                                            QSqlDatabase _ASQLConnection)
{
    return setThreadRow(_AThread, _AStatus, _ASQLConnection, {});
}

bool TThreadBookkeeping::setThreadRow(int thread, const QString &status, QSqlDatabase clock,
                                      const std::function<void(const QDateTime &)> &append)
{
    // The clock is read before the lock is taken, so a slow server does not hold up other threads
    // that need the list.
    const QDateTime now = serverNow(clock);
    ThreadListLocks &locks = threadListLocks();
    QMutexLocker lock(&locks.threadRows);
    waitForBrowse(m_threads, locks.threadRows, locks.threadsBrowsing);
    AllRows all(m_threads);
    // Declared after the lock and the filter switch, so it runs before them on the way out: a
    // pending edit is cancelled first, then the filter returns, and the lock is released last.
    const auto guard = qScopeGuard([&] { cancelPending(m_threads); });
    bool found = false;
    for (m_threads.First(); !m_threads.Eof(); m_threads.Next()) {
        // Finished rows are passed over, so a thread number that comes back gets a row of its own
        // and the old row keeps its stamps.
        if (m_threads.FieldValue(QStringLiteral("THREAD")).toInt() == thread &&
            m_threads.FieldValue(QStringLiteral("STATUS")).toString() != kTerminated) {
            found = true;
            break;
        }
    }
    if (found) {
        m_threads.Edit();
        m_threads.SetFieldValue(QStringLiteral("STATUS"), status.trimmed());
        // Any status other than Running stamps the end time, Suspended included; going back to
        // Running clears it again.
        m_threads.SetFieldValue(QStringLiteral("DATEFINTHREAD"),
                                status.trimmed() == kRunning ? QVariant() : QVariant(now));
    } else if (append) {
        append(now);
    } else {
        // Reached only from UpdateThreadStatus, which passes no callback; nothing has been edited,
        // so there is nothing to post.
        return false;
    }
    m_threads.Post();
    return true;
}

void TThreadBookkeeping::SetTabelasThreads(int _AThread, int _AOrdem, const QString &_ATabelaThread,
                                           const QString &_AStatus, QSqlDatabase _ASQLConnection,
                                           const QString &_ALogTabela, int _ALogIndex)
{
    const QDateTime now = serverNow(_ASQLConnection);
    ThreadListLocks &locks = threadListLocks();
    QMutexLocker lock(&locks.tableRows);
    waitForBrowse(m_items, locks.tableRows, locks.itemsBrowsing);
    m_items.DisableControls();
    const auto guard = qScopeGuard([&] {
        cancelPending(m_items);
        m_items.EnableControls();
    });
    // The list's filter passes only rows of the thread that is current in the thread list. Left
    // on, it could hide this thread's row from the search, and a second row would be appended for
    // the same table.
    m_items.SetFiltered(false);
    const QString table = _ATabelaThread.trimmed();
    const QString status = _AStatus.trimmed();
    if (m_items.Locate(QStringLiteral("THREAD;TABELA"), QVariantList{_AThread, table})) {
        m_items.Edit();
        m_items.SetFieldValue(QStringLiteral("STATUS"), status);
        if (status == kRunning) {
            m_items.SetFieldValue(QStringLiteral("DATAHORAIN_TABELA"), now);
            m_items.SetFieldValue(QStringLiteral("LOGINDEX"), 1);
        } else if (status == kTerminated) {
            m_items.SetFieldValue(QStringLiteral("DATAHORAFIN_TABELA"), now);
            m_items.SetFieldValue(QStringLiteral("LOGINDEX"), 2);
        }
        // Blank log text keeps the log already stored.
        if (!_ALogTabela.trimmed().isEmpty())
            m_items.SetFieldValue(QStringLiteral("LOG"), _ALogTabela);
        // Comes after the status branch so that an explicit index wins: Terminated alone stores 2,
        // Terminated with index 5 stores 5, and -1 means no index was given.
        if (_ALogIndex != -1)
            m_items.SetFieldValue(QStringLiteral("LOGINDEX"), _ALogIndex);
    } else {
        // A first report only registers the table: the row gets index 0 and no start stamp or log,
        // whatever was passed. The key joins table and thread, so table CLIENTES on thread 12 gets
        // CLIENTES12.
        m_items.Append();
        m_items.SetFieldValue(QStringLiteral("THREAD"), _AThread);
        m_items.SetFieldValue(QStringLiteral("TABELA"), table);
        m_items.SetFieldValue(QStringLiteral("STATUS"), status);
        m_items.SetFieldValue(QStringLiteral("CHAVE"), table + QString::number(_AThread));
        m_items.SetFieldValue(QStringLiteral("ORDEM"), _AOrdem);
        m_items.SetFieldValue(QStringLiteral("LOGINDEX"), 0);
    }
    m_items.Post();
}

void TThreadBookkeeping::SetFinTabelasThreads(int _AThread, const QString &_AStatus,
                                              QSqlDatabase _ASQLConnection)
{
    const QDateTime now = serverNow(_ASQLConnection);
    ThreadListLocks &locks = threadListLocks();
    QMutexLocker lock(&locks.tableRows);
    // Taken after the table-rows lock, as the fixed lock order demands; swapping the two could
    // deadlock with another holder.
    QMutexLocker closing(&locks.closing);
    waitForBrowse(m_items, locks.tableRows, locks.itemsBrowsing);
    const auto guard = qScopeGuard([&] { cancelPending(m_items); });
    m_items.SetFiltered(false);
    const QString status = _AStatus.trimmed();
    for (m_items.First(); !m_items.Eof(); m_items.Next()) {
        if (m_items.FieldValue(QStringLiteral("THREAD")).toInt() != _AThread)
            continue;
        const QString old = m_items.FieldValue(QStringLiteral("STATUS")).toString();
        if (old == kTerminated)
            continue;
        // A start stamp is the mark of a table that was really begun, since SetTabelasThreads
        // writes it only when an existing row goes to Running.
        const bool started = !m_items.IsNull(QStringLiteral("DATAHORAIN_TABELA"));
        m_items.Edit();
        m_items.SetFieldValue(QStringLiteral("STATUS"), status);
        if (status == kTerminated) {
            m_items.SetFieldValue(QStringLiteral("DATAHORAFIN_TABELA"), now);
            // Tables ended without having begun get index 3; those that had begun keep the index
            // they already have.
            if (!started)
                m_items.SetFieldValue(QStringLiteral("LOGINDEX"), 3);
        } else if (old == kSuspended && !started) {
            // When a suspended thread is set to Running, a table it had not begun goes back to
            // Waiting, while one already begun becomes Running.
            m_items.SetFieldValue(QStringLiteral("STATUS"), kWaiting);
        }
        m_items.Post();
    }
}

QString TThreadBookkeeping::GetVerExTabThreads(const QString &_ATableName,
                                               TMemTable &_AClientDataSetTable, int _AOwnThread)
{
    // Guards the status reading only. A caller that passes the shared list must already hold the
    // table-rows lock, as busyReport does.
    QMutexLocker lock(&threadListLocks().tableStatus);
    TMemTable &table = _AClientDataSetTable;
    table.DisableControls();
    const auto guard = qScopeGuard([&] { table.EnableControls(); });
    table.SetFiltered(false);
    const int threadField = table.FieldIndex(QStringLiteral("THREAD"));
    const int tableField = table.FieldIndex(QStringLiteral("TABELA"));
    const int statusField = table.FieldIndex(QStringLiteral("STATUS"));
    QStringList lines;
    // Reads by row number, so the cursor stays where it is. With own thread 7, a Running row of
    // thread 7 is skipped, while a Waiting row of thread 9 gives "Tabela: CLIENTES Thread: 9
    // Status: Waiting". Suspended and Terminated rows do not count as busy.
    for (int row = 0; row < table.RecordCount(); ++row) {
        const int thread = table.valueAt(row, threadField).toInt();
        const QString status = table.valueAt(row, statusField).toString().trimmed();
        if (table.valueAt(row, tableField).toString() != _ATableName)
            continue;
        if (status != kRunning && status != kWaiting)
            continue;
        if (_AOwnThread != 0 && thread == _AOwnThread)
            continue;
        lines << QStringLiteral("Tabela: %1 Thread: %2 Status: %3")
                     .arg(_ATableName)
                     .arg(thread)
                     .arg(status);
    }
    return lines.join(QStringLiteral("\r\n"));
}

// With the table-rows lock held. A filtered list (the thread manager's detail view) is
// read through a private copy of every row, so that neither its filter nor its cursor
// moves; an unfiltered one is read in place without moving its cursor.
QString TThreadBookkeeping::busyReport(const QStringList &names, int ownThread)
{
    TMemTable copy;
    TMemTable *source = &m_items;
    if (m_items.Filtered()) {
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        m_items.SaveToStream(buffer);
        buffer.seek(0);
        copy.LoadFromStream(buffer);
        source = &copy;
    }
    QStringList reports;
    for (const QString &name : names) {
        const QString report = GetVerExTabThreads(name, *source, ownThread);
        // Free tables add nothing, so an empty result means that every name is free;
        // ReserveTabelasThreads relies on this.
        if (!report.isEmpty())
            reports << report;
    }
    return reports.join(QStringLiteral("\r\n"));
}

QString TThreadBookkeeping::GetValidaCnvTabela(const QString &_ATabelasSel, int _AOwnThread)
{
    ThreadListLocks &locks = threadListLocks();
    QMutexLocker lock(&locks.tableRows);
    waitForBrowse(m_items, locks.tableRows, locks.itemsBrowsing);
    return busyReport(selectedNames(_ATabelasSel), _AOwnThread);
}

QString TThreadBookkeeping::ReserveTabelasThreads(int _AThread, const QString &_ATabelasSel,
                                                  QSqlDatabase _ASQLConnection)
{
    Q_UNUSED(_ASQLConnection); // waiting rows carry no stamp
    ThreadListLocks &locks = threadListLocks();
    // Held from the busy check to the last row posted. If it were released in between, two runs
    // could both find a table free and both claim it.
    QMutexLocker lock(&locks.tableRows);
    waitForBrowse(m_items, locks.tableRows, locks.itemsBrowsing);
    const QStringList names = selectedNames(_ATabelasSel);
    const QString report = busyReport(names, _AThread);
    if (!report.isEmpty())
        return report;
    m_items.DisableControls();
    const auto guard = qScopeGuard([&] {
        cancelPending(m_items);
        m_items.EnableControls();
    });
    m_items.SetFiltered(false);
    int order = 0;
    for (const QString &name : names) {
        // Counts positions in the selection, not rows added: A, A, B gives A order 1 and B order
        // 3, because the repeated name is found by Locate and skipped. A row this thread already
        // has is left unchanged.
        ++order;
        const QString table = name.trimmed();
        if (m_items.Locate(QStringLiteral("THREAD;TABELA"), QVariantList{_AThread, table}))
            continue;
        m_items.Append();
        m_items.SetFieldValue(QStringLiteral("THREAD"), _AThread);
        m_items.SetFieldValue(QStringLiteral("TABELA"), table);
        m_items.SetFieldValue(QStringLiteral("STATUS"), kWaiting);
        m_items.SetFieldValue(QStringLiteral("CHAVE"), table + QString::number(_AThread));
        m_items.SetFieldValue(QStringLiteral("ORDEM"), order);
        m_items.SetFieldValue(QStringLiteral("LOGINDEX"), 0);
        m_items.Post();
    }
    return {};
}

void TThreadBookkeeping::LimparThreadsFinalizadas()
{
    ThreadListLocks &locks = threadListLocks();
    QMutexLocker threadLock(&locks.threadRows);
    if (!m_threads.Active())
        return;
    waitForBrowse(m_threads, locks.threadRows, locks.threadsBrowsing);
    {
        // The inner block ends this walk, and restores the filter and current row, before the
        // table-rows lock is requested. The thread-rows lock stays held throughout, in keeping
        // with the lock order.
        AllRows all(m_threads);
        m_threads.First();
        while (!m_threads.Eof()) {
            if (m_threads.FieldValue(QStringLiteral("STATUS")).toString() == kTerminated) {
                m_threads.Delete();
                // Starting again from the top after each deletion means the walk does not depend
                // on where Delete leaves the cursor. It ends because each restart has one row
                // fewer.
                m_threads.First();
            } else {
                m_threads.Next();
            }
        }
    }
    QMutexLocker tableLock(&locks.tableRows);
    if (!m_items.Active())
        return;
    waitForBrowse(m_items, locks.tableRows, locks.itemsBrowsing);
    AllRows all(m_items);
    m_items.First();
    while (!m_items.Eof()) {
        if (m_items.FieldValue(QStringLiteral("STATUS")).toString() == kTerminated) {
            m_items.Delete();
            m_items.First();
        } else {
            m_items.Next();
        }
    }
}

bool TThreadBookkeeping::AnyThreadRunning()
{
    ThreadListLocks &locks = threadListLocks();
    QMutexLocker lock(&locks.threadRows);
    if (!m_threads.Active())
        return false;
    waitForBrowse(m_threads, locks.threadRows, locks.threadsBrowsing);
    // Filtering is off during the count, so a running thread counts even when the status filter
    // hides it from the grid.
    AllRows all(m_threads);
    const int status = m_threads.FieldIndex(QStringLiteral("STATUS"));
    for (int row = 0; row < m_threads.RecordCount(); ++row) {
        if (m_threads.valueAt(row, status).toString() == kRunning)
            return true;
    }
    return false;
}

QString TThreadBookkeeping::FiltroStatusThreads() const
{
    QMutexLocker lock(&threadListLocks().filter);
    return m_filter;
}

void TThreadBookkeeping::SetFiltroStatusThreads(const QString &filter)
{
    QMutexLocker lock(&threadListLocks().filter);
    // Only stores the text; rows are not filtered again here. The handlers take this same
    // non-recursive lock, so refiltering while holding it would deadlock.
    m_filter = filter;
}

bool TThreadBookkeeping::RxMemGerencThreadsFilterRecord(const TMemTable &table)
{
    QMutexLocker lock(&threadListLocks().filter);
    const QString status = table.FieldValue(QStringLiteral("STATUS")).toString();
    // The filter text lists the statuses to hide: "Terminated,Waiting" leaves Running and
    // Suspended rows visible. Rows without a status are shown whatever the text says.
    return status.isEmpty() || !m_filter.contains(status, Qt::CaseInsensitive);
}

bool TThreadBookkeeping::RxMemGerencThreadsItemFilterRecord(const TMemTable &table)
{
    QMutexLocker lock(&threadListLocks().filter);
    // Ties the table list to the current row of the thread list, so only that thread's tables
    // show. It runs with other list locks held and may therefore take none but the filter lock,
    // the last in the order.
    return table.FieldValue(QStringLiteral("THREAD")).toInt() ==
           m_threads.FieldValue(QStringLiteral("THREAD")).toInt();
}

bool AnyThreadRunning()
{
    TDMTolvaren *dm = DMTolvaren();
    // Without a data module there is no list to ask, and the answer is false.
    return dm && dm->threadBookkeeping().AnyThreadRunning();
}

} // namespace tolvaren
