/*
 * Drives the expenses screen on both database engines and checks stored rows, prompts and
 * printouts. It covers entering an expense, charging its total to employees through the account
 * list, saving, editing, deleting, searching and printing. SetUp builds the category chain
 * Supplies, Medical, Gloves, plus Rent at the top, and two employees. Tests pick categories from
 * the dropdown tree and reach account rows by their position in the list's viewport. Amounts are
 * typed with thousands separators and stored in cents.
 */
#include "support/engines.h"
#include "expenses/books_rows.h"
#include "support/screen_test.h"

#include "data/db_connection.h"

#include <QDateEdit>
#include <QTest>
#include <QTreeWidget>

namespace tovra::test {
namespace {

class ExpensesTest : public tovra::test::OnBothEngines<ScreenTest> {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        // Each category's parent is the one before it, and 0 places it at the top. The search test
        // relies on Gloves lying two levels under Supplies.
        supplies_ = AddExpenseCategory(QStringLiteral("Supplies"), 0);
        medical_ = AddExpenseCategory(QStringLiteral("Medical"), supplies_);
        gloves_ = AddExpenseCategory(QStringLiteral("Gloves"), medical_);
        rent_ = AddExpenseCategory(QStringLiteral("Rent"), 0);
        ann_ = AddEmployee(QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
        bob_ = AddEmployee(QStringLiteral("Bob"), QStringLiteral("Ray"), 2);
    }

    // The entry form and the search form open the same dropdown tree through different buttons.
    void PickCategory(const QString& downButton, const QString& name)
    {
        Click(downButton);
        ClickNode(QStringLiteral("trv_dropdown"), name);
    }
    /// Everything but the split: 3 units at 1,250 on Medical.
    void TypeExpense()
    {
        PickCategory(QStringLiteral("cmd_down"), QStringLiteral("Medical"));
        Type(QStringLiteral("txt_Unit"), QStringLiteral("3"));
        // The comma is a thousands separator, so 3 × 1,250 gives 3,750.00, and the price is stored
        // as 125000 cents.
        Type(QStringLiteral("txt_UnitPrice"), QStringLiteral("1,250"));
        // The save must store this trimmed, apostrophe included.
        Type(QStringLiteral("txt_Description"), QStringLiteral(" Gloves for O'Brien "));
        Pick(QStringLiteral("cmb_Mode"), QStringLiteral("Cash"));
        Pick(QStringLiteral("cmb_Status"), QStringLiteral("Unpaid"));
    }
    // Throwing keeps a missing name from failing later as a click on a null item.
    QTreeWidgetItem* AccountRow(const QString& name) const
    {
        const auto found = Control<QTreeWidget>(QStringLiteral("lsv_AccountOf"))->findItems(name, Qt::MatchExactly);
        if (found.isEmpty())
            throw std::runtime_error("No account row " + name.toStdString());
        return found.front();
    }
    // The centre of the row's rectangle, in viewport coordinates, as QTest clicks on the viewport
    // need.
    QPoint RowPoint(const QString& name) const
    {
        return Control<QTreeWidget>(QStringLiteral("lsv_AccountOf"))->visualItemRect(AccountRow(name)).center();
    }
    void OpenAccounts() { Click(QStringLiteral("cmd_AccountOf")); }
    void DoubleClickAccount(const QString& name)
    {
        auto* list = Control<QTreeWidget>(QStringLiteral("lsv_AccountOf"));
        // The row is selected first and then double-clicked, as a user's click sequence would do.
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(name));
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, RowPoint(name));
    }
    // Selects the employee's row and enters the amount in the navigation box; Return applies it to
    // that row.
    void Charge(const QString& name, const QString& amount)
    {
        auto* list = Control<QTreeWidget>(QStringLiteral("lsv_AccountOf"));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, RowPoint(name));
        Type(QStringLiteral("txt_Navigate"), amount);
        QTest::keyClick(Control(QStringLiteral("txt_Navigate")), Qt::Key_Return);
    }
    QString Text(const QString& box) const { return Control<QLineEdit>(box)->text(); }

    qint64 supplies_ = 0, medical_ = 0, gloves_ = 0, rent_ = 0, ann_ = 0, bob_ = 0;
};
// Registers the parameterized fixture for both engines.
TOVRA_ON_BOTH_ENGINES(ExpensesTest);

