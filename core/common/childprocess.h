#pragma once

#include <QString>
#include <QStringList>

class QProcess;
class QUrl;

namespace tolvaren {

// Every child of ours starts with nothing of the parent but its standard streams. The
// embedded Firebird engine opens its lock, monitor and database files without
// close-on-exec: a child that inherited them (a browser, a server started by a test) keeps
// the engine's file locks after its parent has gone and stalls every other Firebird process
// of the lock folder. The child also gets an empty signal mask back (the programs block the
// signals they read).
void startsClean(QProcess &process);

// Starts a program that outlives us (in a session of its own, with its standard streams on
// the null device), clean as above. False, with the reason in `error`, when it could not start.
bool startDetachedClean(const QString &program, const QStringList &arguments,
                        QString *error = nullptr);

// Opens a web address, or a local file in the program the desktop associates with it,
// through xdg-open started clean. False when it could not be started.
bool openUrlExternally(const QUrl &url);

} // namespace tolvaren
