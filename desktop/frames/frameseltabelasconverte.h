#pragma once

#include "base/frameprincipal.h"

#include <QStringList>
#include <functional>

class QLineEdit;
class QListWidget;
class QMenu;
class QPushButton;

namespace tolvaren {

// Step 5: the tables to run ("Converte") and those left out ("Não Converte"). Nothing is
// stored: the wizard copies the "Converte" lines when it enters step 6.
class TfrmFrameSelTabelasConverte : public TfrmFramePrincipal
{
    Q_OBJECT

public:
    explicit TfrmFrameSelTabelasConverte(QWidget *parent = nullptr);
    ~TfrmFrameSelTabelasConverte() override;

    QListWidget *lstBoxTablesConverte = nullptr;
    QListWidget *lstBoxTablesNacConverte = nullptr;
    QLineEdit *edtLocTableConverte = nullptr;
    QLineEdit *edtLocTableNaoConvert = nullptr;
    QWidget *pnLocTableDest = nullptr;
    QPushButton *btnSeleciona = nullptr;
    QPushButton *btnRemoveConv = nullptr;
    QPushButton *btnSelecAll = nullptr;
    QPushButton *btnRemoveAll = nullptr;
    QPushButton *btnAtualizar1 = nullptr;
    QMenu *PopmConv = nullptr;
    QMenu *PopmNConv = nullptr;

    // The project's finished tables, "name(id)" lines (GetVerifiedTables by default).
    std::function<QString()> verifiedTables;
    // The main window's Next button, enabled exactly while "Converte" holds a table.
    std::function<QPushButton *()> nextButton;
    // The data view and the preview of a table line; tests replace them.
    std::function<void(const QString &line)> openDataView;
    std::function<void(const QString &line)> openPreview;
    std::function<void(const QString &path)> openWorkbook;

    bool bothListsEmpty() const;
    void clearLists();
    // Fills "Converte" with the verified tables.
    void fillConverte();
    QStringList converteLines() const;

    void btnSelecionaClick();
    void btnRemoveConvClick();
    void btnSelecAllClick();
    void btnRemoveAllClick();
    void btnAtualizar1Click();
    void Visualizardadostabela1Click() { ViewTableData(lstBoxTablesConverte); }
    void Visualizardadostabela2Click() { ViewTableData(lstBoxTablesNacConverte); }
    void PrviaScript1Click() { PreviewTableScript(); }

    void SetTranslateSelTabelasConvert() {}

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static int FirstSelectedIndex(QListWidget *list);
    static void SelectListItem(QListWidget *list, int index);
    static void MoveSelectedItems(QListWidget *from, QListWidget *to);
    void moveAll(QListWidget *from, QListWidget *to);
    void ViewTableData(QListWidget *list);
    void PreviewTableScript();
    void searchChanged(QListWidget *list, const QString &text);
    void updateNext();
    bool currentItemSelected(QListWidget *list);
};

} // namespace tolvaren
