#pragma once

#include "common/fieldtype.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>
#include <vector>

namespace tolvaren {

class TCouchConnection;

// The rows of a table's source as the CouchDB export holds them: a document is built in
// memory from all of them, and the per-value form reads them once per value.
struct TCouchExportRows
{
    QStringList names;
    QVector<TFieldType> types;
    std::vector<QVariantList> rows;
};

// The value formats of documents (keys FORMAT*_COUCHDB, EXPORT_VALUE_NULL_COUCHDB).
struct TCouchValueFormats
{
    QString date;
    QString time;
    QString dateTime;
    QString number;
    QChar decimalSeparator = QLatin1Char('.');
    QString caseMode;
    bool nullForEmpty = true;
};

// What a document is built from. `rows` are the indexes into `source.rows` the document
// takes, in order. The builder calls `progress` after each row it places, with the row
// number it counts, the template item index (-1 without a template) and the row's index.
struct TCouchDocumentRequest
{
    const TCouchExportRows &source;
    const std::vector<int> &rows;
    QString templateText; // the source text with its "_INITJSON ... _ENDJSON" block
    QString documentName; // the document's id
    QStringList *attachments = nullptr;
    TCouchConnection *target = nullptr;
    std::function<void(int count, int item, int row)> progress;
    TCouchValueFormats formats;
};

// Builds one document's JSON text; raises tolvaren::Error or tolvaren::Abort.
using TCouchDocumentBuilder = std::function<QString(const TCouchDocumentRequest &)>;

// The builder of documents with a template, installed by the document sources' module.
// Without one, a source text with a template fails its table with a clear message.
void setCouchDocumentBuilder(TCouchDocumentBuilder builder);
TCouchDocumentBuilder couchDocumentBuilder();

// The document without a template: "_id" set to the document name and one pair named after
// the document whose value is an array of one object per row, one pair per field in field
// order. Values: empty for NULL, else their export text; an empty value is JSON null when
// `nullForEmpty`; 32-bit integer fields are JSON numbers, everything else JSON strings.
// Member order is kept as built.
QString BuildPlainCouchDocument(const TCouchDocumentRequest &request);

// One value of a document as its JSON text by the rule above; raises tolvaren::Error for a
// binary value, which a JSON text cannot carry unchanged.
QString CouchJsonValue(TFieldType type, const QVariant &value, const TCouchValueFormats &formats);

} // namespace tolvaren
