#pragma once

#include "mappingwindow.h"

#include "datamodule/sideconnections.h"

namespace tolvaren::test {

// The program of MappingWindowTest with user variables of the test's own and, when asked, an
// SQLite file as the data module's source connection.
class VariablesWindowTest : public MappingWindowTest
{
protected:
    void TearDown() override
    {
        if (!sourceName.isEmpty()) {
            QSqlDatabase::database(sourceName, false).close();
            QSqlDatabase::removeDatabase(sourceName);
        }
        MappingWindowTest::TearDown();
    }

    // A variable of `project` (private), or public when `project` is null; its id.
    int insertVariable(const QString &name, const QString &type, const QString &value,
                       const QVariant &project = QVariant(QMetaType(QMetaType::Int)))
    {
        QSqlQuery q(repository);
        EXPECT_TRUE(q.prepare(QStringLiteral("INSERT INTO ZARN_VARIAVEIS (ZARN_VARIAVEIS_TIPO, ZARN_CONVERSAO_ID, "
                                             "ZARN_VARIAVEIS_VAR, ZARN_VARIAVEIS_TYPE, ZARN_VARIAVEIS_VALOR) VALUES "
                                             "(?, ?, ?, ?, ?) RETURNING ZARN_VARIAVEIS_ID")));
        for (const QVariant &v : QVariantList{project.isNull() ? 1 : 2, project, name, type, value})
            q.addBindValue(v);
        EXPECT_TRUE(q.exec() && q.next()) << q.lastError().text().toStdString();
        return q.value(0).toInt();
    }

    void connectSqliteSource(const QStringList &sql)
    {
        currentConnections().SourceEngineName = QStringLiteral("SQLite");
        currentConnections().SourceEngineVersion = QString();
        sourceName = sideConnectionName(0, QStringLiteral("SQLite"), QString());
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), sourceName);
        db.setDatabaseName(data.filePath(QStringLiteral("fonte.db")));
        ASSERT_TRUE(db.open());
        for (const QString &s : sql)
            execSql(db, s);
    }

    QString sourceName;
};

} // namespace tolvaren::test
