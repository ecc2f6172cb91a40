/*
 * Maps the source values of one setting to target values: by hand, in bulk, automatically or from
 * a saved file. AnalyseFromTo drives it: it reads the setting, runs the queries on a worker and
 * fills two tables, m_fromTo (upper grid, one row per source value) and m_lookup (lower grid, the
 * target values to pick from). Link commands copy the current lookup row into rows of m_fromTo;
 * loading a file runs the analysis, merges the file's links by key and then clears links the
 * lookup does not hold. m_fromTo is sorted by its target fields, so posting can move a row, and
 * loops that edit rows collect bookmarks first. The target field names are read from the edit
 * edCampoDestino, which therefore has to be set before the columns are built.
 */
#include "fromto/frmfromtouser.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "db/sqlerrortext.h"
#include "fromto/fromtofile.h"
#include "fromto/frmresultgrid.h"
#include "memtable/memtable.h"
#include "memtable/memtablemodel.h"
#include "repository/repositoryrows.h"
#include "text/textutils.h"
#include "toolkit/datagrid.h"
#include "ui/waitwindowguard.h"
#include "ui/windowhelpers.h"
#include "wizard/desktopseams.h"

#include <QAction>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QGuiApplication>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QSortFilterProxyModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QSplitter>
#include <QSqlError>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QThreadPool>
#include <QVBoxLayout>

#include <optional>

