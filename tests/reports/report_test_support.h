#pragma once

#include "reports/report_data.h"

#include <QString>
#include <QStringList>

namespace tovra::test {

/// The text of a PDF file as `pdftotext -layout` gives it; pages are separated by '\f'.
QString PdfText(const QString& pdfPath);

/// Renders report `number` of the open database to a temporary PDF and returns its text.
QString RenderReportText(int number, const ReportParameters& parameters = {});
/// The same for rows already read (for test definitions).
QString RenderText(const ReportData& data);

/// The rows of a report as CSV text.
QString ReportCsv(const ReportData& data);

/// Texts of one column of the rows, in order.
QStringList ColumnTexts(const ReportData& data, std::size_t column);

// Rows for the reference lists, written straight into the database.
void SetClinicName(const QString& name);
void AddSpeciality(qint64 id, const QString& name);
void AddTreatment(qint64 id, const QString& name, qint64 priceCents, qint64 specialityId,
                  const QString& created = QStringLiteral("2024-03-05"));
void AddDisease(qint64 id, const QString& name, const QString& created);
void AddInsurance(qint64 id, const QString& name, qint64 countryId, const QString& notes = QString());
void AddInsurancePrice(qint64 treatmentId, qint64 insuranceId, qint64 priceCents);
void AddEmployee(qint64 id, const QString& first, const QString& last, int designation, qint64 specialityId,
                 int boardPlace);
void AddExpenseCategory(qint64 id, const QString& name, qint64 parentId, int status = 1);

}  // namespace tovra::test
