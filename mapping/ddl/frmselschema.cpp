/*
 * Lets the user pick the target schema for table creation and remembers it in the repository
 * settings. LoadSchemaList reads the configured schema, queries the target connection for the
 * existing ones and preselects the configured one when it is found. btnGravarClick writes the
 * choice under the key given by settingKey, so the next load starts from it. The caller learns the
 * outcome from Tag, which becomes 1 only after the setting was stored.
 */
#include "ddl/frmselschema.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/sideconnections.h"
#include "repository/repositoryrows.h"
#include "settings/configtable.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QVBoxLayout>

namespace tolvaren {
namespace {

// Leaves out the schemas whose names start with pg_, which PostgreSQL reserves for itself, and the
// information schema, so public and user schemas remain.
const QString kPostgresSchemas = QStringLiteral(
    "select nspname as schema_name from pg_catalog.pg_namespace n where n.nspname !~ '^pg_'  "
    "and n.nspname <> 'information_schema' ");

// Filters by the owner of a schema and not by its name: schemas owned by the fixed database roles
// or system users drop out, while those owned by dbo or an ordinary user stay. The indent is only
// white space between list items.
QString sqlServerSchemas()
{
    const QString indent = QString(5, u'\t') + QString(12, u' ');
    return QStringLiteral("select s.name as schema_name from sys.schemas s inner join "
                          "sys.sysusers u on u.uid = s.principal_id where u.name not in "
                          "('sys', 'guest', 'INFORMATION_SCHEMA', 'db_owner', "
                          "'db_accessadmin', ") +
           indent +
           QStringLiteral("'db_backupoperator', 'db_datareader', 'db_datawriter', "
                          "'db_ddladmin', ") +
           indent +
           QStringLiteral("'db_denydatareader', 'db_denydatawriter', 'db_securityadmin')");
}

} // namespace

TfrmSelSchema::TfrmSelSchema(QWidget *owner, const QString &targetEngine)
    : QDialog(owner), TfrmComum(this), m_tipoBaseTarget(targetEngine)
{
    setObjectName(QStringLiteral("frmSelSchema"));
    setWindowTitle(QStringLiteral("Select Schema"));
    lblNewSchema = new QLabel(QStringLiteral("Select Schema:"), this);
    cbbSchema = new QComboBox(this);
    cbbSchema->setEditable(false);
    lblNewSchema->setBuddy(cbbSchema);
    btnGravar = new QPushButton(QStringLiteral("&Ok"), this);
    btnFechar = new QPushButton(QStringLiteral("&Cancel"), this);
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        // Tag also starts at 0, so closing the window by other means counts as a cancel too.
        Tag = 0;
        reject();
    });
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnGravar);
    buttons->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(lblNewSchema);
    layout->addWidget(cbbSchema);
    layout->addLayout(buttons);
    LoadSchemaList();
}

// Loading and storing both take the key from here and so agree. An engine other than PostgreSQL
// gets the SQL Server key, and LoadSchemaList splits its query and default the same way.
QString TfrmSelSchema::settingKey() const
{
    return m_tipoBaseTarget == QLatin1String("PostgreSQL")
               ? QStringLiteral("SCHEMA_CREATE_TABLE_POSTGRESQL")
               : QStringLiteral("SCHEMA_CREATE_TABLE_SQLSERVER");
}

void TfrmSelSchema::LoadSchemaList()
{
    cbbSchema->clear();
    const bool postgres = m_tipoBaseTarget == QLatin1String("PostgreSQL");
    const QString configured =
        GetConfigValue(settingKey(),
                       postgres ? QStringLiteral("public") : QStringLiteral("dbo"),
                       repositoryConnection(), true)
            .trimmed();
    const CurrentConnections &c = currentConnections();
    QSqlQuery query(sideConnection(1, m_tipoBaseTarget, c.TargetEngineVersion));
    if (!query.exec(postgres ? kPostgresSchemas : sqlServerSchemas())) {
        // The list stays as the setting has it; the user still sees why it is short.
        showError(tr("Ocorreu o seguinte erro ao ler os schemas: ") +
                  query.lastError().text());
    } else {
        while (query.next())
            cbbSchema->addItem(query.value(0).toString().trimmed());
    }
    // The match is exact and case sensitive. If "public" is configured but the target only has
    // "app" and "sales", nothing is preselected and the user must choose. The configured name is
    // added by itself only when the list is empty, for example after a failed query.
    const int at = cbbSchema->findText(configured);
    if (at >= 0) {
        cbbSchema->setCurrentIndex(at);
    } else if (!configured.isEmpty() && cbbSchema->count() == 0) {
        cbbSchema->addItem(configured);
        cbbSchema->setCurrentIndex(0);
    } else {
        cbbSchema->setCurrentIndex(-1);
    }
}

void TfrmSelSchema::btnGravarClick()
{
    const QString schema = cbbSchema->currentText().trimmed();
    if (cbbSchema->currentIndex() < 0 || schema.isEmpty()) {
        showWarning(QStringLiteral("Attention select a schema."));
        return;
    }
    try {
        SetConfigValue(settingKey(), schema, repositoryConnection());
    } catch (const Error &error) {
        showError(error.message());
        return;
    }
    // Set after the store has succeeded; a failed store returns earlier, leaving the window open
    // and Tag at 0.
    Tag = 1;
    accept();
}

bool chooseCreationSchema(QWidget *owner, const QString &targetEngine)
{
    TfrmSelSchema window(owner, targetEngine);
    window.exec();
    return window.Tag == 1;
}

} // namespace tolvaren
