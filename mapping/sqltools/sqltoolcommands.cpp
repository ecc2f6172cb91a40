#include "sqltools/sqltoolcommands.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "frames/framegetsetseltablesconv.h"
#include "wizard/desktopseams.h"

#include <QAction>
#include <QListWidget>

namespace tolvaren {
namespace {

QStringList targetNames(const TfrmFrameGetSetSelTablesConv *frame)
{
    QStringList names;
    for (int row = 0; row < frame->lstBoxTablesDest->count(); ++row)
        names << TfrmFrameGetSetSelTablesConv::itemTableName(frame->lstBoxTablesDest->item(row));
    return names;
}

} // namespace

void installSqlToolCommands(TfrmFrameGetSetSelTablesConv *frame)
{
    const auto own = [frame](const char *name, const std::function<void()> &handler) {
        QAction *action = frame->action(QLatin1String(name));
        if (!action)
            return;
        QObject::disconnect(action, SIGNAL(triggered(bool)), frame, nullptr);
        QObject::connect(action, &QAction::triggered, frame, [frame, handler] {
            if (frame->isBusy())
                return;
            try {
                handler();
            } catch (const Error &error) {
                showError(error.message());
            }
        });
    };
    own("MenuCriarTabelaSQL", [frame] {
        if (!desktopSeams().showCreateTableForSql) {
            showWindowNotAvailable();
            return;
        }
        desktopSeams().showCreateTableForSql(frame->window(), targetNames(frame));
        // The tables made there join the lists.
        frame->RefreshTableLists();
    });
}

} // namespace tolvaren
