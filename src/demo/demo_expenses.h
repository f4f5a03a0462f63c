#pragma once

#include "demo/demo_model.h"

namespace tovra::demo {

class DemoRandom;

/// Writes the clinic's expenses month by month up to today over the category tree, each
/// charged to the employees on whose account it was spent (salaries by salary, shared
/// costs evenly over the doctors), the parts adding up to the expense's total. Amounts are
/// `scalePercent` of a small clinic's. Runs inside the caller's transaction.
void WriteExpenses(const DemoClinic& clinic, const DemoCalendar& calendar, int scalePercent,
                   DemoRandom& random);

}  // namespace tovra::demo
