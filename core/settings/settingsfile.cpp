/*
 * Keeps connection settings in an INI file and turns a project's stored connection into the values
 * the program connects with. Each write changes the settings in memory and goes through save,
 * which settles the file's permissions before any content is written. SetIni seals the user and
 * password, the read methods hand them back as stored, and GetConversionConnectionSettings opens
 * them while it picks fields by engine. For Excel and CSV targets that function also changes the
 * shared state behind currentConnections.
 */
#include "settings/settingsfile.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/homefolder.h"
#include "common/messagesink.h"
#include "settings/inifile.h"
#include "settings/secrets.h"

#include <QCoreApplication>
#include <QFile>

#include <array>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace tolvaren {
namespace {

// Told to the user about the settings files.
struct Settings
{
    Q_DECLARE_TR_FUNCTIONS(Settings)
};

// The order is a contract: asArray and the pointer table in readConnection list the fields in the
// same order, and SetIni seals by position, where 3 is User_Name and 4 is Password. A key moved
// here has to move in all of them, or values land under the wrong key and a password can be
// written unsealed.
const std::array<QString, 10> s_keys = {
    QStringLiteral("DriverName"), QStringLiteral("Host"), QStringLiteral("Database"),
    QStringLiteral("User_Name"), QStringLiteral("Password"), QStringLiteral("CharSet"),
    QStringLiteral("Dialeto"), QStringLiteral("WindowsAuthentication"),
    QStringLiteral("DriverVersao"), QStringLiteral("ClientLibrary")};

// Must return the fields in the order of s_keys, because SetIni pairs the two by index and GetIni
// takes its line order from here.
std::array<QString, 10> asArray(const IniConnection &c)
{
    return {c.DriverName, c.Host, c.Database, c.User_Name, c.Password,
            c.CharSet, c.Dialeto, c.WindowsAuthentication, c.DriverVersao, c.ClientLibrary};
}

// The file holds connection settings: a new one is private to its owner, and one that others
// can read is made so before anything is written into it (the daemon's group keeps its read
// right). The atomic save keeps the mode of the file it replaces, so the mode given here stays.
void save(const IniFile &ini, const QString &path)
{
    const QByteArray native = QFile::encodeName(path);
    // O_EXCL makes creation and the existence test one step, so the 0600 mode applies only to a
    // file made here; for a file that is already there open fails and the mode check below runs.
    // The descriptor is closed at once, since only the file's existence and mode are wanted.
    const int fd = ::open(native.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
    } else {
        struct stat info = {};
        // Only the bits for others count: 0640 & 0007 is 0 and the mode stays, while 0644 & 0007
        // is 4 and the file goes to 0600, which takes the group's read right away as well. When
        // stat fails too, the code goes straight on to the save.
        if (::stat(native.constData(), &info) == 0 && (info.st_mode & S_IRWXO) != 0) {
            if (::chmod(native.constData(), 0600) != 0)
                throw Error(Settings::tr("O arquivo de configurações %1 pode ser lido por "
                                         "outros usuários e não foi possível restringi-lo: "
                                         "%2. Corrija com: chmod 0600 %1")
                                .arg(path, QString::fromLocal8Bit(std::strerror(errno))));
            showInformation(Settings::tr("O arquivo de configurações %1 podia ser lido por "
                                         "outros usuários e, por guardar senhas, passou a ser "
                                         "acessível só pelo dono (modo 0600).")
                                .arg(path));
        }
    }
    ini.save();
}

} // namespace

QString sourceSection(int projectId)
{
    return QStringLiteral("BaseTolvarenOrg") + QString::number(projectId);
}

QString targetSection(int projectId)
{
    return QStringLiteral("BaseTolvarenDest") + QString::number(projectId);
}

SettingsFile::SettingsFile() : m_path(homePath(QStringLiteral("Tolvaren.cfg"))) {}

SettingsFile::SettingsFile(QString path) : m_path(std::move(path)) {}

// Expects user and password in clear text. The result of readConnection is still sealed, so
// handing it back to this method unchanged would seal both a second time.
void SettingsFile::SetIni(const QString &section, const IniConnection &values) const
{
    IniFile ini(m_path);
    const QString name = section.trimmed();
    const auto texts = asArray(values);
    for (size_t i = 0; i < s_keys.size(); ++i) {
        QString value = texts[i].trimmed();
        if (i == 3 || i == 4)
            value = ScrambleText(value);
        ini.writeString(name, s_keys[i], value);
    }
    save(ini, m_path);
}

