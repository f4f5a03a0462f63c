/*
 * Keeps the board's cells as one row-major vector of ids, and works out from it where an
 * appointment lies, how doctor columns rotate and what a selection of rows means. BoardScreen
 * builds one map for each drawing and reads every selection back through ReadSelection.
 */
#include "appointments/board_slot_map.h"

#include <algorithm>

namespace tovra {

SlotMap::SlotMap(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns), 0)
{
}

qint64 SlotMap::at(int row, int column) const
{
    // Row and column must be in range. In a 3-column map, cell (2, 1) is element 2 * 3 + 1 = 7.
    return cells_[static_cast<std::size_t>(row * columns_ + column)];
}

void SlotMap::set(int row, int column, qint64 value)
{
    cells_[static_cast<std::size_t>(row * columns_ + column)] = value;
}

void SlotMap::addColumn()
{
    // Each row is copied into a vector one column wider, so the new last column of every row is 0.
    std::vector<qint64> wider(static_cast<std::size_t>(rows_ * (columns_ + 1)), 0);
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column)
            wider[static_cast<std::size_t>(row * (columns_ + 1) + column)] = at(row, column);
    }
    cells_ = std::move(wider);
    ++columns_;
}

SlotMap::Cells SlotMap::findAppointmentCells(int slotFrom, int slotTo, qint64 doctor) const
{
    Cells cells;
    // The first row with that slot id and the first column with that doctor id are used.
    for (int row = 1; row < rows_ && cells.startRow == 0; ++row) {
        if (at(row, 0) == slotFrom)
            cells.startRow = row;
    }
    for (int column = 1; column < columns_ && cells.column == 0; ++column) {
        if (at(0, column) == doctor)
            cells.column = column;
    }
    if (cells.startRow == 0 || cells.column == 0 || slotTo <= slotFrom)
        return {};
    // The block is slotTo - slotFrom rows long, cut at the last row. Starting at row 3 with slots
    // 5 to 8 gives rows 3 to 5, so endRow is 6.
    cells.endRow = std::min(cells.startRow + (slotTo - slotFrom), rows_);
    return cells;
}

std::pair<int, int> SlotMap::blockAround(int row, int column) const
{
    const qint64 id = at(row, column);
    int first = row;
    // Stops at row 1, so row 0 (the doctor ids) never joins a block.
    while (first > 1 && at(first - 1, column) == id)
        --first;
    int end = row + 1;
    while (end < rows_ && at(end, column) == id)
        ++end;
    return {first, end};
}

int DoctorColumn(int place, int firstColumnOffset, int doctorCount)
{
    if (firstColumnOffset > doctorCount)
        return place;
    // With 4 doctors and offset 2, doctor 1 goes to (2 + 1 - 2) % 4 + 1 = 2 and doctor 4 goes to
    // (2 + 4 - 2) % 4 + 1 = 1.
    return (firstColumnOffset + place - 2) % doctorCount + 1;
}

int OffsetScrolledRight(int firstColumnOffset, int doctorColumns)
{
    return firstColumnOffset < doctorColumns ? firstColumnOffset + 1 : 1;
}

int OffsetScrolledLeft(int firstColumnOffset, int doctorColumns)
{
    return firstColumnOffset > 1 ? firstColumnOffset - 1 : doctorColumns;
}

BoardSelection ReadSelection(const SlotMap& map, int column, int firstRow, int lastRow)
{
    const int top = std::min(firstRow, lastRow);
    const int bottom = std::max(firstRow, lastRow);
    BoardSelection selection;
    // Every slot row of the column is selected.
    if (top == 1 && bottom == map.rows() - 1) {
        selection.kind = BoardSelection::Kind::DoctorsScreen;
        return selection;
    }
    const qint64 topId = map.at(top, column);
    for (int row = top + 1; row <= bottom; ++row) {
        // Free cells below the top cell are allowed; only a different non-zero id is a clash.
        if (map.at(row, column) != 0 && map.at(row, column) != topId) {
            selection.kind = BoardSelection::Kind::RunsIntoAnother;
            return selection;
        }
    }
    if (topId == 0) {
        selection.slotFrom = static_cast<int>(map.at(top, 0));
        // A free run ends one past the slot id of its last row.
        selection.slotTo = static_cast<int>(map.at(bottom, 0)) + 1;
    } else {
        // Selecting any part of an appointment gives the slots of its whole block.
        const auto [first, end] = map.blockAround(top, column);
        selection.slotFrom = static_cast<int>(map.at(first, 0));
        selection.slotTo = static_cast<int>(map.at(end - 1, 0)) + 1;
    }
    selection.appointmentId = topId;
    selection.doctorId = map.at(0, column);
    return selection;
}

}  // namespace tovra
