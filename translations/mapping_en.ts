<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>QObject</name>
    <message>
        <source>Validações</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TFieldMappingTab</name>
    <message>
        <source>Pressione F2 para Retornar a Informações do Dicionário de Dados.</source>
        <translation>Press F2 to Return the Data Dictionary Information.</translation>
    </message>
    <message>
        <source>Não há informações Disponíveis no Dicionário de Dados.</source>
        <translation>There is no Information Available in the Data Dictionary.</translation>
    </message>
    <message>
        <source>Auto Mapear Campos</source>
        <translation>Auto Map Fields</translation>
    </message>
    <message>
        <source>Seleção </source>
        <translation>Selection </translation>
    </message>
    <message>
        <source>Atualizar Campos</source>
        <translation>Refresh Fields</translation>
    </message>
    <message>
        <source>Validar Ligações</source>
        <translation>Validate Links</translation>
    </message>
    <message>
        <source>Map&amp;ear Campos</source>
        <translation>Map &amp;Fields</translation>
    </message>
    <message>
        <source>Gerar Prévia</source>
        <translation>Generate Preview</translation>
    </message>
    <message>
        <source>Limpar Prévia</source>
        <translation>Clear Preview</translation>
    </message>
    <message>
        <source>Executar Gatilho Base Dados Origem?</source>
        <translation>Run Source Database Trigger?</translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation>First:</translation>
    </message>
    <message>
        <source>Registros</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>&amp;Prévia Script(Insert)</source>
        <translation>Script &amp;Preview(Insert)</translation>
    </message>
    <message>
        <source>Campo: [%1]. Não pode Ser Marcado para ser Convertido. Pois não há campo de origem selecionado ou Valor Default.</source>
        <translation>Field: [%1]. Cannot Be Marked to be Converted, as there is no source field selected nor Default Value.</translation>
    </message>
    <message>
        <source>Macth</source>
        <translation>Match</translation>
    </message>
    <message>
        <source>Converte?</source>
        <translation>Convert?</translation>
    </message>
    <message>
        <source>Campos de Destino</source>
        <translation>Destination Fields</translation>
    </message>
    <message>
        <source>Tipo de Dados Destino</source>
        <translation>Destination Data Type</translation>
    </message>
    <message>
        <source>Requerido?</source>
        <translation>Required?</translation>
    </message>
    <message>
        <source>Code?</source>
        <translation>Code?</translation>
    </message>
    <message>
        <source>Campos de Origem</source>
        <translation>Source Fields</translation>
    </message>
    <message>
        <source>Valor Default/Increment.</source>
        <translation>Default Value/Increment.</translation>
    </message>
    <message>
        <source>Auto Incremento?</source>
        <translation>Auto Increment?</translation>
    </message>
    <message>
        <source>Converte Registro?</source>
        <translation>Convert Record?</translation>
    </message>
    <message>
        <source>Condição Update</source>
        <translation>Update Condition</translation>
    </message>
    <message>
        <source>Atenção Informe a Tabela/SQL Origem Antes de prosseguir com a Aba [Mapeamento de Campos]</source>
        <translation>Attention: Enter the Source Table/SQL Before continuing with the [Field Mapping] Tab</translation>
    </message>
    <message>
        <source>Aguarde Consultando Informações....</source>
        <translation>Please Wait, Querying Information....</translation>
    </message>
    <message>
        <source>Aguarde Atualizando Lista....</source>
        <translation>Please Wait, Refreshing List....</translation>
    </message>
    <message>
        <source>Atenção Ocorreu o Seguinte erro ao Retornar Mapeamento de Campos: 
%1
Possiveis Causa:
1 - Verifique o SQL Informado na Aba [SQL/Tabela Origem] pois o mesmo pode estar com erro na execução.
2 - Verifique o Usuário e Senha da Base de Dados de Origem/Destino.</source>
        <translation>Attention: The Following error occurred while Returning the Field Mapping: 
%1
Possible Causes:
1 - Check the SQL Entered in the [SQL/Source Table] Tab, as it may fail when executed.
2 - Check the User and Password of the Source/Destination Database.</translation>
    </message>
    <message>
        <source>Deseja Realmente Reconfigurar os Campos?</source>
        <translation>Do You Really Want to Reconfigure the Fields?</translation>
    </message>
    <message>
        <source>Só é possivel selecionar uma variável com Status de Não Finalizado. Caso queira selecionar uma variável Desmarque o Campo Finalizado na Aba [Tabelas Destino].</source>
        <translation>A variable can only be selected with the Not Finished Status. To select a variable, Uncheck the Finished Field in the [Destination Tables] Tab.</translation>
    </message>
    <message>
        <source>Só é possivel acessar o Code Implementation com Status de Não Finalizado. Caso realizar modificações em seu código Desmarque o Campo Finalizado na Aba [Tabelas Destino].</source>
        <translation>The Code Implementation can only be accessed with the Not Finished Status. To change your code, Uncheck the Finished Field in the [Destination Tables] Tab.</translation>
    </message>
    <message>
        <source>Aguarde Consultando Dados...</source>
        <translation>Please Wait, Querying Data...</translation>
    </message>
    <message>
        <source>Aguarde Validando Ligações...</source>
        <translation>Please Wait, Validating Links...</translation>
    </message>
    <message>
        <source>Nenhuma ocorrência encontrada nas ligações dos campos.</source>
        <translation>No occurrence found in the field links.</translation>
    </message>
    <message>
        <source>Ocorrências</source>
        <translation>Occurrences</translation>
    </message>
    <message>
        <source>Alertas Gerados...</source>
        <translation>Generated Alerts...</translation>
    </message>
    <message>
        <source>Atenção Verifique as ocorrências geradas acima para que não ocorra erros ao executar os script´s.</source>
        <translation>Attention: Check the occurrences generated above so that no errors occur when running the scripts.</translation>
    </message>
    <message>
        <source>OBS: Alguns dos erros apontados acima não impede a execução dos script´s.</source>
        <translation>NOTE: Some of the errors listed above do not prevent the scripts from running.</translation>
    </message>
    <message>
        <source>Por Favor sempre analisar as ocorrências antes da execução dos script´s.</source>
        <translation>Please always analyse the occurrences before running the scripts.</translation>
    </message>
    <message>
        <source>Dicionário Campo: (%1): </source>
        <translation>Field Dictionary: (%1): </translation>
    </message>
    <message>
        <source>PK</source>
        <translation>PK</translation>
    </message>
</context>
<context>
    <name>tolvaren::TRowCounting</name>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Application error occurred: </translation>
    </message>
