#pragma once

#include "run/rowwriter.h"

#include <map>
#include <memory>
#include <vector>

struct st_mysql;
struct st_mysql_stmt;

namespace tolvaren {

struct TMariaDbBinding;

// Writes into MariaDB (MySQL) on the Qt driver's own connection. An insert (also with ON
// DUPLICATE KEY UPDATE) sends many rows in one prepared multi-row statement, every value
// bound; when the server refuses such a statement, which it then undoes whole, its rows
// are sent again one by one so that the good ones land and the refused one is reported.
// Other statements run prepared, one execution per row.
class TMariaDbRowWriter : public TRowWriter
{
public:
    TMariaDbRowWriter(QSqlDatabase target, st_mysql *connection, const TRunStatement &statement);
    ~TMariaDbRowWriter() override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return m_inTransaction; }
    void add(const QVariantList &values) override;
    QVector<TRowFailure> flush() override;
    // Many-row statements go as soon as they are full, so their batches are long.
    int batchSize() const override { return m_rowsPerStatement > 1 ? 20000 : 500; }
    bool connectionLost() const override;
    // Whether full statements are sent while rows are added.
    bool streams() const { return m_rowsPerStatement > 1; }

private:
    void query(const char *sql);
    st_mysql_stmt *statementFor(int rows);
    // Executes rows [first, first + count) in one statement; empty text when it went through.
    QString execute(int first, int count);
    void send(int first, int count);

    QSqlDatabase m_db;
    st_mysql *m_conn;
    TRunStatement m_statement;
    QByteArray m_head, m_tuple, m_tail; // a multi-row insert: head + tuples + tail
    QByteArray m_single;
    int m_rowsPerStatement = 1;
    std::map<int, st_mysql_stmt *> m_statements;
    bool m_inTransaction = false;
    bool m_identity = false;
    std::vector<QVariantList> m_rows;
    int m_sent = 0;          // rows of m_rows already sent
    QString m_sendError;     // the connection failed while rows were added
    QVector<TRowFailure> m_failures;
    std::unique_ptr<TMariaDbBinding> m_binding;
};

} // namespace tolvaren
