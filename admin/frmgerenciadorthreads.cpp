/*
 * Shows worker threads and their tables from private copies of two shared lists, and steers the
 * thread of the current row. Listeners on the shared lists raise atomic counters; a half-second
 * timer compares these with the values last seen and copies a list, under its lock, when they
 * differ. The thread rows are copied before the table rows, because the detail is filtered by the
 * current thread. A command goes the other way: it moves the thread's own cooperative state first,
 * then marks the bookkeeping row, then reads the lists again.
 */
#include "frmgerenciadorthreads.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "run/executarscript.h"
#include "run/runregistry.h"
#include "tablemap/countthreadentry.h"
#include "tablemap/rowcountjob.h"
#include "toolkit/datagrid.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace tolvaren {
namespace {

// These texts are data, not captions: they are compared with the STATUS column and written to it.
// Translating them would stop the commands from recognising a row.
const QString kRunning = QStringLiteral("Running");
const QString kSuspended = QStringLiteral("Suspended");
const QString kTerminated = QStringLiteral("Terminated");
// This text equals neither the running nor the suspended one, so a row that carries it is refused
// by the suspend, continue and stop commands.
const QString kStopping = QStringLiteral("Aguarde Finalizando...");
// The CLASS_THREAD text that makes steer look for a script run; any other class is looked up among
// the counting threads.
const QString kRunClass = QStringLiteral("TExecutarScript");

enum class Command { Suspend, Continue, Stop };

TDataGrid::Column column(const QString &field, const QString &title, int width,
                         TDataGrid::Editor editor = TDataGrid::Editor::Text)
{
    TDataGrid::Column c;
    c.field = field;
    c.title = title;
    c.widthChars = width;
    c.readOnly = true;
    c.editor = editor;
    return c;
}

// A copy of a shared list taken under its lock: every row, whatever its filter, without the
// long log texts (a table's log is read when its "Log" button is pressed).
void copyList(TMemTable &list, QMutex &lock, TMemTable &copy)
{
    // An inactive source leaves the copy as it was. The lock is held just for the copying, so
    // later work on the copy does not keep the workers waiting.
    QMutexLocker locker(&lock);
    if (list.Active())
        copy.CopyDataSet(list, true, {QStringLiteral("LOG")});
}

// Moves the thread's cooperative state on when it is in the state the command starts from;
// false when the thread is gone or in another state.
bool steer(const QString &className, int thread, Command command)
{
    bool changed = false;
    if (className == kRunClass) {
        using S = TThreadStatusExec;
        // Suspend and Stop both start from running, Continue starts from suspended. Stop on a
        // suspended run therefore finds the wrong state and changes nothing.
        const S from = command == Command::Continue ? S::tsSuspendedExec : S::tsRunningExec;
        const S to = command == Command::Suspend    ? S::tsSuspendedExec
                     : command == Command::Continue ? S::tsRunningExec
                                                    : S::tsTerminatedExec;
        withWorkingRun(thread, [&](TExecutarScript &run) {
            // The state is compared again on the run itself, since the grid's copy may be older.
            // The flag is set in here alone, so a callback that is never called leaves it false.
            if (run.ThreadStatusExec() == from) {
                run.setThreadStatusExec(to);
                changed = true;
            }
        });
        return changed;
    }
    using S = TThreadStatus;
    const S from = command == Command::Continue ? S::tsSuspended : S::tsRunning;
    const S to = command == Command::Suspend    ? S::tsSuspended
                 : command == Command::Continue ? S::tsRunning
                                                : S::tsTerminated;
    // Counting threads follow the same three transitions, but with their own status type and
    // through their control object.
    TCountThreadEntry::withControl(thread, [&](TCountControl &control) {
        if (control.status() == from) {
            control.setStatus(to);
            changed = true;
        }
    });
    return changed;
}

} // namespace

// The values of the current row, taken before a command acts. They stay valid while refreshLists
// replaces the rows they came from.
struct TfrmGerenciadorThreads::Row
{
    // Zero stands for no thread, and currentRow refuses it.
    int thread = 0;
    QString status;
    QString className;
};

