/*
 * Exposes the tables of an Access file to a SQLite connection as virtual tables, so rows are read
 * from the file while a query scans them instead of being copied beforehand. loadAccessDatabase
 * opens one AccessFile, describes the user tables and relationships through it, passes it to an
 * AccessModule that SQLite then owns, and finally writes the key catalogue. In a query, xOpen
 * borrows a file handle and builds an AccessRows on it, xFilter and xNext step through the rows,
 * xColumn converts values and xClose returns the handle. Reading failures travel as Error until a
 * callback turns them into a SQLite error.
 */
#include "files/accessreader.h"

#include "common/error.h"
#include "files/accessvalue.h"
#include "files/filetable.h"
#include "files/scanmodule.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringDecoder>
#include <QtEndian>
#include <deque>
#include <map>
#include <memory>
#include <sqlite3.h>
#include <vector>

// The library's header includes these inside its extern "C" block, where C++ cannot have
// them; included first, their guards keep them out of it.
#include <glib.h>
#include <iconv.h>
#include <mdbtools.h>

namespace tolvaren {

namespace {

// Used for message texts; the file itself is opened with the path as given to AccessFile.
QString shownPath(const QString &path)
{
    return QDir::toNativeSeparators(path);
}

// Builds the exception without throwing it, so callers write `throw unreadable(...)` and the
// compiler sees that the path ends there.
Error unreadable(const QString &path, const QString &why)
{
    return Error(QStringLiteral("Não foi possível ler o banco Access \"%1\": %2")
                     .arg(shownPath(path), why));
}

// What a virtual table needs to know of one column, kept as plain values so that it does not
// depend on an open handle.
struct AccessColumn
{
    QString name;
    int type = 0;
    int scale = 0;
    // The SQL type, followed by " NOT NULL" where it applies; xConnect puts it after the quoted
    // name as it stands.
    QString declaredType;
};

// A table's description, detached from the library's structures: it stays usable whichever
// AccessFile a later scan gets.
struct AccessTable
{
    QString name;
    QList<AccessColumn> columns;
    // Empty when the table has no primary key; describeTable also relies on this to keep the first
    // one it meets.
    QString keyName;
    // In key order, because writeCatalog derives the key position from the place in this list.
    QStringList keyColumns;
    // Other indexes: name, unique, columns in index order.
    struct Index
    {
        QString name;
        bool unique = false;
        QStringList columns;
    };
    // Holds neither the primary key nor the indexes that back relationships, and no index whose
    // columns could not be resolved.
    QList<Index> indexes;
};

// One column pair of a relationship. A key over two columns gives two entries that share the name
// and differ in position.
struct ForeignKeyColumn
{
    QString table;
    QString name;
    // Counted from 1, while the file counts from 0: a stored 0 becomes 1.
    int position = 0;
    QString column;
    QString referencedTable;
    QString referencedColumn;
    // CASCADE or NO ACTION.
    QString update;
    // CASCADE, SET NULL or NO ACTION.
    QString del;
};

// One handle on the file with the table definitions read through it. A handle holds one
// page buffer, so every scan that runs at the same time has a handle of its own.
class AccessFile
{
public:
    explicit AccessFile(const QString &path) : m_path(path)
    {
        // The library takes a byte string, so the path is first converted to the encoding of the
        // file system.
        m_mdb = mdb_open(QFile::encodeName(path).constData(), MDB_NOFLAGS);
        if (!m_mdb)
            throw unreadable(path, QStringLiteral("o arquivo não é um banco Access."));
        // An encrypted .accdb shows no readable catalogue.
        if (!mdb_read_catalog(m_mdb, MDB_ANY) || m_mdb->num_catalog == 0 ||
            !mdb_get_catalogentry_by_name(m_mdb, "MSysObjects")) {
            // The destructor does not run for an object whose constructor throws, so the handle
            // has to be closed here or it would leak.
            mdb_close(m_mdb);
            m_mdb = nullptr;
            throw unreadable(path, QStringLiteral("o banco está criptografado ou danificado "
                                                  "e não pode ser lido."));
        }
        // Decides how text() reads stored characters: Jet 3 uses a single code page for the file,
        // later formats go through accessUnicodeText.
        m_jet3 = m_mdb->f->jet_version == MDB_VER_JET3;
        if (m_jet3) {
            // A file that states no code page (0) is read as 1252. A stated 1251 gives the decoder
            // name "windows-1251"; if Qt has no decoder of that name, windows-1252 takes its
            // place.
            const int codePage = m_mdb->f->code_page ? m_mdb->f->code_page : 1252;
            m_decoder = QStringDecoder(QByteArray("windows-") + QByteArray::number(codePage));
            if (!m_decoder.isValid())
                m_decoder = QStringDecoder("windows-1252");
        }
    }
    // The cached definitions were read through the handle, so they are freed before it is closed.
    ~AccessFile()
    {
        for (auto &entry : m_tables)
            mdb_free_tabledef(entry.second);
        if (m_mdb)
            mdb_close(m_mdb);
    }
    // The object owns a raw handle and raw definitions; a copy would free both twice.
    AccessFile(const AccessFile &) = delete;
    AccessFile &operator=(const AccessFile &) = delete;

