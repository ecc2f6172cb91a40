/*
 * Edits the value-mapping settings of one project table on top of the base register, which holds
 * the current row and the editing state. Plain editors are mapped to their columns, while the
 * combos and check lists are restored from the row by listAll and written back by btnGravarClick.
 * The field lists come from running the metadata reader on a table name or SQL text, on a side
 * numbered 0 none, 1 source, 2 target; the outside helpers take side - 1. Saving takes a snapshot
 * of the form, checks it, fills the row, saves through the base and then updates the target
 * fields' defaults. ReconstroiTabSheet gathers structural changes until OpenFromToSettings reads
 * it after the window closes.
 */
#include "fromto/frmfromtosetting.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/sideconnections.h"
#include "fromto/fromtoanalysis.h"
#include "fromto/frmfromtouser.h"
#include "frmcadexceptionignore.h"
#include "frmprincipaltolvar.h"
#include "metadata/tablemetadata.h"
#include "repository/repositoryrows.h"
#include "sql/editorkeywords.h"
#include "toolkit/codeeditor.h"
#include "ui/querygrid.h"
#include "ui/waitwindowguard.h"

#include <QAction>
#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// Key column of the settings table: it orders the grid and identifies the current setting when the
// form is checked or tested.
const QString Ids = QStringLiteral("ZARN_FROMTO_SETTINGS_ID");

// Ticked names in list order, trimmed. Joined with "||" they are both the stored form of a
// selection and the `stored` argument that puts the ticks back after a list is filled again.
QStringList ticked(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i) {
        if (list->item(i)->checkState() == Qt::Checked)
            out.append(list->item(i)->text().trimmed());
    }
    return out;
}

// Every name, ticked or not, and untrimmed, unlike ticked(). form() passes both for the return
// fields, so the checks get the full list besides the selection.
QStringList items(const QListWidget *list)
{
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out.append(list->item(i)->text());
    return out;
}

// Fills a check list, ticking the names of the stored list without regard to case.
void fillList(QListWidget *list, const QStringList &names, const QString &stored)
{
    // Both sides are upper-cased but only the list names are trimmed, so the stored text must hold
    // no blanks around "||"; ticked() guarantees that for what is saved here. Example: "id||Nome"
    // becomes ID and NOME, and a field read as "nome" is ticked.
    const QStringList keep = stored.toUpper().split(QLatin1String("||"));
    list->clear();
    for (const QString &name : names) {
        // Giving the list as parent appends the item and makes the list its owner. The flag and
        // check state set next raise itemChanged, so callers that must not count a refill as a
        // user's change block the list's signals first.
        auto *item = new QListWidgetItem(name, list);
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(keep.contains(name.trimmed().toUpper()) ? Qt::Checked
                                                                     : Qt::Unchecked);
    }
}

// The position in this combo is the side number itself: 0 blank, 1 source, 2 target. It is stored
// in the database and read by sideOf, so entries must not be reordered or inserted before the
// existing ones.
QComboBox *sideBox(QWidget *parent)
{
    auto *box = new QComboBox(parent);
    box->addItems({QString(), TfrmFromToSetting::tr("Origem"), TfrmFromToSetting::tr("Destino")});
    return box;
}

} // namespace

