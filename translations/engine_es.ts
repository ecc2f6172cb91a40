<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>FromToAnalysis</name>
    <message>
        <source>Não é permitido Sentença LoadOnDemand no de/para. Verifique aba 2-SQL/Tabela Origem</source>
        <translation>No se permite la Sentencia LoadOnDemand en el de/para. Verifique la pestaña 2-SQL/Tabla Origen</translation>
    </message>
    <message>
        <source>A conexão de origem não está aberta.</source>
        <translation>La conexión de origen no está abierta.</translation>
    </message>
    <message>
        <source>A conexão de destino não está aberta.</source>
        <translation>La conexión de destino no está abierta.</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro ao executar SQL Source/Condicional:</source>
        <translation>Se Produjo el Siguiente Error al ejecutar el SQL Source/Condicional:</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro ao executar SQL Source:</source>
        <translation>Se Produjo el Siguiente Error al ejecutar el SQL Source:</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro ao executar SQL:</source>
        <translation>Se Produjo el Siguiente Error al ejecutar el SQL:</translation>
    </message>
    <message>
        <source>Atenção os valores [%1] e [%2] formam a mesma chave [%3] no de/para: o vínculo de um vale para os dois.</source>
        <translation>Atención los valores [%1] y [%2] forman la misma clave [%3] en el de/para: el vínculo de uno vale para los dos.</translation>
    </message>
</context>
<context>
    <name>FromToFile</name>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No fue posible guardar el archivo %1: %2</translation>
    </message>
</context>
<context>
    <name>FromToSettingChecks</name>
    <message>
        <source>Atenção é obrigatório selecionar ao menos um campo na lista de Campos para o De/Para</source>
        <translation>Atención es obligatorio seleccionar al menos un campo en la lista de Campos para el De/Para</translation>
    </message>
    <message>
        <source>Campo de preenchimento obrigatório.</source>
        <translation>Campo de llenado obligatorio.</translation>
    </message>
    <message>
        <source>Atenção o Seguinte Campo: [%1]. &quot;Retorno De/Para&quot; já é utilizado no seguinte De/Para: %2</source>
        <translation>Atención el Siguiente Campo: [%1]. &quot;Retorno De/Para&quot; ya se utiliza en el siguiente De/Para: %2</translation>
    </message>
    <message>
        <source>Atenção é obrigatório ter ao menos um campo marcado na lista de &quot;Campos Retorno De/para&quot;.</source>
        <translation>Atención es obligatorio tener al menos un campo marcado en la lista de &quot;Campos Retorno De/para&quot;.</translation>
    </message>
    <message>
        <source>Atenção é obrigatório ter ao menos um campo marcado na lista de &quot;Campos Insert De/para&quot;.</source>
        <translation>Atención es obligatorio tener al menos un campo marcado en la lista de &quot;Campos Insert De/para&quot;.</translation>
    </message>
    <message>
        <source>Atenção a quantidade de campos selecionados no Campo &quot;Campo Insert De/Para&quot; está diferente do informado no Campo &quot;Campos Retorno De/Para&quot;. Verifique.</source>
        <translation>Atención la cantidad de campos seleccionados en &quot;Campo Insert De/Para&quot; es distinta de la informada en &quot;Campos Retorno De/Para&quot;. Verifique.</translation>
    </message>
    <message>
        <source>Atenção campo: [%1]. Não encontrado na lista de campos &quot;Campo Retorno De/para&quot;.</source>
        <translation>Atención campo: [%1]. No encontrado en la lista de campos &quot;Campo Retorno De/para&quot;.</translation>
    </message>
    <message>
        <source>O Seguinte Campo: [%1]. Esta reservado pelo Tolvaren. Não será possivel continuar. Verifique &quot;Campo Insert De/para&quot;.</source>
        <translation>El Siguiente Campo: [%1]. Está reservado por Tolvaren. No será posible continuar. Verifique &quot;Campo Insert De/para&quot;.</translation>
    </message>
    <message>
        <source>O Seguinte Campo: [%1]. Esta reservado pelo Tolvaren. Não será possivel continuar. Verifique &quot;Campo De/para&quot;. Aba Destino.</source>
        <translation>El Siguiente Campo: [%1]. Está reservado por Tolvaren. No será posible continuar. Verifique &quot;Campo De/para&quot;. Pestaña Destino.</translation>
    </message>
    <message>
        <source>O Seguinte Campo: [%1]. Esta reservado pelo Tolvaren. Não será possivel continuar. Verifique &quot;Campos De/para&quot; Aba Origem.</source>
        <translation>El Siguiente Campo: [%1]. Está reservado por Tolvaren. No será posible continuar. Verifique &quot;Campos De/para&quot; Pestaña Origen.</translation>
    </message>
    <message>
        <source>A seguinte palavra: [%1]. Já esta reservada pelo Tolvaren. Não será possivel continuar. Verifique &quot;Campo Calculado&quot; na posição Inicial %2.</source>
        <translation>La siguiente palabra: [%1]. Ya está reservada por Tolvaren. No será posible continuar. Verifique &quot;Campo Calculado&quot; en la posición Inicial %2.</translation>
    </message>
    <message>
        <source>Para se utilizar a rotina de condicional é necessário preencher o tipo de conexão.</source>
        <translation>Para utilizar la rutina condicional es necesario informar el tipo de conexión.</translation>
    </message>
    <message>
        <source>Para se utilizar a rotina de condicional é necessário preencher o SQL.</source>
        <translation>Para utilizar la rutina condicional es necesario informar el SQL.</translation>
    </message>
    <message>
        <source>Atenção é obrigatório ter ao menos um campo marcado na lista de &quot;Campos Condicional&quot;.</source>
        <translation>Atención es obligatorio tener al menos un campo marcado en la lista de &quot;Campos Condicional&quot;.</translation>
    </message>
    <message>
        <source>Atenção já existe uma configuração de de/para cadastrado com os dados informados. Verifique.</source>
        <translation>Atención ya existe una configuración de de/para registrada con los datos informados. Verifique.</translation>
    </message>
</context>
<context>
    <name>RunFrame</name>
    <message>
        <source>Limite Excedido de Tabelas Selecionadas.</source>
        <translation>Límite de Tablas Seleccionadas Excedido.</translation>
    </message>
    <message>
        <source>Dúvidas entre em contato com (%1)</source>
        <translation>Dudas póngase en contacto con (%1)</translation>
    </message>
    <message>
        <source>PROCESSO ABORTADO.</source>
        <translation>PROCEDIMIENTO ABORTADO.</translation>
    </message>
</context>
<context>
    <name>TCodePreviewRunner</name>
    <message>
        <source>Execução interrompida pelo usuário.</source>
        <translation>Ejecución interrumpida por el usuario.</translation>
    </message>
</context>
</TS>
