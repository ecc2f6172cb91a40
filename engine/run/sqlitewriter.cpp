#include "run/sqlitewriter.h"

#include "run/valuetext.h"

#include "common/error.h"

#include <QDateTime>

#include <algorithm>

#include <sqlite3.h>

namespace tolvaren {

namespace {

// Rows per many-row statement.
const int MultiRows = 64;

// Binds a value; texts go as UTF-8 from `buffer`, which must stay untouched until the row is
// stepped (SQLite then reads them in place instead of copying and re-encoding them). Dates
// and times are stored as the texts SQLite's date functions read.
int bindValue(sqlite3_stmt *stmt, int index, const QVariant &v, QByteArray &buffer)
{
    if (v.isNull())
        return sqlite3_bind_null(stmt, index);
    const auto bindBuffer = [&](qsizetype size) {
        return sqlite3_bind_text(stmt, index, buffer.constData(), int(size), SQLITE_STATIC);
    };
    switch (v.typeId()) {
    case QMetaType::Int:
        return sqlite3_bind_int64(stmt, index, *static_cast<const int *>(v.constData()));
    case QMetaType::LongLong:
        return sqlite3_bind_int64(stmt, index, *static_cast<const qlonglong *>(v.constData()));
    case QMetaType::Bool:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::UInt:
    case QMetaType::UShort:
    case QMetaType::UChar:
        return sqlite3_bind_int64(stmt, index, v.toLongLong());
    case QMetaType::ULong:
    case QMetaType::ULongLong: {
        const qulonglong u = v.toULongLong();
        if (u <= qulonglong(std::numeric_limits<qint64>::max()))
            return sqlite3_bind_int64(stmt, index, qint64(u));
        // Beyond a signed 64-bit integer: kept exactly as its digits.
        buffer = QByteArray::number(u);
        return bindBuffer(buffer.size());
    }
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, *static_cast<const double *>(v.constData()));
    case QMetaType::Float:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray &bytes = *static_cast<const QByteArray *>(v.constData());
        // The row's own value lives until the row is stepped.
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()), SQLITE_STATIC);
    }
    case QMetaType::QDate: {
        buffer.resize(10);
        const int size = PutIsoDate(buffer.data(), *static_cast<const QDate *>(v.constData()));
        if (!size)
            buffer = IsoDateText(v.toDate());
        return bindBuffer(size ? size : buffer.size());
    }
    case QMetaType::QTime:
        buffer.resize(12);
        return bindBuffer(
            PutIsoTime(buffer.data(), *static_cast<const QTime *>(v.constData()), false));
    case QMetaType::QDateTime: {
        const QDateTime &dt = *static_cast<const QDateTime *>(v.constData());
        buffer.resize(23);
        if (const int size = PutIsoDateTime(buffer.data(), dt, false))
            return bindBuffer(size);
        buffer = IsoDateTimeText(dt, false);
        return bindBuffer(buffer.size());
    }
    case QMetaType::QString:
        return bindBuffer(Utf8Into(*static_cast<const QString *>(v.constData()), buffer));
    default:
        return bindBuffer(Utf8Into(v.toString(), buffer));
    }
}

} // namespace

TSqliteRowWriter::TSqliteRowWriter(QSqlDatabase target, sqlite3 *handle,
                                   const TRunStatement &statement)
    : m_db(target), m_handle(handle), m_statement(statement),
      m_identity(IsIdentityStatement(statement))
{
    // A plain insert goes many rows per statement, within the engine's number of parameters.
    const int fields = statement.fieldCount();
    if (m_identity && fields > 0) {
        const int limit = sqlite3_limit(handle, SQLITE_LIMIT_VARIABLE_NUMBER, -1);
        const int rows = qMin(MultiRows, limit / fields);
        if (rows >= 2) {
            const QByteArray sql = statement.multiRowSql(rows).toUtf8();
            if (!sql.isEmpty() && sqlite3_prepare_v2(handle, sql.constData(), int(sql.size()),
                                                     &m_multi, nullptr) == SQLITE_OK)
                m_multiRows = rows;
            else
                m_multi = nullptr;
        }
    }
    m_rows.reserve(size_t(qMax(1, m_multiRows)));
}

TSqliteRowWriter::~TSqliteRowWriter()
{
    rollback();
    sqlite3_finalize(m_stmt);
    sqlite3_finalize(m_multi);
}

void TSqliteRowWriter::exec(const char *sql)
{
    char *message = nullptr;
    if (sqlite3_exec(m_handle, sql, nullptr, nullptr, &message) != SQLITE_OK) {
        const QString text = QString::fromUtf8(message ? message : sqlite3_errmsg(m_handle));
        sqlite3_free(message);
        throw Error(text);
    }
}

void TSqliteRowWriter::begin()
{
    if (m_inTransaction)
        return;
    exec("BEGIN");
    m_inTransaction = true;
}

