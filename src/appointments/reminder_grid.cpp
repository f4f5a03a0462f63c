/*
 * Builds the read-only reminder tables. ReminderRowsModel numbers the rows itself and asks its
 * cell function for every other cell only when a view requests it. NewReminderGrid puts a
 * QTableView over such a model, with column widths converted from twips. The owner fills the model
 * through showRows, which resets attached views each time.
 */
#include "appointments/reminder_grid.h"

#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

#include <utility>

namespace tovra {

namespace {
// Integer division: a 2000-twip column becomes 133 pixels.
constexpr int kTwipsPerPixel = 15;
}  // namespace

ReminderRowsModel::ReminderRowsModel(QStringList header, QList<int> rightAligned, QObject* parent)
    : QAbstractTableModel(parent), header_(std::move(header)), rightAligned_(std::move(rightAligned))
{
}

void ReminderRowsModel::showRows(int rowCount, CellText cellText)
{
    // The reset tells attached views that both the row count and the cell source changed, so they
    // drop what they hold and ask again.
    beginResetModel();
    rowCount_ = rowCount;
    cellText_ = std::move(cellText);
    endResetModel();
}

int ReminderRowsModel::rowCount(const QModelIndex& parent) const
{
    // A flat table: only the invisible root has rows and columns.
    return parent.isValid() ? 0 : rowCount_;
}

int ReminderRowsModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : static_cast<int>(header_.size());
}

QString ReminderRowsModel::text(const QModelIndex& index) const
{
    // Column 0 is 1-based, so row 0 shows "1". Other columns reach the cell function with their
    // own index.
    return index.column() == 0 ? QString::number(index.row() + 1) : cellText_(index.row(), index.column());
}

QVariant ReminderRowsModel::data(const QModelIndex& index, int role) const
{
    // Rows at or past rowCount_ give nothing, so the cell function is never asked for a row it
    // does not have.
    if (!index.isValid() || index.row() >= rowCount_)
        return {};
    switch (role) {
    case Qt::DisplayRole:
    // The tooltip repeats the cell text, so a cut-off cell can still be read in full.
    case Qt::ToolTipRole:
        return text(index);
    case Qt::TextAlignmentRole:
        // Only the listed columns get explicit right alignment. The others use the view's default.
        if (rightAligned_.contains(index.column()))
            return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    default:
        return {};
    }
}

QVariant ReminderRowsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < header_.size())
        return header_[section];
    return QAbstractTableModel::headerData(section, orientation, role);
}

QTableView* NewReminderGrid(const QString& objectName, ReminderRowsModel* model, const QList<int>& twips,
                            QWidget* parent)
{
    auto* grid = new QTableView(parent);
    grid->setObjectName(objectName);
    grid->setModel(model);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    int shownWidth = 0;
    for (int column = 0; column < twips.size(); ++column) {
        // A zero width hides the column while the model still serves it.
        if (twips[column] == 0) {
            grid->setColumnHidden(column, true);
        } else {
            grid->setColumnWidth(column, twips[column] / kTwipsPerPixel);
            // The width is read back from the view, so the sum matches what was actually set.
            shownWidth += grid->columnWidth(column);
        }
    }
    // Every column shows whole beside the scroll bar: the window grows to hold them.
    grid->setMinimumWidth(shownWidth + grid->verticalScrollBar()->sizeHint().width() + 2 * grid->frameWidth());
    grid->horizontalHeader()->setStretchLastSection(true);
    return grid;
}

}  // namespace tovra
