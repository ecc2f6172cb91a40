/*
 * Keeps a project's table rows and one table's field rows in memory and writes their posts and
 * deletes through to the repository. Handlers set in the constructor check or correct a row, then
 * applyPost or applyDelete runs one statement in its own transaction before the change is made in
 * memory. A refused row shows a message and throws Abort, while a database failure throws Error.
 * Loading takes the post handlers off, so rows just read are not written back. The completion
 * checks count rows in the repository, which is why a field row in edit is posted before them.
 */
#include "datamodule/projecttablerules.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "db/transactionguard.h"
#include "ddl/objectnames.h"
#include "common/messagesink.h"
#include "db/sqlerrortext.h"
#include "repository/repositoryrows.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QSqlError>
#include <QSqlQuery>

namespace tolvaren {
namespace {

// The refusals of the mapping step's table and field rows, shown in message boxes.
struct ProjectTableRules
{
    // Gives these plain functions a tr() with the struct's name as context; renaming the struct
    // would detach existing translations.
    Q_DECLARE_TR_FUNCTIONS(ProjectTableRules)
};

const QString kTables = QStringLiteral("ZARN_CONVERSAO_TABELAS");
const QString kFields = QStringLiteral("ZARN_CONVERSAO_CAMPOS");
// Key of the table rows and also the column by which field rows point to their table.
const QString kTableKey = QStringLiteral("ZARN_CONVERSAO_TABELAS_ID");
const QString kFieldKey = QStringLiteral("ZARN_CONVERSAO_CAMPOS_ID");
const QString kTableOrder = QStringLiteral("ZARN_CONVERSAO_ORDEM");

// The size is the text length of an ftString column and 0 for the other types.
struct Column
{
    const char *name;
    TFieldType type;
    int size;
};

// One list serves the memory table, the SELECT and the written statements, so each name must exist
// in the repository table. Its order sets the position of every loaded value.
const Column kTableColumns[] = {
    {"ZARN_CONVERSAO_TABELAS_ID", ftInteger, 0},
    {"ZARN_CONVERSAO_ID", ftInteger, 0},
    {"ZARN_CONVERSAO_TABELA_DESTINO", ftString, 300},
    {"ZARN_CONVERSAO_TABELA_ORIGEM", ftMemo, 0},
    {"ZARN_CONVERSAO_VERIFICADO", ftString, 1},
    {"ZARN_CONVERSAO_ORDEM", ftInteger, 0},
    {"ZARN_CONVERSAO_DATA_INICV", ftDateTime, 0},
    {"ZARN_CONVERSAO_DATA_FINCV", ftDateTime, 0},
    {"ZARN_CONVERSAO_TP_EXEC", ftInteger, 0},
    {"ZARN_CONVERSAO_TP_EXEC_CONDICA", ftMemo, 0},
    {"ZARN_CONVERSAO_TABELAS_ANOT", ftMemo, 0},
    {"ZARN_CONVERSAO_TABELAS_INI_CNV", ftDateTime, 0},
    {"ZARN_CONVERSAO_TABELAS_TER_CNV", ftDateTime, 0},
    {"ZARN_CONVERSAO_TABELAS_DIS_PK", ftString, 1},
    {"ZARN_CONVERSAO_TABELAS_DIS_FK", ftString, 1},
};

// applyPost writes whatever fields the memory table has, so a column meant for memory alone cannot
// be added here.
const Column kFieldColumns[] = {
    {"ZARN_CONVERSAO_CAMPOS_ID", ftInteger, 0},
    {"ZARN_CONVERSAO_TABELAS_ID", ftInteger, 0},
    {"ZARN_CONVERSAO_CAMPO_ORIGEM", ftString, 250},
    {"ZARN_CONVERSAO_CAMPO_DESTINO", ftString, 250},
    {"ZARN_CONVERSAO_CONVERTE", ftString, 1},
    {"ZARN_CONVERSAO_CAMPO_DEST_POSI", ftInteger, 0},
    {"ZARN_CONVERSAO_CAMPO_DEFAULT", ftString, 250},
    {"ZARN_CONVERSAO_CAMPO_DEST_TPCP", ftString, 250},
    {"ZARN_CONVERSAO_CAMPO_DEST_OBRI", ftString, 1},
    {"ZARN_CONVERSAO_CAMPO_DEST_ATIN", ftString, 1},
    {"ZARN_CONVERSAO_CAMPO_PK", ftString, 1},
    {"ZARN_CONVERSAO_CAMPOS_MATCH", ftString, 1},
    {"ZARN_CONVERSAO_CAMPOS_MANTER", ftInteger, 0},
    {"ZARN_CONVERSAO_CAMPOS_MANTER_C", ftString, 30},
    {"ZARN_CONVERSAO_CAMPOS_CODE_ATV", ftString, 1},
    {"ZARN_CONVERSAO_CAMPOS_CODE", ftMemo, 0},
    {"ZARN_CONVERSAO_CAMPOS_CONDIUP", ftMemo, 0},
};

// N is deduced from the array, so the loop follows the list when columns are added. Rows already
// in the table are lost.
template <size_t N> void defineFields(TMemTable &table, const Column (&columns)[N])
{
    table.Close();
    table.ClearFieldDefs();
    for (const Column &c : columns)
        table.AddFieldDef(QLatin1String(c.name), c.type, c.size);
    table.CreateDataSet();
}

// Loads rows without running the table's events; CHAR values come back blank-padded and
// text blobs as bytes, so both are normalised here.
template <size_t N>
void load(TMemTable &table, const Column (&columns)[N], QSqlDatabase db, const QString &from,
          const QVariant &param)
{
    // Built from the same array as the memory table, so result column i belongs to field i.
    QStringList names;
    for (const Column &c : columns)
        names << QLatin1String(c.name);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT %1 FROM %2").arg(names.join(QStringLiteral(", ")), from));
    query.addBindValue(param);
    // Thrown while the handlers are still attached, so there is nothing to restore on this path.
    if (!query.exec())
        throw Error(sqlErrorText(query.lastError()));
    // With these attached, appending a loaded row could run the new-row defaults and the post
    // rules and insert the row into the repository a second time.
    const auto beforePost = table.BeforePost;
    const auto afterPost = table.AfterPost;
    const auto onNew = table.OnNewRecord;
    table.BeforePost = nullptr;
    table.AfterPost = nullptr;
    table.OnNewRecord = nullptr;
    table.DisableControls();
    while (query.next()) {
        QVariantList values;
        for (int i = 0; i < int(N); ++i) {
            // Nulls stay null, which the later IsNull tests depend on. Bytes are decoded as UTF-8
            // without trimming, so SQL text keeps its layout, while a padded "S   " becomes "S".
            QVariant value = query.value(i);
            if (!value.isNull() && value.typeId() == QMetaType::QByteArray)
                value = QString::fromUtf8(value.toByteArray());
            else if (!value.isNull() && columns[i].type == ftString)
                value = value.toString().trimmed();
            values << value;
        }
        table.AppendRecord(values);
    }
    table.EnableControls();
    table.BeforePost = beforePost;
    table.AfterPost = afterPost;
    table.OnNewRecord = onNew;
    table.First();
}

// A null gives an empty text and so counts as not set; the callers compare with a capital "S".
QString flag(const TMemTable &table, const char *field)
{
    return table.FieldValue(QLatin1String(field)).toString().trimmed();
}

} // namespace

TProjectTableRules::TProjectTableRules(QSqlDatabase repository)
    : m_db(repository)
{
    // The handlers below capture this, so they belong to this object and its two member tables.
    defineFields(m_tables, kTableColumns);
    defineFields(m_fields, kFieldColumns);
    m_tables.SetIndexFieldNames(kTableOrder);
    m_tables.OnNewRecord = [this](TMemTable &t) { cdsConvTabelasNewRecord(t); };
    // The repository is written before the row is stored in memory: a refused write leaves
    // the row in edit with its values, instead of a row the window shows as saved that the
    // repository never got.
    m_tables.BeforePost = [this](TMemTable &t) {
        // Read before the rules touch the row; it decides between INSERT and UPDATE in applyPost.
        const bool inserting = t.GetState() == TMemTable::State::Insert;
        cdsConvTabelasBeforePost(t);
        // Raised once the rules accept the row but before the statement runs, so a failed write
        // counts and a refused row does not.
        ++m_tableWrites;
        applyPost(t, kTables, kTableKey, inserting);
    };
    // Runs after the row is stored, so a refused or failed post leaves the flag alone.
    m_tables.AfterPost = [this](TMemTable &) { TableListChanged = true; };
    // A failing DELETE throws here, before the row leaves memory, so the list and the repository
    // still agree.
    m_tables.BeforeDelete = [this](TMemTable &t) {
        ++m_tableWrites;
        applyDelete(kTables, kTableKey, t.FieldValue(kTableKey));
    };
    m_fields.BeforePost = [this](TMemTable &t) {
        const bool inserting = t.GetState() == TMemTable::State::Insert;
        cdsCamposBeforePost(t);
        applyPost(t, kFields, kFieldKey, inserting);
    };
    m_fields.BeforeDelete = [this](TMemTable &t) {
        applyDelete(kFields, kFieldKey, t.FieldValue(kFieldKey));
    };
}

TProjectTableRules::~TProjectTableRules() = default;

// Without a valid connection from the constructor, the repository's is asked for on each call, so
// one opened later is picked up.
QSqlDatabase TProjectTableRules::db() const
{
    return m_db.isValid() ? m_db : repositoryConnection();
}

// The rows are read into a separate table first; if the query throws, the rows shown before are
// still there.
void TProjectTableRules::openTables(int projectId)
{
    takeTables(*readTables(db(), projectId));
}

// Touches no member, only its arguments, so it can run apart from the live tables. On another
// thread it needs a connection belonging to that thread, as Qt requires.
std::unique_ptr<TMemTable> TProjectTableRules::readTables(QSqlDatabase db, int projectId)
{
    auto rows = std::make_unique<TMemTable>();
    defineFields(*rows, kTableColumns);
    // Sorted here, so that cdsConvTabelas takes them in order.
    rows->SetIndexFieldNames(kTableOrder);
    load(*rows, kTableColumns, db,
         QStringLiteral("ZARN_CONVERSAO_TABELAS WHERE ZARN_CONVERSAO_ID = ?"), projectId);
    return rows;
}

void TProjectTableRules::takeTables(const TMemTable &rows)
{
    // One reset of the views instead of one change per row.
    m_tables.CopyDataSet(rows);
    m_tables.First();
}

// Empties the memory table by defining it anew; no DELETE is sent to the repository.
void TProjectTableRules::clearTables()
{
    defineFields(m_tables, kTableColumns);
}

// The old field rows go before the query runs, so a failed load leaves an empty list and not the
// fields of another table.
void TProjectTableRules::openFields(int tableId)
{
    defineFields(m_fields, kFieldColumns);
    load(m_fields, kFieldColumns, db(),
         QStringLiteral("ZARN_CONVERSAO_CAMPOS WHERE ZARN_CONVERSAO_TABELAS_ID = ? ORDER BY "
                        "ZARN_CONVERSAO_CAMPO_DEST_POSI"),
         tableId);
}

// The error is shown here and replaced by Abort, so callers need not show it again. Generator
// numbers are not given back, so a row refused later leaves a gap.
int TProjectTableRules::NextConversionTableId()
{
    try {
        return NextGeneratorValue(0, db(), nullptr, QStringLiteral("S"),
                                  QStringLiteral("GEN_ZARN_CONVERSAO_TABELAS_ID"));
    } catch (const Error &error) {
        showError(error.message());
        throw Abort();
    }
}

void TProjectTableRules::cdsConvTabelasNewRecord(TMemTable &table)
{
    // 999 sorts a new row behind those with a lower order. Execution mode 1 has none of the extra
    // completion checks that modes 3 and 4 have.
    table.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_ORDEM"), 999);
    table.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_VERIFICADO"), QStringLiteral("N"));
    table.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_TP_EXEC"), 1);
}

// Values are bound to the question marks in list order. COUNT yields a row even when nothing
// matches, so having no row is treated as a failure. It sees what is stored in the repository, not
// edits still in memory.
int TProjectTableRules::count(const QString &sql, const QVariantList &params)
{
    QSqlQuery query(db());
    query.prepare(sql);
    for (const QVariant &p : params)
        query.addBindValue(p);
    if (!query.exec() || !query.next())
        throw Error(sqlErrorText(query.lastError()));
    return query.value(0).toInt();
}

// Runs before applyPost, so what it sets is written with the row. A bad name or a failed key stops
// the post; a failed completion check only turns the mark back to "N" and the row is still saved.
void TProjectTableRules::cdsConvTabelasBeforePost(TMemTable &table)
{
    const QString verified = QStringLiteral("ZARN_CONVERSAO_VERIFICADO");
    // A target name the repository cannot keep is refused before any statement, saying why.
    const QString target = table.FieldValue(QStringLiteral("ZARN_CONVERSAO_TABELA_DESTINO")).toString();
    if (const QString why = unkeepableNameReason({}, target, true); !why.isEmpty()) {
        showError(QStringLiteral("Atenção: a tabela %1 não foi gravada no projeto: o nome %2").arg(target, why));
        throw Abort();
    }
    // The project and key are assigned on every insert attempt, replacing what the row held, so a
    // retry after a failed write takes another number.
    if (table.GetState() == TMemTable::State::Insert) {
        table.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_ID"),
                            currentConnections().CurrentProjectId);
        table.SetFieldValue(kTableKey, NextConversionTableId());
    }
    // The counts below read the repository, so a pending field edit must reach it first. If that
    // row is refused, its exception also stops this post. Once posted it stays saved, even if the
    // table row fails afterwards.
    if (m_fields.GetState() == TMemTable::State::Edit)
        m_fields.Post();
    // Does not leave the method, so one post can bring several warnings, for example no mapped
    // field and then no key in mode 4.
    auto reset = [&](const QString &warning) {
        showWarning(warning);
        table.SetFieldValue(verified, QStringLiteral("N"));
    };
    if (flag(table, "ZARN_CONVERSAO_VERIFICADO") == QLatin1String("S") &&
        table.IsNull(QStringLiteral("ZARN_CONVERSAO_TABELA_ORIGEM")))
        reset(ProjectTableRules::tr(
            "Atenção Tabela Não pode ser marcada como finalizada pois não existe "
            "Tabela/SQL de Origem Informado."));
    // Read again because the check above may have just set "N"; the queries are then skipped.
    if (flag(table, "ZARN_CONVERSAO_VERIFICADO") == QLatin1String("S")) {
        // A new row received this key moments ago, so no field rows carry it yet. Marked "S" with
        // a database target, it gets a count of 0 and goes back to "N".
        const QVariant id = table.FieldValue(kTableKey);
        const QString target = currentConnections().TargetEngineName;
        // These targets skip the mapped-field and linked-file checks, but the checks by execution
        // mode below still apply to them.
        const bool fileTarget = target == QLatin1String("CSV") ||
                                target == QLatin1String("Excel") ||
                                target == QLatin1String("CouchDB");
        // Ends in AND so that each use adds its own condition; the one question mark takes the
        // table's key.
        const QString ofFields = QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_CAMPOS WHERE "
                                                "ZARN_CONVERSAO_TABELAS_ID = ? AND ");
        if (!fileTarget) {
            if (count(ofFields + QStringLiteral("ZARN_CONVERSAO_CONVERTE = 'S'"), {id}) == 0)
                reset(ProjectTableRules::tr(
                    "Atenção tabela não pode ser marcada como finalizada pois "
                    "não existe nenhum campo mapeado."));
            // The question is asked only when the count is above 0. Answering no clears the mark
            // without a further warning; answering yes keeps it.
            if (count(QStringLiteral("SELECT COUNT(*) FROM ZARN_FROMTO_SETTINGS WHERE "
                                     "ZARN_CONVERSAO_ID = ? AND ZARN_CONVERSAO_TABELAS_ID = ? AND "
                                     "ZARN_FROMTO_SETTINGS_ACTIVE = 'S' AND "
                                     "ZARN_FROMTO_SETTINGS_PATHFILE IS NULL"),
                      {currentConnections().CurrentProjectId, id}) > 0 &&
                !askQuestion(ProjectTableRules::tr(
                    "Atenção não existe arquivo vinculado a um do(s) depara(s). Deseja marcar a "
                    "tabela como \"Finalizada\" assim mesmo?")))
                table.SetFieldValue(verified, QStringLiteral("N"));
        }
        // An empty mode reads as 0 and so passes without the checks of modes 3 and 4.
        const int mode = table.FieldValue(QStringLiteral("ZARN_CONVERSAO_TP_EXEC")).toInt();
        if (mode == 4) {
            // The brackets matter because AND binds tighter than OR: without them, update
            // conditions in other tables' fields would be counted too, and a table with none of
            // its own would pass.
            if (count(ofFields + QStringLiteral("(ZARN_CONVERSAO_CAMPO_PK = 'S' OR "
                                                "ZARN_CONVERSAO_CAMPOS_CONDIUP IS NOT NULL)"),
                      {id}) == 0)
                reset(ProjectTableRules::tr(
                    "Atenção tabela não pode ser marcada como finalizada pois "
                    "não existe chave primária ou não foi informado nenhuma "
                    "condição na coluna [Codição Update]."));
        } else if (mode == 3) {
            if (target == QLatin1String("Oracle") || target == QLatin1String("PostgreSQL")) {
                // These two targets must pass both tests, a key field here and a match field
                // outside the key below.
                if (count(ofFields + QStringLiteral("ZARN_CONVERSAO_CAMPO_PK = 'S'"), {id}) == 0)
                    reset(ProjectTableRules::tr(
                        "Atenção tabela não pode ser marcada como finalizada "
                        "pois não existe chave primária na tabela selecionada "
                        "para ser gerado o Script de Insert or Update ."));
                // A table whose only match mark is on its key counts 0 here and loses the mark. A
                // null key flag does not equal 'N', so such a field is not counted either.
                if (count(ofFields + QStringLiteral("ZARN_CONVERSAO_CAMPO_PK = 'N' AND "
                                                    "ZARN_CONVERSAO_CAMPOS_MATCH = 'S'"),
                          {id}) == 0)
                    reset(ProjectTableRules::tr(
                        "Atenção tabela não pode ser marcada como finalizada pois não foi "
                        "definido nenhum campo \"Mach\" para ser gerado o Script de Insert or "
                        "Update. \"Chave primária não é considerada nesta checagem.\""));
            } else if (target == QLatin1String("SQLite")) {
                // A key field is enough for this target; match marks are not looked at.
                if (count(ofFields + QStringLiteral("ZARN_CONVERSAO_CAMPO_PK = 'S'"), {id}) == 0)
                    reset(ProjectTableRules::tr(
                        "Atenção tabela não pode ser marcada como finalizada "
                        "pois não existe chave primária na tabela selecionada "
                        "para ser gerado o Script de Insert or Replace ."));
            } else if (target == QLatin1String("CouchDB")) {
                QSqlQuery query(db());
                query.prepare(QStringLiteral("SELECT ZARN_CONVERSAO_TABELA_ORIGEM FROM "
                                             "ZARN_CONVERSAO_TABELAS WHERE "
                                             "ZARN_CONVERSAO_TABELAS_ID = ?"));
                query.addBindValue(id);
                if (!query.exec())
                    throw Error(sqlErrorText(query.lastError()));
                QString stored;
                if (query.next())
                    stored = QString::fromUtf8(query.value(0).toByteArray());
                // Upper-casing lets "_rev" pass as well. If the query found no row, the text is
                // empty and the check fails.
                if (!stored.toUpper().contains(QStringLiteral("_REV")))
                    reset(ProjectTableRules::tr(
                        "Atenção: A Tabela não pode ser marcada como finalizada "
                        "pois não existe  expressão \"_REV\" na tabela "
                        "selecionada para ser atualizado o JSON. Verifique."));
            } else if (count(ofFields + QStringLiteral("ZARN_CONVERSAO_CAMPOS_MATCH = 'S'"),
                             {id}) == 0) {
                // Reached in mode 3 by the targets not named above, such as SQLServer; a match
                // mark on a key field counts here.
                reset(ProjectTableRules::tr(
                    "Atenção tabela não pode ser marcada como finalizada pois "
                    "não existe nenhum campo marcado a coluna \"Mach\" para ser "
                    "gerado o Script de Insert or Update ."));
            }
        }
    }
    // Uses the mark as the checks left it. Each save of a finished row sets the date to the
    // present moment, and a row at "N" gets null, which erases an earlier date.
    table.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_DATA_FINCV"),
                        flag(table, "ZARN_CONVERSAO_VERIFICADO") == QLatin1String("S")
                            ? QVariant(QDateTime::currentDateTime())
                            : QVariant());
    // Called before applyPost, while the repository still holds the row as it was before this
    // post.
    if (SourceSqlChanged)
        LogSourceSQLChange(table.FieldValue(kTableKey).toInt(), db());
}

