/*
 * Collects text cells and writes them as an Excel 97-2003 file without help from Excel. Each
 * writeText call appends a finished cell record to m_cells and keeps the text once in a shared
 * list, so cells refer to texts by index. workbookStream puts the workbook-wide records, the
 * shared texts and then the sheet into one byte stream; fileBytes wraps that stream in a compound
 * file of 512-byte sectors, and save writes the result. The output methods are const and build
 * everything anew from the collected cells.
 */
#include "export/biffworkbook.h"

#include "common/error.h"

#include <QFile>
#include <QSaveFile>
#include <QtEndian>
#include <algorithm>
#include <cmath>

namespace tolvaren {

namespace {

// The most data one BIFF8 record may hold, without its four header bytes.
constexpr int MaxRecordData = 8224;
constexpr quint32 EndOfChain = 0xFFFFFFFE;
constexpr quint32 FreeSector = 0xFFFFFFFF;
constexpr quint32 FatSector = 0xFFFFFFFD;
constexpr quint32 DifatSector = 0xFFFFFFFC;
constexpr quint32 NoStream = 0xFFFFFFFF;
constexpr int SectorSize = 512;
constexpr quint16 CellXf = 15; // the first cell format after the 15 style formats

void put16(QByteArray &out, quint16 v)
{
    char b[2];
    qToLittleEndian(v, b);
    out.append(b, 2);
}

void put32(QByteArray &out, quint32 v)
{
    char b[4];
    qToLittleEndian(v, b);
    out.append(b, 4);
}

// Overwrites four bytes that are already in the buffer, so at + 4 must not pass its end.
void set32(QByteArray &out, qsizetype at, quint32 v)
{
    qToLittleEndian(v, out.data() + at);
}

void putUtf16(QByteArray &out, const QString &text)
{
    for (const QChar c : text)
        put16(out, c.unicode());
}

// The size field has 16 bits and BIFF8 allows even less, so longer data must be split before the
// call, as sharedStrings does.
void record(QByteArray &out, quint16 type, const QByteArray &data)
{
    put16(out, type);
    put16(out, quint16(data.size()));
    out.append(data);
}

QByteArray words(std::initializer_list<quint16> values)
{
    QByteArray data;
    for (quint16 v : values)
        put16(data, v);
    return data;
}

QByteArray bof(quint16 kind)
{
    QByteArray data = words({0x0600, kind, 0x0DBB, 0x07CC});
    put32(data, 0);
    put32(data, 6);
    return data;
}

QByteArray font()
{
    // 10 points, automatic colour, normal weight, "Arial".
    QByteArray data = words({200, 0, 0x7FFF, 400, 0});
    data.append(char(0)); // underline
    data.append(char(0)); // family
    data.append(char(0)); // character set
    data.append(char(0));
    // The length of the font name in characters; it must agree with the name appended below.
    data.append(char(5));
    data.append(char(0)); // 8-bit characters follow
    data.append("Arial");
    return data;
}

QByteArray xf(bool style, bool usedAttributes)
{
    // The third word tells the two kinds apart: 0xFFF5 marks a style format without a parent,
    // 0x0001 a cell format whose parent is format 0.
    QByteArray data = words({0, 0, quint16(style ? 0xFFF5 : 0x0001), 0x0020});
    data.append(char(0));
    data.append(char(style && usedAttributes ? 0xF4 : 0));
    put32(data, 0);
    put32(data, 0);
    put16(data, 0x20C0);
    return data;
}

// The shared strings, split into SST and CONTINUE records as the format requires: a string's
// header never splits, and its characters continue after a new option byte. `bucketOffsets`
// gets, for every `bucketSize`-th string, its position in `out` and within its record.
void sharedStrings(QByteArray &out, const QStringList &strings, quint32 references, int bucketSize,
                   QVector<QPair<quint32, quint16>> &buckets)
{
    QByteArray data;
    qsizetype recordStart = out.size();
    quint16 type = 0x00FC;
    put32(data, references);
    put32(data, quint32(strings.size()));
    // Closes the record being filled and starts a CONTINUE record. recordStart moves to the end of
    // out, where the header of the next record will be written.
    const auto flush = [&] {
        record(out, type, data);
        data.clear();
        type = 0x003C;
        recordStart = out.size();
    };
    for (int i = 0; i < strings.size(); ++i) {
        const QString &s = strings.at(i);
        // Three header bytes and up to two for the first character must fit together, otherwise
        // the string starts in a new record.
        if (MaxRecordData - data.size() < 5)
            flush();
        // Both positions count the four bytes of the record header: the first string follows two
        // 4-byte counters, so it lies 12 bytes into its record.
        if (i % bucketSize == 0)
            buckets.append({quint32(recordStart + 4 + data.size()), quint16(4 + data.size())});
        // Texts of the first 256 code points take one byte a character (half the records).
        const bool wide =
            std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() > 0xFF; });
        const int width = wide ? 2 : 1;
        put16(data, quint16(s.size()));
        data.append(char(wide ? 1 : 0));
        qsizetype done = 0;
        while (done < s.size()) {
            qsizetype room = (MaxRecordData - data.size()) / width;
            // With one byte left, a two-byte character gives 1 / 2 = 0 and the record is closed; a
            // character is never cut in half.
            if (room == 0) {
                flush();
                data.append(char(wide ? 1 : 0));
                // The repeated option byte uses one of the 8224 bytes, which leaves room for 8223
                // narrow or 4111 wide characters.
                room = (MaxRecordData - 1) / width;
            }
            const qsizetype take = qMin(room, s.size() - done);
            if (wide) {
                putUtf16(data, s.mid(done, take));
            } else {
                for (qsizetype i = done; i < done + take; ++i)
                    data.append(char(s.at(i).unicode()));
            }
            done += take;
        }
    }
    flush();
}

} // namespace

