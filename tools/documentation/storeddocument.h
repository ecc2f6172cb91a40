#pragma once

#include <QString>

namespace tolvaren {

// What a stored document's text is: RTF (what the program writes), plain text, or a format
// the program cannot read (tagged or binary content written by other word processors).
enum class StoredDocumentKind { Rtf, PlainText, Unreadable };

StoredDocumentKind storedDocumentKind(const QString &stored);

} // namespace tolvaren
