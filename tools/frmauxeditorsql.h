#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace tolvaren {

class TfrmEditorSQL;

// "Editor SQL": the saved queries of a project, one tab each (tabs at the bottom), with the
// "Mensagens" and "Query Columns" memos they share. Modal; the tabs and their editors go
// with the window, each saving a pending change as it goes.
class TfrmAuxEditorSQL : public QDialog
{
    Q_OBJECT

public:
    TfrmAuxEditorSQL(QWidget *owner, const QString &targetTables, const QString &sourceTables,
                     const QString &targetEngine, const QString &sourceEngine, int projectId);
    ~TfrmAuxEditorSQL() override;

    // Opens one tab per saved query of the project, ordered by id.
    void GetOpenAllSqlEditor(const QString &nameText);
    void NewQuery();
    void DeleteQuery();
    void RenameQuery();
    // The editor of a tab, made when first wanted.
    TfrmEditorSQL *editor(int tab);
    TfrmEditorSQL *currentEditor();
    int queryId(int tab) const;

    int FZarnConversaoId = 0;
    QString FListTabelasOrg;
    QString FListTabelasDest;
    QString FNameFormTabSheetCompl;

    QTabWidget *pgEditores = nullptr;
    QPushButton *btnNovo = nullptr;
    QPushButton *btnExcluir = nullptr;
    QTabWidget *pgMensagens = nullptr;
    QPlainTextEdit *MemoLogErros = nullptr;
    QPlainTextEdit *MemoTipoCampo = nullptr;

private:
    void embed(int id, const QString &name);
};

} // namespace tolvaren
