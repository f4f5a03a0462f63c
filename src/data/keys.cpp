/*
 * Allocates the next key and the next document number from the current connection's largest stored
 * value, so both calls belong inside the saving write transaction.
 */
#include "data/keys.h"

#include "data/codes.h"
#include "data/db_connection.h"
#include "data/largest_number.h"
#include "data/sql_text.h"

namespace tovra {

qint64 NextId(const QString& table, const QString& column)
{
    const QVariant max = DbConnection::scalar(QStringLiteral("select max(%1) from %2")
                                                  .arg(CheckedSqlName(column), CheckedSqlName(table)));
    return max.isNull() ? 1 : max.toLongLong() + 1;
}

QString FormatDocumentNumber(qint64 number)
{
    return QString::number(number).rightJustified(5, u'0');
}

QString NextDocumentNumber(const QString& table, const QString& column, int mode,
                           const QString& prefix)
{
    if (mode != kAutomaticNumbering && mode != kPrefixedNumbering)
        return QString();
    const QString numberPrefix = mode == kPrefixedNumbering ? prefix : QString();
    // Automatic mode uses an empty prefix. For example, prefix "INV" with largest "41" gives "42",
    // padded to "INV00042"; the padding never shortens a longer number.
    return numberPrefix +
           IncrementDecimal(LargestNumberAfterPrefix(table, column, numberPrefix)).rightJustified(5, u'0');
}

}  // namespace tovra
