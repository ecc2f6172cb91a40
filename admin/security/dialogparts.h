#pragma once

#include <QString>

class QFormLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace tolvaren {

// Pieces the security windows share.

// A push button named for tests that Enter never presses by itself.
QPushButton *makeDialogButton(const QString &name, QWidget *parent);
// The login look: a title band, the fields and the two buttons at the bottom right.
void layoutLoginWindow(QWidget *window, QLabel *title, QFormLayout *form, QPushButton *ok,
                       QPushButton *close);
// Cuts the corners of a borderless window round (20 by 20 pixels).
void cutRoundedCorners(QWidget *window);

} // namespace tolvaren
