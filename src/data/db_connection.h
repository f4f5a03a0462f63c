#pragma once

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

class QSqlDriver;
struct sqlite3;

namespace tovra {

struct ServerAddress;

/// The one database connection of the process, on which every screen runs its SQL.
/// Values always go in as bound parameters (`?` in the text, in order).
class DbConnection {
public:
    enum class OpenMode {
        ExistingOnly,     ///< a missing file is an error
        CreateIfMissing,  ///< a missing file becomes a new clinic database
    };

    /// Opens (or replaces) the connection on the database file. Refuses, with a message in
    /// a DbError that names the file and says what to do, and without changing the file: a
    /// missing file (ExistingOnly), a folder, an empty file, a read-only file or folder, a
    /// file that is not a Tovra database, a damaged one, or one made by a newer version.
    /// Only a missing file is made into a new clinic database (CreateIfMissing).
    static void open(const QString& filePath, OpenMode mode);
    /// Opens (or replaces) the connection on a clinic database on a database server, with
    /// the same checks and, for CreateIfMissing, a new clinic in an empty database.
    static void openServer(const ServerAddress& server, OpenMode mode);
    static void close();
    static bool isOpen();
    static QString filePath();
    static QSqlDatabase database();

    /// Runs one statement; throws DbError with the database's message on failure.
    static QSqlQuery exec(const QString& sql, const QVariantList& binds = {});
    /// First column of the first row, or an invalid QVariant when there is no row.
    static QVariant scalar(const QString& sql, const QVariantList& binds = {});
    /// exec() on a connection of its own.
    static QSqlQuery execOn(const QSqlDatabase& db, const QString& sql,
                            const QVariantList& binds = {});
    /// A query read row by row (forward only) on either engine, on a connection of its own
    /// that runs nothing else while it is read.
    static QSqlQuery streamOn(const QSqlDatabase& db, const QString& sql, const QVariantList& binds);

    /// Opens a second connection to the clinic database of this one, set up the same way,
    /// on the calling thread (for reading beside it). The caller removes the connection.
    /// Throws DbError.
    static QSqlDatabase openBeside(const QString& connectionName);

    /// Opens a database file on a connection of its own (for copies, probes and tools),
    /// applying the same checks as open(). The caller removes the connection.
    static QSqlDatabase openSeparate(const QString& filePath, const QString& connectionName,
                                     OpenMode mode);

    /// The SQLite handle under the connection, for the backup API and bulk loads. Throws
    /// DbError when the connection is closed or not SQLite.
    static sqlite3* sqliteHandle();

    static constexpr const char* kConnectionName = "tovra";
    static constexpr int kBusyTimeoutMs = 10000;
    /// Page cache of each connection in KiB: a ten-year clinic's searches stay in memory.
    static constexpr int kCacheKiB = 32768;
};

/// The SQLite handle under a driver; null when the driver is not SQLite's or not open.
sqlite3* SqliteHandleOf(const QSqlDriver* driver);

}  // namespace tovra
