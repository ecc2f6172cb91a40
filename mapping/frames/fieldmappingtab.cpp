/*
 * Lets the user choose which source field or default value feeds each target field of the frame's
 * current table, check those links and preview the insert script. The rows live in the data
 * module's field table, not in this widget; the grid, the bulk commands and the link check reach
 * it through fields(), which also hooks the conversion rule into its posts. On entry, prepare()
 * rebuilds the mapping in the repository if it is stale, reopens the rows and then lays out the
 * columns for the execution mode and target engine. Work that reads the databases runs under a
 * wait window, which is closed before a result or error is shown.
 */
#include "frames/fieldmappingtab.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/projecttablerules.h"
#include "datamodule/sideconnections.h"
#include "dml/fieldmapping.h"
#include "frames/framegetsetseltablesconv.h"
#include "frmauxocorrencia.h"
#include "frmpreviascripts.h"
#include "memtable/memtable.h"
#include "metadata/tablemetadata.h"
#include "repository/repositoryrows.h"
#include "settings/configtable.h"
#include "sql/variables.h"
#include "tablemap/fieldlinks.h"
#include "toolkit/datagrid.h"
#include "waitwindowguard.h"
#include "windowhelpers.h"
#include "wizard/desktopseams.h"

#include <QApplication>
#include <QCheckBox>
#include <QCursor>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>
#include <QToolTip>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

const QString kOrigem = QStringLiteral("ZARN_CONVERSAO_CAMPO_ORIGEM");
const QString kDestino = QStringLiteral("ZARN_CONVERSAO_CAMPO_DESTINO");
const QString kConverte = QStringLiteral("ZARN_CONVERSAO_CONVERTE");
const QString kDefault = QStringLiteral("ZARN_CONVERSAO_CAMPO_DEFAULT");
const QString kMatch = QStringLiteral("ZARN_CONVERSAO_CAMPOS_MATCH");
const QString kManter = QStringLiteral("ZARN_CONVERSAO_CAMPOS_MANTER");
const QString kCondiUp = QStringLiteral("ZARN_CONVERSAO_CAMPOS_CONDIUP");
const QString kFieldId = QStringLiteral("ZARN_CONVERSAO_CAMPOS_ID");
// The texts are only marked for translation here, because these constants are initialised before a
// translator can be installed. Each use passes them through tr(), which looks up the translation
// at that moment.
const char *const kHelpHint = QT_TRANSLATE_NOOP(
    "tolvaren::TFieldMappingTab", "Pressione F2 para Retornar a Informações do Dicionário de Dados.");
const char *const kNoDictionary = QT_TRANSLATE_NOOP(
    "tolvaren::TFieldMappingTab", "Não há informações Disponíveis no Dicionário de Dados.");

// A null field reads as an empty string, so callers need one emptiness test for null, empty and
// blank values alike.
QString trimmedValue(const TMemTable &rows, const QString &field)
{
    return rows.FieldValue(field).toString().trimmed();
}

// Decides whether a row may be converted; either value is enough. A row with no source field but
// default "0" passes, while one holding only spaces in both fields does not. The post rule and
// SelectMappedFields share this test, so they cannot disagree.
bool fedFromSource(const TMemTable &rows)
{
    return !trimmedValue(rows, kOrigem).isEmpty() || !trimmedValue(rows, kDefault).isEmpty();
}

// Column widths are given in pixels of the original layout; the grid counts characters.
TDataGrid::Column column(const QString &field, const QString &title, int pixels,
                         TDataGrid::Editor editor, bool fixed)
{
    // The division assumes about 7 pixels a character, with 3 added to round to the nearest: 32
    // pixels give 35 / 7 = 5 characters, and 150 give 153 / 7 = 21. qMax keeps a tiny width from
    // becoming zero.
    TDataGrid::Column c;
    c.field = field;
    c.title = title;
    c.widthChars = qMax(1, (pixels + 3) / 7);
    c.editor = editor;
    c.readOnly = fixed;
    return c;
}

// Closes the wait window when the scope ends, also when an exception leaves it. It does not open
// the window: ShowWaitMessage with "A" has to be called first. Callers put it in an inner block
// when a message or dialog follows, so that the wait window is gone by then.
struct WaitClose
{
    ~WaitClose() { ShowWaitMessage(QString(), QStringLiteral("F")); }
};

} // namespace

