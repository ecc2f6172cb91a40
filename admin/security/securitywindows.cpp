/*
 * Fills the desktop's table of hooks, so that the desktop can ask for a login or open these
 * windows without knowing their classes. Each window is built when its hook is called and lives
 * for one modal run.
 */
#include "securitywindows.h"

#include "../options/frmopcoes.h"
#include "wizard/accessguard.h"
#include "frmcadgrupousuarios.h"
#include "frmcadusuarios.h"
#include "frmlogin.h"
#include "frmpermissao.h"
#include "waitwindowguard.h"
#include "wizard/desktopseams.h"

#include <QMenuBar>

namespace tolvaren {
namespace {

// Serves windows that can be built from an owner alone; the permission window also needs the main
// menu and so has its own lambda below.
template <typename Window> std::function<void(QWidget *)> modal(const QString &entry)
{
    return guardedMenuWindow(entry, [](QWidget *owner) {
        Window window(owner);
        execModal(window);
    });
}

} // namespace

void installSecurityWindows()
{
    DesktopSeams &seams = desktopSeams();
    seams.askLogin = [](QWidget *owner, QSqlDatabase db, QString &login) {
        TfrmLogin window(db, owner);
        // `login` is written only on acceptance, so a cancelled login leaves the caller's value
        // alone.
        if (execModal(window) != QDialog::Accepted)
            return false;
        login = window.loggedLogin();
        return true;
    };
    seams.menuWindows.insert(QStringLiteral("GrupoUsurios1"),
                             modal<TfrmCadGrupoUsuarios>(QStringLiteral("GrupoUsurios1")));
    seams.menuWindows.insert(QStringLiteral("Usurios1"), modal<TfrmCadUsuarios>(QStringLiteral("Usurios1")));
    seams.menuWindows.insert(QStringLiteral("Opes1"), modal<TfrmOpcoes>(QStringLiteral("Opes1")));
    seams.menuWindows.insert(
        QStringLiteral("Permisses1"),
        guardedMenuWindow(QStringLiteral("Permisses1"), [](QWidget *owner) {
            // The menu bar is searched from the top-level window, since `owner` may be a widget
            // deep inside it.
            QWidget *main = owner ? owner->window() : nullptr;
            TfrmPermissao window(main ? main->findChild<QMenuBar *>(QStringLiteral("MainMenuPrincipal"))
                                      : nullptr,
                                 owner);
            execModal(window);
        }));
}

} // namespace tolvaren
