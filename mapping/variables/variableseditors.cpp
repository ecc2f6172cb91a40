/*
 * Builds the buttons and date editors of the variables windows and turns an editor's date into the
 * stored text and back, with the editor's minimum date standing for no value.
 */
#include "variableseditors.h"

#include "uservariables.h"

#include <QDateEdit>
#include <QPushButton>

namespace tolvaren {

QPushButton *makeDialogButton(QWidget *window, const QString &caption, const QString &objectName)
{
    auto *button = new QPushButton(caption, window);
    button->setObjectName(objectName);
    button->setAutoDefault(false);
    return button;
}

QDateEdit *makeDateEditor(QWidget *parent)
{
    auto *date = new QDateEdit(parent);
    date->setCalendarPopup(true);
    date->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    date->setMinimumDate(QDate(1753, 1, 1));
    // The special text replaces the minimum date on display; it is a space because Qt takes an
    // empty one as none set.
    date->setSpecialValueText(QStringLiteral(" "));
    date->setDate(date->minimumDate());
    return date;
}

QString dateEditorValue(const QDateEdit *editor)
{
    return editor->date() == editor->minimumDate() ? QString() : TUserVariables::dateText(editor->date());
}

void setDateEditorValue(QDateEdit *editor, const QString &value)
{
    const QDate date = TUserVariables::parseDate(value);
    // Text that is no date ends at the minimum date, so it reads back as empty.
    editor->setDate(date.isValid() ? date : editor->minimumDate());
}

} // namespace tolvaren
