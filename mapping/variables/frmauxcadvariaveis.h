#pragma once

#include <QDialog>

class QButtonGroup;
class QDateEdit;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;
class QStackedWidget;

namespace tolvaren {

// Creates (id 0) or alters one user variable: its name, type, value and description. The
// group (1 public, 2 private) decides the project of a new variable.
class TfrmAuxCadVariaveis : public QDialog
{
    Q_OBJECT

public:
    TfrmAuxCadVariaveis(QWidget *owner, int varId, int projectId, int group);

    // The value letters in the order of the "Tipo Valor" buttons.
    static const QStringList &typeLetters();

    void setType(const QString &letter);
    QString type() const;
    // The text of the value editor of the current type.
    QString valueText() const;
    void btnOkClick();

    QLineEdit *edtNomeVariavel;
    QPlainTextEdit *mmDescricao;
    QButtonGroup *rgTipoValor;
    QLineEdit *edtValorTexto;  // C and R
    QLineEdit *edtValorNumero; // N
    QSpinBox *spnValorInteiro; // I
    QDateEdit *dtValorData;    // D
    QPlainTextEdit *mmValorSql; // S
    QPushButton *btnOk;
    QPushButton *btnFechar;

    int FVarId;
    int FZarnConvId;
    int FTipoVar;

private:
    void load();
    QWidget *editorOf(const QString &letter) const;

    QStackedWidget *m_editors;
};

} // namespace tolvaren
