#include "run/postgreswriter.h"

#include "run/pgunchangedrows.h"
#include "run/valuetext.h"

#include "common/error.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <libpq-fe.h>

namespace tolvaren {

namespace {

// Appends a text, with COPY's text-format escapes when `escape` is set.
void appendText(QByteArray &out, const char *text, qsizetype size, bool escape)
{
    if (!escape) {
        out.append(text, size);
        return;
    }
    qsizetype plain = 0;
    for (qsizetype i = 0; i < size; ++i) {
        const char c = text[i];
        const char *replacement = c == '\\'   ? "\\\\"
                                  : c == '\n' ? "\\n"
                                  : c == '\r' ? "\\r"
                                  : c == '\t' ? "\\t"
                                              : nullptr;
        if (!replacement)
            continue;
        out.append(text + plain, i - plain);
        out.append(replacement, 2);
        plain = i + 1;
    }
    out.append(text + plain, size - plain);
}

// Appends a value in PostgreSQL's text input form (what a bound parameter is on the wire),
// escaped for COPY when `escape` is set. Not for NULL.
void appendPgText(QByteArray &out, const QVariant &v, bool escape)
{
    char buffer[40];
    switch (v.typeId()) {
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(v.constData());
        const char16_t *chars = reinterpret_cast<const char16_t *>(text.constData());
        bool ascii = true;
        for (qsizetype i = 0; ascii && i < text.size(); ++i)
            ascii = chars[i] < 0x80;
        if (!ascii) {
            const QByteArray utf8 = text.toUtf8();
            appendText(out, utf8.constData(), utf8.size(), escape);
            return;
        }
        const qsizetype at = out.size();
        out.resize(at + text.size());
        char *to = out.data() + at;
        bool special = false;
        for (qsizetype i = 0; i < text.size(); ++i) {
            to[i] = char(chars[i]);
            special = special || to[i] == '\\' || to[i] == '\n' || to[i] == '\r' || to[i] == '\t';
        }
        if (special && escape) {
            const QByteArray raw(to, text.size());
            out.resize(at);
            appendText(out, raw.constData(), raw.size(), true);
        }
        return;
    }
    case QMetaType::Bool:
        out.append(v.toBool() ? 't' : 'f');
        return;
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong: {
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v.toLongLong());
        out.append(buffer, r.ptr - buffer);
        return;
    }
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v.toULongLong());
        out.append(buffer, r.ptr - buffer);
        return;
    }
    case QMetaType::Float:
    case QMetaType::Double: {
        const double d = v.toDouble();
        if (std::isnan(d)) {
            out.append("NaN");
        } else if (std::isinf(d)) {
            out.append(d > 0 ? "Infinity" : "-Infinity");
        } else {
            const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
            out.append(buffer, r.ptr - buffer);
        }
        return;
    }
    case QMetaType::QByteArray: {
        const QByteArray hex = QByteArrayLiteral("\\x") + v.toByteArray().toHex();
        appendText(out, hex.constData(), hex.size(), escape);
        return;
    }
    case QMetaType::QDate:
        out.append(IsoDateText(v.toDate()));
        return;
    case QMetaType::QTime:
        out.append(buffer, PutIsoTime(buffer, v.toTime(), false));
        return;
    case QMetaType::QDateTime:
        out.append(IsoDateTimeText(v.toDateTime(), false));
        return;
    default: {
        const QByteArray utf8 = v.toString().toUtf8();
        appendText(out, utf8.constData(), utf8.size(), escape);
        return;
    }
    }
}

QByteArray pgText(const QVariant &v)
{
    QByteArray text;
    appendPgText(text, v, false);
    return text;
}

// "table (columns)" split at the parenthesis that opens the column list (the first one
// outside a quoted name); false for any other form.
bool splitTarget(const QString &target, QString &table, QString &columns)
{
    qsizetype open = -1;
    bool quoted = false;
    for (qsizetype i = 0; i < target.size() && open < 0; ++i) {
        if (target.at(i) == u'"')
            quoted = !quoted;
        else if (!quoted && target.at(i) == u'(')
            open = i;
    }
    if (open <= 0 || !target.endsWith(u')'))
        return false;
    table = target.left(open).trimmed();
    columns = target.mid(open + 1, target.size() - open - 2);
    return true;
}

