/*
 * Moves data between CouchDB documents and memory tables, in both directions. For reading,
 * OpenDataSetParseJSON checks a LOAD statement, defines the table's fields from it, fetches the
 * documents and passes them one at a time to a JsonReader. The reader walks the part of the
 * document named by ROOT and collects values in a pending row, which is appended when the last
 * listed field gets its value. WHERE and ORDER BY then work on the filled table. For writing,
 * BuildCouchDocument follows a template and uses DocumentBuilder to turn dataset rows into JSON
 * objects.
 */
#include "load/jsonsource.h"

#include "common/error.h"
#include "documents/couchconnection.h"
#include "dml/sourcestatement.h"
#include "memtable/memtable.h"
#include "settings/configtable.h"
#include "sql/sqltext.h"

#include <QDir>
#include <QDirIterator>
#include <QRegularExpression>
#include <QScopeGuard>

namespace tolvaren {
namespace {

int ci(const QString &text, const QString &what, int from = 0)
{
    return text.indexOf(what, from, Qt::CaseInsensitive);
}

const QString GetNameChildNode = QStringLiteral("GetNameChildNode");
const QString GetAttachmentByte = QStringLiteral("GetAttachmentByte");
// Documents asked of the server per request when every document is read.
constexpr int DocumentBatch = 500;

// One field of the LOAD list: path is the bracketed name looked for in the document, index the
// dataset column its alias resolved to, and def the value used when the document gives a blank or
// null.
struct Spec
{
    QString text;
    QString alias;
    QString path;
    int index = -1;
    TFieldType kind = ftString;
    TLoadDefault def;
};

// The reader of one statement: the state the walk's events fill rows with.
class JsonReader
{
public:
    JsonReader(TMemTable &dataset, TCouchConnection *couch, int rowLimit)
        : m_dataset(dataset), m_couch(couch), m_rowLimit(rowLimit)
    {
    }

    // The dataset must already have its fields, since each alias is resolved to a column here. An
    // entry without an alias is left out and so can neither receive a value nor close a row.
    void setSpecs(const QStringList &specs)
    {
        for (const QString &text : specs) {
            Spec s;
            s.text = text;
            s.alias = ExtractLoadFieldAlias(text);
            if (s.alias.isEmpty())
                continue;
            s.path = LoadFieldBracketPath(text).trimmed();
            s.index = m_dataset.FieldIndex(s.alias);
            s.kind = m_dataset.Field(s.index).dataType;
            s.def = ParseLoadDefault(text);
            m_specs.append(s);
        }
        // The last field of the list marks the end of a row. With fields a and b, the objects
        // {a:1, b:2} and {a:3, b:4} give two rows, each appended when b arrives; the statement's
        // field order therefore decides where rows are cut.
        if (!m_specs.isEmpty())
            m_last = m_specs.size() - 1;
    }
    void setRoot(const QString &root) { m_root = root; }
    void setFind(bool find) { m_find = find; }

