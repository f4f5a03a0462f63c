/*
 * Reads a user's granted rights from the rights string and turns a stored discount percentage into
 * a whole number.
 */
#include "app/rights.h"

#include "app/globals.h"

#include <cmath>

namespace tovra {

bool HasRight(int position)
{
    return position >= 1 && position <= Session.CurrentRights.size() &&
           Session.CurrentRights.at(position - 1) == u'1';
}

int DiscountLimitFrom(double percent)
{
    const double whole = std::floor(percent);
    const double fraction = percent - whole;
    // Ties are rounded to the even number: 7.5 has whole 7, which is odd, so it gives 8, while 7.4
    // gives 7 and 7.6 gives 8.
    const bool roundUp = fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2.0) != 0.0);
    return static_cast<int>(roundUp ? whole + 1 : whole);
}

}  // namespace tovra