QString pgError(const PGresult *result, PGconn *conn)
{
    const char *text = result ? PQresultErrorMessage(result) : PQerrorMessage(conn);
    return QString::fromUtf8(text).trimmed();
}

} // namespace

QByteArray TPostgresRowWriter::copyStatement(const QString &insertSql)
{
    static const QString head = QStringLiteral("INSERT INTO ");
    const qsizetype values = insertSql.indexOf(QLatin1String(") VALUES ("));
    if (!insertSql.startsWith(head) || values < 0)
        return {};
    return (QStringLiteral("COPY ") + insertSql.mid(head.size(), values + 1 - head.size()) +
            QStringLiteral(" FROM STDIN"))
        .toUtf8();
}

TPostgresRowWriter::TPostgresRowWriter(QSqlDatabase target, pg_conn *connection,
                                       const TRunStatement &statement)
    : m_db(target), m_conn(connection), m_statement(statement)
{
    // Statements prepared on the connection outlive a writer: every writer names its own,
    // so that the next table's never meets this one's.
    static std::atomic<int> writers{0};
    const QByteArray number = QByteArray::number(++writers);
    m_rowName = "zarn_row_" + number;
    m_rowsName = "zarn_rows_" + number;
    const QString sql = statement.preparedSql();
    m_identity = IsIdentityStatement(statement);
    if (statement.isPlainInsert() && !sql.contains(QLatin1String(" ON CONFLICT ")))
        m_copy = copyStatement(sql);
    else if (statement.isPlainInsert() && m_identity)
        prepareStage(statement.statement());
    if (!m_copy.isEmpty())
        chooseBinary();
    const QStringList pieces = SplitAtPlaceholders(sql);
    QString numbered = pieces.first();
    for (int i = 1; i < pieces.size(); ++i)
        numbered += u'$' + QString::number(i) + pieces.at(i);
    m_prepared = numbered.toUtf8();

    // An insert that COPY cannot do (ON CONFLICT) carries many rows per statement.
    const int n = statement.fieldCount();
    if (m_copy.isEmpty() && statement.isPlainInsert() && n > 0 && m_identity) {
        QStringList marks(n, QStringLiteral("?"));
        const QString tuple = QStringLiteral("VALUES (") + marks.join(QLatin1String(", ")) + u')';
        const qsizetype at = sql.indexOf(tuple);
        if (at >= 0) {
            m_rowsPerStatement = qBound(1, 2000 / n, 200);
            QString multi = sql.left(at) + QStringLiteral("VALUES ");
            int number = 0;
            for (int r = 0; r < m_rowsPerStatement; ++r) {
                multi += r ? QStringLiteral(", (") : QStringLiteral("(");
                for (int c = 0; c < n; ++c)
                    multi += (c ? QStringLiteral(", $") : QStringLiteral("$")) +
                             QString::number(++number);
                multi += u')';
            }
            multi += sql.mid(at + tuple.size());
            m_multiRow = multi.toUtf8();
        }
    }
}

