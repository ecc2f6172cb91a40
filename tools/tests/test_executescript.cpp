// "Executar Script", driven through its widgets: stored scripts with their states, a real
// mariadb-dump run on MariaDB on a worker, and the save that keeps everything on a failure.

#include "toolsfixture.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include "frmexecutescript.h"
#include "memtable/memtable.h"
#include "toolkit/codeeditor.h"

#include <QComboBox>
#include <QFile>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTreeWidget>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// Drives the script window and compares three views of the same scripts: the window's in-memory
// table, its tree and the repository. A script's row carries a state, N while new, S once stored
// and E when deleted, and states() reads it while stored() reads the repository. Editing, renaming
// and deleting stay in the window until the save button writes them together. Runs go to a worker,
// so a test clicks, waits for isRunning() to turn false and then reads the log. Names and
// confirmations have to be queued in the sink before the action that asks for them.
class ExecuteScriptTest : public ToolsTest
{
protected:
    // The window reads the project's stored scripts, so opening a second one shows what the first
    // has saved. In "window = open()" the new window is built before the old one is destroyed.
    std::unique_ptr<TfrmExecuteScript> open()
    {
        auto window = std::make_unique<TfrmExecuteScript>(nullptr, QStringLiteral("CLIENTES"), QStringLiteral("ORIGEM"),
                                                          currentConnections().TargetEngineName,
                                                          currentConnections().SourceEngineName, projectId);
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        return window;
    }
    QStringList states(TfrmExecuteScript &window)
    {
        QStringList out;
        // This is a reference to the window's own table, so the walk moves its cursor and leaves
        // it past the last row.
        TMemTable &rows = window.cdsScript();
        for (rows.First(); !rows.Eof(); rows.Next())
            out << rows.FieldValue(QStringLiteral("SCRIPT_NAME")).toString() + QLatin1Char(':') +
                       rows.FieldValue(QStringLiteral("EXIST")).toString();
        return out;
    }
    // Sorted by name, with a NULL column written as "<null>": a script without a side reads "A
    // Guardado|<null>|SELECT 1".
    QStringList stored()
    {
        return sqlRows(repository,
                       QStringLiteral("SELECT ZARN_EXEC_SCRIPT_NAME, ZARN_EXEC_SCRIPT_TYPE_CONECT, "
                                      "ZARN_EXEC_SCRIPT_SQL FROM ZARN_EXEC_SCRIPT WHERE ZARN_CONVERSAO_ID = ? "
                                      "ORDER BY ZARN_EXEC_SCRIPT_NAME"),
                       {projectId});
    }
    void newScript(TfrmExecuteScript &window, const QString &name)
    {
        // NewScript() asks for the name while it runs, so the input has to be waiting already.
        sink.sink.queueInput(name);
        window.NewScript();
    }
};

