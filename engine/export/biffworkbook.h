#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVector>

namespace tolvaren {

// A workbook in the Excel 97-2003 file format: a compound file holding one "Workbook"
// stream of BIFF8 records with one worksheet of text cells (each text once in the shared
// string table). Cells must come in row order; texts are at most 32767 characters.
class TBiffWorkbook
{
public:
    explicit TBiffWorkbook(const QString &sheetName);

    // Row 0..65535, column 0..255; raises tolvaren::Error outside them.
    void writeText(int row, int column, const QString &text);
    // Width in characters.
    void setColumnWidth(int column, double width);
    // Writes the file, replacing one of that name; raises tolvaren::Error.
    void save(const QString &path) const;

    // The compound file's bytes.
    QByteArray fileBytes() const;
    QByteArray workbookStream() const;

private:
    QString m_sheetName;
    QStringList m_strings;
    QHash<QString, quint32> m_stringIndex;
    quint32 m_references = 0;
    QByteArray m_cells; // LABELSST records
    int m_lastRow = -1;
    int m_maxColumn = -1;
    int m_rowCount = 0;
    QVector<double> m_widths;
};

} // namespace tolvaren
