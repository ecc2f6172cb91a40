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
#include <charconv>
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
    // The length comes from the table file: never read (or allocate) past the blob file.
    if (start < 0 || start > blobFile.size() || qint64(length) > blobFile.size() - start ||
        !blobFile.seek(start))
        return std::nullopt;
    const QByteArray bytes = blobFile.read(length);
    if (bytes.size() != qsizetype(length))
        return std::nullopt;
    return bytes;
}

// Paradox stores a picture behind 8 bytes of its own (a kind and the picture's length):
// what a graphic field holds is the picture alone, as the library's graphic reader gives it.
QVariant graphicPicture(const QByteArray &stored)
{
    constexpr int header = 8;
    if (stored.size() <= header)
        return {};
    return stored.mid(header);
}

// A BCD field as decimal text ("-40.000000"): a flag byte (0x80 positive, 0x40 a value is
// present) and 32 digits, the last `decimals` of them after the point, each digit
// complemented in negative numbers. A null QByteArray when the field is empty; nullopt when
// a digit is not one. Read here rather than by the library, which spells the number with
// the locale's decimal separator and loses what it allocated on a bad digit.
std::optional<QByteArray> bcdText(const char *field, int decimals)
{
    const auto *bytes = reinterpret_cast<const unsigned char *>(field);
    if (!(bytes[0] & 0x40))
        return QByteArray();
    const unsigned char complement = bytes[0] & 0x80 ? 0x00 : 0x0F;
    QByteArray digits;
    for (int i = 2; i < 34; ++i) {
        const unsigned char nibble = ((i % 2 ? bytes[i / 2] : bytes[i / 2] >> 4) & 0x0F) ^ complement;
        if (nibble > 9)
            return std::nullopt;
        digits.append(char('0' + nibble));
    }
    QByteArray whole = digits.left(32 - decimals);
    while (whole.size() > 1 && whole.startsWith('0'))
        whole.remove(0, 1);
    if (whole.isEmpty())
        whole = "0";
    QByteArray text = complement ? "-" + whole : whole;
    if (decimals > 0)
        text += '.' + digits.right(decimals);
    return text;
}

// The size a field of `type` has in every Paradox table; 0 for types whose size varies
// (alpha and bytes take 1 to 255, blobs a leader of up to 240 bytes and their 10-byte
// pointer).
int fixedFieldSize(char type)
{
    switch (type) {
    case pxfLogical:
        return 1;
    case pxfShort:
        return 2;
    case pxfDate:
    case pxfLong:
    case pxfAutoInc:
    case pxfTime:
        return 4;
    case pxfCurrency:
    case pxfNumber:
    case pxfTimestamp:
        return 8;
    case pxfBCD:
        return 17;
    default:
        return 0;
    }
}

bool isBlobField(char type)
{
    return type == pxfMemoBLOb || type == pxfFmtMemoBLOb || type == pxfBLOb || type == pxfOLE ||
           type == pxfGraphic;
}

quint16 littleEndian16(const QByteArray &bytes, int at)
{
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}

