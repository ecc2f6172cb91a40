#include "run/firebirdwriter.h"

#include "run/valuetext.h"

#include "common/error.h"
#include "db/firebirdapi.h"
#include "dml/valueconversion.h"

#include <QDateTime>
#include <QSqlDriver>
#include <QStringEncoder>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ibase.h>

namespace tolvaren {

namespace {

const short Utf8 = 4;
const short Octets = 1;
// Rows of the many-row insert: as many as its message takes, up to this many; the rest of a
// flush goes in blocks of the small size.
const int MaxBlockRows = 64;
const int SmallBlockRows = 8;
const int MaxMessageBytes = 60000;

// A value as the text the engine reads for any column type; `charset` gets the character
// set the text is in.
QByteArray firebirdText(const QVariant &v, short &charset)
{
    charset = Utf8;
    switch (v.typeId()) {
    case QMetaType::Bool:
        return v.toBool() ? QByteArrayLiteral("TRUE") : QByteArrayLiteral("FALSE");
    case QMetaType::Float:
    case QMetaType::Double: {
        const double d = v.toDouble();
        char buffer[32];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, d);
        return QByteArray(buffer, int(r.ptr - buffer));
    }
    case QMetaType::QByteArray:
        charset = Octets;
        return v.toByteArray();
    case QMetaType::QDate:
        return IsoDateText(v.toDate());
    case QMetaType::QTime:
        return IsoTimeText(v.toTime(), true);
    case QMetaType::QDateTime: {
        // The engine's timestamps carry no zone: the value as its clock reads.
        const QDateTime dt = v.toDateTime();
        return IsoDateText(dt.date()) + ' ' + IsoTimeText(dt.time(), true);
    }
    default:
        return v.toString().toUtf8();
    }
}

// Dates count days from the engine's epoch, 17 November 1858 (both calendars proleptic
// Gregorian); times count ten-thousandths of a second.
ISC_DATE engineDate(const QDate &date)
{
    return ISC_DATE(date.toJulianDay() - 2400001);
}

ISC_TIME engineTime(const QTime &time)
{
    return ISC_TIME(time.msecsSinceStartOfDay()) * 10;
}

bool engineYear(const QDate &date)
{
    return date.isValid() && date.year() >= 1 && date.year() <= 9999;
}

// Points `var` at `buffer` holding one value of a fixed-size native type.
template <typename T> void putNative(XSQLVAR &var, short type, const T &value, QByteArray &buffer)
{
    buffer.resize(sizeof(T));
    std::memcpy(buffer.data(), &value, sizeof(T));
    var.sqltype = short(type | 1);
    var.sqlsubtype = 0;
    var.sqlscale = 0;
    var.sqllen = short(sizeof(T));
    var.sqldata = buffer.data();
}

// The native handle of a Qt Firebird connection (an unsigned integer on 64-bit systems).
bool attachmentOf(const QSqlDatabase &db, unsigned int &handle)
{
    if (!db.isValid() || db.driverName() != QLatin1String("QIBASE") || !db.driver())
        return false;
    const QVariant h = db.driver()->handle();
    if (!h.isValid() || !h.constData() || h.metaType().sizeOf() != sizeof(unsigned int))
        return false;
    handle = *static_cast<const unsigned int *>(h.constData());
    return handle != 0;
}

XSQLDA *sqlda(std::vector<char> &storage)
{
    return reinterpret_cast<XSQLDA *>(storage.data());
}

} // namespace

std::unique_ptr<TFirebirdRowWriter> TFirebirdRowWriter::create(QSqlDatabase target,
                                                               const TRunStatement &statement)
{
    unsigned int attachment = 0;
    if (!attachmentOf(target, attachment))
        return nullptr;
    const FirebirdApi *api = nullptr;
    try {
        api = &firebirdApi();
    } catch (const Error &) {
        return nullptr;
    }
    return std::unique_ptr<TFirebirdRowWriter>(
        new TFirebirdRowWriter(target, *api, attachment, statement));
}

TFirebirdRowWriter::TFirebirdRowWriter(QSqlDatabase target, const FirebirdApi &api,
                                       unsigned int db, const TRunStatement &statement)
    : m_db(target), m_api(api), m_attachment(db), m_row(statement),
      m_identity(IsIdentityStatement(statement)), m_status(20, 0)
{
}

