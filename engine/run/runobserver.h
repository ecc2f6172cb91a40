#pragma once

#include <QMutex>
#include <QObject>
#include <QString>
#include <QStringList>

namespace tolvaren {

// What a run shows while it works: the memo lines, the two labels, the gauge and the
// display timer of the window that started it. The run calls these on its own thread and
// never waits for a window; an implementation hands them on (queued signals to the desktop,
// the daily log in the daemon, a list in a test). A run without an observer has no memo:
// its memo lines are dropped, its table and schedule logs are still kept.
class TRunObserver
{
public:
    virtual ~TRunObserver() = default;

    // One line of the memo; a line may hold CR or LF inside it.
    virtual void memoLine(const QString &line) = 0;
    // The rows-per-second and elapsed-time labels shown or hidden.
    virtual void labelsVisible(bool /*visible*/) {}
    virtual void gaugeVisible(bool /*visible*/) {}
    virtual void gaugeMaximum(qint64 /*maximum*/) {}
    // The gauge's progress and, when not empty, its text.
    virtual void gaugeProgress(qint64 /*progress*/, const QString & /*text*/) {}
    // The display timer switched on (restarted) or off.
    virtual void timerEnabled(bool /*enabled*/) {}
};

// An observer that carries every call as a signal: connected to a window's slots across
// threads, the calls arrive queued on the window's thread in the order the run made them.
class TRunSignals : public QObject, public TRunObserver
{
    Q_OBJECT
public:
    using QObject::QObject;

    void memoLine(const QString &line) override { emit memoLineAdded(line); }
    void labelsVisible(bool visible) override { emit labelsVisibilityChanged(visible); }
    void gaugeVisible(bool visible) override { emit gaugeVisibilityChanged(visible); }
    void gaugeMaximum(qint64 maximum) override { emit gaugeMaximumChanged(maximum); }
    void gaugeProgress(qint64 progress, const QString &text) override
    {
        emit gaugeProgressChanged(progress, text);
    }
    void timerEnabled(bool enabled) override { emit timerEnabledChanged(enabled); }

signals:
    void memoLineAdded(const QString &line);
    void labelsVisibilityChanged(bool visible);
    void gaugeVisibilityChanged(bool visible);
    void gaugeMaximumChanged(qint64 maximum);
    void gaugeProgressChanged(qint64 progress, const QString &text);
    void timerEnabledChanged(bool enabled);
};

// Keeps the memo lines and the last display state; safe to read from another thread.
class TRecordingRunObserver : public TRunObserver
{
public:
    void memoLine(const QString &line) override
    {
        QMutexLocker lock(&m_mutex);
        m_lines.append(line);
    }
    void gaugeVisible(bool visible) override
    {
        QMutexLocker lock(&m_mutex);
        m_gaugeVisible = visible;
    }
    void gaugeMaximum(qint64 maximum) override
    {
        QMutexLocker lock(&m_mutex);
        m_gaugeMaximum = maximum;
    }
    void gaugeProgress(qint64 progress, const QString &text) override
    {
        QMutexLocker lock(&m_mutex);
        m_gaugeProgress = progress;
        if (!text.isEmpty())
            m_gaugeText = text;
    }
    void timerEnabled(bool enabled) override
    {
        QMutexLocker lock(&m_mutex);
        m_timerEnabled = enabled;
    }

    QStringList lines() const
    {
        QMutexLocker lock(&m_mutex);
        return m_lines;
    }
    QString text() const { return lines().join(QLatin1Char('\n')); }
    bool gaugeShown() const
    {
        QMutexLocker lock(&m_mutex);
        return m_gaugeVisible;
    }
    qint64 gaugeMaximumValue() const
    {
        QMutexLocker lock(&m_mutex);
        return m_gaugeMaximum;
    }
    QString gaugeText() const
    {
        QMutexLocker lock(&m_mutex);
        return m_gaugeText;
    }
    bool timerRunning() const
    {
        QMutexLocker lock(&m_mutex);
        return m_timerEnabled;
    }

private:
    mutable QMutex m_mutex;
    QStringList m_lines;
    bool m_gaugeVisible = false;
    qint64 m_gaugeMaximum = 0;
    qint64 m_gaugeProgress = 0;
    QString m_gaugeText;
    bool m_timerEnabled = false;
};

} // namespace tolvaren
