#include "tablemap/tablelistloader.h"

#include "common/error.h"

#include <QMutex>
#include <QThreadPool>

namespace tolvaren {

// What a worker shares with the loader: the loader, or nullptr once it is gone. The lock
// is held while a result is posted, so the loader cannot go away in between.
struct TTableListLoader::Shared
{
    QMutex mutex;
    TTableListLoader *loader = nullptr;
};

TTableListLoader::TTableListLoader(QObject *parent)
    : QObject(parent), m_shared(std::make_shared<Shared>())
{
    m_shared->loader = this;
}

TTableListLoader::~TTableListLoader()
{
    QMutexLocker lock(&m_shared->mutex);
    m_shared->loader = nullptr;
}

void TTableListLoader::load(const TableListRequest &request)
{
    const int side = request.side == 0 ? 0 : 1;
    const quint64 token = ++m_tokens[side];
    m_loading[side] = true;
    std::shared_ptr<Shared> shared = m_shared;
    QThreadPool::globalInstance()->start([shared, request, side, token] {
        QStringList names;
        QString error;
        bool ok = false;
        try {
            names = readTableNames(request);
            ok = true;
        } catch (const Error &e) {
            error = e.message();
        } catch (const std::exception &e) {
            error = QString::fromLocal8Bit(e.what());
        }
        QMutexLocker lock(&shared->mutex);
        if (TTableListLoader *loader = shared->loader) {
            QMetaObject::invokeMethod(
                loader,
                [loader, side, token, names, error, ok] {
                    loader->deliver(side, token, names, error, ok);
                },
                Qt::QueuedConnection);
        }
    });
}

bool TTableListLoader::isLoading(int side) const
{
    return m_loading[side == 0 ? 0 : 1];
}

void TTableListLoader::deliver(int side, quint64 token, const QStringList &names,
                               const QString &error, bool ok)
{
    if (token != m_tokens[side])
        return; // a newer request of the side is under way
    m_loading[side] = false;
    if (ok)
        emit loaded(side, names);
    else
        emit failed(side, error);
}

} // namespace tolvaren
