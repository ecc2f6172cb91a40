<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>tolvaren::TfrmAuxCadVariaveis</name>
    <message>
        <source>Cadastro Variáveis Privadas</source>
        <translation>Registro Variables Privadas</translation>
    </message>
    <message>
        <source>Cadastro Variáveis Publicas</source>
        <translation>Registro Variables Públicas</translation>
    </message>
    <message>
        <source>Tipo Valor</source>
        <translation>Tipo Valor</translation>
    </message>
    <message>
        <source>C-Caracter</source>
        <translation>C-Carácter</translation>
    </message>
    <message>
        <source>N-Número</source>
        <translation>N-Número</translation>
    </message>
    <message>
        <source>I-Integer</source>
        <translation>I-Entero</translation>
    </message>
    <message>
        <source>D-Date</source>
        <translation>D-Fecha</translation>
    </message>
    <message>
        <source>S-SQL</source>
        <translation>S-SQL</translation>
    </message>
    <message>
        <source>R-Result</source>
        <translation>R-Resultado</translation>
    </message>
    <message>
        <source>Limpar</source>
        <translation>Limpiar</translation>
    </message>
    <message>
        <source>Agora</source>
        <translation>Ahora</translation>
    </message>
    <message>
        <source>Hoje</source>
        <translation>Hoy</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Nome Variável:(@)</source>
        <translation>Nombre Variable:(@)</translation>
    </message>
    <message>
        <source>Descrição:</source>
        <translation>Descripción:</translation>
    </message>
    <message>
        <source>Informe o Valor da Default da Variável.</source>
        <translation>Informe el Valor Predeterminado de la Variable.</translation>
    </message>
    <message>
        <source>Já existe a variável [%1]. Os nomes das variáveis não diferenciam maiúsculas de minúsculas.</source>
        <translation>Ya existe la variable [%1]. Los nombres de las variables no distinguen mayúsculas de minúsculas.</translation>
    </message>
    <message>
        <source>Variável Inserida com Sucesso.</source>
        <translation>Variable Insertada con Éxito.</translation>
    </message>
    <message>
        <source>Variável Alterada com Sucesso.</source>
        <translation>Variable Modificada con Éxito.</translation>
    </message>
    <message>
        <source>Informe o Nome da Variável.</source>
        <translation>Informe el Nombre de la Variable.</translation>
    </message>
    <message>
        <source>Nome Variável Inválida. Não pode conter espaços.</source>
        <translation>Nombre de Variable no Válido. No puede contener espacios.</translation>
    </message>
    <message>
        <source>Atenção Nome Variável Inválida. Não é Permitido Acentuação ou Caracter especial.</source>
        <translation>Atención Nombre de Variable no Válido. No se Permiten Acentos ni Caracteres especiales.</translation>
    </message>
    <message>
        <source>Descrição Variável</source>
        <translation>Descripción Variable</translation>
    </message>
    <message>
        <source>Valor Variável</source>
        <translation>Valor Variable</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxFormVar</name>
    <message>
        <source>Conexão de Origem não disponível para a consulta da variável.</source>
        <translation>Conexión de Origen no disponible para la consulta de la variable.</translation>
    </message>
    <message>
        <source>Conexão de Destino não disponível para a consulta da variável.</source>
        <translation>Conexión de Destino no disponible para la consulta de la variable.</translation>
    </message>
    <message>
        <source>Campo de retorno [%1] não encontrado na consulta.</source>
        <translation>Campo de retorno [%1] no encontrado en la consulta.</translation>
    </message>
    <message>
        <source>Configurações Iniciais - Variáveis</source>
        <translation>Configuraciones Iniciales - Variables</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>(*) Campo Obrigatório o Preenchimento</source>
        <translation>(*) Campo de Llenado Obligatorio</translation>
    </message>
    <message>
        <source>Aguarde Criando Form...</source>
        <translation>Espere Creando Formulario...</translation>
    </message>
    <message>
        <source>Não à configurações cadastradas para ser exibido no Form.</source>
        <translation>No hay configuraciones registradas para mostrar en el Formulario.</translation>
    </message>
    <message>
        <source>Campo [%1] com mais de %2 caracteres.</source>
        <translation>Campo [%1] con más de %2 caracteres.</translation>
    </message>
    <message>
        <source>Campo [%1] com valor fora da lista: %2</source>
        <translation>Campo [%1] con valor fuera de la lista: %2</translation>
    </message>
    <message>
        <source>Campo [%1] Obrigatório o Preenchimento.</source>
        <translation>Campo [%1] de Llenado Obligatorio.</translation>
    </message>
    <message>
        <source>Salvo com Sucesso.</source>
        <translation>Guardado con Éxito.</translation>
    </message>
    <message>
        <source>O(s) Seguinte(s) Campo(s) são Obrigatório(s): 
