/*
 * Builds a dialog around a memory table: a model reads the rows, a view shows them and a button
 * closes the window. The constructor does all the work, and the right-click menu is made afresh at
 * each request.
 */
#include "fromto/frmresultgrid.h"

#include "memtable/memtablemodel.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace tolvaren {

TfrmResultGrid::TfrmResultGrid(QWidget *owner, TMemTable &rows) : QDialog(owner), TfrmComum(this)
{
    setObjectName(QStringLiteral("frmResultGrid"));
    auto *layout = new QVBoxLayout(this);
    grid = new QTableView(this);
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_model = new TMemTableModel(&rows, grid);
    grid->setModel(m_model);
    layout->addWidget(grid, 1);
    auto *bar = new QHBoxLayout;
    bar->addStretch(1);
    btnFechar = new QPushButton(tr("Fechar"), this);
    bar->addWidget(btnFechar);
    layout->addLayout(bar);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    grid->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(grid, &QTableView::customContextMenuRequested, this, [this](const QPoint &at) {
        QMenu menu(grid);
        SetConfigPopMenuGrid(&menu, grid, tcDestino, m_model, grid, QString());
        // The point comes in the viewport's coordinates, so the viewport has to map it to the
        // screen.
        menu.exec(grid->viewport()->mapToGlobal(at));
    });
    // Needs the model already set, as the widths are measured from its contents.
    grid->resizeColumnsToContents(); // "Ajustar Campos"
    resize(800, 400);
}

} // namespace tolvaren
