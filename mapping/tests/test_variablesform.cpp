// The variables input form: the editors it builds from a project's entries, lookups on the
// source, the checks of "&Ok" and "&Fechar", the write-back in one transaction, and a typed
// text arriving unchanged in a query on every engine we have.

#include "variableswindowtest.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include "sql/variables.h"
#include "variables/frmauxformvar.h"

#include <gmock/gmock.h>

#include <QDateEdit>
#include <QGridLayout>
#include <QLabel>
#include <QStandardItemModel>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// The tests drive the form through its editors and buttons, then read the repository with SQL of
// their own, so a value the form only shows as saved does not pass for a stored one.
class VariablesFormTest : public VariablesWindowTest
{
protected:
    void SetUp() override
    {
        VariablesWindowTest::SetUp();
        // Drops what the base setup reported, so that lastMessage() and entries() in a test speak
        // only of the test's own steps.
        sink.sink.clear();
    }

    // A variable of the project, or a public one.
    int insertVariable(const QString &name, const QString &type, const QString &value, bool isPublic = false)
    {
        // The typed null stores no project, which makes the variable public. This method hides the
        // base one of the same name, so the call needs its qualifier.
        return VariablesWindowTest::insertVariable(name, type, value,
                                                   isPublic ? QVariant(QMetaType(QMetaType::Int)) : QVariant(projectId));
    }

    // The tests fill this by position, so the member order is part of how they read: {nome,
    // "Nome", 2, "S"} sets order 2 and required "S". Most members are strings, and swapping two of
    // them would still compile while moving values to the wrong column.
    struct Entry
    {
        int variable;
        QString label;
        int order;
        // "S" marks the label with an asterisk and makes "&Ok" refuse a blank value.
        QString required = QStringLiteral("N");
        // Null for an entry without a lookup; the entries that look something up on the source
        // pass 1.
        QVariant side = QVariant(QMetaType(QMetaType::Int));
        QString sql;
        QString field;
        // "S" turns the lookup's single choice into a combo with check boxes, whose value is the
        // checked keys joined by commas.
        QString multi = QStringLiteral("N");
        // "S" lists the tables of the side instead of running the entry's query.
        QString tables = QStringLiteral("N");
        // "N" keeps the entry out of the form altogether, label included.
        QString active = QStringLiteral("S");
    };
    void insertEntry(const Entry &e)
    {
        QSqlQuery q(repository);
        EXPECT_TRUE(q.prepare(QStringLiteral(
            "INSERT INTO ZARN_VARIAVEIS_FORM (ZARN_VARIAVEIS_ID, ZARN_VARIAVEIS_FORM_LABEL, ZARN_VARIAVEIS_FORM_TYPE_FIND, "
            "ZARN_VARIAVEIS_FORM_SQL_FIND, ZARN_VARIAVEIS_FORM_FIELD_GET, ZARN_VARIAVEIS_FORM_ORDEM, "
            "ZARN_VARIAVEIS_FORM_MULT_SELECT, ZARN_VARIAVEIS_FORM_ATIVO, ZARN_VARIAVEIS_FORM_REQUIRED, "
            "ZARN_VARIAVEIS_FORM_HINT, ZARN_VARIAVEIS_FORM_LIST_TABLES) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")));
        // The placeholders are positional, so this list follows the column list of the INSERT and
        // not the order of the struct: side, sql and field come before order here. The hint is
        // made from the label, so "Limite" gets "Dica Limite", which the tooltip check relies on.
        for (const QVariant &v : QVariantList{e.variable, e.label, e.side, e.sql, e.field, e.order, e.multi, e.active,
                                              e.required, QStringLiteral("Dica ") + e.label, e.tables})
            q.addBindValue(v);
        EXPECT_TRUE(q.exec()) << q.lastError().text().toStdString();
    }

    QString storedValue(int id)
    {
        // value(0) turns a missing row into an empty string instead of reading past the end of the
        // list.
        return sqlRows(repository, QStringLiteral("SELECT ZARN_VARIAVEIS_VALOR FROM ZARN_VARIAVEIS WHERE ZARN_VARIAVEIS_ID = ?"),
                       {id}, true)
            .value(0);
    }

