/*
 * Writes cell texts into an .xlsx file through libxlsxwriter or into an .xls file through
 * TBiffWorkbook, both behind TWorkbookWriter. CreateWorkbookWriter picks the writer; the caller
 * then sends texts with writeText and ends with close, the step that sets the column widths and
 * reports a failed save. Both writers gather the widths while texts arrive, because the longest
 * text of a column is known only after its last row. The .xlsx writers share one table of library
 * functions, filled on first use.
 */
#include "export/workbookwriter.h"

#include "common/error.h"
#include "export/biffworkbook.h"

#include <QFileInfo>
#include <QMutex>
#include <QVector>

#include <dlfcn.h>
#include <xlsxwriter.h>

namespace tolvaren {

// The extension goes before the cut to 31 characters, so it uses up none of them: "A/B.csv" gives
// "A_B".
QString WorksheetName(const QString &tableName)
{
    QString name = tableName.trimmed();
    const qsizetype dot = name.lastIndexOf(u'.');
    // A dot in first place is kept, so ".csv" stays ".csv" instead of becoming empty.
    if (dot > 0)
        name = name.left(dot);
    for (QChar &c : name) {
        if (QStringLiteral("[]:*?/\\").contains(c))
            c = u'_';
    }
    name = name.left(31);
    // Trimming here only decides on the fallback; the name itself is returned as it was cut.
    return name.trimmed().isEmpty() ? QStringLiteral("Sheet1") : name;
}

namespace {

// The spreadsheet writer library carries its own copy of the zip routines under the same
// names as the archive library that the .xlsx reader links. It is loaded on first use with
// its own symbol scope, so each library keeps calling its own copy.
struct XlsxLibrary
{
    decltype(&workbook_new_opt) newWorkbook = nullptr;
    decltype(&workbook_add_worksheet) addWorksheet = nullptr;
    decltype(&worksheet_write_string) writeString = nullptr;
    decltype(&worksheet_set_column) setColumn = nullptr;
    decltype(&workbook_close) closeWorkbook = nullptr;
    decltype(&lxw_strerror) errorText = nullptr;
    QString loadError;

    static const XlsxLibrary &instance()
    {
        // A local static is built once even when several threads arrive together. The library
        // handle is not closed, so the pointers stay valid until the program ends.
        static const XlsxLibrary library;
        return library;
    }

private:
    XlsxLibrary()
    {
        // RTLD_LOCAL hides the library's names from others, RTLD_DEEPBIND makes it prefer its own
        // definitions to global ones, and RTLD_NOW brings an unresolved function to light here
        // instead of at its first call.
        void *handle = dlopen("libxlsxwriter.so.4", RTLD_NOW | RTLD_LOCAL | RTLD_DEEPBIND);
        if (!handle) {
            loadError = QString::fromLocal8Bit(dlerror()) +
                        QStringLiteral(" (instale o pacote libxlsxwriter4)");
            return;
        }
        // Casts each address to the type of the pointer it fills. Only the first missing name is
        // kept as the error, which the TXlsxWriter constructor raises later.
        const auto resolve = [&](auto &pointer, const char *name) {
            pointer =
                reinterpret_cast<std::remove_reference_t<decltype(pointer)>>(dlsym(handle, name));
            if (!pointer && loadError.isEmpty())
                loadError =
                    QStringLiteral("libxlsxwriter: função %1 ausente").arg(QLatin1String(name));
        };
        resolve(newWorkbook, "workbook_new_opt");
        resolve(addWorksheet, "workbook_add_worksheet");
        resolve(writeString, "worksheet_write_string");
        resolve(setColumn, "worksheet_set_column");
        resolve(closeWorkbook, "workbook_close");
        resolve(errorText, "lxw_strerror");
    }
};

// Column widths in characters from the longest text of each column: the format has no
// fitting of its own.
class TColumnWidths
{
public:
    void see(int column, const QString &text)
    {
        if (column >= m_widths.size())
            m_widths.resize(column + 1, 0);
        // Lengths count up to 255. A longest text of 20 characters gives width 21, one of 5 gives
        // the default 8.43.
        m_widths[column] = qMax(m_widths[column], int(qMin<qsizetype>(text.size(), 255)));
    }
    int count() const { return int(m_widths.size()); }
    // Excel's default width for columns narrower than it.
    double width(int column) const { return qMax(8.43, m_widths.at(column) + 1.0); }

private:
    QVector<int> m_widths;
};

class TXlsxWriter : public TWorkbookWriter
{
public:
    TXlsxWriter(const QString &path, const QString &sheetName)
        : m_lib(XlsxLibrary::instance()), m_path(path)
    {
        if (!m_lib.loadError.isEmpty())
            throw Error(QStringLiteral("Não foi possível carregar a biblioteca de planilhas: ") +
                        m_lib.loadError);
        // Temporary row files go beside the workbook, not into a memory-backed /tmp.
        m_tmpdir = QFileInfo(path).absolutePath().toLocal8Bit();
        lxw_workbook_options options{};
        // Rows are flushed as later ones start, so cells have to arrive in row order; an earlier
        // row can no longer be changed.
        options.constant_memory = LXW_TRUE;
        // The option is a raw pointer, so the path bytes sit in a member and not in a temporary.
        options.tmpdir = m_tmpdir.data();
        m_book = m_lib.newWorkbook(path.toLocal8Bit().constData(), &options);
        if (!m_book)
            throw Error(QStringLiteral("Não foi possível criar a planilha ") + path);
        m_sheet = m_lib.addWorksheet(m_book, sheetName.toUtf8().constData());
        if (!m_sheet)
            throw Error(QStringLiteral("Nome de planilha inválido: ") + sheetName);
    }
    ~TXlsxWriter() override
    {
        // A workbook left half-written is still closed, so its temporary files go.
        if (m_book)
            m_lib.closeWorkbook(m_book);
    }

