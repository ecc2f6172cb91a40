#pragma once

#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class QWidget;

namespace tolvaren {

class TMappingStep;
class TMemTable;

// What the user-code editor of a mapped field is opened with.
struct CodeImplementRequest
{
    int projectId = 0;
    int fieldId = 0; // ZARN_CONVERSAO_CAMPOS_ID
    int tableId = 0; // ZARN_CONVERSAO_TABELAS_ID
    QStringList sourceFields;
    TMemTable *sampleRows = nullptr; // the source query's first rows, when they could be read
    QString sourceField;
    QString targetField;
};

// What the desktop shell calls of pieces that other parts of the program provide. The
// program connects them at start. An entry whose window is not connected says so
// (showWindowNotAvailable); a piece that is only optional does nothing.
struct DesktopSeams
{
    // Starts the desktop's schedule timers (the schedule module).
    std::function<void()> LoadSchedules;
    // Builds the value-mapping window that the mapping step embeds as its "De/Para" tab,
    // and lets it load every mapping of the project.
    std::function<QWidget *(QWidget *owner)> createFromToAll;
    // The thread manager window, created hidden at start and kept.
    std::function<QWidget *()> createThreadManager;
    // Opens the window of a main-menu item, by the item's object name (administration).
    QHash<QString, std::function<void(QWidget *owner)>> menuWindows;
    // Shows the variables input form of the project (mapping and execution steps).
    std::function<void(QWidget *owner, int projectId)> showVariablesForm;
    // The variables register window of the project (project tree and execution step).
    std::function<void(QWidget *owner, int projectId)> showVariablesRegister;
    // The variables register of the project with its "&Selecionar" button: the name of the
    // variable the user picked, empty when none (mapping step, field defaults).
    std::function<QString(QWidget *owner, int projectId)> selectVariable;
    // The user-code editor of one mapped field, modal; it may change the field's code flag.
    std::function<void(QWidget *owner, const CodeImplementRequest &request)> showCodeImplement;
    // The text compare window over two texts with their names, modal.
    std::function<void(QWidget *owner, const QString &first, const QString &second,
                       const QString &firstName, const QString &secondName)>
        showTextCompare;
    // The SQL tools of the mapping step, modal: the stored scripts and the SQL editor of the
    // project, given the step's table lists (one name per line) for completion.
    std::function<void(QWidget *owner, int projectId, const QString &sourceTables,
                       const QString &targetTables)>
        showExecuteScript;
    std::function<void(QWidget *owner, int projectId, const QString &sourceTables,
                       const QString &targetTables)>
        showSqlEditor;
    // The tables-from-SQL window of the open project, modal, given the mapping step's target
    // list; and the data dictionary of one target table (as the list shows it), modal.
    std::function<void(QWidget *owner, const QStringList &targetTables)> showCreateTableForSql;
    std::function<void(QWidget *owner, const QString &tableText)> showDataDictionary;
    // The value-mapping window of every mapping of the project, modal (execution step).
    std::function<void(QWidget *owner, int projectId)> showFromTo;
    // Whether the project has input-form variables.
    std::function<bool(int projectId)> hasVariablesForm;
    // The login window of the administration module: checks the login on the repository
    // itself (failures, forced password change) and gives back only the login that passed;
    // false when the program does not go on. Without it the project browser asks and checks.
    std::function<bool(QWidget *owner, QSqlDatabase db, QString &login)> askLogin;
    // The schedule window and the documentation window of a project (administration and
    // documentation modules), opened from the project browser.
    std::function<void(QWidget *owner, int projectId, const QString &projectName)> showSchedules;
    std::function<void(QWidget *owner, int projectId, const QString &projectName)> showDocumentation;
    // The run-order flow of the project's tables, modal, given the mapping step's table rows
    // (the tools module).
    std::function<void(QWidget *owner, TMemTable &tables)> showConversionFlow;
    // The integration tests of a target field, modal (the data dictionary's hidden entry).
    std::function<void(QWidget *owner, int projectId, const QString &fieldType, const QString &field,
                       const QString &table)>
        showIntegrationTest;
    // Makes wizard step 4, the mapping frame (the mapping module); without it the step says
    // that it is not available.
    std::function<TMappingStep *(QWidget *parent)> createMappingStep;
};

DesktopSeams &desktopSeams();

// What an entry says while the window behind it is not connected.
QString windowNotAvailableText();
void showWindowNotAvailable();

// Opens a window through its seam, or says it is not available.
template <typename Seam, typename... Args> void openSeamWindow(const Seam &seam, Args &&...args)
{
    if (seam)
        seam(std::forward<Args>(args)...);
    else
        showWindowNotAvailable();
}

} // namespace tolvaren
