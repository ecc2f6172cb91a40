/*
 * Drives a debugger session from a window. The step and run methods compile and start the program
 * when nothing runs, and command the debugger when it is paused; a run in progress ignores them.
 * Pauses are reported on the worker thread and reach onPaused through a queued signal, where the
 * active line, call stack and watches are renewed; the end of the run arrives in onFinished
 * through a queued call too. Markers and text colours are drawn in setActiveLine alone, from
 * FActiveLine and the debugger's breakpoints. The debugger counts lines from 1 and the editor from
 * 0, hence the many `line + 1` and `line - 1`.
 */
#include "frmcodedebug.h"

#include "code/codedebugsession.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "repository/repositoryrows.h"
#include "toolkit/codeeditor.h"
#include "usercodehelpers.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// Values for the `how` parameter of start(), which is a plain int because this enum is local to
// the source file.
enum StartHow { StartStep = 0, StartRun = 1, StartRunTo = 2 };

// The name before ":=" of a watch line, as the list compares it.
QString watchName(const QString &line)
{
    // The first `:=` counts, so a value that contains one does no harm: `total := 15` gives
    // `total`. A line without it, such as a routine's heading, gives an empty name.
    const qsizetype at = line.indexOf(QLatin1String(":="));
    return at < 0 ? QString() : line.left(at).trimmed();
}

} // namespace

