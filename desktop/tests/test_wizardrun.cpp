/*
 * Drives the conversion wizard's main window through whole conversions and checks the rows that
 * reach the target database; two plain tests first check the batch planning and display functions
 * without any window. WizardRun gives each window test a fresh home folder, repository, project
 * and main window, and resets the process-wide wizard and connection state. A run follows a fixed
 * order: connect both sides, add the project's tables, walk to step 6, queue the answers to the
 * modal windows, trigger the run, wait for it, then read the target. The answers must be queued
 * before the trigger, because the trigger comes back only after the modal windows have been
 * answered.
 */
#include "testsupport/printqstring.h"
#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "db/connectionfactory.h"
#include "db/connectionfailure.h"
#include "dml/fieldmapping.h"
#include "frames/framedatabaseorigemdestino.h"
#include "frames/frameexecconversao.h"
#include "frames/framelembrete.h"
#include "frames/frameseltabelasconverte.h"
#include "frames/framesourcedatabase.h"
#include "frames/frmauxgetinisettingsctg.h"
#include "frmloteexecucao.h"
#include "frmpreviascripts.h"
#include "frmprincipaltolvar.h"
#include "repository/repositorycreation.h"
#include "repository/repositoryupgrade.h"
#include "run/runconversion.h"
#include "settings/inifile.h"
#include "settings/secrets.h"
#include "testsupport/testsupport.h"
#include "wizard/executionplan.h"
#include "wizard/wizardstate.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QTimer>
#include <QUuid>
#include <QPointer>
#include <QSet>

#include "base/gauge.h"

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Id128 prints the UUID as 32 lowercase hex digits without braces or hyphens, and the first 10 are
// kept. The result stays a plain identifier that needs no quotes in CREATE TABLE, and runs that
// share a server do not meet on the same table name.
QString uniqueName(const QString &prefix)
{
    return prefix + QUuid::createUuid().toString(QUuid::Id128).left(10);
}

// ASSERT leaves only this helper, not its caller, so a failed statement marks the test as failed
// while the caller carries on with its next line. Callers that depend on the result have to check
// HasFailure() themselves.
void exec(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// Gives one string for each row, its cells joined by a bar, so a whole result compares with a
// literal list: a row of 1 and NULL reads "1|<null>". NULL gets its own text because toString()
// would make it look like an empty string. EXPECT is used since ASSERT cannot stand in a function
// that returns a value; a failed query gives an empty list.
QStringList rows(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    // Must be set before exec() to have an effect; the rows are read once from first to last, so
    // the driver need not keep them for going back.
    q.setForwardOnly(true);
    EXPECT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        out << cells.join(u'|');
    }
    return out;
}

// Answers the next modal windows as they open, in order; each answer gets the window.
class ModalAnswers
{
public:
    // The answer returns true when it has dealt with the window and false when this is not the
    // window it waits for. After false it stays first in the queue and is asked again at the next
    // tick.
    void add(std::function<bool(QWidget *)> answer) { m_answers << std::move(answer); }
    void start()
    {
        m_timer.setInterval(20);
        // A modal window runs its own event loop and blocks the code that opened it, so the test
        // can reach it only from a timer that fires inside that loop. The timer is a member, so
        // the connection that holds this ends together with the object.
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *modal = QApplication::activeModalWidget();
            // A window stays active for some ticks after its answer while it closes. Comparing
            // with m_last keeps the next answer from being spent on it.
            if (!modal || modal == m_last || m_answers.isEmpty())
                return;
            if (m_answers.first()(modal)) {
                m_last = modal;
                m_answers.removeFirst();
            }
        });
        m_timer.start();
    }
    // True once each queued answer has accepted a window. It says nothing about whether the run
    // started by those windows has ended; waitForRuns() covers that.
    bool done() const { return m_answers.isEmpty(); }

private:
    QList<std::function<bool(QWidget *)>> m_answers;
    QTimer m_timer;
    // A QPointer turns null when the window is destroyed, so a later window created at the same
    // address is not taken for the one already answered.
    QPointer<QWidget> m_last;
};

