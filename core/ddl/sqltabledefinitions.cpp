/*
 * Keeps the tables a project defines by a SELECT in two in-memory datasets, definitions and their
 * fields, and moves them to and from the repository. The datasets are created first, then filled
 * by a load, edited by the caller and saved. The STATUS column ties the edits to the save: it
 * decides whether a row is inserted, updated or deleted. Ids are taken from the rows, so a new row
 * must carry its own before the save. Two helpers stand apart from this cycle: one checks a typed
 * table name, the other derives the starting columns from a SELECT.
 */
#include "ddl/sqltabledefinitions.h"

#include "common/error.h"
#include "db/transactionguard.h"
#include "ddl/createtable.h"
#include "dialect/identifiers.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"

#include <QCoreApplication>

namespace tolvaren {
namespace {

// The refusals of a table name typed in the SQL table window.
struct SqlTableDefinitions
{
    // Adds a static tr() with this struct's name as translation context, which the free function
    // below needs; renaming the struct would detach existing translations.
    Q_DECLARE_TR_FUNCTIONS(SqlTableDefinitions)
};

using namespace sqltables;

// Memo columns may arrive from the driver as bytes instead of text; those are read as UTF-8,
// everything else through the usual string conversion.
QString textOf(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray());
    return value.toString();
}

// Reduces a flag to exactly "S" or "N", on loading and on saving alike. " S " gives "S"; null,
// empty and lower-case "s" all give "N".
QString flagOf(const QVariant &value)
{
    return value.toString().trimmed() == QLatin1String("S") ? QStringLiteral("S")
                                                             : QStringLiteral("N");
}

// The rows of `table` with their status, whatever the filter; the walk sets the status of
// written rows only after the whole save committed.
struct PendingRow
{
    TBookmark bookmark;
    // A copy taken when the list is built, so the save's decisions do not depend on the status the
    // dataset holds later.
    QString status;
};

// Switches the filter off and leaves it off, with the cursor past the last row. The caller must
// note the filter state beforehand and restore it; with the filter on, hidden rows would miss the
// save.
QList<PendingRow> rowsOf(TMemTable &table)
{
    table.SetFiltered(false);
    QList<PendingRow> rows;
    for (table.First(); !table.Eof(); table.Next())
        rows.append({table.GetBookmark(), table.FieldValue(Status).toString()});
    return rows;
}

} // namespace

// Rebuilds both structures from nothing, dropping any rows held. The order of the field
// definitions matters: the loaders append records by position, so a column added or moved here
// must be added or moved in their SELECT lists and AppendRecord calls too.
void CreateSqlTableDataSets(TMemTable &definitions, TMemTable &fields)
{
    definitions.Close();
    definitions.ClearFieldDefs();
    definitions.AddFieldDef(Id, ftInteger);
    definitions.AddFieldDef(Project, ftInteger);
    definitions.AddFieldDef(Name, ftString, 300);
    definitions.AddFieldDef(SqlText, ftMemo);
    definitions.AddFieldDef(Etl, ftString, 1);
    definitions.AddFieldDef(Recreate, ftString, 1);
    definitions.AddFieldDef(Status, ftString, 1);
    definitions.CreateDataSet();
    fields.Close();
    fields.ClearFieldDefs();
    fields.AddFieldDef(FieldId, ftInteger);
    fields.AddFieldDef(Id, ftInteger);
    fields.AddFieldDef(Order, ftInteger);
    fields.AddFieldDef(Field, ftString, 300);
    fields.AddFieldDef(Type, ftString, 300);
    fields.AddFieldDef(Flag, ftString, 1);
    fields.AddFieldDef(Status, ftString, 1);
    fields.CreateDataSet();
}

