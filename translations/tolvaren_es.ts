<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>QObject</name>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Se Produjo el Siguiente Error: </translation>
    </message>
    <message>
        <source>Atenção conecte-se à Base de Conhecimento do Tolvaren antes de usar esta opção.</source>
        <translation>Atención: conéctese a la Base de Conocimiento de Tolvaren antes de usar esta opción.</translation>
    </message>
    <message>
        <source>Usuário sem permissão de acesso a esta opção.</source>
        <translation>Usuario sin permiso de acceso a esta opción.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TCodeEditor</name>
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
        <source>Localizar</source>
        <translation>Buscar</translation>
    </message>
    <message>
        <source>Substituir</source>
        <translation>Reemplazar</translation>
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
        <source>Texto:</source>
        <translation>Texto:</translation>
    </message>
    <message>
        <source>Texto Não Encontrado</source>
        <translation>Texto No Encontrado</translation>
    </message>
    <message>
        <source>Substituir por:</source>
        <translation>Reemplazar por:</translation>
    </message>
</context>
<context>
    <name>tolvaren::TDataGrid</name>
    <message>
        <source>Clique Aqui para Definir o Filtro</source>
        <translation>Haga clic aquí para definir el filtro</translation>
    </message>
    <message>
        <source>Registros: </source>
        <translation>Registros: </translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
    <message>
        <source>Sem Registros</source>
        <translation>Sin Registros</translation>
    </message>
</context>
<context>
    <name>tolvaren::TMappingStepUnavailable</name>
    <message>
        <source>&amp;1 - Tabelas Destino</source>
        <translation>&amp;1 - Tablas Destino</translation>
    </message>
