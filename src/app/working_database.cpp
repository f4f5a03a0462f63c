#include "app/working_database.h"

#include "app/globals.h"
#include "app/home_folder.h"
#include "data/data_changes.h"
#include "data/server_address.h"

#include <QDir>

namespace tovra {

void ConnectWorkingDatabase(DbConnection::OpenMode mode)
{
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

}  // namespace tovra
