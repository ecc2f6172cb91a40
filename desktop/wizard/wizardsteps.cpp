/*
 * Holds the wizard's navigation rules, its texts, the execution menu's contents and the parsing of
 * table lines. Steps are numbered 1 to 6 in both modes; client mode jumps over 4 when moving and
 * changes only the numbers shown in the captions. Apart from the single WizardState handed out by
 * wizardState, the functions keep no state and work from their arguments alone.
 */
#include "wizardsteps.h"

#include "wizardstate.h"

#include <QCoreApplication>

namespace tolvaren {

WizardState &wizardState()
{
    // Created at the first call and kept until the program ends, so each caller gets the same
    // object and may hold the reference.
    static WizardState state;
    return state;
}

int nextWizardStep(int current, int finalStep, bool clientMode)
{
    // The final step stays where it is. In client mode 3 becomes 4 and then 5, so the mapping step
    // is never entered.
    int step = current < finalStep ? current + 1 : current;
    if (clientMode && step == 4)
        step = 5;
    return step;
}

int previousWizardStep(int current, bool clientMode)
{
    // Step 1 stays where it is. In client mode 5 becomes 4 and then 3, the mirror of
    // nextWizardStep.
    int step = current != 1 ? current - 1 : current;
    if (clientMode && step == 4)
        --step;
    return step;
}

namespace {

// The step texts are entries of the main window's part of the catalogue.
const char kStepContext[] = "tolvaren::TfrmPrincipalTolvar";

// QT_TRANSLATE_NOOP only marks the literals for the catalogue; the lookup happens here, at each
// call, so a language changed at run time takes effect. The context must equal the one in the
// marks, or the text comes back untranslated.
QString stepText(const char *source)
{
    return QCoreApplication::translate(kStepContext, source);
}

} // namespace

QString wizardStepCaption(int step, bool clientMode, bool repositoryPanelVisible)
{
    // Each caption is a whole entry: translations may order the words differently. Client
    // mode skips the mapping step, so its later steps count one less.
    static const char *const sixSteps[] = {
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar",
                          "Etapa 1 de 6 - Selecione Base de Dados do Tolvaren"),
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar",
                          "Etapa 1 de 6 - Selecione um Projeto de Conversão/Migração"),
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar",
                          "Etapa 2 de 6 - Selecione Banco de Dados de Origem e Destino"),
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "Etapa 3 de 6 - Lembrete"),
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar",
                          "Etapa 4 de 6 - Ligações Tabelas de Destino e Origem/SQL"),
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar",
                          "Etapa 5 de 6 - Selecione as Tabelas a Serem Convertidas"),
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "Etapa 6 de 6 - Migração/ETL"),
    };
    static const char *const fiveSteps[] = {
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar",
                          "Etapa 1 de 5 - Selecione Base de Dados do Tolvaren"),
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar",
                          "Etapa 1 de 5 - Selecione um Projeto de Conversão/Migração"),
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar",
                          "Etapa 2 de 5 - Selecione Banco de Dados de Origem e Destino"),
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "Etapa 3 de 5 - Lembrete"),
        // The mapping step is not part of client mode; its caption stays the full one.
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar",
                          "Etapa 4 de 6 - Ligações Tabelas de Destino e Origem/SQL"),
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar",
                          "Etapa 4 de 5 - Selecione as Tabelas a Serem Convertidas"),
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar", "Etapa 5 de 5 - Migração/ETL"),
    };
    // Keeps the row within the seven entries of either table; a step outside the range has an
    // empty caption.
    if (step < 1 || step > 6)
        return {};
    // Row 0 is step 1 with the repository panel shown, row 1 step 1 without it.
    const int row = step == 1 ? (repositoryPanelVisible ? 0 : 1) : step;
    return stepText(clientMode ? fiveSteps[row] : sixSteps[row]);
}

