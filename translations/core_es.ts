<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es_ES" sourcelanguage="pt_BR">
<context>
    <name>ClientLibraries</name>
    <message>
        <source>Atenção não foi encontrado a (libfbclient.so.2) em: (%1). Por favor instale o pacote Debian (libfbclient2) com o comando &quot;apt-get install libfbclient2&quot;. Após instalar feche o Tolvaren e inicie novamente.</source>
        <translation>Atención no se encontró (libfbclient.so.2) en: (%1). Por favor instale el paquete Debian (libfbclient2) con el comando &quot;apt-get install libfbclient2&quot;. Después de instalar cierre Tolvaren e inícielo de nuevo.</translation>
    </message>
</context>
<context>
    <name>ColumnDefinitions</name>
    <message>
        <source>Tipo de campo: [%1]. Não encontrado (GetFieldsTipoCampoSQL). </source>
        <translation>Tipo de campo: [%1]. No encontrado (GetFieldsTipoCampoSQL). </translation>
    </message>
</context>
<context>
    <name>ConnectionDescriptionText</name>
    <message>
        <source>Conjunto de caracteres inválido: &quot;%1&quot;.</source>
        <translation>Conjunto de caracteres no válido: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>Nome de fonte de dados ODBC inválido: &quot;%1&quot;.</source>
        <translation>Nombre de fuente de datos ODBC no válido: &quot;%1&quot;.</translation>
    </message>
    <message>
        <source>O modo de autenticação &quot;%1&quot; do Oracle não é suportado pelo driver ODBC.</source>
        <translation>El modo de autenticación &quot;%1&quot; de Oracle no es compatible con el driver ODBC.</translation>
    </message>
    <message>
        <source>A segurança de grupo de trabalho (arquivo de sistema) só se aplica a bancos MDB: desmarque a opção para abrir um banco ACCDB.</source>
        <translation>La seguridad de grupo de trabajo (archivo de sistema) solo se aplica a bases MDB: desmarque la opción para abrir una base ACCDB.</translation>
    </message>
</context>
<context>
    <name>ConnectionFactory</name>
    <message>
        <source>Nenhuma conexão XML foi informada.</source>
        <translation>No se informó ninguna conexión XML.</translation>
    </message>
    <message>
        <source>Nenhuma conexão CouchDB foi informada.</source>
        <translation>No se informó ninguna conexión CouchDB.</translation>
    </message>
    <message>
        <source>O arquivo SQLite &quot;%1&quot; não existe.</source>
        <translation>El archivo SQLite &quot;%1&quot; no existe.</translation>
    </message>
    <message>
        <source>A pasta &quot;%1&quot; não existe.</source>
        <translation>La carpeta &quot;%1&quot; no existe.</translation>
    </message>
    <message>
        <source>Esta conexão não é aberta por um driver de banco de dados.</source>
        <translation>Esta conexión no se abre con un driver de base de datos.</translation>
    </message>
    <message>
        <source>Nenhuma conexão foi informada para %1.</source>
        <translation>No se informó ninguna conexión para %1.</translation>
    </message>
    <message>
        <source>A conexão %1 já está aberta.</source>
        <translation>La conexión %1 ya está abierta.</translation>
    </message>
