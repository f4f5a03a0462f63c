/*
 * Drives the search on the patient registration screen on both database engines, covering the list
 * grid, the name drop-down, the print buttons, the e-mail button and the formula built from a
 * PatientSearch. SetUp adds three active patients, one inactive and one whose doctor id 99 was
 * never added. It then opens the screen, so each test starts with the grid already filled.
 * ListedFileNumbers and DropDownNames read the grid and the drop-down by column title, and
 * ClickDropDownRow clicks a drop-down cell with the mouse. Most print tests only check the report
 * number left in the global Report request.
 */
#include "patient_screen_fixture.h"
#include "support/engines.h"

#include "app/globals.h"
#include "data/db_connection.h"
#include "patients/patient_search.h"
#include "reports/formula_text.h"
#include "reports/report_request.h"
#include "ui/list_grid.h"
#include "ui/patient_picker.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QRadioButton>
#include <QTest>

using namespace tovra;
using namespace tovra::test;

namespace {

// OnBothEngines makes the fixture parameterised, so every test here is a TEST_P run once per SQL
// engine.
class SearchTest : public OnBothEngines<PatientScreenTest> {
protected:
    void SetUp() override
    {
        PatientScreenTest::SetUp();
        const qint64 mary = AddPatient("Mary", "O'Brien", "00003", "0555 100", kDoctorBaker, kInsurer, 2);
        DbConnection::exec("update patient_details set patient_insurance_no = 'AH-9' where patientid = ?", {mary});
        AddPatient("John", "Smith", "00001", "0555 200", kDoctorDiaz, 1, 1);
        AddPatient("Ann", "Mary-Lou", "00002", "0777 300", kDoctorBaker, 1, 2);
        // This patient is inactive and "Orphan Mary" points at a missing doctor. Neither is ever
        // listed in the grid, though the drop-down offers both.
        AddPatient("Sleeping", "Marya", "00004", "0999", kDoctorBaker, 1, 2, 0);  // not active
        AddPatient("Orphan", "Mary", "00005", "0998", 99);                       // doctor deleted
        // The screen is opened after the rows are written, so its first listing already holds
        // them.
        OpenScreen();
    }

    QStringList ListedFileNumbers() const
    {
        auto* grid = Control<ListGrid>("grd_Patient");
        QStringList numbers;
        // Values are read by column title, so the tests do not depend on the grid's column order.
        for (int row = 0; row < grid->recordCount(); ++row)
            numbers << grid->value(row, "File #").toString();
        return numbers;
    }

    QStringList DropDownNames() const
    {
        auto* dropDown = Control<PatientPicker>("grd_s_Patient");
        QStringList names;
        for (int row = 0; row < dropDown->recordCount(); ++row)
            names << dropDown->value(row, "Name").toString();
        return names;
    }

