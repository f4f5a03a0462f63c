#pragma once

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>
#include <QVariant>
#include <functional>
#include <vector>

namespace tovra {

/// How a grid shows a stored value.
enum class CellFormat { Text, Date, DateTime, Amount };

/// Whether a grid counts its rows before showing them (the scroll bar fits the whole list
/// at once), or reads further pages only as the list is scrolled to its end: a search that
/// matches most of a large table then costs one page, not a count of every match.
enum class RowCounting { Counted, AsScrolled };

/// A read-only table over a query, with a leading serial column "No". Rows are read a page
/// at a time as they are shown and no statement stays open between pages, so a list of a
/// ten-year clinic opens at once and never holds a read lock on the shared database.
class PagedQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PagedQueryModel(QObject* parent = nullptr);

    /// Runs the count and the first page; throws DbError. Column captions are the query's
    /// column names (the serial column's is "No"); with no rows they come from `header`
    /// ("No|A|B...") and one empty row numbered 1 is shown.
    void setQuery(const QString& sql, const QVariantList& binds, const QString& header,
                  const QHash<QString, CellFormat>& formats,
                  RowCounting counting = RowCounting::Counted);
    void clear();

    /// Number of rows the query returned, or read so far with RowCounting::AsScrolled (0 for
    /// the empty placeholder row).
    int recordCount() const { return recordCount_; }
    /// The stored value of a query column (0-based, serial column not counted).
    QVariant value(int row, int queryColumn) const;
    QVariant value(int row, const QString& columnName) const;
    int queryColumn(const QString& columnName) const;
    /// How a query column (0-based, serial column not counted) is shown.
    CellFormat columnFormat(int queryColumn) const
    {
        return queryColumn >= 0 && size_t(queryColumn) < formats_.size() ? formats_[size_t(queryColumn)]
                                                                         : CellFormat::Text;
    }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool canFetchMore(const QModelIndex& parent) const override;
    void fetchMore(const QModelIndex& parent) override;

    static constexpr int kPageSize = 256;

private:
    const std::vector<QVariant>& rowValues(int row) const;
    static std::vector<std::vector<QVariant>> readPage(const QString& sql, const QVariantList& binds,
                                                       int page);
    void loadPage(int page) const;
    QString display(int row, int queryColumn) const;

    QString sql_;
    QVariantList binds_;
    QStringList captions_;  ///< without the serial column
    std::vector<CellFormat> formats_;
    int recordCount_ = 0;
    bool allRead_ = true;  ///< false while more pages may follow (RowCounting::AsScrolled)
    mutable QHash<int, std::vector<std::vector<QVariant>>> pages_;
};

}  // namespace tovra
