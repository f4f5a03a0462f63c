#pragma once

#include <QDate>
#include <QString>
#include <optional>

namespace tovra {

/// One appointment as the booking dialog enters it: slots `timeFrom` up to, but not
/// including, `timeTo` of `TIMINGS` on `date`.
struct AppointmentEntry {
    qint64 patientId = 0;  ///< 0: the caller is stored as a new patient (see WalkIn)
    qint64 doctorId = 0;
    QDate date;
    int timeFrom = 0;
    int timeTo = 0;
    int status = 0;  ///< AppointmentStatus
};

/// A caller who is not on file yet: stored with a short patient row (no file number, no
/// insurance) in the same transaction as the appointment.
struct WalkIn {
    QString name;    ///< as typed; stored in proper case as the first name
    qint64 sex = 0;
    QString mobile;  ///< stored trimmed
};

/// The appointment and its patient as the dialog shows them when it opens one.
struct StoredAppointment {
    qint64 patientId = 0;
    QString fileNo;
    QString firstName;
    QString lastName;
    qint64 sex = 0;
    QString mobile;
    int status = 0;
};

/// The appointment with its patient, or nothing when it no longer exists. Throws DbError.
std::optional<StoredAppointment> ReadAppointment(qint64 appointmentId);

/// True when an appointment of `doctorId` (any status) shares a slot with the entry's
/// range on its date; `exceptId` is left out (0 for none). Ranges are half-open: one
/// that ends where the other begins does not clash. Throws DbError.
bool DoctorClash(const AppointmentEntry& entry, qint64 exceptId);
/// The same for the entry's patient, with any doctor.
bool PatientClash(const AppointmentEntry& entry, qint64 exceptId);

/// What a booking write came to.
struct BookingResult {
    enum class Outcome { Stored, DoctorClash, DeletedMeanwhile };
    Outcome outcome = Outcome::Stored;
    qint64 appointmentId = 0;
    qint64 patientId = 0;  ///< the entry's patient, or the one stored for the walk-in
};

/// Books a new appointment in one write transaction: the doctor clash is checked under the
/// lock, the walk-in (when the entry has no patient) is stored as a new patient, and the
/// appointment takes the next id and the clock times of its slots. On a clash nothing is
/// stored. Throws DbError (with nothing stored).
BookingResult BookAppointment(const AppointmentEntry& entry, const WalkIn& walkIn);

/// Stores the changes to appointment `appointmentId` in one write transaction, with the
/// same clash check (leaving the appointment itself out) and walk-in as BookAppointment.
/// An invoiced appointment stays invoiced unless it is cancelled, so it cannot be
/// invoiced twice. Nothing is written when it was deleted meanwhile. Throws DbError.
BookingResult UpdateAppointment(qint64 appointmentId, const AppointmentEntry& entry, const WalkIn& walkIn);

}  // namespace tovra
