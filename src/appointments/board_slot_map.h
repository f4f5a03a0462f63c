#pragma once

#include <QtGlobal>
#include <vector>

namespace tovra {

/// What the appointment board shows, cell by cell, as whole numbers: column 0 holds each
/// slot row's `timeId`, row 0 each doctor column's `empId`, and every other cell the
/// `appId` drawn there or 0 for a free cell. Every click is read from here, never from the
/// texts on screen.
class SlotMap {
public:
    /// `rows` and `columns` count row 0 and column 0.
    SlotMap(int rows = 1, int columns = 1);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    qint64 at(int row, int column) const;
    void set(int row, int column, qint64 value);
    void addColumn();

    /// The cells of an appointment of `doctor` held in slots `slotFrom` up to `slotTo`:
    /// rows startRow up to, but not including, endRow of `column`. An appointment that runs
    /// past the last slot row ends at it; one whose doctor or first slot is not on the board
    /// has no cells (every field 0).
    struct Cells {
        int startRow = 0;
        int endRow = 0;
        int column = 0;
    };
    Cells findAppointmentCells(int slotFrom, int slotTo, qint64 doctor) const;

    /// The run of rows around `row` in `column` that hold the same appointment: first and
    /// one past the last.
    std::pair<int, int> blockAround(int row, int column) const;

private:
    int rows_;
    int columns_;
    std::vector<qint64> cells_;  ///< row by row
};

/// The column (from 1) of the `place`-th doctor (from 1) of `doctorCount`, with the
/// columns rotated so that the first doctor lands in column `firstColumnOffset`; an
/// offset above the count leaves them unrotated.
int DoctorColumn(int place, int firstColumnOffset, int doctorCount);

/// The offset after "Scroll Right" and after "Scroll Left": one step, wrapping round the
/// doctor columns drawn.
int OffsetScrolledRight(int firstColumnOffset, int doctorColumns);
int OffsetScrolledLeft(int firstColumnOffset, int doctorColumns);

/// What a selection of rows `firstRow` to `lastRow` (either order) of a doctor column asks
/// for.
struct BoardSelection {
    enum class Kind {
        DoctorsScreen,  ///< the whole column, as a click on the doctor's header selects it
        RunsIntoAnother,  ///< it runs into another appointment than the one of its top cell
        Booking,  ///< opens the booking dialog with the fields below
    };
    Kind kind = Kind::Booking;
    qint64 appointmentId = 0;  ///< 0 for a new booking
    qint64 doctorId = 0;
    int slotFrom = 0;
    int slotTo = 0;  ///< one past the last slot
};
BoardSelection ReadSelection(const SlotMap& map, int column, int firstRow, int lastRow);

}  // namespace tovra