TfrmGerenciadorThreads::TfrmGerenciadorThreads(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint),
      m_threads(std::make_unique<TMemTable>()), m_items(std::make_unique<TMemTable>())
{
    setObjectName(QStringLiteral("frmGerenciadorThreads"));
    setWindowTitle(tr("Gerenciador Threads"));
    resize(860, 480);
    createThreadListTables(*m_threads, *m_items);
    // A row is hidden when the filter text contains its status: with "Terminated" as the filter,
    // finished rows go and running ones stay, and an empty filter hides nothing. The empty status
    // is tested first because any text contains the empty string, so rows without a status would
    // otherwise vanish.
    m_threads->OnFilterRecord = [](const TMemTable &table) {
        const QString status = table.FieldValue(QStringLiteral("STATUS")).toString().trimmed();
        const QString filter =
            DMTolvaren() ? DMTolvaren()->threadBookkeeping().FiltroStatusThreads() : QString();
        return status.isEmpty() || !filter.contains(status, Qt::CaseInsensitive);
    };
    m_threads->SetFiltered(true);
    // The detail filter reads m_shownThread at the time a row is tested, so changing that member
    // takes effect once the filter is applied again.
    m_items->OnFilterRecord = [this](const TMemTable &table) {
        return table.FieldValue(QStringLiteral("THREAD")).toInt() == m_shownThread;
    };
    m_items->SetFiltered(true);

    gridThread = new TDataGrid(this);
    gridThread->setObjectName(QStringLiteral("gridThread"));
    gridThread->setTable(m_threads.get());
    gridThread->setReadOnly(true);
    gridThreadTables = new TDataGrid(this);
    gridThreadTables->setObjectName(QStringLiteral("gridThreadTables"));
    gridThreadTables->setTable(m_items.get());
    gridThreadTables->setReadOnly(true);

    popupThreads = new QMenu(this);
    popupThreads->setObjectName(QStringLiteral("popupThreads"));
    // Creates one menu action, stores it in the given member and connects it to its handler. The
    // caption stays empty here, because SetupThreadGrids sets the texts.
    const auto command = [this](QAction *&field, const char *name, const QString &key,
                                void (TfrmGerenciadorThreads::*handler)()) {
        field = popupThreads->addAction(QString());
        field->setObjectName(QLatin1String(name));
        if (!key.isEmpty()) {
            field->setShortcut(QKeySequence(key));
            field->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            // The action is added to the window too: a shortcut limited to a widget and its
            // children needs the action on that widget, and the popup menu is a window of its own.
            addAction(field);
        }
        connect(field, &QAction::triggered, this, [this, handler] {
            // Exceptions must not leave a slot and run into Qt's event loop. Abort ends the
            // command without a message, and an Error is shown.
            try {
                (this->*handler)();
            } catch (const Abort &) {
            } catch (const Error &error) {
                showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
            }
        });
    };
    command(SuspenderThread1, "SuspenderThread1", QStringLiteral("Ctrl+S"),
            &TfrmGerenciadorThreads::SuspenderThread1Click);
    command(ContinuarThread1, "ContinuarThread1", QStringLiteral("Ctrl+C"),
            &TfrmGerenciadorThreads::ContinuarThread1Click);
    popupThreads->addSeparator();
    command(FinalizarThread1, "FinalizarThread1", QStringLiteral("Ctrl+F"),
            &TfrmGerenciadorThreads::cxBtnFinalizarClick);
    popupThreads->addSeparator();
    command(RemoverThreadsFinalizadas1, "RemoverThreadsFinalizadas1", QString(),
            &TfrmGerenciadorThreads::RemoverThreadsFinalizadas1Click);
    gridThread->setPopupMenu(popupThreads);
    gridThreadTables->setPopupMenu(popupThreads);

    cxBtnFinalizar = new QPushButton(this);
    cxBtnFinalizar->setObjectName(QStringLiteral("cxBtnFinalizar"));
    // The button triggers the menu action instead of calling the handler, so both ways share the
    // error handling above.
    connect(cxBtnFinalizar, &QPushButton::clicked, FinalizarThread1, &QAction::trigger);
    ChkBoxMostrarProcFinalizados = new QCheckBox(this);
    ChkBoxMostrarProcFinalizados->setObjectName(QStringLiteral("ChkBoxMostrarProcFinalizados"));
    ChkBoxMostrarProcFinalizados->setChecked(true);
    // The clicked signal comes from the user alone, so the setChecked call above does not touch
    // the stored filter.
    connect(ChkBoxMostrarProcFinalizados, &QCheckBox::clicked, this,
            &TfrmGerenciadorThreads::ChkBoxMostrarProcFinalizadosClick);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(ChkBoxMostrarProcFinalizados);
    bottom->addStretch(1);
    bottom->addWidget(cxBtnFinalizar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gridThread, 3);
    layout->addWidget(gridThreadTables, 2);
    layout->addLayout(bottom);

    connect(gridThread, &TDataGrid::currentRowChanged, this, [this] { showTablesOfCurrent(); });
    refreshTimer = new QTimer(this);
    refreshTimer->setObjectName(QStringLiteral("refreshTimer"));
    refreshTimer->setInterval(500);
    connect(refreshTimer, &QTimer::timeout, this, &TfrmGerenciadorThreads::refreshLists);
    // The filter sits on the application because the dialogs to watch for belong to other windows.
    qApp->installEventFilter(this);
    SetupThreadGrids();
}

