<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="pt_BR">
<context>
    <name>ClientLibraries</name>
    <message>
        <source>Atenção não foi encontrado a (libfbclient.so.2) em: (%1). Por favor instale o pacote Debian (libfbclient2) com o comando &quot;apt-get install libfbclient2&quot;. Após instalar feche o Tolvaren e inicie novamente.</source>
        <translation>Attention (libfbclient.so.2) was not found in: (%1). Please install the Debian package (libfbclient2) with the command &quot;apt-get install libfbclient2&quot;. After installing, close Tolvaren and start it again.</translation>
    </message>
</context>
<context>
    <name>ColumnDefinitions</name>
    <message>
        <source>Tipo de campo: [%1]. Não encontrado (GetFieldsTipoCampoSQL). </source>
        <translation>Field type: [%1]. Not found (GetFieldsTipoCampoSQL). </translation>
    </message>
</context>
<context>
    <name>ConnectionDescriptionText</name>
    <message>
        <source>Conjunto de caracteres inválido: &quot;%1&quot;.</source>
        <translation>Invalid character set: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Nome de fonte de dados ODBC inválido: &quot;%1&quot;.</source>
        <translation>Invalid ODBC data source name: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>O modo de autenticação &quot;%1&quot; do Oracle não é suportado pelo driver ODBC.</source>
        <translation>The Oracle authentication mode &quot;%1&quot; is not supported by the ODBC driver.</translation>
    </message>
    <message>
        <source>A segurança de grupo de trabalho (arquivo de sistema) só se aplica a bancos MDB: desmarque a opção para abrir um banco ACCDB.</source>
        <translation>Workgroup security (system database file) applies to MDB databases only: clear the option to open an ACCDB database.</translation>
    </message>
</context>
<context>
    <name>ConnectionFactory</name>
    <message>
        <source>Nenhuma conexão XML foi informada.</source>
        <translation>No XML connection was given.</translation>
    </message>
    <message>
        <source>Nenhuma conexão CouchDB foi informada.</source>
        <translation>No CouchDB connection was given.</translation>
    </message>
    <message>
        <source>O arquivo SQLite &quot;%1&quot; não existe.</source>
        <translation>The SQLite file &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>A pasta &quot;%1&quot; não existe.</source>
        <translation>The folder &quot;%1&quot; does not exist.</translation>
    </message>
    <message>
        <source>Esta conexão não é aberta por um driver de banco de dados.</source>
        <translation>This connection is not opened by a database driver.</translation>
    </message>
    <message>
        <source>Nenhuma conexão foi informada para %1.</source>
        <translation>No connection was given for %1.</translation>
    </message>
    <message>
        <source>A conexão %1 já está aberta.</source>
        <translation>The connection %1 is already open.</translation>
    </message>
