#include "waitwindowguard.h"

#include "frmaguarde.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QSet>
#include <memory>
#include <unordered_map>

namespace tolvaren {
namespace {

// Modal windows that no caller guarded: windows written later, Qt's own dialogs.
class ModalWatcher : public QObject
{
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if ((type != QEvent::Show && type != QEvent::Hide) || !watched->isWidgetType())
            return false;
        auto *widget = static_cast<QWidget *>(watched);
        if (!widget->isWindow() || widget == waitWindow())
            return false;
        if (type == QEvent::Show && widget->isModal() && !m_guards.contains(widget)) {
            m_guards.emplace(widget, std::make_unique<TWaitWindowGuard>());
            if (!m_known.contains(widget)) {
                m_known.insert(widget);
                connect(widget, &QObject::destroyed, this, [this, widget] {
                    m_known.remove(widget);
                    m_guards.erase(widget);
                });
            }
        } else if (type == QEvent::Hide) {
            m_guards.erase(widget);
        }
        return false;
    }

private:
    std::unordered_map<QObject *, std::unique_ptr<TWaitWindowGuard>> m_guards;
    QSet<QObject *> m_known; // windows whose destruction is watched
};

} // namespace

TWaitWindowGuard::TWaitWindowGuard()
{
    watchModalWindows();
    TfrmAguarde *wait = waitWindow();
    if (qApp) {
        for (QWidget *window : QApplication::topLevelWidgets()) {
            if (window == wait || !window->isVisible() || window->isModal() ||
                !window->windowFlags().testFlag(Qt::WindowStaysOnTopHint))
                continue;
            window->hide();
            m_aside.append(window);
        }
    }
    if (!wait || !wait->isVisible())
        return;
    m_closes = waitWindowCloseCount();
    m_hidden = true;
    wait->hide();
}

TWaitWindowGuard::~TWaitWindowGuard()
{
    TfrmAguarde *wait = waitWindow();
    if (m_hidden && wait && waitWindowCloseCount() == m_closes)
        wait->show();
    // A window freed while it stood aside (closing frees these windows) stays away.
    for (const QPointer<QWidget> &window : std::as_const(m_aside))
        if (window)
            window->show();
}

int execModal(QDialog &dialog)
{
    TWaitWindowGuard guard;
    return dialog.exec();
}

QWidget *dialogParent()
{
    QWidget *active = QApplication::activeWindow();
    if (active && active == waitWindow())
        active = nullptr;
    return active ? active : helperMainWindow();
}

void watchModalWindows()
{
    static ModalWatcher *watcher = nullptr;
    if (watcher || !qApp)
        return;
    watcher = new ModalWatcher(qApp);
    qApp->installEventFilter(watcher);
}

} // namespace tolvaren
