/*
 * Drives the `migrate` command from the command registry against databases created on the shared
 * test server, then checks exit codes, captured output, the home's settings and the copied rows.
 * Each test starts from location mode "1" on the home's local file. The `Migrate` helper always
 * brings DbConnection back onto that file, so `Books` and `Scalar` read the file after every run.
 * Every database a test creates is recorded in `created_` and dropped again in TearDown. One test
 * moves a generated demo clinic and restarts the home on the server. The other walks through the
 * moves the command must refuse.
 */
#include "app/command_registry.h"
#include "app/globals.h"
#include "app/home_folder.h"
#include "app/startup.h"
#include "app/working_database.h"
#include "data/db_connection.h"
#include "data/schema.h"
#include "data/server_connection.h"
#include "demo/demo_clinic.h"
#include "support/clinic_test.h"
#include "support/test_server.h"

#include <QDir>

namespace tovra {
namespace {

/// `tovra migrate` moving the test's home folder, working on its local file, to the test
/// server.
class MigrateTest : public test::ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        // Every test starts from mode "1". The refused moves expect to find this value unchanged,
        // and a successful move turns it into "3".
        WriteSetting(kSettingLocationMode, QStringLiteral("1"));
    }

    void TearDown() override
    {
        // Closing comes before the drops because PostgreSQL refuses to drop a database that still
        // has open sessions. After the first test, DbConnection may be on the server.
        DbConnection::close();
        for (const QString& name : created_)
            test::TestServer::shared().dropDatabase(name);
        ClinicTest::TearDown();
    }

    ServerAddress EmptyDatabase()
    {
        const ServerAddress server = test::TestServer::shared().createEmptyDatabase();
        // The name is recorded at once, so TearDown drops the database even when an ASSERT ends
        // the test early.
        created_ << server.database;
        return server;
    }

    /// Runs the command; DbConnection is on the home's local file again afterwards.
    int Migrate(const QString& to, QString* errors = nullptr)
    {
        // The command is run with DbConnection closed. Afterwards the local file is reopened with
        // ExistingOnly, which requires the file to still exist after the run.
        DbConnection::close();
        // Both streams are captured before the call and collected right after it, since gtest
        // pairs each Capture with its GetCaptured.
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        const int exitCode = FindCommand(QStringLiteral("migrate"))({"--to", to, "--home", home()});
        // Kept in `output_` so tests can search the comparison report the command printed.
        output_ = QString::fromStdString(testing::internal::GetCapturedStdout());
        const QString written = QString::fromStdString(testing::internal::GetCapturedStderr());
        if (errors)
            *errors = written;
        DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::ExistingOnly);
        return exitCode;
    }

    /// Rows and money of the tables a clinic's books live in, on DbConnection.
    static QStringList Books()
    {
        const char* const queries[] = {
            "select count(*) from patient_details",
            "select count(*) from appointments",
            "select count(*) from invoices",
            "select sum(inv_paid) from invoices",
            "select sum(inv_qty * inv_price) from inv_treatments",
            "select count(*) from inv_payments",
            "select sum(inv_pay_pat) from inv_payments",
            "select sum(inv_pay_ins) from inv_payments",
            "select sum(exp_price * exp_quantity) from expenses",
            "select count(*) from patient_details where patient_search like '%mar%'",
        };
        QStringList values;
        for (const char* sql : queries)
            values << QString::number(Scalar(sql).toDouble(), 'f', 2);
        return values;
    }

    QString output_;
    QStringList created_;
};

