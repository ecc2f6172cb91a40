/*
 * Shows a project's variables as a tree of public and private groups and lets the user create,
 * alter, delete, pick or drag them to another group. Group rows are built first and without
 * children; expanding one loads the variables that are not yet in the tree. Creating and altering
 * run in a separate dialog, and a saved change rebuilds the groups, while deleting and moving
 * update the store and then the single node. Rows of both levels keep their number under one role,
 * so the code tells groups from variables by whether the row has a parent.
 */
#include "frmcadvariaveis.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "frmauxcadvariaveis.h"
#include "guardedaction.h"
#include "sql/editorkeywords.h"
#include "uservariables.h"
#include "variableseditors.h"
#include "waitwindowguard.h"

#include <QAction>
#include <QDataStream>
#include <QDropEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMimeData>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// Holds the group number in a top-level row and the variable id in a child row. The ranges can
// overlap: group 2 and variable 2 both hold 2, so the row's level must be known before the number
// is used.
constexpr int kIdRole = Qt::UserRole;
const QString kItemMime = QStringLiteral("application/x-qabstractitemmodeldatalist");

bool isVariable(const QTreeWidgetItem *item)
{
    return item && item->parent();
}

} // namespace

TfrmCadVariaveis::TfrmCadVariaveis(QWidget *owner, int projectId, int groups)
    : QDialog(owner), FZarnConvId(projectId), FTipoVar(groups)
{
    setObjectName(QStringLiteral("frmCadVariaveis"));
    setWindowTitle(tr("Variáveis"));
    tvVariaveis = new QTreeWidget(this);
    tvVariaveis->setObjectName(QStringLiteral("tvVariaveis"));
    tvVariaveis->setHeaderHidden(true);
    tvVariaveis->setColumnCount(1);
    tvVariaveis->setDragEnabled(true);
    tvVariaveis->setAcceptDrops(true);
    tvVariaveis->setDropIndicatorShown(true);
    tvVariaveis->setDragDropMode(QAbstractItemView::DragDrop);
    tvVariaveis->setDefaultDropAction(Qt::CopyAction);
    tvVariaveis->setContextMenuPolicy(Qt::ActionsContextMenu);
    // Drag events arrive at the viewport and key presses at the tree itself, so eventFilter has to
    // watch both.
    tvVariaveis->viewport()->installEventFilter(this);
    tvVariaveis->installEventFilter(this);
    tvVariaveis->setToolTip(
        tr("Para Inserir uma Nova Variável Você poderá Pressionar a Tecla (Insert)"));

    actCriar = new QAction(tr("Criar Nova Variável"), this);
    actCriar->setShortcut(QKeySequence(Qt::Key_Insert));
    actAlterar = new QAction(tr("Alterar Variável"), this);
    actAlterar->setShortcut(QKeySequence(QStringLiteral("Ctrl+A")));
    actExcluir = new QAction(tr("Excluir Variável"), this);
    actExcluir->setShortcut(QKeySequence(QStringLiteral("Ctrl+Del")));
    for (QAction *action : {actCriar, actAlterar, actExcluir}) {
        // With the default context the shortcuts would work in the whole window; this way the tree
        // must have the focus.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        tvVariaveis->addAction(action);
    }
    connect(actCriar, &QAction::triggered, this, [this] { runGuardedAction([this] { CriarNovaVariavel(); }); });
    connect(actAlterar, &QAction::triggered, this, [this] { runGuardedAction([this] { AlterarVariavel(); }); });
    connect(actExcluir, &QAction::triggered, this, [this] { runGuardedAction([this] { ExcluirVariavel(); }); });

    btnSelecionar = makeDialogButton(this, tr("&Selecionar"), QStringLiteral("btnSelecionar"));
    btnSelecionar->setVisible(false);
    btnFechar = makeDialogButton(this, tr("&Fechar"), QStringLiteral("btnFechar"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnSelecionar);
    buttons->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(tvVariaveis, 1);
    layout->addLayout(buttons);
    resize(360, 420);

    connect(btnSelecionar, &QPushButton::clicked, this, [this] { btnSelecionarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(tvVariaveis, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *item) {
        FNodeSelAnt = item;
        runGuardedAction([this, item] { loadVariables(item); });
    });
    connect(tvVariaveis, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *item) { FNodeSelAnt = item; });
    connect(tvVariaveis, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem *item) {
        if (isVariable(item))
            runGuardedAction([this] { AlterarVariavel(); });
    });
    connect(tvVariaveis, &QTreeWidget::currentItemChanged, this, [this] { updateActions(); });
    // Comes last because selecting the first group leads to updateActions, which needs the actions
    // created above.
    buildGroups();
}

