/*
 * Reads, stores and applies the interface language, and writes dates and times to suit it.
 * ApplyLanguage drops the translators of an earlier run, reads the stored index, then installs the
 * program's catalogue files and Qt's own file for it. The translators and the applied index are
 * shared by the whole process without a lock, and the date functions follow that applied index,
 * not the file. A choice saved with SaveLanguage therefore changes nothing on screen until
 * ApplyLanguage runs again.
 */
#include "interfacelanguage.h"

#include "common/error.h"
#include "common/homefolder.h"
#include "common/messagesink.h"
#include "settings/inifile.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>
#include <memory>
#include <vector>

namespace tolvaren {
namespace {

const QString languageSection = QStringLiteral("LinguagemTolvaren");
const QString languageKey = QStringLiteral("Linguagem");

// The stored values, by index.
const QString storedValues[] = {QStringLiteral("Português(Brasil)"), QStringLiteral("English EUA"),
                                QStringLiteral("Spanish Esp")};

// The catalogue's file suffix and Qt's own file names, by index. Portuguese is the catalogue's
// source language, so only Qt's texts need a file there. The catalogue has one file per area.
const char *const catalogueSuffixes[] = {nullptr, "_en.qm", "_es.qm"};
const char *const qtFiles[] = {"qtbase_pt_BR", "qtbase_en", "qtbase_es"};

int s_applied = lgPortugues;
// Owns the translators, because QCoreApplication keeps only plain pointers to them.
std::vector<std::unique_ptr<QTranslator>> s_installed;

// A file that fails to load is logged and dropped, so one bad file does not stop the others.
void install(const QString &file, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(file, folder)) {
        qWarning("Tolvaren: the translation file %s could not be loaded",
                 qPrintable(folder.isEmpty() ? file : folder + QLatin1Char('/') + file));
        return;
    }
    QCoreApplication::installTranslator(translator.get());
    s_installed.push_back(std::move(translator));
}

} // namespace

QString trimmedSetting(const QString &value)
{
    // Two indexes close in from the ends: a blank, a tab, "English EUA" and a line feed make 14
    // characters, first stops at 2, last at 13, and mid(2, 11) is the text. A value of blanks
    // alone ends with both indexes equal and gives an empty string. Characters above 0x20, such as
    // the no-break space, are kept.
    qsizetype first = 0;
    qsizetype last = value.size();
    while (first < last && value.at(first).unicode() <= 0x20)
        ++first;
    while (last > first && value.at(last - 1).unicode() <= 0x20)
        --last;
    return value.mid(first, last - first);
}

QString languageFilePath()
{
    return homePath(QStringLiteral("Tolvaren.lng"));
}

int ReadLanguage(const QString &path)
{
    const QString value = trimmedSetting(IniFile(path).readString(languageSection, languageKey));
    if (value.isEmpty()) {
        SaveLanguage(lgPortugues, path);
        return lgPortugues;
    }
    if (value == storedValues[lgIngles])
        return lgIngles;
    if (value == storedValues[lgEspanhol])
        return lgEspanhol;
    return lgPortugues;
}

void SaveLanguage(int index, const QString &path)
{
    IniFile ini(path);
    // The range check also guards the array access: index 3 stores an empty value, which the next
    // ReadLanguage replaces with Portuguese.
    ini.writeString(languageSection, languageKey,
                    index >= lgPortugues && index <= lgEspanhol ? storedValues[index] : QString());
    ini.save();
}

int ApplyLanguage(const QString &path)
{
    // Comes first so that a repeated call does not stack translators of two languages.
    removeInstalledLanguage();
    int index = lgPortugues;
    try {
        index = ReadLanguage(path);
    } catch (const Error &error) {
        // The program still starts, in Portuguese, and the user learns why the choice is lost.
        showWarning(error.message());
    }
    if (catalogueSuffixes[index]) {
        const QDir resources(QStringLiteral(":/i18n"));
        // For English the pattern is "*_en.qm". Sorting by name keeps the install order the same
        // from run to run.
        const QStringList files = resources.entryList(
            {QLatin1Char('*') + QLatin1String(catalogueSuffixes[index])}, QDir::Files, QDir::Name);
        if (files.isEmpty())
            qWarning("Tolvaren: the interface catalogue is missing from the program");
        for (const QString &file : files)
            install(resources.filePath(file), QString());
    }
    // Qt searches the translator installed last first, so its own texts are looked up before the
    // catalogue.
    install(QString::fromLatin1(qtFiles[index]),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    s_applied = index;
    return index;
}

int appliedLanguage()
{
    return s_applied;
}

QString interfaceDateText(const QDate &date)
{
    // 5 March 2024 gives "03/05/2024" in English and "05/03/2024" otherwise. An invalid date gives
    // an empty text.
    return date.toString(s_applied == lgIngles ? QStringLiteral("MM/dd/yyyy")
                                               : QStringLiteral("dd/MM/yyyy"));
}

QString interfaceTimeText(const QTime &time)
{
    return time.toString(QStringLiteral("HH:mm:ss"));
}

QString interfaceDateTimeText(const QDateTime &dateTime)
{
    return interfaceDateText(dateTime.date()) + QLatin1Char(' ') + interfaceTimeText(dateTime.time());
}

void removeInstalledLanguage()
{
    // The application must let go of each pointer before clear() destroys the translators.
    for (const std::unique_ptr<QTranslator> &translator : s_installed)
        QCoreApplication::removeTranslator(translator.get());
    s_installed.clear();
    s_applied = lgPortugues;
}

} // namespace tolvaren
