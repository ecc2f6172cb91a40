/*
 * Builds the settings dialog from field descriptions and lets one set of methods load, check and
 * save them. buildPages lists for each page the configuration keys with their editors, defaults
 * and conditions. Choosing a page goes to LoadOptionsPage, which first saves the page being left,
 * does not open the new one if that fails, and then reads the new page's values. FOpcoesOld holds
 * the page loaded last, with tbNone before the first. The OK button saves the page on screen,
 * while pages left earlier have been saved already.
 */
#include "frmopcoes.h"

#include "wizard/accessguard.h"
#include "../security/dialogparts.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "repository/repositoryrows.h"
#include "security/accesscontrol.h"
#include "settings/configtable.h"
#include "settings/secrets.h"

#include <QButtonGroup>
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
#include <QScrollArea>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvaren {
namespace {

const QString dateHelp = QStringLiteral(
    "mm = mês, dd = dia, yyyy = ano, hh = hora, mm ou nn = minuto, ss = segundo");
const QString oracleHelp = QStringLiteral(
    "YYYY = ano, MM = mês, DD = dia, HH24 = hora, MI = minuto, SS = segundo, FF = frações");

} // namespace

TfrmOpcoes::TfrmOpcoes(QWidget *owner, QSqlDatabase repository)
    : QDialog(owner), TfrmComum(this),
      m_db(repository.isValid() ? repository : repositoryConnection())
{
    setObjectName(QStringLiteral("frmOpcoes"));
    // The picker is kept as a callable and looked up at each click of a "..." button. A cancelled
    // dialog returns an empty text, which addFolder ignores.
    chooseFolder = [this](const QString &current) {
        return QFileDialog::getExistingDirectory(this, tr("Selecione a Pasta"), current);
    };
    // The permission must be known before the pages are built, because buildPages disables the
    // login control by it. A failed lookup counts as no permission.
    try {
        m_mayChangeSecurity = mayChangeSecurity(m_db);
    } catch (const Error &) {
        m_mayChangeSecurity = false;
    }
    buildPages();
    // The captions are set last, since the two buttons they belong to are made by buildPages.
    SetTranslateOpcoes();
    resize(820, 720);
}

TfrmOpcoes::Page &TfrmOpcoes::addPage(TTypeBaseTarget id, const QString &name,
                                      const QString &panelName, const QString &shown)
{
    // The name serves for the button's object name and stays the same in any language; the shown
    // text, if given, is used for the caption only.
    const QString caption = shown.isEmpty() ? name : shown;
    Page page;
    page.id = id;
    auto *scroll = new QScrollArea(m_stack);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    page.panel = new QWidget;
    page.panel->setObjectName(panelName);
    scroll->setWidget(page.panel);
    page.scroll = scroll;
    auto *layout = new QVBoxLayout(page.panel);
    auto *title = new QLabel(caption, page.panel);
    title->setStyleSheet(QStringLiteral("font-weight:bold; font-size:14pt;"));
    layout->addWidget(title);
    m_stack->addWidget(page.scroll);
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QStringLiteral("btn") + name);
    button->setCheckable(true);
    // Push buttons in a dialog take the Enter key by default. Turning that off keeps Enter in a
    // field from changing the page.
    button->setAutoDefault(false);
    // The button's number is the page's enum value, so shownPage and the click handler can turn it
    // straight back into a page.
    m_buttons->addButton(button, int(id));
    page.button = button;
    m_pages.append(page);
    // The reference points into the list, and a later addPage may move its elements. Use it while
    // building this page and do not capture it in a lambda.
    return m_pages.last();
}

QFormLayout *TfrmOpcoes::addGroup(Page &page, const QString &title, const QString &name)
{
    auto *group = new QGroupBox(title, page.panel);
    group->setObjectName(name);
    auto *form = new QFormLayout(group);
    // The cast relies on addPage having given the panel a vertical layout. Groups appear in the
    // order in which they are added.
    static_cast<QVBoxLayout *>(page.panel->layout())->addWidget(group);
    return form;
}

// Makes the editor that fits the kind, adds it to the form and records the description that
// loading and saving work from. The kind decides the editor's class, and the casts elsewhere
// depend on that pairing. A new kind needs a branch here, in loadField and in fieldText.
TfrmOpcoes::Field &TfrmOpcoes::addField(Page &page, QFormLayout *form, const QString &key, Kind kind,
                                        const QString &object, const QString &caption,
                                        const QString &defaultValue, bool required)
{
    // The form's parent is its group box, so disabling the group also disables the editors in it.
    QWidget *parent = form->parentWidget();
    Field field;
    field.key = key;
    field.kind = kind;
    field.defaultValue = defaultValue;
    field.required = required;
    switch (kind) {
    case Kind::Text:
    case Kind::Secret: {
        auto *edit = new QLineEdit(parent);
        edit->setMaxLength(250);
        if (kind == Kind::Secret)
            edit->setEchoMode(QLineEdit::Password);
        field.editor = edit;
        form->addRow(caption, edit);
        break;
    }
    case Kind::Check: {
        // The caption belongs to the box itself, so the row has no separate label.
        auto *box = new QCheckBox(caption, parent);
        field.editor = box;
        form->addRow(box);
        break;
    }
    case Kind::List: {
        auto *list = new QComboBox(parent);
        field.editor = list;
        form->addRow(caption, list);
        break;
    }
    case Kind::Radio: {
        auto *group = new QGroupBox(caption, parent);
        // The layout attaches itself to the group. The group starts empty and the caller adds the
        // radio buttons, whose order gives the numbers that are stored.
        new QVBoxLayout(group);
        field.editor = group;
        form->addRow(group);
        break;
    }
    case Kind::Spin: {
        // The range stays at Qt's default of 0 to 99 until the caller sets another.
        auto *spin = new QSpinBox(parent);
        field.editor = spin;
        form->addRow(caption, spin);
        break;
    }
    }
    field.editor->setObjectName(object);
    page.fields.append(field);
    // This reference is for setting the rarer options right after the call; adding another field
    // to the page may make it invalid.
    return page.fields.last();
}

