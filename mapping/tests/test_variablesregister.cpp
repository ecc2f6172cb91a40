// The user variables register: the tree of the two groups, the one-variable window and its
// name rules, dragging between the groups and the pick through the mapping step's seam.

#include "variableswindowtest.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include "variables/frmauxcadvariaveis.h"
#include "variables/frmcadvariaveis.h"

#include <gmock/gmock.h>

#include <QAction>
#include <QButtonGroup>
#include <QDateEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QTreeWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Every test starts with a second project and one public variable, VALOR_MINIMO. Results are read
// back from the repository, where group 1 is public without a project and group 2 is private with
// one.
class VariablesRegisterTest : public VariablesWindowTest
{
protected:
    void SetUp() override
    {
        VariablesWindowTest::SetUp();
        otherProject = insertProject(QStringLiteral("Outro Projeto"));
        // Given no project, so it is public. The comma is the decimal sign, and the text is kept
        // as typed.
        minimo = insertVariable(QStringLiteral("VALOR_MINIMO"), QStringLiteral("N"), QStringLiteral("10,5"));
        sink.sink.clear();
    }

    int insertProject(const QString &name)
    {
        QSqlQuery q(repository);
        EXPECT_TRUE(q.prepare(QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO, ZARN_BLOQUEADO) VALUES (?, 'N') "
                                             "RETURNING ZARN_CONVERSAO_ID")));
        // RETURNING makes the insert yield a row, so the new id can be read only after next().
        q.addBindValue(name);
        EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
        return q.value(0).toInt();
    }

    // "group|project|name|type|value|description" of a variable.
    QString stored(const QString &name)
    {
        // A NULL column reads as "<null>", and an unknown name gives an empty string, which the
        // tests use as the sign that a variable is not there. The search is by name alone, across
        // all projects.
        return sqlRows(repository,
                       QStringLiteral("SELECT ZARN_VARIAVEIS_TIPO, ZARN_CONVERSAO_ID, ZARN_VARIAVEIS_VAR, "
                                      "ZARN_VARIAVEIS_TYPE, ZARN_VARIAVEIS_VALOR, ZARN_VARIAVEIS_DESC FROM ZARN_VARIAVEIS "
                                      "WHERE ZARN_VARIAVEIS_VAR = ?"),
                       {name})
            .value(0);
    }
    int variableCount()
    {
        // Counts the variables of every project, so a refused insert that landed in the wrong one
        // would show too.
        return sqlRows(repository, QStringLiteral("SELECT COUNT(*) FROM ZARN_VARIAVEIS")).value(0).toInt();
    }

    // Drops the variable's node on `target` as a drag from the tree would.
    void drop(TfrmCadVariaveis &window, QTreeWidgetItem *variable, QTreeWidgetItem *target)
    {
        QTreeWidget *tree = window.tvVariaveis;
        // The model index is built from the top down: first the row of the group, then the
        // variable's row inside it. The node needs a parent, so its group has to be loaded before
        // a drop.
        const QModelIndex index = tree->model()->index(variable->parent()->indexOfChild(variable), 0,
                                                       tree->model()->index(tree->indexOfTopLevelItem(variable->parent()), 0));
        // mimeData() hands its result to the caller, and both events only borrow it, so it has to
        // live until the drop has been handled.
        std::unique_ptr<QMimeData> mime(tree->model()->mimeData({index}));
        // Without a target the drop lands near the lower edge of the viewport, below the nodes of
        // a short tree. With one, the target must be visible, as a hidden node has no rectangle to
        // aim at.
        const QPoint at = target ? tree->visualItemRect(target).center() : QPoint(5, tree->viewport()->height() - 2);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        // The events go to the viewport, where an item view receives its drags, and the enter
        // comes before the drop as in a real drag. No mouse has to move.
        QCoreApplication::sendEvent(tree->viewport(), &enter);
        QDropEvent dropEvent(at, Qt::CopyAction | Qt::MoveAction, mime.get(), Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(tree->viewport(), &dropEvent);
    }

    int otherProject = 0;
    int minimo = 0;
};

} // namespace