// A desktop program in an empty home folder: the data module, a new repository made and
// upgraded by the core, one project, and the main window on its settings file.
class WizardRun : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The home folder and key file have to be in the environment before the data module,
        // repository and window are built. The key cache lives as long as the process, so it is
        // dropped here; otherwise a key from an earlier test could still be in use with this
        // test's key file.
        qputenv("TOLVAREN_HOME", home.path().toUtf8());
        qputenv("TOLVAREN_KEY_FILE", home.filePath(QStringLiteral("Tolvaren.key")).toUtf8());
        resetSecretKeyCache();
        // Both calls return references to state shared by the whole process; assigning fresh
        // values removes the project, engines and selected tables an earlier test left there.
        wizardState() = WizardState{};
        currentConnections() = CurrentConnections{};
        settings = SettingsFile(home.filePath(QStringLiteral("Tolvaren.cfg")));
        dm = std::make_unique<TDMTolvaren>(TDMTolvaren::Options{settings, {}});

        repository = openNewRepository(home.path());
        ASSERT_TRUE(repository.isOpen());
        repository.transaction();
        QSqlQuery q(repository);
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO, ZARN_BLOQUEADO) "
                                             "VALUES (?, 'N') RETURNING ZARN_CONVERSAO_ID")));
        q.addBindValue(QStringLiteral("Migração Clientes"));
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        ASSERT_TRUE(q.next());
        projectId = q.value(0).toInt();
        // The RETURNING row is still an open result at this point; finish() closes it before the
        // transaction is committed.
        q.finish();
        repository.commit();

        window = std::make_unique<TfrmPrincipalTolvar>(QStringList{QStringLiteral("Tolvaren")}, settings);
        // The frame asks this hook whether a repository is connected. The repository was opened
        // directly above and not through the frame, so the hook is replaced by one that says yes.
        window->frmSelBaseConversor->repositoryConnected = [] { return true; };
        // The project browser selects the project.
        currentConnections().CurrentProjectId = projectId;
        window->show();
        connections = window->frmDabaseOrigemDestino;
        execution = window->frmFrameExecConversaoP;
    }

    void TearDown() override
    {
        // The window goes first because its frames work on the data module's connections, which
        // are closed next, and the data module follows the repository. This also runs after a
        // fatal failure in SetUp, when window and dm may still be null; reset() accepts that.
        window.reset();
        for (const QString &name :
             {TDMTolvaren::SQLConectionBaseOrigem, TDMTolvaren::SQLConectionBaseDestino, TDMTolvaren::ZConnectionOrigem,
              TDMTolvaren::ZConnectionDestino, TDMTolvaren::ADOConectionOrigem, TDMTolvaren::ADOConectionDestino}) {
            // Asking database() for an unknown name makes Qt print a warning, and a test may have
            // used only some of the six names. The false argument fetches the handle without
            // opening it.
            if (QSqlDatabase::contains(name))
                QSqlDatabase::database(name, false).close();
        }
        repository.close();
        dm.reset();
        qunsetenv("TOLVAREN_HOME");
        qunsetenv("TOLVAREN_KEY_FILE");
        resetSecretKeyCache();
    }

    // setCurrentIndex() does not emit activated(), which Qt keeps for a choice made by the user,
    // so it is emitted by hand for the slots that listen to it. A kind that is not in the box
    // gives index -1 and clears the selection.
    void chooseKind(QComboBox *box, const QString &kind)
    {
        box->setCurrentIndex(box->findText(kind));
        emit box->activated(box->currentIndex());
    }
    // Replaces what the field holds, so it can also correct an earlier entry. The text goes in as
    // key presses and passes through the same validators and slots as a user's typing.
    void type(const QString &field, const QString &text)
    {
        auto *edit = connections->field<QLineEdit>(field);
        ASSERT_NE(edit, nullptr) << field.toStdString();
        edit->clear();
        QTest::keyClicks(edit, text);
    }
    void setPort(const QString &field, int port) { connections->field<QSpinBox>(field)->setValue(port); }
    // Step 2 with an SQLite file on each side, typed in as a user does.
    void chooseSqliteFiles(const QString &sourcePath, const QString &targetPath)
    {
        // Needs the window on step 1, as SetUp leaves it. The sides are only filled in here;
        // connecting is left to the caller or to the change to step 3.
        window->btnNext->click();
        chooseKind(connections->cbbTipoBase, QStringLiteral("SQLite"));
        type(QStringLiteral("edtSQLiteFileOrg"), sourcePath);
        chooseKind(connections->cbbFonteBasesDest, QStringLiteral("SQLite"));
        type(QStringLiteral("edtSQLiteFileDest"), targetPath);
    }
    // Runs the statements on an SQLite file, made when missing.
    void sqliteFile(const QString &path, const QStringList &statements)
    {
        QSqlDatabase db = openSqlite(path);
        for (const QString &sql : statements)
            exec(db, sql);
        removeConnection(db);
    }
    QString sqliteSourcePath() const { return data.filePath(QStringLiteral("fonte sqlite.db")); }
    QString sqliteTargetPath() const { return data.filePath(QStringLiteral("destino.db")); }
    // The table in an SQLite source filled by `fill` and in an SQLite target; both sides
    // connected on step 2 and the table added to the project. Returns the table's id.
    int sqliteToSqliteTable(const QString &table, const QString &columns, const QString &fill)
    {
        // Both sides are created from the same text, so their columns match by name and type, and
        // only the source receives rows.
        const QString create = QStringLiteral("CREATE TABLE %1 (%2)").arg(table, columns);
        sqliteFile(sqliteSourcePath(), {create, fill});
        sqliteFile(sqliteTargetPath(), {create});
        chooseSqliteFiles(sqliteSourcePath(), sqliteTargetPath());
        connections->btnConectar->click();
        connections->btnConectDest->click();
        // A failure here does not stop the helper, as it has to return an id. Callers therefore
        // follow it with ASSERT_FALSE(HasFailure()) before they go on.
        EXPECT_TRUE(connections->isSourceConnected() && connections->isTargetConnected());
        return addTable(table, table, 1);
    }

    // A conversion table of the project marked finished, its field map built by the core's
    // builder on the connected sides, as the mapping step does.
    int addTable(const QString &target, const QString &source, int order)
    {
        // Both sides must be connected before this is called: the engine names and versions below
        // come from the shared connection state, and the builder reads the columns through the
        // open connections. The source may be a table name or a SELECT statement.
        repository.transaction();
        QSqlQuery q(repository);
        EXPECT_TRUE(q.prepare(QStringLiteral(
            "INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELA_DESTINO, "
            "ZARN_CONVERSAO_TABELA_ORIGEM, ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_TP_EXEC, ZARN_CONVERSAO_VERIFICADO) "
            "VALUES (?, ?, ?, ?, 1, 'S') RETURNING ZARN_CONVERSAO_TABELAS_ID")));
        q.addBindValue(projectId);
        q.addBindValue(target);
        q.addBindValue(source);
        q.addBindValue(order);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next());
        const int id = q.value(0).toInt();
        q.finish();
        // Committed before the mapping is built, so the builder starts from a stored table row
        // with no transaction of this helper still open.
        repository.commit();
        const CurrentConnections &c = currentConnections();
        FieldMappingRequest r;
        r.tableId = id;
        r.targetTable = target;
        r.sourceText = source;
        r.targetEngine = c.TargetEngineName;
        r.sourceEngine = c.SourceEngineName;
        r.targetVersion = c.TargetEngineVersion;
        r.sourceVersion = c.SourceEngineVersion;
        r.withSource = true;
        QSqlDatabase s = sideConnection(0, c.SourceEngineName, c.SourceEngineVersion);
        QSqlDatabase t = sideConnection(1, c.TargetEngineName, c.TargetEngineVersion);
        BuildFieldMapping(r, s, t, repository);
        return id;
    }

    // Side 0 is the source and any other value the target. The engine and version decide which of
    // the three connection families is used, and each family has one named connection for each
    // side. The handle comes back unopened if the side is not connected, so the lookup itself
    // never makes a connection.
    QSqlDatabase sideConnection(int side, const QString &engine, const QString &version)
    {
        const ConnectionClass family = GetConnectionClass(engine, version);
        const bool source = side == 0;
        const QString name =
            family == ConnectionClass::ZConnection
                ? (source ? TDMTolvaren::ZConnectionOrigem : TDMTolvaren::ZConnectionDestino)
            : family == ConnectionClass::ADOConnection
                ? (source ? TDMTolvaren::ADOConectionOrigem : TDMTolvaren::ADOConectionDestino)
                : (source ? TDMTolvaren::SQLConectionBaseOrigem : TDMTolvaren::SQLConectionBaseDestino);
        return QSqlDatabase::database(name, false);
    }

    // Walks from step 2 to step 6 and leaves the chosen tables in "Converte".
    void walkToExecution()
    {
        // Expects step 2 on entry and checks the number after every click, so a refused step is
        // reported where it happened. A failed check leaves only this helper, and the caller still
        // runs on.
        for (int step = 3; step <= 5; ++step) {
            window->btnNext->click();
            ASSERT_EQ(window->FEtapaAtual, step);
        }
        window->btnNext->click();
        ASSERT_EQ(window->FEtapaAtual, 6);
    }

    // Keeps the event loop turning while it waits, since the runs hand their log lines to the
    // window as queued events. Reaching the timeout is not reported as a failure; the caller's
    // checks on the copied rows have to show it.
    void waitForRuns(int timeoutMs)
    {
        QElapsedTimer t;
        t.start();
        while ((execution->runsWorking()) && t.elapsed() < timeoutMs)
            QTest::qWait(20);
        QTest::qWait(50); // the last queued lines
    }

    // If the query fails the list is empty, value(0) gives an empty string and the count becomes
    // 0, with the failure already recorded by rows().
    int logRows(int tableId)
    {
        return rows(repository, QStringLiteral("SELECT COUNT(*) FROM ZARN_LOG_REC WHERE ZARN_CONVERSAO_TABELAS_ID = %1")
                                    .arg(tableId))
            .value(0)
            .toInt();
    }

    // Members are destroyed in reverse order, so the two folders declared first outlive the
    // settings, the repository handle, the data module and the window, which work on files inside
    // them.
    TempDir home;
    TempDir data;
    ScopedRecordingSink sink;
    SettingsFile settings;
    std::unique_ptr<TDMTolvaren> dm;
    QSqlDatabase repository;
    int projectId = 0;
    std::unique_ptr<TfrmPrincipalTolvar> window;
    // Both pointers belong to the window and are borrowed in SetUp; they are invalid once TearDown
    // has reset it.
    TfrmFrameDataBaseOrigemDestino *connections = nullptr;
    TfrmFrameExecConversao *execution = nullptr;
};

} // namespace

