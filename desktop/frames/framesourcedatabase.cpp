/*
 * Connects the wizard to its Firebird repository and manages the folders and projects stored
 * there. The panel's fields become connection arguments; connectNow probes, opens, checks and logs
 * in before it upgrades the schema, stores the fields and fills the tree. Each tree node carries a
 * row id and a picture number, and the picture number decides whether it counts as a folder, a
 * project or the project in work. Menu commands read the current node, change the repository row
 * first and the node afterwards, and run inside runGuarded. Folder contents are loaded when a
 * folder is expanded or a search starts.
 */
#include "framesourcedatabase.h"

#include "common/error.h"
#include "common/homefolder.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "db/connectiondescription.h"
#include "db/connectionfactory.h"
#include "db/connectprobe.h"
#include "frmmostraatualizacoes.h"
#include "frmzarnwizardgif.h"
#include "menupermissions.h"
#include "metadata/tablemetadata.h"
#include "repository/projectarchive.h"
#include "repository/projectcopy.h"
#include "repository/projectfolders.h"
#include "repository/repositorycreation.h"
#include "repository/repositoryrows.h"
#include "security/permissions.h"
#include "settings/configtable.h"
#include "waitwindowguard.h"
#include "windowhelpers.h"
#include "wizard/accessguard.h"
#include "wizard/desktopseams.h"
#include "wizard/wizardstate.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QPushButton>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace tolvaren {

void TProjectTree::startDrag(Qt::DropActions supportedActions)
{
    // The base call returns only when the drag has ended, so the dropped callback runs inside it,
    // between dragStarted and dragEnded. The frame relies on this order to keep the dragged node
    // at hand for the drop.
    if (dragStarted)
        dragStarted(currentItem());
    QTreeWidget::startDrag(supportedActions);
    // The drag is over, dropped or not: lazy loading must not stay blocked.
    if (dragEnded)
        dragEnded();
}

void TProjectTree::dropEvent(QDropEvent *event)
{
    // The target is null when the drop lands on empty space, and DropNode handles that.
    // IgnoreAction stops the view from removing the source rows after the drag, which it does for
    // a finished move; the callback moves the nodes itself.
    QTreeWidgetItem *target = itemAt(event->position().toPoint());
    event->setDropAction(Qt::IgnoreAction);
    event->accept();
    if (dropped)
        dropped(target);
}

namespace {

QSqlDatabase repo()
{
    return repositoryConnection();
}

// The administrator's default login window when the administration module has not put
// its own in place.
bool defaultLoginPrompt(QWidget *owner, QString &login, QString &password)
{
    QDialog dialog(owner);
    dialog.setWindowTitle(QStringLiteral("Login"));
    auto *form = new QFormLayout(&dialog);
    auto *user = new QLineEdit(&dialog);
    auto *secret = new QLineEdit(&dialog);
    secret->setEchoMode(QLineEdit::Password);
    form->addRow(QCoreApplication::translate("tolvaren::TfrmFrameSourceDatabase", "Usuário:"),
                 user);
    form->addRow(QCoreApplication::translate("tolvaren::TfrmFrameSourceDatabase", "Senha:"),
                 secret);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, &dialog);
    form->addRow(buttons);
    QObject::connect(buttons, &QDialogButtonBox::accepted, &dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &dialog, &QDialog::reject);
    // login and password are written only after the dialog was accepted, so a cancelled prompt
    // leaves the caller's strings as they were.
    if (execModal(dialog) != QDialog::Accepted)
        return false;
    login = user->text();
    password = secret->text();
    return true;
}

// The value of a settings-table key without creating it (the table may not exist yet on a
// repository that has not been upgraded).
QString storedConfigValue(QSqlDatabase db, const QString &key)
{
    // Firebird's system table is asked first, because a query on a missing settings table would
    // fail. A failed probe and a count of 0 both give an empty string, the same answer as for a
    // key without a row.
    QSqlQuery probe(db);
    if (!probe.exec(QStringLiteral("SELECT COUNT(*) FROM RDB$RELATIONS WHERE RDB$RELATION_NAME = "
                                   "'ZARN_CONFIGURACAO'")) ||
        !probe.next() || probe.value(0).toInt() == 0)
        return {};
    QSqlQuery query = runRepositoryQuery(
        db, QStringLiteral("SELECT ZARN_CONFIGURACAO_VALOR FROM ZARN_CONFIGURACAO WHERE ZARN_CONFIGURACAO_NOME = ?"),
        {key});
    return query.next() ? query.value(0).toString().trimmed() : QString();
}

} // namespace

