/*
 * Lets SQLite query delimited files as virtual tables. createTable() stores a layout and issues
 * CREATE VIRTUAL TABLE with its index, and xConnect turns that index back into the layout and
 * declares the columns. A scan runs xOpen, xFilter, then xNext until xEof; the cursor's CsvReader
 * holds the current record and xColumn converts its bytes on request. Tables and cursors point
 * into the module's layouts, so the module has to outlive them. Errors thrown by the reader become
 * SQLite error codes in xFilter and xNext.
 */
#include "files/csvtablemodule.h"

#include "common/error.h"
#include "files/csvreader.h"
#include "files/filetable.h"
#include "files/filevalue.h"

#include <QDir>
#include <QStringDecoder>
#include <sqlite3.h>

namespace tolvaren {

namespace {

struct CsvVtab
{
    // Must stay the first member: SQLite holds a pointer to it, and the callbacks cast that
    // pointer back to CsvVtab.
    sqlite3_vtab base;
    // Points into the module's deque; the table does not own it.
    const CsvLayout *layout;
};

// One running scan. Each cursor has its own reader and file position, so a query that joins a
// table to itself runs two independent scans.
struct CsvCursor
{
    sqlite3_vtab_cursor base;
    const CsvLayout *layout;
    CsvReader reader;
    // Stateless, so that a broken sequence at the end of one field does not affect the decoding of
    // the next.
    QStringDecoder decoder;
    // Taken when the cursor is made, so the rows of a scan are parsed under the same date
    // settings.
    TFormatSettings settings;
    char decimal;
    sqlite3_int64 rowid = 0;
    bool eof = false;

