#pragma once

#include <QString>

class QTreeWidget;

namespace tolvaren {

class TCouchConnection;

// Fills a tree control with a JSON document, members in their order: a top node
// "{" + id + "}" (or "{Preeview}" without an id), a node per object or array member (its
// quoted name), "name: value" per scalar member and the JSON text of scalar array elements.
// Every node hangs under the node of the member that holds it (the members of an object in an
// array under the array's node). A text that is not a JSON object leaves the top node alone.
void SetJSONTreeView(QTreeWidget *tree, const QString &documentJson, const QString &documentId = {});

// The document of the connection: the stored document `DocumentId` when that is set, else the
// text `DocumentJSON`.
void SetJSONTreeView(QTreeWidget *tree, TCouchConnection &couch);

} // namespace tolvaren
