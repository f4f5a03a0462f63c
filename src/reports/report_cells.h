#pragma once

#include "reports/report_definition.h"

#include <QString>
#include <QVariant>

namespace tovra {

/// A stored value as a report prints it: amounts "###,###,##0.00", dates "MMM dd, yyyy".
/// A missing value prints as nothing.
QString PrintedCell(const QVariant& value, ColumnFormat format);

/// The same value for a CSV file: as printed, except amounts as plain "0.00" numbers.
QString ExportedCell(const QVariant& value, ColumnFormat format);

}  // namespace tovra
