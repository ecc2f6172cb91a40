#pragma once

#include "base/frmcomum.h"

#include <QDialog>

class QPushButton;
class QTextEdit;

namespace tolvaren {

class TMemTable;

// The rich-text window of the mapping step, in four uses chosen by `Tag` before it shows:
// 0 the note of the current mapped table (edited; "OK" stores it), 1 the notes of every
// mapped table of the project, 2 the start and end times of the tables' last runs, 3 a
// report its caller fills (the validations). Notes are stored as RTF in
// ZARN_CONVERSAO_TABELAS_ANOT. A note that cannot be stored keeps the window open with the
// text as it was typed.
class TfrmAnotacoesTabelas : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    // `tables` is the project's mapped tables (cdsConvTabelas), its current row the table of
    // mode 0.
    TfrmAnotacoesTabelas(QWidget *owner, TMemTable &tables);

    int Tag = 0;
    QTextEdit *DbRichEditAnotacoesTabelas = nullptr;
    QPushButton *btnGravar = nullptr;
    QPushButton *btnCancelar = nullptr;

    // Fills the window for its `Tag` (done when it first shows).
    void prepare();
    // Inserts the notes of the tables (ids), in the project's order, each after the last.
    void LoadTableNotes(const QList<int> &tableIds);
    // Stores the editor's text as the table's note; raises Error when it cannot.
    void SaveTableNote(int tableId);
    // Inserts a whole RTF document at the caret.
    void insertRtf(const QString &rtf);
    // "OK": mode 0 stores the note first; the window closes unless that failed.
    void btnGravarClick();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void loadElapsedTimes();

    TMemTable &m_tables;
    bool m_prepared = false;
};

} // namespace tolvaren
