#pragma once

#include "commandlock.h"

#include <QHash>
#include <QStringList>
#include <QUrl>
#include <QWidget>
#include <functional>
#include <memory>

class QDropEvent;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QTreeWidget;

namespace tolvaren {

class TCodeEditor;
class TDataGrid;
class TMemTable;
class TfrmFrameGetSetSelTablesConv;
struct PreviewContext;

// Tab 2 of the mapping step: the source text of the current target table (a table name, a
// SELECT, or a LOAD query of a document source) in a SQL editor bound to the row's
// ZARN_CONVERSAO_TABELA_ORIGEM. The user runs it into a result grid (and, for a CouchDB
// target, sees the document the run would write as a tree), saves it with its history,
// compares versions, and builds it by dropping tables and fields. Completion offers the
// fields of the tables the text names after FROM and JOIN under their aliases.
class TSourceQueryTab : public QWidget
{
    Q_OBJECT

public:
    explicit TSourceQueryTab(TfrmFrameGetSetSelTablesConv &frame);
    ~TSourceQueryTab() override;

    // Runs the source text into the result grid (the first N rows); for a CouchDB target
    // also builds the JSON document of those rows.
    void ExecutarSqlGrid();
    // The rows of the last run, or null.
    TMemTable *resultRows() const { return m_rows.get(); }
    // Closes the result panel and the JSON tree; the editor takes the whole tab again.
    void closeResult();
    bool isResultShown() const;

    // The buttons of the editor's row.
    void refreshResult();        // "Atualizar"
    void confirmSourceText();    // "Comitar SQL", "Gravar SQL"
    void cancelSourceTextEdit(); // "Cancel. SQL"
    void clearSourceText();      // "Limpar SQL"
    // "Formatar SQL": the selection through the formatting service whose address the
    // setting names; the user sees the result and accepts it before it replaces the
    // selection (and only the selection).
    void formatSelection();
    // The letter-case commands, refused on a finished row.
    void convertCase(int how); // 0 upper, 1 lower, 2 name case
    // The history of the current row, newest first; "Compare SQL" of two of its rows.
    void loadHistory();
    void compareHistory();
    void copyJson();
    // Fields read for completion, per table, are kept until the query is saved, cancelled
    // or cleared (the tables collected so far).
    void clearCollectedTables();

    // The JSON text of the last document built for a CouchDB target.
    QString FLastJsonMem;
    // Ctrl is held over the editor.
    bool FControl = false;

    // Where the SQL text goes to be formatted: the service's answer, or an Error. Tests
    // replace it; the default posts to the service.
    std::function<QString(const QString &sql, const QUrl &service)> formatSql;

    QTabWidget *cxPageControlSQLOrigem = nullptr;
    QWidget *cxTabSheetEdit = nullptr;
    QWidget *cxTabSheetHistoric = nullptr;
    QWidget *pnlBotoesSQL = nullptr;
    QPushButton *BtnAtualizarSQL = nullptr;
    QPushButton *btnExecutar = nullptr;
    QPushButton *btnConfirmar = nullptr;
    QPushButton *btnCancelar = nullptr;
    QPushButton *btnLimparSQLOrigem = nullptr;
    QSpinBox *rxFirst = nullptr;
    TCodeEditor *cxDBMemEditorSQL = nullptr;
    QWidget *Panel3 = nullptr;
    QPlainTextEdit *MemErrosSQL = nullptr;
    TDataGrid *cxGridSQLTabelaOrigem = nullptr;
    QWidget *pnTreeViewJson = nullptr;
    QTreeWidget *TreeViewJson = nullptr;
    TDataGrid *cxGridHistorico = nullptr;
    QPlainTextEdit *MemHistorico = nullptr;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void showResultPanel();
    void buildJsonDocument();
    void fitResultColumns();
    bool dropOnEditor(QDropEvent *event);
    void dropSourceTable(const QString &sqlName, const QString &shownName, int position);
    QString selectTemplate(const QString &sqlName, const QString &shownName);
    void ctrlClick(const QPoint &at);
    void completionRequested();
    QStringList collectedFields(int side, const QString &table);
    int positionAt(const QPoint &at) const;
    void setControlHeld(bool held);
    // The preview's rows, read on a worker when the source is a database server, so that a
    // table another connection holds never freezes the window; the user may give up.
    std::unique_ptr<TMemTable> previewOnWorker(const QString &text, int rows, const PreviewContext &context,
                                               QStringList &errors);

    TfrmFrameGetSetSelTablesConv &m_frame;
    bool m_previewGaveUp = false;
    QSplitter *m_splitter = nullptr;
    std::unique_ptr<TMemTable> m_rows;
    std::unique_ptr<TMemTable> m_history;
    QHash<QString, QStringList> m_collected; // CollectedSqlTables: side and table -> fields
    TCommandLock m_runLock;
    TCommandLock m_formatLock;
};

} // namespace tolvaren
