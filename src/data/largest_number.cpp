#include "data/largest_number.h"

#include "data/db_connection.h"
#include "data/dialect.h"
#include "data/sql_text.h"

#include <algorithm>

namespace tovra {
namespace {

bool IsDigits(QStringView text)
{
    return !text.isEmpty() && std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

QString WithoutLeadingZeros(QStringView digits)
{
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    return digits.mid(first).toString();
}

/// Compares decimal texts without leading zeros.
bool IsLarger(const QString& number, const QString& than)
{
    return number.size() != than.size() ? number.size() > than.size() : number > than;
}

}  // namespace

QString LargestNumberAfterPrefix(const QString& table, const QString& column, const QString& prefix)
{
    const QString name = CheckedSqlName(column);
    const QString from = CheckedSqlName(table);
    const auto sql = [&](const char* text) { return QString::fromLatin1(text).arg(name, from); };
    // Every query seeks the (length(column), column) index. The values of the form lie
    // between the prefix followed by "0" and the prefix followed by ":", which follows "9".
    const QString longest = sql("select length(%1) from %2 where length(%1) > 0 order by length(%1) desc limit 1");
    const QString longestBelow =
        sql("select length(%1) from %2 where length(%1) < ? order by length(%1) desc limit 1");
    // The server compares the values byte by byte too, whatever its language.
    const QString largestOfLength =
        sql("select %1 from %2 where length(%1) = ? and %3 >= ? and %3 < ? order by %3 desc limit 1")
            .replace(QStringLiteral("%3"), InByteOrder(name));
    const QString low = prefix + u'0';
    const QString high = prefix + u':';

    QString largest = QStringLiteral("0");
    for (QVariant length = DbConnection::scalar(longest); length.isValid() && !length.isNull();
         length = DbConnection::scalar(longestBelow, {length})) {
        // Each shorter length holds fewer digits: once they cannot beat the largest, stop.
        const qsizetype digits = length.toInt() - prefix.size();
        if (digits < largest.size())
            break;
        // A value of the range that is no number ("PT12a") only hides the numbers below it.
        for (QVariant value = DbConnection::scalar(largestOfLength, {length, low, high}); value.isValid();
             value = DbConnection::scalar(largestOfLength, {length, low, value})) {
            const QString text = value.toString();
            const QStringView number = QStringView(text).mid(prefix.size());
            if (IsDigits(number)) {
                if (IsLarger(WithoutLeadingZeros(number), largest))
                    largest = WithoutLeadingZeros(number);
                break;
            }
        }
    }
    return largest;
}

QString IncrementDecimal(const QString& digits)
{
    QString result = digits;
    for (qsizetype i = result.size() - 1; i >= 0; --i) {
        if (result[i] != u'9') {
            result[i] = QChar(result[i].unicode() + 1);
            return result;
        }
        result[i] = u'0';
    }
    return u'1' + result;
}

}  // namespace tovra
