/*
 * Gives each patient test the same clinic: two doctors, one insurer and three diseases under the
 * fixed ids the tests use, plus automatic file numbers with no prefix. EnterRequired fills the
 * required fields of a new patient, always with sex Female and doctor Anna Baker.
 */
#include "patient_screen_fixture.h"

#include "app/globals.h"

namespace tovra::test {

void PatientScreenTest::SetUp()
{
    ScreenTest::SetUp();
    AddEmployee("Anna", "Baker", 1, 0, 9, kDoctorBaker);
    AddEmployee("Carl", "Diaz", 1, 0, 9, kDoctorDiaz);
    AddInsurance("Allied Health", kInsurer);
    AddDisease("Asthma", kAsthma);
    AddDisease("Diabetes", kDiabetes);
    AddDisease("Migraine", kMigraine);
    Clinic.PatientFileNoMode = 1;
    Clinic.PatientFileNoPrefix.clear();
}

void PatientScreenTest::EnterRequired(const QString& first, const QString& last, const QString& mobile) const
{
    Type("txt_FirstName", first);
    Type("txt_LastName", last);
    Type("txt_Mobile", mobile);
    Pick("cmb_Sex", "Female");
    Pick("cmb_Doctor", "Anna Baker");
}

}  // namespace tovra::test
