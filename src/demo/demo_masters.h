#pragma once

#include "demo/demo_model.h"

namespace tovra::demo {

/// Writes the clinic's set-up and time slots, specialities, doctors and staff, treatments,
/// insurers and their prices, diseases and expense categories, all dated on the calendar's
/// first day. Runs inside the caller's transaction. Throws DbError.
DemoClinic WriteMasters(const DemoCalendar& calendar);

}  // namespace tovra::demo
