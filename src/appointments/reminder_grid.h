#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

#include <functional>

class QTableView;
class QWidget;

namespace tovra {

/// The rows of a reminder list, each cell's text worked out only when the view asks for
/// it: a list of invoices due may run to tens of thousands of rows, of which a screenful
/// is shown. Column 0 is the running number; the others come from the cell function.
class ReminderRowsModel : public QAbstractTableModel {
public:
    /// Text of a row's cell, `column` counted from 1 (after the running number).
    using CellText = std::function<QString(int row, int column)>;

    ReminderRowsModel(QStringList header, QList<int> rightAligned, QObject* parent);

    /// Shows `rowCount` rows read through `cellText`, which must stay valid until the next call.
    void showRows(int rowCount, CellText cellText);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QString text(const QModelIndex& index) const;

    QStringList header_;
    QList<int> rightAligned_;
    int rowCount_ = 0;
    CellText cellText_;
};

/// A read-only reminder grid over `model`: column widths in twips (0 hides a column), the
/// last column stretched, whole rows selected.
QTableView* NewReminderGrid(const QString& objectName, ReminderRowsModel* model, const QList<int>& twips,
                            QWidget* parent);

}  // namespace tovra
