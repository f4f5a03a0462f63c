/*
 * Makes date pickers, keeps a from/to pair in order as the user edits it, and lets code set both
 * dates without that check.
 */
#include "ui/date_range.h"

#include "ui/prompts.h"

#include <QDateEdit>
#include <QLocale>
#include <QSignalBlocker>

namespace tovra {

QDateEdit* NewDatePicker(const QString& objectName, QWidget* parent)
{
    auto* picker = new QDateEdit(parent);
    picker->setObjectName(objectName);
    // The C locale gives English month names for "MMM" whatever the system locale is.
    picker->setLocale(QLocale::c());
    picker->setDisplayFormat(QStringLiteral("MMM dd, yyyy"));
    picker->setCalendarPopup(true);
    return picker;
}

void KeepDateOrder(QDateEdit* from, QDateEdit* to)
{
    const auto check = [from, to] {
        if (to->date() >= from->date())
            return;
        prompts().information(QStringLiteral("The To Date should be greater than the From Date"));
        // Without the blocker, the setDate below would run this check again through from's own
        // connection.
        const QSignalBlocker quiet(from);
        from->setDate(to->date());
        from->setFocus();
    };
    QObject::connect(from, &QDateEdit::dateChanged, from, check);
    QObject::connect(to, &QDateEdit::dateChanged, to, check);
}

void SetDateRange(QDateEdit* from, QDateEdit* to, const QDate& fromDate, const QDate& toDate)
{
    // Blocking both pickers keeps KeepDateOrder's check quiet between the two setDate calls, when
    // the pair can be briefly out of order.
    const QSignalBlocker quietFrom(from);
    const QSignalBlocker quietTo(to);
    from->setDate(fromDate);
    to->setDate(toDate);
}

}  // namespace tovra