TfrmFromToSetting::TfrmFromToSetting(QWidget *owner, int projectId,
                                     const QStringList &targetTables,
                                     const QStringList &sourceTables,
                                     const QString &targetEngine, const QString &sourceEngine,
                                     const QString &targetTable, const QString &sourceSql,
                                     int tableId)
    : TfrmPadrao(owner), m_projectId(projectId), m_targetTables(targetTables),
      m_sourceTables(sourceTables), m_targetEngine(targetEngine), m_sourceEngine(sourceEngine),
      m_targetTable(targetTable), m_sourceSql(sourceSql), m_tableId(tableId),
      m_db(repositoryConnection())
{
    setObjectName(QStringLiteral("frmFromToSetting"));
    // Must come before the mapEditor calls, since the editor pointers are null until build() has
    // created the widgets.
    build();
    auto *model = new QSqlTableModel(this, m_db);
    model->setTable(QStringLiteral("ZARN_FROMTO_SETTINGS"));
    model->setFilter(QStringLiteral("ZARN_CONVERSAO_ID = %1 AND ZARN_CONVERSAO_TABELAS_ID = %2")
                         .arg(m_projectId)
                         .arg(m_tableId)); // numbers, never text from a user
    // fieldIndex finds the column only once setTable has read the table's columns; before that it
    // gives -1, which means no sorting.
    model->setSort(model->fieldIndex(Ids), Qt::AscendingOrder);
    setDataset(model);
    // These seven editors follow the current row through the base class. The combos and check
    // lists are not mapped, so a new one needs a line in both listAll and btnGravarClick, or its
    // value is neither shown nor saved.
    mapEditor(edAlias, QStringLiteral("ZARN_FROMTO_SETTINGS_ALIAS"));
    mapEditor(memoNote, QStringLiteral("ZARN_FROMTO_SETTINGS_NOTE"), "plainText");
    mapEditor(chkAtivo, QStringLiteral("ZARN_FROMTO_SETTINGS_ACTIVE"), "flag");
    mapEditor(chkLimparCaminho, QStringLiteral("ZARN_FROMTO_SETTINGS_CL_PATH"), "flag");
    mapEditor(memoSql, QStringLiteral("ZARN_FROMTO_SETTINGS_SQLFD_S"), "plainText");
    mapEditor(edCampoCalculado, QStringLiteral("ZARN_FROMTO_SETTINGS_COMPUTED"));
    mapEditor(memoSqlCond, QStringLiteral("ZARN_FROMTO_SETTINGS_SQL_CND_S"), "plainText");
    const QStringList shown{QStringLiteral("ZARN_FROMTO_SETTINGS_ALIAS"),
                            QStringLiteral("ZARN_FROMTO_SETTINGS_TABLE_T"),
                            QStringLiteral("ZARN_FROMTO_SETTINGS_FIELD_T_GT"),
                            QStringLiteral("ZARN_FROMTO_SETTINGS_TP_S_FIND"),
                            QStringLiteral("ZARN_FROMTO_SETTINGS_ACTIVE")};
    const QStringList captions{tr("Nome Depara"), tr("Tabela Destino Depara"),
                               tr("Campo Destino Depara"), tr("Tipo Conexão"), tr("Ativo")};
    // `shown` and `captions` run in parallel, so a column's position in the first picks its
    // heading in the second. With ZARN_FROMTO_SETTINGS_ACTIVE the position is 4 and the heading
    // "Ativo"; a column that is not listed gives -1 and is hidden.
    for (int c = 0; c < model->columnCount(); ++c) {
        const int shownAt = shown.indexOf(model->record().fieldName(c).toUpper());
        cxGridPadrao()->setColumnHidden(c, shownAt < 0);
        if (shownAt >= 0)
            model->setHeaderData(c, Qt::Horizontal, captions.at(shownAt));
    }
    auto *test = new QAction(tr("Testar Depara"), this);
    test->setShortcut(QKeySequence(QStringLiteral("Ctrl+T")));
    cxGridPadrao()->addAction(test);
    // With this policy the grid builds its context menu from its own actions, so adding the action
    // to the grid is enough to offer the test there besides the shortcut.
    cxGridPadrao()->setContextMenuPolicy(Qt::ActionsContextMenu);
    connect(test, &QAction::triggered, this, &TfrmFromToSetting::TestarDepara);
    resize(900, 700);
}

