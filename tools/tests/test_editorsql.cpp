// "Editor SQL", driven through its widgets over an SQLite source and a MariaDB target: the
// saved queries as tabs, each running on its side on a worker and keeping its own result,
// the names, the renames, the count and the history.

#include "toolsfixture.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include "base/frmcomum.h"
#include "frmauxeditorsql.h"
#include "frmeditorsql.h"
#include "memtable/memtable.h"
#include "toolkit/codeeditor.h"
#include "toolkit/datagrid.h"

#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGuiApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableView>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Builds an SQLite source and a MariaDB target with known rows for a test, opens the SQL window
// over them and checks what a user would see against what the repository holds. A test opens the
// window, adds tabs with its buttons, and runs statements through execute(), which returns once
// the worker is done. Results are then read back three ways: shown() reads the grid, tabs() the
// captions, and history() or sqlRows() the repository. The text comparison is replaced by a
// recorder that fills a list shared through the fixture. The base set-up has to run first, and the
// window must be destroyed before its final saved state is read.
class EditorSqlTest : public ToolsTest
{
protected:
    // Without a MariaDB server this returns before either side is built, so a test must call
    // TOLVAREN_REQUIRE_SERVER before it opens the window or touches the data.
    void SetUp() override
    {
        ToolsTest::SetUp();
        if (!mariadbServer())
            return;
        // The source: an SQLite file; the target: a MariaDB database of the test's own.
        sqlitePath = data.filePath(QStringLiteral("origem editor.db"));
        // The file is filled over a connection of its own, which is removed before the
        // application's source connection opens the same path.
        QSqlDatabase s = openSqlite(sqlitePath);
        execSql(s, QStringLiteral("CREATE TABLE clientes (id INTEGER, nome TEXT)"));
        // The doubled quote is SQL escaping, so the third name is stored as O'Brien. It and João
        // give the export test a quote and an accented letter to look for.
        execSql(s, QStringLiteral("INSERT INTO clientes VALUES (1, 'Ana'), (2, 'João'), (3, 'O''Brien')"));
        removeConnection(s);
        ConnectionArguments arguments;
        arguments.kind = tcSQLite;
        arguments.database = sqlitePath;
        // The engine name set here is the one passed to sideConnectionName() below. Side 0 is the
        // source and side 1, used for MariaDB, the target.
        currentConnections().SourceEngineName = QStringLiteral("SQLite");
        openDescribedConnection(describeConnection(arguments), sideConnectionName(0, QStringLiteral("SQLite"), QString()));
        target = connectMariaDb(1);
        // DECIMAL(20,8) leaves 12 digits before the point and 8 after. 12345678901.12345678 has 19
        // significant digits, more than a double can hold, and 0.00000001 would turn into exponent
        // notation if printed as a double by default. A grid that passes these values through
        // floating point would therefore fail the comparison. The NULL label covers the empty
        // cell.
        execSql(target, QStringLiteral("CREATE TABLE `Números` (valor DECIMAL(20,8), rotulo VARCHAR(20))"));
        execSql(target, QStringLiteral("INSERT INTO `Números` VALUES (0.00000001, 'mínimo'), (12345678901.12345678, NULL)"));
        // Stands in for the comparison window: one call appends four strings, the two texts and
        // then their two names, so the order in the expected list is fixed here.
        desktopSeams().showTextCompare = [this](QWidget *, const QString &first, const QString &second,
                                                const QString &firstName, const QString &secondName) {
            compared << first << second << firstName << secondName;
        };
    }

