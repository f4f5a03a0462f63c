/*
 * Shows the reminder window, with three lists side by side: today's birthdays, invoices with a
 * balance, and expenses still due. Each list has a Print button, and the last two also show a
 * total. The constructor builds grids over ReminderRowsModel instances and fills them once through
 * loadReminders. loadReminders keeps the rows in member lists that the models' cell functions
 * read, and collects the ids the Print buttons hand to reports. Closing the window writes the
 * show-at-start-up choice to the setup table and to Clinic. The load and each button action run
 * inside Guarded.
 */
#include "appointments/reminders_screen.h"

#include "app/globals.h"
#include "app/rights.h"
#include "app/screen_registry.h"
#include "appointments/reminder_grid.h"
#include "appointments/reminders_data.h"
#include "data/codes.h"
#include "data/db_connection.h"
#include "data/formats.h"
#include "reports/formula_text.h"
#include "reports/report_request.h"
#include "ui/prompts.h"
#include "ui/show_error.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace tovra {
namespace {

// Read-only and right-aligned, for the invoice and expense totals.
QLineEdit* TotalBox(const QString& objectName, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

// Starts disabled; loadReminders enables it only when its list has rows.
QPushButton* PrintButton(const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("Print"), parent);
    button->setObjectName(objectName);
    button->setEnabled(false);
    return button;
}

// Formats ids for a report selection: {3, 17} becomes "[3,17]", and an empty list becomes "[]".
QString IdList(const QList<qint64>& ids)
{
    QStringList texts;
    for (const qint64 id : ids)
        texts << QString::number(id);
    return u'[' + texts.join(u',') + u']';
}

}  // namespace

RemindersScreen::RemindersScreen(QWidget* parent) : QWidget(parent)
{
    setWindowTitle(QStringLiteral("Reminders"));

    birthdaysModel_ = new ReminderRowsModel({QStringLiteral("No"), QStringLiteral("Id"),
                                             QStringLiteral("Patient Name"), QStringLiteral("Mobile No")},
                                            {}, this);
    // The Id column has width 0, so it is hidden in the grid but still served by the model.
    birthdays_ = NewReminderGrid(QStringLiteral("grd_BirthDay"), birthdaysModel_, {300, 0, 2000, 1200}, this);
    printBirthdays_ = PrintButton(QStringLiteral("cmd_PrintBirthDay"), this);
    invoicesModel_ = new ReminderRowsModel({QStringLiteral("No"), QStringLiteral("Id"), QStringLiteral("Patient Name"),
                                            QStringLiteral("Balance"), QStringLiteral("Date"),
                                            QStringLiteral("Invoice #")},
                                           {3}, this);
    invoices_ = NewReminderGrid(QStringLiteral("grd_InvoiceBalance"), invoicesModel_,
                                {300, 0, 2000, 1200, 1500, 1200}, this);
    invoiceTotal_ = TotalBox(QStringLiteral("txt_InvoiceBalance"), this);
    printInvoices_ = PrintButton(QStringLiteral("cmd_PrintInvoiceBalance"), this);
    expensesModel_ = new ReminderRowsModel({QStringLiteral("No"), QStringLiteral("Category"),
                                            QStringLiteral("Amount"), QStringLiteral("Date")},
                                           {2}, this);
    expenses_ = NewReminderGrid(QStringLiteral("grd_Expenses"), expensesModel_, {300, 2000, 1200, 1500}, this);
    expenseTotal_ = TotalBox(QStringLiteral("txt_ExpenseBalance"), this);
    printExpenses_ = PrintButton(QStringLiteral("cmd_PrintExpenseBalance"), this);
    showAtStart_ = new QCheckBox(QStringLiteral("Show Reminder on start up"), this);
    showAtStart_->setObjectName(QStringLiteral("chk_ShowReminder"));

    connect(printBirthdays_, &QPushButton::clicked, this, [this] { Guarded([this] { printBirthdays(); }); });
    connect(printInvoices_, &QPushButton::clicked, this, [this] { Guarded([this] { printInvoices(); }); });
    connect(printExpenses_, &QPushButton::clicked, this, [this] { Guarded([this] { printExpenses(); }); });

    auto* columns = new QGridLayout;
    // Each list takes one grid column: caption in row 0, grid in row 1, and in row 2 an optional
    // total followed by the Print button, pushed right by the stretch.
    const auto column = [&](int index, const QString& caption, QTableView* grid, QLineEdit* total,
                            QPushButton* print) {
        columns->addWidget(new QLabel(caption, this), 0, index);
        columns->addWidget(grid, 1, index);
        auto* below = new QHBoxLayout;
        if (total) {
            below->addWidget(new QLabel(QStringLiteral("Total"), this));
            below->addWidget(total);
        }
        below->addStretch();
        below->addWidget(print);
        columns->addLayout(below, 2, index);
    };
    column(0, QStringLiteral("Patients' Birthday Today"), birthdays_, nullptr, printBirthdays_);
    column(1, QStringLiteral("Invoice Due"), invoices_, invoiceTotal_, printInvoices_);
    column(2, QStringLiteral("Expenses Due"), expenses_, expenseTotal_, printExpenses_);
    // Keeps the wider minimum width NewReminderGrid set for whole columns, but never less than
    // 330, and sets a height of 360.
    for (QTableView* grid : {birthdays_, invoices_, expenses_})
        grid->setMinimumSize(std::max(grid->minimumWidth(), 330), 360);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(showAtStart_);

    // Loaded once, here; the lists are not refreshed while the window stays open.
    Guarded([this] { loadReminders(); });
}