</context>
<context>
    <name>ConnectionFailure</name>
    <message>
        <source>1 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos.</source>
        <translation>1 - Check that the Database User and Password are Correct.</translation>
    </message>
    <message>
        <source>2 - Verifique o Caminho da Base de Dados.</source>
        <translation>2 - Check the Database Path.</translation>
    </message>
    <message>
        <source>3 - Verifique se a biblioteca cliente (libfbclient.so.2) é compativel com a Versão Instalada do Firebird.</source>
        <translation>3 - Check that the client library (libfbclient.so.2) is compatible with the Installed Version of Firebird.</translation>
    </message>
    <message>
        <source>4 - Verifique se a biblioteca cliente (libfbclient.so.2) encontra-se instalada (pacote Debian libfbclient2).</source>
        <translation>4 - Check that the client library (libfbclient.so.2) is installed (Debian package libfbclient2).</translation>
    </message>
    <message>
        <source>6 - Verifique no firewall do servidor se a porta 3050 esta com permissão.</source>
        <translation>6 - Check that port 3050 is allowed in the server&apos;s firewall.</translation>
    </message>
    <message>
        <source>Atenção Ocorreu o Seguinte Erro ao Conectar Base de Dados </source>
        <translation>Attention The Following Error Occurred while Connecting to the Database </translation>
    </message>
    <message>
        <source>Atenção Ocorreu o Seguinte exceção ao Conectar Base de Dados </source>
        <translation>Attention The Following exception Occurred while Connecting to the Database </translation>
    </message>
    <message>
        <source>Atenção Ocorreu o Seguinte exceção ao Conectar Serviço </source>
        <translation>Attention The Following exception Occurred while Connecting to the Service </translation>
    </message>
    <message>
        <source>Atenção Ocorreu o Seguinte Erro ao Conectar caminho </source>
        <translation>Attention The Following Error Occurred while Connecting to the path </translation>
    </message>
    <message>
        <source>Atenção Ocorreu o Seguinte Erro ao Conectar DataBase </source>
        <translation>Attention The Following Error Occurred while Connecting to the DataBase </translation>
    </message>
    <message>
        <source>2 - Verifique a Base de Dados Informada.</source>
        <translation>2 - Check the Database entered.</translation>
    </message>
    <message>
        <source>3 - Verifique se SQL Server o mesmo não existe instacia Exemplo: localhost/SQLExpress.</source>
        <translation>3 - Check whether the SQL Server has an instance, for example: localhost/SQLExpress.</translation>
    </message>
    <message>
        <source>4 - Verifique em [SQL Server Configuration Manager] se os Protocolos TCP/IP Estão Habilitados.</source>
        <translation>4 - Check in [SQL Server Configuration Manager] that the TCP/IP Protocols are Enabled.</translation>
    </message>
    <message>
        <source>5 - Faz necessário a Instalação do driver ODBC [FreeTDS] (pacote Debian tdsodbc) na estação que será feito a conexão. </source>
        <translation>5 - The ODBC driver [FreeTDS] (Debian package tdsodbc) must be installed on the workstation that makes the connection. </translation>
    </message>
    <message>
        <source>6 - Verifique no firewall se o mesmo esta bloqueando o Acesso ao SQL Server.</source>
        <translation>6 - Check whether the firewall is blocking Access to SQL Server.</translation>
    </message>
    <message>
        <source>7 - Recomenda-se utilizar a forma de autenticação por [SQL Server Autentication] para que o ServiceTolvaren conecte corretamente.</source>
        <translation>7 - [SQL Server Authentication] is recommended so that the ServiceTolvaren connects correctly.</translation>
    </message>
    <message>
        <source>3 - Verifique se a biblioteca cliente (libfbclient.so.2) é compativel com a Versão Instalada do Interbase.</source>
        <translation>3 - Check that the client library (libfbclient.so.2) is compatible with the Installed Version of Interbase.</translation>
    </message>
    <message>
        <source>1 - Verifique o Caminho do Arquivo Selecionado.</source>
        <translation>1 - Check the Path of the Selected File.</translation>
    </message>
    <message>
        <source>2 - Caso Retorne o erro de biblioteca não encontrada. Faz-se necessário a instalação do pacote Debian [libquazip1-qt6-1]</source>
        <translation>2 - If a library not found error is returned, the Debian package [libquazip1-qt6-1] must be installed</translation>
    </message>
    <message>
        <source>1 - Verifique o Caminho do Banco de dados.</source>
        <translation>1 - Check the Database Path.</translation>
    </message>
    <message>
        <source>2 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos.</source>
        <translation>2 - Check that the Database User and Password are Correct.</translation>
    </message>
    <message>
        <source>3 - Verifique as informações registradas no ODBC (odbc.ini e odbcinst.ini do unixODBC). </source>
        <translation>3 - Check the information registered in ODBC (unixODBC&apos;s odbc.ini and odbcinst.ini). </translation>
    </message>
    <message>
        <source>1 - Verifique se o Servidor Adaptive Server Anywhere Network Server Esta Iniciado.</source>
        <translation>1 - Check that the Adaptive Server Anywhere Network Server is Started.</translation>
    </message>
    <message>
        <source>3 - Verifique o Nome do Servidor se o mesmo iniciado no Anywhere.</source>
        <translation>3 - Check the Server Name under which it was started in Anywhere.</translation>
    </message>
    <message>
        <source>4 - Verifique o Nome da Banco de dados.</source>
        <translation>4 - Check the Database Name.</translation>
    </message>
    <message>
        <source>5 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos.</source>
        <translation>5 - Check that the Database User and Password are Correct.</translation>
    </message>
    <message>
        <source>6 - Verifique se a Versão do SyBase instalada é a 9. </source>
        <translation>6 - Check that the installed SyBase Version is 9. </translation>
    </message>
    <message>
        <source>1 - Verifique se o Servidor Esta Iniciado.</source>
        <translation>1 - Check that the Server is Started.</translation>
    </message>
    <message>
        <source>2 - Verifique o Nome do Servidor.</source>
        <translation>2 - Check the Server Name.</translation>
    </message>
    <message>
        <source>3 - Verifique o Nome do Banco de dados.</source>
        <translation>3 - Check the Database Name.</translation>
    </message>
    <message>
        <source>4 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos.</source>
        <translation>4 - Check that the Database User and Password are Correct.</translation>
    </message>
    <message>
        <source>5 - Verifique no firewall se o mesmo esta bloqueando o Acesso a Porta do MySQL.</source>
        <translation>5 - Check whether the firewall is blocking Access to the MySQL Port.</translation>
    </message>
    <message>
        <source>1 - Verifique o Nome do Servidor.</source>
        <translation>1 - Check the Server Name.</translation>
    </message>
    <message>
        <source>2 - Verifique o Nome do Banco de dados.</source>
        <translation>2 - Check the Database Name.</translation>
    </message>
    <message>
        <source>3 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos.</source>
        <translation>3 - Check that the Database User and Password are Correct.</translation>
    </message>
    <message>
        <source>4 - Verifique no firewall se o mesmo esta bloqueando o Acesso a Porta do PostgreSQL.</source>
        <translation>4 - Check whether the firewall is blocking Access to the PostgreSQL Port.</translation>
    </message>
    <message>
        <source>6 - Caso retorne erro de Acesso a biblioteca libpq. Deverá instalar o pacote Debian [libpq5]. </source>
        <translation>6 - If an error accessing the libpq library is returned, install the Debian package [libpq5]. </translation>
    </message>
    <message>
        <source>1 - Verifique o Nome do Serviço.</source>
        <translation>1 - Check the Service Name.</translation>
    </message>
    <message>
        <source>2 - Verifique o IP e Porta Informados se os mesmos estão corretos.</source>
        <translation>2 - Check that the IP and Port entered are correct.</translation>
    </message>
    <message>
        <source>4 - Verifique no firewall se o mesmo esta bloqueando o Acesso a Porta do Oracle.</source>
        <translation>4 - Check whether the firewall is blocking Access to the Oracle Port.</translation>
    </message>
    <message>
        <source>1 - Verifique o Caminho do Banco de dados se estão corretos.</source>
        <translation>1 - Check that the Database Path is correct.</translation>
    </message>
    <message>
        <source>2 - Verifique se o banco de dados possui Senha e se estão Corretos.</source>
        <translation>2 - Check whether the database has a Password and that it is Correct.</translation>
    </message>
    <message>
        <source>3 - Verifique se o pacote Debian &quot;libqt6sql6-sqlite&quot; esta instalado.</source>
        <translation>3 - Check that the Debian package &quot;libqt6sql6-sqlite&quot; is installed.</translation>
    </message>
    <message>
        <source>1 - Verifique o Caminho Selecionado.</source>
        <translation>1 - Check the Selected Path.</translation>
    </message>
    <message>
        <source>1 - Verifique o Caminho informado.</source>
        <translation>1 - Check the Path entered.</translation>
    </message>
    <message>
        <source>2 - Caso esteja utilizando Proxy. Vá em Ferramentas/Opções/Proxy e realize as configurações.</source>
        <translation>2 - If you are using a Proxy, go to Tools/Options/Proxy and configure it.</translation>
    </message>
    <message>
        <source>3 - Verifique se está instalado o driver ODBC do HFSQL, registrado no odbcinst.ini com o nome [HFSQL].</source>
        <translation>3 - Check that the HFSQL ODBC driver is installed, registered in odbcinst.ini under the name [HFSQL].</translation>
    </message>
    <message>
        <source>3 - Verifique no firewall se o mesmo esta bloqueando o Acesso.</source>
        <translation>3 - Check whether the firewall is blocking the Access.</translation>
    </message>
    <message>
        <source>4 - Caso o Informix não esteja instalado na estação atual. Faz necessário a instalação do Client(Informix Client SDK) com o seu driver ODBC, registrado no odbcinst.ini com o nome [Informix]. </source>
        <translation>4 - If Informix is not installed on this workstation, the Client (Informix Client SDK) must be installed with its ODBC driver, registered in odbcinst.ini under the name [Informix]. </translation>
    </message>
    <message>
        <source>Possiveis Causa.</source>
        <translation>Possible Causes.</translation>
    </message>
    <message>
        <source>Atenção Driver Adicional de Conexão com %1 não encontrado. Faz necessário a instalação do pacote Debian &quot;%2&quot; (apt-get install %2).</source>
        <translation>Attention Additional Connection Driver for %1 not found. The Debian package &quot;%2&quot; must be installed (apt-get install %2).</translation>
    </message>
    <message>
        <source>Após Instalar tente realizar a conexão novamente.</source>
        <translation>After Installing, try to connect again.</translation>
    </message>
    <message>
        <source>5 - Para bases sem servidor (caminho sem Host) verifique se o pacote Debian firebird3.0-server-core</source>
        <translation>5 - For databases without a server (path without Host) check that the Debian package firebird3.0-server-core</translation>
    </message>
    <message>
        <source>      esta instalado; ele contém o motor embarcado do Firebird.</source>
        <translation>      is installed; it holds Firebird&apos;s embedded engine.</translation>
    </message>
    <message>
        <source>7 - Caso retorne o seguinte erro: Error while trying to open file.</source>
        <translation>7 - If the following error is returned: Error while trying to open file.</translation>
    </message>
    <message>
        <source>      Verifique se o usuário que executa o Tolvaren tem permissão de leitura e escrita</source>
        <translation>      Check that the user running Tolvaren has read and write permission</translation>
    </message>
    <message>
        <source>       no arquivo da Base de Dados e na sua pasta. </source>
        <translation>       on the Database file and its folder. </translation>
    </message>
    <message>
        <source>3 - Caso Retorne o erro de Driver não encontrado faz-se necessário a instalação do [MDBTools]</source>
        <translation>3 - If a Driver not found error is returned, [MDBTools] must be installed</translation>
    </message>
    <message>
        <source>      Deverá instalar o pacote Debian [odbc-mdbtools] na estação que será feito a conexão.</source>
        <translation>      Install the Debian package [odbc-mdbtools] on the workstation that makes the connection.</translation>
    </message>
    <message>
        <source>4 - Verifique se sua fonte de dados esta registrada na opção de [DSN de Sistema] (/etc/odbc.ini).</source>
        <translation>4 - Check that your data source is registered under [System DSN] (/etc/odbc.ini).</translation>
    </message>
    <message>
        <source>    O [TolvarenService] irá validar conexões de ODBC registras na opção de [DSN de Sistema]. </source>
        <translation>    The [TolvarenService] accepts ODBC connections registered under [System DSN]. </translation>
    </message>
    <message>
        <source>6 - Caso retorne erro de Permissão, você deverá liberar o acesso ao IP de origem da Conexão para um usuário próprio </source>
        <translation>6 - If a Permission error is returned, you must allow access from the Connection&apos;s source IP for a user of its own </translation>
    </message>
    <message>
        <source>     com os privilégios que o Tolvaren necessita, Ex.: GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, ALTER, DROP, INDEX ON banco.* TO &apos;usuario&apos;@&apos;IP DE ORIGEM&apos; </source>
        <translation>     with the privileges Tolvaren needs, e.g.: GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, ALTER, DROP, INDEX ON database.* TO &apos;user&apos;@&apos;SOURCE IP&apos; </translation>
    </message>
    <message>
        <source>5 - Caso retorne erro de Permissão(Acesso Externo), você deverá liberar o acesso no Arquivo </source>
        <translation>5 - If a Permission (External Access) error is returned, you must allow the access in the File </translation>
    </message>
    <message>
        <source>     &quot;pg_hba.conf&quot; Localizado na pasta Data.</source>
        <translation>     &quot;pg_hba.conf&quot; Located in the Data folder.</translation>
    </message>
    <message>
        <source>5° - Faz necessário instalar o Client(instantclient) com o seu driver ODBC, registrado no odbcinst.ini com o nome [Oracle].</source>
        <translation>5° - The Client (instantclient) must be installed with its ODBC driver, registered in odbcinst.ini under the name [Oracle].</translation>
    </message>
    <message>
        <source>     5.1° - Deverá informar a pasta (instantclient) na variável LD_LIBRARY_PATH ou em /etc/ld.so.conf.d. </source>
        <translation>     5.1° - Add the (instantclient) folder to the LD_LIBRARY_PATH variable or to /etc/ld.so.conf.d. </translation>
    </message>
    <message>
        <source>6° - Caso utilize o nome do serviço do arquivo tnsnames.ora:</source>
        <translation>6° - If you use the service name of the tnsnames.ora file:</translation>
    </message>
    <message>
        <source>     6.1° - Deverá criar a variável de ambiente TNS_ADMIN e informar a pasta do arquivo tnsnames.ora.</source>
        <translation>     6.1° - Create the TNS_ADMIN environment variable holding the folder of the tnsnames.ora file.</translation>
    </message>
    <message>
        <source>     6.2° - No Tolvaren informe o nome do serviço, IP e Porta criado no arquivo tnsnames.ora.</source>
        <translation>     6.2° - In Tolvaren enter the service name, IP and Port created in the tnsnames.ora file.</translation>
    </message>
