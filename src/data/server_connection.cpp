/*
 * Opens clinic databases on a PostgreSQL server through Qt's QPSQL driver. Connect sets the
 * address on a named connection and retries opening it: first with a password remembered from this
 * run or with none, then once with one from the installed asker, turning the server's refusal text
 * into a clear DbError. OpenServerDatabase then applies the session settings and either creates a
 * clinic in an empty database, refuses one without the clinic mark, or checks its schema version,
 * removing the connection on any failure. Typed passwords live in one process-wide hash keyed by
 * host, port and user.
 */
#include "data/server_connection.h"

#include "data/db_error.h"
#include "data/dialect.h"
#include "data/schema.h"
#include "data/schema_version.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

namespace tovra {
namespace {

// Name of the short-lived connection ServerDatabaseIsEmpty opens and removes within the call.
const QString kProbeConnection = QStringLiteral("tovra_server_probe");
/// Seconds to wait for an unreachable server before saying so.
constexpr int kConnectTimeoutSeconds = 10;

// Empty until SetServerPasswordAsker runs; an empty std::function tests false, so Connect then
// never asks.
ServerPasswordAsker& Asker()
{
    static ServerPasswordAsker asker;
    return asker;
}

/// Passwords typed in this run, by server and user.
QHash<QString, QString>& TypedPasswords()
{
    static QHash<QString, QString> passwords;
    return passwords;
}

// E.g. "db\n5432\ndesk"; the database is not in the key, so one typed password serves every
// database of that user on that server.
QString PasswordKey(const ServerAddress& server)
{
    return QStringList{server.host, QString::number(server.port), server.user}.join(u'\n');
}

QString UserName(const ServerAddress& server)
{
    return server.user.isEmpty() ? QStringLiteral("(your login name)") : server.user;
}

enum class Refusal { NeedsPassword, WrongPassword, NoDatabase, Unreachable, Other };

// Matches the English text of the server's message; any other wording, or another message
// language, falls to Other.
Refusal Classify(const QString& message)
{
    if (message.contains(QLatin1String("no password supplied")))
        return Refusal::NeedsPassword;
    if (message.contains(QLatin1String("password authentication failed")))
        return Refusal::WrongPassword;
    if (message.contains(QLatin1String("database \"")) && message.contains(QLatin1String("does not exist")))
        return Refusal::NoDatabase;
    if (message.contains(QLatin1String("could not connect")) ||
        message.contains(QLatin1String("connection to server")) ||
        message.contains(QLatin1String("could not translate host name")) ||
        message.contains(QLatin1String("timeout expired")))
        return Refusal::Unreachable;
    return Refusal::Other;
}

/// The client library's message without its "FATAL:" prefixes and repeated lines.
QString ServerMessage(const QSqlError& error)
{
    // Prefers the driver's database text and falls back to Qt's own text when that is empty.
    QString text = error.databaseText().isEmpty() ? error.text() : error.databaseText();
    text.replace(QLatin1String("FATAL:  "), QString());
    QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    // Two identical lines, as the client library may repeat, become one before joining with "; ".
    lines.removeDuplicates();
    for (QString& line : lines)
        line = line.trimmed();
    return lines.join(QStringLiteral("; "));
}

[[noreturn]] void Refuse(const ServerAddress& server, Refusal refusal, const QString& message)
{
    const QString where = server.describe();
    switch (refusal) {
    case Refusal::NeedsPassword:
        throw DbError(QStringLiteral("The database server of %1 asks for the password of user "
                                     "%2. Put it in the file .pgpass of your home folder, or "
                                     "type it when Tovra asks for it.")
                          .arg(where, UserName(server)));
    case Refusal::WrongPassword:
        throw DbError(QStringLiteral("The database server of %1 refused the password of user %2.")
                          .arg(where, UserName(server)));
    case Refusal::NoDatabase:
        throw DbError(QStringLiteral("There is no database %1 on the server %2.")
                          .arg(server.database, server.host));
    case Refusal::Unreachable:
        throw DbError(QStringLiteral("The database server of %1 cannot be reached (%2). Please "
                                     "check that the server is running and that this PC can "
                                     "reach it.")
                          .arg(where, message));
    case Refusal::Other:
        break;
    }
    // Reached by Other only, since each case above throws.
    throw DbError(QStringLiteral("The database server of %1 refused the connection (%2).")
                      .arg(where, message));
}

QString ConnectOptions(const ServerAddress& server)
{
    QStringList options;
    // The default timeout is added only when the address sets none, so an explicit connect_timeout
    // wins; Qt's connect options are joined by ';'.
    if (!server.options.contains(QStringLiteral("connect_timeout")))
        options << QStringLiteral("connect_timeout=%1").arg(kConnectTimeoutSeconds);
    for (auto option = server.options.cbegin(); option != server.options.cend(); ++option)
        options << option.key() + u'=' + option.value();
    return options.join(u';');
}

// The handle is cleared before removeDatabase, because Qt warns when a connection is removed while
// a handle to it still lives.
void Discard(QSqlDatabase& db, const QString& connectionName)
{
    db.close();
    db = QSqlDatabase();
    QSqlDatabase::removeDatabase(connectionName);
}

/// An open connection to the server's database: with no password first (the client
/// library then reads ~/.pgpass), then, when the server wants one, with a password typed
/// in this run or asked for now.
QSqlDatabase Connect(const ServerAddress& server, const QString& connectionName)
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), connectionName);
    // addDatabase gives an invalid handle when the driver cannot be loaded; the name is removed so
    // a later try can reuse it.
    if (!db.isValid()) {
        QSqlDatabase::removeDatabase(connectionName);
        throw DbError(QStringLiteral("The PostgreSQL driver of Qt is not installed on this PC "
                                     "(Debian package libqt6sql6-psql)."));
    }
    db.setHostName(server.host);
    if (server.port > 0)
        db.setPort(server.port);
    db.setDatabaseName(server.database);
    db.setUserName(server.user);
    db.setConnectOptions(ConnectOptions(server));

    const QString key = PasswordKey(server);
    bool asked = false;
    for (;;) {
        // The first pass uses the password remembered for this key, or an empty one so the client
        // library can read ~/.pgpass.
        db.setPassword(TypedPasswords().value(key));
        if (db.open())
            return db;
        const QString message = ServerMessage(db.lastError());
        const Refusal refusal = Classify(message);
        const bool passwordProblem =
            refusal == Refusal::NeedsPassword || refusal == Refusal::WrongPassword;
        // Dropped before any retry so a refused password is never tried again, here or in a later
        // call.
        TypedPasswords().remove(key);
        // Only a password refusal leads to asking, and only once per call: a second refusal after
        // asking, or no asker installed, ends with the mapped error.
        if (!passwordProblem || asked || !Asker()) {
            Discard(db, connectionName);
            Refuse(server, refusal, message);
        }
        asked = true;
        const std::optional<QString> password = Asker()(server);
        if (!password) {
            Discard(db, connectionName);
            throw DbError(QStringLiteral("No password was given for user %1 of %2.")
                              .arg(UserName(server), server.describe()));
        }
        // Remembered for the run, then the loop tries to open again with it.
        TypedPasswords().insert(key, *password);
    }
}

