// A newcomer gives a field code through the windows: the code editor opened from the field
// grid of step 4 (Ctrl+E), the template's line changed key by key, compiled and saved, the
// preview and the debugger over the source rows, then the table finished and run, and the
// target rows carry what the code made of each source value.

#include "../../mapping/tests/mappingwindow.h"

#include "frames/fieldmappingtab.h"
#include "frames/frameexecconversao.h"
#include "memtable/memtable.h"
#include "testsupport/printqstring.h"
#include "toolkit/codeeditor.h"
#include "toolkit/datagrid.h"
#include "toolsmodule.h"
#include "usercode/frmcodedebug.h"
#include "usercode/frmcodeimplement.h"

#include <QApplication>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

// A picture for the record when the environment names where (the Xvfb run).
void screenshot(QWidget *window, const QString &name)
{
    const QByteArray shot = qgetenv("TOLVAREN_SCREENSHOT");
    if (shot.isEmpty())
        return;
    QTest::qWait(200);
    QString path = QString::fromLocal8Bit(shot);
    path.replace(QStringLiteral(".png"), u'-' + name + QStringLiteral(".png"));
    QDir().mkpath(QFileInfo(path).absolutePath());
    window->grab().save(path);
}

// Closes a modal window when its part of the walk ends, also after a failed assertion.
struct CloseAtEnd
{
    QWidget *window;
    ~CloseAtEnd()
    {
        if (window->isVisible())
            window->close();
    }
};

// Runs `act` on the next modal window of type W, from inside its own event loop.
template <typename W> void whenWindowShows(std::function<void(W *)> act)
{
    auto *timer = new QTimer;
    timer->setInterval(5);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act] {
        auto *shown = qobject_cast<W *>(QApplication::activeModalWidget());
        if (!shown || !shown->isVisible())
            return;
        timer->stop();
        timer->deleteLater();
        act(shown);
    });
    timer->start();
}

class CodeNewcomerTest : public MappingSidesTest
{
protected:
    void SetUp() override
    {
        MappingSidesTest::SetUp();
        installToolsModule();
        if (pg)
            makeSides(QStringLiteral("codigo origem.db"),
                      {QStringLiteral("CREATE TABLE CLIENTES (ID INTEGER, NOME VARCHAR(100), Cidade VARCHAR(40))"),
                       QStringLiteral("INSERT INTO CLIENTES VALUES (1, 'Ana', 'Goiânia'), (2, 'João d''Ávila', 'Belém'), "
                                      "(3, NULL, 'Natal')")},
                      QStringLiteral("code_"),
                      {QStringLiteral("CREATE TABLE %1.clientes (id bigint primary key, nome varchar(80), "
                                      "cidade varchar(40))")});
    }
};

} // namespace

