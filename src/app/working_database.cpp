#include "app/working_database.h"

#include "app/globals.h"
#include "app/home_folder.h"
#include "app/startup.h"
#include "data/db_connection.h"
#include "data/db_error.h"

#include <QDir>
#include <QFileInfo>

namespace tovra {

void OpenWorkingDatabase(const QString& homeFolder)
{
    const QString home = QDir::toNativeSeparators(homeFolder);
    if (!QFileInfo::exists(QDir(homeFolder).filePath(QStringLiteral("Database/") + kDatabaseFileName)))
        throw DbError(QStringLiteral("There is no clinic in %1: give the home folder of a clinic with --home DIR, "
                                     "or start Tovra and log in once.").arg(home));
    PrepareHomeFolder(homeFolder);
    DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::ExistingOnly);
    DatabaseFolder = DatabaseFolderFromSettings();
    if (DatabaseFolder.isEmpty())
        throw DbError(QStringLiteral("No database location has been chosen yet in %1: start Tovra and log in "
                                     "once.").arg(home));
    DbConnection::open(WorkingDatabasePath(), DbConnection::OpenMode::ExistingOnly);
}

}  // namespace tovra
