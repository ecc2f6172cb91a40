#pragma once

#include "base/frameprincipal.h"
#include "commandlock.h"
#include "settings/settingsfile.h"

#include <QSqlDatabase>
#include <QTreeWidget>
#include <functional>

class QAction;
class QIcon;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;

namespace tolvaren {

class TfrmMostraAtualizacoes;

// The project tree: drags run through the frame so that the frame's own rules decide what
// a drop does, and a drag that ends without a drop is forgotten.
class TProjectTree : public QTreeWidget
{
    Q_OBJECT

public:
    using QTreeWidget::QTreeWidget;
    std::function<void(QTreeWidgetItem *)> dragStarted;
    std::function<void()> dragEnded;
    std::function<void(QTreeWidgetItem *target)> dropped;

protected:
    void startDrag(Qt::DropActions supportedActions) override;
    void dropEvent(QDropEvent *event) override;
};

// Step 1: the project browser with its repository panel.
class TfrmFrameSourceDatabase : public TfrmFramePrincipal
{
    Q_OBJECT

public:
    explicit TfrmFrameSourceDatabase(QWidget *parent = nullptr);

    // Images of the tree's nodes: the kind of a node.
    enum NodeImage { ImgProject = 14, ImgCurrentProject = 22, ImgFolderClosed = 21, ImgFolderOpen = 20 };
    static constexpr int IdRole = Qt::UserRole;
    static constexpr int ImageRole = Qt::UserRole + 1;

    QGroupBox *AdvPanel3 = nullptr;
    QLineEdit *edtHost = nullptr;
    QLineEdit *edtDataBase = nullptr;
    QLineEdit *edtUsuario = nullptr;
    QLineEdit *edtSenha = nullptr;
    QComboBox *cbbCharSet = nullptr;
    QComboBox *cbbDialeto = nullptr;
    QPushButton *btnSelBase = nullptr;
    QPushButton *btnTestar = nullptr;
    QPushButton *btnConectar = nullptr;
    QPushButton *btnCriar = nullptr;
    QPushButton *btnDuvidas = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    TProjectTree *lstListaConverao = nullptr;
    QMenu *popupProjetos = nullptr; // pmTreeView

    QAction *CriarPasta1 = nullptr;
    QAction *CriarSubPasta1 = nullptr;
    QAction *RenomearPasta1 = nullptr;
    QAction *RemoverPasta1 = nullptr;
    QAction *CriarUmaNovaConverso1 = nullptr;
    QAction *RemoverConversoPasta1 = nullptr;
    QAction *DeletarConverso1 = nullptr;
    QAction *RenomearConverso1 = nullptr;
    QAction *LocalizarConverso1 = nullptr;
    QAction *ClonarConverso1 = nullptr;
    QAction *DesconectarConverso1 = nullptr;
    QAction *AgendarConverso1 = nullptr;
    QAction *Documentao1 = nullptr;
    QAction *MarcarGatilhos1 = nullptr;
    QAction *AtivarTodosGatilhos2 = nullptr;
    QAction *InativarTodosGatilhos1 = nullptr;
    QAction *VariveisdeEntrada1 = nullptr;
    QAction *ExportarImportar1 = nullptr;
    QAction *ExportarProjeto1 = nullptr;
    QAction *ImportarProjeto1 = nullptr;

    // The settings file the panel writes (the main window's).
    void setSettingsFile(const SettingsFile &settings) { m_settings = settings; }
    // The repository-panel setting ("ConfigTolvaren", "MostraConfig"): "S" or "N".
    void SetConfig(const SettingsFile &settings, const QString &value) const;
    QString GetConfigIni(const SettingsFile &settings) const;

    // When set, the buttons call these instead of their own actions (the main window's
    // tests stand in for the repository this way).
    std::function<void()> connectRepository;
    std::function<void()> createRepository;
    std::function<bool()> repositoryConnected;
    bool isRepositoryConnected() const;

