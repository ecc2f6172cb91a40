/*
 * Exercises TMemTable, an in-memory table with a cursor, and the TMemTableModel that shows it in a
 * Qt view. Fields are defined first, CreateDataSet then fixes the structure, and rows enter
 * through Append or Insert, SetFieldValue and Post, or through AppendRecord in one step. Filter
 * and sort order decide which rows the cursor visits, while event handlers and change listeners
 * report or refuse changes. Later tests move whole tables through XML, copies and SQL queries, and
 * the last ones drive the model. Small helpers turn a column into a list and an Error into its
 * message.
 */
#include "common/error.h"
#include "common/messagesink.h"
#include "memtable/memtable.h"
#include "memtable/memtablemodel.h"
#include "testsupport/testsupport.h"

#include <QAbstractItemModelTester>
#include <QBuffer>
#include <QDateTime>
#include <QSqlQuery>
#include <cmath>
#include <gtest/gtest.h>

using namespace tolvaren;

namespace {

// The thread list's shape, enough for filters, sorts and locates.
void defineThreads(TMemTable &t)
{
    // The order of the definitions matters: AppendRecord in the tests gives values by position,
    // often fewer than four. CreateDataSet comes last because a field can't be added after it.
    t.AddFieldDef("THREAD", ftInteger);
    t.AddFieldDef("TABELA", ftString, 250);
    t.AddFieldDef("STATUS", ftString, 20);
    t.AddFieldDef("ORDEM", ftInteger);
    t.CreateDataSet();
}

// Walks the cursor, so the list holds the visible rows in their current order. It leaves the
// cursor on the last row with Eof set, and a caller that needs a certain row must move there
// again. The "<null>" text keeps NULL apart from empty text.
QStringList column(TMemTable &t, const QString &field)
{
    QStringList out;
    for (t.First(); !t.Eof(); t.Next())
        out << (t.IsNull(field) ? QStringLiteral("<null>") : t.FieldValue(field).toString());
    return out;
}

// An empty result means no Error was raised. Tests that only check for a non-empty result accept
// any message, and an exception of another type passes through and fails the test.
QString errorText(const std::function<void()> &f)
{
    try {
        f();
    } catch (const Error &e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(MemTable, FieldsAreFoundIgnoringCaseAndMissingOnesAreNamed)
{
    TMemTable t;
    t.AddFieldDef("Status", ftString, 20, true);
    EXPECT_EQ(t.FieldIndex("STATUS"), 0);
    EXPECT_EQ(t.FieldByName("status").size, 20);
    EXPECT_TRUE(t.FieldByName("sTaTuS").required);
    EXPECT_EQ(t.FieldIndex("NOPE"), -1);
    // FindField reports a missing field by a null pointer, where FieldByName raises an error
    // naming it.
    EXPECT_EQ(t.FindField("NOPE"), nullptr);
    EXPECT_EQ(errorText([&] { t.FieldByName("NOPE"); }), "Campo 'NOPE' não encontrado.");
    // Names are unique regardless of case, so STATUS collides with the existing Status.
    EXPECT_FALSE(errorText([&] { t.AddFieldDef("STATUS", ftInteger); }).isEmpty());
    t.CreateDataSet();
    // Once the table is created its structure is fixed.
    EXPECT_FALSE(errorText([&] { t.AddFieldDef("X", ftInteger); }).isEmpty());
    EXPECT_FALSE(errorText([&] { t.SetFieldValue("Status", "x"); }).isEmpty()); // browse state
}

TEST(MemTable, ValuesAreCoercedToTheFieldKind)
{
    struct Case
    {
        TFieldType type;
        int size;
        QVariant in;
        QVariant expected; // invalid: NULL
        // When set, SetFieldValue must raise and expected is not looked at.
        bool fails;
    };
    const QDate day(2024, 2, 29);
    // Numbers must fit the field: 2.6 is rounded to 3, but 40000 exceeds the smallint maximum of
    // 32767 and 1 << 40 the 32-bit range. Text is read in one fixed form, with a decimal point and
    // ISO dates, so "1,25" and "29/02/2024" raise errors instead of being guessed at.
    const QList<Case> cases = {
        {ftString, 5, "abcdefgh", "abcde", false}, // cut to the width
        {ftMemo, 5, "abcdefgh", "abcdefgh", false},
        {ftString, 0, "", "", false},                                      // empty text is not NULL
        {ftString, 0, QVariant(QMetaType(QMetaType::QString)), {}, false}, // a driver's NULL
        {ftString, 0, 12, "12", false},
        {ftInteger, 0, "12", 12, false},
        {ftInteger, 0, " 7 ", 7, false},
        {ftInteger, 0, 2.6, 3, false},
        {ftInteger, 0, "abc", {}, true},
        {ftInteger, 0, qlonglong(1) << 40, {}, true},
        {ftSmallint, 0, 40000, {}, true},
        {ftLargeint, 0, "9000000000", qlonglong(9000000000LL), false},
        {ftFloat, 0, "1.25", 1.25, false},
        {ftFloat, 0, "1,25", {}, true},
        {ftBoolean, 0, "true", true, false},
        {ftBoolean, 0, 0, false, false},
        {ftBoolean, 0, "S", {}, true},
        {ftDate, 0, "2024-02-29", day, false},
        {ftDate, 0, QDateTime(day, QTime(10, 0)), day, false},
        {ftDate, 0, "29/02/2024", {}, true},
        {ftDate, 0, QDate(), {}, false},
        {ftTime, 0, "10:11:12.345", QTime(10, 11, 12, 345), false},
        {ftDateTime, 0, day, QDateTime(day, QTime(0, 0)), false},
        {ftBlob, 0, QString("é"), QByteArray("\xc3\xa9"), false},
        {ftBlob, 0, 5, {}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(fieldTypeName(c.type) + " " + c.in.toString()));
        TMemTable t;
        t.AddFieldDef("F", c.type, c.size);
        t.CreateDataSet();
        t.Append();
        if (c.fails) {
            // The message has to name the field, or a user couldn't tell which value of a row was
            // refused.
            EXPECT_EQ(errorText([&] { t.SetFieldValue("F", c.in); }).contains("field 'F'"), true);
            continue;
        }
        t.SetFieldValue("F", c.in);
        const QVariant v = t.FieldValue("F");
        EXPECT_EQ(v.isValid(), c.expected.isValid());
        if (c.expected.isValid()) {
            EXPECT_EQ(v, c.expected);
            // QVariant compares numbers of different types by value, so 12 as a 64-bit integer
            // would pass the line above. The type check makes sure the field's own type is stored.
            EXPECT_EQ(v.typeId(), c.expected.typeId());
        }
    }
}

TEST(MemTable, EventsRunInOrderAndBeforePostCanRefuseTheRow)
{
    TMemTable t;
    t.AddFieldDef("ID", ftInteger, 0, true);
    t.AddFieldDef("NOME", ftString, 10);
    t.CreateDataSet();
    QStringList log;
    bool refuse = false;
    // The handlers capture log and refuse by reference, so the test can clear the log and switch
    // refusal on between steps without assigning them again.
    t.OnNewRecord = [&](TMemTable &d) {
        log << "NewRecord";
        d.SetFieldValue("NOME", "novo");
    };
    t.BeforePost = [&](TMemTable &d) {
        log << "BeforePost";
        if (refuse)
            throw Error("recusado");
        if (d.IsNull("ID")) // fills a required field before the check, as a generator would
            d.SetFieldValue("ID", 42);
    };
    t.AfterPost = [&](TMemTable &) { log << "AfterPost"; };
    t.BeforeEdit = [&](TMemTable &) { log << "BeforeEdit"; };
    t.AfterCancel = [&](TMemTable &) { log << "AfterCancel"; };
    t.BeforeDelete = [&](TMemTable &) { log << "BeforeDelete"; };
    t.AfterDelete = [&](TMemTable &) { log << "AfterDelete"; };
    t.AfterScroll = [&](TMemTable &) { log << "AfterScroll"; };

    t.Append();
    EXPECT_EQ(t.GetState(), TMemTable::State::Insert);
    t.Post();
    // AfterScroll comes from Append, as the cursor moves to the new row. Posting it leaves the
    // cursor there and adds no second scroll.
    EXPECT_EQ(log, QStringList({"NewRecord", "AfterScroll", "BeforePost", "AfterPost"}));
    EXPECT_EQ(t.FieldValue("ID"), 42);
    EXPECT_EQ(t.FieldValue("NOME"), "novo");

    log.clear();
    refuse = true;
    t.Edit();
    t.SetFieldValue("NOME", "mudado");
    EXPECT_EQ(errorText([&] { t.Post(); }), "recusado");
    EXPECT_EQ(t.GetState(), TMemTable::State::Edit); // the edit is kept
    EXPECT_EQ(t.FieldValue("NOME"), "mudado");
    // valueAt reads the stored row, whereas FieldValue on the line above reads the pending edit.
    EXPECT_EQ(t.valueAt(0, 1), "novo"); // nothing stored
    t.Cancel();
    EXPECT_EQ(t.FieldValue("NOME"), "novo");
    // AfterPost is missing because the handler threw first. Cancelling an edit stays on the same
    // row and so causes no AfterScroll, in contrast to cancelling an insert below.
    EXPECT_EQ(log, QStringList({"BeforeEdit", "BeforePost", "AfterCancel"}));

    // A refused insert stores nothing; Cancel returns to the row that was current.
    log.clear();
    t.Append();
    EXPECT_FALSE(errorText([&] { t.Post(); }).isEmpty());
    EXPECT_EQ(t.GetState(), TMemTable::State::Insert);
    EXPECT_EQ(t.RecordCount(), 1);
    t.Cancel();
    EXPECT_EQ(t.FieldValue("ID"), 42);
    EXPECT_EQ(
        log, QStringList({"NewRecord", "AfterScroll", "BeforePost", "AfterCancel", "AfterScroll"}));

    // The required check runs after BeforePost and names the field.
    refuse = false;
    // Without the handler nothing fills ID any more, while NOME still gets its value from
    // OnNewRecord. ID is thus the field the check must name.
    t.BeforePost = nullptr;
    t.Append();
    EXPECT_EQ(errorText([&] { t.Post(); }), "O campo 'ID' precisa de um valor.");
    EXPECT_EQ(t.GetState(), TMemTable::State::Insert);
    t.Cancel();

    log.clear();
    t.Delete();
    // AfterScroll is raised even though the deleted row was the last one left and the cursor has
    // no row to go to.
    EXPECT_EQ(log, QStringList({"BeforeDelete", "AfterDelete", "AfterScroll"}));
    EXPECT_TRUE(t.IsEmpty());
    EXPECT_FALSE(errorText([&] { t.Delete(); }).isEmpty());
}

TEST(MemTable, NewRecordFailureCancelsTheInsert)
{
    TMemTable t;
    defineThreads(t);
    t.AppendRecord({1, "A"});
    // An exception while the new row is being prepared undoes the insert and returns to the
    // earlier row. This differs from one in BeforePost, which keeps the table in Insert state so
    // that the input can be corrected.
    t.OnNewRecord = [](TMemTable &) { throw Error("sem id"); };
    EXPECT_EQ(errorText([&] { t.Append(); }), "sem id");
    EXPECT_EQ(t.GetState(), TMemTable::State::Browse);
    EXPECT_EQ(t.RecordCount(), 1);
    EXPECT_EQ(t.FieldValue("TABELA"), "A");
}

TEST(MemTable, CursorFollowsThePlatformRules)
{
    TMemTable t;
    defineThreads(t);
    // On an empty table both ends are true at once and RecNo is 0, as row numbers start at 1.
    EXPECT_TRUE(t.Bof() && t.Eof());
    EXPECT_EQ(t.RecNo(), 0);
    t.Edit(); // on an empty table: an insert
    EXPECT_EQ(t.GetState(), TMemTable::State::Insert);
    t.SetFieldValue("TABELA", "A");
    t.Next(); // moving posts
    EXPECT_EQ(t.GetState(), TMemTable::State::Browse);
    t.AppendRecord({2, "C"});
    t.First();
    t.Next();
    // First and Next have put the cursor on C, and Insert places the new row in front of the
    // current one. Append would have put it at the end.
    t.Insert(); // before C
    t.SetFieldValue("TABELA", "B");
    t.Post();
    EXPECT_EQ(column(t, "TABELA"), QStringList({"A", "B", "C"}));

    t.First();
    EXPECT_TRUE(t.Bof());
    EXPECT_FALSE(t.Eof());
    // From row 1 of 3 only two steps are possible. MoveBy returns the steps really taken and sets
    // Eof because it ran into the end.
    EXPECT_EQ(t.MoveBy(5), 2);
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.RecNo(), 3);
    // At Eof the cursor still stands on the last row, C, so one step back reaches B.
    t.Prior();
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.FieldValue("TABELA"), "B");
    // Reaching the last row does not set Eof by itself. Only the following Next, which can't move,
    // does; otherwise a loop would skip the last row.
    t.Next();
    t.Next(); // already last
    EXPECT_TRUE(t.Eof());

    // Deleting the last row leaves Eof set, so "while not Eof" loops end.
    t.Last();
    t.Delete();
    EXPECT_TRUE(t.Eof());
    EXPECT_EQ(t.FieldValue("TABELA"), "B");
    // Deleting A brings B into its place. B is now the last row too, yet Eof stays false because
    // the cursor did not run past it.
    t.First();
    t.Delete();
    EXPECT_FALSE(t.Eof());
    EXPECT_EQ(t.FieldValue("TABELA"), "B");
}

// A grid keeps its current row on the cursor through these notices: every move, and a
// post that places the row elsewhere in a sorted table, says where the cursor now is.
TEST(MemTable, ListenersHearWhereTheCursorIs)
{
    TMemTable t;
    defineThreads(t);
    t.SetIndexFieldNames("TABELA");
    QList<int> heard;
    // Other kinds of change are ignored. The row is a zero-based position among the visible rows,
    // or -1 during an insert.
    const int id = t.addChangeListener([&](const TMemTableChange &change) {
        if (change.kind == TMemTableChange::Kind::Scrolled)
            heard << change.row;
    });
    t.AppendRecord({1, "B"});
    t.AppendRecord({2, "D"});
    // Two notices per added row: -1 when the insert starts, then its place after posting, 0 for B
    // and 1 for D.
    EXPECT_EQ(heard, QList<int>({-1, 0, -1, 1})) << "an insert has no row until posted";
    heard.clear();

    t.Append();
    t.SetFieldValue("TABELA", "A");
    t.Post(); // sorts before B
    EXPECT_EQ(heard, QList<int>({-1, 0}));
    heard.clear();

    // The rows are now A, B, D, so D is heard at 2. Its new text "0" sorts before A, which moves
    // it to 0.
    t.Locate("TABELA", "D");
    t.Edit();
    t.SetFieldValue("TABELA", "0");
    t.Post(); // moves to the top
    t.GotoBookmark(t.bookmarkAt(2));
    // The bookmark has already brought the cursor to row 2, the last, but Last sends a notice all
    // the same. Deleting that row leaves the cursor on row 1.
    t.Last();
    t.Next(); // already last: nothing moved
    t.Delete();
    EXPECT_EQ(heard, QList<int>({2, 0, 2, 2, 1}));

    // The listener refers to heard, which is destroyed before t. Removing it keeps the table from
    // calling into a list that is gone.
    t.removeChangeListener(id);
}

TEST(MemTable, FilterAndSortShapeTheCursorWhileBookmarksSurvive)
{
    TMemTable t;
    defineThreads(t);
    t.AppendRecord({12, "ITEM", "Running", 3});
    t.AppendRecord({312, "ITEM", "Terminated", 1});
    t.AppendRecord({12, "PEDIDO", "Waiting", 2});
    t.AppendRecord({5, "NOTA", "Terminated", 2});
    t.AppendRecord({7, "CLIENTE", "Running", 2});

    QString hidden = "Terminated";
    // A row is hidden when its status occurs in the text of hidden. Clearing that text therefore
    // shows all rows here, as none of them has an empty status.
    t.OnFilterRecord = [&](const TMemTable &d) {
        return !hidden.contains(d.FieldValue("STATUS").toString(), Qt::CaseInsensitive);
    };
    t.SetFiltered(true);
    EXPECT_EQ(t.RecordCount(), 3);
    EXPECT_EQ(column(t, "TABELA"), QStringList({"ITEM", "PEDIDO", "CLIENTE"}));

    t.Locate("TABELA", "PEDIDO");
    const TBookmark pedido = t.GetBookmark();
    // ORDEM descends because of ":D" and THREAD, without a suffix, ascends. ITEM has 3 and comes
    // first; CLIENTE and PEDIDO both have 2 and are ordered by thread, 7 before 12.
    t.SetIndexFieldNames("ORDEM:D;THREAD");
    EXPECT_EQ(t.FieldValue("TABELA"), "PEDIDO"); // the current row is kept
    EXPECT_EQ(column(t, "TABELA"), QStringList({"ITEM", "CLIENTE", "PEDIDO"}));

    t.SetFiltered(false);
    EXPECT_EQ(column(t, "THREAD"), QStringList({"12", "5", "7", "12", "312"}));
    // The bookmark was taken before the sort and the filter changed, and listing the column moved
    // the cursor. It still finds the same row, so it is tied to the row and not to a position.
    t.GotoBookmark(pedido);
    EXPECT_EQ(t.FieldValue("THREAD"), 12);
    EXPECT_EQ(t.FieldValue("TABELA"), "PEDIDO");

    t.Locate("TABELA", "NOTA");
    const TBookmark nota = t.GetBookmark();
    t.SetFiltered(true);
    // NOTA still exists but is filtered out, and a bookmark is valid only for a visible row.
    EXPECT_FALSE(t.BookmarkValid(nota));
    EXPECT_EQ(errorText([&] { t.GotoBookmark(nota); }), "Registro não encontrado.");

    // A posted row that the filter now refuses leaves the visible rows.
    t.GotoBookmark(pedido);
    t.Edit();
    t.SetFieldValue("STATUS", "Terminated");
    t.Post();
    EXPECT_EQ(t.RecordCount(), 2);
    EXPECT_FALSE(t.BookmarkValid(pedido));

    // The filter reads outside state: Refresh applies a change of it.
    hidden.clear();
    // Reading the count does not run the filter again: the old result stands until Refresh.
    EXPECT_EQ(t.RecordCount(), 2);
    t.Refresh();
    EXPECT_EQ(t.RecordCount(), 5);

    // Appended and edited rows take their place in the sort order.
    t.AppendRecord({1, "NOVO", "Waiting", 9});
    EXPECT_EQ(t.RecNo(), 1);
    t.Locate("TABELA", "CLIENTE");
    t.Edit();
    // With ORDEM descending, 0 is the lowest of the six keys, so the row goes from the middle to
    // position 6.
    t.SetFieldValue("ORDEM", 0);
    t.Post();
    EXPECT_EQ(t.RecNo(), 6);
    EXPECT_EQ(column(t, "TABELA"),
              QStringList({"NOVO", "ITEM", "NOTA", "PEDIDO", "ITEM", "CLIENTE"}));
    EXPECT_EQ(errorText([&] { t.SetIndexFieldNames("NOPE"); }), "Campo 'NOPE' não encontrado.");
    // An unknown field is refused before anything changes, so the previous sort stays in force.
    EXPECT_EQ(t.IndexFieldNames(), "ORDEM:D;THREAD");
}

TEST(MemTable, SortComparesByFieldKindWithNullsFirstAndKeepsTies)
{
    struct Case
    {
        TFieldType type;
        QVariantList values;  // in the order added
        QStringList expected; // after sorting ascending
    };
    // Each list would come out differently if sorted as the wrong kind: as text, "10" would stand
    // before "2". Strings are compared by character code, which puts the capitals A and B before a
    // and b.
    const QList<Case> cases = {
        {ftInteger, {10, 2, QVariant(), -1}, {"<null>", "-1", "2", "10"}},
        {ftFloat, {1.5, -0.25, 10.0}, {"-0.25", "1.5", "10"}},
        {ftString, {"b", "B", "a", QVariant(), "A"}, {"<null>", "A", "B", "a", "b"}},
        {ftDate,
         {"2024-01-10", "2023-12-31", "2024-01-02"},
         {"2023-12-31", "2024-01-02", "2024-01-10"}},
        {ftBoolean, {true, false}, {"false", "true"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(fieldTypeName(c.type)));
        TMemTable t;
        t.AddFieldDef("K", c.type, 10);
        t.CreateDataSet();
        for (const QVariant &v : c.values)
            t.AppendRecord({v});
        t.SetIndexFieldNames("K");
        EXPECT_EQ(column(t, "K"), c.expected);
    }

    // Equal keys keep the order rows were added, ascending or descending.
    TMemTable t;
    defineThreads(t);
    for (int i = 0; i < 6; ++i)
        t.AppendRecord({i, QString::number(i), {}, i % 2});
    t.SetIndexFieldNames("ORDEM");
    EXPECT_EQ(column(t, "THREAD"), QStringList({"0", "2", "4", "1", "3", "5"}));
    t.SetIndexFieldNames("ORDEM:D");
    // Only the keys are reversed, not the rows within a key. Reading the ascending order backwards
    // would give 5, 3, 1, 4, 2, 0.
    EXPECT_EQ(column(t, "THREAD"), QStringList({"1", "3", "5", "0", "2", "4"}));
}

TEST(MemTable, LocateAndLookup)
{
    TMemTable t;
    defineThreads(t);
    t.AppendRecord({1234, "ITEM", "Running", 1});
    t.AppendRecord({234, "ITEM1", "Waiting", 2});
    t.AppendRecord({234, "Pedido", "Running", 3});

    struct Case
    {
        QString fields;
        QVariant keys;
        TLocateOptions options;
        int recNo; // 0: not found
    };
    // A partial key matches the beginning of a text and the first such row wins, so "ITE" finds
    // ITEM and not ITEM1. With two fields both keys must match in the same row: 234 and ITEM
    // occur, but in different rows. A key that can't be converted to the field's kind is simply
    // not found.
    const QList<Case> cases = {
        {"TABELA", "ITEM1", {}, 2},
        {"tabela", "item1", {}, 0},
        {"TABELA", "item1", TLocateOption::CaseInsensitive, 2},
        {"TABELA", "ITE", {}, 0},
        {"TABELA", "ITE", TLocateOption::PartialKey, 1},
        {"TABELA", "ped", TLocateOption::PartialKey | TLocateOption::CaseInsensitive, 3},
        {"THREAD;TABELA", QVariantList({234, "ITEM"}), {}, 0},
        {"THREAD;TABELA", QVariantList({"234", "Pedido"}), {}, 3}, // keys take the kind
        {"THREAD", "não é número", {}, 0},
        {"STATUS", QVariant(), {}, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(qPrintable(c.fields + " " + c.keys.toString()));
        // Starting on the last row shows that a search covers the rows before the cursor too, and
        // gives a known position for the cases that find nothing.
        t.Last();
        EXPECT_EQ(t.Locate(c.fields, c.keys, c.options), c.recNo != 0);
        EXPECT_EQ(t.RecNo(), c.recNo != 0 ? c.recNo : 3); // not found: the cursor stays
    }
    // One key for two fields is a mistake in the call and raises an error, unlike a key that finds
    // nothing.
    EXPECT_FALSE(errorText([&] { t.Locate("THREAD;TABELA", 1); }).isEmpty());

    // Lookup has to leave the cursor alone. It starts on row 1 here, and the check after the
    // lookups expects it there still.
    t.First();
    EXPECT_EQ(t.Lookup("TABELA", "Pedido", "THREAD"), 234);
    // Several result fields come back as a list, from the first of the two rows with thread 234.
    EXPECT_EQ(t.Lookup("THREAD", 234, "TABELA;ORDEM"), QVariant(QVariantList({"ITEM1", 2})));
    EXPECT_FALSE(t.Lookup("THREAD", 99, "TABELA").isValid());
    EXPECT_EQ(t.RecNo(), 1);

    // A NULL key finds a NULL value; filtered-out rows are not found.
    t.AppendRecord({9, "SEM", QVariant(), 4});
    EXPECT_TRUE(t.Locate("STATUS", QVariant()));
    EXPECT_EQ(t.FieldValue("TABELA"), "SEM");
    t.OnFilterRecord = [](const TMemTable &d) { return d.FieldValue("THREAD").toInt() != 9; };
    t.SetFiltered(true);
    EXPECT_FALSE(t.Locate("TABELA", "SEM"));
}

// The thread manager's detail grid: table rows whose thread is the master's current row.
TEST(MemTable, DetailFilterFollowsTheMasterRow)
{
    TMemTable threads;
    threads.AddFieldDef("THREAD", ftInteger);
    threads.CreateDataSet();
    threads.AppendRecord({12});
    threads.AppendRecord({312});
    TMemTable items;
    defineThreads(items);
    items.AppendRecord({12, "A"});
    items.AppendRecord({312, "B"});
    items.AppendRecord({312, "C"});
    items.OnFilterRecord = [&](const TMemTable &d) {
        return d.FieldValue("THREAD") == threads.FieldValue("THREAD");
    };
    // The filter reads the master's current row, a state the detail table can't watch. Without
    // this Refresh the detail would keep showing the rows of the previous thread.
    threads.AfterScroll = [&](TMemTable &) { items.Refresh(); };
    threads.First();
    items.SetFiltered(true);
    EXPECT_EQ(column(items, "TABELA"), QStringList({"A"}));
    threads.Next();
    EXPECT_EQ(column(items, "TABELA"), QStringList({"B", "C"}));
}

TEST(MemTable, XmlRoundTripKeepsEveryValueExactly)
{
    TMemTable t;
    t.AddFieldDef("TEXTO", ftString, 40, true);
    t.AddFieldDef("MEMO", ftMemo);
    t.AddFieldDef("INTEIRO", ftInteger);
    t.AddFieldDef("PEQUENO", ftSmallint);
    t.AddFieldDef("GRANDE", ftLargeint);
    t.AddFieldDef("REAL", ftFloat);
    t.AddFieldDef("MOEDA", ftCurrency);
    t.AddFieldDef("LOGICO", ftBoolean);
    t.AddFieldDef("DATA", ftDate);
    t.AddFieldDef("HORA", ftTime);
    t.AddFieldDef("DATAHORA", ftDateTime);
    t.AddFieldDef("CARIMBO", ftTimeStamp);
    t.AddFieldDef("BINARIO", ftBlob);
    t.AddFieldDef("GUID", ftGuid, 38);
    t.CreateDataSet();
    // One value in local time and one in UTC, since the kind of time has to survive along with the
    // moment.
    const QDateTime local(QDate(2024, 3, 10), QTime(23, 59, 58, 123));
    const QDateTime utc(QDate(1999, 12, 31), QTime(1, 2, 3, 4), Qt::UTC);
    // Values at the edge of their types. The large integer is -(2^53 + 1), which a double can't
    // hold, so a detour through floating point would change it. The byte array is given its length
    // because it contains a zero byte.
    t.AppendRecord({"Atenção <&> \"aspas\" 'x'", "linha 1\r\nlinha 2\n\ttab  ", 2147483647, -32768,
                    qlonglong(-9007199254740993LL), 0.1, 1234.5678, true, QDate(1, 1, 1),
                    QTime(0, 0, 0, 1), local, utc, QByteArray("\x00\x01\xff<", 4),
                    "{0F8FAD5B-D9CB-469F-A165-70867728950E}"});
    t.AppendRecord({"", "", 0, 0, 0, -1e300, 0.0, false, QDate(9999, 12, 31),
                    QTime(23, 59, 59, 999), local.addYears(-500), local, QByteArray(), ""});
    // Control characters are not allowed as such in XML 1.0 and NaN is no ordinary number, so both
    // need their own written form. The other fields of this row are NULL.
    t.AppendRecord({QString("ctl\x01\x1f ok 😀"),
                    {},
                    {},
                    {},
                    {},
                    std::nan(""),
                    {},
                    {},
                    {},
                    {},
                    {},
                    {},
                    {},
                    {}});
    t.AppendRecord({"  ", "   ", {}, {}, {}, -std::numeric_limits<double>::infinity()});
    t.SetDisplayLabel("TEXTO", "Texto");
    // Saving takes every row whatever the filter and the order rows were added.
    t.OnFilterRecord = [](const TMemTable &) { return false; };
    t.SetFiltered(true);
    t.SetIndexFieldNames("INTEIRO:D");

    test::TempDir dir;
    const QString path = dir.filePath("t.xml");
    t.SaveToFile(path);
    // valueAt counts visible rows, so the filter that refuses them all has to go before the
    // comparison.
    t.SetFiltered(false);

    TMemTable back;
    // The target starts with another structure and a row of its own, which the load must replace
    // and not extend.
    back.AddFieldDef("OUTRO", ftInteger);
    back.CreateDataSet();
    back.AppendRecord({1});
    back.LoadFromFile(path);
    ASSERT_TRUE(back.Active());
    ASSERT_EQ(back.FieldCount(), t.FieldCount());
    for (int f = 0; f < t.FieldCount(); ++f) {
        EXPECT_EQ(back.Field(f).name, t.Field(f).name);
        EXPECT_EQ(back.Field(f).dataType, t.Field(f).dataType);
        EXPECT_EQ(back.Field(f).size, t.Field(f).size);
        EXPECT_EQ(back.Field(f).required, t.Field(f).required);
    }
    // Without a sort the rows return to the order they were added, which is how they were saved.
    // Row r is then the same row in both tables.
    t.SetIndexFieldNames("");
    ASSERT_EQ(back.RecordCount(), 4);
    for (int r = 0; r < 4; ++r) {
        for (int f = 0; f < t.FieldCount(); ++f) {
            SCOPED_TRACE(qPrintable(QString("row %1 field %2").arg(r).arg(t.Field(f).name)));
            const QVariant a = t.valueAt(r, f);
            const QVariant b = back.valueAt(r, f);
            ASSERT_EQ(a.isValid(), b.isValid());
            if (!a.isValid())
                continue;
            EXPECT_EQ(a.typeId(), b.typeId());
            // NaN is not equal to itself and needs its own test. Two QDateTime values are equal
            // when they mean the same moment, so the time specification is compared separately.
            if (a.typeId() == QMetaType::Double && std::isnan(a.toDouble()))
                EXPECT_TRUE(std::isnan(b.toDouble()));
            else if (a.typeId() == QMetaType::QDateTime)
                EXPECT_TRUE(a.toDateTime() == b.toDateTime() &&
                            a.toDateTime().timeSpec() == b.toDateTime().timeSpec());
            else
                EXPECT_EQ(a, b);
        }
    }
    EXPECT_EQ(back.valueAt(1, 0), ""); // empty text is not NULL
    EXPECT_FALSE(back.valueAt(2, 1).isValid());
}

TEST(MemTable, MalformedFilesRaiseAndLeaveTheTableAsItWas)
{
    // The opening part shared by most files below: an integer and a blob field, with the rows left
    // open. The blob field gives no size or required attribute, and the valid file at the end
    // shows that both may be missing.
    const QString head = R"(<?xml version="1.0"?><memtable version="1"><fields>)"
                         R"(<field name="ID" type="ftInteger" size="0" required="false"/>)"
                         R"(<field name="B" type="ftBlob"/></fields><rows>)";
    // The faults range from the document itself, over its root, version and fields, to single
    // values: too few or too many in a row, no integer, an integer out of range, and blob content
    // that is broken or not marked as base64.
    const QStringList files = {
        "not xml at all",
        R"(<?xml version="1.0"?><other/>)",
        R"(<?xml version="1.0"?><memtable version="2"><fields/></memtable>)",
        R"(<?xml version="1.0"?><memtable version="1"><fields>)"
        R"(<field name="X" type="ftNada"/></fields></memtable>)",
        R"(<?xml version="1.0"?><memtable version="1"><fields/></memtable>)",
        head + "<row><value>1</value></row></rows></memtable>",
        head + "<row><value>1</value><value null=\"true\"/><value/></row></rows></memtable>",
        head + "<row><value>12a</value><value null=\"true\"/></row></rows></memtable>",
        head + "<row><value>99999999999</value><value null=\"true\"/></row></rows></memtable>",
        head + "<row><value>1</value><value encoding=\"base64\">@@</value></row></rows></memtable>",
        head + "<row><value>1</value><value>raw</value></row></rows></memtable>",
        head + "<row><value>1</value><value null=\"true\"/></row></rows>", // cut short
    };
    for (const QString &text : files) {
        SCOPED_TRACE(qPrintable(text));
        TMemTable t;
        defineThreads(t);
        t.AppendRecord({1, "A"});
        QByteArray bytes = text.toUtf8();
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::ReadOnly);
        EXPECT_TRUE(
            errorText([&] { t.LoadFromStream(buffer); }).startsWith("Invalid memory table file"));
        // The table keeps its four fields although most of these files describe two readable ones.
        // The new structure must not take effect until the whole file has been read.
        EXPECT_EQ(t.FieldCount(), 4);
        EXPECT_EQ(t.RecordCount(), 1);
    }
    TMemTable t;
    EXPECT_TRUE(
        errorText([&] { t.LoadFromFile("/nonexistent/x.xml"); }).contains("/nonexistent/x.xml"));

    QByteArray ok = (head + "<row><value>-5</value><value encoding=\"base64\">AAE=</value></row>"
                            "</rows></memtable>")
                        .toUtf8();
    // The buffer works on the byte array it points to, so that array has to be a variable that
    // outlives it.
    QBuffer buffer(&ok);
    buffer.open(QIODevice::ReadOnly);
    // This table has no fields yet: loading defines them, creates the table and leaves the cursor
    // on the first row.
    t.LoadFromStream(buffer);
    EXPECT_EQ(t.FieldValue("ID"), -5);
    EXPECT_EQ(t.FieldValue("B"), QByteArray("\x00\x01", 2));
}

TEST(MemTable, CopiesFromAnotherTableAndFromAQuery)
{
    TMemTable source;
    defineThreads(source);
    source.AppendRecord({2, "B"});
    source.AppendRecord({1, "A"});
    source.AppendRecord({3, "C"});
    source.SetIndexFieldNames("THREAD");
    source.OnFilterRecord = [](const TMemTable &d) { return d.FieldValue("THREAD") != 3; };
    source.SetFiltered(true);
    TMemTable copy;
    copy.CopyDataSet(source); // visible rows in their order
    EXPECT_EQ(column(copy, "TABELA"), QStringList({"A", "B"}));
    // Only the fields are taken over, and the two rows copied before are dropped.
    copy.CopyStructure(source);
    EXPECT_EQ(copy.FieldCount(), 4);
    EXPECT_TRUE(copy.IsEmpty());

    test::TempDir dir;
    QSqlDatabase db = test::openSqlite(dir.filePath("q.db"));
    ASSERT_TRUE(db.isOpen());
    {
        // The query lives in an inner block so that it is gone before the connection is removed.
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec("CREATE TABLE T (ID INTEGER, NOME VARCHAR(3), VALOR DOUBLE, "
                           "DADOS BLOB, ATIVO BOOLEAN)"));
        ASSERT_TRUE(q.exec("INSERT INTO T VALUES (1, 'abcdef', 1.5, x'0001', 1), "
                           "(NULL, NULL, NULL, NULL, NULL)"));
        // The join returns two columns named ID, and the second must be renamed to keep names
        // unique. SQLite treats NULL as the smallest value, so descending order puts the row of
        // NULLs last.
        ASSERT_TRUE(q.exec("SELECT T.ID, T.NOME, T.VALOR, T.DADOS, T.ATIVO, U.ID "
                           "FROM T, T U WHERE U.ID = 1 ORDER BY T.ID DESC"));
        TMemTable t;
        t.LoadFromQuery(q);
        ASSERT_EQ(t.FieldCount(), 6);
        // SQLite has no boolean storage and keeps ATIVO as the integer 1. The expected ftBoolean
        // can therefore only come from the declared column type.
        const QList<TFieldType> kinds = {ftInteger, ftString,  ftFloat,
                                         ftBlob,    ftBoolean, ftInteger};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(t.Field(i).dataType, kinds.at(i)) << i;
        EXPECT_EQ(t.Field(5).name, "ID_1");
        ASSERT_EQ(t.RecordCount(), 2);
        t.First();
        EXPECT_EQ(t.FieldValue("NOME"), "abcdef"); // never cut on loading
        EXPECT_EQ(t.FieldValue("DADOS"), QByteArray("\x00\x01", 2));
        EXPECT_EQ(t.FieldValue("ATIVO"), true);
        t.Next();
        EXPECT_TRUE(t.IsNull("ID"));
        EXPECT_TRUE(t.IsNull("NOME"));
        EXPECT_TRUE(t.IsNull("DADOS"));
    }
    test::removeConnection(db);
}

TEST(MemTableModel, FollowsEditsDeletesFiltersAndSorts)
{
    TMemTable t;
    defineThreads(t);
    t.SetDisplayLabel("TABELA", "Tabela");
    TMemTableModel model(&t);
    // Watches the model's signals during the whole test and aborts at the first inconsistency,
    // such as a row count that changes without being announced.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::Fatal);

    EXPECT_EQ(model.columnCount(), 4);
    // A field without a display label is headed by its name.
    EXPECT_EQ(model.headerData(0, Qt::Horizontal).toString(), "THREAD");
    EXPECT_EQ(model.headerData(1, Qt::Horizontal).toString(), "Tabela");

    t.AppendRecord({3, "C", "Running", 1});
    t.AppendRecord({1, "A", "Terminated", 2});
    t.AppendRecord({2, "B", "Running", 3});
    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(model.index(1, 1).data().toString(), "A");

    t.SetIndexFieldNames("THREAD");
    EXPECT_EQ(model.index(0, 1).data().toString(), "A");
    t.OnFilterRecord = [](const TMemTable &d) { return d.FieldValue("STATUS") != "Terminated"; };
    t.SetFiltered(true);
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 1).data().toString(), "B");

    // An edit through the grid posts through the table and its events.
    QStringList log;
    t.BeforePost = [&](TMemTable &d) {
        log << "BeforePost";
        if (d.FieldValue("TABELA") == "PROIBIDA")
            throw Error("Tabela proibida");
    };
    // Thread 9 now exceeds C's 3, so the edited row changes places within setData. The index used
    // for the call then points at C, and the checks below look for B in row 1.
    EXPECT_TRUE(model.setData(model.index(0, 0), 9)); // B moves behind C
    EXPECT_EQ(log, QStringList({"BeforePost"}));
    EXPECT_EQ(model.index(1, 1).data().toString(), "B");
    EXPECT_EQ(model.index(1, 0).data(Qt::EditRole), 9);

    RecordingMessageSink sink;
    // Errors can't be thrown through a view, so the model reports them to the message sink and
    // returns false. The former sink is put back before the next ASSERT, which could leave the
    // test while the local sink is still installed.
    MessageSink *previous = setMessageSink(&sink);
    EXPECT_FALSE(model.setData(model.index(0, 1), "PROIBIDA"));
    EXPECT_FALSE(model.setData(model.index(0, 0), "xyz"));
    setMessageSink(previous);
    ASSERT_EQ(sink.entries().size(), 2);
    EXPECT_EQ(sink.entries().at(0).text, "Tabela proibida");
    // After a refused edit the model cancels it, whereas a refused Post called directly leaves the
    // table in Edit state.
    EXPECT_EQ(t.GetState(), TMemTable::State::Browse);
    EXPECT_EQ(model.index(0, 1).data().toString(), "C");

    // A posted row that leaves the filter, a delete, a row added while controls are off.
    t.Locate("TABELA", "C");
    t.Edit();
    t.SetFieldValue("STATUS", "Terminated");
    t.Post();
    EXPECT_EQ(model.rowCount(), 1);
    // While controls are off the model keeps its old row count. EnableControls brings it up to
    // date in one go: Z with 0, Y with 8 and B with 9.
    t.DisableControls();
    t.AppendRecord({0, "Z", "Running", 0});
    t.AppendRecord({8, "Y", "Running", 0});
    EXPECT_EQ(model.rowCount(), 1);
    t.EnableControls();
    EXPECT_EQ(model.rowCount(), 3);
    t.First();
    t.Delete();
    EXPECT_EQ(model.rowCount(), 2);
    EXPECT_EQ(model.index(0, 1).data().toString(), "Y");
    EXPECT_FALSE(model.index(0, 2).data().isNull());
    t.EmptyDataSet();
    EXPECT_EQ(model.rowCount(), 0);
    t.Close();
    EXPECT_EQ(model.rowCount(), 0);
}

TEST(MemTableModel, OutlivesItsTable)
{
    // Held by pointer so that the table can be destroyed while the model lives on.
    auto t = std::make_unique<TMemTable>();
    defineThreads(*t);
    t->AppendRecord({1, "A"});
    TMemTableModel model(t.get());
    EXPECT_EQ(model.rowCount(), 1);
    // The model must notice the destruction and let go of its pointer. From then on it answers as
    // an empty model and doesn't reach into freed memory.
    t.reset();
    EXPECT_EQ(model.table(), nullptr);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.columnCount(), 0);
}
