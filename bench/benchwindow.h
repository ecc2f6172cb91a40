#pragma once

// What the window benches share: the program in a home folder of its own, step 2 filled as a
// user fills it, and the event-loop pulse that tells how long the window could not paint.

#include "benchrepository.h"
#include "benchtables.h"
#include "datamodule/dmtolvaren.h"
#include "frames/framedatabaseorigemdestino.h"
#include "frames/framesourcedatabase.h"
#include "frmprincipaltolvar.h"
#include "settings/secrets.h"
#include "wizard/wizardstate.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include <QElapsedTimer>
#include <QEventLoop>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <cstdio>
#include <functional>

namespace tolvaren::bench {

// Runs the event loop through a phase and notes the longest time between two ticks of a
// 2 ms timer: how long the window could not paint.
class Pulse : public QObject
{
public:
    struct Phase
    {
        double seconds = 0; // until `done` held
        double longestMs = 0;
        double longestAt = 0; // seconds into the phase where the longest gap began
        int over100 = 0;      // gaps above 100 ms
        QStringList stalls;   // where each of them began, and how long it was
    };

    Pulse()
    {
        m_timer.setTimerType(Qt::PreciseTimer);
        m_timer.setInterval(2);
        connect(&m_timer, &QTimer::timeout, this, [this] { tick(); });
        m_clock.start();
    }

    // Called at every tick with the seconds since the phase began.
    std::function<void(double)> watch;

    // Calls `start` from the event loop (so its own time counts), then turns the loop until
    // `done` holds and `settleMs` more have passed, so that work the window leaves for later
    // turns (batched layout, repaints) is in the phase too.
    Phase run(const std::function<void()> &start, const std::function<bool()> &done,
              int settleMs = 500, int timeoutMs = 3600000)
    {
        m_phase = {};
        m_done = done;
        m_doneAt = -1;
        m_settle = settleMs / 1000.0;
        m_timeout = timeoutMs / 1000.0;
        QEventLoop loop;
        m_loop = &loop;
        m_began = m_last = m_clock.nsecsElapsed();
        m_timer.start();
        QTimer::singleShot(0, this, start);
        loop.exec();
        m_timer.stop();
        m_loop = nullptr;
        if (m_doneAt < 0)
            dieWith(QStringLiteral("a phase did not end in %1 s").arg(m_timeout));
        m_phase.seconds = m_doneAt;
        return m_phase;
    }

private:
    void tick()
    {
        const qint64 now = m_clock.nsecsElapsed();
        const double gap = (now - m_last) / 1e6;
        if (gap > 100) {
            ++m_phase.over100;
            m_phase.stalls << QStringLiteral("%1 s: %2 ms")
                                  .arg((m_last - m_began) / 1e9, 0, 'f', 2)
                                  .arg(gap, 0, 'f', 0);
        }
        if (gap > m_phase.longestMs) {
            m_phase.longestMs = gap;
            m_phase.longestAt = (m_last - m_began) / 1e9;
        }
        m_last = now;
        const double elapsed = (now - m_began) / 1e9;
        if (watch)
            watch(elapsed);
        if (m_doneAt < 0 && m_done())
            m_doneAt = elapsed;
        if ((m_doneAt >= 0 && elapsed - m_doneAt >= m_settle) || elapsed > m_timeout)
            m_loop->quit();
    }