// The number of batches is the table count divided by the batch size, rounded up; each batch then
// takes the table count divided by that number, rounded down, and the last one also takes the
// remainder. Ten tables by 3 make 4 batches of 10 div 4 = 2, with 2 left over, hence 2, 2, 2, 4.
// The last batch can thus be larger than the size asked for.
TEST(ExecutionPlan, BatchesFollowTheProjectOrderAndKeepTheRestInTheLast)
{
    const auto sizes = [](int count, int perBatch) {
        QStringList tables;
        for (int i = 1; i <= count; ++i)
            tables << QStringLiteral("T%1(%1)").arg(i);
        QList<int> out;
        for (const QStringList &batch : cutIntoBatches(tables, perBatch))
            out << int(batch.size());
        return out;
    };
    EXPECT_EQ(sizes(10, 3), (QList<int>{2, 2, 2, 4}));
    EXPECT_EQ(sizes(10, 4), (QList<int>{3, 3, 4}));
    EXPECT_EQ(sizes(7, 7), (QList<int>{7}));
    EXPECT_EQ(sizes(7, 1), (QList<int>{1, 1, 1, 1, 1, 1, 1}));
    // A batch size above the number of tables gives no batches at all, not a single batch of 5.
    EXPECT_TRUE(sizes(5, 6).isEmpty());
    EXPECT_TRUE(sizes(0, 1).isEmpty());

    const QStringList project{"A(1)", "B(2)", "C(3)", "D(4)"};
    // The entries are matched without regard to case or outer spaces, and the result has the
    // project's own spelling and order: "d(4)" and "B(2) " come back as B(2), D(4).
    EXPECT_EQ(batchTablesInProjectOrder(project, {"d(4)", "B(2) "}), (QStringList{"B(2)", "D(4)"}));
    EXPECT_EQ(batchTablesInProjectOrder(project, {"D(4)", "C(3)", "B(2)", "A(1)"}), project);
}

