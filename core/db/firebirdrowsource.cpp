/*
 * Runs one SQL statement on a Qt connection's Firebird attachment through the C API and hands its
 * rows out as QVariants. Construction starts a transaction of its own, asks the server for the
 * attachment's character set, then encodes, prepares and executes the statement. Each next()
 * fetches into buffers that describeColumns() bound to the output descriptor, and value() converts
 * from those same buffers, so a value must be read before the next fetch. Blobs are read on demand
 * inside the same transaction, which stays open until the source is destroyed.
 */
#include "common/error.h"
#include "db/firebirdapi.h"
#include "db/rowsource.h"
#include "format/exactdecimal.h"

#include <QDateTime>
#include <QSqlField>
#include <QSqlRecord>
#include <QStringDecoder>
#include <QStringEncoder>

#include <cstring>
#include <iconv.h>
#include <ibase.h>
#include <vector>

namespace tolvaren {
namespace {

// Compared with the low byte of a text column's subtype; such columns hold raw bytes and are never
// decoded.
constexpr int OctetsCharSet = 1;

// Texts of the attachment's character set. UTF8 and ISO8859_1 are decoded by Qt; the others
// through iconv under their usual names.
class Codec
{
public:
    Codec() = default;
    // Trimming matters because the name comes from a blank-padded system column; an empty name
    // counts as NONE.
    explicit Codec(const QString &firebirdName) : m_name(firebirdName.trimmed().toUpper())
    {
        if (m_name == QLatin1String("UTF8") || m_name == QLatin1String("UNICODE_FSS"))
            m_kind = Kind::Utf8;
        else if (m_name == QLatin1String("ISO8859_1"))
            m_kind = Kind::Latin1;
        else if (m_name == QLatin1String("NONE") || m_name.isEmpty())
            m_kind = Kind::None;
        else
            m_kind = Kind::Iconv;
    }

    QString decode(const char *data, qsizetype size) const
    {
        switch (m_kind) {
        case Kind::Latin1:
            return QString::fromLatin1(data, size);
        case Kind::Iconv:
            // When iconv lacks the character set or rejects the bytes, Latin-1 still gives one
            // character per byte, so decoding never fails.
            if (const auto text = convert(data, size, "UTF-8", iconvName().constData()))
                return QString::fromUtf8(*text);
            return QString::fromLatin1(data, size);
        case Kind::None: {
            // Bytes of unknown meaning: UTF-8 where they are valid UTF-8.
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            QString text = utf8.decode(QByteArrayView(data, size));
            return utf8.hasError() ? QString::fromLatin1(data, size) : text;
        }
        case Kind::Utf8:
            break;
        }
        return QString::fromUtf8(data, size);
    }

    QByteArray encode(const QString &text) const
    {
        switch (m_kind) {
        case Kind::Latin1:
            return text.toLatin1();
        case Kind::Iconv: {
            const QByteArray utf8 = text.toUtf8();
            if (const auto bytes =
                    convert(utf8.constData(), utf8.size(), iconvName().constData(), "UTF-8"))
                return *bytes;
            return utf8;
        }
        default:
            return text.toUtf8();
        }
    }

private:
    enum class Kind { Utf8, Latin1, None, Iconv };

    // Maps Firebird names to iconv's: WIN1252 gives CP1252, DOS850 gives CP850, ISO8859_2 gives
    // ISO-8859-2 and KOI8R gives KOI8-R. Other names pass unchanged.
    QByteArray iconvName() const
    {
        QString name = m_name;
        if (name.startsWith(QLatin1String("WIN")))
            name = QLatin1String("CP") + name.mid(3);
        else if (name.startsWith(QLatin1String("DOS")))
            name = QLatin1String("CP") + name.mid(3);
        else if (name.startsWith(QLatin1String("ISO8859_")))
            name = QLatin1String("ISO-8859-") + name.mid(8);
        else if (name == QLatin1String("KOI8R") || name == QLatin1String("KOI8U"))
            name = QLatin1String("KOI8-") + name.right(1);
        return name.toLatin1();
    }

