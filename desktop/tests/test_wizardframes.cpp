/*
 * Drives the wizard's step frames and their helper windows through their widgets and handlers,
 * then reads the result back from widgets, recorded messages and temporary settings files. Hooks
 * such as chooseFile, nextButton and conversionName are replaced by lambdas, so no dialog opens
 * and the tests can see what was asked for. The chosen engines, the current project, the desktop
 * seams and the run counters are global state, so tests that depend on them reset them first.
 * Connection tests share a fixture with its own settings and key file; the other tests build their
 * own windows.
 */
#include "testsupport/printqstring.h"
#include "catalog/enginecatalog.h"
#include "frames/framedatabaseorigemdestino.h"
#include "frames/frameexecconversao.h"
#include "frames/frameseltabelasconverte.h"
#include "frames/frmauxgetinisettingsctg.h"
#include "datamodule/dmtolvaren.h"
#include "db/connectionfactory.h"
#include "db/connectionfailure.h"
#include "frmauxconsultadados.h"
#include "frmloteexecucao.h"
#include "frmpreviascripts.h"
#include "run/runconversion.h"
#include "settings/inifile.h"
#include "settings/secrets.h"
#include "testsupport/testsupport.h"
#include "wizard/desktopseams.h"
#include "wizard/wizardstate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTest>
#include <QSqlQuery>
#include <QTableView>
#include <QTreeWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Gives each test a fresh connection frame that works on a settings file and a secret key inside a
// temporary folder.
class ConnectionStep : public ::testing::Test
{
protected:
    // The key path is set before the cache is reset, so the next use of the key looks in the
    // temporary folder. The frame is shown because isVisible() is false for each child of a hidden
    // window, which would make the visibility checks meaningless.
    void SetUp() override
    {
        qputenv("TOLVAREN_KEY_FILE", dir.filePath(QStringLiteral("Tolvaren.key")).toUtf8());
        resetSecretKeyCache();
        currentConnections() = CurrentConnections{};
        frame.settingsFile = settings;
        frame.show();
    }
    // Dropping the cached key keeps a key from this temporary folder out of later tests.
    void TearDown() override
    {
        qunsetenv("TOLVAREN_KEY_FILE");
        resetSecretKeyCache();
    }
    // Stands for a choice made by the user: setCurrentIndex() alone does not emit activated, so it
    // is emitted here. A text that is not in the list gives index -1 and clears the choice.
    void choose(QComboBox *box, const QString &text)
    {
        box->setCurrentIndex(box->findText(text));
        emit box->activated(box->currentIndex());
    }
    // A widget inside a disabled group also counts as disabled.
    bool enabled(const char *name) { return frame.field<QWidget>(QLatin1String(name))->isEnabled(); }
    QString text(const char *name) { return frame.fieldText(QLatin1String(name)); }

    // Declared first because the settings path is built from it. Members are destroyed in reverse
    // order, so the frame goes before the settings, the sink and the folder.
    TempDir dir;
    ScopedRecordingSink sink;
    SettingsFile settings{dir.filePath(QStringLiteral("Tolvaren.cfg"))};
    TfrmFrameDataBaseOrigemDestino frame;
};

} // namespace

