// `tovra import FILE --user NAME [--home DIR]`: imports a patient list without a window, as
// the "Import Patients File" window does, and prints how many rows were added, updated and
// skipped. The password is read from standard input; the user needs the patients right.
// Exit code 0 when the list was imported, 1 when nothing was (an error), 2 for a usage error.

#include "app/command_line.h"
#include "app/command_login.h"
#include "app/command_registry.h"
#include "app/rights.h"
#include "app/working_database.h"
#include "data/db_connection.h"
#include "patients/import/patient_import.h"
#include "patients/import/patient_sheet.h"

#include <QTextStream>

#include <limits>

namespace tovra {
namespace {

int RunImportCommand(const QStringList& arguments)
{
    const QList<CommandOption> options = {
        {QStringLiteral("user"), QStringLiteral("NAME")},
        {QStringLiteral("home"), QStringLiteral("DIR")},
    };
    QTextStream err(stderr);
    int exitCode = 0;
    try {
        const CommandLine parser(arguments, options);
        if (parser.positionalArguments().size() != 1)
            throw UsageError(QStringLiteral("Give one file to import."));
        if (!parser.isSet(QStringLiteral("user")))
            throw UsageError(QStringLiteral("Give the login with --user NAME."));
        const QString password = ReadPassword();
        OpenWorkingDatabase(parser.value(QStringLiteral("home")));
        LogInCommandUser(parser.value(QStringLiteral("user")), password, kRightPatients,
                         QStringLiteral("You are not authorised to import patients"));
        const ImportSummary summary = ImportPatients(ReadPatientSheet(parser.positionalArguments().constFirst()));
        QTextStream(stdout) << DescribeImport(summary, std::numeric_limits<int>::max()) << '\n';
    } catch (const UsageError& error) {
        err << error.reason() << "\nUsage: " << CommandUsage(QStringLiteral("import")) << '\n';
        exitCode = kUsageExitCode;
    } catch (const std::exception& failure) {
        err << failure.what() << '\n';
        exitCode = 1;
    }
    DbConnection::close();
    return exitCode;
}

}  // namespace

TOVRA_REGISTER_COMMAND(import, "FILE --user NAME [--home DIR]: imports a patient list (.xls, .xlsx or .csv)",
                       RunImportCommand)

}  // namespace tovra
