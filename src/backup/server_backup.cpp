/*
 * Backs up and restores the working PostgreSQL database with pg_dump and pg_restore, each run
 * through RunServerTool. A backup is dumped into a temporary file beside the target, checked by
 * CheckServerBackup exactly as a restore would check it, then renamed over the target. A restore
 * checks the source the same way and first dumps the current database into a new pre-restore copy.
 * It then drops the extension entries from the archive's table of contents and restores the rest
 * in one transaction. Both drive the progress bar by counting verbose message lines that name a
 * table against a table count.
 */
#include "backup/server_backup.h"

#include "app/globals.h"
#include "backup/server_tools.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/schema.h"
#include "data/server_address.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tovra {
namespace {

// The 16 header bytes of a SQLite 3 file: the text plus its terminating zero byte, which the
// explicit size keeps.
const QByteArray kSqliteHeader("SQLite format 3", 16);

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

// Only the Postgres engine with a configured server address has a server to dump or restore;
// anything else throws before any program runs.
ServerAddress WorkingServer()
{
    if (DatabaseServer.isEmpty() || CurrentEngine() != SqlEngine::Postgres)
        throw DbError(QStringLiteral("The working database is not on a database server."));
    return ServerAddress::parse(DatabaseServer);
}

QString ConnectionArgument(const ServerAddress& server)
{
    return QStringLiteral("--dbname=") + server.toText();
}

/// Counts the lines of a program's messages that start a table, for the progress bar.
class TableProgress {
public:
    // The total is clamped to at least 1, so a count of 0 reports progress as 1 of 1 rather than a
    // zero total.
    TableProgress(const CopyProgress& progress, const char* marker, int tables)
        : progress_(progress), marker_(QLatin1String(marker)), tables_(std::max(tables, 1))
    {
    }
    void operator()(const QString& line)
    {
        // done_ is capped at tables_: with 12 marked lines and 10 counted tables the bar stops at
        // 10 of 10.
        if (progress_ && line.contains(marker_))
            progress_(std::min(++done_, tables_), tables_);
    }

private:
    CopyProgress progress_;
    QString marker_;
    int tables_;
    int done_ = 0;
};

bool IsSqliteFile(const QString& path)
{
    QFile file(path);
    // False when the file cannot be opened or is shorter than the 16 header bytes.
    return file.open(QIODevice::ReadOnly) && file.read(kSqliteHeader.size()) == kSqliteHeader;
}

/// The archive's table of contents, one entry a line.
QStringList Contents(const QString& archive, const ServerAddress& server)
{
    // Only %1 is filled here; the remaining %2 becomes the lowest placeholder and gets the
    // program's own words from failure.arg in RunServerTool.
    const QString failure =
        QStringLiteral("The file %1 is not a Tovra database backup or is damaged (%2).")
            .arg(Native(archive));
    // pg_restore --list prints the archive's table of contents without touching the database, and
    // fails on a file that is no pg_dump archive.
    const QByteArray list = RunServerTool(QStringLiteral("pg_restore"),
                                          {QStringLiteral("--list"), archive}, server, failure);
    return QString::fromUtf8(list).split(u'\n', Qt::SkipEmptyParts);
}

bool HoldsTableData(const QStringList& contents, const QString& table)
{
    // The trailing space keeps a longer name from matching, e.g. schema_version_old does not count
    // as schema_version.
    const QRegularExpression entry(QStringLiteral(" TABLE DATA \\w+ %1 ").arg(table));
    return std::any_of(contents.cbegin(), contents.cend(),
                       [&entry](const QString& line) { return line.contains(entry); });
}

/// The first column of the first row that the archive holds for a table.
QString FirstValue(const QString& archive, const QString& table, const ServerAddress& server)
{
    const QString failure = QStringLiteral("The file %1 cannot be read (%2).").arg(Native(archive));
    const QStringList lines =
        QString::fromUtf8(RunServerTool(QStringLiteral("pg_restore"),
                                        {QStringLiteral("--data-only"), QStringLiteral("--table=") + table,
                                         QStringLiteral("--file=-"), archive},
                                        server, failure))
            .split(u'\n');
    // The row after the COPY header is the first data row; its first tab-separated field is the
    // first column. The result is empty when no COPY line is followed by another line.
    for (qsizetype i = 0; i + 1 < lines.size(); ++i) {
        if (lines.at(i).startsWith(QLatin1String("COPY ")))
            return lines.at(i + 1).section(u'\t', 0, 0);
    }
    return QString();
}

/// Refuses a file that is not a backup of a Tovra database server this version can read;
/// returns its table of contents.
QStringList CheckServerBackup(const QString& archive, const ServerAddress& server)
{
    // A SQLite file gets its own message before pg_restore would reject it with the generic
    // damaged-file one.
    if (IsSqliteFile(archive))
        throw DbError(QStringLiteral("The file %1 is a backup of a clinic database file, not of the "
                                     "database server: it cannot be restored on the server.")
                          .arg(Native(archive)));
    const QStringList contents = Contents(archive, server);
    // The two table-data checks short-circuit, so pg_restore runs again only for an archive that
    // holds both tables. A mark value that is not a number reads as 0 and is refused.
    if (!HoldsTableData(contents, kServerMarkTable) || !HoldsTableData(contents, QStringLiteral("schema_version")) ||
        FirstValue(archive, kServerMarkTable, server).toLongLong() != kApplicationId)
        throw DbError(QStringLiteral("The file %1 is not a Tovra database backup.").arg(Native(archive)));
    // Only a newer schema is refused; equal and older versions pass.
    if (FirstValue(archive, QStringLiteral("schema_version"), server).toInt() > kSchemaVersion)
        throw DbError(QStringLiteral("The file %1 was made by a newer version of Tovra.").arg(Native(archive)));
    return contents;
}

int TableCount()
{
    // The total for the backup's progress bar, matched against pg_dump's per-table verbose lines.
    return DbConnection::scalar(QStringLiteral("select count(*) from pg_catalog.pg_tables "
                                               "where schemaname = current_schema()"))
        .toInt();
}

}  // namespace

