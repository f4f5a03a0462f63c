#pragma once

// An appointment keeps its clock times ("10:00" to "10:30") beside the board slots it
// holds, so a change of the clinic hours, which renumbers the slots, cannot move it.

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <vector>

namespace tovra {

/// Minutes since midnight of a clock time written "9:00", "09:00" or "24:00"; -1 when the
/// text is not such a time.
int ClockMinutes(const QString& text);

/// The stored form of an appointment's start and end time: "09:00", "24:15". It sorts and
/// compares as text.
QString ClockText(int minutes);

/// The clock times of an appointment; both empty when its slots are not on the board.
struct AppointmentTimes {
    QString start;
    QString end;
};

/// The board's slots: the start time of each `TIMINGS` row, timeId 1 first.
class SlotTimes {
public:
    /// `stepMinutes` is the length of one consultation, where the last slot ends.
    SlotTimes(std::vector<int> startMinutes, int stepMinutes);

    /// The slots of `TIMINGS` on `db`; the step is the distance of the last two slots.
    /// Throws DbError.
    static SlotTimes read(QSqlDatabase db);

    int count() const { return static_cast<int>(starts_.size()); }

    /// The times of an appointment held in slots timeFrom to timeTo - 1: the start of its
    /// first slot, and the start of slot timeTo or, one past the last slot, the end of the
    /// day's last consultation. An end outside the board is brought back to it.
    AppointmentTimes timesOf(int timeFrom, int timeTo) const;

private:
    std::vector<int> starts_;
    int step_;
};

/// Gives every appointment that has no clock times the times of its slots on the board
/// `TIMINGS` of `db` holds now. Runs in the caller's transaction. Throws DbError.
void FillAppointmentTimes(QSqlDatabase db);

/// Moves every appointment of DbConnection onto the slots of its own clock times on a new
/// board whose slots start at `firstSlotMinutes` and follow each other `stepMinutes` apart,
/// `slotCount` of them. An appointment keeps its start slot when its start time is a slot
/// of the new board; its end goes to the first slot boundary at or after its end time.
/// When a coming appointment (dated `today` or later) would start at a time that is no
/// slot, nothing is changed and DbError names how many and the first of them. A past one
/// gets slot ids 0 and keeps its clock times. Runs in the caller's transaction.
void MoveAppointmentsToSlots(int firstSlotMinutes, int stepMinutes, int slotCount,
                             const QDate& today);

}  // namespace tovra