</context>
<context>
    <name>CouchConnection</name>
    <message>
        <source>Não foi possível ler as configurações de proxy da Base de Conhecimento: %1</source>
        <translation>The proxy settings of the Knowledge Base could not be read: %1</translation>
    </message>
    <message>
        <source>Atenção: o usuário e a senha do CouchDB serão enviados sem criptografia (http) ao servidor &quot;%1&quot;. Utilize https para protegê-los.</source>
        <translation>Attention: the CouchDB user and password will be sent unencrypted (http) to the server &quot;%1&quot;. Use https to protect them.</translation>
    </message>
    <message>
        <source>O servidor %1 não respondeu como um banco de dados CouchDB: %2</source>
        <translation>The server %1 did not answer as a CouchDB database: %2</translation>
    </message>
</context>
<context>
    <name>CreateTable</name>
    <message>
        <source>Ocorreu o Seguinte Erro ao Abrir SQL: %1
%2</source>
        <translation>The Following Error Occurred while Opening SQL: %1
%2</translation>
    </message>
</context>
<context>
    <name>DataDictionary</name>
    <message>
        <source>A tabela não tem campos no destino (ou não pôde ser lida): o dicionário de dados não foi sincronizado.</source>
        <translation>The table has no fields in the target (or could not be read): the data dictionary was not synchronized.</translation>
    </message>
