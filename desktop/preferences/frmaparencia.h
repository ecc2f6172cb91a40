#pragma once

#include "settings/settingsfile.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace tolvaren {

// "Aparência": the program's theme, stored in the settings file (section StyleTolvaren, key
// Style; "Default" is stored as "Windows"). The theme is applied at the next start, so a
// confirmed Ok asks for the program to end (endRequested); whoever opened the window ends it
// through the main window's close.
class TfrmAparencia : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAparencia(QWidget *owner = nullptr, SettingsFile settings = SettingsFile());

    QLabel *lblStyle;
    QComboBox *cbbTema;
    QPushButton *btnResetaArq;
    QPushButton *btnGravar;
    QPushButton *btnFechar;

    bool endRequested() const { return m_endRequested; }

    // The stored value, without blanks and control characters around it.
    QString GetStyleIni() const;
    void btnGravarClick();
    void btnResetaArqClick();

private:
    void SetTranslateAparencia();

    SettingsFile m_settings;
    bool m_endRequested = false;
};

} // namespace tolvaren