TFieldMappingTab::TFieldMappingTab(TfrmFrameGetSetSelTablesConv &frame) : m_frame(frame)
{
    setObjectName(QStringLiteral("TbSheetMapCampos"));
    cxPgCSubMapCampos = new QTabWidget(this);
    cxPgCSubMapCampos->setObjectName(QStringLiteral("cxPgCSubMapCampos"));

    cxTabSheetMapearCampos = new QWidget;
    cxTabSheetMapearCampos->setObjectName(QStringLiteral("cxTabSheetMapearCampos"));
    pnlBotoesMapCampos = new QWidget(cxTabSheetMapearCampos);
    pnlBotoesMapCampos->setObjectName(QStringLiteral("pnlBotoesMapCampos"));
    auto *buttons = new QHBoxLayout(pnlBotoesMapCampos);
    buttons->setContentsMargins(0, 0, 0, 0);
    // Takes the member pointer by reference, so one call creates the button, stores it in its
    // member and adds it to the bar in call order.
    auto button = [&](QPushButton *&field, const char *name, const QString &caption) {
        field = new QPushButton(caption, pnlBotoesMapCampos);
        field->setObjectName(QLatin1String(name));
        buttons->addWidget(field);
    };
    button(btnAutoMapear, "btnAutoMapear", tr("Auto Mapear Campos"));
    button(btnSelecao, "btnSelecao", tr("Seleção "));
    button(btnAtualizarCampos, "btnAtualizarCampos", tr("Atualizar Campos"));
    button(btnValidarLig1, "btnValidarLig1", tr("Validar Ligações"));
    buttons->addStretch(1);
    btnAutoMapear->setToolTip(
        QStringLiteral("Liga cada campo de destino ao campo de origem de mesmo nome (sem diferenciar "
                       "maiúsculas e minúsculas).\nPara ligar nomes diferentes, renomeie a coluna na "
                       "consulta de origem: SELECT CODIGO AS CLIENTE FROM CLIENT"));
    cxGridConfigCampos = new TDataGrid(cxTabSheetMapearCampos);
    cxGridConfigCampos->setObjectName(QStringLiteral("cxGridConfigCampos"));
    cxGridConfigCampos->setSortingEnabled(true);
    cxGridConfigCampos->view()->setToolTip(tr(kHelpHint));
    // Key presses arrive at the view itself but mouse events at its viewport, so eventFilter has
    // to be installed on both. Mouse tracking makes move events arrive with no button held, which
    // the dictionary hint needs.
    cxGridConfigCampos->view()->installEventFilter(this);
    cxGridConfigCampos->view()->viewport()->installEventFilter(this);
    cxGridConfigCampos->view()->viewport()->setMouseTracking(true);
    auto *mapLayout = new QVBoxLayout(cxTabSheetMapearCampos);
    mapLayout->addWidget(pnlBotoesMapCampos);
    mapLayout->addWidget(cxGridConfigCampos, 1);
    cxPgCSubMapCampos->addTab(cxTabSheetMapearCampos, tr("Map&ear Campos"));

    cxTabSheetPreviaScript = new QWidget;
    cxTabSheetPreviaScript->setObjectName(QStringLiteral("cxTabSheetPreviaScript"));
    btnGerarPrevia = new QPushButton(tr("Gerar Prévia"), cxTabSheetPreviaScript);
    btnGerarPrevia->setObjectName(QStringLiteral("btnGerarPrevia"));
    btnLimparPrevia = new QPushButton(tr("Limpar Prévia"), cxTabSheetPreviaScript);
    btnLimparPrevia->setObjectName(QStringLiteral("btnLimparPrevia"));
    SpEditFisrtPrevia = new QSpinBox(cxTabSheetPreviaScript);
    SpEditFisrtPrevia->setObjectName(QStringLiteral("SpEditFisrtPrevia"));
    // The upper bound is the largest 32-bit signed integer, and the lower bound keeps the preview
    // from being asked for zero rows.
    SpEditFisrtPrevia->setRange(1, 2147483647);
    SpEditFisrtPrevia->setValue(10);
    chkExecGatilhoPrevia = new QCheckBox(tr("Executar Gatilho Base Dados Origem?"), cxTabSheetPreviaScript);
    chkExecGatilhoPrevia->setObjectName(QStringLiteral("chkExecGatilhoPrevia"));
    cxMPreviaScript = new QPlainTextEdit(cxTabSheetPreviaScript);
    cxMPreviaScript->setObjectName(QStringLiteral("cxMPreviaScript"));
    cxMPreviaScript->setReadOnly(true);
    cxMPreviaScript->setLineWrapMode(QPlainTextEdit::NoWrap);
    cxMPreviaScript->installEventFilter(this);
    auto *previewBar = new QHBoxLayout;
    previewBar->addWidget(btnGerarPrevia);
    previewBar->addWidget(btnLimparPrevia);
    previewBar->addWidget(new QLabel(tr("Primeiros:"), cxTabSheetPreviaScript));
    previewBar->addWidget(SpEditFisrtPrevia);
    previewBar->addWidget(new QLabel(tr("Registros"), cxTabSheetPreviaScript));
    previewBar->addWidget(chkExecGatilhoPrevia);
    previewBar->addStretch(1);
    auto *previewLayout = new QVBoxLayout(cxTabSheetPreviaScript);
    previewLayout->addLayout(previewBar);
    previewLayout->addWidget(cxMPreviaScript, 1);
    cxPgCSubMapCampos->addTab(cxTabSheetPreviaScript, tr("&Prévia Script(Insert)"));
    (new QVBoxLayout(this))->addWidget(cxPgCSubMapCampos);

    // Exceptions must not travel through Qt's signal delivery, so slots run their command in here.
    // Abort ends a command silently, while Error becomes a message box. The lambda is local to the
    // constructor and captures nothing, so the connections below keep their own copies.
    auto guarded = [](const std::function<void()> &command) {
        try {
            command();
        } catch (const Abort &) {
        } catch (const Error &error) {
            showError(error.message());
        }
    };
    connect(btnAutoMapear, &QPushButton::clicked, this, [this, guarded] { guarded([this] { AutoMapFields(); }); });
    connect(btnAtualizarCampos, &QPushButton::clicked, this, [this, guarded] { guarded([this] { RefreshFieldMapping(); }); });
    connect(btnValidarLig1, &QPushButton::clicked, this, [this, guarded] { guarded([this] { ValidateFieldLinks(); }); });
    connect(btnSelecao, &QPushButton::clicked, this, [this] { m_frame.pmpSelecao->popup(QCursor::pos()); });
    connect(btnGerarPrevia, &QPushButton::clicked, this, [this] { GeneratePreview(); });
    connect(btnLimparPrevia, &QPushButton::clicked, this, [this] { ClearPreview(); });
    connect(cxPgCSubMapCampos, &QTabWidget::currentChanged, this, [this, guarded](int) {
        // What was typed in the grid is kept before the preview reads the rows.
        guarded([this] {
            if (cxPgCSubMapCampos->currentWidget() == cxTabSheetPreviaScript &&
                fields().GetState() == TMemTable::State::Edit)
                fields().Post();
        });
    });
    connect(cxGridConfigCampos->view(), &QAbstractItemView::doubleClicked, this, [this](const QModelIndex &index) {
        // Editable cells open their editor; the fixed ones show their whole text.
        if (index.flags() & Qt::ItemIsEditable)
            return;
        // Titles and text are read through the view's model, so the index of the clicked cell
        // matches the row on screen whatever the current sort order.
        QAbstractItemModel *model = cxGridConfigCampos->view()->model();
        const QString title = model->headerData(index.column(), Qt::Horizontal).toString();
        ShowMemoForm(model, index.row(), title, title);
    });
}

