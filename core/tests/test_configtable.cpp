/*
 * Checks the settings routines against a Firebird database built anew for each test. The tests go
 * through GetConfigValue, SetConfigValue and InitDefaultConfig, then read the table back with
 * plain SELECTs, so what a routine returns and what it stores are checked apart. One test adds a
 * second connection on another thread to provoke a duplicate key.
 */
#include "common/error.h"
#include "common/homefolder.h"
#include "settings/configtable.h"
#include "sqlrepositoryfixture.h"

#include <QDir>
#include <QSqlQuery>
#include <QThread>
#include <atomic>
#include <gtest/gtest.h>
#include <memory>

using namespace tolvaren;
using namespace tolvaren::test;

namespace {

class ConfigTable : public ::testing::Test
{
protected:
    void SetUp() override { db = openSqlRepository(dir.path()); }
    // Runs before the members are destroyed, so the connection is gone while the database folder
    // still exists.
    void TearDown() override { removeConnection(db); }

    // No value means that the key has no row; an empty string means a row with an empty value. The
    // key is matched as given, untrimmed.
    std::optional<QString> stored(const QString &key)
    {
        QSqlQuery query(db);
        query.prepare(QStringLiteral("SELECT ZARN_CONFIGURACAO_VALOR FROM ZARN_CONFIGURACAO "
                                     "WHERE ZARN_CONFIGURACAO_NOME = ?"));
        query.addBindValue(key);
        EXPECT_TRUE(query.exec());
        if (!query.next())
            return std::nullopt;
        return query.value(0).toString();
    }
    int rowCount()
    {
        QSqlQuery query(db);
        EXPECT_TRUE(query.exec(QStringLiteral("SELECT COUNT(*) FROM ZARN_CONFIGURACAO")));
        // COUNT(*) gives one row even for an empty table.
        query.next();
        return query.value(0).toInt();
    }

    TempDir dir;
    QSqlDatabase db;
};

} // namespace

TEST_F(ConfigTable, FirstReaderCreatesTheKeyAndTheStoredValueWinsAfterwards)
{
    // The creating call returns its default untrimmed while the row keeps "10". The last call
    // finds that row despite the blanks around the key, so its default "99" is ignored.
    EXPECT_EQ(GetConfigValue(u"NUMERO_MAX_LOGS"_qs, u" 10 "_qs, db, true), u" 10 "_qs);
    EXPECT_EQ(stored(u"NUMERO_MAX_LOGS"_qs), u"10"_qs);
    EXPECT_EQ(GetConfigValue(u" NUMERO_MAX_LOGS "_qs, u"99"_qs, db, false), u"10"_qs);

    // Empty stays empty, blanks are trimmed, quotes survive.
    SetConfigValue(u"PREFIXO_TABELAS_DEST"_qs, u""_qs, db);
    // An empty stored value counts as present, so the default "X_" is not used.
    EXPECT_EQ(GetConfigValue(u"PREFIXO_TABELAS_DEST"_qs, u"X_"_qs, db), u""_qs);
    SetConfigValue(u"PROXY_SERVER"_qs, u"  o'brien.local  "_qs, db);
    EXPECT_EQ(GetConfigValue(u"PROXY_SERVER"_qs, u""_qs, db), u"o'brien.local"_qs);
}

TEST_F(ConfigTable, SetConfigValueOverwritesAndCreatesMissingKeys)
{
    SetConfigValue(u"ATIVAR_SERVICE"_qs, u"S"_qs, db);
    EXPECT_EQ(stored(u"ATIVAR_SERVICE"_qs), u"S"_qs);
    SetConfigValue(u"ATIVAR_SERVICE"_qs, u"N"_qs, db);
    EXPECT_EQ(stored(u"ATIVAR_SERVICE"_qs), u"N"_qs);
    EXPECT_EQ(rowCount(), 1);
}

