/*
 * Hides the differences between SQLite and the PostgreSQL server. The engine is read from the Qt
 * driver name, and each helper returns the SQLite text unchanged but rewrites it for the server:
 * write transactions, schema statements, null ordering, byte-order collation, digit tests and
 * contains-searches. ServerSchemaPrelude must run before any translated CREATE TABLE, because the
 * triggers that SchemaStatementsFor adds call its functions. ServerSchemaExtras needs
 * patient_details to exist already.
 */
#include "data/dialect.h"

#include "data/db_connection.h"
#include "data/sql_text.h"
#include "data/schema.h"

#include <QRegularExpression>
#include <QSqlDatabase>

namespace tovra {

SqlEngine EngineOf(const QSqlDatabase& db)
{
    // Any driver other than QPSQL counts as SQLite, including a connection with no driver.
    return db.driverName() == QLatin1String("QPSQL") ? SqlEngine::Postgres : SqlEngine::Sqlite;
}

SqlEngine CurrentEngine()
{
    return DbConnection::isOpen() ? EngineOf(DbConnection::database()) : SqlEngine::Sqlite;
}

void BeginWriteTransactionOn(const QSqlDatabase& db)
{
    if (EngineOf(db) == SqlEngine::Sqlite) {
        // BEGIN IMMEDIATE takes SQLite's write lock at once, so a second writer waits up to the
        // busy timeout at the start instead of failing midway.
        DbConnection::execOn(db, QStringLiteral("BEGIN IMMEDIATE"));
        return;
    }
    DbConnection::execOn(db, QStringLiteral("BEGIN"));
    try {
        // Every server writer takes the same transaction-scoped advisory lock, released at commit
        // or rollback, so writes from different PCs run one at a time; the key-numbering trigger
        // waits on the same lock.
        DbConnection::execOn(db, QStringLiteral("select pg_advisory_xact_lock(?)"), {kServerWriteLockKey});
    } catch (...) {
        // Without this, a failed lock would leave the aborted transaction open on the connection
        // for whatever runs next.
        DbConnection::execOn(db, QStringLiteral("ROLLBACK"));
        throw;
    }
}

void BeginWriteTransaction()
{
    BeginWriteTransactionOn(DbConnection::database());
}

QStringList SchemaStatementsFor(SqlEngine engine, const QString& statement)
{
    if (engine == SqlEngine::Sqlite)
        return {statement};
    static const QRegularExpression whole(QStringLiteral("\\bINTEGER\\b"));
    static const QRegularExpression decimal(QStringLiteral("\\bREAL\\b"));
    static const QRegularExpression table(QStringLiteral("^CREATE TABLE (\\w+)"));
    static const QRegularExpression rowKey(QStringLiteral("^\\s*(\\w+) INTEGER PRIMARY KEY"),
                                           QRegularExpression::MultilineOption);
    // Document numbers are compared byte by byte (largest_number), whatever the server's
    // collation: their index must order them the same way.
    static const QRegularExpression lengthIndex(QStringLiteral("\\(length\\((\\w+)\\), \\1\\)"));
    // The name index is replaced whole by the server's covering index rather than translated.
    if (statement.startsWith(QLatin1String("CREATE INDEX patient_details_name ON")))
        return {ServerPatientNameIndex()};
    QString translated = statement;
    // Example: "(length(x), x)" becomes "(length(x), x COLLATE "C")".
    translated.replace(lengthIndex, QStringLiteral("(length(\\1), \\1 COLLATE \"C\")"));
    // This also turns "INTEGER PRIMARY KEY" into "BIGINT PRIMARY KEY", which is why the key column
    // is matched on the untranslated statement below.
    translated.replace(whole, QStringLiteral("BIGINT"));
    translated.replace(decimal, QStringLiteral("DOUBLE PRECISION"));
    QStringList statements{translated};
    const QRegularExpressionMatch tableName = table.match(statement);
    if (!tableName.hasMatch())
        return statements;
    // The server folds unquoted names to lower case.
    const QString name = tableName.captured(1).toLower();
    const QRegularExpressionMatch keyName = rowKey.match(statement);
    // SQLite numbers a row whose INTEGER PRIMARY KEY is NULL by itself; on the server, this
    // trigger gives it max + 1 while holding the write lock.
    if (keyName.hasMatch())
        statements << QStringLiteral("CREATE TRIGGER %1_next_key BEFORE INSERT ON %1 FOR EACH ROW "
                                     "WHEN (NEW.%2 IS NULL) EXECUTE FUNCTION tovra_next_key('%2')")
                          .arg(name, keyName.captured(1).toLower());
    // Fires once per statement, not per row, so a bulk insert sends one notification; the channel
    // name matches DataChanges::kChannel.
    statements << QStringLiteral("CREATE TRIGGER %1_changes AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE "
                                 "ON %1 FOR EACH STATEMENT EXECUTE FUNCTION tovra_notify_change()")
                      .arg(name);
    return statements;
}

QStringList ServerSchemaPrelude()
{
    // The key function takes the column name from the trigger's argument and sets it through
    // jsonb, since a plpgsql record field cannot be named at run time.
    return {
        QStringLiteral("CREATE EXTENSION IF NOT EXISTS pg_trgm"),
        QStringLiteral(
            "CREATE FUNCTION tovra_next_key() RETURNS trigger LANGUAGE plpgsql AS $$\n"
            "DECLARE next_key bigint;\n"
            "BEGIN\n"
            "    PERFORM pg_advisory_xact_lock(%1);\n"
            "    EXECUTE format('SELECT coalesce(max(%I), 0) + 1 FROM %I.%I', TG_ARGV[0],\n"
            "                   TG_TABLE_SCHEMA, TG_TABLE_NAME) INTO next_key;\n"
            "    NEW := jsonb_populate_record(NEW, jsonb_build_object(TG_ARGV[0], next_key));\n"
            "    RETURN NEW;\n"
            "END $$")
            .arg(kServerWriteLockKey),
        // Other PCs hear of every committed change of a table (DataChanges).
        QStringLiteral("CREATE FUNCTION tovra_notify_change() RETURNS trigger LANGUAGE plpgsql AS $$\n"
                       "BEGIN\n"
                       "    PERFORM pg_notify('tovra_changes', TG_TABLE_NAME);\n"
                       "    RETURN NULL;\n"
                       "END $$"),
    };
}

QStringList ServerSchemaExtras()
{
    return {
        ServerPatientSearchIndex(),
        // The patient list shows the largest file numbers first and patients without one
        // last; the server reads an ascending index backwards with NULLs first only.
        QStringLiteral("CREATE INDEX patient_details_regno_newest ON patient_details "
                       "(length(patient_regno) DESC NULLS LAST, patient_regno DESC NULLS LAST)"),
        QStringLiteral("CREATE TABLE %1 (application_id BIGINT NOT NULL)").arg(kServerMarkTable),
        QStringLiteral("INSERT INTO %1 (application_id) VALUES (%2)")
            .arg(kServerMarkTable)
            .arg(kApplicationId),
    };
}

QString ServerPatientNameIndex()
{
    // The server tests a condition on an index's columns without reading the table only in
    // an index-only scan: the index also holds every column the type-ahead shows.
    return QStringLiteral("CREATE INDEX patient_details_name ON patient_details "
                          "(patient_firstname, patient_lastname, patient_search) "
                          "INCLUDE (patientid, patient_mobileno, patient_regno)");
}

QString ServerPatientSearchIndex()
{
    // Answers "patient_search like '%typed%'" from the index, whatever the length of the
    // patient list.
    return QStringLiteral("CREATE INDEX patient_details_search_trigrams ON patient_details "
                          "USING gin (patient_search gin_trgm_ops)");
}

bool JoinsLateralSubqueries()
{
    return CurrentEngine() == SqlEngine::Postgres;
}

bool GroupsBeforeLookups()
{
    return CurrentEngine() == SqlEngine::Postgres;
}

QString DigitsOnlyCondition(const QString& expression)
{
    if (CurrentEngine() == SqlEngine::Sqlite)
        return QStringLiteral("%1 not glob '*[^0-9]*'").arg(expression);
    return QStringLiteral("%1 ~ '^[0-9]*$'").arg(expression);
}

QString InByteOrder(const QString& expression)
{
    if (CurrentEngine() == SqlEngine::Sqlite)
        return expression;
    return expression + QStringLiteral(" COLLATE \"C\"");
}

QString OrderWithNullsAsSqlite(const QString& orderBy)
{
    if (CurrentEngine() == SqlEngine::Sqlite)
        return orderBy;
    // Splits at top-level commas only, so a comma inside a function call stays in its term. Each
    // term without its own NULLS clause gets SQLite's placement. Example: "coalesce(a, b) desc, c"
    // becomes "coalesce(a, b) desc nulls last, c nulls first".
    QStringList terms;
    QString term;
    int depth = 0;
    const auto endTerm = [&] {
        term = term.trimmed();
        const QString lower = term.toLower();
        if (!lower.contains(QLatin1String(" nulls ")))
            term += lower.endsWith(QLatin1String(" desc")) ? QStringLiteral(" nulls last")
                                                           : QStringLiteral(" nulls first");
        terms << term;
        term.clear();
    };
    for (const QChar c : orderBy) {
        if (c == u'(')
            ++depth;
        else if (c == u')')
            --depth;
        if (c == u',' && depth == 0)
            endTerm();
        else
            term += c;
    }
    endTerm();
    return terms.join(QStringLiteral(", "));
}

QString ContainsCondition(const QString& column, const QString& valueSql)
{
    // instr takes the typed text literally; the server's like needs the pattern that ContainsValue
    // returns, with kLikeEscape appended after it.
    if (CurrentEngine() == SqlEngine::Sqlite)
        return QStringLiteral("instr(%1, %2) > 0").arg(column, valueSql);
    return QStringLiteral("%1 like %2%3").arg(column, valueSql, kLikeEscape);
}

QVariant ContainsValue(const QString& text)
{
    // Must be bound with the matching ContainsCondition: SQLite gets the plain text, the server
    // the escaped pattern.
    if (CurrentEngine() == SqlEngine::Sqlite)
        return text;
    return ContainsPattern(text);
}

}  // namespace tovra
