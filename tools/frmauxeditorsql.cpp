/*
 * Manages the saved SQL queries of one project as tabs, backed by rows of ZARN_SQL_EDITOR. Each
 * tab starts as a bare page that carries its query id and form name as dynamic properties;
 * editor() builds the real editor from them when the tab is first wanted, usually through the
 * currentChanged signal. Creating, deleting and renaming write the row first and touch the tab
 * after the script has succeeded, so the tabs keep in step with the table. The two memos at the
 * bottom are shared by the editors and must outlive them.
 */
#include "frmauxeditorsql.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "frmeditorsql.h"
#include "repository/repositoryrows.h"
#include "sql/sqlscript.h"

#include <QAction>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// A repository statement as the user's scripts run, values bound; a failure is shown by the
// script runner and gives false.
bool runRepositoryScript(const QString &sql, const QVariantList &values, const QStringList &types)
{
    // Values and type names are matched by position with the question marks of the statement, so
    // the two lists must have the same order and length.
    SqlScriptOptions options;
    options.paramValues = values;
    options.paramTypes = types;
    return RunScriptWithLog(sql, repositoryConnection(), QStringLiteral("Firebird"), options);
}

// The shortcut is live while the focus is in the owner or one of its children, which lets both
// memos use Ctrl+L without a clash. Adding the action to the owner also puts it into the context
// menu of widgets set to ActionsContextMenu.
QAction *command(QWidget *owner, const QString &caption, const QKeySequence &key)
{
    auto *action = new QAction(caption, owner);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    owner->addAction(action);
    return action;
}

} // namespace

