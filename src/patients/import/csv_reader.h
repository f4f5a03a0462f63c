#pragma once

#include "patients/import/sheet.h"

#include <QByteArray>

namespace tovra {

/// The records of CSV text as RFC 4180 writes them, in UTF-8 (a byte-order mark is
/// allowed): fields end at commas, records at line ends (CRLF, LF or CR); a field in double
/// quotes may hold commas, line ends and doubled quotes. A quote inside an unquoted field
/// is kept as text. Every record is returned, an empty line as one empty cell; a record's
/// number counts records, so it is the row a spreadsheet shows for it.
/// Throws SheetError naming the row for text that is not UTF-8, a quoted field that is never
/// closed, or text after a closing quote.
SheetRows ParseCsv(const QByteArray& bytes);

}  // namespace tovra
