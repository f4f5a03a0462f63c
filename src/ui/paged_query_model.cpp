/*
 * A table model that shows an SQL query's rows kPageSize at a time, with a row-number column
 * before the query's own columns. setQuery reads the first page and checks the key columns before
 * it resets the model. Without a key order, rowValues reads further pages on demand by offset.
 * With one, fetchMore appends each next page, read after the last row shown, and the row count
 * grows as they arrive. Pages are cached by page number in pages_, and failed reads are shown
 * through ShowError instead of propagating out of the view's calls.
 */
#include "ui/paged_query_model.h"

#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/formats.h"
#include "data/money.h"
#include "data/query_rows.h"
#include "ui/show_error.h"

#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>

namespace tovra {

PagedQueryModel::PagedQueryModel(QObject* parent) : QAbstractTableModel(parent) {}

namespace {

QString Quoted(QString name)
{
    // Embedded quotes are doubled: a"b becomes "a""b".
    return u'"' + name.replace(u'"', QStringLiteral("\"\"")) + u'"';
}

/// The key order as SQL: "\"a\", \"b\" desc".
QString OrderBy(const QList<KeyColumn>& keyOrder)
{
    QStringList terms;
    for (const KeyColumn& key : keyOrder)
        terms << Quoted(key.name) + (key.order == Qt::DescendingOrder ? QStringLiteral(" desc") : QString());
    return terms.join(QStringLiteral(", "));
}

/// The rows after `last` in the key order, "a > ? or (a = ? and b < ?)" for "a, b desc",
/// with its values appended to `binds`. Spelt out term by term: a row-value comparison
/// cannot mix directions.
QString AfterRow(const QList<KeyColumn>& keyOrder, const std::vector<int>& keyColumns,
                 const std::vector<QVariant>& last, QVariantList& binds)
{
    // For keys a ascending and b descending, with last row a = 5 and b = 7, this yields ("a" > ?)
    // or ("a" = ? and "b" < ?) with binds 5, 5, 7.
    QStringList alternatives;
    for (int i = 0; i < keyOrder.size(); ++i) {
        QStringList terms;
        for (int j = 0; j <= i; ++j) {
            const size_t column = size_t(keyColumns[size_t(j)]);
            // A missing value, such as one from an empty row, counts as null. A null key throws,
            // since comparing with null never holds in SQL.
            const QVariant value = column < last.size() ? last[column] : QVariant();
            if (value.isNull())
                throw DbError(QStringLiteral("The list cannot go on after a row without %1.").arg(keyOrder[j].name));
            const char* comparison = j < i ? " = ?" : keyOrder[j].order == Qt::DescendingOrder ? " < ?" : " > ?";
            terms << Quoted(keyOrder[j].name) + QLatin1String(comparison);
            binds << value;
        }
        alternatives << u'(' + terms.join(QStringLiteral(" and ")) + u')';
    }
    return alternatives.join(QStringLiteral(" or "));
}

}  // namespace

void PagedQueryModel::setQuery(const QString& sql, const QVariantList& binds, const QString& header,
                               const QHash<QString, CellFormat>& formats, RowCounting counting,
                               const QList<KeyColumn>& keyOrder)
{
    // Read everything that can fail before the model changes, so a failed query leaves
    // the grid as it was. The first page also names the columns: a database server plans
    // a list's statement anew each time it runs, which can cost more than reading a page.
    Paging paging{keyOrder, {}};
    QStringList captions;
    // Page 0 is read with no previous row, and the column names are collected from it.
    std::vector<Row> firstPage = readPage(sql, binds, paging, 0, nullptr, &captions);
    // SQLite reads a quoted name it does not know as a text: an order by a key column the
    // query does not have would pass unnoticed.
    for (const KeyColumn& key : keyOrder) {
        // Names match regardless of letter case. Each key's position is stored in keyColumns in
        // key order, which AfterRow relies on.
        const auto named = std::find_if(captions.cbegin(), captions.cend(), [&](const QString& caption) {
            return caption.compare(key.name, Qt::CaseInsensitive) == 0;
        });
        if (named == captions.cend())
            throw DbError(QStringLiteral("The list has no column %1 to be read in the order of.").arg(key.name));
        paging.keyColumns.push_back(int(named - captions.cbegin()));
    }
    // With a key order, rows are counted as they are read rather than by a count query.
    if (!keyOrder.isEmpty())
        counting = RowCounting::AsScrolled;
    // Counting wraps the query in a count(*) with the same binds.
    const int count = counting == RowCounting::AsScrolled
                          ? int(firstPage.size())
                          : DbConnection::scalar(
                                QStringLiteral("select count(*) from (%1) as grid_rows").arg(sql), binds)
                                .toInt();

    beginResetModel();
    sql_ = sql;
    binds_ = binds;
    paging_ = std::move(paging);
    recordCount_ = count;
    pages_.clear();
    // In the scrolled mode, a first page shorter than kPageSize means there is nothing more to
    // fetch.
    allRead_ = counting == RowCounting::Counted || count < kPageSize;
    pages_.insert(0, std::move(firstPage));
    const QStringList headerCaptions = header.split(u'|');
    // For an empty result, the header supplies the captions: "No|Name|Total" gives Name and Total,
    // because part 0 is skipped. Parts the header lacks become empty.
    if (count == 0) {
        for (int i = 0; i < captions.size(); ++i)
            captions[i] = i + 1 < headerCaptions.size() ? headerCaptions[i + 1] : QString();
    }
    // The database server folds unquoted names to lower case: the header's and the
    // formats' spelling of a name wins.
    for (int i = 0; i < captions.size(); ++i) {
        // A header part that differs only in case replaces the name, so "total" is shown as
        // "Total".
        const QString written = headerCaptions.value(i + 1);
        if (written.compare(captions[i], Qt::CaseInsensitive) == 0)
            captions[i] = written;
    }
    formats_.clear();
    for (const QString& caption : std::as_const(captions)) {
        CellFormat format = CellFormat::Text;
        // A column with no matching key reads as text.
        for (auto entry = formats.cbegin(); entry != formats.cend(); ++entry) {
            if (entry.key().compare(caption, Qt::CaseInsensitive) == 0)
                format = entry.value();
        }
        formats_.push_back(format);
    }
    captions_ = captions;
    endResetModel();
}

void PagedQueryModel::clear()
{
    beginResetModel();
    sql_.clear();
    binds_.clear();
    paging_ = {};
    captions_.clear();
    formats_.clear();
    recordCount_ = 0;
    allRead_ = true;
    pages_.clear();
    endResetModel();
}

int PagedQueryModel::rowCount(const QModelIndex& parent) const
{
    if (parent.isValid() || sql_.isEmpty())
        return 0;
    // An empty result still shows one row, whose cells read as empty and whose number is 1.
    return recordCount_ == 0 ? 1 : recordCount_;
}

int PagedQueryModel::columnCount(const QModelIndex& parent) const
{
    // The extra column is the row number.
    return parent.isValid() || sql_.isEmpty() ? 0 : int(captions_.size()) + 1;
}

std::vector<PagedQueryModel::Row> PagedQueryModel::readPage(const QString& sql, const QVariantList& binds,
                                                            const Paging& paging, int page, const Row* lastRead,
                                                            QStringList* columnNames)
{
    QVariantList pageBinds = binds;
    QString pageSql;
    if (paging.keyOrder.isEmpty()) {
        // Offset paging: page p starts at row p × kPageSize.
        pageSql = QStringLiteral("select * from (%1) as grid_rows limit ? offset ?").arg(sql);
        pageBinds << kPageSize << page * kPageSize;
    } else {
        // Keyset paging reads the rows after the last one read, in key order; the page number
        // plays no part in it.
        const QString after = lastRead ? QStringLiteral(" where ") +
                                             AfterRow(paging.keyOrder, paging.keyColumns, *lastRead, pageBinds)
                                       : QString();
        pageSql = QStringLiteral("select * from (%1) as grid_rows%2 order by %3 limit ?")
                      .arg(sql, after, OrderBy(paging.keyOrder));
        pageBinds << kPageSize;
    }
    QSqlQuery query = DbConnection::exec(pageSql, pageBinds);
    std::vector<Row> rows;
    rows.reserve(kPageSize);
    const QSqlRecord record = query.record();
    const int columns = record.count();
    if (columnNames) {
        for (int c = 0; c < columns; ++c)
            *columnNames << record.fieldName(c);
    }
    for (const QSqlQuery& stored : QueryRows(query)) {
        Row row(static_cast<size_t>(columns));
        for (int c = 0; c < columns; ++c)
            row[size_t(c)] = stored.value(c);
        rows.push_back(std::move(row));
    }
    return rows;
}

void PagedQueryModel::loadPage(int page) const
{
    pages_.insert(page, readPage(sql_, binds_, paging_, page, nullptr));
}

bool PagedQueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !allRead_;
}

void PagedQueryModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    // Pages before the end are full, so after three full pages recordCount_ is 3 × kPageSize and
    // the new page is number 3.
    const int page = recordCount_ / kPageSize;
    std::vector<Row> rows;
    try {
        // The last row shown is the one the next page continues after.
        rows = readPage(sql_, binds_, paging_, page, &rowValues(recordCount_ - 1));
    } catch (const std::exception& failure) {
        // Marking everything as read stops the view from retrying the failed read again and again.
        allRead_ = true;
        ShowError(failure);
        return;
    }
    // A page shorter than kPageSize is the last one.
    allRead_ = int(rows.size()) < kPageSize;
    if (rows.empty())
        return;
    const int added = int(rows.size());
    beginInsertRows(QModelIndex(), recordCount_, recordCount_ + added - 1);
    pages_.insert(page, std::move(rows));
    recordCount_ += added;
    endInsertRows();
}

const PagedQueryModel::Row& PagedQueryModel::rowValues(int row) const
{
    // An empty row that out-of-range rows and rows of failed pages return.
    static const Row none;
    if (row < 0 || row >= recordCount_)
        return none;
    const int page = row / kPageSize;
    if (!pages_.contains(page)) {
        try {
            loadPage(page);
        } catch (const std::exception& failure) {
            // The failed page is stored empty, so its rows read as empty instead of the read being
            // retried on every call.
            pages_.insert(page, {});
            ShowError(failure);
        }
    }
    const auto& rows = pages_[page];
    const size_t offset = size_t(row % kPageSize);
    return offset < rows.size() ? rows[offset] : none;
}