    void readDocument(const QString &documentId, const TJsonValue &document, const QString &answer)
    {
        m_documentId = documentId;
        // Only a pointer is kept, so the document has to stay alive for the whole call. A value
        // that is not an object is skipped without an error; answer serves the error texts alone.
        m_document = &document;
        m_lastId.clear();
        if (!document.isObject())
            return;
        if (m_root.isEmpty())
            throw Error(QStringLiteral("Error: Root required. Doc: ") + answer);
        const bool main = m_root.compare(QLatin1String("MAIN"), Qt::CaseInsensitive) == 0;
        const TJsonValue *rootValue = &document;
        if (!main) {
            // A member of the document itself is preferred; FindJsonPair is asked only when there
            // is none.
            rootValue = document.member(m_root);
            if (!rootValue) {
                const TJsonValue::Member *found = FindJsonPair(document, m_root);
                rootValue = found ? &found->second : nullptr;
            }
            if (!rootValue)
                throw Error(QStringLiteral("Error: Root (") + m_root +
                            QStringLiteral(") not found. Doc.: ") + answer);
        }
        m_rootValue = rootValue;
        m_main = main;
        startRow();
        m_rec = 1;
        m_current = -1;
        m_documentLevel.clear();
        // Picks the fields whose value comes from outside the walked root and is repeated on each
        // completed row. With root "items", the document {"order":"X",
        // "items":[{"sku":"A"},{"sku":"B"}]} and fields order, sku give the rows X, A and X, B.
        // The choice is made anew per document, as a member may be plain text in one and absent in
        // the next. Under MAIN the walk starts at the document itself, so the list stays empty.
        if (!main) {
            for (int i = 0; i < m_specs.size(); ++i) {
                const Spec &s = m_specs.at(i);
                if (s.path.compare(GetNameChildNode, Qt::CaseInsensitive) == 0) {
                    m_documentLevel.append(i);
                } else if (s.path.contains(GetAttachmentByte, Qt::CaseInsensitive)) {
                    if (!s.path.contains(QLatin1String("->")))
                        throw Error(QStringLiteral("Error: Syntax required. \"->\" ") + s.path);
                    m_documentLevel.append(i);
                } else if (const TJsonValue *top = document.member(s.path);
                           top && top->isScalarText()) {
                    m_documentLevel.append(i);
                }
            }
        }
        const TJsonWalkCallback handler = [this](const TJsonWalkEvent &e) { onEvent(e); };
        const QString parent = main ? QString() : m_root;
        // A root that is neither object nor array is not walked and adds no row.
        if (rootValue->isObject())
            WalkJsonObject(*rootValue, handler, {}, m_rowLimit, m_rec, parent, 0);
        else if (rootValue->isArray())
            WalkJsonArray(*rootValue, handler, {}, m_rowLimit, m_rec, parent, 0);
        // A row that got some values but no closing one is kept; an untouched one dropped.
        if (m_touched)
            postRow();
    }

private:
    // Begins with an invalid QVariant, meaning NULL, for each dataset column, so a column that
    // receives nothing is stored as NULL.
    void startRow()
    {
        m_row = QVariantList();
        m_row.reserve(m_dataset.FieldCount());
        for (int i = 0; i < m_dataset.FieldCount(); ++i)
            m_row.append(QVariant());
        m_touched = false;
    }
    // Stores a value in the pending row. The default comes first: it replaces a JSON null as well
    // as a text of blanks, so with default "0" both end as 0. Without a default, null gives NULL,
    // while an empty text still goes through LoadFieldValue. Even a null marks the row as touched,
    // which keeps a row made of nulls from being dropped at the end of the document.
    void put(const Spec &s, const TJsonValue *value)
    {
        m_touched = true;
        const bool null = !value || value->isNull();
        QString text = null ? QString() : value->scalarText();
        if (s.def.present && text.trimmed().isEmpty()) {
            text = s.def.value;
        } else if (null) {
            // A JSON null stays NULL.
            m_row[s.index] = QVariant();
            return;
        }
        // RecordCount() + 1 is the number this row will have once appended. An invalid result
        // leaves the column as it was.
        const QVariant v = LoadFieldValue(s.kind, s.alias, text, m_dataset.RecordCount() + 1);
        if (v.isValid())
            m_row[s.index] = v;
    }
    void putText(const Spec &s, const QString &text)
    {
        const TJsonValue v = TJsonValue::string(text);
        put(s, &v);
    }
    // The order matters: document-level values go in before the row is appended, and m_rec moves
    // on last because fillDocumentLevel uses it as the position of the row being finished.
    void completeRow()
    {
        if (!m_main)
            fillDocumentLevel();
        postRow();
        startRow();
        ++m_rec;
    }
    void postRow()
    {
        m_dataset.AppendRecord(m_row);
        m_touched = false;
    }
    // Works in the order of the LOAD list. An attachment field takes its file name from another
    // column of the same row, so that column has to be filled already, by the walk or by a
    // document-level field listed earlier.
    void fillDocumentLevel()
    {
        for (int i : std::as_const(m_documentLevel)) {
            const Spec &s = m_specs.at(i);
            if (s.path.compare(GetNameChildNode, Qt::CaseInsensitive) == 0) {
                const TJsonValue *top = m_document->member(m_root);
                QString name;
                if (top && top->isObject()) {
                    // Pairs row number and member position: with root {"a":{...}, "b":{...}} and
                    // one row per child, row 1 gets "a" and row 2 gets "b". A row number beyond
                    // the members gives an empty name.
                    if (m_rec >= 1 && size_t(m_rec) <= top->members().size())
                        name = top->members().at(size_t(m_rec - 1)).first;
                } else if (top && top->isString()) {
                    name = m_root + QLatin1Char(':') + top->text();
                }
                putText(s, name);
            } else if (s.path.contains(GetAttachmentByte, Qt::CaseInsensitive)) {
                // "GetAttachmentByte -> photo" yields "photo", which names a dataset column, not a
                // member of the document.
                const QString from = s.path.mid(s.path.indexOf(QLatin1String("->")) + 2).trimmed();
                if (from.isEmpty())
                    throw Error(QStringLiteral("Error: Syntax GetAttachmentByte Field not found. "
                                               "Suggestion: GetAttachmentByte -> youField"));
                const int source = m_dataset.FieldIndex(from);
                if (source < 0)
                    throw fieldNotFound(from);
                const QString name = m_row.at(source).toString().trimmed();
                // Without a file name or a connection the column is left alone, and the same holds
                // when GetAttachment returns nothing.
                if (name.isEmpty() || !m_couch)
                    continue;
                // Under _FIND the row's own document is the one whose "_id" was met last.
                const QString documentId = m_find && !m_lastId.isEmpty() ? m_lastId : m_documentId;
                const std::optional<QByteArray> bytes = m_couch->GetAttachment(documentId, name);
                if (!bytes)
                    continue;
                // A blob column takes the bytes as they are, a memo column their UTF-8 text; other
                // types receive nothing.
                if (s.kind == ftBlob)
                    m_row[s.index] = *bytes;
                else if (s.kind == ftMemo)
                    m_row[s.index] = QString::fromUtf8(*bytes);
            } else if (const TJsonValue *top = m_document->member(s.path);
                       top && top->isScalarText()) {
                put(s, top);
            }
        }
    }
    // The walk reports a name and then its values. A name event only selects the field, the first
    // whose path matches without regard to case, or none. The selection lasts until the next name,
    // so several values under one name all go to the same field.
    void onEvent(const TJsonWalkEvent &e)
    {
        if (!e.isValue) {
            m_current = -1;
            for (int i = 0; i < m_specs.size(); ++i) {
                if (m_specs.at(i).path.compare(*e.name, Qt::CaseInsensitive) == 0) {
                    m_current = i;
                    break;
                }
            }
            m_lastName = *e.name;
            return;
        }
        // A _FIND answer holds its documents inside one JSON text that is read under the id
        // "_FIND", which is no real document. The latest "_id" is kept so that fillDocumentLevel
        // can request attachments from the right one.
        if (m_find && !e.inArray && m_lastName == QLatin1String("_id") && e.value->isString())
            m_lastId = e.value->text();
        if (m_current >= 0) {
            put(m_specs.at(m_current), e.value);
            if (m_specs.at(m_current).alias.compare(m_specs.at(m_last).alias,
                                                    Qt::CaseInsensitive) == 0)
                completeRow();
            return;
        }
        // Serves a last field whose path is the root itself. For {"tags":["x","y"]} with root and
        // field both tags, the values carry no matching member name; each is stored here and
        // closes its row, giving rows x and y.
        if (m_last >= 0 && m_specs.at(m_last).path.compare(m_root, Qt::CaseInsensitive) == 0) {
            put(m_specs.at(m_last), e.value);
            completeRow();
        }
    }