TFieldMappingTab::~TFieldMappingTab()
{
    // The field table belongs to the data module and can outlive this tab. Without putting the
    // earlier handler back, the next tab would wrap this tab's rule in its own and run the check
    // twice. The data module is tested first because it may already be gone at shutdown.
    if (m_hooked && DMTolvaren())
        DMTolvaren()->ProjectTables().cdsCampos().BeforePost = m_previousBeforePost;
}

TMemTable &TFieldMappingTab::fields() const
{
    TMemTable &rows = DMTolvaren()->ProjectTables().cdsCampos();
    // The hook is installed on first use rather than in the constructor, and m_hooked keeps it to
    // one time; a second pass would save the tab's own handler as the previous one. The const_cast
    // lets const callers trigger this too.
    if (!m_hooked) {
        auto *self = const_cast<TFieldMappingTab *>(this);
        self->m_hooked = true;
        self->m_previousBeforePost = rows.BeforePost;
        // The edit rule of a field row: a field is converted only from a source field or a
        // default; the data module's post rules follow.
        auto previous = rows.BeforePost;
        // The handler captures only the previous handler, not the tab, so it does not depend on
        // the tab's lifetime.
        rows.BeforePost = [previous](TMemTable &table) {
            if (trimmedValue(table, kConverte) == QLatin1String("S") && !fedFromSource(table)) {
                showWarning(tr("Campo: [%1]. Não pode Ser Marcado para ser Convertido. Pois não há "
                               "campo de origem selecionado ou Valor Default.")
                                .arg(trimmedValue(table, kDestino)));
                // The post is corrected, not refused: the flag falls back to "N" and the rest of
                // the row is still saved. This happens before the previous handler runs, so the
                // data module's rules see the corrected value.
                table.SetFieldValue(kConverte, QStringLiteral("N"));
            }
            if (previous)
                previous(table);
        };
    }
    return rows;
}

