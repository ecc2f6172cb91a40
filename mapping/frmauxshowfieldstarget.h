#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QListWidget;

namespace tolvaren {

// The small always-on-top list of the fields of the current mapped table's target table, next
// to the source query editor: fields that the source query also delivers are struck through,
// F1 and then the mouse over the list show a field's data-dictionary description, and names
// are dragged onto the query. It lives while it shows and frees itself when it closes.
class TfrmAuxShowFieldsTarget : public QWidget
{
    Q_OBJECT

public:
    TfrmAuxShowFieldsTarget(QWidget *owner, const QString &targetTable, const QString &sourceQuery);
    ~TfrmAuxShowFieldsTarget() override;

    QString PTabelaDest;
    QStringList AListCamposSlot; // the field names of the source query
    bool ControlHelp = false;
    QListWidget *lstCamposDest = nullptr;

    // The field names of the source query (none when they cannot be read).
    void LoadSourceFieldList(const QString &sourceQuery);
    // Reads the target table's fields into the list.
    void loadTargetFields();
    // A name the query now uses: struck through from here on.
    void markUsed(const QString &name);
    bool isUsed(const QString &name) const;

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_loaded = false;
};

} // namespace tolvaren
