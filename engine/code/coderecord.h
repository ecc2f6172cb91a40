#pragma once

#include "common/fieldtype.h"
#include "format/formatsettings.h"

#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

namespace tolvaren {

class TRowReader;

// The current source record as user code, value mapping and row placeholders read it. The
// run hands its own row through this interface (a thin adapter over its row object).
class TCodeRecord
{
public:
    virtual ~TCodeRecord() = default;
    // The column of a field, name compared without case; -1 when there is none.
    virtual int fieldIndex(const QString &name) const = 0;
    virtual QVariant value(int index) const = 0;
    virtual TFieldType fieldType(int index) const = 0;

    // The column of a field the caller relies on: raises "Campo 'X' não encontrado.".
    int requireField(const QString &name) const;
    // The value as the text a dataset field gives for its kind; NULL gives an empty text.
    QString text(int index) const;
    QString text(int index, const TFormatSettings &settings) const;
    // "S", "I", "N", "B", "D", "T", "DT", "TS", or empty for kinds without a letter.
    QString typeLetter(int index) const;
};

// A record held in memory: names, kinds and the values of the current row. Tests, previews
// and the row reader below use it.
class TVariantRecord : public TCodeRecord
{
public:
    TVariantRecord() = default;
    TVariantRecord(const QStringList &names, const QVector<TFieldType> &types);
    // Takes the columns of a reader's result.
    explicit TVariantRecord(const TRowReader &reader);

    int fieldIndex(const QString &name) const override;
    QVariant value(int index) const override { return m_values.value(index); }
    TFieldType fieldType(int index) const override { return m_types.value(index, ftUnknown); }

    int columnCount() const { return int(m_names.size()); }
    QString name(int index) const { return m_names.value(index); }
    void setValues(const QVariantList &values) { m_values = values; }
    void setValue(int index, const QVariant &value) { m_values[index] = value; }
    // Reads the reader's current row.
    void load(const TRowReader &reader);

private:
    QStringList m_names;
    QVector<TFieldType> m_types;
    QHash<QString, int> m_index; // upper-cased name, first column of that name
    QVariantList m_values;
};

} // namespace tolvaren
