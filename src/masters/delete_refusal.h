#pragma once

#include <QString>

namespace tovra {

/// Refuses to delete row `id` of `table` while other records name it (data/references.h):
/// shows "This <thing> cannot be deleted: <records> still refer to it." and returns true.
/// Returns false when nothing refers to it.
bool RefuseDeleteWhileReferenced(const QString& thing, const QString& table, qint64 id);

}  // namespace tovra
