// "Compare": line hashes, the edit script with its modified lines, and the window opened from
// the SQL editor's history over two stored versions.

#include "toolsfixture.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include "frmauxeditorsql.h"
#include "frmcomparezarn.h"
#include "frmeditorsql.h"
#include "text/textcompare.h"
#include "toolkit/datagrid.h"
#include "toolsmodule.h"

#include <QImage>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The length is passed explicitly, so a null QString goes in as zero characters. The hash test
// relies on this when it expects 0 for QString().
quint32 crc(const QString &text)
{
    return Crc32LowBytes(text.constData(), int(text.size()));
}

// Turns a text into one number per line, in order, so entry i of the result stands for line i.
// Both option flags are off, which makes case and blanks count. These lists are what
// TDiff::Execute takes in the edit script test.
QVector<quint32> hashes(const QStringList &lines)
{
    QVector<quint32> out;
    for (const QString &line : lines)
        out << HashTextLine(line, false, false);
    return out;
}

// Writes the edit script as one character per entry, using the numeric value of Kind as an index
// into the literal: 0 gives =, 1 gives >, 2 gives - and 3 gives ~. Entries of kind 0, 3, 0
// therefore read "=~=". The literal depends on the order of the enumerators; reordering them would
// change what the expected strings mean.
QString kinds(const TDiff &diff)
{
    QString out;
    for (int i = 0; i < diff.Count(); ++i)
        out += QStringLiteral("=>-~").at(int(diff.Compares(i).Kind));
    return out;
}

// The grid's rows as "n|left|n|right".
QStringList rows(QTableWidget *grid)
{
    QStringList out;
    for (int row = 0; row < grid->rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < 4; ++column)
            cells << (grid->item(row, column) ? grid->item(row, column)->text() : QString());
        out << cells.join(u'|');
    }
    return out;
}

} // namespace

TEST(TextCompare, LineHashesAreTheCrc32OfTheLowBytes)
{
    // The standard CRC-32 of the bytes 61 62 63, so a change of polynomial, start value or final
    // inversion shows up here.
    EXPECT_EQ(crc(QStringLiteral("abc")), 0x352441C2u);
    EXPECT_EQ(HashTextLine(QStringLiteral("abc"), false, false), 0x352441C2u);
    // No input hashes to 0, both for a null pointer with length 0 and for a null string.
    EXPECT_EQ(Crc32LowBytes(nullptr, 0), 0u);
    EXPECT_EQ(crc(QString()), 0u);
    // The high byte is ignored: "A" (0041) and "Ł" (0141) hash alike.
    EXPECT_EQ(crc(QStringLiteral("A")), crc(QString(QChar(0x0141))));
    // Case and blanks count unless the options say otherwise.
    EXPECT_NE(HashTextLine(QStringLiteral("Select  1"), false, false), HashTextLine(QStringLiteral("select 1"), false, false));
    // With both options on, the result has to equal the plain hash of "select1". That fixes the
    // normalised form: letters are lowered, and blanks, the tab among them, are removed and not
    // squeezed into one.
    EXPECT_EQ(HashTextLine(QStringLiteral("Select \t 1"), true, true), HashTextLine(QStringLiteral("select1"), false, false));
}

TEST(TextCompare, AdjacentDeletionsAndAdditionsPairIntoModifications)
{
    struct Case
    {
        QStringList first;
        QStringList second;
        QString kinds; // = equal, > added, - deleted, ~ modified
        // The initialisers below give the counts in the order matches, adds, deletes, modifies.
        // "=~==>" is thus {3, 1, 0, 1}: three equal lines, one added, none deleted, one modified.
        TDiffStats stats;
    };
    // A run of deletions meeting a run of additions is paired one to one, and the surplus keeps
    // its own kind. From a,x,y,b to a,z,b the x pairs with z as a modification and y stays a
    // deletion, giving "=~-=". From a to b,c,d there is one pair and two additions left over,
    // giving "~>>".
    const QList<Case> cases{
        {{"a", "b", "c"}, {"a", "b", "c"}, "===", {3, 0, 0, 0}},
        {{"a", "b", "c", "d"}, {"a", "B", "c", "d", "e"}, "=~==>", {3, 1, 0, 1}},
        {{"a", "x", "y", "b"}, {"a", "z", "b"}, "=~-=", {2, 0, 1, 1}},
        {{"a"}, {"b", "c", "d"}, "~>>", {0, 2, 0, 1}},
        {{"a", "b"}, {"A", "b"}, "~=", {1, 0, 0, 1}}};
    for (const Case &c : cases) {
        TDiff diff;
        // Stops the test on failure, since the entries and counts read below come from this run.
        ASSERT_TRUE(diff.Execute(hashes(c.first), hashes(c.second)));
        EXPECT_EQ(kinds(diff), c.kinds) << c.first.join(u',').toStdString() << " / " << c.second.join(u',').toStdString();
        EXPECT_EQ(diff.DiffStats().matches, c.stats.matches);
        EXPECT_EQ(diff.DiffStats().adds, c.stats.adds);
        EXPECT_EQ(diff.DiffStats().deletes, c.stats.deletes);
        EXPECT_EQ(diff.DiffStats().modifies, c.stats.modifies);
    }
}