TEST(ExecutionPlan, SpeedDisplayRunKindsAndFileNames)
{
    // 120 rows in one minute show 2; a start "after" now (the wall clock going back) shows 0.
    EXPECT_EQ(runSpeedDisplay(60'000, 120).speed, 2);
    EXPECT_EQ(runSpeedDisplay(60'000, 120).tempo, QStringLiteral("Tempo: 00:01:00"));
    EXPECT_EQ(runSpeedDisplay(60'000, 120).registros, QStringLiteral("Registros por Segundo: 2"));
    EXPECT_EQ(runSpeedDisplay(-5'000, 10).speed, 0);
    EXPECT_EQ(runSpeedDisplay(-5'000, 10).tempo, QStringLiteral("Tempo: 00:00:00"));
    EXPECT_EQ(runSpeedDisplay(900, 500).speed, 0) << "no whole second elapsed";
    // 3,725,000 ms are 3725 s, which is one hour (3600), two minutes (120) and 5 seconds.
    EXPECT_EQ(runSpeedDisplay(3'725'000, 0).tempo, QStringLiteral("Tempo: 01:02:05"));

    EXPECT_EQ(runKindFor(QStringLiteral("mmExecutarScript"), QStringLiteral("PostgreSQL")), 1);
    EXPECT_EQ(runKindFor(QStringLiteral("BulkInsert1"), QStringLiteral("MySQL")), 2);
    // The target engine can outweigh the command: the bulk insert command gives kind 2 for MySQL
    // but 3 for CSV, and the batch command gives 3 for CouchDB. Kind 3 is the one whose caption
    // speaks of an export.
    EXPECT_EQ(runKindFor(QStringLiteral("mmBulkInsert"), QStringLiteral("CSV")), 3);
    EXPECT_EQ(runKindFor(QStringLiteral("ExecutarScriptPorLote1"), QStringLiteral("CouchDB")), 3);
    EXPECT_EQ(priorityCaptionFor(3), QStringLiteral("Selecione a Prioridade Exportação"));
    EXPECT_FALSE(bulkInsertAvailable(QStringLiteral("Access")));
    EXPECT_TRUE(bulkInsertAvailable(QStringLiteral("Oracle")));
    EXPECT_EQ(withTxtExtension(QStringLiteral("log")), QStringLiteral("log.txt"));
    // The check for an existing extension ignores case and leaves the name as typed, so no second
    // .txt is added.
    EXPECT_EQ(withTxtExtension(QStringLiteral("run.TxT")), QStringLiteral("run.TxT"));
    // Text that is not a number falls back to the second argument.
    EXPECT_EQ(rowCountFromText(QStringLiteral("abc"), 10), 10);
}

TEST_F(WizardRun, SqliteToPostgresInBatchesFromTheDesktop)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");

    // The source: an SQLite file with names and values users bring.
    const QString sqlitePath = data.filePath(QStringLiteral("origem dados.db"));
    {
        QSqlDatabase s = openSqlite(sqlitePath);
        // Exact decimals kept as text: a NUMERIC column of SQLite itself would round them.
        exec(s, QStringLiteral("CREATE TABLE \"Clientes Ação\" (id INTEGER PRIMARY KEY, nome TEXT, saldo TEXT, nota TEXT)"));
        // Each value tests one hazard on the way through generated scripts: a quote inside the
        // text, a line break, a backslash, NULLs, non-ASCII letters and a small negative decimal.
        // The balance 12345678901234.5678 has 18 significant digits, more than a double can keep,
        // so a detour through floating point would show in the final comparison.
        exec(s, QStringLiteral("INSERT INTO \"Clientes Ação\" VALUES (1, 'O''Brien', '12345678901234.5678', 'linha\nquebra'),"
                               "(2, 'Zoë \\ barra', NULL, NULL), (3, 'três', '-0.0001', 'x')"));
        exec(s, QStringLiteral("CREATE TABLE pedidos (id INTEGER PRIMARY KEY, cliente INTEGER, total TEXT)"));
        exec(s, QStringLiteral("INSERT INTO pedidos VALUES (10, 1, '9.99'), (11, 2, '0.01')"));
        exec(s, QStringLiteral("CREATE TABLE itens (id INTEGER PRIMARY KEY, descr TEXT)"));
        exec(s, QStringLiteral("INSERT INTO itens VALUES (100, 'a'), (101, 'b'), (102, 'c')"));
        removeConnection(s);
    }
    const QString clientes = uniqueName(QStringLiteral("wz_clientes_"));
    const QString pedidos = uniqueName(QStringLiteral("wz_pedidos_"));
    const QString itens = uniqueName(QStringLiteral("wz_itens_"));
    {
        QSqlDatabase t = openPostgres(*pg);
        exec(t, QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, nome TEXT, saldo NUMERIC(30,10), nota TEXT)").arg(clientes));
        exec(t, QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, cliente INTEGER, total NUMERIC(10,2))").arg(pedidos));
        exec(t, QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, descr TEXT)").arg(itens));
        removeConnection(t);
    }

    window->btnNext->click();
    ASSERT_EQ(window->FEtapaAtual, 2);
    ASSERT_EQ(window->currentFrame(), connections);

    // Source panel: SQLite; target panel: the test PostgreSQL server.
    chooseKind(connections->cbbTipoBase, QStringLiteral("SQLite"));
    // isVisible() is true only when all parent widgets are shown as well, which is why SetUp shows
    // the window and the test moves to step 2 first.
    EXPECT_TRUE(connections->panelOf(tcOrigem, QStringLiteral("SQLite"))->isVisible());
    EXPECT_FALSE(connections->panelOf(tcOrigem, QStringLiteral("Firebird"))->isVisible());
    type(QStringLiteral("edtSQLiteFileOrg"), sqlitePath);
    chooseKind(connections->cbbFonteBasesDest, QStringLiteral("PostgreSQL"));
    EXPECT_TRUE(connections->CbVersaoDest->isVisible());
    type(QStringLiteral("edtServerPostgreDest"), pg->host);
    setPort(QStringLiteral("RxPortPostgreDest"), pg->port);
    type(QStringLiteral("edtBasePostgreDest"), pg->database);
    type(QStringLiteral("edtUserPostgreDest"), pg->user);
    type(QStringLiteral("edtSenhaPostgreDest"), pg->password);

    connections->btnConectar->click();
    connections->btnConectDest->click();
    // The last recorded message is added to the failure text, since it can tell why the connection
    // was refused.
    ASSERT_TRUE(connections->isSourceConnected()) << (sink.sink.entries().isEmpty() ? "" : sink.sink.entries().last().text.toStdString());
    ASSERT_TRUE(connections->isTargetConnected()) << (sink.sink.entries().isEmpty() ? "" : sink.sink.entries().last().text.toStdString());
    EXPECT_EQ(connections->btnConectDest->text(), QStringLiteral("&Desconectar"));
    EXPECT_FALSE(connections->btnTestDest->isEnabled());
    EXPECT_FALSE(connections->cbbFonteBasesDest->isEnabled()) << "the side is locked while connected";
    EXPECT_TRUE(connections->field<QLineEdit>(QStringLiteral("edtUserPostgreDest"))->isReadOnly());
    EXPECT_EQ(currentConnections().SourceEngineName, QStringLiteral("SQLite"));
    EXPECT_EQ(currentConnections().TargetEngineName, QStringLiteral("PostgreSQL"));

    // The sections hold the panel's values, the password sealed.
    IniFile cfg(settings.path());
    const QString dest = targetSection(projectId);
    EXPECT_EQ(cfg.readString(dest, QStringLiteral("DriverName")), QStringLiteral("PostgreSQL"));
    EXPECT_EQ(cfg.readString(dest, QStringLiteral("Dialeto")), QString::number(pg->port));
    EXPECT_NE(cfg.readString(dest, QStringLiteral("Password")), pg->password);
    // The check above would also pass for a missing or empty entry; reading the password back
    // through UnscrambleText shows that the stored text really holds it.
    EXPECT_EQ(UnscrambleText(cfg.readString(dest, QStringLiteral("Password"))), pg->password);
    EXPECT_EQ(cfg.readString(sourceSection(projectId), QStringLiteral("Database")), sqlitePath);

    // The mapping step's builder makes the field maps.
    const int idClientes = addTable(clientes, QStringLiteral("SELECT id, nome, saldo, nota FROM \"Clientes Ação\""), 1);
    const int idPedidos = addTable(pedidos, QStringLiteral("pedidos"), 2);
    const int idItens = addTable(itens, QStringLiteral("itens"), 3);

    walkToExecution();
    // Step 5 listed the project's three finished tables in "Converte".
    ASSERT_EQ(wizardState().SelectedTablesText.split(u'\r').size(), 3) << wizardState().SelectedTablesText.toStdString();

    ModalAnswers answers;
    // The queue follows the order in which the windows open: first the batch window, then the
    // priority choice. In the batch window the size has to be set before the batches are
    // generated, and they have to exist before they can be executed.
    answers.add([](QWidget *w) {
        auto *lote = qobject_cast<TfrmLoteExecucao *>(w);
        if (!lote)
            return false;
        lote->spinEditQtdTablesLote->setValue(2);
        lote->btnGerarLote->click();
        lote->btnExecutarLote->click();
        return true;
    });
    answers.add([](QWidget *w) {
        auto *priority = qobject_cast<TfrmPrioridade *>(w);
        if (!priority)
            return false;
        EXPECT_EQ(priority->windowTitle(), QStringLiteral("Selecione a Prioridade Script"));
        priority->btnExecutar->click();
        return true;
    });
    answers.start();
    QElapsedTimer clock;
    clock.start();
    // trigger() blocks while the modal windows are open, and they are answered by the timer
    // meanwhile. The clock is started before it, so the elapsed time checked below also covers the
    // pause after a batch starts.
    qobject_cast<QAction *>(execution->control(QStringLiteral("ExecutarScriptPorLote1")))->trigger();
    EXPECT_TRUE(answers.done());
    EXPECT_GE(clock.elapsed(), 6000) << "the six seconds after a batch starts";
    waitForRuns(60000);

    const QString log = execution->cxMemLogs->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Aguarde Iniciando Processo Lote: Lote 1"))) << log.toStdString();
    EXPECT_TRUE(log.contains(QStringLiteral("Iniciado Processo Lote: Lote 1"))) << log.toStdString();
    // 3 tables by 2: G = 2 batches of 3 div 2 = 1 table, the last one also taking the rest.
    EXPECT_TRUE(log.contains(QStringLiteral("Iniciado Processo Lote: Lote 2"))) << log.toStdString();
    EXPECT_FALSE(log.contains(QStringLiteral("Lote 3"))) << log.toStdString();
    EXPECT_TRUE(log.contains(clientes)) << log.toStdString();

    // A new connection sees only committed rows, so these checks also show that the run committed
    // its work. The column has scale 10, which pads 5678 to 5678000000 in the text form.
    QSqlDatabase t = openPostgres(*pg);
    EXPECT_EQ(rows(t, QStringLiteral("SELECT id, nome, saldo::text, nota FROM %1 ORDER BY id").arg(clientes)),
              (QStringList{QStringLiteral("1|O'Brien|12345678901234.5678000000|linha\nquebra"),
                           QStringLiteral("2|Zoë \\ barra|<null>|<null>"),
                           QStringLiteral("3|três|-0.0001000000|x")}))
        << log.toStdString();
    EXPECT_EQ(rows(t, QStringLiteral("SELECT id, cliente, total FROM %1 ORDER BY id").arg(pedidos)),
              (QStringList{QStringLiteral("10|1|9.99"), QStringLiteral("11|2|0.01")}));
    EXPECT_EQ(rows(t, QStringLiteral("SELECT count(*) FROM %1").arg(itens)), QStringList{QStringLiteral("3")});
    // The checks since the run are EXPECTs, so this cleanup is reached even when one of them
    // fails. A fatal check placed before it would leave the three tables on the server.
    for (const QString &table : {clientes, pedidos, itens})
        exec(t, QStringLiteral("DROP TABLE %1").arg(table));
    removeConnection(t);
    for (int id : {idClientes, idPedidos, idItens})
        EXPECT_GE(logRows(id), 1) << "run log of table " << id;
}

TEST_F(WizardRun, AccessToMariaDbAfterAWrongPassword)
{
    const auto my = mariadbServer();
    TOLVAREN_REQUIRE_SERVER(my, "MariaDB");
    // The run works on a copy in the test's own folder, so the fixture file itself is not opened.
    const QString mdb = copyFixture(QStringLiteral("access/DateTestDatabase.mdb"), data.path());
    ASSERT_TRUE(QFile::exists(mdb));
    const QString target = uniqueName(QStringLiteral("wz_datetest_"));
    {
        QSqlDatabase t = openMariaDb(*my);
        exec(t, QStringLiteral("CREATE TABLE %1 (IDCol INT PRIMARY KEY, LongTextCol TEXT, ShortTextCol VARCHAR(255))")
                    .arg(target));
        removeConnection(t);
    }
    window->btnNext->click();
    ASSERT_EQ(window->FEtapaAtual, 2);
    chooseKind(connections->cbbTipoBase, QStringLiteral("Access"));
    type(QStringLiteral("edtDataBaseAccess"), mdb);
    chooseKind(connections->cbbFonteBasesDest, QStringLiteral("MySQL"));
    type(QStringLiteral("EdServMySQLDs"), my->host);
    setPort(QStringLiteral("rxPortMySQLDs"), my->port);
    type(QStringLiteral("EdtBaseMySQLDs"), my->database);
    type(QStringLiteral("EdtUserMySQLDs"), my->user);
    type(QStringLiteral("EdtSenhaMySQLDs"), QStringLiteral("not-the-password"));

    connections->btnConectar->click();
    ASSERT_TRUE(connections->isSourceConnected());
    // Emptied just before the failing attempt, so that the last entry read below can only come
    // from it and not from connecting the source.
    sink.sink.clear();
    connections->btnConectDest->click();
    ASSERT_FALSE(sink.sink.entries().isEmpty());
    const QString report = sink.sink.entries().last().text;
    EXPECT_TRUE(report.startsWith(connectionFailureHeader(tcMySQL))) << report.toStdString();
    EXPECT_FALSE(report.contains(QStringLiteral("not-the-password"))) << "no secret in the report";
    EXPECT_FALSE(connections->isTargetConnected());
    EXPECT_EQ(connections->btnConectDest->text(), QStringLiteral("&Conectar"));
    EXPECT_TRUE(connections->cbbFonteBasesDest->isEnabled());
    // The file is read afresh. Connecting the target is what writes its section, as the PostgreSQL
    // test shows, so after a refused password the section must not exist.
    EXPECT_FALSE(IniFile(settings.path()).sectionExists(targetSection(projectId))) << "nothing saved on failure";

    // The step stays usable: the right password connects.
    type(QStringLiteral("EdtSenhaMySQLDs"), my->password);
    connections->btnConectDest->click();
    ASSERT_TRUE(connections->isTargetConnected())
        << (sink.sink.entries().isEmpty() ? std::string() : sink.sink.entries().last().text.toStdString());

    const int tableId =
        addTable(target, QStringLiteral("SELECT IDCol, LongTextCol, ShortTextCol FROM DateTest"), 1);
    walkToExecution();
    ModalAnswers answers;
    answers.add([](QWidget *w) {
        auto *priority = qobject_cast<TfrmPrioridade *>(w);
        if (!priority)
            return false;
        // Starts the run with the Return key instead of a click, so the priority window's keyboard
        // path is covered too.
        QTest::keyClick(priority, Qt::Key_Return);
        return true;
    });
    answers.start();
    execution->mmExecutarScript->trigger();
    EXPECT_TRUE(answers.done());
    waitForRuns(60000);
    QSqlDatabase t = openMariaDb(*my);
    const QStringList copied =
        rows(t, QStringLiteral("SELECT IDCol, ShortTextCol, LongTextCol FROM %1 ORDER BY IDCol").arg(target));
    // Has to be fatal: first() and last() below must not be called on an empty list. The log is
    // shown because it can explain missing rows.
    ASSERT_EQ(copied.size(), 6) << execution->cxMemLogs->toPlainText().toStdString();
    EXPECT_EQ(copied.first(), QStringLiteral("1|Hello|Hello"));
    // The query puts the short column before the long one, unlike the table. The carriage return
    // and line feed inside the long text must arrive unchanged.
    EXPECT_EQ(copied.last(), QStringLiteral("6|No new line|New line\r\nin field"));
    exec(t, QStringLiteral("DROP TABLE %1").arg(target));
    removeConnection(t);
    EXPECT_GE(logRows(tableId), 1);
}

TEST_F(WizardRun, SpeedAndGaugeMoveWhileAMillionRowsRun)
{
    sqliteToSqliteTable(
        QStringLiteral("numeros"), QStringLiteral("id INTEGER PRIMARY KEY, texto TEXT, valor REAL"),
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n "
            "WHERE i < 1000000) INSERT INTO numeros SELECT i, 'linha ' || i, i * 0.5 FROM n"));
    // The helper above records its failures without stopping, so the test ends here if a side did
    // not connect or the table could not be made.
    ASSERT_FALSE(HasFailure());
    const QString targetPath = sqliteTargetPath();
    walkToExecution();
    execution->chboxProgresso->setChecked(true);
    execution->SpindComitarReg->setValue(10000);

    ModalAnswers answers;
    answers.add([](QWidget *w) {
        auto *priority = qobject_cast<TfrmPrioridade *>(w);
        if (!priority)
            return false;
        priority->btnExecutar->click();
        return true;
    });
    answers.start();
    execution->mmExecutarScript->trigger();

    // While the run works: the largest gap between two turns of the event loop, and what the
    // labels and the gauge showed.
    QElapsedTimer clock, gap;
    clock.start();
    gap.start();
    qint64 worstGap = 0;
    QSet<QString> speeds;
    QSet<int> progress;
    while (execution->runsWorking() && clock.elapsed() < 300000) {
        // Handles the pending events for at most 10 ms and then returns, so the loop can sample
        // the labels and the gauge between turns. Each measured gap includes the 5 ms sleep below,
        // so the reported figure cannot fall under that.
        QApplication::processEvents(QEventLoop::AllEvents, 10);
        worstGap = std::max(worstGap, gap.restart());
        speeds.insert(execution->lblRegistrosPorSeg->text());
        progress.insert(execution->GaugeExecCv->Progress());
        QThread::msleep(5);
    }
    QTest::qWait(50);
    const qint64 runMs = clock.elapsed();
    std::printf("[ figures  ] 1,000,000 rows in %lld ms; longest wait for window events %lld ms; "
                "%d speed texts, %d gauge positions\n",
                static_cast<long long>(runMs), static_cast<long long>(worstGap), int(speeds.size()),
                int(progress.size()));
    // How often the speed text changes depends on how long the rows take (it reads whole
    // seconds), so it is reported above, not asserted; the display's own arithmetic is
    // checked against a fixed clock in the execution step's frame tests.
    EXPECT_GT(progress.size(), 2) << "the gauge moved";
    QSqlDatabase t = openSqlite(targetPath);
    // The ids 1 to 1,000,000 add up to 1,000,000 * 1,000,001 / 2 = 500,000,500,000. The sum
    // catches a row that was doubled while another was lost, which the count alone would miss.
    EXPECT_EQ(rows(t, QStringLiteral("SELECT count(*), sum(id) FROM numeros")),
              QStringList{QStringLiteral("1000000|500000500000")})
        << execution->cxMemLogs->toPlainText().right(2000).toStdString();
    removeConnection(t);
}

TEST_F(WizardRun, PreviewRunsOnceWhenClickedAgainWhileItWorks)
{
    const int tableId = sqliteToSqliteTable(
        QStringLiteral("medidas"), QStringLiteral("id INTEGER PRIMARY KEY, valor REAL, nome TEXT"),
        QStringLiteral(
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20) "
            "INSERT INTO medidas SELECT i, 1234.56 * i, 'medida ' || i FROM n"));
    ASSERT_FALSE(HasFailure());

    // The preview takes its table as name and id in parentheses, the same form the batch lists
    // use.
    TfrmPreviaScripts preview(window.get(), QStringLiteral("medidas(%1)").arg(tableId), projectId);
    preview.show();
    const QString finished = QStringLiteral("Data/Hora Término Prévia Tabela");
    // The second click of a double click arrives while the first preview lets events through.
    bool enabledWhileWorking = true;
    bool nested = false;
    // Set up before the click: a zero timer waits until events are handled, and that first happens
    // inside the running preview. The lambda refers to locals, which is sound because the preview
    // runs to its end within the click below.
    QTimer::singleShot(0, &preview, [&] {
        enabledWhileWorking = preview.btnPrevia->isEnabled();
        QTest::mouseClick(preview.btnPrevia, Qt::LeftButton);
        // If the second click had started a preview, it would have run to its end inside that call
        // and its closing line would already be in the memo.
        nested = preview.cxMPreviaScript->toPlainText().contains(finished);
    });
    QTest::mouseClick(preview.btnPrevia, Qt::LeftButton);
    const QString memo = preview.cxMPreviaScript->toPlainText();
    EXPECT_FALSE(enabledWhileWorking) << "the command is locked while it works";
    EXPECT_FALSE(nested) << "no second preview inside the first";
    EXPECT_EQ(memo.count(finished), 1) << memo.toStdString();
    EXPECT_TRUE(preview.btnPrevia->isEnabled());
    EXPECT_TRUE(preview.btnLimparPrevia->isEnabled());
    // A REAL is written as the shortest text that reads back the same.
    EXPECT_TRUE(memo.contains(QStringLiteral("(1, 1234.56, 'medida 1')"))) << memo.toStdString();
    // This is the same double written with 17 significant digits; it must not appear in the
    // script.
    EXPECT_FALSE(memo.contains(QStringLiteral("1234.5599999999999"))) << memo.toStdString();
}

TEST_F(WizardRun, NextClickedTwiceMovesOneStep)
{
    const QString sourcePath = data.filePath(QStringLiteral("origem.db"));
    const QString targetPath = data.filePath(QStringLiteral("destino.db"));
    for (const QString &path : {sourcePath, targetPath})
        sqliteFile(path, {QStringLiteral("CREATE TABLE t (id INTEGER PRIMARY KEY)")});
    chooseSqliteFiles(sourcePath, targetPath);
    // Step 3 connects both sides, trying each on a worker while the window keeps painting;
    // the second click of a double click arrives then.
    bool nextEnabledWhileSwitching = true;
    QTimer::singleShot(0, window.get(), [&] {
        nextEnabledWhileSwitching = window->btnNext->isEnabled();
        QTest::mouseClick(window->btnNext, Qt::LeftButton);
        // F7 sent to the Back button tries the other direction during the same switch; the window
        // must still end on step 3.
        QTest::keyClick(window->btnBack, Qt::Key_F7);
    });
    QTest::mouseClick(window->btnNext, Qt::LeftButton);
    EXPECT_FALSE(nextEnabledWhileSwitching);
    EXPECT_EQ(window->FEtapaAtual, 3);
    EXPECT_EQ(window->currentFrame(), static_cast<QWidget *>(window->frmLembrete));
    // Nobody clicked the connect buttons in this test, so both connections were made by the change
    // to step 3 itself.
    EXPECT_TRUE(connections->isSourceConnected() && connections->isTargetConnected());
    EXPECT_TRUE(window->btnNext->isEnabled());
}