    QTimer m_timer;
    QElapsedTimer m_clock;
    QEventLoop *m_loop = nullptr;
    std::function<bool()> m_done;
    qint64 m_began = 0;
    qint64 m_last = 0;
    double m_doneAt = -1;
    double m_settle = 0;
    double m_timeout = 0;
    Phase m_phase;
};

// One figure line, and the stalls of a phase.
inline void line(const char *label, const QString &figures)
{
    printf("%-40s %s\n", label, qPrintable(figures));
}

inline void stallLine(const char *label, const Pulse::Phase &phase)
{
    line(label, QStringLiteral("%1 ms longest stall (at %2 s), %3 over 100 ms")
                    .arg(phase.longestMs, 7, 'f', 1)
                    .arg(phase.longestAt, 0, 'f', 2)
                    .arg(phase.over100));
    if (!phase.stalls.isEmpty())
        line("", QStringLiteral("    over 100 ms at ") +
                     phase.stalls.mid(0, 6).join(QStringLiteral(", ")) +
                     (phase.stalls.size() > 6 ? QStringLiteral(" ...") : QString()));
}

// A kind chosen on step 2 as the user picks it.
inline void chooseKind(QComboBox *box, const QString &kind)
{
    box->setCurrentIndex(box->findText(kind));
    emit box->activated(box->currentIndex());
}

// A field of step 2 typed in.
inline void typeField(TfrmFrameDataBaseOrigemDestino *step, const QString &field,
                      const QString &text)
{
    auto *edit = step->field<QLineEdit>(field);
    if (!edit)
        dieWith(QStringLiteral("step 2 has no field ") + field);
    edit->setText(text);
}

// The program in a home folder of its own under the bench folder: the data module, a
// repository made for the run with one project selected, and the main window shown at
// step 1. The window modules are installed by the bench.
class BenchProgram
{
public:
    explicit BenchProgram(const QString &homeTemplate)
        : m_home(QDir(benchDataDir()).filePath(homeTemplate)),
          settings(QDir(m_home.path()).filePath("Tolvaren.cfg"))
    {
        qputenv("TOLVAREN_HOME", m_home.path().toUtf8());
        qputenv("TOLVAREN_KEY_FILE", QDir(m_home.path()).filePath("Tolvaren.key").toUtf8());
        resetSecretKeyCache();
        dm = std::make_unique<TDMTolvaren>(TDMTolvaren::Options{settings, {}});
        ConnectionArguments a;
        a.kind = tcFirebird;
        a.database = QDir(m_home.path()).filePath("Dados/Tolvaren.GDB");
        a.user = "SYSDBA";
        a.charSet = "UTF8";
        a.version = "3.0";
        QDir().mkpath(QFileInfo(a.database).path());
        if (const QString failure = prepareBenchRepository(describeConnection(a));
            !failure.isEmpty())
            dieWith(failure);
        repository =
            openDescribedConnection(describeConnection(a), TDMTolvaren::SQLConectionBaseTolvar);
        if (!repository.isOpen())
            dieWith("the repository did not open");
        {
            QSqlQuery q(repository);
            if (!q.exec("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO, ZARN_BLOQUEADO) VALUES "
                        "('bench', 'N') RETURNING ZARN_CONVERSAO_ID") ||
                !q.next())
                dieWith(q.lastError().text());
            projectId = q.value(0).toInt();
        }
        window = std::make_unique<TfrmPrincipalTolvar>(QStringList{QStringLiteral("Tolvaren")},
                                                       settings);
        window->frmSelBaseConversor->repositoryConnected = [] { return true; };
        currentConnections().CurrentProjectId = projectId;
        wizardState().SelectedProjectCaption =
            QStringLiteral("Conversão Selecionada: %1 - bench").arg(projectId);
        window->resize(1280, 900);
        window->show();
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 300)
            QApplication::processEvents(QEventLoop::AllEvents, 50);
    }
    ~BenchProgram() { close(); }

    // The window, the connections and the data module go, in that order.
    void close()
    {
        window.reset();
        for (const QString &name : QSqlDatabase::connectionNames())
            QSqlDatabase::database(name, false).close();
        repository = QSqlDatabase();
        dm.reset();
    }

private:
    QTemporaryDir m_home;

public:
    SettingsFile settings;
    std::unique_ptr<TDMTolvaren> dm;
    QSqlDatabase repository;
    int projectId = 0;
    std::unique_ptr<TfrmPrincipalTolvar> window;
};

} // namespace tolvaren::bench
