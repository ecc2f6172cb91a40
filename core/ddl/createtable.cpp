/*
 * Builds the CREATE TABLE statement that recreates a source table or query on another engine, or
 * just its list of names, types or column definitions. The builder first qualifies the source with
 * its owner and reads its fields, and the list kinds end there. The statement kinds go on to
 * derive the target name, refuse names that cannot be used, read the primary key and choose
 * between columns stored in the repository and columns derived from the source. Expected refusals
 * come back in the result's error, while failing repository queries raise Error.
 */
#include "ddl/createtable.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "ddl/columndefinitions.h"
#include "ddl/creationsettings.h"
#include "ddl/objectnames.h"
#include "dialect/identifiers.h"
#include "metadata/primarykeys.h"
#include "metadata/tablemetadata.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace tolvaren {

namespace {

// What the table creation shows in a message box; the run log stays Portuguese.
struct CreateTable
{
    // Gives this plain struct a static tr() with its own translation context, so no QObject is
    // needed.
    Q_DECLARE_TR_FUNCTIONS(CreateTable)
};

} // namespace

// Each key is asked for together with the member's initial value, so DEFAULT_OWNER_SYBASE_OR is
// requested with "S" and DEFAULT_COLCHET_ODBC_ORG with "N".
CreateTableSettings CreateTableSettings::read(const TargetNameSettings::ConfigReader &get)
{
    CreateTableSettings s;
    s.names = TargetNameSettings::read(get);
    s.DefaultOwnerSybaseOr = get(QStringLiteral("DEFAULT_OWNER_SYBASE_OR"), s.DefaultOwnerSybaseOr);
    s.OwnerTableSybaseOr = get(QStringLiteral("OWNER_TABLE_SYBASE_OR"), s.OwnerTableSybaseOr);
    s.BracketOdbcSource = get(QStringLiteral("DEFAULT_COLCHET_ODBC_ORG"), s.BracketOdbcSource);
    return s;
}

namespace {

// Makes an owner ready to stand before a table name: "dbo" becomes "dbo.", and "dbo." stays as it
// is. Empty text stays empty, so that no name starts with a lone dot.
QString withDot(const QString &text)
{
    if (!text.isEmpty() && !text.contains(QLatin1Char('.')))
        return text + QLatin1Char('.');
    return text;
}

// The comparison is exact in case and blanks, so the caller passes the trimmed engine name.
bool hasCreateHead(const QString &target)
{
    static const QStringList engines{
        QStringLiteral("Firebird"),  QStringLiteral("MySQL"),      QStringLiteral("Interbase"),
        QStringLiteral("SQLite"),    QStringLiteral("ODBC"),       QStringLiteral("HFSQL"),
        QStringLiteral("SQLServer"), QStringLiteral("PostgreSQL"), QStringLiteral("Oracle")};
    return engines.contains(target);
}

// Runs a one-number query with values bound by position, from 0. No row counts as 0; a failed
// prepare or exec raises Error.
int countRows(QSqlDatabase &repository, const QString &sql, const QVariantList &params)
{
    QSqlQuery q(repository);
    q.setForwardOnly(true);
    if (!q.prepare(sql))
        throw Error(q.lastError().text());
    for (int i = 0; i < params.size(); ++i)
        q.bindValue(i, params.at(i));
    if (!q.exec())
        throw Error(q.lastError().text());
    return q.next() ? q.value(0).toInt() : 0;
}

// The separator goes in front of each item after the first, which is recognised by the text still
// being empty. An item must therefore not be empty at the start of the list.
QString joinItems(QSqlQuery &q, const std::function<QString(QSqlQuery &)> &item)
{
    QString text;
    while (q.next()) {
        if (!text.isEmpty())
            text += QStringLiteral(",\r");
        text += item(q);
    }
    return text;
}

// A key column must be NOT NULL on these targets (or the key is refused); the log says so
// where the source allowed NULL there.
void markKeyColumnsRequired(CreateTableResult &result, const PrimaryKeyInfo &key,
                            const QString &target, const QString &table)
{
    static const QStringList requiring{QStringLiteral("Firebird"),  QStringLiteral("Interbase"),
                                       QStringLiteral("SQLServer"), QStringLiteral("PostgreSQL"),
                                       QStringLiteral("MySQL"),     QStringLiteral("Oracle")};
    // A key text starting with "Erro:" is a failed key read, not a column list, and must not be
    // split into names.
    if (!requiring.contains(target) || key.fields.trimmed().isEmpty() ||
        key.fields.startsWith(QLatin1String("Erro:")))
        return;
    // "ID, COD" gives ID and COD. The names are then matched exactly, case included, against the
    // source field names.
    const QStringList keyColumns = key.fields.split(QStringLiteral(", "));
    for (TFieldInfo &f : result.fields) {
        if (f.required || !keyColumns.contains(f.name))
            continue;
        // Changed in the result's own fields, so the column definitions built from them later
        // carry NOT NULL. Columns that were already required are skipped and get no note.
        f.required = true;
        result.notes.append(QStringLiteral("-- Campo %1 da chave primária de %2 aceita nulo na "
                                           "origem: criado NOT NULL no destino.")
                                .arg(f.name, table));
    }
}

} // namespace

