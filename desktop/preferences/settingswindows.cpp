/*
 * Registers the openers of three settings dialogs in the shared menu table, each wrapped by
 * guardedMenuWindow under its entry name. An opener runs its dialog modally; the language and
 * theme ones then read endRequested and, if it is set, end the program through the main window.
 */
#include "settingswindows.h"

#include "preferences/frmaparencia.h"
#include "preferences/frmauxsellinguagem.h"
#include "preferences/frmverificaratualizacao.h"
#include "waitwindowguard.h"
#include "wizard/accessguard.h"
#include "wizard/desktopseams.h"

#include <QCoreApplication>

namespace tolvaren {

bool endProgramThroughMainWindow(QWidget *owner)
{
    // The owner may be a nested widget, so its top-level window is closed. If that window refuses,
    // the program keeps running; without an owner it quits directly.
    QWidget *main = owner ? owner->window() : nullptr;
    if (main && !main->close())
        return false;
    QCoreApplication::quit();
    return true;
}

void installSettingsWindows()
{
    QHash<QString, std::function<void(QWidget *)>> &windows = desktopSeams().menuWindows;
    const auto insert = [&windows](const QString &entry, std::function<void(QWidget *)> open) {
        windows.insert(entry, guardedMenuWindow(entry, std::move(open)));
    };
    insert(QStringLiteral("Idiomas1"), [](QWidget *owner) {
        TfrmAuxSelLinguagem window(owner);
        execModal(window);
        if (window.endRequested())
            endProgramThroughMainWindow(owner);
    });
    insert(QStringLiteral("Aparncia1"), [](QWidget *owner) {
        TfrmAparencia window(owner);
        execModal(window);
        if (window.endRequested())
            endProgramThroughMainWindow(owner);
    });
    insert(QStringLiteral("VerificarVersoDisponvel1"), [](QWidget *owner) {
        TfrmVerificarAtualizacao window(owner);
        execModal(window);
    });
}

} // namespace tolvaren
