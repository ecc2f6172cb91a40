#pragma once

#include <QString>

class QTextDocument;

namespace tolvaren {

// Rich texts are stored as RTF. The writer produces plain RTF 1 (font and colour tables,
// bold, italic, underline, size, colour, paragraphs, alignment, tables) that the reader
// reads back to the same document; the reader also takes what common word processors write and skips
// the destinations it does not know (pictures, styles, document information).

QString documentToRtf(const QTextDocument &document);

// Plain text as RTF body text: backslashes and braces escaped, tabs and line separators as
// their control words, characters beyond ASCII as code-page 1252 bytes or \u escapes. Text
// that comes from rows or users goes through it before it stands in RTF.
QString rtfEscapeText(const QString &text);

// Replaces the document's content. A text that does not start with "{\rtf" is taken as
// plain text.
void rtfToDocument(const QString &rtf, QTextDocument &document);

} // namespace tolvaren