    static std::optional<QByteArray> convert(const char *data, qsizetype size, const char *to,
                                             const char *from)
    {
        iconv_t cd = iconv_open(to, from);
        if (cd == iconv_t(-1))
            return std::nullopt;
        // Four output bytes per input byte leave room for growth: 3 bytes of input get 16. If
        // iconv stops early for any reason, the whole conversion counts as failed and the caller
        // falls back.
        QByteArray out(size * 4 + 4, Qt::Uninitialized);
        char *in = const_cast<char *>(data);
        size_t inLeft = size_t(size);
        char *outPtr = out.data();
        size_t outLeft = size_t(out.size());
        const size_t result = iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        iconv_close(cd);
        if (result == size_t(-1))
            return std::nullopt;
        // outLeft counts the unused tail, so only the bytes written remain.
        out.truncate(out.size() - qsizetype(outLeft));
        return out;
    }

    QString m_name;
    Kind m_kind = Kind::Utf8;
};

// "hh:mm:ss.zzz" or, when the tenth of a millisecond is not zero, the text with four digits:
// Firebird keeps 1/10000 s and QTime only milliseconds.
QVariant firebirdTime(ISC_TIME time)
{
    // 123456 units give 12345 ms and a remainder of 6, hence the text "00:00:12.3456"; 123450 has
    // no remainder and stays a QTime.
    const QTime t = QTime::fromMSecsSinceStartOfDay(int(time / 10));
    if (time % 10 == 0)
        return t;
    return t.toString(QStringLiteral("hh:mm:ss.zzz")) + QString::number(time % 10);
}

// Firebird stores dates as a signed count of days from this one, so 1 means 18 November 1858.
const QDate &firebirdEpoch()
{
    static const QDate epoch(1858, 11, 17);
    return epoch;
}


class FirebirdSource final : public TRowReader::Source
{
public:
    FirebirdSource(const QSqlDatabase &db, unsigned handle, const QString &sql)
        : m_db(db), m_api(firebirdApi()), m_handle(handle)
    {
        // Read committed with record versions reads the last committed version of a row instead of
        // waiting for a pending change; wait applies to conflicting writes.
        static const char tpb[] = {isc_tpb_version3, isc_tpb_write, isc_tpb_read_committed,
                                   isc_tpb_rec_version, isc_tpb_wait};
        if (m_api.startTransaction(m_status, &m_transaction, 1, &m_handle, short(sizeof tpb),
                                   tpb))
            fail();
        try {
            // Must come before the caller's statement, whose text is encoded with the codec found
            // here.
            readCharacterSet();
            open(m_codec.encode(sql));
        } catch (...) {
            // A throwing constructor never reaches the destructor, so the statement and
            // transaction are released here, with a rollback.
            close(false);
            throw;
        }
    }

    ~FirebirdSource() override { close(true); }

    bool next() override
    {
        if (!m_cursor)
            return false;
        const ISC_STATUS result = m_api.fetch(m_status, &m_statement, SQL_DIALECT_V6, m_out);
        if (result == 0)
            return true;
        // Cleared before the result is judged, so after the end or an error further calls return
        // false without fetching again. 100 is the API's code for no more rows.
        m_cursor = false;
        if (result != 100)
            fail();
        return false;
    }

    bool isNull(int column) const override
    {
        const XSQLVAR &v = m_out->sqlvar[column];
        // The low bit of sqltype marks a nullable column; the indicator means something only when
        // it is set.
        return (v.sqltype & 1) && *v.sqlind == -1;
    }

