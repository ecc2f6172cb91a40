#include "run/firebirdwriter.h"

#include "run/valuetext.h"

#include "common/error.h"

#include <QDateTime>
#include <QLibrary>
#include <QSqlDriver>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <ibase.h>

namespace tolvaren {

// The client library's entry points, resolved from the library the Qt driver has loaded.
struct TFirebirdApi
{
    decltype(&isc_start_multiple) startMultiple = nullptr;
    decltype(&isc_commit_transaction) commit = nullptr;
    decltype(&isc_rollback_transaction) rollback = nullptr;
    decltype(&isc_dsql_allocate_statement) allocate = nullptr;
    decltype(&isc_dsql_prepare) prepare = nullptr;
    decltype(&isc_dsql_describe_bind) describeBind = nullptr;
    decltype(&isc_dsql_execute) execute = nullptr;
    decltype(&isc_dsql_free_statement) free = nullptr;
    decltype(&isc_create_blob2) createBlob = nullptr;
    decltype(&isc_put_segment) putSegment = nullptr;
    decltype(&isc_close_blob) closeBlob = nullptr;
    decltype(&fb_interpret) interpret = nullptr;
    bool ok = false;

    static const TFirebirdApi &instance()
    {
        static const TFirebirdApi api = [] {
            TFirebirdApi a;
            QLibrary library(QStringLiteral("fbclient"), 2);
            if (!library.load())
                return a;
            const auto resolve = [&](auto &fn, const char *name) {
                fn = reinterpret_cast<std::remove_reference_t<decltype(fn)>>(library.resolve(name));
                return fn != nullptr;
            };
            a.ok = resolve(a.startMultiple, "isc_start_multiple") &&
                   resolve(a.commit, "isc_commit_transaction") &&
                   resolve(a.rollback, "isc_rollback_transaction") &&
                   resolve(a.allocate, "isc_dsql_allocate_statement") &&
                   resolve(a.prepare, "isc_dsql_prepare") &&
                   resolve(a.describeBind, "isc_dsql_describe_bind") &&
                   resolve(a.execute, "isc_dsql_execute") &&
                   resolve(a.free, "isc_dsql_free_statement") &&
                   resolve(a.createBlob, "isc_create_blob2") &&
                   resolve(a.putSegment, "isc_put_segment") &&
                   resolve(a.closeBlob, "isc_close_blob") && resolve(a.interpret, "fb_interpret");
            return a;
        }();
        return api;
    }
};

namespace {

const short Utf8 = 4;
const short Octets = 1;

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
    const TFirebirdApi &api = TFirebirdApi::instance();
    unsigned int attachment = 0;
    if (!api.ok || !attachmentOf(target, attachment))
        return nullptr;
    return std::unique_ptr<TFirebirdRowWriter>(
        new TFirebirdRowWriter(target, api, attachment, statement));
}

TFirebirdRowWriter::TFirebirdRowWriter(QSqlDatabase target, const TFirebirdApi &api,
                                       unsigned int db, const TRunStatement &statement)
    : m_db(target), m_api(api), m_attachment(db), m_row(statement),
      m_identity(IsIdentityStatement(statement)), m_status(20, 0)
{
}

TFirebirdRowWriter::~TFirebirdRowWriter()
{
    rollback();
    if (m_statement)
        m_api.free(reinterpret_cast<ISC_STATUS *>(m_status.data()), &m_statement, DSQL_drop);
    if (m_block)
        m_api.free(reinterpret_cast<ISC_STATUS *>(m_status.data()), &m_block, DSQL_drop);
}

QString TFirebirdRowWriter::statusText() const
{
    QStringList parts;
    const ISC_STATUS *vector = reinterpret_cast<const ISC_STATUS *>(m_status.data());
    char buffer[1024];
    while (m_api.interpret(buffer, sizeof buffer, &vector) > 0)
        parts.append(QString::fromUtf8(buffer));
    return parts.join(QLatin1Char(' ')).trimmed();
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
        m_api.free(status, &m_statement, DSQL_drop);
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
    m_types.resize(size_t(n));
    m_subTypes.resize(size_t(n));
    m_buffers.resize(size_t(n));
    m_indicators.resize(size_t(n));
    for (int i = 0; i < n; ++i) {
        XSQLVAR &var = sqlda(m_sqlda)->sqlvar[i];
        m_types[size_t(i)] = short(var.sqltype & ~1);
        m_subTypes[size_t(i)] = var.sqlsubtype;
    }
    prepareBlock();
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

bool TFirebirdRowWriter::bind(void *varPointer, short type, short subType, const QVariant &v,
                              QByteArray &buffer, short &indicator, QString &message)
{
    XSQLVAR &var = *static_cast<XSQLVAR *>(varPointer);
    var.sqlind = &indicator;
    if (v.isNull()) {
        indicator = -1;
        var.sqltype = short(type | 1);
        return true;
    }
    indicator = 0;
    if (type == SQL_BLOB) {
        var.sqltype = SQL_BLOB | 1;
        var.sqlsubtype = subType;
        var.sqllen = sizeof(ISC_QUAD);
        buffer.resize(sizeof(ISC_QUAD));
        const QByteArray bytes =
            v.typeId() == QMetaType::QByteArray ? v.toByteArray() : v.toString().toUtf8();
        if (!putBlob(bytes, subType, buffer.data(), message))
            return false;
        var.sqldata = buffer.data();
        return true;
    }
    short charset = Utf8;
    const QByteArray text = firebirdText(v, charset);
    if (text.size() > 32765) {
        message =
            QStringLiteral("Valor com %1 bytes maior que o permitido pelo campo.").arg(text.size());
        return false;
    }
    buffer.resize(text.size() + 2);
    const unsigned short length = (unsigned short)text.size();
    std::memcpy(buffer.data(), &length, 2);
    std::memcpy(buffer.data() + 2, text.constData(), size_t(text.size()));
    var.sqltype = SQL_VARYING | 1;
    var.sqlsubtype = charset;
    var.sqlscale = 0;
    var.sqllen = short(text.size());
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
        if (!bind(&da->sqlvar[i], m_types[size_t(i)], m_subTypes[size_t(i)], params.at(i),
                  m_buffers[size_t(i)], m_indicators[size_t(i)], message))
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

// The many-row form: "EXECUTE BLOCK (P0 ... = ?, ...) AS BEGIN <insert>; ... END", each
// parameter a text that the insert's assignment reads as its column's type.
void TFirebirdRowWriter::prepareBlock()
{
    m_blockRows = 0;
    const int n = int(m_types.size());
    if (n == 0 || !m_row.isPlainInsert() || !m_identity)
        return;
    for (short type : m_types)
        if (type == SQL_BLOB)
            return;
    // Each parameter is as long as its column's longest text (characters, whatever the
    // column's character set), or a number's or a date's: the engine limits a request's size.
    QStringList types;
    for (int i = 0; i < n; ++i) {
        const XSQLVAR &var = sqlda(m_sqlda)->sqlvar[i];
        int characters = 40;
        if (m_types[size_t(i)] == SQL_VARYING || m_types[size_t(i)] == SQL_TEXT) {
            const int charset = var.sqlsubtype & 0xff;
            const int bytesPerCharacter = charset == Utf8 ? 4 : charset == 3 ? 3 : 1;
            characters = qMax(1, var.sqllen / bytesPerCharacter);
        }
        types.append(QStringLiteral(" VARCHAR(%1) CHARACTER SET UTF8 = ?").arg(characters));
    }
    const int rows = 16;
    const QStringList pieces = SplitAtPlaceholders(m_row.preparedSql());
    QString declarations, body;
    int number = 0;
    for (int r = 0; r < rows; ++r) {
        body += pieces.first();
        for (int i = 1; i < pieces.size(); ++i) {
            declarations += (number ? QStringLiteral(", P") : QStringLiteral("P")) +
                            QString::number(number) + types.value(i - 1);
            body += QStringLiteral(":P") + QString::number(number++) + pieces.at(i);
        }
        body += QStringLiteral("; ");
    }
    const QByteArray sql = (QStringLiteral("EXECUTE BLOCK (") + declarations +
                            QStringLiteral(") AS BEGIN ") + body + QStringLiteral("END"))
                               .toUtf8();
    ISC_STATUS *status = reinterpret_cast<ISC_STATUS *>(m_status.data());
    if (m_api.allocate(status, &m_attachment, &m_block))
        return;
    if (m_api.prepare(status, &m_transaction, &m_block, 0, sql.constData(), 3, nullptr)) {
        // Without the many-row form the rows go one by one.
        m_api.free(status, &m_block, DSQL_drop);
        m_block = 0;
        return;
    }
    m_blockSqlda.assign(XSQLDA_LENGTH(number), 0);
    XSQLDA *da = sqlda(m_blockSqlda);
    da->version = SQLDA_VERSION1;
    da->sqln = short(number);
    if (m_api.describeBind(status, &m_block, 1, da) || da->sqld != number) {
        m_api.free(status, &m_block, DSQL_drop);
        m_block = 0;
        return;
    }
    m_blockBuffers.resize(size_t(number));
    m_blockIndicators.resize(size_t(number));
    m_blockRows = rows;
}

// Executes the waiting rows as one block; false when the engine refused it (then none of
// them is written) or a value cannot go into a block.
bool TFirebirdRowWriter::executeBlock()
{
    XSQLDA *da = sqlda(m_blockSqlda);
    const int n = int(m_types.size());
    QString message;
    for (int r = 0; r < m_blockRows; ++r) {
        const QVariantList &row = m_rows[size_t(r)];
        if (row.size() != n)
            return false;
        for (int i = 0; i < n; ++i) {
            const QVariant &v = row.at(i);
            // Bytes are no text: such a row goes on its own.
            if (v.typeId() == QMetaType::QByteArray)
                return false;
            const size_t at = size_t(r * n + i);
            if (!bind(&da->sqlvar[at], SQL_VARYING, 0, v, m_blockBuffers[at], m_blockIndicators[at],
                      message))
                return false;
        }
    }
    ISC_STATUS *status = reinterpret_cast<ISC_STATUS *>(m_status.data());
    return m_api.execute(status, &m_transaction, &m_block, 1, da) == 0;
}

// Writes the waiting rows: full blocks, and the rest (or a refused block) row by row.
void TFirebirdRowWriter::writeRows()
{
    const int first = m_added - int(m_rows.size());
    size_t done = 0;
    if (m_blockRows > 0 && m_rows.size() == size_t(m_blockRows) && executeBlock())
        done = m_rows.size();
    for (size_t r = done; r < m_rows.size(); ++r) {
        const QString message = execute(m_rows[r]);
        if (!message.isEmpty())
            m_failures.append({first + int(r), message});
    }
    m_rows.clear();
}

void TFirebirdRowWriter::add(const QVariantList &values)
{
    const int index = m_added++;
    try {
        prepare();
        m_rows.push_back(m_identity ? values : m_row.parameters(values));
        if (int(m_rows.size()) >= qMax(1, m_blockRows))
            writeRows();
    } catch (const Error &error) {
        m_rows.clear();
        m_failures.append({index, error.message()});
    }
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
