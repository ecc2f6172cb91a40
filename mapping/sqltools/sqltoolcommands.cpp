#include "sqltools/sqltoolcommands.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "frames/framegetsetseltablesconv.h"
#include "validations/frmcadvalidacoes.h"
#include "wizard/desktopseams.h"

#include <QAction>
#include <QListWidget>

namespace tolvaren {
namespace {

QStringList tableNames(const QListWidget *list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << TfrmFrameGetSetSelTablesConv::itemTableName(list->item(row));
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
        desktopSeams().showCreateTableForSql(frame->window(), tableNames(frame->lstBoxTablesDest));
        // The tables made there join the lists.
        frame->RefreshTableLists();
    });
    own("CriarValidaesGeral1", [frame] {
        showValidationsRegister(frame->window(),
                                tableNames(frame->lstBoxTablesOrigem).join(u'\r'),
                                tableNames(frame->lstBoxTablesDest).join(u'\r'));
    });
}

} // namespace tolvaren
