/*
 * Runs the mapping step of a conversion project: two table lists, a grid of target rows and the
 * tabs that edit the current row's source text, fields, scripts and delete condition. Lists and
 * project rows load asynchronously and share one pending counter; follow-up work queues until it
 * reaches zero. The rows live in the data module's memory table, and editor changes open an edit
 * there that a save, a tab switch or leaving the step posts or cancels. Menu commands pass a busy
 * check first. Two static marks, the stale field map and the last tab left, decide what a tab
 * rebuilds on entry.
 */
#include "frames/framegetsetseltablesconv.h"

#include "frames/fieldmappingtab.h"
#include "frames/sourcequerytab.h"
#include "frames/tabletriggerstab.h"

#include "base/gauge.h"
#include "catalog/enginecatalog.h"
#include "common/childprocess.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/projecttablerules.h"
#include "datamodule/projecttablesloader.h"
#include "datamodule/sideconnections.h"
#include "db/connectionfactory.h"
#include "ddl/frmconfigtabelas.h"
#include "ddl/frmselconversao.h"
#include "ddl/targetddlcommands.h"
#include "sqltools/sqltoolcommands.h"
#include "ddl/targetnames.h"
#include "frmauxconsultadados.h"
#include "frmanotacoestabelas.h"
#include "frmauxocorrencia.h"
#include "frmauxshowfieldstarget.h"
#include "frmtreeview.h"
#include "documents/couchconnection.h"
#include "frmzarnwizardgif.h"
#include "fromto/frmfromtosetting.h"
#include "keywords/reservedwords.h"
#include "mappingcommands.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "rowcounting.h"
#include "run/runconversion.h"
#include "settings/configtable.h"
#include "sql/editorkeywords.h"
#include "tablelistbox.h"
#include "tablemap/relatetablesjob.h"
#include "tablemap/relatetablesrunner.h"
#include "tablemap/tablelist.h"
#include "tablemap/tablelistloader.h"
#include "tablemap/tablenames.h"
#include "variables/frmvariaveisform.h"
#include "toolkit/codeeditor.h"
#include "toolkit/datagrid.h"
#include "waitwindowguard.h"
#include "windowhelpers.h"
#include "wizard/desktopseams.h"
#include "wizard/wizardstate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QDropEvent>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTreeWidget>
#include <QUrl>
#include <QScrollArea>
#include <QVBoxLayout>

namespace tolvaren {

// Shared by every instance of the frame. Posting a table row, saving or cancelling the source text
// and moving to another row on tab 1 raise it; opening tabs 4 and 5 lowers it. Code that changes
// what feeds the field rows must raise it as well.
bool TfrmFrameGetSetSelTablesConv::FieldMapStale = false;
// Holds 0 after tab 1, 1 after tab 2 and 2 after tab 3. Leaving tabs 4 and 5 does not touch it, so
// it keeps the last of the first three. prepareTab compares it with 0 to tell whether tab 2 was
// reached from the grid.
int TfrmFrameGetSetSelTablesConv::LastTabLeft = 0;

namespace {

// A scrolled page that asks for its page's least width up to `cap`: where the screen has room
// the page never scrolls, and on a small one the lists beside it give way first.
class TPageScrollArea : public QScrollArea
{
public:
    TPageScrollArea(int cap, QWidget *parent) : QScrollArea(parent), m_cap(cap) {}

    // With a cap of 880, a page that needs 600 pixels asks for 600 and is not scrolled, while one
    // that needs 1000 asks for 880 and scrolls the rest. The outer max keeps the scroll area's own
    // minimum when the page reports a smaller or invalid width.
    QSize minimumSizeHint() const override
    {
        QSize least = QScrollArea::minimumSizeHint();
        if (widget())
            least.setWidth(std::max(least.width(), std::min(widget()->minimumSizeHint().width(), m_cap)));
        return least;
    }

private:
    // Upper limit in pixels for the width asked on behalf of the page; a wider page is reached by
    // scrolling.
    int m_cap;
};

const QString kDestino = QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO");
const QString kOrigem = QStringLiteral("ZARN_CONVERSAO_TABELA_ORIGEM");
// "S" marks a finished row. currentRowFinished() compares with exactly that letter after trimming,
// so an empty value or "N" leaves the row open to editing.
const QString kVerificado = QStringLiteral("ZARN_CONVERSAO_VERIFICADO");
const QString kTableId = QStringLiteral("ZARN_CONVERSAO_TABELAS_ID");
// The text of tab 5, the WHERE part of the delete. Its column name begins like that of the
// execution mode below, but the two are separate columns and must not be swapped.
const QString kCondicao = QStringLiteral("ZARN_CONVERSAO_TP_EXEC_CONDICA");
const QString kTpExec = QStringLiteral("ZARN_CONVERSAO_TP_EXEC");

CurrentConnections &current()
{
    return currentConnections();
}

// Has the shape of a key-and-default reader, so that it can be passed as a function to
// TargetNameSettings::read. Values come from the repository connection, not from the source or
// target database.
QString configValue(const QString &key, const QString &defaultValue)
{
    return GetConfigValue(key, defaultValue, repositoryConnection());
}

TargetNameSettings targetNameSettings()
{
    return TargetNameSettings::read(configValue);
}

// Runs a command: a silent abort ends it quietly, any other failure is shown.
void guarded(const std::function<void()> &command)
{
    // Qt does not support exceptions that leave a slot, so commands started by signals run in
    // here. Abort is caught first and shows nothing, because whoever threw it has ended the
    // command on purpose. Exceptions of other types still pass through.
    try {
        command();
    } catch (const Abort &) {
    } catch (const Error &error) {
        showError(error.message());
    }
}

// The source side's table names, as the list holds them.
QStringList listedTableNames(const QListWidget *list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << TfrmFrameGetSetSelTablesConv::itemTableName(list->item(row));
    return names;
}

// Defaults describe an editable text column, so a caller names the editor or the read-only flag
// only where it differs, as the lookup and check box columns do.
TDataGrid::Column gridColumn(const QString &field, const QString &title, int width,
                             TDataGrid::Editor editor = TDataGrid::Editor::Text, bool readOnly = false)
{
    TDataGrid::Column column;
    column.field = field;
    column.title = title;
    column.widthChars = width;
    column.editor = editor;
    column.readOnly = readOnly;
    return column;
}

// The SQL names of a table list, one per line.
QString listNames(const QListWidget *list)
{
    QStringList names;
    for (int row = 0; row < list->count(); ++row)
        names << TfrmFrameGetSetSelTablesConv::itemTableName(list->item(row));
    return names.join(QLatin1Char('\n'));
}

// The path of a file a list names inside `folder`, when it is a regular file of one of the
// extensions; empty otherwise. Names that climb out of the folder or reach it through links
// are refused, so a list item can only ever open what the folder holds.
QString fileInsideFolder(const QString &folder, const QString &name, const QStringList &extensions)
{
    // The canonical path resolves links and ".." and is empty when the folder does not exist,
    // which ends the search here. A blank name is refused too, since it would resolve to the
    // folder itself.
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty() || name.trimmed().isEmpty())
        return {};
    // An absolute name makes QDir::filePath return that name unchanged, ignoring the root. The
    // prefix test below is what turns such a name away.
    const QFileInfo file(QDir(root).filePath(name.trimmed()));
    const QString path = file.canonicalFilePath();
    // The slash added to the root matters. With the root /data/out, the name "../out2/a.xls"
    // resolves to /data/out2/a.xls, which begins with "/data/out" but not with "/data/out/", so it
    // is refused.
    if (path.isEmpty() || !path.startsWith(root + QLatin1Char('/')) || !QFileInfo(path).isFile())
        return {};
    // Taken from the resolved path, so a link is judged by the file it points to. The suffix is
    // what follows the last dot, compared in lower case: "sales.2020.XLSX" gives "xlsx".
    const QString suffix = QFileInfo(path).suffix().toLower();
    for (const QString &extension : extensions) {
        if (suffix == extension.toLower())
            return path;
    }
    return {};
}

} // namespace

// The order matters: buildMenus binds its keys to widgets that buildLayout creates, and the
// trigger, DDL and SQL tool commands are installed after the menu actions are in m_actions. The
// loaders are connected before a load can start.
TfrmFrameGetSetSelTablesConv::TfrmFrameGetSetSelTablesConv(QWidget *parent) : TMappingStep(parent)
{
    setObjectName(QStringLiteral("frmFrameGetSetSelTables"));
    m_loader = std::make_unique<TTableListLoader>();
    connect(m_loader.get(), &TTableListLoader::loaded, this, &TfrmFrameGetSetSelTablesConv::listLoaded);
    connect(m_loader.get(), &TTableListLoader::failed, this, &TfrmFrameGetSetSelTablesConv::listFailed);
    m_rowsLoader = std::make_unique<TProjectTablesLoader>();
    connect(m_rowsLoader.get(), &TProjectTablesLoader::loaded, this, &TfrmFrameGetSetSelTablesConv::rowsLoaded);
    connect(m_rowsLoader.get(), &TProjectTablesLoader::failed, this, &TfrmFrameGetSetSelTablesConv::rowsFailed);
    buildLayout();
    buildMenus();
    m_counting = new TRowCounting(this);
    // The step opens windows that stay on top (the target field list): dialogs must find
    // them out of their way.
    watchModalWindows();
    m_triggerTab->connectCommands();
    m_ddlCommands = installTargetDdlCommands(this);
    installSqlToolCommands(this);

    // The functions assigned from here on are how the commands reach other windows; handlers call
    // the members and do not create the windows themselves. this->window() is evaluated at the
    // call, so the parent is the window that holds the frame at that moment.
    showTableData = [this](TTypeConnection side, const QString &table) {
        TfrmAuxConsultaDados window(this->window(), side, table);
        window.exec();
    };
    openDocument = [](const QString &path) { openUrlExternally(QUrl::fromLocalFile(path)); };
    showCouchDocument = [this](TTypeConnection side, const QString &documentId) {
        TCouchConnection *couch = side == tcOrigem ? DMTolvaren()->CouchConnectionOrigem()
                                                   : DMTolvaren()->CouchConnectionDestino();
        // A side without an open connection ends in an Error. The commands that come here run
        // inside guarded(), which turns it into a message.
        if (!couch)
            throw Error(tr("A conexão CouchDB deste lado não está aberta."));
        tolvaren::showCouchDocument(this->window(), *couch, documentId);
    };
    showHelp = [this](const QString &helpFile) {
        TfrmZarnWizardGif window(this->window(), helpFile);
        window.exec();
    };
}

// The data module's table can outlive this frame, so the hook that tables() installed is replaced
// by the one found before it. The child grids still exist here, as Qt deletes children in the base
// destructor after this body, and they are detached from the tables first. Nothing is undone when
// tables() was not called or the data module has already gone.
TfrmFrameGetSetSelTablesConv::~TfrmFrameGetSetSelTablesConv()
{
    if (m_hooked && DMTolvaren()) {
        TMemTable &rows = DMTolvaren()->ProjectTables().cdsConvTabelas();
        rows.BeforePost = m_previousBeforePost;
        gridTabSelect->setTable(nullptr);
        cxGridConfigCampos->setTable(nullptr);
    }
}

// --- Layout -----------------------------------------------------------------------------

