/*
 * Tests the start-up path: how the database folder is chosen from the location settings, what a
 * first start creates in an empty home folder, that a damaged database file is refused, and how
 * the splash window either ends the program on Escape or hands over to the login. The tests use
 * the ClinicTest fixture directly; its platform() records the quit codes the program asks for.
 */
#include "app/globals.h"
#include "app/home_folder.h"
#include "app/screen_registry.h"
#include "app/splash_window.h"
#include "app/startup.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/schema.h"
#include "support/clinic_test.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace tovra;
using tovra::test::ClinicTest;

namespace {

TEST_F(ClinicTest, DatabaseFolderFollowsTheLocationSettings)
{
    struct Case {
        QVariant mode;
        QVariant serverFolder;
        QString expected;
    };
    // Mode 0 and an unknown mode give no folder, mode 1 the local database folder, mode 2 the
    // stored server folder; a null server folder in mode 2 gives no folder either.
    const QList<Case> cases = {
        {"0", "/srv/clinic", ""},
        {"1", "/srv/clinic", LocalDatabaseFolder},
        {"2", "/srv/clinic", "/srv/clinic"},
        {"2", QVariant(QMetaType(QMetaType::QString)), ""},
        {"7", "/srv/clinic", ""},
    };
    for (const Case& c : cases) {
        WriteSetting(kSettingLocationMode, c.mode.toString());
        DbConnection::exec("update settings set setting_value = ? where settingid = ?",
                           {c.serverFolder, kSettingServerFolder});
        EXPECT_EQ(DatabaseFolderFromSettings(), c.expected) << c.mode.toString().toStdString();
    }
    // With that settings row deleted, no folder is returned either.
    DbConnection::exec("delete from settings where settingid = 2");
    EXPECT_EQ(DatabaseFolderFromSettings(), "");
}

TEST_F(ClinicTest, FirstStartCreatesTheHomeFolderAndDatabase)
{
    QTemporaryDir parent;
    // A name with a space, under a folder that does not exist yet, so StartUp has to create it.
    const QString homeFolder = QDir(parent.path()).filePath("clinic home");
    StartUp(homeFolder);
    EXPECT_TRUE(QFile::exists(QDir(homeFolder).filePath("Database/clinic.mdb")));
    EXPECT_TRUE(QDir(QDir(homeFolder).filePath("Images")).exists());
    EXPECT_EQ(LocalDatabaseFolder, QDir(homeFolder).filePath("Database"));
    EXPECT_EQ(DatabaseFolder, "");  // the first login asks for the location
    EXPECT_EQ(ImagesFolder(), QDir(homeFolder).filePath("Images"));  // via DatabaseFolder/..
}

TEST_F(ClinicTest, StartUpRefusesADamagedLocalDatabase)
{
    QTemporaryDir parent;
    QDir(parent.path()).mkpath("Database");
    const QString file = QDir(parent.path()).filePath("Database/clinic.mdb");
    QFile damaged(file);
    ASSERT_TRUE(damaged.open(QIODevice::WriteOnly));
    damaged.write(QByteArray(4096, 'x'));
    damaged.close();
    // Bytes that are not a database make StartUp throw DbError.
    EXPECT_THROW(StartUp(parent.path()), DbError);
    // The size is unchanged, so the file was not replaced by a fresh database.
    EXPECT_EQ(QFileInfo(file).size(), 4096);
}

TEST_F(ClinicTest, EscOnTheSplashEndsTheProgram)
{
    auto* splash = new SplashWindow;
    splash->show();
    QTest::keyClick(splash, Qt::Key_Escape);
    // Escape asks to quit exactly once, with code 0.
    EXPECT_EQ(platform().quitCodes, QList<int>{0});
    EXPECT_FALSE(splash->isVisible());
    splash->finish();  // a late timer does not open the login any more
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_NE(window->objectName(), "frmlogin");
}

TEST_F(ClinicTest, SplashHandsOverToTheLoginAfterItsTime)
{
    auto* splash = new SplashWindow;
    splash->show();
    EXPECT_EQ(splash->findChild<QTimer*>("tmr_splash")->interval(), SplashWindow::kShowMilliseconds);
    QTest::keyClick(splash, Qt::Key_A);  // no other key shortens it
    EXPECT_TRUE(splash->isVisible());
    splash->finish();
    // The login follows only where the login screen is built; without it the splash ends the
    // program instead.
    EXPECT_EQ(platform().quitCodes.isEmpty(), IsScreenBuilt("frmlogin"));
    bool loginShown = false;
    for (QWidget* window : QApplication::topLevelWidgets())
        loginShown = loginShown || (window->objectName() == "frmlogin" && window->isVisible());
    EXPECT_EQ(loginShown, IsScreenBuilt("frmlogin"));
}

}  // namespace
