#include "reports/report_layout.h"

#include "data/formats.h"
#include "data/money.h"
#include "reports/report_cells.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QTextLayout>
#include <algorithm>
#include <numeric>

namespace tovra {
namespace {

constexpr double kPadding = 3;       ///< left and right of a cell's text
constexpr double kRowPadding = 1.5;  ///< above and below a row's text
constexpr double kIndent = 12;       ///< one level of a tree
constexpr double kGap = 6;           ///< between the heading and the column headers
const QColor kHeaderShade(232, 232, 232);
const QColor kRuleColour(120, 120, 120);

QFont ReportFont(int points, bool bold)
{
    // The painter's unit is one point, so a pixel size here is a size in points on every
    // device; without hinting, text measures the same on screen, printer and PDF.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setPixelSize(points);
    font.setBold(bold);
    font.setHintingPreference(QFont::PreferNoHinting);
    return font;
}

QString OneLineBreaks(QString text)
{
    text.remove(u'\r');
    text.replace(u'\n', QChar::LineSeparator);
    return text;
}

bool FitsOnOneLine(const QString& text, const QFontMetricsF& metrics, double width)
{
    return !text.contains(QChar::LineSeparator) && metrics.horizontalAdvance(text) <= width;
}

/// Wraps the text into lines of `width`, at word boundaries where it can; each line is
/// `lineSpacing` below the one before.
void WrapText(QTextLayout& layout, double width, double lineSpacing, Qt::Alignment alignment = Qt::AlignLeft)
{
    QTextOption option(alignment);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (double y = 0;; y += lineSpacing) {
        QTextLine line = layout.createLine();
        if (!line.isValid())
            break;
        line.setLineWidth(width);
        line.setPosition(QPointF(0, y));
    }
    layout.endLayout();
}

int WrappedLineCount(const QString& text, const QFont& font, double width, double lineSpacing)
{
    QTextLayout layout(text, font);
    WrapText(layout, width, lineSpacing);
    return std::max(layout.lineCount(), 1);
}

/// Draws the wrapped text into the box; lines that do not fit in its height are left out.
void DrawWrapped(QPainter& painter, const QString& text, const QFont& font, const QRectF& box,
                 double lineSpacing, Qt::Alignment alignment)
{
    QTextLayout layout(text, font);
    WrapText(layout, box.width(), lineSpacing, alignment);
    for (int i = 0; i < layout.lineCount(); ++i) {
        const QTextLine line = layout.lineAt(i);
        if (line.y() + lineSpacing > box.height() + 0.01)
            break;
        line.draw(&painter, box.topLeft());
    }
}

bool RightAligned(ColumnFormat format)
{
    return format == ColumnFormat::Amount || format == ColumnFormat::Number;
}

Qt::Alignment AlignmentOf(ColumnFormat format)
{
    return RightAligned(format) ? Qt::AlignRight : Qt::AlignLeft;
}

QString RecordCount(int count)
{
    return count == 1 ? QStringLiteral("1 record") : QStringLiteral("%1 records").arg(count);
}

/// A group without a name (no doctor, no disease ...) is printed as "(none)".
QString ShownLabel(const QString& label)
{
    return label.isEmpty() ? QStringLiteral("(none)") : label;
}

QString GroupCaption(const ReportGrouping& grouping, const QString& label)
{
    return QStringLiteral("%1: %2").arg(grouping.caption, ShownLabel(label));
}

}  // namespace

ReportLayout::ReportLayout(const ReportData& data, const QPageLayout& pageLayout)
    : data_(data),
      pageLayout_(pageLayout),
      body_(ReportFont(9, false)),
      bold_(ReportFont(9, true)),
      group_(ReportFont(10, true)),
      clinic_(ReportFont(14, true)),
      title_(ReportFont(12, true)),
      small_(ReportFont(8, false))
{
    const QRectF printable = pageLayout_.paintRectPoints();
    width_ = printable.width();
    bodyLine_ = QFontMetricsF(body_).lineSpacing();
    placeColumns();
    bodyTop_ = headingHeight() + headerRowHeight_ + 2;
    bodyBottom_ = printable.height() - QFontMetricsF(small_).height() - kGap;
    buildBands();
    paginate();
}

void ReportLayout::placeColumns()
{
    const ReportDefinition& definition = *data_.definition;
    double x = 0;
    if (definition.numbered) {
        const QString widest(QString::number(std::max<std::size_t>(data_.rows.size(), 10)).size(), u'9');
        const double width = std::max(QFontMetricsF(bold_).horizontalAdvance(QStringLiteral("No")),
                                      QFontMetricsF(body_).horizontalAdvance(widest)) + 2 * kPadding;
        columns_.push_back({0, width, ColumnFormat::Number, QStringLiteral("No")});
        x = width;
    }
    const double shares = std::accumulate(definition.columns.begin(), definition.columns.end(), 0.0,
                                          [](double sum, const ReportColumn& column) { return sum + column.width; });
    const double available = std::max(width_ - x, 0.0);
    for (const ReportColumn& column : definition.columns) {
        const double width = available * column.width / shares;
        columns_.push_back({x, width, column.format, column.header});
        x += width;
    }
    int headerLines = 1;
    for (const Column& column : columns_)
        headerLines = std::max(headerLines, WrappedLineCount(column.header, bold_,
                                                             column.width - 2 * kPadding, bodyLine_));
    headerRowHeight_ = headerLines * bodyLine_ + 2 * kRowPadding;
}

double ReportLayout::headingHeight() const
{
    double height = QFontMetricsF(clinic_).height() + QFontMetricsF(title_).height();
    for (const QString& line : {data_.heading.period, data_.heading.madeBy}) {
        if (!line.isEmpty())
            height += QFontMetricsF(body_).height();
    }
    return height + kGap;
}

QString ReportLayout::cellText(int rowIndex, std::size_t column) const
{
    const bool numbered = data_.definition->numbered;
    if (numbered && column == 0)
        return QString::number(rowIndex + 1);
    const std::size_t valueIndex = column - (numbered ? 1 : 0);
    return OneLineBreaks(PrintedCell(data_.rows[static_cast<std::size_t>(rowIndex)].values[valueIndex],
                                     columns_[column].format));
}

double ReportLayout::rowHeight(int rowIndex) const
{
    const ReportRow& row = data_.rows[static_cast<std::size_t>(rowIndex)];
    const QFontMetricsF metrics(body_);
    const std::size_t firstValueColumn = data_.definition->numbered ? 1 : 0;
    int lines = 1;
    for (std::size_t column = firstValueColumn; column < columns_.size(); ++column) {
        const QString text = cellText(rowIndex, column);
        double width = columns_[column].width - 2 * kPadding;
        if (column == firstValueColumn)
            width -= row.indent * kIndent;
        if (!FitsOnOneLine(text, metrics, width))
            lines = std::max(lines, WrappedLineCount(text, body_, width, bodyLine_));
    }
    return lines * bodyLine_ + 2 * kRowPadding;
}

void ReportLayout::buildBands()
{
    const ReportDefinition& definition = *data_.definition;
    const std::size_t columnCount = definition.columns.size();
    const double groupHeaderHeight = QFontMetricsF(group_).lineSpacing() + 2 * kRowPadding + 4;
    const double totalHeight = bodyLine_ + 2 * kRowPadding + 3;
    const double longestRow = bodyBottom_ - bodyTop_ - groupHeaderHeight;
    grandTotals_.assign(columnCount, 0);
    bands_.reserve(data_.rows.size() + 2);

    for (std::size_t i = 0; i < data_.rows.size(); ++i) {
        const ReportRow& row = data_.rows[i];
        const bool newGroup = definition.grouping && (groups_.empty() || row.groupKey != data_.rows[i - 1].groupKey);
        if (newGroup) {
            if (!groups_.empty())
                bands_.push_back({BandKind::GroupFooter, static_cast<int>(groups_.size() - 1), totalHeight});
            groups_.push_back({row.groupLabel, 0, std::vector<qint64>(columnCount, 0)});
            bands_.push_back({BandKind::GroupHeader, static_cast<int>(groups_.size() - 1), groupHeaderHeight});
        }
        for (std::size_t column = 0; column < columnCount; ++column) {
            if (!definition.columns[column].total)
                continue;
            const qint64 cents = Money::fromDb(row.values[column]).cents();
            grandTotals_[column] += cents;
            if (!groups_.empty())
                groups_.back().totals[column] += cents;
        }
        if (row.startsRecord) {
            ++recordCount_;
            if (!groups_.empty())
                ++groups_.back().rowCount;
        }
        bands_.push_back({BandKind::Row, static_cast<int>(i), std::min(rowHeight(static_cast<int>(i)), longestRow)});
    }
    if (!groups_.empty())
        bands_.push_back({BandKind::GroupFooter, static_cast<int>(groups_.size() - 1), totalHeight});
    bands_.push_back({BandKind::Summary, 0, totalHeight + 2});
}

void ReportLayout::paginate()
{
    const double continuedHeight = QFontMetricsF(group_).lineSpacing() + 2 * kRowPadding + 4;
    Page page{0, 0, -1};
    double y = bodyTop_;
    int openGroup = -1;
    for (std::size_t i = 0; i < bands_.size(); ++i) {
        const Band& band = bands_[i];
        double needed = band.height;
        if (band.kind == BandKind::GroupHeader && i + 1 < bands_.size())
            needed += bands_[i + 1].height;  // a group header never ends a page
        if (y + needed > bodyBottom_ && i > page.firstBand) {
            page.endBand = i;
            pages_.push_back(page);
            const bool inGroup = band.kind == BandKind::Row || band.kind == BandKind::GroupFooter;
            page = {i, i, inGroup ? openGroup : -1};
            y = bodyTop_ + (page.continuedGroup >= 0 ? continuedHeight : 0);
        }
        if (band.kind == BandKind::GroupHeader)
            openGroup = band.index;
        y += band.height;
    }
    page.endBand = bands_.size();
    pages_.push_back(page);
}

void ReportLayout::paintPage(QPainter& painter, int index) const
{
    const Page& page = pages_.at(static_cast<std::size_t>(index));
    painter.save();
    painter.setPen(Qt::black);
    paintHeading(painter);
    paintColumnHeaders(painter, bodyTop_ - headerRowHeight_ - 2);
    double y = bodyTop_;
    if (page.continuedGroup >= 0)
        y += paintGroupHeader(painter, y, groups_[static_cast<std::size_t>(page.continuedGroup)], true);
    for (std::size_t i = page.firstBand; i < page.endBand; ++i) {
        const Band& band = bands_[i];
        switch (band.kind) {
        case BandKind::GroupHeader:
            paintGroupHeader(painter, y, groups_[static_cast<std::size_t>(band.index)], false);
            break;
        case BandKind::Row:
            paintRow(painter, y, band.index);
            break;
        case BandKind::GroupFooter: {
            const Group& group = groups_[static_cast<std::size_t>(band.index)];
            paintTotals(painter, y, QStringLiteral("Total ") + ShownLabel(group.label), group.rowCount, group.totals,
                        false);
            break;
        }
        case BandKind::Summary:
            paintTotals(painter, y, data_.definition->grouping ? QStringLiteral("Grand Total") : QStringLiteral("Total"),
                        recordCount_, grandTotals_, true);
            break;
        }
        y += band.height;
    }
    paintFooter(painter, index);
    painter.restore();
}

void ReportLayout::paintHeading(QPainter& painter) const
{
    const ReportHeading& heading = data_.heading;
    double y = 0;
    const QFontMetricsF clinicMetrics(clinic_);
    painter.setFont(clinic_);
    painter.drawText(QPointF(0, y + clinicMetrics.ascent()), heading.clinicName);

    const QString printed = QStringLiteral("Printed on ") + FormatDate(heading.printedOn);
    const QFontMetricsF smallMetrics(small_);
    painter.setFont(small_);
    painter.drawText(QPointF(width_ - smallMetrics.horizontalAdvance(printed), y + clinicMetrics.ascent()), printed);
    y += clinicMetrics.height();

    const QFontMetricsF titleMetrics(title_);
    painter.setFont(title_);
    painter.drawText(QPointF(0, y + titleMetrics.ascent()), heading.title);
    y += titleMetrics.height();

    const QFontMetricsF bodyMetrics(body_);
    painter.setFont(body_);
    for (const QString& line : {heading.period, heading.madeBy}) {
        if (line.isEmpty())
            continue;
        painter.drawText(QPointF(0, y + bodyMetrics.ascent()), line);
        y += bodyMetrics.height();
    }
}

void ReportLayout::paintColumnHeaders(QPainter& painter, double top) const
{
    painter.fillRect(QRectF(0, top, width_, headerRowHeight_), kHeaderShade);
    painter.setFont(bold_);
    const QFontMetricsF metrics(bold_);
    for (const Column& column : columns_) {
        const double textWidth = column.width - 2 * kPadding;
        if (!FitsOnOneLine(column.header, metrics, textWidth)) {
            DrawWrapped(painter, column.header, bold_,
                        QRectF(column.x + kPadding, top + kRowPadding, textWidth, headerRowHeight_), bodyLine_,
                        AlignmentOf(column.format));
            continue;
        }
        const double x = RightAligned(column.format)
                             ? column.x + column.width - kPadding - metrics.horizontalAdvance(column.header)
                             : column.x + kPadding;
        painter.drawText(QPointF(x, top + kRowPadding + metrics.ascent()), column.header);
    }
    painter.setPen(QPen(kRuleColour, 0.5));
    painter.drawLine(QPointF(0, top + headerRowHeight_), QPointF(width_, top + headerRowHeight_));
    painter.setPen(Qt::black);
}

double ReportLayout::paintGroupHeader(QPainter& painter, double top, const Group& group, bool continued) const
{
    const QFontMetricsF metrics(group_);
    QString caption = GroupCaption(*data_.definition->grouping, group.label);
    if (continued)
        caption += QStringLiteral(" (continued)");
    painter.setFont(group_);
    painter.drawText(QPointF(kPadding, top + 4 + kRowPadding + metrics.ascent()), caption);
    return metrics.lineSpacing() + 2 * kRowPadding + 4;
}

void ReportLayout::paintRow(QPainter& painter, double top, int rowIndex) const
{
    const ReportRow& row = data_.rows[static_cast<std::size_t>(rowIndex)];
    const QFontMetricsF metrics(body_);
    const std::size_t firstValueColumn = data_.definition->numbered ? 1 : 0;
    const double height = bodyBottom_ - bodyTop_;
    painter.setFont(body_);
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        const Column& box = columns_[column];
        const QString text = cellText(rowIndex, column);
        if (text.isEmpty())
            continue;
        const double indent = column == firstValueColumn ? row.indent * kIndent : 0;
        const double textWidth = box.width - 2 * kPadding - indent;
        if (!FitsOnOneLine(text, metrics, textWidth)) {
            DrawWrapped(painter, text, body_,
                        QRectF(box.x + kPadding + indent, top + kRowPadding, textWidth, height), bodyLine_,
                        AlignmentOf(box.format));
            continue;
        }
        const double x = RightAligned(box.format)
                             ? box.x + box.width - kPadding - metrics.horizontalAdvance(text)
                             : box.x + kPadding + indent;
        painter.drawText(QPointF(x, top + kRowPadding + metrics.ascent()), text);
    }
}

