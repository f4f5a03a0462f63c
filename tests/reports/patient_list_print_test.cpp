// The printed patient file and patient lists: what their counts and headings say.

#include "report_test_support.h"
#include "support/clinic_test.h"

#include "data/db_connection.h"

namespace tovra::test {
namespace {

// Fixture with three patients: Mary has two diseases, John has one and Walk has none and no file
// number.
class PatientListPrintTest : public ClinicTest {
protected:
    void SetUp() override
    {
        ClinicTest::SetUp();
        SetClinicName(QStringLiteral("Quay Clinic"));
        AddDisease(QStringLiteral("Asthma"), 1, QStringLiteral("2024-01-15"));
        AddDisease(QStringLiteral("Migraine"), 2, QStringLiteral("2024-01-15"));
        AddPatient(1, QStringLiteral("Mary"), QStringLiteral("00001"), {1, 2});
        AddPatient(2, QStringLiteral("John"), QStringLiteral("00002"), {1});
        AddPatient(3, QStringLiteral("Walk"), QString(), {});
    }

    // Inserts the patient with the last name fixed to 'Lee' and status 1, then one
    // patient_diseases link for each id given; an empty list leaves the patient with no link.
    static void AddPatient(qint64 id, const QString& name, const QString& fileNo, const QList<qint64>& diseases)
    {
        DbConnection::exec(QStringLiteral("insert into patient_details(patientid, patient_firstname, "
                                          "patient_lastname, patient_regno, patient_status) values(?, ?, 'Lee', ?, 1)"),
                           {id, name, fileNo});
        for (const qint64 disease : diseases)
            DbConnection::exec(QStringLiteral("insert into patient_diseases(patientid, diseaseid) values(?, ?)"),
                               {id, disease});
    }
};

// Report 18 counts patients, not joined lines: Mary's two diseases, John's one and Walk's none
// give four lines but three records, and selecting patient 1 gives one.
TEST_F(PatientListPrintTest, PatientFileCountsFilesNotLines)
{
    const QString one = RenderReportText(18, {.selection = QStringLiteral("{Patient_Details.patientId} = 1")});
    EXPECT_TRUE(one.contains(QStringLiteral("Grand Total: 1 record"))) << one.toStdString();
    const QString all = RenderReportText(18);
    EXPECT_TRUE(all.contains(QStringLiteral("Grand Total: 3 records"))) << all.toStdString();
}

TEST_F(PatientListPrintTest, PatientsByDiseaseListThoseWithoutOneUnderNone)
{
    // Report 21 lists a patient once per disease: Mary twice, John once and Walk once under
    // "(none)", four records in all.
    const QString text = RenderReportText(21);
    EXPECT_TRUE(text.contains(QStringLiteral("Disease: (none)"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Total (none): 1 record"))) << text.toStdString();
    // Walk prints as "Walk Lee" because AddPatient gives every patient that last name.
    EXPECT_TRUE(text.contains(QStringLiteral("Walk Lee")));
    EXPECT_TRUE(text.contains(QStringLiteral("Grand Total: 4 records")));
}

}  // namespace
}  // namespace tovra::test
