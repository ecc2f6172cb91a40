/*
 * Fills one rich-text editor according to Tag and writes it back only in mode 0. The first show
 * runs prepare, which gathers table ids from the shared m_tables and passes them to
 * LoadTableNotes, or lets loadElapsedTimes build a time report; both add their RTF pieces through
 * insertRtf. OK goes through btnGravarClick to SaveTableNote, which commits to the repository
 * first and then brings the row in memory into line. Tag has to be set before the first show, and
 * in mode 0 the current row of m_tables must stay put while the window is open, because its id is
 * read again on saving.
 */
#include "frmanotacoestabelas.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "db/sqlerrortext.h"
#include "db/transactionguard.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "sql/inlist.h"
#include "text/rtfdocument.h"
#include "text/rtfreport.h"
#include "windowhelpers.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

namespace tolvaren {

namespace {

const QString kTableId = QStringLiteral("ZARN_CONVERSAO_TABELAS_ID");

// A note can arrive as raw bytes or as text, depending on how the driver maps the column; bytes
// are taken as UTF-8. NULL gives an empty string.
QString textOf(const QVariant &value)
{
    return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray()) : value.toString();
}

} // namespace

// Only a reference to the tables is kept, so they must outlive the window.
TfrmAnotacoesTabelas::TfrmAnotacoesTabelas(QWidget *owner, TMemTable &tables)
    : QDialog(owner), TfrmComum(this), m_tables(tables)
{
    setObjectName(QStringLiteral("frmAnotacoesTabelas"));
    setWindowTitle(tr("Anotações Tabela"));
    DbRichEditAnotacoesTabelas = new QTextEdit(this);
    DbRichEditAnotacoesTabelas->setObjectName(QStringLiteral("DbRichEditAnotacoesTabelas"));
    DbRichEditAnotacoesTabelas->setAcceptRichText(true);
    btnGravar = new QPushButton(tr("OK"), this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnCancelar = new QPushButton(tr("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    // Without this, QDialog could make either button its default, and Enter would press it.
    btnGravar->setAutoDefault(false);
    btnCancelar->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnGravar);
    buttons->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(DbRichEditAnotacoesTabelas, 1);
    layout->addLayout(buttons);
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // As large as the main window, a little inside it.
    if (QWidget *main = helperMainWindow())
        resize(qMax(400, main->width() - 5), qMax(300, main->height() - 10));
    else
        resize(800, 600);
}

void TfrmAnotacoesTabelas::showEvent(QShowEvent *event)
{
    // Later shows keep the text that is already there. The Error is caught here because an
    // exception must not leave a Qt event handler.
    QDialog::showEvent(event);
    if (!m_prepared) {
        try {
            prepare();
        } catch (const Error &error) {
            showError(error.message());
        }
    }
}

void TfrmAnotacoesTabelas::prepare()
{
    // Set before loading, so a load that fails is reported once and not tried again at the next
    // show.
    m_prepared = true;
    setWindowTitle(tr("Anotações Tabela"));
    // Mode 3 ends in the default branch: the editor is not touched, and what the caller inserted
    // before showing survives.
    switch (Tag) {
    case 0:
        setWindowTitle(tr("Anotações Tabela (%1)")
                           .arg(m_tables.FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO"))
                                    .toString()
                                    .trimmed()));
        LoadTableNotes({m_tables.FieldValue(kTableId).toInt()});
        break;
    case 1: {
        setWindowTitle(tr("Visualizando Anotações"));
        QList<int> ids;
        // The column is looked up once; the loop then reads every row by its position.
        const int field = m_tables.FieldIndex(kTableId);
        for (int row = 0; row < m_tables.RecordCount(); ++row)
            ids << m_tables.valueAt(row, field).toInt();
        LoadTableNotes(ids);
        break;
    }
    case 2:
        setWindowTitle(tr("Visualizando Tempo Decorrido Conversões"));
        loadElapsedTimes();
        break;
    default:
        break;
    }
}

void TfrmAnotacoesTabelas::insertRtf(const QString &rtf)
{
    // The RTF is parsed into a document of its own and then copied in as a fragment, so the
    // editor's existing content stays. The editor's caret moves behind the inserted text, which is
    // why repeated calls line the pieces up one after another.
    QTextDocument piece;
    rtfToDocument(rtf.trimmed(), piece);
    DbRichEditAnotacoesTabelas->textCursor().insertFragment(QTextDocumentFragment(&piece));
}

void TfrmAnotacoesTabelas::LoadTableNotes(const QList<int> &tableIds)
{
    DbRichEditAnotacoesTabelas->clear();
    // With no ids there is nothing to put in the IN list; the editor stays empty.
    if (tableIds.isEmpty())
        return;
    QVariantList ids;
    for (int id : tableIds)
        ids << id;
    QList<QPair<int, QString>> notes;
    ForEachInListRow({},
                     QStringLiteral("SELECT F.ZARN_CONVERSAO_ORDEM, F.ZARN_CONVERSAO_TABELAS_ANOT FROM "
                                    "ZARN_CONVERSAO_TABELAS F WHERE %IN% ORDER BY F.ZARN_CONVERSAO_ORDEM"),
                     QStringLiteral("F.ZARN_CONVERSAO_TABELAS_ID"), ids,
                     [&notes](const QSqlQuery &query) { notes.append({query.value(0).toInt(), textOf(query.value(1))}); });
    // ORDER BY only orders the rows of a single statement. Sorting the collected rows again holds
    // the project's order even if the ids are spread over several statements: rows with orders 1,
    // 4 and then 2, 3 come out as 1, 2, 3, 4. Equal orders keep their arrival order, and a NULL
    // order counts as 0 and comes first.
    std::stable_sort(notes.begin(), notes.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &note : std::as_const(notes))
        insertRtf(note.second);
}

void TfrmAnotacoesTabelas::SaveTableNote(int tableId)
{
    // The RTF is made once and used twice, for the repository and for the row in memory, so both
    // hold the same text.
    const QString rtf = documentToRtf(*DbRichEditAnotacoesTabelas->document());
    QSqlDatabase db = repositoryConnection();
    if (!db.transaction())
        throw Error(sqlErrorText(db.lastError()));
    QSqlQuery query(db);
    query.prepare(QStringLiteral("UPDATE ZARN_CONVERSAO_TABELAS FT SET FT.ZARN_CONVERSAO_TABELAS_ANOT = ? "
                                 "WHERE FT.ZARN_CONVERSAO_TABELAS_ID = ?"));
    query.addBindValue(rtf);
    query.addBindValue(tableId);
    if (!query.exec()) {
        // The text is taken before finish() and rollback(), since either may reset the last error.
        const QString text = sqlErrorText(query.lastError());
        query.finish();
        db.rollback();
        throw Error(text);
    }
    // The statement is released before the commit, because some drivers do not commit while one is
    // still active.
    query.finish();
    QString failure;
    // A failed commit leaves here, so the row in memory changes only after the repository has the
    // note.
    if (!commitOrEndTransaction(db, &failure))
        throw Error(failure);
    // The row in memory follows the repository without being written again: a later save of
    // the row writes every column and would otherwise put the old note back.
    if (m_tables.FieldValue(kTableId).toInt() == tableId && m_tables.GetState() == TMemTable::State::Browse &&
        m_tables.FindField(QStringLiteral("ZARN_CONVERSAO_TABELAS_ANOT"))) {
        // Puts the three handlers back when the block is left, also when Edit or Post throws. The
        // table member must stay first, because the other members copy their handlers from it.
        struct Events
        {
            TMemTable &table;
            TMemTable::Event beforeEdit = table.BeforeEdit;
            TMemTable::Event beforePost = table.BeforePost;
            TMemTable::Event afterPost = table.AfterPost;
            ~Events()
            {
                table.BeforeEdit = beforeEdit;
                table.BeforePost = beforePost;
                table.AfterPost = afterPost;
            }
        } events{m_tables};
        m_tables.BeforeEdit = nullptr;
        m_tables.BeforePost = nullptr;
        m_tables.AfterPost = nullptr;
        m_tables.Edit();
        m_tables.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_TABELAS_ANOT"), rtf);
        m_tables.Post();
    }
}

void TfrmAnotacoesTabelas::btnGravarClick()
{
    // The other modes only display, so they go straight to accept().
    if (Tag == 0) {
        try {
            SaveTableNote(m_tables.FieldValue(kTableId).toInt());
        } catch (const Error &error) {
            // The window and what was typed stay, so that nothing is lost.
            showError(tr("Ocorreu o Seguinte erro ao Atualizar Anotações:") + QLatin1Char(' ') + error.message());
            return;
        }
        DbRichEditAnotacoesTabelas->clear();
    }
    accept();
}

void TfrmAnotacoesTabelas::loadElapsedTimes()
{
    DbRichEditAnotacoesTabelas->clear();
    const int field = m_tables.FieldIndex(kTableId);
    const int target = m_tables.FieldIndex(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO"));
    // One query for each table, in the order of the rows in memory. A table without a start time
    // returns no row and is left out; one that has started but not ended is passed on with an
    // invalid end time.
    for (int row = 0; row < m_tables.RecordCount(); ++row) {
        QSqlQuery query = runRepositoryQuery(
            {}, QStringLiteral("SELECT TB.ZARN_CONVERSAO_TABELAS_INI_CNV, TB.ZARN_CONVERSAO_TABELAS_TER_CNV "
                               "FROM ZARN_CONVERSAO_TABELAS TB WHERE TB.ZARN_CONVERSAO_TABELAS_ID = ? "
                               "AND TB.ZARN_CONVERSAO_TABELAS_INI_CNV IS NOT NULL"),
            {m_tables.valueAt(row, field)});
        if (query.next())
            insertRtf(elapsedTimesTablePiece(m_tables.valueAt(row, target).toString(), query.value(0).toDateTime(),
                                             query.value(1).toDateTime()));
    }
    // The total runs from the earliest start to the latest end of the project's finished tables,
    // pauses included: runs of 10:00 to 10:05 and 10:20 to 10:30 give 10:00 to 10:30, not fifteen
    // minutes.
    QSqlQuery total = runRepositoryQuery(
        {}, QStringLiteral("SELECT MIN(TB.ZARN_CONVERSAO_TABELAS_INI_CNV), MAX(TB.ZARN_CONVERSAO_TABELAS_TER_CNV) "
                           "FROM ZARN_CONVERSAO_TABELAS TB WHERE TB.ZARN_CONVERSAO_TABELAS_TER_CNV IS NOT NULL "
                           "AND TB.ZARN_CONVERSAO_ID = ?"),
        {currentConnections().CurrentProjectId});
    // MIN and MAX return a row even when nothing matches, with NULL in it, so next() alone does
    // not show that a table has finished.
    if (total.next() && !total.value(1).isNull())
        insertRtf(elapsedTimesTotalPiece(total.value(0).toDateTime(), total.value(1).toDateTime()));
}

} // namespace tolvaren
