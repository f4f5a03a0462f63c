/*
 * Checks the booking record functions against a real database on each engine the fixture runs. It
 * covers clash checks for doctor and patient, the rows a booking stores, walk-in callers saved as
 * short patient rows, status rules on edits, and two processes booking the same slots at once.
 * Each test books or edits through BookAppointment or UpdateAppointment, then reads the tables
 * back with plain SQL. Slot ranges are half-open, so an appointment from slot 3 to slot 5 holds
 * 9:30 to 10:00.
 */
#include "app/time_slots.h"
#include "appointments/booking_record.h"
#include "data/codes.h"
#include "data/db_connection.h"
#include "support/engines.h"
#include "support/rows.h"

#include <QProcess>

namespace tovra {
namespace {

using Outcome = BookingResult::Outcome;
// Statuses as the integers stored in app_status; the row read back in the booking test shows
// Booked as 1.
constexpr int kBooked = static_cast<int>(AppointmentStatus::Booked);
constexpr int kWaiting = static_cast<int>(AppointmentStatus::Waiting);
constexpr int kCancelled = static_cast<int>(AppointmentStatus::Cancelled);
constexpr int kInvoiced = static_cast<int>(AppointmentStatus::Invoiced);
// The day every appointment is booked on; kDayText is the same day as text, for the helpers that
// take a date string.
const QDate kDay(2024, 5, 6);
const QString kDayText = QStringLiteral("2024-05-06");

/// A clinic open 9 to 17 by quarter hours (slot 1 is 9:00), with two doctors and a patient.
class BookingRecordTest : public test::OnBothEngines<> {
protected:
    void SetUp() override
    {
        OnBothEngines::SetUp();
        // Slot 1 starts at 9:00 and each later slot 15 minutes on, so slot 2 is 09:15 and slot 5
        // is 10:00.
        RebuildTimings(9, 17, 15);
        doctor_ = test::AddEmployee("Ada", "Stone", kDoctorDesignation, 0, 1);
        otherDoctor_ = test::AddEmployee("Ben", "Moss", kDoctorDesignation, 0, 2);
        patient_ = test::AddPatient("Mary", "Khan", "00001", "0501 111", doctor_);
    }

    // A doctor of 0 picks doctor_, so most tests need only give the slot range.
    AppointmentEntry Entry(int from, int to, qint64 doctor = 0, int status = kBooked) const
    {
        return {patient_, doctor ? doctor : doctor_, kDay, from, to, status};
    }

