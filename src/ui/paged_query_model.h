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

/// A column of the order a keyed list is read in, named as the query names it.
struct KeyColumn {
    QString name;
    Qt::SortOrder order = Qt::AscendingOrder;
};

/// A read-only table over a query, with a leading serial column "No". Rows are read a page
/// at a time as they are shown and no statement stays open between pages, so a list of a
/// ten-year clinic opens at once and never holds a read lock on the shared database.
class PagedQueryModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit PagedQueryModel(QObject* parent = nullptr);

    /// Reads the first page, and counts the rows with RowCounting::Counted; throws DbError. Column captions are the query's
    /// column names (the serial column's is "No"); with no rows they come from `header`
    /// ("No|A|B...") and one empty row numbered 1 is shown.
    ///
    /// With a key order the rows are read in that order, as scrolled, and each page
    /// continues after the last row read instead of skipping the rows before it: the last
    /// page of a long list costs what the first does, and rows another PC adds or removes
    /// meanwhile neither shift nor repeat the rows shown. The key's columns must make the
    /// order unique and be never null in the listed rows (a null cannot say where the next
    /// page starts); the query's own order, if any, does not count.
    void setQuery(const QString& sql, const QVariantList& binds, const QString& header,
                  const QHash<QString, CellFormat>& formats,
                  RowCounting counting = RowCounting::Counted, const QList<KeyColumn>& keyOrder = {});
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
    using Row = std::vector<QVariant>;
    /// How the next page is found: by its number, or after the last row read in the key order.
    struct Paging {
        QList<KeyColumn> keyOrder;
        std::vector<int> keyColumns;  ///< the query column of each key column
    };
    const Row& rowValues(int row) const;
    /// The rows of a page, and the query's column names into `columnNames` when given.
    static std::vector<Row> readPage(const QString& sql, const QVariantList& binds, const Paging& paging,
                                     int page, const Row* lastRead, QStringList* columnNames = nullptr);
    void loadPage(int page) const;
    QString display(int row, int queryColumn) const;

    QString sql_;
    QVariantList binds_;
    Paging paging_;
    QStringList captions_;  ///< without the serial column
    std::vector<CellFormat> formats_;
    int recordCount_ = 0;
    bool allRead_ = true;  ///< false while more pages may follow (RowCounting::AsScrolled)
    mutable QHash<int, std::vector<Row>> pages_;
};

}  // namespace tovra
