#pragma once

#include "run/rowwriter.h"

#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace tolvaren {

// Writes into SQLite on the Qt driver's own database handle: the statement is prepared
// once and every row bound and stepped, each with its own outcome (a refused row undoes
// only itself).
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

    QSqlDatabase m_db;
    sqlite3 *m_handle;
    TRunStatement m_statement;
    sqlite3_stmt *m_stmt = nullptr;
    bool m_inTransaction = false;
    bool m_lost = false;
    bool m_identity = false;
    int m_added = 0;
    QVector<TRowFailure> m_failures;
    std::vector<QByteArray> m_buffers; // the texts of the row being bound, one per parameter
};

} // namespace tolvaren
