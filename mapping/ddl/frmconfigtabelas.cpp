/*
 * Edits how one source table is created on the target and works out the default field list when
 * nothing is stored for it. The constructor fills an in-memory table with flag, name and type rows
 * through GetFieldsTables and binds the grid to it, so edits stay in memory until btnGravarClick
 * gathers the rows and both check boxes and stores them in one call. The reset button and the type
 * replacement change the repository first and then reload the same rows. The defaults come from
 * sourceFieldSettings, which runs the CREATE TABLE builder twice over the source connection and
 * pairs the names with the types.
 */
#include "ddl/frmconfigtabelas.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/sideconnections.h"
#include "ddl/createtable.h"
#include "ddl/creationsettings.h"
#include "ddl/frmauxsubsttipocampo.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "settings/configtable.h"
#include "toolkit/datagrid.h"

#include <QAction>
#include <QCheckBox>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvaren {
namespace {

// These names tie the memory table, the grid columns and the index lookups in btnGravarClick
// together, so a column is renamed here and nowhere else.
const QString kFlag = QStringLiteral("ZARN_TMP_CONFIG_FLAG");
const QString kField = QStringLiteral("ZARN_TMP_CONFIG_CAMPO");
const QString kType = QStringLiteral("ZARN_TMP_CONFIG_TPCAMPO");

} // namespace

TfrmConfigTabelas::TfrmConfigTabelas(QWidget *owner, const QString &table)
    : QDialog(owner), TfrmComum(this), m_fields(std::make_unique<TMemTable>())
{
    setObjectName(QStringLiteral("frmConfigTabelas"));
    setWindowTitle(tr("Configurações Tabela"));
    m_fields->AddFieldDef(kFlag, ftString, 1);
    m_fields->AddFieldDef(kField, ftString, 300);
    m_fields->AddFieldDef(kType, ftString, 300);
    m_fields->CreateDataSet();

    lblConfigTab = new QLabel(this);
    chkRecriarTabela = new QCheckBox(tr("Recriar Estrutura Tabela?"), this);
    chkCriarPK = new QCheckBox(tr("Criar Chave Primária?"), this);
    chkRecriarTabela->setChecked(true);
    chkCriarPK->setChecked(true);
    cxGridCampos = new TDataGrid(this);
    cxGridCampos->setObjectName(QStringLiteral("cxGridCampos"));
    // The grid works on the table owned by m_fields and does not own it; the destructor has to
    // undo this binding.
    cxGridCampos->setTable(m_fields.get());
    TDataGrid::Column flag;
    flag.field = kFlag;
    flag.title = QStringLiteral(" ");
    flag.editor = TDataGrid::Editor::CheckBox;
    TDataGrid::Column field;
    field.field = kField;
    field.title = tr("Campo");
    field.readOnly = true;
    field.widthChars = 30;
    TDataGrid::Column type;
    // Unlike the field name, the type stays editable, so the user can type another column type for
    // a single field.
    type.field = kType;
    type.title = tr("Atributo");
    type.widthChars = 30;
    cxGridCampos->setColumns({flag, field, type});
    popupGrid = new QMenu(this);
    popupGrid
        ->addAction(tr("Selecionar Todos"), this, [this] { SetAllFieldFlags(true); })
        ->setObjectName(QStringLiteral("SelecionarTodos1"));
    popupGrid
        ->addAction(tr("Selecionar Nenhum"), this, [this] { SetAllFieldFlags(false); })
        ->setObjectName(QStringLiteral("SelecionarNenhum1"));
    QAction *replace = popupGrid->addAction(tr("Substituir Tipos de Campos"), this,
                                            [this] { replaceTypesOfThisTable(); });
    replace->setObjectName(QStringLiteral("SubstituirTiposdeCampos1"));
    replace->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    // The key works anywhere in the window, not only while the menu is open.
    replace->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A widget shortcut is looked up through the widgets that hold the action. The menu is a
    // closed popup most of the time, so the dialog must hold the action as well.
    addAction(replace);
    cxGridCampos->setPopupMenu(popupGrid);

    btnGravar = new QPushButton(tr("&Ok"), this);
    btnFechar = new QPushButton(tr("&Fechar"), this);
    btnResetConfig = new QPushButton(tr("Resetar Configurações"), this);
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnResetConfig, &QPushButton::clicked, this, [this] { btnResetConfigClick(); });
    auto *checks = new QHBoxLayout;
    checks->addWidget(chkRecriarTabela);
    checks->addWidget(chkCriarPK);
    checks->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnResetConfig);
    buttons->addStretch(1);
    buttons->addWidget(btnGravar);
    buttons->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblConfigTab);
    layout->addLayout(checks);
    layout->addWidget(cxGridCampos, 1);
    layout->addLayout(buttons);
    resize(640, 480);
    lblConfigTab->setText(tr("  Configurações Tabela %1  ").arg(table.trimmed()));
    // Loading comes last because GetFieldsTables writes to the check boxes and rows created above.
    GetFieldsTables(table);
}

TfrmConfigTabelas::~TfrmConfigTabelas()
{
    // Members are destroyed before the QObject base deletes the child widgets, so m_fields goes
    // away while the grid still exists. Unbinding first keeps the grid from holding a pointer to a
    // freed table.
    cxGridCampos->setTable(nullptr);
}

