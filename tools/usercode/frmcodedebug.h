#pragma once

#include <QDialog>
#include <QVariantList>

#include <memory>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace tolvaren {

class TCodeDebugSession;
class TCodeEditor;

// "Debug": steps through a field's code inside a small program that calls fMain once per
// sample value. The program runs on a worker thread; the window stays live while it runs or
// waits paused, shows the active line, breakpoints, the watches, the call stack and the
// compiler and runtime messages, and a stop ends the run at once.
class TfrmCodeDebug : public QDialog
{
    Q_OBJECT

public:
    TfrmCodeDebug(QWidget *owner, const QString &fieldNameTarget, const QVariantList &values,
                  const QString &code, int projectId);
    ~TfrmCodeDebug() override;

    QString programText() const;
    int activeLine() const { return FActiveLine; }
    bool isRunning() const;
    bool isPaused() const;

    void ToggleBreakpoint(int line);
    void StepOver();
    void StepInto();
    void StepOut();
    void RunToCursor();
    void Run();
    void Stop();
    // Puts `name := value` into the watch list (with the routine's name once before the
    // first of its locals); nothing when the name is unknown.
    void AddWatch(const QString &name);
    void RefreshWatches();
    void GoToMessage(const QString &message);

    TCodeEditor *memDebug = nullptr;
    QListWidget *lstWatches = nullptr;
    QListWidget *lstCallStack = nullptr;
    QListWidget *lstMessages = nullptr;
    QPushButton *btnStepOver = nullptr;
    QPushButton *btnStepInto = nullptr;
    QPushButton *btnStepOut = nullptr;
    QPushButton *btnRunToCursor = nullptr;
    QPushButton *btnRun = nullptr;
    QPushButton *btnStop = nullptr;
    QLabel *lblStatus = nullptr;

signals:
    void paused(int line);
    void finished();

protected:
    void showEvent(QShowEvent *event) override;
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool compile();
    void start(int how, int line = 0);
    void onPaused(int line);
    void onFinished(const QString &outcome);
    void setActiveLine(int line);
    void updateWatchLine(const QString &line, const QString &name);
    void updateButtons();

    std::unique_ptr<TCodeDebugSession> m_session;
    int FActiveLine = 0;
    bool FInitDebug = false;
    QString FProcOld;
    QString FValueOld;
    int m_breakMarker = 0;
    int m_activeMarker = 0;
    int m_bothMarker = 0;
    int m_arrowMarker = 0;
    int m_whiteText = 0; // text colour indicators
    int m_redText = 0;
};

} // namespace tolvaren
