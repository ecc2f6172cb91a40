// Every wizard step in each language on a 1366x768 screen: the main window's least size fits
// it, and at that size no control of the step lies outside the window (a control inside a
// scrolled area only has to lie inside the area it scrolls in). Under a real X server the
// pictures are left in TOLVAREN_SCREENSHOT_DIR for people to look at.
#include "frames/framesourcedatabase.h"
#include "frames/framedatabaseorigemdestino.h"
#include "frames/frameexecconversao.h"
#include "frames/framelembrete.h"
#include "frames/frameseltabelasconverte.h"
#include "frmprincipaltolvar.h"
#include "language/interfacelanguage.h"
#include "mappingmodule.h"
#include "preferences/themes.h"
#include "languagefile.h"
#include "testsupport/printqstring.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/testsupport.h"
#include "waitwindowguard.h"
#include "wizard/desktopseams.h"
#include "wizard/mappingstep.h"
#include "wizard/wizardstate.h"
#include "wizard/wizardsteps.h"

#include <QAbstractScrollArea>
#include <QInputDialog>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

const QSize smallScreen(1366, 768);

// The part of the window where `widget` can be seen: the window, cut by every scrolled area
// and every stack of pages between them.
QRect visibleArea(const QWidget *widget, const QWidget *window)
{
    QRect area = window->rect();
    for (const QWidget *p = widget->parentWidget(); p && p != window; p = p->parentWidget()) {
        if (auto *scroll = qobject_cast<const QAbstractScrollArea *>(p))
            area &= QRect(scroll->viewport()->mapTo(window, QPoint(0, 0)), scroll->viewport()->size());
    }
    return area;
}

// Controls shown in `root` whose rectangle is not wholly inside what the window shows of it,
// as "objectName (class): rectangle"; a control cut because an ancestor scrolls is fine.
QStringList controlsOutside(const QWidget *root, const QWidget *window)
{
    QStringList outside;
    for (const QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(window) || w->isWindow() || w->size().isEmpty())
            continue;
        bool scrolled = false;
        for (const QWidget *p = w->parentWidget(); p && p != window; p = p->parentWidget())
            if (qobject_cast<const QAbstractScrollArea *>(p))
                scrolled = true;
        if (scrolled)
            continue; // inside a list, grid or scrolled page: reachable by scrolling
        const QRect rect(w->mapTo(window, QPoint(0, 0)), w->size());
        if (!visibleArea(w, window).contains(rect))
            outside << QStringLiteral("%1 (%2): %3,%4 %5x%6")
                           .arg(w->objectName(), QLatin1String(w->metaObject()->className()))
                           .arg(rect.x())
                           .arg(rect.y())
                           .arg(rect.width())
                           .arg(rect.height());
    }
    return outside;
}

void picture(QWidget &window, const QString &name)
{
    const QString folder = qEnvironmentVariable("TOLVAREN_SCREENSHOT_DIR");
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    window.raise();
    QTest::qWait(250);
    QPixmap shot = QGuiApplication::platformName() == QLatin1String("xcb")
                       ? QGuiApplication::primaryScreen()->grabWindow(0)
                       : window.grab();
    EXPECT_TRUE(shot.save(QDir(folder).filePath(name), "PNG")) << name.toStdString();
}

} // namespace