// Creates the widgets and then connects them. The order in which tabs and combo entries are added
// is relied on elsewhere: SetTranslateFromToSetting renames them by index, and the combo indexes
// are what the row stores.
void TfrmFromToSetting::build()
{
    auto *layout = new QVBoxLayout(pnCamposEdt());
    auto *head = new QFormLayout;
    edAlias = new QLineEdit(pnCamposEdt());
    edAlias->setMaxLength(500);
    edAlias->setProperty("tag", 1);
    head->addRow(tr("Nome De/Para"), edAlias);
    memoNote = new QPlainTextEdit(pnCamposEdt());
    memoNote->setMaximumHeight(60);
    head->addRow(tr("Observação"), memoNote);
    chkAtivo = new TDBCheckFlag(tr("Ativo?"), pnCamposEdt());
    chkLimparCaminho = new TDBCheckFlag(
        tr("Limpar Caminho Arquivo Depara ao realizar conversão da Tabela?"),
        pnCamposEdt());
    head->addRow(chkAtivo);
    head->addRow(chkLimparCaminho);
    layout->addLayout(head);
    pages = new QTabWidget(pnCamposEdt());
    layout->addWidget(pages, 1);

    auto *target = new QWidget(pages);
    auto *targetForm = new QFormLayout(target);
    cbTabelaInsert = new QComboBox(target);
    lstCamposInsert = new QListWidget(target);
    targetForm->addRow(tr("Tabela Insert De/Para"), cbTabelaInsert);
    targetForm->addRow(tr("Campo Insert De/Para"), lstCamposInsert);
    pages->addTab(target, tr("&1 - Destino"));

    // "&2 - Origem" holds the lookup SQL in its one sub-tab; "&3 - De/Para" the mapped fields
    // and, apart, the condition.
    pagesOrigem = new QTabWidget(pages);
    pages->addTab(pagesOrigem, tr("&2 - Origem"));
    auto *lookup = new QWidget(pagesOrigem);
    auto *lookupGrid = new QGridLayout(lookup);
    cbTipoConexao = sideBox(lookup);
    memoSql = new TCodeEditor(TCompletionSource::Language::Sql, lookup);
    // eventFilter watches these two for loss of focus: leaving the SQL reads its return fields
    // again, leaving the side combo reloads the editor's words.
    memoSql->installEventFilter(this);
    cbTipoConexao->installEventFilter(this);
    lstCamposDePara = new QListWidget(lookup);
    lstCamposRetorno = new QListWidget(lookup);
    auto *run = new QPushButton(tr("Executar SQL"), lookup);
    lookupGrid->addWidget(new QLabel(tr("Tipo Conexão De/Para"), lookup), 0, 0);
    lookupGrid->addWidget(cbTipoConexao, 0, 1);
    lookupGrid->addWidget(run, 0, 2);
    lookupGrid->addWidget(new QLabel(tr("Pressione F9 para Executar SQL"), lookup), 1,
                          0, 1, 3);
    lookupGrid->addWidget(memoSql, 2, 0, 1, 3);
    lookupGrid->addWidget(new QLabel(tr("Campos De/Para"), lookup), 3, 0);
    lookupGrid->addWidget(new QLabel(tr("Campos Retorno De/Para"), lookup), 3, 1);
    lookupGrid->addWidget(lstCamposDePara, 4, 0);
    lookupGrid->addWidget(lstCamposRetorno, 4, 1);
    // Rows 0 to 4 are taken above. The runner uses two rows from the one it is given, here 5 for
    // its bar and 6 for the result panel.
    runnerLookup = makeRunner(lookup, lookupGrid, 5, memoSql, [this] { RunLookupSql(); });
    connect(memoSql, &TCodeEditor::completionRequested, this, &TfrmFromToSetting::completeLookup);
    pagesOrigem->addTab(lookup, tr("&SQL"));
    connect(run, &QPushButton::clicked, this, &TfrmFromToSetting::RunLookupSql);

    pagesDePara = new QTabWidget(pages);
    pages->addTab(pagesDePara, tr("&3 - De/Para"));
    auto *mapping = new QWidget(pagesDePara);
    auto *mappingGrid = new QGridLayout(mapping);
    cbTipoDePara = new QComboBox(mapping);
    // Stored as index + 1, so source SQL is 1 and target table is 2; the order must stay.
    cbTipoDePara->addItems({tr("SQL Origem"), tr("Tabela Destino")});
    lstCamposMapeados = new QListWidget(mapping);
    edCampoCalculado = new QLineEdit(mapping);
    edCampoCalculado->setMaxLength(1000);
    int row = 0;
    mappingGrid->addWidget(new QLabel(tr("Tipo De/Para"), mapping), row, 0);
    mappingGrid->addWidget(cbTipoDePara, row++, 1);
    mappingGrid->addWidget(new QLabel(tr("Campos De/Para"), mapping), row, 0);
    mappingGrid->addWidget(lstCamposMapeados, row++, 1);
    mappingGrid->addWidget(
        new QLabel(tr("Campo Calculado: Ex.: SUM(CAMPO1) AS [CAMPO1], COUNT(1)  AS "
                      "[TOTALREGISTRO]"),
                   mapping),
        row++, 0, 1, 2);
    mappingGrid->addWidget(edCampoCalculado, row++, 0, 1, 2);
    // Row 1 holds the mapped fields' list, which takes the spare height; the other rows keep their
    // natural size.
    mappingGrid->setRowStretch(1, 1);
    pagesDePara->addTab(mapping, tr("De/Para"));

    auto *condition = new QWidget(pagesDePara);
    auto *conditionGrid = new QGridLayout(condition);
    cbTipoConexaoCond = sideBox(condition);
    cbTipoCondicional = new QComboBox(condition);
    // The index is the stored condition type: 0 no condition, 1 Not Exists, 2 Exists.
    cbTipoCondicional->addItems({QString(), QStringLiteral("Not Exists"), QStringLiteral("Exists")});
    memoSqlCond = new TCodeEditor(TCompletionSource::Language::Sql, condition);
    lstCamposCond = new QListWidget(condition);
    auto *runCond = new QPushButton(tr("Executar SQL"), condition);
    row = 0;
    conditionGrid->addWidget(new QLabel(tr("Tipo Conexão Condicional"), condition), row, 0);
    conditionGrid->addWidget(cbTipoConexaoCond, row++, 1);
    conditionGrid->addWidget(new QLabel(tr("Tipo Condicional"), condition), row, 0);
    conditionGrid->addWidget(cbTipoCondicional, row++, 1);
    conditionGrid->addWidget(memoSqlCond, row++, 0, 1, 3);
    conditionGrid->addWidget(new QLabel(tr("Campos Condicional"), condition), row, 0);
    conditionGrid->addWidget(lstCamposCond, row, 1);
    // The increment comes with the last widget of the shared row, so `row` is 4 when the runner is
    // made: its bar goes to row 4 and its panel to row 5.
    conditionGrid->addWidget(runCond, row++, 2);
    runnerCondition =
        makeRunner(condition, conditionGrid, row, memoSqlCond, [this] { RunConditionSql(); });
    pagesDePara->addTab(condition, tr("Condição De/Para"));
    // Connected only after both runners exist. Adding the first page to a tab widget already emits
    // currentChanged, and the panel pointers would still be null then. Later, changing tab at
    // either level hides the results of both runners.
    for (QTabWidget *tabs : {pages, pagesOrigem, pagesDePara})
        connect(tabs, &QTabWidget::currentChanged, this, [this] {
            runnerLookup.panel->hide();
            runnerCondition.panel->hide();
        });
    connect(runCond, &QPushButton::clicked, this, &TfrmFromToSetting::RunConditionSql);
    // activated fires for a choice made by the user, not for setCurrentIndex, so listAll can set
    // the combo without reading the fields twice. Ticks are carried over by name: a field present
    // in both contexts stays ticked.
    connect(cbTipoDePara, &QComboBox::activated, this, [this] {
        listFields(lstCamposMapeados, cbTipoDePara->currentIndex() == 0 ? m_sourceSql : m_targetTable,
                   cbTipoDePara->currentIndex() == 0 ? 1 : 2, ticked(lstCamposMapeados).join(QLatin1String("||")));
    });
    // Another insert table starts with no field ticked, since the previous marks belonged to a
    // different table.
    connect(cbTabelaInsert, &QComboBox::activated, this, [this] {
        listFields(lstCamposInsert, cbTabelaInsert->currentText(), 2, QString());
    });
    // A change of the lists' structure means the value-mapping tab must be built again.
    for (QListWidget *list : {lstCamposMapeados, lstCamposRetorno, lstCamposCond})
        connect(list, &QListWidget::itemChanged, this, [this] { ReconstroiTabSheet = true; });
    // clicked is raised by the user's action and not when the register loads a row into the box,
    // so moving between settings does not ask for a rebuild.
    for (QCheckBox *box : {static_cast<QCheckBox *>(chkAtivo), static_cast<QCheckBox *>(chkLimparCaminho)})
        connect(box, &QCheckBox::clicked, this, [this] { ReconstroiTabSheet = true; });
}

