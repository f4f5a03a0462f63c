/*
 * Checks two rights helpers: HasRight, read against the rights string stored in
 * Session.CurrentRights, and DiscountLimitFrom, which turns a percentage into a whole-number
 * limit. Each case sets the session string first, because HasRight takes only a position.
 */
#include "app/globals.h"
#include "app/rights.h"

#include <gtest/gtest.h>

using namespace tovra;

namespace {

TEST(HasRight, ReadsThePositionOfTheRightsString)
{
    struct Case {
        QString rights;
        int position;
        bool granted;
    };
    // Positions below the first right or past kRightCount, a string one character short and an
    // empty string are all expected to read as not granted.
    const Case cases[] = {
        {"1111111111", kRightMasters, true},
        {"1111111111", kRightDeletePatient, true},
        {"0000000000", kRightMasters, false},
        {"0000000000", kRightDeletePatient, false},
        {"0100000001", kRightPatients, true},
        {"0100000001", kRightAppointments, false},
        {"0100000001", kRightDeletePatient, true},
        {"111111111", kRightDeletePatient, false},  // nine characters
        {"1111111111", 0, false},
        {"1111111111", kRightCount + 1, false},
        {"", kRightMasters, false},
    };
    for (const Case& c : cases) {
        Session.CurrentRights = c.rights;
        EXPECT_EQ(HasRight(c.position), c.granted)
            << c.rights.toStdString() << " position " << c.position;
    }
}

TEST(DiscountLimitFrom, RoundsToTheNearestWholeNumberAndHalvesToEven)
{
    // Halves go to the even neighbour: 12.5 gives 12 but 13.5 gives 14, 0.5 gives 0 and 99.5 gives
    // 100.
    const std::pair<double, int> cases[] = {
        {12.5, 12}, {13.5, 14}, {0.5, 0}, {12.4, 12}, {12.6, 13}, {0, 0}, {100, 100}, {99.5, 100},
    };
    for (const auto& [percent, limit] : cases)
        EXPECT_EQ(DiscountLimitFrom(percent), limit) << percent;
}

}  // namespace