// The staging statements of an insert-or-update "INSERT INTO t (c...) VALUES (?...) ON
// CONFLICT ...": a temporary table with the listed columns of t, their types and no
// constraints (the insert from it meets them), and the same insert over its rows. False for
// any other form.
bool TPostgresRowWriter::prepareStage(const RowStatement &statement)
{
    const QVector<RowStatement::Segment> &segments = statement.segments();
    if (segments.size() < 2 || segments.first().valueIndex >= 0 ||
        segments.last().valueIndex >= 0)
        return false;
    static const QString insert = QStringLiteral("INSERT INTO ");
    static const QString values = QStringLiteral(" VALUES (");
    QString head = segments.first().text;
    const QString tail = segments.last().text;
    if (!head.startsWith(insert) || !head.endsWith(values) || !tail.startsWith(u')') ||
        !tail.contains(QLatin1String(" ON CONFLICT ")) || SplitAtPlaceholders(tail).size() != 1)
        return false;
    head.chop(values.size());
    QString table;
    QString columns;
    if (!splitTarget(head.mid(insert.size()), table, columns))
        return false;
    // A name of its own per writer: a later table's writer never meets this one's columns.
    static std::atomic<int> stages{0};
    const QString stage = QStringLiteral("pg_temp.zarn_stage_") + QString::number(++stages);
    m_stageCreate = (QStringLiteral("CREATE TEMPORARY TABLE ") + stage.mid(8) +
                     QStringLiteral(" AS SELECT ") + columns + QStringLiteral(" FROM ") + table +
                     QStringLiteral(" WITH NO DATA"))
                        .toUtf8();
    // Rows that arrive as the target holds them are left alone where nobody could tell. The
    // condition names the target row by the insert's own alias, or by one given here.
    const qsizetype as = table.lastIndexOf(QLatin1String(" AS "));
    const bool aliased = as > 0 && !table.mid(as + 4).contains(u'"');
    const QString alias = aliased ? table.mid(as + 4).trimmed() : QStringLiteral("zarn_old");
    const QString unchanged = tail.contains(QLatin1String(" DO UPDATE SET "))
                                  ? PgUnchangedRowCondition(
                                        m_conn, aliased ? table.left(as) : table, columns, alias)
                                  : QString();
    const QString into = unchanged.isEmpty() || aliased
                             ? head
                             : insert + table + QStringLiteral(" AS ") + alias +
                                   QStringLiteral(" (") + columns + u')';
    m_stageUpsert =
        (into + QStringLiteral(" SELECT * FROM ") + stage + tail.mid(1) + unchanged).toUtf8();
    m_stageEmpty = (QStringLiteral("TRUNCATE ") + stage).toUtf8();
    m_stageDrop = (QStringLiteral("DROP TABLE ") + stage).toUtf8();
    m_copy = (QStringLiteral("COPY ") + stage + QStringLiteral(" FROM STDIN")).toUtf8();
    m_targetColumns = table + QStringLiteral(" (") + columns + u')';
    return true;
}

// Binary COPY when every column of the target has a binary form here: the server then reads
// numbers, dates and times without parsing texts. Asked only on an idle connection, where a
// failed question leaves nothing behind; any doubt keeps the text form.
void TPostgresRowWriter::chooseBinary()
{
    static const QByteArray head = "COPY ";
    static const QByteArray tail = " FROM STDIN";
    if (!m_copy.startsWith(head) || !m_copy.endsWith(tail) ||
        PQtransactionStatus(m_conn) != PQTRANS_IDLE)
        return;
    // The staging table has the target's columns and types.
    QString target = m_targetColumns;
    if (target.isEmpty())
        target =
            QString::fromUtf8(m_copy.mid(head.size(), m_copy.size() - head.size() - tail.size()));
    QString table;
    QString columns;
    if (!splitTarget(target, table, columns))
        return;
    const QByteArray describe = (QStringLiteral("SELECT ") + columns + QStringLiteral(" FROM ") +
                                 table + QStringLiteral(" LIMIT 0"))
                                    .toUtf8();
    PGresult *result = PQexec(m_conn, describe.constData());
    std::vector<unsigned> types;
    if (PQresultStatus(result) == PGRES_TUPLES_OK)
        for (int i = 0; i < PQnfields(result); ++i)
            types.push_back(PQftype(result, i));
    PQclear(result);
    if (types.empty() || int(types.size()) != m_statement.fieldCount() ||
        !m_binaryRow.setColumns(types))
        return;
    m_textCopy = m_copy;
    m_copy += " WITH (FORMAT binary)";
    m_binary = true;
}

