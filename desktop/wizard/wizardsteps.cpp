#include "wizardsteps.h"

#include "wizardstate.h"

namespace tolvaren {

WizardState &wizardState()
{
    static WizardState state;
    return state;
}

int nextWizardStep(int current, int finalStep, bool clientMode)
{
    int step = current < finalStep ? current + 1 : current;
    if (clientMode && step == 4)
        step = 5;
    return step;
}

int previousWizardStep(int current, bool clientMode)
{
    int step = current != 1 ? current - 1 : current;
    if (clientMode && step == 4)
        --step;
    return step;
}

QString wizardStepCaption(int step, bool clientMode, bool repositoryPanelVisible)
{
    // In client mode the steps after the skipped mapping step count one less.
    const int shown = clientMode && step > 4 ? step - 1 : step;
    const QString prefix = QStringLiteral("Etapa %1 de %2 - ").arg(shown).arg(clientMode ? 5 : 6);
    switch (step) {
    case 1:
        return prefix + (repositoryPanelVisible
                             ? QStringLiteral("Selecione Base de Dados do Tolvaren")
                             : QStringLiteral("Selecione um Projeto de Conversão/Migração"));
    case 2:
        return prefix + QStringLiteral("Selecione Banco de Dados de Origem e Destino");
    case 3:
        return prefix + QStringLiteral("Lembrete");
    case 4:
        return QStringLiteral("Etapa 4 de 6 - Ligações Tabelas de Destino e Origem/SQL");
    case 5:
        return prefix + QStringLiteral("Selecione as Tabelas a Serem Convertidas");
    case 6:
        return prefix + QStringLiteral("Migração/ETL");
    default:
        return {};
    }
}

QString wizardStepInstruction(int step)
{
    switch (step) {
    case 1:
        return QStringLiteral("Selecione um Projeto de Conversão/Migração que Deseja Trabalhar e Clique em Avançar");
    case 2:
        return QStringLiteral("Selecione o Banco de Dados de Origem e Destino e Clique em Avançar");
    case 3:
        return QStringLiteral("Verifique as Anotações Abaixo e Depois Clique em Avançar");
    case 4:
        return QStringLiteral("Verifique as Ligações das Tabelas Destino e Origem/SQL a Serem Processadas e Clique em Avançar");
    case 5:
        return QStringLiteral("Selecione as Tabelas a Serem Convertidas e Clique em Avançar");
    case 6:
        return QStringLiteral("Etapa Final Após Configurar as Etapas Anteriores Clique em Script e Execute a Opção Desejada.");
    default:
        return {};
    }
}

QString stepPermissionWarning(int step)
{
    return QStringLiteral("Usuário Sem Permissão de Acesso a Etapa ") + QString::number(step);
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
    const QStringList items{QStringLiteral("mmExecutarScriptFile"), QStringLiteral("mmBulkInsert"),
                            QStringLiteral("SalvarparaArquivoTexto1"), QStringLiteral("BulkInsert1"),
                            QStringLiteral("chkIgnoreExcecao"), QStringLiteral("ListadeExceesIgnoradas1")};
    const QString target = targetEngine.trimmed();
    const bool file = isFileTarget(target);
    set(menu.visibility, items, !file);
    menu.runCaption = QStringLiteral("&Executar Script");
    if (target == QLatin1String("ODBC"))
        menu.commitEnabled = odbcTargetSupportsTransactions;
    if (file)
        menu.runCaption = target == QLatin1String("CouchDB") ? QStringLiteral("&Enviar Documento")
                                                             : QStringLiteral("&Exportar para Arquivo");
    return menu;
}

QString tableLineName(const QString &line)
{
    const int open = line.indexOf(QLatin1Char('('));
    return (open < 0 ? line : line.left(open)).trimmed();
}

int tableLineId(const QString &line)
{
    const int open = line.indexOf(QLatin1Char('('));
    const int close = line.indexOf(QLatin1Char(')'), open + 1);
    if (open < 0 || close < 0)
        return 0;
    return line.mid(open + 1, close - open - 1).trimmed().toInt();
}

} // namespace tolvaren