void TfrmFrameGetSetSelTablesConv::buildLayout()
{
    // Object names are more than labels: control(), isControlVisible() and applyVisibility() find
    // widgets by them. The result is a plain QWidget pointer, which is why fields of a narrower
    // type are assigned first and named on a second line.
    auto named = [](QWidget *w, const char *name) {
        w->setObjectName(QLatin1String(name));
        return w;
    };
    // The predicate looks into m_mappedKeys while the list paints, so nothing is stored in the
    // items. After the keys change a repaint of the viewport is enough, which is what
    // reloadListTabelasSel does.
    auto *delegate = new TTableListDelegate(
        [this](const QString &sqlName) { return m_mappedKeys.contains(tableNameKey(current().TargetEngineName, sqlName)); },
        this);

    grpTabelasDest = new QGroupBox(tr("Tabelas Base de Destino"), this);
    named(grpTabelasDest, "grpTabelasDest");
    edtLocTableDest = new QLineEdit(grpTabelasDest);
    named(edtLocTableDest, "edtLocTableDest");
    lblCarregandoDest = new QLabel(tr("Aguarde Consultando Tabelas..."), grpTabelasDest);
    named(lblCarregandoDest, "lblCarregandoDest");
    lblCarregandoDest->hide();
    // The sides are numbered throughout this class: 1 is the target and 0 the source. The same
    // numbers index m_listPending, come back from the loader's signals and travel inside dragged
    // table names.
    auto *destList = new TTableListBox(1, grpTabelasDest);
    lstBoxTablesDest = destList;
    named(lstBoxTablesDest, "lstBoxTablesDest");
    lstBoxTablesDest->setItemDelegate(delegate);
    lstBoxTablesDest->setAcceptDrops(true);
    // In a Qt scroll area the viewport is the widget that receives drags, so it must accept them
    // too. eventFilter watches that same viewport to handle the drop.
    lstBoxTablesDest->viewport()->setAcceptDrops(true);
    auto *destLayout = new QVBoxLayout(grpTabelasDest);
    destLayout->addWidget(edtLocTableDest);
    destLayout->addWidget(lblCarregandoDest);
    destLayout->addWidget(lstBoxTablesDest, 1);

    grpTabelasOrigem = new QGroupBox(tr("Tabelas Base de Origem:"), this);
    named(grpTabelasOrigem, "grpTabelasOrigem");
    edtLocTableOrigem = new QLineEdit(grpTabelasOrigem);
    named(edtLocTableOrigem, "edtLocTableOrigem");
    lblCarregandoOrigem = new QLabel(tr("Aguarde Consultando Tabelas..."), grpTabelasOrigem);
    named(lblCarregandoOrigem, "lblCarregandoOrigem");
    lblCarregandoOrigem->hide();
    auto *sourceList = new TTableListBox(0, grpTabelasOrigem);
    lstBoxTablesOrigem = sourceList;
    named(lstBoxTablesOrigem, "lstBoxTablesOrigem");
    // The source list passes an empty predicate, so the mark for tables that already have a row
    // applies to the target list alone.
    lstBoxTablesOrigem->setItemDelegate(new TTableListDelegate({}, this));
    auto *sourceLayout = new QVBoxLayout(grpTabelasOrigem);
    sourceLayout->addWidget(edtLocTableOrigem);
    sourceLayout->addWidget(lblCarregandoOrigem);
    sourceLayout->addWidget(lstBoxTablesOrigem, 1);
    // The lists take 300 pixels where the screen has them and give way on a small one.
    for (QGroupBox *group : {grpTabelasDest, grpTabelasOrigem}) {
        group->setMinimumWidth(150);
        group->setMaximumWidth(300);
    }
    // Items may still be arriving after setTables returns. The side's load is counted as finished
    // on this signal and not before.
    connect(destList, &TTableListBox::filled, this, [this] { listFilled(1); });
    connect(sourceList, &TTableListBox::filled, this, [this] { listFilled(0); });
    for (QListWidget *list : {lstBoxTablesDest, lstBoxTablesOrigem}) {
        list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
        list->installEventFilter(this);
        // Two filters are needed: keys arrive at the list itself, while mouse presses and drags
        // arrive at its viewport.
        list->viewport()->installEventFilter(this);
        list->setContextMenuPolicy(Qt::CustomContextMenu);
    }

    cxPgControl = new QTabWidget(this);
    named(cxPgControl, "cxPgControl");

    // 1: the table rows.
    TbSheetDestino = named(new QWidget, "TbSheetDestino");
    auto *title = new QLabel(tr("Clique com o Botão Direito do Mouse na Grid abaixo para "
                                "verificar as opções disponíveis."),
                             TbSheetDestino);
    title->setObjectName(QStringLiteral("pnlTituloGrid"));
    title->setFrameShape(QFrame::StyledPanel);
    gridTabSelect = new TDataGrid(TbSheetDestino);
    named(gridTabSelect, "gridTabSelect");
    gridTabSelect->setGridLines(false);
    // Grid rows stay in the order of the memory table. LocalizarTabela1Click relies on that when
    // it passes a record index to setCurrentRow.
    gridTabSelect->setSortingEnabled(false);
    gridTabSelect->dropHandler = [this](QDropEvent *event) { dropOnGrid(event); };
    gridTabSelect->view()->installEventFilter(this);
    auto *tab1 = new QVBoxLayout(TbSheetDestino);
    tab1->addWidget(title);
    tab1->addWidget(gridTabSelect, 1);

    // 2: the source text of the current row.
    m_sourceTab = new TSourceQueryTab(*this);
    TbSheetSQLTabOrigem = m_sourceTab;
    // These pointers are shortcuts to widgets that the tab creates; the tab must therefore be
    // constructed before anything below uses them.
    cxDBMemEditorSQL = m_sourceTab->cxDBMemEditorSQL;
    pnlBotoesSQL = m_sourceTab->pnlBotoesSQL;
    cxDBMemEditorSQL->installEventFilter(this);
    // The signal also fires when loadRowEditors puts a row's text into the editor.
    // sourceEditorEdited tells the two apart by m_loadingEditors.
    connect(cxDBMemEditorSQL, &QsciScintilla::textChanged, this, [this] { sourceEditorEdited(); });
    connect(cxDBMemEditorSQL, &TCodeEditor::saveRequested, this, [this] { GravarSQLClick(); });
    connect(cxDBMemEditorSQL, &TCodeEditor::runRequested, this, [this] { ExecutarSqlGrid(); });

    // 3: the fields of the current row.
    m_fieldTab = new TFieldMappingTab(*this);
    TbSheetMapCampos = m_fieldTab;
    cxGridConfigCampos = m_fieldTab->cxGridConfigCampos;
    cxGridConfigCampos->view()->installEventFilter(this);

    // 4: the per-table scripts.
    TbSheetGatilhos = named(new QWidget, "TbSheetGatilhos");
    auto *scriptPages = new QTabWidget(TbSheetGatilhos);
    scriptPages->setObjectName(QStringLiteral("cxPgCGatilhos"));
    auto *scripts = named(new QWidget, "cxTabBDOrigem");
    chkExecGatPorRegistro = new QCheckBox(tr("Executar Gatilhos por Registro"), scripts);
    named(chkExecGatPorRegistro, "chkExecGatPorRegistro");
    pnSelectGatilho = named(new QWidget(scripts), "pnSelectGatilho");
    pnSelectGatilho->hide();
    auto *scriptLayout = new QVBoxLayout(scripts);
    scriptLayout->addWidget(chkExecGatPorRegistro);
    m_triggerTab = new TTableTriggersTab(*this, scripts);
    scriptLayout->addWidget(m_triggerTab, 1);
    scriptLayout->addWidget(pnSelectGatilho);
    scriptPages->addTab(scripts, tr("Gatilhos Base de Dados"));
    (new QVBoxLayout(TbSheetGatilhos))->addWidget(scriptPages);

    // 5: the delete condition of mode 1.
    tbSheetCondicaoLimpar = named(new QWidget, "tbSheetCondicaoLimpar");
    // A placeholder title; prepareTab writes the current target name into it when the tab opens.
    grpBoxDeleteFrom = new QGroupBox(QStringLiteral("DELETE FROM  T WHERE "), tbSheetCondicaoLimpar);
    named(grpBoxDeleteFrom, "grpBoxDeleteFrom");
    cxDBMemoCondDel = new QPlainTextEdit(grpBoxDeleteFrom);
    named(cxDBMemoCondDel, "cxDBMemoCondDel");
    btnComitarSQL = new QPushButton(tr("Comitar SQL"), grpBoxDeleteFrom);
    named(btnComitarSQL, "btnComitarSQL");
    btnCancelSQL = new QPushButton(tr("Cancel. SQL"), grpBoxDeleteFrom);
    named(btnCancelSQL, "btnCancelSQL");
    btnLimparSQL = new QPushButton(tr("Limpar SQL"), grpBoxDeleteFrom);
    named(btnLimparSQL, "btnLimparSQL");
    auto *conditionButtons = new QHBoxLayout;
    conditionButtons->addWidget(btnComitarSQL);
    conditionButtons->addWidget(btnCancelSQL);
    conditionButtons->addWidget(btnLimparSQL);
    conditionButtons->addStretch(1);
    auto *conditionLayout = new QVBoxLayout(grpBoxDeleteFrom);
    conditionLayout->addWidget(cxDBMemoCondDel, 1);
    conditionLayout->addLayout(conditionButtons);
    (new QVBoxLayout(tbSheetCondicaoLimpar))->addWidget(grpBoxDeleteFrom);
    connect(cxDBMemoCondDel, &QPlainTextEdit::textChanged, this, [this] { conditionEdited(); });
    connect(btnComitarSQL, &QPushButton::clicked, this, [this] { btnComitarSQLClick(); });
    connect(btnCancelSQL, &QPushButton::clicked, this, [this] { btnCancelSQLClick(); });
    connect(btnLimparSQL, &QPushButton::clicked, this, [this] { btnLimparSQLClick(); });

    cxPgControl->addTab(TbSheetDestino, tr("&1 - Tabelas Destino"));
    cxPgControl->addTab(TbSheetSQLTabOrigem, tr("&2 - SQL/Tabela Origem"));
    cxPgControl->addTab(TbSheetMapCampos, tr("&3 - Mapeamento de Campos"));
    cxPgControl->addTab(TbSheetGatilhos, tr("&4 - Gatilhos"));
    cxPgControl->addTab(tbSheetCondicaoLimpar, tr("&5 - Condição Limpar Dados Tabela Destino"));
    // Names of the pages that applyVisibility and isControlVisible treat as tabs. Hiding a page
    // widget would leave its tab in the bar, so these go through setTabVisible. A new tab that
    // should be switched by name needs an entry here that matches its object name.
    m_tabNames = {QStringLiteral("TbSheetDestino"), QStringLiteral("TbSheetSQLTabOrigem"),
                  QStringLiteral("TbSheetMapCampos"), QStringLiteral("TbSheetGatilhos"),
                  QStringLiteral("tbSheetCondicaoLimpar")};
    // currentChanged reports only the new index, so the page being left has to be remembered. The
    // connection is made after the tabs are added, because adding the first one would otherwise
    // fire tabChanged during construction.
    m_shownTab = TbSheetDestino;
    connect(cxPgControl, &QTabWidget::currentChanged, this, [this](int index) { tabChanged(index); });

    // The tools of the step.
    // As wide as its longest caption in the interface language.
    pnlOpcoes = named(new QWidget(this), "pnlOpcoes");
    pnlOpcoes->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    auto *bar = new QVBoxLayout(pnlOpcoes);
    // Takes the member pointer by reference, since the button is created inside. Call order is the
    // order from top to bottom in the bar.
    auto button = [&](QPushButton *&field, const char *name, const QString &caption) {
        field = new QPushButton(caption, pnlOpcoes);
        named(field, name);
        bar->addWidget(field);
    };
    button(btnAtualizar, "btnAtualizar", tr("&Atualizar"));
    button(btnContar, "btnContar", tr("&Contar Registros"));
    button(btnCriar, "btnCriar", tr("Criar &Tabelas"));
    button(btnDataPump, "btnDataPump", tr(" Re&lac. Tabelas"));
    button(btnExecutarScript, "btnExecutarScript", tr("&Executar Scripts"));
    button(btnManutVar, "btnManutVar", tr("&Manutenção Var."));
    button(btnSQLEditor, "btnSQLEditor", tr("&SQL Editor"));
    bar->addStretch(1);
    // Starts hidden; setVariablesButtonVisible decides later whether it appears.
    btnManutVar->hide();
    connect(btnAtualizar, &QPushButton::clicked, this, [this] { btnAtualizarClick(); });
    connect(btnDataPump, &QPushButton::clicked, this, [this] { btnDataPumpClick(); });
    connect(btnManutVar, &QPushButton::clicked, this, [this] { openVariablesForm(); });
    // The argument is a pointer to a member of the seams, not the function it holds. The seam, the
    // project id and both name lists are therefore read at the click, so later changes are seen.
    const auto openTool = [this](auto seam) {
        openSeamWindow(desktopSeams().*seam, window(), current().CurrentProjectId,
                       listNames(lstBoxTablesOrigem), listNames(lstBoxTablesDest));
    };
    connect(btnExecutarScript, &QPushButton::clicked, this,
            [openTool] { openTool(&DesktopSeams::showExecuteScript); });
    connect(btnSQLEditor, &QPushButton::clicked, this, [openTool] { openTool(&DesktopSeams::showSqlEditor); });

    Gauge1 = new TGauge(this);
    Gauge1->setObjectName(QStringLiteral("Gauge1"));
    Gauge1->hide();

    // The tabs scroll sideways where a small screen cannot hold their widest page.
    auto *tabsArea = new TPageScrollArea(880, this);
    named(tabsArea, "scrollPgControl");
    tabsArea->setFrameShape(QFrame::NoFrame);
    tabsArea->setWidgetResizable(true);
    tabsArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tabsArea->setWidget(cxPgControl);
    auto *row = new QHBoxLayout;
    row->addWidget(grpTabelasDest);
    row->addWidget(tabsArea, 1);
    row->addWidget(grpTabelasOrigem);
    row->addWidget(pnlOpcoes);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(row, 1);
    layout->addWidget(Gauge1);

    connect(edtLocTableDest, &QLineEdit::textChanged, this,
            [this](const QString &text) { searchList(lstBoxTablesDest, text); });
    connect(edtLocTableOrigem, &QLineEdit::textChanged, this,
            [this](const QString &text) { searchList(lstBoxTablesOrigem, text); });
    // Double clicks do not pass through addCommand, so they bring their own guarded() call.
    connect(lstBoxTablesDest, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *) { guarded([this] { AddTargetTableRow(); }); });
    connect(lstBoxTablesOrigem, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem *item) { guarded([this, item] { attachSourceTable(item); }); });
    connect(gridTabSelect, &TDataGrid::currentRowChanged, this, [this] { currentRowChanged(); });
}

// --- Menus ------------------------------------------------------------------------------

QAction *TfrmFrameGetSetSelTablesConv::addCommand(QMenu *menu, QWidget *owner, const char *name,
                                                  const QString &caption, const QKeySequence &key,
                                                  void (TfrmFrameGetSetSelTablesConv::*handler)())
{
    // Creates, registers and connects one menu item. A null handler makes the item answer with
    // notAvailable(), and a null owner leaves the key bound to no widget besides the menu, which
    // suits keys that the focused widget handles itself.
    auto *action = new QAction(caption, menu);
    action->setObjectName(QLatin1String(name));
    menu->addAction(action);
    // The object name is the key of the map, so names must be unique across the menus: a second
    // action with the same name would replace the first in action() and control().
    m_actions.insert(action->objectName(), action);
    if (!key.isEmpty()) {
        action->setShortcut(key);
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // Where two items of the owner share a key, the first one keeps it: a key bound
        // twice on one widget would fire neither.
        bool taken = false;
        // On the grid, Ctrl+G goes to "VariveisdeEntradaGridPrinc", which is added first.
        // "VisualizarDiagrama1" asks for the same key later, finds it taken and remains reachable
        // through the menu only. Reordering the calls in buildMenus can thus move a key to another
        // command.
        if (owner) {
            for (QAction *other : owner->actions())
                taken = taken || other->shortcut() == key;
            if (!taken)
                owner->addAction(action);
        }
    }
    connect(action, &QAction::triggered, this, [this, handler, action] {
        // While a long action holds the frame, only its log may be looked at.
        if (action->objectName() != QLatin1String("Logs1") && !mayStart(action->objectName()))
            return;
        // The handler is a pointer to a member function without arguments, called inside guarded()
        // so that an Error becomes a message. mayStart has already shown its own warning when it
        // refuses.
        if (handler)
            guarded([this, handler] { (this->*handler)(); });
        else
            notAvailable();
    });
    return action;
}

QMenu *TfrmFrameGetSetSelTablesConv::addSubmenu(QMenu *menu, const char *name, const QString &caption)
{
    // The plain name goes to the submenu's action and the menu gets the suffix: "Depara1" names
    // the action and "Depara1Menu" the menu. Looking up "Depara1" therefore finds the action, and
    // hiding it hides the whole submenu.
    QMenu *sub = menu->addMenu(caption);
    sub->setObjectName(QLatin1String(name) + QStringLiteral("Menu"));
    sub->menuAction()->setObjectName(QLatin1String(name));
    m_actions.insert(QLatin1String(name), sub->menuAction());
    return sub;
}

void TfrmFrameGetSetSelTablesConv::notAvailable()
{
    showWindowNotAvailable();
}

