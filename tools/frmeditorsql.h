#pragma once

#include <QWidget>
#include <memory>

class QComboBox;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace tolvaren {

class TCodeEditor;
class TfrmComum;
class TDataGrid;
class TMemTable;
class TQueryRunner;
struct QueryRunResult;

// One saved query of the SQL editor (ZARN_SQL_EDITOR), embedded in its tab: the side, the
// text, the first rows of its result, its count and the history of its earlier texts. Each
// editor keeps a result of its own, and runs its query on a worker with connections of its
// own; the container's "Mensagens" and "Query Columns" memos receive what the run says.
class TfrmEditorSQL : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmEditorSQL(QWidget *parent = nullptr);
    ~TfrmEditorSQL() override;

    int FSQLEditorId = 0;
    int FZarnConversaoId = 0;
    QString FListTabelasOrg;
    QString FListTabelasDest;
    QPlainTextEdit *FMemoLogErros = nullptr;
    QPlainTextEdit *FMemoTipoCampo = nullptr;

    // Reads the query's row again and reloads completion.
    void RefreshEditor();
    void GetCarregaCodeSql();
    void Execute();
    // Writes a changed text or side to the query's row.
    void Save();
    void Count();
    void Refresh(); // "Atualizar"
    void ClearBelow(); // "Limpar SQL Abaixo"
    void LoadHistory();
    void CompareHistory();
    void stop();
    bool isRunning() const;
    // The tab became the active one.
    void activated();
    TMemTable *result() const { return m_result.get(); }

    QComboBox *cbbTipo = nullptr;
    QPushButton *btnExecutar = nullptr;
    QPushButton *btnLimpar = nullptr;
    QPushButton *btnCount = nullptr;
    QPushButton *btnParar = nullptr;
    QSpinBox *spnPrimeiros = nullptr;
    QTabWidget *pgEditor = nullptr;
    QWidget *tbsEditor = nullptr;
    QWidget *tbsResult = nullptr;
    QWidget *tbsHistorico = nullptr;
    TCodeEditor *memSQL = nullptr;
    TDataGrid *gridResult = nullptr;
    QPushButton *btnAtualizar = nullptr;
    TDataGrid *gridHistorico = nullptr;
    QPlainTextEdit *memHistorico = nullptr;
    // The result grid's standard popup (exports, field types, column fitting), built again
    // each time it opens for the side and text of the moment.
    QMenu *PopMenuGrid = nullptr;
    TfrmComum &comum() const { return *m_comum; }

private:
    int side() const; // 1 source, 2 target
    void run(bool count);
    void runFinished(bool count, const QueryRunResult &result);
    void setBusy(bool busy);

    std::unique_ptr<TfrmComum> m_comum;
    std::shared_ptr<TMemTable> m_result;
    std::unique_ptr<TMemTable> m_history;
    TQueryRunner *m_runner = nullptr;
    bool m_historyOpened = false;
    bool m_loading = false;
    bool m_sideChanged = false;
    bool m_counting = false;
};

} // namespace tolvaren
