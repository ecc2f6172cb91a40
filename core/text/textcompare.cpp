/*
 * Turns lines into 32-bit hashes and compares two sequences of them. Both texts need hashing with
 * the same options, since Execute judges equality on the hashes alone. Its rows and totals stay in
 * the object until the next Execute or Clear.
 */
#include "text/textcompare.h"

#include <QLocale>
#include <dtl/dtl.hpp>
#include <vector>
#include <zlib.h>

namespace tolvaren {

quint32 Crc32LowBytes(const QChar *characters, int count)
{
    if (!characters || count <= 0)
        return 0;
    QByteArray bytes(count, Qt::Uninitialized);
    for (int i = 0; i < count; ++i)
        bytes[i] = char(characters[i].unicode() & 0xFF);
    return quint32(crc32(crc32(0L, Z_NULL, 0), reinterpret_cast<const Bytef *>(bytes.constData()),
                         uInt(bytes.size())));
}

quint32 HashTextLine(const QString &line, bool lowerCase, bool stripBlanks)
{
    QString text = line;
    // With stripping, a line of tabs and blanks becomes empty and hashes to 0, the same as an
    // empty line.
    if (stripBlanks) {
        text.remove(QLatin1Char('\t'));
        text.remove(QLatin1Char(' '));
    }
    if (lowerCase)
        text = QLocale().toLower(text);
    return Crc32LowBytes(text.constData(), int(text.size()));
}

void TDiff::Clear()
{
    m_rows.clear();
    m_stats = {};
    m_cancelled = false;
}

bool TDiff::Execute(const QVector<quint32> &first, const QVector<quint32> &second)
{
    Clear();
    // A Cancel made before this point is dropped. One made while compose runs takes effect after
    // it returns, as compose does not look at the flag.
    m_cancel = false;
    const std::vector<quint32> a(first.begin(), first.end());
    const std::vector<quint32> b(second.begin(), second.end());
    dtl::Diff<quint32, std::vector<quint32>> diff(a, b);
    diff.compose();
    if (m_cancel) {
        m_cancelled = true;
        return false;
    }
    const auto sequence = diff.getSes().getSequence();
    // A block of changes between equal lines: its deletions and additions in order, the
    // first ones paired as modifications.
    QVector<int> deleted;
    QVector<int> added;
    // With lines A B C against A X Y C, the block holds deleted 1 and added 1, 2. It becomes a
    // modify row (1, 1) and an add row (-1, 2), between the match rows (0, 0) and (2, 3).
    const auto flush = [&] {
        const int paired = int(qMin(deleted.size(), added.size()));
        for (int i = 0; i < paired; ++i) {
            m_rows.append({TChangeKind::ckModify, deleted.at(i), added.at(i)});
            ++m_stats.modifies;
        }
        for (int i = paired; i < deleted.size(); ++i) {
            m_rows.append({TChangeKind::ckDelete, deleted.at(i), -1});
            ++m_stats.deletes;
        }
        for (int i = paired; i < added.size(); ++i) {
            m_rows.append({TChangeKind::ckAdd, -1, added.at(i)});
            ++m_stats.adds;
        }
        deleted.clear();
        added.clear();
    };
    for (const auto &element : sequence) {
        if (m_cancel) {
            m_cancelled = true;
            m_rows.clear();
            m_stats = {};
            return false;
        }
        const auto &info = element.second;
        switch (info.type) {
        case dtl::SES_DELETE:
            // dtl counts positions from 1, the rows from 0.
            deleted.append(int(info.beforeIdx) - 1);
            break;
        case dtl::SES_ADD:
            added.append(int(info.afterIdx) - 1);
            break;
        default:
            flush();
            m_rows.append({TChangeKind::ckNone, int(info.beforeIdx) - 1, int(info.afterIdx) - 1});
            ++m_stats.matches;
            break;
        }
    }
    // Changes after the last equal line have no match behind them to trigger the flush.
    flush();
    return true;
}

} // namespace tolvaren
