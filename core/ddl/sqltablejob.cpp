/*
 * Creates target tables from SELECT statements and, for the entries that ask for it, relates them
 * to the project and maps their fields. The job works in two passes over three connections: the
 * first builds and runs the DDL for each entry and registers the table in the repository, the
 * second maps fields for the tables registered in this run. A local Run object carries the
 * connections, the registered list and the result between the steps. Failures are kept per table
 * and written to the log, which ends with a summary.
 */
#include "ddl/sqltablejob.h"

#include "common/error.h"
#include "db/connectionfactory.h"
#include "db/transactionguard.h"
#include "ddl/targetnames.h"
#include "dialect/identifiers.h"
#include "dml/fieldmapping.h"
#include "metadata/primarykeys.h"
#include "repository/repositoryrows.h"
#include "ddl/targetddljob.h"

#include <QSqlError>
#include <QSqlQuery>
#include <memory>

namespace tolvaren {

// Leaves the entries to create and the list of existing target tables unset; the caller fills them
// in before starting the job. Without that list no table is ever dropped for recreation.
SqlTableRequest currentSqlTableRequest()
{
    // The sides, the project and the builders' settings as the other DDL commands take them.
    const TargetDdlRequest ddl = currentTargetDdlRequest();
    SqlTableRequest request;
    request.projectId = ddl.projectId;
    request.sourceEngine = ddl.sourceEngine;
    request.sourceVersion = ddl.sourceVersion;
    request.targetEngine = ddl.targetEngine;
    request.targetVersion = ddl.targetVersion;
    request.settings = ddl.settings;
    request.metadata = ddl.metadata;
    request.repository = ddl.repository;
    request.source = ddl.source;
    request.target = ddl.target;
    return request;
}

// Connections are declared first so that they go last.
struct TSqlTableJob::Run
{
    // All three stay null until run() has accepted both sides, so the steps that use them may only
    // be called after that.
    std::unique_ptr<TConnection> repository;
    std::unique_ptr<TConnection> source;
    std::unique_ptr<TConnection> target;
    QList<QPair<SqlTableEntry, int>> registered; // with the project table's id
    SqlTableResult result;
};

TSqlTableJob::TSqlTableJob(SqlTableRequest request, LineWriter writeLine)
    : m_request(std::move(request)), m_writeLine(std::move(writeLine))
{
}

// A job without a writer runs silently; nothing else depends on the lines being taken.
void TSqlTableJob::write(const QString &line) const
{
    if (m_writeLine)
        m_writeLine(line);
}

// Builds the name under which the project knows the table; registration and field mapping both use
// it, so they must keep getting the same inputs. Only SQL Server, PostgreSQL and, with its owner
// setting at "S", Oracle get a schema. With schema "dbo", prefix "X_" and name "CLIENTE" the
// result is "dbo.X_CLIENTE"; for other engines it is "X_CLIENTE".
QString TSqlTableJob::targetName(const QString &targetEngine, const QString &name,
                                 const TargetNameSettings &settings)
{
    const QString t = targetEngine.trimmed();
    QString schema;
    if (t == QLatin1String("SQLServer") || t == QLatin1String("PostgreSQL") ||
        (t == QLatin1String("Oracle") && settings.OwnerTableOracle == QLatin1String("S")))
        schema = QualifiedTableName(t, name.trimmed(), 1, settings).trimmed();
    // Adds the dot only when the schema text does not end in one, so the parts are joined by a
    // single dot.
    if (!schema.isEmpty() && !schema.endsWith(QLatin1Char('.')))
        schema += QLatin1Char('.');
    // The table prefix is part of the created name, so the project names the same table.
    return schema + settings.TablePrefix.trimmed() + name.trimmed();
}

// A stop request is looked at between tables, so a table already begun is finished. Errors do not
// leave this method as Error: they are logged, and the summary and result follow in every such
// case.
SqlTableResult TSqlTableJob::run()
{
    Run run;
    const QString &t = m_request.targetEngine;
    try {
        // Both sides are checked before any connection is opened; a refusal is reported as a
        // stopped run.
        if (!m_request.target || m_request.target->target != ConnectionTarget::SqlDriver) {
            write(QStringLiteral("Rotina Indisponivel para Base de Dados de Destino (") + t +
                  u')');
            run.result.stopped = true;
        } else if (!m_request.source) {
            write(QStringLiteral("Rotina Indisponivel para Base de Dados de Origem (") +
                  m_request.sourceEngine + u')');
            run.result.stopped = true;
        } else {
            run.repository =
                TConnection::open(m_request.repository, QStringLiteral("SqlTableRepository"), true);
            run.source = TConnection::open(*m_request.source, QStringLiteral("SqlTableSource"), true);
            run.target = TConnection::open(*m_request.target, QStringLiteral("SqlTableTarget"), true);
            for (const SqlTableEntry &entry : std::as_const(m_request.entries)) {
                if (m_stop) {
                    run.result.stopped = true;
                    break;
                }
                // One table's failure is its own: the next ones are still tried.
                try {
                    // The return value is not needed: createOne puts the table in the result lists
                    // itself. Only an Error that escapes it is recorded here.
                    createOne(run, entry);
                } catch (const Error &error) {
                    write(QStringLiteral("Erro ao Criar/Relacionar Tabela (") + entry.name.trimmed() +
                          QStringLiteral(")..."));
                    write(QStringLiteral("Erro (") + error.message() + u')');
                    run.result.failed.append(entry.name.trimmed());
                }
            }
            // Mapping waits until the creation pass is over and covers only tables registered in
            // this run, not those whose relation was already there.
            for (const auto &registered : std::as_const(run.registered)) {
                if (m_stop) {
                    run.result.stopped = true;
                    break;
                }
                mapFields(run, registered.first, registered.second);
            }
        }
    } catch (const Error &error) {
        // Reached when a connection cannot be opened, for instance; no table is listed as failed
        // then, because none was tried.
        write(QStringLiteral("Erro (") + error.message() + u')');
    }
    write(QString());
    write(QStringLiteral("Tabelas criadas: ") + run.result.created.join(QStringLiteral(", ")));
    write(QStringLiteral("Tabelas relacionadas ao projeto: ") +
          run.result.registered.join(QStringLiteral(", ")));
    if (!run.result.kept.isEmpty())
        write(QStringLiteral("Tabelas já relacionadas ao projeto (mantidas): ") +
              run.result.kept.join(QStringLiteral(", ")));
    if (!run.result.failed.isEmpty())
        write(QStringLiteral("Tabelas não criadas: ") + run.result.failed.join(QStringLiteral(", ")));
    if (!run.result.skipped.isEmpty())
        write(QStringLiteral("Tabelas sem instrução SQL: ") +
              run.result.skipped.join(QStringLiteral(", ")));
    return run.result;
}

// Goes from SELECT to script, optional drop, CREATE and registration, and leaves at the first step
// that fails. False means the table is in the failed list; true also covers entries with nothing
// to run.
bool TSqlTableJob::createOne(Run &run, const SqlTableEntry &entry) const
{
    const QString &t = m_request.targetEngine;
    const QString name = entry.name.trimmed();
    const QString sql = entry.sql.trimmed();
    const TargetNameSettings &names = m_request.settings.names;
    // An entry without SQL is listed as skipped, not as failed.
    if (sql.isEmpty()) {
        write(QStringLiteral("Instrução SQL Null. Não será possivel criar a tabela [") + name +
              u']');
        run.result.skipped.append(name);
        return true;
    }
    QSqlDatabase source = run.source->database();
    QSqlDatabase repository = run.repository->database();
    CreateTableRequest create;
    create.sourceEngine = m_request.sourceEngine;
    create.targetEngine = t;
    create.targetTable = name;
    create.sourceText = sql;
    create.kind = 4;
    create.sourceVersion = m_request.sourceVersion;
    create.projectId = m_request.projectId;
    QStringList log;
    // Built before anything is dropped, so a SELECT the builder refuses leaves an existing target
    // table untouched.
    const CreateTableResult built =
        BuildCreateTableScript(create, source, &repository, m_request.settings, &log);
    for (const QString &line : std::as_const(log))
        write(line);
    if (!built.ok()) {
        write(QStringLiteral("-- ") + built.error);
        write(QString());
        run.result.failed.append(name);
        return false;
    }
    if (built.script.trimmed().isEmpty())
        return true;

    const QString registeredName = targetName(t, name, names);
    if (entry.recreate) {
        // Only a table the target list holds is dropped, whatever its letter case there.
        const CreatedTable made = DeriveCreatedTable(m_request.sourceEngine, t, name, QString(),
                                                     names);
        // The name is put through the target's identifier rules and back to its catalogue form, so
        // it can be compared with names as the catalogue lists them.
        const QString bare = catalogIdentifier(t, sqlIdentifier(t, made.name));
        bool listed = false;
        // Only the table part of a listed name counts, so "dbo.Cliente" matches CLIENTE. The list
        // is the one given with the request; it is not read again from the target.
        for (const QString &item : std::as_const(m_request.targetTables))
            listed =
                listed || catalogTableName(t, item).table.compare(bare, Qt::CaseInsensitive) == 0;
        // The drop runs only for a listed table, and if it fails the entry ends here, as a CREATE
        // would meet the table still in place.
        if (listed &&
            !statement(run, QStringLiteral("Tabela: ") + name,
                       BuildDropTableScript(m_request.sourceEngine, t, name, QString(), names))) {
            run.result.failed.append(name);
            return false;
        }
    }
    if (!statement(run, QStringLiteral("Tabela: ") + name, built.script)) {
        run.result.failed.append(name);
        return false;
    }
    // Noted before the registration: if that fails, the table appears among both the created and
    // the failed ones, since it does exist on the target.
    run.result.created.append(registeredName);
    // Without the flag the table is created but stays unknown to the project, so its fields are
    // not mapped either.
    if (!entry.etl)
        return true;

    try {
        // An existing relation is kept as it is, including its stored SELECT, and since it is not
        // added to the registered list its fields are not mapped again.
        if (projectHasTable(repository, registeredName)) {
            write(QStringLiteral("Tabela (") + registeredName +
                  QStringLiteral(") já relacionada ao projeto: relação mantida."));
            run.result.kept.append(registeredName);
            return true;
        }
        write(QStringLiteral("Relacionando Tabela (") + name + QStringLiteral(")..."));
        TransactionGuard transaction(repository);
        const int id = GetNewId(QStringLiteral("GEN_ZARN_CONVERSAO_TABELAS_ID"), repository);
        // The SELECT text itself is stored as the origin of the table, in the place of a source
        // table name.
        runRepositoryQuery(
            repository,
            QStringLiteral("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_TABELAS_ID, "
                           "ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELA_DESTINO, "
                           "ZARN_CONVERSAO_TABELA_ORIGEM, ZARN_CONVERSAO_VERIFICADO, "
                           "ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_DATA_FINCV, "
                           "ZARN_CONVERSAO_TP_EXEC) "
                           "VALUES (?, ?, ?, ?, 'N', 999, CAST('NOW' AS TIMESTAMP), 1)"),
            {id, m_request.projectId, registeredName, sql});
        transaction.commit();
        // Only after the commit, so the mapping pass never gets the id of a row that was not kept.
        run.registered.append({entry, id});
        run.result.registered.append(registeredName);
    } catch (const Error &error) {
        write(QStringLiteral("Erro ao Criar/Relacionar Tabela (") + name + QStringLiteral(")..."));
        write(QStringLiteral("Erro (") + error.message() + u')');
        run.result.failed.append(name);
        return false;
    }
    return true;
}

// Compares in code instead of in the query, because both names must first be split by the target's
// rules. Held "CLIENTE" matches wanted "dbo.CLIENTE", as one side has no schema; held
// "vendas.CLIENTE" does not. Letter case is ignored in both parts.
bool TSqlTableJob::projectHasTable(QSqlDatabase repository, const QString &targetName) const
{
    // The same table whether or not a name carries the target's schema.
    const QString &t = m_request.targetEngine;
    const CatalogName wanted = catalogTableName(t, targetName);
    QSqlQuery query = runRepositoryQuery(
        repository,
        QStringLiteral("SELECT ZARN_CONVERSAO_TABELA_DESTINO FROM ZARN_CONVERSAO_TABELAS "
                       "WHERE ZARN_CONVERSAO_ID = ?"),
        {m_request.projectId});
    while (query.next()) {
        const CatalogName held = catalogTableName(t, query.value(0).toString().trimmed());
        if (held.table.compare(wanted.table, Qt::CaseInsensitive) == 0 &&
            (held.schema.isEmpty() || wanted.schema.isEmpty() ||
             held.schema.compare(wanted.schema, Qt::CaseInsensitive) == 0))
            return true;
    }
    return false;
}

// Runs one statement on the target in a transaction of its own where the connection has them, so
// earlier tables stay when a later one fails. It reports failure by returning false, not by
// raising, and the caller adds the table to the failed list.
bool TSqlTableJob::statement(Run &run, const QString &caption, const QString &sqlText) const
{
    QString sql = sqlText.trimmed();
    if (m_request.targetEngine == QLatin1String("Oracle"))
        sql.remove(QLatin1Char(';'));
    // An empty script counts as success and leaves no line in the log.
    if (sql.isEmpty())
        return true;
    write(caption);
    QSqlDatabase db = run.target->database();
    const bool transactions = !run.target->noTransactions();
    if (transactions)
        db.transaction();
    QSqlQuery q(db);
    QString error;
    if (q.exec(sql)) {
        // A failed commit counts like a failed statement: its message lands in `error` and the
        // block below logs it. Without transactions a successful exec is enough.
        if (!transactions || commitOrEndTransaction(db, &error)) {
            write(sql);
            write(QString());
            return true;
        }
    } else {
        // Read before the rollback, so the text logged is that of the statement itself.
        error = q.lastError().text();
        if (transactions)
            db.rollback();
    }
    const QString dashes(60, QLatin1Char('-'));
    write(dashes);
    write(error);
    write(sql);
    write(QStringLiteral("-- Operação Cancelada. ") + caption);
    write(dashes);
    write(QString());
    return false;
}

// Takes the repository id created at registration and rebuilds the same target name, so the
// mapping belongs to that project table.
void TSqlTableJob::mapFields(Run &run, const SqlTableEntry &entry, int tableId) const
{
    const QString name = entry.name.trimmed();
    write(QStringLiteral("Relacionando Campos Tabela (") + name + QStringLiteral(")..."));
    FieldMappingRequest request;
    request.tableId = tableId;
    request.targetTable = targetName(m_request.targetEngine, name, m_request.settings.names);
    request.sourceText = entry.sql.trimmed();
    request.targetEngine = m_request.targetEngine;
    request.sourceEngine = m_request.sourceEngine;
    request.targetVersion = m_request.targetVersion;
    request.sourceVersion = m_request.sourceVersion;
    request.metadata = m_request.metadata;
    // The columns were made from the SELECT: each takes the result column of its name.
    request.withSource = true;
    QSqlDatabase source = run.source->database();
    QSqlDatabase target = run.target->database();
    QSqlDatabase repository = run.repository->database();
    // A mapping failure is only logged: the table stays created and registered, is not added to
    // the failed list, and the next table is still mapped.
    try {
        BuildFieldMapping(request, source, target, repository);
        run.result.mapped.append(request.targetTable);
    } catch (const Error &error) {
        write(QStringLiteral("Erro ao Relacionar Campos Tabela (") + name + QStringLiteral(")..."));
        write(QStringLiteral("Erro (") + error.message() + u')');
    }
}

} // namespace tolvaren
