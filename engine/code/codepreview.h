#pragma once

#include "code/codeconnection.h"
#include "common/fieldtype.h"

#include <QObject>
#include <QSqlDatabase>
#include <QStringList>
#include <QVariantList>
#include <QVector>

#include <atomic>
#include <memory>
#include <thread>

class QTimer;

namespace tolvaren {

class TCodeImplement;
class TWorkerLink;

// What the code editor's preview runs: the field's code, the value fMain gets in each pass
// and the source row that the library functions read in that pass.
struct CodePreviewRequest
{
    QString code;
    QVariantList values; // one pass per value
    QStringList fieldNames;
    QVector<TFieldType> fieldTypes;
    QList<QVariantList> rows; // the row of each pass; empty when there are no rows
    TCodeSides sides;
};

// Runs a field's code over its sample values on a worker thread, so that the window keeps
// painting and a code that never ends can be stopped. Each pass compiles and loads the code
// (the kept compilation after the first, still saying "Compiled Successfully."), writes the
// bar "Resultado(i)", then "Value:" and "Result:" of fMain, and an empty line.
//
// Contract: start() refuses (false) while a run is under way. logLines() follows any number
// of times, in order, then finished() exactly once with the failure's text (empty when the
// code ran to the end or was stopped). stop() ends the run within a statement of the user's
// code, however it loops. The host (id 10) is made on the caller's thread, where it reads
// the stored functions, and then used by the worker alone, with copies of the side
// connections opened there. Destroying the runner stops a run and waits for it.
class TCodePreviewRunner : public QObject
{
    Q_OBJECT

public:
    explicit TCodePreviewRunner(QObject *parent = nullptr);
    ~TCodePreviewRunner() override;

    bool start(int projectId, QSqlDatabase repository, const CodePreviewRequest &request);
    bool isRunning() const { return m_running; }
    void stop();

    // The line a stopped preview ends with.
    static QString stoppedText();

signals:
    void logLines(const QStringList &lines);
    void finished(const QString &error);

private:
    void ended(const QString &error);

    std::shared_ptr<TWorkerLink> m_link;
    std::unique_ptr<TCodeImplement> m_host;
    std::thread m_worker;
    std::atomic<bool> m_stop{false};
    QTimer *m_stopAgain = nullptr;
    bool m_running = false;
};

} // namespace tolvaren
