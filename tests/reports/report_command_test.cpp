// `tovra report N --user NAME ... --pdf FILE | --csv FILE` with the password on standard input.

#include "invoice_fixture.h"
#include "report_test_support.h"
#include "support/clinic_test.h"
#include "support/damaged_database.h"

#include "app/command_registry.h"
#include "app/home_folder.h"
#include "app/startup.h"
#include "data/database_failure.h"
#include "data/db_connection.h"
#include "data/passwords.h"
#include "data/schema.h"

#include <QElapsedTimer>
#include <QFile>
#include <algorithm>
#include <limits>
#include <iostream>
#include <sstream>

namespace tovra::test {
namespace {

struct CommandResult {
    int exitCode;
    QString errors;
};

class ReportCommandTest : public ClinicTest {
protected:
    // Cardiology (id 2) with ECG at 4500 and Dentistry (id 3) with Filling at 1250; prices are
    // stored in hundredths, so they print as 45.00 and 12.50.
    void SetUp() override
    {
        ClinicTest::SetUp();
        // Any mode other than "0" counts as a chosen database location;
        // NeedsTheDatabaseLocationChosenAtTheFirstLogin sets it back to "0" to get the refusal.
        WriteSetting(kSettingLocationMode, QStringLiteral("1"));
        SetClinicName(QStringLiteral("Hillside Clinic"));
        AddSpeciality(QStringLiteral("Cardiology"), 2);
        AddSpeciality(QStringLiteral("Dentistry"), 3);
        AddTreatment(QStringLiteral("ECG"), 2, 4500, 1);
        AddTreatment(QStringLiteral("Filling"), 3, 1250, 2);
        // A second login whose rights the refusal cases expect to be turned away from printing;
        // its password is stored hashed, as the command checks it.
        DbConnection::exec(QStringLiteral("insert into rights (rightsid, empid, emp_login, emp_password, "
                                          "emp_discount, emp_rights) values (2, 1, 'clerk', ?, 0, '1111110111')"),
                           {HashPassword(QStringLiteral("clerk pw"))});
    }

    // Runs the report command in-process, as a shell would, and returns its exit code together
    // with everything it wrote to standard error.
    CommandResult Run(QStringList arguments, const std::string& password)
    {
        // The command reads the password as one line from standard input, so the trailing newline
        // ends it.
        std::istringstream input(password + "\n");
        // std::cin is pointed at the string for the length of the command and restored afterwards,
        // so later tests read the real input again.
        std::streambuf* savedInput = std::cin.rdbuf(input.rdbuf());
        testing::internal::CaptureStderr();
        // "--home" is always appended last, so a trailing "--user" is followed by another option
        // and not by a name, which is what the last refusal case checks.
        const int exitCode = FindCommand(QStringLiteral("report"))(arguments << "--home" << home());
        const QString errors = QString::fromStdString(testing::internal::GetCapturedStderr());
        std::cin.rdbuf(savedInput);
        // Reopens the fixture's connection to the existing local file after the command, so later
        // steps of a test, such as the p_l_report count, can query it.
        DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::ExistingOnly);
        return {exitCode, errors};
    }

