/*
 * Splits a delimited file into records by pulling its bytes through one refillable buffer. A
 * caller runs open() first, then next() until it returns false, reading the fields between calls.
 * getByte() and peekByte() fall back on refill() when the buffer runs dry, and m_bufferStart plus
 * m_pos ties the read position to an offset in the file. The field arrays are reused from record
 * to record, so a reference obtained from field() keeps its content just until the following
 * next().
 */
#include "files/csvreader.h"

#include "common/error.h"

#include <QDir>

namespace tolvaren {

namespace {
constexpr int BufferSize = 256 * 1024;
}

// m_file is built from m_path, not from the moved-from parameter; this relies on m_path being
// declared before m_file in the class.
CsvReader::CsvReader(QString path, QByteArray delimiter)
    : m_path(std::move(path)), m_delimiter(std::move(delimiter)), m_file(m_path)
{
    // next() reads m_delimiter[0], so the delimiter must hold at least one byte.
    if (m_delimiter.isEmpty())
        m_delimiter = ",";
}

void CsvReader::open(qint64 offset, qint64 line)
{
    // A reader that is already open is just repositioned, so a scan can restart on the same file
    // handle.
    if (!m_file.isOpen() && !m_file.open(QIODevice::ReadOnly)) {
        throw Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                        .arg(QDir::toNativeSeparators(m_path), m_file.errorString()));
    }
    if (!m_file.seek(offset)) {
        throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                        .arg(QDir::toNativeSeparators(m_path), m_file.errorString()));
    }
    m_bufferStart = offset;
    // Empties the buffer, so that the next getByte() reads from the new offset instead of serving
    // bytes of the old one.
    m_pos = m_len = 0;
    // Small files get a small buffer: every scan of a query opens the file again.
    m_buffer.resize(int(qBound<qint64>(64, m_file.size() - offset + 1, qint64(BufferSize))));
    m_line = m_recordLine = line;
    m_count = 0;
}

bool CsvReader::refill()
{
    // Keeps the unread tail so that a delimiter split across two reads is still seen whole.
    const int keep = m_len - m_pos;
    if (keep > 0)
        memmove(m_buffer.data(), m_buffer.constData() + m_pos, keep);
    // Moves the start forward by the bytes consumed, so position() is the same before and after:
    // start 1000 with m_pos 60 becomes start 1060 with m_pos 0.
    m_bufferStart += m_pos;
    m_pos = 0;
    const qint64 got = m_file.read(m_buffer.data() + keep, m_buffer.size() - keep);
    if (got < 0) {
        throw Error(QStringLiteral("Não foi possível ler o arquivo \"%1\": %2")
                        .arg(QDir::toNativeSeparators(m_path), m_file.errorString()));
    }
    m_len = keep + int(got);
    return got > 0;
}

// After the first byte of a multi-byte delimiter: consumes the rest when it follows.
bool CsvReader::atDelimiterRest()
{
    const int rest = m_delimiter.size() - 1;
    if (m_len - m_pos < rest)
        refill();
    if (m_len - m_pos < rest)
        return false;
    // On a mismatch m_pos has not moved: the caller keeps the first byte as text and reads the
    // following ones normally.
    if (memcmp(m_buffer.constData() + m_pos, m_delimiter.constData() + 1, rest) != 0)
        return false;
    m_pos += rest;
    return true;
}

QByteArray &CsvReader::newField()
{
    // The vector grows to the widest record met and is not shrunk; m_count tells how many entries
    // belong to the current record.
    if (m_count == int(m_fields.size()))
        m_fields.emplace_back();
    QByteArray &field = m_fields[m_count++];
    // resize(0) keeps the allocated memory for the next value.
    field.resize(0);
    return field;
}

bool CsvReader::next()
{
    // The loops below compare just this first byte; atDelimiterRest() then confirms a longer
    // delimiter.
    const int delimiter = static_cast<unsigned char>(m_delimiter[0]);
    const bool singleByte = m_delimiter.size() == 1;
    m_count = 0;

    for (;;) {
        int c = getByte();
        if (c < 0)
            return false;
        // Skips empty lines between records.
        if (c == '\n') {
            ++m_line;
            continue;
        }
        if (c == '\r') {
            if (peekByte() == '\n')
                ++m_pos;
            ++m_line;
            continue;
        }
        m_recordLine = m_line;

        for (;;) {
            QByteArray &field = newField();
            bool endOfRecord = false;
            if (c == '"') {
                const qint64 openedAt = m_line;
                for (;;) {
                    c = getByte();
                    if (c < 0) {
                        throw Error(QStringLiteral("Arquivo \"%1\", linha %2: campo entre aspas "
                                                   "sem as aspas de fechamento.")
                                        .arg(QDir::toNativeSeparators(m_path))
                                        .arg(openedAt));
                    }
                    if (c == '"') {
                        // A doubled quote stands for one: "a""b" gives a"b.
                        if (peekByte() == '"') {
                            ++m_pos;
                            field.append('"');
                            continue;
                        }
                        break;
                    }
                    // CR LF inside quotes counts as one line, at its LF, while both bytes stay in
                    // the field.
                    if (c == '\n')
                        ++m_line;
                    else if (c == '\r' && peekByte() != '\n')
                        ++m_line;
                    field.append(char(c));
                }
                // Text after the closing quote joins the same field: "ab"cd gives abcd.
                c = getByte();
            }
            // Unquoted text, or what follows a closing quote up to the delimiter.
            for (;;) {
                if (c >= 0 && c != '\n' && c != '\r' && c != delimiter) {
                    // Takes the rest of the run at once from the buffer.
                    field.append(char(c));
                    const char *begin = m_buffer.constData() + m_pos;
                    const char *end = m_buffer.constData() + m_len;
                    const char *at = begin;
                    while (at < end && *at != '\n' && *at != '\r' &&
                           static_cast<unsigned char>(*at) != delimiter) {
                        ++at;
                    }
                    field.append(begin, at - begin);
                    m_pos += int(at - begin);
                    c = getByte();
                    continue;
                }
                if (c < 0 || c == '\n' || c == '\r') {
                    if (c == '\r' && peekByte() == '\n')
                        ++m_pos;
                    if (c >= 0)
                        ++m_line;
                    endOfRecord = true;
                    break;
                }
                if (c == delimiter && (singleByte || atDelimiterRest()))
                    break;
                field.append(char(c));
                c = getByte();
            }
            if (endOfRecord)
                return true;
            c = getByte();
            if (c < 0 || c == '\n' || c == '\r') {
                // A delimiter at the end of the line leaves one more, empty field.
                newField();
                if (c == '\r' && peekByte() == '\n')
                    ++m_pos;
                if (c >= 0)
                    ++m_line;
                return true;
            }
        }
    }
}

} // namespace tolvaren
