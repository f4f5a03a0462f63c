/*
 * Runs the registered demo command on the test's home folder. It checks that a new local database
 * or an empty server database gets filled and becomes the working location. It also checks that
 * server-folder locations, clinic data, unknown sizes and unknown options are refused with the
 * location setting untouched. The command closes the connection when it finishes, so every run is
 * followed by Reopen before settings or rows are read. Exit codes are 0 on success, 1 when the
 * command refuses, and 2 for bad arguments.
 */
#include "app/command_registry.h"
#include "app/home_folder.h"
#include "app/startup.h"
#include "data/db_connection.h"
#include "data/schema.h"
#include "demo/demo_clinic.h"
#include "support/clinic_test.h"
#include "support/test_server.h"

#include <QFile>

namespace tovra {
namespace {

/// Runs `tovra demo` on the test's home folder, whose local database is a new one.
class DemoCommandTest : public test::ClinicTest {
protected:
    // Throwing on a missing registration keeps it from looking like a failed run. The appended
    // --home points the command at this test's folder.
    int RunDemo(QStringList arguments)
    {
        const CommandHandler demo = FindCommand(QStringLiteral("demo"));
        if (!demo)
            throw std::runtime_error("tovra demo is not registered");
        arguments << QStringLiteral("--home") << home();
        return demo(arguments);
    }

    /// The command closes the connection when it is done.
    static void Reopen()
    {
        DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::ExistingOnly);
    }

    // Each case needs a fresh template copy. The connection is closed first because the file under
    // it is removed and replaced.
    void ResetDatabase()
    {
        DbConnection::close();
        QFile::remove(LocalDatabasePath());
        ASSERT_TRUE(QFile::copy(TemplateDatabase(), LocalDatabasePath()));
        QFile::setPermissions(LocalDatabasePath(), QFile::ReadOwner | QFile::WriteOwner);
        Reopen();
    }
};

TEST_F(DemoCommandTest, FillsTheNewLocalDatabaseAndMakesItTheWorkingOne)
{
    // Location mode starts at 0 and becomes 1 once the demo has filled the local database.
    ASSERT_EQ(ReadSetting(kSettingLocationMode), QStringLiteral("0"));
    EXPECT_EQ(RunDemo({QStringLiteral("--size"), QStringLiteral("small")}), 0);
    Reopen();
    EXPECT_EQ(ReadSetting(kSettingLocationMode), QStringLiteral("1"));
    EXPECT_EQ(Count(QStringLiteral("setup")), 1);
    EXPECT_EQ(Count(QStringLiteral("patient_details")),
              DemoSizeNamed(QStringLiteral("small"))->patients);
    EXPECT_GT(Count(QStringLiteral("appointments")), 0);
}

TEST_F(DemoCommandTest, RefusesWhatItMustNotFill)
{
    const struct {
        const char* name;
        QStringList prepare;
        QStringList arguments;
        int exitCode;
    } cases[] = {
        {"database on a server folder",
         {"update settings set setting_value = '2' where settingid = 2",
          "update settings set setting_value = '/srv/clinic' where settingid = 3"},
         {"--size", "small"},
         1},
        {"clinic data",
         {"insert into patient_details(patientid, patient_firstname) values(1, 'Ann')"},
         {"--size", "small"},
         1},
        {"unknown size", {}, {"--size", "huge"}, 2},
        {"unknown option", {}, {"--fast"}, 2},
    };
    for (const auto& data : cases) {
        SCOPED_TRACE(data.name);
        ResetDatabase();
        for (const QString& sql : data.prepare)
            DbConnection::exec(sql);
        // Taken after the preparation, so a refused run must leave exactly this value.
        const QString locationBefore = ReadSetting(kSettingLocationMode);

        EXPECT_EQ(RunDemo(data.arguments), data.exitCode);
        Reopen();
        // An empty TIMINGS shows the generator wrote nothing.
        EXPECT_EQ(Count(QStringLiteral("TIMINGS")), 0);
        EXPECT_EQ(ReadSetting(kSettingLocationMode), locationBefore);
    }
}

TEST_F(DemoCommandTest, FillsAnEmptyServerDatabaseAndMakesItTheWorkingOne)
{
    const ServerAddress server = test::TestServer::shared().createEmptyDatabase();
    const QStringList arguments = {"--size", "small", "--server", server.toText()};
    // Swallows what the command prints; the captured text is discarded.
    testing::internal::CaptureStdout();
    const int exitCode = RunDemo(arguments);
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(exitCode, 0);
    Reopen();
    EXPECT_EQ(ReadSetting(kSettingLocationMode), QStringLiteral("3"));
    EXPECT_EQ(ReadSetting(kSettingServerConnection), server.toText());
    // The settings above come from the local database, and the rows are read from the server
    // itself.
    DbConnection::openServer(server, DbConnection::OpenMode::ExistingOnly);
    EXPECT_EQ(Count(QStringLiteral("patient_details")), DemoSizeNamed(QStringLiteral("small"))->patients);
    EXPECT_GT(Count(QStringLiteral("appointments")), 0);

    // A server database that holds a clinic already is not filled again.
    ResetDatabase();
    // After ResetDatabase the local database is new again, but the server still holds the clinic
    // from the first run, so the command refuses with 1 and the location mode stays 0.
    EXPECT_EQ(RunDemo(arguments), 1);
    Reopen();
    EXPECT_EQ(ReadSetting(kSettingLocationMode), QStringLiteral("0"));
    DbConnection::close();
    // Drops the server database this test created, so the shared test server keeps no leftovers.
    test::TestServer::shared().dropDatabase(server.database);
}

}  // namespace
}  // namespace tovra