TfrmGerenciadorThreads::~TfrmGerenciadorThreads()
{
    // The order matters: the listeners go first, then the grids let go of the tables. The grids
    // are child widgets, destroyed by the base class after the table members are gone, and would
    // otherwise still point at them.
    unwatchLists();
    qApp->removeEventFilter(this);
    gridThread->setTable(nullptr);
    gridThreadTables->setTable(nullptr);
}

// Runs once at the end of the constructor, when the actions and grids exist, and again at each
// show, so that texts taken through tr() follow a language changed in between.
void TfrmGerenciadorThreads::SetupThreadGrids()
{
    setWindowTitle(tr("Gerenciador Threads"));
    SuspenderThread1->setText(tr("Suspender Thread"));
    ContinuarThread1->setText(tr("Continuar Thread"));
    FinalizarThread1->setText(tr("Finalizar Thread"));
    RemoverThreadsFinalizadas1->setText(tr("Remover Threads Finalizadas"));
    cxBtnFinalizar->setText(tr("Finalizar Thread"));
    ChkBoxMostrarProcFinalizados->setText(tr("Mostrar Threads Finalizadas?"));
    gridThread->setColumns(
        {column(QStringLiteral("THREAD"), tr("Thread"), 6),
         column(QStringLiteral("PRIORIDADE"), tr("Prioridade"), 10),
         column(QStringLiteral("DESCRICAO"), tr("Descrição Thread"), 30),
         column(QStringLiteral("DATEINITHREAD"), tr("Inicio Thread"), 18),
         column(QStringLiteral("STATUS"), tr("Status"), 20),
         column(QStringLiteral("DATEFINTHREAD"), tr("Término/Susp. Thread"), 18)});
    TDataGrid::Column check =
        column(QStringLiteral("LOGINDEX"), tr("Check"), 5, TDataGrid::Editor::Lookup);
    // The four marks of a table: waiting, running, finished, finished without starting.
    check.lookup = {{QStringLiteral("⏳"), 0},
                    {QStringLiteral("▶"), 1},
                    {QStringLiteral("✔"), 2},
                    {QStringLiteral("✖"), 3}};
    TDataGrid::Column log =
        column(QStringLiteral("LOG"), tr("Log"), 10, TDataGrid::Editor::Memo);
    log.memoCaption = tr("Log");
    log.memoText = [this](int row) { return tableLog(row); };
    gridThreadTables->setColumns(
        {check, column(QStringLiteral("TABELA"), tr("Tabela"), 30),
         column(QStringLiteral("DATAHORAIN_TABELA"), tr("Inicio Tabela"), 18),
         column(QStringLiteral("STATUS"), tr("Status"), 20),
         column(QStringLiteral("DATAHORAFIN_TABELA"), tr("Término Tabela"), 18), log});
}

