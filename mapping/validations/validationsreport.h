#pragma once

#include <functional>

class QWidget;

namespace tolvaren {

class TfrmAnotacoesTabelas;

// Runs the validations of the project (id 0: all; another id: that rule alone) on the
// connected sides and shows the report in the notes window, modal: the error lines of the
// rules that failed first, then the findings.
void showValidationsReport(QWidget *owner, int projectId, int validationId);

// How the report window is shown; tests replace it to read the window.
std::function<void(TfrmAnotacoesTabelas &window)> &validationsReportShower();

} // namespace tolvaren
