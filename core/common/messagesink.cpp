/*
 * Passes messages and questions to one process-wide sink held in an atomic pointer. The free
 * functions fetch that pointer on each call, so setMessageSink() redirects the calls that follow.
 * An installed sink must outlive its use here, including calls still running when it is replaced.
 */
#include "common/messagesink.h"

#include <QTextStream>
#include <atomic>

namespace tolvaren {
namespace {

// The other questions keep the base class's unattended answers.
class StderrSink : public MessageSink
{
public:
    void show(Kind, const QString &text) override { QTextStream(stderr) << text << Qt::endl; }
    bool ask(const QString &text, bool unattendedAnswer) override
    {
        QTextStream(stderr) << text << Qt::endl;
        return unattendedAnswer;
    }
};

StderrSink s_default;
std::atomic<MessageSink *> s_current{&s_default};

} // namespace

MessageSink &messageSink()
{
    return *s_current.load();
}

MessageSink *setMessageSink(MessageSink *sink)
{
    // Null is swapped for the default sink, so messageSink() can dereference without a check.
    MessageSink *previous = s_current.exchange(sink ? sink : &s_default);
    // The default is reported as nullptr, so handing the result back later restores the earlier
    // state.
    return previous == &s_default ? nullptr : previous;
}

void showInformation(const QString &text)
{
    messageSink().show(MessageSink::Kind::Information, text);
}

void showWarning(const QString &text)
{
    messageSink().show(MessageSink::Kind::Warning, text);
}

void showError(const QString &text)
{
    messageSink().show(MessageSink::Kind::Error, text);
}

bool askQuestion(const QString &text, bool unattendedAnswer)
{
    return messageSink().ask(text, unattendedAnswer);
}

int askChoice(const QString &title, const QString &text, const QStringList &buttons,
              int unattendedAnswer)
{
    return messageSink().choose(title, text, buttons, unattendedAnswer);
}

bool askText(const QString &title, const QString &prompt, QString &value)
{
    return messageSink().inputText(title, prompt, value);
}

QString askSaveFileName(const QString &title, const QString &filter, const QString &folder)
{
    return messageSink().saveFileName(title, filter, folder);
}

} // namespace tolvaren
