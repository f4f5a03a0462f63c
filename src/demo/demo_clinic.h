#pragma once

#include <QDateTime>
#include <QString>

#include <span>

namespace tovra {

/// How much a demo clinic holds.
struct DemoSize {
    const char* name;
    int months;  ///< of work, up to today
    int patients;
    int appointmentsPerDoctorDay;  ///< on average, on a working day
    int daysBookedAhead;
    int expensePercent;  ///< its running costs, as a share of a fully busy clinic's
};

/// "small" (a year, for a demo) and "large" (ten years, for the speed measurements).
std::span<const DemoSize> DemoSizes();
/// The size of that name, or nullptr.
const DemoSize* DemoSizeNamed(const QString& name);

/// The first table of the open database that holds clinic data, that is rows a new
/// database does not come with; empty text when there is none.
QString TableWithClinicData();

/// Fills the open database with a demo clinic of the size whose work ends at `now`: the
/// set-up and reference lists, patients, appointments up to `now` and booked after it,
/// invoices and payments, medical records and expenses. The same size and `now` always
/// give the same clinic. Refuses a database that holds clinic data. Everything is written
/// in one transaction: on failure nothing is stored and DbError is thrown.
void GenerateDemoClinic(const DemoSize& size, const QDateTime& now);

}  // namespace tovra
