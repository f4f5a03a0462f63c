#pragma once

// Document numbers are counted with exact decimal text, so a hand-typed number of any
// length can neither overflow the count nor be passed over.

#include <QString>

namespace tovra {

/// The largest number among the values of table.column that are `prefix` followed by
/// digits only, as decimal text without leading zeros; "0" when there is none. Numbers of
/// any length compare exactly. It seeks the `(length(column), column)` index a few times
/// instead of reading the table. Throws DbError.
QString LargestNumberAfterPrefix(const QString& table, const QString& column, const QString& prefix);

/// The decimal text (digits only) plus one: "41" gives "42", "999" gives "1000".
QString IncrementDecimal(const QString& digits);

}  // namespace tovra
