#pragma once

#include "tablemap/countcomparejob.h"
#include "tablemap/countcontrol.h"

#include <QList>
#include <QObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <memory>

class QThread;
class QTimer;

namespace tolvaren {

class TWorkerLink;
class TfrmAuxOcorrencia;
class TfrmFrameGetSetSelTablesConv;

// The row counting and the record-count comparison of the mapping step. Counting runs one
// worker per side; the comparison one worker that takes the table pairs in turn. Each worker
// opens its own connections and registers in the thread list, so the thread manager can
// pause, continue or stop it; results come back to the lists and the occurrences window on
// this object's thread. The frame's buttons are locked while they work; the status timer
// frees them once every counting worker is gone.
class TRowCounting : public QObject
{
    Q_OBJECT

public:
    explicit TRowCounting(TfrmFrameGetSetSelTablesConv *frame);
    // Asks the workers to stop and waits for each to finish the table under way: their
    // rows in the thread list must end before the data module goes.
    ~TRowCounting() override;

    // "&Contar Registros".
    void btnContarClick();
    // "Comparar Total de Registros com a Origem".
    void CompareRecordCounts();
    void TmChkStatusTimer();

    bool isCounting() const;
    bool isComparing() const;
    // The control of a side's counting worker or of the comparison while it works.
    std::shared_ptr<TCountControl> countControl(int side) const;
    std::shared_ptr<TCountControl> compareControl() const;

    QTimer *TmChkStatus = nullptr;

private:
    struct Worker
    {
        std::unique_ptr<QThread> thread;
        std::shared_ptr<TCountControl> control;
        bool running() const;
    };

    void startCounts();
    void startWorker(Worker &worker, std::shared_ptr<TCountControl> control,
                     std::function<void()> body);
    void showCount(int side, int index, const QString &table, qint64 count, const QString &error);
    void compareTables(bool onlySelected);
    void compareFinished(const CountCompareResult &result);
    void writeLine(const QString &line);

    TfrmFrameGetSetSelTablesConv *m_frame;
    std::shared_ptr<TWorkerLink> m_link;
    Worker m_counts[2];
    // The items being counted, by their place when counting began: a sorted list moves an
    // item when its count is written, and a persistent index follows it.
    QList<QPersistentModelIndex> m_items[2];
    Worker m_compare;
    QPointer<TfrmAuxOcorrencia> m_log;
    bool m_comparing = false;
};

} // namespace tolvaren
