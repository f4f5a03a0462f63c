/*
 * Checks that a row loaded earlier still exists and runs a write only when it does, both on
 * DbConnection inside one Transaction.
 */
#include "data/stored_row.h"

#include "data/db_connection.h"
#include "data/transaction.h"

namespace tovra {

bool RowStillStored(const QString& table, const QString& keyColumn, qint64 id)
{
    return RowStillStored(table, QStringList{keyColumn}, {id});
}

bool RowStillStored(const QString& table, const QStringList& keyColumns, const QVariantList& keys)
{
    // Table and column names come from the code, never from input.
    return DbConnection::scalar(QStringLiteral("select 1 from %1 where %2 = ?")
                                    .arg(table, keyColumns.join(QStringLiteral(" = ? and "))),
                                keys)
        .isValid();
}

bool WriteIfStillStored(const QString& table, const QString& keyColumn, qint64 id,
                        const std::function<void()>& write)
{
    return WriteIfStillStored(table, QStringList{keyColumn}, {id}, write);
}

bool WriteIfStillStored(const QString& table, const QStringList& keyColumns, const QVariantList& keys,
                        const std::function<void()>& write)
{
    Transaction transaction;
    // Returning here destroys the guard uncommitted, which rolls back an outermost transaction or
    // marks a joined one as failed.
    if (!RowStillStored(table, keyColumns, keys))
        return false;
    write();
    transaction.commit();
    return true;
}

}  // namespace tovra
