// The value mapping window driven as a user drives it, over SQLite sides and a repository of
// its own: automatic and hand links, search, save and load, validation, the condition and the
// colliding-key warning; and a run of the project that maps every row through the saved file.
#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/sideconnections.h"
#include "db/connectionfactory.h"
#include "dml/fieldmapping.h"
#include "fromto/fromtofile.h"
#include "fromto/fromtosettingchecks.h"
#include "fromto/frmfromtoall.h"
#include "fromto/frmfromtosetting.h"
#include "fromto/frmfromtouser.h"
#include "fromto/frmresultgrid.h"
#include "memtable/memtable.h"
#include "repository/repositoryrows.h"
#include "run/runconversion.h"
#include "run/runobserver.h"
#include "sql/editorkeywords.h"
#include "testsupport/testsupport.h"
#include "toolkit/codeeditor.h"
#include "wizard/desktopseams.h"

#include <Qsci/qsciabstractapis.h>
#include <Qsci/qscilexer.h>

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QTabWidget>
#include <QTableView>
#include <QImage>
#include <QApplication>
#include <QTest>
#include <QTimer>

#ifndef TOLVAREN_TEST_QSTRING_PRINTTO
#define TOLVAREN_TEST_QSTRING_PRINTTO
// GoogleTest finds this overload by argument-dependent lookup and uses it when an assertion on a
// QString fails, so the report shows quoted text rather than a list of QChar elements. The macro
// guard lets another header define the same printer under the same name without a second
// definition here.
inline void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}
#endif

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Runs one statement with its parameters in a transaction of its own, so its effect is committed
// before the next step reads it through another connection. ASSERT needs a function returning
// void, and a failure leaves just this helper: the calling test records the failure and goes on.
void exec(QSqlDatabase db, const QString &sql, const QVariantList &params = {})
{
    db.transaction();
    QSqlQuery q(db);
    ASSERT_TRUE(q.prepare(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    // Values are bound by position, so the list must follow the order of the question marks in the
    // statement.
    for (const QVariant &p : params)
        q.addBindValue(p);
    ASSERT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    // The statement is released before the commit, so that no open cursor is left on the
    // transaction being closed.
    q.finish();
    db.commit();
}

// Flattens a result set into one text per row, cells joined by a bar, so a whole query can be
// compared with a QStringList. It returns a value, which rules out ASSERT; a failing query is
// reported by EXPECT and gives an empty list.
QStringList rows(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    EXPECT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    QStringList out;
    while (q.next()) {
        QStringList cells;
        // NULL is written as <null> to keep it apart from an empty text: the row (4, NULL) becomes
        // "4|<null>", while (4, '') would become "4|".
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        out << cells.join(u'|');
    }
    return out;
}

// Describes a SQLite file by path alone. The fixture opens its two sides from this description and
// the run receives the same one, so both work on the same files.
ConnectionDescription sqlite(const QString &path)
{
    ConnectionArguments a;
    a.kind = tcSQLite;
    a.database = path;
    return describeConnection(a);
}

// Gives each test a new temporary home, a repository with one project and one table, and two small
// SQLite databases. The window under test receives ids and engine names but no connection objects,
// so the connections and the global current state have to be in place before it is built.
class FromToWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Points the program at the temporary directory before anything is opened. Saved mappings
        // are later looked for in the Depara folder under it.
        qputenv("TOLVAREN_HOME", home.path().toUtf8());
        // The current connections are global to the process, so whatever an earlier test left
        // there is dropped first.
        currentConnections() = CurrentConnections{};
        repository = openNewRepository(home.path());
        ASSERT_TRUE(repository.isOpen());
        sourcePath = home.filePath(QStringLiteral("origem.db"));
        targetPath = home.filePath(QStringLiteral("destino.db"));
        for (const QString &path : {sourcePath, targetPath}) // an empty file is an empty database
            QFile(path).open(QIODevice::WriteOnly);
        // The connection is registered under the name that sideConnectionName gives for side 0,
        // the source, and the next one under that for side 1, the target. These names must match,
        // because the window is handed engine names and not the connections themselves.
        source = openDescribedConnection(sqlite(sourcePath), sideConnectionName(0, sqliteName, {}));
        target = openDescribedConnection(sqlite(targetPath), sideConnectionName(1, sqliteName, {}));
        exec(source, QStringLiteral("CREATE TABLE clientes (id INTEGER, nome TEXT, uf TEXT, "
                                    "cidade TEXT)"));
        // The rows are chosen for their edge cases: SP occurs twice, customer 4 has no state and
        // customer 5 has no city. Five customers therefore give three distinct states, and the
        // expected counts in the tests rest on that.
        const QList<QVariantList> people{
            {1, QStringLiteral("Ana"), QStringLiteral("SP"), QStringLiteral("1")},
            {2, QStringLiteral("Bia"), QStringLiteral("RJ"), QStringLiteral("23")},
            {3, QStringLiteral("Caio"), QStringLiteral("SP"), QStringLiteral("12")},
            {4, QStringLiteral("Duda"), QVariant(), QStringLiteral("3")},
            {5, QStringLiteral("Eva"), QStringLiteral("MG"), QVariant()}};
        for (const QVariantList &p : people)
            exec(source, QStringLiteral("INSERT INTO clientes VALUES (?, ?, ?, ?)"), p);
        exec(target, QStringLiteral("CREATE TABLE clientes (id INTEGER PRIMARY KEY, nome TEXT, "
                                    "cod_uf TEXT)"));
        exec(target, QStringLiteral("CREATE TABLE estados (nome TEXT, sigla TEXT, cod_uf TEXT)"));
        // ES is in the lookup but no customer has it, so a mapping row for it would show that rows
        // were built from the lookup instead of from the source values.
        const QList<QVariantList> states{
            {QStringLiteral("São Paulo"), QStringLiteral("SP"), QStringLiteral("35")},
            {QStringLiteral("Rio de Janeiro"), QStringLiteral("RJ"), QStringLiteral("33")},
            {QStringLiteral("Minas Gerais"), QStringLiteral("MG"), QStringLiteral("31")},
            {QStringLiteral("Espírito Santo"), QStringLiteral("ES"), QStringLiteral("32")}};
        for (const QVariantList &s : states)
            exec(target, QStringLiteral("INSERT INTO estados VALUES (?, ?, ?)"), s);

        QSqlQuery q(repository);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO, "
                                          "ZARN_BLOQUEADO) VALUES ('Projeto', 'N') RETURNING "
                                          "ZARN_CONVERSAO_ID")));
        // The new id comes back as a result row through RETURNING, so it has to be fetched with
        // next before value can be read. The query is finished before it is used again for the
        // second insert.
        ASSERT_TRUE(q.next());
        projectId = q.value(0).toInt();
        q.finish();
        // The source of the table is a SELECT and not a table name. Its four columns, id, nome, uf
        // and cidade, are the fields that settings may map, and it has no cod_uf, which decides
        // the convert flag checked further down.
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_ID, "
                                          "ZARN_CONVERSAO_TABELA_DESTINO, "
                                          "ZARN_CONVERSAO_TABELA_ORIGEM, ZARN_CONVERSAO_ORDEM, "
                                          "ZARN_CONVERSAO_TP_EXEC) VALUES (%1, 'clientes', "
                                          "'SELECT id, nome, uf, cidade FROM clientes', 1, 1) "
                                          "RETURNING ZARN_CONVERSAO_TABELAS_ID")
                               .arg(projectId)));
        ASSERT_TRUE(q.next());
        tableId = q.value(0).toInt();
        q.finish();
        // The engine names and the project id are put into the global state as well, for code that
        // is not given them as arguments, such as the window factory for all mappings, which takes
        // just a parent.
        CurrentConnections &current = currentConnections();
        current.SourceEngineName = sqliteName;
        current.TargetEngineName = sqliteName;
        current.CurrentProjectId = projectId;
    }

    // Takes things down in the reverse order of use: the window first, since it works over the
    // connections, then the connections, then the global state and the environment variable.
    void TearDown() override
    {
        window.reset();
        for (QSqlDatabase *db : {&source, &target, &repository}) {
            const QString name = db->connectionName();
            db->close();
            *db = QSqlDatabase();
            // Qt warns that a connection is still in use if a QSqlDatabase copy remains when it is
            // removed. That is why the name is read first and the member is overwritten with an
            // empty object before this call.
            QSqlDatabase::removeDatabase(name);
        }
        currentConnections() = CurrentConnections{};
        qunsetenv("TOLVAREN_HOME");
    }

    // A setting that maps the state code through the target's list of states.
    // Settings of one table need target fields of their own: `field` names one.
    int addSetting(const QString &alias, const QString &mapped = QStringLiteral("uf"),
                   int conditionType = 0, const QString &conditionSql = QString(),
                   const QString &field = QStringLiteral("cod_uf"))
    {
        QSqlQuery q(repository);
        // The fixed values describe a lookup on the target side that is compared by sigla. The
        // lookup side 2 is the same number the settings window saves when index 2, the target, is
        // chosen in its connection combo. The ten question marks are filled by the ten bindings
        // below in the same order.
        EXPECT_TRUE(q.prepare(QStringLiteral(
            "INSERT INTO ZARN_FROMTO_SETTINGS (ZARN_CONVERSAO_ID, ZARN_CONVERSAO_TABELAS_ID, "
            "ZARN_FROMTO_SETTINGS_ALIAS, ZARN_FROMTO_SETTINGS_TABLE_T, "
            "ZARN_FROMTO_SETTINGS_FIELD_T_GT, ZARN_FROMTO_SETTINGS_TP_T_ST, "
            "ZARN_FROMTO_SETTINGS_FIELD_T_DP, ZARN_FROMTO_SETTINGS_TP_S_FIND, "
            "ZARN_FROMTO_SETTINGS_SQLFD_S, ZARN_FROMTO_SETTINGS_FIELD_S_DP, "
            "ZARN_FROMTO_SETTINGS_FIELD_S_GT, ZARN_FROMTO_SETTINGS_ACTIVE, "
            "ZARN_FROMTO_SETTINGS_TP_S_CCD, ZARN_FROMTO_SETTINGS_TP_S_COND, "
            "ZARN_FROMTO_SETTINGS_SQL_CND_S, ZARN_FROMTO_SETTINGS_FIELD_S_CC) VALUES "
            "(?, ?, ?, 'clientes', ?, 1, ?, 2, ?, 'sigla', ?, 'S', ?, ?, ?, 'sigla') "
            "RETURNING ZARN_FROMTO_SETTINGS_ID")));
        q.addBindValue(projectId);
        q.addBindValue(tableId);
        q.addBindValue(alias);
        q.addBindValue(field);
        q.addBindValue(mapped);
        // The lookup column is renamed to the target field, since the returned field and the
        // target field must carry the same name. With the field cod2 the text is "SELECT nome,
        // sigla, cod_uf AS cod2 FROM estados".
        q.addBindValue(QStringLiteral("SELECT nome, sigla, cod_uf AS %1 FROM estados").arg(field));
        q.addBindValue(field);
        // Condition type 0 means no condition, and then both the side and the type are stored as
        // NULL. Any other type runs on side 2, the target: 1 drops the values the query returns, 2
        // keeps them.
        q.addBindValue(conditionType ? QVariant(2) : QVariant(QMetaType::fromType<int>()));
        q.addBindValue(conditionType ? QVariant(conditionType) : QVariant(QMetaType::fromType<int>()));
        q.addBindValue(conditionSql.isEmpty() ? QVariant(QMetaType::fromType<QString>()) : QVariant(conditionSql));
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
        EXPECT_TRUE(q.next());
        // The id identifies the setting for open and for the path lookup. If the insert failed,
        // the expectations above have already reported it.
        return q.value(0).toInt();
    }

    // The table's field map, from both sides.
    void buildFieldMap()
    {
        // Writes the field rows in ZARN_CONVERSAO_CAMPOS that hold each target field's default and
        // convert flag. Tests that update or read those rows call this first, as SetUp does not
        // create them.
        FieldMappingRequest request;
        request.tableId = tableId;
        request.targetTable = QStringLiteral("clientes");
        request.sourceText = QStringLiteral("SELECT id, nome, uf, cidade FROM clientes");
        request.targetEngine = request.sourceEngine = sqliteName;
        request.withSource = true;
        BuildFieldMapping(request, source, target, repository);
    }

    // Builds and shows the window for one setting and returns a reference to it. The new window is
    // constructed before the old one is destroyed by the assignment, and a reference from an
    // earlier call is dead afterwards.
    TfrmFromToUser &open(int settingId)
    {
        window = std::make_unique<TfrmFromToUser>(nullptr, settingId, projectId, sqliteName, sqliteName);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        // Under a real X server without a window manager nothing activates it, and the grid's
        // keys only reach an active window, as they would on a user's screen.
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
        return *window;
    }

    // The mapping rows as "source=target", in the grid's order.
    QStringList links() const
    {
        // Order is part of the result: unlinked rows come before linked ones, and within each
        // group the source values are ascending. An unlinked row ends in a bare equals sign, such
        // as "RJ=".
        QStringList out;
        TMemTable &t = *window->AdFromTo();
        // Here source is a column index and hides the fixture's connection of the same name.
        const int source = t.FieldIndex(QStringLiteral("FCV_SOURCE"));
        const int code = 8; // the first target field, after the fixed columns
        for (int r = 0; r < t.RecordCount(); ++r)
            out << t.valueAt(r, source).toString() + u'=' + t.valueAt(r, code).toString();
        return out;
    }

    // Finds a row by its source value, or gives -1 when there is none. Rows move whenever a link
    // is set or cleared, so the tests ask again before each use rather than keep a row number.
    int rowOf(const QString &key) const
    {
        TMemTable &t = *window->AdFromTo();
        for (int r = 0; r < t.RecordCount(); ++r) {
            if (t.valueAt(r, t.FieldIndex(QStringLiteral("FCV_SOURCE"))).toString() == key)
                return r;
        }
        return -1;
    }

    // The texts the program has shown since the sink was last cleared, oldest first. Tests that
    // compare the whole list clear the sink just before the action.
    QStringList messages() const
    {
        QStringList out;
        for (const auto &e : sink.sink.entries())
            out << e.text;
        return out;
    }

    const QString sqliteName = QStringLiteral("SQLite");
    // Declared ahead of the databases and the window, so that on destruction, which runs
    // backwards, the directory is removed after them.
    TempDir home;
    // Stands in for the user: it records the messages and hands out the answers and file names
    // that were queued. An answer must be queued before the action that asks for it.
    ScopedRecordingSink sink;
    QSqlDatabase repository;
    QSqlDatabase source;
    QSqlDatabase target;
    QString sourcePath;
    QString targetPath;
    int projectId = 0;
    int tableId = 0;
    // Kept in the fixture and not in the test, so that links and rowOf can reach the open window
    // and TearDown can close it ahead of the connections.
    std::unique_ptr<TfrmFromToUser> window;
};

