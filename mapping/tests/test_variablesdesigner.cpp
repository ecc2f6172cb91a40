// The designer of the variables input form: positions of new entries, the checks before a
// save, one entry per variable, the lookup query tried on the source, and the commands that
// open the form and the register.

#include "variableswindowtest.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include "frmcadexceptionignore.h"
#include "variables/frmauxformvar.h"
#include "variables/frmcadvariaveis.h"
#include "toolkit/codeeditor.h"
#include "variables/frmvariaveisform.h"

#include <QAction>
#include <QPlainTextEdit>
#include <QSqlTableModel>
#include <QTableView>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Starts each test with three variables: a date of the project, an integer stored without a
// project and a statement. Their ids are kept because the designer's combo and the stored entries
// both refer to variables by id.
class VariablesDesignerTest : public VariablesWindowTest
{
protected:
    void SetUp() override
    {
        VariablesWindowTest::SetUp();
        inicio = insertVariable(QStringLiteral("DATA_INICIAL"), QStringLiteral("D"), QStringLiteral("01/01/2024"), projectId);
        filial = insertVariable(QStringLiteral("FILIAL"), QStringLiteral("I"), QStringLiteral("10"));
        consulta = insertVariable(QStringLiteral("CONSULTA"), QStringLiteral("S"), QStringLiteral("SELECT 1"), projectId);
        // Messages from the set-up must not be taken for the designer's own.
        sink.sink.clear();
    }
    // Reads the entries straight from the repository, so the tests compare what was stored and not
    // what the window displays. Each row becomes one string with its columns joined by a bar and
    // NULL written as <null>. The lowest position comes first.
    QStringList entries()
    {
        return sqlRows(repository, QStringLiteral("SELECT ZARN_VARIAVEIS_ID, ZARN_VARIAVEIS_FORM_LABEL, ZARN_VARIAVEIS_FORM_TYPE_FIND, "
                                                  "ZARN_VARIAVEIS_FORM_SQL_FIND, ZARN_VARIAVEIS_FORM_FIELD_GET, "
                                                  "ZARN_VARIAVEIS_FORM_ORDEM, ZARN_VARIAVEIS_FORM_ATIVO, "
                                                  "ZARN_VARIAVEIS_FORM_REQUIRED, ZARN_VARIAVEIS_FORM_LIST_TABLES "
                                                  "FROM ZARN_VARIAVEIS_FORM ORDER BY ZARN_VARIAVEIS_FORM_ORDEM"));
    }
    void choose(QComboBox *combo, const QVariant &data)
    {
        // findData gives -1 for a value that is not offered. The assertion then returns before
        // that index could clear the selection.
        const int index = combo->findData(data);
        ASSERT_GE(index, 0);
        combo->setCurrentIndex(index);
    }

    // Ids returned by insertVariable, set anew for each test.
    int inicio = 0;
    int filial = 0;
    int consulta = 0;
};

} // namespace

