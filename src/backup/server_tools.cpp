/*
 * Finds PostgreSQL client programs and runs them with connection settings in their environment. It
 * collects their standard output, passes each line of their messages to a callback and keeps the
 * last few lines for the error text. PostgresProgram prefers the highest version folder under
 * /usr/lib/postgresql that holds an executable of that name, and falls back to the PATH.
 * RunServerTool polls the process every kPollMs, draining both pipes between waits so that neither
 * fills and stalls the program.
 */
#include "backup/server_tools.h"

#include "data/db_error.h"
#include "data/server_connection.h"

#include <QDir>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QVersionNumber>

namespace tovra {
namespace {

constexpr int kPollMs = 100;
/// Messages kept for the error text when a program fails.
constexpr int kKeptMessages = 4;
/// A restore waits this long for other PCs' saves to end, then gives up and changes nothing.
const QString kServerOptions = QStringLiteral("-c lock_timeout=30s");

QString WithoutProgramName(QString line)
{
    // A "pg_...: " prefix and then an "error: " prefix are cut, e.g. "pg_restore: error: could not
    // connect" becomes "could not connect".
    const qsizetype colon = line.indexOf(QLatin1String(": "));
    if (colon > 0 && line.left(colon).startsWith(QLatin1String("pg_")))
        line = line.mid(colon + 2);
    if (line.startsWith(QLatin1String("error: ")))
        line = line.mid(7);
    return line.trimmed();
}

}  // namespace

QString PostgresProgram(const QString& name)
{
    const QDir root(QStringLiteral("/usr/lib/postgresql"));
    QString newest;
    QVersionNumber newestVersion;
    // QVersionNumber compares numerically, so folder 16 beats 9, unlike string order. A folder
    // name that is no version parses to a null version and never wins.
    for (const QString& version : root.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        const QString path = root.filePath(version + QStringLiteral("/bin/") + name);
        const QVersionNumber number = QVersionNumber::fromString(version);
        if (QFileInfo(path).isExecutable() && number > newestVersion) {
            newest = path;
            newestVersion = number;
        }
    }
    if (newest.isEmpty())
        newest = QStandardPaths::findExecutable(name);
    if (newest.isEmpty())
        throw DbError(QStringLiteral("The PostgreSQL program %1 is not installed on this PC "
                                     "(Debian package postgresql-client).")
                          .arg(name));
    return newest;
}

QByteArray RunServerTool(const QString& program, const QStringList& arguments,
                         const ServerAddress& server, const QString& failure,
                         const std::function<void(const QString& line)>& onMessage)
{
    // A copy of the system environment, so the password reaches only the child program.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const QString password = TypedServerPassword(server);
    if (!password.isEmpty())
        environment.insert(QStringLiteral("PGPASSWORD"), password);
    environment.insert(QStringLiteral("PGOPTIONS"), kServerOptions);
    // A 10-second connection timeout unless the user's environment already sets one.
    if (!environment.contains(QStringLiteral("PGCONNECT_TIMEOUT")))
        environment.insert(QStringLiteral("PGCONNECT_TIMEOUT"), QStringLiteral("10"));

    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(PostgresProgram(program), arguments);
    if (!process.waitForStarted())
        throw DbError(failure.arg(process.errorString()));

    QByteArray output;
    QByteArray pending;
    QStringList lastMessages;
    // An incomplete last line waits in pending until its newline arrives. lastMessages keeps only
    // the newest kKeptMessages lines.
    const auto readMessages = [&] {
        pending += process.readAllStandardError();
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QString line = QString::fromLocal8Bit(pending.left(end));
            pending.remove(0, end + 1);
            if (onMessage)
                onMessage(line);
            lastMessages << WithoutProgramName(line);
            if (lastMessages.size() > kKeptMessages)
                lastMessages.removeFirst();
        }
    };
    while (!process.waitForFinished(kPollMs)) {
        // waitForFinished also returns false for a process that is no longer running, so this
        // check ends the loop.
        if (process.state() == QProcess::NotRunning)
            break;
        output += process.readAllStandardOutput();
        readMessages();
    }
    output += process.readAllStandardOutput();
    // The added newline releases a final line that had none.
    pending += '\n';
    readMessages();
    // Blank lines are dropped; with none left, the error text falls back to QProcess's own
    // errorString.
    lastMessages.removeAll(QString());
    // A crash or any nonzero exit code throws, with the kept messages joined by "; ".
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        throw DbError(failure.arg(lastMessages.isEmpty() ? process.errorString()
                                                         : lastMessages.join(QStringLiteral("; "))));
    return output;
}

}  // namespace tovra
