/*
 * Tests how the interface language is read from its file, stored and applied, and whether the
 * translations are complete. The fixture writes a language name to a file in a temporary folder,
 * applies it and then looks at real windows, captions and message box buttons; the language has to
 * be applied before those are built. The last test needs no window: it runs lupdate over the
 * sources and compares the texts found with the English and Spanish .ts files. It depends on the
 * TOLVAREN_SOURCE_DIR environment variable and on the lupdate path compiled in.
 */
#include "frames/framedatabaseorigemdestino.h"
#include "frames/framesourcedatabase.h"
#include "frmprincipaltolvar.h"
#include "language/interfacelanguage.h"
#include "settings/inifile.h"
#include "testsupport/printqstring.h"
#include "testsupport/testsupport.h"
#include "wizard/desktopseams.h"
#include "wizard/wizardstate.h"
#include "wizard/wizardsteps.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QXmlStreamReader>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Reads the raw value through IniFile rather than ReadLanguage, so a test sees what the file holds
// and not how it is interpreted.
QString storedLanguage(const QString &path)
{
    return IniFile(path).readString(QStringLiteral("LinguagemTolvaren"),
                                    QStringLiteral("Linguagem"));
}

// Nothing is checked against the known names, so a test can store an empty, padded or unknown
// language. The later ApplyLanguage opens the file anew, so the value has to be saved here.
void writeLanguage(const QString &path, const QString &value)
{
    IniFile ini(path);
    ini.writeString(QStringLiteral("LinguagemTolvaren"), QStringLiteral("Linguagem"), value);
    ini.save();
}

// The captions of a standard Yes/No question as the program shows it, without accelerators.
QStringList questionButtons()
{
    // The box is never shown; its standard buttons get their captions on construction, which is
    // enough to see the language in force at that moment.
    QMessageBox box(QMessageBox::Question, QStringLiteral("Tolvaren"), QStringLiteral("?"),
                    QMessageBox::Yes | QMessageBox::No);
    return {box.button(QMessageBox::Yes)->text().remove(QLatin1Char('&')),
            box.button(QMessageBox::No)->text().remove(QLatin1Char('&'))};
}

// Installs the language stored in a file of its own and removes it again at the end.
class LanguageTest : public ::testing::Test
{
protected:
    // The wizard values and the hooks are shared by the whole process, so what an earlier test
    // left in them would reach the windows built here.
    void SetUp() override
    {
        wizardState() = WizardState{};
        desktopSeams() = DesktopSeams{};
    }
    void TearDown() override { removeInstalledLanguage(); }

    // Returns the index ApplyLanguage settled on, which for an unknown name is Portuguese.
    int apply(const QString &stored)
    {
        writeLanguage(path(), stored);
        return ApplyLanguage(path());
    }
    QString path() const { return dir.filePath(QStringLiteral("Tolvaren.lng")); }

    TempDir dir;
    ScopedRecordingSink guard;
};

} // namespace

TEST_F(LanguageTest, StoredValueIsReadExactlyAndAnEmptyOneIsWrittenBack)
{
    struct Case
    {
        const char *stored; // nullptr: no file
        int index;
        const char *afterwards;
    };
    const Case cases[] = {
        {nullptr, lgPortugues, "Português(Brasil)"},
        {"", lgPortugues, "Português(Brasil)"},
        {"English EUA", lgIngles, "English EUA"},
        {"Spanish Esp", lgEspanhol, "Spanish Esp"},
        // A value is trimmed, but otherwise compared exactly; others stay as they are.
        {"\t English EUA ", lgIngles, "English EUA"},
        {"english eua", lgPortugues, "english eua"},
        {"Deutsch", lgPortugues, "Deutsch"},
    };
    for (const Case &c : cases) {
        // Each case starts without a file, so the nullptr case really meets a missing one and no
        // case sees the value of the one before.
        QFile::remove(path());
        // The empty string is not a null pointer, so that case does write a file, with an empty
        // value in it.
        if (c.stored)
            writeLanguage(path(), QString::fromUtf8(c.stored));
        // This call has to come before the check of the file, because reading is also what writes
        // the default name. With no file it returns lgPortugues and leaves "Português(Brasil)"
        // behind, while "Deutsch" returns the same index and stays in the file.
        EXPECT_EQ(ReadLanguage(path()), c.index) << c.stored;
        // Trimmed, so the padded English entry passes whether or not its blanks are still in the
        // file.
        EXPECT_EQ(storedLanguage(path()).trimmed(), QString::fromUtf8(c.afterwards)) << c.stored;
    }
    // The last case left "Deutsch" in the file, so this also shows that saving replaces a value
    // that is already there.
    SaveLanguage(lgEspanhol, path());
    EXPECT_EQ(storedLanguage(path()), QStringLiteral("Spanish Esp"));
}

