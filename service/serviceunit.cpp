/*
 * Reads the service's command line and installs or removes its systemd unit. Installing builds the
 * unit text, writes the file, makes sure of the account, opens the home folder to the account's
 * group and enables the unit; removing disables the unit, deletes its file and reloads systemd.
 * Where systemd is not running, both go no further than the unit file, and only when its folder
 * was named by option or environment. The helpers raise Error, which installService() and
 * uninstallService() turn into an error text and exit code 1 for main() to report.
 */
#include "serviceunit.h"

#include "common/childprocess.h"
#include "common/error.h"
#include "servicetolvaren.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QSaveFile>

#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvaren {
namespace {

const QString DefaultUser = QStringLiteral("tolvaren");
const QString SystemUnitDir = QStringLiteral("/etc/systemd/system");

// A word of a unit file line in double quotes, with the characters that systemd would
// otherwise read as escapes, specifiers or variables written literally.
QString unitWord(const QString &text, bool execLine)
{
    // A line break would end the line and let the rest of the path be read as another setting, so
    // control characters are refused rather than escaped.
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            throw Error(QStringLiteral("O caminho \"%1\" não pode ser usado numa unidade do "
                                       "systemd (contém caracteres de controle).")
                            .arg(text));
    QString out = text;
    // Backslashes go first, or those added for the quotes would be doubled: a"b becomes a\"b, but
    // in the reverse order it would become a\\"b and the quote would close the word.
    out.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    out.replace(QLatin1Char('"'), QLatin1String("\\\""));
    out.replace(QLatin1Char('%'), QLatin1String("%%"));
    // systemd expands "$" in command lines but not in Environment=, where a doubled "$$" would
    // stay as two characters.
    if (execLine)
        out.replace(QLatin1Char('$'), QLatin1String("$$"));
    return u'"' + out + u'"';
}

// Accepts 1 to 32 characters starting with a lowercase letter or an underscore: "tolvaren" and
// "_etl2" pass, "2etl" and "Etl" do not. A leading hyphen is refused too, so useradd cannot take
// the name for an option.
bool validAccountName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^[a-z_][a-z0-9_-]{0,31}$"));
    return pattern.match(name).hasMatch();
}

QString chosenUser(const ServiceCommandLine &command)
{
    // The option wins over the environment, and the environment over the default. An empty
    // "--user=" counts as not given.
    if (!command.user.isEmpty())
        return command.user;
    const QString fromEnv = qEnvironmentVariable("TOLVAREN_SERVICE_USER");
    return fromEnv.isEmpty() ? DefaultUser : fromEnv;
}

// The unit folder and whether it was chosen on purpose (for tests and packaging).
std::pair<QString, bool> chosenUnitDir(const ServiceCommandLine &command)
{
    // The flag is true for a folder from the option or the environment, even if it equals the
    // default one. It is what lets the unit file be written or removed without systemd.
    if (!command.unitDir.isEmpty())
        return {command.unitDir, true};
    const QString fromEnv = qEnvironmentVariable("TOLVAREN_UNIT_DIR");
    if (!fromEnv.isEmpty())
        return {fromEnv, true};
    return {SystemUnitDir, false};
}

// Runs a program without a shell and returns its standard output. Failing to start, taking longer
// than 60 seconds, crashing and exiting with a code other than 0 all raise Error.
QString runTool(const QString &program, const QStringList &arguments)
{
    QProcess process;
    startsClean(process);
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0) {
        // A program that could not be started has written nothing, so Qt's own error text takes
        // the place of the empty output.
        const QString output = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
        throw Error(QStringLiteral("%1 %2 falhou: %3")
                        .arg(program, arguments.join(u' '),
                             output.isEmpty() ? process.errorString() : output));
    }
    return QString::fromLocal8Bit(process.readAllStandardOutput());
}

