/*
 * Glue between the user-code windows and the shared state of the data module and repository. A
 * host on the window's thread is loaded in place with live side connections, while a host on a
 * worker gets a plain value snapshot of the same two sides. The remaining helpers route host
 * output to a memo, refill the completion list, register window commands and run repository
 * writes.
 */
#include "usercodehelpers.h"

#include "catalog/enginecatalog.h"
#include "code/codefunctions.h"
#include "code/codeimplement.h"
#include "datamodule/sideconnections.h"
#include "repository/repositoryrows.h"
#include "sql/sqlscript.h"
#include "tablemap/relatetablesjob.h"
#include "toolkit/codeeditor.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QPointer>

namespace tolvaren {

std::function<void(const QString &)> logTo(QPlainTextEdit *memo)
{
    QPointer<QPlainTextEdit> guarded(memo);
    // The guarded pointer is captured by value, so the callback may outlive the memo; lines
    // arriving after that are dropped. Call it on the GUI thread, since it appends to a widget
    // directly.
    return [guarded](const QString &line) {
        if (guarded)
            guarded->appendPlainText(line);
    };
}

void prepareEditorHost(TCodeImplement &host)
{
    const CurrentConnections &c = currentConnections();
    // Clearing comes first because a side with an empty engine name is skipped below and would
    // otherwise keep its earlier connection.
    host.ClearConnections();
    TCodeConnection &connection = host.codeConnection();
    connection.FTypeConnectionOr = c.SourceEngineName;
    connection.FTypeConnectionDs = c.TargetEngineName;
    connection.FDriverVersionOr = c.SourceEngineVersion;
    connection.FDriverVersionDs = c.TargetEngineVersion;
    if (!c.SourceEngineName.isEmpty())
        connection.ConnectionOr = sideConnection(0, c.SourceEngineName, c.SourceEngineVersion);
    if (!c.TargetEngineName.isEmpty())
        connection.ConnectionDs = sideConnection(1, c.TargetEngineName, c.TargetEngineVersion);
}

// Qt allows a database connection to be used only in the thread that created it, hence
// descriptions here instead of open connections.
TCodeSides currentCodeSides()
{
    // The sides as the mapping step's workers take them.
    const RelateTablesRequest current = currentRelateTablesRequest();
    TCodeSides sides;
    sides.sourceEngine = current.sourceEngine;
    sides.sourceVersion = current.sourceVersion;
    sides.targetEngine = current.targetEngine;
    sides.targetVersion = current.targetVersion;
    sides.source = current.source;
    sides.target = current.target;
    return sides;
}

void fillPascalCompletion(int projectId, const QStringList *extra)
{
    QStringList words;
    QStringList hints;
    FillScriptKeywords(words, extra, projectId, repositoryConnection());
    FillScriptHints(hints, projectId, repositoryConnection());
    // No editor is passed in: the list belongs to the Pascal completion source, so the last
    // project filled applies.
    TCompletionSource::pascal().setWords(words + hints);
}

QAction *addWindowCommand(QWidget *window, QWidget *editor, const QString &caption,
                          const QString &name, const QString &key)
{
    auto *action = new QAction(caption, window);
    action->setObjectName(name);
    if (!key.isEmpty())
        action->setShortcut(QKeySequence(key));
    action->setShortcutContext(Qt::WindowShortcut);
    window->addAction(action);
    editor->addAction(action);
    return action;
}

bool execRepository(const QString &sql, const QVariantList &values, const QStringList &types)
{
    SqlScriptOptions options;
    options.paramValues = values;
    options.paramTypes = types;
    return ExecSQLScript(sql, repositoryConnection(), QStringLiteral("Firebird"), options);
}

} // namespace tolvaren
