/*
 * Checks that a screen layout, meaning a window size plus column widths per grid, is stored per
 * login and per screen, with a second save replacing the first. A stored value that cannot be read
 * loads as an empty layout. Opening a database whose schema_version is 2 creates the
 * screen_layouts table and raises the version. An upgrade that fails leaves the file exactly as it
 * was on disk.
 */
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/schema.h"
#include "data/screen_layouts.h"
#include "support/clinic_test.h"

#include <QSqlDatabase>
#include <QSqlQuery>

using namespace tovra;
using tovra::test::ClinicTest;

namespace {

using ScreenLayoutsTest = ClinicTest;

// Builds an equal layout on every call, so a loaded layout can be compared with a fresh one by
// value; the quoted and apostrophe column name checks that such text survives being stored.
ScreenLayout SomeLayout()
{
    ScreenLayout layout;
    layout.size = QSize(1100, 620);
    layout.columnWidths["grd_Patient"] = {{"File #", 90}, {"Patient's \"Name\"", 240}};
    layout.columnWidths["grd_s_Patient"] = {{"Mobile", 120}};
    return layout;
}

TEST_F(ScreenLayoutsTest, EachLoginGetsBackWhatItLeftOnEachScreen)
{
    SaveScreenLayout("admin", "frm_patient_registration", SomeLayout());
    EXPECT_EQ(LoadScreenLayout("admin", "frm_patient_registration"), SomeLayout());
    // Another screen of the same login, or the same screen of another login, yields an empty
    // layout rather than this one.
    EXPECT_TRUE(LoadScreenLayout("admin", "frm_employees").isEmpty());
    EXPECT_TRUE(LoadScreenLayout("reception", "frm_patient_registration").isEmpty());

    ScreenLayout smaller;
    smaller.size = QSize(900, 500);
    // A second save for the same login and screen replaces the stored layout, so the table keeps
    // one row.
    SaveScreenLayout("admin", "frm_patient_registration", smaller);
    EXPECT_EQ(LoadScreenLayout("admin", "frm_patient_registration"), smaller);
    EXPECT_EQ(Count("screen_layouts"), 1);
}

TEST_F(ScreenLayoutsTest, ADamagedRowCostsTheLayoutNotTheScreen)
{
    // Three damaged values: text that is not JSON, JSON with an impossible size and a width that
    // is not a number, and a JSON array instead of an object.
    for (const char* value : {"not json", "{\"size\": [0, -4], \"columns\": {\"grd\": {\"No\": \"wide\"}}}", "[]"}) {
        SCOPED_TRACE(value);
        DbConnection::exec("delete from screen_layouts");
        // The positional insert follows the table's own column order, and the delete above leaves
        // this as the only row.
        DbConnection::exec("insert into screen_layouts values (?, ?, ?)", {"admin", "setup", value});
        EXPECT_TRUE(LoadScreenLayout("admin", "setup").isEmpty());
    }
}

TEST_F(ScreenLayoutsTest, ADatabaseOfThePreviousVersionGetsTheTableWhenOpened)
{
    // Dropping the table and setting version 2 makes the file look like a database of the previous
    // version, so reopening it runs the upgrade.
    DbConnection::exec("drop table screen_layouts");
    DbConnection::exec("update schema_version set version = 2");
    const QString path = DbConnection::filePath();
    DbConnection::open(path, DbConnection::OpenMode::ExistingOnly);

    EXPECT_EQ(Scalar("select version from schema_version").toInt(), kSchemaVersion);
    SaveScreenLayout("admin", "setup", SomeLayout());
    EXPECT_EQ(LoadScreenLayout("admin", "setup"), SomeLayout());
    EXPECT_EQ(Count("rights", "emp_login = ?", {"admin"}), 1) << "the clinic's rows stay";
}

TEST_F(ScreenLayoutsTest, AFailedUpgradeLeavesTheFileAsItWas)
{
    // A view of the table's name makes the upgrade fail.
    DbConnection::exec("drop table screen_layouts");
    DbConnection::exec("update schema_version set version = 2");
    DbConnection::exec("create view screen_layouts as select 1 as x");
    const QString path = DbConnection::filePath();
    EXPECT_THROW(DbConnection::open(path, DbConnection::OpenMode::ExistingOnly), DbError);
    DbConnection::close();

    {
        // A separate Qt connection named inspect reads the file around DbConnection; version 2 and
        // the view both still present show that none of the upgrade's changes stayed.
        QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "inspect");
        db.setDatabaseName(path);
        ASSERT_TRUE(db.open());
        QSqlQuery query(db);
        ASSERT_TRUE(query.exec("select version from schema_version") && query.next());
        EXPECT_EQ(query.value(0).toInt(), 2);
        ASSERT_TRUE(query.exec("select type from sqlite_master where name = 'screen_layouts'") && query.next());
        EXPECT_EQ(query.value(0).toString(), "view");
    }
    // Runs after the block has ended the QSqlDatabase handle's lifetime, as Qt expects before a
    // connection name is removed.
    QSqlDatabase::removeDatabase("inspect");
}

}  // namespace
