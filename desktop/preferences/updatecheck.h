#pragma once

#include <QList>
#include <QSslCertificate>
#include <QString>
#include <QUrl>

namespace tolvaren {

class SettingsFile;

// What one check found.
struct UpdateCheckResult
{
    enum Outcome { Equal, Newer, Older, Failed };
    Outcome outcome = Failed;
    QString published; // the published version, trimmed
    QString error;     // why the check failed
};

// Orders two version texts: dot-separated parts compared as numbers where both are numbers
// ("6.9.10" after "6.9.8"), else as texts; a missing part counts as 0. Negative, 0 or
// positive as a is before, equal to or after b.
int compareVersions(const QString &a, const QString &b);

// Reads the version the update server publishes and compares it with the installed one. It
// only reads that text: nothing is written to disk and nothing is run, since the program
// itself is updated by the system's package manager. HTTPS only, with the certificate and
// host checks on, no redirect to a less safe address, and a time-out.
class TUpdateCheck
{
public:
    // The server's base address ("https://host"); the version file lies below it.
    explicit TUpdateCheck(QUrl base);

    // Certificates trusted besides the system's (tests use a local server of their own).
    void addTrustedCertificates(const QList<QSslCertificate> &certificates);
    // Silence longer than the time-out ends the check; so does the whole answer taking longer
    // than the deadline (a server that sends a byte now and then).
    void setTimeoutMs(int milliseconds) { m_timeoutMs = milliseconds; }
    void setDeadlineMs(int milliseconds) { m_deadlineMs = milliseconds; }

    // Waits for the answer in a local event loop, so that the calling window keeps painting.
    UpdateCheckResult check(const QString &installedVersion) const;

    static QString versionPath() { return QStringLiteral("/DownloadTolvaren/VersionInfo.txt"); }

private:
    QUrl m_base;
    QList<QSslCertificate> m_trusted;
    int m_timeoutMs = 20000;
    int m_deadlineMs = 60000;
};

// The base address of the update server: key Endereco of section AtualizacaoTolvaren of the
// settings file, or the maker's own address when the key is missing.
QString updateServerSetting(const SettingsFile &settings);

} // namespace tolvaren
