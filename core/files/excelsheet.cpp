/*
 * Turns the cells of workbook sheets into read-only SQLite tables held in memory. loadSheets()
 * registers a module for the workbook; for each sheet, buildSheetTable() orders the cells, takes
 * the first used row as headers and lets a ColumnPlan choose each column's type from all its
 * values. The converted cells are stored sparsely, and the cursor callbacks walk them row by row,
 * giving NULL where a cell is absent. Numbers pass through Decimal, so that digits a double would
 * change are noticed before a type is fixed.
 */
#include "files/excelsheet.h"

#include "common/error.h"
#include "files/filetable.h"
#include "files/filevalue.h"
#include "files/scanmodule.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QDir>
#include <QSet>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <deque>
#include <sqlite3.h>
#include <vector>

namespace tolvaren {

namespace {

// A decimal number as digits and a power of ten: value = digits × 10^exponent, with no
// leading or trailing zeros in `digits` (empty for zero).
struct Decimal
{
    // Stays false for zero, so that "-0" and "0" give equal values.
    bool negative = false;
    QByteArray digits;
    qint64 exponent = 0;
    bool operator==(const Decimal &) const = default;

    // Places before the decimal point: 1500 is digits "15" with exponent 2, giving 4; 0.0015 is
    // "15" with exponent -4, giving 0.
    qint64 integerDigits() const { return qMax<qint64>(digits.size() + exponent, 0); }
    // Places after the decimal point: 4 for 0.0015, 0 for 1500.
    qint64 scale() const { return qMax<qint64>(-exponent, 0); }

    // Plain notation without an exponent ("-0.0015"); callers bound the size first.
    QByteArray plainText() const
    {
        if (digits.isEmpty())
            return "0";
        QByteArray text = negative ? "-" : "";
        if (exponent >= 0)
            return text + digits + QByteArray(exponent, '0');
        // Where the point falls within the digits: "12345" with exponent -2 gives 3 and so 123.45,
        // while "15" with exponent -4 gives -2, so two zeros go in front: 0.0015.
        const qint64 point = digits.size() + exponent;
        if (point > 0)
            return text + digits.left(point) + '.' + digits.mid(point);
        return text + "0." + QByteArray(-point, '0') + digits;
    }
};

// Reads the syntax that parseSheetNumber accepts; false for anything else.
bool parseDecimal(QStringView text, Decimal &out)
{
    // Accepts an optional sign, digits with at most one point, and an optional exponent, with no
    // spaces. "5." and ".5" pass; "." and "1e" do not. On false, `out` may be partly filled. For
    // "-0.00150" the digits gathered are "150" with pointShift 5; dropping one trailing zero gives
    // "15" with exponent 0 - 5 + 1 = -4.
    qsizetype i = 0;
    const qsizetype n = text.size();
    out = Decimal();
    if (i < n && (text[i] == u'-' || text[i] == u'+'))
        out.negative = text[i++] == u'-';
    QByteArray digits;
    qint64 pointShift = 0;
    bool anyDigit = false;
    bool point = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            anyDigit = true;
            // Leading zeros are skipped here, but a zero after the point still raises pointShift
            // below.
            if (!digits.isEmpty() || c != u'0')
                digits.append(char(c.unicode()));
            if (point)
                ++pointShift;
        } else if (c == u'.' && !point) {
            point = true;
        } else {
            break;
        }
    }
    if (!anyDigit)
        return false;
    qint64 exponent = 0;
    if (i < n && (text[i] == u'e' || text[i] == u'E')) {
        ++i;
        bool negativeExponent = false;
        if (i < n && (text[i] == u'-' || text[i] == u'+'))
            negativeExponent = text[i++] == u'-';
        // An exponent mark, with or without a sign, needs a digit after it.
        if (i == n)
            return false;
        for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i) {
            // Saturates far beyond any double, so that no digit count overflows.
            exponent = qMin<qint64>(exponent * 10 + (text[i].unicode() - '0'), 1000000000);
        }
        if (negativeExponent)
            exponent = -exponent;
    }
    // Anything left over, such as a unit or a second point, makes the whole text not a number.
    if (i != n)
        return false;
    // Leading zeros after the point were dropped from `digits` but still count.
    qint64 trailing = 0;
    while (trailing < digits.size() && digits[digits.size() - 1 - trailing] == '0')
        ++trailing;
    digits.chop(trailing);
    out.digits = digits;
    // Each dropped trailing zero raises the exponent by one, which keeps the value unchanged and
    // makes equal numbers compare equal: "1.50" and "1.5" both become "15" with exponent -1.
    out.exponent = digits.isEmpty() ? 0 : exponent - pointShift + trailing;
    if (digits.isEmpty())
        out.negative = false;
    return true;
}

