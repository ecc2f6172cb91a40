#pragma once

#include "common/messagesink.h"

class QWidget;

namespace tolvaren {

// The desktop's message sink: modal dialogs over the active window (message boxes, a line
// input, the save-file dialog). Calls from worker threads are carried to the main thread and
// wait for the answer. The wait window steps aside while each dialog shows
// (TWaitWindowGuard), so no answer is ever asked under it.
class DialogMessageSink : public MessageSink
{
public:
    void show(Kind kind, const QString &text) override;
    bool ask(const QString &text, bool unattendedAnswer) override;
    // One button per caption, in order; the first is the default, and Escape or closing the
    // box answers the last position.
    int choose(const QString &title, const QString &text, const QStringList &buttons,
               int unattendedAnswer) override;
    bool inputText(const QString &title, const QString &prompt, QString &value) override;
    QString saveFileName(const QString &title, const QString &filter,
                         const QString &folder) override;
};

} // namespace tolvaren
