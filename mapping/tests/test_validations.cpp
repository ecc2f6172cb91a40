// The validations register and the report of its runs, over SQLite sides and a real
// repository.

#include "mappingwindow.h"

#include "datamodule/sideconnections.h"
#include "frmanotacoestabelas.h"
#include "settings/configtable.h"
#include "testsupport/printqstring.h"
#include "toolkit/codeeditor.h"
#include "validations/frmcadvalidacoes.h"
#include "validations/validationsreport.h"

#include <QAction>
#include <QSqlTableModel>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Gives each test two SQLite file databases, one project variable and a replaced report shower. A
// report that a window opens is therefore appended to reports as plain text, and no modal dialog
// stops the test.
class ValidationsTest : public MappingWindowTest
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the inherited data, repository and projectId are
        // used further down.
        MappingWindowTest::SetUp();
        for (int side : {0, 1}) {
            const QString engine = QStringLiteral("SQLite");
            (side == 0 ? currentConnections().SourceEngineName : currentConnections().TargetEngineName) = engine;
            // The connection name is built from side, engine and an empty string. The
            // sideConnection calls below pass the same three values, so they must change together.
            // Here side 0 is the source and 1 the target.
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), sideConnectionName(side, engine, QString()));
            db.setDatabaseName(data.filePath(side == 0 ? QStringLiteral("origem.db") : QStringLiteral("destino.db")));
            ASSERT_TRUE(db.open());
        }
        QSqlDatabase source = sideConnection(0, QStringLiteral("SQLite"), QString());
        execSql(source, QStringLiteral("CREATE TABLE clientes (id INTEGER, nome TEXT, cidade TEXT)"));
        // Row 1 lies under the limit of 3 and must stay out of the report. Row 5 carries braces, a
        // backslash and a NULL, and row 7 has accented text.
        execSql(source, QStringLiteral("INSERT INTO clientes VALUES (1, 'Ana', 'Recife'), "
                                       "(5, 'chave {\\} aberta', NULL), (7, 'Zé', 'São Paulo')"));
        QSqlDatabase target = sideConnection(1, QStringLiteral("SQLite"), QString());
        execSql(target, QStringLiteral("CREATE TABLE pedidos (numero INTEGER, cliente INTEGER)"));
        execSql(target, QStringLiteral("INSERT INTO pedidos VALUES (10, 99)"));
        QSqlQuery q(repository);
        // The value is stored as the text '3', so a rule with id > @LIMITE runs as id > 3 and
        // finds rows 5 and 7.
        ASSERT_TRUE(q.prepare(QStringLiteral("INSERT INTO ZARN_VARIAVEIS (ZARN_VARIAVEIS_TIPO, ZARN_CONVERSAO_ID, "
                                             "ZARN_VARIAVEIS_VAR, ZARN_VARIAVEIS_TYPE, ZARN_VARIAVEIS_VALOR) "
                                             "VALUES (2, ?, 'LIMITE', 'I', '3')")));
        q.addBindValue(projectId);
        ASSERT_TRUE(q.exec()) << q.lastError().text().toStdString();
        // The shower is shared state that outlives the fixture, and this lambda holds the
        // fixture's pointer. TearDown has to replace it.
        validationsReportShower() = [this](TfrmAnotacoesTabelas &window) {
            reports << window.DbRichEditAnotacoesTabelas->toPlainText();
        };
    }

    void TearDown() override
    {
        // Puts a modal shower in place, so no later call reaches the reports list of a destroyed
        // fixture.
        validationsReportShower() = [](TfrmAnotacoesTabelas &window) { window.exec(); };
        MappingWindowTest::TearDown();
    }

    // A rule through the register's buttons, as a user types it.
    void addRule(TfrmCadValidacoes &window, const QString &description, int side, const QString &sql)
    {
        // The side counts from 1 here: 1 selects index 0, Origem, and 2 selects index 1. A failed
        // ASSERT leaves only this helper, which is why callers wrap it in ASSERT_NO_FATAL_FAILURE.
        window.btnNovo()->click();
        EXPECT_EQ(window.cbbTipoConexao->currentText(), QStringLiteral("Origem"));
        // A rule cannot be run while it is being edited; the button comes back once the save has
        // ended the editing.
        EXPECT_FALSE(window.btnValidacao->isEnabled());
        window.DBEdit1->setText(description);
        window.cbbTipoConexao->setCurrentIndex(side - 1);
        window.cxDBMemEditorSQLValid->setPlainText(sql);
        window.btnGravar()->click();
        ASSERT_FALSE(window.isEditing()) << messages().join(u'\n').toStdString();
        EXPECT_TRUE(window.btnValidacao->isEnabled());
    }

    // One entry for each report shown, in order of showing.
    QStringList reports;
};

} // namespace

