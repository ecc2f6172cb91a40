/*
 * Builds the JSON text of a CouchDB document from buffered rows, and holds the replaceable builder
 * used for documents with a template. BuildPlainCouchDocument walks the requested row indexes and
 * has CouchJsonValue turn each field into JSON text. The installed builder is shared by the whole
 * process, and both of its accessors take the same mutex.
 */
#include "export/couchdocument.h"

#include "common/error.h"
#include "dml/sourcestatement.h"
#include "format/formatsettings.h"
#include "load/jsonvalue.h"

#include <QMutex>

namespace tolvaren {

namespace {

QMutex builderMutex;
TCouchDocumentBuilder &installedBuilder()
{
    static TCouchDocumentBuilder builder;
    return builder;
}

} // namespace

void setCouchDocumentBuilder(TCouchDocumentBuilder builder)
{
    QMutexLocker lock(&builderMutex);
    installedBuilder() = std::move(builder);
}

TCouchDocumentBuilder couchDocumentBuilder()
{
    QMutexLocker lock(&builderMutex);
    // Returns a copy, so the caller runs the builder without holding the lock and a later
    // replacement does not affect it.
    return installedBuilder();
}


QString CouchJsonValue(TFieldType type, const QVariant &value, const TCouchValueFormats &formats)
{
    // An empty or NULL binary value passes and is written as an empty value.
    if (type == ftBlob && !value.isNull() && !value.toByteArray().isEmpty())
        throw Error(QStringLiteral("Valor binário não pode ser exportado como texto."));
    TFormatSettings settings = workstationFormatSettings();
    settings.DecimalSeparator = formats.decimalSeparator;
    const QString text =
        value.isNull() ? QString()
                       : FormatExportValue(type, value, formats.number, formats.date, formats.time,
                                           formats.dateTime, settings, formats.caseMode);
    if (text.isEmpty() && formats.nullForEmpty)
        return QStringLiteral("null");
    // An empty text gets here only when nullForEmpty is off; it does not parse, so an integer
    // field then gives 0.
    if (type == ftInteger || type == ftSmallint || type == ftWord || type == ftShortint ||
        type == ftByte) {
        bool ok = false;
        const int number = text.toInt(&ok);
        return QString::number(ok ? number : 0);
    }
    return TJsonValue::quote(text);
}

QString BuildPlainCouchDocument(const TCouchDocumentRequest &request)
{
    QString json = QStringLiteral("{\"_id\":") + TJsonValue::quote(request.documentName) + u',' +
                   TJsonValue::quote(request.documentName) + QStringLiteral(":[");
    int count = 0;
    for (const int index : request.rows) {
        const QVariantList &row = request.source.rows.at(size_t(index));
        if (count > 0)
            json += u',';
        json += u'{';
        for (int i = 0; i < request.source.names.size(); ++i) {
            if (i > 0)
                json += u',';
            // A field without a known kind is treated as text, and a row shorter than the name
            // list gives empty values for the rest.
            json += TJsonValue::quote(request.source.names.at(i)) + u':' +
                    CouchJsonValue(request.source.types.value(i, ftString), row.value(i),
                                   request.formats);
        }
        json += u'}';
        ++count;
        if (request.progress)
            request.progress(count, -1, index);
    }
    json += QStringLiteral("]}");
    return json;
}

} // namespace tolvaren