// Needs the finished layout, because the shortcuts are attached to the grids, lists, editor and
// tree made there. Items with a null handler keep the "not available" answer until other code
// disconnects it and connects its own, as happens with find and replace below.
void TfrmFrameGetSetSelTablesConv::buildMenus()
{
    using F = TfrmFrameGetSetSelTablesConv;
    const auto key = [](const char *text) { return QKeySequence(QLatin1String(text)); };
    // An empty sequence makes addCommand skip the whole shortcut part.
    const QKeySequence none;
    QWidget *grid = gridTabSelect->view();

    popMenGridDest = new QMenu(this);
    popMenGridDest->setObjectName(QStringLiteral("popMenGridDest"));
    QMenu *m = popMenGridDest;
    addCommand(m, grid, "SelecionarTodasGridPrinc", tr("Selecionar Todas"), none, &F::SelecionarTodasGridPrincClick);
    addCommand(m, grid, "SelecionarNenhumGridPrinc", tr("Selecionar Nenhum"), none, &F::SelecionarNenhumGridPrincClick);
    addCommand(m, grid, "InverterSeleo1", tr("Inverter Seleção"), none, &F::InverterSeleo1Click);
    m->addSeparator();
    addCommand(m, grid, "RemoverDados1", tr("Remover Tabela"), key("Ctrl+Del"), &F::RemoverDados1Click);
    addCommand(m, grid, "RemoverTodasTabelasGridPrinc", tr("Remover Todas Tabelas a Serem Migradas"),
               key("Ctrl+Shift+Del"), &F::RemoverTodasTabelasGridPrincClick);
    m->addSeparator();
    addCommand(m, grid, "Anotaes1", tr("Checar Anotações"), key("Ctrl+A"), &F::Anotaes1Click);
    addCommand(m, grid, "VisualizarTodasAnotaes1", tr("Visualizar/Imprimir Todas Anotações"),
               key("Ctrl+P"), &F::VisualizarTodasAnotaes1Click);
    addCommand(m, grid, "VerificarTempoDecorridoConverso1", tr("Retornar Tempo Decorrido Conversão Tabela Atual"),
               none, &F::VerificarTempoDecorridoConverso1Click);
    addCommand(m, grid, "VisualizarImprimirTodosTemposDecorridosTabelas1",
               tr("Visualizar/Imprimir Todos Tempos Decorridos Tabelas"), none,
               &F::VisualizarImprimirTodosTemposDecorridosTabelas1Click);
    m->addSeparator();
    addCommand(m, grid, "CopiarTabelaparaConverso1", tr("Copiar Tabela para Conversão..."), none,
               &F::CopiarTabelaparaConverso1Click);
    addCommand(m, grid, "ClonarTabela1", tr("Clonar Tabela"), key("Ctrl+D"), &F::ClonarTabela1Click);
    addCommand(m, grid, "CriarValidaesGeral1", tr("Criar Validações Geral"), key("Ctrl+W"), nullptr);
    addCommand(m, grid, "DicionriodeDadosGridPrinc", tr("Dicionário de Dados"), key("Ctrl+H"), nullptr);
    addCommand(m, grid, "VisualizarDadosTabelaGridPrinc", tr("Visualizar Dados Tabela"),
               key("Ctrl+Shift+V"), &F::VisualizarDadosTabelaGridPrincClick);
    QMenu *variables = addSubmenu(m, "VariveisLocal1", tr("Variáveis"));
    addCommand(variables, grid, "VariveisdeEntradaGridPrinc", tr("&Variáveis de Entrada"), key("Ctrl+G"),
               &F::openVariablesRegister);
    addCommand(variables, grid, "SelecionaVriaveisparaForm1", tr("&Configurar Váriaveis para Form"),
               key("Ctrl+Alt+V"), &F::openVariablesDesigner);
    addCommand(variables, grid, "FormVariveis1", tr("&Manutenção Variáveis - Configurações Iniciais"),
               key("Ctrl+Alt+F"), &F::openVariablesForm);
    addCommand(m, grid, "ExcluirDadosTabelasSelecionadas1",
               tr("Excluir Dados Tabela(s) Selecionada(s) (Delete From Table)"), key("Ctrl+E"), nullptr);
    addCommand(m, grid, "VisualizarDiagrama1", tr("Visualizar Diagrama"), key("Ctrl+G"),
               &F::VisualizarDiagrama1Click);
    addCommand(m, grid, "Logs1", tr("View Logs"), key("Ctrl+L"), &F::Logs1Click);
    QMenu *fromTo = addSubmenu(m, "Depara1", tr("De/Para"));
    addCommand(fromTo, grid, "Manuteno1", tr("Manutenção"), key("Ctrl+Alt+M"), &F::Manuteno1Click);
    addCommand(fromTo, grid, "Configurao1", tr("Configuração"), key("Ctrl+Alt+D"), &F::Configurao1Click);
    QMenu *actions = addSubmenu(m, "AcoesGridDest", tr("Ações"));
    QMenu *triggers = addSubmenu(actions, "riggers1", tr("Triggers"));
    addCommand(triggers, grid, "AtivarTrigger1", tr("Ativar Trigger Tabela Selecionada (Enable)"), none, nullptr);
    addCommand(triggers, grid, "DesativarTrigger1", tr("Desativar Tabela Selecionada Trigger (Disable)"), none, nullptr);
    addCommand(triggers, grid, "AtivarTodasasTriggersTabelasListabemEnable1",
               tr("Ativar Todas as Triggers Tabelas Listabem (Enable)"), none, nullptr);
    addCommand(triggers, grid, "DesativarTodasasTriggersTabelasListabemEnable1",
               tr("Desativar Todas as Triggers Tabelas Listabem (Disable)"), none, nullptr);
    QMenu *identity = addSubmenu(actions, "PrimaryKey1", tr("Identity Insert"));
    addCommand(identity, grid, "AtivarDesativarPrimaryKeyTodasTabelasListagem1",
               tr("Marcar Todas Identity Insert Para (Inativar) Antes de Converter"), none, nullptr);
    addCommand(identity, grid, "AtivarDesativarPrimaryKeyTodasTabelasListagem2",
               tr("Desmarcar Todas Identity Insert Para (Inativar) Antes de Converter"), none, nullptr);
    QMenu *foreign = addSubmenu(actions, "ForeignKey1", tr("Foreign Key"));
    addCommand(foreign, grid, "AtivarDesativarForeignKeyTabelaSelecionada1",
               tr("Marcar Todas Foreign Key Para (Inativar) Antes de Converter"), none, nullptr);
    addCommand(foreign, grid, "AtivarDesativarForeignKeyTodasTabelasListagem1",
               tr("Desmarcar Todas Primary Key Para (Inativar) Antes de Converter"), none, nullptr);
    m->addSeparator();
    addCommand(m, grid, "LocalizarTabela1", tr("Localizar Tabela"), key("Ctrl+F"), &F::LocalizarTabela1Click);
    gridTabSelect->setPopupMenu(popMenGridDest);

    // The two lists use several equal keys, such as Ctrl+V and Ctrl+A, for different commands.
    // This works because each set belongs to its own list and a shortcut answers only while its
    // owner or a child of it has the focus.
    QWidget *sources = lstBoxTablesOrigem;
    PopMenOpcoesTables = new QMenu(this);
    PopMenOpcoesTables->setObjectName(QStringLiteral("PopMenOpcoesTables"));
    m = PopMenOpcoesTables;
    addCommand(m, sources, "VisualizarDados1", tr("Visualizar Dados Tabela"), key("Ctrl+V"), &F::VisualizarDados1Click);
    addCommand(m, sources, "SelecionarTodasTabelasOrg", tr("Selecionar Todas Tabelas"), key("Ctrl+A"),
               &F::SelecionarTodasTabelasOrgClick);
    m->addSeparator();
    addCommand(m, sources, "CriarTabelaSelecionada1", tr("Configurar Campos Tabela Selecionada"),
               key("Ctrl+G"), &F::CriarTabelaSelecionada1Click);
    addCommand(m, sources, "SubstituirTiposdeCamposTabelasSelecionadas1",
               tr("Substituir Tipos de Campos Tabelas Selecionadas"), key("Ctrl+R"), nullptr);
    addCommand(m, sources, "LimparConfiguraesTabela1", tr("Limpar Configurações Tabela Selecionada"),
               key("Ctrl+L"), nullptr);
    addCommand(m, sources, "ConfigurarArquivoCSV1", tr("Configurar Arquivo CSV"), none, &F::ConfigurarArquivoCSV1Click);
    m->addSeparator();
    addCommand(m, sources, "CopiarDDL1", tr("Copiar (DDL Create Table) Tabela(s) Selecionada(s)(Destino)"),
               key("Ctrl+C"), nullptr);
    addCommand(m, sources, "CriarIndicesUniquesTabelasSelecionadasDestino1",
               tr("Criar Indices/Uniques Tabela(s) Selecionada(s)(Destino)"), key("Ctrl+I"), nullptr);
    addCommand(m, sources, "CopiarDDLCreateIndexUniqueTabelasSelecionadas1",
               tr("Copiar (DDL Create Index/Unique) Tabela(s) Selecionada(s)"), key("Ctrl+Alt+I"), nullptr);
    addCommand(m, sources, "CriarForeignKeyTabelasSelecionadas1",
               tr("Criar Foreign Key Tabela(s) Selecionada(s) (Destino)"), key("Ctrl+Alt+F"), nullptr);
    addCommand(m, sources, "CopiarDDLCreateForeignKeyTabelasSelecionas1",
               tr("Copiar (DDL Create Foreign Key) Tabela(s) Seleciona(s)"), key("Ctrl+Alt+C"), nullptr);
    addCommand(m, sources, "CriarAutoIncrementoTabelasSelecionadasDestino1",
               tr("Criar Auto Incremento Tabela(s) Selecionada(s)(Destino)"), key("Ctrl+K"), nullptr);
    addCommand(m, sources, "CopiarDDLCreateAutoIncrementoTabelasSelecionas1",
               tr("Copiar (DDL Create Auto Incremento) Tabela(s) Seleciona(s)"), key("Ctrl+Alt+K"), nullptr);
    addCommand(m, sources, "ConverterComentriosTabelascamposTabelasSelecionadas1",
               tr("Criar Comentários Tabela(s)/campo(s) Tabelas Selecionadas"), key("Ctrl+U"), nullptr);
    addCommand(m, sources, "CopiarDDLCommentsTabelasSelecionadas1",
               tr("Copiar (DDL Comments) Tabela(s) Selecionada(s)"), key("Ctrl+Alt+U"), nullptr);

    QWidget *targets = lstBoxTablesDest;
    PopMemOpcoesTablesDest = new QMenu(this);
    PopMemOpcoesTablesDest->setObjectName(QStringLiteral("PopMemOpcoesTablesDest"));
    m = PopMemOpcoesTablesDest;
    addCommand(m, targets, "VisualizarDadosTabelaDest", tr("Visualizar Dados Tabela"), key("Ctrl+V"),
               &F::VisualizarDadosTabelaDestClick);
    addCommand(m, targets, "DicionriodeDadosTabDest", tr("Dicionário de Dados"), key("Ctrl+H"), nullptr);
    addCommand(m, targets, "ExportarDicionriodeDadosparaHTMLTabelasSelecinadas1",
               tr("Exportar Dicionário de Dados para HTML Tabela(s) Selecinada(s)"), key("Ctrl+Alt+H"), nullptr);
    addCommand(m, targets, "CompararTotaldeRegistroscomaOrigem1", tr("Comparar Total de Registros com a Origem"),
               key("Ctrl+Alt+T"), nullptr);
    addCommand(m, targets, "MenuCriarTabelaSQL", tr("Criar Tabela de SQL"), key("Ctrl+Y"), nullptr);
    addCommand(m, targets, "SelecionarTodasTabelasDest", tr("Selecionar Todas Tabelas"), key("Ctrl+A"),
               &F::SelecionarTodasTabelasDestClick);
    m->addSeparator();
    addCommand(m, targets, "RemoverTabela1", tr("Remover Tabela(s) Selecionada(s) (Drop Table)"), key("Ctrl+E"), nullptr);
    addCommand(m, targets, "RemoverForeignKeyTabelasSelecionadasDropConstraint1",
               tr("Remover Foreign Key Tabela(s) Selecionada(s) (Drop Constraint)"), key("Ctrl+D"), nullptr);
    addCommand(m, targets, "RemoverIndicesUniquesTabelasSelecionadasDropIndexUnique1",
               tr("Remover Indices/Uniques Tabela(s) Selecionadas (Drop Index/Unique)"), key("Ctrl+J"), nullptr);
    addCommand(m, targets, "LimparDadosTabelasSelecionadas1", tr("Excluir Dados Tabela(s) Selecionada(s) (Delete From)"),
               key("Ctrl+L"), nullptr);
    addCommand(m, targets, "ExcluirDadosTabelassSelecionadasTruncateTable1",
               tr("Excluir Dados Tabela(s) Selecionada(s) (Truncate Table)"), key("Ctrl+T"), nullptr);
    addCommand(m, targets, "AtivarTriggerDest", tr("Ativar Trigger Tabela(s) Selecionada(s) (Enable)"),
               key("Ctrl+Alt+A"), nullptr);
    addCommand(m, targets, "DesativarTriggerDest", tr("Desativar Trigger Tabela(s) Selecionada(s) (Disable)"),
               key("Ctrl+Alt+D"), nullptr);
    addCommand(m, targets, "AtivarForeignKeyTabelasSelecionadasEnable1",
               tr("Ativar Foreign Key Tabela(s) Selecionada(s) (Enable)"), key("Ctrl+Alt+F"), nullptr);
    addCommand(m, targets, "AtivarForeignKeyTabelasSelecionadasDisabel1",
               tr("Desativar Foreign Key Tabela(s) Selecionada(s) (Disable)"), key("Ctrl+Alt+G"), nullptr);

    // The source text editor binds its keys itself; the menu shows them.
    pmConfiguracao = new QMenu(this);
    pmConfiguracao->setObjectName(QStringLiteral("pmConfiguracao"));
    m = pmConfiguracao;
    // The editor handles F9, Ctrl+Alt+C, find, replace and the letter-case keys itself; the
    // other keys of the menu are the editor's shortcuts.
    QWidget *editor = cxDBMemEditorSQL;
    // No owner is given, so this action does not compete with the editor for F9; the key is there
    // to be read in the menu.
    addCommand(m, nullptr, "ConfigurarCampos1", tr("Executar SQL"), key("F9"), &F::ExecutarSqlGrid);
    addCommand(m, nullptr, "GravarSQL", tr("Gravar SQL"), key("Ctrl+Alt+C"), &F::GravarSQLClick);
    addCommand(m, editor, "FormatarSQL1", tr("Formatar SQL"), key("Ctrl+Alt+F"), &F::FormatarSQL1Click);
    QAction *find = addCommand(m, nullptr, "Localizar1", tr("Localizar"), key("Ctrl+F"), nullptr);
    QAction *replace = addCommand(m, nullptr, "Substituir1", tr("Substituir"), key("Ctrl+R"), nullptr);
    addCommand(m, editor, "VariveisdeEntradaSQL", tr("Variáveis de Entrada"), key("Ctrl+G"),
               &F::openVariablesRegister);
    addCommand(m, editor, "MostrarCamposTabelaDestino1", tr("Mostrar Campos Tabela Destino"), key("Ctrl+M"),
               &F::MostrarCamposTabelaDestino1Click);
    QMenu *caseMenu = addSubmenu(m, "ConverteCaracter1", tr("Converte Caracter"));
    addCommand(caseMenu, nullptr, "ConvertparaUpperCase1", tr("Converte para UpperCase"), key("Ctrl+U"),
               &F::ConvertparaUpperCase1Click);
    addCommand(caseMenu, nullptr, "ConverteparaLowerCase1", tr("Converte para LowerCase"), key("Ctrl+L"),
               &F::ConverteparaLowerCase1Click);
    addCommand(caseMenu, nullptr, "ConvertePrimeiras1", tr("Converte NameCase "), none,
               &F::ConvertePrimeiras1Click);
    // The editor's own commands stand behind these items.
    using EditorCommand = void (TCodeEditor::*)();
    // The cast picks the overload of replace without arguments, because the editor's base class
    // has another one that takes a text. Without it the address would be ambiguous.
    const QList<QPair<QAction *, EditorCommand>> editorCommands{
        {find, &TCodeEditor::find},
        {replace, static_cast<EditorCommand>(&TCodeEditor::replace)}};
    for (const auto &[item, command] : editorCommands) {
        // Removes the connection that addCommand made to this frame, which would answer "not
        // available". As the busy check goes with it, find and replace also work while a long
        // action holds the step.
        item->disconnect(this);
        connect(item, &QAction::triggered, cxDBMemEditorSQL, command);
    }
    connect(cxDBMemEditorSQL, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        cxDBMemEditorSQL->addEditEntries(pmConfiguracao);
        pmConfiguracao->popup(cxDBMemEditorSQL->mapToGlobal(at));
    });

    // The menus of tabs that later windows fill; their items exist so that the commands can
    // be found and switched by name.
    pmpSelecao = new QMenu(this);
    pmpSelecao->setObjectName(QStringLiteral("pmpSelecao"));
    addCommand(pmpSelecao, nullptr, "SelecionarTodosMap", tr("Selecionar Todos"), none,
               &F::SelecionarTodosMapClick);
    addCommand(pmpSelecao, nullptr, "SelecionarNenhumMap", tr("Selecionar Nenhum"), none,
               &F::SelecionarNenhumMapClick);
    addCommand(pmpSelecao, nullptr, "SelecionarSomenteMapeados", tr("Selecionar Mapeados"), none,
               &F::SelecionarSomenteMapeadosClick);
    popMapCampos = new QMenu(this);
    popMapCampos->setObjectName(QStringLiteral("popMapCampos"));
    QWidget *fieldGrid = cxGridConfigCampos->view();
    addCommand(popMapCampos, fieldGrid, "SelecionarVarivelValorDefault1",
               tr("Selecionar Variável para campo \"Valor Default\""), key("Ctrl+G"),
               &F::SelecionarVarivelValorDefault1Click);
    addCommand(popMapCampos, fieldGrid, "CodeImplementation1", tr("Code Implementation"), key("Ctrl+E"),
               &F::CodeImplementation1Click);
    cxGridConfigCampos->setPopupMenu(popMapCampos);
    PopCompare = new QMenu(this);
    PopCompare->setObjectName(QStringLiteral("PopCompare"));
    QWidget *history = m_sourceTab->cxGridHistorico->view();
    addCommand(PopCompare, history, "CompareSQL1", tr("Compare SQL"), key("Ctrl+P"), &F::CompareSQL1Click);
    QAction *compareHelp = addCommand(PopCompare, history, "Help1", tr("Help"), key("F1"), nullptr);
    // Same replacement as for find: the default answer is removed and help opens even while the
    // step is held.
    compareHelp->disconnect(this);
    connect(compareHelp, &QAction::triggered, this, [this] { showHelp(QStringLiteral("Compare.hlp")); });
    m_sourceTab->cxGridHistorico->setPopupMenu(PopCompare);
    popTreeView = new QMenu(this);
    popTreeView->setObjectName(QStringLiteral("popTreeView"));
    addCommand(popTreeView, m_sourceTab->TreeViewJson, "CopyJSONClipboard1", tr("Copy JSON Clipboard"),
               key("Ctrl+C"), &F::CopyJSONClipboard1Click);
    // For scroll areas Qt gives this position relative to the viewport, so it is the viewport that
    // maps it to the screen.
    connect(m_sourceTab->TreeViewJson, &QWidget::customContextMenuRequested, this, [this](const QPoint &at) {
        popTreeView->popup(m_sourceTab->TreeViewJson->viewport()->mapToGlobal(at));
    });
    PopMenuGatilhos = new QMenu(this);
    PopMenuGatilhos->setObjectName(QStringLiteral("PopMenuGatilhos"));
    addCommand(PopMenuGatilhos, nullptr, "NovoGatilho1", tr("Novo Gatilho"), none, nullptr);
    addCommand(PopMenuGatilhos, nullptr, "RemoverGatilho1", tr("Remover Gatilho"), none, nullptr);
    QMenu *mark = addSubmenu(PopMenuGatilhos, "MarcarGatilhocomoInativo1", tr("Marcar Gatilho"));
    addCommand(mark, nullptr, "AtivarGatilho1", tr("Ativar Gatilho"), none, nullptr);
    addCommand(mark, nullptr, "InativarGatilho1", tr("Inativar Gatilho"), none, nullptr);
    addCommand(mark, nullptr, "AtivarTodosGatilhos1", tr("Ativar Todos Gatilhos"), none, nullptr);
    addCommand(mark, nullptr, "InativarTodosGatilhos1", tr("Inativar Todos Gatilhos"), none, nullptr);
    addCommand(PopMenuGatilhos, nullptr, "DuplicarGatilho1", tr("Duplicar Gatilho"), none, nullptr);
    addCommand(PopMenuGatilhos, nullptr, "ExecutarGatilho2", tr("Executar Gatilho"), none, nullptr);
    pmOpcoesGatilhos = new QMenu(this);
    pmOpcoesGatilhos->setObjectName(QStringLiteral("pmOpcoesGatilhos"));
    addCommand(pmOpcoesGatilhos, nullptr, "ExecutarGatilho1", tr("Executar Gatilho"), key("F9"), nullptr);
    addCommand(pmOpcoesGatilhos, nullptr, "CompilarGatilho1", tr("Compilar Gatilho"), key("Ctrl+Alt+C"), nullptr);
    addCommand(pmOpcoesGatilhos, nullptr, "VariveisdeEntrada1", tr("Variáveis de Entrada"), key("Ctrl+G"), nullptr);

    for (auto [list, menu] : {std::pair{lstBoxTablesDest, PopMemOpcoesTablesDest},
                              std::pair{lstBoxTablesOrigem, PopMenOpcoesTables}}) {
        // The init-captures are needed because a structured binding cannot be captured by its
        // plain name in C++17. Both pointers are copied, so the lambda does not depend on the
        // loop.
        connect(list, &QWidget::customContextMenuRequested, this, [list = list, menu = menu](const QPoint &at) {
            menu->popup(list->viewport()->mapToGlobal(at));
        });
    }
}

