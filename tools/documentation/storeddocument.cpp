#include "storeddocument.h"

namespace tolvaren {

StoredDocumentKind storedDocumentKind(const QString &stored)
{
    const QString text = stored.trimmed();
    if (text.startsWith(QLatin1String("{\\rtf")))
        return StoredDocumentKind::Rtf;
    for (const QChar c : stored) {
        const ushort code = c.unicode();
        if (code < 32 && code != '\t' && code != '\n' && code != '\r' && code != '\f')
            return StoredDocumentKind::Unreadable;
    }
    // Markup of another format starts with a declaration or a tag; as plain text it would be
    // shown as its codes and saved over in our format.
    if (text.size() > 1 && text.at(0) == QLatin1Char('<') &&
        (text.at(1) == QLatin1Char('!') || text.at(1) == QLatin1Char('?') || text.at(1).isLetter()))
        return StoredDocumentKind::Unreadable;
    return StoredDocumentKind::PlainText;
}

} // namespace tolvaren
