/*
 * Lists the repository's projects with a mark column and copies one mapped table into the marked
 * ones. btnAtualizarClick fills an in-memory table that the grid edits directly, and btnOkClick
 * reads the marks back from it, asks for confirmation and calls InsertConversionTable project by
 * project. A project loses its mark as soon as its copy succeeds, so at any moment the marks show
 * what is still to be done. The window closes by itself only when all marked projects were copied.
 */
#include "ddl/frmselconversao.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "toolkit/datagrid.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace tolvaren {

TfrmSelConversao::TfrmSelConversao(QWidget *owner, int tableId, const QString &targetTable)
    : QDialog(owner), TfrmComum(this), m_tableId(tableId), m_targetTable(targetTable),
      m_projects(std::make_unique<TMemTable>())
{
    setObjectName(QStringLiteral("frmSelConversao"));
    setWindowTitle(tr("Selecione a Conversão"));
    m_projects->AddFieldDef(QStringLiteral("CHEC"), ftString, 1);
    m_projects->AddFieldDef(QStringLiteral("ZARN_CONVERSAO_ID"), ftInteger);
    m_projects->AddFieldDef(QStringLiteral("ZARN_CONVERSAO"), ftString, 300);
    m_projects->CreateDataSet();

    cxGridConversao = new TDataGrid(this);
    cxGridConversao->setObjectName(QStringLiteral("cxGridConversao"));
    // The grid edits the marks straight in m_projects, so no separate step carries them over
    // before btnOkClick reads them.
    cxGridConversao->setTable(m_projects.get());
    TDataGrid::Column mark;
    mark.field = QStringLiteral("CHEC");
    mark.title = QStringLiteral(" ");
    mark.editor = TDataGrid::Editor::CheckBox;
    TDataGrid::Column id;
    id.field = QStringLiteral("ZARN_CONVERSAO_ID");
    id.title = tr("Cód. Conversão");
    id.readOnly = true;
    TDataGrid::Column name;
    name.field = QStringLiteral("ZARN_CONVERSAO");
    name.title = tr("Conversão");
    name.readOnly = true;
    name.widthChars = 40;
    cxGridConversao->setColumns({mark, id, name});

    popupGrid = new QMenu(this);
    popupGrid
        ->addAction(tr("Marcar Todos"), this, [this] { SetAllProjectChecks(true); })
        ->setObjectName(QStringLiteral("Selecionar1"));
    popupGrid
        ->addAction(tr("Desmarcar Todos"), this, [this] { SetAllProjectChecks(false); })
        ->setObjectName(QStringLiteral("DesmarcarTodos1"));
    cxGridConversao->setPopupMenu(popupGrid);

    btnAtualizar = new QPushButton(tr("&Atualizar"), this);
    btnOk = new QPushButton(tr("&OK"), this);
    btnCancelar = new QPushButton(tr("&Cancelar"), this);
    btnAtualizar->setObjectName(QStringLiteral("btnAtualizar"));
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnAtualizar);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxGridConversao, 1);
    layout->addLayout(buttons);
    resize(520, 360);
    // The first fill uses the same path as the refresh button and needs the grid and its table to
    // be set up.
    btnAtualizarClick();
}

TfrmSelConversao::~TfrmSelConversao()
{
    // m_projects is freed before the base class deletes the grid, so the grid has to let go of it
    // first.
    cxGridConversao->setTable(nullptr);
}

void TfrmSelConversao::btnAtualizarClick()
{
    m_projects->EmptyDataSet();
    QSqlQuery q = runRepositoryQuery(
        repositoryConnection(),
        QStringLiteral("SELECT FC.ZARN_CONVERSAO_ID, FC.ZARN_CONVERSAO FROM ZARN_CONVERSAO FC "
                       "ORDER BY FC.ZARN_CONVERSAO_ID"));
    // Rows start with "N", so nothing is copied unless the user marks it.
    while (q.next())
        m_projects->AppendRecord(
            {QStringLiteral("N"), q.value(0), q.value(1).toString().trimmed()});
    m_projects->First();
}

void TfrmSelConversao::SetAllProjectChecks(bool checked)
{
    for (m_projects->First(); !m_projects->Eof(); m_projects->Next()) {
        m_projects->Edit();
        m_projects->SetFieldValue(QStringLiteral("CHEC"),
                                  checked ? QStringLiteral("S") : QStringLiteral("N"));
        m_projects->Post();
    }
    m_projects->First();
}

// Finds the row by project id and not by position, so the result does not depend on where the
// cursor stands. An id that is not in the list is ignored.
void TfrmSelConversao::unmarkProject(int projectId)
{
    if (!m_projects->Locate(QStringLiteral("ZARN_CONVERSAO_ID"), projectId))
        return;
    m_projects->Edit();
    m_projects->SetFieldValue(QStringLiteral("CHEC"), QStringLiteral("N"));
    m_projects->Post();
}

void TfrmSelConversao::btnOkClick()
{
    const int markField = m_projects->FieldIndex(QStringLiteral("CHEC"));
    const int idField = m_projects->FieldIndex(QStringLiteral("ZARN_CONVERSAO_ID"));
    // The ids are gathered before any copy starts, because unmarkProject changes the marks and
    // moves the cursor while the copies run.
    QList<int> marked;
    for (int row = 0; row < m_projects->RecordCount(); ++row)
        if (m_projects->valueAt(row, markField).toString() == QLatin1String("S"))
            marked.append(m_projects->valueAt(row, idField).toInt());
    if (marked.isEmpty()) {
        showWarning(tr("Atenção Selecione pelo menos uma conversão para copiar a "
                       "Tabela Selecionada."));
        // Nothing is copied without a mark; the window stays open with the focus on the list.
        cxGridConversao->setFocus();
        return;
    }
    if (!askQuestion(tr("Deseja Realmente Copiar os Dados da Tabela %1\r\npara as conversões "
                        "selecionadas?")
                         .arg(m_targetTable.trimmed())))
        return;
    try {
        // A copy that fails has been shown and rolled back; the copies made before stay, and
        // their projects lose the mark so that trying again does not copy the table twice.
        for (int project : std::as_const(marked)) {
            // Zero means that the copy failed, so the loop ends without the success message. With
            // projects 3, 5 and 8 marked and a failure at 5, project 3 is already copied and
            // unmarked while 5 and 8 keep their marks; pressing OK again starts at 5.
            if (InsertConversionTable(project, m_tableId) == 0)
                return;
            unmarkProject(project);
        }
    } catch (const Error &error) {
        // An exception ends the loop in the same way as a zero: the window stays open and the
        // projects not yet copied remain marked.
        showError(tr("Ocorreu o seguinte erro ao Copiar Tabela Erro:  ") +
                  error.message());
        return;
    }
    showInformation(tr("Processo Efetuado com Sucesso."));
    accept();
}

void copyTableToProjects(QWidget *owner, int tableId, const QString &targetTable)
{
    // Blocks until the window closes. The caller gets no result, so it cannot tell a finished copy
    // from a cancelled one.
    TfrmSelConversao window(owner, tableId, targetTable);
    window.exec();
}

} // namespace tolvaren
