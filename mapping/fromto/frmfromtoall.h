#pragma once

#include "base/frmcomum.h"

#include <QDialog>

class QPushButton;
class QTabWidget;
class QWidget;

namespace tolvaren {

// Every active value-mapping setting of the open project, one value mapping window per tab
// (named "frmFromToUser_" + name part + setting id), shown modal or embedded in the mapping
// step.
class TfrmFromToAll : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    explicit TfrmFromToAll(QWidget *owner);

    // Adds a tab per active setting of the project open in the wizard, by alias; a tab whose
    // window already exists is not added again.
    void GetOpenAllFromTo(const QString &namePart);

    QTabWidget *pgControlFromToAll = nullptr;
    QWidget *pnFromToAlBase = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    // Embedded in the mapping step, Escape leaves the tabs and their unsaved links alone.
    void keyPressEvent(QKeyEvent *event) override;
};

// Connects the value mapping windows to the desktop's seams (execution step, main window).
void installFromToWindows();

} // namespace tolvaren