    QString File(const QString& name) const { return home() + u'/' + name; }
};

TEST_F(ReportCommandTest, WritesTheSelectedReportAsPdfAndCsv)
{
    const QString pdf = File(QStringLiteral("out.pdf"));
    // The selection keeps only department 2, so the PDF shows the Cardiology group alone, with
    // totals that count its one record.
    const CommandResult printed = Run({"27", "--user", "admin", "--where", "{departments.deptid}=2", "--pdf", pdf},
                                      "7859");
    ASSERT_EQ(printed.exitCode, 0) << printed.errors.toStdString();
    QList<QStringList> rows = PrintedRows(PdfText(pdf));
    ASSERT_FALSE(rows.isEmpty());
    // The first line also carries the printing date, which changes from day to day, so only its
    // first cell is compared.
    EXPECT_EQ(rows.takeFirst().first(), "Hillside Clinic");
    EXPECT_EQ(rows, (QList<QStringList>{{"TREATMENTS"},
                                        {"No Treatment", "Price"},
                                        {"Speciality: Cardiology"},
                                        {"1 ECG", "45.00"},
                                        {"Total Cardiology: 1 record"},
                                        {"Grand Total: 1 record"},
                                        {"TREATMENTS", "Page 1 of 1"}}));

    const QString csv = File(QStringLiteral("out.csv"));
    // Without --where, both specialities are exported. CSV lines end in CRLF, and amounts carry no
    // thousands separator: 1250 becomes 12.50.
    ASSERT_EQ(Run({"27", "--user", "admin", "--csv", csv}, "7859").exitCode, 0);
    QFile file(csv);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QStringLiteral("Speciality,Treatment,Price\r\nCardiology,ECG,45.00\r\nDentistry,Filling,12.50\r\n"));
}

TEST_F(ReportCommandTest, ADamagedFileEndsWithAnErrorAndWritesNoFile)
{
    // 600 rows make the table span more than one page, so damage after its first page is met only
    // partway through the export.
    AddPatientRows(600);
    // The file is closed before its bytes are changed on disk.
    DbConnection::close();
    DamageTableAfterItsFirstPage(LocalDatabasePath(), QStringLiteral("patient_details"));
    const QString csv = File(QStringLiteral("patients.csv"));
    const CommandResult result = Run({"20", "--user", "admin", "--csv", csv}, "7859");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_EQ(result.errors.trimmed(), DamagedDatabaseMessage(LocalDatabasePath()));
    // The export stops with exit code 1 and leaves no partial CSV behind.
    EXPECT_FALSE(QFile::exists(csv));
}

TEST_F(ReportCommandTest, RefusesWithAMessageAndAnExitCode)
{
    const QString pdf = File(QStringLiteral("refused.pdf"));
    // Exit code 2 is given for wrong or missing arguments; 1 is given for a refusal met while
    // running, such as a failed login or an invalid selection.
    const struct {
        QStringList arguments;
        std::string password;
        int exitCode;
        const char* message;
    } cases[] = {
        {{"27", "--user", "admin", "--pdf", pdf}, "wrong", 1, "Unknown user or wrong password."},
        {{"27", "--user", "Admin", "--pdf", pdf}, "7859", 1, "Unknown user or wrong password."},
        {{"27", "--user", "nobody", "--pdf", pdf}, "7859", 1, "Unknown user or wrong password."},
        {{"27", "--user", "clerk", "--pdf", pdf}, "clerk pw", 1, "You are not authorised to print the reports"},
        {{"29", "--user", "admin", "--pdf", pdf}, "7859", 2, "29 is not a report number"},
        {{"six", "--user", "admin", "--pdf", pdf}, "7859", 2, "six is not a report number"},
        {{"27", "--user", "admin", "--where", "{treatments.price}=1", "--pdf", pdf}, "7859", 1,
         "The report selection is not valid"},
        {{"27", "--user", "admin"}, "7859", 2, "--pdf FILE or --csv FILE"},
        {{"27", "--pdf", pdf}, "7859", 2, "--user NAME"},
        {{"27", "--user", "admin", "--from", "2024-13-01", "--pdf", pdf}, "7859", 2, "is not a date"},
        {{"27", "--user", "admin", "--colour", "red", "--pdf", pdf}, "7859", 2, "colour"},
        // The home folder follows: it is not taken as the user's name.
        {{"27", "--pdf", pdf, "--user"}, "7859", 2, "--user needs a value (--user NAME)."},
    };
    // The messages are matched as substrings of standard error, so a case need only name the part
    // that tells it apart.
    for (const auto& c : cases) {
        const CommandResult result = Run(c.arguments, c.password);
        EXPECT_EQ(result.exitCode, c.exitCode) << c.arguments.join(u' ').toStdString();
        EXPECT_TRUE(result.errors.contains(QString::fromUtf8(c.message))) << result.errors.toStdString();
    }
    // Every case uses the same PDF path, so this checks that none of them left a file.
    EXPECT_FALSE(QFile::exists(pdf));
}

