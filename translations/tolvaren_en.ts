<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>QObject</name>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Application error occurred: </translation>
    </message>
    <message>
        <source>Atenção conecte-se à Base de Conhecimento do Tolvaren antes de usar esta opção.</source>
        <translation>Attention: connect to the Tolvaren repository before using this option.</translation>
    </message>
    <message>
        <source>Usuário sem permissão de acesso a esta opção.</source>
        <translation>User without permission to access this option.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TCodeEditor</name>
    <message>
        <source>Recortar</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Colar</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Selecionar Tudo</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Localizar</source>
        <translation>Find</translation>
    </message>
    <message>
        <source>Substituir</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>Converte Caracter</source>
        <translation>Convert Case</translation>
    </message>
    <message>
        <source>Converte para UpperCase</source>
        <translation>Convert to UpperCase</translation>
    </message>
    <message>
        <source>Converte para LowerCase</source>
        <translation>Convert to LowerCase</translation>
    </message>
    <message>
        <source>Converte NameCase </source>
        <translation>Convert to NameCase </translation>
    </message>
    <message>
        <source>Texto:</source>
        <translation>Text:</translation>
    </message>
    <message>
        <source>Texto Não Encontrado</source>
        <translation>Text Not Found</translation>
    </message>
    <message>
        <source>Substituir por:</source>
        <translation>Replace with:</translation>
    </message>
</context>
<context>
    <name>tolvaren::TDataGrid</name>
    <message>
        <source>Clique Aqui para Definir o Filtro</source>
        <translation>Click Here to Define the Filter</translation>
    </message>
    <message>
        <source>Registros: </source>
        <translation>Records: </translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Sem Registros</source>
        <translation>No Records</translation>
    </message>
