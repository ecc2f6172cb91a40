// Connection settings and failure reports as text: every kind, including the engines that
// have no server here.
#include "common/error.h"
#include "common/messagesink.h"
#include "db/clientlibraries.h"
#include "db/connectiondescription.h"
#include "db/connectionfactory.h"
#include "db/connectionfailure.h"
#include "documents/xmlconnection.h"
#include "testsupport/testsupport.h"

using namespace tolvaren;

namespace {

// Turns connection arguments into the exact text the program hands to a driver or shows to a user,
// and compares it with fixed strings. The helper below fills the five common fields and leaves the
// rest at their defaults, so tests set version, port, character set or switch afterwards.
// describeConnection then yields a description or throws, and errorOf turns a throw into its
// message. Later tests pass such descriptions to the driver package lookup, or run ConectarBase as
// a whole and read what reached a recording sink.
ConnectionArguments args(TTypeConnectionDB kind, const QString &server, const QString &database,
                         const QString &user = {}, const QString &password = {})
{
    ConnectionArguments a;
    a.kind = kind;
    a.server = server;
    a.database = database;
    a.user = user;
    a.password = password;
    return a;
}

// An empty result means the arguments were accepted. Only Error is caught, so another exception
// type escapes and fails the calling test.
QString errorOf(const ConnectionArguments &a)
{
    try {
        describeConnection(a);
    } catch (const Error &e) {
        return e.message();
    }
    return {};
}

} // namespace

TEST(ConnectionDescription, FirebirdAndInterbaseResolveTheFileAndOptions)
{
    // A server made of blanks counts as no server, so the expected database name is the bare path,
    // with its own outer blanks removed.
    ConnectionArguments a = args(tcFirebird, QStringLiteral("  "), QStringLiteral(" /dados/x.fdb "),
                                 QStringLiteral("SYSDBA"), QStringLiteral("masterkey"));
    a.charSet = QStringLiteral("ISO8859_1");
    a.dialectOrPort = QStringLiteral("3");
    ConnectionDescription d = describeConnection(a);
    EXPECT_EQ(d.driver, "QIBASE");
    EXPECT_EQ(d.databaseName, "/dados/x.fdb");
    EXPECT_EQ(d.connectOptions, "ISC_DPB_LC_CTYPE=ISO8859_1");
    EXPECT_EQ(d.familyConnectionName, "FBConnection");
    EXPECT_EQ(d.userName, "SYSDBA");
    EXPECT_EQ(d.password, "masterkey");

    // With a server the name becomes server, colon, path. This description is expected in the
    // ZConnection family, which carries no family connection name.
    a.server = QStringLiteral("srv");
    a.version = QStringLiteral("3.0");
    d = describeConnection(a);
    EXPECT_EQ(d.databaseName, "srv:/dados/x.fdb");
    EXPECT_EQ(d.family, ConnectionClass::ZConnection);
    EXPECT_TRUE(d.familyConnectionName.isEmpty());

    // Server and version stay set from the step before, yet Interbase gets a family connection
    // name again.
    a.kind = tcInterbase;
    a.charSet.clear();
    d = describeConnection(a);
    EXPECT_EQ(d.familyConnectionName, "IBConnection");
    EXPECT_TRUE(d.connectOptions.isEmpty()); // the driver's own default character set

    // A character set cannot smuggle further options into the driver's list.
    a.charSet = QStringLiteral("UTF8;ISC_DPB_SQL_ROLE_NAME=RDB$ADMIN");
    EXPECT_EQ(errorOf(a),
              "Conjunto de caracteres inválido: \"UTF8;ISC_DPB_SQL_ROLE_NAME=RDB$ADMIN\".");
}

