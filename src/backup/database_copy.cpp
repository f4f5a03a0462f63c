/*
 * Copies SQLite databases page by page for backup and restore, and hands a server database to the
 * server routines. Both directions go through CopyPages on SQLite's online backup API with the
 * live connection on one side. BackupDatabase writes into a temporary file beside the target,
 * checks it and renames it into place; RestoreDatabase checks the source, backs the working
 * database up to a new millisecond-dated pre-restore copy, copies into the live connection and
 * then prunes older copies. SqliteFile owns the connection to the other file for one copy.
 */
#include "backup/database_copy.h"

#include "app/globals.h"
#include "backup/server_backup.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/schema.h"

#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sqlite3.h>

namespace tovra {
namespace {

/// Pages per step aim at about this many progress updates.
constexpr int kProgressSteps = 100;
// With kProgressSteps at 100, a 50,000-page database is copied 500 pages a step; below 6,400 pages
// the minimum of 64 holds.
constexpr int kMinimumPagesPerStep = 64;
/// After this many restarts caused by other PCs' writes, the rest is copied in one step
/// under one read lock, so a busy clinic cannot keep a backup from finishing.
constexpr int kRestartsBeforeOneStep = 3;
// Pause between tries while a lock is held; tries stop once the busy spell passes
// DbConnection::kBusyTimeoutMs.
constexpr int kBusyRetryMs = 50;

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

/// A SQLite connection of our own on a file, closed when it goes out of scope.
class SqliteFile {
public:
    SqliteFile(const QString& path, int flags)
    {
        const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db_, flags, nullptr);
        if (rc != SQLITE_OK)
            throw DbError(QStringLiteral("The file %1 cannot be opened: %2")
                              .arg(Native(path), QString::fromUtf8(sqlite3_errstr(rc))));
        // Statements on this connection wait for other PCs' locks instead of failing at once with
        // SQLITE_BUSY.
        sqlite3_busy_timeout(db_, DbConnection::kBusyTimeoutMs);
    }
    ~SqliteFile() { sqlite3_close(db_); }
    SqliteFile(const SqliteFile&) = delete;
    SqliteFile& operator=(const SqliteFile&) = delete;

    sqlite3* handle() const { return db_; }

    /// First column of the first row of a statement; throws DbError with SQLite's message.
    QString firstValue(const char* sql) const
    {
        sqlite3_stmt* statement = nullptr;
        int rc = sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr);
        QString value;
        if (rc == SQLITE_OK) {
            rc = sqlite3_step(statement);
            // A statement with no row ends in SQLITE_DONE, which is no error, and leaves the value
            // empty; a NULL column gives a null pointer, which fromUtf8 turns into an empty text.
            if (rc == SQLITE_ROW)
                value = QString::fromUtf8(
                    reinterpret_cast<const char*>(sqlite3_column_text(statement, 0)));
        }
        // Finalized whether or not prepare succeeded; finalizing a null statement does nothing.
        sqlite3_finalize(statement);
        if (rc != SQLITE_ROW && rc != SQLITE_DONE)
            throw DbError(QString::fromUtf8(sqlite3_errmsg(db_)));
        return value;
    }

private:
    sqlite3* db_ = nullptr;
};

const QString kPreRestorePrefix = QStringLiteral("clinic-before-restore-");
const QString kPreRestoreSuffix = QStringLiteral(".bk");

QDir PreRestoreFolder()
{
    // A server database has no local file, so its pre-restore copies go to the home folder's
    // Database folder.
    return CurrentEngine() == SqlEngine::Postgres ? QDir(LocalDatabaseFolder)
                                                  : QFileInfo(DbConnection::filePath()).dir();
}

bool IsWorkingDatabase(const QString& path)
{
    const QString working = QFileInfo(DbConnection::filePath()).canonicalFilePath();
    // canonicalFilePath is empty for a file that does not exist, so a new target never matches,
    // while links and relative paths to the working file do.
    return !working.isEmpty() && QFileInfo(path).canonicalFilePath() == working;
}

