/*
 * Connects the tool windows to the rest of the program by filling the handlers of the shared
 * DesktopSeams object, so that callers can open a tool without depending on its class. A handler
 * builds its window from the arguments, or passes them to a show function, and the windows built
 * here run modally. Replacing the DesktopSeams object drops these handlers, so installation has to
 * follow such a reset.
 */
#include "toolsmodule.h"

#include "catalog/enginecatalog.h"
#include "diagram/frmdiagrama.h"
#include "documentation/frmconsdocumentacao.h"
#include "integration/frmtesteintegracao.h"
#include "frmauxeditorsql.h"
#include "frmcomparezarn.h"
#include "frmexecutescript.h"
#include "dictionary/frmdicionariodados.h"
#include "sqltables/frmcreatetableforsql.h"
#include "usercode/frmcodeimplement.h"
#include "waitwindowguard.h"
#include "wizard/desktopseams.h"

namespace tolvaren {

void installToolsModule()
{
    DesktopSeams &seams = desktopSeams();
    seams.showExecuteScript = [](QWidget *owner, int projectId, const QString &sourceTables,
                                 const QString &targetTables) {
        // The engine names are read when the tool is opened, not at installation, so a later
        // change of connection is picked up. The constructor takes target before source, the
        // reverse of the handler's own parameters.
        const CurrentConnections &c = currentConnections();
        TfrmExecuteScript window(owner, targetTables, sourceTables, c.TargetEngineName,
                                 c.SourceEngineName, projectId);
        execModal(window);
    };
    seams.showSqlEditor = [](QWidget *owner, int projectId, const QString &sourceTables,
                             const QString &targetTables) {
        const CurrentConnections &c = currentConnections();
        TfrmAuxEditorSQL window(owner, targetTables, sourceTables, c.TargetEngineName,
                                c.SourceEngineName, projectId);
        // The saved editors are opened before the modal run, which blocks until the window closes.
        window.GetOpenAllSqlEditor(QStringLiteral("Sql_"));
        execModal(window);
    };
    seams.showCodeImplement = [](QWidget *owner, const CodeImplementRequest &request) {
        TfrmCodeImplement window(owner, request.projectId, request.fieldId, request.tableId);
        // These members are filled after construction and must be set before the modal run starts.
        window.FListFieldsSource = request.sourceFields;
        window.FClientDataSet = request.sampleRows;
        window.FFieldName = request.sourceField.trimmed();
        window.FFieldNameTarget = request.targetField.trimmed();
        execModal(window);
    };
    seams.showCreateTableForSql = [](QWidget *owner, const QStringList &targetTables) {
        showCreateTableForSql(owner, targetTables);
    };
    seams.showDataDictionary = [](QWidget *owner, const QString &tableText) {
        showDataDictionary(owner, tableText);
    };
    seams.showTextCompare = [](QWidget *owner, const QString &first, const QString &second,
                               const QString &firstName, const QString &secondName) {
        // The window frees itself when it closes.
        auto *window = new TfrmCompareZarn(owner);
        window->_sourceCode1 = first;
        window->_sourceCode2 = second;
        window->_sourceName1 = firstName;
        window->_sourceName2 = secondName;
        // The window may already be gone when this returns, so nothing may touch the pointer
        // afterwards.
        execModal(*window);
    };
    seams.showDocumentation = [](QWidget *owner, int projectId, const QString &projectName) {
        TfrmConsDocumentacao window(owner, projectName, projectId);
        execModal(window);
    };
    seams.showIntegrationTest = [](QWidget *owner, int projectId, const QString &fieldType,
                                   const QString &field, const QString &table) {
        // The window frees itself when it closes.
        auto *window = new TfrmTesteIntegracao(owner, projectId, fieldType, field, table);
        execModal(*window);
    };
    // The table is passed by reference, so it must stay alive until the window closes.
    seams.showConversionFlow = [](QWidget *owner, TMemTable &tables) {
        TfrmDiagrama window(owner, tables);
        execModal(window);
    };
}

} // namespace tolvaren