    // The target's table and engine come first in their pairs, the source's second. The caller
    // owns the window, so a test decides when it closes. The exposure check is an EXPECT because a
    // gtest ASSERT cannot be used in a function that returns a value.
    std::unique_ptr<TfrmAuxEditorSQL> open()
    {
        auto window = std::make_unique<TfrmAuxEditorSQL>(nullptr, QStringLiteral("Números"), QStringLiteral("clientes"),
                                                         QStringLiteral("MySQL"), QStringLiteral("SQLite"), projectId);
        window->GetOpenAllSqlEditor(QStringLiteral("Sql_"));
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    QStringList tabs(TfrmAuxEditorSQL &window) const
    {
        QStringList out;
        for (int i = 0; i < window.pgEditores->count(); ++i)
            out << window.pgEditores->tabText(i);
        return out;
    }
    // The grid's rows as the user reads them.
    static QStringList shown(TfrmEditorSQL *editor)
    {
        // The view may have no model before a result exists; the loop condition tests for that,
        // and the list then comes back empty.
        QAbstractItemModel *model = editor->gridResult->view()->model();
        QStringList out;
        for (int row = 0; model && row < model->rowCount(); ++row) {
            QStringList cells;
            // The display text is read, not the raw value, and a NULL becomes an empty string: the
            // row (12345678901.12345678, NULL) reads "12345678901.12345678|", with nothing after
            // the bar.
            for (int column = 0; column < model->columnCount(); ++column)
                cells << model->index(row, column).data().toString();
            out << cells.join(u'|');
        }
        return out;
    }
    // The ASSERT here leaves just this helper, not the test that called it. Callers wrap it in
    // ASSERT_NO_FATAL_FAILURE so that a run that never ends also ends the test.
    void execute(TfrmEditorSQL *editor, const QString &text)
    {
        editor->memSQL->setText(text);
        editor->btnExecutar->click();
        // The end of the run is the condition, not its success, so a statement that fails also
        // comes back from here and its error can be checked.
        ASSERT_TRUE(waitUntil([&] { return !editor->isRunning(); }, 60000));
    }
    // Ordered by id, so the oldest entry comes first, the reverse of the order in the history
    // grid.
    QStringList history(int id)
    {
        return sqlRows(repository,
                       QStringLiteral("SELECT ZARN_SQL_EDITOR_LOG_SQL FROM ZARN_SQL_EDITOR_LOG WHERE ZARN_SQL_EDITOR_ID = ? "
                                      "ORDER BY ZARN_SQL_EDITOR_LOG_ID"),
                       {id});
    }

    TempDir data;
    QString sqlitePath;
    QSqlDatabase target;
    QStringList compared;
};

} // namespace