</context>
<context>
    <name>ConnectionFailure</name>
    <message>
        <source>1 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos.</source>
        <translation>1 - Compruebe que el Usuario y la Contraseña de la Base de Datos sean Correctos.</translation>
    </message>
    <message>
        <source>2 - Verifique o Caminho da Base de Dados.</source>
        <translation>2 - Compruebe la Ruta de la Base de Datos.</translation>
    </message>
    <message>
        <source>3 - Verifique se a biblioteca cliente (libfbclient.so.2) é compativel com a Versão Instalada do Firebird.</source>
        <translation>3 - Compruebe que la biblioteca cliente (libfbclient.so.2) sea compatible con la Versión Instalada de Firebird.</translation>
    </message>
    <message>
        <source>4 - Verifique se a biblioteca cliente (libfbclient.so.2) encontra-se instalada (pacote Debian libfbclient2).</source>
        <translation>4 - Compruebe que la biblioteca cliente (libfbclient.so.2) esté instalada (paquete Debian libfbclient2).</translation>
    </message>
    <message>
        <source>6 - Verifique no firewall do servidor se a porta 3050 esta com permissão.</source>
        <translation>6 - Compruebe que el puerto 3050 esté permitido en el firewall del servidor.</translation>
    </message>
    <message>
        <source>Atenção Ocorreu o Seguinte Erro ao Conectar Base de Dados </source>
        <translation>Atención Se Produjo el Siguiente Error al Conectar la Base de Datos </translation>
    </message>
    <message>
        <source>Atenção Ocorreu o Seguinte exceção ao Conectar Base de Dados </source>
        <translation>Atención Se Produjo la Siguiente excepción al Conectar la Base de Datos </translation>
    </message>
    <message>
        <source>Atenção Ocorreu o Seguinte exceção ao Conectar Serviço </source>
        <translation>Atención Se Produjo la Siguiente excepción al Conectar el Servicio </translation>
    </message>
    <message>
        <source>Atenção Ocorreu o Seguinte Erro ao Conectar caminho </source>
        <translation>Atención Se Produjo el Siguiente Error al Conectar la ruta </translation>
    </message>
    <message>
        <source>Atenção Ocorreu o Seguinte Erro ao Conectar DataBase </source>
        <translation>Atención Se Produjo el Siguiente Error al Conectar la DataBase </translation>
    </message>
    <message>
        <source>2 - Verifique a Base de Dados Informada.</source>
        <translation>2 - Compruebe la Base de Datos informada.</translation>
    </message>
    <message>
        <source>3 - Verifique se SQL Server o mesmo não existe instacia Exemplo: localhost/SQLExpress.</source>
        <translation>3 - Compruebe si el SQL Server tiene una instancia, por ejemplo: localhost/SQLExpress.</translation>
    </message>
    <message>
        <source>4 - Verifique em [SQL Server Configuration Manager] se os Protocolos TCP/IP Estão Habilitados.</source>
        <translation>4 - Compruebe en [SQL Server Configuration Manager] que los Protocolos TCP/IP estén Habilitados.</translation>
    </message>
    <message>
        <source>5 - Faz necessário a Instalação do driver ODBC [FreeTDS] (pacote Debian tdsodbc) na estação que será feito a conexão. </source>
        <translation>5 - Es necesario instalar el driver ODBC [FreeTDS] (paquete Debian tdsodbc) en la estación que realizará la conexión. </translation>
    </message>
    <message>
        <source>6 - Verifique no firewall se o mesmo esta bloqueando o Acesso ao SQL Server.</source>
        <translation>6 - Compruebe si el firewall está bloqueando el Acceso a SQL Server.</translation>
    </message>
    <message>
        <source>7 - Recomenda-se utilizar a forma de autenticação por [SQL Server Autentication] para que o ServiceTolvaren conecte corretamente.</source>
        <translation>7 - Se recomienda utilizar la autenticación [SQL Server Authentication] para que el ServiceTolvaren se conecte correctamente.</translation>
    </message>
    <message>
        <source>3 - Verifique se a biblioteca cliente (libfbclient.so.2) é compativel com a Versão Instalada do Interbase.</source>
        <translation>3 - Compruebe que la biblioteca cliente (libfbclient.so.2) sea compatible con la Versión Instalada de Interbase.</translation>
    </message>
    <message>
        <source>1 - Verifique o Caminho do Arquivo Selecionado.</source>
        <translation>1 - Compruebe la Ruta del Archivo Seleccionado.</translation>
    </message>
    <message>
        <source>2 - Caso Retorne o erro de biblioteca não encontrada. Faz-se necessário a instalação do pacote Debian [libquazip1-qt6-1]</source>
        <translation>2 - Si se devuelve el error de biblioteca no encontrada, es necesario instalar el paquete Debian [libquazip1-qt6-1]</translation>
    </message>
    <message>
        <source>1 - Verifique o Caminho do Banco de dados.</source>
        <translation>1 - Compruebe la Ruta de la Base de datos.</translation>
    </message>
    <message>
        <source>2 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos.</source>
        <translation>2 - Compruebe que el Usuario y la Contraseña de la Base de Datos sean Correctos.</translation>
    </message>
    <message>
        <source>3 - Verifique as informações registradas no ODBC (odbc.ini e odbcinst.ini do unixODBC). </source>
        <translation>3 - Compruebe la información registrada en ODBC (odbc.ini y odbcinst.ini de unixODBC). </translation>
    </message>
    <message>
        <source>1 - Verifique se o Servidor Adaptive Server Anywhere Network Server Esta Iniciado.</source>
        <translation>1 - Compruebe que el Servidor Adaptive Server Anywhere Network Server esté Iniciado.</translation>
    </message>
    <message>
        <source>3 - Verifique o Nome do Servidor se o mesmo iniciado no Anywhere.</source>
        <translation>3 - Compruebe el Nombre del Servidor con el que se inició en Anywhere.</translation>
    </message>
    <message>
        <source>4 - Verifique o Nome da Banco de dados.</source>
        <translation>4 - Compruebe el Nombre de la Base de datos.</translation>
    </message>
    <message>
        <source>5 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos.</source>
        <translation>5 - Compruebe que el Usuario y la Contraseña de la Base de Datos sean Correctos.</translation>
    </message>
    <message>
        <source>6 - Verifique se a Versão do SyBase instalada é a 9. </source>
        <translation>6 - Compruebe que la Versión de SyBase instalada sea la 9. </translation>
    </message>
    <message>
        <source>1 - Verifique se o Servidor Esta Iniciado.</source>
        <translation>1 - Compruebe que el Servidor esté Iniciado.</translation>
    </message>
    <message>
        <source>2 - Verifique o Nome do Servidor.</source>
        <translation>2 - Compruebe el Nombre del Servidor.</translation>
    </message>
    <message>
        <source>3 - Verifique o Nome do Banco de dados.</source>
        <translation>3 - Compruebe el Nombre de la Base de datos.</translation>
    </message>
    <message>
        <source>4 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos.</source>
        <translation>4 - Compruebe que el Usuario y la Contraseña de la Base de Datos sean Correctos.</translation>
    </message>
    <message>
        <source>5 - Verifique no firewall se o mesmo esta bloqueando o Acesso a Porta do MySQL.</source>
        <translation>5 - Compruebe si el firewall está bloqueando el Acceso al Puerto de MySQL.</translation>
    </message>
    <message>
        <source>1 - Verifique o Nome do Servidor.</source>
        <translation>1 - Compruebe el Nombre del Servidor.</translation>
    </message>
    <message>
        <source>2 - Verifique o Nome do Banco de dados.</source>
        <translation>2 - Compruebe el Nombre de la Base de datos.</translation>
    </message>
    <message>
        <source>3 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos.</source>
        <translation>3 - Compruebe que el Usuario y la Contraseña de la Base de Datos sean Correctos.</translation>
    </message>
    <message>
        <source>4 - Verifique no firewall se o mesmo esta bloqueando o Acesso a Porta do PostgreSQL.</source>
        <translation>4 - Compruebe si el firewall está bloqueando el Acceso al Puerto de PostgreSQL.</translation>
    </message>
    <message>
        <source>6 - Caso retorne erro de Acesso a biblioteca libpq. Deverá instalar o pacote Debian [libpq5]. </source>
        <translation>6 - Si se devuelve un error de acceso a la biblioteca libpq, deberá instalar el paquete Debian [libpq5]. </translation>
    </message>
    <message>
        <source>1 - Verifique o Nome do Serviço.</source>
        <translation>1 - Compruebe el Nombre del Servicio.</translation>
    </message>
    <message>
        <source>2 - Verifique o IP e Porta Informados se os mesmos estão corretos.</source>
        <translation>2 - Compruebe que la IP y el Puerto informados sean correctos.</translation>
    </message>
    <message>
        <source>4 - Verifique no firewall se o mesmo esta bloqueando o Acesso a Porta do Oracle.</source>
        <translation>4 - Compruebe si el firewall está bloqueando el Acceso al Puerto de Oracle.</translation>
    </message>
    <message>
        <source>1 - Verifique o Caminho do Banco de dados se estão corretos.</source>
        <translation>1 - Compruebe que la Ruta de la Base de datos sea correcta.</translation>
    </message>
    <message>
        <source>2 - Verifique se o banco de dados possui Senha e se estão Corretos.</source>
        <translation>2 - Compruebe si la base de datos tiene Contraseña y que sea Correcta.</translation>
    </message>
    <message>
        <source>3 - Verifique se o pacote Debian &quot;libqt6sql6-sqlite&quot; esta instalado.</source>
        <translation>3 - Compruebe que el paquete Debian &quot;libqt6sql6-sqlite&quot; esté instalado.</translation>
    </message>
    <message>
        <source>1 - Verifique o Caminho Selecionado.</source>
        <translation>1 - Compruebe la Ruta Seleccionada.</translation>
    </message>
    <message>
        <source>1 - Verifique o Caminho informado.</source>
        <translation>1 - Compruebe la Ruta informada.</translation>
    </message>
    <message>
        <source>2 - Caso esteja utilizando Proxy. Vá em Ferramentas/Opções/Proxy e realize as configurações.</source>
        <translation>2 - Si utiliza un Proxy, vaya a Herramientas/Opciones/Proxy y realice la configuración.</translation>
    </message>
    <message>
        <source>3 - Verifique se está instalado o driver ODBC do HFSQL, registrado no odbcinst.ini com o nome [HFSQL].</source>
        <translation>3 - Compruebe que esté instalado el driver ODBC de HFSQL, registrado en odbcinst.ini con el nombre [HFSQL].</translation>
    </message>
    <message>
        <source>3 - Verifique no firewall se o mesmo esta bloqueando o Acesso.</source>
        <translation>3 - Compruebe si el firewall está bloqueando el Acceso.</translation>
    </message>
    <message>
        <source>4 - Caso o Informix não esteja instalado na estação atual. Faz necessário a instalação do Client(Informix Client SDK) com o seu driver ODBC, registrado no odbcinst.ini com o nome [Informix]. </source>
        <translation>4 - Si Informix no está instalado en esta estación, es necesario instalar el Client (Informix Client SDK) con su driver ODBC, registrado en odbcinst.ini con el nombre [Informix]. </translation>
    </message>
    <message>
        <source>Possiveis Causa.</source>
        <translation>Posibles Causas.</translation>
    </message>
    <message>
        <source>Atenção Driver Adicional de Conexão com %1 não encontrado. Faz necessário a instalação do pacote Debian &quot;%2&quot; (apt-get install %2).</source>
        <translation>Atención Driver Adicional de Conexión con %1 no encontrado. Es necesario instalar el paquete Debian &quot;%2&quot; (apt-get install %2).</translation>
    </message>
    <message>
        <source>Após Instalar tente realizar a conexão novamente.</source>
        <translation>Después de Instalar, intente conectarse de nuevo.</translation>
    </message>
    <message>
        <source>5 - Para bases sem servidor (caminho sem Host) verifique se o pacote Debian firebird3.0-server-core</source>
        <translation>5 - Para bases sin servidor (ruta sin Host) compruebe que el paquete Debian firebird3.0-server-core</translation>
    </message>
    <message>
        <source>      esta instalado; ele contém o motor embarcado do Firebird.</source>
        <translation>      esté instalado; contiene el motor embebido de Firebird.</translation>
    </message>
    <message>
        <source>7 - Caso retorne o seguinte erro: Error while trying to open file.</source>
        <translation>7 - Si se devuelve el siguiente error: Error while trying to open file.</translation>
    </message>
    <message>
        <source>      Verifique se o usuário que executa o Tolvaren tem permissão de leitura e escrita</source>
        <translation>      Compruebe que el usuario que ejecuta Tolvaren tenga permiso de lectura y escritura</translation>
    </message>
    <message>
        <source>       no arquivo da Base de Dados e na sua pasta. </source>
        <translation>       en el archivo de la Base de Datos y en su carpeta. </translation>
    </message>
    <message>
        <source>3 - Caso Retorne o erro de Driver não encontrado faz-se necessário a instalação do [MDBTools]</source>
        <translation>3 - Si se devuelve el error de Driver no encontrado, es necesario instalar [MDBTools]</translation>
    </message>
    <message>
        <source>      Deverá instalar o pacote Debian [odbc-mdbtools] na estação que será feito a conexão.</source>
        <translation>      Deberá instalar el paquete Debian [odbc-mdbtools] en la estación que realizará la conexión.</translation>
    </message>
    <message>
        <source>4 - Verifique se sua fonte de dados esta registrada na opção de [DSN de Sistema] (/etc/odbc.ini).</source>
        <translation>4 - Compruebe que su fuente de datos esté registrada en la opción [DSN de Sistema] (/etc/odbc.ini).</translation>
    </message>
    <message>
        <source>    O [TolvarenService] irá validar conexões de ODBC registras na opção de [DSN de Sistema]. </source>
        <translation>    El [TolvarenService] validará las conexiones ODBC registradas en la opción [DSN de Sistema]. </translation>
    </message>
    <message>
        <source>6 - Caso retorne erro de Permissão, você deverá liberar o acesso ao IP de origem da Conexão para um usuário próprio </source>
        <translation>6 - Si se devuelve un error de Permiso, deberá permitir el acceso a la IP de origen de la Conexión para un usuario propio </translation>
    </message>
    <message>
        <source>     com os privilégios que o Tolvaren necessita, Ex.: GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, ALTER, DROP, INDEX ON banco.* TO &apos;usuario&apos;@&apos;IP DE ORIGEM&apos; </source>
        <translation>     con los privilegios que Tolvaren necesita, p. ej.: GRANT SELECT, INSERT, UPDATE, DELETE, CREATE, ALTER, DROP, INDEX ON base.* TO &apos;usuario&apos;@&apos;IP DE ORIGEN&apos; </translation>
    </message>
    <message>
        <source>5 - Caso retorne erro de Permissão(Acesso Externo), você deverá liberar o acesso no Arquivo </source>
        <translation>5 - Si se devuelve un error de Permiso (Acceso Externo), deberá permitir el acceso en el Archivo </translation>
    </message>
    <message>
        <source>     &quot;pg_hba.conf&quot; Localizado na pasta Data.</source>
        <translation>     &quot;pg_hba.conf&quot; Ubicado en la carpeta Data.</translation>
    </message>
    <message>
        <source>5° - Faz necessário instalar o Client(instantclient) com o seu driver ODBC, registrado no odbcinst.ini com o nome [Oracle].</source>
        <translation>5° - Es necesario instalar el Client (instantclient) con su driver ODBC, registrado en odbcinst.ini con el nombre [Oracle].</translation>
    </message>
    <message>
        <source>     5.1° - Deverá informar a pasta (instantclient) na variável LD_LIBRARY_PATH ou em /etc/ld.so.conf.d. </source>
        <translation>     5.1° - Deberá informar la carpeta (instantclient) en la variable LD_LIBRARY_PATH o en /etc/ld.so.conf.d. </translation>
    </message>
    <message>
        <source>6° - Caso utilize o nome do serviço do arquivo tnsnames.ora:</source>
        <translation>6° - Si utiliza el nombre del servicio del archivo tnsnames.ora:</translation>
    </message>
    <message>
        <source>     6.1° - Deverá criar a variável de ambiente TNS_ADMIN e informar a pasta do arquivo tnsnames.ora.</source>
        <translation>     6.1° - Deberá crear la variable de entorno TNS_ADMIN con la carpeta del archivo tnsnames.ora.</translation>
    </message>
    <message>
        <source>     6.2° - No Tolvaren informe o nome do serviço, IP e Porta criado no arquivo tnsnames.ora.</source>
        <translation>     6.2° - En Tolvaren informe el nombre del servicio, IP y Puerto creados en el archivo tnsnames.ora.</translation>
    </message>