    MdbHandle *handle() const { return m_mdb; }
    const QString &path() const { return m_path; }

    // The table's definition with its columns (and, on request, its indexes); null when the
    // file holds no table of that name.
    MdbTableDef *table(const QString &name)
    {
        // Definitions are read once per handle and kept until the handle closes, so the returned
        // pointer belongs to this object and must not be freed by the caller. Names are compared
        // exactly, including letter case. A missing table is not remembered, so asking for it
        // again walks the catalogue again.
        const auto found = m_tables.find(name);
        if (found != m_tables.end())
            return found->second;
        MdbCatalogEntry *entry = nullptr;
        for (unsigned i = 0; i < m_mdb->num_catalog; ++i) {
            auto *candidate = static_cast<MdbCatalogEntry *>(g_ptr_array_index(m_mdb->catalog, i));
            if (candidate->object_type == MDB_TABLE &&
                QString::fromUtf8(candidate->object_name) == name) {
                entry = candidate;
                break;
            }
        }
        if (!entry)
            return nullptr;
        MdbTableDef *table = mdb_read_table(entry);
        if (!table)
            throw unreadable(m_path, QStringLiteral("a tabela \"%1\" não pôde ser lida.").arg(name));
        // The columns have to be loaded before the definition is handed out, since AccessRows and
        // columnAt work on them.
        mdb_read_columns(table);
        m_tables.emplace(name, table);
        return table;
    }

    // `size` counts bytes, not characters, in both branches.
    QString text(const char *data, qsizetype size)
    {
        if (m_jet3)
            return m_decoder.decode(QByteArrayView(data, size));
        return accessUnicodeText(data, size);
    }
    bool isJet3() const { return m_jet3; }

private:
    QString m_path;
    MdbHandle *m_mdb = nullptr;
    bool m_jet3 = false;
    // Set up for Jet 3 files alone; text() does not touch it for later formats.
    QStringDecoder m_decoder;
    // Owns the definitions, which the destructor frees. An entry is never null.
    std::map<QString, MdbTableDef *> m_tables;
};

// The index is not checked against the array, so it must lie between 0 and num_cols - 1.
MdbColumn *columnAt(MdbTableDef *table, int index)
{
    return static_cast<MdbColumn *>(g_ptr_array_index(table->columns, index));
}

// Walks the rows of one table as the file stores them: one data page in memory at a time,
// the rows the library itself would return (deleted ones skipped).
class AccessRows
{
public:
    // Both vectors get one slot per column of the definition. The file and the definition must
    // outlive this object, which keeps just a reference and pointers to them.
    AccessRows(AccessFile &file, MdbTableDef *table)
        : m_file(file), m_mdb(file.handle()), m_table(table), m_fields(table->num_cols),
          m_fieldOf(table->num_cols, -1)
    {
    }

    // Puts both the library's page position and the local row counter back to the start. Resetting
    // one without the other would continue in the middle of a page or reuse the page that was last
    // loaded.
    void rewind()
    {
        mdb_rewind_table(m_table);
        m_pageLoaded = false;
        m_row = 0;
    }

    // Moves to the next readable row and returns false once the table has no more data pages. The
    // loop is needed because a page may be empty or hold nothing but skipped rows. After true, the
    // fields point into the handle's page buffer and are valid until the following call or a
    // rewind.
    bool next()
    {
        for (;;) {
            if (!m_pageLoaded) {
                if (!mdb_read_next_dpg(m_table))
                    return false;
                m_pageLoaded = true;
                m_row = 0;
            }
            // The number of row slots in the loaded page, deleted ones included; its place in the
            // page depends on the file format.
            const int rows = mdb_get_int16(m_mdb->pg_buf, m_mdb->fmt->row_count_offset);
            if (m_row >= rows) {
                m_pageLoaded = false;
                continue;
            }
            int start = 0;
            size_t size = 0;
            // The counter moves on before the slot is judged, so a slot that is skipped below is
            // not tried again.
            if (mdb_find_row(m_mdb, m_row++, &start, &size) == -1 || size == 0)
                continue;
            // The offset carries flags in its high bits. An offset of 0x4123 has 0x4000 set and is
            // skipped, and the mask below reduces a kept one to its low 13 bits, the real position
            // in the page.
            if (start & 0x4000)
                continue; // deleted
            start &= 0x1fff;
            const int count = mdb_crack_row(m_table, start, size, m_fields.data());
            if (count < 0)
                continue; // not a row the library can read either
            // Cleared for each row, otherwise a column absent from this row would still point at
            // the field of an earlier one.
            std::fill(m_fieldOf.begin(), m_fieldOf.end(), -1);
            for (int i = 0; i < count && i < int(m_fields.size()); ++i) {
                if (m_fields[i].colnum >= 0 && m_fields[i].colnum < int(m_fieldOf.size()))
                    m_fieldOf[m_fields[i].colnum] = i;
            }
            return true;
        }
    }

