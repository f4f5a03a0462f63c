/*
 * Tests copying and restoring the clinic's SQLite database file against a 3000-row probe table. A
 * backup taken while other connections write must be consistent and must still finish. A failed
 * backup must leave both the target file and the database untouched. A restore must swap the
 * backup's data in and keep the replaced data as a copy beside the database, and it must refuse
 * files that are missing, foreign or damaged. Copies are always checked by reading them on a
 * separate connection.
 */
#include "backup/database_copy.h"
#include "backup/copy_probe.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "support/clinic_test.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <atomic>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <thread>

namespace tovra {
namespace {

using test::ExpectSoundCopy;
using test::ReadFile;
using test::Writer;

class DatabaseCopyTest : public test::ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        // 3000 rows make the database span enough pages that BackupDatabase reports more than one
        // progress step, and later tests compare row counts against this number.
        test::CreateProbeTable(3000);
    }

    QString InHome(const QString& name) const { return QDir(home()).filePath(name); }

    static qint64 ProbeRows() { return Count(QStringLiteral("probe")); }
};

TEST_F(DatabaseCopyTest, BackupWhileAnotherConnectionWritesIsConsistent)
{
    std::atomic<bool> stop = false;
    std::atomic<int> appended = 0;
    const QString database = DbConnection::filePath();
    // The writer runs on its own thread with its own SQLite connection, so its commits interleave
    // with the backup's steps as another PC's would.
    std::thread otherPc([&] {
        Writer writer(database);
        while (!stop) {
            if (writer.append())
                ++appended;
        }
    });
    // Waiting for 20 committed appends means those rows exist before the copy starts and must be
    // in it, which the 3020 check relies on.
    while (appended < 20)
        std::this_thread::yield();
    int steps = 0;
    EXPECT_NO_THROW(BackupDatabase(DefaultBackupPath(), [&](int, int) { ++steps; }));
    stop = true;
    otherPc.join();

    ExpectSoundCopy(DefaultBackupPath());
    // More than one step shows the copy was taken in pieces, which gave the writer a chance to
    // change the source between them.
    EXPECT_GT(steps, 1);
    // 3000 created rows plus at least the 20 appended before the backup began: 3000 + 20 = 3020 is
    // the least a sound copy can hold.
    EXPECT_GE(ReadFile(DefaultBackupPath(), QStringLiteral("select count(*) from probe")).first().toInt(), 3020);
}

TEST_F(DatabaseCopyTest, BackupFinishesWhileEveryStepIsInterruptedByAWrite)
{
    Writer writer(DbConnection::filePath());
    int lastCopied = 0;
    int total = 0;
    // Each progress callback commits a row between steps, so every step sees the source change;
    // the test passes only if the copy still completes.
    BackupDatabase(InHome("busy.bk"), [&](int copied, int pages) {
        lastCopied = copied;
        total = pages;
        EXPECT_TRUE(writer.append());
    });
    ExpectSoundCopy(InHome("busy.bk"));
    // The last report must cover every page, showing the copy ran to its end despite the
    // interruptions.
    EXPECT_EQ(lastCopied, total);
}

TEST_F(DatabaseCopyTest, BackupReplacesAnExistingReadOnlyFile)
{
    const QString target = InHome("old.bk");
    QFile old(target);
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("yesterday");
    old.close();
    // A read-only file of unrelated bytes checks that the backup replaces the file as a whole
    // instead of writing into it.
    QFile::setPermissions(target, QFile::ReadOwner);

    BackupDatabase(target);
    EXPECT_EQ(ReadFile(target, QStringLiteral("select count(*) from probe")), QStringList{"3000"});
    // Matching old.bk* catches any side file written next to the target during the copy.
    EXPECT_EQ(QDir(home()).entryList({"old.bk*"}, QDir::Files), QStringList{"old.bk"})
        << "no temporary file is left behind";
}

