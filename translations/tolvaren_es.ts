<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>tolvaren::TSplashZarn</name>
    <message>
        <source>Tolvaren Client</source>
        <translation>Tolvaren Client</translation>
    </message>
    <message>
        <source>Tolvaren Data</source>
        <translation>Tolvaren Data</translation>
    </message>
    <message>
        <source>Bem-Vindo ao Tolvaren Client</source>
        <translation>Bienvenido a Tolvaren Client</translation>
    </message>
    <message>
        <source>Bem-Vindo ao Tolvaren Data</source>
        <translation>Bienvenido a Tolvaren Data</translation>
    </message>
    <message>
        <source>Todos os direitos reservados.</source>
        <translation>Todos los derechos reservados.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAparencia</name>
    <message>
        <source>Style:</source>
        <translation>Estilo:</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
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
        <source>Aparência</source>
        <translation>Apariencia</translation>
    </message>
    <message>
        <source>Para a aplicação do tema selecionado o sistema precisa ser fechado. Deseja continuar?</source>
        <translation>Para aplicar el tema seleccionado el sistema necesita cerrarse. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>O estilo &quot;%1&quot; gravado nas configurações não existe. O Tolvaren usará o estilo padrão; escolha outro em Visão/Mudar Aparência.</source>
        <translation>El estilo &quot;%1&quot; guardado en la configuración no existe. Tolvaren usará el estilo predeterminado; elija otro en Vista/Cambiar la apariencia.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxSelLinguagem</name>
    <message>
        <source>Espanhol (Espanha)</source>
        <translation>Español(España)</translation>
    </message>
    <message>
        <source>Estados Unidos (EUA)</source>
        <translation>Estados Unidos(EUA)</translation>
    </message>
    <message>
        <source>Português(Brasil)</source>
        <translation>Portugués(Brasil)</translation>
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
        <source>Selecione o Idioma</source>
        <translation>Seleccione el Idioma</translation>
    </message>
    <message>
        <source>Idioma selecionado com sucesso. Para o Idioma entrar em vigor o aplicativo será fechado.</source>
        <translation>Idioma seleccionado con éxito. Para que el idioma entre en vigor la aplicación se cerrará.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmComum</name>
    <message>
        <source>Recortar</source>
        <translation>Cortar</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copiar</translation>
    </message>
    <message>
        <source>Colar</source>
        <translation>Pegar</translation>
    </message>
    <message>
        <source>Selecionar Tudo</source>
        <translation>Seleccionar Todo</translation>
    </message>
    <message>
        <source>Exportar para &amp;XML</source>
        <translation>Exportar a &amp;XML</translation>
    </message>
    <message>
        <source>Exportar para &amp;HTML</source>
        <translation>Exportar a &amp;HTML</translation>
    </message>
    <message>
        <source>Exportar para &amp;TXT</source>
        <translation>Exportar a &amp;TXT</translation>
    </message>
    <message>
        <source>Exportar para &amp;XLS</source>
        <translation>Exportar a &amp;XLS</translation>
    </message>
    <message>
        <source>Mostar Tipo &amp;Campos</source>
        <translation>Mostrar Tipo de &amp;Campos</translation>
    </message>
    <message>
        <source>Ajustar Campos</source>
        <translation>Ajustar Campos</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Se ha producido el siguiente error: </translation>
    </message>
    <message>
        <source>Não hà SQL para ser Executado.</source>
        <translation>No hay SQL para ejecutar.</translation>
    </message>
    <message>
        <source>Aguarde consultando Campos...</source>
        <translation>Espere, consultando campos...</translation>
    </message>
    <message>
        <source>Campos Tabela Origem...</source>
        <translation>Campos de la Tabla Origen...</translation>
    </message>
    <message>
        <source>Campos Tabela Destino...</source>
        <translation>Campos de la Tabla Destino...</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFrameExecConversao</name>
    <message>
        <source>&amp;Executar Script</source>
        <translation>&amp;Ejecutar Script</translation>
    </message>
    <message>
        <source>&amp;Enviar Documento</source>
        <translation>&amp;Enviar Documento</translation>
    </message>
    <message>
        <source>&amp;Exportar para Arquivo</source>
        <translation>&amp;Exportar a Archivo</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmPadrao</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;Nuevo</translation>
    </message>
    <message>
        <source>&amp;Alterar</source>
        <translation>&amp;Edita</translation>
    </message>
    <message>
        <source>&amp;Gravar</source>
        <translation>&amp;salva</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Excluir</source>
        <translation>E&amp;xcluir</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Se ha producido el siguiente error: </translation>
    </message>
    <message>
        <source>Excluir o Registro Atual?</source>
        <translation>Eliminar el Registro Actual?</translation>
    </message>
    <message>
        <source>Não há Registro para ser Editado.</source>
        <translation>No hay Registro para ser Editado.</translation>
    </message>
    <message>
        <source>O campo em foco não pode ser nulo!</source>
        <translation>El campo en foco no puede ser nulo!</translation>
    </message>
    <message>
        <source>Atenção cancele ou salve as alterações realizadas antes de fechar o form.</source>
        <translation>Atención cancele o guarde los cambios realizados antes de cerrar el formulario.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmPrincipalTolvar</name>
    <message>
        <source>&amp;Arquivo</source>
        <translation>&amp;Archivo</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>Ce&amp;rca</translation>
    </message>
    <message>
        <source>&amp;Ferramentas</source>
        <translation>&amp;Instrumentos</translation>
    </message>
    <message>
        <source>&amp;Gerenciador de Threads</source>
        <translation>&amp;Gestor de hilos</translation>
    </message>
    <message>
        <source>Gerenciador de &amp;Agendamentos</source>
        <translation>Gestor de Planes</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Registros</translation>
    </message>
    <message>
        <source>Opções</source>
        <translation>&amp;Opciones</translation>
    </message>
    <message>
        <source>&amp;Visão</source>
        <translation>&amp;Vista</translation>
    </message>
    <message>
        <source>Mostrar Config. Base Conversor</source>
        <translation>Mostrar la configuración de la base del convertidor</translation>
    </message>
    <message>
        <source>Criar Aplicação Maximizada</source>
        <translation>Crear aplicación maximizada</translation>
    </message>
    <message>
        <source>&amp;Mudar Aparência</source>
        <translation>&amp;Cambiar la apariencia</translation>
    </message>
    <message>
        <source>&amp;Ajuda</source>
        <translation>&amp;Ayudar</translation>
    </message>
    <message>
        <source>&amp;Idiomas</source>
        <translation>&amp;Idiomas</translation>
    </message>
    <message>
        <source>&amp;Segurança</source>
        <translation>&amp;Seguridad</translation>
    </message>
    <message>
        <source>Grupo &amp;Usuários</source>
        <translation>Los Miembros del &amp;Grupo</translation>
    </message>
    <message>
        <source>&amp;Permissões</source>
        <translation>&amp;Permisos</translation>
    </message>
    <message>
        <source>&amp;Usuários</source>
        <translation>&amp;Usuarios</translation>
    </message>
    <message>
        <source>&amp;Contato</source>
        <translation>&amp;Contacto</translation>
    </message>
    <message>
        <source>C&amp;lientes</source>
        <translation>C&amp;lientes</translation>
    </message>
    <message>
        <source>&amp;Requisitos do Sistema</source>
        <translation>&amp;Requisitos del Sistema</translation>
    </message>
    <message>
        <source>&amp;Novidades</source>
        <translation>&amp;Noticias</translation>
    </message>
    <message>
        <source>&amp;Fórum de Discussões</source>
        <translation>&amp;Foro de Discusión</translation>
    </message>
    <message>
        <source>Videos &amp;Tutoriais</source>
        <translation>Videos &amp;tutoriales</translation>
    </message>
    <message>
        <source>&amp;Versões</source>
        <translation>&amp;Versiones</translation>
    </message>
    <message>
        <source>&amp;Manuais</source>
        <translation>&amp;Manuales</translation>
    </message>
    <message>
        <source>Download &amp;Firebird</source>
        <translation>Descarga&amp; Firebird</translation>
    </message>
    <message>
        <source>Verificar Versão &amp;Disponível</source>
        <translation>Compruebe versión &amp;disponible</translation>
    </message>
    <message>
        <source>Conversão Selecionada: ???</source>
        <translation>Conversión seleccionado: ???</translation>
    </message>
    <message>
        <source>Retornar(F6)</source>
        <translation>Volver (F6)</translation>
    </message>
    <message>
        <source>Avançar(F7)</source>
        <translation>Siguiente (F7)</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Ocultar Config. Base Conversor</source>
        <translation>Ocultar Configuración base del convertidor</translation>
    </message>
    <message>
        <source>Criar Aplicação Tela Normal</source>
        <translation>Crear aplicación normal de pantalla</translation>
    </message>
    <message>
        <source>Deseja Iniciar a Base de Conhecimento do Tolvaren?</source>
        <translation>¿Desea iniciar la Base de Conocimientos de Tolvaren?</translation>
    </message>
    <message>
        <source>Atenção Existem Threads em Execução. Verifique em &quot;Ferramentas/Gerenciador de Threads&quot;. Deseja Realmente Finalizar a Aplicação?</source>
        <translation>Atención: hay hilos en ejecución. Verifique en &quot;Instrumentos/Gestor de hilos&quot;. ¿Desea realmente cerrar la aplicación?</translation>
    </message>
    <message>
        <source>Deseja realmente fechar o Tolvaren?</source>
        <translation>Muy cerca de la Tolvaren?</translation>
    </message>
    <message>
        <source>Aguarde Finalizando...</source>
        <translation>Espere, finalizando...</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Se ha producido el siguiente error: </translation>
    </message>
    <message>
        <source>Aguarde Consultando Atualizações...</source>
        <translation>Espere, consultando actualizaciones...</translation>
    </message>
    <message>
        <source>&amp;6 - De/Para</source>
        <translation>&amp;6 - De/Para</translation>
    </message>
    <message>
        <source>Selecione Uma Conversão Antes de Prosseguir! Duplo Clique para Selecionar a Conversão.</source>
        <translation>¡Seleccione una Conversión antes de Continuar! Doble clic para seleccionar la Conversión.</translation>
    </message>
    <message>
        <source>Aguarde Consultando Tabelas...</source>
        <translation>Espere, consultando tablas...</translation>
    </message>
    <message>
        <source>Selecione Uma Tabela para Ser Convertida/Migrada Antes de Prosseguir!</source>
        <translation>Seleccione una Tabla para Convertir/Migrar antes de Continuar!</translation>
    </message>
    <message>
        <source>Atenção não existe arquivo vinculado a um do(s) De/Para(s) para a Tabela [NomeTabela] Não será possível Converte-la. Se não deseja utilizar De/Para para esta tabela desative o mesmo nas configurações.</source>
        <translation>Atención: no hay archivo vinculado a uno de los De/Para de la tabla [NomeTabela]; no será posible convertirla. Si no desea usar De/Para para esta tabla, desactívelo en la configuración.</translation>
    </message>
    <message>
        <source>Esta janela ainda não está disponível neste programa.</source>
        <translation>Esta ventana aún no está disponible en este programa.</translation>
    </message>
    <message>
        <source>Etapa 1 de 6 - Selecione Base de Dados do Tolvaren</source>
        <translation>Paso 1 de 6 - Seleccionar datos Base Tolvaren</translation>
    </message>
    <message>
        <source>Etapa 1 de 6 - Selecione um Projeto de Conversão/Migração</source>
        <translation>Paso 1 de 6 - Seleccione una conversión/Proyecto de Migración</translation>
    </message>
    <message>
        <source>Etapa 2 de 6 - Selecione Banco de Dados de Origem e Destino</source>
        <translation>Paso 2 de 6 - Seleccione base de datos de origen y destino</translation>
    </message>
    <message>
        <source>Etapa 3 de 6 - Lembrete</source>
        <translation>Paso 3 de 6 - Recordatorio</translation>
    </message>
    <message>
        <source>Etapa 4 de 6 - Ligações Tabelas de Destino e Origem/SQL</source>
        <translation>Paso 4 de 6 - Conexiones Tablas de Destino y Origen/SQL</translation>
    </message>
    <message>
        <source>Etapa 5 de 6 - Selecione as Tabelas a Serem Convertidas</source>
        <translation>Paso 5 de 6 - Seleccione las tablas a convertir</translation>
    </message>
    <message>
        <source>Etapa 6 de 6 - Migração/ETL</source>
        <translation>Paso 6 de 6 - Migración/ETL</translation>
    </message>
    <message>
        <source>Etapa 1 de 5 - Selecione Base de Dados do Tolvaren</source>
        <translation>Paso 1 de 5 - Seleccionar datos Base Tolvaren</translation>
    </message>
    <message>
        <source>Etapa 1 de 5 - Selecione um Projeto de Conversão/Migração</source>
        <translation>Paso 1 de 5 - Seleccione una conversión/Proyecto de Migración</translation>
    </message>
    <message>
        <source>Etapa 2 de 5 - Selecione Banco de Dados de Origem e Destino</source>
        <translation>Paso 2 de 5 - Seleccione base de datos de origen y destino</translation>
    </message>
    <message>
        <source>Etapa 3 de 5 - Lembrete</source>
        <translation>Paso 3 de 5 - Recordatorio</translation>
    </message>
    <message>
        <source>Etapa 4 de 5 - Selecione as Tabelas a Serem Convertidas</source>
        <translation>Paso 4 de 5 - Seleccione las tablas a convertir</translation>
    </message>
    <message>
        <source>Etapa 5 de 5 - Migração/ETL</source>
        <translation>Paso 5 de 5 - Migración/ETL</translation>
    </message>
    <message>
        <source>Selecione um Projeto de Conversão/Migração que Deseja Trabalhar e Clique em Avançar</source>
        <translation>Seleccione una conversión de Proyectos/Migración usted quiere trabajar y haga clic en Siguiente</translation>
    </message>
    <message>
        <source>Selecione o Banco de Dados de Origem e Destino e Clique em Avançar</source>
        <translation>Seleccione la base de datos de origen y destino y haga clic en siguiente.</translation>
    </message>
    <message>
        <source>Verifique as Anotações Abaixo e Depois Clique em Avançar</source>
        <translation>Compruebe las notas abajo y después Haga clic en siguiente</translation>
    </message>
    <message>
        <source>Verifique as Ligações das Tabelas Destino e Origem/SQL a Serem Processadas e Clique em Avançar</source>
        <translation>Compruebe las conexiones de las tablas Destino y Origen/SQL que se procesan y haga clic en Siguiente</translation>
    </message>
    <message>
        <source>Selecione as Tabelas a Serem Convertidas e Clique em Avançar</source>
        <translation>Seleccione las tablas a convertir y haga clic en siguiente</translation>
    </message>
    <message>
        <source>Etapa Final Após Configurar as Etapas Anteriores Clique em Script e Execute a Opção Desejada.</source>
        <translation>Paso final Después de configurar los pasos anteriores Haga clic en Script y ejecute la opción deseada.</translation>
    </message>
    <message>
        <source>Usuário Sem Permissão de Acesso a Etapa </source>
        <translation>Sin permiso de usuario de acceso Paso </translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmVerificarAtualizacao</name>
    <message>
        <source>&amp;Verificar Atualização</source>
        <translation>&amp;Buscar Actualización</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerrar</translation>
    </message>
    <message>
        <source>Versão Site:</source>
        <translation>Versión del Sitio:</translation>
    </message>
    <message>
        <source>Versão Atual:</source>
        <translation>Versión Actual:</translation>
    </message>
    <message>
        <source>Verificar Atualização Tolvaren</source>
        <translation>Buscar Actualización de Tolvaren</translation>
    </message>
    <message>
        <source>Ocorreu o seguinte erro ao tentar realizar o download:</source>
        <translation>Se produjo el siguiente error al intentar la descarga:</translation>
    </message>
    <message>
        <source>Você já esta com a última versão instalada.</source>
        <translation>Ya tiene instalada la última versión.</translation>
    </message>
    <message>
        <source>A versão %1 está disponível (instalada: %2). Atualize o Tolvaren pelo gerenciador de pacotes do sistema.</source>
        <translation>La versión %1 está disponible (instalada: %2). Actualice Tolvaren con el gestor de paquetes del sistema.</translation>
    </message>
    <message>
        <source>A versão instalada (%1) é mais nova que a publicada (%2). Não há atualização a fazer.</source>
        <translation>La versión instalada (%1) es más nueva que la publicada (%2). No hay nada que actualizar.</translation>
    </message>
    <message>
        <source>O endereço do servidor de atualização precisa começar com https://: %1</source>
        <translation>La dirección del servidor de actualización debe comenzar con https://: %1</translation>
    </message>
    <message>
        <source>A resposta do servidor não é um número de versão.</source>
        <translation>La respuesta del servidor no es un número de versión.</translation>
    </message>
</context>
</TS>