TEST_F(VariablesDesignerTest, EntriesTakeTheNextPositionAndOneEntryPerVariable)
{
    TfrmVariaveisForm designer(window.get(), QStringLiteral("SQLite"), QStringLiteral("PostgreSQL"), {}, {}, projectId);
    designer.show();
    EXPECT_EQ(designer.windowTitle(), QStringLiteral("Configurações Form - Variáveis"));
    // Statement variables are never offered.
    EXPECT_EQ(designer.cbVariavel->findData(consulta), -1);
    // The variable without a project is offered beside those of the project.
    ASSERT_GE(designer.cbVariavel->findData(filial), 0);

    designer.btnNovo()->click();
    // With no entries stored, the first position is 1.
    EXPECT_EQ(designer.spnOrdem->value(), 1);
    EXPECT_TRUE(designer.chkAtivo->isChecked());
    EXPECT_FALSE(designer.chkObrigatorio->isChecked());
    // Nothing chosen: nothing stored.
    designer.edtTitulo->setText(QStringLiteral("Data Inicial"));
    designer.btnGravar()->click();
    EXPECT_EQ(lastMessage(), "O campo em foco não pode ser nulo!");
    choose(designer.cbVariavel, inicio);
    designer.btnGravar()->click();
    // Read from the left: variable id, title, three lookup columns left NULL, position 1, active
    // S, required N, table list N.
    ASSERT_EQ(entries(), QStringList{QStringLiteral("%1|Data Inicial|<null>|<null>|<null>|1|S|N|N").arg(inicio)})
        << messages().join(u'\n').toStdString();

    // A public entry of order 7 counts: the next is 8.
    execSql(repository, QStringLiteral("UPDATE ZARN_VARIAVEIS_FORM SET ZARN_VARIAVEIS_FORM_ORDEM = 3"));
    const int outra = insertVariable(QStringLiteral("OUTRA"), QStringLiteral("C"), QStringLiteral("x"));
    // The project's own entry now has position 3 and this one 7. The expected 8 is the highest
    // position plus one; counting the entries would give 3.
    execSql(repository, QStringLiteral("INSERT INTO ZARN_VARIAVEIS_FORM (ZARN_VARIAVEIS_ID, ZARN_VARIAVEIS_FORM_LABEL, "
                                       "ZARN_VARIAVEIS_FORM_ORDEM) VALUES (%1, 'Outra', 7)")
                            .arg(outra));
    // The rows were changed by SQL behind the model's back, so it has to be read again before the
    // next position is worked out.
    designer.DsPadrao()->select();
    designer.btnNovo()->click();
    EXPECT_EQ(designer.spnOrdem->value(), 8);
    // The variable that already has an entry is refused.
    designer.edtTitulo->setText(QStringLiteral("De novo"));
    choose(designer.cbVariavel, inicio);
    sink.sink.clear();
    designer.btnGravar()->click();
    EXPECT_EQ(lastMessage(), "Atenção a variável informa já esta sendo utilizada.");
    // The refused save left the new entry open, and it must be dropped before another row can be
    // altered.
    designer.btnCancelar()->click();

    // Altering an entry and keeping its own variable saves.
    designer.cxGridPadrao()->setCurrentIndex(designer.DsPadrao()->index(0, 0));
    designer.btnAlterar()->click();
    ASSERT_TRUE(designer.isEditing());
    // Confirms that row 0 is the entry of inicio, on which the rest of the test depends.
    EXPECT_EQ(designer.cbVariavel->currentData().toInt(), inicio);
    designer.chkObrigatorio->setChecked(true);
    sink.sink.clear();
    designer.btnGravar()->click();
    EXPECT_FALSE(designer.isEditing()) << messages().join(u'\n').toStdString();
    // Only the required flag went from N to S; the position is still the 3 set by SQL.
    EXPECT_EQ(entries().value(0), QStringLiteral("%1|Data Inicial|<null>|<null>|<null>|3|S|S|N").arg(inicio));
}