TEST_F(LanguageTest, ChosenLanguageReachesTheMainWindowAndQtsOwnButtons)
{
    struct Case
    {
        const char *stored;
        const char *toolsMenu;
        const char *stepCaption;
        const char *closeButton;
        QStringList buttons;
    };
    const Case cases[] = {
        {"Português(Brasil)",
         "&Ferramentas",
         "Etapa 1 de 6 - Selecione Base de Dados do Tolvaren",
         "Fechar",
         {"Sim", "Não"}},
        {"English EUA",
         "&Tools",
         "Step 1 of 6 - Select the Database Tolvaren",
         "Close",
         {"Yes", "No"}},
        {"Spanish Esp",
         "&Instrumentos",
         "Paso 1 de 6 - Seleccionar datos Base Tolvaren",
         "Cerca",
         {"Sí", "No"}},
    };
    for (const Case &c : cases) {
        apply(QString::fromUtf8(c.stored));
        // Built after apply(), so its captions are made in the new language. The settings file
        // lies in the temporary folder and does not exist yet.
        TfrmPrincipalTolvar window({QStringLiteral("Tolvaren")},
                                   SettingsFile(dir.filePath(QStringLiteral("Tolvaren.cfg"))));
        EXPECT_EQ(window.menuItem(QStringLiteral("Ferramentas1"))->text(),
                  QString::fromUtf8(c.toolsMenu))
            << c.stored;
        EXPECT_EQ(window.lblEtapa->text(), QString::fromUtf8(c.stepCaption)) << c.stored;
        EXPECT_EQ(window.btnFechar->text(), QString::fromUtf8(c.closeButton)) << c.stored;
        // These captions come from Qt's standard buttons, so they show that the language reaches
        // beyond the program's own windows.
        EXPECT_EQ(questionButtons(), c.buttons) << c.stored;
        removeInstalledLanguage();
    }
}

TEST_F(LanguageTest, SameTextTranslatesByWhereItIsShown)
{
    // Each window's "Senha do Banco:" is an entry of its own, with its own translation.
    auto labelOf = [](QLineEdit *edit) {
        // The label is found through the form layout row that holds the edit. If the parent has no
        // form layout or the row no label, the result is an empty string and the comparison fails
        // without a crash.
        auto *form = qobject_cast<QFormLayout *>(edit->parentWidget()->layout());
        EXPECT_NE(form, nullptr);
        auto *label = form ? qobject_cast<QLabel *>(form->labelForField(edit)) : nullptr;
        return label ? label->text() : QString();
    };
    apply(QStringLiteral("English EUA"));
    TfrmFrameSourceDatabase browser;
    TfrmFrameDataBaseOrigemDestino connections;
    EXPECT_EQ(labelOf(browser.edtSenha), QStringLiteral("Password:"));
    EXPECT_EQ(connections.findChild<QLabel *>(QStringLiteral("lbledtSenha"))->text(),
              QStringLiteral("Database Password:"));
    removeInstalledLanguage();

    apply(QStringLiteral("Spanish Esp"));
    EXPECT_EQ(stepPermissionWarning(3), QStringLiteral("Sin permiso de usuario de acceso Paso 3"));
    // Client mode has one step fewer, so inner step 6 is shown as 5 of 5.
    EXPECT_EQ(wizardStepCaption(6, true), QStringLiteral("Paso 5 de 5 - Migración/ETL"));
    // With the third argument false, step 1 asks for a project instead of the database.
    EXPECT_EQ(wizardStepCaption(1, false, false),
              QStringLiteral("Paso 1 de 6 - Seleccione una conversión/Proyecto de Migración"));
}

TEST_F(LanguageTest, UnwritableLanguageFileStartsInPortugueseAndSaysWhy)
{
    // A folder stands where the file should be: it can neither be read nor replaced.
    ASSERT_TRUE(QDir().mkpath(path()));
    EXPECT_EQ(ApplyLanguage(path()), lgPortugues);
    // ASSERT, because the lines below take the first entry of the sink.
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_EQ(guard.sink.entries().first().kind, MessageSink::Kind::Warning);
    EXPECT_TRUE(guard.sink.entries().first().text.contains(path()));
    // The failed read still has to leave Portuguese installed, or the buttons would keep Qt's own
    // captions.
    EXPECT_EQ(questionButtons(), (QStringList{"Sim", "Não"}));
}

// The text of a .ts element: lupdate writes characters XML cannot hold (a carriage return)
// as <byte value="xd"/> elements inside it.
static QString tsText(QXmlStreamReader &xml)
{
    QString text;
    // The first end tag seen here closes the element being read, because the end tag of a byte
    // element is consumed inside the loop.
    while (xml.readNext() != QXmlStreamReader::EndElement && !xml.atEnd()) {
        if (xml.isCharacters()) {
            text += xml.text();
        } else if (xml.isStartElement() && xml.name() == QLatin1String("byte")) {
            QString value = xml.attributes().value(QLatin1String("value")).toString();
            bool ok = false;
            // A leading x marks a hexadecimal number: "xd" gives "d" in base 16, which is 13, the
            // carriage return. Without the x the digits are decimal, so "13" gives the same
            // character.
            const uint code = value.startsWith(QLatin1Char('x')) ? value.mid(1).toUInt(&ok, 16)
                                                                  : value.toUInt(&ok, 10);
            if (ok)
                text += QChar(char16_t(code));
            // Moves past the end tag of the byte element; otherwise the loop would take it for the
            // end of the whole text and cut off the rest.
            xml.skipCurrentElement();
        }
    }
    return text;
}

