/*
 * Writes a table's source rows to a file for the target's bulk loader, either as delimited text or
 * as fixed-width records with a Firebird external table statement beside them. Both extractions
 * read the field map, open a reader that decodes ahead, fetch the first row before creating the
 * file, and then build each record in memory and write it only when it is whole. Problems are
 * reported through the TBulkTable, by its log, state and flags, rather than thrown to the caller.
 * A bad value costs its record, or the extraction once the error limit is reached, while a read or
 * write failure ends the extraction at once.
 */
#include "bulk/bulkextract.h"

#include "common/error.h"
#include "db/rowreader.h"
#include "format/datetime.h"
#include "format/formatdatetime.h"
#include "run/recordvalues.h"
#include "run/runconversion.h"
#include "run/runsource.h"
#include "run/runusercode.h"
#include "script/evaluator.h"
#include "settings/configtable.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QSet>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <memory>

namespace tolvaren {

namespace {

// A pattern that shows no fraction would drop the milliseconds of a value that has them:
// they are written after the seconds instead, a form every loader reads.
QString formatStamp(const QString &pattern, const QDateTime &value, const TFormatSettings &ws)
{
    QString text = FormatDateTime(pattern, toTDateTime(value), ws);
    const int ms = value.time().msec();
    // With "hh:nn:ss", 12:30:15 and 42 ms become "12:30:15.042". The pattern has to end in the
    // seconds, since the fraction is added at the end of the text; other patterns are left as they
    // are.
    if (ms != 0 && !pattern.contains(u'z', Qt::CaseInsensitive) &&
        pattern.endsWith(QLatin1String("ss"), Qt::CaseInsensitive))
        text += u'.' + QStringLiteral("%1").arg(ms, 3, 10, QLatin1Char('0'));
    return text;
}

QString formatTime(const QString &pattern, const QTime &time, const TFormatSettings &ws)
{
    // 30 December 1899 is day zero of a TDateTime, so the value carries the time of day alone. UTC
    // has no daylight saving gap that could shift it.
    return formatStamp(pattern, QDateTime(QDate(1899, 12, 30), time, Qt::UTC), ws);
}

// The text of a computed value as the file carries it, by the target field's type code.
QString valueText(const QVariant &value, int typeCode, const TBulkSettings &s,
                  const TFormatSettings &ws)
{
    // A value whose type does not fit its code leaves the switch and is written as plain text
    // below, unless it is binary, which is refused.
    switch (typeCode) {
    case 1:
    case 2:
        return BulkNumberText(value);
    case 4:
        if (value.typeId() == QMetaType::QDate)
            return FormatDateTime(s.dateFormat, toTDateTime(value.toDate()), ws);
        // Only the date part is passed on, so a time in the value cannot reach the file even if
        // the pattern would show one.
        if (value.typeId() == QMetaType::QDateTime)
            return FormatDateTime(s.dateFormat, toTDateTime(value.toDateTime().date()), ws);
        break;
    case 5:
    case 6: {
        const QString &pattern = typeCode == 5 ? s.dateTimeFormat : s.timestampFormat;
        if (value.typeId() == QMetaType::QDateTime)
            return formatStamp(pattern, value.toDateTime(), ws);
        // A date without a time is written as midnight, so the column has the same form in each
        // row.
        if (value.typeId() == QMetaType::QDate)
            return formatStamp(pattern, QDateTime(value.toDate(), QTime(0, 0), Qt::UTC), ws);
        break;
    }
    case 7:
        if (value.typeId() == QMetaType::QTime)
            return formatTime(s.timeFormat, value.toTime(), ws);
        if (value.typeId() == QMetaType::QDateTime)
            return formatTime(s.timeFormat, value.toDateTime().time(), ws);
        break;
    default:
        break;
    }
    if (value.typeId() == QMetaType::QByteArray)
        throw Error(QStringLiteral("Valor binário não pode ser gravado no arquivo de carga."));
    return value.toString();
}

// The source text of a fixed-width column by the source field's own kind.
QString sourceText(const QVariant &value, TFieldType kind, const TBulkSettings &s,
                   const TFormatSettings &ws)
{
    // Dates and times go through valueText with the code that selects the wanted pattern, so both
    // file forms share the same formatting and the same treatment of milliseconds. Nulls do not
    // come here: the caller marks them itself.
    switch (kind) {
    case ftBoolean:
        return value.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
    case ftSmallint:
    case ftInteger:
    case ftLargeint:
    case ftWord:
    case ftAutoInc:
        return BulkNumberText(value);
    case ftDate:
        return valueText(value, 4, s, ws);
    case ftTime:
        return valueText(value, 7, s, ws);
    case ftDateTime:
        return valueText(value, 5, s, ws);
    case ftTimeStamp:
        return valueText(value, 6, s, ws);
    default:
        if (value.typeId() == QMetaType::QByteArray)
            throw Error(QStringLiteral("Valor binário não pode ser gravado no arquivo de carga."));
        return value.toString().trimmed();
    }
}

QString withSeparator(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

// A negative count means that no count was taken, and ignoredText is shown in its place.
void countLines(TBulkTable &t, qint64 count, const QString &ignoredText, const QString &path)
{
    t.line(QStringLiteral("Aguarde Contando Registros Para Serem Inseridos Tabela (") + t.name +
           QStringLiteral(")...") + t.suffix());
    t.line(QString());
    t.line(QStringLiteral("Total de Registros a Serem Inseridos (") +
           (count < 0 ? ignoredText : QString::number(count)) + QStringLiteral(") para Tabela: ") +
           t.name + t.suffix());
    t.line(QString());
    t.line(QStringLiteral("Extraindo o Arquivo ") + path + QStringLiteral(" ...") + t.runSuffix());
    t.line(QString());
}

// Counts a failed record and says whether the error limit ends the extraction.
bool recordFailed(TBulkTable &t, const TBulkSettings &s, int &errors, const QString &built,
                  const QString &field, const QString &message, qint64 record)
{
    // Set for each failed record, whatever the limit says, so a table that lost even one row ends
    // as failed although its extraction went on.
    t.failed();
    if (!built.trimmed().isEmpty())
        t.line(QStringLiteral("Registro (") + QString::number(record) + QStringLiteral(") Valor: ") +
               built);
    t.line(QStringLiteral("Erro Campo: ") + field);
    t.line(QStringLiteral("Mensagem de Erro: ") + message);
    ++errors;
    // With abortOnErrors set, a limit of 0 or 1 ends at the first error and a limit of 3 at the
    // third. Without it errors are counted but never end the extraction. On true the caller has to
    // close its file and return.
    if (s.abortOnErrors && errors >= qMax(1, s.maxErrors)) {
        t.line(QStringLiteral("Operação Abortada") + t.suffix());
        t.extractionCut = true;
        return true;
    }
    return false;
}

} // namespace

// Returns the target column names in the order of the fields in each line. They are filled as soon
// as the map is read, so a non-empty list does not mean success: the caller has to look at the
// table's log state and extractionCut. The list is empty when an old file cannot be removed or the
// map cannot be read.
QStringList ExtractTableToCsv(const TBulkSource &source, TBulkTable &t, const TBulkSettings &s)
{
    QStringList columns;
    const QString path = withSeparator(s.mappedFolder) + t.name + QStringLiteral(".csv");
    t.line(QString());
    t.line(QStringLiteral("Extraindo o Arquivo ") + path + QStringLiteral(" ..."));
    // A reader check being present is what selects pipe mode. The path is then the pipe the server
    // reads from, so it must not be deleted here or in the clean-up further down.
    const bool pipe = bool(source.pipeReaderAlive);
    if (!pipe && QFile::exists(path) && !QFile::remove(path)) {
        t.failed();
        t.line(QStringLiteral("Erro ao tentar criar arquivo CSV Tabela (") + t.name + u')' +
               t.suffix());
        return columns;
    }

    TValueSettings values;
    TFieldMap map;
    // Stays -1 when the cache flag skips the count, which countLines reads as not counted.
    qint64 count = -1;
    std::unique_ptr<TRowReader> reader;
    TSourceRow row;
    try {
        values.caseMode = [&] {
            const QString mode = GetConfigValue(QStringLiteral("CONVERT_STRING_LOWER_UPPER"),
                                                QStringLiteral("Normal"), source.repository);
            // Any other setting, including a missing one, leaves the case of texts as it is.
            return mode == QLatin1String("UpperCase")   ? TValueSettings::Case::Upper
                   : mode == QLatin1String("LowerCase") ? TValueSettings::Case::Lower
                                                        : TValueSettings::Case::Normal;
        }();
        values.targetEngine = s.targetEngine;
        values.postgresTarget = s.targetEngine == QLatin1String("PostgreSQL");
        map = ReadFieldMap(source.repository, t.id);
        // Same order as the fields joined into a line below, so that names and values match by
        // position.
        for (const TFieldEntry &e : std::as_const(map.entries))
            columns.append(e.targetField);
        t.memoOnly(QString());
        // The callback gives a long count a way to notice a stop request; a run without a control
        // is never seen as stopped.
        if (!s.ignoreCache)
            count = source.source->count(source.sql, [&source] {
                return source.control && source.control->stopRequested();
            });
        reader = source.source->reader(source.sql);
        // The rows are decoded on the reader's thread while this one writes the lines.
        reader->readAhead();
        // The row has to be attached before the loop below, which looks up the source columns by
        // name through it.
        row.attach(reader.get());
        for (TFieldEntry &e : map.entries) {
            // Looked up once here rather than for each row. -1 marks an entry with no source
            // field, while a named field missing from the query fails the table before a file is
            // created.
            e.sourceIndex = e.sourceField.isEmpty() ? -1 : row.fieldIndex(e.sourceField);
            if (!e.sourceField.isEmpty() && e.sourceIndex < 0)
                throw fieldNotFound(e.sourceField);
        }
    } catch (const Error &error) {
        t.failed();
        t.extractionCut = true;
        t.memoOnly(QStringLiteral("Ocorreu o Seguinte Erro ao executar SQL Origem: ") +
                   error.message());
        t.log.append(QStringLiteral("Ocorreu o Seguinte Erro ao executar SQL Origem: ") +
                     error.message());
        return columns;
    }
    countLines(t, count, QStringLiteral("\"Flag Ignorar Cache Marcada\""), path);

    qint64 record = 0;
    int errors = 0;
    const TBulkCsvStyle style = BulkCsvStyle(s.targetEngine, s.delimiter);
    TBulkTextEncoder encoder;
    TBulkFile file(path);
    const int fieldCount = int(map.entries.size());
    QVector<TFieldDefault> defaults(fieldCount);
    QVector<char> userCode(fieldCount);
    // Defaults are parsed and code flags taken once per table, since the row loop needs them for
    // each cell.
    for (int i = 0; i < fieldCount; ++i) {
        defaults[i] = TFieldDefault::of(map.entries.at(i).defaultText);
        userCode[i] = map.entries.at(i).hasCode();
    }
    TEngineDateFormats formats;
    formats.date = s.dateFormat;
    formats.time = s.timeFormat;
    formats.dateTime = s.dateTimeFormat;
    formats.timestamp = s.timestampFormat;
    std::unique_ptr<TRunTableCode> code;
    QByteArray line;
    QByteArray delimiterBytes;
    QStringList fields(fieldCount);
    try {
        // The first row is fetched before the file is created, so an empty source leaves no file
        // behind. The row loop therefore tests at its end, with a row already waiting.
        if (!reader->next()) {
            t.line(QStringLiteral("Não hà Registros para Serem Exportados Tabela (") + t.name +
                   u')' + t.suffix());
            t.line(QString());
            return columns;
        }
        try {
            if (pipe)
                file.openPipe(source.pipeReaderAlive);
            else
                file.create();
        } catch (const Error &error) {
            t.failed();
            t.extractionCut = true;
            t.line(QStringLiteral("Erro ao tentar criar arquivo CSV Tabela (") + t.name + u')' +
                   t.suffix());
            t.line(error.message());
            t.line(QStringLiteral("Possiveis Causa."));
            t.line(QStringLiteral("1 - Verifique se o caminho o seguinte caminho \"") + path +
                   QStringLiteral("\" está acessível"));
            t.line(QStringLiteral("Processo Cancelado Bulk Insert Tabela (") + t.name + u')' +
                   t.suffix());
            return columns;
        }
        // Encoded once; one the code page cannot hold fails each line as before.
        try {
            encoder.append(style.delimiter, delimiterBytes);
        } catch (const Error &) {
            // Drops whatever was partly encoded. Empty bytes make the line loop encode the
            // delimiter again, where the error is then counted against the record.
            delimiterBytes.clear();
        }
        code = std::make_unique<TRunTableCode>(map, row, source.host, nullptr, values, formats);
        do {
            // Raised before the row is computed, so a failed or skipped row keeps its number and
            // messages give the position in the source.
            ++record;
            // Relaxed order makes the addition atomic but orders no other memory, so this may
            // serve other threads only as a count.
            RunRowsProcessed.fetch_add(1, std::memory_order_relaxed);
            row.load();
            code->beginRow();
            bool skip = false;
            bool failed = false;
            bool stopped = false;
            for (int i = 0; i < fieldCount && !failed; ++i) {
                // A reference and not a copy: the trimmedValues kept in the entry are added up
                // after the loop.
                TFieldEntry &entry = map.entries[i];
                try {
                    TValueFailure failure;
                    QVariant value =
                        ComputeFieldValue(entry, defaults.at(i), row, values, record, failure);
                    // A value the target would not read back as it was fails its row here.
                    if (!failure.message.isEmpty())
                        throw Error(failure.message);
                    // User code gets the value already computed and its result replaces it. It can
                    // also set skip, which drops the record without counting an error; the
                    // remaining fields are still computed.
                    if (userCode.at(i))
                        value = code->code(i, entry, defaults.at(i), value, skip);
                    fields[i] = value.isNull() ? BulkCsvNull(style)
                                               : BulkCsvField(valueText(value, entry.typeCode, s,
                                                                        values.workstation),
                                                              style);
                } catch (const script::ScriptStopped &) {
                    // Caught apart from Error so that a stopped script ends the table and is not
                    // counted as a bad value.
                    stopped = true;
                    break;
                } catch (const Error &error) {
                    failed = true;
                    // The list is reused from row to row, so only the first i texts belong to this
                    // record; those after them are still from an earlier one.
                    if (recordFailed(t, s, errors, fields.mid(0, i).join(style.delimiter),
                                     entry.sourceField, error.message(), record)) {
                        file.close();
                        // An incomplete file is deleted only when files are to be removed after
                        // loading; otherwise it stays for inspection.
                        if (s.removeAfterLoad() && !pipe)
                            QFile::remove(path);
                        return columns;
                    }
                }
                // Also reached when this field failed, but not when the script was stopped,
                // because that leaves the loop before it.
                if (userCode.at(i))
                    code->recordPrior(i);
            }
            code->endRow();
            if (!failed && !stopped && !skip) {
                // The line goes straight into the file's code page, field by field.
                line.resize(0); // keeps the buffer, unlike clear()
                bool written = true;
                // The line is built completely before anything is written, so a character that
                // cannot be encoded halfway through leaves no partial line in the file.
                try {
                    for (int i = 0; i < fieldCount; ++i) {
                        if (i && !delimiterBytes.isEmpty())
                            line.append(delimiterBytes);
                        else if (i)
                            encoder.append(style.delimiter, line);
                        encoder.append(fields.at(i), line);
                    }
                    line.append("\r\n");
                } catch (const Error &error) {
                    written = false;
                    // The field name is empty because the error belongs to the joined line and not
                    // to the computing of one field.
                    if (recordFailed(t, s, errors, fields.join(style.delimiter), QString(),
                                     error.message(), record)) {
                        file.close();
                        if (s.removeAfterLoad() && !pipe)
                            QFile::remove(path);
                        return columns;
                    }
                }
                // A file that cannot be written ends the extraction, not only the record.
                if (written)
                    file.write(line);
            }
            // Asked after each record, failed and skipped ones included, so a stop takes effect
            // between records and never inside a line. A stopped script leaves without calling
            // checkpoint.
            if (stopped || (source.control && source.control->checkpoint())) {
                t.failed();
                t.line(QStringLiteral("Processo Abortado Bulk Insert Tabela(") + t.name + u')' +
                       t.suffix());
                file.close();
                return columns;
            }
        } while (reader->next());
    } catch (const Error &error) {
        // Receives what the inner handlers do not: errors in moving to or loading a row and in
        // writing the file. No further record can be trusted then, so the extraction is marked as
        // cut.
        t.failed();
        t.extractionCut = true;
        t.line(QStringLiteral("Erro Gerar Linha (") + QString::number(record) +
               QStringLiteral(") Tabela(") + t.name + u')' + t.suffix());
        t.line(error.message());
        t.line(QStringLiteral("Processo Cancelado Bulk Insert Tabela(") + t.name + u')' +
               t.suffix());
        file.close();
        return columns;
    }
    file.close();
    t.line(QStringLiteral("Total de Registros (") + QString::number(record) +
           QStringLiteral(") Exportados Tabela: ") + t.name + t.suffix());
    // Each entry counted its own trimmed texts during the loop; the log shows their sum for the
    // table.
    qint64 trimmed = 0;
    for (const TFieldEntry &e : std::as_const(map.entries))
        trimmed += e.trimmedValues;
    t.line(QStringLiteral("Total de Textos com Brancos Removidos nas Pontas ") +
           QString::number(trimmed) + QStringLiteral(" Para Tabela ") + t.name + t.suffix());
    return columns;
}

// Writes the records first and the statement last, and sets written only when both files are
// complete; each early return leaves it unset. Columns follow the order of the source query, not
// that of the field map.
TFixedExtraction ExtractTableToFixedText(const TBulkSource &source, TBulkTable &t,
                                         const TBulkSettings &s)
{
    TFixedExtraction out;
    const QString path = withSeparator(s.mappedFolder) + t.name + QStringLiteral(".txt");
    const QString sqlPath = withSeparator(s.mappedFolder) + t.name + QStringLiteral(".sql");
    // The path as the target server sees it, used only inside the statement. Either slash is
    // accepted as an ending because the server may run on another system than this computer.
    const QString physical = (s.physicalFolder.endsWith(u'/') || s.physicalFolder.endsWith(u'\\')
                                  ? s.physicalFolder
                                  : s.physicalFolder + u'/') +
                             t.name + QStringLiteral(".txt");
    t.line(QStringLiteral("Extraindo o Arquivo ") + path + QStringLiteral(" ...") + t.runSuffix());
    t.line(QString());
    // Both leftovers go first, so that new records do not end up beside a statement describing an
    // older layout.
    QFile::remove(path);
    QFile::remove(sqlPath);

    TFieldMap map;
    qint64 count = -1;
    std::unique_ptr<TRowReader> reader;
    TSourceRow row;
    try {
        map = ReadFieldMap(source.repository, t.id);
        if (!s.ignoreCache)
            count = source.source->count(source.sql, [&source] {
                return source.control && source.control->stopRequested();
            });
        reader = source.source->reader(source.sql);
        // The rows are decoded on the reader's thread while this one writes the records.
        reader->readAhead();
        row.attach(reader.get());
    } catch (const Error &error) {
        t.failed();
        const QString text = QStringLiteral("Ocorreu o Seguinte Erro ao executar SQL Origem: ") +
                             error.message() + t.runSuffix();
        if (t.memo)
            t.memo(text);
        else
            t.log.append(text);
        return out;
    }
    countLines(t, count, QStringLiteral("\"Marcado Flag Ignorar Cache\""), path);

    // The mapped source columns, in the source's order, with their widths.
    QHash<QString, const TFieldEntry *> mapped;
    // Keys are trimmed and in upper case, so names match whatever their case; of two entries with
    // the same source field the later one wins. The values point into map.entries, which must not
    // change while this hash is in use.
    for (const TFieldEntry &e : std::as_const(map.entries))
        if (!e.sourceField.trimmed().isEmpty())
            mapped.insert(e.sourceField.trimmed().toUpper(), &e);
    const QSqlRecord record = reader->record();
    QStringList sourceNames;
    for (int c = 0; c < row.columnCount(); ++c) {
        const TFieldEntry *entry = mapped.value(row.name(c).trimmed().toUpper());
        if (!entry)
            continue;
        const QSqlField field = record.field(c);
        // QSqlField gives a negative precision when it is unknown, which is raised to 0 before the
        // width is worked out.
        const int width = BulkFixedWidth(row.fieldType(c), field.length(), field.length(),
                                         qMax(0, field.precision()), entry->typeCode, entry->size);
        // A column without a width cannot be placed in a fixed record, so the whole table is given
        // up before its file is created.
        if (width <= 0) {
            t.failed();
            t.line(QStringLiteral("Erro: Tamanho Campo 0 ") + QStringLiteral("TField, ") + t.name +
                   QStringLiteral("->") + row.name(c) + QStringLiteral(": FieldType: ") +
                   fieldTypeName(row.fieldType(c)) + QStringLiteral("\r\n"));
            t.line(QStringLiteral("Processo Abortado Bulk Insert Tabela(") + t.name + u')' +
                   t.suffix());
            return out;
        }
        // Keeps the column's index in the source, since unmapped columns are left out: with A, B
        // and C and no entry for B, C is output column 1 but source column 2.
        out.columns.append({row.name(c), c, width, false});
        sourceNames.append(row.name(c));
    }
    // Built from the names in column order, so that names.at(c) belongs to columns.at(c).
    out.names = TBulkNameMap::build(sourceNames);
    // These two lists keep the order of the field map and pair with each other by index, not with
    // out.columns.
    for (const TFieldEntry &e : std::as_const(map.entries)) {
        out.targetFields.append(e.targetField);
        out.sourceFields.append(e.sourceField);
    }

    qint64 counter = 0;
    int errors = 0;
    const TFormatSettings workstation = workstationFormatSettings();
    TBulkTextEncoder encoder;
    TBulkFile file(path);
    try {
        if (!reader->next()) {
            t.line(QStringLiteral("Não hà Registros para Serem Exportados Tabela (") + t.name +
                   u')' + t.suffix());
            t.line(QString());
            return out;
        }
        try {
            file.create();
        } catch (const Error &error) {
            t.failed();
            t.line(QStringLiteral("Erro ao tentar salvar arquivo: ") + error.message());
            return out;
        }
        QByteArray bytes;
        QByteArray flags;
        // One flag byte per column and one spare, plus the widths: columns of 10 and 4 reserve 17
        // bytes for a record of 16. Reserving once avoids growing the buffer row by row.
        qsizetype recordSize = out.columns.size() + 1;
        for (const TFixedColumn &column : std::as_const(out.columns))
            recordSize += column.width;
        bytes.reserve(recordSize);
        do {
            ++counter;
            RunRowsProcessed.fetch_add(1, std::memory_order_relaxed);
            row.load();
            bytes.resize(0); // keeps the buffer, unlike clear()
            // One flag per column, reset for each row. With no mapped column a single "-" stands
            // in, so the record is not empty.
            flags.fill('-', out.columns.size());
            if (flags.isEmpty())
                flags = "-";
            bool failed = false;
            for (int c = 0; c < out.columns.size() && !failed; ++c) {
                const TFixedColumn &column = out.columns.at(c);
                const QVariant &value = row.at(column.sourceIndex);
                // Each value is encoded straight into the record, then padded to its width.
                const qsizetype start = bytes.size();
                try {
                    // A null adds no bytes and is padded to blanks like an empty text; the N flag
                    // at the end of the record is what tells them apart. The column also remembers
                    // that it had a null.
                    if (value.isNull()) {
                        flags[c] = 'N';
                        out.columns[c].nulls = true;
                    } else {
                        encoder.append(
                            sourceText(value, row.fieldType(column.sourceIndex), s, workstation)
                                .trimmed(),
                            bytes);
                        // Measured in encoded bytes and not characters, because the record is laid
                        // out in bytes.
                        const qsizetype length = bytes.size() - start;
                        if (length > column.width) {
                            // Removes the oversized value so that the report shows only the
                            // columns before it. A value is never cut to fit: 7 bytes for a width
                            // of 5 fail the record.
                            bytes.truncate(start);
                            throw Error(QStringLiteral("O valor tem %1 caracteres e a coluna %2 "
                                                       "tem %3.")
                                            .arg(length)
                                            .arg(out.names.names.at(c))
                                            .arg(column.width));
                        }
                    }
                    // With width 10 and 4 bytes written 6 blanks follow; after a null all 10 are
                    // blanks. Every later column depends on this to begin at its fixed position.
                    bytes.append(column.width - (bytes.size() - start), ' ');
                } catch (const Error &error) {
                    failed = true;
                    if (recordFailed(t, s, errors, QString::fromLatin1(bytes),
                                     out.names.names.at(c), error.message(), counter)) {
                        file.close();
                        return out;
                    }
                }
            }
            // A failed record is left out entirely. The others all have the same length, with the
            // flags last and no line break between them.
            if (!failed) {
                bytes.append(flags);
                file.write(bytes);
            }
            // Asked after each record, so a stop leaves only whole records in the file.
            if (source.control && source.control->checkpoint()) {
                t.failed();
                t.line(QStringLiteral("Processo Abortado Bulk Insert Tabela(") + t.name + u')' +
                       t.suffix());
                file.close();
                return out;
            }
        } while (reader->next());
    } catch (const Error &error) {
        t.failed();
        t.extractionCut = true;
        t.line(QStringLiteral("Erro Gerar Linha (") + QString::number(counter) +
               QStringLiteral(") Tabela(") + t.name + u')' + t.suffix());
        t.line(error.message());
        t.line(QStringLiteral("Processo Cancelado Bulk Insert Tabela(") + t.name + u')' +
               t.suffix());
        file.close();
        return out;
    }
    file.close();
    t.line(QStringLiteral("Arquivo Finalizado") + t.suffix());
    t.line(QStringLiteral("Total de Registros Extraídos ") + QString::number(counter) +
           QStringLiteral(" Tabela: ") + t.name + t.runSuffix());

    // QSaveFile writes to a temporary file and puts it in place at commit, so a failure leaves no
    // half-written statement under the final name.
    QSaveFile statement(sqlPath);
    // Has to wait for the end of the row loop, because only then are the nulls marks in
    // out.columns final.
    const QByteArray text =
        FirebirdExternalTableStatement(t.name, physical, out.names, out.columns).toUtf8();
    if (!statement.open(QIODevice::WriteOnly) || statement.write(text) != text.size() ||
        !statement.commit()) {
        t.failed();
        t.line(QStringLiteral("Erro ao tentar salvar arquivo: ") + statement.errorString());
        return out;
    }
    out.written = true;
    return out;
}

} // namespace tolvaren
