/*
 * Damages a SQLite database file on purpose so that reading a table fails part-way. A separate
 * connection reads the page size and, through the dbstat virtual table, the table's leaf pages in
 * b-tree order. The second leaf page is then overwritten in the closed file with one repeated
 * byte. AddPatientRows supplies enough long rows to spread a table over several pages.
 */
#include "support/damaged_database.h"

#include "data/db_connection.h"
#include "data/transaction.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <stdexcept>

namespace tovra::test {
namespace {

// number is the 1-based page number in the file, with 0 meaning not found; size is the page size
// in bytes.
struct Page {
    qint64 number = 0;
    qint64 size = 0;
};

Page SecondPageOf(const QString& databasePath, const QString& table)
{
    // A named connection of its own leaves DbConnection's connection untouched. It is removed once
    // its handle is out of scope.
    const QString connection = QStringLiteral("damage_probe");
    Page page;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), connection);
        db.setDatabaseName(databasePath);
        if (!db.open())
            throw std::runtime_error("cannot open the database to damage");
        QSqlQuery size(QStringLiteral("PRAGMA page_size"), db);
        size.next();
        page.size = size.value(0).toLongLong();
        QSqlQuery leaves(db);
        // Ordering by path lists the leaf pages in key order. If dbstat cannot be queried, no row
        // comes back and the function throws below.
        leaves.prepare(QStringLiteral("select pageno from dbstat where name = ? and pagetype = 'leaf' "
                                      "order by path"));
        leaves.addBindValue(table);
        leaves.exec();
        // The first next() skips the first leaf page, so only a second leaf page sets the number.
        if (leaves.next() && leaves.next())
            page.number = leaves.value(0).toLongLong();
        db.close();
    }
    QSqlDatabase::removeDatabase(connection);
    if (page.number == 0)
        throw std::runtime_error("the table fills less than two pages");
    return page;
}

}  // namespace

// All rows go in one transaction. Ids are zero-padded to five digits: id 7 gives first name
// "Patient00007" and registration number "00007".
void AddPatientRows(int count)
{
    Transaction transaction;
    for (int id = 1; id <= count; ++id)
        DbConnection::exec(QStringLiteral("insert into patient_details(patientid, patient_firstname, patient_lastname, "
                                          "patient_regno, patient_address, patient_status) values(?, ?, ?, ?, ?, 1)"),
                           {id, QStringLiteral("Patient%1").arg(id, 5, 10, QChar(u'0')), QStringLiteral("Row"),
                            QStringLiteral("%1").arg(id, 5, 10, QChar(u'0')),
                            QStringLiteral("%1 Long Street Name, Some Suburb").arg(id)});
    transaction.commit();
}

void DamageTableAfterItsFirstPage(const QString& databasePath, const QString& table)
{
    const Page page = SecondPageOf(databasePath, table);
    QFile file(databasePath);
    // Page n starts at byte (n - 1) × size; page 3 of 4096-byte pages starts at 8192. It throws if
    // the file cannot be opened, the seek fails or fewer bytes are written than a page.
    if (!file.open(QIODevice::ReadWrite) || !file.seek((page.number - 1) * page.size) ||
        file.write(QByteArray(page.size, '\xA5')) != page.size)
        throw std::runtime_error("cannot write the damage");
}

}  // namespace tovra::test
