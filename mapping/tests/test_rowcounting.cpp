// Counting the rows of both lists and comparing the counts of related tables, driven from
// the mapping step's own button and menu entry.
#include "countfixture.h"

#include "frmauxocorrencia.h"
#include "rowcounting.h"
#include "tablelistbox.h"

#include <QAction>
#include <QPlainTextEdit>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Drives row counts of a SQLite source and a PostgreSQL target through the window and reads the
// results from the list items and the occurrence log. The counts run on workers, so the tests
// steer them by holding one target table: once the count waits there they pause it, drop a table
// or ask for a stop, and then release it. Results are awaited with waitUntil; btnContar is
// disabled while work goes on, and its return marks the end. The order of hold, start, wait,
// change and release matters, since a change made too early or too late would meet the worker at
// another table.
TEST_F(RowCountTest, CountsFollowTheNamesAPausedCountWaitsBetweenTablesAndAFailureIsNoZero)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
    TRowCounting *counting = frame->rowCounting();
    // Held before the click: a hold taken later could find the table already counted.
    ASSERT_NO_FATAL_FAILURE(hold(QStringLiteral("a_lenta")));

    frame->btnContar->click();
    // Side 1 is the target and side 0 the source. The checks below mean something only once the
    // target's worker exists and is known to be waiting.
    ASSERT_TRUE(waitUntil([&] {
        return counting->countControl(1) && countWaitsOn(QStringLiteral("a_lenta"));
    })) << "the target's count never reached the held table";
    EXPECT_FALSE(frame->btnContar->isEnabled());
    EXPECT_FALSE(frame->btnAtualizar->isEnabled());
    // The source side counts on its own worker while the target's waits.
    ASSERT_TRUE(waitUntil([&] {
        // An item shows its bare name until its count arrives. PEDIDO is awaited because it sorts
        // after CLIENTE and Notas Ação, whose counts are then expected to be there already.
        return shown(frame->lstBoxTablesOrigem, QStringLiteral("PEDIDO")) !=
               QLatin1String("PEDIDO");
    }));
    EXPECT_EQ(shown(frame->lstBoxTablesOrigem, QStringLiteral("CLIENTE")),
              QStringLiteral("CLIENTE(3)"));
    // An empty table shows (0), unlike a failed count, which shows (?) further down.
    EXPECT_EQ(shown(frame->lstBoxTablesOrigem, QStringLiteral("PEDIDO")),
              QStringLiteral("PEDIDO(0)"));
    EXPECT_EQ(shown(frame->lstBoxTablesOrigem, QStringLiteral("Notas Ação")),
              QStringLiteral("Notas Ação(2)"));
    // The source's control is gone once its worker has ended, so from here each source item must
    // have its count.
    ASSERT_TRUE(waitUntil([&] { return !counting->countControl(0); }));
    for (int row = 0; row < frame->lstBoxTablesOrigem->count(); ++row)
        EXPECT_TRUE(frame->lstBoxTablesOrigem->item(row)->text().endsWith(u')'))
            << "every item gets its count, wherever the sorted list moved it: "
            << frame->lstBoxTablesOrigem->item(row)->text().toStdString();
    EXPECT_EQ(TfrmFrameGetSetSelTablesConv::itemTableName(
                  item(frame->lstBoxTablesOrigem, QStringLiteral("Notas Ação"))),
              QStringLiteral("\"Notas Ação\""))
        << "the count is shown, never part of the name";

    // Paused while it waits: it finishes the table under way and stops before the next.
    counting->countControl(1)->setStatus(TThreadStatus::tsSuspended);
    {
        // Dropped over a separate connection while the target's worker is still held at a_lenta,
        // so the table is gone before its turn but still stands in the list.
        QSqlDatabase t = openPostgres(*pg);
        execSql(t, QStringLiteral("DROP TABLE %1.b_some").arg(schema));
        removeConnection(t);
    }
    release(QStringLiteral("a_lenta"));
    ASSERT_TRUE(waitUntil([&] {
        return shown(frame->lstBoxTablesDest, target(QStringLiteral("a_lenta"))).endsWith(u')');
    }));
    // The pause does not cut short the count under way: a_lenta still gets its 2 rows.
    EXPECT_EQ(shown(frame->lstBoxTablesDest, target(QStringLiteral("a_lenta"))),
              target(QStringLiteral("a_lenta(2)")));
    // A worker that ignored the pause would need a moment to reach b_some; without this wait the
    // next check could pass too early.
    QTest::qWait(300);
    EXPECT_EQ(shown(frame->lstBoxTablesDest, target(QStringLiteral("b_some"))),
              target(QStringLiteral("b_some")));
    EXPECT_FALSE(frame->btnContar->isEnabled()) << "a paused count still holds the buttons";

    counting->countControl(1)->setStatus(TThreadStatus::tsRunning);
    // The buttons return when both sides are done, so the target's remaining items can be read
    // without further waiting.
    ASSERT_TRUE(waitUntil([&] { return frame->btnContar->isEnabled(); }))
        << "the buttons never came back";
    QListWidgetItem *gone = item(frame->lstBoxTablesDest, target(QStringLiteral("b_some")));
    ASSERT_NE(gone, nullptr);
    EXPECT_EQ(gone->text(), target(QStringLiteral("b_some(?)")))
        << "a failed count is not an empty table";
    // The item itself has room for a question mark only; the tooltip carries the message, which
    // names the table.
    EXPECT_TRUE(gone->toolTip().contains(QStringLiteral("b_some")))
        << gone->toolTip().toStdString();
    EXPECT_NE(TTableListDelegate::countColor(QStringLiteral("(?)")),
              TTableListDelegate::countColor(QStringLiteral("(0)")));
    // c_fim comes after the failed table, so its count shows that one failure does not end the
    // run.
    EXPECT_EQ(shown(frame->lstBoxTablesDest, target(QStringLiteral("c_fim"))),
              target(QStringLiteral("c_fim(5)")));
    EXPECT_TRUE(frame->btnAtualizar->isEnabled());

    // Both workers left their rows in the thread list, finished.
    TMemTable &threads = dm->RxMemGerencThreads();
    QStringList rows;
    for (int row = 0; row < threads.RecordCount(); ++row)
        rows
            << threads.valueAt(row, threads.FieldIndex(QStringLiteral("CLASS_THREAD"))).toString() +
                   u'|' +
                   threads.valueAt(row, threads.FieldIndex(QStringLiteral("DESCRICAO")))
                       .toString() +
                   u'|' +
                   threads.valueAt(row, threads.FieldIndex(QStringLiteral("STATUS"))).toString();
    // The two workers may enter the list in either order, so the rows are sorted before they are
    // compared.
    rows.sort();
    EXPECT_EQ(rows, (QStringList{
                        QStringLiteral("TContTabDest|Thread Count Registro Destino|Terminated"),
                        QStringLiteral("TContTabOrigem|Thread Count Registro Origem|Terminated")}));

    // Counting again reads the lists anew: no count of the last time is left on a name.
    frame->btnContar->click();
    ASSERT_TRUE(waitUntil([&] { return frame->btnContar->isEnabled(); }));
    // b_some no longer exists on the server, so the fresh list has no such item and shown() gives
    // its marker for that.
    EXPECT_EQ(shown(frame->lstBoxTablesDest, target(QStringLiteral("b_some"))),
              QStringLiteral("<missing>"));
    // A count kept from the last time would show up here as a second number behind the name.
    EXPECT_EQ(shown(frame->lstBoxTablesDest, target(QStringLiteral("cliente"))),
              target(QStringLiteral("cliente(6)")));
}

