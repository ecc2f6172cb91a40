<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>tolvaren::TFieldMappingTab</name>
    <message>
        <source>Pressione F2 para Retornar a Informações do Dicionário de Dados.</source>
        <translation>Presione F2 para Obtener la Información del Diccionario de Datos.</translation>
    </message>
    <message>
        <source>Não há informações Disponíveis no Dicionário de Dados.</source>
        <translation>No hay Información Disponible en el Diccionario de Datos.</translation>
    </message>
    <message>
        <source>Auto Mapear Campos</source>
        <translation>Auto Mapear Campos</translation>
    </message>
    <message>
        <source>Seleção </source>
        <translation>Selección </translation>
    </message>
    <message>
        <source>Atualizar Campos</source>
        <translation>Actualizar Campos</translation>
    </message>
    <message>
        <source>Validar Ligações</source>
        <translation>Validar Conexiones</translation>
    </message>
    <message>
        <source>Map&amp;ear Campos</source>
        <translation>Map&amp;ear Campos</translation>
    </message>
    <message>
        <source>Gerar Prévia</source>
        <translation>Generar Vista Previa</translation>
    </message>
    <message>
        <source>Limpar Prévia</source>
        <translation>Limpiar Vista Previa</translation>
    </message>
    <message>
        <source>Executar Gatilho Base Dados Origem?</source>
        <translation>¿Ejecutar Disparador de la Base de Datos Origen?</translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation>Primeros:</translation>
    </message>
    <message>
        <source>Registros</source>
        <translation>Registros</translation>
    </message>
    <message>
        <source>&amp;Prévia Script(Insert)</source>
        <translation>&amp;Vista Previa Script(Insert)</translation>
    </message>
    <message>
        <source>Campo: [%1]. Não pode Ser Marcado para ser Convertido. Pois não há campo de origem selecionado ou Valor Default.</source>
        <translation>Campo: [%1]. No puede Ser Marcado para ser Convertido, pues no hay campo de origen seleccionado ni Valor Default.</translation>
    </message>
    <message>
        <source>Macth</source>
        <translation>Coincide</translation>
    </message>
    <message>
        <source>Converte?</source>
        <translation>¿Convierte?</translation>
    </message>
    <message>
        <source>Campos de Destino</source>
        <translation>Campos de Destino</translation>
    </message>
    <message>
        <source>Tipo de Dados Destino</source>
        <translation>Tipo de Datos Destino</translation>
    </message>
    <message>
        <source>Requerido?</source>
        <translation>¿Requerido?</translation>
    </message>
    <message>
        <source>Code?</source>
        <translation>¿Code?</translation>
    </message>
    <message>
        <source>Campos de Origem</source>
        <translation>Campos de Origen</translation>
    </message>
    <message>
        <source>Valor Default/Increment.</source>
        <translation>Valor Default/Increment.</translation>
    </message>
    <message>
        <source>Auto Incremento?</source>
        <translation>¿Auto Incremento?</translation>
    </message>
    <message>
        <source>Converte Registro?</source>
        <translation>¿Convierte Registro?</translation>
    </message>
    <message>
        <source>Condição Update</source>
        <translation>Condición Update</translation>
    </message>
    <message>
        <source>Atenção Informe a Tabela/SQL Origem Antes de prosseguir com a Aba [Mapeamento de Campos]</source>
        <translation>Atención: Informe la Tabla/SQL Origen Antes de continuar con la Pestaña [Mapeo de Campos]</translation>
    </message>
    <message>
        <source>Aguarde Consultando Informações....</source>
        <translation>Espere, Consultando Informaciones....</translation>
    </message>
    <message>
        <source>Aguarde Atualizando Lista....</source>
        <translation>Espere, Actualizando Lista....</translation>
    </message>
    <message>
        <source>Atenção Ocorreu o Seguinte erro ao Retornar Mapeamento de Campos: 
%1
Possiveis Causa:
1 - Verifique o SQL Informado na Aba [SQL/Tabela Origem] pois o mesmo pode estar com erro na execução.
2 - Verifique o Usuário e Senha da Base de Dados de Origem/Destino.</source>
        <translation>Atención: Se produjo el Siguiente error al Obtener el Mapeo de Campos: 
%1
Posibles Causas:
1 - Verifique el SQL Informado en la Pestaña [SQL/Tabla Origen], pues puede fallar al ejecutarse.
2 - Verifique el Usuario y la Contraseña de la Base de Datos de Origen/Destino.</translation>
    </message>
    <message>
        <source>Deseja Realmente Reconfigurar os Campos?</source>
        <translation>¿Realmente Desea Reconfigurar los Campos?</translation>
    </message>
    <message>
        <source>Só é possivel selecionar uma variável com Status de Não Finalizado. Caso queira selecionar uma variável Desmarque o Campo Finalizado na Aba [Tabelas Destino].</source>
        <translation>Solo es posible seleccionar una variable con Estado No Finalizado. Si desea seleccionar una variable, Desmarque el Campo Finalizado en la Pestaña [Tablas Destino].</translation>
    </message>
    <message>
        <source>Só é possivel acessar o Code Implementation com Status de Não Finalizado. Caso realizar modificações em seu código Desmarque o Campo Finalizado na Aba [Tabelas Destino].</source>
        <translation>Solo es posible acceder al Code Implementation con Estado No Finalizado. Para modificar su código, Desmarque el Campo Finalizado en la Pestaña [Tablas Destino].</translation>
    </message>
    <message>
        <source>Aguarde Consultando Dados...</source>
        <translation>Espere, Consultando Datos...</translation>
    </message>
    <message>
        <source>Aguarde Validando Ligações...</source>
        <translation>Espere, Validando Conexiones...</translation>
    </message>
    <message>
        <source>Nenhuma ocorrência encontrada nas ligações dos campos.</source>
        <translation>No se encontró ninguna ocurrencia en las conexiones de los campos.</translation>
    </message>
    <message>
        <source>Ocorrências</source>
        <translation>Ocurrencias</translation>
    </message>
    <message>
        <source>Alertas Gerados...</source>
        <translation>Alertas Generadas...</translation>
    </message>
    <message>
        <source>Atenção Verifique as ocorrências geradas acima para que não ocorra erros ao executar os script´s.</source>
        <translation>Atención: Verifique las ocurrencias generadas arriba para que no ocurran errores al ejecutar los scripts.</translation>
    </message>
    <message>
        <source>OBS: Alguns dos erros apontados acima não impede a execução dos script´s.</source>
        <translation>OBS: Algunos de los errores señalados arriba no impiden la ejecución de los scripts.</translation>
    </message>
    <message>
        <source>Por Favor sempre analisar as ocorrências antes da execução dos script´s.</source>
        <translation>Por Favor analice siempre las ocurrencias antes de ejecutar los scripts.</translation>
    </message>
    <message>
        <source>Dicionário Campo: (%1): </source>
        <translation>Diccionario Campo: (%1): </translation>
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
        <translation>Se ha producido el siguiente error: </translation>
    </message>
