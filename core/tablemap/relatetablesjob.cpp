/*
 * Pairs the target tables of a conversion project with source tables by name, stores each pair as
 * a repository row and then builds the field mapping of the new rows. run() takes the steps in a
 * fixed order: existing rows are deleted or noted, pairs are inserted, the new rows are renumbered
 * along their foreign keys, and fields are mapped. The steps share one Run, whose source and
 * target connections are opened when first needed and then reused, and whose key sets tell kept
 * rows from new ones. Errors of a single table are collected and passed over, while others reach
 * run() and end the remaining steps.
 */
#include "tablemap/relatetablesjob.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/sideconnections.h"
#include "db/connectionfactory.h"
#include "db/transactionguard.h"
#include "dialect/identifiers.h"
#include "dml/fieldmapping.h"
#include "metadata/tablereferences.h"
#include "repository/repositoryrows.h"
#include "tablemap/tablenamerules.h"
#include "tablemap/tablenames.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <memory>

namespace tolvaren {
namespace {

// Sides of these families get no connection description in the request, and a source of this kind
// is not asked for foreign keys.
bool isDocumentFamily(ConnectionClass family)
{
    return family == ConnectionClass::XmlConnection || family == ConnectionClass::CouchConnection;
}

// A text column may arrive as raw bytes; those are decoded as UTF-8, and any other value goes
// through the usual QVariant conversion.
QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

struct TableRow
{
    int id = 0;
    QString target;
    QString source;
};

} // namespace

// Mode, onlyWithData and the two table lists keep their defaults here. With the lists left empty,
// a run would relate nothing.
RelateTablesRequest currentRelateTablesRequest()
{
    const CurrentConnections &current = currentConnections();
    RelateTablesRequest request;
    request.projectId = current.CurrentProjectId;
    request.sourceEngine = current.SourceEngineName;
    request.sourceVersion = current.SourceEngineVersion;
    request.targetEngine = current.TargetEngineName;
    request.targetVersion = current.TargetEngineVersion;
    request.odbcSourceSchema = current.SourceOdbcSchema;
    // Without a description the request keeps a default one, and the lack only matters when run()
    // opens the repository.
    if (const auto repository = connectionDescription(TDMTolvaren::SQLConectionBaseTolvar))
        request.repository = *repository;
    request.metadata = MetadataSettings::readFrom(repositoryConnection());
    // Side 0 is the source and side 1 the target. The description stays nullopt for a document
    // side, and later steps take that as "do not connect".
    if (!isDocumentFamily(GetConnectionClass(request.sourceEngine, request.sourceVersion)))
        request.source = connectionDescription(
            sideConnectionName(0, request.sourceEngine, request.sourceVersion));
    if (!isDocumentFamily(GetConnectionClass(request.targetEngine, request.targetVersion)))
        request.target = connectionDescription(
            sideConnectionName(1, request.targetEngine, request.targetVersion));
    return request;
}

// The working state of one run. Connections are declared first so that they go last.
struct TRelateTablesJob::Run
{
    std::unique_ptr<TConnection> repository;
    std::unique_ptr<TConnection> source;
    std::unique_ptr<TConnection> target;
    bool sourceFailed = false;
    // Kept apart from `inserted` because both block a second row for the same target, but only
    // these are left out of the field mapping.
    QSet<QString> related; // keys of the target names of rows kept from before
    QSet<QString> inserted; // keys of the target names related by this run
    QList<TableRow> insertedRows; // in the order they were inserted, with their first orders
    // Moves on only after a committed insert, so the rows of this run hold consecutive orders that
    // end at nextOrder - 1. orderByReferences counts back from it.
    int nextOrder = 1;
    RelateTablesResult result;