    qint64 doctor_ = 0;
    qint64 otherDoctor_ = 0;
    qint64 patient_ = 0;
};
TOVRA_ON_BOTH_ENGINES(BookingRecordTest);

TEST_P(BookingRecordTest, SlotRangesAreHalfOpenAndEveryStatusHoldsItsSlots)
{
    // A cancelled appointment on slots 5 to 7, to show that cancelled rows still count in the
    // clash checks.
    test::AddAppointment(patient_, doctor_, kDayText, 5, 7, kCancelled);
    struct Case {
        int from, to;
        bool clash;
    };
    // Ranges that only touch the stored one at 5 or 7 do not clash, because the stored range ends
    // where slot 7 starts. Any shared slot clashes, and so does a range that holds the stored one
    // whole, such as 1 to 20.
    for (const Case c : {Case{3, 5, false}, Case{7, 9, false}, Case{4, 6, true}, Case{6, 8, true},
                         Case{5, 7, true}, Case{1, 20, true}, Case{5, 6, true}}) {
        EXPECT_EQ(DoctorClash(Entry(c.from, c.to), 0), c.clash) << c.from << "-" << c.to;
        // The patient check clashes even when the new appointment is with the other doctor.
        EXPECT_EQ(PatientClash(Entry(c.from, c.to, otherDoctor_), 0), c.clash) << c.from << "-" << c.to;
    }
    EXPECT_FALSE(DoctorClash(Entry(5, 7, otherDoctor_), 0)) << "another doctor";
    EXPECT_FALSE(DoctorClash({patient_, doctor_, kDay.addDays(1), 5, 7, kBooked}, 0)) << "another day";
    // Passing the stored id as the second argument leaves that row out, as an edit needs; 0 leaves
    // nothing out.
    const qint64 stored = Scalar("select appId from appointments").toLongLong();
    EXPECT_FALSE(DoctorClash(Entry(5, 7), stored)) << "the appointment itself is left out";
}

TEST_P(BookingRecordTest, ABookingStoresItsSlotsClockTimesAndDates)
{
    const BookingResult result = BookAppointment(Entry(3, 5), {});
    ASSERT_EQ(result.outcome, Outcome::Stored);
    EXPECT_EQ(result.patientId, patient_);
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    // Slots 3 to 5 come back as 09:30 and 10:00, so the end time is the start of slot 5. The
    // created and modified dates are both the day of the run, not the appointment day.
    EXPECT_EQ(Scalar("select app_patientId || ' ' || app_doctor || ' ' || app_time_from || ' ' || app_time_to || ' ' "
                     "|| app_date || ' ' || app_status || ' ' || app_start_time || ' ' || app_end_time || ' ' || "
                     "app_date_created || ' ' || app_date_modified from appointments where appId = ?",
                     {result.appointmentId})
                  .toString(),
              QStringLiteral("%1 %2 3 5 2024-05-06 1 09:30 10:00 %3 %3").arg(patient_).arg(doctor_).arg(today));
}

TEST_P(BookingRecordTest, AClashFoundUnderTheLockStoresNeitherTheCallerNorTheAppointment)
{
    test::AddAppointment(patient_, doctor_, kDayText, 5, 7);
    const qint64 patients = Count("patient_details");
    // Patient id 0 with a caller makes a walk-in. The clash is found before the caller's patient
    // row is written, so the patient count does not change.
    const BookingResult result = BookAppointment({0, doctor_, kDay, 4, 6, kBooked}, {"new caller", 1, "0777"});
    EXPECT_EQ(result.outcome, Outcome::DoctorClash);
    EXPECT_EQ(Count("appointments"), 1);
    EXPECT_EQ(Count("patient_details"), patients);
}

TEST_P(BookingRecordTest, AWalkInIsStoredAsAShortPatientRowUnderANewId)
{
    // The id of a deleted patient is never handed out again.
    const qint64 gone = test::AddPatient("Gone", "Away", "00002", "0", doctor_);
    BookAppointment({0, doctor_, kDay, 1, 2, kBooked}, {"first caller", 1, "0"});
    // Leaves only patient_, so the highest id still in the table is lower than ids already handed
    // out.
    DbConnection::exec("delete from patient_details where patientid <> ?", {patient_});
    DbConnection::exec("delete from appointments");

    const BookingResult result =
        BookAppointment({0, doctor_, kDay, 1, 2, kBooked}, {"o'neil  mary", 2, "  0502 333  "});
    ASSERT_EQ(result.outcome, Outcome::Stored);
    // If gone got id 5, the first caller took 6, so the new id must be 7 or more even though both
    // rows are deleted.
    EXPECT_GT(result.patientId, gone + 1);
    // The name is capitalised word by word, with the doubled space collapsed and the quote kept.
    // The last name is a single space, and the caller's 2 lands in patient_sex. The patient's
    // doctor is the appointment's doctor, the number is trimmed but keeps its inner space, and no
    // registration number is set.
    EXPECT_EQ(Scalar("select patient_firstname || '|' || patient_lastname || '|' || patient_sex || '|' || "
                     "patient_doctor || '|' || patient_insurance || '|' || patient_mobileno || '|' || "
                     "patient_status || '|' || coalesce(patient_regno, 'none') from patient_details "
                     "where patientid = ?",
                     {result.patientId})
                  .toString(),
              QStringLiteral("O'neil Mary| |2|%1|1|0502 333|1|none").arg(doctor_));
    EXPECT_EQ(Scalar("select app_patientId from appointments").toLongLong(), result.patientId);
}

TEST_P(BookingRecordTest, AnInvoicedAppointmentStaysInvoicedUnlessItIsCancelled)
{
    struct Case {
        int stored, chosen, kept;
    };
    // Each case gives the stored, chosen and kept status. Only a choice of Cancelled moves an
    // invoiced row off Invoiced; a row with any other status takes the chosen value.
    for (const Case c : {Case{kInvoiced, kBooked, kInvoiced}, Case{kInvoiced, kWaiting, kInvoiced},
                         Case{kInvoiced, kCancelled, kCancelled}, Case{kBooked, kWaiting, kWaiting},
                         Case{kCancelled, kBooked, kBooked}}) {
        const qint64 id = test::AddAppointment(patient_, doctor_, kDayText, 1, 2, c.stored);
        EXPECT_EQ(UpdateAppointment(id, Entry(2, 4, 0, c.chosen), {}).outcome, Outcome::Stored);
        EXPECT_EQ(Scalar("select app_status || ' ' || app_time_from || ' ' || app_start_time from appointments "
                         "where appId = ?", {id}).toString(),
                  QStringLiteral("%1 2 09:15").arg(c.kept));
        // Clears the moved row so the next case's row on slots 1 to 2 does not clash with the 2 to
        // 4 move.
        DbConnection::exec("delete from appointments");
    }
}

TEST_P(BookingRecordTest, AnEditClashesWithOthersButNotItselfAndWritesNothingOnceDeleted)
{
    const qint64 id = test::AddAppointment(patient_, doctor_, kDayText, 1, 3);
    test::AddAppointment(patient_, doctor_, kDayText, 5, 7);
    // 2 to 4 overlaps the row's own 1 to 3, which the check leaves out, and it ends where 5 to 7
    // begins.
    EXPECT_EQ(UpdateAppointment(id, Entry(2, 4), {}).outcome, Outcome::Stored);
    // 3 to 6 shares slot 5 with the other row, so nothing is written and the row keeps 2 to 4.
    EXPECT_EQ(UpdateAppointment(id, Entry(3, 6), {}).outcome, Outcome::DoctorClash);
    EXPECT_EQ(Scalar("select app_time_from || '-' || app_time_to from appointments where appId = ?", {id}).toString(),
              "2-4");

    DbConnection::exec("delete from appointments where appId = ?", {id});
    // Editing a deleted row reports DeletedMeanwhile and adds no walk-in patient, whose name would
    // be stored as Caller.
    EXPECT_EQ(UpdateAppointment(id, {0, doctor_, kDay, 10, 11, kBooked}, {"caller", 1, "1"}).outcome,
              Outcome::DeletedMeanwhile);
    EXPECT_EQ(Count("appointments"), 1);
    EXPECT_EQ(Count("patient_details", "patient_firstname = 'Caller'"), 0);
}

TEST_P(BookingRecordTest, TwoPcsBookingTheSameSlotsAtOnceGetEachSlotExactlyOnce)
{
    constexpr int kSlots = 30;
    // The peers reach the same database as this process: the SQLite file, or the server's
    // connection text.
    const QString database = engine() == SqlEngine::Sqlite ? DbConnection::filePath() : server().toText();
    std::vector<std::unique_ptr<QProcess>> peers;
    for (int pc = 0; pc < 2; ++pc) {
        peers.push_back(std::make_unique<QProcess>());
        // Each peer books the same 30 slots for the same patient and doctor, and prints how many
        // it got.
        peers.back()->start(QStringLiteral(TOVRA_TEST_PEER),
                            {"book", database, QString::number(patient_), QString::number(doctor_), kDayText,
                             QString::number(kSlots)});
    }
    int booked = 0;
    for (const auto& peer : peers) {
        ASSERT_TRUE(peer->waitForFinished(120000));
        ASSERT_EQ(peer->exitCode(), 0) << peer->readAllStandardError().toStdString();
        booked += peer->readAllStandardOutput().trimmed().toInt();
    }
    // The counts add to 30, the table has 30 rows and every row has its own start slot, so each
    // slot was booked exactly once.
    EXPECT_EQ(booked, kSlots);
    EXPECT_EQ(Count("appointments"), kSlots);
    EXPECT_EQ(Scalar("select count(distinct app_time_from) from appointments").toInt(), kSlots);
}

}  // namespace
}  // namespace tovra
