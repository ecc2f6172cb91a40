#pragma once

// What the table-order tests share: the engine's run fixture, and a DDL command of the mapping
// step run as the step runs it between two sides of a project.

#include "../../engine/tests/runfixture.h"

#include "ddl/targetddljob.h"

namespace tolvaren::test {

// Runs `command` on `tables` of `source` for `target`, in the project's repository; the
// progress lines go to `lines`.
inline TargetDdlResult runDdl(TargetDdlCommand command, const QStringList &tables, const Side &source,
                              const Side &target, const Project &project, QStringList &lines,
                              const QStringList &targetTables = {})
{
    TargetDdlRequest r;
    r.command = command;
    r.tables = tables;
    r.targetTables = targetTables;
    r.projectId = project.id;
    r.sourceEngine = source.engine;
    r.targetEngine = target.engine;
    r.targetVersion = target.version;
    r.caseMode = QStringLiteral("Normal");
    r.repository = firebirdDescription(project.repoPath);
    r.source = source.description;
    r.target = target.description;
    lines.clear();
    return TTargetDdlJob(r, [&lines](const QString &line) { lines << line; }).run();
}

} // namespace tolvaren::test
