#pragma once

#include <QDialog>
#include <functional>

class QPushButton;

namespace tolvaren {

class TRichTextEditor;

// The editor of one project document ("Editando Documento: " + title). A new document (id 0)
// is written the first time it is saved or closed, also when empty; later saves ask first
// when there are changes. A template can replace the content ("Carregar Documento Padrão.").
class TfrmEditorDocumentos : public QDialog
{
    Q_OBJECT

public:
    TfrmEditorDocumentos(QWidget *owner, const QString &title, int documentId, int projectId);

    void LoadDocument(int documentId);
    // Stores the document as the rules above say; false when writing it failed (shown).
    bool SaveDocument();
    void LoadStandardDocument();

    // The stored row's id; 0 while the document has not been written.
    int documentId() const { return m_documentId; }

    TRichTextEditor *WPRichText = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCarregarPadrao = nullptr;
    QPushButton *btnFechar = nullptr;

public slots:
    void reject() override;

private:
    QString m_title;
    int m_documentId = 0;
    int m_projectId = 0;
};

} // namespace tolvaren
