#pragma once

#include "base/frmcomum.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace tolvaren {

// "Configuração Arquivo": the Schema.ini section of one CSV file of the source folder, which
// the CSV reader follows: column names on the first line, delimiter, decimal symbol, rows
// scanned for the column types and character set. A folder without Schema.ini gets the
// file's initial section as soon as the window opens.
class TfrmCfgArqCSV : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    TfrmCfgArqCSV(QWidget *owner, const QString &folder, const QString &fileName);

    QCheckBox *ColNameHeader = nullptr;
    QLineEdit *edtDeliminatador = nullptr;
    QLineEdit *edtSimbolDecimal = nullptr;
    QComboBox *CbCharacter = nullptr;
    QLineEdit *edtMaxScanRows = nullptr;
    QLabel *lblHelp = nullptr;
    QPushButton *btnResetaArq = nullptr;
    QPushButton *btnGravar = nullptr;
    QPushButton *btnFechar = nullptr;

    void LoadCsvSchemaSettings();
    void btnGravarClick();
    void btnResetaArqClick();

    // Opens the text driver's Schema.ini documentation; tests replace it.
    std::function<void(const QString &url)> openUrl;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void setTexts();
    // Writes the section; false when the folder refused it (shown).
    bool write(const QString &header, const QString &delimiter, const QString &decimal,
               const QString &scanRows, const QString &characterSet);
    QString iniPath() const;

    QString FCaminhoArq;
    QString FArqCSV;
};

// "Configurar Arquivo CSV" for a file of the source folder, modal.
// The window for one file of the folder; true when its settings were saved.
bool showCsvFileSettings(QWidget *owner, const QString &folder, const QString &fileName);

} // namespace tolvaren
