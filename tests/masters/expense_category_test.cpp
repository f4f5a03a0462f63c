/*
 * Drives the expense category form and checks its widgets together with the expense_category
 * table. The fixture adds four helpers. Tree flattens a QTreeWidget into indented text lines, so a
 * whole hierarchy can be compared in one expectation. ChooseParent opens the parent drop-down and
 * clicks a node in it. ClickCategory finds a main-tree node by the id kept in its UserRole data,
 * and ParentOf reads a stored parent id by name. Each test seeds rows, opens the form, acts on it,
 * then compares prompt messages, button states, stored rows and tree text.
 */
#include "support/screen_test.h"

#include "data/db_connection.h"

#include <QTest>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace tovra::test {
namespace {

class ExpenseCategoryTest : public ScreenTest {
protected:
    /// The main tree as indented lines: "ROOT LEVEL", "  Rent", "    Office"...
    QStringList Tree(const QString& name = QStringLiteral("trv_exp_category")) const
    {
        QStringList lines;
        // walk is a std::function rather than a plain lambda so that it can call itself; it
        // captures itself and lines by reference. It visits a node before its children, so the
        // lines come out in display order, and depth 2 gives four leading spaces, as in "
        // Office".
        const std::function<void(QTreeWidgetItem*, int)> walk = [&](QTreeWidgetItem* node, int depth) {
            lines << QString(depth * 2, u' ') + node->text(0);
            for (int i = 0; i < node->childCount(); ++i)
                walk(node->child(i), depth + 1);
        };
        // Only top-level items start a walk; every deeper item is reached through its parent, so
        // nothing is listed twice.
        auto* tree = Control<QTreeWidget>(name);
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            walk(tree->topLevelItem(i), 0);
        return lines;
    }
    void ChooseParent(const QString& parent)
    {
        // The helper asserts the drop-down is visible before clicking in it. A failed ASSERT
        // inside a void helper ends only the helper, and the calling test goes on.
        Click(QStringLiteral("cmd_down"));
        ASSERT_TRUE(Control(QStringLiteral("trv_dropdown"))->isVisible());
        ClickNode(QStringLiteral("trv_dropdown"), parent);
    }
    /// Clicks the main tree's node of a category (names may repeat).
    void ClickCategory(qint64 id)
    {
        auto* tree = Control<QTreeWidget>(QStringLiteral("trv_exp_category"));
        // The iterator visits every item in the tree and becomes null past the last one, which is
        // what the assertion below checks.
        QTreeWidgetItemIterator it(tree);
        while (*it && (*it)->data(0, Qt::UserRole).toLongLong() != id)
            ++it;
        ASSERT_TRUE(*it) << "no node for category " << id;
        // This sends a real mouse click to the viewport at the centre of the item's rectangle, so
        // the form reacts exactly as it would to a user's click.
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualItemRect(*it).center());
    }
    static qint64 ParentOf(const QString& name)
    {
        // The lookup is by name, so callers use it only for names that are unique in their test.
        return Scalar(QStringLiteral("select exp_parentid from expense_category where exp_name = ?"), {name})
            .toLongLong();
    }
};

TEST_F(ExpenseCategoryTest, SaveUnderRootLevelCapitalisesTheFirstLetterOnly)
{
    Open(QStringLiteral("frm_expense_category"));
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txt_exp_category"))->text(), QStringLiteral("ROOT LEVEL"));
    // The leading and trailing spaces are trimmed and only the first letter is raised, so "
    // office rent'S " is stored as "Office rent'S". The WHERE text below doubles the quote to
    // write it as an SQL literal.
    Type(QStringLiteral("txt_exp_name"), QStringLiteral("  office rent'S "));
    Click(QStringLiteral("cmd_save"));

    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Save successfully!!!"));
    // A parent id of 0 is what a category saved under ROOT LEVEL carries.
    EXPECT_EQ(Count(QStringLiteral("expense_category"),
                    QStringLiteral("exp_name = 'Office rent''S' and exp_parentid = 0 and exp_status = 1")), 1);
    EXPECT_EQ(Tree(), (QStringList{QStringLiteral("ROOT LEVEL"), QStringLiteral("  Office rent'S")}));
    // The parent drop-down is expected to hold exactly the same hierarchy as the main tree.
    EXPECT_EQ(Tree(QStringLiteral("trv_dropdown")), Tree());
}