// Follows one setting from end to end: automatic links, a hand link, a refused and an accepted
// save, loading in a new window, clearing, choosing another file, and at last a run that reads the
// saved file. Each part starts from the state the one before left behind.
TEST_F(FromToWindow, aStateCodeLinkedInTheWindowAndSavedReachesEveryTargetRow)
{
    const int settingId = addSetting(QStringLiteral("UF"));
    {
        TfrmFromToUser &w = open(settingId);
        EXPECT_EQ(w.windowTitle(), QStringLiteral("UF"));
        EXPECT_EQ(w.pnCaminho->text(), QStringLiteral("De/para a ser migrado: "));

        // The automatic match by equality.
        sink.sink.queueAnswer(true);
        w.btnAutomatico->click();
        // Five customers give three rows: SP is listed once although two customers have it, the
        // NULL state gives no row, and ES is missing because no customer uses it. Each code comes
        // from the lookup row whose sigla equals the state.
        EXPECT_EQ(links(), (QStringList{QStringLiteral("MG=31"), QStringLiteral("RJ=33"),
                                        QStringLiteral("SP=35")}));
        // Column 2 counts the source rows behind a value. SP belongs to customers 1 and 3, hence
        // 2.
        EXPECT_EQ(w.AdFromTo()->valueAt(rowOf(QStringLiteral("SP")), 2).toInt(), 2);
        // The read-only cells are painted light yellow.
        const QRect cell = w.gridFromTo->visualRect(w.gridFromTo->model()->index(1, 2));
        // The viewport is grabbed so that the cell's rectangle, which is in viewport coordinates,
        // can be used on the image as it is. The sampled pixel lies two in from the left and
        // bottom edges, to hit the background and not the border or the digits.
        const QImage shot = w.gridFromTo->viewport()->grab().toImage();
        EXPECT_EQ(shot.pixelColor(cell.left() + 2, cell.bottom() - 2), QColor(0xFF, 0xFF, 0xE0));

        // RJ cleared: it comes first, unlinked; linked again by hand after a search.
        w.gridFromTo->setCurrentIndex(w.gridFromTo->model()->index(rowOf(QStringLiteral("RJ")), 0));
        // Works on the current row, which is why RJ is made current first.
        w.ClearLinkedValues();
        // RJ stood between MG and SP. Without a link it moves to the top, so a user sees what is
        // still to be done.
        EXPECT_EQ(links().first(), QStringLiteral("RJ="));
        // A real mouse click on the first row, because the click is what copies the row's source
        // value into the search box.
        QTest::mouseClick(w.gridFromTo->viewport(), Qt::LeftButton, {},
                          w.gridFromTo->visualRect(w.gridFromTo->model()->index(0, 0)).center());
        EXPECT_EQ(w.edPesquisa->text(), QStringLiteral("RJ"));
        w.edPesquisa->setText(QStringLiteral("rio"));
        // Return starts the search. The lower-case text "rio" finds "Rio de Janeiro", so the
        // search ignores case and matches the start of a name.
        QTest::keyClick(w.edPesquisa, Qt::Key_Return);
        EXPECT_EQ(w.edRetorno->text(), QStringLiteral("Rio de Janeiro"));
        // Links the lookup row found by the search to the current mapping row. RJ gets 33 and,
        // being linked again, goes back to its place between MG and SP.
        w.btnVincular->click();
        EXPECT_EQ(links(), (QStringList{QStringLiteral("MG=31"), QStringLiteral("RJ=33"),
                                        QStringLiteral("SP=35")}));
        // Column 4 tells how a link was made: N for RJ, linked by hand, and S for SP, which still
        // has its automatic link.
        EXPECT_EQ(w.AdFromTo()->valueAt(rowOf(QStringLiteral("RJ")), 4).toString(), QStringLiteral("N"));
        EXPECT_EQ(w.AdFromTo()->valueAt(rowOf(QStringLiteral("SP")), 4).toString(), QStringLiteral("S"));
        // Under Xvfb the window with its links is left for people to look at.
        if (const QString picture = qEnvironmentVariable("TOLVAREN_SCREENSHOT"); !picture.isEmpty()) {
            // The picture is saved when the variable names a path, and saving an image does not
            // create missing folders.
            QDir().mkpath(QFileInfo(picture).absolutePath());
            EXPECT_TRUE(w.grab().save(picture));
        }

        // A place outside the value-mapping folder is refused; a name without ".xml" gets it.
        sink.sink.queueAnswer(true);
        // The path lies in the home directory itself, one level above the Depara folder. The save
        // must end with the message and leave no file at that place.
        sink.sink.queueSaveFile(home.filePath(QStringLiteral("fora.xml")));
        w.btnSalvar->click();
        EXPECT_TRUE(messages().last().contains(QStringLiteral("está fora da pasta"))) << messages().last().toStdString();
        EXPECT_FALSE(QFile::exists(home.filePath(QStringLiteral("fora.xml"))));
        sink.sink.queueAnswer(true);
        // A bare name with a blank and no extension. It ends up as "clientes uf.xml" in the Depara
        // folder, and the count in the message is that of the three mapping rows.
        sink.sink.queueSaveFile(QStringLiteral("clientes uf"));
        w.btnSalvar->click();
        EXPECT_EQ(messages().last(), QStringLiteral("Salvo com Sucesso. Total de Registros Salvos (3)"));
        EXPECT_EQ(w.pnCaminho->text(), QStringLiteral("De/para a ser migrado: clientes uf.xml"));
    }
    // The repository keeps the file name relative to the value-mapping folder and not the full
    // path.
    EXPECT_EQ(GetFromToSettingPathFile(settingId, repository), QStringLiteral("clientes uf.xml"));
    const QString file = home.filePath(QStringLiteral("Depara/clientes uf.xml"));
    // Fatal if missing, since the steps below load, copy and finally delete this file.
    ASSERT_TRUE(QFile::exists(file));

    // A fresh window loads the links back; none differs from the lookup rows.
    {
        TfrmFromToUser &w = open(settingId);
        sink.sink.clear();
        // Loads the file whose name the repository holds for this setting. Nothing is linked
        // automatically in this window, so the links below can come from the file alone.
        w.actCarregarUltimo->trigger();
        EXPECT_EQ(links(), (QStringList{QStringLiteral("MG=31"), QStringLiteral("RJ=33"),
                                        QStringLiteral("SP=35")}));
        // The loaded links are compared with the present lookup rows. An empty difference table
        // means that each of the three codes is still returned by the lookup.
        EXPECT_EQ(w.ADMemDiff()->RecordCount(), 0);
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Total de registros carregados (3)")});

        // Del clears the selected row after asking; several rows with multi-selection.
        w.gridFromTo->setCurrentIndex(w.gridFromTo->model()->index(rowOf(QStringLiteral("SP")), 0));
        sink.sink.queueAnswer(true);
        // The key goes to the grid, and the answer queued above confirms the question. As with RJ
        // before, the cleared SP moves to the top.
        QTest::keyClick(w.gridFromTo, Qt::Key_Delete);
        EXPECT_EQ(links().first(), QStringLiteral("SP="));
        sink.sink.clear();
        w.actMultiSelect->trigger();
        // isHidden looks at the widget's own flag, so the check does not depend on whether its
        // parents are shown.
        EXPECT_TRUE(w.chkManterPosicao->isHidden());
        EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Atenção ao Habilitar MultiSelect")));
        // More than one row can be selected because multi-selection was switched on above. One
        // answer then covers the clearing of all three rows.
        w.gridFromTo->selectAll();
        sink.sink.queueAnswer(true);
        w.actLimparSelecionados->trigger();
        // With no link left, the three rows are one group and stand in order of their source
        // value.
        EXPECT_EQ(links(), (QStringList{QStringLiteral("MG="), QStringLiteral("RJ="), QStringLiteral("SP=")}));

        // A file chosen in the dialog is loaded and, when the user agrees, linked instead; a
        // cancelled dialog still checks the rows and tells their count.
        QFile::copy(file, home.filePath(QStringLiteral("Depara/outro.xml")));
        // Takes the place of the file dialog, which would otherwise wait for a user. It captures
        // by reference, so it must not be called after this test's scope has ended.
        w.chooseOpenFile = [&] { return home.filePath(QStringLiteral("Depara/outro.xml")); };
        sink.sink.clear();
        sink.sink.queueAnswer(true);
        w.actSelecionar->trigger();
        EXPECT_EQ(links(), (QStringList{QStringLiteral("MG=31"), QStringLiteral("RJ=33"),
                                        QStringLiteral("SP=35")}));
        // Agreeing to the question makes the chosen file the setting's own, in place of "clientes
        // uf.xml".
        EXPECT_EQ(GetFromToSettingPathFile(settingId, repository), QStringLiteral("outro.xml"));
        // An empty path is how the hook reports a cancelled dialog. The rows loaded before stay,
        // and their count is the one message shown.
        w.chooseOpenFile = [] { return QString(); };
        sink.sink.clear();
        w.actSelecionar->trigger();
        EXPECT_EQ(messages(), QStringList{QStringLiteral("Total de registros carregados (3)")});
        sink.sink.queueAnswer(true);
        // Clears the file name in the repository. The links are then saved under the first name
        // again, because the run below finds its file through that entry.
        w.actLimparCaminho->trigger();
        EXPECT_EQ(GetFromToSettingPathFile(settingId, repository), QString());
        sink.sink.queueAnswer(true);
        sink.sink.queueSaveFile(QStringLiteral("clientes uf.xml"));
        w.btnSalvar->click();
    }
    // The window is closed before the run, which opens the same databases through descriptions of
    // its own.
    window.reset();

    // The run: the target field takes its value from the file, by the row's state code.
    buildFieldMap();
    // The default {<uf>} tells the run to take the field's value from the mapping of uf. Saving in
    // the settings window writes this mark itself, but here the setting was inserted directly, so
    // it is set by hand.
    exec(repository,
         QStringLiteral("UPDATE ZARN_CONVERSAO_CAMPOS SET ZARN_CONVERSAO_CAMPO_DEFAULT = '{<uf>}', "
                        "ZARN_CONVERSAO_CONVERTE = 'S' WHERE ZARN_CONVERSAO_TABELAS_ID = ? AND "
                        "ZARN_CONVERSAO_CAMPO_DESTINO = 'cod_uf'"),
         {tableId});
    // Runs the table once and returns the log. It is a lambda because it is called twice, with the
    // mapping file and without it, and the observer lives just as long as one run.
    const auto runTable = [&] {
        TRecordingRunObserver observer;
        TRunConversionParams p;
        // The table is chosen by its name followed by its id in brackets, for example
        // "clientes(1)" when the id is 1.
        p.ListTabelasConverter = QStringLiteral("clientes(%1)").arg(tableId);
        p.TpBaseOrg = p.TpBaseDest = sqliteName;
        p.source = sqlite(sourcePath);
        p.target = sqlite(targetPath);
        ConnectionArguments a;
        // The repository is a Firebird file inside the temporary home. The run gets a description
        // of it instead of the fixture's open connection.
        a.kind = tcFirebird;
        a.database = home.filePath(QStringLiteral("Dados/Tolvaren.GDB"));
        a.user = QStringLiteral("SYSDBA");
        a.version = QStringLiteral("3.0");
        p.repository = describeConnection(a);
        p.ConversaoId = projectId;
        p.CommitarCadaRegt = 1000;
        p.NumMaxErros = 100;
        p.threadId = 31;
        p.observer = &observer;
        RunConversion(p);
        return observer.text();
    };
    runTable();
    // Customers 1 and 3 share SP and both get 35. Customer 4 has no state, so the field stays NULL
    // and the row is still written.
    EXPECT_EQ(rows(target, QStringLiteral("SELECT id, cod_uf FROM clientes ORDER BY id")),
              (QStringList{QStringLiteral("1|35"), QStringLiteral("2|33"), QStringLiteral("3|35"),
                           QStringLiteral("4|<null>"), QStringLiteral("5|31")}));

    // Without its file the setting fails the table, naming the file.
    exec(target, QStringLiteral("DELETE FROM clientes"));
    // The target was emptied just before, so any row found after the second run must have come
    // from it. The removal is fatal on failure, as the file's absence is what is tested.
    ASSERT_TRUE(QFile::remove(file));
    const QString log = runTable();
    // The message has to carry the full path, so that the user can tell which file to restore.
    EXPECT_TRUE(log.contains(QStringLiteral("Arquivo de De/Para não encontrado: ") + file)) << log.toStdString();
    EXPECT_TRUE(rows(target, QStringLiteral("SELECT id FROM clientes")).isEmpty());
}

