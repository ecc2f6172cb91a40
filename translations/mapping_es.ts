<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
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
</context>
<context>
    <name>tolvaren::TfrmCadValidacoes</name>
    <message>
        <source>Validações</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Código</source>
        <translation type="unfinished">Código</translation>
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
        <translation type="unfinished">Ejecutar SQL</translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation type="unfinished">Primeros:</translation>
    </message>
    <message>
        <source>Registros:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Limpar SQL</source>
        <translation type="unfinished">Limpiar SQL</translation>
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
        <translation type="unfinished">Restablecer Configuración</translation>
    </message>
    <message>
        <source>Esta opção irá setar as configurações iniciais.</source>
        <translation type="unfinished">Esta opción restablecerá la configuración inicial.</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation type="unfinished">&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation type="unfinished">&amp;Cerrar</translation>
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
        <source>Selecione uma Tabela.</source>
        <translation>Seleccione una Tabla.</translation>
    </message>
    <message>
        <source>Selecione as Tabelas para Exportar o Dicionário de Dados.</source>
        <translation>Seleccione las Tablas para Exportar el Diccionario de Datos.</translation>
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
</context>
<context>
    <name>tolvaren::TfrmFromToSetting</name>
    <message>
        <source>&amp;SQL</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>De/Para</source>
        <translation type="unfinished">De/Para</translation>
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
</TS>