// Shows both groups when FTipoVar is 0, otherwise the one with that number. All variable rows
// disappear and come back when a group is expanded.
void TfrmCadVariaveis::buildGroups()
{
    tvVariaveis->clear();
    // clear() deletes the nodes, so pointers to them must not outlive it.
    FNodeSelAnt = nullptr;
    FNArrastaVar = nullptr;
    const QList<QPair<int, QString>> rows{{1, tr("Variáveis Públicas")},
                                          {2, tr("Variávies Privadas")}};
    for (const auto &[group, caption] : rows) {
        if (FTipoVar != 0 && FTipoVar != group)
            continue;
        auto *node = new QTreeWidgetItem(tvVariaveis, {caption});
        node->setData(0, kIdRole, group);
        // The arrow shows although the group has no children yet; without it the user could not
        // expand the row and nothing would be loaded.
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
        node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDropEnabled);
    }
    tvVariaveis->setCurrentItem(tvVariaveis->topLevelItem(0));
    updateActions();
}

QTreeWidgetItem *TfrmCadVariaveis::groupNode(int group) const
{
    for (int i = 0; i < tvVariaveis->topLevelItemCount(); ++i) {
        if (tvVariaveis->topLevelItem(i)->data(0, kIdRole).toInt() == group)
            return tvVariaveis->topLevelItem(i);
    }
    return nullptr;
}

// Searches loaded rows only, so nullptr can also mean that no group has been expanded yet.
QTreeWidgetItem *TfrmCadVariaveis::variableNode(int id) const
{
    for (int i = 0; i < tvVariaveis->topLevelItemCount(); ++i) {
        QTreeWidgetItem *group = tvVariaveis->topLevelItem(i);
        for (int j = 0; j < group->childCount(); ++j) {
            if (group->child(j)->data(0, kIdRole).toInt() == id)
                return group->child(j);
        }
    }
    return nullptr;
}

// Reads the whole project, not one group, and adds what the tree lacks. The check by id keeps
// repeated expanding from adding duplicates and leaves existing nodes, and pointers to them, in
// place.
void TfrmCadVariaveis::loadVariables(QTreeWidgetItem *group)
{
    Q_UNUSED(group);
    const QList<UserVariable> rows = TUserVariables().list(FZarnConvId);
    for (const UserVariable &v : rows) {
        if (variableNode(v.id))
            continue;
        // A variable of a group that is not shown stays out of the tree.
        QTreeWidgetItem *parent = groupNode(v.group);
        if (!parent)
            continue;
        auto *node = new QTreeWidgetItem(parent, {v.name});
        node->setData(0, kIdRole, v.id);
        node->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsDropEnabled);
    }
}

void TfrmCadVariaveis::updateActions()
{
    const bool variable = isVariable(tvVariaveis->currentItem());
    actAlterar->setEnabled(variable);
    actExcluir->setEnabled(variable);
}

int TfrmCadVariaveis::selectedGroup() const
{
    QTreeWidgetItem *item = tvVariaveis->currentItem();
    if (isVariable(item))
        item = FNodeSelAnt ? FNodeSelAnt : item->parent();
    return item ? item->data(0, kIdRole).toInt() : 1;
}

// Clears the completion list whether or not the user saved, but rebuilds the tree only after a
// save, so cancelling keeps the expanded groups and the selection.
void TfrmCadVariaveis::openVariable(int id)
{
    TfrmAuxCadVariaveis window(this, id, FZarnConvId, selectedGroup());
    const bool saved = execModal(window) == QDialog::Accepted;
    // The editors' completion lists name the variables.
    sqlStyler().completion.clear();
    if (saved)
        buildGroups();
}

void TfrmCadVariaveis::CriarNovaVariavel()
{
    openVariable(0);
}

void TfrmCadVariaveis::AlterarVariavel()
{
    QTreeWidgetItem *item = tvVariaveis->currentItem();
    // Without this check a group row would pass its number, 1 or 2, as a variable id.
    if (isVariable(item))
        openVariable(item->data(0, kIdRole).toInt());
}

