#pragma once

#include "base/frameprincipal.h"

#include <functional>

class QAction;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTreeWidget;

namespace tolvaren {

class SettingsFile;

// Step 1: the project browser with its repository panel. The repository connection and
// creation and the project commands are filled in by their own windows' code; until then
// the buttons call the seams below.
class TfrmFrameSourceDatabase : public TfrmFramePrincipal
{
    Q_OBJECT

public:
    explicit TfrmFrameSourceDatabase(QWidget *parent = nullptr);

    QGroupBox *AdvPanel3 = nullptr;
    QLineEdit *edtHost = nullptr;
    QLineEdit *edtDataBase = nullptr;
    QLineEdit *edtUsuario = nullptr;
    QLineEdit *edtSenha = nullptr;
    QComboBox *cbbCharSet = nullptr;
    QComboBox *cbbDialeto = nullptr;
    QPushButton *btnConectar = nullptr;
    QPushButton *btnCriar = nullptr;
    QPushButton *btnDuvidas = nullptr;
    QTreeWidget *lstListaConverao = nullptr;
    QMenu *popupProjetos = nullptr;

    // The repository-panel setting ("ConfigTolvaren", "MostraConfig"): "S" or "N".
    void SetConfig(const SettingsFile &settings, const QString &value) const;
    QString GetConfigIni(const SettingsFile &settings) const;

    // Repository connection and creation (pressed by the buttons and by the main window).
    std::function<void()> connectRepository;
    std::function<void()> createRepository;
    std::function<bool()> repositoryConnected;
    bool isRepositoryConnected() const;

    void SetTranslateSourceDataBase() {}

    // The project commands that client mode hides.
    QList<QAction *> editingActions() const;
};

} // namespace tolvaren
