#include "support/test_server.h"

#include <QApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    // Tests never open windows on the developer's desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new tovra::test::TestServerEnvironment);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