// Covers the checks on linked values and the condition types. First two links are spoiled on
// purpose and must be blanked; then settings with a condition, and one with two joined fields,
// show which source values become rows.
TEST_F(FromToWindow, validationConditionsAndNullParts)
{
    // A linked value the lookup no longer returns exactly ("3" is only the start of "35")
    // goes to the differences and is blanked.
    const int settingId = addSetting(QStringLiteral("UF"));
    {
        TfrmFromToUser &w = open(settingId);
        sink.sink.queueAnswer(true);
        w.btnAutomatico->click();
        ASSERT_EQ(links().size(), 3);
        TMemTable &t = *w.AdFromTo();
        // Changes the cell through the table, in the order a write needs: move to the row, edit,
        // set, post. The row number is turned into a bookmark because the cursor is moved by
        // bookmarks.
        t.GotoBookmark(t.bookmarkAt(rowOf(QStringLiteral("SP"))));
        t.Edit();
        t.SetFieldValue(QStringLiteral("cod_uf"), QStringLiteral("3"));
        t.Post();
        QString caption;
        // The hook receives the difference table and the caption in place of the modal window, so
        // this first validation can run without an event loop of its own.
        w.showDifferences = [&](TMemTable &diff, const QString &c) {
            caption = c;
            EXPECT_EQ(diff.RecordCount(), 1);
        };
        w.ValidateLinkedValues();
        EXPECT_EQ(caption, QStringLiteral("Registros Modificados. Total Registro(s) (1)"));
        // The spoiled SP link is blanked and not put back to 35, and the row moves to the top. The
        // other two links are untouched.
        EXPECT_EQ(links(), (QStringList{QStringLiteral("SP="), QStringLiteral("MG=31"),
                                        QStringLiteral("RJ=33")}));
        // Without the hook the differences open in the read-only grid window.
        w.showDifferences = nullptr;
        t.GotoBookmark(t.bookmarkAt(rowOf(QStringLiteral("MG"))));
        t.Edit();
        // No lookup row has the code "x", so MG becomes the next difference.
        t.SetFieldValue(QStringLiteral("cod_uf"), QStringLiteral("x"));
        t.Post();
        // Starts at -1, so a callback that never ran cannot pass for a window with no rows.
        int shownRows = -1;
        // Must be scheduled before the validation, because that call blocks in the modal window.
        // The timer fires inside the modal event loop, inspects the grid and presses the close
        // button, which lets the call return.
        QTimer::singleShot(0, [&] {
            auto *grid = qobject_cast<TfrmResultGrid *>(QApplication::activeModalWidget());
            ASSERT_NE(grid, nullptr);
            EXPECT_EQ(grid->windowTitle(), QStringLiteral("Registros Modificados. Total Registro(s) (1)"));
            shownRows = grid->grid->model()->rowCount();
            EXPECT_FALSE(grid->grid->editTriggers() & QAbstractItemView::DoubleClicked);
            grid->btnFechar->click();
        });
        w.ValidateLinkedValues();
        // One row and not two: SP was blanked by the first validation, and a row without a link is
        // no difference.
        EXPECT_EQ(shownRows, 1);
        // MG joins SP among the unlinked rows, and the two stand in order ahead of RJ.
        EXPECT_EQ(links(), (QStringList{QStringLiteral("MG="), QStringLiteral("SP="),
                                        QStringLiteral("RJ=33")}));
    }

    // "Exists" whose query returns no rows keeps no value; "Not Exists" drops those it returns.
    const auto valuesOf = [&](int id) {
        // Opens the setting, links automatically and returns the rows. Each call replaces the
        // window of the one before.
        TfrmFromToUser &w = open(id);
        sink.sink.queueAnswer(true);
        w.btnAutomatico->click();
        return links();
    };
    // Type 2 keeps the values that the condition query returns. The query is never true, so no row
    // is left at all, not even an unlinked one.
    EXPECT_TRUE(valuesOf(addSetting(QStringLiteral("Vazio"), QStringLiteral("uf"), 2,
                                    QStringLiteral("SELECT sigla FROM estados WHERE 1 = 0"),
                                    QStringLiteral("cod2")))
                    .isEmpty());
    // Type 1 is the opposite: the query returns RJ, so RJ is dropped and the other two states are
    // linked as usual.
    EXPECT_EQ(valuesOf(addSetting(QStringLiteral("Sem RJ"), QStringLiteral("uf"), 1,
                                  QStringLiteral("SELECT sigla FROM estados WHERE sigla = 'RJ'"),
                                  QStringLiteral("cod3"))),
              (QStringList{QStringLiteral("MG=31"), QStringLiteral("SP=35")}));

    // Two fields whose values run together into one key are reported with both values; a NULL
    // part counts as an empty text, so its row keeps its value.
    sink.sink.clear();
    // Builds the keys of a setting that joins two source fields. The lambda is called on the spot,
    // so the window's reference does not reach beyond it.
    const QStringList keys = [&] {
        TfrmFromToUser &w = open(addSetting(QStringLiteral("Cidade"), QStringLiteral("id||cidade"), 0, {},
                                                 QStringLiteral("cod4")));
        sink.sink.queueAnswer(true);
        w.btnAutomatico->click();
        QStringList out;
        for (int r = 0; r < w.AdFromTo()->RecordCount(); ++r)
            out << w.AdFromTo()->valueAt(r, 1).toString();
        // Sorted as text, since the grid's order is of no interest here.
        out.sort();
        return out;
    }();
    // The keys are id followed by cidade: 1 and "1" give "11", 2 and "23" give "223", 3 and "12"
    // give "312", 4 and "3" give "43". Customer 5 has no city and gives "5"; plain SQL joining
    // with NULL would have lost the whole key.
    EXPECT_EQ(keys, (QStringList{QStringLiteral("11"), QStringLiteral("223"), QStringLiteral("312"),
                                 QStringLiteral("43"), QStringLiteral("5")}));
}

