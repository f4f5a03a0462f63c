#pragma once

#include "patients/import/sheet.h"

namespace tovra {

/// The rows of the sheet named `sheetName` (letter case aside) of an Excel 97-2003 workbook,
/// from its first row to its last used one. Throws SheetError when the file cannot be read
/// as such a workbook, is protected by a password or has no sheet of that name.
SheetRows ReadXlsSheet(const QString& path, const QString& sheetName);

}  // namespace tovra