    void ClickDropDownRow(int row) const
    {
        auto* dropDown = Control<PatientPicker>("grd_s_Patient");
        // The click lands on the centre of the row's cell in column 2 and goes through the
        // viewport. This sends the pick through the picker's own mouse handling.
        const QModelIndex cell = dropDown->model()->index(row, 2);
        QTest::mouseClick(dropDown->viewport(), Qt::LeftButton, {}, dropDown->visualRect(cell).center());
    }
};
TOVRA_ON_BOTH_ENGINES(SearchTest);

TEST_P(SearchTest, ListsActivePatientsHighestFileNumberFirst)
{
    EXPECT_EQ(ListedFileNumbers(), (QStringList{"00003", "00002", "00001"}));
    // Column 3 of the grid is titled "Patient Name".
    EXPECT_EQ(Control<ListGrid>("grd_Patient")->model()->headerData(3, Qt::Horizontal), "Patient Name");
}

// As text, "99999" sorts above "100000" in descending order. As numbers, 100000 comes first, which
// is what the expected list requires.
TEST_P(SearchTest, ListSortsFileNumbersAsNumbers)
{
    AddPatient("Nine", "Nines", "99999", "0571", kDoctorBaker);
    AddPatient("Past", "Them", "100000", "0572", kDoctorBaker);
    // Patients added after the screen opened appear only once Search runs again.
    Click("cmd_search");
    EXPECT_EQ(ListedFileNumbers(), (QStringList{"100000", "99999", "00003", "00002", "00001"}));
}

TEST_P(SearchTest, SearchCombinesTextDoctorInsuranceAndSex)
{
    struct Case {
        QString text;
        QString doctor;
        QString insurance;
        QString sex;
        QStringList listed;
    };
    // "0555" finds the mobiles of Mary and John. "0001" finds only file 00001. "%" finds nothing,
    // so a percent sign is matched as a literal character and not as a wildcard. The last case
    // combines every field and narrows the list to Ann Mary-Lou.
    const Case cases[] = {
        {"mary", "All", "All", "optAll", {"00003", "00002"}},  // first or last name, any case
        {"o'b", "All", "All", "optAll", {"00003"}},
        {"0555", "All", "All", "optAll", {"00003", "00001"}},
        {"0001", "All", "All", "optAll", {"00001"}},
        {"%", "All", "All", "optAll", {}},
        {"", "Anna Baker", "All", "optAll", {"00003", "00002"}},
        {"", "All", "Allied Health", "optAll", {"00003"}},
        {"", "All", "All", "optMale", {"00001"}},
        {"mary", "Anna Baker", "None", "optFemale", {"00002"}},
    };
    // Every case sets all four fields, so no filter carries over from the case before.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.toStdString() + " " + c.doctor.toStdString() + " " + c.sex.toStdString());
        Type("txt_s_Patient", c.text);
        Pick("cmb_s_Doctor", c.doctor);
        Pick("cmb_s_Insurance", c.insurance);
        // The sex is chosen by checking the radio button with the case's object name.
        Control<QRadioButton>(c.sex)->setChecked(true);
        Click("cmd_search");
        EXPECT_EQ(ListedFileNumbers(), c.listed);
    }
}

TEST_P(SearchTest, DropDownPicksAndLoadsAPatient)
{
    auto* box = Control<QLineEdit>("txt_s_Patient");
    auto* dropDown = Control<PatientPicker>("grd_s_Patient");
    box->setFocus();
    // Typing "MAR" in capitals checks that the drop-down ignores case.
    QTest::keyClicks(box, "MAR");
    ASSERT_TRUE(dropDown->isVisible());
    // Every patient whatever the status, full name in name order.
    EXPECT_EQ(DropDownNames(), (QStringList{"Ann Mary-Lou", "Mary O'Brien", "Orphan Mary", "Sleeping Marya"}));

    // Row 1 is "Mary O'Brien" in the order checked above. Picking her narrows the grid to her
    // file, loads her into the form and enables Modify.
    ClickDropDownRow(1);
    EXPECT_FALSE(dropDown->isVisible());
    EXPECT_EQ(box->text(), "Mary O'Brien");
    EXPECT_EQ(ListedFileNumbers(), QStringList{"00003"});
    EXPECT_EQ(Control<QLineEdit>("txt_FirstName")->text(), "Mary");
    EXPECT_TRUE(Control<QPushButton>("cmd_Modify")->isEnabled());

    // A key pressed in the box forgets the pick: Search goes by the text again.
    QTest::keyClick(box, Qt::Key_End);
    // The text becomes "Mary O'Brien x". No patient matches it, so the grid empties.
    QTest::keyClicks(box, " x");
    Click("cmd_search");
    EXPECT_EQ(ListedFileNumbers(), QStringList{});
    QTest::keyClick(box, Qt::Key_Escape);
    EXPECT_FALSE(dropDown->isVisible());
    // Typing "mary" after Escape searches by name and first name again.
    Type("txt_s_Patient", "mary");
    Click("cmd_search");
    EXPECT_EQ(ListedFileNumbers(), (QStringList{"00003", "00002"}));
}

