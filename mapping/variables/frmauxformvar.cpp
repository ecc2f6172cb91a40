/*
 * Builds a dialog with one input row per active variable entry of a project and writes the edited
 * values back together. The first show loads the entries, copies their stored texts into a record
 * keyed by variable id, and creates editors picked by side and type. Editors report changes
 * through setValue, which updates the record and marks the variable as touched; the checks and the
 * save read that record, not the widgets. List editors also register the values they offer, so
 * that a touched value can be tested against them. Untouched values skip the content checks and
 * are saved exactly as loaded.
 */
#include "frmauxformvar.h"

#include "catalog/enginecatalog.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "datamodule/sideconnections.h"
#include "guardedaction.h"
#include "metadata/tablemetadata.h"
#include "repository/repositoryrows.h"
#include "sql/sqltext.h"
#include "sql/variables.h"
#include "uservariables.h"
#include "variableseditors.h"
#include "windowhelpers.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStandardItemModel>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

const char *const kKind = "editorKind";
constexpr int kEditorWidth = 290;
constexpr int kValueLength = 500; // ZARN_VARIAVEIS_VALOR

QString fieldName(int variableId)
{
    return QStringLiteral("Value") + QString::number(variableId);
}

struct LookupRows
{
    QStringList fields;
    QList<QStringList> rows;
};

struct SideOfEntry
{
    int side; // 0 source, 1 target
    QString engine;
    QString version;
    QSqlDatabase db;
};

// Entry side 1 gives the source, any other value the target. Callers must test the database handle
// before using it.
SideOfEntry sideOf(const VariableFormEntry &entry)
{
    const CurrentConnections &current = currentConnections();
    SideOfEntry out;
    out.side = entry.side == 1 ? 0 : 1;
    out.engine = out.side == 0 ? current.SourceEngineName : current.TargetEngineName;
    out.version = out.side == 0 ? current.SourceEngineVersion : current.TargetEngineVersion;
    out.db = sideConnection(out.side, out.engine, out.version);
    return out;
}

// The lookup query of an entry on its side, variables replaced once and comments stripped.
LookupRows readLookup(const VariableFormEntry &entry, int projectId)
{
    SideOfEntry side = sideOf(entry);
    if (!side.db.isValid() || !side.db.isOpen())
        throw Error(side.side == 0
                        ? TfrmAuxFormVar::tr("Conexão de Origem não disponível para a consulta da "
                                             "variável.")
                        : TfrmAuxFormVar::tr("Conexão de Destino não disponível para a consulta da "
                                             "variável."));
    // Comments are stripped after the replacement, so comments that arrive inside a variable's
    // text go too.
    const QString sql = StripSqlComments(ReplaceVariablesWithQuery(entry.lookupSql, projectId, repositoryConnection(),
                                                                   currentConnections().SourceFileFolder, nullptr,
                                                                   {side.engine}),
                                         side.engine);
    QSqlQuery q(side.db);
    q.setForwardOnly(true);
    if (!q.exec(sql))
        throw Error(q.lastError().text());
    LookupRows out;
    // Column names come from the result's record, not from a row, so an empty result still has its
    // fields and fieldIndex can find the return field.
    const QSqlRecord record = q.record();
    for (int i = 0; i < record.count(); ++i)
        out.fields << record.fieldName(i);
    while (q.next()) {
        QStringList row;
        // NULL becomes an empty text, and trimming drops the padding of fixed-length columns: "AB
        // " is kept as "AB", which is also what gets stored when the row is picked.
        for (int i = 0; i < record.count(); ++i)
            row << q.value(i).toString().trimmed();
        out.rows << row;
    }
    return out;
}

// Ignores case because engines may report column names in another case than the entry has:
// "codigo" finds "CODIGO". The first match wins. The error is caught in addEntry, which shows it
// in the variable's row.
int fieldIndex(const LookupRows &lookup, const QString &field)
{
    for (int i = 0; i < lookup.fields.size(); ++i) {
        if (lookup.fields[i].compare(field, Qt::CaseInsensitive) == 0)
            return i;
    }
    throw Error(TfrmAuxFormVar::tr("Campo de retorno [%1] não encontrado na consulta.").arg(field));
}

} // namespace

