#pragma once

#include <QStringList>

namespace tovra {

/// The appointment board has room for this many start times (slots 0 to 100).
inline constexpr int kMaxTimeSlots = 101;

/// How many start times a clinic day has: one every `consultationMinutes` from the opening
/// hour to the closing hour, both included (9 to 17 by 15 minutes gives 33).
int TimeSlotCount(int openingHour, int closingHour, int consultationMinutes);

/// The start times of a clinic day as the board shows them: the hour without a leading zero,
/// a colon and two minute digits ("9:00", "9:15", ..., "17:00"). Throws DbError, before
/// anything is built, when the closing hour is not later than the opening hour, when the
/// consultation length does not divide an hour, or when the day has more than
/// kMaxTimeSlots start times.
QStringList BuildTimeSlots(int openingHour, int closingHour, int consultationMinutes);

/// Replaces every `TIMINGS` row by the day's start times, `timeId` 1, 2, 3, ... in time
/// order, and moves the appointments onto the new slots of their own clock times
/// (MoveAppointmentsToSlots). Runs inside the caller's transaction (or in one of its own
/// when there is none), so a failure leaves the old rows. Throws DbError, with `TIMINGS`
/// and the appointments unchanged, for the same reasons as BuildTimeSlots, when a coming
/// appointment's time would be no slot, and on database failures.
void RebuildTimings(int openingHour, int closingHour, int consultationMinutes);

}  // namespace tovra
