/*
 * Decides which folder holds Database/ and Images/: a command-line override, the system setting
 * file, the program's own folder or the per-user data folder. PrepareHomeFolder stores that choice
 * in the folder globals and creates both subfolders. The path helpers read those globals, so
 * PrepareHomeFolder must run before them, and ImagesFolder follows DatabaseFolder once a location
 * is chosen. Two further helpers set permissions for a home shared by a group of staff.
 */
#include "app/home_folder.h"

#include "app/globals.h"
#include "data/db_error.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTextStream>
#include <sys/stat.h>
#include <unistd.h>

namespace tovra {
namespace {

bool IsWritableFolder(const QString& folder)
{
    const QFileInfo info(folder);
    // A path that does not exist is not a folder, so it is never chosen.
    return info.isDir() && info.isWritable();
}

void EnsureFolder(const QString& folder)
{
    // mkpath also makes missing parents and succeeds when the folder already exists.
    if (!QDir().mkpath(folder))
        throw DbError(QStringLiteral("The folder %1 cannot be created.")
                          .arg(QDir::toNativeSeparators(folder)));
}

/// An installed program lives in a `bin` folder (/usr/bin), which is no place for data even
/// when it is writable (for root).
bool IsInstalledProgramFolder(const QString& folder)
{
    return QDir(folder).dirName() == QLatin1String("bin");
}

/// The folder named by the setting file's `home=` line; empty when the file does not exist.
QString SystemHomeFolder(const QString& settingFile)
{
    QFile file(settingFile);
    if (!file.exists())
        return QString();
    const QString name = QDir::toNativeSeparators(settingFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DbError(QStringLiteral("The setting file %1 cannot be read: %2").arg(name, file.errorString()));
    QTextStream in(&file);
    QString home;
    // Blank and '#' lines are skipped but still counted, so error messages name the file's real
    // line.
    for (int lineNumber = 1; !in.atEnd(); ++lineNumber) {
        const QString line = in.readLine().trimmed();
        if (line.isEmpty() || line.startsWith(u'#'))
            continue;
        const auto refuse = [&](const QString& reason) {
            return DbError(QStringLiteral("%1, line %2: %3. The file may hold one line home=FOLDER.")
                               .arg(name).arg(lineNumber).arg(reason));
        };
        const qsizetype equals = line.indexOf(u'=');
        // With no '=', left(-1) and mid(0) both give the whole line, so the error quotes the line
        // itself. "home = /srv/clinic/" gives key "home" and, after cleanPath, "/srv/clinic".
        const QString key = line.left(equals).trimmed();
        const QString value = line.mid(equals + 1).trimmed();
        if (equals < 0 || key != QLatin1String("home"))
            throw refuse(QStringLiteral("\"%1\" is not a setting").arg(equals < 0 ? line : key));
        if (!home.isEmpty())
            throw refuse(QStringLiteral("home= is given twice"));
        if (!QDir::isAbsolutePath(value))
            throw refuse(QStringLiteral("home= needs the full path of a folder"));
        home = QDir::cleanPath(value);
    }
    // A file holding only comments gives an empty result, which ChooseHome treats like a missing
    // file.
    return home;
}

}  // namespace

HomeChoice ChooseHome(const QString& overrideFolder, const QString& systemSettingFile,
                      const QString& programFolder)
{
    if (!overrideFolder.isEmpty())
        return {QDir(overrideFolder).absolutePath()};
    const QString systemHome = SystemHomeFolder(systemSettingFile);
    if (!systemHome.isEmpty())
        return {systemHome, true};
    if (IsWritableFolder(programFolder) && !IsInstalledProgramFolder(programFolder))
        return {programFolder};
    return {QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)};
}

HomeChoice ChooseHome(const QString& overrideFolder)
{
    return ChooseHome(overrideFolder, kSystemSettingFile, QCoreApplication::applicationDirPath());
}

QString ChooseHomeFolder(const QString& overrideFolder)
{
    return ChooseHome(overrideFolder).folder;
}

void ShareNewFilesWithGroup()
{
    // Masks every bit for others, so a new file requested as 0666 becomes 0660 and a folder
    // requested as 0777 becomes 0770.
    umask(S_IRWXO);
}

void ShareFileWithGroup(const QString& file)
{
    const QFileInfo info(file);
    // Only the owner may change a file's mode, so files of other users and missing files are left
    // alone.
    if (info.exists() && info.ownerId() == geteuid())
        QFile::setPermissions(file, info.permissions() | QFile::ReadGroup | QFile::WriteGroup);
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
    // A DatabaseFolder of "/srv/clinic/Database" gives "/srv/clinic/Images".
    return QDir::cleanPath(QDir(DatabaseFolder).filePath(QStringLiteral("../Images")));
}

}  // namespace tovra