// --- Entering the tab --------------------------------------------------------------------

void TFieldMappingTab::prepare()
{
    endHelpMode();
    // Coming from tab 0 counts as a possible change of the source, so the mapping is rebuilt even
    // if nothing else marked it stale.
    if (TfrmFrameGetSetSelTablesConv::LastTabLeft == 0)
        TfrmFrameGetSetSelTablesConv::FieldMapStale = true;
    if (TfrmFrameGetSetSelTablesConv::FieldMapStale || !fields().Active())
        RefreshFieldMapping();
    // Runs after the refresh, because the column setup gives the grid the opened table and fills
    // the source list from the names the refresh has read.
    configureColumns();
    // A finished row can be looked at but not changed: the grid becomes read-only and the button
    // bar is disabled. The same applies when the frame has no rows at all.
    const bool finished = m_frame.currentRowFinished();
    cxGridConfigCampos->setReadOnly(finished || !m_frame.hasRows());
    pnlBotoesMapCampos->setEnabled(!finished && m_frame.hasRows());
}

void TFieldMappingTab::configureColumns()
{
    using Editor = TDataGrid::Editor;
    if (cxGridConfigCampos->table() != &fields())
        cxGridConfigCampos->setTable(&fields());
    TDataGrid::Column position = column(QStringLiteral("ZARN_CONVERSAO_CAMPO_DEST_POSI"), QStringLiteral("#"), 32, Editor::Text, true);
    // The order matters beyond the display: the two assignments after the list address columns by
    // position, 11 for kManter and 12 for kCondiUp. A column inserted before them means those
    // indexes must move too.
    QList<TDataGrid::Column> columns{
        position,
        column(QStringLiteral("ZARN_CONVERSAO_CAMPO_PK"), tr("PK"), 25, Editor::CheckBox, true),
        column(kMatch, tr("Macth"), 36, Editor::CheckBox, false),
        column(kConverte, tr("Converte?"), 60, Editor::CheckBox, false),
        column(kDestino, tr("Campos de Destino"), 150, Editor::Text, true),
        column(QStringLiteral("ZARN_CONVERSAO_CAMPO_DEST_TPCP"), tr("Tipo de Dados Destino"), 130, Editor::Text, true),
        column(QStringLiteral("ZARN_CONVERSAO_CAMPO_DEST_OBRI"), tr("Requerido?"), 65, Editor::CheckBox, true),
        column(QStringLiteral("ZARN_CONVERSAO_CAMPOS_CODE_ATV"), tr("Code?"), 46, Editor::CheckBox, true),
        column(kOrigem, tr("Campos de Origem"), 150, Editor::Lookup, false),
        column(kDefault, tr("Valor Default/Increment."), 125, Editor::Text, false),
        column(QStringLiteral("ZARN_CONVERSAO_CAMPO_DEST_ATIN"), tr("Auto Incremento?"), 100, Editor::CheckBox, false),
        column(kManter, tr("Converte Registro?"), 140, Editor::Lookup, false),
        column(kCondiUp, tr("Condição Update"), 120, Editor::Memo, false)};
    // The user sees the SQL wording while the row stores the number: "Is Null" is kept as 1 and
    // "Is Not Null" as 2. Pressing Delete on the cell clears the choice.
    columns[11].lookup = {{QStringLiteral("Is Null"), 1}, {QStringLiteral("Is Not Null"), 2}};
    columns[12].memoEditable = true;
    cxGridConfigCampos->setColumns(columns);
    // The column list just set gives the source column no lookup items, so they have to be filled
    // in again after each setColumns.
    applySourceFieldItems();

    const CurrentConnections &c = currentConnections();
    const QString target = c.TargetEngineName.trimmed();
    // Without rows the mode is 0, which hides both optional columns.
    const int mode = m_frame.hasRows() ? m_frame.tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_TP_EXEC")).toInt() : 0;
    FVisibleMatch = mode == 3 && target != QLatin1String("SQLite");
    const bool matchOnlyForMode4 = target == QLatin1String("Firebird") || target == QLatin1String("MySQL");
    // Mode 4 shows the update condition for every engine. In mode 3 it depends on the target:
    // Firebird and MySQL show only the match column, SQLite shows only the condition, and other
    // engines show both. For example, mode 3 with Firebird gives FVisibleMatch true and
    // conditionShown false.
    const bool conditionShown = mode == 4 || (mode == 3 && !matchOnlyForMode4);
    cxGridConfigCampos->setColumnVisible(kMatch, FVisibleMatch);
    cxGridConfigCampos->setColumnVisible(kCondiUp, conditionShown);
    cxGridConfigCampos->view()->sortByColumn(cxGridConfigCampos->columnOf(position.field), Qt::AscendingOrder);
}

