<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>FromToAnalysis</name>
    <message>
        <source>Não é permitido Sentença LoadOnDemand no de/para. Verifique aba 2-SQL/Tabela Origem</source>
        <translation>A LoadOnDemand Statement is not allowed in the from/to. Check tab 2-SQL/Source Table</translation>
    </message>
    <message>
        <source>A conexão de origem não está aberta.</source>
        <translation>The source connection is not open.</translation>
    </message>
    <message>
        <source>A conexão de destino não está aberta.</source>
        <translation>The target connection is not open.</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro ao executar SQL Source/Condicional:</source>
        <translation>The Following Error Occurred while running the Source/Conditional SQL:</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro ao executar SQL Source:</source>
        <translation>The Following Error Occurred while running the Source SQL:</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro ao executar SQL:</source>
        <translation>The Following Error Occurred while running the SQL:</translation>
    </message>
    <message>
        <source>Atenção os valores [%1] e [%2] formam a mesma chave [%3] no de/para: o vínculo de um vale para os dois.</source>
        <translation>Attention the values [%1] and [%2] form the same key [%3] in the from/to: the link of one applies to both.</translation>
    </message>
</context>
<context>
    <name>FromToFile</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
</context>
<context>
    <name>FromToSettingChecks</name>
    <message>
        <source>Atenção é obrigatório selecionar ao menos um campo na lista de Campos para o De/Para</source>
        <translation>Attention at least one field must be selected in the list of Fields for the From/To</translation>
    </message>
    <message>
        <source>Campo de preenchimento obrigatório.</source>
        <translation>Required field.</translation>
    </message>
    <message>
        <source>Atenção o Seguinte Campo: [%1]. &quot;Retorno De/Para&quot; já é utilizado no seguinte De/Para: %2</source>
        <translation>Attention the Following Field: [%1]. &quot;From/To Return&quot; is already used in the following From/To: %2</translation>
    </message>
    <message>
        <source>Atenção é obrigatório ter ao menos um campo marcado na lista de &quot;Campos Retorno De/para&quot;.</source>
        <translation>Attention at least one field must be ticked in the list of &quot;From/To Return Fields&quot;.</translation>
    </message>
    <message>
        <source>Atenção é obrigatório ter ao menos um campo marcado na lista de &quot;Campos Insert De/para&quot;.</source>
        <translation>Attention at least one field must be ticked in the list of &quot;From/To Insert Fields&quot;.</translation>
    </message>
    <message>
        <source>Atenção a quantidade de campos selecionados no Campo &quot;Campo Insert De/Para&quot; está diferente do informado no Campo &quot;Campos Retorno De/Para&quot;. Verifique.</source>
        <translation>Attention the number of fields selected in &quot;From/To Insert Field&quot; differs from the number in &quot;From/To Return Fields&quot;. Check.</translation>
    </message>
    <message>
        <source>Atenção campo: [%1]. Não encontrado na lista de campos &quot;Campo Retorno De/para&quot;.</source>
        <translation>Attention field: [%1]. Not found in the list of fields &quot;From/To Return Field&quot;.</translation>
    </message>
    <message>
        <source>O Seguinte Campo: [%1]. Esta reservado pelo Tolvaren. Não será possivel continuar. Verifique &quot;Campo Insert De/para&quot;.</source>
        <translation>The Following Field: [%1]. Is reserved by Tolvaren. It is not possible to continue. Check &quot;From/To Insert Field&quot;.</translation>
    </message>
    <message>
        <source>O Seguinte Campo: [%1]. Esta reservado pelo Tolvaren. Não será possivel continuar. Verifique &quot;Campo De/para&quot;. Aba Destino.</source>
        <translation>The Following Field: [%1]. Is reserved by Tolvaren. It is not possible to continue. Check &quot;From/To Field&quot;. Target Tab.</translation>
    </message>
    <message>
        <source>O Seguinte Campo: [%1]. Esta reservado pelo Tolvaren. Não será possivel continuar. Verifique &quot;Campos De/para&quot; Aba Origem.</source>
        <translation>The Following Field: [%1]. Is reserved by Tolvaren. It is not possible to continue. Check &quot;From/To Fields&quot; Source Tab.</translation>
    </message>
    <message>
        <source>A seguinte palavra: [%1]. Já esta reservada pelo Tolvaren. Não será possivel continuar. Verifique &quot;Campo Calculado&quot; na posição Inicial %2.</source>
        <translation>The following word: [%1]. Is already reserved by Tolvaren. It is not possible to continue. Check &quot;Calculated Field&quot; at Starting position %2.</translation>
    </message>
    <message>
        <source>Para se utilizar a rotina de condicional é necessário preencher o tipo de conexão.</source>
        <translation>To use the conditional routine the connection type must be filled in.</translation>
    </message>
    <message>
        <source>Para se utilizar a rotina de condicional é necessário preencher o SQL.</source>
        <translation>To use the conditional routine the SQL must be filled in.</translation>
    </message>
    <message>
        <source>Atenção é obrigatório ter ao menos um campo marcado na lista de &quot;Campos Condicional&quot;.</source>
        <translation>Attention at least one field must be ticked in the list of &quot;Conditional Fields&quot;.</translation>
    </message>
    <message>
        <source>Atenção já existe uma configuração de de/para cadastrado com os dados informados. Verifique.</source>
        <translation>Attention a from/to setting with the data entered already exists. Check.</translation>
    </message>
</context>
<context>
    <name>RunFrame</name>
    <message>
        <source>Limite Excedido de Tabelas Selecionadas.</source>
        <translation>Limit of Selected Tables Exceeded.</translation>
    </message>
    <message>
        <source>Dúvidas entre em contato com (%1)</source>
        <translation>Questions contact (%1)</translation>
    </message>
    <message>
        <source>PROCESSO ABORTADO.</source>
        <translation>ABORTED PROCESS.</translation>
    </message>
</context>
<context>
    <name>TCodePreviewRunner</name>
    <message>
        <source>Execução interrompida pelo usuário.</source>
        <translation>Execution stopped by the user.</translation>
    </message>
</context>
</TS>
