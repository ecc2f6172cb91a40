#pragma once

#include "mappingwindow.h"
#include "testsupport/printqstring.h"

#include <QListWidget>
#include <QMap>

namespace tolvaren::test {

// An SQLite source and a PostgreSQL target schema of the test's own. A table can be held
// by a lock of the test's, which keeps a count of it waiting as a slow table would.
class RowCountTest : public MappingWindowTest
{
protected:
    void SetUp() override
    {
        MappingWindowTest::SetUp();
        pg = postgresServer();
        if (!pg)
            return;
        sqlitePath = data.filePath(QStringLiteral("origem contagem.db"));
        QSqlDatabase s = openSqlite(sqlitePath);
        for (const char *sql :
             {"CREATE TABLE CLIENTE (id INTEGER)", "INSERT INTO CLIENTE VALUES (1), (2), (3)",
              "CREATE TABLE PEDIDO (id INTEGER)", "CREATE TABLE \"Notas Ação\" (id INTEGER)",
              "INSERT INTO \"Notas Ação\" VALUES (1), (2)",
              // Names that sort apart once a count follows them.
              "CREATE TABLE \"CLIENTE X\" (id INTEGER)", "CREATE TABLE CLIENTE_X (id INTEGER)",
              "CREATE TABLE CLIENTE1 (id INTEGER)"})
            execSql(s, QString::fromUtf8(sql));
        removeConnection(s);
        schema = QStringLiteral("rc_") + uniqueSuffix().toLower();
        // A database of the test's own: a count walks every table the target lists, and
        // tables that other tests hold would keep it waiting.
        {
            QSqlDatabase server = openPostgres(*pg);
            execSql(server, QStringLiteral("CREATE DATABASE %1").arg(schema));
            removeConnection(server);
            database = schema;
        }
        serverDatabase = pg->database;
        pg->database = database;
        QSqlDatabase t = openPostgres(*pg);
        for (const QString &sql :
             {QStringLiteral("CREATE SCHEMA %1"),
              QStringLiteral("CREATE TABLE %1.a_lenta (id int)"),
              QStringLiteral("INSERT INTO %1.a_lenta VALUES (1), (2)"),
              QStringLiteral("CREATE TABLE %1.b_some (id int)"),
              QStringLiteral("CREATE TABLE %1.c_fim (id int)"),
              QStringLiteral("INSERT INTO %1.c_fim SELECT generate_series(1, 5)"),
              QStringLiteral("CREATE TABLE %1.cliente (id int)"),
              QStringLiteral("INSERT INTO %1.cliente SELECT generate_series(1, 6)"),
              QStringLiteral("CREATE TABLE %1.pedido (id int)"),
              QStringLiteral("CREATE TABLE %1.\"Notas Ação\" (id int)"),
              QStringLiteral("INSERT INTO %1.\"Notas Ação\" VALUES (7), (8)")})
            execSql(t, sql.arg(schema));
        removeConnection(t);
    }
    void TearDown() override
    {
        for (const QString &table : holders.keys())
            release(table);
        MappingWindowTest::TearDown();
        if (pg && !database.isEmpty()) {
            ServerInfo server = *pg;
            server.database = serverDatabase;
            QSqlDatabase t = openPostgres(server);
            execSql(t, QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(database));
            removeConnection(t);
        }
    }

    // Holds the table until release(): a count of it waits meanwhile.
    void hold(const QString &table)
    {
        QSqlDatabase holder = openPostgres(*pg);
        holders.insert(table, holder);
        ASSERT_TRUE(holder.transaction());
        execSql(holder,
                QStringLiteral("LOCK TABLE %1.%2 IN ACCESS EXCLUSIVE MODE").arg(schema, table));
    }
    void release(const QString &table)
    {
        QSqlDatabase holder = holders.take(table);
        holder.commit();
        removeConnection(holder);
    }
    // Whether a statement of another session waits for a lock on the table.
    bool countWaitsOn(const QString &table)
    {
        QSqlDatabase db = openPostgres(*pg);
        const QStringList rows = sqlRows(
            db,
            QStringLiteral("SELECT count(*) FROM pg_stat_activity WHERE "
                           "wait_event_type = 'Lock' AND query LIKE ?"),
            {QStringLiteral("%") + schema + QStringLiteral(".") + table + QStringLiteral("%")});
        removeConnection(db);
        return rows.value(0).toInt() > 0;
    }

    QString shown(QListWidget *list, const QString &name) const
    {
        for (int row = 0; row < list->count(); ++row) {
            QListWidgetItem *item = list->item(row);
            if (TfrmFrameGetSetSelTablesConv::itemDisplayName(item) == name)
                return item->text();
        }
        return QStringLiteral("<missing>");
    }
    QListWidgetItem *item(QListWidget *list, const QString &name) const
    {
        for (int row = 0; row < list->count(); ++row) {
            if (TfrmFrameGetSetSelTablesConv::itemDisplayName(list->item(row)) == name)
                return list->item(row);
        }
        return nullptr;
    }
    QString target(const QString &table) const { return schema + QLatin1Char('.') + table; }

    std::optional<ServerInfo> pg;
    QString sqlitePath;
    QString schema;
    QString database;       // the test's own, named as its schema
    QString serverDatabase; // the one the server names
    QMap<QString, QSqlDatabase> holders;
};

} // namespace tolvaren::test
