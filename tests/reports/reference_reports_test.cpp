// The reference-list reports render to PDF with their rows, groups, totals, title and the
// clinic's name.

#include "report_test_support.h"
#include "support/clinic_test.h"
#include "support/engines.h"

#include "reports/report_catalogue.h"

namespace tovra::test {
namespace {

const QString kClinic = QStringLiteral("O'Brien's Family Clinic");

class ReferenceReportsTest : public OnBothEngines<> {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        SetClinicName(kClinic);
        AddSpeciality(2, QStringLiteral("Cardiology"));
        AddSpeciality(3, QStringLiteral("Dentistry"));
        AddDisease(1, QStringLiteral("Asthma"), QStringLiteral("2024-01-15"));
        AddDisease(2, QStringLiteral("Diabetes"), QStringLiteral("2023-12-01"));
        AddEmployee(2, QStringLiteral("Anna"), QStringLiteral("Smith"), 1, 2, 1);
        AddEmployee(3, QStringLiteral("Bob"), QStringLiteral("Jones"), 2, 0, 9);
        AddTreatment(1, QStringLiteral("ECG"), 4500, 2);
        AddTreatment(2, QStringLiteral("Filling"), 1250, 3);
        AddTreatment(3, QStringLiteral("Crown"), 123456, 3);
        AddInsurance(2, QStringLiteral("Acme Health"), 1, QStringLiteral("Gold plan"));
        AddInsurance(3, QStringLiteral("Zenith Care"), 1);
        AddInsurancePrice(1, 2, 4000);
        AddInsurancePrice(3, 3, 100000);
        // A child whose id is lower than its parent's, an orphan and a hidden category.
        AddExpenseCategory(10, QStringLiteral("Utilities"), 0);
        AddExpenseCategory(5, QStringLiteral("Electricity"), 10);
        AddExpenseCategory(11, QStringLiteral("Rent"), 0);
        AddExpenseCategory(12, QStringLiteral("Water"), 10);
        AddExpenseCategory(13, QStringLiteral("Old Stock"), 99);
        AddExpenseCategory(14, QStringLiteral("Removed"), 0, 0);
    }
};
TOVRA_ON_BOTH_ENGINES(ReferenceReportsTest);

struct ReportCase {
    int number;
    QStringList present;
    QStringList absent;
};

TEST_P(ReferenceReportsTest, EachReportPrintsItsRowsTotalsTitleAndClinic)
{
    const ReportCase cases[] = {
        {6, {"SPECIALITIES", "Speciality", "Cardiology", "Dentistry", "Total: 2 records"}, {"None"}},
        {7, {"DISEASES", "Asthma", "Jan 15, 2024", "Diabetes", "Dec 01, 2023", "Total: 2 records"}, {}},
        {8,
         {"DOCTORS & STAFF", "Designation: Doctor", "Anna", "Smith", "Cardiology", "Total Doctor: 1 record",
          "Designation: Nurse", "Bob", "Jones", "Hide", "Designation: Administrator", "System",
          "Grand Total: 3 records"},
         {}},
        {9,
         {"EXPENSE CATEGORIES", "Utilities", "Electricity", "Water", "Rent", "Old Stock", "ROOT LEVEL",
          "Total: 5 records"},
         {"Removed"}},
        {11,
         {"INSURANCE PRICES", "Speciality: Cardiology", "ECG", "Acme Health", "45.00", "40.00",
          "Speciality: Dentistry", "Crown", "Zenith Care", "1,234.56", "1,000.00", "Grand Total: 2 records"},
         {"Filling"}},
        {12, {"INSURANCES", "Acme Health", "Afghanistan", "Gold plan", "Zenith Care", "Total: 2 records"}, {"None"}},
        {27,
         {"TREATMENTS", "Speciality: Cardiology", "ECG", "45.00", "Total Cardiology: 1 record",
          "Speciality: Dentistry", "Crown", "1,234.56", "Filling", "12.50", "Total Dentistry: 2 records",
          "Grand Total: 3 records"},
         {}},
    };
    for (const ReportCase& c : cases) {
        const QString text = RenderReportText(c.number);
        const QStringList always = {kClinic, "Printed on", "Page 1 of 1"};
        for (const QString& expected : c.present + always)
            EXPECT_TRUE(text.contains(expected)) << "report " << c.number << " lacks " << expected.toStdString();
        for (const QString& unexpected : c.absent)
            EXPECT_FALSE(text.contains(unexpected)) << "report " << c.number << " has " << unexpected.toStdString();
    }
}

TEST_P(ReferenceReportsTest, ExpenseCategoriesFormATreeWhateverTheOrderOfIds)
{
    const ReportData report = LoadReport(9, {});
    EXPECT_EQ(ColumnTexts(report, 0), QStringList({"Old Stock", "Rent", "Utilities", "Electricity", "Water"}));
    std::vector<int> indents;
    for (const ReportRow& row : report.rows)
        indents.push_back(row.indent);
    EXPECT_EQ(indents, std::vector<int>({0, 0, 0, 1, 1}));
}

TEST_P(ReferenceReportsTest, ACategoryLoopLosesNoCategory)
{
    AddExpenseCategory(20, QStringLiteral("Loop A"), 21);
    AddExpenseCategory(21, QStringLiteral("Loop B"), 20);
    const QStringList names = ColumnTexts(LoadReport(9, {}), 0);
    EXPECT_EQ(names.size(), 7);
    EXPECT_EQ(names.indexOf("Loop B"), names.indexOf("Loop A") + 1);
}

TEST_P(ReferenceReportsTest, InsurancePricesFollowTheScreensSelection)
{
    const ReportData report =
        LoadReport(11, {QStringLiteral("{departments.deptid}=3 and {treatments.treatid}=3 and "
                                       "{patient_insurances.insid}=3")});
    EXPECT_EQ(ColumnTexts(report, 0), QStringList({"Crown"}));
}

TEST_P(ReferenceReportsTest, LongListsRepeatTheirHeadingsAndGroupOnEveryPage)
{
    for (int i = 0; i < 150; ++i)
        AddTreatment(100 + i, QStringLiteral("Procedure %1").arg(i, 3, 10, QChar(u'0')), 1000 + i, 3);
    const QStringList pages = RenderReportText(27).split(u'\f', Qt::SkipEmptyParts);
    ASSERT_GE(pages.size(), 3);
    const int count = static_cast<int>(pages.size());
    for (int i = 0; i < count; ++i) {
        const QString& page = pages[i];
        EXPECT_TRUE(page.contains(QStringLiteral("Page %1 of %2").arg(i + 1).arg(count))) << i;
        EXPECT_TRUE(page.contains(kClinic)) << i;
        EXPECT_TRUE(page.contains(QStringLiteral("TREATMENTS"))) << i;
        EXPECT_TRUE(page.contains(QStringLiteral("Treatment"))) << i;
        EXPECT_TRUE(page.contains(QStringLiteral("Price"))) << i;
    }
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Speciality: Dentistry (continued)")));
    EXPECT_TRUE(pages.last().contains(QStringLiteral("Grand Total: 153 records")));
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
    ASSERT_EQ(titles.size(), kReportCount);
    EXPECT_EQ(FindCatalogueEntry(0), nullptr);
    EXPECT_EQ(FindCatalogueEntry(kReportCount + 1), nullptr);
    for (int number = 1; number <= kReportCount; ++number) {
        const CatalogueEntry* entry = FindCatalogueEntry(number);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->number, number);
        EXPECT_EQ(entry->title, titles[number - 1]);
        const ReportDefinition* definition = FindReportDefinition(number);
        if (!definition)
            continue;
        for (const ReportSource& source : definition->sources)
            EXPECT_TRUE(entry->tables.contains(source.table, Qt::CaseInsensitive))
                << "report " << number << " reads " << source.table.toStdString();
    }
    for (const int built : {6, 7, 8, 9, 11, 12, 27})
        EXPECT_NE(FindReportDefinition(built), nullptr) << built;
}

}  // namespace
}  // namespace tovra::test