// Converts through std::from_chars, which ignores the locale. Values too large give infinity and
// values too small give zero, rather than an error.
double decimalToDouble(const Decimal &d)
{
    if (d.digits.isEmpty())
        return 0;
    // The sum is the decimal place of the leading digit: 1 for 5, 310 for 1e309. Beyond 400 either
    // way the result is certain without a conversion.
    if (d.digits.size() + d.exponent > 400)
        return d.negative ? -HUGE_VAL : HUGE_VAL;
    if (d.digits.size() + d.exponent < -400)
        return d.negative ? -0.0 : 0.0;
    const QByteArray text = (d.negative ? "-" : "") + d.digits + 'e' + QByteArray::number(d.exponent);
    double value = 0;
    const auto result = std::from_chars(text.constData(), text.constData() + text.size(), value);
    // from_chars leaves `value` untouched when out of range, so the sign of the leading digit's
    // place tells overflow from underflow: 1e309 has 310 and becomes infinity, 1e-330 has -329 and
    // becomes zero.
    if (result.ec == std::errc::result_out_of_range)
        return d.digits.size() + d.exponent > 0 ? (d.negative ? -HUGE_VAL : HUGE_VAL) : 0.0;
    return value;
}

// Whether the double of a number is the number the workbook meant: writers of doubles put
// down the shortest form or all 17 digits; more digits, or other ones, are a value that a
// double would change.
bool heldByDouble(const Decimal &d, double value)
{
    // A number beyond a double's range counts as not held, which sends its column to DECIMAL or
    // text.
    if (!std::isfinite(value))
        return false;
    if (d.digits.isEmpty())
        return true;
    Decimal shown;
    // "0.1" matches the shortest form and "0.10000000000000001" the 17-digit one. 9007199254740993
    // matches neither, since the nearest double is 9007199254740992. Signs need no comparison, as
    // the conversion keeps them.
    for (int precision : {int(QLocale::FloatingPointShortest), 17}) {
        if (parseDecimal(QString::number(value, 'g', precision), shown) && shown.digits == d.digits &&
            shown.exponent == d.exponent)
            return true;
    }
    return false;
}