// Excel allows 31 characters in a sheet name; the cut also keeps the length within the single byte
// workbookStream writes for it.
TBiffWorkbook::TBiffWorkbook(const QString &sheetName) : m_sheetName(sheetName.left(31)) {}

void TBiffWorkbook::writeText(int row, int column, const QString &text)
{
    // The checks all come before the first change of state, so a refused cell leaves the workbook
    // as it was.
    if (row < 0 || row > 65535 || column < 0 || column > 255)
        throw Error(QStringLiteral("A célula (%1, %2) está fora dos limites de uma planilha XLS.")
                        .arg(row + 1)
                        .arg(column + 1));
    if (text.size() > 32767)
        throw Error(QStringLiteral("Texto com mais de 32767 caracteres não cabe em uma célula."));
    if (row < m_lastRow)
        throw Error(QStringLiteral("As linhas da planilha devem ser gravadas em ordem."));
    auto found = m_stringIndex.constFind(text);
    quint32 index;
    if (found == m_stringIndex.constEnd()) {
        index = quint32(m_strings.size());
        m_strings.append(text);
        m_stringIndex.insert(text, index);
    } else {
        index = *found;
    }
    // Counts cells, not texts: the cells A, B, A give three references, two strings and the
    // indexes 0, 1, 0.
    ++m_references;
    QByteArray data = words({quint16(row), quint16(column), CellXf});
    put32(data, index);
    record(m_cells, 0x00FD, data);
    m_lastRow = row;
    m_rowCount = row + 1;
    m_maxColumn = qMax(m_maxColumn, column);
}

void TBiffWorkbook::setColumnWidth(int column, double width)
{
    if (column < 0 || column > 255)
        return;
    // Columns skipped by the resize get width 0, which workbookStream leaves out, so they keep the
    // default width.
    if (column >= m_widths.size())
        m_widths.resize(column + 1, 0);
    m_widths[column] = width;
}

