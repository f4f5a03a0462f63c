/*
 * Builds and finds the names used to rotate backups: a folder target becomes the default file in
 * it, a file gets a timestamp between its stem and suffix, and DatedBackups lists only the files
 * beside it whose names have exactly that shape, newest first, so a caller can drop all past a
 * count.
 */
#include "backup/backup_rotation.h"

#include "backup/database_copy.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <algorithm>

namespace tovra {
namespace {

const QString kDateFormat = QStringLiteral("yyyy-MM-dd-HHmmss");
const QString kDatePattern = QStringLiteral("\\d{4}-\\d{2}-\\d{2}-\\d{6}");

/// "CLINIC" and ".bk" of /backups/CLINIC.bk: the date goes between them.
struct NameParts {
    QString stem;
    QString suffix;
};

// completeBaseName keeps all but the last suffix, so CLINIC.old.bk splits into CLINIC.old and .bk;
// with no suffix no dot is added.
NameParts SplitName(const QFileInfo& file)
{
    const QString suffix = file.suffix();
    return {file.completeBaseName(), suffix.isEmpty() ? QString() : u'.' + suffix};
}

}  // namespace

QString BackupFileFor(const QString& target)
{
    return QFileInfo(target).isDir() ? QDir(target).filePath(kDefaultBackupName) : target;
}

QString DatedBackupFile(const QString& file, const QDateTime& when)
{
    const QFileInfo info(file);
    const NameParts name = SplitName(info);
    return info.dir().filePath(name.stem + u'-' + when.toString(kDateFormat) + name.suffix);
}

QStringList DatedBackups(const QString& file)
{
    const QFileInfo info(file);
    const NameParts name = SplitName(info);
    // Escaping makes dots in the name literal, and anchoring rejects names with anything before or
    // after, such as a temporary file ending .XXXXXX.
    const QRegularExpression dated(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(name.stem) + u'-' + kDatePattern + QRegularExpression::escape(name.suffix)));
    QStringList names = info.dir().entryList(QDir::Files | QDir::Hidden);
    names.removeIf([&](const QString& candidate) { return !dated.match(candidate).hasMatch(); });
    // The date is written most significant part first, so names sort by age.
    std::sort(names.begin(), names.end(), std::greater<>());
    QStringList paths;
    for (const QString& candidate : names)
        paths << info.dir().filePath(candidate);
    return paths;
}

}  // namespace tovra
