#pragma once

#include "ddl/targetddljob.h"

#include <QObject>
#include <QPointer>

namespace tolvaren {

class TfrmAuxOcorrencia;
class TfrmFrameGetSetSelTablesConv;
class TTargetDdlRunner;

// The DDL commands of the mapping step: "Criar &Tabelas" and the copy, create and drop
// items of the two table lists' menus. Each checks the list's selection, asks where the
// command asks, opens a busy occurrences window and runs on a worker; the frame's buttons
// are locked until it ends, and a second command is refused meanwhile.
class TTargetDdlCommands : public QObject
{
    Q_OBJECT

public:
    explicit TTargetDdlCommands(TfrmFrameGetSetSelTablesConv *frame);

    // Starts a command on the tables selected in its list, as its menu item does.
    void start(TargetDdlCommand command, bool copyOnly, bool onlyWithData = false);
    // Switches the triggers of every table of the project (no question), or of the current
    // row's table.
    void switchTriggersOfRows(bool enable, bool currentOnly);
    TTargetDdlRunner *runner() const { return m_runner; }
    // The occurrences window of the last command.
    TfrmAuxOcorrencia *log() const { return m_log; }

private:
    void launch(TargetDdlRequest request, const QString &title);
    void finished(const TargetDdlResult &result);

    TfrmFrameGetSetSelTablesConv *m_frame;
    TTargetDdlRunner *m_runner;
    QPointer<TfrmAuxOcorrencia> m_log;
    bool m_refreshAfter = false;
};

// Wires the commands to the frame's button and menu items by their object names, in place
// of the frame's "not available" answer. Returns the commands object (the frame owns it).
TTargetDdlCommands *installTargetDdlCommands(TfrmFrameGetSetSelTablesConv *frame);

// "Limpar Configurações Tabela Selecionada": the stored creation settings of the selected
// source tables removed, table rows with their field rows, all or none.
void clearCreationSettings(TfrmFrameGetSetSelTablesConv *frame);

// "Excluir Dados Tabela Selecionada": the current row's target table emptied in a
// transaction that the user confirms or aborts after the DELETE ran.
void deleteCurrentRowData();

// Sets ZARN_CONVERSAO_TABELAS_DIS_PK (`field` "PK") or _DIS_FK ("FK") of every table row of
// the project, each row posted on its own.
void setAllDisableFlags(const QString &field, bool disable);

} // namespace tolvaren
