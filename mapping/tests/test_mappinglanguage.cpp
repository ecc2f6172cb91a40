// The mapping step and its small windows speak the language stored in the language file; the
// hints of the step's buttons stay Portuguese in every language.
#include "mappingwindow.h"
#include "testsupport/printqstring.h"

#include "ddl/frmauxsubsttipocampo.h"
#include "ddl/frmselconversao.h"
#include "language/interfacelanguage.h"
#include "settings/inifile.h"

#include <QAction>
#include <QTabWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Each test stores a language with apply(), reads the texts the windows then show, and leaves the
// clean-up to TearDown.
class MappingLanguageTest : public MappingWindowTest
{
protected:
    // The language is removed here as well as at the end of each round, because a failed ASSERT
    // leaves the test before it gets there.
    void TearDown() override
    {
        removeInstalledLanguage();
        MappingWindowTest::TearDown();
    }
    // Takes the language name as UTF-8, so that "Português(Brasil)" keeps its accent.
    // ApplyLanguage is handed the path and not the IniFile, so save() has to come before it.
    void apply(const char *stored)
    {
        const QString path = home.filePath(QStringLiteral("Tolvaren.lng"));
        IniFile ini(path);
        ini.writeString(QStringLiteral("LinguagemTolvaren"), QStringLiteral("Linguagem"),
                        QString::fromUtf8(stored));
        ini.save();
        ApplyLanguage(path);
    }
};

} // namespace

TEST_F(MappingLanguageTest, MappingStepAndItsWindowsShowTheStoredLanguage)
{
    // One language name and the texts expected under it, held as UTF-8 and decoded where most of
    // them are compared.
    struct Case
    {
        const char *stored;
        const char *mappingTab, *createFromSql, *nothingToDelete, *confirmDelete;
        const char *replaceTypes, *chooseProjects;
    };
    const Case cases[] = {
        {"English EUA", "&3 - Field Mapping", "Create SQL Table", "There is no data to be Deleted.",
         "Do You Really Want to Delete the Conversion of the Table: [Clientes Ação]?",
         "Replace Field Types Selected Tables", "Select Conversion"},
        {"Spanish Esp", "&3 - Mapeo de Campos", "Crear tabla SQL", "No hay datos para Eliminar.",
         "¿Realmente Desea Eliminar la Conversión de la Tabla: [Clientes Ação]?",
         "Reemplazar Tipos de campos Tablas seleccionadas", "Seleccione la Conversación"},
        {"Português(Brasil)", "&3 - Mapeamento de Campos", "Criar Tabela de SQL",
         "Não há dados para ser Excluído.",
         "Deseja Realmente Excluir a Conversão da Tabela: [Clientes Ação]?",
         "Substituir Tipos de Campos Tabelas Selecionadas", "Selecione a Conversão"},
    };
    // Read before any language is applied, so every round compares with the same untranslated
    // hint.
    const QString refreshHint = frame->btnAtualizar->toolTip();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        apply(c.stored);

        // A new step for each round carries no text over from the round before.
        TfrmFrameGetSetSelTablesConv step;
        step.SetTranslateGetSetTablesConv();
        // Index 2 is the third tab. The "&" before the 3 is Qt's mark for the shortcut key and is
        // part of the text.
        EXPECT_EQ(step.pageControl()->tabText(2), QString::fromUtf8(c.mappingTab));
        EXPECT_EQ(step.action(QStringLiteral("MenuCriarTabelaSQL"))->text(),
                  QString::fromUtf8(c.createFromSql));
        EXPECT_EQ(step.btnAtualizar->toolTip(), refreshHint);
        // Under Xvfb a picture of the step in each language is left for the record.
        if (const QString shot = qEnvironmentVariable("TOLVAREN_SCREENSHOT"); !shot.isEmpty()) {
            step.resize(1200, 760);
            step.show();
            ASSERT_TRUE(QTest::qWaitForWindowExposed(&step));
            QTest::qWait(200);
            QString path = shot;
            // The first two letters of the language go before the extension: "step.png" becomes
            // "step-en.png" for "English EUA" and "step-po.png" for "Português(Brasil)".
            path.replace(QStringLiteral(".png"),
                         QLatin1Char('-') + QString::fromUtf8(c.stored).left(2).toLower() +
                             QStringLiteral(".png"));
            step.grab().save(path);
        }

        // Removing a row of an empty project, then of one with a row that the user keeps; the
        // messages are worded when they show.
        dm->ProjectTables().openTables(projectId);
        // The fixture's own frame is used here, on which this test never calls
        // SetTranslateGetSetTablesConv, so the message has to find its language by itself.
        frame->action(QStringLiteral("RemoverDados1"))->trigger();
        EXPECT_EQ(lastMessage(), c.nothingToDelete);
        // Emptied so that questions() below holds the one question of this round.
        sink.sink.clear();
        execSql(
            repository,
            QStringLiteral(
                "INSERT INTO ZARN_CONVERSAO_TABELAS (ZARN_CONVERSAO_TABELAS_ID, ZARN_CONVERSAO_ID, "
                "ZARN_CONVERSAO_TABELA_DESTINO, ZARN_CONVERSAO_ORDEM, "
                "ZARN_CONVERSAO_VERIFICADO, ZARN_CONVERSAO_TP_EXEC) "
                "VALUES (9201, %1, 'Clientes Ação', 1, 'N', 1)")
                .arg(projectId));
        dm->ProjectTables().openTables(projectId);
        // The queued "no" answers the confirmation, which is why the row must still be counted
        // after the command.
        sink.sink.queueAnswer(false);
        frame->action(QStringLiteral("RemoverDados1"))->trigger();
        EXPECT_EQ(sink.sink.questions(), QStringList{QString::fromUtf8(c.confirmDelete)});
        EXPECT_EQ(tables().RecordCount(), 1);
        // The next round expects an empty project first and inserts the same id 9201 again.
        execSql(repository, QStringLiteral("DELETE FROM ZARN_CONVERSAO_TABELAS"));

        // Neither this window nor the next is shown, so their titles must be in place once they
        // are constructed.
        TfrmAuxSubstTipoCampo replace(nullptr, {QStringLiteral("Clientes Ação")});
        EXPECT_EQ(replace.windowTitle(), QString::fromUtf8(c.replaceTypes));
        TfrmSelConversao projects(nullptr, 0, QStringLiteral("Clientes Ação"));
        EXPECT_EQ(projects.windowTitle(), QString::fromUtf8(c.chooseProjects));
        removeInstalledLanguage();
    }
}