// Two different pairs of values must not pass silently as one key. Both '1' with '23' and '12'
// with '3' run together into "123", and the warning has to show the parts so that the user can see
// the cause.
TEST_F(FromToWindow, collidingKeysAreReported)
{
    // The standard customers are removed so that the two colliding rows are the whole source.
    exec(source, QStringLiteral("DELETE FROM clientes"));
    exec(source, QStringLiteral("INSERT INTO clientes VALUES (1, 'a', '1', '23')"));
    exec(source, QStringLiteral("INSERT INTO clientes VALUES (2, 'b', '12', '3')"));
    TfrmFromToUser &w = open(addSetting(QStringLiteral("Junta"), QStringLiteral("uf||cidade")));
    sink.sink.queueAnswer(true);
    w.btnAutomatico->click();
    // The pairs stay two separate rows although their joined text is the same.
    EXPECT_EQ(w.AdFromTo()->RecordCount(), 2);
    // Either order is accepted, as the test does not fix which of the two rows is met first.
    EXPECT_TRUE(messages().join(u'\n').contains(QStringLiteral("[1-23] e [12-3]")) ||
                messages().join(u'\n').contains(QStringLiteral("[12-3] e [1-23]")))
        << messages().join(u'\n').toStdString();
}

// Builds the window through the installed factory, as the desktop does. Of the three settings two
// are active, and they are added in the order Zeta, Alfa to show that the tabs follow the alias
// and not the id.
TEST_F(FromToWindow, theAllMappingsWindowHasATabPerActiveSettingByAlias)
{
    addSetting(QStringLiteral("Zeta"));
    addSetting(QStringLiteral("Alfa"), QStringLiteral("uf"), 0, {}, QStringLiteral("cod2"));
    const int inactive = addSetting(QStringLiteral("Meio"), QStringLiteral("uf"), 0, {},
                                    QStringLiteral("cod3"));
    exec(repository, QStringLiteral("UPDATE ZARN_FROMTO_SETTINGS SET ZARN_FROMTO_SETTINGS_ACTIVE = 'N' "
                                    "WHERE ZARN_FROMTO_SETTINGS_ID = ?"),
         {inactive});
    // The seams are global function hooks. They are reset before the factories are installed, and
    // again at the end, so that no other test finds these factories.
    desktopSeams() = DesktopSeams{};
    installFromToWindows();
    // The factory gets no parent, so the test owns the widget and the smart pointer deletes it.
    std::unique_ptr<QWidget> tab(desktopSeams().createFromToAll(nullptr));
    auto *all = static_cast<TfrmFromToAll *>(tab.get());
    // Fatal if wrong, because the lines below read tabs 0 and 1.
    ASSERT_EQ(all->pgControlFromToAll->count(), 2);
    EXPECT_EQ(all->pgControlFromToAll->tabText(0), QStringLiteral("Alfa"));
    EXPECT_EQ(all->pgControlFromToAll->tabText(1), QStringLiteral("Zeta"));
    EXPECT_TRUE(all->pgControlFromToAll->widget(0)->objectName().startsWith(QStringLiteral("frmFromToUser_Tab")));
    all->GetOpenAllFromTo(QStringLiteral("Tab")); // no second tab for a window that exists
    EXPECT_EQ(all->pgControlFromToAll->count(), 2);
    EXPECT_TRUE(all->pnFromToAlBase->isHidden());
    desktopSeams() = DesktopSeams{};
}

