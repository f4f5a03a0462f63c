/*
 * Checks the appointment time slots: BuildTimeSlots lists the times from the opening hour to the
 * closing hour inclusive, TimeSlotCount counts them, and RebuildTimings writes them to the TIMINGS
 * table. A parameterised table covers clinic days and names each test after its hours. Further
 * tests cover the days and lengths that are refused, and how a rebuild behaves when it is refused
 * or runs inside a caller's transaction.
 */
#include "app/time_slots.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/transaction.h"
#include "support/clinic_test.h"

#include <QSqlQuery>
#include <gtest/gtest.h>
#include <string>

namespace tovra {
namespace {

// One clinic day: the opening and closing hours and the minutes per slot, with the expected slot
// count and the expected second and last times.
struct SlotCase {
    int opening;
    int closing;
    int consultation;
    int count;
    const char* second;
    const char* last;
};

// Lets gtest print a case as its hours and slot length instead of as raw bytes.
void PrintTo(const SlotCase& c, std::ostream* out)
{
    *out << c.opening << " to " << c.closing << " by " << c.consultation;
}

class TimeSlotTable : public ::testing::TestWithParam<SlotCase> {};

TEST_P(TimeSlotTable, RunsFromOpeningToClosingInclusive)
{
    const SlotCase c = GetParam();
    const QStringList times = BuildTimeSlots(c.opening, c.closing, c.consultation);
    ASSERT_EQ(times.size(), c.count);
    // The first slot is the opening hour on the hour, written without a leading zero.
    EXPECT_EQ(times.first(), QStringLiteral("%1:00").arg(c.opening));
    EXPECT_EQ(times.at(1), QLatin1String(c.second));
    EXPECT_EQ(times.last(), QLatin1String(c.last));
    // The count must agree with the length of the built list.
    EXPECT_EQ(TimeSlotCount(c.opening, c.closing, c.consultation), c.count);
}

// 9 to 17 by 15 minutes: 8 hours make 32 slots, plus the closing time itself, 33; 6 to 24 by 60
// gives 18 plus 1, 19.
INSTANTIATE_TEST_SUITE_P(ClinicDays, TimeSlotTable,
                         ::testing::Values(SlotCase{9, 17, 15, 33, "9:15", "17:00"},
                                           SlotCase{6, 24, 60, 19, "7:00", "24:00"},
                                           SlotCase{8, 20, 20, 37, "8:20", "20:00"},
                                           SlotCase{9, 12, 30, 7, "9:30", "12:00"},
                                           SlotCase{15, 24, 10, 55, "15:10", "24:00"},
                                           // 16 hours by 10 minutes: the longest such day.
                                           SlotCase{6, 22, 10, 97, "6:10", "22:00"},
                                           SlotCase{7, 23, 10, 97, "7:10", "23:00"}),
                         [](const ::testing::TestParamInfo<SlotCase>& info) {
                             // Names such as From9To17By15, made only of letters and digits as
                             // gtest requires of parameter names.
                             const SlotCase& c = info.param;
                             return "From" + std::to_string(c.opening) + "To" +
                                    std::to_string(c.closing) + "By" +
                                    std::to_string(c.consultation);
                         });

TEST(TimeSlots, HourTurnsOverWithoutLeadingZeros)
{
    EXPECT_EQ(BuildTimeSlots(9, 11, 20),
              (QStringList{"9:00", "9:20", "9:40", "10:00", "10:20", "10:40", "11:00"}));
}

TEST(TimeSlots, RefusesDaysTheBoardCannotHold)
{
    // 6 to 23 by 10 minutes is 17 hours, 102 slots plus the closing time, 103; that is more than
    // the 97 of the longest accepted day, so building it throws.
    EXPECT_EQ(TimeSlotCount(6, 23, 10), 103);
    EXPECT_THROW(BuildTimeSlots(6, 23, 10), DbError);
    EXPECT_THROW(BuildTimeSlots(6, 24, 10), DbError);
    EXPECT_EQ(BuildTimeSlots(6, 22, 10).size(), 97);
}

TEST(TimeSlots, RefusesImpossibleHoursAndLengths)
{
    // Refused: a closing hour not after the opening hour, and slot lengths of 45 and 0 minutes.
    EXPECT_THROW(BuildTimeSlots(8, 8, 15), DbError);
    EXPECT_THROW(BuildTimeSlots(10, 9, 15), DbError);
    EXPECT_THROW(BuildTimeSlots(9, 17, 45), DbError);
    EXPECT_THROW(BuildTimeSlots(9, 17, 0), DbError);
}

class RebuildTimingsTest : public test::ClinicTest {
protected:
    // Reads the rows in timeId order and checks the ids run 1, 2, 3 without gaps, so every rebuild
    // must number its rows from 1.
    static QStringList StoredTimes()
    {
        QStringList times;
        QSqlQuery query =
            DbConnection::exec(QStringLiteral("select timeId, time_value from TIMINGS order by timeId"));
        while (query.next()) {
            EXPECT_EQ(query.value(0).toInt(), times.size() + 1);
            times.append(query.value(1).toString());
        }
        return times;
    }
};

TEST_F(RebuildTimingsTest, ReplacesEveryRow)
{
    // The long day goes first, so rows left over from it past the shorter day's 33 would show.
    RebuildTimings(6, 24, 60);
    RebuildTimings(9, 17, 15);
    EXPECT_EQ(StoredTimes(), BuildTimeSlots(9, 17, 15));
}

TEST_F(RebuildTimingsTest, RefusedDayKeepsTheOldRows)
{
    RebuildTimings(9, 17, 15);
    // The refused day must leave the 33 rows of the earlier day in place.
    EXPECT_THROW(RebuildTimings(6, 23, 10), DbError);
    EXPECT_EQ(StoredTimes(), BuildTimeSlots(9, 17, 15));
}

TEST_F(RebuildTimingsTest, JoinsTheCallersTransaction)
{
    RebuildTimings(9, 17, 15);
    {
        Transaction transaction;
        RebuildTimings(6, 24, 60);
        // Inside the open transaction the rebuild's 19 rows are visible.
        EXPECT_EQ(StoredTimes().size(), 19);
        // Left uncommitted: the caller's failure undoes the rebuild too.
    }
    // Leaving the block without committing rolls back, and the earlier day's rows return.
    EXPECT_EQ(StoredTimes(), BuildTimeSlots(9, 17, 15));
}

}  // namespace
}  // namespace tovra