QLineEdit *TfrmOpcoes::addFolder(Page &page, QFormLayout *form, const QString &key,
                                 const QString &object, const QString &caption)
{
    // The "..." button sits beside its path field.
    auto *box = new QWidget(form->parentWidget());
    auto *line = new QHBoxLayout(box);
    line->setContentsMargins(0, 0, 0, 0);
    auto *edit = new QLineEdit(box);
    edit->setObjectName(object);
    edit->setMaxLength(250);
    auto *pick = new QToolButton(box);
    pick->setObjectName(object + QStringLiteral("Pasta"));
    pick->setText(QStringLiteral("..."));
    line->addWidget(edit, 1);
    line->addWidget(pick);
    form->addRow(caption, box);
    // The field is described by hand and not through addField, because the form row holds a box
    // with two widgets while the editor to load and save is the line edit alone.
    Field field;
    field.key = key;
    field.defaultValue = configDefaultValue(key);
    field.editor = edit;
    field.required = true;
    page.fields.append(field);
    connect(pick, &QToolButton::clicked, this, [this, edit] {
        // The present path is handed over as the starting point. A blank answer, as after a
        // cancel, leaves the field unchanged.
        const QString chosen = chooseFolder ? chooseFolder(edit->text()) : QString();
        if (!chosen.trimmed().isEmpty())
            edit->setText(chosen);
    });
    return edit;
}

void TfrmOpcoes::addFormats(Page &page, QFormLayout *form, const QStringList &keys,
                            const QStringList &objects, const QStringList &captions,
                            const QStringList &defaults)
{
    // The four lists belong together by position and must be equally long: the first key goes with
    // the first object name, the first caption and the first default. The fields made here are
    // required text fields.
    for (int i = 0; i < keys.size(); ++i)
        addField(page, form, keys.at(i), Kind::Text, objects.at(i), captions.at(i), defaults.at(i), true);
}

