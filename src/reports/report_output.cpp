/*
 * Writes a laid-out report to a PDF file or a printer, or its rows to a CSV file. PDF and printing
 * first run the layout's pagination pass to its end and then paint the chosen pages. ProgressShare
 * splits one progress range between those two steps. Files go through QSaveFile, so a cancelled
 * export returns before commit and leaves the target file as it was. Failures to open, commit or
 * paint are thrown as DbError.
 */
#include "reports/report_output.h"

#include "data/db_error.h"
#include "reports/pdf/pdf_canvas.h"
#include "reports/report_canvas.h"
#include "reports/report_cells.h"
#include "reports/report_layout.h"

#include <QDir>
#include <QLocale>
#include <QPainter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>


namespace tovra {
namespace {

// Margin on every side of the page, in points.
constexpr double kMarginPoints = 36;
// CSV export calls the progress callback once per this many rows.
constexpr qint64 kRowsBetweenCalls = 256;

QString NativePath(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

void OpenForWriting(QSaveFile& file)
{
    if (!file.open(QIODevice::WriteOnly))
        throw DbError(QStringLiteral("The file %1 cannot be written: %2").arg(NativePath(file.fileName()), file.errorString()));
}

void Commit(QSaveFile& file)
{
    if (!file.commit())
        throw DbError(QStringLiteral("The file %1 cannot be written: %2").arg(NativePath(file.fileName()), file.errorString()));
}

/// A spreadsheet runs a cell that starts with = + - @ (or a tab or carriage return) as a
/// formula; such a cell gets a leading apostrophe. Plain numbers such as -12.50 stay as
/// they are.
QString NeutralisedCell(QString text)
{
    // Matches an optional minus, digits and an optional decimal part: "-12.50" stays as it is,
    // while "+3" or "-1e5" gets the apostrophe.
    static const QRegularExpression plainNumber(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front()) && !plainNumber.match(text).hasMatch())
        text.prepend(u'\'');
    return text;
}

QString CsvCell(const QString& text)
{
    QString cell = NeutralisedCell(text);
    // A cell with a quote, comma, CR or LF is quoted and its quotes doubled: a"b becomes "a""b".
    static const QRegularExpression needsQuotes(QStringLiteral("[\",\r\n]"));
    if (cell.contains(needsQuotes))
        cell = u'"' + cell.replace(u'"', QStringLiteral("\"\"")) + u'"';
    return cell;
}

QByteArray CsvLine(const QStringList& cells)
{
    QStringList line;
    for (const QString& cell : cells)
        line << CsvCell(cell);
    // Each line ends in CRLF and is encoded as UTF-8.
    return (line.join(u',') + QStringLiteral("\r\n")).toUtf8();
}

/// How a print or export that lays the report out and then paints it shares its progress:
/// the layout's pass takes the first quarter when it is still to run, the pages the rest.
class ProgressShare {
public:
    // expectedRows_ is at least 1 so the division below cannot be by zero. When the pass has
    // already finished, the layout share is 0 and the pages get the whole range.
    ProgressShare(const ReportLayout& layout, const ReportProgress& progress)
        : progress_(progress),
          expectedRows_(std::max<qint64>(layout.expectedRows(), 1)),
          layoutShare_(layout.complete() ? 0 : 250)
    {
    }

    bool rowsLaidOut(qint64 rows) const
    {
        // Rows are clamped to the expected count: with 1000 expected and 400 read, this reports
        // 400 * 250 / 1000 = 100 permille.
        return report(static_cast<int>(std::min<qint64>(rows, expectedRows_) * layoutShare_ / expectedRows_));
    }
    bool pagePainted(int done, int pages) const
    {
        // With a 250 layout share, 4 pages and 2 done, this reports 250 + 750 * 2 / 4 = 625.
        return report(layoutShare_ + static_cast<int>(qint64(1000 - layoutShare_) * done / std::max(pages, 1)));
    }

private:
    // Capped at 999. With no callback set, the work always goes on.
    bool report(int permille) const { return !progress_ || progress_(std::min(permille, 999)); }