</context>
<context>
    <name>tolvaren::TSourceQueryTab</name>
    <message>
        <source>Atualizar</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Executar SQL</source>
        <translation>Run SQL</translation>
    </message>
    <message>
        <source>Executar SQL (F9)</source>
        <translation>Run SQL (F9)</translation>
    </message>
    <message>
        <source>Comitar SQL</source>
        <translation>Commit SQL</translation>
    </message>
    <message>
        <source>Gravar SQL (Ctrl+Alt+C)</source>
        <translation>Save SQL (Ctrl+Alt+C)</translation>
    </message>
    <message>
        <source>Cancel. SQL</source>
        <translation>Cancel SQL</translation>
    </message>
    <message>
        <source>Cancelar Edição SQL</source>
        <translation>Cancel SQL Editing</translation>
    </message>
    <message>
        <source>Limpar SQL</source>
        <translation>Clear SQL</translation>
    </message>
    <message>
        <source>Limpar SQL Abaixo</source>
        <translation>Clear SQL Below</translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation>First:</translation>
    </message>
    <message>
        <source>Registro(s)</source>
        <translation>Record(s)</translation>
    </message>
    <message>
        <source>Pressione F9 para Executar SQL</source>
        <translation>Press F9 to Run SQL</translation>
    </message>
    <message>
        <source>&amp;Editor SQL</source>
        <translation>SQL &amp;Editor</translation>
    </message>
    <message>
        <source>Histórico SQL</source>
        <translation>SQL History</translation>
    </message>
    <message>
        <source>Alterado por (Estação/IP)</source>
        <translation>Changed by (Station/IP)</translation>
    </message>
    <message>
        <source>Data/Hora Histórico</source>
        <translation>History Date/Time</translation>
    </message>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;History</translation>
    </message>
    <message>
        <source>Generating JSON Document...</source>
        <translation>Generating JSON Document...</translation>
    </message>
    <message>
        <source>Confirma Gravar o SQL/Tabela Abaixo?</source>
        <translation>Confirm Saving the SQL/Table Below?</translation>
    </message>
    <message>
        <source>Confirma Cancelar o SQL Abaixo?</source>
        <translation>Confirm Canceling the SQL Below?</translation>
    </message>
    <message>
        <source>Selecione o SQL a ser formatado</source>
        <translation>Select the SQL to be formatted</translation>
    </message>
    <message>
        <source>A formatação de SQL pelo serviço online está desligada. Para usá-la, informe o endereço HTTPS do serviço na configuração %1.</source>
        <translation>SQL formatting by the online service is turned off. To use it, enter the HTTPS address of the service in the setting %1.</translation>
    </message>
    <message>
        <source>O endereço do serviço de formatação de SQL deve começar por https://: </source>
        <translation>The address of the SQL formatting service must start with https://: </translation>
    </message>
    <message>
        <source>O SQL selecionado será enviado para formatação ao serviço %1. Deseja continuar?</source>
        <translation>The selected SQL will be sent for formatting to the service %1. Do you want to continue?</translation>
    </message>
    <message>
        <source>SQL formatado pelo serviço:

%1

Substituir o SQL selecionado por este?</source>
        <translation>SQL formatted by the service:

%1

Replace the selected SQL with this one?</translation>
    </message>
    <message>
        <source>Só é possivel utilizar as opções de conversão de texto com o Status Não Finalizado. Caso queira utilizar essa opção Desmarque o Campo Finalizado na Aba [Tabelas Destino].</source>
        <translation>The text conversion options can only be used with the Not Finished Status. To use this option, Uncheck the Finished Field in the [Destination Tables] Tab.</translation>
    </message>
    <message>
        <source>Selecione somente 2 Registros para fazer o Compare</source>
        <translation>Select only 2 Records to Compare</translation>
    </message>
    <message>
        <source>Deseja incluir os campos da tabela selecionada?</source>
        <translation>Do you want to include the fields of the selected table?</translation>
    </message>
</context>
<context>
    <name>tolvaren::TTableTriggersTab</name>
    <message>
        <source>Não à Script para ser Executado.</source>
        <translation>There is no Script to be Run.</translation>
    </message>
    <message>
        <source>Antes de Converter Base de Dados Origem</source>
        <translation>Before Converting Source Database</translation>
    </message>
    <message>
        <source>Depois de Converter Base de Dados Origem</source>
        <translation>After Converting Source Database</translation>
    </message>
    <message>
        <source>Antes de Converter Base de Dados Destino</source>
        <translation>Before Converting Destination Database</translation>
    </message>
    <message>
        <source>Depois de Converter Base de Dados Destino</source>
        <translation>After Converting Destination Database</translation>
    </message>
    <message>
        <source>Não à suporte para arquivos CSV.</source>
        <translation>There is no support for CSV files.</translation>
    </message>
    <message>
        <source>Não à suporte para arquivos EXCEL.</source>
        <translation>There is no support for EXCEL files.</translation>
    </message>
    <message>
        <source>Não à suporte para arquivos CouchDB.</source>
        <translation>There is no support for CouchDB files.</translation>
    </message>
    <message>
        <source>Não à suporte para arquivos XML.</source>
        <translation>There is no support for XML files.</translation>
    </message>
    <message>
        <source>Não à suporte para arquivos Paradox.</source>
        <translation>There is no support for Paradox files.</translation>
    </message>
    <message>
        <source>Selecione ou Crie Um Gatilho.</source>
        <translation>Select or Create a Trigger.</translation>
    </message>
    <message>
        <source>[Nome Gatilho]</source>
        <translation>[Trigger Name]</translation>
    </message>
    <message>
        <source>Cabeçalho</source>
        <translation>Header</translation>
    </message>
    <message>
        <source>Esconder/Mostrar Cabeçalho Gatilho</source>
        <translation>Hide/Show Trigger Header</translation>
    </message>
    <message>
        <source>Gravar</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Gravar Gatilho (Ctrl+Alt+C)</source>
        <translation>Save Trigger (Ctrl+Alt+C)</translation>
    </message>
    <message>
        <source>Executar</source>
        <translation>Run</translation>
    </message>
    <message>
        <source>Executar Gatilho (F9)</source>
        <translation>Run Trigger (F9)</translation>
    </message>
    <message>
        <source>Parar</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Parar Execução</source>
        <translation>Stop Execution</translation>
    </message>
    <message>
        <source>Inativar Gatilho Após Executa-lo?</source>
        <translation>Deactivate Trigger After Running It?</translation>
    </message>
    <message>
        <source>Após executar o gatilho o sistema irá desativa-lo automáticamente. Para que o 
mesmo fique inativo e não seja executado em uma segunda execução.</source>
        <translation>After running the trigger the system will deactivate it automatically, so that 
