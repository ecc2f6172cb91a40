#pragma once

#include "base/frameprincipal.h"
#include "catalog/enginecatalog.h"
#include "commandlock.h"
#include "settings/settingsfile.h"

#include <QHash>
#include <QStringList>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;

namespace tolvaren {

// Step 2: the source and target connections. Each side has a kind, a version, one panel per
// kind, the saved-connection picker and the Testar and Conectar buttons. The panels are the
// only copy of what the user typed; a successful Conectar or Testar saves them in the
// project's section of the settings file.
class TfrmFrameDataBaseOrigemDestino : public TfrmFramePrincipal
{
    Q_OBJECT

public:
    explicit TfrmFrameDataBaseOrigemDestino(QWidget *parent = nullptr);

    QGroupBox *grpSource = nullptr;
    QGroupBox *grpTarget = nullptr;
    QComboBox *cbbTipoBase = nullptr;
    QComboBox *cbbFonteBasesDest = nullptr;
    QComboBox *CbVersaoOrig = nullptr;
    QComboBox *CbVersaoDest = nullptr;
    QPushButton *btnConectar = nullptr;
    QPushButton *btnConectDest = nullptr;
    QPushButton *btnTestar = nullptr;
    QPushButton *btnTestDest = nullptr;
    QPushButton *btnCarregarConexoesOrg = nullptr;
    QPushButton *btnCarregarConexoesDest = nullptr;
    QCheckBox *chkSuporteTransactionDest = nullptr;

    // The settings file the sections go to (the main window's).
    SettingsFile settingsFile;

    // Seams the wizard calls; they start on the real behaviour.
    std::function<bool()> sourceConnected;
    std::function<bool()> targetConnected;
    std::function<void()> toggleSource;
    std::function<void()> toggleTarget;
    std::function<void(int projectId, TTypeConnection side)> loadProjectValues;
    // File and folder choice (empty when cancelled); tests replace them.
    std::function<QString(const QString &title, const QString &filter)> chooseFile;
    std::function<QString(const QString &title)> chooseFolder;
    // Called after a successful Conectar of a side (the mapping step empties its table list).
    std::function<void(TTypeConnection side)> sideConnectedChanged;

    bool isSourceConnected() const { return sourceConnected && sourceConnected(); }
    bool isTargetConnected() const { return targetConnected && targetConnected(); }

    // A control of a panel by its name (nullptr when missing).
    template <class T> T *field(const QString &name) const { return findChild<T *>(name); }
    // The panel of a kind on a side; nullptr for a kind the side does not offer.
    QWidget *panelOf(TTypeConnection side, const QString &kind) const;
    // Texts of a field: an edit's text, a combo's current text, a spin's value.
    QString fieldText(const QString &name) const;
    void setFieldText(const QString &name, const QString &text);

    void cbbTipoBaseChange();
    void cbbFonteBasesDestChange();
    void CbVersaoOrigChange();
    void CbVersaoDestChange();
    void btnConectarClick();
    void btnConectDestClick();
    void btnTestarClick();
    void btnTestDestClick();
    void btnCarregarConexoesOrgClick();
    void btnCarregarConexoesDestClick();

    // The ten stored values of the side's panel for its chosen kind. `forTest` leaves the
    // HFSQL character set empty.
    IniConnection panelValues(TTypeConnection side, bool forTest) const;
    // Fills the side's panel (or both) from the project's saved sections.
    void CarregaValoresOrigDestDataBase(int projectId, TTypeConnection side);
    void ShowSourceSystemDatabaseFields(bool show);
    void ShowTargetSystemDatabaseFields(bool show);

    void SetTranslateDataBaseOrigemDestino();

private:
    // The panels of each side and their fields, with captions to translate.
    struct FieldSpec;
    struct PanelSpec;
    static const QList<PanelSpec> &panelSpecs(bool source);

    void buildSide(bool source);
    void kindChanged(bool source);
    void versionChanged(bool source);
    void applyRules(bool source);
    void loadSide(int projectId, bool source);
    void connectSide(bool source, bool test);
    void connectSideNow(bool source, bool test);
    bool sideConnected(bool source) const;
    void closeSide(bool source);
    void lockSide(bool source, bool locked);
    void browse(const QString &fieldName, const QString &title, const QString &filter);
    QString sideKind(bool source) const;

    QHash<QString, QWidget *> m_panels; // "Org:Firebird" -> panel
    QString m_dbFilter[2];
    QString m_dbTitle[2];
    // Conectar and Testar of both sides: a server is tried while the window keeps painting.
    TCommandLock m_connectLock;
};

// A dialog filter of the form "Description|patterns|..." as the file dialog takes it.
QString qtFileFilter(const QString &filter);

} // namespace tolvaren