namespace tolvaren {

namespace {

// The saved file's name follows the caption.
const char *const PathCaption =
    QT_TRANSLATE_NOOP("tolvaren::TfrmFromToUser", "De/para a ser migrado: %1");

// Relabels the local date and time as UTC without converting them: 14:30 at UTC-3 gives 14:30 UTC,
// not 17:30.
QDateTime now()
{
    const QDateTime local = QDateTime::currentDateTime();
    return QDateTime(local.date(), local.time(), Qt::UTC); // wall clock, as the table keeps it
}

// Runs `work` on a worker and lets the window's events through until it ends; an Error of the
// work comes back as an Error here.
template <typename R> R runOnWorker(const std::function<R()> &work)
{
    // The worker writes to these locals by reference, so this function must not return before the
    // worker has ended. The optional stays empty when the work fails, which is why `failed` is
    // tested before it is read.
    std::optional<R> result;
    QString error;
    bool failed = false;
    bool done = false;
    QEventLoop loop;
    QThreadPool::globalInstance()->start([&] {
        // An exception must not leave a pool thread, as that would end the program. It is kept as
        // text and thrown again on the calling thread.
        try {
            result = work();
        } catch (const Error &e) {
            error = e.message();
            failed = true;
        } catch (const std::exception &e) {
            error = QString::fromLocal8Bit(e.what());
            failed = true;
        }
        // Queued to the loop's own thread, so `done` is written and read on one thread only. If
        // the work ends before exec() starts, the call waits in the queue and the quit is not
        // lost.
        QMetaObject::invokeMethod(
            &loop,
            [&] {
                done = true;
                loop.quit();
            },
            Qt::QueuedConnection);
    });
    // exec() can also return for another reason, such as the application quitting. The loop is
    // then entered again, because the worker still uses the locals above.
    while (!done)
        loop.exec();
    if (failed)
        throw Error(error);
    return std::move(*result);
}

// The wait window for as long as it lives, closed also after an error.
class WaitMessage
{
public:
    // The object needs a name where it is used: an unnamed temporary would close the window again
    // within the same statement.
    explicit WaitMessage(const QString &text) { ShowWaitMessage(text, QStringLiteral("S")); }
    ~WaitMessage() { ShowWaitMessage(QString(), QStringLiteral("F")); }
    // A copy would close the window a second time, while the first object still needs it.
    WaitMessage(const WaitMessage &) = delete;
    WaitMessage &operator=(const WaitMessage &) = delete;
};

// Every visible row, by bookmark: posting a row moves it in the sorted table.
QList<TBookmark> allRows(const TMemTable &table)
{
    // Takes the rows of the table itself, whatever the grid's filter row hides; shownRows is the
    // counterpart that follows the grid.
    QList<TBookmark> rows;
    rows.reserve(table.RecordCount());
    for (int r = 0; r < table.RecordCount(); ++r)
        rows.append(table.bookmarkAt(r));
    return rows;
}

} // namespace

// Both tables exist before build() runs, since it attaches m_fromTo to the grid and reads its
// field definitions. No query runs here: the grids stay without rows until the first
// AnalyseFromTo.
TfrmFromToUser::TfrmFromToUser(QWidget *owner, int settingId, int projectId,
                               const QString &targetEngine, const QString &sourceEngine)
    : QDialog(owner), TfrmComum(this), FromToSettingId(settingId), ConversaoId(projectId),
      TipoBaseDest(targetEngine), TipoBaseOrig(sourceEngine),
      m_fromTo(std::make_unique<TMemTable>()), m_diff(std::make_unique<TMemTable>())
{
    setWindowTitle(tr("De/Para"));
    AddFromToFixedColumns(*m_fromTo);
    // The fixed columns' captions in the program's language.
    const QList<QPair<const char *, QString>> captions{
        {"FCV_SOURCE_DISPLAY", tr("Origem")},
        {"FCV_SOURCE", tr("Origem")},
        {"FCV_QTDE", tr("Qtde")},
        {"FCV_TARGET_DESCRICAO", tr("Descrição Destino")},
        {"FCV_AUTOMATICO", tr("Automático")},
        {"FCV_DATA_CHANGED", tr("Data/Hora Alteração")}};
    for (const auto &[field, caption] : captions)
        m_fromTo->SetDisplayLabel(QLatin1String(field), caption);
    // The fixed fields and their captions are complete before the data set is created. Later
    // fields need the close and create again that rebuildColumns does.
    m_fromTo->CreateDataSet();
    // A target value typed into the grid is a link made by hand, dated like one; the
    // window's own commands date their changes themselves.
    m_fromTo->BeforePost = [this](TMemTable &t) {
        // Only edits of an existing row are looked at; a row posted in another state keeps the
        // values it was given.
        if (t.GetState() != TMemTable::State::Edit)
            return;
        // RecNo counts from 1, valueAt from 0. Value gives what is about to be posted and valueAt
        // what the row still holds, so comparing the two shows what the edit changed.
        const int row = t.RecNo() - 1;
        const int changed = t.FieldIndex(QStringLiteral("FCV_DATA_CHANGED"));
        // A date that already differs was set by a command, such as linkRow, or came from a file
        // in mergeFile. Both then keep their own date and their own FCV_AUTOMATICO.
        if (row < 0 || t.Value(changed) != t.valueAt(row, changed))
            return;
        // The names are read at each post, so the check follows the setting in use. One changed
        // target field is enough to date the row and mark it "N".
        for (const QString &f : targetFields()) {
            const int c = t.FieldIndex(f);
            if (c >= 0 && t.Value(c) != t.valueAt(row, c)) {
                t.SetValue(changed, now());
                t.SetFieldValue(QStringLiteral("FCV_AUTOMATICO"), QStringLiteral("N"));
                return;
            }
        }
    };
    build();
}

// Child widgets are destroyed by the QWidget destructor, which runs after this class's members,
// the tables among them, are gone. A model left alive until then would refer to a destroyed table.
TfrmFromToUser::~TfrmFromToUser()
{
    // The models listen to the tables: they go first.
    cxGridFromTo->setTable(nullptr);
    // Before the first analysis the view has no model, and deleting null does nothing.
    delete gridLookup->model();
}

// Runs once, from the constructor. The order matters in places: showColumns needs the grid and
// edCampoDestino, and the loop over the buttons has to follow the creation of the last one.
void TfrmFromToUser::build()
{
    auto *layout = new QVBoxLayout(this);
    auto *splitter = new QSplitter(Qt::Vertical, this);
    // Only the target values can be typed into; the filter row narrows what "Vincular
    // Todos" links.
    cxGridFromTo = new TDataGrid(splitter);
    cxGridFromTo->setObjectName(QStringLiteral("gridFromTo"));
    cxGridFromTo->setTable(m_fromTo.get());
    cxGridFromTo->setFilterRowVisible(true);
    cxGridFromTo->setFooterVisible(true);
    gridFromTo = cxGridFromTo->view();
    gridFromTo->setSelectionMode(QAbstractItemView::SingleSelection);

    auto *bottom = new QWidget(splitter);
    auto *bottomLayout = new QHBoxLayout(bottom);
    gridLookup = new QTableView(bottom);
    gridLookup->setObjectName(QStringLiteral("gridLookup"));
    gridLookup->setSelectionBehavior(QAbstractItemView::SelectRows);
    gridLookup->setEditTriggers(QAbstractItemView::NoEditTriggers);
    bottomLayout->addWidget(gridLookup, 3);

    auto *panel = new QWidget(bottom);
    auto *form = new QGridLayout(panel);
    int row = 0;
    // Adds one captioned edit and moves `row` on by one. `row` is captured by reference, so the
    // widgets placed by hand further down continue in the next free row.
    const auto line = [&](const QString &caption, bool readOnly) {
        auto *edit = new QLineEdit(panel);
        edit->setReadOnly(readOnly);
        form->addWidget(new QLabel(caption, panel), row, 0);
        form->addWidget(edit, row++, 1);
        return edit;
    };
    edOrigem = line(tr("Origem:"), true);
    edPesquisa = line(tr("Pesquisa:"), false);
    edRetorno = line(tr("Retorno:"), true);
    // More than a display: targetFields parses this text, so whatever it holds decides which
    // columns are linked, cleared, saved in the sort order and validated.
    edCampoDestino = line(tr("Campo Destino:"), true);
    memoObservacao = new QPlainTextEdit(panel);
    memoObservacao->setReadOnly(true);
    form->addWidget(new QLabel(tr("Observação:"), panel), row, 0);
    form->addWidget(memoObservacao, row++, 1);
    btnVincular = new QPushButton(tr("Vincular"), panel);
    btnVincularTodos = new QPushButton(tr("Vincular Todos"), panel);
    btnVincular->setToolTip(tr("Realiza o Vinculo de acordo com o selecionado na grid."));
    btnVincularTodos->setToolTip(tr("Realiza o Vinculo para todos os registros em branco de "
                                    "acordo com o filtro realizado na grid."));
    form->addWidget(btnVincular, row, 0);
    form->addWidget(btnVincularTodos, row++, 1);
    chkManterPosicao = new QCheckBox(tr("Manter Posição Grid De/Para?"), panel);
    form->addWidget(chkManterPosicao, row++, 0, 1, 2);
    lbSymbolConcat = new QLabel(tr("Symbol Concat."), panel);
    edSymbolConcat = new QLineEdit(QStringLiteral("||"), panel);
    edSymbolConcat->setMaxLength(2);
    form->addWidget(lbSymbolConcat, row, 0);
    form->addWidget(edSymbolConcat, row++, 1);
    bottomLayout->addWidget(panel, 2);
    layout->addWidget(splitter, 1);

    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(tr("Tipo Comparação:"), this));
    cbTipoComparacao = new QComboBox(this);
    cbTipoComparacao->addItems({tr("Igual"), tr("Contém")});
    cbTipoComparacao->setToolTip(
        tr("Igual: Irá realizar a comparação desde que os valores sejam identicos.\nContém: Irá "
           "analisar o valor contitdo na segunda grid e irá verificar\nse contém na primeira "
           "Grid."));
    bar->addWidget(cbTipoComparacao);
    btnAutomatico = new QPushButton(tr("&Automático"), this);
    btnSalvar = new QPushButton(tr("Salvar De/Para"), this);
    btnCarregar = new QPushButton(tr("Carregar De/Para"), this);
    bar->addWidget(btnAutomatico);
    bar->addWidget(btnSalvar);
    bar->addWidget(btnCarregar);
    pnCaminho = new QLabel(tr(PathCaption).arg(QString()), this);
    bar->addWidget(pnCaminho, 1);
    layout->addLayout(bar);

