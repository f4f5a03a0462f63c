#pragma once

#include "reports/report_request.h"

#include <QString>

namespace tovra {

/// Opens report `number` on the rows the selection formula picks (empty: all rows) for a
/// user holding the reports right; anyone else gets "You are not authorised to print the
/// reports". The reference-data screens print through this.
void PrintReport(int number, const QString& selection = QString());
/// The same for a whole request, with its formula values.
void PrintReport(const ReportRequest& request);

}  // namespace tovra
