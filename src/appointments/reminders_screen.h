#pragma once

#include "appointments/reminders_data.h"

#include <QList>
#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QTableView;

namespace tovra {

class ReminderRowsModel;

/// "Reminders" (frm_Alerts): the morning checklist, opened modal and centred: today's
/// birthdays, the invoices with money still due and the expenses not yet fully paid, each
/// with its print, and whether the window greets the user after every login.
class RemindersScreen : public QWidget {
    Q_OBJECT
public:
    explicit RemindersScreen(QWidget* parent = nullptr);

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void loadReminders();
    void printBirthdays();
    void printInvoices();
    void printExpenses();
    /// Opens the report modal for a user holding the reports right.
    static void printReport(int number, const QString& selection);

    ReminderRowsModel* birthdaysModel_;
    QTableView* birthdays_;
    QPushButton* printBirthdays_;
    ReminderRowsModel* invoicesModel_;
    QTableView* invoices_;
    QLineEdit* invoiceTotal_;
    QPushButton* printInvoices_;
    ReminderRowsModel* expensesModel_;
    QTableView* expenses_;
    QLineEdit* expenseTotal_;
    QPushButton* printExpenses_;
    QCheckBox* showAtStart_;
    QList<qint64> patientIds_;
    QList<qint64> invoiceIds_;
    // What the grids show, read by their models as rows scroll into view.
    QList<BirthdayReminder> birthdayRows_;
    QList<InvoiceReminder> invoiceRows_;
    QList<ExpenseReminder> expenseRows_;
};

}  // namespace tovra
