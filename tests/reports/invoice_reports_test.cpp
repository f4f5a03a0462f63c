// The invoice and balance lists, on the invoices of invoice_fixture.h, selected as the
// invoice search and the reminders select them.

#include "invoice_fixture.h"
#include "report_test_support.h"
#include "support/engines.h"

#include "reports/formula_text.h"

namespace tovra::test {
namespace {

// A TEST_P fixture instantiated through TOVRA_ON_BOTH_ENGINES below. f_ keeps the fixture's ids
// for building searches.
class InvoiceReportsTest : public OnBothEngines<> {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        SetClinicName(QStringLiteral("Hillside Clinic"));
        f_ = AddFixtureInvoices();
    }

    /// The parameters the invoice search's print sets for March 2024 and the search S:
    /// the period joined to S, and the period's texts.
    static ReportParameters March(const QString& search = QString())
    {
        const QDate from(2024, 3, 1), to(2024, 3, 31);
        // The search is appended as it stands, so it has to begin with " and ". The period leaves
        // out 00004 of Apr 01.
        return {QStringLiteral("{invoices.inv_date}>=") + FormulaDate(from) +
                    QStringLiteral(" and {invoices.inv_date}<=") + FormulaDate(to) + search,
                FormulaDateText(from), FormulaDateText(to)};
    }

    // Column 0 of the loaded report is the invoice number, in report order.
    static QStringList InvoiceNumbers(int report, const ReportParameters& parameters)
    {
        return ColumnTexts(LoadReport(report, parameters), 0);
    }

    InvoiceFixture f_;
};
TOVRA_ON_BOTH_ENGINES(InvoiceReportsTest);

/// The total lines of a printed report: the caption with its count, then the totalled
/// columns.
QList<QStringList> TotalLines(const QString& text)
{
    QList<QStringList> totals;
    for (const QStringList& row : PrintedRows(text)) {
        if (row.front().startsWith(QLatin1String("Total")) || row.front().startsWith(QLatin1String("Grand Total")))
            totals << row;
    }
    return totals;
}

struct TotalsCase {
    int report;
    QStringList invoices;
    /// Fees, Net Fee, Paid, Ins Paid, Balance; by treatment Fees and Net Fee are the lines'
    /// and Invoice Net comes before Paid.
    QList<QStringList> totals;
};

TEST_P(InvoiceReportsTest, EachListTotalsWhatWasCountedByHand)
{
    // Worked totals: fees 250.00 + 99.50 + 300.00 = 649.50; net 225.00 + 99.50 + 300.00 = 624.50;
    // paid 25.00 + 40.00 + 330.00 = 395.00; balance 0.00 + 59.50 - 30.00 = 29.50. Reports 2 to 5
    // list only 00002 and 00003, leaving out 00001, whose balance is 0.00.
    const QStringList all = {"Total: 3 records", "649.50", "624.50", "395.00", "200.00", "29.50"};
    const QStringList allGrand = {"Grand Total: 3 records", "649.50", "624.50", "395.00", "200.00", "29.50"};
    const QStringList due = {"Total: 2 records", "399.50", "399.50", "370.00", "0.00", "29.50"};
    const QStringList dueGrand = {"Grand Total: 2 records", "399.50", "399.50", "370.00", "0.00", "29.50"};
    // By treatment, ECG's line fees are 150.00 + 300.00 = 450.00, and its net is 135.00 + 300.00
    // after 00001's 10 % discount. Its Invoice Net of 525.00 adds the two invoices' own nets,
    // 225.00 and 300.00.
    const TotalsCase cases[] = {
        {14, {"00001", "00002", "00003"}, {all}},
        {15,
         {"00001", "00003", "00002"},
         {{"Total Alan Adams: 2 records", "550.00", "525.00", "355.00", "200.00", "-30.00"},
          {"Total Beth Brown: 1 record", "99.50", "99.50", "40.00", "0.00", "59.50"},
          allGrand}},
        {16,
         {"00001", "00002", "00003"},
         {{"Total Medi Care: 1 record", "250.00", "225.00", "25.00", "200.00", "0.00"},
          {"Total None: 2 records", "399.50", "399.50", "370.00", "0.00", "29.50"},
          allGrand}},
        // A line per treatment: invoice 00001 sits under both, and the grand totals of the
        // treatments' shares come to the invoices' own figures, each invoice counted once.
        {17,
         {"00001", "00003", "00001", "00002"},
         {{"Total ECG: 2 records", "450.00", "435.00", "525.00", "355.00", "200.00", "-30.00"},
          {"Total Filling: 2 records", "199.50", "189.50", "324.50", "65.00", "200.00", "59.50"},
          {"Grand Total: 4 records", "649.50", "624.50", "624.50", "395.00", "200.00", "29.50"}}},
        {2, {"00002", "00003"}, {due}},
        {3,
         {"00003", "00002"},
         {{"Total Alan Adams: 1 record", "300.00", "300.00", "330.00", "0.00", "-30.00"},
          {"Total Beth Brown: 1 record", "99.50", "99.50", "40.00", "0.00", "59.50"},
          dueGrand}},
        {4, {"00002", "00003"}, {{"Total None: 2 records", "399.50", "399.50", "370.00", "0.00", "29.50"}, dueGrand}},
        {5,
         {"00003", "00002"},
         {{"Total ECG: 1 record", "300.00", "300.00", "300.00", "330.00", "0.00", "-30.00"},
          {"Total Filling: 1 record", "99.50", "99.50", "99.50", "40.00", "0.00", "59.50"},
          {"Grand Total: 2 records", "399.50", "399.50", "399.50", "370.00", "0.00", "29.50"}}},
    };
    // SCOPED_TRACE tags each failure with the report number. Every report is checked for its
    // invoice order, its total lines and the period caption.
    for (const TotalsCase& c : cases) {
        SCOPED_TRACE(c.report);
        EXPECT_EQ(InvoiceNumbers(c.report, March()), c.invoices);
        const QString text = RenderReportText(c.report, March());
        EXPECT_EQ(TotalLines(text), c.totals) << text.toStdString();
        EXPECT_TRUE(text.contains(QLatin1String("From Mar 01, 2024 to Mar 31, 2024")));
    }
}

TEST_P(InvoiceReportsTest, ARowShowsTheWholeInvoiceBesideTheTreatmentsShare)
{
    const std::vector<ReportRow> byTreatment = ReadReportRows(LoadReport(17, March()));
    // Columns: number, date, patient, doctor, insurance, mode, status, fees, discount %,
    // net fee, invoice net, paid, ins paid, balance. The first row is 00001's ECG line.
    const std::vector<QVariant>& ecgOfFirst = byTreatment.at(0).values;
    EXPECT_EQ(ecgOfFirst.at(0).toString(), "00001");
    EXPECT_EQ(ecgOfFirst.at(6).toString(), "Paid");
    const std::vector<qint64> amounts = {15000, 13500, 22500, 2500, 20000, 0};
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        // Maps the six amounts to columns 7, 9, 10, 11, 12 and 13, skipping the discount % at 8.
        // Values are raw cents, so 13500 is the ECG line's 150.00 less 10 %.
        const std::size_t column = i < 2 ? 7 + 2 * i : 8 + i;
        EXPECT_EQ(ecgOfFirst.at(column).toLongLong(), amounts[i]) << "column " << column;
    }