</context>
<context>
    <name>FieldLinks</name>
    <message>
        <source>Campo Origem não encontrado.: %1 (Campo Destino.: %2)</source>
        <translation>Source Field not found.: %1 (Target Field.: %2)</translation>
    </message>
    <message>
        <source>Tamanho do Campo Destino.: %1(%2) menor que o Campo Origem.: %3(%4)</source>
        <translation>Size of Target Field.: %1(%2) smaller than Source Field.: %3(%4)</translation>
    </message>
    <message>
        <source>Campo Destino.: %1(%2) Campo Origem.: %3(%4)</source>
        <translation>Target Field.: %1(%2) Source Field.: %3(%4)</translation>
    </message>
    <message>
        <source>Campo Obrigatório.: %1. Verifique.</source>
        <translation>Required Field.: %1. Check.</translation>
    </message>
</context>
<context>
    <name>FieldTypes</name>
    <message>
        <source>Tipo de campo: [%1]. Não encontrado %2. </source>
        <translation>Field type: [%1]. Not found %2. </translation>
    </message>
    <message>
        <source>Tipo de campo [%1] não encontrado.</source>
        <translation>Field type [%1] not found.</translation>
    </message>
    <message>
        <source>Tipo de campo: [%1]. Não encontrado (GetFieldType). </source>
        <translation>Field type: [%1]. Not found (GetFieldType). </translation>
    </message>
</context>
<context>
    <name>FirebirdApiText</name>
    <message>
        <source>Biblioteca cliente do Firebird não encontrada (instale o pacote Debian libfbclient2): %1</source>
        <translation>Firebird client library not found (install the Debian package libfbclient2): %1</translation>
    </message>
    <message>
        <source>Biblioteca cliente do Firebird incompleta: %1</source>
        <translation>Incomplete Firebird client library: %1</translation>
    </message>
</context>
<context>
    <name>FirebirdClient</name>
    <message>
        <source>Conjunto de caracteres inválido: %1</source>
        <translation>Invalid character set: %1</translation>
    </message>
</context>
<context>
    <name>NetworkText</name>
    <message>
        <source>A conexão segura com %1 falhou: o certificado não foi aceito (%2).</source>
        <translation>The secure connection to %1 failed: the certificate was not accepted (%2).</translation>
    </message>
    <message>
        <source>A requisição a %1 falhou: %2</source>
        <translation>The request to %1 failed: %2</translation>
    </message>
    <message>
        <source>A requisição a %1 foi cancelada.</source>
        <translation>The request to %1 was cancelled.</translation>
    </message>
    <message>
        <source>O proxy não atendeu a requisição a %1.</source>
        <translation>The proxy did not serve the request to %1.</translation>
    </message>
    <message>
        <source>O proxy recusou o usuário ou a senha (%1).</source>
        <translation>The proxy refused the user or the password (%1).</translation>
    </message>
    <message>
        <source>O servidor %1 fechou a conexão antes de responder (%2).</source>
        <translation>The server %1 closed the connection before answering (%2).</translation>
    </message>
    <message>
        <source>O servidor %1 ficou %2 s sem responder (%3).</source>
        <translation>The server %1 did not answer for %2 s (%3).</translation>
    </message>
    <message>
        <source>O servidor %1 não foi encontrado (%2).</source>
        <translation>The server %1 was not found (%2).</translation>
    </message>
    <message>
        <source>O servidor %1 não respondeu a tempo (%2).</source>
        <translation>The server %1 did not answer in time (%2).</translation>
    </message>
    <message>
        <source>O servidor %1 recusou a conexão (%2).</source>
        <translation>The server %1 refused the connection (%2).</translation>
    </message>
    <message>
        <source>O servidor %1 recusou o usuário ou a senha (%2).</source>
        <translation>The server %1 refused the user or the password (%2).</translation>
    </message>
</context>
<context>
    <name>Permissions</name>
    <message>
        <source>Não foi possível iniciar a biblioteca de criptografia.</source>
        <translation>The cryptography library could not be started.</translation>
    </message>
    <message>
        <source>Memória insuficiente para proteger a senha.</source>
        <translation>Not enough memory to protect the password.</translation>
    </message>
</context>
<context>
    <name>ProjectArchive</name>
    <message>
        <source>Arquivo da tabela %1 inválido.</source>
        <translation>Invalid file of table %1.</translation>
    </message>
    <message>
        <source>Arquivo da tabela %1 inválido: %2</source>
        <translation>Invalid file of table %1: %2</translation>
    </message>
    <message>
        <source>Rotina disponível somente para versão do Firebird 2.1 ou Superior.</source>
        <translation>Routine available only for Firebird version 2.1 or Higher.</translation>
    </message>
    <message>
        <source>Erro ao tentar exportar tabela [%1]. %2</source>
        <translation>Error while trying to export table [%1]. %2</translation>
    </message>
    <message>
        <source>Erro ao Compactar: %1</source>
        <translation>Error while Compressing: %1</translation>
    </message>
    <message>
        <source>Erro ao Descompactar: o arquivo não contém um projeto (código %1).</source>
        <translation>Error while Decompressing: the file holds no project (code %1).</translation>
    </message>
    <message>
        <source>Erro ao Descompactar: o arquivo contém um caminho não permitido: %1</source>
        <translation>Error while Decompressing: the file holds a path that is not allowed: %1</translation>
    </message>
    <message>
        <source>Erro ao Descompactar: %1</source>
        <translation>Error while Decompressing: %1</translation>
    </message>
    <message>
        <source>Erro ao Descompactar: %1 passa de %2 MB descompactado; o arquivo não é um projeto exportado.</source>
        <translation>Error while Decompressing: %1 exceeds %2 MB decompressed; the file is not an exported project.</translation>
    </message>
    <message>
        <source>Processo Abortado: Tabela: %1 Campo desconhecido: %2</source>
        <translation>Process Aborted: Table: %1 Unknown field: %2</translation>
    </message>
    <message>
        <source>Processo Abortado: o arquivo não contém um projeto.</source>
        <translation>Process Aborted: the file holds no project.</translation>
    </message>
    <message>
        <source>sem novo código para %1</source>
        <translation>no new code for %1</translation>
    </message>
    <message>
        <source>referência %1 = %2 não encontrada no arquivo</source>
        <translation>reference %1 = %2 not found in the file</translation>
    </message>
    <message>
        <source>Processo Abortado: Tabela: %1 %2</source>
        <translation>Process Aborted: Table: %1 %2</translation>
    </message>
    <message>
        <source>%1 ao gravar %2</source>
        <translation>%1 while writing %2</translation>
    </message>
    <message>
        <source>código %1 ao gravar %2</source>
        <translation>code %1 while writing %2</translation>
    </message>
