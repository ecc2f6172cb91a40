// The value-mapping, variables, CSV and validations windows speak the language stored in the
// language file: captions, menu entries and messages, including the refusals the variables'
// store words on the register's behalf.

#include "variableswindowtest.h"
#include "testsupport/printqstring.h"

#include "csv/frmcfgarqcsv.h"
#include "language/interfacelanguage.h"
#include "validations/frmcadvalidacoes.h"
#include "variables/frmauxcadvariaveis.h"
#include "variables/frmcadvariaveis.h"

#include <QAction>
#include <QPushButton>
#include <QToolButton>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Adds a switch of the interface language to the variables fixture. The installed language
// outlives a single window, so the fixture has to take it out again when a test ends.
class MappingLanguageTest : public VariablesWindowTest
{
protected:
    // Runs even when a test stops halfway, so a failed case cannot leave its language installed
    // for the tests that follow. The language goes before the base class clears up its own things.
    void TearDown() override
    {
        removeInstalledLanguage();
        VariablesWindowTest::TearDown();
    }
    // Goes through a real file, as the program does: the choice is saved and then read back. The
    // check on the returned value makes sure that the stored language was the one applied.
    void apply(int language)
    {
        const QString path = home.filePath(QStringLiteral("Tolvaren.lng"));
        SaveLanguage(language, path);
        ASSERT_EQ(ApplyLanguage(path), language);
    }
};

} // namespace

TEST_F(MappingLanguageTest, WindowsShowTheStoredLanguage)
{
    struct Case
    {
        int language;
        const char *variables, *create, *pickNothing, *blankName;
        const char *csv, *reset, *saved;
        const char *validations, *run, *noDescription;
    };
    // The rows are filled by position, so their order must follow the fields of Case: the
    // variables windows first, then the CSV window, then the validations window.
    const Case cases[] = {
        {lgIngles, "Variables", "Create New Variable", "Select a variable.",
         "Invalid Variable Name. It cannot contain spaces.", "File Configuration", "Reset Settings",
         "Settings Saved Successfully.", "Validations", "&Validation",
         "Enter the Occurrence Description."},
        {lgEspanhol, "Variables", "Crear Nueva Variable", "Seleccione una variable.",
         "Nombre de Variable no Válido. No puede contener espacios.", "Configuración Archivo",
         "Restablecer Configuración", "Configuraciones Guardadas con Éxito.", "Validaciones",
         "&Validación", "Informe la Descripción de la Ocurrencia."},
        {lgPortugues, "Variáveis", "Criar Nova Variável", "Selecione uma variável.",
         "Nome Variável Inválida. Não pode conter espaços.", "Configuração Arquivo",
         "Resetar Configurações", "Configurações Salvas Com Sucesso.", "Validações", "&Validação",
         "Informe a Descrição da Ocorrência."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language);
        // Must come before the windows are built, because the variable dialog asks for its texts
        // once, in its constructor.
        apply(c.language);

        {
            TfrmCadVariaveis window(nullptr, projectId, 0);
            window.btnSelecionar->setVisible(true);
            window.show();
            EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.variables));
            EXPECT_EQ(window.actCriar->text(), QString::fromUtf8(c.create));
            sink.sink.clear();
            window.btnSelecionar->click();
            EXPECT_EQ(lastMessage(), c.pickNothing);
        }
        {
            TfrmAuxCadVariaveis window(nullptr, 0, projectId, 1);
            // The space makes the name invalid while the value is filled in, so the refusal can
            // only be about the name.
            window.edtNomeVariavel->setText(QStringLiteral("DATA INICIAL"));
            window.edtValorTexto->setText(QStringLiteral("x"));
            window.btnOkClick();
            EXPECT_EQ(lastMessage(), c.blankName);
        }
        {
            TfrmCfgArqCSV window(nullptr, data.path(), QStringLiteral("vendas.csv"));
            window.show();
            EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.csv));
            EXPECT_EQ(window.btnResetaArq->text(), QString::fromUtf8(c.reset));
            window.btnGravarClick();
            EXPECT_EQ(lastMessage(), c.saved);
        }
        {
            TfrmCadValidacoes window(nullptr, QString(), QString(), projectId, repository);
            window.show();
            EXPECT_EQ(window.windowTitle(), QString::fromUtf8(c.validations));
            EXPECT_EQ(window.btnValidacao->text(), QString::fromUtf8(c.run));
            // A new row has a blank description, and saving checks that before the SQL. The SQL is
            // blank too, yet the message is the one about the description.
            window.btnNovoClick();
            window.btnGravarClick();
            EXPECT_EQ(lastMessage(), c.noDescription);
            // The refused save leaves the row in editing; cancelling drops it before the window
            // goes.
            window.btnCancelarClick();
        }
        removeInstalledLanguage();
    }
}
