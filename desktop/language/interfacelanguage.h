#pragma once

#include <QDateTime>
#include <QString>

namespace tolvaren {

// The interface language of the desktop program, kept in Tolvaren.lng in the home folder
// (section LinguagemTolvaren, key Linguagem). The choice is read once at start; a new one
// takes effect at the next start.
enum InterfaceLanguage { lgPortugues = 0, lgIngles = 1, lgEspanhol = 2 };

// A stored setting value without the blanks and control characters around it.
QString trimmedSetting(const QString &value);

// Tolvaren.lng in the home folder.
QString languageFilePath();

// The stored language as 0, 1 or 2. An empty or missing value is written back as
// "Português(Brasil)"; any value other than the exact texts of English and Spanish gives
// Portuguese and stays as it is. Raises tolvaren::Error when the file cannot be written.
int ReadLanguage(const QString &path = languageFilePath());
// Stores the language of the index ("Português(Brasil)", "English EUA", "Spanish Esp";
// an empty value for any other index). Raises tolvaren::Error when the file cannot be written.
void SaveLanguage(int index, const QString &path = languageFilePath());

// Installs the program's text catalogue and Qt's own texts (standard buttons and dialogs)
// for the stored language. Needs the application object and must run before any window
// exists; the translators live for the rest of the process. A language file that cannot be
// written leaves the program in Portuguese and says why. Returns the index applied.
int ApplyLanguage(const QString &path = languageFilePath());

// The index ApplyLanguage installed (0 before it ran).
int appliedLanguage();

// Dates and times as the interface language writes them, years always with four digits:
// "dd/MM/yyyy" in Portuguese and Spanish, "MM/dd/yyyy" in English; times "HH:mm:ss".
QString interfaceDateText(const QDate &date);
QString interfaceTimeText(const QTime &time);
QString interfaceDateTimeText(const QDateTime &dateTime);

// Removes what ApplyLanguage installed (tests switch languages within one process).
void removeInstalledLanguage();

} // namespace tolvaren