qint64 TableCount(const QSqlDatabase& db)
{
    // pg_class, unlike information_schema, also lists the tables this user may not read.
    QSqlQuery count = DbConnection::execOn(
        db, QStringLiteral("select count(*) from pg_catalog.pg_class c "
                           "join pg_catalog.pg_namespace n on n.oid = c.relnamespace "
                           "where n.nspname = current_schema() and c.relkind in ('r', 'v', 'm', 'p', 'f')"));
    // No row counts as no tables.
    return count.next() ? count.value(0).toLongLong() : 0;
}

bool IsMarkedAsClinic(const QSqlDatabase& db)
{
    // to_regclass gives null for a missing table, so a database without the mark is told apart
    // without a query error.
    QSqlQuery mark = DbConnection::execOn(db, QStringLiteral("select to_regclass(?) is not null"),
                                          {kServerMarkTable});
    if (!mark.next() || !mark.value(0).toBool())
        return false;
    mark = DbConnection::execOn(db, QStringLiteral("select application_id from ") + kServerMarkTable);
    // The mark table must exist and hold exactly kApplicationId.
    return mark.next() && mark.value(0).toLongLong() == kApplicationId;
}

void PrepareServerDatabase(QSqlDatabase& db, const ServerAddress& server, DbConnection::OpenMode mode)
{
    ApplyServerSessionSettings(db);
    // The emptiness check comes first, so a clinic is created only where there are no tables at
    // all.
    if (IsEmptyServerDatabase(db)) {
        if (mode == DbConnection::OpenMode::ExistingOnly)
            throw DbError(QStringLiteral("The database %1 holds no clinic yet.").arg(server.describe()));
        CreateClinicDatabase(db);
        return;
    }
    if (!IsMarkedAsClinic(db))
        throw DbError(QStringLiteral("The database %1 is not a Tovra database.").arg(server.describe()));
    CheckSchemaVersion(db, server.describe());
}

}  // namespace

void ApplyServerSessionSettings(const QSqlDatabase& db)
{
    // Waits for another PC's save as long as a shared file would, then says so.
    DbConnection::execOn(db, QStringLiteral("SET lock_timeout = %1").arg(DbConnection::kBusyTimeoutMs));
    // Notices below warning level are not sent to the client.
    DbConnection::execOn(db, QStringLiteral("SET client_min_messages = warning"));
}

void SetServerPasswordAsker(ServerPasswordAsker asker)
{
    Asker() = std::move(asker);
}

QSqlDatabase OpenServerDatabase(const ServerAddress& server, const QString& connectionName,
                                DbConnection::OpenMode mode)
{
    // Connect removes its own connection when it fails; from here on, failures are discarded
    // below.
    QSqlDatabase db = Connect(server, connectionName);
    try {
        PrepareServerDatabase(db, server, mode);
    } catch (...) {
        Discard(db, connectionName);
        throw;
    }
    return db;
}

bool ServerDatabaseIsEmpty(const ServerAddress& server)
{
    QSqlDatabase db = Connect(server, kProbeConnection);
    // The probe connection is removed on both the normal and the failing path.
    try {
        const bool empty = IsEmptyServerDatabase(db);
        Discard(db, kProbeConnection);
        return empty;
    } catch (...) {
        Discard(db, kProbeConnection);
        throw;
    }
}

bool IsEmptyServerDatabase(const QSqlDatabase& db)
{
    return TableCount(db) == 0;
}

QSqlDatabase ConnectToServer(const ServerAddress& server, const QString& connectionName)
{
    // No session settings and no content checks are applied on this connection.
    return Connect(server, connectionName);
}

void ForgetTypedServerPasswords()
{
    TypedPasswords().clear();
}

// Empty when nothing was typed for this key or the typed password was refused.
QString TypedServerPassword(const ServerAddress& server)
{
    return TypedPasswords().value(PasswordKey(server));
}

void DbConnection::openServer(const ServerAddress& server, OpenMode mode)
{
    // The shared connection name is freed first; the returned handle is dropped, while the
    // connection stays registered under kConnectionName.
    close();
    OpenServerDatabase(server, QLatin1String(kConnectionName), mode);
}

}  // namespace tovra
