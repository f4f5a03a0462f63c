/*
 * Exercises the access-rights screen "frmrights" through the ScreenTest helpers. Each test picks
 * an employee in "cmbname", types into the fields and clicks buttons. It then checks the prompts
 * recorded, the enabled buttons and the `rights` rows. A row keeps its rights as a ten-character
 * string of '1' and '0', one per box in `kRightBoxes` order. Tests cover saving, validation that
 * refuses before writing, editing with and without a new password, confirmed deletion, keeping
 * someone with the Masters right, rows deleted elsewhere, and the discount box.
 */
#include "app/globals.h"
#include "app/login_user.h"
#include "app/screen_registry.h"
#include "data/passwords.h"
#include "app/startup.h"
#include "data/db_connection.h"
#include "data/passwords.h"
#include "data/schema.h"
#include "support/screen_test.h"
#include "ui/list_grid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace tovra;
using tovra::test::AddEmployee;
using tovra::test::kDeletedMeanwhile;
using tovra::test::ScreenTest;
using tovra::test::ShownPrompt;

namespace {

// The order matches the positions in `emp_rights`. For example, ticking chkPatients and
// chkDiscount gives "0100100000".
const char* const kRightBoxes[] = {"chkMasters", "chkPatients", "chkAppointments", "chkInvoices",
                                   "chkDiscount", "chkExpenses", "chkReports", "chkReminder",
                                   "chkInvoiceDelete", "Check1"};

/// The access-rights screen over the seeded administrator (employee 1, every right) and two
/// employees without rights: Mary Jones, a nurse, and Tom Brown, a doctor.
class RightsScreenTest : public ScreenTest {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        AddEmployee("Mary", "Jones", 2, 0, 9, 2);
        AddEmployee("Tom", "Brown", 1, 0, 9, 3);
        Open("frmrights");
    }

    // This shadows the base `Pick` so tests name only the employee shown in "cmbname".
    void Pick(const QString& employee) const { ScreenTest::Pick("cmbname", employee); }

    // Builds a string of the same shape as `emp_rights`, so ticked boxes can be compared with
    // stored rows.
    QString TickedRights() const
    {
        QString rights;
        for (const char* box : kRightBoxes)
            rights += Control<QCheckBox>(box)->isChecked() ? u'1' : u'0';
        return rights;
    }

    // `rightsid` is set to `empid`. The password "not a hash" lets a test see whether a later save
    // rewrote the column.
    static void AddRightsRow(qint64 empId, const QString& login, const QString& rights)
    {
        DbConnection::exec("insert into rights(rightsid, empid, emp_login, emp_password, "
                           "emp_discount, emp_rights) values(?, ?, ?, 'not a hash', 0, ?)",
                           {empId, empId, login, rights});
    }

    static QString StoredHash(qint64 empId)
    {
        return Scalar("select emp_password from rights where empid = ?", {empId}).toString();
    }
};