void TfrmOpcoes::buildPages()
{
    m_buttons = new QButtonGroup(this);
    m_buttons->setExclusive(true);
    m_stack = new QStackedWidget(this);
    const QString date = tr("Formato Campo Date");
    const QString time = tr("Formato Campo Time");
    const QString stamp = tr("Formato Campo TimeStamp");
    const QString bulk = tr("Configurações Bulk Insert:");
    const QString formats = tr("Formatos:");
    const QString csvPhysical = tr("Caminho Físico Arquivo CSV:");
    const QString csvMapped = tr("Caminho Mapeado Arquivo CSV:");
    const QString delimiter = tr("Deliminitador Bulk Insert");
    const QString removeCsv = tr("Remover arquivo CSV após Importa-lo?");
    const QString help = QStringLiteral("helpLabel");
    // The label is appended to the page's layout, so it has to be added after the groups to stand
    // below them.
    const auto helpLabel = [&](Page &page, const QString &text) {
        auto *label = new QLabel(text, page.panel);
        label->setObjectName(help);
        label->setWordWrap(true);
        page.panel->layout()->addWidget(label);
    };

    {
        // The order of these blocks is the order of the page buttons, because the button column is
        // later filled from the page list.
        Page &p = addPage(tbFirebird, QStringLiteral("Firebird"), QStringLiteral("pnOpcoesFb"));
        QFormLayout *f = addGroup(p, formats);
        addFormats(p, f, {"FORMATDATE_FIREBIRD", "FORMATTIME_FIREBIRD", "FORMATTIMESTAMP_FIREBIRD"},
                   {"edtDateFb", "edtTimeFb", "edtTimeStampFB"}, {date, time, stamp},
                   {"mm/dd/yyyy", "hh:mm:ss", "mm/dd/yyyy hh:mm:ss"});
        QFormLayout *b = addGroup(p, bulk);
        addFolder(p, b, QStringLiteral("BLKINS_CAMARQ_FISICO_FB"), QStringLiteral("edtCamFisExtTab"),
                  tr("Caminho Físico Arquivo Texto Tabela Externa:"));
        addFolder(p, b, QStringLiteral("BLKINS_CAMARQ_MAPEADO_FB"), QStringLiteral("edtCamMapExtTab"),
                  tr("Caminho Mapeado Arquivo Texto Tabela Externa:"));
        helpLabel(p, dateHelp);
    }
    {
        Page &p = addPage(tbInterbase, QStringLiteral("Interbase"), QStringLiteral("pnOpcoesIB"));
        addFormats(p, addGroup(p, formats),
                   {"FORMATDATE_INTERBASE", "FORMATTIME_INTERBASE", "FORMATTIMESTAMP_INTERBASE"},
                   {"edtDateIB", "edtTimeIB", "edtTimeStampIB"}, {date, time, stamp},
                   {"mm/dd/yyyy", "hh:mm:ss", "mm/dd/yyyy hh:mm:ss"});
        helpLabel(p, dateHelp);
    }
    {
        Page &p = addPage(tbSQLServer, QStringLiteral("SQLServer"), QStringLiteral("pnOpcoesSQLServ"));
        QFormLayout *f = addGroup(p, formats);
        // The fourth entry is a schema name and not a format. It goes along here because it too is
        // a required text with a default.
        addFormats(p, f,
                   {"FORMATDATETIME_SQLSERVER", "FORMATTIME_SQLSERVER", "FORMATDATE_SQLSERVER",
                    "SCHEMA_CREATE_TABLE_SQLSERVER"},
                   {"edtDatetimeSQLServ", "edtTimeSQLServ", "edtDateSQLServ", "EdtSchemaSQLServer"},
                   {tr("Formato Campo DateTime"), time, date, tr("Schema Padrão Criar Tabela:")},
                   {"mm/dd/yyyy hh:mm:ss", "hh:mm:ss", "mm/dd/yyyy", "dbo"});
        QFormLayout *b = addGroup(p, bulk);
        addFolder(p, b, QStringLiteral("BLKINS_CAMARQ_FISICO_SQLSVR"), QStringLiteral("EdtCamFisArqCSV"),
                  csvPhysical);
        addFolder(p, b, QStringLiteral("BLKINS_CAMARQ_MAPEADO_SQLSVR"), QStringLiteral("EdtCamMapArqCSV"),
                  csvMapped);
        addField(p, b, QStringLiteral("BLKINS_DELIMINITADOR_SQLSVR"), Kind::Text,
                 QStringLiteral("edtDeliminBlkInsSQLServ"), delimiter, QStringLiteral(";"), true);
        // Check fields are stored as "S" or "N", so the default "S" means ticked.
        addField(p, b, QStringLiteral("BLKINS_REMOV_ARQCSV_SQLSVR"), Kind::Check,
                 QStringLiteral("chkRemoveArqCsvSqlServer"), removeCsv, QStringLiteral("S"), false);
        Field &codePage = addField(p, b, QStringLiteral("BLKINS_CODEPAGE_SQLSERVER"), Kind::List,
                                   QStringLiteral("cbbEspecifqueCodePageSqlServer"),
                                   tr("Especifique a página de código dos dados no arquivo de dados:"),
                                   QString(), false);
        // The empty first entry lets an unset code page be shown and chosen. An empty stored value
        // selects entry 0 and is saved as empty again.
        static_cast<QComboBox *>(codePage.editor)->addItems({"", "ACP", "OEM", "RAW"});
        helpLabel(p, dateHelp);
    }
    {
        Page &p = addPage(tbMySQL, QStringLiteral("MySQL"), QStringLiteral("pnMySQL"));
        addFormats(p, addGroup(p, formats),
                   {"FORMATDATE_MYSQL", "FORMATTIME_MYSQL", "FORMATTIMESTAMP_MYSQL"},
                   {"edtDateMySQL", "edtTimeMySQL", "edtTimeStampMySQL"}, {date, time, stamp},
                   {"yyyy-mm-dd", "hh:mm:ss", "yyyy-mm-dd hh:mm:ss"});
        QFormLayout *b = addGroup(p, bulk);
        addFolder(p, b, QStringLiteral("BLKINS_CAMARQ_FISICO_MYSQL"),
                  QStringLiteral("edtCamFisicoArqCsvMySQL"), csvPhysical);
        addFolder(p, b, QStringLiteral("BLKINS_CAMARQ_MAPEADO_MYSQL"),
                  QStringLiteral("edtCamMapArqCsvMySql"), csvMapped);
        addField(p, b, QStringLiteral("BLKINS_DELIMINITADOR_MYSQL"), Kind::Text,
                 QStringLiteral("edtDelimitadorMySQL"), delimiter, QStringLiteral("||"), true);
        addField(p, b, QStringLiteral("BLKINS_REMOV_ARQCSV_MYSQL"), Kind::Check,
                 QStringLiteral("chkRemoverArqCsvImpMySQL"), removeCsv, QStringLiteral("S"), false);
        // Unlike its neighbours this text may stay empty, so it is not marked as required.
        addField(p, b, QStringLiteral("CHARACTER_ESCAPE_MYSQL"), Kind::Text,
                 QStringLiteral("edtCharacterScapeMySQL"), tr("Character Escape"), QString(), false);
        helpLabel(p, dateHelp);
    }
    {
        Page &p = addPage(tbPostgreSQL, QStringLiteral("PostgreSQL"), QStringLiteral("pnPostgreSQL"));
        // As on the SQL Server page, the last entry is a schema name that shares the path of the
        // formats.
        addFormats(p, addGroup(p, formats),
                   {"FORMATTIMESTAMP_POSTGRESQL", "FORMATTIME_POSTGRESQL", "FORMATDATE_POSTGRESQL",
                    "SCHEMA_CREATE_TABLE_POSTGRESQL"},
                   {"edtTimeStampPostgreSQL", "edtTimePostgreSQL", "edtDatePostgreSQL",
                    "edtSchemaPostgreSQL"},
                   {stamp, time, date, tr("Schema Padrão Criar Tabela:")},
                   {"yyyy-mm-dd hh:mm:ss", "hh:mm:ss", "yyyy-mm-dd", "public"});
        QFormLayout *b = addGroup(p, bulk);
        addFolder(p, b, QStringLiteral("BLKINS_CAMARQ_FISICO_POSTGRES"),
                  QStringLiteral("EdtCamFisArqCSVPost"), csvPhysical);
        addFolder(p, b, QStringLiteral("BLKINS_CAMARQ_MAPEADO_POSTGRES"),
                  QStringLiteral("EdtCamMapArqCSVPost"), csvMapped);
        addField(p, b, QStringLiteral("BLKINS_DELIMINITADOR_POSTGRES"), Kind::Text,
                 QStringLiteral("edtDeliminBlkInsPostgres"), delimiter, QStringLiteral(";"), true);
        addField(p, b, QStringLiteral("BLKINS_REMOV_ARQCSV_POSTGRES"), Kind::Check,
                 QStringLiteral("chkRemoveArqCsvPostgres"), removeCsv, QStringLiteral("S"), false);
        helpLabel(p, dateHelp);
    }
    {
        Page &p = addPage(tbOracle, QStringLiteral("Oracle"), QStringLiteral("pnOracle"));
        QFormLayout *f = addGroup(p, formats);
        addFormats(p, f,
                   {"FORMATTIMESTAMP_ORACLE", "FORMATDATE_ORACLE", "FORMATTOTIMESTAMP_ORACLE",
                    "FORMATTODATE_ORACLE"},
                   {"edtTimeStampOracle", "edtDateOracle", "edtToTimeStampOracle", "edtToDateOracle"},
                   {tr("Formato Valor Campo TimeStamp"), tr("Formato Valor Campo Date"),
                    tr("Formato Campo TO_TIMESTAMP"), tr("Formato Campo TO_DATE")},
                   {"yyyy-mm-dd hh:mm:ss.zzz", "yyyy-mm-dd hh:m:ss", "YYYY-MM-DD HH24:MI:SS.FF",
                    "YYYY-MM-DD HH24:MI:SS"});
        // The editor is taken out at once and kept in a member, since the widget stays where it is
        // while the field reference may not. The cast holds because a check field makes a
        // QCheckBox.
        chkOwnerOracle = static_cast<QCheckBox *>(
            addField(p, f, QStringLiteral("OWNER_TABLE_ORACLE"), Kind::Check,
                     QStringLiteral("chkOwnerOracle"), tr("Default [Owner] nas Tabelas? (Ex.: SYSTEM.AUD$)."),
                     QStringLiteral("N"), false)
                .editor);
        QFormLayout *owner = addGroup(p, tr("Owner Padrão Criar Tabela:"), QStringLiteral("grpOwnerOracle"));
        m_oracleOwnerGroup = static_cast<QGroupBox *>(owner->parentWidget());
        QCheckBox *ownerBox = chkOwnerOracle;
        // The owner is required only while the box above is ticked. updateDependents disables the
        // group otherwise, and without the condition a blank field that the user cannot reach
        // would block saving.
        addField(p, owner, QStringLiteral("SCHEMA_CREATE_TABLE_ORACLE"), Kind::Text,
                 QStringLiteral("edtOwnerOracle"), tr("Owner:"), QStringLiteral("system"), true)
            .requiredWhen = [ownerBox] { return ownerBox->isChecked(); };
        QFormLayout *b = addGroup(p, bulk);
        addFolder(p, b, QStringLiteral("BLKINS_CAMARQ_FISICO_ORACLE"),
                  QStringLiteral("edtCaminhoFisicCsvOra"), csvPhysical);
        addFolder(p, b, QStringLiteral("BLKINS_CAMARQ_MAPEADO_ORACLE"),
                  QStringLiteral("edtCaminhoMapCsvOra"), csvMapped);
        addField(p, b, QStringLiteral("BLKINS_DELIMINITADOR_ORACLE"), Kind::Text,
                 QStringLiteral("edtDelimitadorOra"), delimiter, QStringLiteral("|"), true);
        addField(p, b, QStringLiteral("BLKINS_REMOV_ARQCSV_ORACLE"), Kind::Check,
                 QStringLiteral("chkRemoveFileAposImportOra"), removeCsv, QStringLiteral("S"), false);
        helpLabel(p, oracleHelp);
    }
    // The pages of three formats only.
    struct Three
    {
        TTypeBaseTarget id;
        const char *caption;
        const char *panel;
        // The suffix completes the configuration keys: "FORMATDATE_" and "ACCESS" give
        // FORMATDATE_ACCESS.
        const char *suffix;
        // The start of the third key differs by page: Access stores a FORMATTIMESTAMP_ key, SQLite
        // a FORMATDATETIME_ key.
        const char *third;
        const char *defaults[3];
    };
    // The middle row is a marker with null texts. It puts the general page between Access and
    // SQLite in the button order, and the loop must handle it before it reads any of the texts.
    const Three three[] = {
        {tbAccess, "Access", "pnAccess", "ACCESS", "FORMATTIMESTAMP_", {"mm/dd/yyyy", "hh:mm:ss", "mm/dd/yyyy hh:mm:ss"}},
        {tbGeral, nullptr, nullptr, nullptr, nullptr, {}},
        {tbSQLite, "SQLite", "pnSQLite", "SQLITE", "FORMATDATETIME_", {"mm/dd/yyyy", "hh:mm:ss", "mm/dd/yyyy hh:mm:ss"}},
    };
    for (const Three &t : three) {
        if (t.id == tbGeral) {
            Page &p = addPage(tbGeral, QStringLiteral("Geral"), QStringLiteral("pnOpcoesGeral"),
                              tr("Geral"));
            // Shortens the many tick boxes of this page: it adds an optional check field and
            // returns its box, for those callers that need to connect or keep it.
            const auto check = [&](QFormLayout *form, const char *key, const char *object,
                                   const QString &caption, const char *value) {
                return static_cast<QCheckBox *>(addField(p, form, QLatin1String(key), Kind::Check,
                                                         QLatin1String(object), caption,
                                                         QLatin1String(value), false)
                                                    .editor);
            };
            check(addGroup(p, tr("ODBC:")), "DEFAULT_COLCHET_ODBC_ORG", "chkBoxColchetTables",
                  tr("Default [ ] nas Tabelas de Origem?"), "N");
            check(addGroup(p, tr("Consultas:")), "DEFAULT_COLCHET_GERAL_DEST", "chkBoxColchetTablesDest",
                  tr("Default [ ] nas Tabelas de Destino?"), "N");
            QFormLayout *g = addGroup(p, QString());
            // The stored value is the position of the chosen button, so the default "0" is the
            // first one.
            Field &radio = addField(p, g, QStringLiteral("DEFAULT_REGIST_VALID"), Kind::Radio,
                                    QStringLiteral("RgValidacoes"), tr("Validações:"),
                                    QStringLiteral("0"), false);
            // The order of these captions is part of the stored data: 0 is records in rows, 1 is
            // records in columns. Swapping them would change the meaning of saved settings.
            for (const QString &caption : {tr("Retorna Registros em Linha?"),
                                           tr("Retorna Registros em Colunas? ")})
                radio.editor->layout()->addWidget(new QRadioButton(caption, radio.editor));
            QFormLayout *sybase = addGroup(p, tr("SyBase:"));
            chkDefOwnerSyBase = check(sybase, "DEFAULT_OWNER_SYBASE_OR", "chkDefOwnerSyBase",
                                      tr("Default [Owner] nas Tabelas de Origem? (Ex.: SYS.SYSTABLE)."), "S");
            edtOwnerSyBase = static_cast<QLineEdit *>(
                addField(p, sybase, QStringLiteral("OWNER_TABLE_SYBASE_OR"), Kind::Text,
                         QStringLiteral("edtOwnerSyBase"), tr("Owner Default SyBase:"), QString(), false)
                    .editor);
            addField(p, addGroup(p, tr("Prefixo Tabela Destino: \"Create Table\"")),
                     QStringLiteral("PREFIXO_TABELAS_DEST"), Kind::Text, QStringLiteral("edtPrefixoDest"),
                     tr("Prefixo:"), QString(), false);
            // The chosen text itself is stored, so these words are not translated. Changing one
            // would leave older stored values without a match in the list.
            const QStringList cases = {"Normal", "LowerCase", "UpperCase"};
            // This field goes into the untitled group made earlier. A field appears where its form
            // stands, not in the order of the calls.
            static_cast<QComboBox *>(addField(p, g, QStringLiteral("CONVERT_STRING_LOWER_UPPER"), Kind::List,
                                              QStringLiteral("cbCharCase"),
                                              tr("Converte Todas Strings para Caixa:"),
                                              QStringLiteral("Normal"), false)
                                         .editor)
                ->addItems(cases);
            static_cast<QComboBox *>(addField(p, g, QStringLiteral("CONVERT_TABLE_LOWER_UPPER"), Kind::List,
                                              QStringLiteral("cbCharCaseCreateTable"),
                                              tr("Converte Table para Caixa \"Create Table\":"),
                                              QStringLiteral("Normal"), false)
                                         .editor)
                ->addItems(cases);
            check(g, "TRUNCATE_FIELD_STRING", "chkTruncarCampoString", tr("Truncar Campo String?"), "N");
            check(g, "EXPORT_VALUES_BLOB_STRING", "chkExportBlobString",
                  tr("Exportar Valores do Tipo Blob para String?"), "N");
            chkControlLogin = check(g, "ATIVA_CONTROLE_USUARIO", "chkControlLogin",
                                    tr("Ativar Controle de Usuário e Senha?"), "N");
            QCheckBox *service = check(g, "ATIVAR_SERVICE", "chkAtivarServiceTolvar",
                                       tr("Ativar Serviço Tolvaren (TolvarenService)?"), "N");
            check(g, "ATIVAR_FORM_VARIAVEIS", "chkAtivarFormVar",
                  tr("Ativar Form Variáveis no Acesso à 4° etapa - Configurações Iniciais?"), "N");
            Field &logs = addField(p, g, QStringLiteral("NUMERO_MAX_LOGS"), Kind::Spin,
                                   QStringLiteral("spinNumMaxLog"), tr("Número Máximo Logs"),
                                   QStringLiteral("10"), false);
            static_cast<QSpinBox *>(logs.editor)->setRange(0, 100);
            // If the number has been erased, 1 is saved in its place. A typed 0 is still saved as
            // 0, since the substitute is used for an empty text only.
            logs.blankValue = QStringLiteral("1");
            check(g, "TRIM_FIELD_STRING", "chkTrimString", tr("Trim Campo String?"), "S");
            // The clicked signal is used so that loading a stored "S" does not run the check on
            // users. The handler can also untick the box without calling itself.
            connect(chkControlLogin, &QCheckBox::clicked, this,
                    [this](bool checked) { userTickedLoginControl(checked); });
            connect(service, &QCheckBox::clicked, this, [this](bool checked) {
                if (checked)
                    showInformation(tr("Parâmetro Ativado. Lembre-se de reinciar o Tolvaren e o "
                                       "TolvarenService."));
            });
            // Here toggled is needed, because the owner field must follow the box when a value is
            // loaded as well as when the user clicks.
            connect(chkDefOwnerSyBase, &QCheckBox::toggled, this, [this] { updateDependents(); });
            // The rest of the loop body would read the texts that are null in this row.
            continue;
        }
        Page &p = addPage(t.id, QLatin1String(t.caption), QLatin1String(t.panel));
        const QString suffix = QLatin1String(t.suffix);
        const QString object = QLatin1String(t.caption);
        addFormats(p, addGroup(p, formats),
                   {QStringLiteral("FORMATDATE_") + suffix, QStringLiteral("FORMATTIME_") + suffix,
                    QLatin1String(t.third) + suffix},
                   {QStringLiteral("edtDate") + object, QStringLiteral("edtTime") + object,
                    QStringLiteral("edtTimeStamp") + object},
                   {date, time, stamp},
                   {QLatin1String(t.defaults[0]), QLatin1String(t.defaults[1]), QLatin1String(t.defaults[2])});
        helpLabel(p, dateHelp);
    }
    // CSV, ODBC, Excel, Proxy, CouchDB and HFSQL, in the order of their buttons.
    const auto fiveFormats = [&](TTypeBaseTarget id, const QString &caption, const QString &panel,
                                 const QString &suffix) -> Page & {
        Page &p = addPage(id, caption, panel);
        addFormats(p, addGroup(p, formats),
                   {QStringLiteral("FORMATDATE_") + suffix, QStringLiteral("FORMATTIME_") + suffix,
                    QStringLiteral("FORMATDATETIME_") + suffix, QStringLiteral("FORMATNUMERIC_") + suffix,
                    QStringLiteral("DECIMALSEPARATOR_") + suffix},
                   {QStringLiteral("edtDate") + caption, QStringLiteral("edtTime") + caption,
                    QStringLiteral("edtDateTime") + caption, QStringLiteral("edtNumeric") + caption,
                    QStringLiteral("edtDecimalSeparator") + caption},
                   {date, time, stamp, tr("Formato Campo Numérico"), tr("Separador Decimal")},
                   {"YYYY-MM-DD", "HH:NN:SS", "YYYY-MM-DD HH:NN:SS", "0.00", "."});
        helpLabel(p, dateHelp);
        return p;
    };
    fiveFormats(tbCSV, QStringLiteral("CSV"), QStringLiteral("pnCSV"), QStringLiteral("CSV"));
    {
        Page &p = addPage(tbODBC, QStringLiteral("ODBC"), QStringLiteral("pnODBC"));
        // ODBC has three formats and no numeric ones, so it does not use the helper above.
        addFormats(p, addGroup(p, formats), {"FORMATDATE_ODBC", "FORMATTIME_ODBC", "FORMATDATETIME_ODBC"},
                   {"edtDateODBC", "edtTimeODBC", "edtTimeStampODBC"}, {date, time, stamp},
                   {"mm/dd/yyyy", "hh:mm:ss", "yyyy-mm-dd hh:nn:ss"});
        helpLabel(p, dateHelp);
    }
    fiveFormats(tbExcel, QStringLiteral("Excel"), QStringLiteral("pnExcel"), QStringLiteral("EXCEL"));
    {
        Page &p = addPage(tbProxy, QStringLiteral("Proxy"), QStringLiteral("PnProxy"));
        QFormLayout *f = addGroup(p, QString());
        chkUseProxy = static_cast<QCheckBox *>(addField(p, f, QStringLiteral("USE_PROXY_SERVER"), Kind::Check,
                                                        QStringLiteral("chkUseProxy"), tr("Use Proxy Server?"),
                                                        QStringLiteral("N"), false)
                                                   .editor);
        QCheckBox *proxy = chkUseProxy;
        // The server and the port share this condition: with the proxy switched off they may be
        // blank and do not hold up saving.
        const auto whileProxy = [proxy] { return proxy->isChecked(); };
        QFormLayout *server = addGroup(p, tr("Proxy Server"), QStringLiteral("grpProxyServer"));
        addField(p, server, QStringLiteral("PROXY_SERVER"), Kind::Text, QStringLiteral("edtServerProxy"),
                 tr("Servidor:"), configDefaultValue(QStringLiteral("PROXY_SERVER")), true)
            .requiredWhen = whileProxy;
        QFormLayout *port = addGroup(p, QString(), QStringLiteral("grpProxyPort"));
        Field &portField = addField(p, port, QStringLiteral("PROXY_PORT"), Kind::Spin,
                                    QStringLiteral("spEdtPortProxy"), tr("Proxy Port:"),
                                    QStringLiteral("3128"), true);
        static_cast<QSpinBox *>(portField.editor)->setRange(0, 999999);
        portField.requiredWhen = whileProxy;
        // A port of 0 counts as missing, so it is refused while the proxy is in use. The spin box
        // itself would accept it.
        portField.zeroIsBlank = true;
        // This box stands in the port group, so it is disabled together with the port while no
        // proxy is used.
        chkUseAuthenticationProxy = static_cast<QCheckBox *>(
            addField(p, port, QStringLiteral("USE_AUTHENTIC_PROXY_SERVER"), Kind::Check,
                     QStringLiteral("chkUseAuthenticationProxy"), tr("Use Authentication?"),
                     QStringLiteral("N"), false)
                .editor);
        QCheckBox *auth = chkUseAuthenticationProxy;
        QFormLayout *user = addGroup(p, QString(), QStringLiteral("grpProxyUser"));
        m_proxyUserGroup = static_cast<QGroupBox *>(user->parentWidget());
        // The user name is needed only when both the proxy and its authentication are ticked,
        // which is also when updateDependents enables its group.
        addField(p, user, QStringLiteral("USERNAME_PROXY_SERVER"), Kind::Text,
                 QStringLiteral("edtUserNameProxy"), tr("UserName:"), QString(), true)
            .requiredWhen = [proxy, auth] { return proxy->isChecked() && auth->isChecked(); };
        Field &secret = addField(p, user, QStringLiteral("PASSWORD_PROXY_SERVER"), Kind::Secret,
                                 QStringLiteral("edtPasswordProxy"), tr("Password:"), QString(), true);
        edtPasswordProxy = static_cast<QLineEdit *>(secret.editor);
        // A stored password counts as given: the field only ever holds what is typed.
        secret.requiredWhen = [this, proxy, auth] {
            return proxy->isChecked() && auth->isChecked() && !m_passwordStored;
        };
        // These follow the proxy box alone. The user group is left out because it depends on the
        // authentication box too.
        m_proxyWidgets = {server->parentWidget(), port->parentWidget(), chkUseAuthenticationProxy};
        connect(chkUseProxy, &QCheckBox::toggled, this, [this] { updateDependents(); });
        connect(chkUseAuthenticationProxy, &QCheckBox::toggled, this, [this] { updateDependents(); });
        // Qt emits toggled before clicked, so updateDependents has already enabled the server
        // field when the focus is set here. Loading a stored value emits no clicked signal and so
        // does not move the focus.
        connect(chkUseProxy, &QCheckBox::clicked, this, [this](bool checked) {
            if (checked)
                editorOf(QStringLiteral("PROXY_SERVER"))->setFocus();
        });
        connect(chkUseAuthenticationProxy, &QCheckBox::clicked, this, [this](bool checked) {
            if (checked)
                editorOf(QStringLiteral("USERNAME_PROXY_SERVER"))->setFocus();
        });
    }
    {
        Page &p = fiveFormats(tbCouchDB, QStringLiteral("CouchDB"), QStringLiteral("pnCouchDB"),
                              QStringLiteral("COUCHDB"));
        // At this point the formats group is the only group box on the page, so the search finds
        // that one and the tick box is added below its formats.
        addField(p, static_cast<QFormLayout *>(p.panel->findChild<QGroupBox *>()->layout()),
                 QStringLiteral("EXPORT_VALUE_NULL_COUCHDB"), Kind::Check,
                 QStringLiteral("chkExportValueNullCouchDb"), tr("Export null values?"),
                 QStringLiteral("S"), false);
    }
    {
        Page &p = addPage(tbHFSQL, QStringLiteral("HFSQL"), QStringLiteral("pnlHFSQL"));
        addFormats(p, addGroup(p, formats), {"FORMATDATE_HFSQL", "FORMATTIME_HFSQL", "FORMATDATETIME_HFSQL"},
                   {"edtDateHFSQL", "edtTimeHFSQL", "edtDateTimeHFSQL"},
                   {date, time, tr("Formato Campo Datetime")}, {"YYYYMMDD", "HHMMSS", "YYYYMMDDHHmmSS"});
        helpLabel(p, dateHelp);
    }
    connect(chkOwnerOracle, &QCheckBox::toggled, this, [this] { updateDependents(); });
    // The stretch takes up the free space below the fields. It must be added after everything
    // else, or later items would end up beneath it.
    for (Page &p : m_pages)
        static_cast<QVBoxLayout *>(p.panel->layout())->addStretch();
    // The box still shows the stored state. SaveOptionsPage applies the same permission and skips
    // this field, so the setting stays as it was.
    if (!m_mayChangeSecurity)
        chkControlLogin->setEnabled(false);

    auto *buttonColumn = new QVBoxLayout;
    for (const Page &p : m_pages)
        buttonColumn->addWidget(p.button);
    buttonColumn->addStretch();
    QPushButton *ok = makeDialogButton(QStringLiteral("btnGravar"), this);
    QPushButton *close = makeDialogButton(QStringLiteral("btnFechar"), this);
    btnGravar = ok;
    btnFechar = close;
    auto *bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(ok);
    bottom->addWidget(close);
    auto *right = new QVBoxLayout;
    right->addWidget(m_stack, 1);
    right->addLayout(bottom);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(buttonColumn);
    layout->addLayout(right, 1);

    // This signal comes from clicks and not from setChecked, so LoadOptionsPage can check the
    // button itself without being called again.
    connect(m_buttons, &QButtonGroup::idClicked, this,
            [this](int id) { LoadOptionsPage(TTypeBaseTarget(id)); });
    connect(ok, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    // Closing drops the edits on the page on screen. Pages left before it were saved when they
    // were left, and this does not undo them.
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
}

void TfrmOpcoes::SetTranslateOpcoes()
{
    setWindowTitle(tr("Opções"));
    btnFechar->setText(tr("&Fechar"));
    btnGravar->setText(tr("&Ok"));
}

void TfrmOpcoes::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // tbNone means that no page has been loaded yet, so the Firebird page is opened at the first
    // show. Showing the dialog again keeps the page that was loaded last, with its edits.
    if (FOpcoesOld == tbNone) {
        pageButton(tbFirebird)->setChecked(true);
        LoadOptionsPage(tbFirebird);
    }
    SetTranslateOpcoes();
}

