#include "appointments/reminders_screen.h"

#include "app/globals.h"
#include "app/rights.h"
#include "app/screen_registry.h"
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
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QVBoxLayout>

namespace tovra {
namespace {

constexpr int kTwipsPerPixel = 15;

/// A read-only grid with its header, column widths in twips (0 hides a column) and the
/// text of the cell under the mouse as its tool tip.
QTableWidget* NewReminderGrid(const QString& objectName, const QStringList& header, const QList<int>& twips,
                              QWidget* parent)
{
    auto* grid = new QTableWidget(0, static_cast<int>(header.size()), parent);
    grid->setObjectName(objectName);
    grid->setHorizontalHeaderLabels(header);
    grid->verticalHeader()->hide();
    grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    grid->setMouseTracking(true);
    for (int column = 0; column < twips.size(); ++column) {
        if (twips[column] == 0)
            grid->setColumnHidden(column, true);
        else
            grid->setColumnWidth(column, twips[column] / kTwipsPerPixel);
    }
    grid->horizontalHeader()->setStretchLastSection(true);
    QObject::connect(grid, &QTableWidget::cellEntered, grid, [grid](int row, int column) {
        if (const QTableWidgetItem* cell = grid->item(row, column))
            grid->setToolTip(cell->text());
    });
    return grid;
}

/// Shows the rows, each after its running number; the cells of `rightAligned` columns
/// (counted with the number) are right-aligned. The rows are made in one go: a list of
/// invoices due may run to tens of thousands.
void ShowGridRows(QTableWidget* grid, const QList<QStringList>& rows, const QList<int>& rightAligned = {})
{
    grid->setRowCount(static_cast<int>(rows.size()));
    for (int row = 0; row < rows.size(); ++row) {
        grid->setItem(row, 0, new QTableWidgetItem(QString::number(row + 1)));
        const QStringList& cells = rows[row];
        for (int i = 0; i < cells.size(); ++i) {
            auto* cell = new QTableWidgetItem(cells[i]);
            if (rightAligned.contains(i + 1))
                cell->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grid->setItem(row, i + 1, cell);
        }
    }
}

QLineEdit* TotalBox(const QString& objectName, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(objectName);
    box->setReadOnly(true);
    box->setAlignment(Qt::AlignRight);
    return box;
}

QPushButton* PrintButton(const QString& objectName, QWidget* parent)
{
    auto* button = new QPushButton(QStringLiteral("Print"), parent);
    button->setObjectName(objectName);
    button->setEnabled(false);
    return button;
}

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

    birthdays_ = NewReminderGrid(QStringLiteral("grd_BirthDay"),
                                 {QStringLiteral("No"), QStringLiteral("Id"), QStringLiteral("Patient Name"),
                                  QStringLiteral("Mobile No")},
                                 {300, 0, 2000, 1200}, this);
    printBirthdays_ = PrintButton(QStringLiteral("cmd_PrintBirthDay"), this);
    invoices_ = NewReminderGrid(QStringLiteral("grd_InvoiceBalance"),
                                {QStringLiteral("No"), QStringLiteral("Id"), QStringLiteral("Patient Name"),
                                 QStringLiteral("Balance"), QStringLiteral("Date"), QStringLiteral("Invoice #")},
                                {300, 0, 2000, 1200, 1500, 1200}, this);
    invoiceTotal_ = TotalBox(QStringLiteral("txt_InvoiceBalance"), this);
    printInvoices_ = PrintButton(QStringLiteral("cmd_PrintInvoiceBalance"), this);
    expenses_ = NewReminderGrid(QStringLiteral("grd_Expenses"),
                                {QStringLiteral("No"), QStringLiteral("Category"), QStringLiteral("Amount"),
                                 QStringLiteral("Date")},
                                {300, 2000, 1200, 1500}, this);
    expenseTotal_ = TotalBox(QStringLiteral("txt_ExpenseBalance"), this);
    printExpenses_ = PrintButton(QStringLiteral("cmd_PrintExpenseBalance"), this);
    showAtStart_ = new QCheckBox(QStringLiteral("Show Reminder on start up"), this);
    showAtStart_->setObjectName(QStringLiteral("chk_ShowReminder"));

