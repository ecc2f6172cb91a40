#include "common/childprocess.h"

#include <QProcess>
#include <QStandardPaths>
#include <QUrl>
#include <csignal>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#ifndef CLOSE_RANGE_CLOEXEC
#define CLOSE_RANGE_CLOEXEC (1U << 2)
#endif

namespace tolvaren {
namespace {

// Runs in the child between fork and exec: only async-signal-safe calls. Marking the
// descriptors close-on-exec, rather than closing them, keeps the pipe through which QProcess
// learns that exec failed.
void cleanChild()
{
    sigset_t none;
    sigemptyset(&none);
    sigprocmask(SIG_SETMASK, &none, nullptr);
    if (::syscall(SYS_close_range, 3U, ~0U, CLOSE_RANGE_CLOEXEC) == 0)
        return;
    // Kernels before 5.11: every descriptor up to the limit.
    rlimit limit{};
    int last = 65535;
    if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY)
        last = int(limit.rlim_cur < 1048576 ? limit.rlim_cur : 1048576) - 1;
    for (int fd = 3; fd <= last; ++fd) {
        const int flags = ::fcntl(fd, F_GETFD);
        if (flags >= 0 && !(flags & FD_CLOEXEC))
            ::fcntl(fd, F_SETFD, flags | FD_CLOEXEC);
    }
}

} // namespace

void startsClean(QProcess &process)
{
    process.setChildProcessModifier(cleanChild);
}

bool startDetachedClean(const QString &program, const QStringList &arguments, QString *error)
{
    QProcess process;
    process.setProgram(program);
    process.setArguments(arguments);
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardOutputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    // QProcess::startDetached() runs no modifier: this one detaches by itself. The child
    // that QProcess waits for leaves at once; its own child, in a session of its own and
    // adopted by init, goes on to exec the program.
    process.setChildProcessModifier([] {
        cleanChild();
        ::setsid();
        const pid_t grandchild = ::fork();
        if (grandchild > 0)
            ::_exit(0);
    });
    process.start();
    if (!process.waitForStarted() || !process.waitForFinished()) {
        if (error)
            *error = process.errorString();
        process.kill();
        process.waitForFinished();
        return false;
    }
    return true;
}

bool openUrlExternally(const QUrl &url)
{
    if (!url.isValid())
        return false;
    const QString opener = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (opener.isEmpty())
        return false;
    return startDetachedClean(opener, {url.isLocalFile() ? url.toLocalFile()
                                                       : url.toString(QUrl::FullyEncoded)});
}

} // namespace tolvaren