QAbstractButton *TfrmOpcoes::pageButton(TTypeBaseTarget page) const
{
    // The result is null for a page that has no button.
    return m_buttons->button(int(page));
}

QWidget *TfrmOpcoes::pagePanel(TTypeBaseTarget page) const
{
    for (const Page &p : m_pages) {
        if (p.id == page)
            return p.panel;
    }
    return nullptr;
}

QWidget *TfrmOpcoes::editorOf(const QString &key) const
{
    // Searches page by page and gives null for an unknown key. The focus handlers in buildPages
    // use the result directly, so their key texts must match the ones given to addField.
    for (const Page &p : m_pages) {
        for (const Field &f : p.fields) {
            if (f.key == key)
                return f.editor;
        }
    }
    return nullptr;
}

TfrmOpcoes::Page *TfrmOpcoes::pageOf(TTypeBaseTarget id)
{
    for (Page &p : m_pages) {
        if (p.id == id)
            return &p;
    }
    return nullptr;
}

TTypeBaseTarget TfrmOpcoes::shownPage() const
{
    const int id = m_buttons->checkedId();
    // Qt reports -1 when no button is checked, which becomes tbNone here.
    return id < 0 ? tbNone : TTypeBaseTarget(id);
}

void TfrmOpcoes::ShowOptionsPage()
{
    // This only brings the page of the checked button to the front. Loading and saving are left to
    // the callers, so refuseField can use it without losing what was typed.
    if (Page *page = pageOf(shownPage()))
        m_stack->setCurrentWidget(page->scroll);
}

