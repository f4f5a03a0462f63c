#pragma once

#include <QString>

class QDate;
class QDateEdit;
class QWidget;

namespace tovra {

/// A date picker named `objectName` that shows "MMM dd, yyyy" with English month names and
/// drops down a calendar.
QDateEdit* NewDatePicker(const QString& objectName, QWidget* parent);

/// Keeps a from/to pair in order as the user changes either date: a "to" date before the
/// "from" date is refused with "The To Date should be greater than the From Date", and the
/// "from" date takes the "to" date and the focus. Equal dates are accepted.
void KeepDateOrder(QDateEdit* from, QDateEdit* to);

/// Sets both dates of a pair without the order check.
void SetDateRange(QDateEdit* from, QDateEdit* to, const QDate& fromDate, const QDate& toDate);

}  // namespace tovra