// --- What the main window calls ----------------------------------------------------------

void TfrmFrameGetSetSelTablesConv::SetTranslateGetSetTablesConv()
{
    // The texts the table gives differ from the layout in two places.
    action(QStringLiteral("ConfigurarCampos1"))->setText(tr("Executar Script"));
    action(QStringLiteral("VisualizarDadosTabelaDest"))->setText(tr("Visualizar dados tabela"));
    btnSQLEditor->setToolTip(QStringLiteral("O SQL Editor pode ser usado para visualizar, editar e executar consultas,\n"
                                            "tanto na base de dados de origem quanto destino."));
    btnAtualizar->setToolTip(QStringLiteral("Atualizar as listas de tabelas de origem e destino."));
    btnDataPump->setToolTip(QStringLiteral("Relacionar as tabelas de destino às tabelas de origem de mesmo nome "
                                           "(Ctrl: somente tabelas com dados)."));
    m_fieldTab->endHelpMode();
}

// Covers the open row edit, an open field row, source text changed or formatted but not saved, and
// the trigger editor. Formatting has its own mark beside the editor's modified flag, so testing
// isModified() alone is not enough. Without a data module nothing can be pending.
bool TfrmFrameGetSetSelTablesConv::hasPendingEdits() const
{
    if (!DMTolvaren())
        return false;
    const TMemTable::State fieldState = fields().GetState();
    return rowEditing() || fieldState == TMemTable::State::Edit ||
           fieldState == TMemTable::State::Insert ||
           (hasRows() && (cxDBMemEditorSQL->isModified() || m_sourceFormatted)) ||
           m_triggerTab->hasPendingEdit();
}

// Saves in a fixed order: trigger, field row, source text, then whatever edit is still open on the
// table row. False keeps the user in the step, either because a save was aborted or failed or
// because the row has no target name. What was posted before the failure stays posted.
bool TfrmFrameGetSetSelTablesConv::leaveStep()
{
    if (!DMTolvaren())
        return true;
    TProjectTableRules &rules = DMTolvaren()->ProjectTables();
    try {
        m_triggerTab->leave();
        TMemTable &fieldRows = fields();
        if (fieldRows.GetState() == TMemTable::State::Edit ||
            fieldRows.GetState() == TMemTable::State::Insert)
            fieldRows.Post();
        // The source text typed on tab 2 goes with its row, as the save of tab 2 writes it.
        if (hasRows() && !currentRowFinished() &&
            (cxDBMemEditorSQL->isModified() || m_sourceFormatted)) {
            // Checked before saving, since source text may not be stored for a row without a
            // target table. The text stays in the editor and the edit stays open, so the user can
            // go back and fill in the name.
            if (tables().FieldValue(kDestino).toString().trimmed().isEmpty()) {
                showWarning(tr("Obrigatório informar a tabela de destino. Processo Abortado."));
                return false;
            }
            saveSourceText();
            FieldMapStale = true;
            m_sourceFormatted = false;
        }
        // Reached with an open edit when another column or the delete condition was changed, for
        // example the finished mark. saveSourceText has closed the edit if it ran. The mark is
        // cleared first so that this post does not count as a change of the source text.
        if (rowEditing()) {
            rules.SourceSqlChanged = false;
            tables().Post();
        }
    } catch (const Abort &) {
        return false;
    } catch (const Error &error) {
        showError(error.message());
        return false;
    }
    return true;
}

// The first argument is not used. Lists load again for another project or when they are empty;
// rows load again also when the user comes from an earlier step or the table is not open.
// Otherwise what is in memory is kept, including rows already mapped.
void TfrmFrameGetSetSelTablesConv::enterStep(bool, bool fromEarlierStep)
{
    LastTabLeft = 0;
    const CurrentConnections &c = current();
    applyVisibility(mappingFrameAdjustments(c.SourceEngineName, c.TargetEngineName));
    const int project = c.CurrentProjectId;
    startListLoads(project != m_loadedProject || lstBoxTablesOrigem->count() == 0,
                   project != m_loadedProject || lstBoxTablesDest->count() == 0);
    // Must be taken before m_loadedProject is overwritten on the next line; afterwards the
    // comparison would be false for every project.
    const bool otherProject = project != m_loadedProject;
    m_loadedProject = project;
    cxPgControl->setCurrentWidget(TbSheetDestino);
    SetAtualizaTipoExec();
    atualizarColsGrid();
    if (fromEarlierStep || otherProject || !tables().Active()) {
        // The rows of another project never show while this one's are read.
        if (otherProject)
            replaceRows([](TProjectTableRules &rules) { rules.clearTables(); });
        startRowsLoad();
    } else if (ListTabelasSel && ListTabelasSel->isEmpty()) {
        guarded([this] { reloadListTabelasSel(); });
    }
}

// The exchange makes a second call harmless: it finds the mark already down and does not release
// the counter twice. A result that arrives later is ignored by listLoaded for the same reason.
void TfrmFrameGetSetSelTablesConv::dropListLoad(int side)
{
    if (std::exchange(m_listPending[side], false)) {
        (side == 0 ? lblCarregandoOrigem : lblCarregandoDest)->hide();
        finishListLoad();
    }
}

// Releases one load and runs the queued work when none is left. A full refresh, for instance,
// counts to 4: its own hold, two lists and the rows; the fourth release runs the queue. The
// greater-than-zero test keeps the counter from going negative.
void TfrmFrameGetSetSelTablesConv::finishListLoad()
{
    if (m_loadsPending > 0 && --m_loadsPending == 0) {
        // The queue is emptied before it runs, because queued work may start new loads and append
        // new entries. relateLoadedTables does so through finishRelating; those entries wait for
        // the next time the counter reaches zero.
        const QList<std::function<void()>> pending = std::exchange(m_afterLoad, {});
        for (const auto &next : pending)
            next();
    }
}

// One release is enough even if load() was called several times, because startRowsLoad adds to the
// counter only when no read is running.
void TfrmFrameGetSetSelTablesConv::dropRowsLoad()
{
    if (m_rowsLoader->isLoading()) {
        m_rowsLoader->drop();
        finishListLoad();
    }
}

// Pending loads are dropped before the lists are cleared, so a late answer for the old project
// cannot fill them. The empty lists then make enterStep load both sides again, even if the same
// project was chosen.
void TfrmFrameGetSetSelTablesConv::projectSelected()
{
    dropListLoad(0);
    dropListLoad(1);
    dropRowsLoad();
    lstBoxTablesOrigem->clear();
    lstBoxTablesDest->clear();
    if (ListTabelasSel)
        ListTabelasSel->clear();
    m_mappedKeys.clear();
    FieldMapStale = true;
}

// The list shown came from the previous connection of this side. Emptying it is what makes
// enterStep read it again; the other side is left alone.
void TfrmFrameGetSetSelTablesConv::sideConnected(TTypeConnection side)
{
    const int index = side == tcOrigem ? 0 : 1;
    dropListLoad(index);
    (index == 0 ? lstBoxTablesOrigem : lstBoxTablesDest)->clear();
}

void TfrmFrameGetSetSelTablesConv::toggleListPanels()
{
    // One panel decides for all three, so they cannot drift apart. isHidden() reports an explicit
    // hide, whereas isVisible() would also be false when a parent is not on the screen.
    const bool show = grpTabelasDest->isHidden();
    grpTabelasDest->setVisible(show);
    grpTabelasOrigem->setVisible(show);
    pnlOpcoes->setVisible(show);
}

void TfrmFrameGetSetSelTablesConv::setVariablesButtonVisible(bool visible)
{
    btnManutVar->setVisible(visible);
}

QObject *TfrmFrameGetSetSelTablesConv::control(const QString &name) const
{
    // Menu actions win over widgets of the same name. The result is null when neither exists.
    if (QAction *a = m_actions.value(name))
        return a;
    return findChild<QObject *>(name);
}

QAction *TfrmFrameGetSetSelTablesConv::action(const QString &name) const
{
    return m_actions.value(name);
}

// Asks in the same order in which applyVisibility sets: tab, action, widget. For widgets
// isHidden() is used, so a control on a page that is not in front still counts as visible. An
// unknown name gives false.
bool TfrmFrameGetSetSelTablesConv::isControlVisible(const QString &name) const
{
    const int tab = m_tabNames.indexOf(name);
    if (tab >= 0)
        return cxPgControl->isTabVisible(cxPgControl->indexOf(findChild<QWidget *>(name)));
    if (QAction *a = action(name))
        return a->isVisible();
    const QWidget *w = findChild<QWidget *>(name);
    return w && !w->isHidden();
}

// Each name is tried as a tab, then as a menu action, then as a widget; a name that matches
// nothing is skipped without a message.
void TfrmFrameGetSetSelTablesConv::applyVisibility(const QList<QPair<QString, bool>> &visibility)
{
    for (const auto &[name, visible] : visibility) {
        if (m_tabNames.contains(name)) {
            cxPgControl->setTabVisible(cxPgControl->indexOf(findChild<QWidget *>(name)), visible);
            continue;
        }
        if (QAction *a = action(name)) {
            a->setVisible(visible);
            // Disabling goes with hiding, so that the key bound to the command does nothing while
            // the item is not offered.
            a->setEnabled(visible);
            continue;
        }
        if (QWidget *w = findChild<QWidget *>(name))
            w->setVisible(visible);
    }
}

// The execution modes on offer depend on the target engine, so this must run again after the
// target changes; enterStep does it on entry.
void TfrmFrameGetSetSelTablesConv::SetAtualizaTipoExec()
{
    QList<QPair<QString, QVariant>> items;
    for (const ExecutionModeChoice &choice : executionModeChoices(current().TargetEngineName))
        items.append({choice.text, choice.value});
    gridTabSelect->setLookupItems(kTpExec, items);
}

