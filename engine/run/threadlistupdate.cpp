/*
 * Calls the update up to five times and keeps the message of the latest exception.
 */
#include "run/threadlistupdate.h"

#include "common/error.h"

#include <QThread>

namespace tolvaren {

QString RetryThreadListUpdate(const std::function<void()> &update)
{
    QString error;
    for (int attempt = 0; attempt < 5; ++attempt) {
        try {
            update();
            return {};
        } catch (const Error &e) {
            error = e.message();
        } catch (const std::exception &e) {
            error = QString::fromLocal8Bit(e.what());
        }
        // Waits 20, 40, 80, 160 and 320 ms, 620 ms in all, the last after the final attempt.
        QThread::msleep(20u << attempt);
    }
    return error.isEmpty() ? QStringLiteral("lista de threads ocupada") : error;
}

} // namespace tolvaren