</context>
<context>
    <name>tolvaren::TMappingStepUnavailable</name>
    <message>
        <source>&amp;1 - Tabelas Destino</source>
        <translation>&amp;1 - Destination Tables</translation>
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
        <translation>Welcome to Tolvaren Client</translation>
    </message>
    <message>
        <source>Bem-Vindo ao Tolvaren Data</source>
        <translation>Welcome to Tolvaren Data</translation>
    </message>
    <message>
        <source>Todos os direitos reservados.</source>
        <translation>All rights reserved.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAgendarConversao</name>
    <message>
        <source>Agendar Conversão</source>
        <translation>Schedule Conversion</translation>
    </message>
    <message>
        <source>&amp;Novo Agendamento</source>
        <translation>&amp;New Schedule</translation>
    </message>
    <message>
        <source>&amp;Remover</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>&amp;Executar</source>
        <translation>E&amp;xecute</translation>
    </message>
    <message>
        <source>&amp;Log</source>
        <translation>&amp;Log</translation>
    </message>
    <message>
        <source>&amp;Agendamentos ativos</source>
        <translation>&amp;Active schedules</translation>
    </message>
    <message>
        <source>Lista todos os agendamentos em execução</source>
        <translation>Lists all running schedules</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Reflash</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>Cód. Agend.</source>
        <translation>Sched. Code</translation>
    </message>
    <message>
        <source>Tipo Agendamento</source>
        <translation>Schedule Type</translation>
    </message>
    <message>
        <source>Data Agendamento</source>
        <translation>Schedule Date</translation>
    </message>
    <message>
        <source>Hora Agendamento</source>
        <translation>Schedule Time</translation>
    </message>
    <message>
        <source>Dom</source>
        <translation>Sun</translation>
    </message>
    <message>
        <source>Seg</source>
        <translation>Mon</translation>
    </message>
    <message>
        <source>Ter</source>
        <translation>Tue</translation>
    </message>
    <message>
        <source>Qua</source>
        <translation>Wed</translation>
    </message>
    <message>
        <source>Qui</source>
        <translation>Thu</translation>
    </message>
    <message>
        <source>Sex</source>
        <translation>Fri</translation>
    </message>
    <message>
        <source>Sab</source>
        <translation>Sat</translation>
    </message>
    <message>
        <source>Num. Max. Erros</source>
        <translation>Max. Errors</translation>
    </message>
    <message>
        <source>Gravar a Cada Reg.</source>
        <translation>Commit Every Rec.</translation>
    </message>
    <message>
        <source>Executado?</source>
        <translation>Executed?</translation>
    </message>
    <message>
        <source>Data/Hora Inicio Execução</source>
        <translation>Execution Start Date/Time</translation>
    </message>
    <message>
        <source>Data/Hora Término Execução</source>
        <translation>Execution End Date/Time</translation>
    </message>
    <message>
        <source>Não há Registros de Conversões Agendadas</source>
        <translation>There are no scheduled conversions</translation>
    </message>
    <message>
        <source>Conversão ETL:</source>
        <translation>ETL Conversion:</translation>
    </message>
    <message>
        <source>Núm. Máximo de Erros:</source>
        <translation>Maximum Number of Errors:</translation>
    </message>
    <message>
        <source>Registros</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Gravar a Cada:</source>
        <translation>Commit Every:</translation>
    </message>
    <message>
        <source>Data Agendamento Inicial:</source>
        <translation>Schedule Start Date:</translation>
    </message>
    <message>
        <source>Data Agendamento Final:</source>
        <translation>Schedule End Date:</translation>
    </message>
    <message>
        <source>Horário Execução:</source>
        <translation>Execution Time:</translation>
    </message>
    <message>
        <source>Executar a cada:</source>
        <translation>Run every:</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Hour</translation>
    </message>
    <message>
        <source>Minuto</source>
        <translation>Minute</translation>
    </message>
    <message>
        <source>Segundo</source>
        <translation>Second</translation>
    </message>
    <message>
        <source>A partir de:</source>
        <translation>Starting from:</translation>
    </message>
    <message>
        <source>Escolha o dia semana:</source>
        <translation>Choose the day of the week:</translation>
    </message>
    <message>
        <source>Domingo</source>
        <translation>Sunday</translation>
    </message>
    <message>
        <source>Segunda</source>
        <translation>Monday</translation>
    </message>
    <message>
        <source>Terça</source>
        <translation>Tuesday</translation>
    </message>
    <message>
        <source>Quarta</source>
        <translation>Wednesday</translation>
    </message>
    <message>
        <source>Quinta</source>
        <translation>Thursday</translation>
    </message>
    <message>
        <source>Sexta</source>
        <translation>Friday</translation>
    </message>
    <message>
        <source>Sábado</source>
        <translation>Saturday</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro ao Fazer Agendamento.</source>
        <translation>The following error occurred while scheduling.</translation>
    </message>
    <message>
        <source>Deseja remover o agendamento %1?</source>
        <translation>Do you want to remove schedule %1?</translation>
    </message>
    <message>
        <source>Atenção Conversão já Executada. Deseja Executar novamente?</source>
        <translation>Attention: conversion already executed. Do you want to execute it again?</translation>
    </message>
    <message>
        <source>Tipo de agendamento inválido.</source>
        <translation>Invalid schedule type.</translation>
    </message>
    <message>
        <source>Data Inválida Verifique.</source>
        <translation>Invalid date. Please check.</translation>
    </message>
    <message>
        <source>Data Inicial Maior que a Data Final. Verifique.</source>
        <translation>Start date is later than the end date. Please check.</translation>
    </message>
    <message>
        <source>Horário Inválido Verifique.</source>
        <translation>Invalid time. Please check.</translation>
    </message>
    <message>
        <source>Intervalo Inválido: informe de 0 a 23 horas, de 0 a 59 minutos e de 0 a 59 segundos. Verifique.</source>
        <translation>Invalid interval: enter 0 to 23 hours, 0 to 59 minutes and 0 to 59 seconds. Please check.</translation>
    </message>
    <message>
        <source>Selecione pelo menos um dia da semana para agendar</source>
        <translation>Select at least one day of the week to schedule</translation>
    </message>
    <message>
        <source>Atenção Informe o Número Máximo de Erros que pode Ocorrer em uma Conversão</source>
        <translation>Attention: enter the maximum number of errors that may occur in a conversion</translation>
    </message>
    <message>
        <source>Atenção a Quantidade de Registrar a Comitar na Base de dados.</source>
        <translation>Attention: enter the number of records to commit to the database.</translation>
    </message>
    <message>
        <source>Atenção já Existe uma conversão Agendada neste horário. Por Favor Escolha um horário de no minimo 5 minutos de diferença de uma conversão para Outra.</source>
        <translation>Attention: a conversion is already scheduled at this time. Please choose a time at least 5 minutes apart from any other conversion.</translation>
    </message>
    <message>
        <source>A(s) Seguinte(s) Data(s)/Hora(s) não fo(i)(ram) possíve(l)(is) Agendar pois já existe(m).</source>
        <translation>The following date(s)/time(s) could not be scheduled because they already exist.</translation>
    </message>
    <message>
        <source>Verifique...</source>
        <translation>Please check...</translation>
    </message>
    <message>
        <source>Atenção já existe um agendamento com o tipo de agendamento (%1) selecionado.</source>
        <translation>Attention: a schedule of the selected schedule type (%1) already exists.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAparencia</name>
    <message>
        <source>Style:</source>
        <translation>Style:</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;Ok</translation>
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
        <source>Aparência</source>
        <translation>Appearance</translation>
    </message>
    <message>
        <source>Para a aplicação do tema selecionado o sistema precisa ser fechado. Deseja continuar?</source>
        <translation>To apply the selected theme the system needs to be closed. Do you want to continue?</translation>
    </message>
    <message>
        <source>O estilo &quot;%1&quot; gravado nas configurações não existe. O Tolvaren usará o estilo padrão; escolha outro em Visão/Mudar Aparência.</source>
        <translation>The style &quot;%1&quot; stored in the settings does not exist. Tolvaren will use the default style; choose another one in Vision/Change Appearance.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAutSenhaLogin</name>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Confirma Senha:</source>
        <translation>Confirm Password:</translation>
    </message>
    <message>
        <source>Nova Senha:</source>
        <translation>New Password:</translation>
    </message>
    <message>
        <source>Senha Atual:</source>
        <translation>Current Password:</translation>
    </message>
    <message>
        <source>Alterar Senha</source>
        <translation>Change Password</translation>
    </message>
    <message>
        <source>Informe a Senha Atual.</source>
        <translation>Enter the current password.</translation>
    </message>
    <message>
        <source>Informe a Nova Senha.</source>
        <translation>Enter the new password.</translation>
    </message>
    <message>
        <source>Informe a Confirmação da Senha.</source>
        <translation>Enter the password confirmation.</translation>
    </message>
    <message>
        <source>Senha não confere com a confirmação.</source>
        <translation>Password does not match with confirmation.</translation>
    </message>
    <message>
        <source>Senha Atual não confere.</source>
        <translation>Current password does not match.</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Application error occurred: </translation>
    </message>
    <message>
        <source>Senha Alterada Com Sucesso.</source>
        <translation>Password changed successfully.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxConsultaDados</name>
    <message>
        <source>Dados</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation>First:</translation>
    </message>
    <message>
        <source>Atualizar</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>&amp;Contar Registros</source>
        <translation>&amp;Count Records</translation>
    </message>
    <message>
        <source>Clique com o Botão Direito para verificar as opções disponíveis.</source>
        <translation>Right-click to see the available options.</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Consulta Dados Tabela </source>
        <translation>Table Data Query </translation>
    </message>
    <message>
        <source>Contando...</source>
        <translation>Counting...</translation>
    </message>
    <message>
        <source>Aguarde Contando Registros...</source>
        <translation>Wait, counting records...</translation>
    </message>
    <message>
        <source> Registros</source>
        <translation> Records</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxGetIniSettingScTg</name>
    <message>
        <source>Carregar Configurações Conexão [Origem]</source>
        <translation>Load Connection Settings [Source]</translation>
    </message>
    <message>
        <source>Carregar Configurações Conexão [Destino]</source>
        <translation>Load Connection Settings [Destination]</translation>
    </message>
    <message>
        <source>Conexões</source>
        <translation>Connections</translation>
    </message>
    <message>
        <source>Autenticate?</source>
        <translation>Authenticate?</translation>
    </message>
    <message>
        <source>&amp;Selecionar</source>
        <translation>&amp;Select</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxSelLinguagem</name>
    <message>
        <source>Espanhol (Espanha)</source>
        <translation>Spanish(Spain)</translation>
    </message>
    <message>
        <source>Estados Unidos (EUA)</source>
        <translation>United States(EUA)</translation>
    </message>
    <message>
        <source>Português(Brasil)</source>
        <translation>Portuguese(Brazil)</translation>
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
        <source>Selecione o Idioma</source>
        <translation>Select the Language</translation>
    </message>
    <message>
        <source>Idioma selecionado com sucesso. Para o Idioma entrar em vigor o aplicativo será fechado.</source>
        <translation>Language selected successfully. For the Language to take effect the application will be closed.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmAuxTipoAgendamento</name>
    <message>
        <source>1 - Data e hora específica</source>
        <translation>1 - Specific date and time</translation>
    </message>
    <message>
        <source>2 - Por Hora, minuto ou Segundo</source>
        <translation>2 - By hour, minute or second</translation>
    </message>
    <message>
        <source>3 - A partir de</source>
        <translation>3 - Starting from</translation>
    </message>
    <message>
        <source>4 - Semanalmente às</source>
        <translation>4 - Weekly at</translation>
    </message>
    <message>
        <source>Tipo Agendamento</source>
        <translation>Schedule Type</translation>
    </message>
    <message>
        <source>Escolha o tipo de agendamento:</source>
        <translation>Choose the schedule type:</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCadExceptionIgnore</name>
    <message>
        <source>Exceção Ativa?</source>
        <translation>Exception Active?</translation>
    </message>
    <message>
        <source>Mensagem Exceção:</source>
        <translation>Exception Message:</translation>
    </message>
    <message>
        <source>Código:</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>Ativo?</source>
        <translation>Active?</translation>
    </message>
    <message>
        <source>Mensagem de Exceção para Ignorar</source>
        <translation>Exception Message to Ignore</translation>
    </message>
    <message>
        <source>Ignorar Exceções</source>
        <translation>Ignore Exceptions</translation>
    </message>
    <message>
        <source>Atenção já existe uma exceção cadastrada com esta mesma descrição.</source>
        <translation>Attention: an exception with this same description is already registered.</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Application error occurred: </translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCadGrupoUsuarios</name>
    <message>
        <source>Nome Grupo</source>
        <translation>Group Name</translation>
    </message>
    <message>
        <source>Código Grupo</source>
        <translation>Group Code</translation>
    </message>
    <message>
        <source>Código</source>
        <translation>Code</translation>
    </message>
    <message>
        <source>Cadastro Grupo Usuários</source>
        <translation>User Group Registration</translation>
    </message>
    <message>
        <source>Grupo não pode ser excluído pois à usuários vinculados ao mesmo.</source>
        <translation>The group cannot be deleted because users are linked to it.</translation>
    </message>
    <message>
        <source>Grupo não pode ser excluído pois já existem permissões vinculados ao mesmo.</source>
        <translation>The group cannot be deleted because permissions are linked to it.</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Application error occurred: </translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmCadUsuarios</name>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Application error occurred: </translation>
    </message>
    <message>
        <source>Código:</source>
        <translation>Code:</translation>
    </message>
    <message>
        <source>Selecione um Grupo:</source>
        <translation>Select a Group:</translation>
    </message>
    <message>
        <source>Login Usuário:</source>
        <translation>User Login:</translation>
    </message>
    <message>
        <source>Usuário Nome:</source>
        <translation>User Name:</translation>
    </message>
    <message>
        <source>Senha:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Confirma Senha:</source>
        <translation>Confirm Password:</translation>
    </message>
    <message>
        <source>Alterar Senha no Próximo Logon?</source>
        <translation>Change Password at Next Logon?</translation>
    </message>
    <message>
        <source>Código Usuário</source>
        <translation>User Code</translation>
    </message>
    <message>
        <source>Código Grupo</source>
        <translation>Group Code</translation>
    </message>
    <message>
        <source>Login Usuário</source>
        <translation>User Login</translation>
    </message>
    <message>
        <source>Nome Usuário</source>
        <translation>User Name</translation>
    </message>
    <message>
        <source>Cadastro de Usuários</source>
        <translation>User Registration</translation>
    </message>
    <message>
        <source>Informe a Senha.</source>
        <translation>Enter the password.</translation>
    </message>
    <message>
        <source>Atenção já existe o usuário cadastro com este nome:</source>
        <translation>Attention: a user with this name is already registered:</translation>
    </message>
    <message>
        <source>Verifique.</source>
        <translation>Please check.</translation>
    </message>
    <message>
        <source>Senha não confere com a confirmação da Senha. Verifique.</source>
        <translation>Password does not match the password confirmation. Please check.</translation>
    </message>
    <message>
        <source>Atenção este é o último usuário com as permissões de Segurança: com o Controle de Acesso ativo ninguém mais poderia alterar a segurança.</source>
        <translation>Attention: this is the last user with Security permissions: with Access Control active nobody else could change the security.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmComum</name>
    <message>
        <source>Recortar</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Colar</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Selecionar Tudo</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Exportar para &amp;XML</source>
        <translation>Export to &amp;XML</translation>
    </message>
    <message>
        <source>Exportar para &amp;HTML</source>
        <translation>Export to &amp;HTML</translation>
    </message>
    <message>
        <source>Exportar para &amp;TXT</source>
        <translation>Export to &amp;TXT</translation>
    </message>
    <message>
        <source>Exportar para &amp;XLS</source>
        <translation>Export to &amp;XLS</translation>
    </message>
    <message>
        <source>Mostar Tipo &amp;Campos</source>
        <translation>Show Field &amp;Types</translation>
    </message>
    <message>
        <source>Ajustar Campos</source>
        <translation>Fit Fields</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Application error occurred: </translation>
    </message>
    <message>
        <source>Não hà SQL para ser Executado.</source>
        <translation>There is no SQL to be executed.</translation>
    </message>
    <message>
        <source>Aguarde consultando Campos...</source>
        <translation>Wait, querying fields...</translation>
    </message>
    <message>
        <source>Campos Tabela Origem...</source>
        <translation>Source Table Fields...</translation>
    </message>
    <message>
        <source>Campos Tabela Destino...</source>
        <translation>Destination Table Fields...</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>A exportação para XLS não está disponível neste programa.</source>
        <translation>Export to XLS is not available in this program.</translation>
    </message>
    <message>
        <source>Tipo de exportação desconhecido: %1</source>
        <translation>Unknown export type: %1</translation>
    </message>
    <message>
        <source>A grade tem %1 linhas; uma planilha .xls comporta %2.</source>
        <translation>The grid has %1 rows; an .xls sheet holds %2.</translation>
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
        <translation>Project Id</translation>
    </message>
    <message>
        <source>Project</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Start Time</source>
        <translation>Start Time</translation>
    </message>
    <message>
        <source>Final Hour</source>
        <translation>End Time</translation>
    </message>
    <message>
        <source>Error</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>Table</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmConsLogAgendamento</name>
    <message>
        <source>Consulta Log Execução Conversão</source>
        <translation>Conversion Run Log</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFrameDataBaseOrigemDestino</name>
    <message>
        <source>Nome Servidor:</source>
        <translation>Server Name:</translation>
    </message>
    <message>
        <source>Banco de Dados:</source>
        <translation>Database:</translation>
    </message>
    <message>
        <source>Usuário do Banco:</source>
        <translation>Database User:</translation>
    </message>
    <message>
        <source>Senha do Banco:</source>
        <translation>Database Password:</translation>
    </message>
    <message>
        <source>CharSet:</source>
        <translation>CharSet:</translation>
    </message>
    <message>
        <source>Dialeto:</source>
        <translation>Dialect:</translation>
    </message>
    <message>
        <source>Client:</source>
        <translation>Client:</translation>
    </message>
    <message>
        <source>SQL Server Authentication</source>
        <translation>SQL Server Authentication</translation>
    </message>
    <message>
        <source>Windows Authentication</source>
        <translation>Windows Authentication</translation>
    </message>
    <message>
        <source>Indique o Caminho do Arquivo Excel.</source>
        <translation>Enter the Path of the Excel File.</translation>
    </message>
    <message>
        <source>Indique o Caminho do Banco de Dados Access.</source>
        <translation>Enter the Path of the Access Database.</translation>
    </message>
    <message>
        <source>System Database:</source>
        <translation>System Database:</translation>
    </message>
    <message>
        <source>Fonte de Dados Disponíveis:</source>
        <translation>Available Data Sources:</translation>
    </message>
    <message>
        <source>Usuário e Senha Em Branco?</source>
        <translation>Blank User and Password?</translation>
    </message>
    <message>
        <source>Permite Suporte Transacional?</source>
        <translation>Allows Transaction Support?</translation>
    </message>
    <message>
        <source>Schema: (Opcional)</source>
        <translation>Schema: (Optional)</translation>
    </message>
    <message>
        <source>Usar Segurança Integrada do Windows?</source>
        <translation>Use Windows Integrated Security?</translation>
    </message>
    <message>
        <source>Porta:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>Encode:</source>
        <translation>Encode:</translation>
    </message>
    <message>
        <source>Indique o Diretório que se encontra o Arquivo CSV.</source>
        <translation>Enter the Folder that Holds the CSV File.</translation>
    </message>
    <message>
        <source>Oracle Client</source>
        <translation>Oracle Client</translation>
    </message>
    <message>
        <source>Direct</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Servidor:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Alias (TNS):</source>
        <translation>Alias (TNS):</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Senha:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Connect as:</source>
        <translation>Connect as:</translation>
    </message>
    <message>
        <source>Indique o Caminho do Arquivo SQLite.</source>
        <translation>Enter the Path of the SQLite File.</translation>
    </message>
    <message>
        <source>Senha</source>
        <translation>Password</translation>
    </message>
    <message>
        <source>Indique o Diretório que se encontra o Arquivo XML.</source>
        <translation>Enter the Folder that Holds the XML File.</translation>
    </message>
    <message>
        <source>Indique o Caminho dos Arquivos db</source>
        <translation>Enter the Path of the db Files</translation>
    </message>
    <message>
        <source>Protocol</source>
        <translation>Protocol</translation>
    </message>
    <message>
        <source>Server Address</source>
        <translation>Server Address</translation>
    </message>
    <message>
        <source>Port:</source>
        <translation>Port:</translation>
    </message>
    <message>
        <source>DataBaseName:</source>
        <translation>DataBaseName:</translation>
    </message>
    <message>
        <source>UserName and Password in Blank?</source>
        <translation>UserName and Password in Blank?</translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation>UserName:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Delimitador</source>
        <translation>Delimiter</translation>
    </message>
    <message>
        <source>Exportar Campos do SQL para Arquivo?</source>
        <translation>Export SQL Fields to File?</translation>
    </message>
    <message>
        <source>Indique o Diretório que se encontra o Arquivo Excel.</source>
        <translation>Enter the Folder that Holds the Excel File.</translation>
    </message>
    <message>
        <source>Database:</source>
        <translation>Database:</translation>
    </message>
    <message>
        <source>Banco Firebird/Interbase (*.GDB)|*.GDB|Banco Firebird (*.FDB)|*.FDB|Todos Arquivos (*.*)|*.*</source>
        <translation>Firebird/Interbase Database (*.GDB)|*.GDB|Firebird Database (*.FDB)|*.FDB|All Files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Banco Firebird/Interbase (*.GDB)|*.GDB|Banco Interbase (*.IB)|*.IB|Todos Arquivos (*.*)|*.*</source>
        <translation>Firebird/Interbase Database (*.GDB)|*.GDB|Interbase Database (*.IB)|*.IB|All Files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Todos SQLite DataBases(*.db *.sdb *.sqlite *.db3)|*.DB *.SDB *.SQLITE *.DB3 |Todos Arquivos (*.*)|*.*</source>
        <translation>All SQLite Databases(*.db *.sdb *.sqlite *.db3)|*.DB *.SDB *.SQLITE *.DB3 |All Files (*.*)|*.*</translation>
    </message>
    <message>
        <source>Arquivo Access (*.MDB)|*.MDB</source>
        <translation>Access File (*.MDB)|*.MDB</translation>
    </message>
    <message>
        <source>Arquivo Access (*.ACCDB)|*.ACCDB</source>
        <translation>Access File (*.ACCDB)|*.ACCDB</translation>
    </message>
    <message>
        <source>Arquivo Excel (*.XLS)|*.XLS</source>
        <translation>Excel File (*.XLS)|*.XLS</translation>
    </message>
    <message>
        <source>Arquivo Excel (*.XLSX)|*.XLSX</source>
        <translation>Excel File (*.XLSX)|*.XLSX</translation>
    </message>
    <message>
        <source> Configuração Base de Dados Origem: </source>
        <translation> Source Database Settings: </translation>
    </message>
    <message>
        <source> Configuração Base de Dados Destino: </source>
        <translation> Destination Database Settings: </translation>
    </message>
    <message>
        <source>Carregar Configurações Fonte de Dados Existentes</source>
        <translation>Load Existing Data Source Settings</translation>
    </message>
    <message>
        <source>&amp;Testar</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>&amp;Conectar</source>
        <translation>&amp;Connect</translation>
    </message>
    <message>
        <source>Fonte de Bases Disponiveis:</source>
        <translation>Available Database Sources:</translation>
    </message>
    <message>
        <source>Service Name</source>
        <translation>Service Name</translation>
    </message>
    <message>
        <source>Alias (TNS)</source>
        <translation>Alias (TNS)</translation>
    </message>
    <message>
        <source>Selecione o System Database Access</source>
        <translation>Select the Access System Database</translation>
    </message>
    <message>
        <source>Arquivo System Database Access (*.MDW)|*.MDW</source>
        <translation>Access System Database File (*.MDW)|*.MDW</translation>
    </message>
    <message>
        <source>Selecione o Client</source>
        <translation>Select the Client</translation>
    </message>
    <message>
        <source>Client Firebird (*.dll)|*.dll|Todos|*.*</source>
        <translation>Firebird Client (*.dll)|*.dll|All|*.*</translation>
    </message>
    <message>
        <source>Selecione a Base de Dados de Origem</source>
        <translation>Select the Source Database</translation>
    </message>
    <message>
        <source>Selecione a Base de Dados de Destino</source>
        <translation>Select the Destination Database</translation>
    </message>
    <message>
        <source>Selecione o Banco de Dados Access</source>
        <translation>Select the Access Database</translation>
    </message>
    <message>
        <source>Selecione o Arquivo Excel</source>
        <translation>Select the Excel File</translation>
    </message>
    <message>
        <source>Selecione o Arquivo Excel - 97 - 2013</source>
        <translation>Select the Excel File - 97 - 2013</translation>
    </message>
    <message>
        <source>Aguarde Conectando...</source>
        <translation>Wait, connecting...</translation>
    </message>
    <message>
        <source>Teste Realizado Com Sucesso.</source>
        <translation>Test Completed Successfully.</translation>
    </message>
    <message>
        <source>&amp;Desconectar</source>
        <translation>&amp;Disconnect</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFrameExecConversao</name>
    <message>
        <source>&amp;Executar Script</source>
        <translation>&amp;Execute Script</translation>
    </message>
    <message>
        <source>&amp;Enviar Documento</source>
        <translation>&amp;Send Document</translation>
    </message>
    <message>
        <source>&amp;Exportar para Arquivo</source>
        <translation>&amp;Export to File</translation>
    </message>
    <message>
        <source>Ignora as exceções cadastradas na lista de exceções ignoradas (Ctrl + E).</source>
        <translation>Ignores the exceptions registered in the list of ignored exceptions (Ctrl + E).</translation>
    </message>
    <message>
        <source>Ignora a contagem de registros e a formação de cache antes da execução do processo.</source>
        <translation>Skips counting the records and building the cache before the process runs.</translation>
    </message>
    <message>
        <source>Gravar a Cada?</source>
        <translation>Commit Every?</translation>
    </message>
    <message>
        <source>Registros</source>
        <translation>Records</translation>
    </message>
    <message>
        <source>Log´s das Execuções</source>
        <translation>Execution Logs</translation>
    </message>
    <message>
        <source>Tempo: </source>
        <translation>Time: </translation>
    </message>
    <message>
        <source>Registros por Segundo:</source>
        <translation>Records per Second:</translation>
    </message>
    <message>
        <source>&amp;Script</source>
        <translation>&amp;Script</translation>
    </message>
    <message>
        <source>Executar</source>
        <translation>Execute</translation>
    </message>
    <message>
        <source>&amp;Manutenção Var.</source>
        <translation>&amp;Var. Maintenance</translation>
    </message>
    <message>
        <source>Atenção não existem configurações de De/Para para ser realizado a manutenção.</source>
        <translation>Attention: there are no From/To settings to maintain.</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Application error occurred: </translation>
    </message>
    <message>
        <source>Atenção ao selecionar esta opção o sistema irá ter uma perca na performance do processo.</source>
        <translation>Attention: with this option selected the process will run slower.</translation>
    </message>
    <message>
        <source>Núm. Máximo de Erros</source>
        <translation>Max. Number of Errors</translation>
    </message>
    <message>
        <source>Arquito Texto(*.txt)</source>
        <translation>Text File(*.txt)</translation>
    </message>
    <message>
        <source>Deseja Executar Gatilho Base de dados Origem?</source>
        <translation>Do you want to run the Source Database Trigger?</translation>
    </message>
    <message>
        <source>Atenção ao selecionar a opção Bulk Insert o Tolvaren irá realizar um Insert dos dados. Caso em algumas das tabelas esteja utilizando a opção de atualização esta rotina não irá levar isso em consideração, iremos criar uma tabela temporária com T(Nome de sua tabela) e depois iremos excluí-la. Deseja Continuar?</source>
        <translation>Attention: with the Bulk Insert option Tolvaren will insert the data. If some tables use the update option, this routine will not take it into account; a temporary table named T(your table name) will be created and dropped afterwards. Do you want to continue?</translation>
    </message>
    <message>
        <source>Atenção ao selecionar a opção Bulk Insert o Tolvaren irá realizar um Insert dos dados. Caso em algumas das tabelas esteja utilizando a opção de atualização esta rotina não irá levar isso em consideração. Deseja Continuar?</source>
        <translation>Attention: with the Bulk Insert option Tolvaren will insert the data. If some tables use the update option, this routine will not take it into account. Do you want to continue?</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>Salvo com sucesso.</source>
        <translation>Saved successfully.</translation>
    </message>
    <message>
        <source>Selecione a Prioridade Bulk Insert</source>
        <translation>Select the Bulk Insert Priority</translation>
    </message>
    <message>
        <source>Selecione a Prioridade Exportação</source>
        <translation>Select the Export Priority</translation>
    </message>
    <message>
        <source>Selecione a Prioridade Script</source>
        <translation>Select the Script Priority</translation>
    </message>
    <message>
        <source>Tempo: %1:%2:%3</source>
        <translation>Time: %1:%2:%3</translation>
    </message>
    <message>
        <source>Registros por Segundo: </source>
        <translation>Records per Second: </translation>
    </message>
    <message>
        <source>Mostrar Script´s Log´s?</source>
        <translation>Show Script Logs?</translation>
    </message>
    <message>
        <source>Abortar Script em Caso de Erro?</source>
        <translation>Abort Script on Error?</translation>
    </message>
    <message>
        <source>Exibir Barra de Progresso?</source>
        <translation>Show Progress Bar?</translation>
    </message>
    <message>
        <source>Ignorar Exceção em Caso de Erro?</source>
        <translation>Ignore Exception on Error?</translation>
    </message>
    <message>
        <source>Ignorar Cache?</source>
        <translation>Skip Cache?</translation>
    </message>
    <message>
        <source>Limpar Log antes da execução?</source>
        <translation>Clear Log before running?</translation>
    </message>
    <message>
        <source>&amp;Executar Script para Arquivo (.TXT)</source>
        <translation>&amp;Execute Script to File (.TXT)</translation>
    </message>
    <message>
        <source>Executar Script Por Lote</source>
        <translation>Execute Script by Batch</translation>
    </message>
    <message>
        <source>Bulk Insert</source>
        <translation>Bulk Insert</translation>
    </message>
    <message>
        <source>De/Para</source>
        <translation>From/To</translation>
    </message>
    <message>
        <source>Limpar LOG´s de Execuções</source>
        <translation>Clear Execution LOGs</translation>
    </message>
    <message>
        <source>&amp;Executar Script para Arquivo (.txt)</source>
        <translation>&amp;Execute Script to File (.txt)</translation>
    </message>
    <message>
        <source>De/para</source>
        <translation>From/To</translation>
    </message>
    <message>
        <source>Limpar Log´s de Execuções</source>
        <translation>Clear Execution Logs</translation>
    </message>
    <message>
        <source>Variáveis de Entrada</source>
        <translation>Input Variables</translation>
    </message>
    <message>
        <source>Lista de Exceções Ignoradas</source>
        <translation>List of Ignored Exceptions</translation>
    </message>
    <message>
        <source>Salvar Log´s de Execuções para Arquivo (.txt)</source>
        <translation>Save Execution Logs to File (.txt)</translation>
    </message>
    <message>
        <source>Recortar</source>
        <translation>Cut</translation>
    </message>
    <message>
        <source>Copiar</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Colar</source>
        <translation>Paste</translation>
    </message>
    <message>
        <source>Selecionar Tudo</source>
        <translation>Select All</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFrameLembrete</name>
    <message>
        <source>Ocorreu o Seguinte erro ao salvar Lembrete: </source>
        <translation>The following error occurred while saving the Reminder: </translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFrameSelTabelasConverte</name>
    <message>
        <source>Converte</source>
        <translation>Convert</translation>
    </message>
    <message>
        <source>Não Converte</source>
        <translation>Do Not Convert</translation>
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
        <translation>Attention:
