#pragma once

#include "common/messagesink.h"

#include <QDateTime>
#include <QString>

namespace tolvaren {

// The daemon's daily log: Logs/ in the home folder, one file a day named after the
// program with the date "dd-mm-yyyy" and ".log", each line the local time
// "dd/mm/yyyy hh:nn:ss", " - " and the message; a message of several lines gives one
// stamped line each, every line ended by LF. Raises tolvaren::Error when the folder or
// file cannot be written. Lines of concurrent callers never interleave.
void WriteServiceLog(const QString &message);

// The file that WriteServiceLog writes for `when` (the program name is the executable's
// base name unless set with setServiceLogProgramName).
QString serviceLogFilePath(const QDateTime &when);
// The stamped lines of one message, joined by LF (no final line break).
QString serviceLogLine(const QDateTime &when, const QString &message);
void setServiceLogProgramName(const QString &name);

// The daemon's message sink: every dialog becomes a log line; questions take their
// unattended answer.
class ServiceLogSink : public MessageSink
{
public:
    void show(Kind kind, const QString &text) override;
    bool ask(const QString &text, bool unattendedAnswer) override;
};

} // namespace tolvaren
