/*
 * Tests the booking dialog frm_appointments on both engines, opened as the board opens it: OpenFor
 * fills the shared Booking context with an appointment id, 0 for a new booking, then a doctor, a
 * slot range and a day, and opens the screen. The cases cover new bookings, doctor and patient
 * clashes, the patient search, callers not on file, statuses, follow-ups, edits of deleted
 * appointments and the order of times. The clinic runs 9 to 17 by quarter hours, so slot n starts
 * 15 times n minus 1 minutes after 9:00, slot 3 at 9:30.
 */
#include "app/globals.h"
#include "app/time_slots.h"
#include "data/codes.h"
#include "data/db_connection.h"
#include "support/engines.h"
#include "support/screen_test.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>

namespace tovra {
namespace {

const QString kDoctorClash = QStringLiteral("The doctor already have an appointment at this time!!!");
const QString kPatientClash =
    QStringLiteral("The patient already have an appointment at this time with other doctor. Do you want to save?");
// The same day as text for inserted rows and as a date for the Booking context.
const QString kDayText = QStringLiteral("2024-05-06");
const QDate kDay(2024, 5, 6);

/// The booking dialog as the board opens it, on a clinic open 9 to 17 by quarter hours.
class BookingDialogTest : public test::OnBothEngines<test::ScreenTest> {
protected:
    void SetUp() override
    {
        OnBothEngines::SetUp();
        RebuildTimings(9, 17, 15);
        doctor_ = test::AddEmployee("Ada", "Stone", kDoctorDesignation, 0, 1);
        otherDoctor_ = test::AddEmployee("Ben", "Moss", kDoctorDesignation, 0, 2);
        patient_ = test::AddPatient("Mary", "Khan", "00007", "0555 100", doctor_, 1, 2);
    }

    /// Opens the dialog for the board's selection.
    void OpenFor(qint64 appointment, int from, int to, qint64 doctor = 0)
    {
        Booking.SelectedAppointmentId = appointment;
        // A doctor of 0 means the fixture's Ada Stone.
        Booking.SelectedDoctorId = doctor ? doctor : doctor_;
        Booking.SelectedSlotFrom = from;
        Booking.SelectedSlotTo = to;
        Booking.SelectedAppointmentDate = kDay;
        Open("frm_appointments");
    }

    void PickPatient(const QString& typed)
    {
        Type("txt_PatientName", typed);
        ClickRow("grd_Patients", 0);
    }

    QString Stored(qint64 id) const
    {
        // Joins patient, doctor, slots, date and status into one string, so one comparison checks
        // the whole row.
        return Scalar("select app_patientId || ' ' || app_doctor || ' ' || app_time_from || '-' || app_time_to || ' ' "
                      "|| app_date || ' ' || app_status from appointments where appId = ?",
                      {id})
            .toString();
    }

