#pragma once

#include "reports/report_data.h"
#include "support/rows.h"

#include <QString>
#include <QStringList>

namespace tovra::test {

/// The text of a PDF file as `pdftotext -layout` gives it; pages are separated by '\f'.
QString PdfText(const QString& pdfPath);

/// The printed lines of a report's text, each as its cells (the texts two or more blanks
/// apart), blank lines and page breaks left out.
QList<QStringList> PrintedRows(const QString& text);

/// Renders report `number` of the open database to a temporary PDF and returns its text.
QString RenderReportText(int number, const ReportParameters& parameters = {});
/// The same for rows already read (for test definitions).
QString RenderText(const ReportData& data);

/// The rows of a report as CSV text.
QString ReportCsv(const ReportData& data);

/// Texts of one column of the rows, in order.
QStringList ColumnTexts(const ReportData& data, std::size_t column);

}  // namespace tovra::test
