/*
 * Fills a two-level view of stored runs from two repository queries, each copied into a table in
 * memory. The constructor defines the tables, binds the grids and loads the runs; after that, each
 * change of the current run queries its tables again. Records are appended by position, so the
 * order of the field definitions and the order of the values in the load methods must stay in
 * step.
 */
#include "logs/frmconslog.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "gridcolumns.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "statusicondelegate.h"
#include "toolkit/datagrid.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QSplitter>
#include <QSqlError>
#include <QSqlQuery>
#include <QTableView>
#include <QVBoxLayout>

namespace tolvaren {
namespace {

} // namespace

TfrmConsLog::TfrmConsLog(QWidget *owner)
    : QDialog(owner), m_header(std::make_unique<TMemTable>()),
      m_detail(std::make_unique<TMemTable>())
{
    setObjectName(QStringLiteral("frmConsLog"));
    setWindowTitle(tr("Logs"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    resize(980, 620);

    TMemTable &h = *m_header;
    h.AddFieldDef(QStringLiteral("ID_CONVERSAO"), ftInteger);
    h.AddFieldDef(QStringLiteral("NOME"), ftString, 100);
    h.AddFieldDef(QStringLiteral("HORA_IN"), ftDateTime);
    h.AddFieldDef(QStringLiteral("HORA_FIN"), ftDateTime);
    // The sequence is not shown in the grid, but together with ID_CONVERSAO it identifies a run,
    // and LoadRunTables needs both.
    h.AddFieldDef(QStringLiteral("SEQ"), ftInteger);
    h.CreateDataSet();
    TMemTable &d = *m_detail;
    d.AddFieldDef(QStringLiteral("TABELA"), ftString, 300);
    d.AddFieldDef(QStringLiteral("DATA_HOUR_IN"), ftDateTime);
    d.AddFieldDef(QStringLiteral("DATA_HOR_FIN"), ftDateTime);
    d.AddFieldDef(QStringLiteral("ERRO"), ftInteger);
    d.AddFieldDef(QStringLiteral("LOG"), ftMemo);
    d.CreateDataSet();

    auto *splitter = new QSplitter(Qt::Vertical, this);
    gridGerLogs = new TDataGrid(splitter);
    gridGerLogs->setObjectName(QStringLiteral("gridGerLogs"));
    gridGerLogs->setTable(&h);
    gridGerLogs->setColumns({readOnlyColumn(QStringLiteral("ID_CONVERSAO"), tr("Id. Project"), 10),
                             readOnlyColumn(QStringLiteral("NOME"), tr("Project"), 60),
                             readOnlyColumn(QStringLiteral("HORA_IN"), tr("Start Time"), 20),
                             readOnlyColumn(QStringLiteral("HORA_FIN"), tr("Final Hour"), 20)});
    gridGerLogs->setReadOnly(true);
    gridDetailLog = new TDataGrid(splitter);
    gridDetailLog->setObjectName(QStringLiteral("gridDetailLog"));
    gridDetailLog->setTable(&d);
    gridDetailLog->setColumns(
        {readOnlyColumn(QStringLiteral("ERRO"), tr("Error"), 6),
         readOnlyColumn(QStringLiteral("TABELA"), tr("Table"), 50),
         readOnlyColumn(QStringLiteral("DATA_HOUR_IN"), tr("Start Time"), 20),
         readOnlyColumn(QStringLiteral("DATA_HOR_FIN"), tr("Final Hour"), 20),
         readOnlyColumn(QStringLiteral("LOG"), tr("Log"), 16, TDataGrid::Editor::Memo)});
    gridDetailLog->setReadOnly(true);
    // The delegate is set by column number, so the columns must have been defined before this
    // lookup.
    gridDetailLog->view()->setItemDelegateForColumn(gridDetailLog->columnOf(QStringLiteral("ERRO")),
                                                    new TStatusIconDelegate(this));
    splitter->setStretchFactor(0, 1);
    splitter->setStretchFactor(1, 1);

    btnClose = new QPushButton(tr("OK"), this);
    btnClose->setObjectName(QStringLiteral("btnClose"));
    connect(btnClose, &QPushButton::clicked, this, &QDialog::accept);
    auto *row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(btnClose);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(splitter, 1);
    layout->addLayout(row);

    connect(gridGerLogs, &TDataGrid::currentRowChanged, this, [this] {
        // An error must not leave the slot. The detail is emptied so that the tables of the former
        // run do not stay under the newly chosen one.
        try {
            LoadRunTables();
        } catch (const Error &error) {
            m_detail->EmptyDataSet();
            showError(error.message());
        }
    });
    LoadRuns();
    // The explicit call fills the detail for the first run without relying on the grid to report a
    // row change.
    LoadRunTables();
}

TfrmConsLog::~TfrmConsLog()
{
    // The grids are destroyed by the base class after the table members, so they must let go of
    // them here.
    gridGerLogs->setTable(nullptr);
    gridDetailLog->setTable(nullptr);
}

void TfrmConsLog::LoadRuns()
{
    // Grouping by project and sequence makes one row per run. Tables running from 10:00 to 10:05
    // and from 10:04 to 10:20 give a run from 10:00 to 10:20. The numbers in ORDER BY are result
    // columns: project name, then latest start, then highest sequence. Log rows without a matching
    // project are left out by the join.
    QSqlQuery q = runRepositoryQuery(
        {}, QStringLiteral("SELECT L.ZARN_CONVERSAO_ID, C.ZARN_CONVERSAO, L.ZARN_LOG_REC_SEQ, "
                           "MIN(L.ZARN_LOG_REC_DATA_HORA_IN), MAX(L.ZARN_LOG_REC_DATA_HORA_FIN) "
                           "FROM ZARN_LOG_REC L JOIN ZARN_CONVERSAO C ON C.ZARN_CONVERSAO_ID = "
                           "L.ZARN_CONVERSAO_ID "
                           "GROUP BY L.ZARN_CONVERSAO_ID, C.ZARN_CONVERSAO, L.ZARN_LOG_REC_SEQ "
                           "ORDER BY 2, 4 DESC, 3 DESC"));
    TMemTable &h = *m_header;
    h.DisableControls();
    h.EmptyDataSet();
    // The sequence is the third column of the query but the last field of the table, so it is
    // moved to the end.
    while (q.next())
        h.AppendRecord({q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(3), q.value(4),
                        q.value(2).toInt()});
    h.First();
    h.EnableControls();
}

void TfrmConsLog::LoadRunTables()
{
    TMemTable &d = *m_detail;
    d.DisableControls();
    d.EmptyDataSet();
    // Without a run there are no parameters to query with, and the detail just stays empty.
    if (!m_header->IsEmpty()) {
        QSqlQuery q = runRepositoryQuery(
            {},
            QStringLiteral("SELECT T.ZARN_CONVERSAO_TABELA_DESTINO, L.ZARN_LOG_REC_DATA_HORA_IN, "
                           "L.ZARN_LOG_REC_DATA_HORA_FIN, L.ZARN_LOG_REC_ERRO, "
                           "L.ZARN_LOG_REC_LOGS FROM ZARN_LOG_REC L JOIN ZARN_CONVERSAO_TABELAS T "
                           "ON T.ZARN_CONVERSAO_TABELAS_ID = L.ZARN_CONVERSAO_TABELAS_ID "
                           "WHERE L.ZARN_CONVERSAO_ID = ? AND L.ZARN_LOG_REC_SEQ = ? "
                           "ORDER BY T.ZARN_CONVERSAO_ORDEM"),
            {m_header->FieldValue(QStringLiteral("ID_CONVERSAO")),
             m_header->FieldValue(QStringLiteral("SEQ"))});
        // The error mark becomes 1 for "S" and 0 for anything else, a null included. Trimming
        // removes the padding a fixed-length column may add.
        while (q.next())
            d.AppendRecord({q.value(0).toString().trimmed(), q.value(1), q.value(2),
                            q.value(3).toString().trimmed() == QLatin1String("S") ? 1 : 0,
                            q.value(4).toString()});
    }
    d.First();
    d.EnableControls();
}

} // namespace tolvaren
