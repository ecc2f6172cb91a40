#pragma once

#include "common/fieldtype.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

namespace tolvaren {

// The code page of every bulk file: the target server reads the files in this set.
inline const char *const BulkFileCodePage = "windows-1252";

// Text to the bytes of an 8-bit code page through iconv. A character the code page cannot
// hold raises Error naming it: a bulk file never carries a substitute in its place.
class TBulkTextEncoder
{
public:
    explicit TBulkTextEncoder(const char *codePage = BulkFileCodePage);
    ~TBulkTextEncoder();
    TBulkTextEncoder(const TBulkTextEncoder &) = delete;
    TBulkTextEncoder &operator=(const TBulkTextEncoder &) = delete;

    QByteArray encode(const QString &text);
    // Appends the encoded text to `out`; on Error `out` is left as it was.
    void append(const QString &text, QByteArray &out);

private:
    void *m_cd = nullptr;
    QByteArray m_buffer;
};

// A number as the bulk files carry it: "." before the decimals, no thousands separators,
// every digit kept. Exact decimals stay as their digits; doubles take the shortest text that
// reads back to the same double; texts written with a decimal comma ("1234,56") and no point
// are read as such. The workstation's settings play no part.
QString BulkNumberText(const QVariant &value);

// How a delimited bulk file writes its fields for one loader.
struct TBulkCsvStyle
{
    QString delimiter = QStringLiteral(";");
    // What an absent value is written as (unquoted): nothing for COPY and BULK INSERT, the
    // word NULL for LOAD DATA (an unquoted NULL there is a null, a quoted one a text).
    QString nullText;
};
// The style of the target engine's loader.
TBulkCsvStyle BulkCsvStyle(const QString &targetEngine, const QString &delimiter);

// One field of a delimited line: quoted with '"' (inner quotes doubled) whenever the text
// could be read as anything else: it holds the delimiter, a quote or a line break, is empty,
// has blanks at its ends, or equals the null text.
QString BulkCsvField(const QString &text, const TBulkCsvStyle &style);
// A null field.
inline QString BulkCsvNull(const TBulkCsvStyle &style) { return style.nullText; }

// The column names of a fixed-width external table, from the source field names: trimmed,
// upper-cased; a name longer than 31 characters is cut to 30 and numbered per 30-character
// start ("1", "2" ...). `names` are the written names; `sql` the same as Firebird SQL text
// (reserved words and other non-plain names double-quoted). The record ends with one null
// flag per column, "N" (null) or "-" (at least one flag, for a record without columns); each
// flag is a column of its own, named with a prefix no field name starts with, because the
// server compares a one-character column far faster than it cuts a character out of one
// long flags column.
struct TBulkNameMap
{
    QStringList names;
    QStringList sql;
    QStringList flagNames;
    QStringList flagSql;
    static TBulkNameMap build(const QStringList &sourceFields);
};

// The width of a fixed-width column by its source field's kind and size; a text without a
// size takes the target field's (a number text the width of any number). 0: the column
// cannot be written, which stops the extraction.
int BulkFixedWidth(TFieldType type, int size, int precision, int scale, int targetTypeCode,
                   int targetSize);

// A file written in a bulk code page, line by line or record by record, flushed after each
// so a stopped run keeps every row written.
class TBulkFile
{
public:
    explicit TBulkFile(const QString &path) : m_file(path) {}
    // Raises Error with the system's text.
    void create();
    // Opens the pipe at the path for writing once its reader has opened it; raises Error when
    // `readerAlive` says the reader went away first.
    void openPipe(const std::function<bool()> &readerAlive);
    void write(const QByteArray &bytes);
    void close() { m_file.close(); }
    bool isOpen() const { return m_file.isOpen(); }
    QString path() const { return m_file.fileName(); }

private:
    QFile m_file;
};

} // namespace tolvaren