    QVariant value(int column) const override
    {
        const XSQLVAR &v = m_out->sqlvar[column];
        const Column &c = m_columns.at(column);
        // After the last row the buffers are stale, so every column reads as a null that still
        // carries its type.
        if (!m_cursor || isNull(column))
            return QVariant(c.type, nullptr);
        const char *data = v.sqldata;
        switch (v.sqltype & ~1) {
        case SQL_TEXT:
            if (c.octets)
                return QByteArray(data, v.sqllen);
            return fixedText(data, v.sqllen);
        case SQL_VARYING: {
            // A VARCHAR buffer starts with a two-byte length and the text follows; memcpy reads it
            // without assuming alignment.
            short length = 0;
            std::memcpy(&length, data, sizeof length);
            if (c.octets)
                return QByteArray(data + 2, length);
            return m_codec.decode(data + 2, length);
        }
        case SQL_SHORT:
            return scaled(qint64(*reinterpret_cast<const ISC_SHORT *>(data)), v.sqlscale, false);
        case SQL_LONG:
            return scaled(qint64(*reinterpret_cast<const ISC_LONG *>(data)), v.sqlscale, false);
        case SQL_INT64:
            return scaled(qint64(*reinterpret_cast<const ISC_INT64 *>(data)), v.sqlscale, true);
        case SQL_FLOAT:
            return double(*reinterpret_cast<const float *>(data));
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return *reinterpret_cast<const double *>(data);
        case SQL_TIMESTAMP: {
            const auto *ts = reinterpret_cast<const ISC_TIMESTAMP *>(data);
            const QDate date = firebirdEpoch().addDays(ts->timestamp_date);
            const QVariant time = firebirdTime(ts->timestamp_time);
            // A QVariant holding text means the time has a digit that QTime cannot keep, so the
            // whole timestamp is returned as text, such as "2024-01-31 00:00:12.3456". UTC keeps
            // the stored clock time free of daylight-saving gaps.
            if (time.typeId() == QMetaType::QTime)
                return QDateTime(date, time.toTime(), Qt::UTC);
            return date.toString(Qt::ISODate) + QLatin1Char(' ') + time.toString();
        }
        case SQL_TYPE_DATE:
            return firebirdEpoch().addDays(*reinterpret_cast<const ISC_DATE *>(data));
        case SQL_TYPE_TIME:
            return firebirdTime(*reinterpret_cast<const ISC_TIME *>(data));
        case SQL_BOOLEAN:
            return *reinterpret_cast<const unsigned char *>(data) != 0;
        case SQL_BLOB: {
            // The row holds only the blob's id; the contents take further calls to the server.
            const QByteArray bytes = readBlob(*reinterpret_cast<const ISC_QUAD *>(data));
            if (v.sqlsubtype == 1)
                return m_codec.decode(bytes.constData(), bytes.size());
            return bytes;
        }
        default:
            // Arrays and types of later servers: never a NULL in place of the value.
            throw Error(QStringLiteral("A coluna %1 tem um tipo que não pode ser lido (%2).")
                            .arg(names.value(column))
                            .arg(v.sqltype & ~1));
        }
    }

    QSqlRecord record() const override { return m_record; }
    bool movable() const override { return true; }

private:
    struct Column
    {
        QMetaType type;
        bool octets = false;
    };

    [[noreturn]] void fail() const { throw Error(firebirdStatusText(m_status).replace(QLatin1Char('\n'), QLatin1Char(' ')).trimmed()); }

    // CHAR(n) arrives padded to n times the bytes of a character; it keeps n characters.
    QString fixedText(const char *data, qsizetype size) const
    {
        QString text = m_codec.decode(data, size);
        // A CHAR(5) in a four-byte character set arrives as 20 bytes: "abc" and 17 blanks decode
        // to 20 characters and are cut to 5.
        const qsizetype chars = size / qMax(1, m_bytesPerChar);
        if (m_bytesPerChar > 1 && text.size() > chars)
            text.truncate(chars);
        return text;
    }

    // Whole numbers as the Qt driver gives them; NUMERIC and DECIMAL as exact text.
    static QVariant scaled(qint64 value, short scale, bool wide)
    {
        // Firebird's scale is a negative power of ten: 12345 with scale -2 is 123.45, so the count
        // of decimals passed on is 2.
        if (scale < 0)
            return scaledIntegerText(value, -scale);
        if (wide)
            return QVariant(qlonglong(value));
        return QVariant(int(value));
    }

    QByteArray readBlob(ISC_QUAD id) const
    {
        isc_blob_handle blob = 0;
        if (m_api.openBlob(m_status, &m_handle, &m_transaction, &blob, &id, 0, nullptr))
            fail();
        QByteArray bytes;
        char buffer[32768];
        for (;;) {
            unsigned short length = 0;
            const ISC_STATUS result =
                m_api.getSegment(m_status, &blob, &length, sizeof buffer, buffer);
            // isc_segment means the buffer filled before the segment ended; its bytes are valid
            // and the next call brings the rest, so it is handled like success.
            if (result != 0 && result != isc_segment) {
                if (result == isc_segstr_eof)
                    break;
                // Closing writes to a separate status array, so fail() still reports the read
                // error.
                ISC_STATUS_ARRAY ignored;
                m_api.closeBlob(ignored, &blob);
                fail();
            }
            bytes.append(buffer, length);
        }
        m_api.closeBlob(m_status, &blob);
        return bytes;
    }

