/*
 * Loads an INI file into a list of sections, each a list of lines, edits that list in memory and
 * writes it back in the same order. The constructor decodes and parses; lookups and edits go
 * through findSection, and save writes what toBytes builds. Entry 0 of the list always holds the
 * lines before the first header and has no name, so searches by name start at 1. Where a section
 * or key is repeated, reading and writeString use the first match, while the erasing methods
 * remove all matches.
 */
#include "settings/inifile.h"

#include "common/error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

namespace tolvaren {
namespace {

// Told to the user about the settings files.
struct Settings
{
    // The unnamed namespace keeps this struct local, so another source file can have its own
    // Settings with the same translation context.
    Q_DECLARE_TR_FUNCTIONS(Settings)
};

bool sameName(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Tries UTF-8 strictly and takes the 8-bit route on any error. In an 8-bit file "ã" is the single
// byte E3, which is invalid UTF-8 before a plain letter, so the whole file is decoded again. Since
// toBytes writes UTF-8, saving converts such a file.
QString decode(const QByteArray &bytes)
{
    // Files written by this program are UTF-8; older or hand-made ones may be 8-bit.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    // Qt may be built without this converter, hence the isValid() test. Latin-1 always works and
    // differs only for bytes 80 to 9F.
    QStringDecoder cp1252("windows-1252");
    return cp1252.isValid() ? QString(cp1252.decode(bytes)) : QString::fromLatin1(bytes);
}

} // namespace

IniFile::IniFile(QString path) : m_path(std::move(path))
{
    // Must come before parsing: lines ahead of any header go to back(), which needs an element to
    // exist.
    m_sections.push_back({});
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly)) {
        // A file that is there but cannot be read is not an empty one: reading it as empty
        // would lose its connections, and the next save would overwrite them.
        if (file.exists())
            throw Error(Settings::tr("Não foi possível ler o arquivo de configurações %1: %2")
                            .arg(QDir::toNativeSeparators(m_path), file.errorString()));
        // A missing file counts as empty, and save() can create it later.
        return;
    }
    QString text = decode(file.readAll());
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (int i = 0; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Text ending in a line break splits into one extra empty piece. Keeping it would add a
        // blank line on every load and save.
        if (i == lines.size() - 1 && line.isEmpty())
            break;
        const QString trimmed = line.trimmed();
        if (trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'))) {
            m_sections.push_back({trimmed.mid(1, trimmed.size() - 2).trimmed(), {}});
            continue;
        }
        const qsizetype eq = line.indexOf(QLatin1Char('='));
        // The first "=" splits the line, so "a=b=c" gives key "a" and value "b=c". The key is
        // trimmed but the value is not: "Host = db1" is read as " db1" and written back as "Host=
        // db1".
        if (eq > 0 && !trimmed.startsWith(QLatin1Char(';'))) {
            m_sections.back().lines.push_back({line.left(eq).trimmed(), line.mid(eq + 1)});
        } else {
            m_sections.back().lines.push_back({{}, line});
        }
    }
}

// The pointer refers into m_sections and is valid only until a section is added or erased.
IniFile::Section *IniFile::findSection(const QString &name)
{
    for (size_t i = 1; i < m_sections.size(); ++i) {
        if (sameName(m_sections[i].name, name))
            return &m_sections[i];
    }
    return nullptr;
}

const IniFile::Section *IniFile::findSection(const QString &name) const
{
    // The non-const version only searches, so casting const away here changes nothing and the loop
    // exists once.
    return const_cast<IniFile *>(this)->findSection(name);
}

QString IniFile::readString(const QString &section, const QString &key,
                            const QString &defaultValue) const
{
    if (const Section *s = findSection(section)) {
        for (const Line &line : s->lines) {
            if (!line.key.isEmpty() && sameName(line.key, key))
                return line.text;
        }
    }
    return defaultValue;
}

// Separates "Key=" from an absent key; readString gives an empty string for the first and the
// default for the second.
bool IniFile::valueExists(const QString &section, const QString &key) const
{
    if (const Section *s = findSection(section)) {
        for (const Line &line : s->lines) {
            if (!line.key.isEmpty() && sameName(line.key, key))
                return true;
        }
    }
    return false;
}

bool IniFile::sectionExists(const QString &section) const
{
    return findSection(section) != nullptr;
}

QStringList IniFile::sections() const
{
    QStringList names;
    for (size_t i = 1; i < m_sections.size(); ++i)
        names << m_sections[i].name;
    return names;
}

QStringList IniFile::keys(const QString &section) const
{
    QStringList names;
    if (const Section *s = findSection(section)) {
        for (const Line &line : s->lines) {
            if (!line.key.isEmpty())
                names << line.key;
        }
    }
    return names;
}

void IniFile::writeString(const QString &section, const QString &key, const QString &value)
{
    // A value is one line: a line break inside it would start a new key on reading.
    QString single = value;
    // Each character is replaced by itself, so a CR LF pair becomes two spaces.
    single.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
    Section *s = findSection(section);
    if (!s) {
        m_sections.push_back({section, {}});
        s = &m_sections.back();
    }
    for (Line &line : s->lines) {
        if (!line.key.isEmpty() && sameName(line.key, key)) {
            // Only the text changes: writing "host" over an existing "Host" keeps the file's
            // spelling and position.
            line.text = single;
            return;
        }
    }
    // New keys go after the last key, before trailing blank lines.
    auto pos = s->lines.end();
    // With one key and two blank lines, pos moves from 3 back to 1 and the new key lands right
    // under the old one. A comment line stops the walk, so the key goes after it.
    while (pos != s->lines.begin() && std::prev(pos)->key.isEmpty()
           && std::prev(pos)->text.trimmed().isEmpty())
        --pos;
    s->lines.insert(pos, Line{key, single});
}

void IniFile::deleteKey(const QString &section, const QString &key)
{
    if (Section *s = findSection(section)) {
        std::erase_if(s->lines, [&](const Line &l) { return !l.key.isEmpty() && sameName(l.key, key); });
    }
}

void IniFile::eraseSection(const QString &section)
{
    // The index advances only when nothing was erased, because the next section moves into the
    // freed position. Comments and blank lines inside an erased section go with it.
    for (size_t i = 1; i < m_sections.size();) {
        if (sameName(m_sections[i].name, section))
            m_sections.erase(m_sections.begin() + i);
        else
            ++i;
    }
}

// Entry 0 gets no header line. Every line ends in CR LF, even if the file read had plain LF or no
// final line break.
QByteArray IniFile::toBytes() const
{
    QString out;
    for (size_t i = 0; i < m_sections.size(); ++i) {
        const Section &s = m_sections[i];
        if (i > 0)
            out += QLatin1Char('[') + s.name + QLatin1String("]\r\n");
        for (const Line &line : s.lines) {
            if (line.key.isEmpty())
                out += line.text + QLatin1String("\r\n");
            else
                out += line.key + QLatin1Char('=') + line.text + QLatin1String("\r\n");
        }
    }
    return out.toUtf8();
}

void IniFile::save() const
{
    // QSaveFile writes to a temporary file and replaces the target only in commit(). If any step
    // fails, the chain stops and the previous file remains as it was.
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly) || file.write(toBytes()) < 0 || !file.commit()) {
        throw Error(Settings::tr("Não foi possível gravar o arquivo %1: %2")
                        .arg(m_path, file.errorString()));
    }
}

} // namespace tolvaren
