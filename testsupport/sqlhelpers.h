#pragma once

#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStringList>
#include <QTest>
#include <QUuid>
#include <functional>
#include <gtest/gtest.h>

// Small helpers of the window tests: names of their own, statements, rows as text, waiting
// while the event loop turns.
namespace tolvaren::test {

inline QString uniqueSuffix()
{
    return QUuid::createUuid().toString(QUuid::Id128).left(8);
}

inline void execSql(QSqlDatabase db, const QString &sql)
{
    QSqlQuery q(db);
    ASSERT_TRUE(q.exec(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
}

// Every row as "a|b|c", NULL as <null>; texts are trimmed unless `exact` (CHAR columns of the
// repository come blank-padded).
inline QStringList sqlRows(QSqlDatabase db, const QString &sql, const QVariantList &params = {},
                           bool exact = false)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    EXPECT_TRUE(q.prepare(sql)) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    for (const QVariant &p : params)
        q.addBindValue(p);
    EXPECT_TRUE(q.exec()) << sql.toStdString() << ": " << q.lastError().text().toStdString();
    QStringList out;
    while (q.next()) {
        QStringList cells;
        for (int i = 0; i < q.record().count(); ++i)
            cells << (q.value(i).isNull() ? QStringLiteral("<null>")
                                          : exact ? q.value(i).toString() : q.value(i).toString().trimmed());
        out << cells.join(u'|');
    }
    return out;
}

// Waits while the event loop turns until `done` holds or the time is up.
inline bool waitUntil(const std::function<bool()> &done, int timeoutMs = 20000)
{
    QElapsedTimer clock;
    clock.start();
    while (!done() && clock.elapsed() < timeoutMs)
        QTest::qWait(10);
    return done();
}

} // namespace tolvaren::test
