#pragma once

#include <QDialog>

class QLabel;
class QMovie;
class QPushButton;

namespace tolvaren {

// The hint window: plays a named animation of the "help" folder beside the program, closed
// with "Ok Entendi". A missing file leaves the picture empty.
class TfrmZarnWizardGif : public QDialog
{
    Q_OBJECT

public:
    TfrmZarnWizardGif(QWidget *owner, const QString &gifName);

    QLabel *ImageGif() const { return m_image; }
    QPushButton *btnOk() const { return m_ok; }
    bool hasAnimation() const;

    // The help folder: the home folder's "help".
    static QString helpFolder();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_image;
    QPushButton *m_ok;
    QMovie *m_movie = nullptr;
};

} // namespace tolvaren