    // The command is held by value because the slot runs long after build() has returned.
    const auto safely = [this](std::function<void()> command) {
        return [this, command] { runCommand(command); };
    };
    connect(btnAutomatico, &QPushButton::clicked, this, safely([this] { btnAutomaticoClick(); }));
    connect(btnSalvar, &QPushButton::clicked, this, safely([this] { btnSalvarClick(); }));
    // "Carregar De/Para": the last saved file, or one chosen in a dialog.
    auto *loadMenu = new QMenu(btnCarregar);
    actCarregarUltimo = loadMenu->addAction(tr("&Carregar Último De/Para Salvo"));
    actSelecionar = loadMenu->addAction(tr("&Selecionar um De/Para Salvo"));
    connect(actCarregarUltimo, &QAction::triggered, this, safely([this] {
                LoadSavedFromTo(false);
                edPesquisa->setFocus();
            }));
    connect(actSelecionar, &QAction::triggered, this, safely([this] {
                LoadSavedFromTo(true);
                edPesquisa->setFocus();
            }));
    // popup() returns at once and changes no data, so it needs no runCommand; the two menu actions
    // have their own.
    connect(btnCarregar, &QPushButton::clicked, this, [loadMenu] { loadMenu->popup(QCursor::pos()); });
    connect(btnVincular, &QPushButton::clicked, this, safely([this] {
                LinkLookupValue();
                edPesquisa->setFocus();
            }));
    // Links as the button does, but leaves the focus in the lookup grid so that the next row can
    // be picked there.
    connect(gridLookup, &QTableView::doubleClicked, this, safely([this] { LinkLookupValue(); }));
    connect(btnVincularTodos, &QPushButton::clicked, this, safely([this] {
                if (askQuestion(tr("Deseja realmente vincular o Retorno [\"%1\"] para todos os "
                                   "registros não realizado o de/para. De acordo com o filtro "
                                   "realizado na grid?")
                                    .arg(edRetorno->text().trimmed()))) {
                    LinkAllBlankValues();
                    edPesquisa->setFocus();
                }
            }));
    // Searches the first lookup column, the one that also feeds edRetorno. Before the first
    // analysis there is no lookup and Enter does nothing.
    connect(edPesquisa, &QLineEdit::returnPressed, this, [this] {
        if (m_lookup && m_lookup->FieldCount() > 0)
            LocateLookupValue(m_lookup->Field(0).name, edPesquisa->text());
    });
    // Puts the clicked row's source text in the search edit, so Enter looks for a target value of
    // the same name. The text is selected so that typing replaces it.
    connect(gridFromTo, &QTableView::clicked, this, [this] {
        const int row = cxGridFromTo->currentRow();
        if (row < 0)
            return;
        const int display = m_fromTo->FieldIndex(QStringLiteral("FCV_SOURCE_DISPLAY"));
        edPesquisa->setText(m_fromTo->valueAt(row, display).toString().trimmed());
        edPesquisa->selectAll();
        edOrigem->setText(
            m_fromTo->valueAt(row, m_fromTo->FieldIndex(QStringLiteral("FCV_SOURCE"))).toString());
    });

    // Adding the action to the window makes its shortcut work without any menu being open. An
    // empty key sequence gives an action without a shortcut.
    const auto action = [this](const QString &caption, const QKeySequence &key,
                               std::function<void()> command) {
        auto *a = new QAction(caption, this);
        a->setShortcut(key);
        a->setShortcutContext(Qt::WindowShortcut);
        addAction(a);
        connect(a, &QAction::triggered, this, [this, command] { runCommand(command); });
        return a;
    };
    action(tr("Limpar Pesquisa"), QKeySequence(QStringLiteral("Ctrl+L")),
           [this] { edPesquisa->clear(); });
    action(tr("Vincular Valor Destino"), QKeySequence(QStringLiteral("Ctrl+Return")),
           [this] {
               // Linking moves the current row, to the top or to the row after the linked one. The
               // search text is therefore read from the new current row, whose column 0 is the
               // source text, ready for the next link.
               LinkLookupValue();
               const int current = cxGridFromTo->currentRow();
               if (current >= 0)
                   edPesquisa->setText(m_fromTo->valueAt(current, 0).toString().trimmed());
               edPesquisa->selectAll();
           });
    // Reads only the lookup again: with `load` false the rows of m_fromTo and their links stay. It
    // does nothing until a first analysis has produced a lookup.
    QAction *refresh = action(tr("Atualizar dados Grid"), QKeySequence(Qt::Key_F5), [this] {
        if (m_lookup)
            AnalyseFromTo(false, edSymbolConcat->text().trimmed(), false, false);
    });
    actLimparSelecionados = action(
        tr("&Limpar Dados Mapeado Registro(s) Selecionado(s)"),
        QKeySequence(Qt::Key_Delete), [this] {
            if (askQuestion(tr("Deseja realmente limpar os registro(s) selecionado(s)?")))
                ClearLinkedValues();
        });
    // The flag MultiSelect decides and setMultiSelect sets the check mark from it. That does not
    // start the command again, since setChecked does not emit triggered.
    actMultiSelect = action(tr("&Habilitar MultiSelect Grid"), {}, [this] {
        setMultiSelect(!MultiSelect);
    });
    actMultiSelect->setCheckable(true);
    // Runs nothing when chosen: AnalyseFromTo reads the check mark and copies its SQL at the next
    // analysis.
    actCopiarSql = new QAction(tr("&Copiar SQL Depara Clipboard"), this);
    actCopiarSql->setCheckable(true);
    actLimparCaminho = action(tr("&Limpar Caminho Depara Salvo"), {},
                              [this] { ClearFromToPath(); });
    // Both grids' menus carry the standard grid entries too, added each time one opens.
    const auto gridMenu = [this](QTableView *grid, QList<QAction *> own) {
        // The menu is built at each opening and destroyed after exec(); the actions in `own`
        // belong to the window and outlive it.
        grid->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grid, &QTableView::customContextMenuRequested, this,
                [this, grid, own](const QPoint &at) {
                    QMenu menu(grid);
                    menu.addActions(own);
                    menu.addSeparator();
                    // Evaluated when the menu opens, because each analysis can bring another
                    // setting. Only the lookup grid can count as source, when lookupSide is 1; the
                    // upper grid is passed as tcDestino in every case.
                    const bool source = grid == gridLookup && m_setting && m_setting->lookupSide == 1;
                    SetConfigPopMenuGrid(&menu, grid, source ? tcOrigem : tcDestino, grid->model(),
                                         grid, QString());
                    menu.exec(grid->viewport()->mapToGlobal(at));
                });
    };
    gridMenu(gridFromTo, {actLimparSelecionados, actMultiSelect});
    gridMenu(gridLookup, {refresh});
    pnCaminho->setContextMenuPolicy(Qt::ActionsContextMenu);
    pnCaminho->addActions({actCopiarSql, actLimparCaminho});
    btnVariaveis = new QPushButton(QStringLiteral("..."), panel);
    btnVariaveis->setToolTip(tr("Variáveis de Entrada"));
    form->addWidget(btnVariaveis, row++, 0);
    connect(btnVariaveis, &QPushButton::clicked, this, [this] {
        openSeamWindow(desktopSeams().showVariablesRegister, this, ConversaoId);
    });
    connect(edSymbolConcat, &QLineEdit::returnPressed, this, [this] {
        if (m_lookup && m_lookup->FieldCount() > 0)
            LocateLookupValue(m_lookup->Field(0).name, edPesquisa->text());
    });
    showColumns();
    // Enter in the search or symbol edit searches; it never presses a button of the window.
    for (QPushButton *button : findChildren<QPushButton *>()) {
        // QDialog gives its push buttons autoDefault, and Enter in an edit would then click one of
        // them as well as search.
        button->setAutoDefault(false);
        button->setDefault(false);
    }
    resize(1000, 700);
}