QString GetTableCreationFlag(QSqlDatabase &repository, int projectId, int kind,
                             const QString &tableName)
{
    // The column name is put into the SQL as text because a name cannot be bound; it comes from
    // these two constants and not from the caller.
    const QString column = kind == 2 ? QStringLiteral("ZARN_TMP_CONFIG_TABELA_CRIA_PK")
                                     : QStringLiteral("ZARN_TMP_CONFIG_TABELA_RECRIAR");
    QSqlQuery q(repository);
    q.setForwardOnly(true);
    if (!q.prepare(
            QStringLiteral("SELECT %1 FROM ZARN_TMP_CONFIG_TABELAS WHERE ZARN_CONVERSAO_ID = ? "
                           "AND ZARN_TMP_CONFIG_TABELA = ?")
                .arg(column)))
        throw Error(q.lastError().text());
    q.addBindValue(projectId);
    q.addBindValue(tableName);
    if (!q.exec())
        throw Error(q.lastError().text());
    const QString flag = q.next() ? q.value(0).toString().trimmed() : QString();
    // A missing row and a blank flag both read as "S", so a table without stored settings is
    // created with its key.
    return flag.isEmpty() ? QStringLiteral("S") : flag;
}

// Rows whose flag is not 'S' are left out by the query, and the order comes from
// CreationFieldOrder. No matching row gives an empty text, which the statement builder reports as
// an error.
QString BuildConfiguredColumns(QSqlDatabase &repository, int projectId, const QString &tableName,
                               int kind, const QString &caseOption, const QString &targetEngine)
{
    QSqlQuery q(repository);
    q.setForwardOnly(true);
    if (!q.prepare(
            QStringLiteral("SELECT ZARN_TMP_CONFIG_CAMPOS_CP, ZARN_TMP_CONFIG_CAMPOS_TIPO "
                           "FROM ZARN_TMP_CONFIG_CAMPOS WHERE ZARN_CONVERSAO_ID = ? "
                           "AND ZARN_TMP_CONFIG_TABELA = ? AND ZARN_TMP_CONFIG_CAMPOS_FLAG = 'S' ") +
            CreationFieldOrder))
        throw Error(q.lastError().text());
    q.addBindValue(projectId);
    q.addBindValue(tableName);
    if (!q.exec())
        throw Error(q.lastError().text());
    return joinItems(q, [&](QSqlQuery &row) {
        const QString name = row.value(0).toString().trimmed();
        const QString type = row.value(1).toString().trimmed();
        if (kind == 2)
            return QLatin1Char(' ') + type;
        if (kind == 3)
            return name;
        // Recasing comes before quoting, because a quoted name keeps its exact case on the target.
        // Without a target engine the recased name is written bare.
        const QString recasedName = recaseName(name, caseOption);
        return (targetEngine.isEmpty() ? recasedName : sqlIdentifier(targetEngine, recasedName)) +
               QLatin1Char(' ') + type;
    });
}

// Works like the field configuration above, but the list hangs on the SQL definition's id, hence
// the join. There is no case option: names keep the case they were stored in.
QString BuildColumnsFromSqlDefinition(QSqlDatabase &repository, int projectId,
                                      const QString &tableName, const QString &targetEngine)
{
    QSqlQuery q(repository);
    q.setForwardOnly(true);
    if (!q.prepare(QStringLiteral("SELECT C.ZARN_CREATE_TABLE_CAMPO, C.ZARN_CREATE_TABLE_TIPO FROM "
                                  "ZARN_CREATE_TABLE_SQL T "
                                  "JOIN ZARN_CREATE_TABLE_CAMPOS C ON C.ZARN_CREATE_TABLE_SQL_ID = "
                                  "T.ZARN_CREATE_TABLE_SQL_ID "
                                  "WHERE T.ZARN_CONVERSAO_ID = ? AND T.ZARN_CREATE_TABLE_NAME = ? "
                                  "AND C.ZARN_CREATE_TABLE_FLAG = 'S'")))
        throw Error(q.lastError().text());
    q.addBindValue(projectId);
    q.addBindValue(tableName);
    if (!q.exec())
        throw Error(q.lastError().text());
    return joinItems(q, [&](QSqlQuery &row) {
        const QString name = row.value(0).toString().trimmed();
        return (targetEngine.isEmpty() ? name : sqlIdentifier(targetEngine, name)) +
               QLatin1Char(' ') + row.value(1).toString().trimmed();
    });
}

