/*
 * Lets one thread steer a script that another thread runs, through a mutex, a state and one wait
 * condition. Commands store a mode and, when the script is paused, set the state back to Running
 * and wake the sleepers. The executor's thread reports statements to onStatement, which weighs
 * breakpoints and mode, sets Paused and waits until a command changes the state. started and
 * finished bracket a run. Frames and variables are read only while paused, when the executor's
 * data stand still.
 */
#include "script/debugger.h"

#include <QDeadlineTimer>

namespace tolvaren::script {

Debugger::Debugger() = default;

// The executor keeps a raw pointer back to this object, so it is cleared here; an attached
// executor must therefore still exist at this point.
Debugger::~Debugger()
{
    if (m_executor)
        m_executor->setDebugger(nullptr);
}

void Debugger::attach(Executor *executor)
{
    QMutexLocker lock(&m_mutex);
    if (m_executor)
        m_executor->setDebugger(nullptr);
    m_executor = executor;
    if (m_executor)
        m_executor->setDebugger(this);
    m_state = executor ? State::Loaded : State::NotLoaded;
    m_changed.wakeAll();
}

Debugger::State Debugger::state() const
{
    QMutexLocker lock(&m_mutex);
    return m_state;
}

void Debugger::setBreakpoint(int line, bool on)
{
    QMutexLocker lock(&m_mutex);
    if (on)
        m_breakpoints.insert(line);
    else
        m_breakpoints.remove(line);
}

bool Debugger::toggleBreakpoint(int line)
{
    QMutexLocker lock(&m_mutex);
    if (m_breakpoints.remove(line))
        return false;
    m_breakpoints.insert(line);
    return true;
}

bool Debugger::hasBreakpoint(int line) const
{
    QMutexLocker lock(&m_mutex);
    return m_breakpoints.contains(line);
}

void Debugger::clearBreakpoints()
{
    QMutexLocker lock(&m_mutex);
    m_breakpoints.clear();
}

void Debugger::stepInto()
{
    QMutexLocker lock(&m_mutex);
    m_mode = Mode::StepInto;
    if (m_state == State::Paused) {
        m_state = State::Running;
        m_changed.wakeAll();
    }
}

void Debugger::stepOver()
{
    QMutexLocker lock(&m_mutex);
    if (m_state == State::Paused) {
        m_mode = Mode::StepOver;
        // Depth is the number of frames. Paused at depth 2, the statements of a called routine
        // report 3 and are passed over, and the next one at 2 or 1 pauses.
        m_stepDepth = m_executor ? int(m_executor->frames().size()) : 0;
        m_state = State::Running;
        m_changed.wakeAll();
    } else {
        // Before a run, stepping over starts at the first statement.
        m_mode = Mode::StepInto;
    }
}

void Debugger::resume()
{
    QMutexLocker lock(&m_mutex);
    m_mode = Mode::Run;
    if (m_state == State::Paused) {
        m_state = State::Running;
        m_changed.wakeAll();
    }
}

void Debugger::stepOut()
{
    QMutexLocker lock(&m_mutex);
    if (m_state != State::Paused)
        return;
    m_mode = Mode::StepOut;
    m_stepDepth = m_executor ? int(m_executor->frames().size()) : 0;
    m_state = State::Running;
    m_changed.wakeAll();
}

void Debugger::runToLine(int line)
{
    QMutexLocker lock(&m_mutex);
    m_mode = Mode::RunTo;
    m_runToLine = line;
    if (m_state == State::Paused) {
        m_state = State::Running;
        m_changed.wakeAll();
    }
}

void Debugger::pause()
{
    QMutexLocker lock(&m_mutex);
    // Only the mode changes, so a script that is already paused stays blocked until another
    // command wakes it.
    m_mode = Mode::StepInto;
}

void Debugger::stop()
{
    QMutexLocker lock(&m_mutex);
    // Also covers a run that is about to start: started() passes the request on.
    m_stopRequested = true;
    if (m_executor)
        m_executor->requestStop();
    // requestStop only sets flags. The state must leave Paused as well, or the executor's thread
    // would stay in onStatement and not get to look at them.
    if (m_state == State::Paused)
        m_state = State::Running;
    m_changed.wakeAll();
}

void Debugger::setPausedHandler(std::function<void(int)> handler)
{
    QMutexLocker lock(&m_mutex);
    m_pausedHandler = std::move(handler);
}

bool Debugger::waitForPause(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    // A run that has not started yet counts as running: wait for it to pause or end.
    const int endedBefore = m_runsEnded;
    // The state reads Loaded both before and after a run, so it cannot tell that one came and went
    // between two wake-ups; the changed counter can.
    while (m_state != State::Paused && m_runsEnded == endedBefore && m_executor) {
        if (!m_changed.wait(&m_mutex, deadline))
            break;
    }
    return m_state == State::Paused;
}

bool Debugger::waitForEnd(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    QMutexLocker lock(&m_mutex);
    while (m_state == State::Running || m_state == State::Paused) {
        if (!m_changed.wait(&m_mutex, deadline))
            break;
    }
    return m_state != State::Running && m_state != State::Paused;
}

void Debugger::started()
{
    QMutexLocker lock(&m_mutex);
    m_state = State::Running;
    // invoke clears the executor's stop flag when a run begins, so a stop asked for earlier has to
    // be set again here.
    if (m_stopRequested && m_executor)
        m_executor->requestStop();
    m_lastLine = -1;
    m_lastDepth = -1;
    m_loopBack = false;
    m_changed.wakeAll();
}

void Debugger::finished()
{
    QMutexLocker lock(&m_mutex);
    m_state = m_executor ? State::Loaded : State::NotLoaded;
    m_mode = Mode::Run;
    m_stopRequested = false;
    ++m_runsEnded;
    m_changed.wakeAll();
}

void Debugger::onStatement(int line, int depth)
{
    // Several statements on one line at one depth make a single event: "a := 1; b := 2;" pauses
    // once. These fields belong to the executor's thread, so repeats are dropped before the mutex
    // is taken.
    const bool newLine = line != m_lastLine || depth != m_lastDepth || m_loopBack;
    m_lastLine = line;
    m_lastDepth = depth;
    m_loopBack = false;
    if (!newLine)
        return;
    QMutexLocker lock(&m_mutex);
    if (m_stopRequested)
        return;
    bool pauseHere = m_breakpoints.contains(line);
    if (m_mode == Mode::StepInto)
        pauseHere = true;
    else if (m_mode == Mode::StepOver && depth <= m_stepDepth)
        pauseHere = true;
    else if (m_mode == Mode::StepOut && depth < m_stepDepth)
        pauseHere = true;
    else if (m_mode == Mode::RunTo && line == m_runToLine)
        pauseHere = true;
    if (!pauseHere)
        return;
    m_state = State::Paused;
    m_pausedLine = line;
    const auto handler = m_pausedHandler;
    if (handler) {
        // The mutex is not recursive, so the handler runs without it and may call the locking
        // methods. If it resumes the script, the state is Running by the time the loop below tests
        // it, and nothing blocks.
        lock.unlock();
        handler(line);
        lock.relock();
    }
    m_changed.wakeAll();
    while (m_state == State::Paused)
        m_changed.wait(&m_mutex);
}

int Debugger::pausedLine() const
{
    QMutexLocker lock(&m_mutex);
    return m_state == State::Paused ? m_pausedLine : 0;
}

QList<Debugger::StackEntry> Debugger::callStack() const
{
    QMutexLocker lock(&m_mutex);
    QList<StackEntry> stack;
    if (m_state != State::Paused || !m_executor)
        return stack;
    // Innermost call first. The line of an outer frame is that of the statement whose call is
    // still running.
    const auto &frames = m_executor->frames();
    for (auto it = frames.rbegin(); it != frames.rend(); ++it)
        stack.append({it->routine->info.name, it->line});
    return stack;
}

// The caller must hold m_mutex. It is not recursive, so variables and valueOf share this method
// instead of calling each other.
QList<Debugger::Variable> Debugger::variablesLocked() const
{
    QList<Variable> vars;
    if (m_state != State::Paused || !m_executor)
        return vars;
    const Program &program = m_executor->program();
    const TFormatSettings &settings = m_executor->settings();
    const auto &globals = m_executor->globalValues();
    for (size_t i = 0; i < globals.size(); ++i)
        vars.append({Scope::Global, QString(), program.globals()[i].name, debugText(globals[i], settings)});
    const auto &frames = m_executor->frames();
    if (frames.empty())
        return vars;
    const Executor::Frame &f = frames.back();
    const Routine &r = *f.routine;
    for (int i = 0; i < r.slotNames.size(); ++i) {
        if (r.slotNames[i].isEmpty())
            continue; // the interpreter's own slots ("with" records)
        // Parameters fill the first slots of a frame, so the index alone tells them from locals.
        const Scope scope = i < r.paramCount ? Scope::Parameter : Scope::Local;
        vars.append({scope, r.info.name, r.slotNames[i], debugText(f.base[i], settings)});
    }
    return vars;
}

QList<Debugger::Variable> Debugger::variables() const
{
    QMutexLocker lock(&m_mutex);
    return variablesLocked();
}

QString Debugger::valueOf(const QString &name, QString *routine) const
{
    QMutexLocker lock(&m_mutex);
    const QString wanted = name.trimmed();
    const QList<Variable> vars = variablesLocked();
    // The list has parameters before locals, as the slots lie, so each scope gets its own pass to
    // keep the search order. `routine` is written only on a hit.
    for (Scope scope : {Scope::Global, Scope::Local, Scope::Parameter}) {
        for (const Variable &v : vars) {
            if (v.scope == scope && v.name.compare(wanted, Qt::CaseInsensitive) == 0) {
                if (routine)
                    *routine = v.routine;
                return v.value;
            }
        }
    }
    return QString();
}

} // namespace tolvaren::script