TEST_F(MigrateTest, TheDemoClinicMovesWithEqualCountsAndSumsAndTheHomeFollows)
{
    // A fixed start time generates the same clinic on each run.
    GenerateDemoClinic(*DemoSizeNamed(QStringLiteral("small")), QDateTime(QDate(2024, 3, 1), QTime(9, 0)));
    const QStringList books = Books();
    const ServerAddress server = EmptyDatabase();

    QString errors;
    ASSERT_EQ(Migrate(server.toText(), &errors), 0) << errors.toStdString();
    // The printed report names the tables and columns it compared. A mismatch would be marked
    // DIFFERS.
    EXPECT_TRUE(output_.contains("inv_payments")) << output_.toStdString();
    EXPECT_TRUE(output_.contains("inv_pay_pat")) << output_.toStdString();
    EXPECT_FALSE(output_.contains("DIFFERS"));
    EXPECT_EQ(ReadSetting(kSettingLocationMode), "3");
    EXPECT_EQ(ReadSetting(kSettingServerConnection), server.toText());

    // The next start works on the server, with the same books.
    DbConnection::close();
    StartUp(home());
    EXPECT_EQ(DatabaseServer, server.toText());
    EXPECT_EQ(DatabaseFolder, LocalDatabaseFolder);
    ConnectWorkingDatabase(DbConnection::OpenMode::ExistingOnly);
    EXPECT_EQ(CurrentEngine(), SqlEngine::Postgres);
    EXPECT_EQ(Books(), books);
    // New rows continue the file's keys.
    DbConnection::exec("insert into departments(dept_name) values('Moved')");
    // The inserted key equals the maximum, so the server hands out keys above the copied rows
    // rather than reusing them.
    EXPECT_EQ(Scalar("select deptid from departments where dept_name = 'Moved'").toLongLong(),
              Scalar("select max(deptid) from departments").toLongLong());
}

TEST_F(MigrateTest, RefusedMovesLeaveTheHomeOnItsFile)
{
    DbConnection::exec("insert into patient_details(patientid, patient_firstname) values(1, 'Ann')");
    const ServerAddress clinic = test::TestServer::shared().createClinicDatabase();
    created_ << clinic.database;
    ServerAddress unreachable = test::TestServer::shared().address("anything");
    // The host is replaced by a path in the temp folder, where no server listens.
    unreachable.host = QDir::temp().filePath("no-server-here");
    const ServerAddress empty = EmptyDatabase();

    struct Case {
        const char* what;
        QString to;
        const char* message;
    };
    const Case cases[] = {
        {"a database that is not empty", clinic.toText(), "is not empty"},
        {"an unreachable server", unreachable.toText(), "cannot be reached"},
        {"a password in the text", empty.toText() + " password=x", "keeps no passwords"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QString errors;
        // Exit code 1 means refused. The mode must still be "1", so the home keeps working on its
        // file.
        EXPECT_EQ(Migrate(c.to, &errors), 1);
        EXPECT_TRUE(errors.contains(c.message)) << errors.toStdString();
        EXPECT_EQ(ReadSetting(kSettingLocationMode), "1");
    }

    // An amount SQLite kept as a fraction of a cent cannot be stored as whole cents: the
    // sums differ and nothing stays on the server.
    DbConnection::exec("insert into inv_payments(inv_pay_id, inv_id, inv_pay_pat) values(1, 1, 1250.5)");
    QString errors;
    // `empty` is still empty here because the password case was refused before anything reached
    // it.
    EXPECT_EQ(Migrate(empty.toText(), &errors), 1);
    EXPECT_TRUE(output_.contains("DIFFERS")) << output_.toStdString();
    EXPECT_TRUE(errors.contains("differs")) << errors.toStdString();
    EXPECT_EQ(ReadSetting(kSettingLocationMode), "1");
    // The copy that failed its comparison left no rows behind.
    EXPECT_TRUE(ServerDatabaseIsEmpty(empty));

    // A home already on the server is not moved again.
    WriteSetting(kSettingLocationMode, "3");
    WriteSetting(kSettingServerConnection, clinic.toText());
    // `errors` is overwritten by each Migrate call, so only this run's message is checked.
    EXPECT_EQ(Migrate(empty.toText(), &errors), 1);
    EXPECT_TRUE(errors.contains("already works on the database server")) << errors.toStdString();
}

}  // namespace
}  // namespace tovra
