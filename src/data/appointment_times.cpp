/*
 * Converts between clock times stored as "HH:MM" text and the slot ids of the appointment board
 * held in `TIMINGS`. `FillAppointmentTimes` writes clock times for appointments that lack them,
 * taken from their current slot ids. `MoveAppointmentsToSlots` runs that fill first, then maps
 * each distinct stored start and end time to an id on a new, evenly spaced board, and rewrites the
 * ids of all rows with case expressions in one update. Failures are raised as DbError, and all
 * work runs in the caller's transaction.
 */
#include "data/appointment_times.h"

#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/formats.h"
#include "data/query_rows.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <algorithm>
#include <optional>

namespace tovra {
namespace {

constexpr int kMinutesPerHour = 60;
// 24 lets a day's end such as "24:00" be read as a clock time.
constexpr int kLastHour = 24;

/// Every value of one text column, read to the end (a read error is an error, not a
/// shorter list).
QStringList DistinctTexts(const QString& column)
{
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select distinct %1 from appointments where %1 is not null").arg(column));
    QStringList texts;
    for (const QSqlQuery& row : QueryRows(query))
        texts << row.value(0).toString();
    return texts;
}

/// "case <column> when ? then cast(? as integer) ... else 0 end" over a mapping of texts to
/// slot ids, with its bound values appended to `binds`.
QString SlotIdCase(const QString& column, const QList<std::pair<QString, int>>& ids, QVariantList& binds)
{
    // With no mapping, the literal 0 gives every row id 0.
    if (ids.isEmpty())
        return QStringLiteral("0");
    QString sql = QStringLiteral("case ") + column;
    for (const auto& [text, id] : ids) {
        // The cast makes the case yield an integer whatever type the driver binds the id as.
        sql += QStringLiteral(" when ? then cast(? as integer)");
        binds << text << id;
    }
    return sql + QStringLiteral(" else 0 end");
}

/// The new board: slot i (from 0) starts at first + i * step.
struct NewBoard {
    int first;
    int step;
    int count;

    std::optional<int> startId(const QString& time) const
    {
        // Example board with first 540 (9:00), step 30 and count 16: "10:30" gives offset 90, a
        // whole step, so id 90/30+1 = 4; "10:15" gives 75, not a whole step, so no id.
        const int offset = ClockMinutes(time) - first;
        if (ClockMinutes(time) < 0 || offset < 0 || offset % step != 0 || offset / step >= count)
            return std::nullopt;
        return offset / step + 1;
    }

