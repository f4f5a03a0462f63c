/*
 * Lays a report out on pages in two passes. The pagination pass streams rows through BandStream,
 * turning each row into group footer, group header and row bands. Along the way it gathers groups
 * and totals, and stores for every page its starting Position and its band count. Painting reopens
 * a BandStream at a page's Position and replays exactly that many bands, so printing any page
 * rereads only its own rows. Pagination and painting must therefore compute identical band heights
 * from the same rows.
 */
#include "reports/report_layout.h"

#include "data/formats.h"
#include "data/money.h"
#include "reports/report_canvas.h"
#include "reports/report_cells.h"

#include <algorithm>
#include <array>
#include <numeric>

namespace tovra {
namespace {

constexpr double kPadding = 3;       ///< left and right of a cell's text
constexpr double kRowPadding = 1.5;  ///< above and below a row's text
constexpr double kIndent = 12;       ///< one level of a tree
constexpr double kGap = 6;           ///< between the heading and the column headers
// paginateAll reports progress, and can be stopped, after each such batch of rows.
constexpr qint64 kRowsBetweenCalls = 256;  ///< rows the pass reads between progress calls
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

// CR is dropped and LF becomes a Unicode line separator, so a multi-line value breaks inside one
// paragraph. rowHeight and paintRow test for that separator to force the wrapped path.
QString OneLineBreaks(QString text)
{
    text.remove(u'\r');
    text.replace(u'\n', QChar::LineSeparator);
    return text;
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

/// The bands of the report in order, made from the rows as a cursor reads them: for each
/// row the footer of the group it closes, the header of the group it opens and the row
/// itself; after the last row the last group's footer and the report's totals. While the
/// pagination pass reads (`collecting`), it also makes the groups and adds up the totals.
class ReportLayout::BandStream {
public:
    // Resumes the cursor after `start.after` (chunked reports) or at `start.row`. `skip_` drops
    // the bands of that row that were already placed on the previous page.
    BandStream(ReportLayout& layout, const Position& start, qint64 limit, bool collecting)
        : layout_(layout),
          cursor_(layout.data_, start.after, start.row, limit),
          nextRow_(start.row),
          openGroup_(start.openGroup),
          skip_(start.skip),
          collecting_(collecting)
    {
    }
    /// The bands of page 1 from the rows the pass kept.
    explicit BandStream(ReportLayout& layout)
        : layout_(layout),
          cursor_(layout.data_, layout.firstPageRows_),
          nextRow_(0),
          openGroup_(-1),
          skip_(0),
          collecting_(false)
    {
    }

    /// Takes the next band; false after the report's totals.
    bool take(Band& band)
    {
        if (head_ == size_ && !fill())
            return false;
        band = sequence_[head_++];
        return true;
    }
    /// The band after the one just taken when it belongs to the same row, or nullptr.
    const Band* following() const { return head_ < size_ ? &sequence_[head_] : nullptr; }
    /// Where the band that take() gives next stands.
    Position position() const
    {
        // While bands of the current row remain, the position is that row, with head_ as the
        // number of its bands to skip. For example, a break before a row's group header gives
        // {row, group before it, 1}, and resuming rereads the row and skips its footer.
        if (head_ < size_)
            return {sequenceRow_, sequenceGroup_, head_};
        return {nextRow_, openGroup_, 0};
    }
    /// The order values of the row before the one the band just taken belongs to (see
    /// Position::after); kept while collecting only.
    const std::vector<QVariant>& orderBeforeRow() const { return orderBefore_; }
    const ReportRow& row() const { return row_; }
    // Numbers from 1 for the "No" column.
    qint64 rowNumber() const { return sequenceRow_ + 1; }
    qint64 rowsRead() const { return nextRow_; }

private:
    // One row gives at most three bands (footer, header, row), and the end gives two (footer,
    // summary), so the array never overflows.
    void push(BandKind kind, int group, double height) { sequence_[size_++] = {kind, group, height}; }

    // Each call reads one row. A row whose bands are all skipped recurses into reading the next
    // one.
    bool fill()
    {
        if (finished_)
            return false;
        head_ = size_ = 0;
        sequenceRow_ = nextRow_;
        sequenceGroup_ = openGroup_;
        ReportLayout& layout = layout_;
        const ReportDefinition& definition = *layout.data_.definition;
        const bool read = cursor_.next(row_);
        if (collecting_ && layout.data_.rowOrder) {
            // At the end of the rows, the last row's values are kept, so orderBeforeRow still
            // names a real row.
            orderBefore_ = std::move(orderOfRow_);
            orderOfRow_ = read ? cursor_.orderValues() : orderBefore_;
        }
        if (read) {
            // Rows are kept only until page 1 is placed, so painting it needs no reread; held
            // reports have their rows in memory already.
            if (collecting_ && layout.pages_.empty() && !layout.data_.heldRows)
                layout.firstPageRows_.push_back(row_);
            // A group opens whenever the key differs from the open group's, so the report's order
            // must keep each key's rows together or the key reappears as a new group.
            const bool newGroup = definition.grouping &&
                                  (openGroup_ < 0 || row_.groupKey != layout.groups_[std::size_t(openGroup_)].key);
            if (newGroup) {
                if (openGroup_ >= 0)
                    push(BandKind::GroupFooter, openGroup_, layout.totalHeight_);
                ++openGroup_;
                // groups_ is filled only while collecting. A resumed stream indexes the same
                // groups, so the pass must have reached them first.
                if (collecting_)
                    layout.groups_.push_back({row_.groupKey, row_.groupLabel, 0,
                                              std::vector<qint64>(definition.columns.size(), 0), {}});
                push(BandKind::GroupHeader, openGroup_, layout.groupHeaderHeight_);
            }
            if (collecting_)
                layout.count(row_, openGroup_ >= 0 ? &layout.groups_[std::size_t(openGroup_)] : nullptr);
            // A row's height is capped so that it plus a group header always fits an empty page
            // body, and paginate can always place it.
            const double longestRow = layout.bodyBottom_ - layout.bodyTop_ - layout.groupHeaderHeight_;
            push(BandKind::Row, openGroup_, std::min(layout.rowHeight(row_, nextRow_ + 1), longestRow));
            ++nextRow_;
        } else {
            finished_ = true;
            if (collecting_)
                layout.countOncePerRecord();
            if (openGroup_ >= 0)
                push(BandKind::GroupFooter, openGroup_, layout.totalHeight_);
            push(BandKind::Summary, -1, layout.totalHeight_ + 2);
        }
        // The skip applies only to the first row after resuming.
        head_ = std::min(skip_, size_);
        skip_ = 0;
        return head_ < size_ || fill();
    }

    ReportLayout& layout_;
    ReportCursor cursor_;
    ReportRow row_;
    qint64 nextRow_;       ///< index of the next row the cursor gives
    int openGroup_;        ///< the group of the last row read, or -1
    int skip_;
    bool collecting_;
    bool finished_ = false;
    std::vector<QVariant> orderOfRow_;   ///< of the last row read
    std::vector<QVariant> orderBefore_;  ///< of the row before it
    std::array<Band, 3> sequence_{};  ///< the bands of the last row read
    int head_ = 0;
    int size_ = 0;
    qint64 sequenceRow_ = 0;
    int sequenceGroup_ = -1;
};

struct ReportLayout::Pass {
    BandStream stream;
    Page page;
    double y = 0;
};

// The rows are counted first because placeColumns sizes the "No" column from that count. bodyTop_
// needs the header height that placeColumns computes. The pass starts collecting from the first
// row.
ReportLayout::ReportLayout(const ReportData& data, const QPageLayout& pageLayout)
    : data_(data),
      pageLayout_(pageLayout),
      body_(ReportFont(data.definition->bodyPoints, false)),
      bold_(ReportFont(data.definition->bodyPoints, true)),
      group_(ReportFont(10, true)),
      clinic_(ReportFont(14, true)),
      title_(ReportFont(12, true)),
      small_(ReportFont(8, false))
{
    const QRectF printable = pageLayout_.paintRectPoints();
    width_ = printable.width();
    bodyLine_ = body_.metrics().lineSpacing();
    groupHeaderHeight_ = group_.metrics().lineSpacing() + 2 * kRowPadding + 4;
    totalHeight_ = bodyLine_ + 2 * kRowPadding + 3;
    expectedRows_ = CountReportRows(data_);
    placeColumns();
    bodyTop_ = headingHeight() + headerRowHeight_ + 2;
    bodyBottom_ = printable.height() - small_.metrics().height() - kGap;
    grandTotals_.assign(data_.definition->columns.size(), 0);
    pass_.reset(new Pass{BandStream(*this, Position{}, 0, true), Page{}, bodyTop_});
}

ReportLayout::~ReportLayout() = default;

// Dates are measured on day 28, which exists in every month, across all twelve months, since month
// names differ in width. Amounts are measured bold because totals print bold. Text has no minimum.
double ReportLayout::minimumWidth(ColumnFormat format)
{
    double widest = 0;
    switch (format) {
    case ColumnFormat::Date:
        for (int month = 1; month <= 12; ++month)
            widest = std::max(widest, body_.width(FormatDate(QDate(2000, month, 28))));
        break;
    case ColumnFormat::Amount: widest = bold_.width(QStringLiteral("9,999,999.99")); break;
    case ColumnFormat::Number: widest = body_.width(QStringLiteral("99999")); break;
    case ColumnFormat::Text: break;
    }
    return widest > 0 ? widest + 2 * kPadding : 0;
}

/// Dates, numbers and amounts get at least the width of their widest value, so they never
/// wrap (a wrapped date would double a row's height and the page count); the other
/// columns share the rest as the definition weighs them.
void ReportLayout::placeColumns()
{
    const ReportDefinition& definition = *data_.definition;
    double x = 0;
    if (definition.numbered) {
        // The widest number is all nines with the digits of the row count, at least two: 12,345
        // rows gives "99999".
        const QString widest(QString::number(std::max<qint64>(expectedRows_, 10)).size(), u'9');
        const double width = std::max(bold_.width(QStringLiteral("No")), body_.width(widest)) + 2 * kPadding;
        columns_.push_back({0, width, ColumnFormat::Number, QStringLiteral("No")});
        x = width;
    }
    const std::size_t count = definition.columns.size();
    std::vector<double> widths(count, 0);
    std::vector<bool> fixed(count, false);
    // Shares out the width left by weight, fixes at its minimum any column that falls short, and
    // repeats with the rest. With 300 points and three columns of weight 1, a date needing 120 is
    // fixed at 120, and the next round gives the others 90 each. The loop ends when a round fixes
    // no new column.
    for (bool changed = true; changed;) {
        changed = false;
        double shares = 0;
        double available = std::max(width_ - x, 0.0);
        for (std::size_t i = 0; i < count; ++i) {
            if (fixed[i])
                available -= widths[i];
            else
                shares += definition.columns[i].width;
        }
        for (std::size_t i = 0; i < count; ++i) {
            if (fixed[i])
                continue;
            widths[i] = std::max(available, 0.0) * definition.columns[i].width / shares;
            const double minimum = minimumWidth(definition.columns[i].format);
            if (widths[i] < minimum) {
                widths[i] = minimum;
                fixed[i] = changed = true;
            }
        }
    }
    for (std::size_t i = 0; i < count; ++i) {
        columns_.push_back({x, widths[i], definition.columns[i].format, definition.columns[i].header});
        x += widths[i];
    }
    int headerLines = 1;
    for (const Column& column : columns_)
        headerLines = std::max(headerLines, bold_.lineCount(column.header, column.width - 2 * kPadding));
    headerRowHeight_ = headerLines * bodyLine_ + 2 * kRowPadding;
}

// Must add up the same line heights that paintHeading steps through, plus the gap.
double ReportLayout::headingHeight() const
{
    double height = clinic_.metrics().height() + title_.metrics().height();
    for (const QString& line : {data_.heading.period, data_.heading.madeBy}) {
        if (!line.isEmpty())
            height += body_.metrics().height();
    }
    return height + kGap;
}

QString ReportLayout::cellText(const ReportRow& row, qint64 number, std::size_t column) const
{
    const bool numbered = data_.definition->numbered;
    if (numbered && column == 0)
        return QString::number(number);
    // columns_ carries the "No" column in front when numbered, so a value index is one less than
    // its column index.
    const std::size_t valueIndex = column - (numbered ? 1 : 0);
    QString text = PrintedCell(row.values[valueIndex], columns_[column].format);
    return text.contains(u'\n') || text.contains(u'\r') ? OneLineBreaks(std::move(text)) : text;
}

// lineCount runs only when the text has a line break or overflows, and only the first value column
// loses the indent, as in paintRow.
double ReportLayout::rowHeight(const ReportRow& row, qint64 number)
{
    const std::size_t firstValueColumn = data_.definition->numbered ? 1 : 0;
    int lines = 1;
    for (std::size_t column = firstValueColumn; column < columns_.size(); ++column) {
        const QString text = cellText(row, number, column);
        double width = columns_[column].width - 2 * kPadding;
        if (column == firstValueColumn)
            width -= row.indent * kIndent;
        if (text.contains(QChar::LineSeparator) || body_.width(text) > width)
            lines = std::max(lines, body_.lineCount(text, width));
    }
    return lines * bodyLine_ + 2 * kRowPadding;
}

// A once-per-record column is added to a group only on the first of consecutive rows with the same
// record key. A null key never matches, so each such row counts. Its grand total is not summed
// here but set by countOncePerRecord. Rows with startsRecord false add no record count.
void ReportLayout::count(const ReportRow& row, Group* group)
{
    const ReportDefinition& definition = *data_.definition;
    const bool sameRecord = group && !row.recordKey.isNull() && row.recordKey == group->lastRecord;
    for (std::size_t column = 0; column < definition.columns.size(); ++column) {
        const ReportColumn& printed = definition.columns[column];
        if (!printed.total)
            continue;
        const qint64 cents = Money::fromDb(row.values[column]).cents();
        if (!printed.totalOncePerRecord)
            grandTotals_[column] += cents;
        if (group && !(printed.totalOncePerRecord && sameRecord))
            group->totals[column] += cents;
    }
    if (group)
        group->lastRecord = row.recordKey;
    if (row.startsRecord) {
        ++recordCount_;
        if (group)
            ++group->rowCount;
    }
}

/// A record's rows may sit in several groups, so its total once per record is read apart.
void ReportLayout::countOncePerRecord()
{
    const ReportDefinition& definition = *data_.definition;
    if (std::none_of(definition.columns.begin(), definition.columns.end(),
                     [](const ReportColumn& column) { return column.total && column.totalOncePerRecord; }))
        return;
    const std::vector<qint64> totals = OncePerRecordTotals(data_);
    for (std::size_t column = 0; column < definition.columns.size(); ++column) {
        if (definition.columns[column].totalOncePerRecord)
            grandTotals_[column] = totals[column];
    }
}

// Reads about `rows` more rows but never stops between the bands of one row. A band that does not
// fit starts a new page unless the page is empty, so an oversized band still lands somewhere. Once
// the stream ends, the last page is stored, the pass is dropped, and later calls return true at
// once.
bool ReportLayout::paginate(qint64 rows)
{
    if (!pass_)
        return true;
    Pass& pass = *pass_;
    const qint64 stopAt = pass.stream.rowsRead() + rows;
    while (pass.stream.rowsRead() < stopAt || pass.stream.following()) {
        const Position position = pass.stream.position();
        Band band;
        if (!pass.stream.take(band)) {
            pages_.push_back(pass.page);
            rowsRead_ = pass.stream.rowsRead();
            pass_.reset();
            return true;
        }
        double needed = band.height;
        // A header is placed only together with the band after it, keeping it off the bottom of a
        // page.
        if (band.kind == BandKind::GroupHeader && pass.stream.following())
            needed += pass.stream.following()->height;  // a group header never ends a page
        if (pass.y + needed > bodyBottom_ && pass.page.bandCount > 0) {
            pages_.push_back(pass.page);
            // A break inside a group gives the new page a "(continued)" group header, and its y
            // starts below that header.
            const bool inGroup = band.kind == BandKind::Row || band.kind == BandKind::GroupFooter;
            pass.page = {position, 0, inGroup ? band.group : -1};
            // The new page resumes after the row before this band's row, so its cursor rereads
            // this band's row.
            pass.page.start.after = pass.stream.orderBeforeRow();
            pass.y = bodyTop_ + (pass.page.continuedGroup >= 0 ? groupHeaderHeight_ : 0);
        }
        ++pass.page.bandCount;
        pass.y += band.height;
    }
    rowsRead_ = pass.stream.rowsRead();
    return false;
}

// Returns false when keepGoing stops it; the pass stays, so a later call resumes where it stopped.
bool ReportLayout::paginateAll(const std::function<bool(qint64 rowsRead)>& keepGoing)
{
    while (!paginate(kRowsBetweenCalls)) {
        if (keepGoing && !keepGoing(rowsRead_))
            return false;
    }
    return true;
}

qint64 ReportLayout::expectedPageCount() const
{
    // The start row of the page being filled counts the rows on the pages already placed.
    const qint64 placedRows = pass_ ? pass_->page.start.row : 0;  // the rows of the pages placed
    if (placedRows <= 0)
        return std::max(pageCount(), 1);
    // Extrapolates pages per row, rounding up: 3 pages placed over 150 rows of 1,000 gives (3000 +
    // 149) / 150 = 20.
    return std::max<qint64>(pageCount(), (expectedRows_ * pageCount() + placedRows - 1) / placedRows);
}

void ReportLayout::paintPage(QPainter& painter, int index)
{
    PainterCanvas canvas(painter);
    paintPages(canvas, index, index, {});
}

// One stream serves the whole range. Each row gives at least one band, so the range's band count,
// plus one for a row resumed mid-way, bounds the rows read. Page 1 alone is painted from the kept
// rows without a query. beforePage returning false stops painting.
bool ReportLayout::paintPages(ReportCanvas& canvas, int first, int last, const std::function<bool(int index)>& beforePage)
{
    const Page& start = pages_.at(std::size_t(first));
    qint64 bands = 0;
    for (int index = first; index <= last; ++index)
        bands += pages_.at(std::size_t(index)).bandCount;
    BandStream stream = first == 0 && last == 0 && !firstPageRows_.empty()
                            ? BandStream(*this)
                            : BandStream(*this, start.start, bands + 1, false);
    for (int index = first; index <= last; ++index) {
        if (beforePage && !beforePage(index))
            return false;
        const Page& page = pages_[std::size_t(index)];
        canvas.beginPage();
        paintHeading(canvas);
        // The header band sits just above bodyTop_, matching the + 2 in its computation.
        paintColumnHeaders(canvas, bodyTop_ - headerRowHeight_ - 2);
        double y = bodyTop_;
        if (page.continuedGroup >= 0)
            y += paintGroupHeader(canvas, y, groups_[std::size_t(page.continuedGroup)], true);
        Band band;
        for (int i = 0; i < page.bandCount && stream.take(band); ++i) {
            paintBand(canvas, y, band, stream.row(), stream.rowNumber());
            y += band.height;
        }
        paintFooter(canvas, index);
    }
    return true;
}

// `row` and `number` matter only for row bands.
void ReportLayout::paintBand(ReportCanvas& canvas, double top, const Band& band, const ReportRow& row, qint64 number)
{
    switch (band.kind) {
    case BandKind::GroupHeader:
        paintGroupHeader(canvas, top, groups_[std::size_t(band.group)], false);
        break;
    case BandKind::Row:
        paintRow(canvas, top, row, number);
        break;
    case BandKind::GroupFooter: {
        const Group& group = groups_[std::size_t(band.group)];
        paintTotals(canvas, top, QStringLiteral("Total ") + ShownLabel(group.label), group.rowCount, group.totals,
                    false);
        break;
    }
    case BandKind::Summary:
        paintTotals(canvas, top, data_.definition->grouping ? QStringLiteral("Grand Total") : QStringLiteral("Total"),
                    recordCount_, grandTotals_, true);
        break;
    }
}

void ReportLayout::paintHeading(ReportCanvas& canvas)
{
    const ReportHeading& heading = data_.heading;
    double y = 0;
    clinic_.draw(canvas, QPointF(0, y + clinic_.metrics().ascent()), heading.clinicName);

    // The print date is right-aligned on the clinic's baseline, so the heading's height is
    // unchanged.
    const QString printed = QStringLiteral("Printed on ") + FormatDate(heading.printedOn);
    small_.draw(canvas, QPointF(width_ - small_.width(printed), y + clinic_.metrics().ascent()), printed);
    y += clinic_.metrics().height();

    title_.draw(canvas, QPointF(0, y + title_.metrics().ascent()), heading.title);
    y += title_.metrics().height();

    for (const QString& line : {heading.period, heading.madeBy}) {
        if (line.isEmpty())
            continue;
        body_.draw(canvas, QPointF(0, y + body_.metrics().ascent()), line);
        y += body_.metrics().height();
    }
}

void ReportLayout::paintColumnHeaders(ReportCanvas& canvas, double top)
{
    canvas.fillRect(QRectF(0, top, width_, headerRowHeight_), kHeaderShade);
    for (const Column& column : columns_) {
        const double textWidth = column.width - 2 * kPadding;
        const double width = bold_.width(column.header);
        // Only a header too wide for its column wraps; the wrapped lines keep the column's
        // alignment.
        if (width > textWidth) {
            bold_.drawWrapped(canvas, QRectF(column.x + kPadding, top + kRowPadding, textWidth, headerRowHeight_),
                              column.header, bodyLine_, AlignmentOf(column.format));
            continue;
        }
        const double x = RightAligned(column.format) ? column.x + column.width - kPadding - width : column.x + kPadding;
        bold_.draw(canvas, QPointF(x, top + kRowPadding + bold_.metrics().ascent()), column.header);
    }
    canvas.drawLine(QPointF(0, top + headerRowHeight_), QPointF(width_, top + headerRowHeight_), 0.5, kRuleColour);
}

double ReportLayout::paintGroupHeader(ReportCanvas& canvas, double top, const Group& group, bool continued)
{
    QString caption = GroupCaption(*data_.definition->grouping, group.label);
    if (continued)
        caption += QStringLiteral(" (continued)");
    group_.draw(canvas, QPointF(kPadding, top + 4 + kRowPadding + group_.metrics().ascent()), caption);
    return groupHeaderHeight_;
}

void ReportLayout::paintRow(ReportCanvas& canvas, double top, const ReportRow& row, qint64 number)
{
    const std::size_t firstValueColumn = data_.definition->numbered ? 1 : 0;
    const double height = bodyBottom_ - bodyTop_;
    const double baseline = top + kRowPadding + body_.metrics().ascent();
    for (std::size_t column = 0; column < columns_.size(); ++column) {
        const Column& box = columns_[column];
        const QString text = cellText(row, number, column);
        if (text.isEmpty())
            continue;
        const double indent = column == firstValueColumn ? row.indent * kIndent : 0;
        const double textWidth = box.width - 2 * kPadding - indent;
        // A value with line breaks is given a width just over the room available, which sends it
        // down the wrapped path.
        const double width = text.contains(QChar::LineSeparator) ? textWidth + 1 : body_.width(text);
        if (width > textWidth) {
            body_.drawWrapped(canvas, QRectF(box.x + kPadding + indent, top + kRowPadding, textWidth, height),
                              text, bodyLine_, AlignmentOf(box.format));
            continue;
        }
        const double x = RightAligned(box.format) ? box.x + box.width - kPadding - width : box.x + kPadding + indent;
        body_.draw(canvas, QPointF(x, baseline), text);
    }
}

void ReportLayout::paintTotals(ReportCanvas& canvas, double top, const QString& caption, int rowCount,
                               const std::vector<qint64>& totals, bool grand)
{
    const ReportDefinition& definition = *data_.definition;
    const std::size_t firstValueColumn = definition.numbered ? 1 : 0;
    const double ruleY = top + 1.5;
    canvas.drawLine(QPointF(0, ruleY), QPointF(width_, ruleY), grand ? 1.0 : 0.5, kRuleColour);

    const double baseline = top + 3 + kRowPadding + bold_.metrics().ascent();
    bold_.draw(canvas, QPointF(kPadding, baseline), QStringLiteral("%1: %2").arg(caption, RecordCount(rowCount)));
    for (std::size_t column = 0; column < definition.columns.size(); ++column) {
        if (!definition.columns[column].total)
            continue;
        // Total columns are found past the "No" column, the same offset cellText uses.
        const Column& box = columns_[column + firstValueColumn];
        const QString text = Money::fromCents(totals[column]).formatted();
        bold_.draw(canvas, QPointF(box.x + box.width - kPadding - bold_.width(text), baseline), text);
    }
}

void ReportLayout::paintFooter(ReportCanvas& canvas, int index)
{
    const double top = bodyBottom_ + kGap / 2;
    canvas.drawLine(QPointF(0, top), QPointF(width_, top), 0.5, kRuleColour);
    const double baseline = top + 2 + small_.metrics().ascent();
    small_.draw(canvas, QPointF(0, baseline), data_.heading.title);
    // Until pagination is complete, the total is unknown and printed as "...".
    const QString pageText = complete() ? QStringLiteral("Page %1 of %2").arg(index + 1).arg(pageCount())
                                        : QStringLiteral("Page %1 of ...").arg(index + 1);
    small_.draw(canvas, QPointF(width_ - small_.width(pageText), baseline), pageText);
}

}  // namespace tovra
