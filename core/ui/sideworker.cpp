/*
 * Splits the job between the calling thread, which keeps the wait dialog alive, and
 * runOnWorkerConnection, which gets the description, the work and two callbacks. One callback
 * turns the event loop and the other tells when to give up; both use the dialog and the clock of
 * this stack frame. How the run ended comes back as an enum value, while a failure text is raised
 * as Error.
 */
#include "sideworker.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "datamodule/sideconnections.h"
#include "db/connectionfactory.h"
#include "db/connectprobe.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QProgressDialog>

namespace tolvaren {

SideWork runSideWork(QWidget *owner, int side, const QString &engine, const QString &version,
                     const QString &waitText, int deadlineMs,
                     std::function<void(QSqlDatabase &db)> work)
{
    const std::optional<ConnectionDescription> description =
        connectionDescription(sideConnectionName(side, engine, version));
    // Both refusals return before the dialog exists and before `work` is moved from, so nothing
    // has run or shown yet.
    if (!description || (description->target != ConnectionTarget::SqlDriver &&
                         description->target != ConnectionTarget::FileSource))
        return SideWork::NotOnWorker;
    switch (GetConnectionClass(engine, version)) {
    case ConnectionClass::SQLConnection:
    case ConnectionClass::ADOConnection:
    case ConnectionClass::ZConnection:
        break;
    default:
        return SideWork::NotOnWorker;
    }
    // A range of 0 to 0 makes the bar a busy indicator, since the work reports no progress.
    QProgressDialog wait(waitText, QCoreApplication::translate("tolvaren::SideWork", "Cancelar"), 0, 0,
                         owner ? owner->window() : nullptr);
    wait.setObjectName(QStringLiteral("dlgAguardeCampos"));
    wait.setWindowTitle(QCoreApplication::translate("tolvaren::SideWork", "Aguarde"));
    wait.setWindowModality(Qt::WindowModal);
    wait.setMinimumDuration(400);
    wait.setValue(0); // starts the clock of the delayed show
    QElapsedTimer elapsed;
    elapsed.start();
    QString failure;
    try {
        failure = runOnWorkerConnection(
            *description, std::move(work),
            [&wait] {
                // Until the wait shows, clicks and keys wait for it instead of starting
                // another command under this one.
                QApplication::processEvents(wait.isVisible() ? QEventLoop::AllEvents
                                                             : QEventLoop::ExcludeUserInputEvents);
            },
            [&wait, &elapsed, deadlineMs] {
                // With a deadline of 5000, 5000 ms still waits and 5001 gives up.
                return wait.wasCanceled() || (deadlineMs > 0 && elapsed.elapsed() > deadlineMs);
            });
    } catch (const Abort &) {
        // Read before reset(), which clears the cancelled flag and stops the delayed show. A
        // cancel wins over a deadline that has passed too.
        const bool cancelled = wait.wasCanceled();
        wait.reset();
        wait.hide();
        return cancelled ? SideWork::Cancelled : SideWork::PastDeadline;
    }
    if (!failure.isEmpty())
        throw Error(failure);
    return SideWork::Done;
}

} // namespace tolvaren
