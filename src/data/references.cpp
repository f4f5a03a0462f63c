/*
 * Keeps the one table of which columns name which rows, and reads it three ways. ReferencesTo
 * lists a table's links, RecordsReferringTo runs one existence query per Refuse link, and
 * DeleteWithDependents follows Cascade links recursively inside one transaction. The delete builds
 * nested subqueries from table and column names, all passed through CheckedSqlName, with the id as
 * the only bound value.
 */
#include "data/references.h"

#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/sql_text.h"
#include "data/transaction.h"

namespace tovra {
namespace {

/// One column that names rows of a table by the table's key.
struct Link {
    const char* table;     ///< the table whose rows are named
    const char* key;       ///< its key column
    const char* byTable;   ///< the table that names them
    const char* byColumn;  ///< its column holding the key
    const char* records;   ///< what the naming rows are called in messages
    OnDelete onDelete;
};

// Refusals list their records in the order their messages name them.
constexpr Link kLinks[] = {
    {"employees", "empId", "appointments", "app_doctor", "appointments", OnDelete::Refuse},
    {"employees", "empId", "invoices", "inv_doctorid", "invoices", OnDelete::Refuse},
    {"employees", "empId", "invoices", "inv_madeby", "invoices", OnDelete::Refuse},
    {"employees", "empId", "inv_payments", "inv_pay_madebyid", "payments", OnDelete::Refuse},
    {"employees", "empId", "patient_details", "patient_doctor", "patients", OnDelete::Refuse},
    {"employees", "empId", "rx", "rx_doctor", "medical records", OnDelete::Refuse},
    {"employees", "empId", "expenses", "exp_madeby", "expenses", OnDelete::Refuse},
    {"employees", "empId", "expenses_details", "employee_id", "expenses", OnDelete::Refuse},
    {"employees", "empId", "rights", "empid", "logins", OnDelete::Refuse},

    {"departments", "deptid", "treatments", "treat_parentId", "treatments", OnDelete::Refuse},
    {"departments", "deptid", "employees", "emp_dept", "employees", OnDelete::Refuse},

    {"diseases", "diseaseid", "patient_diseases", "diseaseid", "patients", OnDelete::Refuse},

    {"treatments", "treatId", "inv_treatments", "inv_treatid", "invoices", OnDelete::Refuse},
    {"treatments", "treatId", "ins_price", "treat_code", "insurance prices", OnDelete::Refuse},

    {"patient_insurances", "insid", "patient_details", "patient_insurance", "patients",
     OnDelete::Refuse},
    {"patient_insurances", "insid", "invoices", "inv_insid", "invoices", OnDelete::Refuse},
    {"patient_insurances", "insid", "ins_price", "ins_compid", "insurance prices",
     OnDelete::Refuse},

    {"expense_category", "exp_catid", "expense_category", "exp_parentid", "its sub-categories",
     OnDelete::Refuse},
    {"expense_category", "exp_catid", "expenses", "exp_category", "expenses", OnDelete::Refuse},

    // A deleted patient's medical records stay (a new patient never takes the id again).
    {"patient_details", "patientid", "appointments", "app_patientId", "appointments",
     OnDelete::Cascade},
    {"patient_details", "patientid", "invoices", "inv_patientid", "invoices", OnDelete::Cascade},
    {"patient_details", "patientid", "pat_email", "patientid", "e-mails", OnDelete::Cascade},
    {"patient_details", "patientid", "patient_diseases", "patientid", "diseases",
     OnDelete::Cascade},
    {"patient_details", "patientid", "rxphotos", "patientId", "treatment photos",
     OnDelete::Cascade},
    {"patient_details", "patientid", "rx", "rx_patient", "medical records", OnDelete::Keep},

    {"invoices", "inv_id", "inv_amounts", "inv_id", "amounts", OnDelete::Cascade},
    {"invoices", "inv_id", "inv_payments", "inv_id", "payments", OnDelete::Cascade},
    {"invoices", "inv_id", "inv_treatments", "inv_id", "treatment lines", OnDelete::Cascade},
};

/// The table's key column, when anything names its rows.
const char* KeyOf(const QString& table)
{
    // Takes the key of the first link for the table. A table that only names others, or appears
    // nowhere, gives null.
    for (const Link& link : kLinks) {
        if (table == QLatin1String(link.table))
            return link.key;
    }
    return nullptr;
}

/// Deletes the rows of `table` whose `column` is among `values` (one bound "?" or a
/// subquery holding it), after the rows that cascade from them.
void DeleteRows(const QString& table, const QString& column, const QString& values, qint64 id)
{
    // Example for patient 7: the first call has the condition "patientid in (?)". The invoices
    // link recurses on inv_patientid with "select patientid from patient_details where patientid
    // in (?)". That call's invoice-line link recurses again with a subquery over invoices, so
    // every level still carries a single "?" bound to 7.
    const QString where = QStringLiteral("%1 in (%2)").arg(CheckedSqlName(column), values);
    // Dependents are deleted first because their subquery reads the parent rows; deleting the
    // parent first would leave those subqueries empty. Only Cascade links are followed, and those
    // in the table form no cycle, so the recursion ends.
    for (const Link& link : kLinks) {
        if (table != QLatin1String(link.table) || link.onDelete != OnDelete::Cascade)
            continue;
        const QString keys = QStringLiteral("select %1 from %2 where %3")
                                 .arg(CheckedSqlName(QLatin1String(link.key)),
                                      CheckedSqlName(table), where);
        DeleteRows(QLatin1String(link.byTable), QLatin1String(link.byColumn), keys, id);
    }
    DbConnection::exec(QStringLiteral("delete from %1 where %2").arg(CheckedSqlName(table), where),
                       {id});
}

}  // namespace

QList<Reference> ReferencesTo(const QString& table)
{
    QList<Reference> references;
    // Links come back in the table's order, including repeated records names such as the two
    // invoice columns of employees.
    for (const Link& link : kLinks) {
        if (table == QLatin1String(link.table))
            references.append({QLatin1String(link.byTable), QLatin1String(link.byColumn),
                               QLatin1String(link.records), link.onDelete});
    }
    return references;
}

QStringList RecordsReferringTo(const QString& table, qint64 id)
{
    QStringList found;
    for (const Reference& ref : ReferencesTo(table)) {
        // Skipping a records name already found saves its query, so a name like "invoices" is
        // reported once even when several columns carry it.
        if (ref.onDelete != OnDelete::Refuse || found.contains(ref.records))
            continue;
        const QString sql = QStringLiteral("select 1 from %1 where %2 = ? limit 1")
                                .arg(CheckedSqlName(ref.table), CheckedSqlName(ref.column));
        // A valid scalar is taken to mean a naming row was found; "limit 1" stops at the first
        // one.
        if (DbConnection::scalar(sql, {id}).isValid())
            found << ref.records;
    }
    return found;
}

void DeleteWithDependents(const QString& table, qint64 id)
{
    // Only tables that appear as the named side of a link have a known key, so any other table is
    // refused before a transaction starts.
    const char* key = KeyOf(table);
    if (!key)
        throw DbError(QStringLiteral("Nothing is known about deleting from %1.").arg(table));
    // The commit runs only after every delete in the tree has run, so a failure partway through
    // throws before it.
    Transaction transaction;
    DeleteRows(table, QLatin1String(key), QStringLiteral("?"), id);
    transaction.commit();
}

}  // namespace tovra