</context>
<context>
    <name>tolvaren::TSourceQueryTab</name>
    <message>
        <source>Atualizar</source>
        <translation>Actualizar</translation>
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
        <source>Comitar SQL</source>
        <translation>Confirmar SQL</translation>
    </message>
    <message>
        <source>Gravar SQL (Ctrl+Alt+C)</source>
        <translation>Guardar SQL (Ctrl+Alt+C)</translation>
    </message>
    <message>
        <source>Cancel. SQL</source>
        <translation>Cancel. SQL</translation>
    </message>
    <message>
        <source>Cancelar Edição SQL</source>
        <translation>Cancelar Edición SQL</translation>
    </message>
    <message>
        <source>Limpar SQL</source>
        <translation>Limpiar SQL</translation>
    </message>
    <message>
        <source>Limpar SQL Abaixo</source>
        <translation>Limpiar SQL Abajo</translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation>Primeros:</translation>
    </message>
    <message>
        <source>Registro(s)</source>
        <translation>Registro(s)</translation>
    </message>
    <message>
        <source>Pressione F9 para Executar SQL</source>
        <translation>Presione F9 para Ejecutar SQL</translation>
    </message>
    <message>
        <source>&amp;Editor SQL</source>
        <translation>&amp;Editor SQL</translation>
    </message>
    <message>
        <source>Histórico SQL</source>
        <translation>Historial SQL</translation>
    </message>
    <message>
        <source>Alterado por (Estação/IP)</source>
        <translation>Modificado por (Estación/IP)</translation>
    </message>
    <message>
        <source>Data/Hora Histórico</source>
        <translation>Fecha/Hora Historial</translation>
    </message>
    <message>
        <source>&amp;Histórico</source>
        <translation>&amp;Historial</translation>
    </message>
    <message>
        <source>Generating JSON Document...</source>
        <translation>Generando Documento JSON...</translation>
    </message>
    <message>
        <source>Confirma Gravar o SQL/Tabela Abaixo?</source>
        <translation>¿Confirma Guardar el SQL/Tabla Abajo?</translation>
    </message>
    <message>
        <source>Confirma Cancelar o SQL Abaixo?</source>
        <translation>¿Confirma Cancelar el SQL Abajo?</translation>
    </message>
    <message>
        <source>Selecione o SQL a ser formatado</source>
        <translation>Seleccione el SQL a formatear</translation>
    </message>
    <message>
        <source>A formatação de SQL pelo serviço online está desligada. Para usá-la, informe o endereço HTTPS do serviço na configuração %1.</source>
        <translation>El formateo de SQL por el servicio en línea está desactivado. Para usarlo, informe la dirección HTTPS del servicio en la configuración %1.</translation>
    </message>
    <message>
        <source>O endereço do serviço de formatação de SQL deve começar por https://: </source>
        <translation>La dirección del servicio de formateo de SQL debe comenzar por https://: </translation>
    </message>
    <message>
        <source>O SQL selecionado será enviado para formatação ao serviço %1. Deseja continuar?</source>
        <translation>El SQL seleccionado se enviará para formatear al servicio %1. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>SQL formatado pelo serviço:

%1

Substituir o SQL selecionado por este?</source>
        <translation>SQL formateado por el servicio:

%1

¿Reemplazar el SQL seleccionado por este?</translation>
    </message>
    <message>
        <source>Só é possivel utilizar as opções de conversão de texto com o Status Não Finalizado. Caso queira utilizar essa opção Desmarque o Campo Finalizado na Aba [Tabelas Destino].</source>
        <translation>Solo es posible utilizar las opciones de conversión de texto con Estado No Finalizado. Si desea utilizar esta opción, Desmarque el Campo Finalizado en la Pestaña [Tablas Destino].</translation>
    </message>
    <message>
        <source>Selecione somente 2 Registros para fazer o Compare</source>
        <translation>Seleccione solo 2 Registros para hacer la Comparación</translation>
    </message>
    <message>
        <source>Deseja incluir os campos da tabela selecionada?</source>
        <translation>¿Desea incluir los campos de la tabla seleccionada?</translation>
    </message>
</context>
<context>
    <name>tolvaren::TTableTriggersTab</name>
    <message>
        <source>Não à Script para ser Executado.</source>
        <translation>No hay Script para Ejecutar.</translation>
    </message>
    <message>
        <source>Antes de Converter Base de Dados Origem</source>
        <translation>Antes de Convertir Base de Datos Origen</translation>
    </message>
    <message>
        <source>Depois de Converter Base de Dados Origem</source>
        <translation>Después de Convertir Base de Datos Origen</translation>
    </message>
    <message>
        <source>Antes de Converter Base de Dados Destino</source>
        <translation>Antes de Convertir Base de Datos Destino</translation>
    </message>
    <message>
        <source>Depois de Converter Base de Dados Destino</source>
        <translation>Después de Convertir Base de Datos Destino</translation>
    </message>
    <message>
        <source>Não à suporte para arquivos CSV.</source>
        <translation>No hay soporte para archivos CSV.</translation>
    </message>
    <message>
        <source>Não à suporte para arquivos EXCEL.</source>
        <translation>No hay soporte para archivos EXCEL.</translation>
    </message>
    <message>
        <source>Não à suporte para arquivos CouchDB.</source>
        <translation>No hay soporte para archivos CouchDB.</translation>
    </message>
    <message>
        <source>Não à suporte para arquivos XML.</source>
        <translation>No hay soporte para archivos XML.</translation>
    </message>
    <message>
        <source>Não à suporte para arquivos Paradox.</source>
        <translation>No hay soporte para archivos Paradox.</translation>
    </message>
    <message>
        <source>Selecione ou Crie Um Gatilho.</source>
        <translation>Seleccione o Cree un Disparador.</translation>
    </message>
    <message>
        <source>[Nome Gatilho]</source>
        <translation>[Nombre Disparador]</translation>
    </message>
    <message>
        <source>Cabeçalho</source>
        <translation>Encabezado</translation>
    </message>
    <message>
        <source>Esconder/Mostrar Cabeçalho Gatilho</source>
        <translation>Ocultar/Mostrar Encabezado Disparador</translation>
    </message>
    <message>
        <source>Gravar</source>
        <translation>Guardar</translation>
    </message>
    <message>
        <source>Gravar Gatilho (Ctrl+Alt+C)</source>
        <translation>Guardar Disparador (Ctrl+Alt+C)</translation>
    </message>
    <message>
        <source>Executar</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>Executar Gatilho (F9)</source>
        <translation>Ejecutar Disparador (F9)</translation>
    </message>
    <message>
        <source>Parar</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Parar Execução</source>
        <translation>Detener Ejecución</translation>
    </message>
    <message>
        <source>Inativar Gatilho Após Executa-lo?</source>
        <translation>¿Desactivar Disparador Después de Ejecutarlo?</translation>
    </message>
    <message>
        <source>Após executar o gatilho o sistema irá desativa-lo automáticamente. Para que o 
mesmo fique inativo e não seja executado em uma segunda execução.</source>
        <translation>Después de ejecutar el disparador el sistema lo desactivará automáticamente, para que 
