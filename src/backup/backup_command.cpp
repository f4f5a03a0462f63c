// `tovra backup --to FILE [--keep N]`: takes the backup the Backup screen takes, without a
// window, for a scheduled job. With --keep N the file's name gets the date and time, and only
// the newest N such dated backups are kept. A backup that fails leaves every earlier backup
// as it was.

#include "app/command_line.h"
#include "app/command_registry.h"
#include "app/working_database.h"
#include "backup/backup_rotation.h"
#include "backup/database_copy.h"
#include "data/db_connection.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace tovra {
namespace {

struct BackupOptions {
    QString target;
    int keep = 0;  ///< 0: write the target itself, undated
    QString home;
};

BackupOptions ParseOptions(const QStringList& arguments)
{
    const CommandLine line(arguments, {{QStringLiteral("to"), QStringLiteral("FILE")},
                                       {QStringLiteral("keep"), QStringLiteral("N")},
                                       {QStringLiteral("home"), QStringLiteral("DIR")}});
    if (!line.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("Unexpected argument %1.").arg(line.positionalArguments().first()));
    BackupOptions options;
    options.target = line.value(QStringLiteral("to"));
    if (options.target.isEmpty())
        throw UsageError(QStringLiteral("Give the backup file with --to FILE."));
    if (line.isSet(QStringLiteral("keep"))) {
        bool isNumber = false;
        options.keep = line.value(QStringLiteral("keep")).toInt(&isNumber);
        if (!isNumber || options.keep < 1)
            throw UsageError(QStringLiteral("--keep needs a number of backups of 1 or more."));
    }
    options.home = line.value(QStringLiteral("home"));
    return options;
}

/// Deletes the dated backups beyond the newest `keep`; returns those that could not be deleted.
QStringList DeleteOldBackups(const QString& file, int keep, QTextStream& out)
{
    QStringList kept;
    for (const QString& old : DatedBackups(file).mid(keep)) {
        if (QFile::remove(old))
            out << "Deleted the old backup " << QDir::toNativeSeparators(old) << '\n';
        else
            kept << QDir::toNativeSeparators(old);
    }
    return kept;
}

int RunBackup(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        const BackupOptions options = ParseOptions(arguments);
        const QString base = BackupFileFor(options.target);
        const QString file = options.keep > 0 ? DatedBackupFile(base, QDateTime::currentDateTime()) : base;
        OpenWorkingDatabase(options.home);
        BackupDatabase(file);
        DbConnection::close();
        out << "Backup written to " << QDir::toNativeSeparators(file) << '\n';
        if (options.keep > 0) {
            const QStringList undeleted = DeleteOldBackups(base, options.keep, out);
            if (!undeleted.isEmpty()) {
                err << "The backup was written, but these old backups could not be deleted: "
                    << undeleted.join(QStringLiteral(", ")) << '\n';
                return 1;
            }
        }
        return 0;
    } catch (const UsageError& error) {
        err << error.reason() << "\nUsage: " << CommandUsage(QStringLiteral("backup")) << '\n';
        return kUsageExitCode;
    } catch (const std::exception& failure) {
        DbConnection::close();
        err << "No backup was taken: " << failure.what() << '\n';
        return 1;
    }
}

}  // namespace

TOVRA_REGISTER_COMMAND(backup, "--to FILE [--keep N]: backs up the clinic's working database", RunBackup)

}  // namespace tovra