TEST(ConnectionDescription, OdbcConnectionStringsOfEnginesWithoutServerHere)
{
    // Each case holds its own copy of the arguments, so changing a variable after the table is
    // built does not alter its case. The label is printed when a check fails.
    struct Case
    {
        const char *what;
        ConnectionArguments arguments;
        const char *expected;
    };
    // The password needs both kinds of quoting: the semicolon forces braces around it and the
    // closing brace inside is doubled, so p;w}d is expected as {p;w}}d}.
    ConnectionArguments mssql =
        args(tcSQLServer, QStringLiteral("db1\\SQLEXPRESS"), QStringLiteral("vendas"),
             QStringLiteral("sa"), QStringLiteral("p;w}d"));
    mssql.version = QStringLiteral("2008");
    // The copy keeps user and password on purpose: with the switch on, the expected string has
    // Trusted_Connection=Yes and neither UID nor PWD. The versions also differ, 2008 giving TDS
    // 7.3 and 2019 giving 7.4.
    ConnectionArguments mssqlOs = mssql;
    mssqlOs.switchValue = true;
    mssqlOs.version = QStringLiteral("2019");
    ConnectionArguments sybase = args(tcSyBase90, QStringLiteral("asa9"), QStringLiteral("demo"),
                                      QStringLiteral("dba"), QStringLiteral("sql"));
    ConnectionArguments oracleDirect =
        args(tcOracle, QStringLiteral("10.0.0.5"), QStringLiteral("ORCL"), QStringLiteral("scott"),
             QStringLiteral("tiger"));
    oracleDirect.switchValue = true;
    oracleDirect.dialectOrPort = QStringLiteral("1521");
    oracleDirect.charSet = QStringLiteral("Normal");
    // Copied after the port was set, so the alias case also shows that host and port are left out
    // and DBQ holds the database name alone.
    ConnectionArguments oracleAlias = oracleDirect;
    oracleAlias.switchValue = false;
    ConnectionArguments informix =
        args(tcInformix, QStringLiteral("ol_srv"), QStringLiteral("stores"),
             QStringLiteral("informix"), QStringLiteral("in4mix"));
    // The outer blanks of the password are expected to be gone and the rest braced, giving {a=b}.
    // odbcAttributeValue keeps a leading blank, so trimming has to come before quoting.
    ConnectionArguments hfsql = args(tcHFSQL, QStringLiteral("hf.local"), QStringLiteral("Loja"),
                                     QStringLiteral("admin"), QStringLiteral(" a=b "));
    hfsql.dialectOrPort = QStringLiteral("4900");

    // Whole strings are compared, so the order of the attributes is part of what these cases fix,
    // not only their values.
    const Case cases[] = {
        {"SQL Server", mssql,
         "DRIVER={FreeTDS};SERVER=db1\\SQLEXPRESS;DATABASE=vendas;UID=sa;PWD={p;w}}d};"
         "TDS_Version=7.3;MARS_Connection=Yes"},
        {"SQL Server, OS authentication", mssqlOs,
         "DRIVER={FreeTDS};SERVER=db1\\SQLEXPRESS;DATABASE=vendas;Trusted_Connection=Yes;"
         "TDS_Version=7.4;MARS_Connection=Yes"},
        {"SyBase 9", sybase,
         "DRIVER={FreeTDS};SERVER=asa9;DATABASE=demo;UID=dba;PWD=sql;TDS_Version=5.0"},
        {"Oracle direct", oracleDirect,
         "DRIVER={Oracle};DBQ=10.0.0.5:1521/ORCL;UID=scott;PWD=tiger"},
        {"Oracle alias", oracleAlias, "DRIVER={Oracle};DBQ=ORCL;UID=scott;PWD=tiger"},
        {"Informix", informix,
         "DRIVER={Informix};SERVER=ol_srv;DATABASE=stores;UID=informix;PWD=in4mix"},
        {"HFSQL", hfsql,
         "DRIVER={HFSQL};Server Name=hf.local;Server Port=4900;Database=Loja;UID=admin;PWD={a=b}"},
    };
    for (const Case &c : cases) {
        const ConnectionDescription d = describeConnection(c.arguments);
        EXPECT_EQ(d.driver, "QODBC") << c.what;
        EXPECT_EQ(d.databaseName, QString::fromUtf8(c.expected)) << c.what;
        // The credentials already stand in the string as UID and PWD, or are replaced by
        // Trusted_Connection, so the separate fields must stay empty.
        EXPECT_TRUE(d.userName.isEmpty() && d.password.isEmpty()) << c.what;
        // A server that never answers the login ends it instead of holding the caller.
        EXPECT_EQ(d.connectOptions, "SQL_ATTR_LOGIN_TIMEOUT=60") << c.what;
    }
    // PostgreSQL has its own option name and a shorter limit, 30 instead of the 60 expected of the
    // ODBC engines above.
    ConnectionArguments postgres = args(tcPostgreSQL, QStringLiteral("pg"), QStringLiteral("vendas"));
    postgres.dialectOrPort = QStringLiteral("5432");
    EXPECT_EQ(describeConnection(postgres).connectOptions, "connect_timeout=30");
    // SQL Server and SyBase share the FreeTDS driver but not the isolation level, so the level has
    // to follow the engine kind, not the driver.
    EXPECT_EQ(describeConnection(mssql).isolation, IsolationLevel::ReadCommitted);
    EXPECT_EQ(describeConnection(sybase).isolation, IsolationLevel::Serializable);

    // For Oracle the charSet field carries the authentication mode: Normal was accepted above,
    // while SYSDBA is refused with an error instead of being dropped silently.
    oracleDirect.charSet = QStringLiteral("SYSDBA");
    EXPECT_EQ(errorOf(oracleDirect),
              "O modo de autenticação \"SYSDBA\" do Oracle não é suportado pelo driver ODBC.");
}