TEST_F(DatabaseCopyTest, BackupThatCannotBeWrittenChangesNothing)
{
    const QString existing = InHome("kept.bk");
    BackupDatabase(existing);
    const QByteArray before = [&] {
        QFile file(existing);
        file.open(QIODevice::ReadOnly);
        return file.readAll();
    }();

    // Three targets that cannot be written: a missing folder, the home directory itself and the
    // database file.
    EXPECT_THROW(BackupDatabase(InHome("missing/folder/CLINIC.bk")), DbError);
    EXPECT_THROW(BackupDatabase(home()), DbError);
    EXPECT_THROW(BackupDatabase(DbConnection::filePath()), DbError);

    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before);
    EXPECT_EQ(ProbeRows(), 3000);
    // integrity_check on a fresh connection shows the attempt to back up onto the database file
    // left it intact.
    EXPECT_EQ(ReadFile(DbConnection::filePath(), QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
}

TEST_F(DatabaseCopyTest, RestorePutsTheBackupBackAndKeepsTheCurrentData)
{
    const QString backup = InHome("monday.bk");
    BackupDatabase(backup);
    // Deleting rows above 100 leaves 100 rows, so the kept copy can be told apart from the
    // 3000-row backup.
    DbConnection::exec(QStringLiteral("delete from probe where n > 100"));

    const QString keptCopy = RestoreDatabase(backup);

    EXPECT_EQ(ProbeRows(), 3000) << "the open connection reads the restored data";
    EXPECT_EQ(ReadFile(keptCopy, QStringLiteral("select count(*) from probe")), QStringList{"100"});
    EXPECT_EQ(QFileInfo(keptCopy).dir(), QFileInfo(DbConnection::filePath()).dir());
    EXPECT_EQ(PreRestoreCopies(), QStringList{keptCopy});
}

TEST_F(DatabaseCopyTest, RestoresKeepTheirLastFiveCopiesUnderDatedNames)
{
    const QString backup = InHome("monday.bk");
    BackupDatabase(backup);
    QStringList kept;
    // Restore r first cuts probe to r rows, so the copy that restore keeps holds r rows;
    // prepending puts the newest copy first.
    for (int restore = 1; restore <= kKeptPreRestoreCopies + 2; ++restore) {
        DbConnection::exec(QStringLiteral("delete from probe where n > ?"), {restore});
        kept.prepend(RestoreDatabase(backup));
    }
    // Keeping only the newest kKeptPreRestoreCopies entries: after kKeptPreRestoreCopies + 2
    // restores, the two oldest copies must be gone.
    kept.resize(kKeptPreRestoreCopies);
    EXPECT_EQ(PreRestoreCopies(), kept);
    // Each copy holds the database as that restore found it, the newest first.
    for (int i = 0; i < kKeptPreRestoreCopies; ++i)
        EXPECT_EQ(ReadFile(kept.at(i), QStringLiteral("select count(*) from probe")),
                  QStringList{QString::number(kKeptPreRestoreCopies + 2 - i)});
}

TEST_F(DatabaseCopyTest, BackupsGetTheDatabaseFilesPermissions)
{
    // Group and other bits are set so that carrying the permissions over to the copies can be
    // seen.
    ASSERT_TRUE(QFile::setPermissions(DbConnection::filePath(), QFile::ReadOwner | QFile::WriteOwner |
                                                                    QFile::ReadGroup | QFile::WriteGroup |
                                                                    QFile::ReadOther));
    const QFileDevice::Permissions database = QFileInfo(DbConnection::filePath()).permissions();
    const QString backup = InHome("shared.bk");
    BackupDatabase(backup);
    EXPECT_EQ(QFileInfo(backup).permissions(), database);
    EXPECT_EQ(QFileInfo(RestoreDatabase(backup)).permissions(), database);
}

struct RefusedRestore {
    const char* label;
    QByteArray content;  // empty: the file is missing
};

// Prints the label so a failing parameter is shown by name.
void PrintTo(const RefusedRestore& c, std::ostream* out)
{
    *out << c.label;
}

class RefusedRestoreTest : public DatabaseCopyTest, public ::testing::WithParamInterface<RefusedRestore> {};

TEST_P(RefusedRestoreTest, LeavesTheDatabaseAsItWas)
{
    const QString source = InHome("chosen.bk");
    // Empty content stands for a missing file, so nothing is written for that case.
    if (!GetParam().content.isEmpty()) {
        QFile file(source);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(GetParam().content);
    }
    EXPECT_THROW(RestoreDatabase(source), DbError);
    EXPECT_EQ(ProbeRows(), 3000);
    // A refused restore must not leave a pre-restore copy behind either.
    EXPECT_TRUE(PreRestoreCopies().isEmpty());
}

// HeaderOnly is the 16-byte SQLite header string padded with zeros to a 100-byte database header:
// a file that begins like SQLite but holds no pages.
INSTANTIATE_TEST_SUITE_P(
    Files, RefusedRestoreTest,
    ::testing::Values(RefusedRestore{"Missing", {}},
                      RefusedRestore{"TextFile", "Shopping list: milk, bread\n"},
                      RefusedRestore{"HeaderOnly", QByteArray("SQLite format 3\0", 16) + QByteArray(84, '\0')}),
    [](const ::testing::TestParamInfo<RefusedRestore>& info) { return std::string(info.param.label); });

TEST_F(DatabaseCopyTest, RestoreRefusesForeignAndDamagedDatabases)
{
    const QString foreign = InHome("foreign.bk");
    sqlite3* db = nullptr;
    // A valid SQLite file whose only table has nothing to do with the clinic.
    sqlite3_open(QFile::encodeName(foreign).constData(), &db);
    sqlite3_exec(db, "create table notes(t text); insert into notes values('x')", nullptr, nullptr, nullptr);
    sqlite3_close(db);

    const QString damaged = InHome("damaged.bk");
    BackupDatabase(damaged);
    {
        QFile file(damaged);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        const qint64 pageSize = 4096;
        // Overwrites 64 bytes at the start of every seventh 4096-byte page from page 2, leaving
        // the first 8192 bytes, header included, as they were.
        for (qint64 page = 2; page < file.size() / pageSize; page += 7) {
            file.seek(page * pageSize);
            file.write(QByteArray(64, '\x5a'));
        }
    }

    for (const QString& source : {foreign, damaged}) {
        EXPECT_THROW(RestoreDatabase(source), DbError) << source.toStdString();
        EXPECT_EQ(ProbeRows(), 3000);
    }
    // Restoring the database file onto itself is refused as well, and the file stays intact.
    EXPECT_THROW(RestoreDatabase(DbConnection::filePath()), DbError);
    EXPECT_EQ(ReadFile(DbConnection::filePath(), QStringLiteral("PRAGMA integrity_check")), QStringList{"ok"});
}

}  // namespace
}  // namespace tovra
