/*
 * Shows one group's permissions as check marks and saves them. The main menu is read once, in the
 * constructor, into two parallel lists of captions and object names; the check list keeps the same
 * order, so a row's position links its mark to the name it is saved under. Choosing a group clears
 * the marks and sets them again from the stored rows. Saving gathers a row for each listed entry
 * and step, checks that security keeps a user while login control is on, and passes all the rows
 * on in one call.
 */
#include "frmpermissao.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "dialogparts.h"
#include "lookupcombo.h"
#include "menupermissions.h"
#include "repository/repositoryrows.h"
#include "security/accesscontrol.h"
#include "security/permissions.h"
#include "settings/configtable.h"
#include "windowhelpers.h"

#include <QAction>
#include <QCheckBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenuBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace tolvaren {

TfrmPermissao::TfrmPermissao(QMenuBar *mainMenu, QWidget *owner, QSqlDatabase repository)
    : QDialog(owner), TfrmComum(this),
      m_db(repository.isValid() ? repository : repositoryConnection())
{
    setObjectName(QStringLiteral("frmPermissao"));
    m_lblGrupo = new QLabel(this);
    LookupComboGrupo = new TLookupCombo(this);
    LookupComboGrupo->setObjectName(QStringLiteral("LookupComboGrupo"));
    m_stepsBox = new QGroupBox(this);
    auto *stepsLayout = new QGridLayout(m_stepsBox);
    // The object name is also the name the step's permission is stored under, so it must stay as
    // StepPermissionName gives it. The boxes fill three columns: i = 4 lands in row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        steps[i] = new QCheckBox(m_stepsBox);
        steps[i]->setObjectName(StepPermissionName(i + 1));
        stepsLayout->addWidget(steps[i], i / 3, i % 3);
    }
    m_menuBox = new QGroupBox(this);
    chkListBMenu = new QListWidget(m_menuBox);
    chkListBMenu->setObjectName(QStringLiteral("chkListBMenu"));
    // With this policy Qt builds the context menu from the actions added to the list, so no menu
    // handler is needed.
    chkListBMenu->setContextMenuPolicy(Qt::ActionsContextMenu);
    m_allowAll = new QAction(chkListBMenu);
    m_denyAll = new QAction(chkListBMenu);
    chkListBMenu->addAction(m_allowAll);
    chkListBMenu->addAction(m_denyAll);
    (new QVBoxLayout(m_menuBox))->addWidget(chkListBMenu);
    btnGravar = makeDialogButton(QStringLiteral("btnGravar"), this);
    btnFechar = makeDialogButton(QStringLiteral("btnFechar"), this);

    auto *top = new QFormLayout;
    top->addRow(m_lblGrupo, LookupComboGrupo);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGravar);
    buttons->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(m_stepsBox);
    layout->addWidget(m_menuBox, 1);
    layout->addLayout(buttons);

    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(m_allowAll, &QAction::triggered, this, [this] { checkAll(true); });
    connect(m_denyAll, &QAction::triggered, this, [this] { checkAll(false); });
    SetTranslatePermissao();

    // FormShow: the menu as it is now, then the groups.
    if (mainMenu) {
        // The last argument selects captions or object names. Both calls must walk the same menu,
        // or the positions of the two lists would no longer match. Without a menu both stay empty
        // and only the steps can be edited.
        ListMenuItems(mainMenu, m_captions, 0);
        ListMenuItems(mainMenu, m_names, 1);
    }
    reloadMenuList();
    try {
        BindLookupComboToSql(QStringLiteral("SELECT ZARN_GRUPO_ID, ZARN_GRUPO_NOME FROM ZARN_GRUPO "
                                            "ORDER BY ZARN_GRUPO_NOME"),
                             LookupComboGrupo, m_db);
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
    }
    // No group is chosen at first, so that one has to be picked on purpose. The signal is
    // connected only after this, so neither filling the combo nor this reset loads any
    // permissions.
    LookupComboGrupo->setCurrentIndex(-1);
    connect(LookupComboGrupo, &QComboBox::currentIndexChanged, this, [this] { LookupComboGrupoClick(); });
    resize(520, 560);
}

void TfrmPermissao::SetTranslatePermissao()
{
    m_denyAll->setText(tr("Retirar Todas"));
    m_allowAll->setText(tr("Permitir Todas"));
    m_menuBox->setTitle(tr("Permissão Acesso Menu:"));
    for (int i = 0; i < 6; ++i)
        steps[i]->setText(tr("Etapa %1 de 6").arg(i + 1));
    m_stepsBox->setTitle(tr("Permite Acesso:"));
    btnFechar->setText(tr("&Fechar"));
    btnGravar->setText(tr("&Ok"));
    m_lblGrupo->setText(tr("Selecione um Grupo:"));
    setWindowTitle(tr("Permissão Grupo"));
}