// Switching on also hides and unchecks the keep-position box, as LinkLookupValue follows that box
// only for a single selected row. Switching off shows it again, still unchecked.
void TfrmFromToUser::setMultiSelect(bool on)
{
    MultiSelect = on;
    actMultiSelect->setChecked(on);
    chkManterPosicao->setVisible(!on);
    if (on)
        chkManterPosicao->setChecked(false);
    gridFromTo->setSelectionMode(on ? QAbstractItemView::ExtendedSelection
                                    : QAbstractItemView::SingleSelection);
    if (on)
        showInformation(tr("Atenção ao Habilitar MultiSelect na Grid os filtros da grid não irão "
                           "funcionar corretamente. Caso deseje realizar filtro desabilite o "
                           "MultiSelect."));
}

// The gate for commands that can fail: the whole command, its questions and waits included, runs
// inside m_lock.run for this window. An Abort ends the command silently and an Error becomes a
// warning, so neither reaches Qt's event loop, which does not support exceptions passing through
// it.
void TfrmFromToUser::runCommand(const std::function<void()> &command)
{
    m_lock.run({this}, [&] {
        try {
            command();
        } catch (const Abort &) {
        } catch (const Error &error) {
            // WaitMessage objects of the command are already destroyed here. This call closes a
            // wait window that was opened in some other way, so it does not stay up behind the
            // warning.
            ShowWaitMessage(QString(), QStringLiteral("F"));
            showWarning(error.message());
        }
    });
}

void TfrmFromToUser::keyPressEvent(QKeyEvent *event)
{
    // Embedded in a tab, Escape would hide the window and its unsaved links with it: the
    // window that holds the tab decides.
    if (event->key() == Qt::Key_Escape && !isWindow()) {
        // QDialog would reject and hide itself on Escape. QWidget's handler ignores the key
        // instead, and Qt passes an ignored key on to the parent.
        QWidget::keyPressEvent(event);
        return;
    }
    QDialog::keyPressEvent(event);
}

// Runs at every show, not just the first, so the title and the saved path are read again when the
// window comes back.
void TfrmFromToUser::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    GetRefreshInfoForm();
}

void TfrmFromToUser::GetRefreshInfoForm()
{
    const QSqlDatabase repository = repositoryConnection();
    setWindowTitle(GetFromToSettingValue(FromToSettingId, 5, repository));
    bool ok = false;
    // A value that is not a number gives Tag 0.
    const int tag = GetFromToSettingValue(FromToSettingId, 2, repository).toInt(&ok);
    setProperty("Tag", ok ? tag : 0);
    pnCaminho->setText(tr(PathCaption).arg(GetFromToSettingPathFile(FromToSettingId, repository)));
    // The concatenation symbol is asked for only with these two source types. btnAutomaticoClick
    // tests the hidden state set here, so for other sources an empty symbol is no obstacle.
    const bool symbol = TipoBaseOrig == QLatin1String("ODBC") ||
                        TipoBaseOrig == QLatin1String("Excel");
    lbSymbolConcat->setVisible(symbol);
    edSymbolConcat->setVisible(symbol);
}

// Takes the names from the edit, not from m_setting, so the result changes as soon as
// AnalyseFromTo writes the edit. Until the first analysis the text is empty.
QStringList TfrmFromToUser::targetFields() const
{
    return SplitFromToFields(edCampoDestino->text());
}

void TfrmFromToUser::btnAutomaticoClick()
{
    if (!askQuestion(tr("Deseja realizar o de/para automático?")))
        return;
    // A "%" search may have left the lookup filtered. The filter goes first, so it is lifted even
    // when the missing symbol then stops the command.
    if (m_lookup)
        m_lookup->SetFiltered(false);
    // isHidden is true only for a widget hidden explicitly, as GetRefreshInfoForm does. isVisible
    // would also be false while a parent is not shown.
    if (!edSymbolConcat->isHidden() && edSymbolConcat->text().trimmed().isEmpty()) {
        showWarning(tr("Informe o Symbol Concat."));
        edSymbolConcat->setFocus();
        return;
    }
    // Index 1 is "Contém", by the order in which build() adds the two entries.
    AnalyseFromTo(true, edSymbolConcat->text().trimmed(), cbTipoComparacao->currentIndex() == 1,
                  true);
    edPesquisa->setFocus();
}

void TfrmFromToUser::btnSalvarClick()
{
    if (askQuestion(tr("Deseja salvar o de/para realizado?")))
        SaveFromToFile();
}

// With `load` the rows of m_fromTo are built anew and links not saved to a file are lost; without
// it only the lookup is replaced. `automatic` asks the queries to link values too, with `contains`
// as the way of comparing. The automatic button passes true for both `load` and `automatic`,
// loading a file passes true and false, and F5 false for both.
void TfrmFromToUser::AnalyseFromTo(bool load, const QString &symbol, bool contains,
                                   bool automatic)
{
    const WaitMessage wait(tr("Aguarde Analisando dados"));
    const QSqlDatabase repository = repositoryConnection();
    m_setting = ReadFromToSetting(FromToSettingId, repository);
    // Without a setting both tables stay as they were.
    if (!m_setting)
        return;
    // Has to come before fill, which builds its columns through targetFields and so from this
    // text.
    edCampoDestino->setText(m_setting->targetFields);
    memoObservacao->setPlainText(m_setting->note);
    const CurrentConnections &current = currentConnections();
    // An empty symbol becomes "||", which matters for the file and F5 commands, as they do not
    // insist on one.
    const TFromToQueries queries =
        PrepareFromToQueries(*m_setting, symbol.isEmpty() ? QStringLiteral("||") : symbol,
                             TipoBaseOrig, current.SourceEngineVersion, TipoBaseDest,
                             current.TargetEngineVersion, repository);
    // Copied before the queries run, so the SQL is on the clipboard even if one of them fails. The
    // three statements are separated by a carriage return.
    if (actCopiarSql->isChecked())
        QGuiApplication::clipboard()->setText(queries.lookupSql + u'\r' + queries.distinctSql +
                                              u'\r' + queries.conditionSql);
    // The lambda holds copies and touches no widget, since widgets may be used only on the main
    // thread. Everything taken from the window has been read by now.
    TFromToAnalysis analysis = runOnWorker<TFromToAnalysis>(
        [queries, load, automatic, contains] {
            return RunFromToQueries(queries, load, automatic, contains);
        });
    if (load)
        fill(analysis);
    setLookup(analysis.lookup);
    // Collisions are only reported: both grids already hold the result. The wait window is closed
    // early so that it does not stay up along with the warning.
    if (!analysis.collisions.isEmpty()) {
        ShowWaitMessage(QString(), QStringLiteral("F"));
        showWarning(analysis.collisions.join(u'\n'));
    }
}

