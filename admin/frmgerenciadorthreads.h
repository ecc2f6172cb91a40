#pragma once

#include <atomic>
#include <QSet>
#include <QWidget>
#include <memory>

class QAction;
class QCheckBox;
class QMenu;
class QPushButton;
class QTimer;

namespace tolvaren {

class TDataGrid;
class TMemTable;
class TDMTolvaren;

// "Gerenciador Threads": the worker threads registered in the data module's thread list
// (conversion runs, row counts and count comparisons) over the tables each one works on,
// master and detail, kept live while the window shows. It suspends, continues and stops the
// thread of the current row through the thread's cooperative state (a suspended thread
// waits at its next record or table, holding no lock and no open batch) and clears finished
// rows. A plain tool window that stays on top; it steps aside while another window's modal
// dialog shows, so that no question is ever hidden under it. Created once and kept.
//
// The grids show the window's own copies of the two lists, read under the lists' locks on
// every tick of the refresh timer: workers change the shared lists from their threads, and
// a view must never be bound to rows another thread writes.
class TfrmGerenciadorThreads : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmGerenciadorThreads(QWidget *parent = nullptr);
    ~TfrmGerenciadorThreads() override;

    TDataGrid *gridThread = nullptr;
    TDataGrid *gridThreadTables = nullptr;
    QMenu *popupThreads = nullptr;
    QAction *SuspenderThread1 = nullptr;
    QAction *ContinuarThread1 = nullptr;
    QAction *FinalizarThread1 = nullptr;
    QAction *RemoverThreadsFinalizadas1 = nullptr;
    QPushButton *cxBtnFinalizar = nullptr;
    QCheckBox *ChkBoxMostrarProcFinalizados = nullptr;
    QTimer *refreshTimer = nullptr;

    // The window's copies of the thread list and of the current thread's tables.
    TMemTable &threads() const { return *m_threads; }
    TMemTable &threadTables() const { return *m_items; }

    void SetupThreadGrids();
    // Reads the shared lists again (the timer does it while the window shows).
    void refreshLists();

    void SuspenderThread1Click();
    void ContinuarThread1Click();
    void cxBtnFinalizarClick();
    void RemoverThreadsFinalizadas1Click();
    void ChkBoxMostrarProcFinalizadosClick();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Row;
    bool currentRow(Row &row) const;
    void markRow(const Row &row, const QString &status, bool tables);
    void showTablesOfCurrent();
    // Counts the changes of the shared lists from the writers' threads, so that a tick
    // reads a list again only when it changed.
    void watchLists(TDMTolvaren *dm);
    void unwatchLists();
    void translateDescriptions();
    // The log of the table at that row of the window's copy, read from the shared list.
    QString tableLog(int row) const;

    std::unique_ptr<TMemTable> m_threads;
    std::unique_ptr<TMemTable> m_items;
    std::shared_ptr<std::atomic<quint64>> m_threadChanges =
        std::make_shared<std::atomic<quint64>>(0);
    std::shared_ptr<std::atomic<quint64>> m_itemChanges = std::make_shared<std::atomic<quint64>>(0);
    quint64 m_threadsSeen = ~quint64(0);
    quint64 m_itemsSeen = ~quint64(0);
    TDMTolvaren *m_watched = nullptr;
    int m_threadListener = -1;
    int m_itemListener = -1;
    QSet<QObject *> m_modals; // other windows' modal dialogs the window stepped aside for
    bool m_steppedAside = false;
    int m_shownThread = -1;
};

} // namespace tolvaren
