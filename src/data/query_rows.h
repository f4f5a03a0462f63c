#pragma once

#include <QSqlQuery>

namespace tovra {

/// Moves `query` to its next row: true on a row, false after the last one. A read error
/// (a damaged page, a failing disk) throws DbError instead of looking like the end of the
/// rows, so a damaged file gives an error, never a shorter list. Every read of query rows
/// goes through here, directly for a single row or through QueryRows for a loop.
bool NextRow(QSqlQuery& query);

/// The rows of an executed query for a range-for loop; stepping throws like NextRow:
///
///     QSqlQuery query = DbConnection::exec(sql, binds);
///     for (const QSqlQuery& row : QueryRows(query))
///         names << row.value(0).toString();
class QueryRows {
public:
    explicit QueryRows(QSqlQuery& query) : query_(query) {}

    class iterator {
    public:
        const QSqlQuery& operator*() const { return *query_; }
        iterator& operator++()
        {
            if (!NextRow(*query_))
                query_ = nullptr;
            return *this;
        }
        bool operator==(const iterator& other) const { return query_ == other.query_; }

    private:
        friend class QueryRows;
        explicit iterator(QSqlQuery* query) : query_(query) {}
        QSqlQuery* query_;  ///< null once the rows are done
    };

    iterator begin() { return ++iterator(&query_); }
    iterator end() { return iterator(nullptr); }

private:
    QSqlQuery& query_;
};

}  // namespace tovra
