// The reference-list reports render to PDF with their rows, groups, totals, title and the
// clinic's name.

#include "report_test_support.h"
#include "support/clinic_test.h"
#include "support/engines.h"

#include "data/formats.h"
#include "reports/report_catalogue.h"

namespace tovra::test {
namespace {

// The clinic's name contains apostrophes, and they must reach the printed heading unchanged.
const QString kClinic = QStringLiteral("O'Brien's Family Clinic");

class ReferenceReportsTest : public OnBothEngines<> {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        SetClinicName(kClinic);
        // The second argument is the speciality's id, which AddTreatment's second argument refers
        // to.
        AddSpeciality(QStringLiteral("Cardiology"), 2);
        AddSpeciality(QStringLiteral("Dentistry"), 3);
        AddDisease(QStringLiteral("Asthma"), 1, QStringLiteral("2024-01-15"));
        AddDisease(QStringLiteral("Diabetes"), 2, QStringLiteral("2023-12-01"));
        AddEmployee(QStringLiteral("Anna"), QStringLiteral("Smith"), 1, 2, 1, 2);
        AddEmployee(QStringLiteral("Bob"), QStringLiteral("Jones"), 2, 0, 9, 3);
        // Prices are in cents: 4500 prints as "45.00" and 123456 as "1,234.56".
        AddTreatment(QStringLiteral("ECG"), 2, 4500, 1);
        AddTreatment(QStringLiteral("Filling"), 3, 1250, 2);
        AddTreatment(QStringLiteral("Crown"), 3, 123456, 3);
        AddInsurance(QStringLiteral("Acme Health"), 2, QStringLiteral("Gold plan"));
        AddInsurance(QStringLiteral("Zenith Care"), 3);
        // Treatment 1 (ECG) with insurance 2 (Acme Health) at 40.00, and treatment 3 (Crown) with
        // insurance 3 (Zenith Care) at 1,000.00.
        AddInsurancePrice(1, 2, 4000);
        AddInsurancePrice(3, 3, 100000);
        // A child whose id is lower than its parent's, an orphan and a hidden category.
        AddExpenseCategory(QStringLiteral("Utilities"), 0, 10);
        AddExpenseCategory(QStringLiteral("Electricity"), 10, 5);
        AddExpenseCategory(QStringLiteral("Rent"), 0, 11);
        AddExpenseCategory(QStringLiteral("Water"), 10, 12);
        AddExpenseCategory(QStringLiteral("Old Stock"), 99, 13);
        // The last argument 0 keeps "Removed" out of report 9, which lists five categories.
        AddExpenseCategory(QStringLiteral("Removed"), 0, 14, 0);
    }
};
TOVRA_ON_BOTH_ENGINES(ReferenceReportsTest);

/// Every printed row of a report of one page, the clinic's row aside: title, column
/// headings, rows, totals and the page footer, each row with its cells.
struct ReportCase {
    int number;
    QList<QStringList> rows;
};

TEST_P(ReferenceReportsTest, EachReportPrintsItsRowsTotalsTitleAndClinic)
{
    // Headings too wide for one line continue on a second printed row, as with "Order" and
    // "Price", "Price"; the orphan "Old Stock" has no parent cell, and indented children print
    // their number as a cell of its own.
    const ReportCase cases[] = {
        {6,
         {{"SPECIALITIES"}, {"No Speciality"}, {"1 Cardiology"}, {"2 Dentistry"}, {"Total: 2 records"},
          {"SPECIALITIES", "Page 1 of 1"}}},
        {7,
         {{"DISEASES"}, {"No Disease Name", "Added On"}, {"1 Asthma", "Jan 15, 2024"},
          {"2 Diabetes", "Dec 01, 2023"}, {"Total: 2 records"}, {"DISEASES", "Page 1 of 1"}}},
        {8,
         {{"DOCTORS & STAFF"},
          {"No Title", "First Name", "Last Name", "Speciality", "Degree", "App."},
          {"Order"},
          {"Designation: Doctor"},
          {"1 Dr.", "Anna", "Smith", "Cardiology", "MD", "1"},
          {"Total Doctor: 1 record"},
          {"Designation: Administrator"},
          {"2 Mr.", "System", "Administrator", "None", "Hide"},
          {"Total Administrator: 1 record"},
          {"Designation: Nurse"},
          {"3 Dr.", "Bob", "Jones", "None", "MD", "Hide"},
          {"Total Nurse: 1 record"},
          {"Grand Total: 3 records"},
          {"DOCTORS & STAFF", "Page 1 of 1"}}},
        {9,
         {{"EXPENSE CATEGORIES"},
          {"No Category", "Parent Category"},
          {"1 Old Stock"},
          {"2 Rent", "ROOT LEVEL"},
          {"3 Utilities", "ROOT LEVEL"},
          {"4", "Electricity", "Utilities"},
          {"5", "Water", "Utilities"},
          {"Total: 5 records"},
          {"EXPENSE CATEGORIES", "Page 1 of 1"}}},
        {11,
         {{"INSURANCE PRICES"},
          {"No Treatment", "Insurance Company", "Standard", "Insurance"},
          {"Price", "Price"},
          {"Speciality: Cardiology"},
          {"1 ECG", "Acme Health", "45.00", "40.00"},
          {"Total Cardiology: 1 record"},
          {"Speciality: Dentistry"},
          {"2 Crown", "Zenith Care", "1,234.56", "1,000.00"},
          {"Total Dentistry: 1 record"},
          {"Grand Total: 2 records"},
          {"INSURANCE PRICES", "Page 1 of 1"}}},
        {12,
         {{"INSURANCES"},
          {"No Company", "Phone", "Fax", "Address", "City", "Zip", "State", "Country", "Email", "Contact", "Mobile",
           "Notes"},
          {"1 Acme Health", "Afghanistan", "Gold plan"},
          {"2 Zenith Care", "Afghanistan"},
          {"Total: 2 records"},
          {"INSURANCES", "Page 1 of 1"}}},
        {27,
         {{"TREATMENTS"},
          {"No Treatment", "Price"},
          {"Speciality: Cardiology"},
          {"1 ECG", "45.00"},
          {"Total Cardiology: 1 record"},
          {"Speciality: Dentistry"},
          {"2 Crown", "1,234.56"},
          {"3 Filling", "12.50"},
          {"Total Dentistry: 2 records"},
          {"Grand Total: 3 records"},
          {"TREATMENTS", "Page 1 of 1"}}},
    };
    // Each render starts with the clinic's name and today's date formatted by FormatDate.
    const QStringList clinicRow = {kClinic, "Printed on " + FormatDate(QDate::currentDate())};
    for (const ReportCase& c : cases) {
        SCOPED_TRACE(c.number);
        QList<QStringList> rows = PrintedRows(RenderReportText(c.number));
        ASSERT_FALSE(rows.isEmpty());
        // takeFirst removes the clinic's row, so the rest is compared with the case as listed.
        EXPECT_EQ(rows.takeFirst(), clinicRow);
        EXPECT_EQ(rows, c.rows);
    }
}

TEST_P(ReferenceReportsTest, ExpenseCategoriesFormATreeWhateverTheOrderOfIds)
{
    const ReportData report = LoadReport(9, {});
    EXPECT_EQ(ColumnTexts(report, 0), QStringList({"Old Stock", "Rent", "Utilities", "Electricity", "Water"}));
    std::vector<int> indents;
    for (const ReportRow& row : ReadReportRows(report))
        indents.push_back(row.indent);
    // Electricity (id 5) still comes after and under Utilities (id 10), although its id is lower
    // than its parent's.
    EXPECT_EQ(indents, std::vector<int>({0, 0, 0, 1, 1}));
}

TEST_P(ReferenceReportsTest, ACategoryLoopLosesNoCategory)
{
    // Each of the two names the other as its parent, so neither reaches the root level.
    AddExpenseCategory(QStringLiteral("Loop A"), 21, 20);
    AddExpenseCategory(QStringLiteral("Loop B"), 20, 21);
    const QStringList names = ColumnTexts(LoadReport(9, {}), 0);
    // Seven names: the five visible categories and both categories of the loop, printed next to
    // each other.
    EXPECT_EQ(names.size(), 7);
    EXPECT_EQ(names.indexOf("Loop B"), names.indexOf("Loop A") + 1);
}

TEST_P(ReferenceReportsTest, InsurancePricesFollowTheScreensSelection)
{
    // The selection uses the braced table.field form; its three conditions together leave only
    // Crown, treatment 3 in speciality 3 priced for insurance 3.
    const ReportData report =
        LoadReport(11, {QStringLiteral("{departments.deptid}=3 and {treatments.treatid}=3 and "
                                       "{patient_insurances.insid}=3")});
    EXPECT_EQ(ColumnTexts(report, 0), QStringList({"Crown"}));
}

TEST_P(ReferenceReportsTest, LongListsRepeatTheirHeadingsAndGroupOnEveryPage)
{
    // 150 more treatments in Dentistry, named "Procedure 000" to "Procedure 149" so that they sort
    // in order, with ids from 100 up.
    for (int i = 0; i < 150; ++i)
        AddTreatment(QStringLiteral("Procedure %1").arg(i, 3, 10, QChar(u'0')), 3, 1000 + i, 100 + i);
    // Pages are split at form feeds; SkipEmptyParts drops the empty piece after the last one.
    const QStringList pages = RenderReportText(27).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    const int count = static_cast<int>(pages.size());
    for (int i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        const QList<QStringList> rows = PrintedRows(pages[i]);
        ASSERT_GE(rows.size(), 4);
        EXPECT_EQ(rows[0].first(), kClinic);
        EXPECT_EQ(rows[1], QStringList{"TREATMENTS"});
        EXPECT_EQ(rows[2], QStringList({"No Treatment", "Price"}));
        // Each page's footer holds the title and "Page i of n", where n is the number of pages
        // actually printed.
        EXPECT_EQ(rows.last(), QStringList({"TREATMENTS", QStringLiteral("Page %1 of %2").arg(i + 1).arg(count)}));
    }
    // The second page opens inside the Dentistry group, so its group heading is repeated with
    // "(continued)".
    EXPECT_EQ(PrintedRows(pages[1])[3], QStringList{"Speciality: Dentistry (continued)"});
    const QList<QStringList> lastRows = PrintedRows(pages.last());
    // 153 is the three seeded treatments plus 150; it sits second to last because the footer is
    // last.
    EXPECT_EQ(lastRows[lastRows.size() - 2], QStringList{"Grand Total: 153 records"});
}

TEST(ReportCatalogueTest, NamesEveryReportAndDefinitionsReadOnlyItsTables)
{
    const QStringList titles = {"APPOINTMENTS", "BALANCES LIST", "BALANCECES LIST BY DOCTOR",
                                "BALANCES LIST BY INSURANCE", "BALANCES LIST BY TREATMENT", "SPECIALITIES",
                                "DISEASES", "DOCTORS & STAFF", "EXPENSE CATEGORIES", "EXPENSES",
                                "INSURANCE PRICES", "INSURANCES", "INVOICE", "INVOICES LIST",
                                "INVOICES LIST BY DOCTOR", "INVOICES LIST BY INSURANCE", "INVOICES LIST BY TREATMENT",
                                "PATIENT FILE", "PATIENT MEDICAL RECORD", "PATIENTS", "PATIENTS BY DISEASE",
                                "PATIENTS BY DOCTOR", "PATIENTS BY EMPLOYER", "PATIENTS BY INSURANCE",
                                "PATIENTS BY NATINALITY", "PROFIT & LOSS", "TREATMENTS", "PATIENTS BY REFERENCE"};
    // Titles are in catalogue order, so titles[number - 1] belongs to report `number`.
    ASSERT_EQ(titles.size(), kReportCount);
    // Report numbers run from 1 to kReportCount; 0 and kReportCount + 1 give no entry.
    EXPECT_EQ(FindCatalogueEntry(0), nullptr);
    EXPECT_EQ(FindCatalogueEntry(kReportCount + 1), nullptr);
    for (int number = 1; number <= kReportCount; ++number) {
        const CatalogueEntry* entry = FindCatalogueEntry(number);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->number, number);
        EXPECT_EQ(entry->title, titles[number - 1]);
        const ReportDefinition* definition = FindReportDefinition(number);
        // A report without a definition is only checked for its entry and title; just the seven
        // listed below must have one.
        if (!definition)
            continue;
        // Each table a definition reads must be named among its catalogue entry's tables, ignoring
        // case.
        for (const ReportSource& source : definition->sources)
            EXPECT_TRUE(entry->tables.contains(source.table, Qt::CaseInsensitive))
                << "report " << number << " reads " << source.table.toStdString();
    }
    for (const int built : {6, 7, 8, 9, 11, 12, 27})
        EXPECT_NE(FindReportDefinition(built), nullptr) << built;
}

}  // namespace
}  // namespace tovra::test