</context>
<context>
    <name>CouchConnection</name>
    <message>
        <source>Não foi possível ler as configurações de proxy da Base de Conhecimento: %1</source>
        <translation>No fue posible leer la configuración de proxy de la Base de Conocimiento: %1</translation>
    </message>
    <message>
        <source>Atenção: o usuário e a senha do CouchDB serão enviados sem criptografia (http) ao servidor &quot;%1&quot;. Utilize https para protegê-los.</source>
        <translation>Atención: el usuario y la contraseña de CouchDB se enviarán sin cifrar (http) al servidor &quot;%1&quot;. Utilice https para protegerlos.</translation>
    </message>
    <message>
        <source>O servidor %1 não respondeu como um banco de dados CouchDB: %2</source>
        <translation>El servidor %1 no respondió como una base de datos CouchDB: %2</translation>
    </message>
</context>
<context>
    <name>CreateTable</name>
    <message>
        <source>Ocorreu o Seguinte Erro ao Abrir SQL: %1
%2</source>
        <translation>Se Produjo el Siguiente Error al Abrir SQL: %1
%2</translation>
    </message>
</context>
<context>
    <name>DataDictionary</name>
    <message>
        <source>A tabela não tem campos no destino (ou não pôde ser lida): o dicionário de dados não foi sincronizado.</source>
        <translation>La tabla no tiene campos en el destino (o no se pudo leer): el diccionario de datos no se sincronizó.</translation>
    </message>
