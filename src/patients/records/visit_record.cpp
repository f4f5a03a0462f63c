/*
 * Writes visits to the rx table. An insert takes the next rxId and stamps both the created and
 * modified dates with today, inside a transaction. An update stamps only the modified date. Update
 * and delete run through WriteIfStillStored and return its result. ColumnValues holds the column
 * order that the insert and update statements share.
 */
#include "patients/records/visit_record.h"

#include "data/db_connection.h"
#include "data/formats.h"
#include "data/keys.h"
#include "data/stored_row.h"
#include "data/transaction.h"

namespace tovra {
namespace {

const QString kTable = QStringLiteral("rx");
const QString kKey = QStringLiteral("rxId");

/// The values of the columns from rx_patient to rx_visited_time, in table order.
QVariantList ColumnValues(const VisitRecord& visit)
{
    return {visit.patient,    visit.doctor,       visit.complaints, visit.tests,
            visit.results,    visit.treatments,   visit.prescription, visit.diagnosis,
            visit.disease,    DbDateTime(visit.visited)};
}

}  // namespace

qint64 InsertVisit(const VisitRecord& visit)
{
    // NextId and the insert share one transaction; if exec throws, commit is never reached and the
    // id is not returned.
    Transaction transaction;
    const qint64 id = NextId(kTable, kKey);
    const QVariant today = DbDate(QDate::currentDate());
    DbConnection::exec(QStringLiteral("insert into rx(rxId, rx_patient, rx_doctor, rx_complaints, rx_tests, "
                                      "rx_results, rx_treats, rx_pres, rx_diagnosis, rx_disease, "
                                      "rx_visited_time, rx_date_created, rx_date_modified) "
                                      "values(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                       QVariantList{id} + ColumnValues(visit) + QVariantList{today, today});
    transaction.commit();
    return id;
}

bool UpdateVisit(qint64 rxId, const VisitRecord& visit)
{
    return WriteIfStillStored(kTable, kKey, rxId, [&] {
        DbConnection::exec(QStringLiteral("update rx set rx_patient = ?, rx_doctor = ?, rx_complaints = ?, "
                                          "rx_tests = ?, rx_results = ?, rx_treats = ?, rx_pres = ?, "
                                          "rx_diagnosis = ?, rx_disease = ?, rx_visited_time = ?, "
                                          "rx_date_modified = ? where rxId = ?"),
                           ColumnValues(visit) + QVariantList{DbDate(QDate::currentDate()), rxId});
    });
}

bool DeleteVisit(qint64 rxId)
{
    return WriteIfStillStored(kTable, kKey, rxId, [&] {
        DbConnection::exec(QStringLiteral("delete from rx where rxId = ?"), {rxId});
    });
}

}  // namespace tovra
