#pragma once

#include <QString>

namespace tovra {

// The codes that the seed rows of a new clinic database and the clinic's rules fix. The
// schema test checks them against the seeded rows; write them from here, never as bare
// numbers.

/// Designations (`designations.desigid`, `employees.emp_designation`): every doctor list
/// selects designation 1; only administrators may delete a patient file.
inline constexpr int kDoctorDesignation = 1;
inline constexpr int kAdministratorDesignation = 3;

/// Specialities (`departments.deptid`): row 0 "None" stands for no speciality.
inline constexpr int kNoSpeciality = 0;

/// Doctor columns on the appointment board and places in the doctors' board order
/// (`employees.emp_rights`, 1 to BoardColumnCount).
inline constexpr int BoardColumnCount = 8;
/// The board place of an employee the board does not show.
inline constexpr int kHiddenBoardPlace = 9;
static_assert(kHiddenBoardPlace > BoardColumnCount);

/// Appointment statuses (`appointments.app_status`); the booking list shows the first three
/// in this order.
enum class AppointmentStatus { Booked = 1, Waiting = 2, Cancelled = 3, Invoiced = 4 };

/// Payment statuses of invoices and expenses (`payment_status.payment_statusid`).
enum class PaymentStatus { Paid = 1, PartiallyPaid = 2, Unpaid = 3, AdvancePaid = 4 };
/// "Paid", "Partially Paid", "Unpaid" or "Advance Paid".
QString PaymentStatusText(PaymentStatus status);

/// The payment mode (`payment_modes.modeid`) of money paid back to a patient, and only of
/// that.
inline constexpr qint64 kRefundPaymentMode = 7;

/// Numbering of patient files and invoices (`setup`): automatic "0000#", automatic after a
/// prefix of letters, or typed by hand.
inline constexpr int kAutomaticNumbering = 1;
inline constexpr int kPrefixedNumbering = 2;
inline constexpr int kManualNumbering = 3;

/// The insurance company (`patient_insurances.insid`) that stands for no insurance: seeded
/// as company 1 under the name "None". Master lists leave it out by its id; where a company
/// is chosen, it is recognised by its name (IsNoInsurance).
inline constexpr qint64 kNoInsuranceCompany = 1;
inline const QString kNoInsuranceName = QStringLiteral("None");

/// True when the chosen company, by its name as listed, stands for no insurance: the
/// patient then needs no insurance number and pays catalogue prices.
bool IsNoInsurance(const QString& companyName);

}  // namespace tovra
