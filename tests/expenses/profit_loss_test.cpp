/*
 * Tests the profit and loss statement on both engines: how it is computed from the invoices and
 * expenses of a period, how it is stored in p_l_report, and what its print shows. Some tests open
 * the statement screen, print through PrintPeriod and read the stored rows back with StoredLines.
 * Others call ComputeStatement, StoreStatement and PrintedStatement directly.
 */
#include "support/engines.h"
#include "expenses/books_rows.h"
#include "support/screen_test.h"

#include "app/globals.h"
#include "data/db_connection.h"
#include "expenses/profit_loss_statement.h"
#include "reports/report_data.h"

#include <QDateEdit>
#include <QSqlQuery>

namespace tovra::test {
namespace {

const QDate kFrom(2024, 3, 1);
const QDate kTo(2024, 3, 31);

class ProfitLossTest : public tovra::test::OnBothEngines<ScreenTest> {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        doctor_ = AddEmployee(QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
        patient_ = AddPatient(QStringLiteral("Joe"), QStringLiteral("Bloggs"), QStringLiteral("00001"),
                              QStringLiteral("555"), doctor_);
    }
    /// The stored statement as "description|cents" lines.
    static QStringList StoredLines()
    {
        // Rows come back in sl_no order, which is the order the tests expect the statement lines
        // in.
        QStringList lines;
        QSqlQuery query = DbConnection::exec(
            QStringLiteral("select report_description, report_value from p_l_report order by sl_no"));
        while (query.next())
            lines << query.value(0).toString() + u'|' + query.value(1).toString();
        return lines;
    }
    void PrintPeriod()
    {
        Control<QDateEdit>(QStringLiteral("dtp_DateFrom"))->setDate(kFrom);
        Control<QDateEdit>(QStringLiteral("dtp_DateTo"))->setDate(kTo);
        Click(QStringLiteral("cmd_print"));
    }

    qint64 doctor_ = 0;
    qint64 patient_ = 0;
};
TOVRA_ON_BOTH_ENGINES(ProfitLossTest);

TEST_P(ProfitLossTest, ExpensesAreHeadedByTheirTopLevelCategoryAndRefundsAreNotIncome)
{
    const qint64 a = AddExpenseCategory(QStringLiteral("A"), 0);
    const qint64 b = AddExpenseCategory(QStringLiteral("B"), 0);
    const qint64 c = AddExpenseCategory(QStringLiteral("C"), b);
    const qint64 d = AddExpenseCategory(QStringLiteral("D"), c);
    AddExpense(a, 1, 1000, kFrom);
    // 2.5 times 1000 gives C's 2500; it is dated the last day, which is still inside the period.
    AddExpense(c, 2.5, 1000, kTo);
    AddExpense(d, 1, 300, QDate(2024, 3, 15));
    // Dated a day after kTo, so D shows only the 300.
    AddExpense(d, 1, 999, kTo.addDays(1));
    AddInvoice(patient_, QDate(2024, 3, 10), 50000, {{20000, 10000}, {-5000, 0}});
    AddInvoice(patient_, kFrom.addDays(-1), 50000, {{40000, 0}});  // before the period

    Open(QStringLiteral("frm_profit_loss"));
    PrintPeriod();

    // Each expense under a subcategory comes after a zero-valued heading for its top-level
    // category, repeated for each such expense, and its own name is indented by five spaces. D
    // sits under C, which sits under B, so D's heading is B and not C.
    EXPECT_EQ(StoredLines(), (QStringList{"Sales|25000", "A|-1000", "B|0", "     C|-2500", "B|0", "     D|-300"}));
    // The print shows cents as amounts with two decimals, drops the indentation and ends with the
    // net profit: 250 less 10, 25 and 3 is 212.
    EXPECT_EQ(PrintedLines(), (QStringList{"Description,Amount", "Sales,250.00", "A,-10.00", "B,0.00", "C,-25.00",
                                           "B,0.00", "D,-3.00", "Net Profit,212.00"}));
}

TEST_P(ProfitLossTest, AnEmptyPeriodGivesSalesOfZeroAndADoctorTakesOnlyTheirInvoices)
{
    const qint64 other = AddEmployee(QStringLiteral("Bob"), QStringLiteral("Ray"), 1);
    AddInvoice(patient_, QDate(2024, 3, 10), 10000, {{10000, 0}}, 1, 0, other);
    AddInvoice(patient_, QDate(2024, 3, 11), 7000, {{7000, 0}}, 1, 0, doctor_);
    AddExpense(AddExpenseCategory(QStringLiteral("Rent"), 0), 1, 500, QDate(2024, 3, 12));

    Open(QStringLiteral("frm_profit_loss"));
    Pick(QStringLiteral("cmb_MadeBy"), QStringLiteral("Ann Lee"));
    PrintPeriod();
    // With a doctor picked, only that doctor's 7000 invoice counts, and the Rent expense gives no
    // line.
    EXPECT_EQ(StoredLines(), QStringList{"Sales|7000"});
    EXPECT_EQ(Report.ReportMadeByText, QString()) << "cleared once shown";

    // A period with nothing in it still gives the single Sales line, valued zero.
    EXPECT_EQ(ComputeStatement({QDate(2023, 1, 1), QDate(2023, 1, 31)}).size(), 1u);
    EXPECT_TRUE(ComputeStatement({QDate(2023, 1, 1), QDate(2023, 1, 31)}).front().value.isZero());
}

TEST_P(ProfitLossTest, APrintShowsTheStatementThisComputerComputedEvenWhenAnotherStoredItsOwn)
{
    AddInvoice(patient_, QDate(2024, 3, 10), 10000, {{10000, 0}});
    const std::vector<StatementLine> mine = StoreStatement({kFrom, kTo});
    // Every stored value is overwritten, so the print can show 10000 only if it uses the lines it
    // was handed.
    DbConnection::exec(QStringLiteral("update p_l_report set report_value = 1"));  // another PC's statement

    const PrintedStatement printing(mine);
    // Rows are read while printing is alive. Two rows means Sales followed by the Net Profit line.
    const std::vector<ReportRow> rows = ReadReportRows(LoadReport(26, {}));
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[0].values[1].toLongLong(), 10000);
    EXPECT_EQ(rows[1].values[0].toString(), QStringLiteral("Net Profit"));
}

TEST_P(ProfitLossTest, CategoryLoopsAndMissingParentsGiveNoHeading)
{
    // X and Y are each other's parent, and Orphan's parent 99 does not exist, so no top-level
    // category can be found for either expense.
    DbConnection::exec(QStringLiteral("insert into expense_category(exp_catid, exp_name, exp_parentid, exp_status) "
                                      "values(1, 'X', 2, 1), (2, 'Y', 1, 1), (3, 'Orphan', 99, 1)"));
    AddExpense(1, 1, 100, kFrom);
    AddExpense(3, 1, 200, kFrom);
    std::vector<StatementLine> lines = ComputeStatement({kFrom, kTo});
    QStringList texts;
    for (const StatementLine& line : lines)
        texts << line.description;
    // Neither expense gets a heading or any indentation.
    EXPECT_EQ(texts, (QStringList{"Sales", "X", "Orphan"}));
}

}  // namespace
}  // namespace tovra::test