TEST(ConnectionDescription, OdbcDataSourcesAndTheirCredentials)
{
    // For a data source the database field is its name, and user and password stay in their own
    // fields instead of going into a driver string.
    ConnectionArguments a = args(tcODBC, {}, QStringLiteral("Vendas"), QStringLiteral("ana"),
                                 QStringLiteral("x;DRIVER={evil}"));
    // Here charSet carries a flag as text: False turns transactions off, and True, further down,
    // leaves them on.
    a.charSet = QStringLiteral("False");
    ConnectionDescription d = describeConnection(a);
    EXPECT_EQ(d.databaseName, "Vendas");
    EXPECT_EQ(d.userName, "ana");
    // The semicolon forces the outer braces. An opening brace inside stays single and the closing
    // one is doubled, so the value ends in three closing braces: two for the inner one and one
    // that ends the quoting.
    EXPECT_EQ(d.password, "{x;DRIVER={evil}}}"); // one value, whatever it holds
    EXPECT_TRUE(d.noTransactions);

    a.charSet = QStringLiteral("True");
    a.switchValue = true; // without user and password
    d = describeConnection(a);
    EXPECT_FALSE(d.noTransactions);
    EXPECT_TRUE(d.userName.isEmpty() && d.password.isEmpty());

    // Unlike the password, a name with a semicolon is refused rather than quoted.
    a.database = QStringLiteral("Vendas;DRIVER=x");
    EXPECT_EQ(errorOf(a), "Nome de fonte de dados ODBC inválido: \"Vendas;DRIVER=x\".");
}

TEST(ConnectionDescription, FilesFoldersAndDocuments)
{
    ConnectionArguments excel = args(tcExcel, {}, QStringLiteral("/tmp/saida"));
    excel.version = QStringLiteral("XLSX");
    // The path and version stay the same and only the side changes: a destination is a folder to
    // write to, a source is read as files.
    excel.side = tcDestino;
    EXPECT_EQ(describeConnection(excel).target, ConnectionTarget::Folder);
    excel.side = tcOrigem;
    EXPECT_EQ(describeConnection(excel).target, ConnectionTarget::FileSource);
    EXPECT_TRUE(describeConnection(excel).noTransactions);

    ConnectionArguments csv = args(tcCSV, {}, QStringLiteral("/tmp/csv"));
    csv.dialectOrPort = QStringLiteral("\t");
    EXPECT_EQ(describeConnection(csv).csvDelimiter, "\t"); // a tab is a delimiter, not a blank
    // Blanks around a visible delimiter are dropped. Plain trimming would also eat the tab of the
    // case above and leave no delimiter, so the two checks belong together.
    csv.dialectOrPort = QStringLiteral(" ; ");
    EXPECT_EQ(describeConnection(csv).csvDelimiter, ";");

    ConnectionArguments access = args(tcAccess, QStringLiteral("/tmp/system.mdw"),
                                      QStringLiteral("/tmp/a.accdb"), QStringLiteral("admin"));
    // Between the two checks only the version changes: with the switch on and an .mdw file as
    // server, ACCDB is refused and MDB is accepted.
    access.version = QStringLiteral("ACCDB");
    access.switchValue = true;
    EXPECT_FALSE(errorOf(access).isEmpty());
    access.version = QStringLiteral("MDB");
    EXPECT_EQ(errorOf(access), QString());

    ConnectionArguments pg = args(tcPostgreSQL, QStringLiteral("h"), QStringLiteral("d"));
    // PostgreSQL refuses a port that is not a number, and the message quotes the text as it was
    // given.
    pg.dialectOrPort = QStringLiteral("54x");
    EXPECT_EQ(errorOf(pg), "'54x' is not a valid integer value");
    ConnectionArguments maria = args(tcMySQL, QStringLiteral("h"), QStringLiteral("d"));
    EXPECT_EQ(describeConnection(maria).port, -1); // the driver's default port
    EXPECT_EQ(describeConnection(maria).connectOptions, "MYSQL_OPT_CONNECT_TIMEOUT=60");

    ConnectionArguments couch = args(tcCouchDB, QStringLiteral("h"), QStringLiteral("d"));
    // CouchDB is more lenient than PostgreSQL: text that is not a number gives port 0 and no
    // error.
    couch.dialectOrPort = QStringLiteral("porta");
    EXPECT_EQ(describeConnection(couch).port, 0);
    couch.dialectOrPort = QStringLiteral("5984");
    EXPECT_EQ(describeConnection(couch).port, 5984);

    ConnectionArguments xml = args(tcXML, {}, QStringLiteral(" /pasta com espaço/ "));
    EXPECT_EQ(describeConnection(xml).databaseName, " /pasta com espaço/ "); // used as given
}

