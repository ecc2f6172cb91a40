#pragma once

#include <QMainWindow>

namespace tolvaren {

// The main window of the desktop program.
class TfrmPrincipalTolvar : public QMainWindow
{
    Q_OBJECT

public:
    explicit TfrmPrincipalTolvar(QWidget *parent = nullptr);
};

} // namespace tolvaren
