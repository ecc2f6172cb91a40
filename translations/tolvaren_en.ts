<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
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
</context>
<context>
    <name>tolvaren::TfrmVerificarAtualizacao</name>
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
</TS>