    // Looks a field up by column number rather than by its place in the row, as the library may
    // deliver the fields in another order. Null means that the row brought no field for the
    // column.
    const MdbField *field(int column) const
    {
        const int at = column < int(m_fieldOf.size()) ? m_fieldOf[column] : -1;
        return at < 0 ? nullptr : &m_fields[at];
    }

    bool isNull(int column) const
    {
        const MdbField *f = field(column);
        return !f || (columnAt(m_table, column)->col_type != MDB_BOOL && f->is_null);
    }

    // Valid while the row's page is still in the handle's buffer; nothing is copied.
    const unsigned char *bytes(const MdbField &f) const { return m_mdb->pg_buf + f.start; }

    // Gives the empty text for null, for a missing field and for a column that is neither text nor
    // memo, so callers cannot tell these cases apart. Throws when a memo is incomplete.
    QString text(int column)
    {
        const MdbField *f = field(column);
        if (!f || f->is_null)
            return {};
        switch (columnAt(m_table, column)->col_type) {
        case MDB_TEXT:
            return m_file.text(reinterpret_cast<const char *>(bytes(*f)), f->siz);
        case MDB_MEMO: {
            const QByteArray data = longValue(column, *f);
            return m_file.text(data.constData(), data.size());
        }
        default:
            return {};
        }
    }

    // Bytes are unsigned and the wider kinds signed: FF in a byte column is 255, FF FF in a 16-bit
    // column is -1. Null, a missing field and other column kinds give 0.
    qint64 integer(int column) const
    {
        const MdbField *f = field(column);
        if (!f || f->is_null)
            return 0;
        switch (columnAt(m_table, column)->col_type) {
        case MDB_BYTE:
            return bytes(*f)[0];
        case MDB_INT:
            return qFromLittleEndian<qint16>(bytes(*f));
        case MDB_LONGINT:
        case MDB_COMPLEX:
            return qFromLittleEndian<qint32>(bytes(*f));
        default:
            return 0;
        }
    }

    // The bytes of a memo or OLE value: inline in the row, in one row of another page, or
    // in a chain of such rows, each starting with the page and row of the next.
    QByteArray longValue(int column, const MdbField &f)
    {
        // A value too short to hold the long value header counts as empty, since the header reads
        // below would run past the field.
        if (f.siz < MDB_MEMO_OVERHEAD)
            return {};
        const unsigned char *header = bytes(f);
        // The low 30 bits are the length and the two top bits tell where the data is. 0x80000005
        // means inline; 0x40000064 means 100 bytes in one row of another page; 0x00002000 means
        // 8192 bytes spread over a chain.
        const quint32 word = qFromLittleEndian<quint32>(header);
        const qsizetype length = word & 0x3fffffff;
        if (word & 0x80000000)
            return QByteArray(reinterpret_cast<const char *>(header) + MDB_MEMO_OVERHEAD,
                              f.siz - MDB_MEMO_OVERHEAD);
        // Page and row packed into one number, passed on to the library unchanged; 0 ends a chain.
        int pageRow = qFromLittleEndian<qint32>(header + 4);
        QByteArray data;
        data.reserve(length);
        const bool singlePage = word & 0x40000000;
        // Every chunk holds at least one byte, so a sound chain has at most `length` links.
        for (qsizetype links = 0; pageRow && data.size() < length && links <= length; ++links) {
            void *page = nullptr;
            int start = 0;
            size_t size = 0;
            if (mdb_find_pg_row(m_mdb, pageRow, &page, &start, &size) != 0)
                break;
            const char *row = static_cast<const char *>(page) + start;
            // A row that holds the whole value has no link in front, so its data starts at the
            // first byte and the row's excess over the length is left out.
            if (singlePage) {
                data.append(row, qMin<qsizetype>(qsizetype(size), length));
                break;
            }
            if (size < 4)
                break;
            // The first four bytes are the link to the next chunk and not part of the value. A row
            // of 2004 bytes therefore adds 2000.
            data.append(row + 4, qsizetype(size) - 4);
            pageRow = qFromLittleEndian<qint32>(row);
        }
        // Reached with too few bytes when a link is missing or unreadable. Failing here keeps a
        // shortened memo or OLE value from passing as the complete one.
        if (data.size() < length) {
            throw unreadable(m_file.path(),
                             QStringLiteral("o valor longo da coluna \"%1\" da tabela \"%2\" "
                                            "está incompleto no arquivo.")
                                 .arg(QString::fromUtf8(columnAt(m_table, column)->name),
                                      QString::fromUtf8(m_table->name)));
        }
        // The last chunk may reach beyond the stated length: chunks of 4000 and 4000 bytes for a
        // length of 6000 are cut to 6000.
        data.truncate(length);
        return data;
    }

