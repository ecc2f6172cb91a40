/*
 * Edits one stored function in a dialog: the text is compiled, the name and header reported by the
 * compile are kept in members, the name is checked against the repository, and then the row is
 * written. That order is needed, because the clash query and both SQL statements read what the
 * last successful compile left behind. Testar and OK share this path, so a test also stores the
 * text; OK closes the dialog as well. After a successful insert the dialog turns from creating to
 * editing, and later saves update the same row.
 */
#include "frmauxcodefunction.h"

#include "code/codeimplement.h"
#include "common/error.h"
#include "common/messagesink.h"
#include "historyrows.h"
#include "repository/repositoryrows.h"
#include "toolkit/codeeditor.h"
#include "usercodehelpers.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSplitter>
#include <QVBoxLayout>

namespace tolvaren {

TfrmAuxCodeFunction::TfrmAuxCodeFunction(QWidget *owner, int convId, int kind, int functionId,
                                         TTypeActionFunc action)
    : QDialog(owner), FTypeActionFunc(action), FFuncPrivPub(kind), FZarnConvId(convId)
{
    setObjectName(QStringLiteral("frmAuxCodeFunction"));
    resize(760, 560);
    memCode = new TCodeEditor(TCompletionSource::Language::Pascal, this);
    memCode->setObjectName(QStringLiteral("memCode"));
    memCode->addTextCommands();
    memCode->setSaveKeyEnabled(false); // the popup's "Gravar Code" has no action here
    memLog = new QPlainTextEdit(this);
    memLog->setObjectName(QStringLiteral("memLog"));
    memLog->setReadOnly(true);
    btnTestar = new QPushButton(tr("Testar"), this);
    btnTestar->setObjectName(QStringLiteral("btnTestar"));
    btnTestar->setToolTip(tr("Testar Code"));
    btnOK = new QPushButton(tr("OK"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnCancelar = new QPushButton(tr("Cancelar"), this);
    btnCancelar->setObjectName(QStringLiteral("btnCancelar"));
    auto *split = new QSplitter(Qt::Vertical, this);
    split->addWidget(memCode);
    split->addWidget(memLog);
    split->setStretchFactor(0, 4);
    split->setStretchFactor(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(btnTestar);
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancelar);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(split, 1);
    layout->addLayout(buttons);
    // The lambda reads FFunctionId at the click, so it may be connected before the id is assigned
    // further down.
    connect(btnTestar, &QPushButton::clicked, this, [this] { SaveCodeFunction(FFunctionId); });
    connect(btnOK, &QPushButton::clicked, this, [this] {
        if (SaveCodeFunction(FFunctionId))
            accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);

    if (action == TTypeActionFunc::taCreate) {
        // The id is drawn before the text is made because the template puts it in the function's
        // name; the later INSERT stores the row under this same id.
        FFunctionId = GetNewId(QStringLiteral("GEN_ZARN_FUNCOES_ID"), repositoryConnection());
        memCode->setPlainText(NewCodeFunctionTemplate(FFunctionId).join(u'\n'));
    } else {
        FFunctionId = functionId;
        // A missing row leaves the editor empty and raises no error here.
        QSqlQuery query = runRepositoryQuery(
            {}, QStringLiteral("SELECT ZARN_FUNCOES_CODE FROM ZARN_FUNCOES WHERE ZARN_FUNCOES_ID = ?"),
            {functionId});
        memCode->setPlainText(query.next() ? blobText(query.value(0)) : QString());
    }
}

// Gives a function that returns its argument unchanged. The id keeps templates apart: 12 gives
// `NewFunction_12`, 13 gives `NewFunction_13`.
QStringList TfrmAuxCodeFunction::NewCodeFunctionTemplate(int id)
{
    return {QStringLiteral("function NewFunction_%1(_AValue: Variant):Variant;").arg(id),
            QStringLiteral("begin"), QStringLiteral("  Result := _AValue;"), QStringLiteral("end;")};
}

// `sender()` is the Cancelar button while its click is being delivered. Escape and the close box
// reach this override by a direct call from QDialog, so they take the question.
void TfrmAuxCodeFunction::reject()
{
    // Escape and the close box, with code typed and not stored, ask first; "Cancelar" does
    // not.
    if (sender() != btnCancelar && memCode->isModified() &&
        !askQuestion(tr("Atenção houve modificações em seu Código. Deseja realmente sair?")))
        return;
    QDialog::reject();
}

void TfrmAuxCodeFunction::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    fillPascalCompletion(FZarnConvId, nullptr);
    // A kind other than 1 reads as private, the same rule by which the INSERT chooses type 1 or 2.
    setWindowTitle(tr("Function %1").arg(FFuncPrivPub == 1 ? tr("Public") : tr("Private")));
}

// Returns true with FFunctionName and FFunctionHeader renewed. On failure both keep their former
// values, so they belong to the text in the editor only after a true result.
bool TfrmAuxCodeFunction::CompileCodeFunction()
{
    memLog->clear();
    TCodeImplement host(logTo(memLog), FZarnConvId, FFunctionId, repositoryConnection(), 1, false,
                        false);
    prepareEditorHost(host);
    const bool compiled = host.Compile(memCode->plainText(), true);
    if (!compiled)
        return false;
    // A text without a function would be stored without name and header, and its empty
    // forward declaration would then break every compile of the project.
    if (host.CountFunction() == 0 || host.LastFunctionName().trimmed().isEmpty()) {
        memLog->appendPlainText(tr("Error: No function declared."));
        return false;
    }
    // One row holds one name and one header, so a second declaration in the same text would have
    // no place of its own.
    if (host.CountFunction() >= 2) {
        memLog->appendPlainText(tr("Error: Is only allowed a function declaration at a time."));
        return false;
    }
    FFunctionName = host.LastFunctionName();
    FFunctionHeader = host.LastFunctionParams();
    return true;
}

// Call it after a successful compile, since it compares FFunctionName. The result is a message
// ready to show, or empty when the name is free.
QString TfrmAuxCodeFunction::NameClash() const
{
    // A public function is compiled into every project, a private one into its own: no
    // other function either of them meets may have its name (names ignore case).
    QVariant project = FZarnConvId == 0 ? QVariant() : QVariant(FZarnConvId);
    // When editing, the project stored in the row counts, not the one the dialog was opened with:
    // the UPDATE does not change it, and a public function may be opened from within a project.
    if (FTypeActionFunc == TTypeActionFunc::taEdit) {
        QSqlQuery stored = runRepositoryQuery(
            {}, QStringLiteral("SELECT ZARN_CONVERSAO_ID FROM ZARN_FUNCOES WHERE ZARN_FUNCOES_ID = ?"),
            {FFunctionId});
        if (stored.next())
            project = stored.value(0);
    }
    const bool isPublic = project.isNull() || project.toInt() == 0;
    // The row's own id is left out, so saving again under the same name is no clash. A public
    // function (third value 1) is compared with the functions of all projects. A private one of
    // project 7 meets the public ones and those of 7, but not those of 8. NULLS FIRST makes a
    // public function the one reported when there are several.
    QSqlQuery query = runRepositoryQuery(
        {},
        QStringLiteral("SELECT F.ZARN_FUNCOES_NAME, F.ZARN_CONVERSAO_ID, C.ZARN_CONVERSAO FROM "
                       "ZARN_FUNCOES F LEFT JOIN ZARN_CONVERSAO C ON C.ZARN_CONVERSAO_ID = "
                       "F.ZARN_CONVERSAO_ID WHERE F.ZARN_FUNCOES_ID <> ? AND "
                       "UPPER(TRIM(F.ZARN_FUNCOES_NAME)) = UPPER(TRIM(CAST(? AS VARCHAR(200)))) "
                       "AND (? = 1 OR F.ZARN_CONVERSAO_ID IS NULL OR F.ZARN_CONVERSAO_ID = ?) "
                       "ORDER BY F.ZARN_CONVERSAO_ID NULLS FIRST"),
        {FFunctionId, FFunctionName, isPublic ? 1 : 0, isPublic ? 0 : project.toInt()});
    if (!query.next())
        return {};
    const QString other = query.value(1).isNull()
                              ? tr("Função Pública %1").arg(query.value(0).toString().trimmed())
                              : tr("Função Privada %1 do Projeto %2")
                                    .arg(query.value(0).toString().trimmed(),
                                         query.value(2).toString().trimmed());
    return tr("Atenção já existe a %1. Funções públicas e privadas de um mesmo projeto não podem "
              "ter o mesmo nome. Informe outro nome para a Função.")
        .arg(other);
}

// Compile, clash check and write run in this order, and the first refusal returns false with
// nothing written and the text still in the editor.
bool TfrmAuxCodeFunction::SaveCodeFunction(int functionId)
{
    if (!CompileCodeFunction()) {
        showWarning(tr("Erro ao compilar Code. Verifique os logs. Não será possível Salvar as "
                       "alterações até a correção do Code."));
        return false;
    }
    const QString clash = NameClash();
    if (!clash.isEmpty()) {
        memLog->appendPlainText(clash);
        showWarning(clash);
        return false;
    }
    const QString code = memCode->plainText();
    bool written = false;
    if (FTypeActionFunc == TTypeActionFunc::taCreate) {
        // A public function is stored with a NULL project, which is how NameClash recognises it.
        // The last list gives the parameter types in the order of the values.
        written = execRepository(
            QStringLiteral("INSERT INTO ZARN_FUNCOES (ZARN_FUNCOES_ID, ZARN_FUNCOES_TYPE, "
                           "ZARN_FUNCOES_HEADER, ZARN_FUNCOES_NAME, ZARN_FUNCOES_CODE, "
                           "ZARN_CONVERSAO_ID) VALUES (?, ?, ?, ?, ?, ?)"),
            {functionId, FFuncPrivPub == 1 ? 1 : 2, FFunctionHeader, FFunctionName, code,
             FZarnConvId == 0 ? QVariant() : QVariant(FZarnConvId)},
            {QStringLiteral("ftInteger"), QStringLiteral("ftInteger"), QStringLiteral("ftString"),
             QStringLiteral("ftString"), QStringLiteral("ftMemo"), QStringLiteral("ftInteger")});
        // Without this switch a second save would insert the same id again.
        if (written)
            FTypeActionFunc = TTypeActionFunc::taEdit;
    } else {
        // Type and project are left as stored, so an edit cannot move a function between public
        // and private or to another project.
        written = execRepository(
            QStringLiteral("UPDATE ZARN_FUNCOES SET ZARN_FUNCOES_HEADER = ?, ZARN_FUNCOES_NAME = ?, "
                           "ZARN_FUNCOES_CODE = ? WHERE ZARN_FUNCOES_ID = ?"),
            {FFunctionHeader, FFunctionName, code, functionId},
            {QStringLiteral("ftString"), QStringLiteral("ftString"), QStringLiteral("ftMemo"),
             QStringLiteral("ftInteger")});
    }
    // Clearing the flag lets the window close without a question; after a failed write it stays
    // set, so Escape still asks.
    if (written)
        memCode->setModified(false);
    return written;
}

} // namespace tolvaren
