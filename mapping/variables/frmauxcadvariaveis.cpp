/*
 * Implements the dialog that adds or changes one user variable. A one-letter type picks which of
 * five value editors is on view, and the value is read from and written to that editor as text. An
 * id of 0 means a new variable; another id is loaded from the store after the dialog is built. Ok
 * checks the name, the value and then a clash with other names, saves through the store and
 * closes; a refusal leaves the dialog open with what was typed.
 */
#include "frmauxcadvariaveis.h"

#include "common/error.h"
#include "common/messagesink.h"
#include "guardedaction.h"
#include "uservariables.h"
#include "variableseditors.h"

#include <QButtonGroup>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace tolvaren {

namespace {

// A plain-text memo that keeps at most `limit` characters.
void limitLength(QPlainTextEdit *memo, int limit)
{
    // QPlainTextEdit has no length limit of its own, so the text is cut after each change. With a
    // limit of 500, pasting 501 characters keeps the first 500. setPlainText() sends the signal
    // once more, but the text then fits and the second pass does nothing.
    QObject::connect(memo, &QPlainTextEdit::textChanged, memo, [memo, limit] {
        const QString text = memo->toPlainText();
        if (text.size() > limit)
            memo->setPlainText(text.left(limit));
    });
}

} // namespace

// The position of a letter is also the id of its radio button, C being 0 and R being 5. The
// captions in the constructor must keep the same order.
const QStringList &TfrmAuxCadVariaveis::typeLetters()
{
    static const QStringList letters{QStringLiteral("C"), QStringLiteral("N"), QStringLiteral("I"),
                                     QStringLiteral("D"), QStringLiteral("S"), QStringLiteral("R")};
    return letters;
}

