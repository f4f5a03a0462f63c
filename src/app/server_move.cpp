/*
 * Copies the clinic database open as DbConnection to a server database through a second named
 * connection, printing one tally per table as CopyClinicDatabase reports it. The source is only
 * read, inside one transaction on DbConnection, which is rolled back on success and on failure
 * alike. SwitchHomeToServer then stores the server's text as the database location.
 */
#include "app/server_move.h"

#include "app/login_location.h"
#include "data/clinic_copy.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/money.h"
#include "data/server_connection.h"

#include <QLocale>

namespace tovra {
namespace {

const QString kTargetConnection = QStringLiteral("tovra_copy_target");

// The C locale with the default options, so group separators appear: 1234567 prints as
// "1,234,567".
QString Counted(qint64 number)
{
    QLocale locale = QLocale::c();
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    return locale.toString(number);
}

QString MoneySums(const TableTally& tally)
{
    QStringList sums;
    // Only the columns IsMoneyColumn accepts are listed; each sum holds cents and is shown through
    // Money.
    for (auto sum = tally.sums.cbegin(); sum != tally.sums.cend(); ++sum) {
        if (IsMoneyColumn(sum.key()))
            sums << sum.key() + u' ' + Money::fromCents(sum.value().toLongLong()).formatted();
    }
    return sums.join(QStringLiteral(", "));
}

void WriteTally(const TableTally& file, const TableTally& server, QTextStream& out)
{
    const QString money = MoneySums(file);
    out << "  " << file.table.leftJustified(20) << Counted(file.rows).rightJustified(12) << " rows"
        << (money.isEmpty() ? QString() : QStringLiteral(", ") + money) << Qt::endl;
    // The server line appears only when the tallies differ. It reuses the file's money text to
    // decide, so server sums are listed only when the file had money columns.
    if (!file.matches(server))
        out << "    DIFFERS on the server: " << Counted(server.rows) << " rows"
            << (money.isEmpty() ? QString() : QStringLiteral(", ") + MoneySums(server)) << Qt::endl;
}

/// A connection of its own to the server database, removed when it goes.
class TargetConnection {
public:
    explicit TargetConnection(const ServerAddress& server) : db_(ConnectToServer(server, kTargetConnection)) {}
    // Closing the connection and dropping the held handle before removeDatabase means no copy of
    // the connection is still in use when it is removed.
    ~TargetConnection()
    {
        db_.close();
        db_ = QSqlDatabase();
        QSqlDatabase::removeDatabase(kTargetConnection);
    }
    TargetConnection(const TargetConnection&) = delete;
    TargetConnection& operator=(const TargetConnection&) = delete;

    QSqlDatabase& db() { return db_; }

private:
    QSqlDatabase db_;
};

void EndRead()
{
    try {
        DbConnection::exec(QStringLiteral("ROLLBACK"));
    } catch (const DbError&) {
        // The read transaction ended with the failure that brought us here.
    }
}

}  // namespace

bool CopyClinicToServer(const ServerAddress& server, QTextStream& out)
{
    TargetConnection target(server);
    // One read transaction over the whole copy: no other PC changes the file meanwhile.
    DbConnection::exec(QStringLiteral("BEGIN"));
    ClinicCopyResult result;
    try {
        QSqlDatabase source = DbConnection::database();
        result = CopyClinicDatabase(source, target.db(), [&out](const TableTally& file, const TableTally& copy) {
            WriteTally(file, copy, out);
        });
    } catch (...) {
        EndRead();
        throw;
    }
    EndRead();
    for (const QString& table : result.skipped)
        out << "  " << table << ": not a table of the clinic, not copied\n";
    return result.matches();
}

void SwitchHomeToServer(const ServerAddress& server)
{
    StoreDatabaseLocation(kLocationDatabaseServer, server.toText());
}

}  // namespace tovra
