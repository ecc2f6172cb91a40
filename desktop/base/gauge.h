#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

namespace tolvaren {

// A progress gauge that paints a free text over its bar; text and bar are combined by
// exclusive-or so that the text stays readable on both sides of the bar's edge.
class TGauge : public QWidget
{
    Q_OBJECT

public:
    enum TGaugeKind { gkText, gkHorizontalBar, gkVerticalBar, gkPie, gkNeedle };
    enum TBorderStyle { bsNone, bsSingle };

    explicit TGauge(QWidget *parent = nullptr);

    QString Texto() const { return m_texto; }
    void setTexto(const QString &texto);

    TGaugeKind Kind = gkHorizontalBar;
    TBorderStyle BorderStyle = bsSingle;
    QColor ForeColor = Qt::black;
    QColor BackColor = Qt::white;
    bool ShowText = true;
    int MinValue = 0;
    int MaxValue = 100;

    int Progress() const { return m_progress; }
    void setProgress(int value);
    int PercentDone() const;

    // The picture Paint puts on the control.
    QImage render() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QString m_texto;
    int m_progress = 0;
};

} // namespace tolvaren