TEST_P(ExpensesTest, ThousandsAndADoubleClickChargeTheWholeTotalToOneEmployee)
{
    Open(QStringLiteral("frm_expenses"));
    TypeExpense();
    // The total shows grouping and two decimals; the balance still to charge is a plain number.
    EXPECT_EQ(Text(QStringLiteral("txt_Total")), QStringLiteral("3,750.00"));
    EXPECT_EQ(Text(QStringLiteral("txt_Balance")), QStringLiteral("3750"));
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_save"))) << "nothing charged yet";

    OpenAccounts();
    // Double-clicking charges the whole remaining balance to one employee and closes the account
    // frame.
    DoubleClickAccount(QStringLiteral("Ann Lee"));
    EXPECT_EQ(Text(QStringLiteral("txt_AccountOf")), QStringLiteral("Ann Lee"));
    EXPECT_EQ(Text(QStringLiteral("txt_Balance")), QStringLiteral("0"));
    EXPECT_FALSE(Control(QStringLiteral("fra_AccountOf"))->isVisible());
    Click(QStringLiteral("cmd_save"));

    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Stored Successfully!!!"));
    // Picking Cash and Unpaid stores mode 1 and status 3, and the price is stored in cents.
    const qint64 id = Scalar(QStringLiteral("select expId from expenses where exp_details = 'Gloves for O''Brien' and "
                                            "exp_quantity = 3 and exp_price = 125000 and exp_category = ? and "
                                            "exp_mode = 1 and exp_status = 3 and exp_madeby = 0"),
                             {medical_}).toLongLong();
    ASSERT_GT(id, 0);
    // A single split row carries the full 375000 cents.
    EXPECT_EQ(Count(QStringLiteral("expenses_details"), QStringLiteral("expenses_id = ? and employee_id = ? and "
                                                                      "expenses_amount = 375000"),
                    {id, ann_}),
              1);
    EXPECT_EQ(Count(QStringLiteral("expenses_details")), 1);
    EXPECT_EQ(GridColumn(QStringLiteral("grd_Expenses"), QStringLiteral("Total")), QStringList{"3,750.00"});
    EXPECT_EQ(Text(QStringLiteral("txt_TotalAmount")), QStringLiteral("3,750.00"));
}

TEST_P(ExpensesTest, ASplitSavesOnlyWhenItAddsUpToTheTotalExactly)
{
    Open(QStringLiteral("frm_expenses"));
    TypeExpense();
    OpenAccounts();
    // 3,750.00 − 1,000.10 leaves 2749.9, shown without a trailing zero.
    Charge(QStringLiteral("Ann Lee"), QStringLiteral("1000.10"));
    EXPECT_EQ(Text(QStringLiteral("txt_Balance")), QStringLiteral("2749.9"));
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_save")));
    DoubleClickAccount(QStringLiteral("Bob Ray"));  // only while nothing is charged
    EXPECT_EQ(Text(QStringLiteral("txt_Balance")), QStringLiteral("2749.9"));

    // Charging 2,749.89 leaves 0.01, and the save stays off because only an exact split is
    // accepted.
    Charge(QStringLiteral("Bob Ray"), QStringLiteral("2749.89"));
    EXPECT_EQ(Text(QStringLiteral("txt_Balance")), QStringLiteral("0.01"));
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_save")));
    // Charging Bob again replaces his amount rather than adding to it: 1,000.10 + 2,749.90 =
    // 3,750.00.
    Charge(QStringLiteral("Bob Ray"), QStringLiteral("2749.90"));
    EXPECT_EQ(Text(QStringLiteral("txt_AccountOf")), QStringLiteral("Splitted"));
    Click(QStringLiteral("cmd_save"));

    // 100010 + 274990 cents make the whole total.
    EXPECT_EQ(Scalar(QStringLiteral("select sum(expenses_amount) from expenses_details")).toLongLong(), 375000);
    EXPECT_EQ(Count(QStringLiteral("expenses_details")), 2);
}

