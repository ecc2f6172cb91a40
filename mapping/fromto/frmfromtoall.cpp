/*
 * Collects the project's active from/to settings as pages of one tab widget, with a TfrmFromToUser
 * for each. GetOpenAllFromTo queries the settings and builds the missing pages.
 * installFromToWindows registers two ways to open the result, as a modal window or as a page
 * inside another window, and has to run before either hook is called.
 */
#include "fromto/frmfromtoall.h"

#include "catalog/enginecatalog.h"
#include "fromto/frmfromtouser.h"
#include "repository/repositoryrows.h"
#include "ui/waitwindowguard.h"
#include "wizard/desktopseams.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPushButton>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tolvaren {

TfrmFromToAll::TfrmFromToAll(QWidget *owner) : QDialog(owner), TfrmComum(this)
{
    setWindowTitle(tr("De/para"));
    auto *layout = new QVBoxLayout(this);
    pgControlFromToAll = new QTabWidget(this);
    pgControlFromToAll->setObjectName(QStringLiteral("pgControlFromToAll"));
    layout->addWidget(pgControlFromToAll, 1);
    pnFromToAlBase = new QWidget(this);
    auto *bar = new QHBoxLayout(pnFromToAlBase);
    bar->addStretch(1);
    btnFechar = new QPushButton(tr("Fechar"), pnFromToAlBase);
    bar->addWidget(btnFechar);
    layout->addWidget(pnFromToAlBase);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::close);
    resize(1100, 750);
}

void TfrmFromToAll::keyPressEvent(QKeyEvent *event)
{
    // Embedded as a page, the dialog would be hidden by Escape and leave an empty place, so the
    // key is swallowed. As a window of its own it still closes.
    if (event->key() == Qt::Key_Escape && !isWindow()) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TfrmFromToAll::GetOpenAllFromTo(const QString &namePart)
{
    const CurrentConnections &current = currentConnections();
    QSqlQuery q = runRepositoryQuery(
        repositoryConnection(),
        QStringLiteral("SELECT ZARN_FROMTO_SETTINGS_ID, ZARN_FROMTO_SETTINGS_ALIAS FROM "
                       "ZARN_FROMTO_SETTINGS WHERE ZARN_CONVERSAO_ID = ? AND "
                       "ZARN_FROMTO_SETTINGS_ACTIVE = 'S' ORDER BY ZARN_FROMTO_SETTINGS_ALIAS"),
        {current.CurrentProjectId});
    while (q.next()) {
        const int id = q.value(0).toInt();
        // The object name is the key that prevents duplicates: "Out_" and id 7 give
        // "frmFromToUser_Out_7", and a second call with the same part finds that page and skips
        // it.
        const QString name = QStringLiteral("frmFromToUser_") + namePart + QString::number(id);
        if (pgControlFromToAll->findChild<TfrmFromToUser *>(name))
            continue;
        auto *window = new TfrmFromToUser(pgControlFromToAll, id, current.CurrentProjectId,
                                          current.TargetEngineName, current.SourceEngineName);
        window->setObjectName(name);
        // Makes the form a plain child widget, so that it sits in the tab and does not open as a
        // window.
        window->setWindowFlags(Qt::Widget);
        pgControlFromToAll->addTab(window, q.value(1).toString());
        window->GetRefreshInfoForm();
    }
    // Adding pages can leave another one selected; the first is chosen again, unless the project
    // has no active settings.
    if (pgControlFromToAll->count() > 0)
        pgControlFromToAll->setCurrentIndex(0);
}

void installFromToWindows()
{
    // The window lives on the stack, so its pages are freed as soon as the modal run ends.
    desktopSeams().showFromTo = [](QWidget *owner, int) {
        TfrmFromToAll window(owner);
        window.GetOpenAllFromTo(QStringLiteral("Out_"));
        execModal(window);
    };
    // This one is created on the heap and returned to the caller, with owner as its parent.
    desktopSeams().createFromToAll = [](QWidget *owner) -> QWidget * {
        auto *window = new TfrmFromToAll(owner);
        window->setObjectName(QStringLiteral("frmFromToAllTab"));
        window->setWindowFlags(Qt::Widget);
        window->GetOpenAllFromTo(QStringLiteral("Tab"));
        // The bar holds the close button, which would hide the embedded page while its host stays
        // open.
        window->pnFromToAlBase->hide();
        return window;
    };
}

} // namespace tolvaren
