#include "files/paradoxreader.h"

#include "common/error.h"
#include "files/csvlayout.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
extern "C" {
#include <paradox.h>
}

#include <algorithm>
#include <optional>

namespace tolvaren {

namespace {

// Paradox dates count days from 01/01/0001; the library converts serial day numbers.
constexpr long SerialDayOfYearOne = 1721425;

QDate paradoxDate(long days)
{
    int year = 0, month = 0, day = 0;
    PX_SdnToGregorian(days + SerialDayOfYearOne, &year, &month, &day);
    return QDate(year, month, day);
}

QByteArray codePageName(int codePage)
{
    const QByteArray name =
        codePage > 0 ? csvEncodingName(QString::number(codePage)) : QByteArray();
    return name.isEmpty() ? QByteArray("IBM850") : name;
}

void collectError(pxdoc_t *, int, const char *message, void *data)
{
    auto *errors = static_cast<QString *>(data);
    if (errors->isEmpty())
        *errors = QString::fromLocal8Bit(message).trimmed();
}

QString blobFileFor(const QString &path)
{
    const QFileInfo info(path);
    const QStringList found =
        info.dir().entryList({info.completeBaseName() + QStringLiteral(".mb")}, QDir::Files);
    return found.isEmpty() ? QString() : info.dir().filePath(found.first());
}

quint32 littleEndian32(const char *bytes)
{
    const auto *b = reinterpret_cast<const unsigned char *>(bytes);
    return quint32(b[0]) | quint32(b[1]) << 8 | quint32(b[2]) << 16 | quint32(b[3]) << 24;
}

// A blob field ends with a pointer into the .mb file (offset, length, modification number);
// short values sit wholly in the field's leader. A null QByteArray means no value; nullopt,
// a pointer that leads nowhere.
std::optional<QByteArray> readBlob(const char *field, int size, QFile &blobFile)
{
    const int leader = size - 10;
    if (leader < 0)
        return QByteArray();
    const quint32 pointer = littleEndian32(field + leader);
    const quint32 length = littleEndian32(field + leader + 4);
    if (length == 0)
        return QByteArray();
    if (length <= quint32(leader))
        return QByteArray(field, int(length));
    if (!blobFile.isOpen())
        return std::nullopt;
    const qint64 block = pointer & 0xFFFFFF00u;
    const int index = int(pointer & 0xFFu);
    qint64 start = 0;
    if (index == 0xFF) {
        start = block + 9; // a block of its own: type, block count, length, modification
    } else {
        // A shared block: a 12-byte header, then five bytes per entry giving the data's
        // offset and the room it takes, both in 16-byte units.
        if (!blobFile.seek(block + 12 + index * 5))
            return std::nullopt;
        const QByteArray entry = blobFile.read(5);
        if (entry.size() != 5)
            return std::nullopt;
        const auto *e = reinterpret_cast<const unsigned char *>(entry.constData());
        if (quint32(e[1]) * 16 < length)
            return std::nullopt;
        start = block + qint64(e[0]) * 16;
    }
    if (!blobFile.seek(start))
        return std::nullopt;
    const QByteArray bytes = blobFile.read(length);
    if (bytes.size() != qsizetype(length))
        return std::nullopt;
    return bytes;
}

} // namespace

FileTable readParadoxTable(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    QString errors;
    pxdoc_t *px = PX_new3(collectError, nullptr, nullptr, nullptr, &errors);
    if (!px)
        throw Error(QStringLiteral("Sem memória para ler \"%1\".").arg(shown));
    struct Closer
    {
        pxdoc_t *px;
        bool opened = false;
        ~Closer()
        {
            if (opened)
                PX_close(px);
            PX_delete(px);
        }
    } closer{px};
    if (PX_open_file(px, QFile::encodeName(path).constData()) < 0) {
        throw Error(QStringLiteral("O arquivo \"%1\" não é uma tabela Paradox legível%2")
                        .arg(shown, errors.isEmpty() ? QStringLiteral(".")
                                                     : QStringLiteral(": ") + errors + u'.'));
    }
    closer.opened = true;
    // pxlib's own blob-file reader overruns its stack on real .mb files, so the memo and
    // binary fields are read here.
    QFile blobFile(blobFileFor(path));
    if (!blobFile.fileName().isEmpty())
        blobFile.open(QIODevice::ReadOnly);

    QStringDecoder decoder(codePageName(px->px_head->px_doscodepage).constData(),
                           QStringDecoder::Flag::Stateless);
    auto text = [&](const char *bytes, int size) {
        return QString(decoder.decode(QByteArrayView(bytes, size)));
    };

    FileTable table;
    table.name = QFileInfo(path).completeBaseName();
    const int fieldCount = PX_get_num_fields(px);
    pxfield_t *fields = PX_get_fields(px);
    for (int i = 0; i < fieldCount; ++i) {
        QString type;
        switch (fields[i].px_ftype) {
        case pxfAlpha:
            type = QStringLiteral("VARCHAR(%1)").arg(fields[i].px_flen);
            break;
        case pxfShort:
        case pxfLong:
        case pxfAutoInc:
            type = QStringLiteral("INT4"); // 32 bits at most; INTEGER would say 64
            break;
        case pxfCurrency:
        case pxfNumber:
        case pxfBCD:
            type = QStringLiteral("DOUBLE");
            break;
        case pxfLogical:
            type = QStringLiteral("BOOLEAN");
            break;
        case pxfDate:
        case pxfTime:
        case pxfTimestamp:
            type = QStringLiteral("DATETIME");
            break;
        case pxfMemoBLOb:
        case pxfFmtMemoBLOb:
            type = QStringLiteral("TEXT");
            break;
        default:
            type = QStringLiteral("BLOB");
        }
        const char *name = fields[i].px_fname;
        table.columns.append({text(name, int(qstrlen(name))), type});
    }

    const int recordCount = PX_get_num_records(px);
    QByteArray record(PX_get_recordsize(px), '\0');
    for (int r = 0; r < recordCount; ++r) {
        if (!PX_get_record(px, r, record.data())) {
            throw Error(QStringLiteral("O arquivo \"%1\" tem o registro %2 ilegível%3")
                            .arg(shown)
                            .arg(r + 1)
                            .arg(errors.isEmpty() ? QStringLiteral(".")
                                                  : QStringLiteral(": ") + errors + u'.'));
        }
        QVariantList row;
        row.reserve(fieldCount);
        char *data = record.data();
        for (int i = 0; i < fieldCount; ++i) {
            const int size = fields[i].px_flen;
            QVariant value;
            // An empty fixed-size value is all zero bytes; pxlib reads some of those as a
            // number (a long as -2147483648), so they are taken as null here.
            const char type = fields[i].px_ftype;
            if (type != pxfAlpha && type != pxfMemoBLOb && type != pxfFmtMemoBLOb &&
                type != pxfBLOb && type != pxfOLE && type != pxfGraphic && type != pxfBytes &&
                std::all_of(data, data + size, [](char byte) { return byte == 0; })) {
                row.append(QVariant());
                data += size;
                continue;
            }
            switch (type) {
            case pxfAlpha: {
                char *alpha = nullptr;
                if (PX_get_data_alpha(px, data, size, &alpha) > 0 && alpha) {
                    value = text(alpha, int(qstrlen(alpha)));
                    px->free(px, alpha);
                }
                break;
            }
            case pxfShort: {
                short number = 0;
                if (PX_get_data_short(px, data, size, &number) > 0)
                    value = qint64(number);
                break;
            }
            case pxfLong:
            case pxfAutoInc: {
                long number = 0;
                if (PX_get_data_long(px, data, size, &number) > 0)
                    value = qint64(number);
                break;
            }
            case pxfCurrency:
            case pxfNumber: {
                double number = 0;
                if (PX_get_data_double(px, data, size, &number) > 0)
                    value = number;
                break;
            }
            case pxfBCD: {
                char *digits = nullptr;
                if (PX_get_data_bcd(px, reinterpret_cast<unsigned char *>(data), fields[i].px_fdc,
                                    &digits) > 0 &&
                    digits) {
                    bool ok = false;
                    const double number = QByteArray(digits).toDouble(&ok);
                    if (ok)
                        value = number;
                    px->free(px, digits);
                }
                break;
            }
            case pxfLogical: {
                char flag = 0;
                if (PX_get_data_byte(px, data, size, &flag) > 0)
                    value = flag != 0;
                break;
            }
            case pxfDate: {
                long days = 0;
                if (PX_get_data_long(px, data, size, &days) > 0)
                    value = QDateTime(paradoxDate(days), QTime(0, 0), Qt::UTC);
                break;
            }
            case pxfTime: {
                long msecs = 0;
                if (PX_get_data_long(px, data, size, &msecs) > 0)
                    value = QDateTime(QDate(1899, 12, 30),
                                      QTime::fromMSecsSinceStartOfDay(int(msecs)), Qt::UTC);
                break;
            }
            case pxfTimestamp: {
                double msecs = 0;
                if (PX_get_data_double(px, data, size, &msecs) > 0) {
                    const qint64 total = qint64(msecs);
                    value =
                        QDateTime(paradoxDate(long(total / 86400000)),
                                  QTime::fromMSecsSinceStartOfDay(int(total % 86400000)), Qt::UTC);
                }
                break;
            }
            case pxfMemoBLOb:
            case pxfFmtMemoBLOb:
            case pxfBLOb:
            case pxfOLE:
            case pxfGraphic: {
                const std::optional<QByteArray> blob = readBlob(data, size, blobFile);
                if (!blob) {
                    throw Error(
                        QStringLiteral("O campo \"%1\" do registro %2 de \"%3\" aponta para "
                                       "dados ausentes no arquivo .mb.")
                            .arg(table.columns[i].name)
                            .arg(r + 1)
                            .arg(shown));
                }
                if (blob->isNull())
                    break;
                if (fields[i].px_ftype == pxfMemoBLOb || fields[i].px_ftype == pxfFmtMemoBLOb)
                    value = text(blob->constData(), int(blob->size()));
                else
                    value = *blob;
                break;
            }
            case pxfBytes: {
                char *bytes = nullptr;
                if (PX_get_data_bytes(px, data, size, &bytes) > 0 && bytes) {
                    value = QByteArray(bytes, size);
                    px->free(px, bytes);
                }
                break;
            }
            default:
                break;
            }
            row.append(value);
            data += size;
        }
        table.rows.append(row);
    }
    return table;
}

} // namespace tolvaren