    const ReportProgress& progress_;
    qint64 expectedRows_;
    int layoutShare_;
};

bool FinishLayout(ReportLayout& layout, const ProgressShare& share)
{
    return layout.paginateAll([&](qint64 rows) { return share.rowsLaidOut(rows); });
}

/// Draws the pages `first` to `last` (from 0) on the canvas; false when cancelled.
bool DrawReport(ReportLayout& layout, ReportCanvas& canvas, int first, int last, const ProgressShare& share)
{
    // `page - first` counts the pages done within the range, so progress starts from 0 whatever
    // `first` is.
    return layout.paintPages(canvas, first, last,
                             [&](int page) { return share.pagePainted(page - first, last - first + 1); });
}

/// Prints the pages `first` to `last` (from 0) on a printer whose page layout the layout
/// was made for; false when cancelled. Throws DbError when the printer cannot be painted on.
bool PaintReport(ReportLayout& layout, QPrinter& printer, int first, int last, const ProgressShare& share)
{
    QPainter painter;
    if (!painter.begin(&printer))
        throw DbError(QStringLiteral("The report cannot be printed on this device."));
    // Scales the painter so one unit is one point, as paintPage requires: at 600 dpi the scale is
    // about 8.33.
    const double scale = printer.logicalDpiX() / 72.0;
    painter.scale(scale, scale);
    bool painted = false;
    {
        PainterCanvas canvas(painter, &printer);
        painted = DrawReport(layout, canvas, first, last, share);
    }
    // A cancelled print aborts the printer job instead of finishing it.
    if (!painted)
        printer.abort();
    painter.end();
    return painted;
}

}  // namespace

QPageLayout ReportPageLayout(const ReportDefinition& definition, QPageSize::PageSizeId paper)
{
    return QPageLayout(QPageSize(paper), definition.orientation,
                       QMarginsF(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints), QPageLayout::Point);
}

QPageLayout DefaultReportPageLayout(const ReportDefinition& definition)
{
    // The US customary measurement system gets Letter paper; every other locale gets A4.
    const bool inches = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return ReportPageLayout(definition, inches ? QPageSize::Letter : QPageSize::A4);
}

int WriteReportPdf(const ReportData& data, const QPageLayout& pageLayout, const QString& path,
                   const ReportProgress& progress)
{
    ReportLayout layout(data, pageLayout);
    return WriteReportPdf(layout, path, progress);
}

int WriteReportPdf(ReportLayout& layout, const QString& path, const ReportProgress& progress)
{
    const ProgressShare share(layout, progress);
    if (!FinishLayout(layout, share))
        return 0;
    QSaveFile file(path);
    OpenForWriting(file);
    // The report heading's title is passed to the PDF canvas.
    PdfCanvas pdf(file, layout.pageLayout(), layout.data().heading.title);
    if (!DrawReport(layout, pdf, 0, layout.pageCount() - 1, share))
        return 0;  // the file is left unwritten: QSaveFile drops what it holds
    pdf.finish();
    Commit(file);
    return layout.pageCount();
}

bool PrintReport(ReportLayout& layout, QPrinter& printer, const ReportProgress& progress)
{
    // A layout paginated for a different page cannot be painted on this printer. A fresh layout is
    // made for the printer's page, and the one passed in is left as it was.
    if (!(printer.pageLayout() == layout.pageLayout())) {
        ReportLayout onPrinterPage(layout.data(), printer.pageLayout());
        return PrintReport(onPrinterPage, printer, progress);
    }
    const ProgressShare share(layout, progress);
    if (!FinishLayout(layout, share))
        return false;
    int first = 0;
    int last = layout.pageCount() - 1;
    // Printer page numbers start at 1. Both ends are clamped into the pages that exist: with 10
    // pages and a range of 12 to 15, first = min(11, 9) = 9 and last = clamp(14, 9, 9) = 9, so
    // only the last page prints.
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::min(printer.fromPage() - 1, last);
        last = std::clamp(printer.toPage() - 1, first, last);
    }
    return PaintReport(layout, printer, first, last, share);
}

bool PrintReport(const ReportData& data, QPrinter& printer, const ReportProgress& progress)
{
    ReportLayout layout(data, printer.pageLayout());
    return PrintReport(layout, printer, progress);
}

std::optional<qint64> WriteReportCsv(const ReportData& data, const QString& path, const ReportProgress& progress)
{
    const ReportDefinition& definition = *data.definition;
    // Rows are counted only when there is a callback to report to. The count is at least 1 so the
    // division below is safe.
    const qint64 expected = progress ? std::max<qint64>(CountReportRows(data), 1) : 1;
    QSaveFile file(path);
    OpenForWriting(file);

    QStringList header;
    // A grouped report gets the grouping caption as its first column, matching the group label
    // written first on each row.
    if (definition.grouping)
        header << definition.grouping->caption;
    for (const ReportColumn& column : definition.columns)
        header << column.header;
    file.write(CsvLine(header));

    ReportCursor cursor(data);
    ReportRow row;
    QStringList cells;
    qint64 written = 0;
    for (; cursor.next(row); ++written) {
        // Progress is checked at rows 0, 256, 512 and so on. Returning here skips the commit.
        if (progress && written % kRowsBetweenCalls == 0 &&
            !progress(static_cast<int>(std::min<qint64>(written * 1000 / expected, 999))))
            return std::nullopt;  // QSaveFile drops what it holds
        cells.clear();
        if (definition.grouping)
            cells << row.groupLabel;
        for (std::size_t i = 0; i < definition.columns.size(); ++i)
            cells << ExportedCell(row.values[i], definition.columns[i].format);
        file.write(CsvLine(cells));
    }
    Commit(file);
    // The count excludes the header line.
    return written;
}

}  // namespace tovra
