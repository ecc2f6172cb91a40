#pragma once

#include "db/connectiondescription.h"
#include "tablemap/countcontrol.h"

#include <QString>
#include <functional>
#include <memory>
#include <optional>

namespace tolvaren {

class TConnection;

// A counting or comparing worker's row in the data module's thread list, for as long as the
// object lives. Made on the worker's own thread: it sets the thread's priority to normal,
// registers the row as "Running" under the thread's id and makes the control findable by
// that id; its destructor marks the row "Terminated" and withdraws the control. The stamps
// come from a private copy of the repository connection when one is described (the local
// clock stands in when it cannot be opened). Without a data module nothing is registered.
class TCountThreadEntry
{
public:
    TCountThreadEntry(const QString &className, const QString &description,
                      const std::optional<ConnectionDescription> &repository,
                      std::shared_ptr<TCountControl> control);
    ~TCountThreadEntry();
    TCountThreadEntry(const TCountThreadEntry &) = delete;
    TCountThreadEntry &operator=(const TCountThreadEntry &) = delete;

    qint64 threadId() const { return m_threadId; }

    // Calls `use` with the control of the worker registered under a thread id, while that
    // worker cannot withdraw its row; false when there is none.
    static bool withControl(qint64 threadId, const std::function<void(TCountControl &)> &use);

private:
    void update(const QString &status);

    QString m_className;
    QString m_description;
    qint64 m_threadId = 0;
    std::unique_ptr<TConnection> m_repository;
};

} // namespace tolvaren
