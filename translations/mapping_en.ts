<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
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
    <name>tolvaren::TfrmAuxCadVariaveis</name>
    <message>
        <source>Cadastro Variáveis Privadas</source>
        <translation>Private Variable Registration</translation>
    </message>
    <message>
        <source>Cadastro Variáveis Publicas</source>
        <translation>Public Variable Registration</translation>
    </message>
    <message>
        <source>Tipo Valor</source>
        <translation>Value Type</translation>
    </message>
    <message>
        <source>C-Caracter</source>
        <translation>C-Character</translation>
    </message>
    <message>
        <source>N-Número</source>
        <translation>N-Number</translation>
    </message>
    <message>
        <source>I-Integer</source>
        <translation>I-Integer</translation>
    </message>
    <message>
        <source>D-Date</source>
        <translation>D-Date</translation>
    </message>
    <message>
        <source>S-SQL</source>
        <translation>S-SQL</translation>
    </message>
    <message>
        <source>R-Result</source>
        <translation>R-Result</translation>
    </message>
    <message>
        <source>Limpar</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Agora</source>
        <translation>Now</translation>
    </message>
    <message>
        <source>Hoje</source>
        <translation>Today</translation>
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
        <source>Nome Variável:(@)</source>
        <translation>Variable Name:(@)</translation>
    </message>
    <message>
        <source>Descrição:</source>
        <translation>Description:</translation>
    </message>
    <message>
        <source>Informe o Valor da Default da Variável.</source>
        <translation>Enter the Default Value of the Variable.</translation>
    </message>
    <message>
        <source>Já existe a variável [%1]. Os nomes das variáveis não diferenciam maiúsculas de minúsculas.</source>
        <translation>The variable [%1] already exists. Variable names are not case-sensitive.</translation>
    </message>
    <message>
        <source>Variável Inserida com Sucesso.</source>
        <translation>Variable Inserted Successfully.</translation>
    </message>
    <message>
        <source>Variável Alterada com Sucesso.</source>
        <translation>Variable Changed Successfully.</translation>
    </message>
    <message>
        <source>Informe o Nome da Variável.</source>
        <translation>Enter the Variable Name.</translation>
    </message>
    <message>
        <source>Nome Variável Inválida. Não pode conter espaços.</source>
        <translation>Invalid Variable Name. It cannot contain spaces.</translation>
    </message>
    <message>
        <source>Atenção Nome Variável Inválida. Não é Permitido Acentuação ou Caracter especial.</source>
        <translation>Attention Invalid Variable Name. Accents or Special Characters are Not Allowed.</translation>
    </message>
    <message>
        <source>Descrição Variável</source>
        <translation>Variable Description</translation>
    </message>
    <message>
        <source>Valor Variável</source>
        <translation>Variable Value</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxFormVar</name>
    <message>
        <source>Conexão de Origem não disponível para a consulta da variável.</source>
        <translation>Source connection not available for the variable query.</translation>
    </message>
    <message>
        <source>Conexão de Destino não disponível para a consulta da variável.</source>
        <translation>Destination connection not available for the variable query.</translation>
    </message>
    <message>
        <source>Campo de retorno [%1] não encontrado na consulta.</source>
        <translation>Return field [%1] not found in the query.</translation>
    </message>
    <message>
        <source>Configurações Iniciais - Variáveis</source>
        <translation>Initial Settings - Variables</translation>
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
        <source>(*) Campo Obrigatório o Preenchimento</source>
        <translation>(*) Required Field</translation>
    </message>
    <message>
        <source>Aguarde Criando Form...</source>
        <translation>Please Wait Creating Form...</translation>
    </message>
    <message>
        <source>Não à configurações cadastradas para ser exibido no Form.</source>
        <translation>There are no settings registered to be shown in the Form.</translation>
    </message>
    <message>
        <source>Campo [%1] com mais de %2 caracteres.</source>
        <translation>Field [%1] with more than %2 characters.</translation>
    </message>
    <message>
        <source>Campo [%1] com valor fora da lista: %2</source>
        <translation>Field [%1] with a value not in the list: %2</translation>
    </message>
    <message>
        <source>Campo [%1] Obrigatório o Preenchimento.</source>
        <translation>Field [%1] is Required.</translation>
    </message>
    <message>
        <source>Salvo com Sucesso.</source>
        <translation>Saved Successfully.</translation>
    </message>
    <message>
        <source>O(s) Seguinte(s) Campo(s) são Obrigatório(s): 
