#pragma once

#include "support/screen_test.h"

namespace tovra::test {

/// The patient file screen over a clinic with two doctors, an insurance company besides
/// "None" and three diseases, numbering files automatically ("0000#") unless a test says
/// otherwise.
class PatientScreenTest : public ScreenTest {
protected:
    static constexpr qint64 kDoctorBaker = 2;
    static constexpr qint64 kDoctorDiaz = 3;
    static constexpr qint64 kInsurer = 2;  ///< "Allied Health"
    static constexpr qint64 kAsthma = 1;
    static constexpr qint64 kDiabetes = 2;
    static constexpr qint64 kMigraine = 3;

    void SetUp() override;

    /// Opens (or reopens) the screen with the current numbering mode.
    void OpenScreen() { Open(QStringLiteral("frm_patient_registration")); }

    /// Fills every required field of a new patient (file number left as proposed).
    void EnterRequired(const QString& first, const QString& last, const QString& mobile) const;
};

}  // namespace tovra::test