// The session is made first because the editor shows its program text. The paused handler is
// installed near the end, when the widgets it leads to exist.
TfrmCodeDebug::TfrmCodeDebug(QWidget *owner, const QString &fieldNameTarget,
                             const QVariantList &values, const QString &code, int projectId)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("frmCodeDebug"));
    setWindowTitle(tr("Debug"));
    resize(1100, 760);
    m_session = std::make_unique<TCodeDebugSession>(projectId, repositoryConnection(), fieldNameTarget,
                                                    values, code, currentCodeSides());

    memDebug = new TCodeEditor(TCompletionSource::Language::Pascal, this);
    memDebug->setObjectName(QStringLiteral("memDebug"));
    // A lone carriage return becomes a line end in the editor too; its lines have to agree with
    // the debugger's line numbers.
    memDebug->setText(QString(m_session->programText()).replace(u'\r', u'\n'));
    memDebug->setReadOnlyPainted(true);
    // The editor emits marginClicked just for sensitive margins; without these two calls a click
    // there would not toggle a breakpoint.
    memDebug->setMarginSensitivity(0, true);
    memDebug->setMarginSensitivity(1, true);
    // Background markers colour the whole line but not its text, so the text colours come from the
    // two indicators below. A breakpoint on the active line has a marker of its own instead of two
    // laid over each other.
    m_breakMarker = memDebug->markerDefine(QsciScintilla::Background);
    memDebug->setMarkerBackgroundColor(QColor(Qt::red), m_breakMarker);
    m_activeMarker = memDebug->markerDefine(QsciScintilla::Background);
    memDebug->setMarkerBackgroundColor(QColor(Qt::blue), m_activeMarker);
    m_bothMarker = memDebug->markerDefine(QsciScintilla::Background);
    memDebug->setMarkerBackgroundColor(QColor(Qt::white), m_bothMarker);
    m_arrowMarker = memDebug->markerDefine(QsciScintilla::RightArrow);
    memDebug->setMarkerBackgroundColor(QColor(Qt::blue), m_arrowMarker);
    m_whiteText = memDebug->indicatorDefine(QsciScintilla::TextColorIndicator);
    memDebug->setIndicatorForegroundColor(QColor(Qt::white), m_whiteText);
    m_redText = memDebug->indicatorDefine(QsciScintilla::TextColorIndicator);
    memDebug->setIndicatorForegroundColor(QColor(Qt::red), m_redText);
    // Mouse events of a scrolling editor go to its viewport, so the filter sits there. Tracking
    // delivers moves without a pressed button, which the value hint needs.
    memDebug->viewport()->installEventFilter(this);
    memDebug->viewport()->setMouseTracking(true);

    const auto button = [this](QPushButton *&field, const char *name, const QString &caption) {
        field = new QPushButton(caption, this);
        field->setObjectName(QLatin1String(name));
    };
    button(btnStepOver, "btnStepOver", tr("Debug(F8)"));
    button(btnStepInto, "btnStepInto", tr("Step Into(F7)"));
    button(btnStepOut, "btnStepOut", tr("Step Out"));
    button(btnRunToCursor, "btnRunToCursor", tr("Run to Cursor"));
    button(btnRun, "btnRun", tr("Run(F9)"));
    button(btnStop, "btnStop", tr("Stop"));
    connect(btnStepOver, &QPushButton::clicked, this, &TfrmCodeDebug::StepOver);
    connect(btnStepInto, &QPushButton::clicked, this, &TfrmCodeDebug::StepInto);
    connect(btnStepOut, &QPushButton::clicked, this, &TfrmCodeDebug::StepOut);
    connect(btnRunToCursor, &QPushButton::clicked, this, &TfrmCodeDebug::RunToCursor);
    connect(btnRun, &QPushButton::clicked, this, &TfrmCodeDebug::Run);
    connect(btnStop, &QPushButton::clicked, this, &TfrmCodeDebug::Stop);
    auto *bar = new QHBoxLayout;
    for (QPushButton *b : {btnStepOver, btnStepInto, btnStepOut, btnRunToCursor, btnRun, btnStop})
        bar->addWidget(b);
    bar->addStretch(1);

    // The editor's popup: the debugging commands under their keys.
    const auto command = [this](const QString &caption, const QString &name, const QString &key,
                                auto slot) {
        connect(addWindowCommand(this, memDebug, caption, name, key), &QAction::triggered, this, slot);
    };
    command(tr("&Set/Clear Breakpoint"), QStringLiteral("SetClearBreakpoint"), QStringLiteral("F5"), [this] {
        int line = 0, column = 0;
        memDebug->getCursorPosition(&line, &column);
        // The cursor's line is counted from 0: on the first line of the text, breakpoint 1 is
        // toggled.
        ToggleBreakpoint(line + 1);
    });
    command(tr("&Step Over"), QStringLiteral("StepOver"), QStringLiteral("F8"), [this] { StepOver(); });
    command(tr("Step &Into"), QStringLiteral("StepInto"), QStringLiteral("F7"), [this] { StepInto(); });
    command(tr("Step O&ut"), QStringLiteral("StepOut"), QStringLiteral("Shift+F8"), [this] { StepOut(); });
    command(tr("Run to &Cursor"), QStringLiteral("RunToCursor"), QStringLiteral("F4"), [this] { RunToCursor(); });
    // No key is given here, since F9 reaches Run through the editor's runRequested signal.
    command(tr("&Run"), QStringLiteral("RunDebug"), QString(), [this] { Run(); });
    command(tr("S&top"), QStringLiteral("StopDebug"), QStringLiteral("Ctrl+F2"), [this] { Stop(); });
    command(tr("&Search again"), QStringLiteral("SearchAgain"), QStringLiteral("F3"),
            [this] { memDebug->findNext(); });
    connect(memDebug, &TCodeEditor::runRequested, this, &TfrmCodeDebug::Run); // F9
    connect(memDebug, &QsciScintilla::marginClicked, this, [this](int, int line, Qt::KeyboardModifiers) {
        ToggleBreakpoint(line + 1);
    });
    lblStatus = new QLabel(this);
    lblStatus->setObjectName(QStringLiteral("lblStatus"));
    connect(memDebug, &QsciScintilla::cursorPositionChanged, this, [this](int line, int column) {
        lblStatus->setText(QStringLiteral("%1:%2").arg(line + 1).arg(column + 1));
    });

    const auto list = [this](QListWidget *&field, const char *name) {
        field = new QListWidget(this);
        field->setObjectName(QLatin1String(name));
        auto *clear = new QAction(tr("Clear"), field);
        clear->setShortcut(QKeySequence(QStringLiteral("Ctrl+L")));
        // The three lists share Ctrl+L. With the widget context the key clears the list that has
        // the focus; a window-wide context would make it ambiguous.
        clear->setShortcutContext(Qt::WidgetShortcut);
        field->addAction(clear);
        field->setContextMenuPolicy(Qt::ActionsContextMenu);
        connect(clear, &QAction::triggered, field, &QListWidget::clear);
    };
    list(lstWatches, "lstWatches");
    list(lstCallStack, "lstCallStack");
    list(lstMessages, "lstMessages");
    connect(lstMessages, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { GoToMessage(item->text()); });

    auto *side = new QSplitter(Qt::Vertical, this);
    // Puts a caption above a list and adds both to the side splitter as one pane. The layout makes
    // the box the parent of the list.
    const auto titled = [side](const QString &title, QWidget *body) {
        auto *box = new QWidget(side);
        auto *layout = new QVBoxLayout(box);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(new QLabel(title, box));
        layout->addWidget(body, 1);
        side->addWidget(box);
    };
    titled(tr("Watches"), lstWatches);
    titled(tr("Call Stack"), lstCallStack);
    auto *top = new QSplitter(Qt::Horizontal, this);
    top->addWidget(memDebug);
    top->addWidget(side);
    top->setStretchFactor(0, 4);
    top->setStretchFactor(1, 1);
    auto *main = new QSplitter(Qt::Vertical, this);
    main->addWidget(top);
    main->addWidget(lstMessages);
    main->setStretchFactor(0, 4);
    main->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(main, 1);
    layout->addWidget(lblStatus);

    // The worker pauses and ends on its own thread: the window hears of it through queued calls.
    connect(this, &TfrmCodeDebug::paused, this, &TfrmCodeDebug::onPaused, Qt::QueuedConnection);
    QPointer<TfrmCodeDebug> self(this);
    // This runs on the worker thread, so it does no more than emit; the widgets are touched after
    // the queued connection has brought the line to the window's thread.
    m_session->debugger().setPausedHandler([this](int line) { emit paused(line); });
    updateButtons();
}

