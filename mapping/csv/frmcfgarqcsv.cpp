/*
 * Edits how one CSV file is to be read, as stored in the Schema.ini section named after that file.
 * The folder and file name given at construction fix the section, and the file on disk is the
 * state that the steps share: loading fills the widgets from it, and Ok and reset write it through
 * the one write method. Loading creates the file when the folder has none, so opening the window
 * can already change the disk. A failed write is reported inside write, which leaves its callers
 * only to stop.
 */
#include "csv/frmcfgarqcsv.h"

#include "common/childprocess.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "settings/inifile.h"
#include "text/textutils.h"
#include "waitwindowguard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QUrl>
#include <QVBoxLayout>

namespace tolvaren {
namespace {

const QString kHelpUrl = QStringLiteral(
    "https://learn.microsoft.com/sql/odbc/microsoft/schema-ini-file-text-file-driver");

// The delimiter a Format value names: everything between "Delimited(" and its closing
// parenthesis (a delimiter may be several characters); a tab or a comma for the two
// named formats; "," when nothing is given.
QString delimiterOf(const QString &format)
{
    // The two named formats must be tested before the search for a parenthesis: they contain none
    // and would otherwise both come out as a comma, which is wrong for the tab.
    if (format.compare(u"TabDelimited", Qt::CaseInsensitive) == 0)
        return QStringLiteral("\t");
    if (format.compare(u"CSVDelimited", Qt::CaseInsensitive) == 0)
        return QStringLiteral(",");
    // For "Delimited(;)" the parenthesis is at index 9, the text after it is ";)" and the result
    // is ";". Without a parenthesis the text stays empty and the comma applies.
    const int open = format.indexOf(u'(');
    QString inside = open < 0 ? QString() : format.mid(open + 1);
    // One closing parenthesis at most is removed, so "Delimited())" still yields ")" as its
    // delimiter.
    if (inside.endsWith(u')'))
        inside.chop(1);
    return inside.isEmpty() ? QStringLiteral(",") : inside;
}

} // namespace

// The widgets get initial values first and the stored ones last, so a failed load still leaves a
// filled window. The file name is trimmed because it serves as the section name for both reading
// and writing.
TfrmCfgArqCSV::TfrmCfgArqCSV(QWidget *owner, const QString &folder, const QString &fileName)
    : QDialog(owner), TfrmComum(this), FCaminhoArq(folder), FArqCSV(fileName.trimmed())
{
    setObjectName(QStringLiteral("frmCfgArqCSV"));
    ColNameHeader = new QCheckBox(this);
    edtDeliminatador = new QLineEdit(QStringLiteral(","), this);
    edtSimbolDecimal = new QLineEdit(QStringLiteral("."), this);
    CbCharacter = new QComboBox(this);
    CbCharacter->addItems({QStringLiteral("OEM"), QStringLiteral("ANSI")});
    CbCharacter->setCurrentIndex(1);
    edtMaxScanRows = new QLineEdit(QStringLiteral("1"), this);
    // The pattern also accepts empty text. It limits typing only: setText, as used when loading,
    // is not checked against it.
    edtMaxScanRows->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), this));
    lblHelp = new QLabel(this);
    lblHelp->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so its mouse events are routed to eventFilter instead.
    lblHelp->installEventFilter(this);
    btnResetaArq = new QPushButton(this);
    btnGravar = new QPushButton(this);
    btnFechar = new QPushButton(this);
    openUrl = [](const QString &url) { openUrlExternally(QUrl(url)); };

    auto *form = new QFormLayout;
    form->addRow(ColNameHeader);
    form->addRow(new QLabel(tr("Deliminitador"), this), edtDeliminatador);
    form->addRow(new QLabel(tr("Simbolo Decimal"), this), edtSimbolDecimal);
    form->addRow(new QLabel(tr("CharacterSet"), this), CbCharacter);
    form->addRow(new QLabel(tr("MaxScanRows"), this), edtMaxScanRows);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblHelp);
    buttons->addWidget(btnResetaArq);
    buttons->addStretch(1);
    buttons->addWidget(btnGravar);
    buttons->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(buttons);
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(btnResetaArq, &QPushButton::clicked, this, [this] { btnResetaArqClick(); });
    setTexts();
    try {
        // An Error must not leave the constructor, or the window would never open; it is shown,
        // and the widgets keep the values they have by then.
        LoadCsvSchemaSettings();
    } catch (const Error &error) {
        showError(error.message());
    }
}

void TfrmCfgArqCSV::setTexts()
{
    setWindowTitle(tr("Configuração Arquivo"));
    ColNameHeader->setText(tr("Define Primeira Linha do Arquivo como Nome da Coluna?"));
    edtDeliminatador->setToolTip(
        tr("Especifica o carácter delimitador personalizado a ser usado para separar as colunas. "
           "(O delimitador não pode ser especificado no formato hexadecimal ou decimal.)"));
    edtSimbolDecimal->setToolTip(
        tr("Pode ser definido como qualquer caractere único que é usado para separar o inteiro da "
           "parte fracionária de um número."));
    CbCharacter->setToolTip(
        tr("ANSI ou OEM . OEM especifica um conjunto de caracteres não-ANSI. O padrão é OEM, se o "
           "formato do item selecionado na Tables lista não tenha sido previamente definidos por  "
           "esta caixa de diálogo."));
    edtMaxScanRows->setToolTip(
        tr("Use o MaxScanRows para indicar quantas linhas devem ser verificados para determinar os "
           "tipos de coluna. Se você definir MaxScanRows a 0, o arquivo inteiro é digitalizado."));
    lblHelp->setText(tr("Help?"));
    lblHelp->setToolTip(tr("Clique aqui e Acesse a documentação da Microsoft?"));
    btnResetaArq->setText(tr("Resetar Configurações"));
    btnResetaArq->setToolTip(tr("Esta opção irá setar as configurações iniciais."));
    btnGravar->setText(tr("&Ok"));
    btnFechar->setText(tr("&Fechar"));
}

