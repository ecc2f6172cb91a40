#pragma once

#include <QWidget>

class QLabel;
class QMovie;

namespace tolvaren {

// The shared wait window: borderless, always on top, a one-line message beside an
// animation. It only paints; the work it waits for runs where its caller runs it, and the
// animation advances whenever the event loop turns.
class TfrmAguarde : public QWidget
{
    Q_OBJECT

public:
    explicit TfrmAguarde(QWidget *parent = nullptr);

    QLabel *Label1() const { return m_message; }
    QLabel *Label2() const { return m_product; }
    QLabel *RxGIFAnimator() const { return m_animation; }
    // True when "Aguarde.gif" was found at the last show.
    bool hasAnimation() const;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_message;
    QLabel *m_product;
    QLabel *m_animation;
    QMovie *m_movie = nullptr;
};

} // namespace tolvaren
