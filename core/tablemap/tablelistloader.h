#pragma once

#include "common/workerlink.h"
#include "tablemap/tablelist.h"

#include <QObject>
#include <QStringList>
#include <memory>

namespace tolvaren {

// Loads table lists on worker threads and hands them back on the thread the loader lives
// in, so that a window keeps painting while a catalogue answers.
//
// Contract: load() returns at once. Exactly one of loaded() and failed() follows for the
// newest request of each side; the result of an older request of the same side is dropped,
// whichever finishes first. Destroying the loader never waits: a load still running ends
// on its own, closes its connection and its result goes nowhere.
class TTableListLoader : public QObject
{
    Q_OBJECT

public:
    explicit TTableListLoader(QObject *parent = nullptr);
    ~TTableListLoader() override;

    void load(const TableListRequest &request);
    // Whether a request of the side has not delivered its result yet.
    bool isLoading(int side) const;

signals:
    void loaded(int side, const QStringList &names);
    void failed(int side, const QString &message);

private:
    void deliver(int side, quint64 token, const QStringList &names, const QString &error,
                 bool ok);

    std::shared_ptr<TWorkerLink> m_link;
    quint64 m_tokens[2] = {0, 0};
    bool m_loading[2] = {false, false};
};

} // namespace tolvaren
