/*
 * Builds the texts a user or the daemon's log gets when a connection cannot be opened, without
 * keeping any state between calls. The ordinary report puts a header chosen by kind, the driver's
 * message and the kind's list of causes together. The other path reads the raw message first:
 * missingDriverPackage looks for phrases that mean an absent driver, and a name it returns is
 * handed to missingDriverReport, which replaces the causes with an install hint. Both reports pass
 * the message through scrubSecrets before it becomes part of the text.
 */
#include "db/connectionfailure.h"

#include "db/connectiondescription.h"

#include <QCoreApplication>

namespace tolvaren {
namespace {

// The connection failure report, shown in a message box (the daemon logs it in Portuguese).
struct ConnectionFailure
{
    // Gives this plain struct a static tr() with its own name as translation context, which is how
    // the free functions below translate without a QObject. Context and source text together form
    // the lookup key, so renaming the struct or editing a literal detaches the translations made
    // for it.
    Q_DECLARE_TR_FUNCTIONS(ConnectionFailure)
};

// The line separator of both reports. It is a bare carriage return, so code that splits a report
// on a line feed gets the whole text as one line.
const QChar Cr = QLatin1Char('\r');

// Builds the list anew on each call, so tr() uses the translator installed at that moment; a
// static list would keep the language of the first call. The numbers belong to the texts, and an
// entry that starts with blanks continues the one above it: ten entries here make seven causes,
// and their order must stay as it is.
QStringList firebirdCauses()
{
    return {
        ConnectionFailure::tr(
            "1 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
        ConnectionFailure::tr("2 - Verifique o Caminho da Base de Dados."),
        ConnectionFailure::tr(
            "3 - Verifique se a biblioteca cliente (libfbclient.so.2) é compativel com a "
            "Versão Instalada do Firebird."),
        ConnectionFailure::tr(
            "4 - Verifique se a biblioteca cliente (libfbclient.so.2) encontra-se "
            "instalada (pacote Debian libfbclient2)."),
        ConnectionFailure::tr(
            "5 - Para bases sem servidor (caminho sem Host) verifique se o pacote Debian "
            "firebird3.0-server-core"),
        ConnectionFailure::tr("      esta instalado; ele contém o motor embarcado do Firebird."),
        ConnectionFailure::tr(
            "6 - Verifique no firewall do servidor se a porta 3050 esta com permissão."),
        ConnectionFailure::tr("7 - Caso retorne o seguinte erro: Error while trying to open file."),
        ConnectionFailure::tr(
            "      Verifique se o usuário que executa o Tolvaren tem permissão de leitura "
            "e escrita"),
        ConnectionFailure::tr("       no arquivo da Base de Dados e na sua pasta. "),
    };
}

} // namespace

// Chooses the header by groups of kinds that share a wording. A new kind has to be placed both
// here and in connectionFailureCauses, since neither switch derives anything from the other.
QString connectionFailureHeader(TTypeConnectionDB kind)
{
    // Left without a default label so that a compiler with switch warnings on can point out an
    // enumerator that has no case.
    switch (kind) {
    case tcFirebird:
    case tcSQLServer:
    case tcInterbase:
    case tcExcel:
    case tcParadox:
        return ConnectionFailure::tr("Atenção Ocorreu o Seguinte Erro ao Conectar Base de Dados ");
    case tcAccess:
    case tcODBC:
    case tcSyBase90:
    case tcMySQL:
    case tcPostgreSQL:
    case tcSQLite:
    case tcHFSQL:
        // Differs from the first group in a single word, "exceção" for "Erro". The two are
        // separate translation keys, so merging the groups would change the text shown for one of
        // them.
        return ConnectionFailure::tr(
            "Atenção Ocorreu o Seguinte exceção ao Conectar Base de Dados ");
    case tcOracle:
    case tcInformix:
        return ConnectionFailure::tr("Atenção Ocorreu o Seguinte exceção ao Conectar Serviço ");
    case tcCSV:
    case tcXML:
        return ConnectionFailure::tr("Atenção Ocorreu o Seguinte Erro ao Conectar caminho ");
    case tcCouchDB:
        return ConnectionFailure::tr("Atenção Ocorreu o Seguinte Erro ao Conectar DataBase ");
    }
    // Reached only by a value that matches no case. The report then starts with an empty line,
    // followed by the message.
    return {};
}

// Works out the causes from the kind, with three arguments that matter to few kinds: `version` is
// read for tcExcel alone, `service` for tcSQLServer and tcODBC, and `osAuthentication` for
// tcSQLServer when `service` is also true. An empty list is a normal answer, which
// connectionFailureReport takes as a sign to leave out the heading too.
QStringList connectionFailureCauses(TTypeConnectionDB kind, const QString &version, bool service,
                                    bool osAuthentication)
{
    switch (kind) {
    case tcFirebird:
        return firebirdCauses();
    case tcSQLServer: {
        // Held in a variable, unlike the lists that are returned directly, because a line may
        // still be appended below.
        QStringList causes{
            ConnectionFailure::tr(
                "1 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            ConnectionFailure::tr("2 - Verifique a Base de Dados Informada."),
            ConnectionFailure::tr(
                "3 - Verifique se SQL Server o mesmo não existe instacia Exemplo: "
                "localhost/SQLExpress."),
            ConnectionFailure::tr(
                "4 - Verifique em [SQL Server Configuration Manager] se os Protocolos "
                "TCP/IP Estão Habilitados."),
            ConnectionFailure::tr(
                "5 - Faz necessário a Instalação do driver ODBC [FreeTDS] (pacote Debian "
                "tdsodbc) na estação que será feito a conexão. "),
            ConnectionFailure::tr(
                "6 - Verifique no firewall se o mesmo esta bloqueando o Acesso ao SQL "
                "Server."),
        };
        // Both conditions are needed, as the advice concerns the service connecting with operating
        // system authentication. The daemon then gets seven causes; the desktop, or a daemon using
        // a database login, gets six.
        if (service && osAuthentication)
            causes << ConnectionFailure::tr(
                "7 - Recomenda-se utilizar a forma de autenticação por [SQL "
                "Server Autentication] para que o ServiceTolvaren conecte "
                "corretamente.");
        return causes;
    }
    case tcInterbase:
        return {
            ConnectionFailure::tr(
                "1 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            ConnectionFailure::tr("2 - Verifique o Caminho da Base de Dados."),
            ConnectionFailure::tr(
                "3 - Verifique se a biblioteca cliente (libfbclient.so.2) é compativel "
                "com a Versão Instalada do Interbase."),
        };
    case tcExcel:
        // The comparison is exact and case-sensitive: "XLS" gives one cause and "XLSX" two, while
        // "xls" matches neither and falls through to the empty list.
        if (version == QLatin1String("XLS"))
            return {ConnectionFailure::tr("1 - Verifique o Caminho do Arquivo Selecionado.")};
        if (version == QLatin1String("XLSX"))
            return {
                ConnectionFailure::tr("1 - Verifique o Caminho do Arquivo Selecionado."),
                ConnectionFailure::tr(
                    "2 - Caso Retorne o erro de biblioteca não encontrada. Faz-se "
                    "necessário a instalação do pacote Debian [libquazip1-qt6-1]"),
            };
        // Any other version text has no causes, so its report consists of the header and the
        // message.
        return {};
    case tcAccess:
        return {
            ConnectionFailure::tr("1 - Verifique o Caminho do Banco de dados."),
            ConnectionFailure::tr(
                "2 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            ConnectionFailure::tr(
                "3 - Caso Retorne o erro de Driver não encontrado faz-se necessário a "
                "instalação do [MDBTools]"),
            ConnectionFailure::tr(
                "      Deverá instalar o pacote Debian [odbc-mdbtools] na estação que "
                "será feito a conexão."),
        };
    case tcODBC: {
        QStringList causes{
            ConnectionFailure::tr("1 - Verifique o Caminho do Banco de dados."),
            ConnectionFailure::tr(
                "2 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            ConnectionFailure::tr("3 - Verifique as informações registradas no ODBC (odbc.ini e "
                                  "odbcinst.ini do unixODBC). "),
        };
        // Adds two entries that form one cause, the second being its continuation: the daemon gets
        // five entries and the desktop three. The advice is about system data sources, which a
        // service can see without belonging to a user's session.
        if (service)
            causes << ConnectionFailure::tr(
                          "4 - Verifique se sua fonte de dados esta registrada na opção "
                          "de [DSN de Sistema] (/etc/odbc.ini).")
                   << ConnectionFailure::tr("    O [TolvarenService] irá validar conexões de ODBC "
                                            "registras na opção de [DSN de Sistema]. ");
        return causes;
    }
    case tcSyBase90:
        return {
            ConnectionFailure::tr(
                "1 - Verifique se o Servidor Adaptive Server Anywhere Network Server Esta "
                "Iniciado."),
            ConnectionFailure::tr(
                "3 - Verifique o Nome do Servidor se o mesmo iniciado no Anywhere."),
            ConnectionFailure::tr("4 - Verifique o Nome da Banco de dados."),
            ConnectionFailure::tr(
                "5 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            ConnectionFailure::tr("6 - Verifique se a Versão do SyBase instalada é a 9. "),
        };
    case tcMySQL:
        // The last entry continues cause 6 and carries its GRANT example, so the two have to stay
        // next to each other. Seven entries make six causes.
        return {
            ConnectionFailure::tr("1 - Verifique se o Servidor Esta Iniciado."),
            ConnectionFailure::tr("2 - Verifique o Nome do Servidor."),
            ConnectionFailure::tr("3 - Verifique o Nome do Banco de dados."),
            ConnectionFailure::tr(
                "4 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            ConnectionFailure::tr(
                "5 - Verifique no firewall se o mesmo esta bloqueando o Acesso a Porta "
                "do MySQL."),
            ConnectionFailure::tr(
                "6 - Caso retorne erro de Permissão, você deverá liberar o acesso ao IP "
                "de origem da Conexão para um usuário próprio "),
            ConnectionFailure::tr(
                "     com os privilégios que o Tolvaren necessita, Ex.: GRANT SELECT, "
                "INSERT, UPDATE, DELETE, CREATE, ALTER, DROP, INDEX ON banco.* "
                "TO 'usuario'@'IP DE ORIGEM' "),
        };
    case tcPostgreSQL:
        return {
            ConnectionFailure::tr("1 - Verifique o Nome do Servidor."),
            ConnectionFailure::tr("2 - Verifique o Nome do Banco de dados."),
            ConnectionFailure::tr(
                "3 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            ConnectionFailure::tr(
                "4 - Verifique no firewall se o mesmo esta bloqueando o Acesso a Porta "
                "do PostgreSQL."),
            ConnectionFailure::tr(
                "5 - Caso retorne erro de Permissão(Acesso Externo), você deverá liberar "
                "o acesso no Arquivo "),
            ConnectionFailure::tr("     \"pg_hba.conf\" Localizado na pasta Data."),
            ConnectionFailure::tr(
                "6 - Caso retorne erro de Acesso a biblioteca libpq. Deverá instalar o "
                "pacote Debian [libpq5]. "),
        };
    case tcOracle:
        // The sub-points 5.1, 6.1 and 6.2 are entries of their own, because each entry becomes one
        // line of the report. Nine entries therefore stand for six causes.
        return {
            ConnectionFailure::tr("1 - Verifique o Nome do Serviço."),
            ConnectionFailure::tr(
                "2 - Verifique o IP e Porta Informados se os mesmos estão corretos."),
            ConnectionFailure::tr(
                "3 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            ConnectionFailure::tr(
                "4 - Verifique no firewall se o mesmo esta bloqueando o Acesso a Porta "
                "do Oracle."),
            ConnectionFailure::tr(
                "5° - Faz necessário instalar o Client(instantclient) com o seu driver "
                "ODBC, registrado no odbcinst.ini com o nome [Oracle]."),
            ConnectionFailure::tr("     5.1° - Deverá informar a pasta (instantclient) na variável "
                                  "LD_LIBRARY_PATH ou em /etc/ld.so.conf.d. "),
            ConnectionFailure::tr("6° - Caso utilize o nome do serviço do arquivo tnsnames.ora:"),
            ConnectionFailure::tr(
                "     6.1° - Deverá criar a variável de ambiente TNS_ADMIN e informar a "
                "pasta do arquivo tnsnames.ora."),
            ConnectionFailure::tr(
                "     6.2° - No Tolvaren informe o nome do serviço, IP e Porta criado no "
                "arquivo tnsnames.ora."),
        };
    case tcSQLite:
        return {
            ConnectionFailure::tr("1 - Verifique o Caminho do Banco de dados se estão corretos."),
            ConnectionFailure::tr(
                "2 - Verifique se o banco de dados possui Senha e se estão Corretos."),
            ConnectionFailure::tr(
                "3 - Verifique se o pacote Debian \"libqt6sql6-sqlite\" esta instalado."),
        };
    // Both kinds are opened from a selected path, without a server or a login to check, which
    // leaves a single cause.
    case tcCSV:
    case tcXML:
        return {ConnectionFailure::tr("1 - Verifique o Caminho Selecionado.")};
    case tcCouchDB:
        return {
            ConnectionFailure::tr("1 - Verifique o Caminho informado."),
            ConnectionFailure::tr(
                "2 - Caso esteja utilizando Proxy. Vá em Ferramentas/Opções/Proxy e "
                "realize as configurações."),
        };
    case tcHFSQL:
        return {
            ConnectionFailure::tr("1 - Verifique o Caminho do Banco de dados se estão corretos."),
            ConnectionFailure::tr(
                "2 - Verifique se o banco de dados possui Senha e se estão Corretos."),
            ConnectionFailure::tr(
                "3 - Verifique se está instalado o driver ODBC do HFSQL, registrado no "
                "odbcinst.ini com o nome [HFSQL]."),
        };
    case tcInformix:
        return {
            ConnectionFailure::tr("1 - Verifique o Nome do Servidor."),
            ConnectionFailure::tr(
                "2 - Verifique o Usuário e Senha do Banco de Dados se estão Corretos."),
            ConnectionFailure::tr("3 - Verifique no firewall se o mesmo esta bloqueando o Acesso."),
            ConnectionFailure::tr(
                "4 - Caso o Informix não esteja instalado na estação atual. Faz "
                "necessário a instalação do Client(Informix Client SDK) com o seu driver "
                "ODBC, registrado no odbcinst.ini com o nome [Informix]. "),
        };
    // Has a header but no causes, so the report for this kind is two lines long.
    case tcParadox:
        return {};
    }
    return {};
}

// Assembles the lines in their fixed order and joins them at the end. The header file gives
// `password` an empty default, so a caller that leaves it out gives scrubSecrets nothing but the
// message to work from.
QString connectionFailureReport(TTypeConnectionDB kind, const QString &version, bool service,
                                bool osAuthentication, const QString &message,
                                const QString &password)
{
    // For tcCSV the list grows to four lines (header, message, heading, one cause) and the result
    // holds three carriage returns. For tcParadox it stays at two lines with one carriage return
    // between them.
    QStringList lines{connectionFailureHeader(kind), scrubSecrets(message, password)};
    const QStringList causes = connectionFailureCauses(kind, version, service, osAuthentication);
    // The heading is added together with the causes or not at all, so a report cannot end in a
    // heading with nothing under it.
    if (!causes.isEmpty())
        lines << ConnectionFailure::tr("Possiveis Causa.") << causes;
    return lines.join(Cr);
}

QString connectionFailureReport(const ConnectionDescription &description, bool service,
                                const QString &message)
{
    const ConnectionArguments &a = description.arguments;
    // The description's `switchValue` fills the place of `osAuthentication`, so for tcSQLServer it
    // decides whether the daemon's seventh cause appears. The password comes from the same
    // arguments, which spares the caller from passing it separately.
    return connectionFailureReport(a.kind, a.version, service, a.switchValue, message, a.password);
}

// Recognises a missing package by phrases in the driver's message, ignoring case. Pass the message
// as the driver gave it: a translated or reworded text matches nothing and the failure is then
// treated as an ordinary one.
QString missingDriverPackage(const ConnectionDescription &description, const QString &message)
{
    // This phrase settles the answer, so the ODBC test below is not reached once it is found. For
    // a Qt driver the package name is derived by dropping the first letter and lowering the rest:
    // "QPSQL" gives "libqt6sql6-psql", and "QMARIADB" gives "libqt6sql6-mysql", because the one
    // package serves both names. Other targets get an empty string.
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
    // Also the result when an ODBC driver could not be loaded but the description names no package
    // for it, as there is nothing to tell the user to install.
    return {};
}

// Expects a `package` that is not empty, normally the answer of missingDriverPackage, because the
// name is put into the sentence and the install command unchecked.
QString missingDriverReport(const ConnectionDescription &description, const QString &message,
                            const QString &package)
{
    const ConnectionArguments &a = description.arguments;
    // SQL Server is spelled out here, while the other kinds take their name from engineName, so a
    // change to that function shows up in this sentence.
    const QString engine =
        a.kind == tcSQLServer ? QStringLiteral("SQL Server") : engineName(a.kind);
    // Always four lines. The two-argument arg() fills both markers in one pass, so a percent sign
    // inside the engine name is not taken for a marker, and %2 is replaced in both places:
    // "libqt6sql6-psql" appears as the package and again after "apt-get install".
    return QStringList{
        connectionFailureHeader(a.kind),
        scrubSecrets(message, a.password),
        ConnectionFailure::tr(
            "Atenção Driver Adicional de Conexão com %1 não encontrado. Faz necessário "
            "a instalação do pacote Debian \"%2\" (apt-get install %2).")
            .arg(engine, package),
        ConnectionFailure::tr("Após Instalar tente realizar a conexão novamente."),
    }
        .join(Cr);
}

} // namespace tolvaren
