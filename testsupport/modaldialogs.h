#pragma once

#include <QStringList>
#include <functional>

class QMenu;
class QWidget;

namespace tolvaren::test {

// Answers the next modal dialog as soon as it shows, from inside its own event loop: call it,
// then run the code that opens the dialog. Only in tests linked with testsupport_gui.
void whenModalShows(std::function<void(QWidget *modal)> answer);
// The same for the next popup menu (a context menu run in its own event loop).
void whenPopupShows(std::function<void(QWidget *popup)> answer);
// Right-clicks the middle of `widget` (give a scroll area's viewport) and returns the captions
// of the popup menu that shows, separators as empty texts; `act` runs on the open menu, which
// is closed afterwards.
QStringList rightClickMenu(QWidget *widget, const std::function<void(QMenu *)> &act = {});
// From then on, a modal window left unanswered for a minute fails the running test, naming
// the window, and is closed, so that a forgotten dialog never holds a test until its timeout.
// guimain.cpp calls it for every test linked with testsupport_gui.
void failUnansweredModals();
// Types text into `widget` key by key; a letter beyond ASCII goes as the key event a keyboard
// layout sends for it, a line break as Return.
void typeText(QWidget *widget, const QString &text);
// An `act` for rightClickMenu that triggers the menu's entry of that caption.
std::function<void(QMenu *)> clickEntry(const QString &caption);

} // namespace tolvaren::test