TEST_F(RightsScreenTest, SaveStoresTheRightsWithAHashedPassword)
{
    Pick("Mary Jones");
    EXPECT_EQ(Control<QLineEdit>("txtdesig")->text(), "Nurse");
    EXPECT_FALSE(Enabled("cmdsave"));
    // The login's surrounding spaces are dropped and the quote is stored as typed. The save button
    // only enables once a login is present.
    Type("txtlogin", " m'jones ");
    EXPECT_TRUE(Enabled("cmdsave"));
    EXPECT_FALSE(Enabled("cmdedit"));
    Type("txtpassword", "s3cret!");
    // The confirmation's trailing space does not count as a mismatch.
    Type("txtconf", "s3cret! ");
    Control<QCheckBox>("chkPatients")->click();
    Control<QCheckBox>("chkDiscount")->click();
    Type("txtDiscount", "12.5");
    Click("cmdsave");

    ASSERT_EQ(prompts().shown().size(), 1);
    EXPECT_EQ(prompts().shown()[0].kind, ShownPrompt::Warning);
    EXPECT_EQ(prompts().shown()[0].text, "Employee Rights Saved");
    QSqlQuery row = DbConnection::exec("select * from rights where empid = 2");
    ASSERT_TRUE(row.next());
    EXPECT_EQ(row.value("emp_login").toString(), "m'jones");
    EXPECT_EQ(row.value("emp_rights").toString(), "0100100000");
    EXPECT_DOUBLE_EQ(row.value("emp_discount").toDouble(), 12.5);
    EXPECT_TRUE(VerifyPassword("s3cret!", row.value("emp_password").toString()));
    // No column holds the plain password; only its hash is stored.
    for (int column = 0; column < row.record().count(); ++column)
        EXPECT_FALSE(row.value(column).toString().contains("s3cret")) << column;

    // A successful save resets the form to "Select" with empty fields.
    EXPECT_EQ(Control<QComboBox>("cmbname")->currentText(), "Select");
    EXPECT_TRUE(Control<QLineEdit>("txtlogin")->text().isEmpty());
    EXPECT_TRUE(Enabled("cmdadd"));
    EXPECT_FALSE(Enabled("cmdsave"));
    auto* grid = Control<ListGrid>("grd_Rights");
    ASSERT_EQ(grid->recordCount(), 2);
    // The grid lists Mary before the administrator.
    EXPECT_EQ(grid->value(0, "Login").toString(), "m'jones");  // Mary Jones before System ...
    EXPECT_EQ(grid->value(0, "Designation").toString(), "Nurse");
}

TEST_F(RightsScreenTest, ChecksRefuseBeforeAnythingIsWritten)
{
    AddRightsRow(3, "tom", "0010000000");
    struct Case {
        QString employee;  ///< empty: none picked
        QString login;
        QString password;
        QString confirmation;
        const char* button;
        QString message;
    };
    const Case cases[] = {
        {"", "mary", "", "", "cmdsave", "Select Name"},
        {"Mary Jones", "mary", "a", "b", "cmdsave", "Confirm password; Both must be same"},
        {"Mary Jones", "admin", "", "", "cmdsave", "The login name already exists!!!"},
        {"Tom Brown", "admin", "", "", "cmdedit", "The login name already exists!!!"},
        {"Tom Brown", "tom", "new", "", "cmdedit", "Confirm password; Both must be same"},
    };
    for (const Case& c : cases) {
        // `cmdadd` resets the form for each case, and clearing the prompts makes `lastMessage`
        // come from this click alone.
        Click("cmdadd");
        if (!c.employee.isEmpty())
            Pick(c.employee);
        Type("txtlogin", c.login);
        Type("txtpassword", c.password);
        Type("txtconf", c.confirmation);
        prompts().clear();
        Click(c.button);
        EXPECT_EQ(prompts().lastMessage(), c.message) << c.login.toStdString();
    }
    // Every case was refused before writing. Tom's login and placeholder hash are untouched.
    EXPECT_EQ(Count("rights"), 2);
    EXPECT_EQ(Scalar("select emp_login from rights where empid = 3").toString(), "tom");
    EXPECT_EQ(StoredHash(3), "not a hash");

    // A blank login cannot be saved at all.
    Pick("Mary Jones");
    // A login of only spaces counts as blank.
    Type("txtlogin", "   ");
    EXPECT_FALSE(Enabled("cmdsave"));
}

