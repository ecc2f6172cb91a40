// The run logs of a project: ZARN_LOG for the latest run, ZARN_LOG_REC per run sequence,
// and the purge that keeps NUMERO_MAX_LOGS sequences.
#include "runfixture.h"

#include "run/runlogs.h"

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Registers table t and hands back its id, the key that the log calls and queries below go by. One
// SQLite side serves as both source and target, since these tests write logs and copy no rows. Its
// connection is removed while dir is still in scope, so nothing holds the file open when the
// function returns.
int tableOf(Project &project)
{
    TempDir dir;
    Side side{QStringLiteral("SQLite"), QString(), sqliteDescription(dir.filePath("a.db")),
              openSqlite(dir.filePath("a.db"))};
    run(side.db, {QStringLiteral("CREATE TABLE t (id INTEGER)")});
    const int id = project.addTable(QStringLiteral("t"), QStringLiteral("t"), 1, side, side);
    removeConnection(side.db);
    return id;
}

// Each sequence comes back once and as text, however many log rows it has.
QStringList sequences(QSqlDatabase repo)
{
    return queryRowTexts(repo, QStringLiteral("SELECT DISTINCT ZARN_LOG_REC_SEQ FROM ZARN_LOG_REC "
                                          "ORDER BY 1"));
}

} // namespace

TEST(RunLogs, StartAndEndOfATable)
{
    Project project;
    const int table = tableOf(project);
    // The leading 1 writes the start of a run and 2, further down, its end. 77 is the sequence, 10
    // the total of rows to convert, and the closing 0 means no schedule, which is stored as null
    // and not as 0.
    ASSERT_TRUE(WriteConversionLog(1, project.id, table, 77, project.repo, {}, 0, 0, 0, 10, 0));
    EXPECT_EQ(queryRowTexts(project.repo,
                        QStringLiteral("SELECT ZARN_AGENDAMENTO_ID, ZARN_LOG_TOT_REG_A_CONV, "
                                       "ZARN_LOG_DATA_HORA_FIN, ZARN_LOG_LOGS FROM ZARN_LOG")),
              QStringList{QStringLiteral("<null>|10|<null>|<null>")});
    // The row kept per sequence starts with the error flag N and no end time.
    EXPECT_EQ(
        queryRowTexts(project.repo, QStringLiteral("SELECT ZARN_LOG_REC_SEQ, ZARN_LOG_REC_ERRO, "
                                               "ZARN_LOG_REC_DATA_HORA_FIN FROM ZARN_LOG_REC")),
        QStringList{QStringLiteral("77|N|<null>")});

    // A blank log text leaves the start rows as they are.
    ASSERT_TRUE(WriteConversionLog(2, project.id, table, 77, project.repo, {QStringLiteral("  ")},
                                   3, 1, 6, 10, 0));
    EXPECT_EQ(queryValue(project.repo, QStringLiteral("SELECT COUNT(*) FROM ZARN_LOG WHERE "
                                                      "ZARN_LOG_DATA_HORA_FIN IS NULL"))
                  .toInt(),
              1);

    // The log text travels as a parameter: quotes and line breaks arrive as they are.
    const QStringList lines{QStringLiteral("linha 'um'"), QStringLiteral("linha; dois")};
    // The counts are passed as errors 3, ignored 1, converted 6 and total 10, but the query below
    // reads total, converted, ignored, errors, hence 10|6|1|3. The two lines are joined with a
    // carriage return and line feed.
    ASSERT_TRUE(WriteConversionLog(2, project.id, table, 77, project.repo, lines, 3, 1, 6, 10, 0));
    EXPECT_EQ(queryRowTexts(project.repo,
                        QStringLiteral("SELECT ZARN_LOG_TOT_REG_A_CONV, ZARN_LOG_TOT_REG_CONV, "
                                       "ZARN_LOG_TOT_REG_IGNORE, ZARN_LOG_TOT_REG_ERRO, "
                                       "ZARN_LOG_LOGS FROM ZARN_LOG")),
              QStringList{QStringLiteral("10|6|1|3|linha 'um'\r\nlinha; dois")});
    // With three errors in the end call, the flag of sequence 77 has gone from N to S.
    EXPECT_EQ(queryRowTexts(project.repo, QStringLiteral("SELECT ZARN_LOG_REC_ERRO, "
                                                     "ZARN_LOG_REC_LOGS FROM ZARN_LOG_REC")),
              QStringList{QStringLiteral("S|linha 'um'\r\nlinha; dois")});

    // Only the rows of the tables named go.
    ASSERT_TRUE(DeleteConversionLog(project.id, {table + 1}, project.repo));
    // The id table + 1 has no log row here, so the delete succeeds and removes nothing.
    EXPECT_EQ(queryValue(project.repo, QStringLiteral("SELECT COUNT(*) FROM ZARN_LOG")).toInt(), 1);
    ASSERT_TRUE(DeleteConversionLog(project.id, {table}, project.repo));
    EXPECT_EQ(queryValue(project.repo, QStringLiteral("SELECT COUNT(*) FROM ZARN_LOG")).toInt(), 0);
    // DeleteConversionLog clears the latest log only: the row of sequence 77 outlives it, and
    // PurgeRunLogs is what thins out that history.
    EXPECT_EQ(queryValue(project.repo, QStringLiteral("SELECT COUNT(*) FROM ZARN_LOG_REC")).toInt(),
              1);
}