TEST_F(ReportCommandTest, AnUnknownUserIsRefusedAsSlowlyAsAWrongPassword)
{
    const QStringList arguments{"27", "--user", "admin", "--pdf", File(QStringLiteral("refused.pdf"))};
    QStringList unknown = arguments;
    unknown[2] = QStringLiteral("nobody");
    // Times a whole command run, from start to exit code; both kinds of run give the same wrong
    // password.
    const auto elapsedMs = [&](const QStringList& runArguments) {
        QElapsedTimer timer;
        timer.start();
        EXPECT_EQ(Run(runArguments, "wrong").exitCode, 1);
        return timer.elapsed();
    };
    // The runs alternate, so a busy moment of the machine slows both kinds alike.
    qint64 wrongPassword = std::numeric_limits<qint64>::max();
    qint64 unknownUser = std::numeric_limits<qint64>::max();
    // Keeping each kind's fastest of four runs sets aside runs slowed by the machine and not by
    // the code.
    for (int run = 0; run < 4; ++run) {
        wrongPassword = std::min(wrongPassword, elapsedMs(arguments));
        unknownUser = std::min(unknownUser, elapsedMs(unknown));
    }
    // An unknown user must take at least half as long as a wrong password: if the wrong password
    // takes 200 ms, the unknown user needs 100 ms or more.
    EXPECT_GE(unknownUser * 2, wrongPassword) << unknownUser << " ms against " << wrongPassword << " ms";
}

/// The rows of a CSV file but its header, each as its first cell.
QStringList FirstCells(const QString& path)
{
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    // SkipEmptyParts drops the empty piece after the final CRLF; the first line removed next is
    // the header.
    QStringList lines = QString::fromUtf8(file.readAll()).split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    if (!lines.isEmpty())
        lines.removeFirst();
    for (QString& line : lines)
        line = line.section(u',', 0, 0);
    return lines;
}

TEST_F(ReportCommandTest, ThePeriodOfAListSelectsItsRowsAndHeadsIt)
{
    const InvoiceFixture f = AddFixtureInvoices();
    const QString csv = File(QStringLiteral("march.csv"));
    // Two doctors joined by "or"; the --where option takes it as one selection.
    const QString doctor = QStringLiteral("{invoices.inv_doctorid}=%1 or {invoices.inv_doctorid}=%2").arg(f.adams).arg(f.brown);
    // --to takes "Mar 31, 2024" as well as the ISO form given to --from. March holds invoices
    // 00001 to 00003.
    ASSERT_EQ(Run({"14", "--user", "admin", "--from", "2024-03-01", "--to", "Mar 31, 2024", "--csv", csv}, "7859").exitCode, 0);
    EXPECT_EQ(FirstCells(csv), (QStringList{"00001", "00002", "00003"}));
    // The period is joined to the whole of --where, its "or" included.
    ASSERT_EQ(Run({"2", "--user", "admin", "--from", "2024-03-06", "--to", "2024-04-30", "--where", doctor, "--csv", csv},
                  "7859").exitCode, 0);
    // The period starting Mar 06 drops 00002, which the doctor selection alone keeps (as the next
    // run shows), so the period applies to both sides of the "or".
    EXPECT_EQ(FirstCells(csv), (QStringList{"00003", "00004"}));
    ASSERT_EQ(Run({"2", "--user", "admin", "--where", doctor, "--csv", csv}, "7859").exitCode, 0);
    EXPECT_EQ(FirstCells(csv), (QStringList{"00002", "00003", "00004"}));

    const QString pdf = File(QStringLiteral("march.pdf"));
    ASSERT_EQ(Run({"17", "--user", "admin", "--from", "2024-03-01", "--to", "2024-03-31", "--pdf", pdf}, "7859").exitCode, 0);
    const QString text = PdfText(pdf);
    EXPECT_TRUE(text.contains(QLatin1String("INVOICES LIST BY TREATMENT")));
    // The heading states the period in the same "Mon dd, yyyy" form the report uses for its other
    // dates.
    EXPECT_TRUE(text.contains(QLatin1String("From Mar 01, 2024 to Mar 31, 2024")));
}