// The handler is removed before the stop, so that a last pause does not signal a window being
// destroyed. The end of the run may still be reported later; the guarded pointer in start() covers
// that.
TfrmCodeDebug::~TfrmCodeDebug()
{
    m_session->debugger().setPausedHandler({});
    m_session->stop();
}

QString TfrmCodeDebug::programText() const
{
    return m_session->programText();
}

bool TfrmCodeDebug::isRunning() const
{
    return m_session->isRunning();
}

bool TfrmCodeDebug::isPaused() const
{
    // A paused program still counts as running, which is why the commands test isRunning() first
    // and isPaused() inside it.
    return m_session->debugger().state() == script::Debugger::State::Paused;
}

void TfrmCodeDebug::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // The first show starts the program. A later one, for instance after the window was minimised,
    // must return here, or StepOver would advance the paused program by a step.
    if (FInitDebug)
        return;
    FInitDebug = true;
    setWindowState(windowState() | Qt::WindowMaximized);
    StepOver();
    memDebug->setFocus();
}

// Escape and the close box come through here, so a run in progress is ended before the dialog
// closes.
void TfrmCodeDebug::reject()
{
    Stop();
    QDialog::reject();
}

bool TfrmCodeDebug::eventFilter(QObject *watched, QEvent *event)
{
    // The value of the word under the mouse is the editor's hint; a selection made with the
    // mouse is watched.
    if (watched == memDebug->viewport() && event->type() == QEvent::MouseMove) {
        const QString word = memDebug->wordAtPoint(static_cast<QMouseEvent *>(event)->position().toPoint());
        // Values are read just while the program is paused; at other times the hint is emptied, so
        // that no old value stays on show.
        memDebug->viewport()->setToolTip(word.isEmpty() || !isPaused()
                                             ? QString()
                                             : m_session->debugger().valueOf(word));
    }
    // A plain click leaves no selection and adds nothing. AddWatch itself refuses blank text and a
    // program that is not paused.
    if (watched == memDebug->viewport() && event->type() == QEvent::MouseButtonRelease &&
        memDebug->hasSelectedText())
        AddWatch(memDebug->selectedText());
    // The events go on to the editor, which still needs them for its cursor and selection.
    return QDialog::eventFilter(watched, event);
}

// The message list is replaced after a successful compile too, so what an earlier run left there
// is gone.
bool TfrmCodeDebug::compile()
{
    QStringList messages;
    const bool ok = m_session->compile(messages);
    lstMessages->clear();
    lstMessages->addItems(messages);
    return ok;
}

