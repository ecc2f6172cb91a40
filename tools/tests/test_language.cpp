// The tool windows speak the language stored in the language file: captions, menu entries,
// the texts of their questions and warnings, and the texts built around a value.
#include "toolsfixture.h"
#include "testsupport/printqstring.h"

#include "diagram/conversionflow.h"
#include "frmauxeditorsql.h"
#include "frmcomparezarn.h"
#include "frmeditorsql.h"
#include "frmexecutescript.h"
#include "language/interfacelanguage.h"
#include "settings/inifile.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Each case stores one language through apply() and builds its windows only afterwards, so the
// texts they show come from the language just applied.
class ToolsLanguageTest : public ToolsTest
{
protected:
    void TearDown() override
    {
        removeInstalledLanguage();
        ToolsTest::TearDown();
    }
    // Stores the language name in a language file in the fixture's home and applies it. Call it
    // before building a window; the tests build theirs afresh after every call.
    void apply(const char *stored)
    {
        removeInstalledLanguage();
        const QString path = home.filePath(QStringLiteral("Tolvaren.lng"));
        IniFile ini(path);
        ini.writeString(QStringLiteral("LinguagemTolvaren"), QStringLiteral("Linguagem"),
                        QString::fromUtf8(stored));
        // ApplyLanguage gets the path, not the IniFile object, so the value must be written out
        // first.
        ini.save();
        ApplyLanguage(path);
        // The tests compare whole lists of questions, so anything recorded earlier would make them
        // fail.
        sink.sink.clear();
    }
    // Reads the actions attached to the widget itself, so menu entries are checked without opening
    // a popup. The texts keep their mnemonic mark, which is why the expected ones contain "&".
    static QStringList actionTexts(const QWidget *widget)
    {
        QStringList out;
        for (const QAction *action : widget->actions())
            out << action->text();
        return out;
    }
};

} // namespace

TEST_F(ToolsLanguageTest, StoredScriptsAndSqlEditorShowTheStoredLanguage)
{
    struct Case
    {
        const char *stored;
        const char *scriptTitle, *createScript, *saveAndExit, *noSide, *scriptNamePrompt;
        const char *editorTitle, *renameQuery, *countButton, *deleteEditor;
    };
    // Values follow the field order of Case. Not every text differs between languages: the count
    // button reads "Get Count Records" in the Portuguese row as in the English one.
    const Case cases[] = {
        {"English EUA", "Run Script", "&Create Script", "&Save and Exit",
         "Select the database type [Source/Target] to run the Script.", "Script Name:",
         "SQL Editor", "&Rename Query", "Get Count Records",
         "Do you really want to delete the Selected Editor?"},
        {"Spanish Esp", "Ejecutar Script", "&Crear Script", "&Guardar y Salir",
         "Seleccione el tipo de base [Origen/Destino] para ejecutar el Script.", "Nombre Script:",
         "Editor de SQL", "&Renombrar Query", "Contar Registros",
         "¿Desea realmente eliminar el Editor Seleccionado?"},
        {"Português(Brasil)", "Executar Script", "&Criar Script", "&Salvar e Sair",
         "Selecione o tipo base [Origem/Destino] para executar o Script.", "Nome Script:",
         "Editor SQL", "&Renomear Query", "Get Count Records",
         "Deseja realmente excluir o Editor Selecionado?"},
    };
    // Both windows are locals of the loop body and are destroyed before the next apply() switches
    // the language.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        apply(c.stored);

        TfrmExecuteScript scripts(nullptr, QStringLiteral("CLIENTES"), QStringLiteral("ORIGEM"),
                                  QString(), QString(), projectId);
        EXPECT_EQ(scripts.windowTitle(), QString::fromUtf8(c.scriptTitle));
        EXPECT_TRUE(actionTexts(scripts.twListScript).contains(QString::fromUtf8(c.createScript)))
            << actionTexts(scripts.twListScript).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(scripts.btnSalvarSair->text(), QString::fromUtf8(c.saveAndExit));
        // The answer is queued first because NewScript() asks for the script name while it runs.
        sink.sink.queueInput(QStringLiteral("Carga"));
        scripts.NewScript();
        scripts.RunStoredScript(); // no side chosen yet
        EXPECT_EQ(sink.sink.questions(), QStringList{QString::fromUtf8(c.scriptNamePrompt)});
        // The missing side gives one message and no question, so the list above holds only the
        // name prompt. The assert keeps first() from running on an empty list.
        ASSERT_EQ(sink.sink.entries().size(), 1);
        EXPECT_EQ(sink.sink.entries().first().text, QString::fromUtf8(c.noSide));
        sink.sink.clear();

        TfrmAuxEditorSQL editors(nullptr, QString(), QString(), QString(), QString(), projectId);
        editors.NewQuery();
        EXPECT_EQ(editors.windowTitle(), QString::fromUtf8(c.editorTitle));
        EXPECT_TRUE(actionTexts(editors.pgEditores).contains(QString::fromUtf8(c.renameQuery)))
            << actionTexts(editors.pgEditores).join(QLatin1Char('|')).toStdString();
        TfrmEditorSQL *editor = editors.findChild<TfrmEditorSQL *>();
        ASSERT_NE(editor, nullptr);
        EXPECT_EQ(editor->btnCount->text(), QString::fromUtf8(c.countButton));
        sink.sink.queueAnswer(false);
        editors.DeleteQuery();
        EXPECT_EQ(sink.sink.questions(), QStringList{QString::fromUtf8(c.deleteEditor)});
        EXPECT_EQ(editors.pgEditores->count(), 1) << "a refused delete keeps the tab";
    }
}

