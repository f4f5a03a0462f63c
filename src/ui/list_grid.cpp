/*
 * Implements the read-only list grid: a QTableView over its own PagedQueryModel that sizes its
 * columns to fit the room it has. Column widths come from three sources kept side by side: least
 * widths from setTwipWidths, measured content widths that only grow as rows are read or scrolled
 * into view, and user widths keyed by caption. naturalWidth picks among them. fitColumns turns
 * these into actual widths and spreads spare room over text columns. The fitting_ flag keeps it
 * from re-entering through the sectionResized signals it triggers, and draggingHeader_ lets only
 * real header drags count as user sizing.
 */
#include "ui/list_grid.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>

#include <algorithm>
#include <utility>

namespace tovra {
namespace {

// Twips are divided by this to get pixels, so "500" gives 500 / 15 = 33 pixels.
constexpr int kTwipsPerPixel = 15;
/// Passes of fitting in a row: showing or hiding a scroll bar changes the room once more.
constexpr int kFitPasses = 3;

}  // namespace

ListGrid::ListGrid(QWidget* parent) : QTableView(parent), model_(new PagedQueryModel(this))
{
    setModel(model_);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setAlternatingRowColors(true);
    setWordWrap(false);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    verticalHeader()->hide();
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    verticalHeader()->setDefaultSectionSize(fontMetrics().height() + 6);
    horizontalHeader()->setHighlightSections(false);
    horizontalHeader()->viewport()->installEventFilter(this);
    // Clicks and keyboard activation both emit recordChosen, but only for record rows, so the
    // placeholder row of an empty result is ignored.
    connect(this, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.row() < model_->recordCount())
            emit recordChosen(index.row());
    });
    connect(this, &QTableView::activated, this, [this](const QModelIndex& index) {
        if (index.row() < model_->recordCount())
            emit recordChosen(index.row());
    });
    // The header's own reset runs first (it connected when the model was set).
    connect(model_, &QAbstractItemModel::modelReset, this, [this] { startColumns(); });
    // Newly inserted rows are measured, and the columns are refit only when one of them got wider.
    connect(model_, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex&, int first, int last) {
        if (measureRows(first, last))
            fitColumns();
    });
    // Scrolling brings unmeasured rows into view, so they are measured here.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { measureVisibleRows(); });
    connect(horizontalHeader(), &QHeaderView::sectionResized, this,
            [this](int column, int, int newWidth) { userResized(column, newWidth); });
}

int ListGrid::currentRecord() const
{
    const int row = currentIndex().row();
    return row >= 0 && row < model_->recordCount() ? row : -1;
}

void ListGrid::setTwipWidths(const QString& widths)
{
    leastWidths_.clear();
    if (!widths.isEmpty()) {
        for (const QString& part : widths.split(u'|'))
            leastWidths_.append(part.trimmed().toInt() / kTwipsPerPixel);
    }
    // Hiding columns resizes sections. With fitting_ set, the sectionResized that follows is
    // neither taken as a user drag nor allowed to start a fit midway. The previous value is
    // restored afterwards.
    const bool wasFitting = std::exchange(fitting_, true);
    for (int column = 0; column < model_->columnCount(); ++column)
        setColumnHidden(column, column < leastWidths_.size() && leastWidths_[column] == 0);
    fitting_ = wasFitting;
    fitColumns();
}

void ListGrid::setUserColumnWidths(const QHash<QString, int>& widths)
{
    userWidths_ = widths;
    fitColumns();
}

QString ListGrid::caption(int column) const
{
    return model_->headerData(column, Qt::Horizontal, Qt::DisplayRole).toString();
}

void ListGrid::startColumns()
{
    // A new query starts the measured widths again from zero.
    contentWidths_.fill(0, model_->columnCount());
    const bool wasFitting = std::exchange(fitting_, true);
    for (int column = 0; column < model_->columnCount(); ++column)
        setColumnHidden(column, column < leastWidths_.size() && leastWidths_[column] == 0);
    fitting_ = wasFitting;
    // Only the first page is measured. For an empty model, last is -1 and nothing is measured.
    measureRows(0, std::min(model_->rowCount(), PagedQueryModel::kPageSize) - 1);
    fitColumns();
}

bool ListGrid::measureRows(int first, int last)
{
    // Resizes the vector when the column count has changed since the last reset.
    if (contentWidths_.size() != model_->columnCount())
        contentWidths_.fill(0, model_->columnCount());
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int gridLine = showGrid() ? 1 : 0;
    bool grew = false;
    for (int column = 0; column < model_->columnCount(); ++column) {
        for (int row = std::max(first, 0); row <= last && row < model_->rowCount(); ++row) {
            const QModelIndex index = model_->index(row, column);
            // Adds one pixel per cell when grid lines are shown.
            const int width = itemDelegateForIndex(index)->sizeHint(option, index).width() + gridLine;
            // Widths only grow, so a column never narrows while more rows are read.
            if (width > contentWidths_[column]) {
                contentWidths_[column] = width;
                grew = true;
            }
        }
    }
    return grew;
}