// A value without a binary form: the open COPY is taken back, and this flush's rows and all
// later ones go as text.
void TPostgresRowWriter::leaveBinary()
{
    m_binary = false;
    m_copy = m_textCopy;
    if (m_copying) {
        m_copying = false;
        PQputCopyEnd(m_conn, "text form follows");
        while (PGresult *result = PQgetResult(m_conn))
            PQclear(result);
        m_copyData.resize(0);
        if (m_copySavepoint) {
            m_copySavepoint = false;
            try {
                exec("ROLLBACK TO SAVEPOINT zarn_copy; RELEASE SAVEPOINT zarn_copy");
            } catch (const Error &error) {
                m_copyError = error.message();
                return;
            }
            if (m_stageMade)
                m_stageReady = false;
        }
        m_stageMade = false;
    }
    if (!m_copyError.isEmpty())
        return;
    startCopy();
    decodeRows();
    for (const QVariantList &row : m_rows)
        appendTextRow(row);
}

QVariantList TPostgresRowWriter::valuesOf(const QVariantList &row) const
{
    if (!TPgEncodedRow::isOne(row))
        return row;
    return m_binaryRow.decodeRow(
        static_cast<const TPgEncodedRow *>(row.front().constData())->bytes);
}

// Rows sent again one by one, or as text, go as their values.
void TPostgresRowWriter::decodeRows()
{
    for (QVariantList &row : m_rows)
        if (TPgEncodedRow::isOne(row))
            row = valuesOf(row);
}

void TPostgresRowWriter::appendTextRow(const QVariantList &params)
{
    for (int i = 0; i < params.size(); ++i) {
        if (i > 0)
            m_copyData += '\t';
        if (params.at(i).isNull())
            m_copyData += "\\N";
        else
            appendPgText(m_copyData, params.at(i), true);
    }
    m_copyData += '\n';
}

TPostgresRowWriter::~TPostgresRowWriter()
{
    rollback();
    if (m_isPrepared && PQstatus(m_conn) == CONNECTION_OK) {
        PQclear(PQexec(m_conn, ("DEALLOCATE " + m_rowName).constData()));
        if (!m_multiRow.isEmpty())
            PQclear(PQexec(m_conn, ("DEALLOCATE " + m_rowsName).constData()));
    }
    // A staging table a commit kept is dropped with the writer.
    if (!m_stageDrop.isEmpty() && m_stageKept && PQstatus(m_conn) == CONNECTION_OK)
        PQclear(PQexec(m_conn, m_stageDrop.constData()));
}

bool TPostgresRowWriter::connectionLost() const
{
    return PQstatus(m_conn) == CONNECTION_BAD;
}

void TPostgresRowWriter::exec(const char *sql)
{
    PGresult *result = PQexec(m_conn, sql);
    const ExecStatusType status = PQresultStatus(result);
    const QString message = pgError(result, m_conn);
    PQclear(result);
    if (status != PGRES_COMMAND_OK)
        throw Error(message);
}

void TPostgresRowWriter::begin()
{
    if (m_inTransaction)
        return;
    exec("BEGIN");
    m_inTransaction = true;
}

void TPostgresRowWriter::commit()
{
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    PGresult *result = PQexec(m_conn, "COMMIT");
    const bool ok =
        PQresultStatus(result) == PGRES_COMMAND_OK && qstrcmp(PQcmdStatus(result), "COMMIT") == 0;
    m_stageKept = m_stageKept || (ok && m_stageReady);
    // A transaction the server had already aborted answers COMMIT with ROLLBACK.
    const QString message = ok ? QString()
                               : (PQresultStatus(result) == PGRES_COMMAND_OK
                                      ? QStringLiteral("A transação foi desfeita pelo servidor.")
                                      : pgError(result, m_conn));
    PQclear(result);
    if (!ok)
        throw Error(message);
}

void TPostgresRowWriter::rollback()
{
    if (m_copying) {
        m_copying = false;
        PQputCopyEnd(m_conn, "rolled back");
        while (PGresult *result = PQgetResult(m_conn))
            PQclear(result);
    }
    m_copyError.clear();
    m_copySavepoint = false;
    // A staging table made in the transaction is gone with it: it is made again.
    m_stageReady = m_stageKept;
    m_stageMade = false;
    m_rows.clear();
    m_copyData.resize(0);
    m_failures.clear();
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (PQstatus(m_conn) == CONNECTION_OK)
        PQclear(PQexec(m_conn, "ROLLBACK"));
}