    explicit CsvCursor(const CsvLayout *l)
        : base{}, layout(l), reader(l->path, l->delimiter),
          decoder(l->encoding.constData(), QStringDecoder::Flag::Stateless),
          settings(workstationFormatSettings()), decimal(l->decimalSymbol.toLatin1())
    {
    }
};

// Replaces the table's message and returns the code for the callback to pass on. SQLite frees
// zErrMsg itself, so the text must come from its own allocator.
int setError(sqlite3_vtab *vtab, const QString &message)
{
    sqlite3_free(vtab->zErrMsg);
    // The message goes through "%s" because it may hold a file path, whose percent signs would
    // otherwise be taken as format codes.
    vtab->zErrMsg = sqlite3_mprintf("%s", message.toUtf8().constData());
    return SQLITE_ERROR;
}

int xConnect(sqlite3 *db, void *aux, int argc, const char *const *argv, sqlite3_vtab **out,
             char **error)
{
    const auto *module = static_cast<CsvTableModule *>(aux);
    // argv[0] to argv[2] are the module, database and table names; the first argument in
    // parentheses is argv[3]. It is absent when the module's own name is used as a table, which
    // SQLite permits because xCreate and xConnect are the same function.
    const int index = argc > 3 ? atoi(argv[3]) : -1;
    if (index < 0 || index >= module->layoutCount()) {
        *error = sqlite3_mprintf("tabela de arquivo desconhecida");
        return SQLITE_ERROR;
    }
    const CsvLayout &layout = module->layout(index);
    QList<QPair<QString, QString>> columns;
    for (const CsvLayout::Column &column : layout.columns)
        columns.append({column.name, column.declaredType()});
    const int rc = declareFileColumns(db, columns, error);
    if (rc != SQLITE_OK)
        return rc;
    auto *vtab = new CsvVtab{};
    vtab->layout = &layout;
    *out = &vtab->base;
    return SQLITE_OK;
}

// Also serves as xDestroy: dropping the table frees this object and leaves the data file alone.
int xDisconnect(sqlite3_vtab *vtab)
{
    sqlite3_free(vtab->zErrMsg);
    delete reinterpret_cast<CsvVtab *>(vtab);
    return SQLITE_OK;
}

int xBestIndex(sqlite3_vtab *, sqlite3_index_info *info)
{
    // Every scan reads the whole file; SQLite applies the conditions to the rows.
    info->estimatedCost = 1e6;
    info->estimatedRows = 1000000;
    return SQLITE_OK;
}

int xOpen(sqlite3_vtab *vtab, sqlite3_vtab_cursor **out)
{
    auto *cursor = new CsvCursor(reinterpret_cast<CsvVtab *>(vtab)->layout);
    *out = &cursor->base;
    return SQLITE_OK;
}

int xClose(sqlite3_vtab_cursor *cursor)
{
    delete reinterpret_cast<CsvCursor *>(cursor);
    return SQLITE_OK;
}

// Loads the next record into the reader, where xColumn finds it. Exceptions stop here because the
// caller is SQLite's C code.
int xNext(sqlite3_vtab_cursor *base)
{
    auto *cursor = reinterpret_cast<CsvCursor *>(base);
    try {
        cursor->eof = !cursor->reader.next();
        ++cursor->rowid;
    } catch (const Error &error) {
        // Ends the scan, so that a cursor whose read failed does not offer a half-read record as a
        // row.
        cursor->eof = true;
        return setError(base->pVtab, error.message());
    }
    return SQLITE_OK;
}

// Starts or restarts a scan. SQLite may call this repeatedly on one cursor, for example for the
// inner table of a join, so reader and row number both go back to the start.
int xFilter(sqlite3_vtab_cursor *base, int, const char *, int, sqlite3_value **)
{
    auto *cursor = reinterpret_cast<CsvCursor *>(base);
    try {
        cursor->reader.open(cursor->layout->dataOffset, cursor->layout->dataLine);
    } catch (const Error &error) {
        cursor->eof = true;
        return setError(base->pVtab, error.message());
    }
    // xNext() raises this to 1 for the first row, and also loads that row, as SQLite expects a
    // cursor to stand on a row after xFilter.
    cursor->rowid = 0;
    return xNext(base);
}

int xEof(sqlite3_vtab_cursor *cursor)
{
    return reinterpret_cast<CsvCursor *>(cursor)->eof;
}

bool isAscii(const QByteArray &bytes)
{
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

// "yyyy-MM-dd hh:mm:ss" already, as most exports write it: passed on without a round trip
// through QDateTime.
bool isCanonicalDateTime(const QByteArray &value)
{
    if (value.size() != 19)
        return false;
    const char *t = value.constData();
    // Digits are checked before two() does arithmetic on them; the separators are checked after
    // this loop.
    for (int i : {0, 1, 2, 3, 5, 6, 8, 9, 11, 12, 14, 15, 17, 18}) {
        if (t[i] < '0' || t[i] > '9')
            return false;
    }
    if (t[4] != '-' || t[7] != '-' || t[10] != ' ' || t[13] != ':' || t[16] != ':')
        return false;
    auto two = [t](int at) { return (t[at] - '0') * 10 + (t[at + 1] - '0'); };
    const int year = two(0) * 100 + two(2);
    // A well-formed but impossible date such as "2024-02-30 10:00:00" is refused here and goes on
    // to the general parser.
    return year > 0 && QDate::isValid(year, two(5), two(8)) && two(11) < 24 && two(14) < 60 &&
           two(17) < 60;
}

void resultText(sqlite3_context *context, CsvCursor *cursor, const QByteArray &bytes)
{
    // The supported encodings agree with ASCII, so plain text needs no decoding.
    if (cursor->layout->encoding == "UTF-8" || isAscii(bytes)) {
        sqlite3_result_text(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return;
    }
    const QString text = cursor->decoder.decode(bytes);
    // The length is in bytes, two for each UTF-16 unit.
    sqlite3_result_text16(context, text.utf16(), int(text.size() * 2), SQLITE_TRANSIENT);
}

// Converts one field of the current record. SQLite asks just for columns that xConnect declared,
// so surplus fields in a long record are ignored.
int xColumn(sqlite3_vtab_cursor *base, sqlite3_context *context, int index)
{
    auto *cursor = reinterpret_cast<CsvCursor *>(base);
    // A record shorter than the column list reads as NULL in the missing columns.
    if (index >= cursor->reader.fieldCount()) {
        sqlite3_result_null(context);
        return SQLITE_OK;
    }
    const QByteArray &value = cursor->reader.field(index);
    // An empty field is NULL in text columns too, and a quoted "" cannot be told apart from
    // nothing at all.
    if (value.isEmpty()) {
        sqlite3_result_null(context);
        return SQLITE_OK;
    }
    // A value that does not fit its column's type is handed over as text rather than lost.
    switch (cursor->layout->columns[index].type) {
    case CsvLayout::Type::Integer: {
        qint64 integer = 0;
        if (parseFileInteger(value.constData(), value.size(), integer)) {
            sqlite3_result_int64(context, integer);
            return SQLITE_OK;
        }
        break;
    }
    case CsvLayout::Type::Double: {
        double number = 0;
        if (parseFileDouble(value.constData(), value.size(), cursor->decimal, number)) {
            sqlite3_result_double(context, number);
            return SQLITE_OK;
        }
        break;
    }
    case CsvLayout::Type::DateTime: {
        if (isCanonicalDateTime(value)) {
            // SQLITE_TRANSIENT makes SQLite copy the bytes, which is needed because the reader
            // overwrites the field on the next record.
            sqlite3_result_text(context, value.constData(), int(value.size()), SQLITE_TRANSIENT);
            return SQLITE_OK;
        }
        QDateTime date;
        if (parseFileDateTime(cursor->decoder.decode(value), cursor->settings, date)) {
            const QByteArray text = fileDateTimeText(date).toLatin1();
            sqlite3_result_text(context, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            return SQLITE_OK;
        }
        break;
    }
    case CsvLayout::Type::Boolean: {
        bool flag = false;
        if (parseFileBoolean(cursor->decoder.decode(value), flag)) {
            sqlite3_result_int(context, flag ? 1 : 0);
            return SQLITE_OK;
        }
        break;
    }
    case CsvLayout::Type::HexBlob: {
        const QByteArray bytes = QByteArray::fromHex(value);
        sqlite3_result_blob(context, bytes.constData(), int(bytes.size()), SQLITE_TRANSIENT);
        return SQLITE_OK;
    }
    case CsvLayout::Type::Text:
        break;
    }
    resultText(context, cursor, value);
    return SQLITE_OK;
}

int xRowid(sqlite3_vtab_cursor *cursor, sqlite3_int64 *rowid)
{
    *rowid = reinterpret_cast<CsvCursor *>(cursor)->rowid;
    return SQLITE_OK;
}

// Read-only, as xUpdate is null. Sharing xConnect between the first two slots means that creating
// a table and reopening one do the same work.
const sqlite3_module csvModule = {
    /* iVersion */ 0,
    /* xCreate */ xConnect,
    /* xConnect */ xConnect,
    /* xBestIndex */ xBestIndex,
    /* xDisconnect */ xDisconnect,
    /* xDestroy */ xDisconnect,
    /* xOpen */ xOpen,
    /* xClose */ xClose,
    /* xFilter */ xFilter,
    /* xNext */ xNext,
    /* xEof */ xEof,
    /* xColumn */ xColumn,
    /* xRowid */ xRowid,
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

// Hands the object to SQLite, which calls destroy() when the module is dropped or the connection
// closes; callers must not delete the returned pointer.
CsvTableModule *CsvTableModule::install(sqlite3 *db)
{
    auto *module = new CsvTableModule(db);
    const int rc =
        sqlite3_create_module_v2(db, "tolvaren_csv", &csvModule, module, &CsvTableModule::destroy);
    if (rc != SQLITE_OK) {
        // sqlite3_create_module_v2 has already called destroy on failure.
        throw Error(QStringLiteral("Não foi possível registrar o leitor de arquivos CSV: %1")
                        .arg(QString::fromUtf8(sqlite3_errmsg(db))));
    }
    return module;
}

void CsvTableModule::destroy(void *module)
{
    delete static_cast<CsvTableModule *>(module);
}

void CsvTableModule::createTable(const QString &name, const CsvLayout &layout,
                                 std::unique_ptr<QFile> ownedFile)
{
    if (ownedFile)
        m_files.push_back(std::move(ownedFile));
    // Must come before the CREATE statement, which runs xConnect at once and looks the layout up
    // by its index. With two layouts stored already, the new table gets index 2.
    m_layouts.push_back(layout);
    const QByteArray sql = QStringLiteral("CREATE VIRTUAL TABLE %1 USING tolvaren_csv(%2)")
                               .arg(quoteSqliteName(name))
                               .arg(m_layouts.size() - 1)
                               .toUtf8();
    char *message = nullptr;
    if (sqlite3_exec(m_db, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
        // Copied first, because sqlite3_free() releases the message on the next line.
        const QString text = QString::fromUtf8(message);
        sqlite3_free(message);
        throw Error(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                        .arg(QDir::toNativeSeparators(layout.path), text));
    }
}

} // namespace tolvaren