// The account's group id, creating a system account (with its own group, no login) when
// it does not exist.
gid_t ensureAccount(const QString &user, QStringList &messages)
{
    // An existing account is used as it is and adds no message. After useradd the account is
    // looked up again, since only the system knows the group id it was given.
    const QByteArray name = user.toLocal8Bit();
    if (const passwd *entry = ::getpwnam(name.constData()))
        return entry->pw_gid;
    runTool(QStringLiteral("useradd"),
            {QStringLiteral("--system"), QStringLiteral("--user-group"),
             QStringLiteral("--no-create-home"), QStringLiteral("--home-dir"),
             QStringLiteral("/nonexistent"), QStringLiteral("--shell"),
             QStringLiteral("/usr/sbin/nologin"), user});
    messages.append(QStringLiteral("Conta de sistema %1 criada.").arg(user));
    const passwd *entry = ::getpwnam(name.constData());
    if (!entry)
        throw Error(QStringLiteral("A conta %1 não foi encontrada após ser criada.").arg(user));
    return entry->pw_gid;
}

// Hands one path to the group and keeps its owner. A nonzero setMode replaces the permissions,
// otherwise `add` is joined to them: a file at 0600 with 0060 added becomes 0660, while 0666 with
// setMode 0640 becomes 0640.
void giveToGroup(const QString &path, gid_t group, mode_t add, mode_t setMode = 0)
{
    const QByteArray native = QFile::encodeName(path);
    struct stat info = {};
    // Missing paths are skipped, so an absent settings or key file does not stop the installation.
    // Links are skipped because chown and chmod would change their target, which may lie outside
    // the home folder.
    if (::lstat(native.constData(), &info) != 0 || S_ISLNK(info.st_mode))
        return;
    // The owner id -1 leaves the owner unchanged. The permissions are set after the group because
    // a change of group can clear the set-group-id bit.
    if (::chown(native.constData(), uid_t(-1), group) != 0)
        throw Error(QStringLiteral("Não foi possível mudar o grupo de %1.").arg(path));
    const mode_t mode = setMode ? setMode : ((info.st_mode & 07777) | add);
    if (::chmod(native.constData(), mode) != 0)
        throw Error(QStringLiteral("Não foi possível mudar as permissões de %1.").arg(path));
}

// The daemon reaches the desktop user's files through the account's group: the home folder
// and its data folders keep new files in that group (set-group-id folders), the settings
// file and the key are readable by it (never by others), the repository files writable.
void shareHomeWithGroup(const QString &home, gid_t group)
{
    // This is 02070, so a folder at 0755 becomes 02775.
    const mode_t folder = S_IRWXG | S_ISGID;
    giveToGroup(home, group, folder);
    giveToGroup(QDir(home).filePath(QStringLiteral("Tolvaren.cfg")), group, 0, 0640);
    giveToGroup(QDir(home).filePath(QStringLiteral("Tolvaren.key")), group, 0, 0640);
    // Created here because the loop skips folders that do not exist; "Dados" is shared only if it
    // is already there.
    QDir().mkpath(QDir(home).filePath(QStringLiteral("Logs")));
    for (const QString &name : {QStringLiteral("Logs"), QStringLiteral("Dados")}) {
        const QString root = QDir(home).filePath(name);
        if (!QFileInfo(root).isDir())
            continue;
        giveToGroup(root, group, folder);
        // Hidden entries are included, and linked folders are not entered. A link to a folder
        // still makes isDir() true below, but giveToGroup() leaves the link alone.
        QDirIterator it(root, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            giveToGroup(path, group, it.fileInfo().isDir() ? folder : (S_IRGRP | S_IWGRP));
        }
    }
}

} // namespace

