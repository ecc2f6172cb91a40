/*
 * Shows the first rows of one table of the source or target connection in a grid, and counts its
 * records on request. The constructor works out the table name to query, wires the controls and
 * runs the first query itself, so the grid is filled before the dialog is shown. Refreshing and
 * counting both go through m_queryLock with the same two buttons. The side given at construction
 * decides the engine, version and connection used from then on.
 */
#include "frmauxconsultadados.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "ddl/targetnames.h"
#include "metadata/tablemetadata.h"
#include "querygrid.h"
#include "repository/repositoryrows.h"
#include "settings/configtable.h"
#include "windowhelpers.h"
#include "wizard/executionplan.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// Turns a setting that can't be read into its fallback, so a failing repository doesn't stop the
// window from opening or the count from running. It is also handed to TargetNameSettings::read as
// the function that fetches each setting.
QString configValue(const QString &key, const QString &fallback)
{
    try {
        return GetConfigValue(key, fallback, repositoryConnection());
    } catch (const Error &) {
        return fallback;
    }
}

} // namespace

TfrmAuxConsultaDados::TfrmAuxConsultaDados(QWidget *owner, TTypeConnection side, const QString &table)
    : QDialog(owner), TfrmComum(this), FTpOrigemDestinoAux(side)
{
    setObjectName(QStringLiteral("frmAuxConsultaDados"));
    auto *pages = new QTabWidget(this);
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TabSheetDados"));
    pages->addTab(page, tr("Dados"));
    auto *lblPrimeiros = new QLabel(tr("Primeiros:"), page);
    rxFirst = new QSpinBox(page);
    rxFirst->setObjectName(QStringLiteral("rxFirst"));
    // The upper bound is the largest 32-bit signed integer, the most a spin box can hold. The
    // lower bound keeps a request for zero or negative rows from being entered.
    rxFirst->setRange(1, 2147483647);
    rxFirst->setValue(1000);
    btnAtualizarConsult = new QPushButton(tr("Atualizar"), page);
    btnAtualizarConsult->setObjectName(QStringLiteral("btnAtualizarConsult"));
    brnGetRecord = new QPushButton(tr("&Contar Registros"), page);
    brnGetRecord->setObjectName(QStringLiteral("brnGetRecord"));
    cxGridConsultaDados = new QTableView(page);
    cxGridConsultaDados->setObjectName(QStringLiteral("cxGridConsultaDados"));
    cxGridConsultaDados->setToolTip(
        tr("Clique com o Botão Direito para verificar as opções disponíveis."));
    cxGridConsultaDados->setContextMenuPolicy(Qt::CustomContextMenu);
    btnFechar = new QPushButton(tr("Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    auto *top = new QHBoxLayout;
    top->addWidget(lblPrimeiros);
    top->addWidget(rxFirst);
    top->addWidget(btnAtualizarConsult);
    top->addWidget(brnGetRecord);
    top->addStretch(1);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(top);
    pageLayout->addWidget(cxGridConsultaDados, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(btnFechar);
    layout->addLayout(bottom);
    PopMenuGrid = new QMenu(this);
    PopMenuGrid->setObjectName(QStringLiteral("PopMenuGrid"));

    // The caller's text may carry a suffix in parentheses, which is cut off before the name is
    // used: "CLIENTES (120)" becomes "CLIENTES". Text without a parenthesis is only trimmed.
    const int paren = table.indexOf(QLatin1Char('('));
    FTableName = (paren >= 0 ? table.left(paren) : table).trimmed();
    // On the target side the name is quoted by that engine's rules and the configured name
    // settings. The source name stays plain here. The cut has to come first, or the suffix would
    // end up inside the quotes.
    if (side == tcDestino) {
        const auto settings = TargetNameSettings::read(configValue);
        FTableName = QuoteIdentifier(FTableName, currentConnections().TargetEngineName, settings);
    }
    // Built from the original text again and not from FTableName, so the title shows the name
    // without the target's quoting.
    setWindowTitle(tr("Consulta Dados Tabela ") + (paren >= 0 ? table.left(paren) : table).trimmed());

    connect(btnAtualizarConsult, &QPushButton::clicked, this, [this] { btnAtualizarConsultClick(); });
    connect(brnGetRecord, &QPushButton::clicked, this, [this] { brnGetRecord1Click(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    connect(cxGridConsultaDados, &QTableView::doubleClicked, this, [this] { cxGridConsultaDadosDBTableView1DblClick(); });
    // The menu is emptied and refilled at each request because a query can give the grid another
    // model, and the entries are set up for the model of the moment. The position of a scroll
    // area's menu request is relative to its viewport, hence the mapping through viewport().
    connect(cxGridConsultaDados, &QWidget::customContextMenuRequested, this, [this](const QPoint &p) {
        PopMenuGrid->clear();
        SetConfigPopMenuGrid(PopMenuGrid, cxGridConsultaDados, FTpOrigemDestinoAux, cxGridConsultaDados->model(),
                             cxGridConsultaDados, FTableName);
        PopMenuGrid->popup(cxGridConsultaDados->viewport()->mapToGlobal(p));
    });
    // Comes last because showRows hands the two buttons to the lock and fills the grid, so all of
    // them must exist by now.
    showRows();
}

void TfrmAuxConsultaDados::showRows()
{
    m_queryLock.run({btnAtualizarConsult, brnGetRecord}, [this] { showRowsNow(); });
}

// The body of showRows, to be reached through it so that the lock covers the query. Both engine
// versions are passed along, and the side goes as 1 for the target and 0 for the source.
void TfrmAuxConsultaDados::showRowsNow()
{
    const CurrentConnections &current = currentConnections();
    ShowQueryInGrid(FTableName, int(rowCountFromText(rxFirst->text(), 10)), current.TargetEngineVersion,
                    current.SourceEngineVersion, FTpOrigemDestinoAux == tcDestino ? 1 : 0, cxGridConsultaDados);
    // A grid with a model is taken as proof that the query opened; btnAtualizarConsultClick relies
    // on this flag. It is set again after each run.
    m_opened = cxGridConsultaDados->model() != nullptr;
}

void TfrmAuxConsultaDados::btnAtualizarConsultClick()
{
    // Nothing to refresh when the first query failed.
    if (!m_opened)
        return;
    showRows();
}

void TfrmAuxConsultaDados::brnGetRecord1Click()
{
    m_queryLock.run({btnAtualizarConsult, brnGetRecord}, [this] { brnGetRecord1ClickNow(); });
}

void TfrmAuxConsultaDados::brnGetRecord1ClickNow()
{
    brnGetRecord->setText(tr("Contando..."));
    // Closes the wait message from its destructor, so that the normal end, the early return after
    // an Error and any other exception all remove it.
    struct WaitClose
    {
        ~WaitClose() { ShowWaitMessage(QString(), QStringLiteral("F")); }
    };
    qint64 count = 0;
    {
        // Declared before the message is opened, so the close is already guaranteed if anything
        // after it throws. The enclosing block ends the wait before the button gets its result.
        WaitClose waitClose;
        ShowWaitMessage(tr("Aguarde Contando Registros..."), QStringLiteral("A"));
        const CurrentConnections &current = currentConnections();
        const bool source = FTpOrigemDestinoAux == tcOrigem;
        const QString engine = source ? current.SourceEngineName : current.TargetEngineName;
        const QString version = source ? current.SourceEngineVersion : current.TargetEngineVersion;
        const ConnectionClass family = GetConnectionClass(engine, version);
        // For these two connection classes no count is run and no connection is fetched; the
        // button then reads "0 Registros".
        if (family == ConnectionClass::XmlConnection || family == ConnectionClass::CouchConnection) {
            count = 0;
        } else {
            // The setting applies to the source only. For the target the left operand is false, so
            // the configuration isn't read at all.
            const bool brackets = source && configValue(QStringLiteral("DEFAULT_COLCHET_ODBC_ORG"),
                                                        QStringLiteral("N")) == QLatin1String("S");
            QSqlDatabase db = sideConnection(source ? 0 : 1, engine, version);
            try {
                count = GetRecordCount(FTableName, engine, db, QString(), brackets, false, version);
            } catch (const Error &error) {
                // The count button keeps "Contando..." and the failure is shown.
                showError(error.message());
                return;
            }
        }
    }
    // Reached only when no Error was caught, so the button shows a real result such as "1520
    // Registros".
    brnGetRecord->setText(QString::number(count) + tr(" Registros"));
}

// Opens the double-clicked cell in the memo form. The column's header text serves both as field
// name and as caption argument, so it is passed twice. Without a valid current cell or a model
// there is nothing to open.
void TfrmAuxConsultaDados::cxGridConsultaDadosDBTableView1DblClick()
{
    const QModelIndex index = cxGridConsultaDados->currentIndex();
    QAbstractItemModel *model = cxGridConsultaDados->model();
    if (!index.isValid() || !model)
        return;
    const QString field = model->headerData(index.column(), Qt::Horizontal).toString();
    ShowMemoForm(model, index.row(), field, field);
}

} // namespace tolvaren
