#pragma once

#include <QString>

namespace tovra {

/// The folder that holds Database/ and Images/: `overrideFolder` when given, else the
/// executable's folder when it is writable, else the per-user data folder.
QString ChooseHomeFolder(const QString& overrideFolder);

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
