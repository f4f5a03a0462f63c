#pragma once

#include "reports/report_data.h"

#include <QPageLayout>

class QPagedPaintDevice;
class QPrinter;

namespace tovra {

class ReportLayout;

/// The page a report starts on: A4, or Letter where the desktop measures in inches, turned
/// as the report wants it, with margins of half an inch.
QPageLayout DefaultReportPageLayout(const ReportDefinition& definition);
/// The same page on paper of the given size.
QPageLayout ReportPageLayout(const ReportDefinition& definition, QPageSize::PageSizeId paper);

/// Paints the pages `first` to `last` (from 0) onto a printer or PDF writer whose page
/// layout the layout was made for. Throws DbError when the device cannot be painted on.
void PaintReport(const ReportLayout& layout, QPagedPaintDevice& device, int first, int last);

/// Writes the report as a PDF file; the file appears whole or not at all. Returns the number
/// of pages. Throws DbError.
int WriteReportPdf(const ReportData& data, const QPageLayout& pageLayout, const QString& path);

/// Prints the report on the printer as it was set up (paper, page range). Throws DbError.
void PrintReport(const ReportData& data, QPrinter& printer);

/// Writes the report's rows as a CSV file (UTF-8, a header line, the group as first column
/// of a grouped report). Cells that a spreadsheet would run as a formula are neutralised.
/// Throws DbError.
void WriteReportCsv(const ReportData& data, const QString& path);

}  // namespace tovra
