/*
 * Turns query results holding old versions of a text into rows of an in-memory table, and feeds
 * two of those rows to a text compare. The query is read by column position, so its select list
 * must give text, station and moment in that order.
 */
#include "historyrows.h"

#include "common/messagesink.h"
#include "memtable/memtable.h"
#include "wizard/desktopseams.h"

#include <QCoreApplication>

namespace tolvaren {

QString blobText(const QVariant &value)
{
    // Bytes are decoded as UTF-8 here, while a driver that already delivers a string goes through
    // toString.
    return value.typeId() == QMetaType::QByteArray ? QString::fromUtf8(value.toByteArray())
                                                   : value.toString();
}

TDataGrid::Column historyColumn(const QString &field, const QString &title, int widthChars)
{
    TDataGrid::Column c;
    c.field = field;
    c.title = title;
    c.widthChars = widthChars;
    c.readOnly = true;
    return c;
}

void loadHistoryRows(TMemTable &history, QSqlQuery &query)
{
    history.EmptyDataSet();
    history.DisableControls();
    while (query.next())
        history.AppendRecord({blobText(query.value(0)), query.value(1).toString().trimmed(), query.value(2)});
    history.EnableControls();
    history.First();
}

void compareHistoryRows(TDataGrid *grid, const TMemTable &history, const QString &field,
                        QWidget *owner)
{
    const QList<int> rows = grid->selectedRows();
    if (rows.size() != 2) {
        showWarning(QCoreApplication::translate("History", "Selecione somente 2 Registros para fazer o Compare"));
        return;
    }
    // Grid row numbers index the table directly, so both must list records in the same order.
    const int column = history.FieldIndex(field);
    openSeamWindow(desktopSeams().showTextCompare, owner, history.valueAt(rows.at(0), column).toString(),
                   history.valueAt(rows.at(1), column).toString(), QStringLiteral("SQL 1"),
                   QStringLiteral("SQL 2"));
}

} // namespace tolvaren
