#pragma once

#include "commandlock.h"
#include "settings/settingsfile.h"

#include <QDialog>
#include <QList>
#include <QSslCertificate>

class QLabel;
class QPushButton;

namespace tolvaren {

// "Verificar Atualização Tolvaren": compares the installed version with the one the update
// server publishes and says which is newer. The program comes from a package, so a newer
// version is installed through the package manager: this window downloads and runs nothing.
class TfrmVerificarAtualizacao : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmVerificarAtualizacao(QWidget *owner = nullptr,
                                      SettingsFile settings = SettingsFile());

    QLabel *lblVersaoAtual;
    QLabel *lblVersaoSite;
    QPushButton *btnVerificarAtualizacao;
    QPushButton *btnFechar;

    // The installed version (the program's own by default) and certificates trusted besides
    // the system's: seams for tests.
    QString installedVersion;
    QList<QSslCertificate> trustedCertificates;

    void CheckForUpdate();

private:
    void SetTranslateVerificarAtualizacao();

    SettingsFile m_settings;
    TCommandLock m_checkLock;
};

} // namespace tolvaren
