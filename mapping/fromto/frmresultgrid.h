#pragma once

#include "base/frmcomum.h"

#include <QDialog>

class QMenu;
class QPushButton;
class QTableView;

namespace tolvaren {

class TMemTable;
class TMemTableModel;

// A read-only grid over an in-memory table, with the standard grid menu and "Fechar"; its
// columns are fitted to their contents when it opens. The caller sets the caption, shows it
// modally and frees it; the table outlives the window.
class TfrmResultGrid : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    TfrmResultGrid(QWidget *owner, TMemTable &rows);

    QTableView *grid = nullptr;
    QPushButton *btnFechar = nullptr;

private:
    TMemTableModel *m_model = nullptr;
};

} // namespace tolvaren