</context>
<context>
    <name>FieldLinks</name>
    <message>
        <source>Campo Origem não encontrado.: %1 (Campo Destino.: %2)</source>
        <translation>Campo Origen no encontrado.: %1 (Campo Destino.: %2)</translation>
    </message>
    <message>
        <source>Tamanho do Campo Destino.: %1(%2) menor que o Campo Origem.: %3(%4)</source>
        <translation>Tamaño del Campo Destino.: %1(%2) menor que el Campo Origen.: %3(%4)</translation>
    </message>
    <message>
        <source>Campo Destino.: %1(%2) Campo Origem.: %3(%4)</source>
        <translation>Campo Destino.: %1(%2) Campo Origen.: %3(%4)</translation>
    </message>
    <message>
        <source>Campo Obrigatório.: %1. Verifique.</source>
        <translation>Campo Obligatorio.: %1. Verifique.</translation>
    </message>
</context>
<context>
    <name>FieldTypes</name>
    <message>
        <source>Tipo de campo: [%1]. Não encontrado %2. </source>
        <translation>Tipo de campo: [%1]. No encontrado %2. </translation>
    </message>
    <message>
        <source>Tipo de campo [%1] não encontrado.</source>
        <translation>Tipo de campo [%1] no encontrado.</translation>
    </message>
    <message>
        <source>Tipo de campo: [%1]. Não encontrado (GetFieldType). </source>
        <translation>Tipo de campo: [%1]. No encontrado (GetFieldType). </translation>
    </message>
</context>
<context>
    <name>FirebirdApiText</name>
    <message>
        <source>Biblioteca cliente do Firebird não encontrada (instale o pacote Debian libfbclient2): %1</source>
        <translation>Biblioteca cliente de Firebird no encontrada (instale el paquete Debian libfbclient2): %1</translation>
    </message>
    <message>
        <source>Biblioteca cliente do Firebird incompleta: %1</source>
        <translation>Biblioteca cliente de Firebird incompleta: %1</translation>
    </message>
</context>
<context>
    <name>FirebirdClient</name>
    <message>
        <source>Conjunto de caracteres inválido: %1</source>
        <translation>Conjunto de caracteres no válido: %1</translation>
    </message>
</context>
<context>
    <name>NetworkText</name>
    <message>
        <source>A conexão segura com %1 falhou: o certificado não foi aceito (%2).</source>
        <translation>La conexión segura con %1 falló: el certificado no fue aceptado (%2).</translation>
    </message>
    <message>
        <source>A requisição a %1 falhou: %2</source>
        <translation>La solicitud a %1 falló: %2</translation>
    </message>
    <message>
        <source>A requisição a %1 foi cancelada.</source>
        <translation>La solicitud a %1 fue cancelada.</translation>
    </message>
    <message>
        <source>O proxy não atendeu a requisição a %1.</source>
        <translation>El proxy no atendió la solicitud a %1.</translation>
    </message>
    <message>
        <source>O proxy recusou o usuário ou a senha (%1).</source>
        <translation>El proxy rechazó el usuario o la contraseña (%1).</translation>
    </message>
    <message>
        <source>O servidor %1 fechou a conexão antes de responder (%2).</source>
        <translation>El servidor %1 cerró la conexión antes de responder (%2).</translation>
    </message>
    <message>
        <source>O servidor %1 ficou %2 s sem responder (%3).</source>
        <translation>El servidor %1 no respondió durante %2 s (%3).</translation>
    </message>
    <message>
        <source>O servidor %1 não foi encontrado (%2).</source>
        <translation>El servidor %1 no fue encontrado (%2).</translation>
    </message>
    <message>
        <source>O servidor %1 não respondeu a tempo (%2).</source>
        <translation>El servidor %1 no respondió a tiempo (%2).</translation>
    </message>
    <message>
        <source>O servidor %1 recusou a conexão (%2).</source>
        <translation>El servidor %1 rechazó la conexión (%2).</translation>
    </message>
    <message>
        <source>O servidor %1 recusou o usuário ou a senha (%2).</source>
        <translation>El servidor %1 rechazó el usuario o la contraseña (%2).</translation>
    </message>
</context>
<context>
    <name>Permissions</name>
    <message>
        <source>Não foi possível iniciar a biblioteca de criptografia.</source>
        <translation>No fue posible iniciar la biblioteca de criptografía.</translation>
    </message>
    <message>
        <source>Memória insuficiente para proteger a senha.</source>
        <translation>Memoria insuficiente para proteger la contraseña.</translation>
    </message>
