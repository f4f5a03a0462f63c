#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

namespace tovra {

/// The file a backup to `target` writes: the target itself, or CLINIC.bk in it when it is a
/// folder.
QString BackupFileFor(const QString& target);

/// `file` with the date and time in its name, so that a folder keeps one backup per run:
/// /backups/CLINIC.bk at 09:30:00 on 1 May 2024 gives /backups/CLINIC-2024-05-01-093000.bk.
QString DatedBackupFile(const QString& file, const QDateTime& when);

/// The dated backups of `file` in its folder (DatedBackupFile names of any date), newest
/// first. Other files of the folder are never listed.
QStringList DatedBackups(const QString& file);

}  // namespace tovra