void RemindersScreen::loadReminders()
{
    showAtStart_->setChecked(Clinic.ShowReminderAtStart);

    // The rows are kept in a member because the cell function below reads them each time the grid
    // paints.
    birthdayRows_ = BirthdaysOn(QDate::currentDate());
    for (const BirthdayReminder& birthday : std::as_const(birthdayRows_))
        patientIds_ << birthday.patient;
    // Column 0 comes from the model. Column 1 is the id, column 2 the name, and any other column
    // the mobile.
    birthdaysModel_->showRows(static_cast<int>(birthdayRows_.size()), [this](int row, int column) {
        const BirthdayReminder& birthday = birthdayRows_[row];
        switch (column) {
        case 1: return QString::number(birthday.patient);
        case 2: return birthday.name;
        default: return birthday.mobile;
        }
    });
    printBirthdays_->setEnabled(!birthdayRows_.isEmpty());

    invoiceRows_ = InvoicesDue();
    // The total adds up the same Money balances the rows display.
    Money invoiceTotal;
    for (const InvoiceReminder& invoice : std::as_const(invoiceRows_)) {
        invoiceIds_ << invoice.invoice;
        invoiceTotal += invoice.balance;
    }
    invoicesModel_->showRows(static_cast<int>(invoiceRows_.size()), [this](int row, int column) {
        const InvoiceReminder& invoice = invoiceRows_[row];
        switch (column) {
        case 1: return QString::number(invoice.invoice);
        case 2: return invoice.patient;
        case 3: return invoice.balance.bare();
        case 4: return FormatDate(invoice.date);
        default: return invoice.number;
        }
    });
    invoiceTotal_->setText(invoiceTotal.bare());
    printInvoices_->setEnabled(!invoiceRows_.isEmpty());

    expenseRows_ = ExpensesDue();
    Money expenseTotal;
    for (const ExpenseReminder& expense : std::as_const(expenseRows_))
        expenseTotal += expense.amount;
    // Column 1 is the category, column 2 the amount, and any other column the date.
    expensesModel_->showRows(static_cast<int>(expenseRows_.size()), [this](int row, int column) {
        const ExpenseReminder& expense = expenseRows_[row];
        switch (column) {
        case 1: return expense.category;
        case 2: return expense.amount.bare();
        default: return FormatDate(expense.date);
        }
    });
    printExpenses_->setEnabled(!expenseRows_.isEmpty());
    expenseTotal_->setText(expenseTotal.bare());
}

void RemindersScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Runs after the base showEvent so the frame geometry is known. It centres the window in the
    // free area of the screen it opened on, and is skipped when there is no screen.
    if (const QScreen* shownOn = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(shownOn->availableGeometry().center());
        move(frame.topLeft());
    }
}

void RemindersScreen::closeEvent(QCloseEvent* event)
{
    // The choice is written on every close, changed or not. Clinic is updated only if the database
    // write returned.
    Guarded([this] {
        const bool show = showAtStart_->isChecked();
        DbConnection::exec(QStringLiteral("update setup set setup_show_reminder = ?"), {show ? 1 : 0});
        Clinic.ShowReminderAtStart = show;
    });
    // The window closes whether or not the write went through.
    event->accept();
}

void RemindersScreen::printReport(int number, const QString& selection)
{
    // Every print passes through this rights check before any report opens.
    if (!HasRight(kRightReports)) {
        prompts().information(QStringLiteral("Your not authorised to open the report"));
        return;
    }
    OpenReport({.number = number, .selection = selection, .modal = true});
}

void RemindersScreen::printBirthdays()
{
    // Report 20, limited to the birthday patients by a formula selection on their ids.
    printReport(20, FormulaField(QStringLiteral("patient_details.patientid")) + QStringLiteral(" in ") +
                        IdList(patientIds_));
}

void RemindersScreen::printInvoices()
{
    // Report 2, limited to the listed invoices by their ids.
    printReport(2, FormulaField(QStringLiteral("invoices.inv_id")) + QStringLiteral(" in ") + IdList(invoiceIds_));
}

void RemindersScreen::printExpenses()
{
    // The statuses the list shows: partly paid and unpaid.
    printReport(10, FormulaField(QStringLiteral("expenses.exp_status")) + QStringLiteral(" in ") +
                        IdList({static_cast<qint64>(PaymentStatus::PartiallyPaid),
                                static_cast<qint64>(PaymentStatus::Unpaid)}));
}

// Registers the window under frm_Alerts.
TOVRA_REGISTER_SCREEN(frm_Alerts, RemindersScreen)

}  // namespace tovra
