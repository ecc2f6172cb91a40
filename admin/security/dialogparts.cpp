/*
 * Builds the shared look of the login style windows: named buttons, the arrangement of title,
 * fields and buttons, and the rounded outline.
 */
#include "dialogparts.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainterPath>
#include <QPushButton>
#include <QRegion>
#include <QVBoxLayout>

namespace tolvaren {

QPushButton *makeDialogButton(const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setObjectName(name);
    // Push buttons in a QDialog are auto-default unless told otherwise.
    button->setAutoDefault(false);
    return button;
}

void layoutLoginWindow(QWidget *window, QLabel *title, QFormLayout *form, QPushButton *ok,
                       QPushButton *close)
{
    title->setAlignment(Qt::AlignCenter);
    title->setStyleSheet(QStringLiteral("background:#1f3b63; color:white; font-weight:bold; padding:10px;"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(ok);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(window);
    // No margin at the top and sides lets the title band reach the window's edges; the body layout
    // sets its own.
    layout->setContentsMargins(0, 0, 0, 12);
    layout->addWidget(title);
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 8, 16, 0);
    body->addLayout(form);
    body->addLayout(buttons);
    layout->addLayout(body);
}

// The mask fits the size the window has now, so it must be cut again after a resize.
void cutRoundedCorners(QWidget *window)
{
    QPainterPath path;
    path.addRoundedRect(QRectF(window->rect()), 10, 10);
    window->setMask(QRegion(path.toFillPolygon().toPolygon()));
}

} // namespace tolvaren
