#include "data/keys.h"

#include "data/codes.h"
#include "data/db_connection.h"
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
    const QString col = CheckedSqlName(column);
    QString sql;
    QVariantList binds;
    switch (mode) {
    case kAutomaticNumbering:
        sql = QStringLiteral("select max(cast(%1 as integer)) from %2 "
                             "where %1 <> '' and %1 not glob '*[^0-9]*'");
        break;
    case kPrefixedNumbering:
        sql = QStringLiteral("select max(cast(substr(%1, ?) as integer)) from %2 "
                             "where substr(%1, 1, ?) = ? and length(%1) > ? "
                             "and substr(%1, ?) not glob '*[^0-9]*'");
        binds = {prefix.size() + 1, prefix.size(), prefix, prefix.size(), prefix.size() + 1};
        break;
    default:
        return QString();
    }
    const QVariant max = DbConnection::scalar(sql.arg(col, CheckedSqlName(table)), binds);
    const QString number = FormatDocumentNumber((max.isNull() ? 0 : max.toLongLong()) + 1);
    return mode == kPrefixedNumbering ? prefix + number : number;
}

}  // namespace tovra