void TfrmFrameGetSetSelTablesConv::atualizarColsGrid()
{
    const QString target = current().TargetEngineName.trimmed();
    const bool sqlServer = target == QLatin1String("SQLServer");
    using Editor = TDataGrid::Editor;
    // Position counts here: the lookup items are added to columns[2], the execution mode. A column
    // inserted before it means changing that index as well.
    QList<TDataGrid::Column> columns{
        gridColumn(kDestino, tr("Tabela de Destino"), 33, Editor::Text, !mappingTargetColumnEditable(target)),
        gridColumn(QStringLiteral("ZARN_CONVERSAO_ORDEM"), tr("Ordem de Conversão"), 12),
        gridColumn(kTpExec, tr("Tipo Execução"), 40, Editor::Lookup),
        gridColumn(kVerificado, tr("Finalizado?"), 1, Editor::CheckBox)};
    for (const ExecutionModeChoice &choice : executionModeChoices(target))
        columns[2].lookup.append({choice.text, choice.value});
    // These two columns exist for SQL Server targets only and are appended, which leaves the index
    // used above valid.
    if (sqlServer)
        columns << gridColumn(QStringLiteral("ZARN_CONVERSAO_TABELAS_DIS_PK"), tr("Desativar Seq?"), 1, Editor::CheckBox)
                << gridColumn(QStringLiteral("ZARN_CONVERSAO_TABELAS_DIS_FK"), tr("Desativar FK?"), 1, Editor::CheckBox);
    // Rows typed from the keyboard are for file and document targets, whose names the user
    // writes; database targets take their rows from the lists.
    gridTabSelect->setAllowInsert(mappingTargetColumnEditable(target));
    if (gridTabSelect->table() != &tables())
        gridTabSelect->setTable(&tables());
    gridTabSelect->setColumns(columns);
}

// --- The project's rows ------------------------------------------------------------------

TMemTable &TfrmFrameGetSetSelTablesConv::tables() const
{
    // Getting the table also installs the BeforePost hook on the first call, which may come from a
    // const method; hence the const_cast. Use this accessor and not the data module directly
    // wherever rows are posted, or posts made before the first call would not raise FieldMapStale.
    TMemTable &rows = DMTolvaren()->ProjectTables().cdsConvTabelas();
    if (!m_hooked) {
        auto *self = const_cast<TfrmFrameGetSetSelTablesConv *>(this);
        self->m_hooked = true;
        // Kept for the destructor, which puts it back. The lambda below holds its own copy, so the
        // earlier hook still runs if the frame has gone; the QPointer is then null and the frame's
        // part is skipped.
        self->m_previousBeforePost = rows.BeforePost;
        // A row about to be written makes the execution step read its lists again and the
        // field map stale.
        QPointer<TfrmFrameGetSetSelTablesConv> frame(self);
        auto previous = rows.BeforePost;
        rows.BeforePost = [frame, previous](TMemTable &table) {
            if (frame) {
                if (frame->clearExecutionLists)
                    frame->clearExecutionLists();
                FieldMapStale = true;
            }
            if (previous)
                previous(table);
        };
    }
    return rows;
}

TMemTable &TfrmFrameGetSetSelTablesConv::fields() const
{
    return DMTolvaren()->ProjectTables().cdsCampos();
}

bool TfrmFrameGetSetSelTablesConv::hasRows() const
{
    // Active() comes first because a table that is not open has no rows to ask about.
    return tables().Active() && !tables().IsEmpty();
}

// 0 stands for "no row". Callers compare with 0 before they query, delete or open a window for the
// table.
int TfrmFrameGetSetSelTablesConv::currentTableId() const
{
    return hasRows() ? tables().FieldValue(kTableId).toInt() : 0;
}

QString TfrmFrameGetSetSelTablesConv::currentTargetName() const
{
    // An open edit counts as well, so a name already set in a new row can be read before its first
    // post, when hasRows() may still be false.
    return hasRows() || rowEditing() ? tables().FieldValue(kDestino).toString().trimmed() : QString();
}

bool TfrmFrameGetSetSelTablesConv::currentRowFinished() const
{
    return (hasRows() || rowEditing()) && tables().FieldValue(kVerificado).toString().trimmed() == QLatin1String("S");
}

bool TfrmFrameGetSetSelTablesConv::rowEditing() const
{
    // Asks the data module directly, which tests the state without installing the post hook.
    const TMemTable::State state = DMTolvaren()->ProjectTables().cdsConvTabelas().GetState();
    return state == TMemTable::State::Edit || state == TMemTable::State::Insert;
}

void TfrmFrameGetSetSelTablesConv::startRowsLoad()
{
    // The worker thread needs connection settings from which to open its own connection, as a Qt
    // SQL connection may be used only in the thread that created it. Without them the rows are
    // read at once, and the pending counter is not touched.
    const auto repository = connectionDescription(repositoryConnection().connectionName());
    if (!repository) {
        // Nothing to open a connection of the worker's own from: the rows are read here.
        replaceRows([](TProjectTableRules &rules) { rules.openTables(current().CurrentProjectId); });
        return;
    }
    // A newer request replaces the one in progress, so a running read keeps the single count it
    // already has. Adding another here would leave the counter above zero and the queued work
    // waiting.
    if (!m_rowsLoader->isLoading())
        ++m_loadsPending;
    // Snapshot of the write counter, compared when the rows arrive to notice saves and deletes
    // made in the meantime.
    m_rowWritesAtLoad = DMTolvaren()->ProjectTables().tableWrites();
    m_rowsLoader->load(*repository, current().CurrentProjectId);
}

void TfrmFrameGetSetSelTablesConv::rowsLoaded(int projectId, const std::shared_ptr<TMemTable> &rows)
{
    if (projectId == current().CurrentProjectId) {
        // If the counter was 7 when the read began and is 8 now, the rows just read may lack that
        // write, and taking them would bring back the old state. They are discarded and read
        // again. The new read starts before finishListLoad, so the count it takes is in place
        // before the old one is released.
        if (DMTolvaren()->ProjectTables().tableWrites() != m_rowWritesAtLoad)
            startRowsLoad(); // a row was saved or deleted while these were read
        else
            replaceRows([&rows](TProjectTableRules &rules) { rules.takeTables(*rows); });
    }
    // Runs for rows of another project too: they are not shown, but their count has to be released
    // or the buttons would stay locked.
    finishListLoad();
}

void TfrmFrameGetSetSelTablesConv::rowsFailed(const QString &message)
{
    showError(tr("Ocorreu o Seguinte Erro: ") + message);
    finishListLoad();
}

// Common path for replacing the contents of the table, whether by clearing, reading or taking
// loaded rows. An open edit is cancelled first because its row is about to disappear; the editors
// and mapped names are refreshed after the fill. Errors are shown here and do not reach the
// caller.
void TfrmFrameGetSetSelTablesConv::replaceRows(const std::function<void(TProjectTableRules &)> &fill)
{
    guarded([&] {
        if (rowEditing())
            tables().Cancel();
        fill(DMTolvaren()->ProjectTables());
        showRows();
    });
}

void TfrmFrameGetSetSelTablesConv::showRows()
{
    // The table is attached before the columns are set, and the editors are loaded after that,
    // from the row that is then current.
    gridTabSelect->setTable(&tables());
    atualizarColsGrid();
    loadRowEditors();
    reloadListTabelasSel();
}

void TfrmFrameGetSetSelTablesConv::reloadListTabelasSel()
{
    // cdsConvTabelas holds every row of the project: the mapped names are taken from it, with
    // no repository round trip after every row added.
    QStringList names;
    TMemTable &rows = tables();
    if (rows.Active()) {
        const int field = rows.FieldIndex(kDestino);
        // Reads by index, so the current row of the table, and with it the grid and the editors,
        // stays where it is.
        for (int row = 0; row < rows.RecordCount(); ++row)
            names << rows.valueAt(row, field).toString().trimmed();
    }
    if (ListTabelasSel)
        *ListTabelasSel = names;
    // Keys are built with the target engine's rules and compared with keys built the same way in
    // the list delegate. Storing the plain names would miss tables whose stored name is written
    // differently, for example with quotes.
    m_mappedKeys.clear();
    const QString target = current().TargetEngineName;
    for (const QString &name : names)
        m_mappedKeys.insert(tableNameKey(target, name));
    // Items ask for their mapped state while painting, so a repaint is the whole update.
    lstBoxTablesDest->viewport()->update();
}

// --- The table lists ---------------------------------------------------------------------

QString TfrmFrameGetSetSelTablesConv::itemTableName(const QListWidgetItem *item)
{
    if (!item)
        return {};
    // The item keeps the SQL name in a role of its own, because its text is meant for reading and
    // can carry more than the name, such as a record count. The text is used when the role is
    // empty.
    const QString name = item->data(TTableListBox::SqlNameRole).toString();
    return name.isEmpty() ? listItemTableName(item->text()) : name;
}

// The name as the user sees it, without what may follow it in the text. File and document lookups
// use this one, and SQL uses itemTableName.
QString TfrmFrameGetSetSelTablesConv::itemDisplayName(const QListWidgetItem *item)
{
    return item ? listItemTableName(item->text()) : QString();
}

bool TfrmFrameGetSetSelTablesConv::isLoadingLists() const
{
    return m_loadsPending > 0;
}

// Each side is prepared inside its own try, so a failure on the source is reported and the target
// still loads. The settings are read at the first side that needs them and reused by the other; if
// that read fails, the second side tries it again.
void TfrmFrameGetSetSelTablesConv::startListLoads(bool source, bool target)
{
    if (!source && !target)
        return;
    // Both sides share one read of the settings table.
    std::optional<MetadataSettings> settings;
    for (int side : {0, 1}) {
        if (side == 0 ? !source : !target)
            continue;
        QListWidget *list = side == 0 ? lstBoxTablesOrigem : lstBoxTablesDest;
        list->clear();
        TableListRequest request;
        try {
            if (!settings)
                settings = currentTableListSettings();
            request = currentTableListRequest(side, settings);
        } catch (const Error &error) {
            showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
            continue;
        }
        startListLoad(request);
    }
}

void TfrmFrameGetSetSelTablesConv::startListLoad(const TableListRequest &request)
{
    const int side = request.side;
    QLabel *loading = side == 0 ? lblCarregandoOrigem : lblCarregandoDest;
    // With both sides pending the counter is 2. Reloading one takes it to 1 and back to 2 on the
    // next lines, so the replaced load does not leave a count that nobody releases.
    if (m_listPending[side])
        --m_loadsPending; // the newer load replaces the older one, and the clear its filling
    m_listPending[side] = true;
    ++m_loadsPending;
    loading->show();
    m_loader->load(request);
}

void TfrmFrameGetSetSelTablesConv::listLoaded(int side, const QStringList &names)
{
    // The mark is down when the load was dropped by a project or connection change; its names must
    // not reach the list. It stays up past this point, until listFilled.
    if (!m_listPending[side])
        return;
    const QString engine = side == 0 ? current().SourceEngineName : current().TargetEngineName;
    auto *list = static_cast<TTableListBox *>(side == 0 ? lstBoxTablesOrigem : lstBoxTablesDest);
    // The side's load ends when the list has every item (listFilled).
    list->setTables(names, [&engine](const QString &name) { return displayTableName(engine, name); });
}

void TfrmFrameGetSetSelTablesConv::listFilled(int side)
{
    // Clearing a list can also report it as filled. With no load pending the signal is ignored, so
    // the counter is released once for each load.
    if (!std::exchange(m_listPending[side], false))
        return;
    (side == 0 ? lblCarregandoOrigem : lblCarregandoDest)->hide();
    if (side == 1)
        lstBoxTablesDest->viewport()->update();
    finishListLoad();
}

void TfrmFrameGetSetSelTablesConv::listFailed(int side, const QString &message)
{
    // The failed side counts as finished. Without this release the queued work, including
    // unlocking the buttons, would not run.
    if (!std::exchange(m_listPending[side], false))
        return;
    (side == 0 ? lblCarregandoOrigem : lblCarregandoDest)->hide();
    showError(tr("Ocorreu o Seguinte Erro: ") + message);
    finishListLoad();
}

// Reloads both lists and the rows, then runs `done` once everything has arrived. The work is
// queued before a load starts, so a load that ends at once cannot pass it by.
void TfrmFrameGetSetSelTablesConv::RefreshTableLists(std::function<void()> done)
{
    // When another action already holds the buttons, this refresh leaves them to it and does not
    // unlock them at the end. RelateTables depends on that to stay locked between the refresh and
    // its own work.
    const bool holding = !m_busy;
    if (holding)
        TravarBtn(false);
    atualizarColsGrid();
    cxPgControl->setCurrentWidget(TbSheetDestino);
    m_afterLoad.append([this, done = std::move(done), holding] {
        // Waits for the loads because the keywords include the names in the source list.
        guarded([this] { RefreshEditorKeywords(); });
        if (holding)
            TravarBtn(true);
        if (done)
            done();
    });
    // Without this extra count the first load to finish could bring the counter to zero while the
    // others have not started. If no load starts, the release at the end runs the queue
    // immediately.
    ++m_loadsPending; // held until every load has started
    startListLoads(true, true);
    startRowsLoad();
    finishListLoad();
}

// Selects the first item whose text begins with what was typed, ignoring case. Single selection
// makes the match replace an earlier multiple selection; a mouse press in the list brings extended
// selection back through eventFilter. Empty text leaves the selection as it is.
void TfrmFrameGetSetSelTablesConv::searchList(QListWidget *list, const QString &text)
{
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    if (text.isEmpty())
        return;
    for (int row = 0; row < list->count(); ++row) {
        QListWidgetItem *item = list->item(row);
        if (item->text().startsWith(text, Qt::CaseInsensitive)) {
            list->setCurrentItem(item);
            list->scrollToItem(item);
            return;
        }
    }
}

// Walks the rows so that the result follows the order of the list, not the order of the clicks.
// Items with a blank name are left out, so callers need not test for them.
QList<QListWidgetItem *> TfrmFrameGetSetSelTablesConv::selectedItems(QListWidget *list) const
{
    QList<QListWidgetItem *> items;
    for (int row = 0; row < list->count(); ++row) {
        if (list->item(row)->isSelected() && !itemTableName(list->item(row)).trimmed().isEmpty())
            items << list->item(row);
    }
    return items;
}

bool TfrmFrameGetSetSelTablesConv::requireSelection(QListWidget *list, const QString &warning)
{
    QListWidgetItem *item = list->currentItem();
    // With extended selection the current item can be unselected, for example by a Ctrl+click on
    // it. Testing currentItem() alone would act on a table that does not look chosen.
    if (item && item->isSelected())
        return true;
    showWarning(warning);
    list->setFocus();
    return false;
}

// Stores the name quoted by the target engine's rules and the project's settings. The list of
// mapped names is left to the caller, so that a drop of many tables refreshes it once.
void TfrmFrameGetSetSelTablesConv::addTargetRow(const QString &name)
{
    const QString stored = QuoteIdentifier(name, current().TargetEngineName, targetNameSettings()).trimmed();
    TMemTable &rows = tables();
    rows.Append();
    try {
        rows.SetFieldValue(kDestino, stored);
        rows.Post();
    } catch (...) {
        // The appended row is taken back when a check refuses it, and the error goes on to the
        // caller. The state is tested because the failure may have come after the edit had already
        // ended.
        if (rowEditing())
            rows.Cancel();
        throw;
    }
}

void TfrmFrameGetSetSelTablesConv::AddTargetTableRow()
{
    QListWidgetItem *item = lstBoxTablesDest->currentItem();
    if (!item)
        return;
    addTargetRow(itemTableName(item));
    reloadListTabelasSel();
}

