/*
 * Copies every table of a SQLite clinic database into an empty server database inside one
 * transaction. It creates the clinic tables, copies each source table the target also has in large
 * multi-row inserts, then tallies both sides by rows, total text length and sums of numeric
 * columns. It commits only when every pair of tallies matches; otherwise it rolls back and returns
 * the tallies. Source tables the target lacks are listed as skipped, and `onTable` receives each
 * pair of tallies as soon as it is made.
 */
#include "data/clinic_copy.h"

#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/sql_text.h"
#include "data/schema.h"
#include "data/server_connection.h"

#include <QSqlError>
#include <QSqlQuery>

#include <algorithm>
#include <cmath>

namespace tovra {
namespace {

/// Values sent to the server in one statement, so that loading a large clinic takes
/// minutes, not hours.
constexpr int kValuesPerInsert = 20000;
// A relative tolerance, because sums of doubles from two engines can differ in their last bits.
constexpr double kDecimalTolerance = 1e-9;

// Read only through `IsMoneyColumn`.
const QStringList kMoneyColumns = {
    QStringLiteral("treat_price"), QStringLiteral("price"),       QStringLiteral("inv_paid"),
    QStringLiteral("inv_price"),   QStringLiteral("inv_pay_pat"), QStringLiteral("inv_pay_ins"),
    QStringLiteral("inv_amount"),  QStringLiteral("exp_price"),   QStringLiteral("expenses_amount"),
    QStringLiteral("report_value"),
};

/// A column of a table on the server, as the copy reads and writes it.
struct Column {
    QString name;
    enum Kind { Whole, Decimal, Text } kind;
};

QStringList SourceTables(const QSqlDatabase& source)
{
    QStringList tables;
    // Internal `sqlite_` tables are left out, and names are ordered, so tables are copied and
    // tallied in name order.
    QSqlQuery query = DbConnection::execOn(
        source, QStringLiteral("select name from sqlite_master where type = 'table' "
                               "and name not like 'sqlite_%' order by name"));
    while (query.next())
        tables << query.value(0).toString();
    return tables;
}

/// The stored (not generated) columns of a table of the target; empty when there is no
/// such table.
QList<Column> TargetColumns(const QSqlDatabase& target, const QString& table)
{
    QList<Column> columns;
    // The lookup uses the lower-cased name; generated columns are excluded because they cannot be
    // inserted. `bigint` becomes Whole, `double precision` becomes Decimal and any other type
    // becomes Text.
    QSqlQuery query = DbConnection::execOn(
        target,
        QStringLiteral("select column_name, data_type from information_schema.columns "
                       "where table_schema = current_schema() and table_name = ? "
                       "and is_generated = 'NEVER' order by ordinal_position"),
        {table.toLower()});
    while (query.next()) {
        const QString type = query.value(1).toString();
        const Column::Kind kind = type == QLatin1String("bigint")             ? Column::Whole
                                  : type == QLatin1String("double precision") ? Column::Decimal
                                                                              : Column::Text;
        columns.append({query.value(0).toString(), kind});
    }
    return columns;
}

QString ColumnList(const QList<Column>& columns)
{
    QStringList names;
    for (const Column& column : columns)
        names << CheckedSqlName(column.name);
    return names.join(QStringLiteral(", "));
}

QString InsertStatement(const QString& table, const QList<Column>& columns, int rows)
{
    // One placeholder group per row: 3 columns and 2 rows give "(?,?,?),(?,?,?)".
    const QString row = u'(' + QStringList(columns.size(), QStringLiteral("?")).join(u',') + u')';
    return QStringLiteral("insert into %1 (%2) values %3")
        .arg(CheckedSqlName(table.toLower()), ColumnList(columns),
             QStringList(rows, row).join(u','));
}

void Insert(QSqlDatabase& target, const QString& sql, const QVariantList& values)
{
    QSqlQuery insert(target);
    if (!insert.prepare(sql))
        throw DbError(insert.lastError().text());
    for (const QVariant& value : values)
        insert.addBindValue(value);
    if (!insert.exec())
        throw DbError(insert.lastError().text());
}

void CopyRows(QSqlDatabase& source, QSqlDatabase& target, const QString& table,
              const QList<Column>& columns)
{
    // Rows per statement keep the values at or under the limit: 7 columns give 2857 rows, or 19999
    // values. The caller skips tables with no columns, so the division has a nonzero divisor.
    const int rowsPerInsert = std::max<int>(1, kValuesPerInsert / int(columns.size()));
    // Built once for every full batch; the last, shorter batch gets a statement sized to its own
    // row count.
    const QString fullInsert = InsertStatement(table, columns, rowsPerInsert);
    QSqlQuery read(source);
    read.setForwardOnly(true);
    // Source columns are selected by the target's names, so the c-th value lands in the c-th
    // column of the insert.
    if (!read.exec(QStringLiteral("select %1 from %2").arg(ColumnList(columns), CheckedSqlName(table))))
        throw DbError(read.lastError().text());
    QVariantList values;
    values.reserve(rowsPerInsert * columns.size());
    int rows = 0;
    while (read.next()) {
        for (int c = 0; c < columns.size(); ++c)
            values << read.value(c);
        if (++rows == rowsPerInsert) {
            Insert(target, fullInsert, values);
            values.clear();
            rows = 0;
        }
    }
    // An error partway through the read ends the copy instead of leaving the table short.
    if (read.lastError().isValid())
        throw DbError(read.lastError().text());
    if (rows > 0)
        Insert(target, InsertStatement(table, columns, rows), values);
}

/// Rows, text characters and number sums of a table, read with SQL both engines run.
TableTally Tally(const QSqlDatabase& db, const QString& table, const QList<Column>& columns)
{
    // The result row is laid out as the count first, then one sum per numeric column in column
    // order, then one total of text lengths last. Whole sums are cast to text so both engines give
    // the same digits.
    QStringList expressions{QStringLiteral("count(*)")};
    QStringList lengths;
    for (const Column& column : columns) {
        if (column.kind == Column::Text)
            lengths << QStringLiteral("coalesce(sum(length(%1)), 0)").arg(column.name);
        else if (column.kind == Column::Whole)
            expressions << QStringLiteral("cast(sum(%1) as text)").arg(column.name);
        else
            expressions << QStringLiteral("sum(%1)").arg(column.name);
    }
    expressions << (lengths.isEmpty() ? QStringLiteral("0") : lengths.join(QStringLiteral(" + ")));
    QSqlQuery query = DbConnection::execOn(
        db, QStringLiteral("select %1 from %2").arg(expressions.join(QStringLiteral(", ")), table));
    TableTally tally;
    // Lower-cased so the source's and the target's tallies name the same table.
    tally.table = table.toLower();
    if (!query.next())
        return tally;
    tally.rows = query.value(0).toLongLong();
    tally.characters = query.value(int(expressions.size()) - 1).toLongLong();
    int position = 1;
    for (const Column& column : columns) {
        if (column.kind == Column::Text)
            continue;
        const QVariant sum = query.value(position++);
        // Whole sums are kept as text and decimal sums as doubles; `SameSum` picks an exact or a
        // tolerant comparison from this type.
        tally.sums.insert(column.name, column.kind == Column::Whole ? QVariant(sum.toString())
                                                                   : QVariant(sum.toDouble()));
    }
    return tally;
}

bool SameSum(const QVariant& a, const QVariant& b)
{
    // Exact text comparison unless both are doubles. With doubles, 1e6 against 1e6+1e-4 passes,
    // since the limit is 1e-9 × 1e6 = 1e-3.
    if (a.typeId() != QMetaType::Double || b.typeId() != QMetaType::Double)
        return a.toString() == b.toString();
    const double x = a.toDouble();
    const double y = b.toDouble();
    return std::abs(x - y) <= kDecimalTolerance * std::max({1.0, std::abs(x), std::abs(y)});
}

}  // namespace

bool TableTally::matches(const TableTally& other) const
{
    if (table != other.table || rows != other.rows || characters != other.characters ||
        sums.keys() != other.sums.keys())
        return false;
    for (auto sum = sums.cbegin(); sum != sums.cend(); ++sum) {
        if (!SameSum(sum.value(), other.sums.value(sum.key())))
            return false;
    }
    return true;
}

bool ClinicCopyResult::matches() const
{
    // Both lists are appended in the same loop, so equal positions hold the same table.
    return source.size() == copy.size() &&
           std::equal(source.cbegin(), source.cend(), copy.cbegin(),
                      [](const TableTally& a, const TableTally& b) { return a.matches(b); });
}

bool IsMoneyColumn(const QString& column)
{
    return kMoneyColumns.contains(column);
}

ClinicCopyResult CopyClinicDatabase(QSqlDatabase& source, QSqlDatabase& target,
                                    const CopiedTable& onTable)
{
    if (!IsEmptyServerDatabase(target))
        throw DbError(QStringLiteral("The database %1 on the server is not empty: a clinic is copied "
                                     "only into a new, empty database.")
                          .arg(target.databaseName()));
    // The table creation and every insert share this transaction, so a failed or mismatched copy
    // is undone as a whole.
    if (!target.transaction())
        throw DbError(target.lastError().text());
    ClinicCopyResult result;
    try {
        // The tables are created first so that `TargetColumns` finds them.
        CreateClinicTables(target);
        for (const QString& table : SourceTables(source)) {
            const QList<Column> columns = TargetColumns(target, table);
            if (columns.isEmpty()) {
                result.skipped << table;
                continue;
            }
            CopyRows(source, target, table, columns);
            result.source << Tally(source, table, columns);
            // Taken inside the open transaction, so the target tally counts the rows just
            // inserted.
            result.copy << Tally(target, table, columns);
            if (onTable)
                onTable(result.source.back(), result.copy.back());
        }
        if (!result.matches()) {
            // A mismatch is not an exception: the caller learns of it from `result.matches()`.
            target.rollback();
            return result;
        }
        if (!target.commit())
            throw DbError(target.lastError().text());
        // Statistics for the server's planner, so the first searches already use the indexes,
        // and every page marked as seen by all, so index-only scans need not read the table.
        DbConnection::execOn(target, QStringLiteral("VACUUM ANALYZE"));
    } catch (...) {
        // Any error rolls the target back and is passed on; the partial result is dropped.
        target.rollback();
        throw;
    }
    return result;
}

}  // namespace tovra