QByteArray TBiffWorkbook::workbookStream() const
{
    QByteArray globals;
    record(globals, 0x0809, bof(0x0005));
    record(globals, 0x0042, words({1200})); // code page: UTF-16
    record(globals, 0x003D, words({0, 0, 0x4000, 0x2000, 0x0038, 0, 0, 1, 0x0258}));
    record(globals, 0x0022, words({0})); // dates count from 1900
    record(globals, 0x000E, words({1}));
    for (int i = 0; i < 4; ++i)
        record(globals, 0x0031, font());
    for (int i = 0; i < 15; ++i)
        record(globals, 0x00E0, xf(true, i > 0));
    record(globals, 0x00E0, xf(false, false));
    record(globals, 0x0293, words({0x8000, 0xFF00})); // the Normal style
    // The record appended next begins with a 4-byte header; skipping it gives the place of its
    // first field, which is patched once the globals are complete.
    const qsizetype sheetPosition = globals.size() + 4;
    {
        QByteArray data;
        put32(data, 0); // the sheet's position, set below
        data.append(char(0));
        data.append(char(0));
        data.append(char(m_sheetName.size()));
        data.append(char(1));
        putUtf16(data, m_sheetName);
        record(globals, 0x0085, data);
    }
    // Keeps the index at 128 entries or fewer: 1000 strings give buckets of 8, 1025 give buckets
    // of 9. At 8 bytes an entry it fits one record without splitting.
    const int bucketSize = qMax(8, int(std::ceil(m_strings.size() / 128.0)));
    QVector<QPair<quint32, quint16>> buckets;
    sharedStrings(globals, m_strings, m_references, bucketSize, buckets);
    {
        QByteArray data = words({quint16(bucketSize)});
        for (const auto &b : std::as_const(buckets)) {
            put32(data, b.first);
            put16(data, b.second);
            put16(data, 0);
        }
        record(globals, 0x00FF, data);
    }
    record(globals, 0x000A, {});
    // The sheet follows the globals directly, so its position equals their final size. This must
    // run after the last globals record is appended.
    set32(globals, sheetPosition, quint32(globals.size()));

    QByteArray sheet;
    record(sheet, 0x0809, bof(0x0010));
    record(sheet, 0x0055, words({8}));
    for (int c = 0; c < m_widths.size(); ++c) {
        if (m_widths.at(c) <= 0)
            continue;
        // The file counts widths in 1/256 of a character: 10.5 becomes 2688. The upper bound of
        // 255 characters gives 65280, which still fits 16 bits.
        const int units = qBound(0, int(m_widths.at(c) * 256), 255 * 256);
        record(sheet, 0x007D, words({quint16(c), quint16(c), quint16(units), CellXf, 0, 0}));
    }
    {
        QByteArray data;
        put32(data, 0);
        // Row and column ends are one past the last used; a sheet without cells gets 0 for both.
        put32(data, quint32(m_rowCount));
        put16(data, 0);
        put16(data, quint16(m_maxColumn + 1));
        put16(data, 0);
        record(sheet, 0x0200, data);
    }
    sheet.append(m_cells);
    {
        QByteArray data = words({0x06B6, 0, 0});
        put32(data, 0x40);
        put16(data, 0);
        put16(data, 0);
        put32(data, 0);
        record(sheet, 0x023E, data);
    }
    record(sheet, 0x000A, {});
    return globals + sheet;
}