TFirebirdRowWriter::~TFirebirdRowWriter()
{
    rollback();
    ISC_STATUS *status = reinterpret_cast<ISC_STATUS *>(m_status.data());
    for (unsigned int *handle : {&m_statement, &m_block.handle, &m_smallBlock.handle})
        if (*handle)
            m_api.freeStatement(status, handle, DSQL_drop);
}

QString TFirebirdRowWriter::statusText() const
{
    // One line: it ends up inside the row's failure line.
    return firebirdStatusText(reinterpret_cast<const ISC_STATUS *>(m_status.data()))
        .replace(QLatin1Char('\n'), QLatin1Char(' '))
        .trimmed();
}

void TFirebirdRowWriter::begin()
{
    if (m_transaction)
        return;
    static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                               isc_tpb_rec_version, isc_tpb_wait};
    struct
    {
        unsigned int *db;
        int length;
        const char *tpb;
    } teb{&m_attachment, int(sizeof tpb), tpb};
    ISC_STATUS *status = reinterpret_cast<ISC_STATUS *>(m_status.data());
    if (m_api.startMultiple(status, &m_transaction, 1, &teb)) {
        m_transaction = 0;
        throw Error(statusText());
    }
}

void TFirebirdRowWriter::commit()
{
    if (!m_transaction)
        return;
    ISC_STATUS *status = reinterpret_cast<ISC_STATUS *>(m_status.data());
    if (m_api.commit(status, &m_transaction)) {
        const QString message = statusText();
        // A refused commit must still end the transaction.
        m_api.rollback(status, &m_transaction);
        m_transaction = 0;
        throw Error(message);
    }
    m_transaction = 0;
}

void TFirebirdRowWriter::rollback()
{
    m_failures.clear();
    m_rows.clear();
    m_indexes.clear();
    m_added = 0;
    if (!m_transaction)
        return;
    m_api.rollback(reinterpret_cast<ISC_STATUS *>(m_status.data()), &m_transaction);
    m_transaction = 0;
}

void TFirebirdRowWriter::prepare()
{
    if (m_statement)
        return;
    ISC_STATUS *status = reinterpret_cast<ISC_STATUS *>(m_status.data());
    if (m_api.allocate(status, &m_attachment, &m_statement))
        throw Error(statusText());
    const QByteArray sql = m_row.preparedSql().toUtf8();
    if (m_api.prepare(status, &m_transaction, &m_statement, 0, sql.constData(), 3, nullptr)) {
        const QString message = statusText();
        m_api.freeStatement(status, &m_statement, DSQL_drop);
        m_statement = 0;
        throw Error(message);
    }
    int count = 1;
    for (int pass = 0; pass < 2; ++pass) {
        m_sqlda.assign(XSQLDA_LENGTH(count), 0);
        sqlda(m_sqlda)->version = SQLDA_VERSION1;
        sqlda(m_sqlda)->sqln = short(count);
        if (m_api.describeBind(status, &m_statement, 1, sqlda(m_sqlda)))
            throw Error(statusText());
        if (sqlda(m_sqlda)->sqld <= count)
            break;
        count = sqlda(m_sqlda)->sqld;
    }
    const int n = sqlda(m_sqlda)->sqld;
    m_columns.resize(size_t(n));
    m_buffers.resize(size_t(n));
    m_indicators.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        const XSQLVAR &var = sqlda(m_sqlda)->sqlvar[i];
        m_columns[size_t(i)] = {short(var.sqltype & ~1), var.sqlsubtype, var.sqlscale, var.sqllen};
    }
    // The largest block the engine takes; the rest of a flush goes a few rows at a time.
    for (int rows = MaxBlockRows; rows >= 2 && !prepareBlock(m_block, rows); rows /= 2) {
    }
    if (m_block.rows > SmallBlockRows)
        prepareBlock(m_smallBlock, SmallBlockRows);
}

bool TFirebirdRowWriter::putBlob(const QByteArray &bytes, short subType, void *quad,
                                 QString &message)
{
    ISC_STATUS *status = reinterpret_cast<ISC_STATUS *>(m_status.data());
    isc_blob_handle blob = 0;
    const char bpb[] = {
        isc_bpb_version1, isc_bpb_type,        1, isc_bpb_type_stream, isc_bpb_source_type, 1,
        char(subType),    isc_bpb_target_type, 1, char(subType)};
    if (m_api.createBlob(status, &m_attachment, &m_transaction, &blob,
                         static_cast<ISC_QUAD *>(quad), short(sizeof bpb), bpb)) {
        message = statusText();
        return false;
    }
    for (qsizetype at = 0; at < bytes.size(); at += 32768) {
        const qsizetype size = qMin<qsizetype>(32768, bytes.size() - at);
        if (m_api.putSegment(status, &blob, (unsigned short)size, bytes.constData() + at)) {
            message = statusText();
            m_api.closeBlob(status, &blob);
            return false;
        }
    }
    if (m_api.closeBlob(status, &blob)) {
        message = statusText();
        return false;
    }
    return true;
}