// Checks what the library trusts in the header before it opens the file: it walks the data
// blocks that the header names without looking where the file ends, and never comes back
// from a table cut short or a chain of blocks that turns in a circle.
void checkParadoxHeader(const QString &path, const QString &shown)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        throw Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                        .arg(shown, file.errorString()));
    }
    const qint64 fileSize = file.size();
    auto damaged = [&](const QString &why) {
        return Error(QStringLiteral("O arquivo \"%1\" não é uma tabela Paradox legível: %2.")
                         .arg(shown, why));
    };
    const QByteArray head = file.read(0x60);
    if (head.size() < 0x60)
        throw damaged(QStringLiteral("o cabeçalho está incompleto"));
    const int recordSize = littleEndian16(head, 0x00);
    const int headerSize = littleEndian16(head, 0x02);
    const int blockSize = quint8(head[0x05]) * 1024;
    const int fileBlocks = littleEndian16(head, 0x0C);
    const int firstBlock = littleEndian16(head, 0x0E);
    if (recordSize == 0 || headerSize < 0x58 || blockSize == 0 || blockSize > 32 * 1024 ||
        recordSize > blockSize - 6)
        throw damaged(QStringLiteral("o cabeçalho tem tamanhos impossíveis"));
    // A table (kept with or without a key), of a version the library knows: it reads the
    // header of any other one only in part and goes on with what it did not read.
    const int fileType = quint8(head[0x04]);
    const int version = quint8(head[0x39]);
    if (fileType != pxfFileTypIndexDB && fileType != pxfFileTypNonIndexDB)
        throw damaged(QStringLiteral("o arquivo não é uma tabela (tipo %1)").arg(fileType));
    if (version < 3 || version > 12)
        throw damaged(QStringLiteral("a versão do arquivo (0x%1) é desconhecida")
                          .arg(version, 2, 16, QLatin1Char('0')));
    // An encrypted table has a key at 0x25 (where unencrypted ones hold 0 or the bytes
    // 00 FF 00 FF) or, from version 4 on, at 0x5C. Those bytes at 0x25 point at the second
    // key, which only the later versions have: the library would take whatever its memory held.
    auto word32 = [&](int at) {
        return quint32(littleEndian16(head, at)) | quint32(littleEndian16(head, at + 2)) << 16;
    };
    const quint32 key = word32(0x25);
    const bool extended = version >= 5;
    if (!extended && key == 0xFF00FF00u)
        throw damaged(QStringLiteral("o cabeçalho remete a uma segunda chave que a versão do "
                                     "arquivo não tem"));
    if ((key != 0 && key != 0xFF00FF00u) || (extended && word32(0x5C) != 0)) {
        throw Error(QStringLiteral("A tabela Paradox \"%1\" é protegida por senha e não pode "
                                   "ser lida.")
                        .arg(shown));
    }
    // A table has at most 255 fields, each described inside the header by its type and
    // size (for BCD, its decimals), and its records are exactly as long as its fields.
    const int fieldCount = littleEndian16(head, 0x21);
    const int fieldsAt = extended ? 0x78 : 0x58;
    if (fieldCount == 0 || fieldCount > 255 || fieldsAt + 2 * fieldCount > headerSize)
        throw damaged(QStringLiteral("o cabeçalho declara %1 campos").arg(fieldCount));
    file.seek(fieldsAt);
    const QByteArray descriptors = file.read(2 * fieldCount);
    if (descriptors.size() < 2 * fieldCount)
        throw damaged(QStringLiteral("o cabeçalho está incompleto"));
    int fieldBytes = 0;
    for (int i = 0; i < fieldCount; ++i) {
        const char type = descriptors[2 * i];
        const int size = quint8(descriptors[2 * i + 1]);
        const int fixed = fixedFieldSize(type);
        const bool known = fixed || type == pxfAlpha || type == pxfBytes || isBlobField(type);
        if (!known || (type == pxfBCD ? size > 32 : fixed ? size != fixed : size == 0))
            throw damaged(QStringLiteral("a descrição do campo %1 é inválida").arg(i + 1));
        fieldBytes += fixed ? fixed : size;
    }
    if (fieldBytes != recordSize) {
        throw damaged(QStringLiteral("os registros de %1 bytes não têm o tamanho dos seus campos "
                                     "(%2 bytes)")
                          .arg(recordSize)
                          .arg(fieldBytes));
    }
    if (headerSize + qint64(fileBlocks) * blockSize > fileSize)
        throw damaged(QStringLiteral("o arquivo termina antes dos seus %1 blocos de dados")
                          .arg(fileBlocks));
    // Following the chain from the first block, each block in the file and seen once.
    std::vector<bool> seen(size_t(fileBlocks) + 1, false);
    for (int block = firstBlock; block != 0;) {
        if (block > fileBlocks || seen[size_t(block)])
            throw damaged(QStringLiteral("a cadeia de blocos de dados está quebrada"));
        seen[size_t(block)] = true;
        if (!file.seek(headerSize + qint64(block - 1) * blockSize))
            throw damaged(QStringLiteral("a cadeia de blocos de dados está quebrada"));
        const QByteArray blockHead = file.read(2);
        if (blockHead.size() < 2)
            throw damaged(QStringLiteral("a cadeia de blocos de dados está quebrada"));
        block = littleEndian16(blockHead, 0);
    }
}

// The library frees what it hands out with its own allocator.
struct PxText
{
    pxdoc_t *px;
    char *text = nullptr;
    ~PxText()
    {
        if (text)
            px->free(px, text);
    }
};