TEST_F(RightsScreenTest, EditingTheOwnRowSetsTheDiscountLimitKeepsThePasswordAndStopsThePresets)
{
    const QString hash = StoredHash(1);
    ClickRow("grd_Rights", 0);
    EXPECT_EQ(Control<QComboBox>("cmbname")->currentText(), "System Administrator");
    EXPECT_EQ(Control<QLineEdit>("txtlogin")->text(), "admin");
    // The password boxes stay empty on loading, and leaving them empty on edit keeps the stored
    // hash.
    EXPECT_TRUE(Control<QLineEdit>("txtpassword")->text().isEmpty());
    EXPECT_TRUE(Control<QLineEdit>("txtconf")->text().isEmpty());
    EXPECT_EQ(TickedRights(), "1111111111");
    EXPECT_EQ(Control<QLineEdit>("txtDiscount")->text(), "100");
    EXPECT_TRUE(Enabled("cmdedit"));
    EXPECT_TRUE(Enabled("cmddelete"));
    EXPECT_FALSE(Enabled("cmdsave"));

    Type("txtDiscount", "12.5");
    Control<QCheckBox>("chkReports")->click();
    Click("cmdedit");
    EXPECT_EQ(prompts().lastMessage(), "Employee Rights updated");
    EXPECT_EQ(prompts().shown().back().kind, ShownPrompt::Warning);
    // Editing the session's own row updates its discount limit at once: 12.5 becomes 12. The
    // stored value keeps 12.5.
    EXPECT_EQ(Session.DiscountLimit, 12);
    EXPECT_EQ(Session.CurrentRights, "1111111111");  // new rights count from the next login
    EXPECT_DOUBLE_EQ(Scalar("select emp_discount from rights where empid = 1").toDouble(), 12.5);
    EXPECT_EQ(Scalar("select emp_rights from rights where empid = 1").toString(), "1111110111");
    EXPECT_EQ(StoredHash(1), hash);
    // The edit records a change in this setting, which SomeoneAlwaysKeepsTheMastersRight finds at
    // "0" after a refused edit.
    EXPECT_EQ(ReadSetting(kSettingLoginPresetsChanged), "1");
    EXPECT_EQ(Control<QComboBox>("cmbname")->currentText(), "Select");
}

TEST_F(RightsScreenTest, AChangedPasswordIsTheOnlyOneThatLogsIn)
{
    const QString oldPassword = ReadSetting(kSettingDefaultAdminPassword);
    AddRightsRow(3, "tom", "0010000000");
    Session.CurrentRightsId = 3;  // someone else edits the administrator
    Pick("System Administrator");
    Type("txtpassword", "n3w pass");
    Type("txtconf", "n3w pass");
    Click("cmdedit");
    EXPECT_EQ(prompts().lastMessage(), "Employee Rights updated");
    // Editing another user's row leaves this session's limit at 100.
    EXPECT_EQ(Session.DiscountLimit, 100);
    // Only the new password checks out; the old one from settings no longer logs in.
    EXPECT_FALSE(CheckUser("admin", oldPassword).has_value());
    const auto user = CheckUser("admin", "n3w pass");
    ASSERT_TRUE(user.has_value());
    EXPECT_EQ(user->rightsId, 1);
}

TEST_F(RightsScreenTest, DeleteAsksFirst)
{
    AddRightsRow(2, "mary", "0100000000");
    Pick("Mary Jones");
    // The first answer is "no", so the row must survive. The second click answers "yes".
    prompts().answerQuestion(false);
    Click("cmddelete");
    EXPECT_EQ(Count("rights", "empid = 2"), 1);
    const ShownPrompt question = prompts().shown().back();
    EXPECT_EQ(question.kind, ShownPrompt::Question);
    EXPECT_EQ(question.text, "Are you Sure you want to delete rights...?");
    EXPECT_EQ(question.title, "Confirmation");

    prompts().answerQuestion(true);
    Click("cmddelete");
    EXPECT_EQ(Count("rights", "empid = 2"), 0);
    EXPECT_EQ(prompts().lastMessage(), "Employee Rights Deleted");
    EXPECT_EQ(prompts().shown().back().kind, ShownPrompt::Warning);
    EXPECT_EQ(Control<ListGrid>("grd_Rights")->recordCount(), 1);
}

