#pragma once

#include "demo/demo_model.h"

namespace tovra::demo {

class DemoRandom;

struct Workload {
    int patients;                  ///< registered over the whole calendar
    int appointmentsPerDoctorDay;  ///< on average, on a working day
};

/// Books the demo clinic's days: each doctor's appointments on the board, never two over
/// the same slot, in every status (before `minuteNow` today they have happened, after it
/// they are still to come); the patients who come to them, registered at their first
/// booking; the invoices of the visits billed and the medical records of some visits.
/// Runs inside the caller's transaction. Throws DbError.
void WriteVisits(const DemoClinic& clinic, const DemoCalendar& calendar, const Workload& workload,
                 int minuteNow, DemoRandom& random);

}  // namespace tovra::demo
