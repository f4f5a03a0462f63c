#pragma once

#include "data/money.h"

#include <QByteArray>
#include <QString>

#include <concepts>
#include <initializer_list>

struct sqlite3;
struct sqlite3_stmt;

namespace tovra::demo {

/// One prepared insert into a table of the open SQLite database, run once per row with
/// freshly bound values. It talks to SQLite directly through the connection's handle:
/// loading the demo clinic's millions of rows through QSqlQuery costs about six times as
/// long. Runs inside the caller's transaction. Throws DbError.
class BulkInsert {
public:
    BulkInsert(const char* table, std::initializer_list<const char*> columns);
    ~BulkInsert();
    BulkInsert(const BulkInsert&) = delete;
    BulkInsert& operator=(const BulkInsert&) = delete;

    /// Inserts one row; the values follow the order of the columns.
    template <class... Values>
    void add(const Values&... values)
    {
        int position = 0;
        (bind(++position, values), ...);
        step();
    }

private:
    template <std::integral Whole>
    void bind(int position, Whole value)
    {
        bindWhole(position, qint64(value));
    }
    void bind(int position, Money amount) { bindWhole(position, amount.cents()); }
    void bind(int position, double value);
    void bind(int position, const char* text);
    void bind(int position, const QByteArray& text);
    void bind(int position, const QString& text) { bind(position, text.toUtf8()); }
    void bindWhole(int position, qint64 value);
    void bindText(int position, const char* text, qsizetype length);
    void step();
    void check(int resultCode) const;

    sqlite3* db_ = nullptr;
    sqlite3_stmt* statement_ = nullptr;
};

}  // namespace tovra::demo