// Group 2 titles the dialog as private, other values as public. The type is set to C before
// load(), so a new variable starts with an editor on view, and an existing one then replaces that
// with its own type and value.
TfrmAuxCadVariaveis::TfrmAuxCadVariaveis(QWidget *owner, int varId, int projectId, int group)
    : QDialog(owner), FVarId(varId), FZarnConvId(projectId), FTipoVar(group)
{
    setObjectName(QStringLiteral("frmAuxCadVariaveis"));
    setWindowTitle(group == 2 ? tr("Cadastro Variáveis Privadas")
                              : tr("Cadastro Variáveis Publicas"));
    edtNomeVariavel = new QLineEdit(this);
    edtNomeVariavel->setObjectName(QStringLiteral("edtNomeVariavel"));
    edtNomeVariavel->setMaxLength(100);
    mmDescricao = new QPlainTextEdit(this);
    mmDescricao->setObjectName(QStringLiteral("mmDescricao"));
    limitLength(mmDescricao, 500);
    mmDescricao->setToolTip(tr("Descrição Variável"));

    auto *typeBox = new QGroupBox(tr("Tipo Valor"), this);
    auto *typeLayout = new QGridLayout(typeBox);
    rgTipoValor = new QButtonGroup(this);
    const QStringList captions{tr("C-Caracter"), tr("N-Número"), tr("I-Integer"),
                               tr("D-Date"),     tr("S-SQL"),    tr("R-Result")};
    for (int i = 0; i < captions.size(); ++i) {
        auto *button = new QRadioButton(captions[i], typeBox);
        button->setObjectName(QStringLiteral("rbTipo") + typeLetters()[i]);
        rgTipoValor->addButton(button, i);
        typeLayout->addWidget(button, 0, i);
    }

    m_editors = new QStackedWidget(this);
    m_editors->setToolTip(tr("Valor Variável"));
    edtValorTexto = new QLineEdit(m_editors);
    edtValorTexto->setObjectName(QStringLiteral("edtValorTexto"));
    edtValorTexto->setMaxLength(500);
    edtValorNumero = new QLineEdit(QStringLiteral("0,00"), m_editors);
    edtValorNumero->setObjectName(QStringLiteral("edtValorNumero"));
    edtValorNumero->setAlignment(Qt::AlignRight);
    spnValorInteiro = new QSpinBox(m_editors);
    spnValorInteiro->setObjectName(QStringLiteral("spnValorInteiro"));
    // Opens the full range of int; the default range of a spin box would change a stored value
    // such as 250 to 99.
    spnValorInteiro->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    // The date editor shares a panel with its buttons, and the panel is the page of the stack.
    // setType() therefore has to show the parent of the date editor, not the editor itself.
    auto *datePanel = new QWidget(m_editors);
    dtValorData = makeDateEditor(datePanel);
    dtValorData->setObjectName(QStringLiteral("dtValorData"));
    dtValorData->setDate(QDate::currentDate());
    auto *dateLayout = new QHBoxLayout(datePanel);
    dateLayout->setContentsMargins(0, 0, 0, 0);
    dateLayout->addWidget(dtValorData, 1);
    // A date editor cannot be empty, so clearing it moves it to its minimum date.
    const QList<QPair<QString, std::function<void()>>> dateButtons{
        {tr("Limpar"), [this] { dtValorData->setDate(dtValorData->minimumDate()); }},
        {tr("Agora"), [this] { dtValorData->setDate(QDate::currentDate()); }},
        {tr("Hoje"), [this] { dtValorData->setDate(QDate::currentDate()); }}};
    for (const auto &[caption, action] : dateButtons) {
        auto *button = new QToolButton(datePanel);
        button->setText(caption);
        connect(button, &QToolButton::clicked, this, action);
        dateLayout->addWidget(button);
    }
    mmValorSql = new QPlainTextEdit(m_editors);
    mmValorSql->setObjectName(QStringLiteral("mmValorSql"));
    limitLength(mmValorSql, 10000);
    for (QWidget *editor : {static_cast<QWidget *>(edtValorTexto), static_cast<QWidget *>(edtValorNumero),
                            static_cast<QWidget *>(spnValorInteiro), datePanel, static_cast<QWidget *>(mmValorSql)})
        m_editors->addWidget(editor);

    btnOk = makeDialogButton(this, tr("&Ok"), QStringLiteral("btnOk"));
    btnFechar = makeDialogButton(this, tr("&Fechar"), QStringLiteral("btnFechar"));

    auto *form = new QFormLayout;
    form->addRow(tr("Nome Variável:(@)"), edtNomeVariavel);
    form->addRow(tr("Descrição:"), mmDescricao);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOk);
    buttons->addWidget(btnFechar);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(typeBox);
    layout->addWidget(m_editors, 1);
    layout->addLayout(buttons);

    // idClicked comes only from the user's clicks. The setChecked() call in setType() does not
    // send it, so the two do not call each other in a loop.
    connect(rgTipoValor, &QButtonGroup::idClicked, this, [this](int id) { setType(typeLetters().value(id)); });
    connect(btnOk, &QPushButton::clicked, this, [this] { runGuardedAction([this] { btnOkClick(); }); });
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);
    setType(QStringLiteral("C"));
    runGuardedAction([this] { load(); });
    edtNomeVariavel->setFocus();
}

// C and R share the single-line text editor, which also serves a letter that is not known.
QWidget *TfrmAuxCadVariaveis::editorOf(const QString &letter) const
{
    if (letter == QLatin1String("N"))
        return edtValorNumero;
    if (letter == QLatin1String("I"))
        return spnValorInteiro;
    if (letter == QLatin1String("D"))
        return dtValorData;
    if (letter == QLatin1String("S"))
        return mmValorSql;
    return edtValorTexto;
}

// Keeps the radio button, the visible editor and the height in step. An unknown letter has index
// -1, which is raised to 0 and so treated as C. The SQL memo gets a taller window, 345 instead of
// 280.
void TfrmAuxCadVariaveis::setType(const QString &letter)
{
    const int index = std::max<int>(0, typeLetters().indexOf(letter));
    rgTipoValor->button(index)->setChecked(true);
    QWidget *editor = editorOf(typeLetters()[index]);
    m_editors->setCurrentWidget(editor == dtValorData ? dtValorData->parentWidget() : editor);
    resize(width(), letter == QLatin1String("S") ? 345 : 280);
}

