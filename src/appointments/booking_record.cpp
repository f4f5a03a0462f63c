/*
 * Stores and reads appointments for the booking dialog. ReadAppointment joins an appointment to
 * its patient row. DoctorClash and PatientClash look for an overlapping slot through one shared
 * query. BookAppointment and UpdateAppointment each run their clash check, the walk-in insert and
 * their write inside one Transaction, and commit only at the end. Every early return with an
 * outcome other than Stored comes before anything is written. Slot numbers are stored as entered,
 * and also as clock times taken from SlotTimes.
 */
#include "appointments/booking_record.h"

#include "data/appointment_times.h"
#include "data/codes.h"
#include "data/db_connection.h"
#include "data/formats.h"
#include "data/input_rules.h"
#include "data/keys.h"
#include "data/query_rows.h"
#include "data/transaction.h"
#include "patients/patient_record.h"

#include <QSqlQuery>

namespace tovra {
namespace {

/// Appointments that share a slot with [from, to) on the date: half-open ranges overlap
/// when each starts before the other ends.
const QString kOverlap = QStringLiteral(" and app_date = ? and app_time_from < ? and app_time_to > ?");

// The binds follow kOverlap's placeholders: the date, then the entry's end against app_time_from,
// then its start against app_time_to. Entry slots 4 to 6 clash with a stored 5 to 8 (5 < 6 and 8 >
// 4), but not with a stored 6 to 8, because 6 < 6 fails.
QVariantList OverlapBinds(const AppointmentEntry& entry)
{
    return {DbDate(entry.date), entry.timeTo, entry.timeFrom};
}

// Binds line up as owner, date, end, start, exceptId. Any returned appId makes the result valid,
// and "limit 1" stops at the first clash. ownerColumn is pasted into the SQL text, and the only
// callers in this file pass fixed column names.
bool AnyClash(const QString& ownerColumn, qint64 owner, const AppointmentEntry& entry, qint64 exceptId)
{
    QVariantList binds{owner};
    binds << OverlapBinds(entry) << exceptId;
    return DbConnection::scalar(QStringLiteral("select appId from appointments where %1 = ?").arg(ownerColumn) +
                                    kOverlap + QStringLiteral(" and appId <> ? limit 1"),
                                binds)
        .isValid();
}

/// The patient of the entry: the picked one, or the walk-in stored now.
qint64 PatientOf(const AppointmentEntry& entry, const WalkIn& walkIn)
{
    if (entry.patientId > 0)
        return entry.patientId;
    // Reached only for a walk-in. The new row gets the typed name in proper case as its first
    // name, the booked doctor, no insurance company and the trimmed mobile. InsertPatientRow's id
    // becomes the appointment's patient.
    PatientRecord caller;
    caller.firstName = ProperCase(walkIn.name);
    caller.lastName = QStringLiteral(" ");
    caller.sex = walkIn.sex;
    caller.doctor = entry.doctorId;
    caller.insurance = kNoInsuranceCompany;
    caller.mobile = walkIn.mobile.trimmed();
    return InsertPatientRow(caller);
}

}  // namespace

std::optional<StoredAppointment> ReadAppointment(qint64 appointmentId)
{
    // An inner join, so an appointment whose patient row is gone also comes back as nullopt.
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select b.patientid, b.patient_regno, b.patient_firstname, b.patient_lastname, b.patient_sex, "
                       "b.patient_mobileno, a.app_status from appointments a, patient_details b "
                       "where a.app_patientId = b.patientid and a.appId = ?"),
        {appointmentId});
    if (!NextRow(query))
        return std::nullopt;
    // Columns 0 to 6 of the select map onto StoredAppointment's fields in declaration order.
    return StoredAppointment{query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                             query.value(3).toString(),   query.value(4).toLongLong(), query.value(5).toString(),
                             query.value(6).toInt()};
}

bool DoctorClash(const AppointmentEntry& entry, qint64 exceptId)
{
    return AnyClash(QStringLiteral("app_doctor"), entry.doctorId, entry, exceptId);
}

bool PatientClash(const AppointmentEntry& entry, qint64 exceptId)
{
    return AnyClash(QStringLiteral("app_patientId"), entry.patientId, entry, exceptId);
}

BookingResult BookAppointment(const AppointmentEntry& entry, const WalkIn& walkIn)
{
    // Opened before the clash check, so the check and the insert happen in the same transaction.
    Transaction transaction;
    // exceptId 0 because a new appointment has no row of its own to leave out.
    if (DoctorClash(entry, 0))
        return {BookingResult::Outcome::DoctorClash};
    BookingResult result;
    // The walk-in is stored only after the clash check passes, so a clashing booking adds no
    // patient row.
    result.patientId = PatientOf(entry, walkIn);
    result.appointmentId = NextId(QStringLiteral("appointments"), QStringLiteral("appId"));
    // timesOf turns the slot numbers into the clock times written to app_start_time and
    // app_end_time.
    const AppointmentTimes times = SlotTimes::read(DbConnection::database()).timesOf(entry.timeFrom, entry.timeTo);
    const QVariant today = DbDate(QDate::currentDate());
    DbConnection::exec(
        QStringLiteral("insert into appointments(appId, app_patientId, app_doctor, app_time_from, app_time_to, "
                       "app_date, app_status, app_date_created, app_date_modified, app_start_time, app_end_time) "
                       "values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
        {result.appointmentId, result.patientId, entry.doctorId, entry.timeFrom, entry.timeTo, DbDate(entry.date),
         entry.status, today, today, times.start, times.end});
    transaction.commit();
    return result;
}

BookingResult UpdateAppointment(qint64 appointmentId, const AppointmentEntry& entry, const WalkIn& walkIn)
{
    Transaction transaction;
    // Reading the stored status both confirms the row still exists and gives the invoiced rule
    // below its input.
    const QVariant storedStatus =
        DbConnection::scalar(QStringLiteral("select app_status from appointments where appId = ?"), {appointmentId});
    if (!storedStatus.isValid())
        return {BookingResult::Outcome::DeletedMeanwhile};
    // The appointment itself is left out. Moving appointment 12 from slots 4–6 to 5–7 overlaps
    // only its own stored row, which "appId <> 12" skips.
    if (DoctorClash(entry, appointmentId))
        return {BookingResult::Outcome::DoctorClash};
    BookingResult result;
    result.appointmentId = appointmentId;
    result.patientId = PatientOf(entry, walkIn);
    const bool invoiced = storedStatus.toInt() == static_cast<int>(AppointmentStatus::Invoiced);
    // A stored Invoiced status with any entered status except Cancelled stays Invoiced. Cancelled
    // replaces it.
    const int status = invoiced && entry.status != static_cast<int>(AppointmentStatus::Cancelled)
                           ? static_cast<int>(AppointmentStatus::Invoiced)
                           : entry.status;
    const AppointmentTimes times = SlotTimes::read(DbConnection::database()).timesOf(entry.timeFrom, entry.timeTo);
    DbConnection::exec(
        QStringLiteral("update appointments set app_patientId = ?, app_doctor = ?, app_time_from = ?, "
                       "app_time_to = ?, app_date = ?, app_status = ?, app_start_time = ?, app_end_time = ? "
                       "where appId = ?"),
        {result.patientId, entry.doctorId, entry.timeFrom, entry.timeTo, DbDate(entry.date), status, times.start,
         times.end, appointmentId});
    transaction.commit();
    return result;
}

}  // namespace tovra
