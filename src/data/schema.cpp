/*
 * Builds a new clinic database. CreateClinicDatabase opens one transaction, creates the tables
 * from the schema.sql resource adapted to the engine, fills the seed lists and the default
 * administrator, marks the file with its version, and then commits or rolls everything back. The
 * seed lists must come before the administrator, whose password is read from the settings rows
 * they write. CreateClinicTables runs only the table step and leaves the transaction to its
 * caller.
 */
#include "data/schema.h"

#include "data/codes.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/dialect.h"
#include "data/passwords.h"
#include "data/query_rows.h"

#include <QDate>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QVariant>

namespace tovra {
namespace {

// A Qt resource path: the seed files are built into the program, so a missing one is reported as a
// missing program file.
const QString kSeedFolder = QStringLiteral(":/seed/");

/// A list shipped as a text file of lines "<id> <text>" (the text may be empty), stored
/// into one table as its key and text columns, and optionally the key once more.
struct SeedList {
    const char* file;
    const char* table;
    const char* keyColumn;
    const char* textColumn;
    const char* keyCopyColumn = nullptr;
};

constexpr SeedList kSeedLists[] = {
    {"settings.txt", "settings", "settingid", "setting_value"},
    {"titles.txt", "titles", "titleid", "title"},
    {"designations.txt", "designations", "desigid", "desig_name"},
    {"sex.txt", "sex", "sexid", "sex"},
    {"reference.txt", "reference", "reference_id", "reference_name"},
    {"departments.txt", "departments", "deptid", "dept_name"},
    {"insurances.txt", "patient_insurances", "insid", "ins_name"},
    {"payment_modes.txt", "payment_modes", "modeid", "mode"},
    {"payment_status.txt", "payment_status", "payment_statusid", "payment_status"},
    // Every row is a country: its own countryid.
    {"countries.txt", "patient_nationality", "locationid", "location", "countryid"},
};

// The default administrator: an employee hidden from the appointment board, with every
// right. The administrators' designation is the one the patient delete asks for.
constexpr int kAdministratorId = 1;
constexpr int kAdministratorTitle = 1;
constexpr int kActive = 1;
const QString kAdministratorLogin = QStringLiteral("admin");
const QString kAllRights = QStringLiteral("1111111111");
constexpr int kFullDiscountPercent = 100;

QString ReadSeedFile(const QString& name)
{
    QFile file(kSeedFolder + name);
    // Text mode turns CRLF line endings into "\n", so splitting at "\n" leaves no carriage return
    // at the end of a line.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        throw DbError(QStringLiteral("The program file %1 is missing.").arg(file.fileName()));
    return QString::fromUtf8(file.readAll());
}

/// The statements of a script, split at every ";" that is neither inside a '...' literal
/// nor in a "--" comment; comments are dropped.
QStringList SplitStatements(const QString& script)
{
    QStringList statements;
    QString current;
    bool inLiteral = false;
    for (qsizetype i = 0; i < script.size(); ++i) {
        const QChar c = script.at(i);
        // A comment runs to the end of its line. Setting i just before the newline makes the
        // loop's ++i land on it, so the newline is kept and still separates the words on either
        // side. A comment with no newline after it ends the script.
        if (!inLiteral && c == u'-' && script.mid(i, 2) == QLatin1String("--")) {
            const qsizetype lineEnd = script.indexOf(u'\n', i);
            if (lineEnd < 0)
                break;
            i = lineEnd - 1;
            continue;
        }
        // Each quote flips the state, so a doubled '' inside a literal flips twice and the literal
        // continues; 'a;b' stays one piece.
        if (c == u'\'')
            inLiteral = !inLiteral;
        if (!inLiteral && c == u';') {
            statements << current.trimmed();
            current.clear();
            continue;
        }
        current += c;
    }
    // The text after the last ";" is kept as well. A trailing ";" or a blank stretch leaves an
    // empty string, which removeAll drops.
    statements << current.trimmed();
    statements.removeAll(QString());
    return statements;
}

void CreateTables(QSqlDatabase& db)
{
    const SqlEngine engine = EngineOf(db);
    QStringList statements;
    // Each script statement goes through SchemaStatementsFor for the engine before running. On
    // Postgres the prelude goes first and the extras last.
    for (const QString& statement : SplitStatements(ReadSeedFile(QStringLiteral("schema.sql"))))
        statements << SchemaStatementsFor(engine, statement);
    if (engine == SqlEngine::Postgres)
        statements = ServerSchemaPrelude() + statements + ServerSchemaExtras();
    for (const QString& statement : std::as_const(statements))
        DbConnection::execOn(db, statement);
}

void FillSeedList(QSqlDatabase& db, const SeedList& list)
{
    // Table and column names come from kSeedLists and are spliced into the SQL, while the values
    // from each line are bound.
    QString columns = QString::fromLatin1(list.keyColumn) + u',' + QLatin1String(list.textColumn);
    QString placeholders = QStringLiteral("?,?");
    if (list.keyCopyColumn) {
        columns += u',' + QLatin1String(list.keyCopyColumn);
        placeholders += QStringLiteral(",?");
    }
    const QString sql = QStringLiteral("insert into %1(%2) values(%3)")
                            .arg(QLatin1String(list.table), columns, placeholders);

    const QString fileName = QLatin1String(list.file);
    const QStringList lines = ReadSeedFile(fileName).split(u'\n', Qt::SkipEmptyParts);
    for (const QString& line : lines) {
        // For "3 Mr." the space is at 1, so the id is 3 and the text "Mr.". For "5" the space is
        // -1, left(-1) returns the whole line, and the id is 5.
        const qsizetype space = line.indexOf(u' ');
        bool isNumber = false;
        const int id = line.left(space).toInt(&isNumber);
        if (!isNumber)
            throw DbError(QStringLiteral("The program file %1 has a damaged line: %2")
                              .arg(fileName, line));
        // A line holding only the id gives an empty text, not a missing one.
        const QString text = space < 0 ? QStringLiteral("") : line.mid(space + 1);
        QVariantList binds{id, text};
        if (list.keyCopyColumn)
            binds << id;
        DbConnection::execOn(db, sql, binds);
    }
}

void AddDefaultAdministrator(QSqlDatabase& db)
{
    // Both the creation and change dates are today, stored in ISO form YYYY-MM-DD.
    const QString today = QDate::currentDate().toString(Qt::ISODate);
    DbConnection::execOn(
        db,
        QStringLiteral("insert into employees(empId,emp_title,emp_firstname,emp_lastname,"
                       "emp_designation,emp_dept,emp_degree,emp_rights,emp_status,"
                       "emp_date_created,emp_date_modified) values(?,?,?,?,?,?,?,?,?,?,?)"),
        {kAdministratorId, kAdministratorTitle, QStringLiteral("System"), QStringLiteral("Administrator"),
         kAdministratorDesignation, kNoSpeciality, QStringLiteral(""), kHiddenBoardPlace, kActive, today, today});

    QString password;
    {
        QSqlQuery query = DbConnection::execOn(db,
                                               QStringLiteral("select setting_value from settings "
                                                              "where settingid=?"),
                                               {kSettingDefaultAdminPassword});
        if (!NextRow(query))
            throw DbError(QStringLiteral("The default administrator's password is missing."));
        password = query.value(0).toString();
    }
    DbConnection::execOn(db,
                         QStringLiteral("insert into rights(rightsid,empid,emp_login,emp_password,emp_discount,"
                                        "emp_rights) values(?,?,?,?,?,?)"),
                         {kAdministratorId, kAdministratorId, kAdministratorLogin, HashPassword(password),
                          kFullDiscountPercent, kAllRights});
}

void FillSeedRows(QSqlDatabase& db)
{
    // The seed lists go first because they write the settings row that AddDefaultAdministrator
    // reads.
    for (const SeedList& list : kSeedLists)
        FillSeedList(db, list);
    DbConnection::execOn(db, QStringLiteral("insert into id_counters(counter_table,counter_last_id) values(?,?)"),
                         {QStringLiteral("patient_details"), 0});
    AddDefaultAdministrator(db);
}

void MarkAsClinicDatabase(QSqlDatabase& db)
{
    DbConnection::execOn(db, QStringLiteral("insert into schema_version(version) values(?)"), {kSchemaVersion});
    // The pragma takes no bound value. SQLite keeps it in the transaction, so a failed
    // commit takes the mark back too.
    if (db.driverName() == QLatin1String("QSQLITE"))
        DbConnection::execOn(db, QStringLiteral("PRAGMA application_id = ") + QString::number(kApplicationId));
}

}  // namespace

void CreateClinicDatabase(QSqlDatabase& db)
{
    // The transaction is opened on the given connection itself, so every step inside uses execOn
    // with this db.
    if (!db.transaction())
        throw DbError(QStringLiteral("The new database could not be made: %1").arg(db.lastError().text()));
    try {
        CreateTables(db);
        FillSeedRows(db);
        MarkAsClinicDatabase(db);
        // A failed commit is thrown as DbError and lands in the handler below, which rolls back
        // and adds the message prefix.
        if (!db.commit())
            throw DbError(db.lastError().text());
    } catch (const DbError& error) {
        db.rollback();
        throw DbError(QStringLiteral("The new database could not be made: %1").arg(error.message()));
    } catch (...) {
        db.rollback();
        throw;
    }
}

void CreateClinicTables(QSqlDatabase& db)
{
    // Opens no transaction of its own and writes no seed rows, version row or application_id.
    CreateTables(db);
}

}  // namespace tovra