</context>
<context>
    <name>ProjectArchive</name>
    <message>
        <source>Arquivo da tabela %1 inválido.</source>
        <translation>Archivo de la tabla %1 no válido.</translation>
    </message>
    <message>
        <source>Arquivo da tabela %1 inválido: %2</source>
        <translation>Archivo de la tabla %1 no válido: %2</translation>
    </message>
    <message>
        <source>Rotina disponível somente para versão do Firebird 2.1 ou Superior.</source>
        <translation>Rutina disponible solo para la versión de Firebird 2.1 o Superior.</translation>
    </message>
    <message>
        <source>Erro ao tentar exportar tabela [%1]. %2</source>
        <translation>Error al intentar exportar la tabla [%1]. %2</translation>
    </message>
    <message>
        <source>Erro ao Compactar: %1</source>
        <translation>Error al Comprimir: %1</translation>
    </message>
    <message>
        <source>Erro ao Descompactar: o arquivo não contém um projeto (código %1).</source>
        <translation>Error al Descomprimir: el archivo no contiene un proyecto (código %1).</translation>
    </message>
    <message>
        <source>Erro ao Descompactar: o arquivo contém um caminho não permitido: %1</source>
        <translation>Error al Descomprimir: el archivo contiene una ruta no permitida: %1</translation>
    </message>
    <message>
        <source>Erro ao Descompactar: %1</source>
        <translation>Error al Descomprimir: %1</translation>
    </message>
    <message>
        <source>Erro ao Descompactar: %1 passa de %2 MB descompactado; o arquivo não é um projeto exportado.</source>
        <translation>Error al Descomprimir: %1 supera %2 MB descomprimido; el archivo no es un proyecto exportado.</translation>
    </message>
    <message>
        <source>Processo Abortado: Tabela: %1 Campo desconhecido: %2</source>
        <translation>Proceso Abortado: Tabla: %1 Campo desconocido: %2</translation>
    </message>
    <message>
        <source>Processo Abortado: o arquivo não contém um projeto.</source>
        <translation>Proceso Abortado: el archivo no contiene un proyecto.</translation>
    </message>
    <message>
        <source>sem novo código para %1</source>
        <translation>sin nuevo código para %1</translation>
    </message>
    <message>
        <source>referência %1 = %2 não encontrada no arquivo</source>
        <translation>referencia %1 = %2 no encontrada en el archivo</translation>
    </message>
    <message>
        <source>Processo Abortado: Tabela: %1 %2</source>
        <translation>Proceso Abortado: Tabla: %1 %2</translation>
    </message>
    <message>
        <source>%1 ao gravar %2</source>
        <translation>%1 al grabar %2</translation>
    </message>
    <message>
        <source>código %1 ao gravar %2</source>
        <translation>código %1 al grabar %2</translation>
    </message>
</context>
<context>
    <name>ProjectFolders</name>
    <message>
        <source>Não foi possível obter um novo código de %1.</source>
        <translation>No fue posible obtener un nuevo código de %1.</translation>
    </message>
    <message>
        <source>Atenção não será possivel Remover a pasta pois existem Projetos Vinculadas a mesma.</source>
        <translation>Atención no será posible Eliminar la carpeta porque existen Proyectos Vinculados a ella.</translation>
    </message>
    <message>
        <source>Atenção não será possivel Remover a pasta pois existem SubPastas Vinculadas verifique.</source>
        <translation>Atención no será posible Eliminar la carpeta porque existen SubCarpetas Vinculadas, verifique.</translation>
    </message>
    <message>
        <source>Atenção não é possivel excluir a Conversão selecionada, pois há documentação lançada.
Verifique.</source>
        <translation>Atención no es posible eliminar la Conversión seleccionada, porque tiene documentación registrada.
Verifique.</translation>
    </message>
    <message>
        <source>Atenção não é possivel excluir a Conversão selecionada, pois há Agendamento lançado.
Verifique.</source>
        <translation>Atención no es posible eliminar la Conversión seleccionada, porque tiene una Programación registrada.
Verifique.</translation>
    </message>
</context>
<context>
    <name>ProjectTableRules</name>
    <message>
        <source>Atenção Tabela Não pode ser marcada como finalizada pois não existe Tabela/SQL de Origem Informado.</source>
        <translation>Atención La Tabla No puede marcarse como finalizada porque no se informó Tabla/SQL de Origen.</translation>
    </message>
    <message>
        <source>Atenção tabela não pode ser marcada como finalizada pois não existe nenhum campo mapeado.</source>
        <translation>Atención la tabla no puede marcarse como finalizada porque no existe ningún campo mapeado.</translation>
    </message>
    <message>
        <source>Atenção não existe arquivo vinculado a um do(s) depara(s). Deseja marcar a tabela como &quot;Finalizada&quot; assim mesmo?</source>
        <translation>Atención no hay archivo vinculado a uno de los De/Para. ¿Desea marcar la tabla como &quot;Finalizada&quot; de todos modos?</translation>
    </message>
    <message>
        <source>Atenção tabela não pode ser marcada como finalizada pois não existe chave primária ou não foi informado nenhuma condição na coluna [Codição Update].</source>
        <translation>Atención la tabla no puede marcarse como finalizada porque no existe clave primaria ni se informó ninguna condición en la columna [Condición Update].</translation>
    </message>
    <message>
        <source>Atenção tabela não pode ser marcada como finalizada pois não existe chave primária na tabela selecionada para ser gerado o Script de Insert or Update .</source>
        <translation>Atención la tabla no puede marcarse como finalizada porque la tabla seleccionada no tiene clave primaria para generar el Script de Insert or Update.</translation>
    </message>
    <message>
        <source>Atenção tabela não pode ser marcada como finalizada pois não foi definido nenhum campo &quot;Mach&quot; para ser gerado o Script de Insert or Update. &quot;Chave primária não é considerada nesta checagem.&quot;</source>
        <translation>Atención la tabla no puede marcarse como finalizada porque no se definió ningún campo &quot;Mach&quot; para generar el Script de Insert or Update. &quot;La clave primaria no se considera en esta comprobación.&quot;</translation>
    </message>
    <message>
        <source>Atenção tabela não pode ser marcada como finalizada pois não existe chave primária na tabela selecionada para ser gerado o Script de Insert or Replace .</source>
        <translation>Atención la tabla no puede marcarse como finalizada porque la tabla seleccionada no tiene clave primaria para generar el Script de Insert or Replace.</translation>
    </message>
    <message>
        <source>Atenção: A Tabela não pode ser marcada como finalizada pois não existe  expressão &quot;_REV&quot; na tabela selecionada para ser atualizado o JSON. Verifique.</source>
        <translation>Atención: La Tabla no puede marcarse como finalizada porque la tabla seleccionada no tiene la expresión &quot;_REV&quot; para actualizar el JSON. Verifique.</translation>
    </message>
    <message>
        <source>Atenção tabela não pode ser marcada como finalizada pois não existe nenhum campo marcado a coluna &quot;Mach&quot; para ser gerado o Script de Insert or Update .</source>
        <translation>Atención la tabla no puede marcarse como finalizada porque ningún campo tiene marcada la columna &quot;Mach&quot; para generar el Script de Insert or Update.</translation>
    </message>
    <message>
        <source>Atenção o campo do tipo BLOG não possui suporte para versão %1 do Postgres, para ser realizado o script de INSERT OR UPDATE. Versão compatível somente para versão &gt;= 9.5. Verifique.</source>
        <translation>Atención el campo de tipo BLOB no es compatible con la versión %1 de Postgres para el script de INSERT OR UPDATE. Compatible solo con la versión &gt;= 9.5. Verifique.</translation>
    </message>
