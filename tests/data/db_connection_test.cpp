/*
 * Tests DbConnection and Transaction on both engines, plus file handling on SQLite: bound values
 * stored as typed, rollback when a statement fails, an unfinished inner transaction spoiling the
 * outer one, refusal of unusable, missing and newer databases, and keys given to rows stored
 * without one. DataLayerTest adds Reopen, which opens the same database again the way the next
 * start of the program would, so a change made through the open connection is checked against a
 * fresh open.
 */
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/schema.h"
#include "data/transaction.h"
#include "data/server_connection.h"
#include "support/clinic_test.h"
#include "support/engines.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>

using namespace tovra;
using tovra::test::ClinicTest;

namespace {

class DataLayerTest : public tovra::test::OnBothEngines<> {
protected:
    /// Opens the working database again, as the next start would.
    void Reopen()
    {
        if (engine() == SqlEngine::Sqlite)
            DbConnection::open(DbConnection::filePath(), DbConnection::OpenMode::ExistingOnly);
        else
            DbConnection::openServer(server(), DbConnection::OpenMode::ExistingOnly);
    }
};
TOVRA_ON_BOTH_ENGINES(DataLayerTest);

// An unreadable or missing file reads as empty bytes, which lets the refusal test compare a file's
// contents before and after.
QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

TEST_P(DataLayerTest, TextsWithQuotesAndSqlAreStoredAsTyped)
{
    const QStringList names = {"O'Brien", "50% off", "x'; drop table departments; --", "\"quoted\""};
    qint64 id = 100;
    for (const QString& name : names)
        DbConnection::exec("insert into departments (deptid, dept_name) values (?, ?)", {++id, name});
    for (const QString& name : names)
        EXPECT_EQ(Count("departments", "dept_name = ?", {name}), 1) << name.toStdString();
}

TEST_P(DataLayerTest, FailedSaveLeavesNothingBehind)
{
    const qint64 before = Count("departments");
    try {
        // When the second statement throws, tx is destroyed uncommitted as the exception leaves
        // the try block, so the first insert is rolled back.
        Transaction tx;
        DbConnection::exec("insert into departments (deptid, dept_name) values (?, ?)", {500, "Kept?"});
        DbConnection::exec("insert into no_such_table values (1)");
        tx.commit();
        FAIL() << "the second statement should fail";
    } catch (const DbError& error) {
        // One line saying what went wrong, as the error box shows it.
        EXPECT_TRUE(error.message().contains("no_such_table")) << error.what();
        EXPECT_FALSE(error.message().contains('\n')) << error.what();
    }
    EXPECT_EQ(Count("departments"), before);
    EXPECT_FALSE(Transaction::active());
}

TEST_P(DataLayerTest, InnerTransactionFailureRollsBackTheOuterOne)
{
    const qint64 before = Count("departments");
    Transaction outer;
    DbConnection::exec("insert into departments (deptid, dept_name) values (?, ?)", {501, "A"});
    { Transaction inner; }  // ends without commit
    EXPECT_THROW(outer.commit(), DbError);
    EXPECT_EQ(Count("departments"), before + 1);  // still inside the open transaction
}

TEST_F(ClinicTest, UnusableFilesAreRefusedAndLeftAsTheyWere)
{
    const QString folder = home();
    const QString text = QDir(folder).filePath("notes.mdb");
    WriteAll(text, "This is not a database, just some notes.\n");
    const QString foreign = QDir(folder).filePath("foreign.mdb");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "foreign");
        db.setDatabaseName(foreign);
        ASSERT_TRUE(db.open());
        QSqlQuery(db).exec("create table other (x)");
        db.close();
    }
    QSqlDatabase::removeDatabase("foreign");
    const QString missing = QDir(folder).filePath("missing.mdb");

    // A plain text file and an SQLite file with an unrelated table must both be refused even with
    // CreateIfMissing, and each must be left byte for byte as it was.
    for (const QString& path : {text, foreign}) {
        const QByteArray bytes = ReadAll(path);
        EXPECT_THROW(DbConnection::open(path, DbConnection::OpenMode::CreateIfMissing), DbError);
        EXPECT_EQ(ReadAll(path), bytes);
    }
    // ExistingOnly must fail on a missing path without creating the file, and no failed open may
    // leave a connection open.
    EXPECT_THROW(DbConnection::open(missing, DbConnection::OpenMode::ExistingOnly), DbError);
    EXPECT_FALSE(QFile::exists(missing));
    EXPECT_FALSE(DbConnection::isOpen());
}

TEST_P(DataLayerTest, RowsStoredWithoutAKeyGetTheLargestKeyPlusOne)
{
    const qint64 largest = Scalar("select max(deptid) from departments").toLongLong();
    // With no key given the row takes the largest key plus one; once 70 is stored Nephrology gets
    // 71, and patient_details, holding no row here, starts at 1.
    DbConnection::exec("insert into departments (dept_name) values (?)", {"Oncology"});
    EXPECT_EQ(Scalar("select deptid from departments where dept_name = ?", {"Oncology"}).toLongLong(),
              largest + 1);
    DbConnection::exec("insert into departments (deptid, dept_name) values (?, ?)", {70, "Urology"});
    DbConnection::exec("insert into departments (dept_name) values (?)", {"Nephrology"});
    EXPECT_EQ(Scalar("select deptid from departments where dept_name = ?", {"Nephrology"}).toLongLong(), 71);
    DbConnection::exec("insert into patient_details (patient_firstname) values (?)", {"Keyless"});
    EXPECT_EQ(Scalar("select patientid from patient_details where patient_firstname = ?", {"Keyless"})
                  .toLongLong(),
              1);
}

TEST_P(DataLayerTest, DatabaseOfANewerVersionIsRefused)
{
    // Marking the database one version ahead of kSchemaVersion makes the next open refuse it.
    DbConnection::exec("update schema_version set version = ?", {kSchemaVersion + 1});
    try {
        Reopen();
        FAIL() << "a newer database must be refused";
    } catch (const DbError& error) {
        EXPECT_TRUE(error.message().contains("newer version of Tovra")) << error.what();
    }
}

TEST_F(ClinicTest, NewDatabaseIsCreatedOnlyWhenMissing)
{
    const QString path = QDir(home()).filePath("fresh.mdb");
    DbConnection::open(path, DbConnection::OpenMode::CreateIfMissing);
    EXPECT_EQ(Scalar("select setting_value from settings where settingid = 2").toString(), "0");
    DbConnection::exec("update settings set setting_value = '1' where settingid = 2");
    // Opening an existing file with CreateIfMissing keeps it: the '1' written above is still
    // there.
    DbConnection::open(path, DbConnection::OpenMode::CreateIfMissing);
    EXPECT_EQ(Scalar("select setting_value from settings where settingid = 2").toString(), "1");
}

}  // namespace
