#pragma once

#include "catalog/enginecatalog.h"
#include "memtable/memtable.h"
#include "metadata/tablemetadata.h"

#include <QSqlDatabase>
#include <QStringList>
#include <memory>

namespace tolvaren {

// What a preview of a side needs to know about the current connections.
struct PreviewContext
{
    QString SourceEngine;
    QString TargetEngine;
    QString SourceVersion;
    QString TargetVersion;
    QString BracketOdbcSource = QStringLiteral("N"); // DEFAULT_COLCHET_ODBC_ORG
    QueryTextFilter Filter;                          // variables and comments, when given
};

// The first rows of a table or a query: `rows` holds one column per result field and at most
// `maxRows` rows (0 the columns only, a negative count every row); when the statement cannot
// be opened, `errorLines` holds the message (with the client hints for Informix) and `rows` is
// null. A blank text warns "Não há SQL a ser executado." and gives neither. A bare table name
// becomes the side's first-rows select (BuildPreviewSelect).
struct QueryPreview
{
    std::unique_ptr<TMemTable> rows;
    QStringList errorLines;
    QString statement; // what ran
};

// The statement a preview runs for the text on a side, with the side's access family.
QString PreviewStatement(const QString &text, int maxRows, int side, const PreviewContext &context,
                         ConnectionClass &family);
// The lines a failed preview shows: the message, then the client hints for Informix.
QStringList PreviewErrorLines(const QString &message, ConnectionClass family,
                              const PreviewContext &context);

QueryPreview PreviewQuery(const QString &text, int maxRows, int side, QSqlDatabase &db,
                          const PreviewContext &context);

} // namespace tolvaren