// checkedId() is -1 when no button is checked; that too reads as C.
QString TfrmAuxCadVariaveis::type() const
{
    return typeLetters().value(std::max(0, rgTipoValor->checkedId()), QStringLiteral("C"));
}

// Reads only the editor of the chosen type. What was typed under another type stays in its own
// editor and is not saved.
QString TfrmAuxCadVariaveis::valueText() const
{
    const QString letter = type();
    if (letter == QLatin1String("N"))
        return edtValorNumero->text().trimmed();
    if (letter == QLatin1String("I"))
        return spnValorInteiro->text().trimmed();
    if (letter == QLatin1String("D"))
        return dateEditorValue(dtValorData);
    if (letter == QLatin1String("S"))
        return mmValorSql->toPlainText().trimmed();
    return edtValorTexto->text().trimmed();
}

// Puts a stored variable into the editors; a new one has nothing to read. The letter is asked back
// from type() after setType(), so an unknown stored type is handled as C here as well.
void TfrmAuxCadVariaveis::load()
{
    if (FVarId == 0)
        return;
    const UserVariable v = TUserVariables().load(FVarId);
    edtNomeVariavel->setText(v.name);
    mmDescricao->setPlainText(v.description);
    setType(v.type);
    const QString letter = type();
    if (letter == QLatin1String("N")) {
        edtValorNumero->setText(v.value);
    } else if (letter == QLatin1String("I")) {
        // Stored text that is not a whole number shows as 0.
        spnValorInteiro->setValue(v.value.trimmed().toInt());
    } else if (letter == QLatin1String("D")) {
        setDateEditorValue(dtValorData, v.value);
    } else if (letter == QLatin1String("S")) {
        mmValorSql->setPlainText(v.value.trimmed());
    } else {
        edtValorTexto->setText(v.value.trimmed());
    }
}

// The checks run from the name to the store, and the first problem found ends the attempt with a
// warning. Name and value are trimmed before they are checked, and the trimmed forms are the ones
// saved.
void TfrmAuxCadVariaveis::btnOkClick()
{
    const QString name = edtNomeVariavel->text().trimmed();
    if (const QString problem = TUserVariables::nameProblem(name); !problem.isEmpty()) {
        showWarning(problem);
        if (name.isEmpty())
            edtNomeVariavel->setFocus();
        return;
    }
    const QString value = valueText();
    // A blank value is refused here first, so valueProblem() is asked only about a value that is
    // there.
    if (value.isEmpty()) {
        showWarning(tr("Informe o Valor da Default da Variável."));
        editorOf(type())->setFocus();
        return;
    }
    if (const QString problem = TUserVariables::valueProblem(name, type(), value); !problem.isEmpty()) {
        showWarning(problem);
        editorOf(type())->setFocus();
        return;
    }
    TUserVariables store;
    // For an existing variable the group and project of the clash check come from its stored row;
    // a new one has no row yet and uses those given to the dialog. A null project counts as 0.
    const int group = FVarId == 0 ? FTipoVar : store.load(FVarId).group;
    const int project = FVarId == 0 ? FZarnConvId : store.load(FVarId).projectId.toInt();
    // Substitution finds names without regard to case: two such names would take each
    // other's place.
    if (const QString other = store.clashingName(name, group, project, FVarId); !other.isEmpty()) {
        showWarning(tr("Já existe a variável [%1]. Os nomes das variáveis não diferenciam "
                       "maiúsculas de minúsculas.")
                        .arg(other));
        edtNomeVariavel->setFocus();
        return;
    }
    UserVariable v;
    v.id = FVarId;
    v.group = FTipoVar;
    v.name = name;
    v.type = type();
    v.value = value;
    v.description = mmDescricao->toPlainText().trimmed();
    // Noted before the save, because save() then overwrites the id that tells a new variable from
    // an old one.
    const bool inserting = FVarId == 0;
    FVarId = store.save(v, FZarnConvId);
    showInformation(inserting ? tr("Variável Inserida com Sucesso.")
                              : tr("Variável Alterada com Sucesso."));
    // Reached only after the save has returned; an exception from the store leaves the dialog
    // open.
    accept();
}

} // namespace tolvaren