QString doubleText(double value)
{
    // Whole numbers below 1e21 are written out in full, without an exponent.
    if (std::floor(value) == value && std::fabs(value) < 1e21)
        return QString::number(value, 'f', 0);
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

// A number cell in its readable form: the double's when the double holds it, else as written.
QString numberText(const QString &written)
{
    // "0.10000000000000001" is shown as 0.1 and "1E3" as 1000, while "12345678901234567890" stays
    // as written because a double would alter it.
    Decimal d;
    if (!parseDecimal(written, d))
        return written;
    const double value = decimalToDouble(d);
    return heldByDouble(d, value) ? doubleText(value) : written;
}

// The text of a cell wherever text is wanted: in headers, in text or mixed columns, and for
// measuring a column's longest value.
QString cellText(const SheetCell &cell)
{
    switch (cell.kind) {
    case SheetCell::Kind::Number:
        return numberText(cell.value.toString());
    case SheetCell::Kind::Boolean:
        return cell.value.toBool() ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
    case SheetCell::Kind::DateTime:
        return fileDateTimeText(cell.value.toDateTime());
    case SheetCell::Kind::Text:
        break;
    }
    return cell.value.toString();
}

// The most digits, before and after the point together, that a column may need and still be
// declared DECIMAL.
constexpr qint64 MaxDecimalPrecision = 38;

enum class ColumnKind { None, Number, Boolean, Date, Text, Mixed };

// Gathers what one column's data cells have in common and decides its type. Call add() for all the
// cells before declaredType() or output(): both depend on the whole column, and one later cell can
// change the answer for earlier ones.
struct ColumnPlan
{
    ColumnKind kind = ColumnKind::None;
    // In UTF-16 units, of the text that cellText() gives; decides between VARCHAR(255) and TEXT.
    qsizetype longest = 0;
    bool doubles = true; // Number: every value held by a double
    // Starts at 1 so that a column of pure fractions still counts the zero before the point.
    qint64 integerDigits = 1;
    qint64 scale = 0;

    ColumnKind kindOf(SheetCell::Kind cellKind) const
    {
        switch (cellKind) {
        case SheetCell::Kind::Number:
            return ColumnKind::Number;
        case SheetCell::Kind::Boolean:
            return ColumnKind::Boolean;
        case SheetCell::Kind::DateTime:
            return ColumnKind::Date;
        case SheetCell::Kind::Text:
            break;
        }
        return ColumnKind::Text;
    }

    void add(const SheetCell &cell)
    {
        const ColumnKind k = kindOf(cell.kind);
        // The first cell sets the kind and a different one makes it Mixed. Mixed is final, because
        // kindOf() does not return it and so no later cell can match it.
        kind = kind == ColumnKind::None || kind == k ? k : ColumnKind::Mixed;
        if (cell.kind != SheetCell::Kind::Number) {
            longest = qMax(longest, cellText(cell).size());
            return;
        }
        const QString written = cell.value.toString();
        Decimal d;
        if (!parseDecimal(written, d)) {
            doubles = false;
            // One more than the limit makes exactDecimal() false, and with `doubles` false as well
            // asText() becomes true.
            integerDigits = MaxDecimalPrecision + 1; // not a number after all: text
            longest = qMax(longest, written.size());
            return;
        }
        const double value = decimalToDouble(d);
        const bool held = heldByDouble(d, value);
        // Number cells are measured too, because a single text cell further down turns the whole
        // column into text.
        longest = qMax(longest, held ? doubleText(value).size() : written.size());
        doubles = doubles && held;
        // The two maxima may come from different cells: 12345678901234567890 needs 20 places
        // before the point and 0.25 needs 2 after it, so together they give DECIMAL(22,2).
        integerDigits = qMax(integerDigits, d.integerDigits());
        scale = qMax(scale, d.scale());
    }

    // Numbers that a double would change stay exact as DECIMAL while it can hold them.
    bool exactDecimal() const
    {
        // This bound also limits what plainText() may write out: a cell such as 1e1000000 fails
        // it, so its zeros are not expanded.
        return kind == ColumnKind::Number && !doubles &&
               integerDigits + scale <= MaxDecimalPrecision;
    }
    // True when no single type fits: text cells, mixed kinds, or numbers that neither a double nor
    // a DECIMAL within the limit can hold.
    bool asText() const
    {
        return kind == ColumnKind::Text || kind == ColumnKind::Mixed ||
               (kind == ColumnKind::Number && !doubles && !exactDecimal());
    }

    QString declaredType() const
    {
        // Exact columns are settled first and text ones next, so a Number that reaches the switch
        // has all its values held by a double.
        if (exactDecimal())
            return QStringLiteral("DECIMAL(%1,%2)").arg(integerDigits + scale).arg(scale);
        if (asText())
            return longest > 255 ? QStringLiteral("TEXT") : QStringLiteral("VARCHAR(255)");
        switch (kind) {
        case ColumnKind::Number:
            return QStringLiteral("DOUBLE");
        case ColumnKind::Boolean:
            return QStringLiteral("BOOLEAN");
        case ColumnKind::Date:
            return QStringLiteral("DATETIME");
        // A column with a header but no data cells ends here.
        default:
            return QStringLiteral("VARCHAR(255)");
        }
    }

    // The value as the table hands it over: double, qint64 (booleans) or UTF-8 text.
    QVariant output(const SheetCell &cell) const
    {
        // Exact values travel as text, since passing them as a double would lose the digits that
        // DECIMAL was chosen to keep.
        if (exactDecimal()) {
            Decimal d;
            parseDecimal(cell.value.toString(), d);
            return d.plainText();
        }
        if (asText())
            return cellText(cell).toUtf8();
        switch (cell.kind) {
        case SheetCell::Kind::Number: {
            Decimal d;
            // The result needs no check: a cell that failed to parse in add() has already made the
            // column text.
            parseDecimal(cell.value.toString(), d);
            return decimalToDouble(d);
        }
        case SheetCell::Kind::Boolean:
            // The cast matters: sheetColumn() picks the SQLite type from the variant's type, and
            // expects qint64 here.
            return qint64(cell.value.toBool() ? 1 : 0);
        case SheetCell::Kind::DateTime:
            return fileDateTimeText(cell.value.toDateTime()).toUtf8();
        case SheetCell::Kind::Text:
            break;
        }
        return cellText(cell).toUtf8();
    }
};

// One non-header value, already converted. Places without a value have no entry, so a sparse sheet
// costs memory only for what it holds.
struct OutputCell
{
    int row; // data row, 0-based
    int column;
    QVariant value;
};

struct SheetTable
{
    QString name;
    QList<FileTable::Column> columns;
    // Rows after the header, blank ones in between included; it can exceed the number of rows that
    // have cells.
    int rowCount = 0;
    std::vector<OutputCell> cells; // ordered by row, then column
};

SheetTable buildSheetTable(const SheetData &sheet, int columnLimit, const QString &source)
{
    SheetTable table;
    table.name = sheet.name + u'$';

    // Ordered by place, the later of two cells at one place kept.
    std::vector<const SheetCell *> cells;
    cells.reserve(sheet.cells.size());
    for (const SheetCell &cell : sheet.cells)
        cells.push_back(&cell);
    // The sort must be stable: cells at one place keep their input order, so the loop below can
    // let the later one win.
    std::stable_sort(cells.begin(), cells.end(), [](const SheetCell *a, const SheetCell *b) {
        return a->row != b->row ? a->row < b->row : a->column < b->column;
    });
    std::vector<const SheetCell *> unique;
    unique.reserve(cells.size());
    for (const SheetCell *cell : cells) {
        if (!unique.empty() && unique.back()->row == cell->row &&
            unique.back()->column == cell->column)
            unique.back() = cell;
        else
            unique.push_back(cell);
    }
    // A table needs at least one column, so a sheet without cells becomes a single column F1 with
    // no rows.
    if (unique.empty()) {
        table.columns.append({QStringLiteral("F1"), QStringLiteral("VARCHAR(255)")});
        return table;
    }

    // The used range: from the first to the last row and column that hold a value.
    const int firstRow = unique.front()->row;
    const int lastRow = unique.back()->row;
    int firstColumn = MaxSheetColumns;
    int lastColumn = -1;
    for (const SheetCell *cell : unique) {
        firstColumn = qMin(firstColumn, cell->column);
        lastColumn = qMax(lastColumn, cell->column);
    }
    // Columns are numbered from the first used one: values in columns 2 to 4 give a width of 3,
    // and column 2 becomes table column 0.
    const int width = lastColumn - firstColumn + 1;
    // Checked here to report the sheet and both counts, before SQLite would refuse the table.
    if (width > columnLimit) {
        throw Error(QStringLiteral("A planilha \"%1\" de \"%2\" ocupa %3 colunas; uma tabela de "
                                   "origem aceita no máximo %4.")
                        .arg(sheet.name, QDir::toNativeSeparators(source),
                             QString::number(width), QString::number(columnLimit)));
    }

    std::vector<ColumnPlan> plans(width);
    QStringList headers(width);
    for (const SheetCell *cell : unique) {
        // The first used row gives names and takes no part in choosing types, so a text header
        // over numbers does not make the column text.
        if (cell->row == firstRow)
            headers[cell->column - firstColumn] = cellText(*cell);
        else
            plans[cell->column - firstColumn].add(*cell);
    }

    QSet<QString> used;
    for (int c = 0; c < width; ++c) {
        QString name = headers[c].trimmed();
        // Points are replaced in column names: "Unit.Price" becomes "Unit#Price".
        name.replace(u'.', u'#');
        if (name.isEmpty())
            name = QStringLiteral("F%1").arg(c + 1);
        QString candidate = name;
        // Names must differ without regard to case, as SQLite compares them that way. The loop
        // tests its own proposals too: headers A, A1, A become A, A1, A2.
        for (int n = 1; used.contains(candidate.toLower()); ++n)
            candidate = name + QString::number(n);
        used.insert(candidate.toLower());
        table.columns.append({candidate, plans[c].declaredType()});
    }

    // The header row is not counted: a header in row 3 and a last value in row 10 give 7 data
    // rows.
    table.rowCount = lastRow - firstRow;
    for (const SheetCell *cell : unique) {
        if (cell->row == firstRow)
            continue;
        const int column = cell->column - firstColumn;
        // Row 4 under a header in row 3 becomes data row 0. Appending in sorted order gives the
        // ordering that findRowCells() and sheetColumn() rely on.
        table.cells.push_back({cell->row - firstRow - 1, column, plans[column].output(*cell)});
    }
    return table;
}

// The SQLite side: a read-only virtual table per sheet that walks the sheet's rows and
// answers each column from the row's cells.

struct SheetModule
{
    // A deque does not move its elements on push_back, so tables created for earlier sheets keep
    // valid pointers while later sheets are added.
    std::deque<SheetTable> tables; // stable addresses: virtual tables point into it
};

struct SheetVtab
{
    // Must stay the first member, because SQLite's pointer to it is cast back to SheetVtab; the
    // same holds for the base of SheetCursor.
    sqlite3_vtab base;
    const SheetTable *table;
};

struct SheetCursor
{
    sqlite3_vtab_cursor base;
    const SheetTable *table;
    int row = 0;
    size_t first = 0; // the current row's cells: [first, last)
    size_t last = 0;
};

// Finds the cells of cursor->row by moving on from the previous row's end, so a full scan passes
// over the cells once. It works forwards only; going back needs `last` reset. With cells in rows
// 0, 0 and 2, the ranges are [0,2), [2,2) and [2,3).
void findRowCells(SheetCursor *cursor)
{
    const std::vector<OutputCell> &cells = cursor->table->cells;
    size_t at = cursor->last;
    while (at < cells.size() && cells[at].row < cursor->row)
        ++at;
    cursor->first = at;
    while (at < cells.size() && cells[at].row == cursor->row)
        ++at;
    cursor->last = at;
}

int sheetConnect(sqlite3 *db, void *aux, int argc, const char *const *argv, sqlite3_vtab **out,
                 char **error)
{
    auto *module = static_cast<SheetModule *>(aux);
    // The index that loadSheets() put in the CREATE statement. It is missing when the module name
    // itself is queried as a table, and -1 then leads to the error.
    const int index = argc > 3 ? atoi(argv[3]) : -1;
    if (index < 0 || size_t(index) >= module->tables.size()) {
        *error = sqlite3_mprintf("planilha desconhecida");
        return SQLITE_ERROR;
    }
    const SheetTable &table = module->tables[size_t(index)];
    QStringList columns;
    for (const FileTable::Column &column : table.columns)
        columns << quoteSqliteName(column.name) + u' ' + column.declaredType;
    const int rc = declareScanColumns(db, columns, error);
    if (rc != SQLITE_OK)
        return rc;
    auto *vtab = new SheetVtab{};
    vtab->table = &table;
    *out = &vtab->base;
    return SQLITE_OK;
}

int sheetDisconnect(sqlite3_vtab *vtab)
{
    sqlite3_free(vtab->zErrMsg);
    delete reinterpret_cast<SheetVtab *>(vtab);
    return SQLITE_OK;
}

int sheetBestIndex(sqlite3_vtab *vtab, sqlite3_index_info *info)
{
    // Every scan walks the sheet; SQLite applies the conditions to the rows.
    const int rows = reinterpret_cast<SheetVtab *>(vtab)->table->rowCount;
    // One is added so that a sheet without rows still has a cost above zero.
    info->estimatedCost = rows + 1.0;
    info->estimatedRows = rows;
    return SQLITE_OK;
}

int sheetOpen(sqlite3_vtab *vtab, sqlite3_vtab_cursor **out)
{
    auto *cursor = new SheetCursor{};
    cursor->table = reinterpret_cast<SheetVtab *>(vtab)->table;
    *out = &cursor->base;
    return SQLITE_OK;
}

int sheetClose(sqlite3_vtab_cursor *cursor)
{
    delete reinterpret_cast<SheetCursor *>(cursor);
    return SQLITE_OK;
}

int sheetFilter(sqlite3_vtab_cursor *base, int, const char *, int, sqlite3_value **)
{
    auto *cursor = reinterpret_cast<SheetCursor *>(base);
    cursor->row = 0;
    // Both ends go back to zero because findRowCells() resumes from `last`; otherwise a second
    // scan would start past its cells and return NULLs.
    cursor->first = cursor->last = 0;
    findRowCells(cursor);
    return SQLITE_OK;
}

int sheetNext(sqlite3_vtab_cursor *base)
{
    auto *cursor = reinterpret_cast<SheetCursor *>(base);
    ++cursor->row;
    findRowCells(cursor);
    return SQLITE_OK;
}

int sheetEof(sqlite3_vtab_cursor *base)
{
    const auto *cursor = reinterpret_cast<SheetCursor *>(base);
    // Compares rows rather than remaining cells, so blank rows inside the used range are returned,
    // with NULL in every column.
    return cursor->row >= cursor->table->rowCount;
}

int sheetColumn(sqlite3_vtab_cursor *base, sqlite3_context *context, int index)
{
    const auto *cursor = reinterpret_cast<SheetCursor *>(base);
    const std::vector<OutputCell> &cells = cursor->table->cells;
    const auto begin = cells.begin() + qsizetype(cursor->first);
    const auto end = cells.begin() + qsizetype(cursor->last);
    // The row's cells are ordered by column, which this binary search needs.
    const auto found = std::lower_bound(
        begin, end, index, [](const OutputCell &cell, int column) { return cell.column < column; });
    if (found == end || found->column != index) {
        sqlite3_result_null(context);
        return SQLITE_OK;
    }
    const QVariant &value = found->value;
    switch (value.typeId()) {
    case QMetaType::Double:
        sqlite3_result_double(context, value.toDouble());
        break;
    case QMetaType::LongLong:
        sqlite3_result_int64(context, value.toLongLong());
        break;
    default: {
        // ColumnPlan::output() yields a double, a qint64 or a QByteArray, so what is left here is
        // a QByteArray and the cast reads it in place. A new kind of output needs its own case
        // above.
        const QByteArray &text = *static_cast<const QByteArray *>(value.constData());
        sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
    }
    }
    return SQLITE_OK;
}

// The data row counted from 1, the same in every scan.
int sheetRowid(sqlite3_vtab_cursor *base, sqlite3_int64 *rowid)
{
    *rowid = reinterpret_cast<SheetCursor *>(base)->row + 1;
    return SQLITE_OK;
}

const sqlite3_module sheetModule = {
    /* iVersion */ 0,
    /* xCreate */ sheetConnect,
    /* xConnect */ sheetConnect,
    /* xBestIndex */ sheetBestIndex,
    /* xDisconnect */ sheetDisconnect,
    /* xDestroy */ sheetDisconnect,
    /* xOpen */ sheetOpen,
    /* xClose */ sheetClose,
    /* xFilter */ sheetFilter,
    /* xNext */ sheetNext,
    /* xEof */ sheetEof,
    /* xColumn */ sheetColumn,
    /* xRowid */ sheetRowid,
    /* xUpdate */ nullptr,
    /* xBegin */ nullptr,
    /* xSync */ nullptr,
    /* xCommit */ nullptr,
    /* xRollback */ nullptr,
    /* xFindFunction */ nullptr,
    /* xRename */ nullptr,
    /* xSavepoint */ nullptr,
    /* xRelease */ nullptr,
    /* xRollbackTo */ nullptr,
    /* xShadowName */ nullptr,
};

} // namespace

