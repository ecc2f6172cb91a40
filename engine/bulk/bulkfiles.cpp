/*
 * Turns values into the text, names and bytes that bulk load files carry, and writes those bytes
 * to a file or a named pipe. A number first becomes text that does not depend on the locale, a
 * delimited field is then quoted where it must be, and an encoder with its own iconv descriptor
 * makes the final bytes. A value that cannot be carried exactly raises Error instead of being
 * replaced. The name map and the widths serve the fixed-width files. A TBulkFile must be opened
 * through create or openPipe before write is called.
 */
#include "bulk/bulkfiles.h"

#include "common/error.h"
#include "dialect/identifiers.h"
#include "export/exportencoding.h"
#include "format/digits.h"
#include "format/exactdecimal.h"

#include <QHash>
#include <QLocale>
#include <QSet>

#include <QThread>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>
#include <iconv.h>

namespace tolvaren {

TBulkTextEncoder::TBulkTextEncoder(const char *codePage)
{
    // iconv_open takes the target set first and signals failure with iconv_t(-1), not null. The
    // constructor then throws, and since the destructor does not run for an unfinished object,
    // m_cd must not hold anything by then.
    iconv_t cd = iconv_open(codePage, "UTF-8");
    if (cd == iconv_t(-1))
        throw Error(QStringLiteral("Página de código %1 não disponível neste computador.")
                        .arg(QString::fromLatin1(codePage)));
    m_cd = cd;
}

TBulkTextEncoder::~TBulkTextEncoder()
{
    if (m_cd)
        iconv_close(iconv_t(m_cd));
}

QByteArray TBulkTextEncoder::encode(const QString &text)
{
    QByteArray out;
    append(text, out);
    return out;
}

void TBulkTextEncoder::append(const QString &text, QByteArray &out)
{
    // Plain ASCII is the same bytes in the code page: no round through UTF-8.
    if (appendAsciiText(text, out))
        return;
    // Marks where the caller's bytes end, so that a failed conversion can cut back to this point.
    const qsizetype at = out.size();
    QByteArray in = text.toUtf8();
    out.resize(at + in.size() + 16); // an 8-bit set never needs more bytes than UTF-8
    char *inPtr = in.data();
    size_t inLeft = size_t(in.size());
    char *outPtr = out.data() + at;
    size_t outLeft = size_t(out.size() - at);
    // Puts the descriptor back in its initial state: it is reused from text to text, and an
    // earlier conversion may have stopped halfway.
    iconv(iconv_t(m_cd), nullptr, nullptr, nullptr, nullptr);
    if (iconv(iconv_t(m_cd), &inPtr, &inLeft, &outPtr, &outLeft) == size_t(-1)) {
        // Saved at once, because the calls below may overwrite errno.
        const int error = errno;
        out.resize(at);
        // On failure iconv leaves inPtr at the start of the sequence it could not convert, so the
        // rest of the input begins with the offending character.
        const qsizetype failedAt = qsizetype(inPtr - in.data());
        const QString rest = QString::fromUtf8(in.mid(failedAt));
        const QString bad = rest.isEmpty() ? QString() : QString(rest.at(0));
        if (error == EILSEQ || error == EINVAL)
            throw Error(QStringLiteral("O caractere \"%1\" (U+%2) não existe na página de código "
                                       "%3 do arquivo de carga.")
                            .arg(bad)
                            .arg(bad.isEmpty() ? 0 : bad.at(0).unicode(), 4, 16, QLatin1Char('0'))
                            .arg(QString::fromLatin1(BulkFileCodePage)));
        throw Error(QStringLiteral("Falha ao converter texto para a página de código do arquivo."));
    }
    // Cuts the unused room. "é" is two bytes in UTF-8, so 18 bytes were added; one is written,
    // outLeft is 17 and the output grows by one byte.
    out.resize(out.size() - qsizetype(outLeft));
}

namespace {

// The decimal digits of an integer, as QVariant::toString() writes them, without its
// conversion machinery (a third of the extraction's time on integer columns).
QString integerText(qulonglong magnitude, bool negative)
{
    // Twenty digits for 18446744073709551615 and one place for a sign; the digits are filled from
    // the end backwards.
    char16_t buffer[21];
    char16_t *start = writeDecimalDigits(magnitude, buffer + 21);
    if (negative)
        *--start = u'-';
    return QString(reinterpret_cast<const QChar *>(start), buffer + 21 - start);
}

} // namespace

QString BulkNumberText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
        return QString::number(value.toDouble(), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Float:
        return QString::number(double(value.toFloat()), 'g', QLocale::FloatingPointShortest);
    case QMetaType::Int:
    case QMetaType::LongLong:
    case QMetaType::Short:
    case QMetaType::Long: {
        const qlonglong number = value.toLongLong();
        // The magnitude is negated in unsigned arithmetic, because the lowest 64-bit value has no
        // positive counterpart: -9223372036854775808 gives 9223372036854775808.
        return integerText(number < 0 ? 0 - qulonglong(number) : qulonglong(number), number < 0);
    }
    case QMetaType::UInt:
    case QMetaType::ULongLong:
    case QMetaType::UShort:
    case QMetaType::ULong:
        return integerText(value.toULongLong(), false);
    default:
        break;
    }
    const QString text = value.toString().trimmed();
    if (const auto exact = parseExactDecimal(text))
        return exact->toString();
    // A decimal comma with no point is the only other form a number text can take here.
    if (text.count(u',') == 1 && !text.contains(u'.')) {
        // "1234,56" is retried as "1234.56". "1.234,56" and "1,234,567" do not get here, since
        // their commas or points could be thousands separators.
        QString point = text;
        point.replace(u',', u'.');
        if (const auto exact = parseExactDecimal(point))
            return exact->toString();
    }
    throw Error(QStringLiteral("'%1' is not a valid number").arg(text));
}

