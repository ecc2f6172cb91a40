/*
 * Edits the rows of ZARN_USUARIO through a table model whose columns are mapped to the editors.
 * The two password boxes stay outside that mapping: their text is checked here and reaches the row
 * only as a hash, set just before TfrmPadrao saves. The button handlers prepare the editors or
 * check the input and then hand over to the base class. Saving an existing user and deleting one
 * both pass through keepsSecurityUser first, and a refusal or an error there stops the action
 * before the base class sees it.
 */
#include "frmcadusuarios.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "frmcadexceptionignore.h"
#include "lookupcombo.h"
#include "repository/repositoryrows.h"
#include "security/accesscontrol.h"
#include "security/permissions.h"
#include "settings/configtable.h"
#include "windowhelpers.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlTableModel>
#include <QTableView>

namespace tolvaren {

// An invalid `repository`, which is also the default argument, falls back to the shared
// repositoryConnection().
TfrmCadUsuarios::TfrmCadUsuarios(QWidget *owner, QSqlDatabase repository)
    : TfrmPadrao(owner), m_db(repository.isValid() ? repository : repositoryConnection())
{
    setObjectName(QStringLiteral("frmCadUsuarios"));
    QWidget *page = pnCamposEdt();
    m_lblCodigo = new QLabel(page);
    edtCodigo = new QLineEdit(page);
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setEnabled(false);
    m_lblGrupo = new QLabel(page);
    LookupComboGrupo = new TLookupCombo(page);
    LookupComboGrupo->setObjectName(QStringLiteral("LookupComboGrupo"));
    LookupComboGrupo->setProperty("tag", 1);
    m_lblLogin = new QLabel(page);
    edtLogin = new QLineEdit(page);
    edtLogin->setObjectName(QStringLiteral("edtLogin"));
    edtLogin->setMaxLength(30);
    edtLogin->setProperty("tag", 1);
    m_lblNome = new QLabel(page);
    edtNome = new QLineEdit(page);
    edtNome->setObjectName(QStringLiteral("edtNome"));
    edtNome->setMaxLength(100);
    edtNome->setProperty("tag", 1);
    m_lblSenha = new QLabel(page);
    edtSenha = new QLineEdit(page);
    edtSenha->setObjectName(QStringLiteral("edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    m_lblConfirma = new QLabel(page);
    edtConfirmaSenha = new QLineEdit(page);
    edtConfirmaSenha->setObjectName(QStringLiteral("edtConfirmaSenha"));
    edtConfirmaSenha->setEchoMode(QLineEdit::Password);
    chkAltSenha = new TDBCheckFlag(page);
    chkAltSenha->setObjectName(QStringLiteral("chkAltSenha"));
    auto *form = new QFormLayout(page);
    form->addRow(m_lblCodigo, edtCodigo);
    form->addRow(m_lblGrupo, LookupComboGrupo);
    form->addRow(m_lblLogin, edtLogin);
    form->addRow(m_lblNome, edtNome);
    form->addRow(m_lblSenha, edtSenha);
    form->addRow(m_lblConfirma, edtConfirmaSenha);
    form->addRow(chkAltSenha);

    // A failed group query is only reported; the window still opens, with the rest of its setup
    // done.
    try {
        BindLookupComboToSql(QStringLiteral("SELECT ZARN_GRUPO_ID, ZARN_GRUPO_NOME FROM ZARN_GRUPO "
                                            "ORDER BY ZARN_GRUPO_NOME"),
                             LookupComboGrupo, m_db);
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
    }
    // The table is named before the sort because fieldIndex looks a column up in the table's
    // record and would give -1 without one.
    auto *model = new QSqlTableModel(this, m_db);
    model->setTable(QStringLiteral("ZARN_USUARIO"));
    model->setSort(model->fieldIndex(QStringLiteral("ZARN_USUARIO_ID")), Qt::AscendingOrder);
    setDataset(model);
    mapEditor(edtCodigo, QStringLiteral("ZARN_USUARIO_ID"));
    // Mapped through the `key` property, so the row takes the group's id and not the group name
    // that the combo displays.
    mapEditor(LookupComboGrupo, QStringLiteral("ZARN_GRUPO_ID"), "key");
    mapEditor(edtLogin, QStringLiteral("ZARN_USUARIO_LOGIN"));
    mapEditor(edtNome, QStringLiteral("ZARN_USUARIO_NOME"));
    mapEditor(chkAltSenha, QStringLiteral("ZARN_USUARIO_ALT_SENHA"), "flag");
    // The hash is nobody's business, not even in the grid.
    cxGridPadrao()->setColumnHidden(model->fieldIndex(QStringLiteral("ZARN_USUARIO_SENHA")), true);
    cxGridPadrao()->setColumnHidden(model->fieldIndex(QStringLiteral("ZARN_USUARIO_ALT_SENHA")), true);
    // Runs after setDataset, because the grid captions are written to the model that DsPadrao()
    // returns.
    SetTranslateCadUsuarios();
    resize(620, 380);
}

void TfrmCadUsuarios::SetTranslateCadUsuarios()
{
    m_lblCodigo->setText(tr("Código:"));
    m_lblGrupo->setText(tr("Selecione um Grupo:"));
    m_lblLogin->setText(tr("Login Usuário:"));
    m_lblNome->setText(tr("Usuário Nome:"));
    m_lblSenha->setText(tr("Senha:"));
    m_lblConfirma->setText(tr("Confirma Senha:"));
    chkAltSenha->setText(tr("Alterar Senha no Próximo Logon?"));
    QSqlTableModel *model = DsPadrao();
    const auto header = [model](const char *column, const QString &caption) {
        model->setHeaderData(model->fieldIndex(QLatin1String(column)), Qt::Horizontal, caption);
    };
    header("ZARN_USUARIO_ID", tr("Código Usuário"));
    header("ZARN_GRUPO_ID", tr("Código Grupo"));
    header("ZARN_USUARIO_LOGIN", tr("Login Usuário"));
    header("ZARN_USUARIO_NOME", tr("Nome Usuário"));
    setWindowTitle(tr("Cadastro de Usuários"));
}

void TfrmCadUsuarios::btnNovoClick()
{
    // Brings back what btnAlterarClick hid: a new user's password needs its confirmation, and the
    // login may be typed.
    m_lblConfirma->show();
    edtConfirmaSenha->show();
    edtSenha->clear();
    edtConfirmaSenha->clear();
    edtLogin->setEnabled(true);
    TfrmPadrao::btnNovoClick();
    // Set after the base call, so that the default goes into the new row and not into the one that
    // was current before.
    setFieldValue(QStringLiteral("ZARN_USUARIO_ALT_SENHA"), QStringLiteral("N"));
    LookupComboGrupo->setKey(QVariant());
    LookupComboGrupo->setFocus();
}

void TfrmCadUsuarios::btnAlterarClick()
{
    // The confirmation is compared only while inserting, so it is hidden here; the password box
    // starts empty, which means no new password.
    m_lblConfirma->hide();
    edtConfirmaSenha->hide();
    edtSenha->clear();
    edtConfirmaSenha->clear();
    edtLogin->setEnabled(false);
    TfrmPadrao::btnAlterarClick();
    LookupComboGrupo->setFocus();
}

void TfrmCadUsuarios::btnGravarClick()
{
    // A password made of blanks alone counts as empty: refused for a new user, ignored for an
    // existing one.
    const QString password = edtSenha->text().trimmed();
    try {
        if (isInserting()) {
            if (password.isEmpty()) {
                showWarning(tr("Informe a Senha."));
                edtSenha->setFocus();
                return;
            }
            const QString login = edtLogin->text().trimmed();
            // The login is looked up only for a new user, as the box is disabled during a change.
            // An empty login skips the lookup.
            if (!login.isEmpty() && LoginTaken(login, m_db)) {
                showWarning(tr("Atenção já existe o usuário cadastro com este nome:") +
                            QStringLiteral(" [") + login + QStringLiteral("]. ") + tr("Verifique."));
                edtLogin->setFocus();
                return;
            }
            if (password != edtConfirmaSenha->text().trimmed()) {
                showWarning(tr("Senha não confere com a confirmação da Senha. Verifique."));
                return;
            }
        }
        // For an existing user the group now chosen in the combo is the one tested, before
        // anything is written to the row.
        if (!isInserting() && !keepsSecurityUser(LookupComboGrupo->key()))
            return;
        // Comes after all the checks, so a refused save leaves the hash in the row as it was.
        if (!password.isEmpty())
            setFieldValue(QStringLiteral("ZARN_USUARIO_SENHA"), HashUserPassword(password));
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
        return;
    }
    // Puts the trimmed login back in the box, so that the saved text is the one LoginTaken looked
    // up: " ana " is checked and stored as "ana".
    edtLogin->setText(edtLogin->text().trimmed());
    TfrmPadrao::btnGravarClick();
    // Still editing after the base call means that the save did not go through; the typed
    // passwords then stay for another try.
    if (!isEditing()) {
        edtSenha->clear();
        edtConfirmaSenha->clear();
    }
}

} // namespace tolvaren

namespace tolvaren {

// Passes at the first condition that makes the change harmless and warns only when none does.
// Errors from the queries go up to the callers, which report them and stop.
bool TfrmCadUsuarios::keepsSecurityUser(const QVariant &newGroup)
{
    const QString control =
        GetConfigValue(QStringLiteral("ATIVA_CONTROLE_USUARIO"), QStringLiteral("N"), m_db, true);
    if (control != QLatin1String("S"))
        return true;
    const int userId = fieldValue(QStringLiteral("ZARN_USUARIO_ID")).toInt();
    // A null group stands for a deletion and can't keep the user in security, so it goes straight
    // to the counts.
    if (!newGroup.isNull() && IsSecurityGroup(newGroup.toInt(), m_db))
        return true;
    // With no security user at all there is nothing to lose. Otherwise someone other than this
    // user must remain: if users 4 and 7 are in security, moving 4 leaves one and passes; if only
    // 4 is, the second count is 0 and the change is refused. Changing a user outside security
    // passes too, since the others still count.
    if (SecurityUserCount(m_db) == 0 || SecurityUserCount(m_db, userId) > 0)
        return true;
    showWarning(tr("Atenção este é o último usuário com as permissões de Segurança: com o Controle "
                   "de Acesso ativo ninguém mais poderia alterar a segurança."));
    return false;
}

void TfrmCadUsuarios::btnExcluirClick()
{
    // If the check itself fails, the user is not deleted.
    try {
        if (!keepsSecurityUser(QVariant()))
            return;
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
        return;
    }
    TfrmPadrao::btnExcluirClick();
}

} // namespace tolvaren