// `value` may be null to test the syntax alone. Being out of range is not a failure: "1e999"
// returns true and gives infinity.
bool parseSheetNumber(QStringView text, double *value)
{
    Decimal d;
    if (!parseDecimal(text, d))
        return false;
    if (value)
        *value = decimalToDouble(d);
    return true;
}

void loadSheets(sqlite3 *db, const QList<SheetData> &sheets, const QString &source)
{
    const QString shown = QDir::toNativeSeparators(source);
    auto *module = new SheetModule;
    // A module name of its own for each workbook, so that a connection may load several.
    static QAtomicInteger<int> counter;
    // The counter is shared by all connections; relaxed order is enough because the numbers just
    // have to differ.
    const QByteArray moduleName = "tolvaren_sheet_" + QByteArray::number(counter.fetchAndAddRelaxed(1));
    const int rc = sqlite3_create_module_v2(db, moduleName.constData(), &sheetModule, module,
                                            [](void *m) { delete static_cast<SheetModule *>(m); });
    // SQLite has already run the deleter when registration fails, so `module` must not be used or
    // deleted here. After success the connection owns it, and a later throw does not leak it.
    if (rc != SQLITE_OK) {
        throw Error(QStringLiteral("Não foi possível registrar o leitor de planilhas de \"%1\": %2")
                        .arg(shown, QString::fromUtf8(sqlite3_errmsg(db))));
    }
    // -1 asks for the current limit without changing it.
    const int columnLimit = sqlite3_limit(db, SQLITE_LIMIT_COLUMN, -1);
    for (const SheetData &sheet : sheets) {
        // Stored before the CREATE statement, since sheetConnect() runs inside it and looks the
        // table up by index. If a later sheet throws, the tables created before it remain on the
        // connection.
        module->tables.push_back(buildSheetTable(sheet, columnLimit, source));
        const QByteArray sql = QStringLiteral("CREATE VIRTUAL TABLE %1 USING %2(%3)")
                                   .arg(quoteSqliteName(module->tables.back().name),
                                        QString::fromLatin1(moduleName))
                                   .arg(module->tables.size() - 1)
                                   .toUtf8();
        char *message = nullptr;
        if (sqlite3_exec(db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            const QString text = QString::fromUtf8(message);
            sqlite3_free(message);
            throw Error(QStringLiteral("Não foi possível carregar a planilha \"%1\" de \"%2\": %3")
                            .arg(sheet.name, shown, text));
        }
    }
}

} // namespace tolvaren
