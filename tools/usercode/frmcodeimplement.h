#pragma once

#include <QDialog>
#include <QStringList>

#include <memory>

class QAction;
class QCheckBox;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace tolvaren {

class TCodeEditor;
class TCodePreviewRunner;
class TDataGrid;
class TMemTable;

// "Code Implement": the user code of one mapped target field. It compiles the code behind
// the project's stored functions, stores it with its active flag (each replaced version in
// the field's history), runs it over the first sample rows, opens the debugger, lists the
// functions the code may call and creates, alters and deletes stored functions.
class TfrmCodeImplement : public QDialog
{
    Q_OBJECT

public:
    TfrmCodeImplement(QWidget *owner, int convId, int campoId, int tableId);
    ~TfrmCodeImplement() override;

    // Set by the opener before the window shows.
    QStringList FListFieldsSource;
    TMemTable *FClientDataSet = nullptr; // not owned
    QString FFieldName;
    QString FFieldNameTarget;

    // The six lines of a new code.
    static QStringList FunctionMainTemplate();
    // The F1 text of a function tree entry.
    static QString FunctionHelp(const QString &caption);

    void LoadFieldCode(int campoId);
    bool CompileFieldCode();
    bool SaveFieldCode(int campoId, bool active);
    void LogFieldCodeHistory(int campoId, const QString &code);
    void BuildFunctionTree();
    void LoadUserFunctions(int convId);
    void ShowFunctionHelp();
    void btnExecutarClick(); // the preview, on a worker; the window stays live
    void StopPreview();        // "Parar"
    bool isPreviewRunning() const;
    void btnDebugClick();
    void CreateFunction();
    void AlterFunction();
    void DeleteFunction();
    void CompareHistory();
    void LoadHistory();
    void RefreshCompletion();
    // The values fMain receives in a preview or a debugging, row after row: the field's
    // default text when it has one, else the source field's value.
    QVariantList SampleValues(int count);

    TCodeEditor *memCode = nullptr;
    QPlainTextEdit *memLog = nullptr;
    QTabWidget *pgCode = nullptr;
    QWidget *tbsCode = nullptr;
    QWidget *tbsHistorico = nullptr;
    QTreeWidget *twFuncoes = nullptr;
    TDataGrid *gridHistorico = nullptr;
    QPlainTextEdit *memHistorico = nullptr;
    QPushButton *btnCompilarSalvar = nullptr;
    QPushButton *btnExecutar = nullptr;
    QPushButton *btnDebug = nullptr;
    QPushButton *btnParar = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;
    QCheckBox *chkAtivo = nullptr;
    QSpinBox *spnPrimeiros = nullptr;
    QAction *actCopyClipboard = nullptr;
    QMenu *popFuncoes = nullptr;
    QAction *actCriarFuncao = nullptr;
    QAction *actAlterarFuncao = nullptr;
    QAction *actExcluirFuncao = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void saveAndReport();
    void setPreviewRunning(bool running);
    void previewFinished(const QString &error);
    void closeByEscape();
    void okClicked();
    void updateFunctionPopup();
    void openFunctionEditor(int convId, int kind, int functionId, bool create);
    QString fieldDefault() const;
    QTreeWidgetItem *selectedFunction() const;

    int FConvId;
    int FCampoId;
    int FTableId;
    bool m_shown = false;
    std::unique_ptr<TMemTable> m_history;
    TCodePreviewRunner *m_preview = nullptr;
};

} // namespace tolvaren
