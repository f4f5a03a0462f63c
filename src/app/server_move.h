#pragma once

#include "data/server_address.h"

#include <QTextStream>

namespace tovra {

/// Copies the clinic database file open as DbConnection into the empty database at
/// `server` (CopyClinicDatabase), reading the file in one read transaction so nothing
/// changes while it is copied, and writes each table's rows and money sums, on the file
/// and on the server, to `out`. True when they all match; the copy is then committed,
/// else the server database is left empty. Throws DbError when it cannot copy.
bool CopyClinicToServer(const ServerAddress& server, QTextStream& out);

/// Makes the home folder's local database (Database/clinic.mdb, not open as DbConnection)
/// point at the database server. Throws DbError.
void SwitchHomeToServer(const ServerAddress& server);

}  // namespace tovra
