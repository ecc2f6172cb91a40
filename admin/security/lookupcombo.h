#pragma once

#include <QComboBox>
#include <QVariant>

namespace tolvaren {

// A list of rows that edits a key column: it shows each row's text and gives the key kept as
// the item's data (filled by BindLookupComboToSql). No choice gives a null key.
class TLookupCombo : public QComboBox
{
    Q_OBJECT
    Q_PROPERTY(QVariant key READ key WRITE setKey USER true)

public:
    using QComboBox::QComboBox;
    QVariant key() const { return currentIndex() < 0 ? QVariant() : currentData(); }
    void setKey(const QVariant &value)
    {
        setCurrentIndex(value.isNull() ? -1 : findData(value.toInt()));
    }
};

} // namespace tolvaren
