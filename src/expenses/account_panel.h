#pragma once

#include "data/money.h"
#include "expenses/expense_record.h"

#include <QFrame>

class QLineEdit;
class QTreeWidget;
class QTreeWidgetItem;

namespace tovra {

/// The account panel of the expenses screen (`fra_AccountOf`): one row per employee with
/// the part of the expense's total charged to them (`lsv_AccountOf`), an amount editor
/// opened over a clicked row (`txt_Navigate`) and what is left to charge (`txt_Balance`).
/// A double click charges the whole total to one employee while nothing is charged yet.
class AccountPanel : public QFrame {
    Q_OBJECT
public:
    explicit AccountPanel(QWidget* parent);

    /// One row per employee of any designation, with the amounts stored for `expense`
    /// (0: none). Throws DbError.
    void fill(qint64 expense);
    /// The expense's total, against which the balance is kept.
    void setTotal(Money total);
    /// The total less every amount charged.
    Money balance() const;
    /// The one employee charged, "Splitted" when several are, empty when none is.
    QString accountOf() const;
    /// The amounts charged, in list order.
    QList<ExpenseShare> shares() const;

signals:
    /// An amount was charged; `settled` when the balance is now exactly 0.
    void charged(bool settled);

private:
    void openEditor(QTreeWidgetItem* row);
    void enterAmount();
    void chargeWhole(QTreeWidgetItem* row);
    void showBalance();
    static Money amountOf(const QTreeWidgetItem* row);

    QTreeWidget* list_;
    QLineEdit* editor_;
    QLineEdit* balance_;
    QTreeWidgetItem* edited_ = nullptr;
    Money total_;
};

}  // namespace tovra
