#pragma once

#include "base/frameprincipal.h"
#include "catalog/enginecatalog.h"

#include <QStringList>
#include <functional>

class QTabWidget;

namespace tolvaren {

// What the main window needs of wizard step 4, the mapping frame. The frame itself belongs
// to the mapping module, which the program connects through DesktopSeams::createMappingStep;
// without it the main window shows a frame that says the step is not available.
class TMappingStep : public TfrmFramePrincipal
{
    Q_OBJECT

public:
    using TfrmFramePrincipal::TfrmFramePrincipal;

    // Target table names already mapped in the project; created and freed by the main
    // window.
    QStringList *ListTabelasSel = nullptr;

    // Called once after the language tables are applied.
    virtual void SetTranslateGetSetTablesConv() = 0;
    // The frame's page control, where the main window embeds the value-mapping tab.
    virtual QTabWidget *pageControl() const = 0;
    // Entering the step: the frame sets its commands for the engines, loads the table lists
    // (when the project changed or a list is empty), shows tab 1 and reopens the project's
    // table rows when the wizard comes from an earlier step.
    virtual void enterStep(bool projectChanged, bool fromEarlierStep) = 0;
    // A project was selected in the project tree: both lists and the mapped-name list are
    // emptied and the field map of the current table is stale.
    virtual void projectSelected() = 0;
    // A side was connected on step 2: that side's list is emptied.
    virtual void sideConnected(TTypeConnection side) = 0;
    // F11: hides or shows both list groups together with the button bar.
    virtual void toggleListPanels() = 0;
    // The button "&Manutenção Var." follows ATIVAR_FORM_VARIAVEIS.
    virtual void setVariablesButtonVisible(bool visible) = 0;
    // Whether a command, tab or control of that object name is shown (false when the frame
    // has none).
    virtual bool isControlVisible(const QString &name) const = 0;
    // Leaving the step: what the user typed and has not saved (a table row, a field row, the
    // source text of tab 2, a script) is written. False when it could not be, after the
    // frame told the user why: the wizard then stays on the step.
    virtual bool leaveStep() { return true; }
    // Whether leaving the step would write something the user typed.
    virtual bool hasPendingEdits() const { return false; }

    // What the frame asks of the main window: the selected-project label shows the text; the
    // execution step's two table lists are emptied (a table row is being written).
    std::function<void(const QString &caption)> showProjectCaption;
    std::function<void()> clearExecutionLists;
};

// The frame the main window shows when no mapping module is connected: it says so.
class TMappingStepUnavailable : public TMappingStep
{
    Q_OBJECT

public:
    explicit TMappingStepUnavailable(QWidget *parent = nullptr);

    void SetTranslateGetSetTablesConv() override {}
    QTabWidget *pageControl() const override { return m_tabs; }
    void enterStep(bool, bool) override {}
    void projectSelected() override {}
    void sideConnected(TTypeConnection) override {}
    void toggleListPanels() override;
    void setVariablesButtonVisible(bool) override {}
    bool isControlVisible(const QString &name) const override;

private:
    QTabWidget *m_tabs;
};

} // namespace tolvaren
