#include "app/home_folder.h"

#include "app/globals.h"
#include "data/db_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace tovra {
namespace {

bool IsWritableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    return info.isDir() && info.isWritable();
}

void EnsureFolder(const QString& folder)
{
    if (!QDir().mkpath(folder))
        throw DbError(QStringLiteral("The folder %1 cannot be created.")
                          .arg(QDir::toNativeSeparators(folder)));
}

}  // namespace

QString ChooseHomeFolder(const QString& overrideFolder)
{
    if (!overrideFolder.isEmpty())
        return QDir(overrideFolder).absolutePath();
    const QString programFolder = QCoreApplication::applicationDirPath();
    if (IsWritableFolder(programFolder))
        return programFolder;
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
}

void PrepareHomeFolder(const QString& homeFolder)
{
    HomeFolder = QDir::cleanPath(homeFolder);
    LocalDatabaseFolder = QDir(HomeFolder).filePath(QStringLiteral("Database"));
    EnsureFolder(LocalDatabaseFolder);
    EnsureFolder(QDir(HomeFolder).filePath(QStringLiteral("Images")));
}

QString WorkingDatabasePath()
{
    return QDir(DatabaseFolder).filePath(kDatabaseFileName);
}

QString LocalDatabasePath()
{
    return QDir(LocalDatabaseFolder).filePath(kDatabaseFileName);
}

QString ImagesFolder()
{
    if (DatabaseFolder.isEmpty())
        return QDir(HomeFolder).filePath(QStringLiteral("Images"));
    return QDir::cleanPath(QDir(DatabaseFolder).filePath(QStringLiteral("../Images")));
}

}  // namespace tovra