// Adds the row-limit bar at `row` and the hidden result panel at `row` + 1, then ties the editor's
// run request to `run`, the same routine the tab's button calls. The returned struct holds plain
// pointers; the widgets belong to `page`.
TfrmFromToSetting::TSqlRunner TfrmFromToSetting::makeRunner(QWidget *page, QGridLayout *layout,
                                                             int row, TCodeEditor *editor,
                                                             const std::function<void()> &run)
{
    TSqlRunner r;
    auto *bar = new QHBoxLayout;
    bar->addWidget(new QLabel(tr("Primeiros:"), page));
    r.primeiros = new QSpinBox(page);
    r.primeiros->setRange(1, 1000000);
    r.primeiros->setValue(100);
    bar->addWidget(r.primeiros);
    bar->addWidget(new QLabel(tr("Registros:"), page));
    auto *clear = new QPushButton(tr("Limpar SQL"), page);
    bar->addWidget(clear);
    bar->addStretch(1);
    layout->addLayout(bar, row, 0, 1, 3);
    r.panel = new QWidget(page);
    auto *panelLayout = new QVBoxLayout(r.panel);
    panelLayout->setContentsMargins(0, 0, 0, 0);
    r.grid = new QTableView(r.panel);
    r.erros = new QPlainTextEdit(r.panel);
    r.erros->setReadOnly(true);
    panelLayout->addWidget(r.grid);
    panelLayout->addWidget(r.erros);
    r.panel->hide();
    layout->addWidget(r.panel, row + 1, 0, 1, 3);
    // Captured by value because `r` ends with this function. The copied pointers stay good as long
    // as the page that owns the widgets, and so does the editor's.
    const TSqlRunner copy = r;
    connect(clear, &QPushButton::clicked, this, [editor, copy] {
        editor->clear();
        copy.panel->hide();
        // Detaching the model empties the grid, so rows of the cleared SQL do not come back when
        // the panel is next shown.
        copy.grid->setModel(nullptr);
    });
    connect(editor, &TCodeEditor::runRequested, this, run);
    return r;
}

// Runs the text with the row limit of its own runner and shows rows and errors in that runner's
// panel. `side` must be 1 or 2, as it is passed on less one: source as 0, target as 1. Callers
// ensure this with requireSide.
void TfrmFromToSetting::showResult(const TSqlRunner &runner, const QString &text, int side)
{
    runner.panel->show();
    // Clears the message of the previous run, which would otherwise stand beside the new rows.
    runner.erros->clear();
    const CurrentConnections &current = currentConnections();
    ShowQueryInGrid(text.trimmed(), runner.primeiros->value(), current.TargetEngineVersion,
                    current.SourceEngineVersion, side - 1, runner.grid, runner.erros);
}

int TfrmFromToSetting::sideOf(const QComboBox *box) const
{
    return box->currentIndex(); // 0 none, 1 "Origem", 2 "Destino"
}

// Accepts a table name as well as SQL text. Engine and version are both picked by side, and
// anything other than 1 is taken as the target, so a side of 0 has to be turned away before the
// call, as listFields does. Errors from the connection or the reader go up to the caller.
QStringList TfrmFromToSetting::fieldsOf(const QString &text, int side) const
{
    const CurrentConnections &current = currentConnections();
    const QString engine = side == 1 ? m_sourceEngine : m_targetEngine;
    const QString version = side == 1 ? current.SourceEngineVersion : current.TargetEngineVersion;
    QSqlDatabase db = sideConnection(side - 1, engine, version);
    return GetFieldList(text, engine, db, 1, version, MetadataSettings::readFrom(m_db));
}

// Fills a check list with the fields of `text` and ticks those named in `stored`. To refresh a
// list in place, callers pass its own ticked names: with ID and NOME ticked and SQL that now
// returns ID and CODIGO, only ID stays ticked.
void TfrmFromToSetting::listFields(QListWidget *list, const QString &text, int side,
                                   const QString &stored)
{
    // Without a text or a side there is nothing to query, and an empty list is the right picture;
    // this differs from a failed read, which keeps the old entries.
    if (text.trimmed().isEmpty() || side == 0) {
        list->clear();
        return;
    }
    // Filling changes each item, and itemChanged would set ReconstroiTabSheet although the user
    // altered nothing.
    const QSignalBlocker quiet(list);
    try {
        // The fields are read before fillList starts, so an error is raised while the list is
        // still whole and its ticks survive.
        fillList(list, fieldsOf(text, side), stored);
    } catch (const Error &) {
        // A list that cannot be read stays as it was.
    }
}