void TfrmFromToUser::setLookup(std::shared_ptr<TMemTable> lookup)
{
    // The old model goes before m_lookup is assigned, because the assignment can destroy the table
    // that the model listens to.
    delete m_lookupModel;
    m_lookupModel = nullptr;
    m_lookup = std::move(lookup);
    if (m_lookup) {
        m_lookupModel = new TMemTableModel(m_lookup.get(), gridLookup);
        gridLookup->setModel(m_lookupModel);
        // Has to follow setModel, which gives the view a new selection model; a connection made
        // earlier would be to the old one. From here edRetorno follows the current lookup row,
        // always with its column 0.
        connect(gridLookup->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                [this](const QModelIndex &index) {
                    edRetorno->setText(m_lookup->valueAt(index.row(), 0).toString());
                });
        if (m_lookup->RecordCount() > 0) {
            gridLookup->setCurrentIndex(m_lookupModel->index(0, 0));
            edRetorno->setText(m_lookup->valueAt(0, 0).toString());
        }
    }
}

// Adds the target and computed fields that m_fromTo still lacks, then creates the data set again.
// fill calls it before it appends rows, and needs it to have run, as it looks up the positions of
// these fields.
void TfrmFromToUser::rebuildColumns()
{
    // Columns stay once added, so a field a later setting drops is still saved.
    QList<TFieldDef> add;
    for (const QString &f : targetFields()) {
        if (m_fromTo->FieldIndex(f) < 0)
            add.append({f, ftString, 1000, false, QString()});
    }
    // The names arrive as one text separated by carriage returns; "A\rB" gives the two columns A
    // and B. Without a setting the text is empty and none is added.
    for (const QString &c : ExtractBracketedNames(m_setting ? m_setting->computed : QString())
                                .split(u'\r', Qt::SkipEmptyParts)) {
        if (m_fromTo->FieldIndex(c.trimmed()) < 0)
            add.append({c.trimmed(), ftString, 2000, false, QString()});
    }
    // The missing fields are collected first, so the table is closed only for the change of its
    // structure.
    m_fromTo->Close();
    for (const TFieldDef &def : std::as_const(add))
        m_fromTo->AddFieldDef(def.name, def.dataType, def.size);
    m_fromTo->CreateDataSet();
    showColumns();
}

void TfrmFromToUser::showColumns()
{
    // The table's fixed columns, then its target and computed ones; the key and the target
    // table stay hidden. Only target values are typed into.
    const QSet<QString> targets = [this] {
        // Names are compared in upper case, so a setting that writes a field in another case still
        // gets its column made editable.
        QSet<QString> names;
        for (const QString &f : targetFields())
            names.insert(f.toUpper());
        return names;
    }();
    QList<TDataGrid::Column> columns;
    for (const TFieldDef &def : m_fromTo->FieldDefs()) {
        const QString upper = def.name.toUpper();
        if (upper == QLatin1String("FCV_SOURCE") || upper == QLatin1String("FCV_TARGET_TABLE") ||
            upper == QLatin1String("FCV_TARGET_TABLE_ID"))
            continue;
        TDataGrid::Column column;
        column.field = def.name;
        column.title = def.displayLabel.isEmpty() ? def.name : def.displayLabel;
        column.readOnly = !targets.contains(upper);
        // FCV_AUTOMATICO is shown as a check box over its stored "S" or "N". Fixed columns not
        // named here, such as the count and the date, keep the grid's default width.
        if (upper == QLatin1String("FCV_AUTOMATICO"))
            column.editor = TDataGrid::Editor::CheckBox;
        else if (upper == QLatin1String("FCV_SOURCE_DISPLAY") ||
                 upper == QLatin1String("FCV_TARGET_DESCRICAO") || targets.contains(upper))
            column.widthChars = 20;
        else if (!upper.startsWith(QLatin1String("FCV_")))
            column.widthChars = 40; // a computed column
        columns.append(column);
    }
    cxGridFromTo->setColumns(columns);
}

// Bookmarks of the rows the grid shows, in the order shown. If the filter leaves table rows 2 and
// 5, they are rows 0 and 1 of the view and the result holds the bookmarks of 2 and 5.
QList<quint64> TfrmFromToUser::shownRows() const
{
    QList<quint64> rows;
    const auto *proxy = qobject_cast<const QSortFilterProxyModel *>(gridFromTo->model());
    const int count = gridFromTo->model()->rowCount();
    for (int r = 0; r < count; ++r) {
        // The view counts filtered rows while the table wants its own, so the proxy translates.
        // Without a proxy the two numbers are the same.
        const int row = proxy ? proxy->mapToSource(proxy->index(r, 0)).row() : r;
        if (row >= 0)
            rows.append(m_fromTo->bookmarkAt(row));
    }
    return rows;
}

void TfrmFromToUser::fill(TFromToAnalysis &analysis)
{
    rebuildColumns();
    const QStringList targets = targetFields();
    QList<int> targetColumns;
    // Looked up by name because columns are never removed: after a change of setting a target
    // field need not follow directly on the fixed ones.
    for (const QString &t : targets)
        targetColumns.append(m_fromTo->FieldIndex(t));
    QList<int> computedColumns;
    for (const QString &c : analysis.computedNames)
        computedColumns.append(m_fromTo->FieldIndex(c));
    m_fromTo->DisableControls();
    // Without an index the appended rows need no sorting one by one; sortRows sets the order once
    // at the end.
    m_fromTo->SetIndexFieldNames(QString());
    QVariantList row(m_fromTo->FieldCount());
    TakeFromToValues(analysis.values, [&](TFromToValue &v) {
        // One list serves for all rows. Without this reset a value with fewer targets would
        // inherit those of the row before.
        row.fill(QVariant());
        // Positions 0 to 7 follow the order in which AddFromToFixedColumns defines the fields, so
        // a change of that order has to be repeated here.
        row[0] = v.display;
        row[1] = v.key;
        row[2] = v.count;
        row[3] = v.descricao.isEmpty() ? QVariant() : QVariant(v.descricao);
        row[4] = QStringLiteral("N");
        row[5] = m_setting->targetTable;
        row[6] = m_setting->tableId;
        // Ends at the shorter of the two lists, so a target without a value stays NULL, which
        // means not linked. One target that is not blank makes the row "S": the values "10" and ""
        // give "S", two blank ones leave "N".
        for (int i = 0; i < targetColumns.size() && i < v.targets.size(); ++i) {
            row[targetColumns.at(i)] = v.targets.at(i);
            if (!v.targets.at(i).trimmed().isEmpty())
                row[4] = QStringLiteral("S");
        }
        for (int i = 0; i < computedColumns.size() && i < v.computed.size(); ++i)
            row[computedColumns.at(i)] = v.computed.at(i);
        // Only rows that arrive with a link get a date; for the others it stays NULL until they
        // are changed.
        if (row[4] == QStringLiteral("S"))
            row[7] = now();
        m_fromTo->AppendRecord(row);
    });
    // Sorted while the controls are still disabled, so the grid is brought up to date once, with
    // the final order.
    sortRows();
    m_fromTo->EnableControls();
}

