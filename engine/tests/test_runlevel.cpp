// The run level and the values of a record: previews, refusals, empty sources, defaults
// with variables, counters, row filters and expression defaults.
#include "runfixture.h"
#include "schedulefixture.h"

#include "datamodule/dmtolvaren.h"
#include "settings/settingsfile.h"

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

struct Simple
{
    TempDir dir;
    Project project;
    Side source;
    Side target;

    explicit Simple(int rows)
    {
        const QString s = dir.filePath(QStringLiteral("source.db"));
        const QString t = dir.filePath(QStringLiteral("target.db"));
        source = {QStringLiteral("SQLite"), QString(), sqliteDescription(s), openSqlite(s)};
        target = {QStringLiteral("SQLite"), QString(), sqliteDescription(t), openSqlite(t)};
        run(source.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, nome TEXT, "
                                       "email TEXT)")});
        QList<QVariantList> values;
        for (int i = 1; i <= rows; ++i)
            values.append({i, QStringLiteral("nome %1").arg(i),
                           i % 2 ? QVariant(QStringLiteral("e%1@x").arg(i)) : QVariant()});
        insertRows(source.db, QStringLiteral("INSERT INTO itens VALUES (?, ?, ?)"), values);
    }
};

} // namespace

TEST(RunLevel, PreviewShowsTheFirstStatementsAndKeepsTheLastRunsLogs)
{
    Simple f(25);
    run(f.target.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, nome TEXT, "
                                     "email TEXT)")});
    const int tableId =
        f.project.addTable(QStringLiteral("itens"), QStringLiteral("itens"), 1, f.source, f.target);
    const QString line = Project::line(QStringLiteral("itens"), tableId);
    RunConversion(f.project.params(f.source, f.target, {line}));
    ASSERT_EQ(queryRowTexts(f.project.repo, QStringLiteral("SELECT COUNT(*) FROM ZARN_LOG")),
              QStringList{QStringLiteral("1")});
    run(f.target.db, {QStringLiteral("DELETE FROM itens")});

    TRecordingRunObserver memo;
    TRunConversionParams p = f.project.params(f.source, f.target, {line}, 0);
    p.threadId = 0;
    p.Previa = true;
    p.MostrarScript = true;
    p.AbortScriptErros = true;
    p.NumMaxErros = 0;
    p.previewRowLimit = 10;
    p.observer = &memo;
    int messagesLetThrough = 0;
    p.processEvents = [&] { ++messagesLetThrough; };
    RunConversion(p);
    const QString text = memo.text();
    EXPECT_TRUE(text.startsWith(QStringLiteral("Log Prévia Script(Insert)... Thread(0)\n"
                                               "Iniciando Prévia... Thread(0)")));
    EXPECT_EQ(text.count(QStringLiteral("INSERT INTO itens (id, nome, email) VALUES (")), 10);
    EXPECT_TRUE(text.contains(QStringLiteral("VALUES (2, 'nome 2', NULL);")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total de Script´s Geradas 10 Para Tabela itens")));
    EXPECT_TRUE(text.contains(QStringLiteral("Data/Hora Término Prévia Tabela: itens ")));
    EXPECT_TRUE(text.contains(QStringLiteral("TÉRMINO PROCESSO DATA/HORA(")));
    EXPECT_EQ(messagesLetThrough, 10);
    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT COUNT(*) FROM itens")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(queryRowTexts(f.project.repo, QStringLiteral("SELECT COUNT(*) FROM ZARN_LOG")),
              QStringList{QStringLiteral("1")});
}