// Replaces whatever both datasets hold, unsaved edits included. Both are emptied before the first
// query, so a query that raises leaves them empty or partly filled, not with their earlier rows.
// The filters stay off afterwards.
void LoadSqlTableDefinitions(QSqlDatabase repository, int projectId, TMemTable &definitions,
                             TMemTable &fields)
{
    definitions.SetFiltered(false);
    fields.SetFiltered(false);
    definitions.EmptyDataSet();
    fields.EmptyDataSet();
    QSqlQuery q = runRepositoryQuery(
        repository,
        QStringLiteral("SELECT ZARN_CREATE_TABLE_SQL_ID, ZARN_CONVERSAO_ID, ZARN_CREATE_TABLE_NAME, "
                       "ZARN_CREATE_TABLE_SQLTEXT, ZARN_CREATE_TABLE_ETL, "
                       "ZARN_CREATE_TABLE_RECREATE FROM ZARN_CREATE_TABLE_SQL "
                       "WHERE ZARN_CONVERSAO_ID = ?"),
        {projectId});
    while (q.next())
        definitions.AppendRecord({q.value(0), q.value(1), q.value(2).toString().trimmed(),
                                  textOf(q.value(3)), flagOf(q.value(4)), flagOf(q.value(5)),
                                  QStringLiteral("U")});
    // Field rows are selected by definition, not by project, so the join is what limits them to
    // this project. The sort keeps each definition's fields together and in their stored order.
    QSqlQuery f = runRepositoryQuery(
        repository,
        QStringLiteral("SELECT C.ZARN_CREATE_TABLE_CAMPOS_ID, C.ZARN_CREATE_TABLE_SQL_ID, "
                       "C.ZARN_CREATE_TABLE_ORDEM, C.ZARN_CREATE_TABLE_CAMPO, "
                       "C.ZARN_CREATE_TABLE_TIPO, C.ZARN_CREATE_TABLE_FLAG "
                       "FROM ZARN_CREATE_TABLE_CAMPOS C JOIN ZARN_CREATE_TABLE_SQL T "
                       "ON T.ZARN_CREATE_TABLE_SQL_ID = C.ZARN_CREATE_TABLE_SQL_ID "
                       "WHERE T.ZARN_CONVERSAO_ID = ? "
                       "ORDER BY C.ZARN_CREATE_TABLE_SQL_ID, C.ZARN_CREATE_TABLE_ORDEM"),
        {projectId});
    while (f.next())
        fields.AppendRecord({f.value(0), f.value(1), f.value(2), f.value(3).toString().trimmed(),
                             f.value(4).toString().trimmed(), flagOf(f.value(5)),
                             QStringLiteral("U")});
    definitions.First();
    fields.First();
}

// Adds to what is already in memory: it neither empties the dataset nor looks for rows loaded
// before, so a second call for the same definition appends its fields again. The cursor is not
// moved back to the first row.
void AppendStoredSqlTableFields(QSqlDatabase repository, int definitionId, TMemTable &fields)
{
    QSqlQuery f = runRepositoryQuery(
        repository,
        QStringLiteral("SELECT ZARN_CREATE_TABLE_CAMPOS_ID, ZARN_CREATE_TABLE_SQL_ID, "
                       "ZARN_CREATE_TABLE_ORDEM, ZARN_CREATE_TABLE_CAMPO, ZARN_CREATE_TABLE_TIPO, "
                       "ZARN_CREATE_TABLE_FLAG FROM ZARN_CREATE_TABLE_CAMPOS "
                       "WHERE ZARN_CREATE_TABLE_SQL_ID = ? ORDER BY ZARN_CREATE_TABLE_ORDEM"),
        {definitionId});
    while (f.next())
        fields.AppendRecord({f.value(0), f.value(1), f.value(2), f.value(3).toString().trimmed(),
                             f.value(4).toString().trimmed(), flagOf(f.value(5)),
                             QStringLiteral("U")});
}

bool HasStoredSqlTableFields(QSqlDatabase repository, int definitionId)
{
    QSqlQuery q = runRepositoryQuery(
        repository,
        QStringLiteral("SELECT COUNT(*) FROM ZARN_CREATE_TABLE_CAMPOS WHERE "
                       "ZARN_CREATE_TABLE_SQL_ID = ?"),
        {definitionId});
    // COUNT returns a row even when nothing matches, so the value decides; a result without a row
    // counts as no fields.
    return q.next() && q.value(0).toInt() > 0;
}