    QSqlDatabase repositoryDb() const { return repository->database(); }
};

TRelateTablesJob::TRelateTablesJob(RelateTablesRequest request, LineWriter writeLine)
    : m_request(std::move(request)), m_writeLine(std::move(writeLine))
{
}

// The writer is optional; calling an empty std::function would throw std::bad_function_call, which
// run() does not catch.
void TRelateTablesJob::write(const QString &line) const
{
    if (m_writeLine)
        m_writeLine(line);
}

QString TRelateTablesJob::shown(const QString &name) const
{
    return displayTableName(m_request.targetEngine, name);
}

// Errors that a step does not handle itself end up in the catch below, so the caller gets a result
// with what was done so far instead of an exception. The stop flag is never cleared, so a job that
// was stopped cannot be used for another run.
RelateTablesResult TRelateTablesJob::run()
{
    Run run;
    write(QStringLiteral("Aguarde Relacionando Tabelas..."));
    if (m_request.onlyWithData)
        write(QStringLiteral("Relacionando Somente Tabelas com Dados..."));
    try {
        // Checked before anything is opened or deleted, since every statement below is bound to
        // this id.
        if (m_request.projectId < 1)
            throw Error(QStringLiteral("Nenhum projeto de conversão foi informado."));
        run.repository =
            TConnection::open(m_request.repository, QStringLiteral("RelateRepository"), true);
        prepareRows(run);
        relateTables(run);
        // A stop during the inserts leaves the committed rows in place, in insertion order and
        // without field mappings from this run.
        if (!run.result.stopped)
            orderByReferences(run);
        if (!run.result.stopped)
            relateFields(run);
    } catch (const Error &error) {
        write(QStringLiteral("Erro (") + error.message() + QLatin1Char(')'));
        run.result.errors.append(error.message());
    }
    write(QString());
    write(QStringLiteral("PROCESSO FINALIZADO..."));
    return run.result;
}

// Sets up what relateTables relies on: the keys of targets that already have a row, and the first
// free order number. Only NotRelated fills them; the other modes start with no keys and order 1.
void TRelateTablesJob::prepareRows(Run &run)
{
    QSqlDatabase db = run.repositoryDb();
    switch (m_request.mode) {
    case RelateMode::NoRows:
        break;
    case RelateMode::Redo: {
        // What hangs off the rows (fields, scripts, value mappings, run logs) goes with them.
        TransactionGuard transaction(db);
        runRepositoryQuery(db,
                           QStringLiteral("DELETE FROM ZARN_CONVERSAO_TABELAS WHERE "
                                          "ZARN_CONVERSAO_ID = ?"),
                           {m_request.projectId});
        // Committed before any table is related, so a later stop or failure does not bring the old
        // rows back.
        transaction.commit();
        break;
    }
    case RelateMode::NotRelated: {
        QSqlQuery query = runRepositoryQuery(
            db,
            QStringLiteral("SELECT ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_ORDEM FROM "
                           "ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_ID = ? ORDER BY "
                           "ZARN_CONVERSAO_ORDEM"),
            {m_request.projectId});
        int lastOrder = 0;
        while (query.next()) {
            // Stored through tableNameKey, the same form relateTables and relateFields look names
            // up in; a raw name could miss its match and lead to a second row.
            run.related.insert(
                tableNameKey(m_request.targetEngine, query.value(0).toString().trimmed()));
            // The query sorts by order, so the value left after the loop is that of the last row.
            // With orders 1, 2 and 5 the next row gets 6; with no rows it gets 1.
            lastOrder = query.value(1).toInt();
        }
        run.nextOrder = lastOrder == 0 ? 1 : lastOrder + 1;
        break;
    }
    }
}

void TRelateTablesJob::relateTables(Run &run)
{
    const TTableNameRules rules(m_request.sourceEngine, m_request.targetEngine,
                                m_request.odbcSourceSchema, m_request.metadata.Names,
                                m_request.sourceTables, m_request.targetTables);
    for (const QString &item : std::as_const(m_request.targetTables)) {
        // Looked at once per table, so a table already begun is finished, with its insert
        // committed, before the run ends.
        if (m_stop) {
            run.result.stopped = true;
            return;
        }
        const RelatedTableName name = rules.relate(item);
        const QString key = tableNameKey(m_request.targetEngine, name.target);
        // Two list items may lead to one target table (a schema-qualified name and the same
        // table of another schema stripped to it): it gets one row, not one per item.
        if (!name.found() || name.source.isEmpty() || run.related.contains(key) ||
            run.inserted.contains(key))
            continue;
        // Without the data filter nothing is counted and 1 stands in, which passes the check below
        // without a source connection.
        const int rows = m_request.onlyWithData ? countRows(run, name.source) : 1;
        write(QStringLiteral("Analisando Tabela (") + shown(name.lookupName) + QStringLiteral(")..."));
        if (rows < 1) {
            write(QStringLiteral("Não à dados Tabela (") + shown(name.lookupName) +
                  QStringLiteral(")..."));
            continue;
        }
        // Comes after the count, so such a table still shows up in the progress lines but gets no
        // row.
        if (!name.targetListed)
            continue;
        try {
            run.insertedRows.append({insertRow(run, name.target, name.source), name.target, name.source});
        } catch (const Error &error) {
            // This table stays unrelated; the rows before it are committed, the next ones
            // are tried.
            write(QStringLiteral("Erro ao Relacionar Tabela (") + shown(name.lookupName) +
                  QStringLiteral(")..."));
            write(error.message());
            run.result.errors.append(error.message());
            continue;
        }
        write(QStringLiteral("Relacionando Tabela (") + shown(name.lookupName) + QStringLiteral(")..."));
        // Reached only after the insert was committed. If the insert with order 4 fails, the next
        // table takes 4, and a later list item with the same key is tried again.
        run.inserted.insert(key);
        ++run.nextOrder;
        ++run.result.rowsInserted;
    }
}

// Returns 0 both for an empty table and for one that cannot be counted, so with onlyWithData set
// either is skipped. The connection opened by the first count stays in `run` for the key and field
// steps.
int TRelateTablesJob::countRows(Run &run, const QString &sourceTable)
{
    const ConnectionClass family =
        GetConnectionClass(m_request.sourceEngine, m_request.sourceVersion);
    // Other families are not counted at all, so with onlyWithData set none of their tables is
    // related.
    if (family != ConnectionClass::SQLConnection && family != ConnectionClass::ZConnection &&
        family != ConnectionClass::ADOConnection)
        return 0;
    try {
        if (!run.source) {
            if (run.sourceFailed || !m_request.source)
                return 0;
            run.source =
                TConnection::open(*m_request.source, QStringLiteral("RelateSource"), true);
        }
        QSqlDatabase db = run.source->database();
        return GetRecordCount(sourceTable, m_request.sourceEngine, db, QString(), false, true,
                              m_request.sourceVersion);
    } catch (const Error &) {
        // A table that cannot be counted counts as empty; a source that cannot be opened is
        // not tried again for every table.
        if (!run.source)
            run.sourceFailed = true;
        return 0;
    }
}

// Throws without committing when no usable id comes back or a statement fails. The caller moves
// nextOrder on only after this returns, so the order bound here is still its own.
int TRelateTablesJob::insertRow(Run &run, const QString &target, const QString &source)
{
    QSqlDatabase db = run.repositoryDb();
    TransactionGuard transaction(db);
    const int id = GetNewId(QStringLiteral("GEN_ZARN_CONVERSAO_TABELAS_ID"), db);
    if (id < 1)
        throw Error(QStringLiteral("Ocorreu o Seguinte erro ao Retornar Seq. Tabela Conv: "
                                   "GEN_ZARN_CONVERSAO_TABELAS_ID = %1")
                        .arg(id));
    runRepositoryQuery(
        db,
        QStringLiteral("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_TABELAS_ID, "
                       "ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELA_DESTINO, "
                       "ZARN_CONVERSAO_TABELA_ORIGEM, ZARN_CONVERSAO_VERIFICADO, "
                       "ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_DATA_FINCV, ZARN_CONVERSAO_TP_EXEC) "
                       "VALUES (?, ?, ?, ?, 'N', ?, CAST('NOW' AS TIMESTAMP), 1)"),
        {id, m_request.projectId, target, source, run.nextOrder});
    transaction.commit();
    return id;
}

// Collects foreign keys as (child, parent) pairs of target tables, sorts the names of this run's
// rows by them and writes the order numbers back. Rows kept from before are neither sorted nor
// renumbered.
void TRelateTablesJob::orderByReferences(Run &run)
{
    if (run.insertedRows.size() < 2)
        return;
    // The keys the target holds, and those of the source for tables whose keys are not made
    // on the target yet; a side whose keys cannot be read only gives none.
    QList<QPair<QString, QString>> edges;
    // Opens the side only if no earlier step did, and leaves the connection in `run` for
    // relateFields. An error gives an empty list, because the order is a refinement and the run
    // can go on without it.
    const auto read = [&](const std::optional<ConnectionDescription> &side,
                          std::unique_ptr<TConnection> &connection, const QString &connectionName,
                          const QString &engine) {
        if (!side)
            return QList<QPair<QString, QString>>();
        try {
            if (!connection)
                connection = TConnection::open(*side, connectionName, true);
            return ReferenceEdges(engine, GetTableReferences(connection->database(), engine));
        } catch (const Error &) {
            return QList<QPair<QString, QString>>();
        }
    };
    const QString target = m_request.targetEngine;
    const QString source = m_request.sourceEngine;
    // Reduces a name to its table part in upper case, so that a qualified name and a plain one, or
    // two spellings that differ in case, meet under one key.
    const auto bare = [](const QString &engine, const QString &name) {
        return catalogTableName(engine, name).table.toUpper();
    };
    edges = read(m_request.target, run.target, QStringLiteral("RelateTarget"), target);
    // Source keys speak of source tables: each is turned into the target table related to it.
    QHash<QString, QString> targetOfSource;
    for (const TableRow &row : std::as_const(run.insertedRows))
        targetOfSource.insert(bare(source, row.source), row.target);
    if (!isDocumentFamily(GetConnectionClass(source, m_request.sourceVersion))) {
        for (const auto &[from, to] :
             read(m_request.source, run.source, QStringLiteral("RelateSource"), source)) {
            // If source ITEMS references ORDERS, and their rows have the targets T_ITEMS and
            // T_ORDERS, the pair becomes (T_ITEMS, T_ORDERS). A key with an end that this run did
            // not relate finds no target and is dropped.
            const QString child = targetOfSource.value(bare(source, from));
            const QString parent = targetOfSource.value(bare(source, to));
            if (!child.isEmpty() && !parent.isEmpty())
                edges.append({child, parent});
        }
    }
    if (edges.isEmpty())
        return;
    QStringList names;
    // Leads from a sorted name back to its row. Target names are distinct here because
    // relateTables accepts each key only once.
    QHash<QString, int> idOf;
    for (const TableRow &row : std::as_const(run.insertedRows)) {
        names.append(row.target);
        idOf.insert(row.target, row.id);
    }
    const QStringList ordered = ReferencedFirst(
        names, edges, [&](const QString &name) { return bare(target, name); });
    // The rows already stand in the right order, so neither an update nor the message below is
    // needed.
    if (ordered == names)
        return;
    // The rows keep the order numbers they were given, now in the order of their keys.
    const int first = run.nextOrder - int(run.insertedRows.size());
    QSqlDatabase db = run.repositoryDb();
    // One transaction covers all the updates, so the orders are not committed half changed, with
    // two rows on one number. An error here is not caught before run(), and the field mapping is
    // then skipped.
    TransactionGuard transaction(db);
    // With three new rows and nextOrder at 8, `first` is 5 and the sorted rows get 5, 6 and 7, the
    // same numbers they held before.
    for (qsizetype i = 0; i < ordered.size(); ++i)
        runRepositoryQuery(db,
                           QStringLiteral("UPDATE ZARN_CONVERSAO_TABELAS SET ZARN_CONVERSAO_ORDEM = ? "
                                          "WHERE ZARN_CONVERSAO_TABELAS_ID = ?"),
                           {first + int(i), idOf.value(ordered.at(i))});
    transaction.commit();
    write(QStringLiteral("Ordem de conversão ajustada às chaves estrangeiras: tabelas referenciadas "
                         "primeiro."));
}

// Reads the rows back from the repository instead of using insertedRows, so the walk follows the
// order that orderByReferences has just stored.
void TRelateTablesJob::relateFields(Run &run)
{
    write(QString());
    write(QStringLiteral("Inicio Processo Relacionar Campos..."));
    QList<TableRow> rows;
    {
        // The block ends the query before the mapping starts to work on the same repository
        // connection.
        QSqlQuery query = runRepositoryQuery(
            run.repositoryDb(),
            QStringLiteral("SELECT ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_TABELA_DESTINO, "
                           "ZARN_CONVERSAO_TABELA_ORIGEM FROM ZARN_CONVERSAO_TABELAS WHERE "
                           "ZARN_CONVERSAO_ID = ? ORDER BY ZARN_CONVERSAO_ORDEM"),
            {m_request.projectId});
        while (query.next()) {
            TableRow row{query.value(0).toInt(), query.value(1).toString().trimmed(),
                         textOf(query.value(2)).trimmed()};
            // Leaves out the rows that NotRelated kept, so their field mappings are not touched.
            // In the other modes `related` is empty and each row of the project is taken.
            if (!run.related.contains(tableNameKey(m_request.targetEngine, row.target)))
                rows.append(row);
        }
    }
    if (rows.isEmpty())
        return;
    // The sides are opened once for the whole walk; a side that cannot be opened ends it.
    if (!run.target && m_request.target)
        run.target = TConnection::open(*m_request.target, QStringLiteral("RelateTarget"), true);
    if (!run.source && m_request.source)
        run.source = TConnection::open(*m_request.source, QStringLiteral("RelateSource"), true);
    // A side without a description is passed on as a default, invalid QSqlDatabase.
    QSqlDatabase source = run.source ? run.source->database() : QSqlDatabase();
    QSqlDatabase target = run.target ? run.target->database() : QSqlDatabase();
    QSqlDatabase repository = run.repositoryDb();
    for (const TableRow &row : std::as_const(rows)) {
        if (m_stop) {
            run.result.stopped = true;
            return;
        }
        write(QStringLiteral("Relacionando Campos Tabela (") + shown(row.target) + QStringLiteral(")..."));
        FieldMappingRequest request;
        request.tableId = row.id;
        request.targetTable = row.target;
        request.sourceText = row.source;
        request.targetEngine = m_request.targetEngine;
        request.sourceEngine = m_request.sourceEngine;
        request.targetVersion = m_request.targetVersion;
        request.sourceVersion = m_request.sourceVersion;
        request.metadata = m_request.metadata;
        // Relating is the quick way to map tables that match by name: each new field row takes
        // the source field of the same name and is marked to convert, as a table without
        // field rows is mapped when its fields tab is opened.
        request.withSource = true;
        request.updateExisting = true;
        try {
            // Counted only when the mapping succeeds. On an error the table row stays, the message
            // is added to the result and the next table is tried.
            BuildFieldMapping(request, source, target, repository);
            ++run.result.fieldTables;
        } catch (const Error &error) {
            write(QStringLiteral("Erro ao Relacionar Campos Tabela (") + shown(row.target) +
                  QStringLiteral(")..."));
            write(QStringLiteral("Erro (") + error.message() + QLatin1Char(')'));
            run.result.errors.append(error.message());
        }
    }
}

} // namespace tolvaren
