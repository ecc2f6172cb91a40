/*
 * Runs the code attached to a field on a row's value and turns the result into SQL text, a
 * statement parameter or a value to bind. FormatFieldValue serves the text path and FieldCodeValue
 * the bound one; both go through runCode, which prepares the shared script host. TTableFieldCode
 * keeps the context of one table and is driven as beginRow, then the field calls, then endRow,
 * which turns the recorded values into the prior row's. The other functions do the work around the
 * rows: opening and paging the source query, filling placeholders, switching identity inserts and
 * loading files and images.
 */
#include "format/fieldformat.h"

#include "code/codefunctions.h"
#include "code/codeimplement.h"
#include "code/coderecord.h"
#include "common/error.h"
#include "db/rowreader.h"
#include "ddl/switching.h"
#include "dialect/identifiers.h"
#include "dml/sqlliteral.h"
#include "format/formatdatetime.h"
#include "format/parsing.h"
#include "format/variant.h"
#include "memtable/memtable.h"
#include "sql/loadondemand.h"
#include "sql/sqlscript.h"
#include "sql/sqltext.h"
#include "text/textutils.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace tolvaren {

// The bare name matches in any case, the prefix only in capitals and at the start:
// "floadfilebinary" and "_FLB_x" match, "_flb_x" does not.
bool IsFlbDefault(const QString &text)
{
    return text.compare(QLatin1String("FLOADFILEBINARY"), Qt::CaseInsensitive) == 0 ||
           text.startsWith(QLatin1String("_FLB_"));
}

bool IsCnvDefault(const QString &text)
{
    return text.compare(QLatin1String("FJPEGTOPNG"), Qt::CaseInsensitive) == 0 ||
           text.startsWith(QLatin1String("_CNV_"));
}

// There is no bare name for this kind. FormatFieldValue puts the same prefix after the colon of a
// parameter key.
bool IsB64Default(const QString &text)
{
    return text.startsWith(QLatin1String("_B64_"));
}

namespace {

bool isNullish(const QVariant &v)
{
    return VarIsNull(v) || VarIsEmpty(v);
}

// Runs the code on the value given to fMain; failures name the field.
QVariant runCode(const TFieldCode &field, const TFieldCodeContext &c, const QVariant &input,
                 bool &skip)
{
    // The fields of a table share one host, so it is cleared and pointed at this field's row,
    // prior values and sequence position before each run.
    TCodeImplement &host = *c.host;
    host.Clear();
    host.FDataSet = c.row;
    host.FDataSetPriorList = c.priorList;
    host.FListSequence = c.sequences;
    host.FPositionSequence = field.sequenceIndex;
    if (!host.Run(field.code)) {
        script::Diagnostic d = host.diagnostics().value(0);
        if (d.line > host.preludeLines())
            d.line -= host.preludeLines();
        throw Error(QStringLiteral("Erro ao compilar o código do campo %1: %2")
                        .arg(field.targetField, d.toString()));
    }
    QVariant result;
    try {
        result = host.GetValueMain(input);
    } catch (const TUserCodeError &e) {
        // Thrown again with the same message and position, plus the target field.
        throw TUserCodeError(e.scriptMessage(), e.line(), e.column(), field.targetField);
    }
    // The flag is only raised here: once it is set, the code of a later field is not asked and
    // cannot clear it.
    if (!skip)
        skip = host.GetValueVarSkip();
    return result;
}

// Also hands back the column it looked up, which is -1 without a row or with a blank source field
// name.
bool isBinarySource(const TFieldCode &field, const TCodeRecord *row, int &column)
{
    column = row && !field.sourceField.trimmed().isEmpty() ? row->fieldIndex(field.sourceField)
                                                           : -1;
    return column >= 0 && isBinaryFieldType(row->fieldType(column));
}

[[noreturn]] void notA(const TFieldCode &field, const QString &text, const char *what)
{
    throw Error(QStringLiteral("O código do campo %1 retornou '%2', que não é %3.")
                    .arg(field.targetField, text, QString::fromUtf8(what)));
}

// Accepts "-12" and "+7", but not "1.0" or an empty text. The number of digits has no limit, so
// the range is not checked here.
const QRegularExpression &integerPattern()
{
    static const QRegularExpression re(QStringLiteral("^[+-]?\\d+$"));
    return re;
}

// Accepts "5", "5.", ".5" and "1.2e-3", but neither "." nor "1,5"; a decimal comma has to be a
// point before the match.
const QRegularExpression &decimalPattern()
{
    static const QRegularExpression re(
        QStringLiteral("^[+-]?(\\d+(\\.\\d*)?|\\.\\d+)([eE][+-]?\\d+)?$"));
    return re;
}

QByteArray decodeBase64(const TFieldCode &field, const QString &text)
{
    // Without the abort option Qt skips characters that are not Base64 and returns bytes that
    // differ from the original. The error quotes only the first 40 characters, since the text may
    // hold a whole file.
    const auto bytes = QByteArray::fromBase64Encoding(text.trimmed().toLatin1(),
                                                      QByteArray::AbortOnBase64DecodingErrors);
    if (!bytes)
        notA(field, text.left(40), "um binário em Base64");
    return *bytes;
}

} // namespace

