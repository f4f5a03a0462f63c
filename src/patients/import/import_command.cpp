// `tovra import FILE --user NAME [--home DIR]`: imports a patient list without a window, as
// the "Import Patients File" window does, and prints how many rows were added, updated and
// skipped. The password is read from standard input; the user needs the patients right.
// Exit code 0 when the list was imported, 1 when nothing was (an error), 2 for a usage error.

#include "app/command_login.h"
#include "app/command_registry.h"
#include "app/rights.h"
#include "data/db_connection.h"
#include "patients/import/patient_import.h"
#include "patients/import/patient_sheet.h"

#include <QCommandLineParser>
#include <QTextStream>

#include <limits>

namespace tovra {
namespace {

constexpr int kFailed = 1;
constexpr int kUsage = 2;
const char* const kUsageText = "Usage: tovra import FILE --user NAME [--home DIR]";

int RunImportCommand(const QStringList& arguments)
{
    QCommandLineParser parser;
    parser.addOptions({
        {QStringLiteral("user"), QStringLiteral("Login name."), QStringLiteral("NAME")},
        {QStringLiteral("home"), QStringLiteral("Home folder."), QStringLiteral("DIR")},
    });
    QTextStream err(stderr);
    QString usageError;
    if (!parser.parse(QStringList{QStringLiteral("tovra import")} + arguments))
        usageError = parser.errorText();
    else if (parser.positionalArguments().size() != 1)
        usageError = QStringLiteral("Give one file to import.");
    else if (!parser.isSet(QStringLiteral("user")))
        usageError = QStringLiteral("Give the login with --user NAME.");
    if (!usageError.isEmpty()) {
        err << usageError << '\n' << kUsageText << '\n';
        return kUsage;
    }

    int exitCode = 0;
    try {
        const QString password = ReadPassword();
        OpenWorkingDatabase(parser.value(QStringLiteral("home")));
        LogInCommandUser(parser.value(QStringLiteral("user")), password, kRightPatients,
                         QStringLiteral("You are not authorised to import patients"));
        const ImportSummary summary = ImportPatients(ReadPatientSheet(parser.positionalArguments().constFirst()));
        QTextStream(stdout) << DescribeImport(summary, std::numeric_limits<int>::max()) << '\n';
    } catch (const std::exception& failure) {
        err << failure.what() << '\n';
        exitCode = kFailed;
    }
    DbConnection::close();
    return exitCode;
}

}  // namespace

TOVRA_REGISTER_COMMAND(import, "FILE --user NAME [--home DIR]", RunImportCommand)

}  // namespace tovra
