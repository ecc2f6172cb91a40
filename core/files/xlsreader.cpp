#include "files/xlsreader.h"

#include "common/error.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <freexl.h>

namespace tolvaren {

namespace {

QDateTime cellDateTime(const char *text, int type)
{
    const QString value = QString::fromLatin1(text);
    if (type == FREEXL_CELL_TIME) {
        return QDateTime(QDate(1899, 12, 30), QTime::fromString(value, QStringLiteral("hh:mm:ss")),
                         Qt::UTC);
    }
    const QDate date = QDate::fromString(value.left(10), QStringLiteral("yyyy-MM-dd"));
    const QTime time = type == FREEXL_CELL_DATETIME
                           ? QTime::fromString(value.mid(11), QStringLiteral("hh:mm:ss"))
                           : QTime(0, 0);
    return QDateTime(date, time, Qt::UTC);
}

} // namespace

QList<SheetData> readXlsWorkbook(const QString &path)
{
    const QString shown = QDir::toNativeSeparators(path);
    const void *handle = nullptr;
    int rc = freexl_open(QFile::encodeName(path).constData(), &handle);
    if (rc != FREEXL_OK) {
        if (handle)
            freexl_close(handle);
        throw Error(QStringLiteral("O arquivo \"%1\" não é uma pasta de trabalho do Excel legível "
                                   "(erro %2 do leitor de .xls).")
                        .arg(shown)
                        .arg(rc));
    }
    struct Closer
    {
        const void *handle;
        ~Closer() { freexl_close(handle); }
    } closer{handle};

    unsigned int info = 0;
    if (freexl_get_info(handle, FREEXL_BIFF_PASSWORD, &info) == FREEXL_OK &&
        info == FREEXL_BIFF_OBFUSCATED) {
        throw Error(QStringLiteral("A pasta de trabalho \"%1\" é protegida por senha e não pode "
                                   "ser lida.")
                        .arg(shown));
    }
    unsigned int sheetCount = 0;
    freexl_get_info(handle, FREEXL_BIFF_SHEET_COUNT, &sheetCount);

    QList<SheetData> sheets;
    for (unsigned short s = 0; s < sheetCount; ++s) {
        SheetData sheet;
        const char *name = nullptr;
        if (freexl_get_worksheet_name(handle, s, &name) != FREEXL_OK ||
            freexl_select_active_worksheet(handle, s) != FREEXL_OK) {
            throw Error(QStringLiteral("Não foi possível ler a planilha %1 de \"%2\".")
                            .arg(s + 1)
                            .arg(shown));
        }
        sheet.name = QString::fromUtf8(name);
        unsigned int rows = 0;
        unsigned short columns = 0;
        freexl_worksheet_dimensions(handle, &rows, &columns);
        for (unsigned int r = 0; r < rows; ++r) {
            for (unsigned short c = 0; c < columns; ++c) {
                FreeXL_CellValue cell;
                if (freexl_get_cell_value(handle, r, c, &cell) != FREEXL_OK) {
                    throw Error(QStringLiteral("Não foi possível ler a célula da linha %1, "
                                               "coluna %2 da planilha \"%3\" de \"%4\".")
                                    .arg(r + 1)
                                    .arg(c + 1)
                                    .arg(sheet.name, shown));
                }
                SheetCell value;
                value.row = int(r);
                value.column = int(c);
                switch (cell.type) {
                case FREEXL_CELL_INT:
                    value.kind = SheetCell::Kind::Number;
                    value.value = QString::number(cell.value.int_value);
                    break;
                case FREEXL_CELL_DOUBLE:
                    value.kind = SheetCell::Kind::Number;
                    value.value =
                        QString::number(cell.value.double_value, 'g', QLocale::FloatingPointShortest);
                    break;
                case FREEXL_CELL_TEXT:
                case FREEXL_CELL_SST_TEXT:
                    value.value = QString::fromUtf8(cell.value.text_value);
                    break;
                case FREEXL_CELL_DATE:
                case FREEXL_CELL_DATETIME:
                case FREEXL_CELL_TIME:
                    value.kind = SheetCell::Kind::DateTime;
                    value.value = cellDateTime(cell.value.text_value, cell.type);
                    break;
                default:
                    break;
                }
                if (value.value.isValid() && !(value.kind == SheetCell::Kind::Text &&
                                               value.value.toString().isEmpty()))
                    sheet.cells.append(value);
            }
        }
        sheets.append(sheet);
    }
    return sheets;
}

} // namespace tolvaren