TEST_F(ValidationsTest, SavingAsksForDescriptionAndSql)
{
    TfrmCadValidacoes window(nullptr, QStringLiteral("clientes"), QStringLiteral("pedidos"), projectId);
    // Drops earlier messages so that the list compared below holds just the two refusals.
    sink.sink.clear();
    window.btnNovo()->click();
    // With both fields empty only the description is asked for: the checks stop at the first one
    // that fails. The second save gets past it and meets the SQL check.
    window.btnGravar()->click();
    window.DBEdit1->setText(QStringLiteral("Sem SQL"));
    window.btnGravar()->click();
    EXPECT_EQ(messages(), (QStringList{QStringLiteral("Informe a Descrição da Ocorrência."),
                                       QStringLiteral("Informe o SQL para ser Gerado a Ocorrência.")}));
    EXPECT_TRUE(window.isEditing());

    // "Atual" with no row runs nothing: an empty report.
    window.btnCancelar()->click();
    window.Atual1->trigger();
    // This is a list with one empty string, not an empty list: the report window is still shown
    // once.
    EXPECT_EQ(reports, QStringList{QString()});
}

// Both layouts; a rule with a project variable, a failing rule whose three lines stand above
// the findings while the other rules still run, and a value with braces and a backslash.
TEST_F(ValidationsTest, ReportsEveryRuleInBothLayouts)
{
    TfrmCadValidacoes window(nullptr, QStringLiteral("clientes"), QStringLiteral("pedidos"), projectId);
    ASSERT_NO_FATAL_FAILURE(addRule(window, QStringLiteral("Clientes acima de {@LIMITE}"), 1,
                                    QStringLiteral("SELECT id, nome, cidade FROM clientes WHERE id > @LIMITE ORDER BY id")));
    // The failing rule stands between two good ones, so the findings of the third prove that the
    // run went on after the error.
    ASSERT_NO_FATAL_FAILURE(addRule(window, QStringLiteral("Tabela que falta"), 2,
                                    QStringLiteral("SELECT x FROM nao_existe")));
    ASSERT_NO_FATAL_FAILURE(addRule(window, QStringLiteral("Pedidos órfãos"), 2,
                                    QStringLiteral("SELECT numero, cliente FROM pedidos")));

    // Pictures for the record when the environment asks for them: the register and its report.
    const QByteArray shot = qgetenv("TOLVAREN_SCREENSHOT");
    if (!shot.isEmpty()) {
        window.show();
        QTest::qWait(200);
        window.grab().save(QString::fromLocal8Bit(shot));
        // This replaces the collecting shower, so it must append to reports itself or the size
        // check below would fail.
        validationsReportShower() = [this, shot](TfrmAnotacoesTabelas &report) {
            reports << report.DbRichEditAnotacoesTabelas->toPlainText();
            report.resize(760, 520);
            report.show();
            QTest::qWait(200);
            report.grab().save(QString::fromLocal8Bit(shot).replace(QStringLiteral(".png"), QStringLiteral("-report.png")));
        };
    }
    window.Geral1->trigger();
    ASSERT_EQ(reports.size(), 1);
    const QString rule(111, u'-');
    const QStringList lines = reports.first().split(u'\n');
    ASSERT_GE(lines.size(), 3);
    EXPECT_EQ(lines.mid(0, 2), (QStringList{QStringLiteral("Erro ao Executar SQL:"),
                                            QStringLiteral("SELECT x FROM nao_existe")}));
    const QString findings = lines.mid(3).join(u'\n');
    // The description keeps {@LIMITE} as typed, although the SQL had it replaced. A NULL prints as
    // nothing after the colon, and each closing line repeats the record's first column: 5, 7 and
    // 10.
    EXPECT_EQ(findings,
              QStringLiteral("Ocorrência: Clientes acima de {@LIMITE}\n"
                             "\nid : 5\nnome : chave {\\} aberta\ncidade : \n") + rule +
                  QStringLiteral(" Fim Registro (5) \n\nid : 7\nnome : Zé\ncidade : São Paulo\n") + rule +
                  QStringLiteral(" Fim Registro (7) \nOcorrência: Pedidos órfãos\n"
                                 "\nnumero : 10\ncliente : 99\n") + rule + QStringLiteral(" Fim Registro (10) \n"));
    // Only the table name is checked, because the wording of the message belongs to the database.
    EXPECT_TRUE(lines.value(2).contains(QStringLiteral("nao_existe"))) << lines.value(2).toStdString();

    // Side by side: the line breaks once the coded line passes 100 characters.
    SetConfigValue(QStringLiteral("DEFAULT_REGIST_VALID"), QStringLiteral("1"), repository);
    reports.clear();
    // Row 2 is the third rule. Atual1 runs the selected row alone, so neither the error block nor
    // the clients appear.
    window.cxGridPadrao()->setCurrentIndex(window.DsPadrao()->index(2, 0));
    window.Atual1->trigger();
    ASSERT_EQ(reports.size(), 1);
    // Each field is followed by two spaces. The two fields make 27 visible characters, far from
    // the limit, so they share one line.
    EXPECT_EQ(reports.first(), QStringLiteral("Ocorrência: Pedidos órfãos\n\nnumero : 10  cliente : 99  \n") + rule +
                                   QStringLiteral(" Fim Registro (10) \n"));
}
