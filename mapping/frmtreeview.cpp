/*
 * Loads one document, turns it into a tree and holds the caller until the tree window is closed.
 */
#include "frmtreeview.h"

#include "documents/couchconnection.h"
#include "jsontreeview.h"
#include "waitwindowguard.h"

#include <QTreeWidget>
#include <QVBoxLayout>

namespace tolvaren {

TfrmTreeView::TfrmTreeView(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("frmTreeView"));
    TreeView = new QTreeWidget(this);
    TreeView->setObjectName(QStringLiteral("TreeView"));
    TreeView->setHeaderHidden(true);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(TreeView);
    resize(520, 600);
}

void showCouchDocument(QWidget *parent, TCouchConnection &couch, const QString &documentId)
{
    if (!couch.Connected())
        couch.SetConnected(true);
    // Read before the window is created, so an Error passes to the caller with nothing on screen.
    // The id serves as window title and is also handed to the tree builder.
    const QString document = couch.GetDocument(documentId);
    TfrmTreeView window(parent);
    window.setWindowTitle(documentId);
    SetJSONTreeView(window.TreeView, document, documentId);
    execModal(window);
}

} // namespace tolvaren
