/*
 * Writes one table of a run to a delimited text file and describes that file in the folder's
 * Schema.ini. Rows come from the reader through a TSourceRow, become text in valueText, are quoted
 * where needed, encoded into the code page and written line by line. A row with a value that
 * cannot be written is logged and counted instead. The Schema.ini section comes last, because the
 * row loop is what finds out which columns arrived as exact decimals. Counts and failure state
 * stay in the run's members, from which exportTable reports.
 */
#include "common/error.h"
#include "db/rowreader.h"
#include "dml/sourcestatement.h"
#include "export/exportencoding.h"
#include "export/exporttable.h"
#include "files/csvlayout.h"
#include "settings/inifile.h"
#include "text/textutils.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlField>
#include <QSqlRecord>

namespace tolvaren {

namespace {

// The Schema.ini type of a column, so that the folder reads back with the types it was
// written from.
QString schemaColumnType(TFieldType type, int length)
{
    switch (type) {
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint:
    case ftAutoInc:
    case ftShortint:
    case ftByte:
    case ftLongWord:
        return QStringLiteral("Long");
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd:
    case ftSingle:
    case ftExtended:
        return QStringLiteral("Double");
    case ftDate:
    case ftDateTime:
    case ftTimeStamp:
        return QStringLiteral("DateTime");
    case ftBoolean:
        return QStringLiteral("Bit");
    default:
        break;
    }
    // A length outside 1 to 255 has no fixed width here: 80 gives "Text Width 80", while 0, -1 or
    // 4000 give "Memo".
    if (length > 0 && length <= 255)
        return QStringLiteral("Text Width %1").arg(length);
    return QStringLiteral("Memo");
}

// The section of the file in the folder's Schema.ini: the keys the text reader needs and
// one ColN definition per exported field.
void writeSchemaSection(const QString &path, bool header, const QString &delimiter,
                        QChar decimalSymbol, const TSourceRow &row, const QSqlRecord &record,
                        const QVector<bool> &exactText)
{
    const QFileInfo info(path);
    WriteCsvSchemaIni(info.fileName(), info.absolutePath(),
                      header ? QStringLiteral("True") : QStringLiteral("False"), delimiter,
                      QString(decimalSymbol), QStringLiteral("0"), ExportCharacterSet);
    const QString iniPath = QDir(info.absolutePath()).filePath(QStringLiteral("Schema.ini"));
    // Opened after the general keys were written, so that the column keys join them in the same
    // section.
    IniFile ini(iniPath);
    const QString section = info.fileName();
    // Column definitions of an earlier export of another shape must not stay behind.
    for (const QString &key : ini.keys(section))
        if (key.startsWith(QLatin1String("Col"), Qt::CaseInsensitive) && key.mid(3).toInt() > 0)
            ini.deleteKey(section, key);
    for (int i = 0; i < row.columnCount(); ++i) {
        const QString name = row.name(i).trimmed();
        if (name.contains(u'"'))
            continue; // a name the file's syntax cannot hold is found from the header
        // Exact decimals read back as their text: a double would lose their digits.
        const QString type = exactText.value(i)
                                 ? QStringLiteral("Text Width 255")
                                 : schemaColumnType(row.fieldType(i), record.field(i).length());
        // The number is the position in the row, so a skipped name leaves a gap instead of
        // shifting the later columns: with the second of three names skipped, Col1 and Col3 are
        // written.
        ini.writeString(section, QStringLiteral("Col%1").arg(i + 1),
                        u'"' + name + QStringLiteral("\" ") + type);
    }
    ini.save();
}

// One pass over the text for what makes CsvField quote it (most values need nothing).
bool needsQuotes(const QString &text, QChar delimiter)
{
    for (const QChar c : text) {
        if (c == delimiter || c == u'"' || c == u'\r' || c == u'\n')
            return true;
    }
    return false;
}

} // namespace

// A value that fails costs its row; a file that cannot be created or written throws, and
// exportTable logs that as the table's failure.
void TExportRun::ExportTableToCsv(const TExportTableLine &table)
{
    const TExportFormats formats = readFormats(QStringLiteral("CSV"));
    // A tab or a blank is a delimiter of its own: trimming must not make it vanish.
    QString delimiter = m_p.DelimitadorDest.trimmed();
    // A setting of " ; " becomes ";", a lone tab trims to nothing and is then taken untrimmed, and
    // an empty setting gives a comma.
    if (delimiter.isEmpty())
        delimiter = m_p.DelimitadorDest.isEmpty() ? QStringLiteral(",") : m_p.DelimitadorDest;
    const QString path = targetPath(table.name);

    extractingLine(path);

    const QString sql = sourceSql(table);
    progress(QStringLiteral("Aguarde Contando Registros Para Serem Exportado Arquivo (") +
             table.name + QStringLiteral(")...") + tableSuffix());
    // Without the count query m_counted stays 0 for now and is filled from the rows read once the
    // loop has ended.
    if (m_p.IgnoraCache) {
        progress(QStringLiteral("Total de Registros a Serem Exportados [Ingore Cache] para "
                                "Arquivo: ") +
                 table.name + tableSuffix());
    } else {
        m_counted = countRows(sql);
        progress(QStringLiteral("Total de Registros a Serem Exportados ") +
                 QString::number(m_counted) + QStringLiteral(" para Arquivo: ") + table.name +
                 tableSuffix());
    }
    progress(QStringLiteral("Extraindo o Arquivo ") + path + QStringLiteral(" ...") + runSuffix());

    std::unique_ptr<TRowReader> reader = openSource(sql);
    // The rows are decoded on the reader's thread while this one writes the lines.
    reader->readAhead();
    TSourceRow row;
    row.attach(reader.get());
    // The first row is fetched ahead of the loop, so an empty source is known before the file is
    // opened: an earlier export then stays as it was, and Schema.ini is not touched.
    bool more = reader->next();
    if (!more) {
        progress(QStringLiteral("Não hà Registros para Serem Exportados arquivo (") + table.name +
                 u')' + tableSuffix());
        return;
    }

    // The code page and the delimiter are checked before the file is opened, because opening
    // truncates it; a failure here leaves an earlier export in place.
    TExportEncoder encoder(csvEncodingName(ExportCharacterSet));
    // A delimiter left out of the lines would run the fields together.
    QByteArray delimiterBytes;
    if (!encoder.append(delimiter, delimiterBytes))
        throw Error(QStringLiteral("O delimitador %1 não pode ser gravado na página de código %2.")
                        .arg(delimiter, QString::fromLatin1(encoder.codec())));
    // Opened without the Text flag, so the "\r\n" below reaches the disk unchanged; on Windows
    // that flag would turn it into "\r\r\n".
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        throw Error(QStringLiteral("Não foi possível criar o arquivo ") + path +
                    QStringLiteral(": ") + file.errorString());
    const QByteArray lineEnd("\r\n");
    QByteArray line;
    // Captures `line` by reference and writes whatever it holds at the time of the call. A short
    // write counts as a failure.
    const auto writeOut = [&] {
        if (file.write(line) != line.size())
            throw Error(QStringLiteral("Não foi possível gravar o arquivo ") + path +
                        QStringLiteral(": ") + file.errorString());
    };
    if (m_p.ExportFieldsDest) {
        line.clear();
        for (int i = 0; i < row.columnCount(); ++i) {
            if (i > 0)
                line.append(delimiterBytes);
            // A field name that the code page cannot hold ends the table, unlike a value, which
            // costs just its row: a header with a name missing would put the other names over the
            // wrong columns.
            if (!encoder.append(CsvField(row.name(i).trimmed(), delimiter), line))
                throw Error(QStringLiteral("O nome do campo %1 não pode ser gravado na página de "
                                           "código %2.")
                                .arg(row.name(i), QString::fromLatin1(encoder.codec())));
        }
        line.append(lineEnd);
        writeOut();
    }

    // Looked up once per run rather than once per value.
    const int columnCount = row.columnCount();
    QVector<TFieldType> types(columnCount);
    QVector<char> textField(columnCount);
    for (int i = 0; i < columnCount; ++i) {
        types[i] = row.fieldType(i);
        textField[i] = isTextFieldType(types[i]);
    }
    line.reserve(1024);

    qint64 rowNumber = 0;
    QVector<bool> exactText(columnCount, false);
    // needsQuotes compares single characters, so it can spare the CsvField call for a
    // one-character delimiter alone. With ";" the value "ab" is appended directly and "a;b" goes
    // through CsvField; with "||" both go through it.
    const bool oneCharDelimiter = delimiter.size() == 1;
    bool aborted = false;
    while (more) {
        ++rowNumber;
        row.load();
        // This also discards what a failed row left behind: the fields before the failing one were
        // already appended.
        line.resize(0); // keeps the buffer, unlike clear()
        int failedColumn = -1;
        QString failure;
        for (int i = 0; i < columnCount; ++i) {
            const QVariant &value = row.at(i);
            QString text;
            try {
                text = valueText(types[i], value, formats);
            } catch (const TExportValueError &error) {
                failedColumn = i;
                failure = error.message;
                break;
            }
            if (i > 0)
                line.append(delimiterBytes);
            const bool plain = oneCharDelimiter && !needsQuotes(text, delimiter.at(0));
            if (!encoder.append(plain ? text : CsvField(text, delimiter), line)) {
                failedColumn = i;
                failure = QStringLiteral("O valor tem caracteres que a página de código %1 não "
                                         "representa.")
                              .arg(QString::fromLatin1(encoder.codec()));
                break;
            }
            // A string from a column that is not of a text type is an exact decimal passed on as
            // text. One such value marks the whole column, which Schema.ini then declares as text.
            if (!textField[i] && value.typeId() == QMetaType::QString)
                exactText[i] = true;
        }
        if (failedColumn >= 0) {
            m_logState = 3;
            ++m_failures;
            // The line is never written with a value missing or changed.
            // The values before the failing one, as the line would have held them.
            QStringList texts;
            // Formatted again because `line` holds them encoded and perhaps quoted. The failing
            // column is left out, since its own valueText call may be what threw.
            for (int i = 0; i < failedColumn; ++i)
                texts.append(valueText(row.fieldType(i), row.value(i), formats));
            const QString message = QStringLiteral("Registro (") + QString::number(rowNumber) +
                                    QStringLiteral(") Valor: ") + texts.join(delimiter) +
                                    QStringLiteral("\r\nErro Campo: ") +
                                    row.name(failedColumn).trimmed() +
                                    QStringLiteral("\r\nMensagem de Erro: ") + failure.trimmed();
            progress(message);
            // With NumMaxErros at 3, the third failing row ends the table. The file is removed and
            // m_exported goes back to 0, as the rows counted so far no longer exist anywhere;
            // neither a Schema.ini section nor a total line follows. With AbortScriptErros off,
            // failing rows are skipped without limit.
            if (m_p.AbortScriptErros && m_failures >= m_p.NumMaxErros) {
                const QString abort = QStringLiteral("Operação Abortada") + tableSuffix();
                memo(abort);
                schedule(abort);
                tableLog(abort);
                file.close();
                file.remove();
                m_exported = 0;
                return;
            }
        } else {
            // A row of one empty field is still a row: an empty line would be skipped by
            // readers.
            if (line.isEmpty())
                line = "\"\"";
            line.append(lineEnd);
            writeOut();
            ++m_exported;
        }
        // Asked after the row has been dealt with, so the file ends on a whole line. Unlike the
        // error limit above, a stop keeps the file, which still gets its Schema.ini section and
        // total line.
        if (stopRequested()) {
            m_logState = 3;
            const QString stop =
                QStringLiteral("Processo Abortado Arquivo(") + table.name + u')' + tableSuffix();
            memo(stop);
            schedule(stop);
            tableLog(stop);
            aborted = true;
            break;
        }
        // A read failure here keeps the rows already written. The row named in the message is the
        // one after the last counted, hence rowNumber + 1.
        try {
            more = reader->next();
        } catch (const Error &error) {
            m_logState = 3;
            const QString message = QStringLiteral("Erro Gerar Linha (") +
                                    QString::number(rowNumber + 1) + QStringLiteral(") Arquivo(") +
                                    table.name + u')' + tableSuffix() + QStringLiteral("\r\n") +
                                    error.message() +
                                    QStringLiteral("\r\nProcesso Cancelado Arquivo(") + table.name +
                                    u')' + tableSuffix();
            memo(message);
            schedule(message);
            tableLog(message);
            aborted = true;
            break;
        }
    }
    // Writes are buffered, so a full disk may show up only when close() flushes the rest; the
    // error is therefore asked for after closing.
    file.close();
    if (file.error() != QFileDevice::NoError)
        throw Error(QStringLiteral("Não foi possível gravar o arquivo ") + path +
                    QStringLiteral(": ") + file.errorString());
    // The reader must still be open here, because its record supplies the column lengths.
    writeSchemaSection(path, m_p.ExportFieldsDest, delimiter,
                       formats.numberSettings.DecimalSeparator, row, reader->record(), exactText);
    // Failed rows count as read: of 10 rows with 2 failures, m_counted is 10 and m_exported 8.
    // After an interruption the real total is unknown, so m_counted keeps its 0.
    if (m_p.IgnoraCache && !aborted)
        m_counted = rowNumber;
    totalLine(table.name);
}

} // namespace tolvaren
