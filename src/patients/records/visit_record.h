#pragma once

#include <QDateTime>
#include <QString>

namespace tovra {

/// One visit of a patient to a doctor as the medical records keep it (table rx).
struct VisitRecord {
    qint64 patient = 0;
    qint64 doctor = 0;
    QString complaints;
    QString tests;
    QString results;
    QString treatments;
    QString prescription;
    QString diagnosis;
    qint64 disease = 0;  ///< code of the classification; 0 for none
    QDateTime visited;
};

/// Stores a new visit under the next rxId, created and modified today; returns the id.
/// Throws DbError.
qint64 InsertVisit(const VisitRecord& visit);
/// Writes the visit over the stored one, modified today. False, with nothing written, when
/// the visit was deleted meanwhile. Throws DbError.
bool UpdateVisit(qint64 rxId, const VisitRecord& visit);
/// False when the visit was deleted meanwhile. Throws DbError.
bool DeleteVisit(qint64 rxId);

}  // namespace tovra
