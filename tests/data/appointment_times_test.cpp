// Appointments keep their clock times: the texts, the slots' times, and the upgrade that
// gives the appointments of an older database their times.

#include "app/time_slots.h"
#include "data/appointment_times.h"
#include "data/db_connection.h"
#include "data/schema.h"
#include "support/clinic_test.h"

#include <QSqlQuery>

using namespace tovra;
using tovra::test::ClinicTest;

namespace {

TEST(ClockTimesTest, TextsAndMinutes)
{
    const QList<std::pair<QString, int>> cases = {
        {"9:00", 540}, {"09:00", 540}, {"17:45", 1065}, {"24:00", 1440}, {"0:05", 5},
        {"", -1},      {"9", -1},      {"9:5", -1},     {"25:00", -1},   {"9:60", -1}, {"a:00", -1},
    };
    for (const auto& [text, minutes] : cases)
        EXPECT_EQ(ClockMinutes(text), minutes) << text.toStdString();
    EXPECT_EQ(ClockText(540), "09:00");
    EXPECT_EQ(ClockText(1455), "24:15");
}

TEST(ClockTimesTest, SlotsGiveTheirAppointmentsTimes)
{
    // 9:00 to 10:00 by 15 minutes: five slots, timeId 1 to 5.
    const SlotTimes board({540, 555, 570, 585, 600}, 15);
    const struct {
        int from, to;
        const char* start;
        const char* end;
    } cases[] = {
        {1, 2, "09:00", "09:15"},
        {2, 5, "09:15", "10:00"},
        {5, 6, "10:00", "10:15"},  // the last slot ends one consultation later
        {4, 9, "09:45", "10:15"},  // an end past the board is brought back to it
        {3, 3, "09:30", "09:45"},  // and one before the start to the slot's own end
        {6, 7, "", ""},            // not on the board
        {0, 1, "", ""},
    };
    for (const auto& c : cases) {
        const AppointmentTimes times = board.timesOf(c.from, c.to);
        EXPECT_EQ(times.start, c.start) << c.from << "-" << c.to;
        EXPECT_EQ(times.end, c.end) << c.from << "-" << c.to;
    }
}

/// A database written before appointments kept their times is brought up to date when it
/// opens: each appointment gets the times of the slots it held.
TEST_F(ClinicTest, UpgradeGivesEveryAppointmentTheTimesOfItsSlots)
{
    RebuildTimings(9, 17, 15);  // 33 slots, 9:00 to 17:00
    const QString bookings = QStringLiteral(
        "insert into appointments(appId, app_patientId, app_doctor, app_time_from, app_time_to, "
        "app_date, app_status) values(?, 1, 1, ?, ?, '2024-05-06', 1)");
    DbConnection::exec(bookings, {1, 5, 7});
    DbConnection::exec(bookings, {2, 33, 34});
    DbConnection::exec(bookings, {3, 40, 41});
    // What version 1 looked like.
    DbConnection::exec(QStringLiteral("alter table appointments drop column app_start_time"));
    DbConnection::exec(QStringLiteral("alter table appointments drop column app_end_time"));
    DbConnection::exec(QStringLiteral("drop index patient_details_regno_length"));
    DbConnection::exec(QStringLiteral("drop index invoices_number_length"));
    DbConnection::exec(QStringLiteral("drop table screen_layouts"));
    DbConnection::exec(QStringLiteral("update schema_version set version = 1"));
    const QString file = DbConnection::filePath();

    DbConnection::open(file, DbConnection::OpenMode::ExistingOnly);

    EXPECT_EQ(Scalar(QStringLiteral("select version from schema_version")).toInt(), kSchemaVersion);
    QStringList rows;
    QSqlQuery query = DbConnection::exec(QStringLiteral(
        "select coalesce(app_start_time, '-') || ' ' || coalesce(app_end_time, '-') from appointments "
        "order by appId"));
    while (query.next())
        rows << query.value(0).toString();
    EXPECT_EQ(rows, QStringList({"10:00 10:30", "17:00 17:15", "- -"}));
    EXPECT_EQ(Count(QStringLiteral("sqlite_master"), QStringLiteral("name like '%_length'")), 2);
}

}  // namespace
