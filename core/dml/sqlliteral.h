#pragma once

#include <QString>
#include <QVariant>

namespace tolvaren {

// A value as a literal of the target dialect, for the texts that show or store statements
// (previews, script files, progress lines) and for the few statements that cannot take
// parameters. Texts are single-quoted with the quote doubled; a text with a backslash is an
// E'' string on PostgreSQL and has it doubled on MySQL, so that no setting of the server can
// make a value end its string; NULL stays NULL; numbers are written in decimal with a point,
// NaN and infinities as the engine spells them (Error where it has no spelling); dates and
// times in ISO form; byte arrays in the dialect's hex form.
QString SqlLiteral(const QString &targetEngine, const QVariant &value);

// How a session reads a backslash inside a quoted text: by the engine's default (MySQL as an
// escape; PostgreSQL written as E'' so that either setting reads it right; the others as a
// plain character), or as the session says (MySQL with NO_BACKSLASH_ESCAPES in its sql_mode,
// PostgreSQL with standard_conforming_strings on or off).
enum class BackslashInText { EngineDefault, Literal, Escape };

// A text as a quoted literal of the target dialect: the quote doubled and, where the session
// reads backslashes as escapes, the backslash doubled too (PostgreSQL then writes E'...').
QString SqlTextLiteral(const QString &targetEngine, const QString &text,
                       BackslashInText backslash = BackslashInText::EngineDefault);

} // namespace tolvaren