// A pick is dropped both by Add and by a text change that comes without a key press.
TEST_P(SearchTest, APickIsForgottenOnAddAndOnAPaste)
{
    auto* box = Control<QLineEdit>("txt_s_Patient");
    const auto pickMaryOBrien = [&] {
        box->setFocus();
        QTest::keyClicks(box, "MAR");
        ClickDropDownRow(1);
        ASSERT_EQ(ListedFileNumbers(), QStringList{"00003"});
    };

    pickMaryOBrien();
    // After Add, Search lists every active patient, not just the patient picked before.
    Click("cmb_Add");
    Click("cmd_search");
    EXPECT_EQ(ListedFileNumbers(), (QStringList{"00003", "00002", "00001"}));

    pickMaryOBrien();
    box->selectAll();
    box->insert("mary");  // as a paste does, without a key press
    Click("cmd_search");
    // Because the pick was forgotten, "mary" matches both names again.
    EXPECT_EQ(ListedFileNumbers(), (QStringList{"00003", "00002"}));
}

// The typed text may include the space between the first and last name ("án ó BRI", "ΔΥΣΣΕΎΣ ΛΑ"),
// so the match runs over the whole name, with accents kept and case folded.
TEST_P(SearchTest, SearchesIgnoreCaseInEveryAlphabet)
{
    AddPatient("Seán", "Ó Briain", "00006", "0555 400", kDoctorBaker);
    AddPatient("Ὀδυσσεύς", "Λαέρτιος", "00007", "0555 500", kDoctorBaker);
    const struct {
        QString typed;
        QString name;
        QString fileNumber;
    } cases[] = {
        {"SEÁN", "Seán Ó Briain", "00006"},
        {"án ó BRI", "Seán Ó Briain", "00006"},
        {"ΔΥΣΣΕΎΣ ΛΑ", "Ὀδυσσεύς Λαέρτιος", "00007"},  // the final sigma folds too
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        Type("txt_s_Patient", c.typed);
        // The same text has to single out the patient both in the drop-down and in the grid
        // search.
        EXPECT_EQ(DropDownNames(), QStringList{c.name});
        Click("cmd_search");
        EXPECT_EQ(ListedFileNumbers(), QStringList{c.fileNumber});
    }
}

// The only match for "sleep" is the inactive patient, who is not in the grid. Picking her resets
// the form instead of loading her.
TEST_P(SearchTest, PickingAPatientWhoIsNotListedResetsTheScreen)
{
    auto* box = Control<QLineEdit>("txt_s_Patient");
    box->setFocus();
    QTest::keyClicks(box, "sleep");
    ClickDropDownRow(0);
    EXPECT_EQ(box->text(), "");  // the reset empties the search field
    EXPECT_EQ(Control<QLineEdit>("txt_FirstName")->text(), "");
    EXPECT_FALSE(Control<QPushButton>("cmd_Modify")->isEnabled());
}

TEST_P(SearchTest, PrintListOpensTheReportOfTheGrouping)
{
    ASSERT_FALSE(QApplication::topLevelWidgets().isEmpty());
    // Each caption of the grouping box maps to one list report. These are the report numbers the
    // reports test renders.
    const QList<QPair<QString, int>> groupings = {{"None", 20}, {"Doctor", 22}, {"Insurance", 24},
                                                  {"Nationality", 25}, {"Disease", 21},
                                                  {"Employer", 23}, {"Referral", 28}};
    for (const auto& [caption, report] : groupings) {
        Pick("cmb_GroupBy", caption);
        Click("cmd_Report");
        EXPECT_EQ(Report.ReportNumber, report) << caption.toStdString();
    }
}

// Under these rights both print buttons show the same refusal.
TEST_P(SearchTest, PrintingNeedsTheReportsRight)
{
    LogInAs("1111110111");
    // ReportNumber is reset to 0 so that the last check shows neither click set a report.
    Report.ReportNumber = 0;
    ClickRow("grd_Patient", 0);
    Click("cmd_Report");
    EXPECT_EQ(prompts().lastMessage(), "You are not authorised to open this module");
    // The prompts are cleared so that the next message can only come from cmd_View.
    prompts().clear();
    Click("cmd_View");
    EXPECT_EQ(prompts().lastMessage(), "You are not authorised to open this module");
    EXPECT_EQ(Report.ReportNumber, 0);
}

// A row must be selected first, because Print Patient prints the selected patient's file (report
// 18).
TEST_P(SearchTest, PrintPatientOpensThePatientFile)
{
    ClickRow("grd_Patient", 0);
    Click("cmd_View");
    EXPECT_EQ(Report.ReportNumber, 18);
}