    TMemTable &m_dataset;
    TCouchConnection *m_couch;
    int m_rowLimit;
    QList<Spec> m_specs;
    // Position in m_specs of the field that closes a row; -1 while there is no field.
    int m_last = -1;
    QString m_root;
    bool m_find = false;
    bool m_main = false;
    QString m_documentId;
    QString m_lastId;
    QString m_lastName;
    const TJsonValue *m_document = nullptr;
    const TJsonValue *m_rootValue = nullptr;
    // Positions in m_specs, not dataset columns; rebuilt for each document.
    QList<int> m_documentLevel;
    QVariantList m_row;
    bool m_touched = false;
    // Number of the row being filled within the current document, starting at 1.
    int m_rec = 1;
    int m_current = -1;
};

// Checks the word between "(" and "," after the source: "FROM doc1([JSONSIMPLE], ROOT(items))"
// gives JSONSIMPLE once the brackets are removed, and an empty word is accepted too. Under _FIND
// the selector has parentheses of its own, so the text up to its ")" is skipped first.
void checkJsonType(const QString &statement)
{
    const int from = statement.toUpper().indexOf(QLatin1String("FROM"));
    QString rest = statement.mid(from + 4);
    if (ci(statement, QStringLiteral("_FIND")) >= 0) {
        const int close = rest.indexOf(QLatin1Char(')'));
        if (close >= 0)
            rest = rest.mid(close + 1);
    }
    const int open = rest.indexOf(QLatin1Char('('));
    if (open < 0)
        throw Error(QStringLiteral("Syntax Error: not found \"(\" -> ") + rest);
    const QString afterOpen = rest.mid(open + 1);
    const int comma = afterOpen.indexOf(QLatin1Char(','));
    if (comma < 0)
        throw Error(QStringLiteral("Syntax Error: not found \",\" -> ") + afterOpen);
    QString type = afterOpen.left(comma);
    type.remove(QLatin1Char('['));
    type.remove(QLatin1Char(']'));
    type = type.trimmed();
    if (!type.isEmpty() && type.compare(QLatin1String("JSONSIMPLE"), Qt::CaseInsensitive) != 0)
        throw Error(QStringLiteral("JSON type not found: ") + type);
}

QString rootOf(const QString &statement)
{
    const int root = statement.toUpper().indexOf(QLatin1String("ROOT"));
    if (root < 0)
        throw Error(QStringLiteral("Error: syntax error next to from: root not found."));
    const int close = statement.indexOf(QLatin1Char(')'), root);
    if (close < 0)
        throw Error(QStringLiteral("Error: Syntax error next to root: \")\" not found."));
    // The length takes in the closing parenthesis. In "ROOT('items')", root is 0 and close is 12,
    // so nine characters from position 4 give "('items')", and the removals leave items.
    QString text = statement.mid(root + 4, close - root - 3).trimmed();
    text.remove(QLatin1Char('('));
    text.remove(QLatin1Char(')'));
    text.remove(QLatin1Char('\''));
    return text.trimmed();
}

// Takes the text between the first "(" after _FIND and the next ")", then drops single quotes:
// _FIND('{"type":"x"}') gives {"type":"x"}. The caller makes sure that _FIND is present, as the
// position is used unchecked.
QString findSelector(const QString &statement)
{
    const QString text = statement.mid(ci(statement, QStringLiteral("_FIND")) + 5);
    const int open = text.indexOf(QLatin1Char('('));
    const int close = open >= 0 ? text.indexOf(QLatin1Char(')'), open) : -1;
    if (open < 0 || close < 0)
        throw Error(QStringLiteral("Error Syntax: Not found (. Next: ") + text);
    QString selector = text.mid(open + 1, close - open - 1).trimmed();
    if (selector.isEmpty())
        throw Error(QStringLiteral("Error Syntax: Expression Not found"));
    selector.remove(QLatin1Char('\''));
    return selector;
}

// CouchDB reports a failure as JSON with an "error" member, so the text is tested before it is
// parsed and read as data.
void checkAnswer(const QString &answer)
{
    if (answer.isEmpty())
        throw Error(QStringLiteral("Error: JSON Document not found."));
    if (answer.toUpper().contains(QLatin1String("\"ERROR\":")))
        throw Error(QStringLiteral("Document: ") + answer);
}

} // namespace

// Goes from statement checks through field creation, fetching and reading to filtering and
// sorting. An error while documents are being read leaves the rows appended so far in the dataset.
void OpenDataSetParseJSON(const QString &statement, TMemTable &dataset, TCouchConnection *couch,
                          const TLoadContext &context, int rowLimit)
{
    const QString prepared = PrepareLoadStatement(statement, context, QStringLiteral("JSON"));
    const QString upper = prepared.toUpper();
    if (upper.indexOf(QLatin1String("LOAD")) < 0)
        throw Error(QStringLiteral("Error: not found clause LOAD."));
    const int from = upper.indexOf(QLatin1String("FROM"));
    if (from < 0)
        throw Error(QStringLiteral("Error: not found clause FROM."));
    if (upper.indexOf(QLatin1String("ROOT")) < 0)
        throw Error(QStringLiteral("Error: not found clause ROOT."));
    if (upper.indexOf(QLatin1String("TABLE")) < 0)
        throw Error(QStringLiteral("Error: not found clause TABLE."));

    // The clause checks above come first, so a statement lacking LOAD, FROM, ROOT or TABLE is
    // refused before the dataset is touched. The fields must exist before the reader gets its
    // specs.
    ResetLoadDataSet(dataset);
    QStringList specs;
    CreatePreparedLoadFields(dataset, prepared, specs);
    dataset.CreateDataSet();

    const QString rest = prepared.mid(from + 4);
    const int open = rest.indexOf(QLatin1Char('('));
    if (open < 0)
        throw Error(QStringLiteral("Error: syntax error next to from: Not found ("));
    // The source is the text between FROM and the first "(": a document id, or one of the words
    // _FIND and ALLDOCS.
    const QString source = rest.left(open).trimmed();
    if (source.isEmpty())
        throw Error(QStringLiteral("Error: Document not found."));
    checkJsonType(statement);
    if (!couch || !couch->Connected())
        throw Error(QStringLiteral("Error: Connetion error."));
    const bool find = source.compare(QLatin1String("_FIND"), Qt::CaseInsensitive) == 0;
    const bool all = source.compare(QLatin1String("ALLDOCS"), Qt::CaseInsensitive) == 0;

    JsonReader reader(dataset, couch, rowLimit);
    reader.setSpecs(specs);
    reader.setRoot(rootOf(prepared));
    reader.setFind(find);

    dataset.DisableControls();
    // Turns the controls back on if reading raises. On the normal path the guard is dismissed and
    // the call made by hand, so that it happens once and before WHERE and ORDER BY are applied.
    auto enable = qScopeGuard([&] { dataset.EnableControls(); });
    if (all) {
        QStringList ids = couch->ListDocs().split(QRegularExpression(QStringLiteral("\r\n|\r|\n")),
                                                  Qt::SkipEmptyParts);
        for (QString &id : ids)
            id = id.trimmed();
        // The documents come in batches, in the listing's order.
        for (qsizetype at = 0; at < ids.size(); at += DocumentBatch) {
            // Sends the ids as "keys" in the request body: 1200 ids make requests of 500, 500 and
            // 200, since mid() stops at the end of the list. An empty listing sends none.
            TJsonValue keys = TJsonValue::array();
            const QStringList batch = ids.mid(at, DocumentBatch);
            for (const QString &id : batch)
                keys.append(TJsonValue::string(id));
            TJsonValue body = TJsonValue::object();
            body.insert(QStringLiteral("keys"), std::move(keys));
            const QString answer = couch->SendRequest(
                TCouchConnection::rkPost, {QStringLiteral("_all_docs")},
                QStringLiteral("include_docs=true"), QStringLiteral("application/json"),
                body.toJson().toUtf8());
            checkAnswer(answer);
            const TJsonValue list = parseJson(answer, QStringLiteral("_all_docs"));
            const TJsonValue *rows = list.member(QStringLiteral("rows"));
            // CouchDB answers a keys request with one row per key, so another row count means the
            // batch is incomplete. The answer is cut to 2000 characters to keep the message
            // readable.
            if (!rows || !rows->isArray() || rows->items().size() != size_t(batch.size()))
                throw Error(QStringLiteral("Document: ") + answer.left(2000));
            for (const TJsonValue &row : rows->items()) {
                const TJsonValue *key = row.member(QStringLiteral("key"));
                const QString id = key ? key->text() : QString();
                const TJsonValue *doc = row.member(QStringLiteral("doc"));
                // A deleted document is listed with a null doc; it stops the load with its id in
                // the message instead of being passed over.
                if (!doc || !doc->isObject())
                    throw Error(QStringLiteral("Document: ") + TCouchConnection::NotFoundAnswer +
                                QStringLiteral(" (") + id + u')');
                reader.readDocument(id, *doc, doc->toJson());
            }
        }
    } else {
        // Here one answer is read as one document, also for _FIND, where ROOT has to name the part
        // that holds the found documents.
        const QString answer = find ? couch->FindDocs(findSelector(prepared))
                                    : couch->GetDocument(source);
        checkAnswer(answer);
        const TJsonValue document = parseJson(answer, source);
        reader.readDocument(source, document, answer);
    }
    enable.dismiss();
    dataset.EnableControls();
    // The row limit acts during the walk, before this filter, so fewer rows than the limit can
    // remain even if more documents would match.
    ApplyLoadWhere(prepared, dataset);
    ApplyLoadOrderBy(prepared, dataset);
    dataset.First();
}

// Each current value of the struct is handed over as the fallback for its setting. Only the first
// character of the separator counts, and an empty one keeps the struct's own. Nulls are written as
// JSON null only for exactly "S".
TCouchDocumentFormats readCouchDocumentFormats(QSqlDatabase repository)
{
    TCouchDocumentFormats f;
    f.dateFormat = GetConfigValue(QStringLiteral("FORMATDATE_COUCHDB"), f.dateFormat, repository);
    f.timeFormat = GetConfigValue(QStringLiteral("FORMATTIME_COUCHDB"), f.timeFormat, repository);
    f.dateTimeFormat =
        GetConfigValue(QStringLiteral("FORMATDATETIME_COUCHDB"), f.dateTimeFormat, repository);
    f.numberFormat =
        GetConfigValue(QStringLiteral("FORMATNUMERIC_COUCHDB"), f.numberFormat, repository);
    const QString separator =
        GetConfigValue(QStringLiteral("DECIMALSEPARATOR_COUCHDB"), QStringLiteral("."), repository);
    if (!separator.isEmpty())
        f.decimalSeparator = separator.at(0);
    f.nullAsJsonNull = GetConfigValue(QStringLiteral("EXPORT_VALUE_NULL_COUCHDB"),
                                      QStringLiteral("S"), repository) == QLatin1String("S");
    f.caseMode = GetConfigValue(QStringLiteral("CONVERT_STRING_LOWER_UPPER"),
                                QStringLiteral("Normal"), repository);
    return f;
}

namespace {

// Makes JSON from the row the dataset stands on; moving through the rows is left to
// BuildCouchDocument.
class DocumentBuilder
{
public:
    DocumentBuilder(TMemTable &dataset, const QString &name, TCouchConnection *couch,
                    const TCouchDocumentFormats &formats)
        : m_dataset(dataset), m_name(name), m_couch(couch), m_formats(formats)
    {
        m_numbers = workstationFormatSettings();
        m_numbers.DecimalSeparator = formats.decimalSeparator;
    }

