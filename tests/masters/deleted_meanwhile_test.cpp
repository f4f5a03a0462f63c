/*
 * Checks each master screen in kLoadedRows: editing or deleting a row that another computer
 * removed after it was loaded must write nothing and show the deleted-meanwhile message. Each
 * entry gives the screen, how to add its row and where to find it. It also gives the SQL for the
 * other computer's delete, the SQL counting what is left, and the names of the edit and delete
 * buttons. The parameterised test runs the same steps for both buttons of each entry.
 */
#include "support/screen_test.h"

#include "data/db_connection.h"

#include <functional>

namespace tovra::test {
namespace {

/// A master screen with one row loaded for editing, which another computer then deletes.
struct LoadedRow {
    const char* screen;
    std::function<void()> addRows;
    const char* grid;     ///< the grid to pick from, or nullptr for the tree
    const char* shownAs;  ///< the row's text in the grid's column `column`, or the tree node
    const char* column;
    const char* otherComputerDeletes;  ///< SQL
    const char* rowsLeft;              ///< SQL counting the row and any rewrite of it
    const char* edit;
    const char* remove;
};

// Button names differ between screens, so each entry names its own buttons. The expense category
// entry has no grid, and its row is picked from the tree instead.
const LoadedRow kLoadedRows[] = {
    {"frm_employees", [] { AddEmployee("Ann", "Lee", 2, AddSpeciality("Nursing")); }, "grd_Employee", "Ann", "First Name",
     "delete from employees where emp_firstname = 'Ann'",
     "select count(*) from employees where emp_firstname = 'Ann'", "cmd_modify", "cmd_delete"},
    {"frm_insurance", [] { AddInsurance("Acme"); }, "grd_Insurance", "Acme", "Company",
     "delete from patient_insurances where ins_name = 'Acme'",
     "select count(*) from patient_insurances where ins_name = 'Acme'", "cmd_modify", "cmd_delete"},
    {"frm_treatments", [] { AddTreatment("Crown", AddSpeciality("Dentistry"), 8000); }, "grd_Treatment",
     "Crown", "Treatment", "delete from treatments where treat_name = 'Crown'",
     "select count(*) from treatments where treat_name = 'Crown'", "cmd_modify", "cmd_deleted"},
    {"frm_Insprice",
     [] { AddInsurancePrice(AddTreatment("Crown", AddSpeciality("Dentistry")), AddInsurance("Acme"), 8000); },
     "grd_InsPrice", "Crown", "Treatment", "delete from ins_price", "select count(*) from ins_price", "cmdedit",
     "cmddelete"},
    {"frm_expense_category", [] { AddExpenseCategory("Rent", 0); }, nullptr, "Rent", nullptr,
     "delete from expense_category where exp_name = 'Rent'",
     "select count(*) from expense_category where exp_name = 'Rent'", "cmd_modify", "cmd_delete"},
};

class DeletedMeanwhileTest : public ScreenTest, public ::testing::WithParamInterface<LoadedRow> {
protected:
    void LoadRow()
    {
        const LoadedRow& row = GetParam();
        Open(QLatin1String(row.screen));
        // Entries with no grid pick the row as a node of the expense category tree.
        if (!row.grid)
            return ClickNode(QStringLiteral("trv_exp_category"), QLatin1String(row.shownAs));
        const int at = GridRow(QLatin1String(row.grid), QLatin1String(row.column), QLatin1String(row.shownAs));
        ASSERT_GE(at, 0);
        ClickRow(QLatin1String(row.grid), at);
    }
};

TEST_P(DeletedMeanwhileTest, EditAndDeleteWriteNothingAndSaySo)
{
    const LoadedRow& row = GetParam();
    for (const char* button : {row.edit, row.remove}) {
        SCOPED_TRACE(button);
        // Clears any row left from the run for the other button, so that one fresh row is added
        // and loaded.
        DbConnection::exec(QLatin1String(row.otherComputerDeletes));
        row.addRows();
        LoadRow();
        // Removes the loaded row behind the screen's back, before the button is pressed.
        DbConnection::exec(QLatin1String(row.otherComputerDeletes));
        // Compares pointers, which works because button is taken from the same field. Only the
        // delete button asks for confirmation.
        if (button == row.remove)
            prompts().answerQuestion(true);
        Click(QLatin1String(button));

        EXPECT_EQ(prompts().lastMessage(), kDeletedMeanwhile);
        // The message must not be shown while the write lock is held.
        EXPECT_FALSE(prompts().shown().back().underWriteLock);
        // Zero rows left means that edit did not write the row back.
        EXPECT_EQ(Scalar(QLatin1String(row.rowsLeft)).toLongLong(), 0);
    }
}

// Each instance is named after its screen.
INSTANTIATE_TEST_SUITE_P(Screens, DeletedMeanwhileTest, ::testing::ValuesIn(kLoadedRows),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
}  // namespace tovra::test