QString wizardStepInstruction(int step)
{
    static const char *const instructions[] = {
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar",
                          "Selecione um Projeto de Conversão/Migração que Deseja Trabalhar e Clique "
                          "em Avançar"),
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar",
                          "Selecione o Banco de Dados de Origem e Destino e Clique em Avançar"),
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar",
                          "Verifique as Anotações Abaixo e Depois Clique em Avançar"),
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar",
                          "Verifique as Ligações das Tabelas Destino e Origem/SQL a Serem "
                          "Processadas e Clique em Avançar"),
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar",
                          "Selecione as Tabelas a Serem Convertidas e Clique em Avançar"),
        QT_TRANSLATE_NOOP("tolvaren::TfrmPrincipalTolvar",
                          "Etapa Final Após Configurar as Etapas Anteriores Clique em Script e "
                          "Execute a Opção Desejada."),
    };
    // The range is tested before the array is indexed; this table has one row per step, so step 1
    // reads index 0.
    return step >= 1 && step <= 6 ? stepText(instructions[step - 1]) : QString();
}

QString stepPermissionWarning(int step)
{
    // The number is added after the translation, so one catalogue entry serves all steps.
    return QCoreApplication::translate("tolvaren::TfrmPrincipalTolvar",
                                       "Usuário Sem Permissão de Acesso a Etapa ")
           + QString::number(step);
}

namespace {

void set(QList<QPair<QString, bool>> &out, const QStringList &names, bool visible)
{
    for (const QString &name : names)
        out.append({name, visible});
}

bool isFileTarget(const QString &target)
{
    return target == QLatin1String("CSV") || target == QLatin1String("Excel") ||
           target == QLatin1String("CouchDB");
}

} // namespace

ExecutionMenu executionMenuFor(const QString &targetEngine, bool odbcTargetSupportsTransactions)
{
    ExecutionMenu menu;
    // These are looked up as object names, so they have to match the names given to the menu's
    // items. All six are shown or hidden together.
    const QStringList items{QStringLiteral("mmExecutarScriptFile"), QStringLiteral("mmBulkInsert"),
                            QStringLiteral("SalvarparaArquivoTexto1"), QStringLiteral("BulkInsert1"),
                            QStringLiteral("chkIgnoreExcecao"), QStringLiteral("ListadeExceesIgnoradas1")};
    const QString target = targetEngine.trimmed();
    const bool file = isFileTarget(target);
    set(menu.visibility, items, !file);
    menu.runCaption =
        QCoreApplication::translate("tolvaren::TfrmFrameExecConversao", "&Executar Script");
    // Only an ODBC target depends on the caller's answer; for other targets the commit group keeps
    // its default, enabled.
    if (target == QLatin1String("ODBC"))
        menu.commitEnabled = odbcTargetSupportsTransactions;
    // Replaces the script caption set above, which remains for database targets.
    if (file)
        menu.runCaption = target == QLatin1String("CouchDB")
                              ? QCoreApplication::translate("tolvaren::TfrmFrameExecConversao",
                                                            "&Enviar Documento")
                              : QCoreApplication::translate("tolvaren::TfrmFrameExecConversao",
                                                            "&Exportar para Arquivo");
    return menu;
}

QString tableLineName(const QString &line)
{
    // "CLIENTES(12)" gives "CLIENTES"; a line without a parenthesis is taken whole as the name.
    const int open = line.indexOf(QLatin1Char('('));
    return (open < 0 ? line : line.left(open)).trimmed();
}

int tableLineId(const QString &line)
{
    const int open = line.indexOf(QLatin1Char('('));
    // The search starts after the opening parenthesis, so an earlier ")" is not taken for the end.
    // Without an opening one it starts at 0, and the test below discards the result.
    const int close = line.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return 0;
    // "CLIENTES( 12 )" gives 12. toInt returns 0 for text that is not a number, the same result as
    // for a line without an id.
    return line.mid(open + 1, close - open - 1).trimmed().toInt();
}

} // namespace tolvaren
