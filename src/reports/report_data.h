#pragma once

#include "reports/report_definition.h"

#include <QDate>
#include <QString>
#include <vector>

namespace tovra {

/// What a request asks of a report: the selection formula and the formula text values
/// ('Mar 01, 2024', 'All') of the report parameters.
struct ReportParameters {
    QString selection{};
    QString dateFromText{};
    QString dateToText{};
    QString madeByText{};
};

/// The lines above a report's rows.
struct ReportHeading {
    QString clinicName;
    QString title;
    QString period;  ///< "From Mar 01, 2024 to Mar 31, 2024"; empty when not printed
    QString madeBy;  ///< "Made by: All"; empty when not printed
    QDate printedOn;
};

/// A report read from the database, ready to be laid out, printed or exported.
struct ReportData {
    const ReportDefinition* definition = nullptr;
    ReportHeading heading;
    std::vector<ReportRow> rows;
};

/// Reads report `number` of the catalogue from DbConnection with the clinic's name from
/// `setup`. Throws FormulaError for a bad selection or formula value, DbError otherwise
/// (a number outside the catalogue, a report not built yet, a failing query).
ReportData LoadReport(int number, const ReportParameters& parameters);

/// The rows of a definition with the selection formula applied. Throws like LoadReport.
std::vector<ReportRow> ReadReportRows(const ReportDefinition& definition, const QString& selection);

}  // namespace tovra