    // In the CSV the date is quoted because it contains a comma, amounts carry two decimals and
    // the discount is a plain 0.
    const QString csv = ReportCsv(LoadReport(2, March()));
    EXPECT_TRUE(csv.contains(QLatin1String("00003,\"Mar 10, 2024\",Mary Dunn,Alan Adams,None,Card,Advance Paid,"
                                           "300.00,0,300.00,330.00,0.00,-30.00")))
        << csv.toStdString();
}

TEST_P(InvoiceReportsTest, AnInvoiceOfTwoLinesOfOneTreatmentCountsOnceInItsGroup)
{
    // Invoice 00005 holds two ECG lines, 100.00 and 50.00, with 60.00 paid. The group counts two
    // records, but its figures count the invoice once, 150.00 rather than 300.00, leaving 90.00
    // due.
    const qint64 invoice = AddInvoice({"00005", "2024-05-06", f_.mary, f_.adams, 1, 1, 2});
    AddInvoiceLine(invoice, f_.ecg, 1, 10000);
    AddInvoiceLine(invoice, f_.ecg, 1, 5000);
    AddPayment(invoice, 6000);
    const QDate day(2024, 5, 6);
    const ReportParameters may{QStringLiteral("{invoices.inv_date}=") + FormulaDate(day), FormulaDateText(day),
                               FormulaDateText(day)};
    const QStringList once = {"150.00", "150.00", "150.00", "60.00", "0.00", "90.00"};
    for (const int report : {17, 5}) {
        SCOPED_TRACE(report);
        const QString text = RenderReportText(report, may);
        EXPECT_EQ(TotalLines(text), (QList<QStringList>{QStringList{"Total ECG: 2 records"} + once,
                                                        QStringList{"Grand Total: 2 records"} + once}))
            << text.toStdString();
    }
}

struct SearchCase {
    const char* what;
    QString search;  ///< what the search adds to the period
    QStringList invoices;
};

