#pragma once

#include "toolkit/datagrid.h"

#include <QSqlQuery>
#include <QString>
#include <QVariant>

class QWidget;

namespace tolvaren {

class TMemTable;

// The history pages of the editors that keep replaced versions of a text (stored queries,
// field codes): their read-only columns, their rows, and the compare of two of them.

QString blobText(const QVariant &value); // a text blob column's value as text
TDataGrid::Column historyColumn(const QString &field, const QString &title, int widthChars);
// Replaces the rows by the query's: the text, the station (trimmed) and the moment.
void loadHistoryRows(TMemTable &history, QSqlQuery &query);
// Exactly two selected rows open the text compare ("SQL 1" and "SQL 2") on the column
// `field`; otherwise the warning "Selecione somente 2 Registros para fazer o Compare".
void compareHistoryRows(TDataGrid *grid, const TMemTable &history, const QString &field,
                        QWidget *owner);

} // namespace tolvaren
