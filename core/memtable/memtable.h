#pragma once

#include "memtable/fielddef.h"
#include "memtable/packedrow.h"

#include <QFlags>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <memory>
#include <vector>

class QIODevice;
class QSqlQuery;

namespace tolvaren {

// Bookmark of a row: an id that never changes while the row exists, whatever the sort
// or filter. 0 is no row.
using TBookmark = quint64;

enum class TLocateOption { CaseInsensitive = 0x1, PartialKey = 0x2 };
Q_DECLARE_FLAGS(TLocateOptions, TLocateOption)
Q_DECLARE_OPERATORS_FOR_FLAGS(TLocateOptions)

// What a table tells its listeners (the grid model). `row` and `to` are positions among
// the visible rows in their current order. Row changes come in pairs, the first before
// the visible rows change and the second after, as Qt's models need; the other kinds
// come after the change. Scrolled follows every AfterScroll and every Post, so that a
// grid keeps its current row on the table's cursor (a row being inserted has none).
struct TMemTableChange
{
    enum class Kind {
        Reset,                // anything may have changed: rows, order, columns
        RowAboutToBeInserted, // a row is going to sit at `row`
        RowInserted,
        RowAboutToBeRemoved, // the row at `row` is going away
        RowRemoved,
        RowAboutToBeMoved, // the row at `row` is going to sit at `to`
        RowMoved,
        RowChanged,    // the values of the row at `row` changed
        HeaderChanged, // a display label changed
        Scrolled,      // the cursor may have moved: `row` is its position, -1 for none
        Destroyed      // the table is being destroyed; drop every reference to it
    };
    Kind kind = Kind::Reset;
    int row = -1;
    int to = -1;
};

// An in-memory table: typed columns, rows of QVariant (an invalid QVariant is NULL),
// a cursor with the edit states of the platform's datasets, a filter predicate, a sort
// by index field names, locate and lookup, and an XML file form of its own.
//
// Behaviour kept from the platform's datasets because the callers rely on it:
// - Moving the cursor (First, Next, Locate, GotoBookmark ...) while a row is being
//   edited or inserted posts that row first.
// - Edit on an empty table starts an insert.
// - BeforePost runs before the required-field check, so it may still fill required
//   fields; an exception from it (or from the check) leaves the row in edit or insert
//   state with its values, and nothing is stored.
// - Values are coerced to the column's kind when assigned: texts are cut to the
//   column's size, numbers and dates given as text are parsed (ISO dates, "." decimal
//   point), and a value that does not fit raises Error. A NULL of any type is NULL.
// - An inserted row is held aside until Post; grids see it once posted.
//
// Event order: Append/Insert: OnNewRecord (state Insert), AfterScroll. Edit:
// BeforeEdit. Post: BeforePost, required check, store, AfterPost. Cancel: AfterCancel
// (and AfterScroll after a cancelled insert). Delete: BeforeDelete, remove,
// AfterDelete, AfterScroll. An exception from OnNewRecord cancels the new row.
//
// Filter: while Filtered is on, the cursor, RecordCount, Locate and Lookup see only
// the rows that OnFilterRecord accepts. The predicate reads the row under test through
// the same accessors (FieldValue, Value, IsNull). It is evaluated for every row when
// the filter is switched on and on Refresh, and for one row when that row is posted or
// appended; a predicate that depends on outside state (another table's current row)
// needs Refresh after that state changes.
//
// Sort: IndexFieldNames "A;B:D" orders by A, then by B descending (":A" ascending is
// also accepted). The sort is stable (ties keep the order in which rows were added),
// puts NULL first and compares by the column's kind: numbers as numbers, dates and
// times chronologically, booleans false first, binary bytewise, text case-sensitively
// by UTF-16 code unit. These comparisons are local to the table and can later defer
// to the shared value comparison.
//
// Not thread-safe: a table shared between threads is guarded by its caller's lock, and
// change notifications run synchronously on the thread that changes the table.
class TMemTable
{
public:
    enum class State { Inactive, Browse, Edit, Insert };
    using Event = std::function<void(TMemTable &)>;
    using FilterPredicate = std::function<bool(const TMemTable &)>;
    using ChangeListener = std::function<void(const TMemTableChange &)>;

