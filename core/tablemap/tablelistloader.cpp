#include "tablemap/tablelistloader.h"

#include "common/error.h"

#include <QThreadPool>

namespace tolvaren {

TTableListLoader::TTableListLoader(QObject *parent)
    : QObject(parent), m_link(std::make_shared<TWorkerLink>(this))
{
}

TTableListLoader::~TTableListLoader()
{
    m_link->cut();
}

void TTableListLoader::load(const TableListRequest &request)
{
    const int side = request.side == 0 ? 0 : 1;
    const quint64 token = ++m_tokens[side];
    m_loading[side] = true;
    QThreadPool::globalInstance()->start([link = m_link, request, side, token, this] {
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
        // `this` is only used on the loader's thread, which the call never reaches once the
        // loader is gone.
        link->post([this, side, token, names, error, ok] { deliver(side, token, names, error, ok); });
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
