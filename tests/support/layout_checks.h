#pragma once

#include <QRect>
#include <QStringList>

class QTableView;
class QWidget;

namespace tovra::test {

// Checks of how a screen fits its window, measured with the fonts and style of the machine
// the tests run on.

/// Cells in the grid's visible rows, and column captions, that show less than their whole
/// text although it would fit the grid's width ("row 3, Degree: MBBS, FRCS").
QStringList CutCells(const QTableView* grid);

/// Shown widgets under `root` that stick out of `visible` (in root's coordinates) or out of
/// their parent, or that their layout squeezes below their least size, named by objectName
/// or class. Contents of scroll areas are left out: they scroll.
QStringList WidgetsNotFitting(const QWidget* root, const QRect& visible);

}  // namespace tovra::test
