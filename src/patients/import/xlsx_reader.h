#pragma once

#include "patients/import/sheet.h"

namespace tovra {

/// The rows of the sheet named `sheetName` (letter case aside) of an Excel 2007+ workbook
/// (.xlsx): the rows the sheet stores, each with its cells up to its last stored one.
/// Throws SheetError when the file is not such a workbook, is damaged or has no sheet of
/// that name.
SheetRows ReadXlsxSheet(const QString& path, const QString& sheetName);

}  // namespace tovra