TEST(ScreensFit, EveryStepFitsASmallScreenInEachLanguage)
{
    TempDir dir;
    ScopedRecordingSink guard;
    const QString lng = dir.filePath(QStringLiteral("Tolvaren.lng"));
    struct Language
    {
        const char *stored;
        const char *code;
        const char *theme;
    };
    // The widest language once more under a dark theme, whose buttons have wider margins.
    for (const Language &language :
         {Language{"Português(Brasil)", "pt", "Default"}, Language{"English EUA", "en", "Default"},
          Language{"Spanish Esp", "es", "Default"}, Language{"Spanish Esp", "es_cyannight", "Cyan Night"}}) {
        SCOPED_TRACE(language.code);
        applyStoredLanguage(lng, QString::fromUtf8(language.stored));
        ASSERT_TRUE(applyTheme(QLatin1String(language.theme)));
        wizardState() = WizardState{};
        desktopSeams() = DesktopSeams{};
        installMappingModule();
        TfrmPrincipalTolvar window({QStringLiteral("Tolvaren")},
                                   SettingsFile(dir.filePath(QStringLiteral("Tolvaren.cfg"))));
        window.frmSelBaseConversor->repositoryConnected = [] { return false; };
        window.resize(smallScreen);
        window.show();
        QTest::qWait(100);
        const QList<QWidget *> steps{static_cast<QWidget *>(window.frmSelBaseConversor),
                                     static_cast<QWidget *>(window.frmDabaseOrigemDestino),
                                     static_cast<QWidget *>(window.frmLembrete),
                                     static_cast<QWidget *>(window.frmFrameGetSetSelTables),
                                     static_cast<QWidget *>(window.frmFrameSelTabelasConvertePrinc),
                                     static_cast<QWidget *>(window.frmFrameExecConversaoP)};
        for (int step = 1; step <= 6; ++step) {
            SCOPED_TRACE(step);
            window.frames->setCurrentWidget(steps.at(step - 1));
            window.lblEtapa->setText(wizardStepCaption(step, false, true));
            window.lblObservacao->setText(wizardStepInstruction(step));
            window.resize(smallScreen);
            QTest::qWait(50);
            const QSize least = window.minimumSizeHint().expandedTo(window.minimumSize());
            EXPECT_LE(least.width(), smallScreen.width());
            EXPECT_LE(least.height(), smallScreen.height());
            EXPECT_EQ(window.size(), smallScreen);
            EXPECT_EQ(controlsOutside(window.centralWidget(), &window), QStringList());
            // Every button shows its whole caption.
            for (const QPushButton *button : window.centralWidget()->findChildren<QPushButton *>()) {
                if (button->isVisibleTo(&window) && !button->text().isEmpty())
                    EXPECT_GE(button->width(), button->sizeHint().width())
                        << button->objectName().toStdString() << " " << button->text().toStdString();
            }
            picture(window, QStringLiteral("step%1_%2.png").arg(step).arg(QLatin1String(language.code)));
        }
    }
    removeInstalledLanguage();
    applyTheme(QStringLiteral("Default"));
    desktopSeams() = DesktopSeams{};
}

// Dialogs show their whole title, and a message about a dialog opens over that dialog even
// when the window manager gave it no focus (the borderless login windows).
TEST(ScreensFit, DialogsShowTheirTitleAndMessagesOpenOverTheDialogAsked)
{
    TempDir dir;
    ScopedRecordingSink guard;
    wizardState() = WizardState{};
    desktopSeams() = DesktopSeams{};
    TfrmPrincipalTolvar window({QStringLiteral("Tolvaren")},
                               SettingsFile(dir.filePath(QStringLiteral("Tolvaren.cfg"))));
    window.frmSelBaseConversor->repositoryConnected = [] { return false; };
    window.resize(smallScreen);
    window.show();
    QTest::qWait(50);

    for (const QString &title : {QStringLiteral("Informe o Nome do Novo Projeto Conversão."),
                                 QStringLiteral("Selecione o Idioma")}) {
        QInputDialog dialog(&window);
        dialog.setWindowTitle(title);
        int width = 0;
        int needed = 0;
        whenModalShows([&](QWidget *shown) {
            width = shown->width();
            needed = shown->fontMetrics().horizontalAdvance(title) + 150;
            shown->close();
        });
        dialog.exec();
        EXPECT_GE(width, needed) << title.toStdString();
    }

    QDialog borderless(&window, Qt::Dialog | Qt::FramelessWindowHint);
    borderless.setAttribute(Qt::WA_ShowWithoutActivating);
    borderless.setModal(true);
    borderless.show();
    // The window manager leaves the focus where it was.
    window.activateWindow();
    QTest::qWait(20);
    EXPECT_EQ(dialogParent(), &borderless);
    borderless.close();
    desktopSeams() = DesktopSeams{};
}
