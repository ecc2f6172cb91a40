#pragma once

#include "wizard/mappingstep.h"

#include <QHash>
#include <QPointer>
#include <QSet>
#include <QStringList>
#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QDropEvent;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace tolvaren {

class TCodeEditor;
class TDataGrid;
class TFieldMappingTab;
class TSourceQueryTab;
class TTableTriggersTab;
class TGauge;
class TMemTable;
class TProjectTableRules;
class TProjectTablesLoader;
class TTableListLoader;
class TRelateTablesRunner;
class TRowCounting;
struct TableListRequest;
class TfrmAuxOcorrencia;
class TfrmAuxShowFieldsTarget;

// Wizard step 4: the target tables of the project and what feeds each of them. Two table
// lists (target on the left, source on the right), the page control of the current table
// (its row in the table grid, its source text, its fields, its scripts, its delete
// condition) and the button bar of the step's tools. The project's rows are the data
// module's cdsConvTabelas and cdsCampos; every edit goes through their post rules.
class TfrmFrameGetSetSelTablesConv : public TMappingStep
{
    Q_OBJECT
    friend class TFieldMappingTab;
    friend class TSourceQueryTab;
    friend class TTableTriggersTab;

public:
    explicit TfrmFrameGetSetSelTablesConv(QWidget *parent = nullptr);
    ~TfrmFrameGetSetSelTablesConv() override;

    // What the main window calls.
    void SetTranslateGetSetTablesConv() override;
    QTabWidget *pageControl() const override { return cxPgControl; }
    void enterStep(bool projectChanged, bool fromEarlierStep) override;
    void projectSelected() override;
    bool leaveStep() override;
    bool hasPendingEdits() const override;
    void sideConnected(TTypeConnection side) override;
    void toggleListPanels() override;
    void setVariablesButtonVisible(bool visible) override;
    bool isControlVisible(const QString &name) const override;

    // The frame's operations.
    void SetAtualizaTipoExec();
    void atualizarColsGrid();
    // Reloads both lists on workers and then the project's rows; `done` runs when both
    // lists are in (also after a failure).
    void RefreshTableLists(std::function<void()> done = {});
    void AddTargetTableRow();
    void RelateTables(bool OnlyWithData);
    TfrmAuxOcorrencia *OpenOccurrencesWindow();
    void RefreshFieldMapping();
    // The source query's first rows for the user-code editor (run as tab 2 runs them); null
    // when they cannot be read.
    TMemTable *sourceSampleRows();
    void RefreshEditorKeywords();
    // Runs the source text of the current row into tab 2's result grid.
    void ExecutarSqlGrid();
    // What holds the step while its buttons are locked: a long action, or a count of rows
    // (during which the commands that leave the lists alone still run).
    enum class Hold { Action, Count };
    // Enables (true) or disables the action buttons while a long action runs.
    void TravarBtn(bool enabled, Hold hold = Hold::Action);
    // Whether the command of that object name may start now; when it must wait, the user is
    // told what it waits for. An empty name stands for a command that always waits.
    bool mayStart(const QString &command);

    // A command, tab or control by its object name (nullptr when the frame has none).
    QObject *control(const QString &name) const;
    QAction *action(const QString &name) const;
    void applyVisibility(const QList<QPair<QString, bool>> &visibility);

    // Whether the lists or the project's rows are being read (the commands that need them
    // wait).
    bool isLoadingLists() const;
    // The target field list window while it shows ("Mostrar Campos Tabela Destino").
    TfrmAuxShowFieldsTarget *fieldsWindow() const;
    // The worker that relates tables; exists after the first relating.
    TRelateTablesRunner *relateRunner() const { return m_relate; }
    // Row counting and the record-count comparison.
    TRowCounting *rowCounting() const { return m_counting; }
    // Whether a long action (relating, removing all rows) holds the buttons.
    bool isBusy() const { return m_busy; }

    // The table name of a list item as SQL of its side, and as the user knows it.
    static QString itemTableName(const QListWidgetItem *item);
    static QString itemDisplayName(const QListWidgetItem *item);

    // What a drag of target field names carries (the target field list); the names as UTF-8
    // lines.
    static inline const QString FieldNamesMimeType = QStringLiteral("application/x-tolvaren-fields");

    // Unit state shared by the frame's tabs (main thread only).
    static bool FieldMapStale;
    static int LastTabLeft;