// The literal is input as well as output: the code may receive its old content, and a field
// without active code leaves it as it was. The skip and hasParameters flags are raised but not
// cleared, so one pair can serve all the fields of a row.
void FormatFieldValue(const TFieldCode &field, const TFieldCodeContext &c,
                      const QString &mappedValue, bool mapped, QString &literal, bool &skip,
                      bool &hasParameters, TParamDictionary &params)
{
    if (!field.active())
        return;
    // The value fMain receives.
    QVariant input;
    bool binary = false;
    int column = -1;
    // A default value takes precedence over the source field. A plain one such as "10" is itself
    // the input; for one holding "[" or "{" the input is the mapped value, or the current literal
    // when nothing was mapped.
    if (!isNullish(field.defaultValue)) {
        const QString def = VarToStr(field.defaultValue).trimmed();
        if (!def.contains(u'[') && !def.contains(u'{'))
            input = field.defaultValue;
        else
            input = mapped ? mappedValue : literal;
    } else if (field.typeCode == 8 && isBinarySource(field, c.row, column)) {
        // The code receives the bytes as Base64 text, and a null blob as an empty text. The binary
        // flag is set in both cases, so the result is stored below as Base64.
        const QVariant v = c.row->value(column);
        input = isNullish(v) ? QVariant(QString())
                             : QVariant(QString::fromLatin1(v.toByteArray().toBase64()));
        binary = true;
    } else {
        // A blank or unknown source field gives an empty input and no error, so code that makes up
        // its own value needs no source.
        column = c.row && !field.sourceField.trimmed().isEmpty() ? c.row->fieldIndex(field.sourceField)
                                                                 : -1;
        input = column >= 0 ? c.row->value(column) : QVariant();
    }

    const QVariant result = runCode(field, c, input, skip);
    const bool null = isNullish(result);
    const QString text = null ? QString() : VarToStr(result);
    const QString &engine = c.targetEngine;
    // Mode 0 asks for SQL text. The other modes give the bare text without quotes or checks,
    // except for kind 6 on Oracle and for blobs passed as parameters. A null result becomes the
    // word NULL in each numbered case, whatever the mode.
    const bool sql = c.literalMode == 0;

    switch (field.typeCode) {
    case 0:
    case 4:
        literal = null ? QStringLiteral("NULL") : sql ? SqlLiteral(engine, text) : text;
        break;
    case 1:
        if (null) {
            literal = QStringLiteral("NULL");
        } else {
            // The number goes into the statement without quotes, so other text must stop here: "
            // 12 " becomes 12, while "12a" raises an error that names the field.
            if (sql && !integerPattern().match(text.trimmed()).hasMatch())
                notA(field, text, "um número inteiro");
            literal = sql ? text.trimmed() : text;
        }
        break;
    // The comma becomes a point before the check. "1,5" gives 1.5, but "1.234,5" turns into
    // "1.234.5", which mode 0 refuses.
    case 2: {
        QString number = text;
        number.replace(u',', u'.');
        if (null)
            literal = QStringLiteral("NULL");
        else if (sql && !decimalPattern().match(number.trimmed()).hasMatch())
            notA(field, text, "um número");
        else
            literal = sql ? number.trimmed() : number;
        break;
    }
    // Integers and True or False stay unquoted, in the case the code returned them; another text,
    // such as "S", is quoted in mode 0.
    case 3:
        if (null)
            literal = QStringLiteral("NULL");
        else if (!sql || integerPattern().match(text).hasMatch() ||
                 text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 ||
                 text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
            literal = text;
        else
            literal = SqlLiteral(engine, text);
        break;
    case 5:
        // A date-time unquoted would not even parse.
        literal = null ? QStringLiteral("NULL") : sql ? SqlLiteral(engine, text) : text;
        break;
    // On Oracle the length tells a date from a date-time: "2024-01-31" has 10 characters and goes
    // to TO_DATE, "2024-01-31 08:00:00" has 19 and goes to TO_TIMESTAMP. The text has to fit the
    // format passed along with it.
    case 6:
        if (null)
            literal = QStringLiteral("NULL");
        else if (engine == QLatin1String("Oracle"))
            literal = text.size() > 10
                          ? QStringLiteral("TO_TIMESTAMP(") + SqlLiteral(engine, text) +
                                QStringLiteral(", ") + SqlLiteral(engine, c.formats.oracleTimestamp) +
                                u')'
                          : QStringLiteral("TO_DATE(") + SqlLiteral(engine, text) +
                                QStringLiteral(", ") + SqlLiteral(engine, c.formats.oracleDate) +
                                u')';
        else
            literal = sql ? SqlLiteral(engine, text) : text;
        break;
    case 7:
        if (null) {
            literal = QStringLiteral("NULL");
        } else if (!sql) {
            literal = text;
        } else if (text.size() <= 8) {
            literal = SqlLiteral(engine, text);
        } else {
            // A text of up to 8 characters, such as "08:15:00", was taken above as a time already.
            // A longer one is a date-time of which only the time is kept, read and written with
            // the same settings so that the separators agree.
            const TFormatSettings s = workstationFormatSettings();
            const TDateTime when = result.typeId() == QMetaType::QDateTime
                                       ? toTDateTime(result.toDateTime())
                                       : StrToDateTime(text, s);
            literal = SqlLiteral(engine, TimeToStr(toTDateTime(toQTime(when)), s));
        }
        break;
    case 8:
        if (null) {
            literal = QStringLiteral("NULL");
        } else if (c.blobAsText) {
            literal = sql ? SqlLiteral(engine, text) : text;
        } else {
            // The content stays out of the statement, which gets the key while params gets the
            // value. A binary source field FOTO gives ":_B64_FOTO", a plain text from the same
            // field ":FOTO".
            hasParameters = true;
            QString stored = text;
            QString prefix;
            if (binary) {
                prefix = QStringLiteral("_B64_");
            } else if (stored.contains(BinaryMarker)) {
                // The marker says that the code returned Base64 although the input was not encoded
                // here. It is no part of the data, so it has to go before the value is stored.
                stored.remove(BinaryMarker);
                prefix = QStringLiteral("_B64_");
            }
            const QString key = u':' + prefix + field.sourceField;
            // The first value stored under a key stays, and a later field with the same key refers
            // to it.
            if (!params.contains(key))
                params.insert(key, stored);
            literal = key;
        }
        break;
    default:
        literal = text;
        break;
    }
}

// The counterpart of FormatFieldValue for values that are bound: the result keeps its own type,
// apart from the blob and number cases below, and null is a null variant instead of the word NULL.
// A field without active code passes its value through.
QVariant FieldCodeValue(const TFieldCode &field, const TFieldCodeContext &c, const QVariant &value,
                        bool &skip)
{
    if (!field.active())
        return value;
    const bool binaryField = field.typeCode == 8 && !c.blobAsText;
    // Only a byte array is encoded for the code, and this flag remembers that its answer has to be
    // decoded again.
    const bool binary = binaryField && value.typeId() == QMetaType::QByteArray && !isNullish(value);
    const QVariant input = binary ? QVariant(QString::fromLatin1(value.toByteArray().toBase64()))
                                  : value;
    QVariant result = runCode(field, c, input, skip);
    if (isNullish(result))
        return VarNull();
    // A byte array is returned as it is and a marked text is decoded without its marker. An
    // unmarked text is decoded only if the input was encoded here, so "abc" made from a text
    // source stays "abc".
    if (binaryField) {
        if (result.typeId() == QMetaType::QByteArray)
            return result;
        QString text = result.typeId() == QMetaType::QString ? result.toString() : VarToStr(result);
        if (text.contains(BinaryMarker)) {
            text.remove(BinaryMarker);
            return decodeBase64(field, text);
        }
        if (binary)
            return decodeBase64(field, text);
    }
    if (result.typeId() == QMetaType::QString) {
        // A decimal written with a comma, as the literal path takes it.
        if (field.typeCode == 2) {
            // Taken out of the result rather than copied: the text is then changed in place.
            QString number = std::move(*static_cast<QString *>(result.data()));
            // The number pattern is not applied on this path: " 12,50 " is returned as "12.50",
            // still a text.
            number = std::move(number).trimmed();
            number.replace(u',', u'.');
            return number;
        }
        // An empty text is a text: drivers bind a null string as NULL.
        if (result.toString().isNull())
            return QStringLiteral("");
    }
    return result;
}

// Puts the row's values in place of "<:NAME:>" and then, on request, replaces the "@" variables.
// With an integer column ID holding 7, "X = <:ID:>" becomes "X = 7".
QString FillRowPlaceholders(const QString &input, const TPlaceholderContext &c)
{
    if (input.isEmpty())
        return {};
    QString text = input;
    // Brackets are removed from the whole input, not just around placeholders. This comes before
    // the values go in, so brackets within row data survive.
    text.remove(u'[');
    text.remove(u']');
    const TFormatSettings s = workstationFormatSettings();
    // One pass from left to right: a value that itself holds "<:...:>" stays as it is.
    QString out;
    out.reserve(text.size());
    qsizetype pos = 0;
    for (;;) {
        const qsizetype open = text.indexOf(QLatin1String("<:"), pos);
        const qsizetype close = open < 0 ? -1 : text.indexOf(QLatin1String(":>"), open + 2);
        // No further complete placeholder: the rest is copied as it stands, including a "<:" that
        // is not closed.
        if (close < 0) {
            out += QStringView(text).mid(pos);
            break;
        }
        out += QStringView(text).mid(pos, open - pos);
        pos = close + 2;
        const QString name = text.mid(open + 2, close - open - 2).trimmed();
        // A row is needed only once a placeholder turns up; text without one can be filled with no
        // row at all.
        if (!c.row)
            throw fieldNotFound(name);
        const int column = c.row->requireField(name);
        const QString letter = c.row->typeLetter(column);
        const QVariant v = c.row->value(column);
        // A null date is formatted as the value 0.0, not written as NULL.
        auto dateText = [&](const QString &pattern) {
            return FormatDateTime(pattern, isNullish(v) ? 0.0 : VarToDateTime(v, s), s);
        };
        // Integers and numbers go in unquoted, the latter with a point for the comma. The other
        // kinds go through SqlLiteral, so quotes around the placeholder in the input would come on
        // top of those.
        if (letter == QLatin1String("I"))
            out += c.row->text(column);
        else if (letter == QLatin1String("N"))
            out += c.row->text(column).replace(u',', u'.');
        else if (letter == QLatin1String("D"))
            out += SqlLiteral(c.targetEngine, dateText(c.formats.date));
        else if (letter == QLatin1String("T"))
            out += SqlLiteral(c.targetEngine, dateText(c.formats.time));
        else if (letter == QLatin1String("DT"))
            out += SqlLiteral(c.targetEngine, dateText(c.formats.dateTime));
        else if (letter == QLatin1String("TS"))
            out += SqlLiteral(c.targetEngine, dateText(c.formats.timestamp));
        else // texts, and kinds without a letter, as quoted texts
            out += SqlLiteral(c.targetEngine, c.row->text(column));
    }
    text = out;
    // Repeated because a replaced value may itself hold a variable. The loop ends when no "@" is
    // left or when a pass changes nothing.
    if (c.replaceVariables && text.contains(u'@')) {
        for (;;) {
            const QString next = ReplaceVariablesWithQuery(text, c.projectId, c.repository,
                                                           c.sourcePath, c.variables);
            if (next == text) {
                // An "@" that is left over does not stop the run: it is reported to the memo and,
                // in a scheduled run, to the schedule log, and the text is returned with it.
                if (text.contains(u'@')) {
                    const QString line = QStringLiteral(
                                             "Existem Variáveis não encontrada na sintax "
                                             "informada Thread (") +
                                         QString::number(c.threadId) + u')';
                    if (c.memo) {
                        c.memo(line);
                        c.memo(QString());
                    }
                    if (c.scheduled && c.scheduleLog) {
                        c.scheduleLog->append(QString());
                        c.scheduleLog->append(line);
                    }
                }
                break;
            }
            text = next;
            if (!text.contains(u'@'))
                break;
        }
    }
    return text;
}

// Records one field of the current row for the code of the next one; only fields whose code is
// active ("S") are kept.
void AddPriorValue(const QString &codeActive, const QVariant &defaultValue,
                   const QString &sourceField, TValueFromToList &current, const TCodeRecord &row,
                   const QString &targetField)
{
    if (codeActive != QLatin1String("S"))
        return;
    const int column = sourceField.trimmed().isEmpty() ? -1 : row.fieldIndex(sourceField);
    // The text as it is: values reach statements bound, so quotes need no removing.
    auto fieldText = [&]() { return row.text(row.requireField(sourceField)); };
    // Without a default the source text is kept, or the word NULL when the column is missing or
    // null. With a default the source field still wins if it is named; otherwise the default is
    // kept under the target field's name.
    if (isNullish(defaultValue)) {
        const bool null = column < 0 || isNullish(row.value(column));
        current.append({sourceField, null ? QStringLiteral("NULL") : fieldText()});
    } else if (!sourceField.trimmed().isEmpty()) {
        current.append({sourceField, fieldText()});
    } else {
        current.append({targetField, VarToStr(defaultValue).trimmed()});
    }
}

void CopyPriorValues(const TValueFromToList &current, TValueFromToList &prior)
{
    // A row that recorded nothing leaves the earlier prior values in place instead of wiping them.
    if (current.isEmpty())
        return;
    prior = current;
}

void ClearValueList(TValueFromToList &list)
{
    list.clear();
}

// No value means that the path is not an existing file, which the caller can tell apart from an
// empty file. A file that exists but cannot be opened raises Error.
std::optional<QByteArray> FlbFileBytes(const QString &name, const QString &baseFolder)
{
    const QString path = ResolveUserFile(name.trimmed(), baseFolder);
    QFile file(path);
    if (!QFileInfo(path).isFile())
        return std::nullopt;
    if (!file.open(QIODevice::ReadOnly))
        throw Error(QStringLiteral("Não foi possível abrir o arquivo %1: %2")
                        .arg(name, file.errorString()));
    return file.readAll();
}

std::unique_ptr<QBuffer> JpegFieldToPngStream(const QVariant &field)
{
    if (isNullish(field))
        return nullptr;
    const QByteArray bytes = field.toByteArray();
    // JPEG data begins with the bytes FF D8 FF; anything else is refused before the conversion.
    if (!bytes.startsWith("\xFF\xD8\xFF"))
        throw Error(QStringLiteral("Imagem JPEG inválida."));
    // The buffer keeps the PNG bytes itself and is handed over already open for reading, at its
    // start.
    auto stream = std::make_unique<QBuffer>();
    stream->setData(JpegToPng(bytes));
    stream->open(QIODevice::ReadOnly);
    return stream;
}

// An empty text means there is nothing to switch: another engine, or a kind other than PK and FK.
// SQL Server allows IDENTITY_INSERT ON for one table per session, so the OFF statement has to run
// before the next table's ON.
QString IdentityInsertStatement(const QString &table, const QString &engine, const QString &kind,
                                bool on)
{
    if (engine != QLatin1String("SQLServer"))
        return {};
    if (kind == QLatin1String("PK"))
        return QStringLiteral("SET IDENTITY_INSERT ") + sqlTableName(engine, table) +
               (on ? QStringLiteral(" ON;") : QStringLiteral(" OFF;"));
    if (kind == QLatin1String("FK"))
        return BuildConstraintsCheckScript(table, on, engine);
    return {};
}

bool SetIdentityInsert(const QString &table, const QString &engine, const QString &kind,
                       QStringList *log, QSqlDatabase target, bool on)
{
    const QString statement = IdentityInsertStatement(table, engine, kind, on);
    // Nothing to switch counts as success, so callers need not test the engine first.
    if (statement.isEmpty())
        return true;
    SqlScriptOptions options;
    QStringList lines;
    // Without a caller's log the lines go to the local list, so the script run has a list to write
    // to in either case.
    options.log = log ? log : &lines;
    options.objectName = QStringLiteral("Tabela: ") + table;
    return ExecSQLScript(statement, target, engine, options);
}

// Returns a reader for SQL sources. For XML and Couch sources it fills the documents table, moves
// to its first record and returns null, so null is no sign of failure; an Error is logged and
// leaves as Abort.
std::unique_ptr<TRowReader> OpenSourceQuery(QSqlDatabase source, ConnectionClass family,
                                            const QString &sql, const QString &sourceEngine,
                                            const TRunLogTargets &log, int &logState,
                                            TMemTable *documents, const TDocumentLoader &loader)
{
    const QString text = RemoveJsonTemplate(sql);
    auto logLine = [&](const QString &line) {
        if (log.scheduled && log.scheduleLog)
            log.scheduleLog->append(line);
        if (log.memo)
            log.memo(line);
        if (log.tableLog)
            log.tableLog->append(line);
    };
    try {
        if (family == ConnectionClass::XmlConnection || family == ConnectionClass::CouchConnection) {
            // Thrown inside the try block, so that it is logged like a failed query.
            if (!documents || !loader)
                throw Error(QStringLiteral("Leitura de documentos não disponível nesta execução."));
            loader(text, *documents);
            documents->First();
            return nullptr;
        }
        return std::make_unique<TRowReader>(source, text);
    } catch (const Error &e) {
        // Set before the lines are written, so the caller finds state 3 when Abort reaches it.
        logState = 3;
        logLine(QStringLiteral("Ocorreu o Seguinte Erro ao executar SQL Origem: ") + e.message());
        const QString upper = e.message().toUpper();
        if (sourceEngine == QLatin1String("MySQL") && upper.contains(QLatin1String("VIOLATION")))
            logLine(QStringLiteral("Possíveis causa:") + u'\r' +
                 QStringLiteral("1 - Verifique a variável max_allowed_packet em seu arquivo "
                                "my.ini, talvez seja necessário aumentar o valor para maior que "
                                "1MB. Após aumentar, faz-se necessário reiniciar o MySQL."));
        else if (sourceEngine == QLatin1String("Informix") &&
                 upper.contains(QLatin1String("UNKNOWN")))
            logLine(QStringLiteral("Possíveis causa:") + u'\r' +
                 QStringLiteral("1 - Verifique a versão do client instalada se é compatível com "
                                "a versão do informix instalada."));
        // The message is already in the logs, so what goes up is only the signal to stop.
        throw Abort();
    }
}

TLoadOnDemandQuery ExpandLoadOnDemandSql(ConnectionClass family, const QString &sql,
                                         const QString &sourceEngine,
                                         const QString &sourceVersion, QSqlDatabase source)
{
    TLoadOnDemandQuery out;
    out.pageQuery = sql;
    LoadOnDemandPlan plan;
    // Only these families have their SQL expanded; for others the page query stays the given SQL
    // and the plan keeps its initial values.
    if (family == ConnectionClass::SQLConnection || family == ConnectionClass::ZConnection ||
        family == ConnectionClass::ADOConnection)
        out.pageQuery = ExpandLoadOnDemand(sql, sourceEngine, sourceVersion, source, plan, true);
    out.onDemand = plan.found;
    out.pageSize = plan.pageSize;
    out.lastPageRows = plan.lastPageRows;
    out.total = plan.total;
    out.offsets = plan.offsets;
    // Stays equal to the page query unless the SQL holds the marker, the total is above 0 and
    // there is an offset; then the first offset and the page size are filled in. Without the
    // marker the offsets get the entry NOLOADDEMAND, so the list is not empty.
    out.firstPage = out.pageQuery;
    if (!sql.contains(QLatin1String("#LoadOnDemand"), Qt::CaseInsensitive))
        out.offsets.append(QStringLiteral("NOLOADDEMAND"));
    else if (out.total > 0 && !out.offsets.isEmpty())
        out.firstPage = RemoveOffMarkers(out.pageQuery, out.offsets.first(),
                                         QString::number(out.pageSize));
    return out;
}

// The context keeps the address of the host and the sequences pointer, so both must outlive this
// object. It also points at the prior list, so what endRow stores there is seen by the next row's
// code with no further step.
TTableFieldCode::TTableFieldCode(TCodeImplement &host, const QString &targetEngine,
                                 QStringList *sequences, bool blobAsText,
                                 const TLiteralFormats &formats)
{
    m_context.host = &host;
    m_context.targetEngine = targetEngine;
    m_context.sequences = sequences;
    m_context.blobAsText = blobAsText;
    m_context.formats = formats;
    m_context.priorList = &m_prior;
}

void TTableFieldCode::beginRow(const TCodeRecord &row)
{
    // Only the address is kept, so the row must stay alive until endRow.
    m_context.row = &row;
}

QVariant TTableFieldCode::value(const TFieldCode &field, const QVariant &value, bool &skip)
{
    return FieldCodeValue(field, m_context, value, skip);
}

QString TTableFieldCode::literal(const TFieldCode &field, int literalMode,
                                 const QString &mappedValue, bool mapped,
                                 const QString &currentLiteral, bool &skip, bool &hasParameters,
                                 TParamDictionary &params)
{
    // The mode is set on a copy of the context, so it does not carry over to later calls.
    TFieldCodeContext c = m_context;
    c.literalMode = literalMode;
    QString literal = currentLiteral;
    FormatFieldValue(field, c, mappedValue, mapped, literal, skip, hasParameters, params);
    return literal;
}

void TTableFieldCode::recordPrior(const TFieldCode &field)
{
    // Does nothing outside a row, that is before beginRow or after endRow.
    if (m_context.row)
        AddPriorValue(field.codeActive, field.defaultValue, field.sourceField, m_current,
                      *m_context.row, field.targetField);
}

void TTableFieldCode::endRow()
{
    // The copy must come before the clearing, or the row's values would be lost: after row 5 ends
    // here, the code on row 6 sees the values of row 5 as prior. The row pointer is dropped so
    // that a later call cannot read a row that is gone.
    CopyPriorValues(m_current, m_prior);
    m_current.clear();
    m_context.row = nullptr;
}

} // namespace tolvaren