// Works in three steps: snapshot the rows, write them in one transaction, then mark the inserted
// ones as stored. Rows marked "D" are deleted in the repository but keep their place and status in
// memory, so a later save issues the same deletes again, which then match nothing.
void SaveSqlTableDefinitions(QSqlDatabase repository, int projectId, TMemTable &definitions,
                             TMemTable &fields)
{
    // An edit still open is posted first, otherwise its values would not yet be part of the row
    // when the walk reads it.
    if (definitions.GetState() != TMemTable::State::Browse)
        definitions.Post();
    if (fields.GetState() != TMemTable::State::Browse)
        fields.Post();
    // Must be read before rowsOf, which turns both filters off.
    const bool definitionsFiltered = definitions.Filtered();
    const bool fieldsFiltered = fields.Filtered();
    const QList<PendingRow> definitionRows = rowsOf(definitions);
    const QList<PendingRow> fieldRows = rowsOf(fields);
    QList<TBookmark> written;
    {
        TransactionGuard transaction(repository);
        // Definitions go before fields, so a new definition is in the repository by the time field
        // rows naming its id are inserted.
        for (const PendingRow &row : definitionRows) {
            definitions.GotoBookmark(row.bookmark);
            const QVariant id = definitions.FieldValue(Id);
            if (row.status == QLatin1String("D")) {
                // The field rows refer to the definition by id, so they are removed first and none
                // is left pointing to a missing definition.
                runRepositoryQuery(repository,
                                   QStringLiteral("DELETE FROM ZARN_CREATE_TABLE_CAMPOS WHERE "
                                                  "ZARN_CREATE_TABLE_SQL_ID = ?"),
                                   {id});
                runRepositoryQuery(repository,
                                   QStringLiteral("DELETE FROM ZARN_CREATE_TABLE_SQL WHERE "
                                                  "ZARN_CREATE_TABLE_SQL_ID = ?"),
                                   {id});
                continue;
            }
            // The id comes last so that one list serves both statements: it fills the last column
            // of the INSERT and the WHERE of the UPDATE. The project is the argument, not the
            // row's own project column.
            const QVariantList values{projectId, definitions.FieldValue(Name).toString().trimmed(),
                                      definitions.FieldValue(SqlText).toString(),
                                      flagOf(definitions.FieldValue(Etl)),
                                      flagOf(definitions.FieldValue(Recreate)), id};
            if (row.status == QLatin1String("I")) {
                runRepositoryQuery(
                    repository,
                    QStringLiteral("INSERT INTO ZARN_CREATE_TABLE_SQL (ZARN_CONVERSAO_ID, "
                                   "ZARN_CREATE_TABLE_NAME, ZARN_CREATE_TABLE_SQLTEXT, "
                                   "ZARN_CREATE_TABLE_ETL, ZARN_CREATE_TABLE_RECREATE, "
                                   "ZARN_CREATE_TABLE_SQL_ID) VALUES (?, ?, ?, ?, ?, ?)"),
                    values);
                written.append(row.bookmark);
            } else {
                // Any status other than "D" or "I" ends here, so stored definitions are rewritten
                // on each save whether or not they were edited.
                runRepositoryQuery(
                    repository,
                    QStringLiteral("UPDATE ZARN_CREATE_TABLE_SQL SET ZARN_CONVERSAO_ID = ?, "
                                   "ZARN_CREATE_TABLE_NAME = ?, ZARN_CREATE_TABLE_SQLTEXT = ?, "
                                   "ZARN_CREATE_TABLE_ETL = ?, ZARN_CREATE_TABLE_RECREATE = ? "
                                   "WHERE ZARN_CREATE_TABLE_SQL_ID = ?"),
                    values);
            }
        }
        QList<TBookmark> writtenFields;
        for (const PendingRow &row : fieldRows) {
            fields.GotoBookmark(row.bookmark);
            const QVariant id = fields.FieldValue(FieldId);
            if (row.status == QLatin1String("D")) {
                // The row may have gone already with its definition above; the DELETE then matches
                // nothing, which is not an error.
                runRepositoryQuery(repository,
                                   QStringLiteral("DELETE FROM ZARN_CREATE_TABLE_CAMPOS WHERE "
                                                  "ZARN_CREATE_TABLE_CAMPOS_ID = ?"),
                                   {id});
            } else if (row.status == QLatin1String("I")) {
                runRepositoryQuery(
                    repository,
                    QStringLiteral("INSERT INTO ZARN_CREATE_TABLE_CAMPOS "
                                   "(ZARN_CREATE_TABLE_CAMPOS_ID, ZARN_CREATE_TABLE_SQL_ID, "
                                   "ZARN_CREATE_TABLE_CAMPO, ZARN_CREATE_TABLE_TIPO, "
                                   "ZARN_CREATE_TABLE_FLAG, ZARN_CREATE_TABLE_ORDEM) "
                                   "VALUES (?, ?, ?, ?, ?, ?)"),
                    {id, fields.FieldValue(Id), fields.FieldValue(Field).toString().trimmed(),
                     fields.FieldValue(Type).toString().trimmed(),
                     flagOf(fields.FieldValue(Flag)), fields.FieldValue(Order).toInt()});
                writtenFields.append(row.bookmark);
            } else {
                // Only name, type and flag are written back; the order and the owning definition
                // of a stored field stay as they were inserted.
                runRepositoryQuery(
                    repository,
                    QStringLiteral("UPDATE ZARN_CREATE_TABLE_CAMPOS SET ZARN_CREATE_TABLE_CAMPO = ?, "
                                   "ZARN_CREATE_TABLE_TIPO = ?, ZARN_CREATE_TABLE_FLAG = ? "
                                   "WHERE ZARN_CREATE_TABLE_CAMPOS_ID = ?"),
                    {fields.FieldValue(Field).toString().trimmed(),
                     fields.FieldValue(Type).toString().trimmed(),
                     flagOf(fields.FieldValue(Flag)), id});
            }
        }
        transaction.commit();
        // Only after the commit: had a row become "U" before a failed save, the next attempt would
        // try to update a row that was never inserted.
        for (const TBookmark bookmark : std::as_const(writtenFields)) {
            fields.GotoBookmark(bookmark);
            fields.Edit();
            fields.SetFieldValue(Status, QStringLiteral("U"));
            fields.Post();
        }
    }
    for (const TBookmark bookmark : std::as_const(written)) {
        definitions.GotoBookmark(bookmark);
        definitions.Edit();
        definitions.SetFieldValue(Status, QStringLiteral("U"));
        definitions.Post();
    }
    // Restored last, since a filter switched on earlier could hide rows the loops above still have
    // to reach.
    definitions.SetFiltered(definitionsFiltered);
    fields.SetFiltered(fieldsFiltered);
}

