#include "reports/report_output.h"

#include "data/db_error.h"
#include "reports/report_cells.h"
#include "reports/report_layout.h"

#include <QDir>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QRegularExpression>
#include <QSaveFile>
#include <algorithm>


namespace tovra {
namespace {

constexpr double kMarginPoints = 36;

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
    static const QRegularExpression plainNumber(QStringLiteral("^-?[0-9]+(\\.[0-9]+)?$"));
    if (!text.isEmpty() && QStringView(u"=+-@\t\r").contains(text.front()) && !plainNumber.match(text).hasMatch())
        text.prepend(u'\'');
    return text;
}

QString CsvCell(const QString& text)
{
    QString cell = NeutralisedCell(text);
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
    return (line.join(u',') + QStringLiteral("\r\n")).toUtf8();
}

}  // namespace

QPageLayout ReportPageLayout(const ReportDefinition& definition, QPageSize::PageSizeId paper)
{
    return QPageLayout(QPageSize(paper), definition.orientation,
                       QMarginsF(kMarginPoints, kMarginPoints, kMarginPoints, kMarginPoints), QPageLayout::Point);
}

QPageLayout DefaultReportPageLayout(const ReportDefinition& definition)
{
    const bool inches = QLocale::system().measurementSystem() == QLocale::ImperialUSSystem;
    return ReportPageLayout(definition, inches ? QPageSize::Letter : QPageSize::A4);
}

void PaintReport(const ReportLayout& layout, QPagedPaintDevice& device, int first, int last)
{
    QPainter painter;
    if (!painter.begin(&device))
        throw DbError(QStringLiteral("The report cannot be printed on this device."));
    const double scale = device.logicalDpiX() / 72.0;
    for (int page = first; page <= last; ++page) {
        if (page > first && !device.newPage())
            throw DbError(QStringLiteral("The report cannot be printed on this device."));
        painter.save();
        painter.scale(scale, scale);
        layout.paintPage(painter, page);
        painter.restore();
    }
    painter.end();
}

int WriteReportPdf(const ReportData& data, const QPageLayout& pageLayout, const QString& path)
{
    QSaveFile file(path);
    OpenForWriting(file);
    const ReportLayout layout(data, pageLayout);
    {
        QPdfWriter writer(&file);
        writer.setPageLayout(pageLayout);
        writer.setTitle(data.heading.title);
        writer.setCreator(QStringLiteral("Tovra"));
        PaintReport(layout, writer, 0, layout.pageCount() - 1);
    }
    Commit(file);
    return layout.pageCount();
}

void PrintReport(const ReportData& data, QPrinter& printer)
{
    const ReportLayout layout(data, printer.pageLayout());
    int first = 0;
    int last = layout.pageCount() - 1;
    if (printer.printRange() == QPrinter::PageRange && printer.fromPage() > 0) {
        first = std::min(printer.fromPage() - 1, last);
        last = std::clamp(printer.toPage() - 1, first, last);
    }
    PaintReport(layout, printer, first, last);
}

void WriteReportCsv(const ReportData& data, const QString& path)
{
    const ReportDefinition& definition = *data.definition;
    QSaveFile file(path);
    OpenForWriting(file);

    QStringList header;
    if (definition.grouping)
        header << definition.grouping->caption;
    for (const ReportColumn& column : definition.columns)
        header << column.header;
    file.write(CsvLine(header));

    for (const ReportRow& row : data.rows) {
        QStringList cells;
        if (definition.grouping)
            cells << row.groupLabel;
        for (std::size_t i = 0; i < definition.columns.size(); ++i)
            cells << ExportedCell(row.values[i], definition.columns[i].format);
        file.write(CsvLine(cells));
    }
    Commit(file);
}

}  // namespace tovra
