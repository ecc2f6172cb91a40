/*
 * Provides tests with a Firebird repository that is built and upgraded on first use, and with
 * small helpers that run SQL and read values. The shared instance notes the state of the base
 * schema before upgrading and the number of steps afterwards; tests compare those notes or open a
 * file copy to change. SQL errors are recorded as test failures inside the helpers, so a caller of
 * the reading helpers gets an empty list or -1 and carries on.
 */
#pragma once

#include "common/error.h"
#include "common/messagesink.h"
#include "db/firebirdclient.h"
#include "repository/repositorycreation.h"
#include "repository/repositoryupgrade.h"
#include "testsupport/testsupport.h"

#include <QDir>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>

namespace tolvaren::test {

// Byte arrays are decoded as UTF-8 explicitly. Trimming lets blank-padded CHAR values compare
// equal to plain text.
inline QString text(const QVariant &value)
{
    if (value.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(value.toByteArray()).trimmed();
    return value.toString().trimmed();
}

inline QList<QVariantList> rows(QSqlDatabase &db, const QString &sql,
                                const QVariantList &params = {})
{
    QSqlQuery query(db);
    // Has to be set before the query runs; the rows are read once, front to back, so no result
    // cache is needed.
    query.setForwardOnly(true);
    // Without parameters the SQL runs unprepared, so colons in it are not taken for placeholders.
    if (params.isEmpty()) {
        EXPECT_TRUE(query.exec(sql)) << query.lastError().text().toStdString() << "\n"
                                     << sql.toStdString();
    } else {
        EXPECT_TRUE(query.prepare(sql)) << query.lastError().text().toStdString();
        for (const QVariant &p : params)
            query.addBindValue(p);
        EXPECT_TRUE(query.exec()) << query.lastError().text().toStdString();
    }
    QList<QVariantList> out;
    // After a failed query next() returns false, so the result is an empty list next to the
    // recorded failure.
    while (query.next()) {
        QVariantList row;
        for (int i = 0; i < query.record().count(); ++i)
            row << query.value(i);
        out << row;
    }
    return out;
}

inline void exec(QSqlDatabase &db, const QString &sql)
{
    db.transaction();
    QSqlQuery query(db);
    // ASSERT_TRUE returns from the enclosing function, which is why this helper returns void. It
    // does not stop the calling test by itself.
    ASSERT_TRUE(query.exec(sql)) << query.lastError().text().toStdString() << "\n"
                                 << sql.toStdString();
    // Releases the statement first, since an active one can get in the way of the commit.
    query.finish();
    ASSERT_TRUE(db.commit());
}

// Reads the first column of the first row. No row gives -1, but a NULL value gives 0, so the two
// can be told apart.
inline int scalar(QSqlDatabase &db, const QString &sql)
{
    const auto r = rows(db, sql);
    return r.isEmpty() ? -1 : r.first().first().toInt();
}

// A repository created and upgraded once per test program (in a folder that lives as long
// as the program); tests that change it work on a copy.
class UpgradedRepository
{
public:
    static UpgradedRepository &instance()
    {
        // Built on the first call and kept until the program ends. A failed creation is not
        // retried: later callers get the same object with created still false.
        static UpgradedRepository repository;
        return repository;
    }
    bool created = false;
    QString path;
    int historyAfterCreation = -1;
    bool generatorsAtZero = false;
    int stepsFirstRun = 0;

    // A private copy in `folder`, opened.
    QSqlDatabase openCopy(const QString &folder)
    {
        const QString copy = QDir(folder).filePath(QStringLiteral("copy.gdb"));
        // QFile::copy does not overwrite, so each copy needs a folder of its own; a second call
        // with the same folder fails this expectation.
        EXPECT_TRUE(QFile::copy(path, copy));
        return openFirebird(copy);
    }

private:
    UpgradedRepository()
    {
        path = QDir(m_dir.path()).filePath(QStringLiteral("Tolvaren.GDB"));
        // The base schema that the steps start from, as an earlier version left it.
        FirebirdCreateOptions options;
        options.database = path;
        options.password = QStringLiteral("masterkey");
        try {
            createBaseRepository(options);
            created = true;
        } catch (const Error &error) {
            // A constructor cannot use the ASSERT macros, so the failure is recorded and the
            // remaining fields keep their defaults, such as -1 for the history count.
            ADD_FAILURE() << error.what();
            return;
        }
        QSqlDatabase db = openFirebird(path);
        // This count and the generator check must come before the upgrade, because they describe
        // the base schema.
        historyAfterCreation = scalar(db, QStringLiteral("SELECT COUNT(*) FROM ZARN_VERSAO"));
        generatorsAtZero = true;
        for (const auto &r : rows(db, QStringLiteral("SELECT TRIM(RDB$GENERATOR_NAME) FROM "
                                                     "RDB$GENERATORS WHERE "
                                                     "COALESCE(RDB$SYSTEM_FLAG, 0) = 0"))) {
            // GEN_ID with a step of 0 reads a generator without advancing it. One value other than
            // 0 is enough to clear the flag.
            if (scalar(db, QStringLiteral("SELECT GEN_ID(%1, 0) FROM RDB$DATABASE")
                               .arg(r.first().toString())) != 0)
                generatorsAtZero = false;
        }
        {
            // The inner block destroys the upgrade object, which was given this database, before
            // the connection is removed.
            TRepositoryUpgrade upgrade(db);
            QStringList statements;
            upgrade.UpgradeRepository(statements);
            stepsFirstRun = upgrade.stepsRecorded();
        }
        // Closes the database so that openCopy() copies a file this object no longer holds open.
        removeConnection(db);
    }
    QTemporaryDir m_dir;
};

} // namespace tolvaren::test
