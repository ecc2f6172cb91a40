/*
 * Edits the dictionary comments of one target table on two tabs: a rich-text comment for the table
 * and a grid of field comments held in memory in m_items. Showing the dialog loads the table
 * comment and the dictionary id; entering the fields tab obtains an id if there is none, syncs the
 * stored items with the target's fields and fills the grid. Going back to the table tab offers to
 * save. m_dictionaryId ties the two halves together, with 0 meaning no dictionary yet, and
 * m_modified tracks unsaved field edits. The table comment must be saved before the field
 * comments, because that save returns the id they are stored under.
 */
#include "dictionary/frmdicionariodados.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/sideconnections.h"
#include "dictionary/datadictionary.h"
#include "memtable/memtable.h"
#include "metadata/primarykeys.h"
#include "metadata/tablemetadata.h"
#include "repository/repositoryrows.h"
#include "text/rtfdocument.h"
#include "toolkit/datagrid.h"
#include "waitwindowguard.h"
#include "windowhelpers.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tolvaren {
namespace {

const QString kPos = QStringLiteral("ZARN_DICIONARIO_ITEM_POS");
const QString kKey = QStringLiteral("ZARN_DICIONARIO_ITEM_KEY");
const QString kField = QStringLiteral("ZARN_DICIONARIO_ITEM_CAMPO");
const QString kType = QStringLiteral("ZARN_DICIONARIO_ITEM_TPCP");
const QString kRequired = QStringLiteral("ZARN_DICIONARIO_ITEM_OBRIG");
const QString kComment = QStringLiteral("ZARN_DICIONARIO_ITEM_DESCRICAO");
const QString kExcluded = QStringLiteral("ZARN_DICIONARIO_ITEM_EXCLUIDO");

// Only marked for translation here; tr() looks it up when an error is shown. The context string
// must stay equal to the qualified class name, or the lookup finds nothing. %1 takes the error's
// message.
const char *const kSaveError =
    QT_TRANSLATE_NOOP("tolvaren::TfrmDicionarioDados", "Ocorreu o Seguinte erro ao Atualizar Dicionário de Dados: %1");

} // namespace