bool TFirebirdRowWriter::bind(void *varPointer, const Column &column, const QVariant &v,
                              QByteArray &buffer, short &indicator, QString &message)
{
    XSQLVAR &var = *static_cast<XSQLVAR *>(varPointer);
    var.sqlind = &indicator;
    if (v.isNull()) {
        // The column's own form, with room for its value.
        indicator = -1;
        buffer.resize(qMax<qsizetype>(column.length, 0) + 2);
        var.sqltype = short(column.type | 1);
        var.sqlsubtype = column.subType;
        var.sqlscale = column.scale;
        var.sqllen = column.length;
        var.sqldata = buffer.data();
        return true;
    }
    indicator = 0;
    if (column.type == SQL_BLOB) {
        var.sqltype = SQL_BLOB | 1;
        var.sqlsubtype = column.subType;
        var.sqlscale = 0;
        var.sqllen = sizeof(ISC_QUAD);
        buffer.resize(sizeof(ISC_QUAD));
        const QByteArray bytes =
            v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
        if (!putBlob(bytes, column.subType, buffer.data(), message))
            return false;
        var.sqldata = buffer.data();
        return true;
    }
    // Values of the column's own family go in their native form: nothing for the engine to
    // parse, nothing that could come out different.
    const int typeId = v.typeId();
    switch (column.type) {
    case SQL_SHORT:
    case SQL_LONG:
    case SQL_INT64:
        // Unsigned 64-bit values beyond a signed one go as text: the engine refuses them.
        if (isIntegerValue(v) && ((typeId != QMetaType::ULongLong && typeId != QMetaType::ULong) ||
                                  v.toULongLong() <= quint64(std::numeric_limits<qint64>::max()))) {
            putNative(var, SQL_INT64, ISC_INT64(v.toLongLong()), buffer);
            return true;
        }
        break;
    case SQL_DOUBLE:
    case SQL_FLOAT:
        if (typeId == QMetaType::Double || typeId == QMetaType::Float) {
            putNative(var, SQL_DOUBLE, v.toDouble(), buffer);
            return true;
        }
        break;
    case SQL_TIMESTAMP:
        if (typeId == QMetaType::QDateTime) {
            // The engine's timestamps carry no zone: the value as its clock reads.
            const QDateTime &dt = *static_cast<const QDateTime *>(v.constData());
            const QDate date = dt.date();
            if (!engineYear(date))
                break;
            const ISC_TIMESTAMP stamp{engineDate(date), engineTime(dt.time())};
            putNative(var, SQL_TIMESTAMP, stamp, buffer);
            return true;
        }
        break;
    case SQL_TYPE_DATE:
        if (typeId == QMetaType::QDate && engineYear(v.toDate())) {
            putNative(var, SQL_TYPE_DATE, engineDate(v.toDate()), buffer);
            return true;
        }
        break;
    case SQL_TYPE_TIME:
        if (typeId == QMetaType::QTime && v.toTime().isValid()) {
            putNative(var, SQL_TYPE_TIME, engineTime(v.toTime()), buffer);
            return true;
        }
        break;
    case SQL_BOOLEAN:
        if (typeId == QMetaType::Bool) {
            putNative(var, SQL_BOOLEAN, FB_BOOLEAN(v.toBool() ? 1 : 0), buffer);
            return true;
        }
        break;
    default:
        break;
    }
    short charset = Utf8;
    qsizetype size = 0;
    if (typeId == QMetaType::QString) {
        // Written straight after the length word, into storage kept from row to row.
        const QString &text = *static_cast<const QString *>(v.constData());
        if (buffer.size() < text.size() * 3 + 2)
            buffer.resize(text.size() * 3 + 2);
        QStringEncoder encoder(QStringEncoder::Utf8);
        size = encoder.appendToBuffer(buffer.data() + 2, text) - (buffer.constData() + 2);
    } else {
        const QByteArray text = firebirdText(v, charset);
        size = text.size();
        if (size <= 32765) {
            buffer.resize(size + 2);
            std::memcpy(buffer.data() + 2, text.constData(), size_t(size));
        }
    }
    if (size > 32765) {
        message = QStringLiteral("Valor com %1 bytes maior que o permitido pelo campo.").arg(size);
        return false;
    }
    const unsigned short length = (unsigned short)size;
    std::memcpy(buffer.data(), &length, 2);
    var.sqltype = SQL_VARYING | 1;
    var.sqlsubtype = charset;
    var.sqlscale = 0;
    var.sqllen = short(size);
    var.sqldata = buffer.data();
    return true;
}

