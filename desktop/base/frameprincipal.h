#pragma once

#include <QWidget>

namespace tolvaren {

// The base of every wizard frame hosted in the main window.
class TfrmFramePrincipal : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmFramePrincipal(QWidget *parent = nullptr) : QWidget(parent) {}
};

} // namespace tolvaren