</context>
<context>
    <name>QueryPreviewText</name>
    <message>
        <source>Não há SQL a ser executado.</source>
        <translation>No hay SQL para ejecutar.</translation>
    </message>
    <message>
        <source>O texto contém %1 instruções SQL e aqui se executa uma por vez: nada foi enviado ao servidor. Para executar várias instruções use Executar Scripts.</source>
        <translation>El texto contiene %1 sentencias SQL y aquí se ejecuta una por vez: no se envió nada al servidor. Para ejecutar varias sentencias use Ejecutar Scripts.</translation>
    </message>
    <message>
        <source>Instrução executada com sucesso. Registros afetados: %1.</source>
        <translation>Sentencia ejecutada con éxito. Registros afectados: %1.</translation>
    </message>
</context>
<context>
    <name>QueryRunner</name>
    <message>
        <source>Conexão não informada ou fechada.</source>
        <translation>Conexión no informada o cerrada.</translation>
    </message>
</context>
<context>
    <name>RepositoryCreation</name>
    <message>
        <source>Atenção a biblioteca cliente do Firebird (fbclient) não foi encontrada. Instale o pacote Debian libfbclient2.</source>
        <translation>Atención no se encontró la biblioteca cliente de Firebird (fbclient). Instale el paquete Debian libfbclient2.</translation>
    </message>
    <message>
        <source>%1 inválido: %2</source>
        <translation>%1 no válido: %2</translation>
    </message>
    <message>
        <source>Atenção Informe o Caminho da Base de Dados a Ser Criada.</source>
        <translation>Atención Informe la Ruta de la Base de Datos a Crear.</translation>
    </message>
    <message>
        <source>Atenção Informe o Usuário da Base de Dados a Ser Criada.</source>
        <translation>Atención Informe el Usuario de la Base de Datos a Crear.</translation>
    </message>
    <message>
        <source>Atenção Informe a Senha da Base de Dados a Ser Criada.</source>
        <translation>Atención Informe la Contraseña de la Base de Datos a Crear.</translation>
    </message>
    <message>
        <source>Atenção Informe o PageSize da Base de Dados a Ser Criada.</source>
        <translation>Atención Informe el PageSize de la Base de Datos a Crear.</translation>
    </message>
    <message>
        <source>Atenção Informe o CharSet da Base de Dados a Ser Criada.</source>
        <translation>Atención Informe el CharSet de la Base de Datos a Crear.</translation>
    </message>
    <message>
        <source>Atenção Informe o Dialeto da Base de Dados a Ser Criada.</source>
        <translation>Atención Informe el Dialecto de la Base de Datos a Crear.</translation>
    </message>
    <message>
        <source>Base de Conhecimento Criada com Sucesso.</source>
        <translation>Base de Conocimiento Creada con Éxito.</translation>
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
        <translation>Se Produjo el Siguiente error al Crear la Base de conocimiento: %1
Posibles Causas.
1 - Compruebe que la DLL(fbcliente) sea compatible con la Versión Instalada de Firebird.
2 - Compruebe que la DLL(fbcliente) esté disponible en System32 y/o SysWOW64.
3 - Compruebe en el Firewall de Windows que el puerto 3050 tenga permiso de acceso.
4 - Compruebe que la versión de Firebird sea igual o superior a la versión 2.0 
5 - Compruebe si existe una instalación de Interbase; si existe, deberá eliminarla. 
6 - Compruebe si la Base de Conocimiento ya existe en la ruta informada arriba, 
      si existe no será posible volver a crearla.
7 - Compruebe si existen dos instalaciones de Firebird en la misma estación; si es así
      deberá eliminar ambas e instalar solo una. 
8 - Compruebe que inició Tolvaren con la opción &quot;Ejecutar Como Administrador&quot; En caso 
      de que esté habilitada la configuración de control de usuarios.</translation>
    </message>
    <message>
        <source>Atenção Já Existe uma Base de dados no Caminho informado e não poderá ser substituída.
Remova a Base ou Selecione outro caminho.</source>
        <translation>Atención Ya Existe una Base de datos en la Ruta informada y no podrá ser reemplazada.
Elimine la Base o Seleccione otra ruta.</translation>
    </message>
    <message>
        <source>Já existe uma Base de dados em %1.</source>
        <translation>Ya existe una Base de datos en %1.</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1: %2</source>
        <translation>No fue posible grabar %1: %2</translation>
    </message>
    <message>
        <source>a atualização da nova base foi interrompida.</source>
        <translation>la actualización de la nueva base fue interrumpida.</translation>
    </message>
    <message>
        <source>a nova base ficou incompleta.</source>
        <translation>la nueva base quedó incompleta.</translation>
    </message>
    <message>
        <source>a versão %1 falhou: %2</source>
        <translation>la versión %1 falló: %2</translation>
    </message>
</context>
<context>
    <name>RepositoryHealth</name>
    <message>
        <source>Não foi possível verificar a Base de Conhecimento: %1</source>
        <translation>No fue posible verificar la Base de Conocimiento: %1</translation>
    </message>
    <message>
        <source>Atenção A Base de Conhecimento está incompleta: as versões abaixo estão registradas, mas o que elas criam não existe.
%1
Deseja executar essas versões novamente agora? Para restaurar uma cópia de segurança antes, responda Não; depois use &quot;Reprocessar Versão&quot; na janela Versões.</source>
        <translation>Atención La Base de Conocimiento está incompleta: las versiones de abajo están registradas, pero lo que crean no existe.
%1
¿Desea ejecutar esas versiones de nuevo ahora? Para restaurar antes una copia de seguridad, responda No; después use &quot;Reprocesar Versión&quot; en la ventana Versiones.</translation>
    </message>
    <message>
        <source>Atenção A Base de Conhecimento está incompleta: as versões abaixo estão registradas, mas o que elas criam não existe.
%1
Restaure uma cópia de segurança ou, no Tolvaren, use &quot;Reprocessar Versão&quot; na janela Versões para cada uma delas e conecte a base novamente.</source>
        <translation>Atención La Base de Conocimiento está incompleta: las versiones de abajo están registradas, pero lo que crean no existe.
%1
Restaure una copia de seguridad o, en Tolvaren, use &quot;Reprocesar Versión&quot; en la ventana Versiones para cada una de ellas y conecte la base de nuevo.</translation>
    </message>
    <message>
        <source>%1 - %2 (%3, registrada com erro)</source>
        <translation>%1 - %2 (%3, registrada con error)</translation>
    </message>
    <message>
        <source>Atenção A Base de Conhecimento está danificada: o Firebird não consegue usar as tabelas abaixo (a definição delas ficou incompleta, provavelmente por uma atualização interrompida).
%1
</source>
        <translation>Atención La Base de Conocimiento está dañada: Firebird no puede usar las tablas de abajo (su definición quedó incompleta, probablemente por una actualización interrumpida).
