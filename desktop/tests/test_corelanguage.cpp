/*
 * Checks that the messages of repository creation and the connection failure report come out in
 * the language last applied. Each pass of the test saves a language to a file in a temporary
 * folder, applies that file, provokes the messages and compares them with literal text. A
 * recording sink collects the messages, so they can be read back. The applied language is state of
 * the whole process, so it is removed after each pass and again in the teardown.
 */
#include "db/connectionfailure.h"
#include "language/interfacelanguage.h"
#include "repository/repositorycreation.h"
#include "testsupport/printqstring.h"
#include "testsupport/testsupport.h"

#include <QFile>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The messages the shared libraries send to the windows follow the chosen language too.
class CoreLanguageTest : public ::testing::Test
{
protected:
    // Runs even when a failed ASSERT leaves the loop early, so the next test does not start in
    // this test's language.
    void TearDown() override { removeInstalledLanguage(); }

    void apply(int language)
    {
        const QString path = dir.filePath(QStringLiteral("Tolvaren.lng"));
        SaveLanguage(language, path);
        ApplyLanguage(path);
    }

    // The one message a repository creation with these arguments shows.
    QString creationMessage(const QString &database)
    {
        // Earlier messages are dropped first, so the count of one below covers this call alone.
        guard.sink.clear();
        EXPECT_FALSE(CreateRepositoryDatabase(database, QStringLiteral("SYSDBA"),
                                              QStringLiteral("masterkey"), QStringLiteral("8192"),
                                              QStringLiteral("ISO8859_1"), QStringLiteral("3")));
        EXPECT_EQ(guard.sink.entries().size(), 1);
        // A failed EXPECT lets the function run on, so an empty sink has to give an empty string
        // here instead of calling first() on an empty list.
        return guard.sink.entries().isEmpty() ? QString() : guard.sink.entries().first().text;
    }

    TempDir dir;
    ScopedRecordingSink guard;
};

} // namespace

TEST_F(CoreLanguageTest, RepositoryCreationAndConnectionReportsSpeakTheChosenLanguage)
{
    // The file stays empty: the refusal expected below depends on the path being taken, not on a
    // valid database standing there.
    const QString existing = dir.filePath(QStringLiteral("Existe.GDB"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();

    struct Case
    {
        int language;
        const char *noPath;
        const char *exists; // the box breaks its lines with CR LF
        const char *causes;
    };
    const Case cases[] = {
        {lgPortugues, "Atenção Informe o Caminho da Base de Dados a Ser Criada.",
         "Atenção Já Existe uma Base de dados no Caminho informado e não poderá ser "
         "substituída.\r\nRemova a Base ou Selecione outro caminho.",
         "Possiveis Causa."},
        {lgIngles, "Attention Enter the Path of the Database to Be Created.",
         "Attention A Database Already Exists at the Path entered and cannot be "
         "replaced.\r\nRemove the Database or Select another path.",
         "Possible Causes."},
        {lgEspanhol, "Atención Informe la Ruta de la Base de Datos a Crear.",
         "Atención Ya Existe una Base de datos en la Ruta informada y no podrá ser "
         "reemplazada.\r\nElimine la Base o Seleccione otra ruta.",
         "Posibles Causas."},
    };
    for (const Case &c : cases) {
        apply(c.language);
        // A path of two blanks has to be treated like no path.
        EXPECT_EQ(creationMessage(QStringLiteral("  ")), QString::fromUtf8(c.noPath)) << c.language;
        EXPECT_EQ(creationMessage(existing), QString::fromUtf8(c.exists)) << c.language;
        // The server's own error text stays as the server wrote it.
        const QStringList report = connectionFailureReport(tcSQLite, {}, false, false,
                                                           QStringLiteral("disk I/O error"), {})
                                       .split(QLatin1Char('\r'));
        // Stops here on a short report, because at(2) below needs at least three parts.
        ASSERT_GE(report.size(), 3) << c.language;
        EXPECT_EQ(report.at(1), QStringLiteral("disk I/O error")) << c.language;
        EXPECT_EQ(report.at(2), QString::fromUtf8(c.causes)) << c.language;
        removeInstalledLanguage();
    }
}
