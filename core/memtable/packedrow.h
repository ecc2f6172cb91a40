#pragma once

#include <QStringView>
#include <QVariant>
#include <QVariantList>

namespace tolvaren {

// The values of one in-memory table row in one block: texts, numbers, dates and times, binary
// values and NULL are written into it as they are, with an offset per value, so a row costs
// one allocation and no slot per value. Reading gives back a QVariant of the same type and
// value that was stored. Values of other types (and date-times in a named time zone) are
// kept aside as they are.
class TPackedRow
{
public:
    TPackedRow() = default;
    explicit TPackedRow(const QVariantList &values);
    ~TPackedRow();
    TPackedRow(TPackedRow &&other) noexcept;
    TPackedRow &operator=(TPackedRow &&other) noexcept;
    TPackedRow(const TPackedRow &) = delete;
    TPackedRow &operator=(const TPackedRow &) = delete;

    int count() const;
    QVariant value(int index) const;
    QVariantList values() const;
    bool isValid(int index) const; // not NULL
    // The text stored at `index` without copying it; false when that value is not a text.
    bool text(int index, QStringView &out) const;

private:
    const unsigned char *cell(int index) const;
    void release();

    unsigned char *m_data = nullptr;
};

} // namespace tolvaren