%1
</translation>
    </message>
    <message>
        <source>Base de Conhecimento reparada. A base danificada foi mantida em %1.</source>
        <translation>Base de Conocimiento reparada. La base dañada se mantuvo en %1.</translation>
    </message>
    <message>
        <source>Deseja repará-la agora? O Tolvaren fará uma cópia de segurança da base e a restaurará num arquivo novo, que tomará o lugar dela; o arquivo danificado será mantido ao lado. Feche antes o Tolvaren nas outras estações e o serviço. Respondendo Não, a conexão é cancelada.</source>
        <translation>¿Desea repararla ahora? Tolvaren hará una copia de seguridad de la base y la restaurará en un archivo nuevo, que tomará su lugar; el archivo dañado se mantendrá al lado. Cierre antes Tolvaren en las otras estaciones y el servicio. Respondiendo No, la conexión se cancela.</translation>
    </message>
    <message>
        <source>Não foi possível reparar a Base de Conhecimento: %1</source>
        <translation>No fue posible reparar la Base de Conocimiento: %1</translation>
    </message>
    <message>
        <source>Restaure a última cópia de segurança da Base de Conhecimento (gbak -c) ou selecione outra base. A conexão foi cancelada para não danificar mais a base.</source>
        <translation>Restaure la última copia de seguridad de la Base de Conocimiento (gbak -c) o seleccione otra base. La conexión se canceló para no dañar más la base.</translation>
    </message>
</context>
<context>
    <name>RepositoryRepair</name>
    <message>
        <source>A Base de Conhecimento %1 está em uso em outra estação ou pelo serviço. Feche-os e tente novamente.</source>
        <translation>La Base de Conocimiento %1 está en uso en otra estación o por el servicio. Ciérrelos e intente de nuevo.</translation>
    </message>
    <message>
        <source>Não foi possível gravar %1.</source>
        <translation>No fue posible grabar %1.</translation>
    </message>
    <message>
        <source>Não foi possível iniciar o gbak: %1</source>
        <translation>No fue posible iniciar gbak: %1</translation>
    </message>
    <message>
        <source>Não foi possível renomear %1 para %2.</source>
        <translation>No fue posible renombrar %1 a %2.</translation>
    </message>
    <message>
        <source>O gbak falhou: %1</source>
        <translation>gbak falló: %1</translation>
    </message>
    <message>
        <source>O gbak não terminou em %1 minutos.</source>
        <translation>gbak no terminó en %1 minutos.</translation>
    </message>
    <message>
        <source>O programa gbak do Firebird não foi encontrado. Instale o pacote Debian firebird3.0-utils.</source>
        <translation>No se encontró el programa gbak de Firebird. Instale el paquete Debian firebird3.0-utils.</translation>
    </message>
    <message>
        <source>Somente uma Base de Conhecimento local pode ser reparada pelo Tolvaren.</source>
        <translation>Solo una Base de Conocimiento local puede ser reparada por Tolvaren.</translation>
    </message>
</context>
<context>
    <name>RepositoryRows</name>
    <message>
        <source>Conexão com a Base de Conhecimento não está aberta.</source>
        <translation>La conexión con la Base de Conocimiento no está abierta.</translation>
    </message>
    <message>
        <source>Gatilhos Ativados com Sucesso.</source>
        <translation>Disparadores Activados con Éxito.</translation>
    </message>
    <message>
        <source>Gatilhos Inativados com Sucesso.</source>
        <translation>Disparadores Desactivados con Éxito.</translation>
    </message>
</context>
<context>
    <name>RepositoryUpgrade</name>
    <message>
        <source>Checando Versão: %1 - %2</source>
        <translation>Comprobando Versión: %1 - %2</translation>
    </message>
    <message>
        <source>Atualizando Versão: %1</source>
        <translation>Actualizando Versión: %1</translation>
    </message>
    <message>
        <source>Aguarde Atualizando Versão: %1</source>
        <translation>Espere Actualizando Versión: %1</translation>
    </message>
    <message>
        <source>Deseja Realmente Reprocessar Versão Selecionada?</source>
        <translation>¿Realmente Desea Reprocesar la Versión Seleccionada?</translation>
    </message>
    <message>
        <source>Versão Removida Com Sucesso. Para reprocessar a Versão excluída, feche o Sistema e Abra-o Novamente.</source>
        <translation>Versión Eliminada con Éxito. Para reprocesar la Versión eliminada, cierre el Sistema y Ábralo de Nuevo.</translation>
    </message>
    <message>
        <source>Deseja Realmente Marcar a Versão Selecionada como Executada?</source>
        <translation>¿Realmente Desea Marcar la Versión Seleccionada como Ejecutada?</translation>
    </message>
    <message>
        <source>Processo Efetuado com Sucesso.</source>
        <translation>Proceso Realizado con Éxito.</translation>
    </message>
    <message>
        <source>Aguarde: outra estação está atualizando a Base de Conhecimento...</source>
        <translation>Espere: otra estación está actualizando la Base de Conocimiento...</translation>
    </message>
</context>
<context>
    <name>RepositoryUpgradeLock</name>
    <message>
        <source>Outra estação está atualizando a Base de Conhecimento há mais de %1 minutos. Conecte novamente mais tarde.</source>
        <translation>Otra estación está actualizando la Base de Conocimiento hace más de %1 minutos. Conecte de nuevo más tarde.</translation>
    </message>
</context>
<context>
    <name>ScriptRunnerText</name>
    <message>
        <source>Confirma Transação?</source>
        <translation>¿Confirma la Transacción?</translation>
    </message>
    <message>
        <source>Transação Confirmada.</source>
        <translation>Transacción Confirmada.</translation>
    </message>
    <message>
        <source>Transação Abortada.</source>
        <translation>Transacción Abortada.</translation>
    </message>