void TfrmFromToUser::sortRows()
{
    // Fields A and B give the index "A;B;FCV_SOURCE": rows with the same target stand together,
    // ordered by source key. As the targets lead, linking or clearing a row can move it.
    QStringList names = targetFields();
    names.append(QStringLiteral("FCV_SOURCE"));
    m_fromTo->SetIndexFieldNames(names.join(u';'));
    m_fromTo->First();
    if (m_fromTo->RecordCount() > 0)
        cxGridFromTo->setCurrentRow(0);
}

// Row numbers hold only until the next post, so callers turn them into bookmarks before they
// change anything. In single mode the list has one row at most, and none if no row is current.
QList<int> TfrmFromToUser::selectedRows() const
{
    QList<int> rows;
    if (MultiSelect)
        return cxGridFromTo->selectedRows();
    if (cxGridFromTo->currentRow() >= 0)
        rows.append(cxGridFromTo->currentRow());
    return rows;
}

// Links the current record of m_fromTo to the current lookup row, for the given fields only. The
// caller has gone to the record by bookmark and made sure that the lookup has rows; without a
// current lookup row the first one is taken.
void TfrmFromToUser::linkRow(const QStringList &fields)
{
    const int lookupRow = gridLookup->currentIndex().isValid() ? gridLookup->currentIndex().row()
                                                               : 0;
    m_fromTo->Edit();
    for (const QString &f : fields) {
        const int column = m_lookup->FieldIndex(f);
        if (column < 0) {
            // The edit is dropped before the error, so no half-linked row is left open. Rows the
            // calling loop has already posted keep their links.
            m_fromTo->Cancel();
            throw fieldNotFound(f);
        }
        // An empty text, never NULL: a link to an empty value is still a link (NULL is a
        // value the user never linked or cleared, which the runs leave unchanged).
        const QVariant value = m_lookup->valueAt(lookupRow, column);
        m_fromTo->SetFieldValue(f, value.isNull() ? QStringLiteral("") : value.toString());
    }
    // The description is the text of the first lookup column, which edRetorno shows for the
    // current lookup row.
    m_fromTo->SetFieldValue(QStringLiteral("FCV_TARGET_DESCRICAO"), edRetorno->text());
    m_fromTo->SetFieldValue(QStringLiteral("FCV_AUTOMATICO"), QStringLiteral("N"));
    // With the date set here, BeforePost finds it changed and leaves the row alone.
    m_fromTo->SetFieldValue(QStringLiteral("FCV_DATA_CHANGED"), now());
    m_fromTo->Post();
}

void TfrmFromToUser::LinkLookupValue()
{
    if (!m_lookup || m_lookup->RecordCount() == 0 || m_fromTo->RecordCount() == 0)
        return;
    const QStringList fields = targetFields();
    if (fields.isEmpty())
        return;
    QList<TBookmark> rows;
    for (int r : selectedRows())
        rows.append(m_fromTo->bookmarkAt(r));
    // Zero stands for no following row. It stays so in multi-select mode, without the
    // keep-position box and after the last row, and the cursor then goes to the top.
    TBookmark next = 0;
    if (!MultiSelect && chkManterPosicao->isChecked() && !rows.isEmpty()) {
        // Remembered before linking, because the linked row may move. Linking row 4 keeps the
        // bookmark of row 5, and the cursor goes there wherever the two end up in the new order.
        const int position = m_fromTo->rowOf(rows.first());
        if (position + 1 < m_fromTo->RecordCount())
            next = m_fromTo->bookmarkAt(position + 1);
    }
    for (TBookmark b : std::as_const(rows)) {
        m_fromTo->GotoBookmark(b);
        // The first target field alone decides whether the row counts as linked and the user is
        // asked.
        if (!m_fromTo->FieldValue(fields.first()).toString().trimmed().isEmpty()) {
            const QString shown = MultiSelect
                                      ? edRetorno->text()
                                      : m_fromTo->FieldValue(QStringLiteral("FCV_SOURCE_DISPLAY"))
                                            .toString();
            // A refusal ends the whole command: rows linked before it stay linked and the later
            // ones are not touched.
            if (!askQuestion(
                    tr("Atenção já existe valor definido para o Registro [%1]. Deseja Substituir?")
                        .arg(shown)))
                break;
        }
        linkRow(fields);
    }
    // A row that is no longer found gives a negative number, which the maximum below turns into
    // the first row.
    const int target = next ? m_fromTo->rowOf(next) : 0;
    if (m_fromTo->RecordCount() > 0)
        cxGridFromTo->setCurrentRow(std::max(target, 0));
}

// Fills the gaps in the rows the grid shows and never overwrites a target value. With A filled and
// B blank only B is taken from the lookup, but the description, date and "N" of such a row are
// still replaced by linkRow.
void TfrmFromToUser::LinkAllBlankValues()
{
    if (!m_lookup || m_lookup->RecordCount() == 0)
        return;
    const WaitMessage wait(tr("Aguarde vinculando valor..."));
    const QStringList fields = targetFields();
    // Collected before the first link, since each post can move its row and change what the filter
    // shows.
    const QList<TBookmark> rows = shownRows();
    m_fromTo->DisableControls();
    for (TBookmark b : std::as_const(rows)) {
        m_fromTo->GotoBookmark(b);
        QStringList blank;
        for (const QString &f : fields) {
            if (m_fromTo->FieldValue(f).toString().trimmed().isEmpty())
                blank.append(f);
        }
        if (!blank.isEmpty())
            linkRow(blank);
    }
    m_fromTo->EnableControls();
    if (m_fromTo->RecordCount() > 0)
        cxGridFromTo->setCurrentRow(0);
}