</context>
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
    <name>tolvaren::TfrmAgendarConversao</name>
    <message>
        <source>Agendar Conversão</source>
        <translation>Programar Conversión</translation>
    </message>
    <message>
        <source>&amp;Novo Agendamento</source>
        <translation>&amp;Nueva Programación</translation>
    </message>
    <message>
        <source>&amp;Remover</source>
        <translation>&amp;Eliminar</translation>
    </message>
    <message>
        <source>&amp;Executar</source>
        <translation>E&amp;jecutar</translation>
    </message>
    <message>
        <source>&amp;Log</source>
        <translation>&amp;Log</translation>
    </message>
    <message>
        <source>&amp;Agendamentos ativos</source>
        <translation>Programaciones &amp;activas</translation>
    </message>
    <message>
        <source>Lista todos os agendamentos em execução</source>
        <translation>Lista todas las programaciones en ejecución</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>&amp;Reflash</source>
        <translation>&amp;Actualizar</translation>
    </message>
    <message>
        <source>Cód. Agend.</source>
        <translation>Cód. Prog.</translation>
    </message>
    <message>
        <source>Tipo Agendamento</source>
        <translation>Tipo de Programación</translation>
    </message>
    <message>
        <source>Data Agendamento</source>
        <translation>Fecha Programada</translation>
    </message>
    <message>
        <source>Hora Agendamento</source>
        <translation>Hora Programada</translation>
    </message>
    <message>
        <source>Dom</source>
        <translation>Dom</translation>
    </message>
    <message>
        <source>Seg</source>
        <translation>Lun</translation>
    </message>
    <message>
        <source>Ter</source>
        <translation>Mar</translation>
    </message>
    <message>
        <source>Qua</source>
        <translation>Mié</translation>
    </message>
    <message>
        <source>Qui</source>
        <translation>Jue</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Vie</translation>
    </message>
    <message>
        <source>Sab</source>
        <translation>Sáb</translation>
    </message>
    <message>
        <source>Num. Max. Erros</source>
        <translation>Máx. Errores</translation>
    </message>
    <message>
        <source>Gravar a Cada Reg.</source>
        <translation>Grabar Cada Reg.</translation>
    </message>
    <message>
        <source>Executado?</source>
        <translation>¿Ejecutado?</translation>
    </message>
    <message>
        <source>Data/Hora Inicio Execução</source>
        <translation>Fecha/Hora Inicio Ejecución</translation>
    </message>
    <message>
        <source>Data/Hora Término Execução</source>
        <translation>Fecha/Hora Fin Ejecución</translation>
    </message>
    <message>
        <source>Não há Registros de Conversões Agendadas</source>
        <translation>No hay conversiones programadas</translation>
    </message>
    <message>
        <source>Conversão ETL:</source>
        <translation>Conversión ETL:</translation>
    </message>
    <message>
        <source>Núm. Máximo de Erros:</source>
        <translation>Núm. Máximo de Errores:</translation>
    </message>
    <message>
        <source>Registros</source>
        <translation>Registros</translation>
    </message>
    <message>
        <source>Gravar a Cada:</source>
        <translation>Grabar Cada:</translation>
    </message>
    <message>
        <source>Data Agendamento Inicial:</source>
        <translation>Fecha Inicial de Programación:</translation>
    </message>
    <message>
        <source>Data Agendamento Final:</source>
        <translation>Fecha Final de Programación:</translation>
    </message>
    <message>
        <source>Horário Execução:</source>
        <translation>Hora de Ejecución:</translation>
    </message>
    <message>
        <source>Executar a cada:</source>
        <translation>Ejecutar cada:</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>Minuto</source>
        <translation>Minuto</translation>
    </message>
    <message>
        <source>Segundo</source>
        <translation>Segundo</translation>
    </message>
    <message>
        <source>A partir de:</source>
        <translation>A partir de:</translation>
    </message>
    <message>
        <source>Escolha o dia semana:</source>
        <translation>Elija el día de la semana:</translation>
    </message>
    <message>
        <source>Domingo</source>
        <translation>Domingo</translation>
    </message>
    <message>
        <source>Segunda</source>
        <translation>Lunes</translation>
    </message>
    <message>
        <source>Terça</source>
        <translation>Martes</translation>
    </message>
    <message>
        <source>Quarta</source>
        <translation>Miércoles</translation>
    </message>
    <message>
        <source>Quinta</source>
        <translation>Jueves</translation>
    </message>
    <message>
        <source>Sexta</source>
        <translation>Viernes</translation>
    </message>
    <message>
        <source>Sábado</source>
        <translation>Sábado</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro ao Fazer Agendamento.</source>
        <translation>Se produjo el siguiente error al programar.</translation>
    </message>
    <message>
        <source>Deseja remover o agendamento %1?</source>
        <translation>¿Desea eliminar la programación %1?</translation>
    </message>
    <message>
        <source>Atenção Conversão já Executada. Deseja Executar novamente?</source>
        <translation>Atención: conversión ya ejecutada. ¿Desea ejecutarla nuevamente?</translation>
    </message>
    <message>
        <source>Tipo de agendamento inválido.</source>
        <translation>Tipo de programación no válido.</translation>
    </message>
    <message>
        <source>Data Inválida Verifique.</source>
        <translation>Fecha no válida. Verifique.</translation>
    </message>
    <message>
        <source>Data Inicial Maior que a Data Final. Verifique.</source>
        <translation>La fecha inicial es posterior a la fecha final. Verifique.</translation>
    </message>
    <message>
        <source>Horário Inválido Verifique.</source>
        <translation>Hora no válida. Verifique.</translation>
    </message>
    <message>
        <source>Intervalo Inválido: informe de 0 a 23 horas, de 0 a 59 minutos e de 0 a 59 segundos. Verifique.</source>
        <translation>Intervalo no válido: indique de 0 a 23 horas, de 0 a 59 minutos y de 0 a 59 segundos. Verifique.</translation>
    </message>
    <message>
        <source>Selecione pelo menos um dia da semana para agendar</source>
        <translation>Seleccione al menos un día de la semana para programar</translation>
    </message>
    <message>
        <source>Atenção Informe o Número Máximo de Erros que pode Ocorrer em uma Conversão</source>
        <translation>Atención: indique el número máximo de errores que pueden ocurrir en una conversión</translation>
    </message>
    <message>
        <source>Atenção a Quantidade de Registrar a Comitar na Base de dados.</source>
        <translation>Atención: indique la cantidad de registros a confirmar en la base de datos.</translation>
    </message>
    <message>
        <source>Atenção já Existe uma conversão Agendada neste horário. Por Favor Escolha um horário de no minimo 5 minutos de diferença de uma conversão para Outra.</source>
        <translation>Atención: ya hay una conversión programada a esta hora. Elija una hora con al menos 5 minutos de diferencia entre una conversión y otra.</translation>
    </message>
    <message>
        <source>A(s) Seguinte(s) Data(s)/Hora(s) não fo(i)(ram) possíve(l)(is) Agendar pois já existe(m).</source>
        <translation>No fue posible programar la(s) siguiente(s) fecha(s)/hora(s) porque ya existe(n).</translation>
    </message>
    <message>
        <source>Verifique...</source>
        <translation>Verifique...</translation>
    </message>
    <message>
        <source>Atenção já existe um agendamento com o tipo de agendamento (%1) selecionado.</source>
        <translation>Atención: ya existe una programación del tipo de programación seleccionado (%1).</translation>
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
    <name>tolvaren::TfrmAutSenhaLogin</name>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Confirma Senha:</source>
        <translation>Confirmar Contraseña:</translation>
    </message>
    <message>
        <source>Nova Senha:</source>
        <translation>Nueva Contraseña:</translation>
    </message>
    <message>
        <source>Senha Atual:</source>
        <translation>Contraseña Actual:</translation>
    </message>
    <message>
        <source>Alterar Senha</source>
        <translation>Cambiar Contraseña</translation>
    </message>
    <message>
        <source>Informe a Senha Atual.</source>
        <translation>Indique la contraseña actual.</translation>
    </message>
    <message>
        <source>Informe a Nova Senha.</source>
        <translation>Indique la nueva contraseña.</translation>
    </message>
    <message>
        <source>Informe a Confirmação da Senha.</source>
        <translation>Indique la confirmación de la contraseña.</translation>
    </message>
    <message>
        <source>Senha não confere com a confirmação.</source>
        <translation>La contraseña no coincide con la confirmación.</translation>
    </message>
    <message>
        <source>Senha Atual não confere.</source>
        <translation>La contraseña actual no coincide.</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Se ha producido el siguiente error: </translation>
    </message>
    <message>
        <source>Senha Alterada Com Sucesso.</source>
        <translation>Contraseña cambiada con éxito.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxConsultaDados</name>
    <message>
        <source>Dados</source>
        <translation>Datos</translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation>Primeros:</translation>
    </message>
    <message>
        <source>Atualizar</source>
        <translation>Actualizar</translation>
    </message>
    <message>
        <source>&amp;Contar Registros</source>
        <translation>&amp;Contar Registros</translation>
    </message>
    <message>
        <source>Clique com o Botão Direito para verificar as opções disponíveis.</source>
        <translation>Haga clic con el botón derecho para ver las opciones disponibles.</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Cerca</translation>
    </message>
    <message>
        <source>Consulta Dados Tabela </source>
        <translation>Consulta de Datos de la Tabla </translation>
    </message>
    <message>
        <source>Contando...</source>
        <translation>Contando...</translation>
    </message>
    <message>
        <source>Aguarde Contando Registros...</source>
        <translation>Espere, contando registros...</translation>
    </message>
    <message>
        <source> Registros</source>
        <translation> Registros</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxGetIniSettingScTg</name>
    <message>
        <source>Carregar Configurações Conexão [Origem]</source>
        <translation>Cargar Configuración de Conexión [Origen]</translation>
    </message>
    <message>
        <source>Carregar Configurações Conexão [Destino]</source>
        <translation>Cargar Configuración de Conexión [Destino]</translation>
    </message>
    <message>
        <source>Conexões</source>
        <translation>Conexiones</translation>
    </message>
    <message>
        <source>Autenticate?</source>
        <translation>¿Autenticar?</translation>
    </message>
    <message>
        <source>&amp;Selecionar</source>
        <translation>&amp;Seleccionar</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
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
    <name>tolvaren::TfrmAuxTipoAgendamento</name>
    <message>
        <source>1 - Data e hora específica</source>
        <translation>1 - Fecha y hora específica</translation>
    </message>
    <message>
        <source>2 - Por Hora, minuto ou Segundo</source>
        <translation>2 - Por hora, minuto o segundo</translation>
    </message>
    <message>
        <source>3 - A partir de</source>
        <translation>3 - A partir de</translation>
    </message>
    <message>
        <source>4 - Semanalmente às</source>
        <translation>4 - Semanalmente a las</translation>
    </message>
    <message>
        <source>Tipo Agendamento</source>
        <translation>Tipo de Programación</translation>
    </message>
    <message>
        <source>Escolha o tipo de agendamento:</source>
        <translation>Elija el tipo de programación:</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCadExceptionIgnore</name>
    <message>
        <source>Exceção Ativa?</source>
        <translation>¿Excepción Activa?</translation>
    </message>
    <message>
        <source>Mensagem Exceção:</source>
        <translation>Mensaje de Excepción:</translation>
    </message>
    <message>
        <source>Código:</source>
        <translation>Código:</translation>
    </message>
    <message>
        <source>Ativo?</source>
        <translation>¿Activo?</translation>
    </message>
    <message>
        <source>Mensagem de Exceção para Ignorar</source>
        <translation>Mensaje de Excepción a Ignorar</translation>
    </message>
    <message>
        <source>Ignorar Exceções</source>
        <translation>Ignorar Excepciones</translation>
    </message>
    <message>
        <source>Atenção já existe uma exceção cadastrada com esta mesma descrição.</source>
        <translation>Atención: ya existe una excepción registrada con esta misma descripción.</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Se ha producido el siguiente error: </translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCadGrupoUsuarios</name>
    <message>
        <source>Nome Grupo</source>
        <translation>Nombre del Grupo</translation>
    </message>
    <message>
        <source>Código Grupo</source>
        <translation>Código del Grupo</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Código</translation>
    </message>
    <message>
        <source>Cadastro Grupo Usuários</source>
        <translation>Registro de Grupos de Usuarios</translation>
    </message>
    <message>
        <source>Grupo não pode ser excluído pois à usuários vinculados ao mesmo.</source>
        <translation>El grupo no se puede eliminar porque hay usuarios vinculados a él.</translation>
    </message>
    <message>
        <source>Grupo não pode ser excluído pois já existem permissões vinculados ao mesmo.</source>
        <translation>El grupo no se puede eliminar porque hay permisos vinculados a él.</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Se ha producido el siguiente error: </translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCadUsuarios</name>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Se ha producido el siguiente error: </translation>
    </message>
    <message>
        <source>Código:</source>
        <translation>Código:</translation>
    </message>
    <message>
        <source>Selecione um Grupo:</source>
        <translation>Seleccione un Grupo:</translation>
    </message>
    <message>
        <source>Login Usuário:</source>
        <translation>Login del Usuario:</translation>
    </message>
    <message>
        <source>Usuário Nome:</source>
        <translation>Nombre del Usuario:</translation>
    </message>
    <message>
        <source>Senha:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Confirma Senha:</source>
        <translation>Confirmar Contraseña:</translation>
    </message>
    <message>
        <source>Alterar Senha no Próximo Logon?</source>
        <translation>¿Cambiar Contraseña en el Próximo Inicio de Sesión?</translation>
    </message>
    <message>
        <source>Código Usuário</source>
        <translation>Código del Usuario</translation>
    </message>
    <message>
        <source>Código Grupo</source>
        <translation>Código del Grupo</translation>
    </message>
    <message>
        <source>Login Usuário</source>
        <translation>Login del Usuario</translation>
    </message>
    <message>
        <source>Nome Usuário</source>
        <translation>Nombre del Usuario</translation>
    </message>
    <message>
        <source>Cadastro de Usuários</source>
        <translation>Registro de Usuarios</translation>
    </message>
    <message>
        <source>Informe a Senha.</source>
        <translation>Indique la contraseña.</translation>
    </message>
    <message>
        <source>Atenção já existe o usuário cadastro com este nome:</source>
        <translation>Atención: ya existe un usuario registrado con este nombre:</translation>
    </message>
    <message>
        <source>Verifique.</source>
        <translation>Verifique.</translation>
    </message>
    <message>
        <source>Senha não confere com a confirmação da Senha. Verifique.</source>
        <translation>La contraseña no coincide con la confirmación de la contraseña. Verifique.</translation>
    </message>
    <message>
        <source>Atenção este é o último usuário com as permissões de Segurança: com o Controle de Acesso ativo ninguém mais poderia alterar a segurança.</source>
        <translation>Atención: este es el último usuario con los permisos de Seguridad: con el Control de Acceso activo nadie más podría cambiar la seguridad.</translation>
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
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No fue posible guardar el archivo %1: %2</translation>
    </message>
    <message>
        <source>A exportação para XLS não está disponível neste programa.</source>
        <translation>La exportación a XLS no está disponible en este programa.</translation>
    </message>
    <message>
        <source>Tipo de exportação desconhecido: %1</source>
        <translation>Tipo de exportación desconocido: %1</translation>
    </message>
    <message>
        <source>A grade tem %1 linhas; uma planilha .xls comporta %2.</source>
        <translation>La cuadrícula tiene %1 filas; una hoja .xls admite %2.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmConsLog</name>
    <message>
        <source>Logs</source>
        <translation>Logs</translation>
    </message>
    <message>
        <source>Id. Project</source>
        <translation>Id. Proyecto</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Proyecto</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Hora de Inicio</translation>
    </message>
    <message>
        <source>Final Hour</source>
        <translation>Hora Final</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>Aceptar</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmConsLogAgendamento</name>
    <message>
        <source>Consulta Log Execução Conversão</source>
        <translation>Consulta del Registro de Ejecución de la Conversión</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFrameDataBaseOrigemDestino</name>
    <message>
        <source>Nome Servidor:</source>
        <translation>Nombre del Servidor:</translation>
    </message>
    <message>
        <source>Banco de Dados:</source>
        <translation>Base de Datos:</translation>
    </message>
    <message>
        <source>Usuário do Banco:</source>
        <translation>Usuario de Base de Datos:</translation>
    </message>
    <message>
        <source>Senha do Banco:</source>
        <translation>Contraseña de Base de Datos:</translation>
    </message>
    <message>
        <source>CharSet:</source>
        <translation>CharSet:</translation>
    </message>
    <message>
        <source>Dialeto:</source>
        <translation>Dialecto:</translation>
    </message>
    <message>
        <source>Client:</source>
        <translation>Cliente:</translation>
    </message>
    <message>
        <source>SQL Server Authentication</source>
        <translation>Autenticación de SQL Server</translation>
    </message>
    <message>
        <source>Windows Authentication</source>
        <translation>Autenticación de Windows</translation>
    </message>
    <message>
        <source>Indique o Caminho do Arquivo Excel.</source>
        <translation>Indique la Ruta del Archivo Excel.</translation>
    </message>
    <message>
        <source>Indique o Caminho do Banco de Dados Access.</source>
        <translation>Indique la Ruta de la Base de Datos Access.</translation>
    </message>
    <message>
        <source>System Database:</source>
        <translation>System Database:</translation>
    </message>
    <message>
        <source>Fonte de Dados Disponíveis:</source>
        <translation>Fuentes de Datos Disponibles:</translation>
    </message>
    <message>
        <source>Usuário e Senha Em Branco?</source>
        <translation>¿Usuario y Contraseña en Blanco?</translation>
    </message>
    <message>
        <source>Permite Suporte Transacional?</source>
        <translation>¿Permite Soporte Transaccional?</translation>
    </message>
    <message>
        <source>Schema: (Opcional)</source>
        <translation>Esquema: (Opcional)</translation>
    </message>
    <message>
        <source>Usar Segurança Integrada do Windows?</source>
        <translation>¿Usar Seguridad Integrada de Windows?</translation>
    </message>
    <message>
        <source>Porta:</source>
        <translation>Puerto:</translation>
    </message>
    <message>
        <source>Encode:</source>
        <translation>Codificación:</translation>
    </message>
    <message>
        <source>Indique o Diretório que se encontra o Arquivo CSV.</source>
        <translation>Indique el Directorio donde se encuentra el Archivo CSV.</translation>
    </message>
    <message>
        <source>Oracle Client</source>
        <translation>Oracle Client</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Directo</translation>
    </message>
    <message>
        <source>Servidor:</source>
        <translation>Servidor:</translation>
    </message>
    <message>
        <source>Alias (TNS):</source>
        <translation>Alias (TNS):</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Senha:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Connect as:</source>
        <translation>Conectar como:</translation>
    </message>
    <message>
        <source>Indique o Caminho do Arquivo SQLite.</source>
        <translation>Indique la Ruta del Archivo SQLite.</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Contraseña</translation>
    </message>
    <message>
        <source>Indique o Diretório que se encontra o Arquivo XML.</source>
        <translation>Indique el Directorio donde se encuentra el Archivo XML.</translation>
    </message>
    <message>
        <source>Indique o Caminho dos Arquivos db</source>
        <translation>Indique la Ruta de los Archivos db</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protocolo</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>Dirección del Servidor</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Puerto:</translation>
    </message>
    <message>
        <source>DataBaseName:</source>
        <translation>Nombre de la Base de Datos:</translation>
    </message>
    <message>
        <source>UserName and Password in Blank?</source>
        <translation>¿Usuario y Contraseña en Blanco?</translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Delimitador</source>
        <translation>Delimitador</translation>
    </message>
    <message>
        <source>Exportar Campos do SQL para Arquivo?</source>
        <translation>¿Exportar Campos del SQL al Archivo?</translation>
    </message>
    <message>
        <source>Indique o Diretório que se encontra o Arquivo Excel.</source>
        <translation>Indique el Directorio donde se encuentra el Archivo Excel.</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Base de Datos:</translation>
    </message>
    <message>
        <source>Banco Firebird/Interbase (*.GDB)|*.GDB|Banco Firebird (*.FDB)|*.FDB|Todos Arquivos (*.*)|*.*</source>
        <translation>Base Firebird/Interbase (*.GDB)|*.GDB|Base Firebird (*.FDB)|*.FDB|Todos los Archivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>Banco Firebird/Interbase (*.GDB)|*.GDB|Banco Interbase (*.IB)|*.IB|Todos Arquivos (*.*)|*.*</source>
        <translation>Base Firebird/Interbase (*.GDB)|*.GDB|Base Interbase (*.IB)|*.IB|Todos los Archivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>Todos SQLite DataBases(*.db *.sdb *.sqlite *.db3)|*.DB *.SDB *.SQLITE *.DB3 |Todos Arquivos (*.*)|*.*</source>
        <translation>Todas las Bases SQLite(*.db *.sdb *.sqlite *.db3)|*.DB *.SDB *.SQLITE *.DB3 |Todos los Archivos (*.*)|*.*</translation>
    </message>
    <message>
        <source>Arquivo Access (*.MDB)|*.MDB</source>
        <translation>Archivo Access (*.MDB)|*.MDB</translation>
    </message>
    <message>
        <source>Arquivo Access (*.ACCDB)|*.ACCDB</source>
        <translation>Archivo Access (*.ACCDB)|*.ACCDB</translation>
    </message>
    <message>
        <source>Arquivo Excel (*.XLS)|*.XLS</source>
        <translation>Archivo Excel (*.XLS)|*.XLS</translation>
    </message>
    <message>
        <source>Arquivo Excel (*.XLSX)|*.XLSX</source>
        <translation>Archivo Excel (*.XLSX)|*.XLSX</translation>
    </message>
    <message>
        <source> Configuração Base de Dados Origem: </source>
        <translation> Configuración de la Base de Datos Origen: </translation>
    </message>
    <message>
        <source> Configuração Base de Dados Destino: </source>
        <translation> Configuración de la Base de Datos Destino: </translation>
    </message>
    <message>
        <source>Carregar Configurações Fonte de Dados Existentes</source>
        <translation>Cargar Configuración de Fuentes de Datos Existentes</translation>
    </message>
    <message>
        <source>&amp;Testar</source>
        <translation>&amp;Probar</translation>
    </message>
    <message>
        <source>&amp;Conectar</source>
        <translation>&amp;Conectar</translation>
    </message>
    <message>
        <source>Fonte de Bases Disponiveis:</source>
        <translation>Fuentes de Bases Disponibles:</translation>
    </message>
    <message>
        <source>Service Name</source>
        <translation>Nombre del Servicio</translation>
    </message>
    <message>
        <source>Alias (TNS)</source>
        <translation>Alias (TNS)</translation>
    </message>
    <message>
        <source>Selecione o System Database Access</source>
        <translation>Seleccione la System Database de Access</translation>
    </message>
    <message>
        <source>Arquivo System Database Access (*.MDW)|*.MDW</source>
        <translation>Archivo System Database de Access (*.MDW)|*.MDW</translation>
    </message>
    <message>
        <source>Selecione o Client</source>
        <translation>Seleccione el Cliente</translation>
    </message>
    <message>
        <source>Client Firebird (*.dll)|*.dll|Todos|*.*</source>
        <translation>Cliente Firebird (*.dll)|*.dll|Todos|*.*</translation>
    </message>
    <message>
        <source>Selecione a Base de Dados de Origem</source>
        <translation>Seleccione la Base de Datos de Origen</translation>
    </message>
    <message>
        <source>Selecione a Base de Dados de Destino</source>
        <translation>Seleccione la Base de Datos de Destino</translation>
    </message>
    <message>
        <source>Selecione o Banco de Dados Access</source>
        <translation>Seleccione la Base de Datos Access</translation>
    </message>
    <message>
        <source>Selecione o Arquivo Excel</source>
        <translation>Seleccione el Archivo Excel</translation>
    </message>
    <message>
        <source>Selecione o Arquivo Excel - 97 - 2013</source>
        <translation>Seleccione el Archivo Excel - 97 - 2013</translation>
    </message>
    <message>
        <source>Aguarde Conectando...</source>
        <translation>Espere, conectando...</translation>
    </message>
    <message>
        <source>Teste Realizado Com Sucesso.</source>
        <translation>Prueba Realizada con Éxito.</translation>
    </message>
    <message>
        <source>&amp;Desconectar</source>
        <translation>&amp;Desconectar</translation>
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
    <message>
        <source>Ignora as exceções cadastradas na lista de exceções ignoradas (Ctrl + E).</source>
        <translation>Ignora las excepciones registradas en la lista de excepciones ignoradas (Ctrl + E).</translation>
    </message>
    <message>
        <source>Ignora a contagem de registros e a formação de cache antes da execução do processo.</source>
        <translation>Omite el conteo de registros y la formación de caché antes de la ejecución del proceso.</translation>
    </message>
    <message>
        <source>Gravar a Cada?</source>
        <translation>¿Grabar Cada?</translation>
    </message>
    <message>
        <source>Registros</source>
        <translation>Registros</translation>
    </message>
    <message>
        <source>Log´s das Execuções</source>
        <translation>Registros de las Ejecuciones</translation>
    </message>
    <message>
        <source>Tempo: </source>
        <translation>Tiempo: </translation>
    </message>
    <message>
        <source>Registros por Segundo:</source>
        <translation>Registros por Segundo:</translation>
    </message>
    <message>
        <source>&amp;Script</source>
        <translation>&amp;Script</translation>
    </message>
    <message>
        <source>Executar</source>
        <translation>Ejecutar</translation>
    </message>
    <message>
        <source>&amp;Manutenção Var.</source>
        <translation>&amp;Mantenimiento Var.</translation>
    </message>
    <message>
        <source>Atenção não existem configurações de De/Para para ser realizado a manutenção.</source>
        <translation>Atención: no hay configuraciones De/Para para mantener.</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Se ha producido el siguiente error: </translation>
    </message>
    <message>
        <source>Atenção ao selecionar esta opção o sistema irá ter uma perca na performance do processo.</source>
        <translation>Atención: al seleccionar esta opción el proceso tendrá una pérdida de rendimiento.</translation>
    </message>
    <message>
        <source>Núm. Máximo de Erros</source>
        <translation>Núm. Máximo de Errores</translation>
    </message>
    <message>
        <source>Arquito Texto(*.txt)</source>
        <translation>Archivo de Texto(*.txt)</translation>
    </message>
    <message>
        <source>Deseja Executar Gatilho Base de dados Origem?</source>
        <translation>¿Desea ejecutar el Disparador de la Base de Datos Origen?</translation>
    </message>
    <message>
        <source>Atenção ao selecionar a opção Bulk Insert o Tolvaren irá realizar um Insert dos dados. Caso em algumas das tabelas esteja utilizando a opção de atualização esta rotina não irá levar isso em consideração, iremos criar uma tabela temporária com T(Nome de sua tabela) e depois iremos excluí-la. Deseja Continuar?</source>
        <translation>Atención: con la opción Bulk Insert Tolvaren insertará los datos. Si alguna tabla usa la opción de actualización, esta rutina no la tendrá en cuenta; se creará una tabla temporal llamada T(nombre de su tabla) y luego se eliminará. ¿Desea continuar?</translation>
    </message>
    <message>
        <source>Atenção ao selecionar a opção Bulk Insert o Tolvaren irá realizar um Insert dos dados. Caso em algumas das tabelas esteja utilizando a opção de atualização esta rotina não irá levar isso em consideração. Deseja Continuar?</source>
        <translation>Atención: con la opción Bulk Insert Tolvaren insertará los datos. Si alguna tabla usa la opción de actualización, esta rutina no la tendrá en cuenta. ¿Desea continuar?</translation>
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
        <source>Selecione a Prioridade Bulk Insert</source>
        <translation>Seleccione la Prioridad de Bulk Insert</translation>
    </message>
    <message>
        <source>Selecione a Prioridade Exportação</source>
        <translation>Seleccione la Prioridad de Exportación</translation>
    </message>
    <message>
        <source>Selecione a Prioridade Script</source>
        <translation>Seleccione la Prioridad del Script</translation>
    </message>
    <message>
        <source>Tempo: %1:%2:%3</source>
        <translation>Tiempo: %1:%2:%3</translation>
    </message>
    <message>
        <source>Registros por Segundo: </source>
        <translation>Registros por Segundo: </translation>
    </message>
    <message>
        <source>Mostrar Script´s Log´s?</source>
        <translation>¿Mostrar Logs de los Scripts?</translation>
    </message>
    <message>
        <source>Abortar Script em Caso de Erro?</source>
        <translation>¿Abortar Script en Caso de Error?</translation>
    </message>
    <message>
        <source>Exibir Barra de Progresso?</source>
        <translation>¿Mostrar Barra de Progreso?</translation>
    </message>
    <message>
        <source>Ignorar Exceção em Caso de Erro?</source>
        <translation>¿Ignorar Excepción en Caso de Error?</translation>
    </message>
    <message>
        <source>Ignorar Cache?</source>
        <translation>¿Ignorar Caché?</translation>
    </message>
    <message>
        <source>Limpar Log antes da execução?</source>
        <translation>¿Limpiar Log antes de la ejecución?</translation>
    </message>
    <message>
        <source>&amp;Executar Script para Arquivo (.TXT)</source>
        <translation>&amp;Ejecutar Script a Archivo (.TXT)</translation>
    </message>
    <message>
        <source>Executar Script Por Lote</source>
        <translation>Ejecutar Script por Lote</translation>
    </message>
    <message>
        <source>Bulk Insert</source>
        <translation>Bulk Insert</translation>
    </message>
    <message>
        <source>De/Para</source>
        <translation>De/Para</translation>
    </message>
    <message>
        <source>Limpar LOG´s de Execuções</source>
        <translation>Limpiar LOGs de Ejecuciones</translation>
    </message>
    <message>
        <source>&amp;Executar Script para Arquivo (.txt)</source>
        <translation>&amp;Ejecutar Script a Archivo (.txt)</translation>
    </message>
    <message>
        <source>De/para</source>
        <translation>De/Para</translation>
    </message>
    <message>
        <source>Limpar Log´s de Execuções</source>
        <translation>Limpiar Logs de Ejecuciones</translation>
    </message>
    <message>
        <source>Variáveis de Entrada</source>
        <translation>Variables de Entrada</translation>
    </message>
    <message>
        <source>Lista de Exceções Ignoradas</source>
        <translation>Lista de Excepciones Ignoradas</translation>
    </message>
    <message>
        <source>Salvar Log´s de Execuções para Arquivo (.txt)</source>
        <translation>Guardar Logs de Ejecuciones en Archivo (.txt)</translation>
    </message>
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
</context>
<context>
    <name>tolvaren::TfrmFrameLembrete</name>
    <message>
        <source>Ocorreu o Seguinte erro ao salvar Lembrete: </source>
        <translation>Se produjo el siguiente error al guardar el Recordatorio: </translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFrameSelTabelasConverte</name>
    <message>
        <source>Converte</source>
        <translation>Convertir</translation>
    </message>
    <message>
        <source>Não Converte</source>
        <translation>No Convertir</translation>
    </message>
    <message>
        <source>Atenção:
