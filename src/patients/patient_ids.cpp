/*
 * Hands out new patient ids, recording each one in the "patient_details" row of id_counters inside
 * a Transaction, so an id once given is not computed again.
 */
#include "patients/patient_ids.h"

#include "data/db_connection.h"
#include "data/transaction.h"

#include <algorithm>

namespace tovra {
namespace {

const QString kCounterName = QStringLiteral("patient_details");

qint64 Largest(const QString& sql, const QVariantList& binds = {})
{
    return DbConnection::scalar(sql, binds).toLongLong();
}

}  // namespace

qint64 NewPatientId()
{
    Transaction transaction;
    // The new id is one above the largest of three sources, so it stays above live patients, past
    // hand-outs and ids that only a prescription still names; a NULL max reads as 0, so with all
    // three empty the first id is 1.
    const qint64 id =
        1 + std::max({Largest(QStringLiteral("select max(patientid) from patient_details")),
                      Largest(QStringLiteral("select counter_last_id from id_counters "
                                             "where counter_table = ?"),
                              {kCounterName}),
                      Largest(QStringLiteral("select max(rx_patient) from rx"))});
    // The upsert creates the counter row the first time and afterwards overwrites its last id.
    DbConnection::exec(QStringLiteral("insert into id_counters(counter_table, counter_last_id) "
                                      "values(?, ?) on conflict (counter_table) "
                                      "do update set counter_last_id = excluded.counter_last_id"),
                       {kCounterName, id});
    transaction.commit();
    return id;
}

}  // namespace tovra