    TMemTable();
    ~TMemTable();
    TMemTable(const TMemTable &) = delete;
    TMemTable &operator=(const TMemTable &) = delete;

    // Structure (only while closed; names are unique ignoring case).
    void AddFieldDef(const QString &name, TFieldType type, int size = 0, bool required = false);
    void ClearFieldDefs();
    const QList<TFieldDef> &FieldDefs() const { return m_fields; }
    int FieldCount() const { return m_fields.size(); }
    const TFieldDef &Field(int index) const;
    int FieldIndex(const QString &name) const;               // -1 when missing
    const TFieldDef *FindField(const QString &name) const;   // nullptr when missing
    const TFieldDef &FieldByName(const QString &name) const; // raises when missing
    void SetDisplayLabel(const QString &fieldName, const QString &label);

    // Life: CreateDataSet and Open start an empty table over the defined fields; Close
    // drops the rows and keeps the fields.
    void CreateDataSet();
    void Open();
    void Close();
    bool Active() const { return m_state != State::Inactive; }
    State GetState() const { return m_state; }
    void EmptyDataSet();

    // Values of the current row (the edit buffer while editing or inserting; NULL on an
    // empty table).
    QVariant Value(int field) const;
    QVariant FieldValue(const QString &name) const;
    bool IsNull(const QString &name) const;
    void SetValue(int field, const QVariant &value);
    void SetFieldValue(const QString &name, const QVariant &value);

    // Cursor over the visible rows.
    int RecordCount() const;
    bool IsEmpty() const { return RecordCount() == 0; }
    void First();
    void Last();
    void Next();
    void Prior();
    int MoveBy(int distance); // the distance actually moved
    bool Eof() const { return m_eof; }
    bool Bof() const { return m_bof; }
    int RecNo() const; // 1-based; 0 when empty; -1 while inserting
    void SetRecNo(int recNo);
    TBookmark GetBookmark() const;
    bool BookmarkValid(TBookmark bookmark) const; // the row exists and is visible
    void GotoBookmark(TBookmark bookmark);

    // Editing.
    void Append();
    void Insert(); // the new row goes before the current one
    void Edit();
    void Post();
    void Cancel();
    void Delete();
    void AppendRecord(const QVariantList &values); // Append, values in field order, Post

    Event BeforePost;
    Event AfterPost;
    Event OnNewRecord;
    Event BeforeDelete;
    Event AfterDelete;
    Event AfterScroll;
    Event BeforeEdit;
    Event AfterCancel;
    FilterPredicate OnFilterRecord;

    // Grids are not told about changes while disabled; the last EnableControls resets
    // them once.
    void DisableControls();
    void EnableControls();
    bool ControlsDisabled() const { return m_disableCount > 0; }

    bool Filtered() const { return m_filtered; }
    void SetFiltered(bool filtered); // moves to the first row
    void Refresh(); // re-runs the filter over every row; keeps the current row if visible

    QString IndexFieldNames() const { return m_indexFieldNames; }
    void SetIndexFieldNames(const QString &names); // keeps the current row

    // Locate moves to the first visible row (in the current order) whose key fields
    // ("A;B") equal the key values (a QVariantList for several fields) and tells
    // whether it found one. PartialKey matches texts that start with the key.
    bool Locate(const QString &keyFields, const QVariant &keyValues, TLocateOptions options = {});
    // The value of resultFields ("X", or a QVariantList for "X;Y") at the first such
    // row, without moving; NULL when there is none.
    QVariant Lookup(const QString &keyFields, const QVariant &keyValues,
                    const QString &resultFields) const;

    // Replace fields and rows (the table ends open; no row events run). CopyDataSet
    // takes the source's visible rows in its current order, or with `everyRow` every row
    // whatever the filter, in the order added; the columns named in `leftNull` keep their
    // place but none of their values (long texts a viewer reads only when shown).
    // LoadFromQuery reads the
    // query's rows from its current position to the end; texts are never cut: the
    // column's size grows to the longest text read.
    void CopyStructure(const TMemTable &source);
    void CopyDataSet(const TMemTable &source, bool everyRow = false,
                     const QStringList &leftNull = {});
    void LoadFromQuery(QSqlQuery &query);

