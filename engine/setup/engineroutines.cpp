#include "setup/engineroutines.h"

#include "bulk/runbulkinsert.h"
#include "export/couchdocument.h"
#include "export/exportrun.h"
#include "load/documentsource.h"
#include "load/jsonsource.h"
#include "memtable/memtable.h"

#include <algorithm>

namespace tolvaren {

namespace {

// The export holds a table's rows as lists; the template builder reads an in-memory table.
// The document's rows go in the request's order, so the table's current row tells the
// export which of its rows was just placed.
QString buildTemplateDocument(const TCouchDocumentRequest &request)
{
    TMemTable dataset;
    for (int i = 0; i < request.source.names.size(); ++i)
        dataset.AddFieldDef(request.source.names.at(i), request.source.types.at(i));
    dataset.CreateDataSet();
    for (int row : request.rows)
        dataset.AppendRecord(request.source.rows.at(row));

    TCouchDocumentFormats formats;
    formats.dateFormat = request.formats.date;
    formats.timeFormat = request.formats.time;
    formats.dateTimeFormat = request.formats.dateTime;
    formats.numberFormat = request.formats.number;
    formats.decimalSeparator = request.formats.decimalSeparator;
    formats.nullAsJsonNull = request.formats.nullForEmpty;
    formats.caseMode = request.formats.caseMode;

    TCouchDocumentProgress progress;
    if (request.progress)
        progress = [&request](int count, int item, TMemTable &table) {
            const int current =
                std::clamp(table.RecNo() - 1, 0, int(request.rows.size()) - 1);
            request.progress(count, item, request.rows.at(current));
        };
    return BuildCouchDocument(dataset, request.templateText, request.documentName,
                              request.attachments, request.target, progress, formats)
        .toJson();
}

} // namespace

void installEngineRoutines()
{
    installDocumentReaders();
    RegisterBulkInsertRun();
    RegisterExportRun();
    setCouchDocumentBuilder(buildTemplateDocument);
}

} // namespace tolvaren