IniConnection SettingsFile::readConnection(const QString &section) const
{
    const IniFile ini(m_path);
    const QString name = section.trimmed();
    IniConnection c;
    // Pointers into c in the order of s_keys, so that the loop can fill the struct by index.
    QString *fields[] = {&c.DriverName, &c.Host, &c.Database, &c.User_Name, &c.Password,
                         &c.CharSet, &c.Dialeto, &c.WindowsAuthentication, &c.DriverVersao,
                         &c.ClientLibrary};
    for (size_t i = 0; i < s_keys.size(); ++i)
        *fields[i] = ini.readString(name, s_keys[i]);
    return c;
}

QString SettingsFile::GetIni(const QString &section) const
{
    QString text;
    for (const QString &value : asArray(readConnection(section)))
        text += value + QLatin1String("\r\n");
    return text;
}

void SettingsFile::RemoveIni(const QString &section) const
{
    IniFile ini(m_path);
    // Without the section nothing is saved, which matters because save would create a missing
    // file.
    if (!ini.sectionExists(section.trimmed()))
        return;
    ini.eraseSection(section.trimmed());
    save(ini, m_path);
}

QString SettingsFile::ReadStyleSetting() const
{
    return readValue(QStringLiteral("StyleTolvaren"), QStringLiteral("Style"))
           + QLatin1String("\r\n");
}

QString SettingsFile::readValue(const QString &section, const QString &key) const
{
    return IniFile(m_path).readString(section, key);
}

// Trims the value but neither the section nor the key, and stores the text as it is, without
// sealing.
void SettingsFile::writeValue(const QString &section, const QString &key,
                              const QString &value) const
{
    IniFile ini(m_path);
    ini.writeString(section, key, value.trimmed());
    save(ini, m_path);
}