    // The pair of one field of the current row into `object`.
    void addPair(TJsonValue &object, const QString &fieldName)
    {
        const QString name = fieldName.trimmed();
        if (name.compare(QLatin1String("_REV"), Qt::CaseInsensitive) == 0) {
            // CouchDB knows the revision only as "_rev"; a new document has none.
            const QString rev = revision();
            if (!rev.isEmpty())
                object.set(QStringLiteral("_rev"), TJsonValue::string(rev));
            return;
        }
        // The key written is the dataset's spelling of the name, not the one used in the template.
        const TFieldDef &field = m_dataset.FieldByName(name);
        const QVariant value = m_dataset.FieldValue(name);
        const bool null = value.isNull() || !value.isValid();
        if (null && m_formats.nullAsJsonNull) {
            object.insert(field.name, TJsonValue::null());
            return;
        }
        const QString text =
            null ? QString()
                 : FormatExportValue(field.dataType, value, m_formats.numberFormat,
                                     m_formats.dateFormat, m_formats.timeFormat,
                                     m_formats.dateTimeFormat, m_numbers, m_formats.caseMode);
        // Only ftInteger becomes a JSON number; ftLargeint and ftFloat are written as text in the
        // configured format. With null export off, a NULL integer has an empty text, toInt fails
        // and 0 is written.
        if (field.dataType == ftInteger) {
            bool ok = false;
            const int number = text.trimmed().toInt(&ok);
            object.insert(field.name, TJsonValue::number(QString::number(ok ? number : 0)));
            return;
        }
        object.insert(field.name, TJsonValue::string(text));
    }