TEST(ConnectionTexts, OdbcValuesAndScrubbing)
{
    EXPECT_EQ(odbcAttributeValue(QStringLiteral("plain")), "plain");
    // The semicolon calls for braces and the inner closing brace is doubled, so a reader does not
    // take it for the end of the value.
    EXPECT_EQ(odbcAttributeValue(QStringLiteral("a}b;")), "{a}}b;}");
    EXPECT_EQ(odbcAttributeValue(QStringLiteral(" lead")), "{ lead}");
    // A null value gives empty text, not an empty pair of braces.
    EXPECT_EQ(odbcAttributeValue(QString()), "");

    // The scrubber has to follow the brace quoting. Stopping at the first semicolon would leave
    // e}}c} readable, and taking the doubled brace for the end would leave c}. The attribute after
    // the password must survive.
    EXPECT_EQ(scrubSecrets(QStringLiteral("DSN=x;UID=a;PWD={s;e}}c};Port=1"), {}),
              "DSN=x;UID=a;PWD=****;Port=1");
    // In a list separated by blanks the value ends at the blank, so the host stays readable.
    EXPECT_EQ(scrubSecrets(QStringLiteral("password=abc host=h"), {}), "password=**** host=h");
    // No key marks the password here. It is found only because the caller passes the known
    // password as the second argument.
    EXPECT_EQ(scrubSecrets(QStringLiteral("login failed (Segr3do!)"), QStringLiteral("Segr3do!")),
              "login failed (****)");
}

TEST(ConnectionFailureReport, HeadersCausesAndServiceLines)
{
    const QString sqlServer = connectionFailureReport(tcSQLServer, QStringLiteral("2012"), false,
                                                      true, QStringLiteral("Login failed"));
    // Lines are joined by a carriage return. Nine parts are the header, the driver's message, the
    // heading of the causes and six numbered causes. The assertion stops the test before a shorter
    // list is indexed out of range.
    QStringList lines = sqlServer.split(QLatin1Char('\r'));
    ASSERT_EQ(lines.size(), 9);
    EXPECT_EQ(lines[0], "Atenção Ocorreu o Seguinte Erro ao Conectar Base de Dados ");
    EXPECT_EQ(lines[1], "Login failed");
    EXPECT_EQ(lines[2], "Possiveis Causa.");
    EXPECT_TRUE(lines[8].startsWith(QLatin1String("6 - ")));

    // The daemon recommends server authentication when the system's was asked for.
    lines = connectionFailureReport(tcSQLServer, {}, true, true, QStringLiteral("x"))
                .split(QLatin1Char('\r'));
    EXPECT_EQ(lines.last(), "7 - Recomenda-se utilizar a forma de autenticação por [SQL Server "
                            "Autentication] para que o ServiceTolvaren conecte corretamente.");
    // Eight separators mean nine lines, so with the second flag off the seventh cause is absent.
    // It takes both flags to add it.
    EXPECT_EQ(connectionFailureReport(tcSQLServer, {}, true, false, QStringLiteral("x"))
                  .count(QLatin1Char('\r')),
              8);

    // Without causes the report ends after the message, with neither the heading nor a trailing
    // separator.
    EXPECT_EQ(connectionFailureReport(tcParadox, QStringLiteral("5.x"), false, false,
                                      QStringLiteral("sem tabela")),
              "Atenção Ocorreu o Seguinte Erro ao Conectar Base de Dados \rsem tabela");
    // A version without causes still shows the header and the message.
    EXPECT_EQ(
        connectionFailureReport(tcExcel, QStringLiteral("ODS"), false, false, QStringLiteral("m")),
        "Atenção Ocorreu o Seguinte Erro ao Conectar Base de Dados \rm");
    // For ODBC the first flag alone adds two causes to the three that are listed otherwise.
    EXPECT_EQ(connectionFailureCauses(tcODBC, {}, true, false).size(), 5);
    EXPECT_EQ(connectionFailureCauses(tcODBC, {}, false, false).size(), 3);
    EXPECT_EQ(connectionFailureHeader(tcOracle),
              "Atenção Ocorreu o Seguinte exceção ao Conectar Serviço ");
    EXPECT_EQ(connectionFailureHeader(tcCouchDB),
              "Atenção Ocorreu o Seguinte Erro ao Conectar DataBase ");

    // No cause asks for a root account with every privilege, and none names Windows folders.
    for (int kind = 0; kind < EngineKindCount; ++kind) {
        // Casting every number below EngineKindCount brings a newly added kind into the check,
        // provided the enum runs from 0 without gaps. Both flags are on so that causes depending
        // on them are searched too.
        const QString text =
            connectionFailureCauses(TTypeConnectionDB(kind), QStringLiteral("XLSX"), true, true)
                .join(QLatin1Char('\n'));
        EXPECT_FALSE(text.contains(QLatin1String("GRANT ALL"))) << kind;
        EXPECT_FALSE(text.contains(QLatin1String("System32"))) << kind;
        EXPECT_FALSE(text.contains(QLatin1String(".dll"))) << kind;
    }
}

