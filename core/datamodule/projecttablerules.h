#pragma once

#include "memtable/memtable.h"

#include <QSqlDatabase>
#include <QString>
#include <memory>

class QSqlQuery;

namespace tolvaren {

// The open project's table list (rows of ZARN_CONVERSAO_TABELAS) and the field map of the
// current table (rows of ZARN_CONVERSAO_CAMPOS), with the rules that give a new table
// row its defaults and key, decide whether a row may be saved as finished, adjust a field
// row before it is saved, and write every save and delete straight to the repository.
// Main thread only.
class TProjectTableRules
{
public:
    // Without a connection, the data module's repository connection of the moment is used.
    explicit TProjectTableRules(QSqlDatabase repository = {});
    ~TProjectTableRules();

    TMemTable &cdsConvTabelas() { return m_tables; }
    TMemTable &cdsCampos() { return m_fields; }

    // Loads the project's tables (in execution order) and a table's field map.
    void openTables(int projectId);
    void openFields(int tableId);
    // openTables in two halves, so that the reading can run on a worker: the project's table
    // rows read through `db` into a table of their own (on any thread, with a connection of
    // that thread), then put in place of the rows of cdsConvTabelas, without row events.
    static std::unique_ptr<TMemTable> readTables(QSqlDatabase db, int projectId);
    void takeTables(const TMemTable &rows);
    // Leaves cdsConvTabelas open without rows: one project's rows go before another's come.
    void clearTables();
    // How many table rows have been saved or deleted so far: rows read before a change are
    // stale when this has moved on.
    int tableWrites() const { return m_tableWrites; }

    // Set by the mapping step when the user has edited the current table's source text;
    // cleared by it after the row is saved.
    bool SourceSqlChanged = false;
    // Set after every save of a table row; the execution step reads and clears it.
    bool TableListChanged = false;

    // The next value of GEN_ZARN_CONVERSAO_TABELAS_ID. A failure is shown and raises
    // tolvaren::Abort, so the row is never saved with key 0.
    int NextConversionTableId();

private:
    void cdsConvTabelasNewRecord(TMemTable &table);
    void cdsConvTabelasBeforePost(TMemTable &table);
    void cdsCamposBeforePost(TMemTable &table);
    QSqlDatabase db() const;
    void applyPost(TMemTable &table, const QString &tableName, const QString &key, bool inserting);
    void applyDelete(const QString &tableName, const QString &key, const QVariant &id);
    void execAndCommit(QSqlQuery &query);
    int count(const QString &sql, const QVariantList &params);

    QSqlDatabase m_db;
    TMemTable m_tables;
    TMemTable m_fields;
    int m_tableWrites = 0;
};

} // namespace tolvaren
