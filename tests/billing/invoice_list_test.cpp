/*
 * Tests the invoice list screen against three stored invoices. It checks the grid's rows and
 * totals for a period, and filters on patient text, doctor, treatment, insurance, mode and status.
 * It also checks which report each print button picks, that printed reports list the same invoices
 * as the grid, and that rows missing a joined record drop out. SetUp stores the invoices through
 * the program's own calls, so every figure in the tests follows from the fixture's prices. Search
 * sets the dates and clicks Search, while Column, Text and PrintedNumbers read the grid, a total
 * box and the printed report.
 */
#include "billing/invoice_fixture.h"

#include "data/db_connection.h"

#include <QComboBox>
#include <QDateEdit>
#include <QRegularExpression>

namespace tovra::test {
namespace {

class InvoiceListTest : public InvoiceTest {
protected:
    void SetUp() override
    {
        InvoiceTest::SetUp();
        // Ada: the example, 100 paid, then 50 from the insurer; Ben: a crown with Sam's
        // extraction, on the next day; and one of last month.
        first_ = StoreExample(Cents(10000));
        // Ada's net 359.55 less her 100.00 leaves 259.55, the balance before this 50.00 insurer
        // payment, which leaves 209.55.
        StoreBalancePayment(first_, {.invoiceBalance = Cents(25955), .payment = {Money(), Cents(5000)},
                                     .mode = kCash, .madeBy = clerk_, .date = QDate(2024, 3, 9), .notes = {},
                                     .status = PaymentStatus::PartiallyPaid});
        InvoiceEntry ben = Example();
        ben.patient = ben_;
        ben.insurance = insurer_;
        ben.date = QDate(2024, 3, 6);
        ben.discount = 0;
        // Ben pays the insurer's prices: 400.00 + 120.00 = 520.00, with no discount and nothing
        // paid.
        ben.lines = {{crown_, 1, Cents(40000)}, {filling_, 1, Cents(12000)}};
        second_ = StoreInvoice(ben, {kAutomaticNumbering, QString()}).id;
        // Paid in full and dated in February, so a March search must not show it.
        InvoiceEntry old = Example(Cents(35955));
        old.date = QDate(2024, 2, 20);
        StoreInvoice(old, {kAutomaticNumbering, QString()});
    }

    void Search(const QDate& from, const QDate& to)
    {
        Control<QDateEdit>(QStringLiteral("dtp_s_DateTo"))->setDate(to);
        Control<QDateEdit>(QStringLiteral("dtp_s_DateFrom"))->setDate(from);
        Click(QStringLiteral("cmd_Search"));
    }
    QString Text(const QString& box) const { return Control<QLineEdit>(box)->text(); }
    QStringList Column(const QString& caption) const { return GridColumn(QStringLiteral("grd_Invoice"), caption); }
    /// The invoice numbers the printed report lists, in its order.
    QStringList PrintedNumbers()
    {
        QStringList numbers;
        for (const QString& line : PrintedLines()) {
            // Takes a five-digit field that stands whole between commas or line ends, quoted or
            // not, so numbers inside other text are not counted.
            static const QRegularExpression number(QStringLiteral("(^|,)\"?(\\d{5})\"?(,|$)"));
            if (const QRegularExpressionMatch match = number.match(line); match.hasMatch())
                numbers << match.captured(2);
        }
        return numbers;
    }

