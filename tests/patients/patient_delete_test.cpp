/*
 * Checks how the patient screen deletes a patient: which linked rows go with it and which stay,
 * and which rights, password prompt and confirmation it asks for first. It also covers what
 * happens when the row vanished meanwhile or a delete fails part way. DeleteTest stores two
 * patients with the same kinds of linked rows under different invoice ids, so each test can show
 * that the doomed patient's rows are gone and the other's are untouched. Tests queue the answers
 * to the password prompt and the question before clicking Delete, then compare LinkedRows with
 * kAllThere or kAllGone.
 */
#include "patient_screen_fixture.h"

#include "app/globals.h"
#include "data/db_connection.h"

using namespace tovra;
using namespace tovra::test;

namespace {

/// A patient with every kind of linked row: an appointment, an invoice with its line,
/// payment and amount, an e-mail row, a disease, a treatment photo and a medical record.
class DeleteTest : public PatientScreenTest {
protected:
    void SetUp() override
    {
        PatientScreenTest::SetUp();
        // The other patient is stored first with invoice 500 and the doomed one with invoice 100;
        // LinkedRows needs the same invoice id passed back.
        other_ = AddLinkedPatient("Other", "Patient", "00001", 500);
        patient_ = AddLinkedPatient("Doomed", "Patient", "00002", 100);
    }

    static qint64 AddLinkedPatient(const QString& first, const QString& last, const QString& fileNo,
                                   qint64 invoiceId)
    {
        // Each patient gets exactly one row in every linked table, so after SetUp every count in
        // LinkedRows is 1.
        const qint64 id = AddPatient(first, last, fileNo, "1", kDoctorBaker);
        DbConnection::exec("insert into appointments(app_patientId, app_doctor, app_status) values(?, ?, 1)",
                           {id, kDoctorBaker});
        DbConnection::exec("insert into invoices(inv_id, inv_patientid) values(?, ?)", {invoiceId, id});
        // Invoice lines, payments and amounts refer only to the invoice id, not to the patient.
        DbConnection::exec("insert into inv_treatments(inv_id, inv_qty, inv_price) values(?, 1, 100)", {invoiceId});
        DbConnection::exec("insert into inv_payments(inv_id, inv_pay_pat) values(?, 100)", {invoiceId});
        DbConnection::exec("insert into inv_amounts(inv_id, inv_amount) values(?, 100)", {invoiceId});
        DbConnection::exec("insert into pat_email(patientid) values(?)", {id});
        DbConnection::exec("insert into patient_diseases(patientid, diseaseid) values(?, ?)", {id, kAsthma});
        DbConnection::exec("insert into rxphotos(patientId, photonum) values(?, 1)", {id});
        // The medical record is left out of LinkedRows because a delete keeps it.
        DbConnection::exec("insert into rx(rx_patient) values(?)", {id});
        return id;
    }

    /// Rows linked to the patient, table by table.
    static QList<qint64> LinkedRows(qint64 id, qint64 invoiceId)
    {
        // Nine counts in a fixed order, which kAllThere and kAllGone must match in length.
        return {Count("patient_details", "patientid = ?", {id}),
                Count("appointments", "app_patientId = ?", {id}),
                Count("invoices", "inv_patientid = ?", {id}),
                Count("inv_treatments", "inv_id = ?", {invoiceId}),
                Count("inv_payments", "inv_id = ?", {invoiceId}),
                Count("inv_amounts", "inv_id = ?", {invoiceId}),
                Count("pat_email", "patientid = ?", {id}),
                Count("patient_diseases", "patientid = ?", {id}),
                Count("rxphotos", "patientId = ?", {id})};
    }
    static inline const QList<qint64> kAllThere = QList<qint64>(9, 1);
    static inline const QList<qint64> kAllGone = QList<qint64>(9, 0);

    void LoadDoomedPatient()
    {
        // Relies on the doomed patient being the first grid row, and asserts this by the first
        // name shown.
        OpenScreen();
        ClickRow("grd_Patient", 0);
        ASSERT_EQ(Control<QLineEdit>("txt_FirstName")->text(), "Doomed");
    }