quede inactivo y no se ejecute en una segunda ejecución.</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Executar Gatilho por Registro?</source>
        <translation>¿Ejecutar Disparador por Registro?</translation>
    </message>
    <message>
        <source>Nome Gatilho</source>
        <translation>Nombre Disparador</translation>
    </message>
    <message>
        <source>Nome Tabela</source>
        <translation>Nombre Tabla</translation>
    </message>
    <message>
        <source>Posição</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Cód. Gatilho</source>
        <translation>Cód. Disparador</translation>
    </message>
    <message>
        <source>Pressione F9 para Executar Script</source>
        <translation>Presione F9 para Ejecutar Script</translation>
    </message>
    <message>
        <source>Só é possivel Criar Gatilhos com Status de Não Finalizado. Caso queira criar um gatilho. Desmarque o Campo Finalizado na Aba [Tabelas Destino].</source>
        <translation>Solo es posible Crear Disparadores con Estado No Finalizado. Si desea crear un disparador, Desmarque el Campo Finalizado en la Pestaña [Tablas Destino].</translation>
    </message>
    <message>
        <source>Aguarde Carregando Dados Gatilho...</source>
        <translation>Espere, Cargando Datos del Disparador...</translation>
    </message>
    <message>
        <source>Atenção Informe o Nome do Gatilho.</source>
        <translation>Atención: Informe el Nombre del Disparador.</translation>
    </message>
    <message>
        <source>Comitar Gatilho: [%1]?</source>
        <translation>¿Confirmar Disparador: [%1]?</translation>
    </message>
    <message>
        <source>Atenção Selecione uma Tabela para Inserir um novo Gatilho.</source>
        <translation>Atención: Seleccione una Tabla para Insertar un nuevo Disparador.</translation>
    </message>
    <message>
        <source>Novo Gatilho</source>
        <translation>Nuevo Disparador</translation>
    </message>
    <message>
        <source>Informe o Nome do Novo Gatilho.</source>
        <translation>Informe el Nombre del Nuevo Disparador.</translation>
    </message>
    <message>
        <source>Gatilho:</source>
        <translation>Disparador:</translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir o Gatilho: (%1)?</source>
        <translation>¿Realmente Desea Eliminar el Disparador: (%1)?</translation>
    </message>
    <message>
        <source>Gatilhos Ativados com sucesso.</source>
        <translation>Disparadores Activados con éxito.</translation>
    </message>
    <message>
        <source>Gatilhos Inativados com sucesso.</source>
        <translation>Disparadores Desactivados con éxito.</translation>
    </message>
    <message>
        <source>Atenção Gatilho Inativo. Não é possivel executa-lo.</source>
        <translation>Atención: Disparador Inactivo. No es posible ejecutarlo.</translation>
    </message>
    <message>
        <source>Não é possivel executar gatilhos por registro.</source>
        <translation>No es posible ejecutar disparadores por registro.</translation>
    </message>
    <message>
        <source>Confirma a Execução do Gatilho?</source>
        <translation>¿Confirma la Ejecución del Disparador?</translation>
    </message>
</context>
<context>
    <name>tolvaren::TTargetDdlCommands</name>
    <message>
        <source>Selecione uma Tabela para ser Criada. Selecione em (Tabelas Base de Origem).</source>
        <translation>Seleccione una Tabla para ser Creada. Selecciónela en (Tablas Base de Origen).</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para criar as Foreign Key.</source>
        <translation>Seleccione una Tabla para crear las Foreign Key.</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para criar os Indices/Uniques.</source>
        <translation>Seleccione una Tabla para crear los Índices/Uniques.</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para criar os Auto Incremento.</source>
        <translation>Seleccione una Tabla para crear los Auto Incrementos.</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para criar os Comentários.</source>
        <translation>Seleccione una Tabla para crear los Comentarios.</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para ser Removido os Indices/Uniques. Selecione em (Tabelas Base de Destino).</source>
        <translation>Seleccione una Tabla para Eliminar sus Índices/Uniques. Selecciónela en (Tablas Base de Destino).</translation>
    </message>
    <message>
        <source>Deseja Realmente Remover o(s) Indices/Uniques das Tabela(s) Selecionada(s)?</source>
        <translation>¿Realmente Desea Eliminar los Índices/Uniques de la(s) Tabla(s) Seleccionada(s)?</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para ser Removida. Selecione em (Tabelas Base de Destino).</source>
        <translation>Seleccione una Tabla para ser Eliminada. Selecciónela en (Tablas Base de Destino).</translation>
    </message>
    <message>
        <source>Deseja Realmente Remover a(s) Tabela(s) Selecionada(s)?</source>
        <translation>¿Realmente Desea Eliminar la(s) Tabla(s) Seleccionada(s)?</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para ser Removida a(s) Foreign Key. Selecione em (Tabelas Base de Destino).</source>
        <translation>Seleccione una Tabla para Eliminar sus Foreign Key. Selecciónela en (Tablas Base de Destino).</translation>
    </message>
    <message>
        <source>Deseja Realmente Remover a(s) Foreign Key das Tabela(s) Selecionada(s)?</source>
        <translation>¿Realmente Desea Eliminar las Foreign Key de la(s) Tabla(s) Seleccionada(s)?</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para ser Excluído os Dados. Selecione em (Tabelas Base de Destino).</source>
        <translation>Seleccione una Tabla para Eliminar sus Datos. Selecciónela en (Tablas Base de Destino).</translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir os Dados da(s) Tabela(s) Selecionada(s)?</source>
        <translation>¿Realmente Desea Eliminar los Datos de la(s) Tabla(s) Seleccionada(s)?</translation>
    </message>
    <message>
        <source>Selecione uma tabela para ser Ativada as Triggers. Selecione em (Tabelas Base de Destino).</source>
        <translation>Seleccione una tabla para Activar sus Triggers. Selecciónela en (Tablas Base de Destino).</translation>
    </message>
    <message>
        <source>Atenção deseja Ativar as triggers das tabelas selecionadas?</source>
        <translation>Atención: ¿desea Activar los triggers de las tablas seleccionadas?</translation>
    </message>
    <message>
        <source>Selecione uma tabela para ser Desativada as Triggers. Selecione em (Tabelas Base de Destino).</source>
        <translation>Seleccione una tabla para Desactivar sus Triggers. Selecciónela en (Tablas Base de Destino).</translation>
    </message>
    <message>
        <source>Atenção deseja Desativar as triggers das tabelas selecionadas?</source>
        <translation>Atención: ¿desea Desactivar los triggers de las tablas seleccionadas?</translation>
    </message>
    <message>
        <source>Selecione uma tabela para ser Ativada as Foreign Key. Selecione em (Tabelas Base de Destino).</source>
        <translation>Seleccione una tabla para Activar sus Foreign Key. Selecciónela en (Tablas Base de Destino).</translation>
    </message>
    <message>
        <source>Atenção deseja Ativar as Foreign Key das tabelas selecionadas?</source>
        <translation>Atención: ¿desea Activar las Foreign Key de las tablas seleccionadas?</translation>
    </message>
    <message>
        <source>Selecione uma tabela para ser Desativada as Foreign Key. Selecione em (Tabelas Base de Destino).</source>
        <translation>Seleccione una tabla para Desactivar sus Foreign Key. Selecciónela en (Tablas Base de Destino).</translation>
    </message>
    <message>
        <source>Atenção deseja Desativar as Foreign Key das tabelas selecionadas?</source>
        <translation>Atención: ¿desea Desactivar las Foreign Key de las tablas seleccionadas?</translation>
    </message>
    <message>
        <source>Crear sólo tablas con datos?</source>
        <translation>¿Crear sólo tablas con datos?</translation>
    </message>
    <message>
        <source>Scripts</source>
        <translation>Scripts</translation>
    </message>
    <message>
        <source>Ocorrências</source>
        <translation>Ocurrencias</translation>
    </message>
    <message>
        <source>Selecione pelo menos uma Tabela para Substituir os Tipos de Campos.</source>
        <translation>Seleccione al menos una Tabla para Reemplazar los Tipos de Campos.</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para Excluir os Dados.</source>
        <translation>Seleccione una Tabla para Eliminar los Datos.</translation>
    </message>
    <message>
        <source>Deseja Realmente Remover(Limpar) os Dados da Tabela: [%1]?</source>
        <translation>¿Realmente Desea Eliminar(Limpiar) los Datos de la Tabla: [%1]?</translation>
    </message>
    <message>
        <source>Tabela: </source>
        <translation>Tabla: </translation>
    </message>
    <message>
        <source>Confirma Transação?</source>
        <translation>¿Confirma Transacción?</translation>
    </message>
    <message>
        <source>Transação Abortada.</source>
        <translation>Transacción Abortada.</translation>
    </message>
    <message>
        <source>Transação Confirmada.</source>
        <translation>Transacción Confirmada.</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para Remover as Configurações.</source>
        <translation>Seleccione una Tabla para Eliminar las Configuraciones.</translation>
    </message>
    <message>
        <source>Deseja Realmente Limpar as Configurações de Campos das Tabelas Selecionadas?</source>
        <translation>¿Realmente Desea Limpiar las Configuraciones de Campos de las Tablas Seleccionadas?</translation>
    </message>
    <message>
        <source>Configurações Removidas Com Sucesso.</source>
        <translation>Configuraciones Eliminadas con Éxito.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAnotacoesTabelas</name>
    <message>
        <source>Anotações Tabela</source>
        <translation>Anotaciones</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Anotações Tabela (%1)</source>
        <translation>Anotaciones (%1)</translation>
    </message>
    <message>
        <source>Visualizando Anotações</source>
        <translation>Visualizando Anotaciones</translation>
    </message>
    <message>
        <source>Visualizando Tempo Decorrido Conversões</source>
        <translation>Visualizando Tiempo Transcurrido de las Conversiones</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte erro ao Atualizar Anotações:</source>
        <translation>Se produjo el Siguiente error al Actualizar las Anotaciones:</translation>
    </message>
