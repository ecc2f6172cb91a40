#pragma once

#include "catalog/enginecatalog.h"
#include "common/messagesink.h"
#include "datamodule/dmtolvaren.h"
#include "datamodule/sideconnections.h"
#include "db/connectionfactory.h"
#include "settings/secrets.h"
#include "testsupport/sqlhelpers.h"
#include "testsupport/testsupport.h"
#include "wizard/desktopseams.h"

#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>
#include <QUuid>

// Texts in the failure messages of the checks.
inline std::ostream &operator<<(std::ostream &out, const QString &text)
{
    return out << text.toStdString();
}

namespace tolvaren::test {

// The program's data module in a home folder of its own, with a new repository, one project,
// and the tools module connected. A MariaDB database of the test's own can be connected as
// the target side (dropped at the end).
class ToolsTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        qputenv("TOLVAREN_HOME", home.path().toUtf8());
        qputenv("TOLVAREN_KEY_FILE", home.filePath(QStringLiteral("Tolvaren.key")).toUtf8());
        resetSecretKeyCache();
        currentConnections() = CurrentConnections{};
        desktopSeams() = DesktopSeams{};
        settings = SettingsFile(home.filePath(QStringLiteral("Tolvaren.cfg")));
        dm = std::make_unique<TDMTolvaren>(TDMTolvaren::Options{settings, {}});
        repository = openNewRepository(home.path());
        ASSERT_TRUE(repository.isOpen());
        QSqlQuery q(repository);
        ASSERT_TRUE(q.exec(QStringLiteral("INSERT INTO ZARN_CONVERSAO (ZARN_CONVERSAO, ZARN_BLOQUEADO) "
                                          "VALUES ('Projeto Ferramentas', 'N') RETURNING ZARN_CONVERSAO_ID")));
        ASSERT_TRUE(q.next());
        projectId = q.value(0).toInt();
        currentConnections().CurrentProjectId = projectId;
        sink.sink.clear();
    }

    void TearDown() override
    {
        for (const QString &name : {TDMTolvaren::SQLConectionBaseOrigem, TDMTolvaren::SQLConectionBaseDestino,
                                    TDMTolvaren::ZConnectionOrigem, TDMTolvaren::ZConnectionDestino}) {
            if (QSqlDatabase::contains(name))
                QSqlDatabase::database(name, false).close();
        }
        if (!pgTables.isEmpty() && postgresServer()) {
            QSqlDatabase admin = openPostgres(*postgresServer());
            for (const QString &table : std::as_const(pgTables))
                QSqlQuery(admin).exec(QStringLiteral("DROP TABLE IF EXISTS ") + table + QStringLiteral(" CASCADE"));
            removeConnection(admin);
        }
        if (!mariaDatabase.isEmpty()) {
            QSqlDatabase admin = openMariaDb(*mariadbServer());
            QSqlQuery(admin).exec(QStringLiteral("DROP DATABASE IF EXISTS ") + mariaDatabase);
            removeConnection(admin);
        }
        repository.close();
        dm.reset();
        desktopSeams() = DesktopSeams{};
        currentConnections() = CurrentConnections{};
        qunsetenv("TOLVAREN_HOME");
        qunsetenv("TOLVAREN_KEY_FILE");
        resetSecretKeyCache();
    }

    // A server database connected as the data module's connection of a side (0 source,
    // 1 target) for `engine`, as step 2 leaves it.
    QSqlDatabase connectServer(int side, TTypeConnectionDB kind, const QString &engine,
                               const ServerInfo &server, const QString &database)
    {
        ConnectionArguments arguments;
        arguments.kind = kind;
        arguments.server = server.host;
        arguments.database = database;
        arguments.user = server.user;
        arguments.password = server.password;
        arguments.dialectOrPort = QString::number(server.port);
        (side == 0 ? currentConnections().SourceEngineName : currentConnections().TargetEngineName) = engine;
        return openDescribedConnection(describeConnection(arguments), sideConnectionName(side, engine, QString()));
    }

    // A new MariaDB database of the test's own, connected as a side.
    QSqlDatabase connectMariaDb(int side)
    {
        ServerInfo server = *mariadbServer();
        mariaDatabase = QStringLiteral("ferramentas_") + uniqueSuffix().toLower();
        QSqlDatabase admin = openMariaDb(server);
        QSqlQuery(admin).exec(QStringLiteral("CREATE DATABASE %1 CHARACTER SET utf8mb4").arg(mariaDatabase));
        removeConnection(admin);
        return connectServer(side, tcMySQL, QStringLiteral("MySQL"), server, mariaDatabase);
    }

    // The PostgreSQL test database connected as a side. The tables named in `pgTables` are
    // dropped at the end.
    QSqlDatabase connectPostgres(int side)
    {
        const ServerInfo server = *postgresServer();
        return connectServer(side, tcPostgreSQL, QStringLiteral("PostgreSQL"), server, server.database);
    }

    QStringList messages() const
    {
        QStringList out;
        for (const auto &entry : sink.sink.entries())
            out << entry.text;
        return out;
    }

    TempDir home;
    ScopedRecordingSink sink;
    SettingsFile settings;
    std::unique_ptr<TDMTolvaren> dm;
    QSqlDatabase repository;
    int projectId = 0;
    QString mariaDatabase;
    QStringList pgTables;
};

} // namespace tolvaren::test