// Starts from a form that passes every check, then breaks it in one way per case and expects the
// matching message and the field to focus. The second half checks the defaults that a setting
// writes to the field map and takes away again.
TEST_F(FromToWindow, settingsSaveChecksAndTheDefaultsTheyWrite)
{
    // This other setting already uses the target field cod_uf, which is what the cases naming
    // "Outro" collide with.
    addSetting(QStringLiteral("Outro"), QStringLiteral("uf"), 0, {}, QStringLiteral("cod_uf"));
    // The valid form. returnItems is the whole list of lookup fields and returned the ticked ones.
    // COD2 in the targets against cod2 in the returned fields shows that names are compared
    // without regard to case.
    TFromToSettingForm ok;
    ok.projectId = projectId;
    ok.tableId = tableId;
    ok.mapped = {QStringLiteral("UF"), QStringLiteral("CIDADE")};
    ok.lookupSql = QStringLiteral("SELECT nome, sigla, cod2, cod3 FROM x");
    ok.compared = {QStringLiteral("sigla")};
    ok.returnItems = {QStringLiteral("nome"), QStringLiteral("cod2"), QStringLiteral("cod3")};
    ok.returned = {QStringLiteral("cod2"), QStringLiteral("cod3")};
    ok.targets = {QStringLiteral("COD2"), QStringLiteral("cod3")};
    // The result is empty when all is well. The message after the shift operator is evaluated on
    // failure alone, so the empty result is never dereferenced.
    EXPECT_FALSE(CheckFromToSetting(ok, repository)) << CheckFromToSetting(ok, repository)->message.toStdString();

    // One broken form: the change applied to a copy of the valid form, and the exact text and
    // focus expected from the check.
    struct Case
    {
        std::function<void(TFromToSettingForm &)> change;
        QString message;
        TFromToFocus focus;
    };
    // Some cases worth tracing: "cod_uf " is reported without its trailing blank; ticking nome
    // makes three returned fields against two targets; swapping cod3 for nome keeps the count at
    // two but leaves the target cod3 without a partner. In "SUM(x) AS fcv_qtde" ten characters
    // come before the reserved word, so its position, counted from 1, is 11.
    const QList<Case> cases{
        {[](auto &f) { f.mapped.clear(); },
         QStringLiteral("Atenção é obrigatório selecionar ao menos um campo na lista de Campos para o De/Para"),
         TFromToFocus::MappedFields},
        {[](auto &f) { f.lookupSql = QStringLiteral("  "); }, QStringLiteral("Campo de preenchimento obrigatório."),
         TFromToFocus::LookupSql},
        // A return item named like a target field of another setting, even unticked.
        {[](auto &f) { f.returnItems << QStringLiteral("cod_uf "); },
         QStringLiteral("Atenção o Seguinte Campo: [cod_uf]. \"Retorno De/Para\" já é utilizado no seguinte De/Para: Outro"),
         TFromToFocus::ReturnFields},
        {[](auto &f) { f.returned << QStringLiteral("nome"); },
         QStringLiteral("Atenção a quantidade de campos selecionados no Campo \"Campo Insert De/Para\" está diferente do "
                        "informado no Campo \"Campos Retorno De/Para\". Verifique."),
         TFromToFocus::TargetFields},
        {[](auto &f) { f.returned = {QStringLiteral("cod2"), QStringLiteral("nome")}; },
         QStringLiteral("Atenção campo: [cod3]. Não encontrado na lista de campos \"Campo Retorno De/para\"."),
         TFromToFocus::ReturnFields},
        {[](auto &f) { f.computed = QStringLiteral("SUM(x) AS fcv_qtde"); },
         QStringLiteral("A seguinte palavra: [FCV_QTDE]. Já esta reservada pelo Tolvaren. Não será possivel continuar. "
                        "Verifique \"Campo Calculado\" na posição Inicial 11."),
         TFromToFocus::Computed},
        // The second of two names is checked too.
        {[](auto &f) { f.mapped = {QStringLiteral("UF"), QStringLiteral("FCV_SOURCE")}; },
         QStringLiteral("O Seguinte Campo: [FCV_SOURCE]. Esta reservado pelo Tolvaren. Não será possivel continuar. "
                        "Verifique \"Campo De/para\". Aba Destino."),
         TFromToFocus::MappedFields},
        {[](auto &f) { f.conditionType = 2; },
         QStringLiteral("Para se utilizar a rotina de condicional é necessário preencher o tipo de conexão."),
         TFromToFocus::ConditionSide},
        {[](auto &f) {
             // All three lists hold just cod_uf, so counts and names agree and the clash with the
             // other setting is the one thing left to report.
             f.targets = {QStringLiteral("cod_uf")};
             f.returned = f.returnItems = {QStringLiteral("cod_uf")};
         },
         QStringLiteral("Atenção o Seguinte Campo: [cod_uf]. \"Retorno De/Para\" já é utilizado no seguinte De/Para: Outro"),
         TFromToFocus::ReturnFields},
    };
    for (const Case &c : cases) {
        // A new copy for each case, so that one change does not carry over into the next.
        TFromToSettingForm form = ok;
        c.change(form);
        const auto failure = CheckFromToSetting(form, repository);
        // Fatal when the check passes, because the result is dereferenced below.
        ASSERT_TRUE(failure) << c.message.toStdString();
        EXPECT_EQ(failure->message, c.message);
        EXPECT_EQ(failure->focus, c.focus) << c.message.toStdString();
    }
    // A bracketed name is no whole word.
    TFromToSettingForm bracketed = ok;
    bracketed.computed = QStringLiteral("SUM(x) AS [FCV_QTDE2], COUNT(1) AS [TOTAL]");
    EXPECT_FALSE(CheckFromToSetting(bracketed, repository));

    // Defaults: the active setting marks its fields; inactive or deleted, the mark goes and the
    // convert flag follows the source field.
    buildFieldMap();
    // Reads the two fields again on each call, so the same query serves before and after the marks
    // are removed. The sort puts cod_uf ahead of nome.
    const auto fields = [&] {
        return rows(repository, QStringLiteral("SELECT ZARN_CONVERSAO_CAMPO_DESTINO, ZARN_CONVERSAO_CAMPO_DEFAULT, "
                                               "ZARN_CONVERSAO_CONVERTE FROM ZARN_CONVERSAO_CAMPOS WHERE "
                                               "ZARN_CONVERSAO_TABELAS_ID = %1 AND ZARN_CONVERSAO_CAMPO_DESTINO "
                                               "IN ('cod_uf', 'nome') ORDER BY 1")
                                    .arg(tableId));
    };
    // Target names are split at the double bar, and case and blanks around them do not matter:
    // "COD_UF|| nome" reaches cod_uf and nome. The mapped fields are not split but go whole into
    // the mark, giving {<uf||cidade>}.
    WriteFromToDefaults(tableId, QStringLiteral("COD_UF|| nome"), QStringLiteral("uf||cidade"), true, repository);
    EXPECT_EQ(fields(), (QStringList{QStringLiteral("cod_uf|{<uf||cidade>}|S"), QStringLiteral("nome|{<uf||cidade>}|S")}));
    WriteFromToDefaults(tableId, QStringLiteral("COD_UF|| nome"), QStringLiteral("uf||cidade"), false, repository);
    // Both defaults return to NULL. The source query has a nome column, so that field still
    // converts (S); it has no cod_uf, so there is nothing to convert (N).
    EXPECT_EQ(fields(), (QStringList{QStringLiteral("cod_uf|<null>|N"), QStringLiteral("nome|<null>|S")}));
}