void TFieldMappingTab::applySourceFieldItems()
{
    // A blank first item lets a field be fed from nowhere again.
    QList<QPair<QString, QVariant>> items{{QString(), QVariant()}};
    // Each name serves as both the shown text and the stored value, so the row keeps the field
    // name itself.
    for (const QString &name : std::as_const(m_sourceFields))
        items.append({name, name});
    cxGridConfigCampos->setLookupItems(kOrigem, items);
}

void TFieldMappingTab::reopenFields()
{
    DMTolvaren()->ProjectTables().openFields(m_frame.currentTableId());
    // Called for its side effect: it makes sure the post rule is hooked before the grid can edit
    // the reopened rows.
    fields();
    if (cxGridConfigCampos->table() != &fields())
        cxGridConfigCampos->setTable(&fields());
}

// --- Building the rows --------------------------------------------------------------------

bool TFieldMappingTab::buildFieldMap(bool remapExisting, bool withSource)
{
    const CurrentConnections &c = currentConnections();
    TMemTable &tables = m_frame.tables();
    QSqlDatabase repository = repositoryConnection();
    FieldMappingRequest request;
    request.tableId = m_frame.currentTableId();
    request.targetTable = tables.FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO")).toString().trimmed();
    request.sourceText = tables.FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_ORIGEM")).toString().trimmed();
    request.targetEngine = c.TargetEngineName;
    request.sourceEngine = c.SourceEngineName;
    request.targetVersion = c.TargetEngineVersion;
    request.sourceVersion = c.SourceEngineVersion;
    request.updateExisting = remapExisting;
    request.withSource = withSource;
    request.metadata = MetadataSettings::readFrom(repository);
    const int project = c.CurrentProjectId;
    const QString folder = c.SourceFileFolder;
    // The filter replaces the project's variables in the source text before it is used as SQL.
    // Everything it needs is captured by value, so it does not refer back to this method's locals.
    request.sourceFilter = [project, repository, folder, engine = c.SourceEngineName](const QString &text) {
        return ReplaceVariables(text, project, repository, folder, SqlTextTarget{engine});
    };
    // Keeps the windows painting during a long build. Pending user events are also handled here,
    // so other slots can run before BuildFieldMapping returns.
    request.progress = [] { QApplication::processEvents(); };
    // Side 0 is the source connection and side 1 the target; swapping them would read the fields
    // from the wrong database.
    QSqlDatabase source = sideConnection(0, c.SourceEngineName, c.SourceEngineVersion);
    QSqlDatabase target = sideConnection(1, c.TargetEngineName, c.TargetEngineVersion);
    BuildFieldMapping(request, source, target, repository);
    return true;
}

// Kind 1 the names, 2 the generic type texts of the current table's source fields.
QStringList TFieldMappingTab::readSourceFields(int kind) const
{
    // The source may be a table name or a whole query, so the text goes through the same variable
    // replacement as in buildFieldMap. Otherwise a query with variables would work in one place
    // and fail in the other.
    const CurrentConnections &c = currentConnections();
    QSqlDatabase repository = repositoryConnection();
    const QString text = m_frame.tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_ORIGEM")).toString().trimmed();
    const int project = c.CurrentProjectId;
    const QString folder = c.SourceFileFolder;
    QSqlDatabase source = sideConnection(0, c.SourceEngineName, c.SourceEngineVersion);
    return GetFieldList(text, c.SourceEngineName, source, kind, c.SourceEngineVersion,
                        MetadataSettings::readFrom(repository),
                        [project, repository, folder, engine = c.SourceEngineName](const QString &sql) {
                            return ReplaceVariables(sql, project, repository, folder,
                                                    SqlTextTarget{engine});
                        });
}