void ListGrid::measureVisibleRows()
{
    // rowAt(0) is -1 when no row sits at the top of the viewport, for example when there are no
    // rows.
    const int first = rowAt(0);
    if (first < 0)
        return;
    int last = rowAt(viewport()->height() - 1);
    // When the rows end above the bottom of the viewport, measuring runs to the last row.
    if (last < 0)
        last = model_->rowCount() - 1;
    if (measureRows(first, last))
        fitColumns();
}

int ListGrid::naturalWidth(int column) const
{
    // A width the user dragged overrides everything else for that caption.
    const auto user = userWidths_.constFind(caption(column));
    if (user != userWidths_.constEnd())
        return *user;
    // Otherwise the widest of three: the given width, the widest measured value and the width the
    // header caption needs.
    return std::max({column < leastWidths_.size() ? leastWidths_[column] : 0,
                     column < contentWidths_.size() ? contentWidths_[column] : 0,
                     horizontalHeader()->sectionSizeHint(column)});
}

int ListGrid::naturalColumnsWidth() const
{
    int width = 0;
    for (int column = 0; column < model_->columnCount(); ++column)
        width += isColumnHidden(column) ? 0 : naturalWidth(column);
    return width;
}

void ListGrid::fitColumns()
{
    if (fitting_)
        return;
    fitting_ = true;
    const int columns = model_->columnCount();
    // Repeats while the viewport width changes after widths are set, at most kFitPasses times. A
    // scroll bar appearing or disappearing changes the room, and the next pass fits the new room.
    for (int pass = 0, room = -1; pass < kFitPasses && room != viewport()->width(); ++pass) {
        room = viewport()->width();
        QVector<int> widths(columns, 0);
        QVector<int> shares(columns, 0);
        int used = 0;
        int shareTotal = 0;
        for (int column = 0; column < columns; ++column) {
            if (isColumnHidden(column))
                continue;
            const bool userSized = userWidths_.contains(caption(column));
            // A value wider than the whole grid is cut at the grid's width, not beyond.
            const int least = column < leastWidths_.size() ? leastWidths_[column] : 0;
            // For example, with room 400: natural 600 and least 50 give 400, while natural 30 and
            // least 50 give 50. User-sized columns keep their width even beyond the room.
            widths[column] = userSized ? naturalWidth(column) : std::max(least, std::min(naturalWidth(column), room));
            used += widths[column];
            // A column shares spare room when it is not user sized and its query column is Text.
            // columnFormat takes column − 1 because grid column 0 is "No".
            if (!userSized && column > 0 && model_->columnFormat(column - 1) == CellFormat::Text) {
                // Its weight is its given width, or its fitted width when none was given.
                shares[column] = least > 0 ? least : widths[column];
                shareTotal += shares[column];
            }
        }
        int spare = room - used;
        if (spare > 0 && shareTotal > 0) {
            int given = 0;
            int lastSharing = -1;
            for (int column = 0; column < columns; ++column) {
                if (shares[column] == 0)
                    continue;
                // The 64-bit product keeps spare × share from overflowing. The integer division
                // may leave a remainder.
                const int part = int(qint64(spare) * shares[column] / shareTotal);
                widths[column] += part;
                given += part;
                lastSharing = column;
            }
            // The remainder goes to the last sharing column: spare 101 over shares 50 and 50 gives
            // 50 and 50, then 1 more to the second. lastSharing is set, since shareTotal > 0 means
            // some share is nonzero.
            widths[lastSharing] += spare - given;
        }
        for (int column = 0; column < columns; ++column) {
            if (!isColumnHidden(column))
                setColumnWidth(column, widths[column]);
        }
    }
    fitting_ = false;
}

void ListGrid::userResized(int column, int newWidth)
{
    // Ignored during fitting and when no mouse button is down on the header, so resizes made by
    // code never become user widths. Hiding a column reports a width of 0, which is also ignored.
    if (fitting_ || !draggingHeader_ || isColumnHidden(column) || newWidth <= 0)
        return;
    // Stored by caption, so the width carries over to a refill whose column has the same caption.
    userWidths_.insert(caption(column), newWidth);
    fitColumns();
}

bool ListGrid::viewportEvent(QEvent* event)
{
    // The base class handles the event first, so the viewport already has its new size below.
    const bool handled = QTableView::viewportEvent(event);
    if (event->type() == QEvent::Resize) {
        measureVisibleRows();
        fitColumns();
    }
    return handled;
}

bool ListGrid::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == horizontalHeader()->viewport()) {
        // Only a drag or double-click on a header edge is the user sizing a column.
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            draggingHeader_ = true;
            break;
        case QEvent::MouseButtonRelease:
            draggingHeader_ = false;
            break;
        default:
            break;
        }
    }
    // The event is passed on and never consumed here.
    return QTableView::eventFilter(watched, event);
}

}  // namespace tovra
