/*
 * Offers the three interface languages as radio buttons and stores the chosen one in the language
 * file. The buttons are built once in the constructor, but the stored choice is read at each show
 * event, so a choice that was not saved gives way to the stored one when the dialog is shown
 * again. Saving goes through SaveLanguage; only after it succeeds does the dialog set endRequested
 * and close.
 */
#include "frmauxsellinguagem.h"

#include "common/error.h"
#include "common/messagesink.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace tolvaren {
namespace {

// The small flag beside each language, drawn so that no picture file is needed.
QPixmap flag(int language)
{
    QPixmap picture(16, 11);
    QPainter p(&picture);
    switch (language) {
    case lgPortugues:
        picture.fill(QColor(0x009c3b));
        p.setBrush(QColor(0xffdf00));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygon({QPoint(8, 1), QPoint(15, 5), QPoint(8, 10), QPoint(1, 5)}));
        p.setBrush(QColor(0x002776));
        p.drawEllipse(QPoint(8, 5), 2, 2);
        break;
    case lgIngles:
        picture.fill(Qt::white);
        // The red rows are 0, 2, 4, 6, 8 and 10, with the white fill showing between them. The
        // blue corner comes afterwards because it covers the left part of the first six rows.
        for (int y = 0; y < 11; y += 2)
            p.fillRect(0, y, 16, 1, QColor(0xb22234));
        p.fillRect(0, 0, 7, 6, QColor(0x3c3b6e));
        break;
    // Takes Spanish and any value outside the enumeration. The yellow band covers rows 3 to 7,
    // leaving three red rows above and three below.
    default:
        picture.fill(QColor(0xaa151b));
        p.fillRect(0, 3, 16, 5, QColor(0xf1bf00));
        break;
    }
    return picture;
}

} // namespace

TfrmAuxSelLinguagem::TfrmAuxSelLinguagem(QWidget *owner, QString languageFile)
    : QDialog(owner), m_languageFile(std::move(languageFile))
{
    setObjectName(QStringLiteral("frmAuxSelLinguagem"));
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint);
    auto *layout = new QVBoxLayout(this);
    // The button is passed as a reference to the member pointer, so the member is set here. The
    // order of the calls is the order on screen, and the shared parent makes the buttons exclude
    // one another.
    auto option = [&](QRadioButton *&button, const char *name, int language) {
        button = new QRadioButton(this);
        button->setObjectName(QLatin1String(name));
        button->setIcon(QIcon(flag(language)));
        button->setIconSize(QSize(16, 11));
        layout->addWidget(button);
    };
    option(rbPortuguesBrasil, "rbPortuguesBrasil", lgPortugues);
    option(rbInglesEUA, "rbInglesEUA", lgIngles);
    option(rbEspanholEspanha, "rbEspanholEspanha", lgEspanhol);
    rbPortuguesBrasil->setChecked(true);

    btnGravar = new QPushButton(this);
    btnGravar->setObjectName(QStringLiteral("btnGravar"));
    btnGravar->setDefault(true);
    btnCancelar = new QPushButton(this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btnGravar);
    buttons->addWidget(btnCancelar);
    layout->addLayout(buttons);
    connect(btnGravar, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    SetTranslateAuxSelLinguagem();
}

void TfrmAuxSelLinguagem::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Stays Portuguese when the read fails. Reading can fail on a write, since ReadLanguage fills
    // in an empty value.
    int index = lgPortugues;
    try {
        index = ReadLanguage(m_languageFile);
    } catch (const Error &error) {
        showError(error.message());
    }
    // The order must match the InterfaceLanguage values, as the index picks the button directly: 2
    // checks the Spanish one.
    QRadioButton *selected[] = {rbPortuguesBrasil, rbInglesEUA, rbEspanholEspanha};
    selected[index]->setChecked(true);
}

void TfrmAuxSelLinguagem::SetTranslateAuxSelLinguagem()
{
    rbEspanholEspanha->setText(tr("Espanhol (Espanha)"));
    rbInglesEUA->setText(tr("Estados Unidos (EUA)"));
    rbPortuguesBrasil->setText(tr("Português(Brasil)"));
    btnGravar->setText(tr("OK"));
    btnCancelar->setText(tr("Cancelar"));
    setWindowTitle(tr("Selecione o Idioma"));
}

void TfrmAuxSelLinguagem::btnGravarClick()
{
    // Portuguese is what remains when neither of the other two is checked, so the index is valid
    // for SaveLanguage in every case.
    const int index = rbInglesEUA->isChecked()         ? lgIngles
                      : rbEspanholEspanha->isChecked() ? lgEspanhol
                                                       : lgPortugues;
    try {
        SaveLanguage(index, m_languageFile);
    } catch (const Error &error) {
        // Nothing was stored: the window stays open with the choice still made.
        showError(error.message());
        return;
    }
    // The message comes after the save, so it is shown only for a choice that is really in the
    // file.
    showInformation(tr("Idioma selecionado com sucesso. Para o Idioma entrar em vigor o "
                       "aplicativo será fechado."));
    m_endRequested = true;
    accept();
}

} // namespace tolvaren