void TfrmGerenciadorThreads::showEvent(QShowEvent *event)
{
    SetupThreadGrids();
    // The lists are read at once, so the window does not open with old rows until the first tick
    // half a second later.
    refreshLists();
    refreshTimer->start();
    QWidget::showEvent(event);
}

void TfrmGerenciadorThreads::hideEvent(QHideEvent *event)
{
    // While the window is only stepping aside the timer goes on, so the rows are current when it
    // returns. Hiding it in any other way stops the reading.
    if (!m_steppedAside)
        refreshTimer->stop();
    QWidget::hideEvent(event);
}

// Another window's modal dialog shows: the window steps aside until the last one is gone,
// so that staying on top never hides a question the program waits for.
bool TfrmGerenciadorThreads::eventFilter(QObject *watched, QEvent *event)
{
    const QEvent::Type type = event->type();
    if ((type == QEvent::Show || type == QEvent::Hide || type == QEvent::Destroy) &&
        watched->isWidgetType() && watched != this) {
        auto *widget = static_cast<QWidget *>(watched);
        if (type == QEvent::Show && widget->isWindow() && widget->isModal() &&
            !isAncestorOf(widget) && (isVisible() || m_steppedAside)) {
            // Further dialogs are recorded even while the window is already hidden. If A opens and
            // then B, closing B leaves A in the set and the window hidden; closing A empties the
            // set and brings it back.
            m_modals.insert(widget);
            if (!m_steppedAside && isVisible()) {
                // The flag is set before hide(), because hideEvent runs inside that call and reads
                // it to decide about the timer.
                m_steppedAside = true;
                hide();
            }
        } else if (type != QEvent::Show && m_modals.remove(widget) && m_modals.isEmpty() &&
                   m_steppedAside) {
            // This point is reached only when a recorded dialog went and was the last one:
            // remove() gives false for a widget that was not in the set, so other widgets that
            // hide have no effect.
            m_steppedAside = false;
            show();
        }
    }
    // The events are watched and not consumed, so they go on to their own widgets.
    return QWidget::eventFilter(watched, event);
}

void TfrmGerenciadorThreads::watchLists(TDMTolvaren *dm)
{
    // Listeners on the former lists are dropped before their numbers are overwritten below.
    unwatchLists();
    ThreadListLocks &locks = threadListLocks();
    const auto counter = [](const std::shared_ptr<std::atomic<quint64>> &changes) {
        // The listener holds a share of the counter, so the counter lives as long as the listener
        // does, whatever happens to the window. It is atomic because writers on other threads
        // raise it.
        return [changes](const TMemTableChange &change) {
            // Moving the current row changes no data, so it does not cause a new copy.
            if (change.kind != TMemTableChange::Kind::Scrolled)
                ++*changes;
        };
    };
    {
        QMutexLocker lock(&locks.threadRows);
        m_threadListener = dm->RxMemGerencThreads().addChangeListener(counter(m_threadChanges));
    }
    {
        QMutexLocker lock(&locks.tableRows);
        m_itemListener = dm->RxMemGerencThreadsItem().addChangeListener(counter(m_itemChanges));
    }
    m_watched = dm;
    // The largest possible number differs from any count reached in practice, so the next
    // comparison reads both lists even if nothing has changed since.
    m_threadsSeen = m_itemsSeen = ~quint64(0);
}

void TfrmGerenciadorThreads::unwatchLists()
{
    // If the data module has been replaced or is gone, its lists are not touched; the listeners
    // are removed only from the module still in use.
    if (!m_watched || DMTolvaren() != m_watched)
        return;
    ThreadListLocks &locks = threadListLocks();
    {
        QMutexLocker lock(&locks.threadRows);
        m_watched->RxMemGerencThreads().removeChangeListener(m_threadListener);
    }
    {
        QMutexLocker lock(&locks.tableRows);
        m_watched->RxMemGerencThreadsItem().removeChangeListener(m_itemListener);
    }
    m_watched = nullptr;
}

