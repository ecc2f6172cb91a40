/*
 * Reads and sets visibility through a plain QObject pointer by trying QAction, then QWidget; null
 * or another kind reads as not visible and is left unchanged.
 */
#include "frameprincipal.h"

#include <QAction>

namespace tolvaren {

bool TfrmFramePrincipal::isObjectVisible(const QObject *object)
{
    if (auto *action = qobject_cast<const QAction *>(object))
        return action->isVisible();
    // isHidden tells the widget's own state, so a control on a parent not yet shown still counts
    // as visible.
    if (auto *widget = qobject_cast<const QWidget *>(object))
        return !widget->isHidden();
    return false;
}

void TfrmFramePrincipal::setObjectVisible(QObject *object, bool visible)
{
    if (auto *action = qobject_cast<QAction *>(object))
        action->setVisible(visible);
    else if (auto *widget = qobject_cast<QWidget *>(object))
        widget->setVisible(visible);
}

} // namespace tolvaren