TEST(TextCompare, IdenticalTextsAreAllWhiteAndAnEmptyTextIsNotCompared)
{
    TfrmCompareZarn same;
    // The window is a local variable. With the attribute left on, close() would have Qt delete an
    // object that was not made with new, so it is switched off in these tests before the window is
    // shown.
    same.setAttribute(Qt::WA_DeleteOnClose, false);
    // Both texts are set before show(), because the grid is read straight after it and must
    // already be filled by then.
    same._sourceCode1 = same._sourceCode2 = QStringLiteral("SELECT 1\nFROM dual");
    same.show();
    EXPECT_EQ(rows(same.ResultGrid), (QStringList{QStringLiteral("1|SELECT 1|1|SELECT 1"), QStringLiteral("2|FROM dual|2|FROM dual")}));
    EXPECT_EQ(same.ResultGrid->item(0, 1)->background().color(), QColor(Qt::white));
    // The counters are addressed by position: 0 matches, 1 modifies, 2 adds, 3 deletes. The
    // leading blank belongs to the text.
    EXPECT_EQ(same.statistic(1), QStringLiteral(" Modifies: 0"));
    EXPECT_EQ(same.statistic(2), QStringLiteral(" Adds: 0"));
    EXPECT_EQ(same.statistic(3), QStringLiteral(" Deletes: 0"));
    same.close();

    TfrmCompareZarn half;
    half.setAttribute(Qt::WA_DeleteOnClose, false);
    // With just the second text set there is no comparison, yet its lines are still listed on the
    // right beside empty left cells. The counter then stays blank and does not show a zero, which
    // would look like a result.
    half._sourceCode2 = QStringLiteral("um\ndois");
    half.show();
    EXPECT_FALSE(half.hasResult());
    EXPECT_EQ(rows(half.ResultGrid), (QStringList{QStringLiteral("||1|um"), QStringLiteral("||2|dois")}));
    EXPECT_TRUE(half.statistic(0).isEmpty());
}