QString dumpFixture()
{
    // TOLVAREN_SOURCE_DIR must hold the root of the sources. If the file cannot be opened the
    // failure is recorded and an empty text is returned, since a function with a return value
    // cannot use ASSERT.
    QFile file(qEnvironmentVariable("TOLVAREN_SOURCE_DIR") + QStringLiteral("/core/tests/data/dumps/mariadb-routines.sql"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

TEST_F(ExecuteScriptTest, AStoredDumpRunsOnMariaDbOnAWorkerAndItsRowGoesNewStoredDeleted)
{
    TOLVAREN_REQUIRE_SERVER(mariadbServer(), "MariaDB");
    // Side 1 is the target. The handle is kept to look at the table after the script has run.
    QSqlDatabase target = connectMariaDb(1);
    ASSERT_TRUE(target.isOpen());
    auto window = open();
    EXPECT_TRUE(window->pnlEditor->isHidden()) << "no script yet";

    newScript(*window, QStringLiteral("Carga Ação"));
    EXPECT_EQ(sink.sink.questions(), QStringList{QStringLiteral("Nome Script:")});
    EXPECT_FALSE(window->pnlEditor->isHidden());
    EXPECT_EQ(states(*window), QStringList{QStringLiteral("Carga Ação:N")});

    // Without a side the run asks for one first.
    window->EditorScript->setText(dumpFixture());
    window->btnExecutar->click();
    // No confirmation was queued: the missing side is reported before the run gets as far as
    // asking.
    EXPECT_EQ(messages(), QStringList{QStringLiteral("Selecione o tipo base [Origem/Destino] para executar o Script.")});

    window->cbbOrigemDest->setCurrentIndex(window->cbbOrigemDest->findText(QStringLiteral("Destino")));
    sink.sink.clear();
    sink.sink.queueAnswer(true); // "Confirma a Execução do Script?"
    window->btnExecutar->click();
    // The button is still disabled when the click returns, so the click has started the run
    // without waiting for its end.
    EXPECT_FALSE(window->btnExecutar->isEnabled()) << "one run at a time";
    EXPECT_FALSE(window->pnlLog->isHidden());
    ASSERT_TRUE(waitUntil([&] { return !window->isRunning(); }, 120000));
    const QString log = window->MemoOcorrencia->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Script Executado com Sucesso... Carga Ação"))) << log.toStdString();
    EXPECT_LT(log.indexOf(QStringLiteral("Data/Hora Início Execução Script")), log.indexOf(QStringLiteral("Executando Script:")))
        << "lines in the order they were written";
    // The values test how the dump is split and sent: the semicolon in "ponto; e vírgula" must not
    // end the statement, the quotes must survive their escaping, and the emoji needs four bytes in
    // UTF-8.
    EXPECT_EQ(sqlRows(target, QStringLiteral("SELECT id, nome FROM `Clientes Ação` ORDER BY id")),
              (QStringList{QStringLiteral("1|O'Brien"), QStringLiteral("2|ponto; e vírgula"),
                           QStringLiteral("3|José \"Zé\" Müller"), QStringLiteral("4|emoji 😀")}));

    // The repository keeps texts in Latin-1: the dump's emoji cannot be stored, which is said,
    // and nothing typed is lost.
    sink.sink.clear();
    window->btnSalvarSair->click();
    EXPECT_FALSE(window->isHidden());
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Ocorreu o Seguinte erro ao Gravar Script: ")));
    // The row keeps its N because it never reached the repository; had it become S, the next save
    // would not treat it as new.
    EXPECT_EQ(states(*window), QStringList{QStringLiteral("Carga Ação:N")});
    EXPECT_TRUE(stored().isEmpty());
    EXPECT_TRUE(window->EditorScript->plainText().contains(QStringLiteral("😀")));

    // Saved without it: new becomes stored, with its side and text.
    window->EditorScript->setText(window->EditorScript->plainText().replace(QStringLiteral("😀"), QStringLiteral(":-)")));
    sink.sink.clear();
    window->btnSalvarSair->click();
    EXPECT_EQ(window->result(), QDialog::Accepted) << messages().join(u'\n').toStdString();
    // The dialog is closed but its object still exists, so its table can be read after the save.
    EXPECT_EQ(states(*window), QStringList{QStringLiteral("Carga Ação:S")});
    const QStringList rows = stored();
    ASSERT_EQ(rows.size(), 1);
    // Side 2 is "Destino", the same code the reopened window turns back into that caption. The
    // text is compared by its opening characters because the dump is long.
    EXPECT_TRUE(rows.first().startsWith(QStringLiteral("Carga Ação|2|/*M!999999"))) << rows.first().toStdString();

    // Opened again it reads the stored row; deleted and saved, the row goes.
    window = open();
    EXPECT_EQ(states(*window), QStringList{QStringLiteral("Carga Ação:S")});
    EXPECT_EQ(window->cbbOrigemDest->currentText(), QStringLiteral("Destino"));
    sink.sink.clear();
    sink.sink.queueAnswer(true); // "Confirma a exclusão do Script selecionado?"
    window->DeleteScript();
    // Deleting takes the script off the tree but leaves its row in the table, marked E. The save
    // needs that row to know what to delete from the repository.
    EXPECT_EQ(states(*window), QStringList{QStringLiteral("Carga Ação:E")});
    EXPECT_EQ(window->twListScript->topLevelItemCount(), 0);
    window->btnSalvarSair->click();
    EXPECT_TRUE(stored().isEmpty());
}

// No script is run here, so this test does not ask for a MariaDB server.
TEST_F(ExecuteScriptTest, ASaveThatFailsStopsThereKeepsEveryRowAndTheWindowOpen)
{
    auto window = open();
    // Nothing to save: nothing written and the window stays.
    window->btnSalvarSair->click();
    EXPECT_FALSE(window->isHidden());

    // GEN_ID moves the generator on as it hands out the id, so scripts added later cannot get the
    // same one. The side is left out and is therefore null.
    execSql(repository, QStringLiteral("INSERT INTO ZARN_EXEC_SCRIPT (ZARN_EXEC_SCRIPT_ID, ZARN_CONVERSAO_ID, "
                                       "ZARN_EXEC_SCRIPT_NAME, ZARN_EXEC_SCRIPT_SQL) VALUES (GEN_ID(GEN_ZARN_EXEC_SCRIPT_ID, 1), %1, "
                                       "'A Guardado', 'SELECT 1')")
                            .arg(projectId));
    execSql(repository, QStringLiteral("CREATE EXCEPTION E_SCRIPT_BLOQ 'nome recusado'"));
    // The trigger refuses one name and acts on inserts only. The update of 'A Guardado' and the
    // insert of 'C Depois' would both succeed by themselves, so their absence afterwards is due to
    // the save as a whole.
    execSql(repository, QStringLiteral("CREATE TRIGGER T_SCRIPT_BLOQ FOR ZARN_EXEC_SCRIPT BEFORE INSERT AS BEGIN "
                                       "IF (NEW.ZARN_EXEC_SCRIPT_NAME = 'B Falha') THEN EXCEPTION E_SCRIPT_BLOQ; END"));
    window = open();
    ASSERT_EQ(window->twListScript->topLevelItemCount(), 1);
    EXPECT_EQ(window->cbbOrigemDest->currentIndex(), -1) << "a stored null side shows none";
    // This text belongs to 'A Guardado', the script selected on opening. It is set before the new
    // scripts are added because a new script takes over the editor.
    window->EditorScript->setText(QStringLiteral("UPDATE t SET nome = 'it''s'"));
    newScript(*window, QStringLiteral("B Falha"));
    newScript(*window, QStringLiteral("C Depois"));
    // The editor is now on 'C Depois'. 'B Falha' gets no text, which is later stored as null.
    window->EditorScript->setText(QStringLiteral("SELECT 'C'"));

    sink.sink.clear();
    window->btnSalvarSair->click();
    ASSERT_EQ(messages().size(), 1);
    EXPECT_TRUE(messages().first().startsWith(QStringLiteral("Ocorreu o Seguinte erro ao Gravar Script: ")));
    EXPECT_TRUE(messages().first().contains(QStringLiteral("nome recusado"))) << messages().first().toStdString();
    EXPECT_FALSE(window->isHidden()) << "the window stays with what was typed";
    // 'A Guardado' still has its old text although its own update was not refused: the save is
    // kept whole or not at all.
    EXPECT_EQ(stored(), QStringList{QStringLiteral("A Guardado|<null>|SELECT 1")}) << "nothing of the save was kept";
    EXPECT_EQ(states(*window), (QStringList{QStringLiteral("A Guardado:S"), QStringLiteral("B Falha:N"),
                                            QStringLiteral("C Depois:N")}));
    EXPECT_EQ(window->EditorScript->plainText(), QStringLiteral("SELECT 'C'"));

    // Mended, the same save writes all of it.
    sink.sink.queueInput(QStringLiteral("B Certo"));
    // Index 1 is 'B Falha', after 'A Guardado' at 0. It has to be made current first, because the
    // rename works on the selected script.
    window->twListScript->setCurrentItem(window->twListScript->topLevelItem(1));
    window->RenameScript();
    window->btnSalvarSair->click();
    EXPECT_TRUE(window->isHidden());
    // The doubled quote in 'it''s' is stored as typed, since the text is a script and not a value
    // to unescape. The three states lead to an update for the first row and inserts for the other
    // two.
    EXPECT_EQ(stored(), (QStringList{QStringLiteral("A Guardado|<null>|UPDATE t SET nome = 'it''s'"),
                                     QStringLiteral("B Certo|<null>|<null>"), QStringLiteral("C Depois|<null>|SELECT 'C'")}));
}

TEST_F(ExecuteScriptTest, ARunningScriptShowsItsLinesAsItGoesAndStopsWithEverythingRolledBack)
{
    TOLVAREN_REQUIRE_SERVER(mariadbServer(), "MariaDB");
    QSqlDatabase target = connectMariaDb(1);
    ASSERT_TRUE(target.isOpen());
    // InnoDB is named because the test depends on a rollback; a table of an engine without
    // transactions would keep the inserted row.
    execSql(target, QStringLiteral("CREATE TABLE parada (n INT) ENGINE=InnoDB"));
    auto window = open();
    newScript(*window, QStringLiteral("Longo"));
    // The insert comes first so that there is something to undo. The 100 sleeps of 0.1 s take at
    // least 10 s together, which leaves time to stop the script half way.
    QString script = QStringLiteral("INSERT INTO parada VALUES (1);\n");
    for (int i = 0; i < 100; ++i)
        script += QStringLiteral("SELECT SLEEP(0.1);\n");
    window->EditorScript->setText(script);
    window->cbbOrigemDest->setCurrentIndex(window->cbbOrigemDest->findText(QStringLiteral("Destino")));
    sink.sink.queueAnswer(true);
    window->btnExecutar->click();
    // The lines arrive while it runs; the window takes the stop meanwhile.
    ASSERT_TRUE(waitUntil([&] { return window->MemoOcorrencia->toPlainText().count(QStringLiteral("SLEEP")) >= 2; }));
    EXPECT_TRUE(window->isRunning());
    window->btnParar->click();
    ASSERT_TRUE(waitUntil([&] { return !window->isRunning(); }));
    const QString log = window->MemoOcorrencia->toPlainText();
    EXPECT_TRUE(log.contains(QStringLiteral("Execução interrompida pelo usuário."))) << log.toStdString();
    EXPECT_LT(log.count(QStringLiteral("Executando Script: SELECT SLEEP")), 100) << "stopped before the end";
    // Zero rows after an insert that did run can only come from undoing it.
    EXPECT_EQ(sqlRows(target, QStringLiteral("SELECT COUNT(*) FROM parada")), QStringList{QStringLiteral("0")});
    EXPECT_TRUE(window->btnExecutar->isEnabled());
}

TEST_F(ExecuteScriptTest, TheEditorsPopupOffersItsCommandsAndTheStandardEditEntries)
{
    auto window = open();
    newScript(*window, QStringLiteral("Maiúsculas"));
    window->EditorScript->setText(QStringLiteral("select nome from clientes"));
    window->EditorScript->setSelection(0, 7, 0, 11);
    const QStringList captions = rightClickMenu(window->EditorScript->viewport(), [](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            // The wanted command sits in a submenu, so the handler finds the entry that owns it
            // and triggers its first action directly. The captions returned are those of the outer
            // menu.
            if (action->menu() && action->text() == QStringLiteral("Converte Caracter"))
                action->menu()->actions().first()->trigger(); // "Converte para UpperCase"
        }
    });
    EXPECT_EQ(captions, (QStringList{"Executar Script", "Localizar", "Substituir", "Converte Caracter",
                                     "Variáveis de Entrada", "", "Recortar", "Copiar", "Colar", "",
                                     "Selecionar Tudo"}));
    // Just the selected word changes case, so the selection must still be there when the command
    // runs from the popup.
    EXPECT_EQ(window->EditorScript->text(), QStringLiteral("select NOME from clientes"));
}
