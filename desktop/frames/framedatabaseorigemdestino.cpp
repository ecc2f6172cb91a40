/*
 * Lets the user choose, test, open and close a source and a target database, with one set of code
 * for both sides steered by a source flag. Tables of panel and field specifications drive
 * buildSide, and the object names given there are how the other methods find a field, so they must
 * be unique within the frame. Choosing a kind shows its panel, and choosing a version adapts it.
 * panelValues gathers the fields into an IniConnection, which connectSideNow probes, opens and
 * saves; loadSide fills the same fields back from the settings.
 */
#include "framedatabaseorigemdestino.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "db/clientlibraries.h"
#include "db/connectionfactory.h"
#include "documents/couchconnection.h"
#include "documents/xmlconnection.h"
#include "engineversions.h"
#include "frames/frmauxgetinisettingsctg.h"
#include "settings/secrets.h"
#include "waitwindowguard.h"
#include "windowhelpers.h"
#include "db/connectprobe.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// These texts are more than captions: they are stored as DriverName, form part of the m_panels
// keys and are compared literally throughout the frame. A new kind needs an entry here, a panel in
// panelSpecs, and a branch in panelValues and in loadSide. The first entry is the one selected
// when the frame opens.
const QStringList sourceKinds{"Firebird", "SQLServer", "Interbase", "Excel",      "Access", "ODBC",
                              "SyBase90", "MySQL",     "PostgreSQL", "CSV",       "Oracle", "SQLite",
                              "XML",      "Paradox",   "CouchDB",   "Informix"};
// The target side has its own list and order. Kinds such as XML, Paradox or Informix appear only
// among the sources, HFSQL only here.
const QStringList targetKinds{"Firebird", "SQLServer", "Interbase", "MySQL", "PostgreSQL",
                              "Oracle",   "Access",    "SQLite",    "CSV",   "ODBC",
                              "Excel",    "CouchDB",   "HFSQL"};

// A field's default must match an entry exactly, as "ISO8859_1" does, because buildSide selects it
// with findText and a miss leaves the box without a selection.
const QStringList charSets{"ASCII",    "BIG_5",     "CP943C",      "CYRL",     "DOS437",  "DOS850",
                           "DOS852",   "DOS857",    "DOS860",      "DOS861",   "DOS863",  "DOS865",
                           "EUCJ_0208", "GB_2312",  "GBK",         "ISO8859_1", "ISO8859_2", "KSC_5601",
                           "NEXT",     "NONE",      "OCTETS",      "SJIS_0208", "TIS620", "UNICODE_FSS",
                           "UTF8",     "WIN1250",   "WIN1251",     "WIN1252",  "WIN1253", "WIN1254"};
const QStringList dialects{"1", "2", "3"};
// The blank first entry is the default and the fallback: loadSide selects index 0 when the stored
// encoding is not in the list.
const QStringList pgEncodings{
    "",          "BIG5",      "EUC_CN",     "EUC_JIS_2004", "EUC_JP",        "EUC_KR",
    "EUC_TW",    "GB18030",   "GBK",        "ISO_8859_5",   "ISO_8859_6",    "ISO_8859_7",
    "ISO_8859_8", "JOHAB",    "KOI8R",      "KOI8U",        "LATIN1",        "LATIN10",
    "LATIN2",    "LATIN3",    "LATIN4",     "LATIN5",       "LATIN6",        "LATIN7",
    "LATIN8",    "LATIN9",    "MULE_INTERNAL", "SHIFT_JIS_2004", "SJIS",     "SQL_ASCII",
    "UHC",       "UTF8",      "WIN1250",    "WIN1251",      "WIN1252",       "WIN1253",
    "WIN1254",   "WIN1255",   "WIN1256",    "WIN1257",      "WIN1258",       "WIN866",
    "WIN874"};
const QStringList protocols{"http", "https"};
// Offered on the source side only, in a box that is built hidden. panelValues writes the fixed
// text "Normal" for an Oracle target.
const QStringList oracleModes{"Normal", "SYSDBA", "SYSOPER"};

} // namespace

// A field of a panel: E edit, P password, S spin, C choice, K box, R radio, B browse button
// of the field before it, F folder field (with its own browse button).
struct TfrmFrameDataBaseOrigemDestino::FieldSpec
{
    char kind;
    // Becomes the control's object name. The label beside it is named "lbl" plus this name, and
    // the folder button of an F field "btnFolder" plus this name; other methods rely on the label
    // names.
    const char *name;
    // Marked with QT_TR_NOOP in the tables and translated by tr() when buildSide creates the
    // control.
    const char *label;
    const char *value = "";           // default text, or "1" for a checked box or radio
    // Points at one of the lists above and is not owned. Null leaves the box empty, as for the
    // ODBC data sources, which kindChanged fills.
    const QStringList *choices = nullptr;
    // The limits are used for spin boxes only. Give both, since 0 and 0 would pin the box to 0.
    int minimum = 0;
    int maximum = 0;
    // The state at creation. It must agree with the default of the box that governs the field,
    // because the rules run only when that box is toggled: the ODBC user starts disabled because
    // the box for blank credentials starts ticked.
    bool enabled = true;
    // False hides the control and its label, yet the control exists and panelValues still reads
    // its value.
    bool shown = true;
};

// One panel can serve several kinds, which then share its controls and whatever was typed into
// them.
struct TfrmFrameDataBaseOrigemDestino::PanelSpec
{
    const char *kinds; // kinds separated by ";"
    const char *name;
    QList<FieldSpec> fields;
};

