#pragma once

#include "base/frmcomum.h"
#include "settings/settingsfile.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace tolvaren {

// The saved-connection picker of a side of the connection step: lists the projects whose
// connection of that side is saved in the settings file, shows the saved values of the one
// clicked (the password masked and never copyable), and on "&Selecionar" leaves Tag 1 and
// FConversaoId for the caller to load.
class TfrmAuxGetIniSettingScTg : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    // `orgDest` is "Org" (source) or "Dest" (target).
    TfrmAuxGetIniSettingScTg(QWidget *owner, const QString &orgDest, SettingsFile settings);

    QString FOrgDest;
    QString FHost, FDataBase, FUser, FSenha, FCharSet, FDialeto, FDriverVersao, FPort, FDriver,
        FClientLibrary;
    bool FWinAutentication = false;
    int FConversaoId = 0;
    int Tag = 0;

    QListWidget *lstConexoes = nullptr;
    QLineEdit *edtHost = nullptr;
    QLineEdit *edtBanco = nullptr;
    QLineEdit *edtUser = nullptr;
    QLineEdit *edtPassword = nullptr;
    QLineEdit *edtCharSet = nullptr;
    QLineEdit *edtDriver = nullptr;
    QLineEdit *edtDriverVersao = nullptr;
    QLineEdit *edtDialeto = nullptr;
    QLineEdit *edtPorta = nullptr;
    QLineEdit *edtClientLibrary = nullptr;
    QCheckBox *chkAutenticate = nullptr;
    QPushButton *buttonSelecionar = nullptr;
    QPushButton *SpeedButton1 = nullptr;

    void ListSavedConnections();
    void ShowSavedConnection(int projectId, bool target);
    void lstConexoesClick();

    // A project's name by id (GetConversionName by default).
    std::function<QString(int projectId)> conversionName;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    SettingsFile m_settings;
};

} // namespace tolvaren
