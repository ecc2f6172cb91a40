/*
 * Drives a register dialog that switches between a grid page for browsing and an edit page for one
 * row. Grid and data mapper share one table model; typed values stay in the editors until saving
 * moves them to the model and then to the database. The state decides which page shows and which
 * buttons work, and it also blocks closing while a row is being edited. setDataset has to come
 * before mapEditor, fieldValue and setFieldValue, which look up columns in the model.
 */
#include "frmpadrao.h"

#include "common/messagesink.h"
#include "db/sqlerrortext.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDataWidgetMapper>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QMetaProperty>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QTextEdit>
#include <QVBoxLayout>

namespace tolvaren {
namespace {

// Empty as the register windows judge it: blank text, or no choice in a radio group.
bool isEmptyEditor(QWidget *w)
{
    if (auto *e = qobject_cast<QLineEdit *>(w))
        return e->text().trimmed().isEmpty();
    if (auto *e = qobject_cast<QPlainTextEdit *>(w))
        return e->toPlainText().trimmed().isEmpty();
    if (auto *e = qobject_cast<QTextEdit *>(w))
        return e->toPlainText().trimmed().isEmpty();
    if (auto *e = qobject_cast<QComboBox *>(w))
        return e->currentText().trimmed().isEmpty();
    if (auto *e = qobject_cast<QDateTimeEdit *>(w))
        return e->text().trimmed().isEmpty();
    if (auto *g = qobject_cast<QGroupBox *>(w)) {
        // The search also goes into nested containers, so a checked radio button at any depth
        // counts as a choice.
        for (auto *radio : g->findChildren<QRadioButton *>()) {
            if (radio->isChecked())
                return false;
        }
        return true;
    }
    // Other kinds of widget count as filled, so marking one as required has no effect.
    return false;
}

// Brings forward every tab page that holds the widget.
void revealTabs(QWidget *w)
{
    // QTabWidget keeps its pages in an inner QStackedWidget, so a page is recognised by its parent
    // and grandparent. The walk continues to the top, which brings forward nested tabs as well.
    for (QWidget *p = w->parentWidget(); p; p = p->parentWidget()) {
        auto *stack = qobject_cast<QStackedWidget *>(p->parentWidget());
        if (stack && qobject_cast<QTabWidget *>(stack->parentWidget()))
            qobject_cast<QTabWidget *>(stack->parentWidget())->setCurrentWidget(p);
    }
}

QPushButton *button(const QString &name, const QString &caption, QWidget *parent, QLayout *layout)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    layout->addWidget(b);
    return b;
}

} // namespace

TfrmPadrao::TfrmPadrao(QWidget *parent) : QDialog(parent), TfrmComum(this)
{
    setObjectName(QStringLiteral("frmPadrao"));
    m_mapper = new QDataWidgetMapper(this);
    // Keeps the typed text in the editors until btnGravarClick submits it; automatic submission
    // would write to the model whenever an editor loses focus.
    m_mapper->setSubmitPolicy(QDataWidgetMapper::ManualSubmit);

    auto *buttons = new QWidget(this);
    buttons->setObjectName(QStringLiteral("pnBtns"));
    auto *buttonLayout = new QVBoxLayout(buttons);
    m_new = button(QStringLiteral("btnNovo"), tr("&Novo"), buttons, buttonLayout);
    m_alter = button(QStringLiteral("btnAlterar"), tr("&Alterar"), buttons, buttonLayout);
    m_save = button(QStringLiteral("btnGravar"), tr("&Gravar"), buttons, buttonLayout);
    m_cancel = button(QStringLiteral("btnCancelar"), tr("&Cancelar"), buttons, buttonLayout);
    m_delete = button(QStringLiteral("btnExcluir"), tr("&Excluir"), buttons, buttonLayout);
    m_close = button(QStringLiteral("btnFechar"), tr("&Fechar"), buttons, buttonLayout);
    buttonLayout->addStretch();

    m_gridPage = new QWidget(this);
    m_gridPage->setObjectName(QStringLiteral("pnlGrid"));
    m_grid = new QTableView(m_gridPage);
    m_grid->setObjectName(QStringLiteral("cxGridPadrao"));
    // Rows are changed on the edit page, where the required fields are checked, and not in the
    // cells.
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(m_gridPage))->addWidget(m_grid);

    m_editPage = new QWidget(this);
    m_editPage->setObjectName(QStringLiteral("pnCamposEdt"));
    m_editPage->hide();

    auto *layout = new QHBoxLayout(this);
    layout->addWidget(buttons);
    layout->addWidget(m_gridPage, 1);
    layout->addWidget(m_editPage, 1);

    connect(m_new, &QPushButton::clicked, this, [this] { btnNovoClick(); });
    connect(m_alter, &QPushButton::clicked, this, [this] { btnAlterarClick(); });
    connect(m_save, &QPushButton::clicked, this, [this] { btnGravarClick(); });
    connect(m_cancel, &QPushButton::clicked, this, [this] { btnCancelarClick(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { btnExcluirClick(); });
    connect(m_close, &QPushButton::clicked, this, [this] { btnFecharClick(); });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { cxGridPadraoDBTableView1DblClick(); });
    TranslateRegisterButtons();
    // There is no model yet, so currentRow gives -1 and Alterar starts disabled.
    DsPadraoStateChange();
}

