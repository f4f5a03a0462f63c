#pragma once

#include "ui/paged_query_model.h"

#include <QTableView>

namespace tovra {

/// The read-only list grid of every screen: a numbered "No" column, the query's columns,
/// key columns hidden with a width of 0, the text of the cell under the mouse as tool tip.
/// Fill it with FillGrid.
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

    /// Column widths in twips ("500|0|3000"), one per column starting with "No"; 0 hides.
    void setTwipWidths(const QString& widths);

signals:
    /// A record row was clicked (or chosen with the keyboard).
    void recordChosen(int row);

private:
    PagedQueryModel* model_;
};

}  // namespace tovra
