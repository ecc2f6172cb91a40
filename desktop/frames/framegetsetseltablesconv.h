#pragma once

#include "base/frameprincipal.h"

#include <QList>
#include <QPair>
#include <QStringList>
#include <functional>

class QAction;
class QGroupBox;
class QListWidget;
class QMenu;
class QPushButton;
class QSplitter;
class QTabWidget;

namespace tolvaren {

// Step 4: relating target tables to sources. The wizard shows and hides its commands by the
// engines and loads its lists when the step is entered.
class TfrmFrameGetSetSelTablesConv : public TfrmFramePrincipal
{
    Q_OBJECT

public:
    explicit TfrmFrameGetSetSelTablesConv(QWidget *parent = nullptr);

    QTabWidget *cxPgControl = nullptr;
    QGroupBox *grpTabelasOrigem = nullptr;
    QGroupBox *grpTabelasDest = nullptr;
    QWidget *pnlOpcoes = nullptr;
    QSplitter *SplitterOpcoes = nullptr;
    QListWidget *lstBoxTablesOrigem = nullptr;
    QListWidget *lstBoxTablesDest = nullptr;
    QPushButton *btnManutVar = nullptr;
    QMenu *commands = nullptr;
    // The list of selected target tables; created and freed by the main window.
    QStringList *ListTabelasSel = nullptr;
    int LastMappingPageLeft = 0;
    bool targetColumnEditable = false;

    // The command, tab or control of that name (nullptr when the frame has none).
    QObject *control(const QString &name) const;
    bool isControlVisible(const QString &name) const;
    void applyVisibility(const QList<QPair<QString, bool>> &visibility);

    // Loads the table lists on entering the step (filled by the mapping code).
    std::function<void(bool projectChanged, bool fromEarlierStep)> enterStep;

    void SetTranslateGetSetTablesConv() {}

private:
    QList<QWidget *> m_tabs;
    QStringList m_tabNames;
};

} // namespace tolvaren