void TfrmCfgArqCSV::showEvent(QShowEvent *event)
{
    // tr() looks a text up at the moment of the call, so repeating this at each show picks up the
    // translation installed by then.
    setTexts();
    QDialog::showEvent(event);
}

bool TfrmCfgArqCSV::eventFilter(QObject *watched, QEvent *event)
{
    // Acting on the release gives one opening per click. Returning true ends the event here;
    // anything else goes on to QDialog.
    if (watched == lblHelp && event->type() == QEvent::MouseButtonRelease) {
        openUrl(kHelpUrl);
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

QString TfrmCfgArqCSV::iniPath() const
{
    return QDir(FCaminhoArq).filePath(QStringLiteral("Schema.ini"));
}

bool TfrmCfgArqCSV::write(const QString &header, const QString &delimiter, const QString &decimal,
                          const QString &scanRows, const QString &characterSet)
{
    try {
        WriteCsvSchemaIni(FArqCSV, FCaminhoArq, header, delimiter, decimal, scanRows,
                          characterSet);
    } catch (const Error &error) {
        // The message is shown here, so a caller that gets false returns without a second one.
        showError(error.message());
        return false;
    }
    return true;
}

void TfrmCfgArqCSV::LoadCsvSchemaSettings()
{
    // The test is for the file, not for the section: an existing Schema.ini is not rewritten here,
    // and values it leaves empty get the fallbacks below. If creating the file fails, the widgets
    // stay as they were.
    if (!QFileInfo::exists(iniPath())) {
        if (!write(QStringLiteral("False"), QStringLiteral(","), QStringLiteral("."),
                   QStringLiteral("0"), QStringLiteral("ANSI")))
            return;
    }
    // Opened only after the possible write above, so that it reads the section just created.
    const IniFile ini(iniPath());
    const auto read = [&](const char *key) {
        return ini.readString(FArqCSV, QLatin1String(key)).trimmed();
    };
    ColNameHeader->setChecked(ini.readString(FArqCSV, QStringLiteral("ColNameHeader")) ==
                              QLatin1String("True"));
    // The trim in read works on the whole Format value, so a blank delimiter inside the
    // parentheses, as in "Delimited( )", survives it.
    edtDeliminatador->setText(delimiterOf(read("Format")));
    const QString decimal = read("DecimalSymbol");
    edtSimbolDecimal->setText(decimal.isEmpty() ? QStringLiteral(".") : decimal);
    QString characterSet = read("CharacterSet");
    if (characterSet.isEmpty())
        characterSet = QStringLiteral("ANSI");
    // MatchFixedString ignores case, so "ansi" selects ANSI. An unknown character set gives -1 and
    // the current choice stays.
    const int item = CbCharacter->findText(characterSet, Qt::MatchFixedString);
    if (item >= 0)
        CbCharacter->setCurrentIndex(item);
    // Asking whether the key exists keeps a missing value apart from a stored one: a missing key
    // shows 1, while a stored 0, which means scanning the whole file, is shown as 0.
    edtMaxScanRows->setText(ini.valueExists(FArqCSV, QStringLiteral("MaxScanRows"))
                                ? read("MaxScanRows")
                                : QStringLiteral("1"));
}

void TfrmCfgArqCSV::btnGravarClick()
{
    // A delimiter made of blanks (a space, a tab) is kept as typed; others are trimmed.
    const QString typed = edtDeliminatador->text();
    const QString delimiter = typed.trimmed().isEmpty() ? typed : typed.trimmed();
    // On failure the window stays open with what was typed, so the user can try again.
    if (!write(ColNameHeader->isChecked() ? QStringLiteral("True") : QStringLiteral("False"),
               delimiter, edtSimbolDecimal->text().trimmed(), edtMaxScanRows->text().trimmed(),
               CbCharacter->currentText()))
        return;
    showInformation(tr("Configurações Salvas Com Sucesso."));
    // Accepting is what makes showCsvFileSettings return true.
    accept();
}

// The reset goes to disk at once and the window stays open, so closing with btnFechar afterwards
// does not undo it. The values are the same as those LoadCsvSchemaSettings writes for a new file;
// keep the two in step.
void TfrmCfgArqCSV::btnResetaArqClick()
{
    if (!write(QStringLiteral("False"), QStringLiteral(","), QStringLiteral("."),
               QStringLiteral("0"), QStringLiteral("ANSI")))
        return;
    // Reading the file back makes the widgets show what is stored instead of the edits made before
    // the reset.
    LoadCsvSchemaSettings();
    showInformation(tr("Configurações do Arquivo resetadas com Sucesso."));
}

bool showCsvFileSettings(QWidget *owner, const QString &folder, const QString &fileName)
{
    TfrmCfgArqCSV window(owner, folder, fileName);
    return execModal(window) == QDialog::Accepted;
}

} // namespace tolvaren