TEST_P(ExpensesTest, RootLevelAndAnEmptySaveAfterAddStoreNothing)
{
    Open(QStringLiteral("frm_expenses"));
    TypeExpense();
    // With ROOT LEVEL picked as the category, the save stays off even though the whole total is
    // charged.
    PickCategory(QStringLiteral("cmd_down"), QStringLiteral("ROOT LEVEL"));
    OpenAccounts();
    DoubleClickAccount(QStringLiteral("Ann Lee"));
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_save")));

    // Add clears the form, and saving the empty form writes nothing; the test allows one prompt in
    // all.
    Click(QStringLiteral("cmd_Add"));
    Click(QStringLiteral("cmd_save"));
    EXPECT_EQ(Count(QStringLiteral("expenses")), 0);
    EXPECT_EQ(prompts().messages().size(), 1);
}

TEST_P(ExpensesTest, EditReplacesTheSplitAndDeleteRemovesItWithTheExpense)
{
    // A Rent expense of 1 × 50000 cents, with its whole total already split to Bob.
    const qint64 id = AddExpense(rent_, 1, 50000, QDate::currentDate());
    DbConnection::exec(QStringLiteral("insert into expenses_details(expenses_detailid, expenses_id, employee_id, "
                                      "expenses_amount) values(1, ?, ?, 50000)"),
                       {id, bob_});
    Open(QStringLiteral("frm_expenses"));
    // Modify stays off until a grid row is picked.
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_modify")));
    ClickRow(QStringLiteral("grd_Expenses"), 0);
    EXPECT_EQ(Text(QStringLiteral("txt_Category")), QStringLiteral("Rent"));
    // 50000 cents are shown as 500.00.
    EXPECT_EQ(Text(QStringLiteral("txt_UnitPrice")), QStringLiteral("500.00"));
    EXPECT_EQ(Text(QStringLiteral("txt_AccountOf")), QStringLiteral("Bob Ray"));
    EXPECT_EQ(Picked(QStringLiteral("cmb_Status")), QStringLiteral("Paid"));
    EXPECT_TRUE(Enabled(QStringLiteral("cmd_delete")));

    // Two units double the total to 1,000.00, which Bob's old 500.00 no longer covers.
    Type(QStringLiteral("txt_Unit"), QStringLiteral("2"));
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_modify"))) << "the split no longer adds up";
    OpenAccounts();
    // An empty amount clears Bob's share, so nothing is charged and Ann's double click takes the
    // whole balance.
    Charge(QStringLiteral("Bob Ray"), QStringLiteral(""));
    DoubleClickAccount(QStringLiteral("Ann Lee"));
    Click(QStringLiteral("cmd_modify"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Edited Successfully!!!"));
    EXPECT_EQ(Count(QStringLiteral("expenses_details"), QStringLiteral("expenses_id = ? and employee_id = ? and "
                                                                      "expenses_amount = 100000"),
                    {id, ann_}),
              1);
    // Editing replaced Bob's old row instead of keeping it next to Ann's.
    EXPECT_EQ(Count(QStringLiteral("expenses_details")), 1);

    ClickRow(QStringLiteral("grd_Expenses"), 0);
    // The answer is queued before the click, because the question is asked during it.
    prompts().answerQuestion(true);
    Click(QStringLiteral("cmd_delete"));
    EXPECT_EQ(Questions(), QStringList{"Are you sure to delete?"});
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Deleted Successfully!!!"));
    EXPECT_EQ(Count(QStringLiteral("expenses")), 0);
    EXPECT_EQ(Count(QStringLiteral("expenses_details")), 0);
}

// After the row disappears under the open screen, modify reports kDeletedMeanwhile and writes no
// split.
TEST_P(ExpensesTest, EditOfAnExpenseDeletedMeanwhileWritesNothing)
{
    const qint64 id = AddExpense(rent_, 1, 50000, QDate::currentDate());
    Open(QStringLiteral("frm_expenses"));
    ClickRow(QStringLiteral("grd_Expenses"), 0);
    OpenAccounts();
    DoubleClickAccount(QStringLiteral("Ann Lee"));
    DbConnection::exec(QStringLiteral("delete from expenses where expId = ?"), {id});
    Click(QStringLiteral("cmd_modify"));
    EXPECT_EQ(prompts().lastMessage(), kDeletedMeanwhile);
    EXPECT_EQ(Count(QStringLiteral("expenses_details")), 0);
}

TEST_P(ExpensesTest, SearchFindsEveryDepthBelowTheCategoryAndThePrintSelectsTheSameRows)
{
    const QDate day(2024, 3, 5);
    // Prices of 100 and 200 cents on Supplies and on Gloves two levels below it; Rent and the next
    // day's row must stay out of the result.
    AddExpense(supplies_, 1, 100, day, 1, QStringLiteral("Top"));
    AddExpense(gloves_, 1, 200, day, 1, QStringLiteral("Deep"));
    AddExpense(rent_, 1, 300, day, 1, QStringLiteral("Other"));
    AddExpense(gloves_, 1, 400, day.addDays(1), 1, QStringLiteral("Later"));
    Open(QStringLiteral("frm_expenses"));
    Control<QDateEdit>(QStringLiteral("dtp_s_DateFrom"))->setDate(day);
    Control<QDateEdit>(QStringLiteral("dtp_s_DateTo"))->setDate(day);
    PickCategory(QStringLiteral("s_cmd_down"), QStringLiteral("Supplies"));
    Click(QStringLiteral("cmd_search"));

    // Only the two rows under Supplies on that day are found.
    EXPECT_EQ(GridColumn(QStringLiteral("grd_Expenses"), QStringLiteral("Description")),
              (QStringList{"Deep", "Top"}));
    // 100 + 200 cents give 3.00.
    EXPECT_EQ(Text(QStringLiteral("txt_TotalAmount")), QStringLiteral("3.00"));
    Click(QStringLiteral("cmd_print"));
    const QStringList printed = PrintedLines();
    // The printout has three lines, and Top must be on one of the two after the first.
    ASSERT_EQ(printed.size(), 3) << printed.join(u'\n').toStdString();
    EXPECT_TRUE(printed[1].contains(QStringLiteral("Top")) || printed[2].contains(QStringLiteral("Top")));
}

TEST_P(ExpensesTest, SearchTextIsMatchedAsTypedAndAMissSaysSo)
{
    AddExpense(rent_, 1, 300, QDate::currentDate(), 1, QStringLiteral("Keys"), QStringLiteral("O'Neil & Sons"));
    Open(QStringLiteral("frm_expenses"));
    // Lowercase text finds the supplier "O'Neil & Sons", so matching ignores case and keeps the
    // apostrophe.
    Type(QStringLiteral("txt_s_SearchString"), QStringLiteral("o'neil"));
    Click(QStringLiteral("cmd_search"));
    EXPECT_EQ(GridColumn(QStringLiteral("grd_Expenses"), QStringLiteral("Description")), QStringList{"Keys"});

    // A '%' in the text is matched literally rather than as a wildcard, so nothing matches.
    Type(QStringLiteral("txt_s_SearchString"), QStringLiteral("50%"));
    Click(QStringLiteral("cmd_search"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("No Search Record Found!!!"));
}

TEST_P(ExpensesTest, AToDateBeforeTheFromDateIsRefusedAndTheFromDateFollows)
{
    Open(QStringLiteral("frm_expenses"));
    auto* to = Control<QDateEdit>(QStringLiteral("dtp_s_DateTo"));
    // A to-date earlier than the from-date brings the message and moves the from-date to the same
    // day.
    to->setDate(QDate::currentDate().addDays(-3));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("The To Date should be greater than the From Date"));
    EXPECT_EQ(Control<QDateEdit>(QStringLiteral("dtp_s_DateFrom"))->date(), QDate::currentDate().addDays(-3));
}

}  // namespace
}  // namespace tovra::test
