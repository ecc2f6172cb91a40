#pragma once

#include "catalog/enginecatalog.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QTableView>
#include <QTextEdit>
#include <QString>
#include <QStringList>
#include <functional>

class QAbstractItemModel;
class QAction;
class QMenu;
class QPlainTextEdit;

class QTextEdit;
class QWidget;

namespace tolvaren {

// What the program's windows share: the edit popup of memos, the grid popup (export, field
// types, column fitting). One object serves every popup built on it and each command acts
// on what was given last, so a frame that shows another grid builds its popup again.
class TfrmComum
{
public:
    explicit TfrmComum(QWidget *window);
    virtual ~TfrmComum() = default;

    // Adds "Recortar", "Copiar", "Colar", a separator and "Selecionar Tudo" to the popup
    // unless it already has an item of that caption; they act on both editors when given.
    void SetConfigBasicasPopMenu(QMenu *popup, QTextEdit *advMemo, QPlainTextEdit *memo);
    // Adds the four exports, a separator, "Mostar Tipo &Campos" and "Ajustar Campos".
    void SetConfigPopMenuGrid(QMenu *popup, QTableView *grid, TTypeConnection side,
                              QAbstractItemModel *dataSource, QTableView *gridView,
                              const QString &tableOrSql);

    // Asks for a file, writes the grid in the kind's format and opens the file.
    void ExportaDadosGrid(const QString &kind, QTableView *grid);
    // Lists the fields and their types of the table or statement on the side.
    void ShowTableFieldTypes(const QString &tableOrSql, TTypeConnection side);
    // Each column as wide as 10 × the longer of its name and its value in the current row.
    static void FitGridColumns(QTableView *view, QAbstractItemModel *dataSource, int currentRow);

    // Seams of the dialogs, so that tests drive the commands: the file to write (empty
    // when cancelled), how a written file is opened and how the field list is shown.
    std::function<QString(const QString &kind)> chooseExportFile;
    std::function<void(const QString &path)> openFile;
    std::function<void(const QString &caption, const QStringList &lines)> showOccurrences;

    QTableView *FCxGrid() const { return m_grid; }

private:
    void gridPopupItemClick(QAction *item);
    void buttonAction(QAction *item);

    QWidget *m_window;
    QPointer<QTextEdit> m_advMemo;
    QPointer<QPlainTextEdit> m_memo;
    QPointer<QTableView> m_grid;
    QPointer<QTableView> m_gridView;
    QPointer<QAbstractItemModel> m_dataSource;
    QString m_tableOrSql;
    TTypeConnection m_side = tcOrigem;
};

} // namespace tolvaren