it stays inactive and is not run again in a second execution.</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Executar Gatilho por Registro?</source>
        <translation>Run Trigger per Record?</translation>
    </message>
    <message>
        <source>Nome Gatilho</source>
        <translation>Trigger Name</translation>
    </message>
    <message>
        <source>Nome Tabela</source>
        <translation>Table Name</translation>
    </message>
    <message>
        <source>Posição</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Cód. Gatilho</source>
        <translation>Trigger Code</translation>
    </message>
    <message>
        <source>Pressione F9 para Executar Script</source>
        <translation>Press F9 to Run Script</translation>
    </message>
    <message>
        <source>Só é possivel Criar Gatilhos com Status de Não Finalizado. Caso queira criar um gatilho. Desmarque o Campo Finalizado na Aba [Tabelas Destino].</source>
        <translation>Triggers can only be Created with the Not Finished Status. To create a trigger, Uncheck the Finished Field in the [Destination Tables] Tab.</translation>
    </message>
    <message>
        <source>Aguarde Carregando Dados Gatilho...</source>
        <translation>Please Wait, Loading Trigger Data...</translation>
    </message>
    <message>
        <source>Atenção Informe o Nome do Gatilho.</source>
        <translation>Attention: Enter the Trigger Name.</translation>
    </message>
    <message>
        <source>Comitar Gatilho: [%1]?</source>
        <translation>Commit Trigger: [%1]?</translation>
    </message>
    <message>
        <source>Atenção Selecione uma Tabela para Inserir um novo Gatilho.</source>
        <translation>Attention: Select a Table to Insert a new Trigger.</translation>
    </message>
    <message>
        <source>Novo Gatilho</source>
        <translation>New Trigger</translation>
    </message>
    <message>
        <source>Informe o Nome do Novo Gatilho.</source>
        <translation>Enter the Name of the New Trigger.</translation>
    </message>
    <message>
        <source>Gatilho:</source>
        <translation>Trigger:</translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir o Gatilho: (%1)?</source>
        <translation>Do You Really Want to Delete the Trigger: (%1)?</translation>
    </message>
    <message>
        <source>Gatilhos Ativados com sucesso.</source>
        <translation>Triggers Activated successfully.</translation>
    </message>
    <message>
        <source>Gatilhos Inativados com sucesso.</source>
        <translation>Triggers Deactivated successfully.</translation>
    </message>
    <message>
        <source>Atenção Gatilho Inativo. Não é possivel executa-lo.</source>
        <translation>Attention: Inactive Trigger. It cannot be run.</translation>
    </message>
    <message>
        <source>Não é possivel executar gatilhos por registro.</source>
        <translation>Triggers per record cannot be run.</translation>
    </message>
    <message>
        <source>Confirma a Execução do Gatilho?</source>
        <translation>Confirm the Trigger Execution?</translation>
    </message>
