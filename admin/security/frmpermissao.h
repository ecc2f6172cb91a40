#pragma once

#include "base/frmcomum.h"

#include <QDialog>
#include <QSqlDatabase>
#include <QStringList>

class QCheckBox;
class QGroupBox;
class QLabel;
class QListWidget;
class QMenuBar;
class QPushButton;

namespace tolvaren {

class TLookupCombo;

// What a group may use: the main-menu entries (a check list built from the main menu) and the
// six wizard steps. Each entry is saved under its own object name, so two entries with the
// same caption keep their own permissions; rows are updated in place once they exist.
class TfrmPermissao : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    TfrmPermissao(QMenuBar *mainMenu, QWidget *owner, QSqlDatabase repository = {});

    TLookupCombo *LookupComboGrupo = nullptr;
    QCheckBox *steps[6] = {};
    QListWidget *chkListBMenu = nullptr;
    QPushButton *btnGravar = nullptr;
    QPushButton *btnFechar = nullptr;

    // The main menu as listed: captions (indented) and object names, position by position.
    const QStringList &StringListCaption() const { return m_captions; }
    const QStringList &StringListName() const { return m_names; }

    void LookupComboGrupoClick();
    void btnGravarClick();
    // "Permitir Todas" and "Retirar Todas" of the check list's context menu.
    void checkAll(bool checked);

private:
    void SetTranslatePermissao();
    void reloadMenuList();

    QSqlDatabase m_db;
    QStringList m_captions;
    QStringList m_names;
    QLabel *m_lblGrupo = nullptr;
    QGroupBox *m_stepsBox = nullptr;
    QGroupBox *m_menuBox = nullptr;
    QAction *m_allowAll = nullptr;
    QAction *m_denyAll = nullptr;
};

} // namespace tolvaren
