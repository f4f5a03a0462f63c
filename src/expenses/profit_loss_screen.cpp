/*
 * Provides the Profit & Loss screen: a period and a doctor are picked, and the figures are either
 * printed as a report or shown as a monthly chart. print() and chart() both build a
 * StatementPeriod from the pickers through period(). Both first pass the same rights check.
 * print() stores the statement in the database and keeps its lines registered while the report
 * runs. chart() opens a separate window that owns its own copy of the monthly figures.
 */
#include "expenses/profit_loss_screen.h"

#include "app/rights.h"
#include "app/screen_registry.h"
#include "data/lookups.h"
#include "data/formats.h"
#include "expenses/profit_loss_chart_window.h"
#include "expenses/profit_loss_statement.h"
#include "reports/formula_text.h"
#include "reports/print_report.h"
#include "ui/date_range.h"
#include "ui/fill.h"
#include "ui/prompts.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace tovra {

ProfitLossScreen::ProfitLossScreen() : EntryScreen(QStringLiteral("Profit & Loss"))
{
    auto* frame = new QGroupBox(this);
    from_ = NewDatePicker(QStringLiteral("dtp_DateFrom"), frame);
    to_ = NewDatePicker(QStringLiteral("dtp_DateTo"), frame);
    // Ties the two pickers together so the chosen range cannot run backwards.
    KeepDateOrder(from_, to_);
    madeBy_ = dropDown(QStringLiteral("cmb_MadeBy"));
    madeBy_->setMinimumContentsLength(20);
    auto* refreshButton = button(QStringLiteral("cmd_Add"), QStringLiteral("Refresh"), &ProfitLossScreen::refresh);
    auto* printButton = button(QStringLiteral("cmd_print"), QStringLiteral("Print"), &ProfitLossScreen::print);
    auto* chartButton = button(QStringLiteral("cmd_Chart"), QStringLiteral("Chart"), &ProfitLossScreen::chart);

    auto* fields = new QFormLayout(frame);
    fields->addRow(QStringLiteral("From"), from_);
    fields->addRow(QStringLiteral("To"), to_);
    fields->addRow(QStringLiteral("Doctor"), madeBy_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(refreshButton);
    buttons->addWidget(printButton);
    buttons->addWidget(chartButton);
    auto* layout = new QVBoxLayout;
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setScreenLayout(layout);

    // The initial fill goes through Guarded, so a failing database read does not stop the screen
    // from being built.
    Guarded([this] { refresh(); });
}

void ProfitLossScreen::refresh()
{
    // Both ends are reset to today, so each refresh starts from a one-day period, and the doctor
    // list is refilled with "All" first.
    SetDateRange(from_, to_, QDate::currentDate(), QDate::currentDate());
    FillCombo(madeBy_, kDoctorsLookup, {}, QStringLiteral("All"));
}

StatementPeriod ProfitLossScreen::period() const
{
    // The doctor code is whatever SelectedCode returns for the current item. The statement sources
    // add a doctor filter only when that code is positive.
    return {.from = from_->date(), .to = to_->date(), .doctor = SelectedCode(madeBy_)};
}

bool ProfitLossScreen::mayShowFigures()
{
    if (HasRight(kRightReports))
        return true;
    prompts().information(QStringLiteral("You are not authorised to print the reports"));
    return false;
}

// The stored table and the printed lines come from the same computation, so the report and
// p_l_report always agree.
void ProfitLossScreen::print()
{
    if (!mayShowFigures())
        return;
    const std::vector<StatementLine> lines = StoreStatement(period());
    // `printing` is declared after `lines`, so it is destroyed first and the registered pointer is
    // cleared before the vector it points to goes away.
    const PrintedStatement printing(lines);
    PrintReport({.number = 26,
                 .dateFromText = FormulaDateText(from_->date()),
                 .dateToText = FormulaDateText(to_->date()),
                 .madeByText = FormulaText(madeBy_->currentText())});
}

void ProfitLossScreen::chart()
{
    if (!mayShowFigures())
        return;
    const QString subtitle = QStringLiteral("From %1 to %2 - Doctor: %3")
                                 .arg(FormatDate(from_->date()), FormatDate(to_->date()), madeBy_->currentText());
    // The window is parented to this screen, and WA_DeleteOnClose frees it as soon as it is
    // closed, so repeated clicks do not pile up hidden windows.
    auto* window = new ProfitLossChartWindow(MonthlyFigures(period()), subtitle, this);
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
}

TOVRA_REGISTER_SCREEN(frm_profit_loss, ProfitLossScreen)

}  // namespace tovra
