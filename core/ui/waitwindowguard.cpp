#include "waitwindowguard.h"

#include "frmaguarde.h"
#include "windowhelpers.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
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
        if (type == QEvent::Show && qobject_cast<QDialog *>(widget))
            widenToTitle(widget);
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

void widenToTitle(QWidget *window)
{
    // Room for the frame's icon and buttons beside the title.
    constexpr int frameButtons = 150;
    const int needed = window->fontMetrics().horizontalAdvance(window->windowTitle()) + frameButtons;
    if (window->width() >= needed)
        return;
    const QScreen *screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    const int width = screen ? std::min(needed, screen->availableGeometry().width() * 9 / 10) : needed;
    if (width <= window->width())
        return;
    const int grown = width - window->width();
    window->setGeometry(window->x() - grown / 2, window->y(), width, window->height());
}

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
    // The dialog being answered comes first, even when the window manager gave it no focus
    // (the borderless login windows): a message about it opens over it.
    QWidget *modal = QApplication::activeModalWidget();
    if (modal && modal != waitWindow() && modal->isVisible())
        return modal;
    QWidget *active = QApplication::activeWindow();
    if (active && active == waitWindow())
        active = nullptr;
    if (active)
        return active;
    // A main window that does not show yet would put the message in the screen's corner.
    QWidget *main = helperMainWindow();
    return main && main->isVisible() ? main : nullptr;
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
