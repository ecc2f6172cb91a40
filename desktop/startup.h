#pragma once

#include <QSplashScreen>
#include <QString>
#include <functional>

class QLabel;
class QProgressBar;

namespace tolvaren {

// The splash of the program: name, version, rights line, welcome text and a progress bar.
class TSplashZarn : public QSplashScreen
{
    Q_OBJECT

public:
    explicit TSplashZarn(bool clientMode);

    QLabel *programName() const { return m_name; }
    QLabel *versionText() const { return m_version; }
    QLabel *rightsLine() const { return m_rights; }
    QLabel *welcome() const { return m_welcome; }
    QProgressBar *progressBar() const { return m_progress; }

private:
    QLabel *m_name;
    QLabel *m_version;
    QLabel *m_rights;
    QLabel *m_welcome;
    QProgressBar *m_progress;
};

// The program's version text, set once in the build.
QString programVersion();

// The drag-copy pointer of the program (made on first use and kept for its life).
const QPixmap &dragCopyCursor();

// True when /proc/self/status (or the text given) names a tracer: a debugger is attached.
bool debuggerAttached(const QString &statusText);
bool debuggerAttached();

// The splash part of start-up: shown for 5000 ms, then the bar from 0 to 100 in steps of 5
// (events processed after each), then a 2000 ms pause; nothing at all under a debugger.
// The waits keep painting the splash. The hooks let tests see the sequence.
struct StartupHooks
{
    std::function<void(int milliseconds)> sleep;
    std::function<void()> processEvents;
    std::function<void(TSplashZarn &splash, int position)> progressed;
};
void runSplash(bool clientMode, bool underDebugger, const StartupHooks &hooks);

} // namespace tolvaren
