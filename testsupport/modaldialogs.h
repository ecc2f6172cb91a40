#pragma once

#include <functional>

class QWidget;

namespace tolvaren::test {

// Answers the next modal dialog as soon as it shows, from inside its own event loop: call it,
// then run the code that opens the dialog. Only in tests linked with testsupport_gui.
void whenModalShows(std::function<void(QWidget *modal)> answer);

} // namespace tolvaren::test