TEST_F(ExpenseCategoryTest, AfterAddAParentMustBeChosenAgain)
{
    const qint64 rent = AddExpenseCategory(QStringLiteral("Rent"), 0);
    Open(QStringLiteral("frm_expense_category"));
    Click(QStringLiteral("cmd_Add"));
    Type(QStringLiteral("txt_exp_name"), QStringLiteral("Power"));
    Click(QStringLiteral("cmd_save"));
    // After cmd_Add no parent is chosen, so the save is refused and only the seeded Rent row
    // exists.
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Please select the Expense Category"));
    EXPECT_EQ(Count(QStringLiteral("expense_category")), 1);

    ChooseParent(QStringLiteral("Rent"));
    // Choosing a node closes the drop-down by itself.
    EXPECT_FALSE(Control(QStringLiteral("trv_dropdown"))->isVisible());
    Click(QStringLiteral("cmd_save"));
    EXPECT_EQ(ParentOf(QStringLiteral("Power")), rent);
}

TEST_F(ExpenseCategoryTest, TheTreeFollowsParentsWhateverTheOrderOfIds)
{
    // The third argument is the row's id, as the update of exp_catid 6 below relies on. The ids
    // are chosen so that a child's id can be lower than its parent's.
    AddExpenseCategory(QStringLiteral("Salaries"), 9, 1);   // under a category with a higher id
    AddExpenseCategory(QStringLiteral("Bonus"), 1, 2);
    AddExpenseCategory(QStringLiteral("Staff"), 0, 9);
    AddExpenseCategory(QStringLiteral("Stray"), 77, 5);     // its parent is gone
    AddExpenseCategory(QStringLiteral("Hidden"), 0, 6);
    DbConnection::exec(QStringLiteral("update expense_category set exp_status = 0 where exp_catid = 6"));
    Open(QStringLiteral("frm_expense_category"));

    // Salaries (id 1) sits under Staff (id 9) even though its id is lower. Bonus follows Salaries.
    // Stray, whose parent 77 does not exist, is placed at root level. Hidden has status 0 and is
    // left out.
    EXPECT_EQ(Tree(), (QStringList{QStringLiteral("ROOT LEVEL"), QStringLiteral("  Staff"),
                                   QStringLiteral("    Salaries"), QStringLiteral("      Bonus"),
                                   QStringLiteral("  Stray")}));
    EXPECT_TRUE(prompts().shown().isEmpty());
}

TEST_F(ExpenseCategoryTest, EditMovesACategoryWithItsSubCategories)
{
    const qint64 staff = AddExpenseCategory(QStringLiteral("Staff"), 0);
    const qint64 salaries = AddExpenseCategory(QStringLiteral("Salaries"), staff);
    AddExpenseCategory(QStringLiteral("Bonus"), salaries);
    const qint64 office = AddExpenseCategory(QStringLiteral("Office"), 0);
    Open(QStringLiteral("frm_expense_category"));

    ClickNode(QStringLiteral("trv_exp_category"), QStringLiteral("Salaries"));
    // Clicking a node loads its parent's name into the parent box and switches the form from
    // saving to editing.
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txt_exp_category"))->text(), QStringLiteral("Staff"));
    EXPECT_TRUE(Enabled(QStringLiteral("cmd_modify")));
    EXPECT_TRUE(Enabled(QStringLiteral("cmd_delete")));
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_save")));
    ChooseParent(QStringLiteral("Office"));
    Type(QStringLiteral("txt_exp_name"), QStringLiteral("wages"));
    Click(QStringLiteral("cmd_modify"));

    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Edit Successfully!!!"));
    // "wages" is capitalised on edit just as on save.
    EXPECT_EQ(ParentOf(QStringLiteral("Wages")), office);
    // Bonus still points at Salaries' id, so renaming and moving Salaries carries Bonus along
    // under Office.
    EXPECT_EQ(Tree(), (QStringList{QStringLiteral("ROOT LEVEL"), QStringLiteral("  Office"),
                                   QStringLiteral("    Wages"), QStringLiteral("      Bonus"),
                                   QStringLiteral("  Staff")}));
}

