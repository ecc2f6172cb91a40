/*
 * Runs validation rules and puts their outcome in a notes window. The current connection settings
 * are copied into a request, both sides are opened, and a callback is handed over for reading
 * document sources as in-memory tables. Display goes through a replaceable function, for a
 * finished run and for one that ended in an error alike.
 */
#include "validations/validationsreport.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/sideconnections.h"
#include "frmanotacoestabelas.h"
#include "memtable/memtable.h"
#include "querygrid.h"
#include "repository/repositoryrows.h"
#include "validation/runvalidations.h"
#include "waitwindowguard.h"

#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <QTextEdit>

namespace tolvaren {

// Returns a reference to one function shared by the whole program, so a replacement stays in force
// until the caller puts the old one back.
std::function<void(TfrmAnotacoesTabelas &window)> &validationsReportShower()
{
    static std::function<void(TfrmAnotacoesTabelas &)> shower = [](TfrmAnotacoesTabelas &window) {
        execModal(window);
    };
    return shower;
}

void showValidationsReport(QWidget *owner, int projectId, int validationId)
{
    const CurrentConnections &c = currentConnections();
    ValidationRunRequest request;
    request.projectId = projectId;
    request.validationId = validationId;
    request.sourceEngine = c.SourceEngineName;
    request.sourceVersion = c.SourceEngineVersion;
    request.targetEngine = c.TargetEngineName;
    request.targetVersion = c.TargetEngineVersion;
    request.sourceFileFolder = c.SourceFileFolder;
    QSqlDatabase source = sideConnection(0, c.SourceEngineName, c.SourceEngineVersion);
    QSqlDatabase target = sideConnection(1, c.TargetEngineName, c.TargetEngineVersion);
    // Document sources are read whole through their LOAD readers.
    const ValidationDocumentReader documents = [&c](const QString &sql, int side) {
        PreviewContext context;
        context.SourceEngine = c.SourceEngineName;
        context.TargetEngine = c.TargetEngineName;
        context.SourceVersion = c.SourceEngineVersion;
        context.TargetVersion = c.TargetEngineVersion;
        QStringList errors;
        std::unique_ptr<TMemTable> rows = PreviewRows(sql, -1, side, QSqlDatabase(), context, errors);
        // Error lines without rows become an exception carrying them all. No rows and no error
        // lines is passed on as a null result.
        if (!rows && !errors.isEmpty())
            throw Error(errors.join(u'\n'));
        return rows;
    };
    // The window is given this empty table; declared first, it is destroyed after the window.
    TMemTable noTables;
    TfrmAnotacoesTabelas window(owner, noTables);
    window.Tag = 3;
    window.setWindowTitle(QCoreApplication::translate("tolvaren::TfrmCadValidacoes", "Validações"));
    window.DbRichEditAnotacoesTabelas->clear();
    ValidationReport report;
    try {
        report = RunValidations(request, source, target, repositoryConnection(), documents);
    } catch (const Error &error) {
        // What was built so far shows; then the error reaches the user.
        validationsReportShower()(window);
        showError(error.message());
        return;
    }
    for (const QString &line : std::as_const(report.errorLines))
        window.DbRichEditAnotacoesTabelas->append(line);
    // The insertion point must be at the end, or the new block would split the error lines.
    window.DbRichEditAnotacoesTabelas->moveCursor(QTextCursor::End);
    // The report starts on a line of its own under the error lines.
    if (!report.errorLines.isEmpty())
        window.DbRichEditAnotacoesTabelas->textCursor().insertBlock();
    window.insertRtf(report.rtf);
    validationsReportShower()(window);
}

} // namespace tolvaren
