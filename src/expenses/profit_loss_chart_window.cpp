/*
 * Draws monthly income and expense bars and saves them as a PNG on request. PaintChart lays out
 * the title, subtitle, legend, an amount axis from AxisFor, paired bars per month and month labels
 * in any rectangle. MonthlyChartView calls it at the widget's size. exportPng calls the same paint
 * on a fixed-size image with the view's font. ProfitLossChartWindow holds the view with Export PNG
 * and Close buttons.
 */
#include "expenses/profit_loss_chart_window.h"

#include "data/files.h"
#include "ui/prompts.h"

#include <QDir>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QImage>
#include <QLocale>
#include <QPainter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace tovra {
namespace {

// AxisFor divides the amount range by this count to get the rough step.
constexpr int kTicks = 5;
constexpr int kMargin = 16;

/// The amount axis: from `low` to `high` (cents) in steps of `step`, 0 included.
struct AmountAxis {
    qint64 low = 0;
    qint64 high = 0;
    qint64 step = 1;
};

/// An axis over every figure with a round step (1, 2 or 5 times a power of ten cents).
AmountAxis AxisFor(const std::vector<MonthFigures>& months)
{
    // Both ends start at 0, which keeps 0 on the axis even when every figure is positive.
    qint64 low = 0;
    qint64 high = 0;
    for (const MonthFigures& month : months) {
        for (const Money figure : {month.income, month.expenses}) {
            low = std::min(low, figure.cents());
            high = std::max(high, figure.cents());
        }
    }
    // low equals high only when every figure is 0 or there are no months. A range of 0 to 100
    // cents then gives steps of 20, and yOf never divides by zero.
    if (low == high)
        high = 100;
    const double rough = double(high - low) / kTicks;
    qint64 power = 1;
    // power is the largest power of ten not above rough, and step is the first of 1, 2, 5 or 10
    // times it that reaches rough. Example: 0 to 123456 cents gives rough 24691.2, power 10000 and
    // step 50000.
    while (power * 10 <= rough)
        power *= 10;
    qint64 step = power;
    for (const qint64 factor : {1, 2, 5, 10}) {
        step = power * factor;
        if (step >= rough)
            break;
    }
    const auto floorTo = [step](qint64 value) {
        // Rounds down for negatives too: with step 5000, -12345 becomes -15000 and 12345 becomes
        // 10000.
        return value >= 0 ? value / step * step : -((-value + step - 1) / step * step);
    };
    const auto ceilTo = [step](qint64 value) {
        return value <= 0 ? -(-value / step * step) : (value + step - 1) / step * step;
    };
    // In the example, ceilTo(123456) is 150000, so the ticks are 0, 50000, 100000 and 150000.
    return {floorTo(low), ceilTo(high), step};
}

QString MonthLabel(const QDate& month)
{
    // The C locale keeps month names in English whatever the system locale is.
    return QLocale::c().toString(month, QStringLiteral("MMM yyyy"));
}

/// Draws a coloured square and its caption from `left`; returns where the next may start.
int DrawLegendEntry(QPainter& painter, int left, int middle, const QColor& colour, const QString& caption)
{
    const QFontMetrics metrics = painter.fontMetrics();
    // The square is as tall as the font's ascent and is centred on middle, like its caption.
    const int square = metrics.ascent();
    painter.fillRect(left, middle - square / 2, square, square, colour);
    const int textLeft = left + square + metrics.averageCharWidth();
    painter.drawText(QRect(textLeft, middle - metrics.height() / 2, metrics.horizontalAdvance(caption) + 1,
                           metrics.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, caption);
    // Two average character widths are left before the next entry.
    return textLeft + metrics.horizontalAdvance(caption) + 2 * metrics.averageCharWidth();
}

/// Paints the whole chart (title, legend, axis, bars, month labels) into `area`.
void PaintChart(QPainter& painter, const QRect& area, const std::vector<MonthFigures>& months,
                const QString& subtitle)
{
    painter.fillRect(area, Qt::white);
    painter.setPen(Qt::black);
    const QRect inner = area.adjusted(kMargin, kMargin, -kMargin, -kMargin);

    QFont titleFont = painter.font();
    titleFont.setBold(true);
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.3);
    // The title font is set between save and restore, so the metrics read below belong to the
    // painter's own font.
    painter.save();
    painter.setFont(titleFont);
    const int titleHeight = painter.fontMetrics().height();
    painter.drawText(QRect(inner.left(), inner.top(), inner.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QStringLiteral("Income and Expenses by Month"));
    painter.restore();

    const QFontMetrics metrics = painter.fontMetrics();
    const int lineHeight = metrics.height();
    int top = inner.top() + titleHeight;
    painter.drawText(QRect(inner.left(), top, inner.width(), lineHeight), Qt::AlignLeft | Qt::AlignVCenter, subtitle);
    top += lineHeight + lineHeight / 2;
    const int legendMiddle = top + lineHeight / 2;
    const int next = DrawLegendEntry(painter, inner.left(), legendMiddle, kIncomeColour, QStringLiteral("Income"));
    DrawLegendEntry(painter, next, legendMiddle, kExpensesColour, QStringLiteral("Expenses"));
    top += 2 * lineHeight;

    const AmountAxis axis = AxisFor(months);
    int labelWidth = 0;
    for (qint64 tick = axis.low; tick <= axis.high; tick += axis.step)
        labelWidth = std::max(labelWidth, metrics.horizontalAdvance(Money::fromCents(tick).formatted()));
    // The plot starts right of the widest tick label and stops two lines above the bottom, leaving
    // room for the month labels.
    const QRect plot(inner.left() + labelWidth + metrics.averageCharWidth(), top + lineHeight / 2,
                     inner.width() - labelWidth - metrics.averageCharWidth(),
                     inner.bottom() - top - lineHeight / 2 - 2 * lineHeight);
    // An area too small for any plot gets only the title, subtitle and legend.
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    const auto yOf = [&](qint64 cents) {
        // axis.low maps to the plot's bottom and axis.high to its top, rounded to the pixel.
        return plot.bottom() - int(std::lround(double(cents - axis.low) * plot.height() / double(axis.high - axis.low)));
    };

    for (qint64 tick = axis.low; tick <= axis.high; tick += axis.step) {
        const int y = yOf(tick);
        // The zero line is drawn black and every other tick line light grey.
        painter.setPen(tick == 0 ? Qt::black : QColor(220, 220, 220));
        painter.drawLine(plot.left(), y, plot.right(), y);
        painter.setPen(Qt::black);
        painter.drawText(QRect(inner.left(), y - lineHeight / 2, labelWidth, lineHeight),
                         Qt::AlignRight | Qt::AlignVCenter, Money::fromCents(tick).formatted());
    }
    painter.drawLine(plot.left(), plot.top(), plot.left(), plot.bottom());

    if (months.empty())
        return;
    // Each month gets an equal slot. Each of its two bars takes 35% of the slot, at least one
    // pixel, placed on either side of the middle.
    const double slot = double(plot.width()) / double(months.size());
    const double barWidth = std::max(1.0, slot * 0.35);
    int widestLabel = 0;
    for (const MonthFigures& month : months)
        widestLabel = std::max(widestLabel, metrics.horizontalAdvance(MonthLabel(month.month)));
    // Labels too wide for their month are shown for every n-th month only.
    const int labelEvery = std::max(1, int(std::ceil((widestLabel + metrics.averageCharWidth()) / slot)));
    const int zero = yOf(0);
    int labelsEnd = inner.left();
    for (size_t i = 0; i < months.size(); ++i) {
        const double left = plot.left() + slot * double(i);
        const double middle = left + slot / 2;
        const auto drawBar = [&](double x, Money figure, const QColor& colour) {
            const int y = yOf(figure.cents());
            // Bars grow from the zero line, upward for positive figures and downward for negative
            // ones.
            painter.fillRect(QRectF(x, std::min(y, zero), barWidth, std::abs(y - zero)), colour);
        };
        drawBar(middle - barWidth, months[i].income, kIncomeColour);
        drawBar(middle, months[i].expenses, kExpensesColour);
        if (int(i) % labelEvery == 0) {
            const QString label = MonthLabel(months[i].month);
            const int width = metrics.horizontalAdvance(label) + 2;
            // Kept inside the chart; one that would then touch the label before it is left out.
            const int labelLeft = std::clamp(int(middle) - width / 2, inner.left(), inner.right() - width);
            if (labelLeft >= labelsEnd) {
                painter.drawText(QRect(labelLeft, plot.bottom() + lineHeight / 2, width, lineHeight),
                                 Qt::AlignCenter, label);
                // The next label must start at least an average character width past this one.
                labelsEnd = labelLeft + width + metrics.averageCharWidth();
            }
        }
    }
}

}  // namespace

/// The chart on screen, repainted at its size; paints itself into images too.
class MonthlyChartView : public QWidget {
public:
    // The figures are moved in and kept for every repaint.
    MonthlyChartView(std::vector<MonthFigures> months, const QString& subtitle)
        : months_(std::move(months)), subtitle_(subtitle)
    {
        setObjectName(QStringLiteral("pic_chart"));
        setMinimumSize(640, 360);
    }

