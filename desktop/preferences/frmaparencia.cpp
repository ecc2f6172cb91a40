/*
 * Lets the user pick a theme and stores its name, without applying it. The constructor fills the
 * list and selects the stored theme; both Ok and the reset button end in btnGravarClick, which
 * asks for confirmation, writes the value and only then accepts the dialog. A refusal or a failed
 * write leaves the dialog open with endRequested still false, so the opener can read that flag
 * once the dialog has closed.
 */
#include "frmaparencia.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "language/interfacelanguage.h"
#include "preferences/themes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

const QString styleSection = QStringLiteral("StyleTolvaren");
const QString styleKey = QStringLiteral("Style");

} // namespace

TfrmAparencia::TfrmAparencia(QWidget *owner, SettingsFile settings)
    : QDialog(owner), m_settings(std::move(settings))
{
    setObjectName(QStringLiteral("frmAparencia"));
    setWindowFlags((windowFlags() | Qt::WindowMinimizeButtonHint) &
                   ~Qt::WindowContextHelpButtonHint);
    lblStyle = new QLabel(this);
    lblStyle->setObjectName(QStringLiteral("lblStyle"));
    cbbTema = new QComboBox(this);
    cbbTema->setObjectName(QStringLiteral("cbbTema"));
    cbbTema->addItems(themeNames());
    cbbTema->setMinimumWidth(220);
    lblStyle->setBuddy(cbbTema);
    btnResetaArq = new QPushButton(this);
    btnResetaArq->setObjectName(QStringLiteral("btnResetaArq"));
    btnGravar = new QPushButton(this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnGravar->setDefault(true);
    btnFechar = new QPushButton(this);
    btnFechar->setObjectName(QStringLiteral("btnFechar"));

    auto *row = new QHBoxLayout;
    row->addWidget(lblStyle);
    row->addWidget(cbbTema, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnResetaArq);
    buttons->addStretch();
    buttons->addWidget(btnGravar);
    buttons->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addStretch();
    layout->addLayout(buttons);

    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnResetaArq, &QPushButton::clicked, this, [this] { btnResetaArqClick(); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    // A stored name that is no theme of the list leaves the list without a selection.
    const QString stored = GetStyleIni();
    // With nothing stored, the list keeps the first entry, which QComboBox selects by itself when
    // items are added to an empty list. A stored name goes through themeListName first, because
    // the stored spelling can differ from the listed one.
    if (!stored.isEmpty())
        cbbTema->setCurrentIndex(cbbTema->findText(themeListName(stored)));
    SetTranslateAparencia();
}

QString TfrmAparencia::GetStyleIni() const
{
    return trimmedSetting(m_settings.readValue(styleSection, styleKey));
}

void TfrmAparencia::SetTranslateAparencia()
{
    lblStyle->setText(tr("Style:"));
    btnFechar->setText(tr("&Cancelar"));
    btnGravar->setText(tr("&Ok"));
    btnResetaArq->setText(tr("Resetar Configurações"));
    btnResetaArq->setToolTip(tr("Esta opção irá setar as configurações iniciais."));
    setWindowTitle(tr("Aparência"));
}

void TfrmAparencia::btnGravarClick()
{
    // A list without a selection gives an empty name. Once stored, it counts as no choice, and the
    // next dialog opens on the first entry.
    QString name = cbbTema->currentIndex() < 0 ? QString() : cbbTema->currentText();
    // The comparison needs the untranslated list text; a translated "Default" would be stored as
    // it is shown.
    if (name == QLatin1String("Default"))
        name = QStringLiteral("Windows");
    if (!askQuestion(tr("Para a aplicação do tema selecionado o sistema precisa ser fechado. "
                        "Deseja continuar?"),
                     false))
        return;
    try {
        m_settings.writeValue(styleSection, styleKey, name);
    } catch (const Error &error) {
        // The previous value is still stored; the window stays open.
        showError(error.message());
        return;
    }
    // Set before accept() so that whatever reacts to the closing already sees the request.
    m_endRequested = true;
    accept();
}

void TfrmAparencia::btnResetaArqClick()
{
    // Resetting means choosing the first entry and saving it, with the same question as Ok. If the
    // user declines, the list stays on the first entry while the stored theme is unchanged.
    cbbTema->setCurrentIndex(0);
    btnGravarClick();
}

} // namespace tolvaren
