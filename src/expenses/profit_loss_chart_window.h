#pragma once

#include "expenses/profit_loss_chart.h"

#include <QColor>
#include <QSize>
#include <QWidget>
#include <vector>

namespace tovra {

/// The size of a chart exported as PNG, whatever the window's size.
inline constexpr QSize kChartImageSize(1200, 700);
/// The colours of the bars.
inline constexpr QRgb kIncomeColour = 0xff2e7d32;
inline constexpr QRgb kExpensesColour = 0xffc62828;

class MonthlyChartView;

/// "Profit & Loss Chart" (frm_pl_chart): the income and expenses of each month of a period
/// as pairs of bars over an amount axis, with "Export PNG" to save the chart as an image.
class ProfitLossChartWindow : public QWidget {
public:
    /// `subtitle` says what the figures cover (period and doctor).
    ProfitLossChartWindow(std::vector<MonthFigures> months, const QString& subtitle, QWidget* parent = nullptr);

private:
    void exportPng();

    MonthlyChartView* chart_;
};

}  // namespace tovra
