// The administration windows speak the language stored in the language file, including the
// schedule texts that the engine words on the schedule window's behalf.
#include "testsupport/printqstring.h"
#include "securityfixture.h"

#include "frmgerenciadorthreads.h"
#include "language/interfacelanguage.h"
#include "options/frmopcoes.h"
#include "schedule/scheduleregister.h"
#include "security/frmlogin.h"
#include "settings/inifile.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Checks that windows and engine messages follow the language named in a language file. apply()
// writes the name into a temporary file and installs it; the test then builds fresh login, options
// and thread manager windows for each of three languages and compares their texts. The installed
// language outlives the windows, so TearDown removes it.
class WindowLanguageTest : public SecurityFixture
{
protected:
    void TearDown() override
    {
        // The language applies beyond this fixture's objects, so leaving it installed would change
        // the texts seen by later tests.
        removeInstalledLanguage();
        SecurityFixture::TearDown();
    }
    void apply(const char *stored)
    {
        const QString path = dir.filePath(QStringLiteral("Tolvaren.lng"));
        IniFile ini(path);
        // The stored name is decoded as UTF-8 because "Português(Brasil)" is not plain ASCII.
        ini.writeString(QStringLiteral("LinguagemTolvaren"), QStringLiteral("Linguagem"),
                        QString::fromUtf8(stored));
        // Must precede ApplyLanguage(), which works from the file and not from this object.
        ini.save();
        ApplyLanguage(path);
    }
    static QStringList labels(const QWidget &window)
    {
        QStringList out;
        // The search goes through nested children too, so labels inside panels are found.
        for (const QLabel *label : window.findChildren<QLabel *>())
            out << label->text();
        return out;
    }
};

} // namespace

TEST_F(WindowLanguageTest, LoginOptionsAndThreadManagerShowTheStoredLanguage)
{
    struct Case
    {
        const char *stored;
        const char *loginTitle, *user, *ok, *close;
        const char *options, *generalPage;
        const char *threads;
        const char *badScheduleKind;
    };
    // English and Portuguese share the login title "Login", so the user label and the button texts
    // are what tell these two apart.
    const Case cases[] = {
        {"English EUA", "Login", "User:", "&OK", "&Close", "Options", "General", "Threads Manager",
         "Invalid schedule type."},
        {"Spanish Esp", "Inicio de Sesión", "Usuario:", "&Aceptar", "&Cerrar", "Opciones",
         "General", "Administrador de Thread", "Tipo de programación no válido."},
        {"Português(Brasil)", "Login", "Usuário:", "&Ok", "&Fechar", "Opções", "Geral",
         "Gerenciador Threads", "Tipo de agendamento inválido."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        // Comes before the windows are constructed, so they are built with the new language
        // already in place.
        apply(c.stored);

        TfrmLogin login(db);
        login.show();
        EXPECT_EQ(login.windowTitle(), QString::fromUtf8(c.loginTitle));
        // Looks for the text among the labels, wherever it stands; on failure the labels found are
        // printed.
        EXPECT_TRUE(labels(login).contains(QString::fromUtf8(c.user))) 
            << labels(login).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(login.btnGravar->text(), QString::fromUtf8(c.ok));
        EXPECT_EQ(login.btnFechar->text(), QString::fromUtf8(c.close));
        login.close();

        TfrmOpcoes options(nullptr, db);
        options.show();
        EXPECT_EQ(options.windowTitle(), QString::fromUtf8(c.options));
        EXPECT_EQ(options.pageButton(tbGeral)->text(), QString::fromUtf8(c.generalPage));
        // The page's name stays the database's in every language.
        EXPECT_EQ(options.pageButton(tbFirebird)->text(), QStringLiteral("Firebird"));
        EXPECT_EQ(options.btnFechar->text(), QString::fromUtf8(c.close));
        options.close();

        TfrmGerenciadorThreads threads;
        threads.show();
        EXPECT_EQ(threads.windowTitle(), QString::fromUtf8(c.threads));
        threads.close();

        TScheduleRequest request;
        // Kind 0 is refused, which brings out a message worded outside any window.
        request.kind = 0;
        const auto refusal = checkScheduleRequest(request);
        // Stops here if there is no refusal, since the next line dereferences it.
        ASSERT_TRUE(refusal);
        EXPECT_EQ(refusal->message, QString::fromUtf8(c.badScheduleKind));
    }
}