bool TfrmOpcoes::LoadOptionsPage(TTypeBaseTarget page)
{
    // Going from Firebird to MySQL saves Firebird first. If a required field is blank there,
    // refuseField has already checked the Firebird button again and MySQL is not loaded. Clicking
    // the page that is already open saves it and reads it again.
    if (FOpcoesOld != tbNone && !SaveOptionsPage(FOpcoesOld))
        return false;
    Page *p = pageOf(page);
    if (!p)
        return false;
    // A click has checked the button already; this serves calls from code. The group unchecks the
    // former button.
    p->button->setChecked(true);
    ShowOptionsPage();
    try {
        for (Field &field : p->fields)
            loadField(field);
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
    }
    // A box that already had the loaded state emits no toggled signal, so the dependent fields are
    // set explicitly after loading.
    updateDependents();
    // From here on this is the page that the next change of page saves.
    FOpcoesOld = page;
    return true;
}

void TfrmOpcoes::loadField(Field &field)
{
    const QString value = GetConfigValue(field.key, field.defaultValue, m_db, true).trimmed();
    // The text is kept as it was read, so that fieldText can give back a list value the list does
    // not know.
    field.loaded = value;
    switch (field.kind) {
    case Kind::Text:
        static_cast<QLineEdit *>(field.editor)->setText(value);
        break;
    case Kind::Secret: {
        // The sealed value stays in the repository; the field only tells that one exists.
        m_passwordStored = !value.isEmpty();
        auto *edit = static_cast<QLineEdit *>(field.editor);
        edit->clear();
        edit->setPlaceholderText(m_passwordStored ? tr("(senha gravada: digite para trocar)") : QString());
        break;
    }
    case Kind::Check:
        // Just "S" ticks the box; "N", an empty text or anything else leaves it unticked.
        static_cast<QCheckBox *>(field.editor)->setChecked(value == QLatin1String("S"));
        break;
    case Kind::List: {
        auto *list = static_cast<QComboBox *>(field.editor);
        // The match is exact, including the case. A value such as "normal" is not found, which
        // gives index -1 and no selection instead of a wrong one.
        list->setCurrentIndex(list->findText(value, Qt::MatchFixedString | Qt::MatchCaseSensitive));
        break;
    }
    case Kind::Radio: {
        bool ok = false;
        const int chosen = value.toInt(&ok);
        const QList<QRadioButton *> radios = field.editor->findChildren<QRadioButton *>();
        // A text that is no number, or one outside the buttons, selects the first: with two
        // buttons, "1" selects the second and "5" the first.
        for (int i = 0; i < radios.size(); ++i)
            radios.at(i)->setChecked(i == ((ok && chosen >= 0 && chosen < radios.size()) ? chosen : 0));
        break;
    }
    case Kind::Spin: {
        auto *spin = static_cast<QSpinBox *>(field.editor);
        bool ok = false;
        const int number = value.toInt(&ok);
        // A text that is no number becomes 0, and the spin box limits the value to its range: a
        // stored "250" for the number of logs shows as 100.
        spin->setValue(ok ? number : 0);
        break;
    }
    }
}

