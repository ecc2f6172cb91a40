<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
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
        <source>Arquito Texto(*.xml)|*.xml</source>
        <translation>Text File(*.xml)|*.xml</translation>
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
</context>
<context>
    <name>tolvaren::TfrmResultGrid</name>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmSelSchema</name>
    <message>
        <source>Select Schema</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Select Schema:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished">&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished">&amp;Cancel</translation>
    </message>
    <message>
        <source>Ocorreu o seguinte erro ao ler os schemas: </source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Attention select a schema.</source>
        <translation type="unfinished"></translation>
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