// Fills the source of the current row only if it is still blank, so a double click cannot
// overwrite a query already written. The editors are reloaded afterwards, as the row did not
// change and no row signal will do it.
void TfrmFrameGetSetSelTablesConv::attachSourceTable(QListWidgetItem *item)
{
    if (!item || !hasRows())
        return;
    TMemTable &rows = tables();
    if (!rows.FieldValue(kOrigem).toString().trimmed().isEmpty())
        return;
    rows.Edit();
    rows.SetFieldValue(kOrigem, itemTableName(item).trimmed());
    try {
        rows.Post();
    } catch (...) {
        rows.Cancel();
        throw;
    }
    loadRowEditors();
}

// Posts the rows one by one. If the third of five names fails, the first two stay, the third is
// cancelled and the last two are not tried.
void TfrmFrameGetSetSelTablesConv::addDocumentRowsFromSource(const QStringList &names)
{
    const CurrentConnections &c = current();
    for (const QString &name : names) {
        const DocumentRowFromSource row = documentRowFromSource(
            c.SourceEngineName, c.TargetEngineName, c.TargetEngineVersion, displayTableName(c.SourceEngineName, name), name);
        TMemTable &rows = tables();
        rows.Append();
        try {
            rows.SetFieldValue(kDestino, row.targetName.trimmed());
            rows.SetFieldValue(kOrigem, row.sourceText);
            rows.Post();
        } catch (...) {
            if (rowEditing())
                rows.Cancel();
            throw;
        }
    }
}

void TfrmFrameGetSetSelTablesConv::dropOnGrid(QDropEvent *event)
{
    int side = -1;
    QStringList names;
    if (!TTableListBox::decodeTables(event->mimeData(), side, names))
        return;
    // Reached only for drags that carry table names; others are left to whoever handles them next.
    event->acceptProposedAction();
    guarded([&] {
        if (side == 1) {
            for (const QString &name : names)
                addTargetRow(name);
        } else if (isDocumentTarget(current().TargetEngineName)) {
            addDocumentRowsFromSource(names);
        } else {
            // Leaves only the lambda: source tables dropped on a database target add nothing here.
            return;
        }
    });
    // A separate guarded() call, so the names added before a failure are still marked as mapped in
    // the target list.
    guarded([this] { reloadListTabelasSel(); });
}

void TfrmFrameGetSetSelTablesConv::dropOnTargetList(QDropEvent *event)
{
    int side = -1;
    QStringList names;
    // Target tables dropped back on their own list are not handled; side 0 means that they were
    // dragged from the source list.
    if (!TTableListBox::decodeTables(event->mimeData(), side, names) || side != 0)
        return;
    event->acceptProposedAction();
    if (current().TargetEngineName.trimmed() == QLatin1String("CSV"))
        return;
    // The dragged source tables are the selected ones: they are made on the target as
    // "Criar Tabelas" makes them, Ctrl at the drop asking for tables with rows only.
    m_ddlCommands->start(TargetDdlCommand::CreateTables, false,
                         event->modifiers() & Qt::ControlModifier);
}

// --- Tabs --------------------------------------------------------------------------------

void TfrmFrameGetSetSelTablesConv::leaveTab(QWidget *tab)
{
    // Saves what belongs to the tab being left and records it. An edited source text is not posted
    // here: tabChanged asks the user about it afterwards and needs the edit still open.
    TProjectTableRules &rules = DMTolvaren()->ProjectTables();
    if (tab == TbSheetDestino) {
        if (LastTabLeft != 1 && rowEditing() && !currentRowFinished()) {
            rules.SourceSqlChanged = false;
            tables().Post();
        }
        LastTabLeft = 0;
    } else if (tab == TbSheetSQLTabOrigem) {
        LastTabLeft = 1;
    } else if (tab == TbSheetMapCampos) {
        LastTabLeft = 2;
    } else if (tab == TbSheetGatilhos) {
        m_triggerTab->leave();
    } else if (tab == tbSheetCondicaoLimpar) {
        // What was typed as the condition is kept when the user moves on.
        if (rowEditing())
            tables().Post();
    }
}

// Runs after the tab widget has already switched, so it works from the remembered page. The steps
// are ordered: leave the old tab, close helper windows, save a finished row, settle the source
// text and only then prepare the new tab. An exception skips the remaining steps but not the final
// update of m_shownTab.
void TfrmFrameGetSetSelTablesConv::tabChanged(int index)
{
    // Switches made by this code raise the flag and are ignored here; otherwise they would start
    // the whole sequence again.
    if (m_switching)
        return;
    QWidget *from = m_shownTab;
    QWidget *to = cxPgControl->widget(index);
    auto show = [this](QWidget *tab) {
        m_switching = true;
        cxPgControl->setCurrentWidget(tab);
        m_switching = false;
    };
    TProjectTableRules &rules = DMTolvaren()->ProjectTables();
    try {
        if (from && from != to)
            leaveTab(from);
        // 1. The hint mode of the field grid ends with the tab, and the target field list
        // closes.
        m_fieldTab->endHelpMode();
        if (m_fieldsWindow)
            m_fieldsWindow->close();
        // 2. A finished row being edited is saved before another tab than the first shows.
        if (currentRowFinished() && to != TbSheetDestino && rowEditing()) {
            rules.SourceSqlChanged = false;
            tables().Post();
        }
        // 3. An edited source text is saved or given up before the user leaves tab 2.
        const bool sourceChanged = cxDBMemEditorSQL->isModified() || m_sourceFormatted;
        if (to != TbSheetSQLTabOrigem && sourceChanged && rowEditing()) {
            // A row without a target name cannot be saved, so the edit is cancelled, the editors
            // return to the stored values and the tab the user chose stays in front.
            if (tables().FieldValue(kDestino).toString().trimmed().isEmpty()) {
                showWarning(tr("Obrigatório informar a tabela de destino. Processo Abortado."));
                rules.SourceSqlChanged = false;
                m_sourceFormatted = false;
                tables().Cancel();
                loadRowEditors();
                m_shownTab = to;
                return;
            }
            // Brings tab 2 back so that the text is visible while the question about it is asked.
            // Going from tab 2 to tab 3 with a changed text therefore shows tab 3, then tab 2 with
            // the question, then tab 3 again. If the save throws, the last switch is not reached
            // and the user remains at the text.
            show(TbSheetSQLTabOrigem);
            if (askQuestion(tr("Confirma Gravar o SQL/Tabela Abaixo?"))) {
                saveSourceText();
            } else {
                rules.SourceSqlChanged = false;
                cancelSourceText();
            }
            FieldMapStale = true;
            m_sourceFormatted = false;
            show(to);
        }
        prepareTab(to);
    } catch (const Abort &) {
    } catch (const Error &error) {
        showError(error.message());
    }
    // 5. The result of a query run on tab 2 does not outlive the switch.
    m_sourceTab->closeResult();
    // Read from the widget and not from `to`, because the tab in front may be another one: tab 2
    // after a failed save, or tab 1 when prepareTab found nothing to show.
    m_shownTab = cxPgControl->currentWidget();
}

void TfrmFrameGetSetSelTablesConv::prepareTab(QWidget *tab)
{
    const bool finished = currentRowFinished();
    if (tab == TbSheetSQLTabOrigem) {
        ShowWaitMessage(tr("Aguarde Atualizando..."), QStringLiteral("A"));
        // The destructor closes the wait message at the end of this branch, also when loading the
        // keywords throws.
        struct Close
        {
            ~Close() { ShowWaitMessage(QString(), QStringLiteral("F")); }
        } close;
        // Coming from the grid, the row may be a different one, so the field map counts as stale.
        // Coming back from tab 3 it still fits, unless the source text is then changed; saving or
        // cancelling raises the mark.
        FieldMapStale = LastTabLeft == 0;
        m_sourceTab->cxPageControlSQLOrigem->setCurrentWidget(m_sourceTab->cxTabSheetEdit);
        cxDBMemEditorSQL->setReadOnlyPainted(finished);
        cxDBMemEditorSQL->setSaveKeyEnabled(!finished);
        // The editor's own save key is switched off on the line above; this takes the key out of
        // the menu as well, so a finished row does not advertise it.
        action(QStringLiteral("GravarSQL"))->setShortcut(finished ? QKeySequence() : QKeySequence(QStringLiteral("Ctrl+Alt+C")));
        if (finished)
            FieldMapStale = true;
        pnlBotoesSQL->setEnabled(hasRows() && !finished);
        // RefreshEditorKeywords clears the keywords but not the completion list, so it is emptied
        // here before being filled for the current table.
        sqlStyler().completion.clear();
        RefreshEditorKeywords();
    } else if (tab == TbSheetMapCampos) {
        m_fieldTab->prepare();
    } else if (tab == TbSheetGatilhos) {
        FieldMapStale = false;
        m_triggerTab->enter();
    } else if (tab == tbSheetCondicaoLimpar) {
        // For a target named CLIENTES the title reads "DELETE FROM CLIENTES T WHERE ", so the user
        // types only what follows WHERE.
        grpBoxDeleteFrom->setTitle(QStringLiteral("DELETE FROM ") + currentTargetName() + QStringLiteral(" T WHERE "));
        cxDBMemoCondDel->setReadOnly(finished);
        FieldMapStale = false;
    } else if (tab && tab->objectName() == QLatin1String("TabSheet_frmFromToAllTab")) {
        // Only the value mappings of the current table are shown.
        const int id = currentTableId();
        QWidget *first = nullptr;
        if (auto *pages = tab->findChild<QTabWidget *>(QStringLiteral("pgControlFromToAll"))) {
            for (int i = 0; i < pages->count(); ++i) {
                // Each page carries the id of its table in the "tag" property. Without a current
                // row the id is 0, and the second test keeps pages without a tag, which also read
                // as 0, from matching.
                const bool mine = pages->widget(i)->property("tag").toInt() == id && id != 0;
                pages->setTabVisible(i, mine);
                if (mine && !first)
                    first = pages->widget(i);
            }
            if (first)
                pages->setCurrentWidget(first);
        }
        if (!first) {
            showWarning(tr("Não à De/Para para a tabela selecionada."));
            // No page belongs to this table, so the first tab is shown again. The flag keeps this
            // switch from re-entering tabChanged, which is still running and will record the tab
            // really in front.
            m_switching = true;
            cxPgControl->setCurrentWidget(TbSheetDestino);
            m_switching = false;
        }
    }
}

// The caption and the stale mark follow the row only while the grid's tab is in front. The editors
// are reloaded in every case, as they must show the current row.
void TfrmFrameGetSetSelTablesConv::currentRowChanged()
{
    if (cxPgControl->currentWidget() == TbSheetDestino) {
        if (showProjectCaption && hasRows())
            showProjectCaption(wizardState().SelectedProjectCaption + QStringLiteral(" - ") +
                               tr("Trabalhando Tabela: (%1)").arg(currentTargetName()));
        FieldMapStale = true;
    }
    loadRowEditors();
}

// The flag must stay up while the texts are set: both editors report a change, and without it
// merely moving to another row would open an edit on that row. Without rows the editors are
// emptied and made read-only, as they are read-only for a finished row.
void TfrmFrameGetSetSelTablesConv::loadRowEditors()
{
    m_loadingEditors = true;
    const bool rows = hasRows();
    cxDBMemEditorSQL->setPlainText(rows ? tables().FieldValue(kOrigem).toString() : QString());
    cxDBMemoCondDel->setPlainText(rows ? tables().FieldValue(kCondicao).toString() : QString());
    m_sourceFormatted = false;
    const bool finished = currentRowFinished();
    cxDBMemEditorSQL->setReadOnlyPainted(finished || !rows);
    pnlBotoesSQL->setEnabled(rows && !finished);
    cxDBMemoCondDel->setReadOnly(finished || !rows);
    m_loadingEditors = false;
}

// Opens the edit at the first change but does not copy the text into the row; saveSourceText does
// that. Until then the typed text exists in the editor alone, so other code must check
// isModified() before relying on the stored value.
void TfrmFrameGetSetSelTablesConv::sourceEditorEdited()
{
    if (m_loadingEditors || !hasRows() || currentRowFinished())
        return;
    if (!rowEditing())
        tables().Edit();
}

// SourceSqlChanged tells the row's rules whether this post changes the source text. It is lowered
// again on success and on failure, or the next unrelated post would be treated as such a change.
// After a failure the editor keeps its modified mark and the edit stays open, so nothing typed is
// lost.
void TfrmFrameGetSetSelTablesConv::saveSourceText()
{
    TProjectTableRules &rules = DMTolvaren()->ProjectTables();
    TMemTable &rows = tables();
    if (!rowEditing())
        rows.Edit();
    rows.SetFieldValue(kOrigem, cxDBMemEditorSQL->plainText());
    // The text the row had goes to the history as the row is saved, when it was changed.
    rules.SourceSqlChanged = cxDBMemEditorSQL->isModified() || m_sourceFormatted;
    try {
        rows.Post();
    } catch (...) {
        rules.SourceSqlChanged = false;
        throw;
    }
    rules.SourceSqlChanged = false;
    cxDBMemEditorSQL->setModified(false);
    m_sourceFormatted = false;
    FieldMapStale = true;
}

// Reloading the editors from the row is what discards the typed text; cancelling the edit alone
// would leave it on the screen.
void TfrmFrameGetSetSelTablesConv::cancelSourceText()
{
    if (rowEditing())
        tables().Cancel();
    loadRowEditors();
    FieldMapStale = true;
}

// Unlike the source text, the condition goes into the row at each change, and posting comes later
// from the button or a tab switch. An emptied memo is stored as null and not as an empty string.
void TfrmFrameGetSetSelTablesConv::conditionEdited()
{
    if (m_loadingEditors || !hasRows() || currentRowFinished())
        return;
    TMemTable &rows = tables();
    if (!rowEditing())
        rows.Edit();
    const QString text = cxDBMemoCondDel->toPlainText();
    rows.SetFieldValue(kCondicao, text.isEmpty() ? QVariant() : QVariant(text));
}

void TfrmFrameGetSetSelTablesConv::GravarSQLClick()
{
    m_sourceTab->confirmSourceText();
}

void TfrmFrameGetSetSelTablesConv::ExecutarSqlGrid()
{
    m_sourceTab->ExecutarSqlGrid();
}

void TfrmFrameGetSetSelTablesConv::FormatarSQL1Click()
{
    m_sourceTab->formatSelection();
}

// convertCase takes a number: 0 for upper case here, 1 for lower case and 2 for name case in the
// next two commands.
void TfrmFrameGetSetSelTablesConv::ConvertparaUpperCase1Click()
{
    m_sourceTab->convertCase(0);
}

void TfrmFrameGetSetSelTablesConv::ConverteparaLowerCase1Click()
{
    m_sourceTab->convertCase(1);
}

void TfrmFrameGetSetSelTablesConv::ConvertePrimeiras1Click()
{
    m_sourceTab->convertCase(2);
}

void TfrmFrameGetSetSelTablesConv::CompareSQL1Click()
{
    m_sourceTab->compareHistory();
}

void TfrmFrameGetSetSelTablesConv::CopyJSONClipboard1Click()
{
    m_sourceTab->copyJson();
}

// Shows the target fields beside the editor. The window gets the text as it stands in the editor,
// saved or not, and an earlier window is closed first so that two do not describe different rows.
void TfrmFrameGetSetSelTablesConv::MostrarCamposTabelaDestino1Click()
{
    if (!hasRows())
        return;
    if (m_fieldsWindow)
        m_fieldsWindow->close();
    m_fieldsWindow = new TfrmAuxShowFieldsTarget(window(), currentTargetName(), cxDBMemEditorSQL->plainText());
    m_fieldsWindow->show();
}