    // Hands the column's value to SQLite in its own kind: exact numbers as text.
    void result(sqlite3_context *context, int column)
    {
        const MdbColumn *col = columnAt(m_table, column);
        const MdbField *f = field(column);
        if (!f) {
            sqlite3_result_null(context);
            return;
        }
        // Handled before the general null test, which would otherwise turn each No into a null.
        if (col->col_type == MDB_BOOL) {
            // The null bit is the value: set means Yes.
            sqlite3_result_int(context, f->is_null ? 0 : 1);
            return;
        }
        if (f->is_null) {
            sqlite3_result_null(context);
            return;
        }
        const unsigned char *b = bytes(*f);
        // SQLITE_TRANSIENT makes SQLite take its own copy, as the byte array is gone once the
        // callback returns.
        const auto resultBytes = [context](const QByteArray &data) {
            sqlite3_result_text(context, data.constData(), int(data.size()), SQLITE_TRANSIENT);
        };
        const auto resultString = [context](const QString &data) {
            // SQLite wants the length in bytes, and each UTF-16 unit takes two.
            sqlite3_result_text16(context, data.utf16(), int(data.size() * 2), SQLITE_TRANSIENT);
        };
        switch (col->col_type) {
        case MDB_BYTE:
        case MDB_INT:
        case MDB_LONGINT:
        case MDB_COMPLEX:
            sqlite3_result_int64(context, integer(column));
            return;
        case MDB_FLOAT:
            sqlite3_result_double(context, double(qFromLittleEndian<float>(b)));
            return;
        case MDB_DOUBLE:
            sqlite3_result_double(context, qFromLittleEndian<double>(b));
            return;
        case MDB_MONEY:
            // Passed as text because a double cannot hold every 64-bit amount exactly.
            resultBytes(accessCurrencyText(qFromLittleEndian<qint64>(b)));
            return;
        case MDB_NUMERIC:
            // A numeric field shorter than 17 bytes is not decoded; it leaves the switch and is
            // handed over as raw bytes, as is a replication id below 16 bytes.
            if (f->siz >= 17) {
                resultBytes(accessDecimalText(b, col->col_scale));
                return;
            }
            break;
        case MDB_DATETIME: {
            const double days = qFromLittleEndian<double>(b);
            const QByteArray text = accessDateTimeText(days);
            // A number outside the calendar is handed over as it is stored, never
            // replaced by some other date.
            if (text.isEmpty())
                sqlite3_result_double(context, days);
            else
                resultBytes(text);
            return;
        }
        case MDB_TEXT:
        case MDB_MEMO:
            resultString(text(column));
            return;
        case MDB_REPID:
            if (f->siz >= 16) {
                resultBytes(accessGuidText(b));
                return;
            }
            break;
        case MDB_OLE: {
            const QByteArray data = longValue(column, *f);
            sqlite3_result_blob(context, data.constData(), int(data.size()), SQLITE_TRANSIENT);
            return;
        }
        default:
            break;
        }
        // Binary columns, and kinds this reader does not know: the stored bytes.
        sqlite3_result_blob(context, b, f->siz, SQLITE_TRANSIENT);
    }

private:
    AccessFile &m_file;
    MdbHandle *m_mdb;
    MdbTableDef *m_table;
    // Filled by the library for the current row, in the library's order.
    std::vector<MdbField> m_fields;
    // Maps a column number to its place in m_fields, or -1 when the current row has no such field.
    std::vector<int> m_fieldOf;
    bool m_pageLoaded = false;
    // The slot to try next, so it is already one past the current row.
    int m_row = 0;
};

// Text lengths are given in characters: a stored size of 100 becomes VARCHAR(100) in Jet 3 and
// VARCHAR(50) later. OLE columns and unknown kinds become BLOB, matching the raw bytes that
// AccessRows::result returns for them.
QString declaredType(const MdbColumn *col, bool jet3)
{
    switch (col->col_type) {
    case MDB_BOOL:
        return QStringLiteral("BOOLEAN");
    case MDB_BYTE:
        return QStringLiteral("TINYINT");
    case MDB_INT:
        return QStringLiteral("SMALLINT");
    case MDB_LONGINT:
    case MDB_COMPLEX:
        return QStringLiteral("INT4"); // 32 bits; INTEGER would say 64
    case MDB_MONEY:
        return QStringLiteral("MONEY");
    case MDB_FLOAT:
        return QStringLiteral("REAL");
    case MDB_DOUBLE:
        return QStringLiteral("DOUBLE");
    case MDB_DATETIME:
        return QStringLiteral("DATETIME");
    case MDB_BINARY:
        return QStringLiteral("VARBINARY(%1)").arg(col->col_size);
    case MDB_TEXT:
        // Jet 4 and later store two bytes per character.
        return QStringLiteral("VARCHAR(%1)").arg(jet3 ? col->col_size : col->col_size / 2);
    case MDB_MEMO:
        return QStringLiteral("TEXT");
    case MDB_REPID:
        return QStringLiteral("VARCHAR(38)");
    case MDB_NUMERIC:
        return QStringLiteral("NUMERIC(%1,%2)").arg(col->col_prec).arg(col->col_scale);
    default:
        return QStringLiteral("BLOB");
    }
}

// Copies what SQLite and the key catalogue need out of the library's definition. The name must
// come from the file's catalogue, as the definition is used without a null test.
AccessTable describeTable(AccessFile &file, const QString &name)
{
    MdbTableDef *def = file.table(name);
    AccessTable table;
    table.name = name;
    for (unsigned i = 0; i < def->num_cols; ++i) {
        const MdbColumn *col = columnAt(def, int(i));
        AccessColumn column;
        column.name = QString::fromUtf8(col->name);
        column.type = col->col_type;
        column.scale = col->col_scale;
        column.declaredType = declaredType(col, file.isJet3());
        // Yes/No columns are never null; the others are required when the field says so.
        const char *required = mdb_col_get_prop(col, "Required");
        if (col->col_type == MDB_BOOL || (required && required[0] == 'y'))
            column.declaredType += QStringLiteral(" NOT NULL");
        table.columns.append(column);
    }
    // Read after the column loop because index columns are resolved through table.columns.
    mdb_read_indices(def);
    for (unsigned i = 0; i < def->num_idxs; ++i) {
        const auto *index = static_cast<MdbIndex *>(g_ptr_array_index(def->indices, i));
        // Type 2 backs a relationship: the foreign key brings it.
        if (index->index_type == 2)
            continue;
        QStringList columns;
        for (unsigned k = 0; k < index->num_keys && k < MDB_MAX_IDX_COLS; ++k) {
            // Index columns are numbered from 1, so 3 means table.columns.at(2). A number outside
            // the table is left out.
            const int at = index->key_col_num[k] - 1;
            if (at >= 0 && at < table.columns.size())
                columns.append(table.columns.at(at).name);
        }
        // Type 1 is the primary key. The others are kept as ordinary indexes, unless none of their
        // columns could be resolved.
        if (index->index_type == 1 && table.keyName.isEmpty()) {
            table.keyName = QString::fromUtf8(index->name);
            table.keyColumns = columns;
        } else if (index->index_type != 1 && !columns.isEmpty()) {
            table.indexes.append(
                {QString::fromUtf8(index->name), (index->flags & MDB_IDX_UNIQUE) != 0, columns});
        }
    }
    return table;
}

// Ignores letter case and returns -1 when no column has the name.
int columnIndex(MdbTableDef *table, const char *name)
{
    for (unsigned i = 0; i < table->num_cols; ++i) {
        if (qstricmp(columnAt(table, int(i))->name, name) == 0)
            return int(i);
    }
    return -1;
}

// The relationships that the file enforces, one entry per column pair.
std::vector<ForeignKeyColumn> readRelationships(AccessFile &file)
{
    std::vector<ForeignKeyColumn> keys;
    // The relationships live in a system table, which is read with the same row walker as user
    // data. A file without it simply has no foreign keys.
    MdbTableDef *def = file.table(QStringLiteral("MSysRelationships"));
    if (!def)
        return keys;
    const int name = columnIndex(def, "szRelationship");
    const int flags = columnIndex(def, "grbit");
    const int position = columnIndex(def, "icolumn");
    const int table = columnIndex(def, "szObject");
    const int column = columnIndex(def, "szColumn");
    const int referencedTable = columnIndex(def, "szReferencedObject");
    const int referencedColumn = columnIndex(def, "szReferencedColumn");
    // All seven columns are needed to describe a key; if one is missing the result is empty
    // instead of half filled.
    if (name < 0 || flags < 0 || position < 0 || table < 0 || column < 0 ||
        referencedTable < 0 || referencedColumn < 0)
        return keys;
    AccessRows rows(file, def);
    rows.rewind();
    while (rows.next()) {
        const qint64 grbit = rows.integer(flags);
        if (grbit & 0x2)
            continue; // a join line without referential integrity is no foreign key
        ForeignKeyColumn key;
        key.name = rows.text(name);
        key.table = rows.text(table);
        key.position = int(rows.integer(position)) + 1;
        key.column = rows.text(column);
        key.referencedTable = rows.text(referencedTable);
        key.referencedColumn = rows.text(referencedColumn);
        // Flags combine: 0x1100 cascades both updates and deletes, 0x2000 leaves updates at NO
        // ACTION and sets null on delete, and 0 gives NO ACTION for both. When both delete flags
        // are set, CASCADE wins.
        key.update = grbit & 0x100 ? QStringLiteral("CASCADE") : QStringLiteral("NO ACTION");
        key.del = grbit & 0x1000   ? QStringLiteral("CASCADE")
                  : grbit & 0x2000 ? QStringLiteral("SET NULL")
                                   : QStringLiteral("NO ACTION");
        keys.push_back(key);
    }
    return keys;
}

// The SQLite module over the file's tables. Scans take a handle from the idle ones (or
// open a new one) and give it back when they end.
class AccessModule
{
public:
    // The handle that read the definitions becomes the first idle one, so the first scan need not
    // open the file again.
    AccessModule(QString path, std::unique_ptr<AccessFile> first) : m_path(std::move(path))
    {
        m_idle.push_back(std::move(first));
    }

