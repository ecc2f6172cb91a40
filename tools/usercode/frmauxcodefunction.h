#pragma once

#include <QDialog>
#include <QStringList>

class QPlainTextEdit;
class QPushButton;

namespace tolvaren {

class TCodeEditor;

enum class TTypeActionFunc { taCreate, taEdit };

// "Function": one stored user function (ZARN_FUNCOES), compiled together with the project's
// other stored functions and stored with the name and header the compile reports. A text
// must declare exactly one function.
class TfrmAuxCodeFunction : public QDialog
{
    Q_OBJECT

public:
    // `kind`: 1 public, otherwise private; `convId` 0 for none. A new function takes its id
    // from the generator now.
    TfrmAuxCodeFunction(QWidget *owner, int convId, int kind, int functionId,
                        TTypeActionFunc action);

    static QStringList NewCodeFunctionTemplate(int id);

    bool CompileCodeFunction();
    bool SaveCodeFunction(int functionId);
    // Why the compiled name cannot be stored: the other stored function of that name that
    // would be compiled beside this one (empty when there is none).
    QString NameClash() const;

    int functionId() const { return FFunctionId; }
    TTypeActionFunc action() const { return FTypeActionFunc; }
    QString functionName() const { return FFunctionName; }
    QString functionHeader() const { return FFunctionHeader; }

    TCodeEditor *memCode = nullptr;
    QPlainTextEdit *memLog = nullptr;
    QPushButton *btnTestar = nullptr;
    QPushButton *btnOK = nullptr;
    QPushButton *btnCancelar = nullptr;

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    int FFunctionId = 0;
    TTypeActionFunc FTypeActionFunc;
    int FFuncPrivPub;
    int FZarnConvId;
    QString FFunctionName;
    QString FFunctionHeader;
};

} // namespace tolvaren
