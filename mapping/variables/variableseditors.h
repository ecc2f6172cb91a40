#pragma once

#include <QString>

class QDateEdit;
class QPushButton;
class QWidget;

namespace tolvaren {

// Pieces shared by the variables windows.

// A button of the window's button row, never the default button (Enter belongs to the
// editors).
QPushButton *makeDialogButton(QWidget *window, const QString &caption, const QString &objectName);

// A date editor of a date variable: its lowest date stands for "no date" and shows empty.
// Its text is the value as the variables store it (the workstation's short date).
QDateEdit *makeDateEditor(QWidget *parent);
QString dateEditorValue(const QDateEdit *editor);
void setDateEditorValue(QDateEdit *editor, const QString &value);

} // namespace tolvaren