TfrmAuxEditorSQL::TfrmAuxEditorSQL(QWidget *owner, const QString &targetTables,
                                   const QString &sourceTables, const QString &, const QString &,
                                   int projectId)
    : QDialog(owner), FZarnConversaoId(projectId), FListTabelasOrg(sourceTables),
      FListTabelasDest(targetTables)
{
    setObjectName(QStringLiteral("frmAuxEditorSQL"));
    setWindowTitle(tr("Editor SQL"));
    resize(1000, 700);
    pgEditores = new QTabWidget;
    pgEditores->setObjectName(QStringLiteral("pgEditores"));
    pgEditores->setTabPosition(QTabWidget::South);
    pgEditores->setContextMenuPolicy(Qt::ActionsContextMenu);
    btnNovo = new QPushButton(tr("Novo Editor"), this);
    btnNovo->setObjectName(QStringLiteral("btnNovo"));
    btnExcluir = new QPushButton(tr("Excluir Query Editor"), this);
    btnExcluir->setObjectName(QStringLiteral("btnExcluir"));
    auto *bar = new QHBoxLayout;
    bar->addWidget(btnNovo);
    bar->addWidget(btnExcluir);
    bar->addStretch(1);

    pgMensagens = new QTabWidget;
    pgMensagens->setObjectName(QStringLiteral("pgMensagens"));
    MemoLogErros = new QPlainTextEdit;
    MemoLogErros->setObjectName(QStringLiteral("MemoLogErros"));
    MemoLogErros->setReadOnly(true);
    MemoTipoCampo = new QPlainTextEdit;
    MemoTipoCampo->setObjectName(QStringLiteral("MemoTipoCampo"));
    MemoTipoCampo->setReadOnly(true);
    pgMensagens->addTab(MemoLogErros, tr("Mensagens"));
    pgMensagens->addTab(MemoTipoCampo, tr("Query Columns"));
    for (QPlainTextEdit *memo : {MemoLogErros, MemoTipoCampo}) {
        memo->setContextMenuPolicy(Qt::ActionsContextMenu);
        QAction *clear = command(memo, memo == MemoLogErros ? tr("Limpar Mensagens")
                                                            : tr("Limpar Query Columns"),
                                 QKeySequence(QStringLiteral("Ctrl+L")));
        connect(clear, &QAction::triggered, memo, &QPlainTextEdit::clear);
    }

    auto *split = new QSplitter(Qt::Vertical);
    split->addWidget(pgEditores);
    split->addWidget(pgMensagens);
    split->setStretchFactor(0, 3);
    split->setStretchFactor(1, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(bar);
    layout->addWidget(split, 1);

    connect(command(pgEditores, tr("&Incluir Query"), QKeySequence(QStringLiteral("Ctrl+N"))),
            &QAction::triggered, this, [this] { NewQuery(); });
    connect(command(pgEditores, tr("&Excluir Query"), QKeySequence(QStringLiteral("Ctrl+E"))),
            &QAction::triggered, this, [this] { DeleteQuery(); });
    connect(command(pgEditores, tr("&Renomear Query"), QKeySequence(QStringLiteral("Ctrl+F2"))),
            &QAction::triggered, this, [this] { RenameQuery(); });
    connect(btnNovo, &QPushButton::clicked, this, [this] { NewQuery(); });
    connect(btnExcluir, &QPushButton::clicked, this, [this] { DeleteQuery(); });
    // Showing a tab is what normally creates its editor, since currentEditor() builds a missing
    // one. It gives null once the last tab is gone.
    connect(pgEditores, &QTabWidget::currentChanged, this, [this] {
        if (TfrmEditorSQL *shown = currentEditor())
            shown->activated();
    });
}

TfrmAuxEditorSQL::~TfrmAuxEditorSQL()
{
    // The editors go first: each one saves into its row and may write to the memos.
    while (pgEditores->count() > 0)
        delete pgEditores->widget(0);
}

// Returns the editor of a tab, or null for an index without a page, such as -1 when there are no
// tabs. An existing editor is found as a child of the page, so a second call gives the same
// object.
TfrmEditorSQL *TfrmAuxEditorSQL::editor(int tab)
{
    QWidget *page = pgEditores->widget(tab);
    if (!page)
        return nullptr;
    if (auto *form = page->findChild<TfrmEditorSQL *>())
        return form;
    // The editor of a tab is made the first time it is wanted: a project with hundreds of
    // saved queries opens at once.
    auto *form = new TfrmEditorSQL(page);
    form->setObjectName(page->property("formName").toString());
    page->layout()->addWidget(form);
    form->FMemoLogErros = MemoLogErros;
    form->FListTabelasOrg = FListTabelasOrg;
    form->FListTabelasDest = FListTabelasDest;
    form->FZarnConversaoId = FZarnConversaoId;
    form->FSQLEditorId = page->property("queryId").toInt();
    form->FMemoTipoCampo = MemoTipoCampo;
    // Comes after the fields are filled, so that the editor refreshes with its query id, table
    // lists and memos already in place.
    form->RefreshEditor();
    return form;
}

TfrmEditorSQL *TfrmAuxEditorSQL::currentEditor()
{
    return editor(pgEditores->currentIndex());
}

// Works from the page property alone, so asking for an id does not create an editor. 0 stands for
// no tab, and DeleteQuery and RenameQuery stop on it.
int TfrmAuxEditorSQL::queryId(int tab) const
{
    const QWidget *page = pgEditores->widget(tab);
    return page ? page->property("queryId").toInt() : 0;
}

// Adds the page for one query unless there is one already. With FNameFormTabSheetCompl "X" and id
// 12 the page is named "TabSheet_frmSQLEditorToUser_X12". The duplicate check goes by this name,
// so the prefix must not change while tabs are open.
void TfrmAuxEditorSQL::embed(int id, const QString &name)
{
    const QString formName = QStringLiteral("frmSQLEditorToUser_") + FNameFormTabSheetCompl + QString::number(id);
    const QString pageName = QStringLiteral("TabSheet_") + formName;
    if (pgEditores->findChild<QWidget *>(pageName))
        return;
    auto *page = new QWidget;
    page->setObjectName(pageName);
    // The properties and the layout must be there before addTab: the first tab of an empty
    // QTabWidget becomes current at once, and the currentChanged handler then calls editor(),
    // which uses them.
    page->setProperty("formName", formName);
    page->setProperty("queryId", id);
    auto *layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    pgEditores->addTab(page, name.trimmed());
}

// The name part is stored first because embed() builds the page names from it. An Error thrown by
// the query is not caught here and reaches the caller.
void TfrmAuxEditorSQL::GetOpenAllSqlEditor(const QString &nameText)
{
    FNameFormTabSheetCompl = nameText;
    QSqlQuery query = runRepositoryQuery({},
                                         QStringLiteral("SELECT ZARN_SQL_EDITOR_ID, ZARN_SQL_EDITOR_NAME FROM ZARN_SQL_EDITOR "
                                                        "WHERE ZARN_CONVERSAO_ID = ? ORDER BY ZARN_SQL_EDITOR_ID"),
                                         {FZarnConversaoId});
    while (query.next())
        embed(query.value(0).toInt(), query.value(1).toString());
    if (pgEditores->count() > 0) {
        pgEditores->setCurrentIndex(0);
        // Brings the messages memo to the front, whichever memo tab was shown before.
        pgMensagens->setCurrentWidget(MemoLogErros);
    }
}

// Inserts the row and then opens its tab. An Error from the count or the new id is shown here,
// while a failed INSERT has already been shown by the script runner and just ends the method.
void TfrmAuxEditorSQL::NewQuery()
{
    try {
        const QSqlDatabase repository = repositoryConnection();
        QSqlQuery count = runRepositoryQuery(
            repository, QStringLiteral("SELECT COUNT(*) FROM ZARN_SQL_EDITOR WHERE ZARN_CONVERSAO_ID = ?"), {FZarnConversaoId});
        const int n = count.next() ? count.value(0).toInt() : 0;
        const int id = GetNewId(QStringLiteral("GEN_ZARN_SQL_EDITOR_ID"), repository);
        // The number is the count of the project's rows plus one: with 3 saved queries the new one
        // is "Editor 4". After a deletion a name can occur twice, which does no harm to the tabs,
        // as they are told apart by id.
        const QString name = QStringLiteral("Editor ") + QString::number(n + 1);
        if (!runRepositoryScript(QStringLiteral("INSERT INTO ZARN_SQL_EDITOR (ZARN_SQL_EDITOR_ID, ZARN_CONVERSAO_ID, "
                                                "ZARN_SQL_EDITOR_TYPE_FIND, ZARN_SQL_EDITOR_NAME) VALUES (?, ?, 1, ?)"),
                                 {id, FZarnConversaoId, name},
                                 {QStringLiteral("ftInteger"), QStringLiteral("ftInteger"), QStringLiteral("ftString")}))
            return;
        embed(id, name);
        // embed() appends, so the new tab is the last one. Making it current also creates its
        // editor.
        pgEditores->setCurrentIndex(pgEditores->count() - 1);
    } catch (const Error &error) {
        showError(error.message());
    }
}

// The row goes first; when the DELETE fails, the tab and its editor stay as they were.
void TfrmAuxEditorSQL::DeleteQuery()
{
    if (!askQuestion(tr("Deseja realmente excluir o Editor Selecionado?")))
        return;
    const int id = queryId(pgEditores->currentIndex());
    if (id == 0)
        return;
    if (!runRepositoryScript(QStringLiteral("DELETE FROM ZARN_SQL_EDITOR WHERE ZARN_SQL_EDITOR_ID = ?"),
                             {id}, {QStringLiteral("ftInteger")}))
        return;
    // Its row is gone: nothing is saved as the editor goes.
    if (auto *shown = pgEditores->currentWidget()->findChild<TfrmEditorSQL *>())
        shown->FSQLEditorId = 0;
    // Deleting the page also removes its tab and destroys the editor inside it.
    delete pgEditores->currentWidget();
}

void TfrmAuxEditorSQL::RenameQuery()
{
    const int id = queryId(pgEditores->currentIndex());
    if (id == 0)
        return;
    // The current caption is the suggested text of the question. A cancelled question or a blank
    // answer changes nothing.
    QString name = pgEditores->tabText(pgEditores->currentIndex()).trimmed();
    if (!askText(tr("Informe o Novo Nome do Editor."), tr("Query:"), name) ||
        name.trimmed().isEmpty())
        return;
    // The caption follows the stored name only: a refused rename leaves both as they were.
    if (runRepositoryScript(QStringLiteral("UPDATE ZARN_SQL_EDITOR SET ZARN_SQL_EDITOR_NAME = ? WHERE ZARN_SQL_EDITOR_ID = ?"),
                            {name, id}, {QStringLiteral("ftString"), QStringLiteral("ftInteger")}))
        pgEditores->setTabText(pgEditores->currentIndex(), name);
}

} // namespace tolvaren
