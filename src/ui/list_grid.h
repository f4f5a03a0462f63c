#pragma once

#include "ui/paged_query_model.h"

#include <QHash>
#include <QTableView>
#include <QVector>

namespace tovra {

/// The read-only list grid of every screen: a numbered "No" column, the query's columns,
/// key columns hidden with a width of 0, the text of the cell under the mouse as tool tip.
/// Fill it with FillGrid.
///
/// Columns fit the room the grid has: each gets at least its given width and enough to show
/// its caption and the widest value read so far whole (up to the grid's width), and the
/// text columns share what is left in proportion to their given widths. A column the user
/// sizes by dragging its header edge keeps that width over refills and resizes.
class ListGrid : public QTableView {
    Q_OBJECT
public:
    explicit ListGrid(QWidget* parent = nullptr);

    PagedQueryModel* queryModel() const { return model_; }
    /// Number of records shown (the empty placeholder row does not count).
    int recordCount() const { return model_->recordCount(); }
    /// Stored value of a query column (by its name or alias) in a row.
    QVariant value(int row, const QString& columnName) const { return model_->value(row, columnName); }
    QVariant value(int row, int queryColumn) const { return model_->value(row, queryColumn); }
    /// Row of the current cell, or -1 when none or on the placeholder row.
    int currentRecord() const;

    /// Column widths in twips ("500|0|3000"), one per column starting with "No": 0 hides the
    /// column, any other width is the least the column gets.
    void setTwipWidths(const QString& widths);

    /// Widths the user gave columns by dragging their header edges, by column caption.
    QHash<QString, int> userColumnWidths() const { return userWidths_; }
    void setUserColumnWidths(const QHash<QString, int>& widths);

    /// Width of the visible columns with no room shared out: each at its given width or
    /// its widest value, whichever is more.
    int naturalColumnsWidth() const;

protected:
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    /// A record row was clicked (or chosen with the keyboard).
    void recordChosen(int row);

private:
    QString caption(int column) const;
    /// Re-applies the hidden columns and measures the first page after a new query.
    void startColumns();
    /// Widens the measured widths to the values of these rows; true when one grew.
    bool measureRows(int first, int last);
    void measureVisibleRows();
    int naturalWidth(int column) const;
    void fitColumns();
    void userResized(int column, int newWidth);

    PagedQueryModel* model_;
    QVector<int> leastWidths_;    ///< pixels, from the twips widths; 0 hides
    QVector<int> contentWidths_;  ///< widest caption or value measured per column
    QHash<QString, int> userWidths_;
    bool fitting_ = false;
    bool draggingHeader_ = false;  ///< a mouse button is down on the header
};

}  // namespace tovra
