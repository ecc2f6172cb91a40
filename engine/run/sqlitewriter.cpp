#include "run/sqlitewriter.h"

#include "run/valuetext.h"

#include "common/error.h"

#include <QDateTime>

#include <sqlite3.h>

namespace tolvaren {

namespace {

// Dates and times are stored as the texts SQLite's date functions read.
int bindValue(sqlite3_stmt *stmt, int index, const QVariant &v)
{
    if (v.isNull())
        return sqlite3_bind_null(stmt, index);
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
        const QByteArray digits = QByteArray::number(u);
        return sqlite3_bind_text(stmt, index, digits.constData(), int(digits.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::Float:
    case QMetaType::Double:
        return sqlite3_bind_double(stmt, index, v.toDouble());
    case QMetaType::QByteArray: {
        const QByteArray bytes = v.toByteArray();
        return sqlite3_bind_blob(stmt, index, bytes.constData(), int(bytes.size()),
                                 SQLITE_TRANSIENT);
    }
    case QMetaType::QDate: {
        const QByteArray text = IsoDateText(v.toDate());
        return sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QTime: {
        const QByteArray text = IsoTimeText(v.toTime(), false);
        return sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QDateTime: {
        const QByteArray text = IsoDateTimeText(v.toDateTime(), false);
        return sqlite3_bind_text(stmt, index, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    case QMetaType::QString: {
        const QString &text = *static_cast<const QString *>(v.constData());
        return sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2),
                                   SQLITE_TRANSIENT);
    }
    default: {
        const QString text = v.toString();
        return sqlite3_bind_text16(stmt, index, text.utf16(), int(text.size() * 2),
                                   SQLITE_TRANSIENT);
    }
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
    int rc = SQLITE_OK;
    for (int i = 0; i < params.size() && rc == SQLITE_OK; ++i)
        rc = bindValue(m_stmt, i + 1, params.at(i));
    if (rc == SQLITE_OK)
        rc = sqlite3_step(m_stmt);
    if (rc != SQLITE_DONE && rc != SQLITE_ROW) {
        m_failures.append({index, QString::fromUtf8(sqlite3_errmsg(m_handle))});
        // Errors beyond the row (a full disk, a busy database) undo the transaction itself.
        if (m_inTransaction && sqlite3_get_autocommit(m_handle))
            m_lost = true;
    }
    sqlite3_reset(m_stmt);
    sqlite3_clear_bindings(m_stmt);
}

QVector<TRowFailure> TSqliteRowWriter::flush()
{
    m_added = 0;
    return std::exchange(m_failures, {});
}

} // namespace tolvaren