void ReportLayout::paintTotals(QPainter& painter, double top, const QString& caption, int rowCount,
                               const std::vector<qint64>& totals, bool grand) const
{
    const ReportDefinition& definition = *data_.definition;
    const std::size_t firstValueColumn = definition.numbered ? 1 : 0;
    const double ruleY = top + 1.5;
    painter.setPen(QPen(kRuleColour, grand ? 1.0 : 0.5));
    painter.drawLine(QPointF(0, ruleY), QPointF(width_, ruleY));
    painter.setPen(Qt::black);

    const QFontMetricsF metrics(bold_);
    const double baseline = top + 3 + kRowPadding + metrics.ascent();
    painter.setFont(bold_);
    painter.drawText(QPointF(kPadding, baseline), QStringLiteral("%1: %2").arg(caption, RecordCount(rowCount)));
    for (std::size_t column = 0; column < definition.columns.size(); ++column) {
        if (!definition.columns[column].total)
            continue;
        const Column& box = columns_[column + firstValueColumn];
        const QString text = Money::fromCents(totals[column]).formatted();
        painter.drawText(QPointF(box.x + box.width - kPadding - metrics.horizontalAdvance(text), baseline), text);
    }
}

void ReportLayout::paintFooter(QPainter& painter, int index) const
{
    const QFontMetricsF metrics(small_);
    const double top = bodyBottom_ + kGap / 2;
    painter.setPen(QPen(kRuleColour, 0.5));
    painter.drawLine(QPointF(0, top), QPointF(width_, top));
    painter.setPen(Qt::black);
    painter.setFont(small_);
    const double baseline = top + 2 + metrics.ascent();
    painter.drawText(QPointF(0, baseline), data_.heading.title);
    const QString pageText = QStringLiteral("Page %1 of %2").arg(index + 1).arg(pageCount());
    painter.drawText(QPointF(width_ - metrics.horizontalAdvance(pageText), baseline), pageText);
}

}  // namespace tovra