// Arguments that match nothing are ignored, and the last of INSTALL and UNINSTALL wins. The words
// may be in any case after one "/" or "-": "/install" and "-INSTALL" match, but "--install" leaves
// "-INSTALL" and does not. The two options with a value are matched in lowercase only.
ServiceCommandLine parseServiceCommandLine(const QStringList &arguments)
{
    ServiceCommandLine command;
    for (const QString &argument : arguments) {
        if (argument.startsWith(QLatin1String("--unit-dir="))) {
            // 11 is the length of "--unit-dir=", as 7 below is that of "--user=".
            command.unitDir = argument.mid(11);
            continue;
        }
        if (argument.startsWith(QLatin1String("--user="))) {
            command.user = argument.mid(7);
            continue;
        }
        if (argument.size() < 2 || (argument[0] != u'/' && argument[0] != u'-'))
            continue;
        const QString word = argument.mid(1).toUpper();
        if (word == QLatin1String("INSTALL"))
            command.action = ServiceCommandLine::Action::Install;
        else if (word == QLatin1String("UNINSTALL"))
            command.action = ServiceCommandLine::Action::Uninstall;
        else if (word == QLatin1String("SILENT"))
            command.silent = true;
    }
    return command;
}

QString serviceUnitFileName()
{
    // The file name is also the unit name given to systemctl, so both must come from here.
    return TServiceTolvaren::Name + QLatin1String(".service");
}

QString serviceUnitText(const ServiceUnitSettings &settings)
{
    // The account name is written unquoted into User= and Group=, so it has to pass the pattern
    // before any line is built.
    if (!validAccountName(settings.user))
        throw Error(QStringLiteral("Nome de conta inválido para o serviço: \"%1\".")
                        .arg(settings.user));
    if (!QFileInfo(settings.executable).isAbsolute())
        throw Error(QStringLiteral("O caminho do programa deve ser absoluto: %1")
                        .arg(settings.executable));
    QStringList lines = {
        QStringLiteral("[Unit]"),
        QStringLiteral("Description=") + TServiceTolvaren::DisplayName,
        QStringLiteral("After=network-online.target"),
        QStringLiteral("Wants=network-online.target"),
        QString(),
        QStringLiteral("[Service]"),
        QStringLiteral("Type=simple"),
        QStringLiteral("User=") + settings.user,
        QStringLiteral("Group=") + settings.user,
        // Files the daemon makes (logs, the repository's) stay usable by the desktop user.
        QStringLiteral("UMask=0007"),
    };
    // The whole assignment is quoted, so a home folder with spaces stays one value. Without a home
    // folder the line is left out.
    if (!settings.home.isEmpty())
        lines.append(QStringLiteral("Environment=") +
                     unitWord(QStringLiteral("TOLVAREN_HOME=") + settings.home, false));
    // With on-failure, systemd starts the daemon again 5 seconds after it exits with a code such
    // as 1, but not after a clean exit with 0.
    lines += {
        QStringLiteral("ExecStart=") + unitWord(settings.executable, true),
        QStringLiteral("Restart=on-failure"),
        QStringLiteral("RestartSec=5"),
        QString(),
        QStringLiteral("[Install]"),
        QStringLiteral("WantedBy=multi-user.target"),
    };
    return lines.join(u'\n') + u'\n';
}

bool systemdRunning()
{
    // This folder exists when systemd is the running init system; having its tools installed is
    // not enough.
    return QFileInfo(QStringLiteral("/run/systemd/system")).isDir();
}

