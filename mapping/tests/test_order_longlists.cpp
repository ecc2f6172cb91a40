// Selections of thousands of tables: every statement that asks for a selection's rows takes
// it whole, however many tables it holds.

#include "mappingwindow.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include "dictionary/dictionaryhtml.h"
#include "frmanotacoestabelas.h"
#include "run/runtablelist.h"
#include "sql/inlist.h"

#include <QAction>
#include <QTextEdit>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// More than Firebird takes in one IN list.
constexpr int kTables = 2600;

// Fills the project with kTables rows whose ids and run order go opposite ways, so that a result
// sorted by id, or put together piece by piece in the wrong order, differs from the expected one.
class LongSelectionTest : public MappingWindowTest
{
protected:
    void SetUp() override
    {
        MappingWindowTest::SetUp();
        // The rows go in reversed, so that the project's order is not the order of the ids.
        repository.transaction();
        QSqlQuery q(repository);
        ASSERT_TRUE(q.prepare(QStringLiteral(
            "INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_ID, "
            "ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_VERIFICADO, "
            "ZARN_CONVERSAO_TP_EXEC, ZARN_CONVERSAO_TABELAS_ANOT) VALUES (?, ?, ?, ?, 'N', 1, ?)")));
        // Row 0 gets id 20000, name tabela_00000, order 2600 and note "n2600;"; row 2599 gets id
        // 22599, name tabela_02599, order 1 and note "n1;".
        for (int i = 0; i < kTables; ++i) {
            q.addBindValue(20000 + i);
            q.addBindValue(projectId);
            q.addBindValue(QStringLiteral("tabela_%1").arg(i, 5, 10, QLatin1Char('0')));
            q.addBindValue(kTables - i);
            q.addBindValue(QStringLiteral("n%1;").arg(kTables - i));
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        q.finish();
        // One transaction covers all 2600 inserts; it is committed before openTables reads the
        // project's tables.
        repository.commit();
        dm->ProjectTables().openTables(projectId);
        sink.sink.clear();
    }
};

} // namespace

TEST_F(LongSelectionTest, AllNotesOfThousandsOfTablesInProjectOrder)
{
    QString shown;
    // The handler is set before the action is triggered. It copies the text first and then clicks
    // btnCancelar, which closes the dialog.
    whenModalShows([&](QWidget *modal) {
        auto *notes = qobject_cast<TfrmAnotacoesTabelas *>(modal);
        ASSERT_NE(notes, nullptr);
        shown = notes->DbRichEditAnotacoesTabelas->toPlainText();
        notes->btnCancelar->click();
    });
    frame->action(QStringLiteral("VisualizarTodasAnotaes1"))->trigger();
    EXPECT_TRUE(messages().isEmpty()) << messages().join(u'\n').toStdString();
    QStringList expected;
    for (int order = 1; order <= kTables; ++order)
        expected << QStringLiteral("n%1").arg(order);
    // Each note ends in a semicolon, so the split gives back the notes one by one. Comparing the
    // whole list catches a lost, repeated or misplaced piece.
    EXPECT_EQ(shown.split(u';', Qt::SkipEmptyParts), expected);
}

TEST_F(LongSelectionTest, RunListAndDictionaryTakeTheWholeSelection)
{
    // Ids from 22599 down to 20000, which is run order 1 to 2600; the lines must come back in that
    // order across all pieces.
    QList<int> ids;
    for (int i = kTables - 1; i >= 0; --i)
        ids << 20000 + i;
    const QList<TRunTableLine> lines = ReadRunTables(repository, ids);
    ASSERT_EQ(lines.size(), kTables);
    EXPECT_EQ(lines.first().name, QStringLiteral("tabela_02599"));
    EXPECT_EQ(lines.last().name, QStringLiteral("tabela_00000"));
    for (int i = 1; i < lines.size(); ++i)
        ASSERT_LT(lines[i - 1].order, lines[i].order) << i;

    // Dictionary entries of three tables at both ends of a long selection, in name order.
    for (const QString &table : {QStringLiteral("zeta"), QStringLiteral("Alfa"), QStringLiteral("meio")})
        execSql(repository, QStringLiteral("INSERT INTO ZARN_DICIONARIO (ZARN_DICIONARIO_TABELA) VALUES ('%1')").arg(table));
    // ZETA opens the selection and alfa and Meio close it, with 2600 other names between them, so
    // the three fall into different pieces. Their case also differs from the stored entries.
    QStringList selection{QStringLiteral("ZETA")};
    for (int i = 0; i < kTables; ++i)
        selection << QStringLiteral("outra_%1").arg(i);
    selection << QStringLiteral("alfa") << QStringLiteral("Meio");
    const QString page = BuildDataDictionaryHtml(repository, selection);
    // indexOf gives -1 for a missing name, so these comparisons check presence as well as name
    // order.
    const qsizetype alfa = page.indexOf(QStringLiteral("Alfa"));
    const qsizetype meio = page.indexOf(QStringLiteral("meio"));
    const qsizetype zeta = page.indexOf(QStringLiteral("zeta"));
    EXPECT_GT(alfa, 0);
    EXPECT_GT(meio, alfa);
    EXPECT_GT(zeta, meio);
}

TEST(InList, PiecesKeepEveryValueInOrder)
{
    QVariantList values;
    for (int i = 0; i < 2001; ++i)
        values << i;
    const QList<QVariantList> pieces = SplitInList(values);
    // Pieces filled up to the limit take 1000 values each, which leaves the value 2000 alone in
    // the third.
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces[0].size(), InListLimit);
    EXPECT_EQ(pieces[2], QVariantList{2000});
    // No values give no pieces, so a loop over the pieces runs no statement with an empty IN list.
    EXPECT_TRUE(SplitInList({}).isEmpty());
    EXPECT_EQ(InListCondition(QStringLiteral("T.ID"), 3), QStringLiteral("T.ID IN (?, ?, ?)"));
}