    // Controls, by the names the rest of the program uses.
    QGroupBox *grpTabelasDest = nullptr;
    QLineEdit *edtLocTableDest = nullptr;
    QListWidget *lstBoxTablesDest = nullptr;
    QLabel *lblCarregandoDest = nullptr;
    QTabWidget *cxPgControl = nullptr;
    QWidget *TbSheetDestino = nullptr;
    QWidget *TbSheetSQLTabOrigem = nullptr;
    QWidget *TbSheetMapCampos = nullptr;
    QWidget *TbSheetGatilhos = nullptr;
    QWidget *tbSheetCondicaoLimpar = nullptr;
    TDataGrid *gridTabSelect = nullptr;
    TCodeEditor *cxDBMemEditorSQL = nullptr;
    QWidget *pnlBotoesSQL = nullptr;
    TDataGrid *cxGridConfigCampos = nullptr;
    QCheckBox *chkExecGatPorRegistro = nullptr;
    QWidget *pnSelectGatilho = nullptr;
    QGroupBox *grpBoxDeleteFrom = nullptr;
    QPlainTextEdit *cxDBMemoCondDel = nullptr;
    QPushButton *btnComitarSQL = nullptr;
    QPushButton *btnCancelSQL = nullptr;
    QPushButton *btnLimparSQL = nullptr;
    QGroupBox *grpTabelasOrigem = nullptr;
    QLineEdit *edtLocTableOrigem = nullptr;
    QListWidget *lstBoxTablesOrigem = nullptr;
    QLabel *lblCarregandoOrigem = nullptr;
    QWidget *pnlOpcoes = nullptr;
    QPushButton *btnAtualizar = nullptr;
    QPushButton *btnContar = nullptr;
    QPushButton *btnCriar = nullptr;
    QPushButton *btnDataPump = nullptr;
    QPushButton *btnExecutarScript = nullptr;
    QPushButton *btnManutVar = nullptr;
    QPushButton *btnSQLEditor = nullptr;
    TGauge *Gauge1 = nullptr;

    QMenu *pmConfiguracao = nullptr;
    QMenu *pmpSelecao = nullptr;
    QMenu *popMapCampos = nullptr;
    QMenu *PopCompare = nullptr;
    QMenu *popTreeView = nullptr;
    QMenu *PopMenuGatilhos = nullptr;
    QMenu *pmOpcoesGatilhos = nullptr;
    QMenu *popMenGridDest = nullptr;
    QMenu *PopMemOpcoesTablesDest = nullptr;
    QMenu *PopMenOpcoesTables = nullptr;

    // Where the frame shows other windows; tests replace them. The defaults open the data
    // window of a table, a file with the desktop's handler, and the help animation.
    std::function<void(TTypeConnection side, const QString &table)> showTableData;
    std::function<void(const QString &path)> openDocument;
    // A CouchDB side's document in the tree window; the default reads it through the data
    // module's connection of that side.
    std::function<void(TTypeConnection side, const QString &documentId)> showCouchDocument;
    std::function<void(const QString &helpFile)> showHelp;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct Side;

    void buildLayout();
    void buildMenus();
    QAction *addCommand(QMenu *menu, QWidget *owner, const char *name, const QString &caption,
                        const QKeySequence &key, void (TfrmFrameGetSetSelTablesConv::*handler)());
    QMenu *addSubmenu(QMenu *menu, const char *name, const QString &caption);
    void notAvailable();

    TMemTable &tables() const;
    TMemTable &fields() const;
    bool hasRows() const;
    int currentTableId() const;
    QString currentTargetName() const;
    bool currentRowFinished() const;
    bool rowEditing() const;
    // The project's rows are read on a worker (a pending load, like the lists) and shown when
    // they are in.
    void startRowsLoad();
    void rowsLoaded(int projectId, const std::shared_ptr<TMemTable> &rows);
    void rowsFailed(const QString &message);
    void dropRowsLoad();
    // Puts other rows in cdsConvTabelas (an edit under way is given up) and shows them.
    void replaceRows(const std::function<void(TProjectTableRules &)> &fill);
    void showRows();
    void reloadListTabelasSel();

    // Lists.
    void startListLoads(bool source, bool target);
    void startListLoad(const TableListRequest &request);
    void listLoaded(int side, const QStringList &names);
    void listFilled(int side);
    void listFailed(int side, const QString &message);
    void dropListLoad(int side);
    void finishListLoad();
    void fillList(QListWidget *list, const QStringList &names, const QString &engine);
    void searchList(QListWidget *list, const QString &text);
    QList<QListWidgetItem *> selectedItems(QListWidget *list) const;
    void dropOnGrid(QDropEvent *event);
    void dropOnTargetList(QDropEvent *event);
    void addDocumentRowsFromSource(const QStringList &names);
    void addTargetRow(const QString &name);
    void attachSourceTable(QListWidgetItem *item);
    void targetListKey(QKeyEvent *event);