TEST_F(VariablesDesignerTest, LookupsAreCheckedAndTriedOnTheSource)
{
    // The source needs a real table with rows, because the lookup query is executed further down.
    ASSERT_NO_FATAL_FAILURE(connectSqliteSource({QStringLiteral("CREATE TABLE filial (codigo INTEGER, nome TEXT)"),
                                                 QStringLiteral("INSERT INTO filial VALUES (10, 'Centro'), (20, 'Norte')")}));
    TfrmVariaveisForm designer(window.get(), QStringLiteral("SQLite"), QStringLiteral("PostgreSQL"),
                               {QStringLiteral("filial")}, {QStringLiteral("destino_x")}, projectId);
    designer.show();
    designer.btnNovo()->click();
    choose(designer.cbVariavel, filial);
    designer.edtTitulo->setText(QStringLiteral("Filial"));

    // A table list needs its side; with it no query is needed.
    designer.chkListaTabelas->setChecked(true);
    // A table list takes its values from the side's tables, so the query page is switched off
    // while the box is checked.
    EXPECT_FALSE(designer.tsSqlValorPesquisa->isEnabled());
    designer.btnGravar()->click();
    EXPECT_EQ(lastMessage(), "Campo Tipo Conexão Obrigatório o preenchimento.");
    // Cleared again so that the following saves go through the lookup checks.
    designer.chkListaTabelas->setChecked(false);

    // A lookup needs its query and its return field. Its editor completes the side's tables
    // and the variables.
    choose(designer.cbTipoConexao, 1);
    EXPECT_TRUE(TCompletionSource::sql().tableNames().contains(QStringLiteral("filial")));
    EXPECT_FALSE(TCompletionSource::sql().tableNames().contains(QStringLiteral("destino_x")));
    // Variables are completed with their @ prefix, the form in which a query refers to them.
    EXPECT_TRUE(TCompletionSource::sql().words().contains(QStringLiteral("@FILIAL")));
    // The saves from here on meet one check at a time: first the missing SQL, then the missing
    // return field.
    designer.btnGravar()->click();
    EXPECT_EQ(lastMessage(), "Campo SQL Obrigatório o preenchimento.");
    designer.mmSqlFind->setPlainText(QStringLiteral("SELECT codigo, nome FROM filial ORDER BY codigo"));
    designer.btnGravar()->click();
    EXPECT_EQ(lastMessage(), "Favor informe o Campo de retorno para a variável.");

    // Trying the query shows its rows and offers its fields as the return field.
    designer.actExecutarSql->trigger();
    EXPECT_TRUE(designer.gridResultado->isVisible());
    ASSERT_NE(designer.gridResultado->model(), nullptr);
    EXPECT_EQ(designer.gridResultado->model()->rowCount(), 2) << designer.mmErros->toPlainText().toStdString();
    ASSERT_EQ(designer.cbCampoRetorno->count(), 2);
    // Compared in lower case, so the case of the field name is left open; the stored value below
    // is checked against the item as it stands.
    EXPECT_EQ(designer.cbCampoRetorno->itemText(0).toLower(), QStringLiteral("codigo"));
    designer.cbCampoRetorno->setCurrentIndex(0);
    sink.sink.clear();
    designer.btnGravar()->click();
    EXPECT_FALSE(designer.isEditing()) << messages().join(u'\n').toStdString();
    // The third column is the side, 1, and the fifth the return field. The first position is 1, as
    // no entry existed before.
    EXPECT_EQ(entries(), QStringList{QStringLiteral("%1|Filial|1|SELECT codigo, nome FROM filial ORDER BY codigo|%2|1|S|N|N")
                                         .arg(filial)
                                         .arg(designer.cbCampoRetorno->itemText(0))});

    // "Testar Form - Variáveis" shows the form as designed.
    bool tested = false;
    // The handler has to be in place before the trigger, because the modal form holds up the test
    // until something closes it.
    whenModalShows([&](QWidget *modal) {
        auto *form = qobject_cast<TfrmAuxFormVar *>(modal);
        ASSERT_NE(form, nullptr);
        // An assertion inside the handler leaves only the handler, and one that never ran would
        // fail nothing. This flag proves that the form appeared.
        tested = true;
        // The entry has a query and a return field, so its variable is edited with a lookup combo.
        EXPECT_EQ(TfrmAuxFormVar::editorKind(form->editorOf(filial)), QStringLiteral("TLookupComboZarn"));
        form->reject();
    });
    designer.actTestarForm->trigger();
    EXPECT_TRUE(tested);

    // Without a side the query cannot be tried.
    designer.btnNovo()->click();
    // The new entry starts without a side, which is the state this refusal needs.
    sink.sink.clear();
    designer.actExecutarSql->trigger();
    EXPECT_EQ(lastMessage(), "Informe o Tipo de Conexão antes de executar o SQL abaixo.");
    designer.btnCancelar()->click();
}

