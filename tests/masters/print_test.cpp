/*
 * Checks, for each master screen, that its Print button chooses the expected report number and
 * that the report viewer shows exactly the rows the screen currently lists. Each PrintCase names a
 * screen, its print button, an optional search step and the CSV rows expected. SetUp seeds one
 * shared set of specialities, treatments, insurance prices, employees, expense categories and a
 * disease before every case. A second suite logs in with a restricted rights string and checks
 * that each listed screen refuses to print and leaves the report number untouched.
 */
#include "support/screen_test.h"

#include "app/globals.h"
#include "reports/report_request.h"

#include <functional>

namespace tovra::test {
namespace {

// Declared ahead because PrintCase stores a callback that takes a PrintTest.
class PrintTest;

/// A screen's Print button: what the user sets up before pressing it, and the report's
/// rows as exported, header first: exactly these rows, each value on its row.
struct PrintCase {
    const char* name;
    const char* screen;
    const char* printButton;
    int report;
    // Optional: an empty function means the screen is printed as it opens, and the test calls it
    // only when it is set.
    std::function<void(PrintTest&)> search;
    QStringList printed;
};

// The using-declarations make the protected ScreenTest helpers public, because the search lambdas
// in the case table are not members and reach them through a PrintTest reference.
class PrintTest : public ScreenTest, public ::testing::WithParamInterface<PrintCase> {
public:
    // The search fields are set up from the table of cases.
    using ScreenTest::Click;
    using ScreenTest::Pick;
    using ScreenTest::Type;

protected:
    // Prices are in cents: the 9000 crown prints as 90.00 and its 8100 Bupa Care price as 81.00.
    // The last AddEmployee argument, 1 or 2, comes back as the App. Order column.
    void SetUp() override
    {
        ScreenTest::SetUp();
        const qint64 dentistry = AddSpeciality(QStringLiteral("Dentistry"));
        const qint64 surgery = AddSpeciality(QStringLiteral("Surgery"));
        const qint64 crown = AddTreatment(QStringLiteral("Crown"), dentistry, 9000);
        AddTreatment(QStringLiteral("Filling"), dentistry, 3000);
        AddTreatment(QStringLiteral("Crown lengthening"), surgery, 20000);
        AddInsurancePrice(crown, AddInsurance(QStringLiteral("Acme Health")), 8000);
        AddInsurancePrice(crown, AddInsurance(QStringLiteral("Bupa Care")), 8100);
        AddEmployee(QStringLiteral("Annabel"), QStringLiteral("O'Hara"), 1, dentistry, 1);
        AddEmployee(QStringLiteral("Bobby"), QStringLiteral("Ray"), 1, surgery, 2);
        // Staff costs sits at the top level (parent 0) and prints as ROOT LEVEL; Salaries hangs
        // under it.
        const qint64 staff = AddExpenseCategory(QStringLiteral("Staff costs"), 0);
        AddExpenseCategory(QStringLiteral("Salaries"), staff);
        AddDisease(QStringLiteral("Asthma"));
    }
};

TEST_P(PrintTest, PrintOpensTheReportOnTheSearchedRows)
{
    Open(QLatin1String(GetParam().screen));
    if (GetParam().search)
        GetParam().search(*this);
    Click(QLatin1String(GetParam().printButton));

    // Print must have put the case's report number into the global Report.
    EXPECT_EQ(Report.ReportNumber, GetParam().report);
    // PrintedLines exports the open viewer to CSV, so this compares the header and every row, in
    // order. A value that holds a comma comes back quoted.
    EXPECT_EQ(PrintedLines(), GetParam().printed);
}

// Each test is named after the case's name field, so names must stay unique and use only letters,
// digits and underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(
    Screens, PrintTest,
    ::testing::Values(
        PrintCase{"Specialities", "frm_Departments", "cmd_print", 6, {}, {"Speciality", "Dentistry", "Surgery"}},
        PrintCase{"Diseases", "frm_Diseases", "cmd_print", 7, {}, {"Disease Name,Added On", "Asthma,\"Mar 05, 2024\""}},
        PrintCase{"DoctorsByName", "frm_employees", "cmd_print", 8,
                  [](PrintTest& t) {
                      // The text "bel o'h" matches Annabel O'Hara across her first and last names,
                      // whatever the letter case, and does not match Bobby Ray.
                      t.Type(QStringLiteral("txt_s_EmployeeName"), QStringLiteral("bel o'h"));
                      t.Click(QStringLiteral("cmd_Search"));
                  },
                  {"Designation,Title,First Name,Last Name,Speciality,Degree,App. Order",
                   "Doctor,Dr.,Annabel,O'Hara,Dentistry,MD,1"}},
        PrintCase{"DoctorsBySpeciality", "frm_employees", "cmd_print", 8,
                  [](PrintTest& t) {
                      // Both filters narrow the list together: the Doctor designation and the
                      // Surgery speciality leave only Bobby Ray.
                      t.Pick(QStringLiteral("cmb_s_Designation"), QStringLiteral("Doctor"));
                      t.Pick(QStringLiteral("cmb_s_Speciality"), QStringLiteral("Surgery"));
                      t.Click(QStringLiteral("cmd_Search"));
                  },
                  {"Designation,Title,First Name,Last Name,Speciality,Degree,App. Order",
                   "Doctor,Dr.,Bobby,Ray,Surgery,MD,2"}},
        // Fields typed but not searched leave the list, and its print, as they were.
        PrintCase{"DoctorsTypedButNotSearched", "frm_employees", "cmd_print", 8,
                  [](PrintTest& t) {
                      // No search click follows, so the print also holds Bobby Ray and an
                      // administrator row that SetUp did not add.
                      t.Type(QStringLiteral("txt_s_EmployeeName"), QStringLiteral("bel o'h"));
                  },
                  {"Designation,Title,First Name,Last Name,Speciality,Degree,App. Order",
                   "Doctor,Dr.,Annabel,O'Hara,Dentistry,MD,1", "Doctor,Dr.,Bobby,Ray,Surgery,MD,2",
                   "Administrator,Mr.,System,Administrator,None,,Hide"}},
        PrintCase{"ExpenseCategories", "frm_expense_category", "cmd_print", 9, {},
                  {"Category,Parent Category", "Staff costs,ROOT LEVEL", "Salaries,Staff costs"}},
        PrintCase{"InsurancePricesOfACompany", "frm_Insprice", "cmdprint", 11,
                  [](PrintTest& t) {
                      // No search button is clicked on this screen: the three picks alone restrict
                      // the print to the one Bupa Care price.
                      t.Pick(QStringLiteral("cmbSrchSpeciality"), QStringLiteral("Dentistry"));
                      t.Pick(QStringLiteral("cmbSrchTreatment"), QStringLiteral("Crown"));
                      t.Pick(QStringLiteral("cmbSrchInsurance"), QStringLiteral("Bupa Care"));
                  },
                  {"Speciality,Treatment,Insurance Company,Standard Price,Insurance Price",
                   "Dentistry,Crown,Bupa Care,90.00,81.00"}},
        PrintCase{"Insurances", "frm_insurance", "cmd_print", 12, {},
                  {"Company,Phone,Fax,Address,City,Zip,State,Country,Email,Contact,Mobile,Notes",
                   "Acme Health,,,,,,,Afghanistan,,,,", "Bupa Care,,,,,,,Afghanistan,,,,"}},
        PrintCase{"TreatmentsBySpecialityAndName", "frm_treatments", "cmd_print", 27,
                  [](PrintTest& t) {
                      // Again there is no search click: the picked speciality and the typed "crow"
                      // restrict the print to Crown, leaving out Filling and the Surgery treatment
                      // Crown lengthening.
                      t.Pick(QStringLiteral("s_treat_catId"), QStringLiteral("Dentistry"));
                      t.Type(QStringLiteral("s_txt_searchString"), QStringLiteral("crow"));
                  },
                  {"Speciality,Treatment,Price", "Dentistry,Crown,90.00"}}),
    [](const auto& info) { return std::string(info.param.name); });

// One screen and its print button for the refusal suite.
struct Refusal {
    const char* screen;
    const char* printButton;
};

// This fixture seeds no data; only the refusal message and the untouched report number are
// checked.
class PrintRefusalTest : public ScreenTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PrintRefusalTest, WithoutTheReportsRightNothingIsPrinted)
{
    // Logs in with a rights string that, going by the test's name, lacks the right to print
    // reports.
    LogInAs(QStringLiteral("1111110111"));
    // Zeroing the number first means any Print that chose a report would show up as a non-zero
    // value below.
    Report.ReportNumber = 0;
    Open(QLatin1String(GetParam().screen));
    Click(QLatin1String(GetParam().printButton));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("You are not authorised to print the reports"));
    EXPECT_EQ(Report.ReportNumber, 0);
}

// Tests are named after the screen, so each screen may appear only once in the list.
INSTANTIATE_TEST_SUITE_P(Screens, PrintRefusalTest,
                         ::testing::Values(Refusal{"frm_Departments", "cmd_print"}, Refusal{"frm_Diseases", "cmd_print"},
                                           Refusal{"frm_employees", "cmd_print"}, Refusal{"frm_treatments", "cmd_print"},
                                           Refusal{"frm_insurance", "cmd_print"},
                                           Refusal{"frm_expense_category", "cmd_print"}),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
}  // namespace tovra::test