TEST(TextCompare, CellsAreFramedBySeparatorsAndColouredByKind)
{
    TfrmCompareZarn window;
    window.setAttribute(Qt::WA_DeleteOnClose, false);
    window._sourceCode1 = QStringLiteral("igual\nantigo");
    window._sourceCode2 = QStringLiteral("igual\nnovo");
    window.resize(640, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    ASSERT_TRUE(window.hasResult());
    // A selected or current cell would be painted with its highlight over the colour of the row's
    // kind, so both are cleared before the picture is taken.
    window.ResultGrid->clearSelection();
    window.ResultGrid->setCurrentIndex({});
    const QImage image = window.ResultGrid->viewport()->grab().toImage();
    // Reads one pixel of a cell. A negative x counts from the right edge: as QRect::right() is
    // already the last column inside the cell, -1 gives that column and -4 the fourth from the
    // right. visualRect() works in viewport coordinates, which index the grabbed picture directly
    // at a device pixel ratio of 1.
    const auto pixel = [&](int row, int column, int x, int y) {
        const QRect cell = window.ResultGrid->visualRect(window.ResultGrid->model()->index(row, column));
        return QColor(image.pixel(x < 0 ? cell.right() + 1 + x : cell.left() + x, cell.top() + y)).name();
    };
    const QString darkGrey = QColor(33, 33, 33).name();
    const QString silver = QColor(0xC0, 0xC0, 0xC0).name();
    // Row 0 is equal and row 1 modified, so the loop shows that the separators do not depend on
    // the kind of the row.
    for (int row : {0, 1}) {
        SCOPED_TRACE(row);
        EXPECT_EQ(pixel(row, 0, -1, 8), QColor(Qt::white).name()) << "after the left line numbers";
        EXPECT_EQ(pixel(row, 1, 0, 8), silver);
        EXPECT_EQ(pixel(row, 1, -1, 8), darkGrey) << "between the two texts";
        EXPECT_EQ(pixel(row, 2, -1, 8), QColor(Qt::white).name());
        EXPECT_EQ(pixel(row, 3, 0, 8), silver);
    }
    // Inside the text cells, the row's kind; the text starts 3 pixels in.
    EXPECT_EQ(pixel(0, 1, -4, 8), QColor(Qt::white).name());
    // "antigo" and "novo" are one deletion and one addition, which pair into a modification, so
    // both text cells take the same colour.
    EXPECT_EQ(pixel(1, 1, -4, 8), QColor(0xAA, 0xFF, 0xAA).name());
    EXPECT_EQ(pixel(1, 3, -4, 8), QColor(0xAA, 0xFF, 0xAA).name());
    // Pixel 2 lies between the silver line at 0 and the text starting at 3, so it shows the bare
    // background.
    EXPECT_EQ(pixel(1, 1, 2, 8), QColor(0xAA, 0xFF, 0xAA).name());
    window.close();
}

class CompareFromHistoryTest : public ToolsTest
{
};

TEST_F(CompareFromHistoryTest, TwoHistoryVersionsOpenTheCompareWithTheirDifferences)
{
    installToolsModule();
    execSql(repository, QStringLiteral("INSERT INTO ZARN_SQL_EDITOR (ZARN_SQL_EDITOR_ID, ZARN_CONVERSAO_ID, "
                                       "ZARN_SQL_EDITOR_TYPE_FIND, ZARN_SQL_EDITOR_NAME, ZARN_SQL_EDITOR_SQL) VALUES "
                                       "(GEN_ID(GEN_ZARN_SQL_EDITOR_ID, 1), %1, 1, 'Editor 1', 'SELECT 1')")
                            .arg(projectId));
    const QString older = QStringLiteral("abc\nSELECT id,\n  nome\nFROM clientes\nWHERE id = 1");
    const QString newer = QStringLiteral("abc\nSELECT id,\n  nome,\n  ação\nFROM clientes");
    // The text called newer is stamped a day before the one called older. The compare then shows
    // the later stamped text on the left as SQL 1, so deletions and additions below are read from
    // older to newer.
    for (const auto &[text, when] : {std::pair{newer, QStringLiteral("2026-01-01 10:00:00")},
                                     std::pair{older, QStringLiteral("2026-01-02 10:00:00")}}) {
        QSqlQuery q(repository);
        // The SELECT has no WHERE and writes one log entry for each editor row. It gives exactly
        // one entry per version as long as the table holds just the editor inserted above.
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO ZARN_SQL_EDITOR_LOG (ZARN_SQL_EDITOR_ID, ZARN_SQL_EDITOR_LOG_SQL, "
                                             "ZARN_SQL_EDITOR_LOG_ESTACAO, ZARN_SQL_EDITOR_LOG_DATA_HORA) SELECT "
                                             "ZARN_SQL_EDITOR_ID, ?, 'estação', CAST(? AS TIMESTAMP) FROM ZARN_SQL_EDITOR")));
        q.addBindValue(text);
        q.addBindValue(when);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    TfrmAuxEditorSQL container(nullptr, QString(), QString(), QString(), QString(), projectId);
    container.GetOpenAllSqlEditor(QStringLiteral("Sql_"));
    container.show();
    TfrmEditorSQL *editor = container.editor(0);
    ASSERT_NE(editor, nullptr);
    editor->pgEditor->setCurrentWidget(editor->tbsHistorico);
    // Selecting both history rows is what hands CompareHistory() its two versions.
    editor->gridHistorico->view()->selectAll();

    QStringList shown;
    QStringList captions;
    QStringList stats;
    QStringList jumps;
    // Registered before CompareHistory() because that call does not return while the modal window
    // is open. The callback copies what the checks need into locals, and closes the window as its
    // last step so that the call can return.
    whenModalShows([&](QWidget *modal) {
        auto *compare = qobject_cast<TfrmCompareZarn *>(modal);
        ASSERT_NE(compare, nullptr);
        shown = rows(compare->ResultGrid);
        captions << compare->lblSource->text() << compare->lblTarget->text();
        for (int i = 0; i < 4; ++i)
            stats << compare->statistic(i);
        // From the top: the modified line, the added one, the deleted one, then back.
        compare->ResultGrid->setCurrentCell(0, 0);
        // Starting at row 0, the next button stops at rows 2, 3 and 5 and passes over row 4, which
        // is equal. The previous button then goes from 5 back to 3.
        for (int i = 0; i < 3; ++i) {
            compare->btnProxima->click();
            jumps << QString::number(compare->ResultGrid->currentRow());
        }
        compare->btnAnterior->click();
        jumps << QString::number(compare->ResultGrid->currentRow());
        compare->btnFechar->click();
    });
    editor->CompareHistory();

    EXPECT_EQ(captions, (QStringList{QStringLiteral(" SQL/Tabela Source: SQL 1"), QStringLiteral(" SQL/Tabela Target: SQL 2")}));
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1|abc|1|abc"), QStringLiteral("2|SELECT id,|2|SELECT id,"),
                                  QStringLiteral("3|  nome|3|  nome,"), QStringLiteral("||4|  ação"),
                                  QStringLiteral("4|FROM clientes|5|FROM clientes"), QStringLiteral("5|WHERE id = 1||")}));
    EXPECT_EQ(stats, (QStringList{QStringLiteral(" Matches: 3"), QStringLiteral(" Modifies: 1"), QStringLiteral(" Adds: 1"),
                                  QStringLiteral(" Deletes: 1")}));
    EXPECT_EQ(jumps, (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("5"), QStringLiteral("3")}));
}
