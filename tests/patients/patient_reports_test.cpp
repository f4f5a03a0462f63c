/*
 * Checks the patient list reports and the patient file report against a small clinic. SetUp adds
 * two active patients and one inactive one, gives Mary an employer, referral, title, nationality,
 * birth date and two diseases, and stores a setup row with the clinic name. Render loads a report
 * with a selection formula and writes it as a PDF to a temporary folder. It then reads the rows
 * back from the loaded data, returning one column's cells and, if asked, each row's group label.
 * The tests pass it formulas built by SelectionFormula from PatientListCriteria, or written by
 * hand, and compare names, file numbers and groups.
 */
#include "patient_screen_fixture.h"

#include "data/db_connection.h"
#include "patients/patient_search.h"
#include "reports/formula_text.h"
#include "reports/report_data.h"
#include "reports/report_output.h"

#include <QTemporaryDir>

using namespace tovra;
using namespace tovra::test;

namespace {

class PatientReportsTest : public PatientScreenTest {
protected:
    void SetUp() override
    {
        // The base SetUp runs first so that the doctors, the insurer and the diseases named below
        // by constant id already exist.
        PatientScreenTest::SetUp();
        mary_ = AddPatient("Mary", "O'Brien", "00001", "0555", kDoctorBaker, kInsurer, 2);
        john_ = AddPatient("John", "Smith", "00002", "0666", kDoctorDiaz, 1, 1);
        AddPatient("Gone", "Away", "00003", "0777", kDoctorBaker, 1, 1, 0);  // not active
        // Only Mary gets these details, so John falls in the empty group of the employer,
        // nationality and referral reports (23, 25, 28). Her 29 February birth date checks how the
        // patient file prints a leap day.
        DbConnection::exec("update patient_details set patient_employer = 'Dunne & Sons', "
                           "patient_reference = 2, patient_title = 2, patient_nationality = "
                           "(select locationid from patient_nationality where location = 'Ireland'), "
                           "patient_dob = '1980-02-29', patient_insurance_no = 'AH-1' where patientid = ?",
                           {mary_});
        // Mary gets two disease rows, so the disease report (21) lists her once under each
        // disease.
        const QString disease = "insert into patient_diseases(patientid, diseaseid) values(?, ?)";
        DbConnection::exec(disease, {mary_, kAsthma});
        DbConnection::exec(disease, {mary_, kMigraine});
        DbConnection::exec(disease, {john_, kAsthma});
        DbConnection::exec("insert into setup(setup_clinic) values('Quay Clinic')");
    }

    /// The report read and laid out as a PDF; its rows' cells of one column.
    static QStringList Render(int number, const QString& selection, std::size_t column,
                              QStringList* groups = nullptr)
    {
        // Only the selection counts here; the date range and the made-by text are left empty.
        const ReportData data = LoadReport(number, {.selection = selection, .dateFromText = {},
                                                    .dateToText = {}, .madeByText = {}});
        // The PDF goes to a folder that is removed when Render returns. The only check on it is
        // that writing reports at least one page.
        QTemporaryDir folder;
        EXPECT_GE(WriteReportPdf(data, DefaultReportPageLayout(*data.definition), folder.filePath("r.pdf")), 1);
        QStringList cells;
        // The cells come from reading the report rows again, not from the PDF. The column must be
        // a valid index in every row's values.
        for (const ReportRow& row : ReadReportRows(data)) {
            cells << row.values.at(column).toString();
            if (groups)
                *groups << row.groupLabel;
        }
        return cells;
    }

