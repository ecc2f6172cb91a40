#pragma once

#include <QString>
#include <QStringList>
#include <vector>

namespace tolvaren {

// An INI file in the Windows layout: "[Section]" lines and "Key=Value" lines, lines
// ended by CR LF, values taken verbatim (no quoting or escaping). Section and key
// names match without regard to letter case, as the platform's profile routines do;
// the order of sections and keys is kept, and lines the parser does not understand
// (comments, blanks) are kept where they stand.
//
// Changes stay in memory until save(), which replaces the file atomically.
class IniFile
{
public:
    explicit IniFile(QString path);

    const QString &path() const { return m_path; }

    QString readString(const QString &section, const QString &key,
                       const QString &defaultValue = {}) const;
    bool valueExists(const QString &section, const QString &key) const;
    bool sectionExists(const QString &section) const;
    QStringList sections() const;
    QStringList keys(const QString &section) const;

    // Replaces the value of an existing key in place, or appends the key to its section
    // (the section itself is appended to the file when missing).
    void writeString(const QString &section, const QString &key, const QString &value);
    void deleteKey(const QString &section, const QString &key);
    void eraseSection(const QString &section);

    // Writes the file; raises tolvaren::Error naming the file when it cannot.
    void save() const;
    QByteArray toBytes() const;

private:
    struct Line
    {
        QString key;  // empty for a line that is not a key
        QString text; // the value of a key, or the whole line otherwise
    };
    struct Section
    {
        QString name; // empty for lines before the first section
        std::vector<Line> lines;
    };

    Section *findSection(const QString &name);
    const Section *findSection(const QString &name) const;

    QString m_path;
    std::vector<Section> m_sections;
};

} // namespace tolvaren
