#pragma once

// The schedule windows connected over a stored project with an SQLite source and target: what
// the schedule window tests drive.

#include "../../engine/tests/schedulefixture.h"

#include "frmloteexecucao.h"
#include "memtable/memtable.h"
#include "schedule/agendamento.h"
#include "schedule/scheduledrun.h"
#include "schedule/scheduleslot.h"
#include "schedules/frmagendarconversao.h"
#include "schedules/frmauxtipoagendamento.h"
#include "schedules/schedulewindows.h"
#include "testsupport/modaldialogs.h"
#include "wizard/desktopseams.h"
#include "wizard/wizardstate.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include "schedules/timemaskedit.h"
#include <QTimer>

namespace tolvaren::test {

class ScheduleWindowTest : public ScheduledProjectTest
{
protected:
    void SetUp() override
    {
        ScheduledProjectTest::SetUp();
        wizardState() = WizardState{};
        desktopSeams() = DesktopSeams{};
        installScheduleWindows();
        project.setConfig(QStringLiteral("ATIVAR_SERVICE"), QStringLiteral("N"));
    }

    void TearDown() override
    {
        window.reset();
        desktopSeams() = DesktopSeams{};
        ScheduledProjectTest::TearDown();
    }

    // The schedule window of the project, shown (which reads its rows).
    TfrmAgendarConversao &openWindow()
    {
        window = std::make_unique<TfrmAgendarConversao>(nullptr, QStringLiteral("Projeto Ação"),
                                                        project.id);
        window->show();
        return *window;
    }

    // "&Novo Agendamento" with the kind chosen in the picker.
    void newSchedule(int kind)
    {
        whenModalShows([kind](QWidget *modal) {
            auto *picker = qobject_cast<TfrmAuxTipoAgendamento *>(modal);
            if (!picker)
                modal->close(); // a failing test must not hang on a dialog nobody answers
            ASSERT_NE(picker, nullptr);
            picker->rdgTipoAgendamento.at(kind - 1)->setChecked(true);
            picker->btnOk->click();
        });
        window->btnNovoAgend->click();
    }

    // "&OK" of an entry whose checks pass: the priority picker answers with `priority`.
    void saveWithPriority(int priority = 3)
    {
        whenModalShows([priority](QWidget *modal) {
            auto *picker = qobject_cast<TfrmPrioridade *>(modal);
            if (!picker)
                modal->close();
            ASSERT_NE(picker, nullptr);
            picker->setItemIndex(priority);
            picker->btnExecutar->click();
        });
        window->btnOk->click();
    }

    // Clicks a button whose command must be refused before any dialog shows; a dialog that
    // shows anyway is closed (so that a failing test never hangs on it) and reported.
    void clickRefused(QPushButton *button)
    {
        clickRefusedCall([button] { button->click(); });
    }
    void clickRefusedCall(const std::function<void()> &call)
    {
        QStringList opened;
        QTimer guard;
        guard.setInterval(5);
        QObject::connect(&guard, &QTimer::timeout, [&opened] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                opened << modal->windowTitle();
                modal->close();
            }
        });
        guard.start();
        call();
        EXPECT_TRUE(opened.isEmpty()) << opened.join(", ").toStdString();
    }

    QStringList scheduleRows(const QString &where = QStringLiteral("1 = 1"))
    {
        return queryRowTexts(
            project.repo,
            QStringLiteral("SELECT ZARN_TIPO_AGENDAMENTO, ZARN_DATA_AGENDAMENTO, "
                           "SUBSTRING(CAST(ZARN_HORA_AGENDAMENTO AS VARCHAR(13)) FROM 1 FOR 8), "
                           "ZARN_AGENDAMENTO_EXEC, "
                           "ZARN_NUM_MAX_ERRO, ZARN_GRAVAR_REGISTRO, "
                           "ZARN_PRIORIDADE, ZARN_DOM || ZARN_SEG || ZARN_TER || "
                           "ZARN_QUA || ZARN_QUI || ZARN_SEX || ZARN_SAB FROM "
                           "ZARN_AGENDAMENTO WHERE ZARN_CONVERSAO_ID = %1 AND %2 "
                           "ORDER BY ZARN_DATA_AGENDAMENTO, ZARN_AGENDAMENTO_ID")
                .arg(project.id)
                .arg(where));
    }

    QList<int> loadedScheduleIds()
    {
        QList<int> ids;
        for (int i = 0; i < scheduleTimerCount(); ++i)
            ids.append(scheduleTimerAt(i)->FId);
        return ids;
    }

    ScopedRecordingSink sink;
    std::unique_ptr<TfrmAgendarConversao> window;
};

} // namespace tolvaren::test