TEST_F(ReportCommandTest, TheProfitAndLossOfAPeriodIsMadeForTheDoctorNamed)
{
    AddFixtureInvoices();
    const QString csv = File(QStringLiteral("pl.csv"));
    const auto statement = [&] {
        QFile file(csv);
        EXPECT_TRUE(file.open(QIODevice::ReadOnly));
        return QString::fromUtf8(file.readAll());
    };
    // Received in March: 225.00 on 00001 and 330.00 on 00003 (Dr Adams), 40.00 on 00002.
    ASSERT_EQ(Run({"26", "--user", "admin", "--from", "2024-03-01", "--to", "2024-03-31", "--csv", csv}, "7859").exitCode, 0);
    // 225.00 + 330.00 + 40.00 = 595.00 in sales; with nothing else in the statement, the net
    // profit equals the sales.
    EXPECT_EQ(statement(), QStringLiteral("Description,Amount\r\nSales,595.00\r\nNet Profit,595.00\r\n"));
    ASSERT_EQ(Run({"26", "--user", "admin", "--from", "2024-03-01", "--to", "2024-03-31", "--made-by", "Alan Adams",
                   "--csv", csv},
                  "7859").exitCode, 0);
    // Only Dr Adams's receipts remain: 225.00 + 330.00 = 555.00.
    EXPECT_EQ(statement(), QStringLiteral("Description,Amount\r\nSales,555.00\r\nNet Profit,555.00\r\n"));
    // Printing from the command stores nothing over the statement another PC stored.
    EXPECT_EQ(DbConnection::scalar(QStringLiteral("select count(*) from p_l_report")).toInt(), 0);

    const QString pdf = File(QStringLiteral("pl.pdf"));
    ASSERT_EQ(Run({"26", "--user", "admin", "--from", "2024-03-01", "--to", "2024-03-31", "--made-by", "Alan Adams",
                   "--pdf", pdf},
                  "7859").exitCode, 0);
    // The doctor named by --made-by also appears in the PDF's heading.
    EXPECT_TRUE(PdfText(pdf).contains(QLatin1String("Made by: Alan Adams")));

    const struct {
        QStringList arguments;
        int exitCode;
        const char* message;
    } refused[] = {
        {{"26", "--from", "2024-03-01", "--made-by", "Alan Adams"}, 2, "needs both --from and --to"},
        {{"26", "--from", "2024-03-01", "--to", "2024-03-31", "--made-by", "Nobody"}, 1,
         "There is no doctor named \"Nobody\"."},
    };
    for (const auto& c : refused) {
        // The user and output come before the report number here, so the command does not depend
        // on the number coming first.
        const CommandResult result = Run(QStringList{"--user", "admin", "--csv", csv} + c.arguments, "7859");
        EXPECT_EQ(result.exitCode, c.exitCode);
        EXPECT_TRUE(result.errors.contains(QString::fromUtf8(c.message))) << result.errors.toStdString();
    }
}

TEST_F(ReportCommandTest, NeedsTheDatabaseLocationChosenAtTheFirstLogin)
{
    // With mode "0" the command refuses to run, with exit code 1, even though the database file
    // exists.
    WriteSetting(kSettingLocationMode, QStringLiteral("0"));
    const CommandResult result = Run({"27", "--user", "admin", "--pdf", File("none.pdf")}, "7859");
    EXPECT_EQ(result.exitCode, 1);
    EXPECT_TRUE(result.errors.contains(QStringLiteral("No database location has been chosen yet")));
}

}  // namespace
}  // namespace tovra::test
