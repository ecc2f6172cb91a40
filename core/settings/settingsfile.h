#pragma once

#include <QString>

namespace tolvaren {

// Tolvaren.cfg: machine-local settings in the home folder (repository connection, each
// project's last source and target connection, window options).

// The ten connection keys, in the order they are written.
struct IniConnection
{
    QString DriverName;
    QString Host;
    QString Database;
    QString User_Name; // clear text here; sealed in the file
    QString Password;  // clear text here; sealed in the file
    QString CharSet;
    QString Dialeto;
    QString WindowsAuthentication;
    QString DriverVersao;
    QString ClientLibrary;
};

// Section names of the file.
inline const QString SectionBaseTolvaren = QStringLiteral("BaseTolvaren");
QString sourceSection(int projectId); // "BaseTolvarenOrg" + id
QString targetSection(int projectId); // "BaseTolvarenDest" + id

// Access to one settings file; the default is Tolvaren.cfg in the home folder.
class SettingsFile
{
public:
    SettingsFile();
    explicit SettingsFile(QString path);

    const QString &path() const { return m_path; }

    // Writes the ten keys into the trimmed section, values trimmed, user and password
    // sealed. Raises tolvaren::Error when the file cannot be written.
    void SetIni(const QString &section, const IniConnection &values) const;
    // Ten lines, each ended by CR LF, the values as stored (user and password sealed);
    // a missing key gives an empty line, a missing section ten empty lines.
    QString GetIni(const QString &section) const;
    IniConnection readConnection(const QString &section) const; // as stored, still sealed
    void RemoveIni(const QString &section) const;

    // The visual style name followed by a line break (empty when missing).
    QString ReadStyleSetting() const;

    QString readValue(const QString &section, const QString &key) const;
    void writeValue(const QString &section, const QString &key, const QString &value) const;

private:
    QString m_path;
};

// What a project's stored connection gives to the factory. Texts that the engine's row
// does not mention keep the caller's value.
struct ConversionConnectionSettings
{
    QString engine;
    QString server;
    QString database;
    QString user;     // clear text
    QString password; // clear text
    QString charSet;
    QString dialectOrPort;
    bool switchValue = false;
    QString version;
    QString clientLibrary;
};

// Reads the project's section of a side (0 source, 1 target) and copies the stored values
// into `out` by the engine's rules; for any other side nothing is read. For a CSV or
// Excel target it also sets the current target's file settings. Raises tolvaren::Error
// naming the setting when a sealed value cannot be opened.
void GetConversionConnectionSettings(const SettingsFile &file, int projectId, int side,
                                     ConversionConnectionSettings &out);

} // namespace tolvaren
