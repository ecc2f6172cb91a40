#include "run/firebirdwriter.h"

#include "run/valuetext.h"

#include "common/error.h"

#include <QDateTime>
#include <QLibrary>
#include <QSqlDriver>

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
                   resolve(a.closeBlob, "isc_close_blob") &&
                   resolve(a.interpret, "fb_interpret");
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
}

bool TFirebirdRowWriter::putBlob(const QByteArray &bytes, short subType, void *quad,
                                 QString &message)
{
    ISC_STATUS *status = reinterpret_cast<ISC_STATUS *>(m_status.data());
    isc_blob_handle blob = 0;
    const char bpb[] = {isc_bpb_version1, isc_bpb_type, 1, isc_bpb_type_stream,
                        isc_bpb_source_type, 1, char(subType), isc_bpb_target_type, 1,
                        char(subType)};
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
        XSQLVAR &var = da->sqlvar[i];
        const QVariant &v = params.at(i);
        short &indicator = m_indicators[size_t(i)];
        var.sqlind = &indicator;
        if (v.isNull()) {
            indicator = -1;
            var.sqltype = short(m_types[size_t(i)] | 1);
            continue;
        }
        indicator = 0;
        QByteArray &buffer = m_buffers[size_t(i)];
        if (m_types[size_t(i)] == SQL_BLOB) {
            var.sqltype = SQL_BLOB | 1;
            var.sqlsubtype = m_subTypes[size_t(i)];
            var.sqllen = sizeof(ISC_QUAD);
            buffer.resize(sizeof(ISC_QUAD));
            const QByteArray bytes = v.typeId() == QMetaType::QByteArray ? v.toByteArray()
                                                                        : v.toString().toUtf8();
            if (!putBlob(bytes, m_subTypes[size_t(i)], buffer.data(), message))
                return message;
            var.sqldata = buffer.data();
            continue;
        }
        short charset = Utf8;
        const QByteArray text = firebirdText(v, charset);
        if (text.size() > 32765)
            return QStringLiteral("Valor com %1 bytes maior que o permitido pelo campo.")
                .arg(text.size());
        buffer.resize(text.size() + 2);
        const unsigned short length = (unsigned short)text.size();
        std::memcpy(buffer.data(), &length, 2);
        std::memcpy(buffer.data() + 2, text.constData(), size_t(text.size()));
        var.sqltype = SQL_VARYING | 1;
        var.sqlsubtype = charset;
        var.sqlscale = 0;
        var.sqllen = short(text.size());
        var.sqldata = buffer.data();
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

void TFirebirdRowWriter::add(const QVariantList &values)
{
    const int index = m_added++;
    try {
        prepare();
        const QString message = execute(m_identity ? values : m_row.parameters(values));
        if (!message.isEmpty())
            m_failures.append({index, message});
    } catch (const Error &error) {
        m_failures.append({index, error.message()});
    }
}

QVector<TRowFailure> TFirebirdRowWriter::flush()
{
    m_added = 0;
    return std::exchange(m_failures, {});
}

} // namespace tolvaren