TBulkCsvStyle BulkCsvStyle(const QString &targetEngine, const QString &delimiter)
{
    TBulkCsvStyle style;
    style.delimiter = delimiter.trimmed();
    if (targetEngine == QLatin1String("MySQL"))
        style.nullText = QStringLiteral("NULL");
    return style;
}

QString BulkCsvField(const QString &text, const TBulkCsvStyle &style)
{
    // The empty test stands first because front() and back() need a character. An empty text is
    // quoted, so a null has to be written with BulkCsvNull to stay distinct from it.
    bool quote = text.isEmpty() ||
                 (text.size() == style.nullText.size() && text == style.nullText) ||
                 text.front().isSpace() || text.back().isSpace();
    if (!quote && style.delimiter.size() == 1) {
        // One pass for the common one-character delimiter.
        const QChar delimiter = style.delimiter.front();
        for (const QChar c : text) {
            if (c == u'"' || c == u'\r' || c == u'\n' || c == delimiter) {
                quote = true;
                break;
            }
        }
    } else if (!quote) {
        quote = text.contains(u'"') || text.contains(u'\r') || text.contains(u'\n') ||
                (!style.delimiter.isEmpty() && text.contains(style.delimiter));
    }
    if (!quote)
        return text;
    // With ";" as the delimiter, the text a;"b is written as "a;""b".
    QString out;
    out.reserve(text.size() + 2);
    out.append(u'"');
    for (QChar c : text) {
        if (c == u'"')
            out.append(u'"');
        out.append(c);
    }
    out.append(u'"');
    return out;
}

TBulkNameMap TBulkNameMap::build(const QStringList &sourceFields)
{
    TBulkNameMap map;
    QHash<QString, int> numbers;
    QSet<QString> used;
    for (const QString &field : sourceFields) {
        QString name = unquoteIdentifier(field.trimmed()).toUpper();
        // Two names that share their first 30 characters become that start followed by 1 and by 2,
        // in source order.
        if (name.size() > 31) {
            const QString start = name.left(30);
            name = start + QString::number(++numbers[start]);
        }
        used.insert(name);
        map.names.append(name);
        map.sql.append(sqlIdentifier(QStringLiteral("Firebird"), name));
    }
    // Chosen after the loop above, since it must be compared with the finished names. A field
    // named ZARN_NULO_X moves the prefix on to ZARN_NULO1_, and a clash there to ZARN_NULO2_.
    QString prefix = QStringLiteral("ZARN_NULO_");
    const auto taken = [&used](const QString &start) {
        return std::any_of(used.begin(), used.end(),
                           [&start](const QString &name) { return name.startsWith(start); });
    };
    for (int n = 1; taken(prefix); ++n)
        prefix = QStringLiteral("ZARN_NULO%1_").arg(n);
    for (qsizetype c = 0; c < qMax<qsizetype>(1, sourceFields.size()); ++c) {
        map.flagNames.append(prefix + QString::number(c + 1));
        map.flagSql.append(sqlIdentifier(QStringLiteral("Firebird"), map.flagNames.last()));
    }
    return map;
}

