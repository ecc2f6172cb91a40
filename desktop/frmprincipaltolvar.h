#pragma once

#include "base/frmcomum.h"
#include "commandlock.h"
#include "settings/settingsfile.h"

#include <QMainWindow>
#include <QStringList>
#include <functional>
#include <memory>

class QLabel;
class QPushButton;
class QStackedWidget;

namespace tolvaren {

class TfrmFrameSourceDatabase;
class TfrmFrameDataBaseOrigemDestino;
class TfrmFrameLembrete;
class TMappingStep;
class TfrmFrameSelTabelasConverte;
class TfrmFrameExecConversao;

// The desktop program's main window: the six wizard frames, one shown at a time, the Next,
// Back and Exit buttons, the step caption and the main menu. It decides client mode at
// creation, connects the repository when it shows, starts the desktop's schedule timers and
// stops working runs cleanly before it lets the program end.
class TfrmPrincipalTolvar : public QMainWindow, public TfrmComum
{
    Q_OBJECT

public:
    // `arguments` are the program's command line (the first one after the program name
    // decides client mode); `settings` is the settings file.
    explicit TfrmPrincipalTolvar(const QStringList &arguments, SettingsFile settings = SettingsFile(),
                                 QWidget *parent = nullptr);
    ~TfrmPrincipalTolvar() override;

    int FEtapaAtual = 1;
    int FEtaFinal = 6;
    int FEtapaOld = 1;
    bool OpenFormVar = false;

    TfrmFrameSourceDatabase *frmSelBaseConversor = nullptr;
    TfrmFrameDataBaseOrigemDestino *frmDabaseOrigemDestino = nullptr;
    TfrmFrameLembrete *frmLembrete = nullptr;
    TMappingStep *frmFrameGetSetSelTables = nullptr;
    TfrmFrameSelTabelasConverte *frmFrameSelTabelasConvertePrinc = nullptr;
    TfrmFrameExecConversao *frmFrameExecConversaoP = nullptr;

    QLabel *lblEtapa = nullptr;
    QLabel *lblObservacao = nullptr;
    QLabel *lblConversaoSelect = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnBack = nullptr;
    QPushButton *btnFechar = nullptr;
    QStackedWidget *frames = nullptr;

    // A main-menu item by its object name (nullptr when missing).
    QAction *menuItem(const QString &name) const;
    // The frame shown now.
    QWidget *currentFrame() const;

    const SettingsFile &settings() const { return m_settings; }
    void SetConfigAplicMaxNorm(const QString &value);
    QString GetConfigAplicMaxNorm() const;
    void CarregaValoresOrigDestDataBase(int projectId, TTypeConnection side);
    void CreateTabSheetDepara(bool rebuild);
    void DestroyTabSheetDepara();

    void btnNextClick();
    void btnBackClick();
    void btnFecharClick();
    // The session or the system is ending the program (SIGTERM, SIGINT, SIGHUP): open dialogs
    // are dismissed and the window closes without a question, working runs stopped as on a
    // confirmed close.
    void closeOnTerminationSignal();

    // Step permission of the logged-in user (ApplyUserPermissions kind 2 by default).
    std::function<bool(const QString &login, const QString &permission)> stepPermission;
    // Rows of ZARN_FROMTO_SETTINGS of the project: all, or only the active ones.
    std::function<int(int projectId, bool activeOnly)> fromToSettingsCount;
    // The first line of the list whose table has an active value mapping without a file.
    std::function<QString(int projectId, const QStringList &lines)> tableWithoutFromToFile;
    // Reads a setting of the repository's settings table.
    std::function<QString(const QString &key, const QString &defaultValue)> configValue;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void FormShow();
    void repositoryStateChanged(bool connected);
    void startSchedules();
    void ShowWizardStep(int step);
    void showFrame(QWidget *frame);
    void applySavedSize(int normalWidth = 0);
    void buildMenu();
    void TranslateMainMenu();
    void HideClientModeMenus();
    void LoadRepositoryConnectionFields();
    void openMenuWindow(const QString &name);
    void openWebPage(const QString &address);
    void MostrarConfiguraes1Click();
    void CriarAplicaoMaximizada1Click();
    void Verses1Click();
    void toggleMappingPanels();
    void afterMappingStep();
    bool runsWorking() const;
    bool confirmCloseWithRunsWorking();
    void setCaption(int step);

    SettingsFile m_settings;
    QHash<QString, QAction *> m_menu;
    std::unique_ptr<QStringList> m_listTabelasSel;
    QWidget *m_contato = nullptr;
    QWidget *m_requisitos = nullptr;
    // Switching steps and closing let window events through (connections tried on a worker,
    // wait windows, runs being stopped): neither may start again inside itself.
    QWidget *m_pnlNextBack = nullptr;
    TCommandLock m_stepLock;
    TCommandLock m_closeLock;
    TCommandLock m_versionsLock;
    bool m_terminating = false;
    bool m_formShown = false;
};

} // namespace tolvaren