// A bad source name or a failed key stops the post; the later rules only adjust values or warn,
// and the row is still written.
void TProjectTableRules::cdsCamposBeforePost(TMemTable &table)
{
    const QString origin = table.FieldValue(QStringLiteral("ZARN_CONVERSAO_CAMPO_ORIGEM")).toString();
    if (const QString why = unkeepableNameReason({}, origin, true); !why.isEmpty()) {
        showError(QStringLiteral("Atenção: o campo %1 não foi ligado: o nome do campo de origem [%2] %3")
                      .arg(table.FieldValue(QStringLiteral("ZARN_CONVERSAO_CAMPO_DESTINO")).toString(), origin, why));
        throw Abort();
    }
    // The key is taken here, so that the row can be found again for later saves.
    if (table.GetState() == TMemTable::State::Insert && table.IsNull(kFieldKey)) {
        // Reached only while the key is null, so a retry after a failed insert keeps the number
        // already taken.
        try {
            table.SetFieldValue(kFieldKey,
                                NextGeneratorValue(0, db(), nullptr, QStringLiteral("S"),
                                                   QStringLiteral("GEN_ZARN_CONVERSAO_CAMPOS_ID")));
        } catch (const Error &error) {
            showError(error.message());
            throw Abort();
        }
    }
    const QString def = QStringLiteral("ZARN_CONVERSAO_CAMPO_DEFAULT");
    // A default of blanks only becomes null: an insert then leaves the column out and an update
    // writes NULL. Other texts keep their outer blanks, since trimming serves only the test.
    if (table.FieldValue(def).toString().trimmed().isEmpty())
        table.SetFieldValue(def, QVariant());
    const CurrentConnections &current = currentConnections();
    const bool match = flag(table, "ZARN_CONVERSAO_CAMPOS_MATCH") == QLatin1String("S");
    // Only a warning; the row is saved with its match mark.
    if (current.TargetEngineName == QLatin1String("PostgreSQL") &&
        GetPostgreSQLLevel(current.TargetEngineName, current.TargetEngineVersion) == 1 &&
        flag(table, "ZARN_CONVERSAO_CAMPO_DEST_TPCP") == QLatin1String("BLOB") && match)
        showWarning(ProjectTableRules::tr("Atenção o campo do tipo BLOG não possui suporte para "
                                          "versão %1 do Postgres, para ser realizado o script "
                                          "de INSERT OR UPDATE. Versão compatível somente para "
                                          "versão >= 9.5. Verifique.")
                        .arg(current.TargetEngineVersion));
    // The mode comes from the current row of the table list, so that list must stand on the table
    // whose fields are being edited.
    if (current.TargetEngineName == QLatin1String("SQLServer") &&
        m_tables.FieldValue(QStringLiteral("ZARN_CONVERSAO_TP_EXEC")).toInt() == 3) {
        // Either mark brings the other with it. With CONVERTE "N" and MATCH "S" this line sets
        // CONVERTE to "S", and the next test does nothing because match is true. To clear the
        // pair, both must be off in the same post.
        if (match && flag(table, "ZARN_CONVERSAO_CONVERTE") != QLatin1String("S"))
            table.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_CONVERTE"), QStringLiteral("S"));
        if (flag(table, "ZARN_CONVERSAO_CONVERTE") == QLatin1String("S") && !match)
            table.SetFieldValue(QStringLiteral("ZARN_CONVERSAO_CAMPOS_MATCH"), QStringLiteral("S"));
    }
}