void TfrmCadVariaveis::ExcluirVariavel()
{
    QTreeWidgetItem *item = tvVariaveis->currentItem();
    if (!item)
        return;
    if (!askQuestion(tr("Deseja Realmente Excluir a Variavel (%1)?").arg(item->text(0).trimmed())))
        return;
    if (!isVariable(item))
        return;
    // The stored variable goes first: if remove throws, the row stays in the tree. The drag
    // pointer is reset before the node is freed, as it would otherwise point to deleted memory.
    TUserVariables().remove(item->data(0, kIdRole).toInt());
    if (FNArrastaVar == item)
        FNArrastaVar = nullptr;
    delete item;
    updateActions();
}

// Leaves the choice in FNameVariavel with a leading @: CODIGO becomes @CODIGO. The field is
// cleared first, so after a refused click no older name remains.
void TfrmCadVariaveis::btnSelecionarClick()
{
    FNameVariavel.clear();
    QTreeWidgetItem *item = tvVariaveis->currentItem();
    if (!isVariable(item)) {
        showWarning(tr("Selecione uma variável."));
        return;
    }
    FNameVariavel = u'@' + item->text(0).trimmed();
    accept();
}

// A drop on a variable means its group. The store is updated before the tree, so an exception in
// move leaves the node where it was. The node itself is re-parented, which keeps its id and puts
// it at the end of the target group.
void TfrmCadVariaveis::moveVariable(QTreeWidgetItem *variable, QTreeWidgetItem *target)
{
    if (!isVariable(variable) || !target)
        return;
    QTreeWidgetItem *group = isVariable(target) ? target->parent() : target;
    const int groupId = group->data(0, kIdRole).toInt();
    TUserVariables().move(variable->data(0, kIdRole).toInt(), groupId, FZarnConvId);
    variable->parent()->removeChild(variable);
    group->addChild(variable);
    tvVariaveis->setCurrentItem(variable);
}

// Reads the id of the first dragged item and looks it up in this tree, so the result is a loaded
// variable or nullptr. Foreign or cut-off data gives nullptr.
QTreeWidgetItem *TfrmCadVariaveis::draggedVariable(const QMimeData *mime) const
{
    // The tree's own drag data: row, column and the item's roles, the id among them.
    if (!mime || !mime->hasFormat(kItemMime))
        return nullptr;
    QByteArray data = mime->data(kItemMime);
    QDataStream stream(&data, QIODevice::ReadOnly);
    int row = 0;
    int column = 0;
    QMap<int, QVariant> roles;
    stream >> row >> column >> roles;
    if (stream.status() != QDataStream::Ok || !roles.contains(kIdRole))
        return nullptr;
    QTreeWidgetItem *item = variableNode(roles.value(kIdRole).toInt());
    // A group's id could equal a variable's: only a variable's caption matches it too.
    return item && item->text(0) == roles.value(Qt::DisplayRole).toString() ? item : nullptr;
}

// Returning true ends an event here; false lets the tree handle it as usual.
bool TfrmCadVariaveis::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == tvVariaveis && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && isVariable(tvVariaveis->currentItem())) {
            runGuardedAction([this] { AlterarVariavel(); });
            // Consumed so that Enter does not travel on to the dialog, where it can press a
            // button.
            return true;
        }
        return false;
    }
    if (watched != tvVariaveis->viewport())
        return false;
    switch (event->type()) {
    case QEvent::DragEnter:
    case QEvent::DragMove: {
        auto *drag = static_cast<QDropEvent *>(event);
        FNArrastaVar = draggedVariable(drag->mimeData());
        // A drop is accepted only over a row; empty space has no group to move to.
        if (FNArrastaVar && tvVariaveis->itemAt(drag->position().toPoint())) {
            drag->setDropAction(Qt::CopyAction);
            drag->accept();
        } else {
            drag->ignore();
        }
        return true;
    }
    case QEvent::Drop: {
        auto *drop = static_cast<QDropEvent *>(event);
        QTreeWidgetItem *variable = draggedVariable(drop->mimeData());
        QTreeWidgetItem *target = tvVariaveis->itemAt(drop->position().toPoint());
        // The tree must not move or remove rows itself: the node is moved here.
        drop->setDropAction(Qt::CopyAction);
        drop->accept();
        if (variable && target)
            runGuardedAction([&] { moveVariable(variable, target); });
        FNArrastaVar = nullptr;
        return true;
    }
    default:
        return false;
    }
}

} // namespace tolvaren
