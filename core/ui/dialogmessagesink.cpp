#include "dialogmessagesink.h"

#include <QApplication>
#include <QMessageBox>
#include <QMetaObject>
#include <QThread>

namespace tolvaren {
namespace {

template<typename F>
auto onMainThread(F f)
{
    QCoreApplication *app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return f();
    decltype(f()) result{};
    QMetaObject::invokeMethod(app, [&] { result = f(); }, Qt::BlockingQueuedConnection);
    return result;
}

QString title()
{
    return QStringLiteral("Tolvaren");
}

} // namespace

void DialogMessageSink::show(Kind kind, const QString &text)
{
    onMainThread([&] {
        QWidget *parent = QApplication::activeWindow();
        switch (kind) {
        case Kind::Information:
            QMessageBox::information(parent, title(), text);
            break;
        case Kind::Warning:
            QMessageBox::warning(parent, title(), text);
            break;
        case Kind::Error:
            QMessageBox::critical(parent, title(), text);
            break;
        }
        return 0;
    });
}

bool DialogMessageSink::ask(const QString &text, bool)
{
    return onMainThread([&] {
        return QMessageBox::question(QApplication::activeWindow(), title(), text,
                                     QMessageBox::Yes | QMessageBox::No)
               == QMessageBox::Yes;
    });
}

} // namespace tolvaren
