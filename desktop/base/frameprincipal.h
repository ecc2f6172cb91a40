#pragma once

#include <QWidget>

namespace tolvaren {

// The base of every wizard frame hosted in the main window.
class TfrmFramePrincipal : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmFramePrincipal(QWidget *parent = nullptr) : QWidget(parent) {}

    // Shows or hides a command (menu item) or a control the wizard names.
    static bool isObjectVisible(const QObject *object);
    static void setObjectVisible(QObject *object, bool visible);
};

} // namespace tolvaren
