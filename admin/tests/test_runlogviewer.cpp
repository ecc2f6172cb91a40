// "Logs": the stored runs of every project, newest first within a project, with the tables of
// the chosen run below.
#include "../../engine/tests/runfixture.h"

#include "datamodule/dmtolvaren.h"
#include "db/connectionfactory.h"
#include "logs/frmconslog.h"
#include "memtable/memtable.h"
#include "toolkit/datagrid.h"

#include <QTableView>
#include <QTest>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Seeds the project repository with runs through plain SQL, opens the log window on them and
// compares the contents of its two grids with expected text. addProject and addTable return the
// generated ids that addLog needs, so they come first, and the window is created once the rows
// exist. headerRows and detailRows flatten a table into strings joined by "|". The header's
// current row decides which run detailRows sees.
class RunLogViewerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        dataModule = std::make_unique<TDMTolvaren>(TDMTolvaren::Options{});
        openDescribedConnection(firebirdDescription(project.repoPath),
                                TDMTolvaren::SQLConectionBaseTolvar);
    }
    void TearDown() override
    {
        // The data module goes before its connection, because Qt warns and leaves queries unusable
        // when a connection is removed while something still holds it.
        dataModule.reset();
        QSqlDatabase::removeDatabase(TDMTolvaren::SQLConectionBaseTolvar);
    }

    int addProject(const QString &name)
    {
        QSqlQuery q(project.repo);
        EXPECT_TRUE(q.prepare("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO, ZARN_BLOQUEADO) VALUES "
                              "(?, 'N') RETURNING ZARN_CONVERSAO_ID"));
        q.addBindValue(name);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        // RETURNING makes the insert yield one row, and next() must step onto it before value(0)
        // can read the new id. A failed expectation does not stop the helper, which then returns
        // 0.
        EXPECT_TRUE(q.next());
        return q.value(0).toInt();
    }
    int addTable(int projectId, const QString &name, int order)
    {
        QSqlQuery q(project.repo);
        EXPECT_TRUE(q.prepare("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_ID, "
                              "ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_ORDEM) VALUES (?, ?, ?) "
                              "RETURNING ZARN_CONVERSAO_TABELAS_ID"));
        q.addBindValue(projectId);
        q.addBindValue(name);
        q.addBindValue(order);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next());
        return q.value(0).toInt();
    }
    // Start and end are ISO texts. An empty end is bound as a null of date-time type, which stands
    // for a table that is still being worked on.
    void addLog(int projectId, int tableId, int seq, const char *error, const QString &start,
                const QString &end, const QString &log)
    {
        insertRows(project.repo,
                   "INSERT INTO ZARN_LOG_REC (ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELAS_ID, "
                   "ZARN_LOG_REC_SEQ, ZARN_LOG_REC_ERRO, ZARN_LOG_REC_DATA, "
                   "ZARN_LOG_REC_DATA_HORA_IN, ZARN_LOG_REC_DATA_HORA_FIN, ZARN_LOG_REC_LOGS) "
                   "VALUES (?, ?, ?, ?, CURRENT_TIMESTAMP, ?, ?, ?)",
                   {{projectId, tableId, seq, QString::fromLatin1(error),
                     QDateTime::fromString(start, Qt::ISODate),
                     end.isEmpty() ? QVariant(QMetaType(QMetaType::QDateTime))
                                   : QVariant(QDateTime::fromString(end, Qt::ISODate)),
                     log}});
    }

    QStringList headerRows(TfrmConsLog &logs)
    {
        // Read without moving the cursor, which chooses the run whose tables show.
        QStringList rows;
        TMemTable &h = logs.cdsLogHeader();
        const auto value = [&](int row, const char *field) {
            return h.valueAt(row, h.FieldIndex(QLatin1String(field)));
        };
        // A missing HORA_FIN turns into an invalid date-time, whose text is empty, so an
        // unfinished run ends in a bare bar: "Beta Ação|2|08:00|".
        for (int row = 0; row < h.RecordCount(); ++row)
            rows << value(row, "NOME").toString() + "|" + value(row, "SEQ").toString() + "|" +
                        value(row, "HORA_IN").toDateTime().toString("HH:mm") + "|" +
                        value(row, "HORA_FIN").toDateTime().toString("HH:mm");
        return rows;
    }
    QStringList detailRows(TfrmConsLog &logs)
    {
        QStringList rows;
        TMemTable &d = logs.cdsLogDetail();
        // Unlike headerRows this moves the cursor, which is harmless here since no other table
        // hangs on the detail row.
        for (d.First(); !d.Eof(); d.Next())
            rows << d.FieldValue("TABELA").toString() + "|" + d.FieldValue("ERRO").toString() +
                        "|" + d.FieldValue("DATA_HOUR_IN").toDateTime().toString("HH:mm") + "|" +
                        d.FieldValue("DATA_HOR_FIN").toDateTime().toString("HH:mm") + "|" +
                        d.FieldValue("LOG").toString();
        return rows;
    }

    // Declared ahead of dataModule, so it is built first and destroyed last. It gets no log in
    // either test, and no row for it is expected in the header.
    Project project{QStringLiteral("Zeta")};
    std::unique_ptr<TDMTolvaren> dataModule;
};

