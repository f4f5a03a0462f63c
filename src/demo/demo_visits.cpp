#include "demo/demo_visits.h"

#include "data/appointment_times.h"
#include "data/codes.h"
#include "data/keys.h"
#include "demo/bulk_insert.h"
#include "demo/demo_billing.h"
#include "demo/demo_catalogue.h"
#include "demo/demo_patients.h"
#include "demo/demo_random.h"

#include <algorithm>

namespace tovra::demo {
namespace {

// Chances of each status (Booked, Waiting, Cancelled, invoiced) for appointments that are
// over, those of today already due, and those still to come. A visit that was not billed
// (a review, a free follow-up) keeps "Waiting"; a "Booked" one in the past was missed.
constexpr int kPastStatusWeights[] = {8, 38, 13, 41};
constexpr int kDueTodayStatusWeights[] = {4, 45, 10, 41};
constexpr int kComingStatusWeights[] = {90, 0, 10, 0};
constexpr int kSlotCountWeights[] = {70, 25, 5};  ///< an appointment of 1, 2 or 3 slots
constexpr int kMedicalRecordPercent = 35;
constexpr int kLongestBookingAhead = 14;  ///< days between booking and appointment

/// One doctor's appointments of one day: how many slots each takes, in board order.
struct DoctorDay {
    int day;
    int doctor;
    size_t firstAppointment;  ///< into DayPlan::slotCounts
    int appointments;
};

struct DayPlan {
    std::vector<DoctorDay> doctorDays;
    std::vector<quint8> slotCounts;
};

bool IsWorking(const QDate& date, int doctor)
{
    const int weekday = date.dayOfWeek();
    // Closed on Sundays; every second doctor does not work on Saturdays.
    return weekday != Qt::Sunday && (weekday != Qt::Saturday || doctor % 2 == 0);
}

/// Who works when and how full each day is, drawn before any appointment is written so
/// that the number of appointments, and with it the share of first visits, is known.
DayPlan PlanDays(const DemoClinic& clinic, const DemoCalendar& calendar, const Workload& workload,
                 int bookableSlots, DemoRandom& random)
{
    const int today = calendar.todayIndex();
    const int daysAhead = calendar.size() - 1 - today;
    DayPlan plan;
    for (int day = 0; day < calendar.size(); ++day) {
        const QDate date = calendar.date(day);
        for (int doctor = 0; doctor < int(clinic.doctors.size()); ++doctor) {
            if (!IsWorking(date, doctor))
                continue;
            // Days further ahead are booked more thinly.
            const int ahead = std::max(0, day - today);
            const qint64 wanted = workload.appointmentsPerDoctorDay * random.between(75, 125) *
                                  (daysAhead + 1 - ahead) / (100 * (daysAhead + 1));
            DoctorDay doctorDay{day, doctor, plan.slotCounts.size(), 0};
            int slotsTaken = 0;
            for (qint64 i = 0; i < wanted; ++i) {
                const int length = random.weighted(kSlotCountWeights) + 1;
                if (slotsTaken + length > bookableSlots)
                    break;
                slotsTaken += length;
                plan.slotCounts.push_back(quint8(length));
                ++doctorDay.appointments;
            }
            plan.doctorDays.push_back(doctorDay);
        }
    }
    return plan;
}

std::span<const int> StatusWeights(int day, int today, bool beforeNow)
{
    if (day < today)
        return kPastStatusWeights;
    if (day == today && beforeNow)
        return kDueTodayStatusWeights;
    return kComingStatusWeights;
}

/// The free slots of a doctor's day spread at random before, between and after the
/// appointments.
std::vector<int> Gaps(int freeSlots, int appointments, DemoRandom& random)
{
    std::vector<int> gaps(size_t(appointments) + 1, 0);
    for (int i = 0; i < freeSlots; ++i)
        ++gaps[size_t(random.below(appointments + 1))];
    return gaps;
}

/// The first slot (index from 0) that starts at or after the minute, kept in the middle
/// third of the day so that today's board shows both visits done and visits to come.
int SlotNow(const std::vector<int>& slotMinutes, int bookableSlots, int minuteNow)
{
    const auto due = std::lower_bound(slotMinutes.begin(), slotMinutes.end(), minuteNow);
    return std::clamp(int(due - slotMinutes.begin()), bookableSlots / 3, 2 * bookableSlots / 3);
}

QByteArray TwoDigits(qint64 value)
{
    return QByteArray::number(value).rightJustified(2, '0');
}

/// The doctors' notes of the visits, in `rx`.
class MedicalRecords {
public:
    MedicalRecords(const DemoClinic& clinic, const DemoCalendar& calendar, DemoRandom& random)
        : clinic_(clinic),
          calendar_(calendar),
          random_(random),
          records_("rx", {"rxId", "rx_patient", "rx_doctor", "rx_complaints", "rx_tests",
                          "rx_results", "rx_treats", "rx_pres", "rx_diagnosis", "rx_disease",
                          "rx_visited_time", "rx_date_created", "rx_date_modified"}),
          nextId_(NextId(QStringLiteral("rx"), QStringLiteral("rxId")))
    {
    }

