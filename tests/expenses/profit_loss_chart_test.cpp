/*
 * Checks the monthly profit and loss figures, and the chart window built on them, on both database
 * engines. The fixture puts invoices and expenses on the first and last day of a period that spans
 * the new year, and one day outside each end, so each test can see which dates count. The first
 * test compares the months with the statement for the same period. The two screen tests drive the
 * statement window to open and export the chart, or to refuse it.
 */
#include "support/engines.h"
#include "expenses/books_rows.h"
#include "support/screen_test.h"

#include "expenses/profit_loss_chart.h"
#include "expenses/profit_loss_chart_window.h"

#include <QDateEdit>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

namespace tovra::test {
namespace {

// The period starts in December and ends in February, so January has no figures but must still
// appear as a month.
const QDate kFrom(2023, 12, 20);
const QDate kTo(2024, 2, 10);

/// A period across the new year with figures at both of its ends and just outside them.
class ProfitLossChartTest : public OnBothEngines<ScreenTest> {
protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        doctor_ = AddEmployee(QStringLiteral("Ann"), QStringLiteral("Lee"), 1);
        other_ = AddEmployee(QStringLiteral("Bob"), QStringLiteral("Ray"), 1);
        const qint64 patient = AddPatient(QStringLiteral("Joe"), QStringLiteral("Bloggs"), QStringLiteral("00001"),
                                          QStringLiteral("555"), doctor_);
        const qint64 rent = AddExpenseCategory(QStringLiteral("Rent"), 0);
        // Dated the day before kFrom, so its 90000 must show in no month.
        AddInvoice(patient, kFrom.addDays(-1), 90000, {{90000, 0}}, 2, 0, doctor_);
        // This is the only invoice inside December, and the tests expect it to count as income of
        // 25000.
        AddInvoice(patient, kFrom, 50000, {{20000, 10000}, {-5000, 0}}, 2, 0, doctor_);
        AddInvoice(patient, kTo, 7000, {{7000, 0}}, 2, 0, other_);
        // Dated a day after kTo, so February income stays at the 7000 of the invoice dated kTo.
        AddInvoice(patient, kTo.addDays(1), 8000, {{8000, 0}}, 2, 0, other_);
        // 2.5 times 1000 gives the 2500 expected as December expenses. It is booked by doctor_, so
        // the one-doctor case for other_ leaves it out.
        AddExpense(rent, 2.5, 1000, QDate(2023, 12, 31), 1, QStringLiteral("Gloves"), QString(), doctor_);
        AddExpense(rent, 1, 300, kTo, 1, QStringLiteral("Gloves"), QString(), other_);
        // The 999 dated a day after kTo must stay out, which leaves February with 300.
        AddExpense(rent, 1, 999, kTo.addDays(1), 1, QStringLiteral("Gloves"), QString(), other_);
    }

    qint64 doctor_ = 0;
    qint64 other_ = 0;
};
TOVRA_ON_BOTH_ENGINES(ProfitLossChartTest);

/// "yyyy-MM income expenses" in cents, one per month.
QStringList Texts(const std::vector<MonthFigures>& months)
{
    QStringList texts;
    for (const MonthFigures& month : months) {
        texts << QStringLiteral("%1 %2 %3")
                     .arg(month.month.toString(QStringLiteral("yyyy-MM")))
                     .arg(month.income.cents())
                     .arg(month.expenses.cents());
    }
    return texts;
}

TEST_P(ProfitLossChartTest, MonthsCountWhatTheStatementCountsEmptyMonthsIncluded)
{
    // Filtering on other_ keeps every month of the period but zeroes December, since both December
    // figures belong to doctor_. A period of one day still yields its own month.
    const struct {
        const char* name;
        StatementPeriod period;
        QStringList expected;
    } cases[] = {
        {"whole clinic", {kFrom, kTo}, {"2023-12 25000 2500", "2024-01 0 0", "2024-02 7000 300"}},
        {"one doctor", {kFrom, kTo, other_}, {"2023-12 0 0", "2024-01 0 0", "2024-02 7000 300"}},
        {"one day", {kTo, kTo}, {"2024-02 7000 300"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::vector<MonthFigures> months = MonthlyFigures(c.period);
        EXPECT_EQ(Texts(months), c.expected);

        Money income;
        Money expenses;
        for (const MonthFigures& month : months) {
            income += month.income;
            expenses += month.expenses;
        }
        const std::vector<StatementLine> statement = ComputeStatement(c.period);
        Money statementExpenses;
        // The first statement line is income and the rest are expense lines with negative values.
        // Subtracting them from zero therefore sums the expenses, which is why the loop skips
        // index 0.
        for (size_t i = 1; i < statement.size(); ++i)
            statementExpenses -= statement[i].value;
        EXPECT_EQ(income, statement.front().value);
        EXPECT_EQ(expenses, statementExpenses);
    }
}

/// Whether the part of the image below its middle shows the colour.
bool LowerHalfShows(const QImage& image, QRgb colour)
{
    // Pixel values are compared exactly from the middle row down, so the colour must be drawn
    // unblended somewhere in the lower half.
    for (int y = image.height() / 2; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == colour)
                return true;
        }
    }
    return false;
}

TEST_P(ProfitLossChartTest, TheChartOfTheChosenPeriodIsExportedAsAPng)
{
    Open(QStringLiteral("frm_profit_loss"));
    Control<QDateEdit>(QStringLiteral("dtp_DateFrom"))->setDate(kFrom);
    Control<QDateEdit>(QStringLiteral("dtp_DateTo"))->setDate(kTo);
    Click(QStringLiteral("cmd_Chart"));
    QWidget* chart = Control(QStringLiteral("frm_pl_chart"));
    ASSERT_TRUE(chart->isVisible());

    QTemporaryDir folder;
    // The save prompt is answered with a name that has no extension, and the check below expects
    // the export to add ".png".
    prompts().answerPath(folder.filePath(QStringLiteral("chart")));
    Click(QStringLiteral("cmd_export_png"));

    const QString path = folder.filePath(QStringLiteral("chart.png"));
    ASSERT_TRUE(QFileInfo::exists(path));
    const QImage image(path, "PNG");
    EXPECT_EQ(image.size(), kChartImageSize);
    EXPECT_TRUE(LowerHalfShows(image, kIncomeColour));
    EXPECT_TRUE(LowerHalfShows(image, kExpensesColour));
}

TEST_P(ProfitLossChartTest, AUserWithoutTheReportsRightSeesNoChart)
{
    // Logs in with rights that lack the reports right, as the expected message shows.
    LogInAs(QStringLiteral("1111110111"));
    Open(QStringLiteral("frm_profit_loss"));
    Click(QStringLiteral("cmd_Chart"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("You are not authorised to print the reports"));
    // The chart window must not be created at all, not merely hidden.
    EXPECT_EQ(screen()->findChild<QWidget*>(QStringLiteral("frm_pl_chart")), nullptr);
}

}  // namespace
}  // namespace tovra::test