</context>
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
    <name>tolvaren::TfrmAuxOcorrencia</name>
    <message>
        <source>Ocorrências</source>
        <translation>Ocurrencias</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Salvar Logs para Arquivo (.txt)</source>
        <translation>Guardar Logs en Archivo (.txt)</translation>
    </message>
    <message>
        <source>Selecionar Tudo</source>
        <translation>Seleccionar todo</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Salvar Logs</source>
        <translation>Guardar Logs</translation>
    </message>
    <message>
        <source>Arquito Texto(*.txt)</source>
        <translation>Archivo de Texto(*.txt)</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No fue posible guardar el archivo %1: %2</translation>
    </message>
    <message>
        <source>Salvo com sucesso.</source>
        <translation>Guardado con éxito.</translation>
    </message>
    <message>
        <source>Atenção só é permitido fechar o log após o termino do processo.</source>
        <translation>Atención: solo se permite cerrar el log después del término del proceso.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxShowFieldsTarget</name>
    <message>
        <source>Não há informações Disponíveis no Dicionário de Dados.</source>
        <translation>No hay Información Disponible en el Diccionario de Datos.</translation>
    </message>
    <message>
        <source>Campos Destino</source>
        <translation>Campos Destino</translation>
    </message>
    <message>
        <source>Dicionário Campo: (%1): </source>
        <translation>Diccionario Campo: (%1): </translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxSubstTipoCampo</name>
    <message>
        <source>Substituir Tipos de Campos Tabelas Selecionadas</source>
        <translation>Reemplazar Tipos de campos Tablas seleccionadas</translation>
    </message>
    <message>
        <source>Opções</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>Case Sensitive?</source>
        <translation>¿Distingue Mayúsculas?</translation>
    </message>
    <message>
        <source>&amp;Substituir</source>
        <translation>&amp;Reemplazar</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Tipo de Campo à Procurar:</source>
        <translation>Tipo de Campo a Buscar:</translation>
    </message>
    <message>
        <source>Tipo de Campo à Substituir:</source>
        <translation>Tipo de Campo a Reemplazar:</translation>
    </message>
    <message>
        <source>Atenção Informe o Tipo de Campo à Procurar.</source>
        <translation>Atención: Informe el Tipo de Campo a Buscar.</translation>
    </message>
    <message>
        <source>Atenção Informe o Tipo de Campo à Substituir.</source>
        <translation>Atención: Informe el Tipo de Campo a Reemplazar.</translation>
    </message>
    <message>
        <source>Deseja Substituir todos os tipos de campos de &quot;%1&quot; para &quot;%2&quot;. <byte value="xd"/>
Confirma a alteração para todas as tabelas selecionadas?</source>
        <translation>¿Desea Reemplazar todos los tipos de campos de &quot;%1&quot; por &quot;%2&quot;? <byte value="xd"/>
