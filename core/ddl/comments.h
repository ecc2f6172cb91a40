#pragma once

#include "ddl/indexes.h"
#include "ddl/targetnames.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace tolvaren {

// A comment of a table ("T") or of one of its columns ("C").
struct CommentInfo
{
    QString kind;
    QString tableField; // the column for "C" rows
    QString comment;
};
using CommentInfos = QList<CommentInfo>;

// The statement that reads the comments of `table`, table comment first (bound values in
// order). Empty for engines without comments we can read.
IndexCatalogQuery BuildCommentQuery(const QString &engine, const QString &table,
                                    const TargetNameSettings &names);

// The comments of a table; a failing catalogue query raises Error. Empty comments are left out.
CommentInfos GetTableComments(QSqlDatabase &db, const QString &engine, const QString &table,
                              const TargetNameSettings &names);

// "COMMENT ON TABLE/COLUMN ... IS '...'" statements for PostgreSQL, Firebird, Interbase and
// Oracle targets, one per comment and each whole (a comment may hold ";" or "#"), without
// a closing ";"; the comment text is a literal of the target with its quotes doubled.
// Names are those the create-table script gave. `message` when there is no comment.
DdlStatements BuildCommentScript(const CommentInfos &comments, const QString &sourceEngine,
                                 const QString &targetEngine, const QString &table,
                                 const QString &caseMode, const TargetNameSettings &names);

} // namespace tolvaren