void TFieldMappingTab::RefreshFieldMapping()
{
    // The old name list is dropped and the stale mark cleared before the checks, so both are
    // already reset on the early return below.
    FListFieldSoutce.clear();
    TfrmFrameGetSetSelTablesConv::FieldMapStale = false;
    // There is nothing to map without a source, so the user is sent to the source tab. This
    // returns before the wait window opens and leaves the stored field rows as they are.
    if (!m_frame.hasRows() ||
        m_frame.tables().FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_ORIGEM")).toString().trimmed().isEmpty()) {
        showWarning(tr("Atenção Informe a Tabela/SQL Origem Antes de prosseguir com a Aba [Mapeamento de Campos]"));
        m_frame.cxPgControl->setCurrentWidget(m_frame.TbSheetSQLTabOrigem);
        return;
    }
    ShowWaitMessage(tr("Aguarde Consultando Informações...."), QStringLiteral("A"));
    WaitClose close;
    cxPgCSubMapCampos->setCurrentWidget(cxTabSheetMapearCampos);
    QApplication::processEvents();
    try {
        QSqlQuery existing = runRepositoryQuery(
            {}, QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_CAMPOS WHERE ZARN_CONVERSAO_TABELAS_ID = ?"),
            {m_frame.currentTableId()});
        const bool hasRows = existing.next() && existing.value(0).toInt() > 0;
        // New rows come unmapped; a table without rows is mapped afresh.
        buildFieldMap(!hasRows, false);
        // The rows are reopened after the build because the build writes to the repository, and
        // the table in memory would otherwise still show the earlier content.
        reopenFields();
        const QStringList names = readSourceFields(1);
        ShowWaitMessage(tr("Aguarde Atualizando Lista...."), QStringLiteral("A"));
        // The list is replaced only after the names were read, so a failing source query leaves
        // the previous items in place.
        m_sourceFields.clear();
        for (const QString &name : names)
            m_sourceFields << name.trimmed();
        FListFieldSoutce = m_sourceFields.join(QLatin1Char('\n'));
        applySourceFieldItems();
    } catch (const Abort &) {
    } catch (const Error &error) {
        // The guard would close the wait window only at the end of the method, after the error
        // box. It is closed here so that it does not stay up with the message; the guard's later
        // close is just a repeat.
        ShowWaitMessage(QString(), QStringLiteral("F"));
        showError(tr("Atenção Ocorreu o Seguinte erro ao Retornar Mapeamento de Campos: \n%1\n"
                     "Possiveis Causa:\n"
                     "1 - Verifique o SQL Informado na Aba [SQL/Tabela Origem] pois o mesmo pode "
                     "estar com erro na execução.\n"
                     "2 - Verifique o Usuário e Senha da Base de Dados de Origem/Destino.")
                      .arg(error.message()));
    }
    if (fields().Active())
        fields().First();
}

void TFieldMappingTab::AutoMapFields()
{
    if (!m_frame.hasRows() || m_frame.currentRowFinished())
        return;
    if (!askQuestion(tr("Deseja Realmente Reconfigurar os Campos?")))
        return;
    {
        ShowWaitMessage(tr("Aguarde Consultando Informações...."), QStringLiteral("A"));
        WaitClose close;
        // Unlike a refresh, this remaps rows that already exist and links them to the source
        // fields, replacing choices made by hand. That is why the question comes first.
        buildFieldMap(true, true);
        reopenFields();
    }
    // Runs outside the block above, when the first wait window is closed, because the validation
    // opens its own and then shows its result.
    ValidateFieldLinks();
}

// --- Flags of every row ------------------------------------------------------------------

void TFieldMappingTab::editEveryRow(const std::function<QString(const TMemTable &)> &flag)
{
    // Sets the convert flag row by row, with the value the callback returns for that row. Each row
    // is posted separately, so the hooked rule applies to each one. An empty table or a finished
    // row leaves everything unchanged.
    TMemTable &rows = fields();
    if (!rows.Active() || rows.IsEmpty() || m_frame.currentRowFinished())
        return;
    rows.First();
    while (!rows.Eof()) {
        rows.Edit();
        rows.SetFieldValue(kConverte, flag(rows));
        try {
            rows.Post();
        } catch (...) {
            // A refused post would leave the row in edit state, so the edit is dropped before the
            // error goes on to the caller. Rows posted before it keep their new flag.
            rows.Cancel();
            throw;
        }
        rows.Next();
    }
    rows.First();
}

void TFieldMappingTab::SetAllFieldsConvert(bool convert)
{
    // Switching everything on does not override the post rule: a row with neither source field nor
    // default brings up the warning and is saved as "N".
    const QString value = convert ? QStringLiteral("S") : QStringLiteral("N");
    editEveryRow([value](const TMemTable &) { return value; });
}

void TFieldMappingTab::SelectMappedFields()
{
    // Uses the same test as the post rule, so "S" is set only where the rule accepts it and no
    // warnings appear. Rows that are not fed are switched off, even if they were on.
    editEveryRow([](const TMemTable &rows) { return fedFromSource(rows) ? QStringLiteral("S") : QStringLiteral("N"); });
}

// --- Commands of the grid's popup --------------------------------------------------------