TfrmAuxShowFieldsTarget *TfrmFrameGetSetSelTablesConv::fieldsWindow() const
{
    return m_fieldsWindow;
}

void TfrmFrameGetSetSelTablesConv::fieldNameUsed(const QString &name)
{
    if (m_fieldsWindow)
        m_fieldsWindow->markUsed(name);
}

void TfrmFrameGetSetSelTablesConv::showNotes(int tag, const QString &warning)
{
    // Tag 0 is for the current table and needs its id; 1 and 2 ask for the whole project and need
    // only some row.
    if (tag == 0 ? currentTableId() == 0 : !hasRows()) {
        showWarning(warning);
        return;
    }
    TfrmAnotacoesTabelas notes(this, tables());
    notes.Tag = tag;
    execModal(notes);
}

void TfrmFrameGetSetSelTablesConv::Anotaes1Click()
{
    showNotes(0, tr("Não à Dados Disponível para Visualização das Anotações."));
}

void TfrmFrameGetSetSelTablesConv::VisualizarTodasAnotaes1Click()
{
    showNotes(1, tr("Não à Dados Disponível para Visualização das Anotações."));
}

void TfrmFrameGetSetSelTablesConv::VisualizarImprimirTodosTemposDecorridosTabelas1Click()
{
    showNotes(2, tr("Não à Dados Disponível para Visualização do Tempo Decorrido."));
}

// Gives the tabs and other command code the same error handling as the frame's own commands, since
// guarded() is local to this unit.
void TfrmFrameGetSetSelTablesConv::guardedCommand(const std::function<void()> &command)
{
    guarded(command);
}

void TfrmFrameGetSetSelTablesConv::btnComitarSQLClick()
{
    guarded([this] {
        if (rowEditing())
            tables().Post();
    });
}

void TfrmFrameGetSetSelTablesConv::btnCancelSQLClick()
{
    guarded([this] {
        if (rowEditing())
            tables().Cancel();
        // The reload runs even without an open edit, so the memo is sure to show the stored
        // condition.
        loadRowEditors();
    });
}

void TfrmFrameGetSetSelTablesConv::btnLimparSQLClick()
{
    if (!hasRows() || currentRowFinished())
        return;
    // Clearing the memo fires conditionEdited, which opens the edit and stores null. The row is
    // still to be posted, so the cancel button can bring the condition back.
    cxDBMemoCondDel->clear();
}

void TfrmFrameGetSetSelTablesConv::RefreshFieldMapping()
{
    m_fieldTab->RefreshFieldMapping();
}

// Runs the query of tab 2 as its own command would and returns the result rows. They belong to
// that tab, and tabChanged closes the result, so do not keep the pointer across a tab switch.
TMemTable *TfrmFrameGetSetSelTablesConv::sourceSampleRows()
{
    m_sourceTab->ExecutarSqlGrid();
    return m_sourceTab->resultRows();
}

void TfrmFrameGetSetSelTablesConv::RefreshEditorKeywords()
{
    const CurrentConnections &c = current();
    const QStringList sourceTables = listedTableNames(lstBoxTablesOrigem);
    TSqlStyler &styler = sqlStyler();
    // The highlighted words are those of this source: earlier loads are not piled up.
    styler.keywords.clear();
    // The target table's fields; one that cannot be read (a file or document target) only
    // adds nothing.
    auto targetFields = [&c](int, const QString &table) {
        // The lookup is made with the target connection. A failure gives an empty list, so that
        // the rest of the words still load.
        try {
            return GetSqlFieldList(c.TargetEngineName, table, 1,
                                   sideConnection(1, c.TargetEngineName, c.TargetEngineVersion), c.TargetEngineVersion);
        } catch (const Error &) {
            return QStringList();
        }
    };
    // Two passes fill the same styler: the target side with the fields of the current table and
    // the source names, then the source side. The keywords were cleared once above, so clearing
    // between the passes would lose the first. The completion lists are handed over after both.
    SetHighlighterKeywords(styler, 1, currentTargetName(), sourceTables.join(QLatin1Char('\r')), c.CurrentProjectId,
                           false, false, false, c.TargetEngineVersion, targetFields);
    SetHighlighterKeywords(styler, 0, QString(), QString(), 0, false, true, true, c.SourceEngineVersion);
    TCompletionSource::sql().setLists(styler.completion, styler.keywords, styler.tables);
}

// --- Commands ----------------------------------------------------------------------------

void TfrmFrameGetSetSelTablesConv::TravarBtn(bool enabled, Hold hold)
{
    // Disables the tool buttons and sets the mark that mayStart reads. Menu items are not
    // disabled; they are refused when triggered, with a message. Each lock needs its release on
    // every way out, and the reason given here selects the message.
    for (QPushButton *button : {btnAtualizar, btnContar, btnCriar, btnDataPump, btnExecutarScript,
                                btnManutVar, btnSQLEditor})
        button->setEnabled(enabled);
    m_busy = !enabled;
    m_hold = hold;
}

// During a count, "VisualizarDados1" may start but "ClonarTabela1" waits, and so does a caller
// that passes an empty name, such as the refresh button. While rows are being marked, or under
// another kind of hold, everything that asks is refused. The warning is shown here, so callers
// just return.
bool TfrmFrameGetSetSelTablesConv::mayStart(const QString &command)
{
    if (!m_busy && !m_marking)
        return true;
    // A count only writes the counts into the lists: what reads them again, or holds the
    // step itself, waits for it; everything else goes on.
    static const QSet<QString> waitForCount{
        QStringLiteral("RemoverTodasTabelasGridPrinc"), QStringLiteral("ClonarTabela1"),
        QStringLiteral("MenuCriarTabelaSQL"), QStringLiteral("CompararTotaldeRegistroscomaOrigem1")};
    if (!m_marking && m_hold == Hold::Count && !command.isEmpty() && !waitForCount.contains(command))
        return true;
    showWarning(m_hold == Hold::Count && !m_marking
                    ? tr("Atenção aguarde o término da contagem de registros para usar esta opção.")
                    : tr("Atenção aguarde o término do processo em andamento para usar esta opção."));
    return false;
}

void TfrmFrameGetSetSelTablesConv::btnAtualizarClick()
{
    // The empty name means an action that holds the step itself, which cannot share it with a
    // count.
    if (!mayStart(QString()))
        return;
    RefreshTableLists();
}

void TfrmFrameGetSetSelTablesConv::btnDataPumpClick()
{
    // Holding Ctrl at the click limits the action to tables with data.
    RelateTables(QApplication::keyboardModifiers() & Qt::ControlModifier);
}

void TfrmFrameGetSetSelTablesConv::SelecionarTodosMapClick()
{
    m_fieldTab->SetAllFieldsConvert(true);
}

void TfrmFrameGetSetSelTablesConv::SelecionarNenhumMapClick()
{
    m_fieldTab->SetAllFieldsConvert(false);
}

void TfrmFrameGetSetSelTablesConv::SelecionarSomenteMapeadosClick()
{
    m_fieldTab->SelectMappedFields();
}

void TfrmFrameGetSetSelTablesConv::SelecionarVarivelValorDefault1Click()
{
    m_fieldTab->SelectVariableDefault();
}

void TfrmFrameGetSetSelTablesConv::CodeImplementation1Click()
{
    m_fieldTab->CodeImplementation();
}

// 0 marks all rows finished, 1 marks none, and other values invert each row. It stops at the first
// row that cannot be saved: the ones before it keep their new state, and the error goes on to the
// caller.
void TfrmFrameGetSetSelTablesConv::markAllFinished(int how)
{
    if (!hasRows())
        return;
    TMemTable &rows = tables();
    const TBookmark position = rows.GetBookmark();
    // Keeps the grid and editors from following the cursor through the whole table; the saved
    // bookmark returns the user to the same row.
    rows.DisableControls();
    // Every row is saved with its checks, one by one: on thousands of tables that takes a
    // while, so the step is held (commands say why they wait), the wait window counts the
    // rows and the window keeps painting.
    // A count may hold the buttons already: it keeps them, and ends its hold itself.
    const bool holding = !m_busy;
    if (holding)
        TravarBtn(false);
    m_marking = true;
    cxPgControl->setEnabled(false);
    // Undoes the hold on both ways out, normal and by exception. The bookmark is restored while
    // the controls are still off, so they update once, on the right row. The buttons are released
    // only if this method took them.
    struct Restore
    {
        TfrmFrameGetSetSelTablesConv *frame;
        TMemTable &rows;
        TBookmark position;
        bool holding;
        ~Restore()
        {
            if (rows.BookmarkValid(position))
                rows.GotoBookmark(position);
            rows.EnableControls();
            ShowWaitMessage(QString(), QStringLiteral("F"));
            frame->cxPgControl->setEnabled(true);
            frame->m_marking = false;
            if (holding)
                frame->TravarBtn(true);
        }
    } restore{this, rows, position, holding};
    const int total = rows.RecordCount();
    int done = 0;
    QElapsedTimer sincePaint;
    sincePaint.start();
    rows.First();
    while (!rows.Eof()) {
        // The message is refreshed at most every 50 milliseconds, so updating it does not cost
        // more than the work. A run shorter than that shows no wait window.
        if (sincePaint.elapsed() >= 50) {
            ShowWaitMessage(tr("Aguarde Atualizando Tabelas... (%1 de %2)").arg(done).arg(total),
                            QStringLiteral("A"));
            sincePaint.restart();
        }
        ++done;
        const QString now = rows.FieldValue(kVerificado).toString().trimmed();
        QString next;
        switch (how) {
        case 0:
            next = QStringLiteral("S");
            break;
        case 1:
            next = QStringLiteral("N");
            break;
        default:
            // Anything but "S" counts as not finished, so an empty mark becomes "S".
            next = now == QLatin1String("S") ? QStringLiteral("N") : QStringLiteral("S");
            break;
        }
        rows.Edit();
        rows.SetFieldValue(kVerificado, next);
        try {
            rows.Post();
        } catch (...) {
            // Ends the refused edit before the error leaves, so the cursor can be moved back by
            // the destructor above.
            rows.Cancel();
            throw;
        }
        rows.Next();
    }
}

// With an id above 0 only that table's settings are counted; 0 counts those of the whole project.
// A query that returns no row counts as none.
int TfrmFrameGetSetSelTablesConv::projectFromToCount(int tableId) const
{
    QString sql = QStringLiteral("SELECT COUNT(*) FROM ZARN_FROMTO_SETTINGS WHERE ZARN_CONVERSAO_ID = ?");
    QVariantList params{current().CurrentProjectId};
    if (tableId > 0) {
        sql += QStringLiteral(" AND ZARN_CONVERSAO_TABELAS_ID = ?");
        params << tableId;
    }
    QSqlQuery query = runRepositoryQuery({}, sql, params);
    return query.next() ? query.value(0).toInt() : 0;
}

// Refuses a finished row, asks once, and asks a second time only if value mappings hang on the
// table. No change is made before the last question is answered.
void TfrmFrameGetSetSelTablesConv::RemoverDados1Click()
{
    if (!hasRows()) {
        showWarning(tr("Não há dados para ser Excluído."));
        return;
    }
    if (currentRowFinished()) {
        showWarning(tr("Atenção não pode-se excluir uma tabela com o Status de \"Finalizado\" marcado. "
                       "Desmarque a opção e repita a operação."));
        return;
    }
    if (!askQuestion(
            tr("Deseja Realmente Excluir a Conversão da Tabela: [%1]?").arg(currentTargetName())))
        return;
    if (projectFromToCount(currentTableId()) > 0 &&
        !askQuestion(tr("Atenção existem configurações de De/Para para a tabela selecionada. Deseja "
                        "realmente excluir a tabela selecionada?")))
        return;
    TMemTable &rows = tables();
    // An edit open on the row is given up first; the row is going away, and its pending values
    // need not pass the post checks.
    if (rowEditing())
        rows.Cancel();
    rows.Delete();
    reloadListTabelasSel();
    loadRowEditors();
}

void TfrmFrameGetSetSelTablesConv::RemoverTodasTabelasGridPrincClick()
{
    if (!hasRows()) {
        showWarning(tr("Não há dados para ser Excluído."));
        return;
    }
    TMemTable &rows = tables();
    if (rowEditing())
        rows.Cancel();
    // The whole table is checked before the first delete, so one finished row stops the command
    // with nothing removed.
    for (int row = 0; row < rows.RecordCount(); ++row) {
        const int finishedField = rows.FieldIndex(kVerificado);
        if (rows.valueAt(row, finishedField).toString().trimmed() == QLatin1String("S")) {
            showWarning(tr("Atenção não pode-se excluir as tabelas com o Status de \"Finalizado\" marcado. "
                           "Desmarque a opção e repita a operação."));
            return;
        }
    }
    if (!askQuestion(tr("Deseja Realmente Excluir Todas Tabelas a Serem Migradas?")))
        return;
    if (projectFromToCount(0) > 0 &&
        !askQuestion(tr("Atenção existem configurações de De/Para ao prosseguir irá remotor todas as "
                        "configurações de De/Para e as tabelas. Deseja realmente excluir todas as tabelas.?")))
        return;
    TravarBtn(false);
    // Releases the buttons and closes the wait message if a delete throws. Rows removed up to then
    // stay removed.
    struct Release
    {
        TfrmFrameGetSetSelTablesConv *frame;
        ~Release()
        {
            ShowWaitMessage(QString(), QStringLiteral("F"));
            frame->TravarBtn(true);
        }
    } release{this};
    ShowWaitMessage(tr("Iniciando Processo..."), QStringLiteral("A"));
    rows.First();
    // Works on the current row until none is left, relying on Delete to move the cursor to a
    // remaining row. Each delete passes through the table's own rules, which clearing the table at
    // once would not do.
    while (!rows.IsEmpty()) {
        ShowWaitMessage(tr("Removendo %1").arg(currentTargetName()), QStringLiteral("A"));
        rows.Delete();
    }
    // Closed here already so that the wait message does not lie over the information window; the
    // destructor's second call comes after it.
    ShowWaitMessage(QString(), QStringLiteral("F"));
    reloadListTabelasSel();
    loadRowEditors();
    showInformation(tr("Processo Executado Com Sucesso."));
}

void TfrmFrameGetSetSelTablesConv::ClonarTabela1Click()
{
    if (currentTableId() == 0) {
        showWarning(tr("Não à Dados Disponível Ser Copiado a Tabela."));
        return;
    }
    // The copy is written to the repository, not to the rows in memory, so the refresh is needed
    // for it to appear.
    InsertConversionTable(current().CurrentProjectId, currentTableId());
    RefreshTableLists();
}

void TfrmFrameGetSetSelTablesConv::CopiarTabelaparaConverso1Click()
{
    if (currentTableId() == 0) {
        showWarning(tr("Não à Dados Disponível Ser Copiado a Tabela."));
        return;
    }
    copyTableToProjects(window(), currentTableId(), currentTargetName());
}