    void writeText(int row, int column, const QString &text) override
    {
        if (text.isEmpty())
            return;
        const lxw_error e = m_lib.writeString(m_sheet, lxw_row_t(row), lxw_col_t(column),
                                              text.toUtf8().constData(), nullptr);
        if (e != LXW_NO_ERROR)
            throw Error(QString::fromUtf8(m_lib.errorText(e)));
        m_widths.see(column, text);
    }

    void close() override
    {
        for (int c = 0; c < m_widths.count(); ++c)
            m_lib.setColumn(m_sheet, lxw_col_t(c), lxw_col_t(c), m_widths.width(c), nullptr);
        lxw_workbook *book = m_book;
        // Cleared before the call because workbook_close frees the workbook even when it reports
        // an error; otherwise the destructor would close it a second time.
        m_book = nullptr;
        const lxw_error e = m_lib.closeWorkbook(book);
        if (e != LXW_NO_ERROR)
            throw Error(QStringLiteral("Não foi possível gravar a planilha ") + m_path +
                        QStringLiteral(": ") + QString::fromUtf8(m_lib.errorText(e)));
    }

    int maxRows() const override { return 1048576; }

private:
    const XlsxLibrary &m_lib;
    QString m_path;
    QByteArray m_tmpdir;
    lxw_workbook *m_book = nullptr;
    lxw_worksheet *m_sheet = nullptr;
    TColumnWidths m_widths;
};

// The path is first used by save in close, so a writer destroyed without close saves nothing,
// unlike the .xlsx writer, whose destructor still closes its workbook.
class TXlsWriter : public TWorkbookWriter
{
public:
    TXlsWriter(const QString &path, const QString &sheetName) : m_path(path), m_book(sheetName) {}

    void writeText(int row, int column, const QString &text) override
    {
        if (text.isEmpty())
            return;
        m_book.writeText(row, column, text);
        m_widths.see(column, text);
    }
    void close() override
    {
        for (int c = 0; c < m_widths.count(); ++c)
            m_book.setColumnWidth(c, m_widths.width(c));
        m_book.save(m_path);
    }
    int maxRows() const override { return 65536; }

private:
    QString m_path;
    TBiffWorkbook m_book;
    TColumnWidths m_widths;
};

} // namespace

std::unique_ptr<TWorkbookWriter> CreateWorkbookWriter(TWorkbookFormat format, const QString &path,
                                                      const QString &sheetName)
{
    if (format == TWorkbookFormat::Xlsx)
        return std::make_unique<TXlsxWriter>(path, sheetName);
    return std::make_unique<TXlsWriter>(path, sheetName);
}

} // namespace tolvaren
