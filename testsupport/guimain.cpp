#include <QApplication>
#include <gtest/gtest.h>

namespace tolvaren::test {
void prepareTestProcess();
}

int main(int argc, char **argv)
{
    tolvaren::test::prepareTestProcess();
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
