/*
 * Prepares one SQLite insert from checked table and column names on the raw handle of the main
 * connection, then binds and steps it once per row. Every SQLite result code passes through
 * check(), which turns anything but OK or DONE into a DbError carrying SQLite's message. The
 * statement is finalised when the object is destroyed.
 */
#include "demo/bulk_insert.h"

#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/sql_text.h"

#include <QStringList>

#include <sqlite3.h>

namespace tovra::demo {
namespace {

QString InsertStatement(const char* table, std::initializer_list<const char*> columns)
{
    QStringList names;
    QStringList placeholders;
    for (const char* column : columns) {
        names << CheckedSqlName(QLatin1String(column));
        placeholders << QStringLiteral("?");
    }
    // Example: table "t" with columns a and b gives "insert into t(a,b) values(?,?)".
    return QStringLiteral("insert into %1(%2) values(%3)")
        .arg(CheckedSqlName(QLatin1String(table)), names.join(u','), placeholders.join(u','));
}

}  // namespace

BulkInsert::BulkInsert(const char* table, std::initializer_list<const char*> columns)
    : db_(DbConnection::sqliteHandle())
{
    const QByteArray sql = InsertStatement(table, columns).toUtf8();
    check(sqlite3_prepare_v2(db_, sql.constData(), int(sql.size()), &statement_, nullptr));
}

BulkInsert::~BulkInsert()
{
    sqlite3_finalize(statement_);
}

void BulkInsert::bindWhole(int position, qint64 value)
{
    check(sqlite3_bind_int64(statement_, position, value));
}

void BulkInsert::bind(int position, double value)
{
    check(sqlite3_bind_double(statement_, position, value));
}

void BulkInsert::bind(int position, const char* text)
{
    bindText(position, text, qsizetype(qstrlen(text)));
}

void BulkInsert::bind(int position, const QByteArray& text)
{
    bindText(position, text.constData(), text.size());
}

void BulkInsert::bindText(int position, const char* text, qsizetype length)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the temporary UTF-8 array made when binding
    // a QString may be freed right after this call.
    check(sqlite3_bind_text64(statement_, position, text, sqlite3_uint64(length), SQLITE_TRANSIENT,
                              SQLITE_UTF8));
}

void BulkInsert::step()
{
    const int result = sqlite3_step(statement_);
    // Reset right after the step, even on failure, so the next add() can run the statement again;
    // values stay bound until rebound.
    sqlite3_reset(statement_);
    // For an insert SQLITE_DONE is the success code, so only other results reach check().
    if (result != SQLITE_DONE)
        check(result);
}

void BulkInsert::check(int resultCode) const
{
    if (resultCode != SQLITE_OK && resultCode != SQLITE_DONE)
        throw DbError(QString::fromUtf8(sqlite3_errmsg(db_)));
}

}  // namespace tovra::demo