    qint64 doctor_ = 0;
    qint64 otherDoctor_ = 0;
    qint64 patient_ = 0;
};
TOVRA_ON_BOTH_ENGINES(BookingDialogTest);

TEST_P(BookingDialogTest, ANewBookingBesideAnotherOfTheDoctorIsStoredAndTheDialogCloses)
{
    // Ada already has slots 5 to 7; a booking of 3 to 5 ends where that one starts, so it does not
    // clash.
    test::AddAppointment(patient_, doctor_, kDayText, 5, 7);
    OpenFor(0, 3, 5);
    // Slot 3 shows as 9:30 and slot 5 as 10:00.
    EXPECT_EQ(Picked("cmb_TimeFrom"), "9:30");
    EXPECT_EQ(Picked("cmb_TimeTo"), "10:00");
    EXPECT_EQ(Picked("cmb_Doctor"), "Ada Stone");
    EXPECT_EQ(Picked("cmb_Status"), "Booked");
    // Save stays disabled until a patient is picked.
    EXPECT_FALSE(Enabled("cmd_save"));
    PickPatient("khan");
    EXPECT_EQ(Control<QLineEdit>("txt_PatientName")->text(), "Mary Khan");
    // Picking fills the patient's details from the file, and the mobile number becomes read-only.
    EXPECT_EQ(Picked("cmb_Sex"), "Female");
    EXPECT_TRUE(Control<QLineEdit>("txt_MobileNo")->isReadOnly());
    EXPECT_FALSE(Enabled("cmd_modify"));
    Click("cmd_save");
    EXPECT_TRUE(prompts().shown().isEmpty());
    // The new row is appointment 2, after the one added above; status 1 is shown as Booked.
    EXPECT_EQ(Stored(2), QStringLiteral("%1 %2 3-5 2024-05-06 1").arg(patient_).arg(doctor_));
    EXPECT_FALSE(screen()->isVisible());
    EXPECT_FALSE(Booking.InvoiceRequested);
}

TEST_P(BookingDialogTest, ADoctorClashIsRefusedAndTheDialogStaysOpenWithItsFields)
{
    test::AddAppointment(patient_, otherDoctor_, kDayText, 5, 7);
    test::AddAppointment(patient_, doctor_, kDayText, 5, 7);
    // 4 to 6 overlaps Ada's 5 to 7, so the doctor clash refuses the save although the patient is
    // also booked with Ben.
    OpenFor(0, 4, 6);
    PickPatient("0555");
    Click("cmd_save");
    EXPECT_EQ(prompts().messages(), QStringList{kDoctorClash});
    // Shown as a warning, and no row is added.
    EXPECT_EQ(prompts().shown().first().kind, test::ShownPrompt::Warning);
    EXPECT_EQ(Count("appointments"), 2);
    EXPECT_TRUE(screen()->isVisible());
    EXPECT_EQ(Control<QLineEdit>("txt_PatientName")->text(), "Mary Khan");
}

TEST_P(BookingDialogTest, APatientBookedWithAnotherDoctorAtTheTimeIsAskedAbout)
{
    test::AddAppointment(patient_, otherDoctor_, kDayText, 5, 7);
    OpenFor(0, 5, 6);
    PickPatient("mary");
    // A No answer stores nothing; the same save answered Yes stores the booking.
    prompts().answerQuestion(false);
    Click("cmd_save");
    EXPECT_EQ(Questions(), QStringList{kPatientClash});
    EXPECT_EQ(Count("appointments"), 1);
    prompts().answerQuestion(true);
    Click("cmd_save");
    EXPECT_EQ(Count("appointments"), 2);
}

TEST_P(BookingDialogTest, AClashBookedByAnotherPcWhileTheQuestionIsUpStoresNothing)
{
    test::AddAppointment(patient_, otherDoctor_, kDayText, 5, 7);
    OpenFor(0, 5, 6);
    PickPatient("mary");
    // The callback runs while the question is up and books Ada at 4 to 6; the save is expected to
    // check again and refuse.
    prompts().answerQuestion(true, [&] { test::AddAppointment(patient_, doctor_, kDayText, 4, 6); });
    Click("cmd_save");
    EXPECT_EQ(prompts().messages(), QStringList{kDoctorClash});
    // The refusal is shown without the write lock held.
    EXPECT_FALSE(prompts().shown().last().underWriteLock);
    EXPECT_EQ(Count("appointments"), 2);
    EXPECT_TRUE(screen()->isVisible());
}

TEST_P(BookingDialogTest, TheSearchFindsActivePatientsWithAFileByNameMobileOrFileNumber)
{
    test::AddPatient("Zoe", "Rayan", "10501", "0444", doctor_);
    test::AddPatient("Ali", "Ba0501", "00011", "0444", doctor_);
    test::AddPatient("Ola", "Nuri", "00012", "0501 2", doctor_);
    test::AddPatient("No", "File0501", QString(), "0501", doctor_);
    test::AddPatient("Empty", "File0501", "", "0501", doctor_);
    test::AddPatient("Old", "File0501", "00013", "0501", doctor_, 1, 1, 0);
    OpenFor(0, 1, 2);
    Type("txt_PatientName", "0501");
    // Zoe matches by file number, Ali by name and Ola by mobile; the patients without a file
    // number, with an empty one, and Old, added with a final 0, are left out.
    EXPECT_EQ(GridColumn("grd_Patients", "First Name"), (QStringList{"Ali", "Ola", "Zoe"}));
    Type("txt_PatientName", "nobody here");
    // With no match the grid is hidden.
    EXPECT_FALSE(Control<QWidget>("grd_Patients")->isVisible());
}

TEST_P(BookingDialogTest, ACallerNotOnFileIsStoredWithTheBookingAndCannotBeInvoicedYet)
{
    OpenFor(0, 1, 2);
    // A name typed for someone not on file.
    Type("txt_PatientName", "jo d'arcy");
    Pick("cmb_Sex", "Male");
    Type("txt_MobileNo", " 0700 1 ");
    Click("cmd_save");
    // Stored with each word capitalised, as the lookup of Jo D'arcy shows.
    const qint64 caller = Scalar("select patientid from patient_details where patient_firstname = ?",
                                 {"Jo D'arcy"}).toLongLong();
    ASSERT_GT(caller, patient_);
    // The mobile number is stored with its outer spaces trimmed.
    EXPECT_EQ(Scalar("select patient_mobileno from patient_details where patientid = ?", {caller}).toString(),
              "0700 1");

    OpenFor(Scalar("select appId from appointments").toLongLong(), 1, 2);
    // Read back as the name followed by two spaces.
    EXPECT_EQ(Control<QLineEdit>("txt_PatientName")->text(), "Jo D'arcy  ");
    EXPECT_TRUE(Enabled("cmd_modify"));
    // Not invoiceable until the caller is put on file.
    EXPECT_FALSE(Enabled("cmd_invoice"));
}

TEST_P(BookingDialogTest, AnInvoicedAppointmentShowsBookedWithoutInvoiceAndEditKeepsItInvoiced)
{
    const qint64 invoiced = test::AddAppointment(patient_, doctor_, kDayText, 1, 3, 4);
    OpenFor(invoiced, 1, 3);
    // An invoiced appointment, status 4, is shown as Booked, with invoicing disabled.
    EXPECT_EQ(Picked("cmb_Status"), "Booked");
    EXPECT_FALSE(Enabled("cmd_invoice"));
    // 9:45 is slot 4, so the appointment becomes 1 to 4.
    Pick("cmb_TimeTo", "9:45");
    Click("cmd_modify");
    // The edit keeps status 4.
    EXPECT_EQ(Stored(invoiced), QStringLiteral("%1 %2 1-4 2024-05-06 4").arg(patient_).arg(doctor_));

    const qint64 waiting = test::AddAppointment(patient_, doctor_, kDayText, 8, 9, 2);
    OpenFor(waiting, 8, 9);
    // Status 2 is shown as Waiting and can be invoiced.
    EXPECT_EQ(Picked("cmb_Status"), "Waiting");
    EXPECT_TRUE(Enabled("cmd_invoice"));
    Click("cmd_invoice");
    EXPECT_TRUE(Booking.InvoiceRequested);
    EXPECT_FALSE(screen()->isVisible());
}

TEST_P(BookingDialogTest, AFollowUpAtTheSameTimeClashesAndOnALaterDayIsANewBooking)
{
    const qint64 first = test::AddAppointment(patient_, doctor_, kDayText, 1, 3);
    OpenFor(first, 1, 3);
    // A follow-up on the same day and slots clashes with the appointment itself.
    Click("cmd_followup");
    EXPECT_EQ(prompts().messages(), QStringList{kDoctorClash});
    Control<QDateEdit>("dtp_Date")->setDate(kDay.addDays(-1));
    // A date before the appointment disables the follow-up.
    EXPECT_FALSE(Enabled("cmd_followup"));
    Control<QDateEdit>("dtp_Date")->setDate(kDay.addDays(7));
    Click("cmd_followup");
    // A week later it is stored as a new booking with status 1.
    EXPECT_EQ(Count("appointments", "app_patientId = ? and app_date = '2024-05-13' and app_status = 1", {patient_}),
              1);
    EXPECT_EQ(Count("appointments"), 2);
}

TEST_P(BookingDialogTest, AnEditOfAnAppointmentDeletedMeanwhileWritesNothing)
{
    const qint64 id = test::AddAppointment(patient_, doctor_, kDayText, 1, 3);
    OpenFor(id, 1, 3);
    // Deleted directly, as another PC might do while the dialog is open.
    DbConnection::exec("delete from appointments");
    Click("cmd_modify");
    EXPECT_EQ(prompts().lastMessage(), test::kDeletedMeanwhile);
    EXPECT_EQ(Count("appointments"), 0);
}

TEST_P(BookingDialogTest, TimesOutOfOrderAreCorrectedWithAWarning)
{
    OpenFor(0, 3, 5);
    // 10:00 is not before Time To at 10:00, so a warning is shown and Time From goes back one
    // slot, to 9:45.
    Pick("cmb_TimeFrom", "10:00");
    EXPECT_EQ(prompts().messages(), QStringList{"The Time From should be earlier than Time To!!!"});
    EXPECT_EQ(Picked("cmb_TimeFrom"), "9:45");
    // 9:15 is not after Time From at 9:45, so Time To goes to the slot after it, 10:00.
    Pick("cmb_TimeTo", "9:15");
    EXPECT_EQ(prompts().messages().last(), "The Time To should be later than Time From!!!");
    EXPECT_EQ(Picked("cmb_TimeTo"), "10:00");

    // A selection down to the closing row ends past the list: Time To stays to be chosen.
    OpenFor(0, 32, 34);
    // Slot 32 starts at 16:45; slot 34 lies past 17:00, the last time in the list.
    EXPECT_EQ(Picked("cmb_TimeFrom"), "16:45");
    EXPECT_EQ(Control<QComboBox>("cmb_TimeTo")->currentIndex(), -1);
    PickPatient("mary");
    // With no Time To chosen, save stays disabled even with a patient picked.
    EXPECT_FALSE(Enabled("cmd_save"));
}

}  // namespace
}  // namespace tovra