TEST(RunLevel, RefusalsLeaveTheTargetUntouched)
{
    Simple f(3);
    run(f.target.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, nome TEXT, "
                                     "email TEXT)")});
    const int tableId =
        f.project.addTable(QStringLiteral("itens"), QStringLiteral("itens"), 1, f.source, f.target);
    const QString line = Project::line(QStringLiteral("itens"), tableId);

    TDMTolvaren dm({SettingsFile(f.dir.filePath(QStringLiteral("Tolvaren.cfg"))), {}});
    dm.SetTabelasThreads(4242, 1, QStringLiteral("itens"), QStringLiteral("Waiting"),
                         QSqlDatabase(), QString(), -1);
    {
        TRecordingRunObserver memo;
        TRunConversionParams p = f.project.params(f.source, f.target, {line});
        p.observer = &memo;
        RunConversion(p);
        const QString text = memo.text();
        EXPECT_TRUE(text.contains(QStringLiteral("Atenção as seguintes tabelas já estão sendo "
                                                 "executadas em outro processo. Thread(%1)\n"
                                                 "Tabela: itens Thread: 4242 Status: Waiting\n"
                                                 "Verifique.\nPROCESSO ABORTADO Thread(%1)")
                                      .arg(p.threadId)))
            << text.toStdString();
        EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT COUNT(*) FROM itens")),
                  QStringList{QStringLiteral("0")});
    }
    dm.SetTabelasThreads(4242, 1, QStringLiteral("itens"), QStringLiteral("Terminated"),
                         QSqlDatabase(), QString(), -1);
    {
        // A run registers its tables, runs them and leaves them terminated.
        TRunConversionParams p = f.project.params(f.source, f.target, {line});
        RunConversion(p);
        EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT COUNT(*) FROM itens")),
                  QStringList{QStringLiteral("3")});
        TMemTable &items = dm.RxMemGerencThreadsItem();
        ASSERT_TRUE(items.Locate(QStringLiteral("THREAD;TABELA"),
                                 QVariantList{int(p.threadId), QStringLiteral("itens")}));
        EXPECT_EQ(items.FieldValue(QStringLiteral("STATUS")).toString(),
                  QStringLiteral("Terminated"));
        EXPECT_EQ(items.FieldValue(QStringLiteral("LOGINDEX")).toInt(), 2);
        EXPECT_TRUE(items.FieldValue(QStringLiteral("LOG"))
                        .toString()
                        .contains(QStringLiteral("TÉRMINO CONVERSÃO/MIGRAÇÃO TABELA(itens)")));
    }
    {
        QStringList lines;
        for (int i = 0; i < 2501; ++i)
            lines.append(line);
        TRecordingRunObserver memo;
        TRunConversionParams p = f.project.params(f.source, f.target, lines);
        p.observer = &memo;
        RunConversion(p);
        EXPECT_TRUE(memo.text().contains(
            QStringLiteral(
                "Atenção: Você atingiu o limite máximo de 2.500 tabelas por vez, selecione menos "
                "tabelas para continuar a operação. Thread(%1)\nPROCESSO ABORTADO Thread(%1)")
                .arg(p.threadId)));
    }
}

// A scheduled run that ends at the error limit in its first table still closes the rows of
// the tables it never reached, so the next run of those tables is not refused as busy.
TEST(RunLevel, AnEarlyEndClosesEveryTableRowOfTheRun)
{
    Simple f(3);
    run(f.target.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, nome TEXT, "
                                     "email TEXT NOT NULL)"),
                      QStringLiteral("CREATE TABLE outros (id INTEGER PRIMARY KEY, nome TEXT, "
                                     "email TEXT)")});
    const int first =
        f.project.addTable(QStringLiteral("itens"), QStringLiteral("itens"), 1, f.source, f.target);
    const int second = f.project.addTable(QStringLiteral("outros"), QStringLiteral("itens"), 1,
                                          f.source, f.target);
    const QStringList lines{Project::line(QStringLiteral("itens"), first),
                            Project::line(QStringLiteral("outros"), second)};
    const int schedule = addSchedule(f.project.repo, f.project.id, 1, QDate::currentDate(),
                                     QTime(0, 0));
    TDMTolvaren dm({SettingsFile(f.dir.filePath(QStringLiteral("Tolvaren.cfg"))), {}});
    TRunConversionParams p = f.project.params(f.source, f.target, lines);
    p.AgendamentoId = schedule;
    p.AbortScriptErros = true;
    p.NumMaxErros = 1;
    RunConversion(p);
    EXPECT_TRUE(f.project.observer.text().contains(QStringLiteral("Operação Abortada")));
    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT COUNT(*) FROM outros")),
              QStringList{QStringLiteral("0")});
    TMemTable &items = dm.RxMemGerencThreadsItem();
    for (const QString &table : {QStringLiteral("itens"), QStringLiteral("outros")}) {
        ASSERT_TRUE(items.Locate(QStringLiteral("THREAD;TABELA"),
                                 QVariantList{int(p.threadId), table}));
        EXPECT_EQ(items.FieldValue(QStringLiteral("STATUS")).toString(),
                  QStringLiteral("Terminated"))
            << table.toStdString();
    }

    // Run again without the limit: the second table is copied.
    TRecordingRunObserver memo;
    TRunConversionParams again = f.project.params(f.source, f.target, lines);
    again.AgendamentoId = schedule;
    again.observer = &memo;
    RunConversion(again);
    EXPECT_FALSE(memo.text().contains(QStringLiteral("já estão sendo executadas")))
        << memo.text().toStdString();
    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT COUNT(*) FROM outros")),
              QStringList{QStringLiteral("3")});
}

