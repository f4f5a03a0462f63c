#pragma once

#include "backup/database_copy.h"

#include <QString>

namespace tovra {

/// Backup and restore of a clinic database on a database server, with the server's own
/// tools (pg_dump and pg_restore of the newest PostgreSQL installed, else those on the
/// PATH). The backup file is a pg_dump archive in its custom format.

/// Writes a backup of the working server database to `target`: to a temporary file beside
/// it, checked to be a readable Tovra backup, then renamed over the target, so a failure
/// leaves an existing target as it was. Throws DbError.
void BackupServerDatabase(const QString& target, const CopyProgress& progress = {});

/// Replaces the working server database's content by the backup `source`: the file must be
/// a Tovra server backup not made by a newer version; the current database is first kept
/// in a new dated copy (see PreRestoreCopies); the backup is restored in one transaction,
/// so other PCs never see a half-restored clinic and any failure leaves the database as it
/// was. Returns the path of the copy. Throws DbError.
QString RestoreServerDatabase(const QString& source, const CopyProgress& progress = {});

}  // namespace tovra