// Builds the items anew from m_captions, all unchecked, so that item i belongs to m_names[i].
void TfrmPermissao::reloadMenuList()
{
    chkListBMenu->clear();
    for (const QString &caption : m_captions) {
        auto *item = new QListWidgetItem(caption, chkListBMenu);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
        item->setCheckState(Qt::Unchecked);
    }
}

// Changes the marks of the menu list only, not the steps; nothing is stored until btnGravarClick.
void TfrmPermissao::checkAll(bool checked)
{
    for (int i = 0; i < chkListBMenu->count(); ++i)
        chkListBMenu->item(i)->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
}

void TfrmPermissao::LookupComboGrupoClick()
{
    // Everything is cleared before the group is looked at: with no group nothing stays marked, and
    // an entry without a stored row shows as denied instead of keeping the last group's mark.
    for (QCheckBox *box : steps)
        box->setChecked(false);
    reloadMenuList();
    const QVariant group = LookupComboGrupo->key();
    if (group.isNull())
        return;
    try {
        for (const GroupPermission &row : LoadGroupPermissions(group.toInt(), m_db)) {
            if (row.kind == MenuPermission) {
                // The position in m_names is the item's row in the list. A stored name that the
                // menu doesn't have gives -1 and is passed over.
                const int at = m_names.indexOf(row.name);
                if (at >= 0)
                    chkListBMenu->item(at)->setCheckState(row.allowed ? Qt::Checked : Qt::Unchecked);
            } else if (row.kind == StepPermission) {
                for (QCheckBox *box : steps) {
                    if (box->objectName() == row.name)
                        box->setChecked(row.allowed);
                }
            }
        }
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
    }
}

void TfrmPermissao::btnGravarClick()
{
    const QVariant group = LookupComboGrupo->key();
    if (group.isNull()) {
        showWarning(tr("Atenção selecione um grupo antes de gravar as permissões"));
        LookupComboGrupo->setFocus();
        return;
    }
    // A key that can't be read as a number becomes 0 and stops the save here, without a message.
    const int groupId = group.toInt();
    if (groupId == 0)
        return;
    QList<GroupPermission> rows;
    QStringList allowed;
    // Unchecked entries are added as well, with `on` false, so that taking a permission away is
    // saved too. The double bound keeps m_names and m_captions within range.
    for (int i = 0; i < chkListBMenu->count() && i < m_names.size(); ++i) {
        const bool on = chkListBMenu->item(i)->checkState() == Qt::Checked;
        rows.append({MenuPermission, m_names.at(i), m_captions.at(i), on});
        if (on)
            allowed << m_names.at(i);
    }
    for (QCheckBox *box : steps)
        rows.append({StepPermission, box->objectName(), box->text(), box->isChecked()});
    try {
        // While login control is on, some user must keep the right to change security.
        const QStringList security = SecurityPermissionNames();
        // The group counts as a security group only if all the security names are checked; one
        // missing is enough to lose it.
        const bool keepsSecurity = std::all_of(security.begin(), security.end(), [&](const QString &n) {
            return allowed.contains(n, Qt::CaseInsensitive);
        });
        const bool controlOn =
            GetConfigValue(QStringLiteral("ATIVA_CONTROLE_USUARIO"), QStringLiteral("N"), m_db, true) ==
            QLatin1String("S");
        // The first call asks whether any security group has a user now, the second whether one
        // other than this group does. If only group 1 qualifies, removing its rights gives true
        // and then false, and is refused; if group 2 also has users, it passes. With no such group
        // at all there is nothing to protect and the save goes on.
        if (controlOn && !keepsSecurity && SecurityGroupHasUser(m_db) &&
            !SecurityGroupHasUser(m_db, groupId)) {
            showWarning(tr("Atenção nenhum outro grupo com usuários tem as permissões de Segurança: "
                           "retirá-las deste grupo impediria qualquer usuário de alterar a "
                           "segurança."));
            return;
        }
        // An error here leaves the dialog open with its marks, so the save can be tried again.
        SaveGroupPermissions(groupId, rows, m_db);
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
        return;
    }
    showInformation(tr("Permissões Gravadas com Sucesso."));
    accept();
}

} // namespace tolvaren
