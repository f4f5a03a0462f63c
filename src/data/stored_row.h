#pragma once

#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

namespace tovra {

// A screen edits or deletes a row it loaded some time ago; another PC may have deleted it
// since. Every such write checks, inside its transaction, that the row is still there and
// otherwise writes nothing, so an update of nothing never passes for a success.

/// True when `table` still holds the row whose `keyColumn` is `id`. Called inside the
/// writing transaction. Throws DbError.
bool RowStillStored(const QString& table, const QString& keyColumn, qint64 id);
/// The same for a row keyed by several columns, `keys` in the order of `keyColumns`.
bool RowStillStored(const QString& table, const QStringList& keyColumns, const QVariantList& keys);

/// Runs `write` in a transaction (joining the caller's) and commits it when the row is
/// still stored; answers false, with nothing written, when it is gone. Throws DbError.
bool WriteIfStillStored(const QString& table, const QString& keyColumn, qint64 id,
                        const std::function<void()>& write);
bool WriteIfStillStored(const QString& table, const QStringList& keyColumns, const QVariantList& keys,
                        const std::function<void()>& write);

}  // namespace tovra
