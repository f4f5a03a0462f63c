#pragma once

#include "reports/report_data.h"

#include <QFont>
#include <QPageLayout>
#include <vector>

class QPainter;

namespace tovra {

/// A report laid out on pages. The constructor is the measuring pass: it gives every row
/// its height and every page its rows, so each page knows "Page n of m" and any page can
/// be painted on its own, in any order, on any device. Units are points (1/72 inch) with
/// the origin at the top left of the page's printable area.
class ReportLayout {
public:
    /// `data` must outlive the layout.
    ReportLayout(const ReportData& data, const QPageLayout& pageLayout);

    int pageCount() const { return static_cast<int>(pages_.size()); }
    const QPageLayout& pageLayout() const { return pageLayout_; }

    /// Paints page `index` (from 0); the painter's unit must be one point.
    void paintPage(QPainter& painter, int index) const;

private:
    enum class BandKind : quint8 { GroupHeader, Row, GroupFooter, Summary };
    struct Band {
        BandKind kind;
        int index;  ///< row for Row, group for GroupHeader and GroupFooter
        double height;
    };
    struct Page {
        std::size_t firstBand;
        std::size_t endBand;
        int continuedGroup;  ///< group whose header is repeated at the top, or -1
    };
    struct Group {
        QString label;
        int rowCount = 0;  ///< records, not lines
        std::vector<qint64> totals;
    };
    struct Column {
        double x;
        double width;
        ColumnFormat format;
        QString header;
    };

    void placeColumns();
    void buildBands();
    void paginate();
    double rowHeight(int rowIndex) const;
    double headingHeight() const;

    void paintHeading(QPainter& painter) const;
    void paintColumnHeaders(QPainter& painter, double top) const;
    void paintFooter(QPainter& painter, int index) const;
    double paintGroupHeader(QPainter& painter, double top, const Group& group, bool continued) const;
    void paintRow(QPainter& painter, double top, int rowIndex) const;
    void paintTotals(QPainter& painter, double top, const QString& caption, int rowCount,
                     const std::vector<qint64>& totals, bool grand) const;
    QString cellText(int rowIndex, std::size_t column) const;

    const ReportData& data_;
    QPageLayout pageLayout_;
    double width_ = 0;
    double bodyTop_ = 0;
    double bodyBottom_ = 0;

    QFont body_, bold_, group_, clinic_, title_, small_;
    double bodyLine_ = 0;  ///< line spacing of the body font
    double headerRowHeight_ = 0;

    std::vector<Column> columns_;  ///< the "No" column first when the report is numbered
    std::vector<Group> groups_;
    std::vector<qint64> grandTotals_;
    int recordCount_ = 0;
    std::vector<Band> bands_;
    std::vector<Page> pages_;
};

}  // namespace tovra
