#pragma once

#include "commandlock.h"

#include <QStringList>
#include <QWidget>
#include <functional>

class QCheckBox;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;

namespace tolvaren {

class TDataGrid;
class TMemTable;
class TfrmFrameGetSetSelTablesConv;

// Tab 3 of the mapping step: the field rows of the current target table (cdsCampos), which
// source field or default feeds each target field and with which flags, the automatic mapping
// by name, the link check, and a preview of the statements a run would write. The rows are
// made and removed only by the field map build; the grid edits them through the data
// module's post rules, after the tab's own rule: a field without source and default is never
// marked to convert.
class TFieldMappingTab : public QWidget
{
    Q_OBJECT

public:
    explicit TFieldMappingTab(TfrmFrameGetSetSelTablesConv &frame);
    ~TFieldMappingTab() override;

    // Entering the tab: the columns that the row's execution mode shows, the rows rebuilt
    // when the map is stale, and editing only for a row that is not finished.
    void prepare();
    // Builds or refreshes the field rows of the current table and reads its source fields.
    void RefreshFieldMapping();
    // "Auto Mapear Campos": every row takes the source field of its name (case aside).
    void AutoMapFields();
    // The convert flag of every row "S" or "N", each row through the edit rule.
    void SetAllFieldsConvert(bool convert);
    // "Selecionar Mapeados": "S" where a source field or a default feeds the row.
    void SelectMappedFields();
    void SelectVariableDefault();
    void CodeImplementation();
    // "Validar Ligações": the findings of the field map in the occurrences window.
    void ValidateFieldLinks();
    void GeneratePreview();
    void ClearPreview();
    // The dictionary hint mode of the grid ends (tab switches, keys, clicks).
    void endHelpMode();

    QString sourceFieldList() const { return FListFieldSoutce; }

    QTabWidget *cxPgCSubMapCampos = nullptr;
    QWidget *cxTabSheetMapearCampos = nullptr;
    QWidget *cxTabSheetPreviaScript = nullptr;
    QWidget *pnlBotoesMapCampos = nullptr;
    QPushButton *btnAutoMapear = nullptr;
    QPushButton *btnSelecao = nullptr;
    QPushButton *btnAtualizarCampos = nullptr;
    QPushButton *btnValidarLig1 = nullptr;
    TDataGrid *cxGridConfigCampos = nullptr;
    QPushButton *btnGerarPrevia = nullptr;
    QPushButton *btnLimparPrevia = nullptr;
    QSpinBox *SpEditFisrtPrevia = nullptr;
    QCheckBox *chkExecGatilhoPrevia = nullptr;
    QPlainTextEdit *cxMPreviaScript = nullptr;

    bool FControlHelp = false;  // dictionary hint mode
    bool FVisibleMatch = false; // the "Macth" column is shown
    QString FListFieldSoutce;   // the source field names, one per line

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    TMemTable &fields() const;
    void configureColumns();
    void applySourceFieldItems();
    void reopenFields();
    bool buildFieldMap(bool remapExisting, bool withSource);
    QStringList readSourceFields(int kind) const;
    void editEveryRow(const std::function<QString(const TMemTable &)> &flag);
    void showDictionaryHint(const QPoint &at);
    void clearRecordCondition();

    TfrmFrameGetSetSelTablesConv &m_frame;
    QStringList m_sourceFields;
    bool m_hooked = false;
    std::function<void(TMemTable &)> m_previousBeforePost;
    TCommandLock m_previewLock;
};

} // namespace tolvaren
