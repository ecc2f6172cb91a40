/*
 * Builds the frame shown while no mapping module is connected: one tab holding a notice, with the
 * step's commands doing nothing.
 */
#include "wizard/mappingstep.h"

#include "wizard/desktopseams.h"

#include <QLabel>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tolvaren {

TMappingStepUnavailable::TMappingStepUnavailable(QWidget *parent) : TMappingStep(parent)
{
    setObjectName(QStringLiteral("frmFrameGetSetSelTables"));
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(QStringLiteral("cxPgControl"));
    // Created without a parent because addTab hands its ownership to the tab widget.
    auto *page = new QLabel(windowNotAvailableText());
    page->setAlignment(Qt::AlignCenter);
    m_tabs->addTab(page, tr("&1 - Tabelas Destino"));
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_tabs);
}

void TMappingStepUnavailable::toggleListPanels() {}

bool TMappingStepUnavailable::isControlVisible(const QString &name) const
{
    // isVisibleTo ignores whether this frame itself is on screen, so the answer also holds while
    // another step is shown.
    const QWidget *w = findChild<QWidget *>(name);
    return w && w->isVisibleTo(this);
}

} // namespace tolvaren
