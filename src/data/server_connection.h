#pragma once

#include "data/db_connection.h"
#include "data/server_address.h"

#include <QSqlDatabase>
#include <QString>
#include <functional>
#include <optional>

namespace tovra {

/// Asks the user for the password of the server's user; nullopt when cancelled.
using ServerPasswordAsker = std::function<std::optional<QString>(const ServerAddress& server)>;

/// Installs what asks for a password the server wants and ~/.pgpass does not hold (the
/// program asks in a window; commands install none and say where to put it). A password
/// typed here is kept in memory for the program's run only, never written anywhere.
void SetServerPasswordAsker(ServerPasswordAsker asker);

/// Opens the clinic database at `server` on a connection of its own, with the checks of
/// DbConnection::open: an unreachable server, a refused password, a missing database, a
/// database that is not a Tovra database or was made by a newer version are refused with
/// a clear message and nothing in them changes. An empty database (no tables at all)
/// becomes a new clinic with CreateIfMissing and is refused otherwise. The caller removes
/// the connection. Throws DbError.
QSqlDatabase OpenServerDatabase(const ServerAddress& server, const QString& connectionName,
                                DbConnection::OpenMode mode);

/// The settings of each session with the clinic's server, run on every connection to it.
void ApplyServerSessionSettings(const QSqlDatabase& db);

/// True when the database at `server` holds no tables at all: a database made for a new
/// clinic. Throws DbError when it cannot be reached.
bool ServerDatabaseIsEmpty(const ServerAddress& server);
bool IsEmptyServerDatabase(const QSqlDatabase& db);

/// A plain connection to the database at `server`, password handled as for
/// OpenServerDatabase, with no check of what the database holds: for filling an empty
/// database with a whole clinic. The caller removes the connection. Throws DbError.
QSqlDatabase ConnectToServer(const ServerAddress& server, const QString& connectionName);

/// Forgets every password typed in this run.
void ForgetTypedServerPasswords();

/// The password in use for `server` when one was typed in this run (for the server's
/// backup tools); empty when ~/.pgpass or nothing provides it.
QString TypedServerPassword(const ServerAddress& server);

}  // namespace tovra