</context>
<context>
    <name>tolvaren::TTargetDdlCommands</name>
    <message>
        <source>Selecione uma Tabela para ser Criada. Selecione em (Tabelas Base de Origem).</source>
        <translation>Select a Table to be Created. Select it in (Source Base Tables).</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para criar as Foreign Key.</source>
        <translation>Select a Table to create the Foreign Keys.</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para criar os Indices/Uniques.</source>
        <translation>Select a Table to create the Indexes/Uniques.</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para criar os Auto Incremento.</source>
        <translation>Select a Table to create the Auto Increments.</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para criar os Comentários.</source>
        <translation>Select a Table to create the Comments.</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para ser Removido os Indices/Uniques. Selecione em (Tabelas Base de Destino).</source>
        <translation>Select a Table to have its Indexes/Uniques Removed. Select it in (Destination Base Tables).</translation>
    </message>
    <message>
        <source>Deseja Realmente Remover o(s) Indices/Uniques das Tabela(s) Selecionada(s)?</source>
        <translation>Do You Really Want to Remove the Indexes/Uniques of the Selected Table(s)?</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para ser Removida. Selecione em (Tabelas Base de Destino).</source>
        <translation>Select a Table to be Removed. Select it in (Destination Base Tables).</translation>
    </message>
    <message>
        <source>Deseja Realmente Remover a(s) Tabela(s) Selecionada(s)?</source>
        <translation>Do You Really Want to Remove the Selected Table(s)?</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para ser Removida a(s) Foreign Key. Selecione em (Tabelas Base de Destino).</source>
        <translation>Select a Table to have its Foreign Keys Removed. Select it in (Destination Base Tables).</translation>
    </message>
    <message>
        <source>Deseja Realmente Remover a(s) Foreign Key das Tabela(s) Selecionada(s)?</source>
        <translation>Do You Really Want to Remove the Foreign Keys of the Selected Table(s)?</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para ser Excluído os Dados. Selecione em (Tabelas Base de Destino).</source>
        <translation>Select a Table to have its Data Deleted. Select it in (Destination Base Tables).</translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir os Dados da(s) Tabela(s) Selecionada(s)?</source>
        <translation>Do You Really Want to Delete the Data of the Selected Table(s)?</translation>
    </message>
    <message>
        <source>Selecione uma tabela para ser Ativada as Triggers. Selecione em (Tabelas Base de Destino).</source>
        <translation>Select a table to have its Triggers Enabled. Select it in (Destination Base Tables).</translation>
    </message>
    <message>
        <source>Atenção deseja Ativar as triggers das tabelas selecionadas?</source>
        <translation>Attention: do you want to Enable the triggers of the selected tables?</translation>
    </message>
    <message>
        <source>Selecione uma tabela para ser Desativada as Triggers. Selecione em (Tabelas Base de Destino).</source>
        <translation>Select a table to have its Triggers Disabled. Select it in (Destination Base Tables).</translation>
    </message>
    <message>
        <source>Atenção deseja Desativar as triggers das tabelas selecionadas?</source>
        <translation>Attention: do you want to Disable the triggers of the selected tables?</translation>
    </message>
    <message>
        <source>Selecione uma tabela para ser Ativada as Foreign Key. Selecione em (Tabelas Base de Destino).</source>
        <translation>Select a table to have its Foreign Keys Enabled. Select it in (Destination Base Tables).</translation>
    </message>
    <message>
        <source>Atenção deseja Ativar as Foreign Key das tabelas selecionadas?</source>
        <translation>Attention: do you want to Enable the Foreign Keys of the selected tables?</translation>
    </message>
    <message>
        <source>Selecione uma tabela para ser Desativada as Foreign Key. Selecione em (Tabelas Base de Destino).</source>
        <translation>Select a table to have its Foreign Keys Disabled. Select it in (Destination Base Tables).</translation>
    </message>
    <message>
        <source>Atenção deseja Desativar as Foreign Key das tabelas selecionadas?</source>
        <translation>Attention: do you want to Disable the Foreign Keys of the selected tables?</translation>
    </message>
    <message>
        <source>Crear sólo tablas con datos?</source>
        <translation>Create only tables with data?</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>Scripts</translation>
    </message>
    <message>
        <source>Ocorrências</source>
        <translation>Occurrences</translation>
    </message>
    <message>
        <source>Selecione pelo menos uma Tabela para Substituir os Tipos de Campos.</source>
        <translation>Select at least one Table to Replace the Field Types.</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para Excluir os Dados.</source>
        <translation>Select a Table to Delete the Data.</translation>
    </message>
    <message>
        <source>Deseja Realmente Remover(Limpar) os Dados da Tabela: [%1]?</source>
        <translation>Do You Really Want to Remove(Clear) the Data of the Table: [%1]?</translation>
    </message>
    <message>
        <source>Tabela: </source>
        <translation>Table: </translation>
    </message>
    <message>
        <source>Confirma Transação?</source>
        <translation>Confirm Transaction?</translation>
    </message>
    <message>
        <source>Transação Abortada.</source>
        <translation>Transaction Aborted.</translation>
    </message>
    <message>
        <source>Transação Confirmada.</source>
        <translation>Transaction Committed.</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para Remover as Configurações.</source>
        <translation>Select a Table to Remove the Settings.</translation>
    </message>
    <message>
        <source>Deseja Realmente Limpar as Configurações de Campos das Tabelas Selecionadas?</source>
        <translation>Do You Really Want to Clear the Field Settings of the Selected Tables?</translation>
    </message>
    <message>
        <source>Configurações Removidas Com Sucesso.</source>
        <translation>Settings Removed Successfully.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAnotacoesTabelas</name>
    <message>
        <source>Anotações Tabela</source>
        <translation>Annotations</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Anotações Tabela (%1)</source>
        <translation>Annotations (%1)</translation>
    </message>
    <message>
        <source>Visualizando Anotações</source>
        <translation>Viewing Annotations</translation>
    </message>
    <message>
        <source>Visualizando Tempo Decorrido Conversões</source>
        <translation>Viewing Elapsed Time of Conversions</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte erro ao Atualizar Anotações:</source>
        <translation>The Following error occurred while Updating Annotations:</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxOcorrencia</name>
    <message>
        <source>Ocorrências</source>
        <translation>Occurrences</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Salvar Logs para Arquivo (.txt)</source>
        <translation>Save Logs to File (.txt)</translation>
    </message>
    <message>
        <source>Selecionar Tudo</source>
        <translation>Select all</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Salvar Logs</source>
        <translation>Save Logs</translation>
    </message>
    <message>
        <source>Arquito Texto(*.txt)</source>
        <translation>Text File(*.txt)</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>Salvo com sucesso.</source>
        <translation>Saved successfully.</translation>
    </message>
    <message>
        <source>Atenção só é permitido fechar o log após o termino do processo.</source>
        <translation>Attention: the log can only be closed after the process ends.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxShowFieldsTarget</name>
    <message>
        <source>Não há informações Disponíveis no Dicionário de Dados.</source>
        <translation>There is no Information Available in the Data Dictionary.</translation>
    </message>
    <message>
        <source>Campos Destino</source>
        <translation>Destination Fields</translation>
    </message>
    <message>
        <source>Dicionário Campo: (%1): </source>
        <translation>Field Dictionary: (%1): </translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxSubstTipoCampo</name>
    <message>
        <source>Substituir Tipos de Campos Tabelas Selecionadas</source>
        <translation>Replace Field Types Selected Tables</translation>
    </message>
    <message>
        <source>Opções</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Case Sensitive?</source>
        <translation>Case Sensitive?</translation>
    </message>
    <message>
        <source>&amp;Substituir</source>
        <translation>&amp;Replace</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Tipo de Campo à Procurar:</source>
        <translation>Field Type to Find:</translation>
    </message>
    <message>
        <source>Tipo de Campo à Substituir:</source>
        <translation>Field Type to Replace With:</translation>
    </message>
    <message>
        <source>Atenção Informe o Tipo de Campo à Procurar.</source>
        <translation>Attention: Enter the Field Type to Find.</translation>
    </message>
    <message>
        <source>Atenção Informe o Tipo de Campo à Substituir.</source>
        <translation>Attention: Enter the Field Type to Replace With.</translation>
    </message>
    <message>
        <source>Deseja Substituir todos os tipos de campos de &quot;%1&quot; para &quot;%2&quot;. <byte value="xd"/>
Confirma a alteração para todas as tabelas selecionadas?</source>
        <translation>Do you want to Replace all field types &quot;%1&quot; with &quot;%2&quot;. <byte value="xd"/>