// The panels of both sides with their fields in order and their defaults. The CouchDB
// server address defaults to the loopback address in full; every port field reaches 65535,
// so that a server on a high port can be named.
const QList<TfrmFrameDataBaseOrigemDestino::PanelSpec> &
TfrmFrameDataBaseOrigemDestino::panelSpecs(bool source)
{
    // Built once, on the first call. The order of the fields is the order on screen, and a B entry
    // must directly follow the field it belongs to, because buildSide appends the button to the
    // row created last.
    static const QList<PanelSpec> sourcePanels{
        {"Firebird;Interbase", "pnFirebirdOr",
         {{'E', "edtHost", QT_TR_NOOP("Nome Servidor:")},
          {'E', "edtDataBase", QT_TR_NOOP("Banco de Dados:")},
          {'B', "btnSelBase", ""},
          {'E', "edtUsuario", QT_TR_NOOP("Usuário do Banco:")},
          {'P', "edtSenha", QT_TR_NOOP("Senha do Banco:")},
          {'C', "cbbCharSet", QT_TR_NOOP("CharSet:"), "ISO8859_1", &charSets},
          {'C', "cbbDialeto", QT_TR_NOOP("Dialeto:"), "3", &dialects},
          {'E', "edtClientFbOr", QT_TR_NOOP("Client:"), "fbclient.dll"},
          {'B', "btnPathClientFbOr", ""}}},
        {"SQLServer", "pnSQLServOr",
         {{'E', "edtEdtSQLServOr", QT_TR_NOOP("Nome Servidor:")},
          {'E', "edtSQLServOrBD", QT_TR_NOOP("Banco de Dados:")},
          {'E', "edtSQLServOrtUser", QT_TR_NOOP("Usuário do Banco:")},
          {'P', "edtSQLServOrPass", QT_TR_NOOP("Senha do Banco:")},
          {'R', "SQLAutenticOr", QT_TR_NOOP("SQL Server Authentication"), "1"},
          {'R', "WindowsAutenticOr", QT_TR_NOOP("Windows Authentication")}}},
        {"Excel", "pnExcel",
         {{'E', "edtExcelFile", QT_TR_NOOP("Indique o Caminho do Arquivo Excel.")}, {'B', "btnSelArqExcel", ""}}},
        {"Access", "pnAccess",
         {{'E', "edtDataBaseAccess", QT_TR_NOOP("Indique o Caminho do Banco de Dados Access.")},
          {'B', "btnSelAccess", ""},
          {'P', "edtSenhaAccessOrg", QT_TR_NOOP("Senha do Banco:")},
          {'E', "edtSystemDatabaseAccessOrg", QT_TR_NOOP("System Database:")},
          {'B', "btnOpenSystemDataBaseOrg", ""},
          {'E', "EdiUserAccessSystemOr", QT_TR_NOOP("Usuário do Banco:")},
          {'P', "edtSenhaAccessSystemOr", QT_TR_NOOP("Senha do Banco:")}}},
        {"ODBC", "pnODBC",
         {{'C', "cbbFontesDisponiveis", QT_TR_NOOP("Fonte de Dados Disponíveis:")},
          {'K', "chkODBCSenhaBranco", QT_TR_NOOP("Usuário e Senha Em Branco?"), "1"},
          {'E', "edtUsuarioODBC", QT_TR_NOOP("Usuário do Banco:"), "", nullptr, 0, 0, false},
          {'P', "edtSenhaODBC", QT_TR_NOOP("Senha do Banco:"), "", nullptr, 0, 0, false},
          {'K', "chkSuporteTransaction", QT_TR_NOOP("Permite Suporte Transacional?"), "1"},
          {'E', "edtSchemaODBCOrigem", QT_TR_NOOP("Schema: (Opcional)")}}},
        {"SyBase90", "pnSyBase90",
         {{'E', "edServSybase9Or", QT_TR_NOOP("Nome Servidor:")},
          {'E', "EdBaseSyBase9Or", QT_TR_NOOP("Banco de Dados:")},
          {'K', "chkSenhaBrancSyBase9Or", QT_TR_NOOP("Usar Segurança Integrada do Windows?"), "1"},
          {'E', "EdUserSyBase9Or", QT_TR_NOOP("Usuário do Banco:"), "", nullptr, 0, 0, false},
          {'P', "EdSenhaSyBase9Or", QT_TR_NOOP("Senha do Banco:"), "", nullptr, 0, 0, false}}},
        {"MySQL", "PnMySQL",
         {{'E', "EdServMySQLOr", QT_TR_NOOP("Nome Servidor:")},
          {'E', "EdtBaseMySQLOr", QT_TR_NOOP("Banco de Dados:")},
          {'E', "EdtUserMySQLOr", QT_TR_NOOP("Usuário do Banco:")},
          {'P', "EdtSenhaMySQLOr", QT_TR_NOOP("Senha do Banco:")},
          {'S', "rxPortMySQLOr", QT_TR_NOOP("Porta:"), "3306", nullptr, 1, 65535}}},
        {"PostgreSQL", "pnPostgreOrigem",
         {{'E', "edtServerPostgreOrig", QT_TR_NOOP("Nome Servidor:")},
          {'E', "edtBasePostgreOrig", QT_TR_NOOP("Banco de Dados:")},
          {'E', "edtUserPostgreOrig", QT_TR_NOOP("Usuário do Banco:")},
          {'P', "edtSenhaPostgreOrig", QT_TR_NOOP("Senha do Banco:")},
          {'S', "RxPortPostgreOrig", QT_TR_NOOP("Porta:"), "5432", nullptr, 1, 999999},
          {'C', "cbbEncondePgOrig", QT_TR_NOOP("Encode:"), "", &pgEncodings}}},
        {"CSV", "pnCSVOrg", {{'F', "edtDirectoryCSVOrg", QT_TR_NOOP("Indique o Diretório que se encontra o Arquivo CSV.")}}},
        {"Oracle", "pnOracleOrg",
         {{'R', "rbOracClientSrc", QT_TR_NOOP("Oracle Client"), "1"},
          {'R', "rbDirectOraSrc", QT_TR_NOOP("Direct")},
          {'E', "edtServerOraOrg", QT_TR_NOOP("Servidor:"), "", nullptr, 0, 0, false},
          {'E', "edtServOraOrg", QT_TR_NOOP("Alias (TNS):")},
          {'E', "edtUserOraOrg", QT_TR_NOOP("Usuário:")},
          {'P', "edtPassOraOrg", QT_TR_NOOP("Senha:")},
          {'S', "rxPortOraOrg", QT_TR_NOOP("Porta:"), "1521", nullptr, 1, 65535},
          {'C', "cbbAuthModeOraSrc", QT_TR_NOOP("Connect as:"), "Normal", &oracleModes, 0, 0, true, false}}},
        {"SQLite", "pnSQLiteOrg",
         {{'E', "edtSQLiteFileOrg", QT_TR_NOOP("Indique o Caminho do Arquivo SQLite.")},
          {'B', "btnCaminhoSQLiteOrg", ""},
          {'P', "EdtSenhaLiteOrg", QT_TR_NOOP("Senha")}}},
        {"XML", "pnlXmlSource",
         {{'F', "DirectoryEditXmlSource", QT_TR_NOOP("Indique o Diretório que se encontra o Arquivo XML.")}}},
        {"Paradox", "pnParadoxOrg",
         {{'F', "edtDirectoryParadoxOrg", QT_TR_NOOP("Indique o Caminho dos Arquivos db")},
          {'K', "chkParadoxSenhaBranco", QT_TR_NOOP("Usuário e Senha Em Branco?"), "1", nullptr, 0, 0, true, false},
          {'E', "EdtUserParadoxOrg", QT_TR_NOOP("Usuário do Banco:"), "", nullptr, 0, 0, false, false},
          {'P', "edtSenhaParadoxOrg", QT_TR_NOOP("Senha do Banco:"), "", nullptr, 0, 0, false, false}}},
        {"CouchDB", "pnlCouchDBOrg",
         {{'C', "cbbProtocolCouchDBOrg", QT_TR_NOOP("Protocol"), "http", &protocols},
          {'E', "edtServerAddressCouchDBOrg", QT_TR_NOOP("Server Address"), "127.0.0.1"},
          {'S', "spEdtPortCouchDBOrg", QT_TR_NOOP("Port:"), "5984", nullptr, 0, 999999},
          {'E', "edtDataBaseCouchDBOrg", QT_TR_NOOP("DataBaseName:")},
          {'K', "chkUserPassCouchDBBlankOrg", QT_TR_NOOP("UserName and Password in Blank?"), "1"},
          {'E', "edtUserNameCouchDBOrg", QT_TR_NOOP("UserName:"), "", nullptr, 0, 0, false},
          {'P', "edtPasswordCouchDBOrg", QT_TR_NOOP("Password:"), "", nullptr, 0, 0, false}}},
        {"Informix", "pnInformixOrg",
         {{'E', "edtServInformixOrg", QT_TR_NOOP("Nome Servidor:")},
          {'E', "edtBancoInformixOrg", QT_TR_NOOP("Banco de Dados:")},
          {'E', "edtUserInformixOrg", QT_TR_NOOP("Usuário do Banco:")},
          {'P', "edtSenhaInformixOrg", QT_TR_NOOP("Senha do Banco:")}}},
    };
    // The control names differ from the source side's even for the same kind, since both groups
    // live in one frame and are searched by name from the frame.
    static const QList<PanelSpec> targetPanels{
        {"Firebird;Interbase", "PnFirebird",
         {{'E', "edtServDest", QT_TR_NOOP("Nome Servidor:")},
          {'E', "edtDataBaseDest", QT_TR_NOOP("Banco de Dados:")},
          {'B', "btnSelBaseDest", ""},
          {'E', "edtUserDest", QT_TR_NOOP("Usuário do Banco:")},
          {'P', "edtSenhaDest", QT_TR_NOOP("Senha do Banco:")},
          {'C', "cbbCharSetDest", QT_TR_NOOP("CharSet:"), "ISO8859_1", &charSets},
          {'C', "cbbDialetoDest", QT_TR_NOOP("Dialeto:"), "3", &dialects},
          {'E', "edtClientFbDs", QT_TR_NOOP("Client:"), "fbclient.dll"},
          {'B', "btnPathClientFbDs", ""}}},
        {"SQLServer", "PnSQLServer",
         {{'E', "edtEdtSQLServDest", QT_TR_NOOP("Nome Servidor:")},
          {'E', "edtSQLServDestBD", QT_TR_NOOP("Banco de Dados:")},
          {'E', "edtSQLServDestUser", QT_TR_NOOP("Usuário do Banco:")},
          {'P', "edtSQLServDestPass", QT_TR_NOOP("Senha do Banco:")},
          {'R', "SQLAutentic", QT_TR_NOOP("SQL Server Authentication"), "1"},
          {'R', "WindowsAutentic", QT_TR_NOOP("Windows Authentication")}}},
        {"MySQL", "PnMySQLDs",
         {{'E', "EdServMySQLDs", QT_TR_NOOP("Nome Servidor:")},
          {'E', "EdtBaseMySQLDs", QT_TR_NOOP("Banco de Dados:")},
          {'E', "EdtUserMySQLDs", QT_TR_NOOP("Usuário do Banco:")},
          {'P', "EdtSenhaMySQLDs", QT_TR_NOOP("Senha do Banco:")},
          {'S', "rxPortMySQLDs", QT_TR_NOOP("Porta:"), "3306", nullptr, 1, 65535}}},
        {"PostgreSQL", "pnPostgreSQLDest",
         {{'E', "edtServerPostgreDest", QT_TR_NOOP("Nome Servidor:")},
          {'E', "edtBasePostgreDest", QT_TR_NOOP("Banco de Dados:")},
          {'E', "edtUserPostgreDest", QT_TR_NOOP("Usuário do Banco:")},
          {'P', "edtSenhaPostgreDest", QT_TR_NOOP("Senha do Banco:")},
          {'S', "RxPortPostgreDest", QT_TR_NOOP("Porta:"), "5432", nullptr, 1, 999999},
          {'C', "cbbEncondePgDest", QT_TR_NOOP("Encode:"), "", &pgEncodings}}},
        {"Oracle", "PnOracleDest",
         {{'R', "rbOracClientTgt", QT_TR_NOOP("Oracle Client"), "1"},
          {'R', "rbDirectOraTgt", QT_TR_NOOP("Direct")},
          {'E', "edtServerOraDest", QT_TR_NOOP("Servidor:"), "", nullptr, 0, 0, false},
          {'E', "edtServOraDest", QT_TR_NOOP("Alias (TNS):")},
          {'E', "edtUserOraDest", QT_TR_NOOP("Usuário:")},
          {'P', "edtPassOraDest", QT_TR_NOOP("Senha:")},
          {'S', "rxPortOraDest", QT_TR_NOOP("Porta:"), "1521", nullptr, 1, 65535}}},
        {"Access", "pnAccessDest",
         {{'E', "edtDataBaseAccessDest", QT_TR_NOOP("Indique o Caminho do Banco de Dados Access.")},
          {'B', "btnSelAccessDest", ""},
          {'P', "edtSenhaAccessDst", QT_TR_NOOP("Senha do Banco:")},
          {'E', "edtSystemDatabaseAccessDst", QT_TR_NOOP("System Database:")},
          {'B', "btnOpenSystemDataBaseDst", ""},
          {'E', "EdiUserAccessSystemDest", QT_TR_NOOP("Usuário do Banco:"), "", nullptr, 0, 0, false},
          {'P', "edtSenhaAccessSystemDest", QT_TR_NOOP("Senha do Banco:"), "", nullptr, 0, 0, false}}},
        {"SQLite", "pnSQLiteDest",
         {{'E', "edtSQLiteFileDest", QT_TR_NOOP("Indique o Caminho do Arquivo SQLite.")},
          {'B', "btnCaminhoSQLiteDest", ""},
          {'P', "EdtSenhaLiteDest", QT_TR_NOOP("Senha")}}},
        {"CSV", "pnCSVDest",
         {{'F', "edtDirectoryCSVDest", QT_TR_NOOP("Indique o Diretório que se encontra o Arquivo CSV.")},
          {'E', "edtDeliminatadorDest", QT_TR_NOOP("Delimitador"), ";"},
          {'K', "chkExpCampoSQLArq", QT_TR_NOOP("Exportar Campos do SQL para Arquivo?")}}},
        {"ODBC", "pnOBDCDest",
         {{'C', "cbbFontesDisponiveisDest", QT_TR_NOOP("Fonte de Dados Disponíveis:")},
          {'K', "chkODBCSenhaBrancoDest", QT_TR_NOOP("Usuário e Senha Em Branco?"), "1"},
          {'E', "edtUsuarioODBCDest", QT_TR_NOOP("Usuário do Banco:"), "", nullptr, 0, 0, false},
          {'P', "edtSenhaODBCDest", QT_TR_NOOP("Senha do Banco:"), "", nullptr, 0, 0, false},
          {'K', "chkSuporteTransactionDest", QT_TR_NOOP("Permite Suporte Transacional?"), "1"}}},
        {"Excel", "pnExcelDest",
         {{'F', "DirectoryExcelDest", QT_TR_NOOP("Indique o Diretório que se encontra o Arquivo Excel.")},
          {'K', "chkExportFieldsExcelDest", QT_TR_NOOP("Exportar Campos do SQL para Arquivo?")}}},
        {"CouchDB", "pnCouchDBDest",
         {{'C', "cbbProtocolCouchDBDest", QT_TR_NOOP("Protocol"), "http", &protocols},
          {'E', "edtServerAddressCouchDBDest", QT_TR_NOOP("Server Address"), "127.0.0.1"},
          {'S', "spEdtPortCouchDBDest", QT_TR_NOOP("Port:"), "5984", nullptr, 0, 999999},
          {'E', "edtDataBaseCouchDBDest", QT_TR_NOOP("DataBaseName:")},
          {'K', "chkUserPassCouchDBBlankDest", QT_TR_NOOP("UserName and Password in Blank?"), "1"},
          {'E', "edtUserNameCouchDBDest", QT_TR_NOOP("UserName:"), "", nullptr, 0, 0, false},
          {'P', "edtPasswordCouchDBDest", QT_TR_NOOP("Password:"), "", nullptr, 0, 0, false}}},
        {"HFSQL", "pnHfsqlTarget",
         {{'E', "edtServerHfsqlTarget", QT_TR_NOOP("Servidor:")},
          {'E', "edtDatabaseHfsqlTarget", QT_TR_NOOP("Database:")},
          {'E', "edtUserHfsqlTarget", QT_TR_NOOP("Usuário:")},
          {'P', "edtSenhaHfsqlTarget", QT_TR_NOOP("Senha:")},
          {'S', "edtPortHfsqlTarget", QT_TR_NOOP("Porta:"), "4900", nullptr, 1, 65535}}},
    };
    return source ? sourcePanels : targetPanels;
}