/// Copies every page of `source` into `destination` with SQLite's backup API. Each step
/// reads a consistent state; when other connections write between steps the copy starts
/// over by itself. Returns an empty text on success, else what went wrong.
QString CopyPages(sqlite3* destination, sqlite3* source, const CopyProgress& progress)
{
    sqlite3_backup* backup = sqlite3_backup_init(destination, "main", source, "main");
    if (!backup)
        return QString::fromUtf8(sqlite3_errmsg(destination));

    // Starts small, so the first step learns the page count before the step size is set from it.
    int pagesPerStep = kMinimumPagesPerStep;
    int restarts = 0;
    int lastRemaining = -1;
    QElapsedTimer busyFor;
    int rc = SQLITE_OK;
    while (rc != SQLITE_DONE) {
        rc = sqlite3_backup_step(backup, pagesPerStep);
        // A lock on either side is retried without advancing; busyFor times the whole busy spell
        // and is reset by the first step that gets through.
        if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED) {
            if (!busyFor.isValid())
                busyFor.start();
            // Giving up leaves rc at BUSY or LOCKED, which is reported below as the database
            // staying in use.
            if (busyFor.elapsed() > DbConnection::kBusyTimeoutMs)
                break;
            sqlite3_sleep(kBusyRetryMs);
            continue;
        }
        busyFor.invalidate();
        if (rc != SQLITE_OK && rc != SQLITE_DONE)
            break;
        const int total = sqlite3_backup_pagecount(backup);
        const int remaining = sqlite3_backup_remaining(backup);
        // A rise in remaining means another connection wrote and SQLite restarted the copy; at the
        // third rise pagesPerStep becomes -1, copying all the rest in one step, and the
        // pagesPerStep > 0 test keeps it there.
        if (lastRemaining >= 0 && remaining > lastRemaining && ++restarts >= kRestartsBeforeOneStep)
            pagesPerStep = -1;
        else if (pagesPerStep > 0)
            pagesPerStep = std::max(kMinimumPagesPerStep, total / kProgressSteps);
        lastRemaining = remaining;
        // copied is total minus remaining, so a restart makes the bar jump back.
        if (progress)
            progress(total - remaining, total);
    }
    // Releases the backup object on every outcome; the result is decided by rc from the loop.
    sqlite3_backup_finish(backup);
    if (rc == SQLITE_DONE)
        return QString();
    if (rc == SQLITE_BUSY || rc == SQLITE_LOCKED)
        return QStringLiteral("the database stayed in use by another PC; please try again");
    return QString::fromUtf8(sqlite3_errstr(rc));
}

/// Refuses a file that is not a sound Tovra database this version can read.
void CheckTovraDatabase(const SqliteFile& file, const QString& path, const char* checkPragma)
{
    QString applicationId;
    try {
        // A file that is not SQLite fails at its first statement and is reported as not a Tovra
        // database or damaged.
        applicationId = file.firstValue("PRAGMA application_id");
    } catch (const DbError& error) {
        throw DbError(QStringLiteral("The file %1 is not a Tovra database or is damaged (%2).")
                          .arg(Native(path), error.message()));
    }
    if (applicationId.toInt() != kApplicationId)
        throw DbError(QStringLiteral("The file %1 is not a Tovra database.").arg(Native(path)));
    // This and older schema versions are accepted; a file without schema_version throws DbError
    // from firstValue.
    if (file.firstValue("select version from schema_version").toInt() > kSchemaVersion)
        throw DbError(QStringLiteral("The file %1 was made by a newer version of Tovra.")
                          .arg(Native(path)));
    const QString check = file.firstValue(checkPragma);
    if (check != QLatin1String("ok"))
        throw DbError(QStringLiteral("The file %1 is damaged (%2).").arg(Native(path), check));
}

}  // namespace

QString DefaultBackupPath()
{
    return QDir(LocalDatabaseFolder).filePath(kDefaultBackupName);
}

QStringList PreRestoreCopies()
{
    const QDir folder = PreRestoreFolder();
    QStringList copies;
    for (const QString& name : folder.entryList({kPreRestorePrefix + u'*' + kPreRestoreSuffix}, QDir::Files,
                                                QDir::Name | QDir::Reversed))
        copies << folder.filePath(name);
    return copies;
}

QString NewPreRestoreCopyPath()
{
    const QDir folder = PreRestoreFolder();
    // A taken name moves the stamp on by one millisecond until a free name turns up, so copies
    // within one millisecond still differ.
    for (QDateTime stamp = QDateTime::currentDateTime();; stamp = stamp.addMSecs(1)) {
        const QString path = folder.filePath(kPreRestorePrefix +
                                             stamp.toString(QStringLiteral("yyyy-MM-dd-HHmmss-zzz")) +
                                             kPreRestoreSuffix);
        if (!QFileInfo::exists(path))
            return path;
    }
}