void TPostgresRowWriter::add(const QVariantList &values)
{
    const bool encoded = TPgEncodedRow::isOne(values);
    QVariantList params = m_identity || encoded ? values : m_statement.parameters(values);
    if (!m_copy.isEmpty()) {
        if (!m_copying && m_copyError.isEmpty())
            startCopy();
        if (encoded && m_binary)
            m_copyData += static_cast<const TPgEncodedRow *>(params.constFirst().constData())->bytes;
        else if (m_binary && !m_binaryRow.appendRow(m_copyData, params))
            leaveBinary();
        if (!m_binary)
            appendTextRow(valuesOf(params));
        // The server takes the rows while the next ones are read, in pieces small enough
        // that little is left for it when the COPY ends: the reading side waits for that
        // rest at every commit (256 KB cost about a tenth of a million-row run).
        if (m_copyData.size() >= 32 * 1024)
            sendCopyData(false);
    }
    m_rows.push_back(std::move(params));
}

void TPostgresRowWriter::startCopy()
{
    m_copyError.clear();
    try {
        if (m_inTransaction) {
            exec("SAVEPOINT zarn_copy");
            m_copySavepoint = true;
        }
        if (!m_stageCreate.isEmpty() && !m_stageReady) {
            exec(m_stageCreate.constData());
            m_stageReady = m_stageMade = true;
        }
    } catch (const Error &error) {
        m_copyError = error.message();
        return;
    }
    PGresult *result = PQexec(m_conn, m_copy.constData());
    if (PQresultStatus(result) == PGRES_COPY_IN) {
        m_copying = true;
        if (m_binary)
            TPgBinaryRow::appendHeader(m_copyData);
    } else
        m_copyError = pgError(result, m_conn);
    PQclear(result);
}

void TPostgresRowWriter::sendCopyData(bool all)
{
    Q_UNUSED(all);
    if (m_copying && !m_copyData.isEmpty() &&
        PQputCopyData(m_conn, m_copyData.constData(), int(m_copyData.size())) != 1)
        m_copyError = pgError(nullptr, m_conn);
    m_copyData.resize(0); // keeps its capacity
}

// Ends the open COPY; false (with the server's message) when it refused the rows.
bool TPostgresRowWriter::endCopy(QString &message)
{
    if (!m_copying) {
        message = m_copyError;
        return false;
    }
    if (m_binary)
        TPgBinaryRow::appendTrailer(m_copyData);
    sendCopyData(true);
    m_copying = false;
    bool ok = m_copyError.isEmpty();
    if (PQputCopyEnd(m_conn, ok ? nullptr : "send failed") != 1)
        ok = false;
    PGresult *result = nullptr;
    while ((result = PQgetResult(m_conn))) {
        if (PQresultStatus(result) != PGRES_COMMAND_OK) {
            ok = false;
            message = pgError(result, m_conn);
        }
        PQclear(result);
    }
    if (!ok && message.isEmpty())
        message = m_copyError;
    return ok;
}

// Takes the staged rows into the target and empties the staging table; false (with the
// server's message) when the target refused them.
bool TPostgresRowWriter::upsertStaged(QString &message)
{
    PGresult *result = PQexec(m_conn, m_stageUpsert.constData());
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    if (!ok)
        message = pgError(result, m_conn);
    PQclear(result);
    // Inside a transaction the refused rows leave with the savepoint.
    if (ok || (!m_inTransaction && PQstatus(m_conn) == CONNECTION_OK))
        exec(m_stageEmpty.constData());
    return ok;
}

void TPostgresRowWriter::prepare()
{
    if (m_isPrepared)
        return;
    PGresult *result = PQprepare(m_conn, m_rowName.constData(), m_prepared.constData(), 0, nullptr);
    const bool ok = PQresultStatus(result) == PGRES_COMMAND_OK;
    const QString message = pgError(result, m_conn);
    PQclear(result);
    if (!ok)
        throw Error(message);
    if (!m_multiRow.isEmpty()) {
        result = PQprepare(m_conn, m_rowsName.constData(), m_multiRow.constData(), 0, nullptr);
        // Without the many-row form the rows still go one per statement.
        if (PQresultStatus(result) != PGRES_COMMAND_OK)
            m_multiRow.clear();
        PQclear(result);
    }
    m_isPrepared = true;
}

