#pragma once

#include "base/frmcomum.h"

#include <QDialog>

class QDataWidgetMapper;
class QLineEdit;
class QPushButton;
class QSqlTableModel;
class QTableView;

namespace tolvaren {

// The base of register windows: a grid page and an edit page over one repository table.
// Changes are held in the model until Save, which applies them in one step. Editors that
// must not stay empty carry the property "tag" = 1.
class TfrmPadrao : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    explicit TfrmPadrao(QWidget *parent = nullptr);

    // The table the window works on (manual submit); the window does not own it unless it
    // is its child. Selecting it fills the grid.
    void setDataset(QSqlTableModel *model);
    QSqlTableModel *DsPadrao() const { return m_model; }
    // Binds an editor of the edit page to a column of the table.
    void mapEditor(QWidget *editor, const QString &column, const QByteArray &property = {});

    bool isEditing() const { return m_state != State::Browse; }
    bool isInserting() const { return m_state == State::Insert; }
    // The value of a column in the row being edited, as typed so far.
    QVariant fieldValue(const QString &column) const;
    void setFieldValue(const QString &column, const QVariant &value);

    QTableView *cxGridPadrao() const { return m_grid; }
    QWidget *pnlGrid() const { return m_gridPage; }
    QWidget *pnCamposEdt() const { return m_editPage; }
    QPushButton *btnGravar() const { return m_save; }
    QPushButton *btnNovo() const { return m_new; }
    QPushButton *btnAlterar() const { return m_alter; }
    QPushButton *btnExcluir() const { return m_delete; }
    QPushButton *btnFechar() const { return m_close; }
    QPushButton *btnCancelar() const { return m_cancel; }

    // The button handlers; descendants replace them and call these.
    virtual void btnNovoClick();
    virtual void btnAlterarClick();
    virtual void btnGravarClick();
    virtual void btnCancelarClick();
    virtual void btnExcluirClick();
    void btnFecharClick();
    void cxGridPadraoDBTableView1DblClick();

    // The first empty editor with tag 1 is brought forward and focused, with the warning
    // "O campo em foco não pode ser nulo!"; false then.
    bool ValidateRequiredFields();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    void DsPadraoStateChange();

private:
    enum class State { Browse, Edit, Insert };
    void setState(State state);
    int currentRow() const;
    bool canClose();
    void TranslateRegisterButtons();

    QSqlTableModel *m_model = nullptr;
    QDataWidgetMapper *m_mapper;
    QTableView *m_grid;
    QWidget *m_gridPage;
    QWidget *m_editPage;
    QPushButton *m_save;
    QPushButton *m_new;
    QPushButton *m_alter;
    QPushButton *m_delete;
    QPushButton *m_close;
    QPushButton *m_cancel;
    QList<QPair<QLineEdit *, int>> m_displayOnly;
    State m_state = State::Browse;
    int m_editRow = -1;
};

} // namespace tolvaren