QVariant PagedQueryModel::value(int row, int queryColumn) const
{
    const auto& values = rowValues(row);
    return queryColumn >= 0 && size_t(queryColumn) < values.size() ? values[size_t(queryColumn)]
                                                                   : QVariant();
}

int PagedQueryModel::queryColumn(const QString& columnName) const
{
    for (int i = 0; i < captions_.size(); ++i) {
        if (captions_[i].compare(columnName, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

QVariant PagedQueryModel::value(int row, const QString& columnName) const
{
    return value(row, queryColumn(columnName));
}

QString PagedQueryModel::display(int row, int queryColumn) const
{
    const QVariant stored = value(row, queryColumn);
    if (stored.isNull())
        return QString();
    // A null value shows as empty before any format applies.
    switch (formats_[size_t(queryColumn)]) {
    case CellFormat::Date: return FormatStoredDate(stored);
    case CellFormat::DateTime: return FormatStoredDateTime(stored);
    case CellFormat::Amount: return Money::fromDb(stored).formatted();
    case CellFormat::Text: break;
    }
    return stored.toString();
}

QVariant PagedQueryModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid())
        return {};
    const int column = index.column();
    // Amount columns are right-aligned. The column index is shifted by one past the row-number
    // column.
    if (role == Qt::TextAlignmentRole && column > 0 &&
        formats_[size_t(column - 1)] == CellFormat::Amount)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    // The tooltip shows the same text as the cell.
    if (role != Qt::DisplayRole && role != Qt::ToolTipRole)
        return {};
    if (column == 0)
        return QString::number(index.row() + 1);
    return display(index.row(), column - 1);
}

QVariant PagedQueryModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return {};
    // "No" heads the row-number column; out-of-range sections get an empty caption.
    if (section == 0)
        return QStringLiteral("No");
    return captions_.value(section - 1);
}

}  // namespace tovra
