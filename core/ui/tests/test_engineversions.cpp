/*
 * Fills one combo box twice, first for an engine with versions and then for one without, to show
 * that each call replaces the earlier content.
 */
#include "engineversions.h"

#include <QComboBox>
#include <gtest/gtest.h>

using namespace tolvaren;

TEST(FillEngineVersions, FillsAndSelectsFirst)
{
    QComboBox box;
    // If the old entry were kept, the count below would be 7 instead of 6.
    box.addItem(QStringLiteral("stale"));
    FillEngineVersions(QStringLiteral("SQLServer"), &box);
    ASSERT_EQ(box.count(), 6);
    EXPECT_EQ(box.itemText(0), QStringLiteral("2008"));
    EXPECT_EQ(box.itemText(5), QStringLiteral("2019"));
    EXPECT_EQ(box.currentIndex(), 0);
    EXPECT_EQ(box.currentText(), QStringLiteral("2008"));

    FillEngineVersions(QStringLiteral("CSV"), &box);
    EXPECT_EQ(box.count(), 0);
    EXPECT_EQ(box.currentIndex(), -1);
}