// The counterpart of loadField: it turns an editor's state into the text that is stored. The two
// must agree for each kind, or a page that is only opened and left would change its settings.
QString TfrmOpcoes::fieldText(const Field &field) const
{
    switch (field.kind) {
    case Kind::Text:
    case Kind::Secret:
        return static_cast<QLineEdit *>(field.editor)->text().trimmed();
    case Kind::Check:
        return static_cast<QCheckBox *>(field.editor)->isChecked() ? QStringLiteral("S")
                                                                    : QStringLiteral("N");
    case Kind::List: {
        auto *list = static_cast<QComboBox *>(field.editor);
        // A stored value that the list does not offer is written back as it was.
        return list->currentIndex() < 0 ? field.loaded : list->currentText();
    }
    case Kind::Radio: {
        // The buttons come in the order in which they were created, the same order loadField uses,
        // so the position serves as the stored number.
        const QList<QRadioButton *> radios = field.editor->findChildren<QRadioButton *>();
        for (int i = 0; i < radios.size(); ++i) {
            if (radios.at(i)->isChecked())
                return QString::number(i);
        }
        return QStringLiteral("0");
    }
    case Kind::Spin: {
        // The text is read instead of the value, because an erased field is empty as text while
        // value() would still give a number.
        const QString text = static_cast<QSpinBox *>(field.editor)->cleanText().trimmed();
        return text.isEmpty() && !field.blankValue.isEmpty() ? field.blankValue : text;
    }
    }
    return {};
}