TEST_F(ExpenseCategoryTest, AfterAnEditNothingIsLeftToDelete)
{
    AddExpenseCategory(QStringLiteral("Rent"), 0);
    Open(QStringLiteral("frm_expense_category"));
    ClickNode(QStringLiteral("trv_exp_category"), QStringLiteral("Rent"));
    Type(QStringLiteral("txt_exp_name"), QStringLiteral("Office rent"));
    Click(QStringLiteral("cmd_modify"));
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_delete")));
    // QAbstractButton::click does nothing on a disabled button, so the renamed row must survive.
    Control<QPushButton>(QStringLiteral("cmd_delete"))->click();  // even when clicked in code
    EXPECT_EQ(Count(QStringLiteral("expense_category"), QStringLiteral("exp_name = 'Office rent'")), 1);
}

TEST_F(ExpenseCategoryTest, ACategoryCannotGoUnderItselfOrItsOwnBranch)
{
    const qint64 staff = AddExpenseCategory(QStringLiteral("Staff"), 0);
    const qint64 salaries = AddExpenseCategory(QStringLiteral("Salaries"), staff);
    AddExpenseCategory(QStringLiteral("Bonus"), salaries);
    Open(QStringLiteral("frm_expense_category"));
    ClickNode(QStringLiteral("trv_exp_category"), QStringLiteral("Staff"));

    // The first case is the category itself; the second is a grandchild in its own branch.
    for (const char* below : {"Staff", "Bonus"}) {
        // Prompts are cleared first so that lastMessage belongs to this case only.
        prompts().clear();
        ChooseParent(QLatin1String(below));
        EXPECT_EQ(prompts().lastMessage(),
                  QStringLiteral("A category cannot be placed under itself or under one of its own sub-categories"))
            << below;
        // The refused choice leaves the parent box at Staff's current parent.
        EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txt_exp_category"))->text(), QStringLiteral("ROOT LEVEL"));
        Click(QStringLiteral("cmd_down"));  // closes the drop-down again
    }
    Click(QStringLiteral("cmd_modify"));
    // The edit after both refusals keeps Staff at root level.
    EXPECT_EQ(ParentOf(QStringLiteral("Staff")), 0);
}

TEST_F(ExpenseCategoryTest, ClickingRootLevelLeavesTheLoadedCategory)
{
    AddExpenseCategory(QStringLiteral("Rent"), 0);
    Open(QStringLiteral("frm_expense_category"));
    ClickNode(QStringLiteral("trv_exp_category"), QStringLiteral("Rent"));
    ClickNode(QStringLiteral("trv_exp_category"), QStringLiteral("ROOT LEVEL"));
    // Clicking the ROOT LEVEL node neither clears the loaded name nor turns off editing.
    EXPECT_EQ(Control<QLineEdit>(QStringLiteral("txt_exp_name"))->text(), QStringLiteral("Rent"));
    EXPECT_TRUE(Enabled(QStringLiteral("cmd_modify")));
}

TEST_F(ExpenseCategoryTest, OnlyACategoryWithNothingBelowOrBookedOnItIsDeleted)
{
    const qint64 staff = AddExpenseCategory(QStringLiteral("Staff"), 0);
    AddExpenseCategory(QStringLiteral("Salaries"), staff);
    // Two categories share the name Rent, so the test clicks them by id rather than by name.
    const qint64 bookedRent = AddExpenseCategory(QStringLiteral("Rent"), 0);
    const qint64 spareRent = AddExpenseCategory(QStringLiteral("Rent"), 0);
    DbConnection::exec(QStringLiteral("insert into expenses(exp_category, exp_details) values(?, 'May')"), {bookedRent});
    Open(QStringLiteral("frm_expense_category"));

    ClickCategory(staff);
    // Staff has a child, so deleting it is refused.
    Click(QStringLiteral("cmd_delete"));
    EXPECT_EQ(prompts().lastMessage(),
              QStringLiteral("This category cannot be deleted: its sub-categories still refer to it."));
    ClickCategory(bookedRent);
    Click(QStringLiteral("cmd_delete"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("This category cannot be deleted: expenses still refer to it."));
    // Both refusals leave all four rows in place.
    EXPECT_EQ(Count(QStringLiteral("expense_category")), 4);

    ClickCategory(spareRent);
    Click(QStringLiteral("cmd_delete"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("Deleted Successfully!!!"));
    EXPECT_EQ(Count(QStringLiteral("expense_category"), QStringLiteral("exp_catid = ?"), {spareRent}), 0);
    EXPECT_EQ(Count(QStringLiteral("expense_category")), 3);
    // Questions() lists the questions asked; an empty list shows the delete went ahead without
    // asking for confirmation.
    EXPECT_TRUE(Questions().isEmpty()) << "categories are deleted without a question";
}

}  // namespace
}  // namespace tovra::test