</context>
<context>
    <name>ProjectFolders</name>
    <message>
        <source>Não foi possível obter um novo código de %1.</source>
        <translation>A new code could not be obtained from %1.</translation>
    </message>
    <message>
        <source>Atenção não será possivel Remover a pasta pois existem Projetos Vinculadas a mesma.</source>
        <translation>Attention the folder cannot be Removed because there are Projects Linked to it.</translation>
    </message>
    <message>
        <source>Atenção não será possivel Remover a pasta pois existem SubPastas Vinculadas verifique.</source>
        <translation>Attention the folder cannot be Removed because there are Linked SubFolders, check.</translation>
    </message>
    <message>
        <source>Atenção não é possivel excluir a Conversão selecionada, pois há documentação lançada.
Verifique.</source>
        <translation>Attention the selected Conversion cannot be deleted, because it has documentation.
Check.</translation>
    </message>
    <message>
        <source>Atenção não é possivel excluir a Conversão selecionada, pois há Agendamento lançado.
Verifique.</source>
        <translation>Attention the selected Conversion cannot be deleted, because it has a Schedule.
Check.</translation>
    </message>
</context>
<context>
    <name>ProjectTableRules</name>
    <message>
        <source>Atenção Tabela Não pode ser marcada como finalizada pois não existe Tabela/SQL de Origem Informado.</source>
        <translation>Attention The Table Cannot be marked as finished because no Source Table/SQL was entered.</translation>
    </message>
    <message>
        <source>Atenção tabela não pode ser marcada como finalizada pois não existe nenhum campo mapeado.</source>
        <translation>Attention the table cannot be marked as finished because no field is mapped.</translation>
    </message>
    <message>
        <source>Atenção não existe arquivo vinculado a um do(s) depara(s). Deseja marcar a tabela como &quot;Finalizada&quot; assim mesmo?</source>
        <translation>Attention there is no file linked to one of the From/To(s). Do you want to mark the table as &quot;Finished&quot; anyway?</translation>
    </message>
    <message>
        <source>Atenção tabela não pode ser marcada como finalizada pois não existe chave primária ou não foi informado nenhuma condição na coluna [Codição Update].</source>
        <translation>Attention the table cannot be marked as finished because there is no primary key and no condition was entered in the [Update Condition] column.</translation>
    </message>
    <message>
        <source>Atenção tabela não pode ser marcada como finalizada pois não existe chave primária na tabela selecionada para ser gerado o Script de Insert or Update .</source>
        <translation>Attention the table cannot be marked as finished because the selected table has no primary key to generate the Insert or Update Script.</translation>
    </message>
    <message>
        <source>Atenção tabela não pode ser marcada como finalizada pois não foi definido nenhum campo &quot;Mach&quot; para ser gerado o Script de Insert or Update. &quot;Chave primária não é considerada nesta checagem.&quot;</source>
        <translation>Attention the table cannot be marked as finished because no &quot;Mach&quot; field was defined to generate the Insert or Update Script. &quot;The primary key is not considered in this check.&quot;</translation>
    </message>
    <message>
        <source>Atenção tabela não pode ser marcada como finalizada pois não existe chave primária na tabela selecionada para ser gerado o Script de Insert or Replace .</source>
        <translation>Attention the table cannot be marked as finished because the selected table has no primary key to generate the Insert or Replace Script.</translation>
    </message>
    <message>
        <source>Atenção: A Tabela não pode ser marcada como finalizada pois não existe  expressão &quot;_REV&quot; na tabela selecionada para ser atualizado o JSON. Verifique.</source>
        <translation>Attention: The Table cannot be marked as finished because the selected table has no &quot;_REV&quot; expression to update the JSON. Check.</translation>
    </message>
    <message>
        <source>Atenção tabela não pode ser marcada como finalizada pois não existe nenhum campo marcado a coluna &quot;Mach&quot; para ser gerado o Script de Insert or Update .</source>
        <translation>Attention the table cannot be marked as finished because no field has the &quot;Mach&quot; column ticked to generate the Insert or Update Script.</translation>
    </message>
    <message>
        <source>Atenção o campo do tipo BLOG não possui suporte para versão %1 do Postgres, para ser realizado o script de INSERT OR UPDATE. Versão compatível somente para versão &gt;= 9.5. Verifique.</source>
        <translation>Attention the BLOB field type is not supported by Postgres version %1 for the INSERT OR UPDATE script. Supported only by version &gt;= 9.5. Check.</translation>
    </message>
</context>
<context>
    <name>QueryPreviewText</name>
    <message>
        <source>Não há SQL a ser executado.</source>
        <translation>There is no SQL to be executed.</translation>
    </message>
    <message>
        <source>O texto contém %1 instruções SQL e aqui se executa uma por vez: nada foi enviado ao servidor. Para executar várias instruções use Executar Scripts.</source>
        <translation>The text holds %1 SQL statements and this window runs one at a time: nothing was sent to the server. To run several statements use Run Scripts.</translation>
    </message>
    <message>
        <source>Instrução executada com sucesso. Registros afetados: %1.</source>
        <translation>Statement executed successfully. Rows affected: %1.</translation>
    </message>