// Fills out in two steps: engine and switchValue are set for either valid side, then the branch
// for the engine copies only the fields it uses. Engine names are compared exactly, apart from the
// prefix test for SyBase, so an unknown or empty name ends with just those two set.
void GetConversionConnectionSettings(const SettingsFile &file, int projectId, int side,
                                     ConversionConnectionSettings &out)
{
    if (side != 0 && side != 1)
        return;
    const bool source = side == 0;
    const QString section = source ? sourceSection(projectId) : targetSection(projectId);
    const IniConnection s = file.readConnection(section);
    const QString engine = s.DriverName;
    // Only the exact text True counts once trimmed; true, 1 or a missing key give false.
    const bool switchOn = s.WindowsAuthentication.trimmed() == QLatin1String("True");

    // These lambdas put off the unsealing until a branch asks for it, so an engine that takes no
    // credentials, such as CSV, cannot fail on a sealed value it does not use. The section name
    // goes along to identify the setting.
    auto user = [&] { return UnscrambleText(s.User_Name, QStringLiteral("[%1] User_Name").arg(section)); };
    auto password = [&] { return UnscrambleText(s.Password, QStringLiteral("[%1] Password").arg(section)); };
    auto credentials = [&] {
        out.user = user();
        out.password = password();
    };

    out.switchValue = false;
    out.engine = engine;

    if (engine == QLatin1String("Firebird")) {
        out.server = s.Host;
        out.database = s.Database;
        credentials();
        out.charSet = s.CharSet;
        out.dialectOrPort = s.Dialeto;
        out.version = s.DriverVersao;
        out.clientLibrary = s.ClientLibrary;
    } else if (engine == QLatin1String("SQLServer")) {
        out.server = s.Host;
        out.database = s.Database;
        credentials();
        out.switchValue = switchOn;
        out.version = s.DriverVersao;
    } else if (engine == QLatin1String("Interbase")) {
        out.server = s.Host;
        out.database = s.Database;
        credentials();
        out.charSet = s.CharSet;
        out.dialectOrPort = s.Dialeto;
    } else if (engine == QLatin1String("Excel")) {
        out.database = s.Database;
        out.version = s.DriverVersao;
        if (!source) {
            out.switchValue = switchOn;
            // An Excel target uses no delimiter, so one left by an earlier CSV target is cleared
            // from the shared state.
            currentConnections().TargetCsvDelimiter.clear();
            currentConnections().TargetFileFolder = s.Database;
            currentConnections().TargetExportFieldNames = out.switchValue;
        }
    } else if (engine == QLatin1String("Access")) {
        const QString host = s.Host.trimmed();
        // With a host both credentials are taken. Without one only a non-blank password is, and
        // out.server and out.user keep what the caller had in them.
        if (!host.isEmpty()) {
            out.server = host;
            credentials();
        } else if (!s.Password.trimmed().isEmpty()) {
            out.password = password();
        }
        out.database = s.Database;
        out.version = s.DriverVersao;
        // The workgroup switch is restored too, so a scheduled run connects as saved.
        out.switchValue = switchOn;
        if (!source) {
            out.charSet.clear();
            out.dialectOrPort.clear();
        }
    } else if (engine == QLatin1String("ODBC")) {
        out.database = s.Database;
        credentials();
        out.charSet = s.CharSet;
        // Cleared first, so that an ODBC target does not keep a value from the caller; only a
        // source then gets the stored one.
        out.dialectOrPort.clear();
        if (source)
            out.dialectOrPort = s.Dialeto;
        out.switchValue = switchOn;
    } else if (engine.startsWith(QLatin1String("SyBase"))) {
        // A target of this family receives only engine and the false switch.
        if (source) {
            out.server = s.Host;
            out.database = s.Database;
            credentials();
            out.switchValue = switchOn;
        }
    } else if (engine == QLatin1String("MySQL")) {
        out.server = s.Host;
        out.database = s.Database;
        credentials();
        out.dialectOrPort = s.Dialeto;
        // The driver choice is restored too, so a scheduled run uses the saved driver.
        out.version = s.DriverVersao;
    } else if (engine == QLatin1String("PostgreSQL")) {
        out.server = s.Host;
        out.database = s.Database;
        credentials();
        out.charSet = s.CharSet;
        out.dialectOrPort = s.Dialeto;
        if (!source)
            out.version = s.DriverVersao;
    } else if (engine == QLatin1String("CSV")) {
        out.database = s.Database;
        if (!source) {
            out.dialectOrPort = s.Dialeto;
            out.switchValue = switchOn;
            // For a CSV target Dialeto carries the delimiter and the switch tells whether field
            // names are exported.
            currentConnections().TargetCsvDelimiter = s.Dialeto;
            currentConnections().TargetFileFolder = s.Database;
            currentConnections().TargetExportFieldNames = out.switchValue;
        }
    } else if (engine == QLatin1String("Paradox")) {
        if (source) {
            out.database = s.Database;
            credentials();
            out.switchValue = switchOn;
            out.version = s.DriverVersao;
        }
    } else if (engine == QLatin1String("Oracle")) {
        out.server = s.Host;
        out.database = s.Database;
        credentials();
        out.charSet = s.CharSet;
        out.dialectOrPort = s.Dialeto;
        out.switchValue = switchOn;
        out.version = s.DriverVersao;
    } else if (engine == QLatin1String("SQLite")) {
        // Server and user are emptied so that the caller's earlier values do not survive; the
        // password is still opened and can raise.
        out.server.clear();
        out.database = s.Database;
        out.user.clear();
        out.password = password();
        out.dialectOrPort = QStringLiteral("0");
    } else if (engine == QLatin1String("XML")) {
        if (source)
            out.database = s.Database;
    } else if (engine == QLatin1String("CouchDB")) {
        out.server = s.Host;
        out.database = s.Database;
        credentials();
        out.charSet = s.CharSet;
        out.dialectOrPort = s.Dialeto;
        // Inverted: true means connect without user and password.
        out.switchValue = !switchOn;
    } else if (engine == QLatin1String("Informix")) {
        if (source) {
            out.server = s.Host;
            out.database = s.Database;
            credentials();
        }
    } else if (engine == QLatin1String("HFSQL")) {
        // Every stored key is restored, so a scheduled run connects as the user saved it.
        out.server = s.Host;
        out.database = s.Database;
        credentials();
        out.charSet = s.CharSet;
        out.dialectOrPort = s.Dialeto;
        out.switchValue = switchOn;
        out.version = s.DriverVersao;
    }
}

} // namespace tolvaren