TEST_F(EditorSqlTest, TwoTabsRunOnTheirOwnSidesAndEachKeepsItsOwnResult)
{
    TOLVAREN_REQUIRE_SERVER(mariadbServer(), "MariaDB");
    auto window = open();
    EXPECT_EQ(window->pgEditores->count(), 0) << "a project without queries";

    window->btnNovo->click();
    window->btnNovo->click();
    EXPECT_EQ(tabs(*window), (QStringList{QStringLiteral("Editor 1"), QStringLiteral("Editor 2")}));
    // The rows are read while the window is still open, which shows that the button stores a query
    // at once. Type 1 is the source side, the one a new tab starts on.
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT ZARN_SQL_EDITOR_NAME, ZARN_SQL_EDITOR_TYPE_FIND FROM ZARN_SQL_EDITOR "
                                                 "WHERE ZARN_CONVERSAO_ID = ? ORDER BY ZARN_SQL_EDITOR_ID"),
                      {projectId}),
              (QStringList{QStringLiteral("Editor 1|1"), QStringLiteral("Editor 2|1")}));

    TfrmEditorSQL *first = window->editor(0);
    TfrmEditorSQL *second = window->editor(1);
    ASSERT_TRUE(first && second);
    // The prefix is 23 characters long and ends in the "Sql_" that open() handed over; what
    // follows it is not compared.
    EXPECT_EQ(first->objectName().left(23), QStringLiteral("frmSQLEditorToUser_Sql_"));
    // The table has three rows, so a limit of 2 must drop O'Brien.
    first->spnPrimeiros->setValue(2);
    ASSERT_NO_FATAL_FAILURE(execute(first, QStringLiteral("SELECT id, nome FROM clientes ORDER BY id")));
    EXPECT_EQ(shown(first), (QStringList{QStringLiteral("1|Ana"), QStringLiteral("2|João")})) << "only the first rows";
    EXPECT_EQ(first->pgEditor->currentWidget(), first->tbsResult);
    EXPECT_TRUE(window->MemoTipoCampo->toPlainText().contains(QStringLiteral("NOME")) ||
                window->MemoTipoCampo->toPlainText().contains(QStringLiteral("nome")))
        << window->MemoTipoCampo->toPlainText().toStdString();

    window->pgEditores->setCurrentIndex(1);
    // The index is looked up by caption, so the order of the list does not matter. The choice has
    // to come before the run: `Números` exists on the target alone, and a run on the default
    // source side would give an error instead of rows.
    second->cbbTipo->setCurrentIndex(second->cbbTipo->findText(QStringLiteral("Destino")));
    ASSERT_NO_FATAL_FAILURE(execute(second, QStringLiteral("SELECT valor, rotulo FROM `Números` ORDER BY valor")));
    EXPECT_EQ(shown(second), (QStringList{QStringLiteral("0.00000001|mínimo"), QStringLiteral("12345678901.12345678|")}))
        << window->MemoLogErros->toPlainText().toStdString();

    // The first tab still shows its own rows.
    window->pgEditores->setCurrentIndex(0);
    EXPECT_EQ(shown(first), (QStringList{QStringLiteral("1|Ana"), QStringLiteral("2|João")}));
    // "Atualizar" reads again with the new limit; the count counts every row.
    first->spnPrimeiros->setValue(10);
    // The text is not set again, so the button has to reuse the statement of the last run. With
    // the limit at 10, all three rows fit.
    first->btnAtualizar->click();
    ASSERT_TRUE(waitUntil([&] { return !first->isRunning(); }));
    EXPECT_EQ(shown(first).size(), 3);
    first->btnCount->click();
    ASSERT_TRUE(waitUntil([&] { return !first->isRunning(); }));
    // The total is shown as the button's own caption.
    EXPECT_EQ(first->btnCount->text(), QStringLiteral("3 Records"));

    // An error goes to "Mensagens" and the other tab keeps its rows.
    ASSERT_NO_FATAL_FAILURE(execute(first, QStringLiteral("SELECT * FROM tabela_que_nao_existe")));
    EXPECT_TRUE(window->MemoLogErros->toPlainText().contains(QStringLiteral("tabela_que_nao_existe")))
        << window->MemoLogErros->toPlainText().toStdString();
    EXPECT_EQ(shown(second).size(), 2);

    // The side and the text are kept for the next opening.
    window.reset();
    // The first tab's last statement failed and is stored all the same. Its side is still 1, while
    // the second tab's is 2 after "Destino" was chosen.
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT ZARN_SQL_EDITOR_TYPE_FIND, ZARN_SQL_EDITOR_SQL FROM ZARN_SQL_EDITOR "
                                                 "WHERE ZARN_CONVERSAO_ID = ? ORDER BY ZARN_SQL_EDITOR_ID"),
                      {projectId}),
              (QStringList{QStringLiteral("1|SELECT * FROM tabela_que_nao_existe"),
                           QStringLiteral("2|SELECT valor, rotulo FROM `Números` ORDER BY valor")}));
}