TEST_F(CodeNewcomerTest, AFieldCodeWrittenCompiledDebuggedAndSavedInTheWindowShapesTheTargetRows)
{
    TOLVAREN_REQUIRE_SERVER(pg, "PostgreSQL");
    // Step 4: the target table fed by the source table, its fields mapped by name.
    ASSERT_NO_FATAL_FAILURE(connectSqliteToPostgres(sqlitePath, *pg));
    QListWidgetItem *target = itemNamed(frame->lstBoxTablesDest, schema + QStringLiteral(".clientes"));
    ASSERT_NE(target, nullptr);
    frame->lstBoxTablesDest->setCurrentItem(target);
    frame->AddTargetTableRow();
    QListWidgetItem *source = itemNamed(frame->lstBoxTablesOrigem, QStringLiteral("CLIENTES"));
    ASSERT_NE(source, nullptr);
    const QPoint at = frame->lstBoxTablesOrigem->visualItemRect(source).center();
    QTest::mouseClick(frame->lstBoxTablesOrigem->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(frame->lstBoxTablesOrigem->viewport(), Qt::LeftButton, {}, at);
    frame->cxPgControl->setCurrentWidget(frame->TbSheetMapCampos);
    auto *fieldTab = static_cast<TFieldMappingTab *>(frame->TbSheetMapCampos);
    whenModalShows([](QWidget *modal) { modal->close(); }); // the link check's findings
    sink.sink.queueAnswer(true); // "Deseja Realmente Reconfigurar os Campos?"
    fieldTab->btnAutoMapear->click();

    // The field "nome" chosen in the grid, and its code editor opened with Ctrl+E.
    TDataGrid *grid = frame->cxGridConfigCampos;
    QTableView *view = grid->view();
    const int nameColumn = grid->columnOf(QStringLiteral("ZARN_CONVERSAO_CAMPO_DESTINO"));
    int row = -1;
    for (int r = 0; r < view->model()->rowCount(); ++r)
        if (view->model()->index(r, nameColumn).data(Qt::EditRole).toString() == QLatin1String("nome"))
            row = r;
    ASSERT_GE(row, 0);
    view->setCurrentIndex(view->model()->index(row, nameColumn));
    QApplication::setActiveWindow(window.get());
    view->setFocus();
    sink.sink.clear();

    const QString typed = QStringLiteral("Result := '[' + _AValue + '] ' + fGetValueString('Cidade', GetIdCurrentConnection);");
    QString editorLog, previewLog, debugWatch, debugEnd;
    whenWindowShows<TfrmCodeImplement>([&](TfrmCodeImplement *editor) {
        CloseAtEnd closing{editor};
        QApplication::setActiveWindow(editor);
        EXPECT_EQ(editor->windowTitle(), QStringLiteral("Code Implementation Field [nome]"));
        // The template's line 5 replaced as a user types it.
        TCodeEditor *code = editor->memCode;
        code->setFocus();
        code->setSelection(4, 2, 4, code->text(4).trimmed().size() + 2);
        for (const QChar c : typed) {
            if (c.isLetterOrNumber() || c == u' ')
                QTest::keyClick(code, char(c.unicode()));
            else
                QTest::sendKeyEvent(QTest::Click, code, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
        EXPECT_EQ(code->text(4).trimmed(), typed);
        QTest::keyClick(code, Qt::Key_C, Qt::ControlModifier | Qt::AltModifier); // compile and save
        editorLog = editor->memLog->toPlainText();
        editor->spnPrimeiros->setValue(3);
        QTest::keyClick(code, Qt::Key_F9);
        ASSERT_TRUE(waitUntil([&] { return !editor->isPreviewRunning(); }, 20000));
        previewLog = editor->memLog->toPlainText();

        // The debugger over the same rows: stop in fMain, watch the value, run to the end.
        whenWindowShows<TfrmCodeDebug>([&](TfrmCodeDebug *debug) {
            CloseAtEnd closing{debug};
            QApplication::setActiveWindow(debug);
            ASSERT_TRUE(waitUntil([&] { return debug->isPaused(); }, 10000));
            const QStringList lines = debug->programText().split(u'\r');
            const int line = int(lines.indexOf(QStringLiteral("    ") + typed)) + 1;
            ASSERT_GT(line, 0);
            debug->memDebug->setCursorPosition(line - 1, 0);
            QTest::keyClick(debug->memDebug, Qt::Key_F5); // breakpoint
            QTest::keyClick(debug->memDebug, Qt::Key_F9); // run
            ASSERT_TRUE(waitUntil([&] { return debug->isPaused() && debug->activeLine() == line; }, 10000));
            debug->AddWatch(QStringLiteral("_AValue"));
            debugWatch = debug->lstWatches->item(debug->lstWatches->count() - 1)->text();
            screenshot(debug, QStringLiteral("debugger"));
            QTest::keyClick(debug->memDebug, Qt::Key_F5); // breakpoint off
            QTest::keyClick(debug->memDebug, Qt::Key_F9);
            ASSERT_TRUE(waitUntil([&] { return !debug->isRunning(); }, 10000));
            QTest::qWait(20);
            debugEnd = debug->lstMessages->item(debug->lstMessages->count() - 1)->text();
        });
        editor->btnDebug->click();
        screenshot(editor, QStringLiteral("editor"));
        editor->btnOK->click();
    });
    QTest::keyClick(view, Qt::Key_E, Qt::ControlModifier);
    EXPECT_TRUE(sink.sink.entries().isEmpty()) << sink.sink.entries().value(0).text.toStdString();

    EXPECT_TRUE(editorLog.endsWith(QStringLiteral("Compiled Successfully.\nSaved Successfully"))) << editorLog.toStdString();
    EXPECT_TRUE(previewLog.contains(QStringLiteral("Value: Ana\nResult: [Ana] Goiânia"))) << previewLog.toStdString();
    EXPECT_TRUE(previewLog.contains(QStringLiteral("Value: João d'Ávila\nResult: [João d'Ávila] Belém"))) << previewLog.toStdString();
    EXPECT_TRUE(previewLog.endsWith(QStringLiteral("Resultado(3)--------------------------------\nValue: \nResult: \n")))
        << previewLog.toStdString();
    EXPECT_EQ(debugWatch, QStringLiteral("_AValue := 'Ana'"));
    EXPECT_EQ(debugEnd, QStringLiteral("Successfully executed"));
    EXPECT_EQ(sqlRows(repository,
                      QStringLiteral("SELECT ZARN_CONVERSAO_CAMPOS_CODE_ATV FROM ZARN_CONVERSAO_CAMPOS "
                                     "WHERE ZARN_CONVERSAO_CAMPO_DESTINO = 'nome'")),
              QStringList{QStringLiteral("S")});

    // The table finished and run: every target row carries the code's result.
    frame->cxPgControl->setCurrentWidget(frame->TbSheetDestino);
    sink.sink.clear();
    frame->action(QStringLiteral("SelecionarTodasGridPrinc"))->trigger();
    ASSERT_TRUE(sink.sink.entries().isEmpty()) << sink.sink.entries().value(0).text.toStdString();
    WizardSteps steps{window.get()};
    ASSERT_NO_FATAL_FAILURE(steps.runFinishedTables());
    QSqlDatabase t = openPostgres(*pg);
    EXPECT_EQ(sqlRows(t, QStringLiteral("SELECT id, nome, cidade FROM %1.clientes ORDER BY id").arg(schema)),
              (QStringList{QStringLiteral("1|[Ana] Goiânia|Goiânia"), QStringLiteral("2|[João d'Ávila] Belém|Belém"),
                           QStringLiteral("3|<null>|Natal")}))
        << window->frmFrameExecConversaoP->cxMemLogs->toPlainText().toStdString();
    removeConnection(t);
}
