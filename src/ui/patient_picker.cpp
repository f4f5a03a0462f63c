/*
 * Builds the patient drop-down's search from the box's text and drives the drop-down from the
 * box's events. Each text change (unless quiet_ is set) runs search, which fills the grid through
 * FillGrid with RowCounting::AsScrolled, lays it under the box and shows it. The box's event
 * filter hides the drop-down, moves its current row or picks from it. Rows at or past recordCount
 * are the empty placeholder row and are reported as -1.
 */
#include "ui/patient_picker.h"

#include "data/dialect.h"
#include "data/search_text.h"
#include "data/sql_text.h"
#include "ui/fill.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>

#include <algorithm>

namespace tovra {
namespace {

constexpr int kVisibleRows = 8;

/// patient_search holds the folded full name, mobile number and file number, joined by line
/// breaks, the file number last. A plain substring test on it is literal by nature and
/// several times cheaper than a LIKE pattern over a long list of digits.
QString MatchCondition(bool withFileNumber)
{
    // With the file number, a containment test over the whole patient_search text; without it, a
    // LIKE pattern, with the escape clause that kLikeEscape adds.
    if (withFileNumber)
        return ContainsCondition(QStringLiteral("patient_search"));
    return QStringLiteral("patient_search like ?") + kLikeEscape;
}

// Must get the same flag as MatchCondition, since each flag's condition expects its own kind of
// value for the single placeholder.
QVariant MatchValue(bool withFileNumber, const QString& typed)
{
    if (withFileNumber)
        return ContainsValue(FoldedForSearch(typed));
    return PatientSearchPattern(typed, PatientSearchParts::NameOrMobile);
}

}  // namespace

PatientPicker::PatientPicker(QLineEdit* box, PatientPickerQuery query, QWidget* screen)
    : ListGrid(screen), box_(box), query_(std::move(query))
{
    // With no focus, a click on the drop-down does not take the focus from the box, so the box
    // sends no FocusOut that would hide it.
    setFocusPolicy(Qt::NoFocus);
    hide();
    // The box's key presses and focus loss reach eventFilter before the box handles them.
    box_->installEventFilter(this);
    connect(box_, &QLineEdit::textChanged, this, [this] {
        // quiet_ is set only inside setTextQuietly, so writes made there neither search nor emit
        // typed.
        if (quiet_)
            return;
        search();
        emit typed();
    });
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // A click on the placeholder row, past the read records, reports -1.
        pick(index.row() < recordCount() ? index.row() : -1);
    });
}

void PatientPicker::search()
{
    const QString typed = box_->text().trimmed();
    GridQuery grid;
    grid.sql = QStringLiteral("select %1 from patient_details where %2%3"
                              " order by patient_firstname, patient_lastname")
                   .arg(query_.columns, MatchCondition(query_.matchesFileNumber),
                        query_.condition.isEmpty() ? QString()
                                                   : QStringLiteral(" and (%1)").arg(query_.condition));
    grid.binds = {MatchValue(query_.matchesFileNumber, typed)};
    grid.header = query_.header;
    grid.widths = query_.widths;
    FillGrid(this, grid, RowCounting::AsScrolled);
    placeUnderBox();
    show();
    raise();
}

void PatientPicker::setTextQuietly(const QString& text)
{
    quiet_ = true;
    box_->setText(text);
    quiet_ = false;
}

void PatientPicker::placeUnderBox()
{
    // Wide enough for all columns plus both frame edges and a vertical scroll bar; tall enough for
    // the header and kVisibleRows rows of the first row's height.
    const int columnsWidth = naturalColumnsWidth() + frameWidth() * 2 + verticalScrollBar()->sizeHint().width();
    const int rowsHeight = horizontalHeader()->height() + rowHeight(0) * kVisibleRows +
                           frameWidth() * 2;
    // Under the box, moved left as far as needed to stay inside the screen.
    const QRect room = parentWidget()->rect();
    // Example: a 300-pixel box, 500 pixels of columns and a 1000-wide screen give width 500; a box
    // at x 700 gives min(700, 1000 - 500) = 500, moving the drop-down left, and max with 0 stops
    // it at the left edge.
    const int width = std::min(std::max(box_->width(), columnsWidth), room.width());
    const QPoint underBox = box_->mapTo(parentWidget(), QPoint(0, box_->height()));
    setGeometry(QRect(QPoint(std::max(0, std::min(underBox.x(), room.right() + 1 - width)), underBox.y()),
                      QSize(width, rowsHeight)));
}

void PatientPicker::pick(int row)
{
    hide();
    emit picked(row);
}

void PatientPicker::moveCurrentRow(int step)
{
    // Clamped to the first and last rows; with no current row (-1), Down lands on row 0 and Up is
    // clamped to row 0. Column 1 is the first after the serial column.
    const int row = std::clamp(currentIndex().row() + step, 0, model()->rowCount() - 1);
    setCurrentIndex(model()->index(row, 1));
}

bool PatientPicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != box_)
        return ListGrid::eventFilter(watched, event);
    // Returning false at the end lets the box still handle FocusOut and every key not consumed
    // here.
    if (event->type() == QEvent::FocusOut) {
        hide();
    } else if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Emitted for every key, before the drop-down acts on it and whether or not the drop-down
        // is shown.
        emit keyPressed(key);
        if (key == Qt::Key_Escape) {
            hide();
        } else if (isVisible() && (key == Qt::Key_Down || key == Qt::Key_Up)) {
            moveCurrentRow(key == Qt::Key_Down ? 1 : -1);
            // Consumed, so the box's own cursor does not move.
            return true;
        } else if (isVisible() && (key == Qt::Key_Return || key == Qt::Key_Enter) &&
                   currentIndex().isValid()) {
            const int row = currentIndex().row();
            // Needs a current row; as with a click, the placeholder row gives -1.
            pick(row < recordCount() ? row : -1);
            return true;
        }
    }
    return false;
}

}  // namespace tovra