// Sends rows [first, end) in one pipeline; the index of the first refused row (its message
// in `message`), or -1 when all were written.
int TPostgresRowWriter::sendPipeline(int first, int end, QString &message)
{
    prepare();
    if (PQenterPipelineMode(m_conn) != 1)
        throw Error(pgError(nullptr, m_conn));
    std::vector<const char *> values;
    std::vector<int> lengths;
    std::vector<QByteArray> texts;
    for (int r = first; r < end; ++r) {
        const QVariantList &row = m_rows[size_t(r)];
        texts.resize(size_t(row.size()));
        values.resize(size_t(row.size()));
        lengths.resize(size_t(row.size()));
        for (size_t i = 0; i < size_t(row.size()); ++i) {
            const QVariant &v = row.at(qsizetype(i));
            texts[i] = v.isNull() ? QByteArray() : pgText(v);
            values[i] = v.isNull() ? nullptr : texts[i].constData();
            lengths[i] = int(texts[i].size());
        }
        if (PQsendQueryPrepared(m_conn, m_rowName.constData(), int(row.size()), values.data(), lengths.data(),
                                nullptr, 0) != 1)
            break;
        // Outside a transaction every row is a transaction of its own.
        if (!m_inTransaction)
            PQpipelineSync(m_conn);
    }
    if (m_inTransaction)
        PQpipelineSync(m_conn);
    int failed = -1;
    int row = first;
    const int syncs = m_inTransaction ? 1 : end - first;
    for (int seen = 0; seen < syncs;) {
        PGresult *result = PQgetResult(m_conn);
        if (!result) {
            if (PQstatus(m_conn) == CONNECTION_BAD) {
                failed = failed < 0 ? row : failed;
                if (message.isEmpty())
                    message = pgError(nullptr, m_conn);
                break;
            }
            continue; // end of one query's results
        }
        switch (PQresultStatus(result)) {
        case PGRES_PIPELINE_SYNC:
            ++seen;
            break;
        case PGRES_COMMAND_OK:
        case PGRES_TUPLES_OK:
            ++row;
            break;
        case PGRES_PIPELINE_ABORTED:
            ++row;
            break;
        default:
            if (failed < 0) {
                failed = row;
                message = pgError(result, m_conn);
            }
            ++row;
            break;
        }
        PQclear(result);
    }
    PQexitPipelineMode(m_conn);
    return failed;
}

// Queues one execution of a prepared statement over `count` rows in the pipeline.
void TPostgresRowWriter::sendRow(const char *name, const QVariantList *rows, int count,
                                 std::vector<QByteArray> &texts)
{
    std::vector<const char *> values;
    std::vector<int> lengths;
    texts.clear();
    for (int r = 0; r < count; ++r)
        for (const QVariant &v : rows[r])
            texts.push_back(v.isNull() ? QByteArray() : pgText(v));
    size_t i = 0;
    for (int r = 0; r < count; ++r) {
        for (const QVariant &v : rows[r]) {
            values.push_back(v.isNull() ? nullptr : texts[i].constData());
            lengths.push_back(int(texts[i].size()));
            ++i;
        }
    }
    PQsendQueryPrepared(m_conn, name, int(values.size()), values.data(), lengths.data(), nullptr,
                        0);
}