    // The label texts of the form's rows, top to bottom.
    QStringList labels(TfrmAuxFormVar &form)
    {
        auto *grid = static_cast<QGridLayout *>(form.gridPanelVar->layout());
        QStringList out;
        // rowCount() can include rows with nothing in column 0, for which itemAtPosition() gives
        // null; those are skipped. The cast below takes for granted that column 0 holds labels
        // only.
        for (int row = 0; row < grid->rowCount(); ++row) {
            if (QLayoutItem *item = grid->itemAtPosition(row, 0))
                out << static_cast<QLabel *>(item->widget())->text();
        }
        return out;
    }
};

} // namespace

TEST_F(VariablesFormTest, EditorsFollowTheDesignedOrderKindsAndLookups)
{
    // An ASSERT inside the helper ends only the helper. This wrapper ends the test too, so the
    // form is not built on a source that never connected.
    ASSERT_NO_FATAL_FAILURE(connectSqliteSource(
        {QStringLiteral("CREATE TABLE filial (codigo INTEGER, nome TEXT)"),
         QStringLiteral("INSERT INTO filial VALUES (10, 'Centro'), (20, 'Norte'), (30, 'Sul')")}));
    const int nome = insertVariable(QStringLiteral("NOME"), QStringLiteral("C"), QStringLiteral("Ana"));
    // The only public variable here. The form must take it beside the project's own ones, and its
    // 7 is what the lookup of Filial puts in place of @LIMITE.
    const int limite = insertVariable(QStringLiteral("LIMITE"), QStringLiteral("I"), QStringLiteral("7"), true);
    // Dates are stored as text with the day first, so this is 5 March, not 3 May; the check of the
    // date editor below tells the two apart.
    const int inicio = insertVariable(QStringLiteral("DATA_INICIAL"), QStringLiteral("D"), QStringLiteral("05/03/2024"));
    const int taxa = insertVariable(QStringLiteral("TAXA"), QStringLiteral("N"), QStringLiteral("1,5"));
    const int consulta = insertVariable(QStringLiteral("CONSULTA"), QStringLiteral("S"), QStringLiteral("SELECT 1"));
    const int filial = insertVariable(QStringLiteral("FILIAL"), QStringLiteral("I"), QStringLiteral("20"));
    const int filiais = insertVariable(QStringLiteral("FILIAIS"), QStringLiteral("C"), QStringLiteral("10,20"));
    const int tabela = insertVariable(QStringLiteral("TABELA"), QStringLiteral("C"), QStringLiteral("filial"));
    const int falha = insertVariable(QStringLiteral("FALHA"), QStringLiteral("C"), QStringLiteral("x"));
    const int inativa = insertVariable(QStringLiteral("INATIVA"), QStringLiteral("C"), QStringLiteral("x"));
    // Inserted first but with order 2, while Limite comes second with order 1: the form can only
    // show them the right way round by sorting on the order column.
    insertEntry({nome, QStringLiteral("Nome"), 2, QStringLiteral("S")});
    insertEntry({limite, QStringLiteral("Limite"), 1});
    insertEntry({inicio, QStringLiteral("Início"), 3});
    insertEntry({taxa, QStringLiteral("Taxa"), 4});
    insertEntry({consulta, QStringLiteral("Consulta"), 5});
    // With @LIMITE as 7 the condition becomes codigo >= 7, which keeps 10, 20 and 30. The comment
    // ends at the line break, so the WHERE clause is a live part of the query.
    insertEntry({filial, QStringLiteral("Filial"), 6, QStringLiteral("N"), 1,
                 QStringLiteral("SELECT codigo, nome FROM filial -- as filiais\nWHERE codigo >= @LIMITE ORDER BY codigo"),
                 QStringLiteral("codigo")});
    // The key is the second column of the query and is named in upper case, so the form has to
    // find it by name, whatever its case or position.
    insertEntry({filiais, QStringLiteral("Filiais"), 7, QStringLiteral("N"), 1,
                 QStringLiteral("SELECT nome, codigo FROM filial ORDER BY codigo"), QStringLiteral("CODIGO"), QStringLiteral("S")});
    // This query would fail if it ran, as it names a column without a table. A filled combo
    // therefore shows that the table list did not come from it.
    insertEntry({tabela, QStringLiteral("Tabela"), 8, QStringLiteral("N"), 1, QStringLiteral("SELECT nada"), QString(),
                 QStringLiteral("N"), QStringLiteral("S")});
    insertEntry({falha, QStringLiteral("Falha"), 9, QStringLiteral("N"), 1, QStringLiteral("SELECT * FROM nao_existe"),
                 QStringLiteral("x")});
    insertEntry({inativa, QStringLiteral("Inativa"), 10, QStringLiteral("N"), {}, {}, {}, QStringLiteral("N"),
                 QStringLiteral("N"), QStringLiteral("N")});

    TfrmAuxFormVar form(window.get(), QStringLiteral("SQLite"), QStringLiteral("PostgreSQL"), projectId);
    form.show();
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Configurações Iniciais - Variáveis"));
    // Five blanks stand before an optional label; a required one has four, an asterisk and a
    // blank, which keeps the texts in line. The tenth entry is inactive and has no row.
    EXPECT_EQ(labels(form),
              (QStringList{QStringLiteral("     Limite: "), QStringLiteral("    * Nome: "), QStringLiteral("     Início: "),
                           QStringLiteral("     Taxa: "), QStringLiteral("     Consulta: "), QStringLiteral("     Filial: "),
                           QStringLiteral("     Filiais: "), QStringLiteral("     Tabela: "), QStringLiteral("     Falha: ")}));
    // CONSULTA and FALHA are left out because neither gets an editor; both are checked on their
    // own below.
    const QList<QPair<int, QString>> kinds{{limite, QStringLiteral("TDBSpinEditZarn")}, {nome, QStringLiteral("TDBEditZarn")},
                                           {inicio, QStringLiteral("TDBDateZarn")},     {taxa, QStringLiteral("TDBMaskEditZarn")},
                                           {filial, QStringLiteral("TLookupComboZarn")}, {filiais, QStringLiteral("CheckCombo")},
                                           {tabela, QStringLiteral("TComboBoxZarn")}};
    for (const auto &[id, kind] : kinds) {
        EXPECT_EQ(TfrmAuxFormVar::editorKind(form.editorOf(id)), kind) << kind.toStdString();
    }
    // A variable of type S keeps its label row but has no editor, so code that walks the entries
    // must expect null here.
    EXPECT_EQ(form.editorOf(consulta), nullptr);
    EXPECT_EQ(form.editorOf(limite)->toolTip(), QStringLiteral("Dica Limite"));
    EXPECT_EQ(static_cast<QDateEdit *>(form.editorOf(inicio))->date(), QDate(2024, 3, 5));

    // The lookup ran with @LIMITE replaced and its comment stripped, the stored value chosen.
    auto *lookup = static_cast<QComboBox *>(form.editorOf(filial));
    EXPECT_EQ(lookup->count(), 4); // the empty choice and 10, 20, 30
    EXPECT_EQ(lookup->currentData().toString(), QStringLiteral("20"));
    // The check combo starts with the stored items checked; its text is what is stored.
    auto *checks = static_cast<QComboBox *>(form.editorOf(filiais));
    auto *model = static_cast<QStandardItemModel *>(checks->model());
    // Fatal, because the item() calls below would give null pointers if rows were missing.
    ASSERT_EQ(model->rowCount(), 3);
    EXPECT_EQ(model->item(0)->text(), QStringLiteral("10 - Centro"));
    EXPECT_EQ(model->item(0)->checkState(), Qt::Checked);
    EXPECT_EQ(model->item(1)->checkState(), Qt::Checked);
    EXPECT_EQ(model->item(2)->checkState(), Qt::Unchecked);
    // Starting from the stored 10,20, taking 10 out and adding 30 must leave 20,30. The states are
    // set on the model, so the popup need not be open.
    model->item(0)->setCheckState(Qt::Unchecked);
    model->item(2)->setCheckState(Qt::Checked);
    EXPECT_EQ(form.value(filiais), QStringLiteral("20,30"));
    // The tables of the source side, whatever the query says.
    auto *tables = static_cast<QComboBox *>(form.editorOf(tabela));
    // findText() gives -1 for a missing text, and index 0 is the place of the empty choice, so a
    // real table sits at 1 or later.
    EXPECT_GE(tables->findText(QStringLiteral("filial")), 1);
    EXPECT_EQ(tables->currentText(), QStringLiteral("filial"));
    // A failing lookup shows its error where its editor would be; the rest works and saves.
    auto *error = form.findChild<QLabel *>(QStringLiteral("lblErro%1").arg(falha));
    ASSERT_NE(error, nullptr);
    EXPECT_THAT(error->text().toStdString(), ::testing::HasSubstr("nao_existe"));

    // Looks for the key kept as item data, not for the text the user sees.
    lookup->setCurrentIndex(lookup->findData(QStringLiteral("30")));
    form.btnOk->click();
    EXPECT_EQ(lastMessage(), "Salvo com Sucesso.") << messages().join(u'\n').toStdString();
    EXPECT_EQ(storedValue(filial), QStringLiteral("30"));
    EXPECT_EQ(storedValue(filiais), QStringLiteral("20,30"));
    // This variable and the next two had no editor to read from. Their old values must survive the
    // save; writing back a blank for a missing editor would wipe them.
    EXPECT_EQ(storedValue(consulta), QStringLiteral("SELECT 1"));
    EXPECT_EQ(storedValue(falha), QStringLiteral("x"));
    EXPECT_EQ(storedValue(inativa), QStringLiteral("x"));
}

