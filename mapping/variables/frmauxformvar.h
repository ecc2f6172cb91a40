#pragma once

#include "variablesformstore.h"

#include <QDialog>
#include <QHash>
#include <QMap>
#include <QSet>

class QGridLayout;
class QLabel;
class QPushButton;
class QWidget;

namespace tolvaren {

// The variables input form of a project, built when it first shows from the project's
// active entries: a labelled editor per entry that edits the variable's value in a
// one-record store ("Value" + variable id). "&Ok" checks the values and writes them back.
class TfrmAuxFormVar : public QDialog
{
    Q_OBJECT

public:
    TfrmAuxFormVar(QWidget *owner, const QString &sourceEngine, const QString &targetEngine, int projectId);

    // The value record: the text held for a variable, and setting it as an editor does.
    QString value(int variableId) const;
    void setValue(int variableId, const QString &text);
    // The editor of a variable's entry (nullptr when it has none) and its kind: "TDBEditZarn",
    // "TDBSpinEditZarn", "TDBDateZarn", "TDBMaskEditZarn", "TLookupComboZarn", "TComboBoxZarn"
    // or "CheckCombo".
    QWidget *editorOf(int variableId) const { return m_editors.value(variableId); }
    static QString editorKind(const QWidget *editor);
    const QList<VariableFormEntry> &entries() const { return m_entries; }

    void btnOkClick();
    void btnFecharClick();

    QWidget *gridPanelVar;
    QPushButton *btnOk;
    QPushButton *btnFechar;
    QLabel *lblObrigatorio;

    int FZarnConversaoId;
    QString FTipoBaseOrig;
    QString FTipoBaseDest;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void buildForm();
    void addEntry(int row, const VariableFormEntry &entry);
    QWidget *makeEditor(const VariableFormEntry &entry);
    QWidget *lookupEditor(const VariableFormEntry &entry);
    QWidget *tablesEditor(const VariableFormEntry &entry);
    // Why a value cannot be stored for its entry, empty when it can.
    QString valueProblem(const VariableFormEntry &entry, const QString &text) const;
    QStringList missingRequired() const;

    QGridLayout *m_grid;
    QList<VariableFormEntry> m_entries;
    QMap<QString, QString> m_values; // the value record: "Value17" -> text
    QHash<int, QWidget *> m_editors;
    // The values a list editor offers; a variable absent here takes any text of its type.
    QHash<int, QSet<QString>> m_offered;
    // The variables whose editor the user changed; the others are written back as stored,
    // also when a lookup no longer offers their value.
    QSet<int> m_touched;
    bool m_built = false;
};

} // namespace tolvaren
