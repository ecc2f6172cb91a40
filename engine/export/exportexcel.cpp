/*
 * Writes one table of a run to an XLS or XLSX workbook. The extension picks the format, and the
 * row count is held against the sheet's limit before the source is opened for reading. Values
 * become text cells through valueText, and a row that fails is logged and skipped. A stop, a read
 * failure or the error limit ends the loop but still leads to the save, so the rows written until
 * then are kept; an exception drops the writer instead.
 */
#include "common/error.h"
#include "db/rowreader.h"
#include "export/exporttable.h"
#include "export/workbookwriter.h"

#include <QFile>
#include <QFileInfo>

namespace tolvaren {

namespace {

// Excel's limit for one cell. It is compared with QString::size(), which counts UTF-16 units, so
// an emoji takes two.
constexpr qsizetype MaxCellText = 32767;

// Writes what the workbook holds and ends it; a failure to save is the table's failure.
void SaveExcelWorkbook(TWorkbookWriter &writer)
{
    writer.close();
}

// Drops a workbook that cannot be saved, with its temporary files.
void CloseExcel(std::unique_ptr<TWorkbookWriter> &writer)
{
    writer.reset();
}

} // namespace

// Refusals set m_logState to 3 and return normally, and exportTable then reports the table as
// failed. Errors that are thrown end in the same state through its handlers.
void TExportRun::ExportTableToExcel(const TExportTableLine &table)
{
    const TExportFormats formats = readFormats(QStringLiteral("EXCEL"));
    const QString path = targetPath(table.name);
    // Upper case lets "vendas.xlsx" and "vendas.XLSX" pass alike; with several dots the part after
    // the last one decides.
    const QString extension = QFileInfo(table.name).suffix().toUpper();

    extractingLine(path);

    // A workbook that would not be saved must not pass for an exported one.
    if (extension != QLatin1String("XLS") && extension != QLatin1String("XLSX")) {
        m_logState = 3;
        progress(QStringLiteral("Erro: o arquivo ") + table.name +
                 QStringLiteral(" não tem a extensão \"XLS\" ou \"XLSX\"; nenhuma planilha foi "
                                "gravada.") +
                 tableSuffix());
        return;
    }
    const TWorkbookFormat format =
        extension == QLatin1String("XLS") ? TWorkbookFormat::Xls : TWorkbookFormat::Xlsx;

    const QString sql = sourceSql(table);
    progress(QStringLiteral("Aguarde Contando Registros Para Serem Exportado Arquivo (") +
             table.name + QStringLiteral(")...") + tableSuffix());
    // Counted even when IgnoraCache is set, because the sheet limit has to be checked before a
    // file is touched.
    m_counted = countRows(sql);

    // The header row takes a sheet row too: the rows that fit are the format's less one.
    const qint64 sheetRows = format == TWorkbookFormat::Xls ? 65536 : 1048576;
    // With a header, 65535 rows still fit an XLS sheet (65535 + 1 = 65536) and 65536 rows do not;
    // without one, 65536 fit.
    if (m_counted + (m_p.ExportFieldsDest ? 1 : 0) > sheetRows) {
        m_logState = 3;
        const QString kind =
            format == TWorkbookFormat::Xls ? QStringLiteral("XLS") : QStringLiteral("XLSX");
        const QString suggestion =
            format == TWorkbookFormat::Xls ? QStringLiteral("XLSX") : QStringLiteral("CSV");
        progress(QStringLiteral("Erro: A exportação excede o limite máximo de ") +
                 QString::number(sheetRows) + QStringLiteral(" para planilhas do tipo \"") + kind +
                 u'"' + tableSuffix() + QStringLiteral(". Arquivo: ") + table.name +
                 QStringLiteral("\r\nSugestão: Exporte para planilhas do tipo \"") + suggestion +
                 u'"' + tableSuffix() + QStringLiteral(". Arquivo: ") + table.name +
                 QStringLiteral("\r\nProcesso Abortado Arquivo: ") + table.name +
                 QStringLiteral(" (") + m_suffix + u')');
        return;
    }
    progress(QStringLiteral("Total de Registros a Serem Exportados ") + QString::number(m_counted) +
             QStringLiteral(" para Arquivo: ") + table.name + tableSuffix() +
             QStringLiteral("\r\nExtraindo o Arquivo ") + path + QStringLiteral(" ...") +
             runSuffix());

    std::unique_ptr<TRowReader> reader = openSource(sql);
    TSourceRow row;
    row.attach(reader.get());
    bool more = reader->next();
    // Returning here comes before the old file is removed, so an empty source leaves an earlier
    // workbook in place.
    if (!more) {
        progress(QStringLiteral("Não hà Registros para Serem Exportados arquivo (") + table.name +
                 u')' + tableSuffix());
        return;
    }

    std::unique_ptr<TWorkbookWriter> writer;
    try {
        QFile::remove(path);
        // A failure here is logged on the spot, so that the message speaks of the path; thrown on,
        // it would be reported by sourceFailure as an SQL error.
        writer = CreateWorkbookWriter(format, path, WorksheetName(table.name));
    } catch (const Error &error) {
        m_logState = 3;
        progress(QStringLiteral("Ocorreu o Seguinte Erro ao Tentar Exportar:\r\n") +
                 error.message() +
                 QStringLiteral("\r\nPossiveis Causa.\r\n1 - Verifique se o caminho o seguinte "
                                "caminho \"") +
                 path + QStringLiteral("\" está acessível"));
        return;
    }

    try {
        // sheetRow is the next free row of the sheet and rowNumber the record read, so a skipped
        // record leaves no blank row. With a header, record 1 goes to sheet row 1; if record 2
        // fails, record 3 goes to sheet row 2, counted from zero.
        int sheetRow = 0;
        if (m_p.ExportFieldsDest) {
            for (int i = 0; i < row.columnCount(); ++i)
                writer->writeText(0, i, row.name(i).trimmed());
            sheetRow = 1;
        }
        qint64 rowNumber = 0;
        QStringList texts;
        while (more) {
            ++rowNumber;
            row.load();
            texts.clear();
            int failedColumn = -1;
            QString failure;
            for (int i = 0; i < row.columnCount(); ++i) {
                // A row is written whole or not at all: whatever a cell cannot take fails the
                // row before any of its cells is written.
                try {
                    const QString text = valueText(row.fieldType(i), row.value(i), formats);
                    // The throw lands in the handler just below, so a text that is too long fails
                    // the row the same way as a value without a text form.
                    if (text.size() > MaxCellText)
                        throw TExportValueError{QStringLiteral(
                            "Texto com mais de 32767 caracteres não cabe em uma célula.")};
                    texts.append(text);
                } catch (const TExportValueError &error) {
                    failedColumn = i;
                    failure = error.message;
                    break;
                }
            }
            if (failedColumn >= 0) {
                m_logState = 3;
                ++m_failures;
                QString sofar;
                // Lists the values before the failing one, as in "[10][Ana]" when the third column
                // fails.
                for (const QString &t : std::as_const(texts))
                    sofar += u'[' + t + u']';
                progress(QStringLiteral("Registro (") + QString::number(rowNumber) +
                         QStringLiteral(") Valor: ") + sofar + QStringLiteral("\r\nErro Campo: ") +
                         row.name(failedColumn).trimmed() +
                         QStringLiteral("\r\nMensagem de Erro: ") + failure.trimmed());
                // Unlike the CSV export, reaching the limit keeps the file: the break leads to the
                // save, and m_exported keeps its count.
                if (m_p.AbortScriptErros && m_failures >= m_p.NumMaxErros) {
                    progress(QStringLiteral("Operação Abortada") + tableSuffix());
                    break;
                }
            } else {
                for (int i = 0; i < texts.size(); ++i)
                    writer->writeText(sheetRow, i, texts.at(i));
                ++sheetRow;
                ++m_exported;
            }
            // Asked once the row is either in the sheet or logged as failed, so the saved sheet
            // holds no half-written row.
            if (stopRequested()) {
                m_logState = 3;
                progress(QStringLiteral("Processo Abortado Arquivo(") + table.name + u')' +
                         tableSuffix());
                break;
            }
            try {
                more = reader->next();
            } catch (const Error &error) {
                m_logState = 3;
                progress(QStringLiteral("Erro Gerar Linha (") + QString::number(rowNumber + 1) +
                         QStringLiteral(") Arquivo(") + table.name + u')' + tableSuffix() +
                         QStringLiteral("\r\n") + error.message() +
                         QStringLiteral("\r\nProcesso Cancelado Arquivo(") + table.name + u')' +
                         tableSuffix());
                break;
            }
        }
        // Saved inside the try, so a failure to save also drops the writer.
        SaveExcelWorkbook(*writer);
    } catch (...) {
        CloseExcel(writer);
        // Rethrown unchanged, so exportTable can still tell an Abort from an Error.
        throw;
    }
    totalLine(table.name);
}

} // namespace tolvaren
