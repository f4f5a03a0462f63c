#include "support/test_server.h"

#include <QApplication>
#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace {

/// The offscreen platform's screen is the clinic's common desk screen, 1366x768, so screen
/// tests lay out windows as a receptionist sees them.
const char kDeskScreen[] =
    R"({"screens": [{"name": "desk", "x": 0, "y": 0, "width": 1366, "height": 768,
                     "logicalDpi": 96}]})";

}  // namespace

int main(int argc, char** argv)
{
    // Tests never open windows on the developer's desktop.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryFile screens;
    if (qgetenv("QT_QPA_PLATFORM") == "offscreen" && screens.open()) {
        screens.write(kDeskScreen);
        screens.flush();
        // Child programs the tests start under another account read it too.
        screens.setPermissions(screens.permissions() | QFileDevice::ReadGroup | QFileDevice::ReadOther);
        qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.fileName().toLocal8Bit());
    }
    testing::InitGoogleTest(&argc, argv);
    testing::AddGlobalTestEnvironment(new tovra::test::TestServerEnvironment);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