TEST_F(ToolsLanguageTest, TextsAroundAValueKeepTheValueInEveryLanguage)
{
    struct Case
    {
        const char *stored;
        const char *start, *table, *end;
        const char *compareButton, *sourceCaption, *matches;
    };
    // A table node's text joins the row's name and number with \r and puts its flag in the
    // parentheses. The Portuguese row expects "Source" and "Matches" to stay as in English.
    const Case cases[] = {
        {"English EUA", "Start", "CLIENTES\r1\rFinished(S)", "End", "&Compare",
         " SQL/Table Source: SQL 1", " Matches: 1"},
        {"Spanish Esp", "Inicio", "CLIENTES\r1\rFinalizado(S)", "Fin", "&Comparar",
         " SQL/Tabla Origen: SQL 1", " Iguales: 1"},
        {"Português(Brasil)", "Inicio", "CLIENTES\r1\rFinalizado(S)", "Fim", "&Comparar",
         " SQL/Tabela Source: SQL 1", " Matches: 1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.stored);
        apply(c.stored);

        // The name goes in with a trailing blank and is expected without it. One row gives three
        // nodes: start, the table, end.
        const QList<FlowNode> nodes = conversionFlowLayout(
            {FlowTableRow{QStringLiteral("CLIENTES "), QStringLiteral("1"), QStringLiteral("S")}});
        ASSERT_EQ(nodes.size(), 3);
        EXPECT_EQ(nodes.at(0).text, QString::fromUtf8(c.start));
        EXPECT_EQ(nodes.at(1).text, QString::fromUtf8(c.table));
        EXPECT_EQ(nodes.at(2).text, QString::fromUtf8(c.end));

        // On the heap because close() deletes it; a local would be destroyed twice.
        auto *compare = new TfrmCompareZarn;
        // Texts and names are set before show(), since the checks read the finished comparison
        // right after it. The first lines are equal and the second ones differ in A and B, so one
        // match is expected.
        compare->_sourceCode1 = QStringLiteral("SELECT 1\nFROM A");
        compare->_sourceCode2 = QStringLiteral("SELECT 1\nFROM B");
        compare->_sourceName1 = QStringLiteral("SQL 1");
        compare->_sourceName2 = QStringLiteral("SQL 2");
        compare->show();
        EXPECT_EQ(compare->btnComparar->text(), QString::fromUtf8(c.compareButton));
        EXPECT_EQ(compare->lblSource->text(), QString::fromUtf8(c.sourceCaption));
        EXPECT_EQ(compare->statistic(0), QString::fromUtf8(c.matches));
        compare->close(); // frees itself
    }
}
