/*
 * Builds the edit form for standard documents on top of TfrmPadrao, which supplies the field
 * panel, the grid and the new and edit actions. The constructor creates the editors, hands a table
 * model on the repository to the base, then binds each editor to a column; the two overrides only
 * add where the focus goes.
 */
#include "frmcaddocpadrao.h"

#include "repository/repositoryrows.h"
#include "richtexteditor.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSqlTableModel>
#include <QTableView>

namespace tolvaren {

TfrmCadDocPadrao::TfrmCadDocPadrao(QWidget *owner) : TfrmPadrao(owner)
{
    setObjectName(QStringLiteral("frmCadDocPadrao"));
    setWindowTitle(tr("Cadastro de Documento Padrão"));
    edtCodigo = new QLineEdit(pnCamposEdt());
    edtCodigo->setObjectName(QStringLiteral("edtCodigo"));
    // The id is displayed but cannot be typed.
    edtCodigo->setEnabled(false);
    edtTitulo = new QLineEdit(pnCamposEdt());
    edtTitulo->setObjectName(QStringLiteral("edtTitulo"));
    edtTitulo->setMaxLength(100);
    edtTitulo->setProperty("tag", 1);
    WPDocPadrao = new TRichTextEditor(pnCamposEdt());
    WPDocPadrao->setObjectName(QStringLiteral("WPDocPadrao"));
    auto *form = new QFormLayout(pnCamposEdt());
    form->addRow(new QLabel(tr("Cód. Requisito/Quest."), pnCamposEdt()), edtCodigo);
    form->addRow(new QLabel(tr("Titulo Documento"), pnCamposEdt()), edtTitulo);
    form->addRow(new QLabel(tr("Requisito/Questionário Padrão"), pnCamposEdt()));
    form->addRow(WPDocPadrao);

    auto *model = new QSqlTableModel(this, repositoryConnection());
    model->setTable(QStringLiteral("ZARN_DOCUMENTACAO_PAD"));
    // setTable() must come first: it reads the column list, and without it fieldIndex() returns
    // -1.
    model->setSort(model->fieldIndex(QStringLiteral("ZARN_DOCUMENTACAO_PAD_ID")), Qt::AscendingOrder);
    setDataset(model);
    mapEditor(edtCodigo, QStringLiteral("ZARN_DOCUMENTACAO_PAD_ID"));
    mapEditor(edtTitulo, QStringLiteral("ZARN_DOCUMENTACAO_TITULO"));
    // This editor is bound through its "content" property, unlike the two line edits, which use
    // the default of mapEditor().
    mapEditor(WPDocPadrao, QStringLiteral("ZARN_DOCUMENTO_PADRAO"), "content");
    model->setHeaderData(model->fieldIndex(QStringLiteral("ZARN_DOCUMENTACAO_PAD_ID")), Qt::Horizontal,
                         tr("Cód. Doc. Padrão"));
    model->setHeaderData(model->fieldIndex(QStringLiteral("ZARN_DOCUMENTACAO_TITULO")), Qt::Horizontal,
                         tr("Titulo Documento Padrão"));
    cxGridPadrao()->setColumnHidden(model->fieldIndex(QStringLiteral("ZARN_DOCUMENTO_PADRAO")), true);
    resize(820, 600);
}

void TfrmCadDocPadrao::btnNovoClick()
{
    // The base runs first so that nothing it does to the editors can take the focus away
    // afterwards.
    TfrmPadrao::btnNovoClick();
    edtTitulo->setFocus();
}

void TfrmCadDocPadrao::btnAlterarClick()
{
    TfrmPadrao::btnAlterarClick();
    edtTitulo->setFocus();
}

} // namespace tolvaren