int BulkFixedWidth(TFieldType type, int size, int precision, int scale, int targetTypeCode,
                   int targetSize)
{
    switch (type) {
    case ftString:
        if (size > 0)
            return qMin(size, 32000);
        // Drivers without declared sizes (SQLite, exact decimals read as text).
        if (targetTypeCode == 1 || targetTypeCode == 2)
            return 40;
        if (targetTypeCode >= 4 && targetTypeCode <= 7)
            return 32;
        // A negative target size counts as 0, which means the column cannot be written.
        return qMin(qMax(targetSize, 0), 32000);
    case ftSmallint:
    case ftInteger:
    case ftAutoInc:
        // "-2147483648" has eleven characters.
        return 11;
    case ftWord:
        return 20;
    case ftLargeint:
        // The sign and nineteen digits: a 64-bit value always fits.
        return 20;
    case ftBoolean:
        return 1;
    case ftFloat:
    case ftCurrency:
    case ftFMTBcd:
        // Shortest double texts reach 24 characters ("-1.2345678901234567e-300").
        return 24;
    case ftBCD:
        // Precision 10 with scale 2 gives 13; with scale 0 it gives 10.
        return scale >= 1 ? precision + scale + 1 : precision;
    case ftDate:
        return 10;
    case ftTime:
        return 12;
    case ftDateTime:
    case ftTimeStamp:
        // The date's 10 and the time's 12, plus one character between them.
        return 23;
    case ftBlob:
    case ftMemo:
    case ftFmtMemo:
        return 0;
    default:
        return size;
    }
}

void TBulkFile::create()
{
    if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(m_file.errorString());
}

void TBulkFile::openPipe(const std::function<bool()> &readerAlive)
{
    const QByteArray path = QFile::encodeName(m_file.fileName());
    // Opening a pipe for writing without blocking fails with ENXIO while nobody has it open for
    // reading, so that is the one error retried. The pauses run 1, 2, 4, 8, 16, 32 and then 50 ms,
    // and readerAlive is asked before each of them.
    for (int wait = 1;; wait = qMin(wait * 2, 50)) {
        // Non-blocking, so that a reader that failed before opening never leaves us waiting.
        const int fd = ::open(path.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
        // Blocking mode comes back before the first write: a full pipe must make the writer wait,
        // where a non-blocking write would fail. The larger pipe size is a request; if it is
        // refused, the pipe keeps its size.
        if (fd >= 0) {
            ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
            // A larger pipe lets the writer and the server's reader run side by side instead of
            // taking turns over a few pages.
            ::fcntl(fd, F_SETPIPE_SZ, 1 << 20);
            // From here m_file owns the descriptor and closes it. If this open fails, ownership
            // has not passed, so the descriptor is closed by hand.
            if (!m_file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle)) {
                ::close(fd);
                throw Error(m_file.errorString());
            }
            return;
        }
        if (errno != ENXIO)
            throw Error(QString::fromLocal8Bit(strerror(errno)));
        if (!readerAlive())
            throw Error(QStringLiteral("O banco de dados de destino deixou de ler o arquivo %1.")
                            .arg(m_file.fileName()));
        QThread::msleep(wait);
    }
}

void TBulkFile::write(const QByteArray &bytes)
{
    // A short count is treated as a failure just like -1, since a partly written record would
    // spoil the file.
    if (m_file.write(bytes) != bytes.size())
        throw Error(m_file.errorString());
}

} // namespace tolvaren
