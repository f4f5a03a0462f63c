// `tovra migrate --to "host=... dbname=..." --home DIR`: moves the home folder's clinic from
// its database file to a new, empty database on a database server, checks that every
// table's rows and money sums arrived, and only then makes the home work on the server.

#include "app/command_line.h"
#include "app/command_registry.h"
#include "app/globals.h"
#include "app/home_folder.h"
#include "app/server_move.h"
#include "app/startup.h"
#include "app/working_database.h"
#include "data/db_connection.h"
#include "data/server_address.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <stdexcept>

namespace tovra {
namespace {

// Process exit codes of the command; usage errors return kUsageExitCode instead.
constexpr int kMoved = 0;
constexpr int kFailed = 1;

// Carries the exit code that RunMigrate returns after printing the message.
struct MigrateFailure : std::runtime_error {
    MigrateFailure(const QString& message, int code) : std::runtime_error(message.toStdString()), exitCode(code) {}
    int exitCode;
};

/// Opens the home's working database file as DbConnection.
void OpenHomeDatabase(const QString& home)
{
    // The working database file's path is only asked for after the home folder has been prepared.
    PrepareHomeFolder(home);
    if (!QFileInfo::exists(LocalDatabasePath()))
        throw MigrateFailure(QStringLiteral("There is no clinic in %1.").arg(QDir::toNativeSeparators(home)),
                             kFailed);
    // The open fails rather than creating a file when none is there.
    DbConnection::open(LocalDatabasePath(), DbConnection::OpenMode::ExistingOnly);
    // Reading the server setting needs the open database, and it must be empty: a home that
    // already works on a server has nothing local to move.
    DatabaseServer = DatabaseServerFromSettings();
    if (!DatabaseServer.isEmpty())
        throw MigrateFailure(QStringLiteral("The home folder %1 already works on the database server (%2).")
                                 .arg(QDir::toNativeSeparators(home), DatabaseServer),
                             kFailed);
    // Fills the DatabaseFolder global that ConnectWorkingDatabase then uses.
    DatabaseFolder = DatabaseFolderFromSettings();
    if (DatabaseFolder.isEmpty())  // no location chosen yet: the local file is the clinic
        DatabaseFolder = LocalDatabaseFolder;
    ConnectWorkingDatabase(DbConnection::OpenMode::ExistingOnly);
}

// Checks the arguments, opens the home's file database, copies it to the server and verifies it,
// and only after a verified copy points the home at the server. Every failure is printed to stderr
// and turned into an exit code.
int RunMigrate(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        const CommandLine line(arguments, {{QStringLiteral("to"), QStringLiteral("TEXT")},
                                           {QStringLiteral("home"), QStringLiteral("DIR")}});
        // Usage is checked in this order: stray arguments, then --to, then --home; the first
        // problem found is the one reported.
        if (!line.positionalArguments().isEmpty())
            throw UsageError(QStringLiteral("Unexpected argument %1.").arg(line.positionalArguments().first()));
        if (!line.isSet(QStringLiteral("to")))
            throw UsageError(QStringLiteral("Give the database server with --to \"host=... dbname=...\"."));
        if (!line.isSet(QStringLiteral("home")))
            throw UsageError(QStringLiteral("Give the clinic's home folder with --home DIR."));
        // The server address is parsed before the home is opened, so a bad --to stops the command
        // before any database is touched.
        const ServerAddress server = ServerAddress::parse(line.value(QStringLiteral("to")));
        OpenHomeDatabase(line.value(QStringLiteral("home")));
        const QString file = QDir::toNativeSeparators(DbConnection::filePath());
        out << "Copying the clinic in " << file << " to " << server.describe() << " ..." << Qt::endl;
        // A false result means the copy did not match, so the home is left as it was.
        if (!CopyClinicToServer(server, out))
            throw MigrateFailure(QStringLiteral("The copy on the server differs from the clinic: nothing was "
                                                "kept there, and %1 still works on %2.")
                                     .arg(QDir::toNativeSeparators(HomeFolder), file),
                                 kFailed);
        // The file connection is closed before the home is switched, so it is no longer open when
        // the home moves to the server.
        DbConnection::close();
        SwitchHomeToServer(server);
        out << "Every table's rows and money sums match. " << QDir::toNativeSeparators(HomeFolder)
            << " now works on " << server.describe() << ";\nthe file " << file
            << " stays as it was, for safekeeping.\n";
        return kMoved;
    } catch (const UsageError& error) {
        err << error.reason() << "\nUsage: " << CommandUsage(QStringLiteral("migrate")) << '\n';
        return kUsageExitCode;
    } catch (const MigrateFailure& failure) {
        // Failures can come after the database was opened, so the connection is closed before the
        // exit code is returned.
        DbConnection::close();
        err << failure.what() << '\n';
        return failure.exitCode;
    } catch (const std::exception& failure) {
        DbConnection::close();
        err << failure.what() << '\n';
        return kFailed;
    }
}

}  // namespace
}  // namespace tovra

// Registers RunMigrate as the "migrate" command, with the text shown in the usage listing.
TOVRA_REGISTER_COMMAND(migrate, "--to \"host=... dbname=...\": moves the clinic to a new database on a database server",
                       tovra::RunMigrate)