TEST(RunLogs, ScheduledRunsCarryTheirSchedule)
{
    Project project;
    const int table = tableOf(project);
    run(project.repo,
        {QStringLiteral("INSERT INTO ZARN_AGENDAMENTO (ZARN_AGENDAMENTO_ID, ZARN_CONVERSAO_ID, "
                        "ZARN_DATA_AGENDAMENTO, ZARN_HORA_AGENDAMENTO, ZARN_NUM_MAX_ERRO, "
                        "ZARN_GRAVAR_REGISTRO, ZARN_PRIORIDADE) VALUES (900, %1, CURRENT_DATE, "
                        "CURRENT_TIME, 0, 100, 3)")
             .arg(project.id)});
    // The last argument is now the schedule id, and it has to reach both log tables.
    ASSERT_TRUE(WriteConversionLog(1, project.id, table, 5, project.repo, {}, 0, 0, 0, 1, 900));
    // UNION ALL keeps equal rows apart. A plain UNION would fold the two 900s into one and could
    // not show that each table has its own.
    EXPECT_EQ(queryRowTexts(project.repo, QStringLiteral("SELECT ZARN_AGENDAMENTO_ID FROM ZARN_LOG "
                                                     "UNION ALL SELECT ZARN_AGENDAMENTO_ID FROM "
                                                     "ZARN_LOG_REC")),
              (QStringList{"900", "900"}));
}

TEST(RunLogs, PurgeKeepsTheMostRecentSequences)
{
    // One purge: the configured limit, how many sequences are written before it, and which of them
    // must be left.
    struct Case
    {
        QString setting;
        int sequences;
        QStringList kept;
    };
    // With a limit of 10, twelve sequences lose 1 and 2, while exactly ten lose none. A limit of 0
    // is a valid number and empties the history.
    const Case cases[] = {
        {QStringLiteral("10"), 12, {"3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {QStringLiteral("10"), 10, {"1", "2", "3", "4", "5", "6", "7", "8", "9", "10"}},
        {QStringLiteral("0"), 3, {}},
        // A setting that is not a number is the default, never "keep nothing".
        {QStringLiteral("muitos"), 12, {"3", "4", "5", "6", "7", "8", "9", "10", "11", "12"}},
        {QString(), 11, {"2", "3", "4", "5", "6", "7", "8", "9", "10", "11"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.setting.toStdString() + " " + std::to_string(c.sequences));
        // A new project for each case keeps the sequences of one case out of the count of the
        // next.
        Project project;
        const int table = tableOf(project);
        project.setConfig(QStringLiteral("NUMERO_MAX_LOGS"), c.setting);
        for (int seq = 1; seq <= c.sequences; ++seq) {
            // Older sequences get older dates.
            ASSERT_TRUE(
                WriteRunLog(1, project.id, table, project.repo, {}, QStringLiteral("N"), seq, 0));
            // Both %1 take the same number, so sequence 3 is dated 00:03 and sequence 12 is dated
            // 00:12. Without this, rows written in a quick loop could carry dates too close
            // together to tell old from recent.
            run(project.repo, {QStringLiteral("UPDATE ZARN_LOG_REC SET ZARN_LOG_REC_DATA = "
                                              "DATEADD(%1 MINUTE TO TIMESTAMP '2020-01-01 "
                                              "00:00') WHERE ZARN_LOG_REC_SEQ = %1")
                                   .arg(seq)});
        }
        ASSERT_TRUE(PurgeRunLogs(project.id, project.repo));
        const QStringList &expected = c.kept;
        QStringList actual = sequences(project.repo);
        // Sorting by number makes the comparison independent of how the database orders the
        // column: as text, 10 would come before 2.
        std::sort(actual.begin(), actual.end(),
                  [](const QString &a, const QString &b) { return a.toInt() < b.toInt(); });
        EXPECT_EQ(actual, expected);
    }
}
