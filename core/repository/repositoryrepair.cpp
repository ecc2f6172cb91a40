/*
 * Rebuilds a damaged local Firebird file by copying its data into a fresh one with two gbak runs,
 * a backup and then a restore. RepairRepository first asks canRepairRepository and
 * otherAttachments, the latter while the connection is still open, then closes the connection and
 * lets runGbak work on the file. Only after both runs have succeeded are the files swapped by
 * renaming, so an earlier failure leaves the original under its name. Scope guards then reopen the
 * connection and remove the work files.
 */
#include "repository/repositoryrepair.h"

#include "common/childprocess.h"
#include "common/error.h"
#include "db/sqlerrortext.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QScopeGuard>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>

namespace tolvaren {
namespace {

// The texts of the repository repair.
struct RepositoryRepair
{
    Q_DECLARE_TR_FUNCTIONS(RepositoryRepair)
};

// Limit for one gbak run, not for the whole repair: 30 * 60 * 1000 is 1800000 ms, and the backup
// and the restore each get the full 30 minutes.
const int kGbakTimeoutMs = 30 * 60 * 1000;

// Attachments of other processes (other stations, the daemon, a tool); this program's own
// second attachments do not count.
int otherAttachments(QSqlDatabase db)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(QStringLiteral("SELECT COUNT(*) FROM MON$ATTACHMENTS WHERE "
                                 "MON$SYSTEM_FLAG = 0 AND MON$SERVER_PID <> ?"));
    query.addBindValue(QCoreApplication::applicationPid());
    if (!query.exec() || !query.next())
        throw Error(sqlErrorText(query.lastError()));
    return query.value(0).toInt();
}

void runGbak(const QStringList &arguments, const QSqlDatabase &db)
{
    const QString gbak = QStandardPaths::findExecutable(QStringLiteral("gbak"));
    if (gbak.isEmpty())
        throw Error(RepositoryRepair::tr("O programa gbak do Firebird não foi encontrado. "
                                         "Instale o pacote Debian firebird3.0-utils."));
    QProcess process;
    startsClean(process);
    // The account goes through the environment, never the command line that others can read.
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("ISC_USER"), db.userName());
    env.insert(QStringLiteral("ISC_PASSWORD"), db.password());
    process.setProcessEnvironment(env);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(gbak, arguments);
    if (!process.waitForStarted())
        throw Error(RepositoryRepair::tr("Não foi possível iniciar o gbak: %1")
                        .arg(process.errorString()));
    if (!process.waitForFinished(kGbakTimeoutMs)) {
        // Waiting after the kill gives gbak time to end before the caller's guard removes the
        // files it was writing.
        process.kill();
        process.waitForFinished();
        throw Error(RepositoryRepair::tr("O gbak não terminou em %1 minutos.")
                        .arg(kGbakTimeoutMs / 60000));
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw Error(RepositoryRepair::tr("O gbak falhou: %1")
                        .arg(QString::fromLocal8Bit(process.readAll()).trimmed().right(2000)));
}

} // namespace

bool canRepairRepository(const QSqlDatabase &db)
{
    const QString name = db.databaseName();
    return db.driverName() == QLatin1String("QIBASE") && db.hostName().isEmpty() &&
           QFileInfo(name).isAbsolute() && QFileInfo::exists(name);
}

QString RepairRepository(QSqlDatabase db)
{
    if (!canRepairRepository(db))
        throw Error(RepositoryRepair::tr("Somente uma Base de Conhecimento local pode ser "
                                         "reparada pelo Tolvaren."));
    const QString path = db.databaseName();
    if (otherAttachments(db) > 0)
        throw Error(RepositoryRepair::tr("A Base de Conhecimento %1 está em uso em outra estação "
                                         "ou pelo serviço. Feche-os e tente novamente.")
                        .arg(path));
    const QString stamp = QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-hhmmss"));
    const QString backup = path + QStringLiteral(".reparo-") + stamp + QStringLiteral(".fbk");
    const QString restored = path + QStringLiteral(".reparo-") + stamp;
    const QString damaged = path + QStringLiteral(".danificada-") + stamp;
    // Guards run in reverse order: the connection is reopened first, then the work files go. After
    // a successful swap nothing is left under the restored name, so that removal does nothing.
    const auto removeWork = qScopeGuard([&] {
        QFile::remove(backup);
        QFile::remove(restored);
    });
    // Copies of the handle share this connection, so they lose it here too; the account stays
    // readable for runGbak.
    db.close();
    // Whatever happens, the connection is open again when the routine returns.
    const auto reopen = qScopeGuard([&] { db.open(); });
    // Garbage is not collected: the damaged pages are only read.
    runGbak({QStringLiteral("-b"), QStringLiteral("-g"), path, backup}, db);
    runGbak({QStringLiteral("-c"), backup, restored}, db);
    QFile::setPermissions(restored, QFile::permissions(path));
    // QFile::rename does not overwrite, so the damaged file has to leave the name before the
    // restored one can take it.
    if (!QFile::rename(path, damaged))
        throw Error(RepositoryRepair::tr("Não foi possível renomear %1 para %2.").arg(path, damaged));
    if (!QFile::rename(restored, path)) {
        // Puts the original back under its name, as the connection is about to be reopened on that
        // path.
        QFile::rename(damaged, path);
        throw Error(RepositoryRepair::tr("Não foi possível gravar %1.").arg(path));
    }
    return damaged;
}

} // namespace tolvaren
