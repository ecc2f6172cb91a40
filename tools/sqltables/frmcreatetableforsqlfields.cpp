/*
 * Edits the field rows of one definition inside a table borrowed from the caller, narrowing that
 * shared table with a filter while the window lives. The caller first sets the filter with
 * SetFilterTableFields and then calls GetFieldsTables, which keeps the rows in memory, loads
 * stored ones or derives them from the SELECT. The same calls also work without showing the
 * window, just to get the rows into memory. Changes go straight into the shared table, and the
 * destructor gives it back unfiltered.
 */
#include "sqltables/frmcreatetableforsqlfields.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/sideconnections.h"
#include "ddl/createtable.h"
#include "ddl/sqltabledefinitions.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "settings/configtable.h"
#include "toolkit/datagrid.h"

#include <QHBoxLayout>
#include <QMenu>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvaren {

using namespace sqltables;

// The table is held by reference and must outlive this window. Rows changed here are visible to
// the owner of the table without any copying back.
TfrmCreateTableForSQLFields::TfrmCreateTableForSQLFields(QWidget *owner, TMemTable &fields)
    : QDialog(owner), TfrmComum(this), m_fields(fields)
{
    setObjectName(QStringLiteral("frmCreateTableForSQLFields"));
    cxGridCampos = new TDataGrid(this);
    cxGridCampos->setObjectName(QStringLiteral("cxGridCampos"));
    cxGridCampos->setTable(&m_fields);
    TDataGrid::Column flag;
    flag.field = Flag;
    flag.title = QStringLiteral(" ");
    flag.editor = TDataGrid::Editor::CheckBox;
    TDataGrid::Column field;
    field.field = Field;
    field.readOnly = true;
    field.widthChars = 30;
    TDataGrid::Column type;
    type.field = Type;
    type.widthChars = 30;
    cxGridCampos->setColumns({flag, field, type});
    for (const QString &hidden : {FieldId, Id, Order, Status})
        cxGridCampos->setColumnVisible(hidden, false);
    // The grid's popup offers these entries; they have no action.
    popupGrid = new QMenu(this);
    popupGrid->addAction(QString())->setObjectName(QStringLiteral("SelecionarTodas1"));
    popupGrid->addAction(QString())->setObjectName(QStringLiteral("SelecionarNenhum1"));
    cxGridCampos->setPopupMenu(popupGrid);

    btnOk = new QPushButton(this);
    btnFechar = new QPushButton(this);
    btnResetar = new QPushButton(this);
    // An edit still open in the grid is posted before closing, so the last value typed is part of
    // the row when the owner saves.
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (m_fields.GetState() != TMemTable::State::Browse)
            m_fields.Post();
        accept();
    });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnResetar, &QPushButton::clicked, this, [this] { ResetFieldSettings(); });
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnResetar);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(cxGridCampos, 1);
    layout->addLayout(buttons);
    resize(640, 480);
}

TfrmCreateTableForSQLFields::~TfrmCreateTableForSQLFields()
{
    // The table outlives this window, so both ties to it are undone here. The grid is detached
    // before the filter goes, which keeps it from following the table back to the rows of all
    // definitions. DeleteFieldSettings counts on the unfiltered table afterwards.
    cxGridCampos->setTable(nullptr);
    m_fields.OnFilterRecord = nullptr;
    m_fields.SetFiltered(false);
}

void TfrmCreateTableForSQLFields::showEvent(QShowEvent *event)
{
    setWindowTitle(tr("Configuração Campos Tabela %1").arg(m_tableName));
    const QList<TDataGrid::Column> columns = cxGridCampos->columns();
    QList<TDataGrid::Column> titled = columns;
    // Titles are changed in a copy of the columns, which is then set as a whole. The check box
    // column matches neither name and keeps its blank title.
    for (TDataGrid::Column &column : titled) {
        if (column.field == Field)
            column.title = tr("Campo");
        else if (column.field == Type)
            column.title = tr("Atributo");
    }
    cxGridCampos->setColumns(titled);
    popupGrid->actions().at(0)->setText(tr("Selecionar &Todas"));
    popupGrid->actions().at(1)->setText(tr("Selecionar &Nenhum"));
    btnOk->setText(tr("&Ok"));
    btnFechar->setText(tr("&Fechar"));
    btnResetar->setText(tr("Resetar Configurações"));
    QDialog::showEvent(event);
}

void TfrmCreateTableForSQLFields::SetFilterTableFields(int definitionId)
{
    m_definitionId = definitionId;
    // The id is captured by value, so the filter does not depend on this object. Hiding rows
    // marked "D" also makes a definition whose rows are all marked look empty, which lets
    // GetFieldsTables fill it again.
    m_fields.OnFilterRecord = [definitionId](const TMemTable &row) {
        return row.FieldValue(Id).toInt() == definitionId &&
               row.FieldValue(Status).toString() != QLatin1String("D");
    };
    m_fields.SetFiltered(true);
    m_fields.Refresh();
}

