/*
 * Hands out patient file and invoice numbers by reading the set-up's numbering mode and prefix
 * once and asking NextDocumentNumber for the first free number. Later numbers are counted on in
 * memory. The constructor throws DbError when there is no set-up row or when the first number,
 * stripped of its prefix, is not a number.
 */
#include "demo/demo_numbers.h"

#include "data/codes.h"
#include "data/db_connection.h"
#include "data/db_error.h"
#include "data/keys.h"
#include "data/query_rows.h"
#include "data/sql_text.h"

#include <QSqlQuery>

namespace tovra::demo {

DocumentNumbers DocumentNumbers::PatientFiles()
{
    return DocumentNumbers(QStringLiteral("patient_details"), QStringLiteral("patient_regno"),
                           QStringLiteral("setup_patient_file_no"),
                           QStringLiteral("setup_patient_file_prefix"));
}

DocumentNumbers DocumentNumbers::Invoices()
{
    return DocumentNumbers(QStringLiteral("invoices"), QStringLiteral("inv_number"),
                           QStringLiteral("setup_invoice_file_no"),
                           QStringLiteral("setup_invoice_file_prefix"));
}

DocumentNumbers::DocumentNumbers(const QString& table, const QString& column,
                                 const QString& modeColumn, const QString& prefixColumn)
{
    // The column names are spliced into the query text, so they go through CheckedSqlName first.
    QSqlQuery setup =
        DbConnection::exec(QStringLiteral("select %1, %2 from setup")
                               .arg(CheckedSqlName(modeColumn), CheckedSqlName(prefixColumn)));
    if (!NextRow(setup))
        throw DbError(QStringLiteral("The clinic has no set-up to number %1 by.").arg(table));
    const int mode = setup.value(0).toInt();
    const QString prefix = setup.value(1).toString();
    // Only the prefixed mode keeps the prefix; in any other mode prefix_ stays empty, and nothing
    // is cut off the first number.
    if (mode == kPrefixedNumbering)
        prefix_ = prefix;
    bool isNumber = false;
    next_ =
        NextDocumentNumber(table, column, mode, prefix).mid(prefix_.size()).toLongLong(&isNumber);
    if (!isNumber)
        throw DbError(
            QStringLiteral("The clinic's set-up does not number %1 by itself.").arg(table));
}

QByteArray DocumentNumbers::take()
{
    // The number is formatted before next_ is raised, so a first number of 42 makes take() return
    // 42, then 43, and so on, each behind the same prefix.
    return (prefix_ + FormatDocumentNumber(next_++)).toUtf8();
}

}  // namespace tovra::demo
