/*
 * File helpers that report failure by throwing DbError with the path and the system's reason, so
 * callers handle file errors the same way as database errors.
 */
#include "data/files.h"

#include "data/db_error.h"

#include <QFile>
#include <QFileInfo>

namespace tovra {

void DeleteFileIfExists(const QString& path)
{
    QFile file(path);
    if (!file.exists())
        return;
    // Adds the owner's write permission first, so a read-only file can be removed too.
    file.setPermissions(file.permissions() | QFileDevice::WriteOwner);
    if (!file.remove())
        throw DbError(QStringLiteral("%1 cannot be deleted: %2").arg(path, file.errorString()));
}

void CopyFileBytes(const QString& source, const QString& target)
{
    QFile in(source);
    if (!in.exists())
        return;
    if (!in.open(QIODevice::ReadOnly))
        throw DbError(QStringLiteral("%1 cannot be read: %2").arg(source, in.errorString()));
    // Reads the whole source into memory; a write shorter than the data, or a failed flush,
    // throws.
    const QByteArray bytes = in.readAll();
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(bytes) != bytes.size() ||
        !out.flush())
        throw DbError(QStringLiteral("%1 cannot be written: %2").arg(target, out.errorString()));
}

QString WithSuffix(const QString& path, const QString& suffix)
{
    return QFileInfo(path).suffix().compare(suffix, Qt::CaseInsensitive) == 0 ? path : path + u'.' + suffix;
}

}  // namespace tovra