void TfrmCreateTableForSQLFields::AppendFieldRow(int id, int definitionId, int order,
                                                 const QString &status, const QString &type,
                                                 const QString &name, const QString &flag)
{
    // The record follows the table's column order, which differs from the parameter order: name,
    // type and flag come before status here, while status comes first among the text parameters.
    // All of them are strings, so a swap would compile unnoticed.
    m_fields.AppendRecord({id, definitionId, order, name, type, flag, status});
}

void TfrmCreateTableForSQLFields::GetFieldsTables(int definitionId, const QString &tableName,
                                                  const QString &sql)
{
    m_definitionId = definitionId;
    m_tableName = tableName.trimmed();
    m_sql = sql;
    setWindowTitle(tr("Configuração Campos Tabela %1").arg(m_tableName));
    // This sees only the filtered rows, so SetFilterTableFields must have run for the same
    // definition. Rows already in memory win, which preserves unsaved choices when the window is
    // opened again.
    if (!m_fields.IsEmpty())
        return;
    QSqlDatabase repository = repositoryConnection();
    // Settings marked deleted are gone for this window although the repository still holds
    // them until the next save: the columns come from the SELECT again, as new rows.
    if (!settingsMarkedDeleted(definitionId) && HasStoredSqlTableFields(repository, definitionId)) {
        AppendStoredSqlTableFields(repository, definitionId, m_fields);
        m_fields.First();
        return;
    }
    const CurrentConnections &c = currentConnections();
    QSqlDatabase source = sideConnection(0, c.SourceEngineName, c.SourceEngineVersion);
    const CreateTableSettings settings =
        CreateTableSettings::read([&](const QString &key, const QString &defaultValue) {
            return GetConfigValue(key, defaultValue, repository, true);
        });
    // The columns are derived before any row is appended, so if this throws, no partial set of
    // rows is left behind.
    const QList<DerivedSqlColumn> columns = DeriveSqlTableColumns(
        sql, c.SourceEngineName, c.SourceEngineVersion, c.TargetEngineName, source, settings);
    m_fields.DisableControls();
    for (int i = 0; i < columns.size(); ++i) {
        // Each column draws its own id. A SELECT with three columns gives three rows with orders
        // 0, 1 and 2, status "I" and flag "S".
        const int id = NextGeneratorValue(0, repository, nullptr, QStringLiteral("S"),
                                          QStringLiteral("GEN_ZARN_CREATE_TABLE_CAMPOS_ID"));
        AppendFieldRow(id, definitionId, i, QStringLiteral("I"), columns.at(i).type,
                       columns.at(i).name, QStringLiteral("S"));
    }
    m_fields.EnableControls();
    m_fields.First();
}

bool TfrmCreateTableForSQLFields::settingsMarkedDeleted(int definitionId)
{
    const bool filtered = m_fields.Filtered();
    // The window's filter hides exactly the rows searched for here, so it is switched off for the
    // scan and then put back as it was. One marked row of the definition is enough to end the
    // loop.
    m_fields.SetFiltered(false);
    const int id = m_fields.FieldIndex(Id);
    const int status = m_fields.FieldIndex(Status);
    bool marked = false;
    for (int row = 0; row < m_fields.RecordCount() && !marked; ++row)
        marked = m_fields.valueAt(row, id).toInt() == definitionId &&
                 m_fields.valueAt(row, status).toString() == QLatin1String("D");
    m_fields.SetFiltered(filtered);
    return marked;
}

void TfrmCreateTableForSQLFields::ResetFieldSettings()
{
    if (!askQuestion(tr("Deseja resetar as configurações de acordo com a última atualização?")))
        return;
    // A row still being edited is abandoned first, since its values are about to be discarded.
    if (m_fields.GetState() != TMemTable::State::Browse)
        m_fields.Cancel();
    m_fields.DisableControls();
    m_fields.First();
    // The filter limits this to the rows shown, so other definitions keep theirs. The rows are
    // removed and not marked "D": a mark would make settingsMarkedDeleted true, and
    // GetFieldsTables would then derive new columns instead of loading the stored settings.
    while (!m_fields.IsEmpty())
        m_fields.Delete();
    m_fields.EnableControls();
    try {
        // The view is now empty, so this call passes its early return and fetches the rows again.
        // If it fails, the error is shown and the window stays open.
        GetFieldsTables(m_definitionId, m_tableName, m_sql);
    } catch (const Error &error) {
        showError(error.message());
    }
}

} // namespace tolvaren
