/*
 * Turns a JSON text into a tree of items for display. One overload picks the text from a
 * connection and hands it to the other, which clears the tree, adds the top item, parses the text
 * and walks the value recursively. Items for object or array members keep the bare name in
 * Qt::UserRole, while their visible text is the quoted name.
 */
#include "jsontreeview.h"

#include "common/error.h"
#include "documents/couchconnection.h"
#include "load/jsonvalue.h"

#include <functional>
#include <QTreeWidget>

namespace tolvaren {

namespace {

const QString kRootMark = QStringLiteral("rootmain");

} // namespace

void SetJSONTreeView(QTreeWidget *tree, const QString &documentJson, const QString &documentId)
{
    tree->clear();
    auto *top = new QTreeWidgetItem(tree, {documentId.trimmed().isEmpty() ? QStringLiteral("{Preeview}")
                                                                           : QLatin1Char('{') + documentId + QLatin1Char('}')});
    top->setData(0, Qt::UserRole, kRootMark);
    TJsonValue document;
    try {
        // The top item is already in place, so a text that fails to parse still leaves the id on
        // view.
        document = parseJson(documentJson);
    } catch (const Error &) {
        return;
    }
    if (!document.isObject())
        return;
    // Each value hangs under the node of the member that holds it; the elements of an array
    // (an object's members too) hang under the array's node.
    std::function<void(QTreeWidgetItem *, const TJsonValue &)> fill = [&](QTreeWidgetItem *parent,
                                                                            const TJsonValue &value) {
        // Only scalar elements get an item of their own: {"a":[{"x":1},{"x":2},3]} gives the node
        // "a" with the children x: 1, x: 2 and 3.
        if (value.isArray()) {
            for (const TJsonValue &element : value.items()) {
                if (element.isObject() || element.isArray())
                    fill(parent, element);
                else
                    new QTreeWidgetItem(parent, {element.toJson()});
            }
            return;
        }
        for (const auto &[name, member] : value.members()) {
            if (member.isObject() || member.isArray()) {
                auto *node = new QTreeWidgetItem(parent, {TJsonValue::quote(name)});
                node->setData(0, Qt::UserRole, name);
                fill(node, member);
            } else {
                new QTreeWidgetItem(parent, {name + QStringLiteral(": ") + member.toJson()});
            }
        }
    };
    fill(top, document);
    tree->expandAll();
}

void SetJSONTreeView(QTreeWidget *tree, TCouchConnection &couch)
{
    // Fetched before the tree is cleared, so an exception here leaves the old items standing.
    const QString text =
        !couch.DocumentId.trimmed().isEmpty() ? couch.GetDocument(couch.DocumentId) : couch.DocumentJSON;
    SetJSONTreeView(tree, text, couch.DocumentId.trimmed());
}

} // namespace tolvaren
