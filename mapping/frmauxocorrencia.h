#pragma once

#include "base/frmcomum.h"

#include <QDialog>
#include <QPointer>

class QMenu;
class QPlainTextEdit;
class QPushButton;

namespace tolvaren {

// The occurrences window: long actions of the mapping step list their progress and errors
// in it line by line. It only shows, saves and copies text; the opener writes the lines and
// says when its process is over. While `Tag` is 1 the process runs and the window refuses to
// close; a closed window is hidden and lives until its owner goes.
class TfrmAuxOcorrencia : public QDialog, public TfrmComum
{
    Q_OBJECT

public:
    explicit TfrmAuxOcorrencia(QWidget *owner);
    ~TfrmAuxOcorrencia() override;

    // The window the openers write to: the one made last.
    static TfrmAuxOcorrencia *current();

    int Tag = 0;
    QPlainTextEdit *MemoOcorrencia = nullptr;
    QPushButton *btnFechar = nullptr;
    QMenu *popupMenu = nullptr;

    // Adds a line at the end and keeps it in view.
    void addLine(const QString &line);
    QStringList lines() const;
    // Ends the opener's process: "PROCESSO FINALIZADO..." after an empty line, and closing is
    // allowed again.
    void finishProcess();

    // The popup's commands.
    void SalvarLogs1Click();
    void SelecionarTudo1Click();
    void Copiar1Click();

public slots:
    void reject() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool mayClose();
};

} // namespace tolvaren