void TfrmGerenciadorThreads::refreshLists()
{
    TDMTolvaren *dm = DMTolvaren();
    if (!dm)
        return;
    if (dm != m_watched)
        watchLists(dm);
    // Only a list that changed since the last tick is read again.
    ThreadListLocks &locks = threadListLocks();
    // The count is noted before the copy is made. A change that arrives during or after the
    // copying raises it again, so the next tick reads the list once more and no change is lost.
    const quint64 threadChanges = m_threadChanges->load();
    if (threadChanges != m_threadsSeen) {
        m_threadsSeen = threadChanges;
        // The copy replaces the rows, so the current thread is remembered by its number and looked
        // for afterwards; zero means there was no row.
        const int current =
            m_threads->IsEmpty() ? 0 : m_threads->FieldValue(QStringLiteral("THREAD")).toInt();
        m_threads->DisableControls();
        copyList(dm->RxMemGerencThreads(), locks.threadRows, *m_threads);
        if (!m_threads->Active())
            createThreadListTables(*m_threads, *m_items);
        // The rewording touches the private copy, after the shared lock has been released.
        translateDescriptions();
        m_threads->SetFiltered(true);
        if (current != 0)
            m_threads->Locate(QStringLiteral("THREAD"), current);
        m_threads->EnableControls();
        m_itemsSeen = ~quint64(0); // the detail follows the current row anew
    }
    const quint64 itemChanges = m_itemChanges->load();
    if (itemChanges != m_itemsSeen) {
        m_itemsSeen = itemChanges;
        m_items->DisableControls();
        copyList(dm->RxMemGerencThreadsItem(), locks.tableRows, *m_items);
        if (m_items->Active())
            m_items->SetIndexFieldNames(QStringLiteral("ORDEM"));
        m_items->EnableControls();
        // No row gives -1, not even an empty list, which counts as thread 0. The comparison in
        // showTablesOfCurrent therefore fails and the detail is filtered again.
        m_shownThread = -1; // new rows: the detail is filtered anew
    }
    showTablesOfCurrent();
}

void TfrmGerenciadorThreads::translateDescriptions()
{
    // The counting threads describe themselves in the program's own words; the window says
    // them in the interface language.
    const QHash<QString, QString> shown{
        {TRowCountJob::description(0), tr("Thread Count Registro Origem")},
        {TRowCountJob::description(1), tr("Thread Count Registro Destino")}};
    for (m_threads->First(); !m_threads->Eof(); m_threads->Next()) {
        const QString description = m_threads->FieldValue(QStringLiteral("DESCRICAO")).toString();
        const auto found = shown.constFind(description.trimmed());
        // A row is edited only when its text really changes. A description that is not in the map,
        // or that already reads the same, is left alone.
        if (found != shown.constEnd() && *found != description) {
            m_threads->Edit();
            m_threads->SetFieldValue(QStringLiteral("DESCRICAO"), *found);
            m_threads->Post();
        }
    }
}

QString TfrmGerenciadorThreads::tableLog(int row) const
{
    // Thread and table name identify the row in the shared list. Its position cannot, because the
    // window's copy is filtered and sorted by ORDEM.
    const int thread = m_items->valueAt(row, m_items->FieldIndex(QStringLiteral("THREAD"))).toInt();
    const QString table =
        m_items->valueAt(row, m_items->FieldIndex(QStringLiteral("TABELA"))).toString();
    TDMTolvaren *dm = DMTolvaren();
    if (!dm)
        return {};
    // The lock is held for the whole search, since workers may change the rows meanwhile. The
    // first match wins, and a row removed since the copy gives an empty text.
    QMutexLocker lock(&threadListLocks().tableRows);
    TMemTable &list = dm->RxMemGerencThreadsItem();
    if (!list.Active())
        return {};
    for (int i = 0; i < list.RecordCount(); ++i) {
        if (list.valueAt(i, list.FieldIndex(QStringLiteral("THREAD"))).toInt() == thread &&
            list.valueAt(i, list.FieldIndex(QStringLiteral("TABELA"))).toString() == table)
            return list.valueAt(i, list.FieldIndex(QStringLiteral("LOG"))).toString();
    }
    return {};
}

