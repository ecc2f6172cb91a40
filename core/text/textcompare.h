#pragma once

#include <QString>
#include <QVector>
#include <atomic>

namespace tolvaren {

// The standard CRC-32 (reflected polynomial EDB88320, initial value FFFFFFFF, result
// inverted) over one byte per character: the low byte of each UTF-16 code unit. A count of 0
// or less gives 0.
quint32 Crc32LowBytes(const QChar *characters, int count);

// The hash of a line for comparing texts: tabs and blanks removed with `stripBlanks`, lower
// case (the locale's rules) with `lowerCase`, then Crc32LowBytes of what remains.
quint32 HashTextLine(const QString &line, bool lowerCase, bool stripBlanks);

enum class TChangeKind { ckNone, ckAdd, ckDelete, ckModify };

// One row of a comparison: equal lines, a line only in the second text, a line only in the
// first, or a line replaced by another; indexes from 0 in each text (-1 where the row has no
// line on that side).
struct TCompareRec
{
    TChangeKind Kind = TChangeKind::ckNone;
    int oldIndex1 = -1;
    int oldIndex2 = -1;
};

struct TDiffStats
{
    int matches = 0;
    int adds = 0;
    int deletes = 0;
    int modifies = 0;
};

// The shortest edit script between two sequences of line hashes, with each run of deleted
// lines next to a run of added lines paired into modified lines, first with first.
class TDiff
{
public:
    // False when it was cancelled before it ended.
    bool Execute(const QVector<quint32> &first, const QVector<quint32> &second);
    int Count() const { return int(m_rows.size()); }
    const TCompareRec &Compares(int row) const { return m_rows.at(row); }
    const TDiffStats &DiffStats() const { return m_stats; }
    void Cancel() { m_cancel = true; }
    bool Cancelled() const { return m_cancelled; }
    void Clear();

private:
    QVector<TCompareRec> m_rows;
    TDiffStats m_stats;
    std::atomic_bool m_cancel = false;
    bool m_cancelled = false;
};

} // namespace tolvaren
