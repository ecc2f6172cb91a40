#pragma once

#include "base/frmcomum.h"
#include "catalog/enginecatalog.h"

#include <QDialog>
#include <memory>

class QLabel;
class QMenu;
class QPushButton;
class QTabWidget;
class QTextEdit;

namespace tolvaren {

class TDataGrid;
class TMemTable;

// "Dicionário de Dados Tabela": the data dictionary of one target table, a rich-text comment
// on the table and a comment per field. The field list follows the table as the target holds
// it each time its page opens; fields that disappeared stay, marked excluded, with their
// comments.
class TfrmDicionarioDados : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    // `tableText` as a list shows it: a suffix from the first "(" on is not part of the name.
    TfrmDicionarioDados(QWidget *owner, TTypeConnection side, const QString &tableText);
    ~TfrmDicionarioDados() override;

    QTabWidget *pgControl = nullptr;
    QLabel *lblComentario = nullptr;
    QTextEdit *edtComentarioTabela = nullptr;
    TDataGrid *cxGridCampos = nullptr;
    QMenu *popupGrid = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancelar = nullptr;

    const QString &tableName() const { return m_table; }
    TMemTable &cdsDicionarioItem() const { return *m_items; }

    void LoadTableComment();
    // False when the repository refused it (shown).
    bool SaveTableComment();
    bool SaveFieldComments();
    void ReuseLastFieldComments();
    void btnOkClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void setTexts();
    void pageChanged(int page);
    void syncAndLoad();

    QString m_table;
    int m_dictionaryId = 0;
    bool m_modified = false;
    std::unique_ptr<TMemTable> m_items;
};

// The dictionary window of a target table, modal.
void showDataDictionary(QWidget *owner, const QString &tableText);

} // namespace tolvaren