// Outer blanks are ignored, so " CLIENTE " passes, while "CLIENTE 1" gets the message about
// spaces. An empty name gives no message here.
QString SqlTableNameProblem(const QString &name)
{
    const QString trimmed = name.trimmed();
    if (trimmed.contains(QLatin1Char(' ')))
        return SqlTableDefinitions::tr("Nome Tabela Inválida. Não pode conter espaços.");
    for (const QChar c : trimmed) {
        // Explicit ASCII ranges, because QChar::isLetter would also accept accented letters:
        // "AÇÃO" is refused at its second character.
        const bool plain = (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') ||
                           (c >= u'0' && c <= u'9') || c == u'_';
        if (!plain)
            return SqlTableDefinitions::tr(
                "Atenção Nome Tabela Inválida. Não é Permitido Acentuação ou "
                "Caracter especial.");
    }
    return {};
}

// Asks the CREATE TABLE builder for two listings of the same SELECT, names with kind 2 and types
// with kind 3, and pairs them by position. No repository is passed, so the result does not depend
// on stored settings.
QList<DerivedSqlColumn> DeriveSqlTableColumns(const QString &sql, const QString &sourceEngine,
                                              const QString &sourceVersion,
                                              const QString &targetEngine, QSqlDatabase source,
                                              const CreateTableSettings &settings)
{
    CreateTableRequest request;
    request.sourceEngine = sourceEngine;
    request.targetEngine = targetEngine;
    request.sourceVersion = sourceVersion;
    request.targetTable = request.sourceText = sql.trimmed();
    request.kind = 2;
    const QStringList names =
        BuildCreateTableScript(request, source, nullptr, settings).script.split(u'\r');
    request.kind = 3;
    const QStringList types =
        BuildCreateTableScript(request, source, nullptr, settings).script.split(u'\r');
    QList<DerivedSqlColumn> columns;
    // Stops at the shorter list. A blank name is skipped together with its type, so the remaining
    // pairs stay aligned; an empty script splits into one empty entry and so yields no column.
    // Trimming also drops a line feed left after the split at the carriage return.
    for (int i = 0; i < names.size() && i < types.size(); ++i)
        if (!names.at(i).trimmed().isEmpty())
            columns.append({unquoteIdentifier(names.at(i).trimmed()), types.at(i).trimmed()});
    return columns;
}

} // namespace tolvaren
