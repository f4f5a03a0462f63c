/*
 * Turns database failures into DbError texts for the user: fixed messages that name the file with
 * native separators and say what to do, and a mapping from SQLite result codes onto those
 * messages. On a server connection, the server's own first line is kept instead, with its severity
 * word removed. DatabaseFileOf finds the file through the raw SQLite handle, so the driver-based
 * overload can still name the file.
 */
#include "data/database_failure.h"

#include "data/db_connection.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDriver>
#include <QSqlError>
#include <sqlite3.h>

namespace tovra {
namespace {

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Closing sentence shared by the damaged and the empty-file messages.
const QString kRestore = QStringLiteral("Please restore it from a backup.");

/// SQLite's primary result code of a failure (extended codes carry it in the low byte).
int PrimaryCode(const QSqlError& error)
{
    bool isNumber = false;
    // A native code that is not a number yields SQLITE_OK, which matches no case, so the
    // database's own text is shown.
    const int code = error.nativeErrorCode().toInt(&isNumber);
    // An extended code such as SQLITE_IOERR_READ keeps SQLITE_IOERR in its low byte, so every read
    // or write variant gets the one disk-or-network message.
    return isNumber ? code & 0xff : SQLITE_OK;
}

}  // namespace

QString DamagedDatabaseMessage(const QString& filePath)
{
    return QStringLiteral("The database %1 is damaged and cannot be used. %2").arg(Native(filePath), kRestore);
}

QString EmptyDatabaseMessage(const QString& filePath)
{
    return QStringLiteral("The database %1 is empty (0 bytes), so it is damaged and cannot be used. %2")
        .arg(Native(filePath), kRestore);
}

QString ForeignDatabaseMessage(const QString& filePath)
{
    return QStringLiteral("The file %1 is not a Tovra database. Please restore the clinic's database "
                          "from a backup.")
        .arg(Native(filePath));
}

QString NewerDatabaseMessage(const QString& filePath, int fileVersion, int programVersion)
{
    return QStringLiteral("The database %1 was made by a newer version of Tovra (database version %2, "
                          "this program reads up to %3). Please install the newer version.")
        .arg(Native(filePath))
        .arg(fileVersion)
        .arg(programVersion);
}

QString ReadOnlyDatabaseMessage(const QString& filePath)
{
    return QStringLiteral("The database %1 cannot be written: the file is read-only. Please make it "
                          "writable and try again.")
        .arg(Native(filePath));
}

QString ReadOnlyFolderMessage(const QString& filePath)
{
    return QStringLiteral("The database %1 cannot be written: its folder %2 is read-only. Please make "
                          "the folder writable and try again.")
        .arg(Native(filePath), Native(QFileInfo(filePath).absolutePath()));
}

QString FolderInsteadOfDatabaseMessage(const QString& filePath)
{
    return QStringLiteral("The database %1 is a folder, not a database file. Please move the folder "
                          "away and restore the database from a backup.")
        .arg(Native(filePath));
}

QString MissingDatabaseMessage(const QString& filePath)
{
    return QStringLiteral("The database %1 does not exist. Please check the folder, or restore the "
                          "database from a backup.")
        .arg(Native(filePath));
}

DbError DatabaseFailure(const QSqlError& error, const QString& filePath)
{
    // Damaged and not-a-database share one message, as do cannot-open and permission; the
    // read-only case reuses the message that the checks before opening also give.
    switch (PrimaryCode(error)) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return DbError(DamagedDatabaseMessage(filePath));
    case SQLITE_IOERR:
        return DbError(QStringLiteral("The database %1 cannot be read or written: the disk or the network "
                                      "failed. Please try again; if this happens again, restore the "
                                      "database from a backup.")
                           .arg(Native(filePath)));
    case SQLITE_FULL:
        return DbError(QStringLiteral("The database %1 cannot be written: the disk is full. Please make "
                                      "room on the disk and try again.")
                           .arg(Native(filePath)));
    case SQLITE_READONLY:
        return DbError(ReadOnlyDatabaseMessage(filePath));
    case SQLITE_CANTOPEN:
    case SQLITE_PERM:
        return DbError(QStringLiteral("The database %1 cannot be reached: the file or its folder cannot be "
                                      "opened. Please check the folder and try again.")
                           .arg(Native(filePath)));
    default:
        break;
    }
    // Prefers the engine's own message; the combined driver text is used only when that is empty.
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    return DbError(text.trimmed());
}

DbError DatabaseFailure(const QSqlError& error, const QSqlDriver* driver)
{
    // A null driver or any non-PostgreSQL driver takes the SQLite path; DatabaseFileOf then gives
    // an empty name when there is no SQLite handle.
    if (!driver || driver->dbmsType() != QSqlDriver::PostgreSQL)
        return DatabaseFailure(error, DatabaseFileOf(driver));
    const QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    static const QRegularExpression severity(QStringLiteral("^(ERROR|FATAL):\\s+"));
    // Example: a message whose first line is "ERROR:  relation x does not exist" becomes "relation
    // x does not exist"; only a leading ERROR or FATAL is stripped.
    return DbError(text.section(u'\n', 0, 0).remove(severity).trimmed());
}

QString DatabaseFileOf(const QSqlDriver* driver)
{
    sqlite3* db = SqliteHandleOf(driver);
    // Asks for the file of the main database, not an attached one; with no handle, or no name from
    // SQLite, the result is an empty string.
    const char* file = db ? sqlite3_db_filename(db, "main") : nullptr;
    return file ? QString::fromUtf8(file) : QString();
}

}  // namespace tovra
