/*
 * Precomputes each day's ISO date text, from the first day through today plus the days ahead, so
 * every written row reuses them.
 */
#include "demo/demo_model.h"

namespace tovra::demo {

DemoCalendar::DemoCalendar(const QDate& first, const QDate& today, int daysAhead)
    : first_(first), todayIndex_(int(first.daysTo(today)))
{
    const int days = todayIndex_ + 1 + daysAhead;
    texts_.reserve(days);
    for (int day = 0; day < days; ++day)
        texts_.append(first.addDays(day).toString(Qt::ISODate).toLatin1());
}

}  // namespace tovra::demo