QString TFirebirdRowWriter::execute(const QVariantList &params)
{
    XSQLDA *da = sqlda(m_sqlda);
    const int n = da->sqld;
    if (params.size() != n)
        return QStringLiteral("Número de parâmetros diferente do comando (%1 de %2).")
            .arg(params.size())
            .arg(n);
    QString message;
    for (int i = 0; i < n; ++i) {
        if (!bind(&da->sqlvar[i], m_columns[size_t(i)], params.at(i), m_buffers[size_t(i)],
                  m_indicators[size_t(i)], message))
            return message;
    }
    ISC_STATUS *status = reinterpret_cast<ISC_STATUS *>(m_status.data());
    if (m_api.execute(status, &m_transaction, &m_statement, 1, da)) {
        const ISC_STATUS code = status[1];
        // Network and shutdown errors: the attachment is gone.
        if (code == 335544721 || code == 335544741 || code == 335544528 || code == 335545005 ||
            code == 335544726 || code == 335544727)
            m_lost = true;
        return statusText();
    }
    return {};
}

// The many-row form: "EXECUTE BLOCK (P0 <type> = ?, ...) AS BEGIN <insert>; ... END", each
// parameter of its column's own type (texts as UTF-8 texts of the column's length), so the
// block takes the same values the single-row insert takes. False when the statement has no
// such form or the engine refuses it; the rows then go one by one.
bool TFirebirdRowWriter::prepareBlock(Block &block, int rows)
{
    block.rows = 0;
    const int n = int(m_columns.size());
    if (n == 0 || !m_row.isPlainInsert() || !m_identity)
        return false;
    QStringList types;
    int rowBytes = 0;
    for (const Column &c : m_columns) {
        QString type;
        int bytes = 8;
        switch (c.type) {
        case SQL_SHORT:
        case SQL_LONG:
        case SQL_INT64:
            type = c.scale < 0           ? QStringLiteral("NUMERIC(18, %1)").arg(-c.scale)
                   : c.type == SQL_SHORT ? QStringLiteral("SMALLINT")
                   : c.type == SQL_LONG  ? QStringLiteral("INTEGER")
                                         : QStringLiteral("BIGINT");
            break;
        case SQL_DOUBLE:
            type = QStringLiteral("DOUBLE PRECISION");
            break;
        case SQL_FLOAT:
            type = QStringLiteral("FLOAT");
            break;
        case SQL_TIMESTAMP:
            type = QStringLiteral("TIMESTAMP");
            break;
        case SQL_TYPE_DATE:
            type = QStringLiteral("DATE");
            break;
        case SQL_TYPE_TIME:
            type = QStringLiteral("TIME");
            break;
        case SQL_BOOLEAN:
            type = QStringLiteral("BOOLEAN");
            break;
        case SQL_BLOB:
            return false;
        default: {
            // As long as the column's longest text (characters, whatever its character set),
            // or a number's or a date's.
            int characters = 40;
            if (c.type == SQL_VARYING || c.type == SQL_TEXT) {
                const int charset = c.subType & 0xff;
                const int bytesPerCharacter = charset == Utf8 ? 4 : charset == 3 ? 3 : 1;
                characters = qMax(1, c.length / bytesPerCharacter);
            }
            type = QStringLiteral("VARCHAR(%1) CHARACTER SET UTF8").arg(characters);
            bytes = characters * 4 + 2;
            break;
        }
        }
        types.append(type);
        rowBytes += bytes + 4; // alignment and the null flag
    }
    // The engine's limits: a message of at most 64 kB, a statement text of at most 64 kB.
    rows = qMin(rows, MaxMessageBytes / qMax(1, rowBytes));
    if (rows < 2)
        return false;
    const QStringList pieces = SplitAtPlaceholders(m_row.preparedSql());
    QString declarations, body;
    int number = 0;
    for (int r = 0; r < rows; ++r) {
        body += pieces.first();
        for (int i = 1; i < pieces.size(); ++i) {
            declarations += (number ? QStringLiteral(", P") : QStringLiteral("P")) +
                            QString::number(number) + u' ' + types.value(i - 1) +
                            QStringLiteral(" = ?");
            body += QStringLiteral(":P") + QString::number(number++) + pieces.at(i);
        }
        body += QStringLiteral("; ");
    }
    const QByteArray sql = (QStringLiteral("EXECUTE BLOCK (") + declarations +
                            QStringLiteral(") AS BEGIN ") + body + QStringLiteral("END"))
                               .toUtf8();
    if (sql.size() > MaxMessageBytes)
        return false;
    ISC_STATUS *status = reinterpret_cast<ISC_STATUS *>(m_status.data());
    if (m_api.allocate(status, &m_attachment, &block.handle))
        return false;
    const auto drop = [&] {
        m_api.freeStatement(status, &block.handle, DSQL_drop);
        block.handle = 0;
        return false;
    };
    if (m_api.prepare(status, &m_transaction, &block.handle, 0, sql.constData(), 3, nullptr))
        return drop();
    block.sqlda.assign(XSQLDA_LENGTH(number), 0);
    XSQLDA *da = sqlda(block.sqlda);
    da->version = SQLDA_VERSION1;
    da->sqln = short(number);
    if (m_api.describeBind(status, &block.handle, 1, da) || da->sqld != number)
        return drop();
    block.buffers.resize(size_t(number));
    block.indicators.resize(size_t(number));
    block.rows = rows;
    return true;
}

