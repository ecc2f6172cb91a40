/*
 * Connects the mapping step's buttons and menu entries to DDL and data commands on the target
 * database. installTargetDdlCommands replaces the frame's own handlers; most commands then pass
 * through start or switchTriggersOfRows, which check the state, build a TargetDdlRequest and hand
 * it to launch. launch opens the log window, locks the buttons and starts the runner, whose line
 * and finished signals feed the log and unlock the buttons again. One run at a time is allowed, as
 * m_log and m_refreshAfter describe the current run. The free functions at the end work without
 * the runner.
 */
#include "ddl/targetddlcommands.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/projecttablerules.h"
#include "datamodule/sideconnections.h"
#include "ddl/creationsettings.h"
#include "ddl/frmauxsubsttipocampo.h"
#include "ddl/frmselschema.h"
#include "ddl/targetddlrunner.h"
#include "dialect/identifiers.h"
#include "frames/framegetsetseltablesconv.h"
#include "frmauxocorrencia.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "run/runconversion.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QListWidget>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <functional>

namespace tolvaren {
namespace {

using Command = TargetDdlCommand;

// These commands build something from the source definitions, so their tables are picked in the
// source list; the others act on tables picked in the target list. start uses this to choose the
// list that it checks, focuses and reads.
bool onSourceList(Command c)
{
    return c == Command::CreateTables || c == Command::ForeignKeys || c == Command::Indexes ||
           c == Command::AutoIncrements || c == Command::Comments;
}

// The warning of a command whose list has no selected current item, and its question; the
// caller translates them.
struct CommandTexts
{
    const char *warning = nullptr;
    // Stays null for the source-list commands, and start then goes on without this confirmation.
    const char *question = nullptr;
};

// The literals are only marked for translation here and are translated by tr() in start. The
// context in the macro must therefore stay the class name, or the lookup finds no translation. A
// new command needs a case of its own, since the empty result at the end carries no warning text.
CommandTexts textsOf(Command c)
{
    switch (c) {
    case Command::CreateTables:
        return {QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Selecione uma Tabela para ser Criada. Selecione em (Tabelas Base de "
                "Origem).")};
    case Command::ForeignKeys:
        return {QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Selecione uma Tabela para criar as Foreign Key.")};
    case Command::Indexes:
        return {QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Selecione uma Tabela para criar os Indices/Uniques.")};
    case Command::AutoIncrements:
        return {QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Selecione uma Tabela para criar os Auto Incremento.")};
    case Command::Comments:
        return {QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Selecione uma Tabela para criar os Comentários.")};
    case Command::DropIndexes:
        return {QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Selecione uma Tabela para ser Removido os Indices/Uniques. Selecione "
                "em (Tabelas Base de Destino)."),
                QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Deseja Realmente Remover o(s) Indices/Uniques das Tabela(s) "
                "Selecionada(s)?")};
    case Command::DropTables:
        return {QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Selecione uma Tabela para ser Removida. Selecione em (Tabelas Base de "
                "Destino)."),
                QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Deseja Realmente Remover a(s) Tabela(s) Selecionada(s)?")};
    case Command::DropForeignKeys:
        return {QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Selecione uma Tabela para ser Removida a(s) Foreign Key. Selecione em "
                "(Tabelas Base de Destino)."),
                QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Deseja Realmente Remover a(s) Foreign Key das Tabela(s) "
                "Selecionada(s)?")};
    case Command::DeleteData:
    // Both ways of emptying a table share one warning and one question; only the command in the
    // request tells them apart.
    case Command::TruncateData:
        return {QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Selecione uma Tabela para ser Excluído os Dados. Selecione em (Tabelas "
                "Base de Destino)."),
                QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Deseja Realmente Excluir os Dados da(s) Tabela(s) Selecionada(s)?")};
    case Command::EnableTriggers:
        return {QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Selecione uma tabela para ser Ativada as Triggers. Selecione em "
                "(Tabelas Base de Destino)."),
                QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Atenção deseja Ativar as triggers das tabelas selecionadas?")};
    case Command::DisableTriggers:
        return {QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Selecione uma tabela para ser Desativada as Triggers. Selecione em "
                "(Tabelas Base de Destino)."),
                QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Atenção deseja Desativar as triggers das tabelas selecionadas?")};
    case Command::EnableChecks:
        return {QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Selecione uma tabela para ser Ativada as Foreign Key. Selecione em "
                "(Tabelas Base de Destino)."),
                QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Atenção deseja Ativar as Foreign Key das tabelas selecionadas?")};
    case Command::DisableChecks:
        return {QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Selecione uma tabela para ser Desativada as Foreign Key. Selecione em "
                "(Tabelas Base de Destino)."),
                QT_TRANSLATE_NOOP("tolvaren::TTargetDdlCommands",
                "Atenção deseja Desativar as Foreign Key das tabelas selecionadas?")};
    }
    return {};
}

} // namespace

// The frame owns this object and this object owns the runner, so both go away with the frame and
// nobody deletes them by hand.
TTargetDdlCommands::TTargetDdlCommands(TfrmFrameGetSetSelTablesConv *frame)
    : QObject(frame), m_frame(frame), m_runner(new TTargetDdlRunner(this))
{
    connect(m_runner, &TTargetDdlRunner::line, this, [this](const QString &text) {
        // A line that arrives while no log window is set is dropped.
        if (m_log)
            m_log->addLine(text);
    });
    connect(m_runner, &TTargetDdlRunner::finished, this,
            [this](const TargetDdlResult &result) { finished(result); });
}

// Runs its checks from cheap to costly: state, selection, confirmations, schema choice. Nothing is
// sent to the runner until all of them pass, so an early return leaves the target untouched.
void TTargetDdlCommands::start(TargetDdlCommand command, bool copyOnly, bool onlyWithData)
{
    if (!m_frame->mayStart(QString()) || m_runner->isRunning())
        return;
    QListWidget *list =
        onSourceList(command) ? m_frame->lstBoxTablesOrigem : m_frame->lstBoxTablesDest;
    const CommandTexts texts = textsOf(command);
    const QListWidgetItem *current = list->currentItem();
    // Creating tables accepts any selection, whereas the other commands also want the current item
    // to be selected. If rows 1 and 3 are selected and the current row 5 was just deselected with
    // Ctrl, table creation goes on with 1 and 3, but an index command shows its warning.
    const bool selected = command == Command::CreateTables ? !list->selectedItems().isEmpty()
                                                           : current && current->isSelected();
    if (!selected) {
        showWarning(tr(texts.warning));
        list->setFocus();
        return;
    }
    if (texts.question && !askQuestion(tr(texts.question)))
        return;
    // Asked in addition to the command's own question; a refusal cancels the command instead of
    // creating all the tables.
    if (onlyWithData && !askQuestion(tr("Crear sólo tablas con datos?")))
        return;
    if (command == Command::CreateTables) {
        // The schema is chosen before the request reads the creation settings.
        const CurrentConnections &c = currentConnections();
        // The chooser appears only when the engines differ and the target has schemas. Cancelling
        // it ends the command, since the request would otherwise use a schema the user did not
        // confirm.
        if (c.SourceEngineName != c.TargetEngineName && TargetHasSchemas(c.TargetEngineName) &&
            !chooseCreationSchema(m_frame, c.TargetEngineName))
            return;
    }

    TargetDdlRequest request = currentTargetDdlRequest();
    request.command = command;
    request.copyOnly = copyOnly;
    request.onlyWithData = onlyWithData;
    request.trimWorkingSet = &TrimWorkingSet;
    // In list order, counts after the names dropped.
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            request.tables.append(TfrmFrameGetSetSelTablesConv::itemTableName(list->item(row)));
    // The whole target list goes along, selected or not, next to the tables to work on.
    for (int row = 0; row < m_frame->lstBoxTablesDest->count(); ++row)
        request.targetTables.append(
            TfrmFrameGetSetSelTablesConv::itemTableName(m_frame->lstBoxTablesDest->item(row)));

    // Only commands that change which tables exist or how many rows they hold make the lists
    // stale, and a copy-only run does not count as one. The value must be set before launch,
    // because finished reads it.
    m_refreshAfter =
        !copyOnly && (command == Command::CreateTables || command == Command::DropTables ||
                      command == Command::DeleteData || command == Command::TruncateData);
    launch(request, copyOnly && command == Command::CreateTables ? tr("Scripts")
                                                                 : tr("Ocorrências"));
}

// Takes its tables from the project's rows instead of the list boxes and asks no question. With
// currentOnly a single table is sent and reportNoTriggers is switched on; without it, all rows are
// sent and the report stays off.
void TTargetDdlCommands::switchTriggersOfRows(bool enable, bool currentOnly)
{
    if (!m_frame->mayStart(QString()) || m_runner->isRunning())
        return;
    TMemTable &rows = DMTolvaren()->ProjectTables().cdsConvTabelas();
    const QString field = QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO");
    TargetDdlRequest request = currentTargetDdlRequest();
    request.command = enable ? Command::EnableTriggers : Command::DisableTriggers;
    request.reportNoTriggers = currentOnly;
    if (currentOnly) {
        if (!rows.IsEmpty())
            request.tables.append(rows.FieldValue(field).toString().trimmed());
    } else {
        // Reading by row index leaves the cursor alone, so the user's current row in the grid does
        // not move.
        for (int row = 0; row < rows.RecordCount(); ++row)
            request.tables.append(rows.valueAt(row, rows.FieldIndex(field)).toString().trimmed());
    }
    // Rows without a target table give an empty name, and an empty QString equals a null one, so
    // they are removed here. "CLIENTE", "" and "PEDIDO" become two tables.
    request.tables.removeAll(QString());
    // Switching triggers changes neither the tables nor their row counts, and a value left from an
    // earlier run must not cause a refresh.
    m_refreshAfter = false;
    launch(request, tr("Ocorrências"));
}

// The log window, its busy mark and the button lock are in place before the runner starts, so the
// first lines have somewhere to go and no second command slips in. If the runner refuses to start,
// the mark and the lock are taken back here, because the normal release happens in finished.
void TTargetDdlCommands::launch(TargetDdlRequest request, const QString &title)
{
    m_log = m_frame->OpenOccurrencesWindow();
    m_log->setWindowTitle(title);
    // Tag is 1 while the run lasts; finished or a refused start sets it back to 0.
    m_log->Tag = 1;
    m_frame->TravarBtn(false);
    if (!m_runner->start(request)) {
        m_log->Tag = 0;
        m_frame->TravarBtn(true);
    }
}

// Counterpart of launch: releases the window and the buttons first and then reloads the lists if
// start asked for it. The result is not read here, as the messages have already arrived through
// the line signal.
void TTargetDdlCommands::finished(const TargetDdlResult &)
{
    if (m_log)
        m_log->Tag = 0;
    m_frame->TravarBtn(true);
    if (m_refreshAfter)
        m_frame->RefreshTableLists();
}

// Must run after the frame has created its buttons and actions and connected its own handlers,
// since it looks them up and removes those connections. The returned object belongs to the frame.
TTargetDdlCommands *installTargetDdlCommands(TfrmFrameGetSetSelTablesConv *frame)
{
    auto *commands = new TTargetDdlCommands(frame);
    const auto wire = [&](QObject *sender, const char *signal, Command command, bool copyOnly) {
        // The frame answers these with "not available" until now: that answer goes.
        QObject::disconnect(sender, signal, frame, nullptr);
        // The sender's real type decides which signal is connected; an object that is neither an
        // action nor a push button loses its old handler and gets no new one. The lambdas copy the
        // command and the flag, because they outlive this function.
        if (auto *action = qobject_cast<QAction *>(sender))
            QObject::connect(action, &QAction::triggered, commands,
                             [commands, command, copyOnly] { commands->start(command, copyOnly); });
        else if (auto *button = qobject_cast<QPushButton *>(sender))
            QObject::connect(button, &QPushButton::clicked, commands, [commands, command] {
                // The Ctrl key is read at the moment of the click: a plain click creates all
                // selected tables, while Ctrl with the click asks for only those with data.
                commands->start(command, false,
                                QApplication::keyboardModifiers() & Qt::ControlModifier);
            });
    };
    wire(frame->btnCriar, SIGNAL(clicked(bool)), Command::CreateTables, false);
    // Maps the frame's action names to commands; copyOnly marks the entries that deliver the
    // script. The names are lookup keys and must match the frame's letter for letter, and they are
    // no guide to the effect: the one ending in Disabel1 begins with Ativar yet runs
    // DisableChecks.
    const struct
    {
        const char *name;
        Command command;
        bool copyOnly;
    } items[] = {
        {"CopiarDDL1", Command::CreateTables, true},
        {"CriarForeignKeyTabelasSelecionadas1", Command::ForeignKeys, false},
        {"CopiarDDLCreateForeignKeyTabelasSelecionas1", Command::ForeignKeys, true},
        {"CriarIndicesUniquesTabelasSelecionadasDestino1", Command::Indexes, false},
        {"CopiarDDLCreateIndexUniqueTabelasSelecionadas1", Command::Indexes, true},
        {"CriarAutoIncrementoTabelasSelecionadasDestino1", Command::AutoIncrements, false},
        {"CopiarDDLCreateAutoIncrementoTabelasSelecionas1", Command::AutoIncrements, true},
        {"ConverterComentriosTabelascamposTabelasSelecionadas1", Command::Comments, false},
        {"CopiarDDLCommentsTabelasSelecionadas1", Command::Comments, true},
        {"RemoverTabela1", Command::DropTables, false},
        {"RemoverForeignKeyTabelasSelecionadasDropConstraint1", Command::DropForeignKeys, false},
        {"RemoverIndicesUniquesTabelasSelecionadasDropIndexUnique1", Command::DropIndexes, false},
        {"LimparDadosTabelasSelecionadas1", Command::DeleteData, false},
        {"ExcluirDadosTabelassSelecionadasTruncateTable1", Command::TruncateData, false},
        {"AtivarTriggerDest", Command::EnableTriggers, false},
        {"DesativarTriggerDest", Command::DisableTriggers, false},
        {"AtivarForeignKeyTabelasSelecionadasEnable1", Command::EnableChecks, false},
        {"AtivarForeignKeyTabelasSelecionadasDisabel1", Command::DisableChecks, false},
    };
    // An action the frame does not have is skipped without a message, so a mistyped name shows up
    // only as a menu entry that keeps its old handler.
    for (const auto &item : items)
        if (QAction *action = frame->action(QLatin1String(item.name)))
            wire(action, SIGNAL(triggered(bool)), item.command, item.copyOnly);
    // The grid's commands on the project's rows.
    const auto own = [&](const char *name, const std::function<void()> &handler) {
        // Handlers connected here do not pass through start, so the mayStart check is put in front
        // of them, with the action's own name. The handler is copied into the connection and stays
        // valid after this function returns.
        if (QAction *action = frame->action(QLatin1String(name))) {
            QObject::disconnect(action, SIGNAL(triggered(bool)), frame, nullptr);
            QObject::connect(action, &QAction::triggered, commands, [frame, handler, action] {
                if (frame->mayStart(action->objectName()))
                    handler();
            });
        }
    };
    own("LimparConfiguraesTabela1", [frame] { clearCreationSettings(frame); });
    own("SubstituirTiposdeCamposTabelasSelecionadas1", [frame] {
        QListWidget *list = frame->lstBoxTablesOrigem;
        const QListWidgetItem *current = list->currentItem();
        // Looks at the current item as well as its selection, as start does for commands other
        // than table creation.
        if (!current || !current->isSelected()) {
            showWarning(QCoreApplication::translate("tolvaren::TTargetDdlCommands", "Selecione pelo menos uma Tabela para Substituir os "
                                       "Tipos de Campos."));
            list->setFocus();
            return;
        }
        QStringList tables;
        // Walks the rows instead of asking for selectedItems, so the tables come in list order and
        // not in the order of the clicks.
        for (int row = 0; row < list->count(); ++row)
            if (list->item(row)->isSelected())
                tables.append(TfrmFrameGetSetSelTablesConv::itemTableName(list->item(row)));
        // The top-level window becomes the owner, so the dialogs are modal to the whole window and
        // not just to the embedded frame.
        replaceFieldTypesOf(frame->window(), tables);
    });
    own("ExcluirDadosTabelasSelecionadas1", [] { deleteCurrentRowData(); });
    own("AtivarTrigger1", [commands] { commands->switchTriggersOfRows(true, true); });
    own("DesativarTrigger1", [commands] { commands->switchTriggersOfRows(false, true); });
    // The second argument is false here, so the two entries for all triggers cover all project
    // rows, while the two above act on the current row.
    own("AtivarTodasasTriggersTabelasListabemEnable1",
        [commands] { commands->switchTriggersOfRows(true, false); });
    own("DesativarTodasasTriggersTabelasListabemEnable1",
        [commands] { commands->switchTriggersOfRows(false, false); });
    // The direction is in the second argument and not in the number at the end of the name: the PK
    // entry ending in 1 disables and the one ending in 2 enables, while both FK entries end in 1.
    // All four apply to all the rows.
    own("AtivarDesativarPrimaryKeyTodasTabelasListagem1", [] { setAllDisableFlags("PK", true); });
    own("AtivarDesativarPrimaryKeyTodasTabelasListagem2", [] { setAllDisableFlags("PK", false); });
    own("AtivarDesativarForeignKeyTabelaSelecionada1", [] { setAllDisableFlags("FK", true); });
    own("AtivarDesativarForeignKeyTodasTabelasListagem1", [] { setAllDisableFlags("FK", false); });
    return commands;
}

// Builds the column name from a fixed prefix and the argument: "PK" gives
// ZARN_CONVERSAO_TABELAS_DIS_PK. The flag is negative, so "S" means the key is disabled and "N"
// that it is active. An argument has to match an existing column suffix.
void setAllDisableFlags(const QString &field, bool disable)
{
    TMemTable &rows = DMTolvaren()->ProjectTables().cdsConvTabelas();
    const QString name = QStringLiteral("ZARN_CONVERSAO_TABELAS_DIS_") + field;
    for (rows.First(); !rows.Eof(); rows.Next()) {
        rows.Edit();
        rows.SetFieldValue(name, disable ? QStringLiteral("S") : QStringLiteral("N"));
        rows.Post();
    }
}

// Empties the target table of the current project row, with one question before the DELETE and
// another before the commit. It works directly on the target connection in the calling thread,
// without runner or log window, so messages appear as dialogs.
void deleteCurrentRowData()
{
    TMemTable &rows = DMTolvaren()->ProjectTables().cdsConvTabelas();
    const QString warning = QCoreApplication::translate("tolvaren::TTargetDdlCommands", "Selecione uma Tabela para Excluir os Dados.");
    if (rows.IsEmpty()) {
        showWarning(warning);
        return;
    }
    const QString table =
        rows.FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO")).toString().trimmed();
    if (!askQuestion(QCoreApplication::translate("tolvaren::TTargetDdlCommands", "Deseja Realmente Remover(Limpar) os Dados da Tabela: [%1]?").arg(table)))
        return;
    // A row can exist without a target table; going on would leave the DELETE without a table
    // name.
    if (table.isEmpty()) {
        showWarning(warning);
        return;
    }
    const CurrentConnections &current = currentConnections();
    // The false argument keeps Qt from opening the connection by itself; whether it is open is
    // tested before the transaction starts.
    QSqlDatabase db = QSqlDatabase::database(
        sideConnectionName(1, current.TargetEngineName, current.TargetEngineVersion), false);
    const QString engine = current.TargetEngineName;
    QString sql = QStringLiteral("DELETE FROM ") + sqlTableName(engine, table);
    // Oracle rejects a trailing semicolon in a single statement sent through the driver, since
    // there it is a separator of client tools and not part of the SQL.
    if (engine != QLatin1String("Oracle"))
        sql += u';';
    // The rows stay until the user confirms: the DELETE runs in a transaction of its own.
    if (!db.isOpen() || !db.transaction()) {
        showError(QCoreApplication::translate("tolvaren::TTargetDdlCommands", "Tabela: ") + table + u'\r' + db.lastError().text());
        return;
    }
    QSqlQuery q(db);
    if (!q.exec(sql)) {
        // The error text is kept before the rollback, which is a further database call and could
        // otherwise hide the first cause.
        const QString error = q.lastError().text();
        db.rollback();
        showError(QCoreApplication::translate("tolvaren::TTargetDdlCommands", "Tabela: ") + table + u'\r' + error + u'\r' + sql);
        return;
    }
    // The DELETE has already run at this point, so errors such as a foreign key violation normally
    // show up before the user is asked. The transaction remains open while the question waits, and
    // the locks on the deleted rows are held until it is answered.
    if (!askQuestion(QCoreApplication::translate("tolvaren::TTargetDdlCommands", "Confirma Transação?"))) {
        db.rollback();
        showInformation(QCoreApplication::translate("tolvaren::TTargetDdlCommands", "Transação Abortada."));
        return;
    }
    // A commit can still fail, for instance on constraints that are checked only at the end of the
    // transaction. The error is read before the rollback, because lastError of the connection
    // reflects its latest operation.
    if (!db.commit()) {
        const QString error = db.lastError().text();
        db.rollback();
        showError(error);
        return;
    }
    showInformation(QCoreApplication::translate("tolvaren::TTargetDdlCommands", "Transação Confirmada."));
}

// Removes the stored creation settings of the selected source tables from the current project,
// after which those tables show and use the defaults derived from the source again. Only the
// repository is touched, not the source or the target database.
void clearCreationSettings(TfrmFrameGetSetSelTablesConv *frame)
{
    // The check is made here too, so a direct call is held back in the same way as one from the
    // menu.
    if (!frame->mayStart(QStringLiteral("LimparConfiguraesTabela1")))
        return;
    QListWidget *list = frame->lstBoxTablesOrigem;
    const QListWidgetItem *current = list->currentItem();
    if (!current || !current->isSelected()) {
        showWarning(QCoreApplication::translate("tolvaren::TTargetDdlCommands", "Selecione uma Tabela para Remover as Configurações."));
        list->setFocus();
        return;
    }
    if (!askQuestion(QCoreApplication::translate("tolvaren::TTargetDdlCommands", "Deseja Realmente Limpar as Configurações de Campos das "
                                    "Tabelas Selecionadas?")))
        return;
    QStringList tables;
    // itemTableName strips the row count from the item text; the settings are stored under the
    // bare table name, so the displayed text would match nothing.
    for (int row = 0; row < list->count(); ++row)
        if (list->item(row)->isSelected())
            tables.append(TfrmFrameGetSetSelTablesConv::itemTableName(list->item(row)));
    // All or nothing, and the success only when it is one.
    try {
        // The selected tables go in a single call and not one by one, so a failure cannot leave
        // part of the selection cleared.
        ClearTableCreationSettings(repositoryConnection(), currentConnections().CurrentProjectId,
                                   tables);
    } catch (const Error &error) {
        showError(error.message());
        return;
    }
    showInformation(QCoreApplication::translate("tolvaren::TTargetDdlCommands", "Configurações Removidas Com Sucesso."));
}

} // namespace tolvaren
