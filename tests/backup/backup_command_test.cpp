// `tovra backup`, run as the scheduled job runs it: the real program, on a clinic that other
// PCs keep writing to.

#include "backup/copy_probe.h"
#include "app/globals.h"
#include "app/startup.h"
#include "data/db_connection.h"
#include "data/schema.h"
#include "support/clinic_test.h"
#include "support/program_run.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <atomic>
#include <csignal>
#include <grp.h>
#include <sys/resource.h>
#include <thread>
#include <unistd.h>

namespace tovra {
namespace {

using test::ProgramRun;
using test::RunProgram;

// Returns empty bytes when the file cannot be opened, so a missing backup compares unequal to one
// that had content.
QByteArray Content(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class BackupCommandTest : public test::ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        // Mode 1 lets the backup command run; the refusal test shows that mode 0 is refused as no
        // location chosen.
        WriteSetting(kSettingLocationMode, QStringLiteral("1"));
        // 3000 numbered rows make the database big enough to take time to copy, and give a row
        // count to check afterwards.
        test::CreateProbeTable(3000);
        ASSERT_TRUE(QDir().mkpath(backups()));
    }

    QString backups() const { return QDir(home()).filePath(QStringLiteral("backups")); }
    QString inBackups(const QString& name) const { return QDir(backups()).filePath(name); }
    // Hidden files are listed too, so any leftover file from a copy shows up in the comparisons.
    QStringList backupFiles() const { return QDir(backups()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    ProgramRun backUp(const QStringList& options, const std::function<void()>& inChild = {}) const
    {
        // inChild goes to RunProgram; limits() fills it with code that runs in the child process.
        return RunProgram(QStringList{"backup"} + options + QStringList{"--home", home()}, {}, inChild);
    }
};

TEST_F(BackupCommandTest, CopyTakenWhileAnotherProcessWritesOpensAndIsWhole)
{
    std::atomic<bool> stop = false;
    std::atomic<int> appended = 0;
    // Saves as a very busy front desk makes them, a hundred or more a second. (A writer that
    // never pauses between transactions keeps every other reader of the file out, the
    // program's own screens as much as a backup.)
    std::thread otherPc([&, database = DbConnection::filePath()] {
        test::Writer writer(database);
        while (!stop) {
            if (writer.append())
                ++appended;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
    });
    // Waits for 20 saves so the writer is surely running before the backup starts; the copy must
    // then hold at least 3020 rows.
    while (appended < 20)
        std::this_thread::yield();
    const int before = appended;
    const QString target = inBackups(QStringLiteral("tonight.bk"));
    const ProgramRun run = backUp({"--to", target});
    // Saves made while the program ran; a count above 0 shows the backup did not keep the writer
    // out.
    const int whileRunning = appended - before;
    stop = true;
    otherPc.join();

    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    EXPECT_EQ(run.output, QStringLiteral("Backup written to %1\n").arg(target));
    EXPECT_GT(whileRunning, 0);
    test::ExpectSoundCopy(target);
    EXPECT_GE(test::ReadFile(target, QStringLiteral("select count(*) from probe")).value(0).toInt(), 3020);
    // Only the named file is in the folder, so the copy left nothing else behind.
    EXPECT_EQ(backupFiles(), QStringList{"tonight.bk"});
}

TEST_F(BackupCommandTest, KeepsTheNewestDatedBackupsAndNothingElseIsDeleted)
{
    // Names that pruning must leave alone: a dated CLINIC backup new enough to stay, CLINIC names
    // without a full date and time, a file that is not a backup, and a dated file under another
    // name.
    const QStringList kept = {"CLINIC-2022-06-30-235959.bk", "CLINIC-2023-01-01.bk", "CLINIC.bk", "notes.txt",
                              "other-2020-01-01-000000.bk"};
    const QStringList old = {"CLINIC-2020-01-01-000000.bk", "CLINIC-2021-12-31-120000.bk"};
    for (const QString& name : kept + old) {
        QFile file(inBackups(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(name.toUtf8());
    }

    // Given a folder, the program names the file CLINIC with the date and time. Keeping 2 leaves
    // the new file and the 2022 one, so the 2020 and 2021 files are deleted.
    const ProgramRun run = backUp({"--to", backups(), "--keep", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();

    QStringList files = backupFiles();
    // Only CLINIC names with a six-digit time match, so CLINIC-2023-01-01.bk is neither counted
    // here nor pruned.
    const QStringList added = QStringList(files).filter(QRegularExpression(
        QStringLiteral("^CLINIC-20\\d\\d-\\d\\d-\\d\\d-\\d{6}\\.bk$")));
    files.removeOne(QStringLiteral("CLINIC-2022-06-30-235959.bk"));
    ASSERT_EQ(added.size(), 2) << files.join(u' ').toStdString();
    // The newly written file sorts after the 2022 one by its date.
    const QString written = added.last();
    files.removeOne(written);
    EXPECT_EQ(files, QStringList({"CLINIC-2023-01-01.bk", "CLINIC.bk", "notes.txt", "other-2020-01-01-000000.bk"}));
    test::ExpectSoundCopy(inBackups(written));
    EXPECT_TRUE(run.output.contains(QStringLiteral("Backup written to %1\n").arg(inBackups(written))));
    for (const QString& name : old)
        EXPECT_TRUE(run.output.contains(QStringLiteral("Deleted the old backup %1\n").arg(inBackups(name))));
}

/// How a target is made unwritable for the program's process.
struct Unwritable {
    const char* name;
    bool readOnlyFolder;  ///< else the process may not write files as big as the database
    const char* message;
};

void PrintTo(const Unwritable& c, std::ostream* out)
{
    *out << c.name;
}

class UnwritableTargetTest : public BackupCommandTest, public ::testing::WithParamInterface<Unwritable> {
protected:
    void TearDown() override
    {
        // Gives the owner full rights on the folder again, so the fixture can remove it after a
        // read-only case.
        QFile::setPermissions(backups(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        BackupCommandTest::TearDown();
    }

    /// Run in the child: on a read-only folder, root still writes, so root runs as nobody.
    std::function<void()> limits()
    {
        if (!GetParam().readOnlyFolder) {
            // A file size limit of half the database, so a full copy cannot fit.
            const rlim_t halfTheDatabase = QFileInfo(DbConnection::filePath()).size() / 2;
            return [halfTheDatabase] {
                const rlimit limit{halfTheDatabase, halfTheDatabase};
                setrlimit(RLIMIT_FSIZE, &limit);
                // A write past RLIMIT_FSIZE raises SIGXFSZ, which would end the process. With the
                // signal ignored, the write fails with an error the program can report.
                signal(SIGXFSZ, SIG_IGN);
            };
        }
        // Read and enter rights only, for both the owner and others.
        QFile::setPermissions(backups(), QFile::ReadOwner | QFile::ExeOwner | QFile::ReadOther | QFile::ExeOther);
        // For a user other than root, the folder rights alone keep the process out, so no child
        // code is needed.
        if (geteuid() != 0)
            return {};
        // nobody works on the clinic as a member of its staff would (the home folder is the
        // test's private folder); only the backup folder is closed to him.
        const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadOther | QFile::WriteOther;
        const QFile::Permissions enterable = shared | QFile::ExeOwner | QFile::ExeOther;
        // Others must be able to enter the home and database folders and to read and write the
        // database file, because the program will run as another user.
        QFile::setPermissions(home(), enterable);
        QFile::setPermissions(LocalDatabaseFolder, enterable);
        QFile::setPermissions(DbConnection::filePath(), shared);
        return [] {
            constexpr uid_t kNobody = 65534;
            // Groups and the group id are changed first, because once the user id is no longer
            // root the process may not change them.
            setgroups(0, nullptr);
            setgid(kNobody);
            setuid(kNobody);
        };
    }
};

TEST_P(UnwritableTargetTest, FailsAndKeepsThePreviousBackup)
{
    // A first backup with --keep 1 leaves exactly one file to guard.
    const ProgramRun first = backUp({"--to", backups(), "--keep", "1"});
    ASSERT_EQ(first.exitCode, 0) << first.errors.toStdString();
    const QStringList before = backupFiles();
    ASSERT_EQ(before.size(), 1);
    const QByteArray previous = Content(inBackups(before.first()));
    // Changes the database so that a second copy would differ from the first.
    DbConnection::exec(QStringLiteral("delete from probe where n > 10"));

    const ProgramRun run = backUp({"--to", backups(), "--keep", "1"}, limits());

    EXPECT_EQ(run.exitCode, 1);
    EXPECT_TRUE(run.errors.contains(QStringLiteral("No backup was taken: "))) << run.errors.toStdString();
    EXPECT_TRUE(run.errors.contains(QString::fromUtf8(GetParam().message))) << run.errors.toStdString();
    // The failed run leaves the old file in place, byte for byte, still with 3000 rows; even with
    // --keep 1 nothing is pruned.
    EXPECT_EQ(backupFiles(), before);
    EXPECT_EQ(Content(inBackups(before.first())), previous);
    EXPECT_EQ(test::ReadFile(inBackups(before.first()), QStringLiteral("select count(*) from probe")),
              QStringList{"3000"});
}

INSTANTIATE_TEST_SUITE_P(
    Targets, UnwritableTargetTest,
    ::testing::Values(Unwritable{"ReadOnlyFolder", true, "cannot be written in"},
                      Unwritable{"NoRoomForTheFile", false, "could not be written to"}),
    [](const ::testing::TestParamInfo<Unwritable>& info) { return std::string(info.param.name); });

TEST_F(BackupCommandTest, RefusesWithAClearMessage)
{
    const struct {
        const char* name;
        const char* locationMode;
        QString target;
        const char* message;
    } cases[] = {
        {"no location chosen", "0", inBackups("a.bk"), "No database location has been chosen yet"},
        {"missing folder", "1", inBackups("gone/a.bk"), "does not exist"},
        {"the working database", "1", DbConnection::filePath(), "cannot be written over the working database"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        WriteSetting(kSettingLocationMode, QString::fromLatin1(c.locationMode));
        const ProgramRun run = backUp({"--to", c.target});
        EXPECT_EQ(run.exitCode, 1);
        EXPECT_TRUE(run.errors.contains(QString::fromUtf8(c.message))) << run.errors.toStdString();
    }
    // None of the refused runs leaves a file in the backups folder.
    EXPECT_EQ(backupFiles(), QStringList());
}

}  // namespace
}  // namespace tovra