    const AccessTable &table(int index) const { return m_tables[index]; }
    int tableCount() const { return int(m_tables.size()); }
    // The returned index is what the CREATE VIRTUAL TABLE statement carries and xConnect looks up,
    // so tables are never removed or reordered.
    int addTable(AccessTable table)
    {
        m_tables.push_back(std::move(table));
        return int(m_tables.size()) - 1;
    }

    // The caller owns the handle until it calls release. With two scans running at once, as in a
    // self-join, the second finds no idle handle and opens the file anew, which may throw.
    std::unique_ptr<AccessFile> acquire()
    {
        if (m_idle.empty())
            return std::make_unique<AccessFile>(m_path);
        auto file = std::move(m_idle.back());
        m_idle.pop_back();
        return file;
    }
    void release(std::unique_ptr<AccessFile> file) { m_idle.push_back(std::move(file)); }

    // SQLite calls this when the module is dropped or the connection closes; the idle handles are
    // closed with it.
    static void destroy(void *module) { delete static_cast<AccessModule *>(module); }

private:
    QString m_path;
    std::deque<AccessTable> m_tables; // stable addresses: tables point into it
    // Grows to the largest number of scans that ran at the same time; handles stay open for reuse
    // until the module is destroyed.
    std::vector<std::unique_ptr<AccessFile>> m_idle;
};

// SQLite sees just `base`, and the callbacks cast its address back to this type, so `base` must
// remain the first member.
struct AccessVtab
{
    sqlite3_vtab base;
    AccessModule *module;
    const AccessTable *table;
};

// As with AccessVtab, `base` must come first. `file` is declared before `rows`, so automatic
// destruction removes the rows before the handle they refer to.
struct AccessCursor
{
    sqlite3_vtab_cursor base{};
    AccessModule *module = nullptr;
    std::unique_ptr<AccessFile> file;
    std::unique_ptr<AccessRows> rows;
    // The running number of the row within the scan, starting at 1; it is not stored in the file.
    sqlite3_int64 rowid = 0;
    bool eof = true;
};

int xConnect(sqlite3 *db, void *aux, int argc, const char *const *argv, sqlite3_vtab **out,
             char **error)
{
    auto *module = static_cast<AccessModule *>(aux);
    // SQLite passes the module, database and table names as the first three arguments, so the
    // table index from the CREATE statement is the fourth. Without it the index becomes -1 and is
    // refused.
    const int index = argc > 3 ? atoi(argv[3]) : -1;
    if (index < 0 || index >= module->tableCount()) {
        *error = sqlite3_mprintf("tabela Access desconhecida");
        return SQLITE_ERROR;
    }
    const AccessTable &table = module->table(index);
    QStringList columns;
    for (const AccessColumn &column : table.columns)
        columns << quoteSqliteName(column.name) + u' ' + column.declaredType;
    const int rc = declareScanColumns(db, columns, error);
    if (rc != SQLITE_OK)
        return rc;
    // Points into the module's deque, whose elements keep their addresses as tables are added.
    auto *vtab = new AccessVtab{};
    vtab->module = module;
    vtab->table = &table;
    *out = &vtab->base;
    return SQLITE_OK;
}

int xDisconnect(sqlite3_vtab *vtab)
{
    // The message was allocated by SQLite's allocator, so it is released with its counterpart
    // before the structure goes.
    sqlite3_free(vtab->zErrMsg);
    delete reinterpret_cast<AccessVtab *>(vtab);
    return SQLITE_OK;
}

int xOpen(sqlite3_vtab *base, sqlite3_vtab_cursor **out)
{
    auto *vtab = reinterpret_cast<AccessVtab *>(base);
    auto cursor = std::make_unique<AccessCursor>();
    cursor->module = vtab->module;
    // Opening another handle or reading the definition may throw, and an exception must not pass
    // through SQLite's C code.
    try {
        cursor->file = vtab->module->acquire();
        MdbTableDef *def = cursor->file->table(vtab->table->name);
        if (!def) {
            return setScanError(base, QStringLiteral("A tabela \"%1\" não existe mais no banco Access.")
                                      .arg(vtab->table->name));
        }
        cursor->rows = std::make_unique<AccessRows>(*cursor->file, def);
    } catch (const Error &error) {
        // The handle was already borrowed when reading the table failed, so it goes back to the
        // idle ones.
        if (cursor->file)
            vtab->module->release(std::move(cursor->file));
        return setScanError(base, error.message());
    }
    *out = &cursor.release()->base;
    return SQLITE_OK;
}

int xClose(sqlite3_vtab_cursor *base)
{
    auto *cursor = reinterpret_cast<AccessCursor *>(base);
    // The rows refer to the handle, so they go before another scan can receive it.
    cursor->rows.reset();
    if (cursor->file)
        cursor->module->release(std::move(cursor->file));
    delete cursor;
    return SQLITE_OK;
}

// Sets the end flag that xEof reports, so after this call the cursor is either on a row or at the
// end.
int xNext(sqlite3_vtab_cursor *base)
{
    auto *cursor = reinterpret_cast<AccessCursor *>(base);
    cursor->eof = !cursor->rows->next();
    ++cursor->rowid;
    return SQLITE_OK;
}

// Starts a scan, and starts it over when SQLite filters the same cursor again, as for the inner
// table of a join. No constraint is used: SQLite gets all rows and applies the conditions itself.
// Moving to the first row here is required, since SQLite asks xEof before it calls xNext.
int xFilter(sqlite3_vtab_cursor *base, int, const char *, int, sqlite3_value **)
{
    auto *cursor = reinterpret_cast<AccessCursor *>(base);
    cursor->rows->rewind();
    cursor->rowid = 0;
    return xNext(base);
}

int xEof(sqlite3_vtab_cursor *cursor)
{
    return reinterpret_cast<AccessCursor *>(cursor)->eof;
}

int xColumn(sqlite3_vtab_cursor *base, sqlite3_context *context, int index)
{
    auto *cursor = reinterpret_cast<AccessCursor *>(base);
    // An incomplete memo or OLE value throws. The error is set on the context, which makes the
    // running statement fail with that message.
    try {
        cursor->rows->result(context, index);
    } catch (const Error &error) {
        const QByteArray message = error.message().toUtf8();
        sqlite3_result_error(context, message.constData(), int(message.size()));
    }
    return SQLITE_OK;
}

int xRowid(sqlite3_vtab_cursor *cursor, sqlite3_int64 *rowid)
{
    *rowid = reinterpret_cast<AccessCursor *>(cursor)->rowid;
    return SQLITE_OK;
}

// SQLite keeps a pointer to this structure while the module is registered, so it must have static
// lifetime.
const sqlite3_module accessModule =
    scanModule(xConnect, xDisconnect, xOpen, xClose, xFilter, xNext, xEof, xColumn, xRowid);

// Turns a failed statement into an Error that names the Access file instead of returning a result
// to test.
void run(QSqlQuery &query, const QString &sql, const QString &path)
{
    if (!query.exec(sql))
        throw unreadable(path, query.lastError().text());
}

// Fills the key catalogue that the metadata routines read.
void writeCatalog(QSqlDatabase &db, const QString &path, const std::deque<AccessTable> &tables,
                  const std::vector<ForeignKeyColumn> &foreignKeys)
{
    // The catalogue goes into an attached in-memory database, apart from the virtual tables, so
    // its table names cannot collide with those of the file.
    const QString schema = QLatin1String(kAccessCatalogSchema);
    QSqlQuery query(db);
    run(query, QStringLiteral("ATTACH DATABASE ':memory:' AS %1").arg(schema), path);
    run(query,
        QStringLiteral("CREATE TABLE %1.primary_keys (table_name TEXT, key_name TEXT, "
                       "position INTEGER, column_name TEXT)")
            .arg(schema),
        path);
    run(query,
        QStringLiteral("CREATE TABLE %1.indexes (table_name TEXT, index_name TEXT, "
                       "is_unique INTEGER, position INTEGER, column_name TEXT)")
            .arg(schema),
        path);
    run(query,
        QStringLiteral("CREATE TABLE %1.foreign_keys (table_name TEXT, key_name TEXT, "
                       "position INTEGER, column_name TEXT, referenced_table TEXT, "
                       "referenced_column TEXT, referenced_key TEXT, update_rule TEXT, "
                       "delete_rule TEXT)")
            .arg(schema),
        path);
    // Groups the inserts of all three catalogue tables into one transaction.
    db.transaction();
    if (!query.prepare(
            QStringLiteral("INSERT INTO %1.primary_keys VALUES (?, ?, ?, ?)").arg(schema)))
        throw unreadable(path, query.lastError().text());
    // Points into `tables`, which must not change while the map is in use. Lower-case keys let a
    // relationship find its table when the spelling differs in case.
    std::map<QString, const AccessTable *> byName;
    for (const AccessTable &table : tables) {
        byName.emplace(table.name.toLower(), &table);
        for (int i = 0; i < table.keyColumns.size(); ++i) {
            query.addBindValue(table.name);
            query.addBindValue(table.keyName);
            // Positions are stored from 1, like those of the foreign keys.
            query.addBindValue(i + 1);
            query.addBindValue(table.keyColumns.at(i));
            if (!query.exec())
                throw unreadable(path, query.lastError().text());
        }
    }
    if (!query.prepare(QStringLiteral("INSERT INTO %1.indexes VALUES (?, ?, ?, ?, ?)").arg(schema)))
        throw unreadable(path, query.lastError().text());
    for (const AccessTable &table : tables) {
        for (const AccessTable::Index &index : table.indexes) {
            for (int i = 0; i < index.columns.size(); ++i) {
                // The values are bound by position, so their order must follow the columns of the
                // CREATE TABLE statement.
                for (const QVariant &value :
                     {QVariant(table.name), QVariant(index.name), QVariant(index.unique ? 1 : 0),
                      QVariant(i + 1), QVariant(index.columns.at(i))})
                    query.addBindValue(value);
                if (!query.exec())
                    throw unreadable(path, query.lastError().text());
            }
        }
    }
    if (!query.prepare(QStringLiteral("INSERT INTO %1.foreign_keys VALUES (?, ?, ?, ?, ?, ?, ?, "
                                      "?, ?)")
                           .arg(schema)))
        throw unreadable(path, query.lastError().text());
    for (const ForeignKeyColumn &key : foreignKeys) {
        // The referenced key is the primary key of the other table when the columns match.
        QString referencedKey;
        // For position 2, the second column of the other table's primary key must equal the
        // referenced column; then its key name is stored. The size test comes first, since a
        // shorter key has no such column. Without a match the key name stays empty.
        const auto found = byName.find(key.referencedTable.toLower());
        if (found != byName.end() && found->second->keyColumns.size() >= key.position &&
            found->second->keyColumns.at(key.position - 1) == key.referencedColumn)
            referencedKey = found->second->keyName;
        for (const QVariant &value :
             {QVariant(key.table), QVariant(key.name), QVariant(key.position), QVariant(key.column),
              QVariant(key.referencedTable), QVariant(key.referencedColumn),
              QVariant(referencedKey), QVariant(key.update), QVariant(key.del)})
            query.addBindValue(value);
        if (!query.exec())
            throw unreadable(path, query.lastError().text());
    }
    db.commit();
}

} // namespace

void loadAccessDatabase(QSqlDatabase &db, const QString &path, const FileSourceOptions &options)
{
    // Either sign is enough, the chosen version or the file extension, both without regard to
    // case.
    const bool accdb = options.version.compare(u"ACCDB", Qt::CaseInsensitive) == 0 ||
                       path.endsWith(u".accdb", Qt::CaseInsensitive);
    if (accdb && options.workgroup) {
        throw Error(
            QStringLiteral("O banco Access \"%1\" está no formato ACCDB, que não usa arquivo "
                           "de grupo de trabalho: desmarque a segurança por grupo de "
                           "trabalho ou use um banco MDB.")
                .arg(shownPath(path)));
    }
    // Later scans may open the file again, so an absolute path keeps them on the same file if the
    // working directory changes.
    const QString file = QFileInfo(path).absoluteFilePath();
    auto first = std::make_unique<AccessFile>(file);

    std::deque<AccessTable> tables;
    MdbHandle *mdb = first->handle();
    QStringList names;
    for (unsigned i = 0; i < mdb->num_catalog; ++i) {
        auto *entry = static_cast<MdbCatalogEntry *>(g_ptr_array_index(mdb->catalog, i));
        const QString name = QString::fromUtf8(entry->object_name);
        if (entry->object_type != MDB_TABLE || !mdb_is_user_table(entry) ||
            name.startsWith(u"MSys", Qt::CaseInsensitive) || name.startsWith(u'~'))
            continue; // the engine's catalogue and hidden tables
        names.append(name);
    }
    for (const QString &name : std::as_const(names))
        tables.push_back(describeTable(*first, name));
    // Read while `first` is still held here; below it moves into the module.
    const std::vector<ForeignKeyColumn> foreignKeys = readRelationships(*first);

    // The raw handle of the same connection, so the virtual tables created through it are visible
    // to queries on `db`.
    sqlite3 *handle = sqliteHandle(db);
    // From the registration on, SQLite owns the module and calls destroy for it, so it must not be
    // deleted here.
    auto *module = new AccessModule(file, std::move(first));
    if (sqlite3_create_module_v2(handle, "tolvaren_access", &accessModule, module,
                                 &AccessModule::destroy) != SQLITE_OK) {
        // sqlite3_create_module_v2 has already called destroy on failure.
        throw unreadable(path, QString::fromUtf8(sqlite3_errmsg(handle)));
    }
    for (const AccessTable &table : tables) {
        // A table without columns cannot be declared to SQLite, so it gets no virtual table.
        if (table.columns.isEmpty())
            continue;
        // Added before the statement runs, because xConnect looks the index up during it. Skipped
        // tables take no index: if the second of three tables has no columns, the third gets 1.
        const int index = module->addTable(table);
        const QByteArray sql = QStringLiteral("CREATE VIRTUAL TABLE %1 USING tolvaren_access(%2)")
                                   .arg(quoteSqliteName(table.name))
                                   .arg(index)
                                   .toUtf8();
        char *message = nullptr;
        if (sqlite3_exec(handle, sql.constData(), nullptr, nullptr, &message) != SQLITE_OK) {
            // The text is copied before SQLite's buffer is freed, and the buffer is freed before
            // the throw, which would otherwise leak it.
            const QString text = QString::fromUtf8(message);
            sqlite3_free(message);
            throw unreadable(path, text);
        }
    }
    writeCatalog(db, path, tables, foreignKeys);
}

} // namespace tolvaren