void TfrmPadrao::TranslateRegisterButtons()
{
    m_cancel->setText(tr("&Cancelar"));
    m_close->setText(tr("&Fechar"));
    m_delete->setText(tr("&Excluir"));
    m_alter->setText(tr("&Alterar"));
    m_new->setText(tr("&Novo"));
    m_save->setText(tr("&Gravar"));
}

// The model must not be null. Neither the grid nor the mapper takes ownership of it, and replacing
// an earlier model clears the mapper's mappings, so the editors have to be mapped again.
void TfrmPadrao::setDataset(QSqlTableModel *model)
{
    m_model = model;
    // Holds inserts, edits and deletions in the model until submitAll, which is what lets
    // revertAll drop them.
    m_model->setEditStrategy(QSqlTableModel::OnManualSubmit);
    if (!m_model->select())
        showError(sqlErrorText(m_model->lastError()));
    m_grid->setModel(m_model);
    m_mapper->setModel(m_model);
    setState(State::Browse);
}

void TfrmPadrao::mapEditor(QWidget *editor, const QString &column, const QByteArray &property)
{
    const int section = m_model->fieldIndex(column);
    // A disabled editor only shows its column: it must never write an empty text over a
    // value the database gives (a key filled by a trigger).
    if (auto *line = qobject_cast<QLineEdit *>(editor); line && !line->isEnabled()) {
        // Kept outside the mapper; setState fills these editors from the model. Whether the editor
        // is enabled is judged once, at this call.
        m_displayOnly.append({line, section});
        return;
    }
    // With no property given the mapper uses the widget's user property, such as the text of a
    // QLineEdit.
    if (property.isEmpty())
        m_mapper->addMapping(editor, section);
    else
        m_mapper->addMapping(editor, section, property);
}

QVariant TfrmPadrao::fieldValue(const QString &column) const
{
    const int section = m_model->fieldIndex(column);
    // A mapped editor is read directly, because what was typed reaches the model only on saving.
    if (QWidget *editor = m_mapper->mappedWidgetAt(section)) {
        const QByteArray property = m_mapper->mappedPropertyName(editor);
        return editor->property(property.isEmpty() ? editor->metaObject()->userProperty().name()
                                                   : property.constData());
    }
    // Unmapped and display-only columns come from the model: the row being edited, or the grid's
    // current row while browsing.
    const int row = isEditing() ? m_editRow : currentRow();
    return m_model->data(m_model->index(row, section), Qt::EditRole);
}

// Writes to the model and to the mapped editor. With the model alone, the next submit would
// overwrite the value with the editor's old content. The row is m_editRow, so this belongs between
// starting an edit and saving or cancelling it.
void TfrmPadrao::setFieldValue(const QString &column, const QVariant &value)
{
    const int section = m_model->fieldIndex(column);
    m_model->setData(m_model->index(m_editRow, section), value);
    if (QWidget *editor = m_mapper->mappedWidgetAt(section)) {
        const QByteArray property = m_mapper->mappedPropertyName(editor);
        editor->setProperty(property.constData(), value);
    }
}

// Gives -1 without a model or rows. When rows exist but none is current it gives 0, so Alterar and
// Excluir then act on the first row.
int TfrmPadrao::currentRow() const
{
    if (!m_model || m_model->rowCount() == 0)
        return -1;
    const QModelIndex current = m_grid->currentIndex();
    return current.isValid() ? current.row() : 0;
}

void TfrmPadrao::setState(State state)
{
    m_state = state;
    // The mapper does not know these editors, so they are refreshed here. A new row has no values
    // yet and leaves them empty.
    for (const auto &[editor, section] : m_displayOnly)
        editor->setText(m_editRow >= 0 && m_model
                            ? m_model->data(m_model->index(m_editRow, section), Qt::EditRole).toString()
                            : QString());
    DsPadraoStateChange();
}

