#pragma once

#include "common/workerlink.h"
#include "db/connectiondescription.h"

#include <QObject>
#include <memory>

namespace tolvaren {

class TMemTable;

// Reads a project's table rows (TProjectTableRules::readTables) on a worker thread, with a
// repository connection of its own, and hands them back on the thread the loader lives in,
// so that a window keeps painting while a project of thousands of tables is read.
//
// Contract: load() returns at once. Exactly one of loaded() and failed() follows for the
// newest request; the result of an older request, or of one dropped, goes nowhere.
// Destroying the loader never waits: a read still running ends on its own and closes its
// connection.
class TProjectTablesLoader : public QObject
{
    Q_OBJECT

public:
    explicit TProjectTablesLoader(QObject *parent = nullptr);
    ~TProjectTablesLoader() override;

    void load(const ConnectionDescription &repository, int projectId);
    void drop();
    // Whether a request has not delivered its result yet.
    bool isLoading() const { return m_loading; }

signals:
    void loaded(int projectId, const std::shared_ptr<tolvaren::TMemTable> &rows);
    void failed(const QString &message);

private:
    std::shared_ptr<TWorkerLink> m_link;
    quint64 m_token = 0;
    bool m_loading = false;
};

} // namespace tolvaren