¿Confirma el cambio para todas las tablas seleccionadas?</translation>
    </message>
    <message>
        <source>Ocorreu o seguinte erro ao trocar tipos de campos: </source>
        <translation>Se produjo el siguiente error al reemplazar tipos de campos: </translation>
    </message>
    <message>
        <source>Tipos de Campos Substituídos Com Sucesso.</source>
        <translation>Tipos de Campos Reemplazados con Éxito.</translation>
    </message>
    <message>
        <source>Aguarde Substituindo Tipos de Campos...</source>
        <translation>Aguarde, Sustituyendo Tipos de Campos...</translation>
    </message>
    <message>
        <source>Aguarde Consultando Campos das Tabelas...</source>
        <translation>Aguarde, Consultando Campos de las Tablas...</translation>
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
    <name>tolvaren::TfrmConfigTabelas</name>
    <message>
        <source>Configurações Tabela</source>
        <translation>Configuraciones Tabla</translation>
    </message>
    <message>
        <source>Recriar Estrutura Tabela?</source>
        <translation>¿Recrear Estructura Tabla?</translation>
    </message>
    <message>
        <source>Criar Chave Primária?</source>
        <translation>¿Crear Clave Primaria?</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Atributo</source>
        <translation>Atributo</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Selecionar Nenhum</source>
        <translation>Seleccionar Ninguno</translation>
    </message>
    <message>
        <source>Substituir Tipos de Campos</source>
        <translation>Reemplazar tipos de campos</translation>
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
        <source>Resetar Configurações</source>
        <translation>Restablecer Configuración</translation>
    </message>
    <message>
        <source>  Configurações Tabela %1  </source>
        <translation>  Configuraciones Tabla %1  </translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte erro ao Gravar Configurações: </source>
        <translation>Se produjo el Siguiente error al Guardar Configuraciones: </translation>
    </message>
    <message>
        <source>Configurações Gravadas com Sucesso.</source>
        <translation>Configuraciones Guardadas con Éxito.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFrameGetSetSelTablesConv</name>
    <message>
        <source>Não à Dados Disponível para Visualização do Dicionário de Dados.</source>
        <translation>No hay Datos Disponibles para Visualizar el Diccionario de Datos.</translation>
    </message>
    <message>
        <source>Selecione uma Tabela antes de exporta-la.</source>
        <translation>Seleccione una Tabla antes de exportarla.</translation>
    </message>
    <message>
        <source>Atenção aguarde o término da contagem de registros para usar esta opção.</source>
        <translation>Atención, espere el término del conteo de registros para usar esta opción.</translation>
    </message>
    <message>
        <source>Atenção aguarde o término do processo em andamento para usar esta opção.</source>
        <translation>Atención, espere el término del proceso en curso para usar esta opción.</translation>
    </message>
    <message>
        <source>A conexão CouchDB deste lado não está aberta.</source>
        <translation>La conexión CouchDB de este lado no está abierta.</translation>
    </message>
    <message>
        <source>Tabelas Base de Destino</source>
        <translation>Tablas Base de Destino</translation>
    </message>
    <message>
        <source>Aguarde Consultando Tabelas...</source>
        <translation>Espere, consultando tablas...</translation>
    </message>
    <message>
        <source>Tabelas Base de Origem:</source>
        <translation>Tablas Base de Origen:</translation>
    </message>
    <message>
        <source>Clique com o Botão Direito do Mouse na Grid abaixo para verificar as opções disponíveis.</source>
        <translation>Haga Clic con el Botón Derecho del Ratón en la Grilla de abajo para verificar las opciones disponibles.</translation>
    </message>
    <message>
        <source>Executar Gatilhos por Registro</source>
        <translation>Ejecutar Disparadores por Registro</translation>
    </message>
    <message>
        <source>Gatilhos Base de Dados</source>
        <translation>Disparadores Base de Datos</translation>
    </message>
    <message>
        <source>Comitar SQL</source>
        <translation>Confirmar SQL</translation>
    </message>
    <message>
        <source>Cancel. SQL</source>
        <translation>Cancel. SQL</translation>
    </message>
    <message>
        <source>Limpar SQL</source>
        <translation>Limpiar SQL</translation>
    </message>
    <message>
        <source>&amp;1 - Tabelas Destino</source>
        <translation>&amp;1 - Tablas Destino</translation>
    </message>
    <message>
        <source>&amp;2 - SQL/Tabela Origem</source>
        <translation>&amp;2 - SQL/Tabla Origen</translation>
    </message>
    <message>
        <source>&amp;3 - Mapeamento de Campos</source>
        <translation>&amp;3 - Mapeo de Campos</translation>
    </message>
    <message>
        <source>&amp;4 - Gatilhos</source>
        <translation>&amp;4 - Disparadores</translation>
    </message>
    <message>
        <source>&amp;5 - Condição Limpar Dados Tabela Destino</source>
        <translation>&amp;5 - Condición Limpiar Datos Tabla Destino</translation>
    </message>
    <message>
        <source>&amp;Atualizar</source>
        <translation>&amp;Actualizar</translation>
    </message>
    <message>
        <source>&amp;Contar Registros</source>
        <translation>&amp;Contar Registros</translation>
    </message>
    <message>
        <source>Criar &amp;Tabelas</source>
        <translation>Crear &amp;Tablas</translation>
    </message>
    <message>
        <source> Re&amp;lac. Tabelas</source>
        <translation> Re&amp;lac. Tablas</translation>
    </message>
    <message>
        <source>&amp;Executar Scripts</source>
        <translation>&amp;Ejecutar Scripts</translation>
    </message>
    <message>
        <source>&amp;Manutenção Var.</source>
        <translation>&amp;Mantenimiento Var.</translation>
    </message>
    <message>
        <source>&amp;SQL Editor</source>
        <translation>Editor &amp;SQL</translation>
    </message>
    <message>
        <source>Selecionar Todas</source>
        <translation>Seleccionar Todas</translation>
    </message>
    <message>
        <source>Selecionar Nenhum</source>
        <translation>Seleccionar Ninguno</translation>
    </message>
    <message>
        <source>Inverter Seleção</source>
        <translation>Invertir Selección</translation>
    </message>
    <message>
        <source>Remover Tabela</source>
        <translation>Eliminar Tabla</translation>
    </message>
    <message>
        <source>Remover Todas Tabelas a Serem Migradas</source>
        <translation>Eliminar Todas las Tablas a Migrar</translation>
    </message>
    <message>
        <source>Checar Anotações</source>
        <translation>Verificar Anotaciones</translation>
    </message>
    <message>
        <source>Visualizar/Imprimir Todas Anotações</source>
        <translation>Ver/Imprimir Todas las Anotaciones</translation>
    </message>
    <message>
        <source>Retornar Tempo Decorrido Conversão Tabela Atual</source>
        <translation>Mostrar Tiempo Transcurrido Conversión Tabla Actual</translation>
    </message>
    <message>
        <source>Visualizar/Imprimir Todos Tempos Decorridos Tabelas</source>
        <translation>Ver/Imprimir Todos los Tiempos Transcurridos de las Tablas</translation>
    </message>
    <message>
        <source>Copiar Tabela para Conversão...</source>
        <translation>Copiar Tabla a Conversión...</translation>
    </message>
    <message>
        <source>Clonar Tabela</source>
        <translation>Clonar Tabla</translation>
    </message>
    <message>
        <source>Criar Validações Geral</source>
        <translation>Crear Validaciones Generales</translation>
    </message>
    <message>
        <source>Dicionário de Dados</source>
        <translation>Diccionario de Datos</translation>
    </message>
    <message>
        <source>Visualizar Dados Tabela</source>
        <translation>Ver Datos Tabla</translation>
    </message>
    <message>
        <source>Variáveis</source>
        <translation>Variables</translation>
    </message>
    <message>
        <source>&amp;Variáveis de Entrada</source>
        <translation>&amp;Variables de Entrada</translation>
    </message>
    <message>
        <source>&amp;Configurar Váriaveis para Form</source>
        <translation>&amp;Configurar Variables para Form</translation>
    </message>
    <message>
        <source>&amp;Manutenção Variáveis - Configurações Iniciais</source>
        <translation>&amp;Mantenimiento Variables - Configuraciones Iniciales</translation>
    </message>
    <message>
        <source>Excluir Dados Tabela(s) Selecionada(s) (Delete From Table)</source>
        <translation>Eliminar Datos Tabla(s) Seleccionada(s) (Delete From Table)</translation>
    </message>
    <message>
        <source>Visualizar Diagrama</source>
        <translation>Ver Diagrama</translation>
    </message>
    <message>
        <source>View Logs</source>
        <translation>Ver Logs</translation>
    </message>
    <message>
        <source>De/Para</source>
        <translation>De/Para</translation>
    </message>
    <message>
        <source>Manutenção</source>
        <translation>Mantenimiento</translation>
    </message>
    <message>
        <source>Configuração</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Ações</source>
        <translation>Acciones</translation>
    </message>
    <message>
        <source>Triggers</source>
        <translation>Triggers</translation>
    </message>
    <message>
        <source>Ativar Trigger Tabela Selecionada (Enable)</source>
        <translation>Activar Trigger Tabla Seleccionada (Enable)</translation>
    </message>
    <message>
        <source>Desativar Tabela Selecionada Trigger (Disable)</source>
        <translation>Desactivar Trigger Tabla Seleccionada (Disable)</translation>
    </message>
    <message>
        <source>Ativar Todas as Triggers Tabelas Listabem (Enable)</source>
        <translation>Activar Todos los Triggers de las Tablas Listadas (Enable)</translation>
    </message>
    <message>
        <source>Desativar Todas as Triggers Tabelas Listabem (Disable)</source>
        <translation>Desactivar Todos los Triggers de las Tablas Listadas (Disable)</translation>
    </message>
    <message>
        <source>Identity Insert</source>
        <translation>Identity Insert</translation>
    </message>
    <message>
        <source>Marcar Todas Identity Insert Para (Inativar) Antes de Converter</source>
        <translation>Marcar Todas Identity Insert para (Desactivar) Antes de Convertir</translation>
    </message>
    <message>
        <source>Desmarcar Todas Identity Insert Para (Inativar) Antes de Converter</source>
        <translation>Desmarcar Todas Identity Insert para (Desactivar) Antes de Convertir</translation>
    </message>
    <message>
        <source>Foreign Key</source>
        <translation>Foreign Key</translation>
    </message>
    <message>
        <source>Marcar Todas Foreign Key Para (Inativar) Antes de Converter</source>
        <translation>Marcar Todas Foreign Key para (Desactivar) Antes de Convertir</translation>
    </message>
    <message>
        <source>Desmarcar Todas Primary Key Para (Inativar) Antes de Converter</source>
        <translation>Desmarcar Todas Primary Key para (Desactivar) Antes de Convertir</translation>
    </message>
    <message>
        <source>Localizar Tabela</source>
        <translation>Buscar Tabla</translation>
    </message>
    <message>
        <source>Selecionar Todas Tabelas</source>
        <translation>Seleccionar Todas las Tablas</translation>
    </message>
    <message>
        <source>Configurar Campos Tabela Selecionada</source>
        <translation>Configurar Campos Tabla Seleccionada</translation>
    </message>
    <message>
        <source>Substituir Tipos de Campos Tabelas Selecionadas</source>
        <translation>Reemplazar Tipos de campos Tablas seleccionadas</translation>
    </message>
    <message>
        <source>Limpar Configurações Tabela Selecionada</source>
        <translation>Limpiar Configuraciones Tabla Seleccionada</translation>
    </message>
    <message>
        <source>Configurar Arquivo CSV</source>
        <translation>Configurar Archivo CSV</translation>
    </message>
    <message>
        <source>Copiar (DDL Create Table) Tabela(s) Selecionada(s)(Destino)</source>
        <translation>Copiar (DDL Create Table) Tabla(s) Seleccionada(s)(Destino)</translation>
    </message>
    <message>
        <source>Criar Indices/Uniques Tabela(s) Selecionada(s)(Destino)</source>
        <translation>Crear Índices/Uniques Tabla(s) Seleccionada(s)(Destino)</translation>
    </message>
    <message>
        <source>Copiar (DDL Create Index/Unique) Tabela(s) Selecionada(s)</source>
        <translation>Copiar (DDL Create Index/Unique) Tabla(s) Seleccionada(s)</translation>
    </message>
    <message>
        <source>Criar Foreign Key Tabela(s) Selecionada(s) (Destino)</source>
        <translation>Crear Foreign Key Tabla(s) Seleccionada(s) (Destino)</translation>
    </message>
    <message>
        <source>Copiar (DDL Create Foreign Key) Tabela(s) Seleciona(s)</source>
        <translation>Copiar (DDL Create Foreign Key) Tabla(s) Seleccionada(s)</translation>
    </message>
    <message>
        <source>Criar Auto Incremento Tabela(s) Selecionada(s)(Destino)</source>
        <translation>Crear Auto Incremento Tabla(s) Seleccionada(s)(Destino)</translation>
    </message>
    <message>
        <source>Copiar (DDL Create Auto Incremento) Tabela(s) Seleciona(s)</source>
        <translation>Copiar (DDL Create Auto Incremento) Tabla(s) Seleccionada(s)</translation>
    </message>
    <message>
        <source>Criar Comentários Tabela(s)/campo(s) Tabelas Selecionadas</source>
        <translation>Crear Comentarios Tabla(s)/Campo(s) Tablas Seleccionadas</translation>
    </message>
    <message>
        <source>Copiar (DDL Comments) Tabela(s) Selecionada(s)</source>
        <translation>Copiar (DDL Comments) Tabla(s) Seleccionada(s)</translation>
    </message>
    <message>
        <source>Exportar Dicionário de Dados para HTML Tabela(s) Selecinada(s)</source>
        <translation>Exportar Diccionario de Datos a HTML Tabla(s) Seleccionada(s)</translation>
    </message>
    <message>
        <source>Comparar Total de Registros com a Origem</source>
        <translation>Comparar Total de Registros con el Origen</translation>
    </message>
    <message>
        <source>Criar Tabela de SQL</source>
        <translation>Crear tabla SQL</translation>
    </message>
    <message>
        <source>Remover Tabela(s) Selecionada(s) (Drop Table)</source>
        <translation>Eliminar Tabla(s) Seleccionada(s) (Drop Table)</translation>
    </message>
    <message>
        <source>Remover Foreign Key Tabela(s) Selecionada(s) (Drop Constraint)</source>
        <translation>Eliminar Foreign Key Tabla(s) Seleccionada(s) (Drop Constraint)</translation>
    </message>
    <message>
        <source>Remover Indices/Uniques Tabela(s) Selecionadas (Drop Index/Unique)</source>
        <translation>Eliminar Índices/Uniques Tabla(s) Seleccionadas (Drop Index/Unique)</translation>
    </message>
    <message>
        <source>Excluir Dados Tabela(s) Selecionada(s) (Delete From)</source>
        <translation>Eliminar Datos Tabla(s) Seleccionada(s) (Delete From)</translation>
    </message>
    <message>
        <source>Excluir Dados Tabela(s) Selecionada(s) (Truncate Table)</source>
        <translation>Eliminar Datos Tabla(s) Seleccionada(s) (Truncate Table)</translation>
    </message>
    <message>
        <source>Ativar Trigger Tabela(s) Selecionada(s) (Enable)</source>
        <translation>Activar Trigger Tabla(s) Seleccionada(s) (Enable)</translation>
    </message>
    <message>
        <source>Desativar Trigger Tabela(s) Selecionada(s) (Disable)</source>
        <translation>Desactivar Trigger Tabla(s) Seleccionada(s) (Disable)</translation>
    </message>
    <message>
        <source>Ativar Foreign Key Tabela(s) Selecionada(s) (Enable)</source>
        <translation>Activar Foreign Key Tabla(s) Seleccionada(s) (Enable)</translation>
    </message>
    <message>
        <source>Desativar Foreign Key Tabela(s) Selecionada(s) (Disable)</source>
        <translation>Desactivar Foreign Key Tabla(s) Seleccionada(s) (Disable)</translation>
    </message>
    <message>
        <source>Executar SQL</source>
        <translation>Ejecutar SQL</translation>
    </message>
    <message>
        <source>Gravar SQL</source>
        <translation>Guardar SQL</translation>
    </message>
    <message>
        <source>Formatar SQL</source>
        <translation>Formatear SQL</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Substituir</source>
        <translation>Reemplazar</translation>
    </message>
    <message>
        <source>Variáveis de Entrada</source>
        <translation>Variables de Entrada</translation>
    </message>
    <message>
        <source>Mostrar Campos Tabela Destino</source>
        <translation>Mostrar Campos Tabla Destino</translation>
    </message>
    <message>
        <source>Converte Caracter</source>
        <translation>Convertir Caracteres</translation>
    </message>
    <message>
        <source>Converte para UpperCase</source>
        <translation>Convertir a Mayúsculas</translation>
    </message>
    <message>
        <source>Converte para LowerCase</source>
        <translation>Convertir a Minúsculas</translation>
    </message>
    <message>
        <source>Converte NameCase </source>
        <translation>Convertir a NameCase </translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Selecionar Mapeados</source>
        <translation>Seleccionar Mapeados</translation>
    </message>
    <message>
        <source>Selecionar Variável para campo &quot;Valor Default&quot;</source>
        <translation>Seleccionar Variable para campo &quot;Valor Default&quot;</translation>
    </message>
    <message>
        <source>Code Implementation</source>
        <translation>Code Implementation</translation>
    </message>
    <message>
        <source>Compare SQL</source>
        <translation>Comparar SQL</translation>
    </message>
    <message>
        <source>Help</source>
        <translation>Ayuda</translation>
    </message>
    <message>
        <source>Copy JSON Clipboard</source>
        <translation>Copiar JSON al Portapapeles</translation>
    </message>
    <message>
        <source>Novo Gatilho</source>
        <translation>Nuevo Disparador</translation>
    </message>
    <message>
        <source>Remover Gatilho</source>
        <translation>Eliminar Disparador</translation>
    </message>
    <message>
        <source>Marcar Gatilho</source>
        <translation>Marcar Disparador</translation>
    </message>
    <message>
        <source>Ativar Gatilho</source>
        <translation>Activar Disparador</translation>
    </message>
    <message>
        <source>Inativar Gatilho</source>
        <translation>Desactivar Disparador</translation>
    </message>
    <message>
        <source>Ativar Todos Gatilhos</source>
        <translation>Activar Todos los Disparadores</translation>
    </message>
    <message>
        <source>Inativar Todos Gatilhos</source>
        <translation>Desactivar Todos los Disparadores</translation>
    </message>
    <message>
        <source>Duplicar Gatilho</source>
        <translation>Duplicar Disparador</translation>
    </message>
    <message>
        <source>Executar Gatilho</source>
        <translation>Ejecutar Disparador</translation>
    </message>
    <message>
        <source>Compilar Gatilho</source>
        <translation>Compilar Disparador</translation>
    </message>
    <message>
        <source>Executar Script</source>
        <translation>Ejecutar Script</translation>
    </message>
    <message>
        <source>Visualizar dados tabela</source>
        <translation>Ver datos de la tabla</translation>
    </message>
    <message>
        <source>Tabela de Destino</source>
        <translation>Tabla de Destino</translation>
    </message>
    <message>
        <source>Ordem de Conversão</source>
        <translation>Orden de Conversión</translation>
    </message>
    <message>
        <source>Tipo Execução</source>
        <translation>Tipo Ejecución</translation>
    </message>
    <message>
        <source>Finalizado?</source>
        <translation>¿Finalizado?</translation>
    </message>
    <message>
        <source>Desativar Seq?</source>
        <translation>¿Desactivar Sec?</translation>
    </message>
    <message>
        <source>Desativar FK?</source>
        <translation>¿Desactivar FK?</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Se ha producido el siguiente error: </translation>
    </message>
    <message>
        <source>Obrigatório informar a tabela de destino. Processo Abortado.</source>
        <translation>Es obligatorio informar la tabla de destino. Proceso Abortado.</translation>
    </message>
    <message>
        <source>Confirma Gravar o SQL/Tabela Abaixo?</source>
        <translation>¿Confirma Guardar el SQL/Tabla Abajo?</translation>
    </message>
    <message>
        <source>Aguarde Atualizando...</source>
        <translation>Espere, Actualizando...</translation>
    </message>
    <message>
        <source>Não à De/Para para a tabela selecionada.</source>
        <translation>No hay De/Para para la tabla seleccionada.</translation>
    </message>
    <message>
        <source>Trabalhando Tabela: (%1)</source>
        <translation>Trabajando Tabla: (%1)</translation>
    </message>
    <message>
        <source>Não à Dados Disponível para Visualização das Anotações.</source>
        <translation>No hay Datos Disponibles para Ver las Anotaciones.</translation>
    </message>
    <message>
        <source>Não à Dados Disponível para Visualização do Tempo Decorrido.</source>
        <translation>No hay Datos Disponibles para Ver el Tiempo Transcurrido.</translation>
    </message>
    <message>
        <source>Não há dados para ser Excluído.</source>
        <translation>No hay datos para Eliminar.</translation>
    </message>
    <message>
        <source>Atenção não pode-se excluir uma tabela com o Status de &quot;Finalizado&quot; marcado. Desmarque a opção e repita a operação.</source>
        <translation>Atención: no se puede eliminar una tabla con el Estado &quot;Finalizado&quot; marcado. Desmarque la opción y repita la operación.</translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir a Conversão da Tabela: [%1]?</source>
        <translation>¿Realmente Desea Eliminar la Conversión de la Tabla: [%1]?</translation>
    </message>
    <message>
        <source>Atenção existem configurações de De/Para para a tabela selecionada. Deseja realmente excluir a tabela selecionada?</source>
        <translation>Atención: existen configuraciones De/Para para la tabla seleccionada. ¿Realmente desea eliminar la tabla seleccionada?</translation>
    </message>
    <message>
        <source>Atenção não pode-se excluir as tabelas com o Status de &quot;Finalizado&quot; marcado. Desmarque a opção e repita a operação.</source>
        <translation>Atención: no se pueden eliminar las tablas con el Estado &quot;Finalizado&quot; marcado. Desmarque la opción y repita la operación.</translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir Todas Tabelas a Serem Migradas?</source>
        <translation>¿Realmente Desea Eliminar Todas las Tablas a Migrar?</translation>
    </message>
    <message>
        <source>Atenção existem configurações de De/Para ao prosseguir irá remotor todas as configurações de De/Para e as tabelas. Deseja realmente excluir todas as tabelas.?</source>
        <translation>Atención: existen configuraciones De/Para; al continuar se eliminarán todas las configuraciones De/Para y las tablas. ¿Realmente desea eliminar todas las tablas?</translation>
    </message>
    <message>
        <source>Iniciando Processo...</source>
        <translation>Iniciando Proceso...</translation>
    </message>
    <message>
        <source>Removendo %1</source>
        <translation>Eliminando %1</translation>
    </message>
    <message>
        <source>Processo Executado Com Sucesso.</source>
        <translation>Proceso Ejecutado con Éxito.</translation>
    </message>
    <message>
        <source>Não à Dados Disponível Ser Copiado a Tabela.</source>
        <translation>No hay Datos Disponibles para Copiar la Tabla.</translation>
    </message>
    <message>
        <source>Tabela:</source>
        <translation>Tabla:</translation>
    </message>
    <message>
        <source>Não à Dados Disponível para Consulta.</source>
        <translation>No hay Datos Disponibles para Consultar.</translation>
    </message>
    <message>
        <source>Não à Tempo Registrado para a Tabela Selecionada.</source>
        <translation>No hay Tiempo Registrado para la Tabla Seleccionada.</translation>
    </message>
    <message>
        <source>O arquivo não foi encontrado na pasta de destino: </source>
        <translation>El archivo no se encontró en la carpeta de destino: </translation>
    </message>
    <message>
        <source>Selecione uma Tabela para Configura-la.</source>
        <translation>Seleccione una Tabla para Configurarla.</translation>
    </message>
    <message>
        <source>O arquivo não foi encontrado na pasta de origem: </source>
        <translation>El archivo no se encontró en la carpeta de origen: </translation>
    </message>
    <message>
        <source>Selecione um Arquivo para Configura-lo.</source>
        <translation>Seleccione un Archivo para Configurarlo.</translation>
    </message>
    <message>
        <source>Atenção não existem configurações de De/Para para ser realizado a manutenção.</source>
        <translation>Atención: no hay configuraciones De/Para para mantener.</translation>
    </message>
    <message>
        <source>Selecione uma tabela de Destino para realizar o De/Para.</source>
        <translation>Seleccione una tabla de Destino para realizar el De/Para.</translation>
    </message>
    <message>
        <source>Atenção não &quot;2 - SQL/Tabela Origem&quot; informado para a Tabela [%1] selecionada.</source>
        <translation>Atención: no se informó &quot;2 - SQL/Tabla Origen&quot; para la Tabla [%1] seleccionada.</translation>
    </message>
    <message>
        <source>Atenção não à campos mapeados na aba &quot;3 - Mapeamento de Campos&quot; para Tabela [%1]. Acesse a opção e mapeie ao menos um campo.</source>
        <translation>Atención: no hay campos mapeados en la pestaña &quot;3 - Mapeo de Campos&quot; para la Tabla [%1]. Acceda a la opción y mapee al menos un campo.</translation>
    </message>
    <message>
        <source>Ocorrências</source>
        <translation>Ocurrencias</translation>
    </message>
    <message>
        <source>Deseja Incluir a Tabela Selecionada?</source>
        <translation>¿Desea Incluir la Tabla Seleccionada?</translation>
    </message>
    <message>
        <source>Relacionar Somente Tabelas com Dados?</source>
        <translation>¿Relacionar Solo Tablas con Datos?</translation>
    </message>
    <message>
        <source>Atenção</source>
        <translation>Atención</translation>
    </message>
    <message>
        <source>Atenção Existem Tabelas Relacionadas. O que deseja fazer?<byte value="xd"/>1 - Refazer. (Irá remover e recriar todos relacionamentos)<byte value="xd"/>2 - Não Relac. (Somente as tabelas não relacionadas)<byte value="xd"/>3 - Cancelar.</source>
        <translation>Atención: Existen Tablas Relacionadas. ¿Qué desea hacer?<byte value="xd"/>1 - Rehacer. (Eliminará y recreará todas las relaciones)<byte value="xd"/>2 - No Relac. (Solo las tablas no relacionadas)<byte value="xd"/>3 - Cancelar.</translation>
    </message>
    <message>
        <source>1-Refazer</source>
        <translation>1-Rehacer</translation>
    </message>
    <message>
        <source>2-Não Relac.</source>
        <translation>2-No Relac.</translation>
    </message>
    <message>
        <source>3-Cancelar</source>
        <translation>3-Cancelar</translation>
    </message>
    <message>
        <source>1 - Limpar Dados Tabela Destino</source>
        <translation>1 - Limpiar Datos Tabla Destino</translation>
    </message>
    <message>
        <source>2 - Manter Dados Tabela Destino</source>
        <translation>2 - Mantener Datos Tabla Destino</translation>
    </message>
    <message>
        <source>3 - Atualizar ou Inserir Dados Tabela Destino</source>
        <translation>3 - Actualizar o Insertar Datos Tabla Destino</translation>
    </message>
    <message>
        <source>4 - Atualizar Dados Tabela Destino</source>
        <translation>4 - Actualizar Datos Tabla Destino</translation>
    </message>
    <message>
        <source>0 - Exportação Arquivo CSV</source>
        <translation>0 - Exportación Archivo CSV</translation>
    </message>
    <message>
        <source>0 - Exportação Arquivo Excel</source>
        <translation>0 - Exportación Archivo Excel</translation>
    </message>
    <message>
        <source> dia </source>
        <translation> día </translation>
    </message>
    <message>
        <source> dias </source>
        <translation> días </translation>
    </message>
    <message>
        <source>Data/Hora Inicio......: %1