TfrmFrameSourceDatabase::TfrmFrameSourceDatabase(QWidget *parent) : TfrmFramePrincipal(parent)
{
    setObjectName(QStringLiteral("frmSelBaseConversor"));
    AdvPanel3 = new QGroupBox(tr("Configurações"), this);
    AdvPanel3->setObjectName(QStringLiteral("AdvPanel3"));
    // Typing and setText both fire textChanged, so the buttons also follow a path picked in the
    // file dialog or filled in by btnCriarClick. The handler reads three of the fields and both
    // buttons, so no text may be set in this constructor before those exist.
    auto make = [this](QLineEdit *&edit, const char *name) {
        edit = new QLineEdit(AdvPanel3);
        edit->setObjectName(QLatin1String(name));
        connect(edit, &QLineEdit::textChanged, this, [this] { UpdateConnectButtons(); });
        return edit;
    };
    auto *form = new QFormLayout(AdvPanel3);
    form->addRow(tr("Nome Servidor:"), make(edtHost, "edtHost"));
    auto *databaseRow = new QHBoxLayout;
    databaseRow->addWidget(make(edtDataBase, "edtDataBase"), 1);
    btnSelBase = new QPushButton(QStringLiteral("..."), AdvPanel3);
    btnSelBase->setObjectName(QStringLiteral("btnSelBase"));
    btnSelBase->setToolTip(tr("Clique Aqui para Selecionar a Base de Dados do Tolvaren"));
    databaseRow->addWidget(btnSelBase);
    form->addRow(tr("Banco de Dados:"), databaseRow);
    form->addRow(tr("Usuário do Banco:"), make(edtUsuario, "edtUsuario"));
    form->addRow(tr("Senha do Banco:"), make(edtSenha, "edtSenha"));
    edtSenha->setEchoMode(QLineEdit::Password);
    cbbCharSet = new QComboBox(AdvPanel3);
    cbbCharSet->setObjectName(QStringLiteral("cbbCharSet"));
    cbbCharSet->addItems({"ASCII",     "BIG_5",     "CP943C",   "CYRL",    "DOS437",  "DOS850",
                          "DOS852",    "DOS857",    "DOS860",   "DOS861",  "DOS863",  "DOS865",
                          "EUCJ_0208", "GB_2312",   "GBK",      "ISO8859_1", "ISO8859_2", "KSC_5601",
                          "NEXT",      "NONE",      "OCTETS",   "SJIS_0208", "TIS620", "UNICODE_FSS",
                          "UTF8",      "WIN1250",   "WIN1251",  "WIN1252", "WIN1253", "WIN1254"});
    cbbCharSet->setCurrentText(QStringLiteral("ISO8859_1"));
    cbbDialeto = new QComboBox(AdvPanel3);
    cbbDialeto->setObjectName(QStringLiteral("cbbDialeto"));
    cbbDialeto->addItems({QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    cbbDialeto->setCurrentText(QStringLiteral("3"));
    form->addRow(tr("CharSet:"), cbbCharSet);
    form->addRow(tr("Dialeto:"), cbbDialeto);
    auto *buttons = new QHBoxLayout;
    auto button = [this, buttons](QPushButton *&b, const QString &caption, const char *name) {
        b = new QPushButton(caption, AdvPanel3);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
    };
    button(btnTestar, tr("&Testar"), "btnTestar");
    button(btnConectar, tr("&Conectar"), "btnConectar");
    button(btnCriar, tr("C&riar"), "btnCriar");
    button(btnDuvidas, QStringLiteral("?"), "btnDuvidas");
    btnDuvidas->setToolTip(tr("Dúvidas Após Instalar Clique Aqui."));
    form->addRow(buttons);
    // Both buttons stay off until UpdateConnectButtons finds the path, the user and the password
    // filled in.
    btnTestar->setEnabled(false);
    btnConectar->setEnabled(false);

    GroupBox2 = new QGroupBox(
        tr("Clique com o Botão Direito do Mouse para Verificar as opções Disponíveis: "), this);
    GroupBox2->setObjectName(QStringLiteral("GroupBox2"));
    lstListaConverao = new TProjectTree(GroupBox2);
    lstListaConverao->setObjectName(QStringLiteral("lstListaConverao"));
    lstListaConverao->setHeaderHidden(true);
    lstListaConverao->setToolTip(
        tr("Para Inserir uma Nova Conversão Você poderá Pressionar a Tecla (Insert)"));
    lstListaConverao->setDragEnabled(true);
    lstListaConverao->setAcceptDrops(true);
    lstListaConverao->setDragDropMode(QAbstractItemView::DragDrop);
    lstListaConverao->setContextMenuPolicy(Qt::CustomContextMenu);
    (new QVBoxLayout(GroupBox2))->addWidget(lstListaConverao);

    popupProjetos = new QMenu(this);
    popupProjetos->setObjectName(QStringLiteral("pmTreeView"));
    // Builds one command and keeps its pointer in the given member. The object name is more than a
    // label: requireCommand and commandChecker get it as the key of the permission, so renaming an
    // action changes which right applies to it.
    auto action = [this](QMenu *menu, QAction *&a, const char *name, const char *caption, const QKeySequence &keys,
                         void (TfrmFrameSourceDatabase::*slot)()) {
        a = menu->addAction(tr(caption));
        a->setObjectName(QLatin1String(name));
        // The action is added to the tree as well as to the menu, and the context limits its key
        // to the focus being there. Ctrl+Del or Insert typed in a field of the panel therefore
        // does not reach the project commands.
        if (!keys.isEmpty()) {
            a->setShortcut(keys);
            a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
            lstListaConverao->addAction(a);
        }
        // A null slot leaves the connection to the code further down: the trigger commands need an
        // argument, and the schedule, documentation and variables windows are opened through
        // desktopSeams.
        if (slot)
            connect(a, &QAction::triggered, this, [this, a, slot] {
                // The right is checked again when the command runs, so it holds for a shortcut and
                // for a menu state that is out of date. runGuarded then keeps exceptions of the
                // command from escaping into the event loop.
                if (requireCommand(a->objectName()))
                    runGuarded([this, slot] { (this->*slot)(); });
            });
        // Commands start disabled; UpdateMenuStates opens them according to the connection, the
        // current node and the user's rights.
        a->setEnabled(false);
    };
    QMenu *p = popupProjetos;
    action(p, CriarPasta1, "CriarPasta1", QT_TR_NOOP("&Criar Pasta"), QKeySequence(QStringLiteral("Ctrl+N")),
           &TfrmFrameSourceDatabase::CreateFolder);
    action(p, CriarSubPasta1, "CriarSubPasta1", QT_TR_NOOP("Criar SubPasta"), QKeySequence(QStringLiteral("Ctrl+Shift+N")),
           &TfrmFrameSourceDatabase::CreateSubfolder);
    action(p, RenomearPasta1, "RenomearPasta1", QT_TR_NOOP("Re&nomear Pasta"), QKeySequence(QStringLiteral("Ctrl+O")),
           &TfrmFrameSourceDatabase::RenameFolder);
    action(p, RemoverPasta1, "RemoverPasta1", QT_TR_NOOP("Re&mover Pasta"), {}, &TfrmFrameSourceDatabase::RemoveFolder);
    p->addSeparator()->setObjectName(QStringLiteral("N1"));
    action(p, CriarUmaNovaConverso1, "CriarUmaNovaConverso1", QT_TR_NOOP("&Registrar Projeto Conversão"),
           QKeySequence(Qt::Key_Insert), &TfrmFrameSourceDatabase::CreateProject);
    action(p, RemoverConversoPasta1, "RemoverConversoPasta1", QT_TR_NOOP("Extrair Projeto Conversão da &Pasta"),
           QKeySequence(QStringLiteral("Ctrl+E")), &TfrmFrameSourceDatabase::ExtractProjectFromFolder);
    action(p, DeletarConverso1, "DeletarConverso1", QT_TR_NOOP("&Deletar Projeto Conversão"),
           QKeySequence(QStringLiteral("Ctrl+Del")), &TfrmFrameSourceDatabase::DeleteProject);
    action(p, RenomearConverso1, "RenomearConverso1", QT_TR_NOOP("Renomear Projeto Co&nversão"),
           QKeySequence(QStringLiteral("Ctrl+R")), &TfrmFrameSourceDatabase::RenameProject);
    action(p, LocalizarConverso1, "LocalizarConverso1", QT_TR_NOOP("&Localizar Projeto Conversão"),
           QKeySequence(QStringLiteral("Ctrl+F")), &TfrmFrameSourceDatabase::Locate);
    action(p, ClonarConverso1, "ClonarConverso1", QT_TR_NOOP("Du&plicar Projeto Conversão"),
           QKeySequence(QStringLiteral("Ctrl+D")), &TfrmFrameSourceDatabase::CloneProject);
    action(p, DesconectarConverso1, "DesconectarConverso1", QT_TR_NOOP("D&esconectar Projeto Conversão"),
           QKeySequence(QStringLiteral("Ctrl+Q")), &TfrmFrameSourceDatabase::DeselectProject);
    action(p, AgendarConverso1, "AgendarConverso1", QT_TR_NOOP("&Agendar Projeto Conversão"),
           QKeySequence(QStringLiteral("Ctrl+H")), nullptr);
    action(p, Documentao1, "Documentao1", QT_TR_NOOP("Doc&umentação Projeto"), QKeySequence(QStringLiteral("Ctrl+P")), nullptr);
    QMenu *triggers = p->addMenu(tr("Marcar Gatilhos"));
    MarcarGatilhos1 = triggers->menuAction();
    MarcarGatilhos1->setObjectName(QStringLiteral("MarcarGatilhos1"));
    MarcarGatilhos1->setEnabled(false);
    action(triggers, AtivarTodosGatilhos2, "AtivarTodosGatilhos2", QT_TR_NOOP("Ativar Todos Gatilhos"), {}, nullptr);
    action(triggers, InativarTodosGatilhos1, "InativarTodosGatilhos1", QT_TR_NOOP("Inativar Todos Gatilhos"), {}, nullptr);
    // The two trigger commands share SetTriggers and differ only in the flag they pass, which is
    // why they are connected here and not through the slot parameter.
    connect(AtivarTodosGatilhos2, &QAction::triggered, this, [this] {
        if (requireCommand(AtivarTodosGatilhos2->objectName()))
            runGuarded([this] { SetTriggers(true); });
    });
    connect(InativarTodosGatilhos1, &QAction::triggered, this, [this] {
        if (requireCommand(InativarTodosGatilhos1->objectName()))
            runGuarded([this] { SetTriggers(false); });
    });
    action(p, VariveisdeEntrada1, "VariveisdeEntrada1", QT_TR_NOOP("Variáveis de Entrada"), QKeySequence(QStringLiteral("Ctrl+G")),
           nullptr);
    QMenu *archive = p->addMenu(tr("Exportar/Importar"));
    ExportarImportar1 = archive->menuAction();
    ExportarImportar1->setObjectName(QStringLiteral("ExportarImportar1"));
    action(archive, ExportarProjeto1, "ExportarProjeto1", QT_TR_NOOP("Exportar Projeto"), {},
           &TfrmFrameSourceDatabase::ExportProjectCommand);
    action(archive, ImportarProjeto1, "ImportarProjeto1", QT_TR_NOOP("Importar Projeto"), {},
           &TfrmFrameSourceDatabase::ImportProjectCommand);
    for (QAction *a : {ImportarProjeto1, AtivarTodosGatilhos2, InativarTodosGatilhos1})
        a->setEnabled(true);
    // Takes a pointer to a member of DesktopSeams, not the function stored in it. The member is
    // read when the command is triggered, so a window registered after this frame was built is
    // still found.
    auto projectWindow = [this](QAction *entry, auto DesktopSeams::*seam) {
        connect(entry, &QAction::triggered, this, [this, entry, seam] {
            QTreeWidgetItem *node = lstListaConverao->currentItem();
            // The node is tested before the right, so triggering the command on a folder, or with
            // no current node, ends without any refusal.
            if (isProject(node) && requireCommand(entry->objectName()))
                openSeamWindow(desktopSeams().*seam, this, nodeId(node), node->text(0).trimmed());
        });
    };
    projectWindow(AgendarConverso1, &DesktopSeams::showSchedules);
    projectWindow(Documentao1, &DesktopSeams::showDocumentation);
    auto *help = new QAction(lstListaConverao);
    help->setShortcut(Qt::Key_F1);
    help->setShortcutContext(Qt::WidgetShortcut);
    lstListaConverao->addAction(help);
    connect(help, &QAction::triggered, this, [this] {
        TfrmZarnWizardGif window(this, QStringLiteral("Criar Projeto.hlp"));
        execModal(window);
    });
    connect(VariveisdeEntrada1, &QAction::triggered, this, [this] {
        QTreeWidgetItem *node = lstListaConverao->currentItem();
        if (isProject(node) && requireCommand(VariveisdeEntrada1->objectName()))
            openSeamWindow(desktopSeams().showVariablesRegister, this, nodeId(node));
    });

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(AdvPanel3);
    layout->addWidget(GroupBox2, 1);

    connect(btnTestar, &QPushButton::clicked, this, [this] { runGuarded([this] { btnTestarClick(); }); });
    // Connecting and creating may bring the repository up to date, which lists each step as
    // it runs and lets window events through meanwhile.
    connect(btnConectar, &QPushButton::clicked, this, [this] {
        // When connectRepository is set it replaces the whole action, the lock and runGuarded
        // included, so it has to do its own error handling. createRepository below works the same
        // way.
        if (connectRepository)
            connectRepository();
        else
            m_panelLock.run({AdvPanel3}, [this] { runGuarded([this] { btnConectarClick(); }); });
    });
    connect(btnCriar, &QPushButton::clicked, this, [this] {
        if (createRepository)
            createRepository();
        else
            m_panelLock.run({AdvPanel3}, [this] { runGuarded([this] { btnCriarClick(); }); });
    });
    connect(btnSelBase, &QPushButton::clicked, this, [this] { btnSelBaseClick(); });
    connect(btnDuvidas, &QPushButton::clicked, this,
            [] { showInformation(tr("Após Instalar o Tolvaren Clique em Criar.")); });

    // While a node is being dragged an expanding folder only changes its picture and loads
    // nothing, so no nodes are added to the tree under the drag.
    connect(lstListaConverao, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem *node) {
        // The tree keeps the focus while it loads: the lock only refuses a nested load.
        if (!m_dragged)
            m_loadLock.run({}, [this] {
                // Subfolders go first, because LoadProjects attaches a project only to a folder
                // node it can find. In the other order the projects of a subfolder not yet in the
                // tree would be skipped.
                runGuarded([this] {
                    LoadSubfolders();
                    LoadProjects();
                });
            });
        setNodeImage(node, ImgFolderOpen);
        if (nodeLevel(node) == 0)
            m_nodePastaAnt = node;
        else
            m_nodePastaAntClone = node;
    });
    connect(lstListaConverao, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem *node) {
        setNodeImage(node, ImgFolderClosed);
        if (nodeLevel(node) == 0)
            m_nodePastaAnt = node;
        else
            m_nodePastaAntClone = m_nodePastaAnt;
    });
    connect(lstListaConverao, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *node) {
        if (node && nodeLevel(node) == 0) {
            // Remembers the root row clicked last. targetFolderId accepts a folder only if its id
            // equals this value, so this decides whether a new or imported project goes into the
            // folder.
            m_codPastaClique = nodeId(node);
            CriarSubPasta1->setEnabled(isFolder(node));
        }
    });
    // Activating a node, by double click or Enter depending on the platform, is what makes a
    // project the one in work; merely moving to it only updates the menu.
    connect(lstListaConverao, &QTreeWidget::itemActivated, this,
            [this] { runGuarded([this] { SelectProject(); }); });
    connect(lstListaConverao, &QTreeWidget::currentItemChanged, this, [this] { UpdateMenuStates(); });
    connect(lstListaConverao, &QWidget::customContextMenuRequested, this, [this](const QPoint &pos) {
        // itemClicked comes from the left button only, so the folder is noted here too. Without
        // this, a project created from the context menu of a folder that was only right-clicked
        // would go to the root.
        if (QTreeWidgetItem *node = lstListaConverao->currentItem(); node && nodeLevel(node) == 0)
            m_codPastaClique = nodeId(node);
        UpdateMenuStates();
        popupProjetos->popup(lstListaConverao->viewport()->mapToGlobal(pos));
    });
    lstListaConverao->dragStarted = [this](QTreeWidgetItem *node) {
        // The project in work can be dragged only at level 1, directly inside a folder; other
        // nodes can be dragged at any level. When a node is refused m_dragged stays null, and the
        // drop that may follow does nothing.
        if (node && (nodeLevel(node) == 1 || nodeImage(node) != ImgCurrentProject))
            m_dragged = node;
    };
    lstListaConverao->dragEnded = [this] { m_dragged = nullptr; };
    lstListaConverao->dropped = [this](QTreeWidgetItem *target) {
        // The right to move nodes is tied to the tree's own object name. The node is passed by
        // value, so DropNode can clear m_dragged at its start and still work on it.
        if (m_dragged && requireCommand(lstListaConverao->objectName()))
            runGuarded([this, target] { DropNode(m_dragged, target); });
        m_dragged = nullptr;
    };
}