void TfrmCodeDebug::start(int how, int line)
{
    QPointer<TfrmCodeDebug> self(this);
    const auto finished = [self](const QString &outcome) {
        // The window may be destroyed before the run reports its end. The call is therefore posted
        // to the application object, and `self` is tested on the window's own thread, where it
        // cannot vanish between the test and the use.
        QMetaObject::invokeMethod(
            qApp,
            [self, outcome] {
                if (self)
                    self->onFinished(outcome);
            },
            Qt::QueuedConnection);
    };
    // A value other than StartStep and StartRun means running to a line. RunToCursor is the caller
    // that gives a line; the others pass the default 0.
    const auto mode = how == StartStep  ? TCodeDebugSession::Start::StepInto
                      : how == StartRun ? TCodeDebugSession::Start::Run
                                        : TCodeDebugSession::Start::RunTo;
    m_session->start(mode, finished, line);
    // Done after the start, because the buttons follow isRunning().
    updateButtons();
}

// When paused it steps, when running it does nothing, and with no run it compiles and starts one.
// A failed compile leaves its messages in the list and starts nothing.
void TfrmCodeDebug::StepOver()
{
    if (isRunning()) {
        if (isPaused())
            m_session->debugger().stepOver();
        return;
    }
    if (compile())
        start(StartStep);
}

// Differs from StepOver in the paused case alone; a fresh run begins the same way from both.
void TfrmCodeDebug::StepInto()
{
    if (isRunning()) {
        if (isPaused())
            m_session->debugger().stepInto();
        return;
    }
    if (compile())
        start(StartStep);
}

// Starts no run, unlike the other step commands: without a paused program there is no routine to
// leave.
void TfrmCodeDebug::StepOut()
{
    if (isRunning() && isPaused())
        m_session->debugger().stepOut();
}

void TfrmCodeDebug::RunToCursor()
{
    int line = 0, column = 0;
    memDebug->getCursorPosition(&line, &column);
    if (isRunning()) {
        if (isPaused())
            m_session->debugger().runToLine(line + 1);
        return;
    }
    if (compile())
        start(StartRunTo, line + 1);
}

void TfrmCodeDebug::Run()
{
    if (isRunning()) {
        if (isPaused()) {
            // The program is about to leave this line; without the reset it would stay marked as
            // active during the run.
            setActiveLine(0);
            m_session->debugger().resume();
        }
        return;
    }
    if (compile())
        start(StartRun);
}

void TfrmCodeDebug::Stop()
{
    if (!isRunning())
        return;
    // The colours and buttons are reset right after the stop, without waiting for the queued
    // onFinished.
    m_session->stop();
    setActiveLine(0);
    updateButtons();
}

void TfrmCodeDebug::ToggleBreakpoint(int line)
{
    // The debugger holds the breakpoints and the window keeps no copy, so the colours have to be
    // drawn again from there.
    m_session->debugger().toggleBreakpoint(line);
    setActiveLine(FActiveLine); // repaints the line's colours
}

void TfrmCodeDebug::setActiveLine(int line)
{
    FActiveLine = line;
    // Breakpoint lines are white on red, the active line white on blue, and an active
    // breakpoint line red on white; the active line also has an arrow in the margin.
    const int count = memDebug->lines();
    for (int indicator : {m_whiteText, m_redText})
        memDebug->clearIndicatorRange(0, 0, count, 0, indicator);
    for (int l = 1; l <= count; ++l) {
        const bool breakpoint = m_session->debugger().hasBreakpoint(l);
        const bool active = l == FActiveLine;
        // Markers add up on a line, so the old ones go before the new state is chosen; otherwise a
        // line could show the colours of two states.
        for (int marker : {m_breakMarker, m_activeMarker, m_bothMarker, m_arrowMarker})
            memDebug->markerDelete(l - 1, marker);
        // -1 stands for plain text. Indicator numbers are not negative, so the test below tells
        // the two apart.
        int text = -1;
        if (breakpoint && active) {
            memDebug->markerAdd(l - 1, m_bothMarker);
            text = m_redText;
        } else if (breakpoint) {
            memDebug->markerAdd(l - 1, m_breakMarker);
            text = m_whiteText;
        } else if (active) {
            memDebug->markerAdd(l - 1, m_activeMarker);
            text = m_whiteText;
        }
        if (active)
            memDebug->markerAdd(l - 1, m_arrowMarker);
        if (text >= 0)
            memDebug->fillIndicatorRange(l - 1, 0, l, 0, text);
    }
}

