#pragma once

#include <QString>

namespace tovra {

/// Deletes the file when it exists (read-only files too). Throws DbError on failure.
void DeleteFileIfExists(const QString& path);
/// Copies the source's bytes to the target (created or overwritten); a missing source
/// does nothing. Throws DbError on failure.
void CopyFileBytes(const QString& source, const QString& target);

}  // namespace tovra
