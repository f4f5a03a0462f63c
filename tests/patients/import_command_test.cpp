// `tovra import FILE --user NAME [--home DIR]` with the password on standard input.

#include "import_fixture.h"

#include "app/command_registry.h"
#include "app/home_folder.h"
#include "data/passwords.h"
#include "app/startup.h"
#include "data/db_connection.h"
#include "data/schema.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <iostream>
#include <sstream>

namespace tovra::test {
namespace {

// What Run hands back: the command's exit code, plus everything it wrote to standard output and to
// standard error, captured separately.
struct CommandResult {
    int exitCode;
    QString output;
    QString errors;
};

// Runs the import command against a clinic kept in a server folder, so the tests can tell the
// server copy apart from the local database that points to it.
class ImportCommandTest : public PatientImportTest {
protected:
    void SetUp() override
    {
        PatientImportTest::SetUp();
        // A second login, 'clerk', with a valid password hash; the refusal cases expect the
        // command to turn this user away as not authorised to import, while admin is let through.
        DbConnection::exec("insert into rights (rightsid, empid, emp_login, emp_password, emp_discount, emp_rights) "
                           "values (2, 1, 'clerk', ?, 0, '1011111111')",
                           {HashPassword(QStringLiteral("clerk pw"))});
        // The clinic's database sits in a server folder; the local one holds only its location.
        const QString server = File("server");
        QDir().mkpath(server);
        // The connection is closed while the file is copied and then reopened on the local
        // database, so the deletion and the two settings below change only the local file; the
        // server copy keeps the fixture's doctors.
        DbConnection::close();
        ASSERT_TRUE(QFile::copy(LocalDatabasePath(), server + "/clinic.mdb"));
        DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::ExistingOnly);
        DbConnection::exec("delete from employees where empid > 1");
        WriteSetting(kSettingLocationMode, QStringLiteral("2"));
        WriteSetting(kSettingServerFolder, server);
        OpenServer();
    }

    void OpenServer() { DbConnection::open(File("server/clinic.mdb"), DbConnection::OpenMode::ExistingOnly); }

    CommandResult Run(QStringList arguments, const std::string& password)
    {
        // The password line stands in for the keyboard: std::cin reads from this buffer until it
        // is restored after the command returns.
        std::istringstream input(password + "\n");
        std::streambuf* savedInput = std::cin.rdbuf(input.rdbuf());
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        // arguments is taken by value, so appending the home folder never touches the caller's
        // list.
        const int exitCode = FindCommand(QStringLiteral("import"))(arguments << "--home" << home());
        // Flushes the C stdout buffer so everything the command printed is in the capture before
        // it is read.
        std::fflush(stdout);
        const QString output = QString::fromStdString(testing::internal::GetCapturedStdout());
        const QString errors = QString::fromStdString(testing::internal::GetCapturedStderr());
        std::cin.rdbuf(savedInput);
        // Whatever database the command left open, the checks after Run, and the next Run in a
        // loop, work on the server copy.
        OpenServer();
        return {exitCode, output, errors};
    }
};

TEST_F(ImportCommandTest, ImportsIntoTheWorkingDatabaseAndPrintsTheSummary)
{
    // An existing file number 00041 makes the new patients continue at 00042.
    AddPatient("Old", "Patient", "0", "00041");
    const CommandResult result = Run({Fixture("patients.xls"), "--user", "admin"}, "7859");
    ASSERT_EQ(result.exitCode, 0) << result.errors.toStdString();
    EXPECT_EQ(result.output,
              "Patients added: 3, updated: 0, skipped: 1.\n"
              "New patients: file # 00042 to 00044, doctor Carl Diaz, no insurance.\n"
              "Doctor 1 is not an active doctor, so the new patients were given Carl Diaz.\n"
              "Skipped rows:\n"
              "Row 5: no first name\n");
    EXPECT_EQ(Count("patient_details"), 4);

    // The local database got no patients, so the rows went only to the server copy.
    DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::ExistingOnly);
    EXPECT_EQ(Count("patient_details"), 0);
}

TEST_F(ImportCommandTest, RefusesWithAMessageAndAnExitCodeAndStoresNothing)
{
    const QString list = WriteFile("list.csv", "f1,f2,f3,f4,f5\n1,Mary,Smith,2,0501\n");
    const struct {
        QStringList arguments;
        std::string password;
        int exitCode;
        const char* message;
    } cases[] = {
        {{list, "--user", "admin"}, "wrong", 1, "Unknown user or wrong password."},
        {{list, "--user", "clerk"}, "clerk pw", 1, "You are not authorised to import patients"},
        {{File("missing.csv"), "--user", "admin"}, "7859", 1, "cannot be opened"},
        {{Fixture("no_patient_sheet.xls"), "--user", "admin"}, "7859", 1, "has no sheet \"PatientDetails\""},
        {{list}, "7859", 2, "--user NAME"},
        {{"--user", "admin"}, "7859", 2, "Give one file to import."},
        {{list, list, "--user", "admin"}, "7859", 2, "Give one file to import."},
        {{list, "--user", "admin", "--dry-run"}, "7859", 2, "dry-run"},
    };
    // Each refusal must exit with its code (1 for a rejected user or file, 2 for wrong arguments),
    // put its message on standard error and write nothing to standard output.
    for (const auto& c : cases) {
        const CommandResult result = Run(c.arguments, c.password);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(result.errors.contains(QString::fromUtf8(c.message))) << result.errors.toStdString();
        EXPECT_TRUE(result.output.isEmpty()) << result.output.toStdString();
    }
    // Across all eight cases not one patient was stored.
    EXPECT_EQ(Count("patient_details"), 0);
}

}  // namespace
}  // namespace tovra::test
