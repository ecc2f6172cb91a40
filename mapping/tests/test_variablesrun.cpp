// A user variable from its register to the target: created in the register, asked through
// the input form when the wizard enters the mapping step, used by a table's source query,
// and the run copies exactly the rows that the typed date selects.

#include "mappingwindow.h"
#include "testsupport/modaldialogs.h"
#include "testsupport/printqstring.h"

#include "frames/frameexecconversao.h"
#include "frames/frameseltabelasconverte.h"
#include "frames/sourcequerytab.h"
#include "frmloteexecucao.h"
#include "toolkit/codeeditor.h"
#include "variables/frmauxcadvariaveis.h"
#include "variables/frmauxformvar.h"
#include "variables/frmcadvariaveis.h"

#include <QAction>
#include <QDateEdit>
#include <QTreeWidget>

using namespace tolvaren;
using namespace tolvaren::test;

// The register stores 1 January, which all four rows satisfy, and the form changes it to 15 March,
// which two satisfy. A run that used the old date would copy four rows, so the final comparison
// shows that the typed one got through.
TEST_F(MappingWindowTest, ADateTypedInTheFormSelectsTheRowsTheRunCopies)
{
    const auto pg = postgresServer();
    TOLVAREN_REQUIRE_SERVER(pg.has_value(), "PostgreSQL");
    // The server outlives the test, so the name has to be unique. It is lower case because
    // PostgreSQL folds unquoted names to that.
    const QString table = QStringLiteral("pedidos_var_") + uniqueSuffix().toLower();
    const QString sqlitePath = data.filePath(QStringLiteral("pedidos.db"));
    {
        QSqlDatabase s = openSqlite(sqlitePath);
        execSql(s, QStringLiteral("CREATE TABLE %1 (id INTEGER PRIMARY KEY, emitido TEXT, cliente TEXT)").arg(table));
        // Row 2 falls on the chosen day and row 4 on the day before, which pins the limit: >=
        // keeps the first and drops the second. The quote, backslash and accents check the copying
        // of texts.
        execSql(s, QStringLiteral("INSERT INTO %1 VALUES (1, '2024-01-10', 'Ana'), (2, '2024-03-15', 'O''Brien \\'), "
                                  "(3, '2024-06-01', 'Zoë'), (4, '2024-03-14', 'Véspera')")
                       .arg(table));
        removeConnection(s);
    }
    // Drops the target table on every way out, including the early return of a failed ASSERT. It
    // opens a connection of its own because none of the test's may be open by then.
    struct DropTarget
    {
        ServerInfo pg;
        QString table;
        ~DropTarget()
        {
            QSqlDatabase t = openPostgres(pg);
            QSqlQuery(t).exec(QStringLiteral("DROP TABLE IF EXISTS public.%1").arg(table));
            removeConnection(t);
        }
    } dropTarget{*pg, table};
    {
        QSqlDatabase t = openPostgres(*pg);
        // emitido is a date here and text in the source, so the run also has to convert it.
        execSql(t, QStringLiteral("CREATE TABLE public.%1 (id integer PRIMARY KEY, emitido date, cliente text)").arg(table));
        removeConnection(t);
    }

    // The variable, created in the register of the project as a user does.
    whenModalShows([](QWidget *modal) {
        auto *variables = qobject_cast<TfrmCadVariaveis *>(modal);
        ASSERT_NE(variables, nullptr);
        variables->tvVariaveis->setCurrentItem(variables->groupNode(2));
        // Set from inside the first handler, because the second window opens while the first is
        // still being worked, and before the action that opens it.
        whenModalShows([](QWidget *modal) {
            auto *one = qobject_cast<TfrmAuxCadVariaveis *>(modal);
            ASSERT_NE(one, nullptr);
            one->edtNomeVariavel->setText(QStringLiteral("DATA_INICIAL"));
            one->setType(QStringLiteral("D"));
            one->dtValorData->setDate(QDate(2024, 1, 1));
            one->btnOk->click();
        });
        variables->actCriar->trigger();
        // Closes the register, which lets showVariablesRegister() return.
        variables->btnFechar->click();
    });
    desktopSeams().showVariablesRegister(window.get(), projectId);
    const QStringList stored = sqlRows(repository, QStringLiteral("SELECT ZARN_VARIAVEIS_ID, ZARN_VARIAVEIS_VALOR FROM ZARN_VARIAVEIS "
                                                                  "WHERE ZARN_VARIAVEIS_VAR = 'DATA_INICIAL' AND ZARN_CONVERSAO_ID = ?"),
                                       {projectId});
    ASSERT_EQ(stored.size(), 1) << messages().join(u'\n').toStdString();
    const int variable = stored[0].section(u'|', 0, 0).toInt();
    EXPECT_EQ(stored[0].section(u'|', 1), QStringLiteral("01/01/2024"));
    execSql(repository, QStringLiteral("INSERT INTO ZARN_VARIAVEIS_FORM (ZARN_VARIAVEIS_ID, ZARN_VARIAVEIS_FORM_LABEL, "
                                       "ZARN_VARIAVEIS_FORM_ORDEM, ZARN_VARIAVEIS_FORM_REQUIRED) VALUES (%1, 'Data Inicial', 1, 'S')")
                            .arg(variable));

    // Entering step 4 with the form switched on asks for the date.
    window->configValue = [](const QString &key, const QString &defaultValue) {
        return key == QLatin1String("ATIVAR_FORM_VARIAVEIS") ? QStringLiteral("S") : defaultValue;
    };
    // The checks inside the handler run only if the form opens; this flag makes the test fail when
    // it does not.
    bool asked = false;
    whenModalShows([&](QWidget *modal) {
        auto *form = qobject_cast<TfrmAuxFormVar *>(modal);
        ASSERT_NE(form, nullptr);
        asked = true;
        auto *date = qobject_cast<QDateEdit *>(form->editorOf(variable));
        ASSERT_NE(date, nullptr);
        EXPECT_EQ(date->date(), QDate(2024, 1, 1));
        date->setDate(QDate(2024, 3, 15));
        form->btnOk->click();
    });
    // Leads the wizard into the mapping step, so the form opens and closes during this call.
    connectSqliteToPostgres(sqlitePath, *pg);
    EXPECT_TRUE(asked);
    EXPECT_EQ(sqlRows(repository, QStringLiteral("SELECT ZARN_VARIAVEIS_VALOR FROM ZARN_VARIAVEIS WHERE ZARN_VARIAVEIS_ID = ?"),
                      {variable}),
              QStringList{QStringLiteral("15/03/2024")});

    // The table related by name, its source query filtered on the variable.
    QTest::mouseClick(frame->btnDataPump, Qt::LeftButton);
    // The relating goes on after the click has returned, so the test waits for it, for a minute at
    // most.
    ASSERT_TRUE(waitUntil([this] { return !frame->isBusy(); }, 60000));
    ASSERT_EQ(tables().RecordCount(), 1) << messages().join(u'\n').toStdString();
    frame->cxPgControl->setCurrentWidget(frame->TbSheetSQLTabOrigem);
    auto *queryTab = static_cast<TSourceQueryTab *>(frame->TbSheetSQLTabOrigem);
    // The date arrives as SQLite's own literal, which compares with its ISO texts.
    frame->cxDBMemEditorSQL->setPlainText(
        QStringLiteral("SELECT id, emitido, cliente FROM %1\nWHERE emitido >= @DATA_INICIAL").arg(table));
    sink.sink.queueAnswer(true); // "Confirma Gravar o SQL/Tabela Abaixo?"
    queryTab->btnConfirmar->click();
    frame->cxPgControl->setCurrentWidget(frame->TbSheetDestino);
    // Cleared after the query was confirmed, so the check below sees only what the selection
    // reports.
    sink.sink.clear();
    frame->action(QStringLiteral("SelecionarTodasGridPrinc"))->trigger();
    ASSERT_TRUE(sink.sink.entries().isEmpty()) << messages().join(u'\n').toStdString();

    // Steps 5 and 6: the run.
    window->btnNext->click();
    ASSERT_EQ(window->FEtapaAtual, 5);
    window->btnNext->click();
    ASSERT_EQ(window->FEtapaAtual, 6) << messages().join(u'\n').toStdString();
    TfrmFrameExecConversao *execution = window->frmFrameExecConversaoP;
    // Starting the run first opens the priority window, so its handler has to be ready before the
    // trigger.
    whenModalShows([](QWidget *modal) {
        auto *priority = qobject_cast<TfrmPrioridade *>(modal);
        ASSERT_NE(priority, nullptr);
        priority->btnExecutar->click();
    });
    execution->mmExecutarScript->trigger();
    ASSERT_TRUE(waitUntil([&] { return !execution->runsWorking(); }, 120000));
    // Keeps the event loop turning a little longer, so that events still queued when the runs end
    // can be handled.
    QTest::qWait(50);

    QSqlDatabase t = openPostgres(*pg);
    // to_char() fixes the form of the date whatever the driver makes of it, and ORDER BY fixes the
    // row order, which the server does not promise otherwise.
    EXPECT_EQ(sqlRows(t, QStringLiteral("SELECT id, to_char(emitido, 'YYYY-MM-DD'), cliente FROM public.%1 ORDER BY id").arg(table),
                      {}, true),
              (QStringList{QStringLiteral("2|2024-03-15|O'Brien \\"), QStringLiteral("3|2024-06-01|Zoë")}))
        << execution->cxMemLogs->toPlainText().toStdString();
    removeConnection(t);
}
