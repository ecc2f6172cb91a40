#pragma once

#include "base/frmpadrao.h"

#include <QCheckBox>
#include <QSqlDatabase>

class QLabel;
class QLineEdit;

namespace tolvaren {

// A check box that edits a "S"/"N" flag column.
class TDBCheckFlag : public QCheckBox
{
    Q_OBJECT
    Q_PROPERTY(QString flag READ flag WRITE setFlag USER true)

public:
    using QCheckBox::QCheckBox;
    QString flag() const { return isChecked() ? QStringLiteral("S") : QStringLiteral("N"); }
    void setFlag(const QString &value) { setChecked(value.trimmed() == QLatin1String("S")); }
};

// The project's list of error messages that a run ignores ("Ignorar Exceções").
class TfrmCadExceptionIgnore : public TfrmPadrao
{
    Q_OBJECT

public:
    TfrmCadExceptionIgnore(QWidget *owner, int zarnConversaoId, QSqlDatabase repository = {});

    QLineEdit *DBEdit1 = nullptr;
    QLineEdit *DBEdit2 = nullptr;
    TDBCheckFlag *chkExcecaoAtiva = nullptr;

    void btnNovoClick() override;
    void btnAlterarClick() override;
    void btnGravarClick() override;

private:
    void TranslateExceptionIgnore();

    int FZarnConversaoId;
    QSqlDatabase m_db;
    QLabel *m_lblCodigo = nullptr;
    QLabel *m_lblMessage = nullptr;
};

} // namespace tolvaren
