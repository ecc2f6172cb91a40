// The value mapping keeps what the user did not link: a country column of an SQLite file
// mapped through a lookup on a PostgreSQL target, two of its nine values linked in the
// window, saved and run; the other seven arrive as they were, and the run says how many
// values the mapping changed. Also the window's keys, columns and file dialogs as a user
// meets them.
#include "datamodule/dmtolvaren.h"
#include "datamodule/sideconnections.h"
#include "db/connectionfactory.h"
#include "dml/fieldmapping.h"
#include "fromto/fromtofile.h"
#include "fromto/frmfromtouser.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "run/runconversion.h"
#include "run/runobserver.h"
#include "testsupport/printqstring.h"
#include "testsupport/sqlhelpers.h"
#include "testsupport/testsupport.h"
#include "toolkit/datagrid.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Nine countries as people type them, and one customer without a country.
const QList<QVariantList> kCustomers{
    {1, QStringLiteral("Alfreds"), QStringLiteral("Germany")},
    {2, QStringLiteral("Bon app'"), QStringLiteral("France")},
    {3, QStringLiteral("Comércio Mineiro"), QStringLiteral("Brazil")},
    {4, QStringLiteral("Around the Horn"), QStringLiteral("UK")},
    {5, QStringLiteral("Ana Trujillo"), QStringLiteral("México")},
    {6, QStringLiteral("Great Lakes"), QStringLiteral("USA ")},
    {7, QStringLiteral("Bólido"), QStringLiteral("Spain")},
    {8, QStringLiteral("Wolski"), QStringLiteral("poland")},
    {9, QStringLiteral("Simons"), QStringLiteral("Côte d'Ivoire")},
    {10, QStringLiteral("Sem País"), QVariant()}};

// Runs a value mapping from the window to the target rows on a repository, an SQLite file and
// PostgreSQL tables made for each test. SetUp creates them in order of dependence: connections,
// data, project, table, setting, and then the field map that the mark on the country column needs.
// The tests open the window through open, queue answers in the recording sink before each click,
// and run calls the conversion directly, without the wizard. The current connections and the home
// variable are shared by the whole process, so TearDown puts them back.
class KeepsValueMapping : public ::testing::Test
{
protected:
    void SetUp() override
    {
        pg = postgresServer();
        // Leaves the fixture half built; the tests check pg before anything else, and TearDown
        // copes with connections that were never opened.
        if (!pg)
            return;
        // Set before the repository is opened, so that files looked for under the program's home
        // land in the temporary folder.
        qputenv("TOLVAREN_HOME", home.path().toUtf8());
        // These settings outlive a single test, so they start from their defaults here.
        currentConnections() = CurrentConnections{};
        repository = openNewRepository(home.path());
        ASSERT_TRUE(repository.isOpen());
        sourcePath = home.filePath(QStringLiteral("northwind.db"));
        QFile(sourcePath).open(QIODevice::WriteOnly); // an empty file is an empty database
        // The first argument of the name tells the sides apart, 0 for the source and 1 for the
        // target, so the two connections do not replace each other.
        source = openDescribedConnection(sqliteDescription(), sideConnectionName(0, sqlite, {}));
        target = openDescribedConnection(pgDescription(), sideConnectionName(1, postgres, {}));
        execSql(source, QStringLiteral("CREATE TABLE customers (id INTEGER, name TEXT, country TEXT)"));
        for (const QVariantList &c : kCustomers) {
            // Bound values carry the apostrophes of "Bon app'" and "Côte d'Ivoire" without
            // quoting, and the empty variant of customer 10 arrives as NULL.
            QSqlQuery q(source);
            q.prepare(QStringLiteral("INSERT INTO customers VALUES (?, ?, ?)"));
            for (const QVariant &v : c)
                q.addBindValue(v);
            ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        }
        // The suffix keeps runs on the same server apart. It is in lower case because PostgreSQL
        // folds unquoted names to lower case, so the name matches whether or not it is quoted
        // later.
        const QString suffix = uniqueSuffix().toLower();
        customers = QStringLiteral("customers_") + suffix;
        countries = QStringLiteral("paises_") + suffix;
        execSql(target, QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, name TEXT, country TEXT)")
                            .arg(customers));
        // The lookup: German names of two countries, and one the user will pick for "UK".
        execSql(target, QStringLiteral("CREATE TABLE %1 (nome TEXT, en TEXT, country TEXT)").arg(countries));
        // The third row has an empty text as its value, which lets a test link a country to
        // "nothing" on purpose and tell that from a country without a link.
        execSql(target, QStringLiteral("INSERT INTO %1 VALUES ('Deutschland', 'Germany', 'Deutschland'), "
                                       "('Frankreich', 'France', 'Frankreich'), ('(vazio)', 'Nenhum', '')")
                            .arg(countries));