// Restores from the current row the controls the base class does not map. It relies on the SQL
// editors already showing that row, because their text decides which fields are listed.
void TfrmFromToSetting::listAll()
{
    const auto stored = [this](const char *column) {
        return fieldValue(QLatin1String(column)).toString();
    };
    // The tables must be in the combo before setCurrentText, since a combo that is not editable
    // can only select an entry it already has. The lists below read the combo, so it is also set
    // before them.
    cbTabelaInsert->clear();
    cbTabelaInsert->addItems(m_targetTables);
    cbTabelaInsert->setCurrentText(stored("ZARN_FROMTO_SETTINGS_TABLE_T").trimmed());
    listFields(lstCamposInsert, cbTabelaInsert->currentText(), 2,
               stored("ZARN_FROMTO_SETTINGS_FIELD_T_GT"));
    // A NULL column reads as 0, which is the blank entry, so a setting without a side opens with
    // empty lookup lists.
    cbTipoConexao->setCurrentIndex(fieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_TP_S_FIND")).toInt());
    listFields(lstCamposRetorno, memoSql->plainText(), sideOf(cbTipoConexao),
               stored("ZARN_FROMTO_SETTINGS_FIELD_S_GT"));
    listFields(lstCamposDePara, memoSql->plainText(), sideOf(cbTipoConexao),
               stored("ZARN_FROMTO_SETTINGS_FIELD_S_DP"));
    // The stored context is one more than the combo index: 2 selects index 1, the target table. 1,
    // or a NULL read as 0, selects index 0, the source SQL.
    const int context = fieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_TP_T_ST")).toInt();
    cbTipoDePara->setCurrentIndex(context == 2 ? 1 : 0);
    listFields(lstCamposMapeados, context == 2 ? cbTabelaInsert->currentText() : m_sourceSql,
               context == 2 ? 2 : 1, stored("ZARN_FROMTO_SETTINGS_FIELD_T_DP"));
    cbTipoConexaoCond->setCurrentIndex(fieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_TP_S_CCD")).toInt());
    cbTipoCondicional->setCurrentIndex(fieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_TP_S_COND")).toInt());
    listFields(lstCamposCond, memoSqlCond->plainText(), sideOf(cbTipoConexaoCond),
               stored("ZARN_FROMTO_SETTINGS_FIELD_S_CC"));
}

// The base class opens the new row first, because the values below are written into it. They come
// before listAll, which reads the target table back from the row.
void TfrmFromToSetting::btnNovoClick()
{
    TfrmPadrao::btnNovoClick();
    setFieldValue(QStringLiteral("ZARN_CONVERSAO_ID"), m_projectId);
    setFieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_TABLE_T"), m_targetTable);
    setFieldValue(QStringLiteral("ZARN_CONVERSAO_TABELAS_ID"), m_tableId);
    setFieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_ACTIVE"), QStringLiteral("S"));
    setFieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_CL_PATH"), QStringLiteral("N"));
    // listFields keeps the old entries when a read fails, so without this a new setting could show
    // the fields of the one viewed before.
    for (QListWidget *list : {lstCamposDePara, lstCamposRetorno, lstCamposMapeados, lstCamposCond})
        list->clear();
    listAll();
    showFirstTabs();
    edAlias->setFocus();
}

void TfrmFromToSetting::showFirstTabs()
{
    for (QTabWidget *tabs : {pages, pagesOrigem, pagesDePara})
        tabs->setCurrentIndex(0);
}

// listAll comes before SetLookupKeywords, as the latter takes the side from the combo that listAll
// restores.
void TfrmFromToSetting::btnAlterarClick()
{
    TfrmPadrao::btnAlterarClick();
    listAll();
    showFirstTabs();
    edAlias->setFocus();
    SetLookupKeywords();
}

// Replaces the words of the styler, which is shared and not owned by this window, with those of
// the chosen lookup side. With no side chosen it returns at once and leaves the present words in
// place.
void TfrmFromToSetting::SetLookupKeywords()
{
    const int side = sideOf(cbTipoConexao);
    if (side == 0)
        return;
    const CurrentConnections &current = currentConnections();
    TSqlStyler &styler = sqlStyler();
    // The words are those of this side alone: the other side's never pile up.
    styler.keywords.clear();
    styler.knownAliases.clear();
    SetHighlighterKeywords(styler, side - 1, QString(),
                           (side == 1 ? m_sourceTables : m_targetTables).join(QLatin1Char('\r')),
                           m_projectId, true, false, true,
                           side == 1 ? current.SourceEngineVersion : current.TargetEngineVersion);
    TCompletionSource::sql().setLists(styler.completion, styler.keywords, styler.tables);
    // Fields collected for the other side are dropped. m_keywordSide starts at -1, so the first
    // load also begins with an empty cache.
    if (side != m_keywordSide)
        m_collected.clear();
    // Set last: if loading the words raises an error the old side remains, and the next completion
    // request tries again.
    m_keywordSide = side;
}

// Answers the lookup editor's request for completion. It brings the words to the current side if
// needed, then has the tables named in the SQL resolved through `fields`, and hands the list to
// the completer when that call returns true.
void TfrmFromToSetting::completeLookup()
{
    const int side = sideOf(cbTipoConexao);
    if (side == 0)
        return;
    try {
        if (side != m_keywordSide)
            SetLookupKeywords();
    } catch (const Error &) {
        // The words that could be read stay; completion goes on without the rest.
    }
    const CurrentConnections &current = currentConnections();
    // Fields are read once per table while the window is open: not at every key.
    const auto fields = [this](int readSide, const QString &table) {
        // readSide counts from 0 here and fieldsOf from 1, hence the + 1 below. Table PEDIDO on
        // the target gives the key "1:PEDIDO" and the call fieldsOf("PEDIDO", 2).
        const QString key = QString::number(readSide) + QLatin1Char(':') + table;
        const auto found = m_collected.constFind(key);
        if (found != m_collected.cend())
            return *found;
        QStringList names;
        try {
            names = fieldsOf(table, readSide + 1);
        } catch (const Error &) {
            // A word that is no table adds nothing, and is not asked again.
        }
        // Stored even when the read failed: the empty list is what keeps a mistyped or
        // half-written name from causing a query at each request.
        m_collected.insert(key, names);
        return names;
    };
    if (ExtractSqlTables(sqlStyler(), memoSql->plainText(), side - 1,
                         side == 1 ? m_sourceEngine : m_targetEngine, false,
                         side == 1 ? current.SourceEngineVersion : current.TargetEngineVersion,
                         fields))
        TCompletionSource::sql().setWords(sqlStyler().completion);
}

// Acts only while a record is being edited, so browsing causes no queries. The event always goes
// on to the base class and is never swallowed here.
bool TfrmFromToSetting::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut && isEditing()) {
        try {
            if (watched == cbTipoConexao)
                SetLookupKeywords();
        } catch (const Error &error) {
            showError(tr("Ocorreu o Seguinte Erro: %1").arg(error.message()));
        }
        // Outside the try block because listFields deals with its own errors. Passing the present
        // ticks keeps the selection for fields the edited SQL still returns.
        if (watched == memoSql)
            listFields(lstCamposRetorno, memoSql->plainText(), sideOf(cbTipoConexao),
                       ticked(lstCamposRetorno).join(QLatin1String("||")));
    }
    return TfrmPadrao::eventFilter(watched, event);
}

// Captions are set before the base class handles the event, and again at each showing, so they
// follow the program's current language.
void TfrmFromToSetting::showEvent(QShowEvent *event)
{
    SetTranslateFromToSetting();
    TfrmPadrao::showEvent(event);
}

void TfrmFromToSetting::SetTranslateFromToSetting()
{
    setWindowTitle(tr("Configuração De/Para - %1").arg(m_targetTable));
    pages->setTabText(0, tr("&1 - Destino"));
    pages->setTabText(1, tr("&2 - Origem"));
    pages->setTabText(2, tr("&3 - De/Para"));
    pagesOrigem->setTabText(0, tr("&SQL"));
    pagesDePara->setTabText(0, tr("De/Para"));
    pagesDePara->setTabText(1, tr("Condição De/Para"));
    const QStringList sides{QString(), tr("Origem"), tr("Destino")};
    // setItemText changes the caption and keeps the selected index; clearing and refilling the
    // combos would lose the side chosen for the row.
    for (QComboBox *box : {cbTipoConexao, cbTipoConexaoCond}) {
        for (int i = 0; i < sides.size(); ++i)
            box->setItemText(i, sides.at(i));
    }
    cbTipoDePara->setItemText(0, tr("SQL Origem"));
    cbTipoDePara->setItemText(1, tr("Tabela Destino"));
    // Starts at 1 because entry 0 is the blank "no condition".
    cbTipoCondicional->setItemText(1, QStringLiteral("Not Exists"));
    cbTipoCondicional->setItemText(2, QStringLiteral("Exists"));
    const QList<QPair<QWidget *, QString>> hints{
        {memoNote, tr("Informe a observação que será apresentado no campo observação na tela de "
                      "manutenção de De/Para.")},
        {chkLimparCaminho,
         tr("Ao ativar esta flag o aplicativo irá limpar o caminho do arquivo de De/Para salvo "
            "na tela de manutenção De/Para. Só irá limpar o caminho após ser executado com "
            "sucesso a conversão da tabela e esta flag estiver marcada.")},
        {lstCamposInsert,
         tr("Marque os campos que irão receber o resultado do De/Para a ser realizado.")},
        {cbTipoConexao, tr("Informe em qual base de dados será realizado a consulta do De/Para. "
                           "Poderá ser na base de dados de origem ou destino.")},
        {lstCamposDePara, tr("Marque os campos que serão utilizados para o De/Para.")},
        {lstCamposRetorno,
         tr("Marque os campos que irão retornar a informação do De/Para realizado. Obs: Deverá "
            "marcar a mesma quantidade de campos informado na aba  Destino. E deverá ter o mesmo "
            "nome do campo da aba destino. Desta forma o aplicativo identificará para qual campo "
            "será enviado a informação encontrada.")},
        {cbTipoDePara,
         tr("Informe em qual contexto será realizado o De/Para. Podendo ele ser através de seu "
            "SQL de Origem informado na 4° (Quarta) etapa ou a própria tabela de destino "
            "selecionada na aba [1 - Destino].")},
        {lstCamposMapeados,
         tr("Marque quais campos serão confrontados com a aba [2 - Origem/Campos De/Para].")},
        {cbTipoConexaoCond, tr("Informe em qual base de dados será realizado a condição do "
                               "De/Para. Poderá ser na base de dados de origem ou destino.")},
        {cbTipoCondicional, tr("Informe o tipo de condição será realizada.")},
        {lstCamposCond,
         tr("Marque os campos que serão utilizados para o condicional.")},
    };
    for (const auto &[widget, hint] : hints)
        widget->setToolTip(hint);
}

// Guards the two run routines: with side 0, showResult would pass -1 on as the connection side.
// The focus goes to the combo that has to be filled in.
bool TfrmFromToSetting::requireSide(QComboBox *box)
{
    if (sideOf(box) != 0)
        return true;
    showWarning(tr("Informe o Tipo de Conexão antes de executar o SQL abaixo."));
    box->setFocus();
    return false;
}

// Runs the lookup SQL for its rows and refreshes both lists that depend on it, the compared and
// the returned fields. The ticked names are gathered as an argument, before the list is cleared,
// which is how the selection outlives the refill.
void TfrmFromToSetting::RunLookupSql()
{
    if (!requireSide(cbTipoConexao))
        return;
    listFields(lstCamposDePara, memoSql->plainText(), sideOf(cbTipoConexao),
               ticked(lstCamposDePara).join(QLatin1String("||")));
    showResult(runnerLookup, memoSql->plainText(), sideOf(cbTipoConexao));
    listFields(lstCamposRetorno, memoSql->plainText(), sideOf(cbTipoConexao),
               ticked(lstCamposRetorno).join(QLatin1String("||")));
}

void TfrmFromToSetting::RunConditionSql()
{
    if (!requireSide(cbTipoConexaoCond))
        return;
    showResult(runnerCondition, memoSqlCond->plainText(), sideOf(cbTipoConexaoCond));
    listFields(lstCamposCond, memoSqlCond->plainText(), sideOf(cbTipoConexaoCond),
               ticked(lstCamposCond).join(QLatin1String("||")));
}

// Takes a snapshot from the controls and not from the row, which still holds the old selections
// until btnGravarClick writes them. The checks and the save use this same snapshot.
TFromToSettingForm TfrmFromToSetting::form() const
{
    TFromToSettingForm f;
    // A record being inserted has no id of its own yet and is passed as 0.
    f.id = isInserting() ? 0 : fieldValue(Ids).toInt();
    f.projectId = m_projectId;
    f.tableId = m_tableId;
    f.mapped = ticked(lstCamposMapeados);
    f.lookupSql = memoSql->plainText();
    f.compared = ticked(lstCamposDePara);
    f.returnItems = items(lstCamposRetorno);
    f.returned = ticked(lstCamposRetorno);
    f.targets = ticked(lstCamposInsert);
    f.computed = edCampoCalculado->text();
    f.conditionType = cbTipoCondicional->currentIndex();
    f.conditionSide = sideOf(cbTipoConexaoCond);
    f.conditionSql = memoSqlCond->plainText();
    f.conditionFields = ticked(lstCamposCond);
    return f;
}

// Brings the control of a failed check into view and focuses it. None leaves tabs and focus as
// they are; each other case must set `w`, which is used below without a null test.
void TfrmFromToSetting::focusOn(TFromToFocus focus)
{
    QWidget *w = nullptr;
    switch (focus) {
    case TFromToFocus::MappedFields: w = lstCamposMapeados; break;
    case TFromToFocus::LookupSql: w = memoSql; break;
    case TFromToFocus::ComparedFields: w = lstCamposDePara; break;
    case TFromToFocus::ReturnFields: w = lstCamposRetorno; break;
    case TFromToFocus::TargetFields: w = lstCamposInsert; break;
    case TFromToFocus::Computed: w = edCampoCalculado; break;
    case TFromToFocus::ConditionSide: w = cbTipoConexaoCond; break;
    case TFromToFocus::ConditionSql: w = memoSqlCond; break;
    case TFromToFocus::ConditionFields: w = lstCamposCond; break;
    case TFromToFocus::None: return;
    }
    // isAncestorOf also holds for indirect children, so one pass opens both levels. For the
    // condition SQL, `pages` goes to index 2 and `pagesDePara` to index 1, while `pagesOrigem` has
    // no match and stays.
    for (QTabWidget *tabs : {pages, pagesOrigem, pagesDePara}) {
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(w))
                tabs->setCurrentIndex(i);
        }
    }
    w->setFocus();
}