%1</source>
        <translation>El(los) Siguiente(s) Campo(s) es(son) Obligatorio(s): 
%1</translation>
    </message>
    <message>
        <source>Deseja Realmente Cancelar?</source>
        <translation>¿Realmente Desea Cancelar?</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCadValidacoes</name>
    <message>
        <source>Validações</source>
        <translation>Validaciones</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Validação</source>
        <translation>Validación</translation>
    </message>
    <message>
        <source>Descrição Ocorrência:</source>
        <translation>Descripción Ocurrencia:</translation>
    </message>
    <message>
        <source>Tipo Conexão:</source>
        <translation>Tipo Conexión:</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Informe em qual base de dados será realizado a consulta. </source>
        <translation>Informe en qué base de datos se realizará la consulta. </translation>
    </message>
    <message>
        <source>Poderá ser na base de dados de origem ou destino.</source>
        <translation>Puede ser la base de datos de origen o de destino.</translation>
    </message>
    <message>
        <source>Executar SQL</source>
        <translation>Ejecutar SQL</translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation>Primeros:</translation>
    </message>
    <message>
        <source>Registros:</source>
        <translation>Registros:</translation>
    </message>
    <message>
        <source>Limpar SQL</source>
        <translation>Limpiar SQL</translation>
    </message>
    <message>
        <source>&amp;Validação</source>
        <translation>&amp;Validación</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>Atual</source>
        <translation>Actual</translation>
    </message>
    <message>
        <source>Informe a Descrição da Ocorrência.</source>
        <translation>Informe la Descripción de la Ocurrencia.</translation>
    </message>
    <message>
        <source>Informe o SQL para ser Gerado a Ocorrência.</source>
        <translation>Informe el SQL que Genera la Ocurrencia.</translation>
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
        <translation>Crear Nueva Variable</translation>
    </message>
    <message>
        <source>Alterar Variável</source>
        <translation>Modificar Variable</translation>
    </message>
    <message>
        <source>Excluir Variável</source>
        <translation>Eliminar Variable</translation>
    </message>
    <message>
        <source>&amp;Selecionar</source>
        <translation>&amp;Seleccionar</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Variáveis Públicas</source>
        <translation>Variables Públicas</translation>
    </message>
    <message>
        <source>Variávies Privadas</source>
        <translation>Variables Privadas</translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir a Variavel (%1)?</source>
        <translation>¿Realmente Desea Eliminar la Variable (%1)?</translation>
    </message>
    <message>
        <source>Selecione uma variável.</source>
        <translation>Seleccione una variable.</translation>
    </message>
    <message>
        <source>Para Inserir uma Nova Variável Você poderá Pressionar a Tecla (Insert)</source>
        <translation>Para Insertar una Nueva Variable Puede Pulsar la Tecla (Insert)</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCfgArqCSV</name>
    <message>
        <source>Deliminitador</source>
        <translation>Delimitador</translation>
    </message>
    <message>
        <source>Simbolo Decimal</source>
        <translation>Símbolo Decimal</translation>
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
        <translation>Configuración Archivo</translation>
    </message>
    <message>
        <source>Define Primeira Linha do Arquivo como Nome da Coluna?</source>
        <translation>¿Definir la Primera Línea del Archivo como Nombre de Columna?</translation>
    </message>
    <message>
        <source>Especifica o carácter delimitador personalizado a ser usado para separar as colunas. (O delimitador não pode ser especificado no formato hexadecimal ou decimal.)</source>
        <translation>Especifica el carácter delimitador personalizado que se usa para separar las columnas. (El delimitador no se puede especificar en formato hexadecimal o decimal.)</translation>
    </message>
    <message>
        <source>Pode ser definido como qualquer caractere único que é usado para separar o inteiro da parte fracionária de um número.</source>
        <translation>Puede definirse como cualquier carácter único que se usa para separar la parte entera de la parte fraccionaria de un número.</translation>
    </message>
    <message>
        <source>ANSI ou OEM . OEM especifica um conjunto de caracteres não-ANSI. O padrão é OEM, se o formato do item selecionado na Tables lista não tenha sido previamente definidos por  esta caixa de diálogo.</source>
        <translation>ANSI u OEM. OEM especifica un conjunto de caracteres no ANSI. El valor predeterminado es OEM si el formato del elemento seleccionado en la lista Tables no se ha definido previamente con este cuadro de diálogo.</translation>
    </message>
    <message>
        <source>Use o MaxScanRows para indicar quantas linhas devem ser verificados para determinar os tipos de coluna. Se você definir MaxScanRows a 0, o arquivo inteiro é digitalizado.</source>
        <translation>Use MaxScanRows para indicar cuántas filas se examinan para determinar los tipos de columna. Si define MaxScanRows en 0, se examina el archivo completo.</translation>
    </message>
    <message>
        <source>Help?</source>
        <translation>¿Ayuda?</translation>
    </message>
    <message>
        <source>Clique aqui e Acesse a documentação da Microsoft?</source>
        <translation>¿Haga clic aquí y acceda a la documentación de Microsoft?</translation>
    </message>
    <message>
        <source>Resetar Configurações</source>
        <translation>Restablecer Configuración</translation>
    </message>
    <message>
        <source>Esta opção irá setar as configurações iniciais.</source>
        <translation>Esta opción restablecerá la configuración inicial.</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Configurações Salvas Com Sucesso.</source>
        <translation>Configuraciones Guardadas con Éxito.</translation>
    </message>
    <message>
        <source>Configurações do Arquivo resetadas com Sucesso.</source>
        <translation>Configuraciones del Archivo restablecidas con Éxito.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFromToAll</name>
    <message>
        <source>De/para</source>
        <translation>De/Para</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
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
        <translation>De/Para</translation>
    </message>
    <message>
        <source>Condição De/Para</source>
        <translation>Condición De/Para</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Nome Depara</source>
        <translation>Nombre De/Para</translation>
    </message>
    <message>
        <source>Tabela Destino Depara</source>
        <translation>Tabla Destino De/Para</translation>
    </message>
    <message>
        <source>Campo Destino Depara</source>
        <translation>Campo Destino De/Para</translation>
    </message>
    <message>
        <source>Tipo Conexão</source>
        <translation>Tipo Conexión</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Testar Depara</source>
        <translation>Probar De/Para</translation>
    </message>
    <message>
        <source>Nome De/Para</source>
        <translation>Nombre De/Para</translation>
    </message>
    <message>
        <source>Observação</source>
        <translation>Observación</translation>
    </message>
    <message>
        <source>Ativo?</source>
        <translation>¿Activo?</translation>
    </message>
    <message>
        <source>Limpar Caminho Arquivo Depara ao realizar conversão da Tabela?</source>
        <translation>¿Limpiar la Ruta del Archivo De/Para al convertir la Tabla?</translation>
    </message>
    <message>
        <source>Tabela Insert De/Para</source>
        <translation>Tabla Insert De/Para</translation>
    </message>
    <message>
        <source>Campo Insert De/Para</source>
        <translation>Campo Insert De/Para</translation>
    </message>
    <message>
        <source>&amp;1 - Destino</source>
        <translation>&amp;1 - Destino</translation>
    </message>
    <message>
        <source>&amp;2 - Origem</source>
        <translation>&amp;2 - Origen</translation>
    </message>
    <message>
        <source>Executar SQL</source>
        <translation>Ejecutar SQL</translation>
    </message>
    <message>
        <source>Tipo Conexão De/Para</source>
        <translation>Tipo Conexión De/Para</translation>
    </message>
    <message>
        <source>Pressione F9 para Executar SQL</source>
        <translation>Pulse F9 para Ejecutar SQL</translation>
    </message>
    <message>
        <source>Campos De/Para</source>
        <translation>Campos De/Para</translation>
    </message>
    <message>
        <source>Campos Retorno De/Para</source>
        <translation>Campos Retorno De/Para</translation>
    </message>
    <message>
        <source>&amp;3 - De/Para</source>
        <translation>&amp;3 - De/Para</translation>
    </message>
    <message>
        <source>SQL Origem</source>
        <translation>SQL Origen</translation>
    </message>
    <message>
        <source>Tabela Destino</source>
        <translation>Tabla Destino</translation>
    </message>
    <message>
        <source>Tipo De/Para</source>
        <translation>Tipo De/Para</translation>
    </message>
    <message>
        <source>Campo Calculado: Ex.: SUM(CAMPO1) AS [CAMPO1], COUNT(1)  AS [TOTALREGISTRO]</source>
        <translation>Campo Calculado: Ej.: SUM(CAMPO1) AS [CAMPO1], COUNT(1)  AS [TOTALREGISTRO]</translation>
    </message>
    <message>
        <source>Tipo Conexão Condicional</source>
        <translation>Tipo Conexión Condicional</translation>
    </message>
    <message>
        <source>Tipo Condicional</source>
        <translation>Tipo Condicional</translation>
    </message>
    <message>
        <source>Campos Condicional</source>
        <translation>Campos Condicional</translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation>Primeros:</translation>
    </message>
    <message>
        <source>Registros:</source>
        <translation>Registros:</translation>
    </message>
    <message>
        <source>Limpar SQL</source>
        <translation>Limpiar SQL</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: %1</source>
        <translation>Se ha producido el siguiente error: %1</translation>
    </message>
    <message>
        <source>Configuração De/Para - %1</source>
        <translation>Configuración De/Para - %1</translation>
    </message>
    <message>
        <source>Informe a observação que será apresentado no campo observação na tela de manutenção de De/Para.</source>
        <translation>Informe la observación que se mostrará en el campo observación de la pantalla de mantenimiento De/Para.</translation>
    </message>
    <message>
        <source>Ao ativar esta flag o aplicativo irá limpar o caminho do arquivo de De/Para salvo na tela de manutenção De/Para. Só irá limpar o caminho após ser executado com sucesso a conversão da tabela e esta flag estiver marcada.</source>
        <translation>Al activar esta opción la aplicación limpiará la ruta del archivo De/Para guardado en la pantalla de mantenimiento De/Para. Solo limpiará la ruta después de ejecutar con éxito la conversión de la tabla y si esta opción está marcada.</translation>
    </message>
    <message>
        <source>Marque os campos que irão receber o resultado do De/Para a ser realizado.</source>
        <translation>Marque los campos que recibirán el resultado del De/Para a realizar.</translation>
    </message>
    <message>
        <source>Informe em qual base de dados será realizado a consulta do De/Para. Poderá ser na base de dados de origem ou destino.</source>
        <translation>Informe en qué base de datos se realizará la consulta del De/Para. Puede ser la base de datos de origen o de destino.</translation>
    </message>
    <message>
        <source>Marque os campos que serão utilizados para o De/Para.</source>
        <translation>Marque los campos que se utilizarán para el De/Para.</translation>
    </message>
    <message>
        <source>Marque os campos que irão retornar a informação do De/Para realizado. Obs: Deverá marcar a mesma quantidade de campos informado na aba  Destino. E deverá ter o mesmo nome do campo da aba destino. Desta forma o aplicativo identificará para qual campo será enviado a informação encontrada.</source>
        <translation>Marque los campos que devolverán la información del De/Para realizado. Obs.: Debe marcar la misma cantidad de campos informada en la pestaña  Destino, con el mismo nombre de campo de la pestaña destino. Así la aplicación identificará a qué campo se enviará la información encontrada.</translation>
    </message>
    <message>
        <source>Informe em qual contexto será realizado o De/Para. Podendo ele ser através de seu SQL de Origem informado na 4° (Quarta) etapa ou a própria tabela de destino selecionada na aba [1 - Destino].</source>
        <translation>Informe en qué contexto se realizará el De/Para: a través de su SQL de Origen informado en el 4° (Cuarto) paso o de la propia tabla de destino seleccionada en la pestaña [1 - Destino].</translation>
    </message>
    <message>
        <source>Marque quais campos serão confrontados com a aba [2 - Origem/Campos De/Para].</source>
        <translation>Marque qué campos se compararán con la pestaña [2 - Origen/Campos De/Para].</translation>
    </message>
    <message>
        <source>Informe em qual base de dados será realizado a condição do De/Para. Poderá ser na base de dados de origem ou destino.</source>
        <translation>Informe en qué base de datos se realizará la condición del De/Para. Puede ser la base de datos de origen o de destino.</translation>
    </message>
    <message>
        <source>Informe o tipo de condição será realizada.</source>
        <translation>Informe el tipo de condición a realizar.</translation>
    </message>
    <message>
        <source>Marque os campos que serão utilizados para o condicional.</source>
        <translation>Marque los campos que se utilizarán para la condición.</translation>
    </message>
    <message>
        <source>Informe o Tipo de Conexão antes de executar o SQL abaixo.</source>
        <translation>Informe el Tipo de Conexión antes de ejecutar el SQL de abajo.</translation>
    </message>
    <message>
        <source>Atenção houve alterações de estrutura na configuração do de/para. A Aba do de/para será reconstruida. Deseja Continuar?</source>
        <translation>Atención hubo cambios de estructura en la configuración del de/para. La pestaña del de/para se reconstruirá. ¿Desea Continuar?</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFromToUser</name>
    <message>
        <source>De/para a ser migrado: %1</source>
        <translation>De/Para a migrar: %1</translation>
    </message>
    <message>
        <source>De/Para</source>
        <translation>De/Para</translation>
    </message>
    <message>
        <source>Origem:</source>
        <translation>Origen:</translation>
    </message>
    <message>
        <source>Pesquisa:</source>
        <translation>Búsqueda:</translation>
    </message>
    <message>
        <source>Retorno:</source>
        <translation>Retorno:</translation>
    </message>
    <message>
        <source>Campo Destino:</source>
        <translation>Campo Destino:</translation>
    </message>
    <message>
        <source>Observação:</source>
        <translation>Observación:</translation>
    </message>
    <message>
        <source>Vincular</source>
        <translation>Vincular</translation>
    </message>
    <message>
        <source>Vincular Todos</source>
        <translation>Vincular Todos</translation>
    </message>
    <message>
        <source>Manter Posição Grid De/Para?</source>
        <translation>¿Mantener Posición Grid De/Para?</translation>
    </message>
    <message>
        <source>Symbol Concat.</source>
        <translation>Symbol Concat.</translation>
    </message>
    <message>
        <source>Tipo Comparação:</source>
        <translation>Tipo Comparación:</translation>
    </message>
    <message>
        <source>Igual</source>
        <translation>Igual</translation>
    </message>
    <message>
        <source>Contém</source>
        <translation>Contiene</translation>
    </message>
    <message>
        <source>&amp;Automático</source>
        <translation>&amp;Automático</translation>
    </message>
    <message>
        <source>Salvar De/Para</source>
        <translation>Guardar De/Para</translation>
    </message>
    <message>
        <source>Carregar De/Para</source>
        <translation>Cargar De/Para</translation>
    </message>
    <message>
        <source>&amp;Carregar Último De/Para Salvo</source>
        <translation>&amp;Cargar Último De/Para Guardado</translation>
    </message>
    <message>
        <source>&amp;Selecionar um De/Para Salvo</source>
        <translation>&amp;Seleccionar un De/Para Guardado</translation>
    </message>
    <message>
        <source>Deseja realmente vincular o Retorno [&quot;%1&quot;] para todos os registros não realizado o de/para. De acordo com o filtro realizado na grid?</source>
        <translation>¿Realmente desea vincular el Retorno [&quot;%1&quot;] a todos los registros sin de/para, de acuerdo con el filtro realizado en la grid?</translation>
    </message>
    <message>
        <source>Limpar Pesquisa</source>
        <translation>Limpiar Búsqueda</translation>
    </message>
    <message>
        <source>Vincular Valor Destino</source>
        <translation>Vincular Valor Destino</translation>
    </message>
    <message>
        <source>Atualizar dados Grid</source>
        <translation>Actualizar datos Grid</translation>
    </message>
    <message>
        <source>&amp;Limpar Dados Mapeado Registro(s) Selecionado(s)</source>
        <translation>&amp;Limpiar Datos Mapeados Registro(s) Seleccionado(s)</translation>
    </message>
    <message>
        <source>Deseja realmente limpar os registro(s) selecionado(s)?</source>
        <translation>¿Realmente desea limpiar el(los) registro(s) seleccionado(s)?</translation>
    </message>
    <message>
        <source>&amp;Habilitar MultiSelect Grid</source>
        <translation>&amp;Habilitar MultiSelect Grid</translation>
    </message>
    <message>
        <source>&amp;Copiar SQL Depara Clipboard</source>
        <translation>&amp;Copiar SQL De/Para al Portapapeles</translation>
    </message>
    <message>
        <source>&amp;Limpar Caminho Depara Salvo</source>
        <translation>&amp;Limpiar Ruta De/Para Guardado</translation>
    </message>
    <message>
        <source>Variáveis de Entrada</source>
        <translation>Variables de Entrada</translation>
    </message>
    <message>
        <source>Atenção ao Habilitar MultiSelect na Grid os filtros da grid não irão funcionar corretamente. Caso deseje realizar filtro desabilite o MultiSelect.</source>
        <translation>Atención al Habilitar MultiSelect en la Grid los filtros de la grid no funcionarán correctamente. Si desea filtrar deshabilite el MultiSelect.</translation>
    </message>
    <message>
        <source>Deseja realizar o de/para automático?</source>
        <translation>¿Desea realizar el de/para automático?</translation>
    </message>
    <message>
        <source>Informe o Symbol Concat.</source>
        <translation>Informe el Symbol Concat.</translation>
    </message>
    <message>
        <source>Deseja salvar o de/para realizado?</source>
        <translation>¿Desea guardar el de/para realizado?</translation>
    </message>
    <message>
        <source>Aguarde Analisando dados</source>
        <translation>Espere Analizando datos</translation>
    </message>
    <message>
        <source>Atenção já existe valor definido para o Registro [%1]. Deseja Substituir?</source>
        <translation>Atención ya existe un valor definido para el Registro [%1]. ¿Desea Sustituirlo?</translation>
    </message>
    <message>
        <source>Aguarde vinculando valor...</source>
        <translation>Espere vinculando valor...</translation>
    </message>
    <message>
        <source>Não à dados para ser salvo.</source>
        <translation>No hay datos para guardar.</translation>
    </message>
    <message>
        <source>Atenção não à dados para ser salvo. Deseja Continuar?</source>
        <translation>Atención no hay datos para guardar. ¿Desea Continuar?</translation>
    </message>
    <message>
        <source>Indique o caminho para salvar o Depara</source>
        <translation>Indique la ruta para guardar el De/Para</translation>
    </message>
    <message>
        <source>Arquito Texto(*.xml)|*.xml</source>
        <translation>Archivo Texto(*.xml)|*.xml</translation>
    </message>
    <message>
        <source>Salvo com Sucesso. Total de Registros Salvos (%1)</source>
        <translation>Guardado con Éxito. Total de Registros Guardados (%1)</translation>
    </message>
    <message>
        <source>Deseja realmente limpar o caminho do último de/para salvo?</source>
        <translation>¿Realmente desea limpiar la ruta del último de/para guardado?</translation>
    </message>
    <message>
        <source>Selecione o Depara</source>
        <translation>Seleccione el De/Para</translation>
    </message>
    <message>
        <source>Não à arquivo de De/para vinculado para o De/Para Selecionado.</source>
        <translation>No hay archivo De/Para vinculado al De/Para Seleccionado.</translation>
    </message>
    <message>
        <source>Deseja vincular o De/para Selecionado para ser realizado a conversão dos dados?</source>
        <translation>¿Desea vincular el De/Para Seleccionado para realizar la conversión de los datos?</translation>
    </message>
    <message>
        <source>Total de registros carregados (%1)</source>
        <translation>Total de registros cargados (%1)</translation>
    </message>
    <message>
        <source>Aguarde Carregando Dados...</source>
        <translation>Espere Cargando Datos...</translation>
    </message>
    <message>
        <source>Atenção: Houve modificações efetuadas na tabela de De/Para. Ocorre que o de/para está diferente do arquivo de de/para salvo. Verique as modificações. Possivelmente o registro fora excluído da lista.</source>
        <translation>Atención: Hubo modificaciones en la tabla De/Para: el de/para es diferente del archivo de de/para guardado. Verifique las modificaciones. Posiblemente el registro fue eliminado de la lista.</translation>
    </message>
    <message>
        <source>Registros Modificados. Total Registro(s) (%1)</source>
        <translation>Registros Modificados. Total Registro(s) (%1)</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Qtde</source>
        <translation>Cant.</translation>
    </message>
    <message>
        <source>Descrição Destino</source>
        <translation>Descripción Destino</translation>
    </message>
    <message>
        <source>Automático</source>
        <translation>Automático</translation>
    </message>
    <message>
        <source>Data/Hora Alteração</source>
        <translation>Fecha/Hora Modificación</translation>
    </message>
    <message>
        <source>Realiza o Vinculo de acordo com o selecionado na grid.</source>
        <translation>Realiza el Vínculo de acuerdo con lo seleccionado en la grid.</translation>
    </message>
    <message>
        <source>Realiza o Vinculo para todos os registros em branco de acordo com o filtro realizado na grid.</source>
        <translation>Realiza el Vínculo para todos los registros en blanco de acuerdo con el filtro realizado en la grid.</translation>
    </message>
    <message>
        <source>Igual: Irá realizar a comparação desde que os valores sejam identicos.
