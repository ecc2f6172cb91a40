// The integration tests window: the target table's fields as parameters, the two method
// roots, and test names checked, stored once in the repository's test table and added
// under the right root.

#include "toolsfixture.h"

#include "integration/frmtesteintegracao.h"
#include "testsupport/modaldialogs.h"

#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

class IntegrationTest : public ToolsTest
{
protected:
    QStringList storedTests()
    {
        QStringList out;
        QSqlQuery q(repository);
        EXPECT_TRUE(q.exec(QStringLiteral("SELECT ZARN_TESTE_INTEGRACAO_ID, ZARN_TESTE_INTEGRACAO_TABELA "
                                          "FROM ZARN_TESTE_INTEGRACAO ORDER BY 1")));
        while (q.next())
            out << q.value(0).toString() + QLatin1Char('=') + q.value(1).toString();
        return out;
    }
    QStringList children(QTreeWidgetItem *root)
    {
        QStringList out;
        for (int i = 0; i < root->childCount(); ++i)
            out << root->child(i)->text(0) + QLatin1Char('#') + root->child(i)->data(0, Qt::UserRole).toString();
        return out;
    }
};

} // namespace

TEST_F(IntegrationTest, ListsTheTargetFieldsAndStoresEachTestNameOnce)
{
    const auto server = mariadbServer();
    TOLVAREN_REQUIRE_SERVER(server, "MariaDB");
    QSqlDatabase target = connectMariaDb(1);
    ASSERT_TRUE(target.isOpen());
    QSqlQuery(target).exec(QStringLiteral("CREATE TABLE `Clientes Ação` (id INT PRIMARY KEY, `Nome Cliente` "
                                          "VARCHAR(40), `select` DECIMAL(18,4))"));

    QPointer<TfrmTesteIntegracao> window =
        new TfrmTesteIntegracao(nullptr, projectId, QStringLiteral("VARCHAR(40)"), QStringLiteral("Nome Cliente"),
                                QStringLiteral(" Clientes Ação "));
    window->show();
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Teste Integração [ Clientes Ação  -> Nome Cliente]"));

    QTreeWidgetItem *parameters = window->lstParmetros->topLevelItem(0);
    ASSERT_NE(parameters, nullptr);
    EXPECT_EQ(parameters->text(0), QStringLiteral("Parâmetros"));
    EXPECT_EQ(children(parameters), (QStringList{QStringLiteral(":id#0"), QStringLiteral(":Nome Cliente#1"),
                                                 QStringLiteral(":select#2")}));
    ASSERT_EQ(window->ListTest->topLevelItemCount(), 2);
    QTreeWidgetItem *publicRoot = window->ListTest->topLevelItem(0);
    QTreeWidgetItem *privateRoot = window->ListTest->topLevelItem(1);
    EXPECT_EQ(publicRoot->text(0), QStringLiteral("Métodos Públicos"));
    EXPECT_EQ(privateRoot->text(0), QStringLiteral("Métodos Privados"));
    EXPECT_EQ(window->ListTest->currentItem(), publicRoot);

    // A name with a blank, then one with an accent, each warned and asked again; then a good
    // one, under the selected root.
    window->ListTest->setCurrentItem(privateRoot);
    sink.sink.queueInput(QStringLiteral("Valida Cpf"));
    sink.sink.queueInput(QStringLiteral("ValidaAção"));
    sink.sink.queueInput(QStringLiteral("  ValidaCpf  "));
    rightClickMenu(window->ListTest->viewport(), clickEntry(QStringLiteral("Criar Novo Teste de Integração")));
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Atenção Nome do Método Inválido. Não pode conter espaços."),
                                       QStringLiteral("Atenção Nome do Método Inválido. Não é Permitido Acentuação "
                                                      "ou Caracter Especial.")}));
    const QStringList stored = storedTests();
    ASSERT_EQ(stored.size(), 1);
    const QString id = stored.first().section(QLatin1Char('='), 0, 0);
    EXPECT_EQ(stored.first(), id + QStringLiteral("=ValidaCpf"));
    EXPECT_EQ(children(privateRoot), QStringList{QStringLiteral("ValidaCpf#") + id});
    EXPECT_TRUE(children(publicRoot).isEmpty());

    // The same name under the other root shares the id; with a test selected, a new test goes
    // under the root last expanded or collapsed.
    window->ListTest->setCurrentItem(publicRoot);
    sink.sink.queueInput(QStringLiteral("ValidaCpf"));
    window->CriarNovoTesteIntegracao();
    EXPECT_EQ(children(publicRoot), QStringList{QStringLiteral("ValidaCpf#") + id});
    privateRoot->setExpanded(false);
    window->ListTest->setCurrentItem(publicRoot->child(0));
    sink.sink.queueInput(QStringLiteral("Total_2"));
    window->CriarNovoTesteIntegracao();
    EXPECT_EQ(children(privateRoot).size(), 2);
    EXPECT_TRUE(children(privateRoot).last().startsWith(QStringLiteral("Total_2#")));
    EXPECT_EQ(storedTests().size(), 2);

    // Cancel adds nothing; OK closes without storing anything more and frees the window.
    sink.sink.queueInput(QString());
    window->CriarNovoTesteIntegracao();
    EXPECT_EQ(storedTests().size(), 2);
    window->btnOk->click();
    QTest::qWait(10);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(window.isNull());
}
