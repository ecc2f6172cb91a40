#pragma once

#include <QDialog>

class QAction;
class QMimeData;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tolvaren {

// The register of user variables: the public and the private group of a project as a tree,
// variables created, altered, deleted and dragged between the groups. With "&Selecionar"
// shown it also picks a variable and hands "@" + name back in FNameVariavel.
class TfrmCadVariaveis : public QDialog
{
    Q_OBJECT

public:
    // `groups`: 0 both, 1 public only, 2 private only.
    TfrmCadVariaveis(QWidget *owner, int projectId, int groups = 0);

    // Group node of a group (1 or 2), nullptr when not shown; variable node by id.
    QTreeWidgetItem *groupNode(int group) const;
    QTreeWidgetItem *variableNode(int id) const;

    void CriarNovaVariavel();
    void AlterarVariavel();
    void ExcluirVariavel();
    void btnSelecionarClick();
    // Moves the variable to the group of `target` (a group or a variable node).
    void moveVariable(QTreeWidgetItem *variable, QTreeWidgetItem *target);

    QTreeWidget *tvVariaveis;
    QPushButton *btnSelecionar;
    QPushButton *btnFechar;
    QAction *actCriar;
    QAction *actAlterar;
    QAction *actExcluir;

    int FZarnConvId;
    int FTipoVar;
    QTreeWidgetItem *FNodeSelAnt = nullptr;
    QTreeWidgetItem *FNArrastaVar = nullptr;
    QString FNameVariavel;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildGroups();
    void loadVariables(QTreeWidgetItem *group);
    void openVariable(int id);
    void updateActions();
    int selectedGroup() const;
    QTreeWidgetItem *draggedVariable(const QMimeData *mime) const;
};

} // namespace tolvaren
