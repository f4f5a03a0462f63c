/*
 * Tests backup and restore of a clinic database on a database server, where backups are pg_dump
 * archives. The fixture writes files into the test's home folder and reads archives directly with
 * pg_restore. TearDown drops any extra databases a test created on the shared test server. The
 * tests cover a round trip that keeps the replaced data aside, refusal of unsuitable files with
 * their own messages, a restore failing part way that leaves everything as it was, and backup
 * targets that cannot be written and leave no files.
 */
#include "app/globals.h"
#include "backup/database_copy.h"
#include "backup/server_tools.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "support/engines.h"
#include "support/test_server.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

namespace tovra {
namespace {

class ServerBackupTest : public test::OnServer<> {
protected:
    void TearDown() override
    {
        // Extra databases are dropped before the base teardown, because the shared server outlives
        // each test.
        for (const QString& name : created_)
            test::TestServer::shared().dropDatabase(name);
        ClinicTest::TearDown();
    }

    QString Path(const QString& name) const { return QDir(home()).filePath(name); }

    static void AddDepartment(const QString& name)
    {
        DbConnection::exec(QStringLiteral("insert into departments(dept_name) values(?)"), {name});
    }
    static qint64 Departments(const QString& name)
    {
        return Count(QStringLiteral("departments"), QStringLiteral("dept_name = ?"), {name});
    }

    /// The department names a backup file holds.
    QString DepartmentsIn(const QString& backup) const
    {
        // --data-only with --file=- prints the archive's departments rows to standard output,
        // which is returned as text so a test can search it for a name.
        return QString::fromUtf8(RunServerTool(QStringLiteral("pg_restore"),
                                               {"--data-only", "--table=departments", "--file=-", backup},
                                               server(), QStringLiteral("%1")));
    }

    /// A pg_dump archive of a database, written without the program's checks.
    static void Dump(const ServerAddress& database, const QString& path)
    {
        RunServerTool(QStringLiteral("pg_dump"),
                      {"--format=custom", "--file=" + path, "--dbname=" + database.toText()}, database,
                      QStringLiteral("%1"));
    }

    /// A backup of a database on the test server that is not a clinic.
    QString ForeignBackup()
    {
        // The empty database is recorded in created_ so TearDown drops it.
        const ServerAddress foreign = test::TestServer::shared().createEmptyDatabase();
        created_ << foreign.database;
        const QString path = Path(QStringLiteral("ledger.bk"));
        Dump(foreign, path);
        return path;
    }