void TfrmCodeDebug::onPaused(int line)
{
    // The signal waited in the queue, and the program may have been resumed or stopped since; its
    // line would then be out of date.
    if (!isPaused())
        return;
    setActiveLine(line);
    const int visible = memDebug->SendScintilla(QsciScintilla::SCI_LINESONSCREEN);
    const int top = memDebug->firstVisibleLine() + 1;
    if (line < top + 2 || line > top + visible - 2)
        memDebug->setFirstVisibleLine(std::max(0, line - visible / 2 - 1));
    memDebug->setCursorPosition(line - 1, 0);
    lstCallStack->clear();
    const QList<script::Debugger::StackEntry> stack = m_session->debugger().callStack();
    for (const script::Debugger::StackEntry &entry : stack) // innermost first
        lstCallStack->addItem(QStringLiteral("%1 (%2)").arg(entry.routine).arg(entry.line));
    RefreshWatches();
    updateButtons();
}

// The watches keep their last values after the end, while the active line and the call stack are
// cleared. An empty outcome adds no message.
void TfrmCodeDebug::onFinished(const QString &outcome)
{
    setActiveLine(0);
    lstCallStack->clear();
    if (!outcome.isEmpty())
        lstMessages->addItem(outcome);
    updateButtons();
    emit finished();
}

// The other buttons stay enabled, because they can also start a run.
void TfrmCodeDebug::updateButtons()
{
    const bool running = isRunning();
    btnStop->setEnabled(running);
    btnStepOut->setEnabled(running);
}

// Names are compared without case, as in Pascal: `total := 4` replaces `Total := 3`. Headings have
// an empty name and so never match the non-empty name AddWatch passes.
void TfrmCodeDebug::updateWatchLine(const QString &line, const QString &name)
{
    bool found = false;
    for (int i = 0; i < lstWatches->count(); ++i) {
        if (watchName(lstWatches->item(i)->text()).compare(name, Qt::CaseInsensitive) == 0) {
            lstWatches->item(i)->setText(line);
            found = true;
        }
    }
    if (!found)
        lstWatches->addItem(line);
}

void TfrmCodeDebug::AddWatch(const QString &text)
{
    const QString name = text.trimmed();
    if (name.isEmpty() || !isPaused())
        return;
    QString routine;
    const QString value = m_session->debugger().valueOf(name, &routine);
    // An empty answer is taken as an unknown name, and neither a heading nor a line is added.
    if (value.isEmpty())
        return;
    // The heading appears when the routine differs from that of the last heading. A name for which
    // no routine is reported gets none.
    if (!routine.isEmpty() && routine != FProcOld) {
        lstWatches->addItem(routine);
        FProcOld = routine;
    }
    const QString line = name + QStringLiteral(" := ") + value;
    if (line != FValueOld) {
        updateWatchLine(line, name);
        FValueOld = line;
    }
}

// The list itself is the store of the watches: names are read back from its lines. A name without
// a value now becomes `x := `, which still yields `x` at the next pause. Headings are skipped,
// having no name.
void TfrmCodeDebug::RefreshWatches()
{
    if (!isPaused())
        return;
    for (int i = 0; i < lstWatches->count(); ++i) {
        const QString name = watchName(lstWatches->item(i)->text());
        if (name.isEmpty())
            continue;
        const QString value = m_session->debugger().valueOf(name);
        lstWatches->item(i)->setText(name + QStringLiteral(" := ") + value);
    }
}

void TfrmCodeDebug::GoToMessage(const QString &message)
{
    const qsizetype open = message.indexOf(u'(');
    const qsizetype colon = message.indexOf(u':');
    const qsizetype close = message.indexOf(u')');
    int line = 1;
    int column = 1;
    if (open >= 0 && open < colon && colon < close) {
        bool ok = false;
        line = message.mid(open + 1, colon - open - 1).trimmed().toInt(&ok);
        if (!ok)
            line = -1;
        column = message.mid(colon + 1, close - colon - 1).trimmed().toInt(&ok);
        if (!ok)
            column = -1;
    }
    // A part that was no number is -1 here; the lower bound turns it, like a 0, into the first
    // line or column.
    memDebug->setCursorPosition(std::max(line, 1) - 1, std::max(column, 1) - 1);
    memDebug->setFocus();
}

} // namespace tolvaren
