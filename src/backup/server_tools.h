#pragma once

#include "data/server_address.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <functional>

namespace tovra {

/// A program of PostgreSQL (pg_dump, pg_restore, initdb ...): the newest installed version's
/// under /usr/lib/postgresql, else the one on the PATH. Throws DbError when there is none.
QString PostgresProgram(const QString& name);

/// Runs a PostgreSQL client program against `server`, with the password typed in this run
/// (if any) in its environment only, and returns what it wrote to its standard output.
/// Each line of its messages goes to `onMessage`. Throws DbError with `failure` (holding
/// %1 for the program's own words) when it cannot run or fails.
QByteArray RunServerTool(const QString& program, const QStringList& arguments,
                         const ServerAddress& server, const QString& failure,
                         const std::function<void(const QString& line)>& onMessage = {});

}  // namespace tovra
