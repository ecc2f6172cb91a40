#pragma once

#include <QList>
#include <QString>
#include <QVariant>

struct sqlite3;

namespace tolvaren {

// The highest row and column a worksheet can hold (row 1048576, column XFD).
constexpr int MaxSheetRows = 1048576;
constexpr int MaxSheetColumns = 16384;

// One cell that holds a value; empty cells are not kept, so a sheet costs what its values
// cost whatever rows and columns they sit in.
struct SheetCell
{
    enum class Kind : quint8 { Number, Text, Boolean, DateTime };
    int row = 0;    // 0-based, below MaxSheetRows
    int column = 0; // 0-based, below MaxSheetColumns
    Kind kind = Kind::Text;
    // Number: the number as the workbook wrote it ("12.5", "-3E-7"), so that no digit is
    // lost on the way; Text: a non-empty QString; Boolean: bool; DateTime: a wall-clock
    // QDateTime.
    QVariant value;
};

// The cells of one worksheet as read from the workbook, in any order; of two cells at one
// place the later one counts.
struct SheetData
{
    QString name;
    QList<SheetCell> cells;
};

// Whether `text` is a number as workbooks write it: an optional sign, digits with an
// optional decimal point, and an optional exponent. `value` gets its double.
bool parseSheetNumber(QStringView text, double *value = nullptr);

// Adds each worksheet to the SQLite connection `db` as the read-only table "<sheet>$": the
// used range, its first row holding the column names ("F1".. for blank ones, "#" for ".",
// a number added to repeated ones). Rows are served from the cells on every scan, so empty
// rows inside the range cost nothing. A column takes the type of its values: DOUBLE for
// numbers a double holds exactly, DECIMAL(p,s) with the numbers' exact text when a double
// would drop digits, BOOLEAN, DATETIME ("yyyy-MM-dd hh:mm:ss" text), VARCHAR(255) or
// TEXT. A column whose values differ in type is text and keeps every value as text, so
// that none is lost. Raises tolvaren::Error naming `source` when a sheet cannot be added.
void loadSheets(sqlite3 *db, const QList<SheetData> &sheets, const QString &source);

} // namespace tolvaren