// Ticks the items of a check list by name.
void tick(QListWidget *list, const QStringList &names)
{
    // Sets every item, so a name left out is unticked: a second call replaces the first selection
    // and does not add to it. Names must match the item's text exactly.
    for (int i = 0; i < list->count(); ++i)
        list->item(i)->setCheckState(names.contains(list->item(i)->text()) ? Qt::Checked : Qt::Unchecked);
}

// Drives one setting through its life in the settings window: refused saves, running the lookup
// and a failing condition, a good save, and deletion. The repository is read after the save and
// after the deletion to see the setting and the mark on its field.
TEST_F(FromToWindow, theSettingsWindowChecksSavesAndDeletesWithTheDefaults)
{
    buildFieldMap();
    const QString sourceSql = QStringLiteral("SELECT id, nome, uf, cidade FROM clientes");
    // The first list holds the target's tables and the second the source's. They are followed by
    // the engine names, the table being mapped with its source SQL, and its id in the repository.
    TfrmFromToSetting w(nullptr, projectId, {QStringLiteral("clientes")}, {QStringLiteral("clientes")}, sqliteName,
                        sqliteName, QStringLiteral("clientes"), sourceSql, tableId);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    w.btnNovo()->click();
    // The lists are filled as soon as a new setting is begun: three columns of the target table,
    // and the four columns of the source SELECT.
    EXPECT_EQ(w.lstCamposInsert->count(), 3);
    EXPECT_EQ(w.lstCamposMapeados->count(), 4);
    QTest::keyClicks(w.edAlias, QStringLiteral("Estado"));

    // Nothing ticked: the first check stops the save on the mapping tab.
    sink.sink.clear();
    // The save is refused with one message and not a list of all that is missing. The record stays
    // in edit mode, so nothing the user typed is lost.
    w.btnGravar()->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Atenção é obrigatório selecionar ao menos um campo na lista de "
                                                     "Campos para o De/Para")});
    EXPECT_EQ(w.pages->currentIndex(), 2);
    EXPECT_TRUE(w.isEditing());

    tick(w.lstCamposMapeados, {QStringLiteral("uf")});
    w.memoSql->setPlainText(QStringLiteral("SELECT nome, sigla, cod_uf FROM estados"));
    sink.sink.clear();
    // Without a chosen side there is no telling which database the SQL belongs to, so it is not
    // run.
    w.RunLookupSql();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Informe o Tipo de Conexão antes de executar o SQL abaixo.")});
    // Index 2 is the target side, where the table estados exists.
    w.cbTipoConexao->setCurrentIndex(2);
    w.RunLookupSql();
    // Running the SQL also fills the list of return fields, one item for each of its three
    // columns. The items are ticked further down, so the count is fatal.
    ASSERT_EQ(w.lstCamposRetorno->count(), 3);
    EXPECT_FALSE(w.runnerLookup.panel->isHidden());
    ASSERT_NE(w.runnerLookup.grid->model(), nullptr);
    EXPECT_EQ(w.runnerLookup.grid->model()->rowCount(), 4);
    // A condition that cannot run shows its error beside the grid.
    w.pages->setCurrentIndex(2);
    w.pagesDePara->setCurrentIndex(1);
    w.cbTipoConexaoCond->setCurrentIndex(2);
    w.memoSqlCond->setPlainText(QStringLiteral("SELECT sigla FROM tabela_que_falta"));
    // The table does not exist on either side. The panel must open all the same, since that is
    // where the user reads the error.
    w.RunConditionSql();
    EXPECT_FALSE(w.runnerCondition.panel->isHidden());
    EXPECT_TRUE(w.runnerCondition.erros->toPlainText().contains(QStringLiteral("tabela_que_falta")))
        << w.runnerCondition.erros->toPlainText().toStdString();
    // The condition is emptied again, text and side, so that the saves below are about the lookup
    // alone.
    w.memoSqlCond->clear();
    w.cbTipoConexaoCond->setCurrentIndex(0);
    tick(w.lstCamposDePara, {QStringLiteral("sigla")});
    tick(w.lstCamposRetorno, {QStringLiteral("cod_uf")});
    // Two target fields against one returned field, to provoke the check on their number.
    tick(w.lstCamposInsert, {QStringLiteral("cod_uf"), QStringLiteral("nome")});
    sink.sink.clear();
    w.btnGravar()->click();
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Atenção a quantidade de campos selecionados")))
        << messages().join(u'\n').toStdString();
    // One target for one returned field, both cod_uf, now satisfies the checks.
    tick(w.lstCamposInsert, {QStringLiteral("cod_uf")});
    sink.sink.clear();
    sink.sink.queueAnswer(true); // the value-mapping tab is built again
    w.btnGravar()->click();
    EXPECT_FALSE(w.isEditing()) << messages().join(u'\n').toStdString();
    // The flag goes with the question answered above: it records that the value-mapping tab has to
    // be built anew.
    EXPECT_TRUE(w.ReconstroiTabSheet);
    // No filter is needed, as this is the one setting in the new repository. The 2 near the end is
    // the lookup side, equal to the index chosen in the combo.
    EXPECT_EQ(rows(repository, QStringLiteral("SELECT ZARN_FROMTO_SETTINGS_ALIAS, ZARN_FROMTO_SETTINGS_FIELD_T_GT, "
                                              "ZARN_FROMTO_SETTINGS_FIELD_T_DP, ZARN_FROMTO_SETTINGS_FIELD_S_DP, "
                                              "ZARN_FROMTO_SETTINGS_FIELD_S_GT, ZARN_FROMTO_SETTINGS_TP_S_FIND, "
                                              "ZARN_FROMTO_SETTINGS_TP_T_ST FROM ZARN_FROMTO_SETTINGS")),
              QStringList{QStringLiteral("Estado|cod_uf|uf|sigla|cod_uf|2|1")});
    EXPECT_EQ(rows(repository, QStringLiteral("SELECT ZARN_FROMTO_SETTINGS_SQLFD_S FROM ZARN_FROMTO_SETTINGS")),
              QStringList{QStringLiteral("SELECT nome, sigla, cod_uf FROM estados")});
    const QString defaults = QStringLiteral("SELECT ZARN_CONVERSAO_CAMPO_DEFAULT, ZARN_CONVERSAO_CONVERTE FROM "
                                            "ZARN_CONVERSAO_CAMPOS WHERE ZARN_CONVERSAO_CAMPO_DESTINO = 'cod_uf'");
    // The save itself marked the target field: its default names the mapped source field uf, and
    // its convert flag is set.
    EXPECT_EQ(rows(repository, defaults), QStringList{QStringLiteral("{<uf>}|S")});

    // Deleting the setting takes its mark off the field.
    w.cxGridPadrao()->setCurrentIndex(w.DsPadrao()->index(0, 0));
    // The answer is for the question asked before deleting, and the row had to be made current
    // first for the delete to have a setting to work on.
    sink.sink.queueAnswer(true);
    w.btnExcluir()->click();
    EXPECT_EQ(w.DsPadrao()->rowCount(), 0);
    // With the setting gone the default is NULL again, and the flag is N because the source query
    // has no cod_uf column.
    EXPECT_EQ(rows(repository, defaults), QStringList{QStringLiteral("<null>|N")});
}

