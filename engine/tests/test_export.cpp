// Export runs: CSV folders, .xlsx and .xls workbooks read back through the program's own
// file sources (and freexl), CouchDB documents on the local server, and the run's logs.
#include "runfixture.h"

#include "datamodule/dmtolvaren.h"
#include "documents/couchconnection.h"
#include "export/biffworkbook.h"
#include "export/couchdocument.h"
#include "export/exportrun.h"
#include "setup/engineroutines.h"
#include "export/workbookwriter.h"
#include "files/filesource.h"
#include "run/executarscript.h"
#include "settings/settingsfile.h"

#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <freexl.h>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Adds one table to the project and returns the id the database generated for it. The source is
// either a table name or a SELECT text, and kind is the execution type, which the CouchDB tests
// set to 2 or 3. EXPECT is used because the ASSERT macros need a function that returns void.
int addExportTable(Project &project, const QString &target, const QString &source, int order,
                   int kind = 1)
{
    QSqlQuery q(project.repo);
    project.repo.transaction();
    EXPECT_TRUE(q.prepare(QStringLiteral(
        "INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELA_DESTINO, "
        "ZARN_CONVERSAO_TABELA_ORIGEM, ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_TP_EXEC) "
        "VALUES (?, ?, ?, ?, ?) RETURNING ZARN_CONVERSAO_TABELAS_ID")));
    q.addBindValue(project.id);
    q.addBindValue(target);
    q.addBindValue(source);
    q.addBindValue(order);
    q.addBindValue(kind);
    EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    EXPECT_TRUE(q.next());
    const int id = q.value(0).toInt();
    // The id has been read by now, so the RETURNING result is closed before the commit and no open
    // statement is left on the transaction.
    q.finish();
    project.repo.commit();
    return id;
}

// Rows of a query on a file source, cells as texts joined by "|".
QStringList fileRows(TTypeConnectionDB kind, const QString &path, const QString &sql)
{
    const QString name = uniqueConnectionName(QStringLiteral("readback"));
    QStringList rows;
    {
        // The inner block destroys the QSqlDatabase before removeDatabase() is called. Qt requires
        // that no copy of a connection is alive when its name is removed, and warns that the
        // connection is still in use otherwise.
        QSqlDatabase db = openFileSource(kind, path, {}, name);
        rows = queryRowTexts(db, sql);
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return rows;
}

// Cells of the first sheet of an .xls file through freexl, rows joined by "|".
QStringList freexlRows(const QString &path)
{
    const void *handle = nullptr;
    EXPECT_EQ(freexl_open(QFile::encodeName(path).constData(), &handle), FREEXL_OK);
    if (!handle)
        return {};
    QStringList out;
    // freexl reports dimensions and cells of the active worksheet, so the sheet has to be selected
    // before either is asked for.
    EXPECT_EQ(freexl_select_active_worksheet(handle, 0), FREEXL_OK);
    unsigned int rows = 0;
    unsigned short columns = 0;
    EXPECT_EQ(freexl_worksheet_dimensions(handle, &rows, &columns), FREEXL_OK);
    for (unsigned int r = 0; r < rows; ++r) {
        QStringList cells;
        for (unsigned short c = 0; c < columns; ++c) {
            FreeXL_CellValue cell;
            EXPECT_EQ(freexl_get_cell_value(handle, r, c, &cell), FREEXL_OK);
            // Only text cells give their value; a numeric or date cell reads as "<null>", just
            // like an empty one. A test that finds "1" for an id through this function therefore
            // also shows that the number was stored as text. The text belongs to the open handle
            // and is copied before the handle is closed.
            if (cell.type == FREEXL_CELL_SST_TEXT || cell.type == FREEXL_CELL_TEXT)
                cells.append(QString::fromUtf8(cell.value.text_value));
            else
                cells.append(QStringLiteral("<null>"));
        }
        out.append(cells.join(u'|'));
    }
    freexl_close(handle);
    return out;
}

QByteArray http(const QByteArray &verb, const QString &url, const QByteArray &body = {})
{
    QNetworkAccessManager nam;
    QNetworkRequest request{QUrl(url)};
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    // The manager is the reply's parent. Declared after it, the reply is destroyed first and takes
    // itself off the parent, so it is not deleted twice.
    std::unique_ptr<QNetworkReply> reply(nam.sendCustomRequest(request, verb, body));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // Turns the asynchronous request into a blocking one: the local loop runs until the reply has
    // finished. The HTTP status is not looked at, so a refused request returns the server's error
    // body like any other answer.
    loop.exec();
    return reply->readAll();
}

// A PostgreSQL source table with what users bring, and a project exporting it.
struct ExportFixture
{
    TempDir dir;
    Project project;
    // Empty when no PostgreSQL server is available. start() then returns false before it opens or
    // creates anything.
    std::optional<ServerInfo> server = postgresServer();
    Side source;
    QString table;
    QString out;

    bool start()
    {
        if (!server)
            return false;
        source = {QStringLiteral("PostgreSQL"), QStringLiteral("12"), postgresDescription(*server),
                  openPostgres(*server)};
        table = uniqueTable(QStringLiteral("exp"));
        run(source.db,
            {QStringLiteral("CREATE TABLE %1 (id integer, nome text, cidade varchar(40), "
                            "valor numeric(20,6), nascimento date, momento timestamp, foto bytea)")
                 .arg(table)});
        // Row 1 puts quotes, the delimiter and a line break into one text, along with a date
        // before 1900. Row 2 holds nulls and a backslash, row 3 bytes. Numbers go in as text and
        // are cast by the server: 12345678901234.567891 has 20 significant digits, more than a
        // double can carry.
        insertRows(
            source.db,
            QStringLiteral("INSERT INTO %1 VALUES (?, ?, ?, CAST(? AS numeric), "
                           "CAST(? AS date), CAST(? AS timestamp), ?)")
                .arg(table),
            {{1, QStringLiteral("Ana, \"a\"\r\nlinha; dois"), QStringLiteral("São João"),
              QStringLiteral("12345678901234.567891"), QStringLiteral("1899-12-31"),
              QStringLiteral("2018-11-04 00:30:00"), QVariant(QMetaType(QMetaType::QByteArray))},
             {2, QVariant(QMetaType(QMetaType::QString)), QStringLiteral("back\\slash"),
              QStringLiteral("-0.5"), QVariant(QMetaType(QMetaType::QString)),
              QVariant(QMetaType(QMetaType::QString)), QVariant(QMetaType(QMetaType::QByteArray))},
             {3, QStringLiteral("com foto"), QStringLiteral("Zoë"), QStringLiteral("0"),
              QStringLiteral("2000-02-29"), QStringLiteral("1900-01-01 12:00:00"),
              QByteArray("\x01\x02", 2)}});
        out = dir.filePath(QStringLiteral("saida"));
        QDir().mkpath(out);
        // Both formats ask for six decimals, the scale of the valor column. That is why -0.5 is
        // expected back as "-0.500000" from the CSV file and from the workbooks.
        project.setConfig(QStringLiteral("FORMATNUMERIC_CSV"), QStringLiteral("0.000000"));
        project.setConfig(QStringLiteral("FORMATNUMERIC_EXCEL"), QStringLiteral("0.000000"));
        return true;
    }
    ~ExportFixture()
    {
        // The table lives on the server and would outlast the temporary folder, so it is dropped
        // here. If start() gave up early the connection is not open and there is nothing to drop.
        if (source.db.isOpen())
            run(source.db, {QStringLiteral("DROP TABLE IF EXISTS %1").arg(table)});
        removeConnection(source.db);
    }

    TRunExportParams params(const QString &engine, const QStringList &tables)
    {
        // Every call takes a new thread id, so two runs of one test do not share it. The observer
        // is the project's own, and the caller can still replace or add fields before the run.
        TRunExportParams p;
        p.ListTabelasConverter = tables.join(QLatin1String("\r\n"));
        p.TpBaseOrg = source.engine;
        p.DriverVersaoOrig = source.version;
        p.TpBaseDest = engine;
        p.source = source.description;
        p.repository = firebirdDescription(project.repoPath);
        p.ConversaoId = project.id;
        p.ExportFieldsDest = true;
        p.DelimitadorDest = QStringLiteral(";");
        p.CaminhoArqDest = out;
        p.NumMaxErros = 100;
        p.threadId = Project::nextThreadId();
        p.observer = &project.observer;
        return p;
    }
};

// Rows 1 and 2 as every file form must give them back (row 3 holds bytes and fails).
const QString Row1Name = QStringLiteral("Ana, \"a\"\r\nlinha; dois");

} // namespace