// Nothing is written to the row until the checks have passed and a rebuild, if needed, has been
// confirmed; leaving before that keeps the record in editing with the user's input intact.
void TfrmFromToSetting::btnGravarClick()
{
    if (!isEditing())
        return;
    const TFromToSettingForm f = form();
    try {
        if (const auto failure = CheckFromToSetting(f, m_db)) {
            focusOn(failure->focus);
            showWarning(failure->message);
            return;
        }
        // The computed field has no change signal of its own, so for an existing setting it is
        // compared with the stored one. This must run before saving, when the table still has the
        // old text: stored SUM(A) against SUM(B) counts 1 and asks for a rebuild. COALESCE is
        // needed because a comparison with NULL is never true.
        if (!isInserting() && !ReconstroiTabSheet && !f.computed.isNull()) {
            QSqlQuery other = runRepositoryQuery(
                m_db,
                QStringLiteral("SELECT COUNT(*) FROM ZARN_FROMTO_SETTINGS WHERE "
                               "ZARN_FROMTO_SETTINGS_ID = ? AND "
                               "COALESCE(ZARN_FROMTO_SETTINGS_COMPUTED, '') <> ?"),
                {f.id, f.computed});
            ReconstroiTabSheet = other.next() && other.value(0).toInt() > 0;
        }
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte Erro: %1").arg(error.message()));
        return;
    }
    if (ReconstroiTabSheet &&
        !askQuestion(tr("Atenção houve alterações de estrutura na configuração do de/para. A Aba "
                        "do de/para será reconstruida. Deseja Continuar?")))
        return;
    // The same separator fillList splits on; changing it here alone would lose the ticks of saved
    // settings.
    const QString bars = QStringLiteral("||");
    setFieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_FIELD_T_DP"), f.mapped.join(bars));
    setFieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_FIELD_S_DP"), f.compared.join(bars));
    setFieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_FIELD_T_GT"), f.targets.join(bars));
    setFieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_FIELD_S_GT"), f.returned.join(bars));
    setFieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_FIELD_S_CC"), f.conditionFields.join(bars));
    setFieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_TABLE_T"), cbTabelaInsert->currentText());
    setFieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_TP_T_ST"), cbTipoDePara->currentIndex() + 1);
    // No side is stored as NULL and not as 0; listAll reads it back as 0, the blank entry. The
    // condition's side and type follow the same rule.
    setFieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_TP_S_FIND"),
                  sideOf(cbTipoConexao) ? QVariant(sideOf(cbTipoConexao)) : QVariant());
    setFieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_TP_S_CCD"),
                  f.conditionSide ? QVariant(f.conditionSide) : QVariant(QMetaType::fromType<int>()));
    setFieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_TP_S_COND"),
                  f.conditionType ? QVariant(f.conditionType) : QVariant(QMetaType::fromType<int>()));
    // Read before the save, so the value belongs to this setting whatever the editors show
    // afterwards.
    const bool active = chkAtivo->flag() == QLatin1String("S");
    // The base call returns no result, so the editing state tells the outcome: still editing means
    // the row was not saved, and the defaults must not be touched.
    TfrmPadrao::btnGravarClick();
    if (isEditing())
        return; // the register showed why it could not save
    try {
        // Runs only once the setting is stored. A failure here is reported, but the saved setting
        // stays.
        WriteFromToDefaults(m_tableId, f.targets.join(bars), f.mapped.join(bars), active, m_db);
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte Erro: %1").arg(error.message()));
    }
}