TEST(ConnectionFailureReport, MissingDriversNameTheirPackage)
{
    const ConnectionDescription mssql =
        describeConnection(args(tcSQLServer, QStringLiteral("s"), QStringLiteral("d"),
                                QStringLiteral("sa"), QStringLiteral("segredo1")));
    // The same description gives three answers, so the message decides. A library that cannot be
    // opened points to the ODBC driver's package, a refused login means the driver works, and
    // "Driver not loaded" is Qt's own text for an absent plugin.
    EXPECT_EQ(missingDriverPackage(mssql, QStringLiteral("[unixODBC][Driver Manager]Can't open lib "
                                                         "'FreeTDS' : file not found")),
              "tdsodbc");
    EXPECT_EQ(missingDriverPackage(mssql, QStringLiteral("Login failed for user 'sa'")), "");
    EXPECT_EQ(missingDriverPackage(mssql, QStringLiteral("Driver not loaded")), "libqt6sql6-odbc");
    const ConnectionDescription maria =
        describeConnection(args(tcMySQL, QStringLiteral("s"), QStringLiteral("d")));
    EXPECT_EQ(missingDriverPackage(maria, QStringLiteral("Driver not loaded")), "libqt6sql6-mysql");
    // Oracle's driver is no Debian package: its causes say how to register it.
    const ConnectionDescription oracle =
        describeConnection(args(tcOracle, QStringLiteral("s"), QStringLiteral("d")));
    EXPECT_EQ(missingDriverPackage(oracle, QStringLiteral("no default driver specified")), "");

    // For this kind the description's password field is empty, because the password sits inside
    // the connection string. Hiding it therefore cannot depend on that field alone.
    const QString report = missingDriverReport(
        mssql, QStringLiteral("DRIVER={FreeTDS};PWD=segredo1 failed"), QStringLiteral("tdsodbc"));
    EXPECT_TRUE(report.startsWith(connectionFailureHeader(tcSQLServer)));
    EXPECT_TRUE(report.contains(QLatin1String("\"tdsodbc\""))) << report.toStdString();
    EXPECT_FALSE(report.contains(QLatin1String("segredo1")));
}

