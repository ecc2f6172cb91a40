#pragma once

#include "base/frmcomum.h"
#include "catalog/enginecatalog.h"
#include "commandlock.h"

#include <QDialog>

class QLabel;
class QMenu;
class QPushButton;
class QSpinBox;
class QTableView;

namespace tolvaren {

// The first rows of one source or target table in a grid, with refresh, a row count and
// the whole content of a cell on double click.
class TfrmAuxConsultaDados : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    // `table` is the text as the caller's list shows it (extra information in parentheses
    // after the name is cut off).
    TfrmAuxConsultaDados(QWidget *owner, TTypeConnection side, const QString &table);

    QString FTableName;
    TTypeConnection FTpOrigemDestinoAux = tcOrigem;

    QSpinBox *rxFirst = nullptr;
    QPushButton *btnAtualizarConsult = nullptr;
    QPushButton *brnGetRecord = nullptr;
    QPushButton *btnFechar = nullptr;
    QTableView *cxGridConsultaDados = nullptr;
    QMenu *PopMenuGrid = nullptr;

    void btnAtualizarConsultClick();
    void brnGetRecord1Click();
    void cxGridConsultaDadosDBTableView1DblClick();

private:
    void showRows();
    void showRowsNow();
    void brnGetRecord1ClickNow();
    bool m_opened = false;
    // The query and the count show the wait window, which lets window events through.
    TCommandLock m_queryLock;
};

} // namespace tolvaren
