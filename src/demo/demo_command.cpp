// `tovra demo [--size small|large] [--server TEXT] --home DIR`: builds a demo clinic in the
// home folder's new local database, or in a new, empty database on a database server, so
// that a newcomer can look around a working clinic and the speed of every screen can be
// measured on a large one.

#include "app/command_line.h"
#include "app/command_registry.h"
#include "app/globals.h"
#include "app/home_folder.h"
#include "app/server_move.h"
#include "app/startup.h"
#include "data/db_connection.h"
#include "data/schema.h"
#include "data/server_address.h"
#include "data/server_connection.h"
#include "demo/demo_clinic.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLocale>
#include <QTemporaryDir>
#include <QTextStream>


namespace tovra {
namespace {

// Values of kSettingLocationMode that RunDemo tells apart; a successful local build writes
// kLocalLocation.
const QString kLocalLocation = QStringLiteral("1");
const QString kServerLocation = QStringLiteral("2");

struct DemoOptions {
    // Valid only while kSizes holds "small"; otherwise this default would be null.
    const DemoSize* size = DemoSizeNamed(QStringLiteral("small"));
    QString home;
    QString server;  ///< connection text of an empty server database, or empty
};

// Joined for the usage error, e.g. "small|large".
QString SizeNames()
{
    QStringList names;
    for (const DemoSize& size : DemoSizes())
        names << QLatin1String(size.name);
    return names.join(u'|');
}

/// The options; throws UsageError when they make no sense.
DemoOptions ParseOptions(const QStringList& arguments)
{
    const CommandLine line(arguments, {{QStringLiteral("size"), QStringLiteral("SIZE")},
                                       {QStringLiteral("home"), QStringLiteral("DIR")},
                                       {QStringLiteral("server"), QStringLiteral("TEXT")}});
    // Any bare word is refused, and the first one is named.
    if (!line.positionalArguments().isEmpty())
        throw UsageError(QStringLiteral("Unexpected argument %1.").arg(line.positionalArguments().first()));
    DemoOptions options;
    // Checked before the home folder, so an unknown size is reported even when --home is missing
    // too.
    if (line.isSet(QStringLiteral("size"))) {
        options.size = DemoSizeNamed(line.value(QStringLiteral("size")));
        if (!options.size)
            throw UsageError(QStringLiteral("Unknown size %1: use %2.").arg(line.value(QStringLiteral("size")), SizeNames()));
    }
    options.home = line.value(QStringLiteral("home"));
    options.server = line.value(QStringLiteral("server"));
    if (options.home.isEmpty())
        throw UsageError(QStringLiteral("tovra demo needs a home folder (--home DIR)."));
    return options;
}

// The C locale with DefaultNumberOptions shows group separators, so 100000 rows print as
// "100,000"; the table name is concatenated as given, and the only callers pass the fixed names of
// kLines.
QString Counted(const QString& table)
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(
        DbConnection::scalar(QStringLiteral("select count(*) from ") + table).toLongLong());
}

void PrintSummary(QTextStream& out, const QString& home, qint64 milliseconds)
{
    struct Line {
        const char* caption;
        const char* table;
    };
    constexpr Line kLines[] = {
        {"Patients", "patient_details"},    {"Appointments", "appointments"},
        {"Invoices", "invoices"},           {"Payments", "inv_payments"},
        {"Medical records", "rx"},          {"Expenses", "expenses"},
        {"Doctors and staff", "employees"}, {"Treatments", "treatments"},
    };
    // Milliseconds become seconds with one decimal: 12345 prints as "12.3".
    out << "Built in " << QString::number(double(milliseconds) / 1000.0, 'f', 1) << " s:\n";
    for (const Line& line : kLines)
        out << "  " << QString::fromLatin1(line.caption).leftJustified(20)
            << Counted(QLatin1String(line.table)).rightJustified(10) << '\n';
    out << "Start Tovra on it with:\n  "
        << QDir::toNativeSeparators(QCoreApplication::applicationFilePath()) << " --home \""
        << QDir::toNativeSeparators(home) << "\"\n"
        << "and log in as the administrator offered by the login screen.\n";
}

/// Builds the clinic in a scratch file, copies it into the empty server database with
/// every table's rows and money sums checked, and points the home folder at the server.
int BuildOnServer(const DemoOptions& options, const QString& location)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    const ServerAddress server = ServerAddress::parse(options.server);
    // Only a home folder whose setting is "1" or "0" may be pointed at the server.
    if (location != kLocalLocation && location != QLatin1String("0")) {
        err << "The home folder " << QDir::toNativeSeparators(HomeFolder)
            << " already works on another database. Please give a new home folder.\n";
        // The database StartUp opened is closed on every early return.
        DbConnection::close();
        return 1;
    }
    // Closed before the server is checked; the scratch file opened next then becomes the database
    // that GenerateDemoClinic writes to.
    DbConnection::close();
    if (!ServerDatabaseIsEmpty(server)) {
        err << "The database " << server.describe()
            << " is not empty: the demo clinic is only built in a new, empty database.\n";
        return 1;
    }
    // The scratch folder and its database file are removed when this function returns; each exit
    // path below closes the connection first.
    QTemporaryDir scratch;
    DbConnection::open(QDir(scratch.path()).filePath(kDatabaseFileName), DbConnection::OpenMode::CreateIfMissing);
    out << "Building the " << options.size->name << " demo clinic for " << server.describe() << " ..."
        << Qt::endl;
    QElapsedTimer timer;
    timer.start();
    // A DbError from the build leaves through RunDemo's catch, which closes the connection.
    GenerateDemoClinic(*options.size, QDateTime::currentDateTime());
    if (!CopyClinicToServer(server, out)) {
        err << "The copy on the server differs from the demo clinic: nothing was kept there.\n";
        DbConnection::close();
        return 1;
    }
    DbConnection::close();
    // The home folder is switched only after the copy matched, then the server is opened so the
    // summary counts the rows stored there.
    SwitchHomeToServer(server);
    DbConnection::openServer(server, DbConnection::OpenMode::ExistingOnly);
    PrintSummary(out, HomeFolder, timer.elapsed());
    DbConnection::close();
    return 0;
}

