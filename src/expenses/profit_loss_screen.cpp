#include "expenses/profit_loss_screen.h"

#include "app/rights.h"
#include "app/screen_registry.h"
#include "data/lookups.h"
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
    KeepDateOrder(from_, to_);
    madeBy_ = dropDown(QStringLiteral("cmb_MadeBy"));
    madeBy_->setMinimumContentsLength(20);
    auto* refreshButton = button(QStringLiteral("cmd_Add"), QStringLiteral("Refresh"), &ProfitLossScreen::refresh);
    auto* printButton = button(QStringLiteral("cmd_print"), QStringLiteral("Print"), &ProfitLossScreen::print);

    auto* fields = new QFormLayout(frame);
    fields->addRow(QStringLiteral("From"), from_);
    fields->addRow(QStringLiteral("To"), to_);
    fields->addRow(QStringLiteral("Doctor"), madeBy_);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(refreshButton);
    buttons->addWidget(printButton);
    auto* layout = new QVBoxLayout;
    layout->addWidget(frame);
    layout->addLayout(buttons);
    setScreenLayout(layout);

    Guarded([this] { refresh(); });
}

void ProfitLossScreen::refresh()
{
    SetDateRange(from_, to_, QDate::currentDate(), QDate::currentDate());
    FillCombo(madeBy_, kDoctorsLookup, {}, QStringLiteral("All"));
}

void ProfitLossScreen::print()
{
    if (!HasRight(kRightReports)) {
        prompts().information(QStringLiteral("You are not authorised to print the reports"));
        return;
    }
    const std::vector<StatementLine> lines =
        StoreStatement({.from = from_->date(), .to = to_->date(), .doctor = SelectedCode(madeBy_)});
    const PrintedStatement printing(lines);
    PrintReport({.number = 26,
                 .dateFromText = FormulaDateText(from_->date()),
                 .dateToText = FormulaDateText(to_->date()),
                 .madeByText = FormulaText(madeBy_->currentText())});
}

TOVRA_REGISTER_SCREEN(frm_profit_loss, ProfitLossScreen)

}  // namespace tovra