TfrmDicionarioDados::TfrmDicionarioDados(QWidget *owner, TTypeConnection, const QString &tableText)
    : QDialog(owner), TfrmComum(this), m_items(std::make_unique<TMemTable>())
{
    setObjectName(QStringLiteral("frmDicionarioDados"));
    // "CLIENTES (12)" gives "CLIENTES": the cut at the parenthesis leaves a trailing blank, which
    // trimmed() removes. Text without a parenthesis is used whole.
    const int paren = tableText.indexOf(u'(');
    m_table = (paren < 0 ? tableText : tableText.left(paren)).trimmed();
    m_items->AddFieldDef(QStringLiteral("ZARN_DICIONARIO_ID"), ftInteger);
    m_items->AddFieldDef(kPos, ftInteger);
    m_items->AddFieldDef(kKey, ftString, 1);
    m_items->AddFieldDef(kField, ftString, 250);
    m_items->AddFieldDef(kType, ftString, 250);
    m_items->AddFieldDef(kRequired, ftString, 1);
    m_items->AddFieldDef(kComment, ftMemo);
    m_items->AddFieldDef(kExcluded, ftString, 1);
    m_items->CreateDataSet();
    // Catches posts from the grid as well as those made by ReuseLastFieldComments(). Any raised
    // while the grid is being filled are cancelled by pageChanged(), which clears the flag after
    // loading.
    m_items->AfterPost = [this](TMemTable &) { m_modified = true; };

    pgControl = new QTabWidget(this);
    auto *tablePage = new QWidget(pgControl);
    lblComentario = new QLabel(tablePage);
    edtComentarioTabela = new QTextEdit(tablePage);
    edtComentarioTabela->setObjectName(QStringLiteral("edtComentarioTabela"));
    auto *tableLayout = new QVBoxLayout(tablePage);
    tableLayout->addWidget(lblComentario);
    tableLayout->addWidget(edtComentarioTabela, 1);
    auto *fieldPage = new QWidget(pgControl);
    cxGridCampos = new TDataGrid(fieldPage);
    cxGridCampos->setObjectName(QStringLiteral("cxGridCampos"));
    cxGridCampos->setTable(m_items.get());
    cxGridCampos->setAllowInsert(false);
    const auto column = [](const QString &field, int width, TDataGrid::Editor editor, bool readOnly) {
        TDataGrid::Column c;
        c.field = field;
        c.widthChars = width;
        c.editor = editor;
        c.readOnly = readOnly;
        return c;
    };
    // The comment is the one column the user can edit; the others mirror the table's structure and
    // are read-only.
    TDataGrid::Column comment = column(kComment, 40, TDataGrid::Editor::Memo, false);
    comment.memoEditable = true;
    cxGridCampos->setColumns({column(kPos, 4, TDataGrid::Editor::Text, true),
                              column(kKey, 3, TDataGrid::Editor::CheckBox, true),
                              column(kField, 25, TDataGrid::Editor::Text, true),
                              column(kType, 20, TDataGrid::Editor::Text, true),
                              column(kRequired, 8, TDataGrid::Editor::CheckBox, true), comment});
    // The id and the excluded flag are data only: not among the columns, so never shown.
    // A field the target no longer has stays listed, struck through.
    cxGridCampos->rowStruckOut = [this](int row) {
        return m_items->valueAt(row, m_items->FieldIndex(kExcluded)).toString() == QLatin1String("S");
    };
    popupGrid = new QMenu(this);
    QAction *reuse = popupGrid->addAction(QString());
    reuse->setObjectName(QStringLiteral("ReaproveitarComentarios1"));
    connect(reuse, &QAction::triggered, this, [this] {
        if (askQuestion(tr("Atenção esta rotina irá pesquisar no dicionário de dados os campos sem "
                           "comentários informados e irá retornar o último comentário informado.") +
                        u'\n' + tr("Deseja Continuar?")))
            ReuseLastFieldComments();
    });
    cxGridCampos->setPopupMenu(popupGrid);
    (new QVBoxLayout(fieldPage))->addWidget(cxGridCampos);
    pgControl->addTab(tablePage, QString());
    pgControl->addTab(fieldPage, QString());

    btnOk = new QPushButton(this);
    btnCancelar = new QPushButton(this);
    connect(btnOk, &QPushButton::clicked, this, [this] { btnOkClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pgControl, 1);
    layout->addLayout(buttons);
    // Connected only after both tabs exist, because adding the first tab already emits
    // currentChanged and would run pageChanged() on a half-built dialog.
    connect(pgControl, &QTabWidget::currentChanged, this, [this](int page) { pageChanged(page); });
    setTexts();
    resize(820, 520);
}

TfrmDicionarioDados::~TfrmDicionarioDados()
{
    // m_items is destroyed with the members, before the QDialog base deletes its child widgets, so
    // the grid must let go of the table first.
    cxGridCampos->setTable(nullptr);
}

void TfrmDicionarioDados::setTexts()
{
    setWindowTitle(tr("Dicionário de Dados Tabela %1").arg(m_table));
    pgControl->setTabText(0, tr("Comentários Tabela"));
    pgControl->setTabText(1, tr("Comentários Campos"));
    lblComentario->setText(QStringLiteral("  ") + tr("Comentário Tabela %1").arg(m_table) +
                           QStringLiteral("  "));
    // Titles are matched to columns by position, so this list has to keep the order given to
    // setColumns() in the constructor. The columns are copied, titled and set again as a whole.
    QList<TDataGrid::Column> columns = cxGridCampos->columns();
    const QStringList titles{tr("#"), tr("PK"), tr("Campo"), tr("Tipo Campo"), tr("Obrigatório"),
                             tr("Comentário")};
    for (int i = 0; i < columns.size() && i < titles.size(); ++i)
        columns[i].title = titles.at(i);
    cxGridCampos->setColumns(columns);
    popupGrid->actions().at(0)->setText(tr("&Reaproveitar Comentários"));
    btnOk->setText(tr("OK"));
    btnCancelar->setText(tr("Cancelar"));
}

void TfrmDicionarioDados::showEvent(QShowEvent *event)
{
    setTexts();
    // Emptied before the tab is reset: if the dialog is shown again while on the fields tab,
    // setCurrentIndex(0) runs pageChanged(0), which asks about saving only when there are rows.
    m_items->EmptyDataSet();
    pgControl->setCurrentIndex(0);
    // A failed load is reported, yet the dialog still opens.
    try {
        LoadTableComment();
    } catch (const Error &error) {
        showError(error.message());
    }
    QDialog::showEvent(event);
}

void TfrmDicionarioDados::LoadTableComment()
{
    const QString rtf = LoadDictionaryTableComment(repositoryConnection(), m_table);
    rtfToDocument(rtf, *edtComentarioTabela->document());
    edtComentarioTabela->moveCursor(QTextCursor::Start);
    // Read after the comment, so if loading the comment throws, the id keeps its earlier value.
    m_dictionaryId = GetDictionaryId(m_table, repositoryConnection());
}

// Both callers stop on false: btnOkClick() keeps the dialog open, and syncAndLoad() leaves the
// grid as it was. On success the returned id replaces m_dictionaryId, which is how a table without
// a dictionary gets one.
bool TfrmDicionarioDados::SaveTableComment()
{
    try {
        m_dictionaryId = SaveDictionaryTableComment(repositoryConnection(), m_table,
                                                    documentToRtf(*edtComentarioTabela->document()));
    } catch (const Error &error) {
        showError(tr(kSaveError).arg(error.message()));
        return false;
    }
    return true;
}

// Sends each row of the grid as a pair of field name and comment, including rows with a blank
// comment and rows marked as excluded. m_dictionaryId must already be set when there are rows to
// send.
bool TfrmDicionarioDados::SaveFieldComments()
{
    // A row still being edited is posted first, so that its pending text is in the table before
    // the rows are collected.
    if (m_items->GetState() != TMemTable::State::Browse)
        m_items->Post();
    QList<QPair<QString, QString>> comments;
    const int field = m_items->FieldIndex(kField);
    const int comment = m_items->FieldIndex(kComment);
    for (int row = 0; row < m_items->RecordCount(); ++row)
        comments.append({m_items->valueAt(row, field).toString(),
                         m_items->valueAt(row, comment).toString()});
    // With no rows there is nothing to write, and that counts as success. This lets OK close the
    // dialog when the fields tab was never opened.
    if (comments.isEmpty())
        return true;
    try {
        SaveDictionaryFieldComments(repositoryConnection(), m_dictionaryId, comments);
    } catch (const Error &error) {
        showError(tr(kSaveError).arg(error.message()));
        return false;
    }
    m_modified = false;
    return true;
}

// Runs on each tab change. Entering the fields tab refills the grid, which would overwrite unsaved
// comments, so the offer to save them is made earlier, on arriving at the table tab.
void TfrmDicionarioDados::pageChanged(int page)
{
    if (page == 0) {
        if (m_items->GetState() != TMemTable::State::Browse) {
            m_items->Post();
            m_modified = true;
        }
        if (!m_items->IsEmpty() && m_modified &&
            askQuestion(tr("Atenção houve alterações nos comentários dos campos.") + u'\n' +
                        tr("Deseja Salvar Alterações?")))
            SaveFieldComments();
        m_modified = false;
        return;
    }
    syncAndLoad();
    // Filling the grid is not a user edit, so whatever it did to the flag is undone.
    m_modified = false;
}

void TfrmDicionarioDados::syncAndLoad()
{
    ShowWaitMessage(tr("Aguarde Consultando Dados..."), QStringLiteral("A"));
    // The wait message goes however this ends.
    struct CloseWait
    {
        ~CloseWait() { ShowWaitMessage(QString(), QStringLiteral("F")); }
    } closeWait;
    // Items are stored under a dictionary id, so a table without one has its table comment saved
    // first, even if that comment is blank. Merely opening the fields tab can therefore write to
    // the repository.
    if (m_dictionaryId == 0 && !SaveTableComment())
        return;
    const CurrentConnections &c = currentConnections();
    QSqlDatabase target = sideConnection(1, c.TargetEngineName, c.TargetEngineVersion);
    QSqlDatabase repository = repositoryConnection();
    const MetadataSettings metadata = MetadataSettings::readFrom(repository);
    QList<DictionaryField> fields;
    // Reading the target and syncing have their own try block, so that a target that cannot be
    // read still leaves the stored items to be loaded below.
    try {
        const TFieldInfos infos =
            GetFieldInfos(m_table, c.TargetEngineName, target, c.TargetEngineVersion, metadata);
        const QStringList types = fieldListOf(infos, 2, c.TargetEngineName);
        // The key fields come as one string, so "ID, SEQ" is split into two names. SkipEmptyParts
        // makes a table without a key give an empty list instead of one blank name. The comparison
        // below is case-sensitive.
        const QStringList keys =
            GetPrimaryKeyFields(target, c.TargetEngineName, m_table, QString(),
                                c.TargetEngineVersion, metadata)
                .fields.split(QStringLiteral(", "), Qt::SkipEmptyParts);
        // types.value(i) gives an empty text if the type list is shorter than the field list,
        // where at(i) would be out of range.
        for (int i = 0; i < infos.size(); ++i)
            fields.append({infos.at(i).name, types.value(i), infos.at(i).required,
                           keys.contains(infos.at(i).name.trimmed())});
        SyncDictionaryItems(repository, m_dictionaryId, fields);
    } catch (const Error &error) {
        // The stored items are shown as they are.
        showWarning(error.message());
    }
    try {
        // Controls stay off while rows are replaced. The catch block turns them on again too, or a
        // failed load would leave them disabled.
        m_items->DisableControls();
        m_items->EmptyDataSet();
        // The values are positional and must follow the order of the AddFieldDef() calls in the
        // constructor. A blank comment is stored as null.
        for (const DictionaryItem &item : LoadDictionaryItems(repository, m_dictionaryId))
            m_items->AppendRecord({m_dictionaryId, item.position, item.key, item.name, item.type,
                                   item.required,
                                   item.comment.isEmpty() ? QVariant() : QVariant(item.comment),
                                   item.excluded});
        m_items->EnableControls();
        m_items->First();
    } catch (const Error &error) {
        m_items->EnableControls();
        showError(error.message());
    }
}

// Fills only the rows whose comment is blank, looking up the last comment recorded for the same
// field name. Nothing is written to the repository here: the posts set m_modified, so the new
// texts are saved through OK or the question on leaving the tab. If a lookup fails, rows filled
// before it keep their text.
void TfrmDicionarioDados::ReuseLastFieldComments()
{
    const int row = cxGridCampos->currentRow();
    bool taken = false;
    const int comment = m_items->FieldIndex(kComment);
    const int field = m_items->FieldIndex(kField);
    try {
        for (int i = 0; i < m_items->RecordCount(); ++i) {
            // A comment made only of whitespace counts as blank.
            if (!m_items->valueAt(i, comment).toString().trimmed().isEmpty())
                continue;
            const QString last =
                LastDictionaryFieldComment(repositoryConnection(), m_items->valueAt(i, field).toString());
            if (last.isEmpty())
                continue;
            // Record numbers start at 1 while valueAt() counts rows from 0, so row 0 is record 1.
            // Edit() works on the current record, which is why the move comes first.
            m_items->SetRecNo(i + 1);
            m_items->Edit();
            m_items->SetFieldValue(kComment, last);
            m_items->Post();
            taken = true;
        }
    } catch (const Error &error) {
        showError(error.message());
    }
    // The loop moved the current record, so the user's row is selected again; a negative row means
    // there was none.
    if (row >= 0)
        cxGridCampos->setCurrentRow(row);
    showInformation(taken ? tr("Comentários Importados com Sucesso.")
                          : tr("Não à comentários para os campos listados abaixo."));
}

void TfrmDicionarioDados::btnOkClick()
{
    // The order matters: the first call sets m_dictionaryId, which the second one uses. If either
    // fails, its error has been shown and the dialog stays open with the texts intact.
    if (SaveTableComment() && SaveFieldComments())
        accept();
}

void showDataDictionary(QWidget *owner, const QString &tableText)
{
    TfrmDicionarioDados window(owner, tcDestino, tableText);
    execModal(window);
}

} // namespace tolvaren