    // What the frame asks of the main window: the project label and value-mapping tab after
    // a select or deselect, the start mode after a creation, closing its notices.
    std::function<void()> projectSelectionChanged;
    std::function<void()> repositoryCreated;
    std::function<void()> closeNotices;
    // After the repository was connected (true) or disconnected (false).
    std::function<void(bool connected)> repositoryStateChanged;
    // Dialogs, replaceable for tests: a text input (false when cancelled), the file choices.
    std::function<bool(const QString &caption, const QString &prompt, QString &value)> inputQuery;
    std::function<QString()> chooseDatabaseFile;
    std::function<QString(const QString &suggested)> chooseExportFile;
    std::function<QString()> chooseImportFile;

    // Repository panel.
    void UpdateConnectButtons();
    void btnTestarClick();
    void btnConectarClick();
    void btnCriarClick();
    void btnSelBaseClick();
    void AdvPanel3Close();

    // Project tree.
    void LoadProjectTree();
    void LoadSubfolders();
    void LoadProjects();
    void CreateFolder();
    void CreateSubfolder();
    void RenameFolder();
    void RemoveFolder();
    void CreateProject();
    void RenameProject();
    void DeleteProject();
    void ExtractProjectFromFolder();
    void CloneProject();
    void SelectProject();
    void DeselectProject();
    bool LocateProject(const QString &text);
    void Locate();
    void SetTriggers(bool active);
    // A drop of `dragged` onto `target`, as the tree's drop does it.
    void DropNode(QTreeWidgetItem *dragged, QTreeWidgetItem *target);
    void ExportProjectCommand();
    void ImportProjectCommand();
    // The enabled state of the popup entries for the selection.
    void UpdateMenuStates();

    static int nodeId(const QTreeWidgetItem *node);
    static int nodeImage(const QTreeWidgetItem *node);
    // The picture of a node's kind, and a node's kind set with its picture.
    static QIcon nodeIcon(int image);
    static void setNodeImage(QTreeWidgetItem *node, int image);
    static bool isFolder(const QTreeWidgetItem *node);
    static bool isProject(const QTreeWidgetItem *node);
    static int nodeLevel(const QTreeWidgetItem *node);
    QTreeWidgetItem *currentProjectNode() const { return m_nodeAnt; }
    QTreeWidgetItem *draggedNode() const { return m_dragged; }

    void SetTranslateSourceDataBase() {}

    // The project commands that client mode hides.
    QList<QAction *> editingActions() const;
    // Every tree command that the access guard limits, by its object name.
    QList<QAction *> guardedActions() const;

private:
    void runGuarded(const std::function<void()> &action);
    bool ask(const QString &caption, const QString &prompt, QString &value);
    void connectNow();
    void disconnectNow();
    bool loginIfRequired(QSqlDatabase db);
    void writeConnectionSection();
    void lockPanel();
    QTreeWidgetItem *addNode(QTreeWidgetItem *parent, const QString &text, int id, int image);
    QTreeWidgetItem *findFolderNode(int folderId, int level) const;
    int targetFolderId() const;
    void unmarkCurrent();
    void reorder(QTreeWidgetItem *dragged, QTreeWidgetItem *target, bool folders);
    void CloneProjectNow();
    void ExportProjectCommandNow();
    void ImportProjectCommandNow();
    void renumber(QTreeWidgetItem *dragged, int from, bool folders);

    SettingsFile m_settings;
    TfrmMostraAtualizacoes *m_updates = nullptr;
    QTreeWidgetItem *m_nodeAnt = nullptr;       // FNodeAnt
    QTreeWidgetItem *m_nodePastaAnt = nullptr;  // FNodePastaAnt
    QTreeWidgetItem *m_nodePastaAntClone = nullptr;
    QTreeWidgetItem *m_dragged = nullptr;       // FNArrasta
    int m_codPastaClique = 0;                   // FCodPastaClique
    TCommandLock m_panelLock;                   // repository connect and create
    TCommandLock m_loadLock;                    // loading the levels of the tree
    TCommandLock m_archiveLock;                 // copy, export, import
};

} // namespace tolvaren
