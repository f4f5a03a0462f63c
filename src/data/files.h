#pragma once

#include <QString>

namespace tovra {

/// Deletes the file when it exists (read-only files too). Throws DbError on failure.
void DeleteFileIfExists(const QString& path);
/// Copies the source's bytes to the target (created or overwritten); a missing source
/// does nothing. Throws DbError on failure.
void CopyFileBytes(const QString& source, const QString& target);
/// The path with the given suffix ("pdf"), added unless it already ends with it in any case.
QString WithSuffix(const QString& path, const QString& suffix);

}  // namespace tovra