void TfrmGerenciadorThreads::showTablesOfCurrent()
{
    const int thread =
        m_threads->IsEmpty() ? 0 : m_threads->FieldValue(QStringLiteral("THREAD")).toInt();
    // An unchanged thread leaves the detail as it is, so most ticks do not rebuild it.
    if (thread == m_shownThread)
        return;
    m_shownThread = thread;
    m_items->SetFiltered(true);
    m_items->Refresh();
}

bool TfrmGerenciadorThreads::currentRow(Row &row) const
{
    // False means there is nothing to act on: either no row is visible or the row has thread
    // number 0. The caller must not use the row then.
    if (m_threads->IsEmpty())
        return false;
    row.thread = m_threads->FieldValue(QStringLiteral("THREAD")).toInt();
    row.status = m_threads->FieldValue(QStringLiteral("STATUS")).toString().trimmed();
    row.className = m_threads->FieldValue(QStringLiteral("CLASS_THREAD")).toString().trimmed();
    return row.thread != 0;
}

void TfrmGerenciadorThreads::markRow(const Row &row, const QString &status, bool tables)
{
    TDMTolvaren *dm = DMTolvaren();
    if (!dm)
        return;
    QSqlDatabase clock = repositoryConnection();
    // The table rows follow only when the thread's own row was updated. Stopping passes false for
    // them, so they keep their status while the thread winds down.
    if (dm->threadBookkeeping().UpdateThreadStatus(row.thread, status, clock) && tables)
        dm->SetFinTabelasThreads(row.thread, status, clock);
    refreshLists();
}

void TfrmGerenciadorThreads::SuspenderThread1Click()
{
    Row row;
    // This tests the copied row, which may lag behind the thread; steer then tests the thread
    // itself, and the row is marked only if that succeeded.
    if (!currentRow(row) || row.status != kRunning)
        return;
    if (steer(row.className, row.thread, Command::Suspend))
        markRow(row, kSuspended, true);
}

void TfrmGerenciadorThreads::ContinuarThread1Click()
{
    Row row;
    if (!currentRow(row) || row.status != kSuspended)
        return;
    if (steer(row.className, row.thread, Command::Continue))
        markRow(row, kRunning, true);
}

void TfrmGerenciadorThreads::cxBtnFinalizarClick()
{
    // The lists are read first, so that the choice and the warning rest on the present rows and
    // not on those of the last tick.
    refreshLists();
    Row row;
    if (!currentRow(row)) {
        showWarning(tr("Não há Threads para serem Finalizadas."));
        return;
    }
    if (row.status != kRunning)
        return; // a suspended thread is continued before it is stopped
    // A thread that ended meanwhile keeps its "Terminated": only an unfinished row is marked.
    if (steer(row.className, row.thread, Command::Stop))
        markRow(row, kStopping, false);
}

void TfrmGerenciadorThreads::RemoverThreadsFinalizadas1Click()
{
    if (TDMTolvaren *dm = DMTolvaren())
        dm->LimparThreadsFinalizadas();
    refreshLists();
}

void TfrmGerenciadorThreads::ChkBoxMostrarProcFinalizadosClick()
{
    // The filter text names what to hide: ticked gives an empty text and shows the finished rows,
    // unticked gives "Terminated" and hides them.
    if (TDMTolvaren *dm = DMTolvaren())
        dm->threadBookkeeping().SetFiltroStatusThreads(
            ChkBoxMostrarProcFinalizados->isChecked() ? QString() : kTerminated);
    // Switching the filter off and on makes the table test its rows against the new text. The
    // current row may be another one afterwards, so the detail is brought into line.
    m_threads->SetFiltered(false);
    m_threads->SetFiltered(true);
    showTablesOfCurrent();
}

} // namespace tolvaren
