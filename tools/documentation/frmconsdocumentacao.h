#pragma once

#include <QDialog>
#include <memory>

class QPushButton;
class QToolButton;

namespace tolvaren {

class TDataGrid;
class TMemTable;

// The documents of one project ("Consulta Documentação -> " + project): new, edit, delete,
// the register of standard documents and the refresh of the list.
class TfrmConsDocumentacao : public QDialog
{
    Q_OBJECT

public:
    TfrmConsDocumentacao(QWidget *owner, const QString &projectName, int projectId);
    ~TfrmConsDocumentacao() override;

    void LoadDocumentList();
    void btnNovoDocClick();
    void btnEditarDocClick();
    void btnExcluirDocClick();
    void openStandardDocuments();

    // The list: ZARN_TITULO, ZARN_CONVERSAO, ZARN_DATA_DOCUMENTO, ZARN_DOCUMENTACAO_ID.
    TMemTable &documents() const { return *m_rows; }

    TDataGrid *cxGridDocumentos = nullptr;
    QPushButton *btnNovoDoc = nullptr;
    QPushButton *btnEditarDoc = nullptr;
    QPushButton *btnExcluirDoc = nullptr;
    QToolButton *btnDocPadrao = nullptr;
    QPushButton *btnAtualizar = nullptr;
    QPushButton *btnFechar = nullptr;

private:
    bool hasCurrentRow() const;

    int m_projectId;
    std::unique_ptr<TMemTable> m_rows;
};

} // namespace tolvaren