// One form goes through all the refusals in turn. Each refused "&Ok" leaves the editors as they
// are, so the texts typed near the start reach the repository only with the last save. The sink is
// cleared before each later attempt to keep their messages apart.
TEST_F(VariablesFormTest, OkChecksEveryValueAndWritesAllOrNothing)
{
    const int nome = insertVariable(QStringLiteral("NOME"), QStringLiteral("C"), QString());
    const int cidade = insertVariable(QStringLiteral("CIDADE"), QStringLiteral("C"), QString());
    const int limite = insertVariable(QStringLiteral("LIMITE"), QStringLiteral("I"), QStringLiteral("7"));
    const int resultado = insertVariable(QStringLiteral("RESULTADO"), QStringLiteral("R"), QStringLiteral("r"));
    insertEntry({nome, QStringLiteral("Nome"), 1, QStringLiteral("S")});
    insertEntry({cidade, QStringLiteral("Cidade"), 2, QStringLiteral("S")});
    insertEntry({limite, QStringLiteral("Limite"), 3});
    insertEntry({resultado, QStringLiteral("Resultado"), 4});
    TfrmAuxFormVar form(window.get(), QStringLiteral("SQLite"), QStringLiteral("PostgreSQL"), projectId);
    form.show();

    // Two required fields blank: "&Ok" names the first, "&Fechar" both and asks.
    form.btnOk->click();
    EXPECT_EQ(lastMessage(), "Campo [Nome] Obrigatório o Preenchimento.");
    // The question is asked inside the click, so its answer has to be waiting beforehand. A "no"
    // leaves the form open.
    sink.sink.queueAnswer(false);
    form.btnFechar->click();
    EXPECT_EQ(messages().last(), QStringLiteral("O(s) Seguinte(s) Campo(s) são Obrigatório(s): \nNome\nCidade"));
    EXPECT_EQ(sink.sink.questions().last(), QStringLiteral("Deseja Realmente Cancelar?"));
    EXPECT_TRUE(form.isVisible());

    // A text in an integer variable never reaches the statements that use it.
    QTest::keyClicks(form.editorOf(nome), QStringLiteral("O'Brien \\"));
    static_cast<QLineEdit *>(form.editorOf(cidade))->insert(QStringLiteral("São Paulo"));
    auto *spin = static_cast<QSpinBox *>(form.editorOf(limite));
    // Typing then replaces the 7; without the selection the new digits would be added to it.
    spin->selectAll();
    QTest::keyClicks(spin, QStringLiteral("1; DELETE FROM t"));
    // The spin box takes only the keys that fit a number, so just the 1 is left of the typed text.
    EXPECT_EQ(form.value(limite), QStringLiteral("1"));
    // setValue() does not go through that key filter, so the whole text gets as far as the check
    // made by "&Ok".
    form.setValue(limite, QStringLiteral("1; DELETE FROM t"));
    sink.sink.clear();
    form.btnOk->click();
    EXPECT_THAT(lastMessage(), ::testing::HasSubstr("não contém um número inteiro"));
    // Nome held a valid text by now, yet it is not stored: every check comes before the first
    // write.
    EXPECT_EQ(storedValue(nome), QString());
    EXPECT_EQ(storedValue(limite), QStringLiteral("7"));

    // A value longer than the column is refused, never cut.
    form.setValue(limite, QStringLiteral("12"));
    // One character over the limit of 500, the smallest length that must be refused.
    form.setValue(resultado, QString(501, u'r'));
    sink.sink.clear();
    form.btnOk->click();
    EXPECT_EQ(lastMessage(), "Campo [Resultado] com mais de 500 caracteres.");
    EXPECT_EQ(storedValue(resultado), QStringLiteral("r"));

    // A write that fails on the last variable leaves none of them written.
    execSql(repository, QStringLiteral("CREATE EXCEPTION E_VALOR_RECUSADO 'valor recusado'"));
    // The trigger names the exception, which therefore has to exist first. It stops only the value
    // 'recusado', so the updates of the other variables succeed and only a rollback can leave Nome
    // empty and Limite at 7.
    execSql(repository, QStringLiteral("CREATE TRIGGER T_VALOR_RECUSADO FOR ZARN_VARIAVEIS BEFORE UPDATE AS BEGIN "
                                       "IF (NEW.ZARN_VARIAVEIS_VALOR = 'recusado') THEN EXCEPTION E_VALOR_RECUSADO; END"));
    form.setValue(resultado, QStringLiteral("recusado"));
    sink.sink.clear();
    form.btnOk->click();
    EXPECT_EQ(sink.sink.entries().value(0).kind, MessageSink::Kind::Error) << messages().join(u'\n').toStdString();
    EXPECT_TRUE(form.isVisible());
    EXPECT_EQ(storedValue(nome), QString());
    EXPECT_EQ(storedValue(limite), QStringLiteral("7"));

    // The trigger is still there but no longer matches. The blanks at both ends are trimmed on
    // saving, so "fim" is stored.
    form.setValue(resultado, QStringLiteral("  fim  "));
    sink.sink.clear();
    form.btnOk->click();
    EXPECT_EQ(lastMessage(), "Salvo com Sucesso.");
    EXPECT_EQ(form.result(), QDialog::Accepted);
    EXPECT_EQ(storedValue(nome), QStringLiteral("O'Brien \\"));
    EXPECT_EQ(storedValue(cidade), QStringLiteral("São Paulo"));
    EXPECT_EQ(storedValue(limite), QStringLiteral("12"));
    EXPECT_EQ(storedValue(resultado), QStringLiteral("fim"));

    // All required filled: "&Fechar" closes at once and writes nothing.
    TfrmAuxFormVar again(window.get(), QStringLiteral("SQLite"), QStringLiteral("PostgreSQL"), projectId);
    again.show();
    // An edit that was never saved: closing must drop it without a question, since only blank
    // required fields make "&Fechar" ask.
    static_cast<QLineEdit *>(again.editorOf(cidade))->setText(QStringLiteral("Recife"));
    sink.sink.clear();
    again.btnFechar->click();
    EXPECT_TRUE(sink.sink.entries().isEmpty());
    EXPECT_EQ(again.result(), QDialog::Rejected);
    EXPECT_EQ(storedValue(cidade), QStringLiteral("São Paulo"));
}