    void paint(QPainter& painter, const QRect& area) const
    {
        // Both paintEvent and exportPng use this, so the image shows what the screen shows, scaled
        // to the image's size.
        painter.setRenderHint(QPainter::Antialiasing);
        PaintChart(painter, area, months_, subtitle_);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paint(painter, rect());
    }

private:
    std::vector<MonthFigures> months_;
    QString subtitle_;
};

ProfitLossChartWindow::ProfitLossChartWindow(std::vector<MonthFigures> months, const QString& subtitle,
                                             QWidget* parent)
    : QWidget(parent, Qt::Window), chart_(new MonthlyChartView(std::move(months), subtitle))
{
    setObjectName(QStringLiteral("frm_pl_chart"));
    setWindowTitle(QStringLiteral("Profit & Loss Chart"));

    auto* exportButton = new QPushButton(QStringLiteral("Export PNG"));
    exportButton->setObjectName(QStringLiteral("cmd_export_png"));
    connect(exportButton, &QPushButton::clicked, this, &ProfitLossChartWindow::exportPng);
    auto* closeButton = new QPushButton(QStringLiteral("Close"));
    closeButton->setObjectName(QStringLiteral("cmd_close"));
    connect(closeButton, &QPushButton::clicked, this, &QWidget::close);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(exportButton);
    buttons->addWidget(closeButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(chart_, 1);
    layout->addLayout(buttons);
    resize(1000, 620);
}

void ProfitLossChartWindow::exportPng()
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString chosen = prompts().saveFile(QStringLiteral("Export to PNG"),
                                              QDir(folder).filePath(QStringLiteral("Profit and Loss.png")),
                                              QStringLiteral("PNG images (*.png)"));
    if (chosen.isEmpty())
        return;
    const QString path = WithSuffix(chosen, QStringLiteral("png"));
    // The image always has the size kChartImageSize, whatever the window's size. The painter ends
    // with its block, before the image is saved.
    QImage image(kChartImageSize, QImage::Format_RGB32);
    {
        QPainter painter(&image);
        // The view's font is copied so the image's text matches the screen's.
        painter.setFont(chart_->font());
        chart_->paint(painter, image.rect());
    }
    // A failed save is reported with the path in native separators; a cancelled dialog has already
    // returned above.
    if (!image.save(path, "PNG"))
        prompts().warning(QStringLiteral("The chart could not be saved as %1").arg(QDir::toNativeSeparators(path)));
}

}  // namespace tovra