// Walks one frame through several kinds in turn, so each block also starts from what the block
// before it left behind.
TEST_F(ConnectionStep, KindsDefaultsAndVersionRules)
{
    // The two sides offer different lists: fewer kinds can be a target than a source.
    ASSERT_EQ(frame.cbbTipoBase->count(), 16);
    ASSERT_EQ(frame.cbbFonteBasesDest->count(), 13);
    EXPECT_EQ(frame.cbbTipoBase->currentText(), QStringLiteral("Firebird"));
    EXPECT_EQ(text("cbbCharSet"), QStringLiteral("ISO8859_1"));
    EXPECT_EQ(text("cbbDialeto"), QStringLiteral("3"));
    EXPECT_EQ(text("edtServerAddressCouchDBOrg"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(text("edtServerAddressCouchDBDest"), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(frame.field<QLineEdit>(QStringLiteral("edtSenha"))->echoMode(), QLineEdit::Password);

    // PostgreSQL shows its versions on the target side only.
    choose(frame.cbbTipoBase, QStringLiteral("PostgreSQL"));
    EXPECT_FALSE(frame.CbVersaoOrig->isVisible());
    choose(frame.cbbFonteBasesDest, QStringLiteral("PostgreSQL"));
    EXPECT_TRUE(frame.CbVersaoDest->isVisible());
    // The first version is preselected when the list appears.
    EXPECT_EQ(frame.CbVersaoDest->currentText(), QStringLiteral("8.*"));

    // Firebird's client library: shown from 3.0, a path naming fbclient.dll in any case kept.
    choose(frame.cbbTipoBase, QStringLiteral("Firebird"));
    auto *client = frame.field<QLineEdit>(QStringLiteral("edtClientFbOr"));
    // The mixed case is deliberate: the file name has to be recognised whatever its case.
    client->setText(QStringLiteral("/opt/fb/FbClient.DLL"));
    choose(frame.CbVersaoOrig, QStringLiteral("3.0"));
    EXPECT_TRUE(client->isVisible());
    EXPECT_EQ(client->text(), QStringLiteral("/opt/fb/FbClient.DLL"));
    // This path holds "fbclient" but not "fbclient.dll", so choosing 4.0 replaces it with the
    // default name.
    client->setText(QStringLiteral("/usr/lib/libfbclient.so"));
    choose(frame.CbVersaoOrig, QStringLiteral("4.0"));
    EXPECT_EQ(client->text(), QStringLiteral("fbclient.dll"));
    // For 2.5 the field is only hidden: "x" names no fbclient.dll either, yet it is left as it is.
    client->setText(QStringLiteral("x"));
    choose(frame.CbVersaoOrig, QStringLiteral("2.5"));
    EXPECT_FALSE(client->isVisible());
    EXPECT_EQ(client->text(), QStringLiteral("x"));

    // Access: ACCDB hides the system-database group and enables the database password.
    choose(frame.cbbFonteBasesDest, QStringLiteral("Access"));
    // The target's version box is reused by kind: for Access it holds the file format, and the
    // format decides which password fields apply.
    choose(frame.CbVersaoDest, QStringLiteral("ACCDB"));
    EXPECT_FALSE(frame.field<QWidget>(QStringLiteral("edtSystemDatabaseAccessDst"))->isVisible());
    EXPECT_TRUE(enabled("edtSenhaAccessDst"));
    choose(frame.CbVersaoDest, QStringLiteral("MDB"));
    EXPECT_TRUE(frame.field<QWidget>(QStringLiteral("edtSystemDatabaseAccessDst"))->isVisible());
}

TEST_F(ConnectionStep, FieldRulesAndCancelledBrowse)
{
    choose(frame.cbbTipoBase, QStringLiteral("CouchDB"));
    // The blank box starts out checked, so the user field is locked until it is cleared.
    EXPECT_FALSE(enabled("edtUserNameCouchDBOrg"));
    // setChecked() emits toggled but not clicked, so the rule has to follow the state of the box
    // and not only a mouse click.
    frame.field<QCheckBox>(QStringLiteral("chkUserPassCouchDBBlankOrg"))->setChecked(false);
    EXPECT_TRUE(enabled("edtUserNameCouchDBOrg"));
    frame.field<QLineEdit>(QStringLiteral("edtUserNameCouchDBOrg"))->setText(QStringLiteral("admin"));
    frame.field<QCheckBox>(QStringLiteral("chkUserPassCouchDBBlankOrg"))->setChecked(true);
    EXPECT_EQ(text("edtUserNameCouchDBOrg"), QString()) << "checking the box empties the fields";

    choose(frame.cbbTipoBase, QStringLiteral("SQLServer"));
    frame.field<QRadioButton>(QStringLiteral("WindowsAutenticOr"))->setChecked(true);
    EXPECT_FALSE(enabled("edtSQLServOrtUser"));
    frame.field<QRadioButton>(QStringLiteral("SQLAutenticOr"))->setChecked(true);
    EXPECT_TRUE(enabled("edtSQLServOrtUser"));

    choose(frame.cbbTipoBase, QStringLiteral("Oracle"));
    // The direct mode opens the server field and also changes what the neighbouring label asks
    // for.
    frame.field<QRadioButton>(QStringLiteral("rbDirectOraSrc"))->setChecked(true);
    EXPECT_TRUE(enabled("edtServerOraOrg"));
    EXPECT_EQ(frame.field<QLabel>(QStringLiteral("lbledtServOraOrg"))->text(), QStringLiteral("Service Name"));

    // A cancelled dialog leaves the field; a chosen file replaces it.
    choose(frame.cbbTipoBase, QStringLiteral("SQLite"));
    frame.field<QLineEdit>(QStringLiteral("edtSQLiteFileOrg"))->setText(QStringLiteral("antes.db"));
    QString asked;
    // Stands in for the file dialog: an empty result means cancelled, and the filter is kept to
    // show which file types were offered.
    frame.chooseFile = [&](const QString &title, const QString &filter) {
        asked = filter;
        return QString();
    };
    frame.field<QPushButton>(QStringLiteral("btnCaminhoSQLiteOrg"))->click();
    EXPECT_EQ(text("edtSQLiteFileOrg"), QStringLiteral("antes.db"));
    EXPECT_TRUE(asked.startsWith(QStringLiteral("Todos SQLite DataBases"))) << asked.toStdString();
    frame.chooseFile = [](const QString &, const QString &) { return QStringLiteral("/dados/novo.db"); };
    frame.field<QPushButton>(QStringLiteral("btnCaminhoSQLiteOrg"))->click();
    EXPECT_EQ(text("edtSQLiteFileOrg"), QStringLiteral("/dados/novo.db"));
    // Turns "label|mask" pairs into Qt's "label (mask)" joined by ";;". A label that already shows
    // its mask keeps it, so "(*.MDB)" appears twice.
    EXPECT_EQ(qtFileFilter(QStringLiteral("Arquivo Access (*.MDB)|*.MDB|Todos|*.*")),
              QStringLiteral("Arquivo Access (*.MDB) (*.MDB);;Todos (*.*)"));
}

// Writes a section, loads it into the panel and reads the panel back; the two must match field by
// field. Some fields change meaning by kind: Dialeto holds "3" for Firebird, the port "33306" for
// MySQL and the delimiter "|" for CSV.
TEST_F(ConnectionStep, StoredSectionsRoundTripByKind)
{
    // Each row: a section as another session saved it, and what the panel then saves again.
    struct Case
    {
        TTypeConnection side;
        // The quote, double quote and backslash in the first row's password check that such
        // characters survive storing and loading.
        IniConnection stored;
    } cases[] = {
        {tcOrigem, {"Firebird", "srv", "/d/a b.fdb", "SYSDBA", "p'\"\\", "UTF8", "3", "False", "3.0", "/lib/fbclient.dll"}},
        {tcDestino, {"MySQL", "db.local", "vendas", "root", "s3nha", "", "33306", "False", "8", ""}},
        {tcDestino, {"PostgreSQL", "pg", "base", "u", "pw", "LATIN1", "5433", "False", "12", ""}},
        {tcOrigem, {"PostgreSQL", "pg", "base", "u", "pw", "", "5432", "False", "", ""}},
        {tcDestino, {"CSV", "", "/saida", "", "", "", "|", "True", "", ""}},
        {tcOrigem, {"CouchDB", "10.0.0.2", "docs", "adm", "pw", "https", "6984", "True", "", ""}},
        {tcOrigem, {"CouchDB", "10.0.0.2", "docs", "", "", "http", "5984", "False", "", ""}},
        {tcOrigem, {"Access", "/d/system.mdw", "/d/base.mdb", "admin", "sys", "", "", "True", "MDB", ""}},
        {tcDestino, {"SQLServer", "sql", "b", "", "", "", "", "True", "2019", ""}},
        {tcDestino, {"Oracle", "ora", "XE", "scott", "tiger", "Normal", "1522", "True", "19", ""}},
        {tcDestino, {"HFSQL", "h", "d", "u", "p", "Normal", "4901", "False", "", ""}},
    };
    // Raised before use, so the first row is project 41. The checks after the loop rely on this
    // numbering: 45 is the CSV row, 48 Access and 51 HFSQL. A row inserted above them shifts these
    // numbers.
    int project = 40;
    for (const Case &c : cases) {
        ++project;
        const QString section = c.side == tcOrigem ? sourceSection(project) : targetSection(project);
        settings.SetIni(section, c.stored);
        frame.CarregaValoresOrigDestDataBase(project, c.side);
        const IniConnection again = frame.panelValues(c.side, false);
        // Lists the fields as texts, so a mismatch prints both rows and shows which value differs.
        const auto row = [](const IniConnection &v) {
            return QStringList{v.DriverName, v.Host,    v.Database, v.User_Name,    v.Password,
                               v.CharSet,    v.Dialeto, v.WindowsAuthentication, v.DriverVersao, v.ClientLibrary};
        };
        EXPECT_EQ(row(again), row(c.stored)) << c.stored.DriverName.toStdString();
        // Loading a section also makes its kind the current engine of that side.
        EXPECT_EQ(c.side == tcOrigem ? currentConnections().SourceEngineName : currentConnections().TargetEngineName,
                  c.stored.DriverName);
    }
    // The CouchDB flag is the inverted one: "False" checks the blank box.
    EXPECT_TRUE(frame.field<QCheckBox>(QStringLiteral("chkUserPassCouchDBBlankOrg"))->isChecked());
    // Access with a system database: the database password stays empty and disabled.
    frame.CarregaValoresOrigDestDataBase(48, tcOrigem);
    // The row's "sys" is the system database's password, so it belongs in the field checked next
    // and not in this one.
    EXPECT_FALSE(enabled("edtSenhaAccessOrg"));
    EXPECT_EQ(text("edtSenhaAccessSystemOr"), QStringLiteral("sys"));
    // A project without sections empties the side and keeps the kind; the delimiter stays.
    frame.CarregaValoresOrigDestDataBase(45, tcDestino);
    // Project 45 is loaded first to give the fields something to lose: "/saida" must go, while "|"
    // must stay.
    frame.CarregaValoresOrigDestDataBase(999, tcDestino);
    EXPECT_EQ(frame.cbbFonteBasesDest->currentText(), QStringLiteral("CSV"));
    EXPECT_EQ(text("edtDirectoryCSVDest"), QString());
    EXPECT_EQ(text("edtDeliminatadorDest"), QStringLiteral("|"));
    // The HFSQL test stores no character set.
    frame.CarregaValoresOrigDestDataBase(51, tcDestino);
    // The flag asks for the values used by a connection test. With false, the loop above got
    // "Normal" back for this same row.
    EXPECT_EQ(frame.panelValues(tcDestino, true).CharSet, QString());
}

// Both sides share project 5 but have separate sections, so a saved target cannot hide a source
// that was saved by mistake.
TEST_F(ConnectionStep, TestSavesTheSectionFailedConnectDoesNot)
{
    currentConnections().CurrentProjectId = 5;
    const QString db = dir.filePath(QStringLiteral("base teste.db"));
    // The temporary QFile creates the file and closes it at the end of the statement, before the
    // frame opens the path.
    QFile(db).open(QIODevice::WriteOnly); // an empty file is an empty database
    choose(frame.cbbFonteBasesDest, QStringLiteral("SQLite"));
    frame.field<QLineEdit>(QStringLiteral("edtSQLiteFileDest"))->setText(db);
    frame.btnTestDest->click();
    ASSERT_FALSE(sink.sink.entries().isEmpty());
    EXPECT_EQ(sink.sink.entries().last().text, QStringLiteral("Teste Realizado Com Sucesso."));
    EXPECT_FALSE(frame.isTargetConnected()) << "a test leaves the side disconnected";
    // Reads the file anew, so the value must have reached the disk and not only the frame's
    // settings object.
    IniFile cfg(settings.path());
    EXPECT_EQ(cfg.readString(targetSection(5), QStringLiteral("Database")), db);

    // A failed Conectar: nothing saved, the side stays unlocked.
    choose(frame.cbbTipoBase, QStringLiteral("Firebird"));
    frame.field<QLineEdit>(QStringLiteral("edtDataBase"))->setText(dir.filePath(QStringLiteral("nao existe.fdb")));
    frame.btnConectar->click();
    EXPECT_FALSE(frame.isSourceConnected());
    EXPECT_EQ(frame.btnConectar->text(), QStringLiteral("&Conectar"));
    EXPECT_TRUE(frame.cbbTipoBase->isEnabled());
    // The target section from the test above is already in the file, so the check is for the
    // source section and not for the whole file.
    EXPECT_FALSE(IniFile(settings.path()).sectionExists(sourceSection(5)));
    EXPECT_EQ(currentConnections().SourceEngineName, QStringLiteral("Firebird")) << "the kind stays chosen";

    // Conectar and Desconectar: locked while connected, unlocked after.
    frame.btnConectDest->click();
    // One button does both jobs: this click connected, and the next click on it disconnects. The
    // ASSERT stops here if it did not, since the checks below would then mean something else.
    ASSERT_TRUE(frame.isTargetConnected());
    EXPECT_FALSE(frame.cbbFonteBasesDest->isEnabled());
    EXPECT_TRUE(frame.field<QLineEdit>(QStringLiteral("edtSQLiteFileDest"))->isReadOnly());
    EXPECT_FALSE(frame.btnCarregarConexoesDest->isEnabled());
    frame.btnConectDest->click();
    EXPECT_FALSE(frame.isTargetConnected());
    EXPECT_TRUE(frame.cbbFonteBasesDest->isEnabled());
    EXPECT_FALSE(frame.field<QLineEdit>(QStringLiteral("edtSQLiteFileDest"))->isReadOnly());
    // A disconnect clears the engine name, whereas the failed connect above kept it.
    EXPECT_EQ(currentConnections().TargetEngineName, QString());
}

TEST_F(ConnectionStep, AMissingSqliteFileFailsTestAndConnectOnBothSides)
{
    currentConnections().CurrentProjectId = 6;
    const QString missing = dir.filePath(QStringLiteral("Conversão Ação.db"));
    choose(frame.cbbTipoBase, QStringLiteral("SQLite"));
    frame.field<QLineEdit>(QStringLiteral("edtSQLiteFileOrg"))->setText(missing);
    choose(frame.cbbFonteBasesDest, QStringLiteral("SQLite"));
    frame.field<QLineEdit>(QStringLiteral("edtSQLiteFileDest"))->setText(missing);
    // The path has a blank and accented letters, and it must appear unchanged in the message.
    const QString reason = QStringLiteral("O arquivo SQLite \"%1\" não existe.").arg(missing);
    // Testing and connecting on both sides must give the same single message, so a check made in
    // only one of these paths is not enough.
    for (QPushButton *button :
         {frame.btnTestar, frame.btnConectar, frame.btnTestDest, frame.btnConectDest}) {
        sink.sink.clear();
        button->click();
        ASSERT_EQ(sink.sink.entries().size(), 1) << button->objectName().toStdString();
        // The message separates its lines with CR: first the header for the kind, then the reason.
        // value() gives an empty text for an absent line, so the comparison fails instead of
        // crashing.
        const QStringList lines = sink.sink.entries().first().text.split(QLatin1Char('\r'));
        EXPECT_EQ(lines.value(0), connectionFailureHeader(tcSQLite));
        EXPECT_EQ(lines.value(1), reason) << button->objectName().toStdString();
    }
    EXPECT_FALSE(frame.isSourceConnected());
    EXPECT_FALSE(frame.isTargetConnected());
    // Opening a missing SQLite file normally creates it, so its existence has to be checked before
    // the database is opened.
    EXPECT_FALSE(QFile::exists(missing)) << "no file is made";
    EXPECT_FALSE(QFile::exists(settings.path())) << "nothing saved";
}

TEST_F(ConnectionStep, PickerListsOneSideAndMasksThePassword)
{
    settings.SetIni(sourceSection(7), {"PostgreSQL", "h", "b", "u", "segredo", "", "5432", "False", "", ""});
    // Has the same project number as the source above. It must not appear, because the picker is
    // opened for the source side.
    settings.SetIni(targetSection(7), {"MySQL", "m", "b", "u", "x", "", "3306", "False", "8", ""});
    settings.SetIni(sourceSection(1000), {"SQLite", "", "/a.db", "", "", "", "", "False", "", ""});
    settings.SetIni(sourceSection(101), {"SQLite", "", "/b.db", "", "", "", "", "False", "", ""});
    settings.SetIni(sourceSection(55), {"SQLite", "", "/c.db", "", "", "", "", "False", "", ""});
    TfrmAuxGetIniSettingScTg picker(&frame, QStringLiteral("Org"), settings);
    // An empty name marks a project that no longer exists, and its saved connection is left out of
    // the list.
    picker.conversionName = [](int id) {
        return id == 55 ? QString() : QStringLiteral("Projeto-%1").arg(id); // 55 was deleted
    };
    EXPECT_EQ(picker.windowTitle(), QStringLiteral("Carregar Configurações Conexão [Origem]"));
    picker.ListSavedConnections();
    QStringList entries;
    for (int i = 0; i < picker.lstConexoes->count(); ++i)
        entries << picker.lstConexoes->item(i)->text();
    // Numbers are padded to three digits and sorted as text, so "1000" comes before "101": their
    // third characters are 0 and 1.
    EXPECT_EQ(entries, (QStringList{"007 - Projeto-7", "1000 - Projeto-1000", "101 - Projeto-101"}));
    picker.lstConexoes->setCurrentRow(0);
    // Selecting a row from code is not a click, so the handler that fills the fields is called
    // directly.
    picker.lstConexoesClick();
    EXPECT_EQ(picker.FConversaoId, 7);
    EXPECT_EQ(picker.edtDriver->text(), QStringLiteral("PostgreSQL"));
    EXPECT_EQ(picker.edtPassword->echoMode(), QLineEdit::Password);
    // The saved password may be in the field, but what is painted must not contain it.
    EXPECT_EQ(picker.edtPassword->displayText().contains(QStringLiteral("segredo")), false);

    // Looking at a saved CSV target leaves the current target's folder alone.
    settings.SetIni(targetSection(8), {"CSV", "", "/outra", "", "", "", ";", "False", "", ""});
    // A value different from the saved "/outra", so an overwrite would be visible.
    currentConnections().TargetFileFolder = QStringLiteral("/atual");
    TfrmAuxGetIniSettingScTg targets(&frame, QStringLiteral("Dest"), settings);
    targets.conversionName = [](int id) { return QStringLiteral("P%1").arg(id); };
    targets.ShowSavedConnection(8, true);
    EXPECT_EQ(targets.edtBanco->text(), QStringLiteral("/outra"));
    EXPECT_EQ(currentConnections().TargetFileFolder, QStringLiteral("/atual"));
}

TEST(TableChoiceStep, MovesSearchAndNextButton)
{
    currentConnections() = CurrentConnections{};
    QPushButton next;
    TfrmFrameSelTabelasConverte frame;
    frame.nextButton = [&] { return &next; };
    // One table per line, as name and id in brackets, each line ended by CR.
    frame.verifiedTables = [] { return QStringLiteral("A(1)\rB(2)\rC(3)\rD(4)\rE(5)\rF(6)\rG(7)\r"); };
    frame.show();
    frame.fillConverte();
    // Starts from an empty list: the next button must be disabled while nothing is chosen.
    frame.btnRemoveAll->click();
    EXPECT_EQ(frame.lstBoxTablesConverte->count(), 0);
    EXPECT_FALSE(next.isEnabled());
    // Items 2, 5 and 7 of "Não Converte" arrive as 7, 5, 2.
    frame.lstBoxTablesNacConverte->clearSelection();
    // Rows count from 0, so these are B(2), E(5) and G(7). They are moved from the bottom up,
    // which is why they arrive in reverse.
    for (int row : {1, 4, 6})
        frame.lstBoxTablesNacConverte->item(row)->setSelected(true);
    frame.btnSeleciona->click();
    EXPECT_EQ(frame.converteLines(), (QStringList{"G(7)", "E(5)", "B(2)"}));
    EXPECT_TRUE(next.isEnabled());
    // A, C, D and F are left. The selection stays on the lowest row taken, row 1, which now holds
    // C(3).
    EXPECT_EQ(frame.lstBoxTablesNacConverte->currentRow(), 1);
    EXPECT_EQ(frame.lstBoxTablesNacConverte->currentItem()->text(), QStringLiteral("C(3)"));

    // The search starts after the first item and ends with it.
    frame.edtLocTableConverte->setText(QStringLiteral("g"));
    // The list is G, E, B. Searching from the second item on finds "g" only after coming round to
    // the first, and upper or lower case makes no difference.
    EXPECT_EQ(frame.lstBoxTablesConverte->currentItem()->text(), QStringLiteral("G(7)"));
    frame.edtLocTableConverte->setText(QStringLiteral("e"));
    EXPECT_EQ(frame.lstBoxTablesConverte->currentItem()->text(), QStringLiteral("E(5)"));

    // The data view and the preview by the target; a CouchDB target opens nothing.
    QStringList opened;
    frame.openDataView = [&](const QString &line) { opened << QStringLiteral("view ") + line; };
    frame.openPreview = [&](const QString &line) { opened << QStringLiteral("preview ") + line; };
    frame.openWorkbook = [&](const QString &path) { opened << QStringLiteral("open ") + path; };
    // Selects B(2), the line that each command below works on.
    frame.lstBoxTablesConverte->setCurrentRow(2, QItemSelectionModel::ClearAndSelect);
    currentConnections().TargetEngineName = QStringLiteral("PostgreSQL");
    frame.Visualizardadostabela1Click();
    frame.PrviaScript1Click();
    currentConnections().TargetEngineName = QStringLiteral("Excel");
    currentConnections().TargetFileFolder = QStringLiteral("/saida");
    frame.Visualizardadostabela1Click();
    currentConnections().TargetEngineName = QStringLiteral("CouchDB");
    frame.PrviaScript1Click();
    // Database targets receive the whole line "B(2)". Excel opens a path made of the target folder
    // and the bare name, "/saida/B". The CouchDB call adds no entry.
    EXPECT_EQ(opened, (QStringList{"view B(2)", "preview B(2)", "open /saida/B"}));
}

// Compares pixels with an ordinary list, because item texts alone cannot show whether a name was
// painted twice.
TEST(TableChoiceStep, ItemsShowTheNameOnceWithoutTheId)
{
    currentConnections() = CurrentConnections{};
    TfrmFrameSelTabelasConverte frame;
    frame.resize(700, 300);
    frame.show();
    QListWidget *list = frame.lstBoxTablesConverte;
    list->addItem(QStringLiteral("CLIENTE(12)"));
    list->addItem(QStringLiteral("Pedido Itens (7)"));
    // A current or selected row would be painted differently from the plain list.
    list->setCurrentItem(nullptr);
    list->clearSelection();

    // What a plain list shows for the bare names, in the same size, font and colours.
    QListWidget plain;
    plain.setFont(list->font());
    plain.setPalette(list->palette());
    plain.resize(list->size());
    plain.addItem(QStringLiteral("CLIENTE"));
    // Keeps the trailing blank: only "(7)" is hidden, and the blank before it remains.
    plain.addItem(QStringLiteral("Pedido Itens "));
    plain.show();
    // Rows of different widths would give images that can never be equal.
    ASSERT_EQ(plain.viewport()->size(), list->viewport()->size());

    // Grabs only the rectangle of one row, so scroll bars and neighbouring rows do not take part.
    const auto row = [](QListWidget *l, int i) {
        return l->viewport()->grab(l->visualItemRect(l->item(i))).toImage();
    };
    for (int i : {0, 1}) {
        EXPECT_EQ(row(list, i), row(&plain, i))
            << list->item(i)->text().toStdString() << ": drawn once, the id hidden";
    }

    // The highlighted item shows its id after the name; its text is kept whole.
    list->item(0)->setSelected(true);
    plain.item(0)->setSelected(true);
    // Both rows are selected, so the highlight itself is the same and the id makes the difference.
    EXPECT_NE(row(list, 0), row(&plain, 0));
    EXPECT_EQ(frame.converteLines(), (QStringList{"CLIENTE(12)", "Pedido Itens (7)"}));
}

TEST(BatchWindow, CutsInProjectOrderAndWarns)
{
    ScopedRecordingSink sink;
    // The first list holds the chosen tables in any order, the second the project's tables. The
    // chosen ones are sorted by the second list, so C, A, D becomes A, C, D.
    TfrmLoteExecucao window(nullptr, {"C(3)", "A(1)", "D(4)"}, {"A(1)", "B(2)", "C(3)", "D(4)", "E(5)"});
    EXPECT_EQ(window.FListTabelasConverter, (QStringList{"A(1)", "C(3)", "D(4)"}));
    window.btnExecutarLote->click();
    EXPECT_EQ(sink.sink.entries().last().text, QStringLiteral("Não à lotes gerados."));
    // Four per batch is more than the three tables chosen, so the window only warns and Tag stays
    // 0.
    window.spinEditQtdTablesLote->setValue(4);
    window.btnGerarLote->click();
    EXPECT_TRUE(sink.sink.entries().last().text.startsWith(QStringLiteral("Atenção a quantidade de tabelas por lote")));
    EXPECT_EQ(window.Tag, 0);
    window.spinEditQtdTablesLote->setValue(2);
    window.btnGerarLote->click();
    // 3 tables by 2: two batches of one table, the last also taking the one left over.
    ASSERT_EQ(window.cdsLote.size(), 2);
    // 3 / 2 is 1 in whole numbers, and the remainder of one goes to the last batch: A alone, then
    // C and D.
    EXPECT_EQ(window.cdsLote.first().LOTE, QStringLiteral("Lote 1"));
    EXPECT_EQ(window.cdsLote.first().tables, QStringList{"A(1)"});
    EXPECT_EQ(window.cdsLote.last().tables, (QStringList{"C(3)", "D(4)"}));
    EXPECT_EQ(window.Tag, 2);
    window.btnExecutarLote->click();
    // Tag tells the caller how the window was left: 2 once batches exist, 1 once they are to be
    // run.
    EXPECT_EQ(window.Tag, 1);
    // The second batch's node has one child for each of its tables, C and D.
    EXPECT_EQ(window.gridThread->topLevelItem(1)->childCount(), 2);
}

TEST(ExecutionStep, OptionsLimitsBulkRefusalAndSavedLog)
{
    ScopedRecordingSink sink;
    TempDir dir;
    currentConnections() = CurrentConnections{};
    TfrmFrameExecConversao frame;
    // The largest value of a 32-bit int, so the box sets no lower limit of its own.
    EXPECT_EQ(frame.SpintNumMaxErros->maximum(), 2147483647);
    EXPECT_EQ(frame.SpindComitarReg->maximum(), 2147483647);
    EXPECT_EQ(frame.SpindComitarReg->value(), 500);
    EXPECT_TRUE(frame.chkAbortScriptErro->isChecked());

    // The two boxes exclude each other: checking either one clears the other, as the next clicks
    // show in both directions.
    frame.chkIgnoraCache->click();
    frame.chboxProgresso->click();
    EXPECT_FALSE(frame.chkIgnoraCache->isChecked()) << "the progress bar needs the count";
    frame.chkIgnoraCache->click();
    EXPECT_FALSE(frame.chboxProgresso->isChecked());

    // Access is not among the targets named in the message, so the command must refuse and only
    // write to the log.
    currentConnections().TargetEngineName = QStringLiteral("Access");
    qobject_cast<QAction *>(frame.control(QStringLiteral("mmBulkInsert")))->trigger();
    EXPECT_TRUE(frame.cxMemLogs->toPlainText().endsWith(
        QStringLiteral("ATENÇÃO\nRotina Bulk Insert Disponível Somente para a Base de Destino "
                       "Firebird/SQLServer/PostgreSQL/MySql/Oracle...")));
    EXPECT_EQ(frame.runsKept(), 0);

    // The name has no extension, so the file read back below is "log.txt".
    frame.chooseSaveFile = [&] { return dir.filePath(QStringLiteral("log")); };
    frame.SalvarLogsdeExecues1Click();
    QFile saved(dir.filePath(QStringLiteral("log.txt")));
    // readAll() on an unopened file would give an empty text and a misleading failure.
    ASSERT_TRUE(saved.open(QIODevice::ReadOnly));
    EXPECT_TRUE(QString::fromUtf8(saved.readAll()).startsWith(QStringLiteral("Log´s das Execuções")));
    EXPECT_EQ(sink.sink.entries().last().text, QStringLiteral("Salvo com sucesso."));

    // The display counts on the monotonic clock from the table's start.
    RunTableStartTick = RunMonotonicMilliseconds() - 60'000;
    // 120 rows over the 60 seconds set above give 2 rows per second.
    RunRowsProcessed = 120;
    // Called directly, so the test need not wait for a real timer tick.
    frame.Timer1Timer();
    EXPECT_EQ(frame.lblTempo->text(), QStringLiteral("Tempo: 00:01:00"));
    EXPECT_EQ(frame.lblRegistrosPorSeg->text(), QStringLiteral("Registros por Segundo: 2"));
    // The counter is global, so a later test would otherwise start with these 120 rows.
    RunRowsProcessed = 0;
}

TEST(ExecutionStep, WindowsSayWhenTheirPieceIsNotThere)
{
    ScopedRecordingSink sink;
    // Empty seams mean that no window has been registered, which is what the first half of the
    // test needs.
    desktopSeams() = DesktopSeams{};
    currentConnections() = CurrentConnections{};
    currentConnections().CurrentProjectId = 31;
    TfrmFrameExecConversao frame;
    int settings = 0;
    // Reads the local variable at each call, so the test can change the count later without
    // replacing the hook.
    frame.fromToSettingsCount = [&](int project) {
        EXPECT_EQ(project, 31);
        return settings;
    };
    const auto action = [&](const char *name) {
        return qobject_cast<QAction *>(frame.control(QLatin1String(name)));
    };
    const QList<std::function<void()>> commands{
        [&] { frame.btnManutVarExec->click(); },
        [&] { action("VariveisdeEntradaExecConv1")->trigger(); },
        [&] { action("DePara1")->trigger(); },
        [&] { action("Depara2")->trigger(); },
    };
    // Not 0, so the value-mapping commands get past their check for settings and reach the missing
    // window.
    settings = 2; // settings exist, the window does not
    for (const auto &command : commands) {
        sink.sink.clear();
        command();
        ASSERT_EQ(sink.sink.entries().size(), 1);
        EXPECT_EQ(sink.sink.entries().first().kind, MessageSink::Kind::Information);
        EXPECT_EQ(sink.sink.entries().first().text,
                  QStringLiteral("Esta janela ainda não está disponível neste programa."));
    }

    QStringList opened;
    // Set after the frame was built and used, so the frame has to look the seams up at each
    // command and not keep a copy.
    desktopSeams().showVariablesForm = [&](QWidget *, int project) {
        opened << QStringLiteral("formulário %1").arg(project);
    };
    desktopSeams().showVariablesRegister = [&](QWidget *, int project) {
        opened << QStringLiteral("cadastro %1").arg(project);
    };
    desktopSeams().showFromTo = [&](QWidget *, int project) {
        opened << QStringLiteral("de/para %1").arg(project);
    };
    sink.sink.clear();
    for (const auto &command : commands)
        command();
    // Both value-mapping actions lead to the same window, hence four entries from three seams.
    EXPECT_EQ(opened, (QStringList{"formulário 31", "cadastro 31", "de/para 31", "de/para 31"}));
    EXPECT_TRUE(sink.sink.entries().isEmpty());
    // Without value-mapping settings the entry says so.
    settings = 0;
    action("DePara1")->trigger();
    ASSERT_EQ(sink.sink.entries().size(), 1);
    EXPECT_EQ(sink.sink.entries().first().text,
              QStringLiteral(
                  "Atenção não existem configurações de De/Para para ser realizado a manutenção."));
    // Still the four from before: with no settings, the message replaces the window.
    EXPECT_EQ(opened.size(), 4);
    // The lambdas hold references to this test's local list, so they must not outlive it.
    desktopSeams() = DesktopSeams{};
}

TEST(PreviewWindow, CaptionFromTheTableLine)
{
    TfrmPreviaScripts window(nullptr, QStringLiteral("CLIENTES(12)"), 3);
    // The caption takes the name from the table line and drops the id in brackets.
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Preview Scripts Table CLIENTES"));
    EXPECT_EQ(window.SpEditFisrtPrevia->value(), 10);
}

TEST(DataViewWindow, FirstRowsCountAndCaption)
{
    ScopedRecordingSink sink;
    TempDir dir;
    const QString path = dir.filePath(QStringLiteral("dados.db"));
    {
        // Builds the database over its own connection, which is removed again before the window's
        // connection opens the same file.
        QSqlDatabase s = openSqlite(path);
        QSqlQuery q(s);
        ASSERT_TRUE(q.exec(QStringLiteral("CREATE TABLE CLIENTES (id INTEGER, nome TEXT)")));
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO CLIENTES VALUES (1, 'a'), (2, 'b'), (3, NULL)")));
        // Releases the statement, so it does not keep the connection busy while it is removed.
        q.finish();
        removeConnection(s);
    }
    ConnectionArguments a;
    a.kind = tcSQLite;
    a.database = path;
    // Opened under the fixed name of the source connection, by which it is looked up again at the
    // end.
    openDescribedConnection(describeConnection(a), TDMTolvaren::ZConnectionOrigem);
    currentConnections() = CurrentConnections{};
    // The inner block destroys the window and its model before the connection they read from is
    // closed.
    currentConnections().SourceEngineName = QStringLiteral("SQLite");
    {
        TfrmAuxConsultaDados window(nullptr, tcOrigem, QStringLiteral("CLIENTES (1200)"));
        EXPECT_EQ(window.windowTitle(), QStringLiteral("Consulta Dados Tabela CLIENTES"));
        ASSERT_NE(window.cxGridConsultaDados->model(), nullptr);
        // The row with a NULL name counts like any other.
        EXPECT_EQ(window.cxGridConsultaDados->model()->rowCount(), 3);
        // Takes effect only with the refresh below, which then shows two of the three rows.
        window.rxFirst->setValue(2);
        window.btnAtualizarConsult->click();
        EXPECT_EQ(window.cxGridConsultaDados->model()->rowCount(), 2);
        window.brnGetRecord->click();
        // Counts the whole table, so it says 3 although the grid is limited to 2 rows. The 1200 in
        // the table line is not used as a count.
        EXPECT_EQ(window.brnGetRecord->text(), QStringLiteral("3 Registros"));
    }
    // Passing false fetches the connection without opening it if it is closed.
    QSqlDatabase::database(TDMTolvaren::ZConnectionOrigem, false).close();
}
