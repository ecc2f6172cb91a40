/*
 * Gives the text and kind letter of a record's fields, and keeps an in-memory row that can be
 * refilled. The shared methods rely on the lookup, value and kind that the derived record
 * supplies. TVariantRecord takes its columns at construction, and load then replaces the values
 * with those of the reader's current row.
 */
#include "code/coderecord.h"

#include "common/error.h"
#include "db/rowreader.h"
#include "dialect/fieldtypes.h"
#include "format/fieldtext.h"

#include <QSqlField>

namespace tolvaren {

int TCodeRecord::requireField(const QString &name) const
{
    const int index = fieldIndex(name);
    if (index < 0)
        throw fieldNotFound(name);
    return index;
}

QString TCodeRecord::text(int index) const
{
    return text(index, workstationFormatSettings());
}

QString TCodeRecord::text(int index, const TFormatSettings &settings) const
{
    const QVariant v = value(index);
    if (!v.isValid() || v.isNull())
        return {};
    // A string in a text field is returned unchanged; the other combinations go through the
    // formatter with the field's kind.
    if (v.typeId() == QMetaType::QString && isTextFieldType(fieldType(index)))
        return v.toString();
    return FieldValueAsText(v, fieldType(index), settings);
}

QString TCodeRecord::typeLetter(int index) const
{
    const TFieldType type = fieldType(index);
    const bool lettered = isTextFieldType(type) || isNumericFieldType(type) ||
                          type == ftBoolean || type == ftDate || type == ftTime ||
                          type == ftDateTime || type == ftTimeStamp || type == ftBytes ||
                          type == ftVarBytes || type == ftBlob;
    return lettered ? F_GetFieldType(type) : QString();
}

TVariantRecord::TVariantRecord(const QStringList &names, const QVector<TFieldType> &types)
    : m_names(names), m_types(types)
{
    // Of two columns whose names differ only in case, the first keeps the entry: for ID, NOME, id
    // the key ID gives 0.
    for (int i = 0; i < m_names.size(); ++i) {
        if (!m_index.contains(m_names.at(i).toUpper()))
            m_index.insert(m_names.at(i).toUpper(), i);
    }
    // One invalid value per column: text() gives an empty text before the first load, and load
    // takes its column count from this list.
    m_values = QVariantList(m_names.size());
}

namespace {

QStringList readerNames(const TRowReader &reader)
{
    QStringList names;
    for (int i = 0; i < reader.columnCount(); ++i)
        names.append(reader.columnName(i));
    return names;
}

QVector<TFieldType> readerTypes(const TRowReader &reader)
{
    QVector<TFieldType> types;
    const QSqlRecord record = reader.record();
    for (int i = 0; i < reader.columnCount(); ++i)
        types.append(fieldTypeForMetaType(record.field(i).metaType().id()));
    return types;
}

} // namespace

TVariantRecord::TVariantRecord(const TRowReader &reader)
    : TVariantRecord(readerNames(reader), readerTypes(reader))
{
}

int TVariantRecord::fieldIndex(const QString &name) const
{
    return m_index.value(name.trimmed().toUpper(), -1);
}

void TVariantRecord::load(const TRowReader &reader)
{
    for (int i = 0; i < m_values.size(); ++i)
        m_values[i] = reader.value(i);
}

} // namespace tolvaren