void TFieldMappingTab::SelectVariableDefault()
{
    if (m_frame.currentRowFinished()) {
        showWarning(tr("Só é possivel selecionar uma variável com Status de Não Finalizado. Caso queira "
                       "selecionar uma variável Desmarque o Campo Finalizado na Aba [Tabelas Destino]."));
        return;
    }
    const auto &seam = desktopSeams().selectVariable;
    if (!seam) {
        showWindowNotAvailable();
        return;
    }
    TMemTable &rows = fields();
    if (!rows.Active() || rows.IsEmpty())
        return;
    const QString name = seam(window(), currentConnections().CurrentProjectId).trimmed();
    if (name.isEmpty())
        return;
    // The user may have opened the menu while a cell was being edited. In that case the edit under
    // way is continued, and the post below saves its other changes too.
    if (rows.GetState() == TMemTable::State::Browse)
        rows.Edit();
    rows.SetFieldValue(kDefault, name);
    try {
        rows.Post();
    } catch (...) {
        rows.Cancel();
        throw;
    }
}

void TFieldMappingTab::CodeImplementation()
{
    TMemTable &rows = fields();
    // A pending edit is posted first, so the source and target names put in the request are the
    // ones saved in the row.
    if (rows.GetState() == TMemTable::State::Edit)
        rows.Post();
    if (!rows.Active() || rows.IsEmpty() || rows.FieldValue(kFieldId).isNull())
        return;
    if (m_frame.currentRowFinished()) {
        showWarning(tr("Só é possivel acessar o Code Implementation com Status de Não Finalizado. Caso "
                       "realizar modificações em seu código Desmarque o Campo Finalizado na Aba "
                       "[Tabelas Destino]."));
        return;
    }
    const auto &seam = desktopSeams().showCodeImplement;
    if (!seam) {
        showWindowNotAvailable();
        return;
    }
    CodeImplementRequest request;
    {
        ShowWaitMessage(tr("Aguarde Consultando Dados..."), QStringLiteral("A"));
        WaitClose close;
        // The sample rows are read from the source inside this block, so the wait window is closed
        // before the editor opens.
        request.sampleRows = m_frame.sourceSampleRows();
    }
    request.projectId = currentConnections().CurrentProjectId;
    request.fieldId = rows.FieldValue(kFieldId).toInt();
    request.tableId = m_frame.currentTableId();
    request.sourceFields = m_sourceFields;
    request.sourceField = trimmedValue(rows, kOrigem);
    request.targetField = trimmedValue(rows, kDestino);
    const TBookmark at = rows.GetBookmark();
    seam(window(), request);
    // The editor may have switched the field's code flag.
    reopenFields();
    // The bookmark was taken before the reopen, so it is checked before use. If its row is gone,
    // the cursor stays where the reopen left it.
    if (fields().BookmarkValid(at))
        fields().GotoBookmark(at);
}

// --- Link validation ---------------------------------------------------------------------

void TFieldMappingTab::ValidateFieldLinks()
{
    // Only the exact value "S" allows truncation; a missing setting falls back to "N".
    const bool truncateAllowed =
        GetConfigValue(QStringLiteral("TRUNCATE_FIELD_STRING"), QStringLiteral("N"), repositoryConnection()) ==
        QLatin1String("S");
    QStringList findings;
    {
        ShowWaitMessage(tr("Aguarde Validando Ligações..."), QStringLiteral("A"));
        WaitClose close;
        const QStringList names = readSourceFields(1);
        QApplication::processEvents();
        const QStringList types = readSourceFields(2);
        QApplication::processEvents();
        QList<FieldLinkRow> links;
        TMemTable &rows = fields();
        // Rows are read by index instead of moving the cursor, so the user's current row stays
        // selected. An inactive table gives an empty list.
        for (int row = 0; rows.Active() && row < rows.RecordCount(); ++row) {
            auto value = [&](const QString &field) { return rows.valueAt(row, rows.FieldIndex(field)).toString(); };
            // The values are filled in by position: target field, target type, source field,
            // convert flag and required flag.
            links.append({value(kDestino), value(QStringLiteral("ZARN_CONVERSAO_CAMPO_DEST_TPCP")), value(kOrigem),
                          value(kConverte), value(QStringLiteral("ZARN_CONVERSAO_CAMPO_DEST_OBRI"))});
        }
        findings = ValidateFieldLinkRows(links, names, types, truncateAllowed);
    }
    if (findings.isEmpty()) {
        showInformation(tr("Nenhuma ocorrência encontrada nas ligações dos campos."));
        return;
    }
    // The window lives on the stack and runs modally, so it is destroyed when the user closes it.
    TfrmAuxOcorrencia window(&m_frame);
    window.setWindowTitle(tr("Ocorrências"));
    window.MemoOcorrencia->clear();
    window.addLine(tr("Alertas Gerados..."));
    window.addLine(QString());
    for (const QString &line : std::as_const(findings))
        window.addLine(line);
    window.addLine(QString());
    window.addLine(tr("Atenção Verifique as ocorrências geradas acima para que não ocorra erros ao "
                      "executar os script´s."));
    window.addLine(tr("OBS: Alguns dos erros apontados acima não impede a execução dos script´s."));
    window.addLine(tr("Por Favor sempre analisar as ocorrências antes da execução dos script´s."));
    execModal(window);
}