TEST_F(RunLogViewerTest, RunsByProjectNewestFirstWithTheirTables)
{
    // "Beta Ação" is expected ahead of "alfa": by character code a capital B (66) sorts before a
    // small a (97).
    const int beta = addProject(QStringLiteral("Beta Ação"));
    const int alfa = addProject(QStringLiteral("alfa"));
    const int clientes = addTable(beta, QStringLiteral("Clientes"), 2);
    const int pedidos = addTable(beta, QStringLiteral("Pedidos \"2024\""), 1);
    const int itens = addTable(alfa, QStringLiteral("Itens"), 1);
    // Run 1 of Beta over two tables, one with errors; run 2 still working on its first table.
    addLog(beta, clientes, 1, "N", "2026-03-01T10:05:00", "2026-03-01T10:20:00", "ok");
    // Together with the Clientes row this makes run 1 span 10:00 to 10:20, the start taken from
    // Pedidos and the end from Clientes. The quotes and the line break must reach the grid
    // unchanged.
    addLog(beta, pedidos, 1, "S", "2026-03-01T10:00:00", "2026-03-01T10:04:00",
           "Erro: 'chave'\nduplicada");
    addLog(beta, pedidos, 2, "N", "2026-03-02T08:00:00", QString(), QString());
    addLog(alfa, itens, 7, "N", "2026-02-01T09:00:00", "2026-02-01T09:01:00", "feito");

    TfrmConsLog logs;
    logs.show();
    // Projects by name; within one, the newest run first; a run from its earliest table
    // start to its latest table end.
    EXPECT_EQ(headerRows(logs), QStringList({"Beta Ação|2|08:00|", "Beta Ação|1|10:00|10:20",
                                             "alfa|7|09:00|09:01"}));
    // The first header row is current on opening, so the tables of Beta's run 2 show without any
    // click. The stored "N" reads as 0.
    EXPECT_EQ(detailRows(logs), QStringList{"Pedidos \"2024\"|0|08:00||"});

    // Row 1 is Beta's run 1. Pedidos leads although it was inserted second, as both its order (1)
    // and its start (10:00) come first, and its "S" reads as 1.
    logs.gridGerLogs->setCurrentRow(1);
    EXPECT_EQ(detailRows(logs), QStringList({"Pedidos \"2024\"|1|10:00|10:04|Erro: 'chave'\nduplicada",
                                             "Clientes|0|10:05|10:20|ok"}));
    // The error mark is a red picture, the other a green one, and no number.
    QTest::qWait(50);
    QTableView *view = logs.gridDetailLog->view();
    const int errorColumn = logs.gridDetailLog->columnOf(QStringLiteral("ERRO"));
    // Samples the middle pixel of the painted cell. The middle is taken from the image's own size,
    // which differs from the cell's on a scaled display.
    const auto cellColour = [&](int row) {
        const QRect cell = view->visualRect(view->model()->index(row, errorColumn));
        const QImage image = view->viewport()->grab(cell).toImage();
        return image.pixelColor(image.width() / 2, image.height() / 2);
    };
    // A selected or current cell may be painted with a highlight, which would tint the sampled
    // pixel.
    view->clearSelection();
    view->setCurrentIndex({});
    // Row 0 is Pedidos with its error, row 1 is Clientes without one. Bounds instead of exact
    // colours leave room for shading in the picture.
    EXPECT_GT(cellColour(0).red(), 150);
    EXPECT_LT(cellColour(0).green(), 100);
    EXPECT_GT(cellColour(1).green(), 120);
    EXPECT_LT(cellColour(1).red(), 100);
}

// The repository holds a project but no run, so the window must open with no header row to take a
// detail from.
TEST_F(RunLogViewerTest, NoStoredRunShowsEmptyGrids)
{
    TfrmConsLog logs;
    EXPECT_TRUE(logs.cdsLogHeader().IsEmpty());
    EXPECT_TRUE(logs.cdsLogDetail().IsEmpty());
}

} // namespace