        // The rows are committed once the query goes.
        {
        QSqlQuery q(repository);
        // RETURNING hands back the new id in the same statement, so no second query has to guess
        // which row was added.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO, ZARN_BLOQUEADO) "
                                          "VALUES ('Northwind', 'N') RETURNING ZARN_CONVERSAO_ID")));
        ASSERT_TRUE(q.next());
        projectId = q.value(0).toInt();
        // Releases the result so that the same query object can run the next statement.
        q.finish();
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_ID, "
                                          "ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_TABELA_ORIGEM, "
                                          "ZARN_CONVERSAO_ORDEM, ZARN_CONVERSAO_TP_EXEC) VALUES (%1, '%2', "
                                          "'SELECT id, name, country FROM customers', 1, 1) "
                                          "RETURNING ZARN_CONVERSAO_TABELAS_ID")
                               .arg(projectId)
                               .arg(customers)));
        ASSERT_TRUE(q.next());
        tableId = q.value(0).toInt();
        q.finish();
        // "en" is the field compared with the source value and "country" the one that replaces it.
        // The two numbers fill %1 and %2, and the last call fills %3 and %4 together with the
        // target and lookup tables.
        ASSERT_TRUE(q.exec(QStringLiteral(
            "INSERT INTO ZARN_FROMTO_SETTINGS (ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELAS_ID, "
            "ZARN_FROMTO_SETTINGS_ALIAS, ZARN_FROMTO_SETTINGS_TABLE_T, ZARN_FROMTO_SETTINGS_FIELD_T_GT, "
            "ZARN_FROMTO_SETTINGS_TP_T_ST, ZARN_FROMTO_SETTINGS_FIELD_T_DP, ZARN_FROMTO_SETTINGS_TP_S_FIND, "
            "ZARN_FROMTO_SETTINGS_SQLFD_S, ZARN_FROMTO_SETTINGS_FIELD_S_DP, ZARN_FROMTO_SETTINGS_FIELD_S_GT, "
            "ZARN_FROMTO_SETTINGS_ACTIVE) VALUES (%1, %2, 'País', '%3', 'country', 1, 'country', 2, "
            "'SELECT nome, en, country FROM %4', 'en', 'country', 'S') RETURNING ZARN_FROMTO_SETTINGS_ID")
                               .arg(projectId)
                               .arg(tableId)
                               .arg(customers, countries)));
        ASSERT_TRUE(q.next());
        settingId = q.value(0).toInt();
        q.finish();
        }
        CurrentConnections &current = currentConnections();
        current.SourceEngineName = sqlite;
        current.TargetEngineName = postgres;
        current.CurrentProjectId = projectId;

        // The field map, with the country marked as the settings window marks it.
        FieldMappingRequest request;
        request.tableId = tableId;
        request.targetTable = customers;
        // The same query text as the one stored in the table's row above; the two have to be
        // changed together.
        request.sourceText = QStringLiteral("SELECT id, name, country FROM customers");
        request.sourceEngine = sqlite;
        request.targetEngine = postgres;
        request.withSource = true;
        BuildFieldMapping(request, source, target, repository);
        // Comes after the field map is built, because it updates a row which that step creates.
        WriteFromToDefaultsForTest();
    }

    // Gives the country field the marker "{<country>}" as its default and switches its conversion
    // on. It expects exactly one field row to change, so a field map without a country column
    // fails here and not later in a run.
    void WriteFromToDefaultsForTest()
    {
        QSqlQuery q(repository);
        ASSERT_TRUE(q.prepare(QStringLiteral("UPDATE ZARN_CONVERSAO_CAMPOS SET ZARN_CONVERSAO_CAMPO_DEFAULT = "
                                             "'{<country>}', ZARN_CONVERSAO_CONVERTE = 'S' WHERE "
                                             "ZARN_CONVERSAO_TABELAS_ID = ? AND ZARN_CONVERSAO_CAMPO_DESTINO = "
                                             "'country'")));
        q.addBindValue(tableId);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        ASSERT_EQ(q.numRowsAffected(), 1);
    }

    // The window goes first, while the connections it was opened on still exist. The tables are
    // dropped only if the target was opened and the names were set, which covers a setup that
    // stopped early.
    void TearDown() override
    {
        window.reset();
        if (target.isOpen() && !customers.isEmpty()) {
            QSqlQuery(target).exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(customers));
            QSqlQuery(target).exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(countries));
        }
        // The loop goes over pointers so that the members themselves are closed and not copies of
        // them.
        for (QSqlDatabase *db : {&source, &target, &repository}) {
            if (db->isValid())
                removeConnection(*db);
        }
        currentConnections() = CurrentConnections{};
        qunsetenv("TOLVAREN_HOME");
    }

    // Used for the test's own connection and again by the run, so both open the same file.
    ConnectionDescription sqliteDescription() const
    {
        ConnectionArguments a;
        a.kind = tcSQLite;
        a.database = sourcePath;
        return describeConnection(a);
    }
    // Reads through pg, so it may be called only when a server was found.
    ConnectionDescription pgDescription() const
    {
        ConnectionArguments a;
        a.kind = tcPostgreSQL;
        a.server = pg->host;
        // One field carries either a dialect or a port, as text; for PostgreSQL it is the port.
        a.dialectOrPort = QString::number(pg->port);
        a.database = pg->database;
        a.user = pg->user;
        a.password = pg->password;
        return describeConnection(a);
    }

    // Opens a fresh window on the same setting, replacing the one before, so references to an
    // earlier window or its table are no longer valid after a call. The raw pointer is kept beside
    // the owner because one test gives up the ownership and still needs to find rows.
    TfrmFromToUser &open()
    {
        window = std::make_unique<TfrmFromToUser>(nullptr, settingId, projectId, postgres, sqlite);
        shown = window.get();
        window->show();
        // A soft check, since a fatal one can only be used in a function that returns nothing.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return *window;
    }

    // The view row of a source value in the mapping grid.
    int rowOf(const QString &key) const
    {
        TMemTable &t = *shown->AdFromTo();
        for (int r = 0; r < t.RecordCount(); ++r) {
            if (t.valueAt(r, t.FieldIndex(QStringLiteral("FCV_SOURCE"))).toString() == key)
                return r; // unsorted and unfiltered, the grid shows the table's order
        }
        // No such value; callers that use the answer as a grid row then get an invalid index.
        return -1;
    }

    // The texts in the order they were shown since the sink was last cleared.
    QStringList messages() const
    {
        QStringList out;
        for (const auto &e : sink.sink.entries())
            out << e.text;
        return out;
    }

    // Runs the table into the target; answers the run's text.
    QString run()
    {
        // The rows of an earlier run would clash with the primary key, so each run starts on an
        // empty table.
        execSql(target, QStringLiteral("DELETE FROM %1").arg(customers));
        TRecordingRunObserver observer;
        TRunConversionParams p;
        // A table is named with its id in brackets, as in "customers_x(12)".
        p.ListTabelasConverter = QStringLiteral("%1(%2)").arg(customers).arg(tableId);
        p.TpBaseOrg = sqlite;
        p.TpBaseDest = postgres;
        // The run gets descriptions and not the open connections of the fixture.
        p.source = sqliteDescription();
        p.target = pgDescription();
        ConnectionArguments a;
        a.kind = tcFirebird;
        // The repository file that the setup created under the temporary home; the run reads the
        // project from it.
        a.database = home.filePath(QStringLiteral("Dados/Tolvaren.GDB"));
        a.user = QStringLiteral("SYSDBA");
        a.version = QStringLiteral("3.0");
        p.repository = describeConnection(a);
        p.ConversaoId = projectId;
        p.CommitarCadaRegt = 1000;
        p.NumMaxErros = 100;
        p.threadId = 47;
        // The observer lives on this stack frame, so it must not be used after the call below
        // returns.
        p.observer = &observer;
        RunConversion(p);
        return observer.text();
    }

    // Gives "id|country" lines in which NULL shows as <null> and an empty text as nothing after
    // the bar, so the two cannot be confused.
    QStringList targetRows() const
    {
        return sqlRows(target, QStringLiteral("SELECT id, country FROM %1 ORDER BY id").arg(customers), {}, true);
    }

    const QString sqlite = QStringLiteral("SQLite");
    const QString postgres = QStringLiteral("PostgreSQL");
    std::optional<ServerInfo> pg;
    // Declared before the connections, so it is destroyed after them and the folder outlasts the
    // files open in it.
    TempDir home;
    ScopedRecordingSink sink;
    QSqlDatabase repository;
    QSqlDatabase source;
    QSqlDatabase target;
    QString sourcePath;
    QString customers;
    QString countries;
    int projectId = 0;
    int tableId = 0;
    int settingId = 0;
    std::unique_ptr<TfrmFromToUser> window;
    TfrmFromToUser *shown = nullptr; // the window last opened
};

