#include "db/connectionfailure.h"

#include "db/connectiondescription.h"

namespace tolvaren {
namespace {

const QChar Cr = QLatin1Char('\r');

QStringList firebirdCauses()
{
    return {
        QStringLiteral("1 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
        QStringLiteral("2 - Verifique o Caminho da Base de Dados."),
        QStringLiteral(
            "3 - Verifique se a biblioteca cliente (libfbclient.so.2) é compativel com a "
            "Versão Instalada do Firebird."),
        QStringLiteral("4 - Verifique se a biblioteca cliente (libfbclient.so.2) encontra-se "
                       "instalada (pacote Debian libfbclient2)."),
        QStringLiteral(
            "5 - Para bases sem servidor (caminho sem Host) verifique se o pacote Debian "
            "firebird3.0-server-core"),
        QStringLiteral("      esta instalado; ele contém o motor embarcado do Firebird."),
        QStringLiteral("6 - Verifique no firewall do servidor se a porta 3050 esta com permissão."),
        QStringLiteral("7 - Caso retorne o seguinte erro: Error while trying to open file."),
        QStringLiteral(
            "      Verifique se o usuário que executa o Tolvaren tem permissão de leitura "
            "e escrita"),
        QStringLiteral("       no arquivo da Base de Dados e na sua pasta. "),
    };
}

} // namespace

QString connectionFailureHeader(TTypeConnectionDB kind)
{
    switch (kind) {
    case tcFirebird:
    case tcSQLServer:
    case tcInterbase:
    case tcExcel:
    case tcParadox:
        return QStringLiteral("Atenção Ocorreu o Seguinte Erro ao Conectar Base de Dados ");
    case tcAccess:
    case tcODBC:
    case tcSyBase90:
    case tcMySQL:
    case tcPostgreSQL:
    case tcSQLite:
    case tcHFSQL:
        return QStringLiteral("Atenção Ocorreu o Seguinte exceção ao Conectar Base de Dados ");
    case tcOracle:
    case tcInformix:
        return QStringLiteral("Atenção Ocorreu o Seguinte exceção ao Conectar Serviço ");
    case tcCSV:
    case tcXML:
        return QStringLiteral("Atenção Ocorreu o Seguinte Erro ao Conectar caminho ");
    case tcCouchDB:
        return QStringLiteral("Atenção Ocorreu o Seguinte Erro ao Conectar DataBase ");
    }
    return {};
}

QStringList connectionFailureCauses(TTypeConnectionDB kind, const QString &version, bool service,
                                    bool osAuthentication)
{
    switch (kind) {
    case tcFirebird:
        return firebirdCauses();
    case tcSQLServer: {
        QStringList causes{
            QStringLiteral("1 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            QStringLiteral("2 - Verifique a Base de Dados Informada."),
            QStringLiteral("3 - Verifique se SQL Server o mesmo não existe instacia Exemplo: "
                           "localhost/SQLExpress."),
            QStringLiteral("4 - Verifique em [SQL Server Configuration Manager] se os Protocolos "
                           "TCP/IP Estão Habilitados."),
            QStringLiteral(
                "5 - Faz necessário a Instalação do driver ODBC [FreeTDS] (pacote Debian "
                "tdsodbc) na estação que será feito a conexão. "),
            QStringLiteral("6 - Verifique no firewall se o mesmo esta bloqueando o Acesso ao SQL "
                           "Server."),
        };
        if (service && osAuthentication)
            causes << QStringLiteral("7 - Recomenda-se utilizar a forma de autenticação por [SQL "
                                     "Server Autentication] para que o ServiceTolvaren conecte "
                                     "corretamente.");
        return causes;
    }
    case tcInterbase:
        return {
            QStringLiteral("1 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            QStringLiteral("2 - Verifique o Caminho da Base de Dados."),
            QStringLiteral("3 - Verifique se a biblioteca cliente (libfbclient.so.2) é compativel "
                           "com a Versão Instalada do Interbase."),
        };
    case tcExcel:
        if (version == QLatin1String("XLS"))
            return {QStringLiteral("1 - Verifique o Caminho do Arquivo Selecionado.")};
        if (version == QLatin1String("XLSX"))
            return {
                QStringLiteral("1 - Verifique o Caminho do Arquivo Selecionado."),
                QStringLiteral("2 - Caso Retorne o erro de biblioteca não encontrada. Faz-se "
                               "necessário a instalação do pacote Debian [libquazip1-qt6-1]"),
            };
        return {};
    case tcAccess:
        return {
            QStringLiteral("1 - Verifique o Caminho do Banco de dados."),
            QStringLiteral("2 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            QStringLiteral("3 - Caso Retorne o erro de Driver não encontrado faz-se necessário a "
                           "instalação do [MDBTools]"),
            QStringLiteral("      Deverá instalar o pacote Debian [odbc-mdbtools] na estação que "
                           "será feito a conexão."),
        };
    case tcODBC: {
        QStringList causes{
            QStringLiteral("1 - Verifique o Caminho do Banco de dados."),
            QStringLiteral("2 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            QStringLiteral("3 - Verifique as informações registradas no ODBC (odbc.ini e "
                           "odbcinst.ini do unixODBC). "),
        };
        if (service)
            causes << QStringLiteral("4 - Verifique se sua fonte de dados esta registrada na opção "
                                     "de [DSN de Sistema] (/etc/odbc.ini).")
                   << QStringLiteral("    O [TolvarenService] irá validar conexões de ODBC "
                                     "registras na opção de [DSN de Sistema]. ");
        return causes;
    }
    case tcSyBase90:
        return {
            QStringLiteral(
                "1 - Verifique se o Servidor Adaptive Server Anywhere Network Server Esta "
                "Iniciado."),
            QStringLiteral("3 - Verifique o Nome do Servidor se o mesmo iniciado no Anywhere."),
            QStringLiteral("4 - Verifique o Nome da Banco de dados."),
            QStringLiteral("5 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            QStringLiteral("6 - Verifique se a Versão do SyBase instalada é a 9. "),
        };
    case tcMySQL:
        return {
            QStringLiteral("1 - Verifique se o Servidor Esta Iniciado."),
            QStringLiteral("2 - Verifique o Nome do Servidor."),
            QStringLiteral("3 - Verifique o Nome do Banco de dados."),
            QStringLiteral("4 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            QStringLiteral("5 - Verifique no firewall se o mesmo esta bloqueando o Acesso a Porta "
                           "do MySQL."),
            QStringLiteral("6 - Caso retorne erro de Permissão, você deverá liberar o acesso ao IP "
                           "de origem da Conexão para um usuário próprio "),
            QStringLiteral("     com os privilégios que o Tolvaren necessita, Ex.: GRANT SELECT, "
                           "INSERT, UPDATE, DELETE, CREATE, ALTER, DROP, INDEX ON banco.* "
                           "TO 'usuario'@'IP DE ORIGEM' "),
        };
    case tcPostgreSQL:
        return {
            QStringLiteral("1 - Verifique o Nome do Servidor."),
            QStringLiteral("2 - Verifique o Nome do Banco de dados."),
            QStringLiteral("3 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            QStringLiteral("4 - Verifique no firewall se o mesmo esta bloqueando o Acesso a Porta "
                           "do PostgreSQL."),
            QStringLiteral(
                "5 - Caso retorne erro de Permissão(Acesso Externo), você deverá liberar "
                "o acesso no Arquivo "),
            QStringLiteral("     \"pg_hba.conf\" Localizado na pasta Data."),
            QStringLiteral("6 - Caso retorne erro de Acesso a biblioteca libpq. Deverá instalar o "
                           "pacote Debian [libpq5]. "),
        };
    case tcOracle:
        return {
            QStringLiteral("1 - Verifique o Nome do Serviço."),
            QStringLiteral("2 - Verifique o IP e Porta Informados se os mesmos estão corretos."),
            QStringLiteral("3 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            QStringLiteral("4 - Verifique no firewall se o mesmo esta bloqueando o Acesso a Porta "
                           "do Oracle."),
            QStringLiteral("5° - Faz necessário instalar o Client(instantclient) com o seu driver "
                           "ODBC, registrado no odbcinst.ini com o nome [Oracle]."),
            QStringLiteral("     5.1° - Deverá informar a pasta (instantclient) na variável "
                           "LD_LIBRARY_PATH ou em /etc/ld.so.conf.d. "),
            QStringLiteral("6° - Caso utilize o nome do serviço do arquivo tnsnames.ora:"),
            QStringLiteral("     6.1° - Deverá criar a variável de ambiente TNS_ADMIN e informar a "
                           "pasta do arquivo tnsnames.ora."),
            QStringLiteral(
                "     6.2° - No Tolvaren informe o nome do serviço, IP e Porta criado no "
                "arquivo tnsnames.ora."),
        };
    case tcSQLite:
        return {
            QStringLiteral("1 - Verifique o Caminho do Banco de dados se estão corretos."),
            QStringLiteral("2 - Verifique se o banco de dados possui Senha e se estão Corretos."),
            QStringLiteral(
                "3 - Verifique se o pacote Debian \"libqt6sql6-sqlite\" esta instalado."),
        };
    case tcCSV:
    case tcXML:
        return {QStringLiteral("1 - Verifique o Caminho Selecionado.")};
    case tcCouchDB:
        return {
            QStringLiteral("1 - Verifique o Caminho informado."),
            QStringLiteral("2 - Caso esteja utilizando Proxy. Vá em Ferramentas/Opções/Proxy e "
                           "realize as configurações."),
        };
    case tcHFSQL:
        return {
            QStringLiteral("1 - Verifique o Caminho do Banco de dados se estão corretos."),
            QStringLiteral("2 - Verifique se o banco de dados possui Senha e se estão Corretos."),
            QStringLiteral("3 - Verifique se está instalado o driver ODBC do HFSQL, registrado no "
                           "odbcinst.ini com o nome [HFSQL]."),
        };
    case tcInformix:
        return {
            QStringLiteral("1 - Verifique o Nome do Servidor."),
            QStringLiteral("2 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            QStringLiteral("3 - Verifique no firewall se o mesmo esta bloqueando o Acesso."),
            QStringLiteral(
                "4 - Caso o Informix não esteja instalado na estação atual. Faz "
                "necessário a instalação do Client(Informix Client SDK) com o seu driver "
                "ODBC, registrado no odbcinst.ini com o nome [Informix]. "),
        };
    case tcParadox:
        return {};
    }
    return {};
}

QString connectionFailureReport(TTypeConnectionDB kind, const QString &version, bool service,
                                bool osAuthentication, const QString &message,
                                const QString &password)
{
    QStringList lines{connectionFailureHeader(kind), scrubSecrets(message, password)};
    const QStringList causes = connectionFailureCauses(kind, version, service, osAuthentication);
    if (!causes.isEmpty())
        lines << QStringLiteral("Possiveis Causa.") << causes;
    return lines.join(Cr);
}

QString connectionFailureReport(const ConnectionDescription &description, bool service,
                                const QString &message)
{
    const ConnectionArguments &a = description.arguments;
    return connectionFailureReport(a.kind, a.version, service, a.switchValue, message, a.password);
}

QString missingDriverPackage(const ConnectionDescription &description, const QString &message)
{
    if (message.contains(QLatin1String("Driver not loaded"), Qt::CaseInsensitive))
        return description.target == ConnectionTarget::SqlDriver
                   ? QStringLiteral("libqt6sql6-%1")
                         .arg(description.driver.mid(1).toLower().replace(QLatin1String("mariadb"),
                                                                          QLatin1String("mysql")))
                   : QString();
    // An ODBC driver that the connection string names and unixODBC cannot load or find.
    if (!description.odbcDriver.isEmpty() && !description.driverPackage.isEmpty() &&
        (message.contains(QLatin1String("Can't open lib"), Qt::CaseInsensitive) ||
         message.contains(QLatin1String("no default driver specified"), Qt::CaseInsensitive)))
        return description.driverPackage;
    return {};
}

QString missingDriverReport(const ConnectionDescription &description, const QString &message,
                            const QString &package)
{
    const ConnectionArguments &a = description.arguments;
    const QString engine =
        a.kind == tcSQLServer ? QStringLiteral("SQL Server") : engineName(a.kind);
    return QStringList{
        connectionFailureHeader(a.kind),
        scrubSecrets(message, a.password),
        QStringLiteral("Atenção Driver Adicional de Conexão com %1 não encontrado. Faz necessário "
                       "a instalação do pacote Debian \"%2\" (apt-get install %2).")
            .arg(engine, package),
        QStringLiteral("Após Instalar tente realizar a conexão novamente."),
    }
        .join(Cr);
}

} // namespace tolvaren
