#include "repository/repositorycreation.h"

#include "common/error.h"
#include "common/homefolder.h"
#include "common/messagesink.h"
#include "db/connectionfactory.h"
#include "db/firebirdclient.h"
#include "db/firebirdroot.h"
#include "db/sqlerrortext.h"
#include "db/transactionguard.h"
#include "repository/projectfolders.h"
#include "repository/repositoryhealth.h"
#include "repository/repositoryschema.h"
#include "repository/repositoryupgrade.h"
#include "settings/settingsfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibrary>
#include <QScopeGuard>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <unistd.h>

namespace tolvaren {
namespace {

// The texts of the repository creation, shown in the main window's messages.
struct RepositoryCreation
{
    Q_DECLARE_TR_FUNCTIONS(RepositoryCreation)
};

const QString kCreationSection = QStringLiteral("CriacaoBaseTolvaren");
const QString kPasswordKey = QStringLiteral("SenhaAdministrador");

bool clientLibraryAvailable()
{
    QLibrary library;
    library.setFileNameAndVersion(QStringLiteral("fbclient"), 2);
    if (library.load())
        return true;
    showWarning(RepositoryCreation::tr("Atenção a biblioteca cliente do Firebird (fbclient) "
                                       "não foi encontrada. Instale o pacote Debian "
                                       "libfbclient2."));
    return false;
}

QString failureText(const QString &error)
{
    return RepositoryCreation::tr(
               "Ocorreu o Seguinte erro ao Criar Base de conhecimento: %1\n"
               "Possíveis Causa.\n"
               "1 - Verifique se a DLL(fbcliente) é compativel com a Versão Instalada do "
               "Firebird.\n"
               "2 - Verifique se a DLL(fbcliente) encontra-se disponível na System32 e/ou "
               "SysWOW64.\n"
               "3 - Verifique na Firewall do Windows se a porta 3050 a mesma esta com permissão "
               "de acesso.\n"
               "4 - Verifique se a versão do Firebird é igual ou superior a versão 2.0 \n"
               "5 - Verifique se existe a instalação do Interbase caso exista deverá remove-la. \n"
               "6 - Verifique se a Base de Conhecimento já existe no caminho informado acima, \n"
               "      caso exista não será possivel recria-la.\n"
               "7 - Verifique se existe duas instalação do Firebird na mesma estação caso exista\n"
               "      deverá remover as duas instalar somente uma. \n"
               "8 - Verifique se iniciou o Tolvaren com a opção de \"Executar Como "
               "Administrador\" Caso \n"
               "      esteja habilitado as configurações de controle de usuário.")
        // The message box takes a carriage return as its line break.
        .replace(QLatin1Char('\n'), QLatin1Char('\r'))
        .arg(error);
}

int numberArgument(const QString &text, const char *what)
{
    bool ok = false;
    const int value = text.toInt(&ok);
    if (!ok || value <= 0)
        throw Error(RepositoryCreation::tr("%1 inválido: %2").arg(QLatin1String(what), text));
    return value;
}

// Runs the base schema on the new database, each statement committed on its own: a table
// is usable by the next statement only once its creation is committed.
void runBaseSchema(const QString &database, const QString &user, const QString &password,
                   const QString &charSet)
{
    const QString name = QStringLiteral("CreateRepository-") + QUuid::createUuid().toString();
    const auto removeConnection = qScopeGuard([&] { QSqlDatabase::removeDatabase(name); });
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
        db.setDatabaseName(database);
        db.setUserName(user);
        db.setPassword(password);
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=") + charSet);
        if (!db.open())
            throw Error(sqlErrorText(db.lastError()));
        const auto closeAnyway = qScopeGuard([&] { closeConnection(db); });
        for (const QString &statement : baseSchemaStatements()) {
            TransactionGuard transaction(db);
            QSqlQuery query(db);
            if (!query.exec(statement))
                throw Error(sqlErrorText(query.lastError()));
            query.finish();
            transaction.commit();
        }
        // The company table marks a database as a repository of this program.
        EnsureCompanyTable(db);
    }
}

// The name of a new repository while it is built: beside its final name, with the id of
// the process that builds it.
const QString kBuildingMark = QStringLiteral(".criando-");

// A name with a colon is "host:path" or "host/port:path" to Firebird, unless it is an
// absolute path.
bool isLocalDatabase(const QString &database)
{
    return !database.contains(QLatin1Char(':')) || database.startsWith(QLatin1Char('/'));
}

// What a build killed earlier left beside the final name; a build still running elsewhere
// keeps its file.
void removeAbandonedBuilds(const QString &finalPath)
{
    const QFileInfo info(finalPath);
    QDir folder = info.absoluteDir();
    const QString prefix = info.fileName() + kBuildingMark;
    for (const QString &name : folder.entryList({prefix + u'*'}, QDir::Files | QDir::Hidden)) {
        bool ok = false;
        const qint64 pid = name.mid(prefix.size()).toLongLong(&ok);
        if (ok && pid > 0 && (::kill(pid_t(pid), 0) == 0 || errno != ESRCH))
            continue;
        folder.remove(name);
    }
}

// Runs every upgrade step on the new database, which nobody else knows of yet; any step that
// fails, or anything the check finds, fails the creation.
void upgradeNewRepository(const FirebirdCreateOptions &options)
{
    const QString name = QStringLiteral("NewRepository-") + QUuid::createUuid().toString();
    const auto removeConnection = qScopeGuard([&] { QSqlDatabase::removeDatabase(name); });
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), name);
    db.setDatabaseName(options.database);
    db.setUserName(options.user);
    db.setPassword(options.password);
    db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=") + options.characterSet);
    if (!db.open())
        throw Error(sqlErrorText(db.lastError()));
    const auto closeAnyway = qScopeGuard([&] {
        closeConnection(db);
        db = QSqlDatabase();
    });
    try {
        TRepositoryUpgrade upgrade(db);
        QStringList statements;
        upgrade.UpgradeRepository(statements);
    } catch (const Abort &) {
        throw Error(RepositoryCreation::tr("a atualização da nova base foi interrompida."));
    }
    QSqlQuery failed(db);
    failed.setForwardOnly(true);
    if (!failed.exec(QStringLiteral("SELECT ZARN_VERSAO_ID, ZARN_MSG FROM ZARN_VERSAO "
                                    "WHERE ZARN_ERRO <> 'N' ORDER BY ZARN_VERSAO_ID")))
        throw Error(sqlErrorText(failed.lastError()));
    if (failed.next())
        throw Error(RepositoryCreation::tr("a versão %1 falhou: %2")
                        .arg(failed.value(0).toInt())
                        .arg(failed.value(1).toString().trimmed()));
    failed.finish();
    if (!InspectRepository(db, upgradeStepsPart1() + upgradeStepsPart2()).isEmpty())
        throw Error(RepositoryCreation::tr("a nova base ficou incompleta."));
}