Confirm the change for all selected tables?</translation>
    </message>
    <message>
        <source>Ocorreu o seguinte erro ao trocar tipos de campos: </source>
        <translation>The following error occurred while replacing field types: </translation>
    </message>
    <message>
        <source>Tipos de Campos Substituídos Com Sucesso.</source>
        <translation>Field Types Replaced Successfully.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCadValidacoes</name>
    <message>
        <source>Validações</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Código</source>
        <translation type="unfinished">Code</translation>
    </message>
    <message>
        <source>Validação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Descrição Ocorrência:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Tipo Conexão:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Origem</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Destino</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe em qual base de dados será realizado a consulta. </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Poderá ser na base de dados de origem ou destino.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Executar SQL</source>
        <translation type="unfinished">Run SQL</translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation type="unfinished">First:</translation>
    </message>
    <message>
        <source>Registros:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limpar SQL</source>
        <translation type="unfinished">Clear SQL</translation>
    </message>
    <message>
        <source>&amp;Validação</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Geral</source>
        <translation type="unfinished">General</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe a Descrição da Ocorrência.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Informe o SQL para ser Gerado a Ocorrência.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCfgArqCSV</name>
    <message>
        <source>Deliminitador</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Simbolo Decimal</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>CharacterSet</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>MaxScanRows</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configuração Arquivo</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Define Primeira Linha do Arquivo como Nome da Coluna?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Especifica o carácter delimitador personalizado a ser usado para separar as colunas. (O delimitador não pode ser especificado no formato hexadecimal ou decimal.)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Pode ser definido como qualquer caractere único que é usado para separar o inteiro da parte fracionária de um número.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ANSI ou OEM . OEM especifica um conjunto de caracteres não-ANSI. O padrão é OEM, se o formato do item selecionado na Tables lista não tenha sido previamente definidos por  esta caixa de diálogo.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Use o MaxScanRows para indicar quantas linhas devem ser verificados para determinar os tipos de coluna. Se você definir MaxScanRows a 0, o arquivo inteiro é digitalizado.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Help?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Clique aqui e Acesse a documentação da Microsoft?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Resetar Configurações</source>
        <translation type="unfinished">Reset Settings</translation>
    </message>
    <message>
        <source>Esta opção irá setar as configurações iniciais.</source>
        <translation type="unfinished">This option will restore the initial settings.</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished">&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation type="unfinished">&amp;Close</translation>
    </message>
    <message>
        <source>Configurações Salvas Com Sucesso.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Configurações do Arquivo resetadas com Sucesso.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmConfigTabelas</name>
    <message>
        <source>Configurações Tabela</source>
        <translation>Table Settings</translation>
    </message>
    <message>
        <source>Recriar Estrutura Tabela?</source>
        <translation>Recreate Table Structure?</translation>
    </message>
    <message>
        <source>Criar Chave Primária?</source>
        <translation>Create Primary Key?</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Atributo</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Selecionar Nenhum</source>
        <translation>Select None</translation>
    </message>
    <message>
        <source>Substituir Tipos de Campos</source>
        <translation>Replace Field Types</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Resetar Configurações</source>
        <translation>Reset Settings</translation>
    </message>
    <message>
        <source>  Configurações Tabela %1  </source>
        <translation>  Table Settings %1  </translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte erro ao Gravar Configurações: </source>
        <translation>The Following error occurred while Saving Settings: </translation>
    </message>
    <message>
        <source>Configurações Gravadas com Sucesso.</source>
        <translation>Settings Saved Successfully.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFrameGetSetSelTablesConv</name>
    <message>
        <source>Tabelas Base de Destino</source>
        <translation>Destination Base Tables</translation>
    </message>
    <message>
        <source>Aguarde Consultando Tabelas...</source>
        <translation>Wait, querying tables...</translation>
    </message>
    <message>
        <source>Tabelas Base de Origem:</source>
        <translation>Source Base Tables:</translation>
    </message>
    <message>
        <source>Clique com o Botão Direito do Mouse na Grid abaixo para verificar as opções disponíveis.</source>
        <translation>Right-Click the Grid below to check the available options.</translation>
    </message>
    <message>
        <source>Executar Gatilhos por Registro</source>
        <translation>Run Triggers per Record</translation>
    </message>
    <message>
        <source>Gatilhos Base de Dados</source>
        <translation>Database Triggers</translation>
    </message>
    <message>
        <source>Comitar SQL</source>
        <translation>Commit SQL</translation>
    </message>
    <message>
        <source>Cancel. SQL</source>
        <translation>Cancel SQL</translation>
    </message>
    <message>
        <source>Limpar SQL</source>
        <translation>Clear SQL</translation>
    </message>
    <message>
        <source>&amp;1 - Tabelas Destino</source>
        <translation>&amp;1 - Destination Tables</translation>
    </message>
    <message>
        <source>&amp;2 - SQL/Tabela Origem</source>
        <translation>&amp;2 - SQL/Source Table</translation>
    </message>
    <message>
        <source>&amp;3 - Mapeamento de Campos</source>
        <translation>&amp;3 - Field Mapping</translation>
    </message>
    <message>
        <source>&amp;4 - Gatilhos</source>
        <translation>&amp;4 - Triggers</translation>
    </message>
    <message>
        <source>&amp;5 - Condição Limpar Dados Tabela Destino</source>
        <translation>&amp;5 - Condition to Clear Destination Table Data</translation>
    </message>
    <message>
        <source>&amp;Atualizar</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>&amp;Contar Registros</source>
        <translation>&amp;Count Records</translation>
    </message>
    <message>
        <source>Criar &amp;Tabelas</source>
        <translation>Create &amp;Tables</translation>
    </message>
    <message>
        <source> Re&amp;lac. Tabelas</source>
        <translation> &amp;Link Tables</translation>
    </message>
    <message>
        <source>&amp;Executar Scripts</source>
        <translation>&amp;Run Scripts</translation>
    </message>
    <message>
        <source>&amp;Manutenção Var.</source>
        <translation>&amp;Var. Maintenance</translation>
    </message>
    <message>
        <source>&amp;SQL Editor</source>
        <translation>&amp;SQL Editor</translation>
    </message>
    <message>
        <source>Selecionar Todas</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Selecionar Nenhum</source>
        <translation>Select None</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invert Selection</translation>
    </message>
    <message>
        <source>Remover Tabela</source>
        <translation>Remove Table</translation>
    </message>
    <message>
        <source>Remover Todas Tabelas a Serem Migradas</source>
        <translation>Remove All Tables to Be Migrated</translation>
    </message>
    <message>
        <source>Checar Anotações</source>
        <translation>Check Annotations</translation>
    </message>
    <message>
        <source>Visualizar/Imprimir Todas Anotações</source>
        <translation>View/Print All Annotations</translation>
    </message>
    <message>
        <source>Retornar Tempo Decorrido Conversão Tabela Atual</source>
        <translation>Show Elapsed Conversion Time of Current Table</translation>
    </message>
    <message>
        <source>Visualizar/Imprimir Todos Tempos Decorridos Tabelas</source>
        <translation>View/Print All Elapsed Times of Tables</translation>
    </message>
    <message>
        <source>Copiar Tabela para Conversão...</source>
        <translation>Copy Table to Conversion...</translation>
    </message>
    <message>
        <source>Clonar Tabela</source>
        <translation>Clone Table</translation>
    </message>
    <message>
        <source>Criar Validações Geral</source>
        <translation>Create General Validations</translation>
    </message>
    <message>
        <source>Dicionário de Dados</source>
        <translation>Data Dictionary</translation>
    </message>
    <message>
        <source>Visualizar Dados Tabela</source>
        <translation>View Table Data</translation>
    </message>
    <message>
        <source>Variáveis</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>&amp;Variáveis de Entrada</source>
        <translation>&amp;Input Variables</translation>
    </message>
    <message>
        <source>&amp;Configurar Váriaveis para Form</source>
        <translation>&amp;Configure Variables for Form</translation>
    </message>
    <message>
        <source>&amp;Manutenção Variáveis - Configurações Iniciais</source>
        <translation>Variables &amp;Maintenance - Initial Settings</translation>
    </message>
    <message>
        <source>Excluir Dados Tabela(s) Selecionada(s) (Delete From Table)</source>
        <translation>Delete Data of Selected Table(s) (Delete From Table)</translation>
    </message>
    <message>
        <source>Visualizar Diagrama</source>
        <translation>View Diagram</translation>
    </message>
    <message>
        <source>View Logs</source>
        <translation>View Logs</translation>
    </message>
    <message>
        <source>De/Para</source>
        <translation>From/To</translation>
    </message>
    <message>
        <source>Manutenção</source>
        <translation>Maintenance</translation>
    </message>
    <message>
        <source>Configuração</source>
        <translation>Configuration</translation>
    </message>
    <message>
        <source>Ações</source>
        <translation>Actions</translation>
    </message>
    <message>
        <source>Triggers</source>
        <translation>Triggers</translation>
    </message>
    <message>
        <source>Ativar Trigger Tabela Selecionada (Enable)</source>
        <translation>Enable Trigger of Selected Table (Enable)</translation>
    </message>
    <message>
        <source>Desativar Tabela Selecionada Trigger (Disable)</source>
        <translation>Disable Trigger of Selected Table (Disable)</translation>
    </message>
    <message>
        <source>Ativar Todas as Triggers Tabelas Listabem (Enable)</source>
        <translation>Enable All Triggers of Listed Tables (Enable)</translation>
    </message>
    <message>
        <source>Desativar Todas as Triggers Tabelas Listabem (Disable)</source>
        <translation>Disable All Triggers of Listed Tables (Disable)</translation>
    </message>
    <message>
        <source>Identity Insert</source>
        <translation>Identity Insert</translation>
    </message>
    <message>
        <source>Marcar Todas Identity Insert Para (Inativar) Antes de Converter</source>
        <translation>Mark All Identity Insert to (Deactivate) Before Converting</translation>
    </message>
    <message>
        <source>Desmarcar Todas Identity Insert Para (Inativar) Antes de Converter</source>
        <translation>Unmark All Identity Insert to (Deactivate) Before Converting</translation>
    </message>
    <message>
        <source>Foreign Key</source>
        <translation>Foreign Key</translation>
    </message>
    <message>
        <source>Marcar Todas Foreign Key Para (Inativar) Antes de Converter</source>
        <translation>Mark All Foreign Keys to (Deactivate) Before Converting</translation>
    </message>
    <message>
        <source>Desmarcar Todas Primary Key Para (Inativar) Antes de Converter</source>
        <translation>Unmark All Primary Keys to (Deactivate) Before Converting</translation>
    </message>
    <message>
        <source>Localizar Tabela</source>
        <translation>Find Table</translation>
    </message>
    <message>
        <source>Selecionar Todas Tabelas</source>
        <translation>Select All Tables</translation>
    </message>
    <message>
        <source>Configurar Campos Tabela Selecionada</source>
        <translation>Configure Fields of Selected Table</translation>
    </message>
    <message>
        <source>Substituir Tipos de Campos Tabelas Selecionadas</source>
        <translation>Replace Field Types Selected Tables</translation>
    </message>
    <message>
        <source>Limpar Configurações Tabela Selecionada</source>
        <translation>Clear Settings of Selected Table</translation>
    </message>
    <message>
        <source>Configurar Arquivo CSV</source>
        <translation>Configure CSV File</translation>
    </message>
    <message>
        <source>Copiar (DDL Create Table) Tabela(s) Selecionada(s)(Destino)</source>
        <translation>Copy (DDL Create Table) Selected Table(s)(Destination)</translation>
    </message>
    <message>
        <source>Criar Indices/Uniques Tabela(s) Selecionada(s)(Destino)</source>
        <translation>Create Indexes/Uniques of Selected Table(s)(Destination)</translation>
    </message>
    <message>
        <source>Copiar (DDL Create Index/Unique) Tabela(s) Selecionada(s)</source>
        <translation>Copy (DDL Create Index/Unique) Selected Table(s)</translation>
    </message>
    <message>
        <source>Criar Foreign Key Tabela(s) Selecionada(s) (Destino)</source>
        <translation>Create Foreign Keys of Selected Table(s) (Destination)</translation>
    </message>
    <message>
        <source>Copiar (DDL Create Foreign Key) Tabela(s) Seleciona(s)</source>
        <translation>Copy (DDL Create Foreign Key) Selected Table(s)</translation>
    </message>
    <message>
        <source>Criar Auto Incremento Tabela(s) Selecionada(s)(Destino)</source>
        <translation>Create Auto Increment of Selected Table(s)(Destination)</translation>
    </message>
    <message>
        <source>Copiar (DDL Create Auto Incremento) Tabela(s) Seleciona(s)</source>
        <translation>Copy (DDL Create Auto Increment) Selected Table(s)</translation>
    </message>
    <message>
        <source>Criar Comentários Tabela(s)/campo(s) Tabelas Selecionadas</source>
        <translation>Create Table(s)/Field(s) Comments of Selected Tables</translation>
    </message>
    <message>
        <source>Copiar (DDL Comments) Tabela(s) Selecionada(s)</source>
        <translation>Copy (DDL Comments) Selected Table(s)</translation>
    </message>
    <message>
        <source>Exportar Dicionário de Dados para HTML Tabela(s) Selecinada(s)</source>
        <translation>Export Data Dictionary to HTML of Selected Table(s)</translation>
    </message>
    <message>
        <source>Comparar Total de Registros com a Origem</source>
        <translation>Compare Record Totals with the Source</translation>
    </message>
    <message>
        <source>Criar Tabela de SQL</source>
        <translation>Create SQL Table</translation>
    </message>
    <message>
        <source>Remover Tabela(s) Selecionada(s) (Drop Table)</source>
        <translation>Remove Selected Table(s) (Drop Table)</translation>
    </message>
    <message>
        <source>Remover Foreign Key Tabela(s) Selecionada(s) (Drop Constraint)</source>
        <translation>Remove Foreign Keys of Selected Table(s) (Drop Constraint)</translation>
    </message>
    <message>
        <source>Remover Indices/Uniques Tabela(s) Selecionadas (Drop Index/Unique)</source>
        <translation>Remove Indexes/Uniques of Selected Table(s) (Drop Index/Unique)</translation>
    </message>
    <message>
        <source>Excluir Dados Tabela(s) Selecionada(s) (Delete From)</source>
        <translation>Delete Data of Selected Table(s) (Delete From)</translation>
    </message>
    <message>
        <source>Excluir Dados Tabela(s) Selecionada(s) (Truncate Table)</source>
        <translation>Delete Data of Selected Table(s) (Truncate Table)</translation>
    </message>
    <message>
        <source>Ativar Trigger Tabela(s) Selecionada(s) (Enable)</source>
        <translation>Enable Trigger of Selected Table(s) (Enable)</translation>
    </message>
    <message>
        <source>Desativar Trigger Tabela(s) Selecionada(s) (Disable)</source>
        <translation>Disable Trigger of Selected Table(s) (Disable)</translation>
    </message>
    <message>
        <source>Ativar Foreign Key Tabela(s) Selecionada(s) (Enable)</source>
        <translation>Enable Foreign Keys of Selected Table(s) (Enable)</translation>
    </message>
    <message>
        <source>Desativar Foreign Key Tabela(s) Selecionada(s) (Disable)</source>
        <translation>Disable Foreign Keys of Selected Table(s) (Disable)</translation>
    </message>
    <message>
        <source>Executar SQL</source>
        <translation>Run SQL</translation>
    </message>
    <message>
        <source>Gravar SQL</source>
        <translation>Save SQL</translation>
    </message>
    <message>
        <source>Formatar SQL</source>
        <translation>Format SQL</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Substituir</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Variáveis de Entrada</source>
        <translation>Input Variables</translation>
    </message>
    <message>
        <source>Mostrar Campos Tabela Destino</source>
        <translation>Show Destination Table Fields</translation>
    </message>
    <message>
        <source>Converte Caracter</source>
        <translation>Convert Case</translation>
    </message>
    <message>
        <source>Converte para UpperCase</source>
        <translation>Convert to UpperCase</translation>
    </message>
    <message>
        <source>Converte para LowerCase</source>
        <translation>Convert to LowerCase</translation>
    </message>
    <message>
        <source>Converte NameCase </source>
        <translation>Convert to NameCase </translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Selecionar Mapeados</source>
        <translation>Select Mapped</translation>
    </message>
    <message>
        <source>Selecionar Variável para campo &quot;Valor Default&quot;</source>
        <translation>Select Variable for &quot;Default Value&quot; field</translation>
    </message>
    <message>
        <source>Code Implementation</source>
        <translation>Code Implementation</translation>
    </message>
    <message>
        <source>Compare SQL</source>
        <translation>Compare SQL</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Help</translation>
    </message>
    <message>
        <source>Copy JSON Clipboard</source>
        <translation>Copy JSON Clipboard</translation>
    </message>
    <message>
        <source>Novo Gatilho</source>
        <translation>New Trigger</translation>
    </message>
    <message>
        <source>Remover Gatilho</source>
        <translation>Remove Trigger</translation>
    </message>
    <message>
        <source>Marcar Gatilho</source>
        <translation>Mark Trigger</translation>
    </message>
    <message>
        <source>Ativar Gatilho</source>
        <translation>Activate Trigger</translation>
    </message>
    <message>
        <source>Inativar Gatilho</source>
        <translation>Deactivate Trigger</translation>
    </message>
    <message>
        <source>Ativar Todos Gatilhos</source>
        <translation>Activate All Triggers</translation>
    </message>
    <message>
        <source>Inativar Todos Gatilhos</source>
        <translation>Deactivate All Triggers</translation>
    </message>
    <message>
        <source>Duplicar Gatilho</source>
        <translation>Duplicate Trigger</translation>
    </message>
    <message>
        <source>Executar Gatilho</source>
        <translation>Run Trigger</translation>
    </message>
    <message>
        <source>Compilar Gatilho</source>
        <translation>Compile Trigger</translation>
    </message>
    <message>
        <source>Executar Script</source>
        <translation>Run Script</translation>
    </message>
    <message>
        <source>Visualizar dados tabela</source>
        <translation>View table data</translation>
    </message>
    <message>
        <source>Tabela de Destino</source>
        <translation>Destination Table</translation>
    </message>
    <message>
        <source>Ordem de Conversão</source>
        <translation>Conversion Order</translation>
    </message>
    <message>
        <source>Tipo Execução</source>
        <translation>Execution Type</translation>
    </message>
    <message>
        <source>Finalizado?</source>
        <translation>Finished?</translation>
    </message>
    <message>
        <source>Desativar Seq?</source>
        <translation>Disable Seq?</translation>
    </message>
    <message>
        <source>Desativar FK?</source>
        <translation>Disable FK?</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Application error occurred: </translation>
    </message>
    <message>
        <source>Obrigatório informar a tabela de destino. Processo Abortado.</source>
        <translation>The destination table is required. Process Aborted.</translation>
    </message>
    <message>
        <source>Confirma Gravar o SQL/Tabela Abaixo?</source>
        <translation>Confirm Saving the SQL/Table Below?</translation>
    </message>
    <message>
        <source>Aguarde Atualizando...</source>
        <translation>Please Wait, Updating...</translation>
    </message>
    <message>
        <source>Não à De/Para para a tabela selecionada.</source>
        <translation>There is no From/To for the selected table.</translation>
    </message>
    <message>
        <source>Trabalhando Tabela: (%1)</source>
        <translation>Working Table: (%1)</translation>
    </message>
    <message>
        <source>Não à Dados Disponível para Visualização das Anotações.</source>
        <translation>There is no Data Available to View the Annotations.</translation>
    </message>
    <message>
        <source>Não à Dados Disponível para Visualização do Tempo Decorrido.</source>
        <translation>There is no Data Available to View the Elapsed Time.</translation>
    </message>
    <message>
        <source>Não há dados para ser Excluído.</source>
        <translation>There is no data to be Deleted.</translation>
    </message>
    <message>
        <source>Atenção não pode-se excluir uma tabela com o Status de &quot;Finalizado&quot; marcado. Desmarque a opção e repita a operação.</source>
        <translation>Attention: a table with the &quot;Finished&quot; Status checked cannot be deleted. Uncheck the option and repeat the operation.</translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir a Conversão da Tabela: [%1]?</source>
        <translation>Do You Really Want to Delete the Conversion of the Table: [%1]?</translation>
    </message>
    <message>
        <source>Atenção existem configurações de De/Para para a tabela selecionada. Deseja realmente excluir a tabela selecionada?</source>
        <translation>Attention: there are From/To settings for the selected table. Do you really want to delete the selected table?</translation>
    </message>
    <message>
        <source>Atenção não pode-se excluir as tabelas com o Status de &quot;Finalizado&quot; marcado. Desmarque a opção e repita a operação.</source>
        <translation>Attention: tables with the &quot;Finished&quot; Status checked cannot be deleted. Uncheck the option and repeat the operation.</translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir Todas Tabelas a Serem Migradas?</source>
        <translation>Do You Really Want to Delete All Tables to Be Migrated?</translation>
    </message>
    <message>
        <source>Atenção existem configurações de De/Para ao prosseguir irá remotor todas as configurações de De/Para e as tabelas. Deseja realmente excluir todas as tabelas.?</source>
        <translation>Attention: there are From/To settings; continuing will remove all From/To settings and the tables. Do you really want to delete all the tables?</translation>
    </message>
    <message>
        <source>Iniciando Processo...</source>
        <translation>Starting Process...</translation>
    </message>
    <message>
        <source>Removendo %1</source>
        <translation>Removing %1</translation>
    </message>
    <message>
        <source>Processo Executado Com Sucesso.</source>
        <translation>Process Executed Successfully.</translation>
    </message>
    <message>
        <source>Não à Dados Disponível Ser Copiado a Tabela.</source>
        <translation>There is no Data Available to Copy the Table.</translation>
    </message>
    <message>
        <source>Tabela:</source>
        <translation>Table:</translation>
    </message>
    <message>
        <source>Não à Dados Disponível para Consulta.</source>
        <translation>There is no Data Available to Query.</translation>
    </message>
    <message>
        <source>Não à Tempo Registrado para a Tabela Selecionada.</source>
        <translation>There is no Time Recorded for the Selected Table.</translation>
    </message>
    <message>
        <source>O arquivo não foi encontrado na pasta de destino: </source>
        <translation>The file was not found in the destination folder: </translation>
    </message>
    <message>
        <source>Selecione uma Tabela para Configura-la.</source>
        <translation>Select a Table to Configure It.</translation>
    </message>
    <message>
        <source>O arquivo não foi encontrado na pasta de origem: </source>
        <translation>The file was not found in the source folder: </translation>
    </message>
    <message>
        <source>Selecione um Arquivo para Configura-lo.</source>
        <translation>Select a File to Configure It.</translation>
    </message>
    <message>
        <source>Atenção não existem configurações de De/Para para ser realizado a manutenção.</source>
        <translation>Attention: there are no From/To settings to maintain.</translation>
    </message>
    <message>
        <source>Selecione uma tabela de Destino para realizar o De/Para.</source>
        <translation>Select a Destination table to perform the From/To.</translation>
    </message>
    <message>
        <source>Atenção não &quot;2 - SQL/Tabela Origem&quot; informado para a Tabela [%1] selecionada.</source>
        <translation>Attention: no &quot;2 - SQL/Source Table&quot; entered for the selected Table [%1].</translation>
    </message>
    <message>
        <source>Atenção não à campos mapeados na aba &quot;3 - Mapeamento de Campos&quot; para Tabela [%1]. Acesse a opção e mapeie ao menos um campo.</source>
        <translation>Attention: there are no fields mapped in the &quot;3 - Field Mapping&quot; tab for Table [%1]. Open the option and map at least one field.</translation>
    </message>
    <message>
        <source>Ocorrências</source>
        <translation>Occurrences</translation>
    </message>
    <message>
        <source>Deseja Incluir a Tabela Selecionada?</source>
        <translation>Do You Want to Include the Selected Table?</translation>
    </message>
    <message>
        <source>Relacionar Somente Tabelas com Dados?</source>
        <translation>Link Only Tables with Data?</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Attention</translation>
    </message>
    <message>
        <source>Atenção Existem Tabelas Relacionadas. O que deseja fazer?<byte value="xd"/>1 - Refazer. (Irá remover e recriar todos relacionamentos)<byte value="xd"/>2 - Não Relac. (Somente as tabelas não relacionadas)<byte value="xd"/>3 - Cancelar.</source>
        <translation>Attention: There Are Linked Tables. What do you want to do?<byte value="xd"/>1 - Redo. (Removes and recreates all links)<byte value="xd"/>2 - Not Linked. (Only the tables not linked)<byte value="xd"/>3 - Cancel.</translation>
    </message>
    <message>
        <source>1-Refazer</source>
        <translation>1-Redo</translation>
    </message>
    <message>
        <source>2-Não Relac.</source>
        <translation>2-Not Linked</translation>
    </message>
    <message>
        <source>3-Cancelar</source>
        <translation>3-Cancel</translation>
    </message>
    <message>
        <source>1 - Limpar Dados Tabela Destino</source>
        <translation>1 - Clear Destination Table Data</translation>
    </message>
    <message>
        <source>2 - Manter Dados Tabela Destino</source>
        <translation>2 - Keep Destination Table Data</translation>
    </message>
    <message>
        <source>3 - Atualizar ou Inserir Dados Tabela Destino</source>
        <translation>3 - Update or Insert Destination Table Data</translation>
    </message>
    <message>
        <source>4 - Atualizar Dados Tabela Destino</source>
        <translation>4 - Update Destination Table Data</translation>
    </message>
    <message>
        <source>0 - Exportação Arquivo CSV</source>
        <translation>0 - CSV File Export</translation>
    </message>
    <message>
        <source>0 - Exportação Arquivo Excel</source>
        <translation>0 - Excel File Export</translation>
    </message>
    <message>
        <source> dia </source>
        <translation> day </translation>
    </message>
    <message>
        <source> dias </source>
        <translation> days </translation>
    </message>
    <message>
        <source>Data/Hora Inicio......: %1