TEST_F(RightsScreenTest, SomeoneAlwaysKeepsTheMastersRight)
{
    Pick("System Administrator");
    // Deleting the only holder of chkMasters is refused, and so is unticking that box on its row.
    prompts().answerQuestion(true);
    Click("cmddelete");
    EXPECT_TRUE(prompts().lastMessage().contains("Masters"));
    Pick("System Administrator");
    Control<QCheckBox>("chkMasters")->click();
    prompts().clear();
    Click("cmdedit");
    EXPECT_TRUE(prompts().lastMessage().contains("Masters"));
    // The refusal is shown outside the write lock.
    EXPECT_FALSE(prompts().shown().back().underWriteLock) << "other PCs would wait on the message";
    EXPECT_EQ(Scalar("select emp_rights from rights where empid = 1").toString(), "1111111111");
    EXPECT_EQ(ReadSetting(kSettingLoginPresetsChanged), "0");  // the refused edit left no trace

    // Once Mary holds it too, the administrator may go.
    AddRightsRow(2, "mary", "1000000000");
    Pick("System Administrator");
    prompts().answerQuestion(true);
    Click("cmddelete");
    EXPECT_EQ(prompts().lastMessage(), "Employee Rights Deleted");
    EXPECT_EQ(Count("rights"), 1);
}

TEST_F(RightsScreenTest, RightsDeletedOnAnotherComputerAreNeitherEditedNorDeletedAgain)
{
    for (const char* button : {"cmdedit", "cmddelete"}) {
        SCOPED_TRACE(button);
        // The row is re-added on each pass, then deleted directly between picking and clicking, as
        // another computer would.
        AddRightsRow(2, "mary", "0100000000");
        Pick("Mary Jones");
        DbConnection::exec("delete from rights where empid = 2");
        // Delete needs a "yes" to reach the check; edit has no question.
        if (QLatin1String(button) == "cmddelete")
            prompts().answerQuestion(true);
        Click(button);
        EXPECT_EQ(prompts().lastMessage(), kDeletedMeanwhile);
        EXPECT_FALSE(prompts().shown().back().underWriteLock);
        EXPECT_EQ(Count("rights", "empid = 2"), 0);
    }
}

TEST_F(RightsScreenTest, TheDiscountBoxFollowsItsRightAndStopsAtAHundred)
{
    auto* discount = Control<QLineEdit>("txtDiscount");
    // The box is read-only until chkDiscount is ticked.
    EXPECT_TRUE(discount->isReadOnly());
    Control<QCheckBox>("chkDiscount")->click();
    EXPECT_FALSE(discount->isReadOnly());
    // "15a0" becomes 150 once filtered. That is over 100, so the box is set back to "100" with a
    // message.
    Type("txtDiscount", "15a0");  // letters are filtered out
    EXPECT_EQ(prompts().lastMessage(), "The percentage value should not exceed to 100");
    EXPECT_EQ(discount->text(), "100");
    // Unticking clears the value and locks the box again.
    Control<QCheckBox>("chkDiscount")->click();
    EXPECT_TRUE(discount->text().isEmpty());
    EXPECT_TRUE(discount->isReadOnly());
}

TEST_F(RightsScreenTest, PickingAnEmployeeWithoutRightsClearsTheLastOnesRights)
{
    Pick("System Administrator");
    EXPECT_EQ(TickedRights(), "1111111111");
    Pick("Mary Jones");
    // Picking an employee without a rights row clears the previous employee's ticks, login and
    // discount, but fills in the designation.
    EXPECT_EQ(TickedRights(), "0000000000");
    EXPECT_TRUE(Control<QLineEdit>("txtlogin")->text().isEmpty());
    EXPECT_TRUE(Control<QLineEdit>("txtDiscount")->text().isEmpty());
    EXPECT_EQ(Control<QLineEdit>("txtdesig")->text(), "Nurse");
    Type("txtlogin", "mary");
    // For a new row only save is enabled, not edit or delete.
    EXPECT_TRUE(Enabled("cmdsave"));
    EXPECT_FALSE(Enabled("cmdedit"));
    EXPECT_FALSE(Enabled("cmddelete"));
}

}  // namespace