bool TfrmOpcoes::fieldBlank(const Field &field) const
{
    // A spin box is read directly here, since fieldText may replace an empty text by blankValue
    // and so hide that the field is blank.
    const QString text = field.kind == Kind::Spin
                             ? static_cast<QSpinBox *>(field.editor)->cleanText().trimmed()
                             : fieldText(field);
    // For a field with zeroIsBlank, such as the proxy port, "0" counts as blank as well.
    return text.isEmpty() || (field.zeroIsBlank && text == QLatin1String("0"));
}

void TfrmOpcoes::refuseField(Page &page, QWidget *editor, const QString &text)
{
    // The page is brought to the front before the message, so the user sees which one is meant.
    // The focus is set after the message, so that the cursor ends up in the field.
    page.button->setChecked(true);
    ShowOptionsPage();
    showWarning(text);
    editor->setFocus();
}

bool TfrmOpcoes::SaveOptionsPage(TTypeBaseTarget which)
{
    // tbNone asks for the page on screen, as the OK button does. LoadOptionsPage names the page
    // being left, because by then the clicked button is the checked one.
    Page *page = pageOf(which == tbNone ? shownPage() : which);
    if (!page)
        return true;
    // The required fields are checked before anything is written, so a blank in the last field
    // leaves the stored values of the page as they were.
    for (const Field &field : page->fields) {
        // A field passes if it is optional, if its condition does not hold at the moment, or if it
        // is filled. A blank port with the proxy unticked passes by the condition.
        if (!field.required || (field.requiredWhen && !field.requiredWhen()) || !fieldBlank(field))
            continue;
        refuseField(*page, field.editor, tr("Campo em Foco não pode ser Nulo."));
        return false;
    }
    try {
        // The condition for login control is tested again at saving, because the box may have been
        // ticked by loading, without a click. It stands before the first write, so a refusal
        // stores nothing of this page.
        if (page->id == tbGeral && m_mayChangeSecurity && chkControlLogin->isChecked() &&
            !SecurityGroupHasUser(m_db)) {
            refuseField(*page, chkControlLogin,
                        tr("Para Ativar o Controle de Acesso precisa-se ter pelo menos um usuário "
                           "em um grupo com as permissões de Segurança."));
            return false;
        }
        for (const Field &field : page->fields) {
            // Login control stays as it is for a user who may not change security.
            if (field.editor == chkControlLogin && !m_mayChangeSecurity)
                continue;
            writeField(field);
        }
    } catch (const Error &error) {
        showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
        return false;
    }
    return true;
}