ServiceCommandResult installService(const ServiceCommandLine &command,
                                    const ServiceUnitSettings &given)
{
    ServiceCommandResult result;
    ServiceUnitSettings settings = given;
    // Replaces any account name given by the caller.
    settings.user = chosenUser(command);
    const auto [unitDir, chosen] = chosenUnitDir(command);
    const bool systemd = systemdRunning();
    try {
        // Built before anything is touched, so a refused account name or path leaves the machine
        // unchanged.
        const QString text = serviceUnitText(settings);
        if (!systemd && !chosen) {
            result.exitCode = 1;
            result.errors.append(QStringLiteral(
                "O systemd não está em execução nesta máquina: o serviço %1 não foi instalado "
                "e nada foi alterado.")
                                     .arg(TServiceTolvaren::Name));
            return result;
        }
        // Root is required whenever systemd runs, even with a chosen folder, because the account
        // and systemctl steps follow. Without systemd, write access to the folder is enough.
        if (systemd && ::geteuid() != 0)
            throw Error(QStringLiteral("INSTALL precisa ser executado como root."));
        if (!QDir().mkpath(unitDir))
            throw Error(QStringLiteral("Não foi possível criar a pasta %1.").arg(unitDir));
        const QString path = QDir(unitDir).filePath(serviceUnitFileName());
        // QSaveFile writes to a temporary file and puts it in place on commit(), so a failed write
        // leaves an earlier unit whole.
        QSaveFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(text.toUtf8()) < 0 || !file.commit())
            throw Error(QStringLiteral("Não foi possível gravar %1: %2")
                            .arg(path, file.errorString()));
        // This is 0644: the unit is readable by everyone and writable by its owner.
        QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup |
                                        QFile::ReadOther);
        result.messages.append(QStringLiteral("Unidade gravada em %1.").arg(path));
        if (!systemd) {
            result.messages.append(QStringLiteral(
                "O systemd não está em execução nesta máquina: a conta %1 não foi criada, os "
                "arquivos não mudaram de grupo e o serviço não foi habilitado.")
                                       .arg(settings.user));
            return result;
        }
        // The account comes first because sharing the folder needs its group id. An empty home
        // falls back to the program's own folder.
        const gid_t group = ensureAccount(settings.user, result.messages);
        const QString home = settings.home.isEmpty()
                                 ? QFileInfo(settings.executable).absolutePath()
                                 : settings.home;
        shareHomeWithGroup(home, group);
        // systemd must reread its units before it can enable the new one. Enabling does not start
        // the daemon now; it arranges the start at boot.
        runTool(QStringLiteral("systemctl"), {QStringLiteral("daemon-reload")});
        runTool(QStringLiteral("systemctl"), {QStringLiteral("enable"), serviceUnitFileName()});
        result.messages.append(
            QStringLiteral("Serviço %1 instalado e habilitado.").arg(TServiceTolvaren::Name));
    } catch (const Error &error) {
        // Messages gathered before the failure stay in the result, and the steps they report are
        // not undone.
        result.exitCode = 1;
        result.errors.append(error.message());
    }
    return result;
}

ServiceCommandResult uninstallService(const ServiceCommandLine &command)
{
    ServiceCommandResult result;
    // Must resolve to the same folder as at installation, or the unit file is not found.
    const auto [unitDir, chosen] = chosenUnitDir(command);
    const bool systemd = systemdRunning();
    if (!systemd && !chosen) {
        result.exitCode = 1;
        result.errors.append(QStringLiteral("O systemd não está em execução nesta máquina: o "
                                            "serviço %1 não foi removido e nada foi alterado.")
                                 .arg(TServiceTolvaren::Name));
        return result;
    }
    try {
        if (systemd && ::geteuid() != 0)
            throw Error(QStringLiteral("UNINSTALL precisa ser executado como root."));
        // The service is stopped and its boot link removed while the unit file still exists. If
        // this fails, the file is kept.
        if (systemd)
            runTool(QStringLiteral("systemctl"),
                    {QStringLiteral("disable"), QStringLiteral("--now"), serviceUnitFileName()});
        const QString path = QDir(unitDir).filePath(serviceUnitFileName());
        // A unit file that is already gone is not a failure.
        if (QFile::exists(path) && !QFile::remove(path))
            throw Error(QStringLiteral("Não foi possível remover %1.").arg(path));
        result.messages.append(QStringLiteral("Unidade removida de %1.").arg(path));
        if (systemd) {
            // Makes systemd forget the deleted unit. The account and the group permissions from
            // the installation stay.
            runTool(QStringLiteral("systemctl"), {QStringLiteral("daemon-reload")});
            result.messages.append(
                QStringLiteral("Serviço %1 removido.").arg(TServiceTolvaren::Name));
        } else {
            result.messages.append(QStringLiteral(
                "O systemd não está em execução nesta máquina: nada além da unidade foi "
                "alterado."));
        }
    } catch (const Error &error) {
        result.exitCode = 1;
        result.errors.append(error.message());
    }
    return result;
}

} // namespace tolvaren