    connect(printBirthdays_, &QPushButton::clicked, this, [this] { Guarded([this] { printBirthdays(); }); });
    connect(printInvoices_, &QPushButton::clicked, this, [this] { Guarded([this] { printInvoices(); }); });
    connect(printExpenses_, &QPushButton::clicked, this, [this] { Guarded([this] { printExpenses(); }); });

    auto* columns = new QGridLayout;
    const auto column = [&](int index, const QString& caption, QTableWidget* grid, QLineEdit* total,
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
    for (QTableWidget* grid : {birthdays_, invoices_, expenses_})
        grid->setMinimumSize(330, 360);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(columns);
    layout->addWidget(showAtStart_);

    Guarded([this] { loadReminders(); });
}

void RemindersScreen::loadReminders()
{
    showAtStart_->setChecked(Clinic.ShowReminderAtStart);

    QList<QStringList> rows;
    for (const BirthdayReminder& birthday : BirthdaysOn(QDate::currentDate())) {
        rows.append({QString::number(birthday.patient), birthday.name, birthday.mobile});
        patientIds_ << birthday.patient;
    }
    ShowGridRows(birthdays_, rows);
    printBirthdays_->setEnabled(!rows.isEmpty());

    rows.clear();
    Money invoiceTotal;
    for (const InvoiceReminder& invoice : InvoicesDue()) {
        rows.append({QString::number(invoice.invoice), invoice.patient, invoice.balance.bare(),
                     FormatDate(invoice.date), invoice.number});
        invoiceIds_ << invoice.invoice;
        invoiceTotal += invoice.balance;
    }
    ShowGridRows(invoices_, rows, {3});
    invoiceTotal_->setText(invoiceTotal.bare());
    printInvoices_->setEnabled(!rows.isEmpty());

    rows.clear();
    Money expenseTotal;
    for (const ExpenseReminder& expense : ExpensesDue()) {
        rows.append({expense.category, expense.amount.bare(), FormatDate(expense.date)});
        expenseTotal += expense.amount;
    }
    ShowGridRows(expenses_, rows, {2});
    printExpenses_->setEnabled(!rows.isEmpty());
    expenseTotal_->setText(expenseTotal.bare());
}

void RemindersScreen::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (const QScreen* shownOn = screen()) {
        QRect frame = frameGeometry();
        frame.moveCenter(shownOn->availableGeometry().center());
        move(frame.topLeft());
    }
}

void RemindersScreen::closeEvent(QCloseEvent* event)
{
    Guarded([this] {
        const bool show = showAtStart_->isChecked();
        DbConnection::exec(QStringLiteral("update setup set setup_show_reminder = ?"), {show ? 1 : 0});
        Clinic.ShowReminderAtStart = show;
    });
    event->accept();
}

void RemindersScreen::printReport(int number, const QString& selection)
{
    if (!HasRight(kRightReports)) {
        prompts().information(QStringLiteral("Your not authorised to open the report"));
        return;
    }
    OpenReport({.number = number, .selection = selection, .modal = true});
}

void RemindersScreen::printBirthdays()
{
    printReport(20, FormulaField(QStringLiteral("patient_details.patientid")) + QStringLiteral(" in ") +
                        IdList(patientIds_));
}

void RemindersScreen::printInvoices()
{
    printReport(2, FormulaField(QStringLiteral("invoices.inv_id")) + QStringLiteral(" in ") + IdList(invoiceIds_));
}

void RemindersScreen::printExpenses()
{
    // The statuses the list shows: partly paid and unpaid.
    printReport(10, FormulaField(QStringLiteral("expenses.exp_status")) + QStringLiteral(" in ") +
                        IdList({static_cast<qint64>(PaymentStatus::PartiallyPaid),
                                static_cast<qint64>(PaymentStatus::Unpaid)}));
}

TOVRA_REGISTER_SCREEN(frm_Alerts, RemindersScreen)

}  // namespace tovra
