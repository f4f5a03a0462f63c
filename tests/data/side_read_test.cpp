/*
 * Checks SideRead, which reads a query's first row apart from the work of the main connection.
 * Reads happen while the main connection goes on inserting. A query with no rows gives an empty
 * row, and a failing query throws DbError without spoiling later reads. Inside an open Transaction
 * its own rows are seen, and after the main connection opens another clinic the reads follow it
 * there. Each test runs on the engines given by OnBothEngines.
 */
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/server_connection.h"
#include "data/side_read.h"
#include "data/transaction.h"
#include "support/engines.h"
#include "support/test_server.h"

#include <QFile>

namespace tovra {
namespace {

class SideReadTest : public test::OnBothEngines<> {
protected:
    void TearDown() override
    {
        OnBothEngines::TearDown();
        // otherClinic_ holds a database name only after the server branch of OpenAnotherClinic
        // ran, so SQLite runs drop nothing.
        if (!otherClinic_.database.isEmpty())
            test::TestServer::shared().dropDatabase(otherClinic_.database);
    }

    /// Opens a copy of the working clinic in place of it, as a restore or a new location would.
    void OpenAnotherClinic()
    {
        // On SQLite the file is copied and the copy opened, so rows added afterwards exist only in
        // the copy; on the server a fresh clinic database is created and opened.
        if (engine() == SqlEngine::Sqlite) {
            const QString copy = home() + QStringLiteral("/other.mdb");
            ASSERT_TRUE(QFile::copy(DbConnection::filePath(), copy));
            DbConnection::open(copy, DbConnection::OpenMode::ExistingOnly);
        } else {
            otherClinic_ = test::TestServer::shared().createClinicDatabase();
            DbConnection::openServer(otherClinic_, DbConnection::OpenMode::ExistingOnly);
        }
    }

    static void AddDepartment(qint64 id, const QString& name)
    {
        DbConnection::exec("insert into departments (deptid, dept_name) values (?, ?)", {id, name});
    }

    // Joins the row's values with '|', so a query with no row gives an empty string.
    static QString RowText(SideRead& read)
    {
        QStringList values;
        for (const QVariant& value : read.row())
            values << value.toString();
        return values.join(u'|');
    }

private:
    ServerAddress otherClinic_;
};
TOVRA_ON_BOTH_ENGINES(SideReadTest);

TEST_P(SideReadTest, ReadsCommittedRowsInTheOrderAskedWhileTheMainConnectionWorks)
{
    AddDepartment(501, "Side");
    // All four reads are made before the main connection inserts department 502.
    SideRead named("select dept_name, deptid from departments where deptid = ?", {501});
    SideRead none("select dept_name from departments where deptid = ?", {-1});
    SideRead failing("select * from no_such_table", {});
    SideRead counted("select count(*) from departments where deptid = ?", {501});
    AddDepartment(502, "Main");  // the main connection goes on meanwhile

    EXPECT_EQ(RowText(named), "Side|501");
    EXPECT_EQ(RowText(none), "");
    EXPECT_THROW(failing.row(), DbError);
    // A failed read leaves the side connection serving the next one.
    EXPECT_EQ(RowText(counted), "1");
    SideRead after("select count(*) from departments where deptid >= ?", {501});
    // Made after the insert, this read sees both committed departments, 501 and 502.
    EXPECT_EQ(RowText(after), "2");
}

TEST_P(SideReadTest, InsideATransactionTheTransactionsOwnRowsAreSeen)
{
    // The transaction stays open for the whole test, so department 503 is never committed while it
    // is read.
    Transaction transaction;
    AddDepartment(503, "Not committed yet");
    SideRead read("select dept_name from departments where deptid = ?", {503});
    EXPECT_EQ(RowText(read), "Not committed yet");
}

TEST_P(SideReadTest, FollowsTheMainConnectionToAnotherDatabase)
{
    SideRead before("select count(*) from departments where deptid = ?", {504});
    // Department 504 does not exist in the first clinic.
    EXPECT_EQ(RowText(before), "0");
    OpenAnotherClinic();
    AddDepartment(504, "Only in the other clinic");
    SideRead after("select count(*) from departments where deptid = ?", {504});
    // After the switch the read counts the row in the other clinic, so it follows the main
    // connection's current database.
    EXPECT_EQ(RowText(after), "1");
}

}  // namespace
}  // namespace tovra
