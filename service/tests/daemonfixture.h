#pragma once

// The daemon as a real process: TolvarenService started in the foreground with
// TOLVAREN_HOME pointing at a test's home folder.

#include "engine/tests/schedulefixture.h"
#include "testsupport/homeprogram.h"

#include <QDir>

namespace tolvaren::test {

class Daemon : public HomeProgram
{
public:
    explicit Daemon(const QString &home, const QStringList &arguments = {})
        : HomeProgram(QStringLiteral("TolvarenService"), home, arguments)
    {
    }
};

// Every day-log file of the home folder, in name order, joined.
inline QString dayLog(const QString &home)
{
    QDir logs(QDir(home).filePath(QStringLiteral("Logs")));
    QString text;
    for (const QString &name : logs.entryList({QStringLiteral("TolvarenService*.log")},
                                              QDir::Files, QDir::Name)) {
        QFile file(logs.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            text += QString::fromUtf8(file.readAll());
    }
    return text;
}

} // namespace tolvaren::test