TEST(ExportRun, CsvFolderReadsBackAsTheSourceRowsWithItsSchema)
{
    ExportFixture f;
    TOLVAREN_REQUIRE_SERVER(f.start(), "PostgreSQL");
    const int id = addExportTable(f.project, QStringLiteral("clientes.csv"),
                                  QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(f.table), 1);
    RunExport(f.params(QStringLiteral("CSV"), {Project::line(QStringLiteral("clientes.csv"), id)}));

    // For CSV the source is the folder and the table is a file in it, with "#" standing for the
    // dot: clientes.csv becomes [clientes#csv]. Two rows are expected because the third, with its
    // bytes, is not exported.
    const QStringList rows =
        fileRows(tcCSV, f.out,
                 QStringLiteral("SELECT id, nome, cidade, valor, nascimento, momento, foto FROM "
                                "[clientes#csv] ORDER BY id"));
    ASSERT_EQ(rows.size(), 2) << f.project.observer.text().toStdString();
    EXPECT_EQ(rows.at(0), QStringLiteral("1|") + Row1Name +
                              QStringLiteral("|São João|12345678901234.567891|1899-12-31 "
                                             "00:00:00|2018-11-04 00:30:00|<null>"));
    EXPECT_EQ(rows.at(1), QStringLiteral("2|<null>|back\\slash|-0.500000|<null>|<null>|<null>"));
    // The file is in the code page its Schema.ini names, with CR LF line ends.
    QFile file(QDir(f.out).filePath(QStringLiteral("clientes.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // In the Windows Latin code page "ã" is the single byte E3. A UTF-8 file would hold the two
    // bytes C3 A3 here and fail this check.
    EXPECT_TRUE(bytes.contains("S\xE3o Jo\xE3o"));
    EXPECT_TRUE(bytes.startsWith("id;nome;cidade;valor;nascimento;momento;foto\r\n"));
    // The row holding bytes failed by name; the totals are the real ones.
    EXPECT_TRUE(f.project.observer.text().contains(QStringLiteral("Erro Campo: foto")));
    // The three figures are the rows of the source, the rows exported and the rows in error: 3
    // read, of which 2 were written and 1 failed.
    EXPECT_EQ(tableLogTotals(f.project.repo, id), QStringList{QStringLiteral("3|2|1")});
    EXPECT_TRUE(f.project.observer.text().contains(
        QStringLiteral("Total de Registros (2) Exportados Arquivo: clientes.csv")));
}

// Stops the run once its first table is written.
class StopAfterFirstTable : public TRecordingRunObserver
{
public:
    // The test hands this control to the run, so a stop requested inside memoLine() reaches the
    // very run that is reporting. The base class is called first so that the line which triggers
    // the stop is recorded too.
    TRunControl control;
    void memoLine(const QString &line) override
    {
        TRecordingRunObserver::memoLine(line);
        if (line.startsWith(QStringLiteral("Total de Registros (")))
            control.requestStop();
    }
};

// More tables than one IN list of the repository holds: the last selected one, which the
// project orders first, is found and exported (the run is stopped after it).
TEST(ExportRun, SixteenHundredTablesAreAllRead)
{
    ExportFixture f;
    TOLVAREN_REQUIRE_SERVER(f.start(), "PostgreSQL");
    QStringList lines;
    {
        // One transaction and one prepared statement serve all 1600 inserts. The block ends the
        // query before the export opens its own connection to the repository.
        f.project.repo.transaction();
        QSqlQuery q(f.project.repo);
        ASSERT_TRUE(q.prepare(QStringLiteral(
            "INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_ID, "
            "ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_TABELA_ORIGEM, ZARN_CONVERSAO_ORDEM, "
            "ZARN_CONVERSAO_TP_EXEC) VALUES (?, ?, ?, ?, 1) RETURNING ZARN_CONVERSAO_TABELAS_ID")));
        for (int i = 1; i <= 1600; ++i) {
            const QString name = QStringLiteral("t%1.csv").arg(i, 4, 10, QLatin1Char('0'));
            q.addBindValue(f.project.id);
            q.addBindValue(name);
            q.addBindValue(QStringLiteral("SELECT id FROM %1 WHERE id = 1").arg(f.table));
            // The order runs against the list: t0001.csv gets 1600 and t1600.csv gets 1. The last
            // table selected is thus the first one to be exported.
            q.addBindValue(1601 - i);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
            ASSERT_TRUE(q.next());
            lines.append(Project::line(name, q.value(0).toInt()));
        }
        q.finish();
        f.project.repo.commit();
    }
    StopAfterFirstTable observer;
    TRunExportParams p = f.params(QStringLiteral("CSV"), lines);
    p.observer = &observer;
    p.control = &observer.control;
    RunExport(p);
    // A single file proves two things at once. Had the last table not been found, another name
    // would stand here, and had the stop been missed, there would be more files.
    EXPECT_EQ(QDir(f.out).entryList({QStringLiteral("t*.csv")}, QDir::Files),
              QStringList{QStringLiteral("t1600.csv")})
        << observer.text().left(2000).toStdString();
}

TEST(ExportRun, WorkbooksReadBackThroughTheFileSourcesAndFreexl)
{
    ExportFixture f;
    TOLVAREN_REQUIRE_SERVER(f.start(), "PostgreSQL");
    const QString sql = QStringLiteral("SELECT * FROM %1 ORDER BY id").arg(f.table);
    const int xlsx = addExportTable(f.project, QStringLiteral("Clientes [2024].xlsx"), sql, 1);
    const int xls = addExportTable(f.project, QStringLiteral("clientes.xls"), sql, 2);
    RunExport(f.params(QStringLiteral("Excel"),
                       {Project::line(QStringLiteral("Clientes [2024].xlsx"), xlsx),
                        Project::line(QStringLiteral("clientes.xls"), xls)}));

    const QString expected1 =
        QStringLiteral("1|") + Row1Name +
        QStringLiteral("|São João|12345678901234.567891|1899-12-31|2018-11-04 "
                       "00:30:00|<null>");
    const QString expected2 = QStringLiteral("2|<null>|back\\slash|-0.500000|<null>|<null>|<null>");
    // Sheets are addressed by their name followed by "$". The brackets in "Clientes [2024]" are
    // not allowed in a sheet name and were replaced, which gives "Clientes _2024_$".
    for (const auto &[file, sheet] :
         {std::pair{QStringLiteral("Clientes [2024].xlsx"), QStringLiteral("Clientes _2024_$")},
          std::pair{QStringLiteral("clientes.xls"), QStringLiteral("clientes$")}}) {
        SCOPED_TRACE(file.toStdString());
        const QStringList rows =
            fileRows(tcExcel, QDir(f.out).filePath(file),
                     QStringLiteral("SELECT id, nome, cidade, valor, nascimento, momento, foto "
                                    "FROM [%1]")
                         .arg(sheet));
        ASSERT_EQ(rows.size(), 2) << f.project.observer.text().toStdString();
        EXPECT_EQ(rows.at(0), expected1);
        EXPECT_EQ(rows.at(1), expected2);
    }
    // Reading the .xls through freexl checks it independently of the program's own reader. Three
    // rows are the header plus rows 1 and 2, so the failed row left no blank line. The 20-digit
    // number matches because it is stored as text; a numeric cell would have rounded it.
    const QStringList cells = freexlRows(QDir(f.out).filePath(QStringLiteral("clientes.xls")));
    ASSERT_EQ(cells.size(), 3);
    EXPECT_EQ(cells.at(0), QStringLiteral("id|nome|cidade|valor|nascimento|momento|foto"));
    EXPECT_EQ(cells.at(1), expected1);
    EXPECT_EQ(tableLogTotals(f.project.repo, xls), QStringList{QStringLiteral("3|2|1")});
    EXPECT_EQ(tableLogTotals(f.project.repo, xlsx), QStringList{QStringLiteral("3|2|1")});
}

TEST(BiffWorkbook, LongTextsAcrossRecordsAndManyCellsOpenInFreexl)
{
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("grande.xls"));
    TBiffWorkbook book(QStringLiteral("Dados"));
    // Texts longer than one record (8-bit and 16-bit ones), repeated texts, and enough
    // cells for several allocation sectors.
    const QString latin = QString(12000, QChar(u'é')) + QStringLiteral("fim");
    const QString wide = QString(5000, QChar(u'ж')) + QStringLiteral("fim");
    book.writeText(0, 0, latin);
    book.writeText(0, 1, wide);
    // The row number modulo 50 leaves 200 different texts for 11996 cells, so most cells repeat an
    // earlier text. Row 2999 gives 2999 % 50 = 49, hence the "r49c0" expected below.
    for (int r = 1; r < 3000; ++r)
        for (int c = 0; c < 4; ++c)
            book.writeText(r, c, QStringLiteral("r%1c%2").arg(r % 50).arg(c));
    book.save(path);
    const QStringList rows = freexlRows(path);
    ASSERT_EQ(rows.size(), 3000);
    // Row 0 has two written cells while the sheet is four columns wide, so the joined row ends in
    // "<null>" cells. Taking single sections leaves those out of the comparison.
    EXPECT_EQ(rows.at(0).section(u'|', 0, 0), latin);
    EXPECT_EQ(rows.at(0).section(u'|', 1, 1), wide);
    EXPECT_EQ(rows.at(2999), QStringLiteral("r49c0|r49c1|r49c2|r49c3"));
    // The last row index of an .xls sheet is 65535. A cell beyond it has to be refused with an
    // error.
    EXPECT_THROW(book.writeText(70000, 0, QStringLiteral("x")), Error);
}

TEST(WorkbookWriter, WorksheetNamesFollowTheFormatsRules)
{
    EXPECT_EQ(WorksheetName(QStringLiteral("CLIENTES.xlsx")), QStringLiteral("CLIENTES"));
    // The extension is dropped and the seven characters a sheet name may not contain each become
    // an underscore. The case below cuts forty letters to the 31 that Excel allows.
    EXPECT_EQ(WorksheetName(QStringLiteral("a/b:c*d?e[f]g\\h.xls")),
              QStringLiteral("a_b_c_d_e_f_g_h"));
    EXPECT_EQ(WorksheetName(QString(40, u'x') + QStringLiteral(".xlsx")), QString(31, u'x'));
}

// A SQLite source for the run-level cases that need no server.
struct SqliteExport
{
    TempDir dir;
    Project project;
    Side source;
    QString out;
    std::unique_ptr<TDMTolvaren> dm;

    SqliteExport()
    {
        const QString s = dir.filePath(QStringLiteral("source.db"));
        source = {QStringLiteral("SQLite"), QString(), sqliteDescription(s), openSqlite(s)};
        // Row 2 has no name and row 3 has an accented one. Several tests rely on these: the null
        // as an empty CSV field or a missing document id, the accent as text to be read back.
        run(source.db,
            {QStringLiteral("CREATE TABLE itens (id INTEGER, nome TEXT)"),
             QStringLiteral("INSERT INTO itens VALUES (1, 'um'), (2, NULL), (3, 'três')")});
        out = dir.filePath(QStringLiteral("saida"));
        QDir().mkpath(out);
        dm = std::make_unique<TDMTolvaren>(
            TDMTolvaren::Options{SettingsFile(dir.filePath(QStringLiteral("Tolvaren.cfg"))), {}});
    }
    ~SqliteExport() { removeConnection(source.db); }

    TRunExportParams params(const QString &engine, const QStringList &tables)
    {
        // ExportFieldsDest stays unset, so these runs write no header row unless a test asks for
        // one. The delimiter is likewise left to the test.
        TRunExportParams p;
        p.ListTabelasConverter = tables.join(QLatin1String("\r\n"));
        p.TpBaseOrg = source.engine;
        p.TpBaseDest = engine;
        p.source = source.description;
        p.repository = firebirdDescription(project.repoPath);
        p.ConversaoId = project.id;
        p.CaminhoArqDest = out;
        p.threadId = Project::nextThreadId();
        p.observer = &project.observer;
        return p;
    }
};

TEST(ExportRun, ScheduledRunClosesItsTablesAndHandsItsWholeLogOnce)
{
    SqliteExport f;
    // The thread below receives a kind number but no export routine. The registration is what
    // connects kind 3 with the export, so it comes before the first start.
    RegisterExportRun();
    const int a = addExportTable(f.project, QStringLiteral("a.csv"), QStringLiteral("itens"), 1);
    const int b = addExportTable(f.project, QStringLiteral("b.txt"), QStringLiteral("itens"), 2);
    struct Timer : TRunScheduleTimer
    {
        // Counting the calls tells one log for the whole run from one log per table: two tables
        // must still give a count of 1. The stored log is replaced on each call, so the last check
        // sees the second run alone.
        std::atomic<int> calls{0};
        QStringList log;
        void setRunThread(TExecutarScript *) override {}
        void finishScheduleLog(const QStringList &l) override
        {
            ++calls;
            log = l;
        }
        void enableAgain() override {}
    } timer;
    // A new thread is built for each run and waited for before the lambda returns. The timer it
    // points to is therefore still there for as long as the run needs it.
    const auto start = [&] {
        auto t = std::make_shared<TExecutarScript>();
        t->TipoExecucao = 3;
        t->TpBaseOrg = f.source.engine;
        t->TpBaseDest = QStringLiteral("CSV");
        t->CustomConectOrg = f.source.description;
        t->CustomConectZarn = firebirdDescription(f.project.repoPath);
        t->ConversaoId = f.project.id;
        t->CaminhoArqDest = f.out;
        t->DelimitadorDest = QStringLiteral("\t");
        t->ListTabelasConverter = Project::line(QStringLiteral("a.csv"), a) +
                                  QStringLiteral("\r\n") +
                                  Project::line(QStringLiteral("b.txt"), b);
        t->AgendamentoId = 5;
        t->TimerAgendamento = &timer;
        t->start();
        EXPECT_TRUE(t->wait(60000));
    };
    start();
    EXPECT_EQ(timer.calls.load(), 1);
    EXPECT_TRUE(timer.log.join(u'\n').contains(QStringLiteral("Exportados Arquivo: a.csv")));
    EXPECT_TRUE(timer.log.join(u'\n').contains(QStringLiteral("Exportados Arquivo: b.txt")));
    // The tab delimiter survives, and the tables are free for the next run.
    EXPECT_EQ(fileRows(tcCSV, f.out, QStringLiteral("SELECT * FROM [b#txt] ORDER BY id")),
              (QStringList{QStringLiteral("1|um"), QStringLiteral("2|<null>"),
                           QStringLiteral("3|três")}));
    // An empty answer means that no run holds the table any more. If the first run had kept its
    // reservation, the second start would be refused and its log would say so.
    EXPECT_TRUE(f.dm->GetValidaCnvTabela(Project::line(QStringLiteral("a.csv"), a)).isEmpty());
    start();
    EXPECT_EQ(timer.calls.load(), 2);
    EXPECT_FALSE(timer.log.join(u'\n').contains(QStringLiteral("PROCESSO ABORTADO")));
}

TEST(ExportRun, FailuresAreReportedAsFailures)
{
    SqliteExport f;
    const int bad =
        addExportTable(f.project, QStringLiteral("itens.ods"), QStringLiteral("itens"), 1);
    const int broken = addExportTable(f.project, QStringLiteral("x.xlsx"),
                                      QStringLiteral("SELECT * FROM nada"), 2);
    const int outside =
        addExportTable(f.project, QStringLiteral("../fora.xlsx"), QStringLiteral("itens"), 3);
    TRunExportParams p =
        f.params(QStringLiteral("Excel"), {Project::line(QStringLiteral("itens.ods"), bad),
                                           Project::line(QStringLiteral("x.xlsx"), broken),
                                           Project::line(QStringLiteral("../fora.xlsx"), outside)});
    RunExport(p);
    // A workbook that cannot be saved, a source that cannot be read and a name that leads out
    // of the folder are failed tables.
    EXPECT_EQ(queryRowTexts(f.project.repo,
                            QStringLiteral("SELECT ZARN_LOG_REC_ERRO FROM ZARN_LOG_REC ORDER BY "
                                           "ZARN_CONVERSAO_TABELAS_ID")),
              (QStringList{QStringLiteral("S"), QStringLiteral("S"), QStringLiteral("S")}));
    EXPECT_TRUE(f.project.observer.text().contains(QStringLiteral("nenhuma planilha foi gravada")));
    // The export folder is "saida" inside the temporary folder, so "../fora.xlsx" would land
    // directly in the temporary folder. That is where this check looks.
    EXPECT_FALSE(QFile::exists(f.dir.filePath(QStringLiteral("fora.xlsx"))));
    EXPECT_TRUE(f.project.observer.text().contains(
        QStringLiteral("Ocorreu o Seguinte Erro ao executar SQL: ")));
    EXPECT_TRUE(f.project.observer.text().contains(
        QStringLiteral("TÉRMINO PROCESSO EXPORTAÇÃO DATA/HORA(")));
}

TEST(ExportRun, XlsLimitCountsTheHeaderRow)
{
    SqliteExport f;
    // The recursion starts at 1 and adds a row while n is below 65536, which gives exactly the
    // 65536 rows an .xls sheet can hold.
    run(f.source.db,
        {QStringLiteral("CREATE TABLE muitas (n INTEGER)"),
         QStringLiteral("WITH RECURSIVE c(n) AS (SELECT 1 UNION ALL SELECT n + 1 FROM c "
                        "WHERE n < 65536) INSERT INTO muitas SELECT n FROM c")});
    const int id = addExportTable(f.project, QStringLiteral("m.xls"), QStringLiteral("muitas"), 1);
    TRunExportParams p =
        f.params(QStringLiteral("Excel"), {Project::line(QStringLiteral("m.xls"), id)});
    RunExport(p); // 65536 rows without a header fit
    EXPECT_EQ(freexlRows(QDir(f.out).filePath(QStringLiteral("m.xls"))).size(), 65536);
    // The first run's file is removed so that the check after the second run speaks for that run
    // alone. With the header the sheet would need 65537 rows, one too many.
    QFile::remove(QDir(f.out).filePath(QStringLiteral("m.xls")));
    p.ExportFieldsDest = true; // with it they do not
    p.threadId = Project::nextThreadId();
    RunExport(p);
    EXPECT_FALSE(QFile::exists(QDir(f.out).filePath(QStringLiteral("m.xls"))));
    EXPECT_TRUE(f.project.observer.text().contains(
        QStringLiteral("Erro: A exportação excede o limite máximo de 65536")));
}

// CouchDB: a database of its own on the local server for each test.
struct CouchExport : SqliteExport
{
    // An empty address means that there is no CouchDB server. start() then returns false, and the
    // destructor sends no request either.
    QString url = couchDbUrl();
    QString database = uniqueTable(QStringLiteral("exp"));

    bool start()
    {
        if (url.isEmpty())
            return false;
        // In CouchDB a PUT on a database name creates the database, and the DELETE in the
        // destructor drops it with its documents. The unique name keeps tests on one server apart.
        http("PUT", url + u'/' + database);
        return true;
    }
    ~CouchExport()
    {
        if (!url.isEmpty())
            http("DELETE", url + u'/' + database);
    }
    TRunExportParams params(const QStringList &tables)
    {
        // The connection is described by its parts, taken from the server's address. The port
        // travels in dialectOrPort and the protocol in charSet, the fields that the general
        // argument structure offers for them.
        const QUrl base(url);
        ConnectionArguments a;
        a.kind = tcCouchDB;
        a.server = base.host();
        a.dialectOrPort = QString::number(base.port());
        a.database = database;
        a.charSet = QStringLiteral("http");
        a.side = tcDestino;
        TRunExportParams p = SqliteExport::params(QStringLiteral("CouchDB"), tables);
        p.target = describeConnection(a);
        return p;
    }
    QJsonObject document(const QString &id)
    {
        // A missing document is not an error here: the server's answer then lacks the key asked
        // for, and a body that is no JSON object gives an empty one. Callers see an empty array or
        // string in both cases.
        return QJsonDocument::fromJson(http("GET", url + u'/' + database + u'/' + id)).object();
    }
};

TEST(ExportCouchDB, EachKindWritesItsDocuments)
{
    CouchExport f;
    TOLVAREN_REQUIRE_SERVER(f.start(), "CouchDB");
    run(f.source.db, {QStringLiteral("CREATE TABLE pedidos (cliente TEXT, qtd INTEGER)"),
                      QStringLiteral("INSERT INTO pedidos VALUES ('A', 1), ('B', 2), ('a', 3)")});
    const int whole =
        addExportTable(f.project, QStringLiteral("todos"), QStringLiteral("pedidos"), 1, 1);
    const int perValue =
        addExportTable(f.project, QStringLiteral("pre:cliente"), QStringLiteral("pedidos"), 2, 2);
    RunExport(f.params({Project::line(QStringLiteral("todos"), whole),
                        Project::line(QStringLiteral("pre:cliente"), perValue)}));
    const QJsonObject all = f.document(QStringLiteral("todos"));
    ASSERT_EQ(all.value(QLatin1String("todos")).toArray().size(), 3)
        << f.project.observer.text().toStdString();
    EXPECT_EQ(all.value(QLatin1String("todos"))
                  .toArray()
                  .at(2)
                  .toObject()
                  .value(QLatin1String("qtd"))
                  .toInt(),
              3);
    // Values compared without case share a document: no row is left out.
    EXPECT_EQ(f.document(QStringLiteral("A")).value(QLatin1String("A")).toArray().size(), 2);
    EXPECT_EQ(f.document(QStringLiteral("B")).value(QLatin1String("B")).toArray().size(), 1);
    // The totals count rows, not documents: three rows went into two documents, and the log says
    // "3|3|0".
    EXPECT_EQ(tableLogTotals(f.project.repo, perValue), QStringList{QStringLiteral("3|3|0")});

    // Kind 1 replaces the stored document; kind 3 puts it under its id.
    run(f.source.db, {QStringLiteral("INSERT INTO pedidos VALUES ('C', 4)")});
    // Kind 3 sends no revision, so it succeeds only for an id the database does not have yet.
    // "novo" is such an id.
    const int put =
        addExportTable(f.project, QStringLiteral("novo"), QStringLiteral("pedidos"), 3, 3);
    RunExport(f.params({Project::line(QStringLiteral("todos"), whole),
                        Project::line(QStringLiteral("novo"), put)}));
    EXPECT_EQ(f.document(QStringLiteral("todos")).value(QLatin1String("todos")).toArray().size(),
              4);
    // A CouchDB revision begins with a generation number. A leading 2 shows that the second run
    // updated the existing document, for which it had to give the current revision.
    EXPECT_TRUE(f.document(QStringLiteral("todos"))
                    .value(QLatin1String("_rev"))
                    .toString()
                    .startsWith(u'2'));
    EXPECT_EQ(f.document(QStringLiteral("novo")).value(QLatin1String("novo")).toArray().size(), 4);
}

// A source text with a template goes through the document builder that the programs install.
TEST(ExportCouchDB, TemplatesBuildTheirDocumentsThroughTheInstalledBuilder)
{
    CouchExport f;
    TOLVAREN_REQUIRE_SERVER(f.start(), "CouchDB");
    installEngineRoutines();
    run(f.source.db,
        {QStringLiteral("CREATE TABLE notas (numero TEXT, item TEXT, qtd INTEGER)"),
         QStringLiteral("INSERT INTO notas VALUES ('N1', 'Pão \"francês\"', 2), "
                        "('N1', 'C:\\pasta', 0)")});
    // The template follows the SELECT. Its MAIN part takes numero to the top level of the
    // document, and its itens part collects item and qtd of the rows. Both rows share N1, so they
    // form one document with two items, and sorting by qtd downwards puts the one with 2 first.
    const int id = addExportTable(
        f.project, QStringLiteral("nota"),
        QStringLiteral("SELECT * FROM notas ORDER BY qtd DESC _INITJSON = [MAIN -> (numero)], "
                       "[itens -> MAIN(item; qtd)] _ENDJSON"),
        1, 1);
    RunExport(f.params({Project::line(QStringLiteral("nota"), id)}));
    // The builder is shared by the whole process. It is taken out before the checks, so that a
    // failed ASSERT cannot leave it installed for later tests.
    setCouchDocumentBuilder({});
    const QJsonObject document = f.document(QStringLiteral("nota"));
    EXPECT_EQ(document.value(QLatin1String("numero")).toString(), QStringLiteral("N1"))
        << f.project.observer.text().toStdString();
    const QJsonArray items = document.value(QLatin1String("itens")).toArray();
    ASSERT_EQ(items.size(), 2) << QJsonDocument(document).toJson().toStdString();
    EXPECT_EQ(items.at(0).toObject().value(QLatin1String("item")).toString(),
              QStringLiteral("Pão \"francês\""));
    EXPECT_EQ(items.at(1).toObject().value(QLatin1String("item")).toString(),
              QStringLiteral("C:\\pasta"));
    // The default of -1 tells a stored 0 from a value that is missing or is not a number, both of
    // which would otherwise read as 0.
    EXPECT_EQ(items.at(1).toObject().value(QLatin1String("qtd")).toInt(-1), 0);
}

TEST(ExportCouchDB, AFailedReplacementLeavesTheStoredDocument)
{
    CouchExport f;
    TOLVAREN_REQUIRE_SERVER(f.start(), "CouchDB");
    run(f.source.db, {QStringLiteral("CREATE TABLE fotos (nome TEXT, foto BLOB)"),
                      QStringLiteral("INSERT INTO fotos VALUES ('x', NULL)")});
    const int id =
        addExportTable(f.project, QStringLiteral("fotos"), QStringLiteral("fotos"), 1, 1);
    RunExport(f.params({Project::line(QStringLiteral("fotos"), id)}));
    // The revision changes with each accepted write, so comparing it later shows whether the
    // stored document was touched at all, even by a write with the same content.
    const QString rev = f.document(QStringLiteral("fotos")).value(QLatin1String("_rev")).toString();
    ASSERT_FALSE(rev.isEmpty()) << f.project.observer.text().toStdString();
    // Bytes cannot be a JSON text: the new document fails before the stored one is touched.
    run(f.source.db, {QStringLiteral("INSERT INTO fotos VALUES ('y', x'0102')")});
    RunExport(f.params({Project::line(QStringLiteral("fotos"), id)}));
    EXPECT_EQ(f.document(QStringLiteral("fotos")).value(QLatin1String("_rev")).toString(), rev);
    EXPECT_TRUE(
        f.project.observer.text().contains(QStringLiteral("Erro enviar Documento (fotos)")));
    // One row comes back although the table has been exported twice. The log keeps the totals of
    // the latest run for a table, so the 1 belongs to the failed run.
    EXPECT_EQ(
        queryRowTexts(f.project.repo, QStringLiteral("SELECT ZARN_LOG_TOT_REG_ERRO FROM ZARN_LOG")),
        QStringList{QStringLiteral("1")});

    // A put the server refuses (the document exists and no revision is given) is a failed
    // document too, and the stored one stays as it was.
    run(f.source.db, {QStringLiteral("DELETE FROM fotos WHERE foto IS NOT NULL")});
    f.project.setTable(id, QStringLiteral("ZARN_CONVERSAO_TP_EXEC"), 3);
    RunExport(f.params({Project::line(QStringLiteral("fotos"), id)}));
    EXPECT_EQ(f.document(QStringLiteral("fotos")).value(QLatin1String("_rev")).toString(), rev);
    EXPECT_EQ(
        queryRowTexts(f.project.repo, QStringLiteral("SELECT ZARN_LOG_TOT_REG_ERRO FROM ZARN_LOG")),
        QStringList{QStringLiteral("1")});
}

TEST(ExportCouchDB, AttachmentsOfTheBuilderAreSent)
{
    CouchExport f;
    TOLVAREN_REQUIRE_SERVER(f.start(), "CouchDB");
    const QString file = f.dir.filePath(QStringLiteral("nota fiscal.txt"));
    {
        // The block closes the file before the export reads it, so its content is complete on
        // disk.
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("conteúdo");
    }
    // An attachment is a path followed by its content type. One of the two files does not exist,
    // which must be reported without losing the other. The lambda refers to file and f, so it has
    // to be uninstalled before they go out of scope.
    setCouchDocumentBuilder([&](const TCouchDocumentRequest &r) {
        r.attachments->append(file + QStringLiteral(" -> CONTENT_TYPE:text/plain"));
        r.attachments->append(f.dir.filePath(QStringLiteral("falta.txt")) +
                              QStringLiteral(" -> CONTENT_TYPE:text/plain"));
        return BuildPlainCouchDocument(r);
    });
    const int id = addExportTable(
        f.project, QStringLiteral("anexos"),
        QStringLiteral("SELECT * FROM itens _INITJSON = [MAIN -> (id)] _ENDJSON"), 1, 2);
    RunExport(f.params({Project::line(QStringLiteral("anexos"), id)}));
    setCouchDocumentBuilder({});
    // The attachment is stored under the file's name without its folder, and the space in it has
    // to be written as %20 in the address.
    EXPECT_EQ(http("GET", f.url + u'/' + f.database + QStringLiteral("/anexos/nota%20fiscal.txt")),
              QByteArray("conteúdo"))
        << f.project.observer.text().toStdString();
    EXPECT_TRUE(f.project.observer.text().contains(QStringLiteral("Error: File not found: ")));
}

TEST(ExportRun, StopKeepsThePartialFileAndTheErrorLimitDeletesIt)
{
    SqliteExport f;
    run(f.source.db, {QStringLiteral("CREATE TABLE fotos (id INTEGER, foto BLOB)"),
                      QStringLiteral("INSERT INTO fotos VALUES (1, NULL), (2, x'01'), (3, x'02'), "
                                     "(4, NULL)")});
    const int stopped =
        addExportTable(f.project, QStringLiteral("itens.csv"), QStringLiteral("itens"), 1);
    TRunControl control;
    control.requestStop(); // seen after the first row
    TRunExportParams p =
        f.params(QStringLiteral("CSV"), {Project::line(QStringLiteral("itens.csv"), stopped)});
    p.control = &control;
    RunExport(p);
    EXPECT_EQ(fileRows(tcCSV, f.out, QStringLiteral("SELECT * FROM [itens#csv]")),
              QStringList{QStringLiteral("1|um")});
    EXPECT_TRUE(
        f.project.observer.text().contains(QStringLiteral("Processo Abortado Arquivo(itens.csv)")));

    const int limited =
        addExportTable(f.project, QStringLiteral("fotos.csv"), QStringLiteral("fotos"), 2);
    // The parameters are built anew, which also drops the stop control of the first half. Its stop
    // was already requested and would end this run after one row.
    p = f.params(QStringLiteral("CSV"), {Project::line(QStringLiteral("fotos.csv"), limited)});
    p.AbortScriptErros = true;
    p.NumMaxErros = 2;
    RunExport(p);
    EXPECT_FALSE(QFile::exists(QDir(f.out).filePath(QStringLiteral("fotos.csv"))));
    EXPECT_TRUE(f.project.observer.text().contains(QStringLiteral("Operação Abortada Thread (")));
    // Rows 2 and 3 hold bytes, so the limit of 2 errors is reached at row 3. The exported count is
    // 0 although row 1 had been written, because the file it stood in was deleted.
    EXPECT_EQ(tableLogTotals(f.project.repo, limited), QStringList{QStringLiteral("4|0|2")});
}

TEST(ExportRun, RowsOfOneEmptyFieldStayAndBusyTablesRefuseTheRun)
{
    SqliteExport f;
    run(f.source.db, {QStringLiteral("CREATE TABLE um (nome TEXT)"),
                      QStringLiteral("INSERT INTO um VALUES ('a'), (NULL), ('c')")});
    const int id = addExportTable(f.project, QStringLiteral("um.csv"), QStringLiteral("um"), 1);
    TRunExportParams p =
        f.params(QStringLiteral("CSV"), {Project::line(QStringLiteral("um.csv"), id)});
    p.IgnoraCache = true;
    RunExport(p);
    // With a single column, a null leaves no delimiter on its line to show that there is a row.
    // The middle row must still come back as a null and not vanish as a blank line.
    EXPECT_EQ(fileRows(tcCSV, f.out, QStringLiteral("SELECT * FROM [um#csv]")),
              (QStringList{QStringLiteral("a"), QStringLiteral("<null>"), QStringLiteral("c")}));
    EXPECT_EQ(tableLogTotals(f.project.repo, id), QStringList{QStringLiteral("3|3|0")});

    // Another run holds the table: nothing is touched.
    QFile::remove(QDir(f.out).filePath(QStringLiteral("um.csv")));
    // An empty list means that nothing stood in the way and the table now belongs to thread 999.
    // The run below has another id and must find the table taken.
    ASSERT_TRUE(f.dm->ReserveTabelasThreads(999, Project::line(QStringLiteral("um.csv"), id),
                                            f.project.repo)
                    .isEmpty());
    RunExport(f.params(QStringLiteral("CSV"), {Project::line(QStringLiteral("um.csv"), id)}));
    EXPECT_FALSE(QFile::exists(QDir(f.out).filePath(QStringLiteral("um.csv"))));
    EXPECT_TRUE(f.project.observer.text().contains(QStringLiteral(
        "Atenção os seguintes arquivos já estão sendo executadas em outro processo.")));
}

TEST(ExportRun, TableScriptsRunOnTheSourceAroundTheExport)
{
    SqliteExport f;
    const int id = addExportTable(f.project, QStringLiteral("itens.csv"),
                                  QStringLiteral("SELECT * FROM itens ORDER BY id"), 1);
    f.project.addScript(id, QStringLiteral("antes"), 1,
                        QStringLiteral("INSERT INTO itens VALUES (9, 'antes')"));
    f.project.addScript(id, QStringLiteral("depois"), 2,
                        QStringLiteral("DELETE FROM itens WHERE id = 9"));
    RunExport(f.params(QStringLiteral("CSV"), {Project::line(QStringLiteral("itens.csv"), id)}));
    // The 9 in the file shows that the first script ran before the rows were read. The source
    // being back at three rows shows that the second ran after them.
    EXPECT_EQ(fileRows(tcCSV, f.out, QStringLiteral("SELECT id FROM [itens#csv]")),
              (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                           QStringLiteral("9")}));
    EXPECT_EQ(queryRowTexts(f.source.db, QStringLiteral("SELECT COUNT(*) FROM itens")),
              QStringList{QStringLiteral("3")});
}

TEST(ExportCouchDB, PerRecordScriptsRunForEveryRow)
{
    CouchExport f;
    TOLVAREN_REQUIRE_SERVER(f.start(), "CouchDB");
    run(f.source.db, {QStringLiteral("CREATE TABLE visto (id INTEGER, quando TEXT)")});
    const int id =
        addExportTable(f.project, QStringLiteral("doc:nome"), QStringLiteral("itens"), 1, 2);
    // The last argument makes a script run per record, with :id filled from the current row. The
    // scripts run on the source database, so the table visto is created there.
    f.project.addScript(id, QStringLiteral("cada"), 1,
                        QStringLiteral("INSERT INTO visto VALUES (:id, 'antes')"), true);
    f.project.addScript(id, QStringLiteral("fim"), 2,
                        QStringLiteral("INSERT INTO visto VALUES (:id, 'depois')"), true);
    RunExport(f.params({Project::line(QStringLiteral("doc:nome"), id)}));
    // Before: every row; after: once per document, with its last row.
    EXPECT_EQ(queryRowTexts(f.source.db,
                            QStringLiteral("SELECT id, quando FROM visto ORDER BY quando, id")),
              (QStringList{QStringLiteral("1|antes"), QStringLiteral("2|antes"),
                           QStringLiteral("3|antes"), QStringLiteral("1|depois"),
                           QStringLiteral("2|depois"), QStringLiteral("3|depois")}))
        << f.project.observer.text().toStdString();
    EXPECT_EQ(f.document(QStringLiteral("três")).value(QStringLiteral("três")).toArray().size(), 1);
}

TEST(ExportCouchDB, ARowWithoutAnIdFailsWhereTheIdAddressesTheDocument)
{
    CouchExport f;
    TOLVAREN_REQUIRE_SERVER(f.start(), "CouchDB");
    // Row 2 has no name: under kind 1 its document would address the database itself.
    const int id = addExportTable(f.project, QStringLiteral("doc:nome"),
                                  QStringLiteral("SELECT * FROM itens ORDER BY nome"), 1, 1);
    RunExport(f.params({Project::line(QStringLiteral("doc:nome"), id)}));
    EXPECT_TRUE(
        f.project.observer.text().contains(QStringLiteral("O documento não tem identificador")));
    EXPECT_EQ(
        queryRowTexts(f.project.repo, QStringLiteral("SELECT ZARN_LOG_TOT_REG_ERRO FROM ZARN_LOG")),
        QStringList{QStringLiteral("1")});
    // The address of the database itself answers with an object that holds db_name. Finding it
    // shows that the failed document neither replaced nor removed the database.
    EXPECT_TRUE(QJsonDocument::fromJson(http("GET", f.url + u'/' + f.database))
                    .object()
                    .contains(QLatin1String("db_name")));
}

TEST(ExportRun, TheSchemaNamesTheDecimalSeparatorTheFileUses)
{
    SqliteExport f;
    run(f.source.db, {QStringLiteral("CREATE TABLE precos (id INTEGER, preco REAL)"),
                      QStringLiteral("INSERT INTO precos VALUES (1, 1.5), (2, -1234.25)")});
    f.project.setConfig(QStringLiteral("DECIMALSEPARATOR_CSV"), QStringLiteral(","));
    const int id =
        addExportTable(f.project, QStringLiteral("precos.csv"), QStringLiteral("precos"), 1);
    TRunExportParams p =
        f.params(QStringLiteral("CSV"), {Project::line(QStringLiteral("precos.csv"), id)});
    // The decimal comma needs a delimiter other than a comma, or "1,50" could be taken for two
    // fields.
    p.DelimitadorDest = QStringLiteral(";");
    RunExport(p);
    QFile file(QDir(f.out).filePath(QStringLiteral("precos.csv")));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // The whole file is compared byte by byte: no header, two decimals, no thousands separator in
    // -1234,25, and a line end after the last row as well.
    EXPECT_EQ(file.readAll(), QByteArray("1;1,50\r\n2;-1234,25\r\n"));
    // The multiplication works only if the reader takes the decimal separator from the schema and
    // sees numbers: 1,50 doubled gives 3, and -1234,25 doubled gives -2468.5.
    EXPECT_EQ(
        fileRows(tcCSV, f.out, QStringLiteral("SELECT preco * 2 FROM [precos#csv] ORDER BY id")),
        (QStringList{QStringLiteral("3"), QStringLiteral("-2468.5")}));
}