TEST(ConnectionFactory, FailuresAreReportedWithoutTheirPassword)
{
    // While the guard lives, what ConectarBase reports can be read from its sink. Clearing the
    // sink between steps keeps each count at one.
    test::ScopedRecordingSink guard;
    TXmlConnection xml;
    // The components hold a plain pointer to xml, so xml is declared first and outlives them.
    ConnectionComponents components;
    components.xmlConnection = &xml;

    // An empty folder: the CSV and XML header, the message and the one cause.
    EXPECT_FALSE(ConectarBase(args(tcXML, {}, QStringLiteral("  ")), components, false, false));
    // A path of blanks counts as empty here, although describeConnection passes an XML path on
    // unchanged. The assertion guards the index used next.
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_EQ(guard.sink.entries()[0].kind, MessageSink::Kind::Error);
    EXPECT_EQ(guard.sink.entries()[0].text,
              "Atenção Ocorreu o Seguinte Erro ao Conectar caminho \rError Path Invalid.\r"
              "Possiveis Causa.\r1 - Verifique o Caminho Selecionado.");
    EXPECT_FALSE(xml.Connected);

    // A refused argument is reported like a driver failure.
    guard.sink.clear();
    ConnectionArguments pg = args(tcPostgreSQL, QStringLiteral("127.0.0.1"), QStringLiteral("d"),
                                  QStringLiteral("u"), QStringLiteral("Segredo#1"));
    // The port cannot be parsed, so describeConnection throws. ConectarBase must turn that into a
    // false result and one entry instead of letting the exception out.
    pg.dialectOrPort = QStringLiteral("abc");
    components.zConnection = QStringLiteral("factory-texts-pg");
    EXPECT_FALSE(ConectarBase(pg, components, false, false));
    ASSERT_EQ(guard.sink.entries().size(), 1);
    EXPECT_TRUE(
        guard.sink.entries()[0].text.contains(QLatin1String("'abc' is not a valid integer value")));

    // An engine whose ODBC driver is not installed here fails with its own causes, and the
    // connection string it built never shows the password.
    guard.sink.clear();
    ConnectionArguments informix = args(tcInformix, QStringLiteral("ol"), QStringLiteral("stores"),
                                        QStringLiteral("informix"), QStringLiteral("Segredo#1"));
    // Each attempt gets a connection name of its own, so it cannot meet a connection registered by
    // another step.
    components.sqlConnection = QStringLiteral("factory-texts-informix");
    EXPECT_FALSE(ConectarBase(informix, components, false, false));
    ASSERT_EQ(guard.sink.entries().size(), 1);
    const QString text = guard.sink.entries()[0].text;
    EXPECT_TRUE(text.startsWith(connectionFailureHeader(tcInformix))) << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String("[Informix]"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QLatin1String("Segredo#1"))) << text.toStdString();
    // Passing false looks the connection up without opening it. A name that is no longer
    // registered gives an invalid connection, which also counts as not open.
    EXPECT_FALSE(QSqlDatabase::database(components.sqlConnection, false).isOpen());
}

TEST(ClientLibraries, LookupsOfTheSystem)
{
    EXPECT_EQ(
        resolveOdbcDriver(QStringLiteral("Oracle"),
                          {QStringLiteral("FreeTDS"), QStringLiteral("Oracle 19 ODBC driver")}),
        "Oracle 19 ODBC driver");
    // With no installed match the requested name comes back unchanged, so the result is never
    // empty here.
    EXPECT_EQ(resolveOdbcDriver(QStringLiteral("HFSQL"), {QStringLiteral("FreeTDS")}), "HFSQL");
    EXPECT_EQ(resolveOdbcDriver(QStringLiteral("FreeTDS"), {QStringLiteral("FreeTDS")}), "FreeTDS");

    // The list is unsorted and holds one source twice. An empty filter returns all names in sorted
    // order with the duplicate kept, while a driver name keeps only its own sources.
    const QList<OdbcDataSource> sources{{QStringLiteral("vendas"), QStringLiteral("SQL Server")},
                                        {QStringLiteral("Base"), QStringLiteral("PostgreSQL")},
                                        {QStringLiteral("vendas"), QStringLiteral("SQL Server")}};
    EXPECT_EQ(
        filterOdbcDataSources(sources, {}),
        QStringList({QStringLiteral("Base"), QStringLiteral("vendas"), QStringLiteral("vendas")}));
    EXPECT_EQ(filterOdbcDataSources(sources, QStringLiteral("SQL Server")),
              QStringList({QStringLiteral("vendas"), QStringLiteral("vendas")}));

    // Debian's libfbclient2 is part of the set-up.
    EXPECT_TRUE(LocateFbClient());
    // The message is requested directly with a folder, so its text can be checked even where the
    // library is found.
    EXPECT_TRUE(missingFbClientMessage(QStringLiteral("/usr/lib/x86_64-linux-gnu"))
                    .contains(QLatin1String("apt-get install libfbclient2")));
}