// Executes block.rows waiting rows from `first` as one block; false when the engine refused
// it (then none of them is written) or a value cannot go into a block.
bool TFirebirdRowWriter::executeBlock(Block &block, size_t first)
{
    XSQLDA *da = sqlda(block.sqlda);
    const int n = int(m_columns.size());
    QString message;
    for (int r = 0; r < block.rows; ++r) {
        const QVariantList &row = m_rows[first + size_t(r)];
        if (row.size() != n)
            return false;
        for (int i = 0; i < n; ++i) {
            const QVariant &v = row.at(i);
            // Bytes are no text: such a row goes on its own.
            if (v.typeId() == QMetaType::QByteArray)
                return false;
            const size_t at = size_t(r * n + i);
            if (!bind(&da->sqlvar[at], m_columns[size_t(i)], v, block.buffers[at],
                      block.indicators[at], message))
                return false;
        }
    }
    ISC_STATUS *status = reinterpret_cast<ISC_STATUS *>(m_status.data());
    return m_api.execute(status, &m_transaction, &block.handle, 1, da) == 0;
}

// Writes the waiting rows: whole blocks, then the rest a few at a time, and the rows of a
// refused block (or those too few for one) one by one.
void TFirebirdRowWriter::writeRows()
{
    size_t at = 0;
    while (at < m_rows.size()) {
        const size_t left = m_rows.size() - at;
        Block *block = m_block.rows > 0 && left >= size_t(m_block.rows)             ? &m_block
                       : m_smallBlock.rows > 0 && left >= size_t(m_smallBlock.rows) ? &m_smallBlock
                                                                                    : nullptr;
        if (block && executeBlock(*block, at)) {
            at += size_t(block->rows);
            continue;
        }
        const size_t end = block ? at + size_t(block->rows) : m_rows.size();
        for (; at < end; ++at) {
            const QString message = execute(m_rows[at]);
            if (!message.isEmpty())
                m_failures.append({m_indexes[at], message});
        }
    }
    m_rows.clear();
    m_indexes.clear();
}

void TFirebirdRowWriter::add(const QVariantList &values)
{
    const int index = m_added++;
    try {
        prepare();
        m_rows.push_back(m_identity ? values : m_row.parameters(values));
        m_indexes.push_back(index);
    } catch (const Error &error) {
        // Only this row fails: the rows waiting before it still go.
        m_failures.append({index, error.message()});
        return;
    }
    if (int(m_rows.size()) >= qMax(1, m_block.rows))
        writeRows();
}

QVector<TRowFailure> TFirebirdRowWriter::flush()
{
    writeRows();
    m_added = 0;
    std::sort(m_failures.begin(), m_failures.end(),
              [](const TRowFailure &a, const TRowFailure &b) { return a.index < b.index; });
    return std::exchange(m_failures, {});
}

} // namespace tolvaren