    qint64 other_ = 0;
    qint64 patient_ = 0;
};

TEST_F(DeleteTest, DeletesThePatientWithEverythingLinkedButTheMedicalRecords)
{
    LoadDoomedPatient();
    prompts().answerText(Session.LoginPassword);
    prompts().answerQuestion(true);
    Click("cmd_Delete");

    EXPECT_EQ(prompts().lastMessage(), "Deleted Successfully!!!");
    EXPECT_EQ(LinkedRows(patient_, 100), kAllGone);
    // The medical record outlives the patient.
    EXPECT_EQ(Count("rx", "rx_patient = ?", {patient_}), 1);
    EXPECT_EQ(LinkedRows(other_, 500), kAllThere);
    EXPECT_EQ(Control<QLineEdit>("txt_FirstName")->text(), "");
}

TEST_F(DeleteTest, APatientDeletedOnAnotherComputerIsNeitherDeletedAgainNorEdited)
{
    LoadDoomedPatient();
    // The row is removed behind the loaded screen, as another computer would do it; the delete
    // then writes nothing, as the appointment still being there shows.
    DbConnection::exec("delete from patient_details where patientid = ?", {patient_});
    prompts().answerText(Session.LoginPassword);
    prompts().answerQuestion(true);
    Click("cmd_Delete");
    EXPECT_EQ(prompts().lastMessage(), kDeletedMeanwhile);
    EXPECT_EQ(Count("appointments", "app_patientId = ?", {patient_}), 1) << "nothing was written";

    const qint64 edited = AddPatient("Doomed", "Again", "00003", "1", kDoctorBaker);
    LoadDoomedPatient();
    // Both the patient and its disease rows vanish, so saving a ticked disease would leave rows
    // for a missing patient; the count stays 0.
    DbConnection::exec("delete from patient_details where patientid = ?", {edited});
    DbConnection::exec("delete from patient_diseases where patientid = ?", {edited});
    Tick("lst_Disease", "Migraine");
    Click("cmd_Modify");
    EXPECT_EQ(prompts().lastMessage(), kDeletedMeanwhile);
    EXPECT_EQ(Count("patient_diseases", "patientid = ?", {edited}), 0) << "no orphan disease rows";
}

TEST_F(DeleteTest, AnIncompleteWalkInCanBeDeletedOnceLoaded)
{
    const qint64 walkIn = AddPatient("Walk", "In", QString(), QString(), kDoctorBaker);
    OpenScreen();
    ClickRow("grd_Patient", GridRow("grd_Patient", "Patient Name", "Walk In"));
    ASSERT_EQ(Control<QLineEdit>("txt_FirstName")->text(), "Walk");
    // With no mobile the form cannot be saved, but the loaded patient can still be deleted.
    EXPECT_FALSE(Enabled("cmd_Modify")) << "the mobile is missing";
    EXPECT_TRUE(Enabled("cmd_Delete"));
    prompts().answerText(Session.LoginPassword);
    prompts().answerQuestion(true);
    Click("cmd_Delete");
    EXPECT_EQ(Count("patient_details", "patientid = ?", {walkIn}), 0);
    EXPECT_FALSE(Enabled("cmd_Delete")) << "nothing is loaded after the delete";
}

TEST_F(DeleteTest, APatientWithInvoicesNeedsTheInvoiceDeleteRightToo)
{
    // With this rights string the screen refuses a patient with invoices and names the missing
    // right; the full string below gets the confirmation with the invoice count instead.
    LogInAs("1111111101");
    LoadDoomedPatient();
    Click("cmd_Delete");
    EXPECT_EQ(prompts().lastMessage(), "This patient has 1 invoice(s), which would be deleted with him: "
                                       "that needs the \"Delete Invoice\" right as well.");
    EXPECT_EQ(LinkedRows(patient_, 100), kAllThere);

    LogInAs("1111111111");
    LoadDoomedPatient();
    prompts().answerText(Session.LoginPassword);
    prompts().answerQuestion(true);
    Click("cmd_Delete");
    EXPECT_EQ(Questions(), QStringList{"All appointments of the patient and his 1 invoice(s) with their "
                                       "payments will also be deleted! Do you want to proceed anyway?"});
    EXPECT_EQ(LinkedRows(patient_, 100), kAllGone);
}

TEST_F(DeleteTest, APatientWithoutInvoicesNeedsOnlyTheDeleteRight)
{
    LogInAs("1111111101");
    DbConnection::exec("delete from invoices where inv_patientid = ?", {patient_});
    LoadDoomedPatient();
    prompts().answerText(Session.LoginPassword);
    prompts().answerQuestion(true);
    Click("cmd_Delete");
    EXPECT_EQ(Count("patient_details", "patientid = ?", {patient_}), 0);
}

TEST_F(DeleteTest, AFailureHalfWayLeavesEverythingInPlace)
{
    // The trigger makes the deletion of the disease rows fail. Every row still being there shows
    // that all the deletions are undone together, and the database's message is shown as it is.
    DbConnection::exec("create trigger refuse_disease_delete before delete on patient_diseases "
                       "begin select raise(abort, 'disk I/O error'); end");
    LoadDoomedPatient();
    prompts().answerText(Session.LoginPassword);
    prompts().answerQuestion(true);
    Click("cmd_Delete");

    EXPECT_EQ(prompts().lastMessage(), "disk I/O error");
    EXPECT_EQ(LinkedRows(patient_, 100), kAllThere);
    EXPECT_EQ(Control<QLineEdit>("txt_FirstName")->text(), "Doomed");
}

TEST_F(DeleteTest, AsksForThePasswordAndClosesTheProgramAfterTwoWrongOnes)
{
    LoadDoomedPatient();
    // A dismissed password prompt deletes nothing.
    prompts().answerText(std::nullopt);  // "X"
    Click("cmd_Delete");
    EXPECT_EQ(LinkedRows(patient_, 100), kAllThere);

    // A blank answer and a wrong one each give their own message; the right password then leads to
    // the question, and "no" deletes nothing.
    prompts().answerText("   ");
    prompts().answerText("wrong");
    prompts().answerText(Session.LoginPassword);
    prompts().answerQuestion(false);
    Click("cmd_Delete");
    EXPECT_EQ(prompts().messages().mid(0, 2), (QStringList{"Please Enter The Password", "Incorrect Password"}));
    EXPECT_EQ(LinkedRows(patient_, 100), kAllThere);

    // Wrong passwords are counted across clicks, so this second wrong one ends the program with a
    // single quit request.
    prompts().answerText("wrong again");
    prompts().answerText(Session.LoginPassword);  // too late: two wrong passwords were typed
    Click("cmd_Delete");
    EXPECT_EQ(prompts().lastMessage(), " Application Will Close Error Password ");
    EXPECT_EQ(platform().quitCodes.size(), 1);
    EXPECT_EQ(LinkedRows(patient_, 100), kAllThere);
}

TEST_F(DeleteTest, OnlyAdministratorsWithTheDeleteRightMayDelete)
{
    // Once the logged-in employee's designation is no longer the administrator's, the screen
    // refuses the delete with an error titled "Error".
    DbConnection::exec("update employees set emp_designation = 2 where empId = 1");
    LoadDoomedPatient();
    Click("cmd_Delete");
    EXPECT_EQ(prompts().lastMessage(), " This moudle For Admin Only ");
    EXPECT_EQ(prompts().shown().last().title, "Error");

    // With this rights string the button is both hidden and disabled.
    LogInAs("1111111110");
    LoadDoomedPatient();
    EXPECT_TRUE(Control<QPushButton>("cmd_Delete")->isHidden());
    EXPECT_FALSE(Control<QPushButton>("cmd_Delete")->isEnabled());
}

TEST_F(DeleteTest, DeletesTheRightPatientPastSixteenBitIds)
{
    // Ids from 32768 up are past the signed 16-bit maximum of 32767; the row with this id must go
    // and the other patient must stay.
    const qint64 high = 32768 + patient_;
    DbConnection::exec("update patient_details set patientid = ? where patientid = ?", {high, patient_});
    LoadDoomedPatient();
    prompts().answerText(Session.LoginPassword);
    prompts().answerQuestion(true);
    Click("cmd_Delete");
    EXPECT_EQ(Count("patient_details", "patientid = ?", {high}), 0);
    EXPECT_EQ(Count("patient_details", "patientid = ?", {other_}), 1);
}

TEST_F(DeleteTest, ADeletedPatientsIdIsNeverGivenAgain)
{
    LoadDoomedPatient();
    prompts().answerText(Session.LoginPassword);
    prompts().answerQuestion(true);
    Click("cmd_Delete");
    ASSERT_EQ(Count("patient_details", "patientid = ?", {patient_}), 0);

    EnterRequired("New", "Comer", "7");
    Click("cmd_Save");
    const qint64 newId = Scalar("select patientid from patient_details where patient_firstname = 'New'").toLongLong();
    // The newcomer gets an id above the deleted one, so the kept medical record does not attach to
    // the new patient.
    EXPECT_GT(newId, patient_);
    EXPECT_EQ(Count("rx", "rx_patient = ?", {newId}), 0);  // the deleted patient's records stay apart
}

}  // namespace