void TfrmFrameGetSetSelTablesConv::LocalizarTabela1Click()
{
    QString typed;
    // Cancelling, a blank text and a project without rows all end quietly.
    if (!askText(tr("Localizar"), tr("Tabela:"), typed) || typed.trimmed().isEmpty() || !hasRows())
        return;
    // The names are compared as the user reads them, quotes left aside.
    TMemTable &rows = tables();
    const QString engine = current().TargetEngineName;
    const int field = rows.FieldIndex(kDestino);
    for (int row = 0; row < rows.RecordCount(); ++row) {
        const QString name = displayTableName(engine, rows.valueAt(row, field).toString().trimmed());
        // Typing "cli" finds CLIENTES, the first row whose displayed name begins with it, whatever
        // the case.
        if (name.startsWith(typed.trimmed(), Qt::CaseInsensitive)) {
            gridTabSelect->setCurrentRow(row);
            return;
        }
    }
}

void TfrmFrameGetSetSelTablesConv::VerificarTempoDecorridoConverso1Click()
{
    if (currentTableId() == 0) {
        showWarning(tr("Não à Dados Disponível para Consulta."));
        return;
    }
    QSqlQuery query = runRepositoryQuery(
        {}, QStringLiteral("SELECT ZARN_CONVERSAO_TABELAS_INI_CNV, ZARN_CONVERSAO_TABELAS_TER_CNV FROM "
                           "ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_TABELAS_ID = ?"),
        {currentTableId()});
    // A null start time means that no conversion of this table has been recorded yet.
    if (!query.next() || query.value(0).isNull()) {
        showInformation(tr("Não à Tempo Registrado para a Tabela Selecionada."));
        return;
    }
    showInformation(elapsedTimeText(query.value(0).toDateTime(), query.value(1).toDateTime()));
}

void TfrmFrameGetSetSelTablesConv::VisualizarDadosTabelaGridPrincClick()
{
    if (currentTableId() == 0) {
        showWarning(tr("Não à Dados Disponível para Consulta."));
        return;
    }
    const CurrentConnections &c = current();
    // An Excel target is a file in the target folder, so it is opened as a document and not
    // queried. The name comes from the row, where the user can type it, hence the check by
    // fileInsideFolder.
    if (c.TargetEngineName.trimmed() == QLatin1String("Excel")) {
        const QString path = fileInsideFolder(c.TargetFileFolder, currentTargetName(), {QStringLiteral("xls"), QStringLiteral("xlsx")});
        if (path.isEmpty())
            showWarning(tr("O arquivo não foi encontrado na pasta de destino: ") + currentTargetName());
        else
            openDocument(path);
        return;
    }
    showTableData(tcDestino, currentTargetName());
}

// Chooses how to show the item by engine: XML sources and Excel targets open as files, CouchDB on
// either side as a document, the rest as table data. Files and documents use the displayed name,
// queries the SQL name.
void TfrmFrameGetSetSelTablesConv::viewListTable(TTypeConnection side)
{
    QListWidget *list = side == tcOrigem ? lstBoxTablesOrigem : lstBoxTablesDest;
    if (!requireSelection(list, tr("Selecione uma Tabela para Configura-la.")))
        return;
    const CurrentConnections &c = current();
    const QString engine = (side == tcOrigem ? c.SourceEngineName : c.TargetEngineName).trimmed();
    const QString name = itemTableName(list->currentItem());
    if (side == tcOrigem)
        FieldMapStale = true;
    if (side == tcOrigem && engine == QLatin1String("XML")) {
        const QString path = fileInsideFolder(c.SourceFileFolder, itemDisplayName(list->currentItem()), {QStringLiteral("xml")});
        if (path.isEmpty())
            showWarning(tr("O arquivo não foi encontrado na pasta de origem: ") + itemDisplayName(list->currentItem()));
        else
            openDocument(path);
        return;
    }
    if (side == tcDestino && engine == QLatin1String("Excel")) {
        const QString path = fileInsideFolder(c.TargetFileFolder, itemDisplayName(list->currentItem()),
                                              {QStringLiteral("xls"), QStringLiteral("xlsx")});
        if (path.isEmpty())
            showWarning(tr("O arquivo não foi encontrado na pasta de destino: ") + itemDisplayName(list->currentItem()));
        else
            openDocument(path);
        return;
    }
    if (engine == QLatin1String("CouchDB")) {
        showCouchDocument(side, itemDisplayName(list->currentItem()));
        return;
    }
    showTableData(side, name);
}

void TfrmFrameGetSetSelTablesConv::VisualizarDados1Click()
{
    viewListTable(tcOrigem);
}

void TfrmFrameGetSetSelTablesConv::VisualizarDadosTabelaDestClick()
{
    viewListTable(tcDestino);
}

void TfrmFrameGetSetSelTablesConv::SelecionarTodasTabelasOrgClick()
{
    // The search box may have left the list in single selection, which cannot hold more than one
    // item.
    lstBoxTablesOrigem->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstBoxTablesOrigem->selectAll();
}

void TfrmFrameGetSetSelTablesConv::SelecionarTodasTabelasDestClick()
{
    lstBoxTablesDest->setSelectionMode(QAbstractItemView::ExtendedSelection);
    lstBoxTablesDest->selectAll();
}

void TfrmFrameGetSetSelTablesConv::CriarTabelaSelecionada1Click()
{
    if (requireSelection(lstBoxTablesOrigem, tr("Selecione uma Tabela para Configura-la.")))
        configureTableCreation(window(), itemTableName(lstBoxTablesOrigem->currentItem()));
}

void TfrmFrameGetSetSelTablesConv::ConfigurarArquivoCSV1Click()
{
    if (requireSelection(lstBoxTablesOrigem, tr("Selecione um Arquivo para Configura-lo.")))
        notAvailable();
}

void TfrmFrameGetSetSelTablesConv::Manuteno1Click()
{
    if (projectFromToCount(0) == 0) {
        showWarning(tr("Atenção não existem configurações de De/Para para ser realizado a manutenção."));
        return;
    }
    openSeamWindow(desktopSeams().showFromTo, window(), current().CurrentProjectId);
}

void TfrmFrameGetSetSelTablesConv::VisualizarDiagrama1Click()
{
    openSeamWindow(desktopSeams().showConversionFlow, window(), tables());
}

// Requires a target name, a source text and at least one stored field row, in that order, with a
// message for the first that is missing. The fields are counted in the repository, so an unsaved
// field row does not satisfy the check.
void TfrmFrameGetSetSelTablesConv::Configurao1Click()
{
    const QString target = currentTargetName();
    if (target.isEmpty()) {
        showWarning(tr("Selecione uma tabela de Destino para realizar o De/Para."));
        return;
    }
    if (tables().FieldValue(kOrigem).toString().trimmed().isEmpty()) {
        showWarning(tr("Atenção não \"2 - SQL/Tabela Origem\" informado para a Tabela [%1] selecionada.")
                        .arg(target));
        return;
    }
    QSqlQuery query = runRepositoryQuery(
        {}, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_CAMPOS WHERE ZARN_CONVERSAO_TABELAS_ID = ?"),
        {currentTableId()});
    if (!query.next() || query.value(0).toInt() == 0) {
        showWarning(tr("Atenção não à campos mapeados na aba \"3 - Mapeamento de Campos\" para Tabela "
                       "[%1]. Acesse a opção e mapeie ao menos um campo.")
                        .arg(target));
        return;
    }
    OpenFromToSettings(window(), current().CurrentProjectId, currentTableId(), target,
                       tables().FieldValue(kOrigem).toString(), listedTableNames(lstBoxTablesOrigem));
    // The settings' editors loaded the words of their own side.
    sqlStyler().completion.clear();
    guarded([this] { RefreshEditorKeywords(); });
}

void TfrmFrameGetSetSelTablesConv::openVariablesRegister()
{
    openSeamWindow(desktopSeams().showVariablesRegister, window(), current().CurrentProjectId);
    RefreshEditorKeywords();
}

void TfrmFrameGetSetSelTablesConv::openVariablesDesigner()
{
    showVariablesFormDesigner(window(), current().CurrentProjectId, lstBoxTablesOrigem, lstBoxTablesDest);
    RefreshEditorKeywords();
}

void TfrmFrameGetSetSelTablesConv::openVariablesForm()
{
    openSeamWindow(desktopSeams().showVariablesForm, window(), current().CurrentProjectId);
}

void TfrmFrameGetSetSelTablesConv::Logs1Click()
{
    if (!m_occurrences)
        return;
    m_occurrences->show();
    m_occurrences->raise();
    m_occurrences->activateWindow();
}

// Starts an empty log window. m_occurrences then points to the newest one, which is what the log
// command brings to the front.
TfrmAuxOcorrencia *TfrmFrameGetSetSelTablesConv::OpenOccurrencesWindow()
{
    m_occurrences = new TfrmAuxOcorrencia(this);
    m_occurrences->setWindowTitle(tr("Ocorrências"));
    m_occurrences->MemoOcorrencia->clear();
    m_occurrences->show();
    m_occurrences->raise();
    return m_occurrences;
}

// --- Keys, clicks and drops --------------------------------------------------------------

bool TfrmFrameGetSetSelTablesConv::eventFilter(QObject *watched, QEvent *event)
{
    // The comparisons with `watched` decide which widget sent the event, so a widget needs both a
    // branch here and an installed filter. F1 on a widget without a help file falls through to
    // normal handling.
    const auto type = event->type();
    if (type == QEvent::KeyPress) {
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() == Qt::Key_F1) {
            QString file;
            if (watched == lstBoxTablesOrigem)
                file = QStringLiteral("Criar tabela.hlp");
            else if (watched == lstBoxTablesDest)
                file = QStringLiteral("Converter dados tabela.hlp");
            else if (watched == gridTabSelect->view())
                file = QStringLiteral("Tabela destino.hlp");
            else if (watched == cxDBMemEditorSQL)
                file = QStringLiteral("SQL-Origem.hlp");
            else if (watched == cxGridConfigCampos->view())
                file = QStringLiteral("Mapeamento campos.hlp");
            if (!file.isEmpty()) {
                showHelp(file);
                return true;
            }
        }
        if (watched == lstBoxTablesDest && (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)) {
            if (lstBoxTablesDest->currentItem() && askQuestion(tr("Deseja Incluir a Tabela Selecionada?")))
                guarded([this] { AddTargetTableRow(); });
            // Consumed also when the user answers no, so Enter has no second effect in the list.
            return true;
        }
    }
    if (type == QEvent::MouseButtonPress) {
        for (QListWidget *list : {lstBoxTablesDest, lstBoxTablesOrigem}) {
            // Undoes the single selection that searchList sets, before the list handles the click,
            // so that Ctrl and Shift work on this very press.
            if (watched == list->viewport())
                list->setSelectionMode(QAbstractItemView::ExtendedSelection);
        }
    }
    if (watched == lstBoxTablesDest->viewport()) {
        if (type == QEvent::DragEnter || type == QEvent::DragMove) {
            // Drag enter and drag move events derive from QDropEvent in Qt, so one cast serves
            // both. Accepting them is required, or the drop would not be delivered.
            auto *drag = static_cast<QDropEvent *>(event);
            if (drag->mimeData()->hasFormat(TTableListBox::MimeType)) {
                drag->acceptProposedAction();
                return true;
            }
        } else if (type == QEvent::Drop) {
            dropOnTargetList(static_cast<QDropEvent *>(event));
            return true;
        }
    }
    return TMappingStep::eventFilter(watched, event);
}

// --- Relating tables by name -------------------------------------------------------------

void TfrmFrameGetSetSelTablesConv::RelateTables(bool OnlyWithData)
{
    // The sequence is: lock, refresh the lists and rows, ask what to do with existing rows, run
    // the job, reload the rows, unlock. Declining the first question still goes through
    // finishRelating, which reloads the rows and leaves the buttons enabled.
    if (!mayStart(QString()))
        return;
    if (OnlyWithData && !askQuestion(tr("Relacionar Somente Tabelas com Dados?"))) {
        finishRelating();
        return;
    }
    // Locked before the refresh, so RefreshTableLists sees a hold that is not its own and keeps
    // the buttons disabled while relateLoadedTables takes over.
    TravarBtn(false);
    // The lists are read again first, which also drops the counts shown after the names.
    RefreshTableLists([this, OnlyWithData] { guarded([this, OnlyWithData] { relateLoadedTables(OnlyWithData); }); });
}

// Runs once the lists and rows are fresh, so the question about existing rows and the names sent
// to the job match the database. Every way out that does not start the job calls finishRelating,
// which is what unlocks the step.
void TfrmFrameGetSetSelTablesConv::relateLoadedTables(bool onlyWithData)
{
    RelateTablesRequest request = currentRelateTablesRequest();
    request.onlyWithData = onlyWithData;
    request.mode = RelateMode::NoRows;
    if (hasRows()) {
        const int answer = askChoice(tr("Atenção"),
                                     tr("Atenção Existem Tabelas Relacionadas. O que deseja fazer?\r"
                                        "1 - Refazer. (Irá remover e recriar todos relacionamentos)\r"
                                        "2 - Não Relac. (Somente as tabelas não relacionadas)\r"
                                        "3 - Cancelar."),
                                     {tr("1-Refazer"), tr("2-Não Relac."), tr("3-Cancelar")}, 2);
        // The answer is the button's index: 0 redoes, 1 takes the tables not yet related, and the
        // third button or another result cancels.
        if (answer != 0 && answer != 1) {
            finishRelating();
            return;
        }
        request.mode = answer == 0 ? RelateMode::Redo : RelateMode::NotRelated;
    }
    // The rows "1-Refazer" deletes leave the screen now; whatever rows there are cannot be
    // edited while relating writes them.
    if (request.mode == RelateMode::Redo)
        replaceRows([](TProjectTableRules &rules) { rules.clearTables(); });
    // Keeps the user out of the tabs while the job writes the rows; finishRelating enables them
    // again after the reload.
    cxPgControl->setEnabled(false);
    for (int row = 0; row < lstBoxTablesOrigem->count(); ++row)
        request.sourceTables << itemTableName(lstBoxTablesOrigem->item(row));
    for (int row = 0; row < lstBoxTablesDest->count(); ++row)
        request.targetTables << itemTableName(lstBoxTablesDest->item(row));

    TfrmAuxOcorrencia *log = OpenOccurrencesWindow();
    log->Tag = 1;
    // Created and connected once and then reused; connecting on each run would write each log line
    // several times. The handlers test m_occurrences and do not capture `log`, because a later run
    // opens another window.
    if (!m_relate) {
        m_relate = new TRelateTablesRunner(this);
        connect(m_relate, &TRelateTablesRunner::line, this, [this](const QString &text) {
            if (m_occurrences)
                m_occurrences->addLine(text);
        });
        connect(m_relate, &TRelateTablesRunner::finished, this, [this](const RelateTablesResult &) {
            if (m_occurrences)
                m_occurrences->Tag = 0;
            finishRelating();
        });
    }
    // A runner that does not start sends no finished signal, so the end of the run is handled
    // here.
    if (!m_relate->start(request)) {
        log->Tag = 0;
        finishRelating();
    }
}

void TfrmFrameGetSetSelTablesConv::finishRelating()
{
    // The buttons stay locked until the related rows are in; then memory freed by relating goes back.
    m_afterLoad.append([this] {
        cxPgControl->setEnabled(true);
        TravarBtn(true);
        TrimWorkingSet();
    });
    ++m_loadsPending;
    startRowsLoad();
    finishListLoad();
}

} // namespace tolvaren
