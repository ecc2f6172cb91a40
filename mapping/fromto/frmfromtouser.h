#pragma once

#include "base/frmcomum.h"
#include "fromto/fromtoanalysis.h"
#include "ui/commandlock.h"

#include <QDialog>

#include <functional>
#include <memory>

class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;

namespace tolvaren {

class TDataGrid;
class TMemTable;
class TMemTableModel;

// The value mapping window ("De/Para") of one setting: the distinct values of the mapped
// fields with their counts on top, the lookup rows below, and the commands that link, clear,
// save, load and check the links. The queries run on a worker (the window keeps painting and
// its commands wait); the links live in `AdFromTo` until saved as a value-mapping file.
class TfrmFromToUser : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    TfrmFromToUser(QWidget *owner, int settingId, int projectId, const QString &targetEngine,
                   const QString &sourceEngine);
    ~TfrmFromToUser() override;

    int FromToSettingId = 0;
    int ConversaoId = 0;
    QString TipoBaseDest;
    QString TipoBaseOrig;

    // Caption, tag and stored path of the setting.
    void GetRefreshInfoForm();
    // Reads the setting, runs the queries and, with `load`, rebuilds the mapping rows.
    void AnalyseFromTo(bool load, const QString &symbol, bool contains, bool automatic);

    void LinkLookupValue();
    void LinkAllBlankValues();
    void ClearLinkedValues();
    void LocateLookupValue(const QString &field, const QString &text);
    void SaveFromToFile();
    void LoadSavedFromTo(bool choose);
    void ValidateLinkedValues();
    void StoreFromToPath(const QString &name);
    void ClearFromToPath();

    // The commands of the buttons, with their questions.
    void btnAutomaticoClick();
    void btnSalvarClick();

    TMemTable *AdFromTo() const { return m_fromTo.get(); }
    TMemTable *ADMemDiff() const { return m_diff.get(); }
    TMemTable *lookupTable() const { return m_lookup.get(); }

    // The mapping grid, with its filter row; gridFromTo is its view.
    TDataGrid *cxGridFromTo = nullptr;
    QTableView *gridFromTo = nullptr;
    QTableView *gridLookup = nullptr;
    QLineEdit *edOrigem = nullptr;
    QLineEdit *edPesquisa = nullptr;
    QLineEdit *edRetorno = nullptr;
    QLineEdit *edCampoDestino = nullptr;
    QPlainTextEdit *memoObservacao = nullptr;
    QLineEdit *edSymbolConcat = nullptr;
    QLabel *lbSymbolConcat = nullptr;
    QCheckBox *chkManterPosicao = nullptr;
    QComboBox *cbTipoComparacao = nullptr;
    QPushButton *btnVincular = nullptr;
    QPushButton *btnVincularTodos = nullptr;
    QPushButton *btnAutomatico = nullptr;
    QPushButton *btnSalvar = nullptr;
    QPushButton *btnCarregar = nullptr;
    QLabel *pnCaminho = nullptr;
    QPushButton *btnVariaveis = nullptr;
    QAction *actCarregarUltimo = nullptr;
    QAction *actSelecionar = nullptr;
    QAction *actLimparSelecionados = nullptr;
    QAction *actMultiSelect = nullptr;
    QAction *actCopiarSql = nullptr;
    QAction *actLimparCaminho = nullptr;
    bool MultiSelect = false;
    void setMultiSelect(bool on);

    // The file chosen by "&Selecionar um De/Para Salvo" (a dialog; tests answer it).
    std::function<QString()> chooseOpenFile;
    // Shows the rows the validation took out (the differences grid; tests read them).
    std::function<void(TMemTable &rows, const QString &caption)> showDifferences;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    void build();
    void rebuildColumns();
    void showColumns();
    QList<quint64> shownRows() const; // bookmarks of the rows the grid's filter shows, in its order
    void fill(TFromToAnalysis &analysis); // takes the values out of the analysis
    void sortRows();
    void mergeFile(const QString &path);
    void setLookup(std::shared_ptr<TMemTable> lookup);
    QStringList targetFields() const;
    void linkRow(const QStringList &fields);
    QList<int> selectedRows() const;
    void runCommand(const std::function<void()> &command);

    std::unique_ptr<TMemTable> m_fromTo;
    std::unique_ptr<TMemTable> m_diff;
    std::shared_ptr<TMemTable> m_lookup;
    TMemTableModel *m_lookupModel = nullptr;
    std::optional<TFromToSetting> m_setting;
    TCommandLock m_lock;
};

} // namespace tolvaren