// Every text the windows pass through tr() has an English and a Spanish entry: a text added
// to a window without its translations would silently show Portuguese. Each checked area of
// translations/areas.txt is scanned against its own pair of files.
TEST(Catalogue, EveryTextOfTheWindowsHasEnglishAndSpanish)
{
    const QString source = qEnvironmentVariable("TOLVAREN_SOURCE_DIR");
    ASSERT_FALSE(source.isEmpty());
    QFile areasFile(source + QStringLiteral("/translations/areas.txt"));
    ASSERT_TRUE(areasFile.open(QIODevice::ReadOnly | QIODevice::Text));
    QList<QStringList> areas;
    for (const QString &line : QString::fromUtf8(areasFile.readAll()).split(QLatin1Char('\n'))) {
        const QStringList words = line.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A usable line holds an area name, the word "checked" and at least one path. The size is
        // tested first, so that at(1) exists.
        if (words.size() >= 3 && !words.first().startsWith(QLatin1Char('#'))
            && words.at(1) == QLatin1String("checked"))
            areas << words;
    }
    ASSERT_FALSE(areas.isEmpty());

    // context + "\n" + source -> translation, only finished ones.
    auto read = [](const QString &file, bool finishedOnly) {
        QHash<QString, QString> entries;
        QFile f(file);
        EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << file.toStdString();
        QXmlStreamReader xml(&f);
        QString context, text;
        while (!xml.atEnd()) {
            // False here can simply mean that an element closed, so the loop goes on until atEnd()
            // reports the end of the file or an XML error.
            if (!xml.readNextStartElement())
                continue;
            if (xml.name() == QLatin1String("name")) {
                // The name applies to the messages that follow it, until the next context brings
                // its own.
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                text = tsText(xml);
            } else if (xml.name() == QLatin1String("translation")) {
                const QString type = xml.attributes().value(QLatin1String("type")).toString();
                const QString translation = tsText(xml);
                // A type attribute marks an entry as not finished. The fresh scan has no
                // translations yet, so it is read with finishedOnly off; with it on, its entries
                // would be dropped.
                if (!finishedOnly || (type.isEmpty() && !translation.isEmpty()))
                    entries.insert(context + QLatin1Char('\n') + text, translation);
            }
        }
        return entries;
    };

    TempDir dir;
    for (const QStringList &area : areas) {
        SCOPED_TRACE(area.first().toStdString());
        const QString scanned = dir.filePath(area.first() + QStringLiteral("-scan.ts"));
        QStringList arguments{QStringLiteral("-locations"), QStringLiteral("none"),
                              QStringLiteral("-extensions"), QStringLiteral("cpp,h")};
        arguments << area.mid(2) << QStringLiteral("-ts") << scanned;
        QProcess lupdate;
        lupdate.setWorkingDirectory(source);
        lupdate.start(QStringLiteral(TOLVAREN_LUPDATE), arguments);
        // The limit is two minutes for each area, in place of Qt's default of thirty seconds.
        ASSERT_TRUE(lupdate.waitForFinished(120000));
        // The error output is read here only when the check fails, so on success it is still
        // complete for the warning check below.
        ASSERT_EQ(lupdate.exitCode(), 0) << lupdate.readAllStandardError().toStdString();
        // tr() in a class without Q_OBJECT looks its text up under the base class at run
        // time, not under the name the catalogue files it by.
        const QString warnings = QString::fromUtf8(lupdate.readAllStandardError());
        EXPECT_FALSE(warnings.contains(QStringLiteral("lacks Q_OBJECT"))) << warnings.toStdString();

        const QHash<QString, QString> used = read(scanned, false);
        // An empty scan would have nothing missing and would pass without having compared a single
        // text.
        ASSERT_GT(used.size(), 0);
        for (const char *language : {"en", "es"}) {
            const QHash<QString, QString> catalogue =
                read(source + QStringLiteral("/translations/%1_%2.ts")
                                  .arg(area.first(), QLatin1String(language)),
                     true);
            QStringList missing;
            // Compared in one direction only: an entry the sources no longer use does not fail the
            // test.
            for (auto it = used.begin(); it != used.end(); ++it) {
                if (!catalogue.contains(it.key()))
                    missing << QString(it.key()).replace(QLatin1Char(QChar::LineFeed),
                                                         QStringLiteral(": "));
            }
            // QHash has no fixed order; sorting keeps the list the same from run to run.
            missing.sort();
            EXPECT_TRUE(missing.isEmpty()) << language << " lacks:\n"
                                           << missing.join(QLatin1Char('\n')).toStdString();
        }
    }
}