constexpr qint64 MillisecondsPerDay = 86400000;
constexpr long MaxParadoxDay = 3652059; // 31/12/9999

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
    checkParadoxHeader(path, shown);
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
    // A keyed table's key is made of its first fields.
    for (int i = 0; i < px->px_head->px_primarykeyfields && i < table.columns.size(); ++i)
        table.primaryKey.append(table.columns.at(i).name);

    // The fields are read from the record buffer by their declared sizes: a header whose
    // fields do not fit its records, or whose sizes are not those of their types, would
    // make every read go astray.
    const int recordSize = PX_get_recordsize(px);
    qint64 fieldBytes = 0;
    for (int i = 0; i < fieldCount; ++i) {
        const char type = fields[i].px_ftype;
        const int size = fields[i].px_flen;
        const int fixed = fixedFieldSize(type);
        const bool fits =
            fixed ? size == fixed && (type != pxfBCD || (fields[i].px_fdc >= 0 &&
                                                         fields[i].px_fdc <= 32))
                  : size >= 1 && size <= 255 && (!isBlobField(type) || size >= 10);
        if (!fits) {
            throw Error(QStringLiteral("O arquivo \"%1\" declara o campo \"%2\" com o tamanho "
                                       "%3, que não serve ao seu tipo.")
                            .arg(shown, table.columns[i].name, QString::number(size)));
        }
        fieldBytes += size;
    }
    if (recordSize <= 0 || fieldBytes > recordSize) {
        throw Error(QStringLiteral("O arquivo \"%1\" declara registros de %2 bytes para campos "
                                   "que ocupam %3.")
                        .arg(shown)
                        .arg(recordSize)
                        .arg(fieldBytes));
    }
    auto invalidValue = [&](int field, int record) {
        return Error(QStringLiteral("O campo \"%1\" do registro %2 de \"%3\" tem uma data ou "
                                    "hora inválida.")
                         .arg(table.columns[field].name, QString::number(record + 1), shown));
    };

    const int recordCount = PX_get_num_records(px);
    QByteArray record(recordSize, '\0');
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
                PxText alpha{px};
                if (PX_get_data_alpha(px, data, size, &alpha.text) > 0 && alpha.text)
                    value = text(alpha.text, int(qstrnlen(alpha.text, size)));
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
                const std::optional<QByteArray> digits = bcdText(data, fields[i].px_fdc);
                if (!digits) {
                    throw Error(QStringLiteral("O campo \"%1\" do registro %2 de \"%3\" tem um "
                                               "número decimal inválido.")
                                    .arg(table.columns[i].name, QString::number(r + 1), shown));
                }
                if (!digits->isNull()) {
                    double number = 0;
                    std::from_chars(digits->constData(), digits->constData() + digits->size(),
                                    number);
                    value = number;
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
                if (PX_get_data_long(px, data, size, &days) > 0) {
                    const QDate date =
                        qAbs(days) <= MaxParadoxDay ? paradoxDate(days) : QDate();
                    if (!date.isValid())
                        throw invalidValue(i, r);
                    value = QDateTime(date, QTime(0, 0), Qt::UTC);
                }
                break;
            }
            case pxfTime: {
                long msecs = 0;
                if (PX_get_data_long(px, data, size, &msecs) > 0) {
                    if (msecs < 0 || msecs >= MillisecondsPerDay)
                        throw invalidValue(i, r);
                    value = QDateTime(QDate(1899, 12, 30),
                                      QTime::fromMSecsSinceStartOfDay(int(msecs)), Qt::UTC);
                }
                break;
            }
            case pxfTimestamp: {
                double msecs = 0;
                if (PX_get_data_double(px, data, size, &msecs) > 0) {
                    // Milliseconds counted like the days of a date field, before or after
                    // the start of the era, up to the end of year 9999.
                    const double limit = (MaxParadoxDay + 1.0) * MillisecondsPerDay;
                    if (!(msecs > -limit && msecs < limit))
                        throw invalidValue(i, r);
                    const qint64 total = qint64(msecs);
                    qint64 days = total / MillisecondsPerDay;
                    qint64 rest = total % MillisecondsPerDay;
                    if (rest < 0) {
                        --days;
                        rest += MillisecondsPerDay;
                    }
                    const QDate date = paradoxDate(long(days));
                    if (!date.isValid())
                        throw invalidValue(i, r);
                    value = QDateTime(date, QTime::fromMSecsSinceStartOfDay(int(rest)), Qt::UTC);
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
                            .arg(table.columns[i].name, QString::number(r + 1), shown));
                }
                if (blob->isNull())
                    break;
                if (fields[i].px_ftype == pxfMemoBLOb || fields[i].px_ftype == pxfFmtMemoBLOb)
                    value = text(blob->constData(), int(blob->size()));
                else if (fields[i].px_ftype == pxfGraphic)
                    value = graphicPicture(*blob);
                else
                    value = *blob;
                break;
            }
            case pxfBytes: {
                PxText bytes{px};
                if (PX_get_data_bytes(px, data, size, &bytes.text) > 0 && bytes.text)
                    value = QByteArray(bytes.text, size);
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