TEST_F(VariablesRegisterTest, PickReturnsTheReferenceAndAGroupIsNoPick)
{
    TfrmCadVariaveis window(nullptr, projectId, 0);
    // Shown by hand, since the window is opened directly here; the next test checks that the seam
    // does this itself.
    window.btnSelecionar->setVisible(true);
    window.show();
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Variáveis"));
    // Fatal, because both group nodes are used right below.
    ASSERT_EQ(window.tvVariaveis->topLevelItemCount(), 2);
    EXPECT_EQ(window.groupNode(1)->text(0), QStringLiteral("Variáveis Públicas"));
    EXPECT_EQ(window.groupNode(2)->text(0), QStringLiteral("Variávies Privadas"));
    // On a group the commands of a variable are off and a pick returns nothing.
    EXPECT_FALSE(window.actAlterar->isEnabled());
    EXPECT_FALSE(window.actExcluir->isEnabled());
    window.btnSelecionar->click();
    EXPECT_EQ(lastMessage(), "Selecione uma variável.");
    EXPECT_TRUE(window.FNameVariavel.isEmpty());
    EXPECT_TRUE(window.isVisible());

    // A group loads its variables when it is expanded, and variableNode() finds only loaded ones;
    // before this step it would give null.
    window.groupNode(1)->setExpanded(true);
    ASSERT_NE(window.variableNode(minimo), nullptr);
    window.tvVariaveis->setCurrentItem(window.variableNode(minimo));
    EXPECT_TRUE(window.actAlterar->isEnabled());
    window.btnSelecionar->click();
    // The pick returns the name with the @ in front, the way a query refers to the variable, and
    // not the bare name of the register.
    EXPECT_EQ(window.FNameVariavel, QStringLiteral("@VALOR_MINIMO"));
    EXPECT_EQ(window.result(), QDialog::Accepted);
}

TEST_F(VariablesRegisterTest, TheFieldGridsDefaultPickWritesTheReference)
{
    // Through the seam that the mapping step calls: the register opens modal with its pick.
    QString picked;
    // Has to be in place before the seam is called, because the modal window is worked from inside
    // that call. The captures give it the id of the public variable.
    whenModalShows([&](QWidget *modal) {
        auto *window = qobject_cast<TfrmCadVariaveis *>(modal);
        ASSERT_NE(window, nullptr);
        EXPECT_TRUE(window->btnSelecionar->isVisible());
        window->groupNode(1)->setExpanded(true);
        window->tvVariaveis->setCurrentItem(window->variableNode(minimo));
        window->btnSelecionar->click();
    });
    ASSERT_TRUE(desktopSeams().selectVariable);
    picked = desktopSeams().selectVariable(window.get(), projectId);
    EXPECT_EQ(picked, QStringLiteral("@VALOR_MINIMO"));
}

TEST_F(VariablesRegisterTest, NamesThatSubstitutionCannotFindAreRefused)
{
    const QString special = QStringLiteral("Atenção Nome Variável Inválida. Não é Permitido Acentuação ou Caracter especial.");
    const QString blank = QStringLiteral("Nome Variável Inválida. Não pode conter espaços.");
    // Each name is paired with its exact message, which also fixes which rule wins: a name of
    // blanks counts as empty, while a blank between letters has a message of its own and does not
    // fall under the special characters.
    const QList<QPair<QString, QString>> refused{
        {QStringLiteral(""), QStringLiteral("Informe o Nome da Variável.")},
        {QStringLiteral("   "), QStringLiteral("Informe o Nome da Variável.")},
        {QStringLiteral("DATA INICIAL"), blank},
        {QStringLiteral("DATA-INICIAL"), special},
        {QStringLiteral("DATA.INICIAL"), special},
        {QStringLiteral("@DATA"), special},
        {QStringLiteral("AÇÃO"), special},
        {QStringLiteral("O'BRIEN"), special},
        {QStringLiteral("X\"Y"), special},
        {QStringLiteral("1DATA"), special},
        {QStringLiteral("DATA;"), special},
    };
    const int before = variableCount();
    for (const auto &[name, message] : refused) {
        sink.sink.clear();
        // A new window for each name, so that nothing is left over from the previous refusal. The
        // 0 stands for a variable still to be created, and the last argument is the group, public
        // here.
        TfrmAuxCadVariaveis window(nullptr, 0, projectId, 1);
        window.edtNomeVariavel->setText(name);
        // A value is filled in so that only the name can be the reason for the refusal.
        window.edtValorTexto->setText(QStringLiteral("x"));
        // Calls the button's handler directly; the window is never shown, and its result tells
        // whether it accepted.
        window.btnOkClick();
        EXPECT_EQ(lastMessage(), message.toStdString()) << name.toStdString();
        EXPECT_NE(window.result(), QDialog::Accepted) << name.toStdString();
    }
    EXPECT_EQ(variableCount(), before);

    // Names that differ only by case would take each other's place in the texts: refused
    // against a public variable, and a public one against any project's private one.
    insertVariable(QStringLiteral("LIMITE"), QStringLiteral("I"), QStringLiteral("3"), otherProject);
    // valor_minimo as a private name meets the public VALOR_MINIMO, and Limite as a public name
    // meets LIMITE of the other project. The second pair shows that a public name is compared with
    // the variables of all projects.
    for (const auto &[group, name] : {std::pair{2, QStringLiteral("valor_minimo")}, std::pair{1, QStringLiteral("Limite")}}) {
        sink.sink.clear();
        TfrmAuxCadVariaveis window(nullptr, 0, projectId, group);
        window.edtNomeVariavel->setText(name);
        window.edtValorTexto->setText(QStringLiteral("x"));
        window.btnOkClick();
        EXPECT_THAT(lastMessage(), ::testing::HasSubstr("Já existe a variável")) << name.toStdString();
    }
    // The one more is LIMITE, inserted by the test itself just above.
    EXPECT_EQ(variableCount(), before + 1);

    // Digits and the underscore are fine; blanks around the name, value and description go.
    sink.sink.clear();
    TfrmAuxCadVariaveis window(nullptr, 0, projectId, 2);
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Cadastro Variáveis Privadas"));
    window.edtNomeVariavel->setText(QStringLiteral("  DATA_2 "));
    // Choosing the type decides which editor the value is read from, so it comes before the value
    // is set. The number editor starts at 0,00.
    window.setType(QStringLiteral("N"));
    EXPECT_EQ(window.edtValorNumero->text(), QStringLiteral("0,00"));
    // The point groups thousands and the comma is the decimal sign. Only the blanks around the
    // number go; 1.234,50 is stored as it was typed, not converted.
    window.edtValorNumero->setText(QStringLiteral(" 1.234,50 "));
    window.mmDescricao->setPlainText(QStringLiteral(" Valor mínimo "));
    window.btnOkClick();
    EXPECT_EQ(lastMessage(), "Variável Inserida com Sucesso.");
    EXPECT_EQ(window.result(), QDialog::Accepted);
    EXPECT_EQ(stored(QStringLiteral("DATA_2")),
              QStringLiteral("2|%1|DATA_2|N|1.234,50|Valor mínimo").arg(projectId));

    // A value the runs could not substitute is refused for its type.
    sink.sink.clear();
    TfrmAuxCadVariaveis number(nullptr, 0, projectId, 1);
    number.edtNomeVariavel->setText(QStringLiteral("LIMITE_N"));
    number.setType(QStringLiteral("N"));
    number.edtValorNumero->setText(QStringLiteral("1; DELETE FROM t"));
    number.btnOkClick();
    EXPECT_THAT(lastMessage(), ::testing::HasSubstr("não contém um número"));
    // The name is valid, so the missing row is due to the value alone.
    EXPECT_TRUE(stored(QStringLiteral("LIMITE_N")).isEmpty());
}