int RunDemo(const QStringList& arguments)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    try {
        const DemoOptions options = ParseOptions(arguments);
        // After this, the open database and HomeFolder belong to the given home folder.
        StartUp(options.home);
        const QString location = ReadSetting(kSettingLocationMode).trimmed();
        if (!options.server.isEmpty())
            return BuildOnServer(options, location);
        // A home folder set to kServerLocation is refused for a local build.
        if (location == kServerLocation) {
            err << "The home folder " << QDir::toNativeSeparators(HomeFolder)
                << " works on the database in " << QDir::toNativeSeparators(DatabaseFolder)
                << ". The demo clinic is only built in a new local database: please give a "
                   "new home folder.\n";
            DbConnection::close();
            return 1;
        }
        out << "Building the " << options.size->name << " demo clinic in "
            << QDir::toNativeSeparators(DbConnection::filePath()) << " ..." << Qt::endl;
        QElapsedTimer timer;
        timer.start();
        GenerateDemoClinic(*options.size, QDateTime::currentDateTime());
        // Written only after the build succeeded, so a failed build leaves the setting unchanged.
        if (location != kLocalLocation)
            WriteSetting(kSettingLocationMode, kLocalLocation);
        PrintSummary(out, HomeFolder, timer.elapsed());
        DbConnection::close();
        return 0;
    } catch (const UsageError& error) {
        err << error.reason() << "\nUsage: " << CommandUsage(QStringLiteral("demo")) << '\n';
        return kUsageExitCode;
    } catch (const std::exception& failure) {
        err << QString::fromStdString(failure.what()) << '\n';
        DbConnection::close();
        return 1;
    }
}

}  // namespace
}  // namespace tovra

// Registers `demo` under this usage text, with RunDemo as its handler.
TOVRA_REGISTER_COMMAND(demo, "[--size small|large] [--server TEXT]: builds a demo clinic in a new database",
                       tovra::RunDemo)
