/*
 * Picks and opens the working database from the globals DatabaseFolder and DatabaseServer.
 * OpenWorkingDatabase first fills those globals from the local settings, the way StartUp does, and
 * then connects.
 */
#include "app/working_database.h"

#include "app/globals.h"
#include "app/home_folder.h"
#include "app/startup.h"
#include "data/data_changes.h"
#include "data/db_error.h"
#include "data/server_address.h"

#include <QDir>
#include <QFileInfo>

namespace tovra {

void ConnectWorkingDatabase(DbConnection::OpenMode mode)
{
    // An empty DatabaseServer means the file location; otherwise the stored text is parsed into a
    // ServerAddress.
    if (DatabaseServer.isEmpty())
        DbConnection::open(WorkingDatabasePath(), mode);
    else
        DbConnection::openServer(ServerAddress::parse(DatabaseServer), mode);
    DataChanges::instance().watch();
}

QString WorkingDatabaseName()
{
    if (DatabaseServer.isEmpty())
        return QDir::toNativeSeparators(WorkingDatabasePath());
    return ServerAddress::parse(DatabaseServer).describe();
}

void OpenWorkingDatabase(const QString& homeFolder)
{
    const QString home = QDir::toNativeSeparators(homeFolder);
    // Checking for the file before PrepareHomeFolder and the ExistingOnly open gives a message
    // that names the home folder.
    if (!QFileInfo::exists(QDir(homeFolder).filePath(QStringLiteral("Database/") + kDatabaseFileName)))
        throw DbError(QStringLiteral("There is no clinic in %1: give the home folder of a clinic with --home DIR, "
                                     "or start Tovra and log in once.").arg(home));
    PrepareHomeFolder(homeFolder);
    DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::ExistingOnly);
    DatabaseFolder = DatabaseFolderFromSettings();
    DatabaseServer = DatabaseServerFromSettings();
    // An empty folder means the settings gave no usable mode, so connecting is refused rather than
    // attempted.
    if (DatabaseFolder.isEmpty())
        throw DbError(QStringLiteral("No database location has been chosen yet in %1: start Tovra and log in "
                                     "once.").arg(home));
    ConnectWorkingDatabase(DbConnection::OpenMode::ExistingOnly);
}

}  // namespace tovra
