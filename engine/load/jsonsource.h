#pragma once

#include "load/jsonvalue.h"
#include "load/loadlanguage.h"

#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <functional>

namespace tolvaren {

class TCouchConnection;
class TMemTable;

// The JSON form of a LOAD statement, over CouchDB documents:
//
//   LOAD [code] AS code, [name] AS name FROM ALLDOCS (JSONSIMPLE, TABLE IS ROOT(items))
//   LOAD ... FROM doc-id (JSONSIMPLE, TABLE IS ROOT(MAIN))
//   LOAD ... FROM _FIND({"selector": {...}}) (JSONSIMPLE, TABLE IS ROOT(docs))
//
// A field's path is one pair name, matched at any depth under the root; the value met after
// a name goes into that name's field, and the last field of the list closes each row. The
// paths GetNameChildNode and "GetAttachmentByte -> field" read the key of the row's child
// and an attachment of the document.
//
// Rows are read into `dataset` (at most `rowLimit` rows per document when above 0), then
// filtered by WHERE and ordered by ORDER BY. Raises tolvaren::Error.
void OpenDataSetParseJSON(const QString &statement, TMemTable &dataset, TCouchConnection *couch,
                          const TLoadContext &context, int rowLimit);

// The settings the document builder formats values with (read from the settings table).
struct TCouchDocumentFormats
{
    QString dateFormat = QStringLiteral("YYYY-MM-DD");
    QString timeFormat = QStringLiteral("HH:NN:SS");
    QString dateTimeFormat = QStringLiteral("YYYY-MM-DD HH:NN:SS");
    QString numberFormat = QStringLiteral("0.00");
    QChar decimalSeparator = QLatin1Char('.');
    bool nullAsJsonNull = true;
    QString caseMode = QStringLiteral("Normal");
};
// FORMATDATE_COUCHDB, FORMATTIME_COUCHDB, FORMATDATETIME_COUCHDB, FORMATNUMERIC_COUCHDB,
// DECIMALSEPARATOR_COUCHDB, EXPORT_VALUE_NULL_COUCHDB and CONVERT_STRING_LOWER_UPPER, each
// inserted with its default when missing.
TCouchDocumentFormats readCouchDocumentFormats(QSqlDatabase repository);

// Called after each row written: (count, template item index or -1, dataset).
using TCouchDocumentProgress = std::function<void(int, int, TMemTable &)>;

// The document a CouchDB target receives for a table: with a template block
// "_INITJSON = [MAIN -> (f1; f2)], [items -> MAIN(f3; f4)], [_ATTACHMENTS -> (...)] _ENDJSON"
// the pairs and arrays it lists, else {"_id": name, name: [one object per row]}. The
// document's current revision is asked of `couch` for a "_REV" field; `attachments`
// receives the files an _ATTACHMENTS item lists ("path -> CONTENT_TYPE: type").
TJsonValue BuildCouchDocument(TMemTable &dataset, const QString &templateText,
                              const QString &documentName, QStringList *attachments,
                              TCouchConnection *couch, const TCouchDocumentProgress &progress,
                              const TCouchDocumentFormats &formats);

} // namespace tolvaren
