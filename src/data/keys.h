#pragma once

#include <QString>

namespace tovra {

/// Largest key of table.column plus one (1 for an empty table). Call it inside the saving
/// transaction so the key cannot be taken twice. Throws DbError.
qint64 NextId(const QString& table, const QString& column);

/// The next patient file number or invoice number for a numbering mode (data/codes.h):
/// automatic gives "0000#" digits, prefixed the prefix followed by "0000#" digits, manual
/// (typed by hand) and any other mode empty text. Counts from the largest number among the
/// stored values of the mode's form, so other forms (an earlier mode, hand-typed texts) are
/// ignored and numbering goes on past five digits. Call it inside the saving transaction. Throws DbError.
QString NextDocumentNumber(const QString& table, const QString& column, int mode,
                           const QString& prefix);

/// "0000#": at least five digits, zero-padded.
QString FormatDocumentNumber(qint64 number);

}  // namespace tovra
