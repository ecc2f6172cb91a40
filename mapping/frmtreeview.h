#pragma once

#include <QDialog>

class QTreeWidget;

namespace tolvaren {

class TCouchConnection;

// The window of one CouchDB document as a tree (SetJSONTreeView), shown modally by the
// mapping step's "Visualizar Dados Tabela" and Ctrl+click on a document.
class TfrmTreeView : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmTreeView(QWidget *parent = nullptr);

    QTreeWidget *TreeView = nullptr;
};

// Reads the document `documentId` through `couch` (connected first when it is not) and shows
// it in the tree window, modally. A document that cannot be read raises Error with the
// server's text; nothing is shown then.
void showCouchDocument(QWidget *parent, TCouchConnection &couch, const QString &documentId);

} // namespace tolvaren
