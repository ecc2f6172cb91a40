#pragma once

#include <QString>
#include <QStringList>

namespace tolvaren {

// Where the core sends what the desktop shows as a dialog. The desktop installs a
// sink of message boxes, the daemon one that writes its daily log; a routine never
// opens a window itself.
class MessageSink
{
public:
    enum class Kind { Information, Warning, Error };

    virtual ~MessageSink() = default;
    virtual void show(Kind kind, const QString &text) = 0;
    // A yes/no question; sinks that cannot ask answer `unattendedAnswer`.
    virtual bool ask(const QString &text, bool unattendedAnswer) = 0;
};

// A sink that keeps what it was told, for tests and for callers that report later.
class RecordingMessageSink : public MessageSink
{
public:
    struct Entry
    {
        Kind kind;
        QString text;
    };

    void show(Kind kind, const QString &text) override { m_entries.append({kind, text}); }
    bool ask(const QString &text, bool unattendedAnswer) override
    {
        m_questions.append(text);
        return m_answers.isEmpty() ? unattendedAnswer : m_answers.takeFirst();
    }

    void queueAnswer(bool answer) { m_answers.append(answer); }
    const QList<Entry> &entries() const { return m_entries; }
    const QStringList &questions() const { return m_questions; }
    void clear()
    {
        m_entries.clear();
        m_questions.clear();
    }

private:
    QList<Entry> m_entries;
    QStringList m_questions;
    QList<bool> m_answers;
};

// The process-wide sink. Until a program installs its own, messages go to stderr
// and questions take their unattended answer.
MessageSink &messageSink();
// Installs `sink` (not owned; nullptr restores the default) and returns the previous one.
MessageSink *setMessageSink(MessageSink *sink);

// Shorthands used everywhere a dialog would appear.
void showInformation(const QString &text);
void showWarning(const QString &text);
void showError(const QString &text);
bool askQuestion(const QString &text, bool unattendedAnswer = false);

} // namespace tolvaren