// Four selected tables cover the four outcomes: cliente differs (3 against 6), Notas Ação agrees
// (2), pedido cannot be counted, and c_fim has no source table. The log is then checked nearly
// line by line.
TEST_F(RowCountTest, ComparisonListsEachPairItsDivergencesAndWhatCouldNotBeCounted)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
    for (const QString &name : {QStringLiteral("cliente"), QStringLiteral("pedido"),
                                QStringLiteral("Notas Ação"), QStringLiteral("c_fim")}) {
        QListWidgetItem *selected = item(frame->lstBoxTablesDest, target(name));
        ASSERT_NE(selected, nullptr) << name.toStdString();
        selected->setSelected(true);
    }
    // The target table goes after the lists were read: its count fails.
    {
        // The selection was made from the list read earlier, so pedido is still taken up and its
        // count fails on the server.
        QSqlDatabase t = openPostgres(*pg);
        execSql(t, QStringLiteral("DROP TABLE %1.pedido").arg(schema));
        removeConnection(t);
    }
    frame->action(QStringLiteral("CompararTotaldeRegistroscomaOrigem1"))->trigger();
    EXPECT_FALSE(frame->btnContar->isEnabled());
    ASSERT_TRUE(waitUntil([&] { return frame->btnContar->isEnabled(); }, 60000));
    auto *log = TfrmAuxOcorrencia::current();
    ASSERT_NE(log, nullptr);
    QStringList lines = log->lines();
    ASSERT_GE(lines.size(), 4);
    EXPECT_TRUE(
        lines.first().startsWith(QStringLiteral("Iniciando Processo de Contagem Data/Hora(")));
    lines.removeFirst();
    // The two stamped lines are checked apart.
    const int finished = lines.indexOf(
        QRegularExpression(QStringLiteral("^Finalizado Processo de Contagem Data/Hora\\(.*\\)$")));
    // The closing stamp holds a date and time, so it is matched by pattern and taken out; the
    // positions used below count without it and without the first line.
    ASSERT_GE(finished, 0) << lines.join(u'\n').toStdString();
    lines.removeAt(finished);
    // Pairs in list order, after the tables that have no source.
    EXPECT_EQ(
        lines.mid(0, 7),
        (QStringList{
            QString(),
            QStringLiteral("Aguarde analisando tabelas com número total registros divergentes..."),
            QString(),
            QStringLiteral("Tabela %1 não econtrada nas tabelas de origem")
                .arg(target(QStringLiteral("c_fim"))),
            QStringLiteral("Tabela %1 Origem: (3) Destino: (6) Diferença -> 3")
                .arg(target(QStringLiteral("cliente"))),
            QStringLiteral("Tabela %1 Total Registros (2) -> OK ")
                .arg(target(QStringLiteral("Notas Ação"))),
            QStringLiteral("Erro ao contar Tabela (%1)...").arg(target(QStringLiteral("pedido")))}))
        << lines.join(u'\n').toStdString();
    ASSERT_GE(lines.size(), 8);
    EXPECT_TRUE(lines.at(7).startsWith(QStringLiteral("Destino: ")) &&
                lines.at(7).contains(QStringLiteral("pedido")))
        << lines.at(7).toStdString();
    // The driver's message may take several lines.
    const int summary = lines.indexOf(
        QStringLiteral("Foram encontrada(s) (1) tabela(s) com divegência(s) de registro(s)."));
    // Seven fixed lines, at least one line of error text and a blank one come first, so the
    // summary cannot stand before index 9.
    ASSERT_GT(summary, 8) << lines.join(u'\n').toStdString();
    // The slice runs from the blank line to the end, so an extra line after the closing one would
    // fail too. Three tables count as analysed: cliente, Notas Ação and pedido, though the last
    // could not be counted; c_fim is left out, having nothing to be compared with.
    EXPECT_EQ(
        lines.mid(summary - 1),
        (QStringList{
            QString(),
            QStringLiteral("Foram encontrada(s) (1) tabela(s) com divegência(s) de registro(s)."),
            QStringLiteral("Segue a(s) tabela(s) com divergência(s)"),
            QStringLiteral("%1 Diferença -> 3").arg(target(QStringLiteral("cliente"))),
            QStringLiteral("Verifique os log´s acima."), QString(),
            QStringLiteral("Não foi possível contar (1) tabela(s). Verifique os log´s acima."),
            QString(), QStringLiteral("Total de Tabelas Analisadas: (3)"), QString(),
            QStringLiteral("Aguarde Finalizando Processo (3)"), QString(), QString(),
            QStringLiteral("PROCESSO FINALIZADO...")}))
        << lines.join(u'\n').toStdString();
    EXPECT_EQ(log->Tag, 0) << "the window may be closed again";
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("pedido) -> OK")))
        << "a failed count is never equal";
}

} // namespace

