#pragma once

#include "demo/bulk_insert.h"
#include "demo/demo_model.h"
#include "demo/demo_numbers.h"

#include <optional>
#include <vector>

namespace tovra::demo {

class DemoRandom;

struct DemoPatient {
    qint64 id;
    qint64 insid;
    int doctor;      ///< index into DemoClinic::doctors
    int registered;  ///< the day of the patient's first booking
};

/// The demo clinic's patients: each is registered with a full patient file on the day of
/// the first visit, with the visit's doctor as their own doctor, and comes back later.
/// Writes `patient_details` and `patient_diseases` inside the caller's transaction.
class PatientRegister {
public:
    PatientRegister(const DemoClinic& clinic, const DemoCalendar& calendar, DemoRandom& random);

    /// A new patient of the doctor, registered on the day.
    DemoPatient registerNew(int doctor, int day);
    /// A patient coming back to the doctor: mostly one of the doctor's own, sometimes a
    /// patient of another doctor when the speciality sees everyone. None while nobody fits.
    std::optional<DemoPatient> returning(int doctor);
    /// Records the ids handed out, so that patients registered later get new ones.
    void finish();

private:
    void writeDiseases(qint64 patientId, int count);

    const DemoClinic& clinic_;
    const DemoCalendar& calendar_;
    DemoRandom& random_;
    BulkInsert details_;
    BulkInsert diseases_;
    DocumentNumbers fileNumbers_;
    qint64 nextId_;
    qint64 nextDiseaseRowId_;
    std::vector<DemoPatient> patients_;
    std::vector<std::vector<qint64>> byDoctor_;  ///< indexes into patients_
};

}  // namespace tovra::demo