// Fixes in which tab and sub-tab each field sits, and then that a failed check leads the user
// there. The tabs are moved away before each step, so that a jump can be told from a page that was
// open already.
TEST_F(FromToWindow, theSettingsSubTabsHoldTheirFieldsAndAFailedCheckOpensTheOneOfItsField)
{
    buildFieldMap();
    TfrmFromToSetting w(nullptr, projectId, {QStringLiteral("clientes")}, {QStringLiteral("clientes")}, sqliteName,
                        sqliteName, QStringLiteral("clientes"),
                        QStringLiteral("SELECT id, nome, uf, cidade FROM clientes"), tableId);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    // The tab and sub-tab a field sits in, as the user reads them.
    const auto placeOf = [&w](const QWidget *field) {
        // Goes through the outer tabs first and the two inner ones after, so the path reads from
        // outside in. A field on the first tab is in neither inner widget and gets one part, "&1 -
        // Destino"; the ampersands of the shortcuts stay in the text.
        QStringList place;
        for (QTabWidget *tabs : {w.pages, w.pagesOrigem, w.pagesDePara})
            for (int i = 0; i < tabs->count(); ++i)
                if (tabs->widget(i)->isAncestorOf(field))
                    place << tabs->tabText(i);
        return place.join(QStringLiteral(" > "));
    };
    // The expected place of each field. A field moved to another tab needs its line here changed
    // too.
    const QList<QPair<const QWidget *, QString>> layout{
        {w.lstCamposInsert, "&1 - Destino"},
        {w.cbTipoConexao, "&2 - Origem > &SQL"},
        {w.memoSql, "&2 - Origem > &SQL"},
        {w.lstCamposDePara, "&2 - Origem > &SQL"},
        {w.lstCamposRetorno, "&2 - Origem > &SQL"},
        {w.runnerLookup.panel, "&2 - Origem > &SQL"},
        {w.cbTipoDePara, "&3 - De/Para > De/Para"},
        {w.lstCamposMapeados, "&3 - De/Para > De/Para"},
        {w.edCampoCalculado, "&3 - De/Para > De/Para"},
        {w.cbTipoConexaoCond, "&3 - De/Para > Condição De/Para"},
        {w.cbTipoCondicional, "&3 - De/Para > Condição De/Para"},
        {w.memoSqlCond, "&3 - De/Para > Condição De/Para"},
        {w.lstCamposCond, "&3 - De/Para > Condição De/Para"},
        {w.runnerCondition.panel, "&3 - De/Para > Condição De/Para"}};
    for (const auto &[field, place] : layout)
        EXPECT_EQ(placeOf(field), place) << field->metaObject()->className();

    // New shows the first tabs; a failed check opens the tab and sub-tab of its field.
    w.pages->setCurrentIndex(2);
    w.pagesDePara->setCurrentIndex(1);
    // The third tab and its second sub-tab were opened just before, so the zeros below come from
    // New and not from a window that had not been touched.
    w.btnNovo()->click();
    EXPECT_EQ(w.pages->currentIndex(), 0);
    EXPECT_EQ(w.pagesDePara->currentIndex(), 0);
    QTest::keyClicks(w.edAlias, QStringLiteral("Estado"));
    w.pages->setCurrentIndex(2);
    w.pagesDePara->setCurrentIndex(1);
    // Nothing is ticked in the list of mapped fields, which sits on the first sub-tab, so the save
    // must turn from the condition sub-tab back to it.
    w.btnGravar()->click();
    EXPECT_EQ(w.pages->currentIndex(), 2);
    EXPECT_EQ(w.pagesDePara->currentIndex(), 0);

    // Fills in all that the earlier checks ask for, so that the condition set below is the first
    // thing to fail.
    tick(w.lstCamposMapeados, {QStringLiteral("uf")});
    w.memoSql->setPlainText(QStringLiteral("SELECT nome, sigla, cod_uf FROM estados"));
    w.cbTipoConexao->setCurrentIndex(2);
    w.RunLookupSql();
    tick(w.lstCamposDePara, {QStringLiteral("sigla")});
    tick(w.lstCamposRetorno, {QStringLiteral("cod_uf")});
    tick(w.lstCamposInsert, {QStringLiteral("cod_uf")});
    w.cbTipoCondicional->setCurrentIndex(2); // "Exists" with no side
    // Starts from the first tab, so that both the tab and the sub-tab have to change for the
    // checks below to hold.
    w.pages->setCurrentIndex(0);
    sink.sink.clear();
    w.btnGravar()->click();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Para se utilizar a rotina de condicional é "
                                                     "necessário preencher o tipo de conexão.")});
    EXPECT_EQ(w.pages->currentIndex(), 2);
    EXPECT_EQ(w.pagesDePara->currentIndex(), 1);
    EXPECT_TRUE(w.isEditing());
}

