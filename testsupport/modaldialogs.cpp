#include "modaldialogs.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace tolvaren::test {

void whenModalShows(std::function<void(QWidget *modal)> answer)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, answer = std::move(answer)] {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        answer(modal);
    });
    timer->start();
}

} // namespace tolvaren::test