TEST_P(InvoiceReportsTest, SelectsWhatTheInvoiceSearchSelects)
{
    // Builds the search by patient text: full name, mobile or insurance number containing the
    // typed text. It is parenthesised so its ors stay within the " and " that joins it to the
    // period.
    const auto patient = [](const QString& typed) {
        const QString like = QStringLiteral(" like ") + FormulaContains(typed);
        return QStringLiteral(" and ({patient_details.patient_firstname}+' '+{patient_details.patient_lastname}") +
               like + QStringLiteral(" or {patient_details.patient_mobileno}") + like +
               QStringLiteral(" or {patient_details.patient_insurance_no}") + like + u')';
    };
    const auto code = [](const char* field, qint64 value) {
        return QStringLiteral(" and {%1}=%2").arg(QLatin1String(field)).arg(value);
    };
    const SearchCase cases[] = {
        {"name", patient(QStringLiteral("Mary D")), {"00002", "00003"}},
        {"mobile", patient(QStringLiteral("0501")), {"00001"}},
        {"insurance number", patient(QStringLiteral("INS-7")), {"00001"}},
        {"doctor", code("invoices.inv_doctorid", f_.adams), {"00001", "00003"}},
        {"treatment", code("inv_treatments.inv_treatid", f_.filling), {"00001", "00002"}},
        {"insurer", code("invoices.inv_insid", f_.mediCare), {"00001"}},
        {"payment mode", code("invoices.inv_modeid", 2), {"00003"}},
        {"status", code("invoices.inv_status", 4), {"00003"}},
        {"doctor and treatment",
         code("invoices.inv_doctorid", f_.adams) + code("inv_treatments.inv_treatid", f_.filling),
         {"00001"}},
    };
    // Reports 14 and 16 must select the same invoices, in the same order, for every search.
    for (const SearchCase& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(InvoiceNumbers(14, March(c.search)), c.invoices);
        EXPECT_EQ(InvoiceNumbers(16, March(c.search)), c.invoices);
    }
    // By treatment the search's treatment keeps that treatment's lines only.
    EXPECT_EQ(InvoiceNumbers(17, March(code("inv_treatments.inv_treatid", f_.filling))),
              (QStringList{"00001", "00002"}));
    EXPECT_EQ(InvoiceNumbers(5, March(code("inv_treatments.inv_treatid", f_.ecg))), QStringList{"00003"});
}

TEST_P(InvoiceReportsTest, AConditionOnTheLinesOfAListOfInvoicesHoldsWhenAnyLineMeetsIt)
{
    // Without a period, all four invoices are candidates. The not case leaves out 00001 although
    // its ECG line is not Filling, so the not applies to whether any line matches. 00001's Filling
    // quantity 2 makes qty + qty = 4, and status 3 adds 00004.
    const struct {
        QString formula;
        QStringList invoices;
    } cases[] = {
        {QStringLiteral("not {inv_treatments.inv_treatid}=%1").arg(f_.filling), {"00003", "00004"}},
        {QStringLiteral("{inv_treatments.inv_qty} > 1"), {"00001"}},
        {QStringLiteral("{inv_treatments.inv_price} = 99.50"), {"00002"}},
        {QStringLiteral("{inv_treatments.inv_qty} + {inv_treatments.inv_qty} = 4 or {invoices.inv_status} = 3"),
         {"00001", "00004"}},
    };
    // The formula is the only parameter given, with no period texts.
    for (const auto& c : cases)
        EXPECT_EQ(InvoiceNumbers(14, {c.formula}), c.invoices) << c.formula.toStdString();
}

TEST_P(InvoiceReportsTest, TheRemindersPrintTheListedInvoicesWithoutAPeriod)
{
    // The listed ids alone select 00002 and 00004, April included, and the print shows no From
    // caption. Totals are 99.50 + 100.00 = 199.50 in fees and 59.50 + 100.00 = 159.50 in balance.
    const ReportParameters listed{QStringLiteral("{invoices.inv_id} in [%1,%2]").arg(f_.invoice2).arg(f_.invoice4)};
    EXPECT_EQ(InvoiceNumbers(2, listed), (QStringList{"00002", "00004"}));
    const QString text = RenderReportText(2, listed);
    EXPECT_TRUE(text.contains(QLatin1String("BALANCES LIST")));
    EXPECT_FALSE(text.contains(QLatin1String("From"))) << text.toStdString();
    EXPECT_EQ(TotalLines(text),
              (QList<QStringList>{{"Total: 2 records", "199.50", "199.50", "40.00", "0.00", "159.50"}}));
}

}  // namespace
}  // namespace tovra::test