namespace {

// The spelling in which flags are stored and compared. setFieldText, loadSide and connectSideNow
// test for exactly "True", so anything else, such as "true" or "1", reads as false.
QString boolText(bool value)
{
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// File-dialog filters, translated where they are used.
const char *const firebirdFilter = QT_TRANSLATE_NOOP(
    "tolvaren::TfrmFrameDataBaseOrigemDestino",
    "Banco Firebird/Interbase (*.GDB)|*.GDB|Banco Firebird (*.FDB)|*.FDB|Todos Arquivos (*.*)|*.*");
// Description and patterns alternate, separated by a bar, with blanks between the patterns of one
// entry. qtFileFilter turns this into the form the Qt dialog expects.
const char *const interbaseFilter = QT_TRANSLATE_NOOP(
    "tolvaren::TfrmFrameDataBaseOrigemDestino",
    "Banco Firebird/Interbase (*.GDB)|*.GDB|Banco Interbase (*.IB)|*.IB|Todos Arquivos (*.*)|*.*");
const char *const sqliteFilter = QT_TRANSLATE_NOOP(
    "tolvaren::TfrmFrameDataBaseOrigemDestino",
    "Todos SQLite DataBases(*.db *.sdb *.sqlite *.db3)|*.DB *.SDB *.SQLITE *.DB3 |Todos Arquivos (*.*)|*.*");
// Access has one filter for each file format, and versionChanged switches between them.
const char *const mdbFilter = QT_TRANSLATE_NOOP("tolvaren::TfrmFrameDataBaseOrigemDestino",
    "Arquivo Access (*.MDB)|*.MDB");
const char *const accdbFilter = QT_TRANSLATE_NOOP("tolvaren::TfrmFrameDataBaseOrigemDestino",
    "Arquivo Access (*.ACCDB)|*.ACCDB");
const char *const xlsFilter = QT_TRANSLATE_NOOP("tolvaren::TfrmFrameDataBaseOrigemDestino",
    "Arquivo Excel (*.XLS)|*.XLS");
const char *const xlsxFilter = QT_TRANSLATE_NOOP("tolvaren::TfrmFrameDataBaseOrigemDestino",
    "Arquivo Excel (*.XLSX)|*.XLSX");

} // namespace

// Turns "description|patterns" pairs into Qt's filter text. "Arquivo Excel (*.XLS)|*.XLS" becomes
// "Arquivo Excel (*.XLS) (*.XLS)", and further entries are joined by ";;".
QString qtFileFilter(const QString &filter)
{
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList out;
    // Steps by pairs and stops when no partner is left, so a trailing piece without patterns is
    // dropped and a text without any bar gives an empty filter.
    for (int i = 0; i + 1 < parts.size(); i += 2) {
        const QString description = parts.at(i).trimmed();
        const QString patterns = parts.at(i + 1).trimmed();
        // The dialog reads the patterns from the parentheses of each entry.
        out << QStringLiteral("%1 (%2)").arg(description, patterns);
    }
    return out.join(QStringLiteral(";;"));
}

// Builds both sides, sets the replaceable hooks to the frame's own methods, and connects the
// buttons. buildSide must come first, since it creates the groups and buttons that the lines after
// it use.
TfrmFrameDataBaseOrigemDestino::TfrmFrameDataBaseOrigemDestino(QWidget *parent)
    : TfrmFramePrincipal(parent)
{
    setObjectName(QStringLiteral("frmDabaseOrigemDestino"));
    auto *layout = new QVBoxLayout(this);
    buildSide(true);
    buildSide(false);
    layout->addWidget(grpSource);
    layout->addWidget(grpTarget, 1);

    // These function members are the points where behaviour can be exchanged from outside. The
    // defaults call back into this frame, and the connect buttons go through toggleSource and
    // toggleTarget rather than calling connectSide directly.
    sourceConnected = [this] { return sideConnected(true); };
    targetConnected = [this] { return sideConnected(false); };
    toggleSource = [this] { connectSide(true, false); };
    toggleTarget = [this] { connectSide(false, false); };
    loadProjectValues = [this](int id, TTypeConnection side) { CarregaValoresOrigDestDataBase(id, side); };
    // The title and the "description|patterns" filter come from browse. An empty result means that
    // the user cancelled. The guard object lives until the dialog has returned.
    chooseFile = [this](const QString &title, const QString &filter) {
        TWaitWindowGuard guard;
        return QFileDialog::getOpenFileName(this, title, QString(), qtFileFilter(filter));
    };
    chooseFolder = [this](const QString &title) {
        TWaitWindowGuard guard;
        return QFileDialog::getExistingDirectory(this, title);
    };

    connect(btnConectar, &QPushButton::clicked, this, [this] { btnConectarClick(); });
    connect(btnConectDest, &QPushButton::clicked, this, [this] { btnConectDestClick(); });
    connect(btnTestar, &QPushButton::clicked, this, [this] { btnTestarClick(); });
    connect(btnTestDest, &QPushButton::clicked, this, [this] { btnTestDestClick(); });
    connect(btnCarregarConexoesOrg, &QPushButton::clicked, this, [this] { btnCarregarConexoesOrgClick(); });
    connect(btnCarregarConexoesDest, &QPushButton::clicked, this, [this] { btnCarregarConexoesDestClick(); });
    // The kind boxes already show their first entry, but no signal has reported it. These calls
    // hide the panels that do not belong to it, fill the version boxes and set the dialog texts.
    kindChanged(true);
    kindChanged(false);
}

// Creates one side in three steps: the top row and one panel for each specification, then the
// members of that side, then the rules between fields. The order matters, because the rules look
// up their controls by name and need them to exist under this frame.
void TfrmFrameDataBaseOrigemDestino::buildSide(bool source)
{
    auto *group = new QGroupBox(source ? tr(" Configuração Base de Dados Origem: ")
                                       : tr(" Configuração Base de Dados Destino: "),
                                this);
    group->setObjectName(source ? QStringLiteral("grpSource") : QStringLiteral("grpTarget"));
    auto *kind = new QComboBox(group);
    kind->setObjectName(source ? QStringLiteral("cbbTipoBase") : QStringLiteral("cbbFonteBasesDest"));
    kind->addItems(source ? sourceKinds : targetKinds);
    auto *version = new QComboBox(group);
    version->setObjectName(source ? QStringLiteral("CbVersaoOrig") : QStringLiteral("CbVersaoDest"));
    auto *picker = new QPushButton(QStringLiteral("..."), group);
    picker->setObjectName(source ? QStringLiteral("btnCarregarConexoesOrg")
                                 : QStringLiteral("btnCarregarConexoesDest"));
    picker->setToolTip(tr("Carregar Configurações Fonte de Dados Existentes"));
    auto *test = new QPushButton(tr("&Testar"), group);
    test->setObjectName(source ? QStringLiteral("btnTestar") : QStringLiteral("btnTestDest"));
    auto *connectButton = new QPushButton(tr("&Conectar"), group);
    connectButton->setObjectName(source ? QStringLiteral("btnConectar") : QStringLiteral("btnConectDest"));

    auto *top = new QHBoxLayout;
    auto *kindLabel = new QLabel(tr("Fonte de Bases Disponiveis:"), group);
    kindLabel->setObjectName(source ? QStringLiteral("lblTipoBase") : QStringLiteral("lblFonteBasesDest"));
    top->addWidget(kindLabel);
    top->addWidget(kind, 1);
    top->addWidget(version);
    top->addWidget(picker);
    auto *groupLayout = new QVBoxLayout(group);
    groupLayout->addLayout(top);

    // The prefix keeps the sides apart in m_panels, so the same kind has the keys "Org:Firebird"
    // and "Dest:Firebird". panelOf and kindChanged build the same prefixes.
    const QString side = source ? QStringLiteral("Org:") : QStringLiteral("Dest:");
    for (const PanelSpec &spec : panelSpecs(source)) {
        auto *panel = new QWidget(group);
        panel->setObjectName(QLatin1String(spec.name));
        auto *form = new QFormLayout(panel);
        form->setContentsMargins(0, 0, 0, 0);
        // The row of the latest labelled field, to which a following B button is added. It is
        // reset after a check box or radio button, which have no such row.
        QHBoxLayout *lastRow = nullptr;
        QLineEdit *lastEdit = nullptr;
        for (const FieldSpec &f : spec.fields) {
            const QString name = QLatin1String(f.name);
            const QString label = tr(f.label);
            const QString value = QString::fromUtf8(f.value);
            QWidget *control = nullptr;
            switch (f.kind) {
            case 'E':
            case 'P':
            case 'F': {
                auto *edit = new QLineEdit(value, panel);
                if (f.kind == 'P') {
                    edit->setEchoMode(QLineEdit::Password);
                    // The style property takes a Unicode code point; 35 is the character "#".
                    edit->setStyleSheet(QStringLiteral("lineedit-password-character: 35"));
                }
                control = edit;
                lastEdit = edit;
                break;
            }
            case 'S': {
                auto *spin = new QSpinBox(panel);
                // The range has to be set before the value. A new QSpinBox allows 0 to 99, so a
                // default of 3306 set first would be cut to 99.
                spin->setRange(f.minimum, f.maximum);
                spin->setValue(value.toInt());
                control = spin;
                break;
            }
            case 'C': {
                auto *box = new QComboBox(panel);
                if (f.choices)
                    box->addItems(*f.choices);
                // findText gives -1 when the default is not listed, which leaves the box without a
                // selection.
                box->setCurrentIndex(box->findText(value));
                control = box;
                break;
            }
            case 'K': {
                auto *box = new QCheckBox(label, panel);
                box->setChecked(value == QLatin1String("1"));
                control = box;
                break;
            }
            case 'R': {
                // Radio buttons exclude each other within one parent, so the two of a panel form a
                // pair without a button group and do not affect those of other panels.
                auto *radio = new QRadioButton(label, panel);
                radio->setChecked(value == QLatin1String("1"));
                control = radio;
                break;
            }
            // The button joins the previous field's row and skips the common code after the
            // switch, which would give it a row and a label of its own. Its click handler is
            // attached further down by onBrowse.
            case 'B': {
                auto *button = new QPushButton(QStringLiteral("..."), panel);
                button->setObjectName(name);
                if (lastRow)
                    lastRow->addWidget(button);
                continue;
            }
            }
            control->setObjectName(name);
            control->setEnabled(f.enabled);
            // Check boxes and radio buttons carry their own caption, so they take a whole row
            // without a label widget.
            if (f.kind == 'K' || f.kind == 'R') {
                form->addRow(control);
                lastRow = nullptr;
            } else {
                lastRow = new QHBoxLayout;
                lastRow->addWidget(control, 1);
                auto *labelWidget = new QLabel(label, panel);
                // The Oracle rule, versionChanged and showFields look labels up by this name.
                labelWidget->setObjectName(QStringLiteral("lbl") + name);
                form->addRow(labelWidget, lastRow);
            }
            if (f.kind == 'F') {
                auto *button = new QPushButton(QStringLiteral("..."), panel);
                button->setObjectName(QStringLiteral("btnFolder") + name);
                lastRow->addWidget(button);
                // lastEdit is captured by value, so each button keeps the edit of its own row
                // although the variable moves on. A read-only edit means that lockSide has locked
                // the side, and an empty result that the dialog was cancelled.
                connect(button, &QPushButton::clicked, this, [this, lastEdit] {
                    if (lastEdit->isReadOnly())
                        return;
                    const QString folder = chooseFolder ? chooseFolder(QString()) : QString();
                    if (!folder.isEmpty())
                        lastEdit->setText(folder);
                });
            }
            // The label is found through the row that was added to the form. A check box has no
            // separate label, so only the box itself is hidden.
            if (!f.shown) {
                control->setVisible(false);
                if (QWidget *l = form->labelForField(lastRow))
                    l->setVisible(false);
            }
        }
        groupLayout->addWidget(panel);
        // A specification for two kinds registers the same widget twice: "Firebird;Interbase"
        // gives "Org:Firebird" and "Org:Interbase" for one panel.
        for (const QString &k : QString::fromLatin1(spec.kinds).split(QLatin1Char(';')))
            m_panels.insert(side + k, panel);
    }
    groupLayout->addStretch(1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(test);
    buttons->addWidget(connectButton);
    groupLayout->addLayout(buttons);

    // From here on the side is reachable through the members. kindChanged, versionChanged and
    // lockSide use them, so none of these may run for a side before this block.
    if (source) {
        grpSource = group;
        cbbTipoBase = kind;
        CbVersaoOrig = version;
        btnCarregarConexoesOrg = picker;
        btnTestar = test;
        btnConectar = connectButton;
    } else {
        grpTarget = group;
        cbbFonteBasesDest = kind;
        CbVersaoDest = version;
        btnCarregarConexoesDest = picker;
        btnTestDest = test;
        btnConectDest = connectButton;
        // This box belongs to the target's ODBC panel, so the lookup works only once the panels
        // have been built.
        chkSuporteTransactionDest = group->findChild<QCheckBox *>(QStringLiteral("chkSuporteTransactionDest"));
    }
    // activated reports choices made by the user, not changes made in code. Code that sets an
    // index, such as loadSide, therefore has to call kindChanged or versionChanged itself.
    connect(kind, &QComboBox::activated, this, [this, source] { kindChanged(source); });
    connect(version, &QComboBox::activated, this, [this, source] { versionChanged(source); });

    // The field rules.
    const auto onToggle = [this](const char *box, std::function<void(bool)> rule) {
        // Looks the box up from the frame, not from the group, and connects nothing if the name is
        // unknown. The rule receives the new checked state.
        if (auto *b = findChild<QAbstractButton *>(QLatin1String(box)))
            connect(b, &QAbstractButton::toggled, this, rule);
    };
    // Switches a set of controls on or off by name and passes over names that are not found. The
    // texts in the controls are kept, so toggling a box back brings the old credentials into use
    // again.
    const auto enable = [this](std::initializer_list<const char *> names, bool on) {
        for (const char *n : names)
            if (auto *w = findChild<QWidget *>(QLatin1String(n)))
                w->setEnabled(on);
    };
    // These rules take effect at a toggle only. The matching initial states come from the enabled
    // column of the panel tables, so a changed default there needs its dependent fields changed
    // with it.
    if (source) {
        onToggle("SQLAutenticOr", [enable](bool sql) { enable({"edtSQLServOrtUser", "edtSQLServOrPass"}, sql); });
        onToggle("chkODBCSenhaBranco", [enable](bool blank) { enable({"edtUsuarioODBC", "edtSenhaODBC"}, !blank); });
        onToggle("chkSenhaBrancSyBase9Or",
                 [enable](bool blank) { enable({"EdUserSyBase9Or", "EdSenhaSyBase9Or"}, !blank); });
        onToggle("chkParadoxSenhaBranco",
                 [enable](bool blank) { enable({"EdtUserParadoxOrg", "edtSenhaParadoxOrg"}, !blank); });
    } else {
        onToggle("SQLAutentic", [enable](bool sql) { enable({"edtSQLServDestUser", "edtSQLServDestPass"}, sql); });
        onToggle("chkODBCSenhaBrancoDest",
                 [enable](bool blank) { enable({"edtUsuarioODBCDest", "edtSenhaODBCDest"}, !blank); });
    }
    const QString couchBox = source ? QStringLiteral("chkUserPassCouchDBBlankOrg")
                                    : QStringLiteral("chkUserPassCouchDBBlankDest");
    const QString couchUser = source ? QStringLiteral("edtUserNameCouchDBOrg") : QStringLiteral("edtUserNameCouchDBDest");
    const QString couchPass = source ? QStringLiteral("edtPasswordCouchDBOrg") : QStringLiteral("edtPasswordCouchDBDest");
    // Unlike the rules above, ticking this box also erases the credentials. loadSide therefore
    // sets the box before it fills in the user and password; the other way round, a tick would
    // wipe what had just been loaded.
    connect(findChild<QCheckBox *>(couchBox), &QCheckBox::toggled, this, [this, couchUser, couchPass](bool blank) {
        auto *user = findChild<QLineEdit *>(couchUser);
        auto *pass = findChild<QLineEdit *>(couchPass);
        user->setEnabled(!blank);
        pass->setEnabled(!blank);
        if (blank) {
            user->clear();
            pass->clear();
        } else {
            user->setFocus();
        }
    });
    // Access: a database password and a system database exclude each other.
    const QString accessPass = source ? QStringLiteral("edtSenhaAccessOrg") : QStringLiteral("edtSenhaAccessDst");
    const QString accessSystem = source ? QStringLiteral("edtSystemDatabaseAccessOrg")
                                        : QStringLiteral("edtSystemDatabaseAccessDst");
    const QString accessUser = source ? QStringLiteral("EdiUserAccessSystemOr") : QStringLiteral("EdiUserAccessSystemDest");
    const QString accessSysPass = source ? QStringLiteral("edtSenhaAccessSystemOr")
                                         : QStringLiteral("edtSenhaAccessSystemDest");
    // textEdited fires for typing only. Texts set or cleared by code do not run this rule, so
    // loadSide sets the enabled states for a stored database password by hand.
    connect(findChild<QLineEdit *>(accessPass), &QLineEdit::textEdited, this,
            [this, accessPass, accessSystem, accessUser, accessSysPass] {
                const bool filled = !fieldText(accessPass).trimmed().isEmpty();
                for (const QString &n : {accessSystem, accessUser, accessSysPass})
                    findChild<QWidget *>(n)->setEnabled(!filled);
            });
    // textChanged, in contrast, also fires for code, so both a file picked with the browse button
    // and a path filled in by loadSide switch the fields. Entering a system database discards the
    // database password.
    connect(findChild<QLineEdit *>(accessSystem), &QLineEdit::textChanged, this,
            [this, accessPass, accessSystem, accessUser, accessSysPass](const QString &text) {
                const bool filled = !text.trimmed().isEmpty();
                auto *pass = findChild<QLineEdit *>(accessPass);
                pass->setEnabled(!filled);
                if (filled)
                    pass->clear();
                findChild<QWidget *>(accessUser)->setEnabled(filled);
                findChild<QWidget *>(accessSysPass)->setEnabled(filled);
                // The system user and password are erased only when the path is completely empty.
                // A path of blanks counts as not filled and disables the two fields, but leaves
                // their texts.
                if (text.isEmpty()) {
                    findChild<QLineEdit *>(accessUser)->clear();
                    findChild<QLineEdit *>(accessSysPass)->clear();
                }
            });
    // Oracle: Direct names a server and a service; Oracle Client an alias.
    const QString oraDirect = source ? QStringLiteral("rbDirectOraSrc") : QStringLiteral("rbDirectOraTgt");
    const QString oraServer = source ? QStringLiteral("edtServerOraOrg") : QStringLiteral("edtServerOraDest");
    // This is the label of the alias field, named "lbl" plus the field name "edtServOraOrg" or
    // "edtServOraDest".
    const QString oraAlias = source ? QStringLiteral("lbledtServOraOrg") : QStringLiteral("lbledtServOraDest");
    // One edit serves as alias or as service name, and only its label changes. The server field is
    // enabled for a direct connection alone. On the target side the label ends in a colon, on the
    // source side it does not.
    connect(findChild<QRadioButton *>(oraDirect), &QRadioButton::toggled, this,
            [this, oraServer, oraAlias, source](bool direct) {
                findChild<QWidget *>(oraServer)->setEnabled(direct);
                const QString colon = source ? QString() : QStringLiteral(":");
                findChild<QLabel *>(oraAlias)->setText(direct ? tr("Service Name") + colon
                                                              : tr("Alias (TNS)") + colon);
            });

    // Browse buttons.
    const auto onBrowse = [this](const char *button, const char *fieldName, std::function<void()> before,
                                 std::function<QPair<QString, QString>()> titleFilter) {
        // The title and filter are asked for at the click and not when connecting, so they reflect
        // the kind and version chosen by then. The optional first step runs before that and may
        // still change them.
        connect(findChild<QPushButton *>(QLatin1String(button)), &QPushButton::clicked, this,
                [this, fieldName, before, titleFilter] {
                    if (before)
                        before();
                    const auto [title, filter] = titleFilter();
                    browse(QLatin1String(fieldName), title, filter);
                });
    };
    // Index into m_dbTitle and m_dbFilter, with the same meaning in kindChanged and
    // versionChanged: 0 for the source, 1 for the target.
    const int s = source ? 0 : 1;
    const auto dbDialog = [this, s] { return qMakePair(m_dbTitle[s], m_dbFilter[s]); };
    if (source) {
        onBrowse("btnSelBase", "edtDataBase", {}, dbDialog);
        // Always uses the SQLite filter and takes only the title from the texts kept for the side.
        onBrowse("btnCaminhoSQLiteOrg", "edtSQLiteFileOrg", {}, [this] {
            return qMakePair(m_dbTitle[0], tr(sqliteFilter));
        });
        onBrowse("btnSelArqExcel", "edtExcelFile", {}, dbDialog);
        // versionChanged runs first so that the filter fits the version shown: *.ACCDB for ACCDB,
        // otherwise *.MDB.
        onBrowse("btnSelAccess", "edtDataBaseAccess", [this] { versionChanged(true); }, dbDialog);
        onBrowse("btnOpenSystemDataBaseOrg", "edtSystemDatabaseAccessOrg", {}, [] {
            return qMakePair(tr("Selecione o System Database Access"),
                             tr("Arquivo System Database Access (*.MDW)|*.MDW"));
        });
        onBrowse("btnPathClientFbOr", "edtClientFbOr", {}, [] {
            return qMakePair(tr("Selecione o Client"), tr("Client Firebird (*.dll)|*.dll|Todos|*.*"));
        });
    } else {
        onBrowse("btnSelBaseDest", "edtDataBaseDest", {}, dbDialog);
        onBrowse("btnCaminhoSQLiteDest", "edtSQLiteFileDest", {}, [this] {
            return qMakePair(m_dbTitle[1], tr(sqliteFilter));
        });
        // As on the source side, the filter is brought up to date with the Access version before
        // the dialog opens.
        onBrowse("btnSelAccessDest", "edtDataBaseAccessDest", [this] { versionChanged(false); }, dbDialog);
        onBrowse("btnOpenSystemDataBaseDst", "edtSystemDatabaseAccessDst", {}, [] {
            return qMakePair(tr("Selecione o System Database Access"),
                             tr("Arquivo System Database Access (*.MDW)|*.MDW"));
        });
        onBrowse("btnPathClientFbDs", "edtClientFbDs", {}, [] {
            return qMakePair(tr("Selecione o Client"), tr("Client Firebird (*.dll)|*.dll|Todos|*.*"));
        });
    }
}

// Puts a chosen file into the named edit. It does nothing if the edit is missing, if it is
// read-only because the side is connected, or if no chooser is installed. A cancelled dialog
// leaves the old text.
void TfrmFrameDataBaseOrigemDestino::browse(const QString &fieldName, const QString &title, const QString &filter)
{
    auto *edit = findChild<QLineEdit *>(fieldName);
    if (!edit || edit->isReadOnly() || !chooseFile)
        return;
    const QString chosen = chooseFile(title, filter);
    if (!chosen.isEmpty())
        edit->setText(chosen);
}

// Gives null for a kind that has no panel on this side, which callers must expect. A side other
// than tcOrigem is looked up among the target panels.
QWidget *TfrmFrameDataBaseOrigemDestino::panelOf(TTypeConnection side, const QString &kind) const
{
    return m_panels.value((side == tcOrigem ? QStringLiteral("Org:") : QStringLiteral("Dest:")) + kind);
}

// Reads a control of whatever type as text, so that panelValues can treat the fields alike. A spin
// box gives its number, and a check box or radio button "True" or "False". If the name is not
// found, the casts all yield null and the result is empty.
QString TfrmFrameDataBaseOrigemDestino::fieldText(const QString &name) const
{
    QWidget *w = findChild<QWidget *>(name);
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text();
    if (auto *c = qobject_cast<QComboBox *>(w))
        return c->currentText();
    if (auto *s = qobject_cast<QSpinBox *>(w))
        return QString::number(s->value());
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return boolText(b->isChecked());
    return {};
}

// The counterpart of fieldText, used by loadSide. It sets the control in code, so changed and
// toggled signals still fire and may run the field rules, while activated does not.
void TfrmFrameDataBaseOrigemDestino::setFieldText(const QString &name, const QString &text)
{
    QWidget *w = findChild<QWidget *>(name);
    if (auto *e = qobject_cast<QLineEdit *>(w)) {
        e->setText(text);
    } else if (auto *c = qobject_cast<QComboBox *>(w)) {
        // A text that is not listed gives index -1 and so clears the selection.
        c->setCurrentIndex(c->findText(text));
    } else if (auto *s = qobject_cast<QSpinBox *>(w)) {
        bool ok = false;
        const int v = text.trimmed().toInt(&ok);
        // A text that is not a number leaves the box as it was. A number outside the range is cut
        // to the limit: 70000 becomes 65535 in a box that ends there.
        if (ok)
            s->setValue(v);
    } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
        b->setChecked(text == QLatin1String("True"));
    }
}

// The kind as shown in the box, which the branches of this frame compare against. It is not
// necessarily the kind that is connected or stored.
QString TfrmFrameDataBaseOrigemDestino::sideKind(bool source) const
{
    return (source ? cbbTipoBase : cbbFonteBasesDest)->currentText().trimmed();
}

// These four give code that has set a box itself a way to run the step that a user's choice would
// have triggered.
void TfrmFrameDataBaseOrigemDestino::cbbTipoBaseChange() { kindChanged(true); }
void TfrmFrameDataBaseOrigemDestino::cbbFonteBasesDestChange() { kindChanged(false); }
void TfrmFrameDataBaseOrigemDestino::CbVersaoOrigChange() { versionChanged(true); }
void TfrmFrameDataBaseOrigemDestino::CbVersaoDestChange() { versionChanged(false); }

// Brings a side in line with its kind box: shows the matching panel, fills or hides the version
// box, sets the texts of the file dialog and, for ODBC, reads the data sources again. The version
// step comes last because it refines what is set here.
void TfrmFrameDataBaseOrigemDestino::kindChanged(bool source)
{
    const QString kind = sideKind(source);
    const TTypeConnection side = source ? tcOrigem : tcDestino;
    QWidget *shown = panelOf(side, kind);
    // Compares widgets and not keys. Firebird and Interbase share a panel, so a comparison by key
    // would show it under one key and hide it again under the other. For a kind without a panel,
    // shown is null and the whole side is hidden.
    for (auto it = m_panels.cbegin(); it != m_panels.cend(); ++it)
        if (it.key().startsWith(source ? QStringLiteral("Org:") : QStringLiteral("Dest:")))
            it.value()->setVisible(it.value() == shown);
    QComboBox *version = source ? CbVersaoOrig : CbVersaoDest;
    // Interbase and a PostgreSQL source have no version choice even if versions are known for the
    // kind. panelValues leaves DriverVersao empty in the same two cases, so the conditions have to
    // change together.
    const bool hasVersions = !engineVersions(kind).isEmpty() && kind != QLatin1String("Interbase") &&
                             !(source && kind == QLatin1String("PostgreSQL"));
    if (hasVersions)
        FillEngineVersions(kind, version);
    version->setVisible(hasVersions);
    const int s = source ? 0 : 1;
    const QString title = source ? tr("Selecione a Base de Dados de Origem")
                                 : tr("Selecione a Base de Dados de Destino");
    // Only kinds that use these texts in a file dialog set them. For other kinds the earlier texts
    // stay, without effect, since their panels have no browse button that reads them.
    if (kind == QLatin1String("Firebird")) {
        m_dbFilter[s] = tr(firebirdFilter);
        m_dbTitle[s] = title;
    } else if (kind == QLatin1String("Interbase")) {
        m_dbFilter[s] = tr(interbaseFilter);
        m_dbTitle[s] = title;
    } else if (kind == QLatin1String("SQLite")) {
        m_dbFilter[s] = tr(sqliteFilter);
        m_dbTitle[s] = title;
    } else if (kind == QLatin1String("Access")) {
        // A starting value; versionChanged replaces the filter once the version is known.
        m_dbFilter[s] = tr(mdbFilter);
        m_dbTitle[s] = tr("Selecione o Banco de Dados Access");
    } else if (kind == QLatin1String("Excel") && source) {
        m_dbFilter[s] = tr(xlsFilter);
        m_dbTitle[s] = tr("Selecione o Arquivo Excel");
    } else if (kind == QLatin1String("ODBC")) {
        // The list is read anew each time the kind is chosen. loadSide depends on this, because it
        // selects the stored data source by its text and needs the list to be filled by then.
        auto *box = findChild<QComboBox *>(source ? QStringLiteral("cbbFontesDisponiveis")
                                                  : QStringLiteral("cbbFontesDisponiveisDest"));
        box->clear();
        try {
            box->addItems(GetOdbcDataSources(3));
        } catch (const Error &) {
            // No ODBC manager on this machine: the list stays empty.
        }
        // Adding items to an empty box selects the first one. This takes the selection back, so
        // the user has to choose a data source deliberately.
        box->setCurrentIndex(-1);
    }
    // Runs after the version box was filled, because versionChanged reads its current text and may
    // override the dialog filter set above.
    if (hasVersions)
        versionChanged(source);
}

// Adapts the panel to the version for the three kinds where it matters: the client library for
// Firebird, the system database for Access, and the file type for an Excel source. For other kinds
// it changes nothing, so it can be called without testing the kind.
void TfrmFrameDataBaseOrigemDestino::versionChanged(bool source)
{
    const QString kind = sideKind(source);
    const QString version = (source ? CbVersaoOrig : CbVersaoDest)->currentText();
    const int s = source ? 0 : 1;
    if (kind == QLatin1String("Firebird")) {
        // The client library can be chosen only for these versions. For the others the edit, its
        // label and its button are hidden.
        const bool client = version == QLatin1String("3.0") || version == QLatin1String("4.0") ||
                            version == QLatin1String("5.0") || version == QLatin1String("Lib");
        const QString name = source ? QStringLiteral("edtClientFbOr") : QStringLiteral("edtClientFbDs");
        auto *edit = findChild<QLineEdit *>(name);
        edit->setVisible(client);
        findChild<QWidget *>(QStringLiteral("lbl") + name)->setVisible(client);
        findChild<QWidget *>(source ? QStringLiteral("btnPathClientFbOr") : QStringLiteral("btnPathClientFbDs"))
            ->setVisible(client);
        // Falls back to the plain library name when the text does not mention it. The comparison
        // ignores case, so a full path ending in "FbClient.dll" is kept, while an empty field
        // becomes "fbclient.dll".
        if (client && !edit->text().toUpper().contains(QLatin1String("FBCLIENT.DLL")))
            edit->setText(QStringLiteral("fbclient.dll"));
    } else if (kind == QLatin1String("Access")) {
        m_dbTitle[s] = tr("Selecione o Banco de Dados Access");
        // For ACCDB the system database fields disappear and the database password is enabled, as
        // it may have been switched off by a system database entered for the other format.
        if (version == QLatin1String("ACCDB")) {
            m_dbFilter[s] = tr(accdbFilter);
            findChild<QWidget *>(source ? QStringLiteral("edtSenhaAccessOrg") : QStringLiteral("edtSenhaAccessDst"))
                ->setEnabled(true);
            source ? ShowSourceSystemDatabaseFields(false) : ShowTargetSystemDatabaseFields(false);
        } else {
            m_dbFilter[s] = tr(mdbFilter);
            source ? ShowSourceSystemDatabaseFields(true) : ShowTargetSystemDatabaseFields(true);
        }
    } else if (kind == QLatin1String("Excel") && source) {
        // Any version other than "XLS" uses the .xlsx filter. An Excel target needs no filter,
        // because it names a folder.
        const bool xls = version == QLatin1String("XLS");
        m_dbFilter[s] = xls ? tr(xlsFilter) : tr(xlsxFilter);
        m_dbTitle[s] = xls ? tr("Selecione o Arquivo Excel - 97 - 2013")
                           : tr("Selecione o Arquivo Excel");
    }
}

namespace {

// Shows or hides each control together with its label. Browse buttons have no label of their own,
// so a missing one is passed over.
void showFields(QWidget *frame, std::initializer_list<const char *> names, bool show)
{
    for (const char *n : names) {
        const QString name = QLatin1String(n);
        if (auto *w = frame->findChild<QWidget *>(name))
            w->setVisible(show);
        if (auto *l = frame->findChild<QWidget *>(QStringLiteral("lbl") + name))
            l->setVisible(show);
    }
}

} // namespace

// Affects visibility only. Texts and enabled states stay as they are and remain governed by the
// Access rules set up in buildSide.
void TfrmFrameDataBaseOrigemDestino::ShowSourceSystemDatabaseFields(bool show)
{
    showFields(this, {"edtSystemDatabaseAccessOrg", "btnOpenSystemDataBaseOrg", "EdiUserAccessSystemOr",
                      "edtSenhaAccessSystemOr"},
               show);
}

void TfrmFrameDataBaseOrigemDestino::ShowTargetSystemDatabaseFields(bool show)
{
    showFields(this, {"edtSystemDatabaseAccessDst", "btnOpenSystemDataBaseDst", "EdiUserAccessSystemDest",
                      "edtSenhaAccessSystemDest"},
               show);
}

// Maps the fields of the current kind onto the common record. Its members change meaning with the
// kind: Dialeto holds the port for MySQL, PostgreSQL, Oracle, CouchDB and HFSQL, the delimiter for
// a CSV target and the schema for an ODBC source. WindowsAuthentication is a general switch.
// loadSide reads the same assignment backwards, so a change here needs the matching change there,
// or saved projects load into the wrong fields.
IniConnection TfrmFrameDataBaseOrigemDestino::panelValues(TTypeConnection side, bool forTest) const
{
    const bool source = side == tcOrigem;
    const QString kind = sideKind(source);
    // Picks the field of the side being read and trims it. This applies to passwords too, so
    // blanks at their ends are not kept.
    const auto t = [this, source](const char *org, const char *dest) {
        return fieldText(QLatin1String(source ? org : dest)).trimmed();
    };
    const auto checked = [this, source](const char *org, const char *dest) {
        auto *b = findChild<QAbstractButton *>(QLatin1String(source ? org : dest));
        return b && b->isChecked();
    };
    // isVisible() is false as long as any parent is hidden, for example before the window is
    // shown. The second condition makes the version count then as well, provided the kind has
    // versions.
    const QString version = (source ? CbVersaoOrig : CbVersaoDest)->isVisible() ||
                                    !engineVersions(kind).isEmpty()
                                ? (source ? CbVersaoOrig : CbVersaoDest)->currentText().trimmed()
                                : QString();
    IniConnection v;
    v.DriverName = kind;
    // The default for kinds that have no switch of their own, so the stored value is "False" and
    // not empty.
    v.WindowsAuthentication = boolText(false);
    if (kind == QLatin1String("Firebird") || kind == QLatin1String("Interbase")) {
        v.Host = t("edtHost", "edtServDest");
        v.Database = t("edtDataBase", "edtDataBaseDest");
        v.User_Name = t("edtUsuario", "edtUserDest");
        v.Password = t("edtSenha", "edtSenhaDest");
        v.CharSet = t("cbbCharSet", "cbbCharSetDest");
        v.Dialeto = t("cbbDialeto", "cbbDialetoDest");
        // Interbase shares the panel but takes neither version nor client library from it.
        if (kind == QLatin1String("Firebird")) {
            v.DriverVersao = version;
            v.ClientLibrary = t("edtClientFbOr", "edtClientFbDs");
        }
    } else if (kind == QLatin1String("SQLServer")) {
        v.Host = t("edtEdtSQLServOr", "edtEdtSQLServDest");
        v.Database = t("edtSQLServOrBD", "edtSQLServDestBD");
        v.User_Name = t("edtSQLServOrtUser", "edtSQLServDestUser");
        v.Password = t("edtSQLServOrPass", "edtSQLServDestPass");
        v.WindowsAuthentication = boolText(checked("WindowsAutenticOr", "WindowsAutentic"));
        v.DriverVersao = version;
    } else if (kind == QLatin1String("MySQL")) {
        v.Host = t("EdServMySQLOr", "EdServMySQLDs");
        v.Database = t("EdtBaseMySQLOr", "EdtBaseMySQLDs");
        v.User_Name = t("EdtUserMySQLOr", "EdtUserMySQLDs");
        v.Password = t("EdtSenhaMySQLOr", "EdtSenhaMySQLDs");
        // The port travels in Dialeto, as text.
        v.Dialeto = t("rxPortMySQLOr", "rxPortMySQLDs");
        v.DriverVersao = version;
    } else if (kind == QLatin1String("PostgreSQL")) {
        v.Host = t("edtServerPostgreOrig", "edtServerPostgreDest");
        v.Database = t("edtBasePostgreOrig", "edtBasePostgreDest");
        v.User_Name = t("edtUserPostgreOrig", "edtUserPostgreDest");
        v.Password = t("edtSenhaPostgreOrig", "edtSenhaPostgreDest");
        v.CharSet = t("cbbEncondePgOrig", "cbbEncondePgDest");
        v.Dialeto = t("RxPortPostgreOrig", "RxPortPostgreDest");
        // The source side offers no version for PostgreSQL, so the member stays empty there.
        if (!source)
            v.DriverVersao = version;
    } else if (kind == QLatin1String("Oracle")) {
        // For Oracle the switch means a direct connection. CharSet carries the connect mode, and
        // Database holds the alias or, for a direct connection, the service name.
        const bool direct = checked("rbDirectOraSrc", "rbDirectOraTgt");
        v.Host = t("edtServerOraOrg", "edtServerOraDest");
        v.Database = t("edtServOraOrg", "edtServOraDest");
        v.User_Name = t("edtUserOraOrg", "edtUserOraDest");
        v.Password = t("edtPassOraOrg", "edtPassOraDest");
        v.CharSet = source ? t("cbbAuthModeOraSrc", "") : QStringLiteral("Normal");
        v.Dialeto = t("rxPortOraOrg", "rxPortOraDest");
        v.WindowsAuthentication = boolText(direct);
        v.DriverVersao = version;
    } else if (kind == QLatin1String("Access")) {
        // A system database decides which credentials count. With one, its path goes into Host
        // together with the system user and password; without one, only the database password is
        // taken. The switch records which case applies, and loadSide tells them apart by whether
        // Host is empty.
        const QString system = t("edtSystemDatabaseAccessOrg", "edtSystemDatabaseAccessDst");
        v.Database = t("edtDataBaseAccess", "edtDataBaseAccessDest");
        if (!system.isEmpty()) {
            v.Host = system;
            v.User_Name = t("EdiUserAccessSystemOr", "EdiUserAccessSystemDest");
            v.Password = t("edtSenhaAccessSystemOr", "edtSenhaAccessSystemDest");
        } else {
            v.Password = t("edtSenhaAccessOrg", "edtSenhaAccessDst");
        }
        v.WindowsAuthentication = boolText(!system.isEmpty());
        v.DriverVersao = version;
    } else if (kind == QLatin1String("Excel")) {
        // A source is a single workbook file, a target a folder. For the target the switch says
        // whether field names are exported, as it does for a CSV target.
        if (source) {
            v.Database = t("edtExcelFile", "");
        } else {
            v.Database = t("", "DirectoryExcelDest");
            v.WindowsAuthentication = boolText(checked("", "chkExportFieldsExcelDest"));
        }
        v.DriverVersao = version;
    } else if (kind == QLatin1String("CSV")) {
        v.Database = t("edtDirectoryCSVOrg", "edtDirectoryCSVDest");
        if (!source) {
            v.Dialeto = t("", "edtDeliminatadorDest");
            v.WindowsAuthentication = boolText(checked("", "chkExpCampoSQLArq"));
        }
    } else if (kind == QLatin1String("ODBC")) {
        v.Database = t("cbbFontesDisponiveis", "cbbFontesDisponiveisDest");
        v.User_Name = t("edtUsuarioODBC", "edtUsuarioODBCDest");
        v.Password = t("edtSenhaODBC", "edtSenhaODBCDest");
        // CharSet is used here for the transaction option, as "True" or "False".
        v.CharSet = boolText(checked("chkSuporteTransaction", "chkSuporteTransactionDest"));
        if (source)
            v.Dialeto = t("edtSchemaODBCOrigem", "");
        // True means blank credentials. For CouchDB the box is stored the other way round.
        v.WindowsAuthentication = boolText(checked("chkODBCSenhaBranco", "chkODBCSenhaBrancoDest"));
    } else if (kind == QLatin1String("SyBase90")) {
        v.Host = t("edServSybase9Or", "");
        v.Database = t("EdBaseSyBase9Or", "");
        v.User_Name = t("EdUserSyBase9Or", "");
        v.Password = t("EdSenhaSyBase9Or", "");
        v.WindowsAuthentication = boolText(checked("chkSenhaBrancSyBase9Or", ""));
    } else if (kind == QLatin1String("SQLite")) {
        v.Database = t("edtSQLiteFileOrg", "edtSQLiteFileDest");
        v.Password = t("EdtSenhaLiteOrg", "EdtSenhaLiteDest");
    } else if (kind == QLatin1String("XML")) {
        v.Database = t("DirectoryEditXmlSource", "");
    } else if (kind == QLatin1String("Paradox")) {
        v.Database = t("edtDirectoryParadoxOrg", "");
        v.User_Name = t("EdtUserParadoxOrg", "");
        v.Password = t("edtSenhaParadoxOrg", "");
        v.WindowsAuthentication = boolText(checked("chkParadoxSenhaBranco", ""));
        v.DriverVersao = version;
    } else if (kind == QLatin1String("CouchDB")) {
        v.Host = t("edtServerAddressCouchDBOrg", "edtServerAddressCouchDBDest");
        v.Database = t("edtDataBaseCouchDBOrg", "edtDataBaseCouchDBDest");
        v.User_Name = t("edtUserNameCouchDBOrg", "edtUserNameCouchDBDest");
        v.Password = t("edtPasswordCouchDBOrg", "edtPasswordCouchDBDest");
        v.CharSet = t("cbbProtocolCouchDBOrg", "cbbProtocolCouchDBDest");
        v.Dialeto = t("spEdtPortCouchDBOrg", "spEdtPortCouchDBDest");
        // The stored flag says whether basic authentication is used.
        v.WindowsAuthentication = boolText(!checked("chkUserPassCouchDBBlankOrg", "chkUserPassCouchDBBlankDest"));
    } else if (kind == QLatin1String("Informix")) {
        v.Host = t("edtServInformixOrg", "");
        v.Database = t("edtBancoInformixOrg", "");
        v.User_Name = t("edtUserInformixOrg", "");
        v.Password = t("edtSenhaInformixOrg", "");
    } else if (kind == QLatin1String("HFSQL")) {
        v.Host = t("", "edtServerHfsqlTarget");
        v.Database = t("", "edtDatabaseHfsqlTarget");
        v.User_Name = t("", "edtUserHfsqlTarget");
        v.Password = t("", "edtSenhaHfsqlTarget");
        // This is the only place where a test yields a different record from a real connection.
        v.CharSet = forTest ? QString() : QStringLiteral("Normal");
        v.Dialeto = t("", "edtPortHfsqlTarget");
    }
    return v;
}

// Loads the stored connection of a project into one side, or with tcAll into both, the source
// first.
void TfrmFrameDataBaseOrigemDestino::CarregaValoresOrigDestDataBase(int projectId, TTypeConnection side)
{
    if (side == tcOrigem || side == tcAll)
        loadSide(projectId, true);
    if (side == tcDestino || side == tcAll)
        loadSide(projectId, false);
}

// Fills a side from the settings. The sequence is fixed: read and decode, choose the kind, empty
// the fields, put back defaults, then enter the values of that kind. Choosing the kind fills the
// version and ODBC lists in which later steps search, and emptying the fields keeps values of the
// previous project from showing through.
void TfrmFrameDataBaseOrigemDestino::loadSide(int projectId, bool source)
{
    IniConnection v = settingsFile.readConnection(source ? sourceSection(projectId) : targetSection(projectId));
    const auto trim = [](QString &s) { s = s.trimmed(); };
    // Done before any comparison, so that blanks around a stored kind or flag do not make it
    // unrecognisable. User and password are trimmed in their stored form, before they are decoded.
    for (QString *s : {&v.DriverName, &v.Host, &v.Database, &v.User_Name, &v.Password, &v.CharSet, &v.Dialeto,
                       &v.WindowsAuthentication, &v.DriverVersao, &v.ClientLibrary})
        trim(*s);
    const QString setting = source ? sourceSection(projectId) : targetSection(projectId);
    try {
        // Each value is decoded with the name of its own setting, made of the section and the key,
        // so the two calls are not interchangeable.
        v.User_Name = UnscrambleText(v.User_Name, setting + QStringLiteral(".User_Name"));
        v.Password = UnscrambleText(v.Password, setting + QStringLiteral(".Password"));
    } catch (const Error &error) {
        // Both are emptied, because the user name may already be decoded when the password fails.
        // The error is shown, and the rest of the connection still loads.
        showError(error.message());
        v.User_Name.clear();
        v.Password.clear();
    }
    QComboBox *kindBox = source ? cbbTipoBase : cbbFonteBasesDest;
    const QString kind = v.DriverName;
    // Setting the index in code does not emit activated, so kindChanged is called explicitly. A
    // kind that this side does not list leaves box and panel as they are.
    const auto chooseKind = [&] {
        const int index = kindBox->findText(kind);
        if (index >= 0) {
            kindBox->setCurrentIndex(index);
            kindChanged(source);
        }
    };
    // The target chooses its kind before its fields are emptied; the source after.
    if (!source)
        chooseKind();
    // Empties the text fields of all panels on this side, not only those of the chosen kind, and
    // so removes design defaults such as the server address too. Emptying the Access system
    // database also runs its textChanged rule.
    for (const PanelSpec &spec : panelSpecs(source))
        for (const FieldSpec &f : spec.fields) {
            const QString name = QLatin1String(f.name);
            // The CSV delimiter keeps what it showed.
            if ((f.kind == 'E' || f.kind == 'P' || f.kind == 'F') && name != QLatin1String("edtDeliminatadorDest"))
                findChild<QLineEdit *>(name)->clear();
        }
    if (source) {
        // Ports without a usable stored value show these numbers, since setFieldText ignores a
        // text that is not a number.
        setFieldText(QStringLiteral("rxPortMySQLOr"), QStringLiteral("3306"));
        setFieldText(QStringLiteral("rxPortOraOrg"), QStringLiteral("1521"));
        setFieldText(QStringLiteral("spEdtPortCouchDBOrg"), QStringLiteral("5984"));
        findChild<QComboBox *>(QStringLiteral("cbbFontesDisponiveis"))->setCurrentIndex(-1);
        // Ticking these boxes runs their rules and disables the user and password fields until a
        // stored flag says otherwise.
        findChild<QCheckBox *>(QStringLiteral("chkSenhaBrancSyBase9Or"))->setChecked(true);
        findChild<QCheckBox *>(QStringLiteral("chkParadoxSenhaBranco"))->setChecked(true);
        // The engine name is recorded on loading, before any connection is made, and even if the
        // kind box does not list it.
        currentConnections().SourceEngineName = kind;
        chooseKind();
    } else {
        setFieldText(QStringLiteral("rxPortMySQLDs"), QStringLiteral("3306"));
        setFieldText(QStringLiteral("rxPortOraDest"), QStringLiteral("1521"));
        setFieldText(QStringLiteral("edtPortHfsqlTarget"), QStringLiteral("4900"));
        findChild<QSpinBox *>(QStringLiteral("spEdtPortCouchDBDest"))->setValue(0);
        currentConnections().TargetEngineName = kind;
    }
    QComboBox *versionBox = source ? CbVersaoOrig : CbVersaoDest;
    // Searches the list that kindChanged filled, so it must run after the kind was chosen. An
    // empty or unknown version leaves the selection alone.
    const auto chooseVersion = [&] {
        if (!v.DriverVersao.isEmpty() && versionBox->findText(v.DriverVersao) >= 0)
            versionBox->setCurrentIndex(versionBox->findText(v.DriverVersao));
    };
    // Writes to the field of the side being loaded. An empty name marks a side that has no such
    // field and is passed over.
    const auto set = [this, source](const char *org, const char *dest, const QString &value) {
        const char *name = source ? org : dest;
        if (*name)
            setFieldText(QLatin1String(name), value);
    };
    const auto check = [this, source](const char *org, const char *dest, bool on) {
        if (auto *b = findChild<QAbstractButton *>(QLatin1String(source ? org : dest)))
            b->setChecked(on);
    };
    // What the switch means depends on the kind, as laid down in panelValues: Windows login for
    // SQL Server, a direct connection for Oracle, exported field names for a CSV or Excel target.
    const bool flag = v.WindowsAuthentication == QLatin1String("True");
    if (kind == QLatin1String("Firebird") || kind == QLatin1String("Interbase")) {
        set("edtHost", "edtServDest", v.Host);
        set("edtDataBase", "edtDataBaseDest", v.Database);
        set("edtUsuario", "edtUserDest", v.User_Name);
        set("edtSenha", "edtSenhaDest", v.Password);
        set("cbbCharSet", "cbbCharSetDest", v.CharSet);
        set("cbbDialeto", "cbbDialetoDest", v.Dialeto);
        if (kind == QLatin1String("Firebird")) {
            // The order counts. versionChanged shows or hides the client field and may put
            // "fbclient.dll" into it, so the stored library is entered afterwards and has the last
            // word.
            chooseVersion();
            versionChanged(source);
            set("edtClientFbOr", "edtClientFbDs", v.ClientLibrary);
        }
    } else if (kind == QLatin1String("SQLServer")) {
        set("edtEdtSQLServOr", "edtEdtSQLServDest", v.Host);
        set("edtSQLServOrBD", "edtSQLServDestBD", v.Database);
        set("edtSQLServOrtUser", "edtSQLServDestUser", v.User_Name);
        set("edtSQLServOrPass", "edtSQLServDestPass", v.Password);
        // Ticks the wanted button instead of clearing the other, because Qt does not let the
        // checked button of an exclusive pair be unchecked directly. The toggle also runs the rule
        // for the user and password fields.
        check(flag ? "WindowsAutenticOr" : "SQLAutenticOr", flag ? "WindowsAutentic" : "SQLAutentic", true);
        chooseVersion();
    } else if (kind == QLatin1String("MySQL")) {
        set("EdServMySQLOr", "EdServMySQLDs", v.Host);
        set("EdtBaseMySQLOr", "EdtBaseMySQLDs", v.Database);
        set("EdtUserMySQLOr", "EdtUserMySQLDs", v.User_Name);
        set("EdtSenhaMySQLOr", "EdtSenhaMySQLDs", v.Password);
        set("rxPortMySQLOr", "rxPortMySQLDs", v.Dialeto);
        chooseVersion();
    } else if (kind == QLatin1String("PostgreSQL")) {
        set("edtServerPostgreOrig", "edtServerPostgreDest", v.Host);
        set("edtBasePostgreOrig", "edtBasePostgreDest", v.Database);
        set("edtUserPostgreOrig", "edtUserPostgreDest", v.User_Name);
        set("edtSenhaPostgreOrig", "edtSenhaPostgreDest", v.Password);
        set("RxPortPostgreOrig", "RxPortPostgreDest", v.Dialeto);
        auto *encoding = findChild<QComboBox *>(source ? QStringLiteral("cbbEncondePgOrig") : QStringLiteral("cbbEncondePgDest"));
        // findText gives -1 for an unknown encoding; the maximum turns that into 0, the blank
        // entry.
        encoding->setCurrentIndex(std::max(0, encoding->findText(v.CharSet)));
        if (!source)
            chooseVersion();
    } else if (kind == QLatin1String("Oracle")) {
        set("edtServOraOrg", "edtServOraDest", v.Database);
        set("edtUserOraOrg", "edtUserOraDest", v.User_Name);
        set("edtPassOraOrg", "edtPassOraDest", v.Password);
        set("rxPortOraOrg", "rxPortOraDest", v.Dialeto);
        chooseVersion();
        set("edtServerOraOrg", "edtServerOraDest", flag ? v.Host : QString());
        // Toggling the button also updates the server field and the alias label through the Oracle
        // rule. The server name itself was filled in just before, and only for a direct
        // connection.
        check(flag ? "rbDirectOraSrc" : "rbOracClientSrc", flag ? "rbDirectOraTgt" : "rbOracClientTgt", true);
    } else if (kind == QLatin1String("Access")) {
        set("edtDataBaseAccess", "edtDataBaseAccessDest", v.Database);
        // The load sets enabled states itself, because the rule for the database password reacts
        // only to typing.
        const auto enable = [this, source](const char *org, const char *dest, bool on) {
            findChild<QWidget *>(QLatin1String(source ? org : dest))->setEnabled(on);
        };
        // A stored Host means that a system database is used. Entering its path already runs the
        // textChanged rule, which empties the database password; the system user and password are
        // entered after that.
        if (!v.Host.isEmpty()) {
            set("edtSystemDatabaseAccessOrg", "edtSystemDatabaseAccessDst", v.Host);
            set("EdiUserAccessSystemOr", "EdiUserAccessSystemDest", v.User_Name);
            set("edtSenhaAccessSystemOr", "edtSenhaAccessSystemDest", v.Password);
            enable("edtSystemDatabaseAccessOrg", "edtSystemDatabaseAccessDst", true);
            enable("EdiUserAccessSystemOr", "EdiUserAccessSystemDest", true);
            enable("edtSenhaAccessSystemOr", "edtSenhaAccessSystemDest", true);
            enable("edtSenhaAccessOrg", "edtSenhaAccessDst", false);
        } else if (!v.Password.isEmpty()) {
            // Without a system database the stored password belongs to the database file. The
            // three system fields are disabled, which is the state that typing the password would
            // have produced.
            enable("edtSenhaAccessOrg", "edtSenhaAccessDst", true);
            set("edtSenhaAccessOrg", "edtSenhaAccessDst", v.Password);
            enable("edtSystemDatabaseAccessOrg", "edtSystemDatabaseAccessDst", false);
            enable("EdiUserAccessSystemOr", "EdiUserAccessSystemDest", false);
            enable("edtSenhaAccessSystemOr", "edtSenhaAccessSystemDest", false);
        }
        // The version has to be selected first, since versionChanged reads it to decide whether
        // the system database fields are shown.
        chooseVersion();
        versionChanged(source);
    } else if (kind == QLatin1String("Excel")) {
        if (source) {
            set("edtExcelFile", "", v.Database);
        } else {
            set("", "DirectoryExcelDest", v.Database);
            check("", "chkExportFieldsExcelDest", flag);
        }
        // For a source, versionChanged then sets the title and filter that fit the stored file
        // type. For an Excel target it changes nothing.
        chooseVersion();
        versionChanged(source);
    } else if (kind == QLatin1String("CSV")) {
        if (source) {
            set("edtDirectoryCSVOrg", "", v.Database);
        } else {
            set("", "edtDeliminatadorDest", v.Dialeto);
            set("", "edtDirectoryCSVDest", v.Database);
            // Together with the delimiter this restores what a CSV target stores beyond its
            // folder.
            check("", "chkExpCampoSQLArq", flag);
        }
    } else if (kind == QLatin1String("ODBC")) {
        set("cbbFontesDisponiveis", "cbbFontesDisponiveisDest", v.Database);
        set("edtUsuarioODBC", "edtUsuarioODBCDest", v.User_Name);
        set("edtSenhaODBC", "edtSenhaODBCDest", v.Password);
        // The transaction option comes back from CharSet, where panelValues put it.
        check("chkSuporteTransaction", "chkSuporteTransactionDest", v.CharSet == QLatin1String("True"));
        check("chkODBCSenhaBranco", "chkODBCSenhaBrancoDest", flag);
        if (source)
            set("edtSchemaODBCOrigem", "", v.Dialeto);
    } else if (source && kind.left(6) == QLatin1String("SyBase")) {
        set("edServSybase9Or", "", v.Host);
        set("EdBaseSyBase9Or", "", v.Database);
        set("EdUserSyBase9Or", "", v.User_Name);
        set("EdSenhaSyBase9Or", "", v.Password);
        // The stored switch goes directly into the box for integrated security, whose rule then
        // enables or disables the user and password fields.
        check("chkSenhaBrancSyBase9Or", "", flag);
    } else if (kind == QLatin1String("SQLite")) {
        set("edtSQLiteFileOrg", "edtSQLiteFileDest", v.Database);
        set("EdtSenhaLiteOrg", "EdtSenhaLiteDest", v.Password);
    } else if (source && kind == QLatin1String("XML")) {
        set("DirectoryEditXmlSource", "", v.Database);
    } else if (source && kind == QLatin1String("Paradox")) {
        set("edtDirectoryParadoxOrg", "", v.Database);
        set("EdtUserParadoxOrg", "", v.User_Name);
        set("edtSenhaParadoxOrg", "", v.Password);
        check("chkParadoxSenhaBranco", "", flag);
        chooseVersion();
        versionChanged(source);
    } else if (kind == QLatin1String("CouchDB")) {
        set("edtDataBaseCouchDBOrg", "edtDataBaseCouchDBDest", v.Database);
        set("edtServerAddressCouchDBOrg", "edtServerAddressCouchDBDest", v.Host);
        set("spEdtPortCouchDBOrg", "spEdtPortCouchDBDest", v.Dialeto);
        // Inverted, because the stored flag says that credentials are used while the box says that
        // they are blank. It must precede the user and password below, since ticking the box
        // erases both fields.
        check("chkUserPassCouchDBBlankOrg", "chkUserPassCouchDBBlankDest", !flag);
        set("edtUserNameCouchDBOrg", "edtUserNameCouchDBDest", v.User_Name);
        set("edtPasswordCouchDBOrg", "edtPasswordCouchDBDest", v.Password);
        set("cbbProtocolCouchDBOrg", "cbbProtocolCouchDBDest", v.CharSet);
    } else if (source && kind == QLatin1String("Informix")) {
        set("edtServInformixOrg", "", v.Host);
        set("edtBancoInformixOrg", "", v.Database);
        set("edtUserInformixOrg", "", v.User_Name);
        set("edtSenhaInformixOrg", "", v.Password);
    } else if (!source && kind == QLatin1String("HFSQL")) {
        set("", "edtDatabaseHfsqlTarget", v.Database);
        set("", "edtServerHfsqlTarget", v.Host);
        set("", "edtPortHfsqlTarget", v.Dialeto);
        set("", "edtUserHfsqlTarget", v.User_Name);
        set("", "edtSenhaHfsqlTarget", v.Password);
    } else {
        // Reached when the project has no stored kind or one that this side has no branch for. The
        // version box then gets the Firebird versions.
        FillEngineVersions(QStringLiteral("Firebird"), versionBox);
    }
}

// Asks the connection objects themselves and keeps no state of its own apart from the folder
// marks. connectSideNow uses the answer to decide between connecting and disconnecting. The kind
// and version are read from the boxes, which lockSide disables while the side is connected.
bool TfrmFrameDataBaseOrigemDestino::sideConnected(bool source) const
{
    const QString kind = sideKind(source);
    const QString version = (source ? CbVersaoOrig : CbVersaoDest)->currentText();
    TDMTolvaren *dm = DMTolvaren();
    switch (GetConnectionClass(kind, version)) {
    case ConnectionClass::SQLConnection:
    case ConnectionClass::ZConnection:
    case ConnectionClass::ADOConnection: {
        const ConnectionClass family = GetConnectionClass(kind, version);
        // Each family has a separate named connection for the source and for the target.
        // connectSideNow hands over the same names and closeSide closes them.
        const QString name = family == ConnectionClass::SQLConnection
                                 ? (source ? TDMTolvaren::SQLConectionBaseOrigem : TDMTolvaren::SQLConectionBaseDestino)
                             : family == ConnectionClass::ZConnection
                                 ? (source ? TDMTolvaren::ZConnectionOrigem : TDMTolvaren::ZConnectionDestino)
                                 : (source ? TDMTolvaren::ADOConectionOrigem : TDMTolvaren::ADOConectionDestino);
        // Folder connections leave no open database behind, so connectSideNow marks them with a
        // dynamic property. An unset property reads as false.
        if (!QSqlDatabase::contains(name))
            return property(source ? "folderOrg" : "folderDest").toBool();
        // The second argument keeps database() from opening the connection as a side effect of the
        // question.
        return QSqlDatabase::database(name, false).isOpen() ||
               property(source ? "folderOrg" : "folderDest").toBool();
    }
    case ConnectionClass::XmlConnection:
        // XML is offered only as a source, so only one such connection is looked at.
        return dm && dm->XMLConnectionOrigem() && dm->XMLConnectionOrigem()->Connected;
    case ConnectionClass::CouchConnection: {
        // The data module may not exist, in which case the side counts as not connected.
        TCouchConnection *c = dm ? (source ? dm->CouchConnectionOrigem() : dm->CouchConnectionDestino()) : nullptr;
        return c && c->Connected();
    }
    case ConnectionClass::None:
        break;
    }
    return false;
}

// Closes whatever this side may have open, without looking at the kind: the folder mark, all three
// families of named connections and the document connections. This way it does not depend on what
// the kind and version boxes show.
void TfrmFrameDataBaseOrigemDestino::closeSide(bool source)
{
    setProperty(source ? "folderOrg" : "folderDest", false);
    // The names are checked with contains() first, because not every family has been used, and
    // database() is told not to open what is about to be closed.
    for (const QString &name :
         source ? QStringList{TDMTolvaren::SQLConectionBaseOrigem, TDMTolvaren::ZConnectionOrigem, TDMTolvaren::ADOConectionOrigem}
                : QStringList{TDMTolvaren::SQLConectionBaseDestino, TDMTolvaren::ZConnectionDestino,
                              TDMTolvaren::ADOConectionDestino})
        if (QSqlDatabase::contains(name))
            closeConnection(QSqlDatabase::database(name, false));
    if (TDMTolvaren *dm = DMTolvaren()) {
        if (source && dm->XMLConnectionOrigem())
            dm->XMLConnectionOrigem()->Connected = false;
        if (TCouchConnection *c = source ? dm->CouchConnectionOrigem() : dm->CouchConnectionDestino())
            c->SetConnected(false);
    }
}

// Fixes the fields of a side while it is connected and releases them afterwards. Only the panel of
// the current kind is handled; since the kind box is disabled too, the same panel is found again
// on unlock.
void TfrmFrameDataBaseOrigemDestino::lockSide(bool source, bool locked)
{
    (source ? cbbTipoBase : cbbFonteBasesDest)->setEnabled(!locked);
    (source ? CbVersaoOrig : CbVersaoDest)->setEnabled(!locked);
    QWidget *panel = panelOf(source ? tcOrigem : tcDestino, sideKind(source));
    if (!panel)
        return;
    const QString client = source ? QStringLiteral("edtClientFbOr") : QStringLiteral("edtClientFbDs");
    // The search is recursive and also reaches widgets nested inside other controls. Labels keep
    // their look, and the Firebird client field stays editable while connected.
    for (QWidget *w : panel->findChildren<QWidget *>()) {
        if (qobject_cast<QLabel *>(w) || w->objectName() == client)
            continue;
        // Edits become read-only instead of disabled, so their text stays selectable and their
        // enabled state remains with the field rules. browse and the folder buttons test the
        // read-only flag as well.
        if (auto *edit = qobject_cast<QLineEdit *>(w)) {
            edit->setReadOnly(locked);
        } else if (locked) {
            // Remember whether the rules had it enabled, to give that back on unlock; a
            // second lock must not take the locked state for the rules' one.
            if (!w->property("enabledBeforeLock").isValid())
                w->setProperty("enabledBeforeLock", w->isEnabled());
            w->setEnabled(false);
        } else if (w->property("enabledBeforeLock").isValid()) {
            w->setEnabled(w->property("enabledBeforeLock").toBool());
            // An invalid QVariant removes the dynamic property, so the next lock records a fresh
            // state instead of reusing this one.
            w->setProperty("enabledBeforeLock", QVariant());
        }
    }
}

// Tests, connects and disconnects for either side all pass through here. Both groups are handed to
// the shared lock object whichever side is meant, since events are processed during the probe and
// further clicks can arrive while it runs.
void TfrmFrameDataBaseOrigemDestino::connectSide(bool source, bool test)
{
    // The groups, not the buttons: connecting sets the buttons' own states.
    m_connectLock.run({grpSource, grpTarget},
                      [this, source, test] { connectSideNow(source, test); });
}

// Does the work behind three buttons' meanings. With test set, it tries the connection and leaves
// the session data and an open connection alone. Without it, it closes the side if it is connected
// and connects it otherwise.
void TfrmFrameDataBaseOrigemDestino::connectSideNow(bool source, bool test)
{
    CurrentConnections &current = currentConnections();
    const QString kind = sideKind(source);
    // Details left by an earlier kind are cleared first. Otherwise a folder from a CSV source, for
    // instance, would still be set after switching to MySQL.
    if (!test) {
        if (source) {
            current.SourceEngineName = kind;
            current.SourceFileFolder.clear();
            current.SourceOdbcSchema.clear();
        } else {
            current.TargetEngineName = kind;
            current.TargetFileFolder.clear();
            current.TargetCsvDelimiter.clear();
        }
    }
    const TTypeConnection side = source ? tcOrigem : tcDestino;
    const IniConnection v = panelValues(side, test);
    // For a test this is false without asking, so a test never takes the disconnect path. It has
    // to be settled before anything is opened or closed below.
    const bool connected = !test && sideConnected(source);
    if (!test) {
        if (source) {
            // For these kinds Database holds a folder, and for ODBC Dialeto holds the schema. They
            // are recorded before the attempt, so they are set even if connecting fails.
            if (kind == QLatin1String("CSV") || kind == QLatin1String("XML") || kind == QLatin1String("Paradox"))
                current.SourceFileFolder = v.Database;
            if (kind == QLatin1String("ODBC"))
                current.SourceOdbcSchema = v.Dialeto;
            current.SourceEngineVersion = v.DriverVersao;
        } else {
            // For CSV and Excel targets the switch means that field names are exported, and for
            // CSV Dialeto is the delimiter.
            if (kind == QLatin1String("CSV")) {
                current.TargetFileFolder = v.Database;
                current.TargetCsvDelimiter = v.Dialeto;
                current.TargetExportFieldNames = v.WindowsAuthentication == QLatin1String("True");
            } else if (kind == QLatin1String("Excel")) {
                current.TargetFileFolder = v.Database;
                current.TargetExportFieldNames = v.WindowsAuthentication == QLatin1String("True");
            }
            current.TargetEngineVersion = v.DriverVersao;
        }
    }
    QPushButton *testButton = source ? btnTestar : btnTestDest;
    QPushButton *picker = source ? btnCarregarConexoesOrg : btnCarregarConexoesDest;
    QPushButton *button = source ? btnConectar : btnConectDest;
    // The disconnect path. It restores the buttons, closes the connections, forgets the engine
    // name that was set above and unlocks the fields. Settings are not saved here, and
    // sideConnectedChanged is not called.
    if (connected) {
        testButton->setEnabled(true);
        picker->setEnabled(true);
        button->setText(tr("&Conectar"));
        closeSide(source);
        (source ? current.SourceEngineName : current.TargetEngineName).clear();
        lockSide(source, false);
        return;
    }

    // Carries the record over into the arguments for opening. The double meanings travel along:
    // dialectOrPort is the Dialeto text, and switchValue is the flag whose sense depends on the
    // kind.
    ConnectionArguments a;
    a.kind = GetTypeConnectionDB(kind);
    a.server = v.Host;
    a.database = v.Database;
    a.user = v.User_Name;
    a.password = v.Password;
    a.charSet = v.CharSet;
    a.dialectOrPort = v.Dialeto;
    a.switchValue = v.WindowsAuthentication == QLatin1String("True");
    a.version = v.DriverVersao;
    a.side = side;
    a.clientLibrary = v.ClientLibrary;
    // Names for all three families are supplied, whatever the kind. They must be those that
    // sideConnected and closeSide use, or an opened connection would be neither noticed nor
    // closed.
    ConnectionComponents c;
    c.sqlConnection = source ? TDMTolvaren::SQLConectionBaseOrigem : TDMTolvaren::SQLConectionBaseDestino;
    c.zConnection = source ? TDMTolvaren::ZConnectionOrigem : TDMTolvaren::ZConnectionDestino;
    c.adoConnection = source ? TDMTolvaren::ADOConectionOrigem : TDMTolvaren::ADOConectionDestino;
    if (TDMTolvaren *dm = DMTolvaren())
        c.couchConnection = source ? dm->CouchConnectionOrigem() : dm->CouchConnectionDestino();

    // The server is tried on a worker first, so that the window keeps painting while it
    // answers; the data module's connection then opens on this thread.
    bool ok = false;
    {
        // A local object whose destructor ends the wait message, so the message goes away on each
        // way out of this block, including an exception such as Abort. It is gone before the
        // success message is shown.
        struct WaitClose
        {
            ~WaitClose() { ShowWaitMessage(QString(), QStringLiteral("F")); }
        } waitClose;
        ShowWaitMessage(tr("Aguarde Conectando..."), QStringLiteral("A"));
        // Stays empty if the arguments describe no connection. The probe is then skipped and
        // ConectarBase is called directly.
        std::optional<ConnectionDescription> description;
        try {
            description = describeConnection(a);
        } catch (const Error &) {
            // ConectarBase reports arguments that describe no connection.
        }
        // Empty means that the probe succeeded or did not run. Only a filled text stops the
        // attempt.
        QString failure;
        if (description)
            failure = probeConnection(*description, [] { QApplication::processEvents(); });
        // failure can be filled only if there was a description, so dereferencing it in this
        // branch is valid. ConectarBase is not called here, which is why a real attempt records
        // the database name at this point.
        if (!failure.isEmpty()) {
            if (!test) {
                if (source)
                    current.SourceDatabaseName = v.Database;
                else
                    current.TargetDatabaseName = v.Database;
            }
            reportConnectionFailure(*description, failure);
            ok = false;
        } else {
            // The connection proper, opened on this thread after the probe. The test flag is
            // passed on.
            ok = ConectarBase(a, c, test, true);
        }
        // A folder has no connection object whose state could be asked later, so success is noted
        // in the property that sideConnected reads and closeSide resets.
        if (ok && description && description->target == ConnectionTarget::Folder && !test)
            setProperty(source ? "folderOrg" : "folderDest", true);
    }
    // After a failure nothing is saved and the side stays unlocked, so the user can correct the
    // fields and try again.
    if (!ok)
        return;
    // Saved only once the connection has worked, and for a successful test too. If saving fails,
    // the error is shown and the side is still treated as connected.
    try {
        settingsFile.SetIni(source ? sourceSection(current.CurrentProjectId) : targetSection(current.CurrentProjectId), v);
    } catch (const Error &error) {
        showError(error.message());
    }
    // A test ends here: the buttons, the locks and the listener below belong to a lasting
    // connection.
    if (test) {
        showInformation(tr("Teste Realizado Com Sucesso."));
        return;
    }
    ShowNotice(source ? QStringLiteral("<b><font color=\"#000080\">Base de Origem Conectada com Sucesso</font></b>")
                      : QStringLiteral("<b><font color=\"#000080\">Base de Destino Conectada com Sucesso</font></b>"),
               source ? 1 : 2);
    // While connected, testing and loading another project are blocked and the connect button
    // becomes the disconnect button. The next click on it arrives in this method again and finds
    // the side connected.
    testButton->setEnabled(false);
    picker->setEnabled(false);
    button->setText(tr("&Desconectar"));
    lockSide(source, true);
    // Called last, so a listener finds the connection open, the settings step finished and the
    // fields locked.
    if (sideConnectedChanged)
        sideConnectedChanged(side);
}

// Goes through the hook, so a replaced toggleSource takes over the whole action. Abort means that
// the operation was given up and ends silently here; it must not travel on into Qt's event
// handling, which does not support exceptions passing through it. Other exceptions are not caught.
void TfrmFrameDataBaseOrigemDestino::btnConectarClick()
{
    try {
        if (toggleSource)
            toggleSource();
    } catch (const Abort &) {
    }
}

// The same for the target side, through toggleTarget.
void TfrmFrameDataBaseOrigemDestino::btnConectDestClick()
{
    try {
        if (toggleTarget)
            toggleTarget();
    } catch (const Abort &) {
    }
}

// Tests have no hook and call connectSide directly, so replacing toggleSource does not change
// them. Abort is handled as for connecting.
void TfrmFrameDataBaseOrigemDestino::btnTestarClick()
{
    try {
        connectSide(true, true);
    } catch (const Abort &) {
    }
}

// The target's test, likewise independent of toggleTarget.
void TfrmFrameDataBaseOrigemDestino::btnTestDestClick()
{
    try {
        connectSide(false, true);
    } catch (const Abort &) {
    }
}

// Lets the user pick a stored project and copies its source connection into the fields. They are
// filled only if the picker ends with Tag 1; otherwise they stay untouched. Nothing is connected
// yet, and the focus returns to the kind box in both cases.
void TfrmFrameDataBaseOrigemDestino::btnCarregarConexoesOrgClick()
{
    TfrmAuxGetIniSettingScTg picker(this, QStringLiteral("Org"), settingsFile);
    execModal(picker);
    if (picker.Tag == 1)
        CarregaValoresOrigDestDataBase(picker.FConversaoId, tcOrigem);
    cbbTipoBase->setFocus();
}

// The same for the target. "Dest" tells the picker which side is wanted, and tcDestino limits the
// loading to that side, so the source fields are not disturbed.
void TfrmFrameDataBaseOrigemDestino::btnCarregarConexoesDestClick()
{
    TfrmAuxGetIniSettingScTg picker(this, QStringLiteral("Dest"), settingsFile);
    execModal(picker);
    if (picker.Tag == 1)
        CarregaValoresOrigDestDataBase(picker.FConversaoId, tcDestino);
    cbbFonteBasesDest->setFocus();
}

void TfrmFrameDataBaseOrigemDestino::SetTranslateDataBaseOrigemDestino()
{
    // The interface texts are the Portuguese design texts set at creation; a language file
    // replaces them through the application's translation.
}

} // namespace tolvaren
