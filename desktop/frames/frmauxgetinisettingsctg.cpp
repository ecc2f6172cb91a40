/*
 * Fills a dialog with the connections saved in the settings file for one side and reports which
 * one the user picked. On each show event the file's sections are turned into list lines that
 * begin with a project id. A click parses that id back out of the line, reads the connection and
 * copies it to the public fields and the read-only edits. The caller reads Tag and FConversaoId
 * after the dialog closes, so a click on a line must come before the select button for the id to
 * be that of a listed project.
 */
#include "frames/frmauxgetinisettingsctg.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "repository/repositoryrows.h"
#include "settings/inifile.h"
#include "text/textutils.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tolvaren {

TfrmAuxGetIniSettingScTg::TfrmAuxGetIniSettingScTg(QWidget *owner, const QString &orgDest, SettingsFile settings)
    : QDialog(owner), TfrmComum(this), FOrgDest(orgDest), m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("frmAuxGetIniSettingScTg"));
    setWindowTitle(orgDest == QLatin1String("Org") ? tr("Carregar Configurações Conexão [Origem]")
                                                   : tr("Carregar Configurações Conexão [Destino]"));
    // Set here as a default, so a caller can replace it between construction and the first show,
    // which is when the list is built.
    conversionName = [](int id) { return GetConversionName(id, 1); };
    auto *pages = new QTabWidget(this);
    auto *page = new QWidget;
    pages->addTab(page, tr("Conexões"));
    lstConexoes = new QListWidget(page);
    lstConexoes->setObjectName(QStringLiteral("lstConexoes"));
    auto *form = new QFormLayout;
    // Creates the edit, stores it through the reference in the member passed in, and adds its row
    // to the form. The order of the calls below is therefore the order of the rows, and a member
    // stays null until its call has run.
    const auto display = [&](QLineEdit *&edit, const char *name, const char *label) {
        edit = new QLineEdit(page);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        form->addRow(QString::fromUtf8(label), edit);
    };
    display(edtHost, "edtHost", "Host:");
    display(edtBanco, "edtBanco", "DataBase:");
    display(edtUser, "edtUser", "User:");
    display(edtPassword, "edtPassword", "Password:");
    // Masked, and a password edit never lets its text be copied or dragged out.
    edtPassword->setEchoMode(QLineEdit::Password);
    // The property takes a character code; 35 is the number sign, shown in place of each typed
    // character.
    edtPassword->setStyleSheet(QStringLiteral("lineedit-password-character: 35"));
    edtPassword->setContextMenuPolicy(Qt::NoContextMenu);
    display(edtCharSet, "edtCharSet", "CharSet:");
    display(edtDriver, "edtDriver", "Driver:");
    display(edtDriverVersao, "edtDriverVersao", "Driver Version:");
    display(edtDialeto, "edtDialeto", "Dialeto:");
    display(edtPorta, "edtPorta", "Port:");
    display(edtClientLibrary, "edtClientLibrary", "ClientLibrary:");
    chkAutenticate = new QCheckBox(tr("Autenticate?"), page);
    chkAutenticate->setObjectName(QStringLiteral("chkAutenticate"));
    chkAutenticate->setEnabled(false);
    form->addRow(chkAutenticate);
    auto *pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(lstConexoes, 1);
    pageLayout->addLayout(form);
    buttonSelecionar = new QPushButton(tr("&Selecionar"), this);
    buttonSelecionar->setObjectName(QStringLiteral("buttonSelecionar"));
    SpeedButton1 = new QPushButton(tr("&Cancelar"), this);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(buttonSelecionar);
    buttons->addWidget(SpeedButton1);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(pages, 1);
    layout->addLayout(buttons);
    connect(lstConexoes, &QListWidget::itemClicked, this, [this] { lstConexoesClick(); });
    // Tag is set before close() so that the result is already in place when the caller gets
    // control back.
    connect(buttonSelecionar, &QPushButton::clicked, this, [this] {
        Tag = 1;
        close();
    });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] {
        Tag = 0;
        close();
    });
}

// The list is rebuilt on each show event, so connections saved while the dialog was hidden appear
// when it is shown again. The rebuild also drops the current selection.
void TfrmAuxGetIniSettingScTg::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ListSavedConnections();
}

void TfrmAuxGetIniSettingScTg::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close(); // the outcome stays as it was
        return;
    }
    QDialog::keyPressEvent(event);
}

