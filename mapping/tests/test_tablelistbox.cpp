// The table list of the mapping step filled with many names: a chunk per turn of the event
// loop, in the order people look names up, and stopped by whatever replaces or clears it.
#include "tablelistbox.h"
#include "testsupport/printqstring.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

using namespace tolvaren;

namespace {

QStringList shown(const QListWidget &list)
{
    QStringList out;
    for (int row = 0; row < list.count(); ++row)
        out << list.item(row)->text();
    return out;
}

QString asShown(const QString &sqlName)
{
    return QString(sqlName).remove(QLatin1Char('"'));
}

} // namespace

TEST(TableListBox, ALongListArrivesInChunksSortedAndWhole)
{
    TTableListBox list(1);
    QSignalSpy filled(&list, &TTableListBox::filled);
    // More than two chunks of names, out of order, in both letter cases and with accents.
    QStringList names;
    const int total = 2 * TTableListBox::FillChunk + 7;
    for (int i = total; i >= 1; --i)
        names << (i % 3 == 0   ? QStringLiteral("\"Ação %1\"").arg(i, 5, 10, QLatin1Char('0'))
                  : i % 3 == 1 ? QStringLiteral("b_%1").arg(i, 5, 10, QLatin1Char('0'))
                               : QStringLiteral("B_%1").arg(i, 5, 10, QLatin1Char('0')));
    list.setTables(names, asShown);

    // The first chunk is in at once; the rest follow while the event loop turns.
    EXPECT_EQ(list.count(), TTableListBox::FillChunk);
    EXPECT_TRUE(list.isFilling());
    EXPECT_EQ(filled.count(), 0);
    ASSERT_TRUE(filled.wait(5000));
    EXPECT_FALSE(list.isFilling());
    ASSERT_EQ(list.count(), total);
    QStringList expected;
    for (const QString &name : names)
        expected << asShown(name);
    std::sort(expected.begin(), expected.end(), [](const QString &a, const QString &b) {
        const int order = a.compare(b, Qt::CaseInsensitive);
        return order != 0 ? order < 0 : a < b;
    });
    EXPECT_EQ(shown(list), expected);
    EXPECT_EQ(list.item(0)->text(), QStringLiteral("Ação 00003"));
    EXPECT_EQ(list.item(0)->data(TTableListBox::SqlNameRole).toString(),
              QStringLiteral("\"Ação 00003\""));
    EXPECT_TRUE(list.isSortingEnabled());

    // A short list replaces a fill under way, which never comes back; a clear stops one.
    list.setTables(names, asShown);
    list.setTables({QStringLiteral("zeta"), QStringLiteral("Alfa")}, asShown);
    EXPECT_EQ(shown(list), (QStringList{QStringLiteral("Alfa"), QStringLiteral("zeta")}));
    EXPECT_EQ(filled.count(), 2);
    list.setTables(names, asShown);
    list.clear();
    QTest::qWait(100);
    EXPECT_EQ(list.count(), 0);
    EXPECT_FALSE(list.isFilling());
    EXPECT_EQ(filled.count(), 2);
}