// The viewer window stays open between prints. The second print has to replace its content, which
// is checked through the CSV export.
TEST_P(SearchTest, PrintPatientWhileTheViewerIsOpenShowsTheNewPatient)
{
    const QString path = QDir(home()).filePath("file.csv");
    // The lambda finds the visible frm_Report window, queues the export path as the answer to the
    // prompt, clicks export and reads the file. It returns an empty string if there is no viewer
    // or the file cannot be read.
    const auto printedFile = [&](int row) {
        ClickRow("grd_Patient", row);
        Click("cmd_View");
        QWidget* viewer = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == "frm_Report" && window->isVisible())
                viewer = window;
        }
        EXPECT_NE(viewer, nullptr);
        if (!viewer)
            return QString();
        // The answer is queued before the click because the export asks for its path during the
        // click.
        prompts().answerPath(path);
        test::Child<QPushButton>(viewer, "cmd_export_csv")->click();
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    // The first word of "Patient Name" is taken as the first name, which holds while the seeded
    // first names have no spaces.
    const QString first = Control<ListGrid>("grd_Patient")->value(0, "Patient Name").toString().split(' ').first();
    const QString second = Control<ListGrid>("grd_Patient")->value(1, "Patient Name").toString().split(' ').first();
    EXPECT_TRUE(printedFile(0).contains("First Name," + first));
    const QString again = printedFile(1);
    EXPECT_TRUE(again.contains("First Name," + second)) << again.toStdString();
    // Both exports write the same path, so this shows the second export no longer holds the first
    // patient.
    EXPECT_FALSE(again.contains("First Name," + first));
}

TEST_P(SearchTest, ListFormulaFollowsTheSearchFields)
{
    struct Case {
        PatientSearch search;
        QString formula;
    };
    // Active patients only, as the list shows them.
    const QString active = "{patient_details.patient_status}=1";
    // A nonzero patientId replaces every other field, so its text is ignored. A doctor or
    // insurance of 0 adds no term. The text is lowercased, its quote doubled and wrapped in *
    // wildcards, so "O'B" becomes '*o''b*'. Each extra term is put in parentheses and joined with
    // "and".
    const Case cases[] = {
        {{}, active},
        {{.patientId = 7, .text = "ignored", .doctor = 0, .insurance = 0, .sex = PatientSearch::AnySex},
         "(" + active + ") and ({patient_details.patientid}=7)"},
        {{.patientId = 0, .text = "", .doctor = 3, .insurance = 0, .sex = PatientSearch::AnySex},
         "(" + active + ") and ({patient_details.patient_doctor}=3)"},
        {{.patientId = 0, .text = "", .doctor = 3, .insurance = 2, .sex = PatientSearch::Female},
         "(" + active + ") and ({patient_details.patient_doctor}=3) and ({patient_details.patient_insurance}=2) "
         "and ({patient_details.patient_sex}=2)"},
        {{.patientId = 0, .text = "O'B", .doctor = 2, .insurance = 0, .sex = PatientSearch::AnySex},
         // The name, mobile and file number are sought in their folded search text.
         "(" + active + ") and ({patient_details.patient_search} like '*o''b*') and "
         "({patient_details.patient_doctor}=2)"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SelectionFormula(PatientListCriteria(c.search)), c.formula);
}

TEST_P(SearchTest, EmailOpensTheMailProgramForAValidAddress)
{
    ClickRow("grd_Patient", 0);
    Type("txt_Email", "mary@example.org");
    Click("cmd_Email");
    // This address carries a query part. The test expects it to be opened as a mailto URL with an
    // empty query.
    Type("txt_Email", "x@y.z?attach=/etc/passwd");
    Click("cmd_Email");
    ASSERT_EQ(platform().openedUrls.size(), 2);
    EXPECT_EQ(platform().openedUrls[0].toString(), "mailto:mary@example.org");
    EXPECT_EQ(platform().openedUrls[1].scheme(), "mailto");
    EXPECT_EQ(platform().openedUrls[1].query(), "");  // no headers smuggled in

    // Text that is not an address disables the button.
    Type("txt_Email", "not an address");
    EXPECT_FALSE(Control<QPushButton>("cmd_Email")->isEnabled());
}

}  // namespace