    void write(qint64 patientId, int doctor, int day, int slotMinute)
    {
        const DemoDoctor& treating = clinic_.doctors[size_t(doctor)];
        const VisitNote& note = random_.pick(Specialities()[treating.speciality].visits);
        const int minute = slotMinute + int(random_.between(0, 9));
        const qint64 second = random_.between(0, 59);
        const QByteArray& date = calendar_.text(day);
        const QByteArray visited = date + ' ' + TwoDigits(minute / 60) + ':' +
                                   TwoDigits(minute % 60) + ':' + TwoDigits(second);
        records_.add(nextId_++, patientId, treating.empId, note.complaints, note.tests,
                     note.results, note.treatments, note.prescription, note.diagnosis, 0, visited,
                     date, date);
    }

private:
    const DemoClinic& clinic_;
    const DemoCalendar& calendar_;
    DemoRandom& random_;
    BulkInsert records_;
    qint64 nextId_;
};

}  // namespace

void WriteVisits(const DemoClinic& clinic, const DemoCalendar& calendar, const Workload& workload,
                 int minuteNow, DemoRandom& random)
{
    // The last start time is the closing time: appointments end there at the latest.
    const int bookableSlots = int(clinic.slotMinutes.size()) - 1;
    const int today = calendar.todayIndex();
    const int slotNow = SlotNow(clinic.slotMinutes, bookableSlots, minuteNow);
    const DayPlan plan = PlanDays(clinic, calendar, workload, bookableSlots, random);

    PatientRegister patients(clinic, calendar, random);
    InvoiceWriter invoices(clinic, calendar, random);
    MedicalRecords records(clinic, calendar, random);
    BulkInsert appointments("appointments",
                            {"appId", "app_patientId", "app_doctor", "app_time_from", "app_time_to",
                             "app_date", "app_status", "app_date_created", "app_date_modified",
                             "app_start_time", "app_end_time"});
    std::vector<QByteArray> clockTexts;
    for (const int minutes : clinic.slotMinutes)
        clockTexts.push_back(ClockText(minutes).toLatin1());
    qint64 appointmentId = NextId(QStringLiteral("appointments"), QStringLiteral("appId"));
    qint64 appointmentsLeft = qint64(plan.slotCounts.size());
    qint64 patientsLeft = workload.patients;

    for (const DoctorDay& doctorDay : plan.doctorDays) {
        const auto counts =
            std::span<const quint8>(plan.slotCounts)
                .subspan(doctorDay.firstAppointment, size_t(doctorDay.appointments));
        int slotsTaken = 0;
        for (quint8 count : counts)
            slotsTaken += count;
        const std::vector<int> gaps =
            Gaps(bookableSlots - slotsTaken, doctorDay.appointments, random);
        const int day = doctorDay.day;
        const int doctor = doctorDay.doctor;
        int slot = 0;  // index into the day's slots; timeId is one more
        for (size_t i = 0; i < counts.size(); ++i) {
            slot += gaps[i];
            int bookedOn =
                std::clamp(day - int(random.between(0, kLongestBookingAhead)), 0, today);
            // Patients come for the first time in proportion to the visits still to book.
            std::optional<DemoPatient> patient;
            if (!(patientsLeft > 0 && random.chance(patientsLeft, appointmentsLeft)))
                patient = patients.returning(doctor);
            if (patient) {
                bookedOn = std::max(bookedOn, patient->registered);
            } else {
                patient = patients.registerNew(doctor, bookedOn);
                --patientsLeft;
            }
            --appointmentsLeft;

            const auto status =
                AppointmentStatus(random.weighted(StatusWeights(day, today, slot < slotNow)) + 1);
            appointments.add(appointmentId++, patient->id, clinic.doctors[size_t(doctor)].empId,
                             slot + 1, slot + 1 + counts[i], calendar.text(day), int(status),
                             calendar.text(bookedOn), calendar.text(bookedOn),
                             clockTexts[size_t(slot)], clockTexts[size_t(slot + counts[i])]);
            if (status == AppointmentStatus::Invoiced)
                invoices.bill(*patient, doctor, day);
            if ((status == AppointmentStatus::Invoiced || status == AppointmentStatus::Waiting) &&
                random.percent(kMedicalRecordPercent))
                records.write(patient->id, doctor, day, clinic.slotMinutes[size_t(slot)]);
            slot += counts[i];
        }
    }
    patients.finish();
}

}  // namespace tovra::demo
