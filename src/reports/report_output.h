#pragma once

#include "reports/report_data.h"

#include <QPageLayout>
#include <functional>
#include <optional>

class QPrinter;

namespace tovra {

class ReportLayout;

/// Told how far a long print or export has gone, in thousandths of the whole; returns
/// false to cancel it.
using ReportProgress = std::function<bool(int permille)>;

/// The page a report starts on: A4, or Letter where the desktop measures in inches, turned
/// as the report wants it, with margins of half an inch.
QPageLayout DefaultReportPageLayout(const ReportDefinition& definition);
/// The same page on paper of the given size.
QPageLayout ReportPageLayout(const ReportDefinition& definition, QPageSize::PageSizeId paper);

/// Writes the report as a PDF file; the file appears whole or not at all (a cancelled or
/// failed export leaves none, and an older file of that name as it was). Returns the
/// number of pages, 0 when cancelled. Throws DbError.
int WriteReportPdf(const ReportData& data, const QPageLayout& pageLayout, const QString& path,
                   const ReportProgress& progress = {});
/// The same for a report laid out already (on the layout's page), finishing its layout.
int WriteReportPdf(ReportLayout& layout, const QString& path, const ReportProgress& progress = {});

/// Prints the report on the printer as it was set up (paper, page range), with `layout`
/// when it was made for the printer's page. Returns false when cancelled: no more pages
/// are sent. Throws DbError.
bool PrintReport(ReportLayout& layout, QPrinter& printer, const ReportProgress& progress = {});
bool PrintReport(const ReportData& data, QPrinter& printer, const ReportProgress& progress = {});

/// Writes the report's rows as a CSV file (UTF-8, a header line, the group as first column
/// of a grouped report), whole or not at all. Cells that a spreadsheet would run as a
/// formula are neutralised. Returns the rows written, nothing when cancelled. Throws DbError.
std::optional<qint64> WriteReportCsv(const ReportData& data, const QString& path, const ReportProgress& progress = {});

}  // namespace tovra
