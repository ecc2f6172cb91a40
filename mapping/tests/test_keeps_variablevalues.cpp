// The variables input form writes back what the user did not touch as it was stored, also
// when a lookup no longer returns the stored value; what the user changes is written as
// chosen, and items the lookup cannot show stay in a multiple choice.
#include "variableswindowtest.h"
#include "testsupport/printqstring.h"

#include "variables/frmauxformvar.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStandardItemModel>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

class KeepsVariableValues : public VariablesWindowTest
{
protected:
    void addEntry(int variable, const QString &label, int order, const QString &multi)
    {
        QSqlQuery q(repository);
        ASSERT_TRUE(q.prepare(QStringLiteral(
            "INSERT INTO ZARN_VARIAVEIS_FORM (ZARN_VARIAVEIS_ID, ZARN_VARIAVEIS_FORM_LABEL, ZARN_VARIAVEIS_FORM_TYPE_FIND, "
            "ZARN_VARIAVEIS_FORM_SQL_FIND, ZARN_VARIAVEIS_FORM_FIELD_GET, ZARN_VARIAVEIS_FORM_ORDEM, "
            "ZARN_VARIAVEIS_FORM_MULT_SELECT, ZARN_VARIAVEIS_FORM_ATIVO, ZARN_VARIAVEIS_FORM_REQUIRED, "
            "ZARN_VARIAVEIS_FORM_LIST_TABLES) VALUES (?, ?, 1, 'SELECT codigo, nome FROM filial ORDER BY codigo', "
            "'codigo', ?, ?, 'S', 'S', 'N')")));
        for (const QVariant &v : QVariantList{variable, label, order, multi})
            q.addBindValue(v);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }
    QString stored(int id)
    {
        return sqlRows(repository, QStringLiteral("SELECT ZARN_VARIAVEIS_VALOR FROM ZARN_VARIAVEIS WHERE ZARN_VARIAVEIS_ID = ?"),
                       {id}, true)
            .value(0);
    }
};

TEST_F(KeepsVariableValues, valuesTheLookupNoLongerReturnsSurviveOk)
{
    // Branch 30 was closed: the lookup returns 10 and 20 only.
    ASSERT_NO_FATAL_FAILURE(connectSqliteSource(
        {QStringLiteral("CREATE TABLE filial (codigo INTEGER, nome TEXT)"),
         QStringLiteral("INSERT INTO filial VALUES (10, 'Centro'), (20, 'Norte')")}));
    const int filial = insertVariable(QStringLiteral("FILIAL"), QStringLiteral("I"), QStringLiteral("30"), projectId);
    const int filiais = insertVariable(QStringLiteral("FILIAIS"), QStringLiteral("C"), QStringLiteral("10,30"), projectId);
    ASSERT_NO_FATAL_FAILURE(addEntry(filial, QStringLiteral("Filial"), 1, QStringLiteral("N")));
    ASSERT_NO_FATAL_FAILURE(addEntry(filiais, QStringLiteral("Filiais"), 2, QStringLiteral("S")));

    {
        // Untouched: "&Ok" writes both back as they were.
        TfrmAuxFormVar form(window.get(), QStringLiteral("SQLite"), QStringLiteral("PostgreSQL"), projectId);
        form.show();
        auto *checks = static_cast<QComboBox *>(form.editorOf(filiais));
        EXPECT_EQ(checks->lineEdit()->text(), QStringLiteral("10,30"));
        sink.sink.clear();
        form.btnOk->click();
        EXPECT_EQ(lastMessage(), "Salvo com Sucesso.") << messages().join(u'\n').toStdString();
        EXPECT_EQ(stored(filial), QStringLiteral("30"));
        EXPECT_EQ(stored(filiais), QStringLiteral("10,30"));
    }
    {
        // Touched: the choice made is written; the item the lookup cannot show stays.
        TfrmAuxFormVar form(window.get(), QStringLiteral("SQLite"), QStringLiteral("PostgreSQL"), projectId);
        form.show();
        auto *lookup = static_cast<QComboBox *>(form.editorOf(filial));
        lookup->setCurrentIndex(lookup->findData(QStringLiteral("20")));
        auto *model = static_cast<QStandardItemModel *>(static_cast<QComboBox *>(form.editorOf(filiais))->model());
        ASSERT_EQ(model->rowCount(), 2);
        EXPECT_EQ(model->item(0)->checkState(), Qt::Checked);
        model->item(1)->setCheckState(Qt::Checked);
        sink.sink.clear();
        form.btnOk->click();
        EXPECT_EQ(lastMessage(), "Salvo com Sucesso.") << messages().join(u'\n').toStdString();
        EXPECT_EQ(stored(filial), QStringLiteral("20"));
        EXPECT_EQ(stored(filiais), QStringLiteral("10,20,30"));
    }
    {
        // Chosen empty on purpose, the required check speaks; the stored value stays.
        TfrmAuxFormVar form(window.get(), QStringLiteral("SQLite"), QStringLiteral("PostgreSQL"), projectId);
        form.show();
        static_cast<QComboBox *>(form.editorOf(filial))->setCurrentIndex(0);
        sink.sink.clear();
        form.btnOk->click();
        EXPECT_EQ(lastMessage(), "Campo [Filial] Obrigatório o Preenchimento.");
        EXPECT_EQ(stored(filial), QStringLiteral("20"));
    }
}

} // namespace