    // The character set the server sends texts in, which may differ from what the
    // connection asked for.
    void readCharacterSet()
    {
        // This query runs through the same open(), next() and value() as the caller's, while
        // m_codec is still NONE; the names it reads are plain ASCII.
        open(QByteArrayLiteral(
            "SELECT CS.RDB$CHARACTER_SET_NAME, CS.RDB$BYTES_PER_CHARACTER "
            "FROM MON$ATTACHMENTS A JOIN RDB$CHARACTER_SETS CS "
            "ON CS.RDB$CHARACTER_SET_ID = A.MON$CHARACTER_SET_ID "
            "WHERE A.MON$ATTACHMENT_ID = CURRENT_CONNECTION"));
        Codec codec(QStringLiteral("NONE"));
        int bytes = 1;
        if (next()) {
            // Kept in a local until the statement is closed, so that both columns are read under
            // the same codec. Without a row, NONE and one byte per character remain.
            codec = Codec(value(0).toString());
            bytes = value(1).toInt();
        }
        while (next()) {
        }
        // Releases the statement handle so that the next open() can allocate a new one.
        closeStatement();
        m_codec = codec;
        m_bytesPerChar = qMax(1, bytes);
    }

    void open(const QByteArray &sql)
    {
        // Room for one column is enough to learn the real count. With 5 columns, prepare sets sqld
        // to 5 against sqln 1, and the descriptor is rebuilt for 5 and described again.
        m_out = allocate(1);
        if (m_api.allocate(m_status, &m_handle, &m_statement))
            fail();
        if (m_api.prepare(m_status, &m_transaction, &m_statement, 0, sql.constData(),
                          SQL_DIALECT_V6, m_out))
            fail();
        if (m_out->sqld > m_out->sqln) {
            m_out = allocate(m_out->sqld);
            if (m_api.describe(m_status, &m_statement, 1, m_out))
                fail();
        }
        // Must precede the first fetch, which writes through the pointers set here.
        describeColumns();
        if (m_api.execute(m_status, &m_transaction, &m_statement, SQL_DIALECT_V6, nullptr))
            fail();
        // Output columns alone do not prove there is a cursor: INSERT ... RETURNING has them too.
        // Other statements are executed and then report no rows.
        m_cursor = m_out->sqld > 0 && isSelect();
    }

    bool isSelect()
    {
        const char item = isc_info_sql_stmt_type;
        char buffer[16] = {};
        if (m_api.sqlInfo(m_status, &m_statement, 1, &item, sizeof buffer, buffer))
            fail();
        if (buffer[0] != isc_info_sql_stmt_type)
            return false;
        // The reply is the item code, a two-byte length with the low byte first, then the value in
        // the same byte order. A length of 4 puts the value in buffer[3] to buffer[6].
        const int length = int(buffer[1]) | (int(buffer[2]) << 8);
        int type = 0;
        for (int i = 0; i < length && i < 4; ++i)
            type |= int(static_cast<unsigned char>(buffer[3 + i])) << (8 * i);
        return type == isc_info_sql_stmt_select || type == isc_info_sql_stmt_select_for_upd;
    }

    XSQLDA *allocate(int count)
    {
        // Replaces the memory behind m_out, so earlier descriptor pointers become invalid.
        // XSQLDA_LENGTH covers the header and count column entries; zeroing leaves unset fields
        // null.
        m_outMemory.assign(XSQLDA_LENGTH(count), 0);
        auto *sqlda = reinterpret_cast<XSQLDA *>(m_outMemory.data());
        sqlda->version = SQLDA_VERSION1;
        sqlda->sqln = short(count);
        return sqlda;
    }

    void describeColumns()
    {
        m_columns.clear();
        m_record = QSqlRecord();
        names.clear();
        // Both vectors get their final size before the loop, because the descriptor keeps raw
        // pointers into them; growing them later would leave those dangling.
        m_buffers.assign(size_t(m_out->sqld), {});
        m_indicators.assign(size_t(m_out->sqld), 0);
        for (int i = 0; i < m_out->sqld; ++i) {
            XSQLVAR &v = m_out->sqlvar[i];
            // sqllen excludes the two-byte length in front of a VARCHAR, hence the 2; the other 8
            // are spare. A VARCHAR of 10 bytes gets 20.
            m_buffers[size_t(i)].assign(size_t(v.sqllen) + 2 + 8, 0);
            v.sqldata = m_buffers[size_t(i)].data();
            v.sqlind = &m_indicators[size_t(i)];

            Column column;
            const int type = v.sqltype & ~1;
            // For text columns the low byte of the subtype is the character set and the high byte
            // the collation, so the collation is masked off.
            column.octets =
                (type == SQL_TEXT || type == SQL_VARYING) && (v.sqlsubtype & 0xff) == OctetsCharSet;
            column.type = metaType(v, column.octets);
            m_columns.append(column);

            const QString name = m_codec.decode(v.aliasname, v.aliasname_length);
            names.append(name);
            QSqlField field(name, column.type, m_codec.decode(v.relname, v.relname_length));
            field.setLength(v.sqllen);
            // Turns the scale into a count of decimals: -2 becomes 2.
            field.setPrecision(-v.sqlscale);
            field.setSqlType(v.sqltype);
            field.setRequired(!(v.sqltype & 1));
            m_record.append(field);
        }
    }

