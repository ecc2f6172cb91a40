#pragma once

#include <QTcpServer>
#include <QThread>

class QTcpSocket;

namespace tolvaren::test {

// A TCP server on loopback that runs on a thread of its own, so that a client blocked in its
// own event loop, on any thread of the test, is still answered. A subclass answers in
// serve(), called on that thread whenever a connection has new bytes, and calls stop() in
// its destructor (or the test does before destroying it), so that nothing it owns is used
// while it goes.
class LoopbackServer : public QTcpServer
{
public:
    LoopbackServer() = default;
    ~LoopbackServer() override;

    // Starts the thread and listens on an unused port; false when no port could be had.
    bool start();
    // Closes every connection and ends the thread; the object is the caller's thread's again.
    void stop();

protected:
    virtual void serve(QTcpSocket *socket) = 0;
    void incomingConnection(qintptr descriptor) override;

private:
    QThread m_thread;
};

} // namespace tolvaren::test