TEST_F(EditorSqlTest, NamesRenamesAndHistory)
{
    TOLVAREN_REQUIRE_SERVER(mariadbServer(), "MariaDB");
    auto window = open();
    window->btnNovo->click();
    window->btnNovo->click();

    // Deleting Editor 1 and adding one names it after the count again.
    window->pgEditores->setCurrentIndex(0);
    // The answer is queued before the click, because the question is asked while the click is
    // being handled.
    sink.sink.queueAnswer(true);
    window->btnExcluir->click();
    window->btnNovo->click();
    // One tab is left after the deletion, so the new one is named from 1 + 1 and becomes a second
    // "Editor 2". Captions may repeat; a query is told apart by its id.
    EXPECT_EQ(tabs(*window), (QStringList{QStringLiteral("Editor 2"), QStringLiteral("Editor 2")}));

    // Renames: cancelled or empty change nothing; a refused one leaves the caption; a good
    // one changes both.
    window->pgEditores->setCurrentIndex(0);
    // A null string plays the cancelled dialog; the three spaces further down play a name that is
    // empty once trimmed.
    sink.sink.queueInput(QString());
    window->RenameQuery();
    sink.sink.queueInput(QStringLiteral("   "));
    window->RenameQuery();
    EXPECT_EQ(window->pgEditores->tabText(0), QStringLiteral("Editor 2"));
    execSql(repository, QStringLiteral("CREATE EXCEPTION E_EDITOR_BLOQ 'nome recusado'"));
    // The trigger raises its exception for the name 'Proibido' alone, so other updates of the
    // table, such as the later rename and the saving of texts, still pass.
    execSql(repository, QStringLiteral("CREATE TRIGGER T_EDITOR_BLOQ FOR ZARN_SQL_EDITOR BEFORE UPDATE AS BEGIN "
                                       "IF (NEW.ZARN_SQL_EDITOR_NAME = 'Proibido') THEN EXCEPTION E_EDITOR_BLOQ; END"));
    // Earlier messages are dropped so that the count of one below belongs to the refused rename.
    sink.sink.clear();
    sink.sink.queueInput(QStringLiteral("Proibido"));
    window->RenameQuery();
    EXPECT_EQ(window->pgEditores->tabText(0), QStringLiteral("Editor 2"));
    EXPECT_EQ(messages().size(), 1);
    sink.sink.queueInput(QStringLiteral("Relatório de Clientes"));
    window->RenameQuery();
    EXPECT_EQ(window->pgEditores->tabText(0), QStringLiteral("Relatório de Clientes"));

    // History: the first run stores the text (nothing stored before); an unchanged run writes
    // nothing; a run after an edit keeps the text stored before it.
    TfrmEditorSQL *editor = window->editor(0);
    ASSERT_NO_FATAL_FAILURE(execute(editor, QStringLiteral("SELECT nome FROM clientes")));
    EXPECT_TRUE(history(editor->FSQLEditorId).isEmpty());
    // Clicked directly instead of through execute(), so the editor's text is not touched between
    // the two runs.
    editor->btnExecutar->click();
    ASSERT_TRUE(waitUntil([&] { return !editor->isRunning(); }));
    EXPECT_TRUE(history(editor->FSQLEditorId).isEmpty());
    ASSERT_NO_FATAL_FAILURE(execute(editor, QStringLiteral("SELECT id FROM clientes")));
    EXPECT_EQ(history(editor->FSQLEditorId), QStringList{QStringLiteral("SELECT nome FROM clientes")});
    // The previous text goes into the history, not the new one. After this fourth run the log
    // holds "SELECT nome" and "SELECT id", while "SELECT id, nome" is the query's current text and
    // appears in no history row.
    ASSERT_NO_FATAL_FAILURE(execute(editor, QStringLiteral("SELECT id, nome FROM clientes")));

    // Two versions compared, newest first.
    editor->pgEditor->setCurrentWidget(editor->tbsHistorico);
    QTableView *grid = editor->gridHistorico->view();
    ASSERT_EQ(grid->model()->rowCount(), 2);
    // One selected row is too few: the comparison answers with a message and the recorder stays
    // empty.
    grid->selectRow(0);
    sink.sink.clear();
    editor->CompareHistory();
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Selecione somente 2 Registros para fazer o Compare")});
    // The grid holds exactly two rows, so selecting all of them meets the rule of two.
    grid->selectAll();
    editor->CompareHistory();
    // The row on top, the later text, is passed first and named "SQL 1".
    EXPECT_EQ(compared, (QStringList{QStringLiteral("SELECT id FROM clientes"), QStringLiteral("SELECT nome FROM clientes"),
                                     QStringLiteral("SQL 1"), QStringLiteral("SQL 2")}));
}

TEST_F(EditorSqlTest, TheQueryEditorsPopupOffersItsCommandsAndTheStandardEditEntries)
{
    TOLVAREN_REQUIRE_SERVER(mariadbServer(), "MariaDB");
    auto window = open();
    window->btnNovo->click();
    TfrmEditorSQL *editor = window->editor(0);
    ASSERT_TRUE(editor);
    editor->memSQL->setText(QStringLiteral("SELECT id FROM clientes"));
    // Emptied first, so that the text checked at the end can only have come from the menu's copy.
    QGuiApplication::clipboard()->clear();
    // Selecting comes before copying because a copy takes the selection. An empty string in the
    // list stands for a separator.
    EXPECT_EQ(rightClickMenu(editor->memSQL->viewport(), clickEntry(QStringLiteral("Selecionar Tudo"))),
              (QStringList{"Executar Script", "Gravar SQL", "Localizar", "Substituir", "Converte Caracter",
                           "Variáveis de Entrada", "", "Recortar", "Copiar", "Colar", "", "Selecionar Tudo"}));
    rightClickMenu(editor->memSQL->viewport(), clickEntry(QStringLiteral("Copiar")));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("SELECT id FROM clientes"));
}