</context>
<context>
    <name>QueryRunner</name>
    <message>
        <source>Conexão não informada ou fechada.</source>
        <translation>Connection not given or closed.</translation>
    </message>
</context>
<context>
    <name>RepositoryCreation</name>
    <message>
        <source>Atenção a biblioteca cliente do Firebird (fbclient) não foi encontrada. Instale o pacote Debian libfbclient2.</source>
        <translation>Attention the Firebird client library (fbclient) was not found. Install the Debian package libfbclient2.</translation>
    </message>
    <message>
        <source>%1 inválido: %2</source>
        <translation>Invalid %1: %2</translation>
    </message>
    <message>
        <source>Atenção Informe o Caminho da Base de Dados a Ser Criada.</source>
        <translation>Attention Enter the Path of the Database to Be Created.</translation>
    </message>
    <message>
        <source>Atenção Informe o Usuário da Base de Dados a Ser Criada.</source>
        <translation>Attention Enter the User of the Database to Be Created.</translation>
    </message>
    <message>
        <source>Atenção Informe a Senha da Base de Dados a Ser Criada.</source>
        <translation>Attention Enter the Password of the Database to Be Created.</translation>
    </message>
    <message>
        <source>Atenção Informe o PageSize da Base de Dados a Ser Criada.</source>
        <translation>Attention Enter the PageSize of the Database to Be Created.</translation>
    </message>
    <message>
        <source>Atenção Informe o CharSet da Base de Dados a Ser Criada.</source>
        <translation>Attention Enter the CharSet of the Database to Be Created.</translation>
    </message>
    <message>
        <source>Atenção Informe o Dialeto da Base de Dados a Ser Criada.</source>
        <translation>Attention Enter the Dialect of the Database to Be Created.</translation>
    </message>
    <message>
        <source>Base de Conhecimento Criada com Sucesso.</source>
        <translation>Knowledge Base Created Successfully.</translation>
    </message>
    <message>
        <source>Ocorreu o Seguinte erro ao Criar Base de conhecimento: %1
Possíveis Causa.
1 - Verifique se a DLL(fbcliente) é compativel com a Versão Instalada do Firebird.
2 - Verifique se a DLL(fbcliente) encontra-se disponível na System32 e/ou SysWOW64.
3 - Verifique na Firewall do Windows se a porta 3050 a mesma esta com permissão de acesso.
4 - Verifique se a versão do Firebird é igual ou superior a versão 2.0 
5 - Verifique se existe a instalação do Interbase caso exista deverá remove-la. 
6 - Verifique se a Base de Conhecimento já existe no caminho informado acima, 
      caso exista não será possivel recria-la.
7 - Verifique se existe duas instalação do Firebird na mesma estação caso exista
      deverá remover as duas instalar somente uma. 
8 - Verifique se iniciou o Tolvaren com a opção de &quot;Executar Como Administrador&quot; Caso 
      esteja habilitado as configurações de controle de usuário.</source>
        <translation>The Following error Occurred while Creating the Knowledge Base: %1
Possible Causes.
1 - Check that the DLL(fbcliente) is compatible with the Installed Version of Firebird.
2 - Check that the DLL(fbcliente) is available in System32 and/or SysWOW64.
3 - Check in the Windows Firewall that port 3050 has access permission.
4 - Check that the Firebird version is 2.0 or higher 
5 - Check whether Interbase is installed; if so, remove it. 
6 - Check whether the Knowledge Base already exists at the path entered above, 
      if it exists it cannot be created again.
7 - Check whether Firebird is installed twice on the same workstation; if so
      remove both and install only one. 
8 - Check that Tolvaren was started with the &quot;Run As Administrator&quot; option In case 
      user control settings are enabled.</translation>
    </message>
    <message>
        <source>Atenção Já Existe uma Base de dados no Caminho informado e não poderá ser substituída.
Remova a Base ou Selecione outro caminho.</source>
        <translation>Attention A Database Already Exists at the Path entered and cannot be replaced.
Remove the Database or Select another path.</translation>
    </message>
    <message>
        <source>Já existe uma Base de dados em %1.</source>
        <translation>A database already exists at %1.</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1: %2</source>
        <translation>Could not write %1: %2</translation>
    </message>
    <message>
        <source>a atualização da nova base foi interrompida.</source>
        <translation>the update of the new database was interrupted.</translation>
    </message>
    <message>
        <source>a nova base ficou incompleta.</source>
        <translation>the new database was left incomplete.</translation>
    </message>
    <message>
        <source>a versão %1 falhou: %2</source>
        <translation>version %1 failed: %2</translation>
    </message>
</context>
<context>
    <name>RepositoryHealth</name>
    <message>
        <source>Não foi possível verificar a Base de Conhecimento: %1</source>
        <translation>The Knowledge Base could not be checked: %1</translation>
    </message>
    <message>
        <source>Atenção A Base de Conhecimento está incompleta: as versões abaixo estão registradas, mas o que elas criam não existe.
%1
Deseja executar essas versões novamente agora? Para restaurar uma cópia de segurança antes, responda Não; depois use &quot;Reprocessar Versão&quot; na janela Versões.</source>
        <translation>Attention The Knowledge Base is incomplete: the versions below are recorded, but what they create does not exist.
%1
Do you want to run these versions again now? To restore a backup first, answer No; then use &quot;Reprocess Version&quot; in the Versions window.</translation>
    </message>
    <message>
        <source>Atenção A Base de Conhecimento está incompleta: as versões abaixo estão registradas, mas o que elas criam não existe.
%1
Restaure uma cópia de segurança ou, no Tolvaren, use &quot;Reprocessar Versão&quot; na janela Versões para cada uma delas e conecte a base novamente.</source>
        <translation>Attention The Knowledge Base is incomplete: the versions below are recorded, but what they create does not exist.
%1
Restore a backup or, in Tolvaren, use &quot;Reprocess Version&quot; in the Versions window for each of them and connect the database again.</translation>
    </message>
    <message>
        <source>%1 - %2 (%3, registrada com erro)</source>
        <translation>%1 - %2 (%3, recorded as failed)</translation>
    </message>
    <message>
        <source>Atenção A Base de Conhecimento está danificada: o Firebird não consegue usar as tabelas abaixo (a definição delas ficou incompleta, provavelmente por uma atualização interrompida).
