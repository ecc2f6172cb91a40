#include "common/signalrouter.h"

#include "common/error.h"

#include <QSocketNotifier>
#include <cerrno>
#include <csignal>
#include <sys/signalfd.h>
#include <unistd.h>

namespace tolvaren {
namespace {

sigset_t signalSet(std::initializer_list<int> signalNumbers)
{
    sigset_t set;
    sigemptyset(&set);
    for (int number : signalNumbers)
        sigaddset(&set, number);
    return set;
}

} // namespace

void blockRoutedSignals(std::initializer_list<int> signalNumbers)
{
    const sigset_t set = signalSet(signalNumbers);
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
}

SignalRouter::SignalRouter(std::initializer_list<int> signalNumbers, QObject *parent)
    : QObject(parent)
{
    const sigset_t set = signalSet(signalNumbers);
    // Blocking again is harmless, and covers a caller that forgot the early call.
    pthread_sigmask(SIG_BLOCK, &set, nullptr);
    m_fd = ::signalfd(-1, &set, SFD_NONBLOCK | SFD_CLOEXEC);
    if (m_fd < 0)
        throw Error(QStringLiteral("Não foi possível preparar os sinais do programa."));
    m_notifier = new QSocketNotifier(m_fd, QSocketNotifier::Read, this);
    connect(m_notifier, &QSocketNotifier::activated, this, &SignalRouter::readSignals);
}

SignalRouter::~SignalRouter()
{
    delete m_notifier;
    if (m_fd >= 0)
        ::close(m_fd);
}

void SignalRouter::readSignals()
{
    QList<int> numbers;
    signalfd_siginfo info;
    while (::read(m_fd, &info, sizeof info) == ssize_t(sizeof info))
        numbers << int(info.ssi_signo);
    // The read that found nothing more left EAGAIN in errno; what the receivers do must not
    // find it there.
    errno = 0;
    for (int number : numbers)
        emit received(number);
}

} // namespace tolvaren
