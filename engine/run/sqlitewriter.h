#pragma once

#include "run/rowwriter.h"

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tolvaren {

// Writes into SQLite on the Qt driver's own database handle: statements are prepared once,
// a plain insert many rows per statement (the engine undoes a refused statement whole: its
// rows then go again one by one) and every other statement a row at a time, so each row
// has its own outcome.
class TSqliteRowWriter : public TRowWriter
{
public:
    TSqliteRowWriter(QSqlDatabase target, sqlite3 *handle, const TRunStatement &statement);
    ~TSqliteRowWriter() override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return m_inTransaction; }
    void add(const QVariantList &values) override;
    QVector<TRowFailure> flush() override;
    int batchSize() const override { return 10000; }
    bool connectionLost() const override { return m_lost; }

private:
    void exec(const char *sql);
    int step(sqlite3_stmt *stmt, size_t first, size_t count);
    void writeOne(size_t at, int index);
    void writeRows();

    QSqlDatabase m_db;
    sqlite3 *m_handle;
    TRunStatement m_statement;
    sqlite3_stmt *m_stmt = nullptr;  // one row
    sqlite3_stmt *m_multi = nullptr; // m_multiRows rows of a plain insert
    int m_multiRows = 0;
    std::vector<QVariantList> m_rows; // rows waiting for a statement, in placeholder order
    std::vector<int> m_indexes;       // their indexes in the flush
    bool m_inTransaction = false;
    bool m_lost = false;
    QString m_lostMessage;
    bool m_identity = false;
    int m_added = 0;
    QVector<TRowFailure> m_failures;
    std::vector<QByteArray> m_buffers; // the texts of the row being bound, one per parameter
};

} // namespace tolvaren
