#pragma once

#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringList>

namespace tolvaren {

// The pieces of the read-only reports of the notes window: each a whole RTF document (Tahoma,
// 8 points, starting bold) that the window inserts after the previous one. Every text that
// comes from rows (table names, field values, SQL, error texts) is escaped, so that no value
// can end the document or start a control word.

// A piece around `body`, which is RTF already.
QString rtfReportPiece(const QString &body);

// "Tabela: ..." with the start and end of the table's last run and the time between them
// (of the times of day, whatever their order). A run without an end shows no end and no time.
QString elapsedTimesTablePiece(const QString &table, const QDateTime &start, const QDateTime &end);
// The earliest start and latest end over the project's tables, and the time between them.
QString elapsedTimesTotalPiece(const QDateTime &start, const QDateTime &end);

// One validation's occurrences: its description, then each row's fields as "name : value",
// one per line, or side by side (a line break after about 100 characters), each row closed
// by a line naming its first value.
QString validationOccurrencePiece(const QString &description, const QStringList &fieldNames,
                                  const QList<QStringList> &rows, bool sideBySide);
// A validation whose SQL failed.
QString validationErrorPiece(const QString &description, const QString &sql, const QString &error);

} // namespace tolvaren