Somente serão
listadas as
tabelas que
foram marcadas
na coluna
&quot;[Finalizado?]&quot;
na etapa
anterior de
mapeamento.</source>
        <translation>Atención:
Solo se
listan las
tablas marcadas
en la columna
&quot;[Finalizado?]&quot;
en el paso
anterior de
mapeo.</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para Configura-la.</source>
        <translation>Seleccione una Tabla para Configurarla.</translation>
    </message>
    <message>
        <source>&amp;Selecione Todos</source>
        <translation>&amp;Seleccionar Todos</translation>
    </message>
    <message>
        <source>Seleciona Todas Tabelas para ser realizado a conversão</source>
        <translation>Selecciona Todas las Tablas para ser convertidas</translation>
    </message>
    <message>
        <source>&amp;Remove Todos</source>
        <translation>&amp;Quitar Todos</translation>
    </message>
    <message>
        <source>Remove Todas as tabelas para não ser realizado a conversão</source>
        <translation>Quita Todas las Tablas para que no se conviertan</translation>
    </message>
    <message>
        <source>&amp;Atualizar</source>
        <translation>&amp;Actualizar</translation>
    </message>
    <message>
        <source>Atualiza lista de tabelas a serem convertidas</source>
        <translation>Actualiza la lista de tablas a convertir</translation>
    </message>
    <message>
        <source>Selecionar Todas</source>
        <translation>Seleccionar Todas</translation>
    </message>
    <message>
        <source>Visualizar dados tabela</source>
        <translation>Ver datos de la tabla</translation>
    </message>
    <message>
        <source>Prévia Script</source>
        <translation>Vista Previa del Script</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFrameSourceDatabase</name>
    <message>
        <source>Aguarde Conectando...</source>
        <translation>Espere, conectando...</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Senha:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Configurações</source>
        <translation>Configuración</translation>
    </message>
    <message>
        <source>Nome Servidor:</source>
        <translation>Nombre del Servidor:</translation>
    </message>
    <message>
        <source>Clique Aqui para Selecionar a Base de Dados do Tolvaren</source>
        <translation>Haga clic aquí para seleccionar la Base de Datos de Tolvaren</translation>
    </message>
    <message>
        <source>Banco de Dados:</source>
        <translation>Base de Datos:</translation>
    </message>
    <message>
        <source>Usuário do Banco:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>Senha do Banco:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>CharSet:</source>
        <translation>CharSet:</translation>
    </message>
    <message>
        <source>Dialeto:</source>
        <translation>Dialecto:</translation>
    </message>
    <message>
        <source>&amp;Testar</source>
        <translation>&amp;Probar</translation>
    </message>
    <message>
        <source>&amp;Conectar</source>
        <translation>&amp;Conectar</translation>
    </message>
    <message>
        <source>C&amp;riar</source>
        <translation>C&amp;rear</translation>
    </message>
    <message>
        <source>Dúvidas Após Instalar Clique Aqui.</source>
        <translation>¿Dudas después de instalar? Haga clic aquí.</translation>
    </message>
    <message>
        <source>Clique com o Botão Direito do Mouse para Verificar as opções Disponíveis: </source>
        <translation>Haga clic con el botón derecho para ver las opciones disponibles: </translation>
    </message>
    <message>
        <source>Para Inserir uma Nova Conversão Você poderá Pressionar a Tecla (Insert)</source>
        <translation>Para Añadir una Nueva Conversión Puede Pulsar la Tecla (Insert)</translation>
    </message>
    <message>
        <source>&amp;Criar Pasta</source>
        <translation>&amp;Crear Carpeta</translation>
    </message>
    <message>
        <source>Criar SubPasta</source>
        <translation>Crear Subcarpeta</translation>
    </message>
    <message>
        <source>Re&amp;nomear Pasta</source>
        <translation>Re&amp;nombrar Carpeta</translation>
    </message>
    <message>
        <source>Re&amp;mover Pasta</source>
        <translation>Eli&amp;minar Carpeta</translation>
    </message>
    <message>
        <source>&amp;Registrar Projeto Conversão</source>
        <translation>&amp;Registrar Proyecto de Conversión</translation>
    </message>
    <message>
        <source>Extrair Projeto Conversão da &amp;Pasta</source>
        <translation>Extraer Proyecto de Conversión de la &amp;Carpeta</translation>
    </message>
    <message>
        <source>&amp;Deletar Projeto Conversão</source>
        <translation>&amp;Eliminar Proyecto de Conversión</translation>
    </message>
    <message>
        <source>Renomear Projeto Co&amp;nversão</source>
        <translation>Renombrar Proyecto de Co&amp;nversión</translation>
    </message>
    <message>
        <source>&amp;Localizar Projeto Conversão</source>
        <translation>&amp;Buscar Proyecto de Conversión</translation>
    </message>
    <message>
        <source>Du&amp;plicar Projeto Conversão</source>
        <translation>Du&amp;plicar Proyecto de Conversión</translation>
    </message>
    <message>
        <source>D&amp;esconectar Projeto Conversão</source>
        <translation>D&amp;esconectar Proyecto de Conversión</translation>
    </message>
    <message>
        <source>&amp;Agendar Projeto Conversão</source>
        <translation>&amp;Programar Proyecto de Conversión</translation>
    </message>
    <message>
        <source>Doc&amp;umentação Projeto</source>
        <translation>Doc&amp;umentación del Proyecto</translation>
    </message>
    <message>
        <source>Marcar Gatilhos</source>
        <translation>Marcar Disparadores</translation>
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
        <source>Variáveis de Entrada</source>
        <translation>Variables de Entrada</translation>
    </message>
    <message>
        <source>Exportar Projeto</source>
        <translation>Exportar proyecto</translation>
    </message>
    <message>
        <source>Importar Projeto</source>
        <translation>Importar proyecto</translation>
    </message>
    <message>
        <source>Após Instalar o Tolvaren Clique em Criar.</source>
        <translation>Después de instalar Tolvaren haga clic en Crear.</translation>
    </message>
    <message>
        <source>Teste Realizado Com Sucesso.</source>
        <translation>Prueba Realizada con Éxito.</translation>
    </message>
    <message>
        <source>Usuário ou senha inválidos.</source>
        <translation>Usuario o contraseña no válidos.</translation>
    </message>
    <message>
        <source>Atenção Informe o caminho da Base de Dados do Tolvaren!</source>
        <translation>¡Atención: indique la ruta de la Base de Datos de Tolvaren!</translation>
    </message>
    <message>
        <source>Atenção Informe o Usuário da Base de Dados do Tolvaren!</source>
        <translation>¡Atención: indique el usuario de la Base de Datos de Tolvaren!</translation>
    </message>
    <message>
        <source>Atenção Informe a Senha da Base de Dados do Tolvaren!</source>
        <translation>¡Atención: indique la contraseña de la Base de Datos de Tolvaren!</translation>
    </message>
    <message>
        <source>Atenção a Base de dados Informada não pertence ao Tolvaren Data. Caso ainda não tenha criado a base de conhecimento do Tolvaren clique sobre o Botão Criar.Mas antes de Clicar sobre o Botão Criar Certifique-se que o Caminho do Banco de Dados não esteja preenchido.Duvidas entre em contato com:</source>
        <translation>Atención: la base de datos indicada no pertenece a Tolvaren Data. Si aún no ha creado la base de conocimientos de Tolvaren, haga clic en el botón Crear. Pero antes de hacer clic en Crear, asegúrese de que la ruta de la Base de Datos esté vacía. Dudas: contacte con</translation>
    </message>
    <message>
        <source>Base Tolvaren Conectada com Sucesso</source>
        <translation>Base de Tolvaren Conectada con Éxito</translation>
    </message>
    <message>
        <source>&amp;Desconectar</source>
        <translation>&amp;Desconectar</translation>
    </message>
    <message>
        <source>Selecione a Base de Dados</source>
        <translation>Seleccione la Base de Datos</translation>
    </message>
    <message>
        <source>Banco Firebird (*.GDB);;Banco Firebird (*.FDB)</source>
        <translation>Base Firebird (*.GDB);;Base Firebird (*.FDB)</translation>
    </message>
    <message>
        <source>Aguarde Consultando Projetos...</source>
        <translation>Espere, consultando proyectos...</translation>
    </message>
    <message>
        <source>Informe o Nome da Pasta.</source>
        <translation>Indique el Nombre de la Carpeta.</translation>
    </message>
    <message>
        <source>Pasta:</source>
        <translation>Carpeta:</translation>
    </message>
    <message>
        <source>Informe o Nome da SubPasta.</source>
        <translation>Indique el Nombre de la Subcarpeta.</translation>
    </message>
    <message>
        <source>SubPasta:</source>
        <translation>Subcarpeta:</translation>
    </message>
    <message>
        <source>Informe o Novo Nome da Pasta.</source>
        <translation>Indique el Nuevo Nombre de la Carpeta.</translation>
    </message>
    <message>
        <source>Deseja remover a pasta selecionada?</source>
        <translation>¿Desea eliminar la carpeta seleccionada?</translation>
    </message>
    <message>
        <source>Informe o Nome do Novo Projeto Conversão.</source>
        <translation>Indique el Nombre del Nuevo Proyecto de Conversión.</translation>
    </message>
    <message>
        <source>Nome Projeto Conversão:</source>
        <translation>Nombre del Proyecto de Conversión:</translation>
    </message>
    <message>
        <source>Informe o Nome do Projeto de Conversão.</source>
        <translation>Indique el Nombre del Proyecto de Conversión.</translation>
    </message>
    <message>
        <source>Renomear Projeto Conversão:</source>
        <translation>Renombrar Proyecto de Conversión:</translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir o Projeto de Conversão Selecionado?</source>
        <translation>¿Desea realmente eliminar el Proyecto de Conversión seleccionado?</translation>
    </message>
    <message>
        <source>Aguarde Clonando...</source>
        <translation>Espere, clonando...</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte erro ao Clonar Projeto de Conversão: </source>
        <translation>Se produjo el siguiente error al clonar el Proyecto de Conversión: </translation>
    </message>
    <message>
        <source>Conversão Selecionada: %1 - %2</source>
        <translation>Conversión seleccionado: %1 - %2</translation>
    </message>
    <message>
        <source>Conversão Selecionada: ???</source>
        <translation>Conversión seleccionado: ???</translation>
    </message>
    <message>
        <source>Informe o Nome da Conversão a Localizar.</source>
        <translation>Indique el Nombre de la Conversión a Buscar.</translation>
    </message>
    <message>
        <source>Conversão:</source>
        <translation>Conversión:</translation>
    </message>
    <message>
        <source>Arquito Exportação Projeto (*.zarn)</source>
        <translation>Archivo de Exportación de Proyecto (*.zarn)</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; já existe. Deseja substituí-lo?</source>
        <translation>El archivo &quot;%1&quot; ya existe. ¿Desea reemplazarlo?</translation>
    </message>
    <message>
        <source>Aguarde Exportando Projeto...</source>
        <translation>Espere, exportando proyecto...</translation>
    </message>
    <message>
        <source>Projeto &quot;%1&quot;. Exportado Com Sucesso.</source>
        <translation>Proyecto &quot;%1&quot;. Exportado con Éxito.</translation>
    </message>
    <message>
        <source>Caso alguma variável pública coincidir com algum nome de váriavel já informada, será automáticamente renomeado o nome da variável importada. Após importar verifique as variávies públicas importadas.</source>
        <translation>Si alguna variable pública importada coincide con el nombre de una variable existente, la importada se renombrará automáticamente. Después de importar, verifique las variables públicas importadas.</translation>
    </message>
    <message>
        <source>Selecione o Arquivo a Importar</source>
        <translation>Seleccione el Archivo a Importar</translation>
    </message>
    <message>
        <source>Selecione o Arquivo para a Importação (*.ZARN *.zarn)</source>
        <translation>Seleccione el Archivo para Importar (*.ZARN *.zarn)</translation>
    </message>
    <message>
        <source>Deseja realmente importar o projeto selecionado?</source>
        <translation>¿Desea realmente importar el proyecto seleccionado?</translation>
    </message>
    <message>
        <source>Aguarde Importando Projeto...</source>
        <translation>Espere, importando proyecto...</translation>
    </message>
    <message>
        <source>Importação Realizada com Sucesso.</source>
        <translation>Importación Realizada con Éxito.</translation>
    </message>
    <message>
        <source>Exportar/Importar</source>
        <translation>Exportar/Importar</translation>
    </message>
    <message>
        <source>Aguarde Criando Base de Conhecimento</source>
        <translation>Espere, creando la Base de Conocimiento</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmGerenciadorAgendamentos</name>
    <message>
        <source>Gerenciador de Agendamentos</source>
        <translation>Administrador de Programaciones</translation>
    </message>
    <message>
        <source>Cód. Projeto</source>
        <translation>Cód. Proyecto</translation>
    </message>
    <message>
        <source>Projeto</source>
        <translation>Proyecto</translation>
    </message>
    <message>
        <source>Tipo Agendamento</source>
        <translation>Tipo de Programación</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Fecha</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Hora</translation>
    </message>
    <message>
        <source>DiaSemana</source>
        <translation>Día de la Semana</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Activo</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Parar agendamento</source>
        <translation>Detener programación</translation>
    </message>
    <message>
        <source>Reiniciar agendamento</source>
        <translation>Reiniciar programación</translation>
    </message>
    <message>
        <source>Parar todos os agendamentos</source>
        <translation>Detener todas las programaciones</translation>
    </message>
    <message>
        <source>Reiniciar todos agendamentos</source>
        <translation>Reiniciar todas las programaciones</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Reflash</source>
        <translation>&amp;Actualizar</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmGerenciadorThreads</name>
    <message>
        <source>Thread Count Registro Destino</source>
        <translation>Hilo de Conteo de Registros de Destino</translation>
    </message>
    <message>
        <source>Thread Count Registro Origem</source>
        <translation>Hilo de Conteo de Registros de Origen</translation>
    </message>
    <message>
        <source>Gerenciador Threads</source>
        <translation>Administrador de Thread</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Se ha producido el siguiente error: </translation>
    </message>
    <message>
        <source>Suspender Thread</source>
        <translation>Suspender Thread</translation>
    </message>
    <message>
        <source>Continuar Thread</source>
        <translation>Continuar Thread</translation>
    </message>
    <message>
        <source>Finalizar Thread</source>
        <translation>Finalizar Thread</translation>
    </message>
    <message>
        <source>Remover Threads Finalizadas</source>
        <translation>Eliminar Threads Finalizados</translation>
    </message>
    <message>
        <source>Mostrar Threads Finalizadas?</source>
        <translation>¿Mostrar Threads Finalizados?</translation>
    </message>
    <message>
        <source>Thread</source>
        <translation>Thread</translation>
    </message>
    <message>
        <source>Prioridade</source>
        <translation>Prioridad</translation>
    </message>
    <message>
        <source>Descrição Thread</source>
        <translation>Descripción del Thread</translation>
    </message>
    <message>
        <source>Inicio Thread</source>
        <translation>Inicio del Thread</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Estado</translation>
    </message>
    <message>
        <source>Término/Susp. Thread</source>
        <translation>Fin/Susp. del Thread</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Marca</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation>Tabla</translation>
    </message>
    <message>
        <source>Inicio Tabela</source>
        <translation>Inicio de la Tabla</translation>
    </message>
    <message>
        <source>Término Tabela</source>
        <translation>Fin de la Tabla</translation>
    </message>
    <message>
        <source>Não há Threads para serem Finalizadas.</source>
        <translation>No hay threads para finalizar.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmLogin</name>
    <message>
        <source>Senha:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>Usuario:</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Tolvaren - Login</source>
        <translation>Tolvaren - Inicio de Sesión</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Inicio de Sesión</translation>
    </message>
    <message>
        <source>Informe o Usuário.</source>
        <translation>Indique el usuario.</translation>
    </message>
    <message>
        <source>Informe a Senha.</source>
        <translation>Indique la contraseña.</translation>
    </message>
    <message>
        <source>Muitas tentativas sem sucesso para este usuário. Aguarde %1 segundos e tente novamente.</source>
        <translation>Demasiados intentos fallidos para este usuario. Espere %1 segundos e inténtelo de nuevo.</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Se ha producido el siguiente error: </translation>
    </message>
    <message>
        <source>Usuário ou Senha Inválidos.</source>
        <translation>Usuario o contraseña no válidos.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmLoteExecucao</name>
    <message>
        <source>Lote</source>
        <translation>Lote</translation>
    </message>
    <message>
        <source>Informe a Quatidade de Tabelas à ser Gerado o Lote.</source>
        <translation>Indique la Cantidad de Tablas por Lote.</translation>
    </message>
    <message>
        <source>&amp;Gerar Lote</source>
        <translation>&amp;Generar Lote</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>&amp;Limpiar</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
    <message>
        <source>Total Tabelas Selecionadas:</source>
        <translation>Total de Tablas Seleccionadas:</translation>
    </message>
    <message>
        <source>Não à tabelas para ser gerado o lote.</source>
        <translation>No hay tablas para generar el lote.</translation>
    </message>
    <message>
        <source>Informe a quantidade de tabelas por lote.</source>
        <translation>Indique la cantidad de tablas por lote.</translation>
    </message>
    <message>
        <source>Atenção a quantidade de tabelas por lote não pode ser superior as quantidade de tabelas selecionadas.</source>
        <translation>Atención: la cantidad de tablas por lote no puede superar la cantidad de tablas seleccionadas.</translation>
    </message>
    <message>
        <source>Não à lotes gerados.</source>
        <translation>No hay lotes generados.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmOpcoes</name>
    <message>
        <source>Selecione a Pasta</source>
        <translation>Seleccione la Carpeta</translation>
    </message>
    <message>
        <source>Formato Campo Date</source>
        <translation>Formato del Campo Date</translation>
    </message>
    <message>
        <source>Formato Campo Time</source>
        <translation>Formato del Campo Time</translation>
    </message>
    <message>
        <source>Formato Campo TimeStamp</source>
        <translation>Formato del Campo TimeStamp</translation>
    </message>
    <message>
        <source>Configurações Bulk Insert:</source>
        <translation>Configuración de Bulk Insert:</translation>
    </message>
    <message>
        <source>Formatos:</source>
        <translation>Formatos:</translation>
    </message>
    <message>
        <source>Caminho Físico Arquivo CSV:</source>
        <translation>Ruta Física del Archivo CSV:</translation>
    </message>
    <message>
        <source>Caminho Mapeado Arquivo CSV:</source>
        <translation>Ruta Mapeada del Archivo CSV:</translation>
    </message>
    <message>
        <source>Deliminitador Bulk Insert</source>
        <translation>Delimitador de Bulk Insert</translation>
    </message>
    <message>
        <source>Remover arquivo CSV após Importa-lo?</source>
        <translation>¿Eliminar el archivo CSV después de importarlo?</translation>
    </message>
    <message>
        <source>Caminho Físico Arquivo Texto Tabela Externa:</source>
        <translation>Ruta Física del Archivo de Texto de la Tabla Externa:</translation>
    </message>
    <message>
        <source>Caminho Mapeado Arquivo Texto Tabela Externa:</source>
        <translation>Ruta Mapeada del Archivo de Texto de la Tabla Externa:</translation>
    </message>
    <message>
        <source>Formato Campo DateTime</source>
        <translation>Formato del Campo DateTime</translation>
    </message>
    <message>
        <source>Schema Padrão Criar Tabela:</source>
        <translation>Esquema Predeterminado para Crear Tabla:</translation>
    </message>
    <message>
        <source>Especifique a página de código dos dados no arquivo de dados:</source>
        <translation>Especifique la página de códigos de los datos en el archivo de datos:</translation>
    </message>
    <message>
        <source>Character Escape</source>
        <translation>Carácter de Escape</translation>
    </message>
    <message>
        <source>Formato Valor Campo TimeStamp</source>
        <translation>Formato del Valor del Campo TimeStamp</translation>
    </message>
    <message>
        <source>Formato Valor Campo Date</source>
        <translation>Formato del Valor del Campo Date</translation>
    </message>
    <message>
        <source>Formato Campo TO_TIMESTAMP</source>
        <translation>Formato del Campo TO_TIMESTAMP</translation>
    </message>
    <message>
        <source>Formato Campo TO_DATE</source>
        <translation>Formato del Campo TO_DATE</translation>
    </message>
    <message>
        <source>Default [Owner] nas Tabelas? (Ex.: SYSTEM.AUD$).</source>
        <translation>¿[Owner] Predeterminado en las Tablas? (Ej.: SYSTEM.AUD$).</translation>
    </message>
    <message>
        <source>Owner Padrão Criar Tabela:</source>
        <translation>Owner Predeterminado para Crear Tabla:</translation>
    </message>
    <message>
        <source>Owner:</source>
        <translation>Owner:</translation>
    </message>
    <message>
        <source>Geral</source>
        <translation>General</translation>
    </message>
    <message>
        <source>ODBC:</source>
        <translation>ODBC:</translation>
    </message>
    <message>
        <source>Default [ ] nas Tabelas de Origem?</source>
        <translation>¿[ ] Predeterminados en las Tablas de Origen?</translation>
    </message>
    <message>
        <source>Consultas:</source>
        <translation>Consultas:</translation>
    </message>
    <message>
        <source>Default [ ] nas Tabelas de Destino?</source>
        <translation>¿[ ] Predeterminados en las Tablas de Destino?</translation>
    </message>
    <message>
        <source>Validações:</source>
        <translation>Validaciones:</translation>
    </message>
    <message>
        <source>Retorna Registros em Linha?</source>
        <translation>¿Devolver Registros en Filas?</translation>
    </message>
    <message>
        <source>Retorna Registros em Colunas? </source>
        <translation>¿Devolver Registros en Columnas? </translation>
    </message>
    <message>
        <source>SyBase:</source>
        <translation>SyBase:</translation>
    </message>
    <message>
        <source>Default [Owner] nas Tabelas de Origem? (Ex.: SYS.SYSTABLE).</source>
        <translation>¿[Owner] Predeterminado en las Tablas de Origen? (Ej.: SYS.SYSTABLE).</translation>
    </message>
    <message>
        <source>Owner Default SyBase:</source>
        <translation>Owner Predeterminado SyBase:</translation>
    </message>
    <message>
        <source>Prefixo Tabela Destino: &quot;Create Table&quot;</source>
        <translation>Prefijo de la Tabla de Destino: &quot;Create Table&quot;</translation>
    </message>
    <message>
        <source>Prefixo:</source>
        <translation>Prefijo:</translation>
    </message>
    <message>
        <source>Converte Todas Strings para Caixa:</source>
        <translation>Convertir Todas las Cadenas a:</translation>
    </message>
    <message>
        <source>Converte Table para Caixa &quot;Create Table&quot;:</source>
        <translation>Convertir Tabla a &quot;Create Table&quot;:</translation>
    </message>
    <message>
        <source>Truncar Campo String?</source>
        <translation>¿Truncar Campo String?</translation>
    </message>
    <message>
        <source>Exportar Valores do Tipo Blob para String?</source>
        <translation>¿Exportar Valores de Tipo Blob como String?</translation>
    </message>
    <message>
        <source>Ativar Controle de Usuário e Senha?</source>
        <translation>¿Activar Control de Usuario y Contraseña?</translation>
    </message>
    <message>
        <source>Ativar Serviço Tolvaren (TolvarenService)?</source>
        <translation>¿Activar Servicio Tolvaren (TolvarenService)?</translation>
    </message>
    <message>
        <source>Ativar Form Variáveis no Acesso à 4° etapa - Configurações Iniciais?</source>
        <translation>¿Activar Formulario de Variables al Acceder al 4° Paso - Configuraciones Iniciales?</translation>
    </message>
    <message>
        <source>Número Máximo Logs</source>
        <translation>Número Máximo de Logs</translation>
    </message>
    <message>
        <source>Trim Campo String?</source>
        <translation>¿Recortar Espacios del Campo String?</translation>
    </message>
    <message>
        <source>Parâmetro Ativado. Lembre-se de reinciar o Tolvaren e o TolvarenService.</source>
        <translation>Parámetro activado. Recuerde reiniciar Tolvaren y TolvarenService.</translation>
    </message>
    <message>
        <source>Formato Campo Numérico</source>
        <translation>Formato del Campo Numérico</translation>
    </message>
    <message>
        <source>Separador Decimal</source>
        <translation>Separador Decimal</translation>
    </message>
    <message>
        <source>Use Proxy Server?</source>
        <translation>¿Usar Servidor Proxy?</translation>
    </message>
    <message>
        <source>Proxy Server</source>
        <translation>Servidor Proxy</translation>
    </message>
    <message>
        <source>Servidor:</source>
        <translation>Servidor:</translation>
    </message>
    <message>
        <source>Proxy Port:</source>
        <translation>Puerto del Proxy:</translation>
    </message>
    <message>
        <source>Use Authentication?</source>
        <translation>¿Usar Autenticación?</translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation>Nombre de Usuario:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Contraseña:</translation>
    </message>
    <message>
        <source>Export null values?</source>
        <translation>¿Exportar valores nulos?</translation>
    </message>
    <message>
        <source>Formato Campo Datetime</source>
        <translation>Formato del Campo Datetime</translation>
    </message>
    <message>
        <source>Opções</source>
        <translation>Opciones</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Se ha producido el siguiente error: </translation>
    </message>
    <message>
        <source>(senha gravada: digite para trocar)</source>
        <translation>(contraseña guardada: escriba para cambiarla)</translation>
    </message>
    <message>
        <source>Campo em Foco não pode ser Nulo.</source>
        <translation>El campo enfocado no puede estar vacío.</translation>
    </message>
    <message>
        <source>Para Ativar o Controle de Acesso precisa-se ter pelo menos um usuário em um grupo com as permissões de Segurança.</source>
        <translation>Para activar el Control de Acceso debe haber al menos un usuario en un grupo con los permisos de Seguridad.</translation>
    </message>
    <message>
        <source>Para Ativar o Controle de Acesso precisa-se ter pelo menos um usuário cadastro.</source>
        <translation>Para activar el Control de Acceso debe haber al menos un usuario registrado.</translation>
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
    <name>tolvaren::TfrmPermissao</name>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Se ha producido el siguiente error: </translation>
    </message>
    <message>
        <source>Retirar Todas</source>
        <translation>Quitar Todos</translation>
    </message>
    <message>
        <source>Permitir Todas</source>
        <translation>Permitir Todos</translation>
    </message>
    <message>
        <source>Permissão Acesso Menu:</source>
        <translation>Permiso de Acceso al Menú:</translation>
    </message>
    <message>
        <source>Etapa %1 de 6</source>
        <translation>Paso %1 de 6</translation>
    </message>
    <message>
        <source>Permite Acesso:</source>
        <translation>Permite Acceso:</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Cerrar</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>Selecione um Grupo:</source>
        <translation>Seleccione un Grupo:</translation>
    </message>
    <message>
        <source>Permissão Grupo</source>
        <translation>Permiso de grupo</translation>
    </message>
    <message>
        <source>Atenção selecione um grupo antes de gravar as permissões</source>
        <translation>Atención: seleccione un grupo antes de guardar los permisos</translation>
    </message>
    <message>
        <source>Atenção nenhum outro grupo com usuários tem as permissões de Segurança: retirá-las deste grupo impediria qualquer usuário de alterar a segurança.</source>
        <translation>Atención: ningún otro grupo con usuarios tiene los permisos de Seguridad: quitarlos de este grupo impediría a cualquier usuario cambiar la seguridad.</translation>
    </message>
    <message>
        <source>Permissões Gravadas com Sucesso.</source>
        <translation>Permisos guardados con éxito.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmPreviaScripts</name>
    <message>
        <source>Preview Scripts Table </source>
        <translation>Vista Previa de Scripts de la Tabla </translation>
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
    <message>
        <source>Contato Tolvaren</source>
        <translation>Contacto Tolvaren</translation>
    </message>
    <message>
        <source>Requisitos Mínimos de Sistema</source>
        <translation>Requisitos Mínimos del Sistema</translation>
    </message>
    <message>
        <source>Suporte</source>
        <translation>Soporte</translation>
    </message>
    <message>
        <source>Contato</source>
        <translation>Contacto</translation>
    </message>
    <message>
        <source>Há alterações não gravadas nas ligações das tabelas. Deseja gravá-las antes de sair?</source>
        <translation>Hay cambios no guardados en los vínculos de las tablas. ¿Desea guardarlos antes de salir?</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Sí</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancelar</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmPrioridade</name>
    <message>
        <source>Selecione a Prioridade</source>
        <translation>Seleccione la Prioridad</translation>
    </message>
    <message>
        <source>Defina a Prioridade da Execução:</source>
        <translation>Defina la Prioridad de la Ejecución:</translation>
    </message>
    <message>
        <source>Para Selecionar a prioridade pressione &quot;ENTER&quot; ou clique em OK.</source>
        <translation>Para seleccionar la prioridad pulse &quot;ENTER&quot; o haga clic en OK.</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Aceptar</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancelar</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmVerificarAtualizacao</name>
    <message>
        <source>O servidor de atualização não respondeu dentro de %1 segundos.</source>
        <translation>El servidor de actualización no respondió en %1 segundos.</translation>
    </message>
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
<context>
    <name>tolvaren::TfrmZarnWizardGif</name>
    <message>
        <source>Ok Entendi</source>
        <translation>Ok, Entendido</translation>
    </message>
</context>
</TS>