    // XML form (UTF-8):
    //   <memtable version="1">
    //     <fields>
    //       <field name="ID" type="ftInteger" size="0" required="true"/>  (one per column)
    //     </fields>
    //     <rows>
    //       <row><value>1</value><value null="true"/><value/></row>     (one value per column)
    //     </rows>
    //   </memtable>
    // `type` is the fieldTypeName of the kind. A value is NULL with null="true";
    // an empty element is the empty text. Texts are written as they are, or as base64
    // of their UTF-8 with encoding="base64" when they hold characters that XML cannot
    // carry; binary values are always base64. Integers in decimal; floats in the
    // shortest form that reads back to the same double ("inf", "-inf", "nan");
    // booleans "true"/"false"; dates yyyy-MM-dd, times HH:mm:ss.zzz, date-times ISO 8601
    // with milliseconds (and the offset when they carry one); the kinds outside these
    // families are written and read back as text.
    // Saving posts a pending edit and writes every row, whatever the filter, in the
    // order rows were added. Loading replaces fields and rows and leaves the table open;
    // a malformed file raises Error and leaves the table as it was.
    void SaveToStream(QIODevice &device);
    void SaveToFile(const QString &path);
    void LoadFromStream(QIODevice &device);
    void LoadFromFile(const QString &path);

    // Read access by visible position without moving the cursor (grids).
    QVariant valueAt(int row, int field) const;
    // The text at a visible position where the table keeps it, without a copy; it stays valid
    // until that row changes or goes. False when the value is NULL or not a text.
    bool textAt(int row, int field, QStringView &out) const;
    TBookmark bookmarkAt(int row) const;
    int rowOf(TBookmark bookmark) const; // visible position, -1 when hidden or gone

    int addChangeListener(ChangeListener listener);
    void removeChangeListener(int id);

private:
    struct Row
    {
        TBookmark id = 0;
        quint64 seq = 0; // position in the order rows were added
        TPackedRow cells;
    };

    void checkActive() const;
    void checkInactive() const;
    void checkBrowseMode();
    void checkEditing() const;
    Row *currentRow() const;
    QVariant coerce(int field, const QVariant &value) const;
    int compareCells(const Row *a, const Row *b, int field) const;
    bool accepts(const Row &row) const;
    bool lessThan(const Row *a, const Row *b) const;
    void rebuildView();
    void renumber();
    QList<QPair<int, bool>> resolveIndex(const QString &names) const;
    int sortedPosition(const Row *row) const;
    void placeInView(Row *row, int oldPosition, int fallbackPosition);
    void afterScroll();
    void notifyCursor();
    void notify(TMemTableChange::Kind kind, int row = -1, int to = -1);
    QList<int> resolveFields(const QString &names) const;
    int findRow(const QList<int> &fields, const QVariantList &keys, TLocateOptions options) const;
    void setFieldsFrom(const QList<TFieldDef> &fields);
    void appendLoaded(QVariantList values);
    void loadXml(QIODevice &device);

    QList<TFieldDef> m_fields;
    std::vector<std::unique_ptr<Row>> m_rows; // every row, in the order added (by seq)
    QList<Row *> m_view;                      // visible rows in display order
    State m_state = State::Inactive;
    int m_cursor = -1; // position in m_view
    bool m_bof = true;
    bool m_eof = true;
    QVariantList m_buffer;        // values being edited or inserted
    Row *m_editRow = nullptr;     // the row being edited
    TBookmark m_insertReturn = 0; // current row before an insert, for Cancel
    bool m_appending = false;
    TBookmark m_nextId = 1;
    mutable const Row *m_filterRow = nullptr; // row under test by the filter predicate
    bool m_filtered = false;
    QString m_indexFieldNames;
    QList<QPair<int, bool>> m_sortFields; // field, descending
    int m_disableCount = 0;
    bool m_changedWhileDisabled = false;
    QList<QPair<int, ChangeListener>> m_listeners;
    int m_nextListenerId = 1;
};

} // namespace tolvaren