// Asks nothing itself; its action has already asked. The targets become NULL rather than an empty
// text, which would count as a link to an empty value.
void TfrmFromToUser::ClearLinkedValues()
{
    QList<TBookmark> rows;
    for (int r : selectedRows())
        rows.append(m_fromTo->bookmarkAt(r));
    for (TBookmark b : std::as_const(rows)) {
        m_fromTo->GotoBookmark(b);
        m_fromTo->Edit();
        for (const QString &f : targetFields())
            m_fromTo->SetFieldValue(f, QVariant());
        m_fromTo->SetFieldValue(QStringLiteral("FCV_TARGET_DESCRICAO"), QVariant());
        // Dated here like a link, so BeforePost has nothing left to do.
        m_fromTo->SetFieldValue(QStringLiteral("FCV_DATA_CHANGED"), now());
        m_fromTo->SetFieldValue(QStringLiteral("FCV_AUTOMATICO"), QStringLiteral("N"));
        m_fromTo->Post();
    }
    if (m_fromTo->RecordCount() > 0)
        cxGridFromTo->setCurrentRow(0);
}

// Works in two ways: a text with "%" filters the lookup, any other text moves to the first row
// that begins with it, ignoring case. An empty text changes nothing, so an earlier filter stays
// on.
void TfrmFromToUser::LocateLookupValue(const QString &field, const QString &text)
{
    if (!m_lookup || field.isEmpty() || text.trimmed().isEmpty())
        return;
    const int column = m_lookup->FieldIndex(field);
    if (column < 0)
        return;
    if (text.contains(u'%')) {
        // A LIKE-style filter: "%" any run of characters, "_" one, ignoring case.
        QString pattern;
        // Built one character at a time so that other regular expression signs are taken
        // literally: "a.b%" becomes "a\.b.*", and its dot matches only a dot.
        for (const QChar c : text) {
            if (c == u'%')
                pattern += QStringLiteral(".*");
            else if (c == u'_')
                pattern += u'.';
            else
                pattern += QRegularExpression::escape(QString(c));
        }
        // Anchored, so the whole value has to match: "ann%" finds values that begin with "ann",
        // "%ann%" those that contain it. The dot also matches line breaks, so a value of several
        // lines can be found.
        const QRegularExpression like(QRegularExpression::anchoredPattern(pattern),
                                      QRegularExpression::CaseInsensitiveOption |
                                          QRegularExpression::DotMatchesEverythingOption);
        // The filter is used after this method has returned, so it holds the column and the
        // expression by value.
        m_lookup->OnFilterRecord = [column, like](const TMemTable &t) {
            return like.match(t.Value(column).toString()).hasMatch();
        };
        m_lookup->SetFiltered(true);
    } else {
        // The filter is lifted first so that rows it hid are searched too. "_" has no special
        // meaning here, and without a match the current row stays.
        m_lookup->SetFiltered(false);
        for (int r = 0; r < m_lookup->RecordCount(); ++r) {
            if (m_lookup->valueAt(r, column).toString().startsWith(text, Qt::CaseInsensitive)) {
                gridLookup->setCurrentIndex(m_lookupModel->index(r, 0));
                break;
            }
        }
    }
}

void TfrmFromToUser::SaveFromToFile()
{
    if (!m_fromTo->Active()) {
        showWarning(tr("Não à dados para ser salvo."));
        return;
    }
    // The question comes only for an empty table; with rows the save goes on at once.
    if (m_fromTo->RecordCount() == 0 &&
        !askQuestion(tr("Atenção não à dados para ser salvo. Deseja Continuar?")))
        return;
    // Makes sure that the folder offered by the dialog exists; an existing one is left as it is.
    QDir().mkpath(GetFromToFolder());
    QString name = askSaveFileName(tr("Indique o caminho para salvar o Depara"),
                                   tr("Arquito Texto(*.xml)"), GetFromToFolder())
                       .trimmed();
    if (name.isEmpty())
        return;
    // "links" becomes "links.xml", while "links.XML" is kept, as the test ignores case.
    if (!name.toUpper().contains(QLatin1String(".XML")))
        name += QStringLiteral(".xml");
    // A bare file name is meant for the mapping folder, not for the directory the program happens
    // to run in.
    if (QFileInfo(name).isRelative())
        name = QDir(GetFromToFolder()).filePath(name);
    const QString stored = FromToStoredName(name); // refuses a place outside the folder
    // The file is written before its name is stored. If writing fails with an error, the setting
    // still points to the file saved before.
    SaveFromToTable(*m_fromTo, FromToFilePath(stored));
    StoreFromToPath(stored);
    showInformation(tr("Salvo com Sucesso. Total de Registros Salvos (%1)")
                        .arg(m_fromTo->RecordCount()));
}

// A null name is written as NULL, which is how ClearFromToPath removes the link to the file.
void TfrmFromToUser::StoreFromToPath(const QString &name)
{
    QSqlDatabase repository = repositoryConnection();
    repository.transaction();
    try {
        runRepositoryQuery(repository,
                           QStringLiteral("UPDATE ZARN_FROMTO_SETTINGS SET "
                                          "ZARN_FROMTO_SETTINGS_PATHFILE = ? WHERE "
                                          "ZARN_FROMTO_SETTINGS_ID = ?"),
                           {name.isNull() ? QVariant(QMetaType::fromType<QString>())
                                          : QVariant(name),
                            FromToSettingId});
    } catch (const Error &) {
        // Ends the transaction before the error goes on, so the connection is not left inside it;
        // runCommand then shows the message.
        repository.rollback();
        throw;
    }
    if (!repository.commit())
        throw Error(sqlErrorText(repository.lastError()));
    // Reached only after the commit, so the caption never shows a path that was not stored.
    pnCaminho->setText(tr(PathCaption).arg(name));
}

// Only the path in the repository is cleared; the file itself stays on disk.
void TfrmFromToUser::ClearFromToPath()
{
    if (askQuestion(tr("Deseja realmente limpar o caminho do último de/para salvo?")))
        StoreFromToPath(QString());
}

// Analyses the data, merges the file's links into the fresh rows and validates the result. Without
// a path, because none is stored or the dialog was cancelled, the analysis is skipped, but the
// validation and the total still run on the table as it stands.
void TfrmFromToUser::LoadSavedFromTo(bool choose)
{
    QString path;
    // Needed in both modes: it is the file to load, or the name that a chosen file is compared
    // with.
    QString stored = GetFromToSettingPathFile(FromToSettingId, repositoryConnection()).trimmed();
    if (choose) {
        // A chooseOpenFile that is set takes the place of the file dialog.
        path = chooseOpenFile ? chooseOpenFile()
                              : QFileDialog::getOpenFileName(this,
                                                             tr("Selecione o Depara"),
                                                             GetFromToFolder(),
                                                             QStringLiteral("*.xml"));
    } else if (stored.isEmpty()) {
        showWarning(tr("Não à arquivo de De/para vinculado para o De/Para Selecionado."));
    } else {
        path = FromToFilePath(stored);
    }
    if (!path.trimmed().isEmpty()) {
        // A file outside the value-mapping folder is refused before anything of it is taken.
        const QString chosen = choose ? FromToStoredName(path) : QString();
        // Has to run before the merge, which only updates rows that exist. Automatic linking is
        // off here.
        AnalyseFromTo(true, edSymbolConcat->text().trimmed(), false, false);
        // If the file no longer exists, the rows stay as the analysis returned them.
        if (QFileInfo(path).isFile())
            mergeFile(path);
        if (choose) {
            // A chosen file that is already the stored one raises no question. A refusal keeps the
            // loaded links but leaves the stored path alone.
            if (chosen != stored &&
                askQuestion(tr("Deseja vincular o De/para Selecionado para ser realizado a "
                               "conversão dos dados?")))
                StoreFromToPath(chosen);
        }
    }
    ValidateLinkedValues();
    showInformation(tr("Total de registros carregados (%1)")
                        .arg(m_fromTo->RecordCount()));
}