// Builds the list from section names alone; the connection values are not read until a line is
// clicked. With FOrgDest "Org", the section "BaseTolvarenOrg12" leaves "12", which gives id 12
// and, for a project named Vendas, the line "012 - Vendas".
void TfrmAuxGetIniSettingScTg::ListSavedConnections()
{
    lstConexoes->clear();
    const QString prefix = QStringLiteral("BaseTolvaren") + FOrgDest;
    QStringList entries;
    IniFile file(m_settings.path());
    for (const QString &section : file.sections()) {
        if (!section.startsWith(prefix, Qt::CaseInsensitive))
            continue;
        QString rest = section;
        if (rest.startsWith(prefix))
            rest = rest.mid(prefix.size());
        else
            rest.clear();
        bool ok = false;
        int id = rest.toInt(&ok);
        if (!ok)
            id = 0;
        QString name;
        // A lookup that fails with Error counts as an empty name, so one unreadable project is
        // left out and the loop goes on to the next section.
        try {
            name = conversionName ? conversionName(id).trimmed() : QString();
        } catch (const Error &) {
            name.clear();
        }
        // Sections whose project has no name are not listed, which keeps out connections that
        // can't be tied to a named project. The zero fill makes the text sort below follow the
        // ids: "002" comes before "010", while "10" would come before "2".
        if (!name.isEmpty())
            entries << ZeroFillLeft(QString::number(id), 3) + QStringLiteral(" - ") + name;
    }
    std::sort(entries.begin(), entries.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    lstConexoes->addItems(entries);
}

void TfrmAuxGetIniSettingScTg::lstConexoesClick()
{
    QListWidgetItem *item = lstConexoes->currentItem();
    if (!item)
        return;
    const QString text = item->text();
    bool ok = false;
    // Reads the id back from the text that ListSavedConnections wrote, so the two formats must
    // change together. The cut is at the first hyphen, and hyphens in the project name do no harm:
    // "012 - Vendas - Sul" gives "012" and then 12.
    int id = text.left(text.indexOf(QLatin1Char('-'))).trimmed().toInt(&ok);
    if (!ok)
        id = 0;
    // Only the exact text "Dest" selects the target side; any other value reads the source.
    ShowSavedConnection(id, FOrgDest == QLatin1String("Dest"));
}

void TfrmAuxGetIniSettingScTg::ShowSavedConnection(int projectId, bool target)
{
    // Values of the previously clicked project are dropped first, so they can't be mistaken for
    // those of the new one while the read is under way.
    for (QString *s : {&FHost, &FDataBase, &FUser, &FSenha, &FCharSet, &FDialeto, &FDriverVersao, &FPort,
                       &FDriver, &FClientLibrary})
        s->clear();
    FWinAutentication = false;
    ConversionConnectionSettings out;
    // The reader also sets the current target's file settings for CSV and Excel; looking at
    // another project's connection must not change the current one.
    const CurrentConnections current = currentConnections();
    // An Error is shown and the method carries on, so the fields and edits then hold whatever is
    // in the local result at that point and not the previous project's values.
    try {
        GetConversionConnectionSettings(m_settings, projectId, target ? 1 : 0, out);
    } catch (const Error &error) {
        showError(error.message());
    }
    // Placed after the catch so that the current connections are put back after a failed read as
    // well as after a good one.
    currentConnections() = current;
    FHost = out.server;
    FDataBase = out.database;
    FUser = out.user;
    FSenha = out.password;
    FCharSet = out.charSet;
    // One stored value serves as dialect or port, so both fields and both edits get the same text:
    // a saved "3050" appears in each.
    FDialeto = out.dialectOrPort;
    FPort = out.dialectOrPort;
    FDriverVersao = out.version;
    FDriver = out.engine;
    FClientLibrary = out.clientLibrary;
    FWinAutentication = out.switchValue;
    FConversaoId = projectId;
    // The edits show trimmed text, while the public fields keep the values as they were read.
    edtHost->setText(FHost.trimmed());
    edtBanco->setText(FDataBase.trimmed());
    edtUser->setText(FUser.trimmed());
    edtPassword->setText(FSenha.trimmed());
    edtCharSet->setText(FCharSet.trimmed());
    edtDriver->setText(FDriver.trimmed());
    edtDriverVersao->setText(FDriverVersao.trimmed());
    edtDialeto->setText(FDialeto.trimmed());
    edtPorta->setText(FPort.trimmed());
    edtClientLibrary->setText(FClientLibrary.trimmed());
    chkAutenticate->setChecked(FWinAutentication);
}

} // namespace tolvaren
