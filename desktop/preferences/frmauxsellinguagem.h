#pragma once

#include "language/interfacelanguage.h"

#include <QDialog>

class QPushButton;
class QRadioButton;

namespace tolvaren {

// "Selecione o Idioma": shows the stored interface language and stores another one. The
// choice takes effect at the next start, so OK asks for the program to end (endRequested);
// whoever opened the window ends it through the main window's close.
class TfrmAuxSelLinguagem : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmAuxSelLinguagem(QWidget *owner = nullptr,
                                 QString languageFile = languageFilePath());

    QRadioButton *rbPortuguesBrasil;
    QRadioButton *rbInglesEUA;
    QRadioButton *rbEspanholEspanha;
    QPushButton *btnGravar;
    QPushButton *btnCancelar;

    bool endRequested() const { return m_endRequested; }

    void btnGravarClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void SetTranslateAuxSelLinguagem();

    QString m_languageFile;
    bool m_endRequested = false;
};

} // namespace tolvaren