    qint64 first_ = 0, second_ = 0;
};
TOVRA_ON_BOTH_ENGINES(InvoiceListTest);

TEST_P(InvoiceListTest, APeriodListsItsInvoicesNewestFirstWithTotalsInCents)
{
    Open(QStringLiteral("frm_invoice"));
    // Opening shows only today's invoices, and all three stored invoices are dated in 2024.
    EXPECT_EQ(Control<ListGrid>(QStringLiteral("grd_Invoice"))->recordCount(), 0) << "today's only";
    Search(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(Column(QStringLiteral("Invoice #")), (QStringList{"00002", "00001"}));
    EXPECT_EQ(Column(QStringLiteral("Patient")), (QStringList{"Ben Cole", "Ada Moss"}));
    EXPECT_EQ(Column(QStringLiteral("Fees")), (QStringList{"520.00", "399.50"}));
    EXPECT_EQ(Column(QStringLiteral("Discount %")), (QStringList{"0.00", "10.00"}));
    EXPECT_EQ(Column(QStringLiteral("Net Fee")), (QStringList{"520.00", "359.55"}));
    EXPECT_EQ(Column(QStringLiteral("Paid")), (QStringList{"0.00", "100.00"}));
    EXPECT_EQ(Column(QStringLiteral("Ins Paid")), (QStringList{"0.00", "50.00"}));
    // Balance is net less both payments: 359.55 - 100.00 - 50.00 = 209.55 for Ada, and 520.00 for
    // Ben.
    EXPECT_EQ(Column(QStringLiteral("Balance")), (QStringList{"520.00", "209.55"}));
    EXPECT_EQ(Column(QStringLiteral("Date")), (QStringList{"Mar 06, 2024", "Mar 05, 2024"}));
    EXPECT_EQ(Column(QStringLiteral("Insurance")), (QStringList{"Shield", "None"}));
    EXPECT_EQ(Text(QStringLiteral("txt_Tot_Fee")), QStringLiteral("919.50"));
    EXPECT_EQ(Text(QStringLiteral("txt_Tot_NetFee")), QStringLiteral("879.55"));
    EXPECT_EQ(Text(QStringLiteral("txt_Tot_Paid")), QStringLiteral("100.00"));
    EXPECT_EQ(Text(QStringLiteral("txt_Tot_Ins_Paid")), QStringLiteral("50.00"));
    // 520.00 + 209.55 = 729.55; the February invoice lies outside the period.
    EXPECT_EQ(Text(QStringLiteral("txt_Tot_Balance")), QStringLiteral("729.55"));
    auto* grid = Control<ListGrid>(QStringLiteral("grd_Invoice"));
    // The test expects column 12 of the first row to be right-aligned.
    EXPECT_EQ(grid->model()->index(0, 12).data(Qt::TextAlignmentRole).toInt() & Qt::AlignRight, Qt::AlignRight);
}

TEST_P(InvoiceListTest, ATreatmentFilterShowsItsLinesButTheWholeInvoicesBalance)
{
    Open(QStringLiteral("frm_invoice"));
    Pick(QStringLiteral("cmb_s_Doctor"), QStringLiteral("Ann Lee"));
    Pick(QStringLiteral("cmb_s_Treatment"), QStringLiteral("Filling"));
    // Choosing a treatment switches the grouping to Treatment.
    EXPECT_EQ(Picked(QStringLiteral("cmb_s_GroupBy")), QStringLiteral("Treatment"));
    Search(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Only filling lines count: Ben's 1 x 120.00, and Ada's 2 x 150.00, which becomes 270.00 net
    // at 10 % off.
    EXPECT_EQ(Column(QStringLiteral("Fees")), (QStringList{"120.00", "300.00"}));
    EXPECT_EQ(Column(QStringLiteral("Net Fee")), (QStringList{"120.00", "270.00"}));
    // Balances stay those of the whole invoices, not of the filling lines alone.
    EXPECT_EQ(Column(QStringLiteral("Balance")), (QStringList{"520.00", "209.55"}));
    // The totals, summed over the period at once, agree with the rows.
    EXPECT_EQ(Text(QStringLiteral("txt_Tot_Fee")), QStringLiteral("420.00"));
    EXPECT_EQ(Text(QStringLiteral("txt_Tot_NetFee")), QStringLiteral("390.00"));
    EXPECT_EQ(Text(QStringLiteral("txt_Tot_Balance")), QStringLiteral("729.55"));
    Pick(QStringLiteral("cmb_s_Treatment"), QStringLiteral("Cleaning"));
    Click(QStringLiteral("cmd_Search"));
    // Only Ada's invoice has a cleaning line, and it appears just once.
    EXPECT_EQ(Column(QStringLiteral("Invoice #")), (QStringList{"00001"})) << "listed once";
}

TEST_P(InvoiceListTest, SearchesNarrowTheListAndEachPrintSelectsTheSameInvoices)
{
    Open(QStringLiteral("frm_invoice"));
    // Part of Ben's phone number finds his invoice.
    Type(QStringLiteral("txt_s_Patient"), QStringLiteral("0777"));
    Search(QDate(2024, 3, 1), QDate(2024, 3, 31));
    EXPECT_EQ(Column(QStringLiteral("Invoice #")), (QStringList{"00002"}));
    // Part of an insurance number that is stored with spaces around it still matches.
    Type(QStringLiteral("txt_s_Patient"), QStringLiteral("SH-7"));
    Click(QStringLiteral("cmd_Search"));
    EXPECT_EQ(Column(QStringLiteral("Invoice #")), (QStringList{"00002"})) << "by the insurance number";
    Type(QStringLiteral("txt_s_Patient"), QStringLiteral("%"));
    Click(QStringLiteral("cmd_Search"));
    // The test expects a lone % to match nothing, so it is not treated as a wildcard.
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("No search result(s) found!"));

    Type(QStringLiteral("txt_s_Patient"), QStringLiteral("BEN"));
    Pick(QStringLiteral("cmb_s_Insurance"), QStringLiteral("Shield"));
    Pick(QStringLiteral("cmb_s_PaymentMode"), QStringLiteral("Cash"));
    Pick(QStringLiteral("cmb_s_PaymentStatus"), QStringLiteral("Unpaid"));
    Click(QStringLiteral("cmd_Search"));
    const QStringList listed = Column(QStringLiteral("Invoice #"));
    ASSERT_FALSE(listed.isEmpty());
    Click(QStringLiteral("cmd_print"));
    EXPECT_EQ(Report.ReportNumber, 14);
    // The printed report must list exactly the invoices the grid shows, in the same order.
    EXPECT_EQ(PrintedNumbers(), listed);
}

TEST_P(InvoiceListTest, EachPrintTakesItsReportByGroupingAndBalanceNeedsTheTreatmentGrouping)
{
    struct Case {
        QString groupBy;
        int list;
        int balances;
    };
    Open(QStringLiteral("frm_invoice"));
    // Each grouping must choose the list report and the balance report with the numbers given
    // here.
    for (const Case& c : {Case{"None", 14, 2}, Case{"Doctor", 15, 3}, Case{"Treatment", 17, 5},
                          Case{"Insurance", 16, 4}}) {
        Pick(QStringLiteral("cmb_s_GroupBy"), c.groupBy);
        Click(QStringLiteral("cmd_print"));
        EXPECT_EQ(Report.ReportNumber, c.list) << c.groupBy.toStdString();
        Click(QStringLiteral("cmd_balance"));
        EXPECT_EQ(Report.ReportNumber, c.balances) << c.groupBy.toStdString();
    }
    Pick(QStringLiteral("cmb_s_Doctor"), QStringLiteral("Ann Lee"));
    Pick(QStringLiteral("cmb_s_Treatment"), QStringLiteral("Crown"));
    Click(QStringLiteral("cmd_Search"));
    EXPECT_TRUE(Enabled(QStringLiteral("cmd_balance")));
    Pick(QStringLiteral("cmb_s_GroupBy"), QStringLiteral("Doctor"));
    // With a treatment filter in place, grouping by Doctor disables the balance print.
    EXPECT_FALSE(Enabled(QStringLiteral("cmd_balance")));
    const QStringList listed = Column(QStringLiteral("Invoice #"));
    Click(QStringLiteral("cmd_print"));
    EXPECT_EQ(PrintedNumbers(), listed);

    // After logging in with these rights and clearing Report, a print must be refused and must
    // choose no report.
    LogInAs(QStringLiteral("1111110111"));
    Report = {};
    Click(QStringLiteral("cmd_print"));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("You are not authorised to print the reports"));
    EXPECT_EQ(Report.ReportNumber, 0);
}

TEST_P(InvoiceListTest, InvoicesMissingARowTheListJoinsAreLeftOutOfTheListAndItsTotals)
{
    Open(QStringLiteral("frm_invoice"));
    // Each column in turn is pointed at 99, a value with no matching row, and then put back, so
    // each join is tested on its own.
    for (const char* code : {"inv_modeid", "inv_doctorid", "inv_status", "inv_insid", "inv_patientid"}) {
        const QString column = QLatin1String(code);
        const QVariant kept = DbConnection::scalar(QStringLiteral("select %1 from invoices where inv_id = ?").arg(column),
                                                   {second_});
        DbConnection::exec(QStringLiteral("update invoices set %1 = 99 where inv_id = ?").arg(column), {second_});
        Search(QDate(2024, 3, 1), QDate(2024, 3, 31));
        EXPECT_EQ(Column(QStringLiteral("Invoice #")), (QStringList{"00001"})) << code;
        // The totals match Ada's invoice alone, so the totals query leaves out the same rows as
        // the grid.
        EXPECT_EQ(Text(QStringLiteral("txt_Tot_Fee")), QStringLiteral("399.50")) << code;
        EXPECT_EQ(Text(QStringLiteral("txt_Tot_Balance")), QStringLiteral("209.55")) << code;
        DbConnection::exec(QStringLiteral("update invoices set %1 = ? where inv_id = ?").arg(column), {kept, second_});
    }
}

TEST_P(InvoiceListTest, ToBeforeFromIsRefusedAndBothDatesBecomeEqual)
{
    Open(QStringLiteral("frm_invoice"));
    Control<QDateEdit>(QStringLiteral("dtp_s_DateFrom"))->setDate(QDate(2024, 3, 10));
    Control<QDateEdit>(QStringLiteral("dtp_s_DateTo"))->setDate(QDate(2024, 3, 1));
    // Setting To before From brings up the prompt and moves From down to the To date.
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("The To Date should be greater than the From Date"));
    EXPECT_EQ(Control<QDateEdit>(QStringLiteral("dtp_s_DateFrom"))->date(), QDate(2024, 3, 1));
}

TEST_P(InvoiceListTest, ReportThirteenPrintsTheLinesAndPaymentsOfTheChosenInvoice)
{
    Open(QStringLiteral("frm_invoice"));
    Search(QDate(2024, 3, 1), QDate(2024, 3, 31));
    // Row 1 is Ada's invoice 00001, the second row once the list is sorted newest first.
    ClickRow(QStringLiteral("grd_Invoice"), 1);
    Click(QStringLiteral("cmd_view"));
    // Every printed line starts with this quoted heading column.
    const QString heading = QStringLiteral("\"Invoice # 00001 of Mar 05, 2024 - Patient: Ada Moss (File # 00001) - "
                                           "Insurance: None - Doctor: Ann Lee (Dentistry) - Made by: Cleo Desk\",");
    // The discount is 10 % of 399.50, which is 39.95; after both payments, 209.55 is left.
    QStringList expected{"Filling,2,150.00,300.00", "Cleaning,1,99.50,99.50", "Gross,,,399.50",
                         "Discount 10.00 %,,,-39.95", "Net,,,359.55",
                         "\"Paid by the patient Mar 05, 2024 (Cash)\",,,100.00",
                         "\"Paid by the insurance Mar 09, 2024 (Cash)\",,,50.00", "Balance,,,209.55", "Thank You!,,,"};
    for (QString& line : expected)
        line.prepend(heading);
    expected.prepend(QStringLiteral("Invoice,Treatment,Qty,Price,Amount"));
    EXPECT_EQ(PrintedLines(), expected);
}

}  // namespace
}  // namespace tovra::test