Data/Hora Término.: %2
Tempo Decorrido....: %3</source>
        <translation>Fecha/Hora Inicio......: %1
Fecha/Hora Término.: %2
Tiempo Transcurrido: %3</translation>
    </message>
    <message>
        <source>Limite Excedido de Tabelas Selecionadas.
Dúvidas entre em contato com (%1)
PROCESSO ABORTADO.
%2</source>
        <translation>Límite de Tablas Seleccionadas Excedido.
Dudas póngase en contacto con (%1)
PROCEDIMIENTO ABORTADO.
%2</translation>
    </message>
    <message>
        <source>Salvar Dicionário de Dados</source>
        <translation>Guardar Diccionario de Datos</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No fue posible guardar el archivo %1: %2</translation>
    </message>
    <message>
        <source>Nenhuma das tabelas selecionadas tem Dicionário de Dados preenchido. Preencha-o em &quot;Dicionário de Dados&quot; antes de exportar.</source>
        <translation>Ninguna de las tablas seleccionadas tiene el Diccionario de Datos completado. Complételo en &quot;Diccionario de Datos&quot; antes de exportar.</translation>
    </message>
    <message>
        <source>Tabelas sem Dicionário de Dados preenchido, que não farão parte do arquivo: %1</source>
        <translation>Tablas sin Diccionario de Datos completado, que no formarán parte del archivo: %1</translation>
    </message>
    <message>
        <source>Aguarde Atualizando Tabelas... (%1 de %2)</source>
        <translation>Aguarde, Actualizando Tablas... (%1 de %2)</translation>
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
    <message>
        <source>Arquito Texto(*.xml)</source>
        <translation>Archivo Texto(*.xml)</translation>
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
    <name>tolvaren::TfrmSelConversao</name>
    <message>
        <source>Selecione a Conversão</source>
        <translation>Seleccione la Conversación</translation>
    </message>
    <message>
        <source>Cód. Conversão</source>
        <translation>Cód. Conversión</translation>
    </message>
    <message>
        <source>Conversão</source>
        <translation>Conversión</translation>
    </message>
    <message>
        <source>Marcar Todos</source>
        <translation>Marcar Todos</translation>
    </message>
    <message>
        <source>Desmarcar Todos</source>
        <translation>Desmarcar Todos</translation>
    </message>
    <message>
        <source>&amp;Atualizar</source>
        <translation>&amp;Actualizar</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Atenção Selecione pelo menos uma conversão para copiar a Tabela Selecionada.</source>
        <translation>Atención: Seleccione al menos una conversión para copiar la Tabla Seleccionada.</translation>
    </message>
    <message>
        <source>Deseja Realmente Copiar os Dados da Tabela %1<byte value="xd"/>
para as conversões selecionadas?</source>
        <translation>¿Realmente Desea Copiar los Datos de la Tabla %1<byte value="xd"/>
a las conversiones seleccionadas?</translation>
    </message>
    <message>
        <source>Ocorreu o seguinte erro ao Copiar Tabela Erro:  </source>
        <translation>Se produjo el siguiente error al Copiar la Tabla Error:  </translation>
    </message>
    <message>
        <source>Processo Efetuado com Sucesso.</source>
        <translation>Proceso Efectuado con Éxito.</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmSelSchema</name>
    <message>
        <source>Ocorreu o seguinte erro ao ler os schemas: </source>
        <translation>Se produjo el siguiente error al leer los schemas: </translation>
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
