#pragma once

// Every database engine a DDL test can reach, with what the test creates in them dropped
// again when it ends.

#include "testsupport/testsupport.h"

#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace tolvaren::test {

struct DdlDb
{
    QString name;
    QString version;
    QSqlDatabase db;
};

// Runs one statement, unprepared (trigger bodies hold colons); Firebird in a transaction of
// its own.
inline bool execDdl(DdlDb &d, const QString &sql, QString *error = nullptr)
{
    const bool fb = d.name == QLatin1String("Firebird");
    if (fb)
        d.db.transaction();
    QSqlQuery q(d.db);
    const bool ok = q.exec(sql);
    if (error)
        *error = q.lastError().text();
    if (fb)
        ok ? d.db.commit() : d.db.rollback();
    return ok;
}

// The name of a table as the catalogue stores it when it was written plain.
inline QString storedTableName(const DdlDb &d, const QString &table)
{
    return d.name == QLatin1String("PostgreSQL") ? table.toLower() : table;
}

// Firebird embedded and SQLite always; PostgreSQL and MariaDB when their servers run.
class DdlEngines : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_suffix = QString::number(QRandomGenerator::global()->bounded(100000, 999999));
        m_dbs.push_back({"Firebird", "3.0", openFirebird(createFirebirdDatabase(m_dir.path()))});
        m_dbs.push_back({"SQLite", "", openSqlite(m_dir.filePath("target.db"))});
        if (const auto pg = postgresServer())
            m_dbs.push_back({"PostgreSQL", "12", openPostgres(*pg)});
        if (const auto my = mariadbServer())
            m_dbs.push_back({"MySQL", "8", openMariaDb(*my)});
    }
    void TearDown() override
    {
        for (DdlDb &d : m_dbs) {
            // Children first: dropped in the reverse order of creation.
            for (auto it = m_created.crbegin(); it != m_created.crend(); ++it)
                if (it->first == d.name)
                    execDdl(d, QStringLiteral("DROP TABLE ") + it->second);
            removeConnection(d.db);
        }
    }
    bool serversMissing() const { return m_dbs.size() < 4; }
    DdlDb *engine(const QString &name)
    {
        for (DdlDb &d : m_dbs)
            if (d.name == name)
                return &d;
        return nullptr;
    }
    // A name unique to this test run.
    QString unique(const QString &base) const { return base + QLatin1Char('_') + m_suffix; }
    void created(const DdlDb &d, const QString &tableSql)
    {
        m_created.push_back({d.name, tableSql});
    }

    TempDir m_dir;
    QString m_suffix;
    std::vector<DdlDb> m_dbs;
    std::vector<std::pair<QString, QString>> m_created;
};

} // namespace tolvaren::test
