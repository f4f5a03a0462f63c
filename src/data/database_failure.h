#pragma once

#include "data/db_error.h"

#include <QString>

class QSqlDriver;
class QSqlError;

namespace tovra {

// Why a database file cannot be used, in the program's words: each message names the
// file and says what to do.
QString DamagedDatabaseMessage(const QString& filePath);
QString EmptyDatabaseMessage(const QString& filePath);
QString ForeignDatabaseMessage(const QString& filePath);
QString NewerDatabaseMessage(const QString& filePath, int fileVersion, int programVersion);
QString ReadOnlyDatabaseMessage(const QString& filePath);
QString ReadOnlyFolderMessage(const QString& filePath);
QString FolderInsteadOfDatabaseMessage(const QString& filePath);
QString MissingDatabaseMessage(const QString& filePath);

/// A failed open, statement or row read as a DbError. Damage, a file that cannot be
/// reached, a disk or network failure, a full disk and a read-only file are told in the
/// program's words with the file's name; any other failure keeps the database's own text.
DbError DatabaseFailure(const QSqlError& error, const QString& filePath);
/// A failed statement or row read on the connection of `driver`: on a SQLite file as
/// above; on a database server, the first line of the server's message, which says what
/// went wrong (the rest repeats the statement and the error code).
DbError DatabaseFailure(const QSqlError& error, const QSqlDriver* driver);

/// The file of the SQLite database a driver works on; empty when there is none.
QString DatabaseFileOf(const QSqlDriver* driver);

}  // namespace tovra
