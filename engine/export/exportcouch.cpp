/*
 * Exports a table's source rows to CouchDB as one document, or as one document per distinct value
 * of a field. ExportCouchDB reads the formats and all rows first, sorts the row indexes into
 * documents, and then handles the documents one after another: build, send, attach files, run the
 * later record scripts. Scripts read the buffered rows through TBufferedRecord, both while a
 * document is built and after it is sent. A failure in that loop is logged and ends the export;
 * documents already sent stay on the server.
 */
#include "common/error.h"
#include "db/connectionfactory.h"
#include "db/rowreader.h"
#include "dialect/fieldtypes.h"
#include "documents/couchconnection.h"
#include "export/couchdocument.h"
#include "export/exporttable.h"
#include "load/jsonvalue.h"
#include "settings/configtable.h"

#include <QFileInfo>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

namespace tolvaren {

namespace {

// One buffered row as the per-record scripts read it.
class TBufferedRecord : public TTriggerRecord
{
public:
    TBufferedRecord(const TCouchExportRows &rows, int index) : m_rows(rows), m_index(index) {}
    int fieldIndex(const QString &name) const override
    {
        // The asked name is trimmed and compared without case; when names repeat, the first column
        // wins.
        for (int i = 0; i < m_rows.names.size(); ++i)
            if (m_rows.names.at(i).compare(name.trimmed(), Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    }
    QVariant value(int index) const override
    {
        // The argument is the column, m_index the row. A column outside the row gives an invalid
        // value, while a wrong row index throws.
        return m_rows.rows.at(size_t(m_index)).value(index);
    }
    QString typeLetter(int index) const override
    {
        const TFieldType type = m_rows.types.value(index, ftUnknown);
        return type == ftUnknown ? QString() : F_GetFieldType(type);
    }

private:
    // Held by reference: the buffered rows must outlive the record and must not be replaced while
    // a script reads it.
    const TCouchExportRows &m_rows;
    int m_index;
};

// Looks for a member named error anywhere in the answer text, without parsing it:
// {"error":"conflict"} matches, {"ok":true} does not.
bool isErrorAnswer(const QString &answer)
{
    static const QRegularExpression error(QStringLiteral("\"error\"\\s*:"));
    return error.match(answer).hasMatch();
}

QString revisionOf(const QString &answer)
{
    // The revision arrives in quotes, which are removed. An error answer, such as the one for a
    // document that does not exist, gives an empty text.
    return isErrorAnswer(answer) ? QString() : QString(answer).remove(u'"').trimmed();
}

// The document with the revision it replaces as its first member after "_id".
QString withRevision(const QString &json, const QString &revision)
{
    const QJsonDocument parsed = QJsonDocument::fromJson(json.toUtf8());
    // A revision the document already carries is kept, and the one passed in is then ignored.
    if (parsed.isObject() && parsed.object().contains(QLatin1String("_rev")))
        return json;
    const qsizetype open = json.indexOf(u'{');
    if (open < 0)
        throw Error(QStringLiteral("Documento JSON inválido."));
    // The comma is needed only when other members follow: {} becomes {"_rev":"1-a"}, and {"x":1}
    // becomes {"_rev":"1-a","x":1}.
    const QString rest = json.mid(open + 1).trimmed();
    return json.left(open + 1) + QStringLiteral("\"_rev\":") + TJsonValue::quote(revision) +
           (rest.startsWith(u'}') ? QString() : QStringLiteral(",")) + json.mid(open + 1);
}

} // namespace

void TExportRun::ExportCouchDB(const TExportTableLine &table)
{
    const QString documentName = table.name;
    QSqlDatabase repo = m_repository->database();
    TCouchValueFormats formats;
    formats.date =
        GetConfigValue(QStringLiteral("FORMATDATE_COUCHDB"), QStringLiteral("YYYY-MM-DD"), repo);
    formats.time =
        GetConfigValue(QStringLiteral("FORMATTIME_COUCHDB"), QStringLiteral("HH:NN:SS"), repo);
    formats.dateTime = GetConfigValue(QStringLiteral("FORMATDATETIME_COUCHDB"),
                                      QStringLiteral("YYYY-MM-DD HH:NN:SS"), repo);
    formats.number =
        GetConfigValue(QStringLiteral("FORMATNUMERIC_COUCHDB"), QStringLiteral("0.00"), repo);
    const QString separator =
        GetConfigValue(QStringLiteral("DECIMALSEPARATOR_COUCHDB"), QStringLiteral("."), repo);
    // Just the first character of the setting counts; an empty setting falls back to the point.
    formats.decimalSeparator = separator.isEmpty() ? QLatin1Char('.') : separator.at(0);
    formats.caseMode = GetConfigValue(QStringLiteral("CONVERT_STRING_LOWER_UPPER"),
                                      QStringLiteral("Normal"), repo);
    // The comparison is exact: a value other than a capital S turns the null form off.
    formats.nullForEmpty = GetConfigValue(QStringLiteral("EXPORT_VALUE_NULL_COUCHDB"),
                                          QStringLiteral("S"), repo) == QLatin1String("S");

    const auto line = [&](const QString &text, bool emptyAfter = true) {
        progress(text, emptyAfter);
    };

    // The complete source text, with its template block if it has one; it opens the reader here
    // and later goes to the builder as the template text.
    const QString sqlWithTemplate = sourceSql(table);
    memo(QString());
    line(QStringLiteral("Aguarde Contando Registros Para Serem Exportado Documento (") +
         documentName + QStringLiteral(")...") + tableSuffix());

    // The rows are read once: a document holds them all, and the per-value form takes them
    // again for every value.
    TCouchExportRows rows;
    {
        std::unique_ptr<TRowReader> reader = openSource(sqlWithTemplate);
        TSourceRow row;
        row.attach(reader.get());
        for (int i = 0; i < row.columnCount(); ++i) {
            rows.names.append(row.name(i));
            rows.types.append(row.fieldType(i));
        }
        // A stop request during reading leaves the method as an exception, because the handler
        // that logs failures covers only the document loop below.
        while (reader->next()) {
            if (stopRequested())
                throw Abort();
            row.load();
            QVariantList values;
            values.reserve(row.columnCount());
            for (int i = 0; i < row.columnCount(); ++i)
                values.append(row.value(i));
            rows.rows.push_back(std::move(values));
        }
    }
    m_counted = qint64(rows.rows.size());
    if (m_p.IgnoraCache)
        line(QStringLiteral(
                 "Total de Registros a Serem Exportados [Ingore Cache] para Documento: ") +
             documentName + tableSuffix());
    else
        line(QStringLiteral("Total de Registros a Serem Exportados ") + QString::number(m_counted) +
             QStringLiteral(" para Documento: ") + documentName + tableSuffix());
    line(QStringLiteral("Enviando o Arquivo JSON ") + documentName + QStringLiteral(" ...") +
         runSuffix());
    if (rows.rows.empty())
        line(QStringLiteral("Não hà Registros para Serem Exportados Documento (") + documentName +
             u')' + tableSuffix());

    // The documents: one for the table, or one per distinct value of the named field.
    const qsizetype colon = documentName.indexOf(u':');
    // A colon in the table's name selects the second form: pedidos:cliente gives one document per
    // value of the field cliente. The part before the colon does not become part of the ids.
    const bool perValue = colon >= 0;
    QStringList ids;
    QList<std::vector<int>> members;
    if (!perValue) {
        // This form yields its document even without rows, and the plain builder then writes an
        // empty array. The per-value form yields no document when there are no rows.
        ids.append(documentName);
        std::vector<int> all(rows.rows.size());
        for (size_t i = 0; i < all.size(); ++i)
            all[i] = int(i);
        members.append(all);
    } else {
        const QString field = documentName.mid(colon + 1).trimmed();
        if (field.isEmpty())
            throw Error(QStringLiteral("Error formatting document name. ") + documentName);
        int column = -1;
        for (int i = 0; i < rows.names.size(); ++i)
            if (rows.names.at(i).compare(field, Qt::CaseInsensitive) == 0)
                column = i;
        if (column < 0)
            throw fieldNotFound(field);
        // Rows join the document of their value as the list compares them, so that no row
        // is left out of every document.
        QHash<QString, int> byKey;
        for (size_t r = 0; r < rows.rows.size(); ++r) {
            // Values that differ only in case or outer blanks share a document, and the first
            // spelling becomes its id: ABC, then abc with a trailing blank, both go to ABC. NULL
            // and blank values gather under an empty id.
            const QString value = rows.rows[r].value(column).toString().trimmed();
            const QString key = value.toLower();
            auto found = byKey.constFind(key);
            if (found == byKey.constEnd()) {
                // The stored number is the position the new id is about to take; ids and members
                // grow together, so one index serves both lists.
                found = byKey.insert(key, int(ids.size()));
                ids.append(value);
                members.append(std::vector<int>());
            }
            members[*found].push_back(int(r));
        }
    }

    const TTriggerContext context = triggerContext();
    const bool hasTemplate =
        sqlWithTemplate.contains(QLatin1String("_INITJSON"), Qt::CaseInsensitive);
    // The builder is fetched once, so all documents of the table come from the same one even if
    // another is installed meanwhile.
    const TCouchDocumentBuilder builder =
        hasTemplate ? couchDocumentBuilder() : TCouchDocumentBuilder(BuildPlainCouchDocument);
    // Thrown outside the loop's handler, so it reaches the caller before anything is sent.
    if (!builder)
        throw Error(QStringLiteral("O modelo de documento (_INITJSON) desta tabela precisa do "
                                   "montador de documentos, que não está disponível."));

    qint64 placed = 0;
    for (int d = 0; d < ids.size(); ++d) {
        const QString &id = ids.at(d);
        if (perValue && members.at(d).empty())
            continue;
        // Declared outside the try block so that the failure message can include whatever text was
        // built.
        QString json;
        try {
            QStringList attachments;
            // The two reference members must be bound here, and the other fields are filled in
            // below. The row list and the index list both outlive the request.
            TCouchDocumentRequest request{rows, members.at(d), {}, {}, nullptr, nullptr, {}, {}};
            request.templateText = sqlWithTemplate;
            request.documentName = id;
            request.attachments = &attachments;
            request.target = m_couch.get();
            request.formats = formats;
            request.progress = [&](int count, int item, int rowIndex) {
                // Checked at each row the builder reports, so a stop takes effect in the middle of
                // a long document and before that document is sent.
                if (stopRequested()) {
                    memo(QStringLiteral("Processo Abortado Documento(") + id + u')' +
                         tableSuffix());
                    throw Abort();
                }
                // A template may report a row under several items, and the other item indexes
                // leave the total alone. The builder's count starts again with each document, so
                // the per-value form adds up by itself: documents of 2 and 3 rows report 1, 2, 1,
                // 2, 3 and the total ends at 5.
                if (item == -1 || item == 1)
                    placed = perValue ? placed + 1 : count;
                // The scripts of this stage run while the document is still being built, so they
                // have already run if building or sending fails later.
                RunRecordTriggers(m_recordTriggers, 1, m_recordParams,
                                  TBufferedRecord(rows, rowIndex), m_sourceFormats, context);
            };
            // The new document is complete before the stored one is touched.
            json = builder(request);
            // An empty id would address the database itself, not a document.
            if (id.isEmpty() && (m_execKind == 1 || m_execKind == 3))
                throw Error(QStringLiteral("O documento não tem identificador: o valor do campo "
                                           "é nulo ou vazio."));

            QString answer;
            // Kind 1 replaces a stored document or creates a new one, kind 2 only creates, and
            // kind 3 writes to the id without asking for a revision. CouchDB refuses to update an
            // existing document without its current revision, which is why kind 1 fetches it
            // first.
            if (m_execKind == 1) {
                const QString revision = revisionOf(m_couch->GetRevDocument(id));
                if (!revision.isEmpty()) {
                    line(QStringLiteral("Substituindo documento (") + id + u')' + tableSuffix());
                    answer = m_couch->EditDocument(id, withRevision(json, revision));
                } else {
                    answer = m_couch->SaveDocument(json);
                }
            } else if (m_execKind == 2) {
                answer = m_couch->SaveDocument(json);
            } else if (m_execKind == 3) {
                answer = m_couch->EditDocument(id, json);
            }
            if (m_execKind >= 1 && m_execKind <= 3) {
                line(QStringLiteral("Resposta Servidor: Inserido documento? ") + answer.trimmed() +
                     QStringLiteral(" (") + id + u')' + tableSuffix());
                // A refusal is the document's failure, not a success to count.
                if (isErrorAnswer(answer))
                    throw Error(answer.trimmed());
            }
            for (const QString &entry : std::as_const(attachments)) {
                // The file is the part before the arrow and the type is what follows the 12
                // letters of CONTENT_TYPE, without colons: a.png->x CONTENT_TYPE: image/png gives
                // a.png and image/png. Without an arrow the whole entry is the file name.
                const qsizetype arrow = entry.indexOf(QLatin1String("->"));
                const QString file = (arrow > 0 ? entry.left(arrow) : entry).trimmed();
                const qsizetype at =
                    entry.indexOf(QLatin1String("CONTENT_TYPE"), 0, Qt::CaseInsensitive);
                const QString contentType =
                    at < 0 ? QString() : entry.mid(at + 12).remove(u':').trimmed();
                // A missing file is only logged; the remaining attachments and the document itself
                // go on.
                if (!QFileInfo::exists(file)) {
                    line(QStringLiteral("Error: File not found: ") + file + QStringLiteral(" (") +
                             id + u')' + tableSuffix(),
                         false);
                    continue;
                }
                // Fetched again for each file, because in CouchDB every stored attachment gives
                // the document a new revision and the previous one would be refused.
                const QString revision =
                    QStringLiteral("rev=") + revisionOf(m_couch->GetRevDocument(id));
                line(QStringLiteral("Enviando Anexo: ") + file + QStringLiteral(" (") + id + u')' +
                         tableSuffix(),
                     false);
                const QString attached = m_couch->AttachmentsDoc(id, contentType, revision, file);
                line(QStringLiteral("Resposta Servidor: Documento Anexado? ") + attached.trimmed() +
                         QStringLiteral(" (") + id + u')' + tableSuffix(),
                     false);
                // A refused attachment ends the export like a refused document, although the
                // document itself is already stored.
                if (isErrorAnswer(attached))
                    throw Error(attached.trimmed());
            }
            // Per-record scripts that run after the document: per value once, with its last row.
            if (!m_recordTriggers.isEmpty()) {
                const std::vector<int> &docRows = members.at(d);
                if (perValue) {
                    if (!docRows.empty())
                        RunRecordTriggers(m_recordTriggers, 2, m_recordParams,
                                          TBufferedRecord(rows, docRows.back()), m_sourceFormats,
                                          context);
                } else {
                    line(QStringLiteral("Executando gatilhos por registro depois de converter "
                                        "documento (") +
                             id + u')' + tableSuffix(),
                         false);
                    for (const int r : docRows)
                        RunRecordTriggers(m_recordTriggers, 2, m_recordParams,
                                          TBufferedRecord(rows, r), m_sourceFormats, context);
                }
            }
        } catch (const std::exception &error) {
            // The message sits in a different member of each known exception type; other standard
            // exceptions are reported as an aborted process.
            const QString text = dynamic_cast<const Error *>(&error)
                                     ? static_cast<const Error &>(error).message()
                                 : dynamic_cast<const TTriggerFailure *>(&error)
                                     ? static_cast<const TTriggerFailure &>(error).message
                                     : QStringLiteral("Processo Abortado");
            m_logState = 3;
            ++m_failures;
            m_exported = placed;
            line(QStringLiteral("Erro Gerar Registro (") + QString::number(placed) +
                     QStringLiteral(") Documento(") + id + u')' + tableSuffix() +
                     QStringLiteral("\r\n") + text +
                     QStringLiteral("\r\nProcesso Cancelado Arquivo(") + id + u')' + tableSuffix() +
                     QStringLiteral("\r\nErro enviar Documento (") + id + u')' + tableSuffix() +
                     QStringLiteral("\r\n\r\n") + json +
                     QStringLiteral("\r\nDicas\r\n1 - Verifique se o servidor está on-line\r\n2 - "
                                    "Verifique se possui permissão de leitura e escrita no banco "
                                    "de dados\r\n3 - Verifique se o documento já existe, caso "
                                    "exista troque o tipo de execução para \"3 - Put\""),
                 false);
            // Returns normally instead of passing the exception on: the caller learns of the
            // failure from the log state, the failure count and the logged text. The remaining
            // documents are not tried.
            return;
        }
    }
    // Reached when no document failed; the failure path sets the same total itself before it
    // returns.
    m_exported = placed;
    line(QStringLiteral("Total de Registros (") + QString::number(placed) +
             QStringLiteral(") Exportados Documento: ") + documentName + tableSuffix(),
         false);
}

} // namespace tolvaren
