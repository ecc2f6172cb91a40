#pragma once

#include <QString>

class QComboBox;

namespace tolvaren {

// Clears the box, adds the engine's version choices and selects the first one (nothing is
// selected when the engine offers none).
void FillEngineVersions(const QString &engine, QComboBox *box);

} // namespace tolvaren
