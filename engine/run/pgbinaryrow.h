#pragma once

#include <QByteArray>
#include <QVariantList>
#include <vector>

namespace tolvaren {

// Rows in the binary form of PostgreSQL's COPY for a list of column types, for the kinds
// whose binary form is plain and exact here: Boolean, 2-, 4- and 8-byte integers, float8,
// text, varchar, char, bytea, date, time and timestamp (without time zone). The server reads
// them without parsing texts. A value is written only when its binary form holds exactly
// what its text form would say; for any other value appendRow() writes nothing and answers
// false, and the caller sends the rows as text.
class TPgBinaryRow
{
public:
    // The column types (type OIDs) in COPY order; false when one of them has no binary
    // form here.
    bool setColumns(const std::vector<unsigned> &types);

    static void appendHeader(QByteArray &out);
    static void appendTrailer(QByteArray &out);
    // One row (values in column order, converted to their columns' kinds; NULL as null).
    bool appendRow(QByteArray &out, const QVariantList &values) const;

private:
    enum class Kind : quint8 {
        Boolean,
        Int2,
        Int4,
        Int8,
        Float8,
        Text,
        Bytes,
        Date,
        Time,
        Timestamp
    };
    static bool appendValue(QByteArray &out, Kind kind, const QVariant &value);

    std::vector<Kind> m_kinds;
};

} // namespace tolvaren