void TSqliteRowWriter::commit()
{
    if (!m_inTransaction)
        return;
    // Rows still waiting for a many-row statement belong to this transaction.
    writeRows();
    m_inTransaction = false;
    // A statement still stepping would keep the commit from going through.
    for (sqlite3_stmt *stmt : {m_stmt, m_multi})
        if (stmt)
            sqlite3_reset(stmt);
    exec("COMMIT");
}

void TSqliteRowWriter::rollback()
{
    m_failures.clear();
    m_rows.clear();
    m_indexes.clear();
    m_added = 0;
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    for (sqlite3_stmt *stmt : {m_stmt, m_multi})
        if (stmt)
            sqlite3_reset(stmt);
    sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

// Binds `count` rows from m_rows[first] into `stmt` and steps it; the engine's result code.
int TSqliteRowWriter::step(sqlite3_stmt *stmt, size_t first, size_t count)
{
    int rc = SQLITE_OK;
    int parameter = 0;
    for (size_t r = first; r < first + count && rc == SQLITE_OK; ++r) {
        const QVariantList &row = m_rows[r];
        if (m_buffers.size() < size_t(parameter + row.size()))
            m_buffers.resize(size_t(parameter + row.size()));
        for (qsizetype i = 0; i < row.size() && rc == SQLITE_OK; ++i, ++parameter)
            rc = bindValue(stmt, parameter + 1, row.at(i), m_buffers[size_t(parameter)]);
    }
    if (rc == SQLITE_OK && parameter != sqlite3_bind_parameter_count(stmt))
        rc = SQLITE_RANGE;
    if (rc == SQLITE_OK)
        rc = sqlite3_step(stmt);
    return rc;
}

// Writes one waiting row with the single-row statement; its failure is kept.
void TSqliteRowWriter::writeOne(size_t at, int index)
{
    // Without its transaction a row would be committed on its own: nothing more is written.
    if (m_lost) {
        m_failures.append({index, m_lostMessage});
        return;
    }
    if (!m_stmt) {
        const QByteArray sql = m_statement.preparedSql().toUtf8();
        if (sqlite3_prepare_v2(m_handle, sql.constData(), int(sql.size()), &m_stmt, nullptr) !=
            SQLITE_OK) {
            m_failures.append({index, QString::fromUtf8(sqlite3_errmsg(m_handle))});
            m_stmt = nullptr;
            return;
        }
    }
    const int rc = step(m_stmt, at, 1);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        m_failures.append({index, rc == SQLITE_RANGE && !sqlite3_errcode(m_handle)
                                      ? QStringLiteral("Número de parâmetros diferente do comando.")
                                      : QString::fromUtf8(sqlite3_errmsg(m_handle))});
        // Errors beyond the row (a full disk, a busy database) undo the transaction itself.
        if (m_inTransaction && sqlite3_get_autocommit(m_handle)) {
            m_lost = true;
            m_lostMessage = m_failures.last().message;
        }
    }
    // Every parameter is bound again for the next row: the old bindings need no clearing.
    sqlite3_reset(m_stmt);
}

// Writes the waiting rows: whole many-row statements, and the rest (or the rows of a refused
// statement, which the engine then undid whole) one by one.
void TSqliteRowWriter::writeRows()
{
    size_t at = 0;
    while (at < m_rows.size()) {
        const size_t left = m_rows.size() - at;
        if (m_multi && !m_lost && left >= size_t(m_multiRows)) {
            const int rc = step(m_multi, at, size_t(m_multiRows));
            sqlite3_reset(m_multi);
            const bool written = rc == SQLITE_DONE || rc == SQLITE_ROW;
            if (written || (m_inTransaction && sqlite3_get_autocommit(m_handle))) {
                // Refused with the transaction gone: each row fails with the engine's word.
                if (!written) {
                    m_lost = true;
                    m_lostMessage = QString::fromUtf8(sqlite3_errmsg(m_handle));
                    for (int r = 0; r < m_multiRows; ++r)
                        m_failures.append({m_indexes[at + size_t(r)], m_lostMessage});
                }
                at += size_t(m_multiRows);
                continue;
            }
            for (const size_t end = at + size_t(m_multiRows); at < end; ++at)
                writeOne(at, m_indexes[at]);
            continue;
        }
        for (; at < m_rows.size(); ++at)
            writeOne(at, m_indexes[at]);
    }
    m_rows.clear();
    m_indexes.clear();
}

void TSqliteRowWriter::add(const QVariantList &values)
{
    const int index = m_added++;
    try {
        m_rows.push_back(m_identity ? values : m_statement.parameters(values));
    } catch (const Error &error) {
        // A value that cannot be stored unchanged fails its row alone.
        m_failures.append({index, error.message()});
        return;
    }
    m_indexes.push_back(index);
    if (int(m_rows.size()) >= qMax(1, m_multiRows))
        writeRows();
}

QVector<TRowFailure> TSqliteRowWriter::flush()
{
    writeRows();
    m_added = 0;
    // Rows refused on arrival come before the rows written after them.
    std::sort(m_failures.begin(), m_failures.end(),
              [](const TRowFailure &a, const TRowFailure &b) { return a.index < b.index; });
    return std::exchange(m_failures, {});
}

} // namespace tolvaren
