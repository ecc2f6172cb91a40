/*
 * Offers the stored standard documents in a read-only grid and returns the chosen id in
 * FCodDocPadrao. The constructor loads m_rows once; OK, a double click and Enter all end in
 * choose(), while the close button resets the id and rejects.
 */
#include "frmconsdocpadrao.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "toolkit/datagrid.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvaren {

TfrmConsDocPadrao::TfrmConsDocPadrao(QWidget *owner) : QDialog(owner), m_rows(std::make_unique<TMemTable>())
{
    setObjectName(QStringLiteral("frmConsDocPadrao"));
    setWindowTitle(tr("Consulta Documento Padrão"));
    cxGridDocPadrao = new TDataGrid(this);
    cxGridDocPadrao->setObjectName(QStringLiteral("cxGridDocPadrao"));
    btnOk = new QPushButton(tr("&Ok"), this);
    btnOk->setObjectName(QStringLiteral("btnOk"));
    btnFechar = new QPushButton(tr("&Fechar"), this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));
    // With auto-default on, a focused button would take Enter for itself. Off, the key travels up
    // to keyPressEvent() and chooses the row.
    btnOk->setAutoDefault(false);
    btnFechar->setAutoDefault(false);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxGridDocPadrao, 1);
    layout->addLayout(buttons);
    connect(btnOk, &QPushButton::clicked, this, &TfrmConsDocPadrao::choose);
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        FCodDocPadrao = 0;
        reject();
    });
    connect(cxGridDocPadrao, &TDataGrid::rowDoubleClicked, this, [this] { choose(); });

    try {
        QSqlQuery query = runRepositoryQuery(
            {}, QStringLiteral("SELECT ZARN_DOCUMENTACAO_PAD_ID, ZARN_DOCUMENTACAO_TITULO FROM ZARN_DOCUMENTACAO_PAD "
                               "ORDER BY ZARN_DOCUMENTACAO_PAD_ID"));
        m_rows->LoadFromQuery(query);
    } catch (const Error &error) {
        showError(error.message());
    }
    cxGridDocPadrao->setTable(m_rows.get());
    cxGridDocPadrao->setColumns({{QStringLiteral("ZARN_DOCUMENTACAO_PAD_ID"), tr("Cód. Doc. Padrão"), 14},
                                 {QStringLiteral("ZARN_DOCUMENTACAO_TITULO"), tr("Titulo Documento Padrão"), 60}});
    cxGridDocPadrao->setReadOnly(true);
    resize(620, 420);
}

TfrmConsDocPadrao::~TfrmConsDocPadrao()
{
    // The rows are destroyed before the child widgets are, so the grid is detached first.
    cxGridDocPadrao->setTable(nullptr);
}

// Accepts even when no row is current or the query failed, leaving the id at 0. A caller must
// therefore test FCodDocPadrao, not just the dialog's result.
void TfrmConsDocPadrao::choose()
{
    FCodDocPadrao = 0;
    if (m_rows->Active() && !m_rows->IsEmpty() && cxGridDocPadrao->currentRow() >= 0)
        FCodDocPadrao = m_rows->FieldValue(QStringLiteral("ZARN_DOCUMENTACAO_PAD_ID")).toInt();
    accept();
}

void TfrmConsDocPadrao::keyPressEvent(QKeyEvent *event)
{
    // Covers the main and the keypad key. Other keys go to QDialog, so Escape still rejects.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        choose();
        return;
    }
    QDialog::keyPressEvent(event);
}

} // namespace tolvaren
