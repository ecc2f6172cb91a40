<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>History</name>
    <message>
        <source>Selecione somente 2 Registros para fazer o Compare</source>
        <translation>Seleccione solo 2 Registros para hacer la Comparación</translation>
    </message>
</context>
<context>
    <name>tolvaren::TRichTextEditor</name>
    <message>
        <source>Este documento está gravado num formato que o programa não lê. Ele é mostrado como está, somente para leitura, e não será alterado.</source>
        <translation>Este documento está guardado en un formato que el programa no lee. Se muestra tal cual, solo para lectura, y no será modificado.</translation>
    </message>
    <message>
        <source>N</source>
        <translation>N</translation>
    </message>
    <message>
        <source>Negrito</source>
        <translation>Negrita</translation>
    </message>
    <message>
        <source>I</source>
        <translation>C</translation>
    </message>
    <message>
        <source>Itálico</source>
        <translation>Cursiva</translation>
    </message>
    <message>
        <source>S</source>
        <translation>S</translation>
    </message>
    <message>
        <source>Sublinhado</source>
        <translation>Subrayado</translation>
    </message>
    <message>
        <source>Esquerda</source>
        <translation>Izquierda</translation>
    </message>
    <message>
        <source>Alinhar à Esquerda</source>
        <translation>Alinear a la Izquierda</translation>
    </message>
    <message>
        <source>Centro</source>
        <translation>Centro</translation>
    </message>
    <message>
        <source>Centralizar</source>
        <translation>Centrar</translation>
    </message>
    <message>
        <source>Direita</source>
        <translation>Derecha</translation>
    </message>
    <message>
        <source>Alinhar à Direita</source>
        <translation>Alinear a la Derecha</translation>
    </message>
    <message>
        <source>Justificar</source>
        <translation>Justificar</translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Inserir Tabela</source>
        <translation>Insertar Tabla</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Imprimir Documento</source>
        <translation>Imprimir Documento</translation>
    </message>
    <message>
        <source>Linhas:</source>
        <translation>Filas:</translation>
    </message>
    <message>
        <source>Colunas:</source>
        <translation>Columnas:</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxCodeFunction</name>
    <message>
        <source>Testar</source>
        <translation>Probar</translation>
    </message>
    <message>
        <source>Testar Code</source>
        <translation>Probar Code</translation>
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
        <source>Public</source>
        <translation>Pública</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privada</translation>
    </message>
    <message>
        <source>Error: No function declared.</source>
        <translation>Error: No hay ninguna función declarada.</translation>
    </message>
    <message>
        <source>Erro ao compilar Code. Verifique os logs. Não será possível Salvar as alterações até a correção do Code.</source>
        <translation>Error al compilar Code. Verifique los logs. No será posible Guardar los cambios hasta que se corrija el Code.</translation>
    </message>
    <message>
        <source>Function %1</source>
        <translation>Función %1</translation>
    </message>
    <message>
        <source>Error: Is only allowed a function declaration at a time.</source>
        <translation>Error: Solo se permite declarar una función a la vez.</translation>
    </message>
    <message>
        <source>Atenção houve modificações em seu Código. Deseja realmente sair?</source>
        <translation>Atención: hubo modificaciones en su Código. ¿Desea realmente salir?</translation>
    </message>
    <message>
        <source>Função Pública %1</source>
        <translation>Función Pública %1</translation>
    </message>
    <message>
        <source>Função Privada %1 do Projeto %2</source>
        <translation>Función Privada %1 del Proyecto %2</translation>
    </message>
    <message>
        <source>Atenção já existe a %1. Funções públicas e privadas de um mesmo projeto não podem ter o mesmo nome. Informe outro nome para a Função.</source>
        <translation>Atención: ya existe la %1. Las funciones públicas y privadas de un mismo proyecto no pueden tener el mismo nombre. Informe otro nombre para la Función.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxEditorSQL</name>
    <message>
        <source>Editor SQL</source>
        <translation>Editor de SQL</translation>
    </message>
    <message>
        <source>Novo Editor</source>
        <translation>Nuevo Editor</translation>
    </message>
    <message>
        <source>Excluir Query Editor</source>
        <translation>Eliminar Editor de Query</translation>
    </message>
    <message>
        <source>Mensagens</source>
        <translation>Mensajes</translation>
    </message>
    <message>
        <source>Query Columns</source>
        <translation>Columnas de la Query</translation>
    </message>
    <message>
        <source>Limpar Mensagens</source>
        <translation>Limpiar Mensajes</translation>
    </message>
    <message>
        <source>Limpar Query Columns</source>
        <translation>Limpiar Columnas de la Query</translation>
    </message>
    <message>
        <source>&amp;Incluir Query</source>
        <translation>&amp;Incluir Query</translation>
    </message>
    <message>
        <source>&amp;Excluir Query</source>
        <translation>&amp;Eliminar Query</translation>
    </message>
    <message>
        <source>&amp;Renomear Query</source>
        <translation>&amp;Renombrar Query</translation>
    </message>
    <message>
        <source>Deseja realmente excluir o Editor Selecionado?</source>
        <translation>¿Desea realmente eliminar el Editor Seleccionado?</translation>
    </message>
    <message>
        <source>Informe o Novo Nome do Editor.</source>
        <translation>Informe el Nuevo Nombre del Editor.</translation>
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
        <translation>Registro de Documento Estándar</translation>
    </message>
    <message>
        <source>Cód. Requisito/Quest.</source>
        <translation>Cód. Requisito/Cuest.</translation>
    </message>
    <message>
        <source>Titulo Documento</source>
        <translation>Título Documento</translation>
    </message>
    <message>
        <source>Requisito/Questionário Padrão</source>
        <translation>Requisito/Cuestionario Estándar</translation>
    </message>
    <message>
        <source>Cód. Doc. Padrão</source>
        <translation>Cód. Doc. Estándar</translation>
    </message>
    <message>
        <source>Titulo Documento Padrão</source>
        <translation>Título Documento Estándar</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCodeDebug</name>
    <message>
        <source>Debug</source>
        <translation>Depurar</translation>
    </message>
    <message>
        <source>Debug(F8)</source>
        <translation>Depurar(F8)</translation>
    </message>
    <message>
        <source>Step Into(F7)</source>
        <translation>Entrar(F7)</translation>
    </message>
    <message>
        <source>Step Out</source>
        <translation>Salir</translation>
    </message>
    <message>
        <source>Run to Cursor</source>
        <translation>Ejecutar hasta el Cursor</translation>
    </message>
    <message>
        <source>Run(F9)</source>
        <translation>Ejecutar(F9)</translation>
    </message>
    <message>
        <source>Stop</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>&amp;Set/Clear Breakpoint</source>
        <translation>&amp;Poner/Quitar Punto de Interrupción</translation>
    </message>
    <message>
        <source>&amp;Step Over</source>
        <translation>Paso a &amp;Paso</translation>
    </message>
    <message>
        <source>Step &amp;Into</source>
        <translation>&amp;Entrar</translation>
    </message>
    <message>
        <source>Step O&amp;ut</source>
        <translation>&amp;Salir</translation>
    </message>
    <message>
        <source>Run to &amp;Cursor</source>
        <translation>Ejecutar hasta el &amp;Cursor</translation>
    </message>
    <message>
        <source>&amp;Run</source>
        <translation>E&amp;jecutar</translation>
    </message>
    <message>
        <source>S&amp;top</source>
        <translation>&amp;Detener</translation>
    </message>
    <message>
        <source>&amp;Search again</source>
        <translation>&amp;Buscar de nuevo</translation>
    </message>
    <message>
        <source>Clear</source>
        <translation>Limpiar</translation>
    </message>
    <message>
        <source>Watches</source>
        <translation>Inspecciones</translation>
    </message>
    <message>
        <source>Call Stack</source>
        <translation>Pila de Llamadas</translation>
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
        <translation>Modificado por (Estación/IP)</translation>
    </message>
    <message>
        <source>Data/Hora Histórico</source>
        <translation>Fecha/Hora Historial</translation>
    </message>
    <message>
        <source>Compare SQL</source>
        <translation>Comparar SQL</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Compilar</source>
        <translation>Compilar</translation>
    </message>
    <message>
        <source>Compila e Salva o Code</source>
        <translation>Compila y Guarda el Code</translation>
    </message>
    <message>
        <source>Executar</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>Realiza uma prévia dos Dados vindo de sua instrução SQL informada na Aba [2 - SQL/Tabela Origem].</source>
        <translation>Realiza una vista previa de los Datos que vienen de su instrucción SQL informada en la Pestaña [2 - SQL/Tabla Origen].</translation>
    </message>
    <message>
        <source>Debug</source>
        <translation>Depurar</translation>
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
        <source>Ativo?</source>
        <translation>¿Activo?</translation>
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
        <source>Copiar Code Implement para Clipboard.</source>
        <translation>Copiar Code Implement al Portapapeles.</translation>
    </message>
    <message>
        <source>Gravar Code</source>
        <translation>Guardar Code</translation>
    </message>
    <message>
        <source>Executar Code</source>
        <translation>Ejecutar Code</translation>
    </message>
    <message>
        <source>&amp;Criar Função</source>
        <translation>&amp;Crear Función</translation>
    </message>
    <message>
        <source>&amp;Alterar Função</source>
        <translation>&amp;Modificar Función</translation>
    </message>
    <message>
        <source>&amp;Excluir Função</source>
        <translation>&amp;Eliminar Función</translation>
    </message>
    <message>
        <source>Selecione a Função e Pressione F1 para Help.</source>
        <translation>Seleccione la Función y Presione F1 para Ayuda.</translation>
    </message>
    <message>
        <source>Atenção houve modificações em seu Código. Deseja realmente sair?</source>
        <translation>Atención, hubo modificaciones en su Código. ¿Desea realmente salir?</translation>
    </message>
    <message>
        <source>Erro ao compilar Code. Verifique os logs. Não será possível Salvar as alterações até a correção do Code.</source>
        <translation>Error al compilar Code. Verifique los logs. No será posible Guardar los cambios hasta que se corrija el Code.</translation>
    </message>
    <message>
        <source>Function</source>
        <translation>Función</translation>
    </message>
    <message>
        <source>Owner</source>
        <translation>Propietario</translation>
    </message>
    <message>
        <source>Mine</source>
        <translation>Mías</translation>
    </message>
    <message>
        <source>Public</source>
        <translation>Pública</translation>
    </message>
    <message>
        <source>Private</source>
        <translation>Privada</translation>
    </message>
    <message>
        <source>Atenção a exclusão da Função poderá gerar erros em seu code.</source>
        <translation>Atención, la eliminación de la Función podrá generar errores en su code.</translation>
    </message>
    <message>
        <source>Code Implementation Field [%1]</source>
        <translation>Code Implementation Campo [%1]</translation>
    </message>
    <message>
        <source>Function fMain not found.</source>
        <translation>Función fMain no encontrada.</translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir a Função (%1)?</source>
        <translation>¿Desea Realmente Eliminar la Función (%1)?</translation>
    </message>
    <message>
        <source>Saved Successfully</source>
        <translation>Guardado con Éxito</translation>
    </message>
    <message>
        <source>Parar</source>
        <translation>Detener</translation>
    </message>
    <message>
        <source>Interrompe a prévia em execução.</source>
        <translation>Interrumpe la vista previa en ejecución.</translation>
    </message>
    <message>
        <source>Selecione o grupo Public ou Private para criar a Função.</source>
        <translation>Seleccione el grupo Public o Private para crear la Función.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCompareZarn</name>
    <message>
        <source> SQL/Tabela Source: %1</source>
        <translation> SQL/Tabla Origen: %1</translation>
    </message>
    <message>
        <source> SQL/Tabela Target: %1</source>
        <translation> SQL/Tabla Destino: %1</translation>
    </message>
    <message>
        <source>Compare</source>
        <translation>Comparar</translation>
    </message>
    <message>
        <source>&amp;Comparar</source>
        <translation>&amp;Comparar</translation>
    </message>
    <message>
        <source>Anterior</source>
        <translation>Anterior</translation>
    </message>
    <message>
        <source>Próxima</source>
        <translation>Siguiente</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Deleted</source>
        <translation>Eliminada</translation>
    </message>
    <message>
        <source>Added</source>
        <translation>Añadida</translation>
    </message>
    <message>
        <source>Modified</source>
        <translation>Modificada</translation>
    </message>
    <message>
        <source> Matches: %1</source>
        <translation> Iguales: %1</translation>
    </message>
    <message>
        <source> Modifies: %1</source>
        <translation> Modificadas: %1</translation>
    </message>
    <message>
        <source> Adds: %1</source>
        <translation> Añadidas: %1</translation>
    </message>
    <message>
        <source> Deletes: %1</source>
        <translation> Eliminadas: %1</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmConsDocPadrao</name>
    <message>
        <source>Consulta Documento Padrão</source>
        <translation>Consulta Documento Estándar</translation>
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
        <source>Cód. Doc. Padrão</source>
        <translation>Cód. Doc. Estándar</translation>
    </message>
    <message>
        <source>Titulo Documento Padrão</source>
        <translation>Título Documento Estándar</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmConsDocumentacao</name>
    <message>
        <source>&amp;Novo Doc.</source>
        <translation>&amp;Nuevo Doc.</translation>
    </message>
    <message>
        <source>Lança um novo Documento</source>
        <translation>Crea un nuevo Documento</translation>
    </message>
    <message>
        <source>&amp;Editar Doc.</source>
        <translation>&amp;Editar Doc.</translation>
    </message>
    <message>
        <source>Edita um documento existente.</source>
        <translation>Edita un documento existente.</translation>
    </message>
    <message>
        <source>&amp;Excluir Doc.</source>
        <translation>E&amp;liminar Doc.</translation>
    </message>
    <message>
        <source>Exclui um Documento Existente.</source>
        <translation>Elimina un Documento Existente.</translation>
    </message>
    <message>
        <source>&amp;Atualizar</source>
        <translation>&amp;Actualizar</translation>
    </message>
    <message>
        <source>Atualizar Lista de documentos lançados.</source>
        <translation>Actualizar la Lista de documentos registrados.</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>  Doc. Padrão</source>
        <translation>  Doc. Estándar</translation>
    </message>
    <message>
        <source>Documentação Padrão</source>
        <translation>Documentación Estándar</translation>
    </message>
    <message>
        <source>Não há registros de documentos lançados.</source>
        <translation>No hay documentos registrados.</translation>
    </message>
    <message>
        <source>Nome Documento</source>
        <translation>Nombre Documento</translation>
    </message>
    <message>
        <source>Conversão Selecionada</source>
        <translation>Conversión Seleccionada</translation>
    </message>
    <message>
        <source>Data/Hora Documento</source>
        <translation>Fecha/Hora Documento</translation>
    </message>
    <message>
        <source>Novo Documento</source>
        <translation>Nuevo Documento</translation>
    </message>
    <message>
        <source>Informe o Nome do Novo Documento.</source>
        <translation>Informe el Nombre del Nuevo Documento.</translation>
    </message>
    <message>
        <source>Documento:</source>
        <translation>Documento:</translation>
    </message>
    <message>
        <source>Não há Documento para ser Editado.</source>
        <translation>No hay Documento para ser Editado.</translation>
    </message>
    <message>
        <source>Não há Documento para ser Excluido.</source>
        <translation>No hay Documento para ser Eliminado.</translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir o Documento Selecionado?</source>
        <translation>¿Desea Realmente Eliminar el Documento Seleccionado?</translation>
    </message>
    <message>
        <source>Documento Excluido com Sucesso.</source>
        <translation>Documento Eliminado con Éxito.</translation>
    </message>
    <message>
        <source>Consulta Documentação -&gt; %1</source>
        <translation>Consulta Documentación -&gt; %1</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCreateTableForSQL</name>
    <message>
        <source>Criar Tabela de SQL</source>
        <translation>Crear tabla de SQL</translation>
    </message>
    <message>
        <source>&amp;Criar Configuração Tabela de SQL</source>
        <translation>&amp;Crear Configuración Tabla de SQL</translation>
    </message>
    <message>
        <source>&amp;Excluir Configuração Tabela de SQL</source>
        <translation>&amp;Eliminar Configuración Tabla de SQL</translation>
    </message>
    <message>
        <source>Con&amp;figurar Campos</source>
        <translation>Con&amp;figurar Campos</translation>
    </message>
    <message>
        <source>E&amp;xcluir Configuração Campos</source>
        <translation>E&amp;liminar Configuración Campos</translation>
    </message>
    <message>
        <source>Criar ETL Tabela?</source>
        <translation>¿Crear ETL Tabla?</translation>
    </message>
    <message>
        <source>Recriar Tabela?</source>
        <translation>¿Recrear Tabla?</translation>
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
        <source>Executar SQL</source>
        <translation>Ejecutar SQL</translation>
    </message>
    <message>
        <source>Limpar SQL</source>
        <translation>Limpiar SQL</translation>
    </message>
    <message>
        <source>&amp;Criar Tabela</source>
        <translation>&amp;Crear Tabla</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Salvar e Sair</source>
        <translation>&amp;Guardar y Salir</translation>
    </message>
    <message>
        <source>Informe o Nome da Tabela.</source>
        <translation>Informe el Nombre de la Tabla.</translation>
    </message>
    <message>
        <source>Nome Tabela:</source>
        <translation>Nombre Tabla:</translation>
    </message>
    <message>
        <source>Já existe uma tabela com o nome informado. Verifique</source>
        <translation>Ya existe una tabla con el nombre informado. Verifique</translation>
    </message>
    <message>
        <source>Selecione uma tabela para ser Excluída</source>
        <translation>Seleccione una tabla para ser Eliminada</translation>
    </message>
    <message>
        <source>Deseja realmente excluir as configurações das tabelas selecionadas?</source>
        <translation>¿Desea realmente eliminar las configuraciones de las tablas seleccionadas?</translation>
    </message>
    <message>
        <source>Selecione uma tabela para configurar os Campos.</source>
        <translation>Seleccione una tabla para configurar los Campos.</translation>
    </message>
    <message>
        <source>Informe o SQL para a Tabela selecionada antes de configurar os campos.</source>
        <translation>Informe el SQL para la Tabla seleccionada antes de configurar los campos.</translation>
    </message>
    <message>
        <source>Selecione uma tabela para excluir as configurações dos Campos.</source>
        <translation>Seleccione una tabla para eliminar las configuraciones de los Campos.</translation>
    </message>
    <message>
        <source>Deseja realmente apagar as configurações realizadas?</source>
        <translation>¿Desea realmente borrar las configuraciones realizadas?</translation>
    </message>
    <message>
        <source>Configurações marcadas para serem excluídas com sucesso.</source>
        <translation>Configuraciones marcadas para ser eliminadas con éxito.</translation>
    </message>
    <message>
        <source>Configurações Salvas com Sucesso.</source>
        <translation>Configuraciones Guardadas con Éxito.</translation>
    </message>
    <message>
        <source>Selecione as Tabelas a serem Criadas.</source>
        <translation>Seleccione las Tablas a Crear.</translation>
    </message>
    <message>
        <source>Deseja criar as tabelas selecionadas?</source>
        <translation>¿Desea crear las tablas seleccionadas?</translation>
    </message>
    <message>
        <source>Criar Tabela de SQL - Tabela %1</source>
        <translation>Crear tabla de SQL - Tabla %1</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte erro ao Gravar Configurações: %1</source>
        <translation>Se ha producido el siguiente error al Guardar las Configuraciones: %1</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCreateTableForSQLFields</name>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Atributo</source>
        <translation>Atributo</translation>
    </message>
    <message>
        <source>Selecionar &amp;Todas</source>
        <translation>Seleccionar &amp;Todas</translation>
    </message>
    <message>
        <source>Selecionar &amp;Nenhum</source>
        <translation>Seleccionar &amp;Ninguno</translation>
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
        <source>Deseja resetar as configurações de acordo com a última atualização?</source>
        <translation>¿Desea restablecer las configuraciones de acuerdo con la última actualización?</translation>
    </message>
    <message>
        <source>Configuração Campos Tabela %1</source>
        <translation>Configuración Campos Tabla %1</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmDiagrama</name>
    <message>
        <source>Fluxo Conversão</source>
        <translation>Flujo Conversión</translation>
    </message>
    <message>
        <source>Edição</source>
        <translation>Edición</translation>
    </message>
    <message>
        <source>Muda o modo de editor modo de edição.</source>
        <translation>Cambia el editor al modo de edición.</translation>
    </message>
    <message>
        <source>Deslocar</source>
        <translation>Desplazar</translation>
    </message>
    <message>
        <source>Muda o modo de editor modo para se deslocar.</source>
        <translation>Cambia el editor al modo de desplazamiento.</translation>
    </message>
    <message>
        <source>Selecionar Todos</source>
        <translation>Seleccionar Todos</translation>
    </message>
    <message>
        <source>Selecione Todos | Marcas todos os objetos de gráfico, conforme selecionado.</source>
        <translation>Seleccionar Todos | Marca todos los objetos del gráfico como seleccionados.</translation>
    </message>
    <message>
        <source>Zoom +</source>
        <translation>Zoom +</translation>
    </message>
    <message>
        <source>Aumenta o zoom em 10%.</source>
        <translation>Aumenta el zoom en un 10%.</translation>
    </message>
    <message>
        <source>Zoom -</source>
        <translation>Zoom -</translation>
    </message>
    <message>
        <source>Diminui o zoom em 10%.</source>
        <translation>Disminuye el zoom en un 10%.</translation>
    </message>
    <message>
        <source>Grade</source>
        <translation>Cuadrícula</translation>
    </message>
    <message>
        <source>Show Grid | grade Alterna on / off.</source>
        <translation>Mostrar Cuadrícula | Activa / desactiva la cuadrícula.</translation>
    </message>
    <message>
        <source>Imprimir</source>
        <translation>Imprimir</translation>
    </message>
    <message>
        <source>Impremir Diagrama</source>
        <translation>Imprimir Diagrama</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Inicio</source>
        <translation>Inicio</translation>
    </message>
    <message>
        <source>Finalizado(%1)</source>
        <translation>Finalizado(%1)</translation>
    </message>
    <message>
        <source>Fim</source>
        <translation>Fin</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmDicionarioDados</name>
    <message>
        <source>Atenção esta rotina irá pesquisar no dicionário de dados os campos sem comentários informados e irá retornar o último comentário informado.</source>
        <translation>Atención, esta rutina buscará en el diccionario de datos los campos sin comentarios informados y devolverá el último comentario informado.</translation>
    </message>
    <message>
        <source>Deseja Continuar?</source>
        <translation>¿Desea Continuar?</translation>
    </message>
    <message>
        <source>Comentários Tabela</source>
        <translation>Comentarios Tabla</translation>
    </message>
    <message>
        <source>Comentários Campos</source>
        <translation>Comentarios Campos</translation>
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
        <translation>Campo</translation>
    </message>
    <message>
        <source>Tipo Campo</source>
        <translation>Tipo Campo</translation>
    </message>
    <message>
        <source>Obrigatório</source>
        <translation>Obligatorio</translation>
    </message>
    <message>
        <source>Comentário</source>
        <translation>Comentario</translation>
    </message>
    <message>
        <source>&amp;Reaproveitar Comentários</source>
        <translation>&amp;Reutilizar Comentarios</translation>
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
        <source>Atenção houve alterações nos comentários dos campos.</source>
        <translation>Atención, hubo cambios en los comentarios de los campos.</translation>
    </message>
    <message>
        <source>Deseja Salvar Alterações?</source>
        <translation>¿Desea Guardar los Cambios?</translation>
    </message>
    <message>
        <source>Aguarde Consultando Dados...</source>
        <translation>Espere Consultando Datos...</translation>
    </message>
    <message>
        <source>Comentários Importados com Sucesso.</source>
        <translation>Comentarios Importados con Éxito.</translation>
    </message>
    <message>
        <source>Não à comentários para os campos listados abaixo.</source>
        <translation>No hay comentarios para los campos listados abajo.</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte erro ao Atualizar Dicionário de Dados: %1</source>
        <translation>Se ha producido el siguiente error al Actualizar el Diccionario de Datos: %1</translation>
    </message>
    <message>
        <source>Dicionário de Dados Tabela %1</source>
        <translation>Diccionario de Datos Tabla %1</translation>
    </message>
    <message>
        <source>Comentário Tabela %1</source>
        <translation>Comentario Tabla %1</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmEditorDocumentos</name>
    <message>
        <source>Salvar Documento</source>
        <translation>Guardar Documento</translation>
    </message>
    <message>
        <source>Carregar Documento Padrão.</source>
        <translation>Cargar Documento Estándar.</translation>
    </message>
    <message>
        <source>Fechar Documento.</source>
        <translation>Cerrar Documento.</translation>
    </message>
    <message>
        <source>Deseja Salvar as Modificações Efetuadas no Documento?</source>
        <translation>¿Desea Guardar las Modificaciones Efectuadas en el Documento?</translation>
    </message>
    <message>
        <source>Documento Salvo Com Sucesso.</source>
        <translation>Documento Guardado con Éxito.</translation>
    </message>
    <message>
        <source>Atenção ao Carregar Documento Padrão o Documento Abaixo será perdido.</source>
        <translation>Atención, al Cargar el Documento Estándar el Documento de Abajo se perderá.</translation>
    </message>
    <message>
        <source>Deseja Continuar?</source>
        <translation>¿Desea Continuar?</translation>
    </message>
    <message>
        <source>Editando Documento: %1</source>
        <translation>Edición de Documentos: %1</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmEditorSQL</name>
    <message>
        <source>Get Count Records</source>
        <translation>Contar Registros</translation>
    </message>
    <message>
        <source>Editor SQL</source>
        <translation>Editor de SQL</translation>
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
        <source>Executar SQL (F9)</source>
        <translation>Ejecutar SQL (F9)</translation>
    </message>
    <message>
        <source>Limpar SQL Abaixo</source>
        <translation>Limpiar SQL de Abajo</translation>
    </message>
    <message>
        <source>Parar</source>
        <translation>Detener</translation>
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
        <source>Editor</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>Atualizar</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>Result</source>
        <translation>Resultado</translation>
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
        <source>Compare SQL</source>
        <translation>Comparar SQL</translation>
    </message>
    <message>
        <source>Histórico</source>
        <translation>Historial</translation>
    </message>
    <message>
        <source>Executar Script</source>
        <translation>Ejecutar Script</translation>
    </message>
    <message>
        <source>Gravar SQL</source>
        <translation>Guardar SQL</translation>
    </message>
    <message>
        <source>Variáveis de Entrada</source>
        <translation>Variables de Entrada</translation>
    </message>
    <message>
        <source>Não há SQL a ser executado.</source>
        <translation>No hay SQL para ser ejecutado.</translation>
    </message>
    <message>
        <source>Contando...</source>
        <translation>Contando...</translation>
    </message>
    <message>
        <source>%1 Records</source>
        <translation>%1 Registros</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmExecuteScript</name>
    <message>
        <source>Executar Script</source>
        <translation>Ejecutar Script</translation>
    </message>
    <message>
        <source>&amp;Criar Script</source>
        <translation>&amp;Crear Script</translation>
    </message>
    <message>
        <source>&amp;Alterar Nome Script</source>
        <translation>&amp;Cambiar Nombre Script</translation>
    </message>
    <message>
        <source>&amp;Excluir Script</source>
        <translation>&amp;Eliminar Script</translation>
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
        <source>&amp;Executar Script</source>
        <translation>&amp;Ejecutar Script</translation>
    </message>
    <message>
        <source>&amp;Parar</source>
        <translation>&amp;Detener</translation>
    </message>
    <message>
        <source>&amp;Limpar Script</source>
        <translation>&amp;Limpiar Script</translation>
    </message>
    <message>
        <source>Base:</source>
        <translation>Base:</translation>
    </message>
    <message>
        <source>Variáveis de Entrada</source>
        <translation>Variables de Entrada</translation>
    </message>
    <message>
        <source>&amp;Salvar e Sair</source>
        <translation>&amp;Guardar y Salir</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Deseja realmente cancelar?</source>
        <translation>¿Desea realmente cancelar?</translation>
    </message>
    <message>
        <source>Novo Script</source>
        <translation>Nuevo Script</translation>
    </message>
    <message>
        <source>Informe o Nome do Novo Script.</source>
        <translation>Informe el Nombre del Nuevo Script.</translation>
    </message>
    <message>
        <source>Nome Script:</source>
        <translation>Nombre Script:</translation>
    </message>
    <message>
        <source>Informe o Novo Nome do Script.</source>
        <translation>Informe el Nuevo Nombre del Script.</translation>
    </message>
    <message>
        <source>Selecione um item para excluí-lo.</source>
        <translation>Seleccione un elemento para eliminarlo.</translation>
    </message>
    <message>
        <source>Confirma a exclusão do Script selecionado?</source>
        <translation>¿Confirma la eliminación del Script seleccionado?</translation>
    </message>
    <message>
        <source>Selecione o tipo base [Origem/Destino] para executar o Script.</source>
        <translation>Seleccione el tipo de base [Origen/Destino] para ejecutar el Script.</translation>
    </message>
    <message>
        <source>Não à Script para ser Executado.</source>
        <translation>No hay Script para ser Ejecutado.</translation>
    </message>
    <message>
        <source>Não à suporte para arquivos XML.</source>
        <translation>No hay soporte para archivos XML.</translation>
    </message>
    <message>
        <source>Não à suporte para arquivos CouchDB.</source>
        <translation>No hay soporte para archivos CouchDB.</translation>
    </message>
    <message>
        <source>Confirma a Execução do Script?</source>
        <translation>¿Confirma la Ejecución del Script?</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte erro ao Gravar Script: %1</source>
        <translation>Se ha producido el siguiente error al Guardar el Script: %1</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmTesteIntegracao</name>
    <message>
        <source>Para Inserir uma Nova Variável Você poderá Pressionar a Tecla (Insert)</source>
        <translation>Para Insertar una Nueva Variable Usted podrá Presionar la Tecla (Insert)</translation>
    </message>
    <message>
        <source>Criar Novo Teste de Integração</source>
        <translation>Crear Nueva Prueba de Integración</translation>
    </message>
    <message>
        <source>Remover Teste de Integração</source>
        <translation>Eliminar Prueba de Integración</translation>
    </message>
    <message>
        <source>[Nome do Teste de Integração]</source>
        <translation>[Nombre de la Prueba de Integración]</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Pressione F9 para Executar Script</source>
        <translation>Presione F9 para Ejecutar Script</translation>
    </message>
    <message>
        <source>Executar Gatilho (F9)</source>
        <translation>Ejecutar Disparador (F9)</translation>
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
        <source>Nome Teste Integração</source>
        <translation>Nombre Prueba Integración</translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Campo</source>
        <translation>Campo</translation>
    </message>
    <message>
        <source>Posição</source>
        <translation>Posición</translation>
    </message>
    <message>
        <source>Mensagem Retorno</source>
        <translation>Mensaje de Retorno</translation>
    </message>
    <message>
        <source>Validação:</source>
        <translation>Validación:</translation>
    </message>
    <message>
        <source>Métodos Públicos</source>
        <translation>Métodos Públicos</translation>
    </message>
    <message>
        <source>Métodos Privados</source>
        <translation>Métodos Privados</translation>
    </message>
    <message>
        <source>Parâmetros</source>
        <translation>Parámetros</translation>
    </message>
    <message>
        <source>Informe o Nome do Novo Teste de Integração.</source>
        <translation>Informe el Nombre de la Nueva Prueba de Integración.</translation>
    </message>
    <message>
        <source>Teste Integração:</source>
        <translation>Prueba Integración:</translation>
    </message>
    <message>
        <source>Atenção Nome do Método Inválido. Não pode conter espaços.</source>
        <translation>Atención Nombre del Método Inválido. No puede contener espacios.</translation>
    </message>
    <message>
        <source>Atenção Nome do Método Inválido. Não é Permitido Acentuação ou Caracter Especial.</source>
        <translation>Atención Nombre del Método Inválido. No se Permiten Acentos ni Caracteres Especiales.</translation>
    </message>
    <message>
        <source>Teste Integração [%1 -&gt; %2]</source>
        <translation>Prueba Integración [%1 -&gt; %2]</translation>
    </message>
</context>
</TS>
