#pragma once

#include <QString>
#include <functional>

namespace tovra {

/// Progress of a copy: pages copied so far out of all pages.
using CopyProgress = std::function<void(int copied, int total)>;

/// The default backup file: CLINIC.bk in the home folder's Database folder.
QString DefaultBackupPath();
/// Where a restore keeps the working database as it was: beside it (a server database: in
/// the home folder's Database folder).
QString PreRestoreCopyPath();

/// Copies the working database (the open DbConnection) to `target` (on a database server:
/// BackupServerDatabase). The copy is a
/// consistent snapshot even while other PCs write, and the connection stays usable. It is
/// written to a temporary file beside the target, checked, and only then renamed over the
/// target, so a failure leaves an existing target as it was. Throws DbError.
void BackupDatabase(const QString& target, const CopyProgress& progress = {});

/// Replaces the working database's content by the backup `source` (on a database server:
/// RestoreServerDatabase). The source must be a
/// Tovra database that passes an integrity check and was not made by a newer version; the
/// current database is first kept at PreRestoreCopyPath(). The pages are copied into the
/// open connection under its write lock, so other PCs never see a half-restored file, and
/// any failure leaves the working database as it was. Throws DbError.
void RestoreDatabase(const QString& source, const CopyProgress& progress = {});

}  // namespace tovra