QByteArray TBiffWorkbook::fileBytes() const
{
    QByteArray stream = workbookStream();
    // Streams under 4096 bytes would belong in the mini stream: a padded one needs none.
    if (stream.size() < 4096)
        stream.append(QByteArray(4096 - stream.size(), '\0'));
    // Taken before the padding to whole sectors, since the directory records this size: a stream
    // of 5000 bytes stays 5000 there but fills 10 sectors.
    const quint32 streamSize = quint32(stream.size());
    if (stream.size() % SectorSize)
        stream.append(QByteArray(SectorSize - stream.size() % SectorSize, '\0'));
    const quint32 n = quint32(stream.size() / SectorSize);

    quint32 fatSectors = 1, difatSectors = 0;
    // The allocation table also describes its own sectors, so its size is repeated until it
    // settles. With 127 stream sectors the total is 129, which needs 2 table sectors; the total is
    // then 130, still 2, and the loop ends.
    for (;;) {
        const quint32 total = n + 1 + fatSectors + difatSectors;
        const quint32 f = (total + 127) / 128;
        // The file header lists the first 109 table sectors. Each further DIFAT sector lists 127,
        // as the last of its 128 entries links to the next one.
        const quint32 d = f > 109 ? (f - 109 + 126) / 127 : 0;
        if (f == fatSectors && d == difatSectors)
            break;
        fatSectors = f;
        difatSectors = d;
    }
    const quint32 dirSector = n;
    const quint32 firstFat = n + 1;
    const quint32 firstDifat = firstFat + fatSectors;

    QByteArray fat;
    // Each stream sector names its successor, so the stream is one unbroken chain from sector 0 to
    // n - 1.
    for (quint32 i = 0; i < n; ++i)
        put32(fat, i + 1 < n ? i + 1 : EndOfChain);
    put32(fat, EndOfChain); // the directory
    for (quint32 i = 0; i < fatSectors; ++i)
        put32(fat, FatSector);
    for (quint32 i = 0; i < difatSectors; ++i)
        put32(fat, DifatSector);
    while (fat.size() < qsizetype(fatSectors) * SectorSize)
        put32(fat, FreeSector);

    QByteArray header;
    header.append("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8);
    header.append(QByteArray(16, '\0'));
    header.append(words({0x003E, 0x0003, 0xFFFE, 0x0009, 0x0006}));
    header.append(QByteArray(6, '\0'));
    put32(header, 0);
    put32(header, fatSectors);
    put32(header, dirSector);
    put32(header, 0);
    put32(header, 0x1000);
    put32(header, EndOfChain);
    put32(header, 0);
    put32(header, difatSectors ? firstDifat : EndOfChain);
    put32(header, difatSectors);
    for (quint32 i = 0; i < 109; ++i)
        put32(header, i < fatSectors ? firstFat + i : FreeSector);

    QByteArray difat;
    for (quint32 s = 0; s < difatSectors; ++s) {
        for (quint32 i = 0; i < 127; ++i) {
            const quint32 index = 109 + s * 127 + i;
            put32(difat, index < fatSectors ? firstFat + index : FreeSector);
        }
        put32(difat, s + 1 < difatSectors ? firstDifat + s + 1 : EndOfChain);
    }

    const auto entry = [](const QString &name, quint8 type, quint32 child, quint32 start,
                          quint32 size) {
        QByteArray e;
        putUtf16(e, name);
        e.append(QByteArray(64 - e.size(), '\0'));
        // The length is in bytes and includes the closing zero: Workbook gives (8 + 1) * 2 = 18.
        // Unused entries have 0.
        put16(e, quint16(name.isEmpty() ? 0 : (name.size() + 1) * 2));
        e.append(char(type));
        e.append(char(type ? 1 : 0)); // black
        put32(e, NoStream);
        put32(e, NoStream);
        put32(e, child);
        e.append(QByteArray(16 + 4 + 16, '\0'));
        put32(e, type ? start : 0);
        put32(e, size);
        put32(e, 0);
        return e;
    };
    // Four entries of 128 bytes fill exactly one sector. The root's child 1 is the index of the
    // Workbook entry that follows it.
    QByteArray directory = entry(QStringLiteral("Root Entry"), 5, 1, EndOfChain, 0) +
                           entry(QStringLiteral("Workbook"), 2, NoStream, 0, streamSize) +
                           entry(QString(), 0, NoStream, 0, 0) +
                           entry(QString(), 0, NoStream, 0, 0);

    // This order must match the sector numbers computed above; sector 0 is the one right after the
    // header.
    return header + stream + directory + fat + difat;
}

void TBiffWorkbook::save(const QString &path) const
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error(QStringLiteral("Não foi possível criar a planilha ") + path +
                    QStringLiteral(": ") + file.errorString());
    const QByteArray bytes = fileBytes();
    // QSaveFile writes to a temporary file and puts it in place on commit, so a failed write
    // leaves an existing file of that name untouched.
    if (file.write(bytes) != bytes.size() || !file.commit())
        throw Error(QStringLiteral("Não foi possível gravar a planilha ") + path +
                    QStringLiteral(": ") + file.errorString());
}

} // namespace tolvaren