// Two rounds on the same file: first the automatic links, then one link removed and one set by
// hand. Each round is saved, run and compared with the target, and at the end the file is loaded
// once more.
TEST_F(KeepsValueMapping, twoLinkedCountriesChangeAndTheSevenOthersArriveAsTheyWere)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    {
        TfrmFromToUser &w = open();
        sink.sink.queueAnswer(true);
        w.btnAutomatico->click();
        // Ten customers give nine rows, as the one without a country has no value to map.
        ASSERT_EQ(w.AdFromTo()->RecordCount(), 9);
        sink.sink.queueAnswer(true);
        // Given without an ending; the file is read back below as "paises.xml" in the
        // value-mapping folder.
        sink.sink.queueSaveFile(QStringLiteral("paises"));
        w.btnSalvar->click();
        ASSERT_EQ(messages().last(), QStringLiteral("Salvo com Sucesso. Total de Registros Salvos (9)"));
    }
    // The file keeps its layout: every distinct value is a row of it, linked or not.
    TMemTable file;
    LoadFromToTable(home.filePath(QStringLiteral("Depara/paises.xml")), file);
    EXPECT_EQ(file.RecordCount(), 9);

    const QString log = run();
    // Only Germany and France have a lookup row. The trailing space of "USA " and the small letter
    // of "poland" have to survive, so the comparison is with the exact text.
    EXPECT_EQ(targetRows(),
              (QStringList{QStringLiteral("1|Deutschland"), QStringLiteral("2|Frankreich"), QStringLiteral("3|Brazil"),
                           QStringLiteral("4|UK"), QStringLiteral("5|México"), QStringLiteral("6|USA "),
                           QStringLiteral("7|Spain"), QStringLiteral("8|poland"), QStringLiteral("9|Côte d'Ivoire"),
                           QStringLiteral("10|<null>")}));
    EXPECT_TRUE(log.contains(QStringLiteral("Total de Valores Alterados pelo De/Para Campo country: 2 Para Tabela ") +
                             customers))
        << log.toStdString();

    // France cleared, "UK" linked by hand to the lookup row whose value is empty: only the
    // explicit empty link empties its value; the cleared one arrives as it was.
    {
        TfrmFromToUser &w = open();
        sink.sink.clear();
        // Brings back the links saved in the first round; a new window does not get them from the
        // old one.
        w.actCarregarUltimo->trigger();
        ASSERT_EQ(w.AdFromTo()->RecordCount(), 9);
        // The action works on the selected row, so the grid has to stand on France before it is
        // triggered.
        w.gridFromTo->setCurrentIndex(w.gridFromTo->model()->index(rowOf(QStringLiteral("France")), 0));
        sink.sink.queueAnswer(true);
        w.actLimparSelecionados->trigger();
        w.gridFromTo->setCurrentIndex(w.gridFromTo->model()->index(rowOf(QStringLiteral("UK")), 0));
        w.edPesquisa->setText(QStringLiteral("(vazio)"));
        // Return makes the search choose the lookup row, and the check below waits for its
        // description before linking, since the link takes whatever row was found.
        QTest::keyClick(w.edPesquisa, Qt::Key_Return);
        ASSERT_EQ(w.edRetorno->text(), QStringLiteral("(vazio)"));
        w.btnVincular->click();
        sink.sink.queueAnswer(true);
        sink.sink.queueSaveFile(QStringLiteral("paises.xml"));
        w.btnSalvar->click();
        ASSERT_EQ(messages().last(), QStringLiteral("Salvo com Sucesso. Total de Registros Salvos (9)"));
    }
    const QString again = run();
    // France is back to its own name and UK has become an empty text, shown as "4|" with nothing
    // after the bar. Customer 10 is still NULL and not empty.
    EXPECT_EQ(targetRows(),
              (QStringList{QStringLiteral("1|Deutschland"), QStringLiteral("2|France"), QStringLiteral("3|Brazil"),
                           QStringLiteral("4|"), QStringLiteral("5|México"), QStringLiteral("6|USA "),
                           QStringLiteral("7|Spain"), QStringLiteral("8|poland"), QStringLiteral("9|Côte d'Ivoire"),
                           QStringLiteral("10|<null>")}));
    // Again two, but not the same two: Germany as before and now UK. The cleared France is not
    // counted.
    EXPECT_TRUE(again.contains(QStringLiteral("Total de Valores Alterados pelo De/Para Campo country: 2 Para Tabela ")))
        << again.toStdString();

    // Reloaded, the cleared value stays cleared and the empty link stays a link.
    TfrmFromToUser &w = open();
    w.actCarregarUltimo->trigger();
    TMemTable &t = *w.AdFromTo();
    const int country = t.FieldIndex(QStringLiteral("country"));
    // A missing row answers with a marker text, so it cannot pass for a cleared value, which is
    // null.
    const auto valueOf = [&](const QString &key) {
        for (int r = 0; r < t.RecordCount(); ++r)
            if (t.valueAt(r, t.FieldIndex(QStringLiteral("FCV_SOURCE"))).toString() == key)
                return t.valueAt(r, country);
        return QVariant(QStringLiteral("<missing>"));
    };
    // Null for the cleared value and an empty text for the linked one: the file has to keep these
    // two apart, because only the second may empty a value in the target.
    EXPECT_TRUE(valueOf(QStringLiteral("France")).isNull());
    EXPECT_EQ(valueOf(QStringLiteral("UK")), QVariant(QStringLiteral("")));
}

