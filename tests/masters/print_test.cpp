#include "screen_test.h"

#include "app/globals.h"
#include "data/db_connection.h"
#include "reports/report_request.h"

#include <functional>

namespace tovra::test {
namespace {

class PrintTest;

/// A screen's Print button: what the user sets up before pressing it, and which rows the
/// report must then show and leave out.
struct PrintCase {
    const char* name;
    const char* screen;
    const char* printButton;
    int report;
    std::function<void(PrintTest&)> search;
    QStringList shown;
    QStringList left;
};

class PrintTest : public ScreenTest, public ::testing::WithParamInterface<PrintCase> {
public:
    // The search fields are set up from the table of cases.
    using ScreenTest::Pick;
    using ScreenTest::Type;

protected:
    void SetUp() override
    {
        ScreenTest::SetUp();
        const qint64 dentistry = AddSpeciality(QStringLiteral("Dentistry"));
        const qint64 surgery = AddSpeciality(QStringLiteral("Surgery"));
        const qint64 crown = AddTreatment(QStringLiteral("Crown"), dentistry, 9000);
        AddTreatment(QStringLiteral("Filling"), dentistry, 3000);
        AddTreatment(QStringLiteral("Crown lengthening"), surgery, 20000);
        AddPrice(crown, AddCompany(QStringLiteral("Acme Health")), 8000);
        AddPrice(crown, AddCompany(QStringLiteral("Bupa Care")), 8100);
        AddEmployee(QStringLiteral("Annabel"), QStringLiteral("O'Hara"), 1, dentistry, 1);
        AddEmployee(QStringLiteral("Bobby"), QStringLiteral("Ray"), 1, surgery, 2);
        const qint64 staff = AddCategory(QStringLiteral("Staff costs"), 0);
        AddCategory(QStringLiteral("Salaries"), staff);
        DbConnection::exec(QStringLiteral("insert into diseases(disease_name) values('Asthma')"));
    }
};

TEST_P(PrintTest, PrintOpensTheReportOnTheSearchedRows)
{
    Open(QLatin1String(GetParam().screen));
    if (GetParam().search)
        GetParam().search(*this);
    Click(QLatin1String(GetParam().printButton));

    EXPECT_EQ(Report.ReportNumber, GetParam().report);
    const QString printed = PrintedLines().join(u'\n');
    for (const QString& row : GetParam().shown)
        EXPECT_TRUE(printed.contains(row)) << row.toStdString() << " missing from\n" << printed.toStdString();
    for (const QString& row : GetParam().left)
        EXPECT_FALSE(printed.contains(row)) << row.toStdString() << " printed in\n" << printed.toStdString();
}

INSTANTIATE_TEST_SUITE_P(
    Screens, PrintTest,
    ::testing::Values(
        PrintCase{"Specialities", "frm_Departments", "cmd_print", 6, {},
                  {QStringLiteral("Dentistry"), QStringLiteral("Surgery")}, {}},
        PrintCase{"Diseases", "frm_Diseases", "cmd_print", 7, {}, {QStringLiteral("Asthma")}, {}},
        PrintCase{"DoctorsByName", "frm_employees", "cmd_print", 8,
                  [](PrintTest& t) {
                      t.Type(QStringLiteral("txt_s_EmployeeName"), QStringLiteral("bel o'h"));
                  },
                  {QStringLiteral("O'Hara")}, {QStringLiteral("Bobby")}},
        PrintCase{"DoctorsBySpeciality", "frm_employees", "cmd_print", 8,
                  [](PrintTest& t) {
                      t.Pick(QStringLiteral("cmb_s_Designation"), QStringLiteral("Doctor"));
                      t.Pick(QStringLiteral("cmb_s_Speciality"), QStringLiteral("Surgery"));
                  },
                  {QStringLiteral("Bobby")}, {QStringLiteral("Annabel"), QStringLiteral("System")}},
        PrintCase{"ExpenseCategories", "frm_expense_category", "cmd_print", 9, {},
                  {QStringLiteral("Staff costs"), QStringLiteral("Salaries")}, {}},
        PrintCase{"InsurancePricesOfACompany", "frm_Insprice", "cmdprint", 11,
                  [](PrintTest& t) {
                      t.Pick(QStringLiteral("cmbSrchSpeciality"), QStringLiteral("Dentistry"));
                      t.Pick(QStringLiteral("cmbSrchTreatment"), QStringLiteral("Crown"));
                      t.Pick(QStringLiteral("cmbSrchInsurance"), QStringLiteral("Bupa Care"));
                  },
                  {QStringLiteral("Bupa Care")}, {QStringLiteral("Acme Health")}},
        PrintCase{"Insurances", "frm_insurance", "cmd_print", 12, {},
                  {QStringLiteral("Acme Health"), QStringLiteral("Bupa Care")}, {}},
        PrintCase{"TreatmentsBySpecialityAndName", "frm_treatments", "cmd_print", 27,
                  [](PrintTest& t) {
                      t.Pick(QStringLiteral("s_treat_catId"), QStringLiteral("Dentistry"));
                      t.Type(QStringLiteral("s_txt_searchString"), QStringLiteral("crow"));
                  },
                  {QStringLiteral("Crown")}, {QStringLiteral("Filling"), QStringLiteral("lengthening")}}),
    [](const auto& info) { return std::string(info.param.name); });

struct Refusal {
    const char* screen;
    const char* printButton;
};

class PrintRefusalTest : public ScreenTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(PrintRefusalTest, WithoutTheReportsRightNothingIsPrinted)
{
    LogInAs(QStringLiteral("1111110111"));
    Report.ReportNumber = 0;
    Open(QLatin1String(GetParam().screen));
    Click(QLatin1String(GetParam().printButton));
    EXPECT_EQ(prompts().lastMessage(), QStringLiteral("You are not authorised to print the reports"));
    EXPECT_EQ(Report.ReportNumber, 0);
}

INSTANTIATE_TEST_SUITE_P(Screens, PrintRefusalTest,
                         ::testing::Values(Refusal{"frm_Departments", "cmd_print"}, Refusal{"frm_Diseases", "cmd_print"},
                                           Refusal{"frm_employees", "cmd_print"}, Refusal{"frm_treatments", "cmd_print"},
                                           Refusal{"frm_insurance", "cmd_print"},
                                           Refusal{"frm_expense_category", "cmd_print"}),
                         [](const auto& info) { return std::string(info.param.screen); });

}  // namespace
}  // namespace tovra::test