// A table whose "before" script failed copied nothing: its log says it failed.
TEST(RunLevel, AFailedBeforeScriptIsLoggedAsAFailure)
{
    Simple f(3);
    run(f.target.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, nome TEXT, "
                                     "email TEXT)")});
    const int tableId =
        f.project.addTable(QStringLiteral("itens"), QStringLiteral("itens"), 1, f.source, f.target);
    f.project.addScript(tableId, QStringLiteral("antes"), 3,
                        QStringLiteral("INSERT INTO nao_existe VALUES (1)"));
    RunConversion(f.project.params(f.source, f.target,
                                   {Project::line(QStringLiteral("itens"), tableId)}));
    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT COUNT(*) FROM itens")),
              QStringList{QStringLiteral("0")});
    EXPECT_EQ(queryRowTexts(f.project.repo, QStringLiteral("SELECT ZARN_LOG_REC_ERRO FROM "
                                                           "ZARN_LOG_REC")),
              QStringList{QStringLiteral("S")})
        << f.project.observer.text().toStdString();
    const QStringList totals = tableLogTotals(f.project.repo, tableId);
    ASSERT_EQ(totals.size(), 1);
    EXPECT_FALSE(totals.first().endsWith(QStringLiteral("|0"))) << totals.first().toStdString();
}

// Blanks removed from the ends of texts (the default of TRIM_FIELD_STRING) are counted in
// the table's closing lines, so no value changes without a word.
TEST(RunLevel, TrimmedTextsAreCountedInTheClosingLines)
{
    Simple f(0);
    run(f.source.db, {QStringLiteral("INSERT INTO itens VALUES (1, ' ana', 'x@y '), "
                                     "(2, 'bia', NULL), (3, ' ', 'z')")});
    run(f.target.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, "
                                     "nome VARCHAR(20), email VARCHAR(20))")});
    const int tableId =
        f.project.addTable(QStringLiteral("itens"), QStringLiteral("itens"), 1, f.source, f.target);
    TRunConversionParams p =
        f.project.params(f.source, f.target, {Project::line(QStringLiteral("itens"), tableId)});
    RunConversion(p);
    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT '<' || nome || '>', "
                                                         "'<' || email || '>' FROM itens "
                                                         "ORDER BY id")),
              (QStringList{QStringLiteral("<ana>|<x@y>"), QStringLiteral("<bia>|<null>"),
                           QStringLiteral("<>|<z>")}));
    const QString line = QStringLiteral("Total de Textos com Brancos Removidos nas Pontas 3 Para "
                                        "Tabela itens Thread (%1)")
                             .arg(p.threadId);
    EXPECT_TRUE(f.project.observer.text().contains(line)) << f.project.observer.text().toStdString();
    EXPECT_TRUE(queryRowTexts(f.project.repo, QStringLiteral("SELECT ZARN_LOG_LOGS FROM ZARN_LOG"))
                    .value(0)
                    .contains(line));
}

// The user chose to clear the table: an empty source still empties it.
TEST(RunLevel, EmptySourceStillClearsInModeOne)
{
    Simple f(0);
    run(f.target.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, nome TEXT, "
                                     "email TEXT)"),
                      QStringLiteral("INSERT INTO itens VALUES (1, 'velho', NULL)")});
    const int tableId =
        f.project.addTable(QStringLiteral("itens"), QStringLiteral("itens"), 1, f.source, f.target);
    RunConversion(
        f.project.params(f.source, f.target, {Project::line(QStringLiteral("itens"), tableId)}));
    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT COUNT(*) FROM itens")),
              QStringList{QStringLiteral("0")});
    const QString text = f.project.observer.text();
    EXPECT_TRUE(
        text.contains(QStringLiteral("Total de Registros a Serem Inseridos (0) Tabela: itens")));
    EXPECT_TRUE(text.contains(QStringLiteral("Total de Script´s Geradas 0 Para Tabela itens")));
    EXPECT_TRUE(text.contains(QStringLiteral("TÉRMINO CONVERSÃO/MIGRAÇÃO TABELA(itens)")));
}