// Replaces all rows, including edits not yet stored. The check boxes are set only from a stored
// configuration; without one they keep their state, so a caller that wants the defaults must check
// them beforehand, as the constructor and the reset do.
void TfrmConfigTabelas::GetFieldsTables(const QString &table)
{
    m_fields->EmptyDataSet();
    m_table = table.trimmed();
    const CurrentConnections &current = currentConnections();
    const TableCreationSettings stored =
        LoadTableCreationSettings(repositoryConnection(), current.CurrentProjectId, m_table);
    // The decision rests on the stored mark and not on the number of fields: a stored
    // configuration without field rows shows an empty grid instead of the source's fields.
    if (stored.stored) {
        chkRecriarTabela->setChecked(stored.recreate);
        chkCriarPK->setChecked(stored.primaryKey);
        for (const CreationFieldSetting &f : stored.fields)
            m_fields->AppendRecord({f.flag, f.field, f.type});
        m_fields->First();
        return;
    }
    // What table creation would write: the names and the type texts of the source's fields.
    for (const CreationFieldSetting &f : sourceFieldSettings(m_table))
        m_fields->AppendRecord({f.flag, f.field, f.type});
    m_fields->First();
}

// The reload reads the repository again, so grid edits that were not stored with the Ok button do
// not survive it.
void TfrmConfigTabelas::replaceTypesOfThisTable()
{
    // The replacement stores into the repository; reload so the grid shows what it wrote.
    replaceFieldTypesOf(this, {m_table});
    GetFieldsTables(m_table);
}

// Walks the table's own cursor, posting row by row, and returns to the first row so the grid does
// not end up past the last one.
void TfrmConfigTabelas::SetAllFieldFlags(bool checked)
{
    for (m_fields->First(); !m_fields->Eof(); m_fields->Next()) {
        m_fields->Edit();
        m_fields->SetFieldValue(kFlag, checked ? QStringLiteral("S") : QStringLiteral("N"));
        m_fields->Post();
    }
    m_fields->First();
}

void TfrmConfigTabelas::btnGravarClick()
{
    TableCreationSettings settings;
    settings.recreate = chkRecriarTabela->isChecked();
    settings.primaryKey = chkCriarPK->isChecked();
    const int flag = m_fields->FieldIndex(kFlag);
    const int field = m_fields->FieldIndex(kField);
    const int type = m_fields->FieldIndex(kType);
    // Rows flagged "N" are stored too, so a field left out of the creation keeps its type text and
    // can be switched on again later.
    for (int row = 0; row < m_fields->RecordCount(); ++row)
        settings.fields.append({m_fields->valueAt(row, flag).toString(),
                                m_fields->valueAt(row, field).toString(),
                                m_fields->valueAt(row, type).toString()});
    try {
        // All or nothing: what was stored before stays whole when this fails.
        StoreTableCreationSettings(repositoryConnection(), currentConnections().CurrentProjectId,
                                   m_table, settings);
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte erro ao Gravar Configurações: ") +
                  error.message());
        // The window stays open with the edits intact, so the user can try again.
        return;
    }
    showInformation(tr("Configurações Gravadas com Sucesso."));
    accept();
}

void TfrmConfigTabelas::btnResetConfigClick()
{
    try {
        // The field rows go with the table row.
        ClearTableCreationSettings(repositoryConnection(), currentConnections().CurrentProjectId,
                                   {m_table});
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte erro ao Gravar Configurações: ") +
                  error.message());
    }
    // Both boxes go back to checked before the reload, because GetFieldsTables leaves them alone
    // when nothing is stored. This also runs after a failed clear: if the configuration is still
    // there, the reload puts its values back over these defaults.
    chkRecriarTabela->setChecked(true);
    chkCriarPK->setChecked(true);
    GetFieldsTables(m_table);
}

// Reads the creation settings from the repository on each call; a loop over many tables should
// read them once and use the other overload.
QList<CreationFieldSetting> sourceFieldSettings(const QString &table)
{
    QSqlDatabase repository = repositoryConnection();
    return sourceFieldSettings(table, CreateTableSettings::read([&](const QString &key, const QString &defaultValue) {
                                   return GetConfigValue(key, defaultValue, repository, true);
                               }));
}

QList<CreationFieldSetting> sourceFieldSettings(const QString &table, const CreateTableSettings &settings)
{
    const CurrentConnections &current = currentConnections();
    // The false argument stops Qt from opening the connection here; the source side has to be open
    // already under its side name.
    QSqlDatabase source = QSqlDatabase::database(
        sideConnectionName(0, current.SourceEngineName, current.SourceEngineVersion), false);
    CreateTableRequest request;
    request.sourceEngine = current.SourceEngineName;
    request.targetEngine = current.TargetEngineName;
    request.sourceVersion = current.SourceEngineVersion;
    request.targetTable = request.sourceText = table.trimmed();
    request.kind = 2;
    // The builder returns its result as one text with a carriage return between entries: kind 2
    // yields the field names and kind 3, below, the types. The same request is used for both, so
    // the two lists run in the same order.
    const QStringList names =
        BuildCreateTableScript(request, source, nullptr, settings).script.split(u'\r');
    request.kind = 3;
    const QStringList types =
        BuildCreateTableScript(request, source, nullptr, settings).script.split(u'\r');
    QList<CreationFieldSetting> fields;
    // Pairs by position, bounded by the shorter list. Names "ID\rNAME\r" with types
    // "INTEGER\rVARCHAR(50)\r" split into three pieces each; the third name is blank and is
    // skipped with its type, leaving ID INTEGER and NAME VARCHAR(50).
    for (int i = 0; i < names.size() && i < types.size(); ++i)
        if (!names.at(i).trimmed().isEmpty())
            fields.append({QStringLiteral("S"), names.at(i).trimmed(), types.at(i).trimmed()});
    return fields;
}

void configureTableCreation(QWidget *owner, const QString &table)
{
    // The window lives on the stack and exec blocks until it closes; it does its own storing, so
    // the dialog result is not needed.
    TfrmConfigTabelas window(owner, table);
    window.exec();
}

} // namespace tolvaren
