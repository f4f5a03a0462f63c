#pragma once

#include <QString>
#include <functional>

namespace tovra {

/// Progress of a copy: pages copied so far out of all pages.
using CopyProgress = std::function<void(int copied, int total)>;

inline const QString kDefaultBackupName = QStringLiteral("CLINIC.bk");

/// The default backup file: CLINIC.bk in the home folder's Database folder.
QString DefaultBackupPath();
/// How many copies of the working database as it was before a restore are kept.
inline constexpr int kKeptPreRestoreCopies = 5;
/// The copies restores kept of the working database as it was, newest first: beside the
/// working file, or for a server database in the home folder's Database folder.
QStringList PreRestoreCopies();
/// A new name for such a copy: dated to the millisecond, so the names sort by age, and
/// never the name of an earlier copy.
QString NewPreRestoreCopyPath();
/// Removes all but the newest kKeptPreRestoreCopies copies.
void KeepNewestPreRestoreCopies();

/// Copies the working database (the open DbConnection) to `target` (on a database server:
/// BackupServerDatabase). The copy is a
/// consistent snapshot even while other PCs write, and the connection stays usable. It is
/// written to a temporary file beside the target, checked, given the database file's
/// permissions and only then renamed over the target, so a failure leaves an existing
/// target as it was. Throws DbError.
void BackupDatabase(const QString& target, const CopyProgress& progress = {});

/// Replaces the working database's content by the backup `source` (on a database server:
/// RestoreServerDatabase). The source must be a
/// Tovra database that passes an integrity check and was not made by a newer version; the
/// current database is first copied to a new dated file beside it, and of these copies the
/// newest kKeptPreRestoreCopies stay. The pages are copied into the open connection under
/// its write lock, so other PCs never see a half-restored file, and any failure leaves the
/// working database as it was. Returns the path of the copy. Throws DbError.
QString RestoreDatabase(const QString& source, const CopyProgress& progress = {});

}  // namespace tovra
