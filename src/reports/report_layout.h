#pragma once

#include "reports/report_data.h"
#include "reports/report_text.h"

#include <QPageLayout>
#include <functional>
#include <memory>
#include <vector>

class QPainter;

namespace tovra {

class ReportCanvas;

/// A report laid out on pages, streaming: the rows are read once to measure them and find
/// the page breaks and the group totals (the pagination pass), and again, a page at a time,
/// to paint them, so memory stays flat however many rows there are. The pass can run all at
/// once or in slices (the viewer shows page 1 while it goes on). A page that the pass has
/// placed can be painted on its own, in any order, on any device. Units are points (1/72
/// inch) with the origin at the top left of the page's printable area.
class ReportLayout {
public:
    /// `data` must outlive the layout.
    ReportLayout(const ReportData& data, const QPageLayout& pageLayout);
    ~ReportLayout();
    ReportLayout(const ReportLayout&) = delete;
    ReportLayout& operator=(const ReportLayout&) = delete;

    const ReportData& data() const { return data_; }
    const QPageLayout& pageLayout() const { return pageLayout_; }

    /// Goes on with the pagination pass for `rows` more rows at most; true once it is done.
    bool paginate(qint64 rows);
    /// Runs the pagination pass to its end, calling `keepGoing` with the rows read so far
    /// every few hundred rows; false when it said to stop (the layout stays incomplete).
    bool paginateAll(const std::function<bool(qint64 rowsRead)>& keepGoing = {});
    bool complete() const { return !pass_; }
    /// Pages placed so far; all of them once complete().
    int pageCount() const { return static_cast<int>(pages_.size()); }
    /// The number of pages once complete(); before, an estimate from the pages placed so far.
    qint64 expectedPageCount() const;
    /// Rows the pagination pass has read.
    qint64 rowsRead() const { return rowsRead_; }
    /// The rows the report prints, counted before the pass (for progress and questions).
    qint64 expectedRows() const { return expectedRows_; }

    /// Paints page `index` (below pageCount()), reading its rows again; the painter's unit
    /// must be one point. Before the pass is done, the footer reads "Page n of ...".
    void paintPage(QPainter& painter, int index);
    /// Draws the pages `first` to `last` in order, reading the rows once, each on a page the
    /// canvas begins. `beforePage` is called with each page's index before it is drawn (to
    /// show progress); when it returns false, drawing stops and this returns false.
    bool paintPages(ReportCanvas& canvas, int first, int last, const std::function<bool(int index)>& beforePage);

private:
    enum class BandKind : quint8 { GroupHeader, Row, GroupFooter, Summary };
    struct Band {
        BandKind kind;
        int group;  ///< for GroupHeader and GroupFooter
        double height;
    };
    /// Where a page starts in the sequence of bands: the row whose bands it starts with, the
    /// group open before that row, and how many of that row's bands the page before took.
    struct Position {
        qint64 row = 0;
        int openGroup = -1;
        int skip = 0;
        /// For a report read by key, the order values of the row before `row`: the page is
        /// read again after that row, so rows other PCs add or remove before it meanwhile do
        /// not shift it.
        std::vector<QVariant> after{};
    };
    struct Page {
        Position start;
        int bandCount = 0;
        int continuedGroup = -1;  ///< group whose header is repeated at the top, or -1
    };
    struct Group {
        QVariant key;
        QString label;
        int rowCount = 0;  ///< records, not lines
        std::vector<qint64> totals;
        QVariant lastRecord;  ///< the record of the group's last row, for totals once per record
    };
    struct Column {
        double x;
        double width;
        ColumnFormat format;
        QString header;
    };
    class BandStream;
    struct Pass;

    void placeColumns();
    double minimumWidth(ColumnFormat format);
    double rowHeight(const ReportRow& row, qint64 number);
    double headingHeight() const;
    QString cellText(const ReportRow& row, qint64 number, std::size_t column) const;
    void count(const ReportRow& row, Group* group);
    void countOncePerRecord();

    void paintBand(ReportCanvas& canvas, double top, const Band& band, const ReportRow& row, qint64 number);
    void paintHeading(ReportCanvas& canvas);
    void paintColumnHeaders(ReportCanvas& canvas, double top);
    void paintFooter(ReportCanvas& canvas, int index);
    double paintGroupHeader(ReportCanvas& canvas, double top, const Group& group, bool continued);
    void paintRow(ReportCanvas& canvas, double top, const ReportRow& row, qint64 number);
    void paintTotals(ReportCanvas& canvas, double top, const QString& caption, int rowCount,
                     const std::vector<qint64>& totals, bool grand);

    const ReportData& data_;
    QPageLayout pageLayout_;
    double width_ = 0;
    double bodyTop_ = 0;
    double bodyBottom_ = 0;

    ReportText body_, bold_, group_, clinic_, title_, small_;
    double bodyLine_ = 0;  ///< line spacing of the body font
    double headerRowHeight_ = 0;
    double groupHeaderHeight_ = 0;
    double totalHeight_ = 0;

    std::vector<Column> columns_;  ///< the "No" column first when the report is numbered
    std::vector<Group> groups_;
    std::vector<qint64> grandTotals_;
    int recordCount_ = 0;
    qint64 expectedRows_ = 0;
    qint64 rowsRead_ = 0;
    std::vector<Page> pages_;
    /// The rows the pass read until it had placed page 1: page 1, the one shown at once, is
    /// painted from them without reading (and on the server, sorting) the rows again.
    std::vector<ReportRow> firstPageRows_;
    std::unique_ptr<Pass> pass_;  ///< the pagination pass while it runs
};

}  // namespace tovra
