/*
 * Builds the table selection panel and lets callers show, hide and query its parts by object name.
 * A name can stand for a tab page, a menu command or a plain child widget, and lookups try them in
 * that order. The names given in the constructor are therefore the link to the visibility list
 * that applyVisibility receives, and isControlVisible follows the same path to read the state
 * back.
 */
#include "framegetsetseltablesconv.h"

#include "wizard/wizardsteps.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTabWidget>
#include <QVBoxLayout>

namespace tolvaren {

TfrmFrameGetSetSelTablesConv::TfrmFrameGetSetSelTablesConv(QWidget *parent)
    : TfrmFramePrincipal(parent)
{
    setObjectName(QStringLiteral("frmFrameGetSetSelTables"));
    SplitterOpcoes = new QSplitter(this);
    SplitterOpcoes->setObjectName(QStringLiteral("SplitterOpcoes"));
    // QSplitter takes in child widgets in the order they are created, so the lists come first and
    // the tab control, made later, sits after them.
    pnlOpcoes = new QWidget(SplitterOpcoes);
    pnlOpcoes->setObjectName(QStringLiteral("pnlOpcoes"));
    auto *lists = new QHBoxLayout(pnlOpcoes);
    grpTabelasOrigem = new QGroupBox(QStringLiteral("Tabelas Origem"), pnlOpcoes);
    grpTabelasOrigem->setObjectName(QStringLiteral("grpTabelasOrigem"));
    grpTabelasDest = new QGroupBox(QStringLiteral("Tabelas Destino"), pnlOpcoes);
    grpTabelasDest->setObjectName(QStringLiteral("grpTabelasDest"));
    lstBoxTablesOrigem = new QListWidget(grpTabelasOrigem);
    lstBoxTablesOrigem->setObjectName(QStringLiteral("lstBoxTablesOrigem"));
    lstBoxTablesDest = new QListWidget(grpTabelasDest);
    lstBoxTablesDest->setObjectName(QStringLiteral("lstBoxTablesDest"));
    (new QVBoxLayout(grpTabelasOrigem))->addWidget(lstBoxTablesOrigem);
    (new QVBoxLayout(grpTabelasDest))->addWidget(lstBoxTablesDest);
    lists->addWidget(grpTabelasOrigem);
    lists->addWidget(grpTabelasDest);

    cxPgControl = new QTabWidget(SplitterOpcoes);
    cxPgControl->setObjectName(QStringLiteral("cxPgControl"));
    for (const char *name : {"TbSheetTabelas", "TbSheetMapCampos", "TbSheetGatilhos", "tbSheetCondicaoLimpar"}) {
        auto *tab = new QWidget;
        tab->setObjectName(QLatin1String(name));
        // m_tabs and m_tabNames are parallel lists: the index found by name in one is used in the
        // other, so they must grow together.
        m_tabs << tab;
        m_tabNames << QLatin1String(name);
        cxPgControl->addTab(tab, QLatin1String(name));
    }
    btnManutVar = new QPushButton(QStringLiteral("Variáveis"), this);
    btnManutVar->setObjectName(QStringLiteral("btnManutVar"));

    // The commands the wizard shows and hides by the engines.
    commands = new QMenu(this);
    commands->setObjectName(QStringLiteral("PopupMenuMapeamento"));
    QStringList names;
    // Only the names of the adjustments are used here; their visibility flags are ignored.
    for (const auto &entry : mappingFrameAdjustments(QStringLiteral("Firebird"), QStringLiteral("Firebird")))
        names << entry.first;
    names << QStringLiteral("ExcluirDadosTabelassSelecionadasTruncateTable1");
    // The name appended above may already be in the list, and a duplicate would create a second
    // action that lookups never reach.
    names.removeDuplicates();
    for (const QString &name : names) {
        // These names belong to tabs or to widgets built separately. An action with the same name
        // would hide the widget from control(), which searches the menu first.
        if (m_tabNames.contains(name) || name == QLatin1String("chkExecGatPorRegistro") ||
            name.startsWith(QLatin1String("btn")) || name == QLatin1String("pnSelectGatilho"))
            continue;
        commands->addAction(name)->setObjectName(name);
    }
    auto *chk = new QCheckBox(QStringLiteral("Executar Gatilhos por Registro"), this);
    chk->setObjectName(QStringLiteral("chkExecGatPorRegistro"));
    auto *buttons = new QHBoxLayout;
    for (const char *name : {"btnDataPump", "btnCriar", "btnSQLEditor", "btnExecutarScript"}) {
        auto *b = new QPushButton(QLatin1String(name), this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
    }
    auto *gatilho = new QWidget(this);
    gatilho->setObjectName(QStringLiteral("pnSelectGatilho"));
    buttons->addWidget(chk);
    buttons->addWidget(btnManutVar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(SplitterOpcoes, 1);
    layout->addLayout(buttons);
    layout->addWidget(gatilho);
}

// Tries actions owned by the menu, then actions merely added to it, then any descendant of the
// frame. An unknown name gives null.
QObject *TfrmFrameGetSetSelTablesConv::control(const QString &name) const
{
    if (QAction *a = commands->findChild<QAction *>(name))
        return a;
    for (QAction *a : commands->actions()) {
        if (a->objectName() == name)
            return a;
    }
    return findChild<QObject *>(name);
}

bool TfrmFrameGetSetSelTablesConv::isControlVisible(const QString &name) const
{
    // Asks the tab control and not the page, because the page of an unselected tab is hidden even
    // when its tab can be seen.
    const int tab = m_tabNames.indexOf(name);
    if (tab >= 0)
        return cxPgControl->isTabVisible(cxPgControl->indexOf(m_tabs.at(tab)));
    return isObjectVisible(control(name));
}

void TfrmFrameGetSetSelTablesConv::applyVisibility(const QList<QPair<QString, bool>> &visibility)
{
    for (const auto &[name, visible] : visibility) {
        const int tab = m_tabNames.indexOf(name);
        if (tab >= 0) {
            // The tab's position is looked up from the page each time, so a moved tab is still
            // found. Hiding it keeps the page and its contents.
            cxPgControl->setTabVisible(cxPgControl->indexOf(m_tabs.at(tab)), visible);
            continue;
        }
        setObjectVisible(control(name), visible);
    }
}

} // namespace tolvaren
