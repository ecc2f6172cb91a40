#pragma once

#include "base/frmcomum.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QPushButton;

namespace tolvaren {

// "Select Schema": the schema of a PostgreSQL or SQL Server target in which table creation
// makes its tables. "&Ok" stores the choice as that engine's creation schema; Tag says whether
// a schema was confirmed (1) or the window was cancelled (0).
class TfrmSelSchema : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    TfrmSelSchema(QWidget *owner, const QString &targetEngine);

    QLabel *lblNewSchema = nullptr;
    QComboBox *cbbSchema = nullptr;
    QPushButton *btnGravar = nullptr;
    QPushButton *btnFechar = nullptr;
    int Tag = 0;

    void LoadSchemaList();
    void btnGravarClick();

private:
    QString settingKey() const;

    QString m_tipoBaseTarget;
};

// Shows the chooser modally; true when a schema was confirmed.
bool chooseCreationSchema(QWidget *owner, const QString &targetEngine);

} // namespace tolvaren