    QStringList created_;
};

TEST_F(ServerBackupTest, BackupAndRestoreRoundTripAndKeepTheCurrentDataAside)
{
    AddDepartment(QStringLiteral("Backed up"));
    const QString backup = Path(QStringLiteral("monday.bk"));
    int lastCopied = 0;
    int lastTotal = 0;
    BackupDatabase(backup, [&](int copied, int total) {
        lastCopied = copied;
        lastTotal = total;
    });
    // A total above 30 and a final call with both counts equal show that progress was reported
    // through to the end.
    EXPECT_GT(lastTotal, 30);
    EXPECT_EQ(lastCopied, lastTotal);

    DbConnection::exec(QStringLiteral("delete from departments where dept_name = ?"), {"Backed up"});
    AddDepartment(QStringLiteral("After the backup"));
    const QString keptCopy = RestoreDatabase(backup);

    EXPECT_EQ(Departments(QStringLiteral("Backed up")), 1);
    EXPECT_EQ(Departments(QStringLiteral("After the backup")), 0);
    EXPECT_EQ(PreRestoreCopies(), QStringList{keptCopy});
    EXPECT_TRUE(DepartmentsIn(keptCopy).contains(QStringLiteral("After the backup")));
    // The kept copy of the replaced data is written under LocalDatabaseFolder.
    EXPECT_TRUE(keptCopy.startsWith(LocalDatabaseFolder));
    // The restored clinic works as before: keys, the type-ahead's index.
    AddDepartment(QStringLiteral("Restored"));
    // A new row must get the highest key, so after the restore, key generation continues past the
    // restored rows.
    EXPECT_EQ(Scalar(QStringLiteral("select deptid from departments where dept_name = ?"), {"Restored"}).toLongLong(),
              Scalar(QStringLiteral("select max(deptid) from departments")).toLongLong());
    // The restore must bring back the named index along with the rows.
    EXPECT_EQ(Scalar(QStringLiteral("select count(*) from pg_indexes where indexname = ?"),
                     {"patient_details_search_trigrams"}).toInt(),
              1);
}

TEST_F(ServerBackupTest, RefusedRestoresLeaveTheDatabaseAsItWas)
{
    const QString text = Path(QStringLiteral("notes.bk"));
    QFile notes(text);
    ASSERT_TRUE(notes.open(QIODevice::WriteOnly));
    notes.write("Backup taken on Monday\n");
    notes.close();
    const QString fileBackup = Path(QStringLiteral("file.bk"));
    ASSERT_TRUE(QFile::copy(TemplateDatabase(), fileBackup));
    const QString newer = Path(QStringLiteral("newer.bk"));
    // Raising schema_version only for the dump yields an archive that claims a newer schema; it is
    // lowered again so the live database is unchanged.
    DbConnection::exec(QStringLiteral("update schema_version set version = version + 1"));
    Dump(server(), newer);
    DbConnection::exec(QStringLiteral("update schema_version set version = version - 1"));
    const QString truncated = Path(QStringLiteral("truncated.bk"));
    BackupDatabase(truncated);
    QFile cut(truncated);
    // Cutting the archive to two thirds of its size damages it.
    ASSERT_TRUE(cut.resize(cut.size() * 2 / 3));
    const QString foreign = ForeignBackup();
    // Added after every backup was taken, so any restore that went ahead would remove it; each
    // case checks that it survives.
    AddDepartment(QStringLiteral("Today"));

    struct Case {
        const char* what;
        QString path;
        const char* message;
    };
    const Case cases[] = {
        {"missing", Path(QStringLiteral("none.bk")), "does not exist"},
        {"text file", text, "not a Tovra database backup"},
        {"backup of a database file", fileBackup, "backup of a clinic database file"},
        {"backup of another database", foreign, "not a Tovra database backup"},
        {"made by a newer version", newer, "newer version of Tovra"},
        {"damaged", truncated, "is damaged"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        try {
            RestoreDatabase(c.path);
            ADD_FAILURE() << "restored";
        } catch (const DbError& error) {
            // Each kind of refusal must carry its own message.
            EXPECT_TRUE(error.message().contains(QString::fromUtf8(c.message))) << error.what();
        }
        EXPECT_EQ(Departments(QStringLiteral("Today")), 1);
    }
}

TEST_F(ServerBackupTest, ARestoreThatFailsHalfWayIsTakenBackWhole)
{
    const QString backup = Path(QStringLiteral("monday.bk"));
    BackupDatabase(backup);
    AddDepartment(QStringLiteral("Today"));
    // Something of the server's administrator that the restore may not drop.
    DbConnection::exec(QStringLiteral("create view department_names as select dept_name from departments"));

    // The view depends on departments, so the restore cannot replace that table; the error must
    // say the database was left as it was.
    try {
        RestoreDatabase(backup);
        ADD_FAILURE() << "restored";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains(QStringLiteral("left as it was"))) << error.what();
    }
    EXPECT_EQ(Departments(QStringLiteral("Today")), 1);
    // The view still reads the same rows as the table, so both survived the failed restore.
    EXPECT_EQ(Count(QStringLiteral("department_names")), Count(QStringLiteral("departments")));
}

TEST_F(ServerBackupTest, ABackupThatCannotBeWrittenChangesNothing)
{
    const QString existing = Path(QStringLiteral("kept.bk"));
    QFile file(existing);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("old backup");
    file.close();

    EXPECT_THROW(BackupDatabase(Path(QStringLiteral("no folder/x.bk"))), DbError);
    EXPECT_THROW(BackupDatabase(home()), DbError);
    // Neither failed target leaves any file in the home folder.
    EXPECT_EQ(QDir(home()).entryList(QDir::Files), QStringList{"kept.bk"});

    BackupDatabase(existing);
    // After the failures, a backup over an existing file still works and holds the clinic's None
    // department.
    EXPECT_TRUE(DepartmentsIn(existing).contains(QStringLiteral("None")));
}

}  // namespace
}  // namespace tovra
