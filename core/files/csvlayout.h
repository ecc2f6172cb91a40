#pragma once

#include <QByteArray>
#include <QChar>
#include <QList>
#include <QString>

namespace tolvaren {

// How one delimited text file is read: its Schema.ini section over the connection's
// defaults, plus the column names and types found in the file itself.
struct CsvLayout
{
    enum class Type { Integer, Double, DateTime, Boolean, Text };
    struct Column
    {
        QString name;
        Type type = Type::Text;
        int width = 255; // Text: declared width; a longer value makes the column TEXT
        QString declaredType() const;
    };

    QString path;
    QString fileName;
    bool header = false;
    QByteArray delimiter = ","; // in the file's encoding
    QChar decimalSymbol = QLatin1Char('.');
    int maxScanRows = 25; // 0: the whole file
    QByteArray encoding = "windows-1252";
    QList<Column> columns;
    qint64 dataOffset = 0; // where the rows begin (after a byte-order mark and header)
    qint64 dataLine = 1;   // line number of the first row, for messages
};

// Reads the layout of `folder`/`fileName`: the file's section of the folder's Schema.ini
// (ColNameHeader, Format, DecimalSymbol, MaxScanRows, CharacterSet, ColN), else the header
// flag off and `defaultDelimiter`; then the header and the first MaxScanRows rows to name
// and type the columns that Schema.ini does not define. Raises tolvaren::Error when the file
// cannot be read.
CsvLayout readCsvLayout(const QString &folder, const QString &fileName,
                        const QString &defaultDelimiter, QChar defaultDecimalSymbol);

// The codec name for a Schema.ini CharacterSet value ("ANSI", "OEM", "UTF-8", "1252" ...);
// empty when the value names nothing known.
QByteArray csvEncodingName(const QString &characterSet);

} // namespace tolvaren
