#pragma once

#include "repository/repositoryupgrade.h"

#include <QDialog>
#include <QSqlDatabase>

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace tolvaren {

// The version window ("Atualizações"): the list of upgrade steps that ran or are recorded,
// with the commands to run a step again or to mark it as done. The work is
// TRepositoryUpgrade's; the window lists what it reports.
class TfrmMostraAtualizacoes : public QDialog, public RepositoryUpgradeView
{
    Q_OBJECT

public:
    explicit TfrmMostraAtualizacoes(QSqlDatabase db, QWidget *parent = nullptr);

    // The program's single instance, made by the first caller and kept until it ends.
    static TfrmMostraAtualizacoes *instance(QSqlDatabase db);

    // After connecting to a repository: empties the list, runs every pending step with the
    // close button disabled, and tells whether any step ran (the caller then shows the
    // window modally).
    bool runUpgrade();
    // The "&Versões" command: the recorded history, newest first.
    void LoadVersionHistory();
    void clearList();

    void SetTranslateMostraAtualizacoes();

    // The window's two commands on the selected row.
    void reprocessSelected();
    void markSelectedExecuted();

    // RepositoryUpgradeView
    void setStatusText(const QString &text) override;
    void AddVersionListItem(const VersionListItem &item) override;

    QTreeWidget *AdvListView1() const { return m_list; }
    QLabel *pnCheckVersao() const { return m_status; }
    QPushButton *btnFechar() const { return m_close; }
    QAction *actReprocessar() const { return m_reprocess; }
    QAction *actMarcarExecutada() const { return m_markExecuted; }

protected:
    void showEvent(QShowEvent *event) override;

private:
    int selectedStep() const;

    TRepositoryUpgrade m_upgrade;
    QTreeWidget *m_list;
    QLabel *m_status;
    QPushButton *m_close;
    QMenu *m_menu;
    QAction *m_reprocess;
    QAction *m_markExecuted;
};

} // namespace tolvaren
