#pragma once

#include "catalog/enginecatalog.h"
#include "common/fieldtype.h"
#include "format/formatsettings.h"

#include <QSqlDatabase>
#include <QString>
#include <QVariant>

namespace tolvaren {

// What turning a stored source text into the statement that runs needs to know.
struct SourceTextContext
{
    QSqlDatabase repository;  // variables and the settings table
    int projectId = 0;        // whose variables apply
    QString sourceFileFolder; // @FULLPATHFILESOURCE
    QString sourceEngine;
    QString targetEngine;
    QString sourceVersion;
    QString targetVersion;
    bool expandDemand = false; // expand #LoadOnDemand directives
    // DEFAULT_COLCHET_ODBC_ORG; read from the settings table when left empty.
    QString bracketOdbcSource;
};

// The SELECT for a bare table name on one side (0 source, 1 target), with an optional row
// limit; a text that holds SELECT or EXECUTE stays as given. `family` gets the access family
// of the side (left alone for other sides). `bracketOdbcSource` is DEFAULT_COLCHET_ODBC_ORG.
// This form stops there: the caller applies its own text filter (variables, comments).
QString BuildPreviewSelect(const QString &text, int side, ConnectionClass &family,
                           const QString &sourceEngine, const QString &targetEngine,
                           const QString &bracketOdbcSource, int rowCount,
                           const QString &sourceVersion, const QString &targetVersion);

// The same SELECT, then the complete treatment of the text: the variables are
// replaced, comments of file sources removed, load directives expanded (when asked) and a
// JSON template block dropped. Raises Error when a variable or directive cannot be resolved.
QString BuildPreviewSelect(const QString &text, int side, ConnectionClass &family,
                           const SourceTextContext &context, int rowCount);

// The source statement of a conversion table: its stored query, or the SELECT over its
// stored table name, without comments. Read on the context's repository connection; raises
// Error when the table row cannot be read.
QString GetSQLOrigemZarn(int tableId, const SourceTextContext &context);

// One field value as export text: numbers through `numberFormat` with `numberSettings`,
// dates, times and date-times through their formats with the same settings (the
// workstation's, whose decimal separator dates never use), blobs
// empty, anything else its text; then re-cased by `caseMode` ("UpperCase", "LowerCase")
// and trimmed. Quotes and line breaks are kept: CsvField() quotes the text for the file.
QString FormatExportValue(TFieldType type, const QVariant &value, const QString &numberFormat,
                          const QString &dateFormat, const QString &timeFormat,
                          const QString &dateTimeFormat, const TFormatSettings &numberSettings,
                          const QString &caseMode);

// A CSV field: the text as is, or between double quotes with each quote doubled when it
// holds the delimiter, a quote, a carriage return or a line feed.
QString CsvField(const QString &text, const QString &delimiter);

} // namespace tolvaren