    // Keep in step with value(): these types go into the record and into typed nulls. Times with a
    // tenth of a millisecond are the exception, since value() returns them as text under a time or
    // timestamp column.
    static QMetaType metaType(const XSQLVAR &v, bool octets)
    {
        switch (v.sqltype & ~1) {
        case SQL_TEXT:
        case SQL_VARYING:
            return QMetaType(octets ? QMetaType::QByteArray : QMetaType::QString);
        case SQL_SHORT:
        case SQL_LONG:
            return QMetaType(v.sqlscale < 0 ? QMetaType::QString : QMetaType::Int);
        case SQL_INT64:
            return QMetaType(v.sqlscale < 0 ? QMetaType::QString : QMetaType::LongLong);
        case SQL_FLOAT:
        case SQL_DOUBLE:
        case SQL_D_FLOAT:
            return QMetaType(QMetaType::Double);
        case SQL_TIMESTAMP:
            return QMetaType(QMetaType::QDateTime);
        case SQL_TYPE_DATE:
            return QMetaType(QMetaType::QDate);
        case SQL_TYPE_TIME:
            return QMetaType(QMetaType::QTime);
        case SQL_BOOLEAN:
            return QMetaType(QMetaType::Bool);
        case SQL_BLOB:
            return QMetaType(v.sqlsubtype == 1 ? QMetaType::QString : QMetaType::QByteArray);
        default:
            return QMetaType(QMetaType::QString);
        }
    }

    // Also runs between the character set query and the caller's. Errors go to a local array, so
    // m_status keeps the one that may be about to be reported.
    void closeStatement()
    {
        if (m_statement) {
            ISC_STATUS_ARRAY ignored;
            m_api.freeStatement(ignored, &m_statement, DSQL_drop);
            m_statement = 0;
        }
        m_cursor = false;
    }

    void close(bool commit)
    {
        closeStatement();
        if (m_transaction) {
            ISC_STATUS_ARRAY ignored;
            // A failed commit leaves the transaction active, so it falls through to the rollback.
            // Zeroing the handle makes a second close() harmless.
            if (!commit || m_api.commit(ignored, &m_transaction))
                m_api.rollback(ignored, &m_transaction);
            m_transaction = 0;
        }
    }

    QSqlDatabase m_db; // keeps the driver and its attachment alive
    const FirebirdApi &m_api;
    // Borrowed from the driver and never detached here. It is mutable, like the transaction and
    // status, because the API takes their addresses even when a const value() reads a blob.
    mutable isc_db_handle m_handle;
    mutable isc_tr_handle m_transaction = 0;
    isc_stmt_handle m_statement = 0;
    mutable ISC_STATUS_ARRAY m_status = {};
    // Raw storage for the descriptor that m_out points to; the column data lives apart, in
    // m_buffers and m_indicators.
    std::vector<char> m_outMemory;
    XSQLDA *m_out = nullptr;
    std::vector<std::vector<char>> m_buffers;
    std::vector<short> m_indicators;
    bool m_cursor = false;
    Codec m_codec{QStringLiteral("NONE")};
    int m_bytesPerChar = 1;
    QList<Column> m_columns;
    QSqlRecord m_record;
};

} // namespace

// The handle must be the attachment of db's own driver, since holding db is what keeps it open.
// The statement has already been executed on return, and failures arrive as Error.
std::unique_ptr<TRowReader::Source> makeFirebirdSource(const QSqlDatabase &db, unsigned handle,
                                                       const QString &sql)
{
    return std::make_unique<FirebirdSource>(db, handle, sql);
}

} // namespace tolvaren
