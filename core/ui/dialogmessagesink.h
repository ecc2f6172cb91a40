#pragma once

#include "common/messagesink.h"

class QWidget;

namespace tolvaren {

// The desktop's message sink: modal message boxes over the active window. Calls from
// worker threads are carried to the main thread and wait for the answer.
class DialogMessageSink : public MessageSink
{
public:
    void show(Kind kind, const QString &text) override;
    bool ask(const QString &text, bool unattendedAnswer) override;
};

} // namespace tolvaren