TEST_F(ConfigTable, WritersRaiseAndRollBackOnFailure)
{
    // Longer than the column: the database refuses it and nothing is kept.
    EXPECT_THROW(SetConfigValue(u"PROXY_SERVER"_qs, QString(300, u'x'), db), Error);
    // Here the name is too long, 60 characters for VARCHAR(50); above it was the value, 300 for
    // VARCHAR(250).
    EXPECT_THROW(GetConfigValue(QString(60, u'K'), u"v"_qs, db, true), Error);
    EXPECT_EQ(rowCount(), 0);
    EXPECT_TRUE(db.transaction()) << "a transaction was left open";
    db.rollback();
}

TEST_F(ConfigTable, TwoStationsCreatingTheSameKeyDoNotCollide)
{
    for (const bool ownTransaction : {true, false}) {
        const QString key = ownTransaction ? u"CHAVE_A"_qs : u"CHAVE_B"_qs;
        // The other station has inserted the key but not committed yet: our insert waits for
        // it, then collides, and must return what the other station stored.
        std::atomic<bool> inserted = false;
        // Only the path crosses to the thread: a QSqlDatabase may be used only in the thread that
        // created it.
        const QString path = db.databaseName();
        std::unique_ptr<QThread> other(QThread::create([&] {
            QSqlDatabase station = openFirebird(path);
            station.transaction();
            QSqlQuery query(station);
            query.exec(QStringLiteral("INSERT INTO ZARN_CONFIGURACAO (ZARN_CONFIGURACAO_NOME, "
                                      "ZARN_CONFIGURACAO_VALOR) VALUES ('%1', 'outra')")
                           .arg(key));
            // Set before the commit, so the main thread's insert meets the pending row during the
            // 400 ms pause.
            inserted = true;
            QThread::msleep(400);
            station.commit();
            // Releases the statement first, since a connection must have no queries left when it
            // is removed.
            query = QSqlQuery();
            removeConnection(station);
        }));
        other->start();
        while (!inserted)
            QThread::msleep(10);
        EXPECT_EQ(GetConfigValue(key, u"minha"_qs, db, ownTransaction), u"outra"_qs);
        other->wait();
        EXPECT_EQ(stored(key), u"outra"_qs);
    }
}

TEST_F(ConfigTable, InitDefaultConfigCreatesEveryDefaultAndKeepsExistingValues)
{
    SetConfigValue(u"ATIVAR_SERVICE"_qs, u"S"_qs, db);
    InitDefaultConfig(db);
    // Counts the whole table, including the row written beforehand, so it changes whenever a
    // created default is added or removed.
    EXPECT_EQ(rowCount(), 84);
    const QString folder = QDir(homeFolder()).absolutePath() + u'/';
    for (const ConfigDefault &entry : configDefaults()) {
        if (!entry.createdByInit) {
            EXPECT_FALSE(stored(entry.key).has_value()) << entry.key.toStdString();
            continue;
        }
        const QString expected = entry.key == u"ATIVAR_SERVICE"_qs ? u"S"_qs
                                 : entry.programFolder             ? folder
                                                                   : entry.value;
        EXPECT_EQ(stored(entry.key), expected) << entry.key.toStdString();
    }
    EXPECT_EQ(stored(u"BLKINS_DELIMINITADOR_ORACLE"_qs), u"|"_qs);
    EXPECT_EQ(stored(u"BLKINS_DELIMINITADOR_MYSQL"_qs), u"||"_qs);
    EXPECT_EQ(stored(u"FORMATDATETIME_HFSQL"_qs), u"YYYYMMDDHHmmSS"_qs);
    // No connection is passed here: the answer comes from the defaults, not from the table.
    EXPECT_EQ(configDefaultValue(u"EXPORT_VALUE_NULL_COUCHDB"_qs), u"S"_qs);
    EXPECT_EQ(configDefaultValue(u"BLKINS_CAMARQ_FISICO_FB"_qs), folder);
}