TEST_F(EditorSqlTest, EachResultGridsPopupExportsItsOwnRowsAndListsTheFieldsOfItsSide)
{
    TOLVAREN_REQUIRE_SERVER(mariadbServer(), "MariaDB");
    auto window = open();
    window->btnNovo->click();
    window->btnNovo->click();
    TfrmEditorSQL *first = window->editor(0);
    TfrmEditorSQL *second = window->editor(1);
    ASSERT_TRUE(first && second);
    ASSERT_NO_FATAL_FAILURE(execute(first, QStringLiteral("SELECT id, nome FROM clientes ORDER BY id")));
    window->pgEditores->setCurrentIndex(1);
    second->cbbTipo->setCurrentIndex(second->cbbTipo->findText(QStringLiteral("Destino")));
    ASSERT_NO_FATAL_FAILURE(execute(second, QStringLiteral("SELECT valor, rotulo FROM `Números` ORDER BY valor")));

    QStringList opened;
    QList<QStringList> listed;
    for (TfrmEditorSQL *editor : {first, second}) {
        // The object name keeps the two exports in separate files, and the kind becomes the
        // extension, as in TXT to ".txt". The editor is captured by value because the loop
        // variable is gone when the menu calls this later.
        editor->comum().chooseExportFile = [&, editor](const QString &kind) {
            return data.filePath(editor->objectName() + QLatin1Char('.') + kind.toLower());
        };
        // The path is noted instead of the file being opened, which also gives the order of the
        // exports: the first tab's, then the second's.
        editor->comum().openFile = [&](const QString &path) { opened << path; };
        editor->comum().showOccurrences = [&](const QString &, const QStringList &lines) { listed << lines; };
    }
    // The ampersands mark shortcut letters and belong to the caption, so an entry must be looked
    // up with them.
    const QStringList entries{"Exportar para &XML", "Exportar para &HTML", "Exportar para &TXT",
                              "Exportar para &XLS", "", "Mostar Tipo &Campos", "Ajustar Campos"};
    // Opened twice: the entries are there once.
    window->pgEditores->setCurrentIndex(0);
    // This opening picks nothing. The next one must return the same list, which fails if entries
    // are appended whenever the menu opens.
    EXPECT_EQ(rightClickMenu(first->gridResult->view()->viewport()), entries);
    EXPECT_EQ(rightClickMenu(first->gridResult->view()->viewport(), clickEntry(QStringLiteral("Exportar para &TXT"))),
              entries);
    window->pgEditores->setCurrentIndex(1);
    rightClickMenu(second->gridResult->view()->viewport(), clickEntry(QStringLiteral("Exportar para &TXT")));
    // Fatal, because the two paths are read by index further down.
    ASSERT_EQ(opened.size(), 2);
    // A file that cannot be opened gives an empty string, and the contains checks on it then fail.
    const auto text = [](const QString &path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    const QString firstRows = text(opened.at(0));
    const QString secondRows = text(opened.at(1));
    EXPECT_TRUE(firstRows.contains(QStringLiteral("João")) && firstRows.contains(QStringLiteral("O'Brien")))
        << firstRows.toStdString();
    EXPECT_FALSE(firstRows.contains(QStringLiteral("mínimo"))) << "each grid exports its own result";
    EXPECT_TRUE(secondRows.contains(QStringLiteral("mínimo")) && secondRows.contains(QStringLiteral("12345678901.12345678")))
        << secondRows.toStdString();

    // The field list follows the tab's side and text.
    rightClickMenu(second->gridResult->view()->viewport(), clickEntry(QStringLiteral("Mostar Tipo &Campos")));
    // The list is asked for once, from the second tab, so its title must name the target. A
    // heading for the source would mean the side was taken from another tab.
    ASSERT_EQ(listed.size(), 1);
    EXPECT_EQ(listed.first().value(0), QStringLiteral("Campos Tabela Destino..."));
    EXPECT_TRUE(listed.first().join(u'\n').contains(QStringLiteral("rotulo"), Qt::CaseInsensitive))
        << listed.first().join(u'\n').toStdString();
}
