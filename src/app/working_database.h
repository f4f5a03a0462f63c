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

}  // namespace tovra
