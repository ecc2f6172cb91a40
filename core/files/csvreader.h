#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <vector>

namespace tolvaren {

// Reads the records of a delimited text file one at a time, RFC 4180 style: fields
// between double quotes may hold delimiters, line breaks and doubled quotes. Records end
// at LF, CR LF or a lone CR; empty lines are skipped. Works on the file's bytes, so the
// delimiter must be given in the file's encoding. Only a small buffer is held.
class CsvReader
{
public:
    CsvReader(QString path, QByteArray delimiter);

    // Opens the file and positions it at `offset` (counted as line `line`). Raises
    // tolvaren::Error when the file cannot be opened.
    void open(qint64 offset = 0, qint64 line = 1);

    // Reads the next record; false at the end of the file. Raises tolvaren::Error on a
    // quoted field that never closes, naming the file and the line where it began.
    bool next();

    int fieldCount() const { return m_count; }
    const QByteArray &field(int index) const { return m_fields[index]; }

    qint64 recordLine() const { return m_recordLine; }        // line where the last record began
    qint64 position() const { return m_bufferStart + m_pos; } // offset after it
    qint64 line() const { return m_line; }                    // line where the next one begins

private:
    bool refill();
    int getByte()
    {
        if (m_pos >= m_len && !refill())
            return -1;
        return static_cast<unsigned char>(m_buffer[m_pos++]);
    }
    int peekByte()
    {
        if (m_pos >= m_len && !refill())
            return -1;
        return static_cast<unsigned char>(m_buffer[m_pos]);
    }
    bool atDelimiterRest();
    QByteArray &newField();

    QString m_path;
    QByteArray m_delimiter;
    QFile m_file;
    QByteArray m_buffer;
    qint64 m_bufferStart = 0;
    int m_pos = 0;
    int m_len = 0;
    qint64 m_line = 1;
    qint64 m_recordLine = 1;
    std::vector<QByteArray> m_fields;
    int m_count = 0;
};

} // namespace tolvaren
