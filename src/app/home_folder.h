#pragma once

#include <QString>

namespace tovra {

/// The system-wide setting file: one `home=FOLDER` line names the home folder of every user
/// of the PC, for a clinic whose staff share one PC's database.
inline const QString kSystemSettingFile = QStringLiteral("/etc/tovra.conf");

struct HomeChoice {
    QString folder;
    bool sharedByStaff = false;  ///< named by the system setting file
};

/// The folder that holds Database/ and Images/, the first of: `overrideFolder` when given; the
/// `home=` line of `systemSettingFile` when the file exists; `programFolder` when it is
/// writable and is not the `bin` folder of an installed program; the per-user data folder.
/// Throws DbError for a setting file that cannot be read or holds a bad line.
HomeChoice ChooseHome(const QString& overrideFolder, const QString& systemSettingFile,
                      const QString& programFolder);
/// ChooseHome with kSystemSettingFile and the running program's folder.
HomeChoice ChooseHome(const QString& overrideFolder);
QString ChooseHomeFolder(const QString& overrideFolder);

/// For a home folder the staff share: the files and folders this process makes from now on
/// can be read and written by their folder's group, and by no one outside it.
void ShareNewFilesWithGroup();
/// Lets the file's group write it too, when this user owns it (SQLite creates a database that
/// only its owner can write, and its journal takes the database's permissions).
void ShareFileWithGroup(const QString& file);

/// Sets HomeFolder and LocalDatabaseFolder and creates Database/ and Images/ when missing.
/// Throws DbError when a folder cannot be created.
void PrepareHomeFolder(const QString& homeFolder);

/// DatabaseFolder + "/clinic.mdb", and the local LocalDatabaseFolder + "/clinic.mdb".
QString WorkingDatabasePath();
QString LocalDatabasePath();
/// Where patient photos live: DatabaseFolder/../Images, so every PC of a shared database
/// sees the same photos (the home folder's Images/ while no location is chosen).
QString ImagesFolder();

}  // namespace tovra