    // Tabs.
    void tabChanged(int index);
    void leaveTab(QWidget *tab);
    void prepareTab(QWidget *tab);
    void currentRowChanged();
    void loadRowEditors();
    void sourceEditorEdited();
    void saveSourceText();
    void cancelSourceText();
    void conditionEdited();

    // Commands.
    void FormatarSQL1Click();
    void ConvertparaUpperCase1Click();
    void ConverteparaLowerCase1Click();
    void ConvertePrimeiras1Click();
    void CompareSQL1Click();
    void CopyJSONClipboard1Click();
    void MostrarCamposTabelaDestino1Click();
    void Anotaes1Click();
    void VisualizarTodasAnotaes1Click();
    void VisualizarImprimirTodosTemposDecorridosTabelas1Click();
    void showNotes(int tag, const QString &warning);
    // A field name dropped from the target field list into the query.
    void fieldNameUsed(const QString &name);
    // Runs a command: a silent abort ends it quietly, any other failure is shown.
    static void guardedCommand(const std::function<void()> &command);
    void SelecionarTodosMapClick();
    void SelecionarNenhumMapClick();
    void SelecionarSomenteMapeadosClick();
    void SelecionarVarivelValorDefault1Click();
    void CodeImplementation1Click();
    void markAllFinished(int how);
    void SelecionarTodasGridPrincClick() { markAllFinished(0); }
    void SelecionarNenhumGridPrincClick() { markAllFinished(1); }
    void InverterSeleo1Click() { markAllFinished(2); }
    void RemoverDados1Click();
    void RemoverTodasTabelasGridPrincClick();
    void ClonarTabela1Click();
    void CopiarTabelaparaConverso1Click();
    void LocalizarTabela1Click();
    void VerificarTempoDecorridoConverso1Click();
    void VisualizarDadosTabelaGridPrincClick();
    void VisualizarDados1Click();
    void VisualizarDadosTabelaDestClick();
    void SelecionarTodasTabelasOrgClick();
    void SelecionarTodasTabelasDestClick();
    void CriarTabelaSelecionada1Click();
    void ConfigurarArquivoCSV1Click();
    void Manuteno1Click();
    void VisualizarDiagrama1Click();
    void Configurao1Click();
    void Logs1Click();
    void openVariablesRegister();
    void openVariablesDesigner();
    void openVariablesForm();
    void btnAtualizarClick();
    void btnDataPumpClick();
    void GravarSQLClick();
    void btnLimparSQLClick();
    void btnComitarSQLClick();
    void btnCancelSQLClick();
    void viewListTable(TTypeConnection side);
    void relateLoadedTables(bool onlyWithData);
    void finishRelating();
    bool requireSelection(QListWidget *list, const QString &warning);
    int projectFromToCount(int tableId) const;

    std::unique_ptr<TTableListLoader> m_loader;
    std::unique_ptr<TProjectTablesLoader> m_rowsLoader;
    int m_rowWritesAtLoad = 0; // the rows' saves and deletes when the running read began
    int m_loadsPending = 0;
    bool m_listPending[2] = {false, false}; // the side's list counts in m_loadsPending
    QList<std::function<void()>> m_afterLoad;
    int m_loadedProject = -1;
    bool m_busy = false;
    Hold m_hold = Hold::Action;
    bool m_marking = false; // the finished marks of every row are being saved
    bool m_loadingEditors = false;
    bool m_sourceFormatted = false;
    bool m_switching = false;
    QPointer<QWidget> m_shownTab;
    QPointer<TfrmAuxOcorrencia> m_occurrences;
    TRelateTablesRunner *m_relate = nullptr;
    TFieldMappingTab *m_fieldTab = nullptr;
    TSourceQueryTab *m_sourceTab = nullptr;
    TTableTriggersTab *m_triggerTab = nullptr;
    QPointer<TfrmAuxShowFieldsTarget> m_fieldsWindow;
    TRowCounting *m_counting = nullptr;
    class TTargetDdlCommands *m_ddlCommands = nullptr;
    QHash<QString, QAction *> m_actions;
    QStringList m_tabNames;
    QSet<QString> m_mappedKeys; // comparison keys of ListTabelasSel
    bool m_hooked = false;
    std::function<void(TMemTable &)> m_previousBeforePost;
};

} // namespace tolvaren