// Sends the whole flush many rows per statement, under a savepoint; false when the server
// refused any of it (the savepoint is then rolled back: nothing of the flush remains).
bool TPostgresRowWriter::sendMultiRow()
{
    prepare();
    if (m_multiRow.isEmpty() || !m_inTransaction)
        return false;
    if (PQenterPipelineMode(m_conn) != 1)
        throw Error(pgError(nullptr, m_conn));
    PQsendQueryParams(m_conn, "SAVEPOINT zarn_rows", 0, nullptr, nullptr, nullptr, nullptr, 0);
    std::vector<QByteArray> texts;
    const int count = int(m_rows.size());
    int first = 0;
    for (; first + m_rowsPerStatement <= count; first += m_rowsPerStatement)
        sendRow(m_rowsName.constData(), &m_rows[size_t(first)], m_rowsPerStatement, texts);
    for (; first < count; ++first)
        sendRow(m_rowName.constData(), &m_rows[size_t(first)], 1, texts);
    PQsendQueryParams(m_conn, "RELEASE SAVEPOINT zarn_rows", 0, nullptr, nullptr, nullptr, nullptr,
                      0);
    PQpipelineSync(m_conn);
    bool ok = true;
    for (;;) {
        PGresult *result = PQgetResult(m_conn);
        if (!result) {
            if (PQstatus(m_conn) == CONNECTION_BAD) {
                ok = false;
                break;
            }
            continue;
        }
        const ExecStatusType status = PQresultStatus(result);
        PQclear(result);
        if (status == PGRES_PIPELINE_SYNC)
            break;
        if (status != PGRES_COMMAND_OK && status != PGRES_TUPLES_OK)
            ok = false;
    }
    PQexitPipelineMode(m_conn);
    if (!ok && PQstatus(m_conn) == CONNECTION_OK)
        exec("ROLLBACK TO SAVEPOINT zarn_rows; RELEASE SAVEPOINT zarn_rows");
    return ok;
}

// Writes rows [first, end) so that every row the server accepts lands: on a refusal the
// range goes back to its savepoint and is sent again around the refused row.
void TPostgresRowWriter::writeRange(int first, int end)
{
    while (first < end) {
        if (m_inTransaction)
            exec("SAVEPOINT zarn_batch");
        QString message;
        const int failed = sendPipeline(first, end, message);
        if (failed < 0) {
            if (m_inTransaction)
                exec("RELEASE SAVEPOINT zarn_batch");
            return;
        }
        if (PQstatus(m_conn) == CONNECTION_BAD) {
            m_failures.append({failed, message});
            return;
        }
        if (m_inTransaction) {
            exec("ROLLBACK TO SAVEPOINT zarn_batch");
            exec("RELEASE SAVEPOINT zarn_batch");
            writeRange(first, failed);
        }
        m_failures.append({failed, message});
        first = failed + 1;
    }
}

QVector<TRowFailure> TPostgresRowWriter::flush()
{
    if (m_rows.empty())
        return {};
    m_failures.clear();
    try {
        bool done = false;
        if (!m_copy.isEmpty()) {
            QString message;
            done = endCopy(message);
            if (done && !m_stageUpsert.isEmpty())
                done = upsertStaged(message);
            if (PQstatus(m_conn) == CONNECTION_BAD)
                throw Error(message.isEmpty() ? pgError(nullptr, m_conn) : message);
            if (m_copySavepoint) {
                m_copySavepoint = false;
                exec(done ? "RELEASE SAVEPOINT zarn_copy"
                          : "ROLLBACK TO SAVEPOINT zarn_copy; RELEASE SAVEPOINT zarn_copy");
                if (!done && m_stageMade)
                    m_stageReady = false;
            }
            m_stageMade = false;
        } else {
            done = sendMultiRow();
        }
        if (PQstatus(m_conn) == CONNECTION_BAD)
            throw Error(pgError(nullptr, m_conn));
        // The server refused something (or the statement takes one row): row by row, many
        // per round trip, so that each row has its own outcome.
        if (!done) {
            decodeRows();
            writeRange(0, int(m_rows.size()));
        }
    } catch (const Error &error) {
        // The connection itself failed: no row of the flush is known to be written.
        m_failures.clear();
        for (int i = 0; i < int(m_rows.size()); ++i)
            m_failures.append({i, error.message()});
    }
    m_rows.clear();
    m_copyData.resize(0);
    m_copyError.clear();
    std::sort(m_failures.begin(), m_failures.end(),
              [](const TRowFailure &a, const TRowFailure &b) { return a.index < b.index; });
    return std::exchange(m_failures, {});
}

} // namespace tolvaren
