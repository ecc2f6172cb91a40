#include "jsontreeview.h"

#include "common/error.h"
#include "documents/couchconnection.h"
#include "load/jsonvalue.h"

#include <QHash>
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
        document = parseJson(documentJson);
    } catch (const Error &) {
        return;
    }
    if (!document.isObject())
        return;
    // The first node of each text, which later nodes of that parent name hang under.
    QHash<QString, QTreeWidgetItem *> firstOfText;
    auto add = [&](const QString &parentName, const QString &text) {
        QTreeWidgetItem *parent = parentName == kRootMark ? top : firstOfText.value(parentName);
        auto *item = parent ? new QTreeWidgetItem(parent, {text}) : new QTreeWidgetItem(tree, {text});
        if (!firstOfText.contains(text))
            firstOfText.insert(text, item);
        return item;
    };
    QString pendingName;
    int counter = 0;
    WalkJsonObject(
        document,
        [&](const TJsonWalkEvent &event) {
            if (event.name) {
                // Kind 0 an array, 1 an object: a node of their own; scalars wait for their value.
                if (event.kind == 0 || event.kind == 1) {
                    add(event.parentName, TJsonValue::quote(*event.name))->setData(0, Qt::UserRole, *event.name);
                } else {
                    pendingName = *event.name;
                }
                return;
            }
            if (!event.value)
                return;
            if (event.inArray)
                add(event.parentName, event.value->toJson());
            else
                add(event.parentName, pendingName + QStringLiteral(": ") +
                                          (event.value->isNull() ? QStringLiteral("null") : event.value->toJson()));
        },
        QString(), 0, counter, kRootMark, 0);
    tree->expandAll();
}

void SetJSONTreeView(QTreeWidget *tree, TCouchConnection &couch)
{
    const QString text =
        !couch.DocumentId.trimmed().isEmpty() ? couch.GetDocument(couch.DocumentId) : couch.DocumentJSON;
    SetJSONTreeView(tree, text, couch.DocumentId.trimmed());
}

} // namespace tolvaren