namespace {

// Asks for a stop while the first pair is being counted, and checks that this pair is finished,
// that the next is not begun and that the log still gets its closing lines.
TEST_F(RowCountTest, AStoppedComparisonEndsAfterItsTableAndFreesTheButtons)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
    for (const QString &name :
         {QStringLiteral("cliente"), QStringLiteral("pedido"), QStringLiteral("Notas Ação")})
        item(frame->lstBoxTablesDest, target(name))->setSelected(true);
    // cliente is the first of the three in list order, so holding it leaves the other two still to
    // come when the stop is asked for.
    ASSERT_NO_FATAL_FAILURE(hold(QStringLiteral("cliente")));
    frame->action(QStringLiteral("CompararTotaldeRegistroscomaOrigem1"))->trigger();
    TRowCounting *counting = frame->rowCounting();
    // compareControl() must exist before requestStop() can be called on it, and the wait on
    // cliente shows that the count is really under way.
    ASSERT_TRUE(waitUntil(
        [&] { return counting->compareControl() && countWaitsOn(QStringLiteral("cliente")); }));
    EXPECT_TRUE(counting->isComparing());
    frame->btnContar->click();
    EXPECT_FALSE(counting->isCounting()) << "no count starts while the comparison works";

    // The stop is asked for before the release; the other way round, the worker could take up
    // Notas Ação first.
    counting->compareControl()->requestStop();
    release(QStringLiteral("cliente"));
    ASSERT_TRUE(waitUntil([&] { return frame->btnContar->isEnabled(); }, 60000));
    const QStringList lines = TfrmAuxOcorrencia::current()->lines();
    EXPECT_TRUE(lines.contains(QStringLiteral("Tabela %1 Origem: (3) Destino: (6) Diferença -> 3")
                                   .arg(target(QStringLiteral("cliente")))))
        << "the table under way is finished";
    EXPECT_FALSE(lines.join(u'\n').contains(QStringLiteral("Notas Ação")))
        << "the tables after it are not taken up";
    // The total counts the tables taken up, here cliente alone, and not the three selected.
    EXPECT_TRUE(lines.contains(QStringLiteral("Total de Tabelas Analisadas: (1)")));
    EXPECT_EQ(lines.last(), QStringLiteral("PROCESSO FINALIZADO..."));
    EXPECT_FALSE(counting->isComparing());
}

} // namespace
