/*
 * Turns stored values into report text by column format, for printing and for CSV export. The
 * export differs only in writing amounts as plain numbers.
 */
#include "reports/report_cells.h"

#include "data/formats.h"
#include "data/money.h"

namespace tovra {
namespace {

QString NumberText(const QVariant& value)
{
    // Only doubles are reformatted; integers and other types print as stored.
    if (value.metaType().id() != QMetaType::Double)
        return value.toString();
    // Rounds to four decimals, then drops trailing zeros and a bare point: 2.5 gives "2.5000",
    // then "2.5"; 3.0 gives "3".
    QString text = QString::number(value.toDouble(), 'f', 4);
    while (text.endsWith(u'0'))
        text.chop(1);
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

}  // namespace

QString PrintedCell(const QVariant& value, ColumnFormat format)
{
    if (value.isNull())
        return QString();
    switch (format) {
    case ColumnFormat::Amount: return Money::fromDb(value).formatted();
    case ColumnFormat::Date: return FormatStoredDate(value);
    case ColumnFormat::Number: return NumberText(value);
    // Text falls through to the value's own string.
    case ColumnFormat::Text: break;
    }
    return value.toString();
}

QString ExportedCell(const QVariant& value, ColumnFormat format)
{
    // A null amount goes on to PrintedCell and comes out empty.
    if (format == ColumnFormat::Amount && !value.isNull())
        return Money::fromDb(value).plain();
    return PrintedCell(value, format);
}

}  // namespace tovra