%1
</source>
        <translation>Attention The Knowledge Base is damaged: Firebird cannot use the tables below (their definition was left incomplete, probably by an interrupted update).
%1
</translation>
    </message>
    <message>
        <source>Base de Conhecimento reparada. A base danificada foi mantida em %1.</source>
        <translation>Knowledge Base repaired. The damaged database was kept at %1.</translation>
    </message>
    <message>
        <source>Deseja repará-la agora? O Tolvaren fará uma cópia de segurança da base e a restaurará num arquivo novo, que tomará o lugar dela; o arquivo danificado será mantido ao lado. Feche antes o Tolvaren nas outras estações e o serviço. Respondendo Não, a conexão é cancelada.</source>
        <translation>Do you want to repair it now? Tolvaren will make a backup of the database and restore it into a new file, which will take its place; the damaged file will be kept beside it. First close Tolvaren on the other stations and the service. Answering No cancels the connection.</translation>
    </message>
    <message>
        <source>Não foi possível reparar a Base de Conhecimento: %1</source>
        <translation>The Knowledge Base could not be repaired: %1</translation>
    </message>
    <message>
        <source>Restaure a última cópia de segurança da Base de Conhecimento (gbak -c) ou selecione outra base. A conexão foi cancelada para não danificar mais a base.</source>
        <translation>Restore the latest backup of the Knowledge Base (gbak -c) or select another database. The connection was cancelled so as not to damage the database further.</translation>
    </message>
</context>
<context>
    <name>RepositoryRepair</name>
    <message>
        <source>A Base de Conhecimento %1 está em uso em outra estação ou pelo serviço. Feche-os e tente novamente.</source>
        <translation>The Knowledge Base %1 is in use on another station or by the service. Close them and try again.</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1.</source>
        <translation>Could not write %1.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o gbak: %1</source>
        <translation>Could not start gbak: %1</translation>
    </message>
    <message>
        <source>Não foi possível renomear %1 para %2.</source>
        <translation>Could not rename %1 to %2.</translation>
    </message>
    <message>
        <source>O gbak falhou: %1</source>
        <translation>gbak failed: %1</translation>
    </message>
    <message>
        <source>O gbak não terminou em %1 minutos.</source>
        <translation>gbak did not finish in %1 minutes.</translation>
    </message>
    <message>
        <source>O programa gbak do Firebird não foi encontrado. Instale o pacote Debian firebird3.0-utils.</source>
        <translation>Firebird&apos;s gbak program was not found. Install the Debian package firebird3.0-utils.</translation>
    </message>
    <message>
        <source>Somente uma Base de Conhecimento local pode ser reparada pelo Tolvaren.</source>
        <translation>Only a local Knowledge Base can be repaired by Tolvaren.</translation>
    </message>
</context>
<context>
    <name>RepositoryRows</name>
    <message>
        <source>Conexão com a Base de Conhecimento não está aberta.</source>
        <translation>The connection to the Knowledge Base is not open.</translation>
    </message>
    <message>
        <source>Gatilhos Ativados com Sucesso.</source>
        <translation>Triggers Activated Successfully.</translation>
    </message>
    <message>
        <source>Gatilhos Inativados com Sucesso.</source>
        <translation>Triggers Deactivated Successfully.</translation>
    </message>
</context>
<context>
    <name>RepositoryUpgrade</name>
    <message>
        <source>Checando Versão: %1 - %2</source>
        <translation>Checking Version: %1 - %2</translation>
    </message>
    <message>
        <source>Atualizando Versão: %1</source>
        <translation>Updating Version: %1</translation>
    </message>
    <message>
        <source>Aguarde Atualizando Versão: %1</source>
        <translation>Please Wait Updating Version: %1</translation>
    </message>
    <message>
        <source>Deseja Realmente Reprocessar Versão Selecionada?</source>
        <translation>Do you Really Want to Reprocess the Selected Version?</translation>
    </message>
    <message>
        <source>Versão Removida Com Sucesso. Para reprocessar a Versão excluída, feche o Sistema e Abra-o Novamente.</source>
        <translation>Version Removed Successfully. To reprocess the deleted Version, close the System and Open it Again.</translation>
    </message>
    <message>
        <source>Deseja Realmente Marcar a Versão Selecionada como Executada?</source>
        <translation>Do you Really Want to Mark the Selected Version as Executed?</translation>
    </message>
    <message>
        <source>Processo Efetuado com Sucesso.</source>
        <translation>Process Completed Successfully.</translation>
    </message>
    <message>
        <source>Aguarde: outra estação está atualizando a Base de Conhecimento...</source>
        <translation>Please wait: another station is updating the Knowledge Base...</translation>
    </message>
</context>
<context>
    <name>RepositoryUpgradeLock</name>
    <message>
        <source>Outra estação está atualizando a Base de Conhecimento há mais de %1 minutos. Conecte novamente mais tarde.</source>
        <translation>Another station has been updating the Knowledge Base for more than %1 minutes. Connect again later.</translation>
    </message>
