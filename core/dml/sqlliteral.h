#pragma once

#include <QString>
#include <QVariant>

namespace tolvaren {

// A value as a literal of the target dialect, for the texts that show or store statements
// (previews, script files, progress lines) and for the few statements that cannot take
// parameters. Texts are single-quoted with the quote doubled (MySQL also doubles the
// backslash, which its default mode reads as an escape); NULL stays NULL; numbers are written
// in decimal with a point; dates and times in ISO form; byte arrays in the dialect's hex form.
QString SqlLiteral(const QString &targetEngine, const QVariant &value);

} // namespace tolvaren
