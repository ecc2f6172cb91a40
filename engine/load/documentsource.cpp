/*
 * Turns XML folders and CouchDB databases into rows for the rest of the program. A TDocumentSource
 * fixes the family, the statement variables and, for CouchDB, a connection of its own; load then
 * hands a LOAD statement to the XML or the JSON reader, which fills a memory table.
 * loadDocumentQuery takes the same route on the data module's shared connections.
 * memTableRowReader lets a filled table be read forward, and installDocumentReaders hooks field
 * listing and counting into the database core.
 */
#include "load/documentsource.h"

#include "common/error.h"
#include "datamodule/dmtolvaren.h"
#include "db/queryhelpers.h"
#include "db/rowsource.h"
#include "documents/couchconnection.h"
#include "documents/xmlconnection.h"
#include "load/jsonsource.h"
#include "load/xmlsource.h"
#include "memtable/memtable.h"
#include "metadata/tablemetadata.h"

#include <QSqlField>
#include <QSqlRecord>

namespace tolvaren {
namespace {

// Types without a case of their own are described as text, ftString included.
QMetaType metaTypeOf(TFieldType type)
{
    switch (type) {
    case ftInteger:
        return QMetaType(QMetaType::Int);
    case ftLargeint:
        return QMetaType(QMetaType::LongLong);
    case ftFloat:
        return QMetaType(QMetaType::Double);
    case ftDate:
        return QMetaType(QMetaType::QDate);
    case ftTime:
        return QMetaType(QMetaType::QTime);
    case ftDateTime:
        return QMetaType(QMetaType::QDateTime);
    case ftBlob:
        return QMetaType(QMetaType::QByteArray);
    default:
        return QMetaType(QMetaType::QString);
    }
}

// Stands before the first row until next() is called: with two rows, next() moves m_row from -1 to
// 0 and 1, then returns false at 2. The row count is taken at construction, so rows appended later
// are not reached.
class MemTableSource : public TRowReader::Source
{
public:
    explicit MemTableSource(const TMemTable &table) : m_table(table)
    {
        for (const TFieldDef &f : table.FieldDefs()) {
            names.append(f.name);
            QSqlField field(f.name, metaTypeOf(f.dataType));
            if (f.dataType == ftString)
                field.setLength(f.size);
            m_record.append(field);
        }
        m_rows = table.RecordCount();
    }
    bool next() override { return ++m_row < m_rows; }
    QVariant value(int column) const override { return m_table.valueAt(m_row, column); }
    bool isNull(int column) const override
    {
        const QVariant v = value(column);
        return v.isNull() || !v.isValid();
    }
    QSqlRecord record() const override { return m_record; }

private:
    const TMemTable &m_table;
    QSqlRecord m_record;
    int m_rows = 0;
    int m_row = -1;
};

QString sourceFolder()
{
    return currentConnections().SourceFileFolder;
}

} // namespace

bool TDocumentSource::isDocumentSource(const ConnectionDescription &description)
{
    return description.target == ConnectionTarget::XmlFolder ||
           description.target == ConnectionTarget::Couch;
}

TDocumentSource::TDocumentSource(const ConnectionDescription &description,
                                 const TLoadContext &context)
    : m_context(context)
{
    // A folder already in the context wins; the description's database name serves as the folder
    // only when the context has none.
    if (description.target == ConnectionTarget::XmlFolder) {
        m_family = ConnectionClass::XmlConnection;
        if (m_context.sourcePath.isEmpty())
            m_context.sourcePath = description.databaseName;
        return;
    }
    if (description.target != ConnectionTarget::Couch)
        throw Error(QStringLiteral("A conexão não é de documentos (XML ou CouchDB)."));
    m_family = ConnectionClass::CouchConnection;
    const ConnectionArguments &a = description.arguments;
    m_couch = std::make_unique<TCouchConnection>();
    // The protocol travels in the description's charSet and the basic-authentication switch in
    // switchValue. Connecting comes last, once the properties it depends on are set.
    m_couch->Protocolo = a.charSet;
    m_couch->ServerAddress = a.server;
    m_couch->DataBaseName = a.database;
    m_couch->ServerPort = description.port;
    m_couch->BasicAuthentication = a.switchValue;
    m_couch->UserName = a.user;
    m_couch->Password = a.password;
    m_couch->SetConnected(true);
}

TDocumentSource::~TDocumentSource() = default;

std::unique_ptr<TDocumentSource> TDocumentSource::fromDataModule(ConnectionClass family,
                                                                 const TLoadContext &context)
{
    // make_unique cannot reach the private default constructor, hence the plain new.
    std::unique_ptr<TDocumentSource> source(new TDocumentSource());
    source->m_family = family;
    source->m_context = context;
    if (family == ConnectionClass::XmlConnection) {
        if (source->m_context.sourcePath.isEmpty() && DMTolvaren())
            source->m_context.sourcePath = DMTolvaren()->XMLConnectionOrigem()->PathFiles;
        return source;
    }
    TCouchConnection *couch = DMTolvaren() ? DMTolvaren()->CouchConnectionOrigem() : nullptr;
    // Refuses a family other than CouchDB, an absent data module and a connection that is not
    // open, before Clone gives the source a connection of its own.
    if (family != ConnectionClass::CouchConnection || !couch || !couch->Connected())
        throw Error(QStringLiteral("Error: Connetion error."));
    source->m_couch = couch->Clone(true);
    return source;
}

void TDocumentSource::load(const QString &statement, TMemTable &table, int rowLimit)
{
    if (m_family == ConnectionClass::XmlConnection)
        OpenXmlLoadQuery(statement, table, m_context);
    else
        OpenDataSetParseJSON(statement, table, m_couch.get(), m_context, rowLimit);
}

void loadDocumentQuery(const QString &statement, ConnectionClass family, int side,
                       TMemTable &table, int rowLimit)
{
    const TLoadContext context = currentLoadContext(sourceFolder());
    if (family == ConnectionClass::XmlConnection) {
        OpenXmlLoadQuery(statement, table, context);
        return;
    }
    if (family != ConnectionClass::CouchConnection)
        throw Error(QStringLiteral("A conexão não é de documentos (XML ou CouchDB)."));
    // Side 1 is the target, any other value the source. Without a data module the pointer stays
    // null, and OpenDataSetParseJSON raises the connection error for it.
    TCouchConnection *couch = nullptr;
    if (DMTolvaren())
        couch = side == 1 ? DMTolvaren()->CouchConnectionDestino()
                          : DMTolvaren()->CouchConnectionOrigem();
    OpenDataSetParseJSON(statement, table, couch, context, rowLimit);
}

std::unique_ptr<TRowReader> memTableRowReader(const TMemTable &table)
{
    return std::make_unique<TRowReader>(std::make_unique<MemTableSource>(table));
}

void installDocumentReaders()
{
    setDocumentFieldReader([](const QString &text, ConnectionClass family) {
        // This table only collects the field definitions derived from the statement's text; load
        // is not run for it.
        TMemTable table;
        QStringList specs;
        CreateLoadFields(table, text, specs, currentLoadContext(sourceFolder()),
                         family == ConnectionClass::XmlConnection ? QStringLiteral("XML")
                                                                  : QStringLiteral("JSON"));
        TFieldInfos fields;
        for (const TFieldDef &f : table.FieldDefs()) {
            TFieldInfo info;
            info.name = f.name;
            info.dataType = f.dataType;
            info.size = f.dataType == ftString ? f.size : 0;
            fields.append(info);
        }
        return fields;
    });
    // Mode 1 counts the loaded rows; mode 2 reads the number from the named field of the first
    // row, so a single row holding 42 gives 42, not 1. Any other mode returns 0 before anything is
    // loaded. An unknown field raises even when no row came, as it is checked before IsEmpty.
    setDocumentQueryCounter([](const QString &sql, ConnectionClass family, int side,
                               const QString &fieldName, int mode) {
        if (mode < 1 || mode > 2)
            return 0;
        TMemTable table;
        loadDocumentQuery(sql, family, side, table);
        if (mode == 1)
            return table.RecordCount();
        if (!table.FindField(fieldName))
            throw fieldNotFound(fieldName);
        table.First();
        return table.IsEmpty() ? 0 : table.FieldValue(fieldName).toInt();
    });
}

} // namespace tolvaren
