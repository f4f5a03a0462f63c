/*
 * Turns clinic hours and a consultation length into the day's start times and rewrites TIMINGS to
 * match. RebuildTimings checks and builds the list before opening its Transaction. It then moves
 * the appointments only when the stored times differ, deletes and reinserts every row, and
 * commits; a throw before the commit skips it.
 */
#include "app/time_slots.h"

#include "data/appointment_times.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/transaction.h"

#include <QDate>
#include <QSqlError>
#include <QSqlQuery>

namespace tovra {
namespace {

QStringList CurrentTimeSlots()
{
    QSqlQuery query = DbConnection::exec(QStringLiteral("select time_value from TIMINGS order by timeId"));
    QStringList startTimes;
    while (query.next())
        startTimes << query.value(0).toString();
    if (query.lastError().isValid())
        throw DbError(query.lastError().text());
    return startTimes;
}

}  // namespace

int TimeSlotCount(int openingHour, int closingHour, int consultationMinutes)
{
    // The length must divide 60 so every hour holds whole slots; zero and negative lengths are
    // refused before the division.
    if (consultationMinutes <= 0 || 60 % consultationMinutes != 0)
        throw DbError(QStringLiteral("A consultation must last 10, 15, 20, 30 or 60 minutes, "
                                     "not %1.")
                          .arg(consultationMinutes));
    if (closingHour <= openingHour)
        throw DbError(QStringLiteral("Clinic start time should be earlier than the closing time"));
    // The +1 counts the closing hour itself: 9 to 17 by 20 minutes gives 8 * 3 + 1 = 25.
    return (closingHour - openingHour) * (60 / consultationMinutes) + 1;
}

QStringList BuildTimeSlots(int openingHour, int closingHour, int consultationMinutes)
{
    const int count = TimeSlotCount(openingHour, closingHour, consultationMinutes);
    if (count > kMaxTimeSlots)
        throw DbError(QStringLiteral("The clinic hours %1 to %2 with %3-minute consultations "
                                     "give %4 appointment times, but the appointment board "
                                     "holds at most %5. Please shorten the opening hours or "
                                     "lengthen the consultation time.")
                          .arg(openingHour)
                          .arg(closingHour)
                          .arg(consultationMinutes)
                          .arg(count)
                          .arg(kMaxTimeSlots));
    QStringList startTimes;
    startTimes.reserve(count);
    for (int i = 0; i < count; ++i) {
        // With opening hour 9, 15-minute consultations and i = 5: 540 + 75 = 615 minutes, shown as
        // "10:15".
        const int minutes = openingHour * 60 + i * consultationMinutes;
        startTimes.append(QStringLiteral("%1:%2")
                              .arg(minutes / 60)
                              .arg(minutes % 60, 2, 10, QLatin1Char('0')));
    }
    return startTimes;
}

void RebuildTimings(int openingHour, int closingHour, int consultationMinutes)
{
    const QStringList startTimes = BuildTimeSlots(openingHour, closingHour, consultationMinutes);
    Transaction transaction;
    // Comparing with the stored list skips moving appointments when the times are unchanged; the
    // current date is passed to the move.
    if (CurrentTimeSlots() != startTimes)
        MoveAppointmentsToSlots(openingHour * 60, consultationMinutes, int(startTimes.size()),
                                QDate::currentDate());
    DbConnection::exec(QStringLiteral("delete from TIMINGS"));
    // timeId starts at 1, so entry i of the list becomes row i + 1.
    for (int i = 0; i < startTimes.size(); ++i)
        DbConnection::exec(QStringLiteral("insert into TIMINGS(timeId, time_value) values(?, ?)"),
                           {i + 1, startTimes.at(i)});
    transaction.commit();
}

}  // namespace tovra