// ---- helpers -------------------------------------------------------------------------

void TfrmFrameSourceDatabase::runGuarded(const std::function<void()> &action)
{
    // Abort ends a command without a message: it is thrown after the user cancelled, or after the
    // reason was already shown. An Error is shown here. Other exceptions are not caught and pass
    // on to the caller.
    try {
        action();
    } catch (const Abort &) {
    } catch (const Error &error) {
        showError(error.message());
    }
}

bool TfrmFrameSourceDatabase::ask(const QString &caption, const QString &prompt, QString &value)
{
    // A set inputQuery takes the place of the dialog. In the dialog, value is the proposed text on
    // entry and gets the answer only if the user confirmed, so a cancelled question leaves it
    // unchanged.
    if (inputQuery)
        return inputQuery(caption, prompt, value);
    bool ok = false;
    TWaitWindowGuard guard;
    const QString text = QInputDialog::getText(this, caption, prompt, QLineEdit::Normal, value, &ok);
    if (ok)
        value = text;
    return ok;
}

int TfrmFrameSourceDatabase::nodeId(const QTreeWidgetItem *node)
{
    // A null node gives 0, which is also the folder id the commands use for the root.
    return node ? node->data(0, IdRole).toInt() : 0;
}

int TfrmFrameSourceDatabase::nodeImage(const QTreeWidgetItem *node)
{
    // Callers hand a null current item straight to isFolder and isProject and count on this -1 to
    // get false, without testing the pointer themselves.
    return node ? node->data(0, ImageRole).toInt() : -1;
}