%1</source>
        <translation>The Following Field(s) are Required: 
%1</translation>
    </message>
    <message>
        <source>Deseja Realmente Cancelar?</source>
        <translation>Do You Really Want to Cancel?</translation>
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
    <message>
        <source>Aguarde Substituindo Tipos de Campos...</source>
        <translation>Please Wait, Replacing Field Types...</translation>
    </message>
    <message>
        <source>Aguarde Consultando Campos das Tabelas...</source>
        <translation>Please Wait, Reading the Tables' Fields...</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCadValidacoes</name>
    <message>
        <source>Validações</source>
        <translation>Validations</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Validação</source>
        <translation>Validation</translation>
    </message>
    <message>
        <source>Descrição Ocorrência:</source>
        <translation>Occurrence Description:</translation>
    </message>
    <message>
        <source>Tipo Conexão:</source>
        <translation>Connection Type:</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Informe em qual base de dados será realizado a consulta. </source>
        <translation>Enter on which database the query will be run. </translation>
    </message>
    <message>
        <source>Poderá ser na base de dados de origem ou destino.</source>
        <translation>It can be the source or the destination database.</translation>
    </message>
    <message>
        <source>Executar SQL</source>
        <translation>Run SQL</translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation>First:</translation>
    </message>
    <message>
        <source>Registros:</source>
        <translation>Records:</translation>
    </message>
    <message>
        <source>Limpar SQL</source>
        <translation>Clear SQL</translation>
    </message>
    <message>
        <source>&amp;Validação</source>
        <translation>&amp;Validation</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Current</translation>
    </message>
    <message>
        <source>Informe a Descrição da Ocorrência.</source>
        <translation>Enter the Occurrence Description.</translation>
    </message>
    <message>
        <source>Informe o SQL para ser Gerado a Ocorrência.</source>
        <translation>Enter the SQL that Generates the Occurrence.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCadVariaveis</name>
    <message>
        <source>Variáveis</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>Criar Nova Variável</source>
        <translation>Create New Variable</translation>
    </message>
    <message>
        <source>Alterar Variável</source>
        <translation>Edit Variable</translation>
    </message>
    <message>
        <source>Excluir Variável</source>
        <translation>Delete Variable</translation>
    </message>
    <message>
        <source>&amp;Selecionar</source>
        <translation>&amp;Select</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Variáveis Públicas</source>
        <translation>Public Variables</translation>
    </message>
    <message>
        <source>Variávies Privadas</source>
        <translation>Private Variables</translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir a Variavel (%1)?</source>
        <translation>Do You Really Want to Delete the Variable (%1)?</translation>
    </message>
    <message>
        <source>Selecione uma variável.</source>
        <translation>Select a variable.</translation>
    </message>
    <message>
        <source>Para Inserir uma Nova Variável Você poderá Pressionar a Tecla (Insert)</source>
        <translation>To Insert a New Variable You can Press the (Insert) Key</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCfgArqCSV</name>
    <message>
        <source>Deliminitador</source>
        <translation>Delimiter</translation>
    </message>
    <message>
        <source>Simbolo Decimal</source>
        <translation>Decimal Symbol</translation>
    </message>
    <message>
        <source>CharacterSet</source>
        <translation>CharacterSet</translation>
    </message>
    <message>
        <source>MaxScanRows</source>
        <translation>MaxScanRows</translation>
    </message>
    <message>
        <source>Configuração Arquivo</source>
        <translation>File Configuration</translation>
    </message>
    <message>
        <source>Define Primeira Linha do Arquivo como Nome da Coluna?</source>
        <translation>Use the First Line of the File as Column Names?</translation>
    </message>
    <message>
        <source>Especifica o carácter delimitador personalizado a ser usado para separar as colunas. (O delimitador não pode ser especificado no formato hexadecimal ou decimal.)</source>
        <translation>Specifies the custom delimiter character used to separate the columns. (The delimiter cannot be given in hexadecimal or decimal form.)</translation>
    </message>
    <message>
        <source>Pode ser definido como qualquer caractere único que é usado para separar o inteiro da parte fracionária de um número.</source>
        <translation>Can be set to any single character that separates the integer from the fractional part of a number.</translation>
    </message>
    <message>
        <source>ANSI ou OEM . OEM especifica um conjunto de caracteres não-ANSI. O padrão é OEM, se o formato do item selecionado na Tables lista não tenha sido previamente definidos por  esta caixa de diálogo.</source>
        <translation>ANSI or OEM. OEM specifies a non-ANSI character set. The default is OEM if the format of the item selected in the Tables list has not been defined before by this dialog box.</translation>
    </message>
    <message>
        <source>Use o MaxScanRows para indicar quantas linhas devem ser verificados para determinar os tipos de coluna. Se você definir MaxScanRows a 0, o arquivo inteiro é digitalizado.</source>
        <translation>Use MaxScanRows to set how many rows are scanned to determine the column types. If you set MaxScanRows to 0, the whole file is scanned.</translation>
    </message>
    <message>
        <source>Help?</source>
        <translation>Help?</translation>
    </message>
    <message>
        <source>Clique aqui e Acesse a documentação da Microsoft?</source>
        <translation>Click here to open the Microsoft documentation?</translation>
    </message>
    <message>
        <source>Resetar Configurações</source>
        <translation>Reset Settings</translation>
    </message>
    <message>
        <source>Esta opção irá setar as configurações iniciais.</source>
        <translation>This option will restore the initial settings.</translation>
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
        <source>Configurações Salvas Com Sucesso.</source>
        <translation>Settings Saved Successfully.</translation>
    </message>
    <message>
        <source>Configurações do Arquivo resetadas com Sucesso.</source>
        <translation>File Settings Reset Successfully.</translation>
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
        <source>Não à Dados Disponível para Visualização do Dicionário de Dados.</source>
        <translation>There is no Data Available to View the Data Dictionary.</translation>
    </message>
    <message>
        <source>Selecione uma Tabela antes de exporta-la.</source>
        <translation>Select a Table before exporting it.</translation>
    </message>
    <message>
        <source>Atenção aguarde o término da contagem de registros para usar esta opção.</source>
        <translation>Attention, wait for the record count to finish to use this option.</translation>
    </message>
    <message>
        <source>Atenção aguarde o término do processo em andamento para usar esta opção.</source>
        <translation>Attention, wait for the running process to finish to use this option.</translation>
    </message>
    <message>
        <source>A conexão CouchDB deste lado não está aberta.</source>
        <translation>The CouchDB connection of this side is not open.</translation>
    </message>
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
    <message>
        <source>Nenhuma das tabelas selecionadas tem Dicionário de Dados preenchido. Preencha-o em &quot;Dicionário de Dados&quot; antes de exportar.</source>
        <translation>None of the selected tables has its Data Dictionary filled in. Fill it in under &quot;Data Dictionary&quot; before exporting.</translation>
    </message>
    <message>
        <source>Tabelas sem Dicionário de Dados preenchido, que não farão parte do arquivo: %1</source>
        <translation>Tables without a filled-in Data Dictionary, left out of the file: %1</translation>
    </message>
    <message>
        <source>Aguarde Atualizando Tabelas... (%1 de %2)</source>
        <translation>Please Wait, Updating Tables... (%1 of %2)</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFromToAll</name>
    <message>
        <source>De/para</source>
        <translation>From/To</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFromToSetting</name>
    <message>
        <source>&amp;SQL</source>
        <translation>&amp;SQL</translation>
    </message>
    <message>
        <source>De/Para</source>
        <translation>From/To</translation>
    </message>
    <message>
        <source>Condição De/Para</source>
        <translation>From/To Condition</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Nome Depara</source>
        <translation>From/To Name</translation>
    </message>
    <message>
        <source>Tabela Destino Depara</source>
        <translation>From/To Destination Table</translation>
    </message>
    <message>
        <source>Campo Destino Depara</source>
        <translation>From/To Destination Field</translation>
    </message>
    <message>
        <source>Tipo Conexão</source>
        <translation>Connection Type</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Testar Depara</source>
        <translation>Test From/To</translation>
    </message>
    <message>
        <source>Nome De/Para</source>
        <translation>From/To Name</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Note</translation>
    </message>
    <message>
        <source>Ativo?</source>
        <translation>Active?</translation>
    </message>
    <message>
        <source>Limpar Caminho Arquivo Depara ao realizar conversão da Tabela?</source>
        <translation>Clear the From/To File Path when the Table is converted?</translation>
    </message>
    <message>
        <source>Tabela Insert De/Para</source>
        <translation>From/To Insert Table</translation>
    </message>
    <message>
        <source>Campo Insert De/Para</source>
        <translation>From/To Insert Field</translation>
    </message>
    <message>
        <source>&amp;1 - Destino</source>
        <translation>&amp;1 - Destination</translation>
    </message>
    <message>
        <source>&amp;2 - Origem</source>
        <translation>&amp;2 - Source</translation>
    </message>
    <message>
        <source>Executar SQL</source>
        <translation>Run SQL</translation>
    </message>
    <message>
        <source>Tipo Conexão De/Para</source>
        <translation>From/To Connection Type</translation>
    </message>
    <message>
        <source>Pressione F9 para Executar SQL</source>
        <translation>Press F9 to Run SQL</translation>
    </message>
    <message>
        <source>Campos De/Para</source>
        <translation>From/To Fields</translation>
    </message>
    <message>
        <source>Campos Retorno De/Para</source>
        <translation>From/To Return Fields</translation>
    </message>
    <message>
        <source>&amp;3 - De/Para</source>
        <translation>&amp;3 - From/To</translation>
    </message>
    <message>
        <source>SQL Origem</source>
        <translation>Source SQL</translation>
    </message>
    <message>
        <source>Tabela Destino</source>
        <translation>Destination Table</translation>
    </message>
    <message>
        <source>Tipo De/Para</source>
        <translation>From/To Type</translation>
    </message>
    <message>
        <source>Campo Calculado: Ex.: SUM(CAMPO1) AS [CAMPO1], COUNT(1)  AS [TOTALREGISTRO]</source>
        <translation>Computed Field: E.g.: SUM(CAMPO1) AS [CAMPO1], COUNT(1)  AS [TOTALREGISTRO]</translation>
    </message>
    <message>
        <source>Tipo Conexão Condicional</source>
        <translation>Conditional Connection Type</translation>
    </message>
    <message>
        <source>Tipo Condicional</source>
        <translation>Conditional Type</translation>
    </message>
    <message>
        <source>Campos Condicional</source>
        <translation>Conditional Fields</translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation>First:</translation>
    </message>
    <message>
        <source>Registros:</source>
        <translation>Records:</translation>
    </message>
    <message>
        <source>Limpar SQL</source>
        <translation>Clear SQL</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: %1</source>
        <translation>The Following Error Occurred: %1</translation>
    </message>
    <message>
        <source>Configuração De/Para - %1</source>
        <translation>Configuration From/To - %1</translation>
    </message>
    <message>
        <source>Informe a observação que será apresentado no campo observação na tela de manutenção de De/Para.</source>
        <translation>Enter the note shown in the note field of the From/To maintenance window.</translation>
    </message>
    <message>
        <source>Ao ativar esta flag o aplicativo irá limpar o caminho do arquivo de De/Para salvo na tela de manutenção De/Para. Só irá limpar o caminho após ser executado com sucesso a conversão da tabela e esta flag estiver marcada.</source>
        <translation>When this flag is on the application clears the path of the From/To file saved in the From/To maintenance window. The path is only cleared after the table has been converted successfully and while this flag is checked.</translation>
    </message>
    <message>
        <source>Marque os campos que irão receber o resultado do De/Para a ser realizado.</source>
        <translation>Check the fields that will receive the result of the From/To.</translation>
    </message>
    <message>
        <source>Informe em qual base de dados será realizado a consulta do De/Para. Poderá ser na base de dados de origem ou destino.</source>
        <translation>Enter on which database the From/To query will be run. It can be the source or the destination database.</translation>
    </message>
    <message>
        <source>Marque os campos que serão utilizados para o De/Para.</source>
        <translation>Check the fields used for the From/To.</translation>
    </message>
    <message>
        <source>Marque os campos que irão retornar a informação do De/Para realizado. Obs: Deverá marcar a mesma quantidade de campos informado na aba  Destino. E deverá ter o mesmo nome do campo da aba destino. Desta forma o aplicativo identificará para qual campo será enviado a informação encontrada.</source>
        <translation>Check the fields that return the information of the From/To. Note: you must check as many fields as on the  Destination tab, with the same names as the fields of the destination tab. This way the application knows to which field the information found is sent.</translation>
    </message>
    <message>
        <source>Informe em qual contexto será realizado o De/Para. Podendo ele ser através de seu SQL de Origem informado na 4° (Quarta) etapa ou a própria tabela de destino selecionada na aba [1 - Destino].</source>
        <translation>Enter the context of the From/To: either the Source SQL given in the 4th (Fourth) step or the destination table chosen on the [1 - Destination] tab.</translation>
    </message>
    <message>
        <source>Marque quais campos serão confrontados com a aba [2 - Origem/Campos De/Para].</source>
        <translation>Check which fields are compared with the [2 - Source/From/To Fields] tab.</translation>
    </message>
    <message>
        <source>Informe em qual base de dados será realizado a condição do De/Para. Poderá ser na base de dados de origem ou destino.</source>
        <translation>Enter on which database the From/To condition will be run. It can be the source or the destination database.</translation>
    </message>
    <message>
        <source>Informe o tipo de condição será realizada.</source>
        <translation>Enter the type of condition to apply.</translation>
    </message>
    <message>
        <source>Marque os campos que serão utilizados para o condicional.</source>
        <translation>Check the fields used for the condition.</translation>
    </message>
    <message>
        <source>Informe o Tipo de Conexão antes de executar o SQL abaixo.</source>
        <translation>Enter the Connection Type before running the SQL below.</translation>
    </message>
    <message>
        <source>Atenção houve alterações de estrutura na configuração do de/para. A Aba do de/para será reconstruida. Deseja Continuar?</source>
        <translation>Attention the structure of the from/to configuration has changed. The from/to tab will be rebuilt. Do you want to continue?</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFromToUser</name>
    <message>
        <source>De/para a ser migrado: %1</source>
        <translation>From/To to be migrated: %1</translation>
    </message>
    <message>
        <source>De/Para</source>
        <translation>From/To</translation>
    </message>
    <message>
        <source>Origem:</source>
        <translation>Source:</translation>
    </message>
    <message>
        <source>Pesquisa:</source>
        <translation>Search:</translation>
    </message>
    <message>
        <source>Retorno:</source>
        <translation>Return:</translation>
    </message>
    <message>
        <source>Campo Destino:</source>
        <translation>Destination Field:</translation>
    </message>
    <message>
        <source>Observação:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>Vincular</source>
        <translation>Link</translation>
    </message>
    <message>
        <source>Vincular Todos</source>
        <translation>Link All</translation>
    </message>
    <message>
        <source>Manter Posição Grid De/Para?</source>
        <translation>Keep From/To Grid Position?</translation>
    </message>
    <message>
        <source>Symbol Concat.</source>
        <translation>Symbol Concat.</translation>
    </message>
    <message>
        <source>Tipo Comparação:</source>
        <translation>Comparison Type:</translation>
    </message>
    <message>
        <source>Igual</source>
        <translation>Equal</translation>
    </message>
    <message>
        <source>Contém</source>
        <translation>Contains</translation>
    </message>
    <message>
        <source>&amp;Automático</source>
        <translation>&amp;Automatic</translation>
    </message>
    <message>
        <source>Salvar De/Para</source>
        <translation>Save From/To</translation>
    </message>
    <message>
        <source>Carregar De/Para</source>
        <translation>Load From/To</translation>
    </message>
    <message>
        <source>&amp;Carregar Último De/Para Salvo</source>
        <translation>&amp;Load Last Saved From/To</translation>
    </message>
    <message>
        <source>&amp;Selecionar um De/Para Salvo</source>
        <translation>&amp;Select a Saved From/To</translation>
    </message>
    <message>
        <source>Deseja realmente vincular o Retorno [&quot;%1&quot;] para todos os registros não realizado o de/para. De acordo com o filtro realizado na grid?</source>
        <translation>Do you really want to link the Return [&quot;%1&quot;] to every record without a from/to, following the filter of the grid?</translation>
    </message>
    <message>
        <source>Limpar Pesquisa</source>
        <translation>Clear Search</translation>
    </message>
    <message>
        <source>Vincular Valor Destino</source>
        <translation>Link Destination Value</translation>
    </message>
    <message>
        <source>Atualizar dados Grid</source>
        <translation>Refresh Grid data</translation>
    </message>
    <message>
        <source>&amp;Limpar Dados Mapeado Registro(s) Selecionado(s)</source>
        <translation>&amp;Clear Mapped Data of Selected Record(s)</translation>
    </message>
    <message>
        <source>Deseja realmente limpar os registro(s) selecionado(s)?</source>
        <translation>Do you really want to clear the selected record(s)?</translation>
    </message>
    <message>
        <source>&amp;Habilitar MultiSelect Grid</source>
        <translation>&amp;Enable MultiSelect Grid</translation>
    </message>
    <message>
        <source>&amp;Copiar SQL Depara Clipboard</source>
        <translation>&amp;Copy From/To SQL to Clipboard</translation>
    </message>
    <message>
        <source>&amp;Limpar Caminho Depara Salvo</source>
        <translation>C&amp;lear Saved From/To Path</translation>
    </message>
    <message>
        <source>Variáveis de Entrada</source>
        <translation>Input Variables</translation>
    </message>
    <message>
        <source>Atenção ao Habilitar MultiSelect na Grid os filtros da grid não irão funcionar corretamente. Caso deseje realizar filtro desabilite o MultiSelect.</source>
        <translation>Attention with MultiSelect enabled in the Grid the grid filters will not work correctly. To filter, disable MultiSelect.</translation>
    </message>
    <message>
        <source>Deseja realizar o de/para automático?</source>
        <translation>Do you want to run the automatic from/to?</translation>
    </message>
    <message>
        <source>Informe o Symbol Concat.</source>
        <translation>Enter the Symbol Concat.</translation>
    </message>
    <message>
        <source>Deseja salvar o de/para realizado?</source>
        <translation>Do you want to save the from/to?</translation>
    </message>
    <message>
        <source>Aguarde Analisando dados</source>
        <translation>Please Wait Analysing data</translation>
    </message>
    <message>
        <source>Atenção já existe valor definido para o Registro [%1]. Deseja Substituir?</source>
        <translation>Attention there is already a value set for the Record [%1]. Do you want to Replace it?</translation>
    </message>
    <message>
        <source>Aguarde vinculando valor...</source>
        <translation>Please Wait linking value...</translation>
    </message>
    <message>
        <source>Não à dados para ser salvo.</source>
        <translation>There is no data to save.</translation>
    </message>
    <message>
        <source>Atenção não à dados para ser salvo. Deseja Continuar?</source>
        <translation>Attention there is no data to save. Do you want to Continue?</translation>
    </message>
    <message>
        <source>Indique o caminho para salvar o Depara</source>
        <translation>Choose where to save the From/To</translation>
    </message>
    <message>
        <source>Salvo com Sucesso. Total de Registros Salvos (%1)</source>
        <translation>Saved Successfully. Total Records Saved (%1)</translation>
    </message>
    <message>
        <source>Deseja realmente limpar o caminho do último de/para salvo?</source>
        <translation>Do you really want to clear the path of the last saved from/to?</translation>
    </message>
    <message>
        <source>Selecione o Depara</source>
        <translation>Select the From/To</translation>
    </message>
    <message>
        <source>Não à arquivo de De/para vinculado para o De/Para Selecionado.</source>
        <translation>There is no From/To file linked to the Selected From/To.</translation>
    </message>
    <message>
        <source>Deseja vincular o De/para Selecionado para ser realizado a conversão dos dados?</source>
        <translation>Do you want to link the Selected From/To for the data conversion?</translation>
    </message>
    <message>
        <source>Total de registros carregados (%1)</source>
        <translation>Total records loaded (%1)</translation>
    </message>
    <message>
        <source>Aguarde Carregando Dados...</source>
        <translation>Please Wait Loading Data...</translation>
    </message>
    <message>
        <source>Atenção: Houve modificações efetuadas na tabela de De/Para. Ocorre que o de/para está diferente do arquivo de de/para salvo. Verique as modificações. Possivelmente o registro fora excluído da lista.</source>
        <translation>Attention: The From/To table has changed: the from/to differs from the saved from/to file. Check the changes. The record was probably removed from the list.</translation>
    </message>
    <message>
        <source>Registros Modificados. Total Registro(s) (%1)</source>
        <translation>Modified Records. Total Record(s) (%1)</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Descrição Destino</source>
        <translation>Destination Description</translation>
    </message>
    <message>
        <source>Automático</source>
        <translation>Automatic</translation>
    </message>
    <message>
        <source>Data/Hora Alteração</source>
        <translation>Change Date/Time</translation>
    </message>
    <message>
        <source>Realiza o Vinculo de acordo com o selecionado na grid.</source>
        <translation>Links according to the selection in the grid.</translation>
    </message>
    <message>
        <source>Realiza o Vinculo para todos os registros em branco de acordo com o filtro realizado na grid.</source>
        <translation>Links every blank record according to the filter of the grid.</translation>
    </message>
    <message>
        <source>Igual: Irá realizar a comparação desde que os valores sejam identicos.
