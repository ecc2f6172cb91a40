/*
 * Builds the context a LOAD statement is prepared in (project id, repository connection, source
 * path) and uses it to turn a raw statement into a finished one: variables are replaced first,
 * then comments are stripped for the given engine, then the ends are trimmed.
 */
#include "catalog/enginecatalog.h"
#include "datamodule/dmtolvaren.h"
#include "load/loadlanguage.h"
#include "sql/sqltext.h"
#include "sql/variables.h"

namespace tolvaren {

TLoadContext currentLoadContext(const QString &sourcePath)
{
    TLoadContext context;
    context.projectId = currentConnections().CurrentProjectId;
    // The false argument keeps this lookup from opening a closed connection, which
    // ReplaceLoadVariables then treats as no repository.
    if (DMTolvaren() && QSqlDatabase::contains(TDMTolvaren::SQLConectionBaseTolvar))
        context.repository = QSqlDatabase::database(TDMTolvaren::SQLConectionBaseTolvar, false);
    context.sourcePath = sourcePath;
    return context;
}

QString ReplaceLoadVariables(const QString &statement, const TLoadContext &context)
{
    // Without a repository there are no variables ("@" also marks XPath attributes).
    if (!statement.contains(QLatin1Char('@')) || !context.repository.isOpen())
        return statement;
    return ReplaceAtVariables(statement, context.projectId, context.repository,
                              context.sourcePath, nullptr, 0, 0, nullptr);
}

QString PrepareLoadStatement(const QString &statement, const TLoadContext &context,
                             const QString &engine)
{
    return StripSqlComments(ReplaceLoadVariables(statement, context), engine).trimmed();
}

} // namespace tolvaren
