#pragma once

#include "run/rowwriter.h"

#include <QByteArray>
#include <vector>

namespace tolvaren {

struct FirebirdApi;

// Writes into Firebird through the client library on the Qt driver's own attachment, in a
// transaction of the writer's own; statements are prepared once for the whole table (they
// survive commits). An insert goes many rows at a time in an EXECUTE BLOCK whose parameters
// have the columns' own types; when the engine refuses the block (which it then undoes
// whole), and for every other statement, rows go one execution each, so a refused row
// undoes only itself. Integers, floating-point numbers, dates, times, Booleans and texts
// bound to columns of their own family go in their native form; every other value goes in
// as a text that the engine reads as the column's type (large objects as blobs): a value
// that does not fit its column fails its row.
class TFirebirdRowWriter : public TRowWriter
{
public:
    // Null when the client library or the attachment cannot be reached.
    static std::unique_ptr<TFirebirdRowWriter> create(QSqlDatabase target,
                                                      const TRunStatement &statement);
    ~TFirebirdRowWriter() override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return m_transaction != 0; }
    void add(const QVariantList &values) override;
    QVector<TRowFailure> flush() override;
    int batchSize() const override { return 10000; }
    bool connectionLost() const override { return m_lost; }

private:
    // A parameter as the engine described it for the column it feeds.
    struct Column
    {
        short type = 0; // without the nullable bit
        short subType = 0;
        short scale = 0;
        short length = 0;
    };
    // The many-row form of an insert, prepared once for the table.
    struct Block
    {
        unsigned int handle = 0;
        int rows = 0;
        std::vector<char> sqlda;
        std::vector<QByteArray> buffers;
        std::vector<short> indicators;
    };

    TFirebirdRowWriter(QSqlDatabase target, const FirebirdApi &api, unsigned int db,
                       const TRunStatement &statement);
    void prepare();
    bool prepareBlock(Block &block, int rows);
    QString execute(const QVariantList &params);
    bool executeBlock(Block &block, size_t first);
    void writeRows();
    // Fills one parameter of a descriptor (`var` is its XSQLVAR) for a column; false with
    // `message` when the value cannot be bound.
    bool bind(void *var, const Column &column, const QVariant &value, QByteArray &buffer,
              short &indicator, QString &message);
    QString statusText() const;
    bool putBlob(const QByteArray &bytes, short subType, void *quad, QString &message);

    QSqlDatabase m_db;
    const FirebirdApi &m_api;
    unsigned int m_attachment;
    unsigned int m_transaction = 0;
    unsigned int m_statement = 0;
    TRunStatement m_row;
    bool m_identity = false;
    bool m_lost = false;
    std::vector<char> m_sqlda; // the XSQLDA of the statement's parameters
    std::vector<Column> m_columns;
    std::vector<QByteArray> m_buffers;
    std::vector<short> m_indicators;
    Block m_block;                    // as many rows as the engine's message takes
    Block m_smallBlock;               // the rest of a flush, a few rows at a time
    std::vector<QVariantList> m_rows; // rows waiting for a block
    std::vector<int> m_indexes;       // their indexes in the flush
    mutable std::vector<long> m_status;
    int m_added = 0;
    QVector<TRowFailure> m_failures;
};

} // namespace tolvaren