// Writes the posted row to the repository at once; a failure reaches the caller.
void TProjectTableRules::applyPost(TMemTable &table, const QString &tableName, const QString &key,
                                   bool inserting)
{
    // Filled in step, so value i belongs to column i and to the question mark at that place.
    QStringList columns;
    QVariantList values;
    for (int i = 0; i < table.FieldCount(); ++i) {
        const QString name = table.Field(i).name;
        const QVariant value = table.Value(i);
        if (inserting && value.isNull())
            continue; // the repository's defaults (and the key trigger) apply
        // The key identifies the row and is not changed. Other nulls are kept in an update, so
        // clearing a field in memory clears it in the repository too.
        if (!inserting && name == key)
            continue;
        columns << name;
        values << value;
    }
    QString sql;
    if (inserting) {
        // Three columns give "VALUES (?, ?, ?)"; the values themselves are bound and never become
        // part of the SQL text.
        sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                  .arg(tableName, columns.join(QStringLiteral(", ")),
                       QStringList(columns.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
    } else {
        QStringList sets;
        for (const QString &c : columns)
            sets << c + QStringLiteral(" = ?");
        sql = QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                  .arg(tableName, sets.join(QStringLiteral(", ")), key);
        // Added last, to match the question mark of the WHERE clause behind those of the SET list.
        values << table.FieldValue(key);
    }
    QSqlDatabase database = db();
    // No transaction of this object is open at this point: a field row posted during the table
    // checks has already committed its own.
    if (!database.transaction())
        throw Error(sqlErrorText(database.lastError()));
    QSqlQuery query(database);
    query.prepare(sql);
    for (const QVariant &v : values)
        query.addBindValue(v);
    execAndCommit(query);
}

// Runs the statement and commits; a failure of either ends the transaction (a refused
// Firebird commit would otherwise leave it open) and throws the server's text.
void TProjectTableRules::execAndCommit(QSqlQuery &query)
{
    // The caller must have begun the transaction on the connection that db() returns, because the
    // commit or rollback here goes to that one.
    QString text;
    if (!query.exec()) {
        // Taken first, so that the cleanup below cannot replace the error being reported.
        text = sqlErrorText(query.lastError());
        query.finish();
        QSqlDatabase database = db();
        database.rollback();
        throw Error(text);
    }
    // An active statement can keep a transaction from ending with some drivers, so it is finished
    // before the commit.
    query.finish();
    QSqlDatabase database = db();
    if (!commitOrEndTransaction(database, &text))
        throw Error(text);
}

// Names cannot be bound in SQL, so table and key go in as text from the constants above, while the
// id is bound. An id the repository does not have deletes nothing and still counts as success.
void TProjectTableRules::applyDelete(const QString &tableName, const QString &key,
                                     const QVariant &id)
{
    QSqlDatabase database = db();
    if (!database.transaction())
        throw Error(sqlErrorText(database.lastError()));
    QSqlQuery query(database);
    query.prepare(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tableName, key));
    query.addBindValue(id);
    execAndCommit(query);
}

} // namespace tolvaren
