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
    // A question with a button per caption (two or three, the first is the default); the
    // answer is the position of the button pressed, or the last position when the dialog is
    // closed. Sinks that cannot ask answer `unattendedAnswer`.
    virtual int choose(const QString &title, const QString &text, const QStringList &buttons,
                       int unattendedAnswer)
    {
        Q_UNUSED(title);
        Q_UNUSED(text);
        Q_UNUSED(buttons);
        return unattendedAnswer;
    }
    // A line of text typed by the user, `value` holding the proposal; false when cancelled.
    virtual bool inputText(const QString &title, const QString &prompt, QString &value)
    {
        Q_UNUSED(title);
        Q_UNUSED(prompt);
        Q_UNUSED(value);
        return false;
    }
    // The path of a file to write, chosen by the user; empty when cancelled. `filter` is a
    // Qt file-dialog filter ("Texto (*.txt)"); the dialog opens in `folder` when it is given.
    virtual QString saveFileName(const QString &title, const QString &filter,
                                 const QString &folder)
    {
        Q_UNUSED(title);
        Q_UNUSED(filter);
        Q_UNUSED(folder);
        return {};
    }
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

    int choose(const QString &title, const QString &text, const QStringList &buttons,
               int unattendedAnswer) override
    {
        Q_UNUSED(title);
        Q_UNUSED(buttons);
        m_questions.append(text);
        return m_choices.isEmpty() ? unattendedAnswer : m_choices.takeFirst();
    }
    bool inputText(const QString &title, const QString &prompt, QString &value) override
    {
        Q_UNUSED(title);
        m_questions.append(prompt);
        if (m_inputs.isEmpty())
            return false;
        const QString answer = m_inputs.takeFirst();
        if (answer.isNull())
            return false;
        value = answer;
        return true;
    }
    QString saveFileName(const QString &title, const QString &filter,
                         const QString &folder) override
    {
        m_questions.append(title);
        m_saveDialogs.append(filter + u'|' + folder);
        return m_files.isEmpty() ? QString() : m_files.takeFirst();
    }

    void queueAnswer(bool answer) { m_answers.append(answer); }
    // The answer of the next choose(): the position of the button.
    void queueChoice(int position) { m_choices.append(position); }
    // The text typed at the next inputText(); a null QString cancels it.
    void queueInput(const QString &text) { m_inputs.append(text); }
    void queueSaveFile(const QString &path) { m_files.append(path); }
    const QList<Entry> &entries() const { return m_entries; }
    const QStringList &questions() const { return m_questions; }
    // Each save dialog asked for, as its filter, "|" and its folder.
    const QStringList &saveDialogs() const { return m_saveDialogs; }
    void clear()
    {
        m_entries.clear();
        m_questions.clear();
    }

private:
    QList<Entry> m_entries;
    QStringList m_questions;
    QList<bool> m_answers;
    QList<int> m_choices;
    QStringList m_inputs;
    QStringList m_files;
    QStringList m_saveDialogs;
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
int askChoice(const QString &title, const QString &text, const QStringList &buttons,
              int unattendedAnswer);
bool askText(const QString &title, const QString &prompt, QString &value);
QString askSaveFileName(const QString &title, const QString &filter,
                        const QString &folder = QString());

} // namespace tolvaren