void TfrmPadrao::DsPadraoStateChange()
{
    const bool editing = isEditing();
    m_save->setEnabled(editing);
    m_cancel->setEnabled(editing);
    m_new->setEnabled(!editing);
    m_delete->setEnabled(!editing);
    m_close->setEnabled(!editing);
    // Needs a row as well as browsing, so an empty register offers Novo but not Alterar.
    m_alter->setEnabled(!editing && currentRow() >= 0);
    // The page that goes hides first: were both shown for a moment, the window would take
    // their widths together as its minimum and keep growing with every switch.
    QWidget *going = editing ? m_gridPage : m_editPage;
    QWidget *coming = editing ? m_editPage : m_gridPage;
    going->setVisible(false);
    coming->setVisible(true);
}

void TfrmPadrao::btnNovoClick()
{
    if (!m_model)
        return;
    // The new row goes at the end: with 5 rows it gets index 5. It must be inserted before the
    // mapper moves there, because the mapper ignores an index outside the model.
    m_editRow = m_model->rowCount();
    m_model->insertRow(m_editRow);
    m_mapper->setCurrentIndex(m_editRow);
    setState(State::Insert);
}

void TfrmPadrao::btnAlterarClick()
{
    const int row = currentRow();
    if (row < 0)
        return;
    // The row is fixed here so that reading and writing fields does not depend on the grid's
    // selection during the edit.
    m_editRow = row;
    m_mapper->setCurrentIndex(row);
    setState(State::Edit);
}

void TfrmPadrao::btnGravarClick()
{
    if (!m_model || !isEditing() || !ValidateRequiredFields())
        return;
    // Moves the editors' values into the model; under manual submission nothing reaches the
    // database until submitAll.
    m_mapper->submit();
    if (!m_model->submitAll()) {
        // The row stays in the editor so that nothing typed is lost.
        showError(tr("Ocorreu o Seguinte Erro: ") + sqlErrorText(m_model->lastError()));
        return;
    }
    setState(State::Browse);
    // Reads the table again, which brings in values the database itself filled on saving.
    m_model->select();
}

void TfrmPadrao::btnCancelarClick()
{
    if (!m_model)
        return;
    // The mapper puts the model's values back into the editors, then revertAll drops the pending
    // changes, including a row added by btnNovoClick.
    m_mapper->revert();
    m_model->revertAll();
    // After a cancelled insert m_editRow points past the last row, so the display-only editors
    // read no value and become empty.
    setState(State::Browse);
}

void TfrmPadrao::btnExcluirClick()
{
    const int row = currentRow();
    // The row is tested first, so an empty register asks nothing.
    if (row < 0 || !askQuestion(tr("Excluir o Registro Atual?"), false))
        return;
    // This only marks the row; submitAll deletes it in the database, and revertAll removes the
    // mark if that fails.
    m_model->removeRow(row);
    if (!m_model->submitAll()) {
        showError(tr("Ocorreu o Seguinte Erro: ") + sqlErrorText(m_model->lastError()));
        m_model->revertAll();
    }
    m_model->select();
    // The state has not changed but the row count may have: deleting the last row must disable
    // Alterar.
    DsPadraoStateChange();
}

void TfrmPadrao::btnFecharClick()
{
    // close() passes through closeEvent, so the test for unsaved changes applies here too.
    close();
}

void TfrmPadrao::cxGridPadraoDBTableView1DblClick()
{
    // Goes through the button because click() does nothing while it is disabled, so a double click
    // cannot start a second edit.
    if (m_model && m_model->rowCount() > 0)
        m_alter->click();
    else
        showWarning(tr("Não há Registro para ser Editado."));
}

bool TfrmPadrao::ValidateRequiredFields()
{
    if (!m_model)
        return true;
    for (QWidget *w : findChildren<QWidget *>()) {
        // A tag of 1 marks a required field; a widget without that property reads as 0 and is
        // passed over.
        if (w->property("tag").toInt() != 1 || !isEmptyEditor(w))
            continue;
        // The tab comes forward before the focus is set, so that the field named by the message is
        // in view. The check stops at the first empty field.
        revealTabs(w);
        if (w->focusPolicy() != Qt::NoFocus)
            w->setFocus();
        showWarning(tr("O campo em foco não pode ser nulo!"));
        return false;
    }
    return true;
}

bool TfrmPadrao::canClose()
{
    if (!isEditing())
        return true;
    showWarning(tr("Atenção cancele ou salve as alterações realizadas antes de fechar o form."));
    return false;
}

// Escape calls reject without a close event, so the test is needed here as well as in closeEvent.
void TfrmPadrao::reject()
{
    if (canClose())
        QDialog::reject();
}

void TfrmPadrao::closeEvent(QCloseEvent *event)
{
    if (!canClose()) {
        // An ignored close event keeps the window open with the edit intact.
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

} // namespace tolvaren