CreateTableResult BuildCreateTableScript(const CreateTableRequest &r, QSqlDatabase &source,
                                         QSqlDatabase *repository, const CreateTableSettings &s,
                                         QStringList *log)
{
    CreateTableResult result;

    QString owner = r.sourceOwner;
    QString sourceText = r.sourceText.trimmed();
    QString targetTable = r.targetTable;
    if (r.sourceEngine.startsWith(QLatin1String("SyBase"))) {
        // With "S" the owner from the request qualifies the source alone. Otherwise the configured
        // owner replaces it and goes on the target name too: owner "app" and table "CLI" make both
        // "app.CLI".
        if (s.DefaultOwnerSybaseOr == QLatin1String("S")) {
            owner = withDot(owner);
        } else {
            owner = withDot(s.OwnerTableSybaseOr.trimmed());
            if (!owner.isEmpty())
                targetTable = owner + targetTable.trimmed();
        }
        sourceText = owner + sourceText;
    } else if (r.sourceEngine == QLatin1String("SQLServer") &&
               r.targetEngine != QLatin1String("SQLServer")) {
        // The owner is added just where the text lacks it: with "dbo", "CLI" becomes "dbo.CLI" and
        // "dbo.CLI" stays. An empty owner is contained in any text, so nothing is added then.
        owner = withDot(owner);
        if (!sourceText.contains(owner))
            sourceText = owner + sourceText;
    }

    // The brackets and the row limit of the opening statement are the field reader's.
    MetadataSettings metadata;
    metadata.OwnerTableOracle = s.names.OwnerTableOracle;
    metadata.DefaultOwnerSybase = s.DefaultOwnerSybaseOr;
    metadata.OwnerTableSybase = s.OwnerTableSybaseOr;
    metadata.BracketsOdbcSource = s.BracketOdbcSource;
    metadata.Names = s.names;
    // A failed read is reported but does not end the build: the fields stay empty. A table with
    // its own column list can still be created; without one, the empty column check below turns
    // this into an error unless an earlier check stops first.
    try {
        result.fields = GetFieldInfos(sourceText, r.sourceEngine, source, r.sourceVersion, metadata,
                                      r.sourceFilter);
    } catch (const Error &e) {
        if (log) {
            log->append(QStringLiteral("Ocorreu o Seguinte erro ao Abrir: ") + r.sourceText);
            log->append(e.message());
        } else {
            // The line break is replaced before the values go in, so breaks inside the database's
            // message are left alone. Filling both places in one arg call keeps a "%2" inside the
            // source text from being taken for a placeholder.
            showError(CreateTable::tr("Ocorreu o Seguinte Erro ao Abrir SQL: %1\n%2")
                          .replace(QLatin1Char('\n'), QLatin1Char('\r'))
                          .arg(r.sourceText, e.message()));
        }
    }

    // Kind 5 is passed to the field writer as 1, its "name type" form. These kinds return before
    // any repository or name check, and their names are not recased.
    if (r.kind == 2 || r.kind == 3 || r.kind == 5) {
        result.script = GetFieldsTipoCampoSQL(result.fields, r.kind == 5 ? 1 : r.kind,
                                              r.targetEngine, QString());
        return result;
    }
    // An unknown kind gives an empty script and no error.
    if (r.kind != 1 && r.kind != 4)
        return result;

    // True when the repository holds a list for this table. The counts ignore the column flag, so
    // a table whose columns are all switched off still uses its own list and ends in the empty
    // column error, rather than falling back to the source's columns.
    bool ownList = false;
    if (repository && r.kind == 1)
        ownList =
            countRows(
                *repository,
                QStringLiteral(
                    "SELECT COUNT(1) FROM ZARN_TMP_CONFIG_TABELAS WHERE ZARN_CONVERSAO_ID = ? "
                    "AND ZARN_TMP_CONFIG_TABELA = ?"),
                {r.projectId, r.targetTable}) > 0;
    else if (repository && r.kind == 4)
        ownList =
            countRows(
                *repository,
                QStringLiteral(
                    "SELECT COUNT(1) FROM ZARN_CREATE_TABLE_CAMPOS C JOIN ZARN_CREATE_TABLE_SQL T "
                    "ON T.ZARN_CREATE_TABLE_SQL_ID = C.ZARN_CREATE_TABLE_SQL_ID "
                    "WHERE T.ZARN_CONVERSAO_ID = ? AND T.ZARN_CREATE_TABLE_NAME = ?"),
                {r.projectId, r.targetTable}) > 0;

    const QString target = r.targetEngine.trimmed();
    const CreatedTable created = DeriveCreatedTable(r.sourceEngine, target, targetTable,
                                                    r.caseOption, s.names, r.sourceOdbcSchema);
    // Set before the checks below, so a refused table still carries its derived name in the
    // result.
    result.tableName = created.sql(target);
    if (!hasCreateHead(target)) {
        result.error = QStringLiteral("Atenção: não há como criar tabelas no destino %1; "
                                      "a tabela %2 não foi criada.")
                           .arg(target, r.targetTable);
        return result;
    }

    // Names the target or the repository cannot hold are told apart before any statement.
    if (const QString c = unholdableNameCharacter(target, created.name); !c.isEmpty()) {
        result.error = QStringLiteral("Atenção: a tabela %1 não foi criada: o nome [%2] tem o "
                                      "caractere %3, que %4 não aceita em nomes.")
                           .arg(r.targetTable, created.name, c, target);
        return result;
    }
    // Tests the project's name, not the derived one, since that is the name the repository stores.
    if (const QString c = unstorableRepositoryCharacter(r.targetTable); !c.isEmpty()) {
        result.error = QStringLiteral("Atenção: a tabela %1 não foi criada: o nome tem o "
                                      "caractere %2, que o repositório (ISO8859_1) não guarda.")
                           .arg(r.targetTable, c);
        return result;
    }
    if (!fitsIdentifierLimit(target, created.name)) {
        result.error = QStringLiteral("Atenção: a tabela %1 não foi criada: o nome %2 passa do "
                                      "tamanho que %3 permite.")
                           .arg(r.targetTable, created.name, target);
        return result;
    }
    // Without a repository the key is wanted, the same answer a table without stored settings
    // gets.
    QString keyFlag = QStringLiteral("S");
    if (repository)
        keyFlag = GetTableCreationFlag(*repository, r.projectId, 2, r.targetTable.trimmed());
    PrimaryKeyInfo key;
    if (keyFlag == QLatin1String("S") && r.kind == 1) // a SELECT has no key
        key = GetPrimaryKeyFields(source, r.sourceEngine, sourceText, owner, r.sourceVersion,
                                  metadata);
    // Name planning and the NOT NULL marks concern columns taken from the source; a stored list is
    // written with its own names and types. Both must come before the column text is built, as
    // that text is made from result.fields.
    if (!ownList) {
        QStringList names;
        for (const TFieldInfo &f : std::as_const(result.fields))
            names.append(f.name);
        // The case option is passed for kind 1 alone, matching the column text below; names
        // differing just by case could otherwise be judged differently from how they are written.
        const PlannedColumnNames plan =
            PlanColumnNames(target, names, r.kind == 1 ? r.caseOption : QString(), r.targetTable);
        if (!plan.error.isEmpty()) {
            result.error = plan.error;
            return result;
        }
        markKeyColumnsRequired(result, key, target, created.name);
    }

    QString columns;
    if (ownList && r.kind == 1)
        columns = BuildConfiguredColumns(*repository, r.projectId, r.targetTable, 1, r.caseOption,
                                         target);
    else if (ownList)
        columns = BuildColumnsFromSqlDefinition(*repository, r.projectId, r.targetTable, target);
    else
        columns = GetFieldsTipoCampoSQL(result.fields, 1, r.targetEngine,
                                        r.kind == 1 ? r.caseOption : QString());
    if (columns.trimmed().isEmpty()) {
        result.error = QStringLiteral("Atenção: a tabela %1 não foi criada: nenhum campo foi lido "
                                      "da origem %2.")
                           .arg(r.targetTable, r.sourceText);
        return result;
    }

    QString keyPart;
    // SQLite cannot add a primary key to an existing table, so the key has to go inside the
    // statement. A failed key read refuses the table here, since creating it would leave it
    // without its key for good.
    if (target == QLatin1String("SQLite") && keyFlag == QLatin1String("S")) {
        if (key.fields.startsWith(QLatin1String("Erro:"))) {
            result.error = key.fields;
            return result;
        }
        const QString clause =
            BuildPrimaryKeyScript(key, r.sourceEngine, target, targetTable, r.caseOption, s.names);
        // The leading comma joins the clause to the last column; a blank clause must add nothing,
        // or the statement would end in a stray comma.
        if (!clause.trimmed().isEmpty())
            keyPart = QStringLiteral(", ") + clause.trimmed();
    }

    // Columns "ID INTEGER" and "NOME TEXT" for table CLI, without a key, give CREATE TABLE CLI (
    // ID INTEGER, NOME TEXT ); with carriage returns after the opening bracket, after the comma
    // and before the closing bracket.
    result.script = QStringLiteral("CREATE TABLE ") + result.tableName + QStringLiteral(" ( \r") +
                    columns + QLatin1Char('\r') + keyPart + QStringLiteral(");");
    return result;
}

} // namespace tolvaren