</context>
<context>
    <name>Settings</name>
    <message>
        <source>Erro ao gravar a configuração %1: %2</source>
        <translation>Error al guardar la configuración %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo de configurações %1: %2</source>
        <translation>No fue posible leer el archivo de configuración %1: %2</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo %1: %2</source>
        <translation>No fue posible guardar el archivo %1: %2</translation>
    </message>
    <message>
        <source>Sem permissão para ler o arquivo de chave %1: ele deve pertencer ao grupo da conta do serviço (chgrp &lt;grupo&gt; %1; chmod 0640 %1).</source>
        <translation>Sin permiso para leer el archivo de clave %1: debe pertenecer al grupo de la cuenta del servicio (chgrp &lt;grupo&gt; %1; chmod 0640 %1).</translation>
    </message>
    <message>
        <source>Não foi possível abrir o arquivo de chave %1: %2</source>
        <translation>No fue posible abrir el archivo de clave %1: %2</translation>
    </message>
    <message>
        <source>O arquivo de chave %1 pode ser acessado ou alterado por outros usuários e foi recusado. Corrija com: chmod g-wx,o-rwx %1</source>
        <translation>El archivo de clave %1 puede ser accedido o modificado por otros usuarios y fue rechazado. Corríjalo con: chmod g-wx,o-rwx %1</translation>
    </message>
    <message>
        <source>Arquivo de chave inválido: %1</source>
        <translation>Archivo de clave no válido: %1</translation>
    </message>
    <message>
        <source>Não foi possível criar o arquivo de chave %1</source>
        <translation>No fue posible crear el archivo de clave %1</translation>
    </message>
    <message>
        <source>Não foi possível gravar o arquivo de chave %1</source>
        <translation>No fue posible guardar el archivo de clave %1</translation>
    </message>
    <message>
        <source>Falha ao iniciar a biblioteca de criptografia.</source>
        <translation>Error al iniciar la biblioteca de criptografía.</translation>
    </message>
    <message>
        <source>Não foi possível decifrar um valor protegido das configurações (gravado com outra chave?).</source>
        <translation>No fue posible descifrar un valor protegido de la configuración (¿guardado con otra clave?).</translation>
    </message>
    <message>
        <source>Não foi possível decifrar a configuração &quot;%1&quot; (gravada com outra chave?).</source>
        <translation>No fue posible descifrar la configuración &quot;%1&quot; (¿guardada con otra clave?).</translation>
    </message>
    <message>
        <source>O arquivo de configurações %1 pode ser lido por outros usuários e não foi possível restringi-lo: %2. Corrija com: chmod 0600 %1</source>
        <translation>El archivo de configuración %1 puede ser leído por otros usuarios y no fue posible restringirlo: %2. Corríjalo con: chmod 0600 %1</translation>
    </message>
    <message>
        <source>O arquivo de configurações %1 podia ser lido por outros usuários e, por guardar senhas, passou a ser acessível só pelo dono (modo 0600).</source>
        <translation>El archivo de configuración %1 podía ser leído por otros usuarios y, como guarda contraseñas, ahora solo es accesible para su dueño (modo 0600).</translation>
    </message>
</context>
<context>
    <name>SqlScript</name>
    <message>
        <source>Ocorreu o Seguinte erro ao Processar Script:</source>
        <translation>Se Produjo el Siguiente error al Procesar el Script:</translation>
    </message>
    <message>
        <source>Operação Cancelada.</source>
        <translation>Operación Cancelada.</translation>
    </message>
    <message>
        <source>Erro ao Iniciar Transação: Erro(%1)</source>
        <translation>Error al Iniciar la Transacción: Error(%1)</translation>
    </message>
    <message>
        <source>Atenção: o que o script fez até o comando da linha %1 já estava confirmado (%2) e não foi desfeito.</source>
        <translation>Atención: lo que el script hizo hasta el comando de la línea %1 ya estaba confirmado (%2) y no se deshizo.</translation>
    </message>
    <message>
        <source>pelo COMMIT do próprio script</source>
        <translation>por el COMMIT del propio script</translation>
    </message>
    <message>
        <source>o Firebird só enxerga objetos novos depois de confirmados</source>
        <translation>Firebird solo ve los objetos nuevos después de confirmados</translation>
    </message>
    <message>
        <source>o MySQL confirma sozinho os comandos de estrutura (DDL)</source>
        <translation>MySQL confirma por sí solo los comandos de estructura (DDL)</translation>
    </message>
    <message>
        <source>o MySQL confirma cada comando entre LOCK TABLES e UNLOCK TABLES</source>
        <translation>MySQL confirma cada comando entre LOCK TABLES y UNLOCK TABLES</translation>
    </message>
    <message>
        <source>Confirma Transação?</source>
        <translation>¿Confirma la Transacción?</translation>
    </message>
    <message>
        <source>Transação Confirmada.</source>
        <translation>Transacción Confirmada.</translation>
    </message>
    <message>
        <source>Transação Abortada.</source>
        <translation>Transacción Abortada.</translation>
    </message>
</context>
<context>
    <name>SqlTableDefinitions</name>
    <message>
        <source>Nome Tabela Inválida. Não pode conter espaços.</source>
        <translation>Nombre de Tabla No Válido. No puede contener espacios.</translation>
    </message>
    <message>
        <source>Atenção Nome Tabela Inválida. Não é Permitido Acentuação ou Caracter especial.</source>
        <translation>Atención Nombre de Tabla No Válido. No se Permiten Acentos ni Caracteres especiales.</translation>
    </message>
</context>
<context>
    <name>SystemError</name>
    <message>
        <source>a cota de disco do usuário acabou</source>
        <translation>la cuota de disco del usuario se agotó</translation>
    </message>
    <message>
        <source>a pasta não existe</source>
        <translation>la carpeta no existe</translation>
    </message>
    <message>
        <source>erro %1 do sistema (%2)</source>
        <translation>error %1 del sistema (%2)</translation>
    </message>
    <message>
        <source>erro de leitura ou gravação no disco</source>
        <translation>error de lectura o escritura en el disco</translation>
    </message>
    <message>
        <source>não há espaço livre no disco</source>
        <translation>no hay espacio libre en el disco</translation>
    </message>
    <message>
        <source>não há permissão de gravação</source>
        <translation>no hay permiso de escritura</translation>
    </message>
    <message>
        <source>o arquivo passa do tamanho que o disco aceita</source>
        <translation>el archivo supera el tamaño que el disco acepta</translation>
    </message>
    <message>
        <source>o caminho é uma pasta</source>
        <translation>la ruta es una carpeta</translation>
    </message>
    <message>
        <source>o disco é somente leitura</source>
        <translation>el disco es de solo lectura</translation>
    </message>
    <message>
        <source>o nome do arquivo é longo demais</source>
        <translation>el nombre del archivo es demasiado largo</translation>
    </message>
    <message>
        <source>parte do caminho não é uma pasta</source>
        <translation>parte de la ruta no es una carpeta</translation>
    </message>
</context>
<context>
    <name>TableList</name>
    <message>
        <source>Nenhuma conexão CouchDB foi informada.</source>
        <translation>No se informó ninguna conexión CouchDB.</translation>
    </message>
    <message>
        <source>Nenhuma conexão foi informada para %1.</source>
        <translation>No se informó ninguna conexión para %1.</translation>
    </message>
</context>
<context>
    <name>TableMetadata</name>
    <message>
        <source>Não há SQL a ser executado.</source>
        <translation>No hay SQL para ejecutar.</translation>
    </message>
</context>
<context>
    <name>TextUtils</name>
    <message>
        <source>Erro ao parsear o JSON de resposta.</source>
        <translation>Error al analizar el JSON de respuesta.</translation>
    </message>
    <message>
        <source>Campo &quot;result&quot; não encontrado no JSON.</source>
        <translation>Campo &quot;result&quot; no encontrado en el JSON.</translation>
    </message>
    <message>
        <source>Não foi possível ler o arquivo %1: %2</source>
        <translation>No fue posible leer el archivo %1: %2</translation>
    </message>
    <message>
        <source>Erro ao formatar SQL: %1</source>
        <translation>Error al formatear el SQL: %1</translation>
    </message>
</context>
</TS>