    TJsonValue rowObject(const QStringList &fields)
    {
        TJsonValue object = TJsonValue::object();
        for (const QString &f : fields)
            addPair(object, f);
        return object;
    }

private:
    // Asks the server at most once per builder, even when "_rev" is wanted for many rows. The flag
    // is set before the request, so an error answer, which leaves the revision empty, is not asked
    // for again.
    QString revision()
    {
        if (!m_revisionRead) {
            m_revisionRead = true;
            if (m_couch) {
                QString answer = m_couch->GetRevDocument(m_name);
                if (!answer.contains(QLatin1String("\"error\":")))
                    m_revision = answer.remove(QLatin1Char('"')).trimmed();
            }
        }
        return m_revision;
    }

    TMemTable &m_dataset;
    QString m_name;
    TCouchConnection *m_couch;
    TCouchDocumentFormats m_formats;
    TFormatSettings m_numbers;
    bool m_revisionRead = false;
    QString m_revision;
};

// Checks entries of the form "path -> Content_Type: type" and adds them to the list, expanding a
// "*." mask into one entry per file. An entry that breaks the form raises Error, with earlier ones
// already added.
void addAttachmentEntries(const QStringList &entries, QStringList &list)
{
    for (QString entry : entries) {
        entry.remove(QLatin1Char('\''));
        entry = entry.trimmed();
        if (entry.isEmpty())
            continue;
        const int type = ci(entry, QStringLiteral("CONTENT_TYPE"));
        if (type < 0)
            throw Error(QStringLiteral("Error Syntax: Not found Content_Type Next: ") + entry);
        if (!entry.contains(QLatin1Char(':')))
            throw Error(QStringLiteral("Error Syntax: Not found \":\" Next: ") + entry);
        const int arrow = entry.indexOf(QLatin1String("->"));
        if (arrow < 0)
            throw Error(QStringLiteral("Error Syntax: Not found \"->\" Next: ") + entry);
        const QString path = entry.left(qMax(0, arrow - 1)).trimmed();
        QString contentType = entry.mid(type + 12);
        contentType.remove(QLatin1Char(':'));
        if (contentType.trimmed().isEmpty())
            throw Error(QStringLiteral("Error Syntax: Content_Type not found: ") + entry);
        if (!path.contains(QLatin1String("*."))) {
            if (!list.contains(entry))
                list.append(entry);
            continue;
        }
        const int slash = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(u'\\'));
        const QString folder = slash >= 0 ? path.left(slash) : QStringLiteral(".");
        const QString mask = path.mid(slash + 1);
        QDirIterator it(folder, {mask}, QDir::Files, QDirIterator::Subdirectories);
        QStringList found;
        while (it.hasNext())
            found.append(it.next());
        // QDirIterator promises no order, so sorting makes the list the same on each run. A mask
        // that matches no file adds nothing.
        found.sort();
        for (const QString &file : std::as_const(found))
            list.append(file + QStringLiteral(" -> ") + entry.mid(type));
    }
}

} // namespace