// The base class does not say whether the row was deleted, so the row count decides: 3 before and
// 3 after means nothing was removed, 2 means it was. The target fields are read first because the
// current row is gone after the deletion.
void TfrmFromToSetting::btnExcluirClick()
{
    const int before = DsPadrao()->rowCount();
    const QString targets = fieldValue(QStringLiteral("ZARN_FROMTO_SETTINGS_FIELD_T_GT")).toString();
    TfrmPadrao::btnExcluirClick();
    if (DsPadrao()->rowCount() >= before)
        return;
    // The fields it marked would otherwise keep a reference to a setting that is gone.
    ReconstroiTabSheet = true;
    try {
        // Called with no mapped fields and as inactive for the same target fields the setting had
        // marked.
        WriteFromToDefaults(m_tableId, targets, QString(), false, m_db);
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte Erro: %1").arg(error.message()));
    }
}

// Tests the current setting as it is identified by its id; with no rows there is no id to pass.
// The window is local and is destroyed once the modal loop ends.
void TfrmFromToSetting::TestarDepara()
{
    if (DsPadrao()->rowCount() == 0)
        return;
    const CurrentConnections &current = currentConnections();
    TfrmFromToUser window(this, fieldValue(Ids).toInt(), m_projectId, current.TargetEngineName,
                          current.SourceEngineName);
    execModal(window);
}

// Runs the register to its end and only then reads its flag, which is why the window is a local
// object and does not delete itself on closing.
void OpenFromToSettings(QWidget *owner, int projectId, int tableId, const QString &targetTable,
                        const QString &sourceSql, const QStringList &sourceTables)
{
    const CurrentConnections &current = currentConnections();
    // The tables arrive as one text separated by carriage returns; skipping empty parts keeps a
    // trailing separator from adding a blank entry to the combo.
    const QStringList targets =
        GetDestinationTables(repositoryConnection()).split(u'\r', Qt::SkipEmptyParts);
    TfrmFromToSetting window(owner, projectId, targets, sourceTables, current.TargetEngineName,
                             current.SourceEngineName, targetTable, sourceSql, tableId);
    execModal(window);
    if (!window.ReconstroiTabSheet)
        return;
    // The tab is rebuilt only when the owner sits in the main window. Without an owner, or under
    // another top-level window, the cast gives null and the call is skipped.
    if (auto *main = qobject_cast<TfrmPrincipalTolvar *>(owner ? owner->window() : nullptr))
        main->CreateTabSheetDepara(true);
}

} // namespace tolvaren
