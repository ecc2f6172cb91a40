#pragma once

#include "db/transactionguard.h"
#include "run/runstatement.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariantList>
#include <QVector>
#include <memory>
#include <vector>

namespace tolvaren {

// One row of a flush that the target refused.
struct TRowFailure
{
    int index = 0; // position among the rows added since the previous flush
    QString message;
};

// Writes the rows of one table into the target inside the run's transaction. Rows are
// added in source order; flush() sends what was added and answers, in order, the rows that
// failed, while every other row of the flush is written. A writer may send many rows per
// round trip, but a failing row never takes good rows of its flush down with it: the
// writer then retries that flush row by row. commit() and rollback() end the transaction
// (rollback also drops rows not yet flushed); begin() opens the next one.
class TRowWriter
{
public:
    virtual ~TRowWriter() = default;

    virtual void begin() = 0;
    virtual void commit() = 0;
    virtual void rollback() = 0;
    virtual bool inTransaction() const = 0;

    // One row's values in field order, converted to their columns' kinds
    // (TRunStatement::convert): a writer that binds the row as it stands relies on it.
    virtual void add(const QVariantList &values) = 0;
    virtual QVector<TRowFailure> flush() = 0;
    // Starts the flush without waiting for the target's answer; the flush() that follows
    // waits for it and answers as always. Until flushDone() the caller may do other work,
    // as long as it touches neither this writer nor its connection.
    virtual void startFlush() {}
    virtual bool flushDone() const { return true; }
    // True when flush() may run on another thread than the one that made the writer (it
    // uses the client library's connection only, no Qt object).
    virtual bool flushesOffThread() const { return false; }
    // Rows the writer would like to gather before a flush; 1 for writers without batches.
    virtual int batchSize() const { return 1; }
    // True once the target's connection is gone: nothing more can be written.
    virtual bool connectionLost() const = 0;
    // The binary row form in which add() also takes a row as one TPgEncodedRow value (the
    // row's values in field order, converted, encoded); null for writers without one.
    virtual const class TPgBinaryRow *binaryRows() const { return nullptr; }
    // Lets go of rows the caller kept until their flush was answered: `rows` is left empty,
    // its capacity kept for the next flush. A writer with a thread of its own adds to `spare`
    // the lists of rows let go of before, their capacity kept, for the caller's next rows:
    // they may still hold their values, which the caller clears as it takes each list.
    virtual void release(std::vector<QVariantList> &rows, std::vector<QVariantList> &spare)
    {
        Q_UNUSED(spare);
        rows.clear();
    }
};

// Whether the statement's parameters are the row's values as they stand (each field once,
// in field order, nothing else): then writers bind the row without rearranging it.
bool IsIdentityStatement(const TRunStatement &statement);

// Whether the server behind a Qt connection has gone (PostgreSQL, MariaDB); false for
// drivers that cannot tell.
bool ConnectionLost(const QSqlDatabase &db);

// The writer for a table: the fastest one the target's driver offers for the statement,
// else bound statements through the Qt driver, one row at a time.
std::unique_ptr<TRowWriter> makeRowWriter(QSqlDatabase target, const QString &engine,
                                          const TRunStatement &statement, bool noTransactions,
                                          bool allowBatches);

// Bound statements through the Qt driver, one row per execution. On PostgreSQL each row
// runs under a savepoint, so that a refused row leaves the transaction usable.
class TQueryRowWriter : public TRowWriter
{
public:
    TQueryRowWriter(QSqlDatabase target, const QString &engine, const TRunStatement &statement,
                    bool noTransactions);
    ~TQueryRowWriter() override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return m_transaction.active(); }
    void add(const QVariantList &values) override;
    QVector<TRowFailure> flush() override;
    bool connectionLost() const override { return ConnectionLost(m_db); }

private:
    void prepare();
    void exec(const QString &sql);

    QSqlDatabase m_db;
    QString m_engine;
    TRunStatement m_statement;
    bool m_noTransactions = false;
    TransactionGuard m_transaction;
    bool m_savepoints = false;
    std::unique_ptr<class QSqlQuery> m_query;
    bool m_prepared = false;
    QVector<TRowFailure> m_failures;
    int m_added = 0;
};

} // namespace tolvaren
