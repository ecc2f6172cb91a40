/*
 * Gives the mapping frame's menu actions for SQL tables, CSV settings, data dictionaries and
 * validations their handlers. Each goes through `own`, which finds the action by object name,
 * takes it from the frame, asks mayStart at every click and shows an Error the handler lets
 * through. The handlers take their tables from the two lists or from the project's table rows and
 * pass them to a window or to the HTML builder. Installation has to follow the creation and wiring
 * of the frame's actions: a name not found is skipped silently, and a connection the frame makes
 * later would stay beside the new one.
 */
#include "sqltools/sqltoolcommands.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "csv/frmcfgarqcsv.h"
#include "dictionary/dictionaryhtml.h"
#include "repository/repositoryrows.h"
#include "settings/configtable.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/projecttablerules.h"
#include "datamodule/sideconnections.h"
#include "db/connectionfactory.h"
#include "memtable/memtable.h"
#include "catalog/enginecatalog.h"
#include "frames/framegetsetseltablesconv.h"
#include "validations/frmcadvalidacoes.h"
#include "wizard/desktopseams.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QListWidget>

namespace tolvaren {
namespace {

// A list command acts when the list's current item is selected; otherwise its warning shows
// and the list takes the focus.
bool currentSelected(QListWidget *list, const QString &warning)
{
    // Qt keeps the current item apart from the selection: a Ctrl+click can deselect an item and
    // leave it current, so both are tested.
    const QListWidgetItem *current = list->currentItem();
    if (current && current->isSelected())
        return true;
    showWarning(warning);
    list->setFocus();
    return false;
}

QStringList tableNames(const QListWidget *list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << TfrmFrameGetSetSelTablesConv::itemTableName(list->item(row));
    return names;
}

// The file a CSV source lists as "<name>#<ext>": the last "#" stands for the dot before the
// extension, unless the folder holds the name as it stands.
QString csvFileName(const QString &folder, const QString &listed)
{
    // Looked up first so that a file whose real name contains "#" is not renamed.
    if (QFileInfo::exists(QDir(folder).filePath(listed)))
        return listed;
    QString name = listed;
    // Only the last "#" changes: "ITENS#CSV" gives "ITENS.CSV" and "A#B#TXT" gives "A#B.TXT". A
    // name without one comes back unchanged.
    const int hash = name.lastIndexOf(u'#');
    if (hash >= 0)
        name[hash] = u'.';
    return name;
}

} // namespace

void installSqlToolCommands(TfrmFrameGetSetSelTablesConv *frame)
{
    const auto own = [frame](const char *name, const std::function<void()> &handler) {
        QAction *action = frame->action(QLatin1String(name));
        if (!action)
            return;
        // Must come before the connect below. That connection also has the frame as its receiver,
        // so disconnecting afterwards would remove the new handler too.
        QObject::disconnect(action, SIGNAL(triggered(bool)), frame, nullptr);
        // The handler is captured by copy because the argument is gone once `own` returns; with
        // the frame as context, the connection ends when the frame does.
        QObject::connect(action, &QAction::triggered, frame, [frame, handler, action] {
            if (!frame->mayStart(action->objectName()))
                return;
            // Qt does not support exceptions leaving a slot, so an Error has to be caught here.
            try {
                handler();
            } catch (const Error &error) {
                showError(error.message());
            }
        });
    };
    own("MenuCriarTabelaSQL", [frame] {
        // The shell may have left this seam empty, and calling an empty function would throw.
        if (!desktopSeams().showCreateTableForSql) {
            showWindowNotAvailable();
            return;
        }
        desktopSeams().showCreateTableForSql(frame->window(), tableNames(frame->lstBoxTablesDest));
        // The tables made there join the lists.
        frame->RefreshTableLists();
    });
    own("ConfigurarArquivoCSV1", [frame] {
        QListWidget *list = frame->lstBoxTablesOrigem;
        const QListWidgetItem *current = list->currentItem();
        if (!current || !current->isSelected()) {
            showWarning(QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv", "Selecione um Arquivo para Configura-lo."));
            list->setFocus();
            return;
        }
        const CurrentConnections &c = currentConnections();
        const QString folder = c.SourceFileFolder;
        // A false answer ends the command with the connection and the lists as they were.
        if (!showCsvFileSettings(frame->window(), folder,
                                 csvFileName(folder, TfrmFrameGetSetSelTablesConv::itemDisplayName(current))))
            return;
        // The folder's files take their settings when the folder is opened: open it again, so
        // that the lists and every field list read what was just saved.
        const QString name = sideConnectionName(0, c.SourceEngineName, c.SourceEngineVersion);
        // Without a description the reopening is skipped, but the lists are still read again.
        if (const auto description = connectionDescription(name))
            openDescribedConnection(*description, name);
        // Raised before the refresh so that whatever the refresh runs already finds it set.
        frame->FieldMapStale = true;
        frame->RefreshTableLists();
    });
    own("DicionriodeDadosTabDest", [frame] {
        // May be null here; it is used only after currentSelected has confirmed that there is a
        // selected current item.
        const QListWidgetItem *current = frame->lstBoxTablesDest->currentItem();
        if (!currentSelected(frame->lstBoxTablesDest,
                             QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv",
                                                         "Selecione uma Tabela para Configura-la.")))
            return;
        openSeamWindow(desktopSeams().showDataDictionary, frame->window(), current->text());
    });
    own("DicionriodeDadosGridPrinc", [frame] {
        // The table comes from the current project row, not from the lists. FieldValue is not
        // asked when there are no rows, and a blank target name gets the same warning as an empty
        // set.
        TMemTable &rows = DMTolvaren()->ProjectTables().cdsConvTabelas();
        const QString table =
            rows.IsEmpty() ? QString()
                           : rows.FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO")).toString();
        if (table.trimmed().isEmpty()) {
            showWarning(QCoreApplication::translate(
                "tolvaren::TfrmFrameGetSetSelTablesConv",
                "Não à Dados Disponível para Visualização do Dicionário de Dados."));
            return;
        }
        openSeamWindow(desktopSeams().showDataDictionary, frame->window(), table);
    });
    own("ExportarDicionriodeDadosparaHTMLTabelasSelecinadas1", [frame] {
        // Tests the current item, though the export takes the whole selection. Since the current
        // item is selected, at least one table is sure to follow.
        if (!currentSelected(frame->lstBoxTablesDest,
                             QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv",
                                                         "Selecione uma Tabela antes de exporta-la.")))
            return;
        QStringList tables;
        for (const QListWidgetItem *item : frame->lstBoxTablesDest->selectedItems())
            tables << TfrmFrameGetSetSelTablesConv::itemDisplayName(item);
        QString page;
        QStringList written;
        try {
            // The whole page is built in memory before a path is asked for, so a failure here
            // leaves an existing file untouched. `written` receives the tables that got into the
            // page.
            page = BuildDataDictionaryHtml(repositoryConnection(), tables, &written);
        } catch (const Error &error) {
            // Nothing is written: a page without its tables would pass for a whole one.
            QString support = QStringLiteral("suporte");
            try {
                // The word set above serves as the default and also remains when this lookup
                // throws.
                support = GetConfigValue(QStringLiteral("EMAIL_SUPORTE"), support,
                                         repositoryConnection(), true);
            } catch (const Error &) {
                // the repository that failed the page cannot name the address either
            }
            // Both places are filled in one pass, so a "%2" inside the first text is not taken for
            // a place to fill.
            showWarning(QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv", 
                                                    "Limite Excedido de Tabelas Selecionadas.\n"
                                                    "Dúvidas entre em contato com (%1)\n"
                                                    "PROCESSO ABORTADO.\n%2")
                            .arg(support, error.message()));
            return;
        }
        // A table without its dictionary would be missing from the page without a word.
        QStringList missing;
        // Outer blanks and letter case are ignored: " Clientes " counts as written when the
        // builder reports "CLIENTES".
        for (const QString &table : std::as_const(tables))
            if (!written.contains(table.trimmed(), Qt::CaseInsensitive))
                missing << table.trimmed();
        // Tested before the list of missing tables is shown, so that an export with nothing in it
        // stops after one warning. When only some are missing, the warning names them and the
        // export continues with the rest.
        if (written.isEmpty()) {
            showWarning(QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv",
                                                    "Nenhuma das tabelas selecionadas tem Dicionário de "
                                                    "Dados preenchido. Preencha-o em \"Dicionário de Dados\" "
                                                    "antes de exportar."));
            return;
        }
        if (!missing.isEmpty())
            showWarning(QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv",
                                                    "Tabelas sem Dicionário de Dados preenchido, que não "
                                                    "farão parte do arquivo: %1")
                            .arg(missing.join(QStringLiteral(", "))));
        QString path = askSaveFileName(QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv", "Salvar Dicionário de Dados"),
                                       QStringLiteral(".HTML (*.HTML *.html)"));
        // An empty path means no file was chosen; nothing has been written at this point.
        if (path.isEmpty())
            return;
        // "dados" becomes "dados.HTML", while "dados.htm" stays. So does "dados.v2", because "v2"
        // already counts as a suffix.
        if (QFileInfo(path).suffix().isEmpty())
            path += QStringLiteral(".HTML");
        QFile file(path);
        // QFile buffers its writes, so a full disk may show up only at the flush. The chain stops
        // at the first step that fails, and errorString then describes that step.
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(page.toUtf8() + "\r\n") < 0 || !file.flush()) {
            showError(QCoreApplication::translate("tolvaren::TfrmFrameGetSetSelTablesConv", "Não foi possível gravar o arquivo %1: %2")
                          .arg(path, file.errorString()));
            return;
        }
        // Closed before it is opened for viewing, so that the viewer does not meet a file still
        // held open here.
        file.close();
        frame->openDocument(path);
    });
    own("CriarValidaesGeral1", [frame] {
        // Each list goes over whole, selected or not, as one string with a carriage return between
        // SQL names; an empty list gives an empty string.
        showValidationsRegister(frame->window(),
                                tableNames(frame->lstBoxTablesOrigem).join(u'\r'),
                                tableNames(frame->lstBoxTablesDest).join(u'\r'));
    });
}

} // namespace tolvaren
