/*
 * Checks patient id allocation on both database engines. Ids keep rising even after the newest
 * patient is deleted. The next id stays above ids already written into patient_details and rx. An
 * id taken inside a transaction that is never committed is handed out again.
 */
#include "data/db_connection.h"
#include "data/transaction.h"
#include "patients/patient_ids.h"
#include "patients/patient_record.h"
#include "support/clinic_test.h"
#include "support/engines.h"

using namespace tovra;
using tovra::test::ClinicTest;

namespace {

using PatientIdsTest = tovra::test::OnBothEngines<>;
TOVRA_ON_BOTH_ENGINES(PatientIdsTest);

PatientRecord Patient(const QString& fileNo)
{
    PatientRecord patient;
    patient.firstName = QStringLiteral("Id");
    patient.lastName = QStringLiteral("Test");
    patient.fileNo = fileNo;
    patient.dateOfBirth = QDate(2000, 1, 1);
    return patient;
}

TEST_P(PatientIdsTest, NeverGivesAnIdTwiceEvenAfterTheNewestPatientIsDeleted)
{
    const qint64 first = InsertPatient(Patient("1"));
    const qint64 second = InsertPatient(Patient("2"));
    EXPECT_EQ(second, first + 1);
    // Deleting the newest row must not free its id, so the third insert is expected to get second
    // + 1, not second.
    DeletePatient(second);
    EXPECT_EQ(InsertPatient(Patient("3")), second + 1);
}

TEST_P(PatientIdsTest, StaysAboveIdsOtherScreensWroteAndRecordsStillName)
{
    // Rows written straight into other tables still count, so the next id follows the highest one
    // seen: 40001, then 50001.
    DbConnection::exec("insert into patient_details(patientid) values(40000)");
    EXPECT_EQ(NewPatientId(), 40001);
    DbConnection::exec("insert into rx(rx_patient) values(50000)");
    EXPECT_EQ(NewPatientId(), 50001);
}

TEST_P(PatientIdsTest, AnIdTakenInAFailedSaveIsTakenBackWithIt)
{
    {
        // The transaction ends without a commit, so the insert and the id it took are expected to
        // roll back together.
        Transaction failing;
        EXPECT_EQ(InsertPatient(Patient("1")), 1);
    }
    EXPECT_EQ(Count("patient_details"), 0);
    EXPECT_EQ(NewPatientId(), 1);
}

}  // namespace
