/*
 * Builds the splash from painted pixels and child labels and plays its timed sequence on the
 * calling thread. runSplash keeps the window on its own stack, so it returns only when the
 * sequence is over and the splash is gone. Waiting and event handling go through StartupHooks
 * where a hook is set, and through Qt otherwise. Whether a debugger is attached is read from
 * Linux's process status by a separate function; runSplash takes the answer as an argument. The
 * pixmaps need the application object to exist first.
 */
#include "startup.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QRegularExpression>
#include <QThread>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

QPixmap splashPicture()
{
    QPixmap picture(520, 300);
    picture.fill(QColor(48, 144, 207));
    QPainter p(&picture);
    p.fillRect(QRect(0, 0, 12, 300), QColor(30, 100, 150));
    return picture;
}

} // namespace

QString programVersion()
{
    // The macro must expand to a quoted literal, as QStringLiteral works at compile time.
    return QStringLiteral(TOLVAREN_VERSION);
}

const QPixmap &dragCopyCursor()
{
    // Static inside the function, so that it is painted at the first call and not at program load,
    // when no application object exists yet.
    static const QPixmap picture = [] {
        QPixmap pixmap(32, 32);
        pixmap.fill(Qt::transparent);
        QPainter p(&pixmap);
        p.setPen(Qt::black);
        p.setBrush(Qt::white);
        const QPoint arrow[] = {{0, 0}, {0, 16}, {4, 12}, {8, 20}, {10, 19}, {6, 11}, {12, 11}};
        p.drawPolygon(arrow, 7);
        // The box runs from 16 to 28 both ways, and the two lines below cross at its centre (22,
        // 22) as a plus sign.
        p.fillRect(QRect(16, 16, 12, 12), Qt::white);
        p.drawRect(QRect(16, 16, 12, 12));
        p.drawLine(19, 22, 25, 22);
        p.drawLine(22, 19, 22, 25);
        return pixmap;
    }();
    return picture;
}

TSplashZarn::TSplashZarn(bool clientMode) : QSplashScreen(splashPicture())
{
    setObjectName(QStringLiteral("AdvSmoothSplashScreenZarn"));
    // The link names its own colour, since rich text draws links in the palette's link colour
    // whatever the label's colour is.
    const QString link = QStringLiteral("<a href=\"https://tolvaren.example\" style=\"color: white\"><b>tolvaren.example</b></a>");
    m_name = new QLabel(clientMode ? tr("Tolvaren Client") : tr("Tolvaren Data"), this);
    m_name->setObjectName(QStringLiteral("programName"));
    QFont big = m_name->font();
    // Scaled from the inherited size, so it follows the system font: 9 points become 19.8.
    big.setPointSizeF(big.pointSizeF() * 2.2);
    big.setBold(true);
    m_name->setFont(big);
    m_version = new QLabel(programVersion(), this);
    m_version->setObjectName(QStringLiteral("versionText"));
    m_welcome = new QLabel(QStringLiteral("<B>") +
                               (clientMode ? tr("Bem-Vindo ao Tolvaren Client")
                                           : tr("Bem-Vindo ao Tolvaren Data")) +
                               QStringLiteral("</B><br><P align=\"center\">") + link + QStringLiteral("</P>"),
                           this);
    m_welcome->setObjectName(QStringLiteral("welcome"));
    m_welcome->setTextFormat(Qt::RichText);
    m_welcome->setAlignment(Qt::AlignCenter);
    m_rights = new QLabel(tr("Todos os direitos reservados."), this);
    m_rights->setObjectName(QStringLiteral("rightsLine"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setRange(0, 100);
    m_progress->setFormat(QStringLiteral("%p%"));
    for (QLabel *label : {m_name, m_version, m_welcome, m_rights})
        label->setStyleSheet(QStringLiteral("color: white;"));
    auto *layout = new QVBoxLayout(this);
    // The left margin of 32 keeps the text clear of the 12-pixel band in splashPicture().
    layout->setContentsMargins(32, 24, 24, 16);
    layout->addWidget(m_name);
    layout->addWidget(m_version);
    layout->addStretch();
    layout->addWidget(m_welcome);
    layout->addStretch();
    layout->addWidget(m_progress);
    layout->addWidget(m_rights);
}

bool debuggerAttached(const QString &statusText)
{
    // Multi-line mode lets ^ match at the start of the line inside the whole text. "TracerPid: 0"
    // means no tracer, 4242 means one; a text without the line counts as none.
    static const QRegularExpression tracer(QStringLiteral("^TracerPid:\\s*(\\d+)"),
                                           QRegularExpression::MultilineOption);
    const auto match = tracer.match(statusText);
    return match.hasMatch() && match.captured(1).toLongLong() != 0;
}

bool debuggerAttached()
{
    QFile status(QStringLiteral("/proc/self/status"));
    // A system without this file counts as having no debugger.
    if (!status.open(QIODevice::ReadOnly))
        return false;
    return debuggerAttached(QString::fromLatin1(status.readAll()));
}

void runSplash(bool clientMode, bool underDebugger, const StartupHooks &hooks)
{
    if (underDebugger)
        return;
    auto processEvents = [&] {
        // An empty std::function throws when called, hence the test before each hook.
        if (hooks.processEvents)
            hooks.processEvents();
        else
            QCoreApplication::processEvents();
    };
    // The splash stays painted while it waits.
    auto sleep = [&](int ms) {
        if (hooks.sleep) {
            hooks.sleep(ms);
            return;
        }
        QElapsedTimer timer;
        timer.start();
        // The short nap keeps the loop from taking a whole processor core; the wait may overrun by
        // about one round.
        while (timer.elapsed() < ms) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            QThread::msleep(20);
        }
    };
    TSplashZarn splash(clientMode);
    splash.show();
    sleep(5000);
    processEvents();
    // Twenty-one rounds, 0 to 20, so the last sets 20 * 5 = 100, the end of the bar's range. The
    // bar measures no work.
    for (int i = 0; i <= 20; ++i) {
        splash.progressBar()->setValue(i * 5);
        // Called after the value is set, so the hook sees the bar at the position it is given.
        if (hooks.progressed)
            hooks.progressed(splash, i * 5);
        processEvents();
    }
    sleep(2000);
}

} // namespace tolvaren