// The SQL editors share one source of completion words. The test follows what it holds as the
// lookup side changes, and then what the editor does on completion, on F9 and on losing the focus.
TEST_F(FromToWindow, theSettingsSqlEditorsOfferTheWordsOfTheLookupSide)
{
    buildFieldMap();
    // The name needs quotes because of its blank, and one column has accented letters. The
    // completion list must still give the table name without quotes.
    exec(source, QStringLiteral("CREATE TABLE \"Pedidos Antigos\" (numero INTEGER, situação TEXT)"));
    TfrmFromToSetting w(nullptr, projectId, {QStringLiteral("clientes"), QStringLiteral("estados")},
                        {QStringLiteral("clientes"), QStringLiteral("Pedidos Antigos")}, sqliteName, sqliteName,
                        QStringLiteral("clientes"), QStringLiteral("SELECT id, nome, uf, cidade FROM clientes"),
                        tableId);
    w.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));
    EXPECT_FALSE(w.cbTipoConexao->toolTip().isEmpty()) << "the hints are set on show";
    w.btnNovo()->click();
    // A shared object, not one of the window's own, so the reference stays good while the window
    // reloads its words.
    TCompletionSource &words = TCompletionSource::sql();
    // Sends the focus-out event straight to the widget. It is handled before sendEvent returns, so
    // the effects can be checked at once and without moving the real focus.
    const auto leave = [](QWidget *widget) {
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(widget, &out);
    };

    // Leaving the side's combo loads that side's tables and the engine's words; the other
    // side's tables go.
    w.pages->setCurrentIndex(1);
    w.cbTipoConexao->setCurrentIndex(2);
    // The choice in the combo alone is not enough for the test: the loading hangs on leaving it.
    leave(w.cbTipoConexao);
    EXPECT_EQ(words.tableNames(), (QStringList{QStringLiteral("clientes"), QStringLiteral("estados")}));
    EXPECT_TRUE(words.words().contains(QStringLiteral("SELECT"), Qt::CaseInsensitive));
    w.cbTipoConexao->setCurrentIndex(1);
    leave(w.cbTipoConexao);
    // Index 1 is the source side, with its own two tables. The list is replaced and not extended,
    // so estados must be gone from the words too.
    EXPECT_EQ(words.tableNames(), (QStringList{QStringLiteral("clientes"), QStringLiteral("Pedidos Antigos")}));
    EXPECT_FALSE(words.words().contains(QStringLiteral("estados")));

    // Completion offers the fields of the tables the lookup SQL names, under their aliases,
    // read on the lookup side.
    w.cbTipoConexao->setCurrentIndex(2);
    leave(w.cbTipoConexao);
    w.memoSql->setPlainText(QStringLiteral("SELECT  FROM estados E"));
    QStringList offered;
    // The two parts stand for "E" and a dot with nothing typed after it. E is the alias given to
    // estados in the SQL above, so the fields of that table are offered, in alphabetical order.
    w.memoSql->lexer()->apis()->updateAutoCompletionList({QStringLiteral("E"), QString()}, offered);
    EXPECT_EQ(offered, (QStringList{QStringLiteral("cod_uf"), QStringLiteral("nome"), QStringLiteral("sigla")}));

    // F9 in the editor runs the SQL; leaving the editor lists its fields again.
    w.memoSql->setPlainText(QStringLiteral("SELECT sigla, cod_uf FROM estados"));
    // The key goes to the editor itself. It has the same effect as running the lookup directly:
    // the panel opens with the four states.
    QTest::keyClick(w.memoSql, Qt::Key_F9);
    EXPECT_FALSE(w.runnerLookup.panel->isHidden());
    ASSERT_NE(w.runnerLookup.grid->model(), nullptr);
    EXPECT_EQ(w.runnerLookup.grid->model()->rowCount(), 4);
    tick(w.lstCamposRetorno, {QStringLiteral("cod_uf")});
    w.memoSql->setPlainText(QStringLiteral("SELECT nome, cod_uf FROM estados"));
    // The text was changed after the tick, so the list still shows the old fields until the editor
    // is left. The two fields of the new SQL then replace them, and cod_uf keeps its tick because
    // its name is in both.
    leave(w.memoSql);
    ASSERT_EQ(w.lstCamposRetorno->count(), 2);
    EXPECT_EQ(w.lstCamposRetorno->item(0)->text(), QStringLiteral("nome"));
    EXPECT_EQ(w.lstCamposRetorno->item(1)->checkState(), Qt::Checked) << "the ticked field stays ticked";
    // Ends the edit begun with New, so that the window is not destroyed with an unsaved record
    // open.
    w.btnCancelar()->click();
}

} // namespace
