#pragma once

#include "run/pgbinaryrow.h"
#include "run/rowwriter.h"

#include <QByteArray>
#include <vector>

struct pg_conn;

namespace tolvaren {

// Writes into PostgreSQL on the Qt driver's own connection, many rows per round trip: a
// plain insert goes through COPY; an insert with ON CONFLICT whose values are the row's goes
// by COPY into a temporary table of the target's column types, from which one INSERT ...
// SELECT with the same ON CONFLICT takes the whole flush, leaving rows that arrive unchanged
// alone where nobody could tell (PgUnchangedRowCondition); other ON CONFLICT inserts carry
// many rows per statement; every other statement is prepared once and sent in pipeline mode.
// Each flush runs under a savepoint; when the server refuses a row, the flush is rolled back
// to it and sent again without that row, so the good rows land and the refused one is
// reported with the server's message.
class TPostgresRowWriter : public TRowWriter
{
public:
    TPostgresRowWriter(QSqlDatabase target, pg_conn *connection, const TRunStatement &statement);
    ~TPostgresRowWriter() override;

    void begin() override;
    void commit() override;
    void rollback() override;
    bool inTransaction() const override { return m_inTransaction; }
    void add(const QVariantList &values) override;
    QVector<TRowFailure> flush() override;
    // COPY streams its rows while the run reads on, so its batches are long.
    int batchSize() const override
    {
        return !m_copy.isEmpty() ? 50000 : !m_multiRow.isEmpty() ? 5000 : 2000;
    }
    bool connectionLost() const override;
    bool flushesOffThread() const override { return true; }
    // Whether the rows go through COPY (their text is made and sent as they are added).
    bool streams() const { return !m_copy.isEmpty(); }
    // A plain insert whose COPY was made binary takes rows already encoded (decoded again
    // should it leave the binary form). Fixed once made: the caller asks from its thread.
    const TPgBinaryRow *binaryRows() const override
    {
        return !m_textCopy.isEmpty() && m_identity && m_stageCreate.isEmpty() ? &m_binaryRow
                                                                                : nullptr;
    }

    // The COPY statement for a core insert text, empty when the text is no plain insert.
    static QByteArray copyStatement(const QString &insertSql);

private:
    void exec(const char *sql);
    void chooseBinary();
    void leaveBinary();
    void appendTextRow(const QVariantList &params);
    // The values of an encoded row, or the row itself.
    QVariantList valuesOf(const QVariantList &row) const;
    void decodeRows();
    bool prepareStage(const RowStatement &statement);
    void startCopy();
    bool upsertStaged(QString &message);
    void sendCopyData(bool all);
    bool endCopy(QString &message);
    void writeRange(int first, int end);
    int sendPipeline(int first, int end, QString &message);
    bool sendMultiRow();
    void prepare();
    void sendRow(const char *name, const QVariantList *rows, int count,
                 std::vector<QByteArray> &texts);

    QSqlDatabase m_db;
    pg_conn *m_conn;
    TRunStatement m_statement;
    QByteArray m_copy;     // COPY ... FROM STDIN, or empty
    QByteArray m_textCopy; // the same COPY in text form, when m_copy is binary
    bool m_binary = false; // the COPY takes rows in binary form
    TPgBinaryRow m_binaryRow;
    QString m_targetColumns;  // "table (columns)" that a staging table copies
    QByteArray m_stageCreate; // the staging table of an insert-or-update, made anew
    QByteArray m_stageUpsert; // the insert-or-update of the staged rows
    QByteArray m_stageEmpty;
    QByteArray m_stageDrop;
    bool m_stageKept = false;  // a commit kept the staging table
    bool m_stageReady = false; // the staging table exists on the connection
    bool m_stageMade = false;  // ... made inside the open COPY's savepoint
    QByteArray m_prepared; // the statement with $n placeholders
    QByteArray m_rowName;  // its name on the connection, and the many-row form's
    QByteArray m_rowsName;
    QByteArray m_multiRow; // the same insert for m_rowsPerStatement rows, or empty
    int m_rowsPerStatement = 1;
    bool m_isPrepared = false;
    bool m_inTransaction = false;
    std::vector<QVariantList> m_rows; // parameters in placeholder order
    QByteArray m_copyData;            // rows in COPY's text form not sent yet
    bool m_copying = false;           // a COPY is open on the connection
    bool m_copySavepoint = false;     // the open COPY's rows can be taken back
    QString m_copyError;              // what refused the open COPY
    bool m_identity = false;          // the parameters are the row's values as they stand
    QVector<TRowFailure> m_failures;
};

} // namespace tolvaren
