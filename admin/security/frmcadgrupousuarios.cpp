/*
 * Edits the rows of ZARN_GRUPO on top of TfrmPadrao, which supplies the data set and the new,
 * change and delete actions. This class adds the code and name fields, ties them to their columns
 * and extends the actions: the focus goes to the name after new or change, and a delete is passed
 * to the base only when the group has neither users nor permissions.
 */
#include "frmcadgrupousuarios.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "repository/repositoryrows.h"
#include "security/accesscontrol.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlTableModel>
#include <QTableView>

namespace tolvaren {

// An invalid repository falls back to repositoryConnection(). The model and the counts before a
// delete both use the connection kept in m_db.
TfrmCadGrupoUsuarios::TfrmCadGrupoUsuarios(QWidget *owner, QSqlDatabase repository)
    : TfrmPadrao(owner), m_db(repository.isValid() ? repository : repositoryConnection())
{
    setObjectName(QStringLiteral("frmCadGrupoUsuarios"));
    m_lblCodigo = new QLabel(pnCamposEdt());
    edtCodigo = new QLineEdit(pnCamposEdt());
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    edtCodigo->setEnabled(false);
    m_lblNome = new QLabel(pnCamposEdt());
    edtNomeGrupo = new QLineEdit(pnCamposEdt());
    edtNomeGrupo->setObjectName(QStringLiteral("edtNomeGrupo"));
    edtNomeGrupo->setMaxLength(100);
    edtNomeGrupo->setProperty("tag", 1);
    auto *form = new QFormLayout(pnCamposEdt());
    form->addRow(m_lblCodigo, edtCodigo);
    form->addRow(m_lblNome, edtNomeGrupo);

    auto *model = new QSqlTableModel(this, m_db);
    model->setTable(QStringLiteral("ZARN_GRUPO"));
    // fieldIndex() finds the column only once setTable() has read the table's fields.
    model->setSort(model->fieldIndex(QStringLiteral("ZARN_GRUPO_ID")), Qt::AscendingOrder);
    // The data set must be in place before the editors are mapped and before
    // SetTranslateCadGrupoUsuarios() takes the model from DsPadrao().
    setDataset(model);
    mapEditor(edtCodigo, QStringLiteral("ZARN_GRUPO_ID"));
    mapEditor(edtNomeGrupo, QStringLiteral("ZARN_GRUPO_NOME"));
    SetTranslateCadGrupoUsuarios();
    resize(520, 340);
}

void TfrmCadGrupoUsuarios::SetTranslateCadGrupoUsuarios()
{
    m_lblNome->setText(tr("Nome Grupo"));
    m_lblCodigo->setText(tr("Código Grupo"));
    QSqlTableModel *model = DsPadrao();
    model->setHeaderData(model->fieldIndex(QStringLiteral("ZARN_GRUPO_ID")), Qt::Horizontal, tr("Código"));
    model->setHeaderData(model->fieldIndex(QStringLiteral("ZARN_GRUPO_NOME")), Qt::Horizontal,
                         tr("Nome Grupo"));
    setWindowTitle(tr("Cadastro Grupo Usuários"));
}

void TfrmCadGrupoUsuarios::btnNovoClick()
{
    TfrmPadrao::btnNovoClick();
    edtNomeGrupo->setFocus();
}

void TfrmCadGrupoUsuarios::btnAlterarClick()
{
    TfrmPadrao::btnAlterarClick();
    edtNomeGrupo->setFocus();
}

// Users are counted before permissions, so a group with 3 users and 5 permissions gets the warning
// about users. An id of 0, which toInt() gives for a null value, skips both counts and goes
// straight to the base.
void TfrmCadGrupoUsuarios::btnExcluirClick()
{
    const int groupId = fieldValue(QStringLiteral("ZARN_GRUPO_ID")).toInt();
    try {
        if (groupId != 0 && GroupUserCount(groupId, m_db) > 0) {
            showWarning(tr("Grupo não pode ser excluído pois à usuários vinculados ao mesmo."));
            return;
        }
        if (groupId != 0 && GroupPermissionCount(groupId, m_db) > 0) {
            showWarning(tr("Grupo não pode ser excluído pois já existem permissões vinculados ao "
                           "mesmo."));
            return;
        }
    } catch (const Error &error) {
        // A failed count ends the delete, since it's then unknown whether the group is in use.
        showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
        return;
    }
    TfrmPadrao::btnExcluirClick();
}

} // namespace tolvaren