// Goes through one window from search to closing, so the links made early on, such as the one
// typed for Spain, also serve to show that later actions leave them alone.
TEST_F(KeepsValueMapping, theWindowActsOnlyOnWhatTheUserAimsAt)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    TfrmFromToUser &w = open();
    sink.sink.queueAnswer(true);
    w.btnAutomatico->click();
    ASSERT_EQ(w.AdFromTo()->RecordCount(), 9);
    TMemTable &t = *w.AdFromTo();
    // Looks the row up by its source value each time, so it stays right if rows move, and marks a
    // value that is not there.
    const auto cell = [&](const QString &key, const QString &field) {
        const int r = rowOf(key);
        return r < 0 ? QVariant(QStringLiteral("<missing>")) : t.valueAt(r, t.FieldIndex(field));
    };

    // Enter in "Pesquisa:" searches and nothing else: a search that found nothing links no row.
    w.gridFromTo->setCurrentIndex(w.gridFromTo->model()->index(rowOf(QStringLiteral("Spain")), 0));
    w.edPesquisa->setFocus();
    // None of the lookup rows has this name, so the search ends without a hit while the grid
    // stands on Spain.
    w.edPesquisa->setText(QStringLiteral("Espanha"));
    sink.sink.clear();
    QTest::keyClick(w.edPesquisa, Qt::Key_Return);
    EXPECT_TRUE(cell(QStringLiteral("Spain"), QStringLiteral("country")).toString().isEmpty());
    // The change date is what tells a link from a blank, since both can hold an empty text.
    EXPECT_TRUE(cell(QStringLiteral("Spain"), QStringLiteral("FCV_DATA_CHANGED")).isNull());
    EXPECT_TRUE(sink.sink.questions().isEmpty()) << sink.sink.questions().join(u'\n').toStdString();

    // Only the target values can be typed into; what is typed there is a link, dated.
    const QStringList readOnly{QStringLiteral("FCV_SOURCE_DISPLAY"), QStringLiteral("FCV_QTDE"),
                               QStringLiteral("FCV_TARGET_DESCRICAO"), QStringLiteral("FCV_AUTOMATICO"),
                               QStringLiteral("FCV_DATA_CHANGED")};
    const int spain = rowOf(QStringLiteral("Spain"));
    for (const QString &field : readOnly) {
        // The grid's column is found by field name because its position need not match the field's
        // position in the table.
        const QModelIndex index = w.gridFromTo->model()->index(spain, w.cxGridFromTo->columnOf(field));
        EXPECT_FALSE(index.flags() & Qt::ItemIsEditable) << field.toStdString();
        const QVariant before = t.valueAt(spain, t.FieldIndex(field));
        w.gridFromTo->setCurrentIndex(index);
        // Real keys are sent besides the check of the flags, so a cell that opens an editor in
        // some other way would be noticed too.
        QTest::keyClicks(w.gridFromTo, QStringLiteral("77"));
        QTest::keyClick(w.gridFromTo, Qt::Key_Return);
        EXPECT_EQ(t.valueAt(spain, t.FieldIndex(field)), before) << field.toStdString();
    }
    const QModelIndex country = w.gridFromTo->model()->index(spain, w.cxGridFromTo->columnOf(QStringLiteral("country")));
    ASSERT_TRUE(country.flags() & Qt::ItemIsEditable);
    // Goes through the grid's model and not straight to the table, so the change date has to be
    // set by the same path that an edited cell takes.
    EXPECT_TRUE(w.gridFromTo->model()->setData(country, QStringLiteral("Spanien")));
    EXPECT_EQ(cell(QStringLiteral("Spain"), QStringLiteral("country")), QVariant(QStringLiteral("Spanien")));
    EXPECT_FALSE(cell(QStringLiteral("Spain"), QStringLiteral("FCV_DATA_CHANGED")).isNull());

    // "Vincular Todos" links the blank rows the grid's filter shows, and only those.
    w.cxGridFromTo->setColumnFilter(QStringLiteral("FCV_SOURCE_DISPLAY"), QStringLiteral("o"));
    w.edPesquisa->setText(QStringLiteral("(vazio)"));
    QTest::keyClick(w.edPesquisa, Qt::Key_Return);
    sink.sink.queueAnswer(true);
    w.btnVincularTodos->click();
    w.cxGridFromTo->clearFilters();
    // A value never linked is an empty text without a change date; a link has its date.
    for (const QString &shown : {QStringLiteral("México"), QStringLiteral("poland"), QStringLiteral("Côte d'Ivoire")}) {
        // The empty text alone would prove nothing, as a row never linked holds one too; the date
        // on the next line shows that the link was made.
        EXPECT_EQ(cell(shown, QStringLiteral("country")), QVariant(QStringLiteral(""))) << shown.toStdString();
        EXPECT_FALSE(cell(shown, QStringLiteral("FCV_DATA_CHANGED")).isNull()) << shown.toStdString();
    }
    for (const QString &hidden : {QStringLiteral("Brazil"), QStringLiteral("UK"), QStringLiteral("USA ")})
        EXPECT_TRUE(cell(hidden, QStringLiteral("FCV_DATA_CHANGED")).isNull()) << hidden.toStdString();
    // Linked by the automatic match and hidden by the filter, so it must keep its value.
    EXPECT_EQ(cell(QStringLiteral("Germany"), QStringLiteral("country")), QVariant(QStringLiteral("Deutschland")));

    // The save dialog opens in the value-mapping folder with a filter the dialog reads.
    sink.sink.queueAnswer(true);
    // Only the confirmation is queued and no file name, because this part looks at how the dialog
    // was opened and not at a saved file.
    w.btnSalvar->click();
    ASSERT_FALSE(sink.sink.saveDialogs().isEmpty());
    // The sink records a dialog as its filter, a bar and the starting folder.
    EXPECT_EQ(sink.sink.saveDialogs().last(),
              QStringLiteral("Arquito Texto(*.xml)|") + home.filePath(QStringLiteral("Depara/")));

    // A file from outside the folder is refused before any of its links is taken.
    TempDir elsewhere;
    {
        TMemTable foreign;
        foreign.CopyStructure(t);
        // The values follow the field order of the copied structure. The record links Brazil,
        // which is still blank in the window, so a link taken from this file would show at once.
        foreign.AppendRecord({QStringLiteral("Brazil"), QStringLiteral("Brazil"), 1, QStringLiteral("Brasilien"),
                              QStringLiteral("N"), customers, tableId, QDateTime::currentDateTimeUtc(),
                              QStringLiteral("Brasilien")});
        SaveFromToTable(foreign, elsewhere.filePath(QStringLiteral("fora.xml")));
    }
    // Takes the place of the open dialog. It refers to the temporary folder above, which therefore
    // has to live until the action has run.
    w.chooseOpenFile = [&] { return elsewhere.filePath(QStringLiteral("fora.xml")); };
    sink.sink.clear();
    w.actSelecionar->trigger();
    EXPECT_EQ(cell(QStringLiteral("Brazil"), QStringLiteral("country")), QVariant(QStringLiteral("")));
    EXPECT_TRUE(cell(QStringLiteral("Brazil"), QStringLiteral("FCV_DATA_CHANGED")).isNull());
    // The refused file must not cost the user the links already made, so the typed one is checked
    // as well.
    EXPECT_EQ(cell(QStringLiteral("Spain"), QStringLiteral("country")), QVariant(QStringLiteral("Spanien")));
    ASSERT_FALSE(messages().isEmpty());
    EXPECT_TRUE(messages().first().contains(QStringLiteral("fora da pasta"))) << messages().first().toStdString();

    // Embedded in a tab, Escape leaves the window and its links where they are.
    window.release(); // the tab owns it now
    // The tab widget deletes the window at the end of the test, before TearDown closes the
    // connections; TearDown then finds nothing left to reset.
    QTabWidget tabs;
    tabs.addTab(&w, QStringLiteral("País"));
    // As a plain child widget the window is part of the tab, where closing on Escape would leave
    // an empty page.
    w.setWindowFlags(Qt::Widget);
    tabs.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&tabs));
    w.edPesquisa->setFocus();
    QTest::keyClick(w.edPesquisa, Qt::Key_Escape);
    EXPECT_TRUE(w.isVisible());
    // Still finds the row although the owner was released, because the lookup goes through the raw
    // pointer to the window.
    EXPECT_EQ(cell(QStringLiteral("Spain"), QStringLiteral("country")), QVariant(QStringLiteral("Spanien")));
}

} // namespace