</context>
<context>
    <name>ScriptRunnerText</name>
    <message>
        <source>Confirma Transação?</source>
        <translation>Confirm Transaction?</translation>
    </message>
    <message>
        <source>Transação Confirmada.</source>
        <translation>Transaction Committed.</translation>
    </message>
    <message>
        <source>Transação Abortada.</source>
        <translation>Transaction Rolled Back.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Erro ao gravar a configuração %1: %2</source>
        <translation>Error saving the setting %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo de configurações %1: %2</source>
        <translation>The settings file %1 could not be read: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>The file %1 could not be written: %2</translation>
    </message>
    <message>
        <source>Sem permissão para ler o arquivo de chave %1: ele deve pertencer ao grupo da conta do serviço (chgrp &lt;grupo&gt; %1; chmod 0640 %1).</source>
        <translation>No permission to read the key file %1: it must belong to the group of the service account (chgrp &lt;group&gt; %1; chmod 0640 %1).</translation>
    </message>
    <message>
        <source>Não foi possível abrir o arquivo de chave %1: %2</source>
        <translation>The key file %1 could not be opened: %2</translation>
    </message>
    <message>
        <source>O arquivo de chave %1 pode ser acessado ou alterado por outros usuários e foi recusado. Corrija com: chmod g-wx,o-rwx %1</source>
        <translation>The key file %1 can be accessed or changed by other users and was refused. Fix it with: chmod g-wx,o-rwx %1</translation>
    </message>
    <message>
        <source>Arquivo de chave inválido: %1</source>
        <translation>Invalid key file: %1</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo de chave %1</source>
        <translation>The key file %1 could not be created</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo de chave %1</source>
        <translation>The key file %1 could not be written</translation>
    </message>
    <message>
        <source>Falha ao iniciar a biblioteca de criptografia.</source>
        <translation>Failed to start the cryptography library.</translation>
    </message>
    <message>
        <source>Não foi possível decifrar um valor protegido das configurações (gravado com outra chave?).</source>
        <translation>A protected value of the settings could not be decrypted (saved with another key?).</translation>
    </message>
    <message>
        <source>Não foi possível decifrar a configuração &quot;%1&quot; (gravada com outra chave?).</source>
        <translation>The setting &quot;%1&quot; could not be decrypted (saved with another key?).</translation>
    </message>
    <message>
        <source>O arquivo de configurações %1 pode ser lido por outros usuários e não foi possível restringi-lo: %2. Corrija com: chmod 0600 %1</source>
        <translation>The settings file %1 can be read by other users and could not be restricted: %2. Fix it with: chmod 0600 %1</translation>
    </message>
    <message>
        <source>O arquivo de configurações %1 podia ser lido por outros usuários e, por guardar senhas, passou a ser acessível só pelo dono (modo 0600).</source>
        <translation>The settings file %1 could be read by other users and, since it holds passwords, is now accessible to its owner only (mode 0600).</translation>
    </message>
</context>
<context>
    <name>SqlScript</name>
    <message>
        <source>Ocorreu o Seguinte erro ao Processar Script:</source>
        <translation>The Following error Occurred while Processing the Script:</translation>
    </message>
    <message>
        <source>Operação Cancelada.</source>
        <translation>Operation Cancelled.</translation>
    </message>
    <message>
        <source>Erro ao Iniciar Transação: Erro(%1)</source>
        <translation>Error Starting Transaction: Error(%1)</translation>
    </message>
    <message>
        <source>Atenção: o que o script fez até o comando da linha %1 já estava confirmado (%2) e não foi desfeito.</source>
        <translation>Attention: what the script did up to the command on line %1 had already been committed (%2) and was not undone.</translation>
    </message>
    <message>
        <source>pelo COMMIT do próprio script</source>
        <translation>by the script&apos;s own COMMIT</translation>
    </message>
    <message>
        <source>o Firebird só enxerga objetos novos depois de confirmados</source>
        <translation>Firebird sees new objects only once they are committed</translation>
    </message>
    <message>
        <source>o MySQL confirma sozinho os comandos de estrutura (DDL)</source>
        <translation>MySQL commits structure commands (DDL) by itself</translation>
    </message>
    <message>
        <source>o MySQL confirma cada comando entre LOCK TABLES e UNLOCK TABLES</source>
        <translation>MySQL commits each command between LOCK TABLES and UNLOCK TABLES</translation>
    </message>
    <message>
        <source>Confirma Transação?</source>
        <translation>Commit Transaction?</translation>
    </message>
    <message>
        <source>Transação Confirmada.</source>
        <translation>Transaction Committed.</translation>
    </message>
    <message>
        <source>Transação Abortada.</source>
        <translation>Transaction Aborted.</translation>
    </message>
</context>
<context>
    <name>SqlTableDefinitions</name>
    <message>
        <source>Nome Tabela Inválida. Não pode conter espaços.</source>
        <translation>Invalid Table Name. It cannot contain spaces.</translation>
    </message>
    <message>
        <source>Atenção Nome Tabela Inválida. Não é Permitido Acentuação ou Caracter especial.</source>
        <translation>Attention Invalid Table Name. Accents or Special characters are Not Allowed.</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>a cota de disco do usuário acabou</source>
        <translation>the user&apos;s disk quota is used up</translation>
    </message>
    <message>
        <source>a pasta não existe</source>
        <translation>the folder does not exist</translation>
    </message>
    <message>
        <source>erro %1 do sistema (%2)</source>
        <translation>system error %1 (%2)</translation>
    </message>
    <message>
        <source>erro de leitura ou gravação no disco</source>
        <translation>disk read or write error</translation>
    </message>
    <message>
        <source>não há espaço livre no disco</source>
        <translation>there is no free space on the disk</translation>
    </message>
    <message>
        <source>não há permissão de gravação</source>
        <translation>there is no permission to write</translation>
    </message>
    <message>
        <source>o arquivo passa do tamanho que o disco aceita</source>
        <translation>the file exceeds the size the disk accepts</translation>
    </message>
    <message>
        <source>o caminho é uma pasta</source>
        <translation>the path is a folder</translation>
    </message>
    <message>
        <source>o disco é somente leitura</source>
        <translation>the disk is read-only</translation>
    </message>
    <message>
        <source>o nome do arquivo é longo demais</source>
        <translation>the file name is too long</translation>
    </message>
    <message>
        <source>parte do caminho não é uma pasta</source>
        <translation>part of the path is not a folder</translation>
    </message>
</context>
<context>
    <name>TableList</name>
    <message>
        <source>Nenhuma conexão CouchDB foi informada.</source>
        <translation>No CouchDB connection was given.</translation>
    </message>
    <message>
        <source>Nenhuma conexão foi informada para %1.</source>
        <translation>No connection was given for %1.</translation>
    </message>
</context>
<context>
    <name>TableMetadata</name>
    <message>
        <source>Não há SQL a ser executado.</source>
        <translation>There is no SQL to be executed.</translation>
    </message>
</context>
<context>
    <name>TextUtils</name>
    <message>
        <source>Erro ao parsear o JSON de resposta.</source>
        <translation>Error parsing the response JSON.</translation>
    </message>
    <message>
        <source>Campo &quot;result&quot; não encontrado no JSON.</source>
        <translation>Field &quot;result&quot; not found in the JSON.</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo %1: %2</source>
        <translation>The file %1 could not be read: %2</translation>
    </message>
    <message>
        <source>Erro ao formatar SQL: %1</source>
        <translation>Error formatting SQL: %1</translation>
    </message>
</context>
</TS>
