#pragma once

#include "run/rowwriter.h"

#include <QByteArray>
#include <vector>

namespace tolvaren {

struct TFirebirdApi;

// Writes into Firebird through the client library on the Qt driver's own attachment, in a
// transaction of the writer's own; statements are prepared once for the whole table (they
// survive commits). An insert goes many rows at a time in an EXECUTE BLOCK; when the engine
// refuses the block (which it then undoes whole), and for every other statement, rows go
// one execution each, so a refused row undoes only itself. Values go in as texts that the
// engine reads as the column's type (large objects as blobs): a value that does not fit its
// column fails its row.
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
    TFirebirdRowWriter(QSqlDatabase target, const TFirebirdApi &api, unsigned int db,
                       const TRunStatement &statement);
    void prepare();
    void prepareBlock();
    QString execute(const QVariantList &params);
    bool executeBlock();
    void writeRows();
    // Fills one parameter of a descriptor (`var` is its XSQLVAR); false with `message` when
    // the value cannot be bound.
    bool bind(void *var, short type, short subType, const QVariant &value, QByteArray &buffer,
              short &indicator, QString &message);
    QString statusText() const;
    bool putBlob(const QByteArray &bytes, short subType, void *quad, QString &message);

    QSqlDatabase m_db;
    const TFirebirdApi &m_api;
    unsigned int m_attachment;
    unsigned int m_transaction = 0;
    unsigned int m_statement = 0;
    TRunStatement m_row;
    bool m_identity = false;
    bool m_lost = false;
    std::vector<char> m_sqlda;  // the XSQLDA of the statement's parameters
    std::vector<short> m_types; // the parameters' own types
    std::vector<short> m_subTypes;
    std::vector<QByteArray> m_buffers;
    std::vector<short> m_indicators;
    // The many-row form of an insert.
    unsigned int m_block = 0;
    int m_blockRows = 0;
    std::vector<char> m_blockSqlda;
    std::vector<QByteArray> m_blockBuffers;
    std::vector<short> m_blockIndicators;
    std::vector<QVariantList> m_rows; // rows waiting for a block
    mutable std::vector<long> m_status;
    int m_added = 0;
    QVector<TRowFailure> m_failures;
};

} // namespace tolvaren
