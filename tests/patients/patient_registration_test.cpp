/*
 * Drives the patient registration screen on both database engines. It covers saving a new patient
 * with every field and file numbering in each mode. It checks that the number is taken only at
 * save and that file and insurance numbers held by others are refused. It also covers the disease
 * list, the folded search text and editing a loaded patient. StoredPatient and StoredDiseases read
 * rows back for comparison, and the PatientScreenTest fixture works the screen through its named
 * controls.
 */
#include "patient_screen_fixture.h"
#include "support/engines.h"

#include "app/globals.h"
#include "data/db_connection.h"
#include "data/formats.h"
#include "data/keys.h"

#include <QComboBox>
#include <QDateEdit>
#include <QElapsedTimer>
#include <QLabel>
#include <QListWidget>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <limits>

using namespace tovra;
using namespace tovra::test;

namespace {

QVariantMap StoredPatient(qint64 id)
{
    // Returns an empty map when no patient has this id. Keys are the column names, so they match
    // the schema.
    QSqlQuery row = DbConnection::exec("select * from patient_details where patientid = ?", {id});
    QVariantMap values;
    if (row.next()) {
        for (int i = 0; i < row.record().count(); ++i)
            values.insert(row.record().fieldName(i), row.value(i));
    }
    return values;
}

QList<qint64> StoredDiseases(qint64 patientId)
{
    QSqlQuery rows = DbConnection::exec(
        "select diseaseid from patient_diseases where patientid = ? order by patient_diseaseid", {patientId});
    QList<qint64> diseases;
    while (rows.next())
        diseases << rows.value(0).toLongLong();
    return diseases;
}

using RegistrationTest = OnBothEngines<PatientScreenTest>;
TOVRA_ON_BOTH_ENGINES(RegistrationTest);

TEST_P(RegistrationTest, SavesEveryFieldOfANewPatient)
{
    OpenScreen();
    // On an empty table the first automatic number is 00001, and the field cannot be typed into.
    EXPECT_EQ(Control<QLineEdit>("txt_FileNo")->text(), "00001");
    EXPECT_FALSE(Control<QLineEdit>("txt_FileNo")->isEnabled());
    Pick("cmb_Title", "Mrs.");
    // The blanks around the first name are expected to be trimmed on save.
    EnterRequired("  Mary-Jane ", "O'Brien", "0555-123");
    // 1980 is a leap year, so 29 February is a valid date and must round-trip as 1980-02-29.
    Control<QDateEdit>("dtp_DOB")->setDate(QDate(1980, 2, 29));
    Pick("cmb_Nationality", "Ireland");
    Pick("cmb_Country", "Albania");
    Type("txt_Phone", "01-234");
    Type("txt_Fax", "01-999");
    Type("txt_Email", "mary@example.org");
    Pick("cmb_Insurance", "Allied Health");
    // Choosing an insurer makes its number required, so Save stays disabled until it is typed.
    EXPECT_FALSE(Control<QPushButton>("cmd_Save")->isEnabled());  // the insurance number is missing
    Type("txt_InsuranceNo", "AH-77");
    Type("txt_Address", "1 Quay's End");
    Type("txt_City", "Cork");
    Type("txt_Comments", "Salbutamol 100%");
    Type("txt_State", "Munster");
    Type("txt_Zip", "T12");
    Pick("cmb_ReferedBy", "Friend");
    Type("txt_Employer", "Dunne & Sons");
    Type("txt_Emp_Occupation", "Clerk");
    Type("txt_Emp_Phone", "021 555");
    Type("txt_Emp_Address", "Main St.");
    Type("txt_Emp_Zip", "T13");
    Type("txt_Emp_City", "Cobh");
    Tick("lst_Disease", "Migraine");
    Tick("lst_Disease", "Asthma");

    Click("cmd_Save");

    EXPECT_EQ(prompts().lastMessage(), "Stored successfully!!!");
    ASSERT_EQ(Count("patient_details"), 1);
    const qint64 id = Scalar("select patientid from patient_details").toLongLong();
    const QVariantMap row = StoredPatient(id);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Values are compared as strings so integer and text columns match however each engine returns
    // them. Apostrophes, "&" and "%" in the input must be stored literally.
    const QVariantMap expected = {
        {"patient_firstname", "Mary-Jane"}, {"patient_lastname", "O'Brien"},
        {"patient_regno", "00001"}, {"patient_doctor", kDoctorBaker},
        {"patient_insurance", kInsurer}, {"patient_dob", "1980-02-29"},
        {"patient_mobileno", "0555-123"}, {"patient_phoneno", "01-234"},
        {"patient_fax", "01-999"}, {"patient_email", "mary@example.org"},
        {"patient_address", "1 Quay's End"}, {"patient_zip", "T12"}, {"patient_city", "Cork"},
        {"patient_sex", 2}, {"patient_comments", "Salbutamol 100%"}, {"patient_title", 2},
        {"patient_insurance_no", "AH-77"}, {"patient_state", "Munster"},
        {"patient_reference", 2}, {"patient_employer", "Dunne & Sons"},
        {"patient_emp_occupation", "Clerk"}, {"patient_emp_phone", "021 555"},
        {"patient_emp_address", "Main St."}, {"patient_emp_zip", "T13"},
        {"patient_emp_city", "Cobh"}, {"patient_image", ""}, {"patient_status", 1},
        {"patient_date_created", today}, {"patient_date_modified", today},
    };
    for (auto it = expected.begin(); it != expected.end(); ++it)
        EXPECT_EQ(row.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    // Nationality and country are stored as ids from patient_nationality, not as text.
    EXPECT_EQ(row.value("patient_nationality"),
              Scalar("select locationid from patient_nationality where location = 'Ireland'"));
    EXPECT_EQ(row.value("patient_country"),
              Scalar("select locationid from patient_nationality where location = 'Albania'"));
    // Asthma is ticked second but stored first, since it comes before Migraine in the list.
    EXPECT_EQ(StoredDiseases(id), (QList<qint64>{kAsthma, kMigraine}));  // in list order

    // The screen is reset for the next patient, proposing the next number.
    EXPECT_EQ(Control<QLineEdit>("txt_FirstName")->text(), "");
    EXPECT_EQ(Control<QLineEdit>("txt_FileNo")->text(), "00002");
    EXPECT_EQ(Control<QComboBox>("cmb_Insurance")->currentText(), "None");
}

TEST_P(RegistrationTest, NumbersFilesInEachMode)
{
    struct Case {
        int mode;
        QString prefix;
        QString existing;
        QString proposed;
        bool typed;
        QString stored;
    };
    // Mode 1 pads to five digits and carries, so 00099 becomes 00100. A 20-digit number still
    // carries into 21 digits. Mode 2 puts the prefix in front. Mode 3 proposes nothing and enables
    // the field, and the typed value is stored as typed, apostrophe included.
    const Case cases[] = {
        {1, "", "00041", "00042", false, "00042"},
        {1, "", "00099", "00100", false, "00100"},
        {2, "PT", "PT00041", "PT00042", false, "PT00042"},
        {1, "", "99999999999999999999", "100000000000000000000", false, "100000000000000000000"},
        {3, "", "00041", "", true, "A'7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        DbConnection::exec("delete from patient_details");
        AddPatient("Old", "Patient", c.existing, "1", kDoctorBaker);
        // The clinic settings are set before OpenScreen so the proposed number and field state
        // follow them.
        Clinic.PatientFileNoMode = c.mode;
        Clinic.PatientFileNoPrefix = c.prefix;
        OpenScreen();
        EXPECT_EQ(Control<QLineEdit>("txt_FileNo")->text(), c.proposed);
        EXPECT_EQ(Control<QLineEdit>("txt_FileNo")->isEnabled(), c.typed);
        EnterRequired("New", "Patient", "2");
        if (c.typed)
            Type("txt_FileNo", c.stored);
        Click("cmd_Save");
        EXPECT_EQ(Count("patient_details", "patient_firstname = 'New' and patient_regno = ?", {c.stored}), 1);
    }
}

TEST_P(RegistrationTest, ProposesTheNextNumberOfALargeClinicInAnInstant)
{
    // Builds 100000 zero-padded file numbers in one statement: printf on SQLite, lpad with a text
    // cast on the other engine.
    const QString fileNumber = GetParam() == SqlEngine::Sqlite ? "printf('%05d', i)" : "lpad(i::text, greatest(5, length(i::text)), '0')";
    DbConnection::exec("with recursive n(i) as (select 1 union all select i + 1 from n where i < 100000) "
                       "insert into patient_details(patientid, patient_firstname, patient_regno, patient_status) "
                       "select 1000 + i, 'Patient', " + fileNumber + ", 1 from n");
    // Taking the fastest of ten runs filters out one-off delays before checking the 2 ms limit.
    qint64 shortestNs = std::numeric_limits<qint64>::max();
    for (int run = 0; run < 10; ++run) {
        QElapsedTimer timer;
        timer.start();
        // The highest stored number is 100000, so the next is 100001, six digits long because it
        // outgrows the five-digit padding.
        EXPECT_EQ(NextDocumentNumber("patient_details", "patient_regno", 1, ""), "100001");
        shortestNs = std::min(shortestNs, timer.nsecsElapsed());
    }
    EXPECT_LE(shortestNs, 2'000'000) << "the next number is found in the index, not by reading every file";
    OpenScreen();
    EXPECT_EQ(Control<QLineEdit>("txt_FileNo")->text(), "100001");
}

TEST_P(RegistrationTest, WithoutNumberingSetUpAFileCannotBeSaved)
{
    // In mode 0 no number is proposed and none can be typed, so Save stays disabled even with the
    // required fields filled.
    Clinic.PatientFileNoMode = 0;
    OpenScreen();
    EXPECT_EQ(Control<QLineEdit>("txt_FileNo")->text(), "");
    EXPECT_FALSE(Control<QLineEdit>("txt_FileNo")->isEnabled());
    EnterRequired("New", "Patient", "2");
    EXPECT_FALSE(Control<QPushButton>("cmd_Save")->isEnabled());
}

TEST_P(RegistrationTest, TakesTheFileNumberWhenSavingNotWhenProposing)
{
    OpenScreen();
    EXPECT_EQ(Control<QLineEdit>("txt_FileNo")->text(), "00001");
    // The proposed 00001 is taken by another patient before Save. Save then takes a fresh number,
    // 00002, and reports it in the message.
    AddPatient("Other", "Desk", "00001", "9", kDoctorBaker);  // another PC stored a patient meanwhile
    EnterRequired("Late", "Comer", "2");
    Click("cmd_Save");
    EXPECT_EQ(prompts().lastMessage(), "Stored successfully!!!\nFile # given: 00002");
    EXPECT_EQ(Scalar("select patient_regno from patient_details where patient_firstname = 'Late'"), "00002");
}

TEST_P(RegistrationTest, RefusesATypedFileNumberAnotherPatientHolds)
{
    Clinic.PatientFileNoMode = 3;
    AddPatient("Other", "Patient", "F-1", "9", kDoctorBaker);
    OpenScreen();
    EnterRequired("New", "Patient", "2");
    // The trailing blank is trimmed, so "F-1 " clashes with the stored F-1. The refusal leaves the
    // entered fields on screen.
    Type("txt_FileNo", "F-1 ");
    Click("cmd_Save");
    EXPECT_EQ(prompts().lastMessage(), "The Patient File # already exists");
    EXPECT_EQ(Count("patient_details"), 1);
    EXPECT_EQ(Control<QLineEdit>("txt_FirstName")->text(), "New");  // nothing was reset

    // Edit refuses it as well.
    AddPatient("Second", "Patient", "F-2", "8", kDoctorBaker);
    OpenScreen();
    ClickRow("grd_Patient", 0);  // "F-2", the highest number, comes first
    ASSERT_EQ(Control<QLineEdit>("txt_FirstName")->text(), "Second");
    Type("txt_FileNo", "F-1");
    Click("cmd_Modify");
    EXPECT_EQ(prompts().lastMessage(), "The Patient File # already exists");
    EXPECT_EQ(Scalar("select patient_regno from patient_details where patient_firstname = 'Second'"), "F-2");
}

TEST_P(RegistrationTest, KeepsOneEmptyDiseaseRowWhenNothingIsTicked)
{
    OpenScreen();
    EnterRequired("No", "Diseases", "2");
    Click("cmd_Save");
    const qint64 id = Scalar("select patientid from patient_details").toLongLong();
    // With nothing ticked, one disease row with id 0 is kept. A tick replaces it, and unticking
    // everything returns to that single 0 row.
    EXPECT_EQ(StoredDiseases(id), QList<qint64>{0});

    ClickRow("grd_Patient", 0);
    Tick("lst_Disease", "Diabetes");
    Click("cmd_Modify");
    EXPECT_EQ(StoredDiseases(id), QList<qint64>{kDiabetes});

    ClickRow("grd_Patient", 0);
    EXPECT_EQ(Control<QListWidget>("lst_Disease")->findItems("Diabetes", Qt::MatchExactly)[0]->checkState(),
              Qt::Checked);
    Control<QListWidget>("lst_Disease")->findItems("Diabetes", Qt::MatchExactly)[0]->setCheckState(Qt::Unchecked);
    Click("cmd_Modify");
    EXPECT_EQ(StoredDiseases(id), QList<qint64>{0});
}

TEST_P(RegistrationTest, SaveAndEditKeepTheFoldedSearchTextOfThePatient)
{
    OpenScreen();
    EnterRequired("Seán", "Ó Briain", "05559");
    Click("cmd_Save");
    const QString searchText = "select patient_search from patient_details";
    // The search text is the lowercased names, the mobile and the file number on separate lines.
    // Accented letters are lowercased, not stripped, as ÉAMON becoming éamon shows.
    EXPECT_EQ(Scalar(searchText).toString(), "seán ó briain\n05559\n00001");

    ClickRow("grd_Patient", 0);
    Type("txt_FirstName", "ÉAMON");
    Click("cmd_Modify");
    EXPECT_TRUE(Scalar(searchText).toString().startsWith("éamon ó briain\n")) << Scalar(searchText).toString().toStdString();
}

TEST_P(RegistrationTest, EditsALoadedPatient)
{
    const qint64 id = AddPatient("Walk", "In", QString(), "0555", kDoctorDiaz);
    // A past creation date lets the test check that Modify keeps it and only updates the modified
    // date.
    DbConnection::exec("update patient_details set patient_date_created = '2020-01-01' where patientid = ?", {id});
    AddPatient("Filed", "Before", "00007", "1", kDoctorBaker);
    OpenScreen();
    ClickRow("grd_Patient", 1);  // the walk-in, without file number, lists last

    EXPECT_EQ(Control<QLineEdit>("txt_FirstName")->text(), "Walk");
    EXPECT_EQ(Control<QComboBox>("cmb_Doctor")->currentText(), "Carl Diaz");
    // A loaded patient without a file number is given the next one, 00008 after the stored 00007.
    // Save stays disabled while a stored patient is loaded.
    EXPECT_EQ(Control<QLineEdit>("txt_FileNo")->text(), "00008");  // given the next number
    EXPECT_FALSE(Control<QPushButton>("cmd_Save")->isEnabled());
    // The trailing blank is trimmed, leaving d'Arcy.
    Type("txt_LastName", "d'Arcy ");
    Pick("cmb_Doctor", "Anna Baker");
    Tick("lst_Disease", "Asthma");
    Click("cmd_Modify");

    EXPECT_EQ(prompts().lastMessage(), "Edited successfully!!!");
    const QVariantMap row = StoredPatient(id);
    EXPECT_EQ(row.value("patient_lastname"), "d'Arcy");
    EXPECT_EQ(row.value("patient_regno"), "00008");
    EXPECT_EQ(row.value("patient_doctor").toLongLong(), kDoctorBaker);
    EXPECT_EQ(row.value("patient_date_created"), "2020-01-01");
    EXPECT_EQ(row.value("patient_date_modified"), QDate::currentDate().toString(Qt::ISODate));
    EXPECT_EQ(StoredDiseases(id), QList<qint64>{kAsthma});
}

TEST_P(RegistrationTest, InsuranceNumberFollowsTheCompany)
{
    OpenScreen();
    auto* number = Control<QLineEdit>("txt_InsuranceNo");
    auto* mark = Control<QLabel>("lbl_InsMandatory");
    EnterRequired("Ins", "Ured", "2");
    // With no insurer the number is read-only and unmarked. Choosing one unlocks it, shows the
    // mandatory mark and disables Save until it is filled. Going back to None clears it.
    EXPECT_TRUE(number->isReadOnly());
    EXPECT_TRUE(mark->isHidden());
    EXPECT_TRUE(Control<QPushButton>("cmd_Save")->isEnabled());

    Pick("cmb_Insurance", "Allied Health");
    EXPECT_FALSE(number->isReadOnly());
    EXPECT_FALSE(mark->isHidden());
    EXPECT_FALSE(Control<QPushButton>("cmd_Save")->isEnabled());
    Type("txt_InsuranceNo", "AH-1");
    EXPECT_TRUE(Control<QPushButton>("cmd_Save")->isEnabled());

    Pick("cmb_Insurance", "None");
    EXPECT_EQ(number->text(), "");
    EXPECT_TRUE(number->isReadOnly());
}

TEST_P(RegistrationTest, SaveRefusesAnInsuranceNumberTakenAtTheSameCompany)
{
    const qint64 holder = AddPatient("First", "Holder", "00001", "1", kDoctorBaker, kInsurer);
    DbConnection::exec("update patient_details set patient_insurance_no = 'AH-1' where patientid = ?", {holder});
    OpenScreen();
    EnterRequired("Second", "Holder", "2");
    Pick("cmb_Insurance", "Allied Health");
    Type("txt_InsuranceNo", "AH-1");
    Click("cmd_Save");
    // The same number at the same company is refused on save, and the count shows nothing was
    // written.
    EXPECT_EQ(prompts().lastMessage(), "The Insurance Number for the Insurance Company already exist");
    EXPECT_EQ(Count("patient_details"), 1);
}

TEST_P(RegistrationTest, EditRefusesAnInsuranceNumberTakenAtTheSameCompany)
{
    const qint64 holder = AddPatient("First", "Holder", "00001", "1", kDoctorBaker, kInsurer);
    DbConnection::exec("update patient_details set patient_insurance_no = 'AH-1' where patientid = ?", {holder});
    AddPatient("Second", "Holder", "00002", "2", kDoctorBaker, kInsurer);
    OpenScreen();
    ClickRow("grd_Patient", 0);
    ASSERT_EQ(Control<QLineEdit>("txt_FirstName")->text(), "Second");
    Type("txt_InsuranceNo", "AH-1");
    Click("cmd_Modify");
    // Edit refuses it too: only the first holder keeps AH-1.
    EXPECT_EQ(prompts().lastMessage(), "The Insurance Number for the Insurance Company already exist");
    EXPECT_EQ(Count("patient_details", "patient_insurance_no = 'AH-1'"), 1);
}

}  // namespace