TEST_F(VariablesDesignerTest, TheMappingStepMenuOpensTheDesigner)
{
    bool opened = false;
    // Closes whatever modal window appears, so the test goes on even when it is not the designer.
    whenModalShows([&](QWidget *modal) {
        opened = qobject_cast<TfrmVariaveisForm *>(modal) != nullptr;
        modal->close();
    });
    frame->action(QStringLiteral("SelecionaVriaveisparaForm1"))->trigger();
    EXPECT_TRUE(opened) << messages().join(u'\n').toStdString();
}

// Adding, reordering, trying and removing entries, round after round: the window keeps the
// width it opened with (each switch between the grid and the editing page used to widen it).
TEST_F(VariablesDesignerTest, TheWindowKeepsItsWidthWhateverTheUserDoes)
{
    ASSERT_NO_FATAL_FAILURE(connectSqliteSource({QStringLiteral("CREATE TABLE filial (codigo INTEGER, nome TEXT)"),
                                                 QStringLiteral("INSERT INTO filial VALUES (10, 'Centro'), (20, 'Norte')")}));
    TfrmVariaveisForm designer(window.get(), QStringLiteral("SQLite"), QStringLiteral("PostgreSQL"),
                               {QStringLiteral("filial")}, {QStringLiteral("destino_x")}, projectId);
    designer.show();
    // The width is taken only once the window is exposed, since it serves as the measure for every
    // later step.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&designer));
    const int width = designer.width();
    QStringList widths;
    // Handles pending events first, so that a layout change caused by the step has taken effect
    // before the width is read. Each note pairs the step's name with the width, as in novo:800.
    auto note = [&](const char *what) {
        QApplication::processEvents();
        widths << QStringLiteral("%1:%2").arg(QLatin1String(what)).arg(designer.width());
    };
    const QByteArray shot = qgetenv("TOLVAREN_SCREENSHOT");
    // Several rounds are needed because a small widening at each page switch would add up.
    for (int round = 0; round < 3; ++round) {
        designer.btnNovo()->click();
        note("novo");
        choose(designer.cbVariavel, filial);
        designer.edtTitulo->setText(QStringLiteral("Filial"));
        choose(designer.cbTipoConexao, 1);
        designer.mmSqlFind->setPlainText(QStringLiteral("SELECT codigo, nome FROM filial ORDER BY codigo"));
        designer.actExecutarSql->trigger();
        note("executar");
        // The picture is taken in the last round, after the query has run and its result is on
        // view.
        if (round == 2 && !shot.isEmpty())
            designer.grab().save(QString::fromLocal8Bit(shot));
        designer.cbCampoRetorno->setCurrentIndex(0);
        designer.btnGravar()->click();
        note("gravar");
        // Each round removes its entry at the end, so the one just saved is row 0.
        designer.cxGridPadrao()->setCurrentIndex(designer.DsPadrao()->index(0, 0));
        designer.btnAlterar()->click();
        // Gives positions 5, 6 and 7 over the three rounds.
        designer.spnOrdem->setValue(5 + round);
        designer.btnGravar()->click();
        note("ordem");
        whenModalShows([](QWidget *modal) { modal->close(); });
        designer.actTestarForm->trigger();
        note("testar");
        // The answer is queued before the click, because the deletion asks for confirmation while
        // the click is being handled.
        sink.sink.queueAnswer(true);
        designer.btnExcluir()->click();
        note("excluir");
    }
    // Every round must really have deleted its entry; a leftover would make the next save be
    // refused, as the variable would already be in use.
    EXPECT_TRUE(entries().isEmpty()) << messages().join(u'\n').toStdString();
    // The expected text is rebuilt from the step's own name and the opening width, so a failure
    // shows which step changed the width.
    for (const QString &step : std::as_const(widths))
        EXPECT_EQ(step, step.section(u':', 0, 0) + QStringLiteral(":%1").arg(width));
}