QIcon TfrmFrameSourceDatabase::nodeIcon(int image)
{
    const QStyle *style = QApplication::style();
    switch (image) {
    case ImgFolderClosed:
        return style->standardIcon(QStyle::SP_DirClosedIcon);
    case ImgFolderOpen:
        return style->standardIcon(QStyle::SP_DirOpenIcon);
    case ImgProject:
        return style->standardIcon(QStyle::SP_FileIcon);
    case ImgCurrentProject: {
        // The project's picture with a green mark: the project the wizard works on.
        const QIcon project = style->standardIcon(QStyle::SP_FileIcon);
        QIcon marked;
        // The mark is painted separately at two sizes, so its lines are drawn in proportion for
        // each instead of being scaled from one picture.
        for (const int size : {16, 32}) {
            QPixmap pixmap = project.pixmap(size, size);
            QPainter painter(&pixmap);
            painter.setRenderHint(QPainter::Antialiasing);
            // The painter works in logical units, so the pixel width is divided by the device
            // pixel ratio. For a 16 unit picture s is 16 and the mark runs from 7.2 to 16 in both
            // directions, which is the lower right corner; the same share holds on a high density
            // screen.
            const qreal s = pixmap.width() / pixmap.devicePixelRatio();
            const QRectF mark(s * 0.45, s * 0.45, s * 0.55, s * 0.55);
            painter.setPen(QPen(Qt::white, s / 16.0));
            painter.setBrush(QColor(0x2e, 0x8b, 0x57));
            painter.drawEllipse(mark);
            painter.setPen(QPen(Qt::white, s / 10.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter.drawPolyline(
                QPolygonF{mark.topLeft() + QPointF(mark.width() * 0.25, mark.height() * 0.5),
                          mark.topLeft() + QPointF(mark.width() * 0.45, mark.height() * 0.7),
                          mark.topLeft() + QPointF(mark.width() * 0.75, mark.height() * 0.3)});
            // Painting has to end before the pixmap is handed to the icon, as the painter still
            // holds it until then.
            painter.end();
            marked.addPixmap(pixmap);
        }
        return marked;
    }
    default:
        return {};
    }
}

void TfrmFrameSourceDatabase::setNodeImage(QTreeWidgetItem *node, int image)
{
    // Number and icon are always set together. isFolder, isProject and unmarkCurrent look at the
    // number only, so calling setIcon alone would change the look of a node but not its kind.
    node->setData(0, ImageRole, image);
    node->setIcon(0, nodeIcon(image));
}

bool TfrmFrameSourceDatabase::isFolder(const QTreeWidgetItem *node)
{
    const int image = nodeImage(node);
    return image == ImgFolderClosed || image == ImgFolderOpen;
}

bool TfrmFrameSourceDatabase::isProject(const QTreeWidgetItem *node)
{
    const int image = nodeImage(node);
    return image == ImgProject || image == ImgCurrentProject;
}

int TfrmFrameSourceDatabase::nodeLevel(const QTreeWidgetItem *node)
{
    int level = 0;
    // Counts the ancestors: a root row is 0, the content of a folder is 1 and the content of a
    // subfolder is 2. A null node also gives 0, so code that needs a real root row must test the
    // pointer first.
    for (const QTreeWidgetItem *p = node ? node->parent() : nullptr; p; p = p->parent())
        ++level;
    return level;
}

QTreeWidgetItem *TfrmFrameSourceDatabase::addNode(QTreeWidgetItem *parent, const QString &text, int id, int image)
{
    // A null parent puts the node at the end of the root level; otherwise it becomes the last
    // child of the parent.
    auto *node = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(lstListaConverao);
    node->setText(0, text);
    node->setData(0, IdRole, id);
    setNodeImage(node, image);
    // A folder enters the tree before its content is loaded. The forced indicator lets the user
    // expand it although it has no children yet, and that expansion is what triggers the loading.
    if (image == ImgFolderClosed)
        node->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
    return node;
}

QTreeWidgetItem *TfrmFrameSourceDatabase::findFolderNode(int folderId, int level) const
{
    std::function<QTreeWidgetItem *(QTreeWidgetItem *, int)> walk = [&](QTreeWidgetItem *node, int depth) -> QTreeWidgetItem * {
        // Nodes at the wanted depth are compared and not entered, and shallower ones are only
        // passed through. The kind is tested along with the id because project nodes carry ids of
        // their own, which may equal the id of a folder.
        if (depth == level)
            return isFolder(node) && nodeId(node) == folderId ? node : nullptr;
        for (int i = 0; i < node->childCount(); ++i)
            if (QTreeWidgetItem *found = walk(node->child(i), depth + 1))
                return found;
        return nullptr;
    };
    for (int i = 0; i < lstListaConverao->topLevelItemCount(); ++i)
        if (QTreeWidgetItem *found = walk(lstListaConverao->topLevelItem(i), 0))
            return found;
    return nullptr;
}

QList<QAction *> TfrmFrameSourceDatabase::editingActions() const
{
    // Lists the two submenu entries, MarcarGatilhos1 and ExportarImportar1, instead of the
    // commands inside them. Locating and disconnecting a project are left out; neither changes a
    // project or folder row.
    return {CriarPasta1,      CriarSubPasta1,      RenomearPasta1,       RemoverPasta1,
            CriarUmaNovaConverso1, RemoverConversoPasta1, DeletarConverso1, RenomearConverso1,
            ClonarConverso1,  AgendarConverso1,    Documentao1,          MarcarGatilhos1,
            VariveisdeEntrada1, ExportarImportar1};
}

// ---- repository panel ----------------------------------------------------------------

bool TfrmFrameSourceDatabase::isRepositoryConnected() const
{
    // The callback, when set, decides for UpdateMenuStates alone. The connect buttons and the
    // panel lock ask the repository connection directly.
    if (repositoryConnected)
        return repositoryConnected();
    return repositoryConnection().isOpen();
}

void TfrmFrameSourceDatabase::SetConfig(const SettingsFile &settings, const QString &value) const
{
    // The frame writes "N" here when the panel is closed and when btnCriarClick reaches its end.
    settings.writeValue(QStringLiteral("ConfigTolvaren"), QStringLiteral("MostraConfig"), value.trimmed());
}

QString TfrmFrameSourceDatabase::GetConfigIni(const SettingsFile &settings) const
{
    return settings.readValue(QStringLiteral("ConfigTolvaren"), QStringLiteral("MostraConfig")).trimmed();
}

void TfrmFrameSourceDatabase::UpdateConnectButtons()
{
    // The server name may stay empty; path, user and password need more than blanks.
    const bool filled = !edtDataBase->text().trimmed().isEmpty() && !edtUsuario->text().trimmed().isEmpty() &&
                        !edtSenha->text().trimmed().isEmpty();
    btnTestar->setEnabled(filled && !repositoryConnection().isOpen());
    // The same button disconnects, so it must stay usable while the repository is open, whatever
    // the fields hold.
    btnConectar->setEnabled(filled || repositoryConnection().isOpen());
}

namespace {

ConnectionArguments panelArguments(const TfrmFrameSourceDatabase &f)
{
    ConnectionArguments arguments;
    arguments.kind = tcFirebird;
    arguments.server = f.edtHost->text().trimmed();
    arguments.database = f.edtDataBase->text().trimmed();
    arguments.user = f.edtUsuario->text().trimmed();
    arguments.password = f.edtSenha->text().trimmed();
    arguments.charSet = f.cbbCharSet->currentText().trimmed();
    // The field takes a dialect or a port depending on the engine; for Firebird it carries the
    // dialect from the combo box.
    arguments.dialectOrPort = f.cbbDialeto->currentText().trimmed();
    return arguments;
}

ConnectionComponents repositoryComponents()
{
    // The three slots name the same connection, so ConectarBase ends up on the repository's
    // connection whichever of them it uses.
    ConnectionComponents components;
    components.sqlConnection = TDMTolvaren::SQLConectionBaseTolvar;
    components.zConnection = TDMTolvaren::SQLConectionBaseTolvar;
    components.adoConnection = TDMTolvaren::SQLConectionBaseTolvar;
    return components;
}

} // namespace

void TfrmFrameSourceDatabase::writeConnectionSection()
{
    IniConnection ini;
    ini.DriverName = QStringLiteral("Firebird");
    ini.Host = edtHost->text().trimmed();
    ini.Database = edtDataBase->text().trimmed();
    ini.User_Name = edtUsuario->text().trimmed();
    ini.Password = edtSenha->text().trimmed();
    ini.CharSet = cbbCharSet->currentText().trimmed();
    ini.Dialeto = cbbDialeto->currentText().trimmed();
    // Both callers come here only after ConectarBase succeeded with these fields, so the section
    // is not replaced by values that did not connect.
    m_settings.SetIni(SectionBaseTolvaren, ini);
}

void TfrmFrameSourceDatabase::btnTestarClick()
{
    // A failed test leaves early, so the stored section keeps its earlier values.
    if (!ConectarBase(panelArguments(*this), repositoryComponents(), true, false))
        return;
    showInformation(tr("Teste Realizado Com Sucesso."));
    writeConnectionSection();
}

void TfrmFrameSourceDatabase::btnConectarClick()
{
    // The state of the connection decides the direction, not the caption of the button.
    // btnCriarClick depends on this and closes its own connection before it calls here.
    if (repositoryConnection().isOpen())
        disconnectNow();
    else
        connectNow();
}

bool TfrmFrameSourceDatabase::loginIfRequired(QSqlDatabase db)
{
    auto *menu = window()->findChild<QMenuBar *>(QStringLiteral("MainMenuPrincipal"));
    // connectNow calls this before the upgrade runs, so the setting is read with
    // storedConfigValue, which copes with a missing table. Any value other than "S", an empty one
    // included, means no login is asked for.
    if (storedConfigValue(db, QStringLiteral("ATIVA_CONTROLE_USUARIO")) != QLatin1String("S")) {
        // Without login control nothing stays restricted from an earlier login.
        if (menu) {
            QStringList every;
            ListMenuItems(menu, every, 1);
            ApplyMenuPermissions(menu, every);
        }
        return true;
    }
    QString login;
    // A registered askLogin does the asking itself and its answer is taken as final. The loop
    // below is used only when there is none; it repeats until ValidateLogin accepts the pair or
    // the user cancels.
    if (desktopSeams().askLogin) {
        if (!desktopSeams().askLogin(this, db, login))
            return false;
    } else {
        for (;;) {
            QString password;
            if (!defaultLoginPrompt(this, login, password))
                return false;
            if (ValidateLogin(login, password, db))
                break;
            showWarning(tr("Usuário ou senha inválidos."));
        }
    }
    wizardState().LoggedUserLogin = login.trimmed();
    // The main menu follows the permissions of whoever logged in last.
    if (menu)
        ApplyUserPermissions(login, MenuPermission, menu, {}, db);
    return true;
}

void TfrmFrameSourceDatabase::connectNow()
{
    // The steps have a fixed order: check the fields, probe the server, open the connection, make
    // sure it is a repository, log in, upgrade, and only then store the fields and load the tree.
    // A refusal before the upgrade closes the connection again, so a later step can count on an
    // open repository and an accepted login.
    const ConnectionArguments arguments = panelArguments(*this);
    if (arguments.database.isEmpty()) {
        showInformation(tr("Atenção Informe o caminho da Base de Dados do Tolvaren!"));
        throw Abort();
    }
    if (arguments.user.isEmpty()) {
        showInformation(tr("Atenção Informe o Usuário da Base de Dados do Tolvaren!"));
        throw Abort();
    }
    if (arguments.password.isEmpty()) {
        showInformation(tr("Atenção Informe a Senha da Base de Dados do Tolvaren!"));
        throw Abort();
    }
    // lockPanel works in both directions, according to the connection. Running it on each exit,
    // exceptions included, leaves the fields editable after a failure and locked after a success.
    const auto unlockOnExit = qScopeGuard([this] { lockPanel(); });
    {
        // The server is tried on a worker first: the window keeps painting while it answers.
        ShowWaitMessage(tr("Aguarde Conectando..."), QStringLiteral("A"));
        // Ends the wait message when this block is left, also through the return after a failed
        // probe.
        const auto closeWait = qScopeGuard([] { ShowWaitMessage({}, QStringLiteral("F")); });
        const ConnectionDescription description = describeConnection(arguments);
        // The callback lets window events through while the worker waits for the server. That
        // would allow a second click on the button, which is why the button handler runs this
        // method under m_panelLock.
        const QString failure =
            probeConnection(description, [] { QApplication::processEvents(); });
        if (!failure.isEmpty()) {
            reportConnectionFailure(description, failure);
            return;
        }
    }
    if (!ConectarBase(arguments, repositoryComponents(), false, false))
        return;
    QSqlDatabase db = repo();
    // A database that is not ours is closed again at once: nothing may be written into it.
    const auto closeOnRefusal = [&db] { closeConnection(db); };
    if (!IsRepositoryDatabase(db)) {
        closeOnRefusal();
        showWarning(tr("Atenção a Base de dados Informada não pertence ao Tolvaren Data. Caso ainda "
                                   "não tenha criado a base de conhecimento do Tolvaren clique sobre o Botão "
                                   "Criar.Mas antes de Clicar sobre o Botão Criar Certifique-se que o Caminho do "
                                   "Banco de Dados não esteja preenchido.Duvidas entre em contato com:") +
                    QLatin1Char(' ') +
                    m_settings.readValue(QStringLiteral("ConfigTolvaren"), QStringLiteral("EmailSuporte"))
                        .trimmed());
        throw Abort();
    }
    // The user proves who they are before the schema or the settings file is touched.
    try {
        if (!loginIfRequired(db)) {
            closeOnRefusal();
            throw Abort();
        }
    } catch (const Error &) {
        // The login reads the repository and can fail with an Error of its own. The connection is
        // closed before the error travels on to runGuarded; left open, the next click on the
        // button would disconnect instead of trying again.
        closeOnRefusal();
        throw;
    }
    ShowNotice(QStringLiteral("<b><font color=\"#000080\">") + tr("Base Tolvaren Conectada com Sucesso") +
                   QStringLiteral("</font></b>"), 0);
    // The window of an earlier connection is removed first, since it was made for that connection.
    // It is shown only if runUpgrade returns true and is closed otherwise.
    delete m_updates;
    m_updates = new TfrmMostraAtualizacoes(db, this);
    if (m_updates->runUpgrade())
        execModal(*m_updates);
    else
        m_updates->close();
    btnTestar->setEnabled(false);
    btnCriar->setEnabled(false);
    writeConnectionSection();
    btnConectar->setText(tr("&Desconectar"));
    // Counted before the two switches below create their rows, or the defaults would never
    // be written into a new repository.
    const bool noSettings =
        GetRecordCount(QStringLiteral("ZARN_CONFIGURACAO"), QStringLiteral("Firebird"), db, {}, false, false, {}) == 0;
    WizardState &state = wizardState();
    // The table must exist by now, so GetConfigValue can be used here instead of
    // storedConfigValue; the upgrade above has to stay in front of these reads. Both switches fall
    // back to "N".
    state.UserControlSetting = GetConfigValue(QStringLiteral("ATIVA_CONTROLE_USUARIO"), QStringLiteral("N"), db, true);
    state.ServiceSetting = GetConfigValue(QStringLiteral("ATIVAR_SERVICE"), QStringLiteral("N"), db, true);
    LoadProjectTree();
    if (noSettings)
        InitDefaultConfig(db);
    // Called last, so that whoever listens finds the tree, the settings and the button captions of
    // the new connection in place.
    if (repositoryStateChanged)
        repositoryStateChanged(true);
}

void TfrmFrameSourceDatabase::disconnectNow()
{
    // The connection closes before the tree is emptied. Clearing can change the current item and
    // so run UpdateMenuStates, which then finds the repository closed instead of querying it.
    closeConnection(repo());
    btnConectar->setText(tr("&Conectar"));
    btnTestar->setEnabled(true);
    btnCriar->setEnabled(true);
    lstListaConverao->clear();
    // clear has deleted the nodes, so the pointers kept to them must not outlive it.
    m_nodeAnt = m_nodePastaAnt = m_nodePastaAntClone = m_dragged = nullptr;
    for (QAction *a : {CriarPasta1, RenomearPasta1, ImportarProjeto1, RemoverPasta1, CriarUmaNovaConverso1,
                       RemoverConversoPasta1, CriarSubPasta1, DeletarConverso1, RenomearConverso1,
                       LocalizarConverso1, ClonarConverso1, DesconectarConverso1, AgendarConverso1, Documentao1,
                       MarcarGatilhos1, ExportarProjeto1, VariveisdeEntrada1})
        a->setEnabled(false);
    currentConnections().CurrentProjectId = 0;
    wizardState().LoggedUserLogin.clear();
    wizardState().SelectedProjectCaption = tr("Conversão Selecionada: ???");
    wizardState().CurrentProjectName.clear();
    if (closeNotices)
        closeNotices();
    // lockPanel ends in UpdateConnectButtons, so the Test button set above stays enabled only if
    // path, user and password are filled in.
    lockPanel();
    if (repositoryStateChanged)
        repositoryStateChanged(false);
}

void TfrmFrameSourceDatabase::lockPanel()
{
    const bool open = repositoryConnection().isOpen();
    // The text fields turn read-only, so they keep their normal look and can still be read. Combo
    // boxes have no such state and are disabled, together with the button that would put a new
    // path into the field.
    for (QLineEdit *edit : {edtHost, edtDataBase, edtUsuario, edtSenha})
        edit->setReadOnly(open);
    for (QWidget *w : {static_cast<QWidget *>(cbbCharSet), static_cast<QWidget *>(cbbDialeto),
                       static_cast<QWidget *>(btnSelBase)})
        w->setEnabled(!open);
    UpdateConnectButtons();
}

void TfrmFrameSourceDatabase::btnCriarClick()
{
    RepositoryCreateArguments arguments;
    // An empty path means the default repository. Its values are copied into the panel because the
    // connection made after the creation reads the fields, not these arguments.
    if (edtDataBase->text().trimmed().isEmpty()) {
        arguments = defaultRepositoryCreateArguments(m_settings);
        // The arguments carry "host:path" when a server serves the folder.
        const int colon = arguments.Database.lastIndexOf(QLatin1Char(':'));
        // For "srv:/data/base.fdb" the last colon is at 3, which gives the host "srv" and the path
        // "/data/base.fdb". In "C:\base.fdb" it is at 1 and belongs to the drive, and with no
        // colon it is -1; in both cases the host stays empty and the whole text is the path.
        edtHost->setText(colon > 1 ? arguments.Database.left(colon) : QString());
        edtDataBase->setText(colon > 1 ? arguments.Database.mid(colon + 1) : arguments.Database);
        edtUsuario->setText(arguments.UserName);
        edtSenha->setText(arguments.Password);
    } else {
        const QString host = edtHost->text().trimmed();
        const QString path = edtDataBase->text().trimmed();
        // Puts the two fields back together the same way: host "srv" and path "/data/base.fdb"
        // become "srv:/data/base.fdb", while an empty host leaves the bare path.
        arguments.Database = host.isEmpty() ? path : host + QLatin1Char(':') + path;
        arguments.UserName = edtUsuario->text().trimmed();
        arguments.Password = edtSenha->text().trimmed();
        arguments.PageSize = QStringLiteral("8192");
        arguments.CharSet = cbbCharSet->currentText().trimmed();
        arguments.Dialect = cbbDialeto->currentText().trimmed();
    }
    {
        // A new repository runs every upgrade step before it appears: it takes a while.
        ShowWaitMessage(tr("Aguarde Criando Base de Conhecimento"), QStringLiteral("A"));
        const auto done = qScopeGuard([] { ShowWaitMessage({}, QStringLiteral("F")); });
        if (!CreateRepositoryDatabase(arguments))
            return;
    }
    // The new database gets its company row before the connect checks for it.
    if (!ConectarBase(panelArguments(*this), repositoryComponents(), false, false))
        return;
    EnsureCompanyTable(repo());
    // btnConectarClick disconnects when it finds the connection open. Closing it here makes that
    // call run the full connect, with the upgrade and the loading of the tree.
    closeConnection(repo());
    btnConectarClick();
    if (repositoryCreated)
        repositoryCreated();
    SetConfig(m_settings, QStringLiteral("N"));
}

void TfrmFrameSourceDatabase::btnSelBaseClick()
{
    QString file;
    if (chooseDatabaseFile) {
        file = chooseDatabaseFile();
    } else {
        TWaitWindowGuard guard;
        file = QFileDialog::getOpenFileName(this, tr("Selecione a Base de Dados"), {},
                                            tr("Banco Firebird (*.GDB);;Banco Firebird (*.FDB)"));
    }
    // A cancelled choice comes back empty and keeps the path already typed. Setting the text also
    // refreshes the buttons through textChanged.
    if (!file.isEmpty())
        edtDataBase->setText(file);
}

void TfrmFrameSourceDatabase::AdvPanel3Close()
{
    SetConfig(m_settings, QStringLiteral("N"));
    AdvPanel3->hide();
}

// ---- project tree --------------------------------------------------------------------

void TfrmFrameSourceDatabase::LoadProjectTree()
{
    // clear deletes the nodes, so the pointers to them are dropped first. The new nodes get the
    // plain project picture, and no project is marked until one is activated again.
    m_nodeAnt = nullptr;
    m_nodePastaAnt = m_nodePastaAntClone = m_dragged = nullptr;
    lstListaConverao->setUpdatesEnabled(false);
    // Painting is switched on again on each way out, also when reading the rows throws; otherwise
    // the tree would stay frozen.
    const auto resume = qScopeGuard([this] { lstListaConverao->setUpdatesEnabled(true); });
    lstListaConverao->clear();
    for (const ProjectTreeRow &row : LoadRootRows(repo()))
        addNode(nullptr, row.name, row.id, row.isFolder ? ImgFolderClosed : ImgProject);
    // Making the first row current gives the commands a node to work on; it does not select a
    // project for the wizard.
    if (lstListaConverao->topLevelItemCount() > 0)
        lstListaConverao->setCurrentItem(lstListaConverao->topLevelItem(0));
    // Needed for an empty repository: no row becomes current there, so the menu has to be brought
    // up to date by hand.
    UpdateMenuStates();
}

void TfrmFrameSourceDatabase::LoadSubfolders()
{
    ShowWaitMessage(tr("Aguarde Consultando Projetos..."), QStringLiteral("A"));
    const auto done = qScopeGuard([] { ShowWaitMessage({}, QStringLiteral("F")); });
    for (const ProjectTreeRow &row : LoadSubfolderRows(repo())) {
        // The rows are not limited to the folder being expanded, so one expansion can fill several
        // root folders, and a later one meets rows already shown. Those are skipped, which lets
        // this method run any number of times without doubling nodes.
        if (findFolderNode(row.id, 1))
            continue;
        // A subfolder is shown only under a root folder that is in the tree; a row whose parent is
        // not found is left out.
        if (QTreeWidgetItem *parent = findFolderNode(row.folderId, 0)) {
            addNode(parent, row.name, row.id, ImgFolderClosed);
            m_nodePastaAnt = parent;
        }
    }
}

void TfrmFrameSourceDatabase::LoadProjects()
{
    ShowWaitMessage(tr("Aguarde Consultando Projetos..."), QStringLiteral("A"));
    const auto done = qScopeGuard([] { ShowWaitMessage({}, QStringLiteral("F")); });
    for (const ProjectTreeRow &row : LoadFolderProjectRows(repo())) {
        // The row says whether its folder is a subfolder, and that gives the level to search: 1
        // for a subfolder and 0 for a root folder. Subfolder nodes must already exist, so
        // LoadSubfolders runs before this.
        QTreeWidgetItem *parent = findFolderNode(row.folderId, row.inSubfolder ? 1 : 0);
        if (!parent)
            continue;
        bool present = false;
        // Only the parent's own children are compared, and the kind is checked with the id, so a
        // subfolder that happens to have the same number does not hide the project.
        for (int i = 0; i < parent->childCount() && !present; ++i)
            present = isProject(parent->child(i)) && nodeId(parent->child(i)) == row.id;
        if (!present)
            addNode(parent, row.name, row.id, ImgProject);
    }
}

void TfrmFrameSourceDatabase::UpdateMenuStates()
{
    const bool open = isRepositoryConnected();
    QTreeWidgetItem *node = lstListaConverao->currentItem();
    for (QAction *a : {AtivarTodosGatilhos2, InativarTodosGatilhos1})
        a->setEnabled(true);
    if (!node) {
        // An empty repository offers no node to click, so the creating commands are opened here.
        // If rows exist but no node is current, the commands keep the state they had.
        if (open && LoadRootRows(repo()).isEmpty())
            for (QAction *a : {CriarPasta1, CriarUmaNovaConverso1, CriarSubPasta1})
                a->setEnabled(true);
    } else {
        for (QAction *a : {CriarPasta1, CriarUmaNovaConverso1, LocalizarConverso1})
            a->setEnabled(open);
        // Level 1 is allowed as well: CreateSubfolder then takes the parent of that node and makes
        // a neighbour, not a third level of folders.
        CriarSubPasta1->setEnabled(open && nodeLevel(node) <= 1);
        for (QAction *a : {RenomearPasta1, RemoverPasta1, ImportarProjeto1})
            a->setEnabled(open && isFolder(node));
        for (QAction *a : {RemoverConversoPasta1, DeletarConverso1, RenomearConverso1, ClonarConverso1,
                           DesconectarConverso1, AgendarConverso1, Documentao1, MarcarGatilhos1,
                           ExportarProjeto1, VariveisdeEntrada1})
            a->setEnabled(open && isProject(node));
    }
    // What the user's group may not use is shown disabled too; its handler refuses anyway.
    const auto mayUse = commandChecker(open ? repo() : QSqlDatabase());
    // This pass can only take commands away. It runs after the rules above, so a command closed by
    // the connection or the kind of node is not opened by a right.
    for (QAction *a : guardedActions())
        if (a->isEnabled() && !mayUse(a->objectName()))
            a->setEnabled(false);
}

QList<QAction *> TfrmFrameSourceDatabase::guardedActions() const
{
    return {CriarPasta1,      CriarSubPasta1,        RenomearPasta1,   RemoverPasta1,
            CriarUmaNovaConverso1, RemoverConversoPasta1, DeletarConverso1, RenomearConverso1,
            LocalizarConverso1, ClonarConverso1,     DesconectarConverso1, AgendarConverso1,
            Documentao1,      MarcarGatilhos1,       AtivarTodosGatilhos2, InativarTodosGatilhos1,
            VariveisdeEntrada1, ExportarProjeto1,    ImportarProjeto1};
}

int TfrmFrameSourceDatabase::targetFolderId() const
{
    QTreeWidgetItem *node = lstListaConverao->currentItem();
    if (!node)
        return 0;
    int folder = 0;
    // A root project means no folder; a deeper node stands for the folder it lies in.
    if (nodeLevel(node) == 0)
        folder = isFolder(node) ? nodeId(node) : 0;
    else
        folder = nodeId(node->parent());
    // A folder the user did not click last is not taken: the project goes to the root.
    return folder == m_codPastaClique ? folder : 0;
}

void TfrmFrameSourceDatabase::CreateFolder()
{
    QString name;
    if (!ask(tr("Informe o Nome da Pasta."), tr("Pasta:"), name) || name.trimmed().isEmpty())
        return;
    // Parent 0 makes a root folder. The row is written first, because the node needs its id and
    // because a failed insert then leaves the tree as it was.
    const int id = CreateFolderRow(name, 0, repo());
    addNode(nullptr, name, id, ImgFolderClosed);
}

void TfrmFrameSourceDatabase::CreateSubfolder()
{
    QTreeWidgetItem *node = lstListaConverao->currentItem();
    QTreeWidgetItem *parent = nullptr;
    // A root folder takes the new subfolder itself, and a node inside it, folder or project, lends
    // its parent. A root project or a node at level 2 gives no parent, and the command ends before
    // the name is asked.
    if (node && nodeLevel(node) == 0 && isFolder(node))
        parent = node;
    else if (node && nodeLevel(node) == 1)
        parent = node->parent();
    if (!parent || nodeId(parent) == 0)
        return;
    QString name;
    if (!ask(tr("Informe o Nome da SubPasta."), tr("SubPasta:"), name) ||
        name.trimmed().isEmpty())
        return;
    const int id = CreateFolderRow(name, nodeId(parent), repo());
    auto *child = new QTreeWidgetItem;
    // The new subfolder is inserted first under its parent, while addNode would append it. That is
    // why the node is built by hand, with the same id, picture and indicator.
    parent->insertChild(0, child);
    child->setText(0, name);
    child->setData(0, IdRole, id);
    setNodeImage(child, ImgFolderClosed);
    child->setChildIndicatorPolicy(QTreeWidgetItem::ShowIndicator);
}

void TfrmFrameSourceDatabase::RenameFolder()
{
    QTreeWidgetItem *node = lstListaConverao->currentItem();
    if (!isFolder(node))
        return;
    QString name = node->text(0);
    // Abort is taken silently by runGuarded, so cancelling or leaving the name blank just ends the
    // command before the row is touched.
    if (!ask(tr("Informe o Novo Nome da Pasta."), tr("Pasta:"), name) ||
        name.trimmed().isEmpty())
        throw Abort();
    RenameFolderRow(nodeId(node), name, repo());
    node->setText(0, name);
}

void TfrmFrameSourceDatabase::RemoveFolder()
{
    QTreeWidgetItem *node = lstListaConverao->currentItem();
    if (!isFolder(node) || !askQuestion(tr("Deseja remover a pasta selecionada?")))
        return;
    // A refusal is shown as a warning here instead of as the error box of runGuarded. The Abort
    // that follows prevents a second message and keeps the node, since the row still exists.
    try {
        RemoveFolderRow(nodeId(node), repo());
    } catch (const Error &refused) {
        showWarning(refused.message());
        throw Abort();
    }
    // Deleting the item takes it out of the tree together with its child nodes.
    delete node;
}

void TfrmFrameSourceDatabase::CreateProject()
{
    QString name = QStringLiteral("Novo Projeto Conversão");
    if (!ask(tr("Informe o Nome do Novo Projeto Conversão."), tr("Nome Projeto Conversão:"),
             name) ||
        name.trimmed().isEmpty())
        return;
    const int folder = targetFolderId();
    const int id = CreateProjectRow(name, folder, repo());
    QTreeWidgetItem *parent = nullptr;
    // A folder above 0 implies a current item, because targetFolderId answers 0 without one. The
    // node is thus not null here and is either the root folder itself or a child of the folder
    // chosen.
    if (folder > 0) {
        QTreeWidgetItem *node = lstListaConverao->currentItem();
        parent = nodeLevel(node) == 0 ? node : node->parent();
    }
    addNode(parent, name, id, ImgProject);
}

void TfrmFrameSourceDatabase::RenameProject()
{
    QTreeWidgetItem *node = lstListaConverao->currentItem();
    QString name = node ? node->text(0) : QString();
    if (!ask(tr("Informe o Nome do Projeto de Conversão."), tr("Renomear Projeto Conversão:"),
             name) ||
        name.trimmed().isEmpty())
        throw Abort();
    if (!isProject(node))
        return;
    RenameProjectRow(nodeId(node), name, repo());
    node->setText(0, name);
}

void TfrmFrameSourceDatabase::DeleteProject()
{
    if (!askQuestion(tr("Deseja Realmente Excluir o Projeto de Conversão Selecionado?")))
        return;
    // The project in work is released before the row is deleted, so the wizard is told of the
    // change while the node still exists.
    DeselectProject();
    QTreeWidgetItem *node = lstListaConverao->currentItem();
    if (!isProject(node))
        return;
    const int id = nodeId(node);
    try {
        DeleteProjectRow(id, repo());
    } catch (const Error &refused) {
        showWarning(refused.message());
        throw Abort();
    }
    delete node;
    // The settings file keeps a source and a target section under the project's id. They go only
    // after the row is deleted, so a refused deletion keeps the project's connections.
    m_settings.RemoveIni(sourceSection(id));
    m_settings.RemoveIni(targetSection(id));
    m_nodeAnt = nullptr;
}

void TfrmFrameSourceDatabase::ExtractProjectFromFolder()
{
    QTreeWidgetItem *node = lstListaConverao->currentItem();
    if (!isProject(node) || nodeLevel(node) == 0)
        return;
    MoveProjectToFolder(nodeId(node), 0, repo());
    // removeChild takes the node out without deleting it, so the same node, with its id and text,
    // can be added at the end of the root level.
    node->parent()->removeChild(node);
    setNodeImage(node, ImgProject);
    lstListaConverao->addTopLevelItem(node);
}

// Copying, exporting and importing show the wait window, which lets window events through.
void TfrmFrameSourceDatabase::CloneProject()
{
    m_archiveLock.run({GroupBox2}, [this] { CloneProjectNow(); });
}

void TfrmFrameSourceDatabase::CloneProjectNow()
{
    QTreeWidgetItem *node = lstListaConverao->currentItem();
    if (!isProject(node))
        return;
    ShowWaitMessage(tr("Aguarde Clonando..."), QStringLiteral("A"));
    const auto done = qScopeGuard([] { ShowWaitMessage({}, QStringLiteral("F")); });
    int newId = 0;
    try {
        newId = CopyConversionProject(nodeId(node), repo());
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte erro ao Clonar Projeto de Conversão: ") + error.message());
        return;
    }
    // The copy appears beside the original, at the root if that has no parent. Its name is read
    // back from the repository, since the copying returns only the new id.
    addNode(node->parent(), GetConversionName(newId, 1, repo()), newId, ImgProject);
}

void TfrmFrameSourceDatabase::unmarkCurrent()
{
    if (!m_nodeAnt)
        return;
    // The picture is tested, not just the pointer, so a second call does nothing: it would
    // otherwise replace PreviousProjectId with the 0 that the first call stored as the current id.
    if (nodeImage(m_nodeAnt) == ImgCurrentProject) {
        setNodeImage(m_nodeAnt, ImgProject);
        wizardState().PreviousProjectId = currentConnections().CurrentProjectId;
        currentConnections().CurrentProjectId = 0;
    }
}

void TfrmFrameSourceDatabase::SelectProject()
{
    // The old mark must go before the new id is set, because unmarkCurrent moves CurrentProjectId
    // to PreviousProjectId and zeroes it. Activating project 5 again makes the previous id 5, sets
    // the current one to 0 and then back to 5.
    unmarkCurrent();
    QTreeWidgetItem *node = lstListaConverao->currentItem();
    if (isProject(node)) {
        WizardState &state = wizardState();
        state.CurrentProjectName = node->text(0).trimmed();
        currentConnections().CurrentProjectId = nodeId(node);
        setNodeImage(node, ImgCurrentProject);
        state.SelectedProjectCaption = tr("Conversão Selecionada: %1 - %2")
                                           .arg(nodeId(node))
                                           .arg(state.CurrentProjectName);
        m_nodeAnt = node;
    }
    // Called for a folder too: the earlier project has been released by then and none has taken
    // its place.
    if (projectSelectionChanged)
        projectSelectionChanged();
}

void TfrmFrameSourceDatabase::DeselectProject()
{
    if (!m_nodeAnt)
        return;
    unmarkCurrent();
    WizardState &state = wizardState();
    state.SelectedProjectCaption = tr("Conversão Selecionada: ???");
    state.CurrentProjectName.clear();
    if (projectSelectionChanged)
        projectSelectionChanged();
}

bool TfrmFrameSourceDatabase::LocateProject(const QString &text)
{
    // Every level is searched, so the folders' content is loaded first.
    LoadSubfolders();
    LoadProjects();
    const QString wanted = text.trimmed();
    QTreeWidgetItemIterator it(lstListaConverao);
    for (; *it; ++it) {
        QTreeWidgetItem *node = *it;
        if (isProject(node) && FindTextPosition(wanted, node->text(0), 3) == 1) {
            // The folders above are opened so that the node can be scrolled into view. Each
            // expansion fires itemExpanded, whose loading finds the rows already present. The
            // match only becomes the current item; the project in work changes when it is
            // activated.
            for (QTreeWidgetItem *p = node->parent(); p; p = p->parent())
                p->setExpanded(true);
            lstListaConverao->setCurrentItem(node);
            lstListaConverao->scrollToItem(node);
            return true;
        }
    }
    return false;
}

void TfrmFrameSourceDatabase::Locate()
{
    QString text;
    if (!ask(tr("Informe o Nome da Conversão a Localizar."), tr("Conversão:"), text) ||
        text.trimmed().isEmpty())
        throw Abort();
    LocateProject(text);
}

void TfrmFrameSourceDatabase::SetTriggers(bool active)
{
    QTreeWidgetItem *node = lstListaConverao->currentItem();
    if (!isProject(node))
        return;
    // The flag is stored as the repository's "S" or "N" and applies to the triggers of the project
    // under the cursor, whether or not it is the one in work.
    SetAllTriggersActive(active ? QStringLiteral("S") : QStringLiteral("N"), nodeId(node), repo());
}

void TfrmFrameSourceDatabase::renumber(QTreeWidgetItem *dragged, int from, bool folders)
{
    QTreeWidgetItem *parent = dragged->parent();
    const int count = parent ? parent->childCount() : lstListaConverao->topLevelItemCount();
    // Counting starts right behind the dragged node, which must therefore already stand in its new
    // place. Its own order is from and was stored by the caller.
    const int start = (parent ? parent->indexOfChild(dragged) : lstListaConverao->indexOfTopLevelItem(dragged)) + 1;
    int order = from;
    for (int i = start; i < count; ++i) {
        QTreeWidgetItem *node = parent ? parent->child(i) : lstListaConverao->topLevelItem(i);
        if (folders ? !isFolder(node) : !isProject(node))
            continue;
        // Raised before it is used: with from 3, the next nodes of the same kind get 4, 5 and so
        // on. Nodes of the other kind are passed over and take no number, as folders and projects
        // are ordered separately.
        ++order;
        if (folders)
            SetFolderOrder(nodeId(node), order, repo());
        else
            SetProjectOrder(nodeId(node), order, repo());
    }
}

void TfrmFrameSourceDatabase::reorder(QTreeWidgetItem *dragged, QTreeWidgetItem *target, bool folders)
{
    // The dragged node takes the target's position; the nodes of its kind after it follow.
    const int order = folders ? FolderOrder(nodeId(target), repo()) : ProjectOrder(nodeId(target), repo());
    // With A, B and C at 1, 2 and 3, dropping C on A stores C as 1, puts it before A and renumbers
    // A to 2 and B to 3. Dropping A on C stores A as 3, gives the row B, A, C and moves C to 4;
    // the gap at 1 does no harm to the order.
    if (folders)
        SetFolderOrder(nodeId(dragged), order, repo());
    else
        SetProjectOrder(nodeId(dragged), order, repo());
    if (dragged->parent())
        dragged->parent()->removeChild(dragged);
    else
        lstListaConverao->takeTopLevelItem(lstListaConverao->indexOfTopLevelItem(dragged));
    // The target's index is looked up after the dragged node was taken out. If that node stood
    // before the target in the same parent, the target has moved up by one, and an index read
    // earlier would put the node behind it.
    if (QTreeWidgetItem *parent = target->parent())
        parent->insertChild(parent->indexOfChild(target), dragged);
    else
        lstListaConverao->insertTopLevelItem(lstListaConverao->indexOfTopLevelItem(target), dragged);
    renumber(dragged, order, folders);
}

void TfrmFrameSourceDatabase::DropNode(QTreeWidgetItem *dragged, QTreeWidgetItem *target)
{
    m_dragged = nullptr;
    if (!dragged || !target || dragged == target)
        return;
    // A project inside another folder stands for that folder, so dropping a project on it moves
    // the project into the folder instead of sorting it there. Within the same folder the target
    // stays, and the drop changes the order.
    if (nodeLevel(target) >= 1 && !isFolder(target) && target->parent() != dragged->parent())
        target = target->parent();
    // The kinds of the two nodes choose the action. Combinations not listed, such as a folder
    // dropped on a folder of another level, fall through and change neither the repository nor the
    // tree.
    if (isFolder(target) && isProject(dragged)) {
        // A project into a folder, as its last project.
        MoveProjectToFolder(nodeId(dragged), nodeId(target), repo());
        if (dragged->parent())
            dragged->parent()->removeChild(dragged);
        else
            lstListaConverao->takeTopLevelItem(lstListaConverao->indexOfTopLevelItem(dragged));
        // Dropping a project on the folder it is already in takes it out and appends it again, so
        // it ends up last there.
        target->addChild(dragged);
    } else if (isProject(target) && isProject(dragged)) {
        reorder(dragged, target, false);
    } else if (isFolder(target) && isFolder(dragged) && nodeLevel(target) == nodeLevel(dragged)) {
        reorder(dragged, target, true);
    }
    lstListaConverao->viewport()->update();
}

// ---- project archive -----------------------------------------------------------------

void TfrmFrameSourceDatabase::ExportProjectCommand()
{
    // The lock disables the tree's group while the archive is written, because events let through
    // by the wait window could otherwise start another command on the same nodes.
    m_archiveLock.run({GroupBox2}, [this] { ExportProjectCommandNow(); });
}

void TfrmFrameSourceDatabase::ExportProjectCommandNow()
{
    QTreeWidgetItem *node = lstListaConverao->currentItem();
    if (!isProject(node) || !CheckExportImportAvailable(repo()))
        return;
    const QString name = node->text(0).trimmed();
    QString file;
    if (chooseExportFile) {
        file = chooseExportFile(name + QStringLiteral(".zarn"));
    } else {
        TWaitWindowGuard guard;
        file = QFileDialog::getSaveFileName(this, {}, name + QStringLiteral(".zarn"),
                                            tr("Arquito Exportação Projeto (*.zarn)"), nullptr,
                                            QFileDialog::DontConfirmOverwrite);
    }
    if (file.trimmed().isEmpty())
        return;
    file = ArchiveFileName(file.trimmed());
    // The question is asked about the name that ArchiveFileName returned, which is the file really
    // written. The dialog's own overwrite check is switched off above, as it would test the name
    // as typed.
    if (QFileInfo::exists(file) &&
        !askQuestion(tr("O arquivo \"%1\" já existe. Deseja substituí-lo?").arg(file)))
        return;
    ShowWaitMessage(tr("Aguarde Exportando Projeto..."), QStringLiteral("A"));
    bool written = false;
    {
        // This inner block ends the wait message before the success message opens, and it does so
        // as well when the export throws.
        const auto done = qScopeGuard([] { ShowWaitMessage({}, QStringLiteral("F")); });
        written = ExportProjectArchive(nodeId(node), file, repo());
    }
    if (written)
        showInformation(tr("Projeto \"%1\". Exportado Com Sucesso.").arg(name));
}

void TfrmFrameSourceDatabase::ImportProjectCommand()
{
    m_archiveLock.run({GroupBox2}, [this] { ImportProjectCommandNow(); });
}

void TfrmFrameSourceDatabase::ImportProjectCommandNow()
{
    if (!CheckExportImportAvailable(repo()))
        return;
    showInformation(tr("Caso alguma variável pública coincidir com algum nome de váriavel já informada, "
                                   "será automáticamente renomeado o nome da variável importada. Após importar "
                                   "verifique as variávies públicas importadas."));
    // Read before anything else happens to the tree: the reload below makes the first row current,
    // and the folder the user had chosen would be lost.
    const int folder = targetFolderId();
    // The tree is reloaded on each way out from here, after a cancelled choice or a failed import
    // too. Local objects are destroyed in reverse order, so the wait message of the import ends
    // before the loading begins.
    const auto reload = qScopeGuard([this] { LoadProjectTree(); });
    QString file;
    if (chooseImportFile) {
        file = chooseImportFile();
    } else {
        TWaitWindowGuard guard;
        file = QFileDialog::getOpenFileName(this, tr("Selecione o Arquivo a Importar"), {},
                                            tr("Selecione o Arquivo para a Importação (*.ZARN *.zarn)"));
    }
    if (file.trimmed().isEmpty())
        return;
    if (!askQuestion(tr("Deseja realmente importar o projeto selecionado?")))
        return;
    ShowWaitMessage(tr("Aguarde Importando Projeto..."), QStringLiteral("A"));
    const auto done = qScopeGuard([] { ShowWaitMessage({}, QStringLiteral("F")); });
    ImportProjectArchive(file, folder, repo());
    showInformation(tr("Importação Realizada com Sucesso."));
}

} // namespace tolvaren