TEST_F(VariablesRegisterTest, AlteringLoadsTheEditorOfTheTypeAndKeepsTheGroup)
{
    const int date = insertVariable(QStringLiteral("DATA_INICIAL"), QStringLiteral("D"),
                                    QStringLiteral("05/03/2024"), projectId);
    // The window is opened with the public group although the variable is private. When altering,
    // the stored group counts, so the row must still start with 2 and the project.
    TfrmAuxCadVariaveis window(nullptr, date, projectId, 1);
    EXPECT_EQ(window.edtNomeVariavel->text(), QStringLiteral("DATA_INICIAL"));
    EXPECT_EQ(window.type(), QStringLiteral("D"));
    EXPECT_EQ(window.dtValorData->date(), QDate(2024, 3, 5));
    window.dtValorData->setDate(QDate(2025, 12, 31));
    window.btnOkClick();
    EXPECT_EQ(lastMessage(), "Variável Alterada com Sucesso.");
    // The new date is written day first, and a description left blank stays NULL instead of
    // turning into an empty text.
    EXPECT_EQ(stored(QStringLiteral("DATA_INICIAL")),
              QStringLiteral("2|%1|DATA_INICIAL|D|31/12/2025|<null>").arg(projectId));

    // An empty value is refused for every editor.
    sink.sink.clear();
    TfrmAuxCadVariaveis empty(nullptr, 0, projectId, 1);
    empty.edtNomeVariavel->setText(QStringLiteral("VAZIO"));
    // Switches to the editor of type S, which is left empty, while the name is valid.
    empty.setType(QStringLiteral("S"));
    empty.btnOkClick();
    EXPECT_EQ(lastMessage(), "Informe o Valor da Default da Variável.");
}

