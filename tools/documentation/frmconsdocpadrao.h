#pragma once

#include <QDialog>
#include <memory>

class QPushButton;

namespace tolvaren {

class TDataGrid;
class TMemTable;

// The picker of a standard document ("Consulta Documento Padrão"). FCodDocPadrao holds the
// chosen template's id after it closes: 0 unless "&Ok", a double click or Enter chose a row.
class TfrmConsDocPadrao : public QDialog
{
    Q_OBJECT

public:
    explicit TfrmConsDocPadrao(QWidget *owner);
    ~TfrmConsDocPadrao() override;

    int FCodDocPadrao = 0;
    TDataGrid *cxGridDocPadrao = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnFechar = nullptr;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void choose();

    std::unique_ptr<TMemTable> m_rows;
};

} // namespace tolvaren
