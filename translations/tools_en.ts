<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>History</name>
    <message>
        <source>Selecione somente 2 Registros para fazer o Compare</source>
        <translation>Select only 2 Records to Compare</translation>
    </message>
</context>
<context>
    <name>tolvaren::TRichTextEditor</name>
    <message>
        <source>Este documento está gravado num formato que o programa não lê. Ele é mostrado como está, somente para leitura, e não será alterado.</source>
        <translation>This document is stored in a format the program cannot read. It is shown as it is, read-only, and will not be changed.</translation>
    </message>
    <message>
        <source>N</source>
        <translation>B</translation>
    </message>
    <message>
        <source>Negrito</source>
        <translation>Bold</translation>
    </message>
    <message>
        <source>I</source>
        <translation>I</translation>
    </message>
    <message>
        <source>Itálico</source>
        <translation>Italic</translation>
    </message>
    <message>
        <source>S</source>
        <translation>U</translation>
    </message>
    <message>
        <source>Sublinhado</source>
        <translation>Underline</translation>
    </message>
    <message>
        <source>Esquerda</source>
        <translation>Left</translation>
    </message>
    <message>
        <source>Alinhar à Esquerda</source>
        <translation>Align Left</translation>
    </message>
    <message>
        <source>Centro</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Centralizar</source>
        <translation>Center</translation>
    </message>
    <message>
        <source>Direita</source>
        <translation>Right</translation>
    </message>
    <message>
        <source>Alinhar à Direita</source>
        <translation>Align Right</translation>
    </message>
    <message>
        <source>Justificar</source>
        <translation>Justify</translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Inserir Tabela</source>
        <translation>Insert Table</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Imprimir Documento</source>
        <translation>Print Document</translation>
    </message>
    <message>
        <source>Linhas:</source>
        <translation>Rows:</translation>
    </message>
    <message>
        <source>Colunas:</source>
        <translation>Columns:</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxCodeFunction</name>
    <message>
        <source>Testar</source>
        <translation>Test</translation>
    </message>
    <message>
        <source>Testar Code</source>
        <translation>Test Code</translation>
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
        <source>Public</source>
        <translation>Public</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Private</translation>
    </message>
    <message>
        <source>Error: No function declared.</source>
        <translation>Error: No function declared.</translation>
    </message>
    <message>
        <source>Erro ao compilar Code. Verifique os logs. Não será possível Salvar as alterações até a correção do Code.</source>
        <translation>Error compiling Code. Check the logs. The changes cannot be Saved until the Code is corrected.</translation>
    </message>
    <message>
        <source>Function %1</source>
        <translation>Function %1</translation>
    </message>
    <message>
        <source>Error: Is only allowed a function declaration at a time.</source>
        <translation>Error: Only one function declaration is allowed at a time.</translation>
    </message>
    <message>
        <source>Atenção houve modificações em seu Código. Deseja realmente sair?</source>
        <translation>Attention: your Code was changed. Do you really want to leave?</translation>
    </message>
    <message>
        <source>Função Pública %1</source>
        <translation>Public Function %1</translation>
    </message>
    <message>
        <source>Função Privada %1 do Projeto %2</source>
        <translation>Private Function %1 of Project %2</translation>
    </message>
    <message>
        <source>Atenção já existe a %1. Funções públicas e privadas de um mesmo projeto não podem ter o mesmo nome. Informe outro nome para a Função.</source>
        <translation>Attention: %1 already exists. Public and private functions of one project cannot share a name. Enter another name for the Function.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxEditorSQL</name>
    <message>
        <source>Editor SQL</source>
        <translation>SQL Editor</translation>
    </message>
    <message>
        <source>Novo Editor</source>
        <translation>New Editor</translation>
    </message>
    <message>
        <source>Excluir Query Editor</source>
        <translation>Delete Query Editor</translation>
    </message>
    <message>
        <source>Mensagens</source>
        <translation>Messages</translation>
    </message>
    <message>
        <source>Query Columns</source>
        <translation>Query Columns</translation>
    </message>
    <message>
        <source>Limpar Mensagens</source>
        <translation>Clear Messages</translation>
    </message>
    <message>
        <source>Limpar Query Columns</source>
        <translation>Clear Query Columns</translation>
    </message>
    <message>
        <source>&amp;Incluir Query</source>
        <translation>&amp;Add Query</translation>
    </message>
    <message>
        <source>&amp;Excluir Query</source>
        <translation>&amp;Delete Query</translation>
    </message>
    <message>
        <source>&amp;Renomear Query</source>
        <translation>&amp;Rename Query</translation>
    </message>
    <message>
        <source>Deseja realmente excluir o Editor Selecionado?</source>
        <translation>Do you really want to delete the Selected Editor?</translation>
    </message>
    <message>
        <source>Informe o Novo Nome do Editor.</source>
        <translation>Enter the New Name of the Editor.</translation>
    </message>
    <message>
        <source>Query:</source>
        <translation>Query:</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCadDocPadrao</name>
    <message>
        <source>Cadastro de Documento Padrão</source>
        <translation>Standard Document Registration</translation>
    </message>
    <message>
        <source>Cód. Requisito/Quest.</source>
        <translation>Requirement/Quest. Code</translation>
    </message>
    <message>
        <source>Titulo Documento</source>
        <translation>Document Title</translation>
    </message>
    <message>
        <source>Requisito/Questionário Padrão</source>
        <translation>Standard Requirement/Questionnaire</translation>
    </message>
    <message>
        <source>Cód. Doc. Padrão</source>
        <translation>Standard Doc. Code</translation>
    </message>
    <message>
        <source>Titulo Documento Padrão</source>
        <translation>Standard Document Title</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCodeDebug</name>
    <message>
        <source>Debug</source>
        <translation>Debug</translation>
    </message>
    <message>
        <source>Debug(F8)</source>
        <translation>Debug(F8)</translation>
    </message>
    <message>
        <source>Step Into(F7)</source>
        <translation>Step Into(F7)</translation>
    </message>
    <message>
        <source>Step Out</source>
        <translation>Step Out</translation>
    </message>
    <message>
        <source>Run to Cursor</source>
        <translation>Run to Cursor</translation>
    </message>
    <message>
        <source>Run(F9)</source>
        <translation>Run(F9)</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>&amp;Set/Clear Breakpoint</source>
        <translation>&amp;Set/Clear Breakpoint</translation>
    </message>
    <message>
        <source>&amp;Step Over</source>
        <translation>&amp;Step Over</translation>
    </message>
    <message>
        <source>Step &amp;Into</source>
        <translation>Step &amp;Into</translation>
    </message>
    <message>
        <source>Step O&amp;ut</source>
        <translation>Step O&amp;ut</translation>
    </message>
    <message>
        <source>Run to &amp;Cursor</source>
        <translation>Run to &amp;Cursor</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>&amp;Run</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>S&amp;top</translation>
    </message>
    <message>
        <source>&amp;Search again</source>
        <translation>&amp;Search again</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Clear</translation>
    </message>
    <message>
        <source>Watches</source>
        <translation>Watches</translation>
    </message>
    <message>
        <source>Call Stack</source>
        <translation>Call Stack</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCodeImplement</name>
    <message>
        <source>Code Implement</source>
        <translation>Code Implement</translation>
    </message>
    <message>
        <source>&amp;Code</source>
        <translation>&amp;Code</translation>
    </message>
    <message>
        <source>Code</source>
        <translation>Code</translation>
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
        <source>Compare SQL</source>
        <translation>Compare SQL</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Compilar</source>
        <translation>Compile</translation>
    </message>
    <message>
        <source>Compila e Salva o Code</source>
        <translation>Compiles and Saves the Code</translation>
    </message>
    <message>
        <source>Executar</source>
        <translation>Execute</translation>
    </message>
    <message>
        <source>Realiza uma prévia dos Dados vindo de sua instrução SQL informada na Aba [2 - SQL/Tabela Origem].</source>
        <translation>Previews the Data coming from your SQL statement entered on the Tab [2 - SQL/Source Table].</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Debug</translation>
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
        <source>Ativo?</source>
        <translation>Active?</translation>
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
        <source>Copiar Code Implement para Clipboard.</source>
        <translation>Copy Code Implement to Clipboard.</translation>
    </message>
    <message>
        <source>Gravar Code</source>
        <translation>Save Code</translation>
    </message>
    <message>
        <source>Executar Code</source>
        <translation>Execute Code</translation>
    </message>
    <message>
        <source>&amp;Criar Função</source>
        <translation>&amp;Create Function</translation>
    </message>
    <message>
        <source>&amp;Alterar Função</source>
        <translation>&amp;Edit Function</translation>
    </message>
    <message>
        <source>&amp;Excluir Função</source>
        <translation>&amp;Delete Function</translation>
    </message>
    <message>
        <source>Selecione a Função e Pressione F1 para Help.</source>
        <translation>Select the Function and Press F1 for Help.</translation>
    </message>
    <message>
        <source>Atenção houve modificações em seu Código. Deseja realmente sair?</source>
        <translation>Attention, your Code has been modified. Do you really want to exit?</translation>
    </message>
    <message>
        <source>Erro ao compilar Code. Verifique os logs. Não será possível Salvar as alterações até a correção do Code.</source>
        <translation>Error compiling Code. Check the logs. The changes cannot be Saved until the Code is corrected.</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Function</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Owner</translation>
    </message>
    <message>
        <source>Mine</source>
        <translation>Mine</translation>
    </message>
    <message>
        <source>Public</source>
        <translation>Public</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Private</translation>
    </message>
    <message>
        <source>Atenção a exclusão da Função poderá gerar erros em seu code.</source>
        <translation>Attention, deleting the Function may cause errors in your code.</translation>
    </message>
    <message>
        <source>Code Implementation Field [%1]</source>
        <translation>Code Implementation Field [%1]</translation>
    </message>
    <message>
        <source>Function fMain not found.</source>
        <translation>Function fMain not found.</translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir a Função (%1)?</source>
        <translation>Do You Really Want to Delete the Function (%1)?</translation>
    </message>
    <message>
        <source>Saved Successfully</source>
        <translation>Saved Successfully</translation>
    </message>
    <message>
        <source>Parar</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>Interrompe a prévia em execução.</source>
        <translation>Stops the running preview.</translation>
    </message>
    <message>
        <source>Selecione o grupo Public ou Private para criar a Função.</source>
        <translation>Select the Public or Private group to create the Function.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCompareZarn</name>
    <message>
        <source> SQL/Tabela Source: %1</source>
        <translation> SQL/Table Source: %1</translation>
    </message>
    <message>
        <source> SQL/Tabela Target: %1</source>
        <translation> SQL/Table Target: %1</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>&amp;Comparar</source>
        <translation>&amp;Compare</translation>
    </message>
    <message>
        <source>Anterior</source>
        <translation>Previous</translation>
    </message>
    <message>
        <source>Próxima</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Deleted</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Added</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source> Matches: %1</source>
        <translation> Matches: %1</translation>
    </message>
    <message>
        <source> Modifies: %1</source>
        <translation> Modifies: %1</translation>
    </message>
    <message>
        <source> Adds: %1</source>
        <translation> Adds: %1</translation>
    </message>
    <message>
        <source> Deletes: %1</source>
        <translation> Deletes: %1</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmConsDocPadrao</name>
    <message>
        <source>Consulta Documento Padrão</source>
        <translation>Standard Document Lookup</translation>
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
        <source>Cód. Doc. Padrão</source>
        <translation>Standard Doc. Code</translation>
    </message>
    <message>
        <source>Titulo Documento Padrão</source>
        <translation>Standard Document Title</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmConsDocumentacao</name>
    <message>
        <source>&amp;Novo Doc.</source>
        <translation>&amp;New Doc.</translation>
    </message>
    <message>
        <source>Lança um novo Documento</source>
        <translation>Adds a new Document</translation>
    </message>
    <message>
        <source>&amp;Editar Doc.</source>
        <translation>&amp;Edit Doc.</translation>
    </message>
    <message>
        <source>Edita um documento existente.</source>
        <translation>Edits an existing document.</translation>
    </message>
    <message>
        <source>&amp;Excluir Doc.</source>
        <translation>&amp;Delete Doc.</translation>
    </message>
    <message>
        <source>Exclui um Documento Existente.</source>
        <translation>Deletes an Existing Document.</translation>
    </message>
    <message>
        <source>&amp;Atualizar</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>Atualizar Lista de documentos lançados.</source>
        <translation>Refresh the List of entered documents.</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>  Doc. Padrão</source>
        <translation>  Standard Doc.</translation>
    </message>
    <message>
        <source>Documentação Padrão</source>
        <translation>Standard Documentation</translation>
    </message>
    <message>
        <source>Não há registros de documentos lançados.</source>
        <translation>There are no entered documents.</translation>
    </message>
    <message>
        <source>Nome Documento</source>
        <translation>Document Name</translation>
    </message>
    <message>
        <source>Conversão Selecionada</source>
        <translation>Selected Conversion</translation>
    </message>
    <message>
        <source>Data/Hora Documento</source>
        <translation>Document Date/Time</translation>
    </message>
    <message>
        <source>Novo Documento</source>
        <translation>New Document</translation>
    </message>
    <message>
        <source>Informe o Nome do Novo Documento.</source>
        <translation>Enter the Name of the New Document.</translation>
    </message>
    <message>
        <source>Documento:</source>
        <translation>Document:</translation>
    </message>
    <message>
        <source>Não há Documento para ser Editado.</source>
        <translation>There is no Document to be Edited.</translation>
    </message>
    <message>
        <source>Não há Documento para ser Excluido.</source>
        <translation>There is no Document to be Deleted.</translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir o Documento Selecionado?</source>
        <translation>Do You Really Want to Delete the Selected Document?</translation>
    </message>
    <message>
        <source>Documento Excluido com Sucesso.</source>
        <translation>Document Deleted Successfully.</translation>
    </message>
    <message>
        <source>Consulta Documentação -&gt; %1</source>
        <translation>Documentation Lookup -&gt; %1</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCreateTableForSQL</name>
    <message>
        <source>Criar Tabela de SQL</source>
        <translation>Create SQL Table</translation>
    </message>
    <message>
        <source>&amp;Criar Configuração Tabela de SQL</source>
        <translation>&amp;Create SQL Table Configuration</translation>
    </message>
    <message>
        <source>&amp;Excluir Configuração Tabela de SQL</source>
        <translation>&amp;Delete SQL Table Configuration</translation>
    </message>
    <message>
        <source>Con&amp;figurar Campos</source>
        <translation>Con&amp;figure Fields</translation>
    </message>
    <message>
        <source>E&amp;xcluir Configuração Campos</source>
        <translation>De&amp;lete Fields Configuration</translation>
    </message>
    <message>
        <source>Criar ETL Tabela?</source>
        <translation>Create Table ETL?</translation>
    </message>
    <message>
        <source>Recriar Tabela?</source>
        <translation>Recreate Table?</translation>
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
        <source>Executar SQL</source>
        <translation>Execute SQL</translation>
    </message>
    <message>
        <source>Limpar SQL</source>
        <translation>Clear SQL</translation>
    </message>
    <message>
        <source>&amp;Criar Tabela</source>
        <translation>&amp;Create Table</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Salvar e Sair</source>
        <translation>&amp;Save and Exit</translation>
    </message>
    <message>
        <source>Informe o Nome da Tabela.</source>
        <translation>Enter the Table Name.</translation>
    </message>
    <message>
        <source>Nome Tabela:</source>
        <translation>Table Name:</translation>
    </message>
    <message>
        <source>Já existe uma tabela com o nome informado. Verifique</source>
        <translation>A table with the given name already exists. Check</translation>
    </message>
    <message>
        <source>Selecione uma tabela para ser Excluída</source>
        <translation>Select a table to be Deleted</translation>
    </message>
    <message>
        <source>Deseja realmente excluir as configurações das tabelas selecionadas?</source>
        <translation>Do you really want to delete the configurations of the selected tables?</translation>
    </message>
    <message>
        <source>Selecione uma tabela para configurar os Campos.</source>
        <translation>Select a table to configure the Fields.</translation>
    </message>
    <message>
        <source>Informe o SQL para a Tabela selecionada antes de configurar os campos.</source>
        <translation>Enter the SQL for the selected Table before configuring the fields.</translation>
    </message>
    <message>
        <source>Selecione uma tabela para excluir as configurações dos Campos.</source>
        <translation>Select a table to delete the Fields configurations.</translation>
    </message>
    <message>
        <source>Deseja realmente apagar as configurações realizadas?</source>
        <translation>Do you really want to erase the configurations made?</translation>
    </message>
    <message>
        <source>Configurações marcadas para serem excluídas com sucesso.</source>
        <translation>Configurations marked for deletion successfully.</translation>
    </message>
    <message>
        <source>Configurações Salvas com Sucesso.</source>
        <translation>Configurations Saved Successfully.</translation>
    </message>
    <message>
        <source>Selecione as Tabelas a serem Criadas.</source>
        <translation>Select the Tables to be Created.</translation>
    </message>
    <message>
        <source>Deseja criar as tabelas selecionadas?</source>
        <translation>Do you want to create the selected tables?</translation>
    </message>
    <message>
        <source>Criar Tabela de SQL - Tabela %1</source>
        <translation>Create SQL Table - Table %1</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte erro ao Gravar Configurações: %1</source>
        <translation>The Following error occurred while Saving Configurations: %1</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCreateTableForSQLFields</name>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Atributo</source>
        <translation>Attribute</translation>
    </message>
    <message>
        <source>Selecionar &amp;Todas</source>
        <translation>Select &amp;All</translation>
    </message>
    <message>
        <source>Selecionar &amp;Nenhum</source>
        <translation>Select &amp;None</translation>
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
        <source>Deseja resetar as configurações de acordo com a última atualização?</source>
        <translation>Do you want to reset the settings according to the last update?</translation>
    </message>
    <message>
        <source>Configuração Campos Tabela %1</source>
        <translation>Table Fields Configuration %1</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmDiagrama</name>
    <message>
        <source>Fluxo Conversão</source>
        <translation>Conversion Flow</translation>
    </message>
    <message>
        <source>Edição</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>Muda o modo de editor modo de edição.</source>
        <translation>Switches the editor to edit mode.</translation>
    </message>
    <message>
        <source>Deslocar</source>
        <translation>Pan</translation>
    </message>
    <message>
        <source>Muda o modo de editor modo para se deslocar.</source>
        <translation>Switches the editor to pan mode.</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Selecione Todos | Marcas todos os objetos de gráfico, conforme selecionado.</source>
        <translation>Select All | Marks all graph objects as selected.</translation>
    </message>
    <message>
        <source>Zoom +</source>
        <translation>Zoom +</translation>
    </message>
    <message>
        <source>Aumenta o zoom em 10%.</source>
        <translation>Zooms in by 10%.</translation>
    </message>
    <message>
        <source>Zoom -</source>
        <translation>Zoom -</translation>
    </message>
    <message>
        <source>Diminui o zoom em 10%.</source>
        <translation>Zooms out by 10%.</translation>
    </message>
    <message>
        <source>Grade</source>
        <translation>Grid</translation>
    </message>
    <message>
        <source>Show Grid | grade Alterna on / off.</source>
        <translation>Show Grid | Toggles the grid on / off.</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Impremir Diagrama</source>
        <translation>Print Diagram</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Inicio</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>Finalizado(%1)</source>
        <translation>Finished(%1)</translation>
    </message>
    <message>
        <source>Fim</source>
        <translation>End</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmDicionarioDados</name>
    <message>
        <source>Atenção esta rotina irá pesquisar no dicionário de dados os campos sem comentários informados e irá retornar o último comentário informado.</source>
        <translation>Attention, this routine will search the data dictionary for the fields without comments and will bring back the last comment entered.</translation>
    </message>
    <message>
        <source>Deseja Continuar?</source>
        <translation>Do You Want to Continue?</translation>
    </message>
    <message>
        <source>Comentários Tabela</source>
        <translation>Table Comments</translation>
    </message>
    <message>
        <source>Comentários Campos</source>
        <translation>Field Comments</translation>
    </message>
    <message>
        <source>#</source>
        <translation>#</translation>
    </message>
    <message>
        <source>PK</source>
        <translation>PK</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Tipo Campo</source>
        <translation>Field Type</translation>
    </message>
    <message>
        <source>Obrigatório</source>
        <translation>Required</translation>
    </message>
    <message>
        <source>Comentário</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>&amp;Reaproveitar Comentários</source>
        <translation>&amp;Reuse Comments</translation>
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
        <source>Atenção houve alterações nos comentários dos campos.</source>
        <translation>Attention, the field comments have been changed.</translation>
    </message>
    <message>
        <source>Deseja Salvar Alterações?</source>
        <translation>Do You Want to Save Changes?</translation>
    </message>
    <message>
        <source>Aguarde Consultando Dados...</source>
        <translation>Please Wait Querying Data...</translation>
    </message>
    <message>
        <source>Comentários Importados com Sucesso.</source>
        <translation>Comments Imported Successfully.</translation>
    </message>
    <message>
        <source>Não à comentários para os campos listados abaixo.</source>
        <translation>There are no comments for the fields listed below.</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte erro ao Atualizar Dicionário de Dados: %1</source>
        <translation>The Following error occurred while Updating the Data Dictionary: %1</translation>
    </message>
    <message>
        <source>Dicionário de Dados Tabela %1</source>
        <translation>Table Data Dictionary %1</translation>
    </message>
    <message>
        <source>Comentário Tabela %1</source>
        <translation>Table Comment %1</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmEditorDocumentos</name>
    <message>
        <source>Salvar Documento</source>
        <translation>Save Document</translation>
    </message>
    <message>
        <source>Carregar Documento Padrão.</source>
        <translation>Load Standard Document.</translation>
    </message>
    <message>
        <source>Fechar Documento.</source>
        <translation>Close Document.</translation>
    </message>
    <message>
        <source>Deseja Salvar as Modificações Efetuadas no Documento?</source>
        <translation>Do You Want to Save the Changes Made to the Document?</translation>
    </message>
    <message>
        <source>Documento Salvo Com Sucesso.</source>
        <translation>Document Saved Successfully.</translation>
    </message>
    <message>
        <source>Atenção ao Carregar Documento Padrão o Documento Abaixo será perdido.</source>
        <translation>Attention, when Loading the Standard Document the Document Below will be lost.</translation>
    </message>
    <message>
        <source>Deseja Continuar?</source>
        <translation>Do You Want to Continue?</translation>
    </message>
    <message>
        <source>Editando Documento: %1</source>
        <translation>Editing Document: %1</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmEditorSQL</name>
    <message>
        <source>Get Count Records</source>
        <translation>Get Count Records</translation>
    </message>
    <message>
        <source>Editor SQL</source>
        <translation>SQL Editor</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>Executar SQL (F9)</source>
        <translation>Execute SQL (F9)</translation>
    </message>
    <message>
        <source>Limpar SQL Abaixo</source>
        <translation>Clear SQL Below</translation>
    </message>
    <message>
        <source>Parar</source>
        <translation>Stop</translation>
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
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Atualizar</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Result</translation>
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
        <source>Compare SQL</source>
        <translation>Compare SQL</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>History</translation>
    </message>
    <message>
        <source>Executar Script</source>
        <translation>Run Script</translation>
    </message>
    <message>
        <source>Gravar SQL</source>
        <translation>Save SQL</translation>
    </message>
    <message>
        <source>Variáveis de Entrada</source>
        <translation>Input Variables</translation>
    </message>
    <message>
        <source>Não há SQL a ser executado.</source>
        <translation>There is no SQL to be executed.</translation>
    </message>
    <message>
        <source>Contando...</source>
        <translation>Counting...</translation>
    </message>
    <message>
        <source>%1 Records</source>
        <translation>%1 Records</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmExecuteScript</name>
    <message>
        <source>Executar Script</source>
        <translation>Run Script</translation>
    </message>
    <message>
        <source>&amp;Criar Script</source>
        <translation>&amp;Create Script</translation>
    </message>
    <message>
        <source>&amp;Alterar Nome Script</source>
        <translation>&amp;Rename Script</translation>
    </message>
    <message>
        <source>&amp;Excluir Script</source>
        <translation>&amp;Delete Script</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Target</translation>
    </message>
    <message>
        <source>&amp;Executar Script</source>
        <translation>&amp;Execute Script</translation>
    </message>
    <message>
        <source>&amp;Parar</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>&amp;Limpar Script</source>
        <translation>C&amp;lear Script</translation>
    </message>
    <message>
        <source>Base:</source>
        <translation>Database:</translation>
    </message>
    <message>
        <source>Variáveis de Entrada</source>
        <translation>Input Variables</translation>
    </message>
    <message>
        <source>&amp;Salvar e Sair</source>
        <translation>&amp;Save and Exit</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Deseja realmente cancelar?</source>
        <translation>Do you really want to cancel?</translation>
    </message>
    <message>
        <source>Novo Script</source>
        <translation>New Script</translation>
    </message>
    <message>
        <source>Informe o Nome do Novo Script.</source>
        <translation>Enter the Name of the New Script.</translation>
    </message>
    <message>
        <source>Nome Script:</source>
        <translation>Script Name:</translation>
    </message>
    <message>
        <source>Informe o Novo Nome do Script.</source>
        <translation>Enter the New Name of the Script.</translation>
    </message>
    <message>
        <source>Selecione um item para excluí-lo.</source>
        <translation>Select an item to delete it.</translation>
    </message>
    <message>
        <source>Confirma a exclusão do Script selecionado?</source>
        <translation>Confirm deleting the selected Script?</translation>
    </message>
    <message>
        <source>Selecione o tipo base [Origem/Destino] para executar o Script.</source>
        <translation>Select the database type [Source/Target] to run the Script.</translation>
    </message>
    <message>
        <source>Não à Script para ser Executado.</source>
        <translation>There is no Script to be Executed.</translation>
    </message>
    <message>
        <source>Não à suporte para arquivos XML.</source>
        <translation>XML files are not supported.</translation>
    </message>
    <message>
        <source>Não à suporte para arquivos CouchDB.</source>
        <translation>CouchDB files are not supported.</translation>
    </message>
    <message>
        <source>Confirma a Execução do Script?</source>
        <translation>Confirm running the Script?</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte erro ao Gravar Script: %1</source>
        <translation>The Following error occurred while Saving the Script: %1</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmTesteIntegracao</name>
    <message>
        <source>Para Inserir uma Nova Variável Você poderá Pressionar a Tecla (Insert)</source>
        <translation>To Insert a New Variable You can Press the Key (Insert)</translation>
    </message>
    <message>
        <source>Criar Novo Teste de Integração</source>
        <translation>Create New Integration Test</translation>
    </message>
    <message>
        <source>Remover Teste de Integração</source>
        <translation>Remove Integration Test</translation>
    </message>
    <message>
        <source>[Nome do Teste de Integração]</source>
        <translation>[Integration Test Name]</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Pressione F9 para Executar Script</source>
        <translation>Press F9 to Run Script</translation>
    </message>
    <message>
        <source>Executar Gatilho (F9)</source>
        <translation>Run Trigger (F9)</translation>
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
        <source>Nome Teste Integração</source>
        <translation>Integration Test Name</translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Field</translation>
    </message>
    <message>
        <source>Posição</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Mensagem Retorno</source>
        <translation>Return Message</translation>
    </message>
    <message>
        <source>Validação:</source>
        <translation>Validation:</translation>
    </message>
    <message>
        <source>Métodos Públicos</source>
        <translation>Public Methods</translation>
    </message>
    <message>
        <source>Métodos Privados</source>
        <translation>Private Methods</translation>
    </message>
    <message>
        <source>Parâmetros</source>
        <translation>Parameters</translation>
    </message>
    <message>
        <source>Informe o Nome do Novo Teste de Integração.</source>
        <translation>Enter the Name of the New Integration Test.</translation>
    </message>
    <message>
        <source>Teste Integração:</source>
        <translation>Integration Test:</translation>
    </message>
    <message>
        <source>Atenção Nome do Método Inválido. Não pode conter espaços.</source>
        <translation>Attention Invalid Method Name. It cannot contain blanks.</translation>
    </message>
    <message>
        <source>Atenção Nome do Método Inválido. Não é Permitido Acentuação ou Caracter Especial.</source>
        <translation>Attention Invalid Method Name. Accents or Special Characters are Not Allowed.</translation>
    </message>
    <message>
        <source>Teste Integração [%1 -&gt; %2]</source>
        <translation>Integration Test [%1 -&gt; %2]</translation>
    </message>
</context>
</TS>
