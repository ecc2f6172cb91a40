/*
 * Counts the rows of the tables in both lists on worker threads, and compares the totals of source
 * and target tables. A click locks the frame, has the lists read again where needed, builds a
 * request on this object's thread and passes a job to startWorker. The job callbacks leave the
 * widgets alone: they post closures through m_link, which run showCount, writeLine or
 * compareFinished. TmChkStatusTimer ends a count and compareFinished ends a comparison, each
 * giving the buttons back. Both commands test isCounting and m_comparing first, so the two kinds
 * of work do not overlap.
 */
#include "rowcounting.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "common/workerlink.h"
#include "frames/framegetsetseltablesconv.h"
#include "frmauxocorrencia.h"
#include "metadata/tablemetadata.h"
#include "repository/repositoryrows.h"
#include "tablemap/rowcountjob.h"
#include "tablemap/tablenamerules.h"
#include "tablemap/tablenames.h"

#include <QAction>
#include <QDateTime>
#include <QListWidget>
#include <QPushButton>
#include <QThread>
#include <QTimer>

namespace tolvaren {
namespace {

QString stamp()
{
    return QDateTime::currentDateTime().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
}

QStringList sqlNames(const QList<QListWidgetItem *> &items)
{
    QStringList names;
    for (const QListWidgetItem *item : items)
        names << TfrmFrameGetSetSelTablesConv::itemTableName(item);
    return names;
}

QList<QListWidgetItem *> allItems(QListWidget *list)
{
    QList<QListWidgetItem *> items;
    for (int row = 0; row < list->count(); ++row)
        items << list->item(row);
    return items;
}

} // namespace

// A finished thread object stays in place until the next startWorker replaces it, so the pointer
// alone does not tell whether work is going on.
bool TRowCounting::Worker::running() const
{
    return thread && !thread->isFinished();
}

TRowCounting::TRowCounting(TfrmFrameGetSetSelTablesConv *frame)
    : QObject(frame), m_frame(frame), m_link(std::make_shared<TWorkerLink>(this))
{
    setObjectName(QStringLiteral("rowCounting"));
    TmChkStatus = new QTimer(this);
    TmChkStatus->setObjectName(QStringLiteral("TmChkStatus"));
    TmChkStatus->setInterval(1000);
    connect(TmChkStatus, &QTimer::timeout, this, &TRowCounting::TmChkStatusTimer);
    connect(frame->btnContar, &QPushButton::clicked, this, &TRowCounting::btnContarClick);
    if (QAction *compare = frame->action(QStringLiteral("CompararTotaldeRegistroscomaOrigem1"))) {
        // Takes the entry away from the frame's own slots; otherwise one click would run those as
        // well as the comparison.
        QObject::disconnect(compare, &QAction::triggered, frame, nullptr);
        connect(compare, &QAction::triggered, this, &TRowCounting::CompareRecordCounts);
    }
}

TRowCounting::~TRowCounting()
{
    // The order matters: the link is cut first so that late results no longer reach this object,
    // then all workers are asked to stop, and only then is each one waited for, which lets them
    // wind down together. The waits cannot be dropped, because Qt aborts the program when a
    // QThread is destroyed while running.
    m_link->cut();
    for (Worker *worker : {&m_counts[0], &m_counts[1], &m_compare}) {
        if (worker->control)
            worker->control->requestStop();
    }
    for (Worker *worker : {&m_counts[0], &m_counts[1], &m_compare}) {
        if (worker->thread)
            worker->thread->wait();
    }
}

bool TRowCounting::isCounting() const
{
    return m_counts[0].running() || m_counts[1].running();
}

bool TRowCounting::isComparing() const
{
    // This covers more than m_compare.running(): the flag is set before the lists are read and
    // cleared only after the closing delay.
    return m_comparing;
}

std::shared_ptr<TCountControl> TRowCounting::countControl(int side) const
{
    const Worker &worker = m_counts[side == 0 ? 0 : 1];
    return worker.running() ? worker.control : nullptr;
}

std::shared_ptr<TCountControl> TRowCounting::compareControl() const
{
    return m_compare.running() ? m_compare.control : nullptr;
}

void TRowCounting::startWorker(Worker &worker, std::shared_ptr<TCountControl> control,
                               std::function<void()> body)
{
    // Callers must make sure the worker is no longer running, or this wait would freeze the window
    // until the old job ends. It also lets the old thread leave completely before reset destroys
    // it.
    if (worker.thread)
        worker.thread->wait(); // finished already: its end has been handled
    worker.control = std::move(control);
    worker.thread.reset(QThread::create(std::move(body)));
    // The signal comes from the ending thread; queueing moves the check to this object's thread,
    // where the buttons may be touched.
    connect(worker.thread.get(), &QThread::finished, this, &TRowCounting::TmChkStatusTimer,
            Qt::QueuedConnection);
    worker.thread->start();
}

// --- Counting ----------------------------------------------------------------------------

void TRowCounting::btnContarClick()
{
    if (!m_frame->mayStart(QString()) || isCounting() || m_comparing)
        return;
    // Locked before the refresh, because isCounting stays false until the callback starts the
    // workers and a second click could slip in.
    m_frame->TravarBtn(false, TfrmFrameGetSetSelTablesConv::Hold::Count);
    // The lists are read again first, which also drops the counts shown after the names.
    m_frame->RefreshTableLists([this] { startCounts(); });
}

void TRowCounting::startCounts()
{
    // TmChkStatusTimer does nothing while the timer is inactive, so the timer must run before the
    // call at the end of this method, or the buttons could stay locked.
    TmChkStatus->start();
    for (int side : {0, 1}) {
        QListWidget *list = side == 0 ? m_frame->lstBoxTablesOrigem : m_frame->lstBoxTablesDest;
        m_items[side].clear();
        // Filled in the same row order as the names in the request, so the index a job reports
        // finds its item here.
        for (int row = 0; row < list->count(); ++row)
            m_items[side] << QPersistentModelIndex(list->model()->index(row, 0));
        RowCountRequest request;
        try {
            request = currentRowCountRequest(side, sqlNames(allItems(list)));
        } catch (const Error &error) {
            showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
            // A side whose request fails is skipped and the other is still counted. If both fail,
            // no worker runs and the call after the loop unlocks the frame.
            continue;
        }
        std::shared_ptr<TWorkerLink> link = m_link;
        auto job = std::make_shared<TRowCountJob>(
            request, [link, this, side](int index, const QString &table, qint64 count,
                                        const QString &error) {
                // `this` is only used on its own thread, which the call never reaches once
                // it is gone.
                link->post([this, side, index, table, count, error] {
                    showCount(side, index, table, count, error);
                });
            });
        // The thread body shares ownership of the job, which keeps it alive after this loop turn
        // ends.
        startWorker(m_counts[side], job->control(), [job] { job->run(); });
    }
    TmChkStatusTimer();
}

void TRowCounting::showCount(int side, int index, const QString &table, qint64 count,
                             const QString &error)
{
    QListWidget *list = side == 0 ? m_frame->lstBoxTablesOrigem : m_frame->lstBoxTablesDest;
    // An index outside the list yields an invalid place, and so does a row removed since; both end
    // in the return below.
    const QPersistentModelIndex place = m_items[side].value(index);
    QListWidgetItem *item = place.isValid() ? list->item(place.row()) : nullptr;
    // A list read again meanwhile holds other items: the count is not theirs.
    if (!item || TfrmFrameGetSetSelTablesConv::itemTableName(item) != table)
        return;
    const QString name = TfrmFrameGetSetSelTablesConv::itemDisplayName(item);
    // A negative count means failure: "PEDIDO" becomes "PEDIDO(?)" with the error as its tooltip,
    // while a count of 12 gives "PEDIDO(12)". TTableListDelegate picks its colour from this
    // ending, so the format must stay in step with it.
    if (count < 0) {
        item->setText(name + QStringLiteral("(?)"));
        item->setToolTip(error);
    } else {
        item->setText(name + u'(' + QString::number(count) + u')');
        item->setToolTip(QString());
    }
}

void TRowCounting::TmChkStatusTimer()
{
    // Reached each second, at the end of each worker and once from startCounts. An inactive timer
    // means no count is waiting to be closed.
    if (!TmChkStatus->isActive() || isCounting())
        return;
    // Unlocks only while both buttons are still disabled and no comparison holds the lock, so a
    // lock already released is not released twice.
    if (!m_frame->btnAtualizar->isEnabled() && !m_frame->btnContar->isEnabled() && !m_comparing)
        m_frame->TravarBtn(true);
    TmChkStatus->stop();
}

// --- Comparing ---------------------------------------------------------------------------

void TRowCounting::CompareRecordCounts()
{
    if (!m_frame->mayStart(QString()) || isCounting() || m_comparing)
        return;
    // Two or more selected tables without a count are compared alone; otherwise every table
    // of freshly read lists.
    int selected = 0;
    QListWidget *targets = m_frame->lstBoxTablesDest;
    // Two are enough to decide, so the loop stops there. "PEDIDO" equals its bare name and is
    // counted in; "PEDIDO(15)" has a row count after it and is not. With just one such table
    // selected, the whole lists are compared.
    for (int row = 0; row < targets->count() && selected < 2; ++row) {
        const QListWidgetItem *item = targets->item(row);
        if (item->isSelected() && listItemTableName(item->text()) == item->text().trimmed())
            ++selected;
    }
    // Set before the refresh, since no worker exists yet that could hold off a second start.
    m_comparing = true;
    m_frame->TravarBtn(false, TfrmFrameGetSetSelTablesConv::Hold::Count);
    if (selected >= 2)
        compareTables(true);
    else
        m_frame->RefreshTableLists([this] { compareTables(false); });
}

void TRowCounting::writeLine(const QString &line)
{
    // m_log turns null when the window is destroyed; later lines are then dropped while the
    // comparison goes on.
    if (m_log)
        m_log->addLine(line);
}

void TRowCounting::compareTables(bool onlySelected)
{
    try {
        m_log = m_frame->OpenOccurrencesWindow();
        m_log->Tag = 1;
        writeLine(QStringLiteral("Iniciando Processo de Contagem Data/Hora(") + stamp() + u')');
        writeLine(QString());
        writeLine(
            QStringLiteral("Aguarde analisando tabelas com número total registros divergentes..."));
        writeLine(QString());

        const CurrentConnections &current = currentConnections();
        QList<QListWidgetItem *> targets;
        for (QListWidgetItem *item : allItems(m_frame->lstBoxTablesDest)) {
            if (!onlySelected || item->isSelected())
                targets << item;
        }
        // The rules get the full name lists of both sides even when only selected tables are
        // compared; the selection limits just the pairs.
        const TTableNameRules rules(current.SourceEngineName, current.TargetEngineName,
                                    current.SourceOdbcSchema,
                                    MetadataSettings::readFrom(repositoryConnection()).Names,
                                    sqlNames(allItems(m_frame->lstBoxTablesOrigem)),
                                    sqlNames(allItems(m_frame->lstBoxTablesDest)));
        QStringList notFound;
        CountCompareRequest request = currentCountCompareRequest();
        request.pairs =
            countComparePairs(rules, sqlNames(targets), current.TargetEngineName, notFound);
        for (const QString &line : std::as_const(notFound))
            writeLine(line);
        // Without pairs no worker starts, so the closing steps must be called here or the frame
        // would stay locked.
        if (request.pairs.isEmpty()) {
            compareFinished({});
            return;
        }
        std::shared_ptr<TWorkerLink> link = m_link;
        auto job = std::make_shared<TCountCompareJob>(request, [link, this](const QString &line) {
            link->post([this, line] { writeLine(line); });
        });
        startWorker(m_compare, job->control(), [job, link, this] {
            const CountCompareResult result = job->run();
            // Posted while the thread is still ending; the wait in startWorker covers that
            // remainder if another comparison follows.
            link->post([this, result] { compareFinished(result); });
        });
    } catch (const Error &error) {
        // The command's own failure is shown; the closing steps still run.
        showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
        compareFinished({});
    }
}

void TRowCounting::compareFinished(const CountCompareResult &result)
{
    for (const QString &line : TCountCompareJob::summaryLines(result))
        writeLine(line);
    // Tied to this object, so the call is dropped if the object goes within the three seconds. The
    // lock and m_comparing hold until then, and their release does not depend on the window still
    // being open.
    QTimer::singleShot(3000, this, [this] {
        writeLine(QString());
        writeLine(QStringLiteral("Finalizado Processo de Contagem Data/Hora(") + stamp() + u')');
        if (m_log) {
            m_log->finishProcess();
            m_log->Tag = 0;
        }
        m_comparing = false;
        m_frame->TravarBtn(true);
    });
}

} // namespace tolvaren
