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

const QStringList structureGroup{
    QStringLiteral("tbSheetCondicaoLimpar"), QStringLiteral("btnDataPump"), QStringLiteral("btnCriar"),
    QStringLiteral("CriarTabelaSelecionada1"), QStringLiteral("LimparConfiguraesTabela1"),
    QStringLiteral("SubstituirTiposdeCamposTabelasSelecionadas1"),
    QStringLiteral("CriarForeignKeyTabelasSelecionadas1"), QStringLiteral("ExcluirDadosTabelasSelecionadas1"),
    QStringLiteral("N15"), QStringLiteral("Depara1"), QStringLiteral("MenuCriarTabelaSQL"),
    QStringLiteral("RemoverTabela1"), QStringLiteral("RemoverForeignKeyTabelasSelecionadasDropConstraint1"),
    QStringLiteral("N14"), QStringLiteral("LimparDadosTabelasSelecionadas1"),
    QStringLiteral("MostrarCamposTabelaDestino1"), QStringLiteral("CopiarDDL1"),
    QStringLiteral("btnExecutarScript"),
    QStringLiteral("RemoverIndicesUniquesTabelasSelecionadasDropIndexUnique1")};
const QStringList dictionaryGroup{QStringLiteral("DicionriodeDadosTabDest"),
                                  QStringLiteral("ExportarDicionriodeDadosparaHTMLTabelasSelecinadas1"),
                                  QStringLiteral("DicionriodeDadosGridPrinc")};
const QStringList keyGroup{QStringLiteral("CriarIndicesUniquesTabelasSelecionadasDestino1"),
                           QStringLiteral("CopiarDDLCreateIndexUniqueTabelasSelecionadas1"),
                           QStringLiteral("CopiarDDLCreateForeignKeyTabelasSelecionas1"),
                           QStringLiteral("CriarAutoIncrementoTabelasSelecionadasDestino1"),
                           QStringLiteral("CopiarDDLCreateAutoIncrementoTabelasSelecionas1")};
const QStringList fileSourceGroup = QStringList{
    QStringLiteral("SubstituirTiposdeCamposTabelasSelecionadas1"), QStringLiteral("btnCriar"),
    QStringLiteral("btnDataPump"), QStringLiteral("LimparConfiguraesTabela1"),
    QStringLiteral("chkExecGatPorRegistro"), QStringLiteral("CriarForeignKeyTabelasSelecionadas1"),
    QStringLiteral("CopiarDDL1"), QStringLiteral("CriarTabelaSelecionada1")} + keyGroup +
                                    QStringList{QStringLiteral("Depara1")};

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

QList<QPair<QString, bool>> mappingFrameAdjustments(const QString &sourceEngine,
                                                    const QString &targetEngine)
{
    QList<QPair<QString, bool>> out;
    const QString source = sourceEngine.trimmed();
    const QString target = targetEngine.trimmed();
    set(out, {QStringLiteral("AtivarTriggerDest"), QStringLiteral("DesativarTriggerDest"),
              QStringLiteral("AcoesGridDest"), QStringLiteral("AtivarForeignKeyTabelasSelecionadasDisabel1"),
              QStringLiteral("AtivarForeignKeyTabelasSelecionadasEnable1")},
        false);
    if (targetEngine == QLatin1String("SQLServer"))
        set(out, {QStringLiteral("AtivarTriggerDest"), QStringLiteral("DesativarTriggerDest"),
                  QStringLiteral("AcoesGridDest")},
            true);
    set(out, {QStringLiteral("ConfigurarArquivoCSV1")}, source == QLatin1String("CSV"));
    set(out, {QStringLiteral("TbSheetMapCampos"), QStringLiteral("TbSheetGatilhos")}, true);
    set(out, structureGroup, true);
    set(out, {QStringLiteral("btnSQLEditor")}, true);
    set(out, dictionaryGroup, true);
    set(out, {QStringLiteral("CriarValidaesGeral1")}, true);
    set(out, keyGroup, true);
    set(out, {QStringLiteral("VisualizarDadosTabelaGridPrinc"), QStringLiteral("chkExecGatPorRegistro")}, true);
    if (source == QLatin1String("XML"))
        set(out, fileSourceGroup, false);
    if (target == QLatin1String("HFSQL")) {
        set(out, fileSourceGroup, false);
        set(out, {QStringLiteral("ConverterComentriosTabelascamposTabelasSelecionadas1"),
                  QStringLiteral("CopiarDDLCommentsTabelasSelecionadas1"),
                  QStringLiteral("RemoverIndicesUniquesTabelasSelecionadasDropIndexUnique1"),
                  QStringLiteral("RemoverTabela1"),
                  QStringLiteral("RemoverForeignKeyTabelasSelecionadasDropConstraint1"),
                  QStringLiteral("MenuCriarTabelaSQL")},
            false);
        set(out, {QStringLiteral("btnExecutarScript"), QStringLiteral("chkExecGatPorRegistro"),
                  QStringLiteral("VisualizarDadosTabelaGridPrinc")},
            true);
    }
    if (isFileTarget(target)) {
        set(out, {QStringLiteral("TbSheetMapCampos")}, false);
        set(out, structureGroup, false);
        set(out, keyGroup, false);
        set(out, {QStringLiteral("Depara1"), QStringLiteral("chkExecGatPorRegistro"),
                  QStringLiteral("ConverterComentriosTabelascamposTabelasSelecionadas1"),
                  QStringLiteral("CopiarDDLCommentsTabelasSelecionadas1")},
            false);
    }
    if (target == QLatin1String("Excel")) {
        set(out, {QStringLiteral("chkExecGatPorRegistro"), QStringLiteral("btnSQLEditor")}, false);
        set(out, dictionaryGroup, false);
        set(out, {QStringLiteral("CriarValidaesGeral1")}, false);
    }
    if (target == QLatin1String("CouchDB")) {
        set(out, {QStringLiteral("btnExecutarScript"), QStringLiteral("chkExecGatPorRegistro")}, true);
        set(out, dictionaryGroup, false);
        set(out, {QStringLiteral("VisualizarDadosTabelaGridPrinc")}, false);
    }
    set(out, {QStringLiteral("pnSelectGatilho")}, false);
    return out;
}

bool mappingTargetColumnEditable(const QString &targetEngine)
{
    return isFileTarget(targetEngine.trimmed());
}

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
