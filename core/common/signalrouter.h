#pragma once

#include <QObject>
#include <initializer_list>

class QSocketNotifier;

namespace tolvaren {

// Blocks the signals in the calling thread and so in every thread started after it. Call it
// first thing in main(), before the application object starts any thread; a SignalRouter
// then reads them. Children get an empty mask back (childprocess.h).
void blockRoutedSignals(std::initializer_list<int> signalNumbers);

// Delivers blocked signals to the main thread as a Qt signal, read from a signalfd. No
// handler ever runs, so no system call is cut short by one: an EINTR left in errno sends the
// embedded Firebird engine's last detach into an endless loop. Nor can a library take the
// signals over with handlers of its own (the Firebird client installs some for SIGTERM and
// SIGINT at its first attach, and then swallows them). One router per process.
class SignalRouter : public QObject
{
    Q_OBJECT
public:
    // Raises tolvaren::Error when the signalfd cannot be made.
    SignalRouter(std::initializer_list<int> signalNumbers, QObject *parent = nullptr);
    ~SignalRouter() override;

signals:
    void received(int signalNumber);

private:
    void readSignals();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};

} // namespace tolvaren
