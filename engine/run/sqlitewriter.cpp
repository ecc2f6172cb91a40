#include "run/sqlitewriter.h"

#include "run/valuetext.h"

#include "common/error.h"

#include <QDateTime>

#include <sqlite3.h>

namespace tolvaren {

namespace {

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
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::Short:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::Long:
    case QMetaType::LongLong:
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
    case QMetaType::Float:
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray &bytes = *static_cast<const QByteArray *>(v.constData());
        // The row's own value lives until the row is stepped.
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()),
                                 SQLITE_STATIC);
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
    case QMetaType::QDateTime:
        buffer = IsoDateTimeText(*static_cast<const QDateTime *>(v.constData()), false);
        return bindBuffer(buffer.size());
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
}

TSqliteRowWriter::~TSqliteRowWriter()
{
    rollback();
    sqlite3_finalize(m_stmt);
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
    m_inTransaction = false;
    // A statement still stepping would keep the commit from going through.
    if (m_stmt)
        sqlite3_reset(m_stmt);
    exec("COMMIT");
}

void TSqliteRowWriter::rollback()
{
    m_failures.clear();
    m_added = 0;
    if (!m_inTransaction)
        return;
    m_inTransaction = false;
    if (m_stmt)
        sqlite3_reset(m_stmt);
    sqlite3_exec(m_handle, "ROLLBACK", nullptr, nullptr, nullptr);
}

void TSqliteRowWriter::add(const QVariantList &values)
{
    const int index = m_added++;
    if (!m_stmt) {
        const QByteArray sql = m_statement.preparedSql().toUtf8();
        if (sqlite3_prepare_v2(m_handle, sql.constData(), int(sql.size()), &m_stmt, nullptr) !=
            SQLITE_OK) {
            m_failures.append({index, QString::fromUtf8(sqlite3_errmsg(m_handle))});
            m_stmt = nullptr;
            return;
        }
    }
    const QVariantList params = m_identity ? values : m_statement.parameters(values);
    if (m_buffers.size() < size_t(params.size()))
        m_buffers.resize(size_t(params.size()));
    int rc = SQLITE_OK;
    for (int i = 0; i < params.size() && rc == SQLITE_OK; ++i)
        rc = bindValue(m_stmt, i + 1, params.at(i), m_buffers[size_t(i)]);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        m_failures.append({index, QString::fromUtf8(sqlite3_errmsg(m_handle))});
        // Errors beyond the row (a full disk, a busy database) undo the transaction itself.
        if (m_inTransaction && sqlite3_get_autocommit(m_handle))
            m_lost = true;
    }
    // Every parameter is bound again for the next row: the old bindings need no clearing.
    sqlite3_reset(m_stmt);
}

QVector<TRowFailure> TSqliteRowWriter::flush()
{
    m_added = 0;
    return std::exchange(m_failures, {});
}

} // namespace tolvaren
