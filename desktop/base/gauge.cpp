/*
 * Draws a progress gauge into an off-screen image and copies it to the widget. The setters store a
 * new text or value and ask for a repaint; paintEvent then calls render, which turns the stored
 * progress into a percentage, paints the chosen kind of gauge into an overlay, and combines
 * overlay and text by exclusive-or over a black image. The public settings are plain fields, so a
 * change to one of them shows only at the next repaint.
 */
#include "gauge.h"

#include <QPainter>
#include <cmath>

namespace tolvaren {

TGauge::TGauge(QWidget *parent) : QWidget(parent)
{
    setMinimumHeight(18);
}

void TGauge::setTexto(const QString &texto)
{
    if (texto != m_texto)
        m_texto = texto;
    update();
}

void TGauge::setProgress(int value)
{
    // std::clamp needs MinValue to be no greater than MaxValue. The value is bounded only here, so
    // moving the limits later does not adjust the stored progress.
    m_progress = std::clamp(value, MinValue, MaxValue);
    update();
}

int TGauge::PercentDone() const
{
    // An empty or reversed range counts as 0. The product is taken in 64 bits so that a wide range
    // does not overflow it, and the division truncates: 100 in a range of 0 to 300 gives 33.
    const int span = MaxValue - MinValue;
    return span <= 0 ? 0 : int(qint64(m_progress - MinValue) * 100 / span);
}

QImage TGauge::render() const
{
    const QSize size = this->size().expandedTo(QSize(1, 1));
    QImage image(size, QImage::Format_RGB32);
    // Exclusive-or with black leaves a colour unchanged, so the overlay arrives as painted, and
    // the ring of pixels outside the area stays black as the border.
    image.fill(Qt::black);
    QRect area(QPoint(0, 0), size);
    if (BorderStyle == bsSingle)
        area.adjust(1, 1, -1, -1);
    const int percent = PercentDone();

    QImage overlay(size, QImage::Format_RGB32);
    overlay.fill(Qt::black);
    {
        QPainter p(&overlay);
        const QColor control = palette().color(QPalette::Window);
        switch (Kind) {
        case gkText:
            p.fillRect(area, BackColor);
            break;
        case gkHorizontalBar:
        case gkVerticalBar: {
            p.fillRect(area, BackColor);
            if (Kind == gkHorizontalBar) {
                const int w = std::min(int(area.width() * percent * 0.01), area.width());
                if (w > 0)
                    p.fillRect(QRect(area.left(), area.top(), w, area.height()), ForeColor);
            } else {
                // The bar grows upwards. QRect::bottom() is the last row inside, so an area of
                // rows 1 to 16 at 50% gives h = 8 and a top row of 16 - 8 + 1 = 9.
                const int h = std::min(int(area.height() * percent * 0.01), area.height());
                if (h > 0)
                    p.fillRect(QRect(area.left(), area.bottom() - h + 1, area.width(), h), ForeColor);
            }
            break;
        }
        case gkPie:
            p.fillRect(area, control);
            p.setBrush(BackColor);
            p.setPen(ForeColor);
            p.drawEllipse(area.adjusted(0, 0, -1, -1));
            if (percent >= 1) {
                p.setBrush(ForeColor);
                // From the top, clockwise.
                p.drawPie(area.adjusted(0, 0, -1, -1), 90 * 16, -int(360 * 16 * percent / 100.0));
            }
            break;
        case gkNeedle: {
            p.fillRect(area, control);
            QRect circle(area.left(), area.top(), area.width() - 1, area.height() * 2 - 1);
            p.setBrush(BackColor);
            p.setPen(ForeColor);
            p.drawChord(circle, 0, 180 * 16);
            const QPointF centre(area.left() + area.width() / 2.0, area.bottom());
            p.drawLine(QPointF(area.left(), area.bottom()), QPointF(area.right(), area.bottom()));
            if (percent > 0) {
                // The needle sweeps from left to right: 0.25 of the way is 135 degrees, 50% points
                // straight up, 100% lies flat to the right.
                const double angle = M_PI * (1.0 - percent / 100.0);
                p.drawLine(centre, QPointF(centre.x() + std::cos(angle) * area.width() / 2.0,
                                           centre.y() - std::sin(angle) * area.height()));
            }
            break;
        }
        }
    }
    QPainter out(&image);
    out.setCompositionMode(QPainter::RasterOp_SourceXorDestination);
    out.drawImage(0, 0, overlay);
    if (ShowText) {
        QImage textImage(size, QImage::Format_RGB32);
        textImage.fill(Qt::black);
        {
            QPainter p(&textImage);
            p.setFont(font());
            // White inverts what lies below: black text on a white ground, white text on a black
            // bar.
            p.setPen(Qt::white);
            p.setClipRect(area);
            const QString text = m_texto.isEmpty() ? QStringLiteral("%1%").arg(percent) : m_texto;
            const QFontMetrics metrics(font());
            const int x = (area.width() - metrics.horizontalAdvance(text) + 1) / 2;
            const int y = (area.height() - metrics.height() + 1) / 2;
            p.drawText(area.left() + x, area.top() + y + metrics.ascent(), text);
        }
        out.drawImage(0, 0, textImage);
    }
    return image;
}

void TGauge::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.drawImage(0, 0, render());
}

} // namespace tolvaren