Data/Hora Término.: %2
Tempo Decorrido....: %3</source>
        <translation>Start Date/Time......: %1
End Date/Time.......: %2
Elapsed Time.........: %3</translation>
    </message>
    <message>
        <source>Selecione uma Tabela.</source>
        <translation>Select a Table.</translation>
    </message>
    <message>
        <source>Selecione as Tabelas para Exportar o Dicionário de Dados.</source>
        <translation>Select the Tables to Export the Data Dictionary.</translation>
    </message>
    <message>
        <source>Limite Excedido de Tabelas Selecionadas.
Dúvidas entre em contato com (%1)
PROCESSO ABORTADO.
%2</source>
        <translation>Selected Tables Limit Exceeded.
For questions contact (%1)
ABORTED PROCESS.
%2</translation>
    </message>
    <message>
        <source>Salvar Dicionário de Dados</source>
        <translation>Save Data Dictionary</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFromToSetting</name>
    <message>
        <source>&amp;SQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>De/Para</source>
        <translation type="unfinished">From/To</translation>
    </message>
    <message>
        <source>Condição De/Para</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmSelConversao</name>
    <message>
        <source>Selecione a Conversão</source>
        <translation>Select Conversion</translation>
    </message>
    <message>
        <source>Cód. Conversão</source>
        <translation>Conversion Code</translation>
    </message>
    <message>
        <source>Conversão</source>
        <translation>Conversion</translation>
    </message>
    <message>
        <source>Marcar Todos</source>
        <translation>Check All</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Uncheck All</translation>
    </message>
    <message>
        <source>&amp;Atualizar</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Atenção Selecione pelo menos uma conversão para copiar a Tabela Selecionada.</source>
        <translation>Attention: Select at least one conversion to copy the Selected Table to.</translation>
    </message>
    <message>
        <source>Deseja Realmente Copiar os Dados da Tabela %1<byte value="xd"/>
para as conversões selecionadas?</source>
        <translation>Do You Really Want to Copy the Data of the Table %1<byte value="xd"/>
to the selected conversions?</translation>
    </message>
    <message>
        <source>Ocorreu o seguinte erro ao Copiar Tabela Erro:  </source>
        <translation>The following error occurred while Copying the Table Error:  </translation>
    </message>
    <message>
        <source>Processo Efetuado com Sucesso.</source>
        <translation>Process Completed Successfully.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmSelSchema</name>
    <message>
        <source>Ocorreu o seguinte erro ao ler os schemas: </source>
        <translation>The following error occurred while reading the schemas: </translation>
    </message>
</context>
</TS>