// Moves the dataset through its rows and does not restore its position. Template items are handled
// from left to right, each adding to the document built so far.
TJsonValue BuildCouchDocument(TMemTable &dataset, const QString &templateText,
                              const QString &documentName, QStringList *attachments,
                              TCouchConnection *couch, const TCouchDocumentProgress &progress,
                              const TCouchDocumentFormats &formats)
{
    DocumentBuilder builder(dataset, documentName, couch, formats);
    TJsonValue document = TJsonValue::object();
    QStringList allFields;
    for (const TFieldDef &f : dataset.FieldDefs())
        allFields.append(f.name);

    const int init = ci(templateText, QStringLiteral("_INITJSON"));
    // Without a template, all fields of all rows go under the document's own name: two rows in
    // "cust" give {"_id":"cust", "cust":[{...},{...}]}.
    if (init < 0) {
        document.insert(QStringLiteral("_id"), TJsonValue::string(documentName));
        TJsonValue rows = TJsonValue::array();
        int number = 0;
        for (dataset.First(); !dataset.Eof(); dataset.Next()) {
            rows.append(builder.rowObject(allFields));
            if (progress)
                progress(++number, -1, dataset);
        }
        document.insert(documentName, std::move(rows));
        return document;
    }
    QString block = templateText.mid(init);
    const int end = ci(block, QStringLiteral("_ENDJSON"));
    if (end < 0)
        throw Error(QStringLiteral("Error Syntax: Not found _EndJson"));
    if (!block.left(end).contains(QLatin1Char('=')))
        throw Error(QStringLiteral("Error Syntax: Not found ="));
    if (documentName.trimmed().isEmpty())
        throw Error(QStringLiteral("Name Doc Not found"));
    // 9 is the length of "_INITJSON", so the text between the two markers remains.
    block = block.mid(9, end - 9);
    block.remove(QLatin1Char('='));
    block.replace(QLatin1String("\r\n"), QLatin1String(" "));
    block.replace(QLatin1Char('\r'), QLatin1Char(' '));
    block.replace(QLatin1Char('\n'), QLatin1Char(' '));
    document.insert(QStringLiteral("_id"), TJsonValue::string(documentName));

    // Commas part the items, which is why the fields within an item are parted by semicolons.
    const QStringList items = block.split(QLatin1Char(','));
    for (int index = 0; index < items.size(); ++index) {
        const QString item = StripSqlComments(items.at(index), QStringLiteral("CouchDB")).trimmed();
        if (item.isEmpty())
            continue;
        const int arrow = item.indexOf(QLatin1String("->"));
        if (arrow < 0)
            throw Error(QStringLiteral("Error Syntax: Not found -> Next: ") + item);
        const int open = item.indexOf(QLatin1Char('('), arrow);
        if (open < 0)
            throw Error(QStringLiteral("Error Syntax: Not found ( Next: ") + item);
        const int close = item.indexOf(QLatin1Char(')'), open);
        if (close < 0)
            throw Error(QStringLiteral("Error Syntax: Not found ) Next: ") + item);
        // "[items -> MAIN (sku;qty)]" gives node items, parent MAIN and fields sku and qty. What
        // follows the closing parenthesis is not read, so the final bracket does no harm.
        QString node = item.left(arrow);
        node.remove(QLatin1Char('['));
        node = node.trimmed();
        if (node.isEmpty())
            throw Error(QStringLiteral("Error Syntax: Not found name Node -> Next: ") + item);
        const QString parent = item.mid(arrow + 2, open - arrow - 2).trimmed();
        QStringList fields;
        for (const QString &f : item.mid(open + 1, close - open - 1).split(QLatin1Char(';')))
            if (!f.trimmed().isEmpty())
                fields.append(f.trimmed());
        if (fields.isEmpty())
            throw Error(QStringLiteral("Error Syntax: Not found list field -> Next: ") + item);

        if (node.compare(QLatin1String("MAIN"), Qt::CaseInsensitive) == 0) {
            // Fields of MAIN belong to the document itself, so only the first row supplies them;
            // an empty dataset adds none.
            dataset.First();
            if (dataset.Eof())
                continue;
            for (const QString &f : std::as_const(fields))
                builder.addPair(document, f);
            continue;
        }
        if (node.compare(QLatin1String("_ATTACHMENTS"), Qt::CaseInsensitive) == 0) {
            // Attachments go to the caller's list and not into the document. The list is cleared
            // first, so entries from an earlier call do not remain; without a list the item is
            // passed over.
            if (attachments) {
                attachments->clear();
                addAttachmentEntries(fields, *attachments);
            }
            continue;
        }
        TJsonValue rows = TJsonValue::array();
        int count = 1;
        for (dataset.First(); !dataset.Eof(); dataset.Next()) {
            rows.append(builder.rowObject(fields));
            if (progress)
                progress(count, index, dataset);
            if (index == 1)
                ++count;
        }
        // A child of MAIN becomes a member of the document. For another parent, the rows are
        // wrapped in an object and appended to the parent's array as one more element: orders with
        // two rows becomes [{...},{...},{"items":[...]}]. The parent must therefore come earlier
        // in the template.
        if (parent.compare(QLatin1String("MAIN"), Qt::CaseInsensitive) == 0) {
            document.insert(node, std::move(rows));
        } else if (!parent.isEmpty()) {
            TJsonValue *target = document.member(parent);
            if (!target) {
                const TJsonValue::Member *found = FindJsonPair(document, parent);
                // Removing const is allowed here because the pair lies inside document, which is a
                // local that can be changed.
                target = found ? const_cast<TJsonValue *>(&found->second) : nullptr;
            }
            if (!target || !target->isArray())
                throw Error(QStringLiteral("Error Syntax: parent node \"") + parent +
                            QStringLiteral("\" is not an array. Next: ") + item);
            TJsonValue holder = TJsonValue::object();
            holder.insert(node, std::move(rows));
            target->append(std::move(holder));
        }
    }
    return document;
}

} // namespace tolvaren
