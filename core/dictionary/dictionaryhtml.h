#pragma once

#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace tolvaren {

// The data dictionary of the chosen tables as one HTML page: a head, one block per table
// that has an entry (in name order) with its comment and its live fields, and the end. Every
// value from the repository is HTML-escaped and the page declares UTF-8. Lines end with a
// carriage return. Tables are matched without regard to case; the names are bound in groups
// of at most 1,301 per IN list. Raises Error when the dictionary cannot be read (nothing of
// the page is given then). `written`, when given, receives the names of the tables whose
// blocks the page holds, as the dictionary spells them.
QString BuildDataDictionaryHtml(QSqlDatabase repository, const QStringList &tables,
                                QStringList *written = nullptr);

// The plain text of an RTF document, trimmed.
QString RtfToPlainText(const QString &rtf);

} // namespace tolvaren