// Emptying a target whose name needs quotes (a space, mixed case) before copying.
TEST(RunLevel, ModeOneEmptiesATargetWhoseNameNeedsQuotes)
{
    Simple f(3);
    run(f.target.db, {QStringLiteral("CREATE TABLE \"Itens Ativos\" (id INTEGER PRIMARY KEY, "
                                     "nome TEXT, email TEXT)"),
                      QStringLiteral("INSERT INTO \"Itens Ativos\" VALUES (9, 'velho', NULL)")});
    const int tableId = f.project.addTable(QStringLiteral("Itens Ativos"), QStringLiteral("itens"),
                                           1, f.source, f.target);
    RunConversion(f.project.params(
        f.source, f.target, {Project::line(QStringLiteral("Itens Ativos"), tableId)}));
    EXPECT_EQ(queryRowTexts(f.target.db,
                            QStringLiteral("SELECT id FROM \"Itens Ativos\" ORDER BY id")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")}))
        << f.project.observer.text().toStdString();
}

TEST(RunLevel, DefaultsCountersRowFilterAndExpressions)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    Simple f(4);
    Side target{QStringLiteral("PostgreSQL"), QStringLiteral("12"), postgresDescription(*pg),
                openPostgres(*pg)};
    const QString table = uniqueTable(QStringLiteral("valores"));
    run(target.db, {QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, codigo VARCHAR(10), "
                                   "loja INTEGER, email TEXT, rotulo TEXT, nome TEXT)")
                        .arg(table)});
    run(f.project.repo,
        {QStringLiteral("INSERT INTO ZARN_VARIAVEIS (ZARN_VARIAVEIS_TIPO, ZARN_VARIAVEIS_VAR, "
                        "ZARN_VARIAVEIS_TYPE, ZARN_VARIAVEIS_VALOR) VALUES (1, 'LOJA', 'I', "
                        "'42')")});
    const int tableId = f.project.addTable(table, QStringLiteral("itens"), 1, f.source, target);
    f.project.setField(tableId, QStringLiteral("codigo"),
                       QStringLiteral("ZARN_CONVERSAO_CAMPO_DEFAULT"), QStringLiteral("0005"));
    f.project.setField(tableId, QStringLiteral("codigo"),
                       QStringLiteral("ZARN_CONVERSAO_CAMPO_DEST_ATIN"), QStringLiteral("S"));
    f.project.setField(tableId, QStringLiteral("codigo"), QStringLiteral("ZARN_CONVERSAO_CONVERTE"),
                       QStringLiteral("S"));
    f.project.setField(tableId, QStringLiteral("loja"),
                       QStringLiteral("ZARN_CONVERSAO_CAMPO_DEFAULT"), QStringLiteral("@LOJA"));
    f.project.setField(tableId, QStringLiteral("loja"), QStringLiteral("ZARN_CONVERSAO_CONVERTE"),
                       QStringLiteral("S"));
    f.project.setField(tableId, QStringLiteral("rotulo"),
                       QStringLiteral("ZARN_CONVERSAO_CAMPO_DEFAULT"),
                       QStringLiteral("[<:NOME:> || ' #' || <:ID:>]"));
    f.project.setField(tableId, QStringLiteral("rotulo"), QStringLiteral("ZARN_CONVERSAO_CONVERTE"),
                       QStringLiteral("S"));
    // Only records with an e-mail are converted.
    f.project.setField(tableId, QStringLiteral("email"),
                       QStringLiteral("ZARN_CONVERSAO_CAMPOS_MANTER"), 2);
    RunConversion(f.project.params(f.source, target, {Project::line(table, tableId)}));
    EXPECT_EQ(queryRowTexts(target.db, QStringLiteral("SELECT id, codigo, loja, email, rotulo, nome "
                                                  "FROM %1 ORDER BY id")
                                       .arg(table)),
              (QStringList{"1|0006|42|e1@x|nome 1 #1|nome 1", "3|0008|42|e3@x|nome 3 #3|nome 3"}))
        << f.project.observer.text().toStdString();
    EXPECT_TRUE(f.project.observer.text().contains(
        QStringLiteral("Total de Script´s Ignorados 2 Para Tabela ") + table));
    run(target.db, {QStringLiteral("DROP TABLE %1").arg(table)});
}

// A target that cannot be emptied is never copied on top of its old rows.
TEST(RunLevel, FailedEmptyingStopsTheTable)
{
    Simple f(3);
    run(f.target.db, {QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, nome TEXT, "
                                     "email TEXT)"),
                      QStringLiteral("INSERT INTO itens VALUES (1, 'velho', NULL)")});
    const int tableId =
        f.project.addTable(QStringLiteral("itens"), QStringLiteral("itens"), 1, f.source, f.target);
    f.project.setTable(tableId, QStringLiteral("ZARN_CONVERSAO_TP_EXEC_CONDICA"),
                       QStringLiteral("T.coluna_que_nao_existe = 1"));
    RunConversion(
        f.project.params(f.source, f.target, {Project::line(QStringLiteral("itens"), tableId)}));
    EXPECT_EQ(queryRowTexts(f.target.db, QStringLiteral("SELECT id, nome FROM itens")),
              QStringList{QStringLiteral("1|velho")});
    const QString text = f.project.observer.text();
    EXPECT_TRUE(text.contains(QStringLiteral("Erro Ao Executar Script (delete): itens Thread (")));
    EXPECT_FALSE(text.contains(QStringLiteral("Inserindo Registros Tabela")));
    EXPECT_EQ(queryRowTexts(f.project.repo, QStringLiteral("SELECT ZARN_LOG_TOT_REG_CONV, "
                                                       "ZARN_LOG_TOT_REG_ERRO FROM ZARN_LOG")),
              QStringList{QStringLiteral("0|3")});
    EXPECT_EQ(
        queryRowTexts(f.project.repo, QStringLiteral("SELECT ZARN_LOG_REC_ERRO FROM ZARN_LOG_REC")),
        QStringList{QStringLiteral("S")});
}