// --- Preview -----------------------------------------------------------------------------

void TFieldMappingTab::GeneratePreview()
{
    if (!m_frame.hasRows())
        return;
    m_previewLock.run({btnGerarPrevia, btnLimparPrevia}, [this] {
        // Builds the table entry in the form name(id): target CLIENTES with id 42 gives
        // "CLIENTES(42)".
        const QString line = m_frame.currentTargetName() + QLatin1Char('(') +
                             QString::number(m_frame.currentTableId()) + QLatin1Char(')');
        RunTablePreview(cxMPreviaScript, line, currentConnections().CurrentProjectId, SpEditFisrtPrevia->text(),
                        chkExecGatilhoPrevia->isChecked());
    });
}

void TFieldMappingTab::ClearPreview()
{
    cxMPreviaScript->clear();
}

// --- Keys and the dictionary hint ---------------------------------------------------------

void TFieldMappingTab::endHelpMode()
{
    FControlHelp = false;
    cxGridConfigCampos->view()->setToolTip(tr(kHelpHint));
}

void TFieldMappingTab::showDictionaryHint(const QPoint &at)
{
    QTableView *view = cxGridConfigCampos->view();
    const QModelIndex index = view->indexAt(at);
    if (!index.isValid())
        return;
    QAbstractItemModel *model = view->model();
    const int column = cxGridConfigCampos->columnOf(kDestino);
    // The field comes from the target column of the hovered row, whichever column the mouse is
    // over. Pointing at "Converte?" in the row of NOME therefore describes NOME.
    const QString field = model->index(index.row(), column).data(Qt::EditRole).toString().trimmed();
    const QString description =
        GetDictionaryFieldDescription(m_frame.currentTargetName(), field, repositoryConnection()).trimmed();
    const QString hint = description.isEmpty()
                             ? tr(kNoDictionary)
                             : tr("Dicionário Campo: (%1): ").arg(field) + QLatin1Char('\r') +
                                   description;
    // The text is also set as the view's own tooltip, so the standard tooltip does not replace it
    // with the F2 hint. endHelpMode puts the F2 hint back.
    view->setToolTip(hint);
    QToolTip::showText(view->viewport()->mapToGlobal(at), hint, view->viewport());
}

void TFieldMappingTab::clearRecordCondition()
{
    QTableView *view = cxGridConfigCampos->view();
    const QModelIndex current = view->currentIndex();
    // Acts only on an editable cell of the kManter column. The editable test also covers a
    // finished row, whose grid is read-only.
    if (!current.isValid() || current.column() != cxGridConfigCampos->columnOf(kManter) ||
        !(current.flags() & Qt::ItemIsEditable))
        return;
    // Writing an invalid variant through the model clears the cell the same way an edit would, and
    // the grid shows the change.
    view->model()->setData(current, QVariant(), Qt::EditRole);
}

bool TFieldMappingTab::eventFilter(QObject *watched, QEvent *event)
{
    QTableView *view = cxGridConfigCampos->view();
    if (watched == view && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_F2) {
            FControlHelp = true;
            // The key is consumed because F2 is also Qt's edit key and would otherwise open the
            // cell's editor instead of starting the hint mode.
            return true;
        }
        // Any key but F1 ends the hint mode. F1 leaves it on and continues to the normal handling
        // at the end.
        if (key != Qt::Key_F1)
            endHelpMode();
        if (key == Qt::Key_Delete) {
            clearRecordCondition();
            // Delete is consumed in every column, although it only clears something in the kManter
            // one.
            return true;
        }
    } else if (watched == view->viewport()) {
        if (event->type() == QEvent::MouseButtonPress)
            endHelpMode();
        else if (event->type() == QEvent::MouseMove && FControlHelp)
            showDictionaryHint(static_cast<QMouseEvent *>(event)->position().toPoint());
    } else if (watched == cxMPreviaScript && event->type() == QEvent::KeyPress &&
               static_cast<QKeyEvent *>(event)->key() == Qt::Key_F1) {
        // F1 in the preview text opens that page's own help topic and stops there, so no other
        // handler reacts to the key.
        m_frame.showHelp(QStringLiteral("Previa script.hlp"));
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tolvaren