void BackupServerDatabase(const QString& target, const CopyProgress& progress)
{
    const ServerAddress server = WorkingServer();
    const QFileInfo targetInfo(target);
    // Checked before anything is dumped, so a wrong target costs no dump.
    if (targetInfo.isDir())
        throw DbError(QStringLiteral("%1 is a folder; please choose a file name.").arg(Native(target)));
    if (!targetInfo.absoluteDir().exists())
        throw DbError(QStringLiteral("The folder %1 does not exist.").arg(Native(targetInfo.absolutePath())));

    // Beside the target, so the finished copy can replace it in one rename.
    QTemporaryFile partial(targetInfo.absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!partial.open())
        throw DbError(QStringLiteral("The backup cannot be written in %1: %2")
                          .arg(Native(targetInfo.absolutePath()), partial.errorString()));
    // Closed so pg_dump can write the file by name. The QTemporaryFile object still removes it
    // when it goes out of scope, so any throw below leaves no partial file and the target
    // untouched.
    partial.close();
    RunServerTool(QStringLiteral("pg_dump"),
                  {QStringLiteral("--format=custom"), QStringLiteral("--verbose"),
                   QStringLiteral("--file=") + partial.fileName(), ConnectionArgument(server)},
                  server,
                  QStringLiteral("The backup could not be written to %1: %2").arg(Native(target)),
                  TableProgress(progress, "dumping contents of table", TableCount()));
    // The new dump passes the same check a restore applies, so the target is replaced only by a
    // file the restore will accept.
    CheckServerBackup(partial.fileName(), server);
    if (std::rename(QFile::encodeName(partial.fileName()).constData(),
                    QFile::encodeName(targetInfo.absoluteFilePath()).constData()) != 0)
        throw DbError(QStringLiteral("The backup could not be written to %1: %2")
                          .arg(Native(target), QString::fromLocal8Bit(std::strerror(errno))));
    // After the rename the temporary name no longer exists, so its removal on destruction is
    // switched off.
    partial.setAutoRemove(false);
}

QString RestoreServerDatabase(const QString& source, const CopyProgress& progress)
{
    const ServerAddress server = WorkingServer();
    if (!QFileInfo(source).isFile())
        throw DbError(QStringLiteral("The backup file %1 does not exist.").arg(Native(source)));
    // Checked before the kept copy is made, so a refused file costs no copy.
    QStringList contents = CheckServerBackup(source, server);

    const QString keptCopy = NewPreRestoreCopyPath();
    // Without a progress callback; if this backup throws, nothing has been restored yet.
    BackupServerDatabase(keptCopy);

    // The trigram extension stays as it is in the database: dropping and making it again
    // would need its owner's rights, and its objects do not change with the clinic's data.
    contents.removeIf([](const QString& entry) { return entry.contains(QLatin1String(" EXTENSION ")); });
    QTemporaryFile list;
    // Flushed but left open, so pg_restore reads the whole list from the file's name while the
    // file still exists.
    if (!list.open() || list.write(contents.join(u'\n').toUtf8() + '\n') < 0 || !list.flush())
        throw DbError(QStringLiteral("The restore cannot prepare its work file: %1").arg(list.errorString()));
    // The progress total counts the TABLE DATA entries left after the extension entries were
    // removed.
    const int tables = int(contents.filter(QStringLiteral("TABLE DATA")).size());
    try {
        // --clean with --if-exists drops each object before making it again, without failing on
        // objects that do not exist. --single-transaction makes the restore all or nothing, and
        // --use-list restores only the entries in the work file.
        RunServerTool(QStringLiteral("pg_restore"),
                      {QStringLiteral("--clean"), QStringLiteral("--if-exists"),
                       QStringLiteral("--single-transaction"), QStringLiteral("--no-owner"),
                       QStringLiteral("--no-privileges"), QStringLiteral("--verbose"),
                       QStringLiteral("--use-list=") + list.fileName(), ConnectionArgument(server), source},
                      server,
                      QStringLiteral("The database could not be restored from %1: %2. The working database "
                                     "was left as it was.")
                          .arg(Native(source)),
                      TableProgress(progress, "processing data for table", tables));
    } catch (const DbError&) {
        QFile::remove(keptCopy);  // the database is as it was: the copy adds nothing
        throw;
    }
    // Reached only after a successful restore.
    KeepNewestPreRestoreCopies();
    return keptCopy;
}

}  // namespace tovra