    /// The slot that ends at the end time, or after it when the time falls inside a slot.
    std::optional<int> endId(const QString& time) const
    {
        // The end is rounded up to a slot boundary, and the id is that of the slot after the last
        // one held. On the example board, "10:40" gives offset 100 and (100+29)/30 = 4, so id 5,
        // whose start is 11:00. Ends past the board are capped at count+1.
        const int offset = ClockMinutes(time) - first;
        if (ClockMinutes(time) < 0 || offset <= 0)
            return std::nullopt;
        return std::min((offset + step - 1) / step, count) + 1;
    }
};

void RefuseComingAppointments(const QStringList& unfitStarts, const QDate& today)
{
    // Only appointments dated today or later are counted, so past ones with unfit starts pass and
    // later get id 0.
    if (unfitStarts.isEmpty())
        return;
    QString marks;
    QVariantList binds{DbDate(today)};
    for (const QString& start : unfitStarts) {
        marks += marks.isEmpty() ? QStringLiteral("?") : QStringLiteral(", ?");
        binds << start;
    }
    const QString where =
        QStringLiteral(" from appointments where app_date >= ? and app_start_time in (%1)").arg(marks);
    // The count decides the message; the second query fetches the earliest of them, which exists
    // because the count is above 0.
    const qint64 count = DbConnection::scalar(QStringLiteral("select count(*)") + where, binds).toLongLong();
    if (count == 0)
        return;
    QSqlQuery first = DbConnection::exec(
        QStringLiteral("select app_date, app_start_time") + where +
            QStringLiteral(" order by app_date, app_start_time limit 1"),
        binds);
    first.next();
    const QString date = FormatStoredDate(first.value(0));
    const QString time = first.value(1).toString();
    if (count == 1)
        throw DbError(QStringLiteral("The appointment on %1 at %2 would no longer be at a time of the "
                                     "appointment board. Please move it to another time first, or keep "
                                     "the clinic hours.")
                          .arg(date, time));
    throw DbError(QStringLiteral("%1 coming appointments would no longer be at a time of the appointment "
                                 "board, the first on %2 at %3. Please move them to other times first, "
                                 "or keep the clinic hours.")
                      .arg(count)
                      .arg(date, time));
}

}  // namespace

int ClockMinutes(const QString& text)
{
    // The hour has one or two digits and the minutes have two, so "9:05" gives 545 and "24:30"
    // gives 1470, while "25:00" and "9:60" give -1.
    static const QRegularExpression clock(QStringLiteral("^(\\d{1,2}):(\\d{2})$"));
    const QRegularExpressionMatch match = clock.match(text.trimmed());
    if (!match.hasMatch())
        return -1;
    const int hours = match.captured(1).toInt();
    const int minutes = match.captured(2).toInt();
    if (hours > kLastHour || minutes >= kMinutesPerHour)
        return -1;
    return hours * kMinutesPerHour + minutes;
}

QString ClockText(int minutes)
{
    // Both parts are zero-padded, so 545 gives "09:05" and equal-width texts sort in time order.
    return QStringLiteral("%1:%2")
        .arg(minutes / kMinutesPerHour, 2, 10, QLatin1Char('0'))
        .arg(minutes % kMinutesPerHour, 2, 10, QLatin1Char('0'));
}

SlotTimes::SlotTimes(std::vector<int> startMinutes, int stepMinutes)
    : starts_(std::move(startMinutes)), step_(stepMinutes)
{
}

SlotTimes SlotTimes::read(QSqlDatabase db)
{
    QSqlQuery query = DbConnection::execOn(db, QStringLiteral("select time_value from TIMINGS order by timeId"));
    std::vector<int> starts;
    for (const QSqlQuery& row : QueryRows(query)) {
        // Rows are read in timeId order, and the i-th row becomes slot i+1; a text that is not a
        // clock time stops the read with an error.
        const int minutes = ClockMinutes(row.value(0).toString());
        if (minutes < 0)
            throw DbError(QStringLiteral("The appointment board's time \"%1\" is not a clock time.")
                              .arg(row.value(0).toString()));
        starts.push_back(minutes);
    }
    // The last step is taken as the length of the last slot: starts 9:00, 9:30 … 16:30 give 30.
    // With a single slot the step is 0.
    const int step = starts.size() >= 2 ? starts.back() - starts[starts.size() - 2] : 0;
    return SlotTimes(std::move(starts), step);
}

AppointmentTimes SlotTimes::timesOf(int timeFrom, int timeTo) const
{
    if (timeFrom < 1 || timeFrom > count())
        return {};
    // `timeTo` is brought into timeFrom+1 … count+1. With 16 slots, timesOf(16, 20) uses 17 and
    // ends at the last start plus the step.
    const int to = std::clamp(timeTo, timeFrom + 1, count() + 1);
    const int end = to <= count() ? starts_[static_cast<std::size_t>(to - 1)] : starts_.back() + step_;
    return {ClockText(starts_[static_cast<std::size_t>(timeFrom - 1)]), ClockText(end)};
}

void FillAppointmentTimes(QSqlDatabase db)
{
    const SlotTimes board = SlotTimes::read(db);
    QString startCase;
    QString endCase;
    QVariantList startBinds;
    QVariantList endBinds;
    // Two maps are built: a start id maps to the start of that slot, and an end id id+1 maps to
    // the end of slot id, each pair bound in the order of its placeholders.
    for (int id = 1; id <= board.count(); ++id) {
        const AppointmentTimes times = board.timesOf(id, id + 1);
        startCase += QStringLiteral(" when ? then ?");
        startBinds << id << times.start;
        endCase += QStringLiteral(" when ? then ?");
        endBinds << id + 1 << times.end;
    }
    if (board.count() == 0)
        return;
    // `coalesce` keeps times already stored. A case with no else gives null for ids not on the
    // board, so those rows stay without times.
    DbConnection::execOn(db,
                         QStringLiteral("update appointments set"
                                        " app_start_time = coalesce(app_start_time, case app_time_from%1 end),"
                                        " app_end_time = coalesce(app_end_time, case app_time_to%2 end)"
                                        " where app_start_time is null or app_end_time is null")
                             .arg(startCase, endCase),
                         startBinds + endBinds);
}

void MoveAppointmentsToSlots(int firstSlotMinutes, int stepMinutes, int slotCount, const QDate& today)
{
    if (stepMinutes <= 0 || slotCount <= 0)
        throw DbError(QStringLiteral("The appointment board needs at least one time."));
    // Clock times must exist for every appointment before they are mapped onto the new board.
    FillAppointmentTimes(DbConnection::database());
    const NewBoard board{firstSlotMinutes, stepMinutes, slotCount};

    QList<std::pair<QString, int>> startIds;
    QStringList unfitStarts;
    for (const QString& start : DistinctTexts(QStringLiteral("app_start_time"))) {
        if (const std::optional<int> id = board.startId(start))
            startIds.append({start, *id});
        else
            unfitStarts << start;
    }
    // Throws before any update, so a refusal leaves every row as it was.
    RefuseComingAppointments(unfitStarts, today);

    QList<std::pair<QString, int>> endIds;
    // An end at or before the first slot gets no mapping and so falls to the case's 0.
    for (const QString& end : DistinctTexts(QStringLiteral("app_end_time"))) {
        if (const std::optional<int> id = board.endId(end))
            endIds.append({end, *id});
    }
    // The start case's binds come before the end case's, in the order their placeholders appear in
    // the update.
    QVariantList binds;
    const QString fromCase = SlotIdCase(QStringLiteral("app_start_time"), startIds, binds);
    const QString toCase = SlotIdCase(QStringLiteral("app_end_time"), endIds, binds);
    DbConnection::exec(
        QStringLiteral("update appointments set app_time_from = %1, app_time_to = %2").arg(fromCase, toCase),
        binds);
    // Off the board: both ids 0, the clock times stay.
    DbConnection::exec(QStringLiteral("update appointments set app_time_from = 0, app_time_to = 0 "
                                      "where app_time_from = 0 or app_time_to = 0"));
}

}  // namespace tovra