    qint64 mary_ = 0;
    qint64 john_ = 0;
};

// Each list report, given the criteria of an empty search, lists only the two active patients.
// "Gone Away" never appears.
TEST_F(PatientReportsTest, PatientListsGroupTheSelectedActivePatients)
{
    struct Case {
        int report;
        QStringList names;
        QStringList groups;
    };
    // The "Mrs." comes from the patient_title that SetUp stores for Mary. John has no title.
    const QString mary = "Mrs. Mary O'Brien";
    const QString john = "John Smith";
    // Each case gives the report number, the names in printed order, and the group of each row.
    // John's group is "" wherever only Mary has an employer, nationality or referral. He is under
    // "None" in the insurance report because he was added with insurance 1.
    const Case cases[] = {
        {20, {john, mary}, {"", ""}},
        {21, {john, mary, mary}, {"Asthma", "Asthma", "Migraine"}},
        {22, {mary, john}, {"Anna Baker", "Carl Diaz"}},
        {23, {john, mary}, {"", "Dunne & Sons"}},
        {24, {mary, john}, {"Allied Health", "None"}},
        {25, {john, mary}, {"", "Ireland"}},
        {28, {john, mary}, {"", "Friend"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.report);
        QStringList groups;
        // Column 1 holds the printed name.
        EXPECT_EQ(Render(c.report, SelectionFormula(PatientListCriteria({})), 1, &groups), c.names);
        // Report 20 has no grouping, so its group labels are not compared.
        if (c.report != 20) {
            EXPECT_EQ(groups, c.groups);
        }
    }
}

// The fields of the screen's search carry through PatientListCriteria into the report selection.
// Column 0 holds the file number.
TEST_F(PatientReportsTest, PatientListsTakeTheScreensSelection)
{
    PatientSearch search;
    // The quote in "o'b" must survive inside the formula's quoted text.
    search.text = "o'b";
    EXPECT_EQ(Render(20, SelectionFormula(PatientListCriteria(search)), 0), QStringList{"00001"});
    // The search is reset before each case so that earlier fields do not narrow the next one.
    search = {};
    search.doctor = kDoctorDiaz;
    EXPECT_EQ(Render(21, SelectionFormula(PatientListCriteria(search)), 0), QStringList{"00002"});
    search = {};
    search.sex = PatientSearch::Female;
    search.insurance = kInsurer;
    EXPECT_EQ(Render(28, SelectionFormula(PatientListCriteria(search)), 0), QStringList{"00001"});
}

TEST_F(PatientReportsTest, PatientsWithoutADiseaseAreListedUnderNone)
{
    // This patient has no file number and no disease row. The report still lists it.
    AddPatient("Walk", "In", "", "0888", kDoctorBaker);  // no patient_diseases row at all
    const qint64 healthy = AddPatient("Hale", "Hearty", "00005", "0999", kDoctorBaker);
    // Disease id 0 matches none of the three diseases set up, so this row falls in the same group
    // as having no disease at all.
    DbConnection::exec("insert into patient_diseases(patientid, diseaseid) values(?, 0)", {healthy});
    const ReportData data = LoadReport(21, {.selection = SelectionFormula(PatientListCriteria({})), .dateFromText = {},
                                           .dateToText = {}, .madeByText = {}});
    QStringList names;
    QStringList groups;
    for (const ReportRow& row : ReadReportRows(data)) {
        names << row.values.at(1).toString();
        // The label and the key are joined so that both are compared. For example, "Asthma/1" is
        // label "Asthma" with key kAsthma.
        groups << row.groupLabel + "/" + row.groupKey.toString();
    }
    EXPECT_EQ(names, (QStringList{"John Smith", "Mrs. Mary O'Brien", "Mrs. Mary O'Brien", "Hale Hearty", "Walk In"}));
    // The last two form one group without a name, printed as "(none)".
    EXPECT_EQ(groups, (QStringList{"Asthma/1", "Asthma/1", "Migraine/3", "/0", "/0"}));
}

// A formula written by hand has no status term. The formula built from the screen always adds one,
// so the inactive patient only shows up this way.
TEST_F(PatientReportsTest, PatientListsPrintEveryStatusTheSelectionAsksFor)
{
    // The birthday reminder lists patients whatever their status and prints them by id.
    const QString inactive = Scalar("select patientid from patient_details where patient_firstname = 'Gone'").toString();
    // For example, with ids 2 and 3 this reads "{patient_details.patientid} in [2,3]".
    const QString birthdays = "{patient_details.patientid} in [" + QString::number(john_) + "," + inactive + "]";
    for (int report : {20, 21, 22, 23, 24, 25, 28}) {
        SCOPED_TRACE(report);
        QStringList names = Render(report, birthdays, 1);
        // The list is sorted because each report orders its rows by its own grouping.
        names.sort();
        EXPECT_EQ(names, (QStringList{"Gone Away", "John Smith"}));
    }
}

// Report 18 prints the patient file as item and detail pairs. It is rendered twice to get both
// columns, which are then matched by row index.
TEST_F(PatientReportsTest, PatientFilePrintsEveryItemAndTheDiseases)
{
    QStringList patients;
    const QStringList items = Render(18, "{Patient_Details.patientId} = " + QString::number(mary_), 0, &patients);
    const QStringList details = Render(18, "{Patient_Details.patientId} = " + QString::number(mary_), 1);
    // The pairing below matches rows by index, so the two columns must have equal length.
    ASSERT_EQ(items.size(), details.size());
    // Keys are the item labels. If a label repeated, the map would keep its last detail.
    QMap<QString, QString> file;
    for (int i = 0; i < items.size(); ++i)
        file.insert(items[i], details[i]);
    EXPECT_EQ(file.value("File #"), "00001");
    EXPECT_EQ(file.value("Title"), "Mrs.");
    EXPECT_EQ(file.value("Last Name"), "O'Brien");
    EXPECT_EQ(file.value("Sex"), "Female");
    EXPECT_EQ(file.value("Date of Birth"), "Feb 29, 1980");
    EXPECT_EQ(file.value("Doctor"), "Anna Baker");
    EXPECT_EQ(file.value("Insurance Company"), "Allied Health");
    EXPECT_EQ(file.value("Insurance #"), "AH-1");
    EXPECT_EQ(file.value("Employer Name"), "Dunne & Sons");
    // Mary's two disease rows are joined into one detail, separated by a comma.
    EXPECT_EQ(file.value("Disease"), "Asthma, Migraine");
    EXPECT_EQ(patients.first(), "Mary O'Brien (File # 00001)");
    // Every row carries the same group label, so no other patient's items were printed.
    EXPECT_EQ(patients.count(patients.first()), patients.size());  // only the selected patient
}

}  // namespace
