#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>

class QSqlDatabase;

namespace tovra {

/// The database engines a clinic database can live in: a SQLite file (local or in a shared
/// folder) or a PostgreSQL database server. The program runs the same SQL on both; the few
/// places where they differ ask this seam.
enum class SqlEngine { Sqlite, Postgres };

SqlEngine EngineOf(const QSqlDatabase& db);
/// The engine of DbConnection (SQLite while it is closed).
SqlEngine CurrentEngine();

/// Identifies the program's write lock on a database server (an advisory lock key): "TovA".
constexpr qint64 kServerWriteLockKey = 0x546F7641;

/// Starts a write transaction on DbConnection that no other PC's write transaction can
/// overlap: SQLite takes the file's write lock at once (BEGIN IMMEDIATE); the server takes
/// the program's advisory lock for the transaction, so key and number allocation and the
/// checks that guard them run one PC at a time on both engines. Throws DbError.
void BeginWriteTransaction();
/// The same on a connection of its own (schema upgrades, copies).
void BeginWriteTransactionOn(const QSqlDatabase& db);

/// A statement of the shared schema script in the engine's own words. On the server, whole
/// numbers are 64-bit as in SQLite and decimals double precision, a table's INTEGER
/// PRIMARY KEY gets, as in SQLite, the largest key plus one when a row is inserted without
/// one (a trigger, run under the write lock), and every table notifies its changes to the
/// other PCs (DataChanges).
QStringList SchemaStatementsFor(SqlEngine engine, const QString& statement);

/// What the server needs before the shared schema script (the trigram extension and the
/// key trigger's function) and what a clinic database there holds beyond it: the trigram
/// index behind the patient type-ahead and the table that marks it as a Tovra database.
QStringList ServerSchemaPrelude();
QStringList ServerSchemaExtras();
/// The server's trigram index behind the patient type-ahead.
QString ServerPatientSearchIndex();
/// The server's form of the patients' name index, which the type-ahead walks in name
/// order while it tests the search text.
QString ServerPatientNameIndex();

/// Marks a server database as a Tovra clinic database (the server's counterpart of the
/// file's application_id): a one-row table holding kApplicationId.
inline const QString kServerMarkTable = QStringLiteral("tovra_database");

/// Whether a subquery in FROM may read the columns of the tables joined before it (a
/// LATERAL join): the server's may, SQLite's may not.
bool JoinsLateralSubqueries();

/// Whether a sum over many rows had better group them by their codes before it looks up
/// the small tables those codes name, rather than look them up row by row: the server
/// runs each subquery of a row as a plan of its own, while SQLite looks a key up for less
/// than it costs to sort the rows into groups.
bool GroupsBeforeLookups();

/// A condition true when the text of `expression` holds digits only (or nothing).
QString DigitsOnlyCondition(const QString& expression);

/// `expression` compared and ordered byte by byte (code point order), as SQLite does by
/// default; the server would follow its language's collation.
QString InByteOrder(const QString& expression);

/// An ORDER BY list that places missing values (NULL) as SQLite does, before every value
/// in ascending order and after them in descending order; the server's own habit is the
/// opposite. Terms that say where NULLs go are left alone.
QString OrderWithNullsAsSqlite(const QString& orderBy);

/// A condition true when `column` contains the text of `valueSql` (a placeholder, possibly
/// inside a function such as lower(?)) literally; bind ContainsValue(text) to it. SQLite
/// tests the substring directly; the server matches an escaped LIKE pattern, which its
/// trigram index answers without reading every row.
QString ContainsCondition(const QString& column, const QString& valueSql = QStringLiteral("?"));
QVariant ContainsValue(const QString& text);

}  // namespace tovra