void TfrmFromToUser::mergeFile(const QString &path)
{
    // The file's links go to the rows of the same key; its other rows are values the data no
    // longer holds.
    const WaitMessage wait(tr("Aguarde Carregando Dados..."));
    TMemTable file;
    LoadFromToTable(path, file);
    const int source = file.FieldIndex(QStringLiteral("FCV_SOURCE"));
    QHash<QString, int> byKey;
    // Goes backwards because insert replaces an earlier entry: with key "A" in rows 3 and 0, row 0
    // is inserted last and wins. A file without FCV_SOURCE leaves the map empty, and nothing is
    // merged.
    for (int r = file.RecordCount() - 1; r >= 0 && source >= 0; --r)
        byKey.insert(file.valueAt(r, source).toString(), r);
    QStringList copied = targetFields();
    copied << QStringLiteral("FCV_TARGET_DESCRICAO") << QStringLiteral("FCV_AUTOMATICO");
    const QList<TBookmark> rows = allRows(*m_fromTo);
    m_fromTo->DisableControls();
    // Dropping the index keeps the rows in place while they are posted; sortRows puts the order
    // back after the loop.
    m_fromTo->SetIndexFieldNames(QString());
    for (TBookmark b : std::as_const(rows)) {
        m_fromTo->GotoBookmark(b);
        const auto it = byKey.constFind(m_fromTo->FieldValue(QStringLiteral("FCV_SOURCE"))
                                            .toString());
        // A value that the file does not know keeps what the analysis gave it.
        if (it == byKey.constEnd())
            continue;
        m_fromTo->Edit();
        for (const QString &f : std::as_const(copied)) {
            // A target field the file does not have, for instance one new in the setting, is left
            // as it is.
            const int c = file.FieldIndex(f);
            if (c < 0)
                continue;
            // A NULL stays NULL: it is what tells a cleared value from a link to an empty one.
            const QVariant v = file.valueAt(*it, c);
            m_fromTo->SetFieldValue(f, !v.isValid() || v.isNull() ? QVariant()
                                                                  : QVariant(VarToStrField(file, *it, c)));
        }
        // Keeps the date of the original link. When it differs from the row's own, BeforePost also
        // leaves the FCV_AUTOMATICO copied from the file.
        const int changed = file.FieldIndex(QStringLiteral("FCV_DATA_CHANGED"));
        if (changed >= 0 && !file.valueAt(*it, changed).isNull())
            m_fromTo->SetFieldValue(QStringLiteral("FCV_DATA_CHANGED"),
                                    file.valueAt(*it, changed));
        m_fromTo->Post();
    }
    sortRows();
    m_fromTo->EnableControls();
}

void TfrmFromToUser::ValidateLinkedValues()
{
    // A new table at each run, so it lists only the links removed this time. It has the structure
    // of m_fromTo, which lets whole rows be copied by position.
    m_diff = std::make_unique<TMemTable>();
    m_diff->CopyStructure(*m_fromTo);
    if (!m_lookup || m_lookup->FieldCount() == 0)
        return; // no lookup rows to check against
    const QStringList fields = targetFields();
    // The values each target field may take: exactly those of the lookup column.
    QList<QSet<QString>> allowed;
    // The comparison below is exact, so case and spaces count. A field the lookup does not have
    // gets an empty set, and each value that is not empty then counts as missing.
    for (const QString &f : fields) {
        QSet<QString> values;
        const int c = m_lookup->FieldIndex(f);
        for (int r = 0; c >= 0 && r < m_lookup->RecordCount(); ++r)
            values.insert(m_lookup->valueAt(r, c).toString());
        allowed.append(values);
    }
    const QList<TBookmark> rows = allRows(*m_fromTo);
    m_fromTo->DisableControls();
    for (TBookmark b : std::as_const(rows)) {
        m_fromTo->GotoBookmark(b);
        bool missing = false;
        // One missing value is enough. With {1, 2} allowed for A and {X} for B, the row 1/Y is
        // reported because of Y. Empty and NULL values pass, being a link to an empty value or no
        // link at all.
        for (int i = 0; i < fields.size() && !missing; ++i) {
            const QString value = m_fromTo->FieldValue(fields.at(i)).toString();
            missing = !value.isEmpty() && !allowed.at(i).contains(value);
        }
        if (!missing)
            continue;
        // Copied before the targets are cleared, so the list of differences shows the values that
        // are lost.
        QVariantList values;
        for (int f = 0; f < m_fromTo->FieldCount(); ++f)
            values.append(m_fromTo->Value(f));
        m_diff->AppendRecord(values);
        // The link is gone, as if cleared: the runs leave the value unchanged.
        m_fromTo->Edit();
        // All target fields are cleared, also those whose value was found, so no row keeps half a
        // link. The date is not set here: BeforePost sees the changed targets, dates the row and
        // marks it "N".
        for (const QString &f : fields)
            m_fromTo->SetFieldValue(f, QVariant());
        m_fromTo->Post();
    }
    m_fromTo->EnableControls();
    m_fromTo->First();
    if (m_diff->RecordCount() > 0) {
        showWarning(tr(
            "Atenção: Houve modificações efetuadas na tabela de De/Para. Ocorre que o de/para "
            "está diferente do arquivo de de/para salvo. Verique as modificações. Possivelmente "
            "o registro fora excluído da lista."));
        const QString caption =
            tr("Registros Modificados. Total Registro(s) (%1)").arg(m_diff->RecordCount());
        // A showDifferences that is set takes the place of the modal grid and gets the same rows
        // and caption.
        if (showDifferences) {
            showDifferences(*m_diff, caption);
        } else {
            TfrmResultGrid grid(this, *m_diff);
            grid.setWindowTitle(caption);
            execModal(grid);
        }
    }
}

} // namespace tolvaren