TEST_F(VariablesRegisterTest, DraggingBetweenGroupsSetsAndClearsTheProject)
{
    const int outro = insertVariable(QStringLiteral("DE_OUTRO"), QStringLiteral("C"), QStringLiteral("x"), otherProject);
    TfrmCadVariaveis window(nullptr, projectId, 0);
    window.show();
    window.groupNode(1)->setExpanded(true);
    // Both groups have to be loaded before the check below: a variable in a group not yet expanded
    // would give null as well, and the check would prove nothing.
    window.groupNode(2)->setExpanded(true);
    // Only the project's and the public variables are listed, loaded once.
    EXPECT_EQ(window.variableNode(outro), nullptr);
    window.groupNode(1)->setExpanded(false);
    // Expanding again must not add the same nodes a second time, so VALOR_MINIMO is still the only
    // child.
    window.groupNode(1)->setExpanded(true);
    EXPECT_EQ(window.groupNode(1)->childCount(), 1);

    // A public variable onto the private group: private to this project.
    drop(window, window.variableNode(minimo), window.groupNode(2));
    EXPECT_EQ(stored(QStringLiteral("VALOR_MINIMO")), QStringLiteral("2|%1|VALOR_MINIMO|N|10,5|<null>").arg(projectId));
    // The node moves within the tree as well, so the window agrees with the repository without
    // being reloaded.
    EXPECT_EQ(window.variableNode(minimo)->parent(), window.groupNode(2));

    // Onto a variable of the public group: public again, no project.
    const int other = insertVariable(QStringLiteral("OUTRA"), QStringLiteral("C"), QStringLiteral("y"));
    window.groupNode(1)->setExpanded(false);
    window.groupNode(1)->setExpanded(true);
    // A drop on a variable counts as a drop on its group. The way back must clear the project too,
    // not just change the group.
    drop(window, window.variableNode(minimo), window.variableNode(other));
    EXPECT_EQ(stored(QStringLiteral("VALOR_MINIMO")), QStringLiteral("1|<null>|VALOR_MINIMO|N|10,5|<null>"));
    EXPECT_EQ(window.variableNode(minimo)->parent(), window.groupNode(1));
}

TEST_F(VariablesRegisterTest, CreatingAfterExpandingPrivateIsPrivateAndDeleteAsks)
{
    const int local = insertVariable(QStringLiteral("LOCAL"), QStringLiteral("C"), QStringLiteral("a"), projectId);
    TfrmCadVariaveis window(nullptr, projectId, 0);
    window.show();
    window.groupNode(1)->setExpanded(true);
    // The private group is expanded last, and then a public variable is made current. The new
    // variable still comes out private, so the current node does not decide its group.
    window.groupNode(2)->setExpanded(true);
    window.tvVariaveis->setCurrentItem(window.variableNode(minimo));
    whenModalShows([](QWidget *modal) {
        auto *one = qobject_cast<TfrmAuxCadVariaveis *>(modal);
        ASSERT_NE(one, nullptr);
        EXPECT_EQ(one->windowTitle(), QStringLiteral("Cadastro Variáveis Privadas"));
        one->edtNomeVariavel->setText(QStringLiteral("NOVA"));
        // No type is chosen, so this is the text editor of the type a new variable starts with, C.
        one->edtValorTexto->setText(QStringLiteral("O'Brien"));
        one->btnOk->click();
    });
    // Comes back only after the handler above has saved and closed the window, so the checks below
    // see the finished insert.
    window.actCriar->trigger();
    EXPECT_EQ(stored(QStringLiteral("NOVA")), QStringLiteral("2|%1|NOVA|C|O'Brien|<null>").arg(projectId));
    // A save rebuilds the groups, collapsed.
    EXPECT_EQ(window.groupNode(2)->childCount(), 0);
    EXPECT_FALSE(window.groupNode(2)->isExpanded());

    // The rebuild threw the old nodes away, so the group is loaded again and the node is looked up
    // anew by its id. A node pointer must not be kept across a save.
    window.groupNode(2)->setExpanded(true);
    window.tvVariaveis->setCurrentItem(window.variableNode(local));
    // Queued before the trigger, since the question is asked inside it. With a "no", the variable
    // has to stay.
    sink.sink.queueAnswer(false);
    window.actExcluir->trigger();
    EXPECT_EQ(sink.sink.questions().last(), QStringLiteral("Deseja Realmente Excluir a Variavel (LOCAL)?"));
    EXPECT_FALSE(stored(QStringLiteral("LOCAL")).isEmpty());
    // Its input-form entry goes with it.
    execSql(repository, QStringLiteral("INSERT INTO ZARN_VARIAVEIS_FORM (ZARN_VARIAVEIS_ID, ZARN_VARIAVEIS_FORM_LABEL, "
                                       "ZARN_VARIAVEIS_FORM_ORDEM) VALUES (%1, 'Local', 1)")
                            .arg(local));
    sink.sink.queueAnswer(true);
    // The refusal left the node current, so the same action can be repeated without selecting it
    // again.
    window.actExcluir->trigger();
    EXPECT_TRUE(stored(QStringLiteral("LOCAL")).isEmpty()) << messages().join(u'\n').toStdString();
    // The table held just this one entry, so a count of 0 means it was deleted together with its
    // variable.
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT COUNT(*) FROM ZARN_VARIAVEIS_FORM")), QStringList{QStringLiteral("0")});
    EXPECT_EQ(window.variableNode(local), nullptr);
}