void KeepNewestPreRestoreCopies()
{
    const QStringList copies = PreRestoreCopies();
    // PreRestoreCopies is newest first, so indexes from kKeptPreRestoreCopies on are the older
    // copies; a failed remove is ignored.
    for (qsizetype old = kKeptPreRestoreCopies; old < copies.size(); ++old)
        QFile::remove(copies.at(old));
}

void BackupDatabase(const QString& target, const CopyProgress& progress)
{
    if (CurrentEngine() == SqlEngine::Postgres)
        return BackupServerDatabase(target, progress);
    sqlite3* live = DbConnection::sqliteHandle();
    const QFileInfo targetInfo(target);
    // Renaming the finished copy over the working file would replace the live database under its
    // open connection.
    if (IsWorkingDatabase(target))
        throw DbError(QStringLiteral("A backup cannot be written over the working database %1.")
                          .arg(Native(target)));
    if (targetInfo.isDir())
        throw DbError(QStringLiteral("%1 is a folder; please choose a file name.").arg(Native(target)));
    if (!targetInfo.absoluteDir().exists())
        throw DbError(QStringLiteral("The folder %1 does not exist.")
                          .arg(Native(targetInfo.absolutePath())));

    // Beside the target, so the finished copy can replace it in one rename.
    QTemporaryFile partial(targetInfo.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    // open creates the file under a unique name; it is closed again because an empty file is a
    // valid new SQLite database for the connection below.
    if (!partial.open())
        throw DbError(QStringLiteral("The backup cannot be written in %1: %2")
                          .arg(Native(targetInfo.absolutePath()), partial.errorString()));
    partial.close();
    {
        // The braces close this connection before setPermissions and the rename touch the file.
        SqliteFile copy(partial.fileName(), SQLITE_OPEN_READWRITE);
        const QString failure = CopyPages(copy.handle(), live, progress);
        if (!failure.isEmpty())
            throw DbError(QStringLiteral("The backup could not be written to %1: %2")
                              .arg(Native(target), failure));
        // Checked in the copy itself, so a wrongly copied backup never replaces an existing
        // target.
        CheckTovraDatabase(copy, partial.fileName(), "PRAGMA quick_check");
    }
    // The temporary file is private to its owner; the backup is read by whoever may read
    // the database. Best effort: some backup media (FAT sticks) keep no permissions.
    partial.setPermissions(QFileInfo(DbConnection::filePath()).permissions());
    // Until the rename succeeds, the QTemporaryFile still deletes the partial file when it goes
    // out of scope, including on every throw above.
    if (std::rename(QFile::encodeName(partial.fileName()).constData(),
                    QFile::encodeName(targetInfo.absoluteFilePath()).constData()) != 0)
        throw DbError(QStringLiteral("The backup could not be written to %1: %2")
                          .arg(Native(target), QString::fromLocal8Bit(std::strerror(errno))));
    // So the destructor leaves the renamed file alone.
    partial.setAutoRemove(false);
}

QString RestoreDatabase(const QString& source, const CopyProgress& progress)
{
    if (CurrentEngine() == SqlEngine::Postgres)
        return RestoreServerDatabase(source, progress);
    sqlite3* live = DbConnection::sqliteHandle();
    if (!QFileInfo(source).isFile())
        throw DbError(QStringLiteral("The backup file %1 does not exist.").arg(Native(source)));
    if (IsWorkingDatabase(source))
        throw DbError(QStringLiteral("The file %1 is the working database itself.").arg(Native(source)));
    // Read-only, so checking and copying from the backup cannot change it.
    const SqliteFile backup(source, SQLITE_OPEN_READONLY);
    CheckTovraDatabase(backup, source, "PRAGMA integrity_check");

    // Taken before any page is written; if it fails, BackupDatabase throws and the restore never
    // starts.
    const QString keptCopy = NewPreRestoreCopyPath();
    BackupDatabase(keptCopy);
    const QString failure = CopyPages(live, backup.handle(), progress);
    if (!failure.isEmpty()) {
        QFile::remove(keptCopy);  // the database is as it was: the copy adds nothing
        throw DbError(QStringLiteral("The database could not be restored from %1: %2. The working "
                                     "database was left as it was.")
                          .arg(Native(source), failure));
    }
    // Pruning follows only a successful restore, so a failed one never deletes older pre-restore
    // copies.
    KeepNewestPreRestoreCopies();
    return keptCopy;
}

}  // namespace tovra
