// Commands of wizard step 4 over every table row of a large project, on the real main window
// (offscreen platform unless QT_QPA_PLATFORM names another), with `tables` rows (default
// 10,000), each with a source text and a mapped field:
//   (a) "Selecionar Todas" marks every row finished (each row saved with its checks),
//   (b) "Inverter Seleção" turns them all back,
//   (c) "Substituir Tipos de Campos Tabelas Selecionadas" over as many tables of an SQLite
//       source: the window opening (every table's fields read) and the replacement saved.
// For each it prints the seconds taken and the longest time the window could not paint (a
// 2 ms timer), with the stalls above 100 ms. Figures only.
//
//   bench_tablecommands [tables]
//
// Needs no server. Data lives in $TOLVAREN_BENCH_DIR (default /tmp/tolvaren-bench); the
// repository is made for the run in a home folder of its own.

#include "benchwindow.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/projecttablerules.h"
#include "db/firebirdroot.h"
#include "ddl/frmauxsubsttipocampo.h"
#include "frames/framegetsetseltablesconv.h"
#include "mappingmodule.h"
#include "memtable/memtable.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>

using namespace tolvaren;
using bench::line;
using bench::Pulse;
using bench::stallLine;

namespace {

RecordingMessageSink sink;

void rows(QSqlDatabase repository, int projectId, int tables)
{
    repository.transaction();
    QSqlQuery table(repository);
    QSqlQuery field(repository);
    if (!table.prepare("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_ID, "
                       "ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_TABELA_ORIGEM, "
                       "ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_VERIFICADO, ZARN_CONVERSAO_TP_EXEC) "
                       "VALUES (?, ?, ?, ?, 'N', 1) RETURNING ZARN_CONVERSAO_TABELAS_ID") ||
        !field.prepare("INSERT INTO ZARN_CONVERSAO_CAMPOS (ZARN_CONVERSAO_TABELAS_ID, "
                       "ZARN_CONVERSAO_CAMPO_DESTINO, ZARN_CONVERSAO_CAMPO_ORIGEM, "
                       "ZARN_CONVERSAO_CONVERTE) VALUES (?, 'id', 'id', 'S')"))
        bench::dieWith(table.lastError().text() + field.lastError().text());
    for (int i = 1; i <= tables; ++i) {
        table.addBindValue(projectId);
        table.addBindValue(bench::manyTableName(i));
        table.addBindValue(bench::manyTableName(i));
        table.addBindValue(i);
        if (!table.exec() || !table.next())
            bench::dieWith(table.lastError().text());
        field.addBindValue(table.value(0));
        if (!field.exec())
            bench::dieWith(field.lastError().text());
    }
    repository.commit();
}

void sourceSide(TfrmPrincipalTolvar *window, int tables)
{
    TfrmFrameDataBaseOrigemDestino *step = window->frmDabaseOrigemDestino;
    window->btnNext->click();
    bench::chooseKind(step->cbbTipoBase, QStringLiteral("SQLite"));
    bench::typeField(step, QStringLiteral("edtSQLiteFileOrg"), bench::manyTablesSqlitePath(tables));
    step->btnConectar->click();
    if (!step->isSourceConnected())
        bench::dieWith(QStringLiteral("the source did not connect"));
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int tables = argc > 1 ? QByteArray(argv[1]).toInt() : 10000;
    if (tables < 1)
        bench::dieWith("usage: bench_tablecommands [tables]");
    activateFirebirdRoot(QDir(bench::benchDataDir()).filePath("firebird-root"));
    setMessageSink(&sink);
    installMappingModule();
    try {
        bench::makeManyTablesSqlite(tables);
    } catch (const Error &error) {
        bench::dieWith(error.message());
    }
    {
        bench::BenchProgram program(QStringLiteral("tablecommands-XXXXXX"));
        rows(program.repository, program.projectId, tables);
        auto *frame = static_cast<TfrmFrameGetSetSelTablesConv *>(program.window->frmFrameGetSetSelTables);
        program.dm->ProjectTables().openTables(program.projectId);
        printf("%d table rows\n", tables);
        Pulse pulse;
        const auto finished = [&] {
            QSqlQuery q(program.repository);
            q.exec(QStringLiteral("SELECT COUNT(*) FROM ZARN_CONVERSAO_TABELAS WHERE "
                                  "ZARN_CONVERSAO_VERIFICADO = 'S' AND ZARN_CONVERSAO_ID = %1")
                       .arg(program.projectId));
            return q.next() ? q.value(0).toInt() : -1;
        };
        // One command of the grid's menu, timed with the longest stall of the window meanwhile.
        const auto timeCommand = [&](const char *action, const char *label) {
            bool done = false;
            const Pulse::Phase phase = pulse.run(
                [&] {
                    frame->action(QLatin1String(action))->trigger();
                    done = true;
                },
                [&] { return done; });
            line(label, QStringLiteral("%1 s, %2 rows finished").arg(phase.seconds, 8, 'f', 2).arg(finished()));
            stallLine(label, phase);
        };
        timeCommand("SelecionarTodasGridPrinc", "(a) Selecionar Todas");
        timeCommand("InverterSeleo1", "(b) Inverter Seleção");

        sourceSide(program.window.get(), tables);
        QStringList names;
        for (int i = 1; i <= tables; ++i)
            names << bench::manyTableName(i);
        double openedAt = -1;
        QElapsedTimer clock;
        QTimer answer;
        answer.setInterval(5);
        QObject::connect(&answer, &QTimer::timeout, [&] {
            auto *window = qobject_cast<TfrmAuxSubstTipoCampo *>(QApplication::activeModalWidget());
            if (!window || openedAt >= 0)
                return;
            openedAt = clock.nsecsElapsed() / 1e9;
            window->cbbTipoCampoFind->setEditText(QStringLiteral("INTEGER"));
            window->cbbTipoCampoSubst->setEditText(QStringLiteral("BIGINT"));
            sink.queueAnswer(true);
            window->btnGravar->click();
        });
        bool done = false;
        Pulse::Phase replace = pulse.run(
            [&] {
                clock.start();
                answer.start();
                replaceFieldTypesOf(program.window.get(), names);
                answer.stop();
                done = true;
            },
            [&] { return done; });
        line("(c) Substituir Tipos", QStringLiteral("%1 s (window open after %2 s)")
                                         .arg(replace.seconds, 8, 'f', 2)
                                         .arg(openedAt, 0, 'f', 2));
        stallLine("(c) Substituir Tipos", replace);
        printf("peak memory %ld MB\n", bench::peakMegabytes());
        for (const auto &entry : sink.entries().mid(0, 5))
            fprintf(stderr, "message: %s\n", qPrintable(entry.text));
    }
    setMessageSink(nullptr);
    return 0;
}
