// The .xlsx reader and the worksheet tables on arbitrary input: any workbook must end in
// tables or a tolvaren::Error, never in a crash, a hang or unbounded memory.
//
// An input that starts with "PK" is a whole archive. Any other input is the XML of the
// parts, cut by lines "=====": the sheet, then shared strings, styles, workbook and the
// workbook's relationships; absent ones are left out or, for the last two, filled in.
#include "common/error.h"
#include "files/excelsheet.h"
#include "files/xlsxreader.h"
#include "fuzzfiles.h"

#include <QBuffer>
#include <quazip.h>
#include <quazipfile.h>

using namespace tolvaren;

namespace {

const char *const DefaultWorkbook =
    R"(<workbook xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">)"
    R"(<sheets><sheet name="Plan1" sheetId="1" r:id="rId1"/></sheets></workbook>)";
const char *const DefaultRelationships =
    R"(<Relationships><Relationship Id="rId1" Target="worksheets/sheet1.xml" Type="x/worksheet"/>)"
    R"(<Relationship Id="rId2" Target="sharedStrings.xml" Type="x/sharedStrings"/>)"
    R"(<Relationship Id="rId3" Target="/xl/styles.xml" Type="x/styles"/></Relationships>)";

QByteArray archiveOf(const QList<QByteArray> &parts)
{
    const char *const names[] = {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml",
                                 "xl/styles.xml", "xl/workbook.xml",
                                 "xl/_rels/workbook.xml.rels"};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    QuaZip zip(&buffer);
    if (!zip.open(QuaZip::mdCreate))
        __builtin_trap();
    for (int i = 0; i < 5; ++i) {
        QByteArray content = parts.value(i);
        if (i >= int(parts.size())) {
            if (i < 3)
                continue;
            content = i == 3 ? DefaultWorkbook : DefaultRelationships;
        }
        QuaZipFile file(&zip);
        // Stored, not deflated: the reader is what is fuzzed, not zlib.
        if (!file.open(QIODevice::WriteOnly, QuaZipNewInfo(QString::fromLatin1(names[i])),
                       nullptr, 0, 0, 0))
            __builtin_trap();
        file.write(content);
        file.close();
    }
    zip.close();
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray archive;
    if (size >= 2 && data[0] == 'P' && data[1] == 'K')
        archive = QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
    else
        archive = archiveOf(fuzzfiles::splitInput(data, size, "\n=====\n"));
    QBuffer device(&archive);
    device.open(QIODevice::ReadOnly);
    try {
        const QList<SheetData> sheets = readXlsxWorkbook(&device, QStringLiteral("fuzz.xlsx"));
        for (const SheetData &sheet : sheets) {
            for (const SheetCell &cell : sheet.cells) {
                if (cell.row < 0 || cell.row >= MaxSheetRows || cell.column < 0 ||
                    cell.column >= MaxSheetColumns)
                    __builtin_trap();
            }
        }
        fuzzfiles::MemoryDatabase memory;
        loadSheets(memory.db, sheets, QStringLiteral("fuzz.xlsx"));
        fuzzfiles::readAllTables(memory.db);
    } catch (const Error &) {
    }
    return 0;
}