TEST_F(VariablesFormTest, NoEntriesWarnsAndTheSeamsOpenTheForm)
{
    TfrmAuxFormVar form(window.get(), QStringLiteral("SQLite"), QStringLiteral("PostgreSQL"), projectId);
    form.show();
    EXPECT_EQ(lastMessage(), "Não à configurações cadastradas para ser exibido no Form.");
    EXPECT_TRUE(form.isVisible());

    // Fatal, because calling an unset seam would throw.
    ASSERT_TRUE(desktopSeams().hasVariablesForm);
    EXPECT_FALSE(desktopSeams().hasVariablesForm(projectId));
    const int nome = insertVariable(QStringLiteral("NOME"), QStringLiteral("C"), QStringLiteral("a"));
    insertEntry({nome, QStringLiteral("Nome"), 1});
    EXPECT_TRUE(desktopSeams().hasVariablesForm(projectId));
    // Set up before the seam is called: that call comes back only once the modal form has closed,
    // so the handler is what fills and confirms it.
    whenModalShows([](QWidget *modal) {
        auto *shown = qobject_cast<TfrmAuxFormVar *>(modal);
        ASSERT_NE(shown, nullptr);
        ASSERT_EQ(shown->entries().size(), 1);
        // The handler captures nothing, so it takes the variable's id from the form's only entry.
        static_cast<QLineEdit *>(shown->editorOf(shown->entries()[0].variableId))->setText(QStringLiteral("b"));
        shown->btnOk->click();
    });
    desktopSeams().showVariablesForm(window.get(), projectId);
    EXPECT_EQ(storedValue(nome), QStringLiteral("b"));
}

