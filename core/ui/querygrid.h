#pragma once

#include "catalog/enginecatalog.h"
#include "datamodule/sideconnections.h"
#include "metadata/querypreview.h"

#include <QAbstractTableModel>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <memory>

class QPlainTextEdit;
class QTableView;

namespace tolvaren {

class TMemTable;

// The rows of a preview as a read-only table model: the column names and the rows as read.
class TQueryPreviewModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit TQueryPreviewModel(QObject *parent = nullptr);

    void setColumns(const QStringList &names);
    void appendRow(const QVariantList &values);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    QStringList m_columns;
    QList<QVariantList> m_rows;
};

// Reads the first rows of a LOAD statement on a document side (XML or CouchDB); installed
// by the conversion engine, which owns the LOAD readers.
using DocumentPreviewReader = std::function<std::unique_ptr<TMemTable>(
    const QString &statement, ConnectionClass family, int side, int maxRows)>;
void setDocumentPreviewReader(DocumentPreviewReader reader);

// The first rows of the text (a statement or a bare table name) on a side as a table of
// their own, database and document sources alike; null with the lines that say why when the
// statement fails, and null without lines (after the warning "Não há SQL a ser executado.")
// for a blank text.
std::unique_ptr<TMemTable> PreviewRows(const QString &text, int maxRows, int side, QSqlDatabase db,
                                       const PreviewContext &context, QStringList &errorLines);

// Runs the text (a statement or a bare table name) on a side (0 source, 1 target) and shows
// at most `maxRows` rows in the grid, read as a stream: the rest of the result is never
// fetched into memory. A blank text only warns "Não há SQL a ser executado.". When the
// statement fails, the memo (when given) replaces the grid and shows the error lines;
// without a memo the error is shown as a dialog. The wait window shows meanwhile.
void ShowQueryInGrid(const QString &text, int maxRows, int side, QSqlDatabase db,
                     const PreviewContext &context, QTableView *grid, QPlainTextEdit *memo = nullptr);

// The same on the data module's connection of the side, with the current engines.
void ShowQueryInGrid(const QString &text, int maxRows, const QString &targetVersion,
                     const QString &sourceVersion, int side, QTableView *grid,
                     QPlainTextEdit *memo = nullptr);

} // namespace tolvaren
