#include "ui/paged_query_model.h"

#include "data/db_connection.h"
#include "data/formats.h"
#include "data/money.h"
#include "data/query_rows.h"
#include "ui/show_error.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace tovra {

PagedQueryModel::PagedQueryModel(QObject* parent) : QAbstractTableModel(parent) {}

void PagedQueryModel::setQuery(const QString& sql, const QVariantList& binds, const QString& header,
                               const QHash<QString, CellFormat>& formats, RowCounting counting)
{
    // Read everything that can fail before the model changes, so a failed query leaves
    // the grid as it was.
    std::vector<std::vector<QVariant>> firstPage;
    if (counting == RowCounting::AsScrolled)
        firstPage = readPage(sql, binds, 0);
    const int count = counting == RowCounting::AsScrolled
                          ? int(firstPage.size())
                          : DbConnection::scalar(
                                QStringLiteral("select count(*) from (%1) as grid_rows").arg(sql), binds)
                                .toInt();
    QStringList captions;
    {
        QSqlQuery probe = DbConnection::exec(
            QStringLiteral("select * from (%1) as grid_rows limit 0").arg(sql), binds);
        const QSqlRecord record = probe.record();
        for (int i = 0; i < record.count(); ++i)
            captions << record.fieldName(i);
    }

    beginResetModel();
    sql_ = sql;
    binds_ = binds;
    recordCount_ = count;
    pages_.clear();
    allRead_ = counting == RowCounting::Counted || count < kPageSize;
    if (counting == RowCounting::AsScrolled)
        pages_.insert(0, std::move(firstPage));
    const QStringList headerCaptions = header.split(u'|');
    if (count == 0) {
        for (int i = 0; i < captions.size(); ++i)
            captions[i] = i + 1 < headerCaptions.size() ? headerCaptions[i + 1] : QString();
    }
    // The database server folds unquoted names to lower case: the header's and the
    // formats' spelling of a name wins.
    for (int i = 0; i < captions.size(); ++i) {
        const QString written = headerCaptions.value(i + 1);
        if (written.compare(captions[i], Qt::CaseInsensitive) == 0)
            captions[i] = written;
    }
    formats_.clear();
    for (const QString& caption : std::as_const(captions)) {
        CellFormat format = CellFormat::Text;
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
    return recordCount_ == 0 ? 1 : recordCount_;
}

int PagedQueryModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() || sql_.isEmpty() ? 0 : int(captions_.size()) + 1;
}

std::vector<std::vector<QVariant>> PagedQueryModel::readPage(const QString& sql,
                                                             const QVariantList& binds, int page)
{
    QVariantList pageBinds = binds;
    pageBinds << kPageSize << page * kPageSize;
    QSqlQuery query = DbConnection::exec(
        QStringLiteral("select * from (%1) as grid_rows limit ? offset ?").arg(sql), pageBinds);
    std::vector<std::vector<QVariant>> rows;
    rows.reserve(kPageSize);
    const int columns = query.record().count();
    for (const QSqlQuery& stored : QueryRows(query)) {
        std::vector<QVariant> row(columns);
        for (int c = 0; c < columns; ++c)
            row[c] = stored.value(c);
        rows.push_back(std::move(row));
    }
    return rows;
}

void PagedQueryModel::loadPage(int page) const
{
    pages_.insert(page, readPage(sql_, binds_, page));
}

bool PagedQueryModel::canFetchMore(const QModelIndex& parent) const
{
    return !parent.isValid() && !allRead_;
}

void PagedQueryModel::fetchMore(const QModelIndex& parent)
{
    if (!canFetchMore(parent))
        return;
    const int page = recordCount_ / kPageSize;
    std::vector<std::vector<QVariant>> rows;
    try {
        rows = readPage(sql_, binds_, page);
    } catch (const std::exception& failure) {
        allRead_ = true;
        ShowError(failure);
        return;
    }
    allRead_ = int(rows.size()) < kPageSize;
    if (rows.empty())
        return;
    const int added = int(rows.size());
    beginInsertRows(QModelIndex(), recordCount_, recordCount_ + added - 1);
    pages_.insert(page, std::move(rows));
    recordCount_ += added;
    endInsertRows();
}

const std::vector<QVariant>& PagedQueryModel::rowValues(int row) const
{
    static const std::vector<QVariant> none;
    if (row < 0 || row >= recordCount_)
        return none;
    const int page = row / kPageSize;
    if (!pages_.contains(page)) {
        try {
            loadPage(page);
        } catch (const std::exception& failure) {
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
    switch (formats_[size_t(queryColumn)]) {
    case CellFormat::Date: return FormatStoredDate(stored);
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
    if (role == Qt::TextAlignmentRole && column > 0 &&
        formats_[size_t(column - 1)] == CellFormat::Amount)
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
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
    if (section == 0)
        return QStringLiteral("No");
    return captions_.value(section - 1);
}

}  // namespace tovra
