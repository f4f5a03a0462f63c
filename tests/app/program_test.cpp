// The program's own command line, run as the clinic's staff and their scripts run it.

#include "app/main_window_about.h"
#include "app/version.h"
#include "support/clinic_test.h"
#include "support/program_run.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>

namespace tovra {
namespace {

using test::ProgramRun;
using test::RunProgram;

// The general usage opens with the window's own line, and `--help` output must start with exactly
// this text.
const QString kUsageStart = QStringLiteral("Usage:\n  tovra [--home DIR]\n");

/// A copy of the program in a folder of its own, which it could take as its home folder.
class ProgramTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // An ASSERT in SetUp ends the test before its body when the copy fails.
        ASSERT_TRUE(QFile::copy(test::ProgramPath(), program()));
    }

    QString program() const { return QDir(folder_.path()).filePath(QStringLiteral("tovra")); }

    /// What the program's folder holds besides the program.
    QStringList besideProgram() const
    {
        // The tests expect this list to be empty after their runs. That shows the program wrote
        // nothing into a folder it could take as its home.
        QStringList names = QDir(folder_.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
        names.removeOne(QStringLiteral("tovra"));
        return names;
    }

    QTemporaryDir folder_;
};

TEST_F(ProgramTest, HelpShowsTheUsageOfTheWindowAndOfEveryCommand)
{
    const ProgramRun help = RunProgram({"--help"}, {}, {}, program());
    EXPECT_EQ(help.exitCode, 0);
    EXPECT_TRUE(help.output.startsWith(kUsageStart)) << help.output.toStdString();
    // Some entries end in "\n" to pin the end of their line. The report entry ends in a space
    // because more of its usage follows.
    for (const char* usage : {"tovra --help | --version", "tovra backup --to FILE [--keep N]\n",
                              "tovra demo [--size small|large] [--server TEXT]\n",
                              "tovra migrate --to \"host=... dbname=...\"\n", "tovra report N --user NAME "}) {
        EXPECT_TRUE(help.output.contains(QString::fromUtf8(usage))) << usage;
    }

    const ProgramRun command = RunProgram({"backup", "--help"}, {}, {}, program());
    EXPECT_EQ(command.exitCode, 0);
    // A command's own `--help` prints just that command's usage line and exits with 0.
    EXPECT_EQ(command.output, QStringLiteral("Usage: tovra backup --to FILE [--keep N]\n"));

    const ProgramRun version = RunProgram({"--version"}, {}, {}, program());
    EXPECT_EQ(version.exitCode, 0);
    EXPECT_EQ(version.output, QStringLiteral("tovra %1\n").arg(QLatin1String(kVersion)));
    // Neither `--help` nor `--version` leaves anything beside the program.
    EXPECT_EQ(besideProgram(), QStringList());
}

TEST_F(ProgramTest, AWrongCommandLineShowsTheUsageAndCreatesNothing)
{
    QTemporaryDir elsewhere;
    const QString home = QDir(elsewhere.path()).filePath(QStringLiteral("home"));
    // Exit code 2 marks a wrong command line. Each case must also print the usage that applies,
    // either the general one or the command's own. An option word after `--user` or `--to` is not
    // taken as the value, and `--keep 0` is refused.
    const struct {
        QStringList arguments;
        const char* message;
        const char* usage;  ///< the usage printed
    } cases[] = {
        {{"--bogus"}, "Unknown option --bogus.", "Usage:\n  tovra [--home DIR]"},
        {{"--home", home, "-platform", "xcb"}, "Unknown option -platform.", "Usage:\n  tovra [--home DIR]"},
        {{"--home"}, "--home needs a value", "Usage:\n  tovra [--home DIR]"},
        {{"frobnicate"}, "Unknown command frobnicate.", "Usage:\n  tovra [--home DIR]"},
        {{"--home", home, "report", "6", "--home", home}, "--home is given twice.", "Usage:\n  tovra [--home DIR]"},
        {{"report", "6", "--csv", "x.csv", "--user", "--home", home}, "--user needs a value (--user NAME).",
         "Usage: tovra report N"},
        {{"report", "6", "--user", "admin", "--csv", "x.csv", "--bogus"}, "Unknown option --bogus.",
         "Usage: tovra report N"},
        {{"backup", "--to", "--keep", "3"}, "--to needs a value", "Usage: tovra backup --to FILE"},
        {{"backup", "--to", "x.bk", "--keep", "0"}, "--keep needs a number", "Usage: tovra backup --to FILE"},
        {{"demo", "--size", "huge", "--home", home}, "Unknown size huge", "Usage: tovra demo"},
    };
    for (const auto& c : cases) {
        const ProgramRun run = RunProgram(c.arguments, {}, {}, program());
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.usage))) << run.errors.toStdString();
    }
    EXPECT_EQ(besideProgram(), QStringList());
    // Parsing stops before anything is created, even in the cases that name the fresh home path.
    EXPECT_FALSE(QFile::exists(home));
}

TEST_F(ProgramTest, ACommandWithoutAClinicCreatesNothing)
{
    QTemporaryDir elsewhere;
    const QString home = QDir(elsewhere.path()).filePath(QStringLiteral("typo"));
    // Neither run finds a clinic, so both end with exit code 1, not the usage error 2. Nothing
    // appears beside the program or at the typo path.
    for (const QStringList& arguments : {QStringList{"report", "27", "--user", "admin", "--csv", "x.csv"},
                                         QStringList{"backup", "--to", "x.bk", "--home", home}}) {
        const ProgramRun run = RunProgram(arguments, "7859\n", {}, program());
        EXPECT_EQ(run.exitCode, 1) << run.errors.toStdString();
        EXPECT_TRUE(run.errors.contains(QStringLiteral("There is no clinic in"))) << run.errors.toStdString();
    }
    EXPECT_EQ(besideProgram(), QStringList());
    EXPECT_FALSE(QFile::exists(home));
}

TEST(AboutBoxTest, ShowsTheProgramsVersion)
{
    AboutDialog about;
    // The about box shows the same kVersion that `--version` prints.
    EXPECT_EQ(test::Child<QLabel>(&about, QStringLiteral("lbl_version"))->text(),
              QStringLiteral("Version %1").arg(QLatin1String(kVersion)));
}

}  // namespace
}  // namespace tovra
