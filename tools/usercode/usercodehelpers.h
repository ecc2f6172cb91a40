#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

#include <functional>

class QAction;
class QPlainTextEdit;
class QWidget;

namespace tolvaren {

class TCodeImplement;
struct TCodeSides;

// What the user-code windows share: a memo as a host's output, a host told the current
// engines and connections, the Pascal completion lists of a project, repository writes.

std::function<void(const QString &)> logTo(QPlainTextEdit *memo);
// Clears the host's connections and gives it the current engines, driver versions and the
// data module's source and target connections.
void prepareEditorHost(TCodeImplement &host);
// The same sides for a host that runs on a worker: the engines, driver versions and the
// descriptions of the data module's open side connections.
TCodeSides currentCodeSides();
// The Pascal editors' completion words (with `extra`) and hints for the project.
void fillPascalCompletion(int projectId, const QStringList *extra);
// A repository statement with typed parameters in its own transaction; a failure is shown
// by the script executor and answers false.
// A command of a code window under its key (none when empty), also on its editor's popup.
QAction *addWindowCommand(QWidget *window, QWidget *editor, const QString &caption,
                          const QString &name, const QString &key);
bool execRepository(const QString &sql, const QVariantList &values, const QStringList &types);

} // namespace tolvaren
