#include "demo/bulk_load.h"

#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/query_rows.h"
#include "data/sql_text.h"

namespace tovra::demo {
namespace {

struct LoadSetting {
    const char* pragma;
    qint64 value;
};

// 512 MiB of page cache (a negative size counts KiB); temporary sort data in memory.
constexpr LoadSetting kLoadSettings[] = {
    {"cache_size", -524288},
    {"temp_store", 2},
};

qint64 ReadPragma(const QString& pragma)
{
    return DbConnection::scalar(QStringLiteral("PRAGMA ") + pragma).toLongLong();
}

void WritePragma(const QString& pragma, qint64 value)
{
    // Pragmas take no bound values; both parts come from this file.
    DbConnection::exec(QStringLiteral("PRAGMA %1 = %2").arg(pragma).arg(value));
}

}  // namespace

BulkLoadSettings::BulkLoadSettings()
{
    for (const LoadSetting& setting : kLoadSettings) {
        const QString pragma = QLatin1String(setting.pragma);
        // Saved in the order written, and restored in that same order.
        saved_.append({pragma, ReadPragma(pragma)});
        WritePragma(pragma, setting.value);
    }
}

BulkLoadSettings::~BulkLoadSettings()
{
    for (const Saved& saved : saved_) {
        try {
            WritePragma(saved.pragma, saved.value);
        } catch (const DbError&) {
            // A closed connection has no settings left to restore.
        }
    }
}

DeferredIndexes::DeferredIndexes(const QStringList& tables)
{
    for (const QString& table : tables) {
        QSqlQuery indexes = DbConnection::exec(
            QStringLiteral("select name, sql from sqlite_master "
                           "where type = 'index' and sql is not null and tbl_name = ?"),
            {table});
        QStringList names;
        for (const QSqlQuery& index : QueryRows(indexes)) {
            names << index.value(0).toString();
            definitions_ << index.value(1).toString();
        }
        // Names are collected first and dropped only after the listing is read, so the query over
        // sqlite_master is not read while the schema changes.
        for (const QString& name : names)
            DbConnection::exec(QStringLiteral("drop index ") + CheckedSqlName(name));
    }
}

void DeferredIndexes::rebuild()
{
    for (const QString& definition : definitions_)
        DbConnection::exec(definition);
    // Cleared so a second rebuild() runs nothing.
    definitions_.clear();
}

}  // namespace tovra::demo