Only the
tables marked
in the column
&quot;[Finalizado?]&quot;
of the previous
mapping step
are listed.</translation>
    </message>
    <message>
        <source>Selecione uma Tabela para Configura-la.</source>
        <translation>Select a Table to Configure It.</translation>
    </message>
    <message>
        <source>&amp;Selecione Todos</source>
        <translation>&amp;Select All</translation>
    </message>
    <message>
        <source>Seleciona Todas Tabelas para ser realizado a conversão</source>
        <translation>Selects All Tables to Be Converted</translation>
    </message>
    <message>
        <source>&amp;Remove Todos</source>
        <translation>&amp;Remove All</translation>
    </message>
    <message>
        <source>Remove Todas as tabelas para não ser realizado a conversão</source>
        <translation>Removes All Tables so that None Is Converted</translation>
    </message>
    <message>
        <source>&amp;Atualizar</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>Atualiza lista de tabelas a serem convertidas</source>
        <translation>Refreshes the list of tables to convert</translation>
    </message>
    <message>
        <source>Selecionar Todas</source>
        <translation>Select All</translation>
    </message>
    <message>
        <source>Visualizar dados tabela</source>
        <translation>View table data</translation>
    </message>
    <message>
        <source>Prévia Script</source>
        <translation>Script Preview</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmFrameSourceDatabase</name>
    <message>
        <source>Aguarde Conectando...</source>
        <translation>Wait, connecting...</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Senha:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Configurações</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Nome Servidor:</source>
        <translation>Server Name:</translation>
    </message>
    <message>
        <source>Clique Aqui para Selecionar a Base de Dados do Tolvaren</source>
        <translation>Click Here to Select the Tolvaren Database</translation>
    </message>
    <message>
        <source>Banco de Dados:</source>
        <translation>Database:</translation>
    </message>
    <message>
        <source>Usuário do Banco:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>Senha do Banco:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>CharSet:</source>
        <translation>CharSet:</translation>
    </message>
    <message>
        <source>Dialeto:</source>
        <translation>Dialect:</translation>
    </message>
    <message>
        <source>&amp;Testar</source>
        <translation>&amp;Test</translation>
    </message>
    <message>
        <source>&amp;Conectar</source>
        <translation>&amp;Connect</translation>
    </message>
    <message>
        <source>C&amp;riar</source>
        <translation>C&amp;reate</translation>
    </message>
    <message>
        <source>Dúvidas Após Instalar Clique Aqui.</source>
        <translation>Questions After Installing? Click Here.</translation>
    </message>
    <message>
        <source>Clique com o Botão Direito do Mouse para Verificar as opções Disponíveis: </source>
        <translation>Right-click to see the available options: </translation>
    </message>
    <message>
        <source>Para Inserir uma Nova Conversão Você poderá Pressionar a Tecla (Insert)</source>
        <translation>To Add a New Conversion You Can Press the (Insert) Key</translation>
    </message>
    <message>
        <source>&amp;Criar Pasta</source>
        <translation>&amp;Create Folder</translation>
    </message>
    <message>
        <source>Criar SubPasta</source>
        <translation>Create SubFolder</translation>
    </message>
    <message>
        <source>Re&amp;nomear Pasta</source>
        <translation>Re&amp;name Folder</translation>
    </message>
    <message>
        <source>Re&amp;mover Pasta</source>
        <translation>Re&amp;move Folder</translation>
    </message>
    <message>
        <source>&amp;Registrar Projeto Conversão</source>
        <translation>&amp;Register Conversion Project</translation>
    </message>
    <message>
        <source>Extrair Projeto Conversão da &amp;Pasta</source>
        <translation>Extract Conversion Project from &amp;Folder</translation>
    </message>
    <message>
        <source>&amp;Deletar Projeto Conversão</source>
        <translation>&amp;Delete Conversion Project</translation>
    </message>
    <message>
        <source>Renomear Projeto Co&amp;nversão</source>
        <translation>Rename Co&amp;nversion Project</translation>
    </message>
    <message>
        <source>&amp;Localizar Projeto Conversão</source>
        <translation>&amp;Find Conversion Project</translation>
    </message>
    <message>
        <source>Du&amp;plicar Projeto Conversão</source>
        <translation>Du&amp;plicate Conversion Project</translation>
    </message>
    <message>
        <source>D&amp;esconectar Projeto Conversão</source>
        <translation>D&amp;isconnect Conversion Project</translation>
    </message>
    <message>
        <source>&amp;Agendar Projeto Conversão</source>
        <translation>&amp;Schedule Conversion Project</translation>
    </message>
    <message>
        <source>Doc&amp;umentação Projeto</source>
        <translation>Project Doc&amp;umentation</translation>
    </message>
    <message>
        <source>Marcar Gatilhos</source>
        <translation>Mark Triggers</translation>
    </message>
    <message>
        <source>Ativar Todos Gatilhos</source>
        <translation>Activate All Triggers</translation>
    </message>
    <message>
        <source>Inativar Todos Gatilhos</source>
        <translation>Deactivate All Triggers</translation>
    </message>
    <message>
        <source>Variáveis de Entrada</source>
        <translation>Input Variables</translation>
    </message>
    <message>
        <source>Exportar Projeto</source>
        <translation>Export Project</translation>
    </message>
    <message>
        <source>Importar Projeto</source>
        <translation>Import Project</translation>
    </message>
    <message>
        <source>Após Instalar o Tolvaren Clique em Criar.</source>
        <translation>After Installing Tolvaren Click Create.</translation>
    </message>
    <message>
        <source>Teste Realizado Com Sucesso.</source>
        <translation>Test Completed Successfully.</translation>
    </message>
    <message>
        <source>Usuário ou senha inválidos.</source>
        <translation>Invalid user or password.</translation>
    </message>
    <message>
        <source>Atenção Informe o caminho da Base de Dados do Tolvaren!</source>
        <translation>Attention: enter the path of the Tolvaren Database!</translation>
    </message>
    <message>
        <source>Atenção Informe o Usuário da Base de Dados do Tolvaren!</source>
        <translation>Attention: enter the user of the Tolvaren Database!</translation>
    </message>
    <message>
        <source>Atenção Informe a Senha da Base de Dados do Tolvaren!</source>
        <translation>Attention: enter the password of the Tolvaren Database!</translation>
    </message>
    <message>
        <source>Atenção a Base de dados Informada não pertence ao Tolvaren Data. Caso ainda não tenha criado a base de conhecimento do Tolvaren clique sobre o Botão Criar.Mas antes de Clicar sobre o Botão Criar Certifique-se que o Caminho do Banco de Dados não esteja preenchido.Duvidas entre em contato com:</source>
        <translation>Attention: the database entered does not belong to Tolvaren Data. If you have not yet created the Tolvaren knowledge base, click the Create button. But before clicking Create, make sure the Database path is empty. Questions: contact</translation>
    </message>
    <message>
        <source>Base Tolvaren Conectada com Sucesso</source>
        <translation>Tolvaren Database Connected Successfully</translation>
    </message>
    <message>
        <source>&amp;Desconectar</source>
        <translation>&amp;Disconnect</translation>
    </message>
    <message>
        <source>Selecione a Base de Dados</source>
        <translation>Select the Database</translation>
    </message>
    <message>
        <source>Banco Firebird (*.GDB);;Banco Firebird (*.FDB)</source>
        <translation>Firebird Database (*.GDB);;Firebird Database (*.FDB)</translation>
    </message>
    <message>
        <source>Aguarde Consultando Projetos...</source>
        <translation>Wait, querying projects...</translation>
    </message>
    <message>
        <source>Informe o Nome da Pasta.</source>
        <translation>Enter the Folder Name.</translation>
    </message>
    <message>
        <source>Pasta:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Informe o Nome da SubPasta.</source>
        <translation>Enter the SubFolder Name.</translation>
    </message>
    <message>
        <source>SubPasta:</source>
        <translation>SubFolder:</translation>
    </message>
    <message>
        <source>Informe o Novo Nome da Pasta.</source>
        <translation>Enter the New Folder Name.</translation>
    </message>
    <message>
        <source>Deseja remover a pasta selecionada?</source>
        <translation>Do you want to remove the selected folder?</translation>
    </message>
    <message>
        <source>Informe o Nome do Novo Projeto Conversão.</source>
        <translation>Enter the Name of the New Conversion Project.</translation>
    </message>
    <message>
        <source>Nome Projeto Conversão:</source>
        <translation>Conversion Project Name:</translation>
    </message>
    <message>
        <source>Informe o Nome do Projeto de Conversão.</source>
        <translation>Enter the Conversion Project Name.</translation>
    </message>
    <message>
        <source>Renomear Projeto Conversão:</source>
        <translation>Rename Conversion Project:</translation>
    </message>
    <message>
        <source>Deseja Realmente Excluir o Projeto de Conversão Selecionado?</source>
        <translation>Do you really want to delete the selected Conversion Project?</translation>
    </message>
    <message>
        <source>Aguarde Clonando...</source>
        <translation>Wait, cloning...</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte erro ao Clonar Projeto de Conversão: </source>
        <translation>The following error occurred while cloning the Conversion Project: </translation>
    </message>
    <message>
        <source>Conversão Selecionada: %1 - %2</source>
        <translation>Selected Conversion: %1 - %2</translation>
    </message>
    <message>
        <source>Conversão Selecionada: ???</source>
        <translation>Selected Conversion: ???</translation>
    </message>
    <message>
        <source>Informe o Nome da Conversão a Localizar.</source>
        <translation>Enter the Name of the Conversion to Find.</translation>
    </message>
    <message>
        <source>Conversão:</source>
        <translation>Conversion:</translation>
    </message>
    <message>
        <source>Arquito Exportação Projeto (*.zarn)</source>
        <translation>Project Export File (*.zarn)</translation>
    </message>
    <message>
        <source>O arquivo &quot;%1&quot; já existe. Deseja substituí-lo?</source>
        <translation>The file &quot;%1&quot; already exists. Do you want to replace it?</translation>
    </message>
    <message>
        <source>Aguarde Exportando Projeto...</source>
        <translation>Wait, exporting project...</translation>
    </message>
    <message>
        <source>Projeto &quot;%1&quot;. Exportado Com Sucesso.</source>
        <translation>Project &quot;%1&quot;. Exported Successfully.</translation>
    </message>
    <message>
        <source>Caso alguma variável pública coincidir com algum nome de váriavel já informada, será automáticamente renomeado o nome da variável importada. Após importar verifique as variávies públicas importadas.</source>
        <translation>If an imported public variable has the name of an existing variable, the imported one is renamed automatically. After importing, check the imported public variables.</translation>
    </message>
    <message>
        <source>Selecione o Arquivo a Importar</source>
        <translation>Select the File to Import</translation>
    </message>
    <message>
        <source>Selecione o Arquivo para a Importação (*.ZARN *.zarn)</source>
        <translation>Select the File to Import (*.ZARN *.zarn)</translation>
    </message>
    <message>
        <source>Deseja realmente importar o projeto selecionado?</source>
        <translation>Do you really want to import the selected project?</translation>
    </message>
    <message>
        <source>Aguarde Importando Projeto...</source>
        <translation>Wait, importing project...</translation>
    </message>
    <message>
        <source>Importação Realizada com Sucesso.</source>
        <translation>Import Completed Successfully.</translation>
    </message>
    <message>
        <source>Exportar/Importar</source>
        <translation>Export/Import</translation>
    </message>
    <message>
        <source>Aguarde Criando Base de Conhecimento</source>
        <translation>Please wait, creating the Knowledge Base</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmGerenciadorAgendamentos</name>
    <message>
        <source>Gerenciador de Agendamentos</source>
        <translation>Schedule Manager</translation>
    </message>
    <message>
        <source>Cód. Projeto</source>
        <translation>Project Code</translation>
    </message>
    <message>
        <source>Projeto</source>
        <translation>Project</translation>
    </message>
    <message>
        <source>Tipo Agendamento</source>
        <translation>Schedule Type</translation>
    </message>
    <message>
        <source>Data</source>
        <translation>Date</translation>
    </message>
    <message>
        <source>Hora</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>DiaSemana</source>
        <translation>Weekday</translation>
    </message>
    <message>
        <source>Ativo</source>
        <translation>Active</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Parar agendamento</source>
        <translation>Stop schedule</translation>
    </message>
    <message>
        <source>Reiniciar agendamento</source>
        <translation>Restart schedule</translation>
    </message>
    <message>
        <source>Parar todos os agendamentos</source>
        <translation>Stop all schedules</translation>
    </message>
    <message>
        <source>Reiniciar todos agendamentos</source>
        <translation>Restart all schedules</translation>
    </message>
    <message>
        <source>&amp;OK</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Reflash</source>
        <translation>&amp;Refresh</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmGerenciadorThreads</name>
    <message>
        <source>Thread Count Registro Destino</source>
        <translation>Target Row Count Thread</translation>
    </message>
    <message>
        <source>Thread Count Registro Origem</source>
        <translation>Source Row Count Thread</translation>
    </message>
    <message>
        <source>Gerenciador Threads</source>
        <translation>Threads Manager</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Application error occurred: </translation>
    </message>
    <message>
        <source>Suspender Thread</source>
        <translation>Suspend Thread</translation>
    </message>
    <message>
        <source>Continuar Thread</source>
        <translation>Resume Thread</translation>
    </message>
    <message>
        <source>Finalizar Thread</source>
        <translation>Stop Thread</translation>
    </message>
    <message>
        <source>Remover Threads Finalizadas</source>
        <translation>Remove Finished Threads</translation>
    </message>
    <message>
        <source>Mostrar Threads Finalizadas?</source>
        <translation>Show Finished Threads?</translation>
    </message>
    <message>
        <source>Thread</source>
        <translation>Thread</translation>
    </message>
    <message>
        <source>Prioridade</source>
        <translation>Priority</translation>
    </message>
    <message>
        <source>Descrição Thread</source>
        <translation>Thread Description</translation>
    </message>
    <message>
        <source>Inicio Thread</source>
        <translation>Thread Start</translation>
    </message>
    <message>
        <source>Status</source>
        <translation>Status</translation>
    </message>
    <message>
        <source>Término/Susp. Thread</source>
        <translation>Thread End/Susp.</translation>
    </message>
    <message>
        <source>Check</source>
        <translation>Check</translation>
    </message>
    <message>
        <source>Log</source>
        <translation>Log</translation>
    </message>
    <message>
        <source>Tabela</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Inicio Tabela</source>
        <translation>Table Start</translation>
    </message>
    <message>
        <source>Término Tabela</source>
        <translation>Table End</translation>
    </message>
    <message>
        <source>Não há Threads para serem Finalizadas.</source>
        <translation>There are no threads to stop.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmLogin</name>
    <message>
        <source>Senha:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Usuário:</source>
        <translation>User:</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Tolvaren - Login</source>
        <translation>Tolvaren - Login</translation>
    </message>
    <message>
        <source>Login</source>
        <translation>Login</translation>
    </message>
    <message>
        <source>Informe o Usuário.</source>
        <translation>Enter the user.</translation>
    </message>
    <message>
        <source>Informe a Senha.</source>
        <translation>Enter the password.</translation>
    </message>
    <message>
        <source>Muitas tentativas sem sucesso para este usuário. Aguarde %1 segundos e tente novamente.</source>
        <translation>Too many failed attempts for this user. Wait %1 seconds and try again.</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Application error occurred: </translation>
    </message>
    <message>
        <source>Usuário ou Senha Inválidos.</source>
        <translation>Invalid user or password.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmLoteExecucao</name>
    <message>
        <source>Lote</source>
        <translation>Batch</translation>
    </message>
    <message>
        <source>Informe a Quatidade de Tabelas à ser Gerado o Lote.</source>
        <translation>Enter the Number of Tables per Batch.</translation>
    </message>
    <message>
        <source>&amp;Gerar Lote</source>
        <translation>&amp;Generate Batch</translation>
    </message>
    <message>
        <source>&amp;Limpar</source>
        <translation>C&amp;lear</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>Total Tabelas Selecionadas:</source>
        <translation>Total Selected Tables:</translation>
    </message>
    <message>
        <source>Não à tabelas para ser gerado o lote.</source>
        <translation>There are no tables to build the batch from.</translation>
    </message>
    <message>
        <source>Informe a quantidade de tabelas por lote.</source>
        <translation>Enter the number of tables per batch.</translation>
    </message>
    <message>
        <source>Atenção a quantidade de tabelas por lote não pode ser superior as quantidade de tabelas selecionadas.</source>
        <translation>Attention: the number of tables per batch cannot exceed the number of selected tables.</translation>
    </message>
    <message>
        <source>Não à lotes gerados.</source>
        <translation>There are no batches generated.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmOpcoes</name>
    <message>
        <source>Selecione a Pasta</source>
        <translation>Select the Folder</translation>
    </message>
    <message>
        <source>Formato Campo Date</source>
        <translation>Date Field Format</translation>
    </message>
    <message>
        <source>Formato Campo Time</source>
        <translation>Time Field Format</translation>
    </message>
    <message>
        <source>Formato Campo TimeStamp</source>
        <translation>TimeStamp Field Format</translation>
    </message>
    <message>
        <source>Configurações Bulk Insert:</source>
        <translation>Bulk Insert Settings:</translation>
    </message>
    <message>
        <source>Formatos:</source>
        <translation>Formats:</translation>
    </message>
    <message>
        <source>Caminho Físico Arquivo CSV:</source>
        <translation>CSV File Physical Path:</translation>
    </message>
    <message>
        <source>Caminho Mapeado Arquivo CSV:</source>
        <translation>CSV File Mapped Path:</translation>
    </message>
    <message>
        <source>Deliminitador Bulk Insert</source>
        <translation>Bulk Insert Delimiter</translation>
    </message>
    <message>
        <source>Remover arquivo CSV após Importa-lo?</source>
        <translation>Remove CSV file after importing it?</translation>
    </message>
    <message>
        <source>Caminho Físico Arquivo Texto Tabela Externa:</source>
        <translation>External Table Text File Physical Path:</translation>
    </message>
    <message>
        <source>Caminho Mapeado Arquivo Texto Tabela Externa:</source>
        <translation>External Table Text File Mapped Path:</translation>
    </message>
    <message>
        <source>Formato Campo DateTime</source>
        <translation>DateTime Field Format</translation>
    </message>
    <message>
        <source>Schema Padrão Criar Tabela:</source>
        <translation>Default Schema for Create Table:</translation>
    </message>
    <message>
        <source>Especifique a página de código dos dados no arquivo de dados:</source>
        <translation>Specify the code page of the data in the data file:</translation>
    </message>
    <message>
        <source>Character Escape</source>
        <translation>Escape Character</translation>
    </message>
    <message>
        <source>Formato Valor Campo TimeStamp</source>
        <translation>TimeStamp Field Value Format</translation>
    </message>
    <message>
        <source>Formato Valor Campo Date</source>
        <translation>Date Field Value Format</translation>
    </message>
    <message>
        <source>Formato Campo TO_TIMESTAMP</source>
        <translation>TO_TIMESTAMP Field Format</translation>
    </message>
    <message>
        <source>Formato Campo TO_DATE</source>
        <translation>TO_DATE Field Format</translation>
    </message>
    <message>
        <source>Default [Owner] nas Tabelas? (Ex.: SYSTEM.AUD$).</source>
        <translation>Default [Owner] on Tables? (E.g.: SYSTEM.AUD$).</translation>
    </message>
    <message>
        <source>Owner Padrão Criar Tabela:</source>
        <translation>Default Owner for Create Table:</translation>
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
        <translation>Default [ ] on Source Tables?</translation>
    </message>
    <message>
        <source>Consultas:</source>
        <translation>Queries:</translation>
    </message>
    <message>
        <source>Default [ ] nas Tabelas de Destino?</source>
        <translation>Default [ ] on Target Tables?</translation>
    </message>
    <message>
        <source>Validações:</source>
        <translation>Validations:</translation>
    </message>
    <message>
        <source>Retorna Registros em Linha?</source>
        <translation>Return Records in Rows?</translation>
    </message>
    <message>
        <source>Retorna Registros em Colunas? </source>
        <translation>Return Records in Columns? </translation>
    </message>
    <message>
        <source>SyBase:</source>
        <translation>SyBase:</translation>
    </message>
    <message>
        <source>Default [Owner] nas Tabelas de Origem? (Ex.: SYS.SYSTABLE).</source>
        <translation>Default [Owner] on Source Tables? (E.g.: SYS.SYSTABLE).</translation>
    </message>
    <message>
        <source>Owner Default SyBase:</source>
        <translation>SyBase Default Owner:</translation>
    </message>
    <message>
        <source>Prefixo Tabela Destino: &quot;Create Table&quot;</source>
        <translation>Target Table Prefix: &quot;Create Table&quot;</translation>
    </message>
    <message>
        <source>Prefixo:</source>
        <translation>Prefix:</translation>
    </message>
    <message>
        <source>Converte Todas Strings para Caixa:</source>
        <translation>Convert All Strings to Case:</translation>
    </message>
    <message>
        <source>Converte Table para Caixa &quot;Create Table&quot;:</source>
        <translation>Convert Table to Case &quot;Create Table&quot;:</translation>
    </message>
    <message>
        <source>Truncar Campo String?</source>
        <translation>Truncate String Field?</translation>
    </message>
    <message>
        <source>Exportar Valores do Tipo Blob para String?</source>
        <translation>Export Blob Values as String?</translation>
    </message>
    <message>
        <source>Ativar Controle de Usuário e Senha?</source>
        <translation>Enable User and Password Control?</translation>
    </message>
    <message>
        <source>Ativar Serviço Tolvaren (TolvarenService)?</source>
        <translation>Enable Tolvaren Service (TolvarenService)?</translation>
    </message>
    <message>
        <source>Ativar Form Variáveis no Acesso à 4° etapa - Configurações Iniciais?</source>
        <translation>Enable Variables Form on Entering Step 4 - Initial Settings?</translation>
    </message>
    <message>
        <source>Número Máximo Logs</source>
        <translation>Maximum Number of Logs</translation>
    </message>
    <message>
        <source>Trim Campo String?</source>
        <translation>Trim String Field?</translation>
    </message>
    <message>
        <source>Parâmetro Ativado. Lembre-se de reinciar o Tolvaren e o TolvarenService.</source>
        <translation>Parameter enabled. Remember to restart Tolvaren and TolvarenService.</translation>
    </message>
    <message>
        <source>Formato Campo Numérico</source>
        <translation>Numeric Field Format</translation>
    </message>
    <message>
        <source>Separador Decimal</source>
        <translation>Decimal Separator</translation>
    </message>
    <message>
        <source>Use Proxy Server?</source>
        <translation>Use Proxy Server?</translation>
    </message>
    <message>
        <source>Proxy Server</source>
        <translation>Proxy Server</translation>
    </message>
    <message>
        <source>Servidor:</source>
        <translation>Server:</translation>
    </message>
    <message>
        <source>Proxy Port:</source>
        <translation>Proxy Port:</translation>
    </message>
    <message>
        <source>Use Authentication?</source>
        <translation>Use Authentication?</translation>
    </message>
    <message>
        <source>UserName:</source>
        <translation>User Name:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Password:</translation>
    </message>
    <message>
        <source>Export null values?</source>
        <translation>Export null values?</translation>
    </message>
    <message>
        <source>Formato Campo Datetime</source>
        <translation>Datetime Field Format</translation>
    </message>
    <message>
        <source>Opções</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Application error occurred: </translation>
    </message>
    <message>
        <source>(senha gravada: digite para trocar)</source>
        <translation>(password stored: type to change it)</translation>
    </message>
    <message>
        <source>Campo em Foco não pode ser Nulo.</source>
        <translation>The focused field cannot be empty.</translation>
    </message>
    <message>
        <source>Para Ativar o Controle de Acesso precisa-se ter pelo menos um usuário em um grupo com as permissões de Segurança.</source>
        <translation>To enable Access Control there must be at least one user in a group with Security permissions.</translation>
    </message>
    <message>
        <source>Para Ativar o Controle de Acesso precisa-se ter pelo menos um usuário cadastro.</source>
        <translation>To enable Access Control there must be at least one registered user.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmPadrao</name>
    <message>
        <source>&amp;Novo</source>
        <translation>&amp;New</translation>
    </message>
    <message>
        <source>&amp;Alterar</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Gravar</source>
        <translation>&amp;Save</translation>
    </message>
    <message>
        <source>&amp;Cancelar</source>
        <translation>&amp;Cancel</translation>
    </message>
    <message>
        <source>&amp;Excluir</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Application error occurred: </translation>
    </message>
    <message>
        <source>Excluir o Registro Atual?</source>
        <translation>Delete Current Registry?</translation>
    </message>
    <message>
        <source>Não há Registro para ser Editado.</source>
        <translation>There is no Record to be Edited.</translation>
    </message>
    <message>
        <source>O campo em foco não pode ser nulo!</source>
        <translation>The Field in Focus Can Not be Null!</translation>
    </message>
    <message>
        <source>Atenção cancele ou salve as alterações realizadas antes de fechar o form.</source>
        <translation>Attention cancel or save changes made before closing form.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmPermissao</name>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Application error occurred: </translation>
    </message>
    <message>
        <source>Retirar Todas</source>
        <translation>Revoke All</translation>
    </message>
    <message>
        <source>Permitir Todas</source>
        <translation>Allow All</translation>
    </message>
    <message>
        <source>Permissão Acesso Menu:</source>
        <translation>Menu Access Permission:</translation>
    </message>
    <message>
        <source>Etapa %1 de 6</source>
        <translation>Step %1 of 6</translation>
    </message>
    <message>
        <source>Permite Acesso:</source>
        <translation>Allow Access:</translation>
    </message>
    <message>
        <source>&amp;Fechar</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>Selecione um Grupo:</source>
        <translation>Select a Group:</translation>
    </message>
    <message>
        <source>Permissão Grupo</source>
        <translation>Group Permission</translation>
    </message>
    <message>
        <source>Atenção selecione um grupo antes de gravar as permissões</source>
        <translation>Attention: select a group before saving the permissions</translation>
    </message>
    <message>
        <source>Atenção nenhum outro grupo com usuários tem as permissões de Segurança: retirá-las deste grupo impediria qualquer usuário de alterar a segurança.</source>
        <translation>Attention: no other group with users has the Security permissions: removing them from this group would prevent any user from changing the security.</translation>
    </message>
    <message>
        <source>Permissões Gravadas com Sucesso.</source>
        <translation>Permissions saved successfully.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmPreviaScripts</name>
    <message>
        <source>Preview Scripts Table </source>
        <translation>Preview Scripts Table </translation>
    </message>
    <message>
        <source>Gerar Prévia</source>
        <translation>Generate Preview</translation>
    </message>
    <message>
        <source>Limpar Prévia</source>
        <translation>Clear Preview</translation>
    </message>
    <message>
        <source>Executar Gatilho Base Dados Origem?</source>
        <translation>Run Source Database Trigger?</translation>
    </message>
    <message>
        <source>Primeiros:</source>
        <translation>First:</translation>
    </message>
    <message>
        <source>Registros</source>
        <translation>Records</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmPrincipalTolvar</name>
    <message>
        <source>&amp;Arquivo</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Sair</source>
        <translation>Clo&amp;se</translation>
    </message>
    <message>
        <source>&amp;Ferramentas</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>&amp;Gerenciador de Threads</source>
        <translation>&amp;Thread Manager</translation>
    </message>
    <message>
        <source>Gerenciador de &amp;Agendamentos</source>
        <translation>Scheduler &amp;Manager</translation>
    </message>
    <message>
        <source>Logs</source>
        <translation>Logs</translation>
    </message>
    <message>
        <source>Opções</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>&amp;Visão</source>
        <translation>&amp;Vision</translation>
    </message>
    <message>
        <source>Mostrar Config. Base Conversor</source>
        <translation>Display Settings Base Converter</translation>
    </message>
    <message>
        <source>Criar Aplicação Maximizada</source>
        <translation>Create Maximized Application</translation>
    </message>
    <message>
        <source>&amp;Mudar Aparência</source>
        <translation>&amp;Change Appearance</translation>
    </message>
    <message>
        <source>&amp;Ajuda</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Idiomas</source>
        <translation>&amp;Languages</translation>
    </message>
    <message>
        <source>&amp;Segurança</source>
        <translation>&amp;Security</translation>
    </message>
    <message>
        <source>Grupo &amp;Usuários</source>
        <translation>Grou&amp;p Users</translation>
    </message>
    <message>
        <source>&amp;Permissões</source>
        <translation>Access &amp;Permissions.</translation>
    </message>
    <message>
        <source>&amp;Usuários</source>
        <translation>&amp;Users</translation>
    </message>
    <message>
        <source>&amp;Contato</source>
        <translation>&amp;Contact</translation>
    </message>
    <message>
        <source>C&amp;lientes</source>
        <translation>Custom&amp;ers</translation>
    </message>
    <message>
        <source>&amp;Requisitos do Sistema</source>
        <translation>System &amp;Requirements</translation>
    </message>
    <message>
        <source>&amp;Novidades</source>
        <translation>&amp;News</translation>
    </message>
    <message>
        <source>&amp;Fórum de Discussões</source>
        <translation>Discussion &amp;Forum</translation>
    </message>
    <message>
        <source>Videos &amp;Tutoriais</source>
        <translation>Videos &amp;Tutorials</translation>
    </message>
    <message>
        <source>&amp;Versões</source>
        <translation>&amp;Versions</translation>
    </message>
    <message>
        <source>&amp;Manuais</source>
        <translation>&amp;Manuals</translation>
    </message>
    <message>
        <source>Download &amp;Firebird</source>
        <translation>Download&amp; Firebird</translation>
    </message>
    <message>
        <source>Verificar Versão &amp;Disponível</source>
        <translation>Check Version &amp;Available</translation>
    </message>
    <message>
        <source>Conversão Selecionada: ???</source>
        <translation>Selected Conversion: ???</translation>
    </message>
    <message>
        <source>Retornar(F6)</source>
        <translation>Return (F6)</translation>
    </message>
    <message>
        <source>Avançar(F7)</source>
        <translation>Next (F7)</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Ocultar Config. Base Conversor</source>
        <translation>Hide Settings Base Converter</translation>
    </message>
    <message>
        <source>Criar Aplicação Tela Normal</source>
        <translation>Create Application Screen Normal</translation>
    </message>
    <message>
        <source>Deseja Iniciar a Base de Conhecimento do Tolvaren?</source>
        <translation>Do you want to start the Tolvaren Knowledge Base?</translation>
    </message>
    <message>
        <source>Atenção Existem Threads em Execução. Verifique em &quot;Ferramentas/Gerenciador de Threads&quot;. Deseja Realmente Finalizar a Aplicação?</source>
        <translation>Attention: there are threads running. Check &quot;Tools/Thread Manager&quot;. Do you really want to close the application?</translation>
    </message>
    <message>
        <source>Deseja realmente fechar o Tolvaren?</source>
        <translation>Do you really want to close Tolvaren?</translation>
    </message>
    <message>
        <source>Aguarde Finalizando...</source>
        <translation>Wait, finishing...</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte Erro: </source>
        <translation>Application error occurred: </translation>
    </message>
    <message>
        <source>Aguarde Consultando Atualizações...</source>
        <translation>Wait, querying updates...</translation>
    </message>
    <message>
        <source>&amp;6 - De/Para</source>
        <translation>&amp;6 - From/To</translation>
    </message>
    <message>
        <source>Selecione Uma Conversão Antes de Prosseguir! Duplo Clique para Selecionar a Conversão.</source>
        <translation>Select a Conversion Before Continuing! Double Click to Select the Conversion.</translation>
    </message>
    <message>
        <source>Aguarde Consultando Tabelas...</source>
        <translation>Wait, querying tables...</translation>
    </message>
    <message>
        <source>Selecione Uma Tabela para Ser Convertida/Migrada Antes de Prosseguir!</source>
        <translation>Select a Table to Be Converted/Migrated Before Continue!</translation>
    </message>
    <message>
        <source>Atenção não existe arquivo vinculado a um do(s) De/Para(s) para a Tabela [NomeTabela] Não será possível Converte-la. Se não deseja utilizar De/Para para esta tabela desative o mesmo nas configurações.</source>
        <translation>Attention: there is no file linked to one of the From/To mappings of the table [NomeTabela]; it cannot be converted. If you do not want to use From/To for this table, deactivate it in the settings.</translation>
    </message>
    <message>
        <source>Esta janela ainda não está disponível neste programa.</source>
        <translation>This window is not yet available in this program.</translation>
    </message>
    <message>
        <source>Etapa 1 de 6 - Selecione Base de Dados do Tolvaren</source>
        <translation>Step 1 of 6 - Select the Database Tolvaren</translation>
    </message>
    <message>
        <source>Etapa 1 de 6 - Selecione um Projeto de Conversão/Migração</source>
        <translation>Step 1 of 6 - Select a Conversion/Migration</translation>
    </message>
    <message>
        <source>Etapa 2 de 6 - Selecione Banco de Dados de Origem e Destino</source>
        <translation>Step 2 of 6 - Select Source and Destination Database</translation>
    </message>
    <message>
        <source>Etapa 3 de 6 - Lembrete</source>
        <translation>Step 3 of 6 - Reminder</translation>
    </message>
    <message>
        <source>Etapa 4 de 6 - Ligações Tabelas de Destino e Origem/SQL</source>
        <translation>Step 4 of 6 - Connection Tables of Destination and Source/SQL</translation>
    </message>
    <message>
        <source>Etapa 5 de 6 - Selecione as Tabelas a Serem Convertidas</source>
        <translation>Step 5 of 6 - Select the Tables to Convert</translation>
    </message>
    <message>
        <source>Etapa 6 de 6 - Migração/ETL</source>
        <translation>Step 6 of 6 - Migration/ETL</translation>
    </message>
    <message>
        <source>Etapa 1 de 5 - Selecione Base de Dados do Tolvaren</source>
        <translation>Step 1 of 5 - Select the Database Tolvaren</translation>
    </message>
    <message>
        <source>Etapa 1 de 5 - Selecione um Projeto de Conversão/Migração</source>
        <translation>Step 1 of 5 - Select a Conversion/Migration</translation>
    </message>
    <message>
        <source>Etapa 2 de 5 - Selecione Banco de Dados de Origem e Destino</source>
        <translation>Step 2 of 5 - Select Source and Destination Database</translation>
    </message>
    <message>
        <source>Etapa 3 de 5 - Lembrete</source>
        <translation>Step 3 of 5 - Reminder</translation>
    </message>
    <message>
        <source>Etapa 4 de 5 - Selecione as Tabelas a Serem Convertidas</source>
        <translation>Step 4 of 5 - Select the Tables to Convert</translation>
    </message>
    <message>
        <source>Etapa 5 de 5 - Migração/ETL</source>
        <translation>Step 5 of 5 - Migration/ETL</translation>
    </message>
    <message>
        <source>Selecione um Projeto de Conversão/Migração que Deseja Trabalhar e Clique em Avançar</source>
        <translation>Select a Conversion/Migration Want to Work and Click Next</translation>
    </message>
    <message>
        <source>Selecione o Banco de Dados de Origem e Destino e Clique em Avançar</source>
        <translation>Select the Source and Destination Database, and then click Next.</translation>
    </message>
    <message>
        <source>Verifique as Anotações Abaixo e Depois Clique em Avançar</source>
        <translation>Check the Notes Below and Then Click Next</translation>
    </message>
    <message>
        <source>Verifique as Ligações das Tabelas Destino e Origem/SQL a Serem Processadas e Clique em Avançar</source>
        <translation>Check the Links of the Destination/Source/SQL Tables to Process and Click Next</translation>
    </message>
    <message>
        <source>Selecione as Tabelas a Serem Convertidas e Clique em Avançar</source>
        <translation>Select the Tables to Convert and Click Next</translation>
    </message>
    <message>
        <source>Etapa Final Após Configurar as Etapas Anteriores Clique em Script e Execute a Opção Desejada.</source>
        <translation>Final Step After Configuring Previous Steps Click Script and Execute the Desired Option.</translation>
    </message>
    <message>
        <source>Usuário Sem Permissão de Acesso a Etapa </source>
        <translation>User Without Step Access Permission </translation>
    </message>
    <message>
        <source>Contato Tolvaren</source>
        <translation>Tolvaren Contact</translation>
    </message>
    <message>
        <source>Requisitos Mínimos de Sistema</source>
        <translation>Minimum System Requirements</translation>
    </message>
    <message>
        <source>Suporte</source>
        <translation>Support</translation>
    </message>
    <message>
        <source>Contato</source>
        <translation>Contact</translation>
    </message>
    <message>
        <source>Há alterações não gravadas nas ligações das tabelas. Deseja gravá-las antes de sair?</source>
        <translation>There are unsaved changes in the table links. Save them before leaving?</translation>
    </message>
    <message>
        <source>Sim</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Não</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Cancelar</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmPrioridade</name>
    <message>
        <source>Selecione a Prioridade</source>
        <translation>Select the Priority</translation>
    </message>
    <message>
        <source>Defina a Prioridade da Execução:</source>
        <translation>Set the Execution Priority:</translation>
    </message>
    <message>
        <source>Para Selecionar a prioridade pressione &quot;ENTER&quot; ou clique em OK.</source>
        <translation>To select the priority press &quot;ENTER&quot; or click OK.</translation>
    </message>
    <message>
        <source>&amp;Ok</source>
        <translation>&amp;OK</translation>
    </message>
    <message>
        <source>&amp;Cancel</source>
        <translation>&amp;Cancel</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmVerificarAtualizacao</name>
    <message>
        <source>O servidor de atualização não respondeu dentro de %1 segundos.</source>
        <translation>The update server did not answer within %1 seconds.</translation>
    </message>
    <message>
        <source>&amp;Verificar Atualização</source>
        <translation>&amp;Check for Update</translation>
    </message>
    <message>
        <source>Fechar</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Versão Site:</source>
        <translation>Site Version:</translation>
    </message>
    <message>
        <source>Versão Atual:</source>
        <translation>Current Version:</translation>
    </message>
    <message>
        <source>Verificar Atualização Tolvaren</source>
        <translation>Check Tolvaren Update</translation>
    </message>
    <message>
        <source>Ocorreu o seguinte erro ao tentar realizar o download:</source>
        <translation>The following error occurred while trying to download:</translation>
    </message>
    <message>
        <source>Você já esta com a última versão instalada.</source>
        <translation>You already have the latest version installed.</translation>
    </message>
    <message>
        <source>A versão %1 está disponível (instalada: %2). Atualize o Tolvaren pelo gerenciador de pacotes do sistema.</source>
        <translation>Version %1 is available (installed: %2). Update Tolvaren through the system package manager.</translation>
    </message>
    <message>
        <source>A versão instalada (%1) é mais nova que a publicada (%2). Não há atualização a fazer.</source>
        <translation>The installed version (%1) is newer than the published one (%2). There is nothing to update.</translation>
    </message>
    <message>
        <source>O endereço do servidor de atualização precisa começar com https://: %1</source>
        <translation>The update server address must start with https://: %1</translation>
    </message>
    <message>
        <source>A resposta do servidor não é um número de versão.</source>
        <translation>The server answer is not a version number.</translation>
    </message>
</context>
<context>
    <name>tolvaren::TfrmZarnWizardGif</name>
    <message>
        <source>Ok Entendi</source>
        <translation>Ok, Got It</translation>
    </message>
</context>
</TS>
