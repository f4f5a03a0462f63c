#pragma once

#include "data/db_connection.h"

#include <QString>

namespace tovra {

/// Opens DbConnection on the working database the location names: the clinic database on
/// the database server in DatabaseServer when there is one, else DatabaseFolder's
/// clinic.mdb, and watches it for other PCs' changes (DataChanges). Throws DbError;
/// DbConnection is then closed.
void ConnectWorkingDatabase(DbConnection::OpenMode mode);

/// The working database for messages: the file's path or the server database.
QString WorkingDatabaseName();

/// Opens DbConnection on the working database of an existing home folder, as the login does,
/// for the commands that run without a window. Refuses with a DbError, creating nothing, a
/// home folder without a database and one whose database location was never chosen.
void OpenWorkingDatabase(const QString& homeFolder);

}  // namespace tovra