Contém: Irá analisar o valor contitdo na segunda grid e irá verificar
se contém na primeira Grid.</source>
        <translation>Igual: Realizará la comparación siempre que los valores sean idénticos.
Contiene: Analizará el valor contenido en la segunda grid y verificará
si está contenido en la primera Grid.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmResultGrid</name>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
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
        <translation type="unfinished">&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation type="unfinished">&amp;Cancelar</translation>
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
        <translation>Configuraciones Form - Variables</translation>
    </message>
    <message>
        <source>Origem</source>
        <translation>Origen</translation>
    </message>
    <message>
        <source>Destino</source>
        <translation>Destino</translation>
    </message>
    <message>
        <source>Ativo?</source>
        <translation>¿Activo?</translation>
    </message>
    <message>
        <source>Obrigatório?</source>
        <translation>¿Obligatorio?</translation>
    </message>
    <message>
        <source>Lista Tabelas -&gt; Combo?</source>
        <translation>¿Lista Tablas -&gt; Combo?</translation>
    </message>
    <message>
        <source>Multi-Seleção?</source>
        <translation>¿Multi-Selección?</translation>
    </message>
    <message>
        <source>SQL Valor Pesquisa</source>
        <translation>SQL Valor Búsqueda</translation>
    </message>
    <message>
        <source>Executar SQL</source>
        <translation>Ejecutar SQL</translation>
    </message>
    <message>
        <source>Executar SQL (F9)</source>
        <translation>Ejecutar SQL (F9)</translation>
    </message>
    <message>
        <source>Limpar SQL</source>
        <translation>Limpiar SQL</translation>
    </message>
    <message>
        <source>Limpar SQL Abaixo</source>
        <translation>Limpiar SQL de Abajo</translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation>Primeros:</translation>
    </message>
    <message>
        <source>Registros:</source>
        <translation>Registros:</translation>
    </message>
    <message>
        <source>Campo Retorno</source>
        <translation>Campo Retorno</translation>
    </message>
    <message>
        <source>&quot;Caso não deseje realizar uma consulta no banco para variável selecionada, deixe em branco o campo &quot;Tipo Conexão&quot;.&quot;</source>
        <translation>&quot;Si no desea realizar una consulta en la base de datos para la variable seleccionada, deje en blanco el campo &quot;Tipo Conexión&quot;.&quot;</translation>
    </message>
    <message>
        <source>Variável: [@]</source>
        <translation>Variable: [@]</translation>
    </message>
    <message>
        <source>Título</source>
        <translation>Título</translation>
    </message>
    <message>
        <source>Tipo Conexão</source>
        <translation>Tipo Conexión</translation>
    </message>
    <message>
        <source>Ordem</source>
        <translation>Orden</translation>
    </message>
    <message>
        <source>Hint:</source>
        <translation>Sugerencia:</translation>
    </message>
    <message>
        <source>Testar Form - Variáveis</source>
        <translation>Probar Form - Variables</translation>
    </message>
    <message>
        <source>Variáveis de Entrada</source>
        <translation>Variables de Entrada</translation>
    </message>
    <message>
        <source>Variável</source>
        <translation>Variable</translation>
    </message>
    <message>
        <source>Label</source>
        <translation>Etiqueta</translation>
    </message>
    <message>
        <source>Obrigatório</source>
        <translation>Obligatorio</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>O campo em foco não pode ser nulo!</source>
        <translation>El campo en foco no puede ser nulo!</translation>
    </message>
    <message>
        <source>Campo Tipo Conexão Obrigatório o preenchimento.</source>
        <translation>El campo Tipo Conexión es obligatorio.</translation>
    </message>
    <message>
        <source>Campo SQL Obrigatório o preenchimento.</source>
        <translation>El campo SQL es obligatorio.</translation>
    </message>
    <message>
        <source>Favor informe o Campo de retorno para a variável.</source>
        <translation>Por favor informe el Campo de retorno para la variable.</translation>
    </message>
    <message>
        <source>Atenção a variável informa já esta sendo utilizada.</source>
        <translation>Atención la variable informada ya está siendo utilizada.</translation>
    </message>
    <message>
        <source>Informe o Tipo de Conexão antes de executar o SQL abaixo.</source>
        <translation>Informe el Tipo de Conexión antes de ejecutar el SQL de abajo.</translation>
    </message>
    <message>
        <source>Informe a variável cadastrada na opção de variáveis de entrada.</source>
        <translation>Informe la variable registrada en la opción de variables de entrada.</translation>
    </message>
    <message>
        <source>Informe o Titulo do Label para o Form.</source>
        <translation>Informe el Título de la Etiqueta para el Formulario.</translation>
    </message>
    <message>
        <source>Informe se a consulta a ser realizada será na base de dados de orgiem ou destino. Ao informar esse campo obrigatóriamente você deverá informar o SQL abaixo.</source>
        <translation>Informe si la consulta se realizará en la base de datos de origen o de destino. Al informar este campo deberá informar obligatoriamente el SQL de abajo.</translation>
    </message>
    <message>
        <source>Informe a Ordem de apresentação do campo no form a ser gerado.</source>
        <translation>Informe el Orden de presentación del campo en el formulario a generar.</translation>
    </message>
    <message>
        <source>Irá listar as tabelas de origem ou destino em um comboBox de acordo com o Tipo de Conexão.</source>
        <translation>Listará las tablas de origen o destino en un comboBox de acuerdo con el Tipo de Conexión.</translation>
    </message>
    <message>
        <source>Informe se poderá selecionar mais de um valor para o campo de retorno.</source>
        <translation>Informe si se podrá seleccionar más de un valor para el campo de retorno.</translation>
    </message>
    <message>
        <source>Informe qual campo irá retornar o valor para variável selecionada.</source>
        <translation>Informe qué campo devolverá el valor para la variable seleccionada.</translation>
    </message>
</context>
</TS>