void TfrmOpcoes::writeField(const Field &field)
{
    if (field.kind != Kind::Secret) {
        // Fields other than the secret are stored as fieldText gives them, including those that
        // are disabled at the moment.
        SetConfigValue(field.key, fieldText(field), m_db);
        return;
    }
    const QString typed = static_cast<QLineEdit *>(field.editor)->text().trimmed();
    // There are three outcomes. A typed password replaces the stored one after passing through
    // ScrambleText; an empty field with authentication ticked keeps the stored one; an empty field
    // with authentication unticked clears it.
    if (!typed.isEmpty()) {
        SetConfigValue(field.key, ScrambleText(typed), m_db);
        // The typed text is removed once it is stored, and the placeholder then tells that a
        // password exists. Saving again with the empty field leaves it unchanged.
        static_cast<QLineEdit *>(field.editor)->clear();
        m_passwordStored = true;
        static_cast<QLineEdit *>(field.editor)
            ->setPlaceholderText(tr("(senha gravada: digite para trocar)"));
    } else if (!chkUseAuthenticationProxy->isChecked()) {
        // Without authentication no password is kept.
        SetConfigValue(field.key, QString(), m_db);
        m_passwordStored = false;
        static_cast<QLineEdit *>(field.editor)->setPlaceholderText(QString());
    }
}

// Brings the fields that depend on a tick box into line with it. It touches widgets of the Oracle,
// general and proxy pages whichever page is shown, so those pages must have been built before it
// runs.
void TfrmOpcoes::updateDependents()
{
    m_oracleOwnerGroup->setEnabled(chkOwnerOracle->isChecked());
    // With the default owner ticked, the own owner name is cleared and not just disabled, so the
    // next save of the general page stores an empty name.
    if (chkDefOwnerSyBase->isChecked())
        edtOwnerSyBase->clear();
    edtOwnerSyBase->setEnabled(!chkDefOwnerSyBase->isChecked());
    for (QWidget *w : m_proxyWidgets)
        w->setEnabled(chkUseProxy->isChecked());
    // The user group needs both boxes. With the proxy unticked it stays disabled even if
    // authentication is still ticked.
    m_proxyUserGroup->setEnabled(chkUseProxy->isChecked() && chkUseAuthenticationProxy->isChecked());
}

void TfrmOpcoes::userTickedLoginControl(bool checked)
{
    // Switching the control off needs no condition, so only ticking is checked.
    if (!checked)
        return;
    try {
        // The user count comes first so that the message fits the case: with no users at all it
        // asks for a user, and otherwise for one in a group with the security permissions.
        if (UserCount(m_db) == 0) {
            chkControlLogin->setChecked(false);
            showWarning(tr("Para Ativar o Controle de Acesso precisa-se ter pelo menos um usuário "
                           "cadastro."));
        } else if (!SecurityGroupHasUser(m_db)) {
            chkControlLogin->setChecked(false);
            showWarning(tr("Para Ativar o Controle de Acesso precisa-se ter pelo menos um usuário "
                           "em um grupo com as permissões de Segurança."));
        }
    } catch (const Error &error) {
        // If the condition could not be tested, the box is unticked as well, so login control is
        // not left on without a confirmed user.
        chkControlLogin->setChecked(false);
        showError(tr("Ocorreu o Seguinte Erro: ") + error.message());
    }
}

void TfrmOpcoes::btnGravarClick()
{
    // The dialog closes only after a successful save. A refused field or an error keeps it open
    // with the typed values.
    if (SaveOptionsPage(tbNone))
        accept();
}

} // namespace tolvaren