Contém: Irá analisar o valor contitdo na segunda grid e irá verificar
se contém na primeira Grid.</source>
        <translation>Equal: compares values that are identical.
Contains: takes the value held in the second grid and checks
whether the first Grid contains it.</translation>
    </message>
    <message>
        <source>Arquito Texto(*.xml)</source>
        <translation>Text File(*.xml)</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmResultGrid</name>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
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
<context>
    <name>tolvaren::TfrmVariaveisForm</name>
    <message>
        <source>Configurações Form - Variáveis</source>
        <translation>Form Settings - Variables</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destination</translation>
    </message>
    <message>
        <source>Ativo?</source>
        <translation>Active?</translation>
    </message>
    <message>
        <source>Obrigatório?</source>
        <translation>Required?</translation>
    </message>
    <message>
        <source>Lista Tabelas -&gt; Combo?</source>
        <translation>List Tables -&gt; Combo?</translation>
    </message>
    <message>
        <source>Multi-Seleção?</source>
        <translation>Multi-Selection?</translation>
    </message>
    <message>
        <source>SQL Valor Pesquisa</source>
        <translation>Search Value SQL</translation>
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
        <source>Registros:</source>
        <translation>Records:</translation>
    </message>
    <message>
        <source>Campo Retorno</source>
        <translation>Return Field</translation>
    </message>
    <message>
        <source>&quot;Caso não deseje realizar uma consulta no banco para variável selecionada, deixe em branco o campo &quot;Tipo Conexão&quot;.&quot;</source>
        <translation>&quot;If you do not want to query the database for the selected variable, leave the &quot;Connection Type&quot; field blank.&quot;</translation>
    </message>
    <message>
        <source>Variável: [@]</source>
        <translation>Variable: [@]</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Title</translation>
    </message>
    <message>
        <source>Tipo Conexão</source>
        <translation>Connection Type</translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Order</translation>
    </message>
    <message>
        <source>Hint:</source>
        <translation>Hint:</translation>
    </message>
    <message>
        <source>Testar Form - Variáveis</source>
        <translation>Test Form - Variables</translation>
    </message>
    <message>
        <source>Variáveis de Entrada</source>
        <translation>Input Variables</translation>
    </message>
    <message>
        <source>Variável</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Label</translation>
    </message>
    <message>
        <source>Obrigatório</source>
        <translation>Required</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>O campo em foco não pode ser nulo!</source>
        <translation>The Field in Focus Can Not be Null!</translation>
    </message>
    <message>
        <source>Campo Tipo Conexão Obrigatório o preenchimento.</source>
        <translation>The Connection Type Field is required.</translation>
    </message>
    <message>
        <source>Campo SQL Obrigatório o preenchimento.</source>
        <translation>The SQL Field is required.</translation>
    </message>
    <message>
        <source>Favor informe o Campo de retorno para a variável.</source>
        <translation>Please enter the return Field for the variable.</translation>
    </message>
    <message>
        <source>Atenção a variável informa já esta sendo utilizada.</source>
        <translation>Attention the variable given is already in use.</translation>
    </message>
    <message>
        <source>Informe o Tipo de Conexão antes de executar o SQL abaixo.</source>
        <translation>Enter the Connection Type before running the SQL below.</translation>
    </message>
    <message>
        <source>Informe a variável cadastrada na opção de variáveis de entrada.</source>
        <translation>Enter the variable registered in the input variables option.</translation>
    </message>
    <message>
        <source>Informe o Titulo do Label para o Form.</source>
        <translation>Enter the Label Title for the Form.</translation>
    </message>
    <message>
        <source>Informe se a consulta a ser realizada será na base de dados de orgiem ou destino. Ao informar esse campo obrigatóriamente você deverá informar o SQL abaixo.</source>
        <translation>Enter whether the query runs on the source or the destination database. When this field is filled you must enter the SQL below.</translation>
    </message>
    <message>
        <source>Informe a Ordem de apresentação do campo no form a ser gerado.</source>
        <translation>Enter the display Order of the field in the generated form.</translation>
    </message>
    <message>
        <source>Irá listar as tabelas de origem ou destino em um comboBox de acordo com o Tipo de Conexão.</source>
        <translation>Lists the source or destination tables in a comboBox according to the Connection Type.</translation>
    </message>
    <message>
        <source>Informe se poderá selecionar mais de um valor para o campo de retorno.</source>
        <translation>Enter whether more than one value may be selected for the return field.</translation>
    </message>
    <message>
        <source>Informe qual campo irá retornar o valor para variável selecionada.</source>
        <translation>Enter which field returns the value for the selected variable.</translation>
    </message>
</context>
</TS>