TfrmAuxFormVar::TfrmAuxFormVar(QWidget *owner, const QString &sourceEngine, const QString &targetEngine, int projectId)
    : QDialog(owner), FZarnConversaoId(projectId), FTipoBaseOrig(sourceEngine), FTipoBaseDest(targetEngine)
{
    setObjectName(QStringLiteral("frmAuxFormVar"));
    setWindowTitle(tr("Configurações Iniciais - Variáveis"));
    gridPanelVar = new QWidget(this);
    gridPanelVar->setObjectName(QStringLiteral("gridPanelVar"));
    gridPanelVar->setFocusPolicy(Qt::StrongFocus);
    m_grid = new QGridLayout(gridPanelVar);
    m_grid->setColumnStretch(1, 1);
    btnOk = makeDialogButton(this, tr("&Ok"), QStringLiteral("btnOk"));
    btnFechar = makeDialogButton(this, tr("&Fechar"), QStringLiteral("btnFechar"));
    lblObrigatorio = new QLabel(tr("(*) Campo Obrigatório o Preenchimento"), this);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(lblObrigatorio);
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(gridPanelVar, 1);
    layout->addLayout(buttons);
    resize(520, 120);
    connect(btnOk, &QPushButton::clicked, this, [this] { runGuardedAction([this] { btnOkClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, [this] { runGuardedAction([this] { btnFecharClick(); }); });
}

QString TfrmAuxFormVar::value(int variableId) const
{
    return m_values.value(fieldName(variableId));
}

// Ignores variables that are not in the record, so calls before the form is built have no effect.
// Setting marks the variable as touched even when the text is the same as before, and from then on
// it is trimmed and checked on Ok.
void TfrmAuxFormVar::setValue(int variableId, const QString &text)
{
    if (!m_values.contains(fieldName(variableId)))
        return;
    m_values[fieldName(variableId)] = text;
    m_touched.insert(variableId);
}

QString TfrmAuxFormVar::editorKind(const QWidget *editor)
{
    return editor ? editor->property(kKind).toString() : QString();
}

void TfrmAuxFormVar::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_built)
        return;
    // Set before building, so a build that fails or finds no entries is not repeated when the
    // dialog is shown again, and later shows keep the edited values.
    m_built = true;
    ShowWaitMessage(tr("Aguarde Criando Form..."), QStringLiteral("A"));
    runGuardedAction([this] { buildForm(); });
    ShowWaitMessage({}, QStringLiteral("F"));
}

// Fills the value record before any editor exists, because the editors read their start text
// through value().
void TfrmAuxFormVar::buildForm()
{
    m_entries = TVariablesFormStore().activeEntries(FZarnConversaoId);
    const int count = m_entries.size();
    if (count == 0) {
        showWarning(tr("Não à configurações cadastradas para ser exibido no Form."));
        return;
    }
    for (const VariableFormEntry &entry : std::as_const(m_entries)) {
        // A variable used by several entries has one record, taken from the first of them.
        if (!m_values.contains(fieldName(entry.variableId)))
            m_values.insert(fieldName(entry.variableId), entry.value);
    }
    for (int row = 0; row < count; ++row)
        addEntry(row, m_entries[row]);
    const int buttons = btnOk->sizeHint().height() + 16;
    // Heights in pixels by number of rows; one row keeps the current height. Three rows give 37 *
    // 3 = 111 plus the button row, six give 35 * 6 = 210 with nothing added. The result is raised
    // to the layout's minimum if it is smaller.
    int height = this->height();
    if (count > 5)
        height = 35 * count;
    else if (count == 5)
        height = 38 * count;
    else if (count == 4)
        height = 35 * count + buttons;
    else if (count == 3)
        height = 37 * count + buttons;
    else if (count == 2)
        height = 50 * count + buttons;
    resize(width(), std::max(height, minimumSizeHint().height()));
}

// Adds label and editor for one grid row. A failing lookup puts its message where the editor would
// be, and a type without an editor leaves just the label; in both cases the row adds nothing to
// m_editors.
void TfrmAuxFormVar::addEntry(int row, const VariableFormEntry &entry)
{
    auto *label = new QLabel((entry.required ? QStringLiteral("    * ") : QStringLiteral("     ")) + entry.label +
                                 QStringLiteral(": "),
                             gridPanelVar);
    label->setObjectName(QStringLiteral("lblVar") + QString::number(entry.variableId));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_grid->addWidget(label, row, 0);
    QWidget *editor = nullptr;
    try {
        editor = makeEditor(entry);
    } catch (const Error &error) {
        // A lookup that cannot be read leaves its variable as stored; the rest of the form works.
        auto *failure = new QLabel(error.message(), gridPanelVar);
        failure->setObjectName(QStringLiteral("lblErro") + QString::number(entry.variableId));
        failure->setWordWrap(true);
        failure->setStyleSheet(QStringLiteral("color: #c00000"));
        m_grid->addWidget(failure, row, 1);
        return;
    }
    if (!editor)
        return;
    editor->setToolTip(entry.hint);
    editor->setObjectName(QStringLiteral("edtVar") + QString::number(entry.variableId));
    m_grid->addWidget(editor, row, 1, Qt::AlignLeft);
    // The rows follow the positions, so the tab order follows the rows.
    for (int i = row - 1; i >= 0; --i) {
        // Rows without an editor are skipped: if row 2 failed, row 3 is chained to row 1.
        if (QWidget *previous = m_editors.value(m_entries[i].variableId)) {
            setTabOrder(previous, editor);
            break;
        }
    }
    m_editors.insert(entry.variableId, editor);
}

// Side 1 or 2 selects a list editor before the type is looked at; other entries get an editor by
// type letter, and a letter not handled here gives nullptr. Each editor receives its stored value
// before its change signal is connected. In the reverse order, loading would count as a user
// change and mark the variable as touched.
QWidget *TfrmAuxFormVar::makeEditor(const VariableFormEntry &entry)
{
    const int id = entry.variableId;
    if (entry.side == 1 || entry.side == 2)
        return entry.listTables ? tablesEditor(entry) : lookupEditor(entry);
    const QString stored = value(id);
    if (entry.type == QLatin1String("C") || entry.type == QLatin1String("R")) {
        auto *edit = new QLineEdit(stored, gridPanelVar);
        edit->setMaxLength(kValueLength);
        edit->setFixedWidth(kEditorWidth);
        edit->setProperty(kKind, QStringLiteral("TDBEditZarn"));
        connect(edit, &QLineEdit::textChanged, this, [this, id](const QString &text) { setValue(id, text); });
        return edit;
    }
    if (entry.type == QLatin1String("I")) {
        auto *spin = new QSpinBox(gridPanelVar);
        spin->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
        spin->setValue(stored.toInt());
        spin->setProperty(kKind, QStringLiteral("TDBSpinEditZarn"));
        // The record keeps what was stored until the user changes the number.
        connect(spin, &QSpinBox::textChanged, this, [this, id](const QString &text) { setValue(id, text); });
        return spin;
    }
    if (entry.type == QLatin1String("D")) {
        QDateEdit *date = makeDateEditor(gridPanelVar);
        setDateEditorValue(date, stored);
        date->setProperty(kKind, QStringLiteral("TDBDateZarn"));
        connect(date, &QDateEdit::dateChanged, this, [this, id, date] { setValue(id, dateEditorValue(date)); });
        return date;
    }
    if (entry.type == QLatin1String("N")) {
        auto *number = new QLineEdit(stored, gridPanelVar);
        number->setAlignment(Qt::AlignRight);
        number->setProperty(kKind, QStringLiteral("TDBMaskEditZarn"));
        connect(number, &QLineEdit::textChanged, this, [this, id](const QString &text) { setValue(id, text); });
        return number;
    }
    return nullptr;
}

// Builds either a combo with tickable items or a plain pick list from the lookup rows. Both store
// the text of the return field, not the caption, and register the accepted values in m_offered.
// Running the lookup and finding the return field come first, so an error there leaves no
// half-made combo in the panel.
QWidget *TfrmAuxFormVar::lookupEditor(const VariableFormEntry &entry)
{
    const int id = entry.variableId;
    const LookupRows lookup = readLookup(entry, FZarnConversaoId);
    const int returned = fieldIndex(lookup, entry.returnField);
    QSet<QString> offered;
    auto *combo = new QComboBox(gridPanelVar);
    combo->setFixedWidth(kEditorWidth);
    if (entry.multiSelect) {
        auto *model = new QStandardItemModel(combo);
        const QStringList chosen = value(id).split(u',', Qt::SkipEmptyParts);
        QSet<QString> returnValues;
        for (const QStringList &row : lookup.rows)
            returnValues.insert(row[returned]);
        // Stored items the lookup no longer returns cannot be ticked: they stay in the value.
        QStringList kept;
        for (const QString &c : chosen) {
            if (!returnValues.contains(c.trimmed()))
                kept << c.trimmed();
        }
        for (const QStringList &row : lookup.rows) {
            auto *item = new QStandardItem(row[returned] + QStringLiteral(" - ") + row.value(0));
            item->setData(row[returned], Qt::UserRole);
            item->setFlags(Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
            bool checked = false;
            for (const QString &c : chosen)
                checked = checked || c.trimmed() == row[returned];
            item->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
            model->appendRow(item);
            offered.insert(row[returned]);
        }
        combo->setModel(model);
        combo->setEditable(true);
        combo->lineEdit()->setReadOnly(true);
        // Rebuilds the whole text from the ticks in row order and puts the kept items last: from
        // "X,A" with A and B ticked and X kept it makes "A,B,X". The lambda holds its own copy of
        // kept, because the local list is gone when it runs.
        auto showChecked = [this, id, model, combo, kept] {
            QStringList checked;
            for (int i = 0; i < model->rowCount(); ++i) {
                if (model->item(i)->checkState() == Qt::Checked)
                    checked << model->item(i)->data(Qt::UserRole).toString();
            }
            checked += kept;
            combo->lineEdit()->setText(checked.join(u','));
            setValue(id, checked.join(u',').trimmed());
        };
        connect(model, &QStandardItemModel::itemChanged, this, showChecked);
        // Kept items count as offered; otherwise valueProblem would refuse the text as soon as the
        // user ticks another item.
        for (const QString &k : kept)
            offered.insert(k);
        m_offered.insert(id, offered);
        combo->setProperty(kKind, QStringLiteral("CheckCombo"));
        // Until the user ticks something the stored text is shown and kept, values the lookup
        // no longer returns included.
        combo->lineEdit()->setText(value(id));
        return combo;
    }
    combo->addItem(QString(), QString());
    for (const QStringList &row : lookup.rows) {
        combo->addItem(row.join(QStringLiteral("  |  ")), row[returned]);
        offered.insert(row[returned]);
    }
    // findData returns -1 for a value that is not listed, which becomes index 0, the blank item.
    // The record is unchanged, because the signal is connected after this.
    combo->setCurrentIndex(std::max(0, combo->findData(value(id))));
    m_offered.insert(id, offered);
    combo->setProperty(kKind, QStringLiteral("TLookupComboZarn"));
    connect(combo, &QComboBox::currentIndexChanged, this,
            [this, id, combo] { setValue(id, combo->currentData().toString()); });
    return combo;
}

// Offers the table names of the entry's side. Unlike lookupEditor it does not throw when the
// connection is not open: the list then holds just the blank item, and the stored name stays in
// the record.
QWidget *TfrmAuxFormVar::tablesEditor(const VariableFormEntry &entry)
{
    const int id = entry.variableId;
    SideOfEntry side = sideOf(entry);
    QStringList names;
    if (side.db.isValid() && side.db.isOpen())
        names = GetTableNames(side.db, side.engine, side.side, side.version, MetadataSettings{});
    auto *combo = new QComboBox(gridPanelVar);
    combo->setFixedWidth(kEditorWidth);
    combo->addItem(QString());
    combo->addItems(names);
    combo->setCurrentIndex(std::max(0, combo->findText(value(id))));
    m_offered.insert(id, QSet<QString>(names.begin(), names.end()));
    combo->setProperty(kKind, QStringLiteral("TComboBoxZarn"));
    connect(combo, &QComboBox::currentTextChanged, this, [this, id](const QString &text) { setValue(id, text); });
    return combo;
}

// Checks go from general to specific: length first, then the offered list if there is one, then
// the type rule. Empty text passes here, as btnOkClick tests required fields before calling.
QString TfrmAuxFormVar::valueProblem(const VariableFormEntry &entry, const QString &text) const
{
    // A value the user did not touch goes back as it was stored.
    if (text.isEmpty() || !m_touched.contains(entry.variableId))
        return {};
    // What the column cannot hold would be cut on its way in.
    if (text.size() > kValueLength)
        return tr("Campo [%1] com mais de %2 caracteres.").arg(entry.label).arg(kValueLength);
    const auto offered = m_offered.constFind(entry.variableId);
    if (offered != m_offered.constEnd()) {
        const bool multiple = editorKind(editorOf(entry.variableId)) == QLatin1String("CheckCombo");
        // A tick list is tested item by item, so "A,B" needs both A and B in the list; for other
        // editors the comma is part of the value.
        const QStringList parts = multiple ? text.split(u',') : QStringList{text};
        for (const QString &part : parts) {
            if (!offered->contains(part.trimmed()))
                return tr("Campo [%1] com valor fora da lista: %2")
                    .arg(entry.label, part.trimmed());
        }
        return {};
    }
    // S and R texts are written back as they are.
    if (entry.type == QLatin1String("S") || entry.type == QLatin1String("R"))
        return {};
    return TUserVariables::valueProblem(entry.name, entry.type, text);
}

QStringList TfrmAuxFormVar::missingRequired() const
{
    QStringList labels;
    for (const VariableFormEntry &entry : m_entries) {
        if (entry.required && value(entry.variableId).trimmed().isEmpty())
            labels << entry.label;
    }
    return labels;
}

// Checks all entries and writes only after the last one has passed, so a refused value leaves
// nothing saved. The first problem stops the loop and keeps the dialog open.
void TfrmAuxFormVar::btnOkClick()
{
    // Taking the focus away makes the editor in use finish its pending input, such as a partly
    // typed date, before the record is read. The panel can take it because the constructor gives
    // it a focus policy.
    gridPanelVar->setFocus();
    QList<QPair<int, QString>> values;
    QSet<int> seen;
    for (const VariableFormEntry &entry : std::as_const(m_entries)) {
        const QString stored = value(entry.variableId);
        // A touched " 12 " is saved as "12"; untouched, it goes back with its spaces.
        const QString text = m_touched.contains(entry.variableId) ? stored.trimmed() : stored;
        if (entry.required && text.trimmed().isEmpty()) {
            showWarning(tr("Campo [%1] Obrigatório o Preenchimento.").arg(entry.label));
            return;
        }
        if (const QString problem = valueProblem(entry, text); !problem.isEmpty()) {
            showWarning(problem);
            if (QWidget *editor = editorOf(entry.variableId))
                editor->setFocus();
            return;
        }
        // A variable with several entries is checked for each of them but written once.
        if (!seen.contains(entry.variableId)) {
            seen.insert(entry.variableId);
            values.append({entry.variableId, text});
        }
    }
    // Without entries there is nothing to write: the window just closes.
    if (!values.isEmpty())
        TVariablesFormStore().saveValues(values);
    showInformation(tr("Salvo com Sucesso."));
    accept();
}

// Closes at once when no required value is missing, dropping unsaved edits without a question.
// Otherwise it names the missing fields together and closes only if the user confirms.
void TfrmAuxFormVar::btnFecharClick()
{
    gridPanelVar->setFocus();
    const QStringList missing = missingRequired();
    if (missing.isEmpty()) {
        reject();
        return;
    }
    showWarning(tr("O(s) Seguinte(s) Campo(s) são Obrigatório(s): \n%1").arg(missing.join(u'\n')));
    if (askQuestion(tr("Deseja Realmente Cancelar?")))
        reject();
}

} // namespace tolvaren