// A text typed in the form arrives as it was typed in a query on each engine.
TEST_F(VariablesFormTest, ATypedTextArrivesExactlyOnEveryEngine)
{
    const int nome = insertVariable(QStringLiteral("NOME"), QStringLiteral("C"), QString());
    insertEntry({nome, QStringLiteral("Nome"), 1});
    // Characters that can break a literal: the quote that ends it, the backslash that MySQL reads
    // as an escape, the double quote, the comment dashes and a letter outside ASCII.
    const QString typed = QStringLiteral("O'Brien \\ \"x\" -- não");
    {
        TfrmAuxFormVar form(window.get(), QStringLiteral("SQLite"), QStringLiteral("PostgreSQL"), projectId);
        form.show();
        // Typed key by key; the accented letters have no key of their own.
        QTest::keyClicks(form.editorOf(nome), typed.left(typed.indexOf(u'ã')));
        static_cast<QLineEdit *>(form.editorOf(nome))->insert(typed.mid(typed.indexOf(u'ã')));
        form.btnOk->click();
        // Fatal, because without the saved value none of the comparisons below would mean
        // anything.
        ASSERT_EQ(lastMessage(), "Salvo com Sucesso.");
    }

    struct Side
    {
        QString engine;
        QSqlDatabase db;
        QString sql;
    };
    const QString plain = QStringLiteral("SELECT @NOME AS v");
    QList<Side> sides;
    // SQLite and Firebird work on files in the test's own directory and need no server.
    sides.append({QStringLiteral("SQLite"), openSqlite(data.filePath(QStringLiteral("e.db"))), plain});
    // A Firebird literal is a CHAR: the cast keeps its blanks from being added.
    sides.append({QStringLiteral("Firebird"), openFirebird(createFirebirdDatabase(data.path())),
                  QStringLiteral("SELECT CAST(@NOME AS VARCHAR(100)) FROM RDB$DATABASE")});
    const auto pg = postgresServer();
    const auto maria = mariadbServer();
    // Both checks stand before the optionals are dereferenced, which would be undefined for a
    // server that is not there.
    TOLVAREN_REQUIRE_SERVER(pg.has_value(), "PostgreSQL");
    TOLVAREN_REQUIRE_SERVER(maria.has_value(), "MariaDB");
    sides.append({QStringLiteral("PostgreSQL"), openPostgres(*pg), plain});
    sides.append({QStringLiteral("MySQL"), openMariaDb(*maria), plain});
    for (Side &side : sides) {
        // Reads the value from the repository and writes it into the query as a literal for the
        // named engine. One stored text thus gives a differently quoted statement per engine, and
        // each must return the same single row.
        const QString sql = ReplaceVariables(side.sql, projectId, repository, {},
                                             SqlTextTarget{side.engine});
        EXPECT_EQ(sqlRows(side.db, sql, {}, true), QStringList{typed}) << side.engine.toStdString() << ": " << sql.toStdString();
        removeConnection(side.db);
    }
}