// Gives the built file its final name, never over a file that appeared there meanwhile, and
// makes the new name last through a power cut.
void publishBuiltRepository(const QString &built, const QString &finalPath)
{
    if (::link(QFile::encodeName(built).constData(), QFile::encodeName(finalPath).constData()) != 0) {
        const int error = errno;
        if (error == EEXIST)
            throw Error(RepositoryCreation::tr("Já existe uma Base de dados em %1.").arg(finalPath));
        throw Error(RepositoryCreation::tr("Não foi possível gravar %1: %2")
                        .arg(finalPath, QString::fromLocal8Bit(strerror(error))));
    }
    QFile::remove(built);
    const int folder = ::open(QFile::encodeName(QFileInfo(finalPath).absolutePath()).constData(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

// A new local repository is made whole under a name of its own and only then takes its
// final name: a creation killed at any moment leaves no half-made repository behind, and
// the connection that follows finds every step done.
void buildCompleteRepository(const FirebirdCreateOptions &options)
{
    const QString finalPath = QFileInfo(options.database).absoluteFilePath();
    removeAbandonedBuilds(finalPath);
    FirebirdCreateOptions building = options;
    building.database = finalPath + kBuildingMark + QString::number(QCoreApplication::applicationPid());
    QFile::remove(building.database);
    auto discard = qScopeGuard([&] { QFile::remove(building.database); });
    createBaseRepository(building);
    upgradeNewRepository(building);
    publishBuiltRepository(building.database, finalPath);
    discard.dismiss();
}

} // namespace

void createBaseRepository(const FirebirdCreateOptions &options)
{
    createFirebirdDatabase(options);
    runBaseSchema(options.database, options.user, options.password, options.characterSet);
}

QString defaultAdministratorPassword(const SettingsFile &settings)
{
    const QString stored = settings.readValue(kCreationSection, kPasswordKey);
    return stored.isEmpty() ? QStringLiteral("masterkey") : stored;
}

RepositoryCreateArguments defaultRepositoryCreateArguments(const SettingsFile &settings)
{
    const QString folder = homePath(QStringLiteral("Dados"));
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(QStringLiteral("Tolvaren.GDB"));
    const QString host = hasFirebirdRoot(homeFolder()) ? QString() : QStringLiteral("127.0.0.1");
    RepositoryCreateArguments arguments;
    arguments.Database = host.isEmpty() ? path : host + QLatin1Char(':') + path;
    arguments.UserName = QStringLiteral("SYSDBA");
    arguments.Password = defaultAdministratorPassword(settings);
    arguments.PageSize = QStringLiteral("8192");
    arguments.CharSet = QStringLiteral("ISO8859_1");
    arguments.Dialect = QStringLiteral("3");
    return arguments;
}

bool CreateRepositoryDatabase(const RepositoryCreateArguments &arguments)
{
    return CreateRepositoryDatabase(arguments.Database, arguments.UserName, arguments.Password,
                                    arguments.PageSize, arguments.CharSet, arguments.Dialect);
}

bool CreateRepositoryDatabase(const QString &Database, const QString &UserName,
                              const QString &Password, const QString &PageSize,
                              const QString &CharSet, const QString &Dialect)
{
    const struct
    {
        const QString &value;
        const char *message;
    } checks[] = {
        {Database, QT_TRANSLATE_NOOP("RepositoryCreation",
                                     "Atenção Informe o Caminho da Base de Dados a Ser Criada.")},
        {UserName, QT_TRANSLATE_NOOP("RepositoryCreation",
                                     "Atenção Informe o Usuário da Base de Dados a Ser Criada.")},
        {Password, QT_TRANSLATE_NOOP("RepositoryCreation",
                                     "Atenção Informe a Senha da Base de Dados a Ser Criada.")},
        {PageSize, QT_TRANSLATE_NOOP("RepositoryCreation",
                                     "Atenção Informe o PageSize da Base de Dados a Ser Criada.")},
        {CharSet, QT_TRANSLATE_NOOP("RepositoryCreation",
                                    "Atenção Informe o CharSet da Base de Dados a Ser Criada.")},
        {Dialect, QT_TRANSLATE_NOOP("RepositoryCreation",
                                    "Atenção Informe o Dialeto da Base de Dados a Ser Criada.")},
    };
    for (const auto &check : checks) {
        if (check.value.trimmed().isEmpty()) {
            showError(RepositoryCreation::tr(check.message));
            return false;
        }
    }
    // Taken as received: a "host:path" name never matches a file here, and the server
    // refuses an existing database itself.
    if (QFileInfo::exists(Database)) {
        showError(RepositoryCreation::tr("Atenção Já Existe uma Base de dados no Caminho "
                                         "informado e não poderá ser substituída.\nRemova a "
                                         "Base ou Selecione outro caminho.")
                      .replace(QLatin1Char('\n'), QStringLiteral("\r\n")));
        return false;
    }
    if (!clientLibraryAvailable())
        return false;

    try {
        FirebirdCreateOptions options;
        options.database = Database.trimmed();
        options.user = UserName.trimmed();
        options.password = Password.trimmed();
        options.characterSet = CharSet.trimmed();
        options.pageSize = numberArgument(PageSize.trimmed(), "PageSize");
        options.dialect = numberArgument(Dialect.trimmed(), "Dialeto");
        // A server's file cannot be renamed from here: there the steps run at the first
        // connection.
        if (isLocalDatabase(options.database))
            buildCompleteRepository(options);
        else
            createBaseRepository(options);
    } catch (const Error &error) {
        showError(failureText(error.message()));
        return false;
    }
    showInformation(RepositoryCreation::tr("Base de Conhecimento Criada com Sucesso."));
    return true;
}

} // namespace tolvaren
